#pragma once

#include "core/db/Dialect.h"
#include "core/db/Recordset.h"
#include "hospital/patients/PatientSearch.h"

#include <QDate>
#include <QString>

namespace drav {

class Connection;

// The two searches over the outdoor visits: every visit of general and card patients (handing back the
// OPD number), or card visits (handing back the card number).
enum class OpdSearchKind { Visits, Cards };
enum class PanelChoice { Any, Regular, Panel };
enum class OpdVisitType { Any, General, Card };
enum class OpdSort { OpdNo, Date, Name, CardNo };

struct OpdSearchCriteria {
    OpdSearchKind kind = OpdSearchKind::Visits;
    QString opdNo;       // start of the OPD number
    QString billNo;      // start of the bill number (visits)
    QString cardNo;      // start of the card number (cards)
    QString patientCode; // visits: start of the code; cards: anywhere in it; either: start of the card
    QString consultant;  // consultant in charge (visits)
    QString sex;         // "M" or "F", either case
    QString name;        // part of the name
    QString guardian;    // part of the guardian's name
    AgeGroup age = AgeGroup::Any;
    QString address, phone; // part of any address line or number
    VisitWindow window = VisitWindow::AllDates;
    QDate rangeFrom, rangeTo;
    PanelChoice panel = PanelChoice::Any;
    OpdVisitType visitType = OpdVisitType::Any; // visits
    OpdSort sort = OpdSort::Name;
    // What the opener fixes (visits).
    QString pcode;
    bool emergencyOnly = false;
    QString opdType; // card visits of this OPD type whose number is their card
    bool notDischargedOnly = false;
    bool withDeductionEntries = false;
};

// The statement the search runs; texts are bound, never written into the SQL. Periods run whole days from
// 00:00 of their first day to the end of today.
SqlPart opdSearchSql(const OpdSearchCriteria &criteria, const Dialect &dialect, const QDate &today);
Recordset searchOpdVisits(const OpdSearchCriteria &criteria, Connection &conn, const QDate &today);

// The column of a result row whose text is handed back: the OPD number, or the card number.
QString opdKeyField(OpdSearchKind kind);

} // namespace drav
