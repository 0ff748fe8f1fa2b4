/*
 * Seeds a test database with items, ledgers and finished bills, and reads back what the code under
 * test did to them. SetUp brings the schema up before it inserts anything; saveBill then writes
 * item rows, bill head, extra heads and, if asked, two voucher lines through postLine, which also
 * moves the ledger balances. The hospital helpers work on a second database that makeHospital has
 * to create and open first, and TearDown closes that connection before dropping it.
 */
#include "OpsFixture.h"

#include "billing/hospital/HospCancel.h"
#include "core/AppState.h"
#include "core/links/HospConn.h"
#include "core/schema/Schema.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"
#include "support/HospitalDb.h"
#include "support/Rows.h"

#include <QSqlRecord>

namespace drav::test {

void OpsTest::SetUp()
{
    // The order matters: the base opens the database, the schema is registered before the upgrade
    // uses it, and the index and the rows need the upgraded tables.
    DbTest::SetUp();
    registerSchema();
    expectQuiet(upgradeSchema(conn()));
    ensureBatchDetailIndex(conn());
    conn().execute(QStringLiteral("INSERT INTO igroup (code, name) VALUES ('G1', 'Tablets')"));
    for (const char *code : {"A1", "B2", "C3"})
        rows::item(QString::fromLatin1(code))
            .name(QStringLiteral("Item ") + QLatin1String(code))
            .grp("G1")
            .unit("NOS")
            .balance(100)
            .set({{"balance2", 50}, {"balance3", 0}})
            .insert(conn());
    // PARTY and SALES are the accounts saveBill posts to by default; postLine's UPDATE would
    // silently change nothing for a code without a ledger row.
    for (const char *code : {"PARTY", "SALES", "CASH", "SUPP"})
        rows::ledger(QString::fromLatin1(code), "SUB").insert(conn());
}

void OpsTest::TearDown()
{
    closeHospConn();
    DbTest::TearDown();
    // The name is empty unless makeHospital stored one. FORCE ends sessions still connected to
    // that database, and a failed drop is swallowed so that it does not fail the test.
    if (!m_hospPg.isEmpty()) {
        try {
            openAdminConnection()->execute(
                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_hospPg));
        } catch (...) {
        }
    }
}

// With three rows the quantities are 1, 2 and 3 and the amounts 10, 20 and 30: total 60, quantity
// 6, tax 7.2, and 67.2 on each voucher line.
void OpsTest::saveBill(const QString &billNo, const QString &tc, int rows, bool voucher, const QString &party)
{
    const QStringList items{QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")};
    // Only SA issues stock; every other `tc`, returns and purchases alike, is marked as received.
    const QString ri = tc == QLatin1String("SA") ? QStringLiteral("I") : QStringLiteral("R");
    QList<BillItemRow> list;
    double total = 0, qty = 0;
    for (int i = 0; i < rows; ++i) {
        BillItemRow r;
        r.billNo = billNo;
        r.tc = tc;
        // Past three rows the items repeat but the batches do not: row 3 is A1 again, in batch B3.
        r.icode = items.at(i % 3);
        r.desc = QStringLiteral("Item ") + r.icode;
        r.stockMark = ri;
        r.qty = i + 1;
        r.qty2 = 1;
        r.batchNo = QStringLiteral("B%1").arg(i);
        r.date = QDateTime(QDate(2024, 4, 10), QTime(10, 0));
        r.expiryDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        r.acode = party;
        r.rate = 10;
        r.amt = r.qty * 10;
        r.amtAfterTax = r.amt * 1.12;
        r.taxPercent = 12;
        // Stored on the row only: neither `amt` nor the tax is reduced by it.
        r.discPercent = 2.5;
        r.rpack = 55;
        r.packing = 10;
        r.taxAmt = r.amt * 0.12;
        r.grossAmt = r.amt + 1;
        r.companyCode = QStringLiteral("CIPLA");
        total += r.amt;
        qty += r.qty;
        list << r;
    }
    // Zero rows still leaves a bill head, its two extra heads and, if asked, a voucher, with total
    // and quantity at 0.
    if (!list.isEmpty()) {
        saveBillItems(list, true);
    }
    test::rows::bill(billNo, tc)
        .acode(party)
        .partyName("Ram Medicos")
        .date(QDateTime(QDate(2024, 4, 10), QTime(10, 0)))
        .amt(total)
        .set({{"ramt", total * 1.12},
              {"gtot", total * 1.12},
              {"totqty", qty},
              {"staxp", 12},
              {"staxamt", total * 0.12},
              {"BillGrossAmt", total + 4},
              {"BillDiscount", 4}})
        .insert(conn());
    // These 7.5 amounts are not part of `total`, so the bill head and the voucher do not include
    // them.
    for (const char *head : {"DISC", "FRT"})
        conn().execute(QStringLiteral("INSERT INTO billhd (billno, tc, hcode, amtval) VALUES (?, ?, ?, 7.5)"),
                       {billNo, tc, QString::fromLatin1(head)});
    if (voucher) {
        // Both lines share one voucher code, type and bill number joined (SA and S1 give SAS1).
        // The sides are the same for every `tc`: party debit, SALES credit.
        postLine(tc + billNo, tc, party, QStringLiteral("D"), total * 1.12, billNo, billNo);
        postLine(tc + billNo, tc, QStringLiteral("SALES"), QStringLiteral("C"), total * 1.12, billNo, billNo);
    }
}

void OpsTest::postLine(const QString &vcode, const QString &tc, const QString &acode, const QString &drcr,
                       double amt, const QString &billNo, const QString &refno)
{
    // Written straight, with its effect on the ledger, as the voucher posting leaves it.
    conn().execute(
        QStringLiteral("INSERT INTO accounts (vcode, tc, acode, drcr, amt, billno, refno, vdate, active) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Y')"),
        {vcode, tc, acode, drcr, amt, billNo, refno, QDateTime(QDate(2024, 4, 10), QTime(10, 0))});
    // A debit raises the balance and anything else lowers it, so a bill of 67.2 leaves PARTY 67.2
    // higher and SALES 67.2 lower.
    conn().execute(QStringLiteral("UPDATE CLIENT SET balance = balance + ? WHERE code = ?"),
                   {drcr == QLatin1String("D") ? amt : -amt, acode});
}

void OpsTest::setTun(const QString &code, const QString &value)
{
    app().tun.put({code, QString(), value});
}

void OpsTest::lockLedger(const QString &code)
{
    // The setting and the lock row go in together. The lock date lies after 10 April 2024, the
    // date saveBill and postLine give their rows, so those fall inside the locked period.
    setTun(QStringLiteral("sylmclosing"), QStringLiteral("Y"));
    conn().execute(QStringLiteral("INSERT INTO CLIENTLOCK (acode, lockdt) VALUES (?, ?)"),
                   {code, QDateTime(QDate(2024, 12, 31), QTime(0, 0))});
}

double OpsTest::balance(const QString &item)
{
    return scalar(QStringLiteral("SELECT balance FROM item WHERE code = ?"), {item});
}

double OpsTest::ledgerBalance(const QString &code)
{
    // Rounded because the balance is built from products such as 60 * 1.12, whose floating-point
    // tails would upset an exact comparison.
    return scalar(QStringLiteral("SELECT ROUND(balance, 3) FROM CLIENT WHERE code = ?"), {code});
}

double OpsTest::count(const QString &table, const QString &where, const QVariantList &params)
{
    // `table` and `where` become part of the SQL text; only `params` are bound, one for each
    // question mark in `where`.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params);
}

QList<QVariantMap> OpsTest::rowsOf(const QString &sql, const QVariantList &params)
{
    QList<QVariantMap> out;
    // Keys are put in lower case because databases differ in the case they report for column
    // names. Two columns that share a name collapse into one, the later value winning.
    SqlResult q = conn().run(sql, params);
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i).toLower(), q.value(i));
        out << row;
    }
    return out;
}

void OpsTest::makeHospital()
{
    m_hospPg = makeHospitalDb(kind(), home() + QStringLiteral("/zu.db"), QStringLiteral("drav_zu"),
                              [](Connection &h) {
                                  h.execute(QStringLiteral("CREATE TABLE bills (patno varchar(20), discharge "
                                                           "char(1), locked varchar(10))"));
                                  h.execute(QStringLiteral(
                                      "CREATE TABLE billtr (trid varchar(10), patno varchar(20), dravsno "
                                      "varchar(10), qty double precision, rate double precision, amt double "
                                      "precision)"));
                                  h.execute(QStringLiteral("CREATE TABLE systun (code varchar(20), value "
                                                           "varchar(50))"));
                              })
                   .serverDb;
    // A failed ASSERT only returns from this method: the link setting stays unset and the calling
    // test carries on.
    ASSERT_TRUE(reachHospDb().open);
    setTun(QStringLiteral("sylinkzu"), QStringLiteral("Y"));
}

Connection &OpsTest::hosp()
{
    return hospConn();
}

void OpsTest::hospExec(const QString &sql, const QVariantList &params)
{
    hospConn().execute(sql, params);
}

double OpsTest::hospScalar(const QString &sql, const QVariantList &params)
{
    SqlResult q = hospConn().run(sql, params);
    // No row and a NULL both come back as 0, so a test that must tell them apart has to count the
    // rows as well.
    const double v = q.next() ? q.value(0).toDouble() : 0.0;
    q.finish();
    return v;
}

void OpsTest::makeCommitTrap(Connection &c)
{
    // SQLite checks foreign keys only where this is switched on for the connection, and ignores
    // the switch inside a transaction, so the trap has to be made before one begins.
    if (c.isSqliteDb()) c.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    c.execute(QStringLiteral("CREATE TABLE ztrap_parent (id integer PRIMARY KEY)"));
    c.execute(QStringLiteral("CREATE TABLE ztrap_child (pid integer REFERENCES ztrap_parent (id) DEFERRABLE "
                             "INITIALLY DEFERRED)"));
}

void OpsTest::springCommitTrap(Connection &c)
{
    // No parent 99 exists, yet the deferred check lets the insert pass and fails the COMMIT
    // instead. Outside an open transaction the insert itself would fail.
    c.execute(QStringLiteral("INSERT INTO ztrap_child (pid) VALUES (99)"));
}

} // namespace drav::test
