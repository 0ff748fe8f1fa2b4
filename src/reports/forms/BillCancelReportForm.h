#pragma once

#include "reports/registers/BillCancelReport.h"

#include <QWidget>
#include <array>

class QRadioButton;

namespace drav {

class DateBox;
class Grid;
class Shell;
class NumberBox;

// "Bill Cancellation Report": the period, the kind and the basis, Show fills the grid, Print sends the rows
// of the last Show under that Show's title; F5 shows or hides the print widths.
class BillCancelReportForm : public QWidget {
    Q_OBJECT
public:
    explicit BillCancelReportForm(QWidget *parent = nullptr);
    void showRows();
    void print();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    CancelReportOptions options() const;

    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    std::array<QRadioButton *, 4> m_kinds{};
    QRadioButton *m_billDate = nullptr;
    QRadioButton *m_cancelDate = nullptr;
    std::array<NumberBox *, 7> m_widths{};
    QWidget *m_widthFrame = nullptr;
    Grid *m_grid = nullptr;
    CancelReportRun m_run;
};

// Binds "Bill Cancellation report".
void installBillCancelReport(Shell &window);

} // namespace drav
