#include "StartupFixture.h"

#include "core/startup/Prepare.h"

using namespace drav;

namespace {

class LogOnReads : public StartupTest {};

// Nearly every log-on finds the default data, the counters and the settings in place: it must read them
// and take no write transaction (on SQLite the write lock, which would make it wait behind any save).
// The figure is what the path needs today; a rise means a write or a per-row check crept back in.
TEST_P(LogOnReads, AnUpToDateDatabaseIsReadNotWritten)
{
    completeStartup(conn());
    clearSecretSettings(conn());
    const quint64 before = conn().statementCount();
    test::expectQuiet(registerSettings(&conn()));
    clearSecretSettings(conn());
    completeStartup(conn());
    EXPECT_LE(conn().statementCount() - before, 11u);

    // Something missing is still made good.
    conn().execute(QStringLiteral("delete from ccounter where code = 'REC'"));
    conn().execute(QStringLiteral("delete from client where code = 'LST'"));
    conn().execute(QStringLiteral("delete from systun where code = 'syhead1'"));
    test::expectQuiet(registerSettings(&conn()));
    completeStartup(conn());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ccounter where code = 'REC'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from client where code = 'LST'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from systun where code = 'syhead1'")), 1);
}

} // namespace

DRAV_DB_TEST_KINDS(LogOnReads);
