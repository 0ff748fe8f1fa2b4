#pragma once

#include "core/Outcome.h"
#include "reports/printing/PageModel.h"

#include <QString>
#include <memory>

namespace drav {

// The page receipt of one payment: the "REC" settings' head and foot texts at their heights and margins,
// and the receipt's lines in framed boxes. The details come from the payment row alone, so a missing
// settings row still shows them. Null when the payment is not found, with the text told in `refusal`.
std::shared_ptr<PageModel> buildPaymentReceiptPage(const QString &receiptNo, Outcome &refusal);

} // namespace drav
