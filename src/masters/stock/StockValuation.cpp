/*
 * Values the stock of a day at a chosen rate basis, with one statement that brings balances,
 * master rates and the figures the basis needs. Each row read gets the worth its basis gives, and
 * settleRate then decides between that and the master's purchase rate and works out the value.
 * Saving a typed ask rate goes through the same settleRate, so an edited row follows the rule of a
 * freshly read one. The remaining valuation functions run the full valuation and keep just a part
 * of its result.
 */
#include "masters/stock/StockValuation.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/AddProcs.h"
#include "core/rights/Rights.h"
#include "masters/stock/StockQuery.h"
#include "stock/StockAsOn.h"

namespace drav {

namespace {

struct BasisName {
    ValuationBasis basis;
    const char *text;
};

// The one table behind the captions, their parsing and the order of allBases; a basis without an
// entry here has an empty caption and cannot be parsed.
const BasisName kBases[] = {
    {ValuationBasis::LastPurchase, "Last Purchase"},
    {ValuationBasis::LastSale, "Last Sale"},
    {ValuationBasis::SalePriceInMaster, "Sale Price In Master"},
    {ValuationBasis::PurchasePriceInMaster, "Purchase Price In Master"},
    {ValuationBasis::AskRate, "Ask Rate"},
    {ValuationBasis::AverageRate, "Average Rate"},
};

} // namespace

QString basisText(ValuationBasis basis)
{
    for (const BasisName &b : kBases)
        if (b.basis == basis) return QString::fromLatin1(b.text);
    return {};
}

const QList<ValuationBasis> &allBases()
{
    static const QList<ValuationBasis> all = [] {
        QList<ValuationBasis> l;
        for (const BasisName &b : kBases)
            l << b.basis;
        return l;
    }();
    return all;
}

std::optional<ValuationBasis> parseBasis(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    for (const BasisName &b : kBases)
        if (QString::fromLatin1(b.text).toUpper() == t) return b.basis;
    return std::nullopt;
}

int StockValuationResult::rowOf(const QString &icode) const
{
    const QString code = icode.trimmed().toUpper();
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).icode.trimmed().toUpper() == code) return i;
    return -1;
}

// A selected rate that is not above 0 gives way to the master rate. The value comes from the
// amount over its quantity, not from the rate: 3 units bought at 100 for 7 are worth 300 / 7 =
// 42.86, while a rate first rounded to 14.29 would give 42.87. Adding 0.0 turns a negative zero
// into a plain 0.
void settleRate(ValuationRow &row)
{
    row.fromMaster = !(row.selectedRate > 0);
    row.rate = row.fromMaster ? row.masterRate : row.selectedRate;
    row.value = worthOf(row.qty, row.fromMaster ? UnitWorth{row.masterRate, 1} : row.selectedWorth) + 0.0;
}

StockValuationResult valuateStock(const ValuationRequest &req, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const Dialect &d = c.dialect();
    const QDateTime cut = stockCutOff(QDateTime(req.asOn, QTime(0, 0)), false);
    // Stays NULL for the bases worked out from stock rows; the loop below replaces the worth read
    // from this column for them.
    QString rateExpr = QStringLiteral("NULL");
    switch (req.basis) {
    case ValuationBasis::AskRate:
        rateExpr = QStringLiteral("item.orate");
        break;
    case ValuationBasis::PurchasePriceInMaster:
        rateExpr = QStringLiteral("item.prate");
        break;
    case ValuationBasis::SalePriceInMaster:
        rateExpr = QStringLiteral("item.rate");
        break;
    case ValuationBasis::AverageRate:
    case ValuationBasis::LastPurchase:
    case ValuationBasis::LastSale:
        break;
    }
    // Live purchases with a quantity make the average: a cancelled row or one without quantity moves none.
    // Only the first balance is valued, and the purchases are summed only for the average.
    // An item with no purchase in the year is valued at the rate its stock was carried into the year at:
    // its opening rows' amount over their quantity, so stock carried in and not moved is worth what the
    // year closing carried it at.
    const bool byPurchases =
        req.basis == ValuationBasis::LastPurchase || req.basis == ValuationBasis::AverageRate;
    // The last purchase or sale is looked up beside the sums, only for the items that have one.
    const std::optional<TxCode> byLast = req.basis == ValuationBasis::LastPurchase
                                             ? std::optional(TxCode::Purchase)
                                         : req.basis == ValuationBasis::LastSale ? std::optional(TxCode::Sale)
                                                                                 : std::nullopt;
    // Made before the sums, because its sumsDay decides whether they must also give the latest
    // day.
    const LatestRowSql latest = byLast ? latestRowSql(c, *byLast, cut) : LatestRowSql{};
    const StockSumColumns sums{.otherQuantities = false,
                               .purchases = req.basis == ValuationBasis::AverageRate,
                               .openings = byPurchases,
                               .latestOf = latest.sumsDay ? byLast : std::nullopt};
    // The loop reads columns by position, so parts a basis does not need are filled with constants
    // to keep the numbering: openings at 6 and 7, purchases at 8 and 9, the latest row from 10.
    // The left join keeps stock whose item has no master row.
    QString sql =
        QStringLiteral("SELECT item.grp, t.icode, item.name, t.q1, %1, item.prate, %3, %4, %5 FROM (%2) t "
                       "LEFT JOIN item ON item.code = t.icode%6")
            .arg(rateExpr, stockSumsSql(c, sums),
                 byPurchases ? QStringLiteral("t.oamt, t.oqty") : QStringLiteral("0, 0"),
                 sums.purchases ? QStringLiteral("t.pamt, t.pqty") : QStringLiteral("0, 0"),
                 byLast ? latest.columns : QStringLiteral("NULL, NULL, NULL, NULL, NULL, NULL"), latest.join);
    // Values must follow the order of the placeholders in the text: the sums' date, the latest
    // row's join, then the group.
    QVariantList params = QVariantList{cut} + latest.params;
    sql += QStringLiteral(" WHERE 1 = 1");
    if (!req.showZero) sql += QStringLiteral(" AND t.q1 <> 0");
    if (!req.group.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND item.grp = ?");
        params << req.group.trimmed();
    }
    sql += QStringLiteral(" ORDER BY %1, %2, %3")
               .arg(d.orderBy(QStringLiteral("item.grp")), d.orderBy(QStringLiteral("item.name")),
                    d.orderBy(QStringLiteral("t.icode")));
    // Comes last, after the item code, so that it only ranks the rows within one item.
    if (byLast) sql += QStringLiteral(", ") + latest.order;

    StockValuationResult out;
    SqlResult r = c.run(sql, params);
    QString previous;
    while (r.next()) {
        // An item with several rows on its latest day comes once, with the first of them.
        const QString code = toText(r.value(1));
        // Relies on the ORDER BY keeping an item's rows together; a repeat let through would count
        // its balance twice in the totals. The test for an empty result keeps a first row whose
        // code is blank, as previous starts blank too.
        if (byLast && !out.rows.isEmpty() && code == previous) continue;
        previous = code;
        ValuationRow row;
        row.grp = toText(r.value(0)).trimmed();
        row.icode = toText(r.value(1)).trimmed();
        row.name = toText(r.value(2)).trimmed();
        row.qty = toNumber(r.value(3)) + 0.0;
        row.selectedWorth = {toNumber(r.value(4)), 1};
        row.masterRate = toNumber(r.value(5));
        const double carriedAmt = toNumber(r.value(6));
        const double carriedQty = toNumber(r.value(7));
        const double purchaseQty = toNumber(r.value(9));
        const std::optional<LastPurchase> latestRow = latestRowAt(r, 10);
        switch (req.basis) {
        case ValuationBasis::LastPurchase:
            row.selectedWorth = lastPurchaseWorth(latestRow, carriedAmt, carriedQty);
            break;
        case ValuationBasis::LastSale:
            // An item never sold gets a worth of 0, which settleRate replaces with the master
            // rate; the carried worth is not used for this basis.
            row.selectedWorth = latestRow ? unitCost(*latestRow) : UnitWorth{0, 1};
            break;
        case ValuationBasis::AverageRate:
            row.selectedWorth = purchaseQty != 0 ? UnitWorth{toNumber(r.value(8)), purchaseQty}
                                                 : carriedWorth(carriedAmt, carriedQty);
            break;
        case ValuationBasis::SalePriceInMaster:
        case ValuationBasis::PurchasePriceInMaster:
        case ValuationBasis::AskRate:
            break;
        }
        row.selectedRate = row.selectedWorth.rate();
        settleRate(row);
        out.totalValue += row.value;
        out.totalQty += row.qty;
        out.rows << row;
    }
    // The rows' values are already rounded, so this only clears the binary remainder of adding
    // them, as when 0.1 and 0.2 sum to slightly more than 0.3.
    out.totalValue = roundTo(out.totalValue, 2) + 0.0;
    out.totalQty = roundTo(out.totalQty, 3) + 0.0;
    return out;
}

double valueStock(ValuationBasis basis, const QDate &asOn, Connection *conn)
{
    return valuateStock({.asOn = asOn, .basis = basis}, conn).totalValue;
}

// Zero balances are asked for, so an item whose stock has run out still has its worth here. Keys
// are trimmed and in capitals, and a lookup must use the same form.
QHash<QString, UnitWorth> lastPurchaseWorths(const QDate &asOn, Connection &conn)
{
    QHash<QString, UnitWorth> out;
    for (const ValuationRow &r :
         valuateStock({.asOn = asOn, .basis = ValuationBasis::LastPurchase, .showZero = true}, &conn).rows)
        out.insert(r.icode.trimmed().toUpper(), r.fromMaster ? UnitWorth{r.masterRate, 1} : r.selectedWorth);
    return out;
}

Result<double> readAskRate(const QString &typed)
{
    const Result<double> v = parseAmount(typed.trimmed());
    // A rate of 0 is accepted; settleRate then values the row at the master rate.
    if (!v || *v < 0) return Result<double>::failure(QStringLiteral("Please enter a valid rate"));
    return *v;
}

Outcome saveAskRate(StockValuationResult &result, int row, double rate, Connection *conn)
{
    if (row < 0 || row >= result.rows.size()) return {};
    Connection &c = connOrMain(conn);
    if (!hasMasterRight(QStringLiteral("mnuitemmaster"), &c))
        return Outcome::refused(menuRightRefusal(), MsgIcon::Exclamation);
    ValuationRow &r = result.rows[row];
    // Written before the row in memory changes, so an update that throws leaves the shown result
    // as it was.
    c.execute(QStringLiteral("UPDATE item SET orate = ? WHERE code = ?"), {rate, r.icode});
    r.selectedRate = rate;
    r.selectedWorth = {rate, 1};
    settleRate(r);
    // Summed afresh from the rows instead of adjusted by the difference, so repeated edits do not
    // build up rounding drift.
    double total = 0;
    for (const ValuationRow &each : result.rows)
        total += each.value;
    result.totalValue = roundTo(total, 2) + 0.0;
    Outcome saved;
    saved.done = true;
    return saved;
}

} // namespace drav
