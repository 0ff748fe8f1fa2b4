#include "UiTest.h"
#include "support/DbTest.h"
#include "support/ScriptedPrompt.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace drav::test {

namespace {

// A window with two boxes and a Save button, that counts its saves and says when it holds typed text.
class EntryWindow : public QWidget {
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
    Q_INVOKABLE bool hasTypedChanges() const { return typed; }
    Q_INVOKABLE bool saveTypedChanges()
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
