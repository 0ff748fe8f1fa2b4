#pragma once

#include "core/Outcome.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <limits>

namespace drav {

// The amounts a cheque prints as they were typed, to the paisa: the largest power of ten below which a
// double holds every amount of paise within half a paisa, so that the cheque's figures and words, rounded to
// the paisa, say the amount typed (10^13). Past it they need not: 80000000000000.1 is held as ...000.09375
// and would print "Nine Paise".
constexpr double chequeExactBound()
{
    double bound = 1;
    while (bound * 10 * std::numeric_limits<double>::epsilon() < 0.01)
        bound *= 10;
    return bound;
}

// The voucher forms' printing. The document printers register themselves by the call's name (`what`);
// a hook, when set, takes every call instead (tests record them so). `args` are the arguments as text.
using VoucherPrintHook = std::function<void(const QString &what, const QStringList &args)>;
void setVoucherPrintHook(VoucherPrintHook hook);
using VoucherPrinter = std::function<void(const QStringList &args)>;
void setVoucherPrinter(const QString &what, VoucherPrinter printer);

void printReceiptDoc(const QString &receiptNo, const QString &tc, bool preview, const QString &vcode);
void printVoucherDoc(const QString &vcode, bool preview);
void printCheque(const QString &account, const QString &vcode);
void printCreditNote(const QString &number, const QString &tc, bool preview);
// A payment receipt by its number, and a bill by its number and transaction code.
void printReceipt(const QString &receiptNo, bool preview);
void printBill(const QString &billNo, const QString &tc, bool preview);
// The print settings of a page layout ("PP", "RP", "CN" ...); changing them needs the settings right, which
// managers hold. Refused with its message (for the form to show) without it.
Outcome openReceiptSetting(const QString &ftype, const QString &tabCaption, const QString &formCaption);

} // namespace drav
