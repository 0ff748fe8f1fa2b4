#include "masters/master/ClientLedger.h"

#include "accounts/posting/PostingDelete.h"
#include "accounts/posting/VoucherPosting.h"
#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/Voucher.h"
#include "core/settings/SettingsStore.h"
#include "masters/checks/MasterHooks.h"
#include "masters/master/MasterModel.h"

#include <optional>

namespace drav {

namespace {

const QString kOpTc = QStringLiteral("OP");
const QString kSideMessage = QStringLiteral("Opening Balance can only be (D)ebit/(C)redit");
constexpr int kBlankBillLen = 10;

QString subGroupOf(Connection &conn, const QString &group)
{
    SqlResult q = conn.run(QStringLiteral("select subgrp from pgroup where code = ?"), {rtrim(group)});
    const QString sgrp = q.next() ? rtrim(getStrVal(q.value(0))) : QString();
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

QStringList openingVoucherCodes(Connection &conn, const QString &code)
{
    SqlResult q = conn.run(QStringLiteral("select distinct vcode from accounts where acode = ? and tc = ?"),
                           {rtrim(code), kOpTc});
    QStringList codes;
    while (q.next())
        codes << getStrVal(q.value(0), kOpTc);
    q.finish();
    return codes;
}

Voucher openingLine(const QString &vcode, const QString &ledger, const QString &drcr, double amount)
{
    Voucher v;
    v.acode = ledger;
    v.drCr = drcr;
    v.amt = amount;
    v.tc = kOpTc;
    v.voucherCode = vcode;
    v.voucherDate = isoDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    v.desc = QStringLiteral("Opening Balance");
    v.billNo = QString(kBlankBillLen, QLatin1Char(' '));
    v.active = QStringLiteral("Y");
    v.chequeDate = QDateTime();
    return v;
}

// The rules that follow a written account row: its sub-group from its group, its opening balance as its
// voucher. Read back from the row, so the master and its grid view post the same figures.
bool applyLedgerRules(Connection &conn, const QString &code)
{
    SqlResult q =
        conn.run(QStringLiteral("select grp, opbal, opbaldc from client where code = ?"), {rtrim(code)});
    if (!q.next())
        throw AppError(ErrGeneral,
                       QStringLiteral("The ledger %1 was not found; changes are not saved").arg(code));
    const QString grp = getStrVal(q.value(0));
    const double amount = getNumVal(q.value(1));
    const QString side = getStrVal(q.value(2));
    q.finish();
    conn.execute(QStringLiteral("update client set sgrp = ? where code = ?"),
                 {subGroupOf(conn, grp), rtrim(code)});
    return createopbalvoucherclient(conn, code, amount, side);
}

// The ledger's code; nothing (after its message) when the group or the code is left empty.
std::optional<QString> requiredCode(MasterContext &ctx)
{
    QString code;
    for (const QString &col : ctx.fieldColumns()) {
        const QString name = col.trimmed().toUpper();
        if (name != QLatin1String("GRP") && name != QLatin1String("CODE")) continue;
        const QString text = getStrVal(ctx.fieldValue(col));
        if (text.trimmed().isEmpty()) {
            msgBox(name == QLatin1String("GRP") ? QStringLiteral("Cannot leave group empty")
                                                : QStringLiteral("Cannot leave CODE empty"));
            ctx.focusField(col);
            return std::nullopt;
        }
        if (name == QLatin1String("CODE")) code = rtrim(text);
    }
    if (code.isEmpty()) code = rtrim(ctx.editKey());
    return code;
}

HookAnswer saveFromGridView(MasterContext &ctx)
{
    Connection &conn = ctx.connection();
    Transaction tx(conn);
    for (const auto &[code, values] : ctx.changedRows()) {
        if (code.trimmed().isEmpty()) continue;
        writeMasterRow(conn, ctx.tableName(), values, false, rtrim(code));
        if (!applyLedgerRules(conn, code)) return HookAnswer::Failed;
    }
    tx.commit();
    return HookAnswer::Done;
}

} // namespace

bool createopbalvoucherclient(Connection &conn, const QString &code, double amount, const QString &side)
{
    // A side the leave check never saw ("d", " D") is read as the user meant it; anything else is refused
    // rather than posted as two lines on one side.
    const QString drcr = side.trimmed().toUpper();
    const bool post = amount > 0;
    if (post && drcr != QLatin1String("D") && drcr != QLatin1String("C"))
        throw AppError(ErrVoucher, kSideMessage);
    Transaction tx(conn);
    // The new code is taken while the old voucher still holds its own, so a re-save gets a code of its own.
    const QString vcode = post ? newOpVoucherCode(&conn) : QString();
    for (const QString &old : openingVoucherCodes(conn, code))
        if (!delPostings(old, kOpTc, QString(), QStringLiteral("CLIENT"), &conn)) return false;
    if (!post) {
        tx.commit();
        return true;
    }
    const QString contra = getTunVal(QStringLiteral("sygnopbalac"), QStringLiteral("DIFFOPBA")).trimmed();
    QList<Voucher> lines{openingLine(vcode, rtrim(code), drcr, amount),
                         openingLine(vcode, contra,
                                     drcr == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D"),
                                     amount)};
    lines.first().refNo = QStringLiteral("OPBAL");
    postVoucher(lines, {}, QString(), QString(), QStringLiteral("CLIENT"), &conn);
    tx.commit();
    return true;
}

HookAnswer chkOKCLIENT(MasterContext &ctx)
{
    if (ctx.isGridView()) return saveFromGridView(ctx);
    Connection &conn = ctx.connection();
    const std::optional<QString> required = requiredCode(ctx);
    if (!required) return HookAnswer::Reject;
    const QString code = *required;
    if (ctx.isAdding() && codeExists(conn, code)) {
        msgBox(QStringLiteral("Ledger Code already exists"));
        return HookAnswer::Reject;
    }
    QVariantMap values;
    for (const QString &col : ctx.fieldColumns())
        values.insert(col, ctx.fieldValue(col));
    Transaction tx(conn);
    writeMasterRow(conn, ctx.tableName(), values, ctx.isAdding(), rtrim(ctx.editKey()));
    if (!applyLedgerRules(conn, code)) return HookAnswer::Failed;
    tx.commit();
    return HookAnswer::Done;
}

HookAnswer chkEDITCLIENT(MasterContext &)
{
    return HookAnswer::GoOn;
}

bool chkopbaldcclient(MasterContext &ctx, const QString &column, QString &value, const QString &)
{
    value = value.toUpper();
    ctx.setFieldValue(column, value);
    if (value == QLatin1String("D") || value == QLatin1String("C")) return true;
    msgBox(kSideMessage);
    return false;
}

bool isTradeLedger(const QString &code, Connection *conn)
{
    const QString sgrp = lookupValue(QStringLiteral("CODE"), code, QStringLiteral("CLIENT"), QStringLiteral("SGRP"),
                                     {}, {}, conn)
                             .trimmed()
                             .toUpper();
    return sgrp == QLatin1String("SALE") || sgrp == QLatin1String("SALERETU") || sgrp == QLatin1String("PURC") ||
           sgrp == QLatin1String("PURCRETU");
}

} // namespace drav
