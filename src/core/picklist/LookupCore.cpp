/*
 * Looks up typed codes and full rows for a code field, joins description columns into one text,
 * and passes requests for a pick list window to a function installed from outside. Both look-ups
 * build their condition with the same helper, so a code found by one is matched by the other under
 * the same extra condition. The installed function and the count of living guards are shared by
 * the whole process.
 */
#include "core/picklist/LookupCore.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/wiring/Doors.h"

namespace drav {

namespace {

QString keyWhere(const LookupRequest &req, Connection &conn, QVariantList &params)
{
    const QString col = checkedColumn(req.table, req.keyColumn, conn);
    const bool asText = req.keyKind.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    // The key's value goes in first because its "?" comes first in the condition; the extra
    // condition's values follow in their own order.
    params << (asText ? QVariant(req.value) : QVariant(toNumber(req.value)));
    QString where = col + QStringLiteral(" = ?");
    if (!req.extraCondition.trimmed().isEmpty()) {
        where += QStringLiteral(" and ") + req.extraCondition;
        params << req.extraParams;
    }
    return where;
}

QVariantMap rowOf(const QSqlRecord &rec, SqlResult &q)
{
    QVariantMap row;
    for (int i = 0; i < rec.count(); ++i)
        row.insert(rec.fieldName(i), q.value(i));
    return row;
}

// A count, not a flag, so that with nested guards the end of the inner one does not open the lists
// again.
int g_listsClosed = 0; // only the program's thread opens lists

} // namespace

PickListsClosed::PickListsClosed()
{
    ++g_listsClosed;
}

PickListsClosed::~PickListsClosed()
{
    --g_listsClosed;
}

bool PickListsClosed::active()
{
    return g_listsClosed > 0;
}

std::optional<QString> findStoredCode(const LookupRequest &req, Connection &conn)
{
    QVariantList params;
    const QString where = keyWhere(req, conn, params);
    const QString sql =
        QStringLiteral("select %1 from %2 where %3")
            .arg(checkedColumn(req.table, req.keyColumn, conn), checkedTable(req.table), where);
    SqlResult q = conn.run(sql, params);
    if (!q.next()) return std::nullopt;
    // The column's own value is returned, not the typed text, since the two can differ in form: a
    // number typed as "007" may be stored as 7.
    return toText(q.value(0));
}

QVariantMap storedRow(const LookupRequest &req, const QString &code, Connection &conn)
{
    LookupRequest r = req;
    r.value = code;
    QVariantList params;
    const QString where = keyWhere(r, conn, params);
    SqlResult q =
        conn.run(QStringLiteral("select * from %1 where %2").arg(checkedTable(req.table), where), params);
    if (!q.next()) return {};
    return rowOf(q.record(), q);
}

QString describeRow(const QStringList &wanted, const QVariantMap &row)
{
    const auto valueOf = [&row](const QString &name, bool &found) {
        for (auto it = row.constBegin(); it != row.constEnd(); ++it)
            if (it.key().trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
                found = true;
                return toText(it.value());
            }
        found = false;
        return QString();
    };
    bool found = false;
    // A single column that is missing from the row gives an empty text here, and no backtick is
    // added.
    if (wanted.size() == 1) return valueOf(wanted.first(), found);
    QString out;
    for (const QString &w : wanted) {
        const QString v = valueOf(w, found);
        // With NAME "Ann", a null City and no Phone in the row, the wanted columns name, city and
        // phone give "`Ann`": the null keeps its backtick, the missing column leaves none.
        if (found) out += QLatin1Char('`') + v;
    }
    return out;
}

namespace {

LookupDoor &installedDoor()
{
    static LookupDoor door;
    return door;
}

} // namespace

LookupDoor setLookupDoor(LookupDoor door)
{
    LookupDoor previous = std::move(installedDoor());
    installedDoor() = std::move(door);
    return previous;
}

// Declared while the program's static objects are set up, usually before a window function is
// installed; the lambda therefore looks at the current state each time it is called.
[[maybe_unused]] const bool kLookupDoorDoor = declareDoor("LookupDoor", [] { return bool(installedDoor()); });

LookupResult openLookup(const LookupRequest &req)
{
    const LookupDoor &door = installedDoor();
    // Calling an empty std::function would throw bad_function_call, so the absence is turned into
    // an error with a readable message.
    if (!door) throw AppError(ErrGeneral, QStringLiteral("The pick list is not available here."));
    return door(req);
}

SortColumnSplit splitSortColumn(const QString &sortArg)
{
    const int bars = sortArg.indexOf(QLatin1String("||"));
    if (bars < 0) return {sortArg, sortArg};
    // For "odate||Date" bars is 5, which gives "odate" and, from position 7, "Date". Blanks around
    // the bars are kept.
    return {sortArg.left(bars), sortArg.mid(bars + 2)};
}

} // namespace drav
