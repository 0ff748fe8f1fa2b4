/*
 * Drives windows from a test as a clerk's keyboard and mouse would, by two routes. One sends a key
 * through QTest and runs the events after it; the other posts stamped key events at the native
 * window and returns before they are handled, so they are waiting when the events next run. The
 * stamps come from the steady clock plus one shared offset, which nothing here sets back, so time
 * can pass for the program while the test waits for nothing. Both routes need the widget shown
 * first.
 */
#include "UiTest.h"

#include "support/WaitUntil.h"
#include "ui/QuestionGate.h"
#include "ui/grid/Grid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>

namespace drav::test {

namespace {

// How far the window system's clock stands ahead of this machine's: the stillness and the paces the tests
// type at, given at once.
std::atomic<long long> g_keyboardAhead{0};

// The event loop owns a posted event and deletes it, hence the bare new. Posting at the window
// instead of a widget leaves the choice of receiver to the moment of delivery, so keys queued now
// can land in a box that opens later.
void postStamped(QWindow *window, int key, Qt::KeyboardModifiers modifiers, const QString &text,
                 unsigned long stamp)
{
    // Press and release share one stamp, so a key has no length in time.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        auto *event = new QKeyEvent(type, key, modifiers, text);
        event->setTimestamp(stamp);
        QCoreApplication::postEvent(window, event);
    }
}

} // namespace

unsigned long windowSystemStamp()
{
    using namespace std::chrono;
    // Both terms are milliseconds: a steady reading of 5000 with the offset at 1020 stamps 6020.
    return static_cast<unsigned long>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + g_keyboardAhead);
}

void keepKeyboardStill(int ms)
{
    // Calls add up: 300 twice puts the clock 600 ahead, for every stamp read afterwards.
    g_keyboardAhead += ms;
}

void readTheQuestion()
{
    keepKeyboardStill(int(QuestionGate::kStillMs) + kClockReadingMs);
}

void showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    settle();
}

// The object must be a QDialog: the cast's result is used unchecked.
int runForReal(QObject *dialog)
{
    auto *d = qobject_cast<QDialog *>(dialog);
    // Started before exec(), which returns only once the dialog has closed; the timer fires inside
    // exec()'s own event loop. With the dialog as its context it is dropped if the dialog is
    // destroyed first.
    QTimer::singleShot(30000, d, &QDialog::reject);
    return d->exec();
}

void typeKeys(QWidget *widget, const QString &keys)
{
    for (const QChar c : keys) {
        // Looked up afresh for each key, because the key before (a Tab, say) may have moved the
        // focus.
        QWidget *target = widget ? widget : QApplication::focusWidget();
        if (c == QLatin1Char('\b'))
            QTest::keyClick(target, Qt::Key_Backspace);
        else if (c == QLatin1Char('\t'))
            QTest::keyClick(target, Qt::Key_Tab);
        else if (c == QLatin1Char('\r'))
            QTest::keyClick(target, Qt::Key_Return);
        else if (c == QLatin1Char('\x1b'))
            QTest::keyClick(target, Qt::Key_Escape);
        else
            QTest::keyClick(target, c.toLatin1());
        // Lets a posted focus change land before the next key's target is chosen.
        settle();
    }
}

void typeAhead(QWidget *widget, const QString &keys)
{
    // At pace 0 the keys share one stamp and the clock is not moved on.
    typeAheadAtPace(widget, keys, 0);
}

void typeAheadAtPace(QWidget *widget, const QString &keys, int paceMs)
{
    QWindow *window = widget->window()->windowHandle();
    // ASSERT_NE leaves only this function: the test is marked failed, but the caller carries on
    // with no key posted.
    ASSERT_NE(window, nullptr) << "the window is not shown";
    const unsigned long first = windowSystemStamp();
    unsigned long stamp = first;
    for (const QChar c : keys) {
        // Qt's letter keys have the codes of the capitals, while the text keeps the case typed:
        // 'a' gives key 65 with text "a".
        int key = c.toUpper().unicode();
        QString text(c);
        if (c == QLatin1Char('\b'))
            key = Qt::Key_Backspace;
        else if (c == QLatin1Char('\t'))
            key = Qt::Key_Tab;
        else if (c == QLatin1Char('\r'))
            key = Qt::Key_Return;
        else if (c == QLatin1Char('\x1b'))
            key = Qt::Key_Escape;
        else if (c == QChar(0x2193)) // the arrow: the Down key
            key = Qt::Key_Down;
        // The arrow stands for a key that types nothing, so it must not arrive as a character.
        if (key == Qt::Key_Down) text.clear();
        postStamped(window, key, Qt::NoModifier, text, stamp);
        // Three keys at 30 ms are stamped t, t+30 and t+60 and leave this at t+90, so the clock
        // below moves on 60. One key or none leaves it where it was; the comparison also keeps the
        // unsigned subtraction from wrapping for an empty text.
        stamp += static_cast<unsigned long>(paceMs);
    }
    // The clock stands at the last key typed.
    if (stamp > first + static_cast<unsigned long>(paceMs))
        keepKeyboardStill(int(stamp - static_cast<unsigned long>(paceMs) - first));
}

void typeAheadChord(QWidget *widget, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    typeAheadStamped(widget, key, modifiers, text, windowSystemStamp());
}

void typeAheadAltLetter(QWidget *widget, int key)
{
    QWindow *window = widget->window()->windowHandle();
    ASSERT_NE(window, nullptr) << "the window is not shown";
    const unsigned long stamp = windowSystemStamp();
    // The key is taken as a character code, so it must be a letter's.
    const QString letter = QString(QChar(key)).toLower();
    // Posted in the order of this table, all with one stamp. Alt is let go of first, so the
    // letter's release carries no modifier although its press did.
    const struct {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    } keys[] = {{QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, {}},
                {QEvent::KeyPress, key, Qt::AltModifier, letter},
                {QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, {}},
                {QEvent::KeyRelease, key, Qt::NoModifier, letter}};
    for (const auto &k : keys) {
        auto *event = new QKeyEvent(k.type, k.key, k.modifiers, k.text);
        event->setTimestamp(stamp);
        QCoreApplication::postEvent(window, event);
    }
}

void typeAheadStamped(QWidget *widget, int key, Qt::KeyboardModifiers modifiers, const QString &text,
                      unsigned long stamp)
{
    QWindow *window = widget->window()->windowHandle();
    ASSERT_NE(window, nullptr) << "the window is not shown";
    postStamped(window, key, modifiers, text, stamp);
}

bool runUntil(const std::function<bool()> &done, int boundMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // Looked at only after `done` has failed, so a condition met during the last round still
        // counts.
        if (clock.elapsed() > boundMs) return false;
        // The 50 ms caps a round that keeps finding events; with none pending it returns at once.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

void settle()
{
    // Further passes give events set off by the first one their turn. A timer not yet due stays
    // pending.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

namespace {

// Where the window's style draws the close box of its title bar.
QPoint closeBoxOf(QMdiSubWindow *window)
{
    // Filled in with the window's own title, flags and state, since the style places the close box
    // by them.
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = window->windowFlags();
    bar.titleBarState = int(window->windowState());
    bar.text = window->windowTitle();
    bar.state |= QStyle::State_Active;
    const int height = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window);
    // Starts at the window's corner, so the point returned is in the window's coordinates, as the
    // mouse calls need.
    bar.rect = QRect(0, 0, window->width(), height);
    return window->style()
        ->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, window)
        .center();
}

} // namespace

void closeFrameChild(QMdiSubWindow *window, CloseWay way)
{
    if (way == CloseWay::CloseBox) {
        // The pointer comes over the box first, from inside the window: the title bar presses the control the
        // pointer came over.
        const QPoint box = closeBoxOf(window);
        QTest::mouseMove(window, window->rect().center());
        QTest::mouseMove(window, box);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, box);
    } else {
        // The "&" is taken out first, so "&Close" matches.
        for (QAction *a : window->systemMenu()->actions())
            if (a->text().remove(QLatin1Char('&')) == QLatin1String("Close")) a->trigger();
    }
    settle();
}

void closeByWindowSystem(QWidget *window)
{
    // Asked of the native window, so the close reaches the widget by the path a click outside Qt's
    // own drawing takes.
    window->windowHandle()->close();
    settle();
}

void waitForButtonClicks()
{
    const auto noneDown = [] {
        for (QWidget *w : QApplication::allWidgets())
            if (const auto *b = qobject_cast<QAbstractButton *>(w); b && b->isDown()) return false;
        return true;
    };
    // qWaitFor runs the events meanwhile, which the button's release timer needs.
    if (!QTest::qWaitFor(noneDown, kBusyMachineMs))
        ADD_FAILURE() << "a button pressed by its key stayed down";
    settle();
}

QString gridText(const Grid *grid)
{
    QStringList rows;
    // Row 0 holds the captions. Rows "A", "B" and "C", "" give "A|B/C|": an empty cell keeps its
    // separator.
    for (int r = 1; grid && r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->cols(); ++c)
            cells << grid->textMatrix(r, c).trimmed();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('/'));
}

} // namespace drav::test
