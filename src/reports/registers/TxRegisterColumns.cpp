// The transaction register's saved print columns, per transaction code and order (table SalergGrid).
#include "reports/registers/TransactionRegister.h"

#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
#include "reports/registers/TxRegisterOrder.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"

namespace drav {

using namespace txreg;

namespace {

// One SalergGrid row without its key: a txcol index with its width on screen and in print.
// saveTxRegisterColumns puts the user's own widths in it too, so it doesn't only carry defaults.
struct DefaultColumn {
    int column;
    double screen;
    double print;
};

// Leaves out the columns whose value the order already gives in its groups. "BILL WISE" yields
// Date, ItemName, PartyName, Qty, Rate and Amount, without BillNo. Qty2 and Batch follow only when
// their captions in the settings aren't blank.
QList<DefaultColumn> defaultColumns(const QString &orderText)
{
    const Order o = orderOf(orderText);
    const QString t = orderText.trimmed().toUpper();
    // orderOf has no entry for "DEPARTMENT WISE" and answers Other, so the text itself is tested
    // to give that order the full set. Other unknown texts get just Qty and Amount, besides the
    // captioned columns.
    const bool known = o != Order::Other || t == QStringLiteral("DEPARTMENT WISE");
    QList<DefaultColumn> out;
    if (known && o != Order::Date) out << DefaultColumn{txcol::Date, 1500, 11};
    if (known && o != Order::Bill && o != Order::BillGroup) out << DefaultColumn{txcol::BillNo, 1500, 10};
    if (known && o != Order::Item && o != Order::BillGroup && o != Order::PartyItem && o != Order::ItemParty)
        out << DefaultColumn{txcol::ItemName, 2500, 16};
    if (known && o != Order::Party && o != Order::PartyItem && o != Order::ItemParty)
        out << DefaultColumn{txcol::PartyName, 2500, 20};
    out << DefaultColumn{txcol::Qty, 1500, 6};
    if (known) out << DefaultColumn{txcol::Rate, 1500, 8};
    out << DefaultColumn{txcol::Amount, 2200, 10};
    if (!secondBalanceCaption().trimmed().isEmpty()) out << DefaultColumn{txcol::Qty2, 1500, 10};
    if (!batchCaption().trimmed().isEmpty()) out << DefaultColumn{txcol::Batch, 1500, 10};
    return out;
}

// Only inserts, so the caller deletes the old rows first and holds the transaction; the connection
// is passed on to keep the inserts inside it.
void writeColumnRows(Connection &c, const QString &tc, const QString &order,
                     const QList<DefaultColumn> &columns)
{
    for (const DefaultColumn &d : columns) {
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("tc"), tc);
        addUpdCol(cols, QStringLiteral("opt"), order);
        addUpdCol(cols, QStringLiteral("colno"), d.column);
        addUpdCol(cols, QStringLiteral("columnwidth"), d.screen);
        addUpdCol(cols, QStringLiteral("printsize"), d.print);
        writeTableRow(QStringLiteral("SalergGrid"), WriteMode::Insert, cols, {}, &c);
    }
}

// Returns whether rows are stored for the key, which tells a register never set up from one whose
// widths are all zero. Columns without a row keep the initial widths of TxRegisterColumns.
bool readColumns(Connection &c, const QString &tc, const QString &order, TxRegisterColumns &out)
{
    SqlResult rs =
        c.run(QStringLiteral("select colno, columnwidth, printsize from SalergGrid where tc = ? and opt = ?"),
              {tc, order});
    bool any = false;
    out = {};
    while (rs.next()) {
        any = true;
        const int col = int(toNumber(rs.value(0)));
        // The number comes from the table and indexes the width arrays, so one outside them is
        // passed over. It still counts as a stored row, and no defaults are written for it.
        if (col < 0 || col >= txcol::Count) continue;
        out.screenWidth[col] = toNumber(rs.value(1));
        out.printWidth[col] = toNumber(rs.value(2));
    }
    return any;
}

} // namespace

// Refuses the columns from Area through Key2, both included, and numbers outside the txcol range.
// saveTxRegisterColumns relies on it to store no row for them.
bool txColumnChoosable(int column)
{
    return column >= 0 && column < txcol::Count && (column < txcol::Area || column > txcol::Key2);
}

// The first load of a code and order also writes: the defaults are stored and then read back. The
// code is trimmed and put in upper case, but the order enters the key as passed, so load, save and
// reset need the same text.
TxRegisterColumns loadTxRegisterColumns(const QString &tcIn, const QString &order, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString tc = tcIn.trimmed().toUpper();
    TxRegisterColumns out;
    if (readColumns(c, tc, order, out)) return out;
    Transaction tr(c);
    writeColumnRows(c, tc, order, defaultColumns(order));
    tr.commit();
    readColumns(c, tc, order, out);
    return out;
}

// Stores a row for each choosable column, even at zero width. A column the user has emptied
// therefore stays empty, as the next load finds rows and doesn't fall back on the defaults.
void saveTxRegisterColumns(const QString &tcIn, const QString &order, const TxRegisterColumns &columns,
                           Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString tc = tcIn.trimmed().toUpper();
    QList<DefaultColumn> rows;
    for (int col = 0; col < txcol::Count; ++col)
        if (txColumnChoosable(col))
            rows << DefaultColumn{col, columns.screenWidth[col], columns.printWidth[col]};
    // The delete and the inserts share one transaction, since a commit between them would leave
    // the key without rows and the next load would store the defaults.
    Transaction tr(c);
    c.execute(QStringLiteral("delete from SalergGrid where tc = ? and opt = ?"), {tc, order});
    writeColumnRows(c, tc, order, rows);
    tr.commit();
}

TxRegisterColumns resetTxRegisterColumns(const QString &tcIn, const QString &order, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString tc = tcIn.trimmed().toUpper();
    {
        // The inner block ends this transaction before the new rows are read back.
        Transaction tr(c);
        c.execute(QStringLiteral("delete from SalergGrid where tc = ? and opt = ?"), {tc, order});
        writeColumnRows(c, tc, order, defaultColumns(order));
        tr.commit();
    }
    TxRegisterColumns out;
    readColumns(c, tc, order, out);
    return out;
}

} // namespace drav
