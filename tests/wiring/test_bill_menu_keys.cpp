// The main menu's keys inside the bill windows: a key the window does not use there runs its menu command,
// one it uses stays the window's.
#include "UiTest.h"
#include "WiringFixture.h"

#include "billing/forms/SaleBillForm.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "core/settings/SettingsStore.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

QStringList openForms(MainWindow &w)
{
    QStringList out;
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
        if (sub->widget()) out << sub->widget()->objectName();
    return out;
}

SaleBillForm *newestSaleForm(MainWindow &w)
{
    SaleBillForm *form = nullptr;
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
        if (auto *f = qobject_cast<SaleBillForm *>(sub->widget())) form = f;
    return form;
}

} // namespace

// Ctrl+F7 is Receive Balance Payment in the sale, credit sale and return windows wherever the window has no
// use for it; in a sale's grid it takes another batch, and the credit twin's header shows the address.
TEST_P(WiringTest, CtrlF7OpensTheBalancePaymentUnlessTheBillWindowUsesIt)
{
    window().showStartPage();
    showActive(&window());
    const struct {
        const char *what;
        const char *command;
        bool twin;  // the credit sale on the new form
        bool entry; // Add pressed, the keyboard in the lines' grid
        bool opensPayment;
    } cases[] = {
        {"a shown cash sale", "mnusale", false, false, true},
        {"a shown credit sale", "mnucrdsal", false, false, true},
        {"a shown sale return", "mnuSaleReturn", false, false, true},
        {"a sale return's lines", "mnuSaleReturn", false, true, true},
        {"a cash sale's lines", "mnusale", false, true, false},
        {"the credit twin's header", "mnucrdsal", true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setSettingValue(QStringLiteral("sysCrBlNew"), c.twin ? QStringLiteral("Y") : QStringLiteral("N"),
                        &conn());
        const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(c.command)));
        settle();
        SaleBillForm *form = newestSaleForm(window());
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->isCreditTwin(), c.twin);
        if (c.entry) {
            form->addButton()->click();
            settle();
            ASSERT_TRUE(form->isEntryMode());
            form->grid()->setCurrent(1, 0);
            form->grid()->setFocus();
        } else if (c.twin) {
            form->addButton()->setFocus();
        }
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && form->isAncestorOf(focus));
        const bool addressShown = form->addressBox()->isVisible();
        QTest::keyClick(focus, Qt::Key_F7, Qt::ControlModifier);
        settle();
        EXPECT_EQ(openForms(window()).contains(QStringLiteral("frmBalpayment")), c.opensPayment)
            << openForms(window()).join(QLatin1Char(' ')).toStdString();
        if (c.twin) {
            EXPECT_NE(form->addressBox()->isVisible(), addressShown);
        }
        closeNewWindows(before);
        settle();
    }
}

// Alt+T is the Transactions menu wherever the keyboard is in the frame: at a shown bill of each bill window
// it opens the menu and deletes nothing, and a window behind the one in front never takes the key, even where
// one of its buttons marks that letter (the sale window's Delete once did): the window stays behind and
// nothing is asked.
TEST_P(WiringTest, AltTOpensTheTransactionsMenuAndNoBillWindowTakesIt)
{
    window().showStartPage();
    showActive(&window());
    const QDateTime now(QDate::currentDate(), QTime(9, 0));
    for (const auto &[tc, billNo] :
         {std::pair{TxCode::Sale, "CS00001"}, std::pair{TxCode::SaleReturn, "SR00001"}}) {
        SaleBillDraft bill;
        bill.tc = tc;
        bill.typeOfSale = SaleKind::Cash;
        bill.billNo = QString::fromLatin1(billNo);
        bill.date = now;
        bill.partyCode = QStringLiteral("CASH");
        bill.saleAccount = QStringLiteral("SALE");
        bill.patientName = QStringLiteral("Asha Devi");
        bill.itemsTotal = bill.amountAfterDiscount = bill.net = bill.grossTotal = 20;
        ASSERT_TRUE(saveSaleBill(bill).saved) << billNo;
    }
    const auto bills = [this] { return scalar(QStringLiteral("select count(*) from bill")); };
    QAction *transactions = window().menuItem(QStringLiteral("mnutransactions"));
    ASSERT_NE(transactions, nullptr);
    const struct {
        const char *what;
        const char *command;
        const char *inFront; // a window opened over the bill window, or none
    } cases[] = {
        {"a shown cash sale", "mnusale", nullptr},
        {"a shown credit sale", "mnucrdsal", nullptr},
        {"a shown sale return", "mnuSaleReturn", nullptr},
        {"a purchase window over a sale whose Delete marks T", "mnusale", "mnupurchase"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(c.command)));
        settle();
        SaleBillForm *form = newestSaleForm(window());
        ASSERT_NE(form, nullptr);
        form->loadPrevData();
        settle();
        ASSERT_FALSE(form->isEntryMode());
        form->exitButton()->setFocus();
        QMdiSubWindow *front = window().mdiArea()->activeSubWindow();
        if (c.inFront) {
            form->deleteButton()->setText(QStringLiteral("Dele&te"));
            ASSERT_TRUE(window().runCommand(QString::fromLatin1(c.inFront)));
            settle();
            front = window().mdiArea()->activeSubWindow();
            ASSERT_NE(front, nullptr);
            ASSERT_NE(front->widget(), form);
        }
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && front && front->isAncestorOf(focus));
        const double billsBefore = bills();
        QTest::keyClick(focus, Qt::Key_T, Qt::AltModifier);
        settle();
        EXPECT_EQ(window().menuBar()->activeAction(), transactions);
        EXPECT_EQ(window().mdiArea()->activeSubWindow(), front);
        EXPECT_EQ(bills(), billsBefore);
        if (QWidget *open = QApplication::activePopupWidget()) open->close();
        window().menuBar()->setActiveAction(nullptr);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        closeNewWindows(before);
        settle();
    }
}

// Ctrl+W is Vendor Wise Item Rates over every window of the frame: no window's own Close shares the key
// (Qt called it an ambiguous shortcut and ran neither), and the window in front stays open.
TEST_P(WiringTest, CtrlWOpensVendorWiseItemRatesOverEveryWindow)
{
    window().showStartPage();
    showActive(&window());
    for (const char *command : {"", "mnusale", "mnuvenderlist", "mnuledgeraccount"}) {
        SCOPED_TRACE(command);
        const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
        if (*command) {
            ASSERT_TRUE(window().runCommand(QString::fromLatin1(command)));
        }
        settle();
        QMdiSubWindow *front = window().mdiArea()->activeSubWindow();
        ASSERT_NE(front, nullptr);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && front->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_W, Qt::ControlModifier);
        settle();
        EXPECT_TRUE(openForms(window()).contains(QStringLiteral("frmVendorWiseItemRate")))
            << openForms(window()).join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(window().mdiArea()->subWindowList().contains(front));
        EXPECT_TRUE(front->isVisible());
        closeNewWindows(before);
        settle();
    }
}

// Ctrl+F4 is Purchase Return over every window of the frame, as its menu item says: no window's own Close
// shares the key, and the window in front stays open; that window's own menu still offers its Close.
TEST_P(WiringTest, CtrlF4OpensPurchaseReturnAndClosesNoWindow)
{
    window().showStartPage();
    showActive(&window());
    QAction *item = window().menuItem(QStringLiteral("mnupurchasereturn"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+F4")));
    for (const char *command : {"mnusale", "mnuvenderlist", "mnuledgeraccount"}) {
        SCOPED_TRACE(command);
        const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(command)));
        settle();
        QMdiSubWindow *front = window().mdiArea()->activeSubWindow();
        ASSERT_NE(front, nullptr);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && front->isAncestorOf(focus));
        const int open = int(window().mdiArea()->subWindowList().size());
        QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
        settle();
        EXPECT_EQ(int(window().mdiArea()->subWindowList().size()), open + 1) << "Purchase Return opened";
        EXPECT_TRUE(window().mdiArea()->subWindowList().contains(front));
        EXPECT_TRUE(front->isVisible());
        bool closeOffered = false;
        if (QMenu *own = front->systemMenu())
            for (QAction *a : own->actions())
                if (a->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Close"))) {
                    closeOffered = true;
                    EXPECT_NE(a->shortcut(), QKeySequence(QStringLiteral("Ctrl+F4")));
                }
        EXPECT_TRUE(closeOffered);
        closeNewWindows(before);
        settle();
    }
}

// The Vendor Telephone Directory closes by Esc, from its search box and from its list alike.
TEST_P(WiringTest, TheVendorTelephoneDirectoryClosesByEsc)
{
    window().showStartPage();
    showActive(&window());
    for (const bool fromList : {false, true}) {
        SCOPED_TRACE(fromList ? "the list" : "the search box");
        ASSERT_TRUE(window().runCommand(QStringLiteral("mnuvenderlist")));
        settle();
        QMdiSubWindow *sub = window().mdiArea()->activeSubWindow();
        ASSERT_TRUE(sub && sub->widget());
        ASSERT_EQ(sub->widget()->objectName(), QStringLiteral("frmvendortelephoneDirectory"));
        sub->widget()
            ->findChild<QWidget *>(fromList ? QStringLiteral("fg1") : QStringLiteral("txtcode"))
            ->setFocus();
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && sub->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_Escape);
        settle();
        EXPECT_FALSE(openForms(window()).contains(QStringLiteral("frmvendortelephoneDirectory")));
    }
}
