/*
 * Makes names for work tables that are unique within the run, and uses one to create a page-number
 * table on a given connection, or the main one for null.
 */
#include "core/links/WorkTables.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"

#include <QMutex>
#include <QSet>
#include <QTime>

namespace drav {

QString newTempName(const QString &prefix, const QString &extra)
{
    static QMutex mutex;
    static QSet<QString> given;
    QString digits;
    for (QChar c : extra.trimmed())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    const QString base =
        QStringLiteral("xt") + prefix + QTime::currentTime().toString(QStringLiteral("HHmmss")) + digits;
    // The lock covers both the search and the insert, so two threads cannot take the same name.
    // Names are compared in lower case: a second xttmppageno101530 becomes xttmppageno101530_1, a
    // third ends in _2.
    QMutexLocker lock(&mutex);
    QString name = base;
    for (int serial = 1; given.contains(name.toLower()); ++serial)
        name = base + QLatin1Char('_') + QString::number(serial);
    given.insert(name.toLower());
    return name;
}

QString createPageNoTable(Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString name = newTempName(QStringLiteral("tmppageno"));
    const TableDef def = tableFromSpecs(
        name,
        {QStringLiteral("descr,descr varchar(100) null"), QStringLiteral("pgno,pgno decimal(20,3) null")},
        TableScope::Temp);
    SchemaRegistry::instance().addTable(def);
    c.execute(createTableSql(c, def, true));
    return name;
}

} // namespace drav
