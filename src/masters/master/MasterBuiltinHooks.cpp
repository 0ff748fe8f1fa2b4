/*
 * Deletes a generic master record through a question-and-answer exchange, and registers that hook
 * by name. A code that items use is refused at once. Otherwise a call without an answer returns
 * the question, and a call whose record carries one deletes the row and requeries, or on No leaves
 * everything as it was.
 */
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "masters/checks/MasterHooks.h"

namespace drav {

namespace {

// The generic master's Delete: a generic that an item names stays.
HookAnswer deleteGenericMaster(MasterContext &ctx, const MasterRecord &record)
{
    Connection &conn = ctx.connection();
    const QString code = ctx.currentCode();
    SqlResult q = conn.run(QStringLiteral("select count(*) from item where gencode = ?"), {code});
    const bool used = q.next() && toNumber(q.value(0)) > 0;
    q.finish();
    if (used)
        return HookAnswer::told(
            HookAnswer::Failed,
            QStringLiteral("Item cannot be deleted\nbecause some related entries exit in Item Master."),
            MsgIcon::Information);
    // The question and the lookup of its answer must share this key. The item count above runs
    // again on the answering call too.
    const QString key = QStringLiteral("delete");
    const std::optional<bool> sure = answeredYes(record.answers, key);
    if (!sure)
        return HookAnswer::asking(withDefault(
            Answer::No, {key, QStringLiteral("Are you sure you want to delete this record?"),
                         MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Delete Confirmation")}));
    if (*sure) {
        conn.execute(QStringLiteral("delete from GenericMast where code = ?"), {code});
        ctx.requery();
    }
    return HookAnswer::Done;
}

} // namespace

void registerMasterHooks(HookRegistry &registry)
{
    registry.addAction(HookOwner::commfunc, QStringLiteral("deleteGenericMaster"), deleteGenericMaster);
}

} // namespace drav
