/*
 * Takes one receipt against several unpaid sale bills. A date range selects the bills, the marked
 * ones are checked for a common ledger and totalled, and saving spreads the amount received over
 * them, draws a receipt number and posts the parts. The balances listed are a starting point:
 * saveBillReceipt has them judged again inside its transaction, with the bills locked, before it
 * posts. Failures come back as refusals with a text to show.
 */
#include "accounts/receipts/BillPayments.h"

#include "accounts/receipts/BillMoney.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Counters.h"

#include <cmath>

namespace drav {

namespace {

// Amounts compare within half a paisa.
constexpr double kHalfPaisa = 0.005;

// A receipt's part that is more than its bill still owes, found inside the receipt's transaction.
struct BalanceGone {};

// Whether each part stays within what its sale bill owes now, by the judge of money against bills.
bool withinBillBalances(Connection &c, const QList<BillPayment> &parts)
{
    // Must run inside the receipt's transaction, because the judge locks the bills and the locks
    // have to last until the commit. Parts that name the same bill are judged by their sum.
    QList<MoneyOnBill> money;
    for (const BillPayment &p : parts)
        money << MoneyOnBill{p.billno.trimmed(), TxCode::Sale, toNumber(p.amount)};
    return judgeMoneyOnBills(c, money, BillBalanceMeasure::Receipts).within();
}

} // namespace

// The start is included and the end is not, as unpaidSaleBills compares them. On the 10th, Today
// runs from the 9th 23:59 up to the 11th 00:00. Specified with the 1st and 3rd runs from the 1st
// 00:00 up to the 4th 00:00, so the whole last day counts.
BillDateRange payRange(PayRange range, const QDate &today, const QDate &first, const QDate &last)
{
    const auto at2359 = [](const QDate &d) { return QDateTime(d, QTime(23, 59)); };
    const QDateTime endOfToday(today.addDays(1), QTime(0, 0));
    switch (range) {
    case PayRange::Today:
        return {at2359(today.addDays(-1)), endOfToday};
    case PayRange::Yesterday:
        return {at2359(today.addDays(-3)), QDateTime(today, QTime(0, 0))};
    case PayRange::Week:
        return {at2359(today.addDays(-7)), endOfToday};
    case PayRange::Specified:
        return {QDateTime(first, QTime(0, 0)), QDateTime(last.addDays(1), QTime(0, 0))};
    case PayRange::Typed:
        break;
    }
    // An invalid start means there is no lower limit; unpaidSaleBills then leaves out that
    // condition.
    return {QDateTime(), endOfToday};
}

// A bill's balance is its net less the receipt rows of its number, worked out in an inner select
// so that the outer one can filter on it. Bills owing half a paisa or less are left out.
QList<UnpaidBill> unpaidSaleBills(const BillDateRange &range, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    QString where = QStringLiteral("b.tc = 'SA' and b.") + date + QStringLiteral(" < ?");
    QVariantList params{range.until};
    if (range.from.isValid()) {
        where += QStringLiteral(" and b.") + date + QStringLiteral(" >= ?");
        // The order of the parameters follows the markers in the condition: the end first, then
        // the start.
        params << range.from;
    }
    // Cancelled receipts need no condition: their bill rows carry 0.
    const QString sql =
        QStringLiteral("select billno, patno, partyname, acode, saleac, ramt - paid from (select b.billno, "
                       "b.patno, b.partyname, b.acode, b.saleac, b.ramt, coalesce((select sum(p.amount) from "
                       "paymenttr p where p.billno = b.billno), 0) as paid from bill b where %1) t "
                       "where ramt - paid > 0.005 order by billno")
            .arg(where);
    QList<UnpaidBill> out;
    SqlResult q = c.run(sql, params);
    while (q.next())
        out.append({toText(q.value(0)).trimmed(), toText(q.value(1)).trimmed(), toText(q.value(2)).trimmed(),
                    toText(q.value(3)).trimmed(), toText(q.value(4)).trimmed(),
                    roundTo(toNumber(q.value(5)), 2)});
    return out;
}

// One receipt credits one ledger, so the first marked bill sets the ledger and the others must
// match it, ignoring case and outer blanks. Payers are collected once each in upper case, so the
// caller can see whether the bills name different people.
Result<PaymentSelection> selectForPayment(const QList<UnpaidBill> &marked)
{
    if (marked.isEmpty())
        return Result<PaymentSelection>::failure(QStringLiteral("Please Select At least one Payment Entry"));
    PaymentSelection s;
    s.ledger = marked.first().ledger.trimmed();
    for (const UnpaidBill &b : marked) {
        // A bill without a ledger cannot be paid with the others: its money would go nowhere.
        if (s.ledger.isEmpty() || b.ledger.trimmed().compare(s.ledger, Qt::CaseInsensitive) != 0)
            return Result<PaymentSelection>::failure(QStringLiteral("Ledger Code Not Same"));
        const QString payer = b.partyName.trimmed().toUpper();
        if (!s.payers.contains(payer)) s.payers << payer;
        BillPayment p;
        p.billno = b.billNo;
        // The amount means what is owed at this stage; spreadReceipt reads it that way and
        // replaces it with the part taken.
        p.amount = b.balance;
        p.patno = b.patNo;
        p.patname = b.partyName;
        p.tc = QStringLiteral("SA");
        s.bills << p;
        s.total += b.balance;
    }
    s.total = roundTo(s.total, 2);
    return s;
}

// Built once on the first call and returned by reference. saveBillReceipt falls back to the first
// code, PA, when an entry has no kind.
const QList<PaymentKind> &paymentKinds()
{
    static const QList<PaymentKind> kinds{{"Payment", "PA"},
                                          {"Admission Advance", "BD"},
                                          {"Bill Settlement", "FS"},
                                          {"Pre Admission", "AD"},
                                          {"Previous OutStandings", "PV"}};
    return kinds;
}

// Gives the ledger to debit for a payment mode; B and D share one. An unknown mode gives empty
// text, which saveBillReceipt refuses.
QString ledgerForMode(const QString &mode)
{
    const QString m = mode.trimmed().toUpper();
    if (m == QLatin1String("C")) return QStringLiteral("CASH");
    if (m == QLatin1String("B") || m == QLatin1String("D")) return QStringLiteral("BANK");
    if (m == QLatin1String("R")) return QStringLiteral("CCARD");
    return {};
}

// Shortens a card number to its last four digits: "1234 5678 9012 3456" becomes "3456". Blanks and
// dashes are ignored for the test alone; text that does not pass it is kept as typed, without
// outer blanks.
QString cardNumberToKeep(const QString &typed)
{
    QString digits;
    for (const QChar ch : typed)
        if (!ch.isSpace() && ch != QLatin1Char('-')) digits += ch;
    bool allDigits = !digits.isEmpty();
    for (const QChar ch : digits)
        allDigits = allDigits && ch.isDigit();
    // Card numbers run to 12 digits and more; authorisation numbers are shorter.
    if (allDigits && digits.size() >= 12) return digits.right(4);
    return typed.trimmed();
}

// Pays the bills in list order and returns just those that get money. For bills of 100, 50 and 80,
// an amount of 120 gives 100 and 20, and the third is dropped. No result means the amount is not
// above 0 or is more than all the bills owe.
std::optional<QList<BillPayment>> spreadReceipt(const QList<BillPayment> &bills, double amount)
{
    double owed = 0;
    for (const BillPayment &b : bills)
        owed += toNumber(b.amount);
    if (amount <= 0 || amount > owed + kHalfPaisa) return std::nullopt;
    QList<BillPayment> out;
    double remaining = roundTo(amount, 2);
    // The loop works on a copy, so the caller's list keeps the amounts owed while the other fields
    // carry over into the part.
    for (BillPayment b : bills) {
        if (remaining <= 0) break;
        const double part = std::min(remaining, roundTo(toNumber(b.amount), 2));
        if (part <= 0) continue;
        b.amount = part;
        remaining = roundTo(remaining - part, 2);
        out << b;
    }
    return out;
}

// Draws the next number on the caller's connection, then makes sure that no stored receipt has it
// already. An empty rectno is the sign of failure, and the notices then say why.
ReceiptNumber nextReceiptNo(Connection &c)
{
    CounterNumber drawn = getNextCounter(c, QStringLiteral("REC"));
    QString rectno = drawn.number;
    if (rectno.isEmpty()) return {{}, std::move(drawn.notices)};
    if (!isRecAbsent(KeyKind::Text, rectno, QStringLiteral("RECTNO"), QStringLiteral("drav_Payment"), {}, &c))
        return {
            {},
            {Notice{QStringLiteral("SORRY NO NEW RECEIPT NO. CAN BE GENERATED.CURRENT Receipt IS ") + rectno +
                        QStringLiteral(" PLEASE CONSULT YOUR SYSTEM ADMINISTRATOR IMMEDIATELY. Receipt is "
                                       "not saved."),
                    MsgIcon::Critical}}};
    return {rectno, {}};
}

// Does the checks that need no lock first, then draws the number, judges the balances and posts in
// one transaction. The spread happens before the transaction, from the listed balances, so it has
// to be confirmed inside.
ReceiptSave saveBillReceipt(const ReceiptEntry &entry, Connection *conn)
{
    const auto refused = [](const QString &text, MsgIcon icon = MsgIcon::None) {
        return ReceiptSave{{}, Outcome::refused(text, icon)};
    };
    Connection &c = connOrMain(conn);
    const SettingsAtSave settingsAtSave(c);
    if (!entry.payDate.isValid()) return refused(QStringLiteral("Please enter Payment Date"));
    if (Outcome dated = chkReceiptDate(entry.payDate, &c); !dated.done) return {{}, std::move(dated)};
    const std::optional<QList<BillPayment>> parts = spreadReceipt(entry.bills, entry.amount);
    // spreadReceipt gives no result in two cases, and the amount tells which message fits.
    if (!parts)
        return refused(
            entry.amount <= 0
                ? QStringLiteral("Please enter Amount Received")
                : QStringLiteral("Amount Received is more than the balance of the selected bills"));
    const QString debit = ledgerForMode(entry.mode);
    if (debit.isEmpty()) return refused(QStringLiteral("Select Payment Mode "));
    // Without a ledger to credit, the receipt would have no account to post against.
    if (entry.ledger.trimmed().isEmpty()) return refused(QStringLiteral("Ledger Code Not Same"));
    QString rectno;
    QList<Notice> told;
    try {
        Transaction tx(c);
        ReceiptNumber drawn = nextReceiptNo(c);
        rectno = drawn.rectno;
        if (rectno.isEmpty()) return {{}, Outcome{false, std::move(drawn.refusal), std::nullopt}};
        // The balances shown when the bills were listed may be gone: another PC can have taken a receipt
        // against them since. They are read again here, with the bills locked until this receipt commits.
        if (!withinBillBalances(c, *parts)) throw BalanceGone{};
        // The debit ledger follows from the payment mode and the credit ledger from the bills.
        ReceiptDetails r;
        r.date = entry.payDate;
        r.rectno = rectno;
        r.amount = roundTo(entry.amount, 2);
        r.paymode = entry.mode.trimmed().toUpper();
        r.ptype = entry.kind.isEmpty() ? QStringLiteral("PA") : entry.kind;
        r.creditLedger = entry.ledger.trimmed();
        r.debitLedger = debit;
        // Reads r.paymode, so that must be set first. It is already trimmed and in upper case, so
        // a typed "r" is shortened as well; for other modes the number is kept unchanged.
        r.chqno = r.paymode == QLatin1String("R") ? cardNumberToKeep(entry.chequeNo) : entry.chequeNo;
        r.chqdt = entry.chequeDate;
        r.bankname = entry.bank;
        r.payer = entry.payer;
        r.tendered = entry.tendered;
        r.refunded = entry.refund;
        // Posts on the same connection as the judge, so the locks on the bills still hold while
        // the parts are written, and the commit comes only after that.
        told = addPayments(*parts, r, &c);
        tx.commit();
    } catch (const BalanceGone &) {
        // Same text as for an amount that was too large from the start, though here the balance
        // has shrunk since the bills were listed.
        return refused(QStringLiteral("Amount Received is more than the balance of the selected bills"));
    } catch (const Refusal &r) {
        return {{}, refusedOutcome(r)};
    } catch (const AppError &e) {
        return refused(QStringLiteral("Error in Saving Receipt ") + QString::number(e.number()) +
                       QLatin1Char(' ') + e.message());
    }
    ReceiptSave saved{rectno, {}};
    saved.outcome.done = true;
    saved.outcome.notices = told;
    return saved;
}

} // namespace drav
