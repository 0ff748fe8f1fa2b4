#pragma once

#include "accounts/vouchers/JournalVoucher.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// A credit note (CN) credits the party and debits the note account; a debit note (DN) the other way round.
struct NoteDraft {
    TxCode tc = TxCode::CreditNote; // or TxCode::DebitNote
    QString number;                 // billno
    bool numberTyped = false;       // the clerk typed or changed the number (else it is the form's proposal)
    QString vcode;                  // of a loaded note; a new one gets its code when saved
    QDate date;
    QString party;
    QString noteAccount;
    double amount = 0;
    QString narration;
    QString supplier;
    bool isNew = true;
    MarkStatus mark = MarkStatus::None;
    QString voucherType;
    std::optional<QList<RefShare>> shares; // the party's bills, when it is settled bill by bill
};

// "Credit Note " or "Debit Note ".
QString noteName(TxCode tc);

// The next note number of the code after the highest saved one (in text order); empty for the first note.
QString nextNoteNumber(TxCode tc, Connection *conn = nullptr);

// True when a note of the code carries the number.
bool noteNumberUsed(const QString &number, TxCode tc, Connection *conn = nullptr);

// The rows to post: one party line per non-zero bill share, then the party line (0 when split), then the note
// account line.
QList<Voucher> buildNotePosting(const NoteDraft &draft, const QString &vcode);

// Saves the note in one transaction: the entries, an amount above zero, the lock dates and right, a split
// covering the whole amount, the number confirmed free under its lock (a new note: a typed number taken
// meanwhile is refused, a proposed one gives way to the next free one, saved in the answer's number), then
// the posting, which replaces an edited note's rows. Refusals come back in the outcome; the saved number is
// the voucher code.
VoucherSave saveNote(const NoteDraft &draft, Connection *conn = nullptr);

// A saved note: the party, the note account and its amount, and the shared columns of its last row.
struct LoadedNote {
    bool found = false;
    QString number;
    QString vcode;
    QDate date;
    QString party;
    QString noteAccount;
    double amount = 0;
    QString narration;
    QString supplier;
    QString active;
    QString voucherType;
};
LoadedNote loadNote(const QString &number, TxCode tc, Connection *conn = nullptr);

// The number of the note saved under a voucher code; empty when none.
QString noteNumberOf(const QString &vcode, Connection *conn = nullptr);

// The lock dates and the cancel right: done when allowed, else the refusal for the form to show.
Outcome noteMayBeDeleted(const QDate &date);

// Deletes the note's rows after the lock dates and the cancel right, reversing the balances; done when
// deleted, else the refusal.
Outcome deleteNote(const QString &number, TxCode tc, const QDate &date, Connection *conn = nullptr);

} // namespace drav
