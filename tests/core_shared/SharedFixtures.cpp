/*
 * Prepares a test database with the numbering tables, plants counter and voucher rows in it and
 * reads single values back. Set-up starts with the base fixture, because conn() is needed to make
 * the tables; the seeding helpers write through that same connection, while hosp() gives a second
 * one for code working in the external table scope.
 */
#include "SharedFixtures.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/RowWriter.h"
#include "core/db/TableBuilder.h"
#include "core/numbering/VoucherCode.h"
#include "core/schema/Schema.h"

namespace drav::test {

void NumberingTest::SetUp()
{
    DbTest::SetUp();
    // Our own tables as the schema defines them.
    registerSchema();
    // The result of table() is dereferenced unchecked, so registerSchema() has to come first.
    for (const char *t : {"ccounter", "accounts"})
        ensureTable(conn(), *SchemaRegistry::instance().table(QLatin1String(t)));
    // The hospital product's tables as the start routine registers them (their own section of the registry),
    // made in the test database and reached through a connection of the hospital's scope.
    for (const char *t : {"counter", "COUNTERDETAIL", "bills", "PAYMENT", "billtr", "service", "Dmast"})
        ensureTable(conn(), *SchemaRegistry::instance().table(QLatin1String(t), TableScope::External));
}

void NumberingTest::TearDown()
{
    // Close the second connection before the base fixture's own tear-down; left alone, it would
    // live until the fixture object is destroyed.
    m_hosp.reset();
    DbTest::TearDown();
}

Connection &NumberingTest::hosp()
{
    // Opened on first use and then kept, so repeated calls within a test share one connection.
    if (!m_hosp) {
        m_hosp = openSecond();
        m_hosp->setTableScope(TableScope::External);
    }
    return *m_hosp;
}

void NumberingTest::addCounter(const QString &code, const QString &value)
{
    conn().execute(QStringLiteral("INSERT INTO ccounter (code, name, cvalue) VALUES (?, ?, ?)"),
                   {code, code, value});
}

void NumberingTest::addDocCounter(const QString &kind, const QString &value)
{
    conn().execute(QStringLiteral("INSERT INTO counter (name, %1) VALUES (?, ?)")
                       .arg(conn().dialect().quoteIdent("value")),
                   {kind, value});
}

void NumberingTest::addVoucherRow(const QString &vcode, const QString &tc, const QDate &date,
                                  const QString &billno)
{
    conn().execute(QStringLiteral("INSERT INTO accounts (drcr, acode, amt, vdate, vcode, tc, billno) VALUES "
                                  "('D', 'CASH', 1, ?, ?, ?, ?)"),
                   {QDateTime(date, QTime(10, 0)), vcode, tc, billno});
}

QString NumberingTest::text(const QString &sql, const QVariantList &params)
{
    SqlResult q = conn().run(sql, params);
    // No row and an empty value both come back as an empty string. Trailing blanks are cut, so a
    // padded column compares equal to the plain text.
    return q.next() ? rtrim(toText(q.value(0))) : QString();
}

void NumberingTest::setTun(const QString &code, const QString &value)
{
    app().tun.put({code, {}, value});
}

} // namespace drav::test
