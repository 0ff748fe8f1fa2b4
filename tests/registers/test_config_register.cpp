/*
 * Checks the configurable register from its tax formula up to the finished report. The formula
 * cases call configTaxableAmount without a database. The others plant bills and heads, then look
 * at the chooser rows, at the raw rows of buildConfigRegister and at the columns and headings of
 * configRegisterReport. The chooser's choice is kept in SregGrid per transaction code, so a save
 * or reset shows in the next load. SetUp replaces the bill heads, which keeps row counts and
 * positions predictable.
 */
#include "RegistersFixture.h"

#include "core/AppState.h"
#include "reports/registers/ConfigRegister.h"
#include "support/OutcomeTexts.h"

using namespace drav;
using namespace drav::test;

namespace {

// ---- The sales-tax formula over a bill's heads ----

TEST(ConfigTaxFormula, TermsSignsAndNamesAsWritten)
{
    const QList<BillHeadAmount> heads{{"DISC", 50}, {"PACK", 20}, {"NETAMT", 7}};
    struct Case {
        const char *formula;
        QList<BillHeadAmount> heads;
        double expected;
    };
    // The amount is 1000 in each case. With all heads the first formula gives 1000 - 50 + 20 =
    // 970; a head the bill lacks counts as 0, hence 950 without PACK. With no sign before PACK it
    // is subtracted as well: 1000 - 50 - 20 = 930. A term counts once its brace is closed, so a
    // missing opening brace still gives 1000 and a missing closing one gives 0.
    const Case cases[] = {
        {"{XAMT}-{DISC}+{PACK}", heads, 970},
        {"{XAMT}-{DISC}+{PACK}", {{"DISC", 50}}, 950},
        {"{XAMT}-{DISC}+{PACK}", {}, 1000},
        {"{XAMT}-{DISC}{PACK}", heads, 930}, // the sign holds until the next one
        {"{xamt}", heads, 0},                // only "XAMT" as written is the amount
        {"{XAMT}-{NET-AMT}", heads, 993},    // a sign inside braces is dropped from the name
        {"XAMT}", heads, 1000},
        {"{XAMT", heads, 0},
        {"", heads, 1000}, // no formula: the amount itself
        {"  ", heads, 1000},
        // A head entered twice counts once, with its larger amount.
        {"{XAMT}-{DISC}", {{"DISC", 30}, {"DISC", 80}, {"DISC", 10}}, 920},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(configTaxableAmount(QString::fromLatin1(c.formula), 1000, c.heads), c.expected)
            << c.formula;
}

// ---- Chooser and register on a database ----

class ConfigRegisterTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        // Saving and resetting the chooser are refused at User level.
        app().userLevel = UserLevel::Manager;
        // Both tables are emptied first so that only the heads below exist; the expected 18
        // chooser rows depend on it.
        conn().execute(QStringLiteral("delete from billhduse"));
        conn().execute(QStringLiteral("delete from billhdma"));
        // OLDHD is defined here but not put into use below, so the chooser must not list it.
        for (const auto &[code, type] : QList<std::pair<QString, QString>>{
                 {"DISC", "N"}, {"PACK", "N"}, {"REMARK", "C"}, {"OLDHD", "N"}})
            conn().execute(QStringLiteral("insert into billhdma (code, name, type) values (?, ?, ?)"),
                           {code, code + QStringLiteral(" NAME"), type});
        // PACK gets position 1, DISC 2 and REMARK 3. This differs from the order of insertion
        // above and from the alphabet, so a list sorted the wrong way is noticed.
        int pos = 0;
        for (const char *code : {"PACK", "DISC", "REMARK"})
            conn().execute(QStringLiteral("insert into billhduse (bcode, pos, TC) values (?, ?, 'SA')"),
                           {QString::fromLatin1(code), ++pos});
    }
    // Writes a sales head with its type and text, which addHead leaves out. Without a text the
    // amount is stored as text too, so 4 also becomes "4".
    void addHeadRow(const QString &billNo, const QString &hcode, const QString &type, double amount,
                    const QString &value = {})
    {
        conn().execute(QStringLiteral("insert into billhd (billno, tc, hcode, type, amtval, %1) values "
                                      "(?, 'SA', ?, ?, ?, ?)")
                           .arg(conn().dialect().quoteIdent(QStringLiteral("value"))),
                       {billNo, hcode, type, amount, value.isEmpty() ? QString::number(amount) : value});
    }
    // The bill must already exist, as an update that matches no row changes nothing. The match is
    // on the number alone, so it would also reach a bill of another transaction code with the same
    // number.
    void setTaxHead(const QString &billNo, const QString &taxHead)
    {
        conn().execute(QStringLiteral("update bill set taxhead = ? where billno = ?"), {taxHead, billNo});
    }
    static ConfigRegisterOptions month()
    {
        ConfigRegisterOptions o;
        o.caption = QStringLiteral("Sale Register");
        o.from = QDate(2019, 3, 1);
        o.to = QDate(2019, 3, 31);
        return o;
    }
    static QStringList captions(const RegisterReport &rep)
    {
        QStringList out;
        for (const auto &c : rep.request.columns)
            out << c.caption;
        return out;
    }
    // Counts what is stored, not what a load returns. The -1 for a query without a row cannot be
    // mistaken for a real count.
    int savedRows(const QString &tc)
    {
        SqlResult rs = conn().run(QStringLiteral("select count(*) from SregGrid where tc = ?"), {tc});
        return rs.next() ? rs.value(0).toInt() : -1;
    }
};

TEST_P(ConfigRegisterTest, FirstUseStoresTheFixedColumnsAndListsTheHeads)
{
    const QList<ChooserRow> rows = loadChooserRows(TxCode::Sale, &conn());
    // 15 fixed rows and the 3 heads in use.
    ASSERT_EQ(rows.size(), 18);
    EXPECT_EQ(rows.at(0).name, QStringLiteral("Excise Duty"));
    EXPECT_EQ(rows.at(4).name, QStringLiteral("Against FORM"));
    EXPECT_EQ(rows.at(14).name, QStringLiteral("Transport"));
    EXPECT_EQ(rows.at(2).type, QStringLiteral("N"));
    EXPECT_EQ(rows.at(3).type, QStringLiteral("C"));
    EXPECT_FALSE(rows.at(0).marked());
    EXPECT_EQ(rows.at(0).length, QStringLiteral("10"));
    // Heads in their position order, unmarked, without a length.
    EXPECT_EQ(rows.at(15).name, QStringLiteral("PACK"));
    EXPECT_EQ(rows.at(16).name, QStringLiteral("DISC"));
    EXPECT_EQ(rows.at(17).type, QStringLiteral("C"));
    EXPECT_TRUE(rows.at(15).billHead);
    EXPECT_TRUE(rows.at(15).length.isEmpty());
    // The load itself has stored the fixed rows; the 3 heads are listed but get no stored row
    // until a save.
    EXPECT_EQ(savedRows(QStringLiteral("SA")), 15);
    // A code without heads gets just the fixed rows.
    EXPECT_EQ(loadChooserRows(TxCode::Purchase, &conn()).size(), 15);
    // The search ignores case and the leading blank. A name that is not found gives -1, which must
    // not be used as an index.
    EXPECT_EQ(chooserRowOf(rows, QStringLiteral(" against form")), 4);
    EXPECT_EQ(chooserRowOf(rows, QStringLiteral("Nothing")), -1);
}

TEST_P(ConfigRegisterTest, SaveReloadAndDefaults)
{
    QList<ChooserRow> rows = loadChooserRows(TxCode::Sale, &conn());
    rows[2].mark = QStringLiteral("*");
    rows[2].length = QStringLiteral("9");
    rows[15].mark = QStringLiteral("*");
    rows[15].length = QStringLiteral("abc"); // letters are width 0
    ASSERT_TRUE(saveChooserRows(TxCode::Sale, rows, &conn()).done);
    // Heads are now stored as well, marked or not: 15 + 3.
    EXPECT_EQ(savedRows(QStringLiteral("SA")), 18);
    // A saved row of a head no longer used is ignored.
    conn().execute(QStringLiteral("insert into SregGrid (tc, colname, printans, printsize) values ('SA', "
                                  "'OLDHD', '*', 5)"));
    rows = loadChooserRows(TxCode::Sale, &conn());
    // SregGrid holds 19 rows at this point, but OLDHD is not in use and adds nothing to the list.
    ASSERT_EQ(rows.size(), 18);
    EXPECT_TRUE(rows.at(2).marked());
    EXPECT_EQ(rows.at(2).length, QStringLiteral("9"));
    EXPECT_TRUE(rows.at(15).marked());
    EXPECT_EQ(rows.at(15).length, QStringLiteral("0"));
    EXPECT_FALSE(rows.at(16).marked());

    const ChooserReset reset = resetChooserRows(TxCode::Sale, &conn());
    ASSERT_TRUE(reset.outcome.done);
    rows = reset.rows;
    // The reset removes the stored heads, the planted OLDHD row included, and leaves the 15 fixed
    // rows.
    EXPECT_EQ(savedRows(QStringLiteral("SA")), 15);
    EXPECT_FALSE(rows.at(2).marked());
    EXPECT_TRUE(rows.at(15).length.isEmpty());
}

TEST_P(ConfigRegisterTest, SavingTheSharedChoiceNeedsTheRightAndIsAllOrNothing)
{
    // This load runs as Manager and stores the fixed rows, so the refused calls below meet an
    // existing choice.
    QList<ChooserRow> rows = loadChooserRows(TxCode::Sale, &conn());
    rows[0].mark = QStringLiteral("*");
    app().userLevel = UserLevel::User;
    const QStringList refused{QStringLiteral("You need Manager password to access this option")};
    const Outcome saved = saveChooserRows(TxCode::Sale, rows, &conn());
    EXPECT_FALSE(saved.done);
    EXPECT_EQ(noticeTexts(saved), refused);
    const ChooserReset reset = resetChooserRows(TxCode::Sale, &conn());
    EXPECT_FALSE(reset.outcome.done);
    EXPECT_EQ(noticeTexts(reset.outcome), refused);
    // Loading is still allowed at User level, and it shows that the mark on row 0 was not stored.
    EXPECT_FALSE(loadChooserRows(TxCode::Sale, &conn()).at(0).marked());

    // A row the table refuses leaves the saved choice as it was.
    app().userLevel = UserLevel::Manager;
    // The new table has a check that rejects one column name, which makes the save fail on a row
    // and not on the user's right.
    conn().execute(QStringLiteral("drop table SregGrid"));
    conn().execute(
        QStringLiteral("create table SregGrid (tc varchar(5), colname varchar(30) check (colname <> "
                       "'Education Cess'), printans varchar(1), printsize float)"));
    conn().execute(QStringLiteral("insert into SregGrid (tc, colname, printans, printsize) values ('SA', "
                                  "'Excise Duty', ' ', 10)"));
    EXPECT_ANY_THROW(static_cast<void>(saveChooserRows(TxCode::Sale, rows, &conn())));
    // The one planted row is still there: the failed save has neither removed it nor left behind
    // rows of its own.
    EXPECT_EQ(savedRows(QStringLiteral("SA")), 1);
}

TEST_P(ConfigRegisterTest, RowsHeadsTaxCategoriesAndQuantities)
{
    // The formula for sales: the taxable amount is the bill's amt less its DISC head.
    conn().execute(QStringLiteral("insert into billhdma (code, name, type, formula) values ('STAXSA', 'TAX', "
                                  "'N', '{XAMT}-{DISC}')"));
    addBill({.billNo = "S2", .date = march(2), .ramt = 110, .amt = 100, .staxamt = 10, .party = "ASHA"});
    addBill({.billNo = "S1", .date = march(2, 11), .ramt = 55, .amt = 50, .staxamt = 0, .party = "BALU"});
    addBill({.billNo = "S3", .date = march(31, 23, 59, 30), .ramt = 20, .amt = 20, .party = "LATE"});
    addBill({.billNo = "S4", .date = QDateTime(QDate(2019, 4, 1), QTime(0, 0)), .ramt = 5, .amt = 5});
    // Lower case and a trailing blank must not make a category of their own; S2 and S3 share VAT5.
    setTaxHead("S2", "vat5 ");
    setTaxHead("S1", "VAT0");
    setTaxHead("S3", "VAT5");
    // S2 comes first in time and meets PACK before DISC, carrying DISC twice; S1 then meets DISC and a new
    // numeric head.
    addHeadRow("S2", "PACK", "N", 4);
    addHeadRow("S2", "DISC", "N", 3);
    addHeadRow("S2", "disc", "N", 8);
    addHeadRow("S2", "REMARK", "C", 0, "FRAGILE");
    // A text head that must stay out of textHeads, where only REMARK is expected.
    addHeadRow("S2", "EXDUTYUT", "C", 0, "KG");
    addHeadRow("S1", "DISC", "N", 2);
    addHeadRow("S1", "FREIGHT", "N", 6);
    addLine("S2", "SA", 100, 5, 10, 4);
    // A line without an amount still counts in the quantity: 4 + 3 = 7 for S2.
    addLine("S2", "SA", 0, 0, 0, 3);
    addLine("S1", "SA", 50, 0, 5, 6);
    // addLine does not set ri, so it is set afterwards. The bills get different values, and both
    // totals must come out positive.
    plantStock([&] { conn().execute(QStringLiteral("update billtr set ri = 'I' where billno = 'S2'")); });
    plantStock([&] { conn().execute(QStringLiteral("update billtr set ri = 'S' where billno = 'S1'")); });

    ConfigRegisterRun run = buildConfigRegister(month(), &conn());
    // Heads are listed in the order in which the bills meet them by time, S2 at 10:00 before S1 at
    // 11:00. Their place here, counted from 1, is the number in dpt1, dpt2 and dpt3.
    EXPECT_EQ(run.numericHeads, (QStringList{"PACK", "DISC", "FREIGHT"}));
    EXPECT_EQ(run.textHeads, QStringList{"REMARK"});
    EXPECT_EQ(run.taxCategories, (QStringList{"VAT5", "VAT0"}));
    // VAT5 has the tax of 10 from S2, while the only VAT0 bill has 0. The report below therefore
    // shows a tax column for VAT5 and none for VAT0.
    EXPECT_EQ(run.taxAmountUsed, (QList<bool>{true, false}));
    Recordset &r = run.rows;
    ASSERT_EQ(r.recordCount(), 3); // the bill late on the last day is in; the next day's is not
    r.setSort(QStringLiteral("bdate, billno"));
    QStringList seen;
    for (r.moveFirst(); !r.eof(); r.moveNext())
        seen << r.text(QStringLiteral("billno"));
    // S1 is an hour later than S2 yet comes first, so bdate orders by day only and the number
    // decides within a day.
    EXPECT_EQ(seen, (QStringList{"S1", "S2", "S3"}));
    // The loop has left the recordset at its end, so it goes back to the first row before the
    // search.
    r.moveFirst();
    ASSERT_TRUE(r.find(QStringLiteral("billno = 'S2'")));
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("dpt1")), 4);
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("dpt2")), 8); // the larger of the two DISC rows
    EXPECT_EQ(r.text(QStringLiteral("st1")), QStringLiteral("FRAGILE"));
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("stax1")), 92); // 100 - DISC 8
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("staxamt1")), 10);
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("totqty")), 7); // issues count negative, shown positive
    // S2 belongs to the first category; the column of the other one stays null and is not filled
    // with 0.
    EXPECT_TRUE(r.value(QStringLiteral("stax2")).isNull());
    EXPECT_EQ(r.text(QStringLiteral("patname")), QStringLiteral("ASHA"));
    r.moveFirst();
    ASSERT_TRUE(r.find(QStringLiteral("billno = 'S1'")));
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("totqty")), 6);
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("dpt2")), 2);
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("dpt3")), 6);
    EXPECT_TRUE(r.value(QStringLiteral("dpt1")).isNull());
    // 50 - DISC 2.
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("stax2")), 48);

    // Marked columns only, heads in chooser order, tax-wise columns when asked and widths set.
    ConfigRegisterOptions o = month();
    o.chooser = loadChooserRows(TxCode::Sale, &conn());
    o.chooser[chooserRowOf(o.chooser, "Vehicle No")].mark = QStringLiteral("*");
    // DISC is marked before PACK on purpose: the captions must follow the chooser's order, not the
    // order of marking.
    o.chooser[chooserRowOf(o.chooser, "DISC")].mark = QStringLiteral("*");
    o.chooser[chooserRowOf(o.chooser, "DISC")].length = QStringLiteral("8");
    o.chooser[chooserRowOf(o.chooser, "PACK")].mark = QStringLiteral("*");
    o.chooser[chooserRowOf(o.chooser, "PACK")].length = QStringLiteral("8");
    o.taxWise = true;
    o.widths.taxCategory = 9;
    o.widths.taxAmount = 9;
    const RegisterReport rep = configRegisterReport(o, &conn());
    EXPECT_EQ(captions(rep),
              (QStringList{"Date", "Bill No.", "Patient Name", "Qty", "Basic Amount", "Net Amount",
                           "Vehicle No", "VAT5", "VAT5 Tax ", "VAT0", "PACK", "DISC", "Sale A/c"}));
    EXPECT_EQ(rep.request.headings[0], QStringLiteral("Sale Register from 01/Mar/2019 to 31/Mar/2019"));
}

TEST_P(ConfigRegisterTest, DefaultColumnsPurchaseWordingGroupingAndAccount)
{
    // The quote in the code tests that the account filter and the ledger lookup treat it as plain
    // text.
    addLedger(QStringLiteral("SA'1"), QStringLiteral("COUNTER SALES"));
    addBill({.billNo = "B2", .date = march(3), .ramt = 30, .amt = 30, .saleac = "SA'1"});
    addBill({.billNo = "B1", .date = march(3), .ramt = 10, .amt = 10, .saleac = "OTHER"});
    addBill({.billNo = "B0", .date = march(4), .ramt = 20, .amt = 20, .saleac = "SA'1"});
    addBill({.billNo = "P1", .tc = "PU", .date = march(5), .ramt = 40, .amt = 40});

    ConfigRegisterOptions o = month();
    o.chooser = loadChooserRows(TxCode::Sale, &conn());
    RegisterReport rep = configRegisterReport(o, &conn());
    EXPECT_EQ(captions(rep), (QStringList{"Date", "Bill No.", "Patient Name", "Qty", "Basic Amount",
                                          "Net Amount", "Sale A/c"}));
    EXPECT_TRUE(rep.request.columns.at(4).gtotal == QLatin1String("Y"));
    // Without an account the second heading is empty.
    EXPECT_TRUE(rep.request.headings[1].isEmpty());
    QStringList order;
    for (rep.rows.moveFirst(); !rep.rows.eof(); rep.rows.moveNext())
        order << rep.rows.text(QStringLiteral("billno"));
    // By date, then by number: B1 and B2 on 3 March, B0 on 4 March. P1 is a purchase and does not
    // appear.
    EXPECT_EQ(order, (QStringList{"B1", "B2", "B0"}));

    o.grouping = QStringLiteral("Sale A/c");
    o.account = QStringLiteral("SA'1");
    rep = configRegisterReport(o, &conn());
    // B2 and B0; B1 is booked to another account.
    EXPECT_EQ(rep.rows.recordCount(), 2);
    // The heading shows the ledger's name, not the code that was asked for.
    EXPECT_EQ(rep.request.headings[1], QStringLiteral(" For sale Account COUNTER SALES"));
    EXPECT_EQ(rep.request.columns.at(0).grpfl, QStringLiteral("saleac"));

    o = month();
    o.tc = TxCode::Purchase;
    o.caption = QStringLiteral("Purchase Register");
    o.chooser = loadChooserRows(TxCode::Purchase, &conn());
    rep = configRegisterReport(o, &conn());
    // Purchases have a serial number column ahead of the bill number, which sales do not.
    EXPECT_EQ(captions(rep).mid(0, 4), (QStringList{"Date", "S.No.", "Bill No", "Patient Name"}));
    EXPECT_EQ(rep.rows.recordCount(), 1);
}

TEST_P(ConfigRegisterTest, ManyHeadsAndCategoriesHaveNoFixedLimit)
{
    // 15 bills bring 15 categories, CAT0 to CAT14, and 13 heads, H0 to H12; the last two bills
    // have no head. Each bill is a day later than the one before, so heads and categories are met
    // in the order of b.
    for (int b = 0; b < 15; ++b) {
        const QString no = QStringLiteral("M%1").arg(b, 2, 10, QLatin1Char('0'));
        addBill({.billNo = no, .date = march(1 + b), .ramt = 10, .amt = 10, .staxamt = 1});
        setTaxHead(no, QStringLiteral("CAT%1").arg(b));
        if (b < 13) addHeadRow(no, QStringLiteral("H%1").arg(b), "N", b + 1);
    }
    const ConfigRegisterRun run = buildConfigRegister(month(), &conn());
    EXPECT_EQ(run.numericHeads.size(), 13);
    EXPECT_EQ(run.taxCategories.size(), 15);
    Recordset rows = run.rows;
    rows.moveFirst();
    ASSERT_TRUE(rows.find(QStringLiteral("billno = 'M12'")));
    // M12 brings H12, the 13th head met, with the amount 12 + 1 = 13.
    EXPECT_DOUBLE_EQ(rows.number(QStringLiteral("dpt13")), 13);
    rows.moveFirst();
    ASSERT_TRUE(rows.find(QStringLiteral("billno = 'M14'")));
    // CAT14 is the 15th category. This test has no formula head, so the taxable amount is the
    // bill's full amt of 10.
    EXPECT_DOUBLE_EQ(rows.number(QStringLiteral("stax15")), 10);
}

// GoogleTest runs TEST_P cases only for a suite that is instantiated with parameters.
DRAV_DB_TEST_KINDS(ConfigRegisterTest);

} // namespace
