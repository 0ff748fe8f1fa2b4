#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// One document counter the running-counter window offers: its option button, the caption shown for it and
// its code in ccounter.
struct RunningCounter {
    const char *option;
    const char *caption;
    const char *code;
};
const QList<RunningCounter> &runningCounters();

// A counter as ccounter holds it.
struct StoredCounter {
    QString code;
    QString name;
    QString value; // cvalue
};

// The counters, in the order the database returns them.
QList<StoredCounter> counterRows(Connection &conn);

// A value typed for a counter: upper-cased (blanks kept), with the doubts it raises. A value without a run
// of digits at its end cannot be advanced; one below the number the counter last gave out (same prefix and
// width) would hand out numbers again.
struct CounterValueCheck {
    QString value;
    QStringList doubts;
};
CounterValueCheck checkCounterValue(Connection &conn, const QString &code, const QString &typed);

// Stores the value as the counter's last number; the next document of the kind takes the value plus one.
void setRunningCounter(Connection &conn, const QString &code, const QString &value);

} // namespace drav
