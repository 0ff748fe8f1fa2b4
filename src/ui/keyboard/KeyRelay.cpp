/*
 * Holds raw X11 key events while a modal window is up without the keyboard, and sends them again
 * once it can take them. The native event filter copies such keys into one list; resume() posts
 * that list through the X server to a window owned here. The keys come back through the same
 * filter, which lets them pass to Qt or holds them again, and KeyQueue queues what arrives at that
 * window for the control with the keyboard.
 */
#include "ui/keyboard/KeyRelay.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstring>
#include <xcb/xcb.h>

namespace drav {

namespace {

xcb_connection_t *xcbOf(void *connection)
{
    return static_cast<xcb_connection_t *>(connection);
}

int keyEventType(const xcb_generic_event_t *e)
{
    // The top bit marks an event sent by a client: a returned press, 0x82, still counts as
    // XCB_KEY_PRESS (2).
    const int type = e->response_type & 0x7f;
    return type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE ? type : 0;
}

} // namespace

// Null when Qt does not run on X11; KeyQueue then works without a relay.
std::unique_ptr<KeyRelay> KeyRelay::create()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return nullptr;
    return std::unique_ptr<KeyRelay>(new KeyRelay(x11->connection()));
}

KeyRelay::KeyRelay(void *connection) : m_connection(connection), m_window(std::make_unique<QWindow>())
{
    m_window->setObjectName(QStringLiteral("dravKeyRelay"));
    m_window->create();
}

KeyRelay::~KeyRelay() = default;

bool KeyRelay::keyboardBlocked()
{
    // A modal window is up and Qt's keyboard is still on another window: a key delivered now is dropped.
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return false;
    const QWindow *own = modal->windowHandle();
    for (const QWindow *w = QGuiApplication::focusWindow(); w; w = w->transientParent())
        if (w == own || w->type() == Qt::Popup) return false; // a list's pop-up takes keys over any window
    // Also reached when no window has the focus.
    return true;
}

void KeyRelay::hold(const void *event, bool beforeOthers)
{
    RawEvent raw;
    // Copied, as the event is Qt's and does not outlive the filter call.
    std::memcpy(raw.data(), event, raw.size());
    if (beforeOthers)
        m_held.insert(m_held.begin() + m_heldReturned++, raw);
    else
        m_held.push_back(raw);
}

bool KeyRelay::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t") return false;
    auto *e = static_cast<xcb_generic_event_t *>(message);
    if (!keyEventType(e)) return false;
    auto *key = reinterpret_cast<xcb_key_press_event_t *>(e);
    const bool sentBack = (e->response_type & 0x80) && m_inFlight > 0 &&
                          key->event == static_cast<xcb_window_t>(m_window->winId());
    if (sentBack) {
        // With A and B in flight and C held, a blocked A goes in at 0 and B at 1: A, B, C.
        --m_inFlight;
        // Still blocked (the key before it opened another list): held again, ahead of the newer keys.
        if (keyboardBlocked() || m_heldReturned > 0) {
            hold(e, true);
            return true;
        }
        // Queued, so this key reaches Qt before the newer ones are sent.
        if (m_inFlight == 0 && !m_held.empty())
            QMetaObject::invokeMethod(
                m_window.get(), [this] { resume(); }, Qt::QueuedConnection);
        return false;
    }
    // One waiting key makes all later ones wait, which keeps the typed order.
    if (keyboardBlocked() || !m_held.empty() || m_inFlight > 0) {
        hold(e, false);
        return true;
    }
    return false;
}

void KeyRelay::resume()
{
    if (m_held.empty() || m_inFlight > 0 || keyboardBlocked()) return;
    const auto target = static_cast<xcb_window_t>(m_window->winId());
    for (RawEvent &raw : m_held) {
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(raw.data());
        key->response_type &= 0x7f;
        key->event = target;
        key->child = XCB_NONE;
        // With an empty mask the server sends the event to the client that created the window.
        xcb_send_event(xcbOf(m_connection), 0, target, XCB_EVENT_MASK_NO_EVENT, raw.data());
        ++m_inFlight;
    }
    m_held.clear();
    m_heldReturned = 0;
    xcb_flush(xcbOf(m_connection));
}

} // namespace drav
