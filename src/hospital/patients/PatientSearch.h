#pragma once

#include "core/db/Dialect.h"
#include "core/db/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

class Connection;

enum class AgeGroup { Any, Below14, From15To30, From31To50, Above50 };
enum class VisitKind { Any, Opd, Ipd };
enum class VisitWindow { AllDates, Today, Week, Month, Year, Range };
enum class PatientSort { Code, Name };

// What the user asked of the hospital's patients. Texts are matched as typed (bound, never SQL).
struct PatientSearchCriteria {
    QString code;     // start of the patient code; also tried as a card number
    QString sex;      // "M" or "F", either case; anything else: no condition
    QString name;     // part of the name
    QString guardian; // part of the guardian's name
    QString ssno;     // part of the ID number
    AgeGroup age = AgeGroup::Any;
    QString address; // part of address line 1, line 2 or city
    QString phone;   // part of any number
    bool byAmount = false;
    std::optional<double> amountFrom, amountTo;
    QString consultant; // consultant in charge (code)
    QString barcode;    // "R:" receipt, "T:" patient, "P:" registration number
    VisitKind kind = VisitKind::Any;
    VisitWindow window = VisitWindow::AllDates;
    QDate rangeFrom, rangeTo; // VisitWindow::Range
    QString policy;           // start of the policy number
    QString panelId;          // start of the panel ID
    bool top500 = true;
    PatientSort sort = PatientSort::Name;
    QString opdType; // outdoor visits in the window must have this OPD type; empty: any
};

// Pieces of the patient criteria, shared by the searches over the hospital's patients: a typed text
// anywhere in a column (or in any of several), bound and matched literally; the age group of "patient".
void containsCond(SqlPart &w, const QString &column, const QString &text);
void anyContainsCond(SqlPart &w, const QStringList &columns, const QString &text);
void appendAgeCond(SqlPart &w, AgeGroup age);
// The typed address in any address line or the city, the typed number in any telephone column.
void appendAddressPhoneConds(SqlPart &w, const QString &address, const QString &phone);
// The particulars of "patient" every search over the hospital's patients and visits matches: the sex ("M" or
// "F", either case; anything else no condition), part of the name and of the guardian's, the age group,
// part of an address line and of a number. Blank texts add nothing.
struct PatientParticulars {
    QString sex, name, guardian;
    AgeGroup age = AgeGroup::Any;
    QString address, phone;
};
void appendParticularsConds(SqlPart &w, const PatientParticulars &p);
// A cell of several lines: the first as given, then each further one trimmed when not blank.
QString stackedLines(const QString &first, const QString &second, const QString &third);

// The first and the last day of a visit window, counted back from today.
struct DayWindow {
    QDate first, last;
};
DayWindow visitDays(VisitWindow window, const QDate &today, const QDate &rangeFrom = {},
                    const QDate &rangeTo = {});

// How the result is shaped ("shwsinpats"): one row per patient, or one per bill with type letters shown as
// "IPD"/"OPD", or one per bill as stored.
enum class ResultShape { PerBill, PerBillTyped, PerPatient };
ResultShape resultShape();

struct PatientSearchResult {
    Recordset rows;
    bool ranQuery = false; // false when a bar code named no patient (nothing to search)
};
// Searches the hospital's patients on the connection given (every look-up included). One row per bill
// (a patient without bills once, with empty bill columns, when no window is asked).
PatientSearchResult searchPatients(const PatientSearchCriteria &criteria, Connection &conn,
                                   const QDate &today);
// The statement searchPatients runs; nothing when a bar code names no patient.
std::optional<SqlPart> patientSearchSql(const PatientSearchCriteria &criteria, Connection &conn,
                                        const QDate &today);

// One patient's particulars and visits, for the previous-visits window.
struct PatientVisitHead {
    QString code, name, address, phone; // address and phone several lines
};
struct PatientVisit {
    QString patNo, billNo, type; // "IPD" or "OPD"
    QDateTime date;              // admission for IPD, visit date otherwise
    double amount = 0;
    QString consultant;
};
PatientVisitHead patientVisitHead(const QString &pcode, Connection &conn);
QList<PatientVisit> patientVisits(const QString &pcode, Connection &conn);

// "psrchdefop": the window chosen when the search opens ("D", "W", "M", "Y"; else a month).
VisitWindow defaultVisitWindow();
// Stores the default window; only a manager may. Throws AppError when refused or when the write fails.
void saveDefaultVisitWindow(VisitWindow window);

} // namespace drav
