/*
 * Checks getServRateWithDeptDisc, which gives a service's rate after the department or panel
 * discount and the rounding. The tests reach it through one small wrapper and compare the final
 * amount, and where it matters the returned percentage, source words or notices. Settings decide
 * whether a discount is taken off or handed back, how amounts are rounded and whether a warning is
 * given, so a setting changed halfway through a test applies to the calls after it. One test also
 * reads the query log file, to see that the values of a request do not end up there.
 */
#include "RatesFixture.h"

#include "core/AppState.h"

#include <QFile>

using namespace drav;
using namespace drav::test;

namespace {

class RateEntryTest : public RatesTest {
protected:
    RateResult entry(const RateRequest &r) { return getServRateWithDeptDisc(hosp(), r); }
};

TEST_P(RateEntryTest, DepartmentDiscountOfTheRowCoveringTheDate)
{
    service("S1", 200, "GEN");
    // An earlier period first: the row that covers the date applies, wherever it stands.
    row("DEPT_DISC_TR", {{"DCODE", "GEN"},
                         {"fdate", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
                         {"tdate", QDateTime(QDate(2024, 1, 31), QTime(0, 0))},
                         {"Operc", 50}});
    // Both ends are midnight of the 10th, yet the period lasts the whole day: at 23:59 the 200
    // still becomes 180, and at 00:00 on the 11th it is 200 again. With Operc at 0, the outdoor
    // request uses perc.
    row("DEPT_DISC_TR",
        {{"DCODE", "GEN"}, {"fdate", at(10, 0)}, {"tdate", at(10, 0)}, {"Operc", 0}, {"perc", 10}});
    RateRequest r = request("S1");
    r.rateDate = at(10, 23, 59);
    EXPECT_DOUBLE_EQ(entry(r).rate, 180);
    r.rateDate = at(11, 0, 0);
    EXPECT_DOUBLE_EQ(entry(r).rate, 200);
    // Handed back instead of taken off.
    setTun("sypnlrtdipe", "Y");
    r.rateDate = at(10);
    // The rate stays at 200 and the 10 comes back in discPer, so a caller that looks only at the
    // rate charges the full price.
    const RateResult res = entry(r);
    EXPECT_DOUBLE_EQ(res.rate, 200);
    EXPECT_DOUBLE_EQ(res.discPer, 10);
}

TEST_P(RateEntryTest, NoDepartmentDiscountUnderAPanelAndNoneWithoutAnEnd)
{
    service("S2", 200, "GEN");
    row("DEPT_DISC_TR", {{"DCODE", "GEN"}, {"fdate", at(1)}, {"perc", 10}});
    EXPECT_DOUBLE_EQ(entry(request("S2")).rate, 200);
    // This row has an end and covers the 10th, so without a panel it would give 180. The 200 below
    // is therefore due to the panel on the bill and not to a missing period.
    row("DEPT_DISC_TR", {{"DCODE", "GEN"}, {"fdate", at(1)}, {"tdate", at(20)}, {"perc", 10}});
    hospExec("INSERT INTO bills (patno, typ, panel) VALUES ('P1', 'O', 'PX')");
    const RateResult res = entry(request("S2", "P1"));
    EXPECT_DOUBLE_EQ(res.rate, 200);
    // The caller's panel code is its own.
    EXPECT_EQ(res.panelCode, "");
}

// A department's one discount row, its days against the moment rated: a missing first day is the
// beginning, a missing last day no period at all; the last day lasts to its midnight.
TEST_P(RateEntryTest, DepartmentDiscountPeriodsByTheirDays)
{
    struct Case {
        std::optional<int> fromDay, toDay; // of March; none: no date in the row
        QDateTime rated;
        double rate;
    };
    const QDateTime lastMinute(QDate(2024, 3, 20), QTime(23, 59, 30));
    const Case cases[] = {
        {std::nullopt, 20, at(10), 180},
        {std::nullopt, 20, lastMinute, 180},
        {std::nullopt, 20, at(21, 0), 200},
        {11, 20, QDateTime(QDate(2024, 3, 10), QTime(23, 59, 59)), 200},
        {11, 20, at(11, 0), 180},
        {10, std::nullopt, at(10), 200},
        {std::nullopt, std::nullopt, at(10), 200},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Each case gets a department and a service of its own, so the rows of earlier cases
        // cannot match.
        const QString dept = QStringLiteral("D%1").arg(++n), code = QStringLiteral("SD%1").arg(n);
        service(code, 200, dept);
        // A missing day is passed as an empty QVariant, which leaves the row without that date.
        const auto day = [this](std::optional<int> d) { return d ? QVariant(at(*d, 0)) : QVariant(); };
        row("DEPT_DISC_TR",
            {{"DCODE", dept}, {"fdate", day(c.fromDay)}, {"tdate", day(c.toDay)}, {"perc", 10}});
        RateRequest r = request(code);
        r.rateDate = c.rated;
        EXPECT_DOUBLE_EQ(entry(r).rate, c.rate) << "case " << n;
    }
}

TEST_P(RateEntryTest, RoundsToPaiseAndByTheSettingsToWholeRupees)
{
    struct Case {
        double rate;
        const char *roundOff, *noRoundOff;
        double expected;
    };
    // Halves go to the even rupee, so 152.5 becomes 152 while 153.5 becomes 154; rounding halves
    // up would give 153 for the first. The last case shows that the second setting switches the
    // whole-rupee rounding off again.
    const Case cases[] = {
        {152.456, "N", "N", 152.46},
        {152.5, "Y", "N", 152},
        {153.5, "Y", "N", 154},
        {152.5, "Y", "Y", 152.5},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString code = QStringLiteral("R%1").arg(++n);
        service(code, c.rate);
        setTun("syrndoff", c.roundOff);
        setTun("sydisrndoff", c.noRoundOff);
        EXPECT_DOUBLE_EQ(entry(request(code)).rate, c.expected) << c.rate << c.roundOff << c.noRoundOff;
    }
}

TEST_P(RateEntryTest, PanelPatientsOutdoorAndIndoor)
{
    service("S3", 500, "GEN");
    hospExec("INSERT INTO bills (patno, typ, panel) VALUES ('OP1', 'O', 'P1'), ('IP1', 'I', 'P1')");
    row("panel", {{"code", "P1"}, {"isfollowhospital", 1}});
    row("panelservrate", {{"panel", "P1"}, {"icode", "S3"}, {"rate", 300}});
    row("panelservrate", {{"panel", "P1"}, {"icode", "S3"}, {"rtype", "DLX"}, {"rate", 450}});
    // The outdoor patient gets the outdoor percentage, 300 less 15 per cent = 255. The indoor one
    // pays the class rate of 450 with nothing taken off until the setting below is changed.
    row("paneltr", {{"pcode", "P1"}, {"icode", "S3"}, {"perc", 10}, {"opdperc", 15}});
    RateResult res = entry(request("S3", "OP1"));
    EXPECT_DOUBLE_EQ(res.rate, 255);
    EXPECT_EQ(res.rateSource, "Rate for OPD Panel P1OPD || OPD Rate Panel Service after discount 15");
    RateRequest in = request("S3", "IP1");
    in.patClass = "DLX";
    res = entry(in);
    EXPECT_DOUBLE_EQ(res.rate, 450);
    EXPECT_EQ(res.rateSource, "Rate for IPD Panel P1");
    setTun("sypnlrtdipe", "Y");
    // The setting that hands a department discount back instead of taking it off works the other
    // way here: the panel's 10 per cent now comes off, 450 to 405, and the source words do not
    // mention it.
    res = entry(in);
    EXPECT_DOUBLE_EQ(res.rate, 405);
    EXPECT_EQ(res.rateSource, "Rate for IPD Panel P1");
}

TEST_P(RateEntryTest, QuotesRateNormallyAndStayOutOfTheQueryLog)
{
    setTun("syenablelog", "Y");
    service("O'S1", 120);
    row("OPDTYPE", {{"code", "O'T"}, {"patientclass", "CL'1"}});
    row("srtwise", {{"icode", "O'S1"}, {"rcode", "CL'1"}, {"Rate", 140}});
    // The doubled quote is SQL's way of writing one, so the patient is P'1, as in the request.
    hospExec("INSERT INTO bills (patno, typ, panel) VALUES ('P''1', 'O', '')");
    RateRequest r = request("O'S1", "P'1");
    r.opdType = "O'T";
    const RateResult res = entry(r);
    EXPECT_DOUBLE_EQ(res.rate, 140);
    EXPECT_EQ(res.rateSource, " For OPD Type CL'1");
    QFile log(app().qryLogPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // Proves that the rating did write to the log; on an empty file the checks for absent values
    // below would pass without testing anything.
    EXPECT_TRUE(text.contains("inside GetServrate"));
    for (const char *value : {"O'S1", "P'1", "CL'1", "O'T"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(value))) << value;
}

TEST_P(RateEntryTest, GeneralRateUnderAPanelIsTold)
{
    setTun("syzuwrnpnrt", "Y");
    service("S30", 100, "GEN", 1, "SCAN");
    hospExec("INSERT INTO bills (patno, typ, panel) VALUES ('OP9', 'O', 'P9'), ('OP8', 'O', 'P8')");
    // Neither panel has a rate for S30, so both bills fall back to the general 100. They differ
    // only in this flag, which decides about the notice.
    row("panel", {{"code", "P9"}, {"isfollowhospital", 0}});
    row("panel", {{"code", "P8"}, {"isfollowhospital", 1}});
    const RateResult warned = entry(request("S30", "OP9"));
    EXPECT_DOUBLE_EQ(warned.rate, 100);
    ASSERT_EQ(warned.outcome.notices.size(), 1);
    EXPECT_EQ(
        warned.outcome.notices[0].text,
        "Following Rates for S30  SCAN is General rate. Rates are not defined for the selected Panel P9");
    // A panel that follows the hospital's rates is not warned about.
    const RateResult followed = entry(request("S30", "OP8"));
    EXPECT_DOUBLE_EQ(followed.rate, 100);
    EXPECT_TRUE(followed.outcome.notices.isEmpty());
}

DRAV_DB_TEST_KINDS(RateEntryTest);

} // namespace
