#pragma once

#include "core/Outcome.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace drav {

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
