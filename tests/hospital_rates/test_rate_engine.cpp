/*
 * Checks what getServRate charges for a service and the words it leaves in rateSource, with one
 * group of rate rules to a test. A test writes its rows and settings, builds a RateRequest and
 * rates it, often several times with rows or settings added in between, so the order of the steps
 * within a test matters. Unless a test changes it, a request is outdoor and dated 10 March 2024,
 * 10:00, and the day numbers in the rows are to be read against that moment. The source words are
 * compared to the letter, leading blanks and doubled separators included.
 */
#include "RatesFixture.h"

#include "core/AppState.h"

using namespace drav;
using namespace drav::test;

namespace {

// An empty subclass gives these tests a suite name of their own, so they are instantiated and
// filtered apart from other suites built on the same fixture.
class RateEngineTest : public RatesTest {};

TEST_P(RateEngineTest, VisitTypeAndServiceMasterSetTheFirstRate)
{
    service("S1", 100);
    // Only S1 gets an indoor rate. S0 is left without one, so its indoor case falls back to the
    // ordinary rate of 80.
    hospExec("UPDATE service SET ipdrate = 150 WHERE code = 'S1'");
    service("S0", 80);
    struct Case {
        const char *servCode, *visitType;
        bool indoor;
        double rate;
        const char *source;
    };
    const Case cases[] = {
        {"S1", " free ", false, 0, "Visit Type || Free"},
        {"S1", "", false, 100, ""},
        {"S1", "", true, 150, " IPD Rates "},
        {"S0", "", true, 80, ""},
        // No master row: the rating still runs its last stages, from nothing.
        {"NOSUCH", "", false, 0, ""},
    };
    for (const Case &c : cases) {
        RateRequest r = request(c.servCode);
        r.visitType = QString::fromLatin1(c.visitType);
        // This flag alone makes the rating indoor: the request keeps the fixture's isOpd of true,
        // and it is the result's isOpd that tells which way the service was rated.
        r.forceIpd = c.indoor;
        const RateResult res = rate(r);
        EXPECT_DOUBLE_EQ(res.rate, c.rate) << c.servCode << c.visitType;
        EXPECT_EQ(res.rateSource, QString::fromLatin1(c.source)) << c.servCode << c.visitType;
        EXPECT_EQ(res.isOpd, !c.indoor);
    }
    RateRequest r = request("S1");
    // The visit type is matched whatever its letter case and trailing blank, as " free " is in the
    // cases above.
    r.visitType = "emergency ";
    EXPECT_TRUE(rate(r).isEmergency);
}

TEST_P(RateEngineTest, DatedRatesTakeTheNewestOfEachKindInForceByTheDay)
{
    service("S2", 100);
    row("srtwise", {{"icode", "S2"}, {"rcode", "IPDRate"}, {"effdate", at(1)}, {"Rate", 500}});
    row("srtwise", {{"icode", "S2"}, {"rcode", "OPDRate"}, {"effdate", at(3)}, {"Rate", 200}});
    row("srtwise", {{"icode", "S2"}, {"rcode", "OPDRate"}, {"effdate", at(5)}, {"Rate", 210}});
    // Later on the working day itself: not yet in force.
    row("srtwise", {{"icode", "S2"}, {"rcode", "OPDRate"}, {"effdate", at(10, 15)}, {"Rate", 999}});
    // Of the outdoor rows dated the 3rd and the 5th the newer one wins, so 210 is charged and not
    // 200, and the master's 100 is no longer used.
    RateRequest out = request("S2");
    RateResult res = rate(out);
    EXPECT_DOUBLE_EQ(res.rate, 210);
    EXPECT_EQ(res.rateSource, " Date wise OPD Rates ");
    // The indoor rate stands behind two newer outdoor rows.
    RateRequest in = request("S2");
    in.forceIpd = true;
    res = rate(in);
    EXPECT_DOUBLE_EQ(res.rate, 500);
    EXPECT_EQ(res.rateSource, " Date wise IPD Rates ");
}

TEST_P(RateEngineTest, OverlappingRateListsAreReportedOnceAndTheFirstIsUsed)
{
    setTun("zuprtlist", "Y");
    service("S3", 100);
    row("zu_applicableListDate", {{"fromdate", at(1)}, {"todate", at(20)}, {"effpanel", "L1"}});
    // Both periods hold the 10th (1 to 20 and 5 to 25), so two rows answer for one date. Since
    // both name list L1, the test fixes the notice and the price of 120, but not which of the two
    // rows was picked.
    row("zu_applicableListDate", {{"fromdate", at(5)}, {"todate", at(25)}, {"effpanel", "L1"}});
    row("panelservrate", {{"panel", "L1"}, {"icode", "S3"}, {"rtype", ""}, {"rate", 120}});
    RateRequest r = request("S3");
    // The list's only row has a blank rtype. An indoor request still takes it, and the source
    // words then speak of OPD Rates.
    r.forceIpd = true;
    const RateResult res = rate(r);
    ASSERT_EQ(res.outcome.notices.size(), 1);
    EXPECT_EQ(res.outcome.notices[0].text, "Rate list not properly defined in the period 10/Mar/2024");
    EXPECT_DOUBLE_EQ(res.rate, 120);
    EXPECT_EQ(res.rateSource, " Using effective rate list L1 OPD Rates ");
}

TEST_P(RateEngineTest, ConsultantVisitAndSpecialityRates)
{
    service("C1", 0, "CONS", 3);
    // C1 has an emergency charge of its own, while C2 has only a dtype. C1 is therefore priced
    // from its consultant row, and C2 from the speciality row whose code equals that dtype.
    row("consmast", {{"code", "C1"}, {"evisit", 800}, {"dtype", "D1"}});
    service("C2", 0, "CONS", 3);
    row("consmast", {{"code", "C2"}, {"dtype", "D2"}});
    row("conssplmast",
        {{"code", "D2"}, {"opdrate", 300}, {"opdemer", 400}, {"ipdrate", 600}, {"ipdemer", 0}});
    setTun("syempref", "Y");
    RateRequest r = request("C1");
    r.visitType = "EMERGENCY";
    RateResult res = rate(r);
    EXPECT_DOUBLE_EQ(res.rate, 800);
    EXPECT_EQ(res.rateSource, "General Rate List Emergency Rate ");

    res = rate(request("C2"));
    EXPECT_DOUBLE_EQ(res.rate, 300);
    EXPECT_EQ(res.rateSource, " Speciality Wise Rates ");
    // An indoor emergency takes the indoor rate when the indoor emergency one is 0.
    RateRequest in = request("C2");
    in.visitType = "EMERGENCY";
    in.forceIpd = true;
    EXPECT_DOUBLE_EQ(getServRate(hosp(), in).rate, 600);
}

TEST_P(RateEngineTest, PanelOfTheBillRedirectsToTheRatesOfAnotherPanel)
{
    service("S4", 100);
    // The panel stands only on the bill. The request carries just the patient number, so the
    // engine has to find PA by itself.
    hospExec("INSERT INTO bills (patno, typ, panel) VALUES ('P1', 'O', 'PA')");
    row("panel", {{"code", "PA"}, {"hasapplyratefor", 1}, {"applyratefor", "PB"}});
    // PA has no rates of its own and applies those of PB, which gives 90. The source words name
    // PB, whose rate was used, while panelCode stays PA, the panel of the bill.
    row("panelservrate", {{"panel", "PB"}, {"icode", "S4"}, {"rate", 90}});
    const RateResult res = rate(request("S4", "P1"));
    EXPECT_DOUBLE_EQ(res.rate, 90);
    EXPECT_EQ(res.rateSource, "Rate for OPD Panel PBOPD || OPD Rate");
    EXPECT_EQ(res.panelCode, "PA");
    // This is true although no discount row was written and the 90 is unreduced, so it must not be
    // read as a sign that something was taken off.
    EXPECT_TRUE(res.panelDiscDone);
    // An area rate of a patient without a panel matches only rows without one.
    service("S5", 200, "LAB");
    row("ZU_AREA_RATES", {{"icode", "S5"}, {"areacode", "A1"}, {"rate", 250}});
    RateRequest area = request("S5");
    area.areaCode = "A1";
    EXPECT_EQ(rate(area).rateSource, "Area Wise Rate");
}

TEST_P(RateEngineTest, TimeOfDayScalesTheRate)
{
    service("S5", 200, "LAB");
    // The band's times sit on a dummy date, so only their clock part can be compared with the
    // request. perc is the share charged and not a surcharge: at 10:00 the rate is 200 * 150 / 100
    // = 300.
    row("TimeRates", {{"dcode", "LAB"},
                      {"OPDIPD", "O"},
                      {"ftime", QDateTime(QDate(1899, 12, 30), QTime(8, 0))},
                      {"ttime", QDateTime(QDate(1899, 12, 30), QTime(20, 0))},
                      {"perc", 150}});
    RateRequest r = request("S5");
    RateResult res = rate(r);
    EXPECT_DOUBLE_EQ(res.rate, 300);
    EXPECT_EQ(res.rateSource, " || Time");
    // 20:00 is the end of the band and no longer belongs to it, so the plain 200 returns.
    r.rateDate = at(10, 20, 0);
    EXPECT_DOUBLE_EQ(rate(r).rate, 200);
}

TEST_P(RateEngineTest, PackageCoversTheServiceWithinItsFreeQuantity)
{
    service("S6", 100);
    row("PACKTR", {{"PACKCODE", "PK1"}, {"dcode", "S6"}, {"TYP", "S"}, {"freeQty", 1}});
    IpdRows ipd;
    ipd.packs << PackageStay{"PK1", {}, {}};
    QList<PackageUsage> usage{{"PK1", "S6", 1, 0, false}};
    RateRequest r = request("S6", "P9");
    // The request keeps the addresses of these two locals, so they must outlive the ratings that
    // use them, and a later change to the usage list is seen without setting it again.
    r.ipd = &ipd;
    r.packageUsage = &usage;
    RateResult res = rate(r);
    EXPECT_DOUBLE_EQ(res.rate, 0);
    EXPECT_DOUBLE_EQ(res.packageRate, 100);
    EXPECT_EQ(res.rateSource, " || Service In Package");
    EXPECT_EQ(res.packCode, "PK1");
    // Rating the line again (a refresh, a second look) takes nothing of the free quantity.
    EXPECT_DOUBLE_EQ(rate(r).rate, 0);
    EXPECT_DOUBLE_EQ(usage[0].counted, 0);
    // Once the line is saved the quantity is used up, and the next line is charged.
    recordPackageUsage(usage, res.packageUsageIndex);
    // The one free unit is now recorded in the list the request still points to, so the same
    // request costs 100 and names no package.
    res = rate(r);
    EXPECT_DOUBLE_EQ(res.rate, 100);
    EXPECT_EQ(res.packCode, "");
    // Without usage records the billed free units count.
    r.packageUsage = nullptr;
    // P9 has no bill lines yet, so the free unit is still open. The line written next, one unit at
    // rate 0 under PK1, uses it up and brings the charge back to 100.
    EXPECT_DOUBLE_EQ(rate(r).rate, 0);
    row("billtr", {{"patno", "P9"}, {"icode", "S6"}, {"packcode", "PK1"}, {"RATE", 0}, {"QTY", 1}});
    EXPECT_DOUBLE_EQ(rate(r).rate, 100);
    // Forced into the package it was given.
    r.packCode = "PK1";
    r.forcePackage = true;
    // The billed unit still stands and the free quantity is spent, yet the rate is 0 again: the
    // force flag with a package code goes before the count.
    res = rate(r);
    EXPECT_DOUBLE_EQ(res.rate, 0);
    EXPECT_EQ(res.rateSource, " || Forced in Package Service In Package");
}

TEST_P(RateEngineTest, ByNameInclusionFreesOnlyServicesOfThatName)
{
    service("XR1", 300, "RAD", 1, "XRAY CHEST");
    service("BL1", 120, "LAB", 1, "BLOOD TEST");
    // With a blank icode the row works by name: XRAY is found in "XRAY CHEST" and not in "BLOOD
    // TEST".
    row("Zu_PatClassInclusion", {{"icode", ""}, {"servname", "XRAY"}, {"PatClass", "GEN"}, {"formula", 0}});
    hospExec("INSERT INTO bills (patno, typ) VALUES ('IP1', 'I')");
    // The requests below give no patient class. It comes from this room line, which has no end
    // date and carries the class GEN that the inclusion row asks for.
    row("billtr", {{"patno", "IP1"},
                   {"icode", "R1"},
                   {"POWER", "R1"},
                   {"FROMDATE", at(1)},
                   {"ADate", "N"},
                   {"patclass", "GEN"}});
    RateResult res = rate(request("XR1", "IP1"));
    EXPECT_DOUBLE_EQ(res.rate, 0);
    EXPECT_EQ(res.rateSource, " Service XR1 always free in patient class GEN for Panel ");
    // BL1 has the same patient and class as XR1, so the name is what keeps it at 120.
    EXPECT_DOUBLE_EQ(rate(request("BL1", "IP1")).rate, 120);
}

// A service free once a day: the one unit billed before counts in the day it was billed, its last minute
// included, and never in the next; a day from the check-out hour ends at that hour of the next day.
TEST_P(RateEngineTest, FreeOnceADayCountsTheUnitsOfItsDayWindow)
{
    service("S9", 100);
    row("Zu_PatClassInclusion", {{"icode", "S9"}, {"PatClass", "GEN"}, {"formula", 1}, {"Qty", 1}});
    setTun("sychkouttm", "12");
    struct Case {
        const char *window;
        QDateTime billed;
        double rate;
    };
    // The fixture's own helper stops at minutes. Seconds are needed to show that the last minute
    // of a window belongs to it in full, as with 23:59:30.
    const auto moment = [](int day, int hour, int minute, int second = 0) {
        return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second));
    };
    // With "97" the window is the 10th from midnight to midnight; with "96" it runs from 12:00 on
    // the 10th to 12:00 on the 11th. The start is inside and the end outside. A unit billed inside
    // the window has used the free one, so the rate is 100; a unit outside it leaves the service
    // free.
    const Case cases[] = {
        {"97", moment(10, 23, 59, 30), 100}, {"97", moment(10, 0, 0), 100},
        {"97", moment(11, 0, 0), 0},         {"97", moment(9, 23, 59, 30), 0},
        {"96", moment(10, 12, 0), 100},      {"96", moment(11, 11, 59, 30), 100},
        {"96", moment(11, 12, 0), 0},        {"96", moment(10, 11, 59, 30), 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Each case has its own patient, so the units billed for earlier cases cannot count in
        // this one.
        const QString patient = QStringLiteral("IP%1").arg(++n);
        setTun("sychkoutty", c.window);
        hospExec("INSERT INTO bills (patno, typ) VALUES (?, 'I')", {patient});
        row("billtr", {{"patno", patient},
                       {"icode", "R1"},
                       {"POWER", "R1"},
                       {"FROMDATE", at(1)},
                       {"ADate", "N"},
                       {"patclass", "GEN"}});
        row("billtr", {{"patno", patient}, {"icode", "S9"}, {"QTY", 1}, {"RATE", 0}, {"bdate", c.billed}});
        RateRequest r = request("S9", patient);
        // 10:10 is before the check-out hour, yet the "96" window is the one that begins at noon
        // of this same day: a unit billed at 11:59:30 on the 10th is outside it.
        r.rateDate = at(10, 10, 10);
        EXPECT_DOUBLE_EQ(rate(r).rate, c.rate) << c.window << " " << c.billed.toString().toStdString();
    }
}

TEST_P(RateEngineTest, SlabsPriceATimedServiceWithTheDailyMaximum)
{
    service("S7", 10);
    // The slab bounds are minutes, despite the column names: this fixed slab asks 100 for the
    // first hour, whatever part of it is used.
    row("zu_slabratelist", {{"icode", "S7"},
                            {"fromhr", 0},
                            {"tohr", 60},
                            {"isFix", "Y"},
                            {"rateperhr", 100},
                            {"DayMaxRate", 120}});
    row("zu_slabratelist",
        {{"icode", "S7"}, {"fromhr", 60}, {"tohr", 180}, {"isFix", "N"}, {"units", 30}, {"rateperhr", 50}});
    setTun("sychkouttm", "12");
    // The day limit is off until a shop turns it on (its catalogue default is "N").
    setTun("sydylimit", "Y");
    // Three hours give 100 for the first slab and, for the 120 minutes after it, four units of 30
    // at 50 each: 100 + 200 = 300. That is above the daily maximum of 120, so the rate is cut to
    // 120 and a notice tells both figures.
    RateRequest r = request("S7");
    r.slabFrom = at(10, 10);
    r.slabTo = at(10, 13);
    RateResult res = rate(r);
    ASSERT_EQ(res.outcome.notices.size(), 1);
    EXPECT_EQ(res.outcome.notices[0].text,
              "Calculated Rate( 300 ) Is Greater Than Max Rate ( 120 ) In a Day");
    EXPECT_DOUBLE_EQ(res.rate, 120);
    EXPECT_EQ(res.rateSource, "Slab wise Rates");
    EXPECT_EQ(res.slabRateClass, 1);
    setTun("sydylimit", "N");
    // Ninety minutes give 100 + 50 = 150. With the limit off this stands, although it is above the
    // 120 of the slab row.
    r.slabTo = at(10, 11, 30);
    EXPECT_DOUBLE_EQ(rate(r).rate, 150);
}

TEST_P(RateEngineTest, IndoorPanelTakesTheClassRateFirst)
{
    service("S8", 100);
    hospExec("INSERT INTO bills (patno, typ, panel) VALUES ('P2', 'I', 'PC')");
    row("panelservrate", {{"panel", "PC"}, {"icode", "S8"}, {"rtype", "IPDRATE"}, {"rate", 350}});
    // The panel has a general indoor rate of 350 and one of 400 for class GEN. The class row wins
    // when the request has that class; DLX has no row and falls back to 350.
    row("panelservrate", {{"panel", "PC"}, {"icode", "S8"}, {"rtype", "GEN"}, {"rate", 400}});
    RateRequest r = request("S8", "P2");
    r.patClass = "GEN";
    RateResult res = rate(r);
    EXPECT_DOUBLE_EQ(res.rate, 400);
    EXPECT_EQ(res.rateSource, "Rate for IPD Panel PC");
    r.patClass = "DLX";
    EXPECT_DOUBLE_EQ(rate(r).rate, 350);
}

TEST_P(RateEngineTest, ClassRatesTakeOnlyRatesInForce)
{
    service("S9", 100);
    row("srtwise", {{"icode", "S9"}, {"rcode", "GEN"}, {"Rate", 300}});
    row("srtwise", {{"icode", "S9"}, {"rcode", "GEN"}, {"effdate", at(1)}, {"Rate", 350}});
    // This row has a visit type and must stay out of an ordinary request, or 900 would be charged.
    // Of the other two the dated 350 goes before the undated 300.
    row("srtwise", {{"icode", "S9"}, {"rcode", "GEN"}, {"vistyp", "N"}, {"Rate", 900}});
    service("S10", 100);
    row("srtwise", {{"icode", "S10"}, {"rcode", "GEN"}, {"effdate", at(11)}, {"Rate", 350}});
    RateRequest r = request("S9");
    r.patClass = "GEN";
    RateResult res = rate(r);
    EXPECT_DOUBLE_EQ(res.rate, 350);
    // The class phrase stands twice in the text, though only the dated rate is charged.
    EXPECT_EQ(res.rateSource,
              "General Service Rate for Class GEN From Effective date General Service Rate for Class GEN");
    // A rate effective tomorrow is not charged today.
    r.servCode = "S10";
    res = rate(r);
    EXPECT_DOUBLE_EQ(res.rate, 100);
    EXPECT_EQ(res.rateSource, "");
}

TEST_P(RateEngineTest, OpdTypeClassRatesTakeOnlyRatesInForceOfTheGeneralKind)
{
    // The request names only the OPD type. This row turns it into the class OPDC, under which the
    // rates are then looked up.
    row("OPDTYPE", {{"code", "OT1"}, {"patientclass", "OPDC"}});
    service("S11", 100);
    row("srtwise", {{"icode", "S11"}, {"rcode", "OPDC"}, {"effdate", at(11)}, {"Rate", 250}});
    row("srtwise", {{"icode", "S11"}, {"rcode", "OPDC"}, {"vistyp", "N"}, {"Rate", 200}});
    RateRequest r = request("S11");
    r.opdType = "OT1";
    RateResult res = rate(r);
    EXPECT_DOUBLE_EQ(res.rate, 100);
    // The words name the class even though neither of its rows applied and the master's 100 is
    // charged, so the source text alone does not prove that a class rate was found.
    EXPECT_EQ(res.rateSource, " For OPD Type OPDC");
    row("srtwise", {{"icode", "S11"}, {"rcode", "OPDC"}, {"Rate", 180}});
    row("srtwise", {{"icode", "S11"}, {"rcode", "OPDC"}, {"effdate", at(2)}, {"Rate", 190}});
    EXPECT_DOUBLE_EQ(rate(r).rate, 190);
}

TEST_P(RateEngineTest, DepartmentPercentagesOfRoomTypeAndOfOtherServices)
{
    service("S12", 500);
    hospExec("INSERT INTO bills (patno, typ) VALUES ('IP3', 'I')");
    row("billtr", {{"patno", "IP3"}, {"icode", "R1"}, {"POWER", "R1"}, {"FROMDATE", at(1)}, {"ADate", "N"}});
    row("Roommast", {{"code", "R1"}, {"rtype", "DLX"}});
    // The percentage is the share that is charged, although the source words call it a discount:
    // 500 * 80 / 100 = 400. The room line leads to room R1, and its type DLX to this row.
    row("DPTRTYPEPERC", {{"rtype", "DLX"}, {"DCODE", "GEN"}, {"PERC", 80}});
    RateRequest room = request("S12", "IP3");
    room.isOpd = false;
    RateResult res = rate(room);
    EXPECT_DOUBLE_EQ(res.rate, 400);
    EXPECT_EQ(res.rateSource, " Departwise Room type Discount 80");

    service("S13", 0, "BABYCARE");
    // S13 has no price of its own: it costs 10 per cent of what was charged for services of
    // department LAB.
    hospExec("UPDATE service SET pdcode = 'LAB', perc = 10 WHERE code = 'S13'");
    service("L1", 0, "LAB");
    service("L2", 0, "lab");
    // A bill of this type takes the base from the parent's lines: M1 has 1000 of LAB services,
    // which makes 100. The blanks around the type do not hinder the match.
    hospExec("INSERT INTO bills (patno, typ, zubilltype, parentpatno) VALUES ('B1', 'O', ' baby ', 'M1')");
    row("billtr", {{"patno", "M1"}, {"icode", "L1"}, {"AMT", 1000}, {"CONSP", 0}});
    res = rate(request("S13", "B1"));
    EXPECT_DOUBLE_EQ(res.rate, 100);
    EXPECT_EQ(res.rateSource, " || Department || Percentage");
    // Otherwise the lines of the bill being made: a group that differs in letter case does not count.
    OpdRows opd;
    opd.lines << BilledService{"L1", 500} << BilledService{"L2", 700};
    RateRequest own = request("S13");
    own.opd = &opd;
    // Only L1 counts, 10 per cent of 500 being 50. If the group "lab" of L2 counted as well, the
    // base would be 1200 and the rate 120.
    EXPECT_DOUBLE_EQ(rate(own).rate, 50);
}

TEST_P(RateEngineTest, ConsultantRatesByRoomTypeVisitAndRoom)
{
    service("C3", 0, "CONS", 3);
    row("consmast", {{"code", "C3"}, {"dtype", "DS"}});
    hospExec("INSERT INTO bills (patno, typ) VALUES ('IP5', 'I')");
    row("billtr", {{"patno", "IP5"}, {"icode", "R5"}, {"POWER", "R5"}, {"FROMDATE", at(1)}, {"ADate", "N"}});
    row("Roommast", {{"code", "R5"}, {"rtype", "GEN"}});
    row("consspltr", {{"splcode", "DS"}, {"RTYPE", "GEN"}, {"vtype", "g"}, {"rate", 400}});
    row("consspltr", {{"splcode", "DS"}, {"RTYPE", "GEN"}, {"vtype", "N"}, {"rate", 600}});
    // A visit type that no request here uses; a rate of 999 would show that rows are taken without
    // regard to it.
    row("consspltr", {{"splcode", "DS"}, {"RTYPE", "GEN"}, {"vtype", "X"}, {"rate", 999}});
    struct Case {
        const char *visitType;
        double rate;
        const char *source;
    };
    // The general rate is found first, and the row of the visit type then replaces it, so the
    // words for NIGHT name both steps. REVISIT has no row of its own and keeps the general 400.
    const Case cases[] = {
        {"NIGHT", 600, "Designation || Room Type || General || Designation || Room Type || Night"},
        {"REVISIT", 400, "Designation || Room Type || General"},
    };
    for (const Case &c : cases) {
        RateRequest r = request("C3", "IP5");
        r.isOpd = false;
        r.visitType = QString::fromLatin1(c.visitType);
        const RateResult res = rate(r);
        EXPECT_DOUBLE_EQ(res.rate, c.rate) << c.visitType;
        EXPECT_EQ(res.rateSource, QString::fromLatin1(c.source)) << c.visitType;
    }
    // The emergency class rate: the standing one, then the dated one in force, which wins.
    row("srtwise", {{"icode", "C3"}, {"rcode", "GEN"}, {"vistyp", "E"}, {"Rate", 800}});
    row("srtwise", {{"icode", "C3"}, {"rcode", "GEN"}, {"vistyp", "E"}, {"effdate", at(9)}, {"Rate", 900}});
    RateRequest r = request("C3", "IP5");
    r.isOpd = false;
    r.visitType = "EMERGENCY";
    RateResult res = rate(r);
    EXPECT_DOUBLE_EQ(res.rate, 900);
    EXPECT_EQ(res.rateSource,
              "Designation || Room Type || General || Consultant Patient Class GEN || Consultant "
              "Patient Class GEN");
    // A room-wise rate is taken as it stands, even 0.
    service("S20", 100);
    row("ROOMTR", {{"RCODE", "R5"}, {"ICODE", "S20"}, {"RATE", 0}});
    setTun("SYUSRDRM", "Y");
    RateRequest room = request("S20", "IP5");
    room.isOpd = false;
    room.useRoomRate = true;
    res = rate(room);
    EXPECT_DOUBLE_EQ(res.rate, 0);
    EXPECT_EQ(res.rateSource, " || Room Wise Rate R5");
    // The setting stays on and only the request's flag is dropped, which shows that the setting
    // alone does not bring in the room's rate.
    room.useRoomRate = false;
    EXPECT_DOUBLE_EQ(rate(room).rate, 100);
}

TEST_P(RateEngineTest, CriticalCareAndEmergencyRatesOfTheClass)
{
    service("S21", 100, "ICU", 4);
    hospExec("INSERT INTO bills (patno, typ) VALUES ('IP6', 'I')");
    row("billtr", {{"patno", "IP6"},
                   {"icode", "R6"},
                   {"POWER", "R6"},
                   {"FROMDATE", at(1)},
                   {"ADate", "N"},
                   {"patclass", "GENC"}});
    row("Roommast", {{"code", "R6"}, {"rtype", "GEN"}});
    // The row is written for GEN, the type of room R6, while the bill line has the class GENC. It
    // is found all the same, and the source words name GENC. Its rate of 0 counts as a rate and
    // replaces the master's 100.
    row("Critical_RateList", {{"Critical", "HIGH"}, {"Roomcode", "S21"}, {"patclass", "GEN"}, {"rate", 0}});
    RateRequest r = request("S21", "IP6");
    r.isOpd = false;
    r.critical = "HIGH";
    RateResult res = rate(r);
    EXPECT_DOUBLE_EQ(res.rate, 0);
    EXPECT_EQ(res.rateSource, "Rates Based On Critical HIGH and Panel  and Patientclass GENC");

    // Without a room or class the emergency rate of the blank class still applies, then the percentage.
    service("S22", 100, "GEN");
    row("ZU_EMER_RATES", {{"icode", "S22"}, {"patclass", ""}, {"rate", 700}});
    RateRequest e = request("S22");
    e.visitType = "EMERGENCY";
    res = rate(e);
    EXPECT_DOUBLE_EQ(res.rate, 700);
    EXPECT_EQ(res.rateSource, " ||  Emergency Rate for PAtient Class");
    row("ZU_EMERGENCYRATE", {{"dcode", "GEN"}, {"emergencyper", 10}});
    // The percentage goes on top of the emergency rate just found: 700 + 10 per cent = 770.
    res = rate(e);
    EXPECT_DOUBLE_EQ(res.rate, 770);
    EXPECT_EQ(res.rateSource, " ||  Emergency Rate for PAtient Class Emergency Rates ");
    // An indoor class without its own emergency rate reaches the last step: the service-wise rate wins.
    e.patClass = "GEN";
    res = rate(e);
    // The 10 per cent is not added on this path: the result is 700 and not 770.
    EXPECT_DOUBLE_EQ(res.rate, 700);
    EXPECT_EQ(res.rateSource, " Emergency  Emergency Rates service wise");
}

TEST_P(RateEngineTest, VisitTypeRatesOfAConsultantUnderThePanelOrItsLists)
{
    service("C4", 0, "CONS", 3);
    row("OPDTYPE", {{"code", "OT2"}, {"patientclass", "OPDC"}});
    hospExec("INSERT INTO bills (patno, typ, panel) VALUES ('OP4', 'O', 'P1')");
    // P1 has no visit type rate yet, so its alternative list AL1 answers with 250, ahead of the
    // row with a blank panel at 200.
    row("panel", {{"code", "P1"}, {"alterratelist1", "AL1"}, {"isfollowhospital", 1}});
    row("visittypeconsultantrate",
        {{"visittype", "REVISIT"}, {"patientclass", "OPDC"}, {"panelcode", ""}, {"rate", 200}});
    row("visittypeconsultantrate",
        {{"visittype", "REVISIT"}, {"patientclass", "OPDC"}, {"panelcode", "AL1"}, {"rate", 250}});
    RateRequest r = request("C4", "OP4");
    r.opdType = "OT2";
    r.visitType = "REVISIT";
    RateResult res = rate(r);
    EXPECT_DOUBLE_EQ(res.rate, 250);
    EXPECT_EQ(res.rateSource, " For OPD Type OPDC");
    row("visittypeconsultantrate",
        {{"visittype", "REVISIT"}, {"patientclass", "OPDC"}, {"panelcode", "P1"}, {"rate", 300}});
    // The panel's own row goes before its list, and the source words change with it.
    res = rate(r);
    EXPECT_DOUBLE_EQ(res.rate, 300);
    EXPECT_EQ(res.rateSource, " Visit Type wise Rate ");
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so the suite has to
// be named here.
DRAV_DB_TEST_KINDS(RateEngineTest);

} // namespace
