#pragma once

#include "RightsFixture.h"

#include "core/AppState.h"
#include "core/db/ConnectionFile.h"
#include "core/db/QueryLog.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"
#include "core/links/HospConn.h"
#include "core/rights/HospPatients.h"

#include <QDir>
#include <unistd.h>

namespace drav::test {

// A second database of that kind stands for the hospital product's, named by VEZERE.txt in the application
// folder, and the hospital connection is opened; answers the server database to drop afterwards ("" for a
// file).
inline QString linkTestHospital(DbKind kind)
{
    ConnectionSpec hosp;
    QString serverDb;
    if (kind == DbKind::Sqlite) {
        hosp = {DbKind::Sqlite, QDir(appFolder()).filePath(QStringLiteral("hosp.db"))};
    } else {
        serverDb = QStringLiteral("drav_hosp_%1").arg(::getpid());
        auto admin = openAdminConnection();
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(serverDb));
        admin->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE drav_template").arg(serverDb));
        hosp = {DbKind::Postgres, testServerConninfo() + QStringLiteral(" dbname=") + serverDb};
    }
    writeConnectionFile(QDir(appFolder()).filePath(QString::fromLatin1(kHospConnFile)), hosp);
    EXPECT_TRUE(reachHospDb().open);
    return serverDb;
}

inline void unlinkTestHospital(const QString &serverDb)
{
    closeHospConn();
    // A statement that failed on the hospital's database left its error report a connection there.
    closeErrorReportConnections();
    if (!serverDb.isEmpty())
        openAdminConnection()->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(serverDb));
}

// The hospital's tables the start page lists admitted patients from, with the consultant C1 "Dr Rao".
inline void createPatientTables()
{
    registerHospTables();
    Connection &h = hospConn();
    for (const char *t : {"bills", "Bills_stay"})
        h.execute(createTableSql(h, *SchemaRegistry::instance().table(QString::fromLatin1(t))));
    h.execute(QStringLiteral("create table patient (code varchar(20), name varchar(50))"));
    h.execute(QStringLiteral(
        "create table billtr (patno varchar(20), icode varchar(10), power varchar(10), adate char(1))"));
    h.execute(QStringLiteral("create table consmast (code varchar(10), name varchar(50))"));
    h.execute(QStringLiteral("create table panel (code varchar(10), name varchar(50))"));
    h.execute(QStringLiteral("insert into consmast values ('C1', 'Dr Rao')"));
}

// An admitted patient of the hospital, in room R12 under C1, admitted on 1 Dec 2026; `order` marks a
// discharge order, `stay` a hold.
inline void addTestPatient(const char *patno, const char *name, int order, int stay, const char *discharged)
{
    Connection &h = hospConn();
    h.execute(QStringLiteral("insert into patient (code, name) values (?, ?)"), {patno, name});
    h.execute(QStringLiteral("insert into bills (patno, pcode, typ, discharge, admission, consinch, isstay, "
                             "isdischargeorder) values (?, ?, 'I', ?, ?, 'C1', ?, ?)"),
              {patno, patno, discharged, QDateTime(QDate(2026, 12, 1), QTime(9, 0)), stay, order});
    h.execute(QStringLiteral("insert into billtr (patno, icode, power, adate) values (?, 'R12', 'R12', 'N')"),
              {patno});
}

} // namespace drav::test

// The hospital connection open when the test starts (linkTestHospital).
class HospDbTest : public RightsTest {
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        m_hospDb = drav::test::linkTestHospital(kind());
    }
    void TearDown() override
    {
        drav::test::unlinkTestHospital(m_hospDb);
        RightsTest::TearDown();
    }

private:
    QString m_hospDb;
};
