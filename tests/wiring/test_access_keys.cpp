// The Alt letters of every window the program opens, the letters two controls of one window claim, the keys a
// window takes from the main menu, and what a letter pressed does.
#include "UiTest.h"
#include "WatchEvents.h"
#include "WiringFixture.h"

#include "ui/keyboard/AccessKeys.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMap>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <iostream>
#include <utility>

using namespace drav;
using namespace drav::test;

namespace {

// "Sale (SaleBillForm): A &Add | B &Back | L &List" — each letter with the captions that claim it.
QString altLetters(const QString &where, QWidget *form)
{
    QMap<QChar, QStringList> byLetter;
    for (const AccessKey &k : accessKeys(form))
        byLetter[k.letter] << k.caption;
    QStringList letters;
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
        letters << QString(it.key()) + QLatin1Char(' ') + it.value().join(QStringLiteral(", "));
    return where + QStringLiteral(": ") + letters.join(QStringLiteral(" | "));
}

QString nameOf(QWidget *form)
{
    return form->objectName() + QStringLiteral(" (") + QString::fromLatin1(form->metaObject()->className()) +
           QLatin1Char(')');
}

// The keys of the main menu: the letter of each menu on the bar, and the shortcut of each item.
struct MenuKeysOfFrame {
    QMap<QChar, QString> letters;
    QMap<QKeySequence, QString> shortcuts;
};

MenuKeysOfFrame menuKeysOf(MainWindow &frame)
{
    MenuKeysOfFrame keys;
    for (QAction *a : frame.menuBar()->actions())
        if (const QChar letter = accessLetter(a->text()); !letter.isNull() && a->isVisible())
            keys.letters.insert(letter, a->text());
    for (QAction *a : frame.menuItems())
        if (!a->shortcut().isEmpty() && frame.isReachable(a->objectName()))
            keys.shortcuts.insert(a->shortcut(), a->text());
    return keys;
}

// The keys of a form that the main menu also answers: an Alt letter of a menu on the bar ("Alt+T Dele&te,
// menu &Transactions") or a shortcut of a menu item that a key of the form's own repeats. A caption claims
// its letter whether or not its control shows or answers now: a panel opened later, a button enabled later.
QStringList menuKeyClashes(QWidget *form, const MenuKeysOfFrame &menu)
{
    QStringList out;
    for (const AccessKey &k : accessKeys(form, AccessKeyScope::EveryCaption))
        if (menu.letters.contains(k.letter))
            out << QStringLiteral("Alt+") + QString(k.letter) + QLatin1Char(' ') + k.caption +
                       QStringLiteral(", menu ") + menu.letters.value(k.letter);
    for (QShortcut *s : form->findChildren<QShortcut *>())
        if (s->isEnabled() && menu.shortcuts.contains(s->key()))
            out << s->key().toString() + QStringLiteral(" of the form, menu item ") +
                       menu.shortcuts.value(s->key());
    return out;
}

} // namespace

// Every window of the real program as its menu opens it (frame children, windows of their own and the modal
// forms they ask with, once backing out of each pick list and once taking its first row), the windows the
// maintenance board opens by name, and every document again after its Add: no Alt letter is claimed by two
// controls unless one command button owns it; and in the frame's children, where the menu bar hears the keys
// too, no control claims the letter of a menu on the bar nor a form's own key the shortcut of a menu item
// (Alt+T on a bill window is the Transactions menu, never its Delete). The listing of every window's letters
// is printed.
TEST_P(WiringTest, EveryWindowGivesEachAltLetterToOneControl)
{
    // An item, so the windows that start with a pick list of items have one to offer.
    conn().execute(QStringLiteral("insert into item (code, name) values ('A1', 'Amoxycillin 500')"));
    // Shown as the program shows it, so that each document's Add can be pressed.
    showActive(&window());
    const MenuKeysOfFrame menu = menuKeysOf(window());
    ASSERT_TRUE(menu.letters.contains(QLatin1Char('T'))) << "the Transactions menu has its letter";
    ASSERT_TRUE(menu.shortcuts.contains(QKeySequence(QStringLiteral("Ctrl+S"))));
    BackingOutPrompt backing;
    QStringList listing, clashes, menuClashes;
    int windows = 0, inFrame = 0;
    // Each window as "where it came from: its letters"; a modal form is gone once its leaf has run, so it is
    // looked at as it comes up and named after the step that asked it.
    struct Found {
        QStringList listing, clashes, menuClashes;
    };
    Found pending;
    const auto look = [&](const QString &where, QWidget *form, QStringList &into, QStringList &clashInto,
                          QStringList &menuInto) {
        ++windows;
        into << altLetters(where, form);
        for (const QString &clash : accessKeyClashes(form))
            clashInto << where + QStringLiteral(": ") + clash;
        // The menu bar hears the keys of the frame's children; a window of its own or a modal form has the
        // keyboard to itself.
        if (form->window() != &window()) return;
        ++inFrame;
        for (const QString &clash : menuKeyClashes(form, menu))
            menuInto << where + QStringLiteral(": ") + clash;
    };
    const auto flush = [&](const QString &step) {
        const Found found = std::exchange(pending, {});
        for (const QString &line : found.listing)
            listing << step + QStringLiteral(" > ") + line;
        for (const QString &line : found.clashes)
            clashes << step + QStringLiteral(" > ") + line;
        for (const QString &line : found.menuClashes)
            menuClashes << step + QStringLiteral(" > ") + line;
    };
    backing.onModal = [&](QWidget *form) {
        look(nameOf(form), form, pending.listing, pending.clashes, pending.menuClashes);
    };
    QString pass;
    const auto visit = [&](const LeafRun &run) {
        flush(pass + run.name);
        for (QWidget *w : run.windows) {
            const QString where = pass + run.name + QStringLiteral(" > ") + nameOf(w);
            look(where, w, listing, clashes, menuClashes);
            // A document's entry mode shows its other buttons.
            QPointer<QPushButton> add = w->findChild<QPushButton *>(QStringLiteral("CMDADD"));
            if (!add || !add->isVisible() || !add->isEnabled()) continue;
            QPointer<QWidget> form(w);
            add->click();
            settle();
            const QString afterAdd = where + QStringLiteral(" after Add");
            flush(afterAdd);
            if (form && form->isVisible()) look(afterAdd, form, listing, clashes, menuClashes);
        }
    };
    runEveryLeaf(backing, visit);
    // Again with each pick list answered by its first row, as a clerk choosing: the windows behind the lists
    // (an account's ledger, an item's stock ledger).
    pass = QStringLiteral("picked: ");
    backing.pickFirst = true;
    runEveryLeaf(backing, visit);
    pass = QString();
    backing.pickFirst = false;
    runEveryBoardDoor(backing, visit);
    std::cout << "Alt letters of " << windows << " windows:\n"
              << listing.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_GT(windows, 50);
    EXPECT_GT(inFrame, 50);
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(menuClashes.isEmpty()) << "keys the main menu also answers:\n"
                                       << menuClashes.join(QLatin1Char('\n')).toStdString();
}

// Every window the menus and the maintenance board open, as opened and after its Add, and every button it
// shows with an underlined letter: Alt with that letter, pressed and let go of as a quick clerk does (Alt
// first), presses that button once, wherever the keyboard is in the window, and no menu of the frame drops
// down after it. The buttons' own commands are taken off first, so that each press is only counted.
TEST_P(WiringTest, AltWithAButtonsUnderlinedLetterPressesItAndOpensNoMenu)
{
    conn().execute(QStringLiteral("insert into item (code, name) values ('A1', 'Amoxycillin 500')"));
    showActive(&window());
    QStringList faults;
    int pressed = 0;
    BackingOutPrompt backing;
    const auto look = [&](const QString &where, QWidget *form) {
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton *b : form->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->isEnabled() && isControlOf(b, form) && ownsCaptionKey(b) &&
                !accessLetter(b->text()).isNull() && b->objectName() != QLatin1String("CMDADD"))
                buttons << b;
        QMap<QAbstractButton *, int> clicks;
        for (QAbstractButton *b : std::as_const(buttons)) {
            for (auto signal : {&QAbstractButton::clicked, &QAbstractButton::toggled})
                QObject::disconnect(b, signal, nullptr, nullptr);
            QObject::disconnect(b, &QAbstractButton::pressed, nullptr, nullptr);
            QObject::disconnect(b, &QAbstractButton::released, nullptr, nullptr);
            QObject::connect(b, &QAbstractButton::clicked, b, [&clicks, b] { ++clicks[b]; });
        }
        for (const QPointer<QAbstractButton> &b : std::as_const(buttons)) {
            if (!b || !b->isVisible() || !b->isEnabled() || !form->isVisible()) continue;
            const QChar letter = accessLetter(b->text());
            QWidget *focus = QApplication::focusWidget();
            if (!focus || focus->window() != form->window()) focusFirstControl(form);
            focus = QApplication::focusWidget() ? QApplication::focusWidget() : form;
            backing.takeShown();
            const ShownWatch<QMenu> menus;
            Sentinel handled;
            typeAheadAltLetter(focus, letter.unicode());
            QCoreApplication::postEvent(&handled, new QEvent(QEvent::User));
            runUntil([&] { return handled.seen; }, 5000);
            settle();
            ++pressed;
            const QString what = where + QStringLiteral(": Alt+") + letter + QLatin1Char(' ') + b->text();
            // A letter a command button shares with another control (an option, a check box) is the
            // command's.
            QAbstractButton *owner = commandWithKey(form, letter);
            if (!owner || !clicks.contains(owner)) owner = b;
            // A box that may not be left yet keeps the keyboard, saying why (its check, a save's refusal).
            const bool said = !backing.takeShown().isEmpty();
            if (clicks.value(owner) != 1 && !(said && clicks.value(owner) == 0))
                faults
                    << what +
                           QStringLiteral(" pressed %1 %2 times").arg(owner->text()).arg(clicks.value(owner));
            if (menus.shown() || QApplication::activePopupWidget())
                faults << what + QStringLiteral(" dropped a menu down: ") +
                              menus.titles().join(QStringLiteral(", "));
            if (auto *popup = QApplication::activePopupWidget()) popup->close();
            for (auto it = clicks.begin(); it != clicks.end(); ++it)
                it.value() = 0;
        }
    };
    const auto visit = [&](const LeafRun &run) { lookAsOpenedAndAfterAdd(run, {}, look); };
    runEveryLeaf(backing, visit);
    runEveryBoardDoor(backing, visit);
    EXPECT_GT(pressed, 100) << "the buttons of the program's windows were pressed";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
