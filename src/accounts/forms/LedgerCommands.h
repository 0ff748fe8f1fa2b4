#pragma once

namespace drav {

class Shell;

// "Ledger" (an account picked first), "&Ledger Analysis", the cash, bank and journal books and "Summary of
// Vouchers" of the main window's financial reports; every click opens a new window. Also installs the ledger
// opener other reports drill down through.
void registerLedgerCommands(Shell &window);

} // namespace drav
