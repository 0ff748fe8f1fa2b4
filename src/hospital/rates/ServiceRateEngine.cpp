/*
 * Rates one hospital service for one patient by sending a RateRun object through a fixed chain of
 * stages. The stages share the running rate in m_rate and the answer in m_res; a stage that
 * returns true has settled the rate and ends the chain, while the others adjust m_rate for those
 * after them. A service without a SERVICE row skips straight to the closing stages. The
 * department-discount entry point calls the plain one, then discounts and rounds its result.
 */
#include "hospital/rates/ServiceRateEngine.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "hospital/rates/RateRun.h"

namespace drav {

using namespace rates;

void recordPackageUsage(QList<PackageUsage> &usage, int index)
{
    if (index >= 0 && index < usage.size()) usage[index].counted += 1;
}

RateRun::RateRun(Connection &hosp, const RateRequest &req) : m_hosp(hosp), m_req(req)
{
    // The stages work on these copies because some of them change during the run, isOpd and
    // packCode among them.
    m_res.rateSource = req.rateSource;
    m_res.panelCode = req.panelCode;
    m_res.isOpd = req.isOpd;
    m_res.packCode = req.packCode;
    m_res.panelDiscDone = req.panelDiscDone;
    m_res.isEmergency = req.isEmergency;
    m_res.slabRateClass = req.slabRateClass;
}

// Returns true so that a stage can store its rate and end the chain in one return statement.
bool RateRun::end(double rate)
{
    m_res.rate = rate;
    return true;
}

QTime RateRun::rateTime() const
{
    const QDateTime d = m_req.rateDate;
    return d.isValid() ? QTime(d.time().hour(), d.time().minute()) : QTime(0, 0);
}

TimeWiseRate RateRun::timeOfDay()
{
    const TimeWiseRate t = getTimeWiseRate(m_hosp, m_dept, rateTime(), m_res.isOpd, m_servCode, m_panel);
    m_timePercent = t.percent;
    return t;
}

// The panel used here may differ from the booked one, which goes along as mainPanel. panelDiscDone
// is overwritten at each call, so the warning test reads this call's answer; discPer keeps its
// earlier value when no percent comes back.
double RateRun::panelStep(double rate, const QString &panel, int kind, bool intoSource, bool warn)
{
    const PanelDiscount d = applyPanelDiscounts(m_hosp, {.servCode = m_servCode,
                                                         .panel = panel,
                                                         .rate = rate,
                                                         .visitKind = kind,
                                                         .mainPanel = m_bookedPanel,
                                                         .grade = m_grade,
                                                         .patClass = m_roomTypeForRates});
    m_res.panelDiscDone = d.applied;
    if (d.percent) m_res.discPer = *d.percent;
    if (intoSource) m_res.rateSource += d.words;
    if (warn && settingOn(QStringLiteral("syzuwrnpnrt")) && !m_res.panelDiscDone)
        if (std::optional<Notice> w = generalRateWarning(m_hosp, m_servCode, m_panel, m_followHospital))
            m_res.outcome.notices << *w;
    return d.rate;
}

RateResult RateRun::run()
{
    const bool ended = [this] {
        if (visitAndPatient()) return true;
        if (serviceRow()) {
            datedRates();
            rateList();
            if (consultantVisit()) return true;
            specialityRate();
            panels();
            // Must follow panels(), which sets both m_panel and m_timeUnderPanel.
            if (m_panel.trimmed().isEmpty() || m_timeUnderPanel) timeWise();
            roomAndPackage();
            if (packageInclusion() || forcedPackage()) return true;
            roomType();
            billingCategory();
            if (classInclusion()) return true;
            slabRates();
            if (panelRates()) return true;
            m_patientKind = m_res.isOpd ? 2 : 1;
            if (consultantClassRates()) return true;
            if (criticalAndClassRates()) return true;
        } else {
            m_patientKind = m_res.isOpd ? 2 : 1;
        }
        if (roomTypePercent() || otherServicesPercent()) return true;
        opdTypeRates();
        finalStep();
        return false;
    }();
    // A stage that ended the run stored its rate through end(); copying m_rate then would
    // overwrite it.
    if (!ended) m_res.rate = m_rate;
    return m_res;
}

RateResult getServRate(Connection &hosp, const RateRequest &request)
{
    return RateRun(hosp, request).run();
}

RateResult getServRateWithDeptDisc(Connection &hosp, const RateRequest &request)
{
    RateResult res = getServRate(hosp, request);
    // The panel the rating settled on, perhaps read from the bill, decides the discount, so it is
    // saved before the caller's code is put back.
    const QString panelAfter = res.panelCode;
    res.panelCode = request.panelCode;
    if (panelAfter.trimmed().isEmpty()) {
        // The department's discount row whose period covers the caller's date, whichever row it is.
        const QDateTime when = request.rateDate.isValid() ? request.rateDate : getServerDate(&hosp);
        for (const QSqlRecord &row :
             fetch(hosp,
                   QStringLiteral("SELECT fdate, tdate, Operc, Iperc, perc FROM DEPT_DISC_TR WHERE DCODE IN "
                                  "(SELECT GRP FROM SERVICE WHERE CODE = ?)"),
                   {request.servCode})) {
            // A row without a first day applies from the beginning; one without a last day never applies.
            const QDateTime from = date(row, "fdate"), to = date(row, "tdate");
            if (!to.isValid()) continue;
            if ((from.isValid() && when < Dialect::startOfDay(from)) || when >= Dialect::dayAfter(to))
                continue;
            // The percentage of the patient's side comes first, the general one when that is 0.
            // With Operc 0, perc 10 and a rate of 250, an outdoor patient pays 225. A covering row
            // without a percentage still ends the search.
            double percent = res.isOpd ? num(row, "Operc") : num(row, "Iperc");
            if (percent == 0) percent = num(row, "perc");
            if (percent > 0) {
                // With this setting on, the percentage is handed back in discPer and the rate
                // stays undiscounted.
                if (settingOn(QStringLiteral("sypnlrtdipe")))
                    res.discPer = percent;
                else
                    res.rate = std::max(0.0, res.rate * (100 - percent) / 100);
            }
            break;
        }
    }
    res.rate = roundTo(res.rate, 2);
    if (settingOn(QStringLiteral("syrndoff")) && !settingOn(QStringLiteral("sydisrndoff")))
        res.rate = roundHalfEven(res.rate, 0);
    return res;
}

} // namespace drav
