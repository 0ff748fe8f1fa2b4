#pragma once

#include "admin/tools/BillComparison.h"

#include <QWidget>

class QPushButton;

namespace drav {

class DateBox;
class Grid;

// "Bill Comparision" (frmZUDravbill): for the sale bills of a period that carry a patient number, each
// pharmacy line beside what the hospital charged for the same item and batch, with the profit and a total
// row. Reads only.
class BillComparisonForm : public QWidget {
    Q_OBJECT
public:
    explicit BillComparisonForm(QWidget *parent = nullptr);

    void showComparison();

    DateBox *fromDate() const { return m_from; }
    DateBox *toDate() const { return m_to; }
    QPushButton *showButton() const { return m_show; }
    Grid *grid() const { return m_grid; }
    // What the last Show produced, as the report will print it.
    const ComparisonSink &sink() const { return m_sink; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QPushButton *m_show = nullptr;
    Grid *m_grid = nullptr;
    ComparisonSink m_sink;
};

} // namespace drav
