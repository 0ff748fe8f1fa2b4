/*
 * Implements the first stages of a rating, from reading the visit and the bill to pricing timed
 * services by slab. Each stage looks up hospital tables and either changes the running rate, ends
 * the run, or leaves facts for later stages. The order matters: the service code and the indoor or
 * outdoor side are settled first, then the base rate, the panel, the room and the package, and the
 * later lookups are keyed by these. Most stages append to the rate source text, but a rule that
 * sets the rate outright may replace it.
 */
#include "billing/hospital/PatientRooms.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/db/QueryLog.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "hospital/rates/RateRun.h"

#include <cmath>

namespace drav {

using namespace rates;

// Settles the date, side, grade and service code the other stages rely on. It ends the run for a
// FREE visit and otherwise returns false. m_visitState becomes 1 for night, 2 for emergency, 3 for
// revisit and 4 for half; another visit type leaves it untouched.
bool RateRun::visitAndPatient()
{
    const QString visit = key(m_req.visitType);
    if (visit == QLatin1String("NIGHT")) {
        m_visitState = 1;
    } else if (visit == QLatin1String("EMERGENCY")) {
        m_visitState = 2;
        m_res.isEmergency = true;
    } else if (visit == QLatin1String("REVISIT")) {
        m_visitState = 3;
    } else if (visit == QLatin1String("HALF")) {
        m_visitState = 4;
    } else if (visit == QLatin1String("FREE")) {
        // Replaces the caller's source text and leaves before any of the lookups below.
        m_res.rateSource = rateSourceName(17);
        return end(0);
    }
    m_workDate = m_req.rateDate;
    // Comparing with 2 January catches 1 January 1900 at whatever time of day. The fallback goes
    // into m_workDate alone; stages that read m_req.rateDate still see the caller's value.
    if (!m_workDate.isValid() || m_workDate < QDateTime(QDate(1900, 1, 2), QTime(0, 0)))
        m_workDate = getServerDate(&m_hosp);
    if (m_req.opd) m_res.isOpd = true;
    if (m_req.ipd) m_res.isOpd = false;

    // A grade in the request wins. The one on the bill is looked up when the request has none but
    // names a patient, and just that looked-up grade is added to the source text.
    if (blank(m_req.grade) && !blank(m_req.patNo)) {
        if (const auto r =
                first(m_hosp, QStringLiteral("SELECT CollEmpGrade FROM Bills_Additional WHERE code = ?"),
                      {m_req.patNo})) {
            m_grade = str(*r, "CollEmpGrade");
            if (!blank(m_grade)) m_res.rateSource += QStringLiteral(" For Grade ") + m_grade;
        }
    } else {
        m_grade = m_req.grade;
    }
    if (!blank(m_req.opdType)) {
        // The type's own code serves as the class unless its OPDTYPE row names a patient class.
        m_opdClass = m_req.opdType;
        if (const auto r = first(m_hosp, QStringLiteral("SELECT patientclass FROM OPDTYPE WHERE code = ?"),
                                 {m_req.opdType});
            r && !blank(str(*r, "patientclass")))
            m_opdClass = str(*r, "patientclass");
        m_res.rateSource += QStringLiteral(" For OPD Type ") + m_opdClass;
    }
    m_servCode = m_req.servCode;
    if (const auto r =
            first(m_hosp, QStringLiteral("SELECT isUseratefor, useRateFor FROM consmast WHERE code = ?"),
                  {m_req.servCode});
        r && num(*r, "isUseratefor") > 0 && !blank(str(*r, "useRateFor"))) {
        // From here on the lookups use the substitute code, not the requested one. The
        // substitution is a single step: a useRateFor on the substitute's own row is not followed.
        m_servCode = str(*r, "useRateFor");
        m_res.rateSource += QStringLiteral(" Using rate for ") + m_servCode + QStringLiteral("  ");
    }
    if (const auto r =
            first(m_hosp,
                  QStringLiteral("SELECT admission, consinch, parentpatno, zubilltype, typ FROM bills "
                                 "WHERE patno = ?"),
                  {m_req.patNo})) {
        m_billType = str(*r, "typ");
        m_consInCharge = str(*r, "consinch");
        m_zuBillType = str(*r, "zubilltype");
        m_parentPatNo = str(*r, "parentpatno");
        // With this setting an inpatient is rated as of admission, so dated rates and rate lists
        // that start during the stay do not apply. An admission date up to the start of 2001
        // counts as not filled in.
        if (key(m_billType) == QLatin1String("I") && settingOn(QStringLiteral("admdtinipr"))) {
            const QDateTime admitted = date(*r, "admission");
            if (admitted.isValid() && admitted > QDateTime(QDate(2001, 1, 1), QTime(0, 0)))
                m_workDate = admitted;
        }
    }
    if (!blank(m_req.consInCharge)) m_consInCharge = m_req.consInCharge;
    if (key(m_billType) != QLatin1String("I")) m_res.isOpd = true;
    if (!blank(m_req.patClass)) m_res.isOpd = false;
    if (m_req.forceIpd) m_res.isOpd = false;
    return false;
}

// Loads the base rate and the service's type, department and tax. False means the service has no
// row, and run() then skips the stages that build on these values.
bool RateRun::serviceRow()
{
    const auto r =
        first(m_hosp,
              QStringLiteral("SELECT name, GRP, ipdrate, type, RATE, pdcode, perc, taxp, sertaxpopd, "
                             "sertaxpipd FROM SERVICE WHERE CODE = ?"),
              {m_servCode});
    if (!r) return false;
    m_servName = str(*r, "name");
    m_rate = num(*r, "RATE");
    // Type 3 brings the consultant stages into play, type 4 the critical rate below.
    m_servType = int(std::lround(num(*r, "type")));
    m_dept = str(*r, "GRP");
    m_res.servTaxPer = m_res.isOpd ? num(*r, "sertaxpopd") : num(*r, "sertaxpipd");
    // Either of two settings turns the service tax on. With syshidstax also on, an indoor patient
    // gets 0 while an outdoor one still gets taxp.
    if (settingOn(QStringLiteral("sysreqtax")) || settingOn(QStringLiteral("sysrqstsetx")))
        m_res.taxPer = settingOn(QStringLiteral("syshidstax")) && !m_res.isOpd ? 0 : num(*r, "taxp");
    else
        m_res.taxPer = 0;
    m_res.servPer = num(*r, "perc");
    // An indoor rate of 0 means none is set: with RATE 500 and ipdrate 0 an indoor patient starts
    // from 500.
    if (!m_res.isOpd && num(*r, "ipdrate") > 0) {
        m_rate = num(*r, "ipdrate");
        m_res.rateSource += QStringLiteral(" IPD Rates ");
    }
    if (!m_res.isOpd && !blank(m_req.critical) && m_servType == 4) {
        const double critical =
            getCriticalRate(m_hosp, m_servCode, m_req.critical, QString(), QStringLiteral("IPD Rate"));
        // The test is against -1 and not for a positive rate, so a critical rate of 0 replaces the
        // rate too.
        if (critical != -1) {
            m_rate = critical;
            m_res.rateSource += QStringLiteral(" IPD  Rates Based On Critical ") + m_req.critical;
        }
    }
    m_pdcode = str(*r, "pdcode");
    m_perc = num(*r, "perc");
    return true;
}

void RateRun::datedRates()
{
    // The newest rate of each kind in force by the start of the working day.
    double opd = 0, ipd = 0;
    // Rows come newest first, so the first of each kind counts. The flags, rather than a test for
    // a positive rate, keep an older rate from replacing a newest one of 0.
    bool opdTaken = false, ipdTaken = false;
    for (const QSqlRecord &r :
         fetch(m_hosp,
               QStringLiteral(
                   "SELECT Rate, rcode, effdate FROM srtwise WHERE icode = ? AND effdate IS NOT NULL "
                   "AND effdate <= ? AND rcode IN ('OPDRate', 'IPDRate') ORDER BY effdate DESC"),
               {m_servCode, Dialect::startOfDay(m_workDate)})) {
        const QString kind = key(str(r, "rcode"));
        if (kind == QLatin1String("OPDRATE") && !opdTaken) {
            opd = num(r, "Rate");
            opdTaken = true;
        } else if (kind == QLatin1String("IPDRATE") && !ipdTaken) {
            ipd = num(r, "Rate");
            ipdTaken = true;
        }
        if (opdTaken && ipdTaken) break;
    }
    if (opd == 0 && ipd == 0) return;
    // An indoor patient without a positive dated indoor rate takes the dated outdoor one: with
    // indoor 0 and outdoor 300 the rate becomes 300, even over the ipdrate of the service row. An
    // outdoor patient does not take the indoor rate.
    if (!m_res.isOpd && ipd > 0) {
        m_rate = ipd;
        m_res.rateSource += QStringLiteral(" Date wise IPD Rates ");
    } else if (opd > 0) {
        m_rate = opd;
        m_res.rateSource += QStringLiteral(" Date wise OPD Rates ");
    }
}

// Applies the hospital's own dated rate list, the one stored with no panel. It runs after
// datedRates(), so a positive rate found here replaces a dated one.
void RateRun::rateList()
{
    if (!settingOn(QStringLiteral("zuprtlist"))) return;
    const QDateTime day = Dialect::startOfDay(m_workDate);
    const std::vector<QSqlRecord> lists = fetch(
        m_hosp,
        QStringLiteral("SELECT effpanel FROM zu_applicableListDate WHERE panel IS NULL AND fromdate <= ? AND "
                       "todate >= ?"),
        {day, day});
    if (lists.empty()) return;
    // Overlapping lists do not stop the rating: the notice goes to the form and the first row
    // fetched is used.
    if (lists.size() > 1)
        m_res.outcome.tell(QStringLiteral("Rate list not properly defined in the period ") +
                           m_workDate.toString(QStringLiteral("dd/MMM/yyyy")));
    if (!blank(str(lists.front(), "effpanel"))) m_effList = str(lists.front(), "effpanel");
    if (blank(m_effList)) return;
    double opd = 0, ipd = 0;
    for (const QSqlRecord &r :
         fetch(m_hosp,
               QStringLiteral("SELECT rtype, rate FROM panelservrate WHERE panel = ? AND "
                              "icode = ? AND (rtype IS NULL OR rtype = '' OR rtype = "
                              "'IPDRATE')"),
               {m_effList, m_servCode})) {
        // A row without a type holds the list's outdoor rate.
        const QString kind = key(str(r, "rtype"));
        if (kind.isEmpty() || kind == QLatin1String("OPDRATE"))
            opd = num(r, "rate");
        else if (kind == QLatin1String("IPDRATE"))
            ipd = num(r, "rate");
    }
    if (opd <= 0 && ipd <= 0) return;
    // The same choice as in datedRates(): an indoor patient falls back to the outdoor rate when
    // the list has no positive indoor one.
    if (!m_res.isOpd && ipd > 0) {
        m_rate = ipd;
        m_res.rateSource +=
            QStringLiteral(" Using effective rate list ") + m_effList + QStringLiteral(" IPD Rates ");
    } else if (opd > 0) {
        m_rate = opd;
        m_res.rateSource +=
            QStringLiteral(" Using effective rate list ") + m_effList + QStringLiteral(" OPD Rates ");
    }
}

// For a type 3 service the service code is also the consultant's code in consmast. The designation
// and speciality read here are needed by specialityRate() and packageInclusion(), so this stage
// has to run before them.
bool RateRun::consultantVisit()
{
    if (m_servType != 3) return false;
    if (const auto r =
            first(m_hosp, QStringLiteral("SELECT dtype, spl FROM consmast WHERE code = ?"), {m_servCode})) {
        m_designation = str(*r, "dtype");
        m_speciality = str(*r, "spl");
    }
    if (m_visitState >= 1 && m_visitState <= 4) {
        if (const auto r =
                first(m_hosp,
                      QStringLiteral("SELECT revisitRate, ncharge, evisit, halfVisit, taxp FROM consmast "
                                     "WHERE code = ?"),
                      {m_servCode})) {
            double visitRate = 0;
            switch (m_visitState) {
            case 1:
                visitRate = num(*r, "ncharge");
                // The flag records that the consultant has a night charge of his own. Without one
                // the visit keeps the ordinary rate, and the night setting below does not end the
                // run.
                m_nightVisitRate = visitRate > 0;
                break;
            case 2:
                visitRate = num(*r, "evisit");
                m_emerVisitRate = visitRate > 0;
                break;
            case 3:
                visitRate = num(*r, "revisitRate");
                break;
            default:
                visitRate = num(*r, "halfVisit");
                break;
            }
            // For these visits the consultant's tax percentage replaces the one serviceRow() took
            // from the service.
            m_res.taxPer = settingOn(QStringLiteral("sysreqtax")) || settingOn(QStringLiteral("sysrqstsetx"))
                               ? num(*r, "taxp")
                               : 0;
            if (visitRate > 0) {
                m_rate = visitRate;
                m_res.rateSource += QStringLiteral(" Visit Type Rate ");
            }
        }
    }
    // Ending here keeps the panel, package, room and slab stages from changing the emergency rate.
    // The night setting below works the same way for the night rate.
    if (settingOn(QStringLiteral("syempref")) && m_emerVisitRate) {
        m_res.rateSource = QStringLiteral("General Rate List Emergency Rate ");
        return end(m_rate);
    }
    if (settingOn(QStringLiteral("sntprfovrr")) && m_nightVisitRate) {
        m_res.rateSource = QStringLiteral("General Rate List Night Rates");
        return end(m_rate);
    }
    return false;
}

// A last resort for a consultant whose rate is still 0 after the service row, the dated rates, the
// rate list and the visit rates. The row is found by the designation, not by the consultant's
// code.
void RateRun::specialityRate()
{
    if (m_rate != 0 || m_servType != 3 || blank(m_designation)) return;
    const auto r =
        first(m_hosp,
              QStringLiteral("SELECT opdrate, opdemer, opdnight, ipdrate, ipdemer FROM conssplmast WHERE "
                             "code = ?"),
              {m_designation});
    if (!r) return;
    // Each later line overrides the ones before it when its rate is positive. For an indoor
    // emergency with opdrate 300, opdemer 500, ipdrate 400 and ipdemer 600, the rate goes 300,
    // 500, 400 and ends at 600; with ipdemer 0 it ends at 400.
    double rate = num(*r, "opdrate");
    if (m_visitState == 2 && num(*r, "opdemer") > 0) rate = num(*r, "opdemer");
    if (m_visitState == 1 && num(*r, "opdnight") > 0) rate = num(*r, "opdnight");
    if (!m_res.isOpd) {
        if (num(*r, "ipdrate") > 0) rate = num(*r, "ipdrate");
        if (m_visitState == 2 && num(*r, "ipdemer") > 0) rate = num(*r, "ipdemer");
        // The list keeps no indoor night rate: the night rate stands for it.
        if (m_visitState == 1 && num(*r, "opdnight") > 0) rate = num(*r, "opdnight");
    }
    if (rate > 0) {
        m_res.rateSource += QStringLiteral(" Speciality Wise Rates ");
        m_rate = rate;
    }
}

// Keeps two panels apart: m_bookedPanel is the one the patient belongs to and is handed back in
// the result, while m_panel is the one whose rates apply. They differ when the booked panel tells
// the engine to use another panel's rates.
void RateRun::panels()
{
    m_bookedPanel = m_res.panelCode;
    // With an indoor context a blank panel code is taken as it is, meaning no panel; the bill is
    // asked just when there is no such context.
    if (!m_req.ipd && blank(m_res.panelCode))
        if (const auto r =
                first(m_hosp, QStringLiteral("SELECT panel FROM bills WHERE patno = ?"), {m_req.patNo}))
            m_bookedPanel = str(*r, "panel");
    m_res.panelCode = m_bookedPanel;
    m_panel = m_bookedPanel;
    if (!blank(m_panel)) {
        if (const auto r =
                first(m_hosp,
                      QStringLiteral("SELECT hasapplyratefor, applyratefor, applyrateforIPD, "
                                     "applyrateforOPD, applyratefordept FROM panel WHERE code = ?"),
                      {m_panel})) {
            const bool redirects = num(*r, "hasapplyratefor") == 1 &&
                                   (!blank(str(*r, "applyratefor")) || !blank(str(*r, "applyrateforIPD")) ||
                                    !blank(str(*r, "applyrateforOPD")));
            // When applyratefordept is 1, the redirection holds only for departments that
            // isEffPanelDept() accepts.
            if (redirects &&
                (num(*r, "applyratefordept") != 1 || isEffPanelDept(m_hosp, m_bookedPanel, m_dept))) {
                m_panel = str(*r, "applyratefor");
                const QString ipd = str(*r, "applyrateforIPD"), opd = str(*r, "applyrateforOPD");
                if (key(m_billType) == QLatin1String("I")) {
                    if (!blank(ipd)) m_panel = ipd;
                } else if (!blank(opd)) {
                    m_panel = opd;
                }
            }
        }
        // Read after the redirection, so the tax exemption and the follow-hospital flag come from
        // the panel whose rates apply, not from the booked one.
        if (const auto r =
                first(m_hosp, QStringLiteral("SELECT taxfree, isfollowhospital FROM panel WHERE code = ?"),
                      {m_panel})) {
            m_taxFree = int(std::lround(num(*r, "taxfree")));
            m_followHospital = int(std::lround(num(*r, "isfollowhospital")));
        }
        if (m_taxFree == 1) m_res.taxPer = 0;
    }
    if (!blank(m_req.areaCode)) {
        QString sql = QStringLiteral("SELECT rate FROM ZU_AREA_RATES WHERE icode = ? AND areacode = ?");
        QVariantList params{m_servCode, m_req.areaCode};
        // The panel must match exactly: a patient with a panel does not fall back to the area rate
        // stored without one.
        if (!blank(m_panel)) {
            sql += QStringLiteral(" AND PANEL = ?");
            params << m_panel;
        } else {
            sql += QStringLiteral(" AND PANEL IS NULL");
        }
        if (const auto r = first(m_hosp, sql, params); r && num(*r, "rate") > 0) {
            m_res.rateSource = QStringLiteral("Area Wise Rate");
            m_rate = num(*r, "rate");
        }
    }
    // The department's emergency percentage is only noted here; the rate is not changed by it in
    // this stage. m_res.isEmergency may come from the caller or from an EMERGENCY visit.
    m_emergencyPer = 0;
    if (m_res.isEmergency)
        if (const auto r =
                first(m_hosp, QStringLiteral("SELECT emergencyper FROM ZU_EMERGENCYRATE WHERE dcode = ?"),
                      {m_dept}))
            m_emergencyPer = num(*r, "emergencyper");
    if (!blank(m_panel)) {
        // A positive percentage agreed for this panel and service replaces the service's own perc.
        if (const auto r = first(
                m_hosp, QStringLiteral("SELECT sper FROM ZU_PanelServicePER WHERE Panel = ? AND Icode = ?"),
                {m_panel, m_servCode});
            r && num(*r, "sper") > 0)
            m_res.servPer = num(*r, "sper");
        // The alternative lists belong to the booked panel, even when m_panel was redirected.
        if (const auto r =
                first(m_hosp,
                      QStringLiteral("SELECT alterratelist1, alterratelist2, alterratelist3 FROM panel "
                                     "WHERE code = ?"),
                      {m_bookedPanel})) {
            m_alt[0] = str(*r, "alterratelist1");
            m_alt[1] = str(*r, "alterratelist2");
            m_alt[2] = str(*r, "alterratelist3");
        }
    }
    // Lets run() apply the time-wise rates to a patient with a panel as well.
    m_timeUnderPanel = settingOn(QStringLiteral("syrcpntwise"));
}

// Applies one of three adjustments, in this priority: a fixed rate replaces the rate, an amount is
// added to it, a percentage scales it.
void RateRun::timeWise()
{
    const TimeWiseRate t = timeOfDay();
    if (t.fixedRate > 0) {
        m_rate = t.fixedRate;
        m_res.rateSource += QStringLiteral(" || Fixed rate add for ") + rateSourceName(10);
    } else if (t.addAmount > 0) {
        m_rate += t.addAmount;
        m_res.rateSource += QStringLiteral(" || Fixed rate add for ") + rateSourceName(10);
    } else if (t.percent > 0) {
        // The percentage is the share to charge, not a surcharge: 120 turns a rate of 500 into
        // 600, and 20 would turn it into 100.
        m_rate = t.percent * m_rate / 100;
        m_res.rateSource += QStringLiteral(" || ") + rateSourceName(10);
    }
}

// Finds the room and the package that apply at the rate date, from the bill being made when there
// is an indoor context and from the database otherwise. packageInclusion() and the room stages
// depend on what is stored here.
void RateRun::roomAndPackage()
{
    m_roomCode.clear();
    const QDateTime when = m_req.rateDate;
    if (!m_req.ipd) {
        if (key(m_billType) != QLatin1String("I")) return;
        const PatientRoom room = getPatRoomIcode(m_req.patNo, when, m_hosp);
        m_roomCode = room.icode;
        if (room.covered) m_roomPatClass = room.patClass;
        if (blank(m_res.packCode)) m_res.packCode = getPatPackageCode(m_hosp, m_req.patNo, when).code;
        return;
    }
    // Seconds are cut from the bounds but not from the rate date, so a stay entered at 10:15:40
    // already covers a service at 10:15:20.
    auto minute = [](const QDateTime &dt) {
        return QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute()));
    };
    const QDateTime since(QDate(1900, 1, 1), QTime(0, 0)), open(QDate(2099, 1, 1), QTime(0, 0));
    for (const RoomStay &stay : m_req.ipd->roomStays()) {
        const QDateTime start = stay.start.isValid() ? minute(stay.start) : since;
        const QDateTime finish = stay.end.isValid() ? minute(stay.end) : open;
        // The end is exclusive: a service at the minute of a transfer belongs to the new room. The
        // first stay that covers the date ends the search, even if it has no room code.
        if (start <= when && when < finish) {
            if (!blank(stay.roomCode)) {
                m_roomCode = alignLeft(stay.roomCode.trimmed(), 8);
                m_roomPatClass = stay.patClass;
            }
            break;
        }
    }
    for (const PackageStay &pack : m_req.ipd->packageStays()) {
        if (blank(pack.packCode)) continue;
        const QDateTime start = pack.start.isValid() ? minute(pack.start) : since;
        const QDateTime finish = pack.end.isValid() ? minute(pack.end) : open;
        // The end of a package is inclusive, unlike that of a room. Outside its dates a package
        // still counts if its allowservdate is 1. The first package that passes replaces the code
        // in the result.
        if (when < start || when > finish) {
            const auto r = first(m_hosp, QStringLiteral("SELECT allowservdate FROM packmast WHERE code = ?"),
                                 {pack.packCode.trimmed()});
            if (!r || std::lround(num(*r, "allowservdate")) != 1) continue;
        }
        m_res.packCode = pack.packCode;
        break;
    }
}

// Closes the run for a covered service. The rate must go into packageRate before m_rate is
// cleared, or the value of the free service would be lost.
bool RateRun::inPackage(int sourceName)
{
    m_res.packageRate = m_rate;
    m_res.rateSource += QStringLiteral(" || ") + rateSourceName(sourceName);
    m_rate = 0;
    return end(0);
}

// Decides whether the package covers the service, which makes it free. The tests run from the
// widest to the narrowest claim and then back out: a package for all services, an explicit
// exclusion, the service itself, an allowance by name, the department, and last the speciality.
// When none covers it, the code is removed from the result.
bool RateRun::packageInclusion()
{
    // A reference into the result, so clearing it also removes the package from what the caller
    // gets back.
    QString &pack = m_res.packCode;
    const QString service = key(m_servCode);
    // A package billed as a service must not be covered by itself, or it would cost nothing.
    if (!blank(pack) && key(pack) == service) pack.clear();
    m_res.packageSkipped = false;
    // packageSkipped is raised only when there was a package to skip.
    if (!blank(pack) && m_req.skipPackage) {
        m_res.packageSkipped = true;
        pack.clear();
    }
    if (blank(pack)) return false;
    // This ends the run before the exclusions are read, so a NOTINCLUDED row has no effect on such
    // a package.
    if (const auto r =
            first(m_hosp, QStringLiteral("SELECT isForAllservices FROM PACKmast WHERE CODE = ?"), {pack});
        r && num(*r, "isForAllservices") == 1)
        return inPackage(19);
    // If the package has an entry for this grade and panel, the contents lookup below reads the
    // grade-wise table in place of the plain one; the two are not merged.
    bool gradeWise = false;
    if (!blank(m_grade))
        gradeWise = first(m_hosp,
                          QStringLiteral(
                              "SELECT packcode FROM Package_GradeWiseMast WHERE packcode = ? AND grade = ? "
                              "AND panel = ?"),
                          {pack, m_grade, m_panel})
                        .has_value();
    // The contents rows of one code and kind, grade-wise or plain.
    auto contents = [&](const QString &code, const char *kind, bool excluded) {
        // For an exclusion the kind is not used and its parameter is left out. The lists of values
        // must keep the order of the question marks.
        if (gradeWise)
            return fetch(
                m_hosp,
                QStringLiteral("SELECT freeQty, spltyp FROM Gradewise_Packtr WHERE packcode = ? AND Dcode = "
                               "? AND ") +
                    (excluded ? QStringLiteral("NOTINCLUDED = 1") : QStringLiteral("typ = ?")) +
                    QStringLiteral(" AND grade = ? AND panel = ?"),
                excluded ? QVariantList{pack, code, m_grade, m_panel}
                         : QVariantList{pack, code, QString::fromLatin1(kind), m_grade, m_panel});
        return fetch(
            m_hosp,
            QStringLiteral("SELECT freeQty, spltyp FROM PACKTR WHERE PACKCODE = ? AND dcode = ? AND ") +
                (excluded ? QStringLiteral("NOTINCLUDED = 1") : QStringLiteral("TYP = ?")),
            excluded ? QVariantList{pack, code} : QVariantList{pack, code, QString::fromLatin1(kind)});
    };
    // An exclusion comes before the service, department and speciality rows, so one service can be
    // taken out of a covered department.
    if (!contents(m_servCode, "", true).empty()) {
        pack.clear();
        return false;
    }
    bool covered = false;
    if (!m_req.packageUsage) {
        const std::vector<QSqlRecord> rows = contents(m_servCode, "S", false);
        if (!rows.empty()) {
            // A free quantity of 0 means no limit. A positive one needs a patient number and is
            // compared with what is already billed free under this package: of 3 free units, 2
            // billed leaves the next one covered, while 3 billed sends the service on to the tests
            // below.
            const double freeQty = num(rows.front(), "freeQty");
            if (freeQty == 0) {
                covered = true;
            } else if (freeQty > 0 && !blank(m_req.patNo)) {
                const auto used =
                    first(m_hosp,
                          QStringLiteral("SELECT SUM(qty) AS used FROM billtr WHERE icode = ? AND "
                                         "packcode = ? AND rate = 0 AND PATNO = ?"),
                          {m_servCode, pack, m_req.patNo});
                covered = freeQty > (used ? num(*used, "used") : 0);
            }
        }
    } else {
        // The free quantity left on the bill being made; the line that takes it records it when it is saved.
        const QList<PackageUsage> &usage = *m_req.packageUsage;
        // The first record for this package and service decides. With freeQty 2 and counted 1 it
        // covers the service; once both are 2 the package code is dropped.
        for (int i = 0; i < usage.size(); ++i) {
            if (key(usage[i].packCode) != key(pack) || key(usage[i].servCode) != service) continue;
            if (usage[i].freeQty > usage[i].counted) {
                covered = true;
                m_res.packageUsageIndex = i;
            } else {
                pack.clear();
            }
            break;
        }
        // A forAllDates record may still cover the service under another package, whose code then
        // replaces the one in the result.
        if (!covered)
            for (int i = 0; i < usage.size(); ++i)
                if (key(usage[i].servCode) == service && usage[i].forAllDates &&
                    usage[i].freeQty > usage[i].counted) {
                    m_res.packageUsageIndex = i;
                    pack = usage[i].packCode;
                    covered = true;
                    break;
                }
    }
    if (covered) return inPackage(19);
    // These rows allow a number of services by name rather than by code. The plain contents table
    // is read even for a grade-wise package.
    for (const QSqlRecord &r :
         fetch(m_hosp,
               QStringLiteral("SELECT freeQty, servname FROM PACKTR WHERE PACKCODE = ? AND TYP = "
                              "'S' AND freeQty > 0 AND isNameEdit = 1"),
               {pack})) {
        const double used = std::round(
            countPatServicesLike(m_hosp, m_req.patNo, m_servCode, str(r, "servname"), m_req.usedServices));
        // A negative count is treated as not covered; without that test it would pass as being
        // below the free quantity.
        if (num(r, "freeQty") > used && used >= 0) return inPackage(19);
    }
    if (!contents(m_dept, "D", false).empty()) return inPackage(21);
    // A speciality row without spltyp covers all its consultants, one with spltyp just those of
    // that designation. m_speciality is filled by consultantVisit(), so other services normally
    // skip this.
    if (!blank(m_speciality))
        for (const QSqlRecord &r : contents(m_speciality, "C", false))
            if (blank(str(r, "spltyp")) || key(str(r, "spltyp")) == key(m_designation)) return inPackage(20);
    pack.clear();
    return false;
}

// Reached when packageInclusion() found no cover and may have cleared the code, so the package is
// taken from the request again. skipPackage is not looked at here.
bool RateRun::forcedPackage()
{
    if (blank(m_req.packCode) || !m_req.forcePackage) return false;
    m_res.packCode = m_req.packCode;
    m_res.packageRate = m_rate;
    m_res.rateSource += QStringLiteral(" || Forced in Package ") + rateSourceName(19);
    m_rate = 0;
    return end(0);
}

void RateRun::roomType()
{
    // Read before the outdoor return so that it is set for both sides.
    m_ipdPanelDisc = settingOn(QStringLiteral("sypnlrtdipe"));
    if (m_res.isOpd) return;
    // A class given by the caller takes the place of the room's type.
    if (blank(m_req.patClass)) {
        const auto r =
            first(m_hosp, QStringLiteral("SELECT rtype FROM Roommast WHERE code = ?"), {m_roomCode});
        m_roomTypeForRates = r ? str(*r, "rtype") : QString();
    } else {
        m_roomTypeForRates = m_req.patClass;
    }
    // With this setting the class of the stay wins even over the caller's. If the stay has none,
    // the room type is translated: type R1 with patientclass P2 gives P2, and R1 itself when
    // patientclass is blank.
    if (settingOn(QStringLiteral("syippatclsa"))) {
        if (!blank(m_roomPatClass)) {
            m_roomTypeForRates = m_roomPatClass;
        } else if (const auto r =
                       first(m_hosp, QStringLiteral("SELECT code, patientclass FROM rtype WHERE code = ?"),
                             {m_roomTypeForRates})) {
            m_roomTypeForRates = blank(str(*r, "patientclass")) ? str(*r, "code") : str(*r, "patientclass");
        }
    }
}

// Rates the patient by the billing category of the bill instead of the room occupied. The room is
// kept when the chkroomcat rules apply to this patient, the department is listed for them and the
// order test, if switched on, favours the room.
void RateRun::billingCategory()
{
    if (!settingOn(QStringLiteral("RBCIIB"))) return;
    const auto bill =
        first(m_hosp, QStringLiteral("SELECT panel, BillCat FROM bills WHERE patno = ?"), {m_req.patNo});
    if (!bill || blank(str(*bill, "BillCat"))) return;
    const QString billCat = str(*bill, "BillCat"), billPanel = str(*bill, "panel");
    bool useCategory = true;
    if (settingOn(QStringLiteral("chkroomcat"))) {
        bool applies = false;
        if (const auto app = first(
                m_hosp, QStringLiteral("SELECT allpat, regpat, selectedpanel FROM Zu_Use_RoomCat_App"))) {
            // The rule can hold for all patients, for those whose bill has no panel, or for the
            // panels listed in Zu_Use_RoomCat_Panel.
            applies = num(*app, "allpat") == 1 || (blank(billPanel) && num(*app, "regpat") == 1);
            if (!applies && num(*app, "selectedpanel") == 1)
                applies =
                    first(m_hosp,
                          QStringLiteral("SELECT panelcode FROM Zu_Use_RoomCat_Panel WHERE panelcode = ?"),
                          {billPanel})
                        .has_value();
        }
        if (applies && first(m_hosp, QStringLiteral("SELECT dcode FROM Zu_Use_RoomCat_Dept WHERE dcode = ?"),
                             {m_dept})) {
            bool roomWins = true;
            if (settingOn(QStringLiteral("chkrmcathg"))) {
                // The room wins only with the higher ordforrate: category 2 against room 5 keeps
                // the room, while equal orders keep the category. A class without a row stays at
                // -1 and so ranks below those with an order of 0 or more.
                int catOrder = -1, roomOrder = -1;
                for (const QSqlRecord &r : fetch(
                         m_hosp,
                         QStringLiteral("SELECT code, ordforrate FROM zu_patientclass WHERE code IN (?, ?)"),
                         {m_roomTypeForRates, billCat})) {
                    const int order = int(std::lround(num(r, "ordforrate")));
                    if (key(str(r, "code")) == key(m_roomTypeForRates)) roomOrder = order;
                    if (key(str(r, "code")) == key(billCat)) catOrder = order;
                }
                roomWins = catOrder < roomOrder;
            }
            if (roomWins) {
                useCategory = false;
                m_res.rateSource += QStringLiteral(" || USe Room rate over Billing cat ");
            }
        }
    }
    // Both are set because classInclusion() matches on m_roomPatClass and slabRates() prices by
    // m_roomTypeForRates.
    if (useCategory) {
        m_roomPatClass = billCat;
        m_roomTypeForRates = billCat;
    }
}

// Makes a service free for a patient class under a panel. Formula 0 frees it without limit, 1 up
// to Qty in a day, and 2 up to Qty over all lines billed to the patient number. It needs the class
// left by roomAndPackage() or billingCategory().
bool RateRun::classInclusion()
{
    QString sql =
        QStringLiteral("SELECT icode, servname, PatClass, Panel, formula, Qty FROM Zu_PatClassInclusion "
                       "WHERE (icode = ? OR COALESCE(icode, '') = '') AND patclass = ?");
    QVariantList params{m_servCode, m_roomPatClass};
    if (!blank(m_panel)) {
        sql += QStringLiteral(" AND panel = ?");
        params << m_panel;
    } else {
        sql += QStringLiteral(" AND COALESCE(panel, '') = ''");
    }
    // A row by name includes only the services whose names begin with its name.
    std::optional<QSqlRecord> row;
    for (const QSqlRecord &r : fetch(m_hosp, sql, params)) {
        if (blank(str(r, "icode")) && !m_servName.startsWith(str(r, "servname"), Qt::CaseInsensitive))
            continue;
        row = r;
        break;
    }
    if (!row) return false;
    const int formula = int(std::lround(num(*row, "formula")));
    const double qty = num(*row, "Qty");
    if (formula == 0) {
        m_res.rateSource = QStringLiteral(" Service ") + m_servCode +
                           QStringLiteral(" always free in patient class ") + m_roomPatClass +
                           QStringLiteral(" for Panel ") + m_panel;
        m_rate = 0;
        return end(0);
    }
    // The limited formulas count earlier bill lines, which takes a patient number; without one the
    // service is charged.
    if (blank(m_req.patNo)) return false;
    const QString upTo = QStringLiteral(" Service ") + m_servCode +
                         QStringLiteral("  free in patient class ") + m_roomPatClass +
                         QStringLiteral(" for Panel ") + m_panel + QStringLiteral(" upto  ") +
                         plainNumber(qty);
    if (formula == 2) {
        const auto used =
            first(m_hosp, QStringLiteral("SELECT SUM(Qty) AS used FROM billtr WHERE patno = ? AND icode = ?"),
                  {m_req.patNo, m_servCode});
        // With Qty 5, the service is free while 4 are billed and charged once 5 are. The quantity
        // of the line being rated does not enter the test.
        if (qty > (used ? num(*used, "used") : 0)) {
            m_res.rateSource = upTo;
            m_rate = 0;
            return end(0);
        }
        return false;
    }
    if (formula == 1) {
        // Setting 96 counts a day from the configured hour to the same hour next day, so hour 8
        // gives 08:00 to 08:00; 97 counts from midnight. With another value no window is built and
        // used stays 0.
        const QString window = key(settingText(QStringLiteral("sychkoutty")));
        QDateTime from, to;
        const QDate day = m_req.rateDate.date();
        if (window == QLatin1String("96")) {
            const int hour = int(toNumber(settingText(QStringLiteral("sychkouttm"))));
            from = QDateTime(day, QTime(hour, 0));
            to = QDateTime(day.addDays(1), QTime(hour, 0));
        } else if (window == QLatin1String("97")) {
            from = QDateTime(day, QTime(0, 0));
            to = QDateTime(day.addDays(1), QTime(0, 0));
        }
        // The window is half-open: a unit billed in the day's last minute counts for that day, and one
        // billed at the next day's first moment for the next alone.
        double used = 0;
        if (from.isValid())
            if (const auto r =
                    first(m_hosp,
                          QStringLiteral("SELECT SUM(Qty) AS used FROM billtr WHERE patno = ? AND icode = ? "
                                         "AND bdate >= ? AND bdate < ?"),
                          {m_req.patNo, m_servCode, from, to}))
                used = num(*r, "used");
        if (qty > used) {
            m_res.rateSource = upTo + QStringLiteral(" in a day ");
            m_rate = 0;
            return end(0);
        }
    }
    return false;
}

// Prices a service by its duration. A positive total replaces the rate and the source text of all
// earlier stages; otherwise both stand as they were.
void RateRun::slabRates()
{
    const QDateTime from = m_req.slabFrom, to = m_req.slabTo;
    if (!from.isValid() || from <= QDateTime(QDate(2001, 1, 1), QTime(0, 0))) return;
    // Seconds are cut from both ends before subtracting, so 10:00:50 to 10:01:10 counts as one
    // minute, not zero.
    auto minutesBetween = [](const QDateTime &a, const QDateTime &b) {
        const QDateTime x(a.date(), QTime(a.time().hour(), a.time().minute()));
        const QDateTime y(b.date(), QTime(b.time().hour(), b.time().minute()));
        return double(x.secsTo(y) / 60);
    };
    // A reference into the result: the class returned for one stretch is passed on to the next,
    // and the last one goes back to the caller.
    int &selector = m_res.slabRateClass;
    auto price = [&](double minutes, bool dayLimit) {
        const SlabRate s =
            getSlabRate(m_hosp, m_servCode, minutes, m_panel, selector, dayLimit, m_roomTypeForRates);
        selector = s.selector;
        m_res.outcome.notices += s.notices;
        return s.rate;
    };
    double total = 0;
    const double all = minutesBetween(from, to);
    // The duration is split at the configured hour so that the day limit is applied to each day by
    // itself. With hour 8, a service from Monday 20:00 to Wednesday 10:00 lasts 2280 minutes and
    // is priced as 720, 1440 and 120.
    if (settingOn(QStringLiteral("sydylimit"))) {
        const int hour = int(toNumber(settingText(QStringLiteral("sychkouttm"))));
        const QDateTime boundary(from.date().addDays(1), QTime(hour, 0));
        double stretch = minutesBetween(from, boundary);
        // The service ends by the first boundary, so there is nothing to split.
        if (stretch >= all) {
            const double r = price(all, true);
            if (r > 0) total = r;
        } else {
            const double day = minutesBetween(from, from.addDays(1));
            QList<double> stretches;
            double remaining = all;
            while (true) {
                stretches << stretch;
                // The last stretch equals what remains, which ends the loop. The test comes before
                // the subtraction, so no empty stretch is added.
                if (stretch >= remaining) break;
                remaining -= stretch;
                stretch = remaining > day ? day : remaining;
            }
            for (double p : stretches) {
                const double r = price(p, true);
                // A stretch without a positive price adds nothing, and the others still count.
                if (r > 0) total += r;
            }
        }
    } else {
        const double r = price(all, false);
        if (r > 0) total = r;
    }
    if (total > 0) {
        m_res.rateSource = QStringLiteral("Slab wise Rates");
        m_rate = total;
    }
}

} // namespace drav
