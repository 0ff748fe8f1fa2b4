#include "billing/rates/ItemTax.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"

namespace drav {

namespace {

Recordset firstRow(Connection &conn, const QString &sql, const QVariantList &params)
{
    OpenOptions o;
    o.conn = &conn;
    return openRecordset(sql + QStringLiteral(" LIMIT 1"), params, o);
}

// The date as the tax windows compare it: to the minute.
QDateTime toMinute(const QDateTime &dt)
{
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

double getItemTaxPerc(const QString &itemCode, const QDateTime &onDate, double &surchargeOut,
                      Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString icode = rtrim(itemCode);
    const Recordset it =
        firstRow(c, QStringLiteral("SELECT taxp, issatetax, surchtaxp FROM item WHERE code = ?"), {icode});
    if (it.isEmpty()) return 0;
    double tax = toNumber(it.value(0));
    surchargeOut = toNumber(it.value(2));
    if (toNumber(it.value(1)) != 1) return tax;
    const QDateTime at = toMinute(onDate);
    // A window's last day holds whole: its end date is compared with the start of the sale's day.
    const QDateTime day(onDate.date(), QTime(0, 0));
    const Recordset dated = firstRow(
        c,
        QStringLiteral("SELECT dtaxp, ssurtax FROM drav_date_itemtax WHERE itemcode = ? AND fdate <= ? "
                       "AND (tdate >= ? OR tdate IS NULL) ORDER BY ") +
            c.dialect().orderBy(QStringLiteral("fdate"), false),
        {icode, at, day});
    if (!dated.isEmpty()) {
        tax = toNumber(dated.value(0));
        surchargeOut = toNumber(dated.value(1));
    }
    return tax;
}

} // namespace drav
