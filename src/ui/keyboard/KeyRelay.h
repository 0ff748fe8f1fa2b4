#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <array>
#include <deque>
#include <memory>

class QWindow;

namespace drav {

// On X11 the X server hands a key to the window that had the keyboard when it was typed. While a modal
// window is opening, that is the window it blocks, and Qt drops the key before any of the program's code
// sees it. Such keys are held here, in order, and once the modal window has the keyboard they are sent back
// through the X server to a window of our own, where KeyQueue takes them like any other key. Keys that
// come while some are held or on their way back wait behind them. Off X11 (the tests' offscreen platform)
// there is nothing to hold and create() gives null.
class KeyRelay : public QAbstractNativeEventFilter {
public:
    static std::unique_ptr<KeyRelay> create();
    ~KeyRelay() override;

    // The window the held keys come back to (never shown).
    QWindow *window() const { return m_window.get(); }
    // Sends the held keys back once the keyboard is where they can land.
    void resume();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    explicit KeyRelay(void *connection);
    static bool keyboardBlocked();
    void hold(const void *event, bool beforeOthers);

    using RawEvent = std::array<char, 32>;
    void *m_connection = nullptr;
    std::unique_ptr<QWindow> m_window;
    std::deque<RawEvent> m_held;
    // Held keys that had already been sent back once: they stay ahead of the keys held since.
    int m_heldReturned = 0;
    int m_inFlight = 0;
};

} // namespace drav
