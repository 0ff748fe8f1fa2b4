/*
 * Supplies the field and action hooks for barcodes, picture paths and item groups, and registers
 * them with the item master's hooks by name. A field hook receives the typed value by reference
 * and may replace it; the hooks that do so also write it back through the context. Returning true
 * accepts the entry, while a refused answer carries the message to show. The item group is covered
 * twice: once as its Y/N flag is entered, and again when the whole record is confirmed.
 */
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "masters/checks/MasterHooks.h"
#include "masters/items/ItemBarcode.h"
#include "masters/items/ItemRules.h"

#include <QFileInfo>

namespace drav {

namespace {

// Entering an empty barcode field proposes the next free number of the series.
bool nextBarcodeHook(MasterContext &ctx, const QString &column, QString &value, const QString &)
{
    if (!value.trimmed().isEmpty()) return true;
    // The callback lets the number come from the user, through a prompt that shows
    // kBarcodeExhausted.
    value = proposeBarcode(ctx.connection(), [&ctx] {
        return ctx.askText(kBarcodeExhausted, QStringLiteral("Please enter new barcode number "));
    });
    ctx.setFieldValue(column, value);
    return true;
}

FieldAnswer checkBarcode(MasterContext &ctx, const QString &, QString &value, const QString &)
{
    // The duplicate test runs only while a record is being added; a blank barcode passes too.
    if (value.trimmed().isEmpty() || !ctx.isAdding()) return true;
    if (!barcodeTaken(value, {}, ctx.connection())) return true;
    return FieldAnswer::refused(kBarcodeExists);
}

// A picture path that is not there is chosen again in the Open dialog; the field is never refused.
bool checkPicturePath(MasterContext &ctx, const QString &column, QString &value, const QString &)
{
    if (value.trimmed().isEmpty() || QFileInfo::exists(value.trimmed())) return true;
    FileRequest request;
    request.caption = QStringLiteral("Open");
    // The dialog starts in the folder of the missing file: for "C:/pics/a.jpg" that is "C:/pics".
    request.directory = QFileInfo(value.trimmed()).absolutePath();
    // Cancelling the dialog keeps the typed path, and the field is still accepted.
    if (const std::optional<QString> chosen = ctx.chooseFile(request); chosen && !chosen->isEmpty()) {
        value = *chosen;
        ctx.setFieldValue(column, value);
    }
    return true;
}

// A main group is its own main group: "Y" copies the group's code into "Main Grp" and locks it.
FieldAnswer checkMainGroup(MasterContext &ctx, const QString &column, QString &value, const QString &)
{
    if (value.trimmed().isEmpty()) return true;
    value = value.trimmed().toUpper();
    // The normalised flag is written back before it is tested, so " y " shows as "Y" and a refused
    // "x" shows as "X".
    ctx.setFieldValue(column, value);
    if (value != QLatin1String("Y") && value != QLatin1String("N"))
        return FieldAnswer::refused(QStringLiteral("Please enter Y/N"));
    const QStringList columns = ctx.fieldColumns();
    for (const QString &main : columns) {
        if (main.trimmed().compare(QLatin1String("sgrp"), Qt::CaseInsensitive) != 0) continue;
        // The group's code is taken from the form's first field, so the code has to stay first in
        // the field order. "N" leaves the main group's text alone and only unlocks it.
        if (value == QLatin1String("Y")) ctx.setFieldValue(main, ctx.fieldValue(columns.first()));
        setFieldEnabled(ctx, main, value == QLatin1String("N"));
    }
    return true;
}

// A main group is a group that exists, or the group itself: a mistyped one ("ZZZ") is refused at OK.
HookAnswer checkItemGroupOk(MasterContext &ctx, const MasterRecord &record)
{
    const QString main = toText(record.value(QStringLiteral("sgrp"))).trimmed();
    if (main.isEmpty()) return HookAnswer::GoOn;
    const QString code = toText(record.value(QStringLiteral("CODE"))).trimmed();
    // The group's own code is compared before the table is searched, because a group being added
    // may have no row there yet. Case is ignored, so "ab" matches "AB".
    if (main.compare(code, Qt::CaseInsensitive) == 0) return HookAnswer::GoOn;
    const QString found = lookupValue(QStringLiteral("code"), main, QStringLiteral("igroup"),
                                      QStringLiteral("code"), {}, {}, &ctx.connection());
    if (!found.trimmed().isEmpty()) return HookAnswer::GoOn;
    return HookAnswer::told(HookAnswer::Reject,
                            QStringLiteral("Main Grp ") + main +
                                QStringLiteral(" is not an item group. Please choose it from the list."));
}

} // namespace

// Has external linkage, unlike the hooks above, because editItemMaster also calls it to lock the
// name field.
void setFieldEnabled(MasterContext &ctx, const QString &column, bool on)
{
    ctx.enableField(column, on);
}

// The quoted names are the keys the hooks are registered under, so changing one breaks whatever
// refers to it.
void registerItemRuleHooks(HookRegistry &registry)
{
    registry.addAction(HookOwner::commfunc, QStringLiteral("chkOKITEM"), checkItemOk);
    registry.addAction(HookOwner::commfunc, QStringLiteral("chkDELITEM"), checkItemDelete);
    registry.addAction(HookOwner::commfunc, QStringLiteral("chkDELIGROUP"), checkItemGroupDelete);
    registry.addAction(HookOwner::commfunc, QStringLiteral("chkOKIGROUP"), checkItemGroupOk);
    registry.addAction(HookOwner::commfunc, QStringLiteral("addItemMaster"), addItemMaster);
    registry.addAction(HookOwner::commfunc, QStringLiteral("saveItemMaster"), saveItemMaster);
    registry.addAction(HookOwner::commfunc, QStringLiteral("editItemMaster"), editItemMaster);
    registry.addAction(HookOwner::commfunc, QStringLiteral("deleteItemMaster"), deleteItemMaster);
    registry.addField(HookOwner::commfunc, QStringLiteral("getbarcode"), nextBarcodeHook);
    registry.addField(HookOwner::commfunc, QStringLiteral("chkbarcode"), checkBarcode);
    registry.addField(HookOwner::commfunc, QStringLiteral("chkpicPathItem"), checkPicturePath);
    // Adds the item master screen's own field rules, which are registered under Globalfn instead
    // of commfunc.
    registerItemMastRules(registry);
    registry.addField(HookOwner::commfunc, QStringLiteral("chkmainigroup"), checkMainGroup);
}

} // namespace drav
