#include "core/formstate/KeyMacros.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"

namespace drav {

std::optional<QString> ctrlMacroFile(QChar key, Connection *conn)
{
    Connection &c = connOrMain(conn);
    SqlResult q = c.run(QStringLiteral("SELECT descr FROM macrotable WHERE %1 = 'CTRL' AND mkey = ?")
                            .arg(c.dialect().rTrim(QStringLiteral("cntrl"))),
                        {QString(key)});
    if (!q.next()) return std::nullopt;
    return getStrVal(q.value(0)).trimmed();
}

std::optional<QString> macroText(bool ctrl, QChar key, Connection *conn)
{
    if (!key.isLetterOrNumber() || key.unicode() > 127) return std::nullopt;
    try {
        Connection &c = connOrMain(conn);
        const QString kind = c.dialect().rTrim(QStringLiteral("cntrl"));
        const QString sql =
            ctrl ? QStringLiteral(
                       "SELECT descr FROM macrotable WHERE (%1 = 'CTRL' OR %1 = 'ALT') AND mkey = ? "
                       "ORDER BY CASE WHEN %1 = 'CTRL' THEN 0 ELSE 1 END")
                       .arg(kind)
                 : QStringLiteral("SELECT descr FROM macrotable WHERE %1 = 'ALT' AND mkey = ?").arg(kind);
        SqlResult q = c.run(sql, {QString(key.toUpper())});
        if (!q.next()) return std::nullopt;
        return getStrVal(q.value(0));
    } catch (const AppError &) {
        // No database or no macro table: no macros, and the key goes on as typed.
        return std::nullopt;
    }
}

std::optional<QDateTime> dateShortcut(int digit, const QDateTime &d, const QDateTime &now)
{
    if (digit >= 3 && !d.isValid()) return std::nullopt; // a box without a date is left alone
    const QDate first(d.date().year(), d.date().month(), 1);
    switch (digit) {
    case 1:
        return QDateTime(now.date(), QTime(0, 0));
    case 2:
        return now;
    case 3:
        return d.addDays(1);
    case 4:
        return d.addDays(-1);
    case 5:
        return QDateTime(first, QTime(0, 0));
    case 6:
        return QDateTime(first.addMonths(1).addDays(-1), QTime(23, 59));
    default:
        return std::nullopt;
    }
}

int countEscCodes(const QString &text)
{
    return int(text.count(QStringLiteral("\x1bG")));
}

int stockReportDecimals()
{
    bool ok = false;
    const int n = app().tun.value(QStringLiteral("syimdecimal"), QStringLiteral("0")).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

} // namespace drav
