/*
 * Checks the start page's patient list, with its search and hold keys, and the summary of expiring
 * stock, all against a database. One fixture fills the hospital's tables and works the page
 * through its grid, buttons and function keys, then reads the outcome from the grid and straight
 * from the hospital connection. The other plants purchase and sale rows and compares the summary
 * with figures worked out by hand. Messages and inputs are scripted through the shared prompt, so
 * an expectation has to be queued before the click or key that raises it.
 */
#include "HospFixture.h"

#include "core/db/ConnectionFile.h"
#include "core/db/TableBuilder.h"
#include "core/links/HospConn.h"
#include "core/rights/HospPatients.h"
#include "core/startup/Counters.h"
#include "reports/items/ExpiredItems.h"
#include "shell/forms/ExpiryPanel.h"
#include "shell/forms/StartPage.h"
#include "stock/StockSign.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/GridSearchForm.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace drav;

// Works with two connections: settings and counters go through conn(), while bills and stays are
// read through hospConn().
class StartPageTest : public HospDbTest {
protected:
    void hospitalTables(Connection &h) override { drav::test::createPatientTables(h); }
    void SetUp() override
    {
        HospDbTest::SetUp();
        createDefaultCounters(conn());
        logOnAs(QStringLiteral("boss"), UserLevel::Manager);
        setSettingValue(QStringLiteral("sylinkzu"), QStringLiteral("Y"));
        setSettingValue(QStringLiteral("syISIPD"), QStringLiteral("Y"));
        reloadTunVars(&conn());
        // The third argument decides the list the page opens with: P001 and P003 (1) are in it,
        // P002 (0) appears only under the all option. P004, marked Y, is in neither, so the
        // expected lists also prove that it is left out.
        drav::test::addTestPatient("P001", "Asha", 1, 0, "N");
        drav::test::addTestPatient("P002", "Bala", 0, 0, "N");
        drav::test::addTestPatient("P003", "Chen", 1, 0, "N");
        drav::test::addTestPatient("P004", "Dina", 1, 0, "Y"); // discharged
    }
    QStringList listed(StartPage &page)
    {
        QStringList out;
        for (int r = 1; r < page.patientGrid()->rows(); ++r)
            out << page.patientGrid()->textMatrix(r, 0);
        return out;
    }
    // Gives the first column of the first row, or -1 when the query returns no row, so that a bill
    // that is not there cannot pass for an isstay of 0.
    double hospScalar(const QString &sql)
    {
        SqlResult r = hospConn().run(sql);
        return r.next() ? r.value(0).toDouble() : -1;
    }
    void selectPatient(StartPage &page, const QString &patno)
    {
        for (int r = 1; r < page.patientGrid()->rows(); ++r)
            if (page.patientGrid()->textMatrix(r, 0) == patno) page.patientGrid()->setCurrent(r, 0);
    }
};

TEST_P(StartPageTest, ListsPatientsInTheOrderTheyAreAsked)
{
    StartPage page;
    page.load();
    ASSERT_TRUE(page.linked());
    EXPECT_EQ(listed(page), (QStringList{"P003", "P001"})); // discharge orders first, descending
    EXPECT_EQ(page.patientGrid()->textMatrix(1, 3), QStringLiteral("Dr Rao"));
    EXPECT_EQ(page.patientGrid()->textMatrix(1, 2), QStringLiteral("01/Dec/2026"));
    page.allOption()->setChecked(true);
    // The refresh click also turns the order round: the page opened descending, this click lists
    // ascending and the next one descending again. A test that needs a certain order has to count
    // its clicks.
    page.refreshButton()->click();
    EXPECT_EQ(listed(page), (QStringList{"P001", "P002", "P003"}));
    page.refreshButton()->click();
    EXPECT_EQ(listed(page), (QStringList{"P003", "P002", "P001"}));
}

// Each heading of the patient list is read whole ("Discharge Order Date" was cut).
TEST_P(StartPageTest, EveryHeadingOfThePatientListIsWhole)
{
    StartPage page;
    page.load();
    ASSERT_TRUE(page.linked());
    Grid *g = page.patientGrid();
    for (int c = 0; c < g->cols(); ++c) {
        if (g->colWidth(c) <= 0) continue;
        SCOPED_TRACE(g->textMatrix(0, c).toStdString());
        EXPECT_GE(g->columnWidth(c), g->horizontalHeader()->sectionSizeHint(c));
    }
}

TEST_P(StartPageTest, F3FindsAPatientInTheList)
{
    StartPage page;
    page.load();
    page.allOption()->setChecked(true);
    page.refreshButton()->click();
    ASSERT_EQ(listed(page), (QStringList{"P001", "P002", "P003"}));
    QTest::keyClick(page.patientGrid(), Qt::Key_F3);
    auto *search = page.findChild<GridSearchForm *>();
    ASSERT_NE(search, nullptr);
    // The hidden flag columns are not offered.
    EXPECT_EQ(search->columnBox()->count(), 8);
    search->columnBox()->setCurrentIndex(search->columnBox()->findText(QStringLiteral("Name")));
    search->findBox()->setText(QStringLiteral("chen"));
    QTest::keyClick(search, Qt::Key_F4);
    EXPECT_EQ(page.patientGrid()->textMatrix(page.patientGrid()->row(), 0), QStringLiteral("P003"));
    search->close();
}

TEST_P(StartPageTest, F3DoesNothingWhenThePageIsNotLinked)
{
    // SetUp stored Y, so this overrides it before the page exists. No reloadTunVars follows:
    // load() has to notice the change itself.
    setSettingValue(QStringLiteral("syISIPD"), QStringLiteral("N"));
    StartPage page;
    page.load();
    EXPECT_FALSE(page.linked());
    QTest::keyClick(&page, Qt::Key_F3);
    EXPECT_EQ(page.findChild<GridSearchForm *>(), nullptr);
}

TEST_P(StartPageTest, F7HoldsWithARemarkAndReleasesAgain)
{
    StartPage page;
    page.load();
    selectPatient(page, QStringLiteral("P001"));
    // A hold asks in this order: confirmation, remark, result. All three are queued first because
    // keyClick returns only after the page has handled the key.
    prompt.expectMessage(QStringLiteral("Do you want to put the patient on Hold"), Answer::Yes);
    prompt.expectInput(QStringLiteral("Remarks for holding the patient Asha(P001)"),
                       QStringLiteral("family visit"));
    prompt.expectMessage(QStringLiteral("Now the patient is on Hold"));
    QTest::keyClick(page.patientGrid(), Qt::Key_F7);
    EXPECT_EQ(
        hospScalar(QStringLiteral("select count(*) from Bills_stay where patno = 'P001' and status = 1")), 1);
    EXPECT_EQ(hospScalar(QStringLiteral("select isstay from bills where patno = 'P001'")), 1);
    EXPECT_EQ(listed(page), (QStringList{"P003", "P001"})); // the order stays after a hold

    // Selected again so that the second F7 does not hang on the row the hold left current. The
    // same key now releases, and no remark is asked for.
    selectPatient(page, QStringLiteral("P001"));
    prompt.expectMessage(QStringLiteral("Do you want to put the patient on Release"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("Now the patient is on Release"));
    QTest::keyClick(page.patientGrid(), Qt::Key_F7);
    // A release closes the row the hold wrote instead of adding one: the count stays 1 while
    // status drops to 0 and stayout is filled.
    EXPECT_EQ(hospScalar(QStringLiteral("select count(*) from Bills_stay where patno = 'P001'")), 1);
    EXPECT_EQ(hospScalar(
                  QStringLiteral("select count(*) from Bills_stay where status = 0 and stayout is not null")),
              1);
    EXPECT_EQ(hospScalar(QStringLiteral("select isstay from bills where patno = 'P001'")), 0);
}

TEST_P(StartPageTest, CancelOrABlankRemarkWritesNothing)
{
    StartPage page;
    page.load();
    selectPatient(page, QStringLiteral("P003"));
    prompt.expectMessage(QStringLiteral("Do you want to put the patient on Hold"), Answer::Yes);
    prompt.expectInput(QStringLiteral("Remarks for holding"), std::nullopt);
    QTest::keyClick(page.patientGrid(), Qt::Key_F7);
    prompt.expectMessage(QStringLiteral("Do you want to put the patient on Hold"), Answer::Yes);
    prompt.expectInput(QStringLiteral("Remarks for holding"), QStringLiteral("   "));
    prompt.expectMessage(QStringLiteral("Please Provide The remarks"));
    QTest::keyClick(page.patientGrid(), Qt::Key_F7);
    EXPECT_EQ(hospScalar(QStringLiteral("select count(*) from Bills_stay")), 0);
    EXPECT_EQ(hospScalar(QStringLiteral("select isstay from bills where patno = 'P003'")), 0);
}

// A stay number the hospital holds already is told, and the patient is not held.
TEST_P(StartPageTest, AStayNumberTakenInTheHospitalHoldsNobody)
{
    // Takes the first number the STY counter will give. The row belongs to P002 and is closed, so
    // only the number can clash with the hold of P003.
    hospConn().execute(
        QStringLiteral("insert into Bills_stay (code, patno, status) values ('STY000001', 'P002', 0)"));
    StartPage page;
    page.load();
    selectPatient(page, QStringLiteral("P003"));
    prompt.expectMessage(QStringLiteral("Do you want to put the patient on Hold"), Answer::Yes);
    prompt.expectInput(QStringLiteral("Remarks for holding"), QStringLiteral("family visit"));
    prompt.expectMessage(
        QStringLiteral("No unique Stay Order No can be generated. Current Stay No is STY000001. "
                       "Please contact your system administrator immmediately"));
    QTest::keyClick(page.patientGrid(), Qt::Key_F7);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(hospScalar(QStringLiteral("select count(*) from Bills_stay")), 1);
    EXPECT_EQ(hospScalar(QStringLiteral("select isstay from bills where patno = 'P003'")), 0);

    // A shop not linked with Zu's admissions gets the number unchecked, and is told so.
    setSettingValue(QStringLiteral("syISIPD"), QStringLiteral("N"));
    reloadTunVars(&conn());
    // The refused hold drew STY000001 and the counter did not go back, so the next number is
    // STY000002. The missing link comes back as a notice beside the number, not as a failure.
    const CounterNumber unchecked = getNextCounter(conn(), QStringLiteral("STY"));
    EXPECT_EQ(unchecked.number, QStringLiteral("STY000002"));
    ASSERT_EQ(unchecked.notices.size(), 1);
    EXPECT_EQ(unchecked.notices[0].text, QStringLiteral("Not LINKED WITH ZU,so counter is not generated"));
}

TEST_P(StartPageTest, ALockedPatientIsNeitherHeldNorReleased)
{
    // The lock is noticed only after the user has said Yes, and before a remark is asked for; the
    // two expectations below fix that order.
    hospConn().execute(QStringLiteral("update bills set Locked = 'admin' where patno = 'P003'"));
    StartPage page;
    page.load();
    selectPatient(page, QStringLiteral("P003"));
    prompt.expectMessage(QStringLiteral("Do you want to put the patient on Hold"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("Patient is locked"));
    QTest::keyClick(page.patientGrid(), Qt::Key_F7);
    EXPECT_EQ(hospScalar(QStringLiteral("select count(*) from Bills_stay")), 0);
}

class ExpiryTest : public RightsTest {
protected:
    void addBatch(const char *icode, const char *batch, const char *ri, double qty, double mrp,
                  const QDate &exp, const char *tc = "PU", const char *vendor = "V1")
    {
        test::rows::billtr("B1", tc, icode)
            .batch(batch)
            .stockMark(ri)
            .qty(qty)
            .set({{"MRP", mrp}, {"expdt", QDateTime(exp, QTime(0, 0))}})
            .acode(vendor)
            .insert(conn());
    }
    void addItem(const char *code, const char *name, double rate)
    {
        test::rows::item(code).name(name).grp("G1").rate(rate).insert(conn());
    }
};

TEST_P(ExpiryTest, ListsBatchesInStockExpiringInsideTheWindowWithTheirValue)
{
    const QDate today = QDate::currentDate();
    addItem("I1", "Amoxy", 20);
    addItem("I2", "Bisco", 20);
    addItem("I3", "Cetri", 8);
    test::rows::client("V1").name("Vendor One").insert(conn());
    addBatch("I1", "B10", "R", 4, 12.5, today.addDays(10)); // listed
    addBatch("I2", "B40", "R", 5, 10, today.addDays(40));   // too late
    addBatch("I3", "B0", "R", 3, 10, today.addDays(10));    // sold out
    addBatch("I3", "B0", "I", 3, 0, QDate(), "SA", "");
    addBatch("I3", "BM", "R", 2, 0, today, "PU", "V2"); // no MRP: master rate, today is inside
    setSettingValue(QStringLiteral("syshwitmp"), QStringLiteral("Y"));
    setSettingValue(QStringLiteral("syexpdays"), QStringLiteral("30"));
    reloadTunVars(&conn());

    // I1 is worth 4 x 12.50 = 50.00 at its own MRP. BM has an MRP of 0, so the item's rate of 8
    // stands in and the status is *; its vendor V2 has no client record, hence the empty name.
    const auto rows = loadExpirySummary(conn(), 30, today);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].itemCode, QStringLiteral("I1"));
    EXPECT_EQ(rows[0].rateStatus, QStringLiteral("R1"));
    EXPECT_DOUBLE_EQ(rows[0].amount, 50.0);
    EXPECT_EQ(rows[0].vendorName, QStringLiteral("Vendor One"));
    EXPECT_EQ(rows[1].batch, QStringLiteral("BM"));
    EXPECT_EQ(rows[1].rateStatus, QStringLiteral("*"));
    EXPECT_TRUE(rows[1].vendorName.isEmpty());

    ExpiryPanel panel;
    ASSERT_TRUE(panel.LoadExpiry(30));
    // item() counts data rows from 0, unlike textMatrix in the patient list, where row 0 is the
    // headings. Red in column 11 marks a rate taken from the item master.
    EXPECT_EQ(panel.grid()->item(0, 11)->text(), QStringLiteral("12.50"));
    EXPECT_EQ(panel.grid()->item(0, 13)->text(), QStringLiteral("50.00"));
    EXPECT_EQ(panel.grid()->item(1, 11)->foreground().color(), QColor(255, 0, 0));
    // A window of 0 days still includes today, which leaves BM alone.
    EXPECT_EQ(loadExpirySummary(conn(), 0, today).size(), 1u);
}

TEST_P(ExpiryTest, TwoVendorsOfOneBatchAreMarkedAndNoBatchSaysNoData)
{
    const QDate today = QDate::currentDate();
    addItem("I1", "Amoxy", 20);
    addBatch("I1", "B1", "R", 1, 5, today.addDays(2), "PU", "V1");
    addBatch("I1", "B1", "R", 1, 5, today.addDays(2), "PU", "V2");
    const auto rows = loadExpirySummary(conn(), 5, today);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].diffVendor);
    ExpiryPanel panel;
    // The batch expires in 2 days and the window is 0 days, so nothing is found: the panel tells
    // the user and returns false.
    prompt.expectMessage(QStringLiteral("No Data Found"));
    EXPECT_FALSE(panel.LoadExpiry(0));
}

// The summary counts a batch's stock by the one stock rule: a batch bought 10 and then given one more row of
// each kind is listed with what the rule makes of the two rows.
TEST_P(ExpiryTest, ABatchIsCountedByTheStockRule)
{
    // listed is the quantity expected once the second row is added to the 10 bought: a sale of 4
    // gives 10 - 4 = 6, a return 10 + 4 = 14, and a row that does not count leaves 10.
    struct Case {
        const char *what, *tc, *ri, *cancel;
        int outOfStock;
        double qty, listed;
    };
    const Case cases[] = {
        {"a sale", "SA", "I", "N", 0, 4, 6},
        {"a second purchase", "PU", "R", "N", 0, 4, 14},
        {"a sale return", "SR", "S", "N", 0, 4, 14},
        {"a consignment sale", "OS", "I", "N", 0, 4, 10},
        {"a sale kept out of stock", "SA", "I", "N", 1, 4, 10},
        {"a cancelled sale", "SA", "I", "Y", 0, 4, 10},
        {"a row that moves nothing", "SA", "X", "N", 0, 4, 10},
        {"a sale of the whole batch", "SA", "I", "N", 0, 10, 0},
    };
    const QDate today = QDate::currentDate();
    addItem("I1", "Amoxy", 20);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        plantStock([&] { conn().execute(QStringLiteral("delete from billtr")); });
        addBatch("I1", "B1", "R", 10, 5, today.addDays(3));
        test::rows::billtr("S1", c.tc, "I1")
            .batch("B1")
            .stockMark(c.ri)
            .cancel(c.cancel)
            .qty(c.qty)
            .set({{"notIncludeinStockHand", c.outOfStock},
                  {"expdt", QDateTime(today.addDays(3), QTime(0, 0))}})
            .insert(conn());
        // The rule is checked against the table before the summary is, so a failure shows which of
        // the two has drifted.
        const double rule = 10 + c.qty * stockSign(c.ri, c.cancel, c.tc, c.outOfStock != 0);
        EXPECT_DOUBLE_EQ(rule, c.listed);
        const auto rows = loadExpirySummary(conn(), 30, today);
        // An empty batch is not listed at all, and the continue keeps rows[0] from being read on
        // an empty result.
        if (c.listed == 0) {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(rows[0].quantity, c.listed);
        // Only the purchase row is given an MRP, and its 5 values the whole balance: 5 x 6 = 30
        // after the sale of 4.
        EXPECT_DOUBLE_EQ(rows[0].amount, 5 * c.listed);
    }
}

DRAV_DB_TEST_KINDS(StartPageTest);
DRAV_DB_TEST_KINDS(ExpiryTest);
