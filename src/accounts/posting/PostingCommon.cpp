/*
 * Holds the rules the posting code shares: how a side signs an amount, which accounts rows make up
 * a document, and how ledger balances follow those rows. Conditions travel as an SqlPart, text
 * plus bound values in the order of their marks, so one built by documentRows can serve both the
 * sum and the delete in removePostings. A ledger's balance is a kept running figure, so rows and
 * balance must change in the same transaction, under lockBooks.
 */
#include "accounts/posting/PostingCommon.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"

namespace drav {

int getDrCrSign(const QVariant &value)
{
    const QString v = toText(value).trimmed().toUpper();
    if (v == QLatin1String("D")) return 1;
    if (v == QLatin1String("C")) return -1;
    return 0;
}

Notice undefinedSide(const QVariant &value)
{
    return {QStringLiteral("drcr ") + toText(value) + QStringLiteral(" not defined "), MsgIcon::Exclamation};
}

SqlPart filterSql(const Connection &conn, const QString &table, const RowFilter &filter, const QString &alias)
{
    static const QStringList plain{QStringLiteral("="),   QStringLiteral("<>"), QStringLiteral("<"),
                                   QStringLiteral(">"),   QStringLiteral("<="), QStringLiteral(">="),
                                   QStringLiteral("LIKE")};
    SqlPart out;
    QStringList terms;
    for (const FilterTerm &t : filter) {
        // Column names and operators cannot be bound, so they enter the SQL text only after
        // checkedColumn or a match with a known operator; the values go in as bound parameters.
        QString col = checkedColumn(table, t.column, conn);
        if (!alias.isEmpty()) col = alias + QLatin1Char('.') + col;
        // Case and extra spaces do not matter: " not   in " is read as NOT IN.
        const QString op = t.op.simplified().toUpper();
        if (plain.contains(op)) {
            if (t.values.size() != 1)
                throw AppError(ErrGeneral, QStringLiteral("One value is needed for ") + op);
            terms << QStringLiteral("%1 %2 ?").arg(col, op);
            out.params << t.values.first();
        } else if (op == QLatin1String("IN") || op == QLatin1String("NOT IN")) {
            if (t.values.isEmpty()) {
                // An empty list still has a meaning: being in it is true for no row, and not being
                // in it is true for every row, even one with a null column.
                terms << (op == QLatin1String("IN") ? QStringLiteral("1=0") : QStringLiteral("1=1"));
                continue;
            }
            QStringList marks;
            for (const QVariant &v : t.values) {
                marks << QStringLiteral("?");
                out.params << v;
            }
            // Three values give "col IN (?,?,?)", with the parameters added in the same order.
            terms << QStringLiteral("%1 %2 (%3)").arg(col, op, marks.join(QLatin1Char(',')));
        } else if (op == QLatin1String("<> OR NULL")) {
            // Different from the value or null: a flag column where null means "not set".
            if (t.values.size() != 1)
                throw AppError(ErrGeneral, QStringLiteral("One value is needed for ") + op);
            terms << QStringLiteral("(%1 <> ? or %1 is null)").arg(col);
            out.params << t.values.first();
        } else if (op == QLatin1String("IS NULL") || op == QLatin1String("IS NOT NULL")) {
            terms << col + QLatin1Char(' ') + op;
        } else {
            throw AppError(ErrGeneral, QStringLiteral("Unknown filter operator: ") + t.op);
        }
    }
    out.sql = terms.join(QStringLiteral(" and "));
    return out;
}

SqlPart documentRows(const QString &billNo, const QString &tc, const QString &vcode, bool withTc)
{
    if (!billNo.trimmed().isEmpty())
        return {QStringLiteral(" billno = ? and tc = ? "), {rtrim(billNo), rtrim(tc)}};
    // Reached only with a blank bill number. If the voucher code is blank as well, this selects
    // rows stored with an empty code, so a caller that deletes must rule that out first, as
    // delPostings does.
    SqlPart p{QStringLiteral(" vcode = ? "), {rtrim(vcode)}};
    if (withTc && !tc.trimmed().isEmpty()) appendCond(p, QStringLiteral("tc = ?"), {rtrim(tc)});
    return p;
}

QString signedAmtSql()
{
    return QStringLiteral("(CASE WHEN drcr = 'D' THEN amt WHEN drcr = 'C' THEN -amt ELSE 0 END)");
}

QString creditNegatedAmtSql(const QString &table)
{
    const QString t = table.isEmpty() ? QString() : table + QLatin1Char('.');
    return QStringLiteral("(CASE WHEN %1drcr = 'C' THEN -%1amt ELSE %1amt END)").arg(t);
}

void lockBooks(Connection &conn)
{
    // Checked before the database kind, so a caller without a transaction fails on SQLite as well.
    // On PostgreSQL the lock lasts until the transaction ends; outside one it would be gone as
    // soon as the statement finished.
    if (!conn.inTransaction())
        throw AppError(ErrGeneral, QStringLiteral("The books' lock needs an open transaction."));
    if (!conn.isPostgresDb()) return;
    conn.run(QStringLiteral("SELECT pg_advisory_xact_lock(?, 1)"), {kBooksLockClass}).finish();
}

int adjustLedgerBalance(Connection &conn, const QString &ledgerTable, const QString &code, double delta)
{
    // Stored rounded to the three decimals the rebuild (updLedgerBalances) rounds its sums to, so the kept
    // balance of postings that net to nothing is 0 on SQLite too.
    const QString sql =
        QStringLiteral("update %1 set balance = round(COALESCE(balance,0) + ?, 3) + 0 where code = ?")
            .arg(checkedTable(ledgerTable));
    // The database adds to the balance it holds at that moment, with null taken as 0: 100 with a
    // delta of -40 becomes 60.
    return conn.execute(sql, {delta, rtrim(code)});
}

// A ledger debited 100 and credited 30 gives one entry of 70. A ledger whose rows cancel out still
// gives an entry of 0, which removePostings needs to tell "nothing to undo" from "no rows".
QList<LedgerEffect> postingEffects(Connection &conn, const SqlPart &rows)
{
    SqlResult q =
        conn.run(QStringLiteral("select acode, round(sum(%1),3) from accounts where %2 group by acode")
                     .arg(signedAmtSql(), rows.sql),
                 rows.params);
    QList<LedgerEffect> effects;
    while (q.next())
        effects.append({toText(q.value(0)), toNumber(q.value(1))});
    return effects;
}

QStringList removePostings(Connection &conn, const QString &ledgerTable, const SqlPart &rows)
{
    // Read under the books' lock, so no other PC's posting of the rows is half seen.
    lockBooks(conn);
    const QList<LedgerEffect> effects = postingEffects(conn, rows);
    // Every selected row falls in some group, so no group means nothing to undo or delete.
    if (effects.isEmpty()) return {};
    QStringList missing;
    // The sign is turned round: rows that had added 100 to a ledger now take 100 off. A missing
    // ledger is noted and the loop goes on, so its rows are deleted too.
    for (const auto &[acode, effect] : effects)
        if (adjustLedgerBalance(conn, ledgerTable, acode, -effect) == 0) missing << acode;
    // Must come after the effects are read, since they are summed from these very rows.
    conn.execute(QStringLiteral("delete from accounts where ") + rows.sql, rows.params);
    return missing;
}

// Meant for a "less than" comparison, which keeps a row at 23:59:59. The month and year carry
// over, so 31 December gives 1 January at 00:00.
QDateTime endOfDayBound(const QDate &date)
{
    return QDateTime(date.addDays(1), QTime(0, 0));
}

QString shortDate(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace drav
