/*
 * Keeps the list of companies in a small SQLite file and opens the databases the list points to. A
 * row leads either to a database file or to a PostgreSQL service, and the row itself works out
 * which connection that means. Both ways of adding a company test for a duplicate, take the next
 * code and insert inside one transaction on the list's single connection. The free functions at
 * the end work on a company's own database and turn a failure to open it into one kind of message.
 */
#include "admin/companies/CompanyList.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DsnConnection.h"
#include "core/db/TableBuilder.h"
#include "core/numbering/NextCode.h"

#include <QDir>
#include <QFileInfo>

namespace drav {

const TableDef &companysTable()
{
    static const TableDef table = tableFromSpecs(
        QStringLiteral("COMPANYS"),
        {QStringLiteral("CODE,CODE CHAR(10) NOT NULL"), QStringLiteral("NAME,NAME VARCHAR(100) NULL"),
         QStringLiteral("PATH,PATH VARCHAR(255) NULL"), QStringLiteral("Myword,Myword varchar(255) null"),
         QStringLiteral("DSN,DSN varchar(20) null"), QStringLiteral("DSNTYPE,DSNTYPE varchar(20) null")});
    return table;
}

namespace {

AppError invalidFile(const QString &reason)
{
    return AppError(ErrGeneral, QStringLiteral("FILE CONTAIN AN INVALID FILE FORMAT ") + reason);
}

} // namespace

// The path wins when a row has both. The stored kind word is not consulted: a filled path means
// SQLite, and otherwise a filled DSN becomes "service=<dsn>", which the PostgreSQL client looks up
// in its service file.
std::optional<ConnectionSpec> CompanyRow::connection() const
{
    if (!path.trimmed().isEmpty()) return ConnectionSpec{DbKind::Sqlite, path.trimmed()};
    if (!dsn.trimmed().isEmpty())
        return ConnectionSpec{DbKind::Postgres, QStringLiteral("service=") + dsn.trimmed()};
    return std::nullopt;
}

// The folder is made absolute at once, so a later change of the working directory does not move
// the list. It must exist before the open, because SQLite makes a missing file but not a missing
// folder.
CompanyList::CompanyList(const QString &folder) : m_folder(QDir(folder).absolutePath())
{
    QDir().mkpath(m_folder);
    m_conn = Connection::open({DbKind::Sqlite, m_folder + QLatin1Char('/') + fileName()});
    ensureTable(*m_conn, companysTable());
}

// Defined here because the header only forward-declares Connection, and the unique_ptr needs the
// full type to delete it.
CompanyList::~CompanyList() = default;

QList<CompanyRow> CompanyList::companies()
{
    QList<CompanyRow> out;
    SqlResult q = m_conn->run(
        QStringLiteral("select CODE, NAME, PATH, Myword, DSN, DSNTYPE from COMPANYS order by CODE"));
    while (q.next())
        out.push_back({toText(q.value(0)).trimmed(), toText(q.value(1)), toText(q.value(2)),
                       toText(q.value(3)), toText(q.value(4)), toText(q.value(5))});
    return out;
}

QString CompanyList::newCode()
{
    // MAX compares codes as text, which gives the right order while they are equally wide: "010"
    // is above "009". On an empty table it still returns one row, holding null, which leads to
    // "001". Gaps are not filled: after "001" and "003" comes "004".
    SqlResult q = m_conn->run(QStringLiteral("SELECT MAX(CODE) AS MCODE FROM COMPANYS"));
    const QString highest = q.next() ? toText(q.value(0)).trimmed() : QString();
    if (highest.isEmpty()) return QStringLiteral("001");
    const std::optional<QString> next = tryNextCode(highest);
    if (!next || *next == highest)
        throw AppError(ErrGeneral,
                       QStringLiteral("No new company code can be given after %1: the company list "
                                      "is full. Delete a company no longer used first.")
                           .arg(highest));
    return *next;
}

bool CompanyList::hasPath(const QString &path)
{
    // Paths are compared as typed: on this system "Shop.db" and "shop.db" are two files.
    for (const CompanyRow &r : companies())
        if (r.path == path) return true;
    return false;
}

// Looser than hasPath: outer blanks and case are ignored, so " Shop" and "shop" count as the same
// source.
bool CompanyList::hasDsn(const QString &dsn)
{
    for (const CompanyRow &r : companies())
        if (r.dsn.trimmed().compare(dsn.trimmed(), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Does no checking of its own; the callers test for duplicates and choose the code first. An empty
// DSN or kind word is stored as null.
void CompanyList::insert(const CompanyRow &row)
{
    m_conn->execute(
        QStringLiteral("insert into COMPANYS (CODE, NAME, PATH, Myword, DSN, DSNTYPE) values (?,?,?,?,?,?)"),
        {row.code, row.name, row.path, row.myWord, row.dsn.isEmpty() ? QVariant() : QVariant(row.dsn),
         row.dsnType.isEmpty() ? QVariant() : QVariant(row.dsnType)});
}

bool CompanyList::addFile(const QString &path, const QString &name, const QString &myWord)
{
    // The duplicate test, the new code and the insert belong together: the code is only right
    // while no other row comes in between. A duplicate returns before the commit.
    Transaction tx(*m_conn);
    if (hasPath(path)) return false;
    insert({newCode(), name, path, myWord, {}, dbKindName(DbKind::Sqlite)});
    tx.commit();
    return true;
}

bool CompanyList::addDataSource(const QString &dsn, const QString &name, const QString &myWord)
{
    Transaction tx(*m_conn);
    if (hasDsn(dsn)) return false;
    // The path is left empty so that CompanyRow::connection goes on to the DSN.
    insert({newCode(), name, QString(), myWord, dsn.trimmed(), dbKindName(DbKind::Postgres)});
    tx.commit();
    return true;
}

int CompanyList::remove(const QString &code)
{
    // Both sides are trimmed, so a code stored with padding blanks is still found.
    return m_conn->execute(QStringLiteral("delete from COMPANYS where trim(CODE) = ?"), {code.trimmed()});
}

std::unique_ptr<Connection> openCompanyFile(const QString &path)
{
    const QFileInfo info(path);
    // Tested before the open, because SQLite would otherwise make an empty database under a
    // mistyped name.
    if (!info.exists() || !info.isFile()) throw invalidFile(QStringLiteral("(the file does not exist)"));
    std::unique_ptr<Connection> c;
    try {
        c = Connection::open({DbKind::Sqlite, info.absoluteFilePath()});
        // SQLite does not read the file when it opens it, so a file of another format is only
        // found out by a first query.
        c->run(QStringLiteral("select count(*) from sqlite_master")).next();
    } catch (const AppError &e) {
        throw invalidFile(e.message());
    }
    return c;
}

std::unique_ptr<Connection> openCompanySource(const QString &dsn)
{
    std::unique_ptr<Connection> c;
    if (!openDsnConnection(dsn, &c, {}, {}))
        throw invalidFile(QStringLiteral("(the data source %1 cannot be opened)").arg(dsn.trimmed()));
    return c;
}

std::optional<QString> companyHeading(Connection &conn)
{
    if (!tableExists(conn, QStringLiteral("systun"))) return std::nullopt;
    // The code is matched without regard to case or padding, and the column name is quoted by the
    // connection's own dialect, as the company may be on SQLite or PostgreSQL.
    SqlResult q = conn.run(QStringLiteral("SELECT %1 FROM systun WHERE lower(trim(code)) = 'syhead1'")
                               .arg(conn.dialect().quoteIdent(QStringLiteral("value"))));
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

} // namespace drav
