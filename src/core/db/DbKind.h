#pragma once

#include <QString>
#include <optional>

namespace drav {

// The two kinds of database the program runs on: an SQLite file for one PC, a PostgreSQL server for several.
enum class DbKind { Sqlite, Postgres };

// "SQLITE" or "POSTGRES", the words of the connection files.
QString dbKindName(DbKind kind);
// Reads a kind word, ignoring case and surrounding blanks.
std::optional<DbKind> parseDbKind(const QString &word);

// A connection file's line: connection text, "||", kind. The text is a file path (SQLite) or a libpq
// conninfo (PostgreSQL); it never holds a password.
struct ConnectionSpec {
    DbKind kind = DbKind::Sqlite;
    QString text;

    QString toLine() const;
    // Throws AppError for a line that names no known kind.
    static ConnectionSpec fromLine(const QString &line);
};

} // namespace drav
