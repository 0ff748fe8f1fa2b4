#pragma once

#include <QString>
#include <optional>

// Number series: a prefix and a numeric tail of fixed width (CA0000000, PO000000, S0000001).
namespace drav {

// The next code of the series, or nothing when the tail is all nines (the series is used up: it is never
// wrapped back to zeros). A code without a numeric tail, and the empty code, come back unchanged.
std::optional<QString> tryNextCode(const QString &code);
// The next code of a series whose running number is only its last `width` characters, as a daily voucher
// code's three after a day character that may be a digit itself (JV7A1999 is the end of the 1st's run, not
// a step to JV7A2000 of the 2nd). Nothing when the run is all nines or is not `width` digits.
std::optional<QString> tryNextCodeInRun(const QString &code, qsizetype width);
// The same; a used-up series raises error 111 "No new number can be generated in series " + the code.
QString nextCode(const QString &code);

} // namespace drav
