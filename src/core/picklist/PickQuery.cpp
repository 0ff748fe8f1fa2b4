/*
 * Builds the statement behind a pick list, reads account names and transaction codes, and tests
 * single cells for the searches in a list. The statement grows by appending text, so the order of
 * the steps is the order of its clauses, and bound values must be added in that same order. The
 * cell tests work on text already fetched and never touch the database.
 */
#include "core/picklist/PickQuery.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"

namespace drav {

SqlPart buildPickQuery(const QString &query, const QVariantList &params, const PickFilters &filters,
                       const QString &orderExpression, const QString &direction)
{
    // The filters begin with "and", so when one applies the query must already have a where clause
    // and end where a condition can follow. The hide condition brings no values of its own and so
    // cannot contain a "?".
    SqlPart out{query, params};
    if (filters.hideTicked && !filters.hideNotInUse.trimmed().isEmpty()) out.sql += filters.hideNotInUse;
    // These conditions name the alias C, so a query used with them must give its consultant table
    // that alias.
    if (filters.consultants) {
        const QString spl = filters.speciality.trimmed();
        if (!spl.isEmpty() && spl.compare(QLatin1String("ALL"), Qt::CaseInsensitive) != 0) {
            out.sql += QStringLiteral(" and C.Spl in (select code from splmast where splmast.name=?) ");
            // Appended after the query's own values, since its "?" stands after theirs.
            out.params << spl;
        }
        const QString type = filters.type.trimmed();
        if (type.compare(QLatin1String("Performing"), Qt::CaseInsensitive) == 0)
            out.sql +=
                QStringLiteral(" and ( C.refference is null or  C.refference='N' or C.refference='' ) ");
        else if (type.compare(QLatin1String("Referal"), Qt::CaseInsensitive) == 0)
            out.sql += QStringLiteral(" and ( C.refference ='Y' ) ");
    }
    if (!orderExpression.trimmed().isEmpty()) {
        out.sql += QStringLiteral(" order by ") + orderExpression;
        const QString dir = direction.trimmed().toUpper();
        // Other direction words are dropped, which leaves the database's default. In SQL the word
        // belongs to the last expression only: "name, code" with DESC still sorts names ascending.
        if (dir == QLatin1String("DESC") || dir == QLatin1String("ASC")) out.sql += QLatin1Char(' ') + dir;
    }
    return out;
}

std::optional<QString> ledgerName(const QString &code, Connection *conn)
{
    SqlResult r = connOrMain(conn).run(QStringLiteral("select name from client where code = ?"), {code});
    if (!r.next()) return std::nullopt;
    return toText(r.value(0));
}

QList<TcEntry> tcCodesOf(const QString &acode, Connection *conn)
{
    OpenOptions o;
    o.conn = &connOrMain(conn);
    // The max in the inner select keeps it to one value even if tcmaster holds a code more than
    // once; a code without a row there gives null, and the code then serves as its own caption.
    Recordset rs = openRecordset(
        QStringLiteral("select tc, (select max(name) from tcmaster where tcmaster.code = "
                       "accounts.tc) as tcname from accounts where acode = ? group by tc order by tc"),
        {acode}, o);
    QList<TcEntry> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        TcEntry e;
        e.code = rs.text(QStringLiteral("tc")).trimmed();
        const QString name = rs.text(QStringLiteral("tcname")).trimmed();
        e.caption = name.isEmpty() ? e.code : name;
        out << e;
    }
    return out;
}

bool cellMatches(const QString &cell, const QString &typed)
{
    if (typed.isEmpty()) return false;
    if (cell.contains(typed, Qt::CaseInsensitive)) return true;
    // The text test failed, so both are tried as numbers: a typed "1200.000" finds the cell
    // "1200.00". Zero is left out, so "0.00" does not find a cell holding "0".
    bool okCell = false, okTyped = false;
    const double a = cell.trimmed().toDouble(&okCell);
    const double b = typed.trimmed().toDouble(&okTyped);
    return okCell && okTyped && a != 0 && b != 0 && amountsEqual(a, b);
}

bool shortListMatches(const QString &cell, const QString &op, const QString &value)
{
    const QString v = value.toUpper();
    // For the value "sh" the cell "Sharma" is cut to "SH" and compares equal, so "=", "<=" and
    // ">=" match. An empty value cuts each cell to nothing and matches under the same three
    // operators.
    const int c = cell.left(v.size()).toUpper().compare(v);
    const QString o = op.trimmed();
    if (o == QLatin1String("=")) return c == 0;
    if (o == QLatin1String("<")) return c < 0;
    if (o == QLatin1String("<=")) return c <= 0;
    if (o == QLatin1String(">")) return c > 0;
    if (o == QLatin1String(">=")) return c >= 0;
    return false;
}

} // namespace drav
