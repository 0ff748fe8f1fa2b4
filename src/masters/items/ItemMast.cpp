#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/settings/SettingsStore.h"
#include "masters/checks/MasterHooks.h"
#include "masters/items/ItemRules.h"
#include "masters/master/MasterModel.h"

namespace drav {

// The item master screen tagged "ITEMMAST": the item row and its single opening quantity ("IO") in one
// transaction. Batch-wise opening rows ("CO") are entered in a detail grid, which the generic form does not
// have; they are left as they are.
HookAnswer saveItemMaster(MasterContext &ctx)
{
    const bool adding = ctx.isAdding();
    QVariantMap values;
    QString code, batchFlag;
    double opbal = 0, opbal2 = 0;
    for (const QString &column : ctx.fieldColumns()) {
        const QVariant v = ctx.fieldValue(column);
        values.insert(column, v);
        const QString name = column.trimmed().toUpper();
        if (name == QLatin1String("OPBAL")) opbal = getNumVal(v);
        else if (name == QLatin1String("OPBAL2")) opbal2 = getNumVal(v);
        else if (name == QLatin1String("BATCHOPT")) batchFlag = getStrVal(v).trimmed().toUpper();
        else if (name == QLatin1String("CODE")) code = getStrVal(v).trimmed();
    }
    if (batchFlag == QLatin1String("Y") && opbal > 0) {
        msgBox(QStringLiteral("Sorry you cannot define opening balance in the opening balance if the item is batch "
                              "wise. Define the batch wise opening balances"));
        return HookAnswer::Reject;
    }
    if (code.isEmpty()) {
        msgBox(QStringLiteral("Sorry item code cannot be blank"));
        return HookAnswer::Reject;
    }
    Connection &conn = ctx.connection();
    Transaction tx(conn);
    const QString key = adding || ctx.editKey().trimmed().isEmpty() ? code : ctx.editKey().trimmed();
    writeMasterRow(conn, ctx.tableName(), values, adding, key);
    // The screen's opening row carries no bill number or description; a batch-wise item has none.
    BillItemRow row = openingRow(code, QStringLiteral("DIFFIOBAL"), opbal, opbal2);
    row.billNo.clear();
    row.desc.clear();
    if (batchFlag != QLatin1String("N")) row.qty = row.qty2 = 0;
    replaceOpeningStock(row, conn);
    tx.commit();
    return HookAnswer::Done;
}

HookAnswer editItemMaster(MasterContext &ctx)
{
    if (isTunYes(QStringLiteral("syitmdetap"))) setFieldEnabled(ctx, QStringLiteral("NAME"), false);
    return HookAnswer::GoOn;
}

} // namespace drav
