/*
 * Checks, builds, saves and reloads cash and bank receipts and payments. A draft's party lines
 * become posting rows on one side, a single cash or bank row carries the total on the other, and a
 * bill-wise voucher with a supplier gets two more rows. Saving runs the checks first, then settles
 * the voucher number, builds the rows and hands them to commitVoucher with a hook that settles the
 * receipt number. Loading reverses this by the debit or credit side and the supplier pair's mark,
 * so a change to how rows are built must be matched in loadCashBank.
 */
#include "accounts/vouchers/CashBankVoucher.h"

#include "accounts/posting/VoucherNumbers.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/SeriesLock.h"
#include "core/numbering/VoucherCode.h"
#include "core/settings/TypedSettings.h"

#include <cmath>

namespace drav {

namespace {

// Amounts are compared as whole hundredths, since sums of doubles drift: 0.1 + 0.2 is not exactly
// 0.3, but both give 30 here.
qint64 paise(double amount)
{
    return std::llround(amount * 100.0);
}

QString folded(const QString &s)
{
    return s.trimmed().toUpper();
}

// Both the voucher's switch and the line's own flag must be on before a line is split over
// references.
bool adjusted(const CashBankDraft &draft, const JournalLine &jl)
{
    return draft.billWise && jl.billWise;
}

// A line without shares and one with an empty list both give 0; a caller that must tell them apart
// has to test jl.shares itself.
double sharesTotal(const JournalLine &jl)
{
    double sum = 0;
    if (jl.shares)
        for (const RefShare &s : *jl.shares)
            sum += s.amount;
    return sum;
}

// The cash or bank line for the total. It names the party as contra account when every line has the same one,
// and carries the first line's cheque details, less a number or bank that differs on another line.
Voucher contraLine(const CashBankDraft &draft, const QList<JournalLine> &lines)
{
    Voucher c;
    c.acode = draft.account.trimmed();
    c.amt = cashBankTotal(draft);
    c.desc = draft.narration;
    // The cash side is debited by a receipt and credited by a payment, opposite to the party rows
    // in buildCashBankPosting. loadCashBank finds the header row by this side.
    c.drCr = draft.receipt ? QStringLiteral("D") : QStringLiteral("C");
    c.contraCode.clear();
    if (lines.isEmpty()) return c;
    const Voucher &first = lines.first().line;
    // The flags start true and are only ever cleared, so a voucher with one line keeps all its
    // details.
    bool oneParty = true;
    bool oneCheque = true;
    bool oneBank = true;
    for (const JournalLine &jl : lines) {
        oneParty = oneParty && folded(jl.line.acode) == folded(first.acode);
        oneCheque = oneCheque && folded(jl.line.chequeNo) == folded(first.chequeNo);
        oneBank = oneBank && folded(jl.line.bankName) == folded(first.bankName);
    }
    // Cheque details are copied only when there is one party. Two lines of the same party with
    // cheques 101 and 102 on one bank keep the bank name and the first cheque date but no cheque
    // number.
    if (oneParty && !first.acode.trimmed().isEmpty()) {
        c.contraCode = first.acode;
        c.chequeNo = oneCheque ? first.chequeNo : QString();
        c.bankName = oneBank ? first.bankName : QString();
        c.chequeDate = first.chequeDate;
    }
    return c;
}

// The supplier pair moves the total through the supplier's ledger; its rows are marked so that loading the
// voucher leaves them out. `stamp` writes the voucher's header values into a row.
QList<Voucher> supplierPair(const CashBankDraft &draft, const Voucher &contra,
                            const std::function<void(Voucher &)> &stamp, Connection *conn)
{
    // For a receipt of 500, the cash account already has its debit of 500; the pair debits the
    // supplier and credits cash with 500 each. Cash then nets to zero, the supplier holds the
    // debit, and the pair balances by itself.
    Voucher first;
    stamp(first);
    first.acode = draft.supplier.trimmed();
    first.drCr = contra.drCr;
    first.amt = contra.amt;
    first.desc = getCodeField(first.acode, QStringLiteral("CLIENT"), QStringLiteral("name"), conn).trimmed();
    first.contraCode = contra.acode;
    first.refNo = kSupplierPairRef;
    // Copied only once the first row is complete, so the header values, the amount and the mark
    // are the same on both rows.
    Voucher second = first;
    second.acode = contra.acode;
    second.drCr = draft.receipt ? QStringLiteral("C") : QStringLiteral("D");
    second.desc = draft.narration;
    second.contraCode = first.acode;
    return {first, second};
}

// The number a voucher is saved under, what the numbering told on the way, and the outcome that stops the
// save instead (asking or refused).
struct NumberCheck {
    // Holds a number to use only when `stopped` is empty.
    QString vcode;
    QList<Notice> told;
    std::optional<Outcome> stopped;
};

// Before the save: a new voucher's number taken meanwhile is given up for the next free one, on Yes when the
// clerk typed it (without an answer yet the outcome asks); a proposed number gives way unasked.
NumberCheck confirmNumber(const QString &vcode, const CashBankDraft &draft, Connection &c,
                          const Answers &answers)
{
    NumberCheck check{vcode, {}, std::nullopt};
    // An edited voucher keeps its number, which its own rows already occupy.
    if (!draft.isNew) return check;
    QString held = vcode;
    // Each number drawn is tested again, since it may be taken too. A Yes in the answers holds for
    // every round, so the clerk is not asked twice.
    while (voucherCodeUse(held, draft.tc(), &c) != CodeUse::Free) {
        // An empty optional means the question has not been answered yet, which is different from
        // No.
        const std::optional<bool> reassign =
            draft.vcodeTyped ? answeredYes(answers, kReassignNumber) : std::optional<bool>(true);
        if (!reassign) {
            check.stopped =
                Outcome::asking({kReassignNumber,
                                 QStringLiteral("Sorry this Voucher No already occupied, Do you want me to "
                                                "reAssign the voucher Number "),
                                 MsgButtons::YesNo, MsgIcon::None});
            return check;
        }
        if (!*reassign) {
            check.stopped = Outcome::refused(QStringLiteral("Voucher No is already issued"));
            return check;
        }
        const NewVoucherCode next = newVoucherCode(draft.tc(), draft.date, &c);
        check.told << next.notices;
        // Numbering that offers the occupied number again would keep this loop running forever, so
        // the save stops with the notices gathered so far.
        if (next.code == held) {
            check.stopped = Outcome{false, check.told, {}};
            return check;
        }
        held = next.code;
    }
    check.vcode = held;
    return check;
}

} // namespace

TxCode cashBankTc(bool bank, bool receipt)
{
    if (bank) return receipt ? TxCode::BankReceipt : TxCode::BankPayment;
    return receipt ? TxCode::CashReceipt : TxCode::CashPayment;
}

// The sum is not rounded; it gives the contra row its amount, and saveCashBank rounds it to paise
// before testing it.
double cashBankTotal(const CashBankDraft &draft)
{
    double sum = 0;
    for (const JournalLine &jl : draft.lines)
        sum += jl.line.amt;
    return sum;
}

QList<Voucher> buildCashBankPosting(const CashBankDraft &draft, Connection *conn)
{
    const QString tc = txCodeText(draft.tc());
    const QString vdate = isoDateTime(QDateTime(draft.date, QTime(0, 0)));
    const QString active = markActive(draft.mark);
    const QString vcode = draft.vcode.trimmed();
    // One function writes the header values into party, contra and supplier rows alike, so the
    // rows of a voucher cannot differ in code, date, type or mark.
    const auto stamp = [&](Voucher &l) {
        l.tc = tc;
        l.voucherCode = vcode;
        l.voucherDate = vdate;
        l.receiptNo = draft.receiptNo.trimmed();
        l.voucherType = draft.voucherType.trimmed();
        l.active = active;
    };
    QList<Voucher> out;
    for (const JournalLine &jl : draft.lines) {
        Voucher l = jl.line;
        stamp(l);
        l.contraCode = draft.account.trimmed();
        // Party rows take the side opposite to the cash row: credit for a receipt, debit for a
        // payment.
        l.drCr = draft.receipt ? QStringLiteral("C") : QStringLiteral("D");
        if (!draft.lineNarration) l.desc = draft.narration;
        if (draft.billWise && draft.askSupplier) l.supplier = draft.supplier.trimmed();
        // Without bill-wise adjustment, an empty bill number is stored as blanks of the fixed
        // bill-number width.
        if (!draft.billWise && l.billNo.trimmed().isEmpty()) l.billNo = getSpaces(app().blankBillLen);
        if (!adjusted(draft, jl)) {
            out << l;
            continue;
        }
        // The line already has its header values, side and contra account when it is split.
        out += shareRows(l, jl.shares);
    }
    // Built from the draft's lines and not from the split rows, so its amount is the voucher's
    // total however many references the lines are shared over.
    Voucher contra = contraLine(draft, draft.lines);
    stamp(contra);
    out << contra;
    if (draft.billWise && draft.askSupplier && !draft.supplier.trimmed().isEmpty())
        out += supplierPair(draft, contra, stamp, conn);
    // Done last, so that empty entry lines and zero rows of any kind are left out together.
    out.removeIf([](const Voucher &l) { return l.amt == 0; });
    return out;
}

// One cash or bank row is enough for Own, whatever other rows carry the code. Other is returned
// only after all rows have been seen, and Free when there are none.
CodeUse cashBankCodeUse(const QString &vcode, Connection *conn)
{
    SqlResult q =
        connOrMain(conn).run(QStringLiteral("select tc from accounts where vcode = ?"), {vcode.trimmed()});
    CodeUse use = CodeUse::Free;
    while (q.next()) {
        const QString tc = folded(toText(q.value(0)));
        if (tc == QLatin1String("CR") || tc == QLatin1String("CP") || tc == QLatin1String("BR") ||
            tc == QLatin1String("BP"))
            return CodeUse::Own;
        use = CodeUse::Other;
    }
    return use;
}

// Looks at receipts only, cash and bank together. Excluding the voucher's own code lets an edited
// receipt keep its number.
bool receiptNoTaken(const QString &receiptNo, const QString &vcode, Connection *conn)
{
    // A blank code (a new voucher) is bound as text, never as NULL, which would match no row.
    SqlResult q = connOrMain(conn).run(
        QStringLiteral("select 1 from accounts where rectno = ? and (tc = 'BR' or tc = 'CR') and vcode <> ?"),
        {receiptNo.trimmed(), vcode.isNull() ? QStringLiteral("") : vcode.trimmed()});
    return q.next();
}

VoucherSave saveCashBank(const CashBankDraft &draft, const QDate &today, Connection *conn,
                         const Answers &answers)
{
    Connection &c = connOrMain(conn);
    const SettingsAtSave settingsAtSave(c);
    const auto refuse = [](const QString &text) { return VoucherSave{std::nullopt, Outcome::refused(text)}; };
    const QString typedCode = draft.vcode.trimmed();
    if (typedCode.isEmpty()) return refuse(QStringLiteral("Voucher code cannot be empty"));
    // One line with an account code is enough to pass; this does not require a code on every line.
    const bool anyAccount = std::any_of(draft.lines.cbegin(), draft.lines.cend(), [](const JournalLine &jl) {
        return !jl.line.acode.trimmed().isEmpty();
    });
    if (!anyAccount) return refuse(QStringLiteral("Please Enter Some details for the voucher "));
    if (draft.account.trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the ") +
                      (draft.bank ? QStringLiteral("BANK") : QStringLiteral("CASH")) +
                      QStringLiteral(" account"));
    const VoucherSaveAsk ask{VoucherWindow::Voucher, draft.tc(), typedCode, draft.date, draft.isNew, today};
    // A value here means the save is refused, and an empty optional lets it go on.
    if (std::optional<VoucherSave> locked = refusedBeforeSave(ask, c)) {
        locked->outcome.tell(QStringLiteral("Not Saved"));
        return *locked;
    }
    // Shares of 33.33, 33.33 and 33.34 add up to 10000 paise and so match a line of 100.00,
    // whatever the binary sum is.
    for (const JournalLine &jl : draft.lines) {
        if (jl.line.amt < 0) return refuse(QStringLiteral("An amount cannot be negative"));
        // A line left unadjusted would post less than the total; say so instead of a mismatch.
        if (adjusted(draft, jl) && jl.line.amt != 0 &&
            (!jl.shares || paise(sharesTotal(jl)) != paise(jl.line.amt)))
            return refuse(QStringLiteral("Please adjust the entire Amount "));
    }
    // Negative amounts were refused above, so this catches totals that come to no paise, such as
    // 0.004.
    if (paise(cashBankTotal(draft)) <= 0)
        return refuse(QStringLiteral("Cannot save a voucher without an amount"));
    // Comes after the other checks, so the clerk is not asked about a number for a voucher that
    // would be refused anyway.
    const NumberCheck number = confirmNumber(typedCode, draft, c, answers);
    if (number.stopped) return {std::nullopt, *number.stopped};
    const QString &vcode = number.vcode;
    // The draft is constant, so the confirmed number goes into a copy; the rows must be built from
    // that copy or they would carry the typed code.
    CashBankDraft held = draft;
    held.vcode = vcode;
    // Empty for a payment, which makes the hook below return without locking or checking anything.
    const QString proposed = draft.receipt ? draft.receiptNo.trimmed() : QString();
    QString receiptNo = proposed;
    // A typed number, or that of an existing receipt, is never replaced; if it is taken, the save
    // is refused.
    const bool mayDraw = draft.isNew && !draft.receiptNoTyped;
    // Works on the rows through the connection it is given, so the lock, the check and the draw of
    // a new number all use that connection. The final number is left in receiptNo, which is read
    // after the commit.
    const auto receiptFree = [&](Connection &tx, const QString &code, QList<Voucher> &lines) {
        // Each call starts again from the number the built rows carry.
        receiptNo = proposed;
        if (receiptNo.isEmpty()) return;
        // Receipt numbers are one series over cash and bank receipts; two PCs holding one number take turns,
        // and the second draws the next free one when its number was only proposed.
        for (int tries = 0;; ++tries) {
            // The lock must come before the check; otherwise two PCs could both find the number
            // free. Upper case makes spellings that differ only in case share one lock.
            lockSeries(tx, QStringLiteral("rectno:") + receiptNo.toUpper());
            if (!receiptNoTaken(receiptNo, code, &tx)) break;
            // Up to 20 further numbers are tried after the proposed one; if the last is taken as
            // well, next stays empty and the save is refused.
            const QString next =
                mayDraw && tries < 20
                    ? newReceiptNo(QDateTime(draft.date, QTime(0, 0)),
                                   draft.bank ? QStringLiteral("BANK") : QStringLiteral("CASH"), &tx)
                    : QString();
            // Drawing the same number again would only repeat the check, so it counts as a failure
            // too.
            if (next.isEmpty() || next.compare(receiptNo, Qt::CaseInsensitive) == 0)
                throw Refusal{QStringLiteral("Receipt number already issued ")};
            receiptNo = next;
        }
        // The rows were built with the proposed number, so those that carry it get the one finally
        // held.
        for (Voucher &l : lines)
            if (l.receiptNo.trimmed().compare(proposed, Qt::CaseInsensitive) == 0) l.receiptNo = receiptNo;
    };
    // The request made for the early check holds the typed code; the commit needs the confirmed
    // one.
    VoucherSaveAsk committed = ask;
    committed.key = vcode;
    VoucherSave saved = commitVoucher(buildCashBankPosting(held, &c), committed, c, receiptFree);
    // A save that did not go through reports no receipt number, since the one held was not used.
    if (saved.outcome.done) saved.number = receiptNo;
    // Numbering notices come first, in the order in which things happened.
    saved.outcome.notices = number.told + saved.outcome.notices;
    return saved;
}

LoadedCashBank loadCashBank(const QString &vcode, Connection *conn)
{
    LoadedCashBank out;
    SqlResult q = connOrMain(conn).run(
        QStringLiteral("select tc from accounts where vcode = ? and tc in ('CR','CP','BR','BP')"),
        {vcode.trimmed()});
    // A code that is unused, or used only by other kinds of voucher, returns with found still
    // false.
    if (!q.next()) return out;
    out.tc = txCodeFrom(toText(q.value(0)));
    if (!out.tc) return out;
    LoadedVoucher v = loadVoucher(vcode.trimmed(), *out.tc, conn);
    if (!v.found) return out;
    out.found = true;
    out.bank = *out.tc == TxCode::BankReceipt || *out.tc == TxCode::BankPayment;
    out.receipt = *out.tc == TxCode::CashReceipt || *out.tc == TxCode::BankReceipt;
    out.vcode = v.vcode;
    out.date = v.date;
    out.voucherType = v.voucherType;
    const QString cashSide = out.receipt ? QStringLiteral("D") : QStringLiteral("C");
    bool headerSet = false;
    for (const JournalLine &jl : v.lines) {
        const Voucher &l = jl.line;
        // Skipped before anything is read from the row. On a receipt the pair's first row is a
        // debit to the supplier, which could otherwise be taken for the cash row.
        if (l.refNo.trimmed() == kSupplierPairRef) continue;
        out.active = l.active;
        // The contra row is built without a supplier, so a blank must not wipe out the one found
        // on a party row.
        if (!l.supplier.trimmed().isEmpty()) out.supplier = l.supplier;
        if (out.receipt) out.receiptNo = l.receiptNo;
        // Only the first row on the cash side becomes the header; a later one on that side is kept
        // as an ordinary line.
        if (!headerSet && folded(l.drCr) == cashSide) {
            headerSet = true;
            out.account = l.acode;
            out.accountGroup =
                getCodeField(l.acode, QStringLiteral("CLIENT"), QStringLiteral("grp"), conn).trimmed();
            out.total = l.amt;
            out.narration = l.desc;
            // On a payment this field holds the cash row's bill number instead, and editDraft does
            // not pass it on.
            if (!out.receipt) out.receiptNo = l.billNo.trimmed();
            continue;
        }
        out.lines << jl;
    }
    return out;
}

CashBankDraft editDraft(const LoadedCashBank &v)
{
    CashBankDraft d;
    d.bank = v.bank;
    d.receipt = v.receipt;
    d.vcode = v.vcode;
    d.date = v.date;
    d.account = v.account;
    d.narration = v.narration;
    d.receiptNo = v.receipt ? v.receiptNo : QString();
    d.supplier = v.supplier;
    // Makes a later save keep both the voucher number and the receipt number instead of drawing
    // new ones.
    d.isNew = false;
    d.mark = markStatusOf(v.active);
    d.voucherType = v.voucherType;
    // The lines go over with the shares they were loaded with. The switches billWise, askSupplier
    // and lineNarration are not part of what was loaded and stay at their defaults until the
    // caller sets them.
    d.lines = v.lines;
    return d;
}

} // namespace drav
