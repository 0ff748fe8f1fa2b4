/*
 * Saves and reloads the batch-wise opening stock of items as billtr rows. Saving first gathers the
 * lines by item, then replaces each item's openings as a whole inside one transaction; loading
 * turns the rows back into grid lines. Both sides share the column mapping and the date that
 * stands for no expiry.
 */
#include "masters/stock/OpeningBalance.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "masters/items/ItemRules.h"
#include "stock/BillItems.h"

#include <QHash>

namespace drav {

namespace {

// Written as the expiry when none is typed or the text is no date, and shown as blank again by
// loadOpeningBalance.
const QDateTime kOpeningDate(QDate(1900, 1, 1), QTime(0, 0));

// The item's code as the master stores it, found ignoring case; empty when there is no such item.
QString storedItemCode(const QString &code, Connection &conn)
{
    SqlResult q = conn.run(QStringLiteral("select code from item where upper(code) = ?"), {code.toUpper()});
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

BillItemRow openingLineRow(const QString &icode, const OpeningBalanceLine &l)
{
    // Starts from the single opening row and overwrites what differs for a batch. The item code
    // doubles as the bill number, which the deletes in saveOpeningBalances rely on.
    BillItemRow row = openingRow(icode, {}, l.qty, 0);
    row.acode.clear();
    row.billNo = icode;
    row.desc.clear();
    row.tc = QStringLiteral("CO");
    row.batchNo = l.batch.trimmed();
    const QDateTime expiry = toDateTime(l.expiry.trimmed());
    row.expiryDate = expiry.isValid() ? expiry : kOpeningDate;
    row.rpack = l.rpack;
    row.packing = l.packing;
    // The rate per unit is kept in the MRP column, where loadOpeningBalance reads it back.
    row.mrp = l.rateUnit;
    return row;
}

} // namespace

int saveOpeningBalances(const QList<OpeningBalanceLine> &lines, Connection &conn)
{
    // QHash keeps no order of its own, so this list fixes the order of saving.
    QStringList order; // item keys in the order first met
    QHash<QString, QList<const OpeningBalanceLine *>> byItem;
    for (const OpeningBalanceLine &l : lines) {
        const QString key = l.icode.trimmed().toUpper();
        if (key.isEmpty()) continue;
        if (!byItem.contains(key)) order << key;
        // Stores the address of the caller's line, not a copy; lines must stay unchanged until the
        // save is done.
        byItem[key] << &l;
    }
    Transaction tx(conn);
    for (const QString &key : order) {
        const QString code = storedItemCode(key, conn);
        if (code.isEmpty())
            throw AppError(ErrGeneral, QStringLiteral("Item code ") + byItem[key].first()->icode.trimmed() +
                                           QStringLiteral(" doesnot exists"));
        // Locked before the old rows go, so that another save taking the same lock cannot mix its
        // rows in between.
        lockItemRow(conn, code);
        QList<BillItemRow> rows;
        for (const OpeningBalanceLine *l : byItem[key])
            rows << openingLineRow(code, *l);
        // Both kinds of opening are deleted once per item, before all its lines are saved
        // together; deleting per line would remove the lines just written.
        deleteBillItems({}, TxCode::ItemOpening, code, &conn);
        deleteBillItems({}, TxCode::BatchOpening, code, &conn);
        saveBillItems(rows, true, &conn);
    }
    tx.commit();
    return int(order.size());
}

QList<OpeningBalanceLine> loadOpeningBalance(const QString &icode, Connection &conn)
{
    QList<OpeningBalanceLine> out;
    // The code is trimmed but not upper-cased as in saving, so pass it as the item master holds
    // it.
    SqlResult q =
        conn.run(QStringLiteral("select icode, codefld1, expdt, RPACK, packing, MRP, qty from billtr "
                                "where icode = ? and tc = 'CO' order by codefld1, sno"),
                 {icode.trimmed()});
    while (q.next()) {
        OpeningBalanceLine l;
        l.icode = toText(q.value(0)).trimmed();
        l.batch = toText(q.value(1)).trimmed();
        const QDateTime expiry = toDateTime(q.value(2));
        l.expiry = expiry.isValid() && expiry != kOpeningDate ? expiry.toString(QStringLiteral("dd/MMM/yyyy"))
                                                              : QString();
        l.rpack = toNumber(q.value(3));
        l.packing = toNumber(q.value(4));
        l.rateUnit = toNumber(q.value(5));
        l.qty = toNumber(q.value(6));
        out << l;
    }
    return out;
}

std::optional<double> ratePerUnit(double rpack, double packing)
{
    // Covers division by zero, and gives no rate for a zero pack rate either. A pack rate of 100
    // with 12 units gives 8.33.
    if (rpack == 0 || packing == 0) return std::nullopt;
    return roundTo(rpack / packing, 2);
}

} // namespace drav
