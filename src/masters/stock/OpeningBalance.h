#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace drav {

class Connection;

// One line of the batch-wise opening stock of items: the item, its batch with expiry, rate per pack,
// packing, rate per unit and quantity. The expiry is the text of the grid's date cell.
struct OpeningBalanceLine {
    QString icode;
    QString batch;
    QString expiry;
    double rpack = 0;
    double packing = 0;
    double rateUnit = 0;
    double qty = 0;
};

// Writes the lines as the items' batch openings ("CO", dated 01/01/1900, billno the item code) in one
// transaction: per item one posting replaces its earlier batch openings and its single opening row ("IO"),
// whatever the order of its lines. Codes compare trimmed and ignoring case and are stored as the item master
// holds them; blank codes are passed over. An unknown item refuses the whole save (AppError). Returns the
// number of items saved.
int saveOpeningBalances(const QList<OpeningBalanceLine> &lines, Connection &conn);

// The item's saved batch openings ("CO"), in batch order; the expiry as "dd/MMM/yyyy" (blank for none).
QList<OpeningBalanceLine> loadOpeningBalance(const QString &icode, Connection &conn);

// The rate of one unit from the rate of a pack and the units in it, to two places; none when either is 0.
std::optional<double> ratePerUnit(double rpack, double packing);

} // namespace drav
