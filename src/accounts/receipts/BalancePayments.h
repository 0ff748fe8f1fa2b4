#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace drav {

class Connection;

// Every visit number of the patient of one hospital visit, read over the hospital connection; empty when
// the hospital does not know the visit.
QStringList visitNumbersOfPatient(const QString &visitNo, Connection &hosp);
// Every visit number of a patient code, over the hospital connection.
QStringList visitNumbersOfCode(const QString &patientCode, Connection &hosp);

// A hospital patient as the balance payment shows it.
struct BalancePatient {
    QString code;
    QString name;
    QString address;
};
// Resolves text typed into the patient field (a code, a prefixed number, a card number, or else the patient
// chosen in the hospital's patient search) over the hospital connection. The hospital's patients are read
// by an area above this one, so the program installs the resolver; without one nothing is resolved.
using BalancePatientResolver = std::function<std::optional<BalancePatient>(const QString &typed)>;
BalancePatientResolver setBalancePatientResolver(BalancePatientResolver resolver);
std::optional<BalancePatient> resolveBalancePatient(const QString &typed);

// Whose credit bills are meant: the bills of some hospital visits, those of one patient code, or the counter
// bills of one party account that name no patient.
struct CreditBillOwner {
    QStringList visitNos; // used when not empty
    QString patientCode;
    bool byVisits = false;
    // With byParty: the party account; the bills are those with no visit number (byVisits) or no patient
    // code (otherwise), so that no bill is found both as a patient's and as a party's.
    QString party;
    bool byParty = false;
};

// A credit sale bill ("SA", bill type "R") of a patient with its balance in the books.
struct CreditBill {
    QString billNo;
    QDateTime date;
    double amount = 0; // ramt
    double balance = 0;
    QString ledger; // the party account
    QString partyName;
    QString address;
    QString patNo;
    QString patientCode;
};

// The owner's credit sale bills by date and number, each with its balance (the postings of its party account
// that refer to it, debits less credits). Owners known by visits with no visit have no bill.
QList<CreditBill> creditBillsOf(const CreditBillOwner &owner, Connection *conn = nullptr);
// The same bills without those whose balance is 0.
QList<CreditBill> pendingCreditBills(const CreditBillOwner &owner, Connection *conn = nullptr);

// The balance of a sale bill: the postings of its party account that refer to it, debits less credits.
double creditBillBalance(const QString &billNo, TxCode tc = TxCode::Sale, Connection *conn = nullptr);

// Spreads an amount over balances in order, each up to its balance; a balance of 0 or below takes nothing.
// Every position is set, so nothing of an earlier spread stays. What does not fit is left over.
QList<double> spreadOverBalances(double amount, const QList<double> &balances);

// One bill paid by a balance payment.
struct BalancePaymentLine {
    QString billNo;
    double paid = 0;
};

struct BalancePaymentEntry {
    TxCode tc = TxCode::BalancePayment;
    QDateTime date;
    QString ledger; // the account that receives the money
    double amount = 0;
    QString visitNo;     // into ccentre
    QString patientCode; // into PatientCode
    QList<BalancePaymentLine> lines;
};

// Saves a balance payment as one voucher in one transaction: the code is allocated inside it (the next of
// the transaction code's series, "MP00001" first; a series at its end is refused), the bills' balances are
// read again there, and each credit line goes to its own bill's party account. Answers the code (empty when
// not saved) and the refusal for the form to show.
struct BalancePaymentSave {
    QString code;
    Outcome outcome;
};
BalancePaymentSave saveBalancePayment(const BalancePaymentEntry &entry, Connection *conn = nullptr);

// The next code of the series after `last`, or empty when the series has run out ("MP99999").
QString nextBalancePayCode(const QString &last);

struct SavedBalancePayment {
    QString vcode;
    QDateTime date;
    QString ledger;
    double amount = 0;
    QString visitNo;
    QString patientCode;
    bool cancelled = false;
    struct Line {
        QString billNo;
        double paid = 0;
        double billAmount = 0;
        double balance = 0;
        QString partyName;
        QString partyLedger;
        QString address;
    };
    QList<Line> lines;
};

std::optional<SavedBalancePayment> loadBalancePayment(const QString &vcode, TxCode tc,
                                                      Connection *conn = nullptr);

enum class PaymentStep { First, Previous, Next, Last };
// The code of the neighbouring payment (codes compare as text); empty when there is none.
QString neighbourPayment(const QString &vcode, TxCode tc, PaymentStep step, Connection *conn = nullptr);

// Cancels a balance payment in one transaction: its rows get amount 0 and the cancel mark, and the ledger
// balances its lines had moved are moved back. Refused (with its message, for the form) without a code,
// without the voucher cancel right, when it is cancelled already or its date is in a locked period.
Outcome cancelBalancePayment(const QString &vcode, TxCode tc, Connection *conn = nullptr);

// One patient who still owes on credit sale bills.
struct OutstandingPatient {
    QString id; // visit number or patient code, as its first bill has it
    QString name;
    QString address;
    QString religion;
    double billAmount = 0;
    double balance = 0;
    bool isParty = false; // id is then a party account, owed on bills that name no patient
};
// The patients whose credit bills have a balance above 0, grouped by the identity (trimmed, ignoring case).
QList<OutstandingPatient> outstandingPatients(bool byVisitNo, Connection *conn = nullptr);
// The party accounts owed on credit bills that name no patient (no visit number when byVisitNo, else no
// patient code), grouped by the account, each named as its ledger is.
QList<OutstandingPatient> outstandingParties(bool byVisitNo, Connection *conn = nullptr);

} // namespace drav
