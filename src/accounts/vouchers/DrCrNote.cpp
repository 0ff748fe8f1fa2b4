#include "accounts/vouchers/DrCrNote.h"

#include "accounts/posting/LockDates.h"
#include "accounts/posting/PostingDelete.h"
#include "accounts/posting/VoucherPosting.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/SeriesLock.h"
#include "core/numbering/VoucherCode.h"
#include "core/rights/Rights.h"

#include <cmath>

namespace drav {

namespace {

qint64 paise(double amount)
{
    return std::llround(amount * 100.0);
}

bool isCredit(const QString &tc)
{
    return tc.trimmed().toUpper() != QLatin1String("DN");
}

QString partySide(const QString &tc)
{
    return isCredit(tc) ? QStringLiteral("C") : QStringLiteral("D");
}

bool checksPass(const NoteDraft &draft, Connection &c)
{
    if (draft.number.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Credit Note no cannot be empty"));
        return false;
    }
    if (draft.party.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Client Account code cannot be empty"));
        return false;
    }
    if (draft.noteAccount.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Credit Note Account code cannot be empty"));
        return false;
    }
    // A note of 0 would post no rows at all, and a negative one the wrong way round.
    if (paise(draft.amount) <= 0) {
        msgBox(QStringLiteral("Please enter an amount above zero"));
        return false;
    }
    if (!chkLockDates(QDateTime(draft.date, QTime(0, 0)), true)) return false;
    if (!hasTransRight(QStringLiteral("VCH"), draft.isNew ? 0 : 1)) {
        msgBox(draft.isNew ? QStringLiteral("You are not Allowed to Add Record.")
                           : QStringLiteral("You are not Allowed to Edit Record."));
        return false;
    }
    if (isBillAdjust(draft.party, &c)) {
        double sum = 0;
        if (draft.shares)
            for (const RefShare &s : *draft.shares)
                sum += s.amount;
        if (!draft.shares || paise(sum) != paise(draft.amount)) {
            msgBox(QStringLiteral("Please adjust the entire Amount "));
            return false;
        }
    }
    return true;
}

} // namespace

QString noteName(const QString &tc)
{
    return isCredit(tc) ? QStringLiteral("Credit Note ") : QStringLiteral("Debit Note ");
}

QString nextNoteNumber(const QString &tc, Connection *conn)
{
    SqlResult q = connOrMain(conn).run(QStringLiteral("select max(billno) from accounts where tc = ?"), {tc});
    if (!q.next() || q.value(0).isNull()) return {};
    const QString last = getStrVal(q.value(0)).trimmed();
    return last.isEmpty() ? QString() : nextCode(last);
}

bool noteNumberUsed(const QString &number, const QString &tc, Connection *conn)
{
    SqlResult q = connOrMain(conn).run(QStringLiteral("select 1 from accounts where billno = ? and tc = ?"),
                                       {number.trimmed(), tc});
    return q.next();
}

QList<Voucher> buildNotePosting(const NoteDraft &draft, const QString &vcode)
{
    Voucher party;
    party.tc = draft.tc;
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
        party.amt = 0;
    }
    out << party;
    Voucher note = party;
    note.acode = draft.noteAccount.trimmed();
    note.drCr = isCredit(draft.tc) ? QStringLiteral("D") : QStringLiteral("C");
    note.amt = draft.amount;
    note.supplier.clear();
    note.contraCode = party.acode;
    out << note;
    return out;
}

std::optional<QString> saveNote(const NoteDraft &draft, Connection *conn)
{
    Connection &c = connOrMain(conn);
    if (!checksPass(draft, c)) return std::nullopt;
    const QString number = draft.number.trimmed();
    try {
        Transaction tx(c);
        lockSeries(c, QStringLiteral("note:") + draft.tc + QLatin1Char(':') + number.toUpper());
        // Checked again with the number held: a note another PC saved meanwhile is never replaced.
        if (draft.isNew && noteNumberUsed(number, draft.tc, &c)) {
            msgBox(QStringLiteral("This Number already exist"));
            return std::nullopt;
        }
        QString vcode = draft.vcode.trimmed();
        if (vcode.isEmpty()) {
            for (int tries = 0;; ++tries) {
                if (tries == 20) {
                    msgBox(QStringLiteral("No free voucher number was found. Please try again"));
                    return std::nullopt;
                }
                QDate d = draft.date;
                vcode = newVoucherCode(draft.tc, d, &c);
                lockSeries(c, QStringLiteral("post:") + vcode.toUpper());
                if (voucherCodeUse(vcode, draft.tc, &c) == CodeUse::Free) break;
            }
        }
        QList<Voucher> lines = buildNotePosting(draft, vcode);
        postVoucher(lines, {}, number, draft.tc, QStringLiteral("CLIENT"), &c);
        tx.commit();
        return vcode;
    } catch (const AppError &) {
        return std::nullopt; // the posting has shown why; nothing was written
    }
}

LoadedNote loadNote(const QString &number, const QString &tc, Connection *conn)
{
    LoadedNote out;
    const Recordset rs = openRecSet(
        QStringLiteral(
            "select vcode, vdate, active, narr, supplcode, drcr, acode, amt, vchrtype from accounts "
            "where billno = ? and tc = ? order by acode"),
        {number.trimmed(), tc}, {.conn = conn});
    Recordset r = rs;
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        out.found = true;
        out.number = number.trimmed();
        out.vcode = r.text("vcode").trimmed();
        out.date = r.date("vdate").date();
        out.active = r.text("active");
        out.narration = r.text("narr");
        if (out.supplier.trimmed().isEmpty()) out.supplier = r.text("supplcode").trimmed();
        if (r.text("drcr").trimmed().toUpper() == partySide(tc)) {
            out.party = r.text("acode").trimmed();
        } else {
            out.noteAccount = r.text("acode").trimmed();
            out.amount = getNumVal(r.value("amt"));
        }
        out.voucherType = r.text("vchrtype");
    }
    return out;
}

QString noteNumberOf(const QString &vcode, Connection *conn)
{
    SqlResult q = connOrMain(conn).run(
        QStringLiteral("select billno from accounts where vcode = ? and tc in ('CN','DN')"),
        {vcode.trimmed()});
    return q.next() ? getStrVal(q.value(0)).trimmed() : QString();
}

bool noteMayBeDeleted(const QDate &date)
{
    if (!chkLockDates(QDateTime(date, QTime(0, 0)), true)) return false;
    if (!hasTransRight(QStringLiteral("VCH"), 2)) {
        msgBox(QStringLiteral("You are not Allowed to Delete Record."));
        return false;
    }
    return true;
}

bool deleteNote(const QString &number, const QString &tc, const QDate &date, Connection *conn)
{
    if (!noteMayBeDeleted(date)) return false;
    try {
        return delPostings(QString(), tc, number.trimmed(), QStringLiteral("CLIENT"), conn);
    } catch (const AppError &) {
        return false;
    }
}

} // namespace drav
