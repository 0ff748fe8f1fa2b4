#pragma once

#include "ui/QuestionGate.h"

#include <QElapsedTimer>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QEvent;
class QEventLoop;
class QInputEvent;
class QKeyEvent;
class QObject;
class QWidget;
class QWindow;

namespace drav {

// The key road: how a key goes from the window system to a box, a list or a picker.
//
// Every key the window system types at one of the program's windows comes here first, in the order it was
// typed, and is handed on at once, inside this call, to the control that has the keyboard: the focused box of
// the active window, or of the key taker on top. A key taker is a list, picker, panel or question run by
// runKeyTaker (and any window Qt shows modal): it is shown as a window of its own, not window-system modal,
// so that no key typed at the window under it is dropped; the keys typed after it opened are its own, at
// whichever window they were typed, and a mouse press or close box outside it is refused (but see
// setTakerCloseHandler). When it closes,
// its opener's window takes the keyboard back inside the closing, before the call that ran it returns.
//
// The one rule that keeps the order: the keyboard moves only inside the handler that decides the move (the
// focus set there, a Tab walked there, a list opened there), never by a posted key, a queued call or a timer.
// A handler that runs the event loop while it works (a save waiting on a lock, a round trip to the server)
// holds the keys typed meanwhile; they are handed on, in order, once it ends, or to a taker it opens.
//
// A question or refusal (a message box of the prompt service, or a window shown under Asking) is answered
// only by what the clerk saw: the road tells its QuestionGate (ui/QuestionGate.h) every key's stamp and each
// question's showing, and hands on only the keys the gate admits; the others are dropped with a sound. A key
// typed before the latest question showed reaches no box; the question on top takes a key only after 300 ms
// of stillness, and never a plain letter or digit, so a code or batch holding a Y or an N presses no button.
// A list, picker or input box is no question: the keys typed ahead are its own.
class KeyRoad {
public:
    KeyRoad();
    ~KeyRoad();
    KeyRoad(const KeyRoad &) = delete;
    KeyRoad &operator=(const KeyRoad &) = delete;

    // The road of the application object, if it has one.
    static KeyRoad *current();

    // Called first for every event the application delivers; true when the road took it.
    bool intercept(QObject *receiver, QEvent *event);

    int runTaker(QDialog *dialog);
    QWidget *takerOnTop() const;
    unsigned long inputsHandedOn() const { return m_handed; }
    unsigned long keysDropped() const { return m_dropped; }
    // Presses of any key but Alt the road has met, typed or handed on: Alt released with none since its
    // press was pressed alone, whichever filter took the keys between.
    unsigned long pressesBesideAlt() const { return m_besideAlt; }
    // A key a taker gives back to the window under it as it closes (a save key pressed in a pick list):
    // handed on to the control that then has the keyboard before any key typed after it, once the handler
    // that opened the taker has ended.
    // `before` runs just before it is handed on.
    void handBackFirst(const QKeyEvent &key, QWindow *origin, std::function<void()> before = {});
    // The window system's clock now, as far as the road has learnt it; 0 while it has seen no stamp.
    unsigned long windowSystemNow() const;

    // The first taker shown while one lives is a question (the prompt service's message and error windows);
    // a window that question opens is none unless it is a message box.
    class Asking {
    public:
        explicit Asking(KeyRoad *road);
        ~Asking();
        Asking(const Asking &) = delete;
        Asking &operator=(const Asking &) = delete;

    private:
        KeyRoad *m_road;
    };

    // A key press in delivery, from the first control it reaches until the last (the window's own rule) has
    // seen it; deliveries nest (a list opened by a key's handler takes keys of its own meanwhile).
    class Delivering {
    public:
        Delivering(KeyRoad &road, const QEvent *key);
        ~Delivering();
        Delivering(const Delivering &) = delete;
        Delivering &operator=(const Delivering &) = delete;

    private:
        KeyRoad &m_road;
    };
    void noteFirstControl(const QEvent *key, QWidget *control);
    bool firstControlOf(const QEvent *key, QPointer<QWidget> *control) const;

private:
    struct Taker {
        QPointer<QWidget> window;
        QPointer<QWidget> opener; // the window that had the keyboard when it opened
        QEventLoop *loop = nullptr;
        int depth = 0; // handlers running when it opened
        bool question = false;
    };
    struct Delivery {
        const QEvent *key = nullptr;
        bool noted = false;
        QPointer<QWidget> firstControl;
    };
    struct Held {
        std::unique_ptr<QKeyEvent> key;
        QPointer<QWindow> origin;
        std::function<void()> before;
    };

    bool key(QWindow *origin, QKeyEvent *key);
    void learnClock(const QInputEvent &event);
    bool questionOnTop() const;
    bool admits(const QKeyEvent &key);
    void drop(const QKeyEvent &key);
    bool pointer(QObject *receiver, QEvent *event);
    bool mustHold() const;
    void handOn(QWindow *origin, const QKeyEvent &key);
    void drain();
    QWidget *keyboardOf(const QWindow *origin);
    bool outsideTaker(const QWindow *window) const;
    void opened(QWidget *window);
    void closing(QWidget *window);
    void closed(QWidget *window);
    void giveKeyboard(QWidget *window);

    std::vector<Taker> m_takers;
    std::vector<Delivery> m_deliveries;
    std::deque<Held> m_held;
    QPointer<QWidget> m_handedBack;
    QEventLoop *m_nextLoop = nullptr;
    int m_depth = 0;
    int m_drainingAt = -1;
    unsigned long m_handed = 0;
    // The road's own clock, on which the gate learns the window system's and times the questions.
    QElapsedTimer m_clock;
    QuestionGate m_gate;
    std::vector<bool> m_askedShown; // for each living Asking, whether its question has shown
    unsigned long m_dropped = 0;
    unsigned long m_besideAlt = 0;
};

// Runs the dialog as a key taker (above) and returns its result once it closed; callers read what was
// chosen after it returns, as after exec(). Without the program's road (a bare application) it is exec().
int runKeyTaker(QDialog *dialog);

// The key press in delivery reached `control` first, as the control with the keyboard.
void noteKeyFirstReached(const QEvent *key, QWidget *control);
// The control with the keyboard that the key press in delivery reached first, if it reached one: `control`
// is set (null when that control is gone) and the answer is true. A key no longer in delivery reached none,
// whichever key had its address before.
bool keyFirstReached(const QEvent *key, QPointer<QWidget> *control);

// Runs the message or error window as a question: only a key after the stillness, and no plain letter,
// answers it (above).
int runQuestion(QDialog *dialog);

// The key taker on top, or null.
QWidget *keyTakerOnTop();

// A close of the window system that reaches a window under the taker on top is refused there, and handed to
// `handler` with that taker: a taker shown without the window system's keyboard leaves it with the window
// under it, so a window manager's close key (Alt+F4), typed at the taker the clerk sees, closes the window
// under it. The program's keys close a taker that shows a document as Esc does, and leave any other.
void setTakerCloseHandler(std::function<void(QWidget *taker)> handler);

// How many key presses (reaching the control with the keyboard) and mouse presses (reaching a control) the
// program has had: a panel shown, or a check refused, while one is handled knows the next one.
unsigned long inputsHandedOn();

} // namespace drav
