#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// One batch of an item as typed in the batch-wise entry: its number, manufacturing and expiry dates as
// typed, and up to three quantities.
struct BatchEntry {
    QString batch;
    QString mfgText;
    QString expiryText;
    double qty = 0;
    double qty2 = 0;
    double qty3 = 0;
    QDateTime expiry() const;
};

// Whether batch numbers are drawn from the counter "BCH" (setting "syisautobat").
bool autoBatchNumbers();

// The next batch number of the counter "BCH" that no item row uses yet; empty (with `message` set) when the
// counter has no row, does not advance or wraps, or when the number is one of `above` (the rows already
// typed).
QString nextAutoBatchNo(Connection &conn, const QStringList &above, QString *message);

} // namespace drav
