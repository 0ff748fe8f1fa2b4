/*
 * Reads and writes what the counter needs about a patient: the Patient row, a debtor ledger in
 * client, the patient's bills and balance, and receipts against those bills. Functions that touch
 * the database take the connection passed in, or the main one when none is given. Bills belong to
 * a patient through dravpcode. The saves check what was typed before they open a transaction,
 * write inside it, and turn an AppError raised there into a refused outcome. A saved patient or
 * receipt answers its new number, and an empty number goes with a refusal.
 */
#include "billing/counter/CounterPatients.h"

#include "accounts/receipts/BillMoney.h"
#include "accounts/receipts/BillPayments.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/db/RowWriter.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/SeriesLock.h"
#include "core/settings/TypedSettings.h"

#include <cmath>

namespace drav {

namespace {

// The column name goes into the SQL as it stands, so it must be a fixed name from the code and not
// typed text. The text itself travels as a parameter, and the escape clause has to name the same
// character that escapeLike puts before wildcards.
void addContains(SqlPart &cond, const QString &column, const QString &text)
{
    appendCond(cond, column + QStringLiteral(" like ? escape '\\'"),
               {QLatin1Char('%') + escapeLike(text.trimmed()) + QLatin1Char('%')});
}

// The pattern alone, for conditions that test two columns and so need the same text as two
// parameters.
QString likeOf(const QString &text)
{
    return QLatin1Char('%') + escapeLike(text.trimmed()) + QLatin1Char('%');
}

CounterSave refusedSave(const QString &text, MsgIcon icon = MsgIcon::None)
{
    return {QString(), Outcome::refused(text, icon)};
}

// SQL answers a sum over no rows with one row holding null, so a patient without bills comes
// through toNumber and not through the 0.0 branch.
double sumOf(Connection &c, const QString &sql, const QVariantList &params)
{
    SqlResult q = c.run(sql, params);
    return q.next() ? toNumber(q.value(0)) : 0.0;
}

} // namespace

// Blank fields add no condition, so a search with nothing filled in lists the whole Patient table,
// in code order.
QList<CounterPatient> searchCounterPatients(const PatientCriteria &k, Connection *conn)
{
    Connection &c = connOrMain(conn);
    // Keeps the where clause valid when no field is filled in.
    SqlPart cond{QStringLiteral("1=1"), {}};
    if (!k.code.trimmed().isEmpty()) addContains(cond, QStringLiteral("code"), k.code);
    const QString sex = k.sex.trimmed().toUpper();
    // Other text is ignored rather than matched to nothing: "Male" becomes "MALE", equals neither
    // letter, and the list shows both sexes.
    if (sex == QLatin1String("M") || sex == QLatin1String("F"))
        appendCond(cond, QStringLiteral("upper(sex) = ?"), {sex});
    if (!k.name.trimmed().isEmpty()) addContains(cond, QStringLiteral("name"), k.name);
    // The brackets hold the two address columns together. Without them "and" would bind tighter
    // than "or", and a match on addr2 would let a row past the other conditions.
    if (!k.address.trimmed().isEmpty())
        appendCond(cond, QStringLiteral("(addr1 like ? escape '\\' or addr2 like ? escape '\\')"),
                   {likeOf(k.address), likeOf(k.address)});
    if (!k.city.trimmed().isEmpty()) addContains(cond, QStringLiteral("city"), k.city);
    if (!k.phone.trimmed().isEmpty())
        appendCond(cond, QStringLiteral("(phone1 like ? escape '\\' or mobile like ? escape '\\')"),
                   {likeOf(k.phone), likeOf(k.phone)});
    SqlResult q = c.run(
        QStringLiteral(
            "select code, name, sex, age, mobile, addr1, city, state from Patient where %1 order by code")
            .arg(cond.sql),
        cond.params);
    QList<CounterPatient> out;
    while (q.next())
        out.append({toText(q.value(0)).trimmed(), toText(q.value(1)).trimmed(), toText(q.value(2)).trimmed(),
                    int(toNumber(q.value(3))), toText(q.value(4)).trimmed(), toText(q.value(5)).trimmed(),
                    toText(q.value(6)).trimmed(), toText(q.value(7)).trimmed()});
    return out;
}

// Matches the whole trimmed code, unlike the search. A blank code answers nothing without asking
// the database.
std::optional<CounterPatient> findCounterPatient(const QString &code, Connection *conn)
{
    if (code.trimmed().isEmpty()) return std::nullopt;
    Connection &c = connOrMain(conn);
    SqlResult q = c.run(
        QStringLiteral("select code, name, sex, age, mobile, addr1, city, state from Patient where code = ?"),
        {code.trimmed()});
    if (!q.next()) return std::nullopt;
    return CounterPatient{toText(q.value(0)).trimmed(), toText(q.value(1)).trimmed(),
                          toText(q.value(2)).trimmed(), int(toNumber(q.value(3))),
                          toText(q.value(4)).trimmed(), toText(q.value(5)).trimmed(),
                          toText(q.value(6)).trimmed(), toText(q.value(7)).trimmed()};
}

// Three sums, rounded to two decimals at the end: 1000 billed on credit, 200 returned and 300 paid
// leave 500. The result is negative when returns and receipts together exceed the bills.
double previousBalance(const QString &code, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QVariantList key{code.trimmed()};
    const double billed = sumOf(
        c, QStringLiteral("select sum(ramt) from bill where dravpcode = ? and tc = 'SA' and billtype = 'R'"),
        key);
    // Without credit sales the answer is 0, and returns and receipts are not read at all.
    if (billed <= 0) return 0;
    const double returned = sumOf(
        c, QStringLiteral("select sum(ramt) from bill where dravpcode = ? and tc = 'SR' and billtype = 'R'"),
        key);
    const double paid = sumOf(c, QStringLiteral("select sum(amount) from paymenttr where pcode = ?"), key);
    return roundTo(billed - returned - paid, 2);
}

QString shownSex(const QString &stored)
{
    const QString sex = stored.trimmed().toUpper();
    if (sex == QLatin1String("M")) return QStringLiteral("Male");
    if (sex == QLatin1String("F")) return QStringLiteral("Female");
    return QStringLiteral("None");
}

// Takes no lock, so two callers may be shown the same code; the save asks again once it holds the
// series lock. An empty answer means tryNextCode found no code after the last one, which the save
// refuses.
QString proposedPatientCode(Connection *conn)
{
    Connection &c = connOrMain(conn);
    SqlResult q = c.run(QStringLiteral("select max(code) from Patient"));
    const QString last = q.next() ? toText(q.value(0)).trimmed() : QString();
    return last.isEmpty() ? QStringLiteral("P00001") : tryNextCode(last).value_or(QString());
}

CounterSave saveCounterPatient(const NewCounterPatient &p, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const SettingsAtSave settingsAtSave(c);
    QString sex;
    // The form's words are compared exactly, so "M" or "male" leaves sex empty and is refused
    // below.
    if (p.sex == QLatin1String("Male")) sex = QStringLiteral("M");
    if (p.sex == QLatin1String("Female")) sex = QStringLiteral("F");
    if (sex.isEmpty()) {
        return refusedSave(QStringLiteral("Select Sex"));
    }
    int age = 0;
    // A blank age is allowed and stored as 0.
    if (!p.age.trimmed().isEmpty()) {
        // Rounded before the range is tested: 150.4 becomes 150 and passes, 150.6 becomes 151 and
        // is refused.
        const double a = std::round(toNumber(p.age));
        if (a < 0 || a > 150) {
            return refusedSave(QStringLiteral("Please enter a valid Age"));
        }
        age = int(a);
    }
    QString code;
    try {
        Transaction tx(c);
        // The lock must come before the highest code is read. Taken after it, two counters could
        // read the same last code and both try to insert its successor.
        lockSeries(c, QStringLiteral("Patient"));
        code = proposedPatientCode(&c);
        if (code.isEmpty()) {
            return refusedSave(QStringLiteral("No new patient code can be generated"));
        }
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("code"), code);
        addUpdCol(cols, QStringLiteral("name"), p.name);
        addUpdCol(cols, QStringLiteral("Sex"), sex);
        addUpdCol(cols, QStringLiteral("Age"), age);
        addUpdCol(cols, QStringLiteral("addr1"), p.addr1);
        addUpdCol(cols, QStringLiteral("addr2"), p.addr2);
        addUpdCol(cols, QStringLiteral("addr3"), p.addr3);
        addUpdCol(cols, QStringLiteral("phone1"), p.phone);
        addUpdCol(cols, QStringLiteral("Mobile"), p.mobile);
        addUpdCol(cols, QStringLiteral("City"), p.city);
        addUpdCol(cols, QStringLiteral("State"), p.state);
        writeTableRow(QStringLiteral("Patient"), WriteMode::Insert, cols, {}, &c);
        tx.commit();
    } catch (const AppError &e) {
        return refusedSave(QStringLiteral("Threre is some problem in Saving data. Error Description ") +
                           e.message());
    }
    return {code, Outcome{true}};
}

// The ledger code is the one typed, not drawn from a series, so it is looked up in client within
// the same transaction as the insert.
Outcome savePatientLedger(const PatientLedger &l, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString code = l.code.trimmed();
    if (code.isEmpty()) {
        return Outcome::refused(QStringLiteral("Please enter the Code"));
    }
    try {
        Transaction tx(c);
        if (!isRecAbsent(KeyKind::Text, code, QStringLiteral("code"), QStringLiteral("client"), {}, &c)) {
            return Outcome::refused(QStringLiteral("Code Already Exist..."));
        }
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("code"), code);
        addUpdCol(cols, QStringLiteral("name"), l.name);
        addUpdCol(cols, QStringLiteral("grp"), QStringLiteral("DEBTOR"));
        addUpdCol(cols, QStringLiteral("addr1"), l.addr1);
        addUpdCol(cols, QStringLiteral("addr2"), l.addr2);
        addUpdCol(cols, QStringLiteral("addr3"), l.addr3);
        addUpdCol(cols, QStringLiteral("phone1"), l.phone);
        writeTableRow(QStringLiteral("client"), WriteMode::Insert, cols, {}, &c);
        tx.commit();
    } catch (const AppError &e) {
        return Outcome::refused(QStringLiteral("Threre is some problem in Saving data. Error Description ") +
                                e.message());
    }
    return Outcome{true};
}

// Lists bills of any code, returns included, oldest first. A bill without payments has a null sum,
// which coalesce turns into 0 so that its balance is its full amount.
QList<CounterBill> counterPatientBills(const QString &code, Connection *conn)
{
    Connection &c = connOrMain(conn);
    // "date" is a type name or keyword in SQL, so the dialect quotes it in its own way.
    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    SqlResult q =
        c.run(QStringLiteral("select b.%1, b.billno, b.tc, b.ramt, coalesce((select sum(p.amount) from "
                             "paymenttr p where p.billno = b.billno), 0), b.acode from bill b where "
                             "b.dravpcode = ? order by b.%1, b.billno")
                  .arg(date),
              {code.trimmed()});
    QList<CounterBill> out;
    while (q.next())
        out.append({toDateTime(q.value(0)), toText(q.value(1)).trimmed(), toText(q.value(2)).trimmed(),
                    toNumber(q.value(3)), toNumber(q.value(4)), toText(q.value(5)).trimmed()});
    return out;
}

CounterSave saveCounterReceipt(const CounterReceipt &r, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const SettingsAtSave settingsAtSave(c);
    const QString mode = r.mode.trimmed().toUpper();
    if (mode != QLatin1String("CASH") && mode != QLatin1String("BANK")) {
        return refusedSave(QStringLiteral("Select Payment Mode "));
    }
    const bool bank = mode == QLatin1String("BANK");
    if (bank && r.chequeNo.trimmed().isEmpty()) {
        return refusedSave(QStringLiteral("if Payment Mode is BANK ,then Cheque No Can not be Blank"));
    }
    if (!r.date.isValid()) {
        return refusedSave(QStringLiteral("Please enter the Date"));
    }
    QList<CounterPayment> parts;
    double total = 0;
    for (const CounterPayment &p : r.payments) {
        // Rows with no amount, a negative amount or no bill number are passed over, so total
        // covers exactly the rows kept in parts.
        if (p.amount <= 0 || p.billNo.trimmed().isEmpty()) continue;
        parts << p;
        // Rounded at each step so that binary fractions do not pile up: 0.1 and 0.2 give 0.3. A
        // lone 0.004 rounds to 0 and is refused below.
        total = roundTo(total + p.amount, 2);
    }
    if (total <= 0) {
        return refusedSave(QStringLiteral("Can not save ,total Current Payment is 0.00"));
    }
    QString rectno;
    QList<Notice> told;
    try {
        Transaction tx(c);
        // The number first, then the bills: the order every receipt takes its locks in.
        ReceiptNumber drawn = nextReceiptNo(c);
        rectno = drawn.rectno;
        // No number was drawn, so the reason that came with the draw is passed on unchanged.
        if (rectno.isEmpty()) return {{}, Outcome{false, std::move(drawn.refusal), std::nullopt}};
        QList<MoneyOnBill> money;
        bool unknownCode = false;
        for (const CounterPayment &p : parts) {
            // Only noted here, so that the ledger refusal keeps its place before the balance one.
            // If no payment has a code, money stays empty, no ledger is found and the ledger
            // message is the one shown.
            if (!p.tc)
                unknownCode = true;
            else
                money << MoneyOnBill{p.billNo.trimmed(), *p.tc, roundTo(p.amount, 2)};
        }
        // Read under the bills' locks: another counter may be taking a receipt against them at this moment.
        const BillMoneyVerdict verdict = judgeMoneyOnBills(c, money, BillBalanceMeasure::Receipts);
        QStringList ledgers;
        for (const HeldBill &b : verdict.bills)
            if (b.found && !ledgers.contains(b.ledger, Qt::CaseInsensitive)) ledgers << b.ledger;
        // The receipt credits a single ledger, so it needs exactly one name that is not blank.
        // Names differing only in case count as one, and bills that were not found add none.
        if (ledgers.size() != 1 || ledgers.first().isEmpty()) {
            return refusedSave(
                QStringLiteral("Either LedgerCode no Defined , Or It is different for same billno"));
        }
        if (unknownCode || !verdict.within()) {
            return refusedSave(QStringLiteral("Current Payment can no be greater then Balance"));
        }
        QList<BillPayment> bills;
        for (const CounterPayment &p : parts) {
            BillPayment cp;
            cp.billno = p.billNo.trimmed();
            // Rounded just as it was for the judge, so the amount saved is the amount that was
            // checked.
            cp.amount = roundTo(p.amount, 2);
            cp.patientCode = r.patientCode.trimmed();
            cp.payDate = r.date;
            cp.tc = QStringLiteral("RC");
            bills << cp;
        }
        // One receipt stands over all the bill payments: their common ledger is credited with the
        // total, and CASH or BANK is debited.
        ReceiptDetails d;
        d.date = r.date;
        d.rectno = rectno;
        d.amount = total;
        d.paymode = bank ? QStringLiteral("B") : QStringLiteral("C");
        d.creditLedger = ledgers.first();
        d.debitLedger = bank ? QStringLiteral("BANK") : QStringLiteral("CASH");
        d.chqno = r.chequeNo.trimmed();
        d.payer = r.patientName;
        d.tendered = 0;
        d.refunded = 0;
        told = addPayments(bills, d, &c);
        tx.commit();
    } catch (const Refusal &r) {
        // A Refusal keeps its own message through refusedOutcome, while the AppError handler below
        // shows its message as critical.
        return {{}, refusedOutcome(r)};
    } catch (const AppError &e) {
        return refusedSave(e.message(), MsgIcon::Critical);
    }
    return {rectno, Outcome{true, told, {}}};
}

// The upper bound is midnight after the last day and is excluded. For 1 to 3 March it is 4 March
// 00:00, so a receipt of 3 March 23:59:59 is still listed. A last day before the first gives an
// empty list.
QList<ListedReceipt> receiptsOfDays(const QDate &first, const QDate &last, Connection *conn)
{
    Connection &c = connOrMain(conn);
    SqlResult q =
        c.run(QStringLiteral("select paydate, rectno, chqno, amt from drav_Payment where paydate >= ? "
                             "and paydate < ? order by paydate, rectno"),
              {QDateTime(first, QTime(0, 0)), QDateTime(last.addDays(1), QTime(0, 0))});
    QList<ListedReceipt> out;
    while (q.next())
        out.append({toDateTime(q.value(0)), toText(q.value(1)).trimmed(), toText(q.value(2)).trimmed(),
                    toNumber(q.value(3))});
    return out;
}

} // namespace drav
