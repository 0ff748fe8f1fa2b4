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
std::optional<ConnectionSpec> readConnectionFile(const QString &path);
// Writes the line whole or not at all. Throws AppError when it cannot, or when the text holds a password.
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
