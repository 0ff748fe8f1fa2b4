/*
 * Checks the search of outdoor visits against five visits of three patients. Each case fills in a
 * few criteria, runs the search with a fixed current day and compares the visit numbers in the
 * order returned, so filter and sorting are tested together. A second test looks at the columns of
 * both kinds of search, visits and cards.
 */
#include "HospselFixture.h"

#include "hospital/patients/OpdSearch.h"

using namespace drav;
using namespace drav::test;

namespace {

// Fixed, so that the today and week windows do not depend on the clock; at() uses the same year.
const QDate kToday(2024, 3, 15);

QDateTime at(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute));
}

class OpdSearchTest : public HospselTest {
protected:
    void SetUp() override
    {
        HospselTest::SetUp();
        // KAVITA contains "avi" just as ravi kumar does, and her guardian is RAVINDER, so searches
        // by name and by guardian give different visits.
        hospExec(
            "INSERT INTO patient (code, name, gname, sex, age, addr1, addr2, city, phone1, mobile) VALUES "
            "('Q1', 'ravi kumar', 'SHAM', 'm', 40, 'MAIN ROAD', 'SECTOR 5', 'AMBALA', '111', NULL), "
            "('Q2', 'O''BRIEN', NULL, 'F', 10, NULL, NULL, 'DELHI', NULL, '9988'), "
            "('Q3', 'KAVITA', 'RAVINDER', 'F', 60, NULL, NULL, NULL, NULL, NULL)");
        hospExec("INSERT INTO Current_Card (cardno, pcode) VALUES ('CARD7', 'Q3')");
        // The times sit on the edges of the windows: OP1 five minutes after today's midnight, OP2
        // one minute before it, OP3 exactly at midnight seven days back. OP4 is the deduction
        // entry (entrytype 1), while NULL and 0 are both ordinary visits. OP3 has a panel of
        // blanks only, which counts as no panel, and a card number equal to its own visit number.
        hospExec("INSERT INTO bills (patno, billno, pcode, typ, bdate, entrytype, consinch, panel, cardno, "
                 "discharge, emergencytypeopd, typeopd) VALUES "
                 "('OP1', 'B1', 'Q1', 'G', ?, NULL, 'C1', NULL, NULL, NULL, 0, NULL), "
                 "('OP2', 'B2', 'Q2', 'O', ?, 0, NULL, 'P1', 'CD2', 'Y', 1, 'T1'), "
                 "('OP3', 'B3', 'Q3', 'O', ?, 0, NULL, '  ', 'OP3', NULL, 0, 'T1'), "
                 "('OP4', 'B4', 'Q1', 'G', ?, 1, NULL, NULL, NULL, NULL, 0, NULL), "
                 "('OP5', 'B5', 'Q3', 'O', ?, NULL, NULL, NULL, NULL, NULL, 0, NULL)",
                 {at(3, 15, 0, 5), at(3, 14, 23, 59), at(3, 8, 0, 0), at(3, 15, 9), at(1, 2, 9)});
    }
    // Reads "OPD No" for both kinds of search, so card searches are also checked by visit number.
    QStringList keys(const OpdSearchCriteria &c)
    {
        Recordset rs = searchOpdVisits(c, hosp(), kToday);
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("OPD No")).trimmed();
        return out;
    }
};

TEST_P(OpdSearchTest, CriteriaFindTheVisits)
{
    using K = OpdSearchKind;
    struct Case {
        const char *label;
        OpdSearchCriteria criteria;
        QStringList expected;
    };
    // By name the order is KAVITA (OP3, OP5), O'BRIEN (OP2), ravi kumar (OP1). An unknown sex is
    // ignored: X still finds O'BRIEN, who is F. A typed % is matched literally and finds nothing.
    // OP2 and OP3 both have type T1, but only OP3, whose card number is its visit number, is
    // expected. Sorted by card number, OP5 comes first because it has none.
    const Case cases[] = {
        {"everything but deduction entries, by name", {}, {"OP3", "OP5", "OP2", "OP1"}},
        {"deduction entries too", {.withDeductionEntries = true}, {"OP3", "OP5", "OP2", "OP1", "OP4"}},
        {"OPD number starts with", {.opdNo = "op"}, {"OP3", "OP5", "OP2", "OP1"}},
        {"OPD number is no pattern", {.opdNo = "%"}, {}},
        {"bill number", {.billNo = "b2"}, {"OP2"}},
        {"name contains, any case", {.name = "AVI"}, {"OP3", "OP5", "OP1"}},
        {"quote in a name", {.name = "o'b"}, {"OP2"}},
        {"patient code starts with", {.patientCode = "q1"}, {"OP1"}},
        {"patient's card", {.patientCode = "card"}, {"OP3", "OP5"}},
        {"sex either case", {.sex = "M"}, {"OP1"}},
        {"other sex adds nothing", {.sex = "X", .name = "o'br"}, {"OP2"}},
        {"guardian", {.guardian = "ravind"}, {"OP3", "OP5"}},
        {"age", {.age = AgeGroup::Below14}, {"OP2"}},
        {"address", {.address = "sector"}, {"OP1"}},
        {"phone", {.phone = "998"}, {"OP2"}},
        {"consultant", {.consultant = "C1"}, {"OP1"}},
        {"today from midnight", {.window = VisitWindow::Today, .sort = OpdSort::OpdNo}, {"OP1"}},
        {"week from midnight", {.window = VisitWindow::Week, .sort = OpdSort::OpdNo}, {"OP1", "OP2", "OP3"}},
        {"range",
         {.window = VisitWindow::Range, .rangeFrom = {2024, 1, 1}, .rangeTo = {2024, 3, 8}},
         {"OP3", "OP5"}},
        {"regular", {.panel = PanelChoice::Regular, .sort = OpdSort::OpdNo}, {"OP1", "OP3", "OP5"}},
        {"panel", {.panel = PanelChoice::Panel}, {"OP2"}},
        {"general visits", {.visitType = OpdVisitType::General}, {"OP1"}},
        {"card visits by date",
         {.visitType = OpdVisitType::Card, .sort = OpdSort::Date},
         {"OP5", "OP3", "OP2"}},
        {"opener's patient", {.pcode = "Q3"}, {"OP3", "OP5"}},
        {"emergency", {.emergencyOnly = true}, {"OP2"}},
        {"OPD type: card numbered by itself", {.opdType = "T1"}, {"OP3"}},
        {"not discharged", {.notDischargedOnly = true}, {"OP3", "OP5", "OP1"}},
        {"cards, by card number", {.kind = K::Cards, .sort = OpdSort::CardNo}, {"OP5", "OP2", "OP3"}},
        {"cards: card number", {.kind = K::Cards, .cardNo = "cd"}, {"OP2"}},
        {"cards: code contains", {.kind = K::Cards, .patientCode = "3"}, {"OP3", "OP5"}},
    };
    // The label names the failing case, and the loop goes on to the remaining ones.
    for (const Case &c : cases)
        EXPECT_EQ(keys(c.criteria), c.expected) << c.label;
}

TEST_P(OpdSearchTest, ResultColumnsAndKeys)
{
    Recordset rs = searchOpdVisits({.opdNo = "OP1"}, hosp(), kToday);
    // Stops the test here when the count is wrong, before any field of the row is read.
    ASSERT_EQ(rs.recordCount(), 1);
    rs.moveFirst();
    EXPECT_EQ(rs.fieldCount(), 15);
    EXPECT_EQ(rs.text("Name"), "ravi kumar");
    // The name comes without the title 'DR.' stored in pre.
    EXPECT_EQ(rs.text("Consultant"), "MEHTA");
    EXPECT_EQ(rs.text("Address"), "MAIN ROAD");
    // The second address line is read by position, the first by its column name.
    EXPECT_EQ(rs.value(8).toString(), "SECTOR 5");
    Recordset cards = searchOpdVisits({.kind = OpdSearchKind::Cards, .cardNo = "CD2"}, hosp(), kToday);
    ASSERT_EQ(cards.recordCount(), 1);
    cards.moveFirst();
    EXPECT_EQ(cards.fieldCount(), 15);
    // For a card search the key column holds the card number, CD2, and not the visit number OP2.
    EXPECT_EQ(cards.text(opdKeyField(OpdSearchKind::Cards)), "CD2");
    EXPECT_EQ(cards.text("Patient No"), "Q2");
}

DRAV_DB_TEST_KINDS(OpdSearchTest);

} // namespace
