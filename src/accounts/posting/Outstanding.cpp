/*
 * Nets a ledger's postings by reference, adds the party's own bill details and leaves the result
 * in TMPBILLTRL, which is then read back in bill number order. Each fillBillOutstanding call
 * clears the table first, while createTmpBilltrl only appends. Clearing, inserting and reading all
 * use one connection.
 */
#include "accounts/posting/Outstanding.h"

#include "accounts/posting/WorkTables.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"

#include <QMap>
#include <cmath>

namespace drav {

namespace {

// Running totals of one reference: `balance` nets all the selected lines, `share` only those among
// them that belong to the document asked about. `ref` keeps the first spelling met.
struct RefTotals {
    QString ref;
    double balance = 0;
    double share = 0;
};

// Amounts count to three decimals, so the residue of adding doubles is not taken for a balance:
// 0.0004 is zero, 0.0006 is not.
bool nonZero(double v)
{
    return std::llround(v * 1000.0) != 0;
}

} // namespace

void createTmpBilltrl(const QString &ref, double balance, double docShare, const QString &partyBillNo,
                      double partyBillAmt, const QDateTime &partyBillDate, Connection *conn)
{
    Connection &c = connOrMain(conn);
    ensureWorkTable(c, QStringLiteral("TMPBILLTRL"), tmpBillTrlSpecs());
    c.execute(
        QStringLiteral(
            "insert into TMPBILLTRL (BILLNO, BALANCE, AMTBILL, PARTYBILLNO, PARTYBILLAMT, PARTYBILLDATE) "
            "values (?,?,?,?,?,?)"),
        {ref.left(15), balance, docShare, partyBillNo.left(20), partyBillAmt, partyBillDate});
}

Recordset fillBillOutstanding(const QString &acode, const QString &docNo, bool writeAll,
                              const RowFilter &filter, const QString &docTc, const QString &supplier,
                              Connection *conn)
{
    Connection &c = connOrMain(conn);
    ensureWorkTable(c, QStringLiteral("TMPBILLTRL"), tmpBillTrlSpecs());
    c.execute(QStringLiteral("delete from TMPBILLTRL"));

    SqlPart cond{QStringLiteral(" acode = ? "), {rtrim(acode)}};
    appendCond(cond, filterSql(c, QStringLiteral("accounts"), filter));
    if (!supplier.trimmed().isEmpty()) appendCond(cond, QStringLiteral("supplcode = ?"), {rtrim(supplier)});
    const bool hasDoc = !docNo.trimmed().isEmpty();
    // The document is known by bill number and transaction code when a code is given, else by
    // voucher code alone.
    SqlPart mine = docTc.trimmed().isEmpty()
                       ? SqlPart{QStringLiteral("vcode = ?"), {rtrim(docNo)}}
                       : SqlPart{QStringLiteral("billno = ? and tc = ?"), {rtrim(docNo), rtrim(docTc)}};
    // Without a document the condition matches no line and carries no parameters, so each share is
    // 0 and the placeholders still agree with the values.
    if (!hasDoc) mine = {QStringLiteral("1=0"), {}};
    // The CASE stands before the WHERE in the statement, so the values of `mine` must be bound
    // before those of `cond`.
    SqlResult q =
        c.run(QStringLiteral("select refno, round(sum(%1),3), round(sum(CASE WHEN %2 THEN %1 ELSE 0 END),3) "
                             "from accounts where %3 group by refno")
                  .arg(signedAmtSql(), mine.sql, cond.sql),
              mine.params + cond.params);
    // References compare ignoring case; lines without one (empty or missing) form one group.
    QMap<QString, RefTotals> groups;
    while (q.next()) {
        const QString ref = toText(q.value(0));
        // Rows differing only in case are added together: "ab12" with 500 and "AB12" with -200
        // become one reference with 300.
        RefTotals &t = groups[ref.toUpper()];
        if (t.ref.isEmpty()) t.ref = ref;
        t.balance += toNumber(q.value(1));
        t.share += toNumber(q.value(2));
    }
    q.finish();
    const QList<RefTotals> refs = groups.values();

    for (const RefTotals &r : refs) {
        // A settled reference is still listed when the document itself took part in it. If a bill
        // of 1000 was cleared by this very document, the balance is 0 but the share is not.
        if (!(nonZero(r.balance) || writeAll || (hasDoc && nonZero(r.share)))) continue;
        // A reference names a bill by number; of several bills with that number the first by code is taken.
        SqlResult b =
            c.run(QStringLiteral("select pbillno, ramt, %1 from bill where billno = ? order by tc limit 1")
                      .arg(c.dialect().quoteIdent(QStringLiteral("date"))),
                  {rtrim(r.ref)});
        // These values stand when no bill has the reference's number; the line is written all the
        // same, so its balance is not lost from the list.
        QString partyNo;
        double partyAmt = 0;
        QDateTime partyDate(QDate(1900, 1, 1), QTime(0, 0));
        if (b.next()) {
            partyNo = toText(b.value(0));
            partyAmt = toNumber(b.value(1));
            partyDate = toDateTime(b.value(2));
        }
        b.finish();
        createTmpBilltrl(r.ref, r.balance, r.share, partyNo, partyAmt, partyDate, &c);
    }
    OpenOptions o;
    o.conn = &c;
    o.hints = {{QStringLiteral("BILLNO"), ColumnKind::Text},
               {QStringLiteral("BALANCE"), ColumnKind::Amount},
               {QStringLiteral("AMTBILL"), ColumnKind::Amount},
               {QStringLiteral("PARTYBILLNO"), ColumnKind::Text},
               {QStringLiteral("PARTYBILLAMT"), ColumnKind::Amount},
               {QStringLiteral("PARTYBILLDATE"), ColumnKind::Date}};
    // When no posting matched, the cleared table gives an empty recordset.
    return openRecordset(QStringLiteral("SELECT * FROM TMPBILLTRL order by ") +
                             c.dialect().orderBy(QStringLiteral("billno")),
                         {}, o);
}

} // namespace drav
