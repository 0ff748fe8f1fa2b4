/*
 * Finds consultants by a typed code within the limits of a query, and opens a list to pick from
 * when the code has no match. searchConsultant gathers the limits into one condition, which both
 * the exact match and the list use, so a typed code has to meet the same limits as a picked one.
 * Codes found either way are then read again from consmast for their details. The columns of the
 * exact match come from a setting, which consultantColumnList checks before it becomes SQL.
 */
#include "hospital/patients/ConsultantSearch.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"
#include "core/picklist/LookupCore.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

#include <QRegularExpression>

namespace drav {

namespace {

// Keeps consultants whose code is also a code in service. It starts with AND, so it has to follow
// a condition that is already there.
const QString kInService =
    QStringLiteral(" AND EXISTS (SELECT code FROM service WHERE service.code = consmast.code)");

// Appends the limits of the service: its own allowed specialities and consultants, or its department's, or
// else its department's specialities.
void serviceCondition(SqlPart &cond, const QString &service, Connection &conn)
{
    const Dialect &d = conn.dialect();
    QString limitedBy; // "service" or "department"
    QString dept;
    {
        // The service's own flag is asked first; the department's counts only where the service's
        // is not 1.
        SqlResult q = conn.run(QStringLiteral("SELECT AllowSelCons FROM service WHERE code = ?"), {service});
        if (q.next() && toNumber(q.value(0)) == 1) limitedBy = QStringLiteral("service");
    }
    if (limitedBy.isEmpty()) {
        // The left join still gives a row for a service without a department; its flag is then
        // null and sets no limit.
        SqlResult q =
            conn.run(QStringLiteral("SELECT dmast.code, dmast.AllowSelCons FROM service LEFT OUTER JOIN "
                                    "dmast ON service.grp = dmast.code WHERE service.code = ?"),
                     {service});
        if (q.next() && toNumber(q.value(1)) == 1) {
            limitedBy = QStringLiteral("department");
            dept = toText(q.value(0));
        }
    }
    QStringList spls, conss;
    // Collects the codes that are not blank; one row may give a speciality, a consultant or both.
    // withCons is false for the last query below, which selects no second column to read.
    auto collect = [&](const QString &sql, const QVariantList &params, bool withCons) {
        SqlResult q = conn.run(sql, params);
        while (q.next()) {
            if (!toText(q.value(0)).trimmed().isEmpty()) spls << toText(q.value(0));
            if (withCons && !toText(q.value(1)).trimmed().isEmpty()) conss << toText(q.value(1));
        }
    };
    if (limitedBy == QLatin1String("service"))
        collect(QStringLiteral("SELECT splcode, conscode FROM servcons WHERE servcode = ?"), {service}, true);
    else if (limitedBy == QLatin1String("department"))
        collect(QStringLiteral("SELECT splcode, conscode FROM DeptCons WHERE DeptCode = ?"), {dept}, true);
    else
        collect(QStringLiteral("SELECT dmasttr.splcode FROM service LEFT OUTER JOIN dmasttr ON service.grp = "
                               "dmasttr.dmastcode WHERE service.code = ?"),
                {service}, false);
    // A department's plain specialities also narrow the search, though no flag is set. Where no
    // codes were collected nothing is appended, so a flagged service with an empty list leaves the
    // search as wide as before.
    const bool limited = !limitedBy.isEmpty();
    // The two lists widen each other: with speciality S1 and consultant C7 listed, a consultant
    // passes by having S1 or by being C7. The brackets hold the OR together among the conditions
    // joined by AND, and the parameters keep the order of their placeholders, specialities first.
    if (!spls.isEmpty() && limited && !conss.isEmpty()) {
        const SqlPart s = d.inList(QStringLiteral("consmast.spl"), spls);
        const SqlPart c = d.inList(QStringLiteral("consmast.code"), conss);
        appendCond(cond, QStringLiteral("(") + s.sql + QStringLiteral(" OR ") + c.sql + QStringLiteral(")"),
                   s.params + c.params);
    } else if (!spls.isEmpty()) {
        appendCond(cond, d.inList(QStringLiteral("consmast.spl"), spls));
    } else if (limited && !conss.isEmpty()) {
        appendCond(cond, d.inList(QStringLiteral("consmast.code"), conss));
    }
}

// Reads the current row, so the recordset must stand on one and its query must select code, Name,
// grp, rate and constyp.
ConsultantDetails detailsOf(const Recordset &rs)
{
    return {rs.text(QStringLiteral("code")), rs.text(QStringLiteral("Name")), rs.text(QStringLiteral("grp")),
            toNumber(rs.value(QStringLiteral("rate"))), rs.text(QStringLiteral("constyp"))};
}

} // namespace

QString consultantColumnList(const QString &setting)
{
    // Empty text is the answer for a blank setting and for a list with any bad entry;
    // searchConsultant then selects all columns. If the schema knows both columns, "code, D.name
    // as dept" becomes "consmast.code, D.name AS dept".
    if (setting.trimmed().isEmpty()) return {};
    // An entry is a column name with an optional C, D or S before it and an optional "as" name
    // after it, in either case of letters. The parts go into the SQL as text and cannot be bound,
    // so expressions, quotes and brackets have to fail here.
    static const QRegularExpression entry(
        QStringLiteral(
            "^\\s*(?:([CDS])\\.)?([A-Za-z_][A-Za-z0-9_]*)(?:\\s+as\\s+([A-Za-z_][A-Za-z0-9_]*))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto &reg = SchemaRegistry::instance();
    QStringList out;
    for (const QString &part : setting.split(QLatin1Char(','))) {
        const auto m = entry.match(part);
        if (!m.hasMatch()) return {};
        const QString alias = m.captured(1).toUpper();
        const QString table = alias == QLatin1String("D")   ? QStringLiteral("DMAST")
                              : alias == QLatin1String("S") ? QStringLiteral("SPLMAST")
                                                            : QStringLiteral("consmast");
        // D and S are the aliases under which headOf joins the tables. consmast has no alias
        // there, so a column with C or no prefix takes the full table name.
        const QString qualifier = alias == QLatin1String("D")   ? QStringLiteral("D")
                                  : alias == QLatin1String("S") ? QStringLiteral("S")
                                                                : QStringLiteral("consmast");
        // The name must also be a column the schema registry knows in that table; one unknown name
        // drops the whole list.
        if (!reg.column(table, m.captured(2), TableScope::External)) return {};
        QString col = qualifier + QLatin1Char('.') + m.captured(2);
        if (!m.captured(3).isEmpty()) col += QStringLiteral(" AS ") + m.captured(3);
        out << col;
    }
    return out.join(QStringLiteral(", "));
}

ConsultantAnswer searchConsultant(const ConsultantQuery &query, Connection &conn)
{
    const Dialect &d = conn.dialect();
    SqlPart cond;
    QString hide;
    const QString inUse = QStringLiteral("(consmast.NOTINUSE IS NULL OR consmast.NOTINUSE = 0)");
    // The condition must never be empty, as it follows a WHERE and more is joined to it with AND.
    // When consultants not in use are included, 1=1 holds that place and the in-use test is handed
    // to the list as hideNotInUse instead.
    if (query.includeNotInUse) {
        cond.sql = QStringLiteral("1=1");
        hide = inUse;
    } else {
        cond.sql = inUse;
    }
    if (!query.speciality.trimmed().isEmpty())
        appendCond(cond, QStringLiteral("consmast.spl = ?"), {query.speciality});
    if (!query.doctorType.trimmed().isEmpty())
        appendCond(cond, QStringLiteral("consmast.dtype = ?"), {query.doctorType});
    if (!query.service.trimmed().isEmpty()) serviceCondition(cond, query.service, conn);
    // Applies only when the setting is on as well. The day is that of the server's date, and
    // dayOfWeek counts from 1 for Monday to 7 for Sunday, so daycode is matched on those numbers.
    if (query.attendingToday && settingOn(QStringLiteral("lstopappda")))
        appendCond(cond,
                   QStringLiteral(
                       "EXISTS (SELECT 1 FROM Zu_Cons_Timing WHERE Zu_Cons_Timing.CONSCODE = consmast.code "
                       "AND Zu_Cons_Timing.daycode = ?)"),
                   {getServerDate(&conn).date().dayOfWeek()});
    // 'A' and a blank value pass for both kinds of patient; otherwise 'I' is needed for admitted
    // ones and 'O' for the rest.
    if (query.patientKind != PatientKindFilter::Any)
        appendCond(
            cond,
            QStringLiteral("(consmast.isapplicableopdipd = 'A' OR") +
                d.lenTrim(QStringLiteral("consmast.isapplicableopdipd")) +
                QStringLiteral("= 0 OR consmast.isapplicableopdipd = ?)"),
            {query.patientKind == PatientKindFilter::Admitted ? QStringLiteral("I") : QStringLiteral("O")});

    const QString columns = consultantColumnList(settingText(QStringLiteral("sylstocrn")));
    // Both forms end in WHERE, ready for the condition. The left joins keep consultants who have
    // no department or speciality row.
    auto headOf = [](const QString &cols) {
        return cols.isEmpty()
                   ? QStringLiteral("SELECT * FROM consmast WHERE ")
                   : QStringLiteral("SELECT ") + cols +
                         QStringLiteral(" FROM consmast LEFT OUTER JOIN DMAST D ON consmast.GRP = D.CODE "
                                        "LEFT OUTER JOIN SPLMAST S ON consmast.SPL = S.CODE WHERE ");
    };

    // One complete search; the head is a parameter so that it can be repeated with other columns.
    auto run = [&](const QString &head) -> ConsultantAnswer {
        ConsultantAnswer answer;
        SqlPart list{head + cond.sql + kInService, cond.params};
        // The typed code is bound last because its placeholder comes after those of the condition.
        Recordset exact = Recordset::fromQuery(conn, list.sql + QStringLiteral(" AND consmast.code = ?"),
                                               list.params + QVariantList{query.typed});
        // Ends without opening a list: a match gives just its code and name, and `first` stays
        // unset without one.
        if (query.exactOnly) {
            if (!exact.isEmpty())
                answer.first =
                    ConsultantDetails{exact.text(QStringLiteral("code")), exact.text(QStringLiteral("Name"))};
            return answer;
        }
        QStringList codes;
        if (!exact.isEmpty()) {
            codes << exact.text(QStringLiteral("code"));
        } else {
            // A copy, because a speciality picked below narrows this list alone; `cond` must stay
            // unchanged for a repeated search.
            SqlPart listCond = cond;
            if (settingOn(QStringLiteral("SYCHCONS"))) {
                QString spl = query.speciality;
                // A speciality given in the query is already part of `cond`. Without one, the user
                // first picks from the specialities that have at least one consultant in use.
                if (spl.trimmed().isEmpty()) {
                    LookupRequest sreq;
                    sreq.alwaysOpen = true;
                    sreq.table = QStringLiteral("SPLMAST");
                    sreq.listQuery = QStringLiteral(
                        "SELECT code, name FROM SPLMAST WHERE EXISTS (SELECT 1 FROM consmast WHERE "
                        "consmast.spl = "
                        "SPLMAST.code AND (consmast.notinuse IS NULL OR consmast.notinuse = 0))");
                    sreq.sortColumn = QStringLiteral("name");
                    sreq.wanted = {QStringLiteral("name")};
                    sreq.caption = QStringLiteral("Search Speciality ");
                    sreq.conn = &conn;
                    spl = openLookup(sreq).code;
                    // Leaving the list keeps to consultants whose speciality is empty text: the code it
                    // hands back then is a null text, which would bind as Null and match no one.
                    if (spl.isNull()) spl = QStringLiteral("");
                    appendCond(listCond, QStringLiteral("consmast.spl = ?"), {spl});
                }
            }
            LookupRequest req;
            req.value = query.typed;
            req.table = QStringLiteral("consmast");
            req.keyColumn = QStringLiteral("code");
            // The same condition goes in twice, within the list query and as extraCondition, and
            // each copy needs its own parameters.
            req.listQuery = QStringLiteral("SELECT consmast.code, consmast.Name FROM consmast WHERE ") +
                            listCond.sql + kInService;
            req.listParams = listCond.params;
            req.sortColumn = QStringLiteral("Name");
            req.wanted = {QStringLiteral("Name")};
            req.extraCondition = listCond.sql + kInService;
            req.extraParams = listCond.params;
            req.caption = QStringLiteral("Search Consultant");
            req.multiple = query.multiple;
            QStringList chosen;
            req.chosen = &chosen;
            req.conn = &conn;
            req.hideNotInUse = hide;
            req.consultants = true;
            const LookupResult picked = openLookup(req);
            // The picked code comes first and the chosen ones follow without repeats: picked C2
            // with chosen C1, C2 and C3 gives C2, C1, C3.
            if (!picked.code.trimmed().isEmpty()) codes << picked.code;
            for (const QString &c : chosen)
                if (!codes.contains(c)) codes << c;
        }
        // Nothing matched and nothing was picked: the answer stays empty, and no IN list is built
        // from zero codes.
        if (codes.isEmpty()) return answer;
        // The details need a query of their own, since a configured column list may lack grp, rate
        // or constyp and the list yields codes.
        const SqlPart in = d.inList(QStringLiteral("code"), codes);
        Recordset rows = Recordset::fromQuery(
            conn, QStringLiteral("SELECT code, Name, grp, rate, constyp FROM consmast WHERE ") + in.sql,
            in.params);
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            if (!answer.first)
                answer.first = detailsOf(rows);
            else
                answer.more << detailsOf(rows);
        }
        return answer;
    };

    // Without a configured list there is nothing to fall back to, so an AppError from this run
    // goes straight to the caller.
    if (columns.isEmpty()) return run(headOf({}));
    try {
        return run(headOf(columns));
    } catch (const AppError &) {
        // A column list the database refuses is dropped: the search runs again over all columns.
        return run(headOf({}));
    }
}

} // namespace drav
