// The hospital's tables as the link reads them: the stand-in the tests and the screen runs bill against holds
// every column the program reads, and a hospital database lacking one is refused naming it (at the link and
// at the start page, which then opens without the list).

#include "HospLinkFixture.h"
#include "UiTest.h"

#include "billing/hospital/HospitalLink.h"
#include "billing/hospital/YearTables.h"
#include "billing/refunds/RefundEngine.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/savedbills/BillCancel.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/QueryLog.h"
#include "core/db/TableBuilder.h"
#include "core/links/HospConn.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/schema/SchemaSpecs.h"
#include "hospital/indents/ReceiptSearch.h"
#include "hospital/services/ServiceTables.h"
#include "masters/checks/HospitalMasterHooks.h"
#include "shell/forms/StartPage.h"
#include "support/HospitalDb.h"
#include "support/HospitalStandIn.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QRadioButton>

using namespace drav;
using namespace drav::test;

namespace {

class HospTablesTest : public HospLinkTest {
protected:
    void SetUp() override
    {
        HospLinkTest::SetUp();
        setTun("syISIPD", "Y");
        // An admission in room R14 under C1, as the hospital's own program fills it.
        addPatient("IP0001", "PC1", "Meena Rao");
        hospExec("INSERT INTO consmast (code, Name) VALUES ('DR1', 'Dr Mehta')");
        hospExec("UPDATE bills SET admission = ? WHERE patno = 'IP0001'",
                 {QDateTime(QDate(2024, 4, 8), QTime(8, 0))});
        hospExec(
            "INSERT INTO billtr (patno, icode, power, fromdate, adate) VALUES ('IP0001', 'R14', 'R14', ?, "
            "'N')",
            {QDateTime(QDate(2024, 4, 8), QTime(8, 0))});
    }
    void TearDown() override
    {
        closeHospConn();
        if (!m_otherHospital.isEmpty())
            openAdminConnection()->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_otherHospital));
        HospLinkTest::TearDown();
    }
    static QStringList listed(StartPage &page)
    {
        QStringList out;
        for (int r = 1; r < page.patientGrid()->rows(); ++r)
            out << page.patientGrid()->textMatrix(r, 0);
        return out;
    }
    // A hospital database, named by VEZERE.txt instead, whose tables every hospital database holds are made
    // as the registry describes them but `table` without `column` (without the table itself when `column`
    // is empty): a hospital's database of an older release.
    HospitalDb linkHospitalLacking(const QString &table, const QString &column)
    {
        closeHospConn();
        HospitalDb made = makeHospitalDb(kind(), home() + QStringLiteral("/older-zu-%1.db").arg(++m_made),
                                         QStringLiteral("drav_older_zu"));
        m_otherHospital = made.serverDb;
        auto older = Connection::open(made.connection);
        older->setTableScope(TableScope::External);
        TableDef def = *SchemaRegistry::instance().table(table, TableScope::External);
        def.columns.removeIf(
            [&](const ColumnDef &c) { return c.name.compare(column, Qt::CaseInsensitive) == 0; });
        older->execute(QStringLiteral("DROP TABLE ") + table);
        if (!column.isEmpty()) ensureTable(*older, def);
        return made;
    }
    // The hospital's database made as the tests' stand-in is, from the one list alone (no table any part of
    // the program registers besides it), with Zu's counters, the admission IP1 of patient PC1 and its
    // consultant; VEZERE.txt names it and the link is open.
    void linkHospitalOfTheList()
    {
        closeHospConn();
        const HospitalDb made =
            makeHospitalDb(kind(), home() + QStringLiteral("/listed-zu-%1.db").arg(++m_made),
                           QStringLiteral("drav_listed_zu"));
        m_otherHospital = made.serverDb;
        ASSERT_TRUE(reachHospDb().open);
        for (const auto &[name, value] : {std::pair{"TRI", "T0000"}, {"CRN", "CR0000"}, {"LNO", "L0000"}})
            hospExec(QStringLiteral("INSERT INTO counter (name, %1) VALUES (?, ?)")
                         .arg(hosp().dialect().quoteIdent(QStringLiteral("value"))),
                     {QString::fromLatin1(name), QString::fromLatin1(value)});
        // Admitted in room R14, as the hospital's own program fills it.
        addPatient("IP1", "PC1", "Asha Devi");
        hospExec("INSERT INTO consmast (code, Name) VALUES ('DR1', 'Dr Mehta')");
        const QDateTime admitted(QDate(2024, 4, 8), QTime(8, 0));
        hospExec("UPDATE bills SET admission = ? WHERE patno = 'IP1'", {admitted});
        hospExec(
            "INSERT INTO billtr (patno, icode, power, fromdate, adate) VALUES ('IP1', 'R14', 'R14', ?, 'N')",
            {admitted});
    }

private:
    QString m_otherHospital;
    int m_made = 0;
};

// The stand-in the fixtures and the first-day screen run make holds every column of the hospital's tables
// that the program reads: the start page lists its admitted patient.
TEST_P(HospTablesTest, TheStartPageListsTheAdmittedPatientsOfTheStandIn)
{
    EXPECT_EQ(hospitalColumnsLacking(SchemaCatalogue::read(hosp())), QStringList());
    StartPage page;
    page.load();
    ASSERT_TRUE(page.linked());
    page.allOption()->setChecked(true);
    page.LoadPatients();
    EXPECT_EQ(listed(page), QStringList{QStringLiteral("IP0001")});
    EXPECT_EQ(page.patientGrid()->textMatrix(1, 4), QStringLiteral("R14"));
    EXPECT_TRUE(prompt.allAnswered());
}

// A hospital database lacking a table or a column the program writes or reads is refused in words naming it,
// at the link (the connection form's check and the connection itself) and at the start page, which opens
// without the list: the shop's own books go on.
TEST_P(HospTablesTest, AHospitalDatabaseLackingATableOrAColumnIsRefusedNamingIt)
{
    const struct {
        const char *table, *column; // no column: the table is missing
    } cases[] = {{"counter", ""},
                 {"COUNTERDETAIL", ""},
                 {"PAYMENT", ""},
                 {"systun", ""},
                 {"zu_patno_balance", ""},
                 {"bills", "Dischargeorderdate"},
                 {"bills", "isstay"},
                 {"bills", "consinch2"},
                 {"bills", "isdischargeorder"},
                 {"billtr", "ADate"},
                 {"PATIENT", "Name"},
                 {"consmast", "Name"},
                 {"panel", "name"},
                 {"Bills_stay", "status"},
                 {"counter", "value"},
                 {"PAYMENT", "LINKNO"},
                 {"zu_patno_balance", "balance"}};
    for (const auto &c : cases) {
        const QString column = QString::fromLatin1(c.column);
        const QString named =
            QString::fromLatin1(c.table) + (column.isEmpty() ? QString() : QLatin1Char('.') + column);
        SCOPED_TRACE(named.toStdString());
        const HospitalDb older = linkHospitalLacking(QString::fromLatin1(c.table), column);
        const QString refusal = hospitalDatabaseRefusal(older.connection);
        const QString lacks =
            column.isEmpty() ? QStringLiteral("lacks the table ") : QStringLiteral("lacks the column ");
        EXPECT_TRUE(refusal.contains(lacks + named + QLatin1Char(' '))) << refusal.toStdString();
        const HospReach reach = reachHospDb();
        EXPECT_FALSE(reach.open);
        ASSERT_FALSE(reach.why.isEmpty());
        EXPECT_TRUE(reach.why.first().text.contains(named)) << reach.why.first().text.toStdString();

        prompt.expectMessage(named).expectMessage(QStringLiteral("CONNECTION WITH zu FAILED"));
        StartPage page;
        EXPECT_NO_THROW(page.load());
        EXPECT_TRUE(page.linked());
        EXPECT_EQ(listed(page), QStringList());
        EXPECT_FALSE(isHospConnOpen());
        EXPECT_TRUE(prompt.allAnswered());
        if (!older.serverDb.isEmpty()) {
            closeErrorReportConnections();
            openAdminConnection()->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(older.serverDb));
        }
    }
}

// A read of the hospital's database that fails once the link is open (its table gone meanwhile) is told in
// words, and the start page stays without the list.
TEST_P(HospTablesTest, AStartPageReadThatFailsIsToldAndEndsNothing)
{
    hospExec("DROP TABLE billtr");
    prompt.expectMessage(
        QStringLiteral("The admitted patients could not be read from the hospital's database"));
    StartPage page;
    EXPECT_NO_THROW(page.load());
    EXPECT_EQ(listed(page), QStringList());
    EXPECT_TRUE(prompt.allAnswered());
}

// What the hospital's writers write and read is in the one list: against a hospital's database made from the
// list alone, an admitted patient's issue is posted, its return takes a credit note, both are cancelled, a
// refund of another issue takes a credit note, and the start page lists the admission, each without a word
// from the driver.
TEST_P(HospTablesTest, TheHospitalsWritersUseOnlyWhatTheOneListHolds)
{
    ASSERT_NO_FATAL_FAILURE(linkHospitalOfTheList());
    setTun("sysrDRAVcr", "Y");
    setTun("sysrDRAVdpt", "PHARM");
    setTun("sysronsamed", "N");
    SaleBillDraft issue = testSaleBill("H1", {{"A1", "B1", 2}});
    issue.regNo = "IP1";
    issue.payChoice = PayChoice::Credit;
    issue.hospSale = HospitalSale::Issue; // as the indoor-patient issue saves it
    const BillSaveResult issued = saveSaleBill(issue);
    ASSERT_TRUE(issued.saved) << noticeTexts(issued.outcome).join('|').toStdString();
    EXPECT_EQ(hospScalar("select count(*) from billtr where dravsno = 'H1'"), 1);

    SaleBillDraft back = testSaleBill("R1", {{"A1", "B1", 1}}, TxCode::SaleReturn);
    back.regNo = "IP1";
    back.hospPatientCode = "PC1";
    const BillSaveResult returned = saveSaleBill(back);
    ASSERT_TRUE(returned.saved) << noticeTexts(returned.outcome).join('|').toStdString();
    EXPECT_FALSE(returned.hospitalCrNo.isEmpty());
    EXPECT_EQ(hospScalar("select count(*) from payment where rectno = ?", {returned.hospitalCrNo}), 1);

    // The return cancelled, then the issue: each takes its lines and notes off the patient's account.
    for (const auto &[no, tc] : {std::pair{"R1", "SR"}, {"H1", "SA"}}) {
        SCOPED_TRACE(tc);
        const BillCancellation cancelled = cancelBill({no, tc}, "wrong patient");
        EXPECT_EQ(cancelled.result, CancelOutcome::Cancelled)
            << noticeTexts(cancelled.outcome).join('|').toStdString();
    }

    // Another issue, and a refund of part of it by a credit note (its discount's ledger as a new shop has
    // it).
    rows::ledger(QStringLiteral("DISCode"), "SUB").insert(conn());
    SaleBillDraft second = testSaleBill("H2", {{"A1", "B1", 2}});
    second.regNo = "IP1";
    second.payChoice = PayChoice::Credit;
    second.hospSale = HospitalSale::Issue; // as the indoor-patient issue saves it
    ASSERT_TRUE(saveSaleBill(second).saved);
    RefundDraft refund{.kind = RefundKind::Ipd,
                       .credit = true,
                       .billNo = QStringLiteral("RF1"),
                       .date = QDateTime(QDate(2024, 4, 12), QTime(11, 0)),
                       .partyCode = QStringLiteral("PARTY"),
                       .saleAccount = QStringLiteral("SALES"),
                       .againstBills = {QStringLiteral("H2")},
                       .regNo = QStringLiteral("IP1")};
    const LoadedSaleBill h2 =
        loadSaleBillForRefund(QStringLiteral("H2"), RefundKind::Ipd, refund.regNo, {}, {});
    ASSERT_TRUE(h2.ok) << noticeTexts(h2.outcome).join('|').toStdString();
    refund.lines = h2.lines;
    refund.lines[0].qty = 1;
    const RefundSaveResult refunded = saveRefund(refund);
    ASSERT_TRUE(refunded.saved) << noticeTexts(refunded.outcome).join('|').toStdString();
    EXPECT_EQ(hospScalar("select count(*) from payment where rectno = ?", {refunded.hospCrNo}), 1);

    StartPage page;
    page.load();
    page.allOption()->setChecked(true);
    page.LoadPatients();
    EXPECT_EQ(listed(page), QStringList{QStringLiteral("IP1")});
    EXPECT_TRUE(prompt.allAnswered());
}

// The tables every hospital database holds are one list of columns, which the link's check and the stand-in
// read: once every area has registered the hospital's tables it reads, none of those tables holds a column
// that the list lacks.
TEST(HospitalHeldTables, EveryColumnTheAreasReadIsInTheOneList)
{
    registerIndentHospitalTables();
    registerHospitalServiceTables();
    registerHospitalMasterTables();
    registerLinkedBooksTables();
    installHospitalLink();
    schema::SpecList specs;
    schema::hospitalTableSpecs(specs);
    for (const QString &name : hospitalCoreTables()) {
        SCOPED_TRACE(name.toStdString());
        QStringList listed, registered;
        for (const schema::TableSpec &t : specs)
            if (t.name == name)
                for (const QString &c : t.columns)
                    listed << c.section(QLatin1Char(','), 0, 0).toLower();
        for (const ColumnDef &c : SchemaRegistry::instance().table(name, TableScope::External)->columns)
            registered << c.name.toLower();
        EXPECT_FALSE(listed.isEmpty());
        EXPECT_EQ(registered, listed);
    }
}

} // namespace

DRAV_DB_TEST_KINDS(HospTablesTest);
