#include "UiTest.h"
#include "ui/QtPrompt.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace drav {
namespace {

// Closes the dialog once the window system has made it the active window, as a user's key would.
void acceptWhenActive(QDialog *dialog)
{
    QTimer::singleShot(10, dialog, [dialog] {
        if (QApplication::activeWindow() == dialog)
            dialog->accept();
        else
            acceptWhenActive(dialog);
    });
}

// A pick list closed and the batch list opened at once: the keyboard must end on the form's window, not on
// the closed lists, whichever of them the window system still reported active when the second opened.
TEST(ModalReturn, KeyboardComesBackAfterTwoModalWindowsInARow)
{
    QWidget form;
    form.resize(300, 200);
    test::showActive(&form);
    ASSERT_EQ(QApplication::activeWindow(), &form);
    QtPrompt prompt;
    for (int i = 0; i < 2; ++i) {
        auto *list = new QDialog(&form);
        acceptWhenActive(list);
        prompt.showModal(list);
        delete list;
    }
    test::settle();
    EXPECT_EQ(QApplication::activeWindow(), &form);
}

} // namespace
} // namespace drav
