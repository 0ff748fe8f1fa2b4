#pragma once

#include "SaveFixture.h"
#include "billing/refunds/RefundEngine.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "stock/BillItemRow.h"
#include "support/DbTest.h"

#include <QVariantMap>

namespace drav::test {

// The refund's other steps as its window runs them: what they return is shown through the prompt service.
inline QString proposeRefundNoShown(const QString &series)
{
    const RefundNoProposal p = proposeRefundNo(mainConn(), series);
    showNotices(p.outcome);
    return p.billNo;
}
inline LoadedSaleBill loadSaleBillShown(const QString &saleBillNo, RefundKind kind, const QString &regNo,
                                        const QStringList &taken, const QString &refundNo)
{
    LoadedSaleBill s = loadSaleBillForRefund(saleBillNo, kind, regNo, taken, refundNo);
    showNotices(s.outcome);
    return s;
}
inline bool shownDone(const Outcome &o)
{
    showNotices(o);
    return o.done;
}

// A refund saved as its form saves it: what the save returns is shown through the prompt service.
inline RefundSaveResult saveRefundShown(RefundDraft &refund, Connection *conn = nullptr)
{
    RefundSaveResult r = saveRefund(refund, conn);
    showNotices(r.outcome);
    return r;
}

// A fresh database with the default data (ledgers and counters as a new shop has them), items A1 and B2
// bought into batches B1 and B2 (20 each), and the sales-tax category "VAT5" posting to "LST".
// The sale fixture's helpers over a database made by the default data instead of its own ledgers.
class RefundTest : public SaveTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }

    // A line of a purchase bought on 01/Apr/2024: 20 at 5.00 from "SUPP"; a null batch is an item kept
    // without batches.
    static BillItemRow purchaseLine(const QString &billNo, const QString &icode, const QString &batch);
    // A cash sale to the "CASH" ledger through the sale's own save; `regNo` marks it an issue to that
    // admitted patient.
    void sell(const QString &billNo, const QList<TestLine> &lines, double taxPercent = 0,
              const QString &regNo = {});
    // A new refund of that kind against the sale bill with the quantities given per loaded line.
    RefundDraft refundOf(const QString &saleBillNo, const QList<double> &qtys,
                         RefundKind kind = RefundKind::Sale, const QString &regNo = {});
};

} // namespace drav::test
