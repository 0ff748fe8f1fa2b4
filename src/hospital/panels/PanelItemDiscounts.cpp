/*
 * Reads and writes the discounts that panels have on one item, turning database values into the
 * grid's texts and back. Stored numbers leave through plain(), and typed ones come back through
 * panelRateValue, which the panel rate grid uses too. Saving does not update single rows: it
 * replaces the item's whole set in PANELTR.
 */
#include "hospital/panels/PanelItemDiscounts.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "hospital/panels/PanelItemRates.h"

namespace drav {

namespace {

// Writes up to 15 significant digits with no grouping and no padding zeros, so 45.0 gives "45" and
// 12.5 gives "12.5".
QString plain(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

QList<PanelItem> panelItemList(PanelItemOrder order)
{
    Recordset rs = openRecordset(
        QStringLiteral("select code, name, rate from item order by ") +
        (order == PanelItemOrder::ByName ? QStringLiteral("name, code") : QStringLiteral("code")));
    QList<PanelItem> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.append({toText(rs.value(QStringLiteral("code"))).trimmed(),
                    toText(rs.value(QStringLiteral("name"))), toNumber(rs.value(QStringLiteral("rate")))});
    return out;
}

QList<PanelDiscountRow> loadPanelDiscounts(const QString &item)
{
    // The item test stands in the join and not in a WHERE, so a panel without a row for the item
    // still comes back, with nulls from t. The order by name and code puts a panel's duplicate
    // rows next to each other, which the check against the last row below relies on.
    Recordset rs = openRecordset(
        QStringLiteral("SELECT panel.code AS code, panel.name AS name, t.perc AS perc, t.rate AS rate, "
                       "t.pcode AS stored FROM panel LEFT OUTER JOIN PANELTR t ON t.pcode = panel.code AND "
                       "t.icode = ? ORDER BY panel.name, panel.code"),
        {item.trimmed()});
    QList<PanelDiscountRow> out;
    QString last;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        PanelDiscountRow row;
        row.code = toText(rs.value(QStringLiteral("code")));
        row.name = toText(rs.value(QStringLiteral("name")));
        // Rows of one panel stored twice show once: the first one.
        if (!out.isEmpty() && out.last().code == row.code) continue;
        // pcode is the join column, so it is null only where no row matched; both texts then stay
        // empty. In a matched row a null perc still shows as blank.
        if (!rs.value(QStringLiteral("stored")).isNull()) {
            if (!rs.value(QStringLiteral("perc")).isNull())
                row.perc = plain(toNumber(rs.value(QStringLiteral("perc"))));
            row.rate = plain(toNumber(rs.value(QStringLiteral("rate"))));
        }
        out.append(row);
    }
    return out;
}

QString discountedRate(double itemRate, const QString &perc)
{
    // A blank or unreadable percentage counts as 0 and gives the item's own rate. With 200 and
    // "12.5": 200 * 87.5 / 100 = 175, so "175".
    const double p = panelRateValue(perc).value_or(0);
    return plain(itemRate * (100 - p) / 100);
}

void savePanelDiscounts(const QString &item, const QList<PanelDiscountRow> &rows)
{
    const QString icode = item.trimmed();
    if (icode.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("Please choose an item"));
    struct Write {
        QString panel;
        double perc = 0;
        double rate = 0;
    };
    QList<Write> writes;
    for (const PanelDiscountRow &row : rows) {
        // Rows without a panel code are passed over before their texts are read, so a bad number
        // there refuses nothing.
        if (row.code.trimmed().isEmpty()) continue;
        const std::optional<double> perc = panelRateValue(row.perc);
        const std::optional<double> rate = perc ? panelRateValue(row.rate) : std::nullopt;
        if (!perc || !rate)
            throw AppError(ErrGeneral, QStringLiteral("Please enter numbers as the Perc and Rate of panel ") +
                                           row.code.trimmed());
        writes.append(Write{row.code.trimmed(), *perc, *rate});
    }
    Connection &conn = mainConn();
    Transaction tx(conn);
    // Clears the item's rows for every panel, also for panels absent from `rows`, so a caller must
    // pass the full list. An empty list leaves the item with no rows.
    conn.execute(QStringLiteral("DELETE FROM PANELTR WHERE icode = ?"), {icode});
    for (const Write &w : writes) {
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("pcode"), w.panel);
        addUpdCol(cols, QStringLiteral("icode"), icode);
        addUpdCol(cols, QStringLiteral("perc"), w.perc);
        addUpdCol(cols, QStringLiteral("Rate"), w.rate);
        writeTableRow(QStringLiteral("PANELTR"), WriteMode::Insert, cols, {}, &conn);
    }
    tx.commit();
}

} // namespace drav
