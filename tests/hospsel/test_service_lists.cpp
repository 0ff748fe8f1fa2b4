#include "HospselFixture.h"

#include "hospital/services/ServiceLists.h"

using namespace drav;
using namespace drav::test;

namespace {

class ServiceListsTest : public HospselTest {
protected:
    QStringList codes(const ServiceFilter &f, const ServiceListRequest &r)
    {
        QStringList out;
        for (const ServiceRow &s : listServices(hosp(), f, r))
            out << s.code;
        return out;
    }
};

TEST(ServiceDeptList, QuotedAndBracedListsGiveTheSameDepartments)
{
    EXPECT_EQ(parseDeptList(QStringLiteral("'D1','D2'")), parseDeptList(QStringLiteral("{D1}{D2}")));
    EXPECT_EQ(parseDeptList(QStringLiteral("{D1}{D2}")), (QStringList{"D1", "D2"}));
    EXPECT_EQ(parseDeptList(QStringLiteral(" 'D1' , 'D1',{ D3 }")), (QStringList{"D1", "D3"}));
    EXPECT_TRUE(parseDeptList(QStringLiteral("  ")).isEmpty());

    struct Case {
        bool mayChooseAll, force;
        QStringList expected;
    };
    const Case cases[] = {{false, false, {"D1", "D9"}}, {true, true, {"D1", "D9"}}, {true, false, {"D1"}}};
    for (const Case &c : cases)
        EXPECT_EQ(offeredDepartments({"D1"}, {"D9", "D1"}, c.mayChooseAll, c.force), c.expected)
            << c.mayChooseAll << c.force;
}

TEST_P(ServiceListsTest, ListsHoldTheirKindOfService)
{
    using K = ServiceListKind;
    struct Case {
        const char *label;
        ServiceFilter filter;
        ServiceListRequest request;
        QStringList expected;
    };
    const Case cases[] = {
        {"department and its sub-department", {}, {.kind = K::Department, .dept = "D1"}, {"C1", "S1", "S2"}},
        {"own department only", {}, {.kind = K::Department, .dept = "D1", .ownOnly = true}, {"C1", "S1"}},
        {"lab departments and their subs", {}, {.kind = K::Lab}, {"S3"}},
        {"lab limited to offered", {.departments = {"D1"}}, {.kind = K::Lab}, {}},
        {"medicines", {}, {.kind = K::Medicine}, {"S4"}},
        {"consultants", {.departments = {"D2"}}, {.kind = K::Consultant}, {"C1"}},
        {"all, by name", {}, {}, {"PK1", "S3", "C1", "S1", "S2", "S4", "S6", "S8"}},
        {"all for outdoor patients", {.opdIpdType = "O"}, {}, {"PK1", "S3", "C1", "S1", "S2", "S4"}},
        {"all in offered departments", {.departments = {"D2", "D3"}}, {}, {"S3", "S4"}},
        {"not in use shown", {.showNotInUse = true, .departments = {"D1"}}, {}, {"C1", "S1", "S5"}},
        {"panel codes list services not in use",
         {.withPanelCodeFor = {"P1"}, .departments = {"D1"}},
         {},
         {"S1", "S5"}},
        {"panel's excluded service hidden",
         {.patientPanel = "P1"},
         {.kind = K::Department, .dept = "D1"},
         {"C1", "S1"}},
        {"surgery departments", {}, {.kind = K::Surgery, .surgeryDepts = {"D1S", "D2"}}, {"S3", "S2"}},
        {"surgery type", {}, {.kind = K::Department, .dept = "D1", .surgeryType = "MAJ"}, {"S1"}},
        {"by code", {.departments = {"D1", "D1S"}}, {.sort = ServiceSort::Code}, {"C1", "S1", "S2"}},
        {"by code descending",
         {.departments = {"D1", "D1S"}},
         {.sort = ServiceSort::Code, .ascending = false},
         {"S2", "S1", "C1"}},
        {"by short name, blanks first",
         {.departments = {"D1", "D1S"}},
         {.sort = ServiceSort::ShortName},
         {"C1", "S2", "S1"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(codes(c.filter, c.request), c.expected) << c.label;

    const QList<ServiceRow> rows =
        listServices(hosp(), {.patientPanel = "P1"}, {.kind = K::Department, .dept = "D1", .ownOnly = true});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].name, "ECG");
    EXPECT_EQ(rows[1].rate, 100);
    EXPECT_EQ(rows[1].ipdRate, 150);
    EXPECT_EQ(rows[1].department, "CARDIOLOGY");
    EXPECT_EQ(rows[1].panelCode, "X-1");
}

TEST_P(ServiceListsTest, RecentServicesAreThePatientsAtMostSix)
{
    using K = ServiceListKind;
    struct Case {
        const char *label;
        ServiceListRequest request;
        QString patNo;
        int count;
    };
    const Case cases[] = {
        {"department with subs, eight rows",
         {.kind = K::Department, .dept = "D1"},
         "IP1",
         kRecentServiceCount},
        {"lab", {.kind = K::Lab}, "IP1", 1},
        {"medicine", {.kind = K::Medicine}, "IP1", 1},
        {"consultant", {.kind = K::Consultant}, "IP1", 1},
        {"all has none", {}, "IP1", 0},
        {"no patient", {.kind = K::Lab}, " ", 0},
        {"surgery type", {.kind = K::Department, .dept = "D1", .surgeryType = "MIN"}, "IP1", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(recentServices(hosp(), {}, c.request, c.patNo).size(), c.count) << c.label;
    const QList<RecentService> lab = recentServices(hosp(), {}, {.kind = K::Lab}, "IP1");
    ASSERT_EQ(lab.size(), 1);
    EXPECT_EQ(lab[0].code, "S3");
    EXPECT_EQ(lab[0].name, "CBC");
}

TEST_P(ServiceListsTest, DepartmentsHeadingAndNames)
{
    QStringList names;
    for (const DepartmentRow &d : listDepartments(hosp(), {}, QStringLiteral("O")))
        names << d.code;
    EXPECT_EQ(names, (QStringList{"D1S", "D1", "D3", "DP", "D2"}));
    names.clear();
    for (const DepartmentRow &d : listDepartments(hosp(), parseDeptList("{D1}{D2}{DX}"), {}))
        names << d.code;
    EXPECT_EQ(names, (QStringList{"D1", "D2"}));
    EXPECT_TRUE(hasLabDepartment(hosp(), {}));
    EXPECT_FALSE(hasLabDepartment(hosp(), {"D1"}));
    EXPECT_TRUE(hasMedicineDepartment(hosp(), {}, {}));
    EXPECT_FALSE(hasMedicineDepartment(hosp(), {"D1", "D2"}, {}));

    const PatientHeading h = patientHeading(hosp(), QStringLiteral(" IP1 "));
    EXPECT_EQ(h.name, "ASHA RANI");
    EXPECT_EQ(h.consultantCode, "C1");
    EXPECT_EQ(h.consultantTitle, "DR. MEHTA");
    EXPECT_TRUE(patientHeading(hosp(), QStringLiteral("NOPE")).consultantCode.isEmpty());
    EXPECT_EQ(serviceName(hosp(), QStringLiteral("S3")), "CBC");
    EXPECT_EQ(serviceName(hosp(), QStringLiteral("ZZ")), "ZZ");
}

TEST(ChosenServicesTest, KeepsTheOrderChosenAndUnchoosesSafely)
{
    ChosenServices c({"X1 ", "A"});
    EXPECT_FALSE(c.choose(QStringLiteral("X1")));
    EXPECT_TRUE(c.choose(QStringLiteral("B")));
    EXPECT_FALSE(c.choose(QStringLiteral("  ")));
    EXPECT_EQ(c.codes(), (QStringList{"X1 ", "A", "B"}));
    // A code held with trailing blanks is taken out by the code the grid shows; one never chosen is no error.
    EXPECT_TRUE(c.unchoose(QStringLiteral("X1")));
    EXPECT_FALSE(c.unchoose(QStringLiteral("X1")));
    EXPECT_FALSE(c.unchoose(QStringLiteral("NONE")));
    EXPECT_EQ(c.codes(), (QStringList{"A", "B"}));
    c.setValue(QStringLiteral("B "), QStringLiteral("2"));
    c.setValue(QStringLiteral("GONE"), QStringLiteral("9"));
    EXPECT_EQ(c.values(), (QMap<QString, QString>{{"B", "2"}}));
    c.clear();
    EXPECT_EQ(c.count(), 0);
}

TEST(GroupMatchTest, TextByPrefixNumbersByValue)
{
    struct Case {
        const char *cell;
        GroupOp op;
        const char *value;
        bool expected;
    };
    const Case cases[] = {
        {"12AB", GroupOp::Equal, "12a", true},
        {"ECG", GroupOp::Equal, "ec", true},
        {"ECG", GroupOp::Equal, "", true},
        {"ECG", GroupOp::Less, "F", true},
        {"ECG", GroupOp::GreaterEqual, "EC", true},
        {"900", GroupOp::Greater, "100", true}, // text would put "900" after "100" too
        {"90", GroupOp::Greater, "100", false}, // as text "90" > "10" would match
        {"120", GroupOp::Equal, "12", false},
        {"12", GroupOp::LessEqual, "12.0", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(groupMatch(QString::fromLatin1(c.cell), c.op, QString::fromLatin1(c.value)), c.expected)
            << c.cell << " " << int(c.op) << " " << c.value;
}

DRAV_DB_TEST_KINDS(ServiceListsTest);

} // namespace
