/*
 * Gives the posting tests an upgraded database and short helpers to fill and query it. Tests add
 * ledgers, settings and locks first, post through the code under test, then read the effect back
 * with balanceOf and count.
 */
#include "PostingFixture.h"

#include "core/AppState.h"
#include "core/db/Dialect.h"
#include "core/schema/Schema.h"
#include "support/Rows.h"

namespace drav::test {

void PostingTest::SetUp()
{
    DbTest::SetUp();
    registerSchema();
    expectQuiet(upgradeSchema(conn()));
}

// The stored balance starts at 0, so balanceOf later shows just what the test caused. Without a
// name, code D1 is called "D1 Name".
void PostingTest::addLedger(const QString &code, const QString &name, const QString &grp, const QString &sgrp)
{
    rows::client(code)
        .name(name.isEmpty() ? code + QStringLiteral(" Name") : name)
        .grp(grp)
        .set({{"sgrp", sgrp}, {"balance", 0}})
        .insert(conn());
}

void PostingTest::setTun(const QString &code, const QString &value)
{
    // Into the database as the settings screen writes it (the locks are read there), and into this PC's copy.
    conn().execute(QStringLiteral("delete from systun where code = ?"), {code});
    // The old row is deleted first, so setting a code twice leaves one row.
    conn().execute(QStringLiteral("insert into systun (code, %1) values (?, ?)")
                       .arg(conn().dialect().quoteIdent(QStringLiteral("value"))),
                   {code, value});
    app().tun.put({code, QString(), value});
}

double PostingTest::balanceOf(const QString &code)
{
    return scalar(QStringLiteral("select balance from CLIENT where code = ?"), {code});
}

double PostingTest::count(const QString &table, const QString &where, const QVariantList &params)
{
    // Table and condition become part of the SQL text; only params are bound.
    return scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where), params);
}

Voucher PostingTest::line(const QString &vcode, const QString &acode, const QString &drcr, double amt,
                          const QString &when, const QString &tc)
{
    Voucher l;
    l.voucherCode = vcode;
    l.acode = acode;
    l.drCr = drcr;
    l.amt = amt;
    l.voucherDate = when;
    l.tc = tc;
    return l;
}

void PostingTest::lockLedger(const QString &code, const QDate &upTo)
{
    // This adds a lock and replaces none, so a test that moves a lock must clear CLIENTLOCK first.
    conn().execute(QStringLiteral("insert into CLIENTLOCK (acode, lockdt) values (?,?)"),
                   {code, QDateTime(upTo, QTime(0, 0))});
}

} // namespace drav::test
