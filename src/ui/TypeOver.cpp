#include "ui/TypeOver.h"

#include "core/Prompt.h"
#include "core/formstate/PromptCounts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <optional>
#include <vector>

namespace drav {

namespace {

// The box reached, until its first key: one at a time, as the keyboard is in one box.
QPointer<QLineEdit> &armed()
{
    static QPointer<QLineEdit> box;
    return box;
}

// A box whose window gave the keyboard to another (a question, a list, another window of the frame, another
// program) keeps, until it has it again, how much had been said by then and whether it was still waiting for
// its first key: coming back to it with nothing said meanwhile is no new road to it. Each box keeps its own,
// as windows are left in turn and come back in the other order; a few are kept, the latest.
struct SetAside {
    QPointer<QLineEdit> box;
    int told = 0; // the messages and lists shown by then
    bool armed = false;
    QString text; // what the box held: a window that wrote another meanwhile gave it a new value
};

std::vector<SetAside> &setAside()
{
    static std::vector<SetAside> boxes;
    return boxes;
}

int toldSoFar()
{
    return messagesShown() + modalsShown();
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

// The window of the frame, or the window of its own, a widget is in.
const QWidget *frameOf(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (qobject_cast<const QMdiSubWindow *>(p) || p->isWindow()) return p;
    return nullptr;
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
        armed() = nullptr;
        return;
    }
    std::optional<SetAside> aside;
    auto &kept = setAside();
    for (auto it = kept.begin(); it != kept.end();) {
        if (it->box == line) aside = *it;
        it = !it->box || it->box == line ? kept.erase(it) : it + 1;
    }
    if (aside && aside->told == toldSoFar() && aside->text == line->text() && reason != Qt::TabFocusReason &&
        reason != Qt::BacktabFocusReason) {
        // Back as it was left, nothing said or written meanwhile (a button pressed by its letter, another
        // window looked at): what was typed there goes on. After a question, a list or a value the window
        // wrote into it (a Reset) it is a new road to the box.
        armed() = aside->armed ? line : nullptr;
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
    if (line && (reason == Qt::ActiveWindowFocusReason || reason == Qt::ShortcutFocusReason ||
                 frameOf(QApplication::focusWidget()) != frameOf(line))) {
        auto &kept = setAside();
        if (kept.size() >= 16) kept.erase(kept.begin());
        kept.push_back({line, toldSoFar(), armed() == line, line->text()});
    }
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
