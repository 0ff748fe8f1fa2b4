#pragma once

#include "billing/salebill/BillSaveTransaction.h"
#include "core/OutcomePrompt.h"

namespace drav::test {

// A sale bill saved as its form saves it: what the save returns is shown and its questions are asked
// through the prompt service, the save called again with each answer.
inline BillSaveResult saveSaleBillShown(SaleBillDraft &bill, Connection *conn = nullptr,
                                        const QString &series = {})
{
    return runAsking([&](const Answers &a) { return saveSaleBill(bill, conn, series, a); });
}

// The bill sent to Zu again as its form sends it, what the sending returns shown.
inline BillSaveResult resendSaleBillShown(const SaleBillDraft &bill)
{
    const BillSaveResult r = resendSaleBillToHospital(bill);
    showNotices(r.outcome);
    return r;
}

} // namespace drav::test
