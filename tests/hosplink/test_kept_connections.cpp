// The end of a run that opened the hospital link: the connections kept for later close before the
// application object ends.

#include "HospLinkFixture.h"

#include "billing/hospital/HospitalLink.h"
#include "core/db/Connection.h"
#include "core/db/QueryLog.h"
#include "core/links/HospConn.h"
#include "core/links/KeptConnections.h"

#include <QSqlDatabase>

#include <cstdlib>

using namespace drav;
using namespace drav::test;

namespace {

using KeptConnectionsTest = HospLinkTest;

// The end of a run that opened the hospital link and the error reports' own connection to it: closed while
// Qt's registry of connections is there, they leave nothing to the destruction of statics, and the run ends
// with status 0 rather than in that registry.
TEST_P(KeptConnectionsTest, ARunThatOpenedTheHospitalLinkEndsWithStatusZero)
{
    const QString hospName = hosp().database().connectionName();
    const QString sideName = sideConnection(hosp()).database().connectionName();
    {
        KeptConnectionsCloser closer;
    }
    EXPECT_FALSE(isHospConnOpen());
    EXPECT_FALSE(QSqlDatabase::contains(hospName));
    EXPECT_FALSE(QSqlDatabase::contains(sideName));

    ASSERT_TRUE(connectHospital().open);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            {
                KeptConnectionsCloser closer;
                sideConnection(hosp());
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace

DRAV_DB_TEST_KINDS(KeptConnectionsTest);
