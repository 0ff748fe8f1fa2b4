// The batch picker's lists and choices, without widgets.
#include "billing/grid/BatchPick.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/numbering/TxCode.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/wiring/Doors.h"
#include "stock/BatchDetail.h"
#include "stock/StockSign.h"

#include <QHash>

namespace drav {

namespace {

// A static inside the function is built on first use, so the door exists even when another static
// initialiser asks for it early.
BatchPickDoor &door()
{
    static BatchPickDoor d;
    return d;
}

// Makes " ab1" and "AB1" the same hash key. Purchase bill numbers are matched through it too.
QString batchKey(const QString &batch)
{
    return batch.trimmed().toUpper();
}

// A date before 1900 or none at all is no date.
QDateTime realDate(const QVariant &v)
{
    const QDateTime d = toDateTime(v);
    // The bound is strict: 1 and 2 January 1900 also count as no date.
    return d.isValid() && d.date() > QDate(1900, 1, 2) ? d : QDateTime();
}

// A batch is still good on its expiry date and expired from the next day. One without a date does
// not expire.
bool expiredOn(const ItemBatch &b, const QDate &today)
{
    return b.expiryDate.isValid() && b.expiryDate.date() < today;
}

// The supplier's bill number of each row's purchase bill, from the purchase bills in one statement.
void fillPartyBillNos(Connection &c, QList<BatchPickRow> &rows)
{
    QStringList numbers;
    for (const BatchPickRow &r : std::as_const(rows)) {
        const QString no = r.batch.purchaseBillNo.trimmed();
        if (!no.isEmpty() && !numbers.contains(no, Qt::CaseInsensitive)) numbers << no;
    }
    // An empty list would make "IN ()", which is not valid SQL.
    if (numbers.isEmpty()) return;
    QVariantList params;
    for (const QString &n : std::as_const(numbers))
        params << n;
    // One mark per number: three numbers give "?,?,?," and the last comma is chopped off.
    const QString marks = QStringLiteral("?,").repeated(int(numbers.size())).chopped(1);
    const Recordset bills = Recordset::fromQuery(
        c, QStringLiteral("SELECT billno, pbillno FROM bill WHERE tc = 'PU' AND billno IN (%1)").arg(marks),
        params);
    QHash<QString, QString> party;
    for (int i = 0; i < bills.recordCount(); ++i)
        party.insert(batchKey(toText(cellOf(bills, i, QStringLiteral("billno")))),
                     toText(cellOf(bills, i, QStringLiteral("pbillno"))).trimmed());
    // A row whose purchase bill was not found gets an empty number.
    for (BatchPickRow &r : rows)
        r.partyBillNo = party.value(batchKey(r.batch.purchaseBillNo));
}

} // namespace

// On 15 January an expiry of 14 January is Expired, 15 January to 14 April is Soon, and 15 April
// is None. A request without a code is not a purchase return, so its batches get their look.
ExpiryLook expiryLook(const QDateTime &expiry, const QDate &today, std::optional<TxCode> tc)
{
    if (!expiry.isValid() || tc == TxCode::PurchaseReturn) return ExpiryLook::None;
    if (expiry.date() < today) return ExpiryLook::Expired;
    if (expiry.date() < today.addMonths(3)) return ExpiryLook::Soon;
    return ExpiryLook::None;
}

// Builds the own rows from the batches in the request and reads the substitutes from the bill
// rows. The order counts: the own list must be complete, supplier numbers included, before the
// early return for items without substitutes.
BatchPickList loadBatchPick(const BatchPickRequest &req, const QDate &today, Connection *conn)
{
    Connection &c = connOrMain(conn);
    BatchPickList out;
    const QString icode = req.icode.trimmed();
    const QString name = lookupValue(QStringLiteral("code"), icode, QStringLiteral("item"),
                                     QStringLiteral("name"), {}, {}, &c);
    out.caption = QStringLiteral("Choose Batches to enter  ") + (name.isEmpty() ? icode : name);

    // The highest purchase MRP of every batch of the item, in one statement.
    QHash<QString, double> maxMrp;
    const Recordset mrp = Recordset::fromQuery(
        c,
        QStringLiteral("SELECT codefld1, MAX(COALESCE(MRP, 0)) AS maxmrp FROM billtr WHERE icode = ? "
                       "AND %1 GROUP BY codefld1")
            .arg(batchReceiptRowSql()),
        {icode});
    for (int i = 0; i < mrp.recordCount(); ++i) {
        const QString key = batchKey(toText(cellOf(mrp, i, QStringLiteral("codefld1"))));
        // The database may return groups that differ just in case or spaces; they share a key here
        // and the higher MRP wins, so 40 for "ab1" and 45 for "AB1" give 45.
        maxMrp[key] = qMax(maxMrp.value(key), toNumber(cellOf(mrp, i, QStringLiteral("maxmrp"))));
    }

    const bool negativeToo = settingOn(QStringLiteral("syisnegstck"));
    for (const ItemBatch &b : req.batches) {
        // With the setting on, batches at zero are listed as well as those below it; canMarkRow
        // still refuses both.
        if (b.bal <= 0 && !negativeToo) continue;
        BatchPickRow row;
        row.batch = b;
        row.maxMrp = maxMrp.value(batchKey(b.batchNo));
        // A batch without a receipt row has a highest MRP of 0 and so differs from a member that
        // carries an MRP.
        row.mrpDiffers = !amountsEqual(row.maxMrp, b.mrp);
        if (!b.batchNo.trimmed().isEmpty()) row.expiry = expiryLook(b.expiryDate, today, req.tc);
        row.negative = b.bal < 0;
        if (b.panelRate > 0) out.showOwnPanelRate = true;
        out.own.append(row);
    }

    fillPartyBillNos(c, out.own);

    QString gencode = lookupValue(QStringLiteral("code"), icode, QStringLiteral("item"),
                                  QStringLiteral("Gencode"), {}, {}, &c)
                          .trimmed();
    // An item without a generic code has no substitutes: a blank code would match every item without one.
    // A sale return takes back the item itself, never a substitute.
    if (gencode.isEmpty() || req.tc == TxCode::SaleReturn) return out;

    // The item itself is left out, as its batches are already in the own list.
    const Recordset subs =
        batchBalances(QStringLiteral("i.Gencode = ? AND b.icode <> ?"), {gencode, icode}, &c);
    const QString panel = req.panel.trimmed();
    for (int i = 0; i < subs.recordCount(); ++i) {
        const auto v = [&](const char *col) { return cellOf(subs, i, QString::fromLatin1(col)); };
        BatchPickRow row;
        ItemBatch &b = row.batch;
        b.icode = toText(v("icode")).trimmed();
        row.iname = toText(v("iname")).trimmed();
        b.batchNo = toText(v("codefld1")).trimmed();
        b.expiryDate = realDate(v("expiry"));
        b.bal = toNumber(v("ibal"));
        row.itemRate = toNumber(v("irate"));
        b.unit = toText(v("unit")).trimmed();
        b.mrp = toNumber(v("imrp"));
        row.qtyPerPack = toNumber(v("qtyprp"));
        b.rpack = toNumber(v("rtprpack"));
        const QDateTime mfd = realDate(v("mfd"));
        // A manufacture date up to 1 January 2000 is dropped and the field keeps its default.
        if (mfd.isValid() && mfd.date() > QDate(2000, 1, 1)) b.manufactureDate = mfd;
        b.company = toText(v("company")).trimmed();
        b.group = toText(v("grp")).trimmed();
        b.groupCode = toText(v("grpcode")).trimmed();
        if (!panel.isEmpty()) {
            // Asked once per substitute row. MAX without GROUP BY returns one row even when the
            // panel has no rate for the item, its value then being NULL.
            const Recordset pr = Recordset::fromQuery(
                c, QStringLiteral("SELECT MAX(rate) AS r FROM panelitemrate WHERE panel = ? AND icode = ?"),
                {panel, b.icode});
            b.panelRate = pr.isEmpty() ? 0 : toNumber(cellOf(pr, 0, QStringLiteral("r")));
            if (b.panelRate > 0) out.showSubstitutePanelRate = true;
        }
        row.expiry = expiryLook(b.expiryDate, today, req.tc);
        out.substitutes.append(row);
    }
    return out;
}

QVariant cellOf(const Recordset &rs, int row, const QString &name)
{
    return rs.valueAt(row, rs.fieldIndex(name));
}

// Sums the signed quantities per item and batch: 10 received and 10 sold come to 0 and the group
// drops out, while a negative sum stays in. The values in `params` must follow the order of the
// marks in `condition`, the one place in the statement that takes them.
Recordset batchBalances(const QString &condition, const QVariantList &params, Connection *conn)
{
    const QString sign = stockSignSql({}, QStringLiteral("b"));
    // Takes a column from live purchase and opening rows; for other rows the CASE gives NULL,
    // which MAX skips. A batch with no such row therefore has NULL purchase details.
    const auto bought = [](const QString &col) {
        return QStringLiteral("MAX(CASE WHEN b.tc IN ('CO', 'PU') AND %2 THEN b.%1 END)")
            .arg(col, liveRowSql(QStringLiteral("b")));
    };
    const QString sql =
        QStringLiteral(
            "SELECT b.icode AS icode, MAX(i.name) AS iname, b.codefld1 AS codefld1, %1 AS expiry, "
            "SUM(b.qty * %2) AS ibal, MAX(i.rate) AS irate, MAX(i.unit) AS unit, %3 AS imrp, "
            "%4 AS qtyprp, %5 AS rtprpack, %6 AS mfd, MAX(i.itemMake) AS company, "
            "MAX(g.name) AS grp, MAX(i.grp) AS grpcode "
            "FROM billtr b LEFT JOIN item i ON b.icode = i.code LEFT JOIN igroup g ON i.grp = g.code "
            "WHERE %7 GROUP BY b.icode, b.codefld1 HAVING SUM(b.qty * %2) <> 0 ORDER BY b.icode, b.codefld1")
            .arg(bought(QStringLiteral("expdt")), sign, bought(QStringLiteral("MRP")),
                 bought(QStringLiteral("qtyperpack")), bought(QStringLiteral("rpack")),
                 bought(QStringLiteral("MANUFACTDT")), condition);
    return Recordset::fromQuery(connOrMain(conn), sql, params);
}

// A substitute may lack a batch number, but an own row may not.
bool canMarkRow(const BatchPickRow &row, bool substitute)
{
    if (row.batch.bal <= 0) return false;
    return substitute ? !row.batch.icode.trimmed().isEmpty() : !row.batch.batchNo.trimmed().isEmpty();
}

// The whole batch is handed back, with the panel rate in place of the MRP when there is one: MRP
// 100 and panel rate 80 return 80. The expiry test is skipped for a row without a batch number.
TakeResult takeOwnRow(const BatchPickRequest &req, const BatchPickRow &row, const QDate &today)
{
    TakeResult out;
    const ItemBatch &b = row.batch;
    if (!b.batchNo.trimmed().isEmpty() && req.tc != TxCode::PurchaseReturn && !req.allowExpired &&
        expiredOn(b, today)) {
        out.refusal = kExpiredBatch;
        return out;
    }
    PickedBatch p;
    p.batch = b;
    if (b.panelRate != 0) p.batch.mrp = b.panelRate;
    out.picked = p;
    return out;
}

// `allowExpired` has no effect here: it covers own batches, so an expired substitute is refused
// except on a purchase return.
TakeResult takeSubstituteRow(const BatchPickRequest &req, const BatchPickRow &row, const QDate &today)
{
    TakeResult out;
    const ItemBatch &b = row.batch;
    if (!b.batchNo.trimmed().isEmpty() && req.tc != TxCode::PurchaseReturn && expiredOn(b, today)) {
        out.refusal = kExpiredBatch;
        return out;
    }
    PickedBatch p;
    p.iname = row.iname;
    // Fields are copied one by one, so a field added to ItemBatch reaches the caller only with its
    // own line here.
    ItemBatch &n = p.batch;
    n.icode = b.icode;
    n.batchNo = b.batchNo;
    n.expiryDate = b.expiryDate;
    n.bal = b.bal;
    n.rpack = b.rpack;
    n.manufactureDate = b.manufactureDate;
    n.panelRate = b.panelRate;
    n.unit = b.unit;
    n.company = b.company;
    n.groupCode = b.groupCode;
    n.mrp = b.panelRate != 0 ? b.panelRate : b.mrp;
    out.picked = p;
    return out;
}

// Gives back the door that was installed before, so a caller can restore it afterwards.
BatchPickDoor setBatchPickDoor(BatchPickDoor d)
{
    BatchPickDoor previous = std::move(door());
    door() = std::move(d);
    return previous;
}

// Declared while the program starts, but the test looks at the door when it is run, so a picker
// installed later counts.
[[maybe_unused]] const bool kBatchPickDoorDoor = declareDoor("BatchPickDoor", [] { return bool(door()); });

std::optional<QList<PickedBatch>> openBatchPicker(const BatchPickRequest &req)
{
    // Calling an empty std::function would throw std::bad_function_call; this error names the
    // cause instead.
    if (!door()) throw AppError(1122, QStringLiteral("The batch picker is not installed"));
    return door()(req);
}

} // namespace drav
