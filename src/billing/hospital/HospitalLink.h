#pragma once

#include "billing/hospital/LinkedBooksPoster.h"
#include "core/AppError.h"
#include "core/Outcome.h"
#include "core/links/HospConn.h"
#include "core/numbering/TxCode.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace drav {

class BillLines;
class Connection;
class Transaction;

// The pharmacy's side of the link with the hospital product: bills and credit notes of hospital patients
// written into the hospital's database. Everything here writes into transactions the caller holds and
// never commits: the caller commits its main transaction first, then the hospital's (LinkedSave).

// Whether the hospital database can be reached (its connection opened on first need) and, when not, what
// says why ("CONNECTION WITH zu FAILED"): a linked save is then refused with it before anything is written.
HospReach connectHospital();
// The hospital reached at most once for one press of a form's OK: the first step that needs it (a check, the
// save) connects, asking for a missing connection file, and the others take its answer. When it cannot be
// reached, what says why goes to the first step that tells it; the later ones have nothing more to say.
class HospitalOnce {
public:
    bool reached()
    {
        if (!m_reach) m_reach = connectHospital();
        return m_reach->open;
    }
    // What says why it cannot be reached, the first time it is asked for; nothing after that.
    QList<Notice> takeWhy()
    {
        if (!m_reach || m_whyTaken) return {};
        m_whyTaken = true;
        return m_reach->why;
    }

private:
    std::optional<HospReach> m_reach;
    bool m_whyTaken = false;
};

// The first step of a save that writes to the hospital: true when it can be reached; otherwise `outcome` gets
// what says why (unless an earlier step of the same press told it) and the save stops before anything is
// written. Without `hosp` the hospital is reached afresh.
bool hospitalReachedFor(Outcome &outcome, HospitalOnce *hosp = nullptr);

// The hospital's commit failed after the main one had succeeded: what the main transaction wrote is saved,
// the hospital's writes are not. Among what it wrote are the vouchers the hospital's part posted into the
// linked books of the main database, under link numbers the hospital's rollback hands out again: they
// stand only with the hospital's part, so the caller takes them out (removeNewYearVoucher).
class HospitalCommitFailed : public AppError {
public:
    HospitalCommitFailed(int number, const QString &message, QList<NewYearVoucher> booksVouchers = {})
        : AppError(number, message), m_booksVouchers(std::move(booksVouchers))
    {
    }
    const QList<NewYearVoucher> &booksVouchers() const { return m_booksVouchers; }

private:
    QList<NewYearVoucher> m_booksVouchers;
};

// The two transactions of a linked save: the save's own connection's (the shared connection unless the save
// was given another) and the hospital connection's. The hospital steps of the save write the main database
// on that same connection, inside its transaction. Commit ends the main one first and then the hospital's,
// so a failing main commit leaves nothing on the hospital side; a failing hospital commit throws
// HospitalCommitFailed. Leaving the scope without commit rolls both back. The caller has reached the
// hospital first (connectHospital) and told a failure; without the connection it throws "Unable to connect
// to ZU Database". Commit answers the messages the save's hospital steps left for after it ("BILL ADDED WITH
// TRANSACTION ID ..."), for the form to show.
class LinkedSave {
public:
    LinkedSave();
    explicit LinkedSave(Connection &main);
    ~LinkedSave();
    LinkedSave(const LinkedSave &) = delete;
    LinkedSave &operator=(const LinkedSave &) = delete;
    Connection &hosp() const;
    Connection &main() const { return *m_mainConn; }
    [[nodiscard]] QList<Notice> commit();

private:
    Connection *m_mainConn;
    std::unique_ptr<Transaction> m_main;
    std::unique_ptr<Transaction> m_hosp;
};

// The main database's connection of the linked save in progress; the shared connection when there is none.
Connection &linkedSaveMain();

// The serial numbers given to each patient's hospital lines during one save (registration number in
// capitals -> last number), so the patient's highest number is read once per save.
using BilltrSnoCache = QHash<QString, int>;

// One pharmacy bill to charge on a patient's hospital bill.
struct HospBillPosting {
    QString patNo;            // registration number
    QString billNo;           // the pharmacy bill
    TxCode tc = TxCode::Sale; // its transaction code: a sale, return or refund
    double rate = 0;          // summary mode only: callers pass the bill's net amount for both
    double amount = 0;
    QDateTime billDate;
    QString trid; // the bill's transaction id before the call
    bool isReturn = false;
};

// Writes the bill's hospital lines (one per qualifying grid row, or one summary line, as "syitmdetzu"
// chooses), sets BILL.TRID on the linked save's main connection and recomputes the patient's hospital bill.
// Both the main and the hospital connection must be inside the caller's transactions. Returns the transaction
// id: the last line's, or the one passed in when no line was written. Every failure throws AppError 1122, its
// text naming the cause; "BILL ADDED WITH TRANSACTION ID " is kept for the linked save's commit to answer.
QString saveEntryToBillTr(const HospBillPosting &bill, const BillLines *grid,
                          BilltrSnoCache *snoCache = nullptr);

// A return booked as a credit note on the hospital side.
struct HospCreditNote {
    QString patNo;
    QString pcode;
    QString billNo;
    TxCode tc = TxCode::SaleReturn;
    QString crNo; // the bill's credit-note number; must be empty
    double amount = 0;
    QDateTime noteDate;
};

// A credit note written on the hospital side: its number, and the messages its posting into the linked books
// left for the form, in order.
struct HospCreditNoteSaved {
    QString crNo;
    QList<Notice> notices;
};

// The posting of a credit note into the linked books: it runs inside the hospital transaction, answers the
// messages it leaves for the form and throws on failure.
struct CreditNotePosting {
    QString linkNo;
    QString crNo;
    QString patNo;
    QString department;
    double amount = 0;
    QDateTime noteDate;
};
using CreditNotePoster = std::function<QList<Notice>(const CreditNotePosting &, Connection &hosp)>;
// A credit note of a linked patient posted into the linked books as a cash credit note (category 2),
// numbered and dated as the note. Its voucher in the main database is kept with the linked save, to be taken
// out when the hospital's part fails.
QList<Notice> postCreditNoteToBooks(const CreditNotePosting &note, Connection &hosp);

// Takes a credit-note number from the hospital counter "CRN", writes it to BILL.CRNO and inserts the
// hospital Payment row "CR" (and, when the hospital is linked with the accounting books, its posting:
// `postCreditNoteToBooks`, or `poster` where a caller hands in its own), all inside the caller's
// transactions. Refusals and failures (no number to be had included) throw AppError 1122 naming the cause
// and ending "Unable to Save Credit Note".
[[nodiscard]] HospCreditNoteSaved crediNoteToZU(const HospCreditNote &note,
                                                const CreditNotePoster &poster = {});

// Before a linked save in item mode ("syitmdetzu"): every item of the bill must be a hospital service of the
// same code, a name holding the bill's item name and the pharmacy's department ("sydeptzu"). The refusal of
// the first that is not, with the hospital's details, for the form to show; nothing when every item passes
// or the check does not apply.
std::optional<Notice> itemNotInHospital(const BillLines &grid,
                                        const QString &codeKey = QStringLiteral("icode"),
                                        const QString &nameKey = QStringLiteral("desc"));

// The next serial number of the patient's hospital lines.
int getNextBilltrSno(BilltrSnoCache *snoCache, const QString &patNo, Connection &hosp);
// The price of a medicine for the patient's panel; the base rate when the panel sets none.
double getPanelMedRate(const QString &patNo, const QString &serviceCode, double baseRate, double taxPercent,
                       Connection &hosp);
// Brings the patient's hospital bill totals (and service charge) up to date, then its money position.
void recalcServiceCharges(const QString &patNo, Connection &hosp);

// Registers the hospital tables this link reads and writes. Called once by the start routine (and by tests).
void installHospitalLink();

} // namespace drav
