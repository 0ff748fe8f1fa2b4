// Every window of the program destroyed while it is shown, the keyboard in one of its boxes that do work as
// they are left: that work never runs on the window half destroyed, whose members are gone by then.
#include "UiTest.h"
#include "WiringFixture.h"

#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMetaMethod>

using namespace drav;
using namespace drav::test;

namespace {

// Asks whether anyone listens to a signal of a box (Qt offers it to the object itself only).
struct SignalPeek : QObject {
    static bool connected(const QObject *o, const QMetaMethod &signal)
    {
        return (o->*(&SignalPeek::isSignalConnected))(signal);
    }
};

// A box the window does something on leaving: a handler of its editing finished or focus lost, or a check.
bool leavesWithWork(const QLineEdit *box)
{
    static const QMetaMethod finished = QMetaMethod::fromSignal(&QLineEdit::editingFinished);
    static const QMetaMethod lost = QMetaMethod::fromSignal(&NumberBox::lostFocus);
    return SignalPeek::connected(box, finished) ||
           (qobject_cast<const NumberBox *>(box) && SignalPeek::connected(box, lost)) ||
           box->property("drav_fieldCheck").isValid();
}

} // namespace

TEST_P(WiringTest, EveryWindowDestroyedWhileShownLeavesItsBoxesQuietly)
{
    conn().execute(QStringLiteral("insert into item (code, name) values ('A1', 'Amoxycillin 500')"));
    showActive(&window());
    BackingOutPrompt backing;
    QStringList heard;
    int destroyed = 0;
    runEveryLeaf(backing, [&](const LeafRun &run) {
        for (QWidget *form : run.windows) {
            QLineEdit *last = nullptr;
            for (QLineEdit *box : form->findChildren<QLineEdit *>())
                if (box->isVisible() && box->isEnabled() && !box->isReadOnly() && leavesWithWork(box))
                    last = box;
            if (!last) continue;
            // Shown as a window of its own, as the windows of their own and the forms under test are.
            if (auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget())) {
                frame->setWidget(nullptr);
                form->setParent(nullptr);
                delete frame;
            }
            showActive(form);
            last->setFocus();
            settle();
            bool dying = false;
            const QString name = run.name + QLatin1Char(' ') + last->objectName();
            const auto listen = [&] {
                if (dying) heard << name;
            };
            QObject::connect(last, &QLineEdit::editingFinished, listen);
            if (auto *number = qobject_cast<NumberBox *>(last))
                QObject::connect(number, &NumberBox::lostFocus, listen);
            QObject::connect(FieldCheck::of(last), &FieldCheck::left, listen);
            dying = true;
            delete form;
            dying = false;
            ++destroyed;
            settle();
        }
    });
    EXPECT_GT(destroyed, 20);
    EXPECT_EQ(heard, QStringList()) << heard.join(QLatin1Char('\n')).toStdString();
}
