// The questions before a deletion or a counter change, answered by the keys a clerk presses without
// reading: Enter and Esc keep the data; only Yes goes on.
#include "UiTest.h"
#include "WiringFixture.h"

#include "admin/forms/SettingsSmallForms.h"
#include "billing/forms/DeleteBillForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

// The first two are asked, in this order, before the counter window opens; kChange comes at its
// save and kDeleteBill at the delete button.
const QString kAuthorized = QStringLiteral("Are You Authorized to Use This Option?");
const QString kSure = QStringLiteral(" Are You Sure to Proceed?");
const QString kChange = QStringLiteral("ARE YOU SURE YOU WANT TO CHANGE THE COUNTER");
const QString kDeleteBill = QStringLiteral("Are you sure You want to delete this bill");

// Both tests work the same way: queue the expected answers in prompt, press the key that asks,
// then read the database again to see whether the data changed.
class QuestionKeysTest : public WiringTest {
protected:
    // Gives the first subwindow whose widget is a Form, or nullptr. The tests also use nullptr as
    // proof that a refused window never opened.
    template <typename Form> Form *shown()
    {
        for (QMdiSubWindow *sub : window().mdiArea()->subWindowList())
            if (auto *f = qobject_cast<Form *>(sub->widget())) return f;
        return nullptr;
    }
    // The key goes straight to target, whatever has the focus, and settle() runs before the caller
    // looks at the result.
    static void press(QWidget *target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(target, Qt::Key(key), mods);
        settle();
    }
    // Every question shown from `from` on offered No as its default.
    void expectDefaultNoFrom(int from)
    {
        // With no message from `from` on, the loop below would check nothing and still pass.
        ASSERT_GT(prompt.messages().size(), from);
        for (int i = from; i < prompt.messages().size(); ++i)
            EXPECT_EQ(prompt.messages().at(i).defaultAnswer, Answer::No)
                << prompt.messages().at(i).text.toStdString();
    }
    // A missing row gives an empty string, the same as a blank counter.
    QString counter(const char *code)
    {
        SqlResult q = conn().run(QStringLiteral("select cvalue from ccounter where code = ?"),
                                 {QString::fromLatin1(code)});
        return q.next() ? q.value(0).toString().trimmed() : QString();
    }
};

// The three questions of Set Running Counter: Enter or Esc on any of them leaves the counter as it was.
TEST_P(QuestionKeysTest, EnterOnTheCounterQuestionsKeepsTheCounter)
{
    const QString before = counter("SRT");
    // If the counter were missing, every later comparison would match empty with empty and prove
    // nothing.
    ASSERT_FALSE(before.isEmpty());
    // Marks where this test's questions begin, so that expectDefaultNoFrom leaves out anything
    // shown earlier.
    const int first = int(prompt.messages().size());
    // The two gates before the window: a key on either opens nothing.
    const struct {
        // True sends the key to the first question; false answers that one Yes and sends the key
        // to the second. So {false, true} is Yes, then Esc.
        bool enterAtFirst;
        bool escape;
    } gates[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto &g : gates) {
        if (g.enterAtFirst) {
            g.escape ? prompt.expectEsc(kAuthorized) : prompt.expectEnter(kAuthorized);
        } else {
            prompt.expectMessage(kAuthorized, Answer::Yes);
            g.escape ? prompt.expectEsc(kSure) : prompt.expectEnter(kSure);
        }
        // The command reports true even when a question stops it, so the refusal shows only in the
        // missing form.
        ASSERT_TRUE(window().runCommand(QStringLiteral("mnuSetRunningCounter")));
        EXPECT_EQ(shown<RunningCounterForm>(), nullptr);
        EXPECT_TRUE(prompt.allAnswered());
    }

    // The focus checks below need an active window: without one, QApplication::focusWidget() is
    // null.
    showActive(&window());
    prompt.expectMessage(kAuthorized, Answer::Yes).expectMessage(kSure, Answer::Yes);
    ASSERT_TRUE(window().runCommand(QStringLiteral("mnuSetRunningCounter")));
    settle();
    RunningCounterForm *form = shown<RunningCounterForm>();
    ASSERT_NE(form, nullptr);
    press(form->changeButton(), Qt::Key_Space);
    form->option(QStringLiteral("optsalereturn"))->click();
    ASSERT_EQ(QApplication::focusWidget(), form->valueBox());
    // A value the counter would not take without a doubt asks twice; Enter on either keeps the counter.
    const QString doubt = QStringLiteral("Do you want to set it all the same?");
    const struct {
        const char *value;
        // Kept as a function so that each row queues its answers only on its own turn; queued
        // while the table is built, all four rows' answers would wait at once.
        std::function<void()> script;
    } saves[] = {
        {"SRT0000100", [&] { prompt.expectEnter(kChange); }},
        {"ABC", [&] { prompt.expectEnter(doubt); }},
        {"ABC", [&] { prompt.expectMessage(doubt, Answer::Yes).expectEnter(kChange); }},
        {"SRT0000100", [&] { prompt.expectEsc(kChange); }},
    };
    for (const auto &s : saves) {
        // The box may still hold the last row's value, and "ABC" typed after "SRT0000100" would be
        // another value.
        form->valueBox()->clear();
        typeKeys(form->valueBox(), QString::fromLatin1(s.value));
        // Must come before the key press, as the questions are answered while the save runs.
        s.script();
        press(form->saveButton(), Qt::Key_Space);
        EXPECT_TRUE(prompt.allAnswered()) << s.value;
        EXPECT_EQ(counter("SRT"), before) << s.value;
    }
    // Looks at the default offered, not the answer given, so the questions answered Yes count too.
    // It runs before the last save, whose closing notice is thus left out.
    expectDefaultNoFrom(first);

    // Yes to it sets the counter.
    form->valueBox()->clear();
    typeKeys(form->valueBox(), QStringLiteral("SRT0000100"));
    prompt.expectMessage(kChange, Answer::Yes).expectMessage(QStringLiteral("Data Updated Successfully"));
    press(form->saveButton(), Qt::Key_Space);
    EXPECT_EQ(counter("SRT"), QStringLiteral("SRT0000100"));
}

// Delete Bill: Enter or Esc on its question keeps the bill, its lines and its stock; Yes removes it.
TEST_P(QuestionKeysTest, EnterOnTheDeleteBillQuestionKeepsTheBill)
{
    conn().execute(QStringLiteral("insert into item (code, name, batchopt, rate, unit) values ('A1', "
                                  "'Amoxycillin 500', 'Y', 2.5, 'NOS')"));
    ASSERT_TRUE(savePurchaseOfOneLine(purchaseOfA1()));
    // Counts afresh at each call: 1 after the purchase, 1 after each refusal, 0 after Yes.
    const auto lines = [this] {
        return scalar(QStringLiteral("select count(*) from billtr where billno = 'PU00001' and tc = 'PU'"));
    };
    ASSERT_EQ(lines(), 1);
    showActive(&window());
    ASSERT_TRUE(window().runCommand(QStringLiteral("mnudeletebill")));
    settle();
    auto *form = shown<DeleteBillForm>();
    ASSERT_NE(form, nullptr);
    auto *billNo = form->findChild<QLineEdit *>(QStringLiteral("txtbill"));
    auto *purchase = form->findChild<QRadioButton *>(QStringLiteral("optpurchase"));
    purchase->setFocus();
    press(purchase, Qt::Key_Space);
    billNo->setFocus();
    typeKeys(billNo, QStringLiteral("PU00001"));
    press(form->findChild<QPushButton *>(QStringLiteral("cmdShow")), Qt::Key_Space);
    auto *remove = form->findChild<QPushButton *>(QStringLiteral("cmddelete"));
    // A disabled button ignores the key, so the question would never be asked.
    ASSERT_TRUE(remove->isEnabled());
    // Taken once the bill is shown, so only the delete questions are checked for their default.
    const int first = int(prompt.messages().size());
    for (const bool escape : {false, true}) {
        escape ? prompt.expectEsc(kDeleteBill) : prompt.expectEnter(kDeleteBill);
        remove->setFocus();
        press(remove, Qt::Key_Space);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(lines(), 1);
    }
    expectDefaultNoFrom(first);
    // Yes brings a second box, the notice of the deletion, so both are queued before the key.
    prompt.expectMessage(kDeleteBill, Answer::Yes).expectMessage(QStringLiteral("Record Deleted"));
    press(remove, Qt::Key_Space);
    EXPECT_EQ(lines(), 0);
}

} // namespace

// GoogleTest runs a TEST_P body only for the parameters its suite is instantiated with, so both
// tests above depend on this line.
DRAV_DB_TEST_KINDS(QuestionKeysTest);
