#include "HospitalFixture.h"
#include "ManagerTest.h"

#include "admin/forms/DataCorrectionForms.h"
#include "admin/maintenance/DataCorrections.h"
#include "core/AppError.h"
#include "core/links/HospConn.h"
#include "core/picklist/LookupCore.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QPushButton>

using namespace drav;

namespace {

class PriceToolTest : public ManagerTest {
protected:
    void addLine(const QString &billNo, const QString &tc, const QString &icode, double mrp, double rpack,
                 const QDateTime &at)
    {
        test::rows::billtr(billNo, tc, icode).set({{"MRP", mrp}, {"RPACK", rpack}}).date(at).insert(conn());
    }
    double mrp(const QString &billNo, const QString &icode)
    {
        return scalar(QStringLiteral("select MRP from billtr where billno = ? and icode = ?"),
                      {billNo, icode});
    }
};

// The item's tax % raises MRP and rate per pack of the period's purchases; an item without a master row
// or without a tax stays; a sale or a later purchase stays; each run keeps a history copy first.
TEST_P(PriceToolTest, PurchasePricesBecomeTaxInclusiveOnlyWhereTheItemHasATax)
{
    // As given: item N's tax is missing, as an older program left it.
    for (const auto &[code, taxp] : {std::pair{"A", QVariant(5)}, {"Z", QVariant(0)}, {"N", QVariant()}})
        test::rows::item(code).name(code).tax(taxp).insertAsGiven(conn());
    const QDate from(2026, 5, 1), to(2026, 5, 31);
    const QDateTime lastMinute(to, QTime(23, 59));
    for (const auto &[no, tc, at] :
         {std::tuple{"P1", "PU", lastMinute}, std::tuple{"P2", "PU", lastMinute.addSecs(120)},
          std::tuple{"S1", "SA", lastMinute}})
        test::rows::bill(QLatin1String(no), QLatin1String(tc)).date(at).insert(conn());
    for (const char *code : {"A", "Z", "N", "GONE"})
        addLine(QStringLiteral("P1"), QStringLiteral("PU"), QLatin1String(code), 100, 50, lastMinute);
    addLine(QStringLiteral("P2"), QStringLiteral("PU"), QStringLiteral("A"), 100, 50,
            lastMinute.addSecs(120));
    addLine(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("A"), 100, 50, lastMinute);

    EXPECT_EQ(raisePricesForTax(conn(), from, to), 1);
    EXPECT_DOUBLE_EQ(mrp(QStringLiteral("P1"), QStringLiteral("A")), 105);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RPACK from billtr where billno = 'P1' and icode = 'A'")),
                     52.5);
    for (const char *same : {"Z", "N", "GONE"})
        EXPECT_DOUBLE_EQ(mrp(QStringLiteral("P1"), QLatin1String(same)), 100) << same;
    EXPECT_DOUBLE_EQ(mrp(QStringLiteral("P2"), QStringLiteral("A")), 100);
    EXPECT_DOUBLE_EQ(mrp(QStringLiteral("S1"), QStringLiteral("A")), 100);
    EXPECT_GT(scalar(QStringLiteral("select count(*) from billtr_History where billno = 'P1'")), 0);

    raisePricesForTax(conn(), from, to);
    EXPECT_DOUBLE_EQ(mrp(QStringLiteral("P1"), QStringLiteral("A")), 110.25);

    // The history copy cannot be made: nothing of the run stays.
    conn().execute(QStringLiteral("drop table billtr_History"));
    EXPECT_THROW(raisePricesForTax(conn(), from, to), AppError);
    EXPECT_DOUBLE_EQ(mrp(QStringLiteral("P1"), QStringLiteral("A")), 110.25);
}

// The window's button runs it and says so.
TEST_P(PriceToolTest, TheWindowSaysWhenThePricesAreUpdated)
{
    PriceTaxForm form(conn());
    prompt.expectMessage(QStringLiteral("MRP and RPACK is updated"));
    form.modifyButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
}

DRAV_DB_TEST_KINDS(PriceToolTest);

class PatientCodeTest : public test::HospitalTest {};

// Numbers from sale, return and refund bills only; the hospital's code is written into every bill of the
// number; blank rows are skipped; no numbers means no query at all.
TEST_P(PatientCodeTest, HospitalCodesAreListedAndWrittenIntoTheBills)
{
    EXPECT_TRUE(hospitalPatientCodes(hosp(), {}).isEmpty());
    for (const auto &[no, tc, patno] :
         {std::tuple{"S1", "SA", "P100"}, std::tuple{"S2", "SR", "P100"}, std::tuple{"S3", "ST", "P200"},
          std::tuple{"U1", "PU", "P300"}, std::tuple{"S4", "SA", ""}})
        test::rows::bill(QLatin1String(no), QLatin1String(tc))
            .set("patno", QLatin1String(patno))
            .insert(conn());
    EXPECT_EQ(billPatientNumbers(conn()), (QStringList{QStringLiteral("P100"), QStringLiteral("P200")}));
    addRegistration(QStringLiteral("P100"), QStringLiteral("O"), QStringLiteral("N"), {},
                    QStringLiteral("C100"));
    addRegistration(QStringLiteral("P300"), QStringLiteral("O"), QStringLiteral("N"), {},
                    QStringLiteral("C300"));

    PatientCodeForm form(conn(), hosp());
    form.showButton()->click();
    Grid *g = form.grid();
    ASSERT_EQ(g->rows(), 3); // one code and the empty last row
    EXPECT_EQ(g->textMatrix(1, 0).trimmed(), QStringLiteral("C100"));
    EXPECT_EQ(g->textMatrix(1, 1).trimmed(), QStringLiteral("P100"));
    prompt.expectMessage(QStringLiteral("Successfully updated"));
    form.updateButton()->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill where patientcode = 'C100'")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill where patientcode is not null "
                                    "and patientcode <> 'C100'")),
              0);
    EXPECT_TRUE(prompt.allAnswered());
}

DRAV_DB_TEST_KINDS(PatientCodeTest);

// Odd characters of older data shown by their marks, a code with two of them twice.
TEST(OddCodes, EachOddCharacterIsMarkedOnItsOwnLine)
{
    auto conn = Connection::open({DbKind::Sqlite, QStringLiteral(":memory:")});
    conn->execute(QStringLiteral("create table billtr (icode text)"));
    conn->execute(QStringLiteral("insert into billtr values ('AB' || char(0) || 'C' || char(160)), "
                                 "('X' || char(255)), ('PLAIN')"));
    EXPECT_EQ(oddItemCodes(*conn),
              (QStringList{QStringLiteral("AB*C") + QChar(0xa0),
                           QStringLiteral("AB") + QChar(0) + QStringLiteral("C#"), QStringLiteral("X@")}));
}

} // namespace

namespace {

class StoreGroupsTest : public test::HospitalTest {
protected:
    void TearDown() override
    {
        setLookupDoor(m_door);
        test::HospitalTest::TearDown();
    }
    LookupDoor m_door;
};

// The chosen groups of the hospital store are listed, and a closed list leaves the grid as it was.
TEST_P(StoreGroupsTest, ChosenGroupsAreListedFromTheHospitalStore)
{
    hospExec(QStringLiteral("create table igroup (code varchar(10), name varchar(50))"));
    hospExec(QStringLiteral("insert into igroup values ('G1', 'TABLETS'), ('G2', 'SYRUPS'), ('G3', 'DROPS'), "
                            "('G4', 'OTHER')"));
    QStringList offered;
    m_door = setLookupDoor([&offered](const LookupRequest &req) {
        offered << req.caption;
        *req.chosen = {QStringLiteral("G1"), QStringLiteral("G3"), QStringLiteral("G2")};
        return LookupResult{.code = QStringLiteral("G1")};
    });
    StoreGroupsForm form;
    form.selectButton()->click();
    EXPECT_EQ(offered, QStringList{QStringLiteral("Select Groups to import from ZE-Zeror")});
    ASSERT_EQ(form.grid()->rows(), 4);
    QStringList codes;
    for (int r = 1; r < 4; ++r)
        codes << form.grid()->textMatrix(r, 0).trimmed();
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("G3")}));

    setLookupDoor([](const LookupRequest &) { return LookupResult{.escaped = true}; });
    form.selectButton()->click();
    EXPECT_EQ(form.grid()->rows(), 4);
}

DRAV_DB_TEST_KINDS(StoreGroupsTest);

} // namespace
