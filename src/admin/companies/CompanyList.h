#pragma once

#include "core/db/DbKind.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace drav {

struct TableDef;
// The company list's own table (COMPANYS), kept in the list's file beside the companies.
const TableDef &companysTable();

class Connection;

// One company of the list: a database file (PATH) or a data source (DSN, a PostgreSQL service). The kind
// word is that of the company's connection ("SQLITE" or "POSTGRES"); no login or password is kept here.
struct CompanyRow {
    QString code;
    QString name;
    QString path;
    QString myWord;
    QString dsn;
    QString dsnType;

    // The connection the company is opened with; nothing when the row names neither a file nor a source.
    std::optional<ConnectionSpec> connection() const;
};

// The company list: table COMPANYS in its own SQLite file "ADMIN.db" in the given folder, made on first use.
class CompanyList {
public:
    explicit CompanyList(const QString &folder);
    ~CompanyList();
    static QString fileName() { return QStringLiteral("ADMIN.db"); }

    Connection &conn() { return *m_conn; }
    const QString &folder() const { return m_folder; }

    // Every company, ordered by code.
    QList<CompanyRow> companies();
    // The code after the highest one: "001" for an empty list, then "002"... Throws AppError once "999" is
    // taken: a code is never reused or wrapped.
    QString newCode();
    bool hasPath(const QString &path);
    bool hasDsn(const QString &dsn);
    // Adds a file company under a new code; false (nothing written) when that path is listed already.
    bool addFile(const QString &path, const QString &name, const QString &myWord);
    // Adds a data-source company under a new code; false when that source is listed already.
    bool addDataSource(const QString &dsn, const QString &name, const QString &myWord);
    // Deletes the companies of that code (the company's own database is not touched); the rows deleted.
    int remove(const QString &code);

private:
    void insert(const CompanyRow &row);

    QString m_folder;
    std::unique_ptr<Connection> m_conn;
};

// Opens an existing company database file; never makes a new file. Throws AppError with
// "FILE CONTAIN AN INVALID FILE FORMAT " and the reason when it is missing or no database of this kind.
std::unique_ptr<Connection> openCompanyFile(const QString &path);
// Opens the data source (a PostgreSQL service: the service file and pgpass give the login); throws AppError
// as openCompanyFile does.
std::unique_ptr<Connection> openCompanySource(const QString &dsn);
// The company name kept in the database's settings ("syhead1", trimmed; empty when it has no such row);
// nothing when the database has no settings table.
std::optional<QString> companyHeading(Connection &conn);

} // namespace drav
