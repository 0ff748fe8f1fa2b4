#pragma once

#include "core/AppError.h"
#include "core/Prompt.h"

#include <QObject>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace drav {

// Runs a dialog's handler; the program's own failures become a message instead of escaping into Qt.
template <typename Work> bool runGuarded(Work &&work)
{
    try {
        work();
        return true;
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
}

// A push button under its designed name.
inline QPushButton *namedButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace drav
