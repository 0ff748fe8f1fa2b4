/*
 * Numbers, builds, saves, reads back and deletes credit and debit notes, whose rows stand in table
 * accounts under a note number (billno) and a voucher code. A save refuses incomplete entries
 * first, then asks the judgement shared with the other vouchers, then checks the bill split. Only
 * after that does it open a transaction, settle both numbers under locks and post the rows.
 * Loading goes the other way and tells the party from the note account by the side of each row.
 */
#include "accounts/vouchers/DrCrNote.h"

#include "accounts/posting/LockDates.h"
#include "accounts/posting/PostingDelete.h"
#include "accounts/posting/VoucherPosting.h"
#include "accounts/vouchers/VoucherKit.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/SeriesLock.h"
#include "core/numbering/TxCode.h"
#include "core/numbering/VoucherCode.h"
#include "core/rights/Rights.h"
#include "core/settings/TypedSettings.h"

#include <cmath>

namespace drav {

namespace {

// Amounts are compared as whole hundredths, since sums of doubles carry binary fractions: 0.1 +
// 0.2 and 0.3 both give 30. An amount of 0.004 counts as 0.
qint64 paise(double amount)
{
    return std::llround(amount * 100.0);
}

// Every code but DebitNote counts as a credit note here.
bool isCredit(TxCode tc)
{
    return tc != TxCode::DebitNote;
}

// The side of the party's rows; the note account takes the opposite one. Building and loading both
// rely on it, so they must keep agreeing.
QString partySide(TxCode tc)
{
    return isCredit(tc) ? QStringLiteral("C") : QStringLiteral("D");
}

// The refusal of the note's entries; empty when they may be saved. The words name the note being saved.
QString entriesRefusal(const NoteDraft &draft)
{
    if (draft.number.trimmed().isEmpty()) return noteName(draft.tc) + QStringLiteral("no cannot be empty");
    if (draft.party.trimmed().isEmpty()) return QStringLiteral("Client Account code cannot be empty");
    if (draft.noteAccount.trimmed().isEmpty())
        return noteName(draft.tc) + QStringLiteral("Account code cannot be empty");
    // A note of 0 would post no rows at all, and a negative one the wrong way round.
    if (paise(draft.amount) <= 0) return QStringLiteral("Please enter an amount above zero");
    return {};
}

// The refusal of the note's bill-wise adjustment; empty when it may be saved.
QString adjustmentRefusal(const NoteDraft &draft, Connection &c)
{
    // Only a party kept bill by bill needs shares, and for it a missing list is refused like a
    // wrong sum. For a note of 500, shares of 300 and 200 pass (50000 = 50000), while 300 and
    // 199.99 are refused (49999).
    if (isBillAdjust(draft.party, &c)) {
        double sum = 0;
        if (draft.shares)
            for (const RefShare &s : *draft.shares)
                sum += s.amount;
        if (!draft.shares || paise(sum) != paise(draft.amount))
            return QStringLiteral("Please adjust the entire Amount ");
    }
    return {};
}

} // namespace

// The trailing space lets callers append the rest of a message directly.
QString noteName(TxCode tc)
{
    return isCredit(tc) ? QStringLiteral("Credit Note ") : QStringLiteral("Debit Note ");
}

QString nextNoteNumber(TxCode tc, Connection *conn)
{
    SqlResult q = connOrMain(conn).run(QStringLiteral("select max(billno) from accounts where tc = ?"),
                                       {txCodeText(tc)});
    // max() answers one row even when no note exists, with null in it, so the null has to be
    // tested as well as the row.
    if (!q.next() || q.value(0).isNull()) return {};
    const QString last = toText(q.value(0)).trimmed();
    return last.isEmpty() ? QString() : nextCode(last);
}

bool noteNumberUsed(const QString &number, TxCode tc, Connection *conn)
{
    SqlResult q = connOrMain(conn).run(QStringLiteral("select 1 from accounts where billno = ? and tc = ?"),
                                       {number.trimmed(), txCodeText(tc)});
    return q.next();
}

// The voucher code comes from the argument, not from the draft, because a new note has none until
// it is saved. A credit note of 500 with shares 300 and 200 gives the party C 300, C 200 and C 0,
// then the note account D 500.
QList<Voucher> buildNotePosting(const NoteDraft &draft, const QString &vcode)
{
    Voucher party;
    party.tc = txCodeText(draft.tc);
    party.voucherCode = vcode;
    party.voucherDate = isoDateTime(QDateTime(draft.date, QTime(0, 0)));
    party.billNo = draft.number.trimmed();
    party.desc = draft.narration;
    party.active = markActive(draft.mark);
    party.voucherType = draft.voucherType.trimmed();
    party.acode = draft.party.trimmed();
    party.drCr = partySide(draft.tc);
    party.amt = draft.amount;
    party.supplier = draft.supplier.trimmed();
    party.contraCode = draft.noteAccount.trimmed();
    QList<Voucher> out;
    if (draft.shares) {
        for (const RefShare &s : *draft.shares) {
            if (s.amount == 0) continue;
            Voucher b = party;
            b.amt = s.amount;
            b.refNo = s.refNo;
            out << b;
        }
        // The shares already carry the amount; leaving it here too would post the party twice.
        party.amt = 0;
    }
    out << party;
    // Copied from the party line to keep the header values; side, amount, supplier and both
    // accounts are then set anew, the amount because a split has just zeroed it.
    Voucher note = party;
    note.acode = draft.noteAccount.trimmed();
    note.drCr = isCredit(draft.tc) ? QStringLiteral("D") : QStringLiteral("C");
    note.amt = draft.amount;
    note.supplier.clear();
    note.contraCode = party.acode;
    out << note;
    return out;
}

VoucherSave saveNote(const NoteDraft &draft, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const SettingsAtSave settingsAtSave(c);
    VoucherSave out;
    if (const QString refusal = entriesRefusal(draft); !refusal.isEmpty())
        return {std::nullopt, Outcome::refused(refusal)};
    const VoucherSaveAsk ask{VoucherWindow::Note, draft.tc, draft.number, draft.date, draft.isNew, {}};
    if (std::optional<VoucherSave> refused = refusedBeforeSave(ask, c)) return *refused;
    out.outcome = readingTheLocks([&] {
        const QString refusal = adjustmentRefusal(draft, c);
        return refusal.isEmpty() ? Outcome{true} : Outcome::refused(refusal);
    });
    if (!out.outcome.done) return out;
    QString number = draft.number.trimmed();
    // Declared outside the lambdas because both of them need it: the first opens and commits it,
    // the second drops it.
    std::optional<Transaction> tx;
    QString vcode = draft.vcode.trimmed();
    QList<Notice> told;
    out.outcome = runSave(
        [&] {
            tx.emplace(c);
            // Judged again inside: another PC may have set a lock date, or taken a right away, since the
            // note was keyed.
            try {
                refuseVoucherInSave(ask, c);
            } catch (const StoredRefused &r) {
                // Kept for the caller before the exception goes on, as the outcome alone would not
                // carry it.
                out.storedRefusal = r.refusal;
                throw;
            }
            // Checked again with the number held: a note another PC saved meanwhile is never replaced; a
            // proposed number then gives way to the next free one.
            number = draft.number.trimmed();
            for (int tries = 0;; ++tries) {
                // The number is locked before it is looked up; the other way round, two saves
                // could both find it free. The key holds the transaction code, so a CN and a DN of
                // one number do not wait for each other, and upper case makes "a5" and "A5" share
                // a lock.
                lockSeries(c, QStringLiteral("note:") + txCodeText(draft.tc) + QLatin1Char(':') +
                                  number.toUpper());
                // An edited note leaves on the first pass with its own number held.
                if (!draft.isNew || !noteNumberUsed(number, draft.tc, &c)) break;
                // A typed number gets no successor and is refused below. A proposed one may move
                // on 20 times before it is refused too.
                const QString next =
                    !draft.numberTyped && tries < 20 ? nextNoteNumber(draft.tc, &c) : QString();
                // A successor equal to the number just found taken would bring no progress, so it
                // ends the search.
                if (next.isEmpty() || next.compare(number, Qt::CaseInsensitive) == 0)
                    throw Refusal{QStringLiteral("This Number already exist")};
                number = next;
            }
            // A loaded note keeps its voucher code. A new one draws codes until one is free, each
            // locked before it is checked.
            if (vcode.isEmpty()) {
                for (int tries = 0;; ++tries) {
                    if (tries == 20)
                        throw Refusal{QStringLiteral("No free voucher number was found. Please try again")};
                    const NewVoucherCode next = newVoucherCode(draft.tc, draft.date, &c);
                    vcode = next.code;
                    told << next.notices;
                    // The same key as in commitVoucher, so a note and another voucher saving one
                    // code take turns.
                    lockSeries(c, QStringLiteral("post:") + vcode.toUpper());
                    if (voucherCodeUse(vcode, draft.tc, &c) == CodeUse::Free) break;
                }
            }
            // The draft is const and may hold a number that has given way, so the rows are built
            // from a copy with the number now held.
            NoteDraft held = draft;
            held.number = number;
            QList<Voucher> lines = buildNotePosting(held, vcode);
            told << postInSave(lines, number, draft.tc, c);
            tx->commit();
            tx.reset();
        },
        [&] { tx.reset(); }, [](const AppError &e) { return e.message(); });
    // The code and number are handed out only after a completed save; the numbering and posting
    // notices go before those of the outcome.
    if (out.outcome.done) {
        out.vcode = vcode;
        out.number = number;
        out.outcome.notices = told + out.outcome.notices;
    }
    return out;
}

LoadedNote loadNote(const QString &number, TxCode tc, Connection *conn)
{
    LoadedNote out;
    const Recordset rs = openRecordset(
        QStringLiteral(
            "select vcode, vdate, active, narr, supplcode, drcr, acode, amt, vchrtype from accounts "
            "where billno = ? and tc = ? order by acode"),
        {number.trimmed(), txCodeText(tc)}, {.conn = conn});
    Recordset r = rs;
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        out.found = true;
        out.number = number.trimmed();
        out.vcode = r.text("vcode").trimmed();
        out.date = r.date("vdate").date();
        out.active = r.text("active");
        out.narration = r.text("narr");
        // The note account's row is saved without a supplier, so the first one found is kept
        // instead of being overwritten by a later blank.
        if (out.supplier.trimmed().isEmpty()) out.supplier = r.text("supplcode").trimmed();
        // The amount comes from the note account's row, because the party's may be split into
        // shares with a row of 0 beside them.
        if (r.text("drcr").trimmed().toUpper() == partySide(tc)) {
            out.party = r.text("acode").trimmed();
        } else {
            out.noteAccount = r.text("acode").trimmed();
            out.amount = toNumber(r.value("amt"));
        }
        out.voucherType = r.text("vchrtype");
    }
    return out;
}

// Any row will do, as all rows of a note are built with the same number.
QString noteNumberOf(const QString &vcode, Connection *conn)
{
    SqlResult q = connOrMain(conn).run(
        QStringLiteral("select billno from accounts where vcode = ? and tc in ('CN','DN')"),
        {vcode.trimmed()});
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

Outcome noteMayBeDeleted(const QDate &date)
{
    return readingTheLocks([&] {
        const QString locked = lockDatesRefusal(QDateTime(date, QTime(0, 0)));
        // The date is judged before the right, so a locked date is the reason given when both
        // stand in the way.
        if (!locked.isEmpty()) return Outcome::refused(locked);
        if (!hasTransRight(QStringLiteral("VCH"), 2))
            return Outcome::refused(QStringLiteral("You are not Allowed to Delete Record."));
        return Outcome{true};
    });
}

Outcome deleteNote(const QString &number, TxCode tc, const QDate &date, Connection *conn)
{
    // Asked again here even if the form has asked before. The rows are then picked by number and
    // transaction code, with the voucher code left empty.
    Outcome allowed = noteMayBeDeleted(date);
    if (!allowed.done) return allowed;
    return delPostings(QString(), txCodeText(tc), number.trimmed(), QStringLiteral("CLIENT"), conn);
}

} // namespace drav
