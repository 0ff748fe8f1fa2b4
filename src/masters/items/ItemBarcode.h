#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace drav {

class Connection;

// The barcode series, counter "BAR" of ccounter: every number drawn advances it, also one that an item
// already holds.
inline const QString kBarcodeCounter = QStringLiteral("BAR");

// True when an item other than `exceptCode` holds the barcode (compared as text, blind to case and
// trailing blanks).
bool barcodeTaken(const QString &barcode, const QString &exceptCode, Connection &conn);

// The next number of the series that no item holds; empty when the series gives no number (no counter
// row); nothing when the series wrapped before a free number was found.
std::optional<QString> nextFreeBarcode(Connection &conn);

// The entry rule of a barcode field: the free number to propose; "100000" when the series gives no number.
// When the series is used up `askNewNumber` (the form's: it tells kBarcodeExhausted and asks for a number)
// gives the new series, empty leaving the field blank. Never inside a transaction.
QString proposeBarcode(Connection &conn, const std::function<std::optional<QString>()> &askNewNumber);

inline const QString kBarcodeExhausted = QStringLiteral(
    "Sorry no new BArcode number can be generated in the current series, Please provide me a new series");
inline const QString kBarcodeExists = QStringLiteral("Barcode number already exist. Pls. give new number");

} // namespace drav
