#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

class Connection;

// The code of a new voucher: the series prefix (BK for BP/BR, CA for CP/CR, else the transaction code),
// in the daily form ("syvpreset" yes, unless noDaily) the year digit, month letter and day character with
// a 3-digit running number, else a 6-digit running number; continued from the highest code posted and
// tested against the codes posted. Found under the series lock, so called inside the save's transaction
// the code is the voucher's own; outside one it is a proposal. A null date or 1 January 1900 stands for
// today. A used-up series goes on in the XX series, and the code carries the message that says so for the
// caller's outcome; once an XX code is the series' highest, its next codes come from the XX series too (by
// nextFallbackVoucherCode, without the message). `drawn` holds codes the caller's save has drawn already and
// not yet posted: they are passed over too (two used-up series of one save would otherwise meet in the XX
// series).
struct NewVoucherCode {
    QString code;
    QDate date;            // the day the code was made for: `vdate`, or today in its place
    QList<Notice> notices; // the XX series' message, when it is used
};
NewVoucherCode newVoucherCode(TxCode tc, const QDate &vdate, Connection *conn = nullptr, bool noDaily = false,
                              const QStringList &drawn = {});

// Whether some posting already carries the voucher code.
bool voucherCodeUsed(Connection &conn, const QString &code);

// The code after `code` in a daily series: a code of the day (`dayPrefix` and a three-digit number) runs on
// those three digits alone, so the 1st's JV7A1999 is its last (on days 1 to 9 the day character is a digit,
// and the whole tail would step into the 2nd's JV7A2000); any other code, typed or of another series, steps
// as tryNextCode steps it. Nothing when the run is used up.
std::optional<QString> nextDailyCode(const QString &code, const QString &dayPrefix);

// The first code from `candidate` on that no posting carries and `drawn` does not hold (the codes tryNextCode
// steps through, or nextDailyCode with a `dayPrefix`). A taken candidate goes on after the highest posted
// code of its run (the same characters before its number, a number of the same width), so a busy day costs
// one statement a save, not one per code posted since. None when the run is used up.
std::optional<QString> firstFreeVoucherCode(Connection &conn, const QString &candidate,
                                            const QStringList &drawn = {}, const QString &dayPrefix = {});

// The highest code posted that begins with `prefix`, whatever its kind or day; empty when there is none. Read
// as the code index's top entry: an aggregate over the range read every code of it at each save.
QString highestVoucherCodeOf(Connection &conn, const QString &prefix);

// The next free code of the XX series that every used-up series goes on in: after the highest XX code
// posted (XX0000001 for the first), under the XX series' own lock, so two used-up series never take the
// same code; codes in `drawn` (drawn by the same save, not yet posted) are passed over. Throws when the XX
// series itself is used up.
QString nextFallbackVoucherCode(Connection &conn, const QStringList &drawn = {});

} // namespace drav
