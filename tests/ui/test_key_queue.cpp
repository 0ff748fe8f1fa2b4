// Keys typed faster than the program handles them (a barcode scanner) land where they would at a clerk's
// pace: queued at the window before any of them is handled, they wait for the focus moves and the dialogs
// the keys before them asked for.
#include "UiTest.h"
#include "core/Prompt.h"
#include "support/DbTest.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace drav::test {

namespace {

class KeyQueueTest : public HomeTest {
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

    std::unique_ptr<QWidget> form;
    QLineEdit *first = nullptr;
    QLineEdit *next = nullptr;
};

// Enter in the first box moves the keyboard on by a call the program queues: the letters typed after Enter
// belong to the next box, however deep the queued work goes before the focus gets there.
TEST_F(KeyQueueTest, KeysTypedAheadOfAQueuedFocusMoveLandInTheNextBox)
{
    struct Case {
        const char *move;
        std::function<void(QLineEdit *from, QLineEdit *to)> onEnter;
    };
    const Case cases[] = {
        {"a Tab posted to the box", [](QLineEdit *from, QLineEdit *) { sendTab(from); }},
        {"a queued call",
         [](QLineEdit *, QLineEdit *to) {
             QMetaObject::invokeMethod(
                 to, [to] { to->setFocus(); }, Qt::QueuedConnection);
         }},
        {"a zero timer",
         [](QLineEdit *, QLineEdit *to) { QTimer::singleShot(0, to, [to] { to->setFocus(); }); }},
        {"a queued call that queues the move",
         [](QLineEdit *from, QLineEdit *) {
             QMetaObject::invokeMethod(
                 from, [from] { sendTab(from); }, Qt::QueuedConnection);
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

// Enter in the first box opens a dialog; what was typed after it goes into the dialog, and what was typed
// after the dialog's own Enter into the box that has the keyboard once it closed.
TEST_F(KeyQueueTest, KeysTypedAheadOfADialogReachItAndThenTheBoxAfterIt)
{
    // The box's Enter is the form's own: the focus it moves is the only move.
    form->setProperty(kOwnEnter, true);
    QString typedInDialog;
    QObject::connect(first, &QLineEdit::returnPressed, [&] {
        QDialog dialog(form.get());
        dialog.setObjectName(QStringLiteral("askDialog"));
        auto *box = new QLineEdit(&dialog);
        box->setObjectName(QStringLiteral("box"));
        (new QVBoxLayout(&dialog))->addWidget(box);
        QObject::connect(box, &QLineEdit::returnPressed, &dialog, &QDialog::accept);
        box->setFocus();
        prompt.expectModal(QStringLiteral("askDialog"), [](QObject *o) {
            auto *d = static_cast<QDialog *>(o);
            // A bound on a dialog that never gets its keys, so that the test fails instead of waiting.
            QTimer::singleShot(20000, d, &QDialog::reject);
            return d->exec();
        });
        showModal(&dialog);
        typedInDialog = box->text();
        next->setFocus();
    });
    typeAhead(form.get(), QStringLiteral("ab\rcd\ref"));
    EXPECT_TRUE(runUntil([&] { return next->text() == QLatin1String("ef"); })) << next->text().toStdString();
    EXPECT_EQ(typedInDialog, QStringLiteral("cd"));
    EXPECT_EQ(first->text(), QStringLiteral("ab"));
}

} // namespace

} // namespace drav::test
