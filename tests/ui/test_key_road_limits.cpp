// What the key road cannot do: a focus move made after the handler that decided it (a queued call, a timer of
// any length, a posted Tab) comes after the keys already typed, so those keys land in the box the keyboard
// was leaving. scripts/check-queued refuses such a move in form code; this shows why.
#include "UiTest.h"
#include "support/DbTest.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <memory>

namespace drav::test {

namespace {

class KeyRoadLimitTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        form = std::make_unique<QWidget>();
        // The box's Enter is its own: the move under test is the only one.
        form->setProperty(kOwnEnter, true);
        auto *layout = new QVBoxLayout(form.get());
        first = new QLineEdit(form.get());
        next = new QLineEdit(form.get());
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

    std::unique_ptr<QWidget> form;
    QLineEdit *first = nullptr;
    QLineEdit *next = nullptr;
};

} // namespace

TEST_F(KeyRoadLimitTest, AFocusMoveMadeAfterItsHandlerSendsTheKeysTypedAheadToTheOldBox)
{
    struct Case {
        const char *move;
        std::function<void(QLineEdit *from, QLineEdit *to)> onEnter;
    };
    const Case cases[] = {
        {"a queued call",
         [](QLineEdit *, QLineEdit *to) {
             QMetaObject::invokeMethod(
                 to, [to] { to->setFocus(); }, Qt::QueuedConnection);
         }},
        {"a queued call one deep",
         [](QLineEdit *, QLineEdit *to) {
             QMetaObject::invokeMethod(
                 to,
                 [to] {
                     QMetaObject::invokeMethod(
                         to, [to] { to->setFocus(); }, Qt::QueuedConnection);
                 },
                 Qt::QueuedConnection);
         }},
        {"a zero timer",
         [](QLineEdit *, QLineEdit *to) { QTimer::singleShot(0, to, [to] { to->setFocus(); }); }},
        {"a 1 ms timer",
         [](QLineEdit *, QLineEdit *to) { QTimer::singleShot(1, to, [to] { to->setFocus(); }); }},
        {"a posted Tab",
         [](QLineEdit *from, QLineEdit *) {
             for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                 QCoreApplication::postEvent(from->window()->windowHandle(),
                                             new QKeyEvent(type, Qt::Key_Tab, Qt::NoModifier));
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
        // The move does come, but after every key typed with it.
        EXPECT_TRUE(runUntil([&] { return next->hasFocus(); }));
        EXPECT_EQ(first->text(), QStringLiteral("xypq"));
        EXPECT_TRUE(next->text().isEmpty()) << next->text().toStdString();
        QObject::disconnect(connection);
    }
}

} // namespace drav::test
