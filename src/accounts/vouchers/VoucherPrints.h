#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace drav {

// The voucher forms' printing, until the documents have layouts: every call goes to one settable function
// (none set: nothing prints). `what` is the call's name, `args` its arguments as text.
using VoucherPrintHook = std::function<void(const QString &what, const QStringList &args)>;
void setVoucherPrintHook(VoucherPrintHook hook);

void printReceiptDoc(const QString &receiptNo, const QString &tc, bool preview, const QString &vcode);
void printVoucherDoc(const QString &vcode, bool preview);
void printCheque(const QString &account, const QString &vcode);
void printCreditNote(const QString &number, const QString &tc, bool preview);
// A payment receipt by its number, and a bill by its number and transaction code.
void printReceipt(const QString &receiptNo, bool preview);
void printBill(const QString &billNo, const QString &tc, bool preview);
// The print settings of a page layout ("PP", "RP", "CN" ...); changing them needs the settings right, which
// managers hold. False, after the refusal, without it.
bool openReceiptSetting(const QString &ftype, const QString &tabCaption, const QString &formCaption);

} // namespace drav
