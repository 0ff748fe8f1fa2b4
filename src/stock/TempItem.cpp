/*
 * Builds one SELECT for the item stock list over one of three sources: the per-account quantities
 * in tempitem, the balances kept on item, or balances worked out as of a date. Each source yields
 * the same column names, so the values, filters and order are wrapped round it without knowing
 * which was chosen. The temporary tables must be filled before the SELECT opens, and on the same
 * connection.
 */
#include "stock/TempItem.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/schema/Schema.h"
#include "stock/ItemBalance.h"
#include "stock/KeptStockInternal.h"
#include "stock/StockAsOn.h"

namespace drav {

namespace {

// The source columns an order may name; fillTempItem accepts the three worked-out values besides
// these. A column added to the sources has to be added here before the list can be ordered by it.
const QStringList kListColumns = {"code",    "name",     "grp",      "rate",  "prate",  "orate",
                                  "balance", "balance2", "balance3", "opbal", "opsrate"};

bool isCurrent(const QDateTime &asOn)
{
    // 01/01/2099 00:00 already counts as current, while 31/12/2098 23:59 is still worked out as of
    // its date.
    return !asOn.isValid() || asOn >= QDateTime(QDate(2099, 1, 1), QTime(0, 0));
}

const TableDef &tempItemDef()
{
    static const TableDef def =
        tableFromSpecs(QStringLiteral("tempitem"),
                       {"code,code char(20) not null", "name,name varchar(200) null",
                        "active,active char(1) null", "grp,grp char(10) null", "rate,rate decimal(20,3) null",
                        "prate,prate decimal(20,3) null", "orate,orate decimal(20,3) null",
                        "balance,balance decimal(20,3) null", "balance2,balance2 decimal(20,3) null",
                        "balance3,balance3 decimal(20,3) null", "tmpbal,tmpbal decimal(20,3) null",
                        "opsrate,opsrate decimal(20,3) null", "opbal,opbal decimal(20,3) null",
                        "tmpbal2,tmpbal2 decimal(20,3) null", "tmpbal3,tmpbal3 decimal(20,3) null"},
                       TableScope::Temp);
    return def;
}

// The per-account list, one row per item, in this connection's tempitem.
void fillAccountList(Connection &c, const TempItemRequest &r)
{
    const TableDef &def = tempItemDef();
    createWorkTable(c, def);
    // Clears what an earlier list on this connection left, or its items would appear again beside
    // the new ones.
    c.execute(QStringLiteral("DELETE FROM ") + def.name);
    // The items are read into memory and the result is closed with its block, before the loop
    // below runs further statements on the same connection.
    QList<QVariantList> rows;
    {
        SqlResult q =
            c.run(QStringLiteral("SELECT code, name, grp, rate, prate, orate, opbal, opsrate FROM item"));
        while (q.next()) {
            QVariantList row;
            // The eight columns of the SELECT, in the order the INSERT below binds them; the three
            // must change together.
            for (int i = 0; i < 8; ++i)
                row << q.value(i);
            rows << row;
        }
    }
    // The time of day in asOn is dropped: a request for 10:00 counts up to 23:59 of that day.
    const QDateTime cut(r.asOn.isValid() ? r.asOn.date() : QDate(2099, 1, 1), QTime(23, 59));
    for (const QVariantList &row : rows) {
        // Asked once per item, so the account list's time grows with the item master.
        double bal =
            getItemQtyAsOn(row.at(0).toString(), cut, false, r.account, r.byBillAccount, r.withX, &c);
        if (r.withX) bal = -bal;
        // The eight item values come first and the balance last, filling the nine placeholders.
        // balance2 and balance3 are not set, so they are NULL in the account list.
        c.execute(QStringLiteral(
                      "INSERT INTO %1 (code, name, grp, rate, prate, orate, opbal, opsrate, balance, active) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y')")
                      .arg(def.name),
                  QVariantList(row) << bal);
    }
}

} // namespace

Recordset fillTempItem(const TempItemRequest &r, Connection *conn)
{
    Connection &c = connOrMain(conn);
    QString source;
    // An account wins over the date test: even current figures are then worked out item by item.
    if (!r.account.trimmed().isEmpty()) {
        fillAccountList(c, r);
        source = QStringLiteral(
            "SELECT code, name, grp, rate, prate, orate, balance, balance2, balance3, opbal, opsrate "
            "FROM tempitem");
    } else if (isCurrent(r.asOn)) {
        source = QStringLiteral(
            "SELECT code, name, grp, rate, prate, orate, balance, balance2, balance3, opbal, opsrate "
            "FROM item");
    } else {
        // Has to run before the query, which reads its figures from the balance table. The inner
        // join lists only items that have a row there.
        updItemBalances(false, r.asOn, &c);
        source =
            QStringLiteral("SELECT item.code, item.name, item.grp, item.rate, item.prate, item.orate, "
                           "t.tmpbal AS balance, t.tmpbal2 AS balance2, t.tmpbal3 AS balance3, item.opbal, "
                           "item.opsrate FROM item INNER JOIN %1 t ON t.code = item.code")
                .arg(tempItemBalTable());
    }
    // The inner query gives every source the alias l. A balance of 10 at a prate of 4.5 gives a
    // purcstval of 45; a NULL balance or rate gives a NULL value.
    QString sql =
        QStringLiteral("SELECT l.*, (l.balance * l.prate) AS purcstval, (l.balance * l.rate) AS salestval, "
                       "(l.balance * l.orate) AS opstval FROM (%1) l")
            .arg(source);
    QStringList where;
    QVariantList params;
    // Compared at three decimals: 0.0004 and NULL are left out as zero, while -2 stays in the
    // list.
    if (!r.showZero) where << QStringLiteral("ROUND(COALESCE(l.balance, 0), 3) <> 0");
    if (!r.groups.isEmpty()) {
        const SqlPart in = c.dialect().inList(QStringLiteral("l.grp"), r.groups);
        where << in.sql;
        params << in.params;
    }
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    const QString order = r.orderColumn.trimmed();
    if (!order.isEmpty()) {
        // The column name goes into the statement's text, where it cannot be bound as a value, so
        // only names from the two lists are let through, in any case.
        if (!kListColumns.contains(order, Qt::CaseInsensitive) &&
            !QStringList{"purcstval", "salestval", "opstval"}.contains(order, Qt::CaseInsensitive))
            throw AppError(ErrGeneral, QStringLiteral("Unknown column %1 of the item list").arg(order));
        sql += QStringLiteral(" ORDER BY ") +
               c.dialect().orderBy(QStringLiteral("l.") + order.toLower(), !r.descending);
    }
    const KindHints hints{
        {QStringLiteral("purcstval"), ColumnKind::Amount}, {QStringLiteral("salestval"), ColumnKind::Amount},
        {QStringLiteral("opstval"), ColumnKind::Amount},   {QStringLiteral("balance"), ColumnKind::Amount},
        {QStringLiteral("balance2"), ColumnKind::Amount},  {QStringLiteral("balance3"), ColumnKind::Amount}};
    return Recordset::fromQuery(c, sql, params, hints);
}

} // namespace drav
