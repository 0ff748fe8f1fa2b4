/*
 * Gives the voucher forms their shared rules and texts: the mark letter stored with a line, contra
 * accounts, amounts and ledger names as grid cells show them, the checks before a deletion, and
 * the requests that describe the pick lists. The request builders only fill a LookupRequest and
 * run no list query themselves. The lock checks read their settings at every call and keep nothing
 * between calls. screenLocked and mayDelete read through the main connection, while
 * lockDatesMessage uses the one it is handed, so a save can ask it on its own connection.
 */
#include "accounts/vouchers/VoucherKit.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/rights/OldEntryLock.h"
#include "core/rights/Rights.h"
#include "core/rights/SaveJudge.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/TypedSettings.h"

#include <cmath>

namespace drav {

// Reverse of markStatusOf: None becomes an empty text, which markStatusOf reads back as None, so a
// voucher never marked or unmarked keeps that state over a save and a load.
QString markActive(MarkStatus mark)
{
    switch (mark) {
    case MarkStatus::Marked:
        return QStringLiteral("N");
    case MarkStatus::Unmarked:
        return QStringLiteral("Y");
    case MarkStatus::None:
        break;
    }
    return {};
}

MarkStatus markStatusOf(const QString &active)
{
    const QString a = active.trimmed().toUpper();
    if (a == QLatin1String("N")) return MarkStatus::Marked;
    if (a == QLatin1String("Y")) return MarkStatus::Unmarked;
    return MarkStatus::None;
}

// Knows two labels only: an empty status reads "Unmarked" here, although markStatusOf tells it
// apart from "Y".
QString markCaption(const QString &active)
{
    return active.trimmed().toUpper() == QLatin1String("N") ? QStringLiteral("Marked")
                                                            : QStringLiteral("Unmarked");
}

namespace {

// One side of a voucher as sideOf sums it up: the code of its first line, as written there, and
// whether a later line names a different ledger. A side without lines leaves the account empty.
struct Side {
    QString account;
    bool several = false;
};

// Only the line's side letter is normalised, so `drcr` must come in as upper case "D" or "C".
// Credits to "SALES" and "sales " count as one account; a further credit to "RENT" sets `several`.
Side sideOf(const QList<Voucher> &lines, const QString &drcr)
{
    Side s;
    // A flag rather than a test for an empty account, because the first line of the side may
    // itself have a blank code.
    bool first = true;
    for (const Voucher &l : lines) {
        if (l.drCr.trimmed().toUpper() != drcr) continue;
        if (first) {
            s.account = l.acode;
            first = false;
        } else if (l.acode.trimmed().toUpper() != s.account.trimmed().toUpper()) {
            s.several = true;
        }
    }
    return s;
}

// As the database holds it now: a lock date another PC sets holds here at once.
QDate lockDate(Connection &conn, const char *code)
{
    return toDateTime(settingTextFrom(conn, QString::fromLatin1(code))).date();
}

// No value is ever confirmed without the list: these pick lists always open.
const QString kAlwaysOpen = QStringLiteral("1=0");

} // namespace

// Two outcomes are kept apart: `judged` is the check's own answer, `read` tells whether the check
// ran through. A refusal by the check therefore comes back unchanged, and `read` replaces it only
// when reading failed.
Outcome readingTheLocks(const std::function<Outcome()> &check)
{
    Outcome judged;
    const Outcome read =
        runSave([&] { judged = check(); }, [] {}, [](const AppError &e) { return e.message(); });
    return read.done ? judged : read;
}

// Debit CASH 100 against credits SALES 60 and TAX 40: the CASH line gets "Misc C" and both credit
// lines get CASH. When the other side has no lines, the contra code becomes empty.
void setContraAccounts(QList<Voucher> &lines)
{
    const Side debit = sideOf(lines, QStringLiteral("D"));
    const Side credit = sideOf(lines, QStringLiteral("C"));
    for (Voucher &l : lines) {
        const QString drcr = l.drCr.trimmed().toUpper();
        if (drcr == QLatin1String("D"))
            l.contraCode = credit.several ? QStringLiteral("Misc C") : credit.account;
        else if (drcr == QLatin1String("C"))
            l.contraCode = debit.several ? QStringLiteral("Misc D") : debit.account;
    }
}

QString plainAmount(double amount)
{
    // Rounds to three decimals, then strips from the right: 150.5 goes "150.500", "150.50",
    // "150.5". The test for the point ends the loop once "150." has become "150", else whole
    // amounts would lose their own zeros.
    QString s = QString::number(amount, 'f', 3);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    // A tiny negative such as -0.0001 rounds to "-0.000" and is stripped to "-0"; the cell shows a
    // plain zero instead.
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// A blank code answers false without a query, and so does a code CLIENT does not hold.
bool isBillAdjust(const QString &acode, Connection *conn)
{
    if (acode.trimmed().isEmpty()) return false;
    Connection &c = connOrMain(conn);
    SqlResult q = c.run(QStringLiteral("select billadjst from CLIENT where code = ?"), {rtrim(acode)});
    return q.next() && toText(q.value(0)).trimmed().toUpper() == QLatin1String("Y");
}

// Both dates are taken at midnight, so no time of day enters the age in whole days.
bool VoucherLocks::screenLocked(const QDate &voucherDate, const QDate &today)
{
    return oldEntryLockHolds(QDateTime(voucherDate, QTime(0, 0)), QDateTime(today, QTime(0, 0)),
                             LockAge::WholeDays, mainConn());
}

// The first refusal wins, in the order lower date, upper date, cancel right. Both comparisons are
// strict, so a voucher dated exactly on a lock date passes them; a lock date that is not valid
// sets no limit on its side.
Outcome VoucherLocks::mayDelete(const QDate &voucherDate)
{
    return readingTheLocks([&] {
        const LockPeriod period = lockPeriodFrom(mainConn());
        if (period.before.isValid() && voucherDate < period.before)
            return Outcome::refused(QStringLiteral("Deletion is not allowed before ") +
                                    fmtDateVal(period.before, QStringLiteral("dd/MMM/yyyy")) +
                                    QStringLiteral(" Date."));
        if (period.after.isValid() && voucherDate > period.after)
            return Outcome::refused(QStringLiteral("Deletion is not allowed after ") +
                                    fmtDateVal(period.after, QStringLiteral("dd/MMM/yyyy")) +
                                    QStringLiteral(" Date."));
        if (!hasTransRight(QStringLiteral("VCH"), 2))
            return Outcome::refused(QStringLiteral("You are not Allowed to Delete Record."));
        return Outcome{true};
    });
}

QString VoucherLocks::lockDatesMessage(Connection &conn)
{
    const auto shown = [&conn](const char *code) {
        return fmtDateVal(lockDate(conn, code), QStringLiteral("dd/MM/yyyy"));
    };
    return QStringLiteral("You Can modify only records between ") + shown("sylmlockdtb") +
           QStringLiteral(" and ") + shown("sylmlockdta");
}

LookupRequest voucherPickerRequest(TxCode tc, const QDate &day, Connection *conn)
{
    return voucherPickerRequest(QList<TxCode>{tc}, day, conn);
}

// The parameters are bound by position: one per transaction code first, then the two day limits,
// in the order their question marks enter the query. Two codes give "tc in (?,?)". The join leaves
// out rows whose ledger is not in client.
LookupRequest voucherPickerRequest(const QList<TxCode> &tcs, const QDate &day, Connection *conn)
{
    LookupRequest r;
    r.keyKind = QStringLiteral("S");
    r.keyColumn = QStringLiteral("vcode");
    r.table = QStringLiteral("accounts");
    QStringList marks;
    for (const TxCode tc : tcs) {
        marks << QStringLiteral("?");
        r.listParams << txCodeText(tc);
    }
    r.listQuery = QStringLiteral("select vcode,vdate,name, drcr,amt ,acode from accounts,client "
                                 "where client.code=accounts.acode and tc in (") +
                  marks.join(QLatin1Char(',')) + QLatin1Char(')');
    if (day.isValid()) {
        // A half-open range, so a vdate with a time of day is still found: for the 5th it takes
        // everything from the 5th 00:00 up to, but not including, the 6th 00:00.
        r.listQuery += QStringLiteral(" and vdate>=? and vdate<?");
        r.listParams << QDateTime(day, QTime(0, 0)) << QDateTime(day.addDays(1), QTime(0, 0));
    }
    r.extraCondition = kAlwaysOpen;
    r.sortColumn = QStringLiteral("vdate,vcode,drcr");
    r.orders = QStringLiteral("vdate,vcode,drcr`acode`vcode`name");
    r.caption = QStringLiteral("Select voucher...");
    r.defLens = QStringLiteral("4~1~1300~2~3000~3~1500~4~1500");
    r.conn = conn;
    return r;
}

// Unlike the voucher and narration lists, this one carries the typed text as its value and sets no
// kAlwaysOpen condition.
LookupRequest ledgerLookupRequest(const QString &typed, QObject *callForm)
{
    LookupRequest req;
    req.keyKind = QStringLiteral("S");
    req.value = typed;
    req.keyColumn = QStringLiteral("CODE");
    req.table = QStringLiteral("CLIENT");
    req.listQuery = QStringLiteral("select code,name,grp,balance,SGRP from client");
    req.sortColumn = QStringLiteral("NAME");
    req.orders = QStringLiteral("CODE`NAME");
    req.wanted = {QStringLiteral("Name"), QStringLiteral("grp"), QStringLiteral("Balance"),
                  QStringLiteral("SGRP")};
    req.caption = QStringLiteral("Search Ledger account");
    req.addProc = QStringLiteral("addClient");
    req.callForm = callForm;
    return req;
}

// A balance of -250.5 shows as 250.50 Cr, the sign turned into the side; a numeric zero counts as
// Dr. Null, blank or non-numeric text takes the short form without a side.
QString ledgerNameCell(const QString &name, const QVariant &balance)
{
    bool numeric = false;
    const double bal = balance.toString().trimmed().toDouble(&numeric);
    if (!numeric) return name.trimmed() + QStringLiteral(" ( 0.00 )");
    return name.trimmed() + QStringLiteral(" ( ") +
           fmtAmount(std::abs(bal), AmountFormat{.showZero = true, .decimals = 2}) +
           (bal >= 0 ? QStringLiteral(" Dr) ") : QStringLiteral(" Cr) "));
}

// Walks the whole row because QVariantMap's own lookup is case-sensitive. A missing field gives an
// invalid QVariant.
QVariant lookupField(const QVariantMap &row, const QString &name)
{
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

// Compares the whole group code: " sale " matches, "SALES" does not.
bool isTradeLedger(const QString &sgrp)
{
    const QString s = sgrp.trimmed().toUpper();
    return s == QLatin1String("SALE") || s == QLatin1String("PURC") || s == QLatin1String("SALERETU") ||
           s == QLatin1String("PURCRETU");
}

LookupRequest narrationMacroRequest()
{
    LookupRequest r;
    r.keyKind = QStringLiteral("S");
    r.extraCondition = kAlwaysOpen;
    r.keyColumn = QStringLiteral("descr");
    r.table = QStringLiteral("macrotable");
    r.listQuery = QStringLiteral("select * from macrotable");
    r.sortColumn = QStringLiteral("cntrl");
    r.orders = QStringLiteral("Cntrl`mkey");
    r.caption = QStringLiteral("Search Narration");
    return r;
}

QStringList voucherTypesOf(TxCode tc, Connection *conn)
{
    const Recordset rs = openRecordset(QStringLiteral("select code from VCHRTYPE where tc = ?"),
                                       {txCodeText(tc)}, {.conn = conn});
    QStringList out;
    for (int i = 0; i < rs.recordCount(); ++i)
        out << toText(rs.valueAt(i, 0)).trimmed();
    return out;
}

QString voucherTypePrompt(TxCode tc, Connection *conn)
{
    // The name is trimmed so that padding from the table does not widen the gap before " type".
    return QStringLiteral("Select ") +
           getCodeField(txCodeText(tc), QStringLiteral("tcmaster"), QStringLiteral("Name"), conn).trimmed() +
           QStringLiteral(" type");
}

} // namespace drav
