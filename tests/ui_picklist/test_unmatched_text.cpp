// Every code, account, party and ledger box opens its list on the text typed into it: a text that begins no
// code and no name chooses no row (Enter there takes nothing and the status line says "Value not found"),
// so that a bill's number typed into an account box never books to the list's first account. Only a
// stand-in an opener gives to open its list still offers the first row.
#include "PickFixture.h"
#include "UiTest.h"

#include "accounts/vouchers/VoucherKit.h"
#include "billing/ipd/IpdHeadLookups.h"
#include "billing/refunds/RefundLists.h"
#include "billing/salebill/SaleBillCommands.h"
#include "billing/salebill/SaleHeadChecks.h"
#include "core/numbering/TxCode.h"
#include "purchase/bills/PurchaseHeader.h"
#include "purchase/bills/PurchaseSetup.h"
#include "purchase/checks/PurchaseHeaderChecks.h"
#include "reports/items/ItemDetails.h"
#include "reports/registers/RegisterOptions.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/Lookup.h"
#include "ui/picklist/MulSelForm.h"
#include "ui/picklist/PickCommands.h"

#include <QLabel>
#include <functional>

using namespace drav;
using drav::test::typeKeys;

namespace {

class UnmatchedTextTest : public PickTest {
protected:
    void SetUp() override
    {
        PickTest::SetUp();
        const auto named = [this](const char *table, const char *code, const char *name) {
            test::rows::of(QString::fromLatin1(table))
                .set(QStringLiteral("code"), QString::fromLatin1(code))
                .name(QString::fromLatin1(name))
                .insert(conn());
        };
        named("stax", "LST5", "Local 5%");
        named("panel", "P1", "City Panel");
        named("consmast", "C1", "Dr Rao");
        test::rows::bill(QStringLiteral("S0001"), QStringLiteral("SA"))
            .partyName(QStringLiteral("Ravi"))
            .acode(QStringLiteral("CASH"))
            .set(QStringLiteral("patno"), QStringLiteral("R1"))
            .insert(conn());
        test::rows::bill(QStringLiteral("S0002"), QStringLiteral("SA"))
            .partyName(QStringLiteral("Ward"))
            .set(QStringLiteral("hospsale"), QStringLiteral("S"))
            .insert(conn());
    }
    // The list the request opens, answered by Enter as a clerk presses it after typing: what Enter chose,
    // and the list's status line.
    struct Answered {
        QString code;
        QString status;
        bool shown = false;
    };
    Answered enterIn(const LookupRequest &r)
    {
        Answered a;
        const auto enter = [&a](QObject *o) {
            auto *list = qobject_cast<QDialog *>(o);
            a.shown = true;
            auto *grid = list->findChild<Grid *>();
            typeKeys(grid, QStringLiteral("\r"));
            if (auto *status = list->findChild<QLabel *>(QStringLiteral("Label1"))) a.status = status->text();
            if (auto *multi = qobject_cast<MulSelForm *>(o)) QTest::keyClick(multi->grid(), Qt::Key_F5);
            if (list->result() != QDialog::Accepted) QTest::keyClick(grid, Qt::Key_Escape);
            return list->result();
        };
        prompt.expectModal(r.multiple ? QStringLiteral("MULSEL") : QStringLiteral("lISTfORM"), enter);
        QStringList chosen;
        LookupRequest req = r;
        if (req.multiple) req.chosen = &chosen;
        a.code = showLookup(req).code;
        EXPECT_TRUE(prompt.allAnswered());
        return a;
    }
};

} // namespace

TEST_P(UnmatchedTextTest, TextMatchingNothingChoosesNoRowAndSaysSo)
{
    // The openers of the windows' boxes, each given text that is no code and begins no name of its list.
    const struct {
        const char *box;
        std::function<LookupRequest(const QString &)> request;
    } boxes[] = {
        {"Sale Refund / Credit Sale & Refund: Sales A/c", refundSaleAccountList},
        {"Sale Refund: tax category", refundTaxCategoryList},
        {"Sale Refund: sale bill", [](const QString &t) { return refundSaleBillsList(RefundKind::Sale, t); }},
        {"sale return: Sale Return A/c",
         [](const QString &t) { return saleAccountLookup(TxCode::SaleReturn, t); }},
        {"sale bill: party", billClientLookup},
        {"purchase: vendor", vendorLookup},
        {"purchase: purchase account",
         [](const QString &t) { return purchaseAccountLookup(PurchaseKind::Purchase, t, false); }},
        {"purchase: any account",
         [](const QString &t) { return purchaseAccountLookup(PurchaseKind::Purchase, t, true); }},
        {"purchase: manufacturer", manufacturerLookup},
        {"purchase: tax category", taxCategoryLookup},
        {"indoor bill: panel", panelLookup},
        {"indoor bill: consultant", consultantLookup},
        {"indoor bill: tax category", ipdTaxCategoryLookup},
        {"indoor bill: sale bill", ipdIssueLookup},
        {"vouchers: ledger", [](const QString &t) { return ledgerLookupRequest(t); }},
        {"item details: ledger",
         [](const QString &t) { return itemDetailsLookup(ItemDetailsParty::LedgerAccount, t); }},
        {"item details: registration",
         [](const QString &t) { return itemDetailsLookup(ItemDetailsParty::PatientRegNo, t); }},
        {"registers: account",
         [](const QString &t) {
             LookupRequest r = registerAccountList(false);
             r.value = t;
             return r;
         }},
        {"registers: ledger",
         [](const QString &t) {
             LookupRequest r = registerLedgerList();
             r.value = t;
             return r;
         }},
    };
    for (const auto &b : boxes) {
        for (const char *typed : {"QQ9", "S0001X"}) {
            SCOPED_TRACE(std::string(b.box) + ", typed " + typed);
            const Answered a = enterIn(b.request(QString::fromLatin1(typed)));
            EXPECT_TRUE(a.shown);
            EXPECT_EQ(a.code, QString());
            EXPECT_EQ(a.status, QString::fromLatin1(typed) + QStringLiteral("  Value not found"));
        }
    }
}

// Text that begins a name lands on that row, and Enter takes it: the typing goes on in the list.
TEST_P(UnmatchedTextTest, TextThatBeginsANameStillTakesItsRow)
{
    EXPECT_EQ(enterIn(refundSaleAccountList(QStringLiteral("sale r"))).code, QStringLiteral("SALERETU"));
    EXPECT_EQ(enterIn(vendorLookup(QStringLiteral("credit l"))).code, QStringLiteral("CREDILED"));
}

// An opener's own stand-in (no box's text) is no typing: its list offers the first row to Enter.
TEST_P(UnmatchedTextTest, AStandInThatOnlyOpensTheListOffersTheFirstRow)
{
    const Answered ledgers = enterIn(pickCommandRequest(QStringLiteral("mnuledger")));
    EXPECT_FALSE(ledgers.code.isEmpty());
    EXPECT_FALSE(ledgers.status.contains(QStringLiteral("not found")));
    EXPECT_EQ(enterIn(saleBillListLookup(TxCode::Sale, BillPayKind::Any)).code, QStringLiteral("S0001"));
}

DRAV_DB_TEST_KINDS(UnmatchedTextTest);
