/*
 * Takes money against credit sale bills and keeps a payment as one voucher in accounts: a debit to
 * the receiving ledger and a credit for each paid line. A bill's balance is not stored; it is
 * summed from the account rows that name the bill in refno, so a saved credit lowers it and a
 * cancel, which zeroes the amounts, raises it again. The functions build on each other: find the
 * owner's visits, list the bills, spread the amount, then save, where the balances are read again
 * under lock. Saved payments can be loaded, stepped through by code and cancelled, and two reports
 * group what is still owed. The installed patient resolver is the state that lasts between calls.
 */
#include "accounts/receipts/BalancePayments.h"

#include "accounts/posting/LockDates.h"
#include "accounts/posting/PostingCommon.h"
#include "accounts/posting/VoucherPosting.h"
#include "accounts/receipts/BillMoney.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/SeriesLock.h"
#include "core/numbering/TxCode.h"
#include "core/numbering/Voucher.h"
#include "core/rights/Rights.h"
#include "core/settings/TypedSettings.h"
#include "core/wiring/Doors.h"

#include <cmath>
#include <utility>

namespace drav {

namespace {

// Holds the resolver in a function-local static, built on first use, so it can be reached while
// other static objects are still being set up. It is returned by reference because the setter
// swaps it in place.
BalancePatientResolver &patientResolver()
{
    static BalancePatientResolver resolver;
    return resolver;
}

} // namespace

// Hands back the resolver that was installed before, so a caller can put it back later. An empty
// one uninstalls it.
BalancePatientResolver setBalancePatientResolver(BalancePatientResolver resolver)
{
    return std::exchange(patientResolver(), std::move(resolver));
}

// Registers a check during static initialisation. The lambda looks at the resolver when it is
// called, so one installed later is still seen.
[[maybe_unused]] const bool kBalancePatientResolverDoor =
    declareDoor("BalancePatientResolver", [] { return bool(patientResolver()); });

std::optional<BalancePatient> resolveBalancePatient(const QString &typed)
{
    // Calling an empty std::function would throw, so a missing resolver answers like a patient not
    // found; the caller cannot tell the two apart.
    if (!patientResolver()) return std::nullopt;
    return patientResolver()(typed);
}

namespace {

// Balances are rounded to 2 decimals, so the smallest one that is not zero is 0.01; half of that
// separates it from zero despite floating point noise.
constexpr double kHalfPaisa = 0.005;

// A bill's balance in the books, as a column of a query over `bill b`.
const QString kBalanceExpr = booksBalanceSql();

// Gives distinct visit numbers, blanks left out, in the order the rows arrive, which the query
// does not fix. The column name is put into the SQL text, so it must come from code and never from
// typed input; the value is bound.
QStringList visitsWhere(Connection &hosp, const QString &column, const QString &value)
{
    QStringList out;
    SqlResult q =
        hosp.run(QStringLiteral("select patno from bills where %1 = ?").arg(column), {value.trimmed()});
    while (q.next()) {
        const QString v = toText(q.value(0)).trimmed();
        if (!v.isEmpty() && !out.contains(v)) out << v;
    }
    return out;
}

// No patient named in the column: null, empty or blanks.
QString noPatient(Connection &c, bool byVisitNo)
{
    // This is the exact opposite of the length test in outstandingPatients, so a bill falls either
    // to a patient or to a party for the same byVisitNo.
    const QString id = byVisitNo ? QStringLiteral("b.patno") : QStringLiteral("b.patientcode");
    return c.dialect().lenTrim(id) + QStringLiteral("= 0");
}

// Without the voucher cancel right: the refusal.
std::optional<Outcome> refuseRight(Connection &c)
{
    // An empty optional means the right is held and the caller may go on.
    if (hasTransRight(QStringLiteral("VCH"), 2, &c)) return std::nullopt;
    return Outcome::refused(transRightRefusal(), MsgIcon::Exclamation);
}

} // namespace

// Works in two steps: the visit gives the patient code, and the code gives the visits. The inner
// block ends the first result before the second query runs on the same connection.
QStringList visitNumbersOfPatient(const QString &visitNo, Connection &hosp)
{
    QString pcode;
    {
        SqlResult q =
            hosp.run(QStringLiteral("select pcode from bills where patno = ?"), {visitNo.trimmed()});
        if (q.next()) pcode = toText(q.value(0)).trimmed();
    }
    // A blank code must stop here, or the second query would gather the visits of unrelated bills
    // whose code is empty too.
    if (pcode.isEmpty()) return {};
    return visitsWhere(hosp, QStringLiteral("pcode"), pcode);
}

QStringList visitNumbersOfCode(const QString &patientCode, Connection &hosp)
{
    // A blank code is turned away for the same reason as in visitNumbersOfPatient.
    if (patientCode.trimmed().isEmpty()) return {};
    return visitsWhere(hosp, QStringLiteral("pcode"), patientCode);
}

// Builds one condition from the kind of owner and reads the balance as a computed column of the
// same query. byParty is tested first, and byVisits then decides which identity column must be
// blank.
QList<CreditBill> creditBillsOf(const CreditBillOwner &owner, Connection *conn)
{
    Connection &c = connOrMain(conn);
    SqlPart cond{QStringLiteral("b.tc = 'SA' and b.billtype = 'R'"), {}};
    if (owner.byParty) {
        // An owner without an identity gets no bills. Without these early returns a blank party or
        // code would match bills whose column is blank, and an empty visit list would leave
        // nothing to put in the IN list.
        if (owner.party.trimmed().isEmpty()) return {};
        appendCond(cond, QStringLiteral("b.acode = ?"), {owner.party.trimmed()});
        appendCond(cond, noPatient(c, owner.byVisits));
    } else if (owner.byVisits) {
        if (owner.visitNos.isEmpty()) return {};
        appendCond(cond, c.dialect().inList(QStringLiteral("b.patno"), owner.visitNos));
    } else {
        if (owner.patientCode.trimmed().isEmpty()) return {};
        appendCond(cond, QStringLiteral("b.patientcode = ?"), {owner.patientCode.trimmed()});
    }
    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    // The three texts go in with a single arg call, which replaces the markers in one pass;
    // chained calls would search the inserted SQL for markers again. The columns are read by
    // position below, so a change to the select list must be made there too.
    SqlResult q =
        c.run(QStringLiteral("select b.billno, b.%1, b.ramt, b.acode, b.partyname, b.padd1, b.padd2, "
                             "b.padd3, b.patno, b.patientcode, %2 from bill b where %3 order by b.%1, "
                             "b.billno")
                  .arg(date, kBalanceExpr, cond.sql),
              cond.params);
    QList<CreditBill> out;
    while (q.next()) {
        CreditBill b;
        b.billNo = toText(q.value(0)).trimmed();
        b.date = toDateTime(q.value(1));
        b.amount = toNumber(q.value(2));
        b.ledger = toText(q.value(3)).trimmed();
        b.partyName = toText(q.value(4)).trimmed();
        // simplified() closes the gaps that empty address parts leave between the joining blanks.
        b.address = (toText(q.value(5)).trimmed() + QLatin1Char(' ') + toText(q.value(6)).trimmed() +
                     QLatin1Char(' ') + toText(q.value(7)).trimmed())
                        .simplified();
        b.patNo = toText(q.value(8)).trimmed();
        b.patientCode = toText(q.value(9)).trimmed();
        b.balance = roundTo(toNumber(q.value(10)), 2);
        out << b;
    }
    return out;
}

// Compares the size of the balance, not its sign, so an overpaid bill at -20 stays in the list,
// while the outstanding reports below leave it out.
QList<CreditBill> pendingCreditBills(const CreditBillOwner &owner, Connection *conn)
{
    QList<CreditBill> out;
    for (const CreditBill &b : creditBillsOf(owner, conn))
        if (std::abs(b.balance) >= kHalfPaisa) out << b;
    return out;
}

// Reads without a lock, so the answer may be out of date by the time of a save. A bill that is not
// found gives 0, the same as a settled one.
double creditBillBalance(const QString &billNo, TxCode tc, Connection *conn)
{
    Connection &c = connOrMain(conn);
    SqlResult q =
        c.run(QStringLiteral("select %1 from bill b where b.billno = ? and b.tc = ?").arg(kBalanceExpr),
              {billNo.trimmed(), txCodeText(tc)});
    return q.next() ? roundTo(toNumber(q.value(0)), 2) : 0.0;
}

// Gives one part per balance, at the same position, so the caller can match them by index. For 100
// over 60, -5 and 70 the parts are 60, 0 and 40; for 200 they are 60, 0 and 70, and the 70 left
// over is not reported.
QList<double> spreadOverBalances(double amount, const QList<double> &balances)
{
    QList<double> out;
    double remaining = roundTo(amount, 2);
    for (const double bal : balances) {
        const double part = (remaining > 0 && bal > 0) ? std::min(remaining, roundTo(bal, 2)) : 0.0;
        // Rounding after each subtraction keeps binary fractions from building up and leaving a
        // tiny remainder for a later bill.
        remaining = roundTo(remaining - part, 2);
        out << part;
    }
    return out;
}

// Blank input means the series has no voucher yet. An empty answer means there is no further code,
// and the save must refuse it rather than store it.
QString nextBalancePayCode(const QString &last)
{
    if (last.trimmed().isEmpty()) return QStringLiteral("MP00001");
    return tryNextCode(last.trimmed()).value_or(QString());
}

// Checks the entry, then in one transaction locks the series, builds the lines, judges the bills,
// allocates the code and posts. The refusals inside the try block return before tx.commit() is
// reached.
BalancePaymentSave saveBalancePayment(const BalancePaymentEntry &entry, Connection *conn)
{
    const auto refused = [](const QString &text) { return BalancePaymentSave{{}, Outcome::refused(text)}; };
    Connection &c = connOrMain(conn);
    const SettingsAtSave settingsAtSave(c);
    if (!entry.date.isValid()) return refused(QStringLiteral("Please enter the Date Of Payment"));
    if (entry.amount <= 0) return refused(QStringLiteral("Paid Amount is 0"));
    QString code;
    QList<Notice> told;
    try {
        Transaction tx(c);
        // The series lock comes before max(vcode) is read below, so two saves of the same series
        // do not work from the same last code. It also comes before the bill locks; keep that
        // order in both respects.
        lockSeries(c, QStringLiteral("accounts:") + txCodeText(entry.tc));
        QList<Voucher> lines;
        // The debit carries the whole amount and serves as the pattern for the credits, which copy
        // its date, cost centre and patient code.
        Voucher debit;
        debit.tc = txCodeText(entry.tc);
        debit.drCr = QStringLiteral("D");
        debit.acode = entry.ledger.trimmed();
        debit.amt = roundTo(entry.amount, 2);
        debit.voucherDate = isoDateTime(entry.date);
        debit.costCentre = entry.visitNo.trimmed();
        debit.patientCode = entry.patientCode.trimmed();
        lines << debit;
        // Lines with nothing paid are dropped, so spreadOverBalances may pass on its zeros. The
        // bills are looked up as sales whatever the payment's own transaction code is.
        QList<MoneyOnBill> parts;
        for (const BalancePaymentLine &l : entry.lines)
            if (l.paid > 0) parts << MoneyOnBill{l.billNo.trimmed(), TxCode::Sale, roundTo(l.paid, 2)};
        // The balances as they stand now, the bills held until this payment commits: another PC may have
        // taken money against them since they were listed.
        const BillMoneyVerdict verdict = judgeMoneyOnBills(c, parts, BillBalanceMeasure::Books);
        // The judge adds up lines that name the same bill: two lines of 60 on a bill owing 100 are
        // refused, though each would fit alone. A bill that does not exist owes 0, so a payment on
        // it is refused as well.
        if (!verdict.within()) return refused(QStringLiteral("Amount must be less  than final amount"));
        for (const MoneyOnBill &p : std::as_const(parts)) {
            Voucher credit = debit;
            credit.drCr = QStringLiteral("C");
            // The ledger comes from the bill as read under lock, not from the entry. Both this
            // account and refNo must match the bill, because the balance query joins on the two;
            // with either one wrong the bill would still show as owing.
            credit.acode = verdict.bill(p.billNo, p.tc).ledger;
            credit.amt = p.amount;
            credit.refNo = p.billNo;
            credit.desc = p.billNo + QStringLiteral("  ");
            lines << credit;
        }
        QString last;
        {
            SqlResult q =
                c.run(QStringLiteral("select max(vcode) from accounts where tc = ?"), {txCodeText(entry.tc)});
            if (q.next()) last = toText(q.value(0)).trimmed();
        }
        code = nextBalancePayCode(last);
        if (code.isEmpty()) return refused(QStringLiteral("No new voucher code can be made after ") + last);
        // The lines were built before the code was known. They all get the same one, since the
        // code and tc together are how loading and cancelling find the rows of a payment.
        for (Voucher &v : lines)
            v.voucherCode = code;
        // Posting uses the same connection, so the voucher belongs to this transaction and is
        // committed together with the code it was given.
        told = postVoucher(lines, {}, QString(), QString(), QStringLiteral("CLIENT"), &c);
        tx.commit();
    } catch (const Refusal &r) {
        return {{}, refusedOutcome(r)};
    } catch (const AppError &e) {
        return refused(e.message());
    }
    BalancePaymentSave saved{code, {}};
    saved.outcome.done = true;
    saved.outcome.notices = told;
    return saved;
}

// Rebuilds a payment from its account rows: the debit row gives ledger and amount, the others
// become bill lines. A code without rows gives an empty optional. The bill details are read
// afterwards, so the balance is today's, not the one at the time of payment.
std::optional<SavedBalancePayment> loadBalancePayment(const QString &vcode, TxCode tc, Connection *conn)
{
    Connection &c = connOrMain(conn);
    SqlResult q =
        c.run(QStringLiteral("select drcr, acode, amt, vdate, refno, ccentre, patientcode, cancelbill "
                             "from accounts where vcode = ? and tc = ? order by drcr desc, refno"),
              {vcode.trimmed(), txCodeText(tc)});
    std::optional<SavedBalancePayment> out;
    while (q.next()) {
        if (!out) {
            out.emplace();
            out->vcode = vcode.trimmed();
        }
        const bool isDebit = toText(q.value(0)).trimmed().toUpper() == QLatin1String("D");
        out->date = toDateTime(q.value(3));
        out->visitNo = toText(q.value(5)).trimmed();
        out->patientCode = toText(q.value(6)).trimmed();
        // One marked row is enough to show the whole payment as cancelled.
        out->cancelled = out->cancelled || toNumber(q.value(7)) == 1;
        if (isDebit) {
            out->ledger = toText(q.value(1)).trimmed();
            out->amount = toNumber(q.value(2));
        } else {
            SavedBalancePayment::Line l;
            l.billNo = toText(q.value(4)).trimmed();
            l.paid = toNumber(q.value(2));
            out->lines << l;
        }
    }
    // Ends the row query before the loop below runs further queries on the same connection.
    q.finish();
    if (!out) return out;
    for (SavedBalancePayment::Line &l : out->lines) {
        SqlResult b =
            c.run(QStringLiteral("select b.ramt, b.partyname, b.acode, b.padd1, b.padd2, b.padd3, %1 from "
                                 "bill b where b.billno = ? and b.tc = 'SA'")
                      .arg(kBalanceExpr),
                  {l.billNo});
        // When the bill row is gone, the line keeps its number and paid amount and the other
        // fields stay empty or 0.
        if (!b.next()) continue;
        l.billAmount = toNumber(b.value(0));
        l.partyName = toText(b.value(1)).trimmed();
        l.partyLedger = toText(b.value(2)).trimmed();
        l.address = (toText(b.value(3)).trimmed() + QLatin1Char(' ') + toText(b.value(4)).trimmed() +
                     QLatin1Char(' ') + toText(b.value(5)).trimmed())
                        .simplified();
        l.balance = roundTo(toNumber(b.value(6)), 2);
    }
    return out;
}

// The codes are compared as text, which follows number order while they are padded to one length:
// MP00009 comes before MP00010.
QString neighbourPayment(const QString &vcode, TxCode tc, PaymentStep step, Connection *conn)
{
    Connection &c = connOrMain(conn);
    QString sql;
    // The parameters are positional: tc belongs to the first marker, and the code is added only
    // for the two steps that have a second one.
    QVariantList params{txCodeText(tc)};
    switch (step) {
    case PaymentStep::First:
        sql = QStringLiteral("select min(vcode) from accounts where tc = ?");
        break;
    case PaymentStep::Last:
        sql = QStringLiteral("select max(vcode) from accounts where tc = ?");
        break;
    case PaymentStep::Previous:
        sql = QStringLiteral("select max(vcode) from accounts where tc = ? and vcode < ?");
        params << vcode.trimmed();
        break;
    case PaymentStep::Next:
        sql = QStringLiteral("select min(vcode) from accounts where tc = ? and vcode > ?");
        params << vcode.trimmed();
        break;
    }
    SqlResult q = c.run(sql, params);
    // min and max give one row even when nothing matches, with a null in it, so a missing
    // neighbour shows up as empty text and not as a missing row.
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

// Reverses a payment in place: its rows stay, so the code remains used and the payment can still
// be loaded, now with amounts of 0.
Outcome cancelBalancePayment(const QString &vcode, TxCode tc, Connection *conn)
{
    Connection &c = connOrMain(conn);
    if (vcode.trimmed().isEmpty()) return Outcome::refused(QStringLiteral("No payment is shown to cancel"));
    if (std::optional<Outcome> refused = refuseRight(c)) return *refused;
    try {
        Transaction tx(c);
        // The amounts are copied out first because the update of accounts below sets them to 0,
        // and the ledgers have to be moved back by the old figures.
        QList<std::tuple<QString, QString, double>> rows; // acode, drcr, amt
        QDateTime date;
        bool cancelled = false;
        {
            SqlResult q =
                c.run(QStringLiteral("select acode, drcr, amt, vdate, cancelbill from accounts where "
                                     "vcode = ? and tc = ?"),
                      {vcode.trimmed(), txCodeText(tc)});
            while (q.next()) {
                rows.append({toText(q.value(0)).trimmed(), toText(q.value(1)).trimmed().toUpper(),
                             toNumber(q.value(2))});
                date = toDateTime(q.value(3));
                cancelled = cancelled || toNumber(q.value(4)) == 1;
            }
        }
        // An unknown code has no rows and gets the same message as a cancelled payment.
        if (rows.isEmpty() || cancelled)
            return Outcome::refused(QStringLiteral("This bill is already canceled"));
        if (const QString refusal = lockDatesRefusal(date); !refusal.isEmpty())
            return Outcome::refused(refusal);
        lockBooks(c);
        // Takes back what each row did to its ledger. A debit of 500 lowers the balance by 500; a
        // credit of 500 is passed as -500, and subtracting that raises it by 500. A null balance
        // counts as 0.
        for (const auto &[acode, drcr, amt] : rows)
            c.execute(QStringLiteral("update client set balance = coalesce(balance, 0) - ? where code = ?"),
                      {drcr == QLatin1String("C") ? -amt : amt, acode});
        // With amt at 0 the rows add nothing to the balance query, so the bills owe the money
        // again without any test of cancelbill there.
        c.execute(QStringLiteral("update accounts set amt = 0, cancelbill = 1 where vcode = ? and tc = ?"),
                  {vcode.trimmed(), txCodeText(tc)});
        tx.commit();
    } catch (const AppError &e) {
        return Outcome::refused(QStringLiteral("Error in Saving Data ") + QString::number(e.number()) +
                                QLatin1Char(' ') + e.message());
    }
    Outcome cancelledNow;
    cancelledNow.done = true;
    return cancelledNow;
}

// The query sorts by the trimmed, upper-cased identity, so the bills of one patient follow each
// other and a single pass can group them. The inner select is there so that the outer one can
// filter on the computed balance. Overpaid bills are filtered out before the sums: balances of 300
// and -50 show as 300.
QList<OutstandingPatient> outstandingPatients(bool byVisitNo, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString id = byVisitNo ? QStringLiteral("b.patno") : QStringLiteral("b.patientcode");
    SqlResult q =
        c.run(QStringLiteral("select id, partyname, padd1, padd2, religion, ramt, bal from (select %1 as "
                             "id, b.partyname, b.padd1, b.padd2, b.religion, b.ramt, b.billno, %2 as bal "
                             "from bill b where b.tc = 'SA' and b.billtype = 'R' and %3 > 0) t where "
                             "bal > 0.005 order by upper(trim(id)), billno")
                  .arg(id, kBalanceExpr, c.dialect().lenTrim(id)));
    QList<OutstandingPatient> out;
    while (q.next()) {
        const QString rowId = toText(q.value(0));
        // Compares just with the last group, which works because of the sort order. It ignores
        // case and outer blanks as the sort does; the two must change together. Name, address and
        // religion come from the group's first bill.
        if (out.isEmpty() || out.last().id.trimmed().compare(rowId.trimmed(), Qt::CaseInsensitive) != 0) {
            OutstandingPatient p;
            p.id = rowId.trimmed();
            p.name = toText(q.value(1)).trimmed();
            p.address = toText(q.value(2)).trimmed() + QLatin1Char(' ') + toText(q.value(3)).trimmed();
            p.religion = toText(q.value(4)).trimmed();
            out << p;
        }
        out.last().billAmount += toNumber(q.value(5));
        out.last().balance = roundTo(out.last().balance + toNumber(q.value(6)), 2);
    }
    return out;
}

// Groups as outstandingPatients does, but by party account and for bills without a patient.
// max(l.name) makes the name lookup give a single value even if several client rows share the
// code, and null if there is none.
QList<OutstandingPatient> outstandingParties(bool byVisitNo, Connection *conn)
{
    Connection &c = connOrMain(conn);
    SqlResult q = c.run(
        QStringLiteral(
            "select acode, cname, padd1, padd2, ramt, bal from (select b.acode, (select max(l.name) "
            "from client l where l.code = b.acode) as cname, b.padd1, b.padd2, b.ramt, b.billno, "
            "%1 as bal from bill b where b.tc = 'SA' and b.billtype = 'R' and %2 and %3 > 0) t "
            "where bal > 0.005 order by acode, billno")
            .arg(kBalanceExpr, noPatient(c, byVisitNo), c.dialect().lenTrim(QStringLiteral("b.acode"))));
    QList<OutstandingPatient> out;
    while (q.next()) {
        const QString code = toText(q.value(0)).trimmed();
        // The trimmed account is compared with case counting, unlike the patient identities above.
        if (out.isEmpty() || out.last().id != code) {
            OutstandingPatient p;
            p.id = code;
            p.name = toText(q.value(1)).trimmed();
            p.address =
                (toText(q.value(2)).trimmed() + QLatin1Char(' ') + toText(q.value(3)).trimmed()).simplified();
            p.isParty = true;
            out << p;
        }
        out.last().billAmount += toNumber(q.value(4));
        out.last().balance = roundTo(out.last().balance + toNumber(q.value(5)), 2);
    }
    return out;
}

} // namespace drav
