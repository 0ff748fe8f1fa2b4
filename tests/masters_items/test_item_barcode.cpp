/*
 * Follows barcodes from the counter row BAR to the item table, both when an item is saved and when
 * its barcode field is entered or left. Tests place items on chosen numbers to force the series to
 * skip, run out or collide, then read back the item, the form and the counter. The field hooks and
 * the save check separately for duplicates, so both ways are tried. Drawing a number at the save
 * depends on the setting sygmbar, which a test has to switch on for itself.
 */
#include "ItemFixture.h"

#include "core/Utility.h"
#include "core/db/DbAccess.h"

using namespace drav;

namespace {

class ItemBarcode : public ItemTest {
protected:
    QString barcodeOf(const QString &code)
    {
        return lookupValue(QStringLiteral("code"), code, QStringLiteral("item"), QStringLiteral("barcode"),
                           {}, {}, &conn())
            .trimmed();
    }
    // Runs a field hook of the item master on a value; returns whether it was accepted.
    bool field(FakeMaster &f, const char *hook, QString &value)
    {
        // The column is fixed to BARCODE; the value goes by reference, so a proposed number comes
        // back in it.
        return runFieldHook(f, QString::fromLatin1(hook), QStringLiteral("BARCODE"), value);
    }
};

} // namespace

// The counter holds the last number used. From 100005 the next is 100006, but OLD has it, so A1
// gets 100007. The counter moves to the number really given, and B1 goes on with 100008 without
// meeting OLD again.
TEST_P(ItemBarcode, SavedItemsTakeTheNextFreeNumbersOfTheSeries)
{
    setTun("sygmbar", "Y");
    addCounter(QStringLiteral("100005"));
    addItem(QStringLiteral("OLD"), QStringLiteral("100006"));
    FakeMaster a = itemForm(QStringLiteral("A1"), 1);
    ASSERT_EQ(save(a), HookAnswer::Done);
    EXPECT_EQ(barcodeOf(QStringLiteral("A1")), QStringLiteral("100007"));
    // The number must also return to the form, or the screen would differ from the stored item.
    EXPECT_EQ(a.fieldValue(QStringLiteral("BARCODE")).toString(), QStringLiteral("100007"));
    FakeMaster b = itemForm(QStringLiteral("B1"), 1);
    ASSERT_EQ(save(b), HookAnswer::Done);
    EXPECT_EQ(barcodeOf(QStringLiteral("B1")), QStringLiteral("100008"));
    EXPECT_EQ(counter(), QStringLiteral("100008"));
    // A typed barcode is kept, and the series is left alone.
    FakeMaster c = itemForm(QStringLiteral("C1"), 1, 0, 0, QStringLiteral("555"));
    ASSERT_EQ(save(c), HookAnswer::Done);
    EXPECT_EQ(barcodeOf(QStringLiteral("C1")), QStringLiteral("555"));
    EXPECT_EQ(counter(), QStringLiteral("100008"));
}

TEST_P(ItemBarcode, NoNumberIsDrawnWhenTheSettingIsOff)
{
    addCounter(QStringLiteral("100005"));
    FakeMaster a = itemForm(QStringLiteral("A1"), 1);
    ASSERT_EQ(save(a), HookAnswer::Done);
    EXPECT_TRUE(barcodeOf(QStringLiteral("A1")).isEmpty());
    EXPECT_EQ(counter(), QStringLiteral("100005"));
}

// After 999998 comes 999999, which OLD holds, and the series goes no further. The opening balance
// of 10 is there so that a save that went ahead would also leave a row in billtr; both tables and
// the counter must stay untouched.
TEST_P(ItemBarcode, AnExhaustedSeriesRefusesTheSaveAndWritesNothing)
{
    setTun("sygmbar", "Y");
    addCounter(QStringLiteral("999998"));
    addItem(QStringLiteral("OLD"), QStringLiteral("999999"));
    FakeMaster a = itemForm(QStringLiteral("A1"), 1, 10);
    prompt.expectMessage(
        QStringLiteral("Sorry no new BArcode number can be generated in the current series"));
    EXPECT_EQ(save(a), HookAnswer::Reject);
    // The focus lands on the barcode so that the user can type one.
    EXPECT_EQ(a.focused, QStringLiteral("BARCODE"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item where code = 'A1'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr")), 0);
    EXPECT_EQ(counter(), QStringLiteral("999998"));
}

TEST_P(ItemBarcode, ADuplicateBarcodeIsRefused)
{
    addItem(QStringLiteral("OLD"), QStringLiteral("4711"));
    FakeMaster a = itemForm(QStringLiteral("A1"), 1, 0, 0, QStringLiteral("4711"));
    QString value = QStringLiteral("4711");
    prompt.expectMessage(QStringLiteral("Barcode number already exist. Pls. give new number"));
    EXPECT_FALSE(field(a, "chkbarcode", value));
    // At OK too, also for an edit, which the field rule lets through.
    a.adding = false;
    // Turns the form into an edit of A1; the stored row it edits is added next, without a barcode.
    a.key = QStringLiteral("A1");
    addItem(QStringLiteral("A1"));
    EXPECT_TRUE(field(a, "chkbarcode", value));
    prompt.expectMessage(QStringLiteral("Barcode number already exist"));
    EXPECT_EQ(save(a), HookAnswer::Reject);
    EXPECT_TRUE(barcodeOf(QStringLiteral("A1")).isEmpty());
    // An item keeps its own barcode when it is saved again.
    a.values[QStringLiteral("BARCODE")] = QStringLiteral("4712");
    EXPECT_EQ(save(a), HookAnswer::Done);
    // The second save finds 4712 in the table, but on A1 itself, so the search for duplicates has
    // to leave out the item being saved.
    EXPECT_EQ(save(a), HookAnswer::Done);
    EXPECT_EQ(barcodeOf(QStringLiteral("A1")), QStringLiteral("4712"));
    // The grid view refuses a duplicate and writes none of its rows.
    FakeMaster grid(conn(), QStringLiteral("ITEM"), QStringLiteral("item"));
    grid.gridView = true;
    grid.adding = false;
    // The order matters: A1's new rate comes before the row of OLD that repeats A1's 4712. The
    // rate still being 1 afterwards proves that the good row was not kept when the later one
    // failed. The grid reports Failed here, where the single form gives Reject.
    grid.rows = {{QStringLiteral("A1"), {{QStringLiteral("RATE"), 3.0}}},
                 {QStringLiteral("OLD"), {{QStringLiteral("BARCODE"), QStringLiteral("4712")}}}};
    prompt.expectMessage(QStringLiteral("Barcode number already exist"));
    EXPECT_EQ(save(grid), HookAnswer::Failed);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1"), "rate"), 1);
}

// The setting sygmbar is not switched on here, so the proposal on entering the field does not
// depend on it. With no counter row it starts at 100000.
TEST_P(ItemBarcode, EnteringAnEmptyFieldProposesANumber)
{
    FakeMaster a = itemForm(QStringLiteral("A1"), 1);
    QString value;
    // No counter row: the series gives no number.
    EXPECT_TRUE(field(a, "getbarcode", value));
    EXPECT_EQ(value, QStringLiteral("100000"));

    // Leading zeros belong to the number: after 000041 comes 000042, which OLD holds, so 000043 is
    // proposed with all six digits.
    addCounter(QStringLiteral("000041"));
    addItem(QStringLiteral("OLD"), QStringLiteral("000042"));
    // Needed because the value still holds 100000, and a filled field would be left alone.
    value.clear();
    EXPECT_TRUE(field(a, "getbarcode", value));
    EXPECT_EQ(value, QStringLiteral("000043"));
    EXPECT_EQ(a.fieldValue(QStringLiteral("BARCODE")).toString(), QStringLiteral("000043"));
    // A filled field is left alone.
    value = QStringLiteral("77");
    EXPECT_TRUE(field(a, "getbarcode", value));
    EXPECT_EQ(value, QStringLiteral("77"));
}

// Entering the field at the end of the series does not refuse, as the save does, but tells the
// user and then asks for a number to go on from. The counter must take over the number finally
// given, 500001, so that the next one follows the new series.
TEST_P(ItemBarcode, AnExhaustedSeriesAsksForANewOne)
{
    addCounter(QStringLiteral("999998"));
    addItem(QStringLiteral("OLD"), QStringLiteral("999999"));
    addItem(QStringLiteral("NEW"), QStringLiteral("500000"));
    FakeMaster a = itemForm(QStringLiteral("A1"), 1);
    QString value;
    prompt.expectMessage(QStringLiteral("Please provide me a new series"));
    prompt.expectInput(QStringLiteral("Please enter new barcode number"), QStringLiteral("500000"));
    EXPECT_TRUE(field(a, "getbarcode", value));
    // The number given is held by an item too, so the new series moves on by one.
    EXPECT_EQ(value, QStringLiteral("500001"));
    EXPECT_EQ(counter(), QStringLiteral("500001"));
}

// An existing path passes without a dialog, even when it is a folder like home(). For the missing
// picture the file dialog opens, and its choice replaces the path.
TEST_P(ItemBarcode, APicturePathThatIsNotThereIsChosenAgain)
{
    FakeMaster a = itemForm(QStringLiteral("A1"), 1);
    QString path = home();
    EXPECT_TRUE(runFieldHook(a, QStringLiteral("chkpicPathItem"), QStringLiteral("PICPATH"), path));
    EXPECT_EQ(path, home());
    path = home() + QStringLiteral("/missing.jpg");
    prompt.expectFile(home() + QStringLiteral("/found.jpg"));
    EXPECT_TRUE(runFieldHook(a, QStringLiteral("chkpicPathItem"), QStringLiteral("PICPATH"), path));
    EXPECT_EQ(path, home() + QStringLiteral("/found.jpg"));
}

DRAV_DB_TEST_KINDS(ItemBarcode);
