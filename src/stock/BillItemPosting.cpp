#include "stock/BillItemPosting.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "stock/BillItems.h"

namespace drav {

void delBillItems(const QString &billNo, const QString &tc, const QString &icode, Connection *conn)
{
    // The stock module takes the rows' stock back from the items and their batches in the same transaction.
    deleteBillItems(billNo, tc, icode, conn);
}

namespace {

// The purchase bill that sale `billNo` drew `icode` from, or empty.
QString storedRowRef(Connection &c, const QString &column, const QString &billNo, const QString &tc, const QString &icode)
{
    SqlResult r = c.run(QStringLiteral("select %1 from billtr where billno = ? and tc = ? and icode = ?").arg(column),
                        {rtrim(billNo), tc, rtrim(icode)});
    return r.next() ? getStrVal(r.value(0)).trimmed() : QString();
}

bool billHasItem(Connection &c, const QString &billNo, const QString &icode)
{
    SqlResult r = c.run(QStringLiteral("select count(*) from billtr where billno = ? and icode = ?"),
                        {rtrim(billNo), rtrim(icode)});
    return r.next() && getNumVal(r.value(0)) > 0;
}

// Sets efsabillno and efpubillno of each row by its own transaction code.
void setBillReferences(Connection &c, QList<BillItemRow> &rows)
{
    QStringList codes;
    for (const BillItemRow &r : rows) codes << r.icode.trimmed();
    for (BillItemRow &r : rows) {
        const QString tc = r.tc.trimmed().toUpper();
        const QString prv = r.previousBillNo.trimmed();
        if (tc == QLatin1String("SA")) {
            r.efSaleBillNo = r.billNo;
            r.efPurchaseBillNo.clear();
            if (!prv.isEmpty() && billHasItem(c, prv, r.icode)) r.efPurchaseBillNo = prv;
        } else if (tc == QLatin1String("PU")) {
            r.efSaleBillNo.clear();
            r.efPurchaseBillNo = r.billNo;
        } else if (tc == QLatin1String("SR")) {
            r.efSaleBillNo = prv;
            r.efPurchaseBillNo.clear();
            if (!prv.isEmpty()) r.efPurchaseBillNo = storedRowRef(c, QStringLiteral("efpubillno"), prv, QStringLiteral("SA"), r.icode);
        } else if (tc == QLatin1String("PR")) {
            r.efPurchaseBillNo = prv;
            r.efSaleBillNo.clear();
        }
    }
    // Rows of sales and returns that pointed at this purchase for items it no longer holds lose the reference.
    const BillItemRow &first = rows.first();
    if (first.tc.trimmed().toUpper() == QLatin1String("PU")) {
        const SqlPart kept = c.dialect().inList(QStringLiteral("icode"), codes);
        c.execute(QStringLiteral("update billtr set efpubillno = '' where efpubillno = ? and tc in ('SA','SR','PR') and not") +
                      kept.sql,
                  QVariantList{rtrim(first.billNo)} + kept.params);
    }
}

} // namespace

bool postBillItems(QList<BillItemRow> &rows, const QStringList &extraColumns, QString &tc, const QString &affectStock,
                   Connection *conn)
{
    if (rows.isEmpty()) return false;
    Connection &c = connOrMain(conn);
    Transaction tx(c);
    setBillReferences(c, rows);
    saveBillItems(rows, tc, true, &c, affectStock.trimmed().toUpper() != QLatin1String("N"));
    // The references and the caller's extra columns go onto the rows just written, found by position.
    const BillItemRow &first = rows.first();
    const bool byItem = tc == QLatin1String("CO") || tc == QLatin1String("IO") || tc == QLatin1String("PO");
    QString where = byItem ? QStringLiteral("icode = ? and tc = ?") : QStringLiteral("billno = ? and tc = ?");
    QVariantList key{rtrim(byItem ? first.icode : first.billNo), tc};
    if (tc == QLatin1String("PO")) {
        where += QStringLiteral(" and acode = ?");
        key << rtrim(first.acode);
    }
    for (int i = 0; i < rows.size(); ++i)
        c.execute(QStringLiteral("update billtr set efsabillno = ?, efpubillno = ? where %1 and sno = ?").arg(where),
                  QVariantList{rows[i].efSaleBillNo, rows[i].efPurchaseBillNo} + key + QVariantList{i + 1});
    for (const QString &extra : extraColumns) {
        const QString column = extra.section(QLatin1Char('`'), 0, 0).trimmed();
        c.execute(QStringLiteral("update billtr set %1 = ? where %2")
                      .arg(checkedColumn(QStringLiteral("billtr"), column, c), where),
                  QVariantList{extra.section(QLatin1Char('`'), 1)} + key);
    }
    tx.commit();
    return true;
}

int getTcSign(const QString &tc)
{
    const QString c = tc.trimmed().toUpper();
    if (c == QLatin1String("SA") || c == QLatin1String("PR")) return -1;
    if (c == QLatin1String("ST") || c == QLatin1String("PU") || c == QLatin1String("SR")) return 1;
    msgBox(QStringLiteral("TC ") + tc + QStringLiteral(" not defined "), MsgButtons::Ok,
           MsgIcon::Exclamation);
    return 0;
}

int getRiSign(const QVariant &ri)
{
    const QString r = getStrVal(ri).trimmed().toUpper();
    if (r == QLatin1String("I")) return -1;
    if (r == QLatin1String("R") || r == QLatin1String("S")) return 1;
    return 0;
}

} // namespace drav
