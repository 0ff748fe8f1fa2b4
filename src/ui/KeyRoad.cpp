#include "ui/KeyRoad.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProgressDialog>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace drav {

namespace {

KeyRoad *g_road = nullptr;
std::function<void(QWidget *)> g_takerClose;

constexpr char kTaker[] = "dravKeyTaker";

// A window that takes the keys typed after it opened: one run as a taker, or one Qt shows modal. A progress
// window is none: the keys typed during the work it shows wait for the work.
bool takesKeys(const QWidget *w)
{
    if (!w || !w->isWindow()) return false;
    if (w->property(kTaker).toBool()) return true;
    return w->isModal() && !qobject_cast<const QProgressDialog *>(w);
}

QWidget *widgetIn(const QWindow *window)
{
    if (!window) return nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

// The window is the taker's, or one it opened.
bool within(const QWindow *window, const QWidget *taker)
{
    const QWindow *own = taker->windowHandle();
    for (const QWindow *w = window; w && own; w = w->transientParent())
        if (w == own) return true;
    return false;
}

bool usable(const QWidget *w)
{
    return w && w->isVisible();
}

} // namespace

KeyRoad::KeyRoad()
{
    g_road = this;
    m_clock.start();
}

KeyRoad::~KeyRoad()
{
    if (g_road == this) g_road = nullptr;
}

KeyRoad *KeyRoad::current()
{
    return g_road;
}

QWidget *KeyRoad::takerOnTop() const
{
    for (auto t = m_takers.rbegin(); t != m_takers.rend(); ++t)
        if (usable(t->window)) return t->window;
    return nullptr;
}

bool KeyRoad::intercept(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The window system's first look at a key, at a window: the key is handed on whole when it comes,
        // its shortcut tried then, in its turn.
        if (qobject_cast<QWindow *>(receiver) && !QApplication::activePopupWidget()) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() != Qt::Key_Alt)
            ++m_besideAlt;
        // Keys from the window system come to a window; keys the program hands on come to a control.
        if (auto *window = qobject_cast<QWindow *>(receiver))
            return key(window, static_cast<QKeyEvent *>(event));
        // A press reaching the control with the keyboard, however it came: one more key handed on.
        if (event->type() == QEvent::KeyPress && receiver == QApplication::focusWidget()) ++m_handed;
        return false;
    case QEvent::MouseButtonPress:
        if (receiver->isWidgetType()) ++m_handed;
        return pointer(receiver, event);
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        return pointer(receiver, event);
    case QEvent::Close:
        if (receiver->isWidgetType()) {
            closing(static_cast<QWidget *>(receiver));
            return false;
        }
        return pointer(receiver, event);
    case QEvent::Show:
        if (receiver->isWidgetType() && !event->spontaneous() && takesKeys(static_cast<QWidget *>(receiver)))
            opened(static_cast<QWidget *>(receiver));
        return false;
    case QEvent::Hide:
        if (receiver->isWidgetType() && !event->spontaneous()) closed(static_cast<QWidget *>(receiver));
        return false;
    default:
        return false;
    }
}

bool KeyRoad::outsideTaker(const QWindow *window) const
{
    QWidget *taker = takerOnTop();
    // A window Qt shows modal is kept by Qt itself.
    return taker && taker->property(kTaker).toBool() && !within(window, taker) &&
           !QApplication::activePopupWidget();
}

bool KeyRoad::pointer(QObject *receiver, QEvent *event)
{
    auto *window = qobject_cast<QWindow *>(receiver);
    if (!window) return false;
    // The mouse stays with the taker on top, as it would with a modal window: no press and no close box
    // reaches the windows under it. A close is offered to the taker, as a handler like a key: the keys typed
    // while its question shows wait for it.
    if (outsideTaker(window)) {
        if (event->type() == QEvent::Close && g_takerClose) {
            ++m_depth;
            g_takerClose(takerOnTop());
            --m_depth;
            drain();
        }
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::Close) return false;
    // A click is a handler like a key: the keys typed while it works wait for it.
    ++m_depth;
    QApplication *application = qApp;
    application->QApplication::notify(receiver, event);
    --m_depth;
    drain();
    return true;
}

bool KeyRoad::mustHold() const
{
    // A pop-up (a menu, a completer's list) takes the keys at once.
    if (QApplication::activePopupWidget()) return false;
    int openedAt = 0;
    for (auto t = m_takers.rbegin(); t != m_takers.rend(); ++t)
        if (usable(t->window)) {
            openedAt = t->depth;
            break;
        }
    // A handler began since the taker on top opened (or with none open) and still works.
    return m_depth > openedAt;
}

bool KeyRoad::key(QWindow *origin, QKeyEvent *key)
{
    learnClock(*key);
    if (m_held.empty() && !mustHold()) {
        handOn(origin, *key);
        return true;
    }
    m_held.push_back({std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent *>(key->clone())), origin});
    drain();
    return true;
}

void KeyRoad::handBackFirst(const QKeyEvent &key, QWindow *origin, std::function<void()> before)
{
    m_held.push_front(
        {std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent *>(key.clone())), origin, std::move(before)});
}

void KeyRoad::drain()
{
    // One drain at each depth: a key handed on here ends inside this loop, which then takes the next.
    if (m_drainingAt == m_depth) return;
    const int outer = m_drainingAt;
    m_drainingAt = m_depth;
    while (!m_held.empty() && !mustHold()) {
        Held held = std::move(m_held.front());
        m_held.pop_front();
        if (held.before) held.before();
        handOn(held.origin, *held.key);
    }
    m_drainingAt = outer;
}

QWidget *KeyRoad::keyboardOf(const QWindow *origin)
{
    if (QWidget *grabber = QWidget::keyboardGrabber()) return grabber;
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget *window = takerOnTop();
    // The taker's own shortcuts answer its keys, wherever they were typed.
    if (window && QApplication::activeWindow() != window) giveKeyboard(window);
    if (!window) window = QApplication::activeWindow();
    if (!usable(window)) window = usable(m_handedBack) ? m_handedBack.data() : nullptr;
    if (!window) window = widgetIn(origin);
    if (!usable(window)) return nullptr;
    if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == window) return focus;
    return window->focusWidget() ? window->focusWidget() : window;
}

void KeyRoad::learnClock(const QInputEvent &event)
{
    m_gate.learnClock(static_cast<unsigned long>(event.timestamp()), m_clock.elapsed(), questionOnTop());
}

unsigned long KeyRoad::windowSystemNow() const
{
    return m_gate.windowSystemNow(m_clock.elapsed());
}

bool KeyRoad::questionOnTop() const
{
    for (auto t = m_takers.rbegin(); t != m_takers.rend(); ++t)
        if (usable(t->window)) return t->question;
    return false;
}

bool KeyRoad::admits(const QKeyEvent &key)
{
    // A pop-up or a grab over the question takes its keys as it would anywhere.
    const bool gated = questionOnTop() && !QApplication::activePopupWidget() && !QWidget::keyboardGrabber();
    return m_gate.admits({static_cast<unsigned long>(key.timestamp()), key.type() == QEvent::KeyPress,
                          QuestionGate::plainCharacter(key.key(), key.modifiers(), key.text())},
                         gated);
}

void KeyRoad::drop(const QKeyEvent &key)
{
    if (key.type() != QEvent::KeyPress) return;
    ++m_dropped;
    QApplication::beep();
}

void KeyRoad::handOn(QWindow *origin, const QKeyEvent &key)
{
    // Typed before the latest question showed, or too soon for the question on top (or no answer to it):
    // neither its answer nor a key of the boxes behind it.
    if (!admits(key)) {
        drop(key);
        return;
    }
    QWidget *target = keyboardOf(origin);
    if (!target) return; // no window of the program is left to take it, as Qt would drop it
    // Handed to the control as a key the program sends: Qt tries its shortcuts first, then the control.
    const std::unique_ptr<QEvent> copy(key.clone());
    ++m_depth;
    QCoreApplication::sendEvent(target, copy.get());
    --m_depth;
    drain();
}

void KeyRoad::giveKeyboard(QWidget *window)
{
    // Qt's keyboard now. A taker never takes the window system's: the window the keys are typed at keeps it,
    // and the road hands them on. Any other window asks for it, unless it has it already.
    QApplication::setActiveWindow(window);
    if (window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) return;
    if (QGuiApplication::focusWindow() != window->windowHandle()) window->activateWindow();
}

void KeyRoad::opened(QWidget *window)
{
    const bool known = std::any_of(m_takers.begin(), m_takers.end(),
                                   [window](const Taker &t) { return t.window == window; });
    if (known) return;
    QWidget *active = QApplication::activeWindow();
    // A message box is a question; under Asking, so is the first window shown (not the windows it opens).
    const bool firstAsked = !m_askedShown.empty() && !m_askedShown.back();
    if (firstAsked) m_askedShown.back() = true;
    const bool question = firstAsked || qobject_cast<QMessageBox *>(window);
    m_takers.push_back({window, active != window ? active : nullptr, m_nextLoop, m_depth, question});
    m_nextLoop = nullptr;
    if (question) m_gate.questionShown(m_clock.elapsed());
}

void KeyRoad::closing(QWidget *window)
{
    // A taker closing (OK, Esc, its Enter) gives the keyboard back before it is hidden, so that the window
    // system sends the next keys to the opener's window with no moment in which they reach no window. A close
    // it refuses keeps it on top: the next key gives it the keyboard again.
    if (window != takerOnTop()) return;
    const auto it = std::find_if(m_takers.begin(), m_takers.end(),
                                 [window](const Taker &t) { return t.window == window; });
    QWidget *back = nullptr;
    for (auto t = m_takers.rbegin(); t != m_takers.rend() && !back; ++t)
        if (t->window != window && usable(t->window)) back = t->window;
    if (!back && it != m_takers.end() && usable(it->opener)) back = it->opener;
    if (back) giveKeyboard(back);
}

void KeyRoad::closed(QWidget *window)
{
    const auto it = std::find_if(m_takers.begin(), m_takers.end(),
                                 [window](const Taker &t) { return t.window == window; });
    if (it == m_takers.end()) return;
    const Taker taker = *it;
    m_takers.erase(it);
    m_takers.erase(std::remove_if(m_takers.begin(), m_takers.end(), [](const Taker &t) { return !t.window; }),
                   m_takers.end());
    if (taker.loop) taker.loop->exit();
    // The keyboard goes back inside the closing, before the one who ran the taker reads its answer: the keys
    // typed from now on are the opener's.
    QWidget *back = takerOnTop();
    if (!back) back = usable(taker.opener) ? taker.opener.data() : nullptr;
    if (!back) return;
    m_handedBack = back;
    giveKeyboard(back);
}

int KeyRoad::runTaker(QDialog *dialog)
{
    const bool deleteOnClose = dialog->testAttribute(Qt::WA_DeleteOnClose);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setWindowModality(Qt::NonModal);
    dialog->setProperty(kTaker, true);
    // Over a window of the program that has the window system's keyboard it is shown without taking it: a
    // key typed as it opens or closes still reaches the window it was typed at, with no moment in which the
    // keyboard is on its way to another window. Over none, or over a taker that has it (the first windows
    // of the day, which may close before this one), it takes it.
    const QWindow *typedAt = QGuiApplication::focusWindow();
    const QWidget *under = widgetIn(typedAt);
    const bool keepAtOpener = under && under != dialog && under->isVisible() && !takesKeys(under);
    dialog->setAttribute(Qt::WA_ShowWithoutActivating, keepAtOpener);
    if (dialog->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) != keepAtOpener)
        dialog->setWindowFlag(Qt::WindowDoesNotAcceptFocus, keepAtOpener);
    dialog->setResult(0);
    const QPointer<QDialog> alive(dialog);
    QEventLoop loop;
    m_nextLoop = &loop;
    dialog->show();
    m_nextLoop = nullptr;
    if (alive && dialog->isVisible()) {
        if (QApplication::activeWindow() != dialog) giveKeyboard(dialog);
        // Keys held for a handler that opened it are its own.
        drain();
    }
    if (alive && dialog->isVisible()) loop.exec(QEventLoop::DialogExec);
    if (!alive) return QDialog::Rejected;
    // Closed without a hide of its own: the road forgets it. Qt's own hiding may have left the keyboard
    // nowhere after the hand-back: it goes back once more.
    closed(dialog);
    if (!usable(QApplication::activeWindow()) && usable(m_handedBack)) giveKeyboard(m_handedBack);
    const int result = dialog->result();
    if (deleteOnClose) delete dialog;
    return result;
}

KeyRoad::Asking::Asking(KeyRoad *road) : m_road(road)
{
    if (m_road) m_road->m_askedShown.push_back(false);
}

KeyRoad::Asking::~Asking()
{
    if (m_road) m_road->m_askedShown.pop_back();
}

KeyRoad::Delivering::Delivering(KeyRoad &road, const QEvent *key) : m_road(road)
{
    m_road.m_deliveries.push_back({key, false, {}});
}

KeyRoad::Delivering::~Delivering()
{
    m_road.m_deliveries.pop_back();
}

void KeyRoad::noteFirstControl(const QEvent *key, QWidget *control)
{
    for (auto d = m_deliveries.rbegin(); d != m_deliveries.rend(); ++d)
        if (d->key == key) {
            if (!d->noted) *d = {key, true, control};
            return;
        }
}

bool KeyRoad::firstControlOf(const QEvent *key, QPointer<QWidget> *control) const
{
    for (auto d = m_deliveries.rbegin(); d != m_deliveries.rend(); ++d)
        if (d->key == key) {
            if (d->noted) *control = d->firstControl;
            return d->noted;
        }
    return false;
}

void noteKeyFirstReached(const QEvent *key, QWidget *control)
{
    if (KeyRoad *road = KeyRoad::current()) road->noteFirstControl(key, control);
}

bool keyFirstReached(const QEvent *key, QPointer<QWidget> *control)
{
    KeyRoad *road = KeyRoad::current();
    return road && road->firstControlOf(key, control);
}

int runKeyTaker(QDialog *dialog)
{
    if (!dialog) return QDialog::Rejected;
    if (KeyRoad *road = KeyRoad::current()) return road->runTaker(dialog);
    return dialog->exec();
}

int runQuestion(QDialog *dialog)
{
    const KeyRoad::Asking asking(KeyRoad::current());
    return runKeyTaker(dialog);
}

QWidget *keyTakerOnTop()
{
    KeyRoad *road = KeyRoad::current();
    return road ? road->takerOnTop() : QApplication::activeModalWidget();
}

void setTakerCloseHandler(std::function<void(QWidget *taker)> handler)
{
    g_takerClose = std::move(handler);
}

unsigned long inputsHandedOn()
{
    KeyRoad *road = KeyRoad::current();
    return road ? road->inputsHandedOn() : 0;
}

} // namespace drav
