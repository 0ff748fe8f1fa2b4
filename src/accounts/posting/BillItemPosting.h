#pragma once

#include <QString>
#include <QVariant>

namespace drav {

class Connection;

// Removes a document's item rows from `billtr` after undoing their stock effect on the item balances:
// for "CO" and "IO" the rows of the item code, for other codes the rows of the bill number.
void delBillItems(const QString &billNo, const QString &tc, const QString &icode, Connection *conn = nullptr);

// Stock direction of a bill's transaction code: SA and PR -1, ST, PU and SR +1; others warn and give 0.
int getTcSign(const QString &tc);
// Sign of a row's stock direction: I -1, R and S +1, anything else (Null included) 0.
int getRiSign(const QVariant &ri);

} // namespace drav
