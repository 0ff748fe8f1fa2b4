// Where the keyboard lands in the indoor issue and return: after OK is refused for a line's quantity, in that
// line's quantity, so the corrected figure typed next is the line's and the bill then saves; and back along
// the head from a return's blank item cell.
#include "IpdFixture.h"
#include "UiTest.h"
#include "billing/forms/BatchPicker.h"
#include "billing/forms/IpdBillForm.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/grid/BatchPick.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class IpdLanding : public IpdWindowTest {
protected:
    void SetUp() override
    {
        IpdWindowTest::SetUp();
        installBatchPicker();
        // Kept out of the hospital's bill, an issue may be edited.
        setTun("syzucrdtent", "N");
        setTun("sysronsamed", "Y");
    }
    void TearDown() override
    {
        setBatchPickDoor({});
        IpdWindowTest::TearDown();
    }
    QString cell(IpdBillForm *form, int row, const char *key)
    {
        return form->grid()->textMatrix(row, form->engine().columnOf(QString::fromLatin1(key)));
    }
    // Enter on OK, as the clerk reaches it.
    void pressOk(IpdBillForm *form)
    {
        form->okButton()->setFocus();
        QTest::keyClick(form->okButton(), Qt::Key_Return);
        settle();
    }
};

} // namespace

TEST_P(IpdLanding, ARefusedQuantityTakesTheKeyboardToThatQuantity)
{
    const int qtyCol = [&] {
        IpdBillForm *probe = open("S");
        const int col = probe ? probe->engine().columnOf(QStringLiteral("qty")) : -1;
        if (probe) probe->close();
        settle();
        return col;
    }();
    ASSERT_GE(qtyCol, 0);
    // Five issued, kept out of the hospital's bill.
    conn().execute(QStringLiteral("update dravsetvars set crdtsalbl = 'IP'"));
    {
        IpdBillForm *issue = open("S");
        ASSERT_NE(issue, nullptr);
        QTest::keyClick(issue, Qt::Key_F2);
        settle();
        typeKeys(nullptr, QStringLiteral("P1\r"));
        expectBatchL1();
        typeKeys(nullptr, QStringLiteral("A1\r"));
        showActive(window.get());
        typeKeys(nullptr, QStringLiteral("5\r"));
        pressOk(issue);
        ASSERT_TRUE(prompt.allAnswered());
        ASSERT_EQ(number(QStringLiteral("select sum(qty) from billtr where tc = 'SA'")), 5);
        for (IpdBillForm *f : window->findChildren<IpdBillForm *>())
            f->close();
        settle();
    }
    SqlResult q = conn().run(QStringLiteral("select max(billno) from bill where tc = 'SA'"));
    ASSERT_TRUE(q.next());
    const QString issueNo = toText(q.value(0)).trimmed();
    q.finish();
    struct Case {
        const char *what;
        bool edit;          // the saved issue edited to issue less than was given back; else a new return
        const char *typed;  // the quantity refused
        const char *told;   // the refusal's words
        const char *mended; // the quantity typed next
        const char *savedQty;
    } cases[] = {
        {"a return over what the patient holds", false, "7", "Available Qty : 5", "3", "3"},
        {"an issue edited below what was given back", true, "1", "must issue at least 3", "4", "4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        IpdBillForm *form = nullptr;
        if (c.edit) {
            openIpdBillForm({}, false, QStringLiteral("IP00001"), QStringLiteral("S"),
                            QStringLiteral("CREDIT"));
            form = latestForm();
            ASSERT_NE(form, nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
            waitForButtonClicks();
            ASSERT_TRUE(form->isEntryMode());
            form->grid()->setCurrent(1, qtyCol);
            form->grid()->setFocus();
        } else {
            form = open("R");
            ASSERT_NE(form, nullptr);
            QTest::keyClick(form, Qt::Key_F2);
            settle();
            typeKeys(nullptr, QStringLiteral("P1\r"));
            settle();
            expectIssuedRowTaken();
            form->grid()->setCurrent(1, 0);
            form->grid()->setFocus();
            typeKeys(form->grid(), QStringLiteral("a"));
            typeKeys(nullptr, QStringLiteral("1\r"));
            showActive(window.get());
            ASSERT_TRUE(prompt.allAnswered());
        }
        typeKeys(form->grid(), QString::fromLatin1(c.typed));
        typeKeys(nullptr, QStringLiteral("\r"));
        ASSERT_EQ(cell(form, 1, "qty"), c.typed);
        prompt.expectMessage(QString::fromLatin1(c.told));
        pressOk(form);
        ASSERT_TRUE(prompt.allAnswered());
        EXPECT_TRUE(form->isEntryMode());
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(form->grid()));
        EXPECT_EQ(form->grid()->row(), 1);
        EXPECT_EQ(form->grid()->col(), qtyCol);
        // The figure typed next is the line's quantity, and OK saves it.
        typeKeys(nullptr, QString::fromLatin1(c.mended));
        typeKeys(nullptr, QStringLiteral("\r"));
        EXPECT_EQ(cell(form, 1, "qty"), c.mended);
        pressOk(form);
        EXPECT_TRUE(prompt.allAnswered()) << prompt.shown().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(number(QStringLiteral("select qty from billtr where tc = ? and icode = 'A1'"),
                         {c.edit ? QStringLiteral("SA") : QStringLiteral("SR")}),
                  toNumber(QString::fromLatin1(c.savedQty)));
        for (IpdBillForm *f : window->findChildren<IpdBillForm *>())
            f->close();
        settle();
    }
}

// Shift+Tab from a return's blank item cell goes back along the head to Sale Billno, opening no list of the
// medicines issued on the way.
TEST_P(IpdLanding, ShiftTabFromABlankReturnItemReachesTheHead)
{
    // The return's sale account is of the sale group, as the box on the way back checks.
    conn().execute(QStringLiteral("update client set sgrp = 'SALE' where code = 'SALES'"));
    ASSERT_TRUE(issueSaved(QStringLiteral("IP00001"), {{"A1", "L1", 5, 10}}));
    IpdBillForm *form = open("R");
    ASSERT_NE(form, nullptr);
    QTest::keyClick(form, Qt::Key_F2);
    settle();
    typeKeys(nullptr, QStringLiteral("P1\r"));
    settle();
    ASSERT_EQ(QApplication::focusWidget(), form->addLineButton());
    // Back to the lines, and Enter opens the blank item cell for a code.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(form->grid()));
    QTest::keyClick(form->grid(), Qt::Key_Return);
    settle();
    ASSERT_NE(form->grid()->activeEditor(), nullptr);
    QWidget *saleBill = form->findChild<QWidget *>(QStringLiteral("tsalebill"));
    ASSERT_NE(saleBill, nullptr);
    for (int i = 0; i < 12 && QApplication::focusWidget() != saleBill; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        settle();
    }
    EXPECT_EQ(QApplication::focusWidget(), saleBill);
    EXPECT_TRUE(prompt.allAnswered());
    form->cancelEdit();
}

// The ledger's name beside the Ledger Account is the code's as found: the code emptied by the clerk takes
// the name with it, in the indoor issue and in the sale.
TEST_P(IpdLanding, AnEmptiedLedgerAccountShowsNoName)
{
    installSaleBillOpeners(*window);
    // The sale account is of the sale group, as its box checks on the way.
    conn().execute(QStringLiteral("update client set sgrp = 'SALE' where code = 'SALES'"));
    for (const bool issue : {true, false}) {
        SCOPED_TRACE(issue ? "issue" : "sale");
        QWidget *form = nullptr;
        if (issue) {
            form = open("S");
        } else {
            ASSERT_TRUE(openSaleBillForm({}, false, {}, {}, QStringLiteral("CREDIT")).done);
            showActive(window.get());
            for (SaleBillForm *f : window->findChildren<SaleBillForm *>())
                if (f->isVisible()) form = f;
        }
        ASSERT_NE(form, nullptr);
        QTest::keyClick(form, Qt::Key_F2);
        settle();
        auto *code = form->findChild<QLineEdit *>(QStringLiteral("cno"));
        auto *name = form->findChild<QLineEdit *>(QStringLiteral("cname"));
        ASSERT_TRUE(code && name);
        ASSERT_EQ(code->text(), "PARTY");
        ASSERT_FALSE(name->text().isEmpty());
        // The sale's road reaches the box forward from the patient's name; the issue's back from its lines,
        // its patient keyed first (an empty registration would list the admitted).
        if (issue) typeKeys(nullptr, QStringLiteral("P1\r"));
        for (int i = 0; i < 12 && QApplication::focusWidget() != code; ++i) {
            QTest::keyClick(QApplication::focusWidget(), issue ? Qt::Key_Backtab : Qt::Key_Tab,
                            issue ? Qt::ShiftModifier : Qt::NoModifier);
            settle();
        }
        ASSERT_EQ(QApplication::focusWidget(), code);
        typeKeys(nullptr, QStringLiteral("\b"));
        EXPECT_TRUE(code->text().isEmpty());
        EXPECT_TRUE(name->text().isEmpty()) << name->text().toStdString();
        if (auto *f = qobject_cast<IpdBillForm *>(form)) f->cancelEdit();
        if (auto *f = qobject_cast<SaleBillForm *>(form)) f->cancelEdit();
        form->close();
        settle();
    }
    installBillFormOpener(kSaleBillForm, {});
    installBillFormOpener(kSaleBillNewForm, {});
}

DRAV_DB_TEST_KINDS(IpdLanding);
