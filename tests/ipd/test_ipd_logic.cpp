// Issues to admitted patients and their returns, below the form: the save over both databases, the voucher
// of each kind, what a patient may give back, and the discounts worked out over the lines.
#include "IpdFixture.h"

#include "billing/salebill/SaleBillChecks.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/settings/SettingsStore.h"
#include "support/HalfPaise.h"

using namespace drav;
using namespace drav::test;

namespace {

// Lines of a grid whose bill names a panel.
class PanelLines : public TableLines {
public:
    PanelLines(QString panel, QStringList keys, QList<QStringList> rows)
        : TableLines(std::move(keys), std::move(rows)), m_panel(std::move(panel))
    {
    }
    QString panelCode() const override { return m_panel; }

private:
    QString m_panel;
};

class IpdLogic : public IpdTest {
protected:
    // Saves through the form's save; the posting's message comes after the commit of an issue.
    bool save(SaleBillDraft &bill, IpdKind kind)
    {
        if (kind == IpdKind::Issue) prompt.expectMessage(QStringLiteral("BILL ADDED WITH TRANSACTION ID "));
        const BillSaveResult r =
            runAsking([&](const Answers &a) { return saveIpdBill(bill, kind, {}, nullptr, a); });
        EXPECT_TRUE(prompt.allAnswered());
        return r.saved;
    }
    void addFreightHead()
    {
        conn().execute(
            QStringLiteral("INSERT INTO billhdma (code, name, type, drcr, vcode, amtp) VALUES ('FRT', "
                           "'Freight', 'N', 'C', 'FRT', 'N')"));
        for (const char *tc : {"SA", "SR"})
            conn().execute(QStringLiteral("INSERT INTO billhduse (bcode, tc, pos) VALUES ('FRT', ?, 1)"),
                           {QString::fromLatin1(tc)});
    }
};

TEST_P(IpdLogic, AnIssueWritesItsRowsHeadsVoucherAndHospitalPosting)
{
    SaleBillDraft bill = draft(QStringLiteral("IP00001"), {{"A1", "L1", 2, 10}, {"B2", "L1", 3, 10}});
    ASSERT_TRUE(save(bill, IpdKind::Issue));

    EXPECT_EQ(
        number("select count(*) from bill where billno = 'IP00001' and tc = 'SA' and hospsale = 'S' and "
               "ri = 'I' and patno = 'P1'"),
        1);
    EXPECT_EQ(number("select count(*) from billtr where billno = 'IP00001' and tc = 'SA'"), 2);
    EXPECT_EQ(number("select balance from item where code = 'A1'"), 8);
    // The sales tax and its form keep their own head rows.
    EXPECT_EQ(
        number("select count(*) from billhd where billno = 'IP00001' and tc = 'SA' and hcode in ('STAX', "
               "'aform')"),
        2);
    EXPECT_EQ(number("select amt from accounts where billno = 'IP00001' and acode = 'PARTY' and drcr = 'D'"),
              50);
    EXPECT_EQ(number("select amt from accounts where billno = 'IP00001' and acode = 'SALES' and drcr = 'C'"),
              50);
    EXPECT_EQ(voucherImbalance(QStringLiteral("IP00001"), QStringLiteral("SA")), 0);
    // The patient's hospital bill carries the issue, and the bill its transaction id.
    SqlResult q = conn().run(QStringLiteral("select trid from bill where billno = 'IP00001'"));
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.value(0).toString().trimmed().isEmpty());
    EXPECT_GE(hospScalar(QStringLiteral("select count(*) from billtr where patno = 'P1'")), 1);
}

// OK judged this issue against the batch's 10; another PC issued 8 of it since. The save judges the stock
// again under its locks and refuses the issue whole: nothing here, nothing in the patient's hospital bill.
TEST_P(IpdLogic, AnIssueOfABatchAnotherPcTookMeanwhileIsRefusedWhole)
{
    SaleBillDraft late = draft(QStringLiteral("IP00002"), {{"A1", "L1", 5, 10}});
    EXPECT_EQ(negativeBalanceRefusal(late, conn()), std::nullopt);
    SaleBillDraft first = draft(QStringLiteral("IP00001"), {{"A1", "L1", 8, 10}});
    ASSERT_TRUE(save(first, IpdKind::Issue));
    const double hospRows = hospScalar(QStringLiteral("select count(*) from billtr where patno = 'P1'"));

    prompt.expectMessage(
        QStringLiteral("Sale Invoice cannot be saved for 5 in the Item A1\r\n for Batch no L1 as "
                       "it will create the negative balance -3  for this item"));
    EXPECT_FALSE(
        runAsking([&](const Answers &a) { return saveIpdBill(late, IpdKind::Issue, {}, nullptr, a); }).saved);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from bill where billno = 'IP00002'"), 0);
    EXPECT_EQ(number("select count(*) from billtr where billno = 'IP00002'"), 0);
    EXPECT_EQ(number("select balance from item where code = 'A1'"), 2);
    EXPECT_EQ(hospScalar(QStringLiteral("select count(*) from billtr where patno = 'P1'")), hospRows);
}

TEST_P(IpdLogic, EachHeadOfAReturnGoesOnTheSideOppositeItsIssue)
{
    struct Case {
        IpdKind kind;
        const char *party;
        const char *sale;
        const char *freight;
    };
    addFreightHead();
    for (const Case c : {Case{IpdKind::Issue, "D", "C", "C"}, Case{IpdKind::Return, "C", "D", "D"}}) {
        const QString tc = ipdTc(c.kind);
        SCOPED_TRACE(tc.toStdString());
        SaleBillDraft bill = draft(QStringLiteral("H1"), {{"A1", "L1", 1, 100}}, c.kind);
        bill.heads = {TotalsHead{.code = "FRT", .type = "N", .drCr = "C", .amount = 5, .voucherCode = "FRT"}};
        bill.net = 105;
        ASSERT_TRUE(save(bill, c.kind));
        EXPECT_EQ(voucherImbalance(QStringLiteral("H1"), tc), 0);
        EXPECT_EQ(
            number("select amt from accounts where billno = 'H1' and tc = ? and acode = 'PARTY' and drcr = ?",
                   {tc, QString::fromLatin1(c.party)}),
            105);
        EXPECT_EQ(
            number("select amt from accounts where billno = 'H1' and tc = ? and acode = 'SALES' and drcr = ?",
                   {tc, QString::fromLatin1(c.sale)}),
            100);
        EXPECT_EQ(
            number("select amt from accounts where billno = 'H1' and tc = ? and acode = 'FRT' and drcr = ?",
                   {tc, QString::fromLatin1(c.freight)}),
            5);
    }
}

TEST_P(IpdLogic, AReturnGivesBackNoMoreThanThePatientHoldsOfEachBatch)
{
    SaleBillDraft issue = draft(QStringLiteral("IP00001"), {{"A1", "L1", 10, 10}});
    ASSERT_TRUE(save(issue, IpdKind::Issue));
    SaleBillDraft earlier = draft(QStringLiteral("RT00001"), {{"A1", "L1", 4, 10}}, IpdKind::Return);
    ASSERT_TRUE(save(earlier, IpdKind::Return));

    const IssuedMedicinesKey patient{
        .admitted = true, .patNo = "P1", .billNo = "RT00002", .tc = TxCode::SaleReturn};
    struct Case {
        QList<QStringList> rows;
        int refusedRow; // 0: accepted
        const char *available;
        const char *entered;
    };
    const QStringList keys{"icode", "codefld1", "qty"};
    for (const Case &c : {Case{{{"A1", "L1", "3"}, {"A1", " l1", "4"}}, 2, "6", "7"},
                          Case{{{"A1", "L1", "3"}, {"A1", "L1", "3"}}, 0, "", ""},
                          // Never issued: refused with what is held, 0, rather than silently.
                          Case{{{"B2", "L1", "1"}}, 1, "0", "1"}}) {
        const TableLines lines(keys, c.rows);
        const auto refused = checkReturnLimit(lines, patient);
        if (c.refusedRow == 0) {
            EXPECT_FALSE(refused.has_value());
            continue;
        }
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->row, c.refusedRow);
        EXPECT_TRUE(
            refused->message.contains(QStringLiteral("Available Qty : ") + QLatin1String(c.available)));
        EXPECT_TRUE(refused->message.contains(QStringLiteral("Entered Qty : ") + QLatin1String(c.entered)));
    }
    // An edited return does not count against itself: all 10 may come back on it, but not on another.
    const TableLines ten(keys, {{"A1", "L1", "10"}});
    EXPECT_FALSE(checkReturnLimit(
                     ten, {.admitted = true, .patNo = "P1", .billNo = "RT00001", .tc = TxCode::SaleReturn})
                     .has_value());
    EXPECT_TRUE(checkReturnLimit(ten, patient).has_value());
}

TEST_P(IpdLogic, PanelDiscountFillsAnEmptyDiscountCellNeverBelowZero)
{
    conn().execute(QStringLiteral("INSERT INTO panel (code, name, discp) VALUES ('P10', 'Ten', 10), ('M10', "
                                  "'Surcharge', -10)"));
    struct Case {
        const char *panel;
        const char *disc;
        const char *expected;
    };
    for (const Case c :
         {Case{"P10", "", "6"}, Case{"P10", "4", "4"}, Case{"M10", "", ""}, Case{"", "", ""}}) {
        SCOPED_TRACE(c.panel);
        PanelLines lines(QString::fromLatin1(c.panel), {"icode", "qty", "rate", "disc"},
                         {{"A1", "3", "20", QString::fromLatin1(c.disc)}});
        applyPanelDiscountAmount(lines, 1);
        EXPECT_EQ(lines.text(1, QStringLiteral("disc")), QLatin1String(c.expected));
    }
}

TEST_P(IpdLogic, ASpreadDiscountTakesEachLinesShareOffItsAmount)
{
    // Line 1: 10 x 10 = 100; line 2: 5 x 20 = 100 less 10 % = 90. 19 spread by amount: 10 and 9.
    TableLines lines({"icode", "qty", "rate", "discp", "amt"},
                     {{"A1", "10", "10", "0", "100"}, {"B2", "5", "20", "10", "90"}, {"", "0", "0", "", ""}});
    adjustIpdDiscount(lines, 19);
    EXPECT_EQ(lines.text(1, QStringLiteral("discp")), "10");
    EXPECT_EQ(lines.text(2, QStringLiteral("discp")), "19");
    EXPECT_EQ(lines.text(3, QStringLiteral("discp")), "");
}

// Each line's share of a spread discount is rounded to the paisa, halves away from zero on its value: with
// two lines of 1.00 each the first takes half the amount, which shows as its Disc% on a gross of 1.
TEST_P(IpdLogic, ASpreadDiscountRoundsEachShareHalvesAwayFromZero)
{
    for (const HalfPaisa &c : kHalfPaise) {
        SCOPED_TRACE(c.typed);
        TableLines lines({"icode", "qty", "rate", "discp", "amt"},
                         {{"A1", "1", "1", "0", "1"}, {"B2", "1", "1", "0", "1"}});
        adjustIpdDiscount(lines, c.typed * 2);
        EXPECT_NEAR(toNumber(lines.text(1, QStringLiteral("discp"))), c.rounded * 100, 1e-9);
    }
}

TEST_P(IpdLogic, AFailedSaveLeavesBothDatabasesAsTheyWereAndGivesBackADrawnNumber)
{
    setTun("syusecontr", "Y");
    struct Case {
        const char *name;
        std::function<void(SaleBillDraft &)> spoil;
        QStringList shown; // what the form shows, in order
    };
    for (const Case &c :
         {Case{"voucher refused",
               [](SaleBillDraft &b) { b.saleAccount = QStringLiteral("NOSUCH"); },
               {"The ledger code NOSUCH  does not exist in ledgers", "Error in voucher posting"}},
          Case{"hospital refused",
               [this](SaleBillDraft &) { hospExec(QStringLiteral("DROP TABLE billtr")); },
               {"\r\nUnable to Save entries in ZU Data not saved in ZU"}}}) {
        SCOPED_TRACE(c.name);
        SaleBillDraft bill = draft(QString(), {{"A1", "L1", 2, 10}});
        c.spoil(bill);
        const double hospRows = hospScalar(QStringLiteral("select count(*) from bills"));
        for (const QString &text : c.shown)
            prompt.expectMessage(text);
        const BillSaveResult r =
            runAsking([&](const Answers &a) { return saveIpdBill(bill, IpdKind::Issue, {}, nullptr, a); });
        EXPECT_FALSE(r.saved);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_TRUE(bill.billNo.isEmpty());
        for (const char *table : {"bill", "billtr where tc = 'SA'", "billhd", "accounts"})
            EXPECT_EQ(number(QStringLiteral("select count(*) from ") + QLatin1String(table)), 0) << table;
        EXPECT_EQ(number("select balance from item where code = 'A1'"), 10);
        EXPECT_EQ(hospScalar(QStringLiteral("select count(*) from bills")), hospRows);
    }
}

// What the patient holds leaves out only the bill being entered: a new return whose number box is still
// empty (its number drawn at save) counts every issue and return saved before it.
TEST_P(IpdLogic, IssuedMedicinesLeaveOutOnlyTheBillBeingEntered)
{
    SaleBillDraft issue = draft(QStringLiteral("IP00001"), {{"A1", "L1", 5, 10}});
    ASSERT_TRUE(save(issue, IpdKind::Issue));
    SaleBillDraft given = draft(QStringLiteral("RT00001"), {{"A1", "L1", 2, 10}}, IpdKind::Return);
    ASSERT_TRUE(save(given, IpdKind::Return));
    const struct {
        const char *name;
        QString billNo;
        TxCode tc;
        double held;
    } cases[] = {{"a new return, its number not drawn yet", QString(), TxCode::SaleReturn, 3},
                 {"a new return of a number of its own", QStringLiteral("RT00002"), TxCode::SaleReturn, 3},
                 {"the saved return opened again", QStringLiteral("RT00001"), TxCode::SaleReturn, 5},
                 {"a new issue, its number not drawn yet", QString(), TxCode::Sale, 3},
                 {"the saved issue opened again", QStringLiteral("IP00001"), TxCode::Sale, -2}};
    for (const auto &c : cases) {
        double held = 0;
        for (const IssuedMedicine &m : issuedMedicines(
                 {.admitted = true, .patNo = QStringLiteral("P1"), .billNo = c.billNo, .tc = c.tc}))
            if (m.icode.trimmed() == QLatin1String("A1") && m.batch.trimmed() == QLatin1String("L1"))
                held += m.balance;
        EXPECT_DOUBLE_EQ(held, c.held) << c.name;
    }
}

DRAV_DB_TEST_KINDS(IpdLogic);

} // namespace
