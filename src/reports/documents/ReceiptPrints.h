#pragma once

#include "core/Outcome.h"

#include <QString>

namespace drav {

// The money receipt of a receipt voucher in the "RP" layout: party and address, the sum in words, how it
// was paid and against which references, the amount in a ruled box. The credit lines are found by receipt
// number, or by voucher code when the number is blank.
[[nodiscard]] Outcome printMoneyReceipt(const QString &receiptNo, const QString &tc, bool preview,
                                        const QString &vcode);
// After a cash or bank receipt is saved with print: the receipt style "syrcpt" chooses the printer.
[[nodiscard]] Outcome printReceiptDocument(const QString &receiptNo, const QString &tc, bool preview,
                                           const QString &vcode);
// The receipt in the free-text layout "RCP" of the bill settings: each layout line is a template over the
// receipt's first credit line and its party, with the variables CASHBANK, CHQNO, CHQDT and BANK.
[[nodiscard]] Outcome printReceiptSet(const QString &receiptNo, const QString &tc, bool preview,
                                      const QString &vcode);
// The receipt of a patient's balance payment ("MP" layout): the bills paid and the total.
[[nodiscard]] Outcome printReceiptVoucher(const QString &receiptNo, bool preview, const QString &vcode);
// The receipt of one saved payment (`drav_Payment`): a text receipt in the "REC" settings, or, with the
// style "sysrectype" "W", the page receipt.
[[nodiscard]] Outcome printPaymentReceipt(const QString &receiptNo, bool preview);
// The page receipt of one payment as the page window shows and prints it.
[[nodiscard]] Outcome showPaymentReceipt(const QString &receiptNo);

} // namespace drav
