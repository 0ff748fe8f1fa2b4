/*
 * Tests openDsnConnection(), which turns a data source name into a PostgreSQL connection through a
 * service file. The fixture writes such a file from the test database's own connection text and
 * points PGSERVICEFILE at it. With a pointer as second argument the caller receives a connection
 * of its own; with nullptr the shared one in app().conn is opened and app().dsnName records its
 * source.
 */
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/DsnConnection.h"
#include "support/DbTest.h"

#include <QFile>
#include <QRegularExpression>

using namespace drav;
using namespace drav::test;

namespace {

// Data source names are PostgreSQL services: a service file that names the test database.
class DsnConnectionTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        QFile f(home() + QStringLiteral("/pg_service.conf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[drav_test]\n");
        static const QRegularExpression pair(QStringLiteral(R"((\w+)=(\S+))"));
        // Rewrites the connection text, such as "host=h dbname=d", as one key=value line per pair.
        // A value ends at the first blank, so the test connection text must not hold values with
        // blanks in them.
        for (auto it = pair.globalMatch(connSpec().text); it.hasNext();) {
            const auto m = it.next();
            f.write((m.captured(1) + QLatin1Char('=') + m.captured(2) + QLatin1Char('\n')).toUtf8());
            if (m.captured(1) == QLatin1String("user")) m_user = m.captured(2);
        }
        // Closing writes out what is still buffered; the driver opens the file by its name later.
        f.close();
        // The environment belongs to the whole process, so the former value is kept for
        // TearDown().
        m_oldServiceFile = qgetenv("PGSERVICEFILE");
        qputenv("PGSERVICEFILE", f.fileName().toLocal8Bit());
        addTable(QStringLiteral("tdsn"), {QStringLiteral("code,code char(5)")});
        conn().execute(QStringLiteral("insert into tdsn values ('A1')"));
    }
    void TearDown() override
    {
        // Closes the shared connection before the environment and the base fixture are put back,
        // also when a test stopped halfway.
        closeDsnSharedConnection();
        qputenv("PGSERVICEFILE", m_oldServiceFile);
        DbTest::TearDown();
    }
    QByteArray m_oldServiceFile;
    QString m_user;
};

} // namespace

TEST_P(DsnConnectionTest, OpensAGivenConnectionThroughTheServiceAlone)
{
    std::unique_ptr<Connection> c;
    // The user is two blanks and counts as none. The password is passed along, but the text
    // compared below holds only the service.
    ASSERT_TRUE(
        openDsnConnection(QStringLiteral("drav_test"), &c, QStringLiteral("  "), QStringLiteral("x")));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->connSpec().text, QStringLiteral("service=drav_test")) << "a blank user adds no user";
    auto r = c->run(QStringLiteral("select code from tdsn"));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toString().trimmed(), QStringLiteral("A1"));

    // A user goes into the text; the password never does.
    std::unique_ptr<Connection> withUser;
    ASSERT_TRUE(openDsnConnection(QStringLiteral("drav_test"), &withUser, m_user, QStringLiteral("s3cret")));
    EXPECT_EQ(withUser->connSpec().text, QStringLiteral("service=drav_test user=") + m_user);
    EXPECT_FALSE(withUser->connSpec().toLine().contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(app().dsnName.isEmpty()) << "only the shared connection names its data source";
}

TEST_P(DsnConnectionTest, RefusesUnknownOrForgedNamesWithoutAMessage)
{
    // Put behind "service=" unchanged, the second and third names would add connection settings of
    // their own. These names, like the unknown and the empty one, give false and leave the pointer
    // empty.
    for (const char *name : {"nosuch", "drav_test host=elsewhere", "drav_test' dbname='x", ""}) {
        std::unique_ptr<Connection> c;
        EXPECT_FALSE(openDsnConnection(QString::fromUtf8(name), &c, {}, {})) << name;
        EXPECT_FALSE(c) << name;
    }
    std::unique_ptr<Connection> c;
    // The user is checked in the same way as the name: a valid service does not help when the user
    // carries another setting.
    EXPECT_FALSE(openDsnConnection(QStringLiteral("drav_test"), &c, QStringLiteral("u password=x"), {}));
}

TEST_P(DsnConnectionTest, TheSharedConnectionOpensOnceAndNamesItsSource)
{
    // The test replaces the pointer to the fixture's connection, so it is kept here and put back
    // at the end.
    Connection *const before = app().conn;
    // An open shared connection keeps its text.
    EXPECT_FALSE(openDsnConnection(QStringLiteral("drav_test"), nullptr, {}, {}));
    EXPECT_EQ(app().conn, before);
    EXPECT_TRUE(app().dsnName.isEmpty());

    // Only the pointer is cleared, so that the shared connection counts as not open; the fixture's
    // connection is not closed.
    app().conn = nullptr;
    // A failed attempt leaves both the pointer and the name empty, and the next call can still
    // succeed.
    EXPECT_FALSE(openDsnConnection(QStringLiteral("nosuch"), nullptr, {}, {}));
    EXPECT_EQ(app().conn, nullptr);
    EXPECT_TRUE(app().dsnName.isEmpty());
    // Blanks around the name are dropped before it is used and stored.
    ASSERT_TRUE(openDsnConnection(QStringLiteral(" drav_test "), nullptr, {}, {}));
    EXPECT_EQ(app().dsnName, QStringLiteral("drav_test"));
    ASSERT_EQ(app().conn, dsnSharedConnection());
    // mainConn() now works through the shared connection, and the result is the number of changed
    // rows, here the one from SetUp().
    EXPECT_EQ(mainConn().execute(QStringLiteral("update tdsn set code = 'B2'")), 1);
    // A second call while it is open changes nothing, the name included.
    EXPECT_FALSE(openDsnConnection(QStringLiteral("drav_test"), nullptr, {}, {}));
    EXPECT_EQ(app().dsnName, QStringLiteral("drav_test"));
    closeDsnSharedConnection();
    EXPECT_TRUE(app().dsnName.isEmpty());
    app().conn = before;
}

// Data source names are PostgreSQL services: the embedded database has none.
INSTANTIATE_TEST_SUITE_P(Db, DsnConnectionTest, ::testing::Values(DbKind::Postgres),
                         [](const ::testing::TestParamInfo<DbKind> &i) {
                             return dbKindName(i.param).toStdString();
                         });
