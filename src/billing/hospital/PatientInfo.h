#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace drav {

class Connection;

// A patient of the hospital product as the pharmacy's forms read it (the fields getPatientInfo fills).
struct ZuPatient {
    QString pcode;
    QString patname;
    QString patpre;
    QString patAge;
    QString patsex;
    QString addr1, addr2, addr3;
    QString religion;
    QString patfpre;
    QString gname;
    QString agemon, ageday;
    QString phone1, phone2, mobile;
    QString panel;
    QString emailid;
    // Read by the letters below; the forms that know them fill them.
    QString patno;
    QString billno;
    QString roomno;
    QString consultant;
    QString panelidno;
    QString approvalno;
    double approvalamt = 0;
    double billamt = 0;
    double balance = 0;
    QDateTime admdatetime, disdatetime, billdate;
    QString emergencyletterno, emergencycode, symptomsDetail;
    QString ccno, relationWithCardHolder, cardHolderName, cardIdNo, designation;
    bool isEmpty() const { return pcode.trimmed().isEmpty(); }
};

// A letter template with the patient's values in place of its placeholders, matched ignoring case:
// "[xpatname]", "[xpatno]", "[xAddress]", ... (the patient letter, stored name "replacestringvalue").
QString replaceStringValue(const ZuPatient &patient, const QString &templateText);
// The same for the remark letter to the patient's panel: "<<patname>>", "<<BillNo>>", ...
// (stored name "ForPanelRemarkLetterreplacestringvalue").
QString forPanelRemarkLetterReplace(const ZuPatient &patient, const QString &templateText);

// The patient search window, opened when typed text names no patient: given the proposed name, the OPD type
// and the connection to search, it answers the chosen patient code (empty when the user quit). The program
// installs the form; without one nothing is chosen.
struct PatientSearchRequest {
    QString name;
    QString opdType;
    Connection *conn = nullptr;
};
using PatientSearchOpener = std::function<QString(const PatientSearchRequest &)>;
PatientSearchOpener setPatientSearchOpener(PatientSearchOpener opener);

// The patient code of a prefixed number: "R:" a receipt number (exactly one row), "P:" a registration
// number (exactly one row), "T:" the code itself. Empty for anything else. Reads the connection given.
QString getPcodeByPrefix(const QString &typed, Connection &conn);
// The patient of the first current card with that number; empty when none.
QString getPcodeByCard(const QString &cardNo, Connection &conn);
// The patient for text typed into a patient field: a prefixed number, a card number, a patient code, or
// else the patient chosen in the search window. An empty record when none.
ZuPatient getPatientInfo(const QString &typed, const QString &name, Connection &hosp,
                         const QString &opdType = {});

// Kinds of hospital receipts (payment.ptype).
enum class ReceiptCategory { Receipts = 0, Refunds = 1, CreditNotes = 2, DebitNotes = 3, All = 5 };
// The payment-type codes of a category and sub-kind, to be bound one placeholder each. An unknown category
// is a fault of the caller: it raises "You Have Selected A Wrong payment Type, Plz Contact Vendor".
QStringList getPtypeInList(int category, int subKind = 0);

// The outstanding amount of one pharmacy bill in the pharmacy's own accounts.
double getBillBalance(const QString &billNo, Connection &conn);
// The sum of getBillBalance over the patient's credit bills.
double getPatReceiptBalance(const QString &pcode, Connection &conn);
// Recomputes the money position of one hospital registration into zu_patno_balance.
void updatePatientBalance(const QString &patNo, Connection &hosp);

} // namespace drav
