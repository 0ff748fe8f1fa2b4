#pragma once

#include "core/db/DbKind.h"

#include <QHash>
#include <QString>

namespace drav {

// Splits a libpq conninfo ("host=h port=5432 dbname='my db'") into its keys (in small letters) and values.
QHash<QString, QString> parseConninfo(const QString &text);
// True for a PostgreSQL connection text that names a password: such a text is neither written nor used.
bool holdsPassword(const ConnectionSpec &connSpec);
// The refusal of such a text.
QString passwordInConnectionText();

} // namespace drav
