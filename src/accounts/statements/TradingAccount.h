#pragma once

#include "accounts/statements/StatementBalances.h"
#include "core/formstate/ColumnReportSender.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace drav {

class Connection;

// One row of a two-sided statement. Amounts are plain figures; the window writes them.
enum class StatementRowKind { Heading, Ledger, Total, ClosingStock, Gross, Blank };

struct StatementRow {
    StatementRowKind kind = StatementRowKind::Ledger;
    QString label;
    double amount = 0;
    QString code; // the ledger's code (drill-down); the block's super group on a heading row
    QString sgrp; // the block's super group on a ledger row
    double previous = 0;
    bool bold = false;
};

struct StatementSide {
    QList<StatementRow> rows;
    double total = 0; // the side's total after balancing
};

// A label and a balance for the chart of a statement.
struct StatementPoint {
    QString label;
    double value = 0;
};

// What the options window hands to the statements. The closing stock basis is one of the valuation texts
// ("Last Purchase", ... "Ask Rate"), "Closing Stock voucher" or "Closing Stock as Specified".
struct StatementOptions {
    QDate asOn;
    QString closingBasis = QStringLiteral("Last Purchase");
    double specifiedClosing = 0;
};

struct TradingAccount {
    StatementSide debit;
    StatementSide credit;
    double gps = 0;              // credit total less debit total before balancing: a gross profit when >= 0
    double directExpenses = 0;   // the subtotal of the direct expenses
    double closingStock = 0;     // the value added for the closing stock (0 with the closing stock voucher)
    QList<StatementPoint> graph; // every ledger of every block, zero balances too, then the gross line
};

// The closing stock value on a basis text as on a date; the stock area installs it at start. Without one,
// a valued closing stock is 0.
using StockValuer = std::function<double(const QString &basis, const QDate &asOn)>;
StockValuer setStockValuer(StockValuer valuer);

// Draws up the trading account as on the end of the day: the opening stock, purchases, purchase returns and
// direct expenses on the debit side, the sales, sale returns, trading income and closing stock on the
// credit side, ledgers found by their super group (trimmed, bound), each with its balance read in one pass.
TradingAccount drawTradingAccount(const StatementOptions &options, Connection *conn = nullptr);
// The same from balances already read for the options' day (see readStatementBalances).
TradingAccount drawTradingAccount(const StatementOptions &options, const StatementBalances &balances,
                                  Connection *conn = nullptr);

// The ledgers' balances for the options' day (an invalid day: every line), read once for the statements.
StatementBalances readStatementBalances(const StatementOptions &options, Connection *conn = nullptr);

struct ProfitLoss {
    StatementSide debit;
    StatementSide credit;
    double gross = 0;        // the trading account's gps
    double closingStock = 0; // the trading account's closing stock, valued once for both statements
    double net = 0;          // credit total less debit total before balancing: a net profit when > 0
};

// The profit and loss account: the trading account's gross result, other income, indirect expenses and the
// profit and loss ledgers, balanced by "Net Profit" or "Net Loss".
ProfitLoss drawProfitLoss(const StatementOptions &options, Connection *conn = nullptr);
ProfitLoss drawProfitLoss(const StatementOptions &options, const StatementBalances &balances,
                          Connection *conn = nullptr);

// A two-sided statement as a column report: each row holds the debit row and the credit row of the same
// place ("Account", "Debit", "Account", "Credit", with "Previous" beside each amount when shown), in the
// order of the rows, and a last row "TOTAL" with the side totals.
ColumnReport twoSidedReport(const StatementSide &debit, const StatementSide &credit, const QString &title,
                            bool showPrevious, const QString &debitCaption = QStringLiteral("Debit"),
                            const QString &creditCaption = QStringLiteral("Credit"),
                            bool creditFirst = false);

} // namespace drav
