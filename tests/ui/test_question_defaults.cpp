#include "UiTest.h"
#include "core/Outcome.h"
#include "core/OutcomePrompt.h"
#include "support/ScriptedPrompt.h"
#include "ui/KeyRoad.h"
#include "ui/QtPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace drav {
namespace {

const MsgButtons kAllButtons[] = {MsgButtons::Ok,          MsgButtons::OkCancel,
                                  MsgButtons::YesNo,       MsgButtons::YesNoCancel,
                                  MsgButtons::RetryCancel, MsgButtons::AbortRetryIgnore};

// Esc and the close box back out of every box: never Yes, always an answer the box offers.
TEST(QuestionDefaults, EscBacksOutOfEveryBox)
{
    const struct {
        MsgButtons buttons;
        Answer esc;
        Answer first;
    } cases[] = {{MsgButtons::Ok, Answer::Ok, Answer::Ok},
                 {MsgButtons::OkCancel, Answer::Cancel, Answer::Ok},
                 {MsgButtons::YesNo, Answer::No, Answer::Yes},
                 {MsgButtons::YesNoCancel, Answer::Cancel, Answer::Yes},
                 {MsgButtons::RetryCancel, Answer::Cancel, Answer::Retry},
                 {MsgButtons::AbortRetryIgnore, Answer::Abort, Answer::Abort}};
    for (const auto &c : cases) {
        EXPECT_EQ(escapeAnswer(c.buttons), c.esc) << int(c.buttons);
        EXPECT_EQ(firstAnswer(c.buttons), c.first) << int(c.buttons);
        EXPECT_TRUE(offers(c.buttons, escapeAnswer(c.buttons)));
        EXPECT_TRUE(offers(c.buttons, firstAnswer(c.buttons)));
    }
    for (const MsgButtons b : kAllButtons)
        EXPECT_NE(escapeAnswer(b), Answer::Yes);
}

// The default a caller names reaches the prompt: by msgBox and by a question a step returns; a caller that
// names none keeps the first button, as before.
TEST(QuestionDefaults, TheNamedDefaultReachesThePrompt)
{
    test::ScriptedPrompt prompt;
    PromptBackend *previous = setPromptBackend(&prompt);
    prompt.expectEnter(QStringLiteral("delete A")).expectEnter(QStringLiteral("view B"));
    prompt.expectEnter(QStringLiteral("delete C")).expectEsc(QStringLiteral("view D"));
    EXPECT_EQ(msgBox(QStringLiteral("delete A"), MsgButtons::YesNo, Answer::No, MsgIcon::Question),
              Answer::No);
    EXPECT_EQ(msgBox(QStringLiteral("view B"), MsgButtons::YesNo), Answer::Yes);
    EXPECT_EQ(askQuestion(withDefault(Answer::No, {QStringLiteral("k"), QStringLiteral("delete C")})),
              Answer::No);
    EXPECT_EQ(askQuestion({QStringLiteral("k"), QStringLiteral("view D")}), Answer::No);
    setPromptBackend(previous);
    EXPECT_TRUE(prompt.allAnswered());
    ASSERT_EQ(prompt.messages().size(), 4);
    const Answer shown[] = {Answer::No, Answer::Yes, Answer::No, Answer::Yes};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(prompt.messages().at(i).defaultAnswer, shown[i]) << i;
}

// What the message box on screen showed and how the key answered it.
struct Shown {
    bool seen = false;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool keyboardOnDefault = false;
    Answer answer = Answer::Ok;
};

// Shows a box through the Qt prompt over an active window and presses `key` in it, as the clerk would.
Shown pressIn(MsgButtons buttons, Answer defaultAnswer, int key)
{
    QWidget window;
    window.resize(300, 200);
    test::showActive(&window);
    Shown shown;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(keyTakerOnTop());
        if (!box || !box->isVisible() || shown.seen) return;
        shown.seen = true;
        if (QAbstractButton *d = box->defaultButton()) shown.defaultButton = box->standardButton(d);
        shown.keyboardOnDefault = box->defaultButton() && box->focusWidget() == box->defaultButton();
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        QTest::keyClick(target, Qt::Key(key));
        // A key that answered nothing must not leave the test waiting.
        QTimer::singleShot(200, box, [box] {
            if (box->isVisible()) box->done(QMessageBox::NoButton);
        });
    });
    timer.start();
    QtPrompt prompt;
    shown.answer = prompt.message(QStringLiteral("Are you sure?"), buttons, MsgIcon::Question,
                                  QStringLiteral("Dravolin"), defaultAnswer);
    return shown;
}

TEST(QuestionDefaults, TheBoxOnScreenPresetsTheNamedButtonAndEscNeverAnswersYes)
{
    const struct {
        MsgButtons buttons;
        Answer defaultAnswer;
        int key;
        QMessageBox::StandardButton preset;
        Answer answer;
    } cases[] = {
        {MsgButtons::YesNo, Answer::No, Qt::Key_Return, QMessageBox::No, Answer::No},
        {MsgButtons::YesNo, Answer::No, Qt::Key_Enter, QMessageBox::No, Answer::No},
        {MsgButtons::YesNo, Answer::No, Qt::Key_Space, QMessageBox::No, Answer::No},
        {MsgButtons::YesNo, Answer::No, Qt::Key_Escape, QMessageBox::No, Answer::No},
        {MsgButtons::YesNo, Answer::Yes, Qt::Key_Return, QMessageBox::Yes, Answer::Yes},
        {MsgButtons::YesNo, Answer::Yes, Qt::Key_Escape, QMessageBox::Yes, Answer::No},
        {MsgButtons::YesNoCancel, Answer::No, Qt::Key_Return, QMessageBox::No, Answer::No},
        {MsgButtons::YesNoCancel, Answer::Yes, Qt::Key_Escape, QMessageBox::Yes, Answer::Cancel},
        {MsgButtons::OkCancel, Answer::Cancel, Qt::Key_Return, QMessageBox::Cancel, Answer::Cancel},
        {MsgButtons::OkCancel, Answer::Ok, Qt::Key_Escape, QMessageBox::Ok, Answer::Cancel},
        {MsgButtons::RetryCancel, Answer::Retry, Qt::Key_Return, QMessageBox::Retry, Answer::Retry},
        {MsgButtons::RetryCancel, Answer::Cancel, Qt::Key_Return, QMessageBox::Cancel, Answer::Cancel},
        {MsgButtons::RetryCancel, Answer::Retry, Qt::Key_Escape, QMessageBox::Retry, Answer::Cancel},
        // A default the box does not offer falls back to its first button.
        {MsgButtons::YesNo, Answer::Retry, Qt::Key_Return, QMessageBox::Yes, Answer::Yes},
    };
    for (const auto &c : cases) {
        const Shown s = pressIn(c.buttons, c.defaultAnswer, c.key);
        const std::string name = std::to_string(int(c.buttons)) + "/" + std::to_string(int(c.defaultAnswer)) +
                                 "/" + std::to_string(c.key);
        ASSERT_TRUE(s.seen) << name;
        EXPECT_EQ(s.defaultButton, c.preset) << name;
        EXPECT_TRUE(s.keyboardOnDefault) << name;
        EXPECT_EQ(s.answer, c.answer) << name;
    }
}

} // namespace
} // namespace drav
