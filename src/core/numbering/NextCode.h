#pragma once

#include <QString>
#include <optional>

// Number series: a prefix and a numeric tail of fixed width (CA0000000, PO000000, S0000001).
namespace drav {

// The next code of the series, or nothing when the tail is all nines (the series is used up: it is never
// wrapped back to zeros). A code without a numeric tail, and the empty code, come back unchanged.
std::optional<QString> tryNextCode(const QString &code);
// The same; a used-up series raises error 111 "No new number can be generated in series " + the code.
QString nextCode(const QString &code);

} // namespace drav
