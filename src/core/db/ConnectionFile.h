#pragma once

#include "core/db/DbKind.h"

#include <QString>
#include <optional>

namespace drav {

// The connection files of the application folder: one line, a connection text, "||", the kind.
inline constexpr const char *kConnFileName = "DRAVCONN.txt";
inline constexpr const char *kHospConnFileName = "VEZERE.txt";
inline constexpr const char *kExportConnFileName = "fromdb.txt";

QString connectionFilePath(const QString &fileName = QString::fromLatin1(kConnFileName));
// The connection the file names; nothing when the file is missing. Throws AppError when it cannot be read.
// A relative SQLite path is taken against the folder of the file; an absolute one as it stands.
std::optional<ConnectionSpec> readConnectionFile(const QString &path);
// The connection of a file's line, a relative SQLite path taken against the folder of the file at `path`.
ConnectionSpec connectionFromFileLine(const QString &line, const QString &path);
// Writes the line whole or not at all. Throws AppError when it cannot, or when the text holds a password.
// An SQLite file inside the folder of the connection file is written relative to that folder.
void writeConnectionFile(const QString &path, const ConnectionSpec &connSpec);

// The first start offers SQLite at dravolin.db in the application folder.
ConnectionSpec defaultConnectionSpec();

// PostgreSQL passwords live in a pgpass file in the application folder (mode 0600), never in the
// connection file. Adds or replaces the line for host, port, database and user.
void savePgPassword(const QString &host, int port, const QString &database, const QString &user,
                    const QString &password);
// Points libpq at that file when it exists (before any connection is opened).
void usePgPassFile();
QString pgPassFilePath();

} // namespace drav
