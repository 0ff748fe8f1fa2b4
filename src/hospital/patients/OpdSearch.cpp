/*
 * Builds and runs the two searches over the bills of outdoor visits. searchOpdVisits takes the
 * dialect from its connection and passes it to opdSearchSql, which puts a column list, the
 * conditions and an order together into one statement. The conditions on the patient and the day
 * windows come from the helpers shared with the patient search. The kind of search decides the
 * base filter, the criteria that count and the columns, so a change for one kind has to be carried
 * through all these parts and opdKeyField.
 */
#include "hospital/patients/OpdSearch.h"

#include "core/db/Connection.h"
#include "core/db/DbAccess.h"

namespace drav {

namespace {

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

void startsWith(SqlPart &w, const QString &column, const QString &text)
{
    // The wildcard is added after escaping, so only the closing % acts as a pattern: "12" finds 12
    // and 1207 but not 312.
    appendCond(w, column + QStringLiteral(" LIKE ? ESCAPE '\\'"), {escapeLike(text) + QStringLiteral("%")});
}

// The visits the criteria ask for.
SqlPart opdConds(const OpdSearchCriteria &c, const Dialect &d, const QDate &today)
{
    const bool visits = c.kind == OpdSearchKind::Visits;
    SqlPart w{visits ? QStringLiteral("bills.typ IN ('O','G')") : QStringLiteral("bills.typ = 'O'"), {}};
    // NULL = 0 is not true in SQL, so bills without an entry type need the IS NULL test to stay in
    // the result.
    if (visits && !c.withDeductionEntries)
        appendCond(w, QStringLiteral("(bills.entrytype IS NULL OR bills.entrytype = 0)"));
    if (!visits && !blank(c.cardNo)) startsWith(w, QStringLiteral("bills.cardno"), c.cardNo);
    if (!blank(c.opdNo)) startsWith(w, QStringLiteral("bills.patno"), c.opdNo);
    if (visits && !blank(c.billNo)) startsWith(w, QStringLiteral("bills.billno"), c.billNo);
    if (visits && !blank(c.consultant))
        appendCond(w, QStringLiteral("bills.consinch = ?"), {c.consultant.trimmed()});
    appendParticularsConds(w, {c.sex, c.name, c.guardian, c.age, c.address, c.phone});
    if (!blank(c.patientCode)) {
        // Typing "12" gives '12%' for visits and '%12%' for cards; the card number is compared
        // with '12%' in both. The two parameters follow the order of the two placeholders below.
        const QString pattern = visits
                                    ? escapeLike(c.patientCode) + QStringLiteral("%")
                                    : QStringLiteral("%") + escapeLike(c.patientCode) + QStringLiteral("%");
        appendCond(w, QStringLiteral("(patient.code LIKE ? ESCAPE '\\' OR CC.cardno LIKE ? ESCAPE '\\')"),
                   {pattern, escapeLike(c.patientCode) + QStringLiteral("%")});
    }
    // visitDays returns null dates for AllDates, so this test keeps them out of the day range.
    if (c.window != VisitWindow::AllDates) {
        const DayWindow days = visitDays(c.window, today, c.rangeFrom, c.rangeTo);
        appendCond(w, d.dayRange(QStringLiteral("bills.bdate"), days.first, days.last));
    }
    if (c.panel == PanelChoice::Regular)
        appendCond(w, d.lenTrim(QStringLiteral("bills.panel")) + QStringLiteral("= 0"));
    if (c.panel == PanelChoice::Panel)
        appendCond(w, d.lenTrim(QStringLiteral("bills.panel")) + QStringLiteral("> 0"));
    // A card search ignores the criteria in this block even when they are filled in.
    if (visits) {
        if (c.visitType == OpdVisitType::Card) appendCond(w, QStringLiteral("bills.typ = 'O'"));
        if (c.visitType == OpdVisitType::General) appendCond(w, QStringLiteral("bills.typ = 'G'"));
        if (!blank(c.pcode)) appendCond(w, QStringLiteral("bills.pcode = ?"), {c.pcode.trimmed()});
        if (c.emergencyOnly) appendCond(w, QStringLiteral("bills.emergencytypeopd = 1"));
        // The condition sets the bill type itself, so an OPD type limits the result to card visits
        // even when visitType is Any.
        if (!blank(c.opdType))
            appendCond(w,
                       QStringLiteral("bills.typ = 'O' AND bills.typeopd = ? AND bills.patno = bills.cardno"),
                       {c.opdType.trimmed()});
        // A bill whose discharge is NULL counts as not discharged; the comparison with 'Y' alone
        // would drop it.
        if (c.notDischargedOnly)
            appendCond(w, QStringLiteral("(bills.discharge IS NULL OR bills.discharge <> 'Y')"));
    }
    return w;
}

// The result's fifteen columns, under the captions the window shows.
QString opdColumns(bool visits, const Dialect &d)
{
    const auto a = [&](const char *alias) { return d.quoteAlias(QString::fromLatin1(alias)); };
    if (visits) {
        // The first arg() call fills the nine lowest markers, %1 to %9, and the second fills %10
        // and %11, so the captions must stay in marker order. Columns without a caption keep their
        // own names. "OPD No" must match what opdKeyField returns for visits, as "OPD Card No"
        // must for cards.
        return QStringLiteral(
                   "bills.patno AS %1, bills.bdate AS %2, patient.name AS %3, patient.gname AS %4, "
                   "patient.age AS %5, patient.dob AS %6, patient.sex AS %7, patient.addr1 AS %8, "
                   "patient.addr2, patient.city, patient.phone1 AS %9, patient.phone2, patient.mobile, "
                   "consmast.name AS %10, bills.amt AS %11")
            .arg(a("OPD No"), a("Date"), a("Name"), a("Guardian Name"), a("Age"), a("Date Of Birth"),
                 a("Sex"), a("Address"), a("Phone"))
            .arg(a("Consultant"), a("Bill Amount"));
    }
    return QStringLiteral("bills.pcode AS %1, bills.patno AS %2, bills.cardno AS %3, bills.bdate AS %4, "
                          "patient.name AS %5, patient.gname AS %6, patient.age AS %7, patient.sex AS %8, "
                          "patient.addr1 AS %9, patient.addr2, patient.city, patient.phone1 AS %10, "
                          "patient.phone2, patient.mobile, consmast.name AS %11")
        .arg(a("Patient No"), a("OPD No"), a("OPD Card No"), a("Date"), a("Name"), a("Guardian Name"),
             a("Age"), a("Sex"), a("Address"))
        .arg(a("Phone"), a("Consultant"));
}

// The OPD number closes the order in all cases and settles ties: sorting by name gives
// patient.name, then bills.patno, while sorting by OPD number adds nothing before it. The visits
// columns hold no card number, so CardNo sorts those by name.
QString opdOrder(const OpdSearchCriteria &c, const Dialect &d)
{
    const bool visits = c.kind == OpdSearchKind::Visits;
    QStringList order;
    switch (c.sort) {
    case OpdSort::OpdNo:
        break;
    case OpdSort::Date:
        order << QStringLiteral("bills.bdate");
        break;
    case OpdSort::CardNo:
        order << (visits ? QStringLiteral("patient.name") : QStringLiteral("bills.cardno"));
        break;
    case OpdSort::Name:
        order << QStringLiteral("patient.name");
        break;
    }
    order << QStringLiteral("bills.patno");
    for (QString &o : order)
        o = d.orderBy(o);
    return order.join(QStringLiteral(", "));
}

} // namespace

QString opdKeyField(OpdSearchKind kind)
{
    return kind == OpdSearchKind::Visits ? QStringLiteral("OPD No") : QStringLiteral("OPD Card No");
}

SqlPart opdSearchSql(const OpdSearchCriteria &c, const Dialect &d, const QDate &today)
{
    const SqlPart w = opdConds(c, d, today);
    // The outer joins keep bills whose patient, consultant or card is not found, unless a
    // condition on those tables drops them. The CC join is there for the card number condition in
    // opdConds. The parameters come from the conditions alone, in the order these were appended.
    return {QStringLiteral("SELECT ") + opdColumns(c.kind == OpdSearchKind::Visits, d) +
                QStringLiteral(
                    " FROM bills LEFT OUTER JOIN patient ON bills.pcode = patient.code LEFT OUTER JOIN "
                    "consmast ON bills.consinch = consmast.code LEFT OUTER JOIN Current_Card CC ON "
                    "CC.pcode = patient.code WHERE ") +
                w.sql + QStringLiteral(" ORDER BY ") + opdOrder(c, d),
            w.params};
}

Recordset searchOpdVisits(const OpdSearchCriteria &criteria, Connection &conn, const QDate &today)
{
    const SqlPart sql = opdSearchSql(criteria, conn.dialect(), today);
    OpenOptions o;
    o.conn = &conn;
    return openRecordset(sql.sql, sql.params, o);
}

} // namespace drav
