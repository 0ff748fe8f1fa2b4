#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "masters/checks/MasterHooks.h"
#include "masters/items/ItemRules.h"
#include "masters/master/MasterModel.h"
#include "stock/BillItems.h"
#include "stock/ItemQueries.h"

namespace drav {

// The item master screen tagged "ITEMMAST": the item row, its single opening quantity ("IO") and its
// batch-wise opening rows ("CO") from the screen's detail grid, checked and written in one transaction.
namespace {

// One row of the opening grid: batch, expiry, rate per pack, packing, MRP, quantity.
struct OpeningLine {
    QString batch;
    QString expiry;
    double rpack = 0;
    double packing = 0;
    double mrp = 0;
    double qty = 0;
};

// One row of the date-wise tax grid: from date, to date, tax %, surcharge %.
struct TaxLine {
    QString from;
    QString to;
    double taxp = 0;
    double surcharge = 0;
};

// The item as the screen holds it.
struct ItemScreen {
    QVariantMap values;
    QString code;
    QString key; // the stored code the save writes to
    QString batchFlag;
    QString generic;
    QString genericColumn;
    double opbal = 0;
    double opbal2 = 0;
    bool adding = false;
    bool datedTax = false; // "Date Wise Tax" ticked
    bool hasTaxGrid = false;
    QList<OpeningLine> lines;
    QList<TaxLine> taxes;
};

ItemScreen readScreen(const MasterContext &ctx, const MasterRecord &record)
{
    ItemScreen s;
    s.adding = record.adding;
    for (const QString &column : record.columns) {
        const QVariant v = record.value(column);
        s.values.insert(column, v);
        const QString name = column.trimmed().toUpper();
        if (name == QLatin1String("OPBAL"))
            s.opbal = toNumber(v);
        else if (name == QLatin1String("OPBAL2"))
            s.opbal2 = toNumber(v);
        else if (name == QLatin1String("BATCHOPT"))
            s.batchFlag = toText(v).trimmed().toUpper();
        else if (name == QLatin1String("CODE"))
            s.code = toText(v).trimmed();
        else if (name == QLatin1String("ISSATETAX"))
            s.datedTax = toNumber(v) > 0;
        else if (name == QLatin1String("GENCODE")) {
            s.generic = toText(v).trimmed();
            s.genericColumn = column;
        }
    }
    s.key = s.adding || record.editKey.trimmed().isEmpty() ? s.code : record.editKey.trimmed();
    if (ctx.hasDetailGrid()) {
        for (int r = 1; r < ctx.gridRows(); ++r) {
            OpeningLine l;
            l.batch = ctx.gridCell(r, 0);
            l.expiry = ctx.gridCell(r, 1);
            l.rpack = toNumber(ctx.gridCell(r, 2));
            l.packing = toNumber(ctx.gridCell(r, 3));
            l.mrp = toNumber(ctx.gridCell(r, 4));
            l.qty = toNumber(ctx.gridCell(r, 5));
            s.lines << l;
        }
    }
    const QString tax = QString::fromLatin1(kItemTaxGrid);
    s.hasTaxGrid = ctx.subGridRows(tax) > 0;
    for (int r = 1; r < ctx.subGridRows(tax); ++r)
        s.taxes << TaxLine{ctx.subGridCell(tax, r, 0), ctx.subGridCell(tax, r, 1),
                           toNumber(ctx.subGridCell(tax, r, 2)), toNumber(ctx.subGridCell(tax, r, 3))};
    return s;
}

// A refusal of the save: its message and the field that takes the focus (none for most).
struct EntryRefusal {
    QString message;
    QString focus;
};

// The checks that need no database, in the order the screen gives them after the code's existence.
std::optional<EntryRefusal> checkEntry(const ItemScreen &s)
{
    const bool batchWise = s.batchFlag == QLatin1String("Y");
    if (batchWise && s.opbal > 0)
        return EntryRefusal{
            QStringLiteral("Sorry you cannot define opening balance in the opening balance if the "
                           "item is batch wise. Define the batch wise opening balances"),
            {}};
    if (!batchWise)
        for (const OpeningLine &l : s.lines)
            if (l.qty != 0)
                return EntryRefusal{
                    QStringLiteral("If you are selecting non batch wise, then opening balance cannot defined "
                                   "batch wise. Please remove all batch wise opening in the Grid"),
                    {}};
    if (s.code.isEmpty()) return EntryRefusal{QStringLiteral("Sorry item code cannot be blank"), {}};
    if (settingOn(QStringLiteral("GenItemman")) && s.generic.isEmpty())
        return EntryRefusal{QStringLiteral("Generic Code Cannot be Blank"),
                            s.genericColumn.isEmpty() ? QStringLiteral("Gencode") : s.genericColumn};
    return std::nullopt;
}

// Old and new opening quantities of one (item, batch); batches compare trimmed and upper-cased.
struct OpeningChange {
    QString batch;
    double oldQty = 0;
    double newQty = 0;
};

void addChange(QList<OpeningChange> &changes, const QString &batch, double qty, bool isNew)
{
    const QString key = batch.trimmed().toUpper();
    for (OpeningChange &c : changes)
        if (c.batch.trimmed().toUpper() == key) {
            (isNew ? c.newQty : c.oldQty) += qty;
            return;
        }
    OpeningChange c;
    c.batch = batch;
    (isNew ? c.newQty : c.oldQty) = qty;
    changes << c;
}

// A lowered opening quantity must not leave the batch below zero after what was sold or bought since.
std::optional<EntryRefusal> checkNegative(const ItemScreen &s, Connection &conn)
{
    QList<OpeningChange> changes;
    SqlResult q = conn.run(
        QStringLiteral("select qty, codefld1 from billtr where icode = ? and tc in ('CO', 'IO')"), {s.key});
    while (q.next())
        addChange(changes, toText(q.value(1)), toNumber(q.value(0)), false);
    for (const OpeningLine &l : s.lines)
        if (l.qty != 0) addChange(changes, l.batch, l.qty, true);
    addChange(changes, {}, s.opbal, true);
    for (const OpeningChange &c : changes) {
        if (c.oldQty <= c.newQty) continue;
        const double balance = c.newQty + getItemQtySum(s.key, c.batch.trimmed(), {}, true, &conn);
        if (balance < 0)
            return EntryRefusal{
                QStringLiteral("Opening cannot be modified for ") + plainNumber(c.newQty) +
                    QStringLiteral(" in the Item ") + s.code + QStringLiteral("\r\n for Batch no ") +
                    c.batch.trimmed() + QStringLiteral(" as it will create the negative balance ") +
                    plainNumber(balance) + QStringLiteral("  for this item after modification"),
                {}};
    }
    return std::nullopt;
}

// The item's "CO" rows from the grid lines whose batch is not blank.
QList<BillItemRow> batchOpenings(const ItemScreen &s)
{
    QList<BillItemRow> rows;
    for (const OpeningLine &l : s.lines) {
        if (l.batch.trimmed().isEmpty()) continue;
        BillItemRow row = openingRow(s.code, QStringLiteral("DIFFIOBAL"), l.qty, 0);
        row.billNo = s.code;
        row.desc.clear();
        row.tc = QStringLiteral("CO");
        row.batchNo = l.batch;
        const QDateTime expiry = toDateTime(l.expiry.trimmed());
        row.expiryDate = expiry.isValid() ? expiry : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        row.rpack = l.rpack;
        row.packing = l.packing;
        row.mrp = l.mrp;
        rows << row;
    }
    return rows;
}

// The item's date-wise tax rows, all replaced from the screen's grid: none while "Date Wise Tax" is not
// ticked, else one per grid row with a from date. A blank to date is stored as no date, which the tax look-up
// reads as open-ended.
void writeTaxRows(const ItemScreen &s, Connection &conn)
{
    if (!s.hasTaxGrid) return; // a screen without the grid leaves them as they are
    conn.execute(QStringLiteral("delete from Drav_Date_ItemTax where itemcode = ?"), {s.key});
    if (!s.datedTax) return;
    for (const TaxLine &t : s.taxes) {
        if (t.from.trimmed().isEmpty()) continue;
        const QDateTime to = toDateTime(t.to.trimmed());
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("itemcode"), s.code);
        addUpdCol(cols, QStringLiteral("fdate"), toDateTime(t.from.trimmed()));
        addUpdCol(cols, QStringLiteral("tdate"),
                  t.to.trimmed().isEmpty() || !to.isValid() ? QVariant() : QVariant(to));
        addUpdCol(cols, QStringLiteral("dtaxp"), t.taxp);
        addUpdCol(cols, QStringLiteral("ssurtax"), t.surcharge);
        writeTableRow(QStringLiteral("Drav_Date_ItemTax"), WriteMode::Insert, cols, {}, &conn);
    }
}

// Everything the save writes, after its checks passed, inside the caller's transaction.
void writeItem(const MasterRecord &record, const ItemScreen &s, Connection &conn)
{
    writeMasterRow(conn, record.table, s.values, s.adding, s.key);
    deleteBillItems({}, TxCode::ItemOpening, s.key, &conn);
    deleteBillItems({}, TxCode::BatchOpening, s.key, &conn);
    writeTaxRows(s, conn);
    if (s.batchFlag != QLatin1String("Y")) {
        // The screen's opening row carries no bill number or description; written also for 0.
        BillItemRow row = openingRow(s.code, QStringLiteral("DIFFIOBAL"), s.opbal, s.opbal2);
        row.billNo.clear();
        row.desc.clear();
        saveBillItems({row}, true, &conn);
    }
    if (const QList<BillItemRow> rows = batchOpenings(s); !rows.isEmpty()) saveBillItems(rows, true, &conn);
}

} // namespace

void lockItemRow(Connection &conn, const QString &code)
{
    const QString lock = conn.dialect().lockRowsClause();
    if (!lock.isEmpty()) conn.run(QStringLiteral("select code from item where code = ?") + lock, {code});
}

Recordset itemOpeningRows(const QString &code, Connection &conn)
{
    return Recordset::fromQuery(conn,
                                QStringLiteral("select codefld1, expdt, RPACK, packing, MRP, qty from billtr "
                                               "where billno = ? and tc = 'CO' order by codefld1"),
                                {code.trimmed()});
}

Recordset itemTaxRows(const QString &code, Connection &conn)
{
    return Recordset::fromQuery(conn,
                                QStringLiteral("select fdate, tdate, dtaxp, ssurtax from Drav_Date_ItemTax "
                                               "where itemcode = ? order by ") +
                                    conn.dialect().orderBy(QStringLiteral("fdate")),
                                {code.trimmed()});
}

HookAnswer saveItemMaster(MasterContext &ctx, const MasterRecord &record)
{
    const ItemScreen s = readScreen(ctx, record);
    Connection &conn = ctx.connection();
    std::optional<EntryRefusal> refusal;
    {
        // The checks run inside the save's transaction with the item row locked, so stock moved by another
        // PC between the check and the writes cannot slip past it.
        Transaction tx(conn);
        lockItemRow(conn, s.key);
        const bool absent =
            isRecAbsent(KeyKind::Text, s.key, QStringLiteral("code"), QStringLiteral("item"), {}, &conn);
        if (s.adding && !absent)
            refusal = EntryRefusal{QStringLiteral("Item code already exixts"), {}};
        else if (!s.adding && absent)
            refusal = EntryRefusal{QStringLiteral("Item code doesnot exists"), {}};
        if (!refusal) refusal = checkEntry(s);
        if (!refusal) refusal = checkNegative(s, conn);
        if (refusal) {
            tx.rollback();
        } else {
            writeItem(record, s, conn);
            tx.commit();
        }
    }
    if (refusal) {
        if (!refusal->focus.isEmpty()) ctx.focusField(refusal->focus);
        return HookAnswer::told(HookAnswer::Reject, refusal->message);
    }
    return HookAnswer::told(HookAnswer::Done, QStringLiteral("Item Saved"));
}

HookAnswer addItemMaster(MasterContext &ctx)
{
    ctx.setFieldValue(QStringLiteral("MRPIncludeTax"), 1);
    ctx.setFieldValue(QStringLiteral("BATCHOPT"), QStringLiteral("Y"));
    const double tax = toNumber(settingText(QStringLiteral("sydftxpr")));
    if (tax > 0) ctx.setFieldValue(QStringLiteral("taxp"), tax);
    return HookAnswer::GoOn;
}

HookAnswer editItemMaster(MasterContext &ctx)
{
    if (settingOn(QStringLiteral("syitmdetap"))) setFieldEnabled(ctx, QStringLiteral("NAME"), false);
    return HookAnswer::GoOn;
}

} // namespace drav
