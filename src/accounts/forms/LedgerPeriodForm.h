#pragma once

#include "accounts/ledger/LedgerServices.h"
#include "accounts/ledger/PeriodSummary.h"

#include <QWidget>

class QLabel;

namespace drav {

class Grid;

// "Ledger" (mdledger): the entries of a ledger account summed per month, per day or per week of a month,
// each line with its opening balance, debit and credit totals and closing balance. A double-click or Enter
// on a line opens the ledger account of that period.
class LedgerPeriodForm : public QWidget {
    Q_OBJECT
public:
    explicit LedgerPeriodForm(QWidget *parent = nullptr);

    enum Column { LabelCol, OpeningCol, DebitCol, CreditCol, ClosingCol, FirstCol, LastCol, ColumnCount };

    // The lines to show, the account and what a drill-down opens besides the period.
    void setRows(PeriodKind kind, const QList<PeriodRow> &rows, const QString &acode,
                 const LedgerOpenRequest &drillDown);
    void openRow(int row);
    // What "Show Graph" draws: the entries the lines were summed from.
    void setChartRows(const Recordset &rows) { m_chartRows = rows; }
    void showGraph();

    Grid *grid() const { return m_grid; }
    QLabel *titleLabel() const { return m_title; }
    const QList<PeriodRow> &rows() const { return m_rows; }

private:
    Grid *m_grid = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_firstHead = nullptr;
    QList<PeriodRow> m_rows;
    Recordset m_chartRows;
    LedgerOpenRequest m_drillDown;
};

} // namespace drav
