/*
 * Saves purchase drafts to the test database through the real save, then reads them back and
 * compares field by field, so save and load are checked against each other. A second test walks
 * from bill to bill by number. Both rely on the number and the transaction code together picking
 * out a bill, so the same number asked for under another code must find nothing.
 */
#include "PurchaseSaveFixture.h"

#include "core/numbering/TxCode.h"
#include "purchase/bills/PurchaseBillLoad.h"
#include "purchase/save/PurchaseBillSave.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

class PurchaseLoad : public PurchaseSaveTest {
protected:
    // Returns void because ASSERT_TRUE leaves the function without a value. A refused save fails
    // with the text of its first notice, and value(0) keeps that message harmless when there is no
    // notice.
    void save(PurchaseBillDraft &b)
    {
        const PurchaseSaveResult r = savePurchaseBill(b, &conn());
        ASSERT_TRUE(r.outcome.done) << r.outcome.notices.value(0).text.toStdString();
    }
    // Searches the line's name and value pairs for an exact, case-sensitive match and gives the
    // first; a name that is absent gives an invalid QVariant.
    static QVariant column(const SavedPurchaseLine &l, const char *name)
    {
        for (const auto &[n, v] : l.columns)
            if (n == QLatin1String(name)) return v;
        return {};
    }
};

} // namespace

// What the save wrote comes back: the header and its purchase-only columns, the lines in their order with
// the master's barcode, the head values and the challans the bill took over.
TEST_P(PurchaseLoad, ASavedPurchaseReadsBackAsItWasSaved)
{
    // The draft below sets no barcode, so the 8901 expected on the loaded line has to come from
    // this item row.
    rows::item(QStringLiteral("D4"))
        .name(QStringLiteral("D4 item"))
        .set(QStringLiteral("barcode"), "8901")
        .insert(conn());
    rows::bill(QStringLiteral("CH1"), "PC").acode("SUPP").insert(conn());
    PurchaseBillDraft b =
        testPurchase(QStringLiteral("PU7"), {{QStringLiteral("D4"), QStringLiteral("N2"), 3, 20},
                                             {QStringLiteral("A1"), QStringLiteral("N1"), 2, 5}});
    b.partyBillNo = QStringLiteral("INV-44");
    b.partyBillNoShown = true;
    b.narration = QStringLiteral("by road");
    b.cash = true;
    b.paymentModeShown = true;
    b.lines[0].freeQty = 1;
    b.challans = {QStringLiteral("CH1")};
    b.extras.transport = QStringLiteral("Blue Dart");
    b.extras.supplierName = QStringLiteral("Medi Supply");
    b.extras.challanDate = QDate(2024, 4, 10);
    TotalsHead frt;
    frt.code = QStringLiteral("FRT");
    frt.type = QStringLiteral("N");
    frt.drCr = QStringLiteral("C");
    frt.amount = 5;
    frt.name = frt.code;
    frt.voucherCode = QStringLiteral("FRT");
    b.heads << frt;
    // The lines come to 3 x 20 + 2 x 5 = 70 and the FRT head adds 5, giving the net of 75 expected
    // after loading. The free quantity of 1 adds nothing.
    b.finalAmount = 70 + 5;
    save(b);

    const SavedPurchaseBill s = readSavedPurchaseBill(QStringLiteral("PU7"), TxCode::Purchase, &conn());
    ASSERT_TRUE(s.found);
    EXPECT_EQ(s.partyCode, QStringLiteral("SUPP"));
    EXPECT_EQ(s.account, QStringLiteral("PURCH"));
    EXPECT_EQ(s.partyBillNo, QStringLiteral("INV-44"));
    EXPECT_EQ(s.date.date(), QDate(2024, 4, 12));
    EXPECT_EQ(s.narration, QStringLiteral("by road"));
    EXPECT_TRUE(s.cash);
    EXPECT_DOUBLE_EQ(s.net, 75);
    EXPECT_TRUE(s.stamp.isValid());
    EXPECT_EQ(s.extras.transport, QStringLiteral("Blue Dart"));
    EXPECT_EQ(s.extras.supplierName, QStringLiteral("Medi Supply"));
    EXPECT_EQ(s.extras.challanDate, QDate(2024, 4, 10));
    EXPECT_FALSE(s.extras.orderDate.isValid()) << "no order date is no date, not the stored placeholder";

    ASSERT_EQ(s.lines.size(), 2);
    EXPECT_EQ(s.lines[0].stored.icode, QStringLiteral("D4"));
    EXPECT_EQ(s.lines[0].stored.batchNo, QStringLiteral("N2"));
    EXPECT_DOUBLE_EQ(s.lines[0].stored.freeQty, 1);
    EXPECT_EQ(s.lines[0].itemBarcode, QStringLiteral("8901"));
    // The batch number is also expected in the line's codefld1 column; trimming keeps padding in
    // the stored text from failing the comparison.
    EXPECT_EQ(toText(column(s.lines[0], "codefld1")).trimmed(), QStringLiteral("N2"));
    EXPECT_EQ(s.lines[1].stored.icode, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(s.lines[1].stored.amt, 10);

    ASSERT_EQ(s.heads.size(), 1);
    EXPECT_EQ(s.heads[0].code, QStringLiteral("FRT"));
    EXPECT_DOUBLE_EQ(toNumber(s.heads[0].value), 5);
    EXPECT_EQ(s.heads[0].drCr, QStringLiteral("C"));
    EXPECT_EQ(s.challans, QStringList{QStringLiteral("CH1")});

    // Another code's bill of the same number is not this one.
    EXPECT_FALSE(readSavedPurchaseBill(QStringLiteral("PU7"), TxCode::PurchaseReturn, &conn()).found);
    // PU8 was never saved, so an unknown number reports found as false.
    EXPECT_FALSE(readSavedPurchaseBill(QStringLiteral("PU8"), TxCode::Purchase, &conn()).found);
}

// Next and Back walk the code's own bills in number order; before nothing shown is the last bill.
TEST_P(PurchaseLoad, NextAndPreviousStayWithinTheCode)
{
    for (const char *no : {"PU1", "PU3"}) {
        PurchaseBillDraft b =
            testPurchase(QString::fromLatin1(no), {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 10}});
        save(b);
    }
    // The return's number falls between the two purchases, so a walk that ignored the code would
    // stop at PU2 instead of going from PU1 to PU3.
    PurchaseBillDraft r = testPurchase(
        QStringLiteral("PU2"), {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 10}}, TxCode::PurchaseReturn);
    save(r);
    struct Case {
        const char *shown;
        const char *next;
        const char *previous;
    };
    // With nothing shown, next gives the first bill, PU1. Stepping past either end gives an empty
    // string, and " PU1 " must act like PU1 despite its spaces.
    for (const Case &c :
         {Case{"", "PU1", "PU3"}, Case{"PU1", "PU3", ""}, Case{"PU3", "", "PU1"}, Case{" PU1 ", "PU3", ""}}) {
        const QString shown = QString::fromLatin1(c.shown);
        EXPECT_EQ(nextPurchaseBillNo(TxCode::Purchase, shown, &conn()), QString::fromLatin1(c.next))
            << c.shown;
        EXPECT_EQ(previousPurchaseBillNo(TxCode::Purchase, shown, &conn()), QString::fromLatin1(c.previous))
            << c.shown;
    }
}

DRAV_DB_TEST_KINDS(PurchaseLoad);
