#include "core/settings/TunRegistration.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/db/SchemaTypes.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunCatalogue.h"
#include "core/util/SettingsCache.h"

#include <QSet>

namespace drav {

TunRecord parseTunRecord(const QString &record)
{
    const QStringList parts = record.split(QLatin1Char('`'));
    const auto field = [&parts](int n) { return n <= parts.size() ? parts.at(n - 1) : parts.last(); };
    return {field(1).trimmed(), field(2), field(3), field(4), field(5), field(6)};
}

namespace {

// The code of a record without parsing the rest: most records are present at every login.
QString recordKey(const QString &record)
{
    const qsizetype tick = record.indexOf(QLatin1Char('`'));
    return SettingsCache::key(tick < 0 ? record : record.left(tick));
}

// Registers lists against one read of the present codes, inside the caller's transaction.
class TunRegistrar {
public:
    explicit TunRegistrar(Connection &conn) : m_conn(conn)
    {
        const TableDef *def = SchemaRegistry::instance().table(QStringLiteral("systun"));
        if (!def) throw AppError(ErrGeneral, QStringLiteral("Unknown table: systun"));
        m_table = def;
        const ColumnDef *code = def->column(QStringLiteral("code"));
        m_codeWidth = code ? code->size : 0;
        SqlResult q = conn.run(QStringLiteral("select code from systun "));
        while (q.next())
            m_present.insert(SettingsCache::key(toText(q.value(0))));
        m_insertSql = insertStatement();
    }

    // A list that fails is rolled back whole, reported, and the next list goes on.
    void registerList(const QStringList &records)
    {
        QString current;
        const QSet<QString> before = m_present;
        Transaction tx(m_conn);
        try {
            for (const QString &record : records) {
                if (m_present.contains(recordKey(record))) continue;
                current = record;
                insert(parseTunRecord(record));
            }
            tx.commit();
        } catch (const AppError &e) {
            tx.rollback();
            m_present = before;
            reportFailure(m_told, current, e);
        }
    }

    static void reportFailure(Outcome &told, const QString &record, const AppError &e)
    {
        told.tell(QStringLiteral("Error in Setting tunning variables ") + record + QStringLiteral("\n\r") +
                      e.message(),
                  MsgIcon::Critical);
    }

    // What registration has to tell, in order.
    Outcome &told() { return m_told; }

private:
    static const QStringList &columnNames()
    {
        static const QStringList names = {QStringLiteral("code"),  QStringLiteral("DESCR"),
                                          QStringLiteral("value"), QStringLiteral("Type"),
                                          QStringLiteral("pos"),   QStringLiteral("remarks")};
        return names;
    }

    QString insertStatement() const
    {
        QStringList names;
        for (const QString &n : columnNames()) {
            const ColumnDef *col = m_table->column(n);
            if (!col) throw AppError(ErrGeneral, QStringLiteral("Unknown column %1 of table systun").arg(n));
            names << m_conn.dialect().quoteIdent(col->name);
        }
        // Another PC registering the same code at the same moment wins quietly.
        return QStringLiteral("insert into systun (%1) values (?,?,?,?,?,?)")
                   .arg(names.join(QLatin1Char(','))) +
               m_conn.dialect().insertIgnoreSuffix();
    }

    // The value as the row writer binds it for that column: numbers as numbers, text cut to its width.
    QVariant bound(const QString &column, const QString &text) const
    {
        const ColumnDef *col = m_table->column(column);
        UpdateData d;
        d.column = column.toUpper();
        d.value = text;
        d.kind = col->kind;
        d.maxLength = col->kind == ColumnKind::Text ? col->size : 0;
        d.typed = true;
        return columnValue(d);
    }

    void insert(const TunRecord &r)
    {
        if (m_codeWidth > 0 && r.code.size() > m_codeWidth)
            m_told.tell(QStringLiteral("Length for Code in systun [%1] is greater than its length [%2]")
                            .arg(r.code)
                            .arg(m_codeWidth));
        const QStringList texts = {r.code, r.descr, r.value, r.type, r.pos, r.remarks};
        QVariantList values;
        for (int i = 0; i < texts.size(); ++i)
            values << bound(columnNames().at(i), texts.at(i));
        m_conn.execute(m_insertSql, values);
        m_present.insert(SettingsCache::key(r.code));
    }

    Connection &m_conn;
    const TableDef *m_table = nullptr;
    int m_codeWidth = 0;
    QSet<QString> m_present;
    QString m_insertSql;
    Outcome m_told;
};

} // namespace

namespace {

// True when systun already holds every code of the lists: the catalogue has not changed since the last
// registration, which is what nearly every start finds.
bool allRegistered(Connection &c, const QList<const QStringList *> &lists)
{
    QSet<QString> present;
    SqlResult q = c.run(QStringLiteral("select code from systun "));
    while (q.next())
        present.insert(SettingsCache::key(toText(q.value(0))));
    q.finish();
    for (const QStringList *records : lists)
        for (const QString &record : *records)
            if (!present.contains(recordKey(record))) return false;
    return true;
}

// Runs the lists in one transaction; a failure before any list (systun cannot be read) is reported once.
// Nothing is written, and no write lock taken, when every code is there.
Outcome registerLists(const QList<const QStringList *> &lists, Connection *conn)
{
    Connection &c = connOrMain(conn);
    Outcome told;
    told.done = true;
    try {
        if (allRegistered(c, lists)) return told;
        Transaction tx(c);
        TunRegistrar registrar(c);
        for (const QStringList *records : lists)
            registrar.registerList(*records);
        tx.commit();
        told.notices = registrar.told().notices;
    } catch (const AppError &e) {
        told.done = false;
        TunRegistrar::reportFailure(told, {}, e);
    }
    return told;
}

} // namespace

Outcome setTunVars(const QStringList &records, Connection *conn)
{
    return registerLists({&records}, conn);
}

Outcome registerSettings(Connection *conn)
{
    QList<const QStringList *> lists;
    for (const TunCatalogueList &list : tunCatalogue())
        lists << &list.records();
    return registerLists(lists, conn);
}

int clearSecretSettings(Connection &conn)
{
    const Dialect &d = conn.dialect();
    const SqlPart secrets = d.inList(QStringLiteral("lower(trim(code))"), secretSettingCodes());
    const QString value = d.quoteIdent(QStringLiteral("value"));
    // Read first: after the one upgrade that moves them there is nothing to do, and a write at every start
    // would take SQLite's write lock and wait behind any save.
    {
        SqlResult q = conn.run(
            QStringLiteral("select count(*) from systun where %1 is not null and ").arg(value) + secrets.sql,
            secrets.params);
        if (!q.next() || toNumber(q.value(0)) == 0) return 0;
    }
    // Each value lands in the private file before its row is emptied, in the same transaction: a file
    // that cannot be written leaves the database as it was.
    Transaction tx(conn);
    {
        SqlResult q = conn.run(
            QStringLiteral("select code, %1 from systun where %1 is not null and ").arg(value) + secrets.sql,
            secrets.params);
        while (q.next()) {
            const QString kept = toText(q.value(1));
            if (!kept.trimmed().isEmpty())
                InstallSettings::store(QStringLiteral("settings/") + toText(q.value(0)).trimmed().toLower(),
                                       kept);
        }
    }
    const int emptied = conn.execute(
        QStringLiteral("update systun set %1 = NULL where %1 is not null and ").arg(value) + secrets.sql,
        secrets.params);
    tx.commit();
    return emptied;
}

} // namespace drav
