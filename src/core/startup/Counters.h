#pragma once

#include <QString>

namespace drav {

class Connection;

// The twelve default document counters of ccounter, created when their code is missing.
void createDefaultCounters(Connection &conn);
// Inserts a counter row when its code is missing; an existing row is left as it is.
void ensureCounter(Connection &conn, const QString &code, const QString &name, const QString &firstValue);

// The next number of a counter, written back before it is returned. The counter row is locked first, so two
// PCs never draw the same number. `lastValue` receives the value read (it keeps the caller's value when the
// row is missing). Returns an empty text, after the counter's message, when a saved document already carries
// the number (the counter stays moved on). A code with no uniqueness rule raises 1122; a series at the end of
// its width raises 111.
QString getNextCounter(Connection &conn, const QString &code, QString &lastValue);

} // namespace drav
