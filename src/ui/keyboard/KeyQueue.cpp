#include "ui/keyboard/KeyQueue.h"

#include "ui/keyboard/KeyRelay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

// Qt's own entry for a key handed to an object as the window system hands it: the shortcuts are tried first
// (an access key, a menu's key), then the object gets the key if none took it. Exported by Qt Gui for its
// test library, which declares it the same way.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString &text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace drav {

namespace {

// Rounds of the event loop a key waits after the one before it: a Tab posted by the earlier key, the focus
// move that Tab makes, and what that move queued in turn (a check that puts the focus back) have all run.
constexpr int kSettleRounds = 4;

const QEvent::Type kStepEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// The program's top-level widget shown in a window.
QWidget *widgetIn(const QWindow *window)
{
    if (!window) return nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

// The window takes keys while the modal window is up: the modal window itself, one it opened, or a pop-up
// (a completer's list, a menu), which Qt never counts as blocked.
bool belongsTo(const QWindow *window, const QWidget *modal)
{
    const QWindow *own = modal ? modal->windowHandle() : nullptr;
    for (const QWindow *w = window; w && own; w = w->transientParent())
        if (w == own || w->type() == Qt::Popup) return true;
    return false;
}

bool shownModal(const QWidget *w)
{
    return w && w->isWindow() && w->isModal();
}

} // namespace

KeyQueue::KeyQueue(QObject *parent) : QObject(parent), m_relay(KeyRelay::create())
{
    if (m_relay) QCoreApplication::instance()->installNativeEventFilter(m_relay.get());
    // A key held for want of a control that has the keyboard goes on as soon as one has it.
    const auto resume = [this] {
        if (!m_queue.empty()) schedule();
        if (m_relay) m_relay->resume();
    };
    connect(qApp, &QApplication::focusChanged, this, resume);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, resume);
}

KeyQueue::~KeyQueue()
{
    if (m_relay && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_relay.get());
}

bool KeyQueue::intercept(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The window system's first look at a key, before the key itself: a key that will wait keeps its
        // shortcut for when it is delivered, so an access key typed ahead does not run before the keys
        // typed before it. A key the program hands on itself carries no scan code.
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->nativeScanCode() == 0) return false;
        const QWindow *window = receiver->isWidgetType()
                                    ? static_cast<QWidget *>(receiver)->window()->windowHandle()
                                    : qobject_cast<QWindow *>(receiver);
        if (!window || !mustWait(window)) return false;
        event->accept();
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Keys from the window system come to a window first; keys the program sends go to a control.
        auto *window = qobject_cast<QWindow *>(receiver);
        if (!window) return false;
        if (!mustWait(window)) {
            settle();
            return false;
        }
        m_queue.push_back({std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent *>(event->clone())), window});
        schedule();
        return true;
    }
    case QEvent::Show:
        if (receiver->isWidgetType() && shownModal(static_cast<QWidget *>(receiver)))
            takeInTypedAhead(static_cast<QWidget *>(receiver));
        return false;
    case QEvent::Close:
        if (receiver->isWidgetType() && shownModal(static_cast<QWidget *>(receiver)))
            handBack(static_cast<QWidget *>(receiver));
        return false;
    default:
        return false;
    }
}

bool KeyQueue::mustWait(const QWindow *window) const
{
    if (busy() || m_takingIn) return true;
    if (m_relay && window == m_relay->window()) return true;
    // Qt's own delivery would lose it: a window that is gone, or one behind a modal window.
    if (!window || !window->isVisible()) return true;
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && !belongsTo(window, modal);
}

void KeyQueue::settle()
{
    m_rounds = kSettleRounds;
    schedule();
}

void KeyQueue::schedule()
{
    if (m_stepPosted) return;
    m_stepPosted = true;
    QCoreApplication::postEvent(this, new QEvent(kStepEvent));
}

bool KeyQueue::event(QEvent *event)
{
    if (event->type() != kStepEvent) return QObject::event(event);
    m_stepPosted = false;
    step();
    return true;
}

void KeyQueue::step()
{
    // While a modal window takes in what was typed, nothing is handed out.
    if (m_takingIn) {
        schedule();
        return;
    }
    if (m_rounds > 0) {
        --m_rounds;
        schedule();
        return;
    }
    if (m_queue.empty()) return;
    QObject *target = keyboardTarget(m_queue.front().origin);
    if (!target) return; // held until a control takes the keyboard (focusChanged)
    Typed typed = std::move(m_queue.front());
    m_queue.pop_front();
    // The next step is posted before this key runs: a list it opens takes the next keys from its own loop.
    settle();
    deliver(target, *typed.key);
}

QObject *KeyQueue::keyboardTarget(const QWindow *origin) const
{
    if (QWidget *grabber = QWidget::keyboardGrabber()) return grabber;
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget *focus = QApplication::focusWidget();
    if (QWidget *modal = QApplication::activeModalWidget()) {
        // A modal window that is still opening: its keys wait for it.
        if (!modal->isVisible()) return nullptr;
        if (focus && belongsTo(focus->window()->windowHandle(), modal)) return focus;
        if (modal->focusWidget()) return modal->focusWidget();
        return modal->isActiveWindow() ? modal : nullptr;
    }
    if (focus && focus->isVisible()) return focus;
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return active->focusWidget() ? active->focusWidget() : active;
    // The window the key came to, as Qt would have given it, when it is still there.
    if (QWidget *w = widgetIn(origin); w && w->isVisible()) return w->focusWidget() ? w->focusWidget() : w;
    return nullptr;
}

void KeyQueue::deliver(QObject *target, const QKeyEvent &key)
{
    const QPointer<QObject> guard(target);
    if (key.type() == QEvent::KeyPress &&
        qt_sendShortcutOverrideEvent(target, key.timestamp(), key.key(), key.modifiers(), key.text(),
                                     key.isAutoRepeat(), key.count()))
        return;
    if (!guard) return;
    const std::unique_ptr<QEvent> copy(key.clone());
    QCoreApplication::sendEvent(target, copy.get());
}

void KeyQueue::takeInTypedAhead(QWidget *modal)
{
    if (m_takingIn) return;
    // The window that has the keyboard now gets it back when the modal window closes.
    QWidget *active = QApplication::activeWindow();
    m_openers.removeIf([](const Opener &o) { return !o.modal; });
    m_openers.append(Opener{modal, active != modal ? active : nullptr});
    // Once shown, the modal window blocks the window the keys were typed at, and the window system's keys
    // still on their way there would be dropped: they are taken in first, to wait for the modal window.
    // Only while keys are coming: the events run here run inside the window's showing, and a queued call
    // that closed it there would leave its dialog loop waiting for a window that is gone.
    if (!busy()) return;
    m_takingIn = true;
    QCoreApplication::processEvents();
    m_takingIn = false;
    if (!m_queue.empty()) schedule();
}

void KeyQueue::handBack(QWidget *modal)
{
    if (!modal->isVisible() || QApplication::activeWindow() != modal) return;
    QWidget *opener = nullptr;
    for (const Opener &o : m_openers)
        if (o.modal == modal) opener = o.window;
    if (!opener || !opener->isVisible()) return;
    // Before the modal window goes: the keys typed from now on are the opener's window's, with no moment
    // in which the keyboard is nowhere. A close that is refused gives the modal window the keyboard again.
    opener->activateWindow();
    QMetaObject::invokeMethod(
        this,
        [modal = QPointer<QWidget>(modal)] {
            if (modal && modal->isVisible() && QApplication::activeModalWidget() == modal)
                modal->activateWindow();
        },
        Qt::QueuedConnection);
}

} // namespace drav
