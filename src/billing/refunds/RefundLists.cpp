/*
 * Builds the queries and LookupRequest descriptions behind the refund windows' stepping and pick
 * lists, and reads a tax category's forms. Stepping and the saved refunds list share one private
 * filter, so both cover the same set of rows. The list functions run no query of their own: they
 * fill a request and hand it back, while the stepping and the form lookup read the database at
 * once.
 */
#include "billing/refunds/RefundLists.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"

namespace drav {

namespace {

// The saved refunds a window of this kind steps through and lists: the indoor patients' ones or the
// counter's, cash or credit as the window's menu item says.
QString refundFilter(RefundKind kind, bool credit)
{
    // COALESCE makes a NULL column count as blank. A refund whose billtype is NULL is thus listed
    // as cash; a bare NULL <> 'R' is not true in SQL and would drop it from both the cash and the
    // credit windows.
    return QStringLiteral("tc = 'ST' AND COALESCE(TRIM(hospsale), '') = ") +
           (kind == RefundKind::Ipd ? QStringLiteral("'R'") : QStringLiteral("''")) +
           QStringLiteral(" AND ") +
           (credit ? QStringLiteral("billtype = 'R'") : QStringLiteral("COALESCE(billtype, '') <> 'R'"));
}

} // namespace

QString adjacentRefundNo(RefundKind kind, bool credit, const QString &shown, bool forward, Connection *conn)
{
    const QString from = shown.trimmed();
    // The nearest neighbour is the smallest number above the shown one, or the largest below it.
    // With 101, 103 and 107 saved and 103 shown, forward gives 107 and backward 101.
    QString sql = QStringLiteral("SELECT %1(billno) FROM bill WHERE ")
                      .arg(forward ? QStringLiteral("MIN") : QStringLiteral("MAX")) +
                  refundFilter(kind, credit);
    QVariantList params;
    if (!from.isEmpty()) {
        sql += forward ? QStringLiteral(" AND billno > ?") : QStringLiteral(" AND billno < ?");
        params << from;
    }
    SqlResult q = connOrMain(conn).run(sql, params);
    // MIN and MAX without GROUP BY give one row even when nothing matches, so the end of the
    // series arrives as a NULL value and not as a missing row.
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

LookupRequest savedRefundsList(RefundKind kind, bool credit, Connection *conn)
{
    const QString filter = refundFilter(kind, credit);
    LookupRequest r;
    r.keyColumn = QStringLiteral("billno");
    r.table = QStringLiteral("bill");
    // The column name date is also an SQL type name, so the connection's dialect quotes it.
    r.listQuery = QStringLiteral("SELECT billno, %1, amt FROM bill WHERE ")
                      .arg(connOrMain(conn).dialect().quoteIdent(QStringLiteral("date"))) +
                  filter;
    r.sortColumn = QStringLiteral("billno");
    r.orders = QStringLiteral("Billno`Date");
    r.extraCondition = filter;
    r.caption = QStringLiteral("Search form");
    return r;
}

LookupRequest refundSaleBillsList(RefundKind kind, const QString &typed, Connection *conn)
{
    // These conditions must agree with what saleBillRefusal accepts, or a bill picked from the
    // list would be refused as not found. Cancelled bills are still listed here and get their own
    // refusal there.
    const QString cond = kind == RefundKind::Ipd
                             ? QStringLiteral("tc = 'SA' AND hospsale = 'S'")
                             : QStringLiteral("tc = 'SA' AND COALESCE(TRIM(hospsale), '') = ''");
    LookupRequest r;
    r.value = typed.trimmed();
    r.keyColumn = QStringLiteral("billno");
    r.table = QStringLiteral("bill");
    r.listQuery = QStringLiteral("SELECT billno, %1, partyname, ramt FROM bill WHERE ")
                      .arg(connOrMain(conn).dialect().quoteIdent(QStringLiteral("date"))) +
                  cond;
    r.sortColumn = QStringLiteral("billno");
    r.orders = QStringLiteral("Billno`Partyname`date");
    r.extraCondition = cond;
    r.caption = QStringLiteral("Search form");
    return r;
}

LookupRequest refundTaxCategoryList(const QString &typed)
{
    LookupRequest r;
    r.value = typed.trimmed();
    r.keyColumn = QStringLiteral("code");
    r.table = QStringLiteral("stax");
    r.listQuery = QStringLiteral("select code, name from stax");
    r.sortColumn = QStringLiteral("code");
    r.caption = QStringLiteral("Search form");
    return r;
}

LookupRequest refundSaleAccountList(const QString &typed)
{
    const QString cond = QStringLiteral("sgrp IN ('SALE', 'SALERETU')");
    LookupRequest r;
    r.value = typed.trimmed();
    r.keyColumn = QStringLiteral("code");
    r.table = QStringLiteral("client");
    r.listQuery = QStringLiteral("select code, name from client where ") + cond;
    r.sortColumn = QStringLiteral("name");
    r.orders = QStringLiteral("NAME");
    // The condition is handed over a second time beside the query that already contains it; both
    // come from cond so that they cannot differ.
    r.extraCondition = cond;
    r.caption = QStringLiteral(" Select Sale Account ");
    return r;
}

QStringList refundTaxForms(const QString &category, Connection *conn)
{
    QStringList forms;
    if (category.isEmpty()) return forms;
    SqlResult q = connOrMain(conn).run(
        QStringLiteral("select form1, form2, form3, form4, form5 from stax where code = ?"), {category});
    // Forms keep the order form1 to form5, and a form that appears twice is listed twice.
    while (q.next())
        for (int c = 0; c < 5; ++c)
            if (const QString form = toText(q.value(c)).trimmed(); !form.isEmpty()) forms << form;
    return forms;
}

} // namespace drav
