/*
 * Works out which services a user may pick by department and turns the picked codes into detail
 * records. A DeptChoice from prepareDeptChoice carries the effective panel and the allowed
 * departments, and the lookups that take it build their SQL conditions from it, so it has to be
 * prepared first. The conditions are held in an SqlPart, which keeps the SQL text and its
 * parameters together while further conditions are appended. collectChosenServices works from
 * codes alone and checks neither use nor department again.
 */
#include "hospital/services/DeptServiceChoice.h"

#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "hospital/services/ServiceQuery.h"

namespace drav {

namespace {

// The condition texts here rely on fixed aliases, S for service and D for Dmast, so a query using
// one must declare that alias. The IS NULL branches matter because in SQL a comparison with NULL
// is not true, and rows with an unset flag would otherwise drop out.
const QString kInUse = QStringLiteral("(S.notinuse IS NULL OR S.notinuse = 0)");
const QString kNoPackage = QStringLiteral("(S.servicetype IS NULL OR S.servicetype <> '04')");
// A department marked "Y" in either case, blanks around, is discarded.
const QString kDeptInUse = QStringLiteral("(D.discard IS NULL OR UPPER(TRIM(D.discard)) <> 'Y')");

bool isPackage(const Recordset &rs)
{
    return servicequery::text(rs, "servicetype") == QLatin1String("04");
}

// Whether a service can be taken as it is: known, in use, its department not discarded, within the allowed
// departments, and no package in single choice.
bool usable(Connection &conn, const DeptChoice &choice, const QString &code)
{
    // The code is the first parameter because its placeholder comes first in the text. With the
    // left join, a service whose department has no Dmast row has a NULL discard and still passes.
    SqlPart w{QStringLiteral("S.code = ? AND ") + kInUse + QStringLiteral(" AND ") + kDeptInUse, {code}};
    if (!choice.allowedDepts.isEmpty())
        appendCond(w, conn.dialect().inList(QStringLiteral("S.grp"), choice.allowedDepts));
    if (!choice.request.multi) appendCond(w, kNoPackage);
    return !servicequery::run(
                conn,
                QStringLiteral(
                    "SELECT S.code FROM service S LEFT OUTER JOIN Dmast D ON D.code = S.grp WHERE ") +
                    w.sql,
                w.params)
                .isEmpty();
}

// Reads columns by result name, so a query feeding it must return code, Name, grp, depname, rate,
// type and islabpart under these names. Fields not set here keep their defaults, perc among them.
ServiceDetails fromService(const Recordset &rs)
{
    ServiceDetails s;
    s.code = servicequery::text(rs, "code");
    s.name = servicequery::text(rs, "Name");
    s.grp = servicequery::text(rs, "grp");
    s.grpName = servicequery::text(rs, "depname");
    s.rate = rs.number(QStringLiteral("rate"));
    s.typ = servicequery::text(rs, "type");
    s.dontShowInLab = int(rs.number(QStringLiteral("islabpart")));
    return s;
}

// Expands a package into its billing lines. The aliases match the names fromService reads. Left
// joins keep a line even when its package header, service or department row is absent. There is no
// ORDER BY, so the line order is whatever the database returns.
QList<ServiceDetails> packageLines(Connection &conn, const QString &package)
{
    Recordset rs = servicequery::run(
        conn,
        QStringLiteral(
            "SELECT T.servicecode AS code, T.servicename AS Name, T.rate, T.type, M.grp, D.Name AS depname, "
            "S.islabpart "
            "FROM zu_multiservicebilltr T LEFT OUTER JOIN zu_multiservice M ON T.code = M.code LEFT "
            "OUTER JOIN service S ON T.servicecode = S.code LEFT OUTER JOIN Dmast D ON D.code = M.grp "
            "WHERE T.code = ?"),
        {package});
    QList<ServiceDetails> out;
    // A line reads as a service of the package's department, with the line's own rate.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << fromService(rs);
    return out;
}

} // namespace

DeptChoice prepareDeptChoice(Connection &conn, const DeptChoiceRequest &request)
{
    DeptChoice c;
    c.request = request;
    c.panelCode = request.panelCode.trimmed();
    // The panel is swapped before the department lookup below, so the limits are those of the
    // substitute panel. Only one step is followed: if A points to B and B to C, the result is B.
    if (!c.panelCode.isEmpty()) {
        Recordset rs = servicequery::run(
            conn, QStringLiteral("SELECT hasapplyratefor, applyratefor FROM panel WHERE code = ?"),
            {c.panelCode});
        if (!rs.isEmpty()) {
            rs.moveFirst();
            const QString other = servicequery::text(rs, "applyratefor");
            if (!other.isEmpty() && rs.number(QStringLiteral("hasapplyratefor")) == 1) c.panelCode = other;
        }
    }
    c.allowedDepts = request.departments;
    // A panel without rows in zu_paneltrfordept sets no limit: the opener's list stays as it is
    // and panelLimited remains false.
    if (!request.mayChooseAllDepts && !c.panelCode.isEmpty()) {
        Recordset rs = servicequery::run(
            conn, QStringLiteral("SELECT deptcode FROM zu_paneltrfordept WHERE panelcode = ?"),
            {c.panelCode});
        QStringList panelDepts;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            panelDepts << servicequery::text(rs, "deptcode");
        if (!panelDepts.isEmpty()) {
            c.panelLimited = true;
            // An empty opener's list means every department, so the panel's list replaces it
            // outright; intersecting with it would give nothing.
            if (c.allowedDepts.isEmpty()) {
                c.allowedDepts = panelDepts;
            } else {
                // Matching ignores case and keeps the opener's spelling: opener {A, B} with panel
                // {b, C} gives {B}.
                QStringList both;
                for (const QString &d : c.allowedDepts)
                    if (panelDepts.contains(d.trimmed(), Qt::CaseInsensitive)) both << d.trimmed();
                // Nothing in common: a department no service carries, so nothing is offered.
                c.allowedDepts = both.isEmpty() ? QStringList{QString()} : both;
            }
        }
    }
    return c;
}

// Tries the code as a service code first and only then as the panel's own code, so a usable
// service wins over a mapping with the same text.
QString serviceTakenAtOnce(Connection &conn, const DeptChoice &choice, const QString &code)
{
    const QString given = code.trimmed();
    if (given.isEmpty()) return {};
    if (usable(conn, choice, given)) return given;
    if (choice.panelCode.isEmpty()) return {};
    // Equal minimum and maximum show that the matching rows name a single icode, however many rows
    // there are. Rows with S1 and S1 give S1, while S1 and S7 differ and leave the choice to the
    // user. Without a match the aggregates are NULL.
    Recordset rs = servicequery::run(
        conn,
        QStringLiteral("SELECT MIN(icode) AS minicode, MAX(icode) AS maxicode FROM panelservrate "
                       "WHERE pcode = ? AND panel = ?"),
        {given, choice.panelCode});
    if (rs.isEmpty()) return {};
    rs.moveFirst();
    const QString lo = servicequery::text(rs, "minicode");
    if (lo.isEmpty() || lo != servicequery::text(rs, "maxicode")) return {};
    // The mapped service passes the same checks as a service typed by its own code.
    return usable(conn, choice, lo) ? lo : QString();
}

QList<DeptRow> choiceDepartments(Connection &conn, const DeptChoice &choice)
{
    // EXISTS yields each department once, however many services it holds. Packages count here even
    // in single choice.
    SqlPart w{kDeptInUse + QStringLiteral(" AND EXISTS (SELECT 1 FROM service S WHERE S.grp = D.code AND ") +
                  kInUse + QStringLiteral(")"),
              {}};
    if (!choice.allowedDepts.isEmpty())
        appendCond(w, conn.dialect().inList(QStringLiteral("D.code"), choice.allowedDepts));
    Recordset rs = servicequery::run(conn,
                                     QStringLiteral("SELECT D.code, D.Name FROM Dmast D WHERE ") + w.sql +
                                         QStringLiteral(" ORDER BY D.code, D.Name"),
                                     w.params);
    QList<DeptRow> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << DeptRow{servicequery::text(rs, "code"), servicequery::text(rs, "Name")};
    return out;
}

DeptServices choiceServices(Connection &conn, const DeptChoice &choice, const QString &dept,
                            const QStringList &offeredDepts)
{
    const Dialect &d = conn.dialect();
    // At this stage the condition may refer only to S, because the count query below does not join
    // Dmast.
    SqlPart w{kInUse, {}};
    if (!dept.trimmed().isEmpty())
        appendCond(w, QStringLiteral("S.grp = ?"), {dept.trimmed()});
    else
        appendCond(w, d.inList(QStringLiteral("S.grp"), offeredDepts));
    DeptServices out;
    Recordset count = servicequery::run(
        conn, QStringLiteral("SELECT COUNT(*) AS n FROM service S WHERE ") + w.sql, w.params);
    count.moveFirst();
    // The count is taken before packages are excluded. In single choice, a department holding only
    // packages therefore gives an empty list with fellBack false, not the wider list.
    if (count.number(QStringLiteral("n")) <= 0) {
        out.fellBack = true;
        // Every service in use whose department is in use, still within what the panel allows.
        w = SqlPart{kInUse + QStringLiteral(" AND ") + kDeptInUse, {}};
        if (!choice.allowedDepts.isEmpty())
            appendCond(w, d.inList(QStringLiteral("S.grp"), choice.allowedDepts));
    }
    // Added after the fallback decision so that it applies to both the department's list and the
    // wider one.
    if (!choice.request.multi) appendCond(w, kNoPackage);
    Recordset rs = servicequery::run(
        conn,
        QStringLiteral(
            "SELECT S.code, S.Name FROM service S LEFT OUTER JOIN Dmast D ON D.code = S.grp WHERE ") +
            w.sql + QStringLiteral(" ORDER BY S.Name, S.code"),
        w.params);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.services << DeptRow{servicequery::text(rs, "code"), servicequery::text(rs, "Name")};
    return out;
}

ChosenDetails collectChosenServices(Connection &conn, const QStringList &codes)
{
    ChosenDetails out;
    QList<ServiceDetails> all;
    // These track the first non-blank code, not the first list entry, since blank codes are
    // skipped before either flag is touched.
    bool first = true, firstMissing = false;
    for (const QString &raw : codes) {
        const QString code = raw.trimmed();
        if (code.isEmpty()) continue;
        Recordset rs = servicequery::run(
            conn,
            QStringLiteral("SELECT S.code, S.Name, S.grp, S.rate, S.type, S.servicetype, S.islabpart, "
                           "S.perc, D.Name AS depname FROM service S LEFT OUTER JOIN Dmast D ON "
                           "S.grp = D.code WHERE S.code = ?"),
            {code});
        if (rs.isEmpty()) {
            // An unknown first code leaves out.first blank and sends everything found to rest. For
            // {"", "X", "A"} with X unknown, A ends up in rest. A later unknown code is simply
            // skipped.
            firstMissing = firstMissing || first;
            first = false;
            continue;
        }
        rs.moveFirst();
        if (isPackage(rs)) {
            all << packageLines(conn, code);
        } else {
            ServiceDetails s = fromService(rs);
            // Only a plain service given as the first code carries its perc; package lines and
            // later services keep 0.
            if (first) s.perc = rs.number(QStringLiteral("perc"));
            all << s;
        }
        first = false;
    }
    // Taken from the expanded list, so when the first code is a package with lines L1 and L2, L1
    // becomes first and L2 leads rest.
    if (!all.isEmpty() && !firstMissing) out.first = all.takeFirst();
    out.rest = all;
    return out;
}

} // namespace drav
