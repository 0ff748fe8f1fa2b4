/*
 * Builds one small hospital database whose rows refer to one another by code: a service names its
 * department in grp, package PK1 has its own priced lines, and panel P1 points at departments and
 * services. SetUp registers the tables, runs the base fixture, then inserts the rows. Tests
 * compare whole result lists with these rows, so an added row can change what they expect.
 */
#include "HospselFixture.h"

#include "core/db/QueryLog.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "hospital/services/ServiceTables.h"

namespace drav::test {

void HospselTest::SetUp()
{
    // The inserts below need their tables to exist already, so registration comes before the base
    // SetUp.
    registerHospitalServiceTables();
    HospitalTest::SetUp();
    // The windows keep their layouts in the main database.
    ensureTable(conn(), *SchemaRegistry::instance().table(QStringLiteral("tagmemo")));
    conn().execute(QStringLiteral("CREATE UNIQUE INDEX tagmemo_tagname ON tagmemo (tagname)"));
    // A department is in use with discard 'N', empty or NULL; DX holds 'y ', lower case with a
    // trailing blank, and must still count as discarded.
    hospExec(
        "INSERT INTO Dmast (code, Name, discard, isapplicableopd, type, main, dcode) VALUES "
        "('D1', 'CARDIOLOGY', 'N', 'A', 0, 'Y', NULL), ('D1S', 'CARDIAC LAB', NULL, NULL, 0, 'N', 'D1'), "
        "('D2', 'PATHOLOGY', '', 'A', 0, 'Y', NULL), ('D3', 'MEDICINES', 'N', NULL, 2, 'Y', NULL), "
        "('DX', 'OLD WARD', 'y ', NULL, 0, 'Y', NULL), ('DI', 'ICU', 'N', 'I', 0, 'Y', NULL), "
        "('DP', 'PACKAGES', 'N', NULL, 0, 'Y', NULL)");
    hospExec("INSERT INTO labdept (code) VALUES ('D2')");
    // S2 has NULL in notinuse and counts as in use, S5 has 1 and does not. S8 is in use itself and
    // is barred only by its department DX.
    hospExec(
        "INSERT INTO service (code, Name, grp, RATE, ipdrate, type, shortname, rmks, notinuse, servicetype, "
        "perc, islabpart, servSugType) VALUES "
        "('S1', 'ECG', 'D1', 100, 150, 0, 'Z', NULL, 0, NULL, 5, 0, 'MAJ'), "
        "('S2', 'ECHO', 'D1S', 900, 900, 0, 'A', 'FASTING', NULL, NULL, 0, 0, 'MIN'), "
        "('S3', 'CBC', 'D2', 200, 200, 0, 'M', NULL, 0, NULL, 0, 1, NULL), "
        "('S4', 'PARACETAMOL', 'D3', 2, 2, 2, NULL, NULL, 0, NULL, 0, 0, NULL), "
        "('C1', 'DR MEHTA VISIT', 'D1', 500, 600, 3, NULL, NULL, 0, NULL, 0, 0, NULL), "
        "('S5', 'OLD ECG', 'D1', 50, 50, 0, NULL, NULL, 1, NULL, 0, 0, NULL), "
        "('S6', 'VENTILATOR', 'DI', 3000, 3000, 0, NULL, NULL, 0, NULL, 0, 0, NULL), "
        "('S8', 'WARD CARE', 'DX', 10, 10, 0, NULL, NULL, 0, NULL, 0, 0, NULL), "
        "('PK1', 'CARDIAC PACKAGE', 'DP', 5000, 5000, 0, NULL, NULL, 0, '04', 0, 0, NULL)");
    hospExec("INSERT INTO zu_multiservice (code, grp) VALUES ('PK1', 'DP')");
    // The lines differ in name and rate from the plain services (S1 at 80, not 100; S3 at 150, not
    // 200), so a test can tell which one came back.
    hospExec("INSERT INTO zu_multiservicebilltr (code, servicecode, servicename, rate, type) VALUES "
             "('PK1', 'S1', 'ECG IN PACKAGE', 80, 0), ('PK1', 'S3', 'CBC IN PACKAGE', 150, 0)");
    hospExec(
        "INSERT INTO panel (code, name, hideexcludeserv, showSelectedonly, hasapplyratefor, applyratefor) "
        "VALUES ('P1', 'INSURER', 1, 0, 0, NULL), ('P2', 'TPA', 0, 0, 1, 'P1')");
    // LABX belongs to two services and so identifies neither.
    hospExec(
        "INSERT INTO panelservrate (panel, icode, pcode) VALUES ('P1', 'S5', 'X-5'), ('P1', 'S1', 'X-1'), "
        "('P1', 'S3', 'LABX'), ('P1', 'S2', 'LABX')");
    hospExec("INSERT INTO panel_excl_Service (panel, icode) VALUES ('P1', 'S2')");
    hospExec("INSERT INTO zu_paneltrfordept (panelcode, deptcode) VALUES ('P1', 'D1'), ('P1', 'DP')");
    hospExec("INSERT INTO patient (code, name) VALUES ('PT1', 'ASHA RANI')");
    hospExec("INSERT INTO consmast (code, Name, pre) VALUES ('C1', 'MEHTA', 'DR.')");
    hospExec("INSERT INTO bills (patno, pcode, typ, consinch, cons) VALUES ('IP1', 'PT1', 'I', 'C1', 'C1')");
    // S1 is billed seven times, the other four codes once each.
    for (const char *code : {"S1", "S1", "S2", "S1", "S1", "S1", "S1", "S1", "S3", "S4", "C1"})
        hospExec("INSERT INTO billtr (patno, icode) VALUES ('IP1', ?)", {QString::fromLatin1(code)});
}

void HospselTest::TearDown()
{
    closeErrorReportConnections();
    HospitalTest::TearDown();
}

} // namespace drav::test
