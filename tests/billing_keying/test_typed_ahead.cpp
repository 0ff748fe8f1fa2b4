// The sale bill's lines keyed as a barcode scanner or a fast clerk keys them: every key is queued at the
// window before the form has handled any, and the bill comes out as it does at a slow pace.
#include "SaleFormLinesFixture.h"

#include "core/picklist/LookupCore.h"
#include "ui/picklist/Lookup.h"

#include <QDialog>
#include <QLabel>
#include <QTimer>

using namespace drav;
using namespace drav::test;

class TypedAheadSaleTest : public SaleFormLinesTest {
protected:
    void SetUp() override
    {
        SaleFormLinesTest::SetUp();
        // Two items whose codes start alike; the first letter of the second's code begins the first's name.
        item("TST1", {{"name", "Test Tablet"}, {"rate", 3}});
        item("TST2", {{"name", "Zinc Tablet"}, {"rate", 4}});
        stockRow("P1", "PU", "TST1", "R", 50, "", {{"MRP", 3}});
        stockRow("P1", "PU", "TST2", "R", 50, "", {{"MRP", 4}});
        m_lookup = setLookupDoor(showLookup);
        openNewBill();
        form->grid()->setCurrent(1, 0);
        form->grid()->setFocus();
        settle();
    }
    void TearDown() override
    {
        setLookupDoor(m_lookup);
        SaleFormLinesTest::TearDown();
    }
    // The item list, run for real: once every key typed ahead has reached it (its typed key is `typed`), its
    // status line is kept in `said` and it is left with Esc.
    void leaveListOnceTyped(const char *typed, QString *said)
    {
        prompt.expectModal("lISTfORM", [typed, said](QObject *o) {
            auto *list = qobject_cast<ListForm *>(o);
            auto *look = new QTimer(list);
            QObject::connect(look, &QTimer::timeout, list, [list, typed, said] {
                if (list->typedKey() != QLatin1String(typed) || !said->isEmpty()) return;
                *said = list->findChild<QLabel *>("Label1")->text();
                QTest::keyClick(list->grid(), Qt::Key_Escape);
            });
            look->start(10);
            return runForReal(o);
        });
    }
    // Waits for the first line to hold the item.
    bool lineHolds(const char *icode)
    {
        return runUntil([&] { return cell(1, "icode") == QLatin1String(icode); });
    }

private:
    LookupDoor m_lookup;
};

// The item's code, Enter, the batch picker's keys (Enter on the first batch, or Down and Enter) and the
// quantity with Enter, with no pause: the picker takes its keys and the quantity lands in the line.
TEST_P(TypedAheadSaleTest, AQuantityTypedAheadOfTheBatchPickerLandsInTheLine)
{
    struct Case {
        const char *keys;
        const char *batch;
        const char *qty;
        const char *amt;
    };
    const Case cases[] = {{"A1\r\r5\r", "LATE", "5", "250.00"}, {"A1\r\u2193\r3\r", "LATER", "3", "144.00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        const int row = form->grid()->row();
        prompt.expectModal("frmBATCHWISE", runForReal);
        typeAhead(form, QString::fromUtf8(c.keys));
        EXPECT_TRUE(runUntil([&] { return cell(row, "qty") == QLatin1String(c.qty); }))
            << cell(row, "qty").toStdString();
        EXPECT_EQ(cell(row, "icode"), "A1");
        EXPECT_EQ(cell(row, "codefld1"), c.batch);
        EXPECT_EQ(cell(row, "amt"), c.amt);
        EXPECT_TRUE(prompt.allAnswered());
        form->addLineButton()->click();
        settle();
    }
}

// A code typed in full is the item of that code, whatever the speed: straight into the cell, or, where the
// first letters already opened the item list (in name order), through the list, which finds the code.
TEST_P(TypedAheadSaleTest, ACodeTypedAheadGivesItsItemWhereverItsLettersLand)
{
    typeAhead(form, "TST2\r");
    ASSERT_TRUE(lineHolds("TST2"));
    EXPECT_EQ(cell(1, "desc"), "Zinc Tablet");

    form->addLineButton()->click();
    settle();
    ASSERT_EQ(form->grid()->row(), 2);
    prompt.expectModal("lISTfORM", runForReal);
    typeAhead(form, "T\rST2\r");
    EXPECT_TRUE(runUntil([&] { return cell(2, "icode") == QLatin1String("TST2"); }))
        << cell(2, "icode").toStdString();
    EXPECT_EQ(cell(2, "desc"), "Zinc Tablet");
    EXPECT_TRUE(prompt.allAnswered());
}

// Where the list takes the keys, a text that is no name and no code chooses nothing, and the list says so.
TEST_P(TypedAheadSaleTest, ATextThatFindsNothingInTheListChoosesNothing)
{
    QString said;
    leaveListOnceTyped("TQQ", &said);
    prompt.expectMessage("No Item Selected");
    typeAhead(form, "T\rQQ\r");
    EXPECT_TRUE(runUntil([&] { return prompt.allAnswered(); }));
    EXPECT_EQ(said, "TQQ  Value not found");
    EXPECT_EQ(cell(1, "icode"), "");
}

// A text typed into the item cell that is no code and begins no name (a patient's name where the line was
// expected) opens the list on it with nothing to take: the Enters typed on choose no item.
TEST_P(TypedAheadSaleTest, AListOpenedOnATextThatFindsNoItemTakesNone)
{
    QString said;
    leaveListOnceTyped("Walk In2", &said);
    prompt.expectMessage("No Item Selected");
    typeAhead(form, "Walk In\r\r2\r\r");
    EXPECT_TRUE(runUntil([&] { return prompt.allAnswered() || !cell(1, "icode").isEmpty(); }));
    EXPECT_EQ(cell(1, "icode"), "");
    EXPECT_EQ(said, "Walk In2  Value not found");
    EXPECT_TRUE(prompt.allAnswered());
}

DRAV_DB_TEST_KINDS(TypedAheadSaleTest);
