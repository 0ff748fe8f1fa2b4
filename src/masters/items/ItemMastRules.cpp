// The field rules of the item master screen tagged "ITEMMAST": the batch flag with its opening grid, the
// packing that works out the rate, and the pick lists of its generic, make and group fields.
#include "core/Utility.h"
#include "core/picklist/LookupCore.h"
#include "masters/checks/LookupHooks.h"
#include "masters/checks/MasterHooks.h"
#include "masters/items/ItemRules.h"

namespace drav {

namespace {

// The form's fields of that column, in field order.
QStringList fieldsNamed(const MasterContext &ctx, const QString &column)
{
    QStringList out;
    for (const QString &c : ctx.fieldColumns())
        if (c.trimmed().toUpper() == column) out << c;
    return out;
}

// A batch cell of the opening grid was left: the grid gets a row to go on with.
bool checkBatchNo(MasterContext &ctx, const QString &, QString &, const QString &)
{
    ctx.addGridRow();
    return true;
}

// "Y": the stock is entered batch-wise in the grid, so the opening quantities are 0 and locked; "N": the
// quantities open again and batches still in the grid are removed only when the user agrees.
FieldAnswer checkItemBatch(MasterContext &ctx, const QString &column, QString &value, const QString &,
                           const Answers &answers)
{
    const QString flag = value.trimmed().toUpper();
    if (ctx.isGridView()) {
        if (flag == QLatin1String("Y") || flag == QLatin1String("N")) return true;
        return FieldAnswer::refused(QStringLiteral("Batch Wise can obly be Y or N "));
    }
    if (!ctx.fieldEnabled(column)) return true;
    const QStringList opbal = fieldsNamed(ctx, QStringLiteral("OPBAL"));
    if (flag != QLatin1String("N")) {
        for (const QString &c : opbal) {
            ctx.setFieldValue(c, QStringLiteral("0"));
            ctx.enableField(c, false);
        }
        ctx.setGridEnabled(true);
        return true;
    }
    for (const QString &c : opbal)
        ctx.enableField(c, true);
    bool batches = false;
    for (int r = 1; r < ctx.gridRows() && !batches; ++r) {
        batches = !ctx.gridCell(r, 0).trimmed().isEmpty();
        if (!batches) ctx.setGridEnabled(false);
    }
    if (!batches) return true;
    const QString key = QStringLiteral("clear the grid");
    const std::optional<bool> clear = answeredYes(answers, key);
    if (!clear)
        return FieldAnswer::asking(withDefault(
            Answer::No, {key, QStringLiteral("There are entries in the Grid. Do you wish to delete them?")}));
    if (!*clear) return false;
    for (int r = 1; r < ctx.gridRows(); ++r)
        for (int c = 0; c < ctx.gridCols(); ++c)
            ctx.setGridCell(r, c, QString());
    ctx.setGridEnabled(false);
    return true;
}

// Leaving the batch flag goes on where the stock is entered: the grid's first cell, or the opening balance,
// which is the field after it.
bool checkItemBatchOnFocus(MasterContext &ctx, const QString &column, QString &, const QString &)
{
    if (ctx.fieldEnabled(column) && ctx.gridEnabled()) ctx.focusGridCell(1, 0);
    return true;
}

LookupRequest pick(const char *keyColumn, const char *table, const char *query, const char *sort,
                   const char *orders, const char *caption)
{
    LookupRequest req;
    req.keyKind = QStringLiteral("S");
    req.keyColumn = QString::fromLatin1(keyColumn);
    req.table = QString::fromLatin1(table);
    req.listQuery = QString::fromLatin1(query);
    req.sortColumn = QString::fromLatin1(sort);
    req.orders = QString::fromLatin1(orders);
    req.caption = QString::fromLatin1(caption);
    return req;
}

// A code typed into the field is kept when its table has it, else chosen from the list (empty when left).
bool pickInto(MasterContext &ctx, const QString &column, QString &value, const LookupRequest &req)
{
    if (!lookupField(ctx, value, req)) return false;
    ctx.setFieldValue(column, value);
    return true;
}

bool checkGenericCode(MasterContext &ctx, const QString &column, QString &value, const QString &)
{
    if ((value.trimmed().isEmpty() && !ctx.listAsked()) || !ctx.fieldEnabled(column)) return true;
    return pickInto(
        ctx, column, value,
        pick("CODE", "GenericMast", "select * from GenericMast", "CODE", "CODE`NAME", "Choose Generic Code"));
}

// A blank maker or group is kept, as a blank generic is, unless F3 asks for its list: a list that opened only
// once the shop had makers or groups would take the Enter meant for the next field, so the same keys would
// fill other fields.
bool checkItemMake(MasterContext &ctx, const QString &column, QString &value, const QString &)
{
    if ((value.trimmed().isEmpty() && !ctx.listAsked()) || !ctx.fieldEnabled(column)) return true;
    return pickInto(ctx, column, value,
                    pick("Code", "DravMakeMaster", "select * from DravMakeMaster", "Name", "code`Name",
                         "Select manufacturing Company"));
}

bool checkItemGroup(MasterContext &ctx, const QString &column, QString &value, const QString &)
{
    if ((value.trimmed().isEmpty() && !ctx.listAsked()) || !ctx.fieldEnabled(column)) return true;
    return pickInto(
        ctx, column, value,
        pick("Code", "Igroup", "select Code,Name from IGroup", "Name", "Code`Name", "Select Item Group"));
}

bool checkOpeningQty(MasterContext &, const QString &, QString &, const QString &)
{
    return true;
}

// The rate of one unit: the rate per pack divided by the packing (a packing of 0 or less counts as 1).
bool checkPackItem(MasterContext &ctx, const QString &column, QString &value, const QString &)
{
    if (!ctx.fieldEnabled(column)) return true;
    const QStringList rpack = fieldsNamed(ctx, QStringLiteral("RPACK"));
    const QStringList rate = fieldsNamed(ctx, QStringLiteral("RATE"));
    const double perPack = rpack.isEmpty() ? 0.0 : toNumber(ctx.fieldValue(rpack.first()));
    double packing = toNumber(value);
    if (packing <= 0) packing = 1;
    if (!rate.isEmpty()) ctx.setFieldValue(rate.first(), QString::number(perPack / packing, 'g', 15));
    return true;
}

} // namespace

void registerItemMastRules(HookRegistry &registry)
{
    const struct {
        const char *name;
        FieldHook hook;
    } rules[] = {{"Chkbatchno", checkBatchNo},
                 {"chkbatchItemMastfocus", checkItemBatchOnFocus},
                 {"chkQtyItemMast", checkOpeningQty},
                 {"chkpackitem", checkPackItem}},
      lists[] = {{"chkGenericMastCode", checkGenericCode},
                 {"chkDravItemMake", checkItemMake},
                 {"chkDravItemGroup", checkItemGroup}};
    for (const auto &r : rules)
        registry.addField(HookOwner::Globalfn, QString::fromLatin1(r.name), r.hook);
    for (const auto &r : lists)
        registry.addListField(HookOwner::Globalfn, QString::fromLatin1(r.name), r.hook);
    registry.addField(HookOwner::Globalfn, QStringLiteral("chkbatchItemMast"),
                      AskingFieldHook(checkItemBatch));
}

} // namespace drav
