#pragma once

#include "accounts/vouchers/VoucherKit.h"
#include "accounts/vouchers/VoucherSaveJudge.h"
#include "core/Outcome.h"
#include "core/numbering/TxCode.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace drav {

class Connection;

// One reference of a party and the part of a line's amount put against it.
struct RefShare {
    QString refNo; // as stored, blanks included
    double amount = 0;
};

// One line of a voucher as its grid holds it. A bill-wise line posts its confirmed shares instead of itself.
struct JournalLine {
    Voucher line;
    bool billWise = false;
    std::optional<QList<RefShare>> shares; // the confirmed adjustment; none: not adjusted (or cancelled)
};

// The rows a bill-wise line posts: the line once for each non-zero share, with the share's reference and
// amount.
QList<Voucher> shareRows(const Voucher &line, const std::optional<QList<RefShare>> &shares);

// What a voucher form holds when it saves: the header and the grid's lines in grid order.
struct JournalDraft {
    TxCode tc = TxCode::Journal;
    QString vcode;
    QDate date;
    QString narration; // the voucher's narration, copied into every line unless lines keep their own
    QString refNo;     // written into every line's billno when `askRefNo`
    bool isNew = true;
    bool askRefNo = false;
    bool lineNarration = false;
    MarkStatus mark = MarkStatus::None;
    QString voucherType; // chosen with Alt+F5; blank keeps the lines' own
    QList<JournalLine> lines;
};

// The rows to post, rebuilt from the draft at every save (the draft is not changed): header values written
// into each line, bill-wise lines replaced by one line per non-zero share, contra accounts, voucher type and
// mark status. Lines of amount 0 are left out.
QList<Voucher> buildPostingList(const JournalDraft &draft);

// Debit and credit totals of the draft's lines as the grid shows them (negative amounts left out).
struct DraftTotals {
    double debit = 0;
    double credit = 0;
};
DraftTotals draftTotals(const JournalDraft &draft);

// A saved voucher loaded for viewing or editing: only rows of its own transaction code. Consecutive rows of a
// bill-wise ledger on one side come back as one line carrying their shares.
struct LoadedVoucher {
    bool found = false;
    QString vcode;
    QDate date;
    QString active;      // of the first row
    QString voucherType; // of the last row
    QString billNo;      // of the last row
    QString narration;   // of the last line
    QList<JournalLine> lines;
};
LoadedVoucher loadVoucher(const QString &vcode, TxCode tc, Connection *conn = nullptr);

// Where a typed voucher number stands: free, a voucher of this transaction code, or used by another one
// (which counts as taken: this form neither shows nor replaces it).
enum class CodeUse { Free, Own, Other };
CodeUse voucherCodeUse(const QString &vcode, TxCode tc, Connection *conn = nullptr);

// True when another voucher of the transaction code carries the reference number in its billno.
bool refNoUsedElsewhere(const QString &refNo, TxCode tc, const QString &vcode, Connection *conn = nullptr);

// How a voucher save ended: the saved number, or none when refused, and what the form shows and asks.
struct VoucherSave {
    std::optional<QString> vcode;
    Outcome outcome;
    QString number; // a receipt's or a note's own number as saved (a proposed one may have given way)
    // What refused it when the judge of a voucher's save did, before the save or inside it: the window then
    // hands the keyboard where that says.
    StoredRefusal storedRefusal = StoredRefusal::None;
};

// Saves the draft in one transaction: the judge of a voucher's save (lock dates, the add or modify right, the
// lock of an edited voucher), the number, the totals (equal to the paisa, not all zero), then the posting. A
// new voucher whose number was taken meanwhile gets the next free number under the series lock, so it never
// replaces rows it did not load. Refusals come back in the outcome; nothing is shown here.
VoucherSave saveJournal(const JournalDraft &draft, const QDate &today, Connection *conn = nullptr);

// The judge of a voucher's save asked before the save opens its transaction: its refusal as the save's
// answer, or a database that fails meanwhile in the words every save uses; none when the save may go on.
std::optional<VoucherSave> refusedBeforeSave(const VoucherSaveAsk &ask, Connection &c);

// The writing step of the journal and cash and bank windows' saves, in one transaction on `c`: the series
// lock of the number, the judge of the voucher's save asked again, the number confirmed (a new voucher whose
// number was taken meanwhile gets the next free one) or, for an edit, no rows of another transaction code
// under it; then `check` with the number held and the rows about to be posted (it throws a Refusal to stop
// the save, or sets what it confirmed on the rows), and the posting. Refusals roll back and come back in the
// outcome.
using HeldCheck = std::function<void(Connection &c, const QString &vcode, QList<Voucher> &lines)>;
VoucherSave commitVoucher(QList<Voucher> lines, const VoucherSaveAsk &ask, Connection &c,
                          const HeldCheck &check = {});

// Posts a voucher's rows to the ledgers inside a save's open transaction; a refused posting stops the save
// with its Refusal. Returns what the posting tells while going on.
[[nodiscard]] QList<Notice> postInSave(QList<Voucher> &lines, const QString &billNo, TxCode tc,
                                       Connection &c);

// Deletes the voucher's rows of its own transaction code after the lock dates, the cancel right and the
// screen lock; done when deleted, else the refusal for the form to show. A failure is raised.
Outcome deleteJournal(const QString &vcode, TxCode tc, const QDate &date, const QDate &today,
                      Connection *conn = nullptr);

// The transaction code of a saved voucher's rows (upper case), empty when none has the code.
QString storedVoucherTc(const QString &vcode, Connection *conn = nullptr);

// The opener other forms call to show a saved voucher (drill-downs from ledgers and bills). The program
// installs the journal voucher form's opener at start.
using VoucherOpener = std::function<void(const QString &vno)>;
void setVoucherOpener(VoucherOpener opener);
void openVoucher(const QString &vno);

} // namespace drav
