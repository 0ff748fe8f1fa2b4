#pragma once

#include <QString>

namespace drav {

class Connection;

// Registers the hospital product's tables and columns that the link reads and writes (their own section of
// the schema registry): the tables every hospital database holds are the schema's own list
// (`hospitalHeldTables`), registered with it; the others here. Idempotent.
void registerHospitalLinkTables();

// A row of the hospital's own settings (systun): the column asked ("value" or "descr"); empty when missing.
QString hospSetting(Connection &hosp, const QString &code, const QString &column = QStringLiteral("value"));

} // namespace drav
