/*
 * Finds an item's rate for a panel and its tax percentages on a date. Tax can be asked for in two
 * ways: getItemTaxPerc queries one item each time, while DatedItemTaxes loads all dated windows
 * once and answers from memory. Both build their windows with windowOf and choose with windowOn,
 * so a change to the choice reaches both.
 */
#include "billing/rates/ItemTax.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"

namespace drav {

namespace {

Recordset firstRow(Connection &conn, const QString &sql, const QVariantList &params)
{
    // LIMIT is appended to the text, so the statement passed in must not end with a limit or
    // semicolon of its own.
    OpenOptions o;
    o.conn = &conn;
    return openRecordset(sql + QStringLiteral(" LIMIT 1"), params, o);
}

// The date as the tax windows compare it: to the minute.
QDateTime toMinute(const QDateTime &dt)
{
    // Seconds are dropped, so 14:30:45 becomes 14:30:00.
    if (!dt.isValid()) return dt;
    return QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute()));
}

} // namespace

double getPanelItemRate(const QString &itemCode, const QString &panelCode, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString icode = rtrim(itemCode);
    Recordset rs = firstRow(c, QStringLiteral("SELECT rate FROM panelitemrate WHERE icode = ? AND panel = ?"),
                            {icode, rtrim(panelCode)});
    if (rs.isEmpty()) rs = firstRow(c, QStringLiteral("SELECT rate FROM item WHERE code = ?"), {icode});
    return rs.isEmpty() ? 0 : toNumber(rs.value(0));
}

namespace {

// The window that holds the date: both ends included, the start to the minute and the end from the start
// of the day; where windows overlap, the one that began last.
std::optional<DatedItemTax> windowOn(const QList<DatedItemTaxes::Window> &windows, const QDateTime &onDate)
{
    // Two forms of the date are needed. For a window ending 30 April 00:00 and a date of 30 April
    // 15:20, the end is compared with 30 April 00:00, so the whole last day is still covered; on 1
    // May it is not.
    const QDateTime at = toMinute(onDate);
    const QDateTime day(onDate.date(), QTime(0, 0));
    const DatedItemTaxes::Window *best = nullptr;
    for (const DatedItemTaxes::Window &w : windows) {
        // A window without a valid start never applies, whereas one without a valid end stays
        // open.
        if (!w.from.isValid() || w.from > at || (w.to.isValid() && w.to < day)) continue;
        // With windows starting 1 April and 10 April, 15 April takes the second. The comparison is
        // strict, so of equal starts the one read first stays.
        if (!best || w.from > best->from) best = &w;
    }
    if (!best) return std::nullopt;
    return best->rates;
}

// Expects four columns in a row from first: start, end, tax, surcharge. The class passes 1 because
// the item code comes before them, getItemTaxPerc passes 0.
DatedItemTaxes::Window windowOf(const SqlResult &rs, int first)
{
    return {.from = toDateTime(rs.value(first)),
            .to = toDateTime(rs.value(first + 1)),
            .rates = {.tax = toNumber(rs.value(first + 2)), .surcharge = toNumber(rs.value(first + 3))}};
}

} // namespace

// The windows are a snapshot: rows changed after construction are not seen by this object.
DatedItemTaxes::DatedItemTaxes(Connection *conn)
{
    SqlResult rs = connOrMain(conn).run(
        QStringLiteral("SELECT itemcode, fdate, tdate, dtaxp, ssurtax FROM drav_date_itemtax"));
    while (rs.next())
        m_windows[upperTrimmed(toText(rs.value(0)))] << windowOf(rs, 1);
}

std::optional<DatedItemTax> DatedItemTaxes::on(const QString &itemCode, const QDateTime &onDate) const
{
    // The key must be normalised exactly as in the constructor, or stored windows would not be
    // found.
    const auto found = m_windows.constFind(upperTrimmed(itemCode));
    if (found == m_windows.constEnd()) return std::nullopt;
    return windowOn(*found, onDate);
}

double getItemTaxPerc(const QString &itemCode, const QDateTime &onDate, double &surchargeOut,
                      Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString icode = rtrim(itemCode);
    const Recordset it =
        firstRow(c, QStringLiteral("SELECT taxp, issatetax, surchtaxp FROM item WHERE code = ?"), {icode});
    // surchargeOut is not written on this path, so the caller must give it a starting value.
    if (it.isEmpty()) return 0;
    double tax = toNumber(it.value(0));
    // Set before the dated lookup, so the item's own surcharge stands when the item is not marked
    // or no window covers the date.
    surchargeOut = toNumber(it.value(2));
    if (toNumber(it.value(1)) != 1) return tax;
    QList<DatedItemTaxes::Window> windows;
    SqlResult rs =
        c.run(QStringLiteral("SELECT fdate, tdate, dtaxp, ssurtax FROM drav_date_itemtax WHERE itemcode = ?"),
              {icode});
    while (rs.next())
        windows << windowOf(rs, 0);
    rs.finish();
    // A covering window replaces both percentages together, even where one of its figures is 0.
    if (const std::optional<DatedItemTax> dated = windowOn(windows, onDate)) {
        tax = dated->tax;
        surchargeOut = dated->surcharge;
    }
    return tax;
}

} // namespace drav
