#include "HookFixture.h"

#include "core/AppState.h"
#include "core/db/TableBuilder.h"
#include "core/links/HospConn.h"
#include "masters/checks/HospitalMasterHooks.h"
#include "support/HospitalDb.h"

#include <QDir>
#include <QFile>

using namespace drav;

namespace {

// A second database stands for the hospital product's, named by VEZERE.txt in the application folder.
class HospitalHooks : public HookTest {
protected:
    void SetUp() override
    {
        HookTest::SetUp();
        registerHospitalMasterTables();
        m_hospDb = test::makeHospitalDb(kind(), home() + QStringLiteral("/hosp.db"),
                                        QStringLiteral("drav_hookhosp"), &makeTables)
                       .serverDb;
        Connection &h = hospitalConnection();
        h.execute(QStringLiteral("insert into rtype (code, name) values ('Deluxe', 'Deluxe room')"));
        h.execute(QStringLiteral("insert into dmast (code, name) values ('CARD', 'Cardiology')"));
        h.execute(QStringLiteral("insert into service (code, name) values ('X-RAY', 'X-Ray chest')"));
        h.execute(QStringLiteral("insert into panel (code, name) values ('P1', 'Insurer')"));
        h.execute(QStringLiteral("insert into patient (code, name) values ('R100', 'Asha')"));
        // Our own consultant master, which the consultant code check reads.
        conn().execute(QStringLiteral("insert into consmast (code, name) values ('DR1', 'Dr Rao')"));
    }
    void TearDown() override
    {
        closeHospConn();
        if (!m_hospDb.isEmpty())
            test::openAdminConnection()->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_hospDb));
        HookTest::TearDown();
    }
    // The hospital's masters the checks read beside the tables every hospital database holds (services,
    // panels, patients), which makeHospitalDb makes.
    static void makeTables(Connection &h)
    {
        for (const char *t : {"RTYPE", "DMAST"})
            h.execute(createTableSql(h, *SchemaRegistry::instance().table(QString::fromLatin1(t))));
    }
    QString m_hospDb;
};

struct NewCodeCase {
    const char *hook;
    bool adding;
    const char *typed;
    const char *message; // exact; empty: accepted with no message
    const char *after;
};

const NewCodeCase kNewCodeCases[] = {
    {"chkCODERTYPE", false, "", "", ""},
    {"chkCODERTYPE", true, "", "Cannot enter blank value here ", ""},
    {"chkCODERTYPE", true, "deluxe", "This value deluxe already exists ", ""},
    {"chkCODERTYPE", true, "  ", "", "  "},
    {"chkCodeMediMast", true, "X-RAY", "This value X-RAYalready exists ", ""},
    {"chkCodeMediMast", true, "CARD", "", "CARD"},
    {"chkCodeDept", true, "CARD", "This value CARDalready exists ", ""},
    {"chkCodePanel", true, "P1", "This value P1 already exists ", ""},
    {"chkCodePatient", true, "R100", "This value R100already exists ", ""},
    {"chkCodePatient", true, "R101", "", "R101"},
    // The consultant master's own check reads our consultants, not the hospital's services.
    {"chkCodeCONSMAST", true, "DR1", "This value DR1already exists ", ""},
    {"chkCodeCONSMAST", true, "X-RAY", "", "X-RAY"},
};

} // namespace

TEST_P(HospitalHooks, NewCodesAreNeitherEmptyNorTakenInTheirTable)
{
    for (const NewCodeCase &c : kNewCodeCases) {
        SCOPED_TRACE(std::string(c.hook) + " [" + c.typed + "]");
        FakeForm form(conn(), QStringLiteral("x"), c.adding);
        if (*c.message) prompt.expectMessage(QString::fromLatin1(c.message));
        QString value = QString::fromLatin1(c.typed);
        const int before = int(prompt.shown().size());
        EXPECT_EQ(runFieldHook(form, QString::fromLatin1(c.hook), QStringLiteral("CODE"), value),
                  !*c.message);
        EXPECT_EQ(value, QString::fromLatin1(c.after));
        EXPECT_EQ(prompt.shown().mid(before),
                  *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
        EXPECT_EQ(form.focused, *c.message ? QStringLiteral("CODE") : QString());
    }
}

// Without the hospital's database a check that reads it refuses the value, after what says why.
TEST_P(HospitalHooks, AHospitalOutOfReachRefusesItsChecksSayingWhy)
{
    closeHospConn();
    QFile::remove(QDir(appFolder()).filePath(QString::fromLatin1(kHospConnFile)));
    FakeForm form(conn(), QStringLiteral("x"), true);
    QString value = QStringLiteral("NEW");
    prompt.expectMessage(QStringLiteral("CONNECTION WITH zu FAILED"))
        .expectMessage(QStringLiteral("The hospital database is not connected."));
    EXPECT_FALSE(runFieldHook(form, QStringLiteral("chkCODERTYPE"), QStringLiteral("CODE"), value));
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(prompt.shown().size(), 2);
}

TEST_P(HospitalHooks, LookupsReadTheHospitalTables)
{
    FakeForm form(conn(), QStringLiteral("x"), true);
    QString value = QStringLiteral("DELUXE");
    EXPECT_TRUE(runFieldHook(form, QStringLiteral("chkRtypeGrid"), QStringLiteral("rtype"), value));
    EXPECT_EQ(value, QStringLiteral("Deluxe"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].conn, &hospConn());
    EXPECT_EQ(asked[0].caption, QStringLiteral("Search form"));

    // A blank cell is left alone by the grid look-ups; the department look-up opens its list on it.
    value = QStringLiteral(" ");
    EXPECT_TRUE(runFieldHook(form, QStringLiteral("chkServiceGrid"), QStringLiteral("svc"), value));
    EXPECT_EQ(asked.size(), 1);
    answers = QStringList{QStringLiteral("CARD")};
    value.clear();
    EXPECT_TRUE(runFieldHook(form, QStringLiteral("chkDcodeDept"), QStringLiteral("dcode"), value));
    EXPECT_EQ(value, QStringLiteral("CARD"));
    EXPECT_EQ(asked.last().table, QStringLiteral("DMAST"));
}

TEST_P(HospitalHooks, TheMainDepartmentFlagLocksOrOpensTheNextField)
{
    FakeForm form(conn(), QStringLiteral("dmast"), true);
    form.m_columns =
        QStringList{QStringLiteral("CODE"), QStringLiteral("ISMAIN"), QStringLiteral("MAINDEPT")};
    form.setFieldValue(QStringLiteral("CODE"), QStringLiteral("ORTHO"));
    QString value = QStringLiteral("y");
    EXPECT_TRUE(runFieldHook(form, QStringLiteral("chkIsMainDept"), QStringLiteral("ismain"), value));
    EXPECT_EQ(value, QStringLiteral("Y"));
    EXPECT_EQ(form.fieldValue(QStringLiteral("MAINDEPT")).toString(), QStringLiteral("ORTHO"));
    EXPECT_FALSE(form.enabled.value(QStringLiteral("maindept"), true));

    value = QStringLiteral("n");
    EXPECT_TRUE(runFieldHook(form, QStringLiteral("chkIsMainDept"), QStringLiteral("ismain"), value));
    EXPECT_TRUE(form.enabled.value(QStringLiteral("maindept"), false));
    EXPECT_EQ(form.focused, QStringLiteral("MAINDEPT"));

    prompt.expectMessage(QStringLiteral("Enter 'Y' or 'N'"));
    value = QStringLiteral("x");
    EXPECT_FALSE(runFieldHook(form, QStringLiteral("chkIsMainDept"), QStringLiteral("ismain"), value));
    EXPECT_EQ(value, QStringLiteral("X"));
    EXPECT_EQ(form.focused, QStringLiteral("ismain"));
}

TEST_P(HospitalHooks, ARateCellIsZeroWhenEmptyAndOtherwiseAsTyped)
{
    FakeForm form(conn(), QStringLiteral("x"), true);
    for (const auto &[typed, after] : {std::pair{"", "0"}, {"  ", "0"}, {"abc", "abc"}, {"12.5", "12.5"}}) {
        QString value = QString::fromLatin1(typed);
        EXPECT_TRUE(runFieldHook(form, QStringLiteral("chkRateGrid"), QStringLiteral("rate"), value));
        EXPECT_EQ(value, QString::fromLatin1(after));
    }
}

DRAV_DB_TEST_KINDS(HospitalHooks);
