#pragma once

#include "RightsFixture.h"

#include "core/db/ConnectionFile.h"
#include "core/links/HospConn.h"

#include <QDir>
#include <unistd.h>

// A second database stands for the hospital product's, named by VEZERE.txt in the application folder; the
// hospital connection is open when the test starts.
class HospDbTest : public RightsTest {
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        drav::ConnectionSpec hosp;
        if (kind() == drav::DbKind::Sqlite) {
            hosp = {drav::DbKind::Sqlite, home() + QStringLiteral("/hosp.db")};
        } else {
            m_hospDb = QStringLiteral("drav_hosp_%1").arg(::getpid());
            auto admin = drav::test::openAdminConnection();
            admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_hospDb));
            admin->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE drav_template").arg(m_hospDb));
            hosp = {drav::DbKind::Postgres,
                    drav::test::testServerConninfo() + QStringLiteral(" dbname=") + m_hospDb};
        }
        drav::writeConnectionFile(QDir(drav::appFolder()).filePath(QString::fromLatin1(drav::kHospConnFile)),
                                  hosp);
        ASSERT_TRUE(drav::reachHospDb().open);
    }
    void TearDown() override
    {
        drav::closeHospConn();
        if (!m_hospDb.isEmpty())
            drav::test::openAdminConnection()->execute(
                QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_hospDb));
        RightsTest::TearDown();
    }

private:
    QString m_hospDb;
};
