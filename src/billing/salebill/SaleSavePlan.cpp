#include "billing/salebill/SaleSavePlan.h"

namespace drav {

namespace {

HospitalPosting postingOf(const SaleSaveFacts &f)
{
    if (f.postingExempt || !f.linked || !f.hasRegNo) return HospitalPosting::None;
    if (f.sale) return f.ipdMode ? HospitalPosting::PatientBill : HospitalPosting::None;
    if (f.creditNoteOn) return HospitalPosting::CreditNote;
    return f.negativeBillOn ? HospitalPosting::NegativeBill : HospitalPosting::None;
}

QString counterOf(const SaleSaveFacts &f)
{
    if (f.sale || f.returnUsesSaleSeries) return f.credit ? QStringLiteral("CRS") : QStringLiteral("CAS");
    return f.credit ? QStringLiteral("SRX") : QStringLiteral("SRT");
}

} // namespace

QString linkedWithHospitalText()
{
    return QStringLiteral("CAN'T SAVE THIS BILL AGAIN LINKED WITH ZU");
}

SaleSavePlan planSaleSave(const SaleSaveFacts &f)
{
    SaleSavePlan p;
    // A bill already in the hospital's database is not saved again from here.
    if (f.hasTrid)
        p.refusal = Notice{linkedWithHospitalText()};
    else if (f.hasCrNo)
        p.refusal =
            Notice{QStringLiteral("CAN'T SAVE THIS BILL AGAINST LINKED WITH ZU"), MsgIcon::Exclamation};
    else if (f.credit && f.creditCard)
        p.refusal = Notice{QStringLiteral("Payment mode can't be selected in Credit bill")};
    if (p.refusal) return p;

    p.posting = postingOf(f);
    p.runningBillClash = p.posting == HospitalPosting::PatientBill && f.runningBill;
    // A running bill goes into the books once, when the counter marks it complete.
    p.books = f.sale && f.linked && f.cash && !f.runningBill && f.booksOn;

    if (f.newBill && !f.hasNumber && f.useCounters) {
        p.numbering = BillNumbering::Counter;
        p.counter = counterOf(f);
        p.returnSeriesClashCheck = !f.sale && f.returnUsesSaleSeries;
    } else if (f.newBill && f.hasNumber) {
        p.numbering = BillNumbering::ConfirmShown;
    }
    // Receipts are made with a new bill only, and not when a later receipt exists: the bill's voucher then
    // carries the payment.
    p.partReceipt = f.newBill && f.partPayAllowed && f.partPayment && f.receiptDateOk;
    p.cashReceipt =
        f.newBill && f.creditTwin && f.sale && f.cashTypeOfSale && f.receiptOnCashSale && f.receiptDateOk;
    // A cash sale's own receipt paid the whole bill: an edit keeps it so, whatever the setting now says.
    p.receiptFollowsNet = !f.newBill && f.sale && f.cashTypeOfSale && !f.partPayment;
    p.voucher = f.saleAccountVouchers;
    p.returnLimited = !f.sale && f.hasRegNo && f.returnLimitOn;
    return p;
}

} // namespace drav
