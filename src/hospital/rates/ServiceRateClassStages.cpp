/*
 * Prices a service from the panel's rate lists, the consultant's and patient class's rates, the
 * room, a percentage of other services, or the visit type. The stages share m_rate as the working
 * price and m_res.rateSource as its explanation. A stage that settles the price returns end(rate),
 * which is true; one that returns false may still have left a price in m_rate for those after it.
 * Panel discount, time band and emergency percentage are applied inside the stages, in an order
 * that differs from one to another and changes the result. The last two methods return nothing and
 * just leave their price in m_rate.
 */
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/db/QueryLog.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "hospital/rates/RateRun.h"

#include <cmath>

namespace drav {

using namespace rates;

namespace {

const QString kNote = QStringLiteral("inside GetServrate");

// Rows of srtwise without a visit kind, or of the general kind.
QString generalVisitKind(const Dialect &d)
{
    // The outer parentheses keep the ORs together when callers join this with AND; without them
    // the class and service conditions would bind to the first alternative alone. NULL has its own
    // test because the length of NULL compares as unknown, not as 0.
    return QStringLiteral("(vistyp IS NULL OR vistyp = 'G' OR") + d.lenTrim(QStringLiteral("vistyp")) +
           QStringLiteral("= 0)");
}

} // namespace

// The class is a parameter because outdoor lookups go by m_opdClass and indoor ones by
// m_roomTypeForRates. Callers change the panel and clear the grade in their copy before trying
// another list. The designated initializers must stay in the order of the fields in
// PanelRateQuery, or this does not compile.
PanelRateQuery RateRun::panelQuery(const QString &patClass) const
{
    return {.panel = m_panel,
            .servCode = m_servCode,
            .patClass = patClass,
            .servType = m_servType,
            .visitState = m_visitState,
            .emergency = m_res.isEmergency,
            .grade = m_grade,
            .date = m_workDate};
}

// With a panel, the outdoor or indoor lookup decides the answer, and a false from it also skips
// the consultant-wise rate below. That rate is thus asked for patients without a panel.
bool RateRun::panelRates()
{
    // The emergency class rate is a working price and does not end the rating. The panel lookups
    // compute their own rate and ignore it, so it matters when they find nothing and later stages
    // go on with m_rate.
    if (m_servType == 3 && m_visitState == 2) {
        if (const auto r =
                first(m_hosp,
                      QStringLiteral("SELECT rate FROM ZU_EMER_RATES WHERE icode = ? AND COALESCE(panel, "
                                     "'') = '' AND patclass = ?"),
                      {m_servCode, m_roomTypeForRates});
            r && num(*r, "rate") > 0) {
            m_res.rateSource = QStringLiteral(" Service ") + m_servCode +
                               QStringLiteral("  emergency Rates in Class ") + m_roomTypeForRates;
            m_rate = num(*r, "rate");
        }
    }
    if (!blank(m_panel)) return m_res.isOpd ? opdPanelRate() : ipdPanelRates();
    const ConsWiseRate cons = getConsWisePanelServRate(m_hosp, m_panel, m_servCode, m_roomTypeForRates,
                                                       m_grade, m_consInCharge, m_res.isOpd, m_workDate);
    if (cons.rate > 0) {
        m_res.rateSource = rateSourceName(29);
        return end(cons.rate);
    }
    return false;
}

// Asks the panel first, then its alternative lists, and ends the rating when a rate or a critical
// rate was found. The steps on the price run in the order time share, emergency, panel discount,
// so the discount is taken from the already raised price.
bool RateRun::opdPanelRate()
{
    PanelRateQuery q = panelQuery(m_opdClass);
    OpdPanelRate found = getOpdPanelServRate(m_hosp, q);
    m_res.rateSource += found.words;
    QString effective = m_panel;
    for (const QString &list : m_alt) {
        // The first list with a rate above 0 wins and the rest are passed over. With 0 from the
        // panel, 0 from the first list and 350 from the second, the third is not asked and the
        // second becomes the effective list. If none has a rate, the last list tried stays
        // effective for the critical rate below.
        if (found.rate > 0 || blank(list)) continue;
        q.panel = list;
        q.grade.clear();
        // The class is taken from the previous answer, since the consultant lookup may have
        // changed it; the grade is used with the panel itself and dropped for the other lists.
        q.patClass = found.patClass;
        found = getOpdPanelServRate(m_hosp, q);
        m_res.rateSource += found.words;
        effective = list;
    }
    double rate = found.rate;
    if (m_servType == 4 && !blank(m_req.critical)) {
        const double critical =
            getCriticalRate(m_hosp, m_servCode, m_req.critical, effective, QStringLiteral("OPD Rate"));
        // -1 means no row, so a critical rate of 0 is accepted. Marking it found lets it end the
        // rating even when no panel list had a rate.
        if (critical != -1) {
            rate = critical;
            found.found = true;
        }
    }
    if (!found.found) return false;
    // Assigns instead of appending: the words gathered during the lookups are kept only when the
    // method has returned false above.
    m_res.rateSource = QStringLiteral("Rate for OPD Panel ") + effective + rateSourceName(2);
    if (m_timePercent != 0 && m_timeUnderPanel) {
        rate = rate * m_timePercent / 100;
        m_res.rateSource += QStringLiteral(" Time Wise ");
    }
    if (m_res.isEmergency) {
        const double emergency = getEmergencyServRate(m_hosp, QString(), m_servCode);
        // A service's own emergency rate replaces the price, time share included, and the
        // percentage then goes on top: 800 with 25 percent gives 1000.
        if (emergency != 0) rate = emergency;
        rate = rate * (m_emergencyPer + 100) / 100;
        m_res.rateSource += QStringLiteral(" Emergency ");
    }
    rate = panelStep(rate, effective, 2, true, false);
    m_res.panelDiscDone = true;
    return end(rate);
}

// The indoor counterpart of opdPanelRate, with three candidate rates in place of one. It looks up
// no separate emergency rate for the service and raises the price by the percentage alone.
bool RateRun::ipdPanelRates()
{
    IpdPanelRates rates;
    PanelRateQuery q = panelQuery(m_roomTypeForRates);
    getIpdPanelServRates(m_hosp, q, rates);
    QString effective = m_panel;
    for (const QString &list : m_alt) {
        // All lookups fill the same candidates, which start at -1. The search stops once one of
        // them is above 0, so a list that gave 0 still lets the next be tried, and a value that a
        // later lookup leaves untouched remains.
        if (rates.plain > 0 || rates.ipd > 0 || rates.cls > 0 || blank(list)) continue;
        q.panel = list;
        q.grade.clear();
        getIpdPanelServRates(m_hosp, q, rates);
        effective = list;
    }
    if (rates.explanation) m_res.rateSource = *rates.explanation;
    // The class rate goes before the indoor rate and that before the plain one. The test is
    // against -1, so 0 counts as a rate: a class rate of 0 is taken although the plain rate is
    // 500.
    double rate = rates.cls > -1     ? rates.cls
                  : rates.ipd > -1   ? rates.ipd
                  : rates.plain > -1 ? rates.plain
                                     : -1;
    if (m_servType == 4 && !blank(m_req.critical)) {
        const double critical =
            getCriticalRate(m_hosp, m_servCode, m_req.critical, effective, QStringLiteral("IPD Rate"));
        if (critical != -1) rate = critical;
    }
    // Nothing was found in any list nor in the critical rates, so the stages for consultant and
    // class get their turn.
    if (rate <= -1) return false;
    m_res.rateSource = QStringLiteral("Rate for IPD Panel ") + effective;
    if (m_timePercent != 0 && m_timeUnderPanel) {
        m_res.rateSource += QStringLiteral(" Time Wise ");
        rate = m_timePercent * rate / 100;
    }
    if (m_res.isEmergency) {
        m_res.rateSource += QStringLiteral(" Emergency ");
        rate = rate * (m_emergencyPer + 100) / 100;
    }
    if (m_ipdPanelDisc) rate = panelStep(rate, effective, 1, false, false);
    // Set whether or not m_ipdPanelDisc let the discount be taken: from here on the panel's part
    // counts as dealt with.
    m_res.panelDiscDone = true;
    return end(rate);
}

// Tries three sources in turn. The rates of the consultant's designation just set the working
// price, a room's own rate ends the rating at once, and the night or emergency rate of the patient
// class ends it after discount, time band and emergency percentage.
bool RateRun::consultantClassRates()
{
    if (m_servType == 3 && !blank(m_designation) && !blank(m_roomCode)) {
        double general = 0, emergency = 0, night = 0;
        // The query has no ORDER BY, so if a kind has several rows, whichever comes last counts.
        // Kinds other than general, E and N are ignored.
        for (const QSqlRecord &r :
             fetch(m_hosp,
                   QStringLiteral("SELECT vtype, rate FROM consspltr WHERE splcode = ? AND "
                                  "RTYPE = ?"),
                   {m_designation, m_roomTypeForRates})) {
            const QString kind = key(str(r, "vtype"));
            if (kind.isEmpty() || kind == QLatin1String("G")) {
                general = num(r, "rate");
                if (general > 0) m_res.rateSource = rateSourceName(22);
            } else if (kind == QLatin1String("E")) {
                emergency = num(r, "rate");
            } else if (kind == QLatin1String("N")) {
                night = num(r, "rate");
            }
        }
        double rate = 0;
        if (emergency > 0 && m_visitState == 2) {
            rate = emergency;
            m_res.rateSource += QStringLiteral(" || ") + rateSourceName(23);
        }
        if (night > 0 && m_visitState == 1) {
            rate = night;
            m_res.rateSource += QStringLiteral(" || ") + rateSourceName(24);
        }
        // A night or emergency visit without a rate of its own falls back to the general one:
        // general 300 and night 0 give 300 for a night visit.
        if (rate == 0) rate = general;
        if (rate > 0) {
            if (m_timePercent != 0) {
                rate = rate * m_timePercent / 100;
                m_res.rateSource += QStringLiteral(" Time Wise ");
            }
            // The rating goes on from here; a class rate found below overwrites this price.
            m_rate = rate;
        }
    }
    if (blank(m_roomTypeForRates) && blank(m_roomCode) && blank(m_roomPatClass)) return false;
    // Needs both the request's flag and the setting. A row ends the rating with its rate as it is,
    // even 0, with no discount, time band or emergency percentage.
    if (m_req.useRoomRate && settingOn(QStringLiteral("SYUSRDRM"))) {
        if (const auto r =
                first(m_hosp, QStringLiteral("SELECT RATE FROM ROOMTR WHERE RCODE = ? AND ICODE = ?"),
                      {m_roomCode, m_servCode})) {
            m_res.rateSource += QStringLiteral(" || Room Wise Rate ") + m_roomCode;
            return end(num(*r, "RATE"));
        }
    }
    // What follows is for night and emergency visits of service type 3; the general visit kind is
    // read in criticalAndClassRates.
    if (m_servType != 3 || (m_visitState != 1 && m_visitState != 2)) return false;
    const QString kind = m_visitState == 1 ? QStringLiteral("N") : QStringLiteral("E");
    const QString words =
        QStringLiteral(" || ") + QStringLiteral("Consultant Patient Class ") + m_roomTypeForRates;
    // The standing rate of the kind, then the newest dated one in force by the start of the working day.
    if (const auto r =
            first(m_hosp,
                  QStringLiteral("SELECT RATE AS SRATE FROM SRTWISE WHERE RCODE = ? AND ICODE = ? AND "
                                 "vistyp = ? AND effdate IS NULL"),
                  {m_roomTypeForRates, m_servCode, kind})) {
        m_res.rateSource += words;
        m_rate = num(*r, "SRATE");
        m_classRateFound = true;
    }
    // Read after the standing rate so that a dated one replaces it. With 400 from 1 January and
    // 450 from 1 March, a working day of 15 February gets 400. A rate dated later than midnight on
    // the working day counts from the next day.
    if (const auto r =
            first(m_hosp,
                  QStringLiteral("SELECT Rate AS srate FROM srtwise WHERE icode = ? AND rcode = ? AND "
                                 "vistyp = ? AND effdate IS NOT NULL AND effdate <= ? ORDER BY effdate "
                                 "DESC"),
                  {m_servCode, m_roomTypeForRates, kind, Dialect::startOfDay(m_workDate)})) {
        m_res.rateSource += words;
        m_rate = num(*r, "srate");
        m_classRateFound = true;
    }
    if (!m_classRateFound) return false;
    // The discount comes before the time band here, so an added amount is not discounted, and a
    // fixed rate replaces the discounted price altogether. Moving this below the time band would
    // change both.
    if (!blank(m_panel)) {
        m_res.rateSource += QStringLiteral(" || Panel ");
        m_rate = panelStep(m_rate, m_panel, m_patientKind, true, true);
    }
    const TimeWiseRate t = timeOfDay();
    // One kind of band applies at most: a fixed rate first, then an added amount, then a
    // percentage. A price of 400 with 50 added and an emergency percentage of 20 ends at 540.
    if (t.fixedRate > 0) {
        m_rate = t.fixedRate;
        m_res.rateSource += QStringLiteral(" Fix rate for time|| ") + QStringLiteral(" Time Wise ");
    } else if (t.addAmount > 0) {
        m_rate += t.addAmount;
        m_res.rateSource += QStringLiteral(" Fix rate Add || ") + QStringLiteral(" Time Wise ");
    } else if (t.percent > 0) {
        m_rate = t.percent * m_rate / 100;
        m_res.rateSource += QStringLiteral(" || ") + QStringLiteral(" Time Wise ");
    }
    if (m_res.isEmergency) {
        m_rate = m_rate * (m_emergencyPer + 100) / 100;
        if (m_emergencyPer != 0) m_res.rateSource += QStringLiteral(" || ") + QStringLiteral(" Emergency ");
    }
    return end(m_rate);
}

// Looks for a critical rate, then for the class's general rate, where each later source replaces
// the earlier one: standing, dated, effective list. With no class or room it goes straight to
// emergencyClassRate, which finishes the price in either case.
bool RateRun::criticalAndClassRates()
{
    if (!blank(m_roomTypeForRates) || !blank(m_roomCode) || !blank(m_roomPatClass)) {
        if (m_servType == 4 && !blank(m_req.critical)) {
            const double critical =
                getCriticalRate(m_hosp, m_servCode, m_req.critical, m_panel, m_roomTypeForRates);
            if (critical != -1) {
                m_res.rateSource += QStringLiteral("Rates Based On Critical ") + m_req.critical +
                                    QStringLiteral(" and Panel ") + m_panel +
                                    QStringLiteral(" and Patientclass ") + m_roomPatClass;
                // A critical rate, 0 included, is final: neither time band nor panel discount nor
                // emergency percentage touches it.
                return end(critical);
            }
        }
        // Keeps the price already in m_rate when the visit has its emergency charge and the
        // setting asks for it. The srtwise rows still set m_classRateFound, so the rating ends on
        // the kept charge instead of going on to further stages.
        const bool keepVisitCharge = m_emerVisitRate && settingOn(QStringLiteral("syprefemon"));
        const QString general = generalVisitKind(m_hosp.dialect());
        const QString standing =
            QStringLiteral("SELECT RATE AS SRATE FROM SRTWISE WHERE RCODE = ? AND ICODE = ? AND "
                           "effdate IS NULL AND ") +
            general;
        if (const auto r = first(m_hosp, logQuery(standing, kNote), {m_roomTypeForRates, m_servCode})) {
            if (!keepVisitCharge) m_rate = num(*r, "SRATE");
            m_res.rateSource += QStringLiteral("General Service Rate for Class ") + m_roomTypeForRates;
            m_classRateFound = true;
        }
        const QString dated =
            QStringLiteral("SELECT Rate AS srate FROM srtwise WHERE icode = ? AND rcode = ? AND "
                           "effdate IS NOT NULL AND effdate <= ? AND ") +
            general + QStringLiteral(" ORDER BY effdate DESC");
        if (const auto r = first(m_hosp, logQuery(dated, kNote),
                                 {m_servCode, m_roomTypeForRates, Dialect::startOfDay(m_workDate)})) {
            if (!keepVisitCharge) m_rate = num(*r, "srate");
            m_res.rateSource +=
                QStringLiteral(" From Effective date General Service Rate for Class ") + m_roomTypeForRates;
            m_classRateFound = true;
        }
        if (!blank(m_effList)) {
            // A rate above 0 from the effective list replaces the price even when keepVisitCharge
            // held back the two rates above.
            const double listRate = getPanelServRateByType(m_hosp, m_servCode, m_roomTypeForRates, m_effList);
            if (listRate > 0) {
                m_res.rateSource += QStringLiteral(" From effective Rate List ") + m_effList +
                                    QStringLiteral(" Class ") + m_roomTypeForRates;
                m_rate = listRate;
                m_classRateFound = true;
            }
        }
        // Without a class rate the band is left out, so a working price from an earlier stage
        // passes on unchanged.
        if (m_classRateFound) {
            const TimeWiseRate t = timeOfDay();
            if (t.fixedRate > 0) {
                m_rate = t.fixedRate;
                m_res.rateSource += QStringLiteral(" FIX RATE FOR SERVICE in TIME WISE Time Wise ");
            } else if (t.addAmount > 0) {
                m_rate += t.addAmount;
                m_res.rateSource += QStringLiteral(" FIX RATE ADD IN TIME WISE Time Wise ");
            } else if (t.percent != 0) {
                m_rate = t.percent * m_rate / 100;
                m_res.rateSource += QStringLiteral(" Time Wise ");
            }
        }
    }
    return emergencyClassRate();
}

// Finishes the class price. An emergency rate for the class replaces what the class stage found,
// time band included, and is enough by itself to end the rating. The panel discount comes next and
// the emergency percentage last: 1000 less a 10 percent discount is 900, and 25 percent on that
// gives 1125.
bool RateRun::emergencyClassRate()
{
    if (m_res.isEmergency) {
        const double emergency = getEmergencyServRate(m_hosp, m_roomTypeForRates, m_servCode);
        if (emergency != 0) {
            m_res.rateSource += QStringLiteral(" || ") + QStringLiteral(" Emergency Rate for PAtient Class") +
                                m_roomTypeForRates;
            m_rate = emergency;
            m_classRateFound = true;
        }
    }
    if (!m_classRateFound) return false;
    if (!blank(m_panel)) m_rate = panelStep(m_rate, m_panel, m_patientKind, true, true);
    if (m_res.isEmergency) {
        m_rate = m_rate * (m_emergencyPer + 100) / 100;
        if (m_emergencyPer != 0) m_res.rateSource += QStringLiteral(" Emergency Rates ");
    }
    return end(m_rate);
}

// Scales the working price by the percentage set for the class and the service's group, then takes
// the panel discount and adds the emergency percentage. Without a room or a percentage above 0 it
// returns false and leaves m_rate alone.
bool RateRun::roomTypePercent()
{
    if (blank(m_roomCode)) return false;
    QString group;
    if (const auto r = first(m_hosp, QStringLiteral("SELECT GRP FROM SERVICE WHERE CODE = ?"), {m_servCode}))
        group = str(*r, "GRP");
    const auto r =
        first(m_hosp, QStringLiteral("SELECT PERC FROM DPTRTYPEPERC WHERE rtype = ? AND DCODE = ?"),
              {m_roomTypeForRates, group});
    if (!r || num(*r, "PERC") <= 0) return false;
    const double percent = num(*r, "PERC");
    m_res.rateSource += QStringLiteral(" Departwise Room type Discount ") + plainNumber(percent);
    m_rate = percent * m_rate / 100;
    if (!blank(m_panel)) {
        m_res.rateSource += QStringLiteral(" || Panel");
        m_rate = panelStep(m_rate, m_panel, m_patientKind, true, true);
    }
    if (m_res.isEmergency) {
        m_rate = m_rate * (m_emergencyPer + 100) / 100;
        if (m_emergencyPer != 0) m_res.rateSource += QStringLiteral(" Emergency ");
    }
    return end(m_rate);
}

// Prices a service as a percentage of the patient's other services in the group m_pdcode: 10
// percent of 5000 is 500. No emergency percentage is added, and the discount's words are dropped.
bool RateRun::otherServicesPercent()
{
    if (blank(m_pdcode) || m_perc <= 0) return false;
    double base = 0;
    // For the bill type BABY the base is what was billed to the parent patient, read from billtr
    // with the consp percentage taken off line by line: 1000 with 10 counts as 900, and a null
    // consp as 0.
    if (key(m_zuBillType) == QLatin1String("BABY") && !blank(m_parentPatNo)) {
        if (const auto r =
                first(m_hosp,
                      QStringLiteral("SELECT SUM(billtr.amt * (100 - COALESCE(billtr.consp, 0)) / 100) AS "
                                     "sumamt FROM billtr LEFT OUTER JOIN service ON billtr.icode = "
                                     "service.code WHERE billtr.patno = ? AND service.grp = ?"),
                      {m_parentPatNo, m_pdcode}))
            base = num(*r, "sumamt");
    } else {
        // Group codes compare exactly, letter case and blanks included.
        auto addLines = [&](const QList<BilledService> &lines) {
            for (const BilledService &line : lines) {
                if (blank(line.servCode)) continue;
                const auto r =
                    first(m_hosp, QStringLiteral("SELECT grp FROM service WHERE code = ?"), {line.servCode});
                if (r && !blank(str(*r, "grp")) && str(*r, "grp") == m_pdcode) base += line.amount;
            }
        };
        // Either bill may be absent from the request; when both are there, their lines add up into
        // the one base.
        if (m_req.ipd) addLines(m_req.ipd->billedServices());
        if (m_req.opd) addLines(m_req.opd->billedServices());
    }
    // With no matching services the method returns before touching m_rate, so the price so far is
    // not lost.
    if (base <= 0) return false;
    m_rate = base * m_perc / 100;
    m_res.rateSource += QStringLiteral(" || ") + rateSourceName(26);
    if (!blank(m_panel)) m_rate = panelStep(m_rate, m_panel, m_patientKind, false, false);
    return end(m_rate);
}

// Sets the outdoor class price, the dated rate replacing the standing one and an emergency rate
// for the class replacing both. If the price is still 0, a service of type 3 is priced by visit
// type.
void RateRun::opdTypeRates()
{
    if (!blank(m_opdClass)) {
        // Only the standing rate of the general visit kind; a dated rate counts from its day on.
        const QString standing =
            QStringLiteral("SELECT RATE AS SRATE FROM SRTWISE WHERE RCODE = ? AND ICODE = ? AND "
                           "effdate IS NULL AND ") +
            generalVisitKind(m_hosp.dialect());
        if (const auto r = first(m_hosp, logQuery(standing, kNote), {m_opdClass, m_servCode}))
            m_rate = num(*r, "SRATE");
        const QString dated =
            QStringLiteral("SELECT Rate AS srate FROM srtwise WHERE icode = ? AND rcode = ? AND "
                           "effdate IS NOT NULL AND effdate <= ? ORDER BY effdate DESC");
        if (const auto r = first(m_hosp, logQuery(dated, kNote),
                                 {m_servCode, m_opdClass, Dialect::startOfDay(m_workDate)}))
            m_rate = num(*r, "srate");
        if (m_res.isEmergency) {
            const double emergency = getEmergencyServRate(m_hosp, m_opdClass, m_servCode);
            if (emergency != 0) {
                m_res.rateSource +=
                    QStringLiteral(" || ") + QStringLiteral(" Emergency Rate for PAtient Class") + m_opdClass;
                m_rate = emergency;
            }
        }
    }
    if (m_rate != 0 || m_servType != 3) return;
    const QString cls = blank(m_opdClass) ? m_roomTypeForRates : m_opdClass;
    double general = 0, panel = 0, alt[3] = {0, 0, 0};
    for (const QSqlRecord &r :
         fetch(m_hosp,
               QStringLiteral("SELECT panelcode, rate FROM visittypeconsultantrate WHERE "
                              "visittype = ? AND patientclass = ?"),
               {m_req.visitType, cls})) {
        const QString code = key(str(r, "panelcode"));
        const double rate = num(r, "rate");
        // Codes are compared through key, so blanks around them and letter case do not matter. One
        // row can fill several places if the panel and a list share a code.
        if (code.isEmpty()) general = rate;
        if (!blank(m_panel) && code == key(m_panel)) panel = rate;
        for (int i = 0; i < 3; ++i)
            if (!blank(m_alt[i]) && code == key(m_alt[i])) alt[i] = rate;
    }
    if (!blank(m_panel) && panel > 0) {
        m_res.rateSource = QStringLiteral(" Visit Type wise Rate ");
        m_rate = panel;
    }
    // Takes the first rate that is not 0, the lists before the general rate: lists of 0, 300 and
    // 250 with a general 200 give 300. A panel rate set just above makes the loop do nothing.
    for (double candidate : {alt[0], alt[1], alt[2], general})
        if (m_rate == 0) m_rate = candidate;
}

// Applies the panel discount and then the emergency percentage to whatever price the stages left.
// A service-wise emergency rate comes last and replaces the result, so an 800 stays 800 with
// neither discount nor percentage on it.
void RateRun::finalStep()
{
    if (!blank(m_panel)) m_rate = panelStep(m_rate, m_panel, m_patientKind, true, true);
    if (m_res.isEmergency) {
        m_rate = m_rate * (m_emergencyPer + 100) / 100;
        m_res.rateSource += QStringLiteral(" Emergency ");
        const double emergency = getEmergencyServRate(m_hosp, QString(), m_servCode);
        if (emergency != 0) {
            m_res.rateSource += QStringLiteral(" Emergency Rates service wise");
            m_rate = emergency;
        }
    }
}

} // namespace drav
