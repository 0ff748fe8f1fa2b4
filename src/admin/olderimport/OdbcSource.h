#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace drav {

// One table of an old data source, read whole: its columns as the source names them and its rows in the
// order returned, each value as read (NULL stays NULL).
struct OldTable {
    QStringList columns;
    QList<QVariantList> rows;
    // The column's position by name, ignoring case; -1 when the table has none of that name.
    int columnIndex(const QString &name) const;
};

// An ODBC data source set up on this machine (odbc.ini), opened read-only by its name through Qt's ODBC
// driver, with no user name and no password. Only plain names reach the connection text and statements.
class OdbcSource {
public:
    // Throws AppError saying what is missing: the driver, or the data source (with the driver's text).
    explicit OdbcSource(const QString &dataSourceName);
    ~OdbcSource();
    OdbcSource(const OdbcSource &) = delete;
    OdbcSource &operator=(const OdbcSource &) = delete;

    const QString &name() const { return m_dsn; }
    bool hasTable(const QString &table) const;
    // Throws AppError when the table cannot be read.
    OldTable readTable(const QString &table) const;

private:
    QString m_dsn;
    QString m_connectionName;
};

} // namespace drav
