/*
 * Runs the final checks of a sale bill against a test database and compares the texts, the box
 * refused and the verdict. A test builds a draft with bill(), changes it or the tuning settings,
 * queues the message it expects on the prompt, and then calls check() or the full save. The
 * expectation has to be queued first, because the message is shown during the call. Where stock
 * matters, tests save bills before or between checks, so later quantities are judged on what
 * earlier ones left.
 */
#include "SaveFixture.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "billing/salebill/SaleBillChecks.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/settings/BillingDefaults.h"
#include "support/SaleSaveShown.h"

using namespace drav;
using namespace drav::test;

namespace {

class FinalChecks : public SaveTest {
protected:
    // The default context suits a bill with no special demands; a test passes its own to require a
    // panel, allow counter numbers or bring in the expiry column.
    FinalCheckResult check(const SaleBillDraft &b, const FinalCheckContext &context = {})
    {
        // As the form runs them: the refusal is shown.
        FinalCheckResult r = finalCheckSaleBill(b, context, conn());
        // Hands the outcome to the prompt, which is where the expected messages are matched and
        // where the exact text is read back afterwards.
        showNotices(r.outcome);
        return r;
    }
};

// One refusal or pass. The function changes a bill that passes as built, together with its
// context, so a row holds just what matters to its check.
struct CheckCase {
    const char *name;
    std::function<void(SaleBillDraft &, FinalCheckContext &)> setUp;
    QString message; // empty: the bill passes
    // Stays None for refusals tied to a line and not to a box, such as an expired item or a
    // shortage of stock.
    RefusedBox box = RefusedBox::None;
};

} // namespace

// The checks of OK, each with its exact text; the bill that is fixed passes.
TEST_P(FinalChecks, EachCheckRefusesWithItsText)
{
    const QList<CheckCase> cases{
        {"a clean bill", [](SaleBillDraft &, FinalCheckContext &) {}, {}},
        {"quantity 0 with an amount", [](SaleBillDraft &b, FinalCheckContext &) { b.lines[0].qty = 0; },
         "A1 item has 0 quantity but amount against it is non zero"},
        {"expiry before the bill date",
         [](SaleBillDraft &b, FinalCheckContext &c) {
             c.hasExpiryColumn = true;
             // One day before the bill's date is refused, while the next row's 10 April, the bill
             // date itself, passes: an item may still be sold on the day it expires.
             b.lines[0].expiryDate = QDateTime(QDate(2024, 4, 9), QTime(0, 0));
         },
         "Expiry Date is Less Billing Date For Item A1"},
        {"expiry on the bill date",
         [](SaleBillDraft &b, FinalCheckContext &c) {
             c.hasExpiryColumn = true;
             b.lines[0].expiryDate = QDateTime(QDate(2024, 4, 10), QTime(0, 0));
         },
         {}},
        {"panel required", [](SaleBillDraft &, FinalCheckContext &c) { c.panelMandatory = true; },
         "Please Fill the Panel", RefusedBox::Panel},
        {"blank bill number", [](SaleBillDraft &b, FinalCheckContext &) { b.billNo = QStringLiteral(" "); },
         QStringLiteral("Cannot leave the Bill No. field blank\n") + billSeriesWhere(), RefusedBox::BillNo},
        {"blank number of a new bill in counter mode",
         [](SaleBillDraft &b, FinalCheckContext &c) {
             b.billNo.clear();
             // The number is blank here as in the row above, but with counters in use a new bill
             // may go without one.
             c.useCounters = true;
         },
         {}},
        {"tax without a category",
         [](SaleBillDraft &b, FinalCheckContext &c) {
             c.salesTaxInUse = true;
             b.taxAmount = 5;
         },
         "Please enter a valid sales tax category \nSale tax categories are made in Masters > Sale Tax "
         "Category.\nThe category of a new bill is set in Utilities > System Tuning > Tuning for Sale: "
         "\"Default Sales tax category\".",
         RefusedBox::TaxCategory},
        {"a return's tax without a category",
         [](SaleBillDraft &b, FinalCheckContext &c) {
             // Same tax and same missing category as a sale, but the text must send the clerk to
             // the tuning page for returns.
             b.tc = TxCode::SaleReturn;
             c.salesTaxInUse = true;
             b.taxAmount = 5;
         },
         "Please enter a valid sales tax category \nSale tax categories are made in Masters > Sale Tax "
         "Category.\nThe category of a new bill is set in Utilities > System Tuning > Tuning for Sale "
         "Return: \"Default Sales tax category\".",
         RefusedBox::TaxCategory},
        {"no item",
         [](SaleBillDraft &b, FinalCheckContext &) {
             // A code made of blanks counts as no item. The quantity is cleared too, so this is an
             // empty row and not a quantity without a code.
             b.lines[0].icode = QStringLiteral("  ");
             b.lines[0].qty = 0;
         },
         "Please enter atleast one item", RefusedBox::Grid},
        {"only a line of quantity 0 (the zero question answered No)",
         [](SaleBillDraft &b, FinalCheckContext &) {
             b.lines[0].qty = 0;
             // The amount has to go with the quantity; left in place, it would bring the refusal
             // for quantity 0 with an amount instead.
             b.lines[0].amt = 0;
         },
         "Please enter atleast one item", RefusedBox::Grid},
        {"a line of quantity 0 beside one sold",
         [](SaleBillDraft &b, FinalCheckContext &) {
             // Copies the good line and empties its quantity and amount. One line really sold is
             // enough, so the zero line beside it does no harm.
             BillItemRow r = b.lines[0];
             r.icode = QStringLiteral("B2");
             r.qty = 0;
             r.amt = 0;
             b.lines << r;
         },
         {}},
        {"a quantity without an item code",
         [](SaleBillDraft &b, FinalCheckContext &) {
             // Appended after the good line and given a quantity but no code; the loop below
             // expects this row to be reported for marking.
             BillItemRow r;
             r.qty = 2;
             b.lines << r;
         },
         "Rows marked in Yellow cannot be saved since item code doesnot exist against them in the Grid. "
         "Either "
         "Delete those Items or fill the Medicine Codes ",
         RefusedBox::Grid},
        {"blank client", [](SaleBillDraft &b, FinalCheckContext &) { b.partyCode.clear(); },
         QStringLiteral("Cannot leave the client field blank\n") + defaultPartyWhere(), RefusedBox::Party},
        {"a client of blanks",
         [](SaleBillDraft &b, FinalCheckContext &) { b.partyCode = QStringLiteral("  "); },
         QStringLiteral("Cannot leave the client field blank\n") + defaultPartyWhere(), RefusedBox::Party},
        {"a return's client of blanks",
         [](SaleBillDraft &b, FinalCheckContext &) {
             b.tc = TxCode::SaleReturn;
             b.partyCode = QStringLiteral("  ");
         },
         QStringLiteral("Cannot leave the client field blank\n") + defaultPartyWhere(), RefusedBox::Party},
        {"a return's blank sale account",
         [](SaleBillDraft &b, FinalCheckContext &) {
             b.tc = TxCode::SaleReturn;
             // A blank counts as empty for a return as well, but the refusal opens with
             // kBlankSaleAccount, a different wording from the sale's.
             b.saleAccount = QStringLiteral(" ");
         },
         kBlankSaleAccount + QStringLiteral("\n") + saleAccountWhere(), RefusedBox::SaleAccount},
        {"blank sale account",
         [](SaleBillDraft &b, FinalCheckContext &) { b.saleAccount = QStringLiteral(" "); },
         QStringLiteral("Cannot leave the Sale A/c field blank\n") + saleAccountWhere(),
         RefusedBox::SaleAccount},
        {"two rows of one batch beyond its stock",
         [](SaleBillDraft &b, FinalCheckContext &) {
             b.lines[0].qty = 6;
             BillItemRow r = b.lines[0];
             // Typed in another case and with blanks around it, this must still count as A1 in
             // batch B1. The rows then add up to 6 + 5 = 11 against a stock of 10, which gives the
             // -1 in the text.
             r.icode = QStringLiteral(" a1 ");
             r.batchNo = QStringLiteral("b1 ");
             r.qty = 5;
             b.lines << r;
         },
         // A new bill is saved, not modified: no word of a modification.
         "Sale Invoice cannot be saved for 11 in the Item A1\r\n for Batch no B1 as it will create the "
         "negative balance -1  for this item"},
        {"stock exactly sold out", [](SaleBillDraft &b, FinalCheckContext &) { b.lines[0].qty = 10; }, {}},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Draft and context are built anew for each row, so no change carries over into the next
        // one.
        SaleBillDraft b = bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 10}});
        FinalCheckContext context;
        c.setUp(b, context);
        if (!c.message.isEmpty()) prompt.expectMessage(c.message);
        const FinalCheckResult r = check(b, context);
        EXPECT_EQ(r.passed, c.message.isEmpty());
        EXPECT_EQ(r.refusedBox, c.box);
        if (c.message.startsWith(QLatin1String("Rows marked"))) {
            // Row numbers count from 1: the line appended after the first has index 1 in the list
            // and is reported as row 2.
            EXPECT_EQ(r.yellowRows, QList<int>{2});
        }
        if (!c.message.isEmpty()) {
            // Compares the complete text. The queued expectation may give just the opening words,
            // as the reorder test does with the client message, so the exact wording is pinned
            // here.
            ASSERT_EQ(prompt.shown().last(), c.message);
        }
    }
}

// With sale accounts kept per item, a bill without its own sale account passes while every line has one.
TEST_P(FinalChecks, ABlankSaleAccountIsRefusedOnlyWhereALineNeedsIt)
{
    setTun(QStringLiteral("syimsapuac"), QStringLiteral("Y"));
    SaleBillDraft b = bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 10},
                                                  {QStringLiteral("B2"), QStringLiteral("B1"), 1, 10}});
    b.saleAccount.clear();
    // Only the first line gets an account. The bill is refused because of the second, and passes
    // below once that one has its own too.
    b.lines[0].saleac = QStringLiteral("S1");
    prompt.expectMessage(QStringLiteral("Cannot leave the Sale A/c field blank\n") + saleAccountWhere());
    FinalCheckResult r = check(b);
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.refusedBox, RefusedBox::SaleAccount);
    b.lines[1].saleac = QStringLiteral("S2");
    r = check(b);
    EXPECT_TRUE(r.passed);
}

// Batch stock compares the quantities as they are: 10.4 against a stock of 10 is short.
TEST_P(FinalChecks, BatchStockComparesDecimals)
{
    setTun(QStringLiteral("sysbatvalid"), QStringLiteral("Y"));
    conn().execute(QStringLiteral("update item set batchopt = 'Y' where code = 'A1'"));
    setTun(QStringLiteral("syisqtbal"), QStringLiteral("N"));
    // Cut to a whole number, 10.4 would become 10 and pass, so this quantity fails only while
    // decimals are kept. Exactly 10 is accepted further down.
    SaleBillDraft b = bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 10.4, 10}});
    // The words, then the item, its batch and the stock it has.
    prompt.expectMessage(QStringLiteral(
        "Sorry the quantity is greater than the stock. Item A1 (Item A1) Batch B1: 10 in stock."));
    EXPECT_FALSE(check(b).passed);
    b.lines[0].qty = 10;
    EXPECT_TRUE(check(b).passed);
    // For an item kept by batch, a missing batch is refused in words of its own and not as a
    // shortage.
    b.lines[0].batchNo.clear();
    prompt.expectMessage(QStringLiteral("Sorry Batch No Not Blank For Item A1"));
    EXPECT_FALSE(check(b).passed);
}

// A return puts its quantity back into a batch: a line of an item kept by batch names one, whether or not
// sales check their batches.
TEST_P(FinalChecks, AReturnLineOfAnItemKeptByBatchNamesItsBatch)
{
    conn().execute(QStringLiteral("update item set batchopt = 'Y' where code = 'A1'"));
    // The same return is tried with the sales setting off and on; both rounds must refuse the
    // blank batch and accept B1.
    for (const char *checked : {"N", "Y"}) {
        SCOPED_TRACE(checked);
        setTun(QStringLiteral("sysbatvalid"), QString::fromLatin1(checked));
        SaleBillDraft r =
            bill(QStringLiteral("R1"), {{QStringLiteral("A1"), QString(), 2, 10}}, TxCode::SaleReturn);
        prompt.expectMessage(QStringLiteral("Sorry Batch No Not Blank For Item A1"));
        EXPECT_FALSE(check(r).passed);
        // Confirms that the queued text was really shown in this round, before the next round
        // queues it again.
        EXPECT_TRUE(prompt.allAnswered());
        r.lines[0].batchNo = QStringLiteral("B1");
        EXPECT_TRUE(check(r).passed);
    }
}

// An edited bill is judged on what it adds: keeping or lowering passes, raising past the stock without this
// bill fails. Another code's bill of the same number does not count as this bill.
TEST_P(FinalChecks, AnEditedBillIsJudgedOnItsIncrease)
{
    // Stock of A1 in B1 starts at 10. This sale takes 4 and the return below puts back 1, leaving
    // 7; without the sale itself, 11 would be there.
    SaleBillDraft saved = bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 4, 10}});
    ASSERT_TRUE(saveSaleBillShown(saved).saved);
    // Has the same number S1 under another code. Taken for the edited bill, it would distort the
    // quantity to be added back, and the limit of 11 would no longer hold.
    SaleBillDraft ret =
        bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 10}}, TxCode::SaleReturn);
    ASSERT_TRUE(saveSaleBillShown(ret).saved);
    // The bills are checked and not saved, so each quantity meets the same stock: 11 - 11 = 0
    // passes and 11 - 12 = -1 is refused.
    for (const auto &[qty, passes] :
         {std::pair{4.0, true}, std::pair{3.0, true}, std::pair{11.0, true}, std::pair{12.0, false}}) {
        SCOPED_TRACE(qty);
        SaleBillDraft e = bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), qty, 10}});
        // Marks the draft as an edit, which lets its saved quantity be set aside and makes the
        // refusal speak of a modification.
        e.newBill = false;
        if (!passes)
            prompt.expectMessage(
                QStringLiteral("Sale invoice cannot be modified for 12 in the Item A1\r\n for Batch "
                               "no B1 as it will create the negative balance -1  for this item "
                               "after modification"));
        EXPECT_EQ(check(e).passed, passes);
    }
}

// Items typed twice are asked about once per pair; No stops the save before anything is written.
TEST_P(FinalChecks, RepeatedItemsAreAskedPerPair)
{
    // Three rows of one item make three pairs: 1 with 2, 1 with 3 and 2 with 3. The question names
    // the later row's code as typed, hence "a1 " with its blank in the first question and "A1" in
    // the other two.
    SaleBillDraft b = bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 10},
                                                  {QStringLiteral("a1 "), QStringLiteral("B1"), 1, 10},
                                                  {QStringLiteral("A1"), QStringLiteral("B1"), 1, 10}});
    // Two empty rows share a blank code, yet no question is queued for them: rows without an item
    // do not count as repeated.
    b.lines << BillItemRow{} << BillItemRow{};
    prompt.expectMessage(QStringLiteral("Item a1  is repeated in the Bill. Do you want to continue?"),
                         Answer::Yes);
    prompt.expectMessage(QStringLiteral("Item A1 is repeated in the Bill. Do you want to continue?"),
                         Answer::Yes);
    prompt.expectMessage(QStringLiteral("Item A1 is repeated in the Bill. Do you want to continue?"),
                         Answer::No);
    // Goes through the full save so that the counts below can show that answering No to the last
    // question left neither a bill nor postings behind.
    EXPECT_FALSE(saveSaleBillShown(b).saved);
    EXPECT_EQ(count(QStringLiteral("bill")), 0);
    EXPECT_EQ(count(QStringLiteral("accounts")), 0);
}

// The reorder warning is gathered per row and handed back only when every check passed.
TEST_P(FinalChecks, ReorderWarningsOnlyForABillThatPasses)
{
    setTun(QStringLiteral("sywrnrrlvl"), QStringLiteral("Y"));
    SaleBillDraft b = bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 5, 10},
                                                  {QStringLiteral("B2"), QStringLiteral("B1"), 4, 10}});
    FinalCheckResult r = check(b);
    EXPECT_TRUE(r.passed);
    // A1 falls from 10 to 5, which equals its reorder level, so reaching the level is already
    // enough for the warning. B2, with 4 sold, is not mentioned.
    EXPECT_EQ(r.reorderText, QStringLiteral("Item No. A1 is below reorder level=5 and Balance Qty is 5\r\n"));
    b.partyCode.clear();
    prompt.expectMessage(QStringLiteral("Cannot leave the client field blank"));
    r = check(b);
    // The lines are unchanged and A1 would still reach its level, but the refusal for the client
    // leaves the text empty.
    EXPECT_TRUE(r.reorderText.isEmpty());
}

// An item not kept by batch was bought into batch B1 (10); its sale names no batch and is judged on the
// item's whole stock. An item kept by batch still needs the batch it was bought into.
TEST_P(FinalChecks, AnItemNotKeptByBatchSellsWhatWasBought)
{
    conn().execute(QStringLiteral("update item set batchopt = 'Y' where code = 'B2'"));
    // The markers take the quantity, the item and the resulting balance in that order. The batch
    // in the text is blank, which explains the two spaces after "Batch no".
    const QString shortOf =
        QStringLiteral("Sale Invoice cannot be saved for %1 in the Item %2\r\n for Batch no  "
                       "as it will create the negative balance %3  for this item");
    struct Case {
        const char *name;
        QList<TestLine> lines;
        QString message; // empty: saved
    };
    // The order of the rows matters because those that pass are saved. A1 goes from 10 to 7, then
    // 5 + 3 = 8 is refused at -1, and then the remaining 7 are sold. Batch X9 is disregarded for
    // A1. B2 is judged on the blank batch, which holds nothing, so 3 gives -3.
    const QList<Case> cases{
        {"not by batch, a part of the stock", {{QStringLiteral("A1"), QString(), 3, 10}}, {}},
        {"not by batch, two rows past the rest",
         {{QStringLiteral("A1"), QString(), 5, 10}, {QStringLiteral("A1"), QStringLiteral("X9"), 3, 10}},
         shortOf.arg(8).arg(QStringLiteral("A1")).arg(-1)},
        {"not by batch, the rest", {{QStringLiteral("A1"), QString(), 7, 10}}, {}},
        {"by batch, no batch named",
         {{QStringLiteral("B2"), QString(), 3, 10}},
         shortOf.arg(3).arg(QStringLiteral("B2")).arg(-3)},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new number for each row keeps a saved bill from being met again by the next draft.
        SaleBillDraft b = bill(QStringLiteral("S%1").arg(++n), c.lines);
        if (!c.message.isEmpty()) prompt.expectMessage(c.message);
        const bool passed = check(b).passed;
        EXPECT_EQ(passed, c.message.isEmpty());
        if (passed) {
            EXPECT_TRUE(saveSaleBillShown(b).saved);
        }
    }
    // The two passing sales, 3 and 7, used up all of A1, and the refused ones took nothing, so B2
    // still has its 10.
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 0);
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("B2")), 10);
}

DRAV_DB_TEST_KINDS(FinalChecks);
