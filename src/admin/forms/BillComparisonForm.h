#pragma once

#include "admin/tools/BillComparison.h"

#include "ui/printframe/VunPrintFrame.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace drav {

class DateBox;
class Grid;

// "Bill Comparision" (frmZUDravbill): for the sale bills of a period that carry a patient number, each
// pharmacy line beside what the hospital charged for the same item and batch, with the profit and a total
// row. Reads only.
class BillComparisonForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit BillComparisonForm(QWidget *parent = nullptr);

    void showComparison();
    // Prints the rows of the last Show with the widths as they stand; nothing before a Show found rows.
    void PrintReport(QList<int> &options) override;
    VunPrintFrame *printFrame() const { return m_print; }
    // "Widths" (F5): the print width of each column.
    QGroupBox *widthFrame() const { return m_widthFrame; }
    QLineEdit *widthBox(const QString &name) const;

    DateBox *fromDate() const { return m_from; }
    DateBox *toDate() const { return m_to; }
    QPushButton *showButton() const { return m_show; }
    Grid *grid() const { return m_grid; }
    // What the last Show produced, as the report will print it.
    const ComparisonSink &sink() const { return m_sink; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ComparisonWidths widths() const;

    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QPushButton *m_show = nullptr;
    Grid *m_grid = nullptr;
    ComparisonSink m_sink;
    QList<ComparisonRow> m_rows; // what the last Show found, as the report prints it
    QGroupBox *m_widthFrame = nullptr;
    QList<QLineEdit *> m_widths;
    VunPrintFrame *m_print = nullptr;
};

} // namespace drav
