#pragma once

#include <QString>

namespace drav {

// A new widget with the object name users' layouts and tests find it by.
template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace drav
