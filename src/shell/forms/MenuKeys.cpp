#include "shell/forms/MenuKeys.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/rights/Rights.h"
#include "shell/forms/MainWindow.h"
#include "ui/Guarded.h"
#include "ui/keyboard/OwnKeys.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace drav {

namespace {

QWidget *textControl(QWidget *w)
{
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
        return w;
    for (QWidget *p = w ? w->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p)) return w;
    return nullptr;
}

bool isEditingKey(const QKeyEvent &k)
{
    for (auto standard : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
                          QKeySequence::Redo, QKeySequence::SelectAll})
        if (k.matches(standard)) return true;
    return false;
}

// A plain control of the focused one's kind, on no window and under no filter of a form: what it accepts
// is its own built-in key, not a form's.
bool plainControlAccepts(QWidget *control, const QKeyEvent &k)
{
    QKeyEvent probe(QEvent::ShortcutOverride, k.key(), k.modifiers(), k.text());
    probe.ignore();
    if (auto *l = qobject_cast<QLineEdit *>(control)) {
        QLineEdit bare(QStringLiteral("text"));
        bare.setReadOnly(l->isReadOnly());
        QApplication::sendEvent(&bare, &probe);
    } else if (qobject_cast<QPlainTextEdit *>(control)) {
        QPlainTextEdit bare(QStringLiteral("text"));
        QApplication::sendEvent(&bare, &probe);
    } else if (qobject_cast<QTextEdit *>(control)) {
        QTextEdit bare(QStringLiteral("text"));
        QApplication::sendEvent(&bare, &probe);
    }
    return probe.isAccepted();
}

// The frame's item whose shortcut is this key and that the key can run now (enabled, under visible menus).
QAction *menuShortcut(const MainWindow &frame, const QKeySequence &key)
{
    if (key.isEmpty()) return nullptr;
    for (QAction *a : frame.menuItems())
        if (a->shortcut() == key && a->isEnabled() && frame.isReachable(a->objectName())) return a;
    return nullptr;
}

// The shortcut of an item (not the Alt letter of a menu) that the user's rights take away, with no item shown
// for it. An item a setting hides is no refusal.
bool refusedItemKey(const MainWindow &frame, const QKeySequence &key)
{
    if (key.isEmpty() || menuShortcut(frame, key) || !app().conn) return false;
    for (QAction *a : frame.menuItems()) {
        if (a->menu() || a->shortcut() != key || frame.isReachable(a->objectName())) continue;
        bool allowed = true;
        guarded(
            [&] { allowed = mayUseMenuItem(*app().conn, app().userName, app().userLevel, a->objectName()); });
        if (!allowed) return true;
    }
    return false;
}

// Whether the key is the shortcut of an item, or the Alt letter of a menu, that the menu hides now (a right
// that may have been given back).
bool hiddenItemKey(const MainWindow &frame, const QKeySequence &key)
{
    if (key.isEmpty()) return false;
    for (QAction *a : frame.menuItems()) {
        const QKeySequence own = a->menu() ? QKeySequence::mnemonic(a->text()) : a->shortcut();
        if (own == key && !frame.isReachable(a->objectName())) return true;
    }
    return false;
}

} // namespace

MenuKeys::MenuKeys(MainWindow *frame) : QObject(frame), m_mainWindow(frame)
{
    qApp->installEventFilter(this);
}

bool MenuKeys::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::ShortcutOverride) || m_probing || !m_mainWindow) return false;
    QWidget *focus = QApplication::focusWidget();
    // The key's first receiver: the focused control, or the frame itself where no control has the keyboard.
    if (watched != (focus ? static_cast<QObject *>(focus) : m_mainWindow.data())) return false;
    auto *k = static_cast<QKeyEvent *>(event);
    const QKeySequence key(k->keyCombination());
    if (press) {
        // The key of an item hidden since the log-on is refused in the words of one taken away meanwhile.
        const bool refused = !m_refusedKey.isEmpty() && key == m_refusedKey;
        m_refusedKey = QKeySequence();
        if (!refused) return false;
        msgBox(menuRightRefusal(), MsgButtons::Ok, MsgIcon::Exclamation);
        return true;
    }
    if (focus && focus->window() != m_mainWindow) return false;
    // The rights are read again before Qt looks for the key: an item given back answers at once.
    if (hiddenItemKey(*m_mainWindow, key)) {
        m_mainWindow->readMenuRights();
        const bool windowsKey = focus && m_mainWindow->mdiArea()->isAncestorOf(focus) && childOwns(focus, *k);
        if (!windowsKey && refusedItemKey(*m_mainWindow, key)) {
            m_refusedKey = key;
            event->accept();
            return true;
        }
    }
    if (!focus) return false;
    // In the frame's own controls (the menu bar, the start page's frame) Qt's own rule is the menu's.
    if (!m_mainWindow->mdiArea()->isAncestorOf(focus)) return false;
    if (!menuShortcut(*m_mainWindow, key)) return false;
    if (childOwns(focus, *k)) {
        // The key press goes to the window, past the menu.
        event->accept();
        return true;
    }
    // No one of the window claims the key: the menu's command runs.
    event->ignore();
    return true;
}

bool MenuKeys::childOwns(QWidget *focus, const QKeyEvent &k)
{
    if (isOwnKey(focus, QKeySequence(k.keyCombination()))) return true;
    if (typesMacro(focus, k.key(), k.modifiers() & ~Qt::KeypadModifier)) return true;
    QWidget *text = textControl(focus);
    if (text && isEditingKey(k)) return true;
    if (!answeredAbove(focus, k)) return false;
    // Answered only because a text box moves its caret with it: the menu's.
    return !(text && plainControlAccepts(text, k));
}

bool MenuKeys::answeredAbove(QWidget *focus, const QKeyEvent &k)
{
    QKeyEvent probe(QEvent::ShortcutOverride, k.key(), k.modifiers(), k.text());
    probe.ignore();
    m_probing = true;
    QApplication::sendEvent(focus, &probe);
    m_probing = false;
    return probe.isAccepted();
}

} // namespace drav
