#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "masters/checks/MasterHooks.h"
#include "masters/items/ItemBarcode.h"
#include "masters/items/ItemRules.h"
#include "masters/master/MasterModel.h"
#include "stock/BatchDetail.h"

namespace drav {

namespace {

// The key of a column as the rules match it: capitals, no blanks around.
QString ruleName(const QString &column)
{
    return column.trimmed().toUpper();
}

// The value of a column of a row's edited cells, ignoring case; nothing when the row did not change it.
std::optional<QVariant> editedCell(const QVariantMap &cells, const QString &name)
{
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it)
        if (ruleName(it.key()) == name) return it.value();
    return std::nullopt;
}

double storedNumber(Connection &conn, const QString &code, const QString &column)
{
    return toNumber(lookupValue(QStringLiteral("code"), code, QStringLiteral("item"), column, {}, {}, &conn));
}

// The fields of an item as the save rule reads them.
struct ItemEntry {
    QVariantMap values;
    QString code;
    QString barcode;
    QString barcodeColumn = QStringLiteral("barcode");
    double rate = 0;
    double opbal = 0;
    double opbal2 = 0;
};

ItemEntry readEntry(const MasterRecord &record)
{
    ItemEntry e;
    for (const QString &column : record.columns) {
        const QVariant v = record.value(column);
        e.values.insert(column, v);
        const QString name = ruleName(column);
        if (name == QLatin1String("CODE"))
            e.code = toText(v).trimmed();
        else if (name == QLatin1String("RATE"))
            e.rate = toNumber(v);
        else if (name == QLatin1String("OPBAL"))
            e.opbal = toNumber(v);
        else if (name == QLatin1String("OPBAL2"))
            e.opbal2 = toNumber(v);
        else if (name == QLatin1String("BARCODE")) {
            e.barcode = toText(v).trimmed();
            e.barcodeColumn = column;
        }
    }
    return e;
}

QString blankCodeField(const MasterRecord &record)
{
    for (const QString &column : record.columns)
        if (ruleName(column) == QLatin1String("CODE") && toText(record.value(column)).trimmed().isEmpty())
            return column;
    return {};
}

HookAnswer okOnForm(MasterContext &ctx, const MasterRecord &record)
{
    if (const QString blank = blankCodeField(record); !blank.isEmpty()) {
        ctx.focusField(blank);
        return HookAnswer::told(HookAnswer::Reject, QStringLiteral("Cannot leave CODE empty"));
    }
    Connection &conn = ctx.connection();
    const bool adding = record.adding;
    ItemEntry e = readEntry(record);
    const QString key = adding || record.editKey.trimmed().isEmpty() ? e.code : record.editKey.trimmed();
    // A barcode belongs to one item: typed or drawn, another item's number is refused.
    if (barcodeTaken(e.barcode, adding ? QString() : key, conn)) {
        ctx.focusField(e.barcodeColumn);
        return HookAnswer::told(HookAnswer::Reject, kBarcodeExists);
    }
    Transaction tx(conn);
    const double oldRate = adding ? 0 : storedNumber(conn, key, QStringLiteral("rate"));
    if (settingOn(QStringLiteral("sygmbar")) && e.barcode.isEmpty()) {
        const std::optional<QString> drawn = nextFreeBarcode(conn);
        if (!drawn) {
            // The form shows it once the save has rolled back; the user types a barcode.
            ctx.focusField(e.barcodeColumn);
            return HookAnswer::told(HookAnswer::Reject, kBarcodeExhausted);
        }
        e.values.insert(e.barcodeColumn, *drawn);
        ctx.setFieldValue(e.barcodeColumn, *drawn);
    }
    writeMasterRow(conn, record.table, e.values, adding, key);
    refreshBatchItemDetails(conn, e.code);
    if (itemHistoryOn() && !amountsEqual(oldRate, e.rate)) {
        const QString type = adding             ? QStringLiteral("N")
                             : oldRate > e.rate ? QStringLiteral("D")
                                                : QStringLiteral("I");
        createItemhistory(e.code, e.rate, oldRate, type, &conn);
    }
    createOpeningBalanceItem(e.code, openingStockAccount(), e.opbal, e.opbal2, &conn);
    tx.commit();
    return HookAnswer::Done;
}

// The grid view: every changed row is written here, with its history and opening stock.
HookAnswer okOnGridView(MasterContext &ctx)
{
    Connection &conn = ctx.connection();
    Transaction tx(conn);
    for (const auto &[rowCode, cells] : ctx.changedRows()) {
        const QString code = rowCode.trimmed();
        const std::optional<QVariant> barcode = editedCell(cells, QStringLiteral("BARCODE"));
        if (barcode && barcodeTaken(toText(*barcode), code, conn))
            throw AppError(ErrGeneral, kBarcodeExists + QStringLiteral(" (item ") + code + QLatin1Char(')'));
        if (const std::optional<QVariant> rate = editedCell(cells, QStringLiteral("RATE"));
            rate && itemHistoryOn()) {
            const double stored = storedNumber(conn, code, QStringLiteral("rate"));
            if (!amountsEqual(stored, toNumber(*rate)))
                createItemhistory(code, toNumber(*rate), stored, {}, &conn);
        }
        writeMasterRow(conn, ctx.tableName(), cells, false, code);
        refreshBatchItemDetails(conn, code);
        // The opening stock follows the stored quantities, both units kept; an untouched row keeps its own.
        if (editedCell(cells, QStringLiteral("OPBAL")) || editedCell(cells, QStringLiteral("OPBAL2")))
            createOpeningBalanceItem(code, openingStockAccount(),
                                     storedNumber(conn, code, QStringLiteral("opbal")),
                                     storedNumber(conn, code, QStringLiteral("opbal2")), &conn);
    }
    tx.commit();
    return HookAnswer::Done;
}

} // namespace

HookAnswer checkItemOk(MasterContext &ctx, const MasterRecord &record)
{
    return ctx.isGridView() ? okOnGridView(ctx) : okOnForm(ctx, record);
}

} // namespace drav
