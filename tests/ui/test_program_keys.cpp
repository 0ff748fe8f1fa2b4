#include "UiTest.h"
#include "support/DbTest.h"
#include "support/ScriptedPrompt.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/keyboard/TypedChanges.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace drav::test {

namespace {

// A window with two boxes and a Save button, that counts its saves and says when it holds typed text.
class EntryWindow : public QWidget, public TypedChanges {
    Q_OBJECT
public:
    EntryWindow()
    {
        auto *layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        save = new QPushButton(QStringLiteral("&Save"), this);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(save);
        connect(save, &QPushButton::clicked, this, [this] { saveTypedChanges(); });
        connect(first, &QLineEdit::textEdited, this, [this] { typed = true; });
    }
    Q_INVOKABLE bool hasTypedChanges() const override { return typed; }
    Q_INVOKABLE bool saveTypedChanges() override
    {
        ++saves;
        typed = !saveSucceeds;
        return saveSucceeds;
    }

    QLineEdit *first = nullptr, *second = nullptr;
    QPushButton *save = nullptr;
    bool typed = false, saveSucceeds = true;
    int saves = 0;
};

// A dialog with a box, holding typed changes once the box is typed into.
class EntryDialog : public QDialog, public TypedChanges {
    Q_OBJECT
public:
    EntryDialog()
    {
        auto *layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        layout->addWidget(box);
    }
    Q_INVOKABLE bool hasTypedChanges() const override { return !box->text().isEmpty(); }
    Q_INVOKABLE bool saveTypedChanges() override { return true; }
    QLineEdit *box = nullptr;
};

// The same window with a grid under its boxes, whose cells are typed into a number box laid over them.
class GridWindow : public EntryWindow {
public:
    GridWindow()
    {
        grid = new Grid(this);
        grid->setCols(2);
        grid->setFixedRows(1);
        grid->setRows(3);
        grid->setTextMatrix(1, 1, QStringLiteral("4"));
        editor = new NumberBox(this);
        editor->setNumeric(true);
        editor->hide();
        layout()->addWidget(grid);
        connect(grid, &Grid::keyPress, grid, [this](int key) { passKeyToControl(grid, editor, key); });
    }
    Grid *grid = nullptr;
    NumberBox *editor = nullptr;
};

class ProgramKeysTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        installProgramKeys();
    }
    void TearDown() override
    {
        EXPECT_TRUE(prompt.allAnswered());
        HomeTest::TearDown();
    }
};

TEST_F(ProgramKeysTest, EnterPressesAFocusedButtonAndMovesOnFromAField)
{
    EntryWindow w;
    showActive(&w);
    w.first->setFocus();
    settle();
    typeKeys(nullptr, QStringLiteral("abcd\rabcd\r"));
    EXPECT_EQ(w.first->text(), QStringLiteral("abcd"));
    EXPECT_EQ(w.second->text(), QStringLiteral("abcd"));
    ASSERT_TRUE(w.save->hasFocus());
    typeKeys(nullptr, QStringLiteral("\r"));
    EXPECT_EQ(w.saves, 1);
}

// In a dialog the same: Enter in a field is never the dialog's default button.
TEST_F(ProgramKeysTest, EnterInADialogFieldMovesOnInsteadOfFinishing)
{
    QDialog d;
    auto *layout = new QVBoxLayout(&d);
    auto *a = new QLineEdit(&d);
    auto *b = new QLineEdit(&d);
    auto *ok = new QPushButton(QStringLiteral("OK"), &d);
    ok->setDefault(true);
    for (QWidget *x : std::initializer_list<QWidget *>{a, b, ok})
        layout->addWidget(x);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    showActive(&d);
    a->setFocus();
    settle();
    typeKeys(nullptr, QStringLiteral("x\ry\r"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(b->text(), QStringLiteral("y"));
    EXPECT_TRUE(ok->hasFocus());
    typeKeys(nullptr, QStringLiteral("\r"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// A box whose owner runs something on Enter (a search) keeps its Enter.
TEST_F(ProgramKeysTest, ABoxThatAnswersEnterItselfKeepsIt)
{
    EntryWindow w;
    int searches = 0;
    QObject::connect(w.first, &QLineEdit::returnPressed, [&] { ++searches; });
    showActive(&w);
    w.first->setFocus();
    settle();
    typeKeys(nullptr, QStringLiteral("\r"));
    EXPECT_EQ(searches, 1);
    EXPECT_TRUE(w.first->hasFocus());
}

struct EscCase {
    const char *name;
    bool typed;
    bool answered; // a question is expected
    Answer answer;
    bool saveSucceeds;
    bool closed;
    int saves;
};

class EscCloses : public ProgramKeysTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(EscCloses, AsksOnlyWhenTypedAndOffersAWayBack)
{
    const EscCase c = GetParam();
    EntryWindow w;
    w.saveSucceeds = c.saveSucceeds;
    showActive(&w);
    w.first->setFocus();
    settle();
    if (c.typed) typeKeys(nullptr, QStringLiteral("Crocin"));
    if (c.answered) prompt.expectMessage(QStringLiteral("Do you want to save data"), c.answer);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(!w.isVisible(), c.closed);
    EXPECT_EQ(w.saves, c.saves);
    if (!c.closed) {
        // Back at the entry, with the typing kept.
        EXPECT_TRUE(w.first->hasFocus());
        EXPECT_EQ(w.first->text(), c.typed ? QStringLiteral("Crocin") : QString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscCloses,
    ::testing::Values(EscCase{"NothingTyped", false, false, Answer::Ok, true, true, 0},
                      EscCase{"YesSaves", true, true, Answer::Yes, true, true, 1},
                      EscCase{"YesButSaveFails", true, true, Answer::Yes, false, false, 1},
                      EscCase{"NoDiscards", true, true, Answer::No, true, true, 0},
                      EscCase{"CancelGoesBack", true, true, Answer::Cancel, true, false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Esc in a grid with no cell being typed is the window's, as in any other box: a window holding typed
// changes asks, one without closes. With a cell being typed Esc closes that cell alone.
TEST_F(ProgramKeysTest, EscInAGridIsTheWindowsOnceNoCellIsTyped)
{
    const struct {
        const char *what;
        bool typed;    // the window holds typed changes
        bool cellOpen; // a cell of the grid is being typed
        bool asks;     // "Do you want to save data" comes
        Answer answer; // its answer
        bool closes;
    } rows[] = {
        {"typed, Cancel", true, false, true, Answer::Cancel, false},
        {"typed, No", true, false, true, Answer::No, true},
        {"nothing typed", false, false, false, Answer::Ok, true},
        {"a cell being typed", true, true, false, Answer::Ok, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        GridWindow w;
        showActive(&w);
        if (r.typed) {
            w.first->setFocus();
            typeKeys(nullptr, QStringLiteral("Crocin"));
        }
        w.grid->setCurrent(1, 1);
        w.grid->setFocus();
        settle();
        if (r.cellOpen) {
            typeKeys(nullptr, QStringLiteral("7"));
            ASSERT_TRUE(w.grid->activeEditor());
        }
        if (r.asks) prompt.expectMessage(QStringLiteral("Do you want to save data"), r.answer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(!w.isVisible(), r.closes);
        EXPECT_EQ(w.saves, 0);
        if (!r.closes) {
            // Back on the grid, its cell as it was.
            EXPECT_FALSE(w.grid->activeEditor());
            EXPECT_TRUE(w.grid->hasFocus());
            EXPECT_EQ(w.grid->textMatrix(1, 1), QStringLiteral("4"));
            EXPECT_EQ(w.first->text(), r.typed ? QStringLiteral("Crocin") : QString());
        }
    }
}

// A form that answers Esc on its grid itself takes it by keyDown: the window then neither asks nor closes.
TEST_F(ProgramKeysTest, AGridsOwnEscTakenByKeyDownStaysItsOwn)
{
    GridWindow w;
    int own = 0;
    QObject::connect(w.grid, &Grid::keyDown, w.grid, [&](int key, Qt::KeyboardModifiers, bool &handled) {
        if (key != Qt::Key_Escape) return;
        handled = true;
        ++own;
    });
    showActive(&w);
    w.first->setFocus();
    typeKeys(nullptr, QStringLiteral("Crocin"));
    w.grid->setFocus();
    settle();
    QTest::keyClick(w.grid, Qt::Key_Escape);
    settle();
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(w.isVisible());
}

// How a window is closed, other than by Esc.
enum class Closing { CloseBox, WindowMenu, MinimizedByMenu, FrameByCode, FormByCode, OwnWindowBox };

const char *closingName(Closing c)
{
    switch (c) {
    case Closing::CloseBox:
        return "the frame child's close box";
    case Closing::WindowMenu:
        return "its window menu's Close";
    case Closing::MinimizedByMenu:
        return "the window menu's Close of the frame child minimized";
    case Closing::FrameByCode:
        return "the frame child closed by code";
    case Closing::FormByCode:
        return "the form closed by code";
    case Closing::OwnWindowBox:
        return "the close box of a window of its own";
    }
    return "";
}

// Every way of closing a window that holds typed changes asks as Esc does, once: Cancel keeps it with what
// was typed, No drops it, Yes saves it (and a save that fails keeps it).
TEST_F(ProgramKeysTest, EveryWayOfClosingAsksAsEscDoes)
{
    const struct {
        const char *what;
        bool typed;
        Answer answer;
        bool saveSucceeds;
        bool closes;
        int saves;
    } rows[] = {
        {"nothing typed", false, Answer::Ok, true, true, 0},
        {"Cancel", true, Answer::Cancel, true, false, 0},
        {"No", true, Answer::No, true, true, 0},
        {"Yes", true, Answer::Yes, true, true, 1},
        {"Yes, the save fails", true, Answer::Yes, false, false, 1},
    };
    for (const Closing way : {Closing::CloseBox, Closing::WindowMenu, Closing::MinimizedByMenu,
                              Closing::FrameByCode, Closing::FormByCode, Closing::OwnWindowBox}) {
        for (const auto &r : rows) {
            SCOPED_TRACE(std::string(closingName(way)) + ", " + r.what);
            QMdiArea frame;
            frame.resize(800, 600);
            auto *w = new EntryWindow;
            w->saveSucceeds = r.saveSucceeds;
            QPointer<QMdiSubWindow> child;
            if (way == Closing::OwnWindowBox) {
                showActive(w);
            } else {
                showActive(&frame);
                child = frame.addSubWindow(w);
                child->resize(400, 300);
                child->show();
                settle();
            }
            QPointer<EntryWindow> form(w);
            w->first->setFocus();
            settle();
            if (r.typed) typeKeys(nullptr, QStringLiteral("Crocin"));
            if (r.typed) prompt.expectMessage(QStringLiteral("Do you want to save data"), r.answer);
            switch (way) {
            case Closing::CloseBox:
                closeFrameChild(child, CloseWay::CloseBox);
                break;
            case Closing::WindowMenu:
                closeFrameChild(child, CloseWay::WindowMenu);
                break;
            case Closing::MinimizedByMenu:
                child->showMinimized();
                settle();
                closeFrameChild(child, CloseWay::WindowMenu);
                break;
            case Closing::FrameByCode:
                child->close();
                break;
            case Closing::FormByCode:
                w->close();
                break;
            case Closing::OwnWindowBox:
                closeByWindowSystem(w);
                break;
            }
            settle();
            EXPECT_TRUE(prompt.allAnswered());
            ASSERT_TRUE(form);
            // A form closed by code leaves its frame child to the program's frame, which closes it with it.
            const bool framed = way != Closing::OwnWindowBox && way != Closing::FormByCode;
            EXPECT_EQ(!(framed ? static_cast<QWidget *>(child) : form)->isVisible(), r.closes);
            EXPECT_EQ(form->saves, r.saves);
            if (!r.closes) {
                EXPECT_EQ(form->first->text(), QStringLiteral("Crocin"));
            }
            if (way == Closing::OwnWindowBox) delete form;
        }
    }
}

// A dialog that is a window of its own and holds typed changes finishes by OK with no question: Qt closes it
// the same way as by its close box, which stays its Cancel.
TEST_F(ProgramKeysTest, ADialogOfItsOwnFinishesByOkWithoutTheQuestion)
{
    EntryDialog d;
    showActive(&d);
    d.box->setFocus();
    typeKeys(nullptr, QStringLiteral("Crocin"));
    d.accept();
    settle();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(ProgramKeysTest, AltLetterPressesTheButtonFromAFieldAndNeverTypes)
{
    EntryWindow w;
    showActive(&w);
    w.second->setFocus();
    settle();
    typeKeys(nullptr, QStringLiteral("31/02/2025"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
    settle();
    EXPECT_EQ(w.second->text(), QStringLiteral("31/02/2025"));
    EXPECT_EQ(w.saves, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    waitForButtonClicks();
    EXPECT_EQ(w.saves, 1);
    EXPECT_EQ(w.second->text(), QStringLiteral("31/02/2025"));
}

// Two buttons that share an access key in one window: the key presses the first, it does not only move the
// focus between them.
TEST_F(ProgramKeysTest, ASharedAccessKeyStillPressesAButton)
{
    EntryWindow w;
    auto *other = new QPushButton(QStringLiteral("&Show"), &w);
    w.layout()->addWidget(other);
    int shows = 0;
    QObject::connect(other, &QPushButton::clicked, [&] { ++shows; });
    showActive(&w);
    w.first->setFocus();
    settle();
    QTest::keyClick(w.first, Qt::Key_S, Qt::AltModifier);
    waitForButtonClicks();
    EXPECT_EQ(w.saves + shows, 1);
}

TEST_F(ProgramKeysTest, F10AndAltAloneOpenTheMenuBarAndTheArrowsReachEveryMenu)
{
    QMainWindow frame;
    frame.menuBar()->addMenu(QStringLiteral("&Masters"))->addAction(QStringLiteral("Ledger"));
    frame.menuBar()->addMenu(QStringLiteral("Miscellenous &Reports"))->addAction(QStringLiteral("Stock"));
    QMenu *help = frame.menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About"));
    auto *box = new QLineEdit(&frame);
    frame.setCentralWidget(box);
    showActive(&frame);
    box->setFocus();
    settle();
    for (const bool byF10 : {false, true}) {
        SCOPED_TRACE(byF10 ? "F10" : "Alt");
        if (byF10) {
            QTest::keyClick(box, Qt::Key_F10);
        } else {
            QTest::keyPress(box, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(box, Qt::Key_Alt, Qt::NoModifier);
        }
        settle();
        auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(open);
        EXPECT_EQ(open->title(), QStringLiteral("&Masters"));
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
            settle();
        }
        EXPECT_EQ(QApplication::activePopupWidget(), help);
        QTest::keyClick(help, Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        box->setFocus();
        settle();
    }
    EXPECT_TRUE(box->text().isEmpty());
}

TEST_F(ProgramKeysTest, FirstControlSkipsHiddenAndDisabledOnes)
{
    EntryWindow w;
    showActive(&w);
    w.first->setEnabled(false);
    w.second->hide();
    w.save->clearFocus();
    ASSERT_TRUE(focusFirstControl(&w));
    EXPECT_TRUE(w.save->hasFocus());
}

} // namespace

} // namespace drav::test

#include "test_program_keys.moc"
