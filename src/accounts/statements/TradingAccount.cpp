/*
 * Draws the trading account and the profit and loss account from ledger balances, and lays either
 * out as a two-column report. Balances are read once for the day, ledgers are fetched by super
 * group, and each side collects rows and a running total. The trading account's gross result and
 * closing stock feed the profit and loss account, whose net result the balance sheet takes over.
 * Ledger balances are debit positive throughout, so credit items are negated before they are
 * shown. The closing stock may come from a valuer installed at run time through setStockValuer.
 */
#include "accounts/statements/TradingAccount.h"

#include "accounts/posting/PostingCommon.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/wiring/Doors.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace drav {

namespace {

// A local static is built on first use, so a valuer can be installed during static initialisation
// of another source file, whatever the order in which files are initialised.
StockValuer &stockValuer()
{
    static StockValuer v;
    return v;
}

// One ledger as the statements use it: balance is debit positive and rounded to two places,
// previous is the master's prvbal just as stored.
struct Ledger {
    QString code, name;
    double balance = 0;
    double previous = 0;
};

// Every ledger of the super groups with its balance up to the end of the day, grouped by the trimmed
// super group, each group in the order of the names.
QHash<QString, QList<Ledger>> ledgersOf(Connection &c, const QStringList &sgrps,
                                        const StatementBalances &balances)
{
    // The codes and names come from the ledger master and the amounts from the balances already
    // read, so no posted lines are summed again here. A ledger without lines still appears, with
    // balance 0.
    SqlPart where = c.dialect().inList(QStringLiteral("TRIM(client.sgrp)"), sgrps);
    const QString sql =
        QStringLiteral("select client.code, client.name, TRIM(client.sgrp), client.prvbal from "
                       "client where %1 order by client.name, client.code")
            .arg(where.sql);
    SqlResult q = c.run(sql, where.params);
    QHash<QString, QList<Ledger>> out;
    while (q.next()) {
        const QString code = toText(q.value(0));
        // Each balance is rounded before it is added up, so the printed rows add up to the printed
        // totals. The key is in upper case because the callers look the groups up by upper case
        // names.
        out[toText(q.value(2)).toUpper()]
            << Ledger{code, toText(q.value(1)), roundTo(balances.balance(code), 2), toNumber(q.value(3))};
    }
    q.finish();
    return out;
}

// Without a valid date the statement takes in everything posted up to 1 January 2099. The balances
// and the stock valuation both take their day from here and so stay in step.
QDate statementDay(const StatementOptions &options)
{
    return options.asOn.isValid() ? options.asOn : QDate(2099, 1, 1);
}

// One block of ledgers of a super group: how its ledgers are shown and counted.
struct Block {
    // Key into the map from ledgersOf, and also written to the heading and ledger rows.
    const char *sgrp;
    const char *heading; // empty: no heading row
    const char *prefix;
    int shown; // the shown amount is shown * balance
    // Separate from shown because a deduction is printed as a positive figure yet lowers its side:
    // a purchase return at -50 shows 50 with shown -1, and takes 50 off the debit total with side
    // 1.
    int side;  // the side's total moves by side * balance
    int graph;
    const char *totalLabel; // empty: no total row
    bool bold;
};

// The order here is the order of the printed rows. Opening stock has neither heading nor total.
const Block kDebitBlocks[] = {
    {"OPSTK", "", "", 1, 1, 1, "", false},
    {"PURC", "Purchase", "", 1, 1, 1, " TOTAL ", true},
    {"PURCRETU", "Purchase Return ", "", -1, 1, 1, " TOTAL ", true},
    {"EXPND", " Expenses (Direct) ", "", 1, 1, 1, " TOTAL ", true},
};
// SALE must come before SALERETU, since the net sale row needs the sales subtotal first. Sales at
// -1000 show 1000 and add 1000; returns at 100 show 100 and take 100 off the side.
const Block kCreditBlocks[] = {
    {"SALE", "Sale", "", -1, -1, -1, " TOTAL ", false},
    {"SALERETU", "Sale Return", " Less ", 1, -1, 1, " Net Sale  ", false},
    {"INCTRAD", "Other Income", " ", -1, -1, -1, "Total Other Income  ", false},
    {"CLSTK", "Closing Stock", " Add ", -1, -1, -1, " Total  ", true},
};

// The subtotal adds the amounts as shown, not as they move the side's total.
struct BlockResult {
    double subtotal = 0;
    double previous = 0;
};

// Appends one block's rows to the side, moves the side's total and adds the graph points. An empty
// ledger list changes nothing and returns zeros. The caller passes netSaleBase for the credit
// blocks; it is used in the closing row of SALERETU.
BlockResult addBlock(const Block &b, const QList<Ledger> &ledgers, StatementSide &side, double &sideTotal,
                     QList<StatementPoint> &graph, double netSaleBase = 0)
{
    BlockResult r;
    int withBalance = 0;
    for (const Ledger &l : ledgers) {
        const double shown = b.shown * l.balance;
        sideTotal += b.side * l.balance;
        r.subtotal += shown;
        if (l.balance != 0) {
            // The heading waits for the first ledger with a balance, so a block whose ledgers are
            // all at 0 leaves no rows. The test on *b.heading looks for an empty text, not a null
            // pointer.
            if (withBalance == 0 && *b.heading)
                side.rows << StatementRow{StatementRowKind::Heading, QString::fromLatin1(b.heading), 0,
                                          QString::fromLatin1(b.sgrp)};
            r.previous += l.previous;
            side.rows << StatementRow{StatementRowKind::Ledger,
                                      QString::fromLatin1(b.prefix) + l.name,
                                      shown,
                                      l.code,
                                      QString::fromLatin1(b.sgrp),
                                      l.previous};
            ++withBalance;
        }
        // Ledgers at 0 get a graph point although they get no row.
        graph << StatementPoint{l.name, b.graph * l.balance};
    }
    r.subtotal = roundTo(r.subtotal, 2);
    // A single ledger needs no total, as its own row already shows the figure. With sales of 1000
    // and two returns of 60 and 40, the closing row shows 900.
    if (withBalance > 1 && *b.totalLabel) {
        // The returns' closing row names the sales less the returns, so it shows that figure.
        const bool netSale = QLatin1String(b.sgrp) == QLatin1String("SALERETU");
        side.rows << StatementRow{StatementRowKind::Total,
                                  QString::fromLatin1(b.totalLabel),
                                  netSale ? roundTo(netSaleBase - r.subtotal, 2) : r.subtotal,
                                  QString(),
                                  QString(),
                                  r.previous,
                                  b.bold};
    }
    return r;
}

QStringList sgrpsOf(const Block *first, const Block *last)
{
    QStringList out;
    for (const Block *b = first; b != last; ++b)
        out << QString::fromLatin1(b->sgrp);
    return out;
}

} // namespace

// The swap leaves the former valuer in the parameter and returns it, so a caller can put it back
// later.
StockValuer setStockValuer(StockValuer valuer)
{
    std::swap(stockValuer(), valuer);
    return valuer;
}

// Runs at start-up for its side effect; the constant merely holds the result. The lambda looks at
// the valuer when it is called, so one installed later is still noticed.
[[maybe_unused]] const bool kStockValuerDoor = declareDoor("StockValuer", [] { return bool(stockValuer()); });

// Callers drawing several statements read once here and pass the result to the overloads that take
// balances.
StatementBalances readStatementBalances(const StatementOptions &options, Connection *conn)
{
    return StatementBalances::read(statementDay(options), connOrMain(conn));
}

TradingAccount drawTradingAccount(const StatementOptions &options, Connection *conn)
{
    return drawTradingAccount(options, readStatementBalances(options, conn), conn);
}

// The balances must have been read for the same options. Nothing here compares their day with
// options.asOn, and a mismatch would set ledger figures of one day against a stock valued on
// another.
TradingAccount drawTradingAccount(const StatementOptions &options, const StatementBalances &balances,
                                  Connection *conn)
{
    Connection &c = connOrMain(conn);
    TradingAccount t;
    const QDate asOn = statementDay(options);
    QStringList sgrps = sgrpsOf(std::begin(kDebitBlocks), std::end(kDebitBlocks)) +
                        sgrpsOf(std::begin(kCreditBlocks), std::end(kCreditBlocks));
    // One query fetches all eight blocks; a super group without ledgers gives an empty list in the
    // loops below.
    const QHash<QString, QList<Ledger>> ledgers = ledgersOf(c, sgrps, balances);

    double debitTotal = 0, creditTotal = 0;
    for (const Block &b : kDebitBlocks) {
        const BlockResult r =
            addBlock(b, ledgers.value(QString::fromLatin1(b.sgrp)), t.debit, debitTotal, t.graph);
        if (QLatin1String(b.sgrp) == QLatin1String("EXPND")) t.directExpenses = r.subtotal;
    }
    double sales = 0;
    for (const Block &b : kCreditBlocks) {
        const BlockResult r =
            addBlock(b, ledgers.value(QString::fromLatin1(b.sgrp)), t.credit, creditTotal, t.graph, sales);
        // Kept for the SALERETU block, which follows in the next round.
        if (QLatin1String(b.sgrp) == QLatin1String("SALE")) sales = r.subtotal;
    }

    const QString basis = options.closingBasis.trimmed().toUpper();
    // With a stock voucher the figure is already in the ledgers of the CLSTK block, so adding one
    // here would count it twice.
    if (basis != QLatin1String("CLOSING STOCK VOUCHER")) {
        // The basis is compared in upper case, but the valuer gets it trimmed and in its original
        // case. Any basis other than the two named goes to the valuer, and with none installed no
        // stock is worked out.
        if (basis == QLatin1String("CLOSING STOCK AS SPECIFIED"))
            t.closingStock = options.specifiedClosing;
        else if (stockValuer())
            t.closingStock = stockValuer()(options.closingBasis.trimmed(), asOn);
        t.closingStock = roundTo(t.closingStock, 2);
        if (t.closingStock != 0) {
            t.credit.rows << StatementRow{StatementRowKind::ClosingStock, QStringLiteral("Closing Stock "),
                                          t.closingStock};
            creditTotal += t.closingStock;
        }
    }

    debitTotal = roundTo(debitTotal, 2);
    creditTotal = roundTo(creditTotal, 2);
    // Rounded again after the subtraction, because the difference of two rounded doubles can carry
    // a tiny remainder that would decide the sign below.
    const double d = roundTo(creditTotal - debitTotal, 2);
    t.gps = d;
    // The difference goes on the smaller side so that both totals agree: debit 700 and credit 900
    // give a gross profit of 200 and 900 on both sides. A result of 0 is shown as a gross profit
    // of 0.
    if (d >= 0) {
        debitTotal += d;
        t.debit.rows << StatementRow{StatementRowKind::Gross, QStringLiteral(" Gross Profit "), d};
        t.graph << StatementPoint{QStringLiteral("Gross Profit"), d};
    } else {
        creditTotal += -d;
        t.credit.rows << StatementRow{StatementRowKind::Gross, QStringLiteral(" Gross Loss  "), -d};
        // The row shows the loss as a positive figure, while the graph keeps it negative.
        t.graph << StatementPoint{QStringLiteral("Gross Loss"), d};
    }
    t.debit.total = roundTo(debitTotal, 2);
    t.credit.total = roundTo(creditTotal, 2);
    return t;
}

ProfitLoss drawProfitLoss(const StatementOptions &options, Connection *conn)
{
    return drawProfitLoss(options, readStatementBalances(options, conn), conn);
}

// Draws the trading account first, from the same balances, and carries its gross result to the
// credit side as a profit or to the debit side as a loss. A gross result of 0 gets no row.
ProfitLoss drawProfitLoss(const StatementOptions &options, const StatementBalances &balances,
                          Connection *conn)
{
    Connection &c = connOrMain(conn);
    ProfitLoss p;
    const TradingAccount trading = drawTradingAccount(options, balances, &c);
    p.gross = trading.gps;
    p.closingStock = trading.closingStock;
    const QHash<QString, QList<Ledger>> ledgers =
        ledgersOf(c, {QStringLiteral("OTHINC"), QStringLiteral("EXPNI"), QStringLiteral("PL")}, balances);
    // Builds a row without a super group and makes total rows bold.
    const auto row = [](StatementRowKind kind, const QString &label, double amount = 0,
                        const QString &code = {}, double previous = 0) {
        return StatementRow{kind, label, amount, code, QString(), previous, kind == StatementRowKind::Total};
    };
    double credit = 0, debit = 0;

    // Credit side: the gross profit, other income (every ledger), the profit and loss ledgers in credit.
    if (p.gross > 0) {
        p.credit.rows << row(StatementRowKind::Gross, QStringLiteral("Gross Profit"), p.gross);
        credit += p.gross;
    }
    // Other income lists its ledgers even at 0, unlike the indirect expenses below. The sign is
    // turned because income stands in credit: -80 is shown as 80.
    const QList<Ledger> income = ledgers.value(QStringLiteral("OTHINC"));
    if (!income.isEmpty()) {
        double sum = 0, prev = 0;
        p.credit.rows << row(StatementRowKind::Heading, QStringLiteral("Other Income"));
        for (const Ledger &l : income) {
            p.credit.rows << row(StatementRowKind::Ledger, l.name, -l.balance, l.code, l.previous);
            sum += -l.balance;
            prev += l.previous;
        }
        p.credit.rows << row(StatementRowKind::Total, QStringLiteral("Total (Other Income)"), roundTo(sum, 2),
                             {}, prev);
        credit += sum;
    }
    // The PL ledgers are split by sign: those in credit are listed here and those in debit on the
    // other side, so a ledger appears on one side at most and one at 0 on neither.
    const QList<Ledger> pl = ledgers.value(QStringLiteral("PL"));
    {
        double sum = 0, prev = 0;
        bool any = false;
        for (const Ledger &l : pl) {
            if (-l.balance <= 0) continue;
            if (!any) p.credit.rows << row(StatementRowKind::Heading, QStringLiteral("Profit & Loss"));
            any = true;
            p.credit.rows << row(StatementRowKind::Ledger, l.name, -l.balance, l.code, l.previous);
            sum += -l.balance;
            prev += l.previous;
        }
        if (any)
            p.credit.rows << row(StatementRowKind::Total, QStringLiteral("Total (Profit & Loss)"),
                                 roundTo(sum, 2), {}, prev);
        credit += sum;
    }
    p.credit.rows << row(StatementRowKind::Blank, QString());
    // This total is taken before the net result is added. With credit 500 and debit 350 the rows
    // say 500 and 350, then a net profit of 150 brings the debit side's total to 500.
    p.credit.rows << row(StatementRowKind::Total, QStringLiteral("Total"), roundTo(credit, 2));

    // Debit side: the gross loss, indirect expenses with a balance, the profit and loss ledgers in debit.
    if (p.gross < 0) {
        p.debit.rows << row(StatementRowKind::Gross, QStringLiteral("Gross Loss"), -p.gross);
        debit += -p.gross;
    }
    const QList<Ledger> expenses = ledgers.value(QStringLiteral("EXPNI"));
    if (!expenses.isEmpty()) {
        double sum = 0, prev = 0;
        p.debit.rows << row(StatementRowKind::Heading, QStringLiteral("Expenses (In Direct)"));
        for (const Ledger &l : expenses) {
            // Skipped ledgers also leave their previous figure out of the total. The heading and
            // total rows stand even when every ledger is skipped.
            if (l.balance == 0) continue;
            p.debit.rows << row(StatementRowKind::Ledger, l.name, l.balance, l.code, l.previous);
            sum += l.balance;
            prev += l.previous;
        }
        p.debit.rows << row(StatementRowKind::Total, QStringLiteral("Total (Expenditure Indirect)"),
                            roundTo(sum, 2), {}, prev);
        debit += sum;
    }
    {
        double sum = 0, prev = 0;
        bool any = false;
        for (const Ledger &l : pl) {
            if (-l.balance >= 0) continue;
            if (!any) {
                p.debit.rows << row(StatementRowKind::Blank, QString());
                p.debit.rows << row(StatementRowKind::Heading, QStringLiteral("Profit & Loss Account"));
            }
            any = true;
            // The previous figure is shown without its sign here, and the total below adds it the
            // same way.
            p.debit.rows << row(StatementRowKind::Ledger, l.name, l.balance, l.code, std::fabs(l.previous));
            sum += l.balance;
            prev += std::fabs(l.previous);
        }
        if (any)
            p.debit.rows << row(StatementRowKind::Total, QStringLiteral("Total (Profit & Loss A/c)"),
                                roundTo(sum, 2), {}, prev);
        debit += sum;
    }
    p.debit.rows << row(StatementRowKind::Blank, QString());
    p.debit.rows << row(StatementRowKind::Total, QStringLiteral("Total"), roundTo(debit, 2));

    credit = roundTo(credit, 2);
    debit = roundTo(debit, 2);
    // Both sides are rounded first, so a remainder far below a cent cannot produce a net profit or
    // loss row. At exactly 0 neither row is added and the totals already agree.
    p.net = roundTo(credit - debit, 2);
    if (p.net > 0) {
        p.debit.rows << row(StatementRowKind::Gross, QStringLiteral("Net Profit"), p.net);
        debit += p.net;
    } else if (p.net < 0) {
        p.credit.rows << row(StatementRowKind::Gross, QStringLiteral("Net Loss"), -p.net);
        credit += -p.net;
    }
    p.debit.total = roundTo(debit, 2);
    p.credit.total = roundTo(credit, 2);
    return p;
}

// Puts the two sides next to each other in one recordset, row by row, and closes with a row of
// both totals. The sides need not be equally long.
ColumnReport twoSidedReport(const StatementSide &debit, const StatementSide &credit, const QString &title,
                            bool showPrevious, const QString &debitCaption, const QString &creditCaption,
                            bool creditFirst)
{
    ColumnReport rep;
    Recordset &rs = rep.rows;
    // The order of the fields matters: values are set by position, 0 to 2 for the debit side and 3
    // to 5 for the credit side.
    rs.appendField(QStringLiteral("code1"), ColumnKind::Text);
    rs.appendField(QStringLiteral("debit"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("previous1"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("code2"), ColumnKind::Text);
    rs.appendField(QStringLiteral("credit"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("previous2"), ColumnKind::Amount);
    const auto put = [&rs](int first, const QList<StatementRow> &rows, qsizetype i) {
        if (i >= rows.size()) return;
        const StatementRow &r = rows.at(i);
        // Headings and blank rows leave the amount unset. The previous figure is written for
        // ledger and total rows, not for gross or closing stock rows.
        const bool amount = r.kind != StatementRowKind::Heading && r.kind != StatementRowKind::Blank;
        rs.setValue(first, r.label);
        if (amount) rs.setValue(first + 1, r.amount);
        if (r.kind == StatementRowKind::Ledger || r.kind == StatementRowKind::Total)
            rs.setValue(first + 2, r.previous);
    };
    // The longer side sets the number of rows; put returns early for the shorter one, whose cells
    // stay unset.
    const qsizetype n = std::max(debit.rows.size(), credit.rows.size());
    for (qsizetype i = 0; i < n; ++i) {
        rs.addNew();
        put(0, debit.rows, i);
        put(3, credit.rows, i);
    }
    rs.addNew();
    rs.setValue(0, QStringLiteral("TOTAL"));
    rs.setValue(1, debit.total);
    rs.setValue(3, QStringLiteral("TOTAL"));
    rs.setValue(4, credit.total);
    PrnColOptions text;
    PrnColOptions amount;
    amount.showZero = false;
    // The account column gives up 10 characters to the previous column, so a side takes 45 either
    // way: 20 + 15 + 10 or 30 + 15.
    const int width = showPrevious ? 20 : 30;
    const auto addSide = [&](const char *label, const char *amountField, const char *previousField,
                             const QString &caption) {
        addPrnCol(rep.columns, QStringLiteral("Account"), QString::fromLatin1(label), width, text);
        addPrnCol(rep.columns, caption, QString::fromLatin1(amountField), 15, amount);
        if (showPrevious)
            addPrnCol(rep.columns, QStringLiteral("Previous"), QString::fromLatin1(previousField), 10,
                      amount);
    };
    // Changes the printed order of the columns alone; the recordset's layout stays the same.
    if (creditFirst) {
        addSide("code2", "credit", "previous2", creditCaption);
        addSide("code1", "debit", "previous1", debitCaption);
    } else {
        addSide("code1", "debit", "previous1", debitCaption);
        addSide("code2", "credit", "previous2", creditCaption);
    }
    rep.headings[0] = title;
    // Adding rows leaves the recordset at its last one, so it is set back to the first for the
    // reader.
    rs.moveFirst();
    return rep;
}

} // namespace drav
