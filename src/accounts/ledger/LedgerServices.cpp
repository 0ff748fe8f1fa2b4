#include "accounts/ledger/LedgerServices.h"

namespace drav {

namespace {

LedgerPrinter &printerSlot()
{
    static LedgerPrinter p;
    return p;
}
SourceDocOpener &docSlot()
{
    static SourceDocOpener o;
    return o;
}
LedgerOpener &ledgerSlot()
{
    static LedgerOpener o;
    return o;
}

} // namespace

void setLedgerPrinter(LedgerPrinter printer)
{
    printerSlot() = std::move(printer);
}

bool printLedger(const LedgerAccount &ledger, const LedgerPrintSetup &setup)
{
    if (!printerSlot()) return false;
    printerSlot()(ledger, setup);
    return true;
}

void setSourceDocOpener(SourceDocOpener opener)
{
    docSlot() = std::move(opener);
}

bool openLedgerSourceDoc(const QString &tc, const QString &voucherCode)
{
    return docSlot() ? docSlot()(tc, voucherCode) : false;
}

void setLedgerOpener(LedgerOpener opener)
{
    ledgerSlot() = std::move(opener);
}

bool openLedger(const LedgerOpenRequest &request)
{
    if (!ledgerSlot()) return false;
    ledgerSlot()(request);
    return true;
}

} // namespace drav
