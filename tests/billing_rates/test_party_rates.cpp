#include "RatesFixture.h"

#include "billing/rates/PartyRates.h"
#include "core/AppState.h"

#include <functional>
#include <vector>

using namespace drav;
using namespace drav::test;

namespace {

constexpr double Untouched = 99; // the discount a call must leave alone unless it hands one back

struct RateCase {
    const char *name;
    QStringList settings; // "code=value"
    std::function<void(RatesTest &)> rows;
    PartyRateQuery query;
    double rate;
    double disc = Untouched;
};

PartyRateQuery q(const char *item, const char *party = "P1")
{
    PartyRateQuery r;
    r.itemCode = QString::fromLatin1(item);
    r.partyCode = QString::fromLatin1(party);
    return r;
}

PartyRateQuery with(PartyRateQuery r, const std::function<void(PartyRateQuery &)> &change)
{
    change(r);
    return r;
}

PartyRateQuery policy(const char *item, const char *party = "P1")
{
    return with(q(item, party), [](PartyRateQuery &r) { r.policyCode = QStringLiteral("POL"); });
}

const QStringList area{QStringLiteral("sylmareart=Y")};
const QStringList catg{QStringLiteral("sylmaskcatg=Y")};
const QStringList both{QStringLiteral("sylmareart=Y"), QStringLiteral("sylmaskcatg=Y")};
const QStringList roundOff{QStringLiteral("SYISRORATE=Y")};

// Items A1 (group G1, sale 100, purchase 80), A2 (G2 under G1), E1 (no group, 50), H1 (G1, 21), H2 (G1, 23),
// M1 (main group MX, whose parent is G1), L1 (LA, in the loop LA -> LB -> LA), S1 (SELF, its own parent),
// X1 (a group without an igroup row). Party P1 is in area AR1 and category C1; P2 has neither.
const std::vector<RateCase> &rateCases()
{
    static const std::vector<RateCase> cases = {
        {"suppressed", both, [](RatesTest &t) { t.partyRate("A1", "P1", 12); },
         with(q("A1"),
              [](PartyRateQuery &r) {
                  r.suppress = true;
                  r.panelCode = "PN";
              }),
         0, 0},
        {"panel decides over the party's own rate",
         {},
         [](RatesTest &t) {
             t.partyRate("A1", "P1", 12);
             t.panelRate("PN", "A1", 70);
         },
         with(q("A1"), [](PartyRateQuery &r) { r.panelCode = "PN"; }),
         70},
        {"panel without a row gives the item's rate",
         {},
         [](RatesTest &t) { t.partyRate("A1", "P1", 12); },
         with(q("A1"), [](PartyRateQuery &r) { r.panelCode = "PN"; }),
         100},
        {"item's own rate", both, nullptr, q("A1"), 100},
        {"unknown item", both, nullptr, q("ZZ"), 0},
        {"party rate wins over area, category and policy", both,
         [](RatesTest &t) {
             t.partyRate("A1", "P1", 12);
             t.areaRate("AR1", "A1", 90);
             t.catRate("C1", "A1", 85);
             t.policy("POL", "ALL", "G1", 5);
         },
         policy("A1"), 12},
        {"party rate 0 counts as none",
         {},
         [](RatesTest &t) {
             t.partyRate("A1", "P1", 0);
             t.policy("POL", "P1", "G1", 10);
         },
         policy("A1"),
         90},
        {"area item rate", area, [](RatesTest &t) { t.areaRate("AR1", "A1", 90); }, q("A1"), 90},
        {"area rates off", {}, [](RatesTest &t) { t.areaRate("AR1", "A1", 90); }, q("A1"), 100},
        {"area given by the caller", area, [](RatesTest &t) { t.areaRate("AR1", "A1", 90); },
         with(q("A1", "P2"), [](PartyRateQuery &r) { r.areaCode = "AR1"; }), 90},
        {"category item rate over an area item rate", both,
         [](RatesTest &t) {
             t.areaRate("AR1", "A1", 90);
             t.catRate("C1", "A1", 85);
         },
         q("A1"), 85},
        {"area item rate is the base of the policy", area,
         [](RatesTest &t) {
             t.areaRate("AR1", "A1", 90);
             t.policy("POL", "P1", "G1", 10);
         },
         policy("A1"), 81},
        {"area group discount ends the search", both,
         [](RatesTest &t) {
             t.areaDisc("AR1", "G1", 10);
             t.catRate("C1", "A1", 85);
             t.policy("POL", "P1", "G1", 50);
         },
         policy("A1"), 90},
        {"area group discount handed back", both, [](RatesTest &t) { t.areaDisc("AR1", "G1", 10); },
         with(q("A1"), [](PartyRateQuery &r) { r.applyDiscount = false; }), 100, 10},
        {"category group discount off the purchase rate (lower-case p)", catg,
         [](RatesTest &t) { t.catGroup("C1", "G1", 5, "p"); }, q("A1"), 76},
        {"category discount of the parent group", catg, [](RatesTest &t) { t.catGroup("C1", "G1", 20); },
         q("A2"), 80},
        {"own group before parent group", catg,
         [](RatesTest &t) {
             t.catGroup("C1", "G1", 20);
             t.catGroup("C1", "G2", 10);
         },
         q("A2"), 90},
        {"ALL rows apply to the item's own group only", catg,
         [](RatesTest &t) { t.catGroup("ALL", "G1", 20); }, q("A2"), 100},
        {"party without a category takes the ALL row", catg,
         [](RatesTest &t) { t.catGroup("ALL", "G1", 10); }, q("A1", "P2"), 90},
        {"category discount handed back, policy still taken off", catg,
         [](RatesTest &t) {
             t.catGroup("C1", "G1", 10);
             t.policy("POL", "P1", "G1", 5);
         },
         with(policy("A1"), [](PartyRateQuery &r) { r.applyDiscount = false; }), 95, 10},
        {"item without a group: no group discounts, policy for the empty group", both,
         [](RatesTest &t) {
             t.areaDisc("AR1", "", 10);
             t.catGroup("C1", "", 10);
             t.catGroup("ALL", "", 10);
             t.policy("POL", "ALL", "", 4);
         },
         policy("E1"), 48},
        {"discounted half rounds to even (down)", roundOff,
         [](RatesTest &t) { t.policy("POL", "P1", "G1", 50); }, policy("H1"), 10},
        {"discounted half rounds to even (up)", roundOff,
         [](RatesTest &t) { t.policy("POL", "P1", "G1", 50); }, policy("H2"), 12},
        {"party rate is not rounded", roundOff, [](RatesTest &t) { t.partyRate("A1", "P1", 10.5); },
         policy("A1"), 10.5},
        {"area rate rounded by the policy step even without a discount",
         QStringList{QStringLiteral("SYISRORATE=Y"), QStringLiteral("sylmareart=Y")},
         [](RatesTest &t) { t.areaRate("AR1", "A1", 10.5); }, policy("A1"), 10},
        {"area rate not rounded without a policy",
         QStringList{QStringLiteral("SYISRORATE=Y"), QStringLiteral("sylmareart=Y")},
         [](RatesTest &t) { t.areaRate("AR1", "A1", 10.5); }, q("A1"), 10.5},
        {"policy ALL row for the group",
         {},
         [](RatesTest &t) { t.policy("POL", "ALL", "G1", 5); },
         policy("A1"),
         95},
        {"policy party row of the parent group",
         {},
         [](RatesTest &t) { t.policy("POL", "P1", "G1", 3); },
         policy("A2"),
         97},
        {"policy of another policy code does not apply",
         {},
         [](RatesTest &t) { t.policy("OTH", "P1", "G1", 3); },
         policy("A1"),
         100},
        {"main group stops the walk",
         {},
         [](RatesTest &t) { t.policy("POL", "P1", "G1", 7); },
         policy("M1"),
         100},
        {"item group without an igroup row takes its own policy row",
         {},
         [](RatesTest &t) { t.policy("POL", "P1", "X1G", 6); },
         policy("X1"),
         94},
        {"group loop ends without a discount", {}, nullptr, policy("L1"), 100},
        {"group loop still finds a discount on the way",
         {},
         [](RatesTest &t) { t.policy("POL", "ALL", "LB", 8); },
         policy("L1"),
         92},
        {"group that is its own parent ends", {}, nullptr, policy("S1"), 100},
    };
    return cases;
}

class PartyRates : public RatesTest {
protected:
    void SetUp() override
    {
        RatesTest::SetUp();
        group("MAIN", "", true);
        group("G1", "MAIN");
        group("G2", "G1");
        group("MX", "G1", true);
        group("LA", "LB");
        group("LB", "LA");
        group("SELF", "SELF");
        item("A1", "G1", 100, 80);
        item("A2", "G2", 100, 80);
        item("E1", "", 50);
        item("H1", "G1", 21);
        item("H2", "G1", 23);
        item("M1", "MX", 100);
        item("L1", "LA", 100);
        item("S1", "SELF", 100);
        item("X1", "X1G", 100);
        client("P1", "AR1", "C1");
        client("P2", "", "");
    }

    void clearRates()
    {
        for (const char *t : {"partyitem", "areaitemrate", "areaigrpdsc", "catitemrate", "catgroup",
                              "policytr", "panelitemrate"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        app().tun.clear();
    }
};

TEST_P(PartyRates, PricesByPrecedence)
{
    for (const RateCase &c : rateCases()) {
        SCOPED_TRACE(c.name);
        clearRates();
        for (const QString &s : c.settings)
            setTun(s.section(QLatin1Char('='), 0, 0), s.section(QLatin1Char('='), 1));
        if (c.rows) c.rows(*this);
        double disc = Untouched;
        EXPECT_NEAR(getPartyItemRate(c.query, disc), c.rate, 1e-9);
        EXPECT_EQ(disc, c.disc);
    }
}

TEST_P(PartyRates, PartyRateIgnoresThePanel)
{
    panelRate("PN", "A1", 70);
    PartyRateQuery r = q("A1");
    r.panelCode = QStringLiteral("PN");
    double disc = 0;
    EXPECT_EQ(getPartyRate(r, disc), 100);
    EXPECT_EQ(getPartyItemRate(r, disc), 70);
}

DRAV_DB_TEST_KINDS(PartyRates);

} // namespace
