#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace drav {

class Connection;

// A table text file: signature line, table name, column names, then the records, values ending in "}}" and
// records in "[[]]".
struct TableTextFile {
    QString table;
    QStringList columns;
    QList<QStringList> records; // blank records left out; values as written
};

// Windows-1252 text as Unicode.
QString decodeWindows1252(const QByteArray &bytes);

// Reads the file's bytes; nothing when it lacks the signature or its first three lines.
std::optional<TableTextFile> parseTableText(const QByteArray &bytes);

// The registry's name of the file's table, or empty when the main database has no such table.
QString tableTextTarget(const TableTextFile &file);

// Why the file's table may not be loaded (no such table, or one of the users and rights tables), or empty.
QString tableTextRefusal(const TableTextFile &file);

// Replaces every row of the table with the file's records in one transaction. The whole file is checked
// first (known, distinct columns; no record with more values than columns, or with none), so a bad file
// leaves the table as it was. Throws AppError naming the fault (or the refusal); returns the rows inserted.
int loadTableText(Connection &conn, const TableTextFile &file);

} // namespace drav
