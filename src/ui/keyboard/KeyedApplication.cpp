/*
 * Offers an event to the key queue: takeFirst returns the queue's answer, or false when there is
 * no queue.
 */
#include "ui/keyboard/KeyedApplication.h"

#include "ui/keyboard/KeyQueue.h"

namespace drav {

KeyedApplication::KeyedApplication(int &argc, char **argv)
    : GuardedApplication(argc, argv), m_keyQueue(std::make_unique<KeyQueue>())
{
}

KeyedApplication::~KeyedApplication() = default;

bool KeyedApplication::takeFirst(QObject *receiver, QEvent *event)
{
    return m_keyQueue && m_keyQueue->intercept(receiver, event);
}

} // namespace drav
