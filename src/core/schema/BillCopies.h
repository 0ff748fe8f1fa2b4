#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace drav {

// Prints one saved bill once per copy caption, in the list's order, through the bill printout the caller
// hands in (bill number, transaction code, caption); a blank caption prints nothing. Returns the copies
// printed.
using PrintBillCopy = std::function<void(const QString &billNo, const QString &tc, const QString &caption)>;
int printBillCopies(const QString &billNo, const QString &tc, const QStringList &captions,
                    const PrintBillCopy &print);

} // namespace drav
