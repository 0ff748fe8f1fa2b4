#include "core/formstate/KeyMacros.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/settings/ItemSettings.h"

#include <qnamespace.h>

namespace drav {

std::optional<QString> ctrlMacroText(QChar key, Connection *conn)
{
    Connection &c = connOrMain(conn);
    SqlResult q = c.run(QStringLiteral("SELECT descr FROM macrotable WHERE %1 = 'CTRL' AND mkey = ?")
                            .arg(c.dialect().rTrim(QStringLiteral("cntrl"))),
                        {QString(key)});
    if (!q.next()) return std::nullopt;
    return toText(q.value(0));
}

std::optional<QString> ctrlMacroFile(QChar key, Connection *conn)
{
    const auto text = ctrlMacroText(key, conn);
    if (!text) return std::nullopt;
    return text->trimmed();
}

int vbKeyCode(int qtKey, bool keypad)
{
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 48 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        break;
    }
    if (keypad) {
        switch (qtKey) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    return 0;
}

QChar vbMacroKey(int qtKey, bool keypad)
{
    const int code = vbKeyCode(qtKey, keypad);
    return code ? QChar(code).toUpper() : QChar();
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
        return toText(q.value(0));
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
    const int n = quantityDecimals().trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

} // namespace drav
