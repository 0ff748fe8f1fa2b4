// Which window has the keyboard once another one closes, in the real program's frame with its start page.
#include "UiTest.h"
#include "WiringFixture.h"

#include "billing/forms/SaleBillForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

// How a window is closed: each way the counter closes one.
struct CloseCase {
    const char *how;
    std::function<void(QMdiSubWindow *)> close;
};

QMdiSubWindow *frameOf(QWidget *form)
{
    return form ? qobject_cast<QMdiSubWindow *>(form->parentWidget()) : nullptr;
}

// The form of a frame child, by objectName, for the failure messages.
QString nameOf(QMdiSubWindow *w)
{
    return w && w->widget() ? w->widget()->objectName() : QStringLiteral("none");
}

} // namespace

// A bill being typed comes back to the front, with the keyboard, whenever a window opened over it closes;
// the start page stays behind.
TEST_P(WiringTest, TheWindowUsedBeforeComesBackWhenAnotherCloses)
{
    BackingOutPrompt backing;
    PromptBackend *scripted = setPromptBackend(&backing);
    window().showStartPage();
    showActive(&window());
    const CloseCase cases[] = {
        {"close box", [](QMdiSubWindow *w) { w->close(); }},
        // What a form's Exit does.
        {"Exit",
         [](QMdiSubWindow *w) {
             w->widget()->close();
             // The form goes at the next turn of the event loop, and its frame with it.
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
    };
    ASSERT_TRUE(window().runCommand(QStringLiteral("mnusale")));
    settle();
    auto *bill = qobject_cast<SaleBillForm *>(window().mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(bill);
    // A bill being typed: opened, Add, a patient's name.
    bill->addButton()->click();
    settle();
    ASSERT_TRUE(bill->isEntryMode());
    bill->patientNameBox()->setFocus();
    QTest::keyClicks(bill->patientNameBox(), QStringLiteral("RAVI"));
    ASSERT_TRUE(bill->hasTypedChanges());
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.how);
        // Two windows over the bill: the second closes first, then the first.
        ASSERT_TRUE(window().runCommand(QStringLiteral("mnuledgeraccount")));
        settle();
        QPointer<QMdiSubWindow> first = window().mdiArea()->activeSubWindow();
        ASSERT_TRUE(window().runCommand(QStringLiteral("mnuitemmaster")));
        settle();
        QPointer<QMdiSubWindow> second = window().mdiArea()->activeSubWindow();
        ASSERT_TRUE(first && second && first != second && second != frameOf(bill));
        c.close(second.data());
        settle();
        EXPECT_TRUE(!second || !second->isVisible());
        EXPECT_EQ(window().mdiArea()->activeSubWindow(), first)
            << nameOf(window().mdiArea()->activeSubWindow()).toStdString();
        c.close(first.data());
        settle();
        EXPECT_TRUE(!first || !first->isVisible());
        EXPECT_EQ(window().mdiArea()->activeSubWindow(), frameOf(bill))
            << nameOf(window().mdiArea()->activeSubWindow()).toStdString();
        EXPECT_TRUE(bill->isAncestorOf(QApplication::focusWidget()));
        EXPECT_TRUE(bill->isEntryMode());
        EXPECT_EQ(bill->patientNameBox()->text(), QStringLiteral("RAVI"));
    }
    setPromptBackend(scripted);
}
