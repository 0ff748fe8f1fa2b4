#include "RefundFixture.h"
#include "UiTest.h"

#include "billing/forms/DeleteBillForm.h"
#include "billing/forms/RefundForm.h"
#include "core/AppState.h"
#include "reports/forms/BillCancelReportForm.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class RefundFormTest : public RefundTest {
protected:
    void SetUp() override
    {
        RefundTest::SetUp();
        sell(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 10, 10}});
        form = std::make_unique<RefundForm>(RefundKind::Sale, false);
        new FormKeys(form.get());
        showActive(form.get());
    }
    void TearDown() override
    {
        form.reset();
        RefundTest::TearDown();
    }
    template <typename T> T *child(const char *name)
    {
        return form->findChild<T *>(QString::fromLatin1(name));
    }
    void press(const char *name)
    {
        QPushButton *b = child<QPushButton>(name);
        ASSERT_TRUE(b && b->isVisible()) << name;
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        settle();
    }
    QString qtyCell() { return child<Grid>("MSHFlexGrid1")->textMatrix(1, 6); }

    std::unique_ptr<RefundForm> form;
};

} // namespace

// F2 opens a refund on the sale bill typed, the quantity is held to the billed one in the editor, a value
// left in the editor is taken by OK, Cancel after Edit shows the refund as saved, and Bill Cancel asks, takes
// a reason and cancels.
TEST_P(RefundFormTest, KeyedRefundThroughTheWindow)
{
    QTest::keyClick(form.get(), Qt::Key_F2);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), child<QLineEdit>("tsalebill"));
    EXPECT_EQ(child<QLineEdit>("bno")->text(), QStringLiteral("00001"));
    typeKeys(nullptr, QStringLiteral("S1\r"));
    settle();
    Grid *grid = child<Grid>("MSHFlexGrid1");
    ASSERT_EQ(grid->textMatrix(1, 0), QStringLiteral("A1"));
    EXPECT_EQ(child<QLineEdit>("cno")->text(), QStringLiteral("CASH"));
    EXPECT_EQ(child<QLabel>("lblAgnsbill")->text(), QStringLiteral("S1"));

    child<QLineEdit>("sac")->setFocus();
    typeKeys(nullptr, QStringLiteral("SALE"));
    grid->setCurrent(1, 6);
    grid->setFocus();
    prompt.expectMessage(QStringLiteral("Sorry returned qty cannot be greater than Billed qty"));
    typeKeys(grid, QStringLiteral("1"));
    typeKeys(nullptr, QStringLiteral("1\r"));
    ASSERT_TRUE(prompt.allAnswered());
    // The refused value stays in the editor; corrected and left there, OK takes it.
    typeKeys(nullptr, QStringLiteral("\b\b3"));
    press("CMDOK");
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(scalar(QStringLiteral("SELECT qty FROM billtr WHERE billno = '00001' AND tc = 'ST'")), 3);
    EXPECT_TRUE(child<QPushButton>("CMDADD")->isVisible());
    EXPECT_EQ(child<QLabel>("tnet")->text(), QStringLiteral("30.00"));

    press("CMDEdit");
    grid->setCurrent(1, 6);
    grid->setFocus();
    typeKeys(grid, QStringLiteral("2"));
    typeKeys(nullptr, QStringLiteral("\r"));
    EXPECT_EQ(qtyCell(), QStringLiteral("2"));
    press("CMDCancel");
    EXPECT_EQ(qtyCell(), QStringLiteral("3"));

    prompt.expectMessage(QStringLiteral("Are you sure you want to cancel Bill"), Answer::Yes);
    prompt.expectInput(QStringLiteral("Reason For Cancel"), QStringLiteral("damaged"));
    prompt.expectMessage(QStringLiteral("Bill Cancelled"));
    press("cmdbillcancel");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(child<QLabel>("lblcancel")->text(), QStringLiteral("This Bill is Cancelled"));
    prompt.expectMessage(QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited"));
    press("CMDEdit");
    EXPECT_TRUE(prompt.allAnswered());
}

// A user without the rights of the refund's kind can neither add nor cancel.
TEST_P(RefundFormTest, RightsOfTheRefundKind)
{
    app().userLevel = QStringLiteral("USER");
    prompt.expectMessage(QStringLiteral("Sorry you are not allowed this Transaction"));
    QTest::keyClick(form.get(), Qt::Key_F2);
    settle();
    EXPECT_FALSE(child<QPushButton>("CMDOK")->isVisible());
    prompt.expectMessage(QStringLiteral("Sorry you are not allowed this Transaction"));
    press("cmdbillcancel");
    EXPECT_TRUE(prompt.allAnswered());
    app().userLevel = QStringLiteral("MANAGER");
}

DRAV_DB_TEST_KINDS(RefundFormTest);

namespace {

class ToolWindows : public RefundTest {};

} // namespace

// "Delete Bill" lists the typed bill's rows at Show and deletes it at Delete, checking the bill again then:
// a bill cancelled after Show is refused.
TEST_P(ToolWindows, DeleteBillWindow)
{
    sell(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 10, 10}});
    sell(QStringLiteral("S2"), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 10}});
    DeleteBillForm form;
    new FormKeys(&form);
    showActive(&form);
    const auto press = [&form](const char *name) {
        auto *b = form.findChild<QPushButton *>(QString::fromLatin1(name));
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        settle();
    };
    auto *box = form.findChild<QLineEdit *>(QStringLiteral("txtbill"));
    box->setFocus();
    typeKeys(box, QStringLiteral("S2"));
    press("cmdShow");
    EXPECT_EQ(form.findChild<Grid *>(QStringLiteral("fg"))->textMatrix(1, 1), QStringLiteral("Item A1"));
    conn().execute(QStringLiteral("UPDATE bill SET cancelbill = 1 WHERE billno = 'S2' AND tc = 'SA'"));
    prompt.expectMessage(QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Deleted"));
    press("cmddelete");
    ASSERT_TRUE(prompt.allAnswered());

    press("cmdreset");
    box->setFocus();
    typeKeys(box, QStringLiteral("S1"));
    press("cmdShow");
    prompt.expectMessage(QStringLiteral("Are you sure You want to delete this bill"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("Record Deleted"));
    press("cmddelete");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 38);
    EXPECT_TRUE(box->text().isEmpty());
}

// The report window fills its grid at Show.
TEST_P(ToolWindows, CancelReportWindow)
{
    sell(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 10, 10}});
    conn().execute(
        QStringLiteral("UPDATE bill SET cancelbill = 1, orgramt = 100, canceldate = %1 WHERE billno = 'S1'")
            .arg(QStringLiteral("'2024-04-11 10:00:00'")));
    BillCancelReportForm form;
    showActive(&form);
    form.findChild<DateBox *>(QStringLiteral("zqDate1"))->setValue(QDate(2024, 4, 1));
    form.findChild<DateBox *>(QStringLiteral("zqDate2"))->setValue(QDate(2024, 4, 30));
    auto *show = form.findChild<QPushButton *>(QStringLiteral("cmdShow"));
    show->setFocus();
    QTest::keyClick(show, Qt::Key_Space);
    settle();
    Grid *grid = form.findChild<Grid *>(QStringLiteral("fg1"));
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->textMatrix(1, 0), QStringLiteral("S1"));
    EXPECT_EQ(grid->textMatrix(1, 3), QStringLiteral("100.00"));
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("10/Apr/2024"));
}

DRAV_DB_TEST_KINDS(ToolWindows);
