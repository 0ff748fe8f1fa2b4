// Deleting or cancelling a document whose goods were sold again would take back out of a batch what is no
// longer there: refused, inside its transaction, as the purchase cancellation is, and nothing changes. A shop
// that lets stock go below zero ("syisqtbal" no) may still do it. Both kinds.
#include "PurchaseSaveFixture.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillNumber.h"
#include "core/Utility.h"
#include "core/numbering/TxCode.h"
#include "masters/stock/StockAdjustment.h"
#include "purchase/challans/Challan.h"
#include "purchase/save/PurchaseBillSave.h"
#include "stock/StockShortfall.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"

#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

// How a batch received its 10: the document that took them in, and what is then sold or returned of them.
enum class Receipt { Purchase, SaleReturn, Challan, Adjustment };

struct RemovalCase {
    const char *name;
    Receipt receipt;
    bool cancel;      // else delete
    double soldAfter; // sold from the batch after it was received
    const char *refusal;
};

// The refusals name the case's own item (%1) in batch B1.
const RemovalCase kCases[] = {
    {"purchase deleted", Receipt::Purchase, false, 8,
     "We cannot delete this purchase invoice as this will create a negative Balance of -8 in the Item %1 "
     "Name "
     "Item %1\r\n for Batch no B1"},
    {"sale return cancelled", Receipt::SaleReturn, true, 1,
     "We cannot cancel this sale return as this will create a negative Balance of -1 in the Item %1 Name "
     "Item "
     "%1\r\n for Batch no B1"},
    {"sale return deleted", Receipt::SaleReturn, false, 1,
     "We cannot delete this sale return as this will create a negative Balance of -1 in the Item %1 Name "
     "Item "
     "%1\r\n for Batch no B1"},
    {"challan cancelled", Receipt::Challan, true, 8,
     "We cannot cancel this challan as this will create a negative Balance of -8 in the Item %1 Name Item "
     "%1\r\n for Batch no B1"},
    {"challan deleted", Receipt::Challan, false, 8,
     "We cannot delete this challan as this will create a negative Balance of -8 in the Item %1 Name Item "
     "%1\r\n for Batch no B1"},
    {"stock adjustment deleted", Receipt::Adjustment, false, 8,
     "We cannot delete this stock adjustment as this will create a negative Balance of -8 in the Item %1 "
     "Name "
     "\r\n for Batch no B1"},
};

class StockRemovals : public PurchaseSaveTest {
protected:
    // An item of the case's own, kept by the one stock rule like every other.
    QString newItem(int n)
    {
        const QString code = QStringLiteral("M%1").arg(n);
        rows::item(code).name(QStringLiteral("Item ") + code).grp("G1").unit("NOS").balance(0).insert(conn());
        return code;
    }

    void buy(const QString &billNo, const QString &icode, double qty)
    {
        PurchaseBillDraft d = testPurchase(billNo, {{icode, QStringLiteral("B1"), qty, 5}});
        d.lines[0].desc = QStringLiteral("Item ") + icode;
        ASSERT_TRUE(savePurchaseBill(d, &conn()).outcome.done);
    }

    void sell(const QString &billNo, const QString &icode, double qty, TxCode tc = TxCode::Sale)
    {
        SaleBillDraft d = testSaleBill(billNo, {{icode, QStringLiteral("B1"), qty, 10}}, tc);
        const BillSaveResult r = saveSaleBill(d, &conn());
        ASSERT_TRUE(r.saved) << (r.outcome.notices.isEmpty() ? ""
                                                             : qPrintable(r.outcome.notices.first().text));
    }

    // The document that brings the batch's 10 in (a sale return brings back 1 of 10 sold), and the number and
    // code it has.
    std::pair<QString, QString> receive(Receipt receipt, const QString &icode)
    {
        switch (receipt) {
        case Receipt::Purchase:
            buy(QStringLiteral("P") + icode, icode, 10);
            return {QStringLiteral("P") + icode, QStringLiteral("PU")};
        case Receipt::SaleReturn:
            buy(QStringLiteral("P") + icode, icode, 10);
            sell(QStringLiteral("S") + icode, icode, 10);
            sell(QStringLiteral("R") + icode, icode, 1, TxCode::SaleReturn);
            return {QStringLiteral("R") + icode, QStringLiteral("SR")};
        case Receipt::Challan: {
            ChallanDraft d;
            d.billNo = QStringLiteral("CH") + icode;
            d.acode = QStringLiteral("SUPP");
            d.date = QDateTime(QDate(2024, 4, 5), QTime(9, 0));
            d.lines << ChallanLine{
                icode, QStringLiteral("Item ") + icode, QStringLiteral("B1"), {}, 0, 1, 0, 5, 10, 50};
            const ChallanSaveResult r = saveChallan(d, conn());
            EXPECT_TRUE(r.saved) << qPrintable(r.message);
            return {r.billNo, QStringLiteral("PC")};
        }
        case Receipt::Adjustment: {
            AdjustmentDraft d;
            d.acode = QStringLiteral("PARTY");
            d.date = QDateTime(QDate(2024, 4, 5), QTime(9, 0));
            d.billNo = proposeAdjustmentNo(conn());
            d.lines << AdjustmentLine{icode, QStringLiteral("B1"), {}, QStringLiteral("R"), 10};
            const AdjustmentSaveResult r = saveStockAdjustment(d, conn());
            EXPECT_TRUE(r.saved) << qPrintable(r.message);
            return {r.billNo, QStringLiteral("SZ")};
        }
        }
        return {};
    }

    // Deletes or cancels the document as its window does; the messages it gives when refused.
    std::pair<bool, QStringList> remove(const RemovalCase &c, const QString &no, const QString &tc)
    {
        Outcome o;
        if (c.receipt == Receipt::Challan) {
            if (c.cancel) {
                o = cancelChallan(no, QStringLiteral("wrong party"), conn());
            } else {
                QString message;
                o.done = deleteChallan(no, conn(), &message);
                if (!o.done) o.tell(message);
            }
        } else if (c.receipt == Receipt::Adjustment) {
            QString message;
            o.done = deleteStockAdjustment(no, conn(), &message);
            if (!o.done) o.tell(message);
        } else if (c.cancel) {
            o = cancelBill({no, tc}, QStringLiteral("wrong party"), &conn()).outcome;
        } else if (tc == QLatin1String("PU")) {
            o = deletePurchaseBill(no, *txCodeFrom(tc), &conn());
        } else {
            o = deleteBill(conn(), no, tc);
        }
        return {o.done, noticeTexts(o)};
    }
};

} // namespace

// Each document twice, in an item of its own: removed while its goods are all there, it goes and the batch
// follows; removed after they were sold again, it is refused.
TEST_P(StockRemovals, ARemovalThatWouldLeaveABatchBelowZeroIsRefused)
{
    int n = 0;
    for (const RemovalCase &c : kCases) {
        SCOPED_TRACE(c.name);
        const QString kept = newItem(++n);
        const auto [keptNo, keptTc] = receive(c.receipt, kept);
        const double held = batchStockWithout(kept, QStringLiteral("B1"), {}, {}, conn());
        const auto [removed, why] = remove(c, keptNo, keptTc);
        EXPECT_TRUE(removed) << qPrintable(why.join(QLatin1Char('|')));
        EXPECT_EQ(batchStockWithout(kept, QStringLiteral("B1"), {}, {}, conn()),
                  held - (c.receipt == Receipt::SaleReturn ? 1 : 10));

        const QString icode = newItem(++n);
        const auto [no, tc] = receive(c.receipt, icode);
        sell(QStringLiteral("X") + icode, icode, c.soldAfter);
        const std::string before = books();
        const auto [done, told] = remove(c, no, tc);
        EXPECT_FALSE(done);
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.refusal).arg(icode)))
            << qPrintable(told.join(QLatin1Char('|')));
        EXPECT_EQ(books(), before) << "a refused removal changed something";
        EXPECT_EQ(batchStockWithout(icode, QStringLiteral("B1"), {}, {}, conn()),
                  10 - c.soldAfter - (c.receipt == Receipt::SaleReturn ? 9 : 0));

        // A shop that lets stock go below zero removes it all the same.
        setTun(QStringLiteral("syisqtbal"), QStringLiteral("N"));
        EXPECT_TRUE(remove(c, no, tc).first);
        EXPECT_EQ(batchStockWithout(icode, QStringLiteral("B1"), {}, {}, conn()), -c.soldAfter);
        EXPECT_DOUBLE_EQ(itemBalance(icode), -c.soldAfter) << "the kept balance left its rows";
        setTun(QStringLiteral("syisqtbal"), QStringLiteral("Y"));
    }
}

DRAV_DB_TEST_KINDS(StockRemovals);
