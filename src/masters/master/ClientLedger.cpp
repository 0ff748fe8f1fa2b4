#include "masters/master/ClientLedger.h"

#include "accounts/posting/PostingCommon.h"
#include "accounts/posting/PostingDelete.h"
#include "accounts/posting/VoucherPosting.h"
#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/Voucher.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"
#include "masters/checks/MasterHooks.h"
#include "masters/master/MasterModel.h"

#include <functional>
#include <optional>

namespace drav {

namespace {

const QString kOpTc = QStringLiteral("OP");
const QString kSideMessage = QStringLiteral("Opening Balance can only be (D)ebit/(C)redit");
constexpr int kBlankBillLen = 10;

QString subGroupOf(Connection &conn, const QString &group)
{
    SqlResult q = conn.run(QStringLiteral("select subgrp from pgroup where code = ?"), {rtrim(group)});
    const QString sgrp = q.next() ? rtrim(toText(q.value(0))) : QString();
    q.finish();
    return sgrp;
}

bool codeExists(Connection &conn, const QString &code)
{
    SqlResult q = conn.run(QStringLiteral("select count(*) from client where code = ?"), {rtrim(code)});
    const bool found = q.next() && toNumber(q.value(0)) > 0;
    q.finish();
    return found;
}

QStringList openingVoucherCodes(Connection &conn, const QString &code)
{
    SqlResult q = conn.run(QStringLiteral("select distinct vcode from accounts where acode = ? and tc = ?"),
                           {rtrim(code), kOpTc});
    QStringList codes;
    while (q.next())
        codes << toText(q.value(0), kOpTc);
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

// What the ledger rules act on: the group, the opening amount and its side.
struct LedgerFigures {
    QString group;
    double opening = 0;
    QString side;
};

std::optional<QVariant> valueOf(const QVariantMap &values, const QString &column)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        if (it.key().trimmed().compare(column, Qt::CaseInsensitive) == 0) return it.value();
    return std::nullopt;
}

// The figures the row will hold once `values` are written: the values themselves, and for a column the write
// leaves alone (a grid view writes only the edited cells) the stored row, read before the write.
LedgerFigures figuresAfterWrite(Connection &conn, const QString &storedCode, const QVariantMap &values)
{
    const std::optional<QVariant> grp = valueOf(values, QStringLiteral("grp"));
    const std::optional<QVariant> opbal = valueOf(values, QStringLiteral("opbal"));
    const std::optional<QVariant> side = valueOf(values, QStringLiteral("opbaldc"));
    LedgerFigures f;
    if (!grp || !opbal || !side) {
        SqlResult q = conn.run(QStringLiteral("select grp, opbal, opbaldc from client where code = ?"),
                               {rtrim(storedCode)});
        if (!q.next())
            throw AppError(
                ErrGeneral,
                QStringLiteral("The ledger %1 was not found; changes are not saved").arg(storedCode));
        f = {toText(q.value(0)), toNumber(q.value(1)), toText(q.value(2))};
        q.finish();
    }
    if (grp) f.group = toText(*grp);
    if (opbal) f.opening = toNumber(*opbal);
    if (side) f.side = toText(*side);
    return f;
}

// The opening voucher replaced inside the caller's transaction: refused, with the removal's messages, when
// the old voucher may not be removed; a refused new voucher throws the posting's Refusal. Done, with what
// the numbering and the posting tell.
Outcome replaceOpeningVoucher(Connection &conn, const QString &code, double amount, const QString &side,
                              const NewVoucherCode &drawn = {})
{
    // A side the leave check never saw ("d", " D") is read as the user meant it; anything else is refused
    // rather than posted as two lines on one side.
    const QString drcr = side.trimmed().toUpper();
    const bool post = amount > 0;
    if (post && drcr != QLatin1String("D") && drcr != QLatin1String("C"))
        throw AppError(ErrVoucher, kSideMessage);
    // The new code is taken while the old voucher still holds its own, so a re-save gets a code of its own.
    const NewVoucherCode vcode = !post                  ? NewVoucherCode{}
                                 : drawn.code.isEmpty() ? newOpVoucherCode(&conn)
                                                        : drawn;
    for (const QString &old : openingVoucherCodes(conn, code))
        if (Outcome removed = delPostings(old, kOpTc, QString(), QStringLiteral("CLIENT"), &conn);
            !removed.done)
            return removed;
    Outcome done{true};
    if (!post) return done;
    done.notices = vcode.notices;
    const QString contra = openingBalanceLedger();
    QList<Voucher> lines{openingLine(vcode.code, rtrim(code), drcr, amount),
                         openingLine(vcode.code, contra,
                                     drcr == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D"),
                                     amount)};
    lines.first().refNo = QStringLiteral("OPBAL");
    done.notices << postVoucher(lines, {}, QString(), QString(), QStringLiteral("CLIENT"), &conn);
    return done;
}

// Writes one account row and the rules that follow it (its sub-group from its group, its opening balance as
// its voucher), inside the caller's transaction. The master and its grid view post the same figures: those
// the row holds after the write.
Outcome writeLedger(Connection &conn, const QString &table, const QVariantMap &values, bool adding,
                    const QString &storedCode, const QString &code)
{
    const LedgerFigures f =
        adding ? LedgerFigures{toText(valueOf(values, QStringLiteral("grp")).value_or(QVariant())),
                               toNumber(valueOf(values, QStringLiteral("opbal")).value_or(QVariant())),
                               toText(valueOf(values, QStringLiteral("opbaldc")).value_or(QVariant()))}
               : figuresAfterWrite(conn, storedCode, values);
    // The lock order of every posting: the voucher number, the books, then the ledger's row, so a sale
    // posting to this ledger meanwhile never waits on the row while holding the books.
    const NewVoucherCode vcode = f.opening > 0 ? newOpVoucherCode(&conn) : NewVoucherCode{};
    lockBooks(conn);
    writeMasterRow(conn, table, values, adding, rtrim(storedCode));
    conn.execute(QStringLiteral("update client set sgrp = ? where code = ?"),
                 {subGroupOf(conn, f.group), rtrim(code)});
    return replaceOpeningVoucher(conn, code, f.opening, f.side, vcode);
}

// The ledger's code, into `code`; the refusal (its field focused) when the group or the code is left empty.
std::optional<HookAnswer> requiredCode(MasterContext &ctx, const MasterRecord &record, QString &code)
{
    for (const QString &col : record.columns) {
        const QString name = col.trimmed().toUpper();
        if (name != QLatin1String("GRP") && name != QLatin1String("CODE")) continue;
        const QString text = toText(record.value(col));
        if (text.trimmed().isEmpty()) {
            ctx.focusField(col);
            return HookAnswer::told(HookAnswer::Reject, name == QLatin1String("GRP")
                                                            ? QStringLiteral("Cannot leave group empty")
                                                            : QStringLiteral("Cannot leave CODE empty"));
        }
        if (name == QLatin1String("CODE")) code = rtrim(text);
    }
    if (code.isEmpty()) code = rtrim(record.editKey);
    return std::nullopt;
}

// Runs the writes in one transaction (a savepoint inside the form's): done with what they told, or refused
// with the refusal's messages and nothing written. A failure is raised.
Outcome writeInTransaction(Connection &conn, const std::function<Outcome()> &write)
{
    return outcomeOrRefusal([&] {
        Transaction tx(conn);
        const Outcome written = write();
        if (written.done) tx.commit();
        return written;
    });
}

HookAnswer hookAnswerOf(Outcome written)
{
    HookAnswer answer(written.done ? HookAnswer::Done : HookAnswer::Failed);
    answer.outcome = std::move(written);
    return answer;
}

HookAnswer saveFromGridView(MasterContext &ctx)
{
    Connection &conn = ctx.connection();
    return hookAnswerOf(writeInTransaction(conn, [&] {
        Outcome written{true};
        for (const auto &[code, values] : ctx.changedRows()) {
            if (code.trimmed().isEmpty()) continue;
            const QString newCode = rtrim(toText(valueOf(values, QStringLiteral("code")).value_or(code)));
            const Outcome row =
                writeLedger(conn, ctx.tableName(), values, false, code, newCode.isEmpty() ? code : newCode);
            written.notices << row.notices;
            if (!row.done) return Outcome{false, written.notices, {}};
        }
        return written;
    }));
}

} // namespace

Outcome createClientOpeningVoucher(Connection &conn, const QString &code, double amount, const QString &side)
{
    return writeInTransaction(conn, [&] { return replaceOpeningVoucher(conn, code, amount, side); });
}

HookAnswer checkClientOk(MasterContext &ctx, const MasterRecord &record)
{
    if (ctx.isGridView()) return saveFromGridView(ctx);
    Connection &conn = ctx.connection();
    QString code;
    if (std::optional<HookAnswer> refused = requiredCode(ctx, record, code)) return *refused;
    if (record.adding && codeExists(conn, code))
        return HookAnswer::told(HookAnswer::Reject, QStringLiteral("Ledger Code already exists"));
    return hookAnswerOf(writeInTransaction(conn, [&] {
        return writeLedger(conn, record.table, record.values, record.adding, record.editKey, code);
    }));
}

HookAnswer checkClientEdit(MasterContext &)
{
    return HookAnswer::GoOn;
}

FieldAnswer checkClientOpeningSide(MasterContext &ctx, const QString &column, QString &value, const QString &)
{
    value = value.toUpper();
    ctx.setFieldValue(column, value);
    if (value == QLatin1String("D") || value == QLatin1String("C")) return true;
    return FieldAnswer::refused(kSideMessage);
}

bool isTradeLedger(const QString &code, Connection *conn)
{
    const QString sgrp = lookupValue(QStringLiteral("CODE"), code, QStringLiteral("CLIENT"),
                                     QStringLiteral("SGRP"), {}, {}, conn)
                             .trimmed()
                             .toUpper();
    return sgrp == QLatin1String("SALE") || sgrp == QLatin1String("SALERETU") ||
           sgrp == QLatin1String("PURC") || sgrp == QLatin1String("PURCRETU");
}

} // namespace drav
