#pragma once

#include "core/AppError.h"

namespace drav {

// A failure of a bill's save that names where it belongs (the hospital posting that refused, say), shown to
// the user after the failure's text.
class SaveFailure : public AppError {
public:
    SaveFailure(int number, QString message, QString source, SourceLocation where = SourceLocation::current())
        : AppError(number, std::move(message), where), m_source(std::move(source))
    {
    }
    const QString &source() const { return m_source; }

private:
    QString m_source;
};

// What a failed save shows: the failure's text, a blank and its source (the program's name when it has
// none of its own).
inline QString failureText(const AppError &e)
{
    const auto *f = dynamic_cast<const SaveFailure *>(&e);
    const QString source = f && !f->source().isEmpty() ? f->source() : QStringLiteral("Dravolin");
    return e.message() + QLatin1Char(' ') + source;
}

} // namespace drav
