#pragma once

#include "hospital/rates/RateLookups.h"
#include "hospital/rates/ServiceRateEngine.h"

namespace drav {

// One rating in progress: the request, what it hands back so far and the working values the stages share.
// Each stage answers true when it has ended the rating (the rate in `res.rate`).
class RateRun {
public:
    RateRun(Connection &hosp, const RateRequest &req);
    RateResult run();

private:
    // Set-up and the service master row; false from serviceRow when the service has none.
    bool visitAndPatient();
    bool serviceRow();
    void datedRates();
    void rateList();
    bool consultantVisit();
    void specialityRate();
    void panels();
    void timeWise();
    void roomAndPackage();
    bool packageInclusion();
    bool forcedPackage();
    void roomType();
    void billingCategory();
    bool classInclusion();
    void slabRates();
    // Panel and class stages.
    bool panelRates();
    PanelRateQuery panelQuery(const QString &patClass) const;
    bool opdPanelRate();
    bool ipdPanelRates();
    bool consultantClassRates();
    bool criticalAndClassRates();
    bool emergencyClassRate();
    bool roomTypePercent();
    bool otherServicesPercent();
    void opdTypeRates();
    void finalStep();

    // The panel's discount on a rate, its words into the source text or dropped, then the warning.
    double panelStep(double rate, const QString &panel, int kind, bool intoSource, bool warn);
    TimeWiseRate timeOfDay();
    bool end(double rate);
    QTime rateTime() const;
    bool inPackage(int sourceName);

    Connection &m_hosp;
    const RateRequest &m_req;
    RateResult m_res;

    QDateTime m_workDate;
    int m_visitState = 0;
    QString m_servCode, m_servName, m_dept, m_pdcode;
    int m_servType = 0;
    double m_perc = 0;
    double m_rate = 0;
    QString m_billType, m_consInCharge, m_zuBillType, m_parentPatNo;
    QString m_opdClass, m_grade;
    bool m_emerVisitRate = false, m_nightVisitRate = false;
    QString m_designation, m_speciality;
    QString m_bookedPanel, m_panel;
    QString m_alt[3];
    int m_taxFree = 0, m_followHospital = 0;
    double m_emergencyPer = 0;
    QString m_effList;
    QString m_roomCode, m_roomPatClass, m_roomTypeForRates;
    double m_timePercent = 0;
    bool m_timeUnderPanel = false, m_ipdPanelDisc = false;
    int m_patientKind = 1;
    bool m_classRateFound = false;
};

} // namespace drav
