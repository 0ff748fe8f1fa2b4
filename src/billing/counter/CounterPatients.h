#pragma once

#include "accounts/posting/Payments.h"
#include "core/Outcome.h"
#include "core/numbering/TxCode.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// What the counter patient search looks for; each filled field narrows the list (parts of the text match).
struct PatientCriteria {
    QString code;
    QString sex; // "M", "F" (any case); anything else: both
    QString name;
    QString address;
    QString city;
    QString phone;
};

struct CounterPatient {
    QString code;
    QString name;
    QString sex;
    int age = 0;
    QString mobile;
    QString address;
    QString city;
    QString state;
};

QList<CounterPatient> searchCounterPatients(const PatientCriteria &criteria, Connection *conn = nullptr);
std::optional<CounterPatient> findCounterPatient(const QString &code, Connection *conn = nullptr);

// What the patient still owes: credit sale bills less credit returns less receipts against the code.
double previousBalance(const QString &code, Connection *conn = nullptr);
// The sex a bill shows for a stored one ("M", "F", in any case and with blanks): "Male", "Female", else
// "None".
QString shownSex(const QString &stored);

// A new counter patient as typed; the code is given at save.
struct NewCounterPatient {
    QString name;
    QString sex; // "Male" or "Female"
    QString age;
    QString addr1, addr2, addr3;
    QString phone, mobile, city, state;
};

// The code the next patient will probably get ("P00001" first); a proposal only.
QString proposedPatientCode(Connection *conn = nullptr);
// A save that gives a number: the number (empty when nothing was saved) and the messages for the form.
struct CounterSave {
    QString number;
    Outcome outcome;
};

// Saves the patient under the next free code of the series, taken inside the save's transaction so that two
// PCs never get one code. Answers the code, or no code and the refusal.
CounterSave saveCounterPatient(const NewCounterPatient &patient, Connection *conn = nullptr);

// A ledger of group "DEBTOR" for a patient; refused (with its message) when the code is taken or blank.
struct PatientLedger {
    QString code, name, addr1, addr2, addr3, phone;
};
Outcome savePatientLedger(const PatientLedger &ledger, Connection *conn = nullptr);

// One bill of a counter patient with what receipts paid on it.
struct CounterBill {
    QDateTime date;
    QString billNo;
    QString tc;
    double amount = 0;
    double paid = 0;
    double balance() const { return amount - paid; }
    QString ledger;
};
QList<CounterBill> counterPatientBills(const QString &code, Connection *conn = nullptr);

// What is paid now against one listed bill, the bill named by its number and code (none: a code the
// program does not act on, which no receipt can pay).
struct CounterPayment {
    QString billNo;
    double amount = 0;
    std::optional<TxCode> tc = TxCode::Sale;
};

struct CounterReceipt {
    QString patientCode;
    QString patientName;
    QString mode; // "CASH" or "BANK"
    QString chequeNo;
    QDateTime date;
    QList<CounterPayment> payments;
};

// Checks and saves a counter receipt in one transaction (number from the counter "REC" inside it): the
// payments' bills must share one ledger and none may be paid above its balance as it stands now, read under
// the bill's lock by the judge of money against bills. Answers the number, or no number and the refusal or
// failure.
CounterSave saveCounterReceipt(const CounterReceipt &receipt, Connection *conn = nullptr);

// The receipts of a range of days, for the receipt list.
struct ListedReceipt {
    QDateTime date;
    QString rectno;
    QString chequeNo;
    double amount = 0;
};
QList<ListedReceipt> receiptsOfDays(const QDate &first, const QDate &last, Connection *conn = nullptr);

} // namespace drav
