#pragma once

#include <QObject>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace drav {

// A push button under its designed name.
inline QPushButton *namedButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace drav
