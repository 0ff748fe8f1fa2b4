#pragma once

#include "stock/BillItemRow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace drav {

class Connection;

// Removes a document's item rows from `billtr` after undoing their stock effect on the item balances:
// for "CO" and "IO" the rows of the item code, for other codes the rows of the bill number.
void delBillItems(const QString &billNo, const QString &tc, const QString &icode, Connection *conn = nullptr);

// Replaces the stored item rows of one document (the first row's bill number and code; for "CO"/"IO" its
// item, for "PO" its item and account) by `rows`, keeping the item balances and batches in step; with
// `affectStock` "N" the rows are written out of the stock in hand (they count nowhere), and rows of "OS"
// never count. Sets each row's sale and purchase bill references by its code first. Writes the posting's own
// column set (attributes, code fields, salesman, MRP; challan, warranty, scheme, pack and manufacturing-date
// columns as their settings say); `extraColumns` ("column`value") are written to every row. Answers that the
// rows are posted, with the document's code. An empty collection, or an extra column that billtr lacks or
// that names a column already written, raises AppError before anything changes. Runs inside the caller's
// transaction; a failure leaves everything as it was and raises.
struct PostedBillItems {
    bool posted = false;
    QString tc;
};
PostedBillItems postBillItems(QList<BillItemRow> &rows, const QStringList &extraColumns,
                              const QString &affectStock, Connection *conn = nullptr);

// Stock direction of a bill's transaction code: SA and PR -1, ST, PU and SR +1; any other 0.
int getTcSign(const QString &tc);
// Sign of a row's stock direction: I -1, R and S +1, anything else (Null included) 0.
int getRiSign(const QVariant &ri);

} // namespace drav
