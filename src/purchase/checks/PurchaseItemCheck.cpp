// The purchase grid's item check: finding the item, filling the row, the last rate and a return's batch.
#include "purchase/checks/PurchaseItemCheck.h"

#include "billing/grid/BatchPick.h"
#include "billing/grid/BillGridEngine.h"
#include "billing/rates/ItemTax.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/LookupCore.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "stock/BatchStock.h"

namespace drav {

namespace {

const QString kInUse = QStringLiteral(" (notinuse is null or notinuse<>1) ");
const QString kItemList = QStringLiteral(
    "select grp,code,name,Shelf,balance,rate,prate,rpack,packing,saleac,purcac,taxp from item");

// The item master's values the row is filled from.
struct ItemFacts {
    QString name;
    double rate = 0; // sale rate
    QString group;
    double prate = 0; // purchase rate
    QString purchaseAccount;
    QString rpack;
    QString packing;
};

std::optional<ItemFacts> itemFacts(const QString &code)
{
    if (code.trimmed().isEmpty()) return std::nullopt;
    SqlResult q = mainConn().run(
        QStringLiteral("SELECT name, rate, grp, prate, purcac, rpack, packing FROM item WHERE code = ?"),
        {code});
    if (!q.next()) return std::nullopt;
    ItemFacts f;
    f.name = toText(q.value(0)).trimmed();
    f.rate = toNumber(q.value(1));
    f.group = toText(q.value(2)).trimmed();
    f.prate = toNumber(q.value(3));
    f.purchaseAccount = toText(q.value(4)).trimmed();
    // Shown as stored: a blank stays blank.
    f.rpack = q.value(5).isNull() ? QString() : plainNumber(toNumber(q.value(5)));
    f.packing = q.value(6).isNull() ? QString() : plainNumber(toNumber(q.value(6)));
    return f;
}

bool itemExists(const QString &code)
{
    SqlResult q = mainConn().run(QStringLiteral("SELECT code FROM item WHERE code = ?"), {code});
    return q.next();
}

LookupRequest itemRequest(const QString &typed)
{
    LookupRequest req;
    req.value = typed;
    // What the clerk typed into the cell: a text that finds no item chooses none on Enter.
    req.valueTyped = true;
    req.keyColumn = QStringLiteral("CODE");
    req.table = QStringLiteral("ITEM");
    req.listQuery = kItemList + QStringLiteral(" where") + kInUse;
    req.extraCondition = kInUse;
    req.addProc = QStringLiteral("addItem");
    req.tagName = QStringLiteral("PURC");
    return req;
}

// The code the typed text stands for: as the master stores it, or chosen from a list; empty on Escape.
QString findItem(PurchaseBill &bill, const QString &typed)
{
    LookupRequest req = itemRequest(typed);
    if (itemExists(typed)) {
        // An item out of use is not taken: the list of the items in use opens instead.
        req.sortColumn = QStringLiteral("NAME");
        req.orders = QStringLiteral("CODE`NAME");
        req.caption = QStringLiteral("Choose Items from  ");
        return openLookup(req).code.trimmed();
    }
    req.sortColumn = QStringLiteral("Name");
    req.orders = QStringLiteral("CODE`NAME`GRP");
    if (!bill.settings().groupWise) {
        req.caption = QStringLiteral("Choose Item  ");
        return openLookup(req).code.trimmed();
    }
    // Group first: codes still queued from an earlier choice are dropped.
    QStringList *queued = bill.pendingPicks();
    queued->clear();
    LookupRequest grp;
    grp.value = typed;
    // The item cell's typing: a text that finds no group chooses none on Enter, so no item follows.
    grp.valueTyped = true;
    grp.keyColumn = QStringLiteral("CODE");
    grp.table = QStringLiteral("IGROUP");
    grp.listQuery = QStringLiteral("select * from IGROUP");
    grp.sortColumn = QStringLiteral("NAME");
    grp.orders = QStringLiteral("CODE`NAME");
    grp.caption = QStringLiteral("Choose Group ");
    const QString group = openLookup(grp).code.trimmed();
    req.listQuery = kItemList + QStringLiteral(" where") + kInUse + QStringLiteral("and grp = ?");
    req.listParams = {group};
    req.caption = QStringLiteral("Choose Items  ");
    req.multiple = true;
    // The first pick comes back; the others wait for the grid's Add.
    req.chosen = queued;
    return openLookup(req).code.trimmed();
}

void setIf(BillLines &bill, int row, const QString &key, const QString &value)
{
    if (bill.hasColumn(key)) bill.setText(row, key, value);
}

double cellNum(const BillLines &bill, int row, const QString &key)
{
    return bill.hasColumn(key) ? toNumber(bill.text(row, key)) : 0.0;
}

void fillRow(PurchaseBill &bill, int row, const QString &code, bool changed,
             const std::optional<ItemFacts> &item, const PurchaseItemEntry &entry)
{
    const bool purchase = bill.type().kind == PurchaseKind::Purchase;
    if (changed && bill.hasColumn(QStringLiteral("taxp"))) {
        double surcharge = 0;
        bill.setText(row, QStringLiteral("taxp"),
                     plainNumber(getItemTaxPerc(code, getServerDate(), surcharge)));
    }
    if (changed) setIf(bill, row, QStringLiteral("desc"), item ? item->name : QString());
    setIf(bill, row, QStringLiteral("rpack"), item ? item->rpack : QString());
    setIf(bill, row, QStringLiteral("packing"), item ? item->packing : QString());
    setIf(bill, row, QStringLiteral("igrp"), item ? item->group : QString());

    // A purchase takes the purchase rate, or the sale rate when none is known; a return keeps its rate
    // unless it is still 0, then the sale rate.
    const QString rateKey = QStringLiteral("rate");
    if (!item) {
        bill.setText(row, rateKey, QStringLiteral("0"));
    } else {
        const double purchaseRate = item->prate > 0 ? item->prate : item->rate;
        if (changed) {
            if (purchase) bill.setText(row, rateKey, plainNumber(purchaseRate));
        } else if (cellNum(bill, row, rateKey) == 0) {
            bill.setText(row, rateKey, plainNumber(purchase ? purchaseRate : item->rate));
        }
    }
    if (bill.hasColumn(QStringLiteral("discp"))) {
        const QString key = QStringLiteral("discp");
        const PurchaseSettings &s = bill.settings();
        if (!s.netAfterCategory)
            bill.setText(row, key, QStringLiteral("0"));
        else if (changed || cellNum(bill, row, key) == 0)
            bill.setText(row, key, plainNumber(s.defaultDiscount));
    }
    bill.setText(row, QStringLiteral("saleac"), item ? item->purchaseAccount : QString());
    // A new item starts with quantity, discount and amount 0; the same item keeps what was typed.
    for (const char *k : {"qty", "disc", "amt"}) {
        const QString key = QString::fromLatin1(k);
        if (bill.hasColumn(key) && (changed || cellNum(bill, row, key) == 0))
            bill.setText(row, key, QStringLiteral("0"));
    }
    if (!entry.freeWith.trimmed().isEmpty()) setIf(bill, row, QStringLiteral("FREEWITH"), entry.freeWith);
    if (entry.freeItem) {
        setIf(bill, row, QStringLiteral("ISFREE"), QStringLiteral("Y"));
        bill.setRowState(row, PurchaseRowState::Free);
    }
    bill.updateTotals();

    // A pending order line's own values.
    if (!entry.orderNo.trimmed().isEmpty()) setIf(bill, row, QStringLiteral("ORDERNO"), entry.orderNo);
    if (entry.qty > 0) {
        setIf(bill, row, QStringLiteral("QTY"), plainNumber(entry.qty));
        bill.setText(row, QStringLiteral("amt"), bill.rowAmount(row, {}, false));
    }
    if (entry.freeQty > 0) setIf(bill, row, QStringLiteral("FreeItemQty"), plainNumber(entry.freeQty));
    if (entry.orderRate && *entry.orderRate > -1) {
        bill.setText(row, rateKey, plainNumber(*entry.orderRate));
        bill.setText(row, QStringLiteral("amt"), bill.rowAmount(row, {}, false));
    }
}

bool keptByBatch(const QString &code)
{
    return lookupValue(QStringLiteral("code"), code, QStringLiteral("item"), QStringLiteral("batchopt"))
               .trimmed()
               .toUpper() == QLatin1String("Y");
}

QString returnExpiryText(const QDateTime &date)
{
    return date.isValid() ? billExpiryText(date.date(), monthYearExpiry()) : QString();
}

// A batch going back fills the row as the return's batch step does: batch, expiry, manufacture date, the
// substitute's name, the rate, packing and rate per pack. The rate is the one the batch was bought at, so the
// supplier is debited what he charged; a batch without one (an opening row) takes its MRP, raised by a
// negative general panel discount.
void fillReturnBatch(PurchaseBill &bill, int row, const PickedBatch &p)
{
    const ItemBatch &b = p.batch;
    bill.setText(row, QStringLiteral("codefld1"), b.batchNo);
    setIf(bill, row, QStringLiteral("EXPDT"), returnExpiryText(b.expiryDate));
    if (bill.hasColumn(QStringLiteral("MANUFACTDT")))
        bill.setText(row, QStringLiteral("MANUFACTDT"),
                     b.manufactureDate.isValid() && b.manufactureDate.date() > QDate(2000, 1, 1)
                         ? returnExpiryText(b.manufactureDate)
                         : QString());
    if (!p.iname.trimmed().isEmpty()) setIf(bill, row, QStringLiteral("desc"), p.iname.trimmed());
    if (b.purchaseRate > 0) {
        bill.setText(row, QStringLiteral("rate"), plainNumber(b.purchaseRate));
    } else if (b.mrp > 0) {
        double r = b.mrp;
        const double d = toNumber(
            lookupValue(QStringLiteral("code"), {}, QStringLiteral("panel"), QStringLiteral("discp")));
        if (d < 0) r = (100 - d) * r / 100;
        bill.setText(row, QStringLiteral("rate"), plainNumber(r));
    }
    if (salePackingShown() && b.packing > 0)
        setIf(bill, row, QStringLiteral("packing"), plainNumber(b.packing));
    if (saleMrpShown() && b.rpack > 0) setIf(bill, row, QStringLiteral("rpack"), plainNumber(b.rpack));
}

} // namespace

LastPurchaseRate lastRatePaid(const QString &itemCode, TxCode tc, const QString &partyCode)
{
    Connection &c = mainConn();
    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    SqlResult q = c.run(
        QStringLiteral("SELECT billno, rate FROM billtr WHERE icode = ? AND tc = ? AND acode = ? "
                       "ORDER BY %1, %2 LIMIT 1")
            .arg(c.dialect().orderBy(date, false), c.dialect().orderBy(QStringLiteral("billno"), false)),
        {itemCode.trimmed(), txCodeText(tc), partyCode.trimmed()});
    LastPurchaseRate out;
    if (q.next()) {
        out.billNo = toText(q.value(0)).trimmed();
        out.rate = toNumber(q.value(1));
    }
    return out;
}

CellAnswer checkPurchaseItem(CellCall &call, const PurchaseItemEntry &entry)
{
    auto &bill = static_cast<PurchaseBill &>(call.bill);
    const int row = call.row;
    QString previous;
    if (!entry.freeItem && !entry.freshRow && bill.hasColumn(QStringLiteral("icode")))
        previous = bill.text(row, QStringLiteral("icode"));
    const QString code = findItem(bill, call.editorText.trimmed());
    call.editorText = code;
    if (!code.isEmpty()) bill.setText(row, QStringLiteral("icode"), code);
    // Another code, letter case included, is a new item for the row.
    const bool changed = code != previous;
    fillRow(bill, row, code, changed, itemFacts(code), entry);
    bill.setLastRate(lastRatePaid(code, bill.tc(), bill.partyCode()));
    if (bill.type().kind == PurchaseKind::PurchaseReturn) takeReturnBatch(bill, row, call.editorText);
    return CellAnswer::Accept;
}

void takeReturnBatch(PurchaseBill &bill, int row, QString &editorText)
{
    const QString code = editorText.trimmed();
    if (code.isEmpty() || bill.type().kind != PurchaseKind::PurchaseReturn) return;
    const QString batchKey = QStringLiteral("codefld1");
    if (!keptByBatch(code) || !bill.hasColumn(batchKey)) return;

    BatchPickRequest req;
    getBatchStock(req.batches, code, {}, bill.billNo(), bill.tc());
    for (const ItemBatch &b : std::as_const(req.batches)) {
        if (b.bal > 0 && b.batchNo.trimmed().toUpper() == code.toUpper()) {
            setIf(bill, row, QStringLiteral("EXPDT"), returnExpiryText(b.expiryDate));
            return;
        }
    }
    // The generic code of the item just entered (the row's cell still holds the code it had before).
    const QString generic =
        lookupValue(QStringLiteral("code"), code, QStringLiteral("item"), QStringLiteral("gencode"))
            .trimmed();
    std::optional<QList<PickedBatch>> chosen;
    if (!req.batches.isEmpty() || !generic.isEmpty()) {
        req.icode = code;
        req.tc = bill.tc();
        chosen = openBatchPicker(req);
    }
    bill.setText(row, batchKey, {});
    setIf(bill, row, QStringLiteral("EXPDT"), {});
    bool first = true;
    for (const PickedBatch &p : chosen.value_or(QList<PickedBatch>{})) {
        setIf(bill, row, QStringLiteral("icode"), p.batch.icode);
        if (first) editorText = p.batch.icode;
        first = false;
        fillReturnBatch(bill, row, p);
    }
    bill.updateLine(row);
}

std::optional<QString> takeTypedReturnBatch(PurchaseBill &bill, int row, const QString &typed)
{
    const QString batch = typed.trimmed();
    const QString batchKey = QStringLiteral("codefld1");
    if (batch.isEmpty() || bill.type().kind != PurchaseKind::PurchaseReturn || !bill.hasColumn(batchKey) ||
        !bill.hasColumn(QStringLiteral("icode")))
        return std::nullopt;
    const QString code = bill.text(row, QStringLiteral("icode")).trimmed();
    // The batch the line holds already, passed over, keeps the rate typed for it since.
    if (code.isEmpty() || bill.text(row, batchKey).trimmed().compare(batch, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    QList<ItemBatch> batches;
    getBatchStock(batches, code, {}, bill.billNo(), bill.tc());
    for (const ItemBatch &b : std::as_const(batches)) {
        if (b.bal <= 0 || b.batchNo.trimmed().compare(batch, Qt::CaseInsensitive) != 0) continue;
        fillReturnBatch(bill, row, {b, {}});
        bill.updateLine(row);
        return b.batchNo.trimmed();
    }
    return std::nullopt;
}

} // namespace drav
