#include "admin/olderimport/OdbcSource.h"

#include "core/AppError.h"
#include "core/db/SchemaTypes.h"

#include <QDir>
#include <QFile>
#include <QSettings>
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

// Whether odbc.ini names the data source, read where the driver manager reads it: the user's file ($ODBCINI,
// else ~/.odbc.ini) and the system's ($ODBCSYSINI/odbc.ini, else /etc/odbc.ini). A connection the driver
// manager fails to find leaves it unable to find any data source, even one set up since, until the program
// ends; a missing one is therefore told before the driver manager is asked.
bool dataSourceIsSetUp(const QString &dsn)
{
    const QByteArray userIni = qgetenv("ODBCINI");
    const QByteArray sysDir = qgetenv("ODBCSYSINI");
    const QString files[2] = {userIni.isEmpty() ? QDir::homePath() + QStringLiteral("/.odbc.ini")
                                                : QFile::decodeName(userIni),
                              (sysDir.isEmpty() ? QStringLiteral("/etc") : QFile::decodeName(sysDir)) +
                                  QStringLiteral("/odbc.ini")};
    for (const QString &file : files) {
        if (!QFile::exists(file)) continue;
        const QSettings ini(file, QSettings::IniFormat);
        for (const QString &group : ini.childGroups())
            if (group.trimmed().compare(dsn, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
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
    const QString notOpened =
        QStringLiteral(
            "The data source %1 could not be opened. Please make sure that it is set up on this computer")
            .arg(m_dsn);
    if (!dataSourceIsSetUp(m_dsn))
        throw AppError(ErrGeneral,
                       notOpened + QStringLiteral(".\nNo data source of that name is set up in odbc.ini."));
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
        // The driver manager keeps what it looked up until the program ends.
        throw AppError(ErrGeneral, notOpened +
                                       QStringLiteral("; one mended while the program runs is found once the "
                                                      "program is started again.\n") +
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
