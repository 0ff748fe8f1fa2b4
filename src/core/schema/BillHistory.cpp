#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/schema/Schema.h"

#include <QSet>

namespace drav {

namespace {

const QString kBillHistory = QStringLiteral("Manulbill_Trigger_History");
const QString kBilltrHistory = QStringLiteral("billtr_History");

// The columns a copy carries: those of the history table that the source table also has; the history's own
// columns are filled by the copy itself.
QStringList copiedColumns(const TableDef &source, const TableDef &history)
{
    static const QSet<QString> own = {QStringLiteral("histdate"), QStringLiteral("modifyuser"),
                                      QStringLiteral("machinename"), QStringLiteral("ver")};
    QStringList out;
    for (const ColumnDef &c : history.columns)
        if (!own.contains(c.name.toLower()) && source.column(c.name)) out << c.name;
    return out;
}

// A lock key every PC computes alike (FNV-1a over the UTF-8 text).
qint64 lockKey(const QString &text)
{
    quint64 h = 14695981039346656037ULL;
    for (const char ch : text.toLower().toUtf8()) {
        h ^= quint8(ch);
        h *= 1099511628211ULL;
    }
    return qint64(h);
}

// A bound value typed for INSERT ... SELECT: PostgreSQL would take an untyped one as text.
QString typed(const Connection &conn, const char *pgType)
{
    return conn.isPostgresDb() ? QStringLiteral("CAST(? AS %1)").arg(QLatin1String(pgType))
                               : QStringLiteral("?");
}

// Versions count in tenths: 10 for the first copy, then one more than the highest so far.
int nextVersionTenths(Connection &conn, const QString &history, const QString &billNo, const QString &tc)
{
    SqlResult q = conn.run(QStringLiteral("SELECT max(ver) FROM %1 WHERE billno = ? AND tc = ?").arg(history),
                           {billNo, tc});
    const int highest = q.next() && !q.value(0).isNull() ? qRound(q.value(0).toDouble() * 10.0) : 0;
    return highest <= 0 ? 10 : highest + 1;
}

double copyToHistory(Connection &conn, const QString &sourceName, const QString &historyName,
                     const QString &billNoIn, const QString &tcIn)
{
    registerSchema();
    const SchemaRegistry &reg = SchemaRegistry::instance();
    const TableDef &source = *reg.table(sourceName);
    const TableDef &history = *reg.table(historyName);
    const QString billNo = rtrim(billNoIn);
    const QString tc = rtrim(tcIn);
    const Dialect &d = conn.dialect();

    Transaction savepoint(conn);
    if (conn.isPostgresDb()) {
        // Two PCs copying one bill at once take turns, so each copy gets its own version.
        const qint64 key = lockKey(historyName + QLatin1Char('|') + tc + QLatin1Char('|') + billNo);
        conn.run(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {key});
    }
    const int tenths = nextVersionTenths(conn, historyName, billNo, tc);
    QStringList target{QStringLiteral("HistDate")};
    QStringList select{typed(conn, "timestamp(0)")};
    QVariantList params{getServerDate(&conn)};
    for (const QString &c : copiedColumns(source, history)) {
        target << d.quoteIdent(c);
        select << d.quoteIdent(c);
    }
    if (history.column(QStringLiteral("modifyuser"))) {
        target << QStringLiteral("modifyuser");
        select << typed(conn, "text");
        params << app().userName;
    }
    target << QStringLiteral("machinename") << QStringLiteral("ver");
    select << typed(conn, "text") << typed(conn, "numeric");
    params << app().sessionId << tenths / 10.0 << billNo << tc;
    const int rows = conn.execute(
        QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE billno = ? AND tc = ?")
            .arg(historyName, target.join(QLatin1Char(',')), select.join(QLatin1Char(',')), sourceName),
        params);
    savepoint.commit();
    return rows > 0 ? tenths / 10.0 : 0.0;
}

} // namespace

double copyBillToHistory(Connection &conn, const QString &billNo, const QString &tc)
{
    return copyToHistory(conn, QStringLiteral("bill"), kBillHistory, billNo, tc);
}

double copyBilltrToHistory(Connection &conn, const QString &billNo, const QString &tc)
{
    return copyToHistory(conn, QStringLiteral("billtr"), kBilltrHistory, billNo, tc);
}

bool hasBillHistory(Connection &conn, const QString &billNo, TxCode tc)
{
    SqlResult q =
        conn.run(QStringLiteral("SELECT 1 FROM %1 WHERE billno = ? AND tc = ? LIMIT 1").arg(kBillHistory),
                 {rtrim(billNo), txCodeText(tc)});
    return q.next();
}

} // namespace drav
