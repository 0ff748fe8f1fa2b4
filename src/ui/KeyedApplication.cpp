/*
 * Puts the key road ahead of Qt's delivery and keeps a record of each key press while it is
 * delivered.
 */
#include "ui/KeyedApplication.h"

#include <QEvent>

namespace drav {

KeyedApplication::KeyedApplication(int &argc, char **argv) : GuardedApplication(argc, argv) {}

KeyedApplication::~KeyedApplication() = default;

bool KeyedApplication::notify(QObject *receiver, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return GuardedApplication::notify(receiver, event);
    // Popped on return or exception, so a later key at the same address finds no stale record.
    const KeyRoad::Delivering delivering(m_road, event);
    return GuardedApplication::notify(receiver, event);
}

bool KeyedApplication::takeFirst(QObject *receiver, QEvent *event)
{
    return m_road.intercept(receiver, event);
}

} // namespace drav
