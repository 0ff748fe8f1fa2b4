// The sale grid's cell checks of the item, its batch and the quantity (the price's are in PriceChecks).
#include "billing/salebill/ItemChecks.h"

#include "billing/grid/BatchPick.h"
#include "billing/rates/ItemTax.h"
#include "billing/rates/PartyRates.h"
#include "billing/salebill/SaleCellAccess.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "core/picklist/AddProcs.h"
#include "core/picklist/LookupCore.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/TypedSettings.h"
#include "stock/BatchDetail.h"
#include "stock/BatchStock.h"
#include "stock/BillItems.h"
#include "stock/ItemQueries.h"
#include "stock/StockAsOn.h"
#include "stock/StockShortfall.h"

#include <cmath>

namespace drav {

using namespace salecells;

namespace {

const QString kInUse = QStringLiteral(" (notinuse is null or notinuse<>1) ");
const QString kItemFields =
    QStringLiteral("code,name,grp,rate,unit,Shelf,prate,rpack,packing,saleac,purcac,taxp");

// A row's value by column name in any case.
QVariant fieldValue(const QVariantMap &row, const char *col)
{
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(QLatin1String(col), Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

// The list of item groups, for choosing items group by group.
LookupResult pickGroup(const QString &query, const QString &orders)
{
    LookupRequest grp;
    grp.table = QStringLiteral("IGROUP");
    grp.listQuery = query;
    grp.sortColumn = QStringLiteral("NAME");
    grp.orders = orders;
    grp.caption = QStringLiteral("Choose Group ");
    return openLookup(grp);
}

bool isSaleReturn(const BillLines &bill)
{
    return bill.tc() == TxCode::SaleReturn;
}

// Quantities compare as decimals of three places, so 0.1 + 0.2 equals 0.3.
qint64 milli(double v)
{
    return std::llround(v * 1000.0);
}

double panelDiscount(const BillLines &bill)
{
    const QString panel = bill.panelCode().trimmed();
    if (panel.isEmpty()) return 0;
    return toNumber(
        lookupValue(QStringLiteral("code"), panel, QStringLiteral("panel"), QStringLiteral("discp")));
}

// The party's or panel's rate for the item, raised by a negative panel discount, or the last purchase rate
// plus the fixed profit on a sale when the shop prices that way.
double foundRate(const BillLines &bill, const QString &code, double startRate, bool lookUp)
{
    double r = startRate;
    if (lookUp) {
        double unused = 0;
        r = getPartyItemRate({.itemCode = code, .partyCode = bill.partyCode(), .panelCode = bill.panelCode()},
                             unused);
    }
    const double pd = panelDiscount(bill);
    if (pd < 0) r = (100 - pd) * r / 100;
    if (isSale(bill) && settingOn(QStringLiteral("sysfixrate"))) r = lastPurchaseRate(code);
    return r;
}

// The MRP of the item's latest live purchase row of the batch, when it is above 0.
double purchaseMrp(const QString &code, const QString &batch)
{
    const Dialect &d = mainConn().dialect();
    const Recordset rs = openRecordset(
        QStringLiteral("SELECT MRP FROM billtr WHERE icode = ? AND codefld1 = ? AND tc IN ('PU', 'CO') "
                       "AND %3 ORDER BY %1, %2")
            .arg(d.orderBy(d.quoteIdent(QStringLiteral("date")), false),
                 d.orderBy(QStringLiteral("billno"), false), liveRowSql()),
        {code, batch.trimmed()});
    if (rs.isEmpty()) return 0;
    return toNumber(rs.valueAt(0, 0));
}

// Fills the row from the item master (the item row, the rate, tax and account), after the item was chosen.
void fillItemRow(CellCall &call, const QVariantMap &item, const QString &code, bool changed, bool keepQty)
{
    BillLines &bill = call.bill;
    const auto v = [&](const char *col) { return fieldValue(item, col); };
    setCell(call, QStringLiteral("desc"), toText(v("name")).trimmed());
    setCell(call, QStringLiteral("rpack"), numText(toNumber(v("rpack"))));
    setCell(call, QStringLiteral("unit"), toText(v("unit")).trimmed());
    setCell(call, QStringLiteral("packing"), numText(toNumber(v("packing"))));
    setCell(call, QStringLiteral("Company"), toText(v("itemmake")).trimmed());
    setCell(call, QStringLiteral("igrp"), toText(v("grp")).trimmed());

    if (settingOn(QStringLiteral("syistaxmast"))) {
        double unused = 0;
        const double tax = getItemTaxPerc(code, QDateTime(bill.billDate(), QTime(0, 0)), unused);
        const bool inclusive = toNumber(v("MRPIncludeTax")) == 1 || settingOn(QStringLiteral("sysainctax"));
        setCell(call, QStringLiteral("taxp"), numText(inclusive ? 0 : tax));
        setCell(call, QStringLiteral("ItemTaxperInclude"), numText(inclusive ? tax : 0));
    }
    setCell(call, QStringLiteral("saleac"), toText(v("saleac")).trimmed());
    for (const char *key : {"qty", "disc", "amt"}) {
        const QString k = QString::fromLatin1(key);
        if (keepQty && k == QLatin1String("qty")) continue;
        if (bill.hasColumn(k) && (changed || cellNum(call, k) == 0)) setCell(call, k, QStringLiteral("0"));
    }
    if (bill.hasColumn(QStringLiteral("discp"))) {
        const double pd = qMax(0.0, panelDiscount(bill));
        if (changed || cellNum(call, QStringLiteral("discp")) == 0)
            setCell(call, QStringLiteral("discp"), numText(pd));
    }

    double rate = cellNum(call, QStringLiteral("rate"));
    if (changed) {
        const double mrp = purchaseMrp(code, cell(call, QStringLiteral("codefld1")));
        rate = mrp > 0 ? foundRate(bill, code, mrp, false) : foundRate(bill, code, 0, true);
        // the fixed-profit rule is applied by foundRate in both cases
    } else if (rate == 0) {
        rate =
            isSale(bill) ? foundRate(bill, code, 0, true) : foundRate(bill, code, toNumber(v("rate")), false);
    }
    setCell(call, QStringLiteral("rate"), numText(rate));
    setCell(call, QStringLiteral("icode"), code);
    bill.recalcRow(call.row);
}

// The item code chosen for what was typed; `escaped` when the user left a list with Escape.
struct ItemChoice {
    QString code;
    bool escaped = false;
};

// The columns of the item lists: the stock balance after the group where the form shows it.
QString itemListFields(const BillLines &bill)
{
    if (!bill.itemListsShowBalance() || !settingOn(QStringLiteral("syshwblsl"))) return kItemFields;
    return QStringLiteral("code,name,grp,Balance,rate,unit,Shelf,prate,rpack,packing,saleac,purcac,taxp");
}

ItemChoice chooseItem(CellCall &call, const QString &typed)
{
    // A code of an item in use is taken as the master stores it, without a list.
    LookupRequest req;
    req.value = typed.trimmed();
    // The list opens on what was typed into the cell: a text that finds no item there takes none unasked.
    req.valueTyped = true;
    req.keyColumn = QStringLiteral("CODE");
    req.table = QStringLiteral("ITEM");
    req.extraCondition = kInUse;
    req.addProc = QStringLiteral("newaddItem");
    req.wanted = {QStringLiteral("name")};
    if (!req.value.isEmpty()) {
        if (auto stored = findStoredCode(req, connOrMain(nullptr))) return {stored->trimmed()};
    }

    const bool exists = !req.value.isEmpty() && !itemValue(req.value, QStringLiteral("code")).isEmpty();
    const bool multiple = multipleBatchSelection();
    const QString fields = itemListFields(call.bill);
    QStringList *pending = call.bill.pendingPicks();
    LookupResult res;
    if (exists) { // an item not in use: the list of the items in use, at the typed code
        req.listQuery = QStringLiteral("select ") + fields + QStringLiteral(" from item where") + kInUse;
        req.sortColumn = QStringLiteral("NAME");
        req.caption = QStringLiteral("Choose Items from  ");
        res = openLookup(req);
    } else if (settingOn(QStringLiteral("syisgrpwise"))) {
        if (pending) pending->clear();
        const LookupResult g =
            pickGroup(QStringLiteral("select code,name from IGROUP"), QStringLiteral("NAME`CODE"));
        if (g.escaped) return {.escaped = true}; // Escape in the group list ends the search
        req.listQuery = QStringLiteral("select ") + fields + QStringLiteral(" from item where") + kInUse +
                        QStringLiteral("and grp = ?");
        req.listParams = {g.code.trimmed()};
        req.sortColumn = QStringLiteral("NAME");
        req.orders = QStringLiteral("CODE`NAME`GRP");
        req.caption = QStringLiteral("Choose Items  ");
        req.multiple = multiple;
    } else {
        req.listQuery = QStringLiteral("select ") + fields + QStringLiteral(" from item") +
                        (multiple ? QString() : QStringLiteral(" where") + kInUse);
        if (multiple) req.extraCondition.clear();
        req.sortColumn = QStringLiteral("Name");
        req.orders = QStringLiteral("CODE`Name`GRP");
        req.caption = QStringLiteral("Choose Item  ");
        req.multiple = multiple;
    }
    if (!exists) {
        // The list opens at the typed text in its own order, so that Enter takes the first match.
        if (req.multiple && pending && !pending->isEmpty()) return {pending->takeFirst()};
        QStringList chosen;
        if (req.multiple) req.chosen = &chosen;
        res = openLookup(req);
        if (req.multiple && !res.escaped) {
            if (chosen.isEmpty() && !res.code.isEmpty()) chosen = {res.code};
            if (!chosen.isEmpty()) {
                res.code = chosen.takeFirst();
                if (pending) *pending += chosen;
            }
        }
    }
    return {res.code.trimmed(), res.escaped};
}

CellAnswer trueHook(CellCall &)
{
    return CellAnswer::Accept;
}

// A database error inside a check is told, and the cell is refused so nothing half-checked is kept.
CellHook guarded(CellAnswer (*fn)(CellCall &))
{
    return [fn](CellCall &call) {
        try {
            return fn(call);
        } catch (const AppError &e) {
            call.outcome.question.reset();
            call.outcome.tell(e.message(), MsgIcon::Critical);
            return CellAnswer::Refuse;
        }
    };
}

// A chosen batch into a line: batch, expiry, unit, maker, group, manufacture date, a substitute's name, the
// rate from the batch's MRP (or the party's rate), and its packing and MRP per pack when it has them.
void writeBatch(CellCall &line, const PickedBatch &p)
{
    const BillLines &bill = line.bill;
    const ItemBatch &b = p.batch;
    const bool monthYear = monthYearExpiry();
    setCell(line, QStringLiteral("icode"), b.icode);
    setCell(line, QStringLiteral("codefld1"), b.batchNo);
    setCell(line, QStringLiteral("EXPDT"),
            b.expiryDate.isValid() ? b.expiryDate.toString(monthYear ? QStringLiteral("MMM/yyyy")
                                                                     : QStringLiteral("dd/MMM/yyyy"))
                                   : QString());
    setCell(line, QStringLiteral("Unit"), b.unit);
    setCell(line, QStringLiteral("Company"), b.company);
    setCell(line, QStringLiteral("igrp"), b.groupCode);
    setCell(line, QStringLiteral("MANUFACTDT"),
            b.manufactureDate.isValid() && b.manufactureDate.date() > QDate(2000, 1, 1)
                ? b.manufactureDate.toString(QStringLiteral("MMM/yyyy"))
                : QString());
    if (!p.iname.trimmed().isEmpty()) setCell(line, QStringLiteral("desc"), p.iname.trimmed());
    const double rate =
        b.mrp > 0 ? foundRate(bill, b.icode, b.mrp, false) : foundRate(bill, b.icode, 0, true);
    setCell(line, QStringLiteral("rate"), numText(rate));
    if (b.packing > 0 && salePackingShown()) setCell(line, QStringLiteral("packing"), numText(b.packing));
    if (b.rpack > 0 && saleMrpShown()) setCell(line, QStringLiteral("rpack"), numText(b.rpack));
}

// A sale's line of an item kept by batch that has no batch in stock and no substitute: the batch picker would
// have nothing to offer.
bool noBatchToSell(const CellCall &call, const QVariantMap &item, const QString &code)
{
    const BillLines &bill = call.bill;
    if (!isSale(bill) || !settingOn(QStringLiteral("syisDRAVBAT")) ||
        !bill.hasColumn(QStringLiteral("codefld1")))
        return false;
    if (toText(fieldValue(item, "batchopt")).trimmed().toUpper() != QLatin1String("Y")) return false;
    if (!toText(fieldValue(item, "Gencode")).trimmed().isEmpty()) return false;
    QList<ItemBatch> batches;
    getBatchStock(batches, code, bill.panelCode(), bill.billNo(), bill.tc());
    return batches.isEmpty();
}

} // namespace

QString noBatchInStockText(const QString &code, const QString &name)
{
    return QStringLiteral(
               "No batch of %1 (%2) is in stock: it cannot be sold. Choose another item, or receive its "
               "stock first.")
        .arg(name.isEmpty() ? code : name, code);
}

double lastPurchaseRate(const QString &itemCode)
{
    const double last = getLastRate(itemCode.trimmed(), TxCode::Purchase);
    if (last == 0) return 0;
    return last * (100 + toNumber(itemValue(itemCode, QStringLiteral("fixper")))) / 100;
}

CellAnswer chkItemValid(CellCall &call)
{
    return checkItemCode(call, false);
}

CellAnswer checkItemCode(CellCall &call, bool keepQty)
{
    const QString typed = call.editorText;
    const QString before = cell(call, QStringLiteral("icode")).trimmed();
    const ItemChoice choice = chooseItem(call, typed);
    const QString &code = choice.code;
    call.editorText = code;
    const CellAnswer answer = choice.escaped ? CellAnswer::Refuse : CellAnswer::Accept;
    Recordset rs = code.isEmpty()
                       ? Recordset()
                       : openRecordset(QStringLiteral("SELECT * FROM item WHERE code = ?"), {code});
    if (rs.isEmpty()) {
        call.outcome.tell(kNoItemSelected);
        return answer;
    }
    rs.moveFirst();
    const QVariantMap item = rs.currentRow();
    const QString stored =
        toText(item.value(QStringLiteral("code"), rs.valueAt(0, rs.fieldIndex(QStringLiteral("code")))))
            .trimmed();
    const QString itemCode = stored.isEmpty() ? code : stored;
    // An item kept by batch with no batch in stock (and no substitute to offer) cannot be sold: said in
    // words, and the line stays as it was, with the code typed left in the cell to be put right.
    if (noBatchToSell(call, item, itemCode)) {
        call.outcome.tell(noBatchInStockText(itemCode, toText(fieldValue(item, "name")).trimmed()),
                          MsgIcon::Exclamation);
        call.editorText = typed;
        return CellAnswer::Refuse;
    }
    call.editorText = itemCode;
    // The line's figures start afresh when the row now holds another item than before.
    const bool changed = before.compare(itemCode, Qt::CaseInsensitive) != 0;
    fillItemRow(call, item, itemCode, changed, keepQty);

    // A return chooses its batch too, among those sold, so the line takes the batch's expiry and prices.
    if ((isSale(call.bill) || isSaleReturn(call.bill)) && settingOn(QStringLiteral("syisDRAVBAT")) &&
        call.bill.hasColumn(QStringLiteral("codefld1"))) {
        CellCall batch{call.bill, call.row, call.key, itemCode, call.answers, {}};
        const CellAnswer batchAnswer = chkCodefld1Valid(batch);
        call.outcome.notices += batch.outcome.notices;
        call.outcome.question = batch.outcome.question;
        if (batchAnswer == CellAnswer::Refuse) return CellAnswer::Refuse;
        call.editorText = call.bill.text(call.row, QStringLiteral("icode"));
    }
    return answer;
}

bool batchCellUnused(const BillLines &bill, int row)
{
    if (!settingOn(QStringLiteral("syisDRAVBAT"))) return false;
    const QString code = bill.text(row, QStringLiteral("icode")).trimmed();
    return !code.isEmpty() &&
           itemValue(code, QStringLiteral("batchopt")).trimmed().toUpper() != QLatin1String("Y");
}

CellAnswer chkCodefld1Valid(CellCall &call)
{
    BillLines &bill = call.bill;
    const QString typed = call.editorText.trimmed();
    const bool sale = isSale(bill);
    const bool batchCell = call.key.compare(QLatin1String("codefld1"), Qt::CaseInsensitive) == 0;
    // A return's batch cell left empty still asks for the batch: the line must put its quantity into one.
    if ((typed.isEmpty() && (sale || !batchCell)) || !(sale || isSaleReturn(bill))) return CellAnswer::Accept;
    const QString code = cell(call, QStringLiteral("icode")).trimmed();
    if (code.isEmpty() || !bill.hasColumn(QStringLiteral("codefld1")) ||
        itemValue(code, QStringLiteral("batchopt")).trimmed().toUpper() != QLatin1String("Y"))
        return CellAnswer::Accept;

    BatchPickRequest req;
    req.icode = code;
    req.panel = bill.panelCode();
    req.tc = bill.tc();
    // A return takes back what was sold, expired or not.
    req.allowExpired = !sale;
    if (sale)
        getBatchStock(req.batches, code, bill.panelCode(), bill.billNo(), bill.tc());
    else
        getSoldBatches(req.batches, code, bill.panelCode(), bill.billNo(), bill.tc());
    // An item with no sale to return against still comes back into a batch: one of those it holds.
    if (!sale && req.batches.isEmpty())
        getBatchStock(req.batches, code, bill.panelCode(), bill.billNo(), bill.tc());
    for (const ItemBatch &b : std::as_const(req.batches)) {
        if (b.bal <= 0 || b.batchNo.trimmed().toUpper() != typed.toUpper()) continue;
        if (sale) {
            setCell(call, QStringLiteral("EXPDT"),
                    b.expiryDate.isValid() ? b.expiryDate.toString(QStringLiteral("dd/MMM/yyyy"))
                                           : QString());
            return CellAnswer::Accept;
        }
        // A sold batch typed on a return is taken as if chosen in the picker.
        const TakeResult taken = takeOwnRow(req, BatchPickRow{.batch = b}, QDate::currentDate());
        if (taken.picked) {
            CellCall line{bill, call.row, call.key, {}};
            writeBatch(line, *taken.picked);
            bill.recalcRow(call.row);
            if (batchCell) call.editorText = b.batchNo;
        }
        return CellAnswer::Accept;
    }
    // A return takes no substitute of another item.
    const bool hasGeneric = sale && !itemValue(code, QStringLiteral("Gencode")).trimmed().isEmpty();
    std::optional<QList<PickedBatch>> chosen;
    if (hasGeneric || !req.batches.isEmpty()) chosen = openBatchPicker(req);
    if (!chosen || chosen->isEmpty()) {
        // A return keeps the batch as typed (one sold before these books began, say) and what the item gave;
        // left empty in its own cell, the cell waits for one.
        if (!sale && (!typed.isEmpty() || !batchCell)) return CellAnswer::Accept;
        if (!sale) {
            call.outcome.tell(batchNotBlankText(code));
            return CellAnswer::Refuse;
        }
        // Nothing chosen on a sale: the cell is refused rather than leaving a priced line without its batch.
        setCell(call, QStringLiteral("codefld1"), {});
        setCell(call, QStringLiteral("EXPDT"), {});
        return CellAnswer::Refuse;
    }

    int row = call.row;
    bool first = true;
    for (const PickedBatch &p : *chosen) {
        if (!first) {
            const QString saleac = cell(call, QStringLiteral("saleac"));
            const QString taxp = cell(call, QStringLiteral("taxp"));
            row = bill.insertRowAfter(row);
            // each further batch is a line of its own with the first line's account and tax
            bill.setText(row, QStringLiteral("saleac"), saleac);
            if (bill.hasColumn(QStringLiteral("taxp"))) bill.setText(row, QStringLiteral("taxp"), taxp);
        }
        CellCall line{bill, row, call.key, {}};
        writeBatch(line, p);
        if (first) {
            call.editorText = batchCell ? p.batch.batchNo : p.batch.icode;
            first = false;
        }
        bill.recalcRow(row);
    }
    return CellAnswer::Accept;
}

CellAnswer chkQtyValid(CellCall &call)
{
    BillLines &bill = call.bill;
    const double q = toNumber(call.editorText);
    if (q == 0 && asked(call, kZeroQtyKey, kZeroQtyAsk, Answer::No) != true) return CellAnswer::Refuse;
    if (!isSale(bill) || !settingOn(QStringLiteral("syisqtbal"))) return CellAnswer::Accept;
    if (q <= 0) return CellAnswer::Accept;

    const QString code = cell(call, QStringLiteral("icode")).trimmed();
    const bool batchWise =
        itemValue(code, QStringLiteral("batchopt")).trimmed().toUpper() == QLatin1String("Y") &&
        settingOn(QStringLiteral("sysbatvalid"));
    const QString batch = cell(call, QStringLiteral("codefld1")).trimmed();

    // The stored stock without this bill's own rows (by number and code: a purchase of the same number still
    // counts), less what the bill's other lines of the same item (and batch) already take.
    StockAsOnQuery query;
    query.icode = code;
    query.asOn = QDateTime(QDate(2099, 1, 1), QTime(0, 0));
    if (batchWise) query.batch1 = batch;
    query.skipBillNo = bill.billNo().trimmed();
    query.skipTc = txCodeText(bill.tc());
    double stock = getStockAsOn(query).qty;
    for (int r = 1; r <= bill.rowCount(); ++r) {
        if (r == call.row ||
            bill.text(r, QStringLiteral("icode")).trimmed().compare(code, Qt::CaseInsensitive) != 0)
            continue;
        if (batchWise &&
            bill.text(r, QStringLiteral("codefld1")).trimmed().compare(batch, Qt::CaseInsensitive) != 0)
            continue;
        stock -= toNumber(bill.text(r, QStringLiteral("qty")));
    }
    if (milli(q) <= milli(stock)) return CellAnswer::Accept;
    // An item renamed, merged away or deleted on another PC since its line was keyed has no stock under its
    // old code: it is told as gone, in the save's words, and the quantity typed stays for the clerk to mend.
    if (const QString gone = itemsGoneRefusal(connOrMain(nullptr), {code}); !gone.isEmpty()) {
        call.outcome.tell(gone);
        return CellAnswer::Refuse;
    }

    if (batchWise) {
        call.outcome.tell(batchStockShortText(code, itemValue(code, QStringLiteral("name")), batch, stock));
    } else if (settingOn(QStringLiteral("sysnegqtya"))) {
        const std::optional<bool> yes =
            asked(call, QStringLiteral("above stock"), kQtyAboveStockAsk, Answer::No);
        if (!yes) return CellAnswer::Refuse;
        if (*yes) return CellAnswer::Accept;
    } else {
        call.outcome.tell(qtyAboveStockText(code, itemValue(code, QStringLiteral("name")), stock),
                          MsgIcon::Information);
    }
    // The quantity stays as typed, to mend: an emptied editor would read as a quantity of 0 nobody typed.
    return CellAnswer::Refuse;
}

QString qtyAboveStockText(const QString &code, const QString &name, double stock)
{
    const QString item = name.trimmed().isEmpty()
                             ? code.trimmed()
                             : code.trimmed() + QStringLiteral(" (") + name.trimmed() + ')';
    return kQtyAboveStock + QStringLiteral(" Item ") + item + QStringLiteral(": ") + numText(stock) +
           QStringLiteral(" in stock.");
}

CellAnswer chkQty2Valid(CellCall &call)
{
    const double q2 = toNumber(call.editorText);
    const double unitWt = toNumber(itemValue(cell(call, QStringLiteral("icode")), QStringLiteral("unitwt")));
    double q = cellNum(call, QStringLiteral("qty"));
    if (unitWt > 0) {
        bool recompute = q == 0;
        if (!recompute) {
            const std::optional<bool> yes =
                asked(call, QStringLiteral("other quantity"),
                      QStringLiteral("do you want to change other qty"), Answer::No);
            if (!yes) return CellAnswer::Refuse;
            recompute = *yes;
        }
        if (recompute) q = std::nearbyint(q2 / unitWt); // halves to the even neighbour
    }
    setCell(call, QStringLiteral("qty"), numText(q));
    call.bill.recalcRow(call.row);
    return CellAnswer::Accept;
}

CellAnswer chkBarValid(CellCall &call)
{
    BillLines &bill = call.bill;
    const QString barcode = call.editorText;
    // Items sharing a barcode: the first by code, so the same scan always gives the same item.
    Recordset found = openRecordset(
        QStringLiteral("SELECT code, name, rate, BARCODE FROM item WHERE BARCODE = ? ORDER BY code"),
        {barcode});
    QString code, name, barText = barcode;
    double rate = 0;
    if (!found.isEmpty()) {
        found.moveFirst();
        code = found.text(QStringLiteral("code")).trimmed();
        name = found.text(QStringLiteral("name")).trimmed();
        rate = found.number(QStringLiteral("rate"));
    } else {
        LookupRequest req;
        // The list opens on the code read: one the shop has not linked chooses no item on Enter.
        req.value = barcode.trimmed();
        req.valueTyped = true;
        req.keyColumn = QStringLiteral("BarCODE");
        req.table = QStringLiteral("ITEM");
        req.sortColumn = QStringLiteral("NAME");
        req.addProc = QStringLiteral("newaddItem");
        req.listQuery = QStringLiteral("select barcode,code,name,grp,rate,Shelf from item");
        req.caption = QStringLiteral("Choose Item  ");
        bool go = true;
        if (settingOn(QStringLiteral("syisgrpwise"))) {
            const LookupResult g =
                pickGroup(QStringLiteral("select * from IGROUP"), QStringLiteral("CODE`NAME"));
            go = !g.escaped;
            req.listQuery = QStringLiteral("select barcode,code,name,Shelf,grp,rate from item where grp = ?");
            req.listParams = {g.code.trimmed()};
            req.caption = QStringLiteral("Choose Items from group ") + g.code.trimmed();
        }
        const LookupResult res = go ? openLookup(req) : LookupResult{.escaped = true};
        const QVariantMap row = res.values;
        const auto value = [&](const char *col) { return fieldValue(row, col); };
        code = toText(value("code")).trimmed();
        name = toText(value("name")).trimmed();
        rate = toNumber(value("rate"));
        barText = res.escaped ? QString() : toText(value("barcode")).trimmed();
    }
    call.editorText = barText;
    setCell(call, QStringLiteral("icode"), code);
    setCell(call, QStringLiteral("desc"), name);
    setCell(call, QStringLiteral("rate"), numText(rate));
    double q = cellNum(call, QStringLiteral("qty"));
    if (q == 0) {
        q = code.isEmpty() ? 0 : 1;
        setCell(call, QStringLiteral("qty"), numText(q));
    }
    setCell(call, QStringLiteral("discp"), settingText(QStringLiteral("sydisc")));
    setCell(call, QStringLiteral("disc"), QStringLiteral("0"));
    setCell(call, QStringLiteral("amt"), numText(q * rate));
    bill.recalcRow(call.row);
    return CellAnswer::Accept;
}

void addSaleCellHooks(CellHookTable &table)
{
    for (const char *name :
         {"chkitemwhen", "chkdescwhen", "chkdescvalid", "chkcodefld1when", "chkqtywhen", "chkqty2when",
          "chkqty3when", "chkqty3valid", "chkunitwhen", "chkunitvalid", "chkratewhen", "chkdiscpwhen",
          "chkaddpwhen", "chkdiscwhen", "chkdiscvalid", "chkbarwhen"})
        table.insert(QString::fromLatin1(name), trueHook);
    table.insert(QStringLiteral("chkitemvalid"), guarded(chkItemValid));
    table.insert(QStringLiteral("chkcodefld1valid"), guarded(chkCodefld1Valid));
    table.insert(QStringLiteral("chkqtyvalid"), guarded(chkQtyValid));
    table.insert(QStringLiteral("chkqty2valid"), guarded(chkQty2Valid));
    table.insert(QStringLiteral("chkratevalid"), guarded(chkRateValid));
    table.insert(QStringLiteral("chktaxpvalid"), guarded(chkTaxpValid));
    table.insert(QStringLiteral("chkdiscpvalid"), guarded(chkDiscpValid));
    table.insert(QStringLiteral("chkaddpvalid"), guarded(chkAddpValid));
    table.insert(QStringLiteral("chkrpackvalid"), guarded(chkRPackValid));
    table.insert(QStringLiteral("chkpackingvalid"), guarded(chkPackingValid));
    // Reached only where a column names it: the sale grids carry no barcode column.
    table.insert(QStringLiteral("chkbarvalid"), guarded(chkBarValid));
}

} // namespace drav
