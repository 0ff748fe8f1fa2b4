/*
 * Turns a keyed journal into rows of table accounts and back, and holds the save steps that other
 * voucher kinds share. A journal is judged, checked for balance and built into a posting list
 * before commitVoucher opens the transaction. Inside it the number is locked, the judgement
 * repeated, the number settled and the rows posted, so nothing is committed unless every step
 * passes. Loading folds bill-wise rows back into the lines they came from. The voucher opener at
 * the end is a callback set from outside, through which a voucher is opened by its number.
 */
#include "accounts/vouchers/JournalVoucher.h"

#include "accounts/posting/PostingDelete.h"
#include "accounts/posting/VoucherPosting.h"
#include "accounts/vouchers/VoucherSaveJudge.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/SeriesLock.h"
#include "core/numbering/TxCode.h"
#include "core/numbering/VoucherCode.h"
#include "core/settings/TypedSettings.h"
#include "core/wiring/Doors.h"

#include <cmath>

namespace drav {

namespace {

// Debit and credit are tested separately, so a line with a blank or unknown side is neither and
// adds to no total.
bool isDebit(const Voucher &l)
{
    return l.drCr.trimmed().toUpper() == QLatin1String("D");
}

bool isCredit(const Voucher &l)
{
    return l.drCr.trimmed().toUpper() == QLatin1String("C");
}

// Whole hundredths make the balance check exact: 0.1 + 0.2 against 0.3 compares 30 with 30.
qint64 paise(double amount)
{
    return std::llround(amount * 100.0);
}

// Being local to the function, the opener is created on first use and so is ready whenever other
// start-up code asks for it.
VoucherOpener &opener()
{
    static VoucherOpener o;
    return o;
}

// One stored row of table accounts as a voucher line (side upper case).
Voucher storedLine(const Recordset &r)
{
    Voucher l;
    l.voucherCode = r.text("vcode");
    l.voucherDate = isoDateTime(r.date("vdate"));
    l.tc = r.text("tc");
    l.billNo = r.text("billno");
    l.refNo = r.text("refno");
    l.voucherType = r.text("vchrtype");
    l.active = r.text("active");
    l.drCr = r.text("drcr").trimmed().toUpper();
    l.staxCategory = r.text("staxcatg");
    l.vfit = r.text("vfit");
    l.acode = r.text("acode");
    l.grp = r.text("grp");
    l.amt = toNumber(r.value("amt"));
    l.desc = r.text("narr");
    l.chequeNo = r.text("chqno");
    l.chequeDate = r.date("chqdt");
    l.bankName = r.text("bank");
    l.receiptNo = r.text("rectno");
    l.supplier = r.text("supplcode");
    return l;
}

} // namespace

// Each row is a full copy of the line with only the amount and refno changed. No shares, or shares
// of 0 alone, give an empty list.
QList<Voucher> shareRows(const Voucher &line, const std::optional<QList<RefShare>> &shares)
{
    QList<Voucher> out;
    if (!shares) return out;
    for (const RefShare &s : *shares) {
        if (s.amount == 0) continue;
        Voucher b = line;
        b.amt = s.amount;
        b.refNo = s.refNo;
        out << b;
    }
    return out;
}

// Counts whole line amounts, not their shares, and passes over lines of 0 or less.
DraftTotals draftTotals(const JournalDraft &draft)
{
    DraftTotals t;
    for (const JournalLine &jl : draft.lines) {
        if (jl.line.amt <= 0) continue;
        if (isDebit(jl.line))
            t.debit += jl.line.amt;
        else if (isCredit(jl.line))
            t.credit += jl.line.amt;
    }
    return t;
}

// A line C 500 with shares 300 and 200 beside a line D 500 first gives C 0, D 500, C 300, C 200;
// the C 0 row goes at the end. The draft itself stays unchanged.
QList<Voucher> buildPostingList(const JournalDraft &draft)
{
    QList<Voucher> lines, bills;
    for (const JournalLine &jl : draft.lines) {
        Voucher l = jl.line;
        l.tc = txCodeText(draft.tc);
        if (!draft.lineNarration) l.desc = draft.narration;
        l.voucherDate = isoDateTime(QDateTime(draft.date, QTime(0, 0)));
        l.voucherCode = draft.vcode.trimmed();
        if (draft.askRefNo) l.billNo = draft.refNo;
        // The shares take over the amount, so the line is zeroed to avoid posting it twice. A
        // bill-wise line without shares therefore posts nothing.
        if (jl.billWise) {
            l.amt = 0;
            bills += shareRows(l, jl.shares);
        }
        lines << l;
    }
    lines += bills;
    // Contra accounts are set once the share rows are in the list, so that these are covered too,
    // and before the zero rows are dropped.
    setContraAccounts(lines);
    const QString active = markActive(draft.mark);
    for (Voucher &l : lines) {
        // A blank voucher type in the draft leaves each line the type it already has.
        if (!draft.voucherType.trimmed().isEmpty()) {
            l.voucherType = draft.voucherType;
            l.tc = txCodeText(draft.tc);
        }
        l.active = active;
    }
    lines.removeIf([](const Voucher &l) { return l.amt == 0; });
    return lines;
}

// The active mark comes from the first row, the bill number, code and date from the last, and the
// narration and voucher type from the last row that began a line.
LoadedVoucher loadVoucher(const QString &vcode, TxCode tc, Connection *conn)
{
    LoadedVoucher out;
    // The lines in the order they were written, which is the order they were typed (a save writes them
    // afresh, a line's bill-wise shares one after another).
    Connection &c = connOrMain(conn);
    const Recordset rs = openRecordset(
        QStringLiteral(
            "select vcode, vdate, tc, billno, refno, vchrtype, active, drcr, staxcatg, vfit, acode, grp, "
            "amt, narr, chqno, chqdt, bank, rectno, supplcode from accounts where vcode = ? and tc = ? order "
            "by %1")
            .arg(c.isSqliteDb() ? QStringLiteral("rowid") : QStringLiteral("ctid")),
        {vcode, txCodeText(tc)}, {.conn = &c});
    if (rs.isEmpty()) return out;
    out.found = true;
    QString previous;
    QString previousSide;
    Recordset r = rs;
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        const QString acode = r.text("acode");
        const QString side = r.text("drcr").trimmed().toUpper();
        const double amt = toNumber(r.value("amt"));
        const bool billWise = isBillAdjust(acode, conn);
        if (out.lines.isEmpty()) out.active = r.text("active");
        out.billNo = r.text("billno");
        // Only neighbouring bill-wise rows of the same account and side are folded. Rows of 300
        // and 200 become one line of 500 with two shares, each keeping its own refno.
        if (billWise && !out.lines.isEmpty() && acode.trimmed().toUpper() == previous &&
            side == previousSide) {
            JournalLine &last = out.lines.last();
            last.line.amt += amt;
            last.shares->append({r.text("refno"), amt});
        } else {
            JournalLine jl{storedLine(r), billWise, std::nullopt};
            // The first share is stored as the line begins, so that the rows folded in above have
            // a list to join.
            if (billWise) jl.shares = QList<RefShare>{{jl.line.refNo, amt}};
            out.lines << jl;
            out.narration = jl.line.desc;
            out.voucherType = jl.line.voucherType;
        }
        out.vcode = r.text("vcode");
        out.date = r.date("vdate").date();
        previous = acode.trimmed().toUpper();
        previousSide = side;
    }
    return out;
}

// A single row of the asked kind settles it as Own, wherever it comes; Other is known only after
// all rows are read without one.
CodeUse voucherCodeUse(const QString &vcode, TxCode tc, Connection *conn)
{
    Connection &c = connOrMain(conn);
    SqlResult q = c.run(QStringLiteral("select tc from accounts where vcode = ?"), {vcode.trimmed()});
    CodeUse use = CodeUse::Free;
    while (q.next()) {
        if (toText(q.value(0)).trimmed().toUpper() == txCodeText(tc)) return CodeUse::Own;
        use = CodeUse::Other;
    }
    return use;
}

// The voucher's own rows are left out, so an edited voucher does not clash with its own reference
// number.
bool refNoUsedElsewhere(const QString &refNo, TxCode tc, const QString &vcode, Connection *conn)
{
    SqlResult q = connOrMain(conn).run(
        QStringLiteral("select 1 from accounts where billno = ? and tc = ? and vcode <> ?"),
        {refNo.trimmed(), txCodeText(tc), vcode.trimmed()});
    return q.next();
}

VoucherSave saveJournal(const JournalDraft &draft, const QDate &today, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const SettingsAtSave settingsAtSave(c);
    const VoucherSaveAsk ask{VoucherWindow::Voucher, draft.tc, draft.vcode, draft.date, draft.isNew, today};
    // These checks run before any transaction is opened, so a refusal here leaves nothing to undo.
    if (std::optional<VoucherSave> refused = refusedBeforeSave(ask, c)) return *refused;
    const auto refuse = [](const QString &text) { return VoucherSave{std::nullopt, Outcome::refused(text)}; };
    const QString vcode = draft.vcode.trimmed();
    if (vcode.isEmpty()) return refuse(QStringLiteral("Voucher code cannot be empty"));
    const DraftTotals totals = draftTotals(draft);
    // Totals that differ by less than half a paisa can still round alike and pass. Once the sides
    // are equal, testing the debit for 0 covers the credit as well.
    if (paise(totals.debit) != paise(totals.credit))
        return refuse(QStringLiteral("Debit not equal to credit. Please enter again"));
    if (paise(totals.debit) == 0) return refuse(QStringLiteral("Cannot save a voucher without an amount"));
    return commitVoucher(buildPostingList(draft), ask, c);
}

// An empty answer means the save may go on. It is only a first look: the transaction judges the
// same question again through refuseVoucherInSave.
std::optional<VoucherSave> refusedBeforeSave(const VoucherSaveAsk &ask, Connection &c)
{
    SaveVerdict verdict;
    const Outcome read = readingTheLocks([&] {
        verdict = judgeVoucherSave(ask, c);
        return Outcome{true};
    });
    // When the judgement could not be completed, that outcome is returned as it is, since the
    // verdict may not have been filled.
    if (!read.done) return VoucherSave{std::nullopt, read};
    if (!verdict.refused()) return std::nullopt;
    VoucherSave out{std::nullopt, Outcome::refused(verdict.text, verdict.icon)};
    out.storedRefusal = verdict.refusal;
    return out;
}

// Posts on the caller's connection, so the rows belong to the transaction the caller has open;
// committing is left to the caller. The bill number may be empty, as commitVoucher passes it.
QList<Notice> postInSave(QList<Voucher> &lines, const QString &billNo, TxCode tc, Connection &c)
{
    return postVoucher(lines, {}, billNo, txCodeText(tc), QStringLiteral("CLIENT"), &c);
}

VoucherSave commitVoucher(QList<Voucher> lines, const VoucherSaveAsk &ask, Connection &c,
                          const HeldCheck &check)
{
    const TxCode tc = ask.tc;
    // A working copy, because the number may change under way; the one finally used goes back in
    // the answer.
    QString vcode = ask.key.trimmed();
    std::optional<Transaction> tx;
    VoucherSave out;
    QList<Notice> told;
    out.outcome = runSave(
        [&] {
            tx.emplace(c);
            // Two PCs saving one number take turns: the second sees the first one's rows.
            lockSeries(c, QStringLiteral("post:") + vcode.toUpper());
            // Judged again inside, the number held: another PC may have set a lock, or taken a right away,
            // since the voucher was keyed.
            try {
                refuseVoucherInSave(ask, c);
            } catch (const StoredRefused &r) {
                // The outcome has no place for this refusal, so it is noted before the exception
                // ends the save.
                out.storedRefusal = r.refusal;
                throw;
            }
            if (ask.isNew) {
                // A number another PC saved meanwhile gives way to the next free one; that one is checked
                // again once held, as a third PC may be saving it at this moment.
                for (int tries = 0; voucherCodeUse(vcode, tc, &c) != CodeUse::Free; ++tries) {
                    // At most 20 new numbers are tried, so the loop ends even if each one turns
                    // out to be taken.
                    if (tries == 20)
                        throw Refusal{QStringLiteral("No free voucher number was found. Please try again")};
                    const NewVoucherCode next = newVoucherCode(tc, ask.date, &c);
                    vcode = next.code;
                    told << next.notices;
                    lockSeries(c, QStringLiteral("post:") + vcode.toUpper());
                }
            } else {
                // The posting replaces every row of the number; rows of another kind are not this form's to
                // replace.
                SqlResult other = c.run(QStringLiteral("select 1 from accounts where vcode = ? and tc <> ?"),
                                        {vcode, txCodeText(tc)});
                if (other.next())
                    throw Refusal{QStringLiteral("This voucher number is used by another kind of voucher")};
            }
            // The caller's own check runs once the number is final and before the commit, so it
            // can still stop the save by throwing.
            if (check) check(c, vcode, lines);
            // The rows were built under the number first asked for. If 12 gave way to 13, they
            // must be stamped again or they would be posted under 12.
            for (Voucher &l : lines)
                l.voucherCode = vcode;
            told << postInSave(lines, QString(), tc, c);
            tx->commit();
            tx.reset();
        },
        [&] { tx.reset(); }, [](const AppError &e) { return e.message(); });
    if (out.outcome.done) {
        out.vcode = vcode;
        out.outcome.notices = told + out.outcome.notices;
    }
    return out;
}

// Both the delete check and the screen lock must pass before any row is touched. The date is the
// caller's; it is not read from the stored rows.
Outcome deleteJournal(const QString &vcode, TxCode tc, const QDate &date, const QDate &today,
                      Connection *conn)
{
    Outcome allowed = VoucherLocks::mayDelete(date);
    if (!allowed.done) return allowed;
    allowed = readingTheLocks([&] {
        return VoucherLocks::screenLocked(date, today)
                   ? Outcome::refused(QStringLiteral("This voucher is locked and cannot be deleted."))
                   : Outcome{true};
    });
    if (!allowed.done) return allowed;
    return delPostings(vcode, txCodeText(tc), QString(), QStringLiteral("CLIENT"), conn);
}

// Answers from the first row found, in upper case, or with an empty text when the number is
// unused.
QString storedVoucherTc(const QString &vcode, Connection *conn)
{
    SqlResult q =
        connOrMain(conn).run(QStringLiteral("select tc from accounts where vcode = ?"), {vcode.trimmed()});
    return q.next() ? toText(q.value(0)).trimmed().toUpper() : QString();
}

// A later call replaces the earlier opener.
void setVoucherOpener(VoucherOpener o)
{
    opener() = std::move(o);
}

// The constant exists for the declaration its initialiser makes. The lambda looks at the opener
// when it is called, so one set later still counts.
[[maybe_unused]] const bool kVoucherOpenerDoor = declareDoor("VoucherOpener", [] { return bool(opener()); });

void openVoucher(const QString &vno)
{
    // Without an opener the request does nothing; calling an empty function object would throw.
    if (opener()) opener()(vno);
}

} // namespace drav
