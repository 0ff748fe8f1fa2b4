// Keying lines into the sale bill form itself: the sale checks run on Enter, the batch comes from the picker,
// the totals follow.
#include "SaleFormLinesFixture.h"

#include "billing/forms/BatchPicker.h"
#include "billing/forms/LastSalePanel.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/forms/SaleBillReturnList.h"
#include "billing/forms/TaxDetailsFrame.h"
#include "billing/grid/BatchPick.h"
#include "billing/salebill/ItemChecks.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/KeyMacros.h"
#include "core/picklist/LookupCore.h"
#include "core/rights/Rights.h"
#include "core/startup/Users.h"
#include "support/HalfPaise.h"
#include "support/Rows.h"
#include "ui/UiTest.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/AccessKeys.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/Lookup.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

TEST_P(SaleFormLinesTest, ALineIsKeyedWithItsBatchAndTheTotalsFollow)
{
    openNewBill();
    ASSERT_TRUE(form->isEntryMode());
    form->findChild<QLineEdit *>("txtpanel")->setText("PN");
    Grid *grid = form->grid();
    EXPECT_EQ(grid->rows(), 2); // the heading and one line to type into
    grid->setCurrent(1, 0);
    grid->setFocus();
    settle();

    pickBatch("LATE");
    typeKeys(grid, "a");
    typeKeys(nullptr, "1\r");
    showActive(form); // offscreen nothing hands activation back after the picker
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(cell(1, "icode"), "A1");
    EXPECT_EQ(cell(1, "desc"), "Item A1");
    EXPECT_EQ(cell(1, "codefld1"), "LATE");
    EXPECT_EQ(cell(1, "rate"), "55.00"); // the batch's MRP raised by the bill's panel
    EXPECT_EQ(grid->col(), col("qty"));

    // More than the batch holds is refused and the editor stays; within it the line and the bill are priced.
    setting("sysbatvalid", "Y");
    typeKeys(grid, "9");
    prompt.expectMessage(kQtyAboveBatchStock);
    typeKeys(nullptr, "\r");
    EXPECT_TRUE(prompt.allAnswered());
    ASSERT_NE(form->cellEditor()->openEditor(), nullptr);
    typeKeys(nullptr, "3\r");
    EXPECT_EQ(form->cellEditor()->openEditor(), nullptr);
    EXPECT_EQ(cell(1, "amt"), "165.00");
    EXPECT_EQ(form->itemsTotalLabel()->text(), "165.00");
    EXPECT_EQ(form->netBox()->text(), "165.00");
    // Past the line's last column the cursor reaches the items tab's Add; Enter there opens a new line.
    EXPECT_EQ(QApplication::focusWidget(), form->addLineButton());
    typeKeys(nullptr, "\r");
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 0);
    EXPECT_EQ(QApplication::focusWidget(), grid);

    // F6 on the first line takes it out of the bill after the question.
    grid->setCurrent(1, 0);
    prompt.expectMessage("Are you sure you want to delete the entry Item A1", Answer::Yes);
    QTest::keyClick(grid, Qt::Key_F6);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(cell(1, "icode"), "");
    EXPECT_EQ(form->netBox()->text(), "0.00");
}

// A negative rate typed into the line's rate is refused in its cell with the reason, and the editor stays for
// the rate the clerk means; the bill never reaches a save that would not balance.
TEST_P(SaleFormLinesTest, ANegativeRateIsRefusedInItsCell)
{
    openNewBill();
    Grid *grid = form->grid();
    grid->setCurrent(1, 0);
    grid->setFocus();
    settle();
    pickBatch("LATE");
    typeKeys(grid, "a");
    typeKeys(nullptr, "1\r");
    showActive(form);
    typeKeys(nullptr, "2\r");
    grid->setCurrent(1, col("rate"));
    grid->setFocus();
    typeKeys(grid, "-");
    prompt.expectMessage(kNegativeRate);
    typeKeys(nullptr, "5\r");
    EXPECT_TRUE(prompt.allAnswered());
    ASSERT_NE(form->cellEditor()->openEditor(), nullptr);
    EXPECT_EQ(cell(1, "rate"), "50.00"); // the batch's MRP, as the line had it
    prompt.expectMessage("Do you want to update sale rate in Master", Answer::No);
    typeKeys(nullptr, "40\r");
    EXPECT_EQ(form->cellEditor()->openEditor(), nullptr);
    EXPECT_EQ(cell(1, "rate"), "40.00");
    EXPECT_EQ(cell(1, "amt"), "80.00");
}

// A rate typed past its places shows as typed and is refused in words at Enter, never cut to another
// figure: the rate cell keeps the text selected, the line keeps its rate, and the rate typed over it is the
// line's, with the amount following it.
TEST_P(SaleFormLinesTest, ATypedRatePastItsPlacesIsRefusedNotCut)
{
    openNewBill();
    Grid *grid = form->grid();
    grid->setCurrent(1, 0);
    grid->setFocus();
    settle();
    pickBatch("LATE");
    typeKeys(grid, "a");
    typeKeys(nullptr, "1\r");
    showActive(form);
    typeKeys(nullptr, "2\r");
    const struct {
        const char *typed, *mended, *rate, *amt;
    } cases[] = {{"1.005", "1.01", "1.01", "2.02"}, {"2.675", "2.67", "2.67", "5.34"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        grid->setCurrent(1, col("rate"));
        grid->setFocus();
        const QString rateBefore = cell(1, "rate");
        const QString typed = QString::fromLatin1(c.typed);
        typeKeys(grid, typed.left(1));
        prompt.expectMessage(QStringLiteral("with at most 2 decimal places: the text \"%1\"").arg(typed));
        typeKeys(nullptr, typed.mid(1) + QLatin1Char('\r'));
        EXPECT_TRUE(prompt.allAnswered());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->selectedText(), typed);
        EXPECT_EQ(cell(1, "rate"), rateBefore);
        prompt.expectMessage("Do you want to update sale rate in Master", Answer::No);
        typeKeys(nullptr, QString::fromLatin1(c.mended) + QLatin1Char('\r'));
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(cell(1, "rate"), c.rate);
        EXPECT_EQ(cell(1, "amt"), c.amt);
    }
}

// A typed text that is no item code opens the item list at that text in the list's order (by name), so that
// one more Enter takes the item.
TEST_P(SaleFormLinesTest, TheItemListOpensAtTheTypedText)
{
    item("PAR1", {{"name", "Paracetamol 500"}, {"rate", 2}});
    item("ZN1", {{"name", "Zinc"}, {"rate", 3}});
    const LookupDoor before = setLookupDoor(showLookup);
    openNewBill();
    Grid *grid = form->grid();
    grid->setCurrent(1, 0);
    grid->setFocus();
    QString landedOn;
    keyIntoItemList("PAR", [&landedOn](Grid *list) { landedOn = list->textMatrix(list->row(), 1); });
    EXPECT_EQ(landedOn, "Paracetamol 500");
    EXPECT_EQ(cell(1, "icode"), "PAR1");
    EXPECT_EQ(cell(1, "desc"), "Paracetamol 500");
    setLookupDoor(before);
}

// Codes that a look-up could take for another item: a code that begins a name, a code of digits beside a
// name that begins with a digit, a code that begins another code, a code typed in lower case. Typed whole
// into the item cell each is taken as it is; typed into the item list that a first letter opened, the whole
// code lands on its own row before any name that begins with it.
TEST_P(SaleFormLinesTest, AWholeItemCodeTypedTakesThatItemInTheCellAndInTheList)
{
    for (const auto &[code, name] :
         {std::pair{"PARA", "Paracetamol 500"}, std::pair{"PA", "Amlodipine 5"},
          std::pair{"CAL", "Shelcal 500"}, std::pair{"CP", "Calpol 250"},
          std::pair{"8901234", "Vitamin B Complex"}, std::pair{"ORS", "8 Hour ORS"}})
        item(QString::fromLatin1(code), {{"name", QString::fromLatin1(name)}, {"rate", 2}});
    const LookupDoor before = setLookupDoor(showLookup);
    const struct {
        const char *opening; // typed into the cell; with `inList`, Enter there opens the list
        const char *inList;  // typed into the list, or nothing
        const char *code;
        const char *name;
    } cases[] = {
        {"CAL", nullptr, "CAL", "Shelcal 500"},
        {"8901234", nullptr, "8901234", "Vitamin B Complex"},
        {"PA", nullptr, "PA", "Amlodipine 5"},
        {"PARA", nullptr, "PARA", "Paracetamol 500"},
        {"cal", nullptr, "CAL", "Shelcal 500"},
        {"C", "AL", "CAL", "Shelcal 500"},
        {"8", "901234", "8901234", "Vitamin B Complex"},
        {"P", "A", "PA", "Amlodipine 5"},
        {"P", "ARA", "PARA", "Paracetamol 500"},
        {"c", "al", "CAL", "Shelcal 500"},
        {"8", " Hour", "ORS", "8 Hour ORS"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.opening) + "|" + (c.inList ? c.inList : ""));
        delete form;
        openNewBill();
        Grid *grid = form->grid();
        grid->setCurrent(1, 0);
        grid->setFocus();
        QString landedOn;
        if (c.inList) {
            prompt.expectModal("lISTfORM", [&c, &landedOn](QObject *o) {
                auto *list = qobject_cast<ListForm *>(o);
                showActive(list);
                typeKeys(list->grid(), QString::fromLatin1(c.inList));
                landedOn = list->grid()->textMatrix(list->grid()->row(), 1);
                typeKeys(nullptr, "\r");
                return list->result();
            });
        }
        // Any list opened for a whole code is a question no script expects: the test fails on it.
        const QString opening = QString::fromLatin1(c.opening);
        typeKeys(grid, opening.left(1));
        typeKeys(nullptr, opening.mid(1) + QLatin1Char('\r'));
        showActive(form);
        EXPECT_TRUE(prompt.allAnswered());
        if (c.inList) {
            EXPECT_EQ(landedOn, c.name);
        }
        EXPECT_EQ(cell(1, "icode"), c.code);
        EXPECT_EQ(cell(1, "desc"), c.name);
    }
    setLookupDoor(before);
}

// A repeat customer's item shows its last sale over the bill as the code is taken; the keys typed straight
// after the code, with no pause, are the line's quantity and the next line's code, never the panel's.
TEST_P(SaleFormLinesTest, AnItemsLastSaleShownWhileKeysComeTakesNoneOfThem)
{
    for (const auto &[code, name] : {std::pair{"CAL", "Shelcal 500"}, std::pair{"CP", "Calpol 250"}})
        item(QString::fromLatin1(code), {{"name", QString::fromLatin1(name)}, {"rate", 2}});
    const QDateTime earlier(QDate(2026, 5, 1), QTime(10, 0));
    rows::bill(QStringLiteral("S1"), "SA").set("creationdate", earlier).acode("OTHER").insert(conn());
    stockRow("S1", "SA", "CAL", "I", 1, {}, {{"rate", 2}, {"date", earlier}});
    for (const char *code : {"CAL", "CP"})
        stockRow("P1", "PU", QString::fromLatin1(code), "R", 100, {}, {{"date", earlier}});
    const LookupDoor before = setLookupDoor(showLookup);
    openNewBill();
    Grid *grid = form->grid();
    grid->setCurrent(1, 0);
    grid->setFocus();
    // Any list or question here would be one no script expects: the test fails on it.
    typeKeys(grid, QStringLiteral("C"));
    typeKeys(nullptr, QStringLiteral("AL\r"));
    ASSERT_TRUE(form->lastSalePanel()->isShown());
    typeKeys(nullptr, QStringLiteral("3\r\rCP\r4\r"));
    showActive(form);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(cell(1, "icode"), "CAL");
    EXPECT_EQ(cell(1, "qty").toDouble(), 3);
    EXPECT_EQ(cell(2, "icode"), "CP");
    EXPECT_EQ(cell(2, "qty").toDouble(), 4);
    setLookupDoor(before);
}

// "Show Balance in Sale" puts each item's stock balance after its group in the sale form's item list; the
// credit twin's list never shows it.
TEST_P(SaleFormLinesTest, TheItemListShowsTheBalanceWhereTheSettingAsks)
{
    item("PAR1", {{"name", "Paracetamol 500"}, {"rate", 2}, {"Balance", 37}});
    const LookupDoor before = setLookupDoor(showLookup);
    struct Case {
        bool twin;
        const char *setting;
        bool balance;
    };
    for (const Case c : {Case{false, "Y", true}, Case{false, "N", false}, Case{true, "Y", false}}) {
        SCOPED_TRACE(std::string(c.twin ? "credit twin, " : "sale, ") + c.setting);
        setting("syshwblsl", QString::fromLatin1(c.setting));
        delete form;
        form = new SaleBillForm({.creditTwin = c.twin, .screen = QSize(1024, 768)});
        form->setRequest({{"ftype", "SALE"}, {"typeofsale", c.twin ? "CREDIT" : "CASH"}});
        form->load();
        showActive(form);
        form->addButton()->click();
        settle();
        Grid *grid = form->grid();
        grid->setCurrent(1, 0);
        grid->setFocus();
        QStringList headings;
        QString balance;
        keyIntoItemList("PAR", [&](Grid *g) {
            for (int col = 0; col < g->cols(); ++col)
                headings << g->textMatrix(0, col).trimmed().toLower();
            const int at = int(headings.indexOf("balance"));
            if (at >= 0) balance = g->textMatrix(g->row(), at).trimmed();
        });
        ASSERT_GE(headings.size(), 4) << headings.join(',').toStdString();
        EXPECT_EQ(headings.mid(0, 3), QStringList({"code", "name", "grp"}));
        EXPECT_EQ(headings.at(3), c.balance ? "balance" : "rate") << headings.join(',').toStdString();
        EXPECT_EQ(headings.contains("balance"), c.balance);
        if (c.balance) {
            EXPECT_EQ(toNumber(balance), 37);
        }
        EXPECT_EQ(cell(1, "icode"), "PAR1");
    }
    setLookupDoor(before);
}

// An item taken shows its lines in the latest sale of any party over the bill (with a panel, at the panel's
// rate today); the next key or a change of page takes the panel away, and each page takes the cursor to its
// start with the F12 help saying what F12 does from there.
TEST_P(SaleFormLinesTest, AnItemTakenShowsItsLastSaleAndThePagesTakeTheCursorToTheirStart)
{
    const QDateTime earlier(QDate(2026, 5, 1), QTime(10, 0)), latest(QDate(2026, 6, 1), QTime(10, 0));
    for (const auto &[billNo, created] : {std::pair{"S1", earlier}, std::pair{"S2", latest}})
        rows::bill(QString::fromLatin1(billNo), "SA")
            .set("creationdate", created)
            .acode("OTHER")
            .insert(conn());
    stockRow("S1", "SA", "A1", "I", 1, "LATE", {{"rate", 40}, {"date", earlier}});
    stockRow("S2", "SA", "A1", "I", 1, "LATE", {{"rate", 45}, {"sno", 1}, {"date", latest}});
    stockRow("S2", "SA", "A1", "I", 2, "LATER",
             {{"rate", 46}, {"sno", 2}, {"date", latest}, {"expdt", QVariant()}});
    openNewBill();
    Grid *grid = form->grid();
    const auto keyItem = [&](int row, const char *code, const char *batch) {
        if (row > 1) form->addLineButton()->click(); // a new line, the cursor on its item
        ASSERT_EQ(grid->row(), row);
        grid->setCurrent(row, 0);
        grid->setFocus();
        if (batch) pickBatch(QString::fromLatin1(batch));
        const QString typed = QString::fromLatin1(code);
        typeKeys(grid, typed.left(1));
        typeKeys(nullptr, typed.mid(1) + QLatin1Char('\r'));
        showActive(form);
        EXPECT_TRUE(prompt.allAnswered());
    };
    LastSalePanel *panel = form->lastSalePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isShown());
    keyItem(1, "a1", "LATE");
    ASSERT_TRUE(panel->isShown());
    EXPECT_EQ(panel->objectName(), "frmLastBill");
    const Grid *last = panel->grid();
    EXPECT_EQ(last->objectName(), "gridlastsale");
    const QStringList headings = {"Bill No", "Item Code", "Bill Date", "Rate", "Batch No", "Expiry Date"};
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(last->textMatrix(0, c), headings.at(c));
    ASSERT_EQ(last->rows(), 3); // the two rows of the latest bill only
    const QStringList first = {last->textMatrix(1, 0), last->textMatrix(1, 1), last->textMatrix(1, 2),
                               last->textMatrix(1, 3), last->textMatrix(1, 4)};
    EXPECT_EQ(first, (QStringList{"S2", "A1", fmtDate(latest, "dd/MMM/yyyy"), "45", "LATE"}));
    EXPECT_EQ(last->textMatrix(2, 4), "LATER");
    EXPECT_EQ(last->textMatrix(2, 5), ""); // no expiry kept: none shown
    // The next key takes it away.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
    EXPECT_FALSE(panel->isShown());

    // With a panel on the bill, the rate is the panel's for the item today; a change of page hides it too.
    form->findChild<QLineEdit *>("txtpanel")->setText("PN");
    keyItem(2, "a1", "LATE");
    ASSERT_TRUE(panel->isShown());
    // The item's own rate, the panel naming none of its own; not the 45 and 46 billed then.
    EXPECT_EQ(last->textMatrix(1, 3), "50");
    EXPECT_EQ(last->textMatrix(2, 3), "50");
    form->tabs()->setCurrentIndex(1);
    EXPECT_FALSE(panel->isShown());
    form->tabs()->setCurrentIndex(0);
    // An item never sold: the headings and one empty row.
    keyItem(3, "b1", nullptr);
    ASSERT_TRUE(panel->isShown());
    EXPECT_EQ(last->rows(), 2);
    EXPECT_EQ(last->textMatrix(1, 0), "");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);

    // F12 shows the other information with the cursor on its first field; F9 the items, on the first
    // line's first cell whichever line was edited last.
    auto *f12Help = form->findChild<QLabel *>("Label8_17");
    ASSERT_NE(f12Help, nullptr);
    grid->setCurrent(3, col("qty"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    settle();
    EXPECT_EQ(form->tabs()->currentIndex(), 1);
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(form->tabs()->widget(1)->isAncestorOf(focus)) << focus->objectName().toStdString();
    EXPECT_EQ(f12Help->text(), "F12: For Part Payment");
    QTest::keyClick(focus, Qt::Key_F9);
    settle();
    EXPECT_EQ(form->tabs()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 0);
    EXPECT_EQ(f12Help->text(), "F12: Other information");
}

// A quantity of 0 is asked about on a return as on a sale: typed, or the quantity cell passed by Enter as
// the line left it, keyed straight after the item's code.
TEST_P(SaleFormLinesTest, AZeroQuantityIsAskedAboutOnAReturnAsOnASale)
{
    for (const char *kind : {"SALE", "SALERETU"}) {
        for (const bool typed : {true, false}) {
            SCOPED_TRACE(std::string(kind) + (typed ? " typed 0" : " passed by Enter"));
            Grid *grid = startFirstLine(kind);
            typeKeys(grid, "B");
            typeKeys(nullptr, "1\r");
            ASSERT_EQ(cell(1, "icode"), "B1");
            // An item not kept by batch goes from its code to its quantity on both.
            ASSERT_EQ(grid->col(), col("qty"));
            prompt.expectMessage(kZeroQtyAsk, Answer::No);
            if (typed) {
                typeKeys(grid, "0");
                typeKeys(nullptr, "\r");
            } else {
                typeKeys(grid, "\r");
            }
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_EQ(grid->col(), col("qty")) << "No keeps the cursor on the quantity";
        }
    }
}

// A line keyed blind goes the same road on a return as on a sale: an item not kept by batch passes the
// batch cell, so the key after its code is its quantity. An item kept by batch that was never sold offers the
// batches it holds: one picked goes in and the cursor goes on to the quantity; with none picked the return
// waits at the batch cell, which takes a batch typed by hand and, left empty, offers the batches again and
// refuses with a word. The line never goes without a batch.
TEST_P(SaleFormLinesTest, AReturnLineIsKeyedAsASaleLine)
{
    const auto escapePicker = [this] {
        prompt.expectModal("frmBATCHWISE", [](QObject *o) {
            auto *picker = qobject_cast<BatchPicker *>(o);
            showActive(picker);
            QTest::keyClick(picker->ownGrid(), Qt::Key_Escape);
            return picker->result().has_value() ? 1 : 0;
        });
    };
    const struct Case {
        const char *kind;
        const char *keys;
        std::function<void()> script; // the pickers and messages the keys meet, in order
        const char *batch, *qty;
        const char *waitsIn; // the cell the cursor waits in; null: the line is done
    } cases[] = {
        {"SALE", "B1\r3\r", [] {}, "", "3", nullptr},
        {"SALERETU", "B1\r3\r", [] {}, "", "3", nullptr},
        {"SALERETU", "A1\r", [this] { pickBatch("LATER"); }, "LATER", "0", "qty"},
        {"SALERETU", "A1\r\r",
         [&, this] {
             escapePicker();
             escapePicker();
             prompt.expectMessage("Sorry Batch No Not Blank For Item A1");
         },
         "", "0", "codefld1"},
        {"SALERETU", "A1\r\r",
         [&, this] {
             escapePicker();
             pickBatch("LATE");
         },
         "LATE", "0", "qty"},
        {"SALERETU", "A1\rOLD1\r2\r",
         [&] {
             escapePicker();
             escapePicker();
         },
         "OLD1", "2", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.keys);
        Grid *grid = startFirstLine(c.kind);
        c.script();
        const QString keys = QString::fromLatin1(c.keys);
        typeKeys(grid, keys.left(1));
        for (const QChar k : keys.mid(1)) {
            // A picker was the active window; offscreen nothing hands activation back.
            if (!QApplication::focusWidget()) showActive(form);
            typeKeys(nullptr, k);
        }
        EXPECT_EQ(cell(1, "codefld1"), c.batch);
        EXPECT_EQ(toNumber(cell(1, "qty")), toNumber(QString::fromLatin1(c.qty)));
        if (c.waitsIn)
            EXPECT_EQ(grid->col(), col(c.waitsIn));
        else // past the line's last cell the keyboard is on the items tab's Add
            EXPECT_EQ(QApplication::focusWidget(), form->addLineButton());
        EXPECT_TRUE(prompt.allAnswered());
    }
}

TEST_P(SaleFormLinesTest, AnItemWaitingFromAListIsCheckedOnAdd)
{
    openNewBill();
    Grid *grid = form->grid();
    grid->setCurrent(1, 0);
    grid->setFocus();
    typeKeys(grid, "B");
    typeKeys(nullptr, "1\r");
    ASSERT_EQ(cell(1, "icode"), "B1");
    typeKeys(grid, "2");
    typeKeys(nullptr, "\r");
    EXPECT_EQ(cell(1, "amt"), "24.00");

    // Two more items were chosen together with the first; each press of Add enters the next.
    form->engine().pendingPicks()->append({"B1", "NOSUCH"});
    form->addLineButton()->setFocus();
    typeKeys(nullptr, "\r");
    EXPECT_EQ(cell(2, "icode"), "B1");
    EXPECT_EQ(cell(2, "desc"), "Item B1");
    EXPECT_EQ(grid->col(), col("qty"));
    EXPECT_EQ(form->engine().pendingPicks()->size(), 1);
}

TEST_P(SaleFormLinesTest, ASavedBillIsOnlyShownAndAStandInReplacesItsCheck)
{
    // A stand-in check of the same name runs in place of the program's own.
    int runs = 0;
    openNewBill({{"CHKITEMVALID", [&runs](CellCall &call) {
                      ++runs;
                      call.editorText = call.editorText.toUpper();
                      return CellAnswer::Accept;
                  }}});
    Grid *grid = form->grid();
    grid->setCurrent(1, 0);
    grid->setFocus();
    typeKeys(grid, "z");
    typeKeys(nullptr, "\r");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(cell(1, "icode"), "Z");

    // Out of entry mode no cell opens and no line goes.
    form->cancelButton()->click();
    settle();
    ASSERT_FALSE(form->isEntryMode());
    grid->setCurrent(1, 0);
    grid->setFocus();
    typeKeys(grid, "b");
    EXPECT_EQ(form->cellEditor()->openEditor(), nullptr);
    EXPECT_FALSE(form->addLineButton()->isEnabled());
}

// A sale return of an admitted patient takes its lines from what the patient still holds: marked rows come
// back with quantity 0, the bill's expiry format, and a batch never sold on a bill keeps its line at rate 0.
TEST_P(SaleFormLinesTest, AReturnTakesTheMarkedMedicinesOfThePatient)
{
    setting("sylinkzu", "Y");
    setting("syisipd", "Y");
    const QString patient = "P'1"; // typed by the user: a quote must not upset anything
    const auto bill = [this](const QString &no, const QString &tc, const QString &patNo) {
        rows::bill(no, tc).set("patno", patNo).insert(conn());
    };
    const QDateTime march(QDate(2028, 3, 31), QTime(0, 0));
    bill("S1", "SA", patient);
    stockRow("S1", "SA", "A1", "I", 5, "LATE", {{"rate", 50}, {"expdt", march}, {"taxp", 12}});
    bill("S2", "SA", patient);
    stockRow("S2", "SA", "A1", "I", 1, "LATE",
             {{"rate", 52}, {"expdt", QDateTime(QDate(2028, 1, 31), QTime(0, 0))}, {"taxp", 5}});
    bill("R1", "SR", patient);
    stockRow("R1", "SR", "A1", "R", 2, "LATE", {{"rate", 52}});
    bill("I1", "IS", patient); // reached the patient on no sale bill
    stockRow("I1", "IS", "B1", "I", 3, "B1X");
    bill("S9", "SA", "P2"); // another patient's
    stockRow("S9", "SA", "A1", "I", 9, "LATE", {{"rate", 99}});

    prompt.expectMessage("Unable to connect to ZU Database");
    form = new SaleBillForm({.screen = QSize(1024, 768)});
    form->setRequest({{"ftype", "SALERETU"}, {"typeofsale", "CASH"}});
    form->load();
    showActive(form);
    form->addButton()->click();
    ASSERT_TRUE(form->isEntryMode());
    form->findChild<QLineEdit *>("TPatno")->setText(patient);

    prompt.expectModal("frmMedRet", [](QObject *o) {
        auto *list = qobject_cast<IssuedMedicineList *>(o);
        showActive(list);
        Grid *g = list->grid();
        EXPECT_EQ(g->rows(), 3);
        for (int r = 1; r < g->rows(); ++r) {
            if (g->textMatrix(r, IssuedMedicineList::Code) == "A1") {
                EXPECT_EQ(g->textMatrix(r, IssuedMedicineList::Qty), "4");
                EXPECT_EQ(g->textMatrix(r, IssuedMedicineList::Rate), "52"); // the highest of each on its own
                EXPECT_EQ(g->textMatrix(r, IssuedMedicineList::Expiry), "31/Mar/2028");
                EXPECT_EQ(g->textMatrix(r, IssuedMedicineList::Tax), "12");
            } else {
                EXPECT_EQ(g->textMatrix(r, IssuedMedicineList::Code), "B1");
                EXPECT_EQ(g->textMatrix(r, IssuedMedicineList::Rate), "");
            }
        }
        // Enter marks and moves on; on the last row it marks and stays; F5 confirms.
        g->setCurrent(1, 0);
        QTest::keyClick(g, Qt::Key_Return);
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_TRUE(list->isMarked(1));
        EXPECT_TRUE(list->isMarked(2));
        EXPECT_EQ(g->row(), 2);
        QTest::keyClick(g, Qt::Key_F5);
        return list->result();
    });
    form->addLineButton()->click();
    showActive(form);
    EXPECT_TRUE(prompt.allAnswered());

    Grid *grid = form->grid();
    EXPECT_EQ(grid->rows(), 4); // the two taken in the empty line and the next, and a new empty one
    int a1 = 0, b1 = 0;
    for (int r = 1; r <= 2; ++r)
        (cell(r, "icode") == "A1" ? a1 : b1) = r;
    ASSERT_GT(a1, 0);
    ASSERT_GT(b1, 0);
    EXPECT_EQ(cell(a1, "desc"), "Item A1");
    EXPECT_EQ(cell(a1, "codefld1"), "LATE");
    EXPECT_EQ(cell(a1, "qty"), "0");
    EXPECT_EQ(cell(a1, "rate"), "52.00");
    EXPECT_EQ(cell(a1, "EXPDT"), "Mar/2028");
    EXPECT_EQ(cell(b1, "codefld1"), "B1X");
    EXPECT_EQ(cell(b1, "rate"), "0.00");
    EXPECT_EQ(cell(b1, "EXPDT"), "");
    EXPECT_EQ(cell(3, "icode"), "");
    EXPECT_EQ(grid->row(), 1); // on the quantity of the first line taken
    EXPECT_EQ(grid->col(), col("qty"));
}

DRAV_DB_TEST_KINDS(SaleFormLinesTest);

namespace {

// The grid's keys on a keyed line: Alt+F8 tax details, F8 available batches, F10 the stock ledger.
class SaleGridKeysTest : public SaleFormLinesTest {
protected:
    // A new bill with one line of A1 from batch LATE, the cursor on the line's quantity.
    void keyOneLine()
    {
        openNewBill();
        Grid *grid = form->grid();
        grid->setCurrent(1, 0);
        grid->setFocus();
        settle();
        pickBatch("LATE");
        typeKeys(grid, "a");
        typeKeys(nullptr, "1\r");
        showActive(form);
        ASSERT_TRUE(prompt.allAnswered());
        ASSERT_EQ(cell(1, "icode"), "A1");
    }
    void altF8(QWidget *on)
    {
        QTest::keyClick(on, Qt::Key_F8, Qt::AltModifier);
        settle();
    }
};

TEST_P(SaleGridKeysTest, AltF8ShowsTheTaxOfTheLineUnderTheCursor)
{
    openNewBill();
    Grid *grid = form->grid();
    TaxDetailsFrame *frame = form->taxDetailsFrame();
    grid->setCurrent(1, 0);
    grid->setFocus();
    prompt.expectMessage("There are no items in the list to display the tax.");
    altF8(grid);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(frame->isVisible());

    BillGridEngine &e = form->engine();
    e.setText(1, "icode", "B1");
    e.setText(1, "desc", "Item B1");
    e.setText(1, "ItemTaxperInclude", "12.5");
    e.setText(1, "ItemTaxableAmt", "100.456");
    e.setText(1, "ItemTaxAmt", "12.554");
    // A cell being typed is no settled line.
    grid->setCurrent(1, col("qty"));
    ASSERT_TRUE(form->cellEditor()->open(13));
    prompt.expectMessage("No Entry Selected to display the Tax details.");
    altF8(QApplication::focusWidget());
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(frame->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    grid->setFocus();

    altF8(grid);
    ASSERT_TRUE(frame->isVisible());
    EXPECT_DOUBLE_EQ(frame->percentBox()->value(), 12.5);
    EXPECT_DOUBLE_EQ(frame->taxableBox()->value(), 100.46);
    EXPECT_DOUBLE_EQ(frame->taxBox()->value(), 12.55);
    altF8(grid); // a second press hides it, as does its Ok
    EXPECT_FALSE(frame->isVisible());
    altF8(grid);
    frame->findChild<QPushButton *>("cmdoktaxdet")->click();
    EXPECT_FALSE(frame->isVisible());
}

// The tax details show the line's figures to the paisa, halves away from zero on the value the line holds.
TEST_P(SaleGridKeysTest, AltF8RoundsTheLinesFiguresAsTheBillDoes)
{
    openNewBill();
    Grid *grid = form->grid();
    TaxDetailsFrame *frame = form->taxDetailsFrame();
    BillGridEngine &e = form->engine();
    e.setText(1, "icode", "B1");
    for (const HalfPaisa &c : kHalfPaise) {
        SCOPED_TRACE(c.typed);
        const QString held = QString::number(c.typed, 'g', 17);
        for (const char *key : {"ItemTaxperInclude", "ItemTaxableAmt", "ItemTaxAmt"})
            e.setText(1, key, held);
        grid->setCurrent(1, 0);
        grid->setFocus();
        altF8(grid);
        ASSERT_TRUE(frame->isVisible());
        for (NumberBox *box : {frame->percentBox(), frame->taxableBox(), frame->taxBox()})
            EXPECT_DOUBLE_EQ(box->value(), c.rounded);
        altF8(grid);
        EXPECT_FALSE(frame->isVisible());
    }
}

// F8 in the batch cell runs the batch check there and then: a batch in stock is taken with its expiry, any
// other text offers the item's batches, and when none is chosen the cell stays open and empty.
TEST_P(SaleGridKeysTest, F8InTheBatchCellOffersTheItemsBatches)
{
    keyOneLine();
    Grid *grid = form->grid();
    struct Case {
        const char *typed;
        const char *picked; // nullptr: no picker expected; "": the picker closed without a choice
        const char *batch;
        bool editorOpen;
    };
    for (const Case c : {Case{"x", "LATER", "LATER", false}, Case{"late", nullptr, "late", false},
                         Case{"x", "", "", true}}) {
        SCOPED_TRACE(c.typed);
        if (QWidget *open = form->cellEditor()->openEditor()) QTest::keyClick(open, Qt::Key_Escape);
        grid->setCurrent(1, col("codefld1"));
        grid->setFocus();
        if (c.picked) pickBatch(QString::fromLatin1(c.picked));
        typeKeys(grid, QString::fromLatin1(c.typed).left(1));
        typeKeys(nullptr, QString::fromLatin1(c.typed).mid(1));
        ASSERT_EQ(QApplication::focusWidget(), form->cellEditor()->textEditor());
        QTest::keyClick(form->cellEditor()->textEditor(), Qt::Key_F8);
        settle();
        showActive(form);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(form->cellEditor()->openEditor() != nullptr, c.editorOpen);
        if (c.editorOpen) {
            EXPECT_EQ(form->cellEditor()->textEditor()->text(), "");
        }
        EXPECT_EQ(cell(1, "codefld1"), c.batch);
        EXPECT_EQ(cell(1, "EXPDT").isEmpty(), QString::fromLatin1(c.batch).isEmpty());
    }
}

// F10 on a line of a sale opens the stock ledger of its item from the start of the financial year; a line
// without an item, or a bill that is no sale, opens nothing.
TEST_P(SaleGridKeysTest, F10OpensTheStockLedgerOfTheLinesItem)
{
    setting("sylmfnyrst", "01/04/2026");
    keyOneLine();
    Grid *grid = form->grid();
    QVariantMap asked;
    prompt.expectModal("iledger", [&asked](QObject *o) {
        for (const QByteArray &name : o->dynamicPropertyNames())
            asked.insert(QString::fromLatin1(name), o->property(name));
        return 1;
    });
    grid->setCurrent(1, col("rate"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(asked.value("ACCNO").toString(), "A1");
    EXPECT_EQ(asked.value("fdate").toString(), "01/Apr/2026");
    EXPECT_EQ(asked.value("tdate").toString(), "01/Jan/2099");

    // Row 2 has no item: nothing is asked (the script would fail on it).
    form->addLineButton()->click();
    settle();
    grid->setCurrent(grid->rows() - 1, 0);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F10);
    EXPECT_TRUE(prompt.allAnswered());
}

// A user whose menu items of the stock windows are taken away is refused them from the grid's keys in the
// menu right's word, and nothing opens.
TEST_P(SaleGridKeysTest, TheStockWindowsOfTheGridsKeysAreRefusedInTheMenuRightsWord)
{
    keyOneLine();
    UserRecord clerk;
    clerk.userName = QStringLiteral("CLERK");
    clerk.password = clerk.retyped = QStringLiteral("clerk123");
    saveUser(conn(), clerk, true);
    saveMenuRights(conn(), "CLERK", {"mnustockledger", "mnustockinhand"});
    app().userName = QStringLiteral("CLERK");
    app().userLevel = UserLevel::User;
    Grid *grid = form->grid();
    for (const Qt::Key key : {Qt::Key_F10, Qt::Key_F5}) {
        SCOPED_TRACE(key == Qt::Key_F10 ? "F10" : "F5");
        prompt.expectMessage(QStringLiteral("You are not allowed to use this option"));
        grid->setCurrent(1, col("rate"));
        grid->setFocus();
        QTest::keyClick(grid, key);
        settle();
        EXPECT_TRUE(prompt.allAnswered()) << "no stock window asked for";
    }
}

// F5 on a line asks for the stock of its item batch by batch, with the bill's panel, and gives the grid the
// focus back; Ctrl+F12 takes the line's expiry away.
TEST_P(SaleGridKeysTest, F5ShowsTheItemsStockAndCtrlF12ClearsTheExpiry)
{
    keyOneLine();
    Grid *grid = form->grid();
    QVariantMap asked;
    prompt.expectModal("sihanddeatail", [&asked](QObject *o) {
        for (const QByteArray &name : o->dynamicPropertyNames())
            asked.insert(QString::fromLatin1(name), o->property(name));
        return 1;
    });
    grid->setCurrent(1, col("rate"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F5);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(asked.value("icodeval").toString(), "A1");
    EXPECT_EQ(asked.value("toDate").toDate(), QDate(2098, 1, 1));
    EXPECT_EQ(QApplication::focusWidget(), grid);

    ASSERT_FALSE(cell(1, "EXPDT").isEmpty());
    QTest::keyClick(grid, Qt::Key_F12, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(cell(1, "EXPDT").isEmpty());
}

// Ctrl with a key in the description editor types the key's CTRL macro, function and arrow keys by the
// character of their key code (Ctrl+F1 "P", Ctrl+Right "'"); a key without a macro keeps its own meaning.
TEST_P(SaleGridKeysTest, CtrlKeysTypeTheirMacrosInTheDescription)
{
    for (const auto &[k, text] : {std::pair{"P", "Para "}, {"'", "quote"}, {"A", "alpha"}})
        exec("INSERT INTO macrotable (cntrl, mkey, descr) VALUES ('CTRL', ?, ?)", {k, text});
    keyOneLine();
    Grid *grid = form->grid();
    // The sale grid keeps its description closed; a bill whose description is typed opens this editor on it.
    grid->setCurrent(1, col("desc"));
    grid->setFocus();
    QLineEdit *editor = form->cellEditor()->textEditor();
    grid->startEdit(editor, 13);
    ASSERT_EQ(QApplication::focusWidget(), editor);
    editor->clear();
    struct Case {
        Qt::Key key;
        const char *text;
    };
    for (const Case c : {Case{Qt::Key_F1, "Para "}, Case{Qt::Key_Right, "Para quote"},
                         Case{Qt::Key_A, "Para quotealpha"}, Case{Qt::Key_Left, "Para quotealpha"}}) {
        SCOPED_TRACE(int(c.key));
        QTest::keyClick(editor, c.key, Qt::ControlModifier);
        EXPECT_EQ(editor->text(), c.text);
    }
    // Ctrl+Left had no macro and moved the cursor a word back, where typing goes on.
    QTest::keyClick(editor, Qt::Key_Z);
    EXPECT_EQ(editor->text(), "Para zquotealpha");
}

// Stored macros name their key by the character of its key code, in capitals.
TEST(DescriptionMacroKeys, KeysAreNamedByTheCharacterOfTheirKeyCode)
{
    struct Case {
        int key;
        bool keypad;
        QChar macro;
    };
    for (const Case c :
         {Case{Qt::Key_A, false, u'A'}, Case{Qt::Key_7, false, u'7'}, Case{Qt::Key_F1, false, u'P'},
          Case{Qt::Key_F4, false, u'S'}, Case{Qt::Key_F12, false, u'{'}, Case{Qt::Key_Right, false, u'\''},
          Case{Qt::Key_Left, false, u'%'}, Case{Qt::Key_Home, false, u'$'}, Case{Qt::Key_Delete, false, u'.'},
          Case{Qt::Key_1, true, u'A'}, Case{Qt::Key_0, true, u'`'}, Case{Qt::Key_Slash, true, u'O'},
          Case{Qt::Key_Comma, false, QChar()}, Case{Qt::Key_Slash, false, QChar()}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(vbMacroKey(c.key, c.keypad), c.macro);
    }
}

} // namespace

DRAV_DB_TEST_KINDS(SaleGridKeysTest);

// One Enter on a cell not yet touched takes it and moves on; the amounts below the grid show their decimals
// and a leading zero.
TEST_P(SaleGridKeysTest, OneEnterLeavesAnUntouchedCellAndAmountsShowWhole)
{
    keyOneLine();
    Grid *grid = form->grid();
    ASSERT_EQ(grid->col(), col("qty"));
    typeKeys(grid, "3");
    typeKeys(nullptr, "\r");
    ASSERT_EQ(cell(1, "qty"), "3");

    grid->setCurrent(1, col("qty"));
    grid->setFocus();
    settle();
    typeKeys(grid, "\r");
    EXPECT_EQ(form->cellEditor()->openEditor(), nullptr);
    EXPECT_EQ(cell(1, "qty"), "3");
    EXPECT_NE(QApplication::focusWidget() == grid ? grid->col() : -1, col("qty")) << "the cursor moved on";

    EXPECT_EQ(form->amountAfterDiscountBox()->text(), "150.00");
    for (QLineEdit *box : {form->amountAfterDiscountBox(), form->taxAmountBox()}) {
        const QString t = box->text();
        EXPECT_FALSE(t.startsWith(u'.') || t.endsWith(u'.')) << t.toStdString();
    }
}

// A tax category typed in full is taken at once on the sale and on the return, whose stored default is a
// blank the typed code lands beside; the list of categories does not open.
TEST_P(SaleFormLinesTest, ATaxCategoryTypedInFullIsTakenWithoutItsList)
{
    exec("INSERT INTO stax (code, name, tax) VALUES ('VAT', 'Local VAT', 5)");
    struct Case {
        const char *ftype, *defaultSetting;
    };
    for (const Case c : {Case{"SALE", "syisstaxcat"}, Case{"SALERETU", "sysrstaxcat"}}) {
        SCOPED_TRACE(c.ftype);
        setting(QString::fromLatin1(c.defaultSetting), QStringLiteral(" ")); // as a new database stores it
        form = new SaleBillForm({.screen = QSize(1024, 768)});
        form->setRequest({{"ftype", QString::fromLatin1(c.ftype)}, {"typeofsale", "CASH"}});
        form->load();
        showActive(form);
        form->addButton()->click();
        settle();
        ASSERT_TRUE(form->isEntryMode());
        auto *box = form->findChild<QLineEdit *>("tsaletaxcatg");
        box->setFocus();
        box->end(false);
        settle();
        typeKeys(nullptr, QStringLiteral("VAT\r"));
        EXPECT_TRUE(prompt.allAnswered()) << "no list";
        EXPECT_EQ(box->text(), "VAT");
        EXPECT_EQ(form->findChild<QLineEdit *>("tstaxperc")->text(), "5");
        delete form;
        form = nullptr;
    }
}

// Alt+L on the sale form presses List, although the panel's caption claims the letter too; the items tab's
// "&Add" waits, disabled, while the bill's own "&Add" is shown.
TEST_P(SaleFormLinesTest, AltLPressesListNotThePanel)
{
    form = new SaleBillForm({.screen = QSize(1024, 768)});
    form->setRequest({{"ftype", "SALE"}, {"typeofsale", "CASH"}});
    form->load();
    showActive(form);
    auto *panelLabel = form->findChild<QLabel *>("Label21");
    ASSERT_NE(panelLabel, nullptr);
    EXPECT_EQ(panelLabel->text(), "Pane&l");
    EXPECT_EQ(form->listButton()->text(), "&List");
    panelLabel->show(); // the panel is asked for where the hospital is linked
    if (panelLabel->buddy()) panelLabel->buddy()->show();
    settle();
    ASSERT_TRUE(form->listButton()->isVisible());

    // The list of bills of the form, as the counter is set to search them.
    setTun("synwstsrch", "Y");
    for (QWidget *from : {static_cast<QWidget *>(form->addButton()), static_cast<QWidget *>(form->grid())}) {
        SCOPED_TRACE(from->objectName().toStdString());
        int lists = 0;
        prompt.expectModal("frmchooseSaleBill", [&lists](QObject *) {
            ++lists;
            return int(QDialog::Rejected);
        });
        from->setFocus();
        settle();
        ASSERT_EQ(QApplication::focusWidget(), from);
        QTest::keyClick(from, Qt::Key_L, Qt::AltModifier);
        settle();
        EXPECT_EQ(lists, 1);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_NE(QApplication::focusWidget(), panelLabel->buddy());
    }
    EXPECT_EQ(accessKeyClashes(form), QStringList());
}
