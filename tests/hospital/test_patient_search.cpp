/*
 * Runs the patient search on a small seeded hospital database and compares the patient codes it
 * returns, row by row and in order. The current day is passed in as a fixed date, so the visit
 * windows do not depend on the clock. Further tests check the first and last day of each window,
 * the form with one row per patient, the previous visits of one patient, and who may save the
 * default window. Patients and bills live in hosp(), whereas the saved default is read back from
 * systun through conn().
 */
#include "HospitalFixture.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/settings/SettingsStore.h"
#include "hospital/patients/PatientSearch.h"

#include <algorithm>

using namespace drav;
using namespace drav::test;

namespace {

// The seeded visits are placed around this day, so moving it changes the expected rows of the
// window cases.
const QDate kToday(2024, 3, 15);

QDateTime at(int month, int day, int hour = 10)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, 0));
}

class PatientSearchTest : public HospitalTest {
protected:
    void SetUp() override
    {
        HospitalTest::SetUp();
        // Names and sexes are in mixed case to show that matching ignores it. P100 has no bill,
        // and its sex is neither M nor F.
        hospExec("INSERT INTO patient (code, name, gname, sex, age, addr1, city, phone1, mobile) VALUES "
                 "('P001', 'ASHA RANI', 'RAM', 'F', 40, 'MAIN ROAD', 'AMBALA', '111', NULL), "
                 "('P002', 'shabnam', 'ALI', 'f', 12, NULL, 'DELHI', NULL, '9988'), "
                 "('P003', 'O''BRIEN', NULL, 'm', 60, NULL, NULL, NULL, NULL), "
                 "('Q7', 'CARD MAN', NULL, 'M', 30, NULL, NULL, NULL, NULL), "
                 "('P100', 'NO BILLS', NULL, 'X', 20, NULL, NULL, NULL, NULL)");
        // The dates bind in row order: IP1 is admitted on 10 March and discharged on the 14th, OP1
        // is at 23:00 on the 15th, OP2 on 2 January, OP3 on 1 March and OP4 on 12 March. IP1 has
        // no bdate, so a window can find it only by its admission or discharge.
        hospExec("INSERT INTO bills (patno, billno, pcode, typ, bdate, admission, disdate, amt, consinch, "
                 "entrytype) "
                 "VALUES ('IP1', 'B1', 'P001', 'I', NULL, ?, ?, 500, 'DR1', 0), "
                 "('OP1', 'B2', 'P001', 'O', ?, NULL, NULL, 100, NULL, NULL), "
                 "('OP2', 'B3', 'P002', 'G', ?, NULL, NULL, 50, NULL, NULL), "
                 "('OP3', 'B4', 'P003', 'O', ?, NULL, NULL, 70, NULL, 0), "
                 "('OP4', 'B5', 'Q7', 'O', ?, NULL, NULL, 20, NULL, 0)",
                 {at(3, 10), at(3, 14), at(3, 15, 23), at(1, 2), at(3, 1), at(3, 12)});
        hospExec("INSERT INTO consmast (code, name) VALUES ('DR1', 'DR MEHTA'), ('DR2', 'DR ZUBIN')");
        // OP1 has no consinch; its consultant is found only through this billed line.
        hospExec("INSERT INTO billtr (patno, icode) VALUES ('OP1', 'DR2')");
        // The card number P00 is also the start of P001, P002 and P003, so one search text has to
        // match by code and by card.
        hospExec("INSERT INTO Current_Card (cardno, pcode) VALUES ('P00', 'Q7')");
        hospExec("INSERT INTO payment (patno, rectno, pcode) VALUES ('OP3', 'RC9', 'P003')");
    }
    // The codes found, one per row, in the order shown.
    QStringList codes(const PatientSearchCriteria &c)
    {
        PatientSearchResult r = searchPatients(c, hosp(), kToday);
        QStringList out;
        // A search that never ran its query is marked apart from one that ran and found nothing,
        // which gives an empty list.
        if (!r.ranQuery) return {QStringLiteral("<none>")};
        for (r.rows.moveFirst(); !r.rows.eof(); r.rows.moveNext())
            out << r.rows.text(QStringLiteral("Code")).trimmed();
        return out;
    }
};

TEST_P(PatientSearchTest, CriteriaFindTheRightRows)
{
    struct Case {
        const char *label;
        PatientSearchCriteria criteria;
        QStringList expected;
    };
    // The name matches anywhere in the text, so "sha" finds ASHA as well as shabnam. A lone % runs
    // the query and finds nothing, while an unusable bar code runs no query at all. P001 has bills
    // of 500 and 100, so a lower bound of 200 leaves one row, but only when byAmount is set. The
    // week starts on 7 March, which keeps IP1, OP1 and OP4 and drops OP3. P100 appears in no dated
    // window because it has no visit.
    const Case cases[] = {
        // No criterion: every bill, and a patient without bills once; sorted on name.
        {"all", {}, {"P001", "P001", "Q7", "P100", "P003", "P002"}},
        {"name any case", {.name = "sha"}, {"P001", "P001", "P002"}},
        {"quote", {.name = "o'brien"}, {"P003"}},
        {"percent is plain", {.name = "%"}, {}},
        {"code or card", {.code = "P00"}, {"P001", "P001", "Q7", "P003", "P002"}},
        {"sex either case", {.sex = "m"}, {"Q7", "P003"}},
        {"other sex adds nothing", {.sex = "X", .name = "NO"}, {"P100"}},
        {"age", {.age = AgeGroup::Below14}, {"P002"}},
        {"address", {.address = "amba"}, {"P001", "P001"}},
        {"phone", {.phone = "998"}, {"P002"}},
        {"amount ignored unticked", {.name = "ASHA", .amountFrom = 200}, {"P001", "P001"}},
        {"amount lower bound", {.name = "ASHA", .byAmount = true, .amountFrom = 200}, {"P001"}},
        {"consultant", {.consultant = "DR1"}, {"P001"}},
        {"receipt bar code", {.barcode = "R:RC9"}, {"P003"}},
        {"patient bar code", {.barcode = "T:Q7"}, {"Q7"}},
        {"registration bar code", {.barcode = "P:OP2"}, {"P002"}},
        {"unknown prefix", {.barcode = "X:P001"}, {"<none>"}},
        {"unknown receipt", {.barcode = "R:NONE"}, {"<none>"}},
        {"ipd", {.kind = VisitKind::Ipd}, {"P001", "P001"}},
        // The admission has both dates in the week: it is listed once.
        {"week", {.window = VisitWindow::Week}, {"P001", "P001", "Q7"}},
        {"today's last minute", {.window = VisitWindow::Today}, {"P001"}},
        {"range",
         {.window = VisitWindow::Range, .rangeFrom = QDate(2024, 1, 1), .rangeTo = QDate(2024, 1, 31)},
         {"P002"}},
        {"code order", {.sort = PatientSort::Code}, {"P001", "P001", "P002", "P003", "P100", "Q7"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(codes(c.criteria), c.expected) << c.label;
}

TEST_P(PatientSearchTest, WindowsAndShapes)
{
    struct Case {
        VisitWindow window;
        QDate first;
    };
    // Both ends belong to the window: the week runs from 7 to 15 March, nine days, and the month
    // from 13 February, 32 days with the leap day.
    for (const Case c :
         {Case{VisitWindow::Today, kToday}, Case{VisitWindow::Week, QDate(2024, 3, 7)},
          Case{VisitWindow::Month, QDate(2024, 2, 13)}, Case{VisitWindow::Year, QDate(2023, 3, 14)}}) {
        const DayWindow d = visitDays(c.window, kToday);
        EXPECT_EQ(d.first, c.first);
        EXPECT_EQ(d.last, kToday);
    }
    // One row per patient: thirteen columns, no bill columns.
    setTun(QStringLiteral("shwsinpats"), QStringLiteral("Y"));
    PatientSearchResult r = searchPatients({}, hosp(), kToday);
    EXPECT_EQ(r.rows.fieldCount(), 13);
    // P001's two bills fold into one row, so the six rows of the unrestricted search become five.
    EXPECT_EQ(r.rows.recordCount(), 5);
}

TEST_P(PatientSearchTest, PreviousVisitsComeFromTheSearchedDatabase)
{
    const PatientVisitHead h = patientVisitHead(QStringLiteral("P001"), hosp());
    EXPECT_EQ(h.code, "P001");
    EXPECT_EQ(h.address, "MAIN ROAD\nAMBALA");
    EXPECT_EQ(h.phone, "111");
    QList<PatientVisit> visits = patientVisits(QStringLiteral("P001"), hosp());
    ASSERT_EQ(visits.size(), 2);
    // Sorted by registration number, so the checks below do not rely on the order in which the
    // visits are returned.
    std::sort(visits.begin(), visits.end(), [](const auto &a, const auto &b) { return a.patNo < b.patNo; });
    EXPECT_EQ(visits[0].type, "IPD");
    // An admission is dated by its admission time, an outpatient visit by its bdate.
    EXPECT_EQ(visits[0].date, at(3, 10));
    EXPECT_EQ(visits[0].consultant, "DR MEHTA");
    EXPECT_EQ(visits[1].type, "OPD");
    EXPECT_EQ(visits[1].date, at(3, 15, 23));
    EXPECT_EQ(visits[1].consultant, "DR ZUBIN"); // billed on the registration
    // P002 has a mobile but no phone, and the separating comma stays in front. P001, with a phone
    // alone, gets no comma.
    EXPECT_EQ(patientVisitHead(QStringLiteral("P002"), hosp()).phone, ",9988");
}

TEST_P(PatientSearchTest, DefaultWindowIsSavedByManagersOnly)
{
    app().userLevel = UserLevel::User;
    // The refusal must come before anything is written: the code is still absent afterwards, and
    // the default remains Month, which applies when nothing is saved.
    EXPECT_THROW(saveDefaultVisitWindow(VisitWindow::Week), AppError);
    EXPECT_FALSE(chkTunCode(QStringLiteral("psrchdefop")));
    EXPECT_EQ(defaultVisitWindow(), VisitWindow::Month);
    app().userLevel = UserLevel::Manager;
    saveDefaultVisitWindow(VisitWindow::Week);
    EXPECT_EQ(defaultVisitWindow(), VisitWindow::Week);
    // Read from the table itself, so a value merely kept in memory would not pass.
    SqlResult q = conn().run(QStringLiteral("SELECT value FROM systun WHERE code = 'psrchdefop'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("W"));
}

DRAV_DB_TEST_KINDS(PatientSearchTest);

} // namespace
