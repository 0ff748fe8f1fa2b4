#pragma once

#include "admin/settings/SettingsXml.h"

namespace drav {

class Connection;

// "Import Bill in Zu": adds the bill tables of a settings file to the hospital product's database. Only its
// bill, payment, patient and bill-item tables may be written. A bill, payment or patient whose key is already
// there is updated instead; the item rows of the first row's registration are replaced.

// True for the tables this import may write: BILLS, PAYMENT, PATIENT and BILLTR.
bool isBillImportTable(const QString &name);
// The fields of the table's first row that the hospital's table lacks.
QStringList missingBillImportFields(Connection &hosp, const XmlTable &table);
// Adds the tables' rows, all of them or none: one transaction on the hospital connection. A table outside the
// four, or a row that cannot be written, stops the import with nothing changed. Fields named in `skipped`
// (per table, by upper-cased name) and any "BILLTRIDEN" are left out of every row.
void importBillTables(Connection &hosp, const QList<XmlTable> &tables,
                      const QHash<QString, QStringList> &skipped = {});

} // namespace drav
