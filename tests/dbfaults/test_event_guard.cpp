// No failure of a window's event ends the program: the program's application object catches what a close,
// a timer or a focus change let through, writes it to Error.txt, tells it, and the program goes on.
#include "UiTest.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "support/DbTest.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace drav;
using namespace drav::test;

namespace {

const QString kLost =
    QStringLiteral("The server could not be reached: the connection to the database was lost.");

DbError lostServer()
{
    return DbError(DbFailure::Unreachable, kLost, QStringLiteral("INSERT INTO tagmemo (tagname) VALUES (?)"));
}

// A window whose close and focus-out save something to a database that has gone.
class FailingWindow : public QWidget {
public:
    FailingWindow()
    {
        auto *layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        layout->addWidget(first);
        layout->addWidget(second);
        first->installEventFilter(this);
    }
    QLineEdit *first;
    QLineEdit *second;
    bool failOnClose = false;
    bool failOnFocusOut = false;

protected:
    void closeEvent(QCloseEvent *) override
    {
        if (failOnClose) throw lostServer();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (failOnFocusOut && watched == first && event->type() == QEvent::FocusOut) throw lostServer();
        return QWidget::eventFilter(watched, event);
    }
};

enum class Event { Close, Timer, FocusOut };

struct GuardCase {
    const char *name;
    Event event;
};

class EventGuard : public HomeTest, public ::testing::WithParamInterface<GuardCase> {};

QString errorLog()
{
    QFile f(app().errLogPath);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST_P(EventGuard, AFailureThatReachesTheEventLoopIsLoggedToldAndTheProgramGoesOn)
{
    FailingWindow window;
    showActive(&window);
    window.first->setFocus();
    settle();
    prompt.expectMessage(kLost);
    switch (GetParam().event) {
    case Event::Close:
        window.failOnClose = true;
        window.close();
        break;
    case Event::Timer:
        QTimer::singleShot(0, &window, [] { throw lostServer(); });
        break;
    case Event::FocusOut:
        window.failOnFocusOut = true;
        window.second->setFocus();
        break;
    }
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    const QString log = errorLog();
    EXPECT_TRUE(log.contains(QStringLiteral("A failure reached the event loop"))) << log.toStdString();
    EXPECT_TRUE(log.contains(kLost));
    // The statement is logged with its placeholders only.
    EXPECT_TRUE(log.contains(QStringLiteral("INSERT INTO tagmemo (tagname) VALUES (?)")));

    // Later events are delivered as ever.
    bool ran = false;
    QTimer::singleShot(0, &window, [&ran] { ran = true; });
    settle();
    EXPECT_TRUE(ran);
    window.failOnClose = window.failOnFocusOut = false;
}

INSTANTIATE_TEST_SUITE_P(Events, EventGuard,
                         ::testing::Values(GuardCase{"Close", Event::Close}, GuardCase{"Timer", Event::Timer},
                                           GuardCase{"FocusOut", Event::FocusOut}),
                         [](const ::testing::TestParamInfo<GuardCase> &i) {
                             return std::string(i.param.name);
                         });
