#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/settings/SettingsStore.h"
#include "masters/checks/MasterHooks.h"
#include "masters/items/ItemRules.h"
#include "masters/master/MasterModel.h"
#include "stock/BillItems.h"

namespace drav {

// The item master screen tagged "ITEMMAST": the item row and its single opening quantity ("IO") in one
// transaction. Batch-wise opening rows ("CO") come from the screen's detail grid when it has one; a
// screen without the grid leaves them as they are.
namespace {

// The grid's batches (rows whose batch cell is not blank) become the item's "CO" rows, replacing the
// earlier ones and their stock; an empty grid leaves the item without batch openings.
void replaceBatchOpenings(const MasterContext &ctx, const QString &code, Connection &conn)
{
    QList<BillItemRow> rows;
    for (int r = 1; r < ctx.gridRows(); ++r) {
        const QString batch = ctx.gridCell(r, 0).trimmed();
        if (batch.isEmpty()) continue;
        BillItemRow row = openingRow(code, QStringLiteral("DIFFIOBAL"), getNumVal(ctx.gridCell(r, 5)), 0);
        row.billNo = code;
        row.desc.clear();
        row.tc = QStringLiteral("CO");
        row.batchNo = batch;
        const QDateTime expiry = getDateVal(ctx.gridCell(r, 1).trimmed());
        row.expiryDate = expiry.isValid() ? expiry : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        row.rpack = getNumVal(ctx.gridCell(r, 2));
        row.packing = getNumVal(ctx.gridCell(r, 3));
        row.mrp = getNumVal(ctx.gridCell(r, 4));
        rows << row;
    }
    if (rows.isEmpty()) {
        deleteBillItems({}, QStringLiteral("CO"), code, &conn);
        return;
    }
    QString tc;
    saveBillItems(rows, tc, true, &conn);
}

} // namespace

Recordset itemOpeningRows(const QString &code, Connection &conn)
{
    return Recordset::fromQuery(conn,
                                QStringLiteral("select codefld1, expdt, RPACK, packing, MRP, qty from billtr "
                                               "where billno = ? and tc = 'CO' order by codefld1"),
                                {code.trimmed()});
}

HookAnswer saveItemMaster(MasterContext &ctx, const MasterRecord &record)
{
    const bool adding = record.adding;
    QVariantMap values;
    QString code, batchFlag;
    double opbal = 0, opbal2 = 0;
    for (const QString &column : record.columns) {
        const QVariant v = record.value(column);
        values.insert(column, v);
        const QString name = column.trimmed().toUpper();
        if (name == QLatin1String("OPBAL"))
            opbal = getNumVal(v);
        else if (name == QLatin1String("OPBAL2"))
            opbal2 = getNumVal(v);
        else if (name == QLatin1String("BATCHOPT"))
            batchFlag = getStrVal(v).trimmed().toUpper();
        else if (name == QLatin1String("CODE"))
            code = getStrVal(v).trimmed();
    }
    if (batchFlag == QLatin1String("Y") && opbal > 0) {
        msgBox(QStringLiteral(
            "Sorry you cannot define opening balance in the opening balance if the item is batch "
            "wise. Define the batch wise opening balances"));
        return HookAnswer::Reject;
    }
    if (code.isEmpty()) {
        msgBox(QStringLiteral("Sorry item code cannot be blank"));
        return HookAnswer::Reject;
    }
    Connection &conn = ctx.connection();
    Transaction tx(conn);
    const QString key = adding || record.editKey.trimmed().isEmpty() ? code : record.editKey.trimmed();
    writeMasterRow(conn, record.table, values, adding, key);
    // The screen's opening row carries no bill number or description; a batch-wise item has none.
    BillItemRow row = openingRow(code, QStringLiteral("DIFFIOBAL"), opbal, opbal2);
    row.billNo.clear();
    row.desc.clear();
    if (batchFlag != QLatin1String("N")) row.qty = row.qty2 = 0;
    replaceOpeningStock(row, conn);
    if (ctx.hasDetailGrid()) replaceBatchOpenings(ctx, code, conn);
    tx.commit();
    return HookAnswer::Done;
}

HookAnswer editItemMaster(MasterContext &ctx)
{
    if (isTunYes(QStringLiteral("syitmdetap"))) setFieldEnabled(ctx, QStringLiteral("NAME"), false);
    return HookAnswer::GoOn;
}

} // namespace drav
