/*
 * Checks the item details report against a small database: its three shapes, the party columns,
 * refusals, bill preview, print layout and code lookup. SetUp stores one set of bills and lines,
 * and most tests read it through run(), which hands party, code and shape to runItemDetails.
 * lines() flattens the resulting rows to text, so that a whole report fits in one expectation. The
 * signed-in user, the in-memory settings and the list of printed bills sit outside the fixture, so
 * a test that touches them puts them back.
 */
#include "ItemRepsFixture.h"

#include "billing/savedbills/BillPrint.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Recordset.h"
#include "core/rights/Rights.h"
#include "reports/items/ItemDetails.h"

#include <set>

using namespace drav;
using namespace drav::test;

namespace {

// Joins a row as trans, bill, item, expiry, quantity, amount, amount after tax, invoice amount and
// a T for a total row. A missing invoice amount leaves its place empty, which keeps it distinct
// from an amount of 0.
QString line(const ItemDetailsRow &r)
{
    // The first arg call fills %1 to %4 together and each later one fills the lowest marker left,
    // so the calls must keep the order of the fields.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
        .arg(r.trans, r.billNo, r.itemCode,
             r.expiry.isValid() ? r.expiry.toString(QStringLiteral("MMM/yyyy")) : QString())
        .arg(r.qty)
        .arg(r.amount)
        .arg(r.amountAfterTax)
        .arg(r.hasInvoice ? QString::number(r.invoiceAmt) : QString())
        .arg(r.kind == ItemDetailsRowKind::Total ? QStringLiteral("T") : QString());
}

} // namespace

// Patient P100's sale B1, its return under the same number and a refund R7; another patient's sale and a
// supplier's purchase.
class ItemDetailsTest : public ItemRepsTest {
protected:
    void SetUp() override
    {
        ItemRepsTest::SetUp();
        // The rights tests save their menu rights under this same name, so the two must agree for
        // a refusal to appear.
        app().userName = QStringLiteral("CLERK");
        app().userLevel = UserLevel::User;
        addItem("A1", "Aspirin", "TAB", 6, 10);
        addItem("B2", "Brufen", "TAB", 40, 50);
        // The bill's own 110 differs from its lines' sum after tax, 21 + 52.5 = 73.5, so the
        // expected rows show which one a column takes: the detailed shape prints 110, the
        // bill-wise one 73.5.
        addBill({.billNo = "B1",
                 .tc = "SA",
                 .party = "Meena",
                 .date = at(3, 9, 0),
                 .ramt = 110,
                 .patno = "P100",
                 .acode = "CASHP",
                 .patientCode = "PC1"});
        // This return alone carries M1, so a search by MRD number must find it and leave out the
        // sale of the same number.
        addBill({.billNo = "B1",
                 .tc = "SR",
                 .party = "Meena",
                 .date = at(4, 9, 0),
                 .ramt = 10.5,
                 .patno = "P100",
                 .mrdno = "M1"});
        addBill({.billNo = "R7",
                 .tc = "ST",
                 .party = "Meena",
                 .date = at(5, 9, 0),
                 .ramt = 52.5,
                 .patno = "P100",
                 .ccode = "DR1"});
        addBill(
            {.billNo = "B2", .tc = "SA", .party = "Other", .date = at(5, 9, 0), .ramt = 99, .patno = "P200"});
        addBill(
            {.billNo = "B9", .tc = "PU", .party = "Alpha", .date = at(2, 9, 0), .ramt = 400, .acode = "V1"});
        addLine({.billNo = "B1",
                 .tc = "SA",
                 .icode = "A1",
                 .ri = "I",
                 .qty = 2,
                 .amt = 20,
                 .date = at(3, 9, 0),
                 .batch = "X",
                 .expiry = at(15, 0, 0).addYears(1),
                 .rate = 10,
                 .taxp = 5,
                 .amtAfterTax = 21,
                 .sno = 1});
        // 1 January 1900 is a valid date to Qt, yet ThreeShapes expects an empty expiry here, so
        // the report has to turn it into an invalid one.
        addLine({.billNo = "B1",
                 .tc = "SA",
                 .icode = "B2",
                 .ri = "I",
                 .qty = 1,
                 .amt = 50,
                 .date = at(3, 9, 0),
                 .expiry = QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
                 .rate = 50,
                 .taxp = 5,
                 .amtAfterTax = 52.5,
                 .sno = 2});
        // Returns are stored with positive quantities and amounts; the minus signs in the expected
        // rows (1 becomes -1) are the report's work.
        addLine({.billNo = "B1",
                 .tc = "SR",
                 .icode = "A1",
                 .ri = "R",
                 .qty = 1,
                 .amt = 10,
                 .date = at(4, 9, 0),
                 .batch = "X",
                 .rate = 10,
                 .taxp = 5,
                 .amtAfterTax = 10.5});
        addLine({.billNo = "R7",
                 .tc = "ST",
                 .icode = "B2",
                 .ri = "R",
                 .qty = 1,
                 .amt = 50,
                 .date = at(5, 9, 0),
                 .rate = 50,
                 .taxp = 5,
                 .amtAfterTax = 52.5});
        // Uses item A1 as well, so these 9 pieces would upset P100's figures if the party filter
        // let them through.
        addLine(
            {.billNo = "B2", .tc = "SA", .icode = "A1", .ri = "I", .qty = 9, .amt = 90, .date = at(5, 9, 0)});
        // Has the same "R" as the return lines but is expected to count as 0, not -40, so ri alone
        // cannot settle the sign of a line.
        addLine({.billNo = "B9",
                 .tc = "PU",
                 .icode = "A1",
                 .ri = "R",
                 .qty = 40,
                 .amt = 240,
                 .date = at(2, 9, 0),
                 .rate = 6});
    }
    void TearDown() override
    {
        app().userName.clear();
        ItemRepsTest::TearDown();
    }
    ItemDetailsRun run(ItemDetailsShape shape, ItemDetailsParty party = ItemDetailsParty::PatientRegNo,
                       const QString &code = QStringLiteral("P100"))
    {
        return runItemDetails({party, code, shape}, &conn());
    }
    static QStringList lines(const ItemDetailsRun &r)
    {
        QStringList out;
        for (const ItemDetailsRow &row : r.rows)
            out << line(row);
        return out;
    }
};

TEST_P(ItemDetailsTest, ThreeShapes)
{
    // The invoice amount stands on the first line of a bill only, so a bill of two lines is not
    // counted twice. The total is 2 + 1 - 1 - 1 = 1 piece, 20 + 50 - 10 - 50 = 10, after tax 21 +
    // 52.5 - 10.5 - 52.5 = 10.5, and invoiced 110 - 10.5 - 52.5 = 47.
    EXPECT_EQ(lines(run(ItemDetailsShape::Detailed)),
              QStringList({"Sale|B1|A1|Apr/2025|2|20|21|110|", "Sale|B1|B2||1|50|52.5||",
                           "Sale Return|B1|A1||-1|-10|-10.5|-10.5|", "Sale Return|R7|B2||-1|-50|-52.5|-52.5|",
                           "|Total|||1|10|10.5|47|T"}));
    // Returns are netted against sales per item: A1 gives 2 - 1 = 1 piece, B2 gives 50 - 50 = 0
    // and still keeps its row.
    const ItemDetailsRun items = run(ItemDetailsShape::ItemWise);
    EXPECT_EQ(items.rows[0].itemCode, QStringLiteral("A1"));
    EXPECT_EQ(items.rows[0].qty, 1);
    EXPECT_EQ(items.rows[1].itemCode, QStringLiteral("B2"));
    EXPECT_EQ(items.rows[1].amount, 0);
    EXPECT_EQ(items.rows[2].kind, ItemDetailsRowKind::Total);
    EXPECT_EQ(items.rows[2].amountAfterTax, 10.5);
    // A sale and a return under one number are two bills.
    EXPECT_EQ(lines(run(ItemDetailsShape::BillWise)),
              QStringList({"Sale|B1|||0|70|73.5||", "Sale Return|B1|||0|-10|-10.5||",
                           "Sale Return|R7|||0|-50|-52.5||", "|Total|||0|10|10.5||T"}));
}

TEST_P(ItemDetailsTest, PartyOptionPicksItsColumn)
{
    struct Case {
        ItemDetailsParty party;
        const char *code;
        bool newCredit;
        const char *bills;
    };
    // With sysCrBlNew at Y a patient id is matched against DravPcode, so PC9 finds R7 and PC1
    // finds nothing. With N, PC1 finds B1.
    conn().execute("UPDATE bill SET DravPcode = 'PC9' WHERE billno = 'R7'");
    const Case cases[] = {
        {ItemDetailsParty::PatientRegNo, "P100", false, "B1,R7"},
        {ItemDetailsParty::PatientRegNo, "P200", false, "B2"},
        {ItemDetailsParty::PatientId, "PC1", false, "B1"},
        {ItemDetailsParty::PatientId, "PC9", true, "R7"},
        {ItemDetailsParty::PatientId, "PC1", true, ""},
        {ItemDetailsParty::LedgerAccount, "V1", false, "B9"},
        {ItemDetailsParty::Consultant, "DR1", false, "R7"},
        {ItemDetailsParty::MrdNo, "M1", false, "B1"},
        {ItemDetailsParty::MrdNo, "NONE", false, ""},
    };
    for (const Case &c : cases) {
        // The old row goes first, so that one sysCrBlNew row holds the value of this case.
        conn().execute("DELETE FROM systun WHERE code = 'sysCrBlNew'");
        conn().execute("INSERT INTO systun (code, \"value\") VALUES ('sysCrBlNew', ?)",
                       {c.newCredit ? QStringLiteral("Y") : QStringLiteral("N")});
        // The set folds the sale and the return B1 into one entry, and its sorted order makes the
        // joined text predictable. Total rows are skipped because they carry "Total" as their bill
        // number.
        std::set<QString> bills;
        for (const ItemDetailsRow &r :
             run(ItemDetailsShape::Detailed, c.party, QString::fromLatin1(c.code)).rows)
            if (r.kind == ItemDetailsRowKind::Line) bills.insert(r.billNo);
        QStringList got(bills.begin(), bills.end());
        EXPECT_EQ(got.join(u','), QString::fromLatin1(c.bills)) << c.code;
    }
    // The loop writes only the systun table itself; this leaves the in-memory setting at N as
    // well.
    app().tun.put({QStringLiteral("sysCrBlNew"), QStringLiteral("sysCrBlNew"), QStringLiteral("N")});
}

TEST_P(ItemDetailsTest, PurchasesOfALedgerCountInNoTotal)
{
    const ItemDetailsRun r =
        run(ItemDetailsShape::Detailed, ItemDetailsParty::LedgerAccount, QStringLiteral("V1"));
    // The purchase of 40 pieces is listed with its rate but with zero figures, and the bill's 400
    // reaches neither the line nor the total.
    EXPECT_EQ(lines(r), QStringList({"|B9|A1||0|0|0||", "|Total|||0|0|0|0|T"}));
    EXPECT_EQ(r.rows[0].rate, 6);
}

TEST_P(ItemDetailsTest, RefusalsAndEmptyResults)
{
    // Gives an empty text when nothing is thrown, so a missing refusal fails the comparison.
    const auto message = [&](ItemDetailsParty party, const QString &code) {
        try {
            run(ItemDetailsShape::Detailed, party, code);
        } catch (const AppError &e) {
            return e.message();
        }
        return QString();
    };
    // A code of blanks counts as no code.
    EXPECT_EQ(message(ItemDetailsParty::PatientRegNo, "  "),
              QStringLiteral("Please enter Patient Registration No"));
    EXPECT_EQ(message(ItemDetailsParty::Consultant, ""), QStringLiteral("Please enter Consultant code"));
    EXPECT_EQ(message(ItemDetailsParty::MrdNo, ""), QStringLiteral("Please enter MRD No"));
    // The empty shapes: the detailed one still totals zero; the summaries show nothing.
    EXPECT_EQ(lines(run(ItemDetailsShape::Detailed, ItemDetailsParty::PatientRegNo, "P999")),
              QStringList({"|Total|||0|0|0|0|T"}));
    EXPECT_TRUE(run(ItemDetailsShape::BillWise, ItemDetailsParty::PatientRegNo, "P999").rows.empty());
    EXPECT_TRUE(run(ItemDetailsShape::ItemWise, ItemDetailsParty::PatientRegNo, "P999").rows.empty());
    // Closes the option to CLERK, so it must come after the runs above, which need it open.
    saveMenuRights(conn(), QStringLiteral("CLERK"), {QStringLiteral("mnuitemdetail")});
    EXPECT_EQ(message(ItemDetailsParty::PatientRegNo, "P100"),
              QStringLiteral("You are not allowed to use this option"));
}

TEST_P(ItemDetailsTest, PreviewChecksTheRightOfTheBillsKind)
{
    clearPrintedBills();
    previewItemDetailsBill(QStringLiteral("B1"), QStringLiteral("SR"));
    ASSERT_EQ(printedBills().size(), 1);
    EXPECT_EQ(printedBills()[0].billNo, QStringLiteral("B1"));
    EXPECT_EQ(printedBills()[0].tc, QStringLiteral("SR"));
    EXPECT_TRUE(printedBills()[0].preview);
    // Withdraws both sale return options. The refused preview must add nothing, so the count stays
    // at 1, while the sale under the same number still opens: the right follows tc, not the bill
    // number.
    saveMenuRights(conn(), QStringLiteral("CLERK"),
                   {QStringLiteral("mnuSaleReturn"), QStringLiteral("mnucreditsalereturn")});
    EXPECT_THROW(previewItemDetailsBill(QStringLiteral("B1"), QStringLiteral("SR")), AppError);
    EXPECT_EQ(printedBills().size(), 1);
    previewItemDetailsBill(QStringLiteral("B1"), QStringLiteral("SA"));
    EXPECT_EQ(printedBills().size(), 2);
    clearPrintedBills();
}

TEST_P(ItemDetailsTest, PrintTitlesAndGroups)
{
    ItemDetailsRun r = run(ItemDetailsShape::Detailed);
    ItemDetailsPrint p;
    buildItemDetailsPrint(r, kItemDetailsWidths, p);
    EXPECT_EQ(p.request.headings[0],
              QStringLiteral("Report of medicines for Meena with registration no. P100"));
    // The run gives five rows, but the total row does not become a print record.
    EXPECT_EQ(p.rows.recordCount(), 4);
    EXPECT_EQ(p.request.columns.at(0).caption, QStringLiteral("S No"));
    EXPECT_EQ(p.request.columns.at(0).grpfl, QStringLiteral("tc"));
    // The heading shows the client's name, so the client has to exist before the print is built.
    addClient("CASHP", "Cash Patients", "DEBTOR");
    r = run(ItemDetailsShape::BillWise, ItemDetailsParty::LedgerAccount, QStringLiteral("CASHP"));
    buildItemDetailsPrint(r, kItemDetailsWidths, p);
    EXPECT_EQ(p.request.headings[0],
              QStringLiteral("Report of medicines for  Ledger Account  Cash Patients"));
    EXPECT_EQ(p.rows.recordCount(), 1);
    r = run(ItemDetailsShape::ItemWise, ItemDetailsParty::MrdNo, QStringLiteral("M1"));
    // The same p is filled for the third time, so the exact caption list below also shows that a
    // build replaces the earlier columns.
    buildItemDetailsPrint(r, kItemDetailsWidths, p);
    EXPECT_EQ(p.request.headings[0], QStringLiteral("Report of medicines for  MRD No M1"));
    QStringList captions;
    for (const auto &c : p.request.columns)
        captions << c.caption;
    // Item code and name have no design width.
    EXPECT_EQ(captions, QStringList({"Qty", "Rate", "Amt.", "Amount After Tax"}));
}

TEST_P(ItemDetailsTest, TypedCodesAreFoundInTheirPartysTable)
{
    addClient("CASHP", "Cash Patients", "DEBTOR");
    conn().execute("UPDATE client SET sgrp = 'DEBTOR' WHERE code = 'CASHP'");
    conn().execute("INSERT INTO consmast (code, name) VALUES ('DR1', 'Dr Rao')");
    struct Case {
        ItemDetailsParty party;
        const char *typed;
        bool found;
    };
    // P1 is only the beginning of P100 and must not match, while cashp must match in spite of its
    // case.
    const Case cases[] = {
        {ItemDetailsParty::PatientRegNo, "P100", true}, {ItemDetailsParty::PatientRegNo, "P1", false},
        {ItemDetailsParty::PatientId, "PC1", true},     {ItemDetailsParty::LedgerAccount, "cashp", true},
        {ItemDetailsParty::Consultant, "DR1", true},    {ItemDetailsParty::Consultant, "DR2", false},
        {ItemDetailsParty::MrdNo, "M1", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findStoredCode(itemDetailsLookup(c.party, c.typed, &conn()), conn()).has_value(), c.found)
            << c.typed;
    EXPECT_EQ(itemDetailsPartyLabel(ItemDetailsParty::Consultant, "DR1", &conn()), QStringLiteral("Dr Rao"));
    EXPECT_EQ(itemDetailsPartyLabel(ItemDetailsParty::PatientRegNo, "P100", &conn()),
              QStringLiteral("Meena"));
}

// TEST_P bodies run only once their suite is instantiated with parameters, and that has to follow
// the class it names.
DRAV_DB_TEST_KINDS(ItemDetailsTest);
