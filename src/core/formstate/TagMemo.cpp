#include "core/formstate/TagMemo.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"

namespace drav {

namespace {

const QString kBacktick = QStringLiteral("`");

int columnWidth(const char *column, int def)
{
    const ColumnDef *c = SchemaRegistry::instance().column(QStringLiteral("tagmemo"), QLatin1String(column));
    return c && c->size > 0 ? c->size : def;
}

void checkTagName(const QString &tag)
{
    // A cut tag name could land on another control's row.
    if (tag.trimmed().isEmpty() || tag.size() > columnWidth("tagname", 60))
        throw AppError(ErrGeneral, QStringLiteral("Tag name too long or blank: ") + tag);
}

void upsert(Connection &c, const QString &tag, const QVariant &type, const QString &value)
{
    c.execute(QStringLiteral(
                  "INSERT INTO tagmemo (tagname, tagtype, tagval) VALUES (?, ?, ?) "
                  "ON CONFLICT (tagname) DO UPDATE SET tagtype = excluded.tagtype, tagval = excluded.tagval"),
              {tag, type, value});
}

} // namespace

void saveTagValue(const QString &tag, const QString &type, const QString &value, Connection *conn)
{
    checkTagName(tag);
    Connection &c = connOrMain(conn);
    if (value.size() > columnWidth("tagval", 30)) {
        c.execute(QStringLiteral("DELETE FROM tagmemo WHERE tagname = ?"), {tag});
        return;
    }
    upsert(c, tag, type, value);
}

std::optional<QString> loadTagValue(const QString &tag, Connection *conn)
{
    SqlResult q = connOrMain(conn).run(QStringLiteral("SELECT tagval FROM tagmemo WHERE tagname = ?"), {tag});
    if (!q.next()) return std::nullopt;
    return toText(q.value(0));
}

QString widthTagName(const QString &gridTag, int column)
{
    return gridTag + kBacktick + QString::number(column);
}

void saveGridWidths(const QString &gridTag, const QList<int> &widths, Connection *conn)
{
    checkTagName(widthTagName(gridTag, int(widths.size())));
    Connection &c = connOrMain(conn);
    Transaction tx(c);
    for (int i = 0; i < widths.size(); ++i)
        upsert(c, widthTagName(gridTag, i), QVariant(), QString::number(widths[i]));
    tx.commit();
}

QMap<int, int> loadGridWidths(const QString &gridTag, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const SqlPart match = c.dialect().prefixMatch(QStringLiteral("tagname"), gridTag + kBacktick);
    SqlResult q =
        c.run(QStringLiteral("SELECT tagname, tagval FROM tagmemo WHERE") + match.sql, match.params);
    QMap<int, int> widths;
    const int skip = int(gridTag.size()) + 1;
    while (q.next()) {
        bool colOk = false, widthOk = false;
        const int col = toText(q.value(0)).mid(skip).trimmed().toInt(&colOk);
        const double width = toText(q.value(1)).trimmed().toDouble(&widthOk);
        if (colOk && widthOk && col >= 0) widths.insert(col, int(width));
    }
    return widths;
}

bool isTagSaved(const QString &gridTag, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const SqlPart match = c.dialect().prefixMatch(QStringLiteral("tagname"), gridTag + kBacktick);
    SqlResult q = c.run(QStringLiteral("SELECT count(*) FROM tagmemo WHERE") + match.sql, match.params);
    return q.next() && q.value(0).toLongLong() > 0;
}

int removeGridWidths(const QString &gridTag, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const SqlPart match = c.dialect().prefixMatch(QStringLiteral("tagname"), gridTag + kBacktick);
    return c.execute(QStringLiteral("DELETE FROM tagmemo WHERE") + match.sql, match.params);
}

} // namespace drav
