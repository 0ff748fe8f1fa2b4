#include "core/numbering/Counters.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/BoundText.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/NextCode.h"

namespace drav {

QString getCounter(const QString &code, QString &value, const QString &prefix, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString table = checkedTable(prefix.trimmed() + QStringLiteral("ccounter"));
    const QString key = code.trimmed();
    Transaction tx(c);
    // Writing the row to itself takes its lock before it is read.
    c.execute(QStringLiteral("UPDATE %1 SET cvalue = cvalue WHERE code = ?").arg(table), {key});
    {
        SqlResult q = c.run(QStringLiteral("SELECT cvalue FROM %1 WHERE code = ?").arg(table), {key});
        if (q.next()) value = toText(q.value(0)).trimmed();
    }
    const QString next = nextCode(value);
    c.execute(QStringLiteral("UPDATE %1 SET cvalue = ? WHERE code = ?").arg(table), {next, key});
    tx.commit();
    return next;
}

bool setCounter(const QString &code, const QString &newValue, const QString &expected, bool force,
                Connection *conn)
{
    // A counter is never reset to blank.
    if (newValue.trimmed().isEmpty()) return false;
    Connection &c = connOrMain(conn);
    const QString table = checkedTable(QStringLiteral("ccounter"));
    QString sql = QStringLiteral("UPDATE %1 SET cvalue = ? WHERE code = ?").arg(table);
    QVariantList params{newValue, code.trimmed()};
    // One statement compares and sets, so a counter another PC has moved on is left alone.
    if (!force) {
        sql += QStringLiteral(" AND TRIM(COALESCE(cvalue, '')) = ?");
        params << blankAsText(expected.trimmed());
    }
    return c.execute(sql, params) > 0;
}

} // namespace drav
