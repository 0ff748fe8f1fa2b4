#include "masters/master/ClientLedger.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/numbering/VoucherCode.h"
#include "core/settings/SettingsStore.h"
#include "masters/checks/MasterHooks.h"
#include "masters/master/MasterModel.h"

namespace drav {

namespace {

const QDateTime kOpeningDate(QDate(1900, 1, 1), QTime(0, 0));

QString subGroupOf(Connection &conn, const QString &group)
{
    SqlResult q = conn.run(QStringLiteral("select subgrp from pgroup where code = ?"), {rtrim(group)});
    const QString sgrp = q.next() ? getStrVal(q.value(0)) : QString();
    q.finish();
    return sgrp;
}

bool codeExists(Connection &conn, const QString &code)
{
    SqlResult q = conn.run(QStringLiteral("select count(*) from client where code = ?"), {rtrim(code)});
    const bool found = q.next() && getNumVal(q.value(0)) > 0;
    q.finish();
    return found;
}

void postOpeningLine(Connection &conn, const QString &vcode, const QString &ledger, const QString &drcr,
                     double amount, bool refNo)
{
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("acode"), ledger);
    addUpdCol(cols, QStringLiteral("drcr"), drcr);
    addUpdCol(cols, QStringLiteral("amt"), amount);
    addUpdCol(cols, QStringLiteral("tc"), QStringLiteral("OP"));
    addUpdCol(cols, QStringLiteral("vcode"), vcode);
    addUpdCol(cols, QStringLiteral("vdate"), kOpeningDate);
    addUpdCol(cols, QStringLiteral("narr"), QStringLiteral("Opening Balance"));
    addUpdCol(cols, QStringLiteral("billno"), QString(10, QLatin1Char(' ')));
    addUpdCol(cols, QStringLiteral("active"), QStringLiteral("Y"));
    if (refNo) addUpdCol(cols, QStringLiteral("REFNO"), QStringLiteral("OPBAL"));
    updatedatatable(QStringLiteral("accounts"), QStringLiteral("I"), cols, {}, &conn);
}

// The ledger rules for one row: its sub-group follows its group, its opening balance becomes its voucher.
void applyLedgerRules(Connection &conn, const QString &code)
{
    SqlResult q =
        conn.run(QStringLiteral("select grp, opbal, opbaldc from client where code = ?"), {rtrim(code)});
    if (!q.next()) return;
    const QString grp = getStrVal(q.value(0));
    const double amount = getNumVal(q.value(1));
    const QString side = getStrVal(q.value(2)).trimmed();
    q.finish();
    conn.execute(QStringLiteral("update client set sgrp = ? where code = ?"),
                 {subGroupOf(conn, grp), rtrim(code)});
    createopbalvoucherclient(conn, code, amount, side);
}

QString saveFromGridView(MasterContext &ctx)
{
    for (const auto &[code, values] : ctx.changedRows()) {
        if (code.trimmed().isEmpty()) continue;
        writeMasterRow(ctx.connection(), ctx.tableName(), values, false, code);
        applyLedgerRules(ctx.connection(), code);
    }
    return kHookDone;
}

} // namespace

void createopbalvoucherclient(Connection &conn, const QString &code, double amount, const QString &side)
{
    conn.execute(QStringLiteral("delete from accounts where acode = ? and tc = 'OP'"), {rtrim(code)});
    if (!(amount > 0)) return;
    if (side != QLatin1String("D") && side != QLatin1String("C"))
        throw AppError(ErrVoucher, QStringLiteral("Opening Balance can only be (D)ebit/(C)redit"));
    const QString contra = getTunVal(QStringLiteral("sygnopbalac"), QStringLiteral("DIFFOPBA"));
    QDate codeDate = kOpeningDate.date();
    const QString vcode = newVoucherCode(QStringLiteral("OP"), codeDate, &conn);
    postOpeningLine(conn, vcode, rtrim(code), side, amount, true);
    postOpeningLine(conn, vcode, contra,
                    side == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D"), amount, false);
}

QString chkOKCLIENT(MasterContext &ctx)
{
    if (ctx.isGridView()) return saveFromGridView(ctx);
    Connection &conn = ctx.connection();
    QString code;
    for (const QString &col : ctx.fieldColumns()) {
        const QString name = col.toUpper();
        const QString text = getStrVal(ctx.fieldValue(col));
        if ((name == QLatin1String("GRP") || name == QLatin1String("CODE")) && text.trimmed().isEmpty()) {
            msgBox(name == QLatin1String("GRP") ? QStringLiteral("Cannot leave group empty")
                                                : QStringLiteral("Cannot leave CODE empty"));
            ctx.focusField(col);
            return kHookReject;
        }
        if (name == QLatin1String("CODE")) code = rtrim(text);
    }
    if (ctx.isAdding() && codeExists(conn, code)) {
        msgBox(QStringLiteral("Ledger Code already exists"));
        return kHookReject;
    }
    QVariantMap values;
    for (const QString &col : ctx.fieldColumns())
        values.insert(col, ctx.fieldValue(col));
    writeMasterRow(conn, ctx.tableName(), values, ctx.isAdding(), ctx.editKey());
    applyLedgerRules(conn, code);
    return kHookDone;
}

QString chkDELCLIENT(MasterContext &ctx)
{
    Connection &conn = ctx.connection();
    const QString code = ctx.currentCode();
    if (msgBox(QStringLiteral("Are you sure you want to delete ") + code, MsgButtons::YesNo) != Answer::Yes)
        return kHookDone;
    SqlResult q = conn.run(QStringLiteral("select count(*) from accounts where acode = ?"), {code});
    const bool used = q.next() && getNumVal(q.value(0)) != 0;
    q.finish();
    if (used) {
        msgBox(QStringLiteral("Cannot Delete this ledger, as this is referred in Transactions "));
        return kHookFailed;
    }
    conn.execute(QStringLiteral("delete from client where code = ?"), {code});
    ctx.requery();
    return kHookDone;
}

} // namespace drav
