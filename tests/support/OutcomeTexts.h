#pragma once

#include "core/Outcome.h"

#include <QStringList>

namespace drav::test {

// The texts an outcome leaves for its form, in the order the form shows them.
inline QStringList noticeTexts(const Outcome &outcome)
{
    QStringList texts;
    for (const Notice &n : outcome.notices)
        texts << n.text;
    return texts;
}

} // namespace drav::test
