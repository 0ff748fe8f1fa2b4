/*
 * Hands each caption that is not blank to the caller's print function, untrimmed, and counts the
 * calls made.
 */
#include "core/schema/BillCopies.h"

namespace drav {

int printBillCopies(const QString &billNo, const QString &tc, const QStringList &captions,
                    const PrintBillCopy &print)
{
    int printed = 0;
    for (const QString &caption : captions) {
        if (caption.trimmed().isEmpty()) continue;
        print(billNo, tc, caption);
        ++printed;
    }
    return printed;
}

} // namespace drav
