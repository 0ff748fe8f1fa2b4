/*
 * Carries failures from the place that raised them to the words a user sees. Database messages are
 * stripped of echoed values as a DbError is built, so code that shows or logs the message gets the
 * cleaned text. The kind of failure kept with the error later selects the plain wording for a
 * save.
 */
#include "core/AppError.h"

#include <QRegularExpression>
#include <algorithm>

namespace drav {

// The UTF-8 copy is made from the member, since the parameter has been moved from, and relies on
// m_message being declared before it. Keeping it lets what() return a pointer that lives as long
// as the error.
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
        // Lines that begin with one of these labels are dropped whole.
        if (std::any_of(valueLines.begin(), valueLines.end(),
                        [&t](const QString &w) { return t.startsWith(w); }))
            continue;
        // Drops the caret line that points into the statement, which means nothing once its LINE
        // is gone.
        if (!t.isEmpty() && t.count(QLatin1Char('^')) + t.count(QLatin1Char(' ')) == t.size()) continue;
        const qsizetype exec = line.indexOf(boundCall);
        // Everything from EXECUTE on goes, as the bound values follow it.
        if (exec >= 0) line = line.left(exec);
        // A message ending in numeric: "x" then ends in numeric: (value), so the type that refused
        // it can still be read.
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

DbError::DbError(DbFailure failure, QString message, QString sql, QString nativeCode, SourceLocation where)
    : DbError(std::move(message), std::move(sql), std::move(nativeCode), where)
{
    // Set in the body because a constructor that delegates cannot initialise members itself.
    m_failure = failure;
}

DbFailure dbFailureOf(const std::exception &e)
{
    const auto *db = dynamic_cast<const DbError *>(&e);
    // An error that is not a DbError counts as Statement, for which unsavedText has no words of
    // its own.
    return db ? db->failure() : DbFailure::Statement;
}

QString conflictText()
{
    return QStringLiteral("Another computer was changing the same items at the same moment, so nothing was "
                          "saved. Please try again.");
}

QString unsavedText(const std::exception &e)
{
    // Without a default branch, compilers can warn when a new kind of failure is not handled here.
    switch (dbFailureOf(e)) {
    case DbFailure::Unreachable:
        return QStringLiteral("The server could not be reached, so nothing was saved. Please try again: the "
                              "program connects again as soon as the server answers.");
    case DbFailure::DiskFull:
        return QStringLiteral("The disk that holds the database is full, so nothing was saved. Free some "
                              "space on it, then try again.");
    case DbFailure::Busy:
        return QStringLiteral("Another computer is saving and kept the database busy longer than this "
                              "computer waits, so nothing was saved. Please try again.");
    case DbFailure::Conflict:
        return conflictText();
    case DbFailure::Statement:
        break;
    }
    return {};
}

} // namespace drav
