#pragma once

#include "RightsFixture.h"

#include "core/AppState.h"
#include "core/db/QueryLog.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"
#include "core/links/HospConn.h"
#include "support/HospitalDb.h"

#include <QDir>
#include <functional>

namespace drav::test {

// A second database of that kind stands for the hospital product's, made with `tables` (HospitalDb.h),
// named by VEZERE.txt in the application folder, and the hospital connection is opened; answers the server
// database to drop afterwards ("" for a file).
inline QString linkTestHospital(DbKind kind, const std::function<void(Connection &)> &tables = {})
{
    const HospitalDb made = makeHospitalDb(kind, QDir(appFolder()).filePath(QStringLiteral("hosp.db")),
                                           QStringLiteral("drav_hosp"), tables);
    EXPECT_TRUE(reachHospDb().open);
    return made.serverDb;
}

inline void unlinkTestHospital(const QString &serverDb)
{
    closeHospConn();
    // A statement that failed on the hospital's database left its error report a connection there.
    closeErrorReportConnections();
    if (!serverDb.isEmpty())
        openAdminConnection()->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(serverDb));
}

// The hospital's tables as every hospital database holds them (the start page lists admitted patients from
// them), with the consultant C1 "Dr Rao"; made on the hospital's database before it is linked.
inline void createPatientTables(Connection &h)
{
    for (const QString &t : hospitalCoreTables())
        ensureTable(h, *SchemaRegistry::instance().table(t, TableScope::External));
    h.execute(QStringLiteral("insert into consmast (code, name) values ('C1', 'Dr Rao')"));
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

// The hospital connection open when the test starts (linkTestHospital), its database made with the
// tables the test names.
class HospDbTest : public RightsTest {
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        m_hospDb = drav::test::linkTestHospital(kind(), [this](drav::Connection &h) { hospitalTables(h); });
    }
    virtual void hospitalTables(drav::Connection &) {}
    void TearDown() override
    {
        drav::test::unlinkTestHospital(m_hospDb);
        RightsTest::TearDown();
    }

private:
    QString m_hospDb;
};
