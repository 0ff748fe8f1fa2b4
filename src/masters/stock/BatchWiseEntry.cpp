/*
 * Draws batch numbers from the counter BCH until one is found that billtr does not hold, then
 * compares it with the rows still being typed. Each failure returns an empty string and the same
 * message.
 */
#include "masters/stock/BatchWiseEntry.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/Counters.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

namespace drav {

namespace {

const QString kNoBatch = QStringLiteral("sorry new batch no. cannot be generated, reset the counter.");

} // namespace

QDateTime BatchEntry::expiry() const
{
    return toDateTime(expiryText.trimmed());
}

bool autoBatchNumbers()
{
    return settingOn(QStringLiteral("syisautobat"));
}

QString nextAutoBatchNo(Connection &conn, const QStringList &above, QString *message)
{
    QString value;
    QString drawn;
    Transaction tx(conn);
    SqlResult has =
        conn.run(QStringLiteral("select count(*) from ccounter where code = ?"), {QStringLiteral("BCH")});
    if (!has.next() || toNumber(has.value(0)) == 0) {
        if (message) *message = kNoBatch;
        return {};
    }
    QString previous;
    do {
        previous = drawn;
        try {
            drawn = getCounter(QStringLiteral("BCH"), value, {}, &conn).trimmed();
        } catch (const AppError &) {
            // A failed draw is treated like an empty number and ends the loop below.
            drawn.clear();
        }
        // A counter that does not move on, or whose digits wrapped, would loop for ever.
        if (drawn.isEmpty() || (!previous.isEmpty() && drawn <= previous)) {
            // The comparison above is by text, so numbers need a fixed width: 099 then 100 moves
            // on, 99 then 100 counts as wrapped.
            tx.commit();
            if (message) *message = kNoBatch;
            return {};
        }
    } while (
        !isRecAbsent(KeyKind::Text, drawn, QStringLiteral("codefld1"), QStringLiteral("billtr"), {}, &conn));
    tx.commit();
    // Typed rows are not yet in billtr, so the loop cannot see them. A clash ends the search
    // without another draw.
    for (const QString &a : above)
        if (a.trimmed() == drawn) {
            if (message) *message = kNoBatch;
            return {};
        }
    return drawn;
}

} // namespace drav
