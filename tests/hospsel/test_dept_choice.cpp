/*
 * Checks the choice of services by code, by department and by panel. A request is first prepared
 * into a choice, which settles the panel and its limits; that choice then decides whether a typed
 * code is taken at once and which departments and services are offered. The codes finally chosen
 * are turned into details, a package being replaced by its lines. The expected values rest on the
 * rows HospselTest inserts.
 */
#include "HospselFixture.h"

#include "hospital/services/DeptServiceChoice.h"

using namespace drav;
using namespace drav::test;

namespace {

class DeptChoiceTest : public HospselTest {
protected:
    DeptChoice prepare(const DeptChoiceRequest &r) { return prepareDeptChoice(hosp(), r); }
    // Keeps the order of the rows, so the comparisons check sorting as well as membership.
    static QStringList codesOf(const QList<DeptRow> &rows)
    {
        QStringList out;
        for (const DeptRow &r : rows)
            out << r.code;
        return out;
    }
};

TEST_P(DeptChoiceTest, GivenCodeTakenAtOnceOrTheUserChooses)
{
    // An empty taken means that no service is accepted for the given code and the user has to
    // choose.
    struct Case {
        const char *label;
        DeptChoiceRequest request;
        const char *given;
        const char *taken;
    };
    // LAB1 leads to S3 alone, but S3 lies in D2, outside P1's departments D1 and DP. The code is
    // therefore unambiguous, and only mayChooseAllDepts decides whether S3 is taken.
    hospExec("INSERT INTO panelservrate (panel, icode, pcode) VALUES ('P1', 'S3', 'LAB1')");
    const Case cases[] = {
        {"usable service", {.mayChooseAllDepts = true}, "S1", "S1"},
        {"blank", {.mayChooseAllDepts = true}, " ", ""},
        {"absent", {.mayChooseAllDepts = true}, "NOPE", ""},
        {"not in use", {.mayChooseAllDepts = true}, "S5", ""},
        {"discarded department", {.mayChooseAllDepts = true}, "S8", ""},
        {"outside the opener's departments", {.departments = {"D2"}, .mayChooseAllDepts = true}, "S1", ""},
        {"package in single choice", {.mayChooseAllDepts = true}, "PK1", ""},
        {"package in multiple choice", {.multi = true, .mayChooseAllDepts = true}, "PK1", "PK1"},
        {"panel code of one service", {.panelCode = "P1", .mayChooseAllDepts = true}, "X-1", "S1"},
        {"panel code of a service not in use", {.panelCode = "P1", .mayChooseAllDepts = true}, "X-5", ""},
        {"panel code of two services", {.panelCode = "P1", .mayChooseAllDepts = true}, "LABX", ""},
        {"panel through its rate panel", {.panelCode = "P2", .mayChooseAllDepts = true}, "X-1", "S1"},
        {"without the right: panel departments only", {.panelCode = "P1"}, "S3", ""},
        {"mapped code in any department with the right",
         {.panelCode = "P1", .mayChooseAllDepts = true},
         "LAB1",
         "S3"},
        {"without the right: mapped code checked too", {.panelCode = "P1"}, "LAB1", ""},
        {"without the right: allowed service", {.panelCode = "P1"}, "S1", "S1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(serviceTakenAtOnce(hosp(), prepare(c.request), QString::fromLatin1(c.given)),
                  QString::fromLatin1(c.taken))
            << c.label;
    // P2 has hasapplyratefor 1 and applyratefor P1, so the prepared choice already carries P1;
    // that is why X-1, a code stored for P1, works for P2 above.
    EXPECT_EQ(prepare({.panelCode = "P2"}).panelCode, "P1");
}

TEST_P(DeptChoiceTest, DepartmentsAndTheirServices)
{
    const DeptChoice all = prepare({.mayChooseAllDepts = true});
    // In use and holding a service in use: not the discarded one.
    EXPECT_EQ(codesOf(choiceDepartments(hosp(), all)), (QStringList{"D1", "D1S", "D2", "D3", "DI", "DP"}));
    const DeptChoice panel = prepare({.panelCode = "P1", .multi = true});
    EXPECT_TRUE(panel.panelLimited);
    EXPECT_EQ(codesOf(choiceDepartments(hosp(), panel)), (QStringList{"D1", "DP"}));
    // The right to choose all departments lifts the panel's limit: six departments instead of two.
    EXPECT_EQ(
        codesOf(choiceDepartments(hosp(), prepare({.panelCode = "P1", .mayChooseAllDepts = true}))).size(),
        6);

    DeptServices d1 = choiceServices(hosp(), all, "D1", {});
    EXPECT_FALSE(d1.fellBack);
    // The order is by name, not code: DR MEHTA VISIT (C1) comes before ECG (S1). S5 is left out as
    // not in use.
    EXPECT_EQ(codesOf(d1.services), (QStringList{"C1", "S1"}));
    // Single choice lists no package; multiple choice does.
    EXPECT_TRUE(choiceServices(hosp(), all, "DP", {}).services.isEmpty());
    EXPECT_EQ(codesOf(choiceServices(hosp(), panel, "DP", {}).services), (QStringList{"PK1"}));
    // With no single department, the services of the listed ones are merged and sorted by name
    // together.
    EXPECT_EQ(codesOf(choiceServices(hosp(), panel, {}, {"D1", "DP"}).services),
              (QStringList{"PK1", "C1", "S1"}));

    // A department without services in use falls back to every allowed service.
    DeptServices none = choiceServices(hosp(), all, "NONE", {});
    EXPECT_TRUE(none.fellBack);
    // The fallback keeps the other rules: S5 is not in use, S8 sits in a discarded department, and
    // PK1 is a package, which single choice does not list.
    EXPECT_EQ(codesOf(none.services), (QStringList{"S3", "C1", "S1", "S2", "S4", "S6"}));
    DeptServices limited = choiceServices(hosp(), panel, "NONE", {});
    EXPECT_TRUE(limited.fellBack);
    EXPECT_EQ(codesOf(limited.services), (QStringList{"PK1", "C1", "S1"}));
}

TEST_P(DeptChoiceTest, ChosenServicesComeBackWithPackagesAsTheirLines)
{
    ChosenDetails one = collectChosenServices(hosp(), {"S1"});
    EXPECT_EQ(one.first.code, "S1");
    EXPECT_EQ(one.first.name, "ECG");
    EXPECT_EQ(one.first.grp, "D1");
    EXPECT_EQ(one.first.grpName, "CARDIOLOGY");
    EXPECT_EQ(one.first.rate, 100);
    EXPECT_EQ(one.first.perc, 5);
    EXPECT_TRUE(one.rest.isEmpty());

    // PK1 expands where it stands, giving S1 at 80 and S3 at 150, followed by the plain S3 at 200
    // and S1 at 100. The first of these four becomes first, the other three go to rest, and
    // repeated codes are kept.
    ChosenDetails several = collectChosenServices(hosp(), {"PK1", "S3", "S1"});
    EXPECT_EQ(several.first.code, "S1");
    EXPECT_EQ(several.first.name, "ECG IN PACKAGE");
    EXPECT_EQ(several.first.rate, 80);
    // A package line reports the package's department DP, not D1, where S1 itself belongs.
    EXPECT_EQ(several.first.grp, "DP");
    EXPECT_EQ(several.first.grpName, "PACKAGES");
    QStringList rest;
    for (const ServiceDetails &s : several.rest)
        rest << s.code + QLatin1Char('/') + QString::number(s.rate) + QLatin1Char('/') +
                    QString::number(s.perc);
    // Each entry is code/rate/perc. S1 came back with perc 5 when chosen alone, but is expected
    // with 0 here in rest.
    EXPECT_EQ(rest, (QStringList{"S3/150/0", "S3/200/0", "S1/100/0"}));
    EXPECT_EQ(several.rest[0].dontShowInLab, 1);

    // An unknown code in first place leaves first empty; S3 is not moved up into it.
    ChosenDetails missing = collectChosenServices(hosp(), {"NOPE", "S3"});
    EXPECT_TRUE(missing.first.code.isEmpty());
    ASSERT_EQ(missing.rest.size(), 1);
    EXPECT_EQ(missing.rest[0].code, "S3");
    EXPECT_TRUE(collectChosenServices(hosp(), {}).first.code.isEmpty());
}

TEST(ConsultantShareTest, NewRecordIsEmptyAndUsable)
{
    ConsultantShare c;
    EXPECT_TRUE(c.dateWiseFormula.isEmpty());
    c.dateWiseFormula << QStringLiteral("F1");
    EXPECT_FALSE(c.shareOnSpecificTime);
    EXPECT_FALSE(c.useAmtForPanelDeduction);
    EXPECT_TRUE(c.noCutDepartments.isEmpty());
    EXPECT_EQ(c.tmpAmt, 0);
}

DRAV_DB_TEST_KINDS(DeptChoiceTest);

} // namespace
