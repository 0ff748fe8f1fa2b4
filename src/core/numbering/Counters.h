#pragma once

#include <QString>

namespace drav {

class Connection;

// The bill-side counters of `ccounter` (code, name, cvalue: the last number handed out).

// Advances the counter and returns the new number, which is stored. The row is locked first, inside the
// caller's transaction (or one of its own), so two PCs never draw the same number. `value` receives the
// stored value (trimmed); with no row nothing is stored and the result advances what the caller passed.
// A series at the end of its width raises error 111.
QString getCounter(const QString &code, QString &value, const QString &prefix = {},
                   Connection *conn = nullptr);

// Puts a counter back or sets it, only while it still holds `expected` (or always with force); never
// inserts a row. A counter is never set blank: a blank value changes nothing. Returns true when the
// counter was changed.
bool setCounter(const QString &code, const QString &newValue, const QString &expected, bool force,
                Connection *conn = nullptr);

} // namespace drav
