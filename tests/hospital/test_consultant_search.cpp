/*
 * Checks which consultants a search finds or offers, against five consultants that differ in use,
 * speciality, type and patient kind. No list appears on screen: the lookup door set in SetUp runs
 * the list query itself, keeps its codes in `listed`, counts the call in `lists` and answers with
 * `pick` and `morePicks`. A test therefore sets the picks before searching and reads the record
 * afterwards.
 */
#include "HospitalFixture.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/picklist/LookupCore.h"
#include "hospital/patients/ConsultantSearch.h"

#include <algorithm>

using namespace drav;
using namespace drav::test;

namespace {

class ConsultantSearchTest : public HospitalTest {
protected:
    void SetUp() override
    {
        HospitalTest::SetUp();
        // C3 is the one not in use; the NULL of C2 counts as in use. In the last column A, NULL
        // and a blank pass for outdoor and admitted patients alike, while the O of C2 passes for
        // outdoor ones only.
        hospExec(
            "INSERT INTO consmast (code, name, grp, rate, constyp, spl, dtype, notinuse, isapplicableopdipd) "
            "VALUES ('C1', 'DR ONE', 'MED', 300, 'V', 'S1', 'A', 0, 'A'), "
            "('C2', 'DR TWO', 'MED', 200, 'F', 'S2', 'B', NULL, 'O'), "
            "('C3', 'DR THREE', 'SUR', 100, 'F', 'S3', 'A', 1, 'I'), "
            "('C4', 'DR FOUR', 'SUR', 0, 'F', 'S1', 'B', 0, NULL), "
            "('C9', 'DR NINE', 'SUR', 0, 'F', 'S9', 'A', 0, ' ')");
        // Every consultant is also a service; the services X and D carry the limits.
        hospExec("INSERT INTO service (code, grp, AllowSelCons) VALUES ('C1', 'MED', 0), ('C2', 'MED', 0), "
                 "('C3', 'SUR', 0), ('C4', 'SUR', 0), ('C9', 'SUR', 0), ('X', 'MED', 1), ('D', 'SUR', NULL), "
                 "('E', 'MED', NULL)");
        // One row names a speciality, the other a consultant, and X allows both: S1 brings C1 and
        // C4, the second row adds C9.
        hospExec(
            "INSERT INTO servcons (servcode, splcode, conscode) VALUES ('X', 'S1', ''), ('X', '', 'C9')");
        hospExec("INSERT INTO dmast (code, AllowSelCons) VALUES ('MED', 0), ('SUR', 0)");
        // S3 belongs to C3, which is not in use, so service D is left with C9 alone.
        hospExec("INSERT INTO dmasttr (dmastcode, splcode) VALUES ('SUR', 'S3'), ('SUR', 'S9')");
        // The timing row is for the weekday of the run, so the attendance check gives the same
        // answer on whatever day it runs.
        hospExec("INSERT INTO Zu_Cons_Timing (CONSCODE, daycode) VALUES ('C2', ?)",
                 {QDate::currentDate().dayOfWeek()});
        m_previous = setLookupDoor([this](const LookupRequest &req) {
            ++lists;
            listed = listCodes(req);
            LookupResult r;
            r.code = pick;
            if (req.chosen) *req.chosen = morePicks;
            return r;
        });
    }
    void TearDown() override
    {
        // The door's lambda holds this fixture, so the former door has to be back before the
        // fixture goes.
        setLookupDoor(m_previous);
        HospitalTest::TearDown();
    }
    QStringList listCodes(const LookupRequest &req)
    {
        // The code must be the first column of the list query. Sorting frees the expectations from
        // the order in which the database returns rows.
        QStringList out;
        SqlResult q = req.conn->run(req.listQuery, req.listParams);
        while (q.next())
            out << toText(q.value(0)).trimmed();
        std::sort(out.begin(), out.end());
        return out;
    }
    int lists = 0;
    QStringList listed;
    QString pick;
    QStringList morePicks;

private:
    LookupDoor m_previous;
};

TEST_P(ConsultantSearchTest, ExactCodeOrList)
{
    struct Case {
        const char *label;
        ConsultantQuery query;
        bool listShown;
        QStringList listed; // when shown
        const char *result; // code returned, "" none
    };
    // "?" is no consultant's code and so opens the list. `pick` stays empty throughout, which is
    // why a case that shows the list ends without a code.
    const Case cases[] = {
        {"exact", {.typed = "c1"}, false, {}, "C1"},
        {"exact only, unknown", {.typed = "ZZ", .exactOnly = true}, false, {}, ""},
        {"not in use, exact only with the flag", {.typed = "C3", .includeNotInUse = true}, false, {}, "C3"},
        {"not in use opens the list", {.typed = "C3"}, true, {"C1", "C2", "C4", "C9"}, ""},
        {"speciality", {.typed = "?", .speciality = "S1"}, true, {"C1", "C4"}, ""},
        {"doctor type", {.typed = "?", .doctorType = "B"}, true, {"C2", "C4"}, ""},
        {"limited service", {.typed = "?", .service = "X"}, true, {"C1", "C4", "C9"}, ""},
        {"department's specialities", {.typed = "?", .service = "D"}, true, {"C9"}, ""},
        {"department without specialities",
         {.typed = "?", .service = "E"},
         true,
         {"C1", "C2", "C4", "C9"},
         ""},
        {"outdoor",
         {.typed = "?", .patientKind = PatientKindFilter::Outdoor},
         true,
         {"C1", "C2", "C4", "C9"},
         ""},
        {"admitted",
         {.typed = "?", .patientKind = PatientKindFilter::Admitted},
         true,
         {"C1", "C4", "C9"},
         ""},
        {"today without the setting",
         {.typed = "?", .attendingToday = true},
         true,
         {"C1", "C2", "C4", "C9"},
         ""},
    };
    for (const Case &c : cases) {
        // Cleared for each case, or a list left by the case before could pass for this one's.
        lists = 0;
        listed.clear();
        const ConsultantAnswer a = searchConsultant(c.query, hosp());
        EXPECT_EQ(lists, c.listShown ? 1 : 0) << c.label;
        if (c.listShown) {
            EXPECT_EQ(listed, c.listed) << c.label;
        }
        EXPECT_EQ(a.first ? a.first->code.trimmed() : QString(), QString::fromLatin1(c.result)) << c.label;
    }
    // The same query listed four consultants while the setting was off; now the timing row counts
    // and C2 remains.
    setTun("lstopappda", "Y");
    searchConsultant({.typed = "?", .attendingToday = true}, hosp());
    EXPECT_EQ(listed, QStringList{"C2"});
}

// With the speciality asked first, leaving its list lists the consultants whose speciality is empty text; one
// whose speciality is Null is not among them.
TEST_P(ConsultantSearchTest, LeavingTheSpecialityListListsThoseWithoutOne)
{
    hospExec(
        "INSERT INTO consmast (code, name, grp, rate, constyp, spl, dtype, notinuse, isapplicableopdipd) "
        "VALUES ('C5', 'DR FIVE', 'MED', 0, 'F', '', 'A', 0, 'A'), "
        "('C6', 'DR SIX', 'MED', 0, 'F', NULL, 'A', 0, 'A')");
    hospExec("INSERT INTO service (code, grp, AllowSelCons) VALUES ('C5', 'MED', 0), ('C6', 'MED', 0)");
    setTun("SYCHCONS", "Y");
    lists = 0;
    // The door answers both lists with an empty pick. `listed` is overwritten by each call, so it
    // holds the second list, the consultants.
    searchConsultant({.typed = "?"}, hosp());
    EXPECT_EQ(lists, 2); // the specialities, then the consultants
    EXPECT_EQ(listed, QStringList{"C5"});
}

TEST_P(ConsultantSearchTest, DetailsAndSeveralChosen)
{
    const ConsultantAnswer exact = searchConsultant({.typed = "C1"}, hosp());
    ASSERT_TRUE(exact.first);
    EXPECT_EQ(exact.first->name, "DR ONE");
    EXPECT_EQ(exact.first->grp, "MED");
    EXPECT_EQ(exact.first->rate, 300);
    EXPECT_EQ(exact.first->typ, "V");
    // With exactOnly the consultant is found, but the department comes back empty, unlike in the
    // plain search above.
    const ConsultantAnswer only = searchConsultant({.typed = "C1", .exactOnly = true}, hosp());
    EXPECT_EQ(only.first->grp, "");

    pick = QStringLiteral("C2");
    morePicks = {QStringLiteral("C4"), QStringLiteral("C9")};
    const ConsultantAnswer several = searchConsultant({.typed = "?", .multiple = true}, hosp());
    ASSERT_TRUE(several.first);
    // `more` holds the further picks, C4 and C9, without the first one.
    EXPECT_EQ(several.more.size(), 2);
}

TEST_P(ConsultantSearchTest, ColumnListIsCheckedAndFallsBack)
{
    struct Case {
        const char *setting;
        bool accepted;
    };
    // An accepted setting names known columns, bare or behind C, D or S. Empty text, a subquery,
    // an unknown column, a second statement and an unknown prefix each give an empty list.
    for (const Case c : {Case{"", false}, Case{"C.code,C.Name,D.Name as Dept,S.name", true},
                         Case{"code, grp", true}, Case{"C.code,(select 1)", false}, Case{"C.nosuch", false},
                         Case{"C.code; DROP TABLE consmast", false}, Case{"X.code", false}})
        EXPECT_EQ(!consultantColumnList(QString::fromLatin1(c.setting)).isEmpty(), c.accepted) << c.setting;
    // The first setting is refused and the second accepted; the search has to find C2 with its
    // name under both.
    for (const char *setting : {"C.code;DROP TABLE consmast", "C.code,C.Name,D.Name as Dept"}) {
        setTun("sylstocrn", setting);
        const ConsultantAnswer a = searchConsultant({.typed = "C2"}, hosp());
        ASSERT_TRUE(a.first) << setting;
        EXPECT_EQ(a.first->name, "DR TWO");
    }
    // The five rows of SetUp are still there, so the statement after the semicolon was not run.
    EXPECT_EQ(hospScalar("SELECT COUNT(*) FROM consmast"), 5);
}

DRAV_DB_TEST_KINDS(ConsultantSearchTest);

} // namespace
