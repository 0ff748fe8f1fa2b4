#pragma once

#include "core/Outcome.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

namespace drav {

class Connection;

// Reading helpers of the rate procedures: every value is bound, rows come back whole.
namespace rates {
std::vector<QSqlRecord> fetch(Connection &conn, const QString &sql, const QVariantList &params = {});
std::optional<QSqlRecord> first(Connection &conn, const QString &sql, const QVariantList &params = {});
double num(const QSqlRecord &rec, const char *column);
QString str(const QSqlRecord &rec, const char *column);
QDateTime date(const QSqlRecord &rec, const char *column);
// Trimmed, in capitals: how codes are compared.
QString key(const QString &text);
inline bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}
// A date the caller really gave (01/01/1900 and earlier stand for none).
bool isRealDate(const QDateTime &dt);
} // namespace rates

// The name of a rate source by its number; empty for a number without a name.
QString rateSourceName(int code);
// The list, ", " and the item; the item alone when the list is blank.
QString appendToList(const QString &list, const QString &item);

struct TimeWiseRate {
    double percent = 0;   // 0 when no time band holds the time
    double addAmount = 0; // 0 unless the band adds an amount
    double fixedRate = 0; // 0 unless a service band fixes the rate
};
// The time band of a service, else of its department (the panel's bands first), for the time of day.
TimeWiseRate getTimeWiseRate(Connection &hosp, const QString &dept, const QTime &time, bool outdoor,
                             const QString &servCode, const QString &panel);

// The warning that the panel has no rate of its own for the service, for the form to show; nothing when the
// panel follows the hospital's rates.
std::optional<Notice> generalRateWarning(Connection &hosp, const QString &servCode, const QString &panel,
                                         double followsHospital);

// What a panel rate lookup is asked.
struct PanelRateQuery {
    QString panel; // the panel, or a rate list tried in its place
    QString servCode;
    QString patClass;
    int servType = 0;
    int visitState = 0; // 1 night, 2 emergency, 3 revisit, 4 half visit
    bool emergency = false;
    QString grade;
    QDateTime date;
};

struct OpdPanelRate {
    double rate = 0;
    bool found = false;
    QString words;    // appended to the explanation
    QString patClass; // the class as the consultant lookup may have set it
};
OpdPanelRate getOpdPanelServRate(Connection &hosp, const PanelRateQuery &q);

// The three indoor candidates; -1 is none. They carry over from one lookup to the next.
struct IpdPanelRates {
    double plain = -1;
    double ipd = -1;
    double cls = -1;
    std::optional<QString> explanation; // replaces the explanation when set
};
void getIpdPanelServRates(Connection &hosp, const PanelRateQuery &q, IpdPanelRates &rates);

struct ConsWiseRate {
    double rate = 0;
    bool named = false; // a rate above 0 was read: the explanation becomes the consultant-wise name
};
ConsWiseRate getConsWisePanelServRate(Connection &hosp, const QString &panel, const QString &servCode,
                                      const QString &patClass, const QString &grade, const QString &consCode,
                                      bool outdoor, const QDateTime &date);
double getPanelServRateByType(Connection &hosp, const QString &servCode, const QString &rateType,
                              const QString &list);

struct ConsultantRate {
    double rate = -1;
    QString words;
    QString patClass;
};
ConsultantRate getPanelConsultantRate(Connection &hosp, const QString &consCode, int visitState,
                                      const QString &panel, const QString &patClass, int visitKind,
                                      bool retried = false);
// -1 when the list has no row.
double getCriticalRate(Connection &hosp, const QString &servCode, const QString &critical,
                       const QString &panel, const QString &patClass);
// 0 when none.
double getEmergencyServRate(Connection &hosp, const QString &patClass, const QString &servCode);

bool isEffPanelDept(Connection &hosp, const QString &panel, const QString &dept);

struct PanelDiscountRequest {
    QString servCode;
    QString panel; // the panel whose rates priced the service
    double rate = 0;
    int visitKind = 2; // 1 indoor, 2 outdoor
    QString mainPanel;
    QString grade;
    QString patClass;
};
struct PanelDiscount {
    double rate = 0;
    bool applied = false;
    std::optional<double> percent; // handed back instead of taken off
    QString words;
};
PanelDiscount applyPanelDiscounts(Connection &hosp, const PanelDiscountRequest &r);

struct PatPackage {
    QString code;
    QDateTime start, end;
};
PatPackage getPatPackageCode(Connection &hosp, const QString &patNo, const QDateTime &date);
// The patient's billed quantity of services named like the part, plus the chosen ones; -1 when it does not
// apply (no list, no patient, or the service's own name does not hold the part).
double countPatServicesLike(Connection &hosp, const QString &patNo, const QString &servCode,
                            const QString &namePart, const QStringList *chosen);
QString getPatClass(Connection &hosp, const QString &patNo);

// The slab-wise price of a duration in minutes; the selector 0 is made 1.
struct SlabRate {
    double rate = 0;
    int selector = 1;
    QList<Notice> notices; // a rate cut to the day's maximum says so
};
SlabRate getSlabRate(Connection &hosp, const QString &servCode, double minutes, const QString &panel,
                     int selector, bool dayLimit, const QString &patClass);

} // namespace drav
