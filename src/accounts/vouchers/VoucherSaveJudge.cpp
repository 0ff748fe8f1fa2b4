#include "accounts/vouchers/VoucherSaveJudge.h"

#include "accounts/posting/LockDates.h"
#include "accounts/vouchers/VoucherKit.h"
#include "core/Utility.h"
#include "core/db/Connection.h"

namespace drav {

namespace {

// The kind of document the rights name the vouchers by ("VCH").
constexpr int kVoucherRightsKind = 7;

// A journal, cash or bank voucher's rows of its code and kind; a note's by its own number.
StoredDocument readStoredVoucher(Connection &conn, const VoucherSaveAsk &ask)
{
    const QString by = ask.window == VoucherWindow::Note ? QStringLiteral("billno") : QStringLiteral("vcode");
    SqlResult q = conn.run(QStringLiteral("select count(*), min(vdate) from accounts where ") + by +
                               QStringLiteral(" = ? and tc = ?"),
                           {ask.key.trimmed(), txCodeText(ask.tc)});
    StoredDocument d;
    if (!q.next() || toNumber(q.value(0)) == 0) return d;
    d.found = true;
    d.date = toDateTime(q.value(1));
    return d;
}

QString noRightWords(const VoucherSaveAsk &ask)
{
    if (ask.window != VoucherWindow::Note)
        return QStringLiteral(" You are not allowed to perform this action.");
    return ask.isNew ? QStringLiteral("You are not Allowed to Add Record.")
                     : QStringLiteral("You are not Allowed to Edit Record.");
}

} // namespace

SaveVerdict judgeVoucherSave(const VoucherSaveAsk &ask, Connection &conn)
{
    SaveCase c;
    c.rules.rightsKind = kVoucherRightsKind;
    c.rules.lockDates = true;
    // The notes know no old-entry lock: they open and save under the lock dates alone.
    if (ask.window != VoucherWindow::Note) c.rules.oldEntryLock = LockAge::WholeDays;
    c.isNew = ask.isNew;
    c.date = ask.date;
    c.now = QDateTime(ask.today, QTime(0, 0));
    if (!ask.isNew) c.stored = readStoredVoucher(conn, ask);
    const StoredRefusal refusal = judgeStoredSave(c, conn);
    const QDateTime typed(ask.date, QTime(0, 0));
    switch (refusal) {
    case StoredRefusal::DateLocked:
    case StoredRefusal::LockDated: {
        // The date typed is told by its lock date; a stored one outside, typed inside, by the period.
        const QString typedOutside = lockDatesRefusal(typed, conn);
        return {refusal, typedOutside.isEmpty() ? VoucherLocks::lockDatesMessage(conn) : typedOutside,
                MsgIcon::None};
    }
    case StoredRefusal::NoRight:
        return {refusal, noRightWords(ask), MsgIcon::None};
    case StoredRefusal::Locked:
        return {refusal, QStringLiteral("This voucher is locked and cannot be changed."), MsgIcon::None};
    case StoredRefusal::EditStopped:
    case StoredRefusal::Cancelled:
    case StoredRefusal::None:
        break;
    }
    return judgedVerdict(refusal, {}, MsgIcon::None);
}

void refuseVoucherInSave(const VoucherSaveAsk &ask, Connection &conn)
{
    throwIfRefused(judgeVoucherSave(ask, conn));
}

} // namespace drav
