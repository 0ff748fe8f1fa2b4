/*
 * Works out the discount a panel gives on one service and either lowers the rate by it or hands
 * the percentage back with the rate untouched, as a setting decides. The search goes from the
 * service to its department and then to the main panel, and a later level is asked only while no
 * percentage has been found. The levels share the running values percent, amount and base, so
 * their order decides which discount wins.
 */
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "hospital/rates/RateLookups.h"

#include <algorithm>

namespace drav {

using namespace rates;

namespace {

// Kind 1 reads the indoor column and kind 2 the outdoor one; either falls back to the general
// column when its own is not above 0. With general 10, indoor 0 and outdoor 15, kind 1 gives 10
// and kind 2 gives 15.
double threeWay(const QSqlRecord &r, const char *general, const char *indoor, const char *outdoor,
                int visitKind)
{
    if (visitKind == 1 && num(r, indoor) > 0) return num(r, indoor);
    if (visitKind == 2 && num(r, outdoor) > 0) return num(r, outdoor);
    return num(r, general);
}

// A cut never takes more than the whole rate: a percentage above 100 or an amount above the base leaves 0.
double cut(double base, double percent)
{
    // 200 at 15 percent gives 85 * 200 / 100 = 170; at 120 percent the result would be -40, which
    // max turns into 0.
    return std::max(0.0, (100 - percent) * base / 100);
}

} // namespace

PanelDiscount applyPanelDiscounts(Connection &hosp, const PanelDiscountRequest &r)
{
    PanelDiscount out;
    // When on, the percentage goes out in out.percent and base stays whole, so taking it off is
    // left to the caller; when off, base is cut here and out.percent is not set.
    const bool handBack = settingOn(QStringLiteral("syzurtdirat"));
    double base = r.rate;
    // Exactly -1 asks for the service's own rate, while 0 is taken as given. An unknown service
    // code counts as 0.
    if (r.rate == -1) {
        const auto s = first(hosp, QStringLiteral("SELECT rate FROM service WHERE code = ?"), {r.servCode});
        base = s ? num(*s, "rate") : 0;
    }
    double percent = 0, amount = 0;
    if (!blank(r.panel)) {
        // Grade comes first, then class, then the panel's plain row. A 0 counts as no discount, so
        // a grade row holding 0 does not block a class discount.
        if (!blank(r.grade))
            if (const auto row =
                    first(hosp,
                          QStringLiteral("SELECT opdperc, ipdperc, perc FROM paneltrGradewise WHERE "
                                         "pcode = ? AND icode = ? AND patgrade = ?"),
                          {r.panel, r.servCode, r.grade}))
                percent = threeWay(*row, "perc", "ipdperc", "opdperc", r.visitKind);
        if (percent == 0 && !blank(r.patClass))
            if (const auto row =
                    first(hosp,
                          QStringLiteral("SELECT gper FROM zu_serv_wise_disc WHERE icode = ? AND "
                                         "pnlcode = ? AND clscode = ?"),
                          {r.servCode, r.panel, r.patClass}))
                percent = num(*row, "gper");
        if (percent == 0)
            if (const auto row =
                    first(hosp,
                          QStringLiteral("SELECT opdperc, ipdperc, perc, discamt FROM paneltr WHERE "
                                         "pcode = ? AND icode = ?"),
                          {r.panel, r.servCode})) {
                percent = threeWay(*row, "perc", "ipdperc", "opdperc", r.visitKind);
                // Of the three tables only this one carries a fixed amount, so amount stays 0 when
                // grade or class gave a percentage.
                amount = num(*row, "discamt");
            }
    }
    // Read outside the branches because the department and the main panel steps both use it.
    const auto dept = first(hosp, QStringLiteral("SELECT grp FROM service WHERE code = ?"), {r.servCode});
    const QString department = dept ? str(*dept, "grp") : QString();
    if (percent != 0 || amount != 0) {
        // An amount beats a percentage when the row holds both. To be handed back it is turned
        // into its share of the base: 50 on a base of 200 becomes 25 percent.
        if (amount != 0 && handBack) {
            // A base of 0 has no share to express and would make the division infinite.
            if (base == 0) {
                percent = 0;
            } else {
                percent = amount / base * 100;
                out.percent = percent;
                out.words += QStringLiteral(" Panel Service Discount of ") + plainNumber(amount) +
                             QStringLiteral(" adjusted as ") + QString::number(percent, 'f', 4) +
                             QStringLiteral(" %");
            }
        } else if (amount != 0) {
            // An amount larger than the rate leaves 0: 80 off 50 gives 0, not -30.
            base = std::max(0.0, base - amount);
            out.words += QStringLiteral(" Panel Service after discount in amount of ") + plainNumber(amount);
        } else if (handBack) {
            out.percent = percent;
            out.words += QStringLiteral(" Panel Service Discount ") + plainNumber(percent);
        } else {
            base = cut(base, percent);
            out.words += QStringLiteral(" Panel Service after discount ") + plainNumber(percent);
        }
        out.applied = true;
    } else {
        if (!blank(r.grade))
            if (const auto row =
                    first(hosp,
                          QStringLiteral("SELECT opddisc, ipddisc, disc FROM panelddiscGradeWise WHERE "
                                         "dcode = ? AND pcode = ? AND patgrade = ?"),
                          {department, r.panel, r.grade}))
                percent = threeWay(*row, "disc", "ipddisc", "opddisc", r.visitKind);
        if (percent == 0 && !blank(r.grade))
            if (const auto row =
                    first(hosp,
                          QStringLiteral("SELECT gper FROM zu_dept_wise_disc WHERE dcode = ? AND "
                                         "clscode = ? AND pnlcode = ? AND patgrade = ?"),
                          {department, r.patClass, r.panel, r.grade}))
                percent = num(*row, "gper");
        if (percent == 0)
            if (const auto row =
                    first(hosp,
                          QStringLiteral("SELECT opddisc, ipddisc, disc FROM panelddisc WHERE dcode = ? "
                                         "AND pcode = ?"),
                          {department, r.panel}))
                percent = threeWay(*row, "disc", "ipddisc", "opddisc", r.visitKind);
        // Rows without a grade serve only a request without one; the step with patgrade above
        // covers the same table for graded requests.
        if (percent == 0 && blank(r.grade))
            if (const auto row =
                    first(hosp,
                          QStringLiteral("SELECT gper FROM zu_dept_wise_disc WHERE dcode = ? AND "
                                         "clscode = ? AND pnlcode = ? AND COALESCE(patgrade, '') = ''"),
                          {department, r.patClass, r.panel}))
                percent = num(*row, "gper");
        if (percent != 0) {
            if (handBack) {
                out.percent = percent;
                out.words += QStringLiteral(" Panel department Discount ") + plainNumber(percent);
            } else {
                base = cut(base, percent);
                out.words += QStringLiteral(" After Panel Department Cut ") + plainNumber(percent);
            }
            out.applied = true;
        }
    }
    if (percent == 0 && !blank(r.panel) && !blank(r.mainPanel)) {
        if (const auto p =
                first(hosp,
                      QStringLiteral("SELECT Applyseldeptdiscount, GenDiscountPer, OPDDiscountPer, "
                                     "IPDDiscountPer, servicewisedisc FROM panel WHERE code = ?"),
                      {r.mainPanel})) {
            // The main panel's own record steers the search: a servicewisedisc of 1 asks its
            // service rows first, and a 0 from there falls through to the percentages below.
            if (num(*p, "servicewisedisc") == 1)
                if (const auto row =
                        first(hosp,
                              QStringLiteral("SELECT opdperc, ipdperc, perc FROM paneltr WHERE pcode = ? "
                                             "AND icode = ?"),
                              {r.mainPanel, r.servCode}))
                    percent = threeWay(*row, "perc", "ipdperc", "opdperc", r.visitKind);
            if (percent == 0) {
                // The two sources exclude each other: with the flag set, a missing department row
                // means no discount, not the panel's general percentages.
                if (num(*p, "Applyseldeptdiscount") != 0) {
                    if (const auto row =
                            first(hosp,
                                  QStringLiteral("SELECT GEnDiscp, IPDDiscp, opdDiscp FROM "
                                                 "ZU_panelEffdiscount WHERE panelcode = ? AND Deptcode = ?"),
                                  {r.mainPanel, department}))
                        percent = threeWay(*row, "GEnDiscp", "IPDDiscp", "opdDiscp", r.visitKind);
                } else {
                    percent = threeWay(*p, "GenDiscountPer", "IPDDiscountPer", "OPDDiscountPer", r.visitKind);
                }
            }
            if (percent != 0) {
                if (handBack) {
                    out.percent = percent;
                    out.words += QStringLiteral(" Main Panel , Effective Panel and department Discount ") +
                                 plainNumber(percent);
                } else {
                    base = cut(base, percent);
                    out.words += QStringLiteral(" After Main Panel , Effective Panel and Department Cut ") +
                                 plainNumber(percent);
                }
                out.applied = true;
            }
        }
    }
    // Still the starting rate when nothing applied or the percentage was handed back.
    out.rate = base;
    return out;
}

} // namespace drav
