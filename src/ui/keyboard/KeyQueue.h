#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <memory>

class QKeyEvent;
class QWindow;

namespace drav {

class KeyRelay;

// Keys typed ahead of the program (a barcode scanner, a fast clerk) land where they would at a slow pace.
// A key that comes from the window system while the program is still busy with the keys before it waits in
// one queue, in order, and goes to the control that has the keyboard once that work is done:
// - the calls and focus moves the earlier keys queued (a Tab sent on, a field's check putting the focus
//   back) have run: a key waits a few rounds of the event loop after the one before it;
// - a list, picker or dialog that opens takes the keys typed while it opened: the keys that already came are
//   taken in before it blocks the window they were typed at (the window system would drop them there), and
//   the keys that come meanwhile wait (on X11 in KeyRelay) until it has the keyboard;
// - a dialog that closes hands the keyboard back to the window that opened it before it goes, and the keys
//   that reach the closed window wait for the control that takes the keyboard.
// A key with nothing before it goes the usual way. The application object (KeyedApplication) hands every
// event here first.
class KeyQueue : public QObject {
public:
    explicit KeyQueue(QObject *parent = nullptr);
    ~KeyQueue() override;

    // Called first for every event the application delivers; true when the event was taken here.
    bool intercept(QObject *receiver, QEvent *event);
    // Keys are waiting to be delivered (or settling after the last one).
    bool busy() const { return !m_queue.empty() || m_rounds > 0; }

protected:
    bool event(QEvent *event) override;

private:
    // A key as it came, and the window it came to.
    struct Typed {
        std::unique_ptr<QKeyEvent> key;
        QPointer<QWindow> origin;
    };
    // A modal window and the window that had the keyboard when it opened.
    struct Opener {
        QPointer<QWidget> modal;
        QPointer<QWidget> window;
    };

    bool mustWait(const QWindow *window) const;
    void settle();
    void schedule();
    void step();
    QObject *keyboardTarget(const QWindow *origin) const;
    void deliver(QObject *target, const QKeyEvent &key);
    void takeInTypedAhead(QWidget *modal);
    void handBack(QWidget *modal);

    std::deque<Typed> m_queue;
    std::unique_ptr<KeyRelay> m_relay;
    QList<Opener> m_openers;
    int m_rounds = 0;
    bool m_stepPosted = false;
    bool m_takingIn = false;
};

} // namespace drav
