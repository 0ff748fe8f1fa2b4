#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "masters/checks/MasterHooks.h"

namespace drav {

namespace {

bool chkunique(MasterContext &ctx, const QString &column, QString &value, const QString &)
{
    if (!ctx.isAdding()) return true;
    if (value.contains(QLatin1Char('\''))) {
        msgBox(QStringLiteral(
                   "This Software Does Not Allow using ' (Single Quote),Please Don't Use it Again, This May "
                   "Cause Fatal Errors"),
               MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Don't Use '  (Single Quote)"));
        return false;
    }
    const QString code = value.trimmed();
    if (code.isEmpty()) {
        msgBox(QStringLiteral("Cannot enter blank value here "), MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    QString probe = code;
    if (isRecAbsent(QStringLiteral("S"), probe, column, ctx.tableName(), {}, &ctx.connection())) return true;
    if (msgBox(QStringLiteral("This value ") + code +
                   QStringLiteral(" already exists. Do you want to view Details"),
               MsgButtons::YesNo) != Answer::Yes)
        return false;
    ctx.showExisting(code);
    return true;
}

// The consultant code: while adding, not blank and not a code already given.
bool chkCodeCONSMAST(MasterContext &ctx, const QString &column, QString &value, const QString &)
{
    if (!ctx.isAdding()) return true;
    if (value.isEmpty()) {
        msgBox(QStringLiteral("Cannot enter blank value here "));
        return false;
    }
    QString probe = value;
    if (isRecAbsent(QStringLiteral("S"), probe, QStringLiteral("CODE"), QStringLiteral("consmast"), {},
                    &ctx.connection()))
        return true;
    msgBox(QStringLiteral("This value ") + value + QStringLiteral("already exists "));
    value.clear();
    ctx.setFieldValue(column, value);
    return false;
}

// A code that must be one of a look-up table's codes, kept as the table writes it. Until the pick lists are
// at hand an unknown code is refused here rather than listed.
bool lookupCode(MasterContext &ctx, const QString &column, QString &value, const QString &table)
{
    if (value.trimmed().isEmpty()) return true;
    QString probe = value.trimmed();
    if (isRecAbsent(QStringLiteral("S"), probe, QStringLiteral("code"), table, {}, &ctx.connection())) {
        msgBox(QStringLiteral("The code ") + value.trimmed() +
               QStringLiteral(" is not in the list, please enter a code of ") + table);
        return false;
    }
    value = rtrim(getFieldValue(QStringLiteral("S"), value.trimmed(), QStringLiteral("code"), table, {},
                                &ctx.connection()));
    ctx.setFieldValue(column, value);
    return true;
}

bool chkGrpCLIENT(MasterContext &ctx, const QString &column, QString &value, const QString &)
{
    return lookupCode(ctx, column, value, QStringLiteral("pgroup"));
}

bool chkTcTcmaster(MasterContext &ctx, const QString &column, QString &value, const QString &)
{
    return lookupCode(ctx, column, value, QStringLiteral("tcmaster"));
}

// The generic master's Delete: a generic that an item names stays.
QString deleteGenericMaster(MasterContext &ctx)
{
    Connection &conn = ctx.connection();
    const QString code = ctx.currentCode();
    SqlResult q = conn.run(QStringLiteral("select count(*) from item where gencode = ?"), {code});
    const bool used = q.next() && getNumVal(q.value(0)) > 0;
    q.finish();
    if (used) {
        msgBox(QStringLiteral("Item cannot be deleted\nbecause some related entries exit in Item Master."),
               MsgButtons::Ok, MsgIcon::Information);
        return kHookFailed;
    }
    if (msgBox(QStringLiteral("Are you sure you want to delete this record?"), MsgButtons::YesNo,
               MsgIcon::Question, QStringLiteral("Delete Confirmation")) == Answer::Yes) {
        conn.execute(QStringLiteral("delete from GenericMast where code = ?"), {code});
        ctx.requery();
    }
    return kHookDone;
}

} // namespace

void registerMasterHooks(HookRegistry &registry)
{
    registry.addField(HookOwner::commfunc, QStringLiteral("chkunique"), chkunique);
    registry.addField(HookOwner::commfunc, QStringLiteral("chkGrpCLIENT"), chkGrpCLIENT);
    registry.addField(HookOwner::Globalfn, QStringLiteral("chkCodeCONSMAST"), chkCodeCONSMAST);
    registry.addField(HookOwner::commfunc, QStringLiteral("chkTcTcmaster"), chkTcTcmaster);
    registry.addAction(HookOwner::commfunc, QStringLiteral("deleteGenericMaster"), deleteGenericMaster);
}

} // namespace drav
