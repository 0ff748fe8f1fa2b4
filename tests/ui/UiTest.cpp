#include "UiTest.h"

#include "support/WaitUntil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace drav::test {

void showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    settle();
}

void typeKeys(QWidget *widget, const QString &keys)
{
    for (const QChar c : keys) {
        QWidget *target = widget ? widget : QApplication::focusWidget();
        if (c == QLatin1Char('\b'))
            QTest::keyClick(target, Qt::Key_Backspace);
        else if (c == QLatin1Char('\t'))
            QTest::keyClick(target, Qt::Key_Tab);
        else if (c == QLatin1Char('\r'))
            QTest::keyClick(target, Qt::Key_Return);
        else if (c == QLatin1Char('\x1b'))
            QTest::keyClick(target, Qt::Key_Escape);
        else
            QTest::keyClick(target, c.toLatin1());
        settle();
    }
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void waitForButtonClicks()
{
    const auto noneDown = [] {
        for (QWidget *w : QApplication::allWidgets())
            if (const auto *b = qobject_cast<QAbstractButton *>(w); b && b->isDown()) return false;
        return true;
    };
    if (!QTest::qWaitFor(noneDown, kBusyMachineMs))
        ADD_FAILURE() << "a button pressed by its key stayed down";
    settle();
}

} // namespace drav::test
