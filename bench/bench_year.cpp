// Every report family over a year of a busy shop, on each database kind, each beside the plain SQL that
// yields the same rows (every value of every row read), with the private memory each takes. One data set
// for all of them (see makeYearShop), generated once and kept between runs in the full mode.
// Families: the sale, tax and purchase registers, the transaction register, Schedule H1, the stock ledger of
// the busiest item, the item summary, stock in hand and its valuation, the ledger and cash book of the
// busiest ledger with the ledger analysis, the trial balance and the statements, the year closing and Close
// Data. Sizes: DRAV_BENCH_YEAR_ITEMS (50,000), DRAV_BENCH_YEAR_LEDGERS (2,000), DRAV_BENCH_YEAR_BILL_ROWS
// (1,300,000), DRAV_BENCH_YEAR_LINES (1,500,000); the bill rows as bills of 5 item rows and again as bills of
// 20 (DRAV_BENCH_YEAR_BILL_LINES, "5,20"). Full mode: 5 rounds of interleaved pairs
// (DRAV_BENCH_YEAR_REPEATS), medians compared.
#include "BenchData.h"
#include "BenchSupport.h"
#include "stock/KeptStockInternal.h"

#include "accounts/books/Books.h"
#include "accounts/books/LedgerAnalysis.h"
#include "accounts/ledger/LedgerLines.h"
#include "accounts/statements/BalanceSheet.h"
#include "accounts/statements/TradingAccount.h"
#include "accounts/statements/TrialBalance.h"
#include "admin/yearend/CloseData.h"
#include "admin/yearend/TableCopy.h"
#include "admin/yearend/YearClosing.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/settings/CommonSettings.h"
#include "masters/stock/StockQuery.h"
#include "masters/stock/StockValuation.h"
#include "reports/registers/PurchaseRegister.h"
#include "reports/registers/SaleRegister.h"
#include "reports/registers/ScheduleH1.h"
#include "reports/registers/TaxRegister.h"
#include "reports/registers/TransactionRegister.h"
#include "reports/stock/ItemLedger.h"
#include "reports/stock/ItemSummary.h"
#include "stock/BatchDetail.h"
#include "stock/StockSign.h"

#include <QCoreApplication>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

const QDate kFirst(2023, 4, 1);
const QDate kLast(2024, 3, 31);
const QString kBusyItem = QStringLiteral("I00000");
const QString kBusyLedger = QStringLiteral("L0000");

// The bill shape of the shop in use: the item rows a bill (5 or 20), set by each benchmark as it starts.
int g_billLines = 5;

YearShopSize yearSize()
{
    return {.items = size("YEAR_ITEMS", 50000, 200),
            .ledgers = size("YEAR_LEDGERS", 2000, 40),
            .billRows = size("YEAR_BILL_ROWS", 1300000, 3000),
            .voucherLines = size("YEAR_LINES", 1500000, 3000),
            .billLines = g_billLines};
}

struct Shop {
    int billLines = 0;
    std::unique_ptr<BenchDb> db;
};

std::map<DbKind, Shop> &shops()
{
    static std::map<DbKind, Shop> all;
    return all;
}

// A copy of the year's shop of the kind in the current bill shape, generated once.
std::unique_ptr<BenchDb> shopCopy(DbKind kind)
{
    const YearShopSize s = yearSize();
    // The 5-line shop keeps its first key, so a kept seed stays good.
    QString key =
        QStringLiteral("year1_%1_%2_%3_%4").arg(s.items).arg(s.ledgers).arg(s.billRows).arg(s.voucherLines);
    if (s.billLines != 5) key += QStringLiteral("_l%1").arg(s.billLines);
    return seededDb(kind, key, [&s](Connection &c) { makeYearShop(c, s); });
}

// The shop of the kind in the current bill shape; a shop of the other shape is let go first.
Connection &shop(DbKind kind)
{
    Shop &held = shops()[kind];
    if (held.db && held.billLines != g_billLines) {
        app().conn = nullptr;
        held.db.reset();
    }
    if (!held.db) {
        held.db = shopCopy(kind);
        held.billLines = g_billLines;
    }
    app().conn = &held.db->conn();
    return held.db->conn();
}

QDateTime dayStart(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// Reads every value of every row, as any caller of the query must; the rows read.
int drain(SqlResult q)
{
    int n = 0;
    int columns = -1;
    while (q.next()) {
        if (columns < 0) columns = q.record().count();
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

// Runs `body` as the benchmark's work, with the private memory reported and the rows counted.
template <typename Body> void measure(benchmark::State &state, Body body)
{
    PrivateMemory memory;
    double rows = 0;
    for (auto _ : state)
        rows = double(body());
    memory.report(state);
    state.counters["rows"] = rows;
}

QString date(Connection &c)
{
    return c.dialect().quoteIdent(QStringLiteral("date"));
}

// ---- The bill registers ----

void saleRegister(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    SaleRegisterOptions o;
    o.from = dayStart(kFirst);
    o.to = dayStart(kLast);
    o.withTime = false;
    measure(state, [&] { return runSaleRegister(o, &c)->table.rows().size(); });
}

void rawSaleRegister(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const QString sql =
        QStringLiteral(
            "select bill.billno, bill.tc, bill.%1, max(bill.partyname), max(bill.acode), "
            "max(bill.billusername), max(bill.patType), max(bill.patno), max(bill.gtot), max(bill.amt), "
            "max(bill.ramt), max(bill.staxamt), max(bill.billtype), max(bill.partpaymentamount), "
            "billtr.taxp, "
            "sum(billtr.amt), sum(billtr.rate * billtr.qty * coalesce(billtr.discp, 0) / 100), "
            "sum(billtr.rate * billtr.qty) from billtr inner join bill on billtr.billno = bill.billno and "
            "billtr.tc = bill.tc where bill.%1 >= ? and bill.%1 < ? and bill.tc in ('SA', 'ST', 'SR') "
            "group by bill.billno, bill.tc, billtr.taxp, bill.%1 order by bill.%1, bill.tc, bill.billno, "
            "billtr.taxp")
            .arg(date(c));
    measure(state, [&] { return drain(c.run(sql, {dayStart(kFirst), dayStart(kLast.addDays(1))})); });
}

void taxRegister(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    TaxRegisterOptions o;
    o.from = dayStart(kFirst);
    o.to = dayStart(kLast);
    measure(state, [&] { return runTaxRegister(o, &c).rows().size(); });
}

void rawTaxRegister(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const QString sql =
        QStringLiteral(
            "select max(item.taxp), max(item.surchtaxp), bill.billno, bill.tc, bill.%1, max(bill.partyname), "
            "max(bill.acode), max(bill.gtot), max(bill.amt), max(bill.ramt), max(bill.patno), "
            "max(billtr.taxp), billtr.icode, max(bill.staxamt), sum(billtr.amt), sum(billtr.rate * "
            "billtr.qty * coalesce(billtr.discp, 0) / 100), sum(billtr.rate * billtr.qty), "
            "max(bill.billtype), "
            "max(client.name) from billtr inner join bill on billtr.billno = bill.billno and billtr.tc = "
            "bill.tc left join item on billtr.icode = item.code left join client on client.code = bill.acode "
            "where bill.%1 >= ? and bill.%1 < ? and bill.tc in ('SA', 'ST', 'SR') group by bill.billno, "
            "bill.tc, billtr.icode, bill.%1 order by bill.%1, bill.tc, bill.billno, billtr.icode")
            .arg(date(c));
    measure(state, [&] { return drain(c.run(sql, {dayStart(kFirst), dayStart(kLast.addDays(1))})); });
}

void purchaseRegister(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    PurchaseRegisterOptions o;
    o.from = dayStart(kFirst);
    o.to = dayStart(kLast);
    measure(state, [&] { return runPurchaseRegister(o, &c).rows().size(); });
}

void rawPurchaseRegister(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const QString sql =
        QStringLiteral(
            "select max(bill.pbillno), bill.billno, bill.tc, bill.%1, max(client.name), max(client.Tinno), "
            "max(bill.amt), max(bill.ramt), max(bill.acode), max(bill.staxamt), billtr.taxp, "
            "sum(billtr.amt), "
            "sum(billtr.rate * billtr.qty * coalesce(billtr.discp, 0) / 100), sum(billtr.rate * billtr.qty), "
            "max(bill.billtype), sum(billtr.qty) from billtr inner join bill on billtr.billno = bill.billno "
            "and billtr.tc = bill.tc left join client on bill.acode = client.code where bill.%1 >= ? and "
            "bill.%1 < ? and bill.tc in ('PU', 'PR') group by bill.billno, bill.tc, billtr.taxp, bill.%1 "
            "order by bill.%1, bill.tc, bill.billno, billtr.taxp")
            .arg(date(c));
    measure(state, [&] { return drain(c.run(sql, {dayStart(kFirst), dayStart(kLast.addDays(1))})); });
}

// ---- The transaction register and Schedule H1 ----

void txRegister(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    TxRegisterOptions o;
    o.from = kFirst;
    o.to = kLast;
    o.allItems = true;
    o.allParties = true;
    measure(state, [&] { return runTxRegister(o, &c).rows.size(); });
}

void rawTxRegister(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const QString sql =
        QStringLiteral(
            "select bill.partyname, item.grp, igroup.name, item.name, billtr.icode, billtr.%1, "
            "billtr.billno, "
            "billtr.tc, billtr.rate, billtr.qty, billtr.amt, billtr.unit, billtr.discp, billtr.username, "
            "billtr.codefld1, billtr.qty2, billtr.expdt, bill.pbillno, bill.ramt, bill.amt, client.area, "
            "client.name, billtr.acode, item.prate from billtr inner join bill on bill.billno = "
            "billtr.billno "
            "and bill.tc = billtr.tc left outer join client on client.code = bill.acode left outer join item "
            "on item.code = billtr.icode left outer join igroup on igroup.code = item.grp where billtr.tc = "
            "'SA' and billtr.%1 >= ? and billtr.%1 < ? order by billtr.%1, billtr.billno, billtr.tc")
            .arg(date(c));
    measure(state, [&] { return drain(c.run(sql, {dayStart(kFirst), dayStart(kLast.addDays(1))})); });
}

void scheduleH1(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    measure(state, [&] { return runH1Register({.from = kFirst, .to = kLast}, &c).size(); });
}

void rawScheduleH1(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const QString sql =
        QStringLiteral(
            "select tr.icode, i.name, tr.%1, tr.billno, tr.qty, tr.codefld1, b.partyname, b.consname, "
            "b.patno "
            "from billtr tr inner join item i on tr.icode = i.code left outer join bill b on tr.billno = "
            "b.billno and tr.tc = b.tc left outer join GenericMast g on i.gencode = g.code where tr.tc = "
            "'SA' "
            "and (i.Ish1 = 1 or g.Ish1 = 1) and tr.%1 >= ? and tr.%1 < ? order by tr.%1, tr.billno, tr.sno")
            .arg(date(c));
    measure(state, [&] { return drain(c.run(sql, {dayStart(kFirst), dayStart(kLast.addDays(1))})); });
}

// ---- Stock ----

void stockLedger(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    measure(state, [&] {
        return loadItemLedger({.icode = kBusyItem, .from = kFirst, .to = kLast}, &c).lines.size();
    });
}

// The item's rows that the stock rule counts in the range, in date order, each with its account's name and
// its bill's party.
void rawStockLedger(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const QString sql =
        QStringLiteral("select billtr.%1, billtr.ri, billtr.qty, billtr.rate, billtr.tc, "
                       "billtr.billno, billtr.narr, billtr.acode, client.name, bill.pbillno, bill.partyname "
                       "from billtr left outer join bill on bill.billno = billtr.billno and "
                       "bill.tc = billtr.tc left outer join client on client.code = billtr.acode where "
                       "billtr.icode = ? and billtr.%1 >= ? and billtr.%1 < ? and %2 <> 0 order by billtr.%1")
            .arg(date(c), stockSignSql());
    measure(state, [&] {
        return drain(c.run(sql, {kBusyItem, dayStart(kFirst), dayStart(kLast.addDays(1))}));
    });
}

void itemSummary(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const ItemSummaryOptions o{.from = kFirst, .to = kLast, .valuation = SummaryValuation::PurchaseRate};
    measure(state, [&] { return itemSummaryRows(runItemSummary(o, &c), o).size(); });
}

// The closing, received and issued quantities of each item in both units by the stock rule, with its
// master's figures.
void rawItemSummary(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const QString s = stockSignSql(), r = stockSignSql(QStringLiteral("R")),
                  i = stockSignSql(QStringLiteral("I"));
    const QString inRange = QStringLiteral("case when %1 >= ? then 1 else 0 end").arg(date(c));
    QString sums;
    for (const char *q : {"qty", "qty2"})
        sums += QStringLiteral(", sum(%1 * %2), sum(%1 * %3 * %5), sum(%1 * %4 * %5)")
                    .arg(QString::fromLatin1(q), s, r, i, inRange);
    const QString sql =
        QStringLiteral(
            "select item.grp, m.*, item.name, item.prate, item.rate, item.orate, item.taxp from (select "
            "icode%1 from billtr where %2 < ? group by icode) m left outer join item on m.icode = "
            "item.code order by item.grp, m.icode")
            .arg(sums, date(c));
    const QDateTime from = dayStart(kFirst);
    measure(state, [&] { return drain(c.run(sql, {from, from, from, from, dayStart(kLast.addDays(1))})); });
}

void stockInHandAll(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    measure(state, [&] {
        return stockInHand({.asOn = kLast,
                            .order = StockOrder::GroupCode,
                            .method = StockRateMethod::AveragePurchase},
                           &c)
            .size();
    });
}

// The stock in hand valued at each item's last purchase, which reads the purchases' rows besides the sums.
void stockInHandLastPurchase(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    measure(state, [&] {
        return stockInHand(
                   {.asOn = kLast, .order = StockOrder::GroupCode, .method = StockRateMethod::LastPurchase},
                   &c)
            .size();
    });
}

void stockValuation(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    measure(state, [&] {
        benchmark::DoNotOptimize(valueStock(ValuationBasis::LastPurchase, kLast, &c));
        return 1;
    });
}

// A live purchase's row, as the raw queries tell it.
const QString kRawLivePurchase = QStringLiteral("tc = 'PU' and coalesce(\"cancel\", '') <> 'Y'");

// Each item's three balances by the stock rule, with its master's figures and its live purchases' value.
QString rawStockSql(Connection &c)
{
    return QStringLiteral(
               "select t.icode, item.grp, igroup.name, item.name, t.q1, t.q2, t.q3, item.prate, "
               "item.rate, t.pamt, t.pqty from (select icode, sum(qty * %1) as q1, sum(qty2 * %1) as "
               "q2, sum(qty3 * %1) as q3, sum(case when %3 and qty <> 0 then amt else 0 end) as pamt, "
               "sum(case when %3 then qty else 0 end) as pqty from billtr where %2 < ? group by icode) t "
               "left outer join item on item.code = t.icode left outer join igroup on igroup.code = "
               "item.grp order by item.grp, t.icode")
        .arg(stockSignSql(), date(c), kRawLivePurchase);
}

void rawStock(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const QString sql = rawStockSql(c);
    measure(state, [&] { return drain(c.run(sql, {dayStart(kLast.addDays(1))})); });
}

// The raw stock with each item's last live purchase beside it (one window over the year's purchases), the
// plain SQL of the stock in hand at Last Purchase.
void rawStockLastPurchase(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const QString stock = rawStockSql(c);
    const QString last =
        QStringLiteral("select icode, acode, %1, billno, rate, amt, qty from (select icode, acode, "
                       "%1, billno, rate, amt, qty, row_number() over (partition by icode order "
                       "by %1 desc, billno desc, rate desc, sno desc) as rn from billtr where %2 "
                       "and %1 < ?) t where rn = 1")
            .arg(date(c), kRawLivePurchase);
    measure(state, [&] {
        const QDateTime cut = dayStart(kLast.addDays(1));
        return drain(c.run(stock, {cut})) + drain(c.run(last, {cut}));
    });
}

// ---- Ledger and books ----

void ledger(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    LedgerQuery q;
    q.acode = kBusyLedger;
    q.from = kFirst;
    q.to = kLast;
    measure(state, [&] {
        const LedgerAccount led = loadLedger(q, &c);
        const LedgerGrid grid(led, ledgerFigures(led, 1), false);
        // The window formats the rows it shows: a screenful of every column.
        for (int r = 0; r < std::min(grid.rowCount(), 50); ++r)
            for (int col = 0; col < LedgerGrid::ColumnCount; ++col)
                benchmark::DoNotOptimize(grid.text(r, col));
        return grid.rowCount();
    });
}

void rawLedger(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const QString sql = QStringLiteral(
        "select vdate, narr2, narr, vcode, tc, cacode, billno, amt, drcr, chqno, chqdt, bank from accounts "
        "where acode = ? and vdate >= ? and vdate < ? order by vdate, billno, vcode, tc");
    measure(state, [&] {
        return drain(c.run(sql, {kBusyLedger, dayStart(kFirst), dayStart(kLast.addDays(1))}));
    });
}

void cashBook(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    DayBookQuery q;
    q.ledger = kBusyLedger;
    q.from = kFirst;
    q.to = kLast;
    measure(state, [&] { return buildCashBook(q, &c).rows.size(); });
}

// The lines the book is built from: every line in the range of every voucher with a line of the ledger in the
// range, each with its ledger's name, in date and voucher order. (A voucher with two lines of the ledger
// would come twice; the year has none.)
void rawCashBook(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const QString sql = QStringLiteral(
        "select a.acode, a.vdate, a.vcode, a.tc, a.drcr, a.amt, a.narr, a.narr2, client.name from accounts l "
        "inner join accounts a on a.vcode = l.vcode and a.tc = l.tc left outer join client on client.code = "
        "a.acode where l.acode = ? and l.vdate >= ? and l.vdate < ? and a.vdate >= ? and a.vdate < ? order "
        "by a.vdate, a.vcode, a.tc");
    const QDateTime from = dayStart(kFirst), end = dayStart(kLast.addDays(1));
    measure(state, [&] { return drain(c.run(sql, {kBusyLedger, from, end, from, end})); });
}

void ledgerAnalysis(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    LedgerAnalysisQuery q;
    q.from = kFirst;
    q.to = kLast;
    measure(state, [&] { return analyseLedgers(q, &c).rows.size(); });
}

void rawLedgerSums(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const QString sql = QStringLiteral(
        "select acode, sum(case when drcr = 'D' and vdate >= ? then amt else 0 end), sum(case when drcr = "
        "'C' and vdate >= ? then amt else 0 end), sum(case when drcr = 'D' and vdate < ? then amt else 0 "
        "end), sum(case when drcr = 'C' and vdate < ? then amt else 0 end) from accounts where vdate < ? "
        "group by acode");
    const QDateTime from = dayStart(kFirst);
    measure(state, [&] { return drain(c.run(sql, {from, from, from, from, dayStart(kLast.addDays(1))})); });
}

// ---- Trial balance and statements ----

void trial(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    TrialQuery q;
    q.asOn = kLast;
    measure(state, [&] { return trialBalance(q, &c).lines.size(); });
}

StatementOptions statementOptions()
{
    StatementOptions o;
    o.asOn = kLast;
    o.closingBasis = QStringLiteral("Closing Stock voucher");
    return o;
}

void trading(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    measure(state, [&] {
        benchmark::DoNotOptimize(drawTradingAccount(statementOptions(), &c).gps);
        return 1;
    });
}

void profitLoss(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    measure(state, [&] {
        benchmark::DoNotOptimize(drawProfitLoss(statementOptions(), &c));
        return 1;
    });
}

void balanceSheet(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    measure(state, [&] {
        benchmark::DoNotOptimize(drawBalanceSheet(statementOptions(), false, &c));
        return 1;
    });
}

// Each ledger's balance with its name and groups.
void rawBalances(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const QString sql = QStringLiteral(
        "select t.acode, client.name, client.grp, client.sgrp, t.bal from (select acode, sum(case when drcr "
        "= "
        "'C' then -amt else amt end) as bal from accounts where vdate < ? group by acode) t left outer join "
        "client on client.code = t.acode order by client.name");
    measure(state, [&] { return drain(c.run(sql, {dayStart(kLast.addDays(1))})); });
}

// ---- Year closing ----

// A fresh database for the new year, made with the timing paused; the year's stays the shared connection.
std::unique_ptr<BenchDb> newYear(benchmark::State &state, DbKind kind)
{
    state.PauseTiming();
    auto next = std::make_unique<BenchDb>(kind);
    Connection &current = shop(kind);
    app().conn = &current;
    state.ResumeTiming();
    return next;
}

// The statements both databases ran for one closing, beside its time: a figure the load does not move.
void countStatements(benchmark::State &state, Connection &c, Connection &next, quint64 before)
{
    state.counters["statements"] = double(c.statementCount() + next.statementCount() - before);
}

void yearClosing(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    PrivateMemory memory;
    for (auto _ : state) {
        std::unique_ptr<BenchDb> next = newYear(state, kind);
        const quint64 before = c.statementCount() + next->conn().statementCount();
        requireDone(YearClosing(c, next->conn()).run(kLast), "YearClosing");
        state.PauseTiming();
        countStatements(state, c, next->conn(), before);
        next.reset();
        app().conn = &c;
        state.ResumeTiming();
    }
    memory.report(state);
}

// "Close data up to a date" at the year's last day, on a copy of the shop made for each run: every bill of
// the year goes and every item's stock is carried into opening rows.
void closeDataYear(benchmark::State &state, DbKind kind)
{
    PrivateMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        app().conn = nullptr;
        std::unique_ptr<BenchDb> copy = shopCopy(kind);
        Connection &c = copy->conn();
        app().conn = &c;
        c.execute(QStringLiteral("delete from Split_Date_Setting"));
        c.execute(QStringLiteral("insert into Split_Date_Setting (IsAutoSplit, DateUpTo) values (0, ?)"),
                  {dayStart(kLast.addDays(1))});
        const quint64 before = c.statementCount();
        state.ResumeTiming();
        const CloseDataOutcome out = closeData(c, kLast);
        state.PauseTiming();
        requireDone(out.outcome, "CloseData");
        state.counters["statements"] = double(c.statementCount() - before);
        state.counters["openingRows"] = out.openingRows;
        app().conn = nullptr;
        copy.reset();
        state.ResumeTiming();
    }
    memory.report(state);
}

// Close Data's work by hand on a copy of the shop, in one transaction: the stock of the closed period read
// as one grouped statement; the closed bills' heads, rows and old openings deleted; one opening row an item
// and batch written, one insert a row; the items' balances and the batch table made again once, by the
// statements the program runs; the closed bills' voucher lines and bills deleted, each ledger's opening moved
// by what its lines held.
void rawCloseDataYear(benchmark::State &state, DbKind kind)
{
    PrivateMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        app().conn = nullptr;
        std::unique_ptr<BenchDb> copy = shopCopy(kind);
        Connection &c = copy->conn();
        app().conn = &c;
        const QVariantList after{dayStart(kLast.addDays(1))};
        const QString d = date(c);
        state.ResumeTiming();
        Transaction tx(c);
        // An item kept by batch carries a row a batch, any other one row for all its batches.
        const QString batch = QStringLiteral("case when upper(coalesce(item.batchopt, '')) = 'Y' then "
                                             "coalesce(billtr.codefld1, '') else '' end");
        SqlResult stock =
            c.run(QStringLiteral(
                      "select billtr.icode, %3, round(sum(billtr.qty * %1), 3), max(billtr.unit), "
                      "max(billtr.igrp) from billtr left join item on item.code = billtr.icode where "
                      "billtr.%2 < ? group by billtr.icode, %3 having round(sum(billtr.qty * %1), 3) <> 0 "
                      "order by billtr.icode, %3")
                      .arg(stockSignSql(), d, batch),
                  after);
        QList<QVariantList> openings;
        while (stock.next())
            openings << QVariantList{
                stock.value(0), stock.value(0), stock.value(2), stock.value(3),
                stock.value(1), stock.value(4), app().userName, dayStart(QDate(1900, 1, 1))};
        stock.finish();
        SqlResult ledgers =
            c.run(QStringLiteral(
                      "select a.acode, sum(a.amt * (case when a.drcr = 'C' then -1 else 1 end)) from "
                      "accounts a where exists (select 1 from bill b where b.billno = a.billno and b.tc = "
                      "a.tc and b.%1 < ?) group by a.acode")
                      .arg(d),
                  after);
        QList<QPair<QString, double>> moved;
        while (ledgers.next())
            moved << qMakePair(ledgers.value(0).toString(), ledgers.value(1).toDouble());
        ledgers.finish();
        const QString ofBill = QStringLiteral(
            "exists (select 1 from bill b where b.billno = %1.billno and b.tc = %1.tc and b.%2 < ?)");
        c.execute(QStringLiteral("delete from billhd where ") + ofBill.arg(QStringLiteral("billhd"), d),
                  after);
        c.execute(QStringLiteral("delete from billtr where ") + ofBill.arg(QStringLiteral("billtr"), d),
                  after);
        c.execute(QStringLiteral("delete from billtr where tc in ('IO', 'CO') and %1 < ?").arg(d), after);
        const QString insert =
            QStringLiteral(
                "insert into billtr (billno, icode, qty, unit, codefld1, igrp, username, %1, acode, "
                "RI, tc) values (?, ?, ?, ?, ?, ?, ?, ?, 'DIFFIOBAL', 'R', 'CO')")
                .arg(d);
        for (const QVariantList &r : std::as_const(openings))
            c.execute(insert, r);
        updItemBalances(true, {}, &c);
        rebuildBatchDetail(&c);
        c.execute(QStringLiteral("delete from accounts where ") + ofBill.arg(QStringLiteral("accounts"), d),
                  after);
        c.execute(QStringLiteral("delete from bill where %1 < ?").arg(d), after);
        for (const auto &[code, amount] : std::as_const(moved))
            c.execute(QStringLiteral("update client set opbal = coalesce(opbal, 0) + ? where code = ?"),
                      {amount, code});
        tx.commit();
        state.PauseTiming();
        state.counters["openingRows"] = double(openings.size());
        app().conn = nullptr;
        copy.reset();
        state.ResumeTiming();
    }
    memory.report(state);
}

// Copies the rows of a table (those after `from` when given) with one prepared insert per row.
int copyTable(Connection &from, Connection &to, const QString &table, const QString &where = {},
              const QVariantList &params = {})
{
    SqlResult r = from.run(QStringLiteral("select * from %1%2")
                               .arg(table, where.isEmpty() ? QString() : QStringLiteral(" where ") + where),
                           params);
    int n = 0;
    QString insert;
    int columns = 0;
    QVariantList values;
    while (r.next()) {
        if (insert.isEmpty()) {
            const QSqlRecord rec = r.record();
            columns = rec.count();
            QStringList names;
            for (int i = 0; i < columns; ++i)
                names << to.dialect().quoteIdent(rec.fieldName(i));
            insert = QStringLiteral("insert into %1 (%2) values (%3)")
                         .arg(table, names.join(QLatin1Char(',')), placeholders(columns));
            to.execute(QStringLiteral("delete from %1").arg(table));
        }
        values.clear();
        for (int i = 0; i < columns; ++i)
            values << r.value(i);
        to.execute(insert, values);
        ++n;
    }
    return n;
}

// The opening stock by hand: each item's and batch's stock before the day after the closing, with what the
// closing writes beside it (the highest purchase rate, else the master's; the latest receipt's MRP, expiry
// and packing, else the master's packing; the master's name), one insert a row; then the batch table made
// again from the rows, by the statement the closing runs.
void rawOpeningStock(Connection &c, Connection &next, const QDate &closingDay)
{
    const QString d = date(c);
    const QString receipt = QStringLiteral("tc in ('PU', 'CO', 'PC')");
    // Every read goes through the whole table, as the planner would not on SQLite.
    const QString table = c.dialect().wholeTable(QStringLiteral("billtr"));
    SqlResult stock = c.run(
        QStringLiteral(
            "select t.icode, t.batch, t.bal, t.unit, t.igrp, item.name, coalesce(r.prate, 0), item.prate, "
            "item.packing, r.n, l.MRP, l.expdt, l.packing from (select icode, coalesce(codefld1, '') as "
            "batch, round(sum(qty * %1), 3) as bal, max(unit) as unit, max(igrp) as igrp from %4 where %2 < "
            "? "
            "group by icode, coalesce(codefld1, '') having round(sum(qty * %1), 3) <> 0) t left outer join "
            "(select icode, coalesce(codefld1, '') as batch, count(*) as n, max(case when tc = 'PU' then "
            "rate end) as prate from %4 where %3 and %2 < ? group by icode, coalesce(codefld1, '')) r on "
            "r.icode = t.icode and r.batch = t.batch left outer join (select icode, batch, MRP, expdt, "
            "packing from (select icode, coalesce(codefld1, '') as batch, MRP, expdt, packing, row_number() "
            "over (partition by icode, coalesce(codefld1, '') order by %2 desc, billno desc) as rn from "
            "%4 where %3 and %2 < ?) x where rn = 1) l on l.icode = t.icode and l.batch = t.batch left "
            "outer join item on item.code = t.icode order by t.icode, t.batch")
            .arg(stockSignSql(), d, receipt, table),
        {dayStart(closingDay.addDays(1)), dayStart(closingDay.addDays(1)), dayStart(closingDay.addDays(1))});
    QList<QVariantList> rows;
    while (stock.next()) {
        const double qty = stock.value(2).toDouble();
        const double rate =
            stock.value(6).toDouble() != 0 ? stock.value(6).toDouble() : stock.value(7).toDouble();
        const bool received = stock.value(9).toInt() > 0;
        rows << QVariantList{stock.value(0),
                             stock.value(0),
                             stock.value(5),
                             rate,
                             qty,
                             qty * rate,
                             stock.value(3),
                             received ? stock.value(10).toDouble() : 0.0,
                             stock.value(1),
                             received ? stock.value(11) : QVariant(),
                             std::round(received ? stock.value(12).toDouble() : stock.value(8).toDouble()),
                             stock.value(4),
                             app().userName,
                             dayStart(QDate(1900, 1, 1))};
    }
    stock.finish();
    const QString insert =
        QStringLiteral(
            "insert into billtr (billno, icode, %1, rate, qty, amt, unit, MRP, codefld1, EXPDT, "
            "packing, igrp, username, %2, acode, disc, discp, addp, RI, tc, saleac) values (?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, 0, 0, 0, 'R', 'CO', NULL)")
            .arg(next.dialect().quoteIdent(QStringLiteral("desc")), date(next));
    for (const QVariantList &r : std::as_const(rows))
        next.execute(insert, r);
    rebuildBatchDetail(&next);
}

// The opening balances by hand: each ledger's balance before the day after the closing as its opening, the
// two lines of its opening voucher against the difference ledger, and every ledger's balance from its lines.
void rawOpeningBalances(Connection &c, Connection &next, const QDate &closingDay)
{
    SqlResult bal = c.run(
        QStringLiteral("select acode, sum(amt * (case when drcr = 'C' then -1 else 1 end)) from accounts "
                       "where vdate < ? group by acode order by acode"),
        {dayStart(closingDay.addDays(1))});
    QList<QPair<QString, double>> balances;
    while (bal.next())
        balances << qMakePair(bal.value(0).toString(), std::round(bal.value(1).toDouble() * 1000) / 1000);
    bal.finish();
    const QString diff = openingBalanceLedger();
    const QString line =
        QStringLiteral("insert into accounts (acode, drcr, amt, vdate, vcode, tc, narr, active) "
                       "values (?, ?, ?, ?, ?, 'OP', 'Opening Balance', 'Y')");
    int vouchers = 0;
    for (const auto &[code, b] : std::as_const(balances)) {
        const QString side = b >= 0 ? QStringLiteral("D") : QStringLiteral("C");
        next.execute(QStringLiteral("update client set opbal = ?, opbaldc = ? where code = ?"),
                     {std::abs(b), side, code});
        if (b == 0) continue;
        const QString vcode = QStringLiteral("OP%1").arg(++vouchers, 6, 10, QLatin1Char('0'));
        const QString other = side == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
        next.execute(line, {code, side, std::abs(b), dayStart(QDate(1900, 1, 1)), vcode});
        next.execute(line, {diff, other, std::abs(b), dayStart(QDate(1900, 1, 1)), vcode});
    }
    next.execute(
        QStringLiteral("update client set balance = coalesce((select round(sum(amt * (case when drcr "
                       "= 'C' then -1 else 1 end)), 3) from accounts where accounts.acode = "
                       "client.code), 0)"));
}

// The closing's work by hand, in one transaction on the new database: the masters copied, the opening stock
// and the batch table, the opening balances.
void rawYearClosing(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    PrivateMemory memory;
    for (auto _ : state) {
        std::unique_ptr<BenchDb> holder = newYear(state, kind);
        Connection &next = holder->conn();
        const quint64 before = c.statementCount() + next.statementCount();
        Transaction tx(next);
        for (const char *t : {"pgroup", "igroup", "client", "item", "GenericMast", "systun"})
            copyTable(c, next, QString::fromLatin1(t));
        rawOpeningStock(c, next, kLast);
        rawOpeningBalances(c, next, kLast);
        tx.commit();
        state.PauseTiming();
        countStatements(state, c, next, before);
        holder.reset();
        app().conn = &c;
        state.ResumeTiming();
    }
    memory.report(state);
}

// ---- Year closing with the bills after its day carried, into a file ----

// The closing day that leaves the year's last days' bills to carry into the new year: 56 days of a year of
// 1.3 M item rows are some 200,000 (DRAV_BENCH_YEAR_CARRIED_DAYS).
QDate carriedClosingDay()
{
    return kLast.addDays(-size("YEAR_CARRIED_DAYS", 56, 30));
}

// The closing into a fresh SQLite file, whatever the year's kind: the carried bills are written there.
void yearClosingCarried(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    PrivateMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        auto next = std::make_unique<BenchDb>(DbKind::Sqlite);
        app().conn = &c;
        state.ResumeTiming();
        const quint64 before = c.statementCount() + next->conn().statementCount();
        requireDone(YearClosing(c, next->conn()).run(carriedClosingDay()), "YearClosing");
        state.PauseTiming();
        countStatements(state, c, next->conn(), before);
        SqlResult n = next->conn().run(QStringLiteral("select count(*) from billtr where tc <> 'CO'"));
        if (n.next()) state.counters["carriedRows"] = n.value(0).toDouble();
        n.finish();
        next.reset();
        app().conn = &c;
        state.ResumeTiming();
    }
    memory.report(state);
}

// The same by hand: the masters, the bills after the day with their rows, heads and voucher lines, one
// insert a row, the opening stock and balances, in one transaction on the new file.
void rawYearClosingCarried(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const QDate day = carriedClosingDay();
    const QVariantList after{dayStart(day.addDays(1))};
    PrivateMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        auto holder = std::make_unique<BenchDb>(DbKind::Sqlite);
        app().conn = &c;
        state.ResumeTiming();
        Connection &next = holder->conn();
        const quint64 before = c.statementCount() + next.statementCount();
        Transaction tx(next);
        for (const char *t : {"pgroup", "igroup", "client", "item", "GenericMast", "systun"})
            copyTable(c, next, QString::fromLatin1(t));
        const QString d = date(c);
        copyTable(c, next, QStringLiteral("bill"), d + QStringLiteral(" >= ?"), after);
        copyTable(c, next, QStringLiteral("billtr"), d + QStringLiteral(" >= ?"), after);
        copyTable(c, next, QStringLiteral("billhd"),
                  QStringLiteral("exists (select 1 from bill where bill.billno = billhd.billno and bill.tc = "
                                 "billhd.tc and bill.%1 >= ?)")
                      .arg(d),
                  after);
        copyTable(c, next, QStringLiteral("accounts"), QStringLiteral("vdate >= ?"), after);
        rawOpeningStock(c, next, day);
        rawOpeningBalances(c, next, day);
        tx.commit();
        state.PauseTiming();
        countStatements(state, c, next, before);
        holder.reset();
        app().conn = &c;
        state.ResumeTiming();
    }
    memory.report(state);
}

// ---- Data transfer ----

// Every table of the year's shop copied by Data Transfer into a fresh database of the other kind: a server's
// year into a file, a file's into a server.
void dataTransfer(benchmark::State &state, DbKind kind)
{
    Connection &c = shop(kind);
    const DbKind other = kind == DbKind::Sqlite ? DbKind::Postgres : DbKind::Sqlite;
    PrivateMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<BenchDb>(other);
        app().conn = &c;
        const quint64 before = c.statementCount() + target->conn().statementCount();
        state.ResumeTiming();
        TableCopy(c, target->conn(), TableCopy::Direction::Export).copyTables(copyableTables(c));
        state.PauseTiming();
        countStatements(state, c, target->conn(), before);
        target.reset();
        app().conn = &c;
        state.ResumeTiming();
    }
    memory.report(state);
}

struct Pair {
    const char *work;
    KindBody body;
    const char *raw;
    KindBody rawBody;
};

// The bill shapes measured: DRAV_BENCH_YEAR_BILL_LINES ("5,20" when unset).
std::vector<int> billShapes()
{
    std::vector<int> out;
    const QString set = qEnvironmentVariable("DRAV_BENCH_YEAR_BILL_LINES", QStringLiteral("5,20"));
    for (const QString &part : set.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (part.trimmed().toInt() > 0) out.push_back(part.trimmed().toInt());
    return out;
}

// Registers one run of `body` on the shop of `lines` item rows a bill under "name/kind/N-line".
void addRun(const char *name, KindBody body, DbKind kind, int lines)
{
    const std::string full = std::string(name) + "/" + kindName(kind) + "/" + std::to_string(lines) + "-line";
    benchmark::RegisterBenchmark(full.c_str(),
                                 [body, kind, lines](benchmark::State &state) {
                                     g_billLines = lines;
                                     body(state, kind);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Pair pairs[] = {
        {"SaleRegisterYear", saleRegister, "RawSaleRegisterYear", rawSaleRegister},
        {"TaxRegisterYear", taxRegister, "RawTaxRegisterYear", rawTaxRegister},
        {"PurchaseRegisterYear", purchaseRegister, "RawPurchaseRegisterYear", rawPurchaseRegister},
        {"TxRegisterYear", txRegister, "RawTxRegisterYear", rawTxRegister},
        {"ScheduleH1Year", scheduleH1, "RawScheduleH1Year", rawScheduleH1},
        {"StockLedgerYear", stockLedger, "RawStockLedgerYear", rawStockLedger},
        {"ItemSummaryYear", itemSummary, "RawItemSummaryYear", rawItemSummary},
        {"StockInHandYear", stockInHandAll, "RawStockYear", rawStock},
        {"StockInHandLastPurchaseYear", stockInHandLastPurchase, "RawStockLastPurchaseYear",
         rawStockLastPurchase},
        {"StockValuationYear", stockValuation, "RawStockYear", rawStock},
        {"LedgerYear", ledger, "RawLedgerYear", rawLedger},
        {"CashBookYear", cashBook, "RawCashBookYear", rawCashBook},
        {"LedgerAnalysisYear", ledgerAnalysis, "RawLedgerSumsYear", rawLedgerSums},
        {"TrialBalanceYear", trial, "RawBalancesYear", rawBalances},
        {"TradingAccountYear", trading, "RawBalancesYear", rawBalances},
        {"ProfitLossYear", profitLoss, "RawBalancesYear", rawBalances},
        {"BalanceSheetYear", balanceSheet, "RawBalancesYear", rawBalances},
        {"YearClosing", yearClosing, "RawYearClosing", rawYearClosing},
        {"YearClosingCarriedIntoFile", yearClosingCarried, "RawYearClosingCarriedIntoFile",
         rawYearClosingCarried},
    };
    // --short is read by bench::run, after the benchmarks are registered.
    const bool once =
        std::any_of(argv + 1, argv + argc, [](const char *a) { return std::strcmp(a, "--short") == 0; });
    const int repeats = qEnvironmentVariableIntValue("DRAV_BENCH_YEAR_REPEATS");
    const int rounds = repeats > 0 ? repeats : once ? 1 : 5;
    // Interleaved pairs: each round runs every family and then its plain SQL, or the other way round in
    // every other round, so both meet the same load on a shared machine; the medians over the rounds are
    // compared. A raw query shared by several families runs beside each of them.
    for (DbKind kind : kinds())
        for (int lines : billShapes()) {
            for (int round = 0; round < rounds; ++round)
                for (const Pair &p : pairs) {
                    if (round % 2 == 0) {
                        addRun(p.work, p.body, kind, lines);
                        addRun(p.raw, p.rawBody, kind, lines);
                    } else {
                        addRun(p.raw, p.rawBody, kind, lines);
                        addRun(p.work, p.body, kind, lines);
                    }
                }
            // Close Data empties its copy of the year: once a round, beside its work by hand.
            for (int round = 0; round < rounds; ++round) {
                if (round % 2 == 0) {
                    addRun("CloseDataYear", closeDataYear, kind, lines);
                    addRun("RawCloseDataYear", rawCloseDataYear, kind, lines);
                } else {
                    addRun("RawCloseDataYear", rawCloseDataYear, kind, lines);
                    addRun("CloseDataYear", closeDataYear, kind, lines);
                }
            }
            const std::string suffix = "/" + kindName(kind) + "/" + std::to_string(lines) + "-line";
            for (const Pair &p : pairs)
                addRatio(p.work + suffix, p.raw + suffix);
            addRatio("CloseDataYear" + suffix, "RawCloseDataYear" + suffix);
        }
    // The transfer into a file beside the transfer into a server, of the same shop, in turn.
    const std::vector<DbKind> both = kinds();
    if (both.size() == 2 && qEnvironmentVariableIsSet("DRAV_BENCH_YEAR_TRANSFER")) {
        for (int round = 0; round < rounds; ++round)
            for (DbKind kind : round % 2 == 0 ? both : std::vector<DbKind>{both.rbegin(), both.rend()})
                addRun("DataTransfer", dataTransfer, kind, 5);
        addRatio("DataTransfer/postgres/5-line", "DataTransfer/sqlite/5-line");
    }
    const int rc = bench::run(argc, argv);
    drav::app().conn = nullptr;
    shops().clear();
    return rc;
}
