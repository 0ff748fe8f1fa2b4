#include "BenchData.h"

#include "core/db/Connection.h"

namespace drav::bench {

namespace {

// The numbers 0 .. count-1 as column i: SQLite counts with a recursive query, PostgreSQL with a series.
QString numbers(const Connection &conn, int count)
{
    if (conn.isPostgresDb()) return QStringLiteral("generate_series(0, %1) AS n(i)").arg(count - 1);
    return QStringLiteral("(WITH RECURSIVE c(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
                          "SELECT i FROM c) n")
        .arg(count - 1);
}

// 'P' followed by `expr` zero-padded to `width` digits.
QString padded(const Connection &conn, const char *prefix, const QString &expr, int width)
{
    if (conn.isPostgresDb())
        return QStringLiteral("'%1' || lpad((%2)::text, %3, '0')")
            .arg(QLatin1String(prefix), expr)
            .arg(width);
    return QStringLiteral("'%1' || substr('%4' || (%2), -%3)")
        .arg(QLatin1String(prefix), expr)
        .arg(width)
        .arg(QString(width, QLatin1Char('0')));
}

// `start` plus `expr` seconds, as the stored timestamp.
QString dateAfter(const Connection &conn, const char *start, const QString &expr)
{
    if (conn.isPostgresDb())
        return QStringLiteral("timestamp '%1' + (%2) * interval '1 second'").arg(QLatin1String(start), expr);
    return QStringLiteral("datetime('%1', '+' || (%2) || ' seconds')").arg(QLatin1String(start), expr);
}

const char *const kGroups[] = {"CASH", "BANK", "SALE", "PURC", "DEBTOR", "CREDITOR", "EXPND", "EXPNI"};
constexpr int kGroupCount = 8;

} // namespace

QString ledgerCode(int i)
{
    return QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0'));
}

QString itemCode(int i)
{
    return QStringLiteral("I%1").arg(i, 5, 10, QLatin1Char('0'));
}

QString ledgerGroup(int i)
{
    return QString::fromLatin1(kGroups[i % kGroupCount]);
}

void makeLedgers(Connection &conn, int count)
{
    Transaction tx(conn);
    for (const char *g : kGroups)
        if (conn.execute(QStringLiteral("update pgroup set subgrp = ? where code = ?"),
                         {QString::fromLatin1(g), QString::fromLatin1(g)}) == 0)
            conn.execute(QStringLiteral("insert into pgroup (code, name, subgrp) values (?, ?, ?)"),
                         {QString::fromLatin1(g), QString::fromLatin1(g), QString::fromLatin1(g)});
    for (int i = 0; i < count; ++i) {
        const QString g = ledgerGroup(i);
        conn.execute(
            QStringLiteral("insert into CLIENT (code, name, grp, sgrp, balance) values (?, ?, ?, ?, 0)"),
            {ledgerCode(i), QStringLiteral("Ledger %1").arg(i), g, g});
    }
    tx.commit();
}

void makeVoucherLines(Connection &conn, int count, int ledgers)
{
    const QString index = QStringLiteral("((i * 7) % %1)").arg(ledgers);
    // The ledger's group as makeLedgers gave it: the groups in turn by ledger number.
    QString group = QStringLiteral("CASE (%1 % %2)").arg(index).arg(kGroupCount);
    for (int g = 0; g < kGroupCount; ++g)
        group += QStringLiteral(" WHEN %1 THEN '%2'").arg(g).arg(QLatin1String(kGroups[g]));
    group += QStringLiteral(" END");
    Transaction tx(conn);
    conn.execute(
        QStringLiteral(
            "insert into accounts (drcr, acode, amt, vdate, vcode, tc, active, narr, grp, sgrp) select "
            "CASE WHEN i % 2 = 1 THEN 'C' ELSE 'D' END, %1, 10 + i % 97, %2, %3, 'JV', 'Y', "
            "'Generated line', %4, %4 from %5")
            .arg(padded(conn, "L", index, 4),
                 dateAfter(conn, "2019-04-01 10:00:00", QStringLiteral("(i % 365) * 86400")),
                 padded(conn, "V", QStringLiteral("i / 2"), 8), group, numbers(conn, count)));
    conn.execute(
        QStringLiteral("update CLIENT set balance = COALESCE((select round(sum(CASE WHEN drcr = 'D' "
                       "THEN amt ELSE -amt END), 3) from accounts where accounts.acode = CLIENT.code), 0)"));
    tx.commit();
    conn.execute(conn.isPostgresDb() ? QStringLiteral("VACUUM ANALYZE accounts") : QStringLiteral("ANALYZE"));
}

void makeItems(Connection &conn, int count)
{
    Transaction tx(conn);
    conn.execute(
        QStringLiteral("insert into item (code, name, grp, unit, balance, balance2, balance3) select "
                       "%1, 'Item ' || i, 'G1', 'NOS', 0, 0, 0 from %2")
            .arg(padded(conn, "I", QStringLiteral("i"), 5), numbers(conn, count)));
    tx.commit();
}

void makeBillRows(Connection &conn, int count, int items)
{
    Transaction tx(conn);
    conn.execute(
        QStringLiteral(
            "insert into billtr (billno, tc, icode, codefld1, qty, qty2, qty3, ri, \"date\", sno, "
            "rate, amt, MRP, acode) select %1, CASE WHEN i % 6 = 0 THEN 'PU' ELSE 'SA' END, %2, "
            "'B' || (i % 7), 1 + i % 5, 0, 0, CASE WHEN i % 6 = 0 THEN 'R' ELSE 'I' END, %3, 1, 12.5, "
            "12.5 * (1 + i % 5), 20, 'CASH' from %4")
            .arg(padded(conn, "H", QStringLiteral("i"), 8),
                 padded(conn, "I", QStringLiteral("i % %1").arg(items), 5),
                 dateAfter(conn, "2023-04-01 09:00:00", QStringLiteral("i * 40")), numbers(conn, count)));
    tx.commit();
    conn.execute(conn.isPostgresDb() ? QStringLiteral("VACUUM ANALYZE billtr") : QStringLiteral("ANALYZE"));
}

void makeBills(Connection &conn, int count, const QString &tc, const QString &ri, const QString &party,
               const QString &account)
{
    Transaction tx(conn);
    conn.execute(QStringLiteral("insert into bill (billno, tc, ri, acode, saleac, ramt, amt, gtot, \"date\") "
                                "select %1, ?, ?, ?, ?, 100, 100, 100, '2023-04-01 09:00:00' from %2")
                     .arg(padded(conn, "H", QStringLiteral("i"), 8), numbers(conn, count)),
                 {tc, ri, party, account});
    for (const QString &code : {party, account})
        conn.execute(
            QStringLiteral("insert into CLIENT (code, name, grp, sgrp, balance) values (?, ?, 'GEN', "
                           "'SUB', 0)"),
            {code, code});
    tx.commit();
}

} // namespace drav::bench
