#pragma once

#include "core/numbering/TxCode.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace drav {

class Connection;
class SqlResult;

// What the stock in hand report lists and how.
enum class StockOrder { GroupCode, GroupName, Code, Name };
enum class StockShow { All, Zero, Negative, BelowReorder };
enum class StockRateMethod { None, PurchaseMaster, SaleMaster, LastPurchase, AveragePurchase };
enum class StockReportKind { Items = 1, GroupSummary = 2, OneGroup = 3 };

struct StockInHandOptions {
    QDate asOn;                   // rows of the whole day count
    std::optional<QString> group; // one item group; a blank one means the items without a group
    StockOrder order = StockOrder::GroupCode;
    StockShow show = StockShow::All;
    StockRateMethod method = StockRateMethod::None;
    QStringList salts;     // GenericMast codes; empty: every salt
    QStringList companies; // DravMakeMaster codes; empty: every company
};

// The last live purchase of an item up to the as-on day.
struct LastPurchase {
    QString vendor; // the party's account code
    QDateTime date;
    QString billNo;
    double rate = 0;
    double amt = 0;
    double qty = 0;
};

// One item of the stock in hand: its three balances (each its own unit, never converted) and what the
// options ask to show beside them.
struct StockLine {
    QString grp; // trimmed; empty for an item without a group or without a master row
    QString grpName;
    QString icode;
    QString name;
    double qty1 = 0;
    double qty2 = 0;
    double qty3 = 0;
    double reorder = 0;
    double minLevel = 0;
    double maxLevel = 0;
    QString salt;
    QString company;
    std::optional<LastPurchase> lastPurchase;
    double rate = 0;  // the valuation rate of the method (0 with None)
    double value = 0; // qty1 at the method's worth (worthOf)
};

// The group caption of the grid and the print: the name with the code in brackets, or the name alone
// for a blank code.
QString groupCaption(const QString &name, const QString &code);

// The items with stock rows up to the as-on day, in the order asked, with balances by the one stock rule.
// Items whose three balances are all 0 are left out unless the zero choice asks for them. Sums are rounded
// to the quantities' three decimals, so stock that nets to nothing is 0.
QList<StockLine> stockInHand(const StockInHandOptions &options, Connection *conn = nullptr);

// The sums stockSumsSql gives beside the first balance: the second and third (q2, q3), the live
// purchases (pamt, pqty) and the live opening rows that carry a value ("CO", "IO"; oamt, oqty).
struct StockSumColumns {
    bool otherQuantities = true;
    bool purchases = true;
    bool openings = false;
    // The day of each item's latest live row of this kind (ldate), which latestRowSql joins the row by.
    std::optional<TxCode> latestOf;
};

// One statement giving, per item code, its three balances (q1, q2, q3, rounded to three places) and the
// amount and quantity of its live purchases with a quantity (pamt, pqty) and of its live opening rows with
// an amount (oamt, oqty: a typed opening quantity carries none and is left out), and the day of its latest
// live row of a kind (ldate), over the rows before the one date it binds; the columns left out are not made.
// The same statement on both kinds, one grouping per item, so that PostgreSQL knows how many rows it gives
// and joins the masters to them by hash.
QString stockSumsSql(const Connection &conn, StockSumColumns columns = {});

// The latest live purchase ("PU", not cancelled) of each item up to the as-on day: by date, then bill
// number, then the higher rate, then the bill's later line (sno, the line's place in its bill as the row
// writer numbers it), empty values last; one line on both kinds. Items without one are absent.
QHash<QString, LastPurchase> lastPurchases(const QDate &asOn, TxCode tc = TxCode::Purchase,
                                           Connection *conn = nullptr);

// The same latest row of a kind beside the sums of stockSumsSql (as `t`), in the sums' own statement, so the
// rows are not read a second time: the join of that row as `lp` and the values it binds (which follow the
// sums' date), the columns to select (its party, day, bill, rate, amount and quantity; NULLs for an item
// without one), and the tie-breakers after the day to put last in the ORDER BY, which must name the item
// before them. Where the sums are to give the day the row is found by (sumsDay, then made with latestOf),
// an item may have several rows on it: the first is its latest and the caller skips the others.
struct LatestRowSql {
    QString columns;
    QString join;
    QVariantList params;
    QString order;
    bool sumsDay = false;
};
LatestRowSql latestRowSql(const Connection &conn, TxCode tc, const QDateTime &cut);
// The latest row read from the six columns of latestRowSql starting at `first`; none for an item without one.
std::optional<LastPurchase> latestRowAt(const SqlResult &r, int first);

// What a unit of stock is worth, kept as an amount over a quantity (a purchase line's amount over its
// quantity, the live purchases' over theirs, a carried row's over its own) or a rate over 1, so that the
// worth of a quantity is worked out from the stored figures, never from a rate rounded to a double first.
struct UnitWorth {
    double amount = 0;
    double per = 1;
    // The rate a unit, 0 without a quantity.
    double rate() const { return per != 0 ? amount / per : 0; }
};

// The worth of `qty` units: qty times the amount over the quantity, worked out exactly in the columns'
// thousandths and rounded once to paise (or `decimals`), halves away from zero. The one rounding of every
// stock value, so one item at one rate is worth the same on both kinds of database and by every rate basis.
double worthOf(double qty, const UnitWorth &worth, int decimals = 2);

// What the stock carried into the year is worth: its live opening rows' amount over their quantity (oamt
// over oqty); a rate of 0 without a quantity.
UnitWorth carriedWorth(double openingAmt, double openingQty);

// What a unit of a document's line cost: its amount over its quantity (free goods, which the quantity
// holds, and discount in), or its rate when it has no quantity.
UnitWorth unitCost(const LastPurchase &line);

// The one Last Purchase worth of an item, of the stock in hand's value column and the stock valuation alike:
// the unit cost of its last purchase, or for an item not bought, what its stock was carried in at
// (carriedWorth); a rate of 0 when neither gives one (the callers then take the master's purchase rate).
UnitWorth lastPurchaseWorth(const std::optional<LastPurchase> &last, double openingAmt, double openingQty);

// The valuation worth of a line under a method: the master rates as they are; the Last Purchase worth
// (lastPurchaseWorth) and the average of the live purchases (quantity-0 rows left out), or for an item not
// bought in the year what its stock was carried in at (carriedWorth), each falling back to the purchase
// rate of the master when there is none.
UnitWorth valuationWorth(StockRateMethod method, double masterPurchase, double masterSale,
                         const std::optional<LastPurchase> &last, double purchaseAmt, double purchaseQty,
                         double openingAmt, double openingQty);

// One row of the group-wise summary: a group's three balances.
struct StockGroupLine {
    QString grp; // trimmed and in capitals
    QString grpName;
    double qty1 = 0;
    double qty2 = 0;
    double qty3 = 0;
};

// The lines summed per group (in the order of the lines' groups, then sorted by caption, or by code
// when byCode).
QList<StockGroupLine> summariseByGroup(const QList<StockLine> &lines, bool byCode);

// Totals of a run of lines.
struct StockTotals {
    double qty1 = 0;
    double qty2 = 0;
    double qty3 = 0;
    double value = 0;
};
StockTotals totalOf(const QList<StockLine> &lines);

} // namespace drav
