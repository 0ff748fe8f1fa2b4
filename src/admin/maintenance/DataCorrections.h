#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// Raises the MRP and rate per pack of the item rows of the purchase bills dated in the days to their
// tax-inclusive values (× (100 + the item's tax %) / 100), after a history copy of each bill's rows. Rows
// whose item has no master row or no tax % stay as they are. One transaction. Returns the bills changed.
// Running it twice raises the prices twice: the rows do not say whether they already include the tax.
int raisePricesForTax(Connection &conn, const QDate &from, const QDate &to);

// A patient's code in the hospital's records for a patient number found on the bills.
struct PatientCode {
    QString pcode;
    QString patno;
};
// The patient numbers of the sale, sale-return and refund bills, each once.
QStringList billPatientNumbers(Connection &conn);
// The hospital's codes for these numbers, as its table `bills` lists them; no numbers, no query.
QList<PatientCode> hospitalPatientCodes(Connection &hosp, const QStringList &patientNumbers);
// Writes each code into every bill of its patient number, skipping rows with a blank code or number; one
// transaction. Returns the bills written.
int writePatientCodes(Connection &conn, const QList<PatientCode> &codes);

// The item codes of the bills' rows that hold a NUL, a no-break space or the character 255, shown with
// "*", "#" or "@" in their place; a code with two of them is listed once for each.
QStringList oddItemCodes(Connection &conn);

// The hospital store's item groups of these codes, as (code, name) in the order its database gives them.
QList<QPair<QString, QString>> storeGroups(Connection &hosp, const QStringList &codes);

} // namespace drav
