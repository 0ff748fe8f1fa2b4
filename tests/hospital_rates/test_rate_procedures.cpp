/*
 * Checks the lookups and discount steps of the rating one at a time, called directly with the
 * database and plain arguments. A miss is told in different ways: the consultant and critical
 * rates and the service count give -1, the outdoor panel rate clears a flag, and the package and
 * class lookups return blank text. In several of these lookups 0 is a real rate, so it must not be
 * taken for a miss. Rows and settings pile up within a test, so many blocks depend on the ones
 * before them.
 */
#include "RatesFixture.h"

#include "hospital/rates/RateLookups.h"

using namespace drav;
using namespace drav::test;

namespace {

// A plain TEST, as these functions need no database.
TEST(RateNames, SourceNamesAndLists)
{
    EXPECT_EQ(rateSourceName(5), "IPD ");
    EXPECT_EQ(rateSourceName(29), "Panel Consoltant Wise Rates");
    // Numbers without a name give an empty string, both the gaps inside the range and those beyond
    // its ends.
    for (int none : {0, -1, 11, 12, 13, 15, 30})
        EXPECT_EQ(rateSourceName(none), "") << none;
    // A list of nothing but blanks counts as empty and is replaced, so no separator is written. An
    // empty item is not dropped and leaves a separator at the end.
    EXPECT_EQ(appendToList("  ", "Room rates(NIGHT)"), "Room rates(NIGHT)");
    EXPECT_EQ(appendToList("A", "B"), "A, B");
    EXPECT_EQ(appendToList("A", ""), "A, ");
}

class RateProceduresTest : public RatesTest {};

TEST_P(RateProceduresTest, PanelDiscountsByKindAndSource)
{
    service("S1", 500, "GEN");
    // Kind 2 takes opdperc and kind 1 takes perc: from 500 the first leaves 425 and the second
    // 450.
    row("paneltr", {{"pcode", "P1"}, {"icode", "S1"}, {"perc", 10}, {"opdperc", 15}});
    row("paneltr", {{"pcode", "P2"}, {"icode", "S1"}, {"perc", 10}, {"discamt", 50}});
    row("paneltr", {{"pcode", "P3"}, {"icode", "S1"}, {"discamt", 50}});
    // This discount belongs to a department and not to a service. It reaches S1 through the
    // department GEN on its master row, and 300 becomes 270.
    row("panelddisc", {{"dcode", "GEN"}, {"pcode", "P4"}, {"disc", 10}});
    row("paneltr", {{"pcode", "P5"}, {"icode", "S1"}, {"discamt", 800}});
    row("panelddisc", {{"dcode", "GEN"}, {"pcode", "P6"}, {"disc", 120}});
    row("panel", {{"code", "M1"}, {"GenDiscountPer", 20}});
    struct Case {
        const char *panel, *mainPanel;
        double rate;
        int kind;
        double expected;
        const char *words;
    };
    // The steps build on each other. For P3 the amount of 50 makes 450 of 500, and the main
    // panel's 20 per cent is then taken from those 450, which gives 360. P2 stops at 450, because
    // the percentage in its row keeps the main panel out even though the amount was used.
    const Case cases[] = {
        {"P1", "", 500, 2, 425, " Panel Service after discount 15"},
        {"P1", "", 500, 1, 450, " Panel Service after discount 10"},
        // An amount goes before the percentage of its row; the main panel is not asked while that is set.
        {"P2", "M1", 500, 2, 450, " Panel Service after discount in amount of 50"},
        {"P3", "M1", 500, 2, 360,
         " Panel Service after discount in amount of 50 After Main Panel , Effective Panel and Department "
         "Cut 20"},
        {"P4", "", 300, 2, 270, " After Panel Department Cut 10"},
        {"PX", "", 300, 2, 300, ""},
        // A discount never makes a rate negative.
        {"P5", "", 500, 2, 0, " Panel Service after discount in amount of 800"},
        {"P6", "", 500, 2, 0, " After Panel Department Cut 120"},
        // -1 stands for the service's own rate.
        {"P1", "", -1, 2, 425, " Panel Service after discount 15"},
    };
    for (const Case &c : cases) {
        const PanelDiscount d = applyPanelDiscounts(hosp(), {.servCode = "S1",
                                                             .panel = c.panel,
                                                             .rate = c.rate,
                                                             .visitKind = c.kind,
                                                             .mainPanel = c.mainPanel});
        EXPECT_DOUBLE_EQ(d.rate, c.expected) << c.panel << c.kind;
        EXPECT_EQ(d.words, QString::fromLatin1(c.words)) << c.panel << c.kind;
        // A discount counts as applied exactly when it left words behind.
        EXPECT_EQ(d.applied, c.words[0] != 0) << c.panel;
    }
    // With this setting the rate is left alone and the amount is turned into a percentage for the
    // caller: 50 of 400 is 12.5.
    setTun("syzurtdirat", "Y");
    const PanelDiscount back =
        applyPanelDiscounts(hosp(), {.servCode = "S1", .panel = "P3", .rate = 400, .visitKind = 2});
    EXPECT_DOUBLE_EQ(back.rate, 400);
    // The percentage is optional, so the test stops here rather than read an empty one on the next
    // line.
    ASSERT_TRUE(back.percent);
    EXPECT_DOUBLE_EQ(*back.percent, 12.5);
    EXPECT_EQ(back.words, " Panel Service Discount of 50 adjusted as 12.5000 %");
}

TEST_P(RateProceduresTest, OutdoorPanelRateInAForeignCurrency)
{
    row("panel", {{"code", "PF"}, {"currencycode", "USD"}});
    // One unit of the panel's rate list is multiplied by 0.5 and rounded to a whole number, halves
    // to the even one: 105 gives 52.5 and then 52, while 107 gives 53.5 and then 54.
    row("zu_currencytr", {{"currname", "USD"}, {"fromdate", at(1)}, {"excrate", 0.5}});
    row("panelservrate", {{"panel", "PF"}, {"icode", "A"}, {"rate", 105}});
    row("panelservrate", {{"panel", "PF"}, {"icode", "B"}, {"rate", 107}});
    // A rate of -1 means that none is defined, so the lookup reports it as not found and returns 0
    // instead of converting it.
    row("panelservrate", {{"panel", "PF"}, {"icode", "C"}, {"rate", -1}});
    for (const auto &[code, expected, found] :
         {std::tuple{"A", 52.0, true}, {"B", 54.0, true}, {"C", 0.0, false}}) {
        const OpdPanelRate r = getOpdPanelServRate(hosp(), {.panel = "PF", .servCode = code, .date = at(10)});
        EXPECT_DOUBLE_EQ(r.rate, expected) << code;
        EXPECT_EQ(r.found, found) << code;
    }
    // A dated rate replaces the standing one; one dated later that day is not yet in force.
    row("panelservrate", {{"panel", "PF"}, {"icode", "A"}, {"rate", 90}, {"effdate", at(1)}});
    row("panelservrate", {{"panel", "PF"}, {"icode", "A"}, {"rate", 95}, {"effdate", at(10, 12)}});
    // 90 * 0.5 = 45. This has to come before the exchange rates added below, which would change
    // the result.
    EXPECT_DOUBLE_EQ(getOpdPanelServRate(hosp(), {.panel = "PF", .servCode = "A", .date = at(10)}).rate, 45);
    // An exchange rate set at any moment of the service day is in force that day, in its last minute's
    // seconds too; one set at the next day's midnight waits for that day.
    row("zu_currencytr", {{"currname", "USD"}, {"fromdate", at(10, 23, 59).addSecs(30)}, {"excrate", 0.25}});
    row("zu_currencytr", {{"currname", "USD"}, {"fromdate", at(11, 0)}, {"excrate", 0.1}});
    // On the 10th the rate of 0.25 applies, although it is set long after the 10:00 of the
    // request: 26.75 is rounded to 27. On the 11th it is 0.1, and 10.7 becomes 11.
    for (const auto &[day, expected] : {std::pair{10, 27.0}, {11, 11.0}})
        EXPECT_DOUBLE_EQ(getOpdPanelServRate(hosp(), {.panel = "PF", .servCode = "B", .date = at(day)}).rate,
                         expected)
            << "107 on day " << day;
}

TEST_P(RateProceduresTest, ConsultantCriticalAndEmergencyRates)
{
    // In this row -1 marks a charge that is not set. A 0 can be charged as it stands, as visit
    // state 3 shows, while the other outdoor states below end at the OPD_Charge of 300.
    row("Panelwise_Consultant_Rate", {{"panel", "P1"},
                                      {"conscode", "C1"},
                                      {"patclass", "OPD Rate"},
                                      {"HalfVisit_Charge", -1},
                                      {"OPD_Revisit_Charge", 0},
                                      {"Night_Charge", 0},
                                      {"Emergency_Charge", -1},
                                      {"OPD_Charge", 300},
                                      {"IPD_Charge", -1}});
    struct Case {
        int visitState, visitKind;
        const char *patClass;
        double rate;
    };
    const Case cases[] = {
        {4, 2, "", 300},
        {3, 2, "", 0},
        {1, 2, "", 300},
        {2, 2, "", 300},
        // Indoor without a charge of its own: priced again as outdoor under "IPD Rate", which has no row.
        {0, 1, "OPD Rate", -1},
    };
    for (const Case &c : cases) {
        const ConsultantRate r =
            getPanelConsultantRate(hosp(), "C1", c.visitState, "P1", c.patClass, c.visitKind);
        EXPECT_DOUBLE_EQ(r.rate, c.rate) << c.visitState << c.visitKind;
        // The words are there for a rate of 0 too; they are missing only when nothing was found.
        EXPECT_EQ(r.words, c.rate > -1 ? " Panel wise Consultant rate  " : "");
    }
    // A blank outdoor class is looked up as "OPD Rate" and handed back under that name, which is
    // how the blank classes above find their row.
    EXPECT_EQ(getPanelConsultantRate(hosp(), "C1", 0, "P1", "", 2).patClass, "OPD Rate");

    row("Critical_RateList",
        {{"Critical", "HIGH"}, {"Roomcode", "ICU"}, {"patclass", "IPD Rate"}, {"rate", 0}});
    // The same room and class again, now for panel P1. Without a panel the 0 of the general row is
    // the answer, and with P1 the 900.
    row("Critical_RateList", {{"Critical", "HIGH"},
                              {"panelCode", "P1"},
                              {"Roomcode", "ICU"},
                              {"patclass", "IPD Rate"},
                              {"rate", 900}});
    EXPECT_DOUBLE_EQ(getCriticalRate(hosp(), "ICU", "HIGH", "", "IPD Rate"), 0);
    EXPECT_DOUBLE_EQ(getCriticalRate(hosp(), "ICU", "HIGH", "P1", "IPD Rate"), 900);
    EXPECT_DOUBLE_EQ(getCriticalRate(hosp(), "ICU", "LOW", "", "IPD Rate"), -1);

    row("ZU_EMER_RATES", {{"icode", "E1"}, {"patclass", "GEN"}, {"rate", 500}});
    row("ZU_EMER_RATES", {{"icode", "E1"}, {"patclass", "OPD RATE"}, {"rate", 400}});
    row("ZU_EMER_RATES", {{"icode", "E1"}, {"panel", "P1"}, {"patclass", "DLX"}, {"rate", 700}});
    EXPECT_DOUBLE_EQ(getEmergencyServRate(hosp(), "gen ", "E1"), 500);
    // The DLX row belongs to panel P1 and no panel is given here, so the lookup falls back to the
    // "OPD RATE" row and its 400. The call before it shows that blanks and letter case in the
    // class do not matter.
    EXPECT_DOUBLE_EQ(getEmergencyServRate(hosp(), "DLX", "E1"), 400);
}

TEST_P(RateProceduresTest, TimeBandsHoldTheirStartAndNotTheirEnd)
{
    row("ServTimeRates", {{"SCode", "S1"},
                          {"OPDIPD", "O"},
                          {"ftime", QDateTime(QDate(1899, 12, 30), QTime(8, 0))},
                          {"ttime", QDateTime(QDate(1899, 12, 30), QTime(20, 0))},
                          {"perc", 0},
                          {"fixrate", 250}});
    row("TimeRates", {{"dcode", "LAB"},
                      {"OPDIPD", "O"},
                      {"ftime", QDateTime(QDate(1899, 12, 30), QTime(20, 0))},
                      {"ttime", QDateTime(QDate(1899, 12, 30), QTime(23, 59))},
                      {"perc", 150},
                      {"AddFixAmount", 30}});
    row("TimeRates_PANEL", {{"PANEL", "P1"},
                            {"dcode", "LAB"},
                            {"OPDIPD", "O"},
                            {"ftime", QDateTime(QDate(1899, 12, 30), QTime(1, 0))},
                            {"ttime", QDateTime(QDate(1899, 12, 30), QTime(2, 0))},
                            {"perc", 110}});
    struct Case {
        QTime time;
        const char *panel;
        double percent, add, fixed;
    };
    // 20:00 ends the service's band and starts the department's, so it belongs to the second
    // alone; 23:59 is in neither. The panel P1 gets nothing at 20:00, because the department's
    // general band is not used for it, and at 1:30 it gets the 110 of its own band.
    const Case cases[] = {
        {QTime(8, 0), "", 0, 0, 250}, {QTime(19, 59), "", 0, 0, 250}, {QTime(20, 0), "", 150, 30, 0},
        {QTime(23, 59), "", 0, 0, 0}, {QTime(20, 0), "P1", 0, 0, 0},  {QTime(1, 30), "P1", 110, 0, 0},
    };
    for (const Case &c : cases) {
        const TimeWiseRate t = getTimeWiseRate(hosp(), "LAB", c.time, true, "S1", c.panel);
        EXPECT_DOUBLE_EQ(t.percent, c.percent) << c.time.toString().toStdString() << c.panel;
        EXPECT_DOUBLE_EQ(t.addAmount, c.add) << c.time.toString().toStdString();
        EXPECT_DOUBLE_EQ(t.fixedRate, c.fixed) << c.time.toString().toStdString();
    }
    setTun("SYTWRASP", "Y");
    // The panel's band gave 110 for the same call before the setting was turned on.
    EXPECT_DOUBLE_EQ(getTimeWiseRate(hosp(), "LAB", QTime(1, 30), true, "S1", "P1").percent, 0);
}

TEST_P(RateProceduresTest, PatientPackageCountsAndClass)
{
    row("billtr", {{"patno", "P1"},
                   {"icode", "PK1"},
                   {"packcode", "PK1"},
                   {"FROMDATE", at(1, 0)},
                   {"TODATE", at(5, 0)},
                   {"packstdate", at(1, 0)}});
    // TODATE is compared as a moment and not as a day: the package holds at 00:00 on the 5th and
    // is over by 10:00.
    EXPECT_EQ(getPatPackageCode(hosp(), "P1", at(5, 0)).code, "PK1");
    EXPECT_EQ(getPatPackageCode(hosp(), "P1", at(5, 10)).code, "");
    row("packmast", {{"code", "PK1"}, {"allowservdate", 1}});
    // allowservdate in the package master lifts the end date, so the call that has just come back
    // blank now finds PK1 together with its start.
    const PatPackage any = getPatPackageCode(hosp(), "P1", at(5, 10));
    EXPECT_EQ(any.code, "PK1");
    EXPECT_EQ(any.start, at(1, 0));

    service("X1", 10, "RAD", 1, "XRAY 100% CHEST");
    // This name differs from that of X1 only by the percent sign, so it would be counted if the
    // sign worked as a wildcard.
    service("X2", 10, "RAD", 1, "XRAY 100 CHEST");
    service("X3", 10, "RAD", 1, "XRAY 100% SKULL");
    row("billtr", {{"patno", "P1"}, {"icode", "X1"}, {"QTY", 1}});
    row("billtr", {{"patno", "P1"}, {"icode", "X2"}, {"QTY", 1}});
    const QStringList chosen{"X3", "X3"};
    // The name part is matched literally: "100%" is no pattern.
    EXPECT_DOUBLE_EQ(countPatServicesLike(hosp(), "P1", "X1", "100%", &chosen), 2);
    // -1 means that no count was made. SKULL is in the name of the chosen X3 but not in that of
    // X1, the service asked about; a missing list and a blank patient give the same answer.
    EXPECT_DOUBLE_EQ(countPatServicesLike(hosp(), "P1", "X1", "SKULL", &chosen), -1);
    EXPECT_DOUBLE_EQ(countPatServicesLike(hosp(), "P1", "X1", "100%", nullptr), -1);
    EXPECT_DOUBLE_EQ(countPatServicesLike(hosp(), "", "X1", "100%", &chosen), -1);

    row("billtr",
        {{"patno", "P2"}, {"icode", "R1"}, {"POWER", "R1"}, {"FROMDATE", at(1)}, {"patclass", "GEN"}});
    // Both room lines are open, and the class comes from the one that started later, DLX from the
    // 3rd.
    row("billtr",
        {{"patno", "P2"}, {"icode", "R2"}, {"POWER", "R2"}, {"FROMDATE", at(3)}, {"patclass", "DLX"}});
    hospExec("INSERT INTO bills (patno, typ, BillCat) VALUES ('P2', 'I', 'VIP')");
    EXPECT_EQ(getPatClass(hosp(), "P2"), "DLX");
    EXPECT_EQ(getPatClass(hosp(), " "), "");
    // With this setting the class is the bill's BillCat, and the room lines no longer decide.
    setTun("RBCIIB", "Y");
    EXPECT_EQ(getPatClass(hosp(), "P2"), "VIP");
}

DRAV_DB_TEST_KINDS(RateProceduresTest);

} // namespace
