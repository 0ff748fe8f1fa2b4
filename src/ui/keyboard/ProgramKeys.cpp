#include "ui/keyboard/ProgramKeys.h"

#include "core/Prompt.h"
#include "ui/KeyRoad.h"
#include "ui/controls/FieldCheck.h"
#include "ui/keyboard/AccessKeys.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/SaveCommand.h"
#include "ui/keyboard/SaveRefusal.h"
#include "ui/keyboard/SaveRoad.h"
#include "ui/keyboard/TypedChanges.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QShortcutEvent>
#include <QTextEdit>

namespace drav {

namespace {

bool isRoot(const QWidget *w)
{
    return w && (w->isWindow() || qobject_cast<const QMdiSubWindow *>(w));
}

QWidget *rootOf(QWidget *w)
{
    while (w && !isRoot(w))
        w = w->parentWidget();
    return w;
}

// Qt's own dialogs keep their own Enter and Esc (an input box accepts with Enter).
bool isStockDialog(const QWidget *w)
{
    return qobject_cast<const QMessageBox *>(w) || qobject_cast<const QInputDialog *>(w) ||
           qobject_cast<const QFileDialog *>(w) || qobject_cast<const QProgressDialog *>(w) ||
           qobject_cast<const QFontDialog *>(w) || qobject_cast<const QColorDialog *>(w);
}

// The entry control a focused widget belongs to: the line edit inside a combo or spin box is that box.
QWidget *entryOf(QWidget *w)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p && !isRoot(p); p = p->parentWidget())
        if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p)) return p;
    return w;
}

bool isOneLineField(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
           qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QCheckBox *>(w);
}

bool typesText(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
           qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w) ||
           (qobject_cast<QComboBox *>(w) && static_cast<QComboBox *>(w)->isEditable());
}

// Asks whether anyone listens to a signal of any object (Qt offers it to the object itself only).
struct SignalPeek : QObject {
    static bool connected(const QObject *o, const QMetaMethod &signal)
    {
        return (o->*(&SignalPeek::isSignalConnected))(signal);
    }
};

// A box whose owner answers its Enter itself (a search box that runs on Enter) keeps it.
bool ownsEnter(QWidget *focus)
{
    auto *line = qobject_cast<QLineEdit *>(focus);
    static const QMetaMethod returnPressed = QMetaMethod::fromSignal(&QLineEdit::returnPressed);
    return line && SignalPeek::connected(line, returnPressed);
}

bool isEnter(const QKeyEvent *k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
           (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QList<QAbstractButton *> buttonsWithKey(QWidget *form, int key)
{
    QList<QAbstractButton *> out;
    if (!form) return out;
    const QKeySequence wanted(Qt::ALT | Qt::Key(key));
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>())
        if (isControlOf(b, form) && b->isVisible() && b->isEnabled() && ownsCaptionKey(b) &&
            b->shortcut() == wanted)
            out << b;
    return out;
}

bool isAltLetter(const QKeyEvent *k)
{
    return (k->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier && k->key() >= Qt::Key_0 &&
           k->key() <= Qt::Key_Z;
}

constexpr char kOpenerBox[] = "dravOpenerBox";
constexpr char kOpenerText[] = "dravOpenerText";
constexpr char kOwnFunctionKeys[] = "dravOwnFunctionKeys";

bool claimsLetter(QWidget *form, const QKeySequence &letter)
{
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->shortcut() == letter) return true;
    return false;
}

// The box the window of the focused control belongs to (a pick list's opener), when the key is the box's.
QWidget *boxTakingKey(QWidget *focus, const QKeyEvent *k)
{
    QWidget *list = focus ? focus->window() : nullptr;
    if (!list || !list->property(kOpenerBox).isValid()) return nullptr;
    QWidget *box = list->property(kOpenerBox).value<QPointer<QWidget>>();
    if (!box || !box->isVisible() || box->window() == list) return nullptr;
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35)
        return mods != Qt::NoModifier || !list->property(kOwnFunctionKeys).toList().contains(k->key())
                   ? box
                   : nullptr;
    if (mods != Qt::AltModifier || k->key() < Qt::Key_0 || k->key() > Qt::Key_Z) return nullptr;
    const QKeySequence letter(Qt::ALT | Qt::Key(k->key()));
    return claimsLetter(formOf(box), letter) || !claimsLetter(list, letter) ? box : nullptr;
}

// The list closed as Esc closes it; the key then goes to the box, before the keys typed after it.
bool handBackToBox(QWidget *focus, QWidget *box, const QKeyEvent &k)
{
    KeyRoad *road = KeyRoad::current();
    auto *list = qobject_cast<QDialog *>(focus->window());
    if (!road || !list) return false;
    // A box that keeps the keyboard keeps what it held when its list opened, even where its own Esc of the
    // list emptied it; one whose Esc took the blank and moved on is left so, for the save to judge.
    const QPointer<QLineEdit> opener(qobject_cast<QLineEdit *>(box));
    const QString text = list->property(kOpenerText).toString();
    road->handBackFirst(k, box->window()->windowHandle(), [opener, text] {
        if (!opener || QApplication::focusWidget() != opener || !opener->text().isEmpty() || text.isEmpty())
            return;
        opener->setText(text);
        // Put back, it is judged again, as after the clerk's own edit.
        FieldCheck::markEdited(opener);
    });
    list->reject();
    return true;
}

// Alt with the letter of a save button the form has greyed (an Ok while the totals differ): no enabled
// control answers it, so the form says why it cannot save instead of nothing.
bool refuseGreyedSaveKey(QWidget *form, int key)
{
    if (!saveRefusalOf(form) || !buttonsWithKey(form, key).isEmpty()) return false;
    const QKeySequence wanted(Qt::ALT | Qt::Key(key));
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>())
        if (isControlOf(b, form) && b->isVisible() && !b->isEnabled() && ownsCaptionKey(b) &&
            b->shortcut() == wanted)
            return refuseGreyedSave(form, b);
    return false;
}

// Presses a button by its Alt letter. A window's save command runs its road itself (SaveCommand::press):
// what is open is finished before the keyboard moves to the button. With `strict`, another button the
// keyboard did not reach (a field whose check refuses to be left takes it back within the move) is not
// pressed.
void pressCommand(QAbstractButton *button, bool strict = false)
{
    if (SaveCommand *command = SaveCommand::ofButton(button)) {
        command->press();
        return;
    }
    const QPointer<QAbstractButton> alive(button);
    if (button->focusPolicy() != Qt::NoFocus || !strict) button->setFocus(Qt::ShortcutFocusReason);
    if (!alive || (strict && button->focusPolicy() != Qt::NoFocus && QApplication::focusWidget() != button) ||
        !button->isVisible() || !button->isEnabled())
        return;
    button->click();
}

QMainWindow *frameOf(QWidget *focus)
{
    QWidget *top = focus ? focus->window() : QApplication::activeWindow();
    return qobject_cast<QMainWindow *>(top);
}

bool openMenuBar(QWidget *focus)
{
    // Under a list, picker or question the keys are the taker's own: the frame's menu does not open.
    if (keyTakerOnTop()) return false;
    QMainWindow *frame = frameOf(focus);
    QMenuBar *bar = frame ? frame->menuBar() : nullptr;
    if (!bar || !bar->isVisible()) return false;
    for (QAction *a : bar->actions()) {
        if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
            bar->setFocus(Qt::ShortcutFocusReason);
            bar->setActiveAction(a);
            return true;
        }
    }
    return false;
}

// Set on a form while it closes after its question was answered: its own close handling lets it go.
constexpr char kAnswered[] = "dravCloseAnswered";

TypedChanges *typedChangesOf(QWidget *form)
{
    return dynamic_cast<TypedChanges *>(form);
}

bool declaresTypedChanges(QWidget *form)
{
    return typedChangesOf(form) != nullptr;
}

// The form a window shows: a frame child's own; a plain dialog that only holds a document form (a note the
// bill-wise adjustment opens in a window of its own) shows that form; else the window itself.
QWidget *formShownBy(QWidget *root)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(root)) return sub->widget() ? sub->widget() : root;
    if (!qobject_cast<QDialog *>(root) || declaresTypedChanges(root)) return root;
    for (QWidget *child : root->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (declaresTypedChanges(child)) return child;
    return root;
}

bool closeRoot(QWidget *root)
{
    if (auto *dialog = qobject_cast<QDialog *>(root)) {
        dialog->reject();
        return true;
    }
    return root->close();
}

// Closes the window with the form's question taken as answered: the form's close handling lets it go.
bool closeAnswered(QWidget *form, QWidget *window)
{
    QPointer<QWidget> alive(form);
    if (alive) alive->setProperty(kAnswered, true);
    const bool closed = closeRoot(window);
    if (alive) alive->setProperty(kAnswered, QVariant());
    return closed;
}

class ProgramKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(watched, static_cast<QKeyEvent *>(event));
        case QEvent::KeyRelease:
            return keyRelease(static_cast<QKeyEvent *>(event));
        case QEvent::ShortcutOverride: {
            auto *k = static_cast<QKeyEvent *>(event);
            // Alt with a key that turns out to be a shortcut never reaches KeyPress: Alt was not alone.
            if (k->key() != Qt::Key_Alt) m_altAlone = false;
            // A key of the box a list belongs to is no shortcut of the list's: its press closes the list.
            if (watched == QApplication::focusWidget() && boxTakingKey(QApplication::focusWidget(), k)) {
                event->accept();
                return true;
            }
            return false;
        }
        case QEvent::Shortcut:
            return shortcut(watched, static_cast<QShortcutEvent *>(event));
        case QEvent::Close:
            return closing(watched, static_cast<QCloseEvent *>(event));
        default:
            return false;
        }
    }

private:
    bool keyPress(QObject *watched, QKeyEvent *k)
    {
        // The Alt key itself comes with or without its own modifier, by platform. A filter that takes the
        // letter pressed with it before this one sees it (a panel's own save key) still leaves Alt not
        // alone: the road counts every press.
        m_altAlone = k->key() == Qt::Key_Alt && (k->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
        if (m_altAlone) m_pressesAtAlt = pressesBesideAlt();
        if (!watched->isWidgetType()) return false;
        auto *w = static_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        if (focus && w == focus)
            if (QWidget *box = boxTakingKey(focus, k); box && handBackToBox(focus, box, *k)) return true;
        // A greyed save's letter is refused in words even from a grid's cell editor, whose keys are its own.
        if (focus && w == focus && isAltLetter(k) && refuseGreyedSaveKey(formOf(focus), k->key()))
            return true;
        if (!focus || focus->property("drav_cellEditor").toBool()) return false;
        if (w == focus) {
            noteKeyFirstReached(k, focus);
            return firstDelivery(focus, k);
        }
        if (isRoot(w)) return leftOver(w, focus, k);
        return false;
    }

    // The focused control has not seen the key yet.
    bool firstDelivery(QWidget *focus, QKeyEvent *k)
    {
        // A control with its own F10 (a bill grid's stock ledger) keeps the key.
        if (k->key() == Qt::Key_F10 && k->modifiers() == Qt::NoModifier &&
            !focus->property("drav_ownF10").toBool())
            return openMenuBar(focus);
        if (isEnter(k) && qobject_cast<QAbstractButton *>(focus) && !qobject_cast<QCheckBox *>(focus)) {
            static_cast<QAbstractButton *>(focus)->click();
            return true;
        }
        if (isAltLetter(k)) {
            const auto buttons = buttonsWithKey(formOf(focus), k->key());
            if (!buttons.isEmpty()) {
                pressCommand(buttons.first());
                return true;
            }
            return typesText(entryOf(focus));
        }
        return false;
    }

    // No control of the window took the key: the window's own rule applies.
    bool leftOver(QWidget *root, QWidget *focus, QKeyEvent *k)
    {
        if (isStockDialog(root) || root != rootOf(focus)) return false;
        if (isEnter(k)) {
            // The field's own Enter already moved the focus (a check that disabled it): done, once.
            QPointer<QWidget> first;
            if (keyFirstReached(k, &first) && first != focus) return true;
            QWidget *entry = entryOf(focus);
            if (!isOneLineField(entry) || ownsEnter(focus) || root->property(kOwnEnter).toBool() ||
                formOf(focus)->property(kOwnEnter).toBool())
                return false;
            moveFocusOn(focus);
            return true;
        }
        if (k->key() != Qt::Key_Escape || k->modifiers() != Qt::NoModifier) return false;
        if (root->property("dravKeep").toBool()) return true;
        auto *sub = qobject_cast<QMdiSubWindow *>(root);
        const bool plainDialog = qobject_cast<QDialog *>(root) && !declaresTypedChanges(formShownBy(root));
        if (plainDialog) return false; // the dialog's own Esc is Cancel
        if (!sub && !root->isWindow()) return false;
        if (qobject_cast<QMainWindow *>(root)) return false;
        closeAsking(root);
        return true;
    }

    // Every other way of closing a form that holds typed changes (its close box, the window menu's Close, a
    // close by code) asks as Esc does; Cancel keeps the window. The form's own close handling then
    // runs once, told the question is answered. A dialog that is a window of its own is left to itself: Qt
    // closes it the same way as it finishes (OK, Cancel), and its close box is its Cancel.
    static bool closing(QObject *watched, QCloseEvent *close)
    {
        auto *form = qobject_cast<QWidget *>(watched);
        if (!form) return false;
        // A plain dialog that holds a document asks for it; Qt then closes it as its Cancel.
        if (QWidget *held = formShownBy(form); held != form && form->isWindow()) {
            if (form->isVisible() && !mayCloseForm(held)) {
                close->ignore();
                return true;
            }
            return false;
        }
        if (form->property(kAnswered).toBool() || !declaresTypedChanges(form) ||
            (qobject_cast<QDialog *>(form) && form->isWindow()))
            return false;
        // A frame child minimized hides its form but still shows the clerk its title.
        auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        if (!(frame ? static_cast<QWidget *>(frame) : form)->isVisible()) return false;
        QPointer<QWidget> alive(form);
        if (!mayCloseForm(form)) {
            close->ignore();
            return true;
        }
        if (!alive) return true;
        form->setProperty(kAnswered, true);
        QCoreApplication::sendEvent(form, close);
        if (alive) alive->setProperty(kAnswered, QVariant());
        return true;
    }

    bool keyRelease(QKeyEvent *k)
    {
        const bool alone = m_altAlone && k->key() == Qt::Key_Alt && pressesBesideAlt() == m_pressesAtAlt;
        m_altAlone = false;
        if (!alone || k->isAutoRepeat()) return false;
        QWidget *focus = QApplication::focusWidget();
        return focus && openMenuBar(focus);
    }

    // Two buttons that share an access key only take turns at the focus; the one in the form with the
    // keyboard is pressed.
    // A button's own access key is pressed inside the key's handler, not after Qt's 100 ms animation, which
    // lands after the keys that follow (or never once the form has changed).
    bool shortcut(QObject *watched, QShortcutEvent *s)
    {
        const QKeySequence seq = s->key();
        if (seq.count() != 1 || seq[0].keyboardModifiers() != Qt::AltModifier) return false;
        // A letter two claim (a button and a field's own key of the form, a button and the menu bar) is the
        // command's of the form with the keyboard, whichever of them Qt hands it to.
        if (s->isAmbiguous()) {
            QWidget *form = formOf(QApplication::focusWidget());
            QAbstractButton *command = commandWithKey(form, QChar(seq[0].key()));
            if (!command) {
                const auto buttons = buttonsWithKey(form, seq[0].key());
                if (buttons.isEmpty()) return refuseGreyedSaveKey(form, seq[0].key());
                command = buttons.first();
            }
            pressCommand(command);
            return true;
        }
        auto *own = qobject_cast<QAbstractButton *>(watched);
        if (!own) {
            // A label, box or tab that shares its letter with a command button of the form leaves it to the
            // button. The frame's menu bar is no control of its children: a letter it answers stays the
            // menu's, even where a window behind the one in front has a button with that letter.
            auto *control = qobject_cast<QWidget *>(watched);
            QAbstractButton *command =
                control ? commandWithKey(formOf(control), QChar(seq[0].key())) : nullptr;
            // A greyed save button's letter, which a label or box of the form shares, says why it cannot
            // save rather than moving the keyboard.
            if (!command)
                return control && isControlOf(control, formOf(control)) &&
                       refuseGreyedSaveKey(formOf(control), seq[0].key());
            pressCommand(command);
            return true;
        }
        if (!own->isVisible() || !own->isEnabled() || own->shortcut() != seq) return false;
        pressCommand(own, true);
        return true;
    }

    static unsigned long pressesBesideAlt()
    {
        const KeyRoad *road = KeyRoad::current();
        return road ? road->pressesBesideAlt() : 0;
    }

    bool m_altAlone = false;
    unsigned long m_pressesAtAlt = 0;
};

} // namespace

void installProgramKeys()
{
    static QPointer<ProgramKeys> keys;
    if (!keys) {
        keys = new ProgramKeys(qApp);
        qApp->installEventFilter(keys);
        // The window manager's close of the window that keeps the keyboard for a document on top of it (a
        // note over the frame) is the document's: it closes as Esc closes it, asking first.
        setTakerCloseHandler([](QWidget *taker) {
            if (taker && declaresTypedChanges(formShownBy(taker))) closeAsking(taker);
        });
    }
    // A box left for a save command's button opens no pick list: the button is a SaveCommand's.
    FieldCheck::setSaveCommandTest([](const QWidget *w) {
        return SaveCommand::ofButton(qobject_cast<const QAbstractButton *>(w)) != nullptr;
    });
}

void belongToBox(QWidget *list, QWidget *box, const QString &typed, const QList<int> &ownFunctionKeys)
{
    QVariantList keys;
    for (const int key : ownFunctionKeys)
        keys << key;
    list->setProperty(kOpenerBox, QVariant::fromValue(QPointer<QWidget>(box)));
    list->setProperty(kOpenerText, typed);
    list->setProperty(kOwnFunctionKeys, keys);
}

QWidget *formOf(QWidget *w)
{
    QWidget *root = rootOf(w);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(root); sub && sub->widget()) return sub->widget();
    return root;
}

bool focusFirstControl(QWidget *form)
{
    if (!form) return false;
    for (QWidget *c = form->nextInFocusChain(); c && c != form; c = c->nextInFocusChain()) {
        if (form->isAncestorOf(c) && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
            c->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void togglePanel(QWidget *form, QWidget *panel)
{
    static constexpr char kCameFrom[] = "dravPanelCameFrom";
    if (!panel->isVisible()) {
        QWidget *from = QApplication::focusWidget();
        panel->setProperty(kCameFrom, QVariant::fromValue(QPointer<QWidget>(from)));
        panel->show();
        focusFirstControl(panel);
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    const bool inside = focus && panel->isAncestorOf(focus);
    panel->hide();
    if (!inside) return;
    const QPointer<QWidget> from = panel->property(kCameFrom).value<QPointer<QWidget>>();
    if (from && from->isVisible() && from->isEnabled())
        from->setFocus(Qt::OtherFocusReason);
    else
        focusFirstControl(form);
}

TypedChanges::~TypedChanges() = default;

bool mayCloseForm(QWidget *form)
{
    TypedChanges *changes = form ? typedChangesOf(form) : nullptr;
    if (!changes || form->property(kAnswered).toBool() || !changes->hasTypedChanges()) return true;
    // Enter gives Cancel, back to the document: a stray key neither saves what the clerk left nor drops it.
    switch (msgBox(QStringLiteral("Do you want to save data "), MsgButtons::YesNoCancel, Answer::Cancel,
                   MsgIcon::Question)) {
    case Answer::Yes:
        return changes->saveTypedChanges();
    case Answer::No:
        return true;
    default:
        return false;
    }
}

bool closeAsking(QWidget *w)
{
    QWidget *root = rootOf(w);
    if (!root) return false;
    QPointer<QWidget> window(root);
    QPointer<QWidget> form(formShownBy(root));
    if (!mayCloseForm(form)) return false;
    // Saved by Yes, the form may have closed itself and its window with it.
    if (!window) return true;
    return closeAnswered(form, window);
}

bool closeSavedForm(QWidget *form)
{
    return form && closeAnswered(form, form);
}

} // namespace drav
