#pragma once

#include "core/picklist/LookupCore.h"

#include <QString>

namespace drav {

class Connection;

// A registration of the hospital as the sale bill's patient fields take it: the registration row with its
// patient, consultant, panel and latest room. Names fall back to their codes when the master row is missing.
struct HospRegistration {
    bool found = false;
    QString patNo;
    QString pcode;
    QString locked; // the user editing the registration's hospital bill; blank when nobody is
    QString panel;
    QString panelName;
    QString consultant;
    QString consultantName; // empty when the registration names no consultant
    QString patientName;
    QString guardian;
    QString addr1, addr2; // empty when the patient is missing
    QString room;         // the room of the latest room line; empty when there is none
};

// The registration of that number on the hospital connection (the number is bound as typed).
HospRegistration readRegistration(const QString &patNo, Connection &hosp);

// The pick list of the registration box: a typed number is taken in its stored form when it names an
// admission not yet discharged (any registration while outdoor patients are shown); the list offers the
// admitted patients not discharged, and the outdoor ones too while they are shown.
LookupRequest registrationLookup(const QString &typed, bool showOpdPatients, Connection &hosp);

// What a hospital patient owes the pharmacy on its credit bills ("billtype" R), found through every
// registration of the patient's code (no registration: 0, and the pharmacy's bills are not read).
double registrationBalance(const QString &pcode, Connection &main, Connection &hosp);
// The same for the credit bills made out to the patient's code.
double patientCodeBalance(const QString &pcode, Connection &main);
// The patient's balance on the hospital side: the outdoor registrations and the discharged admissions
// (their amounts and linked deductions less what was paid and credited, plus refunds and debit notes).
double hospitalBalance(const QString &pcode, Connection &hosp);
// The two balances compared, as the patient-ID box shows them when either is not 0; empty otherwise.
QString balanceComparisonText(double pharmacy, double hospital);
// The balance label's caption: "Balance   " and the amount as a plain number.
QString balanceCaption(double amount);

} // namespace drav
