// Keys typed faster than the program handles them (a barcode scanner) land where they would at a clerk's
// pace, by the way the keyboard moves: every key is posted at the window before any of them is handled, and
// each lands in the control that has the keyboard once the keys before it are done.
#include "QuestionClerk.h"
#include "UiTest.h"
#include "app/CheckWindows.h"
#include "billing/forms/LastSalePanel.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "core/startup/ShopFileCheck.h"
#include "support/DbTest.h"
#include "ui/KeyRoad.h"
#include "ui/QtPrompt.h"
#include "ui/controls/FieldCheck.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/keyboard/TypedChanges.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace drav::test {

namespace {

// Moves the focus from deep inside a chain of calls, as a check that opens nothing and decides the next box.
void moveDeep(QWidget *to, int depth)
{
    if (depth == 0) {
        to->setFocus(Qt::OtherFocusReason);
        return;
    }
    moveDeep(to, depth - 1);
}

// Works for a while with the event loop running, as a save waiting on a lock or a round trip to the server.
void workWithLoop()
{
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
}

class KeyRoadTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        form = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(form.get());
        first = new QLineEdit(form.get());
        first->setObjectName(QStringLiteral("first"));
        next = new QLineEdit(form.get());
        next->setObjectName(QStringLiteral("next"));
        layout->addWidget(first);
        layout->addWidget(next);
        showActive(form.get());
        first->setFocus();
        settle();
    }
    void TearDown() override
    {
        form.reset();
        HomeTest::TearDown();
    }

    // A dialog with one box whose Enter is OK, run as the program runs its lists and pickers.
    QString typedInADialog()
    {
        QDialog dialog(form.get());
        dialog.setObjectName(QStringLiteral("askDialog"));
        auto *box = new QLineEdit(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(box);
        QObject::connect(box, &QLineEdit::returnPressed, &dialog, &QDialog::accept);
        box->setFocus();
        prompt.expectModal(QStringLiteral("askDialog"), [](QObject *o) {
            auto *d = static_cast<QDialog *>(o);
            // A bound on a dialog that never gets its keys, so that the test fails instead of waiting.
            QTimer::singleShot(20000, d, &QDialog::reject);
            return runKeyTaker(d);
        });
        showModal(&dialog);
        return box->text();
    }

    std::unique_ptr<QWidget> form;
    QLineEdit *first = nullptr;
    QLineEdit *next = nullptr;
};

// Enter in the first box moves the keyboard on: the letters typed after Enter belong to the next box, however
// the handler moves it, as long as it moves it itself.
TEST_F(KeyRoadTest, KeysTypedAheadOfAFocusMoveLandInTheNextBox)
{
    struct Case {
        const char *move;
        std::function<void(QLineEdit *from, QLineEdit *to)> onEnter;
    };
    const Case cases[] = {
        {"Enter as Tab", [](QLineEdit *from, QLineEdit *) { moveFocusOn(from); }},
        {"a move 40 calls deep", [](QLineEdit *, QLineEdit *to) { moveDeep(to, 40); }},
        {"a move after work that runs the event loop",
         [](QLineEdit *, QLineEdit *to) {
             workWithLoop();
             to->setFocus();
         }},
        {"a move after work with a timer firing midway",
         [](QLineEdit *, QLineEdit *to) {
             workWithLoop();
             workWithLoop();
             moveDeep(to, 10);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.move);
        first->clear();
        next->clear();
        first->setFocus();
        settle();
        const auto connection =
            QObject::connect(first, &QLineEdit::returnPressed, [&] { c.onEnter(first, next); });
        typeAhead(form.get(), QStringLiteral("xy\rpq"));
        EXPECT_TRUE(runUntil([&] { return next->text() == QLatin1String("pq"); }))
            << next->text().toStdString();
        EXPECT_EQ(first->text(), QStringLiteral("xy"));
        QObject::disconnect(connection);
    }
}

// The program's own Enter (no handler of the box's) moves on too, and a field check that refuses keeps the
// keyboard, the keys after it typed into the same box.
TEST_F(KeyRoadTest, EnterMovesOnUnlessTheFieldCheckRefuses)
{
    bool refuse = true;
    FieldCheck::install(first, [&] { return !refuse; });
    typeAhead(form.get(), QStringLiteral("a\rb"));
    EXPECT_TRUE(runUntil([&] { return first->text() == QLatin1String("ab"); }))
        << first->text().toStdString();
    EXPECT_TRUE(first->hasFocus());
    refuse = false;
    typeAhead(form.get(), QStringLiteral("\rc"));
    EXPECT_TRUE(runUntil([&] { return next->text() == QLatin1String("c"); })) << next->text().toStdString();
    EXPECT_EQ(first->text(), QStringLiteral("ab"));
}

// Enter in the first box opens a dialog; what was typed after it goes into the dialog, and what was typed
// after the dialog's own Enter into the box that has the keyboard once it closed.
TEST_F(KeyRoadTest, KeysTypedAheadOfADialogReachItAndThenTheBoxAfterIt)
{
    // The box's Enter is the form's own: the focus it moves is the only move.
    form->setProperty(kOwnEnter, true);
    QString typedInDialog;
    QObject::connect(first, &QLineEdit::returnPressed, [&] {
        typedInDialog = typedInADialog();
        next->setFocus();
    });
    typeAhead(form.get(), QStringLiteral("ab\rcd\ref"));
    EXPECT_TRUE(runUntil([&] { return next->text() == QLatin1String("ef"); })) << next->text().toStdString();
    EXPECT_EQ(typedInDialog, QStringLiteral("cd"));
    EXPECT_EQ(first->text(), QStringLiteral("ab"));
    EXPECT_EQ(QApplication::activeWindow(), form.get());
}

// A question that comes up while keys are coming is answered only by a key typed after it showed: the keys
// typed on behind the one that raised it (a code and its Enter, an Enter, an Esc) answer nothing and reach
// no box; they are dropped and the question stays. The clerk's Enter, once the keyboard was still, then
// answers it, and the box the handler chose takes the keys after that. A note shown over the form takes none.
TEST_F(KeyRoadTest, AQuestionIsAnsweredOnlyByAKeyTypedAfterItShowed)
{
    form->setProperty(kOwnEnter, true);
    QtPrompt screen;
    auto *note = new LastSalePanel(form.get());
    const struct {
        const char *typedOn;
        unsigned long dropped;
    } cases[] = {{"CAL\r", 4}, {"\r", 1}, {"\x1b", 1}, {"2\r\rTST1\r3\r", 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typedOn);
        first->clear();
        next->clear();
        first->setFocus();
        settle();
        std::optional<Answer> answer;
        const auto connection = QObject::connect(first, &QLineEdit::returnPressed, [&] {
            answer = screen.message(QStringLiteral("Quantity is zero. Continue?"), MsgButtons::YesNo,
                                    MsgIcon::Question, QStringLiteral("Dravolin"), Answer::Yes);
            note->showLines({}, false, nullptr);
            next->setFocus();
        });
        bool stayed = false;
        QString behind;
        const OnTheBox clerk(droppedAll(KeyRoad::current()->keysDropped() + c.dropped),
                             [&](QMessageBox *box) {
                                 stayed = box->isVisible();
                                 behind = first->text() + QLatin1Char('|') + next->text();
                                 readTheQuestion();
                                 typeAhead(form.get(), QStringLiteral("\rpq"));
                             });
        typeAhead(form.get(), QStringLiteral("ab\r") + QString::fromLatin1(c.typedOn));
        EXPECT_TRUE(runUntil([&] { return next->text() == QLatin1String("pq"); }, 25000))
            << next->text().toStdString();
        EXPECT_TRUE(clerk.acted());
        EXPECT_TRUE(stayed) << "the question stays on the screen";
        EXPECT_EQ(behind, QStringLiteral("ab|")) << "no key typed before it reached the boxes behind it";
        EXPECT_EQ(answer, Answer::Yes);
        EXPECT_EQ(first->text(), QStringLiteral("ab"));
        EXPECT_FALSE(note->isShown()) << "the next key takes the note away";
        QObject::disconnect(connection);
    }
}

// A form that holds typed changes and counts its saves.
class KeyedDocument : public QWidget, public TypedChanges {
public:
    KeyedDocument()
    {
        box = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(box);
    }
    bool hasTypedChanges() const override { return !box->text().isEmpty(); }
    bool saveTypedChanges() override
    {
        ++saves;
        return true;
    }
    QLineEdit *box = nullptr;
    int saves = 0;
};

// Esc on a keyed document with the next code and its Enter typed on: "Do you want to save data" stays on the
// screen with nothing saved, and the clerk's Enter on it goes back to the document (Cancel), as typed.
TEST_F(KeyRoadTest, EscWithTheNextCodeTypedOnSavesNothingAndStaysOnTheDocument)
{
    QtPrompt screen;
    PromptBackend *previous = setPromptBackend(&screen);
    KeyedDocument document;
    showActive(&document);
    document.box->setFocus();
    typeKeys(document.box, QStringLiteral("PA"));
    int savesWhileShown = -1;
    QString asked;
    const OnTheBox clerk(droppedAll(KeyRoad::current()->keysDropped() + 4), [&](QMessageBox *box) {
        savesWhileShown = document.saves;
        asked = box->text();
        readTheQuestion();
        typeAhead(&document, QStringLiteral("\rX"));
    });
    typeAhead(&document, QStringLiteral("\x1b"
                                        "CAL\r"));
    EXPECT_TRUE(runUntil([&] { return document.box->text() == QLatin1String("PAX"); }, 25000))
        << document.box->text().toStdString();
    setPromptBackend(previous);
    EXPECT_TRUE(clerk.acted());
    EXPECT_TRUE(asked.startsWith(QLatin1String("Do you want to save data")));
    EXPECT_EQ(savesWhileShown, 0);
    EXPECT_EQ(document.saves, 0);
    EXPECT_TRUE(document.isVisible());
}

// What waits for the whole-file check waits in its painted window: an Enter and an Esc pressed meanwhile are
// spent on nothing there and do not close the message after it unseen.
TEST_F(KeyRoadTest, KeysPressedWhileTheFileCheckIsAwaitedLeaveTheMessageAfterIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shop.db"));
    auto shop = Connection::open({DbKind::Sqlite, path});
    shop->execute(QStringLiteral("create table bill (billno varchar(10))"));
    form->setProperty(kOwnEnter, true);
    QWindow *window = form->windowHandle();
    std::atomic<bool> saving{false};
    ShopFileCheck::setBeforeVerdict([&saving, window] {
        // Held until the save waits (bounded, so that a fault fails instead of hanging), then the keys.
        for (int i = 0; i < 20000 && !saving.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (const int key : {Qt::Key_Return, Qt::Key_Escape})
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                auto *event = new QKeyEvent(type, key, Qt::NoModifier);
                event->setTimestamp(windowSystemStamp());
                QCoreApplication::postEvent(window, event);
            }
    });
    auto check = std::make_unique<ShopFileCheck>(path);
    QtPrompt screen;
    std::optional<Answer> told;
    QObject::connect(first, &QLineEdit::returnPressed, [&] {
        saving = true;
        waitForTheCheck(*check, QStringLiteral("Waiting for the check"), form.get());
        told = screen.message(QStringLiteral("The file is damaged"), MsgButtons::Ok, MsgIcon::Critical,
                              QStringLiteral("Dravolin"), Answer::Ok);
        next->setFocus();
    });
    bool stayed = false;
    // The keys are spent on nothing in the wait's window, or dropped by the message when the check settled
    // before that window showed: either way none reaches the message.
    const OnTheBox clerk(droppedAll(KeyRoad::current()->keysDropped()), [&](QMessageBox *box) {
        stayed = box->isVisible();
        readTheQuestion();
        typeAhead(form.get(), QStringLiteral("\rpq"));
    });
    typeAhead(form.get(), QStringLiteral("ab\r"));
    EXPECT_TRUE(runUntil([&] { return next->text() == QLatin1String("pq"); }, 25000))
        << next->text().toStdString();
    ShopFileCheck::setBeforeVerdict({});
    EXPECT_TRUE(clerk.acted());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(told, Answer::Ok);
}

// With a list open, Alt and its letters are the list's own: a letter of one of its buttons presses it, and
// Alt alone, F10 and a letter of the frame's menu open no menu under it.
TEST_F(KeyRoadTest, AltWithAListOpenIsTheListsOwn)
{
    QMainWindow frame;
    QMenu *menu = frame.menuBar()->addMenu(QStringLiteral("&File"));
    menu->addAction(QStringLiteral("&Close"));
    frame.setCentralWidget(new QLineEdit(&frame));
    showActive(&frame);
    QDialog list(&frame);
    auto *box = new QLineEdit(&list);
    auto *zoom = new QPushButton(QStringLiteral("&Zoom"), &list);
    auto *layout = new QVBoxLayout(&list);
    layout->addWidget(box);
    layout->addWidget(zoom);
    box->setFocus();
    int zoomed = 0;
    bool menuOpened = false;
    QObject::connect(zoom, &QPushButton::clicked, &list, [&] {
        ++zoomed;
        box->setFocus();
    });
    QObject::connect(menu, &QMenu::aboutToShow, &list, [&] { menuOpened = true; });
    QObject::connect(box, &QLineEdit::returnPressed, &list, &QDialog::accept);
    QTimer::singleShot(0, &list, [&] {
        QWidget *at = frame.centralWidget();
        typeAhead(at, QStringLiteral("zz"));
        typeAheadChord(at, Qt::Key_Alt, Qt::AltModifier);
        typeAheadChord(at, Qt::Key_F10, Qt::NoModifier);
        typeAheadChord(at, Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
        typeAheadChord(at, Qt::Key_Z, Qt::AltModifier, QStringLiteral("z"));
        typeAhead(at, QStringLiteral("y\r"));
    });
    QTimer::singleShot(20000, &list, &QDialog::reject);
    EXPECT_EQ(runKeyTaker(&list), QDialog::Accepted);
    EXPECT_EQ(box->text(), QStringLiteral("zzy"));
    EXPECT_EQ(zoomed, 1);
    EXPECT_FALSE(menuOpened);
    EXPECT_EQ(frame.menuBar()->activeAction(), nullptr);
}

// An access key typed between letters presses its button in its turn: the form the button clears and the box
// it moves to take the letters after it, never the box before.
TEST_F(KeyRoadTest, AnAccessKeyTypedAheadPressesItsButtonInItsTurn)
{
    auto *add = new QPushButton(QStringLiteral("&Add"), form.get());
    form->layout()->addWidget(add);
    add->show();
    QStringList added;
    QObject::connect(add, &QPushButton::clicked, [&] {
        workWithLoop();
        added << first->text();
        first->clear();
        next->setFocus();
    });
    typeAhead(form.get(), QStringLiteral("ab"));
    typeAheadChord(form.get(), Qt::Key_A, Qt::AltModifier, QStringLiteral("a"));
    typeAhead(form.get(), QStringLiteral("cd"));
    EXPECT_TRUE(runUntil([&] { return next->text() == QLatin1String("cd"); })) << next->text().toStdString();
    EXPECT_EQ(added, QStringList{QStringLiteral("ab")});
    EXPECT_TRUE(first->text().isEmpty());
}

// While a list is open the windows under it take no click and no close box, as under a modal window, and
// the list keeps the keyboard.
TEST_F(KeyRoadTest, AnOpenListKeepsTheMouseAndTheCloseBox)
{
    bool clicked = false;
    auto *button = new QPushButton(QStringLiteral("Under"), form.get());
    form->layout()->addWidget(button);
    button->show();
    QObject::connect(button, &QPushButton::clicked, [&] { clicked = true; });
    QDialog list(form.get());
    auto *box = new QLineEdit(&list);
    (new QVBoxLayout(&list))->addWidget(box);
    box->setFocus();
    QTimer::singleShot(0, &list, [&] {
        QTest::mouseClick(button->windowHandle() ? button->windowHandle() : form->windowHandle(),
                          Qt::LeftButton, {}, button->mapTo(form.get(), button->rect().center()));
        closeByWindowSystem(form.get());
        typeAhead(form.get(), QStringLiteral("zz\r"));
        QObject::connect(box, &QLineEdit::returnPressed, &list, &QDialog::accept);
    });
    EXPECT_EQ(runKeyTaker(&list), QDialog::Accepted);
    EXPECT_EQ(box->text(), QStringLiteral("zz"));
    EXPECT_FALSE(clicked);
    EXPECT_TRUE(form->isVisible());
}

// A list over the form never takes the window system's keyboard: the keys stay typed at the form's window
// and the road hands them to the list's box, so that the list closing leaves no moment in which a key reaches
// no window. (The offscreen platform activates every window it shows, so the window's own asking is checked.)
TEST_F(KeyRoadTest, AListTakesItsKeysWhileTheFormsWindowKeepsTheWindowSystemsKeyboard)
{
    QDialog list(form.get());
    auto *box = new QLineEdit(&list);
    (new QVBoxLayout(&list))->addWidget(box);
    box->setFocus();
    bool takesNoFocus = false;
    bool boxHadKeyboard = false;
    QObject::connect(box, &QLineEdit::returnPressed, &list, [&] {
        takesNoFocus = list.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus) &&
                       list.testAttribute(Qt::WA_ShowWithoutActivating);
        boxHadKeyboard = box->hasFocus();
        list.accept();
    });
    QTimer::singleShot(0, &list, [&] { typeAhead(form.get(), QStringLiteral("zz\r")); });
    QTimer::singleShot(20000, &list, &QDialog::reject);
    EXPECT_EQ(runKeyTaker(&list), QDialog::Accepted);
    EXPECT_EQ(box->text(), QStringLiteral("zz"));
    EXPECT_TRUE(takesNoFocus);
    EXPECT_TRUE(boxHadKeyboard) << "the box shows its caret and text as typed";
    settle();
    EXPECT_EQ(QApplication::focusWidget(), first);
}

} // namespace

// An Enter whose box moved the keyboard itself is done once; a later Enter is another key, even when it comes
// in the memory the first one had (an Enter sent to a control that has no keyboard goes on to the window's
// own rule: Enter as Tab).
TEST_F(KeyRoadTest, AnEnterIsDoneOnceAndALaterOneIsAnotherKey)
{
    auto *third = new QLineEdit(form.get());
    third->setObjectName(QStringLiteral("third"));
    form->layout()->addWidget(third);
    auto *label = new QWidget(form.get());
    form->layout()->addWidget(label);
    third->show();
    label->show();
    QObject::connect(first, &QLineEdit::returnPressed, [&] { next->setFocus(); });
    for (QWidget *to : {static_cast<QWidget *>(first), label}) {
        SCOPED_TRACE(to->objectName().toStdString());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(to, &enter);
        settle();
    }
    EXPECT_EQ(QApplication::focusWidget(), third);
}

} // namespace drav::test
