#pragma once

#include "core/Outcome.h"

#include <QList>
#include <QString>

namespace drav {

class Connection;

// The twelve default document counters of ccounter, created when their code is missing.
void createDefaultCounters(Connection &conn);
// Inserts a counter row when its code is missing; an existing row is left as it is.
void ensureCounter(Connection &conn, const QString &code, const QString &name, const QString &firstValue);

// A number drawn from a counter: the number, the counter's value it was made from (empty when the row is
// missing) and what the user is told of it, in order.
struct CounterNumber {
    QString number;
    QString lastValue;
    QList<Notice> notices;
};

// The next number of a counter, written back before it is returned. The counter row is locked first, so two
// PCs never draw the same number. Numbers that saved documents already carry are passed over (up to a
// thousand of them; past that the number is empty and the notices say so, naming the last one tried); any
// other code than STY has notices only then. A
// stay order's number ("STY") is tested in the hospital's holds; it comes unchecked, with a notice, when
// the shop is not linked with Zu's admissions, and unchecked after what says why when Zu cannot be reached.
// A code with no uniqueness rule raises 1122; a series at the end of its width raises 111.
CounterNumber getNextCounter(Connection &conn, const QString &code);

} // namespace drav
