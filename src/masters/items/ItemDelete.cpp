#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "masters/checks/MasterHooks.h"
#include "masters/items/ItemRules.h"
#include "stock/BillItems.h"
#include "stock/StockLocks.h"

namespace drav {

namespace {

// What one delete rule checks and removes.
struct DeleteRule {
    const char *countSql;  // rows that refer to the code, one "?"
    const char *deleteSql; // the master row, one "?"
    const char *inUse;     // the refusal
};

const DeleteRule kItemRule{"select count(*) from billtr where icode = ?", "delete from item where code = ?",
                           "Cannot Delete this Item, as this is referred in Transactions "};
const DeleteRule kGroupRule{"select count(*) from item where grp = ?", "delete from igroup where code = ?",
                            "Cannot Delete this Item Group, as this is referred in Transactions "};

double countRows(Connection &conn, const char *sql, const QString &code)
{
    SqlResult q = conn.run(QString::fromLatin1(sql), {code});
    return q.next() ? toNumber(q.value(0)) : 0;
}

const QString kDeleteKey = QStringLiteral("delete");

HookAnswer deleteByRule(MasterContext &ctx, const DeleteRule &rule, const Answers &answers)
{
    const QString code = ctx.currentCode().trimmed();
    if (code.isEmpty()) return HookAnswer::Done;
    const std::optional<bool> sure = answeredYes(answers, kDeleteKey);
    if (!sure)
        return HookAnswer::asking(
            withDefault(Answer::No, {kDeleteKey, QStringLiteral("Are you sure you want to delete ") + code}));
    if (!*sure) return HookAnswer::Done;
    Connection &conn = ctx.connection();
    {
        // Counted and deleted together, so a reference written meanwhile by another PC is seen.
        Transaction tx(conn);
        if (countRows(conn, rule.countSql, code) != 0) {
            tx.rollback();
            return HookAnswer::told(HookAnswer::Failed, QString::fromLatin1(rule.inUse));
        }
        conn.execute(QString::fromLatin1(rule.deleteSql), {code});
        tx.commit();
    }
    ctx.requery();
    return HookAnswer::Done;
}

} // namespace

HookAnswer checkItemDelete(MasterContext &ctx, const MasterRecord &record)
{
    return deleteByRule(ctx, kItemRule, record.answers);
}

HookAnswer checkItemGroupDelete(MasterContext &ctx, const MasterRecord &record)
{
    return deleteByRule(ctx, kGroupRule, record.answers);
}

// The item master screen's Delete: only rows beyond the item's own opening stock keep it. The check and
// the deletion share one transaction with the item row locked, so a bill saved meanwhile is seen.
HookAnswer deleteItemMaster(MasterContext &ctx, const MasterRecord &record)
{
    const QString code = ctx.currentCode().trimmed();
    Connection &conn = ctx.connection();
    if (code.isEmpty()) return HookAnswer::Done;
    QString inUse = itemUseRefusal(code, conn);
    if (inUse.isEmpty()) {
        const std::optional<bool> sure = answeredYes(record.answers, kDeleteKey);
        if (!sure)
            return HookAnswer::asking(withDefault(
                Answer::No, {kDeleteKey, QStringLiteral("Are you sure you want to delete this record?"),
                             MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Delete Confirmation")}));
        if (!*sure) return HookAnswer::Done;
        Transaction tx(conn);
        // The stock lock before the item's row, in the saves' order: a bill of the item saved meanwhile is
        // seen here, or finds the item gone.
        lockItemStock(conn, {code});
        lockItemRow(conn, code);
        inUse = itemUseRefusal(code, conn);
        if (inUse.isEmpty()) {
            deleteBillItems({}, TxCode::BatchOpening, code, &conn);
            deleteBillItems({}, TxCode::ItemOpening, code, &conn);
            conn.execute(QStringLiteral("delete from Drav_Date_ItemTax where itemcode = ?"), {code});
            conn.execute(QStringLiteral("delete from item where code = ?"), {code});
            tx.commit();
        }
    }
    if (!inUse.isEmpty()) return HookAnswer::told(HookAnswer::Failed, inUse, MsgIcon::Information);
    ctx.requery();
    return HookAnswer::Done;
}

QString itemUseRefusal(const QString &code, Connection &conn)
{
    SqlResult q = conn.run(
        QStringLiteral("select billno from billtr where icode = ? and tc not in ('IO', 'CO')"), {code});
    QStringList bills;
    while (bills.size() < 10 && q.next())
        bills << toText(q.value(0)).trimmed();
    if (bills.isEmpty()) return {};
    // Ten numbers are followed by " ..." whether or not more rows exist.
    return QStringLiteral("Item cannot be deleted because some related entries exists in Bill No.\r\n") +
           bills.join(QLatin1Char(',')) + (bills.size() == 10 ? QStringLiteral(" ...") : QString());
}

} // namespace drav
