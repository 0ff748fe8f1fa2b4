// A purchase or purchase return removed for good, by any road the program has for it (the window's own
// deletion, the administrator's removal of a saved bill), leaves the books and the stock as they were before
// it was saved: no voucher line points at it, its cash payment's voucher included, and every ledger's balance
// is the sum of its lines. Both kinds.
#include "PurchaseSaveFixture.h"
#include "support/OutcomeTexts.h"

#include "billing/savedbills/BillDeletion.h"
#include "core/AppState.h"
#include "core/numbering/DocumentActions.h"
#include "purchase/challans/Challan.h"
#include "purchase/save/PurchaseBillSave.h"

#include <cmath>
#include <functional>
#include <map>

using namespace drav;
using namespace drav::test;

namespace {

struct Kind {
    const char *name;
    TxCode tc;
    bool cash;
};

const Kind kKinds[] = {
    {"purchase paid in cash", TxCode::Purchase, true},
    {"purchase on credit", TxCode::Purchase, false},
    {"purchase return paid in cash", TxCode::PurchaseReturn, true},
    {"purchase return on credit", TxCode::PurchaseReturn, false},
};

// A road that removes a saved bill of the code, as its window runs it (its question answered Yes).
using Road = std::function<Outcome(const QString &billNo, TxCode tc, Connection &conn)>;

Outcome removedByAdministrator(const QString &billNo, TxCode tc, Connection &conn)
{
    Outcome r = deleteSavedBill(billNo, txCodeText(tc), &conn);
    if (!r.question) return r;
    Answers yes;
    yes.give(r.question->key, Answer::Yes);
    return deleteSavedBill(billNo, txCodeText(tc), &conn, yes);
}

Outcome deletedByItsWindow(const QString &billNo, TxCode tc, Connection &conn)
{
    return deletePurchaseBill(billNo, tc, &conn);
}

// The program's roads that remove a purchase or a purchase return, by the names its list of document actions
// gives them; one the list holds and this table does not fails the test until it is added here.
const std::map<QString, Road> &roads()
{
    static const std::map<QString, Road> byName{
        {QStringLiteral("PU delete"), &deletedByItsWindow},
        {QStringLiteral("PR delete"), &deletedByItsWindow},
        {QStringLiteral("PU removal"), &removedByAdministrator},
    };
    return byName;
}

class PurchaseRemovals : public PurchaseSaveTest {
protected:
    void SetUp() override
    {
        PurchaseSaveTest::SetUp();
        setPurchaseBillRelease(&releaseChallans);
        app().userLevel = UserLevel::Manager;
    }
    void TearDown() override
    {
        setPurchaseBillRelease({});
        PurchaseSaveTest::TearDown();
    }

    // Every ledger whose balance is not the sum of its lines, as "code balance lines".
    QStringList ledgersApartFromTheirLines()
    {
        QStringList out;
        for (const QVariantMap &row : rowsOf(
                 QStringLiteral("SELECT c.code, c.balance, (SELECT ROUND(COALESCE(SUM(CASE WHEN a.drcr = 'D' "
                                "THEN a.amt ELSE -a.amt END), 0), 3) FROM accounts a WHERE a.acode = c.code) "
                                "AS lines FROM client c ORDER BY c.code"))) {
            const double balance = row.value(QStringLiteral("balance")).toDouble();
            const double lines = row.value(QStringLiteral("lines")).toDouble();
            if (std::abs(balance - lines) > 0.005)
                out << QStringLiteral("%1 %2 %3")
                           .arg(row.value(QStringLiteral("code")).toString().trimmed())
                           .arg(balance)
                           .arg(lines);
        }
        return out;
    }
};

TEST_P(PurchaseRemovals, ARemovedPurchaseLeavesNoVoucherAndTheStockAsBefore)
{
    int n = 0;
    for (const DocumentAction &action : documentActions()) {
        if (action.road != DocumentRoad::Delete ||
            (action.tc != TxCode::Purchase && action.tc != TxCode::PurchaseReturn))
            continue;
        const auto road = roads().find(action.name);
        if (road == roads().end()) {
            ADD_FAILURE() << "no road in the test for the program's " << action.name.toStdString();
            continue;
        }
        for (const Kind &kind : kKinds) {
            if (kind.tc != *action.tc) continue;
            SCOPED_TRACE(action.name.toStdString() + ", " + kind.name);
            const QString no = QStringLiteral("R%1").arg(++n);
            const std::string before = books();
            PurchaseBillDraft d =
                testPurchase(no, {{QStringLiteral("A1"), QStringLiteral("B1"), 3, 20}}, kind.tc);
            d.paymentModeShown = true;
            d.cash = kind.cash;
            const PurchaseSaveResult saved = savePurchaseBill(d, &conn());
            ASSERT_TRUE(saved.outcome.done) << noticeTexts(saved.outcome).join('|').toStdString();
            ASSERT_GT(count(QStringLiteral("accounts"), QStringLiteral("billno = ?"), {no}), 0);

            const Outcome removed = road->second(no, kind.tc, conn());
            ASSERT_TRUE(removed.done) << noticeTexts(removed).join('|').toStdString();
            EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("billno = ? OR refno = ?"), {no, no}),
                      0)
                << "a voucher line still points at the removed bill";
            EXPECT_EQ(ledgersApartFromTheirLines(), QStringList{});
            EXPECT_EQ(books(), before) << "the books or the stock are not as before the bill";
        }
    }
}

} // namespace

DRAV_DB_TEST_KINDS(PurchaseRemovals);
