#pragma once

#include "ui/GuardedApplication.h"
#include "ui/KeyRoad.h"

namespace drav {

// The program's application object: the guard over every event (GuardedApplication) and the key road
// (KeyRoad), which sees every event first and hands every key the window system types to the control that
// has the keyboard, in the order typed.
class KeyedApplication : public GuardedApplication {
public:
    KeyedApplication(int &argc, char **argv);
    ~KeyedApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

protected:
    bool takeFirst(QObject *receiver, QEvent *event) override;

private:
    KeyRoad m_road;
};

} // namespace drav
