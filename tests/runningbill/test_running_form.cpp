// The counter sale form keyed as the counter keys it: the columns it shows, choosing a running bill by its
// number (any other number brings up the list), saved lines that stay as they are, a new line, Ok, and a
// save from another window in between.
#include "BlindKeys.h"
#include "RunningFixture.h"
#include "UiTest.h"
#include "billing/counter/RunningBill.h"
#include "billing/forms/RunningBillForm.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/Users.h"
#include "masters/stock/ZeroQuantity.h"
#include "support/SaleSaveShown.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class RunningForm : public RunningTest {
protected:
    void SetUp() override
    {
        RunningTest::SetUp();
        for (const char *code : {"syisMRP", "syisPack"})
            setStored(code, "N");
        setStored("syiscodefl1", "Batchno");
    }
    void TearDown() override
    {
        delete form;
        RunningTest::TearDown();
    }
    // A setting the column set reads from the table itself.
    void setStored(const char *code, const char *value)
    {
        conn().execute(QStringLiteral("DELETE FROM systun WHERE code = ?"), {QString::fromLatin1(code)});
        conn().execute(QStringLiteral("INSERT INTO systun (code, value) VALUES (?, ?)"),
                       {QString::fromLatin1(code), QString::fromLatin1(value)});
        setTun(QString::fromLatin1(code), QString::fromLatin1(value));
    }
    void open()
    {
        form = new RunningBillForm(QSize(800, 600));
        showActive(form);
    }
    QString cell(int row, const char *key) const
    {
        return form->grid()->textMatrix(row, form->engine().columnOf(QString::fromLatin1(key)));
    }
    // Types the number into the number box and leaves it.
    void chooseBill(const QString &billNo)
    {
        form->billNoBox()->setFocus();
        form->billNoBox()->clear();
        typeKeys(form->billNoBox(), billNo + QLatin1Char('\r'));
        settle();
    }
    // Types the item code and the quantity into the line.
    void keyLine(int row, const char *item, const char *qty)
    {
        Grid *grid = form->grid();
        grid->setFocus();
        grid->setCurrent(row, 0);
        const QString code = QString::fromLatin1(item);
        typeKeys(grid, code.left(1));
        typeKeys(nullptr, code.mid(1) + QLatin1Char('\r'));
        settle();
        if (cell(row, "codefld1").isEmpty()) {
            grid->setCurrent(row, form->engine().columnOf(QStringLiteral("codefld1")));
            typeKeys(grid, QStringLiteral("B"));
            typeKeys(nullptr, QStringLiteral("1\r"));
            settle();
        }
        grid->setCurrent(row, form->engine().columnOf(QStringLiteral("qty")));
        typeKeys(grid, QString::fromLatin1(qty));
        typeKeys(nullptr, QStringLiteral("\r"));
        settle();
        grid->setCurrent(row, form->engine().columnOf(QStringLiteral("rate")));
        prompt.expectMessage(QStringLiteral("Do you want to update sale rate in Master"), Answer::No);
        typeKeys(grid, QStringLiteral("1"));
        typeKeys(nullptr, QStringLiteral("0\r"));
        settle();
    }
    void pressOk()
    {
        form->okButton()->setFocus();
        QTest::keyClick(form->okButton(), Qt::Key_Return);
        settle();
    }

    RunningBillForm *form = nullptr;
};

TEST_P(RunningForm, TheGridHasTwelveColumnsFourOfThemHidden)
{
    setStored("syiscodefl1", " ");
    open();
    const BillGridColumns &cols = form->engine().columns();
    QStringList keys;
    int hidden = 0;
    for (const BillGridColumn &c : cols.items()) {
        keys << c.fieldName;
        if (c.width == 0) ++hidden;
    }
    EXPECT_EQ(keys, (QStringList{"icode", "desc", "EXPDT", "qty", "rate", "amt", "amtaftertax", "taxp",
                                 "saleac", "indent", "grossamt", "IsoldEntry"}));
    EXPECT_EQ(hidden, 4);
    EXPECT_TRUE(cols.find("saleac")->takesFocus);
    EXPECT_FALSE(cols.find("EXPDT")->takesFocus);
    EXPECT_EQ(form->windowTitle(), "Running Sale Entry ....");
}

TEST_P(RunningForm, SavedLinesStayAndANewLineIsSavedWithThem)
{
    openRunningBill("R1", {{"A1", "B1", 1}, {"B2", "B1", 2}});
    open();
    chooseBill("R1");
    ASSERT_EQ(form->billNoBox()->text(), "R1");
    EXPECT_EQ(form->netLabel()->text(), "30");
    for (int row : {1, 2}) {
        EXPECT_EQ(cell(row, "IsoldEntry"), "Y");
        EXPECT_EQ(form->grid()->cellBackColor(row, 0), QColor(255, 255, 0));
        // No key opens an editor over a saved line.
        form->grid()->setFocus();
        form->grid()->setCurrent(row, form->engine().columnOf("qty"));
        typeKeys(form->grid(), "5");
        EXPECT_EQ(form->cellEditor()->openEditor(), nullptr);
        EXPECT_EQ(cell(row, "qty"), row == 1 ? "1" : "2");
    }
    EXPECT_EQ(cell(3, "icode"), "");

    keyLine(3, "C3", "4");
    EXPECT_EQ(cell(3, "qty"), "4");
    EXPECT_EQ(form->netLabel()->text(), "70");
    prompt.expectMessage("Item Add in Running Bill");
    pressOk();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from billtr where billno = 'R1'"), 3);
    EXPECT_EQ(number("select ramt from bill where billno = 'R1'"), 70);
    // The form stays on the bill, the new line now one of the saved ones.
    EXPECT_EQ(form->billNoBox()->text(), "R1");
    EXPECT_EQ(cell(3, "IsoldEntry"), "Y");
    EXPECT_FALSE(form->hasTypedChanges());

    // Ticked, the bill is completed and leaves the list; the form is left for the next bill.
    form->completeBox()->setChecked(true);
    prompt.expectMessage("Item Add in Running Bill");
    pressOk();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(isOpenRunningBill("R1"));
    EXPECT_EQ(number("select isrunningbill from bill where billno = 'R1'"), 0);
    EXPECT_EQ(number("select count(*) from billtr where billno = 'R1'"), 3);
    EXPECT_EQ(form->billNoBox()->text(), "");
}

// An item taxed at 5 % keyed into the counter's bill: the "Tax %" box shows the rate the line is charged at,
// beside the tax it comes to (1.00 on 20.00), not the 0 of a bill percentage that charges nothing.
TEST_P(RunningForm, TheTaxBoxShowsTheRateTheLineIsChargedAt)
{
    setStored("syistaxmast", "Y");
    conn().execute(QStringLiteral("UPDATE item SET taxp = 5 WHERE code = 'C3'"));
    openRunningBill("R1", {{"A1", "B1", 1}});
    open();
    chooseBill("R1");
    ASSERT_EQ(form->billNoBox()->text(), "R1");
    keyLine(2, "C3", "2");
    ASSERT_EQ(cell(2, "taxp"), "5");
    auto *rate = form->findChild<QLabel *>(QStringLiteral("tstaxperc"));
    auto *tax = form->findChild<QLabel *>(QStringLiteral("tstaxamt"));
    ASSERT_TRUE(rate && tax);
    EXPECT_EQ(tax->text(), "1.00");
    EXPECT_EQ(rate->text(), "5");
}

// Esc or the close box on a new line asks "Do you want to save data" once: the window's own closing does not
// ask again. No leaves the line unsaved; Yes saves it as OK does; Cancel keeps the window.
TEST_P(RunningForm, EscOnANewLineAsksOnce)
{
    const struct {
        const char *what;
        bool closeBox;
        Answer answer;
        const char *told;
        int lines;
    } rows[] = {{"Esc, No", false, Answer::No, nullptr, 1},
                {"Esc, Yes", false, Answer::Yes, "Item Add in Running Bill", 2},
                {"close box, Cancel", true, Answer::Cancel, nullptr, 2},
                {"close box, No", true, Answer::No, nullptr, 2}};
    openRunningBill("R1", {{"A1", "B1", 1}});
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        open();
        chooseBill("R1");
        // The new line goes below the bill's saved ones.
        keyLine(int(number("select count(*) from billtr where billno = 'R1'")) + 1, "C3", "4");
        ASSERT_TRUE(form->hasTypedChanges());
        form->okButton()->setFocus();
        prompt.expectMessage(QStringLiteral("Do you want to save data"), r.answer);
        if (r.told) prompt.expectMessage(QString::fromLatin1(r.told));
        QPointer<RunningBillForm> shown(form);
        form = nullptr; // the window deletes itself once closed
        if (r.closeBox)
            closeByWindowSystem(shown);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(!shown || !shown->isVisible(), r.answer != Answer::Cancel);
        EXPECT_EQ(number("select count(*) from billtr where billno = 'R1'"), r.lines);
        delete shown.data();
    }
}

// Zu out of reach when a patient's running bill is completed: the checks and then the save meet it, and one
// press of OK tells it once and asks once for the missing connection file; the bill stays running.
TEST_P(RunningForm, ZuOutOfReachIsToldOnceAtCompletion)
{
    setTun("sylinkzu", "Y");
    setTun("syISIPD", "Y");
    setTun("linorvikal", "Y");
    addRegistration("IP1", "I", "N", {}, "PC1");
    SaleBillDraft opened = testSaleBill("R1", {{"A1", "B1", 1}});
    opened.payChoice = PayChoice::Cash;
    opened.runningBill = true;
    opened.regNo = "IP1";
    // The sale that opens it leaves Zu alone; the completion posts it into the linked books.
    setTun("syzucashent", "N");
    ASSERT_TRUE(saveSaleBillShown(opened).saved);
    open();
    chooseBill("R1");
    ASSERT_EQ(form->billNoBox()->text(), "R1");
    form->completeBox()->setChecked(true);
    loseHospital();
    prompt.expectMessage("CONNECTION WITH zu FAILED");
    pressOk();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(fileFormsAsked, 1);
    EXPECT_TRUE(isOpenRunningBill("R1"));
}

TEST_P(RunningForm, AnItemTakenShowsItsLastSaleUntilTheNextKey)
{
    openRunningBill("R1", {{"A1", "B1", 1}});
    open();
    chooseBill("R1");
    EXPECT_FALSE(form->isLastSaleShown());
    Grid *grid = form->grid();
    grid->setFocus();
    grid->setCurrent(2, 0);
    typeKeys(grid, QStringLiteral("A"));
    typeKeys(nullptr, QStringLiteral("1\r"));
    settle();
    ASSERT_TRUE(form->isLastSaleShown());
    const Grid *last = form->lastSaleGrid();
    const QStringList expected = {"R1", "A1", "", "", "B1"};
    EXPECT_EQ(last->textMatrix(0, 0), "Bill No");
    EXPECT_EQ(last->textMatrix(0, 5), "Expiry Date");
    for (int c : {0, 1, 4})
        EXPECT_EQ(last->textMatrix(1, c), expected.at(c)) << c;
    EXPECT_FALSE(last->textMatrix(1, 2).isEmpty()); // the bill's date

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
    EXPECT_FALSE(form->isLastSaleShown());
}

TEST_P(RunningForm, ANumberThatIsNoOpenRunningBillBringsUpTheList)
{
    openRunningBill("R1", {{"A1", "B1", 1}});
    SaleBillDraft plain = testSaleBill("N1", {{"A1"}});
    ASSERT_TRUE(saveSaleBillShown(plain).saved);
    open();
    chooseBill("R1");
    ASSERT_EQ(form->billNoBox()->text(), "R1");

    // A bill that is not running: the list comes up; Esc leaves the form empty.
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        EXPECT_EQ(f->windowTitle(), "Search form");
        QTest::keyClick(f->findText(), Qt::Key_Escape);
        return f->result();
    });
    chooseBill("N1");
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(form->billNoBox()->text(), "");
    EXPECT_EQ(form->partyNameLabel()->text(), "");
    EXPECT_EQ(form->engine().rowCount(), 1);
    prompt.expectMessage("Bill No is Blank so cannot save Bill");
    pressOk();
}

// A number that finds no open running bill is told, not dropped without a word: with no running bill open
// at all (no list to show), and when Enter in the list chooses nothing.
TEST_P(RunningForm, ANumberThatFindsNoRunningBillIsTold)
{
    open();
    prompt.expectMessage("There is no open running bill numbered PA");
    chooseBill("PA");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(form->billNoBox()->text(), "");

    openRunningBill("R1", {{"A1", "B1", 1}});
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        typeKeys(f->grid(), QStringLiteral("zz\r"));
        return f->result();
    });
    prompt.expectMessage("There is no open running bill numbered PA");
    chooseBill("PA");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(form->billNoBox()->text(), "");
}

TEST_P(RunningForm, ASaveFromAnotherWindowIsShownAgainWithTheLinesKeyedHere)
{
    openRunningBill("R1", {{"A1", "B1", 1}});
    open();
    chooseBill("R1");
    keyLine(2, "C3", "1");

    // Another window adds B2 and saves first.
    SaleBillDraft other = counterBill("R1", {{"A1", "B1", 1}}, {{"B2", "B1", 1}});
    ASSERT_EQ(saveRunningShown(other, false, runningBillStamp("R1")), RunningSaveResult::Saved);

    prompt.expectMessage("was saved from another window");
    pressOk();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from billtr where billno = 'R1'"), 2);
    // Shown again: A1 and B2 saved, C3 still to save.
    EXPECT_EQ(cell(2, "icode"), "B2");
    EXPECT_EQ(cell(2, "IsoldEntry"), "Y");
    EXPECT_EQ(cell(3, "icode"), "C3");
    EXPECT_NE(cell(3, "IsoldEntry"), "Y");

    prompt.expectMessage("Item Add in Running Bill");
    pressOk();
    EXPECT_EQ(number("select count(*) from billtr where billno = 'R1'"), 3);
}

// A line keyed here whose price was moved, and the rate it carries into the item master, stay so when another
// window's save shows the bill again: the rate right judges the price at OK, and the item takes the rate with
// the save that takes the line.
TEST_P(RunningForm, ALineKeptOverAnotherWindowsSaveKeepsItsGivenRateAndItsMasterRate)
{
    conn().execute("update item set rate = 4 where code = 'C3'");
    openRunningBill("R1", {{"A1", "B1", 1}});
    open();
    chooseBill("R1");
    keyLine(2, "C3", "1");
    Grid *grid = form->grid();
    grid->setCurrent(2, form->engine().columnOf(QStringLiteral("rate")));
    prompt.expectMessage(QStringLiteral("Do you want to update sale rate in Master\nSale Rate/Unit 7.00"),
                         Answer::Yes);
    typeKeys(grid, QStringLiteral("7"));
    typeKeys(nullptr, QStringLiteral("\r"));
    settle();
    ASSERT_TRUE(prompt.allAnswered());
    ASSERT_EQ(form->engine().ratesTypedOver().value(2), 4) << "the item's rate, as the program gave it";

    SaleBillDraft other = counterBill("R1", {{"A1", "B1", 1}}, {{"B2", "B1", 1}});
    ASSERT_EQ(saveRunningShown(other, false, runningBillStamp("R1")), RunningSaveResult::Saved);
    prompt.expectMessage("was saved from another window");
    pressOk();
    ASSERT_TRUE(prompt.allAnswered());
    ASSERT_EQ(cell(3, "icode"), "C3");
    EXPECT_EQ(form->engine().ratesTypedOver().value(3), 4) << "the rate the program gave, kept";
    EXPECT_EQ(number("select rate from item where code = 'C3'"), 4) << "nothing in the item before the save";

    // Without the rate right now, the price is refused at OK, nothing saved.
    UserRecord user;
    user.userName = QStringLiteral("ADMIN");
    user.password = user.retyped = QStringLiteral("admin123");
    user.noRateChange = true;
    saveUser(conn(), user, !userExists(conn(), user.userName));
    QSet<QString> rights;
    for (const QString &kind : transKindCodes())
        rights << kind + QStringLiteral("ADD") << kind + QStringLiteral("MOD");
    saveTransRights(conn(), user.userName, rights);
    app().userLevel = UserLevel::User;
    prompt.expectMessage("Sorry you are not allowed to change the rate of C3 from 4.00 to 7.00");
    pressOk();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from billtr where billno = 'R1'"), 2);
    EXPECT_EQ(number("select rate from item where code = 'C3'"), 4);

    // With it, the line is saved and the item takes the rate with it.
    app().userLevel = UserLevel::Manager;
    prompt.expectMessage("Item Add in Running Bill");
    pressOk();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from billtr where billno = 'R1' and icode = 'C3' and rate = 7"), 1);
    EXPECT_EQ(number("select rate from item where code = 'C3'"), 7);
}

TEST_P(RunningForm, AQuantityAboveTheStockTheBillLeavesIsRefused)
{
    // Of the 10 bought, the saved line takes 8: a new line of the same item may take 2.
    openRunningBill("R1", {{"A1", "B1", 8}});
    open();
    chooseBill("R1");
    Grid *grid = form->grid();
    const int qty = form->engine().columnOf("qty");
    grid->setFocus();
    grid->setCurrent(2, 0);
    typeKeys(grid, "A");
    typeKeys(nullptr, "1\r");
    settle();
    grid->setCurrent(2, qty);
    prompt.expectMessage("Sorry the quantity is greater than the stock");
    typeKeys(grid, "3");
    typeKeys(nullptr, "\r");
    settle();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_NE(cell(2, "qty"), "3");
    // The editor stays for another try.
    typeKeys(nullptr, "2\r");
    settle();
    EXPECT_EQ(cell(2, "qty"), "2");
    // One Enter passes the quantity left as it is.
    grid->setCurrent(2, qty);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    settle();
    EXPECT_EQ(cell(2, "qty"), "2");
    EXPECT_EQ(grid->activeEditor(), nullptr);
    EXPECT_EQ(grid->col(), form->engine().columnOf("rate"));
}

// Six lines typed blind as the sale window takes them (code, Enter, quantity, Enter, Enter on to the next
// line), then Alt+O, every key queued before the window handles any: all six are saved, the question about
// an item on two lines is asked once, of the one new line whose item the bill already has, and the keyboard
// is back on the grid at the next line's code.
TEST_P(RunningForm, SixLinesTypedBlindAreSavedAndTheKeyboardGoesBackToTheGrid)
{
    QList<std::pair<QString, double>> kept;
    for (int i = 1; i <= 6; ++i)
        kept.append({QStringLiteral("K%1").arg(i), i + 1});
    buyUnbatchedItems(conn(), kept, 50, QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
    prompt.expectMessage("is repeated in the Bill", Answer::Yes);
    openRunningBill("R1", {{"K1", "", 1, 2}, {"K1", "", 1, 2}});
    ASSERT_TRUE(prompt.allAnswered());
    open();
    chooseBill("R1");
    ASSERT_EQ(form->engine().rowCount(), 3);
    form->grid()->setFocus();
    form->grid()->setCurrent(3, 0);

    QString keys;
    for (int i = 1; i <= 6; ++i)
        keys += QStringLiteral("K%1\r%1\r").arg(i) + (i < 6 ? QStringLiteral("\r") : QString());
    prompt.expectMessage("Item K1 is repeated in the Bill. Do you want to continue?", Answer::Yes);
    prompt.expectMessage("Item Add in Running Bill");
    typeAhead(form, keys);
    typeAheadAlt(form, Qt::Key_O);
    EXPECT_TRUE(runUntil([&] { return prompt.allAnswered(); }));
    settle();
    SqlResult q = conn().run("select icode, qty from billtr where billno = 'R1' and tc = 'SA' order by sno");
    QStringList saved;
    while (q.next())
        saved << toText(q.value(0)).trimmed() + QLatin1Char('x') + QString::number(toNumber(q.value(1)));
    EXPECT_EQ(saved.join(QLatin1Char(' ')).toStdString(), "K1x1 K1x1 K1x1 K2x2 K3x3 K4x4 K5x5 K6x6");
    EXPECT_EQ(QApplication::focusWidget(), form->grid());
    EXPECT_EQ(form->grid()->row(), form->engine().rowCount());
    EXPECT_EQ(form->grid()->col(), 0);
    EXPECT_EQ(cell(form->grid()->row(), "icode"), "");
}

// A save goes by one reading of the shop's settings from OK to the commit: a setting another PC changes
// after the checks read it (here while the repeated item's question waits) is not seen by the save's
// transaction. Whether each line posts to its item's sale account decides the voucher, both ways round.
TEST_P(RunningForm, TheSaveGoesByTheSettingsTheChecksRead)
{
    conn().execute(QStringLiteral("UPDATE item SET saleac = 'S1' WHERE code = 'A1'"));
    const std::unique_ptr<Connection> otherPc = openSecond();
    open();
    for (const bool itemWiseAtOk : {false, true}) {
        SCOPED_TRACE(itemWiseAtOk ? "item-wise sale accounts at OK" : "the bill's sale account at OK");
        const QString billNo = itemWiseAtOk ? QStringLiteral("R2") : QStringLiteral("R1");
        setSettingValue(QStringLiteral("syimsapuac"),
                        itemWiseAtOk ? QStringLiteral("Y") : QStringLiteral("N"), otherPc.get());
        openRunningBill(billNo, {{"A1", "B1", 1}});
        chooseBill(billNo);
        ASSERT_EQ(form->billNoBox()->text(), billNo);
        keyLine(2, "A1", "1");
        prompt.expectMessage("is repeated in the Bill", Answer::Yes, [&] {
            setSettingValue(QStringLiteral("syimsapuac"),
                            itemWiseAtOk ? QStringLiteral("N") : QStringLiteral("Y"), otherPc.get());
        });
        prompt.expectMessage("Item Add in Running Bill");
        pressOk();
        ASSERT_TRUE(prompt.allAnswered());
        EXPECT_EQ(number("select count(*) from billtr where billno = ? and tc = 'SA'", {billNo}), 2);
        EXPECT_EQ(
            number("select count(*) from accounts where billno = ? and tc = 'SA' and acode = 'S1'", {billNo}),
            itemWiseAtOk ? 1 : 0);
        EXPECT_EQ(voucherImbalance(billNo), 0);
    }
}

} // namespace

DRAV_DB_TEST_KINDS(RunningForm);

// OK over a new line whose item was keyed and whose quantity was never typed asks that line's zero-quantity
// question first: No saves nothing and leaves the keyboard in that quantity; Yes saves the line at 0. A line
// saved before at 0 is not asked about again.
TEST_P(RunningForm, OkOverANewLineOfNoQuantityAsksItsZeroQuestionFirst)
{
    openRunningBill("R1", {{"A1", "B1", 1}, {"C3", "B1", 0}});
    open();
    chooseBill("R1");
    ASSERT_EQ(cell(2, "icode"), "C3");
    Grid *grid = form->grid();
    grid->setFocus();
    grid->setCurrent(3, 0);
    typeKeys(grid, "B");
    typeKeys(nullptr, "2\r");
    settle();
    if (cell(3, "codefld1").isEmpty()) {
        grid->setCurrent(3, form->engine().columnOf(QStringLiteral("codefld1")));
        typeKeys(grid, QStringLiteral("B"));
        typeKeys(nullptr, QStringLiteral("1\r"));
        settle();
    }
    ASSERT_EQ(cell(3, "icode"), "B2");
    const int qtyCol = form->engine().columnOf(QStringLiteral("qty"));
    ASSERT_TRUE(isZeroQtyText(cell(3, "qty")));

    prompt.expectEnter(kZeroQtyAsk);
    pressOk();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from billtr where billno = 'R1'"), 2);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(grid));
    EXPECT_EQ(grid->row(), 3);
    EXPECT_EQ(grid->col(), qtyCol);

    prompt.expectMessage(kZeroQtyAsk, Answer::Yes);
    prompt.expectMessage("Item Add in Running Bill");
    pressOk();
    ASSERT_TRUE(prompt.allAnswered()) << prompt.shown().join(" | ").toStdString();
    EXPECT_EQ(number("select count(*) from billtr where billno = 'R1' and icode = 'B2' and qty = 0"), 1);
}
