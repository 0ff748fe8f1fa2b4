#include "masters/master/MasterGridRows.h"

#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "masters/master/MasterModel.h"

namespace drav {

Recordset masterGridRows(const MasterDef &def, Connection &conn, const QString &order)
{
    QStringList cols;
    for (const FieldDef &f : def.fldcoll)
        cols << checkedColumn(def.tabname, f.fieldName.trimmed(), conn);
    // The condition is the master definition's own text, never typed by the user.
    QString sql =
        QStringLiteral("select %1 from %2").arg(cols.join(QLatin1Char(',')), checkedTable(def.tabname));
    if (!def.whereclause.trimmed().isEmpty()) sql += QStringLiteral(" where ") + def.whereclause;
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + conn.dialect().orderBy(checkedColumn(def.tabname, order, conn));
    return openRecordset(sql, {}, OpenOptions{&conn, false, false, {}});
}

HookAnswer saveMasterGridRows(Connection &conn, const QString &table,
                              const QList<QPair<QString, QVariantMap>> &rows,
                              const std::function<HookAnswer()> &okHook)
{
    Transaction tx(conn);
    const HookAnswer answer = okHook();
    // A refusal keeps the stored rows as they were, as the master form's own save does.
    if (answer == HookAnswer::Failed || answer == HookAnswer::Reject) {
        tx.rollback();
        return answer;
    }
    if (answer != HookAnswer::Done)
        for (const auto &[code, values] : rows)
            writeMasterRow(conn, table, values, false, code);
    tx.commit();
    return answer;
}

} // namespace drav
