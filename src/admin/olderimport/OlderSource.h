#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace drav {

class Connection;

// One row of an older database: the columns that hold a value, by name. A column missing from the row is
// NULL.
struct OlderRow {
    QStringList names;
    QVariantList values;
};

// Where the older data comes from, one table at a time. The import reads only through this.
class OlderSource {
public:
    virtual ~OlderSource() = default;
    // True when the source holds the table (names compare ignoring case).
    virtual bool hasTable(const QString &table) = 0;
    virtual int countRows(const QString &table) = 0;
    // Hands each row of the table to `row`, in the source's order. Throws AppError when it cannot read.
    virtual void readRows(const QString &table, const std::function<void(const OlderRow &)> &row) = 0;
};

// An older database opened as a connection of this program (an SQLite file, or a test's database).
class ConnectionSource : public OlderSource {
public:
    explicit ConnectionSource(Connection &conn) : m_conn(conn) {}
    bool hasTable(const QString &table) override;
    int countRows(const QString &table) override;
    void readRows(const QString &table, const std::function<void(const OlderRow &)> &row) override;

private:
    Connection &m_conn;
};

// An older Access database (.mdb) read through the mdbtools programs (mdb-tables, mdb-count, mdb-json), each
// run as a fixed program with its arguments, never through a shell. The file must exist and be a plain file.
class MdbSource : public OlderSource {
public:
    // Throws AppError when the file or the mdbtools programs are missing.
    explicit MdbSource(const QString &path);
    bool hasTable(const QString &table) override;
    int countRows(const QString &table) override;
    void readRows(const QString &table, const std::function<void(const OlderRow &)> &row) override;

    // The rows of mdb-json's output, one JSON object a line. Throws AppError naming a line it cannot read.
    static void parseJsonRows(const QByteArray &output, const std::function<void(const OlderRow &)> &row);

private:
    QByteArray runTool(const char *tool, const QStringList &arguments);
    QString m_path;
    QStringList m_tables;
    bool m_listed = false;
};

} // namespace drav
