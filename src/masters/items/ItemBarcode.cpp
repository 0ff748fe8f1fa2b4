#include "masters/items/ItemBarcode.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/Counters.h"

#include <optional>

namespace drav {

namespace {

// The next number of the series; nothing when the series would wrap to zeros (it is never reused).
std::optional<QString> drawNumber(Connection &conn)
{
    try {
        QString stored;
        return getCounter(kBarcodeCounter, stored, {}, &conn);
    } catch (const AppError &e) {
        if (e.number() == ErrExhausted) return std::nullopt;
        throw;
    }
}

// Walks the series from `candidate` to the first number no item holds. Each new number must stand above
// the first one drawn (or, for the entry rule, above the one before it); otherwise the series has wrapped.
std::optional<QString> walkSeries(Connection &conn, QString candidate, bool againstFirst)
{
    const QString first = candidate;
    QString previous = candidate;
    while (barcodeTaken(candidate, {}, conn)) {
        const std::optional<QString> next = drawNumber(conn);
        if (!next || next->compare(againstFirst ? first : previous) <= 0) return std::nullopt;
        previous = candidate = *next;
    }
    return candidate;
}

} // namespace

bool barcodeTaken(const QString &barcode, const QString &exceptCode, Connection &conn)
{
    const QString value = barcode.trimmed();
    if (value.isEmpty()) return false;
    QString sql = QStringLiteral("SELECT count(*) FROM item WHERE barcode = ?");
    QVariantList params{value};
    // An empty text would bind as NULL, and "code <> NULL" matches nothing.
    if (!exceptCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND code <> ?");
        params << exceptCode.trimmed();
    }
    SqlResult q = conn.run(sql, params);
    return q.next() && toNumber(q.value(0)) > 0;
}

std::optional<QString> nextFreeBarcode(Connection &conn)
{
    const std::optional<QString> first = drawNumber(conn);
    if (first && first->trimmed().isEmpty()) return QString();
    return first ? walkSeries(conn, *first, true) : std::nullopt;
}

QString proposeBarcode(Connection &conn, const std::function<std::optional<QString>()> &askNewNumber)
{
    std::optional<QString> drawn = drawNumber(conn);
    if (drawn && drawn->trimmed().isEmpty()) return QStringLiteral("100000");
    for (;;) {
        std::optional<QString> found = drawn ? walkSeries(conn, *drawn, false) : std::nullopt;
        if (found) return *found;
        const QString entered = askNewNumber().value_or(QString());
        // An empty answer leaves the field blank rather than asking again.
        if (entered.trimmed().isEmpty()) return {};
        QString stored;
        {
            SqlResult q =
                conn.run(QStringLiteral("SELECT cvalue FROM ccounter WHERE code = ?"), {kBarcodeCounter});
            if (q.next()) stored = toText(q.value(0)).trimmed();
        }
        setCounter(kBarcodeCounter, entered.trimmed(), stored, false, &conn);
        drawn = entered.trimmed();
    }
}

} // namespace drav
