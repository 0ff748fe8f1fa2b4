/*
 * Finds the rate of a hospital service or consultant for a panel, patient class, grade, time of
 * day or length of use. The small helpers at the top read rows and compare keys and dates; the
 * lookups below are built on them, and PanelDiscounts.cpp uses them too. The outdoor and indoor
 * panel lookups try the special sources before the panel's general rates, let dated rows overrule
 * undated ones and convert the currency last. In these two a rate of -1 or below means no rate and
 * 0 is a real one, while several other lookups treat 0 as nothing found.
 */
#include "hospital/rates/RateLookups.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

#include <cmath>

namespace drav {

namespace rates {

// Copies the rows out before returning, so a caller can run further queries inside its loop, as
// getPatPackageCode does.
std::vector<QSqlRecord> fetch(Connection &conn, const QString &sql, const QVariantList &params)
{
    std::vector<QSqlRecord> out;
    SqlResult q = conn.run(sql, params);
    while (q.next())
        out.push_back(q.record());
    return out;
}

// Reads one row and drops the rest; which of several matches comes back is up to the query's ORDER
// BY.
std::optional<QSqlRecord> first(Connection &conn, const QString &sql, const QVariantList &params)
{
    SqlResult q = conn.run(sql, params);
    if (!q.next()) return std::nullopt;
    return q.record();
}

double num(const QSqlRecord &rec, const char *column)
{
    return toNumber(rec.value(QString::fromLatin1(column)));
}

QString str(const QSqlRecord &rec, const char *column)
{
    return toText(rec.value(QString::fromLatin1(column)));
}

QDateTime date(const QSqlRecord &rec, const char *column)
{
    return toDateTime(rec.value(QString::fromLatin1(column)));
}

// Codes and class names are compared in this form, so " Opd Rate " equals "OPD RATE". A constant
// compared with a key has to be written in capitals.
QString key(const QString &text)
{
    return text.trimmed().toUpper();
}

// An invalid date and everything up to 1 January 1900 00:00 count as no date; the callers then
// leave out the dated rates.
bool isRealDate(const QDateTime &dt)
{
    return dt.isValid() && dt > QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

} // namespace rates

using namespace rates;

namespace {

// The start of the service day: a rate dated later that day is not yet in force.
QDateTime dayBound(const QDateTime &date)
{
    return Dialect::startOfDay(date);
}

// Rows of the latest effective date only (the rows come ordered by effdate descending).
std::vector<QSqlRecord> latestDated(std::vector<QSqlRecord> rows)
{
    // front() below needs at least one row.
    if (rows.empty()) return rows;
    const QDateTime top = date(rows.front(), "effdate");
    std::vector<QSqlRecord> out;
    for (const QSqlRecord &r : rows) {
        // Stopping at the first other date works only on sorted rows: 5 May, 5 May, 1 April keeps
        // the first two. The time of day is compared too, so two rows of one day with different
        // times do not belong together.
        if (date(r, "effdate") != top) break;
        out.push_back(r);
    }
    return out;
}

// Two blanks match as well, so for a patient without a class a plain row also passes as a class
// row.
bool classMatch(const QString &type, const QString &patClass)
{
    return key(type) == key(patClass);
}

// Empty when the panel is unknown; a blank currency makes the callers skip the conversion.
QString panelCurrency(Connection &hosp, const QString &panel)
{
    const auto r = first(hosp, QStringLiteral("SELECT currencycode FROM panel WHERE code = ?"), {panel});
    return r ? str(*r, "currencycode") : QString();
}

// The exchange rate of the currency on the date (the latest whatever its date when none is dated by then);
// 0 when the currency has no rate.
double exchangeRate(Connection &hosp, const QString &currency, const QDateTime &date)
{
    double rate = 0;
    // Dates up to the start of 2001 count as not given and go straight to the lookup without a
    // date.
    if (date.isValid() && date > QDateTime(QDate(2001, 1, 1), QTime(0, 0))) {
        // Any rate set during the service day counts, its last minute's seconds too.
        const QDateTime nextDay(date.date().addDays(1), QTime(0, 0));
        // For a visit on 10 March at 14:30 the limit is 11 March 00:00, exclusive, and the newest
        // row before it comes first.
        if (const auto r = first(hosp,
                                 QStringLiteral("SELECT excrate FROM zu_currencytr WHERE currname = ? AND "
                                                "fromdate < ? ORDER BY fromdate DESC"),
                                 {currency, nextDay}))
            rate = num(*r, "excrate");
    }
    // Reached also when the dated row holds 0, since 0 stands for no rate here.
    if (rate == 0) {
        if (const auto r =
                first(hosp,
                      QStringLiteral("SELECT excrate FROM zu_currencytr WHERE currname = ? ORDER BY ") +
                          hosp.dialect().orderBy(QStringLiteral("fromdate"), false),
                      {currency}))
            rate = num(*r, "excrate");
    }
    return rate;
}

// Only the hour and minute of a band's limit count, and a missing limit reads as midnight.
QTime minuteOf(const QDateTime &dt)
{
    if (!dt.isValid()) return QTime(0, 0);
    return QTime(dt.time().hour(), dt.time().minute());
}

// A time band holds the time from its from-time up to, not including, its to-time.
bool bandHolds(const QSqlRecord &band, const QTime &time)
{
    // A band from 08:00 to 14:00 holds 08:00 and 13:59:59 but not 14:00, so neighbouring bands
    // that share a limit never both hold a time.
    const QTime from = minuteOf(date(band, "ftime"));
    const QTime to = minuteOf(date(band, "ttime"));
    return from <= time && time < to;
}

} // namespace

// getIpdPanelServRates passes 1, 2, 3 and 28 and stores the text as its explanation. A number
// without a case gives an empty string.
QString rateSourceName(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("IPD || Patient Class");
    case 2:
        return QStringLiteral("OPD || OPD Rate");
    case 3:
        return QStringLiteral("IPD || IPD Rate");
    case 4:
        return QStringLiteral("OPD");
    case 5:
        return QStringLiteral("IPD ");
    case 6:
        return QStringLiteral("OPD || Designation");
    case 7:
        return QStringLiteral("IPD || Designation");
    case 8:
        return QStringLiteral("Night Charges");
    case 9:
        return QStringLiteral("Emergency Charges");
    case 10:
        return QStringLiteral("Time");
    case 14:
        return QStringLiteral("Department || Room Type");
    case 16:
        return QStringLiteral("Revisit Charges");
    case 17:
        return QStringLiteral("Visit Type || Free");
    case 18:
        return QStringLiteral("Half Revisit Charges");
    case 19:
        return QStringLiteral("Service In Package");
    case 20:
        return QStringLiteral("Consultant In Package");
    case 21:
        return QStringLiteral("Department In Package");
    case 22:
        return QStringLiteral("Designation || Room Type || General");
    case 23:
        return QStringLiteral("Designation || Room Type || Emergency");
    case 24:
        return QStringLiteral("Designation || Room Type || Night");
    case 25:
        return QStringLiteral("Consultant");
    case 26:
        return QStringLiteral("Department || Percentage");
    case 27:
        return QStringLiteral("Visit Type");
    case 28:
        return QStringLiteral("Panel Grade Wise Rates");
    case 29:
        return QStringLiteral("Panel Consoltant Wise Rates");
    default:
        return {};
    }
}

// A blank list yields the item alone, so no separator is put in front of the first item.
QString appendToList(const QString &list, const QString &item)
{
    return blank(list) ? item : list + QStringLiteral(", ") + item;
}

// Takes the first band that holds the time, from the service's own bands and then from the
// department's. What a band does not set keeps the defaults of TimeWiseRate, which are also the
// answer when no band fits.
TimeWiseRate getTimeWiseRate(Connection &hosp, const QString &dept, const QTime &time, bool outdoor,
                             const QString &servCode, const QString &panel)
{
    TimeWiseRate out;
    // Two settings narrow who gets time rates: the first limits requests with a panel to those
    // listed in SEL_PANEL_TIME_RATE, the second turns away requests without a panel.
    if (!blank(panel) && settingOn(QStringLiteral("SYTWRASP"))) {
        if (!first(hosp, QStringLiteral("SELECT PCODE FROM SEL_PANEL_TIME_RATE WHERE PCODE = ?"), {panel}))
            return out;
    } else if (blank(panel) && settingOn(QStringLiteral("SYTWRARP"))) {
        return out;
    }
    const QString letter = outdoor ? QStringLiteral("O") : QStringLiteral("I");
    // Service bands outrank department bands and are the only ones read for a fixed rate. When
    // none of them holds the time, the search goes on with the department.
    if (!blank(servCode)) {
        for (const QSqlRecord &band :
             fetch(hosp,
                   QStringLiteral("SELECT ftime, ttime, perc, AddFixAmount, fixrate FROM "
                                  "ServTimeRates WHERE SCode = ? AND OPDIPD = ?"),
                   {servCode, letter})) {
            if (!bandHolds(band, time)) continue;
            out.percent = num(band, "perc");
            if (num(band, "AddFixAmount") > 0) out.addAmount = num(band, "AddFixAmount");
            if (num(band, "fixrate") > 0) out.fixedRate = num(band, "fixrate");
            return out;
        }
    }
    std::vector<QSqlRecord> bands;
    if (!blank(panel))
        bands = fetch(
            hosp,
            QStringLiteral("SELECT ftime, ttime, perc, AddFixAmount FROM TimeRates_PANEL WHERE PANEL = ? "
                           "AND dcode = ? AND OPDIPD = ?"),
            {panel, dept, letter});
    // The general bands step in only when the panel has no band at all for this department and
    // letter. A panel whose one band is 20:00 to 22:00 gets nothing at 10:00, even if the general
    // table covers that hour.
    if (bands.empty())
        bands =
            fetch(hosp,
                  QStringLiteral("SELECT ftime, ttime, perc, AddFixAmount FROM TimeRates WHERE dcode = ? AND "
                                 "OPDIPD = ?"),
                  {dept, letter});
    for (const QSqlRecord &band : bands) {
        if (!bandHolds(band, time)) continue;
        out.percent = num(band, "perc");
        if (num(band, "AddFixAmount") > 0) out.addAmount = num(band, "AddFixAmount");
        return out;
    }
    return out;
}

// Gives a notice only when followsHospital is 0. A service that is not found is named by its code.
std::optional<Notice> generalRateWarning(Connection &hosp, const QString &servCode, const QString &panel,
                                         double followsHospital)
{
    if (followsHospital != 0) return std::nullopt;
    const auto r = first(hosp, QStringLiteral("SELECT Name FROM service WHERE code = ?"), {servCode});
    const QString name = r ? str(*r, "Name") : servCode;
    return Notice{QStringLiteral("Following Rates for ") + servCode + QStringLiteral("  ") + name +
                  QStringLiteral(" is General rate. Rates are not defined for the selected Panel ") + panel};
}

namespace {

// Standing rows: a plain row gives the rate while none was found, a row of the patient's class gives it and
// ends the scan. True when a class row gave it.
bool takeStanding(const std::vector<QSqlRecord> &rows, OpdPanelRate &out)
{
    // With a plain rate of 100 and a class rate of 80 the result is 80 in either order: a class
    // row replaces the plain rate, and a plain row after it is never reached.
    for (const QSqlRecord &r : rows) {
        const double rate = num(r, "rate");
        if (rate <= -1) continue;
        if (blank(str(r, "RTYPE")) && !out.found) {
            out.found = true;
            out.rate = rate;
        }
        if (classMatch(str(r, "RTYPE"), out.patClass)) {
            out.found = true;
            out.rate = rate;
            return true;
        }
    }
    return false;
}

// Rows of the latest date: each plain row and each row of the patient's class gives the rate, the last one
// winning. The number of times a row gave it.
int takeDated(const std::vector<QSqlRecord> &rows, OpdPanelRate &out)
{
    int takes = 0;
    for (const QSqlRecord &r : latestDated(rows)) {
        const double rate = num(r, "rate");
        // Skipped before anything is set, so a row without a rate leaves the earlier rate in
        // force.
        if (rate <= -1) continue;
        // Both tests run for the same row, so with a blank patient class a plain row counts twice.
        // The grade step of getOpdPanelServRate repeats its words by this count.
        for (bool gives : {blank(str(r, "RTYPE")), classMatch(str(r, "RTYPE"), out.patClass)}) {
            if (!gives) continue;
            out.found = true;
            out.rate = rate;
            ++takes;
        }
    }
    return takes;
}

} // namespace

OpdPanelRate getOpdPanelServRate(Connection &hosp, const PanelRateQuery &q)
{
    OpdPanelRate out;
    // Set before the first lookup because takeStanding and takeDated match rows against it.
    out.patClass = q.patClass;
    // For this type servCode is passed on as the consultant's code. Kind 2 turns a blank class
    // into "OPD Rate", and the class that comes back replaces the request's for all the steps
    // below.
    if (q.servType == 3) {
        const ConsultantRate c =
            getPanelConsultantRate(hosp, q.servCode, q.visitState, q.panel, out.patClass, 2);
        out.rate = c.rate;
        out.words += c.words;
        out.patClass = c.patClass;
        out.found = c.rate > -1;
    }
    const QString currency = panelCurrency(hosp, q.panel);
    const bool dated = isRealDate(q.date);
    if (!blank(q.grade) && !out.found) {
        const QString gradeWords =
            QStringLiteral(" Grade Wise for panel ") + q.panel + QStringLiteral(" and Grade ") + q.grade;
        if (takeStanding(
                fetch(hosp,
                      QStringLiteral("SELECT RTYPE, rate FROM PANELSERVRATE_GRADEWISE WHERE panel = ? AND "
                                     "icode = ? AND grade = ? AND effdate IS NULL"),
                      {q.panel, q.servCode, q.grade}),
                out))
            out.words += gradeWords;
        // Dated rows run second so that they overwrite the undated rate. RTYPE in the ORDER BY
        // settles which row of the same date comes last and so wins.
        if (dated)
            out.words += gradeWords.repeated(takeDated(
                fetch(hosp,
                      QStringLiteral("SELECT RTYPE, rate, effdate FROM PANELSERVRATE_GRADEWISE WHERE "
                                     "panel = ? AND icode = ? AND grade = ? AND effdate IS NOT NULL AND "
                                     "effdate <= ? ORDER BY effdate DESC, RTYPE"),
                      {q.panel, q.servCode, q.grade, dayBound(q.date)}),
                out));
    }
    // The "OPD Rate" row is a fallback and the scan goes on after it; a row of the patient's class
    // replaces it and ends the scan. With 300 for "OPD Rate" and 250 for the class the result is
    // 250.
    if (!out.found && q.emergency) {
        for (const QSqlRecord &r :
             fetch(hosp,
                   QStringLiteral("SELECT patclass, rate FROM ZU_EMER_RATES WHERE panel = ? AND icode = ?"),
                   {q.panel, q.servCode})) {
            const double rate = num(r, "rate");
            if (rate <= -1) continue;
            if (key(str(r, "patclass")) == QLatin1String("OPD RATE") && !out.found) {
                out.found = true;
                out.rate = rate;
                out.words += QStringLiteral(" Emergency panel ") + q.panel + QStringLiteral(" and service ") +
                             q.servCode;
            }
            if (classMatch(str(r, "patclass"), out.patClass)) {
                out.found = true;
                out.rate = rate;
                break;
            }
        }
    }
    if (!out.found) {
        takeStanding(
            fetch(hosp,
                  QStringLiteral("SELECT RTYPE, rate FROM panelservrate WHERE panel = ? AND icode = ? AND "
                                 "effdate IS NULL"),
                  {q.panel, q.servCode}),
            out);
        // Runs even when an undated rate was found: undated 500 and a row of 550 already in force
        // give 550.
        if (dated)
            takeDated(
                fetch(hosp,
                      QStringLiteral("SELECT RTYPE, rate, effdate FROM panelservrate WHERE panel = ? AND "
                                     "icode = ? AND effdate IS NOT NULL AND effdate <= ? ORDER BY effdate "
                                     "DESC"),
                      {q.panel, q.servCode, dayBound(q.date)}),
                out);
    }
    // Converted once, at the end, whichever source gave the rate: 12 at an exchange rate of 83.2
    // is 998.4 and becomes 998. An exchange rate of 0 means none is known and leaves the amount as
    // it stands.
    if (out.found && !blank(currency)) {
        const double exch = exchangeRate(hosp, currency, q.date);
        if (exch != 0) out.rate = roundHalfEven(out.rate * exch, 0);
    }
    return out;
}

// Fills up to three candidates, plain, indoor and class, and leaves the choice to the caller. A
// candidate that no step writes keeps the value it came in with, and the conversion at the end
// applies to it too if it is above -1.
void getIpdPanelServRates(Connection &hosp, const PanelRateQuery &q, IpdPanelRates &rates)
{
    // Set only by a rate above -1; once a source has set it, the sources after it are not asked.
    bool found = false;
    if (q.servType == 3) {
        rates.plain = getPanelConsultantRate(hosp, q.servCode, q.visitState, q.panel, q.patClass, 1).rate;
        found = rates.plain > -1;
    }
    const QString currency = panelCurrency(hosp, q.panel);
    // One row of a rate table into the three candidates, naming the source when the rate counts. The
    // emergency rows name their kind in patclass: a blank one gives no rate of -1 or below, and a blank
    // patient class matches it.
    auto take = [&](const QSqlRecord &r, bool emergencyRows, int plainName, int ipdName, int clsName) {
        const QString type = str(r, emergencyRows ? "patclass" : "RTYPE");
        const double rate = num(r, "rate");
        const QString k = key(type);
        // Ordinary rows store their rate even at -1, so a dated -1 withdraws an undated plain
        // rate.
        if (k.isEmpty() && (!emergencyRows || rate > -1)) {
            rates.plain = rate;
            if (rate > -1) {
                rates.explanation = rateSourceName(plainName);
                found = true;
            }
        }
        // The spelling with a blank is accepted only from the emergency table.
        if (k == QLatin1String("IPDRATE") || (emergencyRows && k == QLatin1String("IPD RATE"))) {
            rates.ipd = rate;
            if (rate > -1) {
                rates.explanation = rateSourceName(ipdName);
                found = true;
            }
        }
        // For ordinary rows a blank patient class is kept out, because it would match a plain row
        // and fill the class candidate as well.
        if ((emergencyRows || !blank(q.patClass)) && classMatch(type, q.patClass)) {
            rates.cls = rate;
            if (rate > -1) {
                rates.explanation = rateSourceName(clsName);
                found = true;
            }
        }
    };
    // Emergency is asked before grade here, the reverse of the outdoor lookup.
    if (q.emergency && !found) {
        for (const QSqlRecord &r :
             fetch(hosp,
                   QStringLiteral("SELECT patclass, rate FROM ZU_EMER_RATES WHERE panel = ? AND icode = ?"),
                   {q.panel, q.servCode})) {
            take(r, true, 2, 3, 1);
        }
    }
    const bool dated = isRealDate(q.date);
    if (!blank(q.grade) && !found) {
        for (const QSqlRecord &r :
             fetch(hosp,
                   QStringLiteral(
                       "SELECT RTYPE, rate FROM PANELSERVRATE_GRADEWISE WHERE panel = ? AND icode = ? "
                       "AND grade = ? AND effdate IS NULL ORDER BY RTYPE"),
                   {q.panel, q.servCode, q.grade}))
            take(r, false, 28, 28, 28);
        // The last write wins in take, so the dated rows have to follow the undated ones.
        if (dated)
            for (const QSqlRecord &r : latestDated(
                     fetch(hosp,
                           QStringLiteral(
                               "SELECT RTYPE, rate, effdate FROM PANELSERVRATE_GRADEWISE WHERE panel = ? "
                               "AND icode = ? AND grade = ? AND effdate IS NOT NULL AND effdate <= ? "
                               "ORDER BY effdate DESC, RTYPE"),
                           {q.panel, q.servCode, q.grade, dayBound(q.date)})))
                take(r, false, 28, 28, 28);
    }
    if (!found) {
        for (const QSqlRecord &r :
             fetch(hosp,
                   QStringLiteral(
                       "SELECT RTYPE, rate FROM panelservrate WHERE panel = ? AND icode = ? AND effdate "
                       "IS NULL"),
                   {q.panel, q.servCode}))
            take(r, false, 2, 3, 1);
        if (dated)
            for (const QSqlRecord &r : latestDated(fetch(
                     hosp,
                     QStringLiteral("SELECT RTYPE, rate, effdate FROM panelservrate WHERE panel = ? AND "
                                    "icode = ? AND effdate IS NOT NULL AND effdate <= ? ORDER BY effdate "
                                    "DESC"),
                     {q.panel, q.servCode, dayBound(q.date)})))
                take(r, false, 2, 3, 1);
    }
    // Each candidate is converted on its own. The marker -1 must be left alone: at an exchange
    // rate of 0.4 it would round to 0 and read as a real rate.
    if (!blank(currency)) {
        const double exch = exchangeRate(hosp, currency, q.date);
        if (exch != 0)
            for (double *v : {&rates.cls, &rates.plain, &rates.ipd})
                if (*v > -1) *v = roundHalfEven(*v * exch, 0);
    }
}

// The conditions are exact: a missing grade or panel selects only rows where that column is blank
// and does not widen the search. Without a consultant the result keeps its defaults.
ConsWiseRate getConsWisePanelServRate(Connection &hosp, const QString &panel, const QString &servCode,
                                      const QString &patClass, const QString &grade, const QString &consCode,
                                      bool outdoor, const QDateTime &date)
{
    ConsWiseRate out;
    if (blank(consCode)) return out;
    // The placeholders are positional, so each condition and its value have to be added in the
    // same order.
    QString cond = QStringLiteral("ConsCode = ? AND icode = ?");
    QVariantList params{consCode, servCode};
    if (!blank(grade)) {
        cond += QStringLiteral(" AND Grade = ?");
        params << grade;
    } else {
        cond += QStringLiteral(" AND COALESCE(Grade, '') = ''");
    }
    if (!blank(panel)) {
        cond += QStringLiteral(" AND panel = ?");
        params << panel;
    } else {
        cond += QStringLiteral(" AND COALESCE(panel, '') = ''");
    }
    // 0 stands for not found in these three.
    double cls = 0, ipd = 0, plain = 0;
    auto take = [&](const QSqlRecord &r) {
        const QString k = key(str(r, "RTYPE"));
        const double rate = num(r, "rate");
        bool used = false;
        if (k.isEmpty()) {
            plain = rate;
            used = true;
        } else if (k == QLatin1String("IPDRATE")) {
            ipd = rate;
            used = true;
        }
        // Tested apart from the other two, so one row can fill the class rate and another one at
        // the same time.
        if (!blank(patClass) && classMatch(k, patClass)) {
            cls = rate;
            used = true;
        }
        // Once set it stays, even if a later dated row brings the rate down to 0.
        if (used && rate > 0) out.named = true;
    };
    for (const QSqlRecord &r : fetch(hosp,
                                     QStringLiteral("SELECT RTYPE, rate FROM PANELSERVRATE_consWISE WHERE ") +
                                         cond + QStringLiteral(" AND effdate IS NULL ORDER BY RTYPE"),
                                     params))
        take(r);
    if (isRealDate(date)) {
        // The date's placeholder is the last one in the statement, so its value goes at the end of
        // a copy of the parameters.
        QVariantList dp = params;
        dp << dayBound(date);
        for (const QSqlRecord &r : latestDated(fetch(
                 hosp,
                 QStringLiteral("SELECT RTYPE, rate, effdate FROM PANELSERVRATE_consWISE WHERE ") + cond +
                     QStringLiteral(" AND effdate IS NOT NULL AND effdate <= ? ORDER BY effdate DESC, RTYPE"),
                 dp)))
            take(r);
    }
    // A class rate wins for both kinds of visit. Without one, ipd 300 and plain 200 give an indoor
    // patient 300 and an outdoor one 200, and an indoor patient with no ipd rate gets the plain
    // one.
    if (cls != 0)
        out.rate = cls;
    else if (outdoor || ipd == 0)
        out.rate = plain;
    else
        out.rate = ipd;
    return out;
}

// The list argument is matched against the panel column. A missing row and a rate of 0 or below
// both give 0.
double getPanelServRateByType(Connection &hosp, const QString &servCode, const QString &rateType,
                              const QString &list)
{
    const auto r = first(
        hosp, QStringLiteral("SELECT rate FROM panelservrate WHERE icode = ? AND panel = ? AND rtype = ?"),
        {servCode, list, rateType});
    return r && num(*r, "rate") > 0 ? num(*r, "rate") : 0.0;
}

// Tries the consultant's own row, then the emergency table for visit state 2, then, for kind 1,
// the class "IPD Rate". Each further place is asked only while the rate is still -1.
ConsultantRate getPanelConsultantRate(Connection &hosp, const QString &consCode, int visitState,
                                      const QString &panel, const QString &patClass, int visitKind,
                                      bool retried)
{
    ConsultantRate out;
    out.patClass = patClass;
    if (visitKind == 2 && blank(out.patClass)) out.patClass = QStringLiteral("OPD Rate");
    if (const auto r =
            first(hosp,
                  QStringLiteral("SELECT HalfVisit_Charge, OPD_Revisit_Charge, Emergency_Charge, "
                                 "Night_Charge, OPD_Charge, IPD_Charge FROM Panelwise_Consultant_Rate "
                                 "WHERE panel = ? AND conscode = ? AND patclass = ?"),
                  {panel, consCode, out.patClass})) {
        const double half = num(*r, "HalfVisit_Charge"), revisit = num(*r, "OPD_Revisit_Charge"),
                     emer = num(*r, "Emergency_Charge"), night = num(*r, "Night_Charge"),
                     opd = num(*r, "OPD_Charge"), ipd = num(*r, "IPD_Charge");
        // The visit state picks a special charge, and one of -1 falls through to the ordinary
        // charge for the kind of visit. State 3 with revisit -1 and opd 500 gives an outdoor
        // patient 500, while revisit 0 gives 0. Night has to be above 0, so a night charge of 0
        // falls through too.
        if (half > -1 && visitState == 4)
            out.rate = half;
        else if (revisit > -1 && visitState == 3)
            out.rate = revisit;
        else if (emer > -1 && visitState == 2)
            out.rate = emer;
        else if (night > 0 && visitState == 1)
            out.rate = night;
        else if (visitKind == 2 && opd > -1)
            out.rate = opd;
        else if (visitKind != 2 && ipd > -1)
            out.rate = ipd;
        if (out.rate != -1) out.words += QStringLiteral(" Panel wise Consultant rate  ");
    }
    // Consultants are looked up in this table by the icode column, which holds service codes in
    // the other lookups.
    if (visitState == 2 && out.rate == -1) {
        if (const auto r =
                first(hosp,
                      QStringLiteral("SELECT rate FROM ZU_EMER_RATES WHERE icode = ? AND panel = ? AND "
                                     "patclass = ?"),
                      {consCode, panel, out.patClass});
            r && num(*r, "rate") > 0) {
            out.rate = num(*r, "rate");
            out.words += QStringLiteral(" Panel wise Consultant emergency rate  ");
        }
    }
    // Kind 2 makes the second call fall back on OPD_Charge of the "IPD Rate" row, and with retried
    // it rules out a third try. Only rate and words are taken over; the class stays the one asked
    // for.
    if (visitKind == 1 && !retried && out.rate == -1) {
        const ConsultantRate again =
            getPanelConsultantRate(hosp, consCode, visitState, panel, QStringLiteral("IPD Rate"), 2, true);
        out.rate = again.rate;
        out.words += again.words;
    }
    return out;
}

// The service code is matched against Roomcode. No row gives -1, which a caller can tell from a
// stored rate of 0.
double getCriticalRate(Connection &hosp, const QString &servCode, const QString &critical,
                       const QString &panel, const QString &patClass)
{
    QString sql = QStringLiteral("SELECT rate FROM Critical_RateList WHERE Critical = ?");
    QVariantList params{critical};
    if (!blank(panel)) {
        sql += QStringLiteral(" AND panelCode = ?");
        params << panel;
    } else {
        sql += QStringLiteral(" AND") + hosp.dialect().lenTrim(QStringLiteral("panelCode")) +
               QStringLiteral("= 0");
    }
    sql += QStringLiteral(" AND Roomcode = ? AND patclass = ?");
    params << servCode << patClass;
    const auto r = first(hosp, sql, params);
    return r ? num(*r, "rate") : -1.0;
}

// Reads the emergency rates kept under a blank panel. A row of the patient's class answers at
// once, and the first "OPD Rate" row is the fallback. Rates of 0 or below are passed over, so 0
// means nothing was found.
double getEmergencyServRate(Connection &hosp, const QString &patClass, const QString &servCode)
{
    double result = 0;
    bool opdTaken = false;
    for (const QSqlRecord &r :
         fetch(hosp,
               QStringLiteral("SELECT patclass, rate FROM ZU_EMER_RATES WHERE") +
                   hosp.dialect().lenTrim(QStringLiteral("panel")) + QStringLiteral("= 0 AND icode = ?"),
               {servCode})) {
        const double rate = num(r, "rate");
        if (rate <= 0) continue;
        if (key(str(r, "patclass")) == QLatin1String("OPD RATE") && !opdTaken) {
            result = rate;
            opdTaken = true;
        }
        if (classMatch(str(r, "patclass"), patClass)) return rate;
    }
    return result;
}

// Compared here and not in the query, so that capitals and outer blanks make no difference.
bool isEffPanelDept(Connection &hosp, const QString &panel, const QString &dept)
{
    for (const QSqlRecord &r :
         fetch(hosp, QStringLiteral("SELECT dept FROM zu_paneleffpaneldept WHERE panelcode = ?"), {panel}))
        if (key(str(r, "dept")) == key(dept)) return true;
    return false;
}

// Looks only at bill rows whose service code is the package code itself. The first row that counts
// wins: its dates hold the given date, both ends included, or its packmast entry has allowservdate
// 1. No such row gives an empty result.
PatPackage getPatPackageCode(Connection &hosp, const QString &patNo, const QDateTime &date)
{
    for (const QSqlRecord &r :
         fetch(hosp,
               QStringLiteral(
                   "SELECT packcode, fromDate, todate, icode, packstdate, packendate FROM billtr WHERE "
                   "patno = ? AND icode = packcode"),
               {patNo})) {
        // The qualified name is needed because the parameter date hides the function.
        const QDateTime from = rates::date(r, "fromDate"), to = rates::date(r, "todate");
        bool counts = from.isValid() && to.isValid() && from <= date && date <= to;
        // This costs one more lookup per row, so it is made only when the dates do not fit.
        if (!counts)
            counts = std::lround(toNumber(lookupValue(QStringLiteral("code"), str(r, "icode"),
                                                      QStringLiteral("packmast"),
                                                      QStringLiteral("allowservdate"), {}, {}, &hosp))) == 1;
        if (counts) return {str(r, "icode"), rates::date(r, "packstdate"), rates::date(r, "packendate")};
    }
    return {};
}

// -1 says that the count does not apply: no list was passed, the patient is blank or the service's
// name lacks the part. An empty list differs from a null one and still counts what was billed.
double countPatServicesLike(Connection &hosp, const QString &patNo, const QString &servCode,
                            const QString &namePart, const QStringList *chosen)
{
    if (!chosen || blank(patNo)) return -1;
    const auto named = first(hosp, QStringLiteral("SELECT Name FROM service WHERE code = ?"), {servCode});
    const QString name = named ? str(*named, "Name") : servCode;
    if (!name.contains(namePart, Qt::CaseInsensitive)) return -1;
    // Escaping keeps a % or _ in the name part from acting as a wildcard; both statements below
    // name the backslash as the escape sign.
    const QString pattern = QLatin1Char('%') + escapeLike(namePart) + QLatin1Char('%');
    double result = 0;
    if (const auto r =
            first(hosp,
                  QStringLiteral("SELECT SUM(billtr.qty) AS used FROM billtr LEFT OUTER JOIN service ON "
                                 "billtr.icode = service.code WHERE billtr.patno = ? AND service.name "
                                 "LIKE ? ESCAPE '\\'"),
                  {patNo, pattern}))
        result = num(*r, "used");
    // Adds the chosen services to those already billed: 3 billed and the list A, A, B, with both
    // names fitting, give 3 + 2 = 5. A repeated code counts once.
    if (!chosen->isEmpty()) {
        QStringList codes = *chosen;
        codes.removeDuplicates();
        const SqlPart in = hosp.dialect().inList(QStringLiteral("code"), codes);
        QVariantList params = in.params;
        params << pattern;
        if (const auto r = first(hosp,
                                 QStringLiteral("SELECT COUNT(1) AS n FROM service WHERE ") + in.sql +
                                     QStringLiteral(" AND service.name LIKE ? ESCAPE '\\'"),
                                 params))
            result += num(*r, "n");
    }
    return result;
}

// Takes the class from the newest bill row whose ICODE equals POWER. With the setting on, a
// BillCat that is not blank overrules it.
QString getPatClass(Connection &hosp, const QString &patNo)
{
    if (blank(patNo)) return {};
    try {
        QString result;
        if (const auto r =
                first(hosp,
                      QStringLiteral("SELECT patclass FROM billtr WHERE patno = ? AND ICODE = POWER ORDER "
                                     "BY FROMDATE DESC"),
                      {patNo}))
            result = str(*r, "patclass");
        if (settingOn(QStringLiteral("RBCIIB"))) {
            if (const auto r =
                    first(hosp, QStringLiteral("SELECT BillCat FROM bills WHERE patno = ?"), {patNo});
                r && !blank(str(*r, "BillCat")))
                result = str(*r, "BillCat");
        }
        return result;
    } catch (const std::exception &) {
        // The caller then has no class.
        return {};
    }
}

// Adds up the slabs that the minutes run through. The fromhr, tohr and units columns are set
// against minutes without conversion, so they have to be in the same unit.
SlabRate getSlabRate(Connection &hosp, const QString &servCode, double minutes, const QString &panel,
                     int selector, bool dayLimit, const QString &patClass)
{
    SlabRate out;
    const QString p = panel.trimmed();
    QString table;
    // Values go in as service, panel, class; the conditions of the statement below are joined in
    // that same order.
    QVariantList params{servCode};
    if (p.isEmpty()) {
        table = QStringLiteral("zu_slabratelist");
        if (!blank(patClass)) {
            const auto n =
                first(hosp,
                      QStringLiteral("SELECT COUNT(1) AS n FROM zu_class_slabratelist WHERE icode = ? AND "
                                     "patclass = ?"),
                      {servCode, patClass});
            // The class table is used only if it has a row for this service. Otherwise the class
            // is ignored and the general slabs apply.
            if (n && num(*n, "n") > 0) {
                table = QStringLiteral("zu_class_slabratelist");
                params << patClass;
            }
        }
    } else {
        table = QStringLiteral("zu_Panelslabratelist");
        params << p;
        if (!blank(patClass)) {
            const auto n =
                first(hosp,
                      QStringLiteral("SELECT COUNT(1) AS n FROM zu_class_Panelslabratelist WHERE icode = ? "
                                     "AND panel = ? AND patclass = ?"),
                      {servCode, p, patClass});
            if (n && num(*n, "n") > 0) {
                table = QStringLiteral("zu_class_Panelslabratelist");
                params << patClass;
            }
        }
    }
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE icode = ?").arg(table);
    if (!p.isEmpty()) sql += QStringLiteral(" AND panel = ?");
    // The prefix tells that a class value was bound above, so a further class table would have to
    // keep it.
    if (table.startsWith(QLatin1String("zu_class"))) sql += QStringLiteral(" AND patclass = ?");
    // The loop below stops at the first slab the minutes do not reach, which is right only in
    // ascending order.
    sql += QStringLiteral(" ORDER BY fromhr");
    // 0 is read as 1, and a number other than 1 or 2 picks the third column. The selector really
    // used goes back in the result.
    out.selector = selector == 0 ? 1 : selector;
    const char *rateCol = out.selector == 1   ? "rateperhr"
                          : out.selector == 2 ? "minorrateperhr"
                                              : "subminorrateperhr";
    const std::vector<QSqlRecord> slabs = fetch(hosp, sql, params);
    double total = 0;
    // The limit for the day is taken from the first slab alone.
    const double dayMax = slabs.empty() ? 0 : num(slabs.front(), "DayMaxRate");
    for (const QSqlRecord &s : slabs) {
        // Anything but N, a blank too, makes the slab a fixed charge. The other slabs charge per
        // started unit, and nothing when units is not above 0.
        const bool fixed = key(str(s, "isFix")) != QLatin1String("N");
        const double rate = num(s, rateCol), from = num(s, "fromhr"), to = num(s, "tohr"),
                     units = num(s, "units");
        // Take 0 to 60 fixed at 100, 60 to 180 at 40 per 30, and 130 minutes. The first slab is
        // complete and adds 100; the second is used for 70 minutes, 70 / 30 rounds up to 3 and
        // adds 120, so the total is 220.
        if (to <= minutes) {
            if (fixed)
                total += rate;
            else if (units > 0)
                total += rate * roundUpInt((to - from) / units);
        } else {
            // Exactly 60 minutes fill the first slab of that example and do not enter the second.
            if (minutes <= from) break;
            if (fixed)
                total += rate;
            else if (units > 0)
                total += rate * roundUpInt((minutes - from) / units);
        }
    }
    // A panel whose slabs are missing or come to 0 falls back to the tables without a panel. The
    // blank panel in the call keeps it from happening again.
    if (!p.isEmpty() && total == 0)
        return getSlabRate(hosp, servCode, minutes, QString(), out.selector, dayLimit, patClass);
    // A DayMaxRate of 0 means no limit. A total of 220 with a limit of 200 gives 200 and a notice
    // that names both.
    if (dayLimit && dayMax != 0 && dayMax < total) {
        out.notices << Notice{QStringLiteral("Calculated Rate( ") + plainNumber(total) +
                              QStringLiteral(" ) Is Greater Than Max Rate ( ") + plainNumber(dayMax) +
                              QStringLiteral(" ) In a Day")};
        out.rate = dayMax;
        return out;
    }
    out.rate = total;
    return out;
}

} // namespace drav
