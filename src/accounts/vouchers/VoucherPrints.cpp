/*
 * Passes each print request, by name and with its arguments as text, to one receiver: the hook
 * when set, else the printer registered under that name. The print functions only fix the order of
 * the arguments, which a printer must read by position. Hook and printers are shared by the whole
 * program.
 */
#include "accounts/vouchers/VoucherPrints.h"

#include "core/AppState.h"
#include "core/rights/Rights.h"
#include "core/wiring/Doors.h"

#include <QHash>

namespace drav {

namespace {

// Kept inside a function, like the printers' table, so it is built at first use and can be reached
// while other globals are still being initialised.
VoucherPrintHook &hook()
{
    static VoucherPrintHook h;
    return h;
}

QHash<QString, VoucherPrinter> &printers()
{
    static QHash<QString, VoucherPrinter> p;
    return p;
}

void call(const char *what, const QStringList &args)
{
    const QString name = QString::fromLatin1(what);
    if (hook()) {
        hook()(name, args);
        return;
    }
    // A name without a printer gives an empty function, and the request ends here silently.
    if (const VoucherPrinter printer = printers().value(name)) printer(args);
}

// Each print the voucher forms ask for by name is a door of its own.
bool declarePrinterDoor(const char *what)
{
    // The lambda keeps the pointer, not a copy, so `what` must outlive the door, as a literal
    // does. It looks the printer up when asked, so later registrations count.
    return declareDoor((QByteArray("VoucherPrinter ") + what).constData(),
                       [what] { return bool(printers().value(QString::fromLatin1(what))); });
}

[[maybe_unused]] const bool kPrinterDoors =
    declarePrinterDoor("printReceiptDoc") && declarePrinterDoor("printVoucherDoc") &&
    declarePrinterDoor("printCheque") && declarePrinterDoor("printReceipt") &&
    declarePrinterDoor("printBill") && declarePrinterDoor("printCreditNote") &&
    declarePrinterDoor("frmreceiptsetting");

QString flag(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

void setVoucherPrintHook(VoucherPrintHook h)
{
    hook() = std::move(h);
}

// Registering a name again replaces its earlier printer.
void setVoucherPrinter(const QString &what, VoucherPrinter printer)
{
    printers().insert(what, std::move(printer));
}

void printReceiptDoc(const QString &receiptNo, const QString &tc, bool preview, const QString &vcode)
{
    call("printReceiptDoc", {receiptNo, tc, flag(preview), vcode});
}

void printVoucherDoc(const QString &vcode, bool preview)
{
    call("printVoucherDoc", {vcode, flag(preview)});
}

void printCheque(const QString &account, const QString &vcode)
{
    call("printCheque", {account, vcode});
}

void printReceipt(const QString &receiptNo, bool preview)
{
    call("printReceipt", {receiptNo, flag(preview)});
}

void printBill(const QString &billNo, const QString &tc, bool preview)
{
    call("printBill", {billNo, tc, flag(preview)});
}

void printCreditNote(const QString &number, const QString &tc, bool preview)
{
    call("printCreditNote", {number, tc, flag(preview)});
}

Outcome openReceiptSetting(const QString &ftype, const QString &tabCaption, const QString &formCaption)
{
    // Judged before call(), so not even the hook hears of a refused request.
    if (!isManager(app().userLevel))
        return Outcome::refused(QStringLiteral("You are not allowed to change the print settings."));
    call("frmreceiptsetting", {ftype, tabCaption, formCaption});
    Outcome opened;
    opened.done = true;
    return opened;
}

} // namespace drav
