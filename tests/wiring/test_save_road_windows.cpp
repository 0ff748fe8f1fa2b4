// Every document window the program opens, found by running every menu leaf and every document opener it
// installed (a window added later joins by itself): each save key its save buttons and hint lines name,
// pressed over each kind of box that can be open then (each code box Enter reaches in the head, with a code
// no table has typed into it, and the cell editor of the grid's first cell with such a code), with the next
// document typed on behind it at a scanner's and a quick clerk's pace, finishes that box first: it is refused
// in words, nothing is saved, and the keyboard is in the box to mend, not on a button, the code still in it.
// Each such box that opens a pick list (on the code typed, or at its Enter) is met again with that list open
// on a half-typed code: the key pressed in the list closes it and is the window's, the code refused with its
// text kept in the box. A box whose code, once its pick list gave one, opens a list window of another kind
// (the sale's batch picker on an item's code) is met with that window open: the key closes it too, the code
// kept in the box, and the window's road runs. What each key was told is printed. A voucher line's panels
// are another table's.
#include "KeyHints.h"
#include "QuestionClerk.h"
#include "QuestionTableFixture.h"
#include "WatchEvents.h"

#include "billing/savedbills/ReturnOpeners.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "ui/KeyRoad.h"
#include "ui/QtPrompt.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/SaveRefusal.h"
#include "ui/picklist/PickListBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <iostream>

using namespace drav;
using namespace drav::test;

namespace {

// A code no table of the shop holds.
const QString kUnknownCode = QStringLiteral("ZZQ9");
// The next document typed on behind the save key: a line of an item, its quantity, the Enters between.
const QString kNextDocumentTypedOn = QStringLiteral("A1\r2\r\rA1\r3\r\r");

struct NamedSaveKey {
    QKeyCombination key;
    QString name;
};

// The keys that save in a window: each save button's Alt letter and the function keys its caption names,
// and each function key a hint line names for saving ("F11: Save", "F4:Save & Print").
QList<NamedSaveKey> saveKeysOf(QWidget *form)
{
    QList<NamedSaveKey> keys;
    const auto add = [&keys](QKeyCombination key, const QString &name) {
        for (const NamedSaveKey &k : keys)
            if (k.key == key) return;
        keys << NamedSaveKey{key, name};
    };
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(form) || !FieldCheck::savesDocument(b)) continue;
        const QString caption = b->text().remove(QLatin1Char('&'));
        if (!b->shortcut().isEmpty())
            add(b->shortcut()[0], b->shortcut().toString() + QStringLiteral(" ") + caption);
        for (const QKeyCombination k : keysNamedIn(b->text()))
            add(k, keyName(k) + QStringLiteral(" ") + caption);
    }
    // A hint line names several keys: each with the words that follow it.
    static const QRegularExpression eachKey(QStringLiteral("(?=\\bF\\d{1,2}\\b)"));
    static const QRegularExpression saving(QStringLiteral("\\bsave\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const HintKey &h : shownHints(form)) {
        if (h.fromHelp) continue;
        for (const QString &part : h.hint.split(eachKey))
            if (part.contains(saving))
                for (const QKeyCombination k : keysNamedIn(part))
                    add(k, keyName(k) + QStringLiteral(" (") + part.trimmed() + QLatin1Char(')'));
    }
    return keys;
}

// Alt and its letter as a quick clerk types them; a function key alone.
void press(const NamedSaveKey &k)
{
    if (k.key.keyboardModifiers() == Qt::AltModifier)
        typeAheadAltLetter(QApplication::focusWidget(), k.key.key());
    else
        typeAheadChord(QApplication::focusWidget(), k.key.key(), k.key.keyboardModifiers());
}

// A code half typed: no row has it, and a pick list that opens on it finds none.
const QString kHalfTyped = QStringLiteral("ZZ");

Grid *gridOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *g = qobject_cast<Grid *>(p)) return g;
    return nullptr;
}

// A box of the head that takes a code: a one-line text box with a check, not a date or number box.
bool isTextBox(QWidget *w)
{
    auto *line = qobject_cast<QLineEdit *>(w);
    return line && !line->isReadOnly() && !qobject_cast<DateBoxBase *>(w) && !qobject_cast<NumberBox *>(w) &&
           !gridOf(w);
}

bool isCodeBox(QWidget *w)
{
    return isTextBox(w) && FieldCheck::installed(w);
}

// What the save said while the next document was typed on behind its key.
struct Refusals {
    QStringList texts;     // the words of each message box, in order
    bool answered = false; // each was answered by the clerk's Enter, after the stillness, and is gone
};

// The save key (`command`), then `typedOn` at `paceMs` a key, with the program's own message boxes on the
// screen: once the road has dropped every key typed on, each box that shows is read and answered by the
// clerk's Enter once the keyboard was still (a refusal may be told in more than one box).
Refusals refusalsTypedOn(QWidget *at, const std::function<void()> &command, const QString &typedOn,
                         int paceMs, int boundMs = 15000)
{
    Refusals seen;
    QtPrompt screen;
    PromptBackend *scripted = setPromptBackend(&screen);
    const std::function<bool()> keysDropped =
        droppedAll(KeyRoad::current()->keysDropped() + static_cast<unsigned long>(typedOn.size()));
    QPointer<QMessageBox> answered;
    QElapsedTimer bound;
    bound.start();
    QTimer clerk;
    clerk.setInterval(5);
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        QWidget *taker = keyTakerOnTop();
        auto *box = qobject_cast<QMessageBox *>(taker);
        // A list or a box left on the screen past the bound is closed, so that a fault fails the test
        // instead of holding it.
        if (bound.elapsed() > boundMs && taker) {
            if (box)
                box->done(QMessageBox::NoButton);
            else if (auto *dialog = qobject_cast<QDialog *>(taker))
                dialog->reject();
            return;
        }
        if (!box || box == answered || !keysDropped()) return;
        answered = box;
        seen.texts << box->text();
        readTheQuestion();
        typeAhead(at, QStringLiteral("\r"));
    });
    clerk.start();
    command();
    typeAheadAtPace(at, typedOn, paceMs);
    seen.answered = runUntil([&] { return !seen.texts.isEmpty() && !keyTakerOnTop(); }, boundMs + 5000) &&
                    bound.elapsed() <= boundMs;
    settle();
    setPromptBackend(scripted);
    return seen;
}

// A list window the program shows over a box: a window of its own with a list and no box to type into (the
// pick lists, the batch picker), not a question or a form to fill.
bool isListWindow(QWidget *w)
{
    if (!w || !w->isWindow() || qobject_cast<QMessageBox *>(w)) return false;
    bool list = false;
    for (const QTableView *t : w->findChildren<QTableView *>())
        list = list || !t->isHidden();
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        if (!e->isHidden() && !e->isReadOnly() && !gridOf(e)) return false;
    return list;
}

// Sees the first list window of a class shown while it lives, and the box that had the keyboard as it
// came.
class ListShownWatch : public QObject {
public:
    explicit ListShownWatch(QString className) : m_class(std::move(className))
    {
        qApp->installEventFilter(this);
    }
    ~ListShownWatch() override { qApp->removeEventFilter(this); }
    bool shown() const { return m_shown; }
    QLineEdit *box() const { return m_box; }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_shown && event->type() == QEvent::Show &&
            QString::fromLatin1(watched->metaObject()->className()) == m_class) {
            m_shown = true;
            m_box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        }
        return false;
    }

private:
    QString m_class;
    bool m_shown = false;
    QPointer<QLineEdit> m_box;
};

QString widgetName(QWidget *w)
{
    return w ? w->objectName() + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) +
                   QLatin1Char(')')
             : QStringLiteral("(none)");
}

} // namespace

TEST_P(QuestionTableTest, EverySaveKeyOfEveryDocumentWindowFinishesTheOpenBoxBeforeItSaves)
{
    // The indoor-patient windows open on a pharmacy linked with the hospital, their registration a code box.
    const QList<DocumentWindow> documents = preparedDocumentWindows();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(documents.size(), 10) << "the sale, purchase, stock and voucher windows are found";

    const QString counted =
        QStringLiteral("select (select count(*) from bill) + (select count(*) from billtr) + "
                       "(select count(*) from accounts) + (select count(*) from orderm)");
    QStringList seenRows;
    BackingOutPrompt backing;
    // Opens the window fresh, begins a new document, and walks its head by Enter to the `steps`-th box, a
    // pick list taking its first row as a clerk keying a line does: the box with the keyboard there.
    QWidget *form = nullptr;
    const auto reach = [&](const DocumentWindow &document, int steps) -> QWidget * {
        PromptBackend *scripted = setPromptBackend(&backing);
        OwnLoopCloser closer;
        backing.pickFirst = true;
        form = nullptr;
        for (QWidget *w : runOpening(document.name, document.open, backing).windows)
            if (isDocumentWindow(w)) form = w;
        if (form) {
            auto *add = form->findChild<QPushButton *>(QStringLiteral("CMDADD"));
            if (add && add->isVisible() && add->isEnabled()) pressButton(form, "CMDADD");
            for (int i = 0; i < steps && !gridOf(QApplication::focusWidget()); ++i)
                typeKeys(nullptr, QStringLiteral("\r"));
        }
        backing.pickFirst = false;
        backing.takeShown();
        setPromptBackend(scripted);
        return form ? QApplication::focusWidget() : nullptr;
    };
    for (const DocumentWindow &document : documents) {
        const QString window_ = document.name;
        // The boxes Enter reaches from the start of a new document, up to the grid.
        QList<int> codeSteps;
        QList<int> textSteps; // the other text boxes: a code box too where it opens a pick list
        int gridStep = -1;
        {
            const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
            QWidget *at = reach(document, 0);
            ASSERT_NE(form, nullptr) << document.name.toStdString();
            PromptBackend *scripted = setPromptBackend(&backing);
            backing.pickFirst = true;
            for (int step = 0; step < 16 && at && form->isAncestorOf(at); ++step) {
                if (gridOf(at)) {
                    gridStep = step;
                    break;
                }
                if (isCodeBox(at))
                    codeSteps << step;
                else if (isTextBox(at))
                    textSteps << step;
                typeKeys(nullptr, QStringLiteral("\r"));
                if (QApplication::focusWidget() == at) break;
                at = QApplication::focusWidget();
            }
            backing.pickFirst = false;
            backing.takeShown();
            setPromptBackend(scripted);
            closeNewWindows(before);
        }
        // How the box at `steps` opens its pick list on a half-typed code: on the typing itself (the
        // journal's account cell), at its Enter, or not at all.
        enum class ListWay { None, Typing, Enter, Taken };
        // What opens the box's pick list on the half-typed code, and the keys a clerk keying a line then
        // takes its first row with: what was typed into it taken back, the cursor on the first row, Enter.
        const auto opening = [](ListWay way) {
            return way == ListWay::Typing ? kHalfTyped.left(1) : kHalfTyped + QStringLiteral("\r");
        };
        const auto takeFirstRow = [](QWidget *at) {
            typeAhead(at, QString(kHalfTyped.size(), QLatin1Char('\b')));
            typeAheadChord(at, Qt::Key_Home, Qt::ControlModifier);
            typeAhead(at, QStringLiteral("\r"));
        };
        // `otherList`: the class of a list window of another kind that the box's code opens once its pick
        // list gave one (the batch picker on an item's code), and `taken` the code the box holds once that
        // window is left as Esc leaves it (in its cell, where the box is a cell's editor that took it).
        const auto listWayOf = [&](int steps, QString &otherList, QString &taken) {
            const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
            ListWay way = ListWay::None;
            if (reach(document, steps)) {
                PromptBackend *scripted = setPromptBackend(&backing);
                bool listed = false;
                backing.onModal = [&](QWidget *w) { listed = listed || qobject_cast<PickListBase *>(w); };
                typeKeys(nullptr, kHalfTyped);
                if (listed) way = ListWay::Typing;
                if (!listed) {
                    typeKeys(nullptr, QStringLiteral("\r"));
                    if (listed) way = ListWay::Enter;
                }
                backing.onModal = {};
                backing.takeShown();
                setPromptBackend(scripted);
            }
            closeNewWindows(before);
            // The list's first row taken, as a clerk keying a line takes it: the code the box then holds, and
            // the list window of another kind it opens over the box.
            if (QWidget *at = way != ListWay::None ? reach(document, steps) : nullptr) {
                Grid *grid = gridOf(at);
                const int row = grid ? grid->row() : 0, col = grid ? grid->col() : 0;
                PromptBackend *scripted = setPromptBackend(&backing);
                backing.onModal = [&](QWidget *w) {
                    if (otherList.isEmpty() && !qobject_cast<PickListBase *>(w) && isListWindow(w))
                        otherList = QString::fromLatin1(w->metaObject()->className());
                };
                backing.pickFirst = true;
                typeKeys(nullptr, opening(way));
                backing.pickFirst = false;
                if (auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
                    taken = box->text();
                else if (grid)
                    taken = grid->textMatrix(row, col);
                backing.onModal = {};
                backing.takeShown();
                setPromptBackend(scripted);
                closeNewWindows(before);
            }
            return way;
        };
        struct Box {
            QString kind;
            int steps;
            ListWay list =
                ListWay::None; // the case opens the box's pick list so, a save key then pressed in it
            QString otherList; // with ListWay::Taken: the class of the list window its code opens
            ListWay wayOpened = ListWay::None; // with ListWay::Taken: how its pick list opens
            QString taken;                     // with ListWay::Taken: the code its pick list gave
        };
        QList<Box> boxes;
        // A text box with no check of its own is a code box where it opens a pick list.
        const auto add = [&](const QString &kind, int steps, bool codeBox = true) {
            QString other, taken;
            const ListWay way = listWayOf(steps, other, taken);
            if (codeBox || way != ListWay::None) boxes << Box{kind, steps};
            if (way != ListWay::None)
                boxes << Box{kind + QStringLiteral(", its pick list open on a half-typed code"), steps, way};
            if (!other.isEmpty())
                boxes << Box{kind + QStringLiteral(", its pick list's first row taken and ") + other +
                                 QStringLiteral(" open"),
                             steps,
                             ListWay::Taken,
                             other,
                             way,
                             taken};
        };
        for (const int s : codeSteps)
            add(QStringLiteral("code box"), s);
        for (const int s : textSteps)
            add(QStringLiteral("text box"), s, false);
        if (gridStep >= 0) add(QStringLiteral("the grid's first cell"), gridStep);
        std::sort(boxes.begin(), boxes.end(), [](const Box &a, const Box &b) { return a.steps < b.steps; });
        for (const Box &box : boxes) {
            QList<NamedSaveKey> keys;
            {
                const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
                reach(document, box.steps);
                ASSERT_NE(form, nullptr);
                keys = saveKeysOf(form);
                closeNewWindows(before);
            }
            EXPECT_FALSE(keys.isEmpty()) << document.name.toStdString() << " names no save key";
            for (const NamedSaveKey &key : keys)
                for (const int pace : {0, 20}) {
                    const std::string what = window_.toStdString() + ", " + box.kind.toStdString() + ", " +
                                             key.name.toStdString() + ", typed on at " +
                                             std::to_string(pace) + " ms";
                    SCOPED_TRACE(what);
                    const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
                    QWidget *at = reach(document, box.steps);
                    ASSERT_NE(at, nullptr);
                    const QString rows = value(counted);
                    QWidget *typedIn = at;
                    const struct {
                        QPointer<Grid> grid;
                        int row, col;
                    } startCell{gridOf(at), gridOf(at) ? gridOf(at)->row() : 0,
                                gridOf(at) ? gridOf(at)->col() : 0};
                    const ShownWatch<PickListBase> lists;
                    const ListShownWatch otherLists(box.otherList);
                    Refusals seen;
                    if (box.list == ListWay::Taken) {
                        // The pick list opened on the half-typed code, its first row taken, the save key
                        // behind, all typed ahead: the list window the code taken opens has the key.
                        seen = refusalsTypedOn(
                            form,
                            [&] {
                                typeAhead(at, opening(box.wayOpened));
                                takeFirstRow(at);
                                press(key);
                            },
                            kNextDocumentTypedOn, pace, 3000);
                        ASSERT_TRUE(otherLists.shown()) << "the list window was open when the key came";
                        // The code its pick list gave kept as Esc in the list window leaves it: in the box
                        // the list window opened over, the keyboard there, or taken into the cell that box
                        // edits.
                        ASSERT_NE(otherLists.box(), nullptr) << "opened over a box";
                        EXPECT_FALSE(box.taken.trimmed().isEmpty());
                        if (QApplication::focusWidget() == otherLists.box())
                            EXPECT_EQ(otherLists.box()->text().toStdString(), box.taken.toStdString());
                        else
                            EXPECT_TRUE(startCell.grid &&
                                        startCell.grid->textMatrix(startCell.row, startCell.col) == box.taken)
                                << "the keyboard left the box " << widgetName(otherLists.box()).toStdString()
                                << " without its code in its cell";
                    } else if (box.list == ListWay::None) {
                        // The code typed in: into the box, or into the cell editor the grid opens on it.
                        typeKeys(nullptr, kUnknownCode);
                        typedIn = QApplication::focusWidget();
                        seen = refusalsTypedOn(
                            form, [&] { press(key); }, kNextDocumentTypedOn, pace);
                    } else {
                        // Typed ahead with the save key behind it, so that the list opened on the code has
                        // it.
                        const QString typed =
                            kHalfTyped + (box.list == ListWay::Enter ? QStringLiteral("\r") : QString());
                        seen = refusalsTypedOn(
                            form,
                            [&] {
                                typeAhead(at, typed);
                                press(key);
                            },
                            kNextDocumentTypedOn, pace, 3000);
                        EXPECT_TRUE(lists.shown()) << "the list was open when the key came";
                    }
                    seenRows << QString::fromStdString(what) + QStringLiteral(": ") +
                                    seen.texts.join(QStringLiteral(" / "));
                    EXPECT_TRUE(seen.answered) << "refused in words";
                    EXPECT_FALSE(seen.texts.isEmpty());
                    const QString text = seen.texts.join(QLatin1Char(' '));
                    EXPECT_EQ(value(counted), rows) << "nothing saved";
                    QWidget *focus = QApplication::focusWidget();
                    EXPECT_TRUE(focus && form->isAncestorOf(focus) && !qobject_cast<QAbstractButton *>(focus))
                        << "the keyboard in a box to mend, not " << widgetName(focus).toStdString();
                    // A code refused leaves the keyboard in its box (a cell's editor open on it).
                    if (text.contains(QStringLiteral("not found"), Qt::CaseInsensitive) ||
                        text.contains(QStringLiteral("not accepted"))) {
                        // A cell's editor may close over its cell, the grid keeping that cell to mend.
                        const bool inBox =
                            focus == typedIn || (gridOf(typedIn) && gridOf(focus) == gridOf(typedIn));
                        EXPECT_TRUE(inBox) << "in " << widgetName(typedIn).toStdString() << ", not "
                                           << widgetName(focus).toStdString();
                        // ... and a head box still holds the code, not emptied by the check's "not found".
                        if (auto *typed = qobject_cast<QLineEdit *>(typedIn);
                            typed && box.list == ListWay::None && focus == typedIn && !gridOf(typedIn)) {
                            EXPECT_EQ(typed->text().trimmed().toStdString(), kUnknownCode.toStdString())
                                << "the code kept in " << widgetName(typedIn).toStdString();
                        }
                        // The code kept in its box to mend: what the box held when its list opened.
                        auto *line = qobject_cast<QLineEdit *>(focus);
                        if (box.list == ListWay::Typing || box.list == ListWay::Enter) {
                            EXPECT_TRUE(line && !line->text().isEmpty() &&
                                        kHalfTyped.startsWith(line->text()))
                                << "the box holds \"" << (line ? line->text() : QString()).toStdString()
                                << "\" in " << widgetName(focus).toStdString();
                        }
                    }
                    closeNewWindows(before);
                    settle();
                }
        }
    }
    std::cout << seenRows.join(QLatin1Char('\n')).toStdString() << std::endl;
}

// The sale returns, a line of A1 keyed to its batch cell and a batch typed there and left in the editor: the
// save key finishes the cell with no batch list opened (the batch kept as typed, as a return keeps one), then
// judges the line, whose quantity is still 0: it asks, and No leaves nothing saved and the keyboard in the
// quantity to mend.
TEST_P(QuestionTableTest, ASaveKeyOverAReturnsBatchStillInItsCellOpensNoBatchList)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocuments());
    showActive(&window());
    cashSaleDefaults();
    const QString counted =
        QStringLiteral("select (select count(*) from bill) + (select count(*) from billtr)");
    BackingOutPrompt backing;
    for (const char *menu : {"mnuSaleReturn", "mnucreditsalereturn"})
        for (const NamedSaveKey &key : {NamedSaveKey{QKeyCombination(Qt::AltModifier, Qt::Key_O), "Alt+O"},
                                        NamedSaveKey{QKeyCombination(Qt::AltModifier, Qt::Key_P), "Alt+P"}}) {
            SCOPED_TRACE(std::string(menu) + ", " + key.name.toStdString());
            const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
            QWidget *form = nullptr;
            {
                PromptBackend *scripted = setPromptBackend(&backing);
                OwnLoopCloser closer;
                backing.pickFirst = true;
                const QString name = QString::fromLatin1(menu);
                for (QWidget *w : runOpening(
                                      name, [&] { EXPECT_TRUE(window().runCommand(name)); }, backing)
                                      .windows)
                    if (saveRefusalOf(w)) form = w;
                ASSERT_NE(form, nullptr);
                pressButton(form, "CMDADD");
                for (int i = 0; i < 16 && !gridOf(QApplication::focusWidget()); ++i)
                    typeKeys(nullptr, QStringLiteral("\r"));
                ASSERT_NE(gridOf(QApplication::focusWidget()), nullptr);
                typeKeys(nullptr, QStringLiteral("A1\r"));
                backing.pickFirst = false;
                backing.takeShown();
                setPromptBackend(scripted);
            }
            Grid *grid = gridOf(QApplication::focusWidget());
            ASSERT_NE(grid, nullptr);
            ASSERT_EQ(grid->textMatrix(0, grid->col()).trimmed(), QStringLiteral("Batchno"));
            typeKeys(nullptr, QStringLiteral("7"));
            ASSERT_NE(grid->activeEditor(), nullptr);
            const int batchCol = grid->col();
            const QString rows = value(counted);
            const Refusals seen = refusalsTypedOn(
                form, [&] { press(key); }, QString(), 0);
            EXPECT_TRUE(seen.answered) << "asked in words, with no list left waiting";
            EXPECT_EQ(seen.texts,
                      QStringList{QStringLiteral("Are you sure you want to enter Zero quantity")});
            EXPECT_EQ(value(counted), rows) << "nothing saved";
            EXPECT_EQ(grid->textMatrix(grid->row(), batchCol), QStringLiteral("7")) << "the batch as typed";
            EXPECT_EQ(QApplication::focusWidget(), grid);
            EXPECT_EQ(grid->textMatrix(0, grid->col()).trimmed(), QStringLiteral("Qty"));
            closeNewWindows(before);
            settle();
        }
}
