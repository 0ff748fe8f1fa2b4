#pragma once

#include "reports/engine/OutcomeShower.h"

namespace drav {

// Registers the printers of single documents (vouchers, notes, receipts, money receipts) for the calls
// the voucher forms make; `show` shows what a printer answers (no layout, nothing found).
void installDocumentPrinters(const OutcomeShower &show);

} // namespace drav
