/*
 * The purchase windows are driven as a clerk would drive them, by keys and clicks on widgets found
 * by object name, and the result is checked on screen and in the database. Messages and modal
 * dialogs are announced to prompt before the action that raises them, because the action does not
 * return until they are answered. Pick lists, printing and column reports pass through replaceable
 * functions, which the tests swap for lambdas and put back afterwards. Keys go to whichever widget
 * has the focus, so most tests first show the form and make it the active window.
 */
#include "OrdersFixture.h"

#include "billing/forms/SmallBillDialogs.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/ColumnReportSender.h"
#include "core/formstate/TagMemo.h"
#include "core/picklist/LookupCore.h"
#include "masters/stock/ZeroQuantity.h"
#include "purchase/forms/PendingOrderReportForm.h"
#include "purchase/forms/PurchaseOrderForm.h"
#include "purchase/forms/ReorderListForm.h"
#include "purchase/forms/VendorRateForm.h"
#include "purchase/orders/OrderPrintDoor.h"
#include "purchase/orders/VendorRates.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/Lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

using namespace drav;

namespace {

class PurchaseOrderFormTest : public OrdersTest {
protected:
    void SetUp() override
    {
        // The database has to be ready before the door is set, as the lambda looks codes up
        // through conn().
        OrdersTest::SetUp();
        // The pick list confirms a code its table holds, as the real one does, and is left with Esc
        // otherwise.
        m_door = setLookupDoor([this](const LookupRequest &req) {
            // A code the table holds comes back as it is stored. Anything else leaves r.code
            // empty, and that is reported as escaped.
            LookupResult r;
            if (const auto stored = findStoredCode(req, conn())) r.code = *stored;
            r.escaped = r.code.isEmpty();
            return r;
        });
    }
    void TearDown() override
    {
        // The earlier door goes back before the base tears down, since the lambda holds this and
        // uses the connection.
        setLookupDoor(m_door);
        OrdersTest::TearDown();
    }
    // The key is sent to the focused widget and not to a named one, so a wrong step in the focus
    // order makes a test fail. Some window must be active, or there is no focused widget to send
    // to.
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // The focus is looked up again for each character, so the text follows if a key moves it, for
    // instance into a cell's editor. Only Latin-1 characters can be typed this way.
    static void type(const QString &text)
    {
        for (QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    // The vendor-rate window on screen with the rates of vendor V1 shown for keying.
    static void showVendorRates(VendorRateForm &form)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        child<QLineEdit>(form, "txtVendorCode")->setFocus();
        type(QStringLiteral("V1"));
        press(Qt::Key_Tab);
        QTest::mouseClick(child<QPushButton>(form, "cmdShow"), Qt::LeftButton);
    }
    // Finds a widget by its object name and type. A wrong name or type gives null, so renaming a
    // widget in a form breaks the tests that name it here.
    template <class T> static T *child(QWidget &form, const char *name)
    {
        return form.findChild<T *>(QString::fromLatin1(name));
    }

private:
    // The door that was in place before SetUp, kept so that TearDown can restore it.
    LookupDoor m_door;
};

TEST_P(PurchaseOrderFormTest, AnOrderKeyedThroughTheFormIsSaved)
{
    PurchaseOrderForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    // Add has to come first: the form takes an order's data only while it is entering.
    QTest::mouseClick(child<QPushButton>(form, "CMDADD"), Qt::LeftButton);
    ASSERT_TRUE(form.isEntering());

    child<QLineEdit>(form, "cno")->setFocus();
    type(QStringLiteral("V1"));
    press(Qt::Key_Tab);
    EXPECT_EQ(child<QLineEdit>(form, "cname")->text(), QStringLiteral("First Vendor"));

    Grid *grid = form.grid();
    grid->setFocus();
    // Row 0 holds the grid's headings, so the first order line is row 1. Column 0 is the item
    // code, 1 the description, 2 the quantity and 5 the amount.
    grid->setCurrent(1, 0);
    type(QStringLiteral("A1"));
    press(Qt::Key_Return); // item checked, description filled, on to the quantity
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("Item A1"));
    // The quantity is committed by Enter, and further Enters pass over cells left as they are
    // until the rate is reached. 3 x 2.5 then gives the 7.50 in the amount column.
    type(QStringLiteral("3"));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return); // no scheme quantity
    type(QStringLiteral("2.5"));
    press(Qt::Key_Return);
    EXPECT_EQ(grid->textMatrix(1, 5), QStringLiteral("7.50"));
    EXPECT_EQ(child<QLineEdit>(form, "tstaxamt")->text(), QStringLiteral("0.00"));

    // The callback plays the clerk inside the narration dialog and its return value closes it. It
    // must be registered before F7, because the key press does not return while the dialog is
    // open.
    prompt.expectModal(QStringLiteral("frmbillnarr"), [](QObject *o) {
        auto *dlg = qobject_cast<BillNarrationForm *>(o);
        EXPECT_TRUE(dlg->narrationBox()->isEnabled());
        dlg->textrtf = QStringLiteral("deliver by Monday");
        dlg->quit = false;
        return 1;
    });
    press(Qt::Key_F7);
    // The number saved under is named.
    prompt.expectMessage(QStringLiteral("Saved successfully as No. PO000001"));
    QTest::mouseClick(child<QPushButton>(form, "CMDOK"), Qt::LeftButton);
    EXPECT_FALSE(form.isEntering());
    // Ready for the next order: the keyboard is on Add.
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(form, "CMDADD"));
    // The narration entered in the dialog has to arrive in the saved header's billdesc.
    EXPECT_EQ(loadPurchaseOrder(QStringLiteral("PO000001"), &conn())->billdesc,
              QStringLiteral("deliver by Monday"));
    EXPECT_EQ(child<QLineEdit>(form, "bno")->text(), QStringLiteral("PO000001"));
    // The stored amount and quantity are read by SQL, apart from what the form shows.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT amt FROM orderm WHERE billno = 'PO000001' AND tc = 'PE'")),
                     7.5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT qty FROM ordertr WHERE billno = 'PO000001' AND sno = 1")),
                     3);
}

// An order keyed as a clerk keys it, Add to Alt+O: the item's code leads to its quantity, the description
// being the item's name, which no key of the line replaces; a quantity still in its cell is saved as typed.
TEST_P(PurchaseOrderFormTest, TheLineKeyedAfterTheCodeIsItsQuantityAndTheNameStays)
{
    PurchaseOrderForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
    // Runs the event loop until the form is entering, because a shortcut need not have acted by
    // the time keyClick returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isEntering(); }));
    // Lets a whole run of keys be written as one string, with \r standing for Enter.
    const auto keys = [](const QString &text) {
        for (const QChar ch : text)
            ch == QLatin1Char('\r') ? press(Qt::Key_Return) : type(QString(ch));
    };
    // The first Enter goes from the order date to the vendor. After V1 the four Enters pass the
    // vendor's name, the delivery date and one more stop, and end in the grid.
    keys(QStringLiteral("\rV1\r\r\r\r"));
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(form.grid()));
    // The first 7 after the code is the quantity and the second the free quantity. If Enter
    // stopped on the description, a 7 would replace the item's name.
    keys(QStringLiteral("A1\r7\r7\r"));
    // Alt+O saves the order: its only line.
    const auto savedByAltO = [&](const char *orderNo) -> std::optional<PurchaseOrderLine> {
        prompt.expectMessage(QStringLiteral("Saved successfully"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(prompt.allAnswered());
        const auto saved = loadPurchaseOrder(QString::fromLatin1(orderNo), &conn());
        if (!saved || saved->lines.size() != 1) return std::nullopt;
        return saved->lines[0];
    };
    const auto line = savedByAltO("PO000001");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->descr.trimmed(), QStringLiteral("Item A1"));
    EXPECT_DOUBLE_EQ(line->qty, 7);
    EXPECT_DOUBLE_EQ(line->freeQty, 7);

    // Alt+O over a quantity still in its cell's editor takes it as Enter would and saves the order with it.
    QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isEntering(); }));
    // The same path again but without an Enter after the 5, so the quantity is still in the cell's
    // editor when Alt+O is pressed.
    keys(QStringLiteral("\rV1\r\r\r\rA1\r5"));
    const auto next = savedByAltO("PO000002");
    ASSERT_TRUE(next);
    EXPECT_DOUBLE_EQ(next->qty, 5);
}

// Enter from the order date, where Add leaves the keyboard, walks the head as it is shown: the vendor and its
// name, then the date of delivery; the vendor is never skipped.
TEST_P(PurchaseOrderFormTest, EnterWalksTheHeadInTheOrderItIsShown)
{
    PurchaseOrderForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isEntering(); }));
    // Each stop is asserted before the next key, because a key sent to the wrong widget would make
    // the later checks meaningless.
    ASSERT_EQ(QApplication::focusWidget(), child<QWidget>(form, "zqStoredate"));
    press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), child<QLineEdit>(form, "cno"));
    type(QStringLiteral("V1"));
    press(Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(form, "cname")->text(), QStringLiteral("First Vendor"));
    ASSERT_EQ(QApplication::focusWidget(), child<QLineEdit>(form, "cname"));
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(form, "dtofdeliver"));
}

// Esc on an order being keyed with a line asks "Do you want to save data", as its close box does: Yes saves
// it as OK does (its checks and messages), No drops it, Cancel goes back to it.
TEST_P(PurchaseOrderFormTest, EscOnAnOrderBeingKeyedAsksAndYesSavesItAsOkDoes)
{
    // told is the message expected after the answer, null for none. orders is the number of
    // headers in the table after the row, and stays tells whether the form remains open and
    // entering. The table is not emptied between rows, so the one row that saves must stay last.
    const struct {
        const char *what;
        bool vendor; // the vendor keyed: OK refuses an order without one
        Answer answer;
        const char *told;
        int orders;
        bool stays;
    } rows[] = {
        {"Cancel", true, Answer::Cancel, nullptr, 0, true},
        {"Yes, refused as at OK", false, Answer::Yes, "Cannot leave the client field blank", 0, true},
        {"No", true, Answer::No, nullptr, 0, false},
        {"Yes", true, Answer::Yes, "Saved successfully", 1, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        // Each row gets its own form, destroyed at the end of the pass, so no half-keyed order
        // reaches the next one.
        auto form = std::make_unique<PurchaseOrderForm>();
        form->show();
        QApplication::setActiveWindow(form.get());
        QTest::mouseClick(child<QPushButton>(*form, "CMDADD"), Qt::LeftButton);
        // Without this step OK's own check refuses the order, which is how the second row shows
        // that Yes goes through the same checks.
        if (r.vendor) {
            child<QLineEdit>(*form, "cno")->setFocus();
            type(QStringLiteral("V1"));
            press(Qt::Key_Tab);
        }
        Grid *grid = form->grid();
        grid->setFocus();
        grid->setCurrent(1, 0);
        type(QStringLiteral("A1"));
        press(Qt::Key_Return);
        ASSERT_EQ(grid->textMatrix(1, 1), QStringLiteral("Item A1"));
        // Expectations are queued in the order the form asks: first the question about saving,
        // then the one about the zero quantity, then the outcome.
        prompt.expectMessage(QStringLiteral("Do you want to save data"), r.answer);
        // The line's quantity was never typed: OK's own question comes first.
        if (r.answer == Answer::Yes) prompt.expectMessage(kZeroQtyAsk, Answer::Yes);
        if (r.told) prompt.expectMessage(QString::fromLatin1(r.told));
        press(Qt::Key_Escape);
        // Handles events still waiting after Esc, so that the window's state below is the final
        // one.
        QApplication::processEvents();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM orderm")), r.orders);
        EXPECT_EQ(form->isVisible(), r.stays);
        // Cancel and a refused Yes both lead back to the order with its line intact.
        if (r.stays) {
            EXPECT_TRUE(form->isEntering());
            EXPECT_EQ(grid->textMatrix(1, 0), QStringLiteral("A1"));
            // Closed again, the order still being keyed: No drops it.
            prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
            // The order is still open, so closing asks once more. Without the answer queued above,
            // the question would come unexpected.
            form->close();
            EXPECT_TRUE(prompt.allAnswered());
        }
    }
    // Counts over all four rows: only the last one wrote its line.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ordertr WHERE icode = 'A1'")), 1);
}

TEST_P(PurchaseOrderFormTest, OkWithoutVendorIsRefusedAndTheFormStaysOpenForEntry)
{
    // Clicks are sent straight to the named button, so this test does not depend on the focus.
    PurchaseOrderForm form;
    form.show();
    QTest::mouseClick(child<QPushButton>(form, "CMDADD"), Qt::LeftButton);
    prompt.expectMessage(QStringLiteral("Cannot leave the client field blank"));
    QTest::mouseClick(child<QPushButton>(form, "CMDOK"), Qt::LeftButton);
    EXPECT_TRUE(form.isEntering());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM orderm")), 0);
}

// Alt+O from the vendor's box the clerk emptied opens no list of vendors, whose Enter would also save: the
// order is refused in words with the keyboard in the box.
TEST_P(PurchaseOrderFormTest, OkFromTheEmptiedVendorOpensNoList)
{
    setLookupDoor(showLookup);
    PurchaseOrderForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isEntering(); }));
    press(Qt::Key_Return);
    auto *vendor = child<QLineEdit>(form, "cno");
    ASSERT_EQ(QApplication::focusWidget(), vendor);
    type(QStringLiteral("V1"));
    press(Qt::Key_Return);
    ASSERT_NE(QApplication::focusWidget(), vendor);
    // The keyboard had moved on after V1 was accepted. The click brings it back, and End with two
    // Backspaces then empties the box.
    QTest::mouseClick(vendor, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), vendor);
    press(Qt::Key_End);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    prompt.expectMessage(QStringLiteral("Cannot leave the client field blank"));
    // One message is expected and no dialog, so the refusal must come from the save itself and not
    // from leaving the empty box.
    QTest::keyClick(vendor, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(QApplication::focusWidget(), vendor);
    EXPECT_TRUE(form.isEntering());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM orderm")), 0);
}

TEST_P(PurchaseOrderFormTest, AFailedSaveSaysSoAndKeepsTheEntry)
{
    saveNew(order(QStringLiteral("V1"), {line("A1", 1, 1), line("B1", 1, 1)}));
    // With this index the database refuses the same item twice in an order, which gives a save
    // that passes the form's checks and fails only while writing.
    conn().execute(QStringLiteral("CREATE UNIQUE INDEX test_one_item ON ordertr (billno, icode)"));
    conn().clearStatementCache();
    PurchaseOrderForm form;
    form.show();
    // The form shows the saved order when it opens, so Edit works on that one.
    QTest::mouseClick(child<QPushButton>(form, "CMDEdit"), Qt::LeftButton);
    ASSERT_TRUE(form.isEntering());
    form.grid()->setTextMatrix(2, 0, QStringLiteral("A1")); // the same item twice is refused by the database
    // Two messages come in this order, the first for the error and the second for the bill as a
    // whole.
    prompt.expectMessage(QStringLiteral("Error inside saving orderm"));
    prompt.expectMessage(QStringLiteral("Bill Not saved"));
    QTest::mouseClick(child<QPushButton>(form, "CMDOK"), Qt::LeftButton);
    EXPECT_TRUE(form.isEntering());
    // B1 is still stored, so the failed save did not leave the order with its old lines removed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ordertr WHERE icode = 'B1'")), 1);
}

TEST_P(PurchaseOrderFormTest, VendorRatesKeyedAndSaved)
{
    // The item's purchase rate is what column 2 shows as "3.00" once the code is entered; the
    // vendor's own rate goes into column 3.
    conn().execute(QStringLiteral("UPDATE item SET prate = 3 WHERE code = 'A1'"));
    VendorRateForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    child<QLineEdit>(form, "txtVendorCode")->setFocus();
    type(QStringLiteral("V1"));
    press(Qt::Key_Tab);
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblVitemname"))->text(),
              QStringLiteral("First Vendor"));
    QTest::mouseClick(child<QPushButton>(form, "cmdShow"), Qt::LeftButton);
    Grid *grid = form.grid();
    // No focus is set here: showing the rates must itself leave the keyboard in the first code
    // cell.
    type(QStringLiteral("A1"));
    press(Qt::Key_Return);
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("Item A1"));
    EXPECT_EQ(grid->textMatrix(1, 2), QStringLiteral("3.00"));
    // The description and base price are passed over, so the 4 lands in the vendor's rate, and
    // Enter there moves on to row 2.
    type(QStringLiteral("4"));
    press(Qt::Key_Return);
    EXPECT_EQ(grid->row(), 2);
    prompt.expectMessage(QStringLiteral("Saved Sucessfully"));
    QTest::mouseClick(child<QPushButton>(form, "CMDOK"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(getVendorItemRate(QStringLiteral("V1"), QStringLiteral("A1"), &conn()), 4);
}

// F6 asks before it blanks a line; the blanked line is painted red, stays in the grid and is not saved.
TEST_P(PurchaseOrderFormTest, VendorRateLineDeletedByF6)
{
    VendorRateForm form;
    showVendorRates(form);
    Grid *grid = form.grid();
    // Two lines are keyed so that the second can show it is untouched when the first is deleted.
    for (const char *code : {"A1", "B1"}) {
        type(QLatin1String(code));
        press(Qt::Key_Return);
        type(QStringLiteral("4"));
        press(Qt::Key_Return);
    }
    grid->setCurrent(1, 0);
    grid->setFocus();
    // No comes first and must change nothing, which leaves the line there for the second F6.
    prompt.expectMessage(QStringLiteral("Do you want to delete this row?"), Answer::No);
    press(Qt::Key_F6);
    EXPECT_EQ(grid->textMatrix(1, 0), QStringLiteral("A1"));
    prompt.expectMessage(QStringLiteral("Do you want to delete this row?"), Answer::Yes);
    press(Qt::Key_F6);
    ASSERT_TRUE(prompt.allAnswered());
    // Only the texts are cleared. The row keeps its place, so B1 is still in row 2 and has not
    // moved up.
    EXPECT_EQ(grid->textMatrix(1, 0), QString());
    EXPECT_EQ(grid->textMatrix(1, 3), QString());
    EXPECT_EQ(grid->cellBackColor(1, 0), QColor(255, 0, 0));
    EXPECT_EQ(grid->textMatrix(2, 0), QStringLiteral("B1"));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    prompt.expectMessage(QStringLiteral("Saved Sucessfully"));
    QTest::mouseClick(child<QPushButton>(form, "CMDOK"), Qt::LeftButton);
    // The rate reads 0 because nothing was saved for A1; B1 keeps its 4.
    EXPECT_DOUBLE_EQ(getVendorItemRate(QStringLiteral("V1"), QStringLiteral("A1"), &conn()), 0);
    EXPECT_DOUBLE_EQ(getVendorItemRate(QStringLiteral("V1"), QStringLiteral("B1"), &conn()), 4);
}

TEST_P(PurchaseOrderFormTest, PendingReportListedUnderVendorHeadings)
{
    PurchaseOrder o = order(QStringLiteral("V1"), {line("A1", 1.5, 1), line("B1", 2, 1)});
    // The period on the form is left at its defaults, so the order is dated today to fall inside
    // it.
    o.odate = QDate::currentDate();
    saveNew(o);
    // A receipt of 0.5 against the order's A1 line leaves 1.5 - 0.5 = 1 pending; B1 has none and
    // stays at 2.
    test::rows::billtr("X", "PU", "A1")
        .acode("V1")
        .qty(0.5)
        .rate(1)
        .set("orderno", "PO000001")
        .insert(conn());
    PendingOrderReportForm form;
    form.show();
    QTest::mouseClick(form.findChild<QRadioButton *>(QStringLiteral("OpParty")), Qt::LeftButton);
    // Ticking the box stands for all items: the item range is switched off and the title reads
    // "For All Items".
    QTest::mouseClick(form.findChild<QCheckBox *>(QStringLiteral("Check1")), Qt::LeftButton);
    EXPECT_FALSE(child<QLineEdit>(form, "fItem")->isEnabled());
    QTest::mouseClick(child<QPushButton>(form, "cmdShow"), Qt::LeftButton);
    Grid *grid = form.grid();
    // The heading row, one vendor heading and two lines make four. The vendor heading is told
    // apart by its yellow cells.
    ASSERT_EQ(grid->rows(), 4);
    EXPECT_EQ(grid->textMatrix(1, 2), QStringLiteral("First Vendor"));
    EXPECT_EQ(grid->cellBackColor(1, 0), QColor(255, 255, 0));
    EXPECT_EQ(grid->textMatrix(2, 1) + QLatin1Char(' ') + grid->textMatrix(2, 3), QStringLiteral("A1 1"));
    EXPECT_EQ(grid->textMatrix(3, 1) + QLatin1Char(' ') + grid->textMatrix(3, 3), QStringLiteral("B1 2"));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label10"))->text(), QStringLiteral("For All Items"));

    // The print frame prints the listed lines in list order under their vendor, with the widths as they
    // stand.
    ASSERT_TRUE(form.printFrame()->isVisible());
    QStringList printed;
    QStringList captions;
    QString title;
    // The sender takes the report in place of a printer. It notes each column with its group
    // field, so the check covers the grouping as well as the captions.
    const ColumnReportSender previous = setColumnReportSender([&](int, ColumnReport &rep) {
        for (const ReportColumn &c : rep.columns)
            captions << c.caption + QLatin1Char('/') + c.grpfl;
        for (rep.rows.moveFirst(); !rep.rows.eof(); rep.rows.moveNext())
            printed << rep.rows.text(QStringLiteral("grpcode")).trimmed() + QLatin1Char(' ') +
                           rep.rows.text(QStringLiteral("code")).trimmed() + QLatin1Char(' ') +
                           plainNumber(rep.rows.number(QStringLiteral("pending")));
        title = rep.headings[1];
    });
    // The window names its keys: F5 shows the widths, F6 hides the report's choices and shows them again.
    EXPECT_EQ(child<QLabel>(form, "Label8")->text(), QStringLiteral("Pending Order Report"));
    EXPECT_EQ(child<QLabel>(form, "Label7")->text(), QStringLiteral("Press F5 for Adjusting Widths"));
    EXPECT_EQ(child<QLabel>(form, "Label12")->text(),
              QStringLiteral("Press F6 to Change Pending Order Settings"));
    ASSERT_TRUE(form.settingsFrame()->isVisible());
    // The same key hides and shows the choices, so it is pressed twice; they are open again for
    // the rest of the test.
    QTest::keyClick(form.grid(), Qt::Key_F6);
    EXPECT_FALSE(form.settingsFrame()->isVisible());
    QTest::keyClick(form.grid(), Qt::Key_F6);
    EXPECT_TRUE(form.settingsFrame()->isVisible());
    QTest::keyClick(form.grid(), Qt::Key_F5);
    ASSERT_TRUE(form.widthFrame()->isVisible());
    // A width of 0 takes the name column out of the print, so only the order number, code and
    // quantity are left among the captions.
    child<QLineEdit>(form, "zqName")->setText(QStringLiteral("0"));
    form.printFrame()->print(0);
    // Restored before the checks, because the lambda refers to locals of this test.
    setColumnReportSender(previous);
    EXPECT_EQ(printed, (QStringList{"V1 A1 1", "V1 B1 2"}));
    EXPECT_EQ(captions, (QStringList{"Order No/grpcode", "Code/grpcode", "Pending Qty/grpcode"}));
    EXPECT_EQ(title, QStringLiteral("For All Items"));
}

TEST_P(PurchaseOrderFormTest, F8AddsTheMarkedItemsBelowReorderAsLines)
{
    // The stock is dated yesterday, so it is already on hand when today's order is made.
    const QDateTime yesterday(QDate::currentDate().addDays(-1), QTime(9, 0));
    // A1 has a reorder level of 10 and no maximum set here, B1 a level of 5 and a maximum of 8. C1
    // gets no level and so must not be listed, however little is in stock.
    conn().execute(QStringLiteral("UPDATE item SET reorder = 10, prate = 2 WHERE code = 'A1'"));
    conn().execute(QStringLiteral("UPDATE item SET reorder = 5, maxlavel = 8 WHERE code = 'B1'"));
    for (const auto &[icode, qty] : {std::pair{"A1", 3}, std::pair{"B1", 1}, std::pair{"C1", 4}})
        test::rows::billtr("P1", "PU", QString::fromLatin1(icode))
            .set("sno", 1)
            .acode("V1")
            .qty(qty)
            .stockMark("R")
            .date(yesterday)
            .insert(conn());
    PurchaseOrderForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    QTest::mouseClick(child<QPushButton>(form, "CMDADD"), Qt::LeftButton);
    form.grid()->setFocus();

    QStringList listed;
    // The lambda works the dialog while F8 is still waiting for it, and its notes are compared
    // only after the key press has returned.
    prompt.expectModal(QStringLiteral("frmItemBelowReorder"), [&listed](QObject *o) {
        auto *dlg = qobject_cast<ReorderListForm *>(o);
        // "Selected" needs a group.
        dlg->findChild<QRadioButton *>(QStringLiteral("optSelGroup"))->setChecked(true);
        dlg->showList();
        dlg->findChild<QRadioButton *>(QStringLiteral("optAllGroup"))->setChecked(true);
        dlg->showList();
        for (int r = 1; r < dlg->grid()->rows(); ++r)
            listed << dlg->grid()->textMatrix(r, 1) + QLatin1Char('=') + dlg->grid()->textMatrix(r, 3);
        // Enter marks the current row, which is A1, and accept hands back marked rows only.
        QTest::keyClick(dlg->grid(), Qt::Key_Return); // marks the first row
        dlg->accept();
        return 1;
    });
    // Queued before F8 although it appears within the dialog, because nothing can be added from
    // outside once the key press has begun.
    prompt.expectMessage(QStringLiteral("Please Select the group"));
    press(Qt::Key_F8);
    EXPECT_TRUE(prompt.allAnswered());
    // C1 has no reorder level.
    EXPECT_EQ(listed, (QStringList{"A1=3", "B1=1"}));
    Grid *grid = form.grid();
    EXPECT_EQ(grid->textMatrix(1, 0), QStringLiteral("A1"));
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("Item A1"));
    // Without a maximum the quantity goes up to the reorder level: 10 - 3 = 7, and 7 at the
    // purchase rate of 2 makes 14.00.
    EXPECT_EQ(grid->textMatrix(1, 2), QStringLiteral("7"));
    EXPECT_EQ(grid->textMatrix(1, 5), QStringLiteral("14.00"));

    // Select All hands back both, after the line already there; B1 is ordered up to its maximum.
    prompt.expectModal(QStringLiteral("frmItemBelowReorder"), [](QObject *o) {
        auto *dlg = qobject_cast<ReorderListForm *>(o);
        dlg->showList();
        // Both rows are marked, so A1 comes back a second time and is added as a new line instead
        // of being merged with row 1.
        dlg->markAll(true);
        dlg->accept();
        return 1;
    });
    press(Qt::Key_F8);
    EXPECT_EQ(grid->textMatrix(2, 0), QStringLiteral("A1"));
    EXPECT_EQ(grid->textMatrix(3, 0), QStringLiteral("B1"));
    // The maximum of 8 counts here and not the level of 5: 8 - 1 = 7, where the level would give
    // 4.
    EXPECT_EQ(grid->textMatrix(3, 2), QStringLiteral("7"));
    EXPECT_EQ(form.currentOrder().lines.size(), 3);
}

TEST_P(PurchaseOrderFormTest, PreviewAndPrintTheOrderShown)
{
    // With a single order saved, it is the one the form shows on opening, and so the one printed
    // without choosing.
    saveNew(order(QStringLiteral("V1"), {line("A1", 1, 1)}));
    QList<OrderPrintCall> calls;
    // Print calls are only recorded. The earlier printer must be put back before calls goes out of
    // scope.
    const OrderPrinter previous = setOrderPrinter([&calls](const OrderPrintCall &c) { calls << c; });
    PurchaseOrderForm form;
    form.show();
    // Preview is clicked first and print second, and the recorded calls are checked in that order.
    QTest::mouseClick(child<QPushButton>(form, "Command1"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(form, "mdprint"), Qt::LeftButton);
    setOrderPrinter(previous);
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].billNo, QStringLiteral("PO000001"));
    EXPECT_TRUE(calls[0].preview);
    EXPECT_EQ(calls[1].billNo, QStringLiteral("PO000001"));
    EXPECT_FALSE(calls[1].preview);
}

// A text that is no item code: a group, then several of its items; the first fills the line, the others
// wait and each fills the next line when the one before is done.
TEST_P(PurchaseOrderFormTest, ItemsPickedTogetherFillTheNextLines)
{
    conn().execute(QStringLiteral("INSERT INTO igroup (code, name) VALUES ('G1', 'Tablets')"));
    // Three items share the group, so there is something to pick from once the group is chosen.
    conn().execute(QStringLiteral("UPDATE item SET grp = 'G1' WHERE code IN ('B1', 'C1', 'D1')"));
    QStringList captions;
    // Answers by the kind of request: a stored code is confirmed, a request for the group table
    // gets G1, and one that allows several items gets three. For those the first is returned as
    // the code and the rest are left in chosen for the form to queue.
    const LookupDoor plain = setLookupDoor([this, &captions](const LookupRequest &req) {
        captions << req.caption;
        LookupResult r;
        if (const auto stored = findStoredCode(req, conn())) {
            r.code = *stored;
        } else if (req.table.compare(QLatin1String("IGROUP"), Qt::CaseInsensitive) == 0) {
            r.code = QStringLiteral("G1");
        } else if (req.multiple && req.chosen) {
            *req.chosen = {QStringLiteral("B1"), QStringLiteral("D1"), QStringLiteral("C1")};
            r.code = req.chosen->takeFirst();
        }
        return r;
    });
    PurchaseOrderForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    QTest::mouseClick(child<QPushButton>(form, "CMDADD"), Qt::LeftButton);
    Grid *grid = form.grid();
    grid->setFocus();
    grid->setCurrent(1, 0);
    // "tab" is the code of no item, so the form asks for a group and then for items, as the two
    // captions show.
    type(QStringLiteral("tab"));
    press(Qt::Key_Return);
    EXPECT_EQ(captions, (QStringList{"Choose Group ", "Choose Items  "}));
    EXPECT_EQ(grid->textMatrix(1, 0), QStringLiteral("B1"));
    EXPECT_EQ(form.queuedItems(), (QStringList{"D1", "C1"}));
    // Six Enters finish the line with its quantity and rate untouched. Only then does the next
    // queued item, D1, take row 2, leaving C1 in the queue.
    for (int i = 0; i < 6; ++i)
        press(Qt::Key_Return); // quantity, scheme quantity and rate: the line is done
    EXPECT_EQ(grid->textMatrix(2, 0), QStringLiteral("D1"));
    EXPECT_EQ(grid->textMatrix(2, 1), QStringLiteral("Item D1"));
    EXPECT_EQ(form.queuedItems(), QStringList{"C1"});
    // The tab's Add takes the last one onto a new line.
    QTest::mouseClick(child<QPushButton>(form, "add"), Qt::LeftButton);
    EXPECT_EQ(grid->textMatrix(3, 0), QStringLiteral("C1"));
    EXPECT_TRUE(form.queuedItems().isEmpty());
    // Puts the fixture's door back while captions still exists; TearDown later restores the one
    // before that.
    setLookupDoor(plain);
}

TEST_P(PurchaseOrderFormTest, AgainstFormListsTheCategorysFormsAndLayoutButtons)
{
    // Only form1 and form3 are filled, so the list must hold two entries and none for the form
    // left out.
    conn().execute(
        QStringLiteral("INSERT INTO stax (code, name, tax, form1, form3) VALUES ('CST', 'Central', 2, "
                       "'C', 'H')"));
    PurchaseOrderForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    QTest::mouseClick(child<QPushButton>(form, "CMDADD"), Qt::LeftButton);
    auto *category = child<QLineEdit>(form, "tsaletaxcatg");
    auto *forms = child<QComboBox>(form, "tagform");
    // The category is checked twice on purpose: a list that is added to without being cleared
    // would end up with four entries.
    for (int i = 0; i < 2; ++i) {
        category->setFocus();
        category->setText(QStringLiteral("CST"));
        press(Qt::Key_Tab);
    }
    // Validated twice, the category's forms are listed once.
    ASSERT_EQ(forms->count(), 2);
    EXPECT_EQ(forms->itemText(0), QStringLiteral("C"));
    EXPECT_EQ(forms->itemText(1), QStringLiteral("H"));

    prompt.expectMessage(QStringLiteral("Layout Setting is Saved"));
    QTest::mouseClick(child<QPushButton>(form, "cmdSaveLAyout"), Qt::LeftButton);
    // Read from the database, so the layout has really been stored and not just reported as saved.
    // After the default is restored the entry must be gone.
    EXPECT_TRUE(isTagSaved(QStringLiteral("FRMPURORD_PE"), &conn()));
    prompt.expectMessage(QStringLiteral("Are You Sure to Change to Default Layout ?"), Answer::Yes);
    prompt.expectMessage(QStringLiteral("Default Settings Applied"));
    QTest::mouseClick(child<QPushButton>(form, "cmdresstoredefault"), Qt::LeftButton);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(isTagSaved(QStringLiteral("FRMPURORD_PE"), &conn()));
}

TEST_P(PurchaseOrderFormTest, VendorRateListPrintsTheSavedRates)
{
    conn().execute(QStringLiteral("UPDATE item SET prate = 3 WHERE code = 'A1'"));
    // A1 goes in the regular way. ZZ is then inserted directly, as a rate whose item has no master
    // record.
    saveVendorRates(QStringLiteral("V1"), {{.icode = QStringLiteral("A1"), .rate = 4}}, &conn());
    conn().execute(QStringLiteral("INSERT INTO vendoritemrate (acode, icode, rate) VALUES ('V1', 'ZZ', 9)"));
    VendorRateForm form;
    showVendorRates(form);

    QStringList printed, captions;
    QString title;
    // Rows are written as code, name, base price and vendor price. A null base price becomes an
    // empty text, so it can be told from a price of 0.
    const ColumnReportSender previous = setColumnReportSender([&](int, ColumnReport &rep) {
        for (const ReportColumn &c : rep.columns)
            captions << c.caption;
        for (rep.rows.moveFirst(); !rep.rows.eof(); rep.rows.moveNext())
            printed << rep.rows.text(QStringLiteral("icode")).trimmed() + QLatin1Char('|') +
                           rep.rows.text(QStringLiteral("name")) + QLatin1Char('|') +
                           (rep.rows.value(QStringLiteral("prate")).isNull()
                                ? QString()
                                : plainNumber(rep.rows.number(QStringLiteral("prate")))) +
                           QLatin1Char('|') + plainNumber(rep.rows.number(QStringLiteral("rate")));
        title = rep.headings[0];
    });
    // Widths are set under F5; a width of 0 leaves its column out.
    QTest::keyClick(form.grid(), Qt::Key_F5);
    ASSERT_TRUE(form.widthFrame()->isVisible());
    // Width 0 removes the base price from the captions only. The rows still carry prate, which is
    // why 3 appears among the printed values.
    child<QLineEdit>(form, "zqBprice")->setText(QStringLiteral("0"));
    form.printFrame()->print(0);
    EXPECT_EQ(title, QStringLiteral("Rate list for First Vendor (V1)"));
    EXPECT_EQ(captions, (QStringList{"Item Code", "Item Name", "Vendor Price"}));
    // An item no longer in the master prints with an empty name and base price.
    EXPECT_EQ(printed, (QStringList{"A1|Item A1|3|4", "ZZ|||9"}));

    // A committed edit holds the print back until it is saved.
    Grid *grid = form.grid();
    // Column 3 is the vendor's rate. Enter commits the new 5 to the grid, which is enough to count
    // as unsaved.
    grid->setCurrent(1, 3);
    grid->setFocus();
    type(QStringLiteral("5"));
    press(Qt::Key_Return);
    // The sender appends, so the list is emptied first; staying empty then proves that the second
    // print sent nothing.
    printed.clear();
    prompt.expectMessage(QStringLiteral(" First Save current data"));
    form.printFrame()->print(0);
    EXPECT_TRUE(printed.isEmpty());
    prompt.expectMessage(QStringLiteral("Saved Sucessfully"));
    QTest::mouseClick(child<QPushButton>(form, "CMDOK"), Qt::LeftButton);
    form.printFrame()->print(0);
    setColumnReportSender(previous);
    // value(0) gives an empty string when nothing was printed, so the check fails cleanly where an
    // index would be out of range.
    EXPECT_EQ(printed.value(0), QStringLiteral("A1|Item A1|3|5"));
}

DRAV_DB_TEST_KINDS(PurchaseOrderFormTest);

} // namespace

// OK over an order's line whose item was keyed and whose quantity was never typed asks that line's
// zero-quantity question first, No the default: No saves nothing and puts the keyboard in that quantity;
// Yes saves the line at 0.
TEST_P(PurchaseOrderFormTest, OkOverALineOfNoQuantityAsksItsZeroQuestionFirst)
{
    PurchaseOrderForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    QTest::mouseClick(child<QPushButton>(form, "CMDADD"), Qt::LeftButton);
    ASSERT_TRUE(form.isEntering());
    child<QLineEdit>(form, "cno")->setFocus();
    type(QStringLiteral("V1"));
    press(Qt::Key_Tab);
    Grid *grid = form.grid();
    grid->setFocus();
    grid->setCurrent(1, 0);
    type(QStringLiteral("A1"));
    // Enter accepts the code and moves to the quantity. No figure is typed there, so the cell
    // still counts as a zero quantity.
    press(Qt::Key_Return); // on to the quantity, left as it is
    ASSERT_EQ(grid->textMatrix(1, 0), QStringLiteral("A1"));
    ASSERT_TRUE(isZeroQtyText(grid->textMatrix(1, 2)));
    // Works OK by the keyboard, focus first and then Enter, so the focus checked afterwards was
    // moved by the form.
    const auto ok = [&] {
        child<QPushButton>(form, "CMDOK")->setFocus();
        press(Qt::Key_Return);
    };
    // Answers with a bare Enter, which takes the default button. Nothing is saved, so that default
    // has to be No.
    prompt.expectEnter(kZeroQtyAsk);
    ok();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(form.isEntering());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM orderm")), 0);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(grid));
    // Row 1, column 2 is the quantity of the line asked about, so the clerk can type it straight
    // away.
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 2);

    // The second time Yes lets the save go on, so the question must come again and be followed by
    // the saved message.
    prompt.expectMessage(kZeroQtyAsk, Answer::Yes);
    prompt.expectMessage(QStringLiteral("Saved successfully"));
    ok();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(form.isEntering());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ordertr WHERE icode = 'A1' AND qty = 0")),
                     1);
}
