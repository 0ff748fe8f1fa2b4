#include "ui/TypeOver.h"

#include "core/Prompt.h"
#include "core/formstate/PromptCounts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <utility>

namespace drav {

namespace {

// The box reached, until its first key: one at a time, as the keyboard is in one box.
QPointer<QLineEdit> &armed()
{
    static QPointer<QLineEdit> box;
    return box;
}

// The box whose window gave the keyboard to another (a question, a list, another program) and whether it
// was still waiting for its first key then: coming back to its window is no new road to it.
struct SetAside {
    QPointer<QLineEdit> box;
    bool armed = false;
    int told = 0; // the messages and lists shown by then
};

int toldSoFar()
{
    return messagesShown() + modalsShown();
}

SetAside &setAside()
{
    static SetAside aside;
    return aside;
}

bool modifierOnly(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// Keys that edit nothing in the box: they leave it reached as it was (a refused Enter keeps the box).
bool editsNothing(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return true;
    default:
        return key >= Qt::Key_F1 && key <= Qt::Key_F35;
    }
}

} // namespace

QLineEdit *TypeOver::typedLine(QObject *w)
{
    QLineEdit *line = qobject_cast<QLineEdit *>(w);
    if (!line) {
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->isEditable())
            line = combo->lineEdit();
    }
    if (!line) {
        auto *spin = qobject_cast<QAbstractSpinBox *>(w);
        if (spin && !qobject_cast<QDateTimeEdit *>(spin) && !spin->isReadOnly())
            line = spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    }
    if (line && qobject_cast<QDateTimeEdit *>(line->parentWidget())) return nullptr;
    return line && !line->isReadOnly() ? line : nullptr;
}

void TypeOver::focusIn(QObject *receiver, const QEvent *event)
{
    // The window and the style are told of the focus too: only the widget that took it counts.
    if (!receiver->isWidgetType()) return;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    // Coming back from the menu bar or a pop-up, the box was never left (GuardedApplication): as it was.
    if (reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason) return;
    QLineEdit *line = reason == Qt::MouseFocusReason ? nullptr : typedLine(receiver);
    if (!line) {
        // A button taking the keyboard on the way (its letter pressed, a question's) keeps the box set aside.
        if (!qobject_cast<QAbstractButton *>(receiver)) setAside() = {};
        armed() = nullptr;
        return;
    }
    const SetAside aside = std::exchange(setAside(), {});
    if (aside.box == line && aside.told == toldSoFar() && reason != Qt::TabFocusReason &&
        reason != Qt::BacktabFocusReason) {
        // Back as it was left, nothing said meanwhile (a button pressed by its letter, another program's
        // window): what was typed there goes on. After a question or a list it is a new road to the box.
        armed() = aside.armed ? line : nullptr;
        return;
    }
    armed() = line;
    line->selectAll();
}

void TypeOver::focusOut(QObject *receiver, const QEvent *event)
{
    if (!receiver->isWidgetType()) return;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    QLineEdit *line = typedLine(receiver);
    if (line && (reason == Qt::ActiveWindowFocusReason || reason == Qt::ShortcutFocusReason))
        setAside() = {line, armed() == line, toldSoFar()};
    leftAlone(receiver);
}

void TypeOver::beforeKey(QObject *receiver, const QEvent *event)
{
    QLineEdit *line = armed();
    if (!line) return;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (modifierOnly(key->key()) || typedLine(receiver) != line) return;
    if (!line->hasFocus()) {
        armed() = nullptr;
        return;
    }
    const QString text = key->text();
    const bool character = !text.isEmpty() && text[0].isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!character && editsNothing(key->key())) return;
    armed() = nullptr;
    // The window may have put a text into the box after the keyboard came: the first character replaces it.
    if (character && !line->hasSelectedText()) line->selectAll();
}

void TypeOver::leftAlone(QObject *receiver)
{
    if (QLineEdit *line = armed(); line && typedLine(receiver) == line) armed() = nullptr;
}

void TypeOver::keepTyped(QWidget *box)
{
    QLineEdit *line = typedLine(box);
    if (!line) return;
    if (armed() == line) armed() = nullptr;
    line->deselect();
    line->setCursorPosition(int(line->text().size()));
}

} // namespace drav
