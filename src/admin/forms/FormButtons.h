#pragma once

#include <QPushButton>

namespace drav {

// A button with its objectName that Enter does not press by default (Enter moves on in these windows).
inline QPushButton *namedButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// A button that Enter presses, for windows without boxes for Enter to move on from.
inline QPushButton *enterButton(const char *name, const char *caption, QWidget *parent)
{
    QPushButton *b = namedButton(QLatin1String(name), QLatin1String(caption), parent);
    b->setAutoDefault(true);
    return b;
}

} // namespace drav
