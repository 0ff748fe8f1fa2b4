#pragma once

#include "accounts/receipts/ReceiptReports.h"

#include <QWidget>

class QKeyEvent;
class QPushButton;
class QRadioButton;

namespace drav {

class DateBox;
class Grid;
class NumberBox;

// "Balance Report . . . . . . . . ": the credit bills of a range still owed on, by bill, patient or day, in
// detail or summed; printed from the rows shown.
class CreditBalanceReportForm : public QWidget {
    Q_OBJECT
public:
    explicit CreditBalanceReportForm(TxCode tc = TxCode::Sale, QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    void setOptions(BalanceLevel level, BalanceGrouping grouping);
    void setRange(const QDate &first, const QDate &last);
    void showReport();
    void clear();
    void printReport(int kind);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    BalanceReportQuery query() const;

    TxCode m_tc;
    bool m_byVisit = false;
    QList<BalanceReportRow> m_rows;
    BalanceReportQuery m_shownQuery;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QRadioButton *m_byBill = nullptr, *m_byPatient = nullptr, *m_byDate = nullptr, *m_detail = nullptr,
                 *m_summary = nullptr;
    QPushButton *m_show = nullptr, *m_clear = nullptr, *m_print = nullptr;
    QWidget *m_widthPanel = nullptr;
    QList<NumberBox *> m_widths;
    Grid *m_grid = nullptr;
};

// "Balance Payment Report": the credit sale bills of a range whose receipts leave a balance.
class BalancePaymentReportForm : public QWidget {
    Q_OBJECT
public:
    explicit BalancePaymentReportForm(QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    void setRange(const QDate &first, const QDate &last);
    void showReport();
    void printReport(int kind);

private:
    QList<BalancePaymentRow> m_rows;
    QDate m_first, m_last;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QList<NumberBox *> m_widths;
    QPushButton *m_show = nullptr, *m_clear = nullptr, *m_print = nullptr;
    Grid *m_grid = nullptr;
};

// "Patient Balance Report": an empty window; nothing fills it yet.
class PatientBalanceReportForm : public QWidget {
    Q_OBJECT
public:
    explicit PatientBalanceReportForm(QWidget *parent = nullptr);
};

} // namespace drav
