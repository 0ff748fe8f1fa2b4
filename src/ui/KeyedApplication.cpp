#include "ui/KeyedApplication.h"

namespace drav {

KeyedApplication::KeyedApplication(int &argc, char **argv) : GuardedApplication(argc, argv) {}

KeyedApplication::~KeyedApplication() = default;

bool KeyedApplication::takeFirst(QObject *receiver, QEvent *event)
{
    return m_road.intercept(receiver, event);
}

} // namespace drav
