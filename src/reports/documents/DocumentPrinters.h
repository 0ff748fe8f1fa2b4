#pragma once

namespace drav {

// Registers the printers of single documents (vouchers, notes, receipts, money receipts) for the calls
// the voucher forms make.
void installDocumentPrinters();

} // namespace drav
