/*
 * Turns a purchase or purchase return into ledger voucher lines and posts them, along with a cash
 * voucher when the bill is paid in cash. The settings are read into a policy, from which the
 * builders make their lines without touching the database; postPurchaseVouchers draws the codes,
 * calls the builders and writes. The discount never gets a line of its own: it is taken off the
 * item accounts' amounts, so the percentage, the shares and the loop over the heads must agree on
 * which head is the discount. Posting needs an order: missing ledgers refused first, then codes
 * drawn, then the bill's voucher, then the cash voucher replaced.
 */
#include "purchase/save/PurchaseVoucher.h"

#include "accounts/posting/PostingDelete.h"
#include "accounts/posting/VoucherNumbers.h"
#include "accounts/posting/VoucherPosting.h"
#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "core/numbering/VoucherCode.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/TypedSettings.h"

#include <algorithm>
#include <cmath>

namespace drav {

namespace {

bool isDisc(const TotalsHead &h)
{
    return h.code.trimmed().compare(QLatin1String("DISC"), Qt::CaseInsensitive) == 0;
}

// A bill without a mark counts as active, "Y"; any other mark goes onto the voucher lines trimmed.
QString activeOf(const PurchaseBillDraft &bill)
{
    return bill.mark.trimmed().isEmpty() ? QStringLiteral("Y") : bill.mark.trimmed();
}

// Falls back to the bill number, so a line is not left without text; a narration that was keyed is
// kept with its blanks.
QString narrationOf(const PurchaseBillDraft &bill)
{
    return bill.narration.trimmed().isEmpty() ? bill.billNo : bill.narration;
}

} // namespace

// "syisexdtl" turns on excise and cess together, while "syipexcise" turns on excise alone.
PurchaseVoucherPolicy readPurchaseVoucherPolicy()
{
    const auto yes = [](const char *code) { return settingOn(QString::fromLatin1(code)); };
    PurchaseVoucherPolicy p;
    p.itemWise = itemWiseBillAccounts();
    p.salesTax = yes("syipstaxreq");
    p.excise = yes("syisexdtl") || yes("syipexcise");
    p.cess = yes("syisexdtl");
    p.taxLedger = settingText(QStringLiteral("sylmpustax")).trimmed();
    p.exciseLedger = settingText(QStringLiteral("sylmpuex")).trimmed();
    p.cessLedger = settingText(QStringLiteral("sylmpucs")).trimmed();
    // Must follow the reading of both ledgers, as it copies the excise ledger already trimmed.
    if (p.cessLedger.isEmpty()) p.cessLedger = p.exciseLedger;
    p.cashLedger = settingText(QStringLiteral("syispaylc")).trimmed();
    return p;
}

// The tests on side, type and discount mirror those in buildPurchaseVoucher, so that a ledger is
// asked for only where a head gets a line. Without item-wise accounts the heads get none, and
// nothing is asked. Change the two together.
bool headWantsLedger(const TotalsHead &head, const PurchaseVoucherPolicy &policy)
{
    if (!policy.itemWise) return false;
    if (head.drCr != QLatin1String("D") && head.drCr != QLatin1String("C")) return false;
    if (head.type != QLatin1String("N") || isDisc(head)) return false;
    return head.amount != 0 && head.voucherCode.trimmed().isEmpty();
}

QString headLedgerMissingText(const TotalsHead &head)
{
    return QStringLiteral("No Ledger Accounty defined for ") + head.name +
           QStringLiteral(" Please define it now ");
}

double purchaseDiscountPercent(const PurchaseBillDraft &bill)
{
    // Always from the head's final amount: a percentage head may have been rounded, and the lines must
    // come to what the party is owed.
    for (const TotalsHead &h : bill.heads) {
        if (!isDisc(h)) continue;
        // Lines with a blank item code are left out here and in itemAccountShares alike, so both
        // work from the same total. Lines of 400 and 600 with a discount of 50 give 50 * 100 /
        // 1000 = 5 percent.
        double total = 0;
        for (const BillItemRow &r : bill.lines)
            if (!r.icode.trimmed().isEmpty()) total += r.amt;
        // Lines adding up to 0 would mean a division by zero; the percentage is then 0.
        return total == 0 ? 0 : h.amount * 100 / total;
    }
    return 0;
}

namespace {

// The items' amounts less the discount per item account (a line's own, else the bill's purchase account).
QList<QPair<QString, double>> itemAccountShares(const PurchaseBillDraft &bill)
{
    // The part of each line left after the discount. At 5 percent it is 0.95, so lines of 400 and
    // 600 become 380 and 570.
    const double keep = (100 - purchaseDiscountPercent(bill)) / 100;
    QList<QPair<QString, double>> amounts;
    double itemsTotal = 0;
    for (const BillItemRow &r : bill.lines) {
        if (r.icode.trimmed().isEmpty()) continue;
        itemsTotal += r.amt;
        amounts.append(
            {r.saleac.trimmed().isEmpty() ? bill.purchaseAccount : r.saleac.trimmed(), r.amt * keep});
    }
    // Takes the first discount head and stops, as purchaseDiscountPercent does; a different choice
    // would make the shares and their target disagree.
    double discount = 0;
    for (const TotalsHead &h : bill.heads)
        if (isDisc(h)) {
            discount = h.amount;
            break;
        }
    // The amounts go in unrounded together with the total they are to meet: 1000 - 50 = 950 in the
    // example of 5 percent.
    return accountShares(amounts, itemsTotal - discount);
}

// The side a head of the bill posts to: the round-off of a rounded net to whichever side evens it, other
// heads against their own side on a purchase and with it on a return, a negative amount the other way.
QString headSide(const PurchaseBillDraft &bill, const TotalsHead &h, const QString &partySide)
{
    const bool purchase = bill.tc != TxCode::PurchaseReturn;
    const double v = h.amount;
    // Tested before the head's own side, which plays no part for a rounded net. On a purchase the
    // party is credited, so a round-off of 0.40 is debited and one of -0.40 credited.
    if (bill.roundNet && h.code.toUpper() == QLatin1String("RO"))
        return v > 0 ? oppositeSide(partySide) : partySide;
    // The sign of the amount ends up in the side, as the caller posts the absolute figure. A "C"
    // head of 30 is debited on a purchase and credited on a return; at -30 it is the reverse.
    if (purchase) return v > 0 ? oppositeSide(h.drCr) : h.drCr;
    return v > 0 ? h.drCr : oppositeSide(h.drCr);
}

} // namespace

// Both sides must meet at the final amount. For an item-wise purchase with items of 1000, a
// discount of 50, a "C" head of 30 and sales tax of 20, the debits are 950, 30 and 20 and the
// party is credited 1000.
VoucherLines buildPurchaseVoucher(const PurchaseBillDraft &bill, const PurchaseVoucherPolicy &policy,
                                  const QString &voucherCode)
{
    const bool purchase = bill.tc != TxCode::PurchaseReturn;
    const QString partySide = purchase ? QStringLiteral("C") : QStringLiteral("D");
    const QString otherSide = oppositeSide(partySide);
    const QString narration = narrationOf(bill);
    VoucherLines out;
    // Appends one line and returns a reference into the list. The next append may move the
    // elements, so the reference must be used at once, as is done for refNo.
    const auto add = [&](const QString &acode, const QString &side, double amt, const QString &contra,
                         const QString &desc) -> Voucher & {
        Voucher v;
        v.voucherCode = voucherCode;
        v.tc = txCodeText(bill.tc);
        v.billNo = bill.billNo;
        v.voucherDate = isoDateTime(QDateTime(bill.date, QTime(0, 0)));
        v.active = activeOf(bill);
        v.voucherType = bill.voucherType.trimmed();
        v.acode = acode;
        v.drCr = side;
        // Every line in whole paise, so the voucher balances exactly.
        v.amt = roundTo(amt, 2);
        v.contraCode = contra;
        v.desc = desc;
        out << v;
        return out.last();
    };

    // The party's amount split over the bills it settles, then the party line itself.
    for (const auto &[ref, amt] : bill.adjustments) {
        if (amt == 0) continue;
        add(bill.partyCode, partySide, amt, bill.purchaseAccount, narration).refNo = ref;
    }
    // Once there are adjustments the split lines carry the amount and this one stays at 0: a bill
    // of 1000 settled as 600 and 400 gives party lines of 600, 400 and 0. The adjustments
    // therefore have to add up to the final amount.
    add(bill.partyCode, partySide, bill.adjustments.isEmpty() ? bill.finalAmount : 0.0, bill.purchaseAccount,
        narration);

    // Without item-wise accounts the final amount already holds heads, discount and duties, so one
    // line against the party completes the voucher.
    if (!policy.itemWise) {
        add(bill.purchaseAccount, otherSide, bill.finalAmount, bill.partyCode, narration);
        return out;
    }

    const QList<QPair<QString, double>> shares = itemAccountShares(bill);
    const QString itemNarration = bill.billNo + QStringLiteral("  ") + narration;
    for (const auto &t : shares)
        add(t.first, otherSide, t.second, bill.partyCode, itemNarration);
    // Stands in as the contra of heads on the party's side and as the sales tax ledger when none
    // is set; a bill without item lines uses its purchase account.
    const QString lastAccount = shares.isEmpty() ? bill.purchaseAccount : shares.last().first;

    for (const TotalsHead &h : bill.heads) {
        if (h.drCr != QLatin1String("D") && h.drCr != QLatin1String("C")) continue;
        // The discount has already been taken off the item shares; a line here would count it
        // twice.
        if (h.type != QLatin1String("N") || isDisc(h)) continue;
        const QString side = headSide(bill, h, partySide);
        // A line opposite the party names the party as contra; one on the party's own side names
        // the last item account instead.
        add(h.voucherCode.trimmed(), side, std::abs(h.amount),
            side == otherSide ? bill.partyCode : lastAccount, bill.billNo);
    }

    const auto duty = [&](const QString &ledger, double amt, const QString &desc) {
        add(ledger, otherSide, amt, bill.partyCode, desc);
    };
    // Sales tax gets a line only above 0, whereas excise and cess get theirs whenever the policy
    // has them on, even at 0.
    if (policy.salesTax && bill.extras.taxAmount > 0)
        duty(policy.taxLedger.isEmpty() ? lastAccount : policy.taxLedger, bill.extras.taxAmount,
             QStringLiteral("Sale Tax for (") + bill.billNo + QLatin1Char(')'));
    if (policy.excise)
        duty(policy.exciseLedger, bill.extras.exciseAmount,
             QStringLiteral("Excise for (") + bill.billNo + QLatin1Char(')'));
    if (policy.cess)
        duty(policy.cessLedger, bill.extras.eduCess,
             QStringLiteral("EDU CESS DUTY for (") + bill.billNo + QLatin1Char(')'));
    return out;
}

// Puts the party on the side opposite to the bill's own voucher, so that the payment offsets it: a
// purchase of 1000 credits the party there, and here debits the party and credits the cash ledger.
// Both lines take the same figure and so balance each other.
VoucherLines buildPurchaseCashVoucher(const PurchaseBillDraft &bill, const PurchaseVoucherPolicy &policy,
                                      const QString &voucherCode)
{
    const bool purchase = bill.tc != TxCode::PurchaseReturn;
    const QString tc = purchase ? QStringLiteral("CP") : QStringLiteral("CR");
    VoucherLines out;
    const auto add = [&](const QString &acode, const QString &side) {
        Voucher v;
        v.voucherCode = voucherCode;
        v.tc = tc;
        v.billNo = bill.billNo;
        v.refNo = bill.billNo;
        v.voucherDate = isoDateTime(QDateTime(bill.date, QTime(0, 0)));
        v.active = activeOf(bill);
        v.acode = acode;
        v.drCr = side;
        v.amt = bill.finalAmount;
        v.desc = narrationOf(bill);
        out << v;
    };
    add(policy.cashLedger, purchase ? QStringLiteral("C") : QStringLiteral("D"));
    add(bill.partyCode, purchase ? QStringLiteral("D") : QStringLiteral("C"));
    return out;
}

// Relies on the caller's transaction: a Refusal may come after the bill's voucher is posted, and
// only a rollback takes that back.
QList<Notice> postPurchaseVouchers(const PurchaseBillDraft &bill, Connection &conn)
{
    const PurchaseVoucherPolicy policy = readPurchaseVoucherPolicy();
    // The refusal names the head, which the voucher's own check of a blank ledger would not.
    for (const TotalsHead &h : bill.heads)
        if (headWantsLedger(h, policy)) throw Refusal{headLedgerMissingText(h)};
    const QDateTime when(bill.date, QTime(0, 0));
    const QString code = newVchCodeForBill(bill.tc, bill.billNo, when, &conn);
    // Both vouchers' codes are drawn before the books are locked: nothing is locked after the books. The
    // bill's code is not posted yet when the cash voucher's is drawn, so it is passed over by name.
    QString oldCode;
    QString cashCode;
    QList<Notice> told;
    // With the payment mode not shown, neither the stored cash code nor its voucher is touched.
    if (bill.paymentModeShown) {
        SqlResult q = conn.run(QStringLiteral("select vcodecash from bill where billno = ? and tc = ?"),
                               {bill.billNo, txCodeText(bill.tc)});
        if (q.next()) oldCode = toText(q.value(0)).trimmed();
        q.finish();
        // A bill still paid in cash keeps its voucher code, and a new one is drawn only when there
        // is none. When it is no longer cash the code stays blank here, which later stores null in
        // the bill.
        if (bill.cash) cashCode = oldCode;
        if (bill.cash && cashCode.isEmpty()) {
            const NewVoucherCode drawn =
                newVoucherCode(bill.tc == TxCode::PurchaseReturn ? TxCode::CashReceipt : TxCode::CashPayment,
                               bill.date, &conn, false, {code});
            cashCode = drawn.code;
            told << drawn.notices;
        }
    }
    VoucherLines lines = buildPurchaseVoucher(bill, policy, code);
    told << postVoucher(lines, {}, bill.billNo, txCodeText(bill.tc), QStringLiteral("CLIENT"), &conn);

    if (!bill.paymentModeShown) return told;
    // The old postings go before the new ones are written, since both may carry the same code and
    // a later removal would take the new lines too.
    if (!oldCode.isEmpty()) {
        if (const Outcome removed = delPostings(oldCode, {}, {}, QStringLiteral("CLIENT"), &conn);
            !removed.done)
            throw Refusal{QStringLiteral("The cash voucher ") + oldCode +
                              QStringLiteral(" of the bill cannot be replaced"),
                          MsgIcon::None, removed.notices};
    }
    if (bill.cash) {
        VoucherLines cash = buildPurchaseCashVoucher(bill, policy, cashCode);
        told << postVoucher(cash, {}, {}, {}, QStringLiteral("CLIENT"), &conn);
    }
    // A bill no longer paid in cash keeps no code of a voucher that is gone.
    conn.execute(QStringLiteral("update bill set vcodecash = ? where billno = ? and tc = ?"),
                 {cashCode.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(cashCode),
                  bill.billNo, txCodeText(bill.tc)});
    return told;
}

} // namespace drav
