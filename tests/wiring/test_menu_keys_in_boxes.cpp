// A menu's Alt letter typed in a box that opens a list when it is left: the menu opens, the box's list does
// not, and the road back and forth through the menus leaves the box as it was typed; in the boxes of the
// documents where that crashed the program, and in every box of every window of the frame.
#include "UiTest.h"
#include "WiringFixture.h"

#include "admin/forms/MaintenanceHubForm.h"
#include "support/Rows.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/grid/Grid.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <iostream>

using namespace drav;
using namespace drav::test;

namespace {

// A key as the keyboard gives it: to the open menu where there is one, else to the box with the keyboard.
void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *to = QApplication::activePopupWidget();
    if (!to) to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    QTest::keyClick(to, key, mods);
    settle();
}

void type(const QString &text)
{
    QWidget *to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    typeKeys(to, text);
    settle();
}

// A key as the window system types it at the frame's window: the key road hands it to the open menu or to
// the box with the keyboard, Qt's shortcuts (the menus' letters) tried on the way, as in the program.
void typeAt(QWidget *frame, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWindow *at = frame->windowHandle();
    ASSERT_NE(at, nullptr);
    // A letter types itself; with Alt it is a command.
    QString text;
    if (key >= Qt::Key_A && key <= Qt::Key_Z && !(mods & Qt::AltModifier)) text = QChar(key).toLower();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) text = QChar(key);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(at, new QKeyEvent(type, key, mods, text));
    settle();
}

// The text the box or cell holds now: a cell's editor while it is open.
QString boxText(QWidget *box)
{
    if (auto *grid = qobject_cast<Grid *>(box)) {
        if (auto *editor = qobject_cast<QLineEdit *>(grid->activeEditor())) return editor->text();
        return grid->textMatrix(grid->row(), grid->col());
    }
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(box)) return spin->text();
    if (auto *combo = qobject_cast<QComboBox *>(box)) return combo->currentText();
    return qobject_cast<QLineEdit *>(box)->text();
}

// The control that has the keyboard when the box has it: a grid's open editor, or the box.
QWidget *keyboardOf(QWidget *box)
{
    if (auto *grid = qobject_cast<Grid *>(box); grid && grid->activeEditor()) return grid->activeEditor();
    return box;
}

bool inGrid(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const Grid *>(p)) return true;
    return false;
}

// The boxes of a window that can take typed text, and its grids, in the order the window made them: the same
// list each time the window opens.
QWidgetList boxesOf(QWidget *form)
{
    QWidgetList out;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus || inGrid(w)) continue;
        if (qobject_cast<Grid *>(w) || qobject_cast<QAbstractSpinBox *>(w)) {
            out << w;
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->isEditable() || FieldCheck::installed(combo)) out << w;
        } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
            // A spin box's or combo box's own line is typed through its owner.
            const QWidget *owner = w->parentWidget();
            if (!line->isReadOnly() && !qobject_cast<const QAbstractSpinBox *>(owner) &&
                !qobject_cast<const QComboBox *>(owner))
                out << w;
        }
    }
    return out;
}

// Two keys the box takes as typed text: digits in a number, date or masked box, y and n in a YES/NO field,
// letters in any other.
std::pair<Qt::Key, Qt::Key> keysFor(QWidget *box)
{
    if (auto *number = qobject_cast<NumberBox *>(box)) {
        if (number->isYesNo()) return {Qt::Key_Y, Qt::Key_N};
        // A digit other than the one the box shows, so the key taken is seen.
        if (number->isNumeric())
            return number->text() == QLatin1String("1") ? std::pair{Qt::Key_2, Qt::Key_1}
                                                        : std::pair{Qt::Key_1, Qt::Key_2};
    }
    auto *line = qobject_cast<QLineEdit *>(box);
    if (qobject_cast<DateBoxBase *>(box) || qobject_cast<QAbstractSpinBox *>(box) ||
        (line && (line->validator() || !line->inputMask().isEmpty())))
        return {Qt::Key_1, Qt::Key_2};
    return {Qt::Key_X, Qt::Key_T};
}

QString boxLabel(const QWidget *w)
{
    return (w->objectName().isEmpty() ? QStringLiteral("?") : w->objectName()) + QStringLiteral(" (") +
           QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(')');
}

} // namespace

TEST_P(WiringTest, AMenuKeyInABoxWithAListOpensTheMenuAndNeverTheList)
{
    window().showStartPage();
    showActive(&window());
    QAction *transactions = window().menuItem(QStringLiteral("mnutransactions"));
    QAction *financial = window().menuItem(QStringLiteral("mnufinancialreports"));
    ASSERT_TRUE(transactions && financial);
    // An item, so that the lines' item list has a row to show.
    rows::item(QStringLiteral("P1"))
        .set(QStringLiteral("name"), QStringLiteral("Paracetamol 500"))
        .insert(conn());
    const struct {
        const char *command;
        const char *box; // a box's name, or the lines' grid "fg1"
    } cases[] = {
        {"mnustockadjust", "TXTPARTY"},
        {"mnustockadjust", "fg1"},
        {"mnuchallanpur", "txtclient"},
        {"mnuchallanpur", "fg1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.box);
        const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(c.command)));
        settle();
        QMdiSubWindow *front = window().mdiArea()->activeSubWindow();
        ASSERT_NE(front, nullptr);
        QWidget *form = front->widget();
        press(Qt::Key_A, Qt::AltModifier);
        auto *box = form->findChild<QWidget *>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        if (qobject_cast<Grid *>(box)) {
            auto *grid = qobject_cast<Grid *>(box);
            grid->setCurrent(1, 0);
            grid->setFocus();
        }
        ASSERT_TRUE(box->isEnabled());
        box->setFocus();
        settle();
        type(QStringLiteral("x"));
        EXPECT_EQ(boxText(box), QStringLiteral("x"));

        // Any list the box opened here would be a question no script expects: the test fails on it.
        press(Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(window().menuBar()->activeAction(), transactions);
        EXPECT_NE(QApplication::activePopupWidget(), nullptr);
        press(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        type(QStringLiteral("t"));
        press(Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(window().menuBar()->activeAction(), financial);
        press(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(boxText(box), QStringLiteral("xt"));
        EXPECT_EQ(window().mdiArea()->activeSubWindow(), front);

        // Left by Enter the box looks its text up as it always did.
        prompt.expectModal(QString(), [](QObject *) { return 0; });
        press(Qt::Key_Return);
        EXPECT_TRUE(prompt.allAnswered());
        closeNewWindows(before);
        settle();
    }
}

// The road of a menu's Alt letter over every box of every window the program opens into the frame (every
// menu leaf, backing out of each pick list and again taking its first row, and every door of the maintenance
// board), where the menu bar hears the keys, in entry mode where the window has an Add (a document's, a
// master's): every box that takes typed text (those with a field check and those that look their text up
// when left among them) and every grid's first cell that takes text. A letter typed, the Transactions menu
// opened by its letter and escaped, another letter, the Financial Reports menu and Esc: nothing is asked or
// shown on the way, each menu opens, the box holds both letters and has the keyboard again, and the window
// stays the active one. Each box is visited in its window opened afresh, so that no box is left by another's
// visit; leaving it then by Tab (a cell by Enter) tells, for the listing, what it does when it is left.
TEST_P(WiringTest, EveryBoxOfTheFrameTakesTheMenuKeysAndKeepsItsText)
{
    // An item, so that the item lists have a row to show.
    rows::item(QStringLiteral("P1"))
        .set(QStringLiteral("name"), QStringLiteral("Paracetamol 500"))
        .insert(conn());
    window().showStartPage();
    showActive(&window());
    QAction *transactions = window().menuItem(QStringLiteral("mnutransactions"));
    QAction *financial = window().menuItem(QStringLiteral("mnufinancialreports"));
    ASSERT_TRUE(transactions && financial);
    BackingOutPrompt backing;
    PromptBackend *scripted = setPromptBackend(&backing);
    // A window that runs a loop of its own is closed, and counted as shown; the menus are the test's own.
    OwnLoopCloser closer(OwnLoopCloser::Popups::Leave);
    const auto shown = [&] { return backing.takeShown() + closer.take(); };

    struct Opening {
        QString name;
        std::function<void()> open;
    };
    QList<Opening> openings;
    for (const MenuEntry *leaf : leavesToRun()) {
        const QString name = QString::fromLatin1(leaf->name);
        openings.append(
            {name, [this, name] { EXPECT_TRUE(window().runCommand(name)) << name.toStdString(); }});
    }
    const auto leaves = openings.size();
    QStringList doors;
    {
        MaintenanceHubForm board(conn(), {});
        doors = board.doorForms();
    }
    doors.removeDuplicates();
    for (const QString &form : doors)
        openings.append({QStringLiteral("board door ") + form, [form] { openNamedForm(form); }});

    // The frame's windows an opening leaves, each after its Add where it has one; `others` takes the names of
    // the windows of their own.
    const auto openForEntry = [&](const Opening &opening, QStringList *others) {
        QWidgetList forms;
        for (QWidget *w : runOpening(opening.name, opening.open, backing).windows) {
            if (w->window() != &window()) {
                if (others) *others << opening.name + QStringLiteral(" > ") + boxLabel(w);
                continue;
            }
            QPointer<QWidget> form(w);
            auto *add = w->findChild<QPushButton *>(QStringLiteral("CMDADD"));
            if (auto *master = w->findChild<QPushButton *>(QStringLiteral("New"));
                !add && master && master->text() == QLatin1String("&Add"))
                add = master;
            if (add && add->isVisible() && add->isEnabled()) {
                add->click();
                settle();
            }
            if (form && form->isVisible()) forms << form;
        }
        shown();
        return forms;
    };

    QStringList listing, faults, ownWindows, noBox;
    QSet<QString> visitedBoxes;
    int withCheckOrList = 0;
    const auto note = [&](const QString &line) {
        listing << line;
        std::cout << line.toStdString() << std::endl; // as it goes: a crash shows where
    };
    // The box at `index` of window `f` of the opening, in the window opened afresh.
    const auto visit = [&](const Opening &opening, int f, int index, const QString &boxName) {
        const QList<QMdiSubWindow *> kept = window().mdiArea()->subWindowList();
        const QWidgetList forms = openForEntry(opening, nullptr);
        const QWidgetList boxes = forms.size() > f ? boxesOf(forms[f]) : QWidgetList();
        const QString where = opening.name + QStringLiteral(" > ") +
                              (forms.size() > f ? boxLabel(forms[f]) : QStringLiteral("?")) +
                              QStringLiteral(" > ") + boxName;
        SCOPED_TRACE(where.toStdString());
        QStringList road;
        const auto done = [&] {
            if (!road.isEmpty()) faults << where + QStringLiteral(": ") + road.join(QStringLiteral("; "));
            closeNewWindows(kept);
        };
        if (boxes.size() <= index || boxLabel(boxes[index]) != boxName) {
            road << QStringLiteral("not found when its window opened again");
            return done();
        }
        QWidget *form = forms[f];
        QWidget *box = boxes[index];
        const QPointer<QWidget> alive(box);
        auto *front = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        if (front) window().mdiArea()->setActiveSubWindow(front);
        auto *grid = qobject_cast<Grid *>(box);
        if (grid) grid->setCurrent(grid->fixedRows(), grid->fixedCols());
        // Put straight there: the box that had the keyboard (a blank code its check refuses) is not asked, as
        // it would not be once the clerk had filled it.
        const QWidgetList controls = form->findChildren<QWidget *>();
        for (QWidget *w : controls)
            if (FieldCheck::installed(w)) FieldCheck::setSuspended(w, true);
        box->setFocus(Qt::OtherFocusReason);
        settle();
        for (QWidget *w : controls)
            if (FieldCheck::installed(w)) FieldCheck::setSuspended(w, false);
        const QStringList placing = shown();
        if (!box->hasFocus()) {
            road << QStringLiteral("the keyboard cannot be put there: ") + placing.join(QStringLiteral("; "));
            return done();
        }
        // Reached, the box shows its text selected: the first key types over it.
        const auto [first, second] = keysFor(box);
        const QString before = boxText(box);
        typeAt(&window(), first);
        const QStringList typing = shown();
        // A grid whose first cell takes no text is no box.
        if (grid && !grid->activeEditor()) return done();
        const QString once = boxText(box);
        // A box gone on the way is a fault of its own; nothing more is read of it.
        const auto gone = [&](const char *when) {
            if (alive) return false;
            road << QStringLiteral("the box was destroyed ") + QString::fromLatin1(when) << shown();
            return true;
        };
        const auto menuRoad = [&](Qt::Key letter, QAction *menu) {
            typeAt(&window(), letter, Qt::AltModifier);
            if (window().menuBar()->activeAction() != menu || !QApplication::activePopupWidget())
                road << QStringLiteral("Alt+%1 opened no menu").arg(QChar(letter));
            typeAt(&window(), Qt::Key_Escape);
            if (QApplication::activePopupWidget()) road << QStringLiteral("Esc left the menu open");
        };
        menuRoad(Qt::Key_T, transactions);
        if (gone("by the first menu")) return done();
        const QString afterFirstMenu = boxText(box);
        // A box of one letter takes the second once the clerk rubs out the first.
        if (auto *line = qobject_cast<QLineEdit *>(box);
            line && (line->maxLength() < 2 || columnLimit(line) == 1))
            typeAt(&window(), Qt::Key_Backspace);
        typeAt(&window(), second);
        if (gone("by the second letter")) return done();
        const QString twice = boxText(box);
        menuRoad(Qt::Key_F, financial);
        if (gone("by the second menu")) return done();
        // Any list, question or window of its own raised on the way is a fault.
        road << shown();
        if (afterFirstMenu != once)
            road << QStringLiteral("the first menu changed \"%1\" to \"%2\"").arg(once, afterFirstMenu);
        if (boxText(box) != twice)
            road << QStringLiteral("the second menu changed \"%1\" to \"%2\"").arg(twice, boxText(box));
        if (before == once && !grid) road << QStringLiteral("the first key was not taken");
        if (once == twice) road << QStringLiteral("the second key was not taken");
        if (QApplication::focusWidget() != keyboardOf(box))
            road << QStringLiteral("the keyboard did not come back");
        if (window().mdiArea()->activeSubWindow() != front)
            road << QStringLiteral("another window came forward");
        if (QApplication::activeWindow() != &window())
            road << QStringLiteral("the frame is no longer active");
        const QString held = boxText(box);
        const bool checked = FieldCheck::installed(box);
        // What leaving does, for the listing.
        typeAt(&window(), grid ? Qt::Key_Return : Qt::Key_Tab);
        const QStringList left = shown();
        const bool lists = std::any_of(left.begin(), left.end(), [](const QString &s) {
            return s.startsWith(QStringLiteral("modal:"));
        });
        if (checked || lists) ++withCheckOrList;
        QString line = where + QStringLiteral(" \"") + held + QLatin1Char('"');
        if (checked) line += QStringLiteral(" [field check]");
        if (!typing.isEmpty())
            line += QStringLiteral(" [typing: ") + typing.join(QStringLiteral("; ")) + QLatin1Char(']');
        if (!left.isEmpty())
            line += QStringLiteral(" [left: ") + left.join(QStringLiteral("; ")) + QLatin1Char(']');
        note(line);
        visitedBoxes << opening.name + QStringLiteral(" > ") + form->objectName() + QStringLiteral(" > ") +
                            box->objectName();
        return done();
    };
    // Each box once: the second pass (lists answered by their first row) visits only the boxes the first did
    // not reach, in the windows behind the lists.
    QSet<QString> seen;
    const auto sweep = [&](const QList<Opening> &over, const QString &pass) {
        for (const Opening &opening : over) {
            const QList<QMdiSubWindow *> kept = window().mdiArea()->subWindowList();
            QList<QStringList> boxNames;
            for (QWidget *form : openForEntry(opening, &ownWindows)) {
                QStringList names;
                for (QWidget *box : boxesOf(form))
                    names << boxLabel(box);
                if (names.isEmpty()) noBox << opening.name + QStringLiteral(" > ") + boxLabel(form);
                boxNames << names;
            }
            closeNewWindows(kept);
            for (int f = 0; f < boxNames.size(); ++f)
                for (int b = 0; b < boxNames[f].size(); ++b) {
                    const QString key = opening.name + QLatin1Char(' ') + QString::number(f) +
                                        QLatin1Char(' ') + boxNames[f][b];
                    if (seen.contains(key)) continue;
                    seen << key;
                    Opening named = opening;
                    named.name = pass + opening.name;
                    visit(named, f, b, boxNames[f][b]);
                }
        }
    };
    sweep(openings, QString());
    backing.pickFirst = true;
    sweep(openings.mid(0, leaves), QStringLiteral("picked: "));
    backing.pickFirst = false;
    setPromptBackend(scripted);
    noBox.removeDuplicates();
    ownWindows.removeDuplicates();
    std::cout << listing.size() << " boxes visited, " << withCheckOrList
              << " of them with a field check or a list when left\n"
              << "windows of the frame without a box:\n  " << noBox.join(QStringLiteral("\n  ")).toStdString()
              << "\nwindows of their own (the menu bar hears none of their keys):\n  "
              << ownWindows.join(QStringLiteral("\n  ")).toStdString() << std::endl;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // The boxes of the crash this guards against, among those reached, and a floor under the sweep: it
    // reaches the documents' and the masters' boxes in entry mode, not only the reports' few.
    for (const char *box :
         {"mnustockadjust > frmstockadjust > TXTPARTY", "mnustockadjust > frmstockadjust > fg1",
          "mnuchallanpur > frmchallanpur > txtclient", "mnuchallanpur > frmchallanpur > fg1",
          "mnuledgeraccount > dbformgrid > grp", "mnusale > DravBills > MSHFlexGrid1"})
        EXPECT_TRUE(visitedBoxes.contains(QString::fromLatin1(box))) << box;
    EXPECT_GT(listing.size(), 800);
    EXPECT_GT(withCheckOrList, 250);
}
