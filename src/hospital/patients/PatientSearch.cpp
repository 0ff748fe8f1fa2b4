/*
 * Searches the hospital's patients together with their bills, reads one patient's earlier visits,
 * and keeps the default visit window in the settings. For a search, patientSearchSql collects the
 * conditions on the patient, then those on the bills, and wraps the joined rows in an outer query
 * that names the columns; searchPatients runs the result. Building the statement may already query
 * the connection, to resolve a card number or a bar code. Parameters are bound by position, so
 * each must be added in the order of its placeholder. The condition helpers and visitDays also
 * serve the search over outdoor visits.
 */
#include "hospital/patients/PatientSearch.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"
#include "core/settings/TypedSettings.h"

namespace drav {

namespace {

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

// Gives the first column of the first row, trimmed. No row and a blank value both come back as
// empty text, which the callers take as "not found".
QString firstValue(Connection &conn, const QString &sql, const QVariantList &params)
{
    SqlResult q = conn.run(sql, params);
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

// The patient a bar code names; empty when it names none (an unknown prefix included).
QString barcodePatient(const QString &barcode, Connection &conn)
{
    // The prefix is compared in upper case, the rest is used as scanned: "t:0042" looks for
    // patient code 0042.
    const QString prefix = barcode.left(2).trimmed().toUpper();
    const QString rest = barcode.mid(2);
    if (prefix == QLatin1String("R:"))
        return firstValue(conn, QStringLiteral("SELECT pcode FROM payment WHERE rectno = ?"), {rest});
    // The code is looked up although it is already known, so that a code no patient has comes back
    // empty like the other unknown bar codes.
    if (prefix == QLatin1String("T:"))
        return firstValue(conn, QStringLiteral("SELECT code FROM patient WHERE code = ?"), {rest});
    if (prefix == QLatin1String("P:"))
        return firstValue(conn, QStringLiteral("SELECT pcode FROM bills WHERE patno = ?"), {rest});
    return {};
}

} // namespace

// " and col LIKE ? ESCAPE '\'" with the text anywhere in the value.
void containsCond(SqlPart &w, const QString &column, const QString &text)
{
    appendCond(w, column + QStringLiteral(" LIKE ? ESCAPE '\\'"),
               {QStringLiteral("%") + escapeLike(text) + QStringLiteral("%")});
}

// Adds one placeholder and one copy of the pattern per column, so the two lists stay in step. The
// brackets keep the OR group whole when it is joined to the other conditions. The column list must
// not be empty, as "()" is not a valid condition.
void anyContainsCond(SqlPart &w, const QStringList &columns, const QString &text)
{
    QStringList parts;
    QVariantList params;
    for (const QString &c : columns) {
        parts << c + QStringLiteral(" LIKE ? ESCAPE '\\'");
        params << QStringLiteral("%") + escapeLike(text) + QStringLiteral("%");
    }
    appendCond(w, QStringLiteral("(") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(")"), params);
}

// The groups meet without gaps: 14 belongs to the first, and an age of 14.5 would fall in the
// second. A patient whose age is NULL matches none of the four and appears only with Any.
void appendAgeCond(SqlPart &w, AgeGroup age)
{
    switch (age) {
    case AgeGroup::Below14:
        appendCond(w, QStringLiteral("patient.age <= 14"));
        break;
    case AgeGroup::From15To30:
        appendCond(w, QStringLiteral("patient.age > 14 AND patient.age <= 30"));
        break;
    case AgeGroup::From31To50:
        appendCond(w, QStringLiteral("patient.age > 30 AND patient.age <= 50"));
        break;
    case AgeGroup::Above50:
        appendCond(w, QStringLiteral("patient.age > 50"));
        break;
    case AgeGroup::Any:
        break;
    }
}

void appendAddressPhoneConds(SqlPart &w, const QString &address, const QString &phone)
{
    if (!blank(address))
        anyContainsCond(w,
                        {QStringLiteral("patient.addr1"), QStringLiteral("patient.addr2"),
                         QStringLiteral("patient.city")},
                        address);
    if (!blank(phone))
        anyContainsCond(w,
                        {QStringLiteral("patient.phone1"), QStringLiteral("patient.phone2"),
                         QStringLiteral("patient.mobile")},
                        phone);
}

// The conditions refer to the table by the name "patient", so the statement they are added to must
// offer its columns under that name. Anything but M or F as the sex adds no condition; with M or
// F, patients without a stored sex are left out.
void appendParticularsConds(SqlPart &w, const PatientParticulars &p)
{
    const QString sex = p.sex.trimmed().toUpper();
    if (sex == QLatin1String("M") || sex == QLatin1String("F"))
        appendCond(w, QStringLiteral("UPPER(patient.sex) = ?"), {sex});
    if (!blank(p.name)) containsCond(w, QStringLiteral("patient.name"), p.name);
    if (!blank(p.guardian)) containsCond(w, QStringLiteral("patient.gname"), p.guardian);
    appendAgeCond(w, p.age);
    appendAddressPhoneConds(w, p.address, p.phone);
}

// "12 Main Road", a blank and "Leeds" give two lines, since the blank part leaves no empty line
// between them.
QString stackedLines(const QString &first, const QString &second, const QString &third)
{
    QString out = first;
    if (!second.trimmed().isEmpty()) out += QLatin1Char('\n') + second.trimmed();
    if (!third.trimmed().isEmpty()) out += QLatin1Char('\n') + third.trimmed();
    return out;
}

// Both days belong to the window. With today at 20 May, Week starts on 12 May and Month on 19
// April. Range hands back the caller's dates as they are. AllDates gives two null dates, so
// callers test for it before they use the result.
DayWindow visitDays(VisitWindow window, const QDate &today, const QDate &rangeFrom, const QDate &rangeTo)
{
    switch (window) {
    case VisitWindow::Today:
        return {today, today};
    case VisitWindow::Week:
        return {today.addDays(-8), today};
    case VisitWindow::Month:
        return {today.addDays(-31), today};
    case VisitWindow::Year:
        return {today.addDays(-367), today};
    case VisitWindow::Range:
        return {rangeFrom, rangeTo};
    case VisitWindow::AllDates:
        break;
    }
    return {};
}

// patientSearchSql asks only whether the shape is PerPatient; the two shapes with one row per bill
// get the same statement.
ResultShape resultShape()
{
    const QString v = settingText(QStringLiteral("shwsinpats")).trimmed().toUpper();
    if (v == QLatin1String("Y")) return ResultShape::PerPatient;
    if (v == QLatin1String("N")) return ResultShape::PerBillTyped;
    return ResultShape::PerBill;
}

PatientSearchResult searchPatients(const PatientSearchCriteria &c, Connection &conn, const QDate &today)
{
    PatientSearchResult result;
    const std::optional<SqlPart> sql = patientSearchSql(c, conn, today);
    if (!sql) return result;
    // The names given here are the aliases from the column table in patientSearchSql; rename them
    // in both places, or the column loses its declared kind.
    result.rows = Recordset::fromQuery(conn, sql->sql, sql->params,
                                       {{QStringLiteral("DOB"), ColumnKind::Date},
                                        {QStringLiteral("AdmissionDate"), ColumnKind::Date},
                                        {QStringLiteral("DischargeDate"), ColumnKind::Date},
                                        {QStringLiteral("amount"), ColumnKind::Number},
                                        {QStringLiteral("Age"), ColumnKind::Number}});
    // This is set even when no row was found, so a caller can tell a search without matches from
    // one that was not run.
    result.ranQuery = true;
    return result;
}

namespace {

// The conditions on the patient; nothing when a bar code names no patient.
std::optional<SqlPart> patientConds(const PatientSearchCriteria &c, Connection &conn)
{
    // The condition that is true for all rows gives the later ones something to be appended to,
    // and keeps the WHERE clause valid when no criterion is filled in.
    SqlPart w{QStringLiteral("1=1"), {}};
    if (!blank(c.code)) {
        // The typed code may also be a card number: its patient joins the codes that begin with it.
        const QString cardPatient = firstValue(
            conn, QStringLiteral("SELECT pcode FROM Current_Card WHERE cardno = ?"), {c.code.trimmed()});
        // If "12" is also a card number of patient A7, the condition becomes (code LIKE '12%' OR
        // code = 'A7'). The card has to match in full, the code only at its start. The brackets
        // stop the OR from reaching past the other conditions.
        QString cond = QStringLiteral("(patient.code LIKE ? ESCAPE '\\'");
        QVariantList params{escapeLike(c.code) + QStringLiteral("%")};
        if (!cardPatient.isEmpty()) {
            cond += QStringLiteral(" OR patient.code = ?");
            params << cardPatient;
        }
        appendCond(w, cond + QStringLiteral(")"), params);
    }
    appendParticularsConds(w, {c.sex, c.name, c.guardian, c.age, c.address, c.phone});
    if (!blank(c.ssno)) containsCond(w, QStringLiteral("patient.ssno"), c.ssno);
    if (!blank(c.barcode)) {
        const QString pcode = barcodePatient(c.barcode, conn);
        // Without this return the bar code would add no condition, and the search would list
        // patients that have nothing to do with it.
        if (pcode.isEmpty()) return std::nullopt;
        appendCond(w, QStringLiteral("patient.code = ?"), {pcode});
    }
    // The last bracket closes the EXISTS opened in the two conditions below, so this text cannot
    // be used on its own.
    const QString countable = QStringLiteral(" AND (entrytype IS NULL OR entrytype = 0))");
    // The kind chooses patients, not bills: someone with one countable outdoor visit passes Opd,
    // and the admissions of that patient are listed as well. The alias b2 keeps this inner look at
    // the bills apart from the bills joined in the main query.
    if (c.kind == VisitKind::Opd)
        appendCond(w, QStringLiteral("EXISTS (SELECT 1 FROM bills b2 WHERE b2.pcode = patient.code AND "
                                     "b2.typ IN ('O','G')") +
                          countable);
    else if (c.kind == VisitKind::Ipd)
        appendCond(w, QStringLiteral("EXISTS (SELECT 1 FROM bills b2 WHERE b2.pcode = patient.code AND "
                                     "b2.typ = 'I'") +
                          countable);
    return w;
}

// The conditions on the bills themselves, apart from those on the patient.
SqlPart billConds(const PatientSearchCriteria &c, const Dialect &d, const QDate &today)
{
    // patientSearchSql compares with exactly this text to learn that no bill condition was added,
    // so change both together. Any condition added here also drops patients without bills, because
    // their bill columns are NULL after the outer join.
    SqlPart wb{QStringLiteral("1=1"), {}};
    if (c.byAmount) {
        // Either bound may be missing, and both are inclusive. The test asks whether a value is
        // present, so an amount of 0 counts as a bound.
        if (c.amountFrom) appendCond(wb, QStringLiteral("bills.amt >= ?"), {*c.amountFrom});
        if (c.amountTo) appendCond(wb, QStringLiteral("bills.amt <= ?"), {*c.amountTo});
    }
    if (!blank(c.consultant)) appendCond(wb, QStringLiteral("bills.consinch = ?"), {c.consultant.trimmed()});
    if (!blank(c.policy)) appendCond(wb, d.prefixMatch(QStringLiteral("bills.policyno"), c.policy.trimmed()));
    if (!blank(c.panelId)) appendCond(wb, d.prefixMatch(QStringLiteral("bills.HSNO"), c.panelId.trimmed()));
    if (c.window != VisitWindow::AllDates) {
        const DayWindow days = visitDays(c.window, today, c.rangeFrom, c.rangeTo);
        // Half-open day range: from the first day's start to the start of the day after the last.
        const QDateTime from(days.first, QTime(0, 0));
        // With 5 May as the last day this is 6 May 00:00, so a visit late in the evening of the
        // 5th still counts.
        const QDateTime to(days.last.addDays(1), QTime(0, 0));
        QString visits = QStringLiteral("(bills.typ IN ('O','G')");
        // The values must follow the placeholders: the OPD type if there is one, then from and to
        // for the visit date, for the admission and for the discharge, which makes six or seven in
        // all.
        QVariantList params;
        // The OPD type narrows only the outdoor visits inside a window; admissions are not tested
        // against it, and without a window it has no effect. The setting "sycngopdtyp" switches it
        // off.
        if (!settingOn(QStringLiteral("sycngopdtyp")) && !blank(c.opdType)) {
            visits += QStringLiteral(" AND bills.typeopd = ?");
            params << c.opdType;
        }
        visits += QStringLiteral(" AND bills.bdate >= ? AND bills.bdate < ?)");
        params << from << to;
        // One row per bill: an admission whose two dates both fall inside is listed once.
        appendCond(wb,
                   QStringLiteral("(") + visits +
                       QStringLiteral(" OR (bills.typ = 'I' AND bills.admission >= ? AND bills.admission < ?)"
                                      " OR (bills.typ = 'I' AND bills.disdate >= ? AND bills.disdate < ?))"),
                   params + QVariantList{from, to, from, to});
    }
    return wb;
}

} // namespace

std::optional<SqlPart> patientSearchSql(const PatientSearchCriteria &c, Connection &conn, const QDate &today)
{
    const Dialect &d = conn.dialect();
    // This step may run queries of its own, and it comes first because a bar code without a
    // patient ends the work here.
    const std::optional<SqlPart> patient = patientConds(c, conn);
    if (!patient) return std::nullopt; // names nobody: nothing is found
    const SqlPart &w = *patient;
    const SqlPart wb = billConds(c, d, today);
    auto a = [&](const char *alias) { return d.quoteAlias(QString::fromLatin1(alias)); };
    // The result's columns: the stored column (or, for the names of the bill's panel, class, consultant and
    // source, the code to look up) and the alias the grid shows.
    struct Col {
        const char *expr;
        const char *alias;
        const char *lookup = nullptr; // table whose name stands for the code
    };
    // The position in this table is the column's number in the inner query, and other code relies
    // on it: c0 must stay the code and c1 the name, since the page is sorted by them, and the
    // first thirteen entries are the ones used for ResultShape::PerPatient. Insert or move entries
    // only with these in mind.
    static const Col kCols[] = {
        {"patient.code", "Code"},
        {"patient.name", "Name"},
        {"patient.gname", "gname"},
        {"patient.ssno", "ssno"},
        {"bills.patage", "Age"},
        {"patient.DOB", "DOB"},
        {"patient.sex", "sex"},
        {"patient.addr1", "Addr1"},
        {"patient.addr2", "addr2"},
        {"patient.city", "city"},
        {"patient.phone1", "phone1"},
        {"patient.phone2", "phone2"},
        {"patient.mobile", "mobile"},
        {"bills.typ", "type"},
        {"bills.amt", "amount"},
        {"bills.panel", "panel", "panel"},
        {"bills.admission", "AdmissionDate"},
        {"bills.disdate", "DischargeDate"},
        {"bills.patno", "registrationNo"},
        {"bills.billno", "BillNo"},
        {"bills.patientclass", "Patientcategory", "zu_patientclass"},
        {"bills.consinch", "Consultant", "consmast"},
        {"bills.source", "Source", "sourcemast"},
        {"bills.Username", "UserName"},
        {"bills.policyno", "Policy_No"},
        {"bills.HSNO", "Panel_ID"},
    };
    constexpr int kPatientCols = 13;
    const bool perPatient = resultShape() == ResultShape::PerPatient;
    const QString sortCol =
        c.sort == PatientSort::Code ? QStringLiteral("patient.code") : QStringLiteral("patient.name");
    SqlPart where = w;
    // The patient conditions come before the bill conditions in both text and parameters, which
    // keeps the placeholders and values aligned.
    appendCond(where, wb);
    QString from = QStringLiteral(" FROM patient LEFT OUTER JOIN bills ON patient.code = bills.pcode WHERE ");
    QVariantList params = where.params;
    QString whereSql = where.sql;
    // The short form is right only without bill conditions: the outer join then gives at least one
    // row per patient, so 500 patients always fill 500 rows. A bill condition could remove rows
    // and leave the page short. Ties are needed because patients with the same name as the last
    // one are mixed by bill date, and one of them may belong on the page. FETCH FIRST with ties is
    // written for PostgreSQL, hence the dialect test.
    if (d.isPostgres() && c.top500 && !perPatient && wb.params.isEmpty() && wb.sql == QLatin1String("1=1")) {
        // Only the patient is searched: the first page needs only the first 500 patients in order (with
        // those tied with the last), so the bills are read for them alone.
        from =
            QStringLiteral(" FROM (SELECT * FROM patient WHERE ") + w.sql + QStringLiteral(" ORDER BY ") +
            sortCol +
            QStringLiteral(" FETCH FIRST 500 ROWS WITH TIES) patient LEFT OUTER JOIN bills ON patient.code = "
                           "bills.pcode WHERE ");
        // The patient conditions have moved into the inner query, so their values are bound once
        // and the outer WHERE must not repeat them.
        params = w.params;
        whereSql = QStringLiteral("1=1");
    }
    QStringList inner, outer;
    const int count = perPatient ? kPatientCols : int(std::size(kCols));
    for (int i = 0; i < count; ++i) {
        const Col &col = kCols[i];
        // Plain numbered names let the outer query refer to a column without quoting its caption.
        // Entry 15 becomes "bills.panel AS c15" inside and a look-up in panel by page.c15 outside.
        inner << QStringLiteral("%1 AS c%2").arg(QString::fromLatin1(col.expr)).arg(i);
        // MAX makes the look-up return a single value even if a code occurs twice in the table,
        // and NULL if it does not occur, so the row itself is kept.
        outer << (col.lookup ? QStringLiteral("(SELECT MAX(%1.name) FROM %1 WHERE %1.code = page.c%2) AS %3")
                                   .arg(QString::fromLatin1(col.lookup))
                                   .arg(i)
                                   .arg(a(col.alias))
                             : QStringLiteral("page.c%1 AS %2").arg(i).arg(a(col.alias)));
    }
    QString sql;
    if (perPatient) {
        // DISTINCT works on the chosen columns, so the joined bills do not repeat identical rows.
        // The order is by name here; c.sort and c.top500 act only in the other branch.
        sql = QStringLiteral("SELECT ") + outer.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM (SELECT DISTINCT ") + inner.join(QStringLiteral(", ")) + from + whereSql +
              QStringLiteral(") page ORDER BY page.c1");
    } else {
        // The page is cut first; the names are looked up for its rows only.
        const QString pageSort =
            c.sort == PatientSort::Code ? QStringLiteral("page.c0") : QStringLiteral("page.c1");
        // The inner order decides which rows the limit keeps, newest bill first within a name or
        // code. The limit counts bills, not patients. The bill date travels as sortdate for
        // sorting only and is not among the result's columns.
        sql = QStringLiteral("SELECT ") + outer.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM (SELECT ") + inner.join(QStringLiteral(", ")) +
              QStringLiteral(", bills.bdate AS sortdate") + from + whereSql + QStringLiteral(" ORDER BY ") +
              sortCol + QStringLiteral(", bills.bdate DESC") +
              (c.top500 ? QStringLiteral(" LIMIT 500") : QString()) + QStringLiteral(") page ORDER BY ") +
              pageSort + QStringLiteral(", page.sortdate DESC");
    }
    return SqlPart{sql, params};
}

// The columns are read by position, so the SELECT list and the indexes below must change together.
// An unknown code gives a head with all fields empty. Blank address lines and numbers are skipped:
// two numbers with a blank between them are joined by one comma.
PatientVisitHead patientVisitHead(const QString &pcode, Connection &conn)
{
    PatientVisitHead h;
    SqlResult q =
        conn.run(QStringLiteral("SELECT code, pre, name, addr1, addr2, city, phone1, phone2, mobile FROM "
                                "patient WHERE code = ?"),
                 {pcode});
    if (!q.next()) return h;
    auto s = [&](int i) { return toText(q.value(i)).trimmed(); };
    h.code = toText(q.value(0));
    h.name = s(1) + QLatin1Char(' ') + toText(q.value(2));
    h.address = s(3);
    if (!s(4).isEmpty()) h.address += QLatin1Char('\n') + s(4);
    if (!s(5).isEmpty()) h.address += QLatin1Char('\n') + s(5);
    h.phone = s(6);
    if (!s(7).isEmpty()) h.phone += QLatin1Char(',') + s(7);
    if (!s(8).isEmpty()) h.phone += QLatin1Char(',') + s(8);
    return h;
}

// The statement sets no order, so the visits come as the database returns them. The last column
// finds a consultant through the bill's lines; MAX reduces several to one, the last in sort order,
// and skips lines whose code is not a consultant's.
QList<PatientVisit> patientVisits(const QString &pcode, Connection &conn)
{
    QList<PatientVisit> out;
    SqlResult q = conn.run(
        QStringLiteral(
            "SELECT patno, admission, typ, billno, bdate, amt,"
            " (SELECT MAX(name) FROM consmast WHERE bills.consinch = consmast.code),"
            " (SELECT MAX(consmast.name) FROM billtr LEFT OUTER JOIN consmast ON billtr.icode = consmast.code"
            " WHERE billtr.patno = bills.patno)"
            " FROM bills WHERE pcode = ?"),
        {pcode});
    while (q.next()) {
        PatientVisit v;
        v.patNo = toText(q.value(0));
        v.billNo = toText(q.value(3));
        // Any type other than I, in either case, is shown as OPD, so card and general visits are
        // not told apart here.
        const bool ipd = toText(q.value(2)).trimmed().toUpper() == QLatin1String("I");
        v.type = ipd ? QStringLiteral("IPD") : QStringLiteral("OPD");
        v.date = toDateTime(ipd ? q.value(1) : q.value(4));
        v.amount = toNumber(q.value(5));
        const QString inCharge = toText(q.value(6));
        // The consultant in charge goes first; the one from the bill's lines is used only when
        // that name is blank or not found.
        v.consultant = inCharge.trimmed().isEmpty() ? toText(q.value(7)) : inCharge;
        out << v;
    }
    return out;
}

// "M" needs no test of its own, as it ends in the last line together with blank and unknown
// values.
VisitWindow defaultVisitWindow()
{
    const QString v = settingText(QStringLiteral("psrchdefop")).trimmed().toUpper();
    if (v == QLatin1String("D")) return VisitWindow::Today;
    if (v == QLatin1String("W")) return VisitWindow::Week;
    if (v == QLatin1String("Y")) return VisitWindow::Year;
    return VisitWindow::Month;
}

void saveDefaultVisitWindow(VisitWindow window)
{
    // The check comes before anything is registered or written, so a refusal leaves the settings
    // unchanged.
    if (!chkManager()) throw AppError(ErrGeneral, managerOnlyText());
    QString code;
    switch (window) {
    case VisitWindow::Today:
        code = QStringLiteral("D");
        break;
    case VisitWindow::Week:
        code = QStringLiteral("W");
        break;
    case VisitWindow::Month:
        code = QStringLiteral("M");
        break;
    case VisitWindow::Year:
        code = QStringLiteral("Y");
        break;
    // AllDates and Range have no letter and are stored as blank, which defaultVisitWindow reads as
    // a month.
    default:
        break;
    }
    if (!chkTunCode(QStringLiteral("psrchdefop"))) {
        // A registration that fails is raised, so the window's guard shows it instead of saving past it.
        const Outcome registered =
            setTunVars({QStringLiteral("psrchdefop`Patient search: visit window when it opens``C`1")});
        // Any notice counts as a failure, and the texts of all of them are joined into one
        // message.
        if (!registered.notices.isEmpty()) {
            QStringList texts;
            for (const Notice &n : registered.notices)
                texts << n.text;
            throw AppError(ErrGeneral, texts.join(QStringLiteral("\r\n")));
        }
        // The order matters: register, reload, then write the value. When the setting is already
        // registered, only the write takes place.
        reloadTunVars();
    }
    setSettingValue(QStringLiteral("psrchdefop"), code);
}

} // namespace drav
