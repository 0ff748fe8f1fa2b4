#include "billing/salebill/BillVoucherBuilder.h"

#include "accounts/posting/VoucherNumbers.h"
#include "accounts/posting/VoucherPosting.h"
#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

#include <cmath>

namespace drav {

namespace {

QString moneyLedger(PartPayMode mode)
{
    switch (mode) {
    case PartPayMode::Bank:
        return QStringLiteral("BANK");
    case PartPayMode::CreditCard:
        return QStringLiteral("CCARD");
    case PartPayMode::Cash:
        return QStringLiteral("CASH");
    case PartPayMode::None:
        break;
    }
    return {};
}

bool isDiscHead(const TotalsHead &h)
{
    return h.code.trimmed().compare(QLatin1String("DISC"), Qt::CaseInsensitive) == 0;
}

// A head that the heads' part of the voucher posts to a ledger of its own.
bool postsOwnLine(const TotalsHead &h)
{
    return h.type == QLatin1String("N") && (h.drCr == QLatin1String("D") || h.drCr == QLatin1String("C")) &&
           !h.voucherCode.trimmed().isEmpty();
}

double itemsTotalOf(const SaleBillDraft &bill)
{
    double total = 0;
    for (const BillItemRow &r : bill.lines)
        if (!r.icode.trimmed().isEmpty()) total += r.amt;
    return total;
}

// What the per-account sale lines leave out: the DISC head's final amount, unless that head posts to its own
// ledger (then the sale lines carry the items whole).
double discountOutOfSaleLines(const SaleBillDraft &bill)
{
    for (const TotalsHead &h : bill.heads)
        if (isDiscHead(h)) return postsOwnLine(h) ? 0.0 : h.amount;
    return 0;
}

} // namespace

double billDiscountPercent(const SaleBillDraft &bill)
{
    // From the head's final amount, never its typed percentage: a rounded head would leave the sale lines
    // off the party's amount by the rounding.
    const double total = itemsTotalOf(bill);
    return total == 0 ? 0 : discountOutOfSaleLines(bill) * 100 / total;
}

namespace {

// The items' amounts less the discount per sale account (a line's own, else the bill's).
QList<QPair<QString, double>> saleAccountShares(const SaleBillDraft &bill)
{
    const double keep = (100 - billDiscountPercent(bill)) / 100;
    QList<QPair<QString, double>> amounts;
    for (const BillItemRow &r : bill.lines)
        if (!r.icode.trimmed().isEmpty())
            amounts.append({r.saleac.trimmed().isEmpty() ? bill.saleAccount : r.saleac, r.amt * keep});
    return accountShares(amounts, itemsTotalOf(bill) - discountOutOfSaleLines(bill));
}

// The side a head of the bill posts to: the round-off of a rounded net to whichever side evens it, other
// heads with their own side on a sale and against it on a return, a negative amount the other way.
QString saleHeadSide(const SaleBillDraft &bill, const TotalsHead &h, const QString &partySide)
{
    const double v = h.amount;
    if (h.code.trimmed().compare(QLatin1String("RO"), Qt::CaseInsensitive) == 0 && bill.roundNet)
        return v > 0 ? oppositeSide(partySide) : partySide;
    const QString side = v > 0 ? h.drCr : oppositeSide(h.drCr);
    return bill.tc != TxCode::SaleReturn ? side : oppositeSide(side);
}

} // namespace

VoucherLines buildBillVoucher(const SaleBillDraft &bill, const BillVoucherPolicy &policy,
                              const QString &voucherCode)
{
    const bool sale = bill.tc != TxCode::SaleReturn;
    const QString partySide = sale ? QStringLiteral("D") : QStringLiteral("C");
    const QString saleNarration = bill.billNo + QStringLiteral("  ") + bill.narration;
    VoucherLines out;
    const auto add = [&](const QString &acode, const QString &side, double amt, const QString &contra,
                         const QString &desc) -> Voucher & {
        Voucher v;
        v.voucherCode = voucherCode;
        v.tc = txCodeText(bill.tc);
        v.billNo = bill.billNo;
        v.voucherDate = isoDateTime(bill.date);
        v.active = QStringLiteral("Y");
        v.acode = acode;
        v.drCr = side;
        v.amt = amt;
        v.contraCode = contra;
        v.desc = desc;
        out << v;
        return out.last();
    };

    Voucher &party = add(bill.partyCode, partySide, bill.net, bill.saleAccount, bill.narration);
    party.refNo = bill.billNo;
    if (bill.payChoice != PayChoice::Cash) {
        party.costCentre = bill.regNo;
        party.patientCode = bill.outPatientCode;
    }

    if (!policy.perAccountSales) {
        add(bill.saleAccount, oppositeSide(partySide), bill.amountAfterDiscount, bill.partyCode,
            saleNarration);
    } else {
        for (const auto &t : saleAccountShares(bill))
            add(t.first, oppositeSide(partySide), t.second, bill.partyCode, saleNarration);
    }

    for (const TotalsHead &h : bill.heads) {
        if (h.type != QLatin1String("N")) continue;
        if (h.drCr != QLatin1String("D") && h.drCr != QLatin1String("C")) continue;
        if (h.voucherCode.trimmed().isEmpty()) continue;
        const QString side = saleHeadSide(bill, h, partySide);
        add(h.voucherCode.trimmed(), side, std::abs(h.amount),
            side != partySide ? bill.partyCode : bill.saleAccount, bill.billNo);
    }

    if (policy.salesTaxInUse && bill.taxAmount > 0)
        add(policy.taxLedger, oppositeSide(partySide), bill.taxAmount, bill.partyCode,
            QStringLiteral("Sale Tax for (") + bill.billNo + QLatin1Char(')'));

    if (policy.partPayLines && bill.partPayment > 0) {
        for (const auto &[acode, side] : {std::pair{bill.partyCode, oppositeSide(partySide)},
                                          std::pair{moneyLedger(bill.partPayMode), partySide}}) {
            Voucher &l = add(acode, side, bill.partPayment, QString(), saleNarration);
            l.refNo = bill.billNo;
            l.costCentre = bill.regNo;
            l.patientCode = bill.outPatientCode;
        }
    }
    return out;
}

namespace {

// The bill's voucher under `code`, shaped by the settings and the sales-tax category.
VoucherLines billVoucherLines(const SaleBillDraft &bill, bool receiptCarriesPartPayment, const QString &code,
                              Connection &conn)
{
    BillVoucherPolicy policy;
    policy.perAccountSales = itemWiseBillAccounts();
    policy.partPayLines = !receiptCarriesPartPayment && partialPaymentShown();
    policy.salesTaxInUse = settingOn(QStringLiteral("syipstaxreq"));
    if (policy.salesTaxInUse && bill.taxAmount > 0) {
        SqlResult q = conn.run(QStringLiteral("select SLCODE from STAX where code = ?"), {bill.taxCategory});
        if (!q.next())
            throw AppError(ErrGeneral, QStringLiteral("The sales tax category ") +
                                           bill.taxCategory.trimmed() + QStringLiteral(" does not exist"));
        policy.taxLedger = toText(q.value(0)).trimmed();
    }
    return buildBillVoucher(bill, policy, code);
}

} // namespace

QList<Notice> postBillVoucher(const SaleBillDraft &bill, bool receiptCarriesPartPayment, Connection &conn)
{
    const QString code = newVchCodeForBill(bill.tc, bill.billNo, bill.date, &conn);
    VoucherLines lines = billVoucherLines(bill, receiptCarriesPartPayment, code, conn);
    return postVoucher(lines, {}, bill.billNo, txCodeText(bill.tc), QStringLiteral("CLIENT"), &conn);
}

HeldPosting postBillVoucherAhead(const SaleBillDraft &bill, bool receiptCarriesPartPayment, Connection &conn)
{
    return postVoucherAhead(billVoucherLines(bill, receiptCarriesPartPayment, bill.billNo, conn), bill.billNo,
                            bill.tc, QStringLiteral("CLIENT"), conn);
}

} // namespace drav
