#pragma once

#include <QString>

namespace drav {

// A text bound against COALESCE(column, ''): an empty text (a line without a batch, a blank code) is bound as
// '', never as Null, which would equal no row at all.
inline QString blankAsText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace drav
