/*
 * Reads what an account still owes, voucher by voucher, and the contact details of a set of
 * ledgers. outstandingOf nets the lines in the database and then spreads the credits over the
 * debits in memory. ledgerList and addressListing only choose a condition and a sort order and
 * leave the reading to contacts. findByFirstLetter searches text already in memory and needs no
 * connection.
 */
#include "accounts/books/Listings.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"

#include <algorithm>

namespace drav {

namespace {

// The text form is tried first and the variant's own conversion second; when neither works the
// result is an invalid date.
QDateTime readDate(const QVariant &v)
{
    const QDateTime dt = parseDateTime(toText(v));
    return dt.isValid() ? dt : v.toDateTime();
}

// The condition and the order become part of the SQL text, so callers pass fixed wording there and
// put entered values in params.
QList<LedgerContact> contacts(Connection &c, const QString &where, const QVariantList &params,
                              const QString &order)
{
    QList<LedgerContact> out;
    SqlResult r =
        c.run(QStringLiteral("select code, name, phone1, phone2, phone3, addr1, addr2, addr3, email "
                             "from client where %1 order by %2")
                  .arg(where, order),
              params);
    while (r.next()) {
        LedgerContact l;
        // Both arrays run in step: fields[i] takes column columns[i]. A new field needs an entry
        // in each and a higher loop bound.
        QString *fields[] = {&l.code,  &l.phone1, &l.phone2, &l.phone3,
                             &l.addr1, &l.addr2,  &l.addr3,  &l.email};
        const int columns[] = {0, 2, 3, 4, 5, 6, 7, 8};
        for (int i = 0; i < 8; ++i)
            *fields[i] = toText(r.value(columns[i])).trimmed();
        l.name = toText(r.value(1)).trimmed();
        out << l;
    }
    return out;
}

} // namespace

Outstanding outstandingOf(const QString &acode, Connection *conn)
{
    Connection &c = connOrMain(conn);
    Outstanding out;
    out.code = acode.trimmed();
    {
        // The inner block ends this result before the next statement runs on the same connection.
        SqlResult r = c.run(QStringLiteral("select name from client where code = ?"), {rtrim(acode)});
        out.name = r.next() ? toText(r.value(0)).trimmed() : QStringLiteral(" ");
    }
    // Each voucher's lines on the account net into one entry.
    SqlResult r =
        c.run(QStringLiteral(
                  "select min(vdate), vcode, tc, max(billno), max(narr), max(narr2), round(coalesce(sum(case "
                  "when drcr = 'D' then amt when drcr = 'C' then -amt else 0 end),0),3) as net from accounts "
                  "where acode = ? group by vcode, tc order by min(vdate), max(billno), vcode, tc desc"),
              {rtrim(acode)});
    QList<OutstandingEntry> debits;
    double pool = 0;
    while (r.next()) {
        const double net = toNumber(r.value(6));
        // Every voucher counts in the balance, also the credits and zero nets that get no entry
        // below.
        out.balance += net;
        if (net < 0 && !amountsEqual(net, 0)) {
            // net is negative here, so subtracting it raises the pool: a net of -300 adds 300.
            pool -= net;
            continue;
        }
        if (amountsEqual(net, 0)) continue;
        OutstandingEntry e;
        e.vdate = readDate(r.value(0));
        e.vcode = toText(r.value(1)).trimmed();
        e.tc = toText(r.value(2)).trimmed();
        e.billno = toText(r.value(3)).trimmed();
        e.narr = toText(r.value(4)).trimmed();
        e.narr2 = toText(r.value(5)).trimmed();
        e.debit = net;
        debits << e;
    }
    // A nil or credit balance returns without entries. Past this point the debits exceed the pool,
    // so the loop below uses the pool up.
    if (out.balance <= 0 || amountsEqual(out.balance, 0)) return out;
    // Relies on the query's date order to pay the oldest first. Debits 100, 250 and 400 with a
    // pool of 300 leave 0, 50 and 400 open, which is the balance of 450. Entries paid in full stay
    // in the list with open at 0.
    for (OutstandingEntry &e : debits) {
        const double covered = std::min(pool, e.debit);
        e.open = e.debit - covered;
        if (amountsEqual(e.open, 0)) e.open = 0;
        pool -= covered;
    }
    out.entries = debits;
    return out;
}

QList<LedgerContact> ledgerList(const QString &group, LedgerListOrder order, Connection *conn)
{
    // Indexed by the enum's value, so the names must keep the order of LedgerListOrder.
    static const char *const columns[] = {"code",   "name",  "phone1", "phone2",
                                          "phone3", "addr1", "addr2",  "addr3"};
    const QString sort = QString::fromLatin1(columns[int(order)]);
    const QString orderBy = order == LedgerListOrder::Code ? sort : sort + QStringLiteral(", code");
    Connection &c = connOrMain(conn);
    if (group.trimmed().isEmpty()) return contacts(c, QStringLiteral("1=1"), {}, orderBy);
    return contacts(c, QStringLiteral("grp = ?"), {rtrim(group)}, orderBy);
}

QList<LedgerContact> addressListing(const QString &fromCode, const QString &toCode, Connection *conn)
{
    return contacts(connOrMain(conn), QStringLiteral("code >= ? and code <= ?"), {fromCode, toCode},
                    QStringLiteral("code"));
}

// Looks at each row once, starting after current. With five rows and current 3 it tries 4, 0, 1, 2
// and 3; a current of -1 starts at the top.
int findByFirstLetter(const QStringList &column, int current, const QString &typed)
{
    const QString key = typed.trimmed().toUpper();
    if (key.isEmpty() || column.isEmpty()) return -1;
    const int n = int(column.size());
    for (int step = 1; step <= n; ++step) {
        const int row = (current + step) % n;
        if (column.at(row).trimmed().toUpper().startsWith(key)) return row;
    }
    return -1;
}

} // namespace drav
