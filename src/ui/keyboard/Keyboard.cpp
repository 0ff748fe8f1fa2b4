/*
 * Turns key presses in a form into focus moves and inserted text. FormKeys filters the whole
 * application's events, keeps the presses meant for its form's focused widget, and sends plain
 * Enter to enterAsTab and Ctrl or Alt keys to doMacroKey; a true answer stops the key before the
 * control sees it. Both first resolve an inner line edit to its combo or spin box. typesMacro and
 * doMacroKey share one lookup, so asking and inserting agree.
 */
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OwnKeys.h"

#include "core/formstate/KeyMacros.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <optional>
#include <utility>

namespace drav {

namespace {

QWidget *focusIn(QWidget *form)
{
    QWidget *w = QApplication::focusWidget();
    return form && w && (w == form || form->isAncestorOf(w)) ? w : nullptr;
}

// The control a focused widget belongs to: the line edit inside a combo box or spin box is that box.
QWidget *controlOf(QWidget *w)
{
    // Stops below the window, so a widget inside a popup window of its own stays itself. With no
    // such parent the widget comes back unchanged, null included.
    for (QWidget *p = w ? w->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p)) return p;
    return w;
}

bool movesOnWithEnter(QWidget *w)
{
    if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)) return false;
    if (qobject_cast<QAbstractItemView *>(w)) return qobject_cast<QListView *>(w) != nullptr;
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
           qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QRadioButton *>(w);
}

QChar macroKey(int key)
{
    // Key_C is Key_A + 2, so it gives 'C'. A key outside both ranges gives a null QChar, which
    // macroFor refuses.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QChar('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return QChar('0' + (key - Qt::Key_0));
    return {};
}

} // namespace

namespace {

// Qt's own step of Tab, which a window or a control above the box may answer itself (a dialog whose last box
// closes it, a scroll area that shows the next box): the widget's focusNextPrevChild, reached as Tab does.
struct TabStep : QWidget {
    // focusNextPrevChild is protected in QWidget; naming it through a derived class gives access,
    // and the call stays virtual, so an override in the widget's own class runs.
    static bool forward(QWidget *from) { return (from->*(&TabStep::focusNextPrevChild))(true); }
};

} // namespace

bool moveFocusOn(QWidget *from)
{
    if (!from) return false;
    QWidget *field = controlOf(from);
    if (!FieldCheck::mayLeave(field)) return false;
    // The inner line edit is asked apart from its box; a refusal by either keeps the focus.
    if (field != from && !FieldCheck::mayLeave(from)) return false;
    // The check may have moved the keyboard itself (a list it opened chose the next box): once, not twice.
    if (from->window()->focusWidget() != from) return true;
    return TabStep::forward(from);
}

bool enterAsTab(QWidget *form, int key)
{
    QWidget *focused = focusIn(form);
    if (!focused || (key != 13 && key != -1)) return false;
    QWidget *control = controlOf(focused);
    if (!movesOnWithEnter(control)) return false;
    // The result is ignored: an Enter whose move was refused is still taken, so the control does
    // not act on it as well.
    moveFocusOn(focused);
    return true;
}

namespace {

// The text box a Ctrl or Alt key would type a macro into, with the macro's text.
std::optional<std::pair<QLineEdit *, QString>> macroFor(QWidget *control, int key,
                                                        Qt::KeyboardModifiers modifiers)
{
    auto *line = qobject_cast<QLineEdit *>(control);
    if (!line || qobject_cast<DateBoxBase *>(line) || line->isReadOnly()) return std::nullopt;
    if (auto *z = qobject_cast<NumberBox *>(line); z && z->isNumeric()) return std::nullopt;
    // An exact match: Ctrl+Shift or Ctrl+Alt with a letter types no macro.
    if (modifiers != Qt::ControlModifier && modifiers != Qt::AltModifier) return std::nullopt;
    const QChar k = macroKey(key);
    if (k.isNull()) return std::nullopt;
    const auto text = macroText(modifiers == Qt::ControlModifier, k);
    if (!text) return std::nullopt;
    return std::pair{line, *text};
}

constexpr char kOwnKeys[] = "dravOwnKeys";

} // namespace

bool typesMacro(QWidget *control, int key, Qt::KeyboardModifiers modifiers)
{
    return macroFor(controlOf(control), key, modifiers).has_value();
}

void setOwnKeys(QWidget *form, const QList<QKeySequence> &keys)
{
    QStringList texts;
    for (const QKeySequence &k : keys)
        texts << k.toString(QKeySequence::PortableText);
    // A later call replaces the list. isOwnKey compares the same portable text, so both must keep
    // to one format.
    form->setProperty(kOwnKeys, texts);
}

bool isOwnKey(QWidget *focus, const QKeySequence &key)
{
    const QString text = key.toString(QKeySequence::PortableText);
    // The window itself is still asked, then the walk ends, so a dialog does not take on the keys
    // of its parent window.
    for (QWidget *w = focus; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->property(kOwnKeys).toStringList().contains(text)) return true;
    return false;
}

bool doMacroKey(QWidget *form, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *control = controlOf(focusIn(form));
    if (!control) return false;
    const int digit = key - Qt::Key_0;
    // Date controls answer first and return either way: Alt+3 gives digit 3, and no key of theirs
    // falls through to the macros.
    if (auto *date = qobject_cast<DateBox *>(control))
        return modifiers == Qt::AltModifier && date->applyShortcut(digit);
    if (auto *picker = qobject_cast<QDateTimeEdit *>(control)) {
        if (modifiers != Qt::AltModifier) return false;
        const auto d = dateShortcut(digit, picker->dateTime(), QDateTime::currentDateTime());
        if (d) picker->setDateTime(*d);
        return d.has_value();
    }
    const auto macro = macroFor(control, key, modifiers);
    if (!macro) return false;
    macro->first->insert(macro->second);
    return true;
}

void passKeyToControl(Grid *grid, QWidget *editor, int keyAscii)
{
    if (grid) grid->startEdit(editor, keyAscii);
}

KeyChord keyChordOf(const QKeyEvent *event)
{
    // Ctrl+Shift+S leaves all three flags false, while Ctrl with a keypad 5 still counts as ctrl.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    return {.key = event->key(),
            .plain = mods == Qt::NoModifier,
            .ctrl = mods == Qt::ControlModifier,
            .alt = mods == Qt::AltModifier};
}

bool setFocusIfEnabled(QWidget *widget)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled()) return false;
    widget->setFocus(Qt::OtherFocusReason);
    return true;
}

FormKeys::FormKeys(QWidget *form) : QObject(form), m_form(form)
{
    qApp->installEventFilter(this);
}

bool FormKeys::eventFilter(QObject *watched, QEvent *event)
{
    // A key the control ignores is offered again to its parents, and this filter sees those
    // deliveries too. Only the one to the focus widget counts, or one key could act twice.
    if (event->type() != QEvent::KeyPress || !m_form || watched != QApplication::focusWidget()) return false;
    auto *w = static_cast<QWidget *>(watched);
    if (w->window() != m_form->window() || !(w == m_form || m_form->isAncestorOf(w))) return false;
    if (w->property("drav_cellEditor").toBool()) return false;
    auto *k = static_cast<QKeyEvent *>(event);
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier)
        return enterAsTab(m_form, 13);
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return doMacroKey(m_form, k->key(), mods);
    return false;
}

} // namespace drav
