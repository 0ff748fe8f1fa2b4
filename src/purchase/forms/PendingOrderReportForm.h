#pragma once

#include "purchase/orders/PendingReport.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace drav {

class DateBox;
class Grid;

// "Pending Order Report": what is still pending on purchase orders (or indents) of a period, under party or
// item headings, listed on screen.
class PendingOrderReportForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit PendingOrderReportForm(QWidget *parent = nullptr);
    Grid *grid() const { return m_grid; }
    void showReport();
    // Prints the rows of the last Show with the widths as they stand.
    void PrintReport(QList<int> &options) override;
    VunPrintFrame *printFrame() const { return m_print; }
    QGroupBox *widthFrame() const { return m_widthFrame; }
    // The choices of the report (dates, ranges, grouping, kind and Show), which F6 hides and shows.
    QWidget *settingsFrame() const { return m_paramFrame; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QLineEdit *m_fromItem = nullptr;
    QLineEdit *m_toItem = nullptr;
    QLineEdit *m_fromParty = nullptr;
    QLineEdit *m_toParty = nullptr;
    QCheckBox *m_allItems = nullptr;
    QCheckBox *m_allParties = nullptr;
    QRadioButton *m_byParty = nullptr;
    QRadioButton *m_saleOrders = nullptr;
    QLabel *m_titles[3] = {};
    Grid *m_grid = nullptr;
    QGroupBox *m_widthFrame = nullptr;
    QWidget *m_paramFrame = nullptr;
    QLineEdit *m_widths[4] = {};
    VunPrintFrame *m_print = nullptr;
    QList<PendingReportRow> m_rows;
    QStringList m_shownTitles;
};

} // namespace drav
