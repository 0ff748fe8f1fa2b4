#pragma once

#include "core/Outcome.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// A room row of an admitted patient's bill: an invalid start means since ever, an invalid end open-ended.
struct RoomStay {
    QDateTime start, end;
    QString roomCode;
    QString patClass;
};
// A package row of the bill: the same reading of its dates.
struct PackageStay {
    QString packCode;
    QDateTime start, end;
};
// A service line of the bill being made: its service code and amount.
struct BilledService {
    QString servCode;
    double amount = 0;
};

// What the indoor bill being made tells the rate engine: its rooms, its packages and its service lines.
class IpdRateContext {
public:
    virtual ~IpdRateContext() = default;
    virtual QList<RoomStay> roomStays() const = 0;
    virtual QList<PackageStay> packageStays() const = 0;
    virtual QList<BilledService> billedServices() const = 0;
};
// What the outdoor bill being made tells it: its service lines.
class OpdRateContext {
public:
    virtual ~OpdRateContext() = default;
    virtual QList<BilledService> billedServices() const = 0;
};

// A package's free quantity of one service on the bill being made; `counted` rises once per bill line, when
// the line is saved (recordPackageUsage), never per rating.
struct PackageUsage {
    QString packCode;
    QString servCode;
    double freeQty = 0;
    double counted = 0;
    bool forAllDates = false; // covers the service under whichever package the call names
};
void recordPackageUsage(QList<PackageUsage> &usage, int index);

// One rating: the service, the patient and the moment, with what the caller already knows.
struct RateRequest {
    QString servCode;
    QString patNo;
    QDateTime rateDate; // invalid or 01/01/1900: the server's time
    const IpdRateContext *ipd = nullptr;
    const OpdRateContext *opd = nullptr;
    QString panelCode; // blank: the panel of the patient's bill
    bool isOpd = false;
    QString opdType;
    QString patClass;
    QString visitType; // "NIGHT", "EMERGENCY", "REVISIT", "HALF", "FREE" or any other
    QString packCode;
    bool skipPackage = false;
    bool panelDiscDone = false;
    QString rateSource;
    bool isEmergency = false;
    bool forcePackage = false;
    QString critical;
    QDateTime slabFrom; // start of a timed service; invalid or before 2001: none
    QDateTime slabTo;
    QString areaCode;
    int slabRateClass = 0; // 1 rateperhr, 2 minorrateperhr, other subminorrateperhr; 0 becomes 1
    QString grade;
    QString consInCharge;
    const QStringList *usedServices = nullptr;
    bool forceIpd = false;
    const QList<PackageUsage> *packageUsage = nullptr;
    bool useRoomRate = false;
};

// The rate and everything the rating hands back.
struct RateResult {
    double rate = 0;
    QString rateSource;
    QString panelCode;
    bool isOpd = false;
    QString packCode;
    double discPer = 0;
    bool packageSkipped = false;
    bool panelDiscDone = false;
    bool isEmergency = false;
    double taxPer = 0;
    double packageRate = 0;
    double servPer = 0;
    double servTaxPer = 0;
    int slabRateClass = 0;
    int packageUsageIndex = -1; // the usage record that covered the service, to record when the line is saved
    Outcome outcome;            // the warnings the rating leaves for its form, in order
};

// The charge of one hospital service for one patient, read from the hospital product's rate tables on its
// connection, with the text that names the rules that gave it.
RateResult getServRate(Connection &hosp, const RateRequest &request);
// The same, then the department discount for a patient without a panel and the rounding; the caller's panel
// code comes back unchanged.
RateResult getServRateWithDeptDisc(Connection &hosp, const RateRequest &request);

} // namespace drav
