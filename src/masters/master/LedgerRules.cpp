/*
 * Decides whether a ledger account or an account group may be deleted, checks a group before it is
 * saved, and registers these rules together with the client save rules of ClientLedger. Both
 * deletes run through confirmAndDelete and differ only in the table and in a callback that returns
 * the reason to keep the row, empty when it may go. A delete needs the user's answer: without one
 * the hook returns the question, and it deletes only when run with a yes in the record's answers.
 */
#include "masters/master/LedgerRules.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/settings/DefaultData.h"
#include "masters/checks/MasterHooks.h"
#include "masters/master/ClientLedger.h"

#include <functional>

namespace drav {

namespace {

// The statement must hold exactly one placeholder, as the code is the only value bound. A query
// that gives no row counts as zero.
bool countIsZero(Connection &conn, const QString &sql, const QString &code)
{
    SqlResult q = conn.run(sql, {code});
    const bool zero = !q.next() || toNumber(q.value(0)) == 0;
    q.finish();
    return zero;
}

// A group with no stored row reads as not fixed.
bool groupIsFixed(Connection &conn, const QString &code)
{
    SqlResult q = conn.run(QStringLiteral("select fixed from pgroup where code = ?"), {code});
    const bool fixed = q.next() && isYes(toText(q.value(0)).trimmed());
    q.finish();
    return fixed;
}

// Asks, then in one transaction holds the row, asks `refusal` for a reason to keep it and deletes it
// when there is none. A row held while it is checked makes a posting another PC saves meanwhile wait.
HookAnswer confirmAndDelete(MasterContext &ctx, const QString &table, const Answers &answers,
                            const std::function<QString(Connection &, const QString &)> &refusal)
{
    Connection &conn = ctx.connection();
    // The table name goes into the SQL text, where it cannot be bound as the code is, so it passes
    // through checkedTable first.
    const QString checked = checkedTable(table);
    const QString code = rtrim(ctx.currentCode());
    if (code.isEmpty()) return HookAnswer::Done;
    // The question and the lookup of its answer share this key; if they differed, the answer would
    // not be found and the question would come back.
    const QString key = QStringLiteral("delete");
    // Three cases: no answer yet asks, a no ends with the row untouched, a yes goes on. Asking
    // comes before the transaction, so no row is held while the user decides.
    const std::optional<bool> sure = answeredYes(answers, key);
    if (!sure)
        return HookAnswer::asking(
            withDefault(Answer::No, {key, QStringLiteral("Are you sure you want to delete ") + code,
                                     MsgButtons::YesNo, MsgIcon::None}));
    if (!*sure) return HookAnswer::Done;
    {
        Transaction tx(conn);
        // Run only for its lock, so the result is dropped unread. It must come before the refusal
        // check, or a posting could arrive between the check and the delete.
        conn.run(QStringLiteral("select code from %1 where code = ?").arg(checked) +
                     conn.dialect().lockRowsClause(),
                 {code})
            .finish();
        const QString reason = refusal(conn, code);
        // Leaves without a commit, which drops the lock and keeps the row.
        if (!reason.isEmpty()) return HookAnswer::told(HookAnswer::Failed, reason);
        conn.execute(QStringLiteral("delete from %1 where code = ?").arg(checked), {code});
        tx.commit();
    }
    // Runs after the block has closed the transaction, so the list is read again from committed
    // data.
    ctx.requery();
    return HookAnswer::Done;
}

} // namespace

HookAnswer checkPartyGroupOk(MasterContext &ctx, const MasterRecord &record)
{
    for (const QString &col : record.columns) {
        const QString name = col.trimmed().toUpper();
        if (name != QLatin1String("SUBGRP") && name != QLatin1String("CODE")) continue;
        // Blanks alone count as empty. The first empty field in column order gets the focus and
        // the message; a column the record does not carry is not checked.
        if (!toText(record.value(col)).trimmed().isEmpty()) continue;
        ctx.focusField(col);
        return HookAnswer::told(HookAnswer::Reject, name == QLatin1String("SUBGRP")
                                                        ? QStringLiteral("Cannot leave sub group empty")
                                                        : QStringLiteral("Cannot leave CODE empty"));
    }
    // Nothing has been written at this point, unlike checkClientOk, which writes the row itself
    // and answers Done.
    return HookAnswer::GoOn;
}

HookAnswer checkClientDelete(MasterContext &ctx, const MasterRecord &record)
{
    // The default-data test comes first, so such a ledger is refused even when no row of accounts
    // refers to it.
    return confirmAndDelete(
        ctx, QStringLiteral("client"), record.answers, [](Connection &conn, const QString &code) {
            // The ledgers of the default data (CASH, SALE, the tax ledgers...) are the program's own
            // postings.
            if (isDefaultRow(QStringLiteral("client"), code))
                return QStringLiteral("Cannot Delete this ledger, as the program needs it");
            if (countIsZero(conn, QStringLiteral("select count(*) from accounts where acode = ?"), code))
                return QString();
            return QStringLiteral("Cannot Delete this ledger, as this is referred in Transactions ");
        });
}

// Use by an account is reported before the fixed flag.
HookAnswer checkPartyGroupDelete(MasterContext &ctx, const MasterRecord &record)
{
    return confirmAndDelete(
        ctx, QStringLiteral("pgroup"), record.answers, [](Connection &conn, const QString &code) {
            // A fixed group with two ledgers gets this message, since the count of 2 ends the
            // check before the flag is read.
            if (!countIsZero(conn, QStringLiteral("select count(*) from client where grp = ?"), code))
                return QStringLiteral("Cannot Delete this Group, as this is referred in Ledgers ");
            if (groupIsFixed(conn, code)) return QStringLiteral("Cannot Delete this Group, as this is Fixed");
            return QString();
        });
}

void registerLedgerRuleHooks(HookRegistry &registry)
{
    registry.addAction(HookOwner::commfunc, QStringLiteral("chkOKCLIENT"), checkClientOk);
    registry.addAction(HookOwner::commfunc, QStringLiteral("chkEDITCLIENT"), checkClientEdit);
    registry.addAction(HookOwner::commfunc, QStringLiteral("chkDELCLIENT"), checkClientDelete);
    registry.addAction(HookOwner::commfunc, QStringLiteral("chkOKPGROUP"), checkPartyGroupOk);
    registry.addAction(HookOwner::commfunc, QStringLiteral("chkDELPGROUP"), checkPartyGroupDelete);
    registry.addField(HookOwner::commfunc, QStringLiteral("chkopbaldcclient"), checkClientOpeningSide);
}

} // namespace drav
