// A question that shows while keys are still coming (the rest of a scanned line, the next lines a scanner or
// a quick clerk types on) spends none of them: it takes no key until the keyboard has been still for 300 ms
// since it showed, each key that comes sooner starting the 300 ms again, and never a plain letter or digit,
// so that a code holding a Y or an N presses no button. The questions are the program's own, through the
// real Qt prompt, with keys stamped as the window system stamps them.
#include "QuestionClerk.h"
#include "UiTest.h"
#include "billing/grid/BatchPick.h"
#include "billing/salebill/ItemChecks.h"
#include "core/Prompt.h"
#include "support/DbTest.h"
#include "ui/KeyRoad.h"
#include "ui/QtPrompt.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/keyboard/TypedChanges.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <optional>

namespace drav::test {

namespace {

// The stillness a question waits for before it takes a key.
constexpr int kStillMs = 300;

// A question of the program: its words, its buttons and the answer its Enter gives. One is asked by Esc on a
// keyed document ("Do you want to save data"), the others by Enter in a box, as a check asks them.
struct Question {
    const char *name;
    QString text;
    MsgButtons buttons;
    Answer byEnter;
    bool onLeaving = false;
};

const QList<Question> &programQuestions()
{
    static const QList<Question> questions = {
        {"zero quantity", kZeroQtyAsk, MsgButtons::YesNo, Answer::No},
        {"stock above", kQtyAboveStockAsk, MsgButtons::YesNo, Answer::No},
        {"expired batch", kExpiredBatch, MsgButtons::Ok, Answer::Ok},
        {"save data", QStringLiteral("Do you want to save data "), MsgButtons::YesNoCancel, Answer::Cancel,
         true},
        {"delete", QStringLiteral("Are you sure You want to delete this bill"), MsgButtons::YesNo,
         Answer::No},
        {"cancel", QStringLiteral("Are you sure you want to cancel Bill"), MsgButtons::YesNo, Answer::No},
        {"repeated item", QStringLiteral("Item PA is repeated in the Bill. Do you want to continue?"),
         MsgButtons::YesNo, Answer::No},
    };
    return questions;
}

// A keyed document: Enter in its box asks the question, and Yes does what the question guards (saves the
// line, deletes or cancels the bill); Esc asks whether to save what was typed, as every document does.
class AskingDocument : public QWidget, public TypedChanges {
public:
    explicit AskingDocument(const Question &q) : m_question(q)
    {
        // The box's Enter is the question's alone.
        setProperty(kOwnEnter, true);
        box = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(box);
        if (q.onLeaving) return;
        QObject::connect(box, &QLineEdit::returnPressed, this, [this] {
            answer = msgBox(m_question.text, m_question.buttons, m_question.byEnter, MsgIcon::Question);
            if (answer == Answer::Yes) ++done;
        });
    }
    bool hasTypedChanges() const override { return !box->text().isEmpty(); }
    bool saveTypedChanges() override
    {
        ++done;
        return true;
    }
    QLineEdit *box = nullptr;
    std::optional<Answer> answer;
    int done = 0;

private:
    Question m_question;
};

// The keys typed on behind the one that raised the question: codes and batches holding a Y or an N, digits,
// the Enters between lines, as many as go on for `pastMs` at `paceMs` a key (at 0 ms as many as at 5 ms,
// all at once: the next documents typed ahead).
QString keysTypedOn(int pastMs, int paceMs)
{
    const QString lines = QStringLiteral("NOVA1\r2\r\rSYP3\rY\rN2301\r4\r\rCAL\r5\r\rY1\rN\r\r");
    const int count = pastMs / std::max(paceMs, 5);
    QString keys;
    while (keys.size() < count)
        keys += lines;
    return keys.left(count);
}

// Alt with the button's letter, as its text marks it.
QChar letterOf(const QAbstractButton *button)
{
    const QString text = button ? button->text() : QString();
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    return amp >= 0 && amp + 1 < text.size() ? text.at(amp + 1).toUpper() : QChar();
}

class KeyRoadQuestionTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        m_previous = setPromptBackend(&m_screen);
    }
    void TearDown() override
    {
        setPromptBackend(m_previous);
        HomeTest::TearDown();
    }

    static unsigned long dropped() { return KeyRoad::current()->keysDropped(); }

private:
    QtPrompt m_screen;
    PromptBackend *m_previous = nullptr;
};

enum class AnswerKey { Enter, Esc, AltLetter };

// Every question × the paces of a scanner and a quick clerk × streams going on 0.2 to 2 s past it, with a Y,
// an N and an Enter among the keys: every key after the one that raised it is dropped, the question stays on
// the screen and nothing is done; then the clerk's Enter, Esc or Alt with a button's letter, after 300 ms of
// stillness, answers it.
TEST_F(KeyRoadQuestionTest, AStreamGoingOnPastAQuestionSpendsNoneOfItsKeys)
{
    const int paces[] = {0, 5, 20, 50};
    const int pasts[] = {200, 700, 2000};
    int row = 0;
    for (const Question &q : programQuestions())
        for (const int pace : paces)
            for (const int past : pasts) {
                const auto way = AnswerKey(row++ % 3);
                SCOPED_TRACE(std::string(q.name) + " at " + std::to_string(pace) + " ms a key, " +
                             std::to_string(past) + " ms past, answered by " + std::to_string(int(way)));
                AskingDocument document(q);
                showActive(&document);
                document.box->setFocus();
                if (q.onLeaving) document.box->setText(QStringLiteral("PA"));
                settle();
                const QString typedOn = keysTypedOn(past, pace);
                bool stayed = false;
                QString asked;
                QString behind;
                int doneWhileShown = -1;
                Answer expected = q.byEnter;
                const OnTheBox clerk(droppedAll(dropped() + unsigned(typedOn.size())), [&](QMessageBox *box) {
                    stayed = box->isVisible();
                    asked = box->text();
                    behind = document.box->text();
                    doneWhileShown = document.done;
                    readTheQuestion();
                    const QAbstractButton *yes = box->button(QMessageBox::Yes);
                    const QChar letter = letterOf(yes ? yes : box->button(QMessageBox::Ok));
                    if (way == AnswerKey::Esc) {
                        expected = escapeAnswer(q.buttons);
                        typeAhead(&document, QStringLiteral("\x1b"));
                    } else if (way == AnswerKey::AltLetter && (yes || !letter.isNull())) {
                        EXPECT_FALSE(letter.isNull()) << "Yes has a letter";
                        expected = yes ? Answer::Yes : Answer::Ok;
                        typeAheadChord(&document, letter.unicode(), Qt::AltModifier, letter.toLower());
                    } else {
                        typeAhead(&document, QStringLiteral("\r"));
                    }
                });
                const QString raising = q.onLeaving ? QStringLiteral("\x1b") : QStringLiteral("PA\r");
                typeAheadAtPace(&document, raising + typedOn, pace);
                const auto answered = [&] {
                    return clerk.acted() && (q.onLeaving ? !keyTakerOnTop() : document.answer.has_value());
                };
                ASSERT_TRUE(runUntil(answered, 25000));
                EXPECT_TRUE(stayed) << "the question stays on the screen";
                EXPECT_EQ(asked, q.text);
                EXPECT_EQ(doneWhileShown, 0) << "nothing saved, deleted or thrown away unseen";
                EXPECT_EQ(behind, QStringLiteral("PA")) << "no key reached the box behind the question";
                if (q.onLeaving) {
                    EXPECT_EQ(document.done, expected == Answer::Yes ? 1 : 0);
                    EXPECT_EQ(document.isVisible(), expected == Answer::Cancel)
                        << "Cancel stays on the document";
                } else {
                    EXPECT_EQ(document.answer, expected);
                    EXPECT_EQ(document.done, expected == Answer::Yes ? 1 : 0);
                }
            }
}

// A key from the window system with modifiers, or one the program makes itself (no stamp).
struct Key {
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char *text = "";
    bool stamped = true;
};

// What the clerk does once the question showed: keeps the keyboard still for `stillMs` after the last key
// (the first one: after the question showed), then presses `key`.
struct Press {
    int stillMs;
    Key key;
};

// After the stillness Enter, Esc, Tab, Space and Alt with a button's letter answer; a key sooner, and a plain
// letter or digit at any time, is dropped and starts the 300 ms again. A key the program makes itself waits
// for no stillness, but a plain letter is no answer from it either.
TEST_F(KeyRoadQuestionTest, OnlyAKeyAfterTheStillnessAndNoPlainLetterAnswers)
{
    const Key enter{Qt::Key_Return, Qt::NoModifier, "\r"};
    const Key esc{Qt::Key_Escape, Qt::NoModifier, "\x1b"};
    const Key y{Qt::Key_Y, Qt::NoModifier, "y"};
    const Key tab{Qt::Key_Tab, Qt::NoModifier, "\t"};
    const Key space{Qt::Key_Space, Qt::NoModifier, " "};
    const struct {
        const char *what;
        std::vector<Press> presses; // all but the last are dropped, but for Alt alone and Tab
        Answer answer;
    } cases[] = {
        {"a letter at once, Enter 299 ms after it, Enter 300 ms after that",
         {{0, y}, {kStillMs - 1, enter}, {kStillMs, enter}},
         Answer::No},
        {"a letter, a capital and a digit after the stillness, then Alt+Y",
         {{kStillMs, y},
          {kStillMs, {Qt::Key_Y, Qt::ShiftModifier, "Y"}},
          {kStillMs, {Qt::Key_1, Qt::NoModifier, "1"}},
          {kStillMs, {Qt::Key_Y, Qt::AltModifier, "y"}}},
         Answer::Yes},
        {"an N starts the 300 ms again",
         {{kStillMs, {Qt::Key_N, Qt::NoModifier, "n"}}, {kStillMs - 100, esc}, {kStillMs, esc}},
         Answer::No},
        {"Alt alone, then its letter at once",
         {{kStillMs, {Qt::Key_Alt, Qt::AltModifier}}, {0, {Qt::Key_N, Qt::AltModifier, "n"}}},
         Answer::No},
        {"Tab to Yes, then Space at once", {{kStillMs, tab}, {0, space}}, Answer::Yes},
        {"the program's own letter and Enter, at once",
         {{0, {Qt::Key_Y, Qt::NoModifier, "y", false}}, {0, {Qt::Key_Return, Qt::NoModifier, "\r", false}}},
         Answer::No},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Question q{"delete", QStringLiteral("Are you sure You want to delete this bill"),
                         MsgButtons::YesNo, Answer::No};
        AskingDocument document(q);
        showActive(&document);
        document.box->setFocus();
        settle();
        const unsigned long before = dropped();
        unsigned long expectDropped = before;
        for (std::size_t i = 0; i + 1 < c.presses.size(); ++i) {
            const int k = c.presses[i].key.key;
            if (k != Qt::Key_Alt && k != Qt::Key_Tab) ++expectDropped;
        }
        bool stayed = false;
        const OnTheBox clerk(droppedAll(before), [&](QMessageBox *box) {
            stayed = box->isVisible();
            // Each key stamped from the last: no wait of the test's own moves them. The first is counted from
            // a moment surely after the question showed on the road's clock.
            unsigned long stamp = windowSystemStamp() + kClockReadingMs;
            int typedFor = kClockReadingMs;
            for (const Press &p : c.presses) {
                stamp += static_cast<unsigned long>(p.stillMs);
                typedFor += p.stillMs;
                typeAheadStamped(&document, p.key.key, p.key.modifiers, QString::fromLatin1(p.key.text),
                                 p.key.stamped ? stamp : 0);
            }
            keepKeyboardStill(typedFor);
        });
        typeAhead(&document, QStringLiteral("PA\r"));
        ASSERT_TRUE(runUntil([&] { return document.answer.has_value(); }, 25000));
        EXPECT_TRUE(clerk.acted());
        EXPECT_TRUE(stayed);
        EXPECT_EQ(dropped(), expectDropped) << "each key before the answer was dropped, and no other";
        EXPECT_EQ(document.answer, c.answer);
        EXPECT_EQ(document.done, c.answer == Answer::Yes ? 1 : 0);
        EXPECT_EQ(document.box->text(), QStringLiteral("PA"));
    }
}

// A window shown as a question (the error window of a higher area) waits for the stillness as a message box
// does; an input box is no question: what is typed ahead into it is its own, at any pace.
TEST_F(KeyRoadQuestionTest, AnInputBoxTakesTheKeysTypedAheadAndAnErrorWindowWaits)
{
    QWidget form;
    auto *box = new QLineEdit(&form);
    (new QVBoxLayout(&form))->addWidget(box);
    showActive(&form);
    box->setFocus();
    settle();
    for (const int pace : {0, 20, 50}) {
        SCOPED_TRACE(pace);
        std::optional<QString> typed;
        const auto connection = QObject::connect(box, &QLineEdit::returnPressed, &form, [&] {
            typed = promptBackend()->input(QStringLiteral("Quantity"), QStringLiteral("Dravolin"), {});
        });
        typeAheadAtPace(&form, QStringLiteral("\rY12N\r"), pace);
        ASSERT_TRUE(runUntil([&] { return typed.has_value(); }, 25000));
        EXPECT_EQ(*typed, QStringLiteral("Y12N"));
        QObject::disconnect(connection);
    }

    QString shownText;
    bool closed = false;
    QtPrompt::setErrorDetailHandler([&](const QString &message, const QString &, const QStringList &) {
        QDialog window(&form);
        auto *text = new QLineEdit(message, &window);
        (new QVBoxLayout(&window))->addWidget(text);
        text->setFocus();
        QTimer clerk;
        clerk.setInterval(5);
        int step = 0;
        const unsigned long before = KeyRoad::current()->keysDropped();
        QObject::connect(&clerk, &QTimer::timeout, &window, [&] {
            // The keys typed on are dropped; a letter after the stillness is none of its keys either; Esc
            // then closes it.
            if (step == 0 && KeyRoad::current()->keysDropped() >= before + 4) {
                ++step;
                readTheQuestion();
                typeAhead(&form, QStringLiteral("z"));
            } else if (step == 1 && KeyRoad::current()->keysDropped() >= before + 5) {
                ++step;
                shownText = text->text();
                readTheQuestion();
                typeAhead(&form, QStringLiteral("\x1b"));
            }
        });
        clerk.start();
        QTimer::singleShot(20000, &window, &QDialog::reject);
        runKeyTaker(&window);
        closed = true;
    });
    const auto connection = QObject::connect(box, &QLineEdit::returnPressed, &form, [&] {
        promptBackend()->errorDetail(QStringLiteral("Error"), QStringLiteral("Sale"), {});
    });
    box->clear();
    typeAheadAtPace(&form, QStringLiteral("\rCAL\r"), 20);
    EXPECT_TRUE(runUntil([&] { return closed; }, 25000));
    QtPrompt::setErrorDetailHandler({});
    QObject::disconnect(connection);
    EXPECT_EQ(shownText, QStringLiteral("Error"));
    EXPECT_TRUE(box->text().isEmpty());
}

} // namespace

} // namespace drav::test
