/*
 * Builds SQL for the service picker as condition text paired with bound values, runs it on the
 * caller's connection and copies the rows into plain structs. listWhere turns a request and a
 * filter into one condition, which listServices and recentServices share, so both narrow by kind
 * in the same way. Values are bound by position, so each piece must add its values in the order
 * its question marks stand in the statement. ChosenServices and groupMatch work in memory and
 * touch no database.
 */
#include "hospital/services/ServiceLists.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "hospital/services/ServiceQuery.h"

#include <QRegularExpression>

namespace drav {

namespace {

// Departments in use (discard 'N', blank or null).
const QString kInUseDept = QStringLiteral("(D.discard = 'N' OR D.discard IS NULL OR D.discard = '')");

// Departments that apply to the kind of patient; empty when every kind is wanted.
SqlPart applicable(const QString &alias, const QString &opdIpdType)
{
    // A blank kind gives an empty part, and callers test sql.isEmpty() before they append it.
    if (opdIpdType.trimmed().isEmpty()) return {};
    const QString c = alias + QStringLiteral(".isapplicableopd");
    // Only the first comparison takes a bound value; a department marked 'A', blank or null passes
    // for whatever kind is asked.
    return {QStringLiteral("(") + c + QStringLiteral(" = ? OR ") + c + QStringLiteral(" = 'A' OR ") + c +
                QStringLiteral(" = '' OR ") + c + QStringLiteral(" IS NULL)"),
            {opdIpdType.trimmed()}};
}

// "S.grp IN (departments applicable and in use)".
void applicableDepts(SqlPart &w, const QString &opdIpdType)
{
    // Without a kind nothing is appended, so the in-use test on the department is left out as
    // well.
    const SqlPart a = applicable(QStringLiteral("D"), opdIpdType);
    if (a.sql.isEmpty()) return;
    appendCond(w,
               QStringLiteral("S.grp IN (SELECT D.code FROM Dmast D WHERE ") + kInUseDept +
                   QStringLiteral(" AND ") + a.sql + QStringLiteral(")"),
               a.params);
}

// A department and its sub-departments.
void deptAndSubs(SqlPart &w, const QString &dept)
{
    // Goes one level down: for D1 it takes services grouped under D1 and under departments with
    // main 'N' and dcode D1, but not under departments below those. The code is bound twice, once
    // for each question mark.
    appendCond(w,
               QStringLiteral("(S.grp = ? OR S.grp IN (SELECT D.code FROM Dmast D WHERE D.main = 'N' AND "
                              "D.dcode = ?))"),
               {dept, dept});
}

// Adds the conditions that do not depend on the kind of list: the in-use or panel-code test, then
// the two rules of the patient's panel.
void serviceFilter(SqlPart &w, const ServiceFilter &f, const Dialect &d)
{
    // Asking for panel codes takes the place of the in-use test, so a service marked not in use
    // still shows when one of these panels has a non-blank code for it.
    if (!f.withPanelCodeFor.isEmpty()) {
        const SqlPart in = d.inList(QStringLiteral("R.panel"), f.withPanelCodeFor);
        appendCond(w,
                   QStringLiteral("EXISTS (SELECT 1 FROM panelservrate R WHERE R.icode = S.code AND ") +
                       in.sql + QStringLiteral(" AND R.pcode IS NOT NULL AND R.pcode > '')"),
                   in.params);
    } else if (!f.showNotInUse) {
        // A null flag counts as in use.
        appendCond(w, QStringLiteral("(S.notinuse IS NULL OR S.notinuse = 0)"));
    }
    const QString panel = f.patientPanel.trimmed();
    if (panel.isEmpty()) return;
    // Exclusions count only while the panel has hideexcludeserv = 1; with the flag off, or no such
    // panel, the inner query finds no row and every service passes.
    appendCond(w,
               QStringLiteral("NOT EXISTS (SELECT 1 FROM panel P WHERE P.code = ? AND P.hideexcludeserv = 1 "
                              "AND EXISTS (SELECT 1 FROM panel_excl_Service X WHERE X.icode = S.code AND "
                              "X.panel = P.code))"),
               {panel});
    // The double negation drops a service only when the panel has showSelectedonly = 1 and does
    // not list it. A plain EXISTS on the include table would empty the list for panels without the
    // flag.
    appendCond(w,
               QStringLiteral("NOT EXISTS (SELECT 1 FROM panel P WHERE P.code = ? AND P.showSelectedonly = 1 "
                              "AND NOT EXISTS (SELECT 1 FROM panel_include_Service I WHERE I.icode = S.code "
                              "AND I.panel = P.code))"),
               {panel});
}

// The where part of one list, the service filter included.
SqlPart listWhere(const ServiceFilter &f, const ServiceListRequest &r, const Dialect &d)
{
    // Starts from a condition that is true for every row, so the text is valid after WHERE
    // whatever gets appended.
    SqlPart w{QStringLiteral("1=1"), {}};
    // Only the Lab and All kinds look at the offered departments; the others go by the request or
    // by the service type.
    const QStringList &offered = f.departments;
    switch (r.kind) {
    case ServiceListKind::Department:
        if (r.ownOnly)
            appendCond(w, QStringLiteral("S.grp = ?"), {r.dept.trimmed()});
        else
            deptAndSubs(w, r.dept.trimmed());
        break;
    case ServiceListKind::Surgery:
        appendCond(w, d.inList(QStringLiteral("S.grp"), r.surgeryDepts));
        break;
    case ServiceListKind::Lab: {
        // This inner condition is built apart because its text is used twice below: for services
        // grouped directly under a lab department, and for those under a sub-department of one.
        SqlPart labs{QStringLiteral("1=1"), {}};
        if (!offered.isEmpty()) appendCond(labs, d.inList(QStringLiteral("L.code"), offered));
        const QString sub =
            QStringLiteral("(SELECT L.code FROM labdept L WHERE ") + labs.sql + QStringLiteral(")");
        // The subquery stands twice in the text, so its values are given twice: if labs holds L1
        // and L2, the bound list is L1, L2, L1, L2.
        appendCond(
            w,
            QStringLiteral("(S.grp IN ") + sub +
                QStringLiteral(" OR S.grp IN (SELECT D.code FROM Dmast D WHERE D.main = 'N' AND D.dcode "
                               "IN ") +
                sub + QStringLiteral("))"),
            labs.params + labs.params);
        applicableDepts(w, f.opdIpdType);
        break;
    }
    case ServiceListKind::Medicine: {
        appendCond(w, QStringLiteral("S.type = 2"));
        // Applicability is tested here without the in-use condition that applicableDepts adds for
        // the Lab and All lists.
        const SqlPart a = applicable(QStringLiteral("D"), f.opdIpdType);
        if (!a.sql.isEmpty())
            appendCond(w,
                       QStringLiteral("EXISTS (SELECT 1 FROM Dmast D WHERE D.code = S.grp AND ") + a.sql +
                           QStringLiteral(")"),
                       a.params);
        break;
    }
    case ServiceListKind::Consultant:
        appendCond(w, QStringLiteral("S.type = 3"));
        break;
    case ServiceListKind::All:
        if (!offered.isEmpty()) appendCond(w, d.inList(QStringLiteral("S.grp"), offered));
        applicableDepts(w, f.opdIpdType);
        break;
    }
    // The surgery type narrows any kind of list, not just the Surgery one.
    if (!r.surgeryType.trimmed().isEmpty())
        appendCond(w, QStringLiteral("S.servSugType = ?"), {r.surgeryType.trimmed()});
    serviceFilter(w, f, d);
    return w;
}

// The service code is the second sort key, in the same direction, so services with equal names or
// short names keep a fixed order between runs.
QString orderClause(const ServiceListRequest &r, const Dialect &d)
{
    QString col;
    switch (r.sort) {
    case ServiceSort::Code:
        col = QStringLiteral("S.code");
        break;
    case ServiceSort::Name:
        col = QStringLiteral("S.Name");
        break;
    case ServiceSort::ShortName:
        col = QStringLiteral("S.shortname");
        break;
    }
    return QStringLiteral(" ORDER BY ") + d.orderBy(col, r.ascending) + QStringLiteral(", ") +
           d.orderBy(QStringLiteral("S.code"), r.ascending);
}

} // namespace

// Splits at quotes, commas and braces alike, so both notations go through one path: 'D1','D2' and
// {D1}{D2} each give D1, D2. A code can therefore not contain any of these characters.
QStringList parseDeptList(const QString &text)
{
    QStringList out;
    static const QRegularExpression sep(QStringLiteral("[',{}]"));
    for (const QString &piece : text.split(sep, Qt::SkipEmptyParts)) {
        const QString code = piece.trimmed();
        // Skipping empty parts does not catch a lone blank, as between the quoted codes in 'D1',
        // 'D2', hence the test after trimming. Duplicates are found without regard to case and the
        // first spelling stays.
        if (!code.isEmpty() && !out.contains(code, Qt::CaseInsensitive)) out << code;
    }
    return out;
}

// The opener's codes come first and are taken as they are; only the panel's codes are trimmed and
// checked for repeats. With opener D1 and panel d1, D2 the result is D1, D2. If the opener gives
// none, a restricted user gets the panel's departments alone.
QStringList offeredDepartments(const QStringList &openerDepts, const QStringList &panelDepts,
                               bool mayChooseAllDepts, bool forcePanelDepts)
{
    QStringList out = openerDepts;
    if (!mayChooseAllDepts || forcePanelDepts)
        for (const QString &c : panelDepts)
            if (!c.trimmed().isEmpty() && !out.contains(c.trimmed(), Qt::CaseInsensitive)) out << c.trimmed();
    return out;
}

QList<ServiceRow> listServices(Connection &conn, const ServiceFilter &filter,
                               const ServiceListRequest &request)
{
    const Dialect &d = conn.dialect();
    const SqlPart w = listWhere(filter, request, d);
    // The department name and panel code come from subqueries with MAX, not from joins: several
    // matching rows then still give one value, and a service appears once in the list.
    const QString sql =
        QStringLiteral(
            "SELECT S.code, S.Name, S.RATE, S.ipdrate, (SELECT MAX(D.Name) FROM Dmast D WHERE "
            "D.code = S.grp) AS department, (SELECT MAX(R.pcode) FROM panelservrate R WHERE R.icode = "
            "S.code AND R.panel = ?) AS panelcode, S.shortname, S.rmks FROM service S WHERE ") +
        w.sql + orderClause(request, d);
    // The panel's question mark stands in the select list, ahead of the WHERE part, so its value
    // must lead the bound list.
    Recordset rs = servicequery::run(conn, sql, QVariantList{filter.patientPanel.trimmed()} + w.params);
    QList<ServiceRow> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << ServiceRow{.code = servicequery::text(rs, "code"),
                          .name = servicequery::text(rs, "Name"),
                          .rate = rs.number(QStringLiteral("RATE")),
                          .ipdRate = rs.number(QStringLiteral("ipdrate")),
                          .department = servicequery::text(rs, "department"),
                          .panelCode = servicequery::text(rs, "panelcode"),
                          .shortName = servicequery::text(rs, "shortname"),
                          .remarks = servicequery::text(rs, "rmks")};
    return out;
}

QList<RecentService> recentServices(Connection &conn, const ServiceFilter &filter,
                                    const ServiceListRequest &request, const QString &patNo)
{
    // Stops before the query when there is no patient or the list is All.
    if (patNo.trimmed().isEmpty() || request.kind == ServiceListKind::All) return {};
    const SqlPart w = listWhere(filter, request, conn.dialect());
    // The patient condition follows the shared ones, so patNo is bound last. The arg call fills
    // only the literal it is attached to, so a percent sign in w.sql would not be taken for a
    // place marker.
    Recordset rs =
        servicequery::run(conn,
                          QStringLiteral("SELECT S.Name, T.icode FROM billtr T LEFT OUTER JOIN service S ON "
                                         "T.icode = S.code WHERE ") +
                              w.sql + QStringLiteral(" AND T.patno = ? LIMIT %1").arg(kRecentServiceCount),
                          w.params + QVariantList{patNo.trimmed()});
    QList<RecentService> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << RecentService{servicequery::text(rs, "icode"), servicequery::text(rs, "Name")};
    return out;
}

// Starts from the in-use condition, so discarded departments are left out even when `codes` names
// them.
QList<DepartmentRow> listDepartments(Connection &conn, const QStringList &codes, const QString &opdIpdType)
{
    SqlPart w{kInUseDept, {}};
    if (!codes.isEmpty()) appendCond(w, conn.dialect().inList(QStringLiteral("D.code"), codes));
    const SqlPart a = applicable(QStringLiteral("D"), opdIpdType);
    if (!a.sql.isEmpty()) appendCond(w, a);
    Recordset rs = servicequery::run(conn,
                                     QStringLiteral("SELECT D.code, D.Name, D.type FROM Dmast D WHERE ") +
                                         w.sql + QStringLiteral(" ORDER BY D.Name, D.code"),
                                     w.params);
    QList<DepartmentRow> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << DepartmentRow{servicequery::text(rs, "code"), servicequery::text(rs, "Name"),
                             int(rs.number(QStringLiteral("type")))};
    return out;
}

// Borrows DepartmentRow for its code and name; type is always 0 here and carries no meaning.
QList<DepartmentRow> surgeryTypes(Connection &conn)
{
    Recordset rs =
        servicequery::run(conn, QStringLiteral("SELECT code, name FROM surgerytyp ORDER BY name, code"), {});
    QList<DepartmentRow> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << DepartmentRow{servicequery::text(rs, "code"), servicequery::text(rs, "name"), 0};
    return out;
}

// Looks only at labdept; neither the discard flag nor the kind of patient plays a part, unlike in
// hasMedicineDepartment.
bool hasLabDepartment(Connection &conn, const QStringList &codes)
{
    SqlPart w{QStringLiteral("1=1"), {}};
    if (!codes.isEmpty()) appendCond(w, conn.dialect().inList(QStringLiteral("L.code"), codes));
    return !servicequery::run(conn, QStringLiteral("SELECT L.code FROM labdept L WHERE ") + w.sql, w.params)
                .isEmpty();
}

bool hasMedicineDepartment(Connection &conn, const QStringList &codes, const QString &opdIpdType)
{
    // Going through listDepartments applies the in-use and applicability rules, so a discarded
    // medicine department does not count.
    for (const DepartmentRow &d : listDepartments(conn, codes, opdIpdType))
        if (d.type == 2) return true;
    return false;
}

PatientHeading patientHeading(Connection &conn, const QString &patNo)
{
    PatientHeading h;
    if (patNo.trimmed().isEmpty()) return h;
    // The outer joins keep the bill's row when the patient or consultant is missing from its
    // master, so one can be blank while the other is filled. If several rows match, the first is
    // used.
    Recordset rs = servicequery::run(
        conn,
        QStringLiteral("SELECT P.Name, B.consinch, C.pre, C.Name AS consname FROM bills B LEFT "
                       "OUTER JOIN patient P ON P.code = B.pcode LEFT OUTER JOIN consmast C ON "
                       "C.code = B.cons WHERE B.patno = ?"),
        {patNo.trimmed()});
    if (rs.isEmpty()) return h;
    rs.moveFirst();
    h.name = servicequery::text(rs, "Name");
    const QString cons = servicequery::text(rs, "consname");
    // Without a consultant name both fields stay blank, so the heading never shows a bare prefix.
    if (!cons.isEmpty()) {
        h.consultantCode = servicequery::text(rs, "consinch");
        // With a blank prefix the joined text starts with a space, which the trim removes.
        h.consultantTitle = (servicequery::text(rs, "pre") + QLatin1Char(' ') + cons).trimmed();
    }
    return h;
}

QString serviceName(Connection &conn, const QString &code)
{
    Recordset rs =
        servicequery::run(conn, QStringLiteral("SELECT Name FROM service WHERE code = ?"), {code.trimmed()});
    // An unknown code comes back exactly as passed, untrimmed.
    if (rs.isEmpty()) return code;
    rs.moveFirst();
    return servicequery::text(rs, "Name");
}

// Going through choose drops blank codes and repeats from the starting list.
ChosenServices::ChosenServices(const QStringList &codes)
{
    for (const QString &c : codes)
        choose(c);
}

// Trims both sides but compares case, so "A1 " matches "A1" and "a1" does not. Returns -1 when the
// code is absent.
int ChosenServices::indexOf(const QString &code) const
{
    const QString key = code.trimmed();
    for (int i = 0; i < m_codes.size(); ++i)
        if (m_codes.at(i).trimmed() == key) return i;
    return -1;
}

bool ChosenServices::contains(const QString &code) const
{
    return indexOf(code) >= 0;
}

bool ChosenServices::choose(const QString &code)
{
    // A blank code is refused too, with the same answer as one already chosen.
    if (code.trimmed().isEmpty() || contains(code)) return false;
    // The code is stored as given, trailing blanks included; only comparisons and value keys are
    // trimmed.
    m_codes << code;
    return true;
}

bool ChosenServices::unchoose(const QString &code)
{
    const int i = indexOf(code);
    if (i < 0) return false;
    // The value goes first, while the index still points at the code. Dropping it means that
    // choosing the service again starts without the old value.
    m_values.remove(m_codes.at(i).trimmed());
    m_codes.removeAt(i);
    return true;
}

void ChosenServices::clear()
{
    m_codes.clear();
    m_values.clear();
}

// Does not ask whether the code is chosen; values() leaves out entries for codes that are not.
void ChosenServices::setValue(const QString &code, const QString &value)
{
    m_values.insert(code.trimmed(), value);
}

// Walks the chosen codes, so a chosen code with no value set has no entry. The result is ordered
// by code, as a map is, not by order of choice.
QMap<QString, QString> ChosenServices::values() const
{
    QMap<QString, QString> out;
    for (const QString &c : m_codes)
        if (m_values.contains(c.trimmed())) out.insert(c.trimmed(), m_values.value(c.trimmed()));
    return out;
}

// Reduces both kinds of comparison to a sign in cmp, which the operator then reads.
bool groupMatch(const QString &cell, GroupOp op, const QString &value)
{
    bool cellNum = false, valueNum = false;
    const double a = cell.trimmed().toDouble(&cellNum);
    const double b = value.trimmed().toDouble(&valueNum);
    int cmp = 0;
    // As numbers, 10 is greater than 9; compared as text it would be less. One side that is not a
    // number sends both to the text branch.
    if (cellNum && valueNum) {
        cmp = a < b ? -1 : (a > b ? 1 : 0);
    } else {
        // Cutting the cell makes this a prefix test: "Cardiology" against "car" compares CAR with
        // CAR and is equal. An empty value cuts each cell to nothing, so Equal, LessEqual and
        // GreaterEqual hold for all rows.
        const QString v = value.toUpper();
        cmp = cell.left(int(v.size())).toUpper().compare(v);
    }
    switch (op) {
    case GroupOp::Equal:
        return cmp == 0;
    case GroupOp::Less:
        return cmp < 0;
    case GroupOp::LessEqual:
        return cmp <= 0;
    case GroupOp::Greater:
        return cmp > 0;
    case GroupOp::GreaterEqual:
        return cmp >= 0;
    }
    return false;
}

} // namespace drav
