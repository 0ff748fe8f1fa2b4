/*
 * Keeps one replaceable callback for each service the ledger needs from other areas: printing,
 * opening a source document, opening a ledger and opening a chart. A setter fills the slot, the
 * matching request function calls what is there, and a request made on an empty slot returns
 * false.
 */
#include "accounts/ledger/LedgerServices.h"

#include "core/wiring/Doors.h"

namespace drav {

namespace {

// A static inside the function is created on first use, so the slot exists even when it is reached
// while other globals are still being set up.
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
LedgerChartOpener &chartSlot()
{
    static LedgerChartOpener o;
    return o;
}

} // namespace

void setLedgerPrinter(LedgerPrinter printer)
{
    printerSlot() = std::move(printer);
}

// The constant is there for its initialiser, which declares the door at start-up. The lambda looks
// at the slot when it is called, so a printer installed later still counts.
[[maybe_unused]] const bool kLedgerPrinterDoor =
    declareDoor("LedgerPrinter", [] { return bool(printerSlot()); });

bool printLedger(const LedgerAccount &ledger, const LedgerPrintSetup &setup)
{
    if (!printerSlot()) return false;
    printerSlot()(ledger, setup);
    // True means the printer was called; it returns no result of its own.
    return true;
}

void setSourceDocOpener(SourceDocOpener opener)
{
    docSlot() = std::move(opener);
}

[[maybe_unused]] const bool kSourceDocOpenerDoor =
    declareDoor("SourceDocOpener", [] { return bool(docSlot()); });

bool openLedgerSourceDoc(const QString &tc, const QString &voucherCode)
{
    // Here the opener's own answer is passed on, so false can also come from an installed opener.
    return docSlot() ? docSlot()(tc, voucherCode) : false;
}

void setLedgerOpener(LedgerOpener opener)
{
    ledgerSlot() = std::move(opener);
}

[[maybe_unused]] const bool kLedgerOpenerDoor =
    declareDoor("LedgerOpener", [] { return bool(ledgerSlot()); });

bool openLedger(const LedgerOpenRequest &request)
{
    if (!ledgerSlot()) return false;
    ledgerSlot()(request);
    return true;
}

Recordset ledgerChartRows(const QList<LedgerEntry> &entries)
{
    Recordset rows;
    rows.appendField(QStringLiteral("vdate"), ColumnKind::Date);
    rows.appendField(QStringLiteral("amt"), ColumnKind::Amount);
    for (const LedgerEntry &e : entries) {
        rows.addNew();
        rows.setValue(0, e.vdate.isValid() ? QVariant(e.vdate.toDateTime()) : QVariant());
        // The amount goes in without its side: a debit of 500 and a credit of 500 both give 500.
        rows.setValue(1, e.amt);
    }
    rows.moveFirst();
    return rows;
}

void setLedgerChartOpener(LedgerChartOpener opener)
{
    chartSlot() = std::move(opener);
}

[[maybe_unused]] const bool kLedgerChartOpenerDoor =
    declareDoor("LedgerChartOpener", [] { return bool(chartSlot()); });

bool openLedgerChart(const Recordset &rows, QObject *over)
{
    if (!chartSlot()) return false;
    chartSlot()(rows, over);
    return true;
}

} // namespace drav
