#include "core/AppError.h"

#include "core/db/QueryLog.h"

#include <QRegularExpression>
#include <algorithm>

namespace drav {

AppError::AppError(int number, QString message, SourceLocation where)
    : m_number(number), m_where(where), m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}

QString withoutEchoedValues(const QString &text)
{
    static const QStringList valueLines = {QStringLiteral("DETAIL:"), QStringLiteral("LINE "),
                                           QStringLiteral("CONTEXT:"), QStringLiteral("QUERY:"),
                                           QStringLiteral("WHERE:")};
    // A refused value quoted at the end of the primary message: invalid input syntax for type numeric: "x".
    static const QRegularExpression quotedTail(QStringLiteral(R"(:\s*"[^\n]*"\s*$)"));
    // The driver runs a bound statement as EXECUTE name ('value', ...).
    static const QRegularExpression boundCall(QStringLiteral(R"(EXECUTE\s+\w+\s*\()"));
    // value "99999999999" is out of range for type integer
    static const QRegularExpression quotedValue(QStringLiteral(R"(\bvalue\s+"[^"\n]*")"),
                                                QRegularExpression::CaseInsensitiveOption);
    QStringList kept;
    for (QString line : text.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (std::any_of(valueLines.begin(), valueLines.end(),
                        [&t](const QString &w) { return t.startsWith(w); }))
            continue;
        if (!t.isEmpty() && t.count(QLatin1Char('^')) + t.count(QLatin1Char(' ')) == t.size()) continue;
        const qsizetype exec = line.indexOf(boundCall);
        if (exec >= 0) line = line.left(exec);
        line.replace(quotedTail, QStringLiteral(": (value)"));
        line.replace(quotedValue, QStringLiteral("value (value)"));
        if (!line.trimmed().isEmpty()) kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

DbError::DbError(QString message, QString sql, QString nativeCode, SourceLocation where)
    : AppError(ErrGeneral, withoutEchoedValues(message), where), m_sql(std::move(sql)),
      m_nativeCode(std::move(nativeCode))
{
}

} // namespace drav
