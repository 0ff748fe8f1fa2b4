#pragma once

#include "ui/FocusTeardown.h"

#include <QApplication>

namespace drav {

// The program's application object: one guard over every event it delivers (a close, a timer, a focus
// change, a key, and every slot they reach). A failure that no handler caught on its way is written to
// Error.txt, told through the prompt service, and the program goes on instead of ending. A window destroyed
// while it is shown gets no focus-out of its boxes (FocusTeardown), whatever the order of its destruction. A
// box the keyboard reaches has its text selected, so what is typed replaces it (TypeOver).
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

protected:
    // A first look at every event, under the same guard, before Qt delivers it; true when it took the event.
    virtual bool takeFirst(QObject *receiver, QEvent *event);

private:
    // Qt's delivery, with a box reached by the keyboard typed over (TypeOver).
    bool deliver(QObject *receiver, QEvent *event);

    FocusTeardown m_focus;
};

} // namespace drav
