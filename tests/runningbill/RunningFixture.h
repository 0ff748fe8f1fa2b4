#pragma once

#include "HospLinkFixture.h"
#include "billing/counter/RunningBill.h"
#include "billing/salebill/SaleBillDraft.h"
#include "core/OutcomePrompt.h"

namespace drav::test {

// The sale's data (items A1, B2, C3 in batch B1, 10 each; the sale's ledgers) with the hospital's database
// beside it, not linked unless a test links it; the user is a manager.
class RunningTest : public HospLinkTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Saves a new running cash sale through the sale bill's save, as the sale form does.
    void openRunningBill(const QString &billNo, const QList<TestLine> &lines);
    // The bill as the counter holds it after loading: its saved lines and then `added`, totals worked out.
    SaleBillDraft counterBill(const QString &billNo, const QList<TestLine> &saved,
                              const QList<TestLine> &added);
    double number(const QString &sql, const QVariantList &params = {});
    // The stock of the item's batch over every item row.
    double batchStock(const QString &icode);
    // Debits less credits of the bill's voucher.
    double voucherImbalance(const QString &billNo);
};

// The running bill saved as the counter saves it: its messages shown and its questions asked through the
// prompt service.
inline RunningSaveResult saveRunningShown(SaleBillDraft &bill, bool complete, const QDateTime &seenStamp)
{
    return runAsking([&](const Answers &a) { return saveRunningBill(bill, complete, seenStamp, nullptr, a); })
        .result;
}

} // namespace drav::test
