/*
 * Answers what a sale bill asks about a hospital patient: the registration with its names, the
 * lookup that finds one, and what is owed on each side. Registrations and hospital payments are
 * read on the hospital connection and pharmacy bills on the main one, so the balance by
 * registration collects its keys in one database and queries the other with them. The functions
 * share no state, and the statements written out here are plain selects. The text helpers at the
 * end only word the balances for display.
 */
#include "billing/hospital/HospitalPatient.h"

#include "billing/hospital/HospitalTables.h"
#include "billing/hospital/PatientInfo.h"
#include "billing/hospital/PatientRooms.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"

#include <QSet>

namespace drav {

namespace {

// Builds the marks of an "in (...)" list, so 3 gives "?,?,?". The caller must bind exactly as many
// values; 0 gives empty text, which is no valid list, so an empty list has to be dealt with before
// the call.
QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// A blank code answers empty without a query, which keeps "no panel" or "no consultant" apart from
// a code whose master row is missing.
QString nameOr(const QString &code, const QString &table, const QString &column, Connection &hosp)
{
    if (code.trimmed().isEmpty()) return {};
    return getCodeField(code, table, column, &hosp);
}

} // namespace

HospRegistration readRegistration(const QString &patNo, Connection &hosp)
{
    registerHospitalLinkTables();
    HospRegistration r;
    {
        SqlResult q = hosp.run(QStringLiteral("select patno, pcode, consinch, locked, panel from bills "
                                              "where patno = ?"),
                               {patNo});
        // With no such registration the result goes back with `found` false and its texts empty;
        // the later reads need the row's codes and are not run.
        if (!q.next()) return r;
        r.found = true;
        r.patNo = toText(q.value(0));
        r.pcode = toText(q.value(1));
        r.consultant = toText(q.value(2));
        r.locked = toText(q.value(3)).trimmed();
        r.panel = toText(q.value(4));
    }
    r.panelName = nameOr(r.panel, QStringLiteral("panel"), QStringLiteral("name"), hosp);
    r.patientName = getCodeField(r.pcode, QStringLiteral("patient"), QStringLiteral("Name"), &hosp);
    r.guardian = getCodeField(r.pcode, QStringLiteral("patient"), QStringLiteral("gname"), &hosp);
    r.consultantName = nameOr(r.consultant, QStringLiteral("consmast"), QStringLiteral("Name"), hosp);
    {
        SqlResult q = hosp.run(QStringLiteral("select addr1, addr2 from patient where code = ?"), {r.pcode});
        if (q.next()) {
            r.addr1 = toText(q.value(0));
            r.addr2 = toText(q.value(1));
        }
    }
    // Uses the number as the row stores it, not as it was typed.
    r.room = getPatLastRoomIcode(r.patNo, hosp);
    return r;
}

LookupRequest registrationLookup(const QString &typed, bool showOpdPatients, Connection &hosp)
{
    registerHospitalLinkTables();
    LookupRequest r;
    r.keyKind = QStringLiteral("S");
    r.value = typed;
    r.keyColumn = QStringLiteral("Patno");
    r.table = QStringLiteral("bills");
    r.sortColumn = QStringLiteral("Patno");
    r.orders = QStringLiteral("Patno`Pcode`Name`Admission");
    r.caption = QStringLiteral("Search form");
    r.conn = &hosp;
    // Restricts the typed number, while the condition inside `listQuery` restricts the list; both
    // depend on `showOpdPatients` and have to be changed together.
    r.extraCondition = showOpdPatients ? QString() : QStringLiteral("bills.discharge = 'N'");
    // The "%1" branch becomes "(1 = 2)" when outdoor patients are hidden, which is never true and
    // leaves just the admissions. The outer join keeps a registration whose patient row is
    // missing, and max(name) holds the panel subselect to one value.
    r.listQuery =
        QStringLiteral("select bills.patno, bills.pcode, patient.name, patient.gname, bills.admission, "
                       "bills.consinch, (select max(name) from panel where panel.code = bills.panel) as "
                       "panelname, bills.locked from bills left outer join patient on bills.pcode = "
                       "patient.code where ((bills.discharge = 'N' and bills.typ = 'I') or %1)")
            .arg(showOpdPatients ? QStringLiteral("(bills.typ in ('O', 'G'))") : QStringLiteral("(1 = 2)"));
    return r;
}

double registrationBalance(const QString &pcode, Connection &main, Connection &hosp)
{
    QStringList regs;
    {
        SqlResult q = hosp.run(QStringLiteral("select patno from bills where pcode = ?"), {pcode});
        while (q.next())
            regs << toText(q.value(0));
    }
    // Stops here because the "in" list below cannot be empty.
    if (regs.isEmpty()) return 0;
    QVariantList params;
    for (const QString &r : regs)
        params << r;
    QStringList bills;
    {
        SqlResult q =
            main.run(QStringLiteral("select billno from bill where billtype = 'R' and patno in (%1)")
                         .arg(placeholders(regs.size())),
                     params);
        // A bill number may come back in more than one row, and its balance must be added once:
        // rows 101, 101, 102 give the bills 101 and 102, in the order first met.
        QSet<QString> seen;
        while (q.next()) {
            const QString no = toText(q.value(0));
            if (!seen.contains(no)) bills << no;
            seen.insert(no);
        }
    }
    double total = 0;
    for (const QString &b : bills)
        total += getBillBalance(b, main);
    return total;
}

double patientCodeBalance(const QString &pcode, Connection &main)
{
    return getPatReceiptBalance(pcode, main);
}

double hospitalBalance(const QString &pcode, Connection &hosp)
{
    registerHospitalLinkTables();
    QVariantList params;
    QString sums;
    const char *aliases[] = {"paid", "credit", "refund", "debitnote"};
    // The payment kinds in the order of the sum: paid, credit notes, refunds, debit notes.
    const int categories[] = {0, 2, 1, 3};
    // Each round adds one sum column and binds its payment types, so the columns land at positions
    // 2 to 5 in the order of `aliases`. The addition below reads them by position; changing the
    // order here changes the signs there.
    for (int i = 0; i < 4; ++i) {
        const QStringList types = getPtypeInList(categories[i]);
        sums += QStringLiteral(", (select sum(amt) from payment where payment.patno = bills.patno and "
                               "payment.ptype in (%1)) as %2")
                    .arg(placeholders(types.size()), QString::fromLatin1(aliases[i]));
        for (const QString &t : types)
            params << t;
    }
    // Bound last because its mark stands after those of the subselects in the finished statement.
    params << pcode;
    // Rows with entrytype 1 are left out as bills of their own and counted through the `deduction`
    // of the registration they link to, so they do not enter twice.
    const QString sql =
        QStringLiteral(
            "select bills.amt, (select sum(bb.amt) from bills bb where bb.linktopatno = bills.patno "
            "and bb.entrytype = 1) as deduction%1 from bills where (bills.entrytype is null or "
            "bills.entrytype = 0) and bills.pcode = ? and ((bills.typ in ('O', 'G')) or "
            "(bills.typ in ('I') and bills.discharge = 'Y')) order by bills.patno")
            .arg(sums);
    double total = 0;
    SqlResult q = hosp.run(sql, params);
    // An amount of 1000 with no deduction, 600 paid, 100 credited, 50 refunded and no debit note
    // adds 1000 - 600 - 100 + 50 = 350.
    while (q.next())
        total += toNumber(q.value(0)) + toNumber(q.value(1)) - toNumber(q.value(2)) - toNumber(q.value(3)) +
                 toNumber(q.value(4)) + toNumber(q.value(5));
    return total;
}

QString balanceComparisonText(double pharmacy, double hospital)
{
    // Both must be 0 for the text to stay empty; 0 against 50 still shows the two figures.
    if (pharmacy == 0 && hospital == 0) return {};
    return QStringLiteral("Balance Of Dravolin :") + plainNumber(pharmacy) +
           QStringLiteral("  And Balance Of Zu :") + plainNumber(hospital);
}

QString balanceCaption(double amount)
{
    return QStringLiteral("Balance   ") + plainNumber(amount);
}

} // namespace drav
