#include "LedgerFixture.h"

#include "accounts/ledger/LedgerLines.h"
#include "accounts/posting/Balances.h"
#include "support/Rows.h"

#include <algorithm>

namespace drav::test {
namespace {

class LedgerLinesTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        addAccount(QStringLiteral("A1"), QStringLiteral("Ramesh Traders"));
        addAccount(QStringLiteral("BANK1"), QStringLiteral("State Bank"), QStringLiteral("BANK"));
    }
    LedgerAccount load(const QDate &from, const QDate &to, const QString &acode = QStringLiteral("A1"),
                       bool multiple = true, const RowFilter &filter = {})
    {
        LedgerQuery q;
        q.acode = acode;
        q.from = from;
        q.to = to;
        q.showMultiple = multiple;
        q.filter = filter;
        return loadLedger(q, &conn());
    }
};

// An entry just before midnight belongs to its own day: the period ending that day lists it, the period
// starting the next day carries it in the opening, and both agree with a period spanning the day.
TEST_P(LedgerLinesTest, LastSecondsOfADayBelongToThatDay)
{
    post("A1", "2019-04-10 09:00:00", "D", 500, "V1");
    post("A1", "2019-04-15 23:59:30", "D", 120, "V2");
    post("A1", "2019-04-16 00:00:00", "C", 20, "V3");

    const LedgerAccount ending = load(day("2019-04-01"), day("2019-04-15"));
    ASSERT_EQ(ending.entries.size(), 2);
    EXPECT_EQ(ending.entries.last().vcode.trimmed(), "V2");
    EXPECT_DOUBLE_EQ(ending.closing, 620);

    const LedgerAccount after = load(day("2019-04-16"), day("2019-04-30"));
    EXPECT_DOUBLE_EQ(after.opening, 620);
    ASSERT_EQ(after.entries.size(), 1);

    const LedgerAccount spanning = load(day("2019-04-15"), day("2019-04-15"));
    EXPECT_DOUBLE_EQ(spanning.opening, 500);
    EXPECT_DOUBLE_EQ(spanning.closing, ending.closing);
    EXPECT_DOUBLE_EQ(spanning.closing, after.opening);
}

// The running balance, the totals and the closing balance agree with the posted lines over a mix of
// postings, and with the balance of the books at the end of the period.
TEST_P(LedgerLinesTest, RunningBalanceAgreesWithTheBooks)
{
    const struct {
        const char *when;
        const char *drcr;
        double amt;
    } lines[] = {{"2019-03-31 10:00:00", "D", 1000},  {"2019-04-01 00:00:00", "C", 250.5},
                 {"2019-04-01 12:00:00", "D", 75.25}, {"2019-04-20 18:30:00", "C", 2000},
                 {"2019-04-30 23:59:59", "D", 10},    {"2019-05-01 00:00:00", "D", 999}};
    int n = 0;
    for (const auto &l : lines)
        post("A1", QString::fromLatin1(l.when), QString::fromLatin1(l.drcr), l.amt,
             QStringLiteral("V%1").arg(++n));

    const LedgerAccount led = load(day("2019-04-01"), day("2019-04-30"));
    EXPECT_DOUBLE_EQ(led.opening, 1000);
    ASSERT_EQ(led.entries.size(), 4);
    double running = led.opening;
    for (const LedgerEntry &e : led.entries) {
        running += e.debit - e.credit;
        EXPECT_DOUBLE_EQ(e.balance, running);
    }
    EXPECT_DOUBLE_EQ(led.debitTotal, 85.25);
    EXPECT_DOUBLE_EQ(led.creditTotal, 2250.5);
    EXPECT_DOUBLE_EQ(led.closing, led.opening + led.debitTotal - led.creditTotal);
    EXPECT_NEAR(led.closing,
                getLedgerBal("A1", QDateTime(day("2019-04-30"), QTime(0, 0)), false, {}, &conn()), 0.001);
    EXPECT_EQ(balanceText(led.closing), "1,165.25 Cr");
    EXPECT_EQ(balanceText(0), "0.00 Dr");
}

TEST_P(LedgerLinesTest, ChequeTextFollowsTheBankRules)
{
    const QVariantMap chqBank = {{"chqno", "123456"}, {"chqdt", "2019-04-02 00:00:00"}, {"bank", "SBI"}};
    const QVariantMap chqOnly = {{"chqno", "777"}, {"chqdt", "2019-04-03 00:00:00"}};
    post("A1", "2019-04-05 10:00:00", "C", 100, "B1", "BR", chqBank);
    post("A1", "2019-04-05 11:00:00", "C", 100, "B2", "BR", chqOnly);
    post("BANK1", "2019-04-05 10:00:00", "C", 100, "B3", "BP", chqBank);
    post("BANK1", "2019-04-05 11:00:00", "D", 100, "B4", "BR", chqBank);

    const LedgerAccount party = load(day("2019-04-01"), day("2019-04-30"));
    EXPECT_EQ(party.entries.at(0).chequeText, "Chq No.123456 Dt::02/Apr/2019\r\nDrawn On::SBI");
    EXPECT_EQ(party.entries.at(1).chequeText, "Chq No.777 Dt::03/Apr/2019");

    setTun("Sylmshchq", "Y");
    const LedgerAccount bank = load(day("2019-04-01"), day("2019-04-30"), "BANK1");
    EXPECT_EQ(bank.entries.at(0).chequeText, "Chq No.123456 Dt::02/Apr/2019");
    EXPECT_EQ(bank.entries.at(1).chequeText, "Chq No.123456 Dt::02/Apr/2019\r\nDrawn On::SBI");
    setTun("Sylmshchq", "N");
    EXPECT_TRUE(load(day("2019-04-01"), day("2019-04-30"), "BANK1").entries.at(1).chequeText.isEmpty());
}

TEST_P(LedgerLinesTest, PurchasesShowTheSuppliersBillNumber)
{
    rows::bill("P1", "PU").set("pbillno", "INV-77").insert(conn());
    rows::bill("P2", "PU").set("pbillno", "").insert(conn());
    post("A1", "2019-04-05 10:00:00", "C", 100, "X1", "PU", {{"billno", "P1"}});
    post("A1", "2019-04-06 10:00:00", "C", 100, "X2", "PU", {{"billno", "P2"}});
    post("A1", "2019-04-07 10:00:00", "D", 100, "X3", "SA", {{"billno", "P1"}});
    const LedgerAccount led = load(day("2019-04-01"), day("2019-04-30"));
    EXPECT_EQ(led.entries.at(0).billNoShown.trimmed(), "INV-77");
    EXPECT_EQ(led.entries.at(1).billNoShown.trimmed(), "P2");
    EXPECT_EQ(led.entries.at(2).billNoShown.trimmed(), "P1");
}

// A supplier with many purchase and return bills: each line shows its party's bill number (a number
// written in other case or with blanks finds its bill; a bill without one, or without a row, keeps its own
// number; a sale with a purchase's number keeps it; quotes, a backslash, a comma or a brace in a number are
// its own), and the numbers are read together, not one read per bill: a year of a busy supplier has
// thousands.
TEST_P(LedgerLinesTest, ManyPurchaseBillsShowTheirPartyNumbersReadTogether)
{
    const int bills = 450; // more than one read's worth
    QList<RowBuilder> purchases;
    for (int i = 0; i < bills; ++i)
        purchases
            << rows::bill(QStringLiteral("P%1").arg(i), "PU").set("pbillno", QStringLiteral("INV-%1").arg(i));
    insertAll(conn(), purchases);
    for (const auto &[no, tc, pbillno] :
         {std::tuple{"R1", "SR", "CN-9"}, std::tuple{"R2", "SR", ""}, std::tuple{"P1", "SA", "NOT-SHOWN"},
          std::tuple{"Q\"1\\,{", "PU", "INV-Q"}})
        rows::bill(no, tc).set("pbillno", pbillno).insert(conn());
    const struct {
        const char *tc;
        const char *billNo;
        const char *shown;
    } cases[] = {{"PU", "P0", "INV-0"}, {"pu", "p7 ", "INV-7"}, {"PU", "P449", "INV-449"},
                 {"SR", "R1", "CN-9"},  {"SR", "R2", "R2"},     {"PU", "NOBILL", "NOBILL"},
                 {"SA", "P1", "P1"},    {"PU", "P0", "INV-0"},  {"PU", "Q\"1\\,{", "INV-Q"}};
    int n = 0;
    for (const auto &c : cases)
        post("A1", "2019-04-05 10:00:00", "C", 10, QStringLiteral("Y%1").arg(++n), QString::fromLatin1(c.tc),
             {{"billno", QString::fromLatin1(c.billNo)}});
    for (int i = 0; i < bills; ++i)
        post("BANK1", "2019-04-06 10:00:00", "C", 10, QStringLiteral("Z%1").arg(i), "PU",
             {{"billno", QStringLiteral("P%1").arg(i)}});

    const LedgerAccount led = load(day("2019-04-01"), day("2019-04-30"));
    ASSERT_EQ(led.entries.size(), qsizetype(std::size(cases)));
    for (const LedgerEntry &e : led.entries) {
        const auto &c = cases[e.vcode.trimmed().mid(1).toInt() - 1];
        EXPECT_EQ(e.billNoShown.trimmed(), QString::fromLatin1(c.shown)) << c.tc << " " << c.billNo;
    }

    const quint64 before = conn().statementCount();
    const LedgerAccount busy = load(day("2019-04-01"), day("2019-04-30"), "BANK1");
    const quint64 statements = conn().statementCount() - before;
    ASSERT_EQ(busy.entries.size(), bills);
    for (const LedgerEntry &e : busy.entries)
        ASSERT_EQ(e.billNoShown.trimmed(), QStringLiteral("INV-") + e.billNo.trimmed().mid(1));
    EXPECT_LE(statements, 10u);
}

// "Multiple entries: No" folds a voucher's lines on the account into one net entry; two sessions doing so
// at the same time each see their own entries.
TEST_P(LedgerLinesTest, FoldingVouchersKeepsSessionsApart)
{
    addAccount(QStringLiteral("B2"), QStringLiteral("Other"));
    post("A1", "2019-04-05 10:00:00", "D", 300, "J1", "JV", {{"narr", "small"}});
    post("A1", "2019-04-05 10:00:00", "C", 100, "J1", "JV", {{"narr", "large"}});
    post("A1", "2019-04-06 10:00:00", "D", 50, "J2", "JV");
    post("B2", "2019-04-05 10:00:00", "D", 7, "K1", "JV");
    post("B2", "2019-04-05 10:00:00", "D", 8, "K1", "JV");

    auto second = openSecond();
    LedgerQuery other;
    other.acode = QStringLiteral("B2");
    other.from = day("2019-04-01");
    other.to = day("2019-04-30");
    other.showMultiple = false;
    const LedgerAccount mine = load(day("2019-04-01"), day("2019-04-30"), "A1", false);
    const LedgerAccount theirs = loadLedger(other, second.get());
    const LedgerAccount mineAgain = load(day("2019-04-01"), day("2019-04-30"), "A1", false);

    ASSERT_EQ(mine.entries.size(), 2);
    EXPECT_DOUBLE_EQ(mine.entries.at(0).debit, 200);
    EXPECT_EQ(mine.entries.at(0).narr.trimmed(), "small");
    EXPECT_DOUBLE_EQ(mine.closing, 250);
    ASSERT_EQ(theirs.entries.size(), 1);
    EXPECT_DOUBLE_EQ(theirs.entries.at(0).debit, 15);
    EXPECT_EQ(mineAgain.entries.size(), 2);
    EXPECT_EQ(load(day("2019-04-01"), day("2019-04-30"), "A1", true).entries.size(), 3);
}

// The lines of one voucher at one moment come in one order on both kinds, whatever order they were written in
// and wherever an update moved a row since (PostgreSQL moves an updated row; the ledger rebuild updates
// lines): folded, the voucher keeps the same first line's counter code and cheque and the narration of the
// later of two equal largest lines; one entry per line lists them alike, debits first.
TEST_P(LedgerLinesTest, LinesOfOneMomentComeInOneOrderHoweverWritten)
{
    const struct {
        const char *drcr;
        double amt;
        const char *cacode;
        const char *narr;
        const char *chqno;
    } lines[] = {
        {"D", 100, "ZZ", "zed", "900"}, {"C", 40, "AA", "aye", "111"}, {"D", 100, "MM", "em", "500"}};
    int written[] = {0, 1, 2};
    int account = 0;
    do {
        const QString acode = QStringLiteral("P%1").arg(++account);
        addAccount(acode, acode);
        for (int i : written)
            post(acode, "2019-04-05 10:00:00", lines[i].drcr, lines[i].amt, "J1", "JV",
                 {{"cacode", lines[i].cacode}, {"narr", lines[i].narr}, {"chqno", lines[i].chqno}});
        conn().execute(QStringLiteral("update accounts set grp = 'MOVED' where acode = ? and cacode = ?"),
                       {acode, lines[written[0]].cacode});

        const LedgerAccount folded = load(day("2019-04-01"), day("2019-04-30"), acode, false);
        ASSERT_EQ(folded.entries.size(), 1) << qPrintable(acode);
        const LedgerEntry &e = folded.entries.at(0);
        EXPECT_EQ(e.cacode.trimmed(), "MM") << qPrintable(acode);
        EXPECT_EQ(e.chqno.trimmed(), "500") << qPrintable(acode);
        EXPECT_EQ(e.narr.trimmed(), "zed") << qPrintable(acode);
        EXPECT_DOUBLE_EQ(e.debit, 160) << qPrintable(acode);

        const LedgerAccount each = load(day("2019-04-01"), day("2019-04-30"), acode, true);
        QStringList order;
        for (const LedgerEntry &line : each.entries)
            order << line.cacode.trimmed() + QLatin1Char(' ') + QString::number(line.balance);
        EXPECT_EQ(order.join(QLatin1Char(',')), "MM 100,ZZ 200,AA 160") << qPrintable(acode);
    } while (std::next_permutation(std::begin(written), std::end(written)));
}

// The type selection narrows the entries and the opening to the chosen codes on top of the opener's own
// condition; a new selection replaces the previous one and an empty one keeps it.
TEST_P(LedgerLinesTest, TypeSelectionBuildsOnTheOpenersCondition)
{
    post("A1", "2019-03-01 10:00:00", "D", 40, "S0", "SA", {{"active", "N"}});
    post("A1", "2019-04-05 10:00:00", "D", 100, "S1", "SA", {{"active", "N"}});
    post("A1", "2019-04-05 11:00:00", "C", 30, "R1", "SR", {{"active", "N"}});
    post("A1", "2019-04-05 12:00:00", "D", 70, "J1", "JV", {{"active", "N"}});
    post("A1", "2019-04-05 13:00:00", "D", 5, "S2", "SA", {{"active", "Y"}});

    const RowFilter marked = {{QStringLiteral("active"), QStringLiteral("="), {QStringLiteral("N")}}};
    RowFilter f = withTypes(marked, marked, {QStringLiteral("SA"), QStringLiteral("SR")});
    LedgerAccount led = load(day("2019-04-01"), day("2019-04-30"), "A1", true, f);
    EXPECT_DOUBLE_EQ(led.opening, 40);
    EXPECT_EQ(led.entries.size(), 2);
    f = withTypes(marked, f, {QStringLiteral("JV")});
    EXPECT_EQ(load(day("2019-04-01"), day("2019-04-30"), "A1", true, f).entries.size(), 1);
    EXPECT_EQ(withTypes(marked, f, {}).size(), f.size());
}

TEST_P(LedgerLinesTest, LockCaptionShowsOnlyWhenLocksAreOn)
{
    conn().execute(
        QStringLiteral("insert into CLIENTLOCK (acode, lockdt) values ('A1', '2019-03-31 00:00:00')"));
    setTun("sylmclosing", "N");
    EXPECT_TRUE(load(day("2019-04-01"), day("2019-04-30")).lockCaption().isEmpty());
    setTun("sylmclosing", "Y");
    EXPECT_EQ(load(day("2019-04-01"), day("2019-04-30")).lockCaption(), "Balance clear upto 31/Mar/2019");
    conn().execute(QStringLiteral("update CLIENTLOCK set lockdt = '1980-01-01 00:00:00'"));
    EXPECT_TRUE(load(day("2019-04-01"), day("2019-04-30")).lockCaption().isEmpty());
}

// Every unit is worked out from the actual amounts, so one unit after another never compounds.
TEST_P(LedgerLinesTest, UnitsRescaleFromActualAmounts)
{
    post("A1", "2019-03-01 10:00:00", "C", 250000, "O1");
    post("A1", "2019-04-05 10:00:00", "D", 12500, "V1");
    const LedgerAccount led = load(day("2019-04-01"), day("2019-04-30"));
    const LedgerFigures lacs = ledgerFigures(led, 100000);
    EXPECT_EQ(balanceText(lacs.opening), "2.50 Cr");
    const LedgerFigures thousands = ledgerFigures(led, 1000);
    EXPECT_EQ(amountText(thousands.debits.at(0)), "12.50");
    EXPECT_EQ(balanceText(thousands.closing), "237.50 Cr");
    EXPECT_DOUBLE_EQ(thousands.debitTotal, 12.5);
    const LedgerFigures actual = ledgerFigures(led, 1);
    EXPECT_DOUBLE_EQ(actual.debits.at(0), 12500);
    EXPECT_EQ(amountText(actual.credits.at(0)), "0.00");
}

// Every cell of the ledger's grid, with its type, over the options that change what the grid shows: one
// entry per line or one per voucher, actual figures or another unit, lakh or international grouping, a bank
// ledger's cheque rules. The lines hold what a shop's ledger holds: an opening posting without a shown date,
// several days and several lines of a day, cheques, a purchase with its party's number, a zero amount, a side
// other than D or C, cents that leave a balance a hair below zero and crores.
TEST_P(LedgerLinesTest, GridCellsKeepTheirTextsAndTypesOverTheOptions)
{
    rows::bill("P9", "PU").set("pbillno", "INV-9").insert(conn());
    const QVariantMap chq = {{"chqno", " 4411 "}, {"chqdt", "2019-04-02 00:00:00"}, {"bank", "SBI"}};
    post("A1", "1900-01-01 00:00:00", "D", 1500, "OP", "OB", {{"narr2", "Opening"}});
    post("A1", "2019-03-30 10:00:00", "C", 0.1, "V0");
    post("A1", "2019-04-01 09:00:00", "D", 0.2, "V1", "JV", {{"narr", "tenth"}});
    post("A1", "2019-04-01 09:00:00", "C", 1500.1, "V1", "JV", {{"narr", "cents"}, {"narr2", "Cash"}});
    post("A1", "2019-04-01 18:00:00", "C", 0, "V2", "JV", {{"narr", "nothing"}});
    post("A1", "2019-04-03 10:00:00", "c", 12345678.9, "B1", "BR", chq);
    post("A1", "2019-04-03 11:00:00", "X", 5, "V3", "JV", {{"narr", "odd side"}});
    post("A1", "2019-04-20 10:00:00", "C", 700, "X1", "PU", {{"billno", "P9"}, {"narr2", "Supplier"}});
    post("A1", "2019-04-30 23:59:59", "D", 12345700.05, "V4", "JV", {{"billno", "B-1"}});
    post("BANK1", "2019-04-05 10:00:00", "C", 100, "B3", "BP", chq);
    post("BANK1", "2019-04-05 11:00:00", "D", 100, "B4", "BR", chq);

    struct Case {
        const char *acode;
        bool multiple;
        int divisor;
        const char *lakh;
    };
    const Case cases[] = {{"A1", true, 1, "Y"},  {"A1", true, 100, "Y"},   {"A1", true, 1, "N"},
                          {"A1", false, 1, "Y"}, {"A1", false, 1000, "N"}, {"BANK1", true, 1, "Y"}};
    QString dump;
    for (const Case &c : cases) {
        setTun("sycurrcomm", QString::fromLatin1(c.lakh));
        const LedgerAccount led = load(day("2019-04-01"), day("2019-04-30"), c.acode, c.multiple);
        const LedgerGrid grid(led, ledgerFigures(led, c.divisor), c.divisor != 1);
        dump += QStringLiteral("== %1 multiple %2 unit %3 lakh %4\n")
                    .arg(QString::fromLatin1(c.acode))
                    .arg(c.multiple)
                    .arg(c.divisor)
                    .arg(QString::fromLatin1(c.lakh));
        for (int r = 0; r < grid.rowCount(); ++r) {
            QStringList cells;
            for (int col = 0; col < LedgerGrid::ColumnCount; ++col) {
                const QVariant v = grid.cell(r, col);
                EXPECT_EQ(grid.text(r, col), v.toString());
                cells << QString::fromLatin1(v.typeName() ? v.typeName() : "none") + QLatin1Char(':') +
                             v.toString().replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
            }
            dump += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    setTun("sycurrcomm", QStringLiteral("Y"));
    const LedgerAccount led = load(day("2019-04-01"), day("2019-04-30"));
    const LedgerGrid grid(led, ledgerFigures(led, 1), false);
    const std::pair<int, int> outside[] = {{-1, 0}, {grid.rowCount(), 0}, {0, -1}, {0, 14}};
    for (const auto &[row, column] : outside)
        EXPECT_FALSE(grid.cell(row, column).isValid()) << row << " " << column;
    expectGolden(QStringLiteral(DRAV_LEDGER_GOLDEN_DIR "/grid-cells.txt"), dump);
}

TEST_P(LedgerLinesTest, AccountTablesComeFromTheAllowList)
{
    EXPECT_TRUE(isLedgerClientTable(QStringLiteral(" Client ")));
    EXPECT_FALSE(isLedgerClientTable(QStringLiteral("client; drop table accounts")));
    LedgerQuery q;
    q.acode = QStringLiteral("A1");
    q.from = day("2019-04-01");
    q.to = day("2019-04-30");
    q.clientTable = QStringLiteral("systun");
    EXPECT_ANY_THROW(loadLedger(q, &conn()));
}

DRAV_DB_TEST_KINDS(LedgerLinesTest);

} // namespace
} // namespace drav::test
