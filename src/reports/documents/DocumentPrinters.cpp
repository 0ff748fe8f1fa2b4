/*
 * Connects the document names used by the voucher forms to the functions that print them. Each
 * registered handler unpacks its arguments by position from a string list, so the order here has
 * to match what the forms pass. The handlers keep their own copy of the shower, as they run after
 * this function has returned.
 */
#include "reports/documents/DocumentPrinters.h"

#include "accounts/vouchers/VoucherPrints.h"
#include "billing/savedbills/BillPrint.h"
#include "reports/documents/ReceiptPrints.h"
#include "reports/documents/VoucherPrint.h"

namespace drav {

namespace {

bool flag(const QStringList &args, int i)
{
    // A missing argument reads as an empty string and so as false.
    return args.value(i) == QLatin1String("True");
}

} // namespace

void installDocumentPrinters(const OutcomeShower &show)
{
    setVoucherPrinter(QStringLiteral("printReceiptDoc"), [show](const QStringList &a) {
        show(printReceiptDocument(a.value(0), a.value(1), flag(a, 2), a.value(3)));
    });
    setVoucherPrinter(QStringLiteral("printVoucherDoc"),
                      [show](const QStringList &a) { show(printVoucherDocument(a.value(0), flag(a, 1))); });
    setVoucherPrinter(QStringLiteral("printCreditNote"), [show](const QStringList &a) {
        show(printCreditNoteDocument(a.value(0), a.value(1), flag(a, 2)));
    });
    setVoucherPrinter(QStringLiteral("printReceipt"),
                      [show](const QStringList &a) { show(printPaymentReceipt(a.value(0), flag(a, 1))); });
    // The bills a receipt paid, printed by the bill printer with their code's layout.
    setVoucherPrinter(QStringLiteral("printBill"), [](const QStringList &a) {
        // The preview flag is third here, after the bill number and the code.
        printBill(BillPrintRequest{.billNo = a.value(0), .preview = flag(a, 2), .tc = a.value(1)});
    });
}

} // namespace drav
