// The purchase grid's quantity, packet, rate, batch, purchase bill and barcode checks.
#include "purchase/checks/PurchaseCellChecks.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/FittedValue.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/TxCode.h"
#include "core/picklist/AddProcs.h"
#include "core/picklist/LookupCore.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "masters/items/ItemRules.h"
#include "masters/stock/ZeroQuantity.h"
#include "purchase/bills/PurchaseBill.h"
#include "purchase/checks/PurchaseItemCheck.h"
#include "stock/StockAsOn.h"

#include <cmath>

namespace drav {

namespace {

// A column that the grid does not have reads as empty text, so the checks can ask for optional
// columns without testing for them first.
QString cellText(const CellCall &call, const QString &key)
{
    return call.bill.hasColumn(key) ? call.bill.text(call.row, key) : QString();
}

double cellNum(const CellCall &call, const QString &key)
{
    return toNumber(cellText(call, key));
}

// Writing to a column the grid lacks does nothing, which lets one check serve grids with different
// columns.
void setCell(CellCall &call, const QString &key, const QString &value)
{
    if (call.bill.hasColumn(key)) call.bill.setText(call.row, key, value);
}

bool isCode(const BillLines &bill, TxCode tc)
{
    return bill.tc() == tc;
}

// Quantities compare as decimals of three places.
qint64 milli(double v)
{
    // Rounding to whole thousandths removes floating point noise before a comparison: 0.1 + 0.2
    // and 0.3 both become 300.
    return std::llround(v * 1000.0);
}

QString itemValue(const QString &code, const char *column)
{
    return lookupValue(QStringLiteral("code"), code.trimmed(), QStringLiteral("item"),
                       QString::fromLatin1(column));
}

// What a line takes out of stock: its quantity with its free quantity.
double lineQty(const BillLines &bill, int row, double qty)
{
    // The free quantity counts only when the grid has its column: 10 with 2 free takes out 12.
    const QString free = QStringLiteral("FreeItemQty");
    return qty + (bill.hasColumn(free) ? toNumber(bill.text(row, free)) : 0.0);
}

// One column of the item row, in its own short transaction.
void writeItemColumns(const QString &code, const QVariantList &values, const QString &assignments)
{
    // The placeholders in assignments must stand in the same order as values, since the code is
    // added last for the WHERE. The assignments become part of the statement itself, so callers
    // pass fixed text and send the data through values.
    Connection &conn = mainConn();
    Transaction tx(conn);
    QVariantList params = values;
    params << code;
    conn.execute(QStringLiteral("UPDATE item SET %1 WHERE code = ?").arg(assignments), params);
    tx.commit();
}

// Formats the number and reads it back, so that the value stored is the very one the two-decimal
// format shows.
double twoDecimals(double v)
{
    return toNumber(fmtAmount(v, {.kind = AmtStandard, .showZero = true, .decimals = 2}));
}

LookupRequest billRequest(const QString &value)
{
    LookupRequest req;
    req.value = value;
    req.keyColumn = QStringLiteral("billno");
    req.table = QStringLiteral("Bill");
    req.caption = QStringLiteral("Search form");
    return req;
}

} // namespace

// Runs in two stages: a zero quantity needs a Yes, then a purchase return is held against the
// stock if "syisqtbal" is on. Other kinds of bill stop after the first stage.
CellAnswer chkPurchaseQtyValid(CellCall &call)
{
    BillLines &bill = call.bill;
    const double q = toNumber(call.editorText);
    if (q == 0) {
        // No answer yet means the question is put in the outcome and the cell refused; the check
        // is then expected to run again with the answer. An unanswered question and a No both fail
        // the test against true below, so only Yes goes on.
        const std::optional<bool> yes = answeredYes(call.answers, kZeroQtyKey);
        if (!yes)
            call.outcome.question =
                withDefault(Answer::No, {kZeroQtyKey, kZeroQtyAsk, MsgButtons::YesNo, MsgIcon::None});
        if (yes != true) return CellAnswer::Refuse;
    }
    if (!isCode(bill, TxCode::PurchaseReturn) || !settingOn(QStringLiteral("syisqtbal")))
        return CellAnswer::Accept;
    // A zero that was confirmed, or a negative quantity, is not measured against the stock.
    if (q <= 0) return CellAnswer::Accept;

    const QString code = cellText(call, QStringLiteral("icode")).trimmed();
    // Stock is counted per batch only if the item is marked "Y" in batchopt and the grid has a
    // batch column. Otherwise all batches of the item count together.
    const bool byBatch = itemValue(code, "batchopt").trimmed().toUpper() == QLatin1String("Y") &&
                         bill.hasColumn(QStringLiteral("codefld1"));
    const QString batch = cellText(call, QStringLiteral("codefld1")).trimmed();

    // The stock without this bill's saved rows (its number and code), less what its other lines of the same
    // item (and batch) already return.
    StockAsOnQuery query;
    query.icode = code;
    // The far-off date keeps the bill's own date from limiting which stock is counted.
    query.asOn = QDateTime(QDate(2099, 1, 1), QTime(0, 0));
    if (byBatch) query.batch1 = batch;
    query.skipBillNo = bill.billNo().trimmed();
    query.skipTc = txCodeText(bill.tc());
    // Without an item code the stock is taken as 0, so a positive quantity is refused.
    double stock = code.isEmpty() ? 0.0 : getStockAsOn(query).qty;
    // Grid rows count from 1, so the last one is rowCount itself. The current row is passed over
    // because its new quantity is still in the editor and is added in the final comparison.
    for (int r = 1; r <= bill.rowCount(); ++r) {
        if (r == call.row ||
            bill.text(r, QStringLiteral("icode")).trimmed().compare(code, Qt::CaseInsensitive))
            continue;
        if (byBatch && bill.text(r, QStringLiteral("codefld1")).trimmed().compare(batch, Qt::CaseInsensitive))
            continue;
        // With 20 in stock and another line returning 5 with 1 free, 14 are left. This line may
        // then return 12 with 2 free, but not 13 with 2 free.
        stock -= lineQty(bill, r, toNumber(bill.text(r, QStringLiteral("qty"))));
    }
    if (milli(lineQty(bill, call.row, q)) <= milli(stock)) return CellAnswer::Accept;
    if (byBatch)
        call.outcome.tell(kPurchaseQtyAboveBatchStock);
    else
        call.outcome.tell(kPurchaseQtyAboveStock, MsgIcon::Information);
    call.editorText.clear();
    return CellAnswer::Refuse;
}

CellAnswer chkPackQtyValid(CellCall &call)
{
    // Without a packing the packets say nothing about the quantity.
    const double packing = cellNum(call, QStringLiteral("packing"));
    // Three packets of a packing of 10 set the quantity to 30, replacing what was there.
    if (packing > 0) setCell(call, QStringLiteral("qty"), plainNumber(packing * toNumber(call.editorText)));
    return CellAnswer::Accept;
}

CellAnswer chkPurchaseRPackValid(CellCall &call)
{
    const double packing = cellNum(call, QStringLiteral("packing"));
    // Leaving here on a zero packing also keeps the division below from dividing by zero.
    if (packing <= 0) return CellAnswer::Accept;
    // A pack rate of 125 with a packing of 10 gives a unit rate of 12.5, kept to at most four
    // decimals. It has to be written before the master check, which reads the rate back from the
    // cell and so works with the rounded figure.
    setCell(call, QStringLiteral("rate"), fmtMask(toNumber(call.editorText) / packing, u"###########.####"));
    // The rate is set again the same way when the check runs again with the master's answer.
    if (isCode(call.bill, TxCode::Purchase) && call.bill.hasColumn(QStringLiteral("icode")) &&
        !updtMasterRates(call, cellText(call, QStringLiteral("icode")),
                         cellNum(call, QStringLiteral("rate"))))
        return CellAnswer::Refuse;
    return CellAnswer::Accept;
}

CellAnswer chkPurchaseRateValid(CellCall &call)
{
    // A refusal text means the rate is not acceptable; it is shown as it stands, and the item
    // master is not touched.
    if (const QString why = drCrRateRefusal(call.editorText, QStringLiteral("the Rate")); !why.isEmpty()) {
        call.outcome.tell(why);
        return CellAnswer::Refuse;
    }
    // Only a purchase may change the master's rates; a purchase return skips this. A false result
    // means a question is waiting, so the cell is refused until it has been answered.
    if (isCode(call.bill, TxCode::Purchase) && call.bill.hasColumn(QStringLiteral("icode")) &&
        !updtMasterRates(call, cellText(call, QStringLiteral("icode")), toNumber(call.editorText)))
        return CellAnswer::Refuse;
    return CellAnswer::Accept;
}

// Returns false only while its question is unanswered. True means the caller may go on, whether
// the master was changed, the clerk said No, or there was nothing to do. The rate r is per unit,
// not per pack.
bool updtMasterRates(CellCall &call, const QString &itemCode, double r)
{
    const QString code = itemCode.trimmed();
    if (code.isEmpty() || r <= 0) return true;
    const bool saleRate = settingOn(QStringLiteral("syslapurat"));
    const bool purchaseRate = settingOn(QStringLiteral("sysPurrate"));
    if (!saleRate && !purchaseRate) return true;
    // A user without the right to the item master is not stopped: the line keeps its rate and the
    // master stays as it was.
    if (!hasMasterRight(QString::fromLatin1(itemMasterMenu()))) return true;
    SqlResult q = mainConn().run(
        QStringLiteral("SELECT rate, fixper, prate, packing FROM item WHERE code = ?"), {code});
    if (!q.next()) return true;
    const double rate = toNumber(q.value(0));
    const double fixper = toNumber(q.value(1));
    const double prate = toNumber(q.value(2));
    const double packing = toNumber(q.value(3));
    // The values are copied out and the query closed before the updates below run on the same
    // connection.
    q.finish();

    // The margin fixper is a percentage on the entered rate: 100 with 20 gives 120.00, and a
    // packing of 10 then makes the pack rate 1200.00. The pack rate is built on the rounded unit
    // rate, so the two agree: 3.333 with 10 gives 3.67 and 36.70, not 36.66.
    const double newRate = twoDecimals(r + r * fixper / 100);
    const double newRpack = twoDecimals(newRate * packing);
    bool updateSaleRate = false;
    if (saleRate && !amountsEqual(r, rate)) {
        const QString key = QStringLiteral("master rate");
        const std::optional<bool> yes = answeredYes(call.answers, key);
        if (!yes) {
            // The rates the master would take, margin and packing in, are on the question: Yes writes only
            // what the clerk read there, and Enter without reading (No) writes nothing.
            call.outcome.question = withDefault(
                Answer::No, {key,
                             QStringLiteral("Do you want to update sale rate in Master\nSale Rate/ Unit ") +
                                 QString::number(newRate, 'f', 2) + QStringLiteral(", Sale Rate/ Pack ") +
                                 QString::number(newRpack, 'f', 2),
                             MsgButtons::YesNo, MsgIcon::None});
            // Nothing has been written at this point. The purchase rate further down waits as
            // well, so the run that carries the answer does all the writing.
            return false;
        }
        // The answer decides the sale rate only; the purchase rate below follows its own setting.
        updateSaleRate = *yes;
    }
    if (updateSaleRate) {
        if (newRate > 0) {
            writeItemColumns(code, {newRate, newRpack}, QStringLiteral("rate = ?, rpack = ?"));
            // History is kept only when the stored rate really moves. The new rate is passed
            // before the old one, with "D" when the rate falls and "I" when it rises.
            if (itemHistoryOn() && !amountsEqual(rate, newRate))
                createItemhistory(code, newRate, rate,
                                  rate > newRate ? QStringLiteral("D") : QStringLiteral("I"));
        }
    }
    // The purchase rate is stored without a question and without the margin, rounded to two
    // decimals.
    if (purchaseRate && !amountsEqual(r, prate))
        writeItemColumns(code, {twoDecimals(r)}, QStringLiteral("prate = ?"));
    return true;
}

// Works out which purchase bill a batch came from and copies the line with it. The cast relies on
// this check being used only on grids whose bill is a PurchaseBill.
CellAnswer chkPurchaseBatchValid(CellCall &call)
{
    auto &bill = static_cast<PurchaseBill &>(call.bill);
    // A return's batch typed in is the batch picked from its list: it carries the batch's rate and expiry.
    if (const std::optional<QString> taken = takeTypedReturnBatch(bill, call.row, call.editorText))
        call.editorText = *taken;
    if (!bill.settings().purchaseSerial || !bill.hasColumn(QStringLiteral("icode")))
        return CellAnswer::Accept;
    if (bill.hasColumn(QStringLiteral("purcbillno"))) {
        const QString found =
            getPurcbillnoFromBatch(bill, call.editorText, cellText(call, QStringLiteral("icode")),
                                   cellText(call, QStringLiteral("purcbillno")), bill.billChoice());
        // An empty result is written too, so a purchase bill number that does not belong to the
        // new batch does not stay on the line.
        setCell(call, QStringLiteral("purcbillno"), found);
        // The line is copied with the batch being entered.
        const QString before = cellText(call, QStringLiteral("codefld1"));
        // updateLine reads the cells, while the new batch is still only in the editor. It is
        // therefore put in the cell for the copy and taken out again, leaving the cell as it was
        // found.
        setCell(call, QStringLiteral("codefld1"), call.editorText);
        bill.updateLine(call.row);
        setCell(call, QStringLiteral("codefld1"), before);
    }
    return CellAnswer::Accept;
}

// Tries the surest source first: the bill itself for a purchase, then the number already given,
// then a single match on batch and item, then the user's choice. An empty result means that no
// bill was settled on.
QString getPurcbillnoFromBatch(const BillLines &bill, const QString &batch, const QString &itemCode,
                               const QString &given, const PurchaseBillChoice &choose)
{
    const TxCode tc = bill.tc();
    if (tc == TxCode::Purchase) return bill.billNo();
    if (tc != TxCode::SaleReturn && tc != TxCode::Sale && tc != TxCode::PurchaseReturn) return {};
    Connection &c = mainConn();
    const QString b = batch.trimmed(), i = itemCode.trimmed();
    if (!given.trimmed().isEmpty()) {
        SqlResult q =
            c.run(QStringLiteral("SELECT billno FROM billtr WHERE tc = 'PU' AND billno = ? AND icode = ? "
                                 "AND codefld1 = ?"),
                  {given.trimmed(), i, b});
        // The given number stands only if that purchase bill really holds this item in this batch;
        // otherwise the search starts afresh.
        if (q.next()) return given;
    }
    const QString rowsSql =
        QStringLiteral("select billno, acode from billtr where codefld1 = ? and tc = 'PU' and icode = ?");
    // The inner block ends the query before choose may open a list with the same statement.
    QStringList found;
    {
        SqlResult q = c.run(rowsSql, {b, i});
        while (q.next())
            found << toText(q.value(0)).trimmed();
    }
    QString result;
    if (found.size() == 1) {
        result = found.first();
    } else if (found.size() > 1 && choose) {
        LookupRequest req = billRequest({});
        req.listQuery = rowsSql;
        req.listParams = {b, i};
        req.sortColumn = QStringLiteral("Billno");
        req.orders = QStringLiteral("Billno`Acode");
        result = choose(kSeveralPurchaseBills, req).trimmed();
    }
    // Without a chooser the result goes back as it is, empty when there were no matches or
    // several. With one, the list of all purchase bills is offered both when nothing matched and
    // when the first list was left without a choice.
    if (!result.trimmed().isEmpty() || !choose) return result;
    LookupRequest req = billRequest({});
    req.listQuery = QStringLiteral("select billno,acode,date,pbillno from bill where tc='PU'");
    req.sortColumn = QStringLiteral("billno");
    req.orders = QStringLiteral("billno`acode`pbillno`Date");
    return choose(kNoPurchaseBillForBatch, req).trimmed();
}

// On a purchase the column can only hold the bill's own number, so whatever was typed is replaced.
// Elsewhere the lookup is limited to purchase bills, and the code it returns replaces the text.
CellAnswer chkValidPurcBillNo(CellCall &call)
{
    if (isCode(call.bill, TxCode::Purchase)) {
        call.editorText = call.bill.billNo();
        return CellAnswer::Accept;
    }
    LookupRequest req = billRequest(call.editorText.trimmed());
    req.extraCondition = QStringLiteral(" tc='PU' ");
    req.listQuery = QStringLiteral("select billno,acode,pbillno from bill where tc='PU'");
    req.sortColumn = QStringLiteral("Billno");
    req.orders = QStringLiteral("Billno,acode,pbillno");
    call.editorText = openLookup(req).code.trimmed();
    return CellAnswer::Accept;
}

QString autoBatchNumber()
{
    // The highest batch is sought over all rows of billtr, whatever their tc. MAX skips nulls and
    // gives null for an empty table, which is read as empty text and starts the series at B00001.
    SqlResult q = mainConn().run(QStringLiteral("SELECT MAX(codefld1) FROM billtr"));
    const QString top = q.next() ? toText(q.value(0)).trimmed() : QString();
    return top.isEmpty() ? QStringLiteral("B00001") : nextCode(top);
}

CellAnswer chkPurchaseBarValid(CellCall &call)
{
    auto &bill = static_cast<PurchaseBill &>(call.bill);
    const QString barcode = call.editorText;
    // The barcode is matched exactly as typed. If several items share it, the order by code makes
    // the one with the lowest code win each time.
    SqlResult found = mainConn().run(
        QStringLiteral("SELECT code, name, rate, BARCODE FROM item WHERE BARCODE = ? ORDER BY code"),
        {barcode});
    QString code, name, barText;
    double rate = 0;
    if (found.next()) {
        code = toText(found.value(0)).trimmed();
        name = toText(found.value(1)).trimmed();
        rate = toNumber(found.value(2));
        barText = toText(found.value(3));
    } else {
        LookupRequest req;
        // The list opens on the code read: one the shop has not linked chooses no item on Enter.
        req.value = barcode.trimmed();
        req.valueTyped = true;
        req.keyColumn = QStringLiteral("BarCODE");
        req.table = QStringLiteral("item");
        req.sortColumn = QStringLiteral("NAME");
        req.orders = QStringLiteral("CODE`NAME");
        req.addProc = QStringLiteral("addItem");
        req.listQuery = QStringLiteral("select barcode,code,name,grp,rate,Shelf from item");
        req.caption = QStringLiteral("Choose Item  ");
        bool go = true;
        // With groupWise on, a group is chosen first and narrows the item list. Escaping from the
        // group list sets go to false, so the item list is not opened and the result counts as
        // escaped.
        if (bill.settings().groupWise) {
            LookupRequest grp;
            grp.keyColumn = QStringLiteral("CODE");
            grp.table = QStringLiteral("IGROUP");
            grp.listQuery = QStringLiteral("select * from IGROUP");
            grp.sortColumn = QStringLiteral("NAME");
            grp.orders = QStringLiteral("CODE`NAME");
            grp.caption = QStringLiteral("Choose Group ");
            const LookupResult g = openLookup(grp);
            go = !g.escaped;
            // This can be appended as it stands only because the base query has no where clause of
            // its own; a condition added there would have to be joined with "and" here.
            req.listQuery += QStringLiteral(" where grp = ?");
            req.listParams = {g.code.trimmed()};
            req.caption = QStringLiteral("Choose Items from group ") + g.code.trimmed();
        }
        const LookupResult res = go ? openLookup(req) : LookupResult{.escaped = true};
        // Column names are compared without regard to case, since the lookup's keys may be spelled
        // differently from the query. A missing column gives an invalid value.
        const auto value = [&res](const char *col) {
            for (auto it = res.values.constBegin(); it != res.values.constEnd(); ++it)
                if (it.key().compare(QLatin1String(col), Qt::CaseInsensitive) == 0) return it.value();
            return QVariant();
        };
        code = toText(value("code")).trimmed();
        name = toText(value("name")).trimmed();
        rate = toNumber(value("rate"));
        // The lookup's key column is the barcode, so res.code is the barcode of the chosen item,
        // not its item code.
        barText = res.escaped ? QString() : res.code;
    }
    call.editorText = barText;
    setCell(call, QStringLiteral("icode"), code);
    setCell(call, QStringLiteral("desc"), name);
    setCell(call, QStringLiteral("rate"), plainNumber(rate));
    double q = cellNum(call, QStringLiteral("qty"));
    // A quantity already on the line is kept, and an empty or zero one becomes 1, so a single scan
    // makes a complete line.
    if (q == 0) {
        q = 1;
        setCell(call, QStringLiteral("qty"), QStringLiteral("1"));
    }
    setCell(call, QStringLiteral("discp"), plainNumber(bill.settings().defaultDiscount));
    setCell(call, QStringLiteral("disc"), QStringLiteral("0"));
    // The amount is rate times quantity before any discount: 12.5 times 4 gives 50. The totals are
    // updated last, once all the cells they may depend on are set.
    setCell(call, QStringLiteral("amt"), plainNumber(rate * q));
    bill.updateTotals();
    return CellAnswer::Accept;
}

} // namespace drav
