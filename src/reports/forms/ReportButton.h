#pragma once

#include <QPushButton>
#include <QString>

namespace drav {

// A button of the report windows: its objectName and caption; Enter on it presses it, never the default.
inline QPushButton *reportButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace drav
