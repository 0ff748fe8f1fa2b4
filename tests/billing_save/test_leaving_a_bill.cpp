// Leaving a keyed sale bill by its keys: Esc (in a box or in the grid with no cell being typed) and Ctrl+Q
// ask "Do you want to save data" first, and so do its window's close box and its window menu's Close. Yes
// saves the bill as OK does (its checks and messages) and the window closes; No drops it; Cancel goes back to
// it, and Ctrl+Q then leaves the program running, with no good-bye.
#include "SaleFormFixture.h"
#include "UiTest.h"
#include "billing/forms/BatchPicker.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class LeavingABill : public SaleFormTest {
protected:
    // A new frame, as the program has one, with its good-bye dialog.
    void freshWindow()
    {
        window = std::make_unique<MainWindow>();
        installSaleBillOpeners(*window);
        showActive(window.get());
    }
    int saleWindows() const
    {
        int n = 0;
        for (QMdiSubWindow *sub : window->mdiArea()->subWindowList())
            if (qobject_cast<SaleBillForm *>(sub->widget()) && sub->isVisible()) ++n;
        return n;
    }
    // A line whose quantity is 0, the zero question answered No: OK asks it again and, answered Yes, refuses
    // such a bill.
    void keyZeroLine(SaleBillForm *form)
    {
        prompt.expectModal("frmBATCHWISE", [](QObject *o) {
            auto *picker = qobject_cast<BatchPicker *>(o);
            showActive(picker);
            picker->ownGrid()->setCurrent(1, 0);
            QTest::keyClick(picker->ownGrid(), Qt::Key_Return);
            return picker->result().has_value() ? 1 : 0;
        });
        typeKeys(form->grid(), QStringLiteral("a"));
        typeKeys(nullptr, QStringLiteral("1\r"));
        showActive(window.get());
        prompt.expectMessage(QStringLiteral("Are you sure you want to enter Zero quantity"), Answer::No);
        typeKeys(form->grid(), QStringLiteral("0"));
        typeKeys(nullptr, QStringLiteral("\r"));
        ASSERT_TRUE(prompt.allAnswered());
        // Esc leaves the cell the line ends in, Tab the grid.
        typeKeys(nullptr, QStringLiteral("\x1b\t"));
        ASSERT_NE(QApplication::focusWidget(), form->grid());
    }
};

enum class Leave { Esc, EscInGrid, CloseBox, WindowMenu, CtrlQ };

} // namespace

// Each answer to the question by each key, over a bill of one line keyed and one OK would refuse.
TEST_P(LeavingABill, EveryWayOfLeavingAsksAndEachAnswerDoesWhatItSays)
{
    struct Row {
        const char *what;
        Leave key;
        bool refusedByOk; // the line's quantity is 0
        Answer answer;
        int billsSaved;   // bills in the database afterwards
        bool windowStays; // the bill's window is still open, in entry mode, with its line
        bool programEnds; // the good-bye dialog came and the frame closed
    };
    const QList<Row> rows = {
        {"Esc, Cancel", Leave::Esc, false, Answer::Cancel, 0, true, false},
        {"Esc, No", Leave::Esc, false, Answer::No, 0, false, false},
        {"Esc, Yes on a bill OK refuses", Leave::Esc, true, Answer::Yes, 0, true, false},
        {"Esc, Yes", Leave::Esc, false, Answer::Yes, 1, false, false},
        {"Esc in the grid, Cancel", Leave::EscInGrid, false, Answer::Cancel, 1, true, false},
        {"Esc in the grid, No", Leave::EscInGrid, false, Answer::No, 1, false, false},
        {"Esc in the grid, Yes", Leave::EscInGrid, false, Answer::Yes, 2, false, false},
        {"close box, Cancel", Leave::CloseBox, false, Answer::Cancel, 2, true, false},
        {"close box, Yes on a bill OK refuses", Leave::CloseBox, true, Answer::Yes, 2, true, false},
        {"close box, No", Leave::CloseBox, false, Answer::No, 2, false, false},
        {"close box, Yes", Leave::CloseBox, false, Answer::Yes, 3, false, false},
        {"window menu's Close, Cancel", Leave::WindowMenu, false, Answer::Cancel, 3, true, false},
        {"window menu's Close, No", Leave::WindowMenu, false, Answer::No, 3, false, false},
        {"window menu's Close, Yes", Leave::WindowMenu, false, Answer::Yes, 4, false, false},
        {"Ctrl+Q, Cancel", Leave::CtrlQ, false, Answer::Cancel, 4, true, false},
        {"Ctrl+Q, Yes on a bill OK refuses", Leave::CtrlQ, true, Answer::Yes, 4, true, false},
        {"Ctrl+Q, No", Leave::CtrlQ, false, Answer::No, 4, false, true},
        {"Ctrl+Q, Yes", Leave::CtrlQ, false, Answer::Yes, 5, false, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        freshWindow();
        SaleBillForm *form = openForm();
        ASSERT_NE(form, nullptr);
        pressAdd(form);
        if (r.refusedByOk)
            keyZeroLine(form);
        else
            keyLine(form, 1, "a1", "2");
        const QString billNo = form->billNoBox()->text();
        QPointer<SaleBillForm> shown(form);
        prompt.expectMessage(QStringLiteral("Do you want to save data"), r.answer);
        if (r.refusedByOk) {
            prompt.expectMessage(QStringLiteral("Are you sure you want to enter Zero quantity"), Answer::Yes);
            prompt.expectMessage(QStringLiteral("Please enter atleast one item"));
        }
        bool saidGoodBye = false;
        if (r.programEnds)
            prompt.expectModal(QStringLiteral("frmGoodBye"), [&](QObject *) {
                saidGoodBye = true;
                return int(QDialog::Accepted); // Bye
            });
        if (r.key == Leave::EscInGrid) {
            form->grid()->setFocus();
            settle();
            ASSERT_TRUE(form->grid()->hasFocus());
            ASSERT_FALSE(form->grid()->activeEditor());
        }
        auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        ASSERT_NE(frame, nullptr);
        switch (r.key) {
        case Leave::Esc:
        case Leave::EscInGrid:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        case Leave::CloseBox:
            closeFrameChild(frame, CloseWay::CloseBox);
            break;
        case Leave::WindowMenu:
            closeFrameChild(frame, CloseWay::WindowMenu);
            break;
        case Leave::CtrlQ:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
            break;
        }
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(number("select count(*) from bill"), r.billsSaved);
        EXPECT_EQ(saidGoodBye, r.programEnds);
        EXPECT_EQ(window->isVisible(), !r.programEnds);
        EXPECT_EQ(shown && shown->isVisible(), r.windowStays);
        if (r.windowStays) {
            EXPECT_TRUE(shown->isEntryMode());
            EXPECT_EQ(shown->billNoBox()->text(), billNo);
            EXPECT_EQ(cell(shown, 1, "icode"), "A1");
        }
        // A bill saved on the way out is the last: no window opens for the next one.
        if (!r.windowStays && !r.programEnds) {
            EXPECT_EQ(saleWindows(), 0);
        }
        if (r.answer == Answer::Yes && !r.refusedByOk) {
            EXPECT_EQ(number("select sum(qty) from billtr where billno = ? and icode = 'A1'", {billNo}), 2);
        }
        window.reset();
    }
}

DRAV_DB_TEST_KINDS(LeavingABill);
