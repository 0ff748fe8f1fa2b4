#include "admin/olderimport/OdbcSource.h"

#include "core/AppError.h"
#include "core/db/SchemaTypes.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

namespace drav {

namespace {

const QString kOdbcDriver = QStringLiteral("QODBC");

// A name reaches the connection text or a statement only as a plain word: it can add no keys or clauses.
QString checkedName(const QString &name, const char *what)
{
    const QString n = name.trimmed();
    if (!isPlainIdentifier(n))
        throw AppError(ErrGeneral, QStringLiteral("Not a %1 name: ").arg(QString::fromLatin1(what)) + name);
    return n;
}

} // namespace

int OldTable::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

OdbcSource::OdbcSource(const QString &dataSourceName) : m_dsn(checkedName(dataSourceName, "data source"))
{
    if (!QSqlDatabase::isDriverAvailable(kOdbcDriver))
        throw AppError(ErrGeneral, QStringLiteral("The ODBC driver is not installed on this computer, so the "
                                                  "data source %1 cannot be opened.")
                                       .arg(m_dsn));
    static std::atomic<int> serial{0};
    m_connectionName = QStringLiteral("drav_odbc_%1").arg(++serial);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kOdbcDriver, m_connectionName);
        // The name alone: the driver connects to the data source of that name ("DSN=...", a connection
        // text, is not found through unixODBC by Qt's driver).
        db.setDatabaseName(m_dsn);
        // What is read here is never written back.
        db.setConnectOptions(QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY"));
        if (!db.open()) failure = db.lastError().text().trimmed();
    }
    if (!failure.isNull()) {
        QSqlDatabase::removeDatabase(m_connectionName);
        throw AppError(
            ErrGeneral,
            // The driver manager keeps what it looked up until the program ends.
            QStringLiteral("The data source %1 could not be opened. Please make sure that it is set up on "
                           "this computer; one set up while the program runs is found once the program is "
                           "started again.\n")
                    .arg(m_dsn) +
                failure);
    }
}

OdbcSource::~OdbcSource()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool OdbcSource::hasTable(const QString &table) const
{
    const QString wanted = checkedName(table, "table");
    const QStringList tables = QSqlDatabase::database(m_connectionName, false).tables();
    for (const QString &t : tables)
        if (t.compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

OldTable OdbcSource::readTable(const QString &table) const
{
    const QString name = checkedName(table, "table");
    OldTable out;
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select * from ") + name))
        throw AppError(
            ErrGeneral,
            QStringLiteral("The table %1 of the data source %2 could not be read.\n").arg(name, m_dsn) +
                q.lastError().text().trimmed());
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        out.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        out.rows << row;
    }
    return out;
}

} // namespace drav
