/*
 * Builds SQL text with which the database itself makes large test data, and writes single bills
 * row by row for comparison. The small helpers at the top give each statement its counting source,
 * zero-padded codes, dates and ledger groups in the dialect of SQLite or PostgreSQL, and the codes
 * they form in SQL match those of ledgerCode and itemCode. The bulk makers insert from these,
 * commit, and in several cases then rebuild balances and refresh the planner's statistics. The raw
 * writers share one pattern: rows are inserted first, then the balances are moved by the same
 * amounts.
 */
#include "BenchData.h"

#include "billing/salebill/SaleBillDraft.h"
#include "core/db/Connection.h"
#include "core/settings/DefaultData.h"
#include "stock/BatchDetail.h"
#include "stock/BillItemColumns.h"
#include "stock/ItemBalance.h"
#include "stock/KeptStockInternal.h"

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace drav::bench {

namespace {

// The numbers 0 .. count-1 as column i: SQLite counts with a recursive query, PostgreSQL with a series.
QString numbers(const Connection &conn, int count)
{
    // `count` has to be at least 1: the SQLite query emits its row 0 whatever the bound, while the
    // series for a count of 0 is empty. With a count of 3 the bound is 2, and both forms give 0, 1
    // and 2.
    if (conn.isPostgresDb()) return QStringLiteral("generate_series(0, %1) AS n(i)").arg(count - 1);
    return QStringLiteral("(WITH RECURSIVE c(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
                          "SELECT i FROM c) n")
        .arg(count - 1);
}

// 'P' followed by `expr` zero-padded to `width` digits; a longer number is kept whole, as itemCode keeps it,
// so a shop of more items than the width holds still gives each item a code of its own.
QString padded(const Connection &conn, const char *prefix, const QString &expr, int width)
{
    // lpad cuts a text longer than the asked length, so that length is raised to the number's own:
    // 123456 at width 5 stays 123456.
    if (conn.isPostgresDb())
        return QStringLiteral("'%1' || lpad((%2)::text, greatest(%3, length((%2)::text)), '0')")
            .arg(QLatin1String(prefix), expr)
            .arg(width);
    // Zeros are put in front and the tail is taken: 42 at width 5 becomes 0000042, whose last five
    // characters are 00042. `expr` is pasted in twice. A modulo inside it needs a space after the
    // percent sign, because a percent sign directly followed by a digit is a place marker to the
    // later QString::arg calls.
    return QStringLiteral("'%1' || substr('%4' || (%2), -max(%3, length(%2)))")
        .arg(QLatin1String(prefix), expr)
        .arg(width)
        .arg(QString(width, QLatin1Char('0')));
}

// `start` plus `expr` seconds, as the stored timestamp.
QString dateAfter(const Connection &conn, const char *start, const QString &expr)
{
    if (conn.isPostgresDb())
        return QStringLiteral("timestamp '%1' + (%2) * interval '1 second'").arg(QLatin1String(start), expr);
    // The plus sign is fixed text in front of the number, so `expr` must not go below zero.
    return QStringLiteral("datetime('%1', '+' || (%2) || ' seconds')").arg(QLatin1String(start), expr);
}

// The position in this list is the rule for a ledger's group, used both in C++ by ledgerGroup and
// in SQL by groupOfLedger. kGroupCount has to follow the length of the list.
const char *const kGroups[] = {"CASH", "BANK", "SALE", "PURC", "DEBTOR", "CREDITOR", "EXPND", "EXPNI"};
constexpr int kGroupCount = 8;

// The group of ledger number `index` as makeLedgers gave it: the groups in turn by ledger number.
QString groupOfLedger(const QString &index)
{
    // Repeats in SQL what ledgerGroup works out in C++, which saves a join with CLIENT while rows
    // are made: ledger 10 leaves 10 % 8 = 2, which is SALE. There is no ELSE, so an index below
    // zero would give a null group.
    QString group = QStringLiteral("CASE (%1) % %2").arg(index).arg(kGroupCount);
    for (int g = 0; g < kGroupCount; ++g)
        group += QStringLiteral(" WHEN %1 THEN '%2'").arg(g).arg(QLatin1String(kGroups[g]));
    return group + QStringLiteral(" END");
}

} // namespace

QString ledgerCode(int i)
{
    // Four is the least width, not a limit: 42 gives L0042 and 12345 gives L12345. The SQL that
    // refers to ledgers pads with the same letter and width, and the two must change together.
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
    // The groups and the ledgers that refer to them are committed together.
    Transaction tx(conn);
    // Updates first and inserts only when no row was touched, so a group that is already there
    // keeps its name and gets no second row.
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
    // The stride of 7 reaches every ledger as long as `ledgers` is not a multiple of 7; with 100
    // ledgers the lines go to 0, 7, 14 and so on, and wrap round at 100. `ledgers` has to be above
    // zero, as it is the divisor.
    const QString index = QStringLiteral("((i * 7) % %1)").arg(ledgers);
    const QString group = groupOfLedger(index);
    Transaction tx(conn);
    conn.execute(
        QStringLiteral(
            "insert into accounts (drcr, acode, amt, vdate, vcode, tc, active, narr, grp, sgrp) select "
            "CASE WHEN i % 2 = 1 THEN 'C' ELSE 'D' END, %1, 10 + i % 97, %2, %3, 'JV', 'Y', "
            "'Generated line', %4, %4 from %5")
            .arg(padded(conn, "L", index, 4),
                 dateAfter(conn, "2019-04-01 10:00:00", QStringLiteral("(i % 365) * 86400")),
                 padded(conn, "V", QStringLiteral("i / 2"), 8), group, numbers(conn, count)));
    // Sets each balance afresh from all lines in accounts, debits counted as plus and credits as
    // minus, so it also holds when lines were there before. A ledger without lines has a null sum,
    // which COALESCE turns into 0.
    conn.execute(
        QStringLiteral("update CLIENT set balance = COALESCE((select round(sum(CASE WHEN drcr = 'D' "
                       "THEN amt ELSE -amt END), 3) from accounts where accounts.acode = CLIENT.code), 0)"));
    tx.commit();
    // Has to come after the commit, since PostgreSQL refuses VACUUM inside a transaction block. It
    // also gathers the statistics by which queries over the new rows are planned.
    conn.execute(conn.isPostgresDb() ? QStringLiteral("VACUUM ANALYZE accounts") : QStringLiteral("ANALYZE"));
}

void makeItems(Connection &conn, int count)
{
    Transaction tx(conn);
    // The balances start at 0, and makers of stock rows bring them up afterwards. The codes are
    // those itemCode gives for the same numbers.
    conn.execute(
        QStringLiteral("insert into item (code, name, grp, unit, balance, balance2, balance3) select "
                       "%1, 'Item ' || i, 'G1', 'NOS', 0, 0, 0 from %2")
            .arg(padded(conn, "I", QStringLiteral("i"), 5), numbers(conn, count)));
    tx.commit();
}

void makeBillRows(Connection &conn, int count, int items)
{
    Transaction tx(conn);
    // Each row is a bill of its own, with serial number 1 and its own number. At 40 seconds a row,
    // 1,576,800 rows fill two years of 365 days. The batch goes by i % 7 and the item by i %
    // `items`, so an item meets all seven batches when `items` is no multiple of 7: of 50000
    // items, item 3 is in B3 on row 3 and in B2 on row 50003.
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

void makeBatchHistory(Connection &conn, int items, int rowsPerBatch)
{
    makeItems(conn, items);
    conn.execute(QStringLiteral("update item set batchopt = 'Y'"));
    Transaction tx(conn);
    // The first `items` rows are the carried-in stock, one for each item; every later round of
    // `items` rows is one sale bill holding each item once.
    const QString first = QStringLiteral("i < %1").arg(items);
    // With 3 items and 4 rows per batch, row 7 is item 1 on bill H00000002 with serial number 2,
    // dated 2 * 7884000 seconds after the start. That item's batch ends at 10,000,000 less 3
    // sales. The product `items` * `rowsPerBatch` is an int and must fit one.
    conn.execute(
        QStringLiteral("insert into billtr (billno, tc, icode, codefld1, qty, qty2, qty3, ri, \"date\", sno, "
                       "rate, amt, acode) select CASE WHEN %1 THEN %2 ELSE %3 END, CASE WHEN %1 THEN 'CO' "
                       "ELSE 'SA' END, %2, 'B1', CASE WHEN %1 THEN 10000000 ELSE 1 END, 0, 0, CASE WHEN %1 "
                       "THEN 'R' ELSE 'I' END, %4, 1 + i % %5, 12.5, 12.5, 'PARTY' from %6")
            .arg(first, padded(conn, "I", QStringLiteral("i % %1").arg(items), 5),
                 padded(conn, "H", QStringLiteral("i / %1").arg(items), 8),
                 dateAfter(
                     conn, "2023-04-01 09:00:00",
                     QStringLiteral("(i / %1) * %2").arg(items).arg(31536000 / std::max(1, rowsPerBatch))))
            .arg(items)
            .arg(numbers(conn, items * rowsPerBatch)));
    tx.commit();
    // The insert above moves no kept figure, so the item balances and the batch table are built
    // from the rows once these are committed.
    updItemBalances(true, {}, &conn);
    ensureBatchDetailIndex(conn);
    rebuildBatchDetail(&conn);
    conn.execute(conn.isPostgresDb() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

void makePastSales(Connection &conn, int count)
{
    // Also keeps the division by `count` below from meeting a zero.
    if (count <= 0) return;
    const QString billNo = padded(conn, "Q", QStringLiteral("i"), 8);
    // The bills are spread evenly: 1000 bills lie 31536 seconds apart. The bill and both of its
    // voucher lines use this same text, so their dates agree.
    const QString when =
        dateAfter(conn, "2023-04-01 09:00:00", QStringLiteral("i * %1").arg(std::max(1, 31536000 / count)));
    Transaction tx(conn);
    conn.execute(QStringLiteral("insert into bill (billno, tc, ri, acode, saleac, ramt, amt, gtot, \"date\") "
                                "select %1, 'SA', 'I', 'PARTY', 'SALES', 250, 250, 250, %2 from %3")
                     .arg(billNo, when, numbers(conn, count)));
    // One pass for each side of the voucher. Both passes build the same codes from i, so bill 5
    // has its debit and its credit under SP00000005.
    for (const auto &[acode, drcr] : {std::pair{"PARTY", "D"}, std::pair{"SALES", "C"}}) {
        conn.execute(
            QStringLiteral("insert into accounts (vcode, tc, billno, acode, drcr, amt, vdate, active) "
                           "select %1, 'SA', %2, '%3', '%4', 250, %5, 'Y' from %6")
                .arg(padded(conn, "SP", QStringLiteral("i"), 8), billNo, QLatin1String(acode),
                     QLatin1String(drcr), when, numbers(conn, count)));
        // Moves the balance by the whole batch at once, +250000 for PARTY and -250000 for SALES at
        // 1000 bills. It is an update only, so the two ledgers have to be in CLIENT beforehand.
        // qstrcmp compares the text of the mark, where == would compare pointers.
        conn.execute(QStringLiteral("update CLIENT set balance = COALESCE(balance, 0) + ? where code = ?"),
                     {(qstrcmp(drcr, "D") == 0 ? 250.0 : -250.0) * count, QString::fromLatin1(acode)});
    }
    tx.commit();
    if (conn.isPostgresDb()) conn.execute(QStringLiteral("VACUUM ANALYZE bill, accounts"));
}

void makeOpeningStock(Connection &conn)
{
    // The join without a condition pairs every item with the numbers 0 to 6, so 1000 items give
    // 7000 rows and each item brings in 7,000,000 in all. The item code doubles as the bill
    // number. Items have to be made first, or nothing is inserted.
    conn.execute(
        QStringLiteral(
            "insert into billtr (billno, tc, icode, codefld1, qty, qty2, qty3, ri, \"date\", sno) "
            "select code, 'CO', code, 'B' || b.n, 1000000, 0, 0, 'R', ?, 1 from item, (select 0 as n "
            "union all select 1 union all select 2 union all select 3 union all select 4 union all "
            "select 5 union all select 6) b"),
        {QDateTime(QDate(2023, 4, 1), QTime(0, 0))});
    ensureBatchDetailIndex(conn);
    rebuildBatchDetail(&conn);
    updItemBalances(true, {}, &conn);
}

void moveRawStock(Connection &conn, const QString &icode, const QString &batch, double qty)
{
    // Both are relative updates and add no row: an item or batch that has none yet stays without
    // one. On PostgreSQL each update holds its row's lock until the transaction ends, which is why
    // the order of a bill's items matters.
    conn.execute(QStringLiteral("update item set balance = balance + ? where code = ?"), {qty, icode});
    conn.execute(QStringLiteral("update item_Batch_Detail set qty = qty + ? where icode = ? and Batchno = ?"),
                 {qty, icode, batch});
}

void writeRawVoucher(Connection &conn, const QString &billNo, const QString &tc, const QString &debit,
                     const QString &credit, double amount, const QDateTime &when)
{
    // The debit is written first, then the credit, each followed by its ledger's balance:
    // +`amount` for the debited, -`amount` for the credited. The balance must hold a number
    // already, since adding to a null leaves null. No transaction is opened here; that is left to
    // the caller.
    for (const auto &[acode, drcr] : {std::pair{debit, "D"}, std::pair{credit, "C"}}) {
        conn.execute(
            QStringLiteral("insert into accounts (vcode, tc, billno, acode, drcr, amt, vdate) values "
                           "(?, ?, ?, ?, ?, ?, ?)"),
            {billNo, tc, billNo, acode, QString::fromLatin1(drcr), amount, when});
        conn.execute(QStringLiteral("update CLIENT set balance = balance + ? where code = ?"),
                     {qstrcmp(drcr, "D") == 0 ? amount : -amount, acode});
    }
}

void writeRawBillLines(Connection &c, QList<BillItemRow> lines, const QString &billNo, const QString &party,
                       const QDateTime &when, const QString &tc, const QString &stockMark)
{
    // Only the mark R adds to the stock; every other mark takes from it.
    const double sign = stockMark == QLatin1String("R") ? 1 : -1;
    int sno = 0;
    // `lines` is the function's own copy, so filling in the bill's number, party, date and marks
    // does not touch the caller's rows. Serial numbers start at 1 on each call.
    for (BillItemRow &r : lines) {
        r.billNo = billNo;
        r.acode = party;
        r.date = when;
        r.tc = tc;
        r.stockMark = stockMark;
        const UpdateCollection cols = billItemColumns(r, r.tc, ++sno, QString(), QString());
        QStringList names, marks;
        QVariantList values;
        for (const UpdateData &d : cols.items()) {
            // Quoted so that a column named like an SQL word, such as date, is accepted, and in
            // lower case because PostgreSQL stores unquoted names that way and matches quoted ones
            // exactly.
            names << QLatin1Char('"') + d.column.toLower() + QLatin1Char('"');
            marks << QStringLiteral("?");
            values << d.value;
        }
        c.execute(QStringLiteral("insert into billtr (%1) values (%2)")
                      .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                  values);
        moveRawStock(c, r.icode, r.batchNo, sign * r.qty);
    }
}

void writeRawSale(Connection &c, const SaleBillDraft &b)
{
    // The two writers called below open no transaction of their own, so the bill, its rows, the
    // stock and the ledger balances all become visible at the one commit.
    Transaction tx(c);
    c.execute(QStringLiteral("insert into bill (billno, tc, ri, acode, saleac, ramt, amt, gtot, \"date\") "
                             "values (?, 'SA', 'I', ?, ?, ?, ?, ?, ?)"),
              {b.billNo, b.partyCode, b.saleAccount, b.net, b.net, b.net, b.date});
    writeRawBillLines(c, b.lines, b.billNo, b.partyCode, b.date, QStringLiteral("SA"), QStringLiteral("I"));
    writeRawVoucher(c, b.billNo, QStringLiteral("SA"), b.partyCode, b.saleAccount, b.net, b.date);
    tx.commit();
}

BillItemRow oneUnitLine(const QString &icode)
{
    // Batch B1 is among those that makeOpeningStock and makeBatchHistory give each item, so the
    // stock update finds its row. `amt` is set by hand and has to stay `qty` times `rate`.
    BillItemRow r;
    r.icode = icode;
    r.desc = QStringLiteral("Item ") + icode;
    r.batchNo = QStringLiteral("B1");
    r.qty = 1;
    r.rate = 12.5;
    r.amt = 12.5;
    return r;
}

QStringList drawnItems(const QStringList &items, int count, QRandomGenerator &pick)
{
    // Places in `items` are shuffled instead of the codes, so that sorting them later brings back
    // the shop's order.
    std::vector<int> places(size_t(items.size()));
    for (size_t i = 0; i < places.size(); ++i)
        places[i] = int(i);
    // A `count` above the number of items yields them all, and an empty list yields none; it must
    // not be negative. Step i swaps in a place from i to the end, so none is drawn twice: for 2 of
    // 5 items, the first draw is from places 0 to 4 and the second from 1 to 4.
    const int n = std::min(count, int(places.size()));
    // The first places of a partial shuffle.
    for (int i = 0; i < n; ++i)
        std::swap(places[size_t(i)], places[size_t(i + int(pick.bounded(int(places.size()) - i)))]);
    std::sort(places.begin(), places.begin() + n);
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << items.at(places[size_t(i)]);
    return out;
}

SaleBillDraft oneUnitSale(const QStringList &items, const QDateTime &when)
{
    SaleBillDraft b;
    b.tc = TxCode::Sale;
    b.typeOfSale = SaleKind::Cash;
    b.date = when;
    b.partyCode = QStringLiteral("PARTY");
    b.partyName = QStringLiteral("Ledger PARTY");
    b.saleAccount = QStringLiteral("SALES");
    double total = 0;
    for (const QString &code : items) {
        b.lines << oneUnitLine(code);
        total += b.lines.back().amt;
    }
    // No discount or tax is set, so the four totals are equal: three items give 37.5 in each.
    b.itemsTotal = b.amountAfterDiscount = b.net = b.grossTotal = total;
    return b;
}

void makeBills(Connection &conn, int count, const QString &tc, const QString &ri, const QString &party,
               const QString &account)
{
    // The ledgers are added by plain inserts, without looking for existing rows, so `party` and
    // `account` should be two new codes.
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

namespace drav::bench {

namespace {

// The bill's code by its number: a purchase in 25, a return in 25, else a sale.
QString yearBillTc(const QString &bill)
{
    // Bills 0, 25 and 50 are purchases and 13, 38 and 63 returns. The stock marks R and S in
    // makeYearShop test the same remainders and must be kept in step with these.
    return QStringLiteral("CASE (%1) % 25 WHEN 0 THEN 'PU' WHEN 13 THEN 'SR' ELSE 'SA' END").arg(bill);
}

} // namespace

void makeYearShop(Connection &conn, const YearShopSize &size)
{
    // Comes before makeLedgers, which updates the groups it finds and inserts only the others.
    createDefaultData(&conn);
    makeLedgers(conn, size.ledgers);
    makeItems(conn, size.items);
    // The bounds of 1 keep the divisions below from meeting a zero. The default sizes give 1300000
    // / 5 = 260000 bills, 121 seconds apart, the last about 364 days after the first. A remainder
    // is dropped: 1003 rows at 5 a bill become 200 bills and 1000 rows.
    const int lines = std::max(1, size.billLines);
    const int bills = std::max(1, size.billRows / lines);
    const int step = std::max(1, 365 * 86400 / bills); // seconds between bills over the year
    const QString party = padded(conn, "L", QStringLiteral("(i * 13) % %1").arg(size.ledgers), 4);
    Transaction tx(conn);
    // Takes the number back out of the code, I00050 giving 50, so every code in item has to be one
    // letter followed by digits.
    conn.execute(QStringLiteral("update item set taxp = 12, prate = 10, Ish1 = CASE WHEN %1 % 50 = 0 THEN 1 "
                                "ELSE 0 END")
                     .arg(QStringLiteral("cast(substr(code, 2) as integer)")));
    conn.execute(
        QStringLiteral(
            "insert into bill (billno, tc, billtype, ri, acode, saleac, partyname, billusername, patType, "
            "patno, consname, gtot, amt, staxamt, ramt, \"date\") select %1, %2, CASE WHEN i % 3 = 0 THEN "
            "'R' ELSE 'C' END, CASE (i % 25) WHEN 0 THEN 'R' WHEN 13 THEN 'S' ELSE 'I' END, %3, CASE WHEN "
            "i % 25 = 0 THEN 'PURC' ELSE 'SALE' END, CASE WHEN i % 10 = 0 THEN '' ELSE 'Patient ' || (i "
            "% 5000) END, 'CLERK' || (i % 5), CASE WHEN i % 2 = 0 THEN 'OPD' ELSE 'IPD' END, 'R' || (i "
            "% 9000), 'Dr ' || (i % 40), 500, 500, 50, 550, %4 from %5")
            .arg(padded(conn, "Y", QStringLiteral("i"), 8), yearBillTc(QStringLiteral("i")), party,
                 dateAfter(conn, "2023-04-01 08:00:00", QStringLiteral("i * %1").arg(step)),
                 numbers(conn, bills)));
    // The bill's rows: the bill's code, date and party; purchases bring in 20 to 29, sales take 1 to 5.
    // Items spread by a prime stride, kept within 32-bit integers.
    const QString bill = QStringLiteral("(i / %1)").arg(lines);
    // The inner modulo comes first to keep the product small: 49999 * 7919 is about 396 million,
    // while row 1,299,999 times 7919 would pass the 32-bit limit of about 2147 million. This holds
    // up to roughly 271,000 items.
    const QString item =
        QStringLiteral("CASE WHEN i % 40 = 0 THEN 0 ELSE ((i % %1) * 7919) % %1 END").arg(size.items);
    conn.execute(
        QStringLiteral(
            "insert into billtr (billno, tc, icode, codefld1, qty, qty2, qty3, ri, \"date\", sno, rate, "
            "amt, taxp, discp, MRP, acode, expdt, username) select %1, %2, %3, 'B' || (i % 7), CASE WHEN "
            "%4 % 25 = 0 THEN 20 + i % 10 ELSE 1 + i % 5 END, 0, 0, CASE (%4 % 25) WHEN 0 THEN 'R' WHEN "
            "13 THEN 'S' ELSE 'I' END, %5, 1 + i % %9, 12.5, 12.5 * CASE WHEN %4 % 25 = 0 THEN 20 + i % 10 "
            "ELSE 1 + i % 5 END, CASE (i % 3) WHEN 0 THEN 5 WHEN 1 THEN 12 ELSE 18 END, 1, 20, %6, %7, "
            "'CLERK' || (%4 % 5) from %8")
            .arg(padded(conn, "Y", bill, 8), yearBillTc(bill), padded(conn, "I", item, 5), bill,
                 dateAfter(conn, "2023-04-01 08:00:00", QStringLiteral("%1 * %2").arg(bill).arg(step)),
                 padded(conn, "L", QStringLiteral("(%1 * 13) % %2").arg(bill).arg(size.ledgers), 4),
                 dateAfter(conn, "2025-04-01 08:00:00", QStringLiteral("%1 * %2").arg(bill).arg(step)),
                 numbers(conn, bills * lines))
            .arg(lines));
    // Voucher lines over the year: every fourth the busy ledger's, the rest spread.
    const QString index =
        QStringLiteral("CASE WHEN i % 4 = 0 THEN 0 ELSE (i * 7) % %1 END").arg(size.ledgers);
    const QString group = groupOfLedger(index);
    // The 366 days reach 31 March 2024, as the year holds a leap day. The seconds added to 10:00
    // stay under ten hours, so a line never slips into the next day.
    conn.execute(
        QStringLiteral(
            "insert into accounts (drcr, acode, amt, vdate, vcode, tc, active, narr, narr2, grp, sgrp) "
            "select CASE WHEN i % 2 = 1 THEN 'C' ELSE 'D' END, %1, 10 + i % 97, %2, %3, 'JV', 'Y', "
            "'Generated line', 'Counter account', %4, %4 from %5")
            .arg(padded(conn, "L", index, 4),
                 dateAfter(conn, "2023-04-01 10:00:00", QStringLiteral("(i % 366) * 86400 + i % 36000")),
                 padded(conn, "V", QStringLiteral("i / 2"), 8), group, numbers(conn, size.voucherLines)));
    // Counts the generated voucher lines, since the bills made above write nothing to accounts.
    conn.execute(
        QStringLiteral("update CLIENT set balance = COALESCE((select round(sum(CASE WHEN drcr = 'D' "
                       "THEN amt ELSE -amt END), 3) from accounts where accounts.acode = CLIENT.code), 0)"));
    tx.commit();
    updItemBalances(true, QDateTime(), &conn);
    rebuildBatchDetail(&conn);
    conn.execute(conn.isPostgresDb() ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

} // namespace drav::bench
