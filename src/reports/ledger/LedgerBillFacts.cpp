// The bills behind a printed ledger's details, read together (LedgerBillFacts in LedgerBillDetails.h).
#include "reports/ledger/LedgerBillDetails.h"

#include "accounts/posting/Balances.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"

#include <QSet>
#include <algorithm>

namespace drav {

namespace {

// A few hundred numbers to a statement, well within what either kind binds.
constexpr qsizetype kBillsPerRead = 400;

// A bill among the read ones, as `billno = ? and tc = ?` finds it.
QString billKey(const QString &billNo, const QString &tc)
{
    // The separator keeps number and code apart: without it, number "A1" with code "2B" and number
    // "A12" with code "B" would share a key. Leading blanks remain significant.
    return rtrim(billNo).toUpper() + QLatin1Char('\x1f') + rtrim(tc).toUpper();
}

// The bills to read: their numbers (one each) and codes, and the keys wanted.
struct BillSet {
    // Numbers and codes are kept in the spelling first met, since these lists are bound to the
    // statements. The seen sets hold the upper-case forms, so a repeated number or code is not
    // bound twice.
    QStringList numbers;
    QStringList codes;
    QSet<QString> keys;
    QSet<QString> seenNumbers;
    QSet<QString> seenCodes;

    void add(const QString &billNo, const QString &tc)
    {
        // The key is recorded for every pair, even if number and code are both known already: the
        // pairing itself is what readBills checks.
        keys.insert(billKey(billNo, tc));
        const QString number = rtrim(billNo);
        if (!seenNumbers.contains(number.toUpper())) {
            seenNumbers.insert(number.toUpper());
            numbers << number;
        }
        const QString code = rtrim(tc);
        if (!seenCodes.contains(code.toUpper())) {
            seenCodes.insert(code.toUpper());
            codes << code;
        }
    }
};

// Runs `sql` (with %1 for the number condition and %2 for the code condition, over `prefix` columns) for the
// bills a few hundred at a time, handing each row of a wanted bill to `row` with its key.
void readBills(Connection &c, const BillSet &bills, const QString &sql, const QString &prefix,
               const std::function<void(const QString &key, const SqlResult &q)> &row)
{
    // With no bill wanted no statement is run, so callers need not test for an empty set.
    if (bills.keys.isEmpty()) return;
    const Dialect &d = c.dialect();
    const SqlPart codes = d.inList(prefix + QStringLiteral("tc"), bills.codes);
    // Only the numbers are split; every statement carries all the codes. 900 numbers make three
    // statements of 400, 400 and 100. A number is listed once, so the rows of one bill come from
    // one statement and keep its order.
    for (qsizetype first = 0; first < bills.numbers.size(); first += kBillsPerRead) {
        const SqlPart numbers =
            d.inList(prefix + QStringLiteral("billno"), bills.numbers.mid(first, kBillsPerRead));
        // The parameters are joined numbers first, so %1 must stand before %2 in the text of each
        // query. Both are replaced in one call, so text inserted for %1 is not searched for
        // markers again.
        SqlResult q = c.run(sql.arg(numbers.sql, codes.sql), numbers.params + codes.params);
        while (q.next()) {
            // Each query has to select the bill number and the code as its first two columns,
            // because the key is built from them.
            const QString key = billKey(toText(q.value(0)), toText(q.value(1)));
            // The two lists match every combination: asking for bill 1 of code S and bill 2 of
            // code P also finds bill 2 of code S. The key drops such rows.
            if (bills.keys.contains(key)) row(key, q);
        }
    }
}

} // namespace

// Collects the wanted bills first, then runs one group of reads per kind of detail. Options that
// need no bill data leave both sets empty, and no bill is read.
LedgerBillFacts LedgerBillFacts::read(const QList<BillDetailEntry> &entries, const LedgerOptions &o,
                                      Connection &c)
{
    LedgerBillFacts facts;
    // Items and heads are read only for bill codes, matching the test in billDetailText; amounts,
    // transport and groups are read for every entry.
    BillSet billsOfBillCodes, all;
    for (const BillDetailEntry &e : entries) {
        if ((o.saleDetails || o.allDetails) && isBillTc(e.tc)) billsOfBillCodes.add(e.billNo, e.tc);
        if (o.allDetails || o.transport || o.itemGroups) all.add(e.billNo, e.tc);
    }

    // The name column is called desc, a reserved word in SQL, so the dialect has to quote it.
    // Ordering by sno mixes the bills, but within each key the items arrive in their sno order.
    readBills(c, billsOfBillCodes,
              QStringLiteral("select billno, tc, ") + c.dialect().quoteIdent(QStringLiteral("desc")) +
                  QStringLiteral(", qty, rate, amt, qty2 from billtr where %1 and %2 order by sno"),
              {}, [&](const QString &key, const SqlResult &q) {
                  BookItemLine item;
                  item.name = toText(q.value(2));
                  item.qty = toNumber(q.value(3));
                  item.rate = toNumber(q.value(4));
                  item.amt = toNumber(q.value(5));
                  item.qty2 = toNumber(q.value(6));
                  facts.m_items[key] << item;
              });

    if (o.allDetails) {
        // Heads are gathered per bill before ordering, because headsInPrintOrder needs the
        // complete list to number those without a position.
        QHash<QString, QList<BillPrintHead>> read;
        // Keeps the code beside the key, as the excise settings are chosen by it and the key holds
        // number and code joined.
        QHash<QString, QString> codeOf;
        readBills(
            c, billsOfBillCodes,
            QStringLiteral("select h.billno, h.tc, h.hcode, m.name, h.drcr, h.amtval, h.amtp, (select "
                           "max(u.pos) from billhduse u where u.bcode = h.hcode and u.tc = h.tc) as pos "
                           "from billhd h left join billhdma m on m.code = h.hcode where %1 and %2"),
            QStringLiteral("h."), [&](const QString &key, const SqlResult &q) {
                read[key] << billPrintHead(q.value(2), q.value(3), q.value(4), q.value(5), q.value(6),
                                           q.value(7));
                codeOf.insert(key, toText(q.value(1)));
            });
        for (auto it = read.cbegin(); it != read.cend(); ++it)
            facts.m_heads.insert(it.key(), headsInPrintOrder(it.value(), codeOf.value(it.key())));
    }

    // One read serves both uses: the full bill needs the amount for its grand total, and the
    // transport lines need the rest.
    if (o.allDetails || o.transport)
        readBills(
            c, all,
            QStringLiteral("select billno, tc, ramt, girno, girto, girdate, transport, pvtmark from bill "
                           "where %1 and %2"),
            {}, [&](const QString &key, const SqlResult &q) {
                if (facts.m_bills.contains(key)) return; // the first row, as a look-up finds it
                BillRow b;
                b.ramt = toNumber(q.value(2));
                b.transport.gr = toText(q.value(3));
                b.transport.grto = toText(q.value(4));
                b.transport.grdate = toDateTime(q.value(5));
                b.transport.trans = toText(q.value(6));
                b.transport.pvt = toText(q.value(7));
                facts.m_bills.insert(key, b);
            });

    if (o.itemGroups) {
        // Each bill's groups once, in the order of their codes; then every group's name in one read.
        QHash<QString, QStringList> groupsOf;
        // Takes the group of every row, repeats included, as the input for the single read of
        // names below.
        QStringList allGroups;
        readBills(
            c, all,
            QStringLiteral("select t.billno, t.tc, coalesce(i.grp,'') from billtr t left join item i on "
                           "i.code = t.icode where %1 and %2"),
            QStringLiteral("t."), [&](const QString &key, const SqlResult &q) {
                const QString grp = toText(q.value(2)).trimmed();
                QStringList &groups = groupsOf[key];
                // Groups that differ only in case count as one, and the spelling met first is
                // kept.
                if (std::none_of(groups.cbegin(), groups.cend(), [&grp](const QString &g) {
                        return g.compare(grp, Qt::CaseInsensitive) == 0;
                    }))
                    groups << grp;
                allGroups << grp;
            });
        const QHash<QString, QString> names =
            getCodeFields(allGroups, QStringLiteral("igroup"), QStringLiteral("name"), &c);
        for (auto it = groupsOf.begin(); it != groupsOf.end(); ++it) {
            // Sorting by code puts the empty group first, where joinGroupNames adds no comma for
            // it.
            std::sort(it.value().begin(), it.value().end(), [](const QString &a, const QString &b) {
                return a.compare(b, Qt::CaseInsensitive) < 0;
            });
            facts.m_groups.insert(it.key(), joinGroupNames(it.value(), [&names](const QString &grp) {
                                      // The names are looked up by the trimmed upper-case code. A
                                      // group without a name entry is shown by its own code.
                                      const auto found = names.constFind(upperTrimmed(grp));
                                      return found == names.cend() ? grp : *found;
                                  }));
        }
    }
    return facts;
}

QList<BookItemLine> LedgerBillFacts::items(const QString &billNo, const QString &tc) const
{
    // A bill that was not found and one that was not read both give an empty list, so the caller
    // has to use the options the facts were read with.
    return m_items.value(billKey(billNo, tc));
}

QList<BillPrintHead> LedgerBillFacts::heads(const QString &billNo, const QString &tc) const
{
    return m_heads.value(billKey(billNo, tc));
}

double LedgerBillFacts::billAmount(const QString &billNo, const QString &tc) const
{
    // Gives 0 for an unknown bill, from the default of BillRow.
    return m_bills.value(billKey(billNo, tc)).ramt;
}

TransportDetail LedgerBillFacts::transport(const QString &billNo, const QString &tc) const
{
    // An unknown bill gives a default TransportDetail.
    return m_bills.value(billKey(billNo, tc)).transport;
}

QString LedgerBillFacts::groupNames(const QString &billNo, const QString &tc) const
{
    return m_groups.value(billKey(billNo, tc));
}

} // namespace drav
