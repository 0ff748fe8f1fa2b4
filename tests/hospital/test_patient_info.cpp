#include "HospitalFixture.h"

#include "billing/hospital/PatientInfo.h"
#include "core/db/Connection.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

class PatientInfoTest : public HospitalTest {
protected:
    void SetUp() override
    {
        HospitalTest::SetUp();
        // PT2 has a null age and city for the null checks, and its name carries a quote. PT3 has
        // no bill, so it is reached by code or by its card C555.
        hospExec("INSERT INTO patient (code, Name, pre, Age, Sex, City, mobile) VALUES "
                 "('PT1', 'ASHA RANI', 'Mrs', 41, 'F', 'AMBALA', '98'), ('PT2', 'O''BRIEN', 'Mr', NULL, 'M', "
                 "NULL, "
                 "NULL), ('PT3', 'CARD HOLDER', NULL, 7, 'm', NULL, NULL)");
        hospExec("INSERT INTO bills (patno, pcode, typ) VALUES ('IP1', 'PT1', 'I'), ('OP7', 'PT2', 'O')");
        // RC1 leads through IP1 to PT1. RC2 has two rows, both for OP7.
        hospExec("INSERT INTO payment (patno, rectno, ptype, amt) VALUES ('IP1', 'RC1', 'AD', 10), "
                 "('OP7', 'RC2', 'PA', 1), ('OP7', 'RC2', 'PA', 2)");
        hospExec("INSERT INTO Current_Card (cardno, pcode) VALUES ('C555', 'PT3')");
        // The opener outlives the call that installs it and captures this, so it must be removed
        // before the fixture goes away. The connection is compared by address: the search has to
        // run on the very one the caller passed in.
        setPatientSearchOpener([this](const PatientSearchRequest &r) {
            searched << r.name + QLatin1Char('|') + r.opdType;
            EXPECT_EQ(r.conn, &hosp());
            return searchAnswer;
        });
    }
    void TearDown() override
    {
        // Removed first, while the fixture that the lambda points to still exists.
        setPatientSearchOpener({});
        HospitalTest::TearDown();
    }
    QStringList searched;
    QString searchAnswer;
};

TEST_P(PatientInfoTest, TypedTextFindsThePatient)
{
    struct Case {
        const char *typed, *pcode;
        bool searches;
    };
    // The prefix letter works in either case. R: goes from receipt to registration to patient, P:
    // from registration to patient, and T: takes the patient code itself. Text without a prefix
    // may be a card number or a code.
    const Case cases[] = {
        {"r:RC1", "PT1", false},
        {"R:RC1", "PT1", false},
        {"P:IP1", "PT1", false},
        {"p:OP7", "PT2", false},
        {"T:PT3", "PT3", false},
        {"C555", "PT3", false},
        {"PT2", "PT2", false},
        // A receipt of two payment rows names no single patient: the search opens.
        {"R:RC2", "", true},
        {"nobody", "", true},
        {"", "", true},
    };
    for (const Case &c : cases) {
        // Emptied for each case, since the size is compared with 0 or 1. searchAnswer is still
        // empty here, so a lookup that ends in the search gives an empty pcode.
        searched.clear();
        const ZuPatient p = getPatientInfo(QString::fromLatin1(c.typed), "ASHA", hosp(), "GEN");
        EXPECT_EQ(p.pcode, QString::fromLatin1(c.pcode)) << c.typed;
        EXPECT_EQ(searched.size(), c.searches ? 1 : 0) << c.typed;
    }
    // The search's choice is read; a blank text hands no OPD type to the search.
    searchAnswer = QStringLiteral("PT1");
    searched.clear();
    const ZuPatient p = getPatientInfo("zz", "ASHA", hosp(), "GEN");
    EXPECT_EQ(searched, QStringList{"ASHA|GEN"});
    EXPECT_EQ(p.patname, "ASHA RANI");
    EXPECT_EQ(p.patpre, "Mrs");
    EXPECT_EQ(p.patAge, "41");
    EXPECT_EQ(p.addr3, "AMBALA");
    EXPECT_EQ(p.mobile, "98");
    searched.clear();
    getPatientInfo("  ", "ASHA", hosp(), "GEN");
    EXPECT_EQ(searched, QStringList{"ASHA|"});
    // Nulls read as empty texts and 0.
    const ZuPatient o = getPatientInfo("T:PT2", {}, hosp());
    EXPECT_EQ(o.patname, "O'BRIEN");
    EXPECT_EQ(o.patAge, "0");
    EXPECT_EQ(o.addr3, "");
}

// B1 has 100 debit less 30 credit on its own account A1, which gives 70; the 999 stands on account
// A2 and is left out. The patient's balance adds the 5 of B2 to make 75, while the 50 of B3 is
// left out because its billtype is C.
TEST_P(PatientInfoTest, BillBalancesFromThePharmacysAccounts)
{
    const char *const bills[][2] = {{"B1", "R"}, {"B2", "R"}, {"B3", "C"}};
    for (const auto &b : bills)
        rows::bill(b[0], "SA").acode("A1").set({{"billtype", b[1]}, {"patientcode", "PT1"}}).insert(conn());
    const char *const lines[][4] = {{"A1", "B1", "D", "100"},
                                    {"A1", "B1", "C", "30"},
                                    {"A2", "B1", "D", "999"},
                                    {"A1", "B2", "D", "5"},
                                    {"A1", "B3", "D", "50"}};
    int n = 0;
    // The bill number is bound to both refno and billno, so this test does not show which of the
    // two columns the balance is matched on.
    for (const auto &l : lines)
        conn().execute("INSERT INTO accounts (acode, refno, drcr, amt, vdate, vcode, tc, billno) VALUES "
                       "(?, ?, ?, ?, ?, ?, 'SA', ?)",
                       {l[0], l[1], l[2], QString::fromLatin1(l[3]).toDouble(),
                        QDateTime(QDate(2024, 3, 1), QTime(9, 0)), QStringLiteral("V%1").arg(++n), l[1]});
    EXPECT_DOUBLE_EQ(getBillBalance("B1", conn()), 70);
    // A bill without account lines has a balance of 0 rather than an error.
    EXPECT_DOUBLE_EQ(getBillBalance("B9", conn()), 0);
    // Only the patient's credit bills count.
    EXPECT_DOUBLE_EQ(getPatReceiptBalance("PT1", conn()), 75);
}

DRAV_DB_TEST_KINDS(PatientInfoTest);

} // namespace

namespace {

TEST(PatientLetters, PlaceholdersTakeTheRecordsValues)
{
    ZuPatient p;
    p.patname = QStringLiteral("  ASHA ");
    p.patno = QStringLiteral("IP1");
    p.admdatetime = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
    p.billamt = 1234.5;
    struct Case {
        bool panel;
        const char *templ, *expected;
    };
    // The name is trimmed, every occurrence is replaced, and the placeholder's case does not
    // matter. An empty field leaves nothing in its place, and unknown brackets stay as they are.
    // In the panel letter an unset amount prints as 0.00 and an unset date as 30/Dec/1899.
    const Case cases[] = {
        {false, "Dear [xpatname] ([XPATNO]), [xpatname]", "Dear ASHA (IP1), ASHA"},
        {false, "Admitted [xdoa] room [xroomno].", "Admitted 05/Mar/2024 room ."},
        {false, "no placeholders [x]", "no placeholders [x]"},
        {true, "<<patname>> owes <<billamt>>, approved <<approvalamt>> on <<Billdate>>",
         "ASHA owes 1,234.50, approved 0.00 on 30/Dec/1899"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.panel ? forPanelRemarkLetterReplace(p, QString::fromLatin1(c.templ))
                          : replaceStringValue(p, QString::fromLatin1(c.templ)),
                  QString::fromLatin1(c.expected))
            << c.templ;
    // A value holding a later placeholder is replaced again in its turn.
    p.patname = QStringLiteral("[xpatno]");
    // This holds only while the name is replaced before the registration number: [xpatname]
    // becomes [xpatno], which then becomes IP1.
    EXPECT_EQ(replaceStringValue(p, QStringLiteral("[xpatname]")), QStringLiteral("IP1"));
}

} // namespace
