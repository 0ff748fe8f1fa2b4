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

} // namespace drav
