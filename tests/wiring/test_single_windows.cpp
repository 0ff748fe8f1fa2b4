// Windows the program keeps one copy of, opened by their keys in the real program's frame; and a window whose
// opener asks at once asks inside that opening, not after it.
#include "UiTest.h"
#include "WiringFixture.h"

#include "ui/formstate/NamedFormWindow.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>

using namespace drav;
using namespace drav::test;

namespace {

int openCopies(MainWindow &window, const QString &formName)
{
    int n = 0;
    for (QMdiSubWindow *w : window.mdiArea()->subWindowList())
        if (w->isVisible() && w->widget() && w->widget()->objectName() == formName) ++n;
    return n;
}

QWidget *activeForm(MainWindow &window)
{
    QMdiSubWindow *w = window.mdiArea()->activeSubWindow();
    return w ? w->widget() : nullptr;
}

} // namespace

// Its key pressed again, a window open already comes to the front, with the box it had the keyboard in;
// no second copy opens.
TEST_P(WiringTest, AWindowOfOneCopyComesToTheFrontOnItsKeyAgain)
{
    struct Case {
        const char *command;
        const char *form;
    };
    const Case cases[] = {
        {"mnustockadjust", "frmstockadjust"},
        {"mnuchallanpur", "frmchallanpur"},
        {"mnuruncommand", "runcmd"},
    };
    showActive(&window());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        const QString name = QString::fromLatin1(c.form);
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(c.command)));
        settle();
        QPointer<QWidget> first = activeForm(window());
        ASSERT_TRUE(first && first->objectName() == name);
        QPointer<QWidget> box = QApplication::focusWidget();
        ASSERT_TRUE(box && first->isAncestorOf(box));
        // Another window over it, then its key again.
        ASSERT_TRUE(window().runCommand(QStringLiteral("mnuitemmaster")));
        settle();
        ASSERT_NE(activeForm(window()), first.data());
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(c.command)));
        settle();
        EXPECT_EQ(openCopies(window(), name), 1);
        EXPECT_EQ(activeForm(window()), first.data());
        EXPECT_EQ(QApplication::focusWidget(), box.data());
        EXPECT_TRUE(prompt.allAnswered());
    }
}

// A table file named by the caller is read, and its question asked, inside the opening: no key typed after
// the opening command can reach the window before the question does.
TEST_P(WiringTest, ATableFileNamedToTheImportWindowIsAskedAboutInsideTheOpening)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("groups.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("108765447\r\nIGROUP}}\r\nCODE}}NAME}}\r\n001}}Tablets}}[[]]");
    }
    showActive(&window());
    prompt.expectMessage(QStringLiteral("Data of IGROUP will be overwritten"), Answer::No);
    openNamedForm(QStringLiteral("frmCovertTextfile"), {{QStringLiteral("fnametoopen"), file}});
    EXPECT_TRUE(prompt.allAnswered());
    ASSERT_TRUE(activeForm(window()));
    EXPECT_EQ(activeForm(window())->objectName(), QStringLiteral("frmCovertTextfile"));
}
