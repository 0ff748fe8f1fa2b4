/*
 * Keeps each vendor's own item rates in `VendorItemRate` and picks the rate an order proposes.
 * Loading and the printed list share one query, so both show the same rows in the same order.
 * Saving checks the user's right, then the lines, and only then replaces the vendor's whole set.
 * The rate lookup falls back to the item master when the vendor has no usable rate.
 */
#include "purchase/orders/VendorRates.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/rights/Rights.h"

#include <QSet>

namespace drav {

namespace {

// The purchase kind of the rights table guards the rates an order proposes.
constexpr int kPurchaseRightKind = 4;

// The vendor's rates by item code: code, the item's name and purchase rate (null for an item no longer in
// the master), the vendor's rate.
SqlResult readRates(const QString &vendor, Connection *conn)
{
    // Both callers read the columns by position, so a change to their order here must be made
    // there too.
    return connOrMain(conn).run(
        QStringLiteral("SELECT v.icode, i.name, i.prate, v.rate FROM VendorItemRate v "
                       "LEFT JOIN item i ON i.code = v.icode WHERE v.acode = ? ORDER BY v.icode"),
        {vendor.trimmed()});
}

} // namespace

QList<VendorRateLine> loadVendorRates(const QString &vendor, Connection *conn)
{
    SqlResult q = readRates(vendor, conn);
    QList<VendorRateLine> out;
    while (q.next())
        out.append({.icode = toText(q.value(0)).trimmed(),
                    .iname = toText(q.value(1)),
                    .basePrice = toNumber(q.value(2)),
                    .rate = toNumber(q.value(3))});
    return out;
}

QString vendorRatesRefusal(const QString &vendor, const QList<VendorRateLine> &lines, Connection *conn)
{
    if (vendor.trimmed().isEmpty()) return QStringLiteral("Cannot leave the Vendor Code blank");
    {
        // The block ends this result's life before the lines are checked.
        SqlResult q = connOrMain(conn).run(QStringLiteral("SELECT COUNT(*) FROM client WHERE code = ?"),
                                           {vendor.trimmed()});
        if (!q.next() || q.value(0).toLongLong() == 0)
            return QStringLiteral("Vendor Code ") + vendor.trimmed() + QStringLiteral(" not found");
    }
    QSet<QString> seen;
    for (const VendorRateLine &l : lines) {
        const QString code = l.icode.trimmed();
        // Empty grid rows are passed over before the rate test, so they cannot cause a refusal.
        if (code.isEmpty()) continue;
        if (l.rate == 0) return QStringLiteral("Vendor Rate must be filled");
        // The table compares codes ignoring case and trailing blanks, so such variants are the same item.
        if (seen.contains(code.toUpper()))
            return QStringLiteral("Vendor Code ") + code +
                   QStringLiteral("record exist more than one times in Grid");
        // The key is trimmed and in upper case: "ab1 " followed by "AB1" is refused as a repeat.
        seen.insert(code.toUpper());
    }
    return {};
}

QString saveVendorRates(const QString &vendor, const QList<VendorRateLine> &lines, Connection *conn)
{
    // The right, the checks and the writes all go through this one connection.
    Connection &c = connOrMain(conn);
    if (!getTransRights(1, kPurchaseRightKind, &c)) return transRightRefusal();
    if (const QString refusal = vendorRatesRefusal(vendor, lines, &c); !refusal.isEmpty()) return refusal;
    // The delete and the inserts must commit together, or a failing insert could leave the vendor
    // with part of the list. Lines without any item code pass the checks, and saving them clears
    // the vendor's rates.
    Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM VendorItemRate WHERE acode = ?"), {vendor.trimmed()});
    for (const VendorRateLine &l : lines) {
        // The check skipped these lines too, so nothing about them has been verified.
        if (l.icode.trimmed().isEmpty()) continue;
        UpdateCollection row;
        // Only the codes and the rate are stored; the name and base price are read from `item` at
        // each load.
        addUpdCol(row, QStringLiteral("acode"), vendor.trimmed());
        addUpdCol(row, QStringLiteral("icode"), l.icode.trimmed());
        addUpdCol(row, QStringLiteral("rate"), l.rate);
        writeTableRow(QStringLiteral("VendorItemRate"), WriteMode::Insert, row, {}, &c);
    }
    tx.commit();
    return {};
}

double getVendorItemRate(const QString &vendor, const QString &icode, Connection *conn)
{
    Connection &c = connOrMain(conn);
    {
        // This query does not look at the item master, so a vendor's rate is found even for an
        // item no longer there.
        SqlResult q = c.run(QStringLiteral("SELECT rate FROM VendorItemRate WHERE acode = ? AND icode = ?"),
                            {vendor.trimmed(), icode.trimmed()});
        // A stored rate of 0 or less counts as none. With vendor rate 0, `prate` 42 and `rate` 50
        // the answer is 42; were `prate` 0 too, it would be 50.
        if (q.next() && toNumber(q.value(0)) > 0) return toNumber(q.value(0));
    }
    SqlResult q = c.run(QStringLiteral("SELECT prate, rate FROM item WHERE code = ?"), {icode.trimmed()});
    if (!q.next()) return 0;
    if (toNumber(q.value(0)) > 0) return toNumber(q.value(0));
    // The last resort is returned as it stands, without a test for being above 0.
    return toNumber(q.value(1));
}

ColumnReport vendorRateList(const QString &vendor, const QString &vendorName, const VendorRateWidths &widths,
                            Connection *conn)
{
    ColumnReport rep;
    // A reference into the report, so rows added here are in what is returned.
    Recordset &rs = rep.rows;
    rs.appendField(QStringLiteral("icode"), ColumnKind::Text, 8);
    rs.appendField(QStringLiteral("name"), ColumnKind::Text, 50);
    rs.appendField(QStringLiteral("prate"), ColumnKind::Number);
    rs.appendField(QStringLiteral("rate"), ColumnKind::Number);
    SqlResult q = readRates(vendor, conn);
    while (q.next()) {
        rs.addNew();
        // Values go across by index, so the four fields above must keep the order of the query's
        // columns. They are copied unconverted, which leaves a missing item's name and price null
        // instead of 0.
        for (int c = 0; c < 4; ++c)
            rs.setValue(c, q.value(c));
    }
    addPrnCol(rep.columns, QStringLiteral("Item Code"), QStringLiteral("icode"), widths.icode);
    addPrnCol(rep.columns, QStringLiteral("Item Name"), QStringLiteral("name"), widths.iname);
    addPrnCol(rep.columns, QStringLiteral("Base Price"), QStringLiteral("prate"), widths.basePrice);
    addPrnCol(rep.columns, QStringLiteral("Vendor Price"), QStringLiteral("rate"), widths.vendorPrice);
    // The name is printed as the caller passed it; only the code takes part in the query.
    rep.headings[0] = QStringLiteral("Rate list for ") + vendorName + QStringLiteral(" (") +
                      vendor.trimmed() + QLatin1Char(')');
    return rep;
}

} // namespace drav
