#include "RefundFixture.h"
#include "UiTest.h"

#include "admin/settings/EditLock.h"
#include "billing/forms/DeleteBillForm.h"
#include "billing/forms/RefundAgainstBillDialog.h"
#include "billing/forms/RefundForm.h"
#include "billing/forms/SmallBillDialogs.h"
#include "billing/savedbills/BillPrint.h"
#include "core/AppState.h"
#include "core/startup/Prepare.h"
#include "reports/forms/BillCancelReportForm.h"
#include "support/Rows.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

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
    // F2, the sale bill S1 typed and the sale account keyed: the grid, its editor on the refunded quantity of
    // the bill's item; null when the bill's item did not come.
    Grid *keyRefundOnS1()
    {
        QTest::keyClick(form.get(), Qt::Key_F2);
        settle();
        if (QApplication::focusWidget() != child<QLineEdit>("tsalebill")) return nullptr;
        typeKeys(nullptr, QStringLiteral("S1\r"));
        settle();
        Grid *grid = child<Grid>("MSHFlexGrid1");
        if (grid->textMatrix(1, 0) != QLatin1String("A1")) return nullptr;
        child<QLineEdit>("sac")->setFocus();
        typeKeys(nullptr, QStringLiteral("SALE"));
        grid->setCurrent(1, 6);
        grid->setFocus();
        return grid;
    }
    // The refund keyed on S1 for 3 with its sale account left blank, and OK refused for it.
    void refusedForTheSaleAccount()
    {
        Grid *grid = keyRefundOnS1();
        ASSERT_NE(grid, nullptr);
        child<QLineEdit>("sac")->clear();
        grid->setFocus();
        typeKeys(grid, QStringLiteral("3"));
        prompt.expectMessage(QStringLiteral("Please enter Sale A/c "));
        press("CMDOK");
        ASSERT_TRUE(prompt.allAnswered());
    }
    // The refund keyed as above for 3 of the 10 billed and saved by OK; null when it was not saved.
    Grid *keySavedRefund()
    {
        Grid *grid = keyRefundOnS1();
        if (!grid) return nullptr;
        typeKeys(grid, QStringLiteral("3"));
        press("CMDOK");
        if (scalar(QStringLiteral("SELECT qty FROM billtr WHERE billno = '00001' AND tc = 'ST'")) != 3)
            return nullptr;
        return grid;
    }
    // A refund window of its own in place of the last, with 3 of the bill's 10 keyed and taken by Enter;
    // false when the quantity did not come.
    bool freshRefundOf3()
    {
        form = std::make_unique<RefundForm>(RefundKind::Sale, false);
        new FormKeys(form.get());
        showActive(form.get());
        Grid *grid = keyRefundOnS1();
        if (!grid) return false;
        typeKeys(grid, QStringLiteral("3"));
        typeKeys(nullptr, QStringLiteral("\r"));
        return qtyCell() == QLatin1String("3");
    }
    // The next pick list is closed with Esc, or answered with the row found by typing.
    void expectListEscaped()
    {
        prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
            auto *f = qobject_cast<ListForm *>(o);
            QTest::keyClick(f->findText(), Qt::Key_Escape);
            return f->result();
        });
    }
    void expectListPick(const QString &typed, const QString &caption = QStringLiteral("Search form"))
    {
        prompt.expectModal(QStringLiteral("lISTfORM"), [typed, caption](QObject *o) {
            auto *f = qobject_cast<ListForm *>(o);
            EXPECT_EQ(f->windowTitle(), caption);
            QTest::keyClicks(f->grid(), typed);
            QTest::keyClick(f->grid(), Qt::Key_Return);
            return f->result();
        });
    }

    std::unique_ptr<RefundForm> form;
};

} // namespace

// The keyed refund, step by step: F2 opens a refund on the sale bill typed, the quantity is held to the
// billed one in the editor, a value left in the editor is taken by OK, Cancel after Edit shows the refund as
// saved, and Bill Cancel asks, takes a reason and cancels. Each step is a case of its own, the later ones
// starting from a refund keyed and saved, so that one failure does not hide the rest.

TEST_P(RefundFormTest, KeyedRefundOpensOnTheSaleBillTyped)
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
}

TEST_P(RefundFormTest, KeyedRefundHoldsTheQuantityToTheBilledOne)
{
    Grid *grid = keyRefundOnS1();
    ASSERT_NE(grid, nullptr);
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
}

// A refund without a sale account is refused in words that name where a new refund's is set, and the
// keyboard goes to the box to name it; an account typed there that is none is not looked up when the clerk
// leaves for Cancel, by Alt+C or a click.
TEST_P(RefundFormTest, ABlankSaleAccountIsRefusedAndTakesTheKeyboard)
{
    for (const bool click : {false, true}) {
        SCOPED_TRACE(click ? "click" : "Alt+C");
        form = std::make_unique<RefundForm>(RefundKind::Sale, false);
        new FormKeys(form.get());
        showActive(form.get());
        ASSERT_NO_FATAL_FAILURE(refusedForTheSaleAccount());
        EXPECT_EQ(
            prompt.shown().value(prompt.shown().size() - 1),
            QStringLiteral("Please enter Sale A/c \nThe sale account of a new refund is set in Utilities "
                           "> Administrative Options > Settings for Chemist Shop."));
        EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("sac"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bill WHERE tc = 'ST'")), 0);
        typeKeys(nullptr, QStringLiteral("ZZZ"));
        if (click)
            QTest::mouseClick(child<QPushButton>("CMDCancel"), Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        waitForButtonClicks();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_TRUE(child<QPushButton>("CMDADD")->isVisible());
    }
}

// A saved cash or credit refund, by OK and by its Alt+O, hands the keyboard to Add: the next Enter begins the
// next refund, never the layout button that followed OK (whose Enter saved the grid's layout).
TEST_P(RefundFormTest, AfterASaveTheKeyboardIsOnAddForTheNextRefund)
{
    const struct {
        const char *how;
        std::function<void()> save;
    } ways[] = {
        {"OK", [this] { press("CMDOK"); }},
        {"Alt+O",
         [] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
             waitForButtonClicks();
         }},
    };
    for (const bool credit : {false, true})
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(credit ? "credit refund by " : "cash refund by ") + way.how);
            form = std::make_unique<RefundForm>(RefundKind::Sale, credit);
            new FormKeys(form.get());
            showActive(form.get());
            Grid *grid = keyRefundOnS1();
            ASSERT_NE(grid, nullptr);
            typeKeys(grid, QStringLiteral("1"));
            const double before = scalar(QStringLiteral("SELECT COUNT(*) FROM bill WHERE tc = 'ST'"));
            way.save();
            ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bill WHERE tc = 'ST'")), before + 1);
            EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>("CMDADD"));
            typeKeys(nullptr, QStringLiteral("\r"));
            EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("tsalebill")) << "a new refund is begun";
        }
    EXPECT_TRUE(prompt.allAnswered());
}

// The sale bill's number typed where the refusal put the keyboard, in Sales A/c: the account list opens on
// it saying it finds nothing, Enter there takes no account, and the refund is not booked to the list's
// first one; in the credit window too.
TEST_P(RefundFormTest, ABillNumberTypedAsTheSaleAccountTakesNoAccount)
{
    for (const bool credit : {false, true}) {
        SCOPED_TRACE(credit ? "Credit Sale & Refund" : "Sale Refund");
        if (credit) {
            form = std::make_unique<RefundForm>(RefundKind::Sale, true);
            new FormKeys(form.get());
            showActive(form.get());
            QTest::keyClick(form.get(), Qt::Key_F2);
            settle();
            child<QLineEdit>("sac")->setFocus();
            settle();
        } else {
            ASSERT_NO_FATAL_FAILURE(refusedForTheSaleAccount());
        }
        ASSERT_EQ(QApplication::focusWidget(), child<QLineEdit>("sac"));
        QString status;
        bool stayed = false;
        prompt.expectModal(QStringLiteral("lISTfORM"), [&](QObject *o) {
            auto *list = qobject_cast<ListForm *>(o);
            typeKeys(list->grid(), QStringLiteral("\r"));
            stayed = list->result() != QDialog::Accepted;
            status = list->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            if (stayed) QTest::keyClick(list->grid(), Qt::Key_Escape);
            return list->result();
        });
        typeKeys(nullptr, QStringLiteral("CS00001\r"));
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(status.endsWith(QStringLiteral("CS00001  Value not found"))) << status.toStdString();
        EXPECT_NE(child<QLineEdit>("sac")->text().trimmed(), QStringLiteral("CRSALE"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bill WHERE tc = 'ST'")), 0);
    }
}

TEST_P(RefundFormTest, KeyedRefundCancelAfterEditShowsTheSavedOne)
{
    Grid *grid = keySavedRefund();
    ASSERT_NE(grid, nullptr);

    press("CMDEdit");
    grid->setCurrent(1, 6);
    grid->setFocus();
    typeKeys(grid, QStringLiteral("2"));
    typeKeys(nullptr, QStringLiteral("\r"));
    EXPECT_EQ(qtyCell(), QStringLiteral("2"));
    press("CMDCancel");
    EXPECT_EQ(qtyCell(), QStringLiteral("3"));
}

TEST_P(RefundFormTest, KeyedRefundBillCancelAsksTakesAReasonAndCancels)
{
    Grid *grid = keySavedRefund();
    ASSERT_NE(grid, nullptr);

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
    app().userLevel = UserLevel::User;
    prompt.expectMessage(QStringLiteral("Sorry you are not allowed this Transaction"));
    QTest::keyClick(form.get(), Qt::Key_F2);
    settle();
    EXPECT_FALSE(child<QPushButton>("CMDOK")->isVisible());
    prompt.expectMessage(QStringLiteral("Sorry you are not allowed this Transaction"));
    press("cmdbillcancel");
    EXPECT_TRUE(prompt.allAnswered());
    app().userLevel = UserLevel::Manager;
}

// Browsing: Back and Next step through the saved refunds of the window's kind, List picks one and shows it;
// Preview and Print send the refund shown to the bill printer, and do nothing while none is shown.
TEST_P(RefundFormTest, ListPreviewAndPrintTheRefundShown)
{
    for (int i = 0; i < 2; ++i) {
        RefundDraft r = refundOf(QStringLiteral("S1"), {1});
        r.billNo = QStringLiteral("0000%1").arg(i + 1);
        ASSERT_TRUE(saveRefundShown(r).saved);
    }
    QList<BillPrintRequest> printed;
    setBillPrinter([&printed](const BillPrintRequest &r) { printed << r; });
    press("cmdpreview");
    EXPECT_TRUE(printed.isEmpty());
    // Back from an empty window shows the last refund of the counter's cash refunds, Next goes no further.
    press("CMDBack");
    EXPECT_EQ(child<QLineEdit>("bno")->text(), QStringLiteral("00002"));
    prompt.expectMessage(QStringLiteral("This is the last record."));
    press("CMDNext");
    ASSERT_TRUE(prompt.allAnswered());
    press("CMDBack");
    EXPECT_EQ(child<QLineEdit>("bno")->text(), QStringLiteral("00001"));

    expectListPick(QStringLiteral("00002"));
    press("CMDList");
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(child<QLineEdit>("bno")->text(), QStringLiteral("00002"));

    press("cmdpreview");
    press("Command1");
    setBillPrinter({});
    ASSERT_EQ(printed.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(printed[i].billNo, QStringLiteral("00002"));
        EXPECT_EQ(printed[i].pageSetting, QStringLiteral("SF"));
        EXPECT_EQ(printed[i].tc, QStringLiteral("ST"));
        EXPECT_EQ(printed[i].preview, i == 0);
    }

    // Esc in the list leaves the refund shown as it was.
    expectListEscaped();
    press("CMDList");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(child<QLineEdit>("bno")->text(), QStringLiteral("00002"));
}

// The sale account takes only a sale ledger. F12 shows the other information with the focus in the tax
// category, which takes only a category of the tax table (an unknown one opens the list and, with nothing
// chosen, keeps the focus); F9 goes back to the items; F7 edits the narration, saved with the refund and only
// read while browsing.
TEST_P(RefundFormTest, TabsTaxCategoryAndNarrationKeys)
{
    QTest::keyClick(form.get(), Qt::Key_F2);
    settle();
    typeKeys(nullptr, QStringLiteral("S1\r"));
    settle();
    auto *tabs = child<QTabWidget>("tab1");
    auto *category = child<QLineEdit>("tsaletaxcatg");
    // The sale account takes only a sale or sale-return ledger: another one opens their list.
    auto *sac = child<QLineEdit>("sac");
    sac->setFocus();
    expectListPick(QStringLiteral("\b\b\b\bSALE A"),
                   QStringLiteral(" Select Sale Account ")); // "CASH" erased
    typeKeys(sac, QStringLiteral("CASH\t"));
    settle();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(sac->text(), QStringLiteral("SALE"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    settle();
    EXPECT_EQ(tabs->currentIndex(), 1);
    ASSERT_EQ(QApplication::focusWidget(), category);

    expectListEscaped();
    typeKeys(category, QStringLiteral("GST9\t"));
    settle();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(QApplication::focusWidget(), category);
    EXPECT_EQ(category->text(), QStringLiteral("GST9"));
    typeKeys(category, QStringLiteral("vat5\t"));
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(category->text(), QStringLiteral("VAT5"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    settle();
    EXPECT_EQ(tabs->currentIndex(), 0);
    Grid *grid = child<Grid>("MSHFlexGrid1");
    EXPECT_EQ(QApplication::focusWidget(), grid);

    prompt.expectModal(QStringLiteral("frmbillnarr"), [](QObject *o) {
        auto *d = qobject_cast<BillNarrationForm *>(o);
        d->textrtf = QStringLiteral("Returned unopened");
        d->quit = false;
        return 1;
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    settle();
    grid->setCurrent(1, 6);
    grid->setFocus();
    typeKeys(grid, QStringLiteral("1"));
    typeKeys(nullptr, QStringLiteral("\r"));
    press("CMDOK");
    ASSERT_TRUE(prompt.allAnswered());
    SqlResult q =
        conn().run(QStringLiteral("SELECT billdesc, taxhead FROM bill WHERE billno = '00001' AND tc = 'ST'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("Returned unopened"));
    EXPECT_EQ(q.value(1).toString().trimmed(), QStringLiteral("VAT5"));
    q.finish();

    prompt.expectModal(QStringLiteral("frmbillnarr"), [](QObject *o) {
        auto *d = qobject_cast<BillNarrationForm *>(o);
        EXPECT_EQ(d->textrtf, QStringLiteral("Returned unopened"));
        EXPECT_FALSE(d->narrationBox()->isEnabled());
        d->textrtf = QStringLiteral("changed");
        d->quit = false;
        return 1;
    });
    QTest::keyClick(form.get(), Qt::Key_F7);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(form->narration(), QStringLiteral("Returned unopened"));
}

// Alt+F5 (or ticking the box) while adding a cash refund makes the credit-card ledger its party; it does
// nothing while browsing, and a credit refund has no card payment at all.
TEST_P(RefundFormTest, CreditCardLedgerPaysACashRefund)
{
    rows::client("CARD").name("Card Receipts A/C").insert(conn());
    conn().execute(QStringLiteral("DELETE FROM dravsetvars"));
    conn().execute(QStringLiteral("INSERT INTO dravsetvars (ledCreditCard) VALUES ('CARD')"));
    auto *card = child<QCheckBox>("chkCreditCard");
    QTest::keyClick(form.get(), Qt::Key_F5, Qt::AltModifier);
    settle();
    EXPECT_FALSE(card->isChecked());

    QTest::keyClick(form.get(), Qt::Key_F2);
    settle();
    typeKeys(nullptr, QStringLiteral("S1\r"));
    settle();
    ASSERT_EQ(child<QLineEdit>("cno")->text(), QStringLiteral("CASH"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5, Qt::AltModifier);
    settle();
    EXPECT_TRUE(card->isChecked());
    EXPECT_EQ(child<QLineEdit>("cno")->text(), QStringLiteral("CARD"));
    EXPECT_EQ(child<QLineEdit>("cname")->text(), QStringLiteral("Card Receipts A/C"));
    press("CMDCancel");

    RefundForm credit(RefundKind::Sale, true);
    new FormKeys(&credit);
    showActive(&credit);
    QTest::keyClick(&credit, Qt::Key_F2);
    settle();
    EXPECT_FALSE(credit.findChild<QCheckBox *>(QStringLiteral("chkCreditCard"))->isVisible());
    QTest::keyClick(&credit, Qt::Key_F5, Qt::AltModifier);
    settle();
    EXPECT_FALSE(credit.findChild<QCheckBox *>(QStringLiteral("chkCreditCard"))->isChecked());
    EXPECT_TRUE(prompt.allAnswered());
}

// "LayOut Setting" keeps the grid's column widths for the next window of the same kind (cash and credit
// apart); "Restore Default Settings" asks, then brings the designed widths back at once.
TEST_P(RefundFormTest, GridLayoutIsSavedPerKindAndRestored)
{
    Grid *grid = child<Grid>("MSHFlexGrid1");
    const int designed = grid->colWidth(1);
    grid->setColWidth(1, designed + 1500);
    const int widened = grid->colWidth(1);
    ASSERT_NE(widened, designed);
    prompt.expectMessage(QStringLiteral("Layout Setting is Saved"));
    press("cmdSaveLAyout");
    ASSERT_TRUE(prompt.allAnswered());

    RefundForm again(RefundKind::Sale, false);
    EXPECT_EQ(again.findChild<Grid *>(QStringLiteral("MSHFlexGrid1"))->colWidth(1), widened);
    RefundForm credit(RefundKind::Sale, true);
    EXPECT_EQ(credit.findChild<Grid *>(QStringLiteral("MSHFlexGrid1"))->colWidth(1), designed);

    prompt.expectMessage(QStringLiteral("Are You Sure to Change to Default Layout ?"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("Default Settings Applied"));
    press("cmdresstoredefault");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(grid->colWidth(1), designed);
    RefundForm third(RefundKind::Sale, false);
    EXPECT_EQ(third.findChild<Grid *>(QStringLiteral("MSHFlexGrid1"))->colWidth(1), designed);
}

// Edit and Delete refuse, each with its own text and before any right is asked: nothing shown, editing of
// saved bills stopped, a refund linked with the hospital. Delete asks with the number and only Yes deletes.
TEST_P(RefundFormTest, EditAndDeleteRefusals)
{
    RefundDraft r = refundOf(QStringLiteral("S1"), {1});
    r.billNo = QStringLiteral("00001");
    ASSERT_TRUE(saveRefundShown(r).saved);
    struct Case {
        const char *name;
        std::function<void()> arrange;
        const char *edit, *remove;
    };
    const QList<Case> cases{
        {"nothing shown", [] {}, "No selected record to modify.", "No selected record to delete."},
        {"editing stopped",
         [this] {
             form->showRefund(QStringLiteral("00001"));
             // The shop's edit stop holds a user (a manager passes it).
             saveStopEdit(conn(), true);
             app().userLevel = UserLevel::User;
         },
         "No Editing/Deletion of bill is allowed", "No Editing/Deletion of bill is allowed"},
        {"linked",
         [this] {
             conn().execute(
                 QStringLiteral("UPDATE bill SET trid = 'T7' WHERE billno = '00001' AND tc = 'ST'"));
             form->showRefund(QStringLiteral("00001"));
         },
         "This entry linked with ZU,So cannot be modified.",
         "This entry linked with ZU,So cannot be deleted."},
    };
    for (const Case &c : cases) {
        c.arrange();
        prompt.expectMessage(QString::fromLatin1(c.edit));
        press("CMDEdit");
        prompt.expectMessage(QString::fromLatin1(c.remove));
        press("CMDDelete");
        EXPECT_TRUE(prompt.allAnswered()) << c.name;
        EXPECT_TRUE(child<QPushButton>("CMDADD")->isVisible()) << c.name;
        saveStopEdit(conn(), false);
        app().userLevel = UserLevel::Manager;
    }
    conn().execute(QStringLiteral("UPDATE bill SET trid = NULL WHERE billno = '00001' AND tc = 'ST'"));
    form->showRefund(QStringLiteral("00001"));
    prompt.expectMessage(QStringLiteral("Are you sure you want to delete Billno 00001"), Answer::No);
    press("CMDDelete");
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = '00001' AND tc = 'ST'")), 1);
    prompt.expectMessage(QStringLiteral("Are you sure you want to delete Billno 00001"), Answer::Yes);
    press("CMDDelete");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = '00001' AND tc = 'ST'")), 0);
    EXPECT_TRUE(child<QLineEdit>("bno")->text().isEmpty());
}

// Enter or Esc on the delete and cancel questions keeps the refund whole: No is their default.
TEST_P(RefundFormTest, EnterOrEscOnDeleteOrCancelKeepsTheRefund)
{
    ASSERT_NE(keySavedRefund(), nullptr);
    const struct {
        const char *button;
        const char *question;
    } cases[] = {{"CMDDelete", "Are you sure you want to delete Billno 00001"},
                 {"cmdbillcancel", "Are you sure you want to cancel Bill"}};
    for (const auto &c : cases) {
        for (const bool escape : {false, true}) {
            SCOPED_TRACE(std::string(c.button) + (escape ? " Esc" : " Enter"));
            escape ? prompt.expectEsc(QString::fromLatin1(c.question))
                   : prompt.expectEnter(QString::fromLatin1(c.question));
            press(c.button);
            EXPECT_TRUE(prompt.allAnswered());
            ASSERT_FALSE(prompt.messages().isEmpty());
            EXPECT_EQ(prompt.messages().last().defaultAnswer, Answer::No);
            EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = '00001' AND tc = 'ST' AND "
                                                                   "COALESCE(cancelbill, 0) = 0")),
                      1);
            EXPECT_EQ(scalar(QStringLiteral("SELECT qty FROM billtr WHERE billno = '00001' AND tc = 'ST'")),
                      3);
        }
    }
}

// Esc on a keyed refund asks "Do you want to save data": Yes saves it as OK does and the window closes; No
// closes it with nothing saved; Cancel goes back to the entry. Each answer on a refund of its own window.
TEST_P(RefundFormTest, EscOnAKeyedRefundAsksAndYesSavesItAsOkDoes)
{
    const struct {
        const char *what;
        Answer answer;
        int refunds;
        bool stays;
    } rows[] = {
        {"Cancel", Answer::Cancel, 0, true}, {"No", Answer::No, 0, false}, {"Yes", Answer::Yes, 1, false}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(freshRefundOf3());
        // The grid left by Tab.
        typeKeys(nullptr, QStringLiteral("\t"));
        ASSERT_NE(QApplication::focusWidget(), child<Grid>("MSHFlexGrid1"));
        prompt.expectMessage(QStringLiteral("Do you want to save data"), r.answer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("tc = 'ST'")), r.refunds);
        EXPECT_EQ(form->isVisible(), r.stays);
        if (r.refunds) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT qty FROM billtr WHERE billno = '00001' AND tc = 'ST'")),
                      3);
        }
    }
}

// A refund window destroyed while it is shown, a refund keyed and the keyboard in any of its number boxes,
// goes quietly: its boxes' leaving work never runs on the window half destroyed, and nothing is saved.
TEST_P(RefundFormTest, ARefundWindowDestroyedWhileShownGoesQuietlyFromEveryNumberBox)
{
    for (const char *name : {"tstaxamt", "txtdiscper", "txtdiscamt", "txtRo"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(freshRefundOf3());
        auto *box = child<NumberBox>(name);
        ASSERT_TRUE(box && box->isEnabled());
        box->setFocus();
        settle();
        ASSERT_TRUE(box->hasFocus());
        typeKeys(box, QStringLiteral("1"));
        form.reset();
        settle();
    }
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("tc = 'ST'")), 0);
}

// A sale bill number the refund cannot take opens the list of the ones it can: Esc clears the box, a bill
// chosen there is loaded.
TEST_P(RefundFormTest, SaleBillNotFoundIsPickedFromTheList)
{
    QTest::keyClick(form.get(), Qt::Key_F2);
    settle();
    auto *box = child<QLineEdit>("tsalebill");
    ASSERT_EQ(QApplication::focusWidget(), box);
    expectListEscaped();
    typeKeys(box, QStringLiteral("S9\r"));
    settle();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(child<QLabel>("lblAgnsbill")->text().isEmpty());

    expectListPick(QStringLiteral("\b\bS1")); // "S9" finds no bill: erased first
    box->setFocus();
    typeKeys(box, QStringLiteral("S9\r"));
    settle();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(box->text(), QStringLiteral("S1"));
    EXPECT_EQ(child<QLabel>("lblAgnsbill")->text(), QStringLiteral("S1"));
    EXPECT_EQ(child<Grid>("MSHFlexGrid1")->textMatrix(1, 0), QStringLiteral("A1"));
}

// F8 before any sale bill is taken asks for the first one through "Against Bill": it comes with its patient.
TEST_P(RefundFormTest, F8TakesTheFirstSaleBillToo)
{
    QTest::keyClick(form.get(), Qt::Key_F2);
    settle();
    prompt.expectModal(QStringLiteral("frmAgnsBill"), [](QObject *o) {
        auto *d = qobject_cast<RefundAgainstBillDialog *>(o);
        d->saleBillBox()->setText(QStringLiteral("S1"));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("cmdok")), Qt::LeftButton);
        return d->result();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    settle();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(child<QLabel>("lblAgnsbill")->text(), QStringLiteral("S1"));
    EXPECT_EQ(child<QLineEdit>("tsalebill")->text(), QStringLiteral("S1"));
    EXPECT_EQ(child<Grid>("MSHFlexGrid1")->textMatrix(1, 0), QStringLiteral("A1"));
}

// F8 takes another sale bill through "Against Bill", Esc there takes none. The tax boxes: the category's
// percentage shown (never typed), its forms listed, and a tax amount typed kept in the net, the saved refund
// and its reloading.
TEST_P(RefundFormTest, AnotherSaleBillAndTheTaxBoxes)
{
    sell(QStringLiteral("S2"), {{QStringLiteral("B2"), QStringLiteral("B2"), 4, 10}}, 5);
    conn().execute(QStringLiteral("UPDATE stax SET form1 = 'C', form2 = 'D' WHERE code = 'VAT5'"));
    QTest::keyClick(form.get(), Qt::Key_F2);
    settle();
    typeKeys(nullptr, QStringLiteral("S1\r"));
    settle();
    child<QLineEdit>("sac")->setFocus();
    typeKeys(nullptr, QStringLiteral("SALE"));
    child<Grid>("MSHFlexGrid1")->setFocus();
    settle();
    prompt.expectModal(QStringLiteral("frmAgnsBill"), [](QObject *o) {
        auto *d = qobject_cast<RefundAgainstBillDialog *>(o);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Against Bill"));
        d->saleBillBox()->setText(QStringLiteral("S2"));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("cmdok")), Qt::LeftButton);
        EXPECT_FALSE(d->saleBillBox()->isEnabled());
        return d->result();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    settle();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(child<QLabel>("lblAgnsbill")->text(), QStringLiteral("S1 ,S2"));
    Grid *grid = child<Grid>("MSHFlexGrid1");
    EXPECT_EQ(grid->textMatrix(2, 0), QStringLiteral("B2"));
    prompt.expectModal(QStringLiteral("frmAgnsBill"), [](QObject *o) {
        auto *d = qobject_cast<RefundAgainstBillDialog *>(o);
        d->saleBillBox()->setText(QStringLiteral("S1"));
        d->reject();
        return d->result();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    settle();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(child<QLabel>("lblAgnsbill")->text(), QStringLiteral("S1 ,S2"));

    grid->setCurrent(2, 6);
    grid->setFocus();
    typeKeys(grid, QStringLiteral("2"));
    typeKeys(nullptr, QStringLiteral("\r"));
    auto *tax = child<NumberBox>("tstaxamt");
    EXPECT_DOUBLE_EQ(tax->value(), 1);
    EXPECT_EQ(child<QLabel>("tnet")->text(), QStringLiteral("21.00"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    settle();
    auto *category = child<QLineEdit>("tsaletaxcatg");
    auto *percent = child<NumberBox>("tstaxperc");
    auto *forms = child<QComboBox>("tagform");
    EXPECT_FALSE(percent->isEnabled());
    typeKeys(category, QStringLiteral("VAT5\t"));
    settle();
    EXPECT_DOUBLE_EQ(percent->value(), 5);
    ASSERT_EQ(forms->count(), 2);
    forms->setCurrentIndex(1);

    tax->setFocus();
    typeKeys(tax, QStringLiteral("3\t"));
    settle();
    EXPECT_EQ(child<QLabel>("tnet")->text(), QStringLiteral("23.00"));
    press("CMDOK");
    ASSERT_TRUE(prompt.allAnswered());
    SqlResult q = conn().run(
        QStringLiteral("SELECT staxamt, form, staxp, ramt FROM bill WHERE billno = '00001' AND tc = 'ST'"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 3);
    EXPECT_EQ(q.value(1).toString().trimmed(), QStringLiteral("D"));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 5);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 23);
    q.finish();
    // The voucher still balances: the typed tax is what the tax ledger is debited.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SUM(CASE WHEN drcr = 'D' THEN amt ELSE -amt END) FROM "
                                           "accounts WHERE tc = 'ST'")),
                     0);

    form->showRefund(QStringLiteral("00001"));
    EXPECT_DOUBLE_EQ(tax->value(), 3);
    EXPECT_DOUBLE_EQ(percent->value(), 5);
    EXPECT_EQ(forms->currentText(), QStringLiteral("D"));
}

// A taxed sale bill brings its tax category and form into the refund, so the refund of it saves and debits
// that category's ledger without the clerk visiting the second tab.
TEST_P(RefundFormTest, ATaxedSaleBringsItsCategory)
{
    sell(QStringLiteral("S2"), {{QStringLiteral("B2"), QStringLiteral("B2"), 4, 10}}, 5);
    conn().execute(QStringLiteral("UPDATE stax SET form1 = 'C', form2 = 'D' WHERE code = 'VAT5'"));
    conn().execute(
        QStringLiteral("UPDATE bill SET taxhead = 'VAT5', form = 'D' WHERE billno = 'S2' AND tc = 'SA'"));
    QTest::keyClick(form.get(), Qt::Key_F2);
    settle();
    typeKeys(nullptr, QStringLiteral("S2\r"));
    settle();
    EXPECT_EQ(child<QLineEdit>("tsaletaxcatg")->text(), QStringLiteral("VAT5"));
    EXPECT_DOUBLE_EQ(child<NumberBox>("tstaxperc")->value(), 5);
    EXPECT_EQ(child<QComboBox>("tagform")->currentText(), QStringLiteral("D"));
    child<QLineEdit>("sac")->setFocus();
    typeKeys(nullptr, QStringLiteral("SALE"));
    Grid *grid = child<Grid>("MSHFlexGrid1");
    grid->setCurrent(1, 6);
    grid->setFocus();
    typeKeys(grid, QStringLiteral("2"));
    typeKeys(nullptr, QStringLiteral("\r"));
    press("CMDOK");
    ASSERT_TRUE(prompt.allAnswered());
    SqlResult q = conn().run(
        QStringLiteral("SELECT taxhead, form, staxamt FROM bill WHERE billno = '00001' AND tc = 'ST'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("VAT5"));
    EXPECT_EQ(q.value(1).toString().trimmed(), QStringLiteral("D"));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 1);
    q.finish();
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT amt FROM accounts WHERE tc = 'ST' AND acode = 'LST' AND drcr = 'D'")),
        1);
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
    // The period comes back as it was left.
    form.close();
    BillCancelReportForm again;
    EXPECT_EQ(again.findChild<DateBox *>(QStringLiteral("zqDate1"))->value().date(), QDate(2024, 4, 1));
    EXPECT_EQ(again.findChild<DateBox *>(QStringLiteral("zqDate2"))->value().date(), QDate(2024, 4, 30));
}

DRAV_DB_TEST_KINDS(ToolWindows);
