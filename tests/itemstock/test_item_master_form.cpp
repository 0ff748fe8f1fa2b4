#include "StockFixture.h"

#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "masters/forms/MasterDetailGrid.h"
#include "masters/forms/MasterForm.h"
#include "masters/master/MasterOpeners.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class ItemMasterForm : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        conn().execute(QStringLiteral("insert into igroup (code, name) values ('TAB', 'Tablets')"));
        conn().execute(
            QStringLiteral("insert into DravMakeMaster (code, name) values ('CIPLA', 'Cipla Ltd')"));
        conn().execute(QStringLiteral("insert into GenericMast (code, name) values ('PARA', 'Paracetamol')"));
    }
    // The column of the field that has the keyboard.
    static QString focused()
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    // The pick list that opens next takes its first row with Enter.
    void expectPickOfFirstRow()
    {
        prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
            auto *list = qobject_cast<ListForm *>(o);
            typeKeys(list->grid(), QStringLiteral("\r"));
            return list->result();
        });
    }
    // A button through its Alt key, as the user presses it.
    void press(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        settle();
    }
    // The item's columns as stored: numbers in their plain form, texts trimmed.
    QStringList stored(const QString &code, const QStringList &columns)
    {
        static const QStringList texts{"name", "grp",   "Gencode",  "itemMake",
                                       "unit", "shelf", "batchopt", "GST_HSNO"};
        SqlResult q =
            conn().run(QStringLiteral("select %1 from item where code = ?").arg(columns.join(',')), {code});
        QStringList out;
        if (!q.next()) return out;
        for (int i = 0; i < columns.size(); ++i)
            out << columns[i] + QLatin1Char('=') +
                       (texts.contains(columns[i]) ? toText(q.value(i)).trimmed()
                                                   : QString::number(toNumber(q.value(i))));
        return out;
    }
};

const QStringList kTaxColumns{"taxp", "surchtaxp", "IGSTPER", "CGSTPER", "SGSTPER", "GST_HSNO", "notinuse"};

} // namespace

// A new item is typed field after field with Enter alone: Add proposes MRP including tax, batch-wise and the
// default tax %; an unknown group or maker is chosen from its list; every field lands in its column.
// Then its tax, GST rates and HSN code are corrected through Edit.
TEST_P(ItemMasterForm, AnItemIsMadeWithItsTaxAndCorrectedFromTheKeyboard)
{
    setTun("sydftxpr", "5");
    ASSERT_TRUE(open(itemMastScreenDef()));
    EXPECT_LE(m_form->width(), 1024);
    EXPECT_LE(m_form->height(), 660);
    press(Qt::Key_A);
    ASSERT_TRUE(m_form->inEntry());
    EXPECT_EQ(focused(), QStringLiteral("CODE"));
    EXPECT_TRUE(qobject_cast<QCheckBox *>(m_form->control(QStringLiteral("MRPIncludeTax")))->isChecked());
    EXPECT_EQ(text(QStringLiteral("BATCHOPT")), QStringLiteral("Y"));
    EXPECT_EQ(toNumber(text(QStringLiteral("taxp"))), 5);

    typeKeys(nullptr, QStringLiteral("P1\rParacetamol 500\r"));
    EXPECT_EQ(focused(), QStringLiteral("grp"));
    expectPickOfFirstRow(); // "TA" is no group's code
    typeKeys(nullptr, QStringLiteral("TA\r"));
    EXPECT_EQ(text(QStringLiteral("grp")), QStringLiteral("TAB"));
    EXPECT_EQ(focused(), QStringLiteral("Gencode"));
    typeKeys(nullptr, QStringLiteral("PARA\r"));
    expectPickOfFirstRow(); // "CIP" is no maker's code
    typeKeys(nullptr, QStringLiteral("CIP\r"));
    EXPECT_EQ(text(QStringLiteral("itemMake")), QStringLiteral("CIPLA"));
    EXPECT_EQ(focused(), QStringLiteral("RPACK"));
    // The packing works out the rate of one unit, which Enter keeps.
    typeKeys(nullptr, QStringLiteral("25\r10\r"));
    EXPECT_EQ(toNumber(text(QStringLiteral("RATE"))), 2.5);
    typeKeys(nullptr, QStringLiteral("\r1.8\r12\r20\r1\r12\r6\r6\r30049099\rSTRIP\rA-12\r50\r"));
    EXPECT_EQ(focused(), QStringLiteral("notinuse"));
    typeKeys(nullptr, QStringLiteral("\r\r\rN\r"));
    EXPECT_EQ(focused(), QStringLiteral("OPBAL")) << "not batch-wise: the opening balance is typed";
    typeKeys(nullptr, QStringLiteral("100\r"));
    prompt.expectMessage(QStringLiteral("Item Saved"));
    press(Qt::Key_O);
    ASSERT_FALSE(m_form->inEntry());
    EXPECT_EQ(stored(QStringLiteral("P1"), {"name", "grp", "Gencode", "itemMake", "rpack", "packing", "rate",
                                            "prate", "fixper", "unit", "shelf", "reorder", "MRPIncludeTax",
                                            "issatetax", "batchopt", "opbal", "balance"}),
              (QStringList{"name=Paracetamol 500", "grp=TAB", "Gencode=PARA", "itemMake=CIPLA", "rpack=25",
                           "packing=10", "rate=2.5", "prate=1.8", "fixper=20", "unit=STRIP", "shelf=A-12",
                           "reorder=50", "MRPIncludeTax=1", "issatetax=0", "batchopt=N", "opbal=100",
                           "balance=100"}));
    EXPECT_EQ(stored(QStringLiteral("P1"), kTaxColumns),
              (QStringList{"taxp=12", "surchtaxp=1", "IGSTPER=12", "CGSTPER=6", "SGSTPER=6",
                           "GST_HSNO=30049099", "notinuse=0"}));

    // The tax, GST and HSN corrected, and the item put out of use; the opening stock stays as it was.
    press(Qt::Key_E);
    ASSERT_TRUE(m_form->inEntry());
    type(QStringLiteral("taxp"), QStringLiteral("18"));
    type(QStringLiteral("CGSTPER"), QStringLiteral("9"));
    type(QStringLiteral("SGSTPER"), QStringLiteral("9"));
    type(QStringLiteral("IGSTPER"), QStringLiteral("18"));
    type(QStringLiteral("GST_HSNO"), QStringLiteral("30049011"));
    m_form->control(QStringLiteral("notinuse"))->setFocus();
    typeKeys(nullptr, QStringLiteral(" "));
    prompt.expectMessage(QStringLiteral("Item Saved"));
    press(Qt::Key_O);
    ASSERT_FALSE(m_form->inEntry());
    EXPECT_EQ(stored(QStringLiteral("P1"), kTaxColumns),
              (QStringList{"taxp=18", "surchtaxp=1", "IGSTPER=18", "CGSTPER=9", "SGSTPER=9",
                           "GST_HSNO=30049011", "notinuse=1"}));
    EXPECT_EQ(stored(QStringLiteral("P1"), {"opbal", "balance"}), (QStringList{"opbal=100", "balance=100"}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where icode = 'P1'")), 1);
    // Shown again as stored.
    EXPECT_EQ(toNumber(text(QStringLiteral("taxp"))), 18);
    EXPECT_EQ(text(QStringLiteral("GST_HSNO")), QStringLiteral("30049011"));
    EXPECT_TRUE(qobject_cast<QCheckBox *>(m_form->control(QStringLiteral("notinuse")))->isChecked());
}

// A blank generic is kept without a list; a group list left with Escape leaves the group blank and the
// keyboard goes on to the next field.
TEST_P(ItemMasterForm, LeavingAListWithEscapeLeavesTheFieldBlank)
{
    ASSERT_TRUE(open(itemMastScreenDef()));
    press(Qt::Key_A);
    typeKeys(nullptr, QStringLiteral("P2\rAspirin\r"));
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        typeKeys(list->grid(), QStringLiteral("\x1b"));
        return list->result();
    });
    typeKeys(nullptr, QStringLiteral("ZZ\r"));
    EXPECT_TRUE(text(QStringLiteral("grp")).isEmpty());
    EXPECT_EQ(focused(), QStringLiteral("Gencode"));
    typeKeys(nullptr, QStringLiteral("\r"));
    EXPECT_EQ(focused(), QStringLiteral("itemMake"));
    EXPECT_TRUE(prompt.allAnswered());
}

// Alt+O pressed while the keyboard is in "Batch Wise (Y/N)" saves the item with one press: the box's leaving
// rule, which sends Enter on into the opening-stock grid, leaves a press of OK alone.
TEST_P(ItemMasterForm, AltOInTheBatchFlagSavesAtOnce)
{
    ASSERT_TRUE(open(itemMastScreenDef()));
    press(Qt::Key_A);
    static_cast<QLineEdit *>(m_form->control(QStringLiteral("CODE")))->setText(QStringLiteral("P7"));
    static_cast<QLineEdit *>(m_form->control(QStringLiteral("NAME")))
        ->setText(QStringLiteral("Paracetamol 650"));
    QWidget *batch = m_form->control(QStringLiteral("BATCHOPT"));
    batch->setFocus();
    settle();
    ASSERT_EQ(focused(), QStringLiteral("BATCHOPT"));
    EXPECT_EQ(text(QStringLiteral("BATCHOPT")), QStringLiteral("Y"));
    prompt.expectMessage(QStringLiteral("Item Saved"));
    press(Qt::Key_O);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(m_form->inEntry());
    EXPECT_EQ(stored(QStringLiteral("P7"), {"name", "batchopt"}),
              (QStringList{"name=Paracetamol 650", "batchopt=Y"}));
}

// Enter in the batch flag of a batch-wise item still goes on into the opening-stock grid.
TEST_P(ItemMasterForm, EnterInTheBatchFlagGoesIntoTheOpeningGrid)
{
    ASSERT_TRUE(open(itemMastScreenDef()));
    press(Qt::Key_A);
    static_cast<QLineEdit *>(m_form->control(QStringLiteral("CODE")))->setText(QStringLiteral("P8"));
    m_form->control(QStringLiteral("BATCHOPT"))->setFocus();
    settle();
    ASSERT_EQ(focused(), QStringLiteral("BATCHOPT"));
    typeKeys(nullptr, QStringLiteral("\r"));
    settle();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(m_form->detailGrid()));
}

// Esc on a new item nothing was typed into closes the master without asking; a letter typed and it asks.
TEST_P(ItemMasterForm, EscOnAnUntouchedNewItemAsksNothing)
{
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "untouched");
        ASSERT_TRUE(open(itemMastScreenDef()));
        press(Qt::Key_A);
        ASSERT_TRUE(m_form->inEntry());
        ASSERT_EQ(focused(), QStringLiteral("CODE"));
        if (typed) {
            typeKeys(nullptr, QStringLiteral("P"));
            prompt.expectMessage(QStringLiteral("Do you want to save data "), Answer::Cancel);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(bool(m_form) && m_form->isVisible(), typed);
    }
}

// Item after item, the same keys fill the same fields, though the shop has groups and makers: a blank group
// or maker opens no list that would take the Enter meant for the next field.
TEST_P(ItemMasterForm, TheSameKeysFillTheSameFieldsOnEveryNewItem)
{
    ASSERT_TRUE(open(itemMastScreenDef()));
    const QStringList columns{"name",     "grp",  "Gencode", "itemMake",  "rpack",    "packing", "rate",
                              "prate",    "taxp", "fixper",  "surchtaxp", "IGSTPER",  "CGSTPER", "SGSTPER",
                              "GST_HSNO", "unit", "shelf",   "reorder",   "batchopt", "opbal"};
    const QStringList expected{
        "name=Cetirizine",   "grp=",       "Gencode=",  "itemMake=",   "rpack=6",    "packing=1", "rate=6",
        "prate=4.5",         "taxp=12",    "fixper=0",  "surchtaxp=0", "IGSTPER=12", "CGSTPER=6", "SGSTPER=6",
        "GST_HSNO=30049011", "unit=STRIP", "shelf=A-1", "reorder=10",  "batchopt=N", "opbal=40"};
    for (const char *code : {"C1", "C2", "C3"}) {
        SCOPED_TRACE(code);
        press(Qt::Key_A);
        ASSERT_EQ(focused(), QStringLiteral("CODE"));
        typeKeys(nullptr, QString::fromLatin1(code) + QStringLiteral("\rCetirizine\r\r\r\r"));
        EXPECT_EQ(focused(), QStringLiteral("RPACK"));
        typeKeys(nullptr, QStringLiteral("6\r1\r\r4.5\r12\r\r\r12\r6\r6\r30049011\rSTRIP\rA-1\r10\r"));
        typeKeys(nullptr, QStringLiteral("\r\r\rN\r40\r"));
        prompt.expectMessage(QStringLiteral("Item Saved"));
        press(Qt::Key_O);
        ASSERT_FALSE(m_form->inEntry());
        EXPECT_EQ(stored(QString::fromLatin1(code), columns), expected);
    }
    EXPECT_TRUE(prompt.allAnswered());
}

// A number box holds no more than its column holds: "Sale Rate/ Pack" (numeric(20,3), two places) no more
// than fifteen significant digits as it shows them, and the whole-number packing nothing past the server's
// range. Past that the text shows as typed and Enter is refused in words naming the field by its caption,
// so nothing the server refuses in its own words or SQLite keeps past the column is saved. A value an older
// release left past the column (SQLite held 1e20) is shown whole and its save refused in words, nothing
// written.
TEST_P(ItemMasterForm, ANumberBoxHoldsNoMoreThanItsColumnHolds)
{
    ASSERT_TRUE(open(itemMastScreenDef()));
    press(Qt::Key_A);
    typeKeys(nullptr, QStringLiteral("BIG\rBig rate\r\r\r\r"));
    ASSERT_EQ(focused(), QStringLiteral("RPACK"));
    const QString tooBig = QString(20, QLatin1Char('9')) + QStringLiteral(".99");
    typeKeys(nullptr, tooBig);
    EXPECT_EQ(text(QStringLiteral("RPACK")), tooBig);
    prompt.expectMessage(
        QStringLiteral("\"Sale Rate/ Pack\" holds a number from 0 to 9999999999999.99 with at "
                       "most 2 decimal places: the text \"%1\"")
            .arg(tooBig));
    typeKeys(nullptr, QStringLiteral("\r"));
    EXPECT_TRUE(prompt.allAnswered());
    ASSERT_EQ(focused(), QStringLiteral("RPACK"));
    typeKeys(nullptr, QStringLiteral("9999999999999.99\r3000000000"));
    EXPECT_EQ(text(QStringLiteral("packing")), QStringLiteral("3000000000"));
    prompt.expectMessage(
        QStringLiteral(" holds a whole number from 0 to 2147483647: the text \"3000000000\""));
    typeKeys(nullptr, QStringLiteral("\r"));
    EXPECT_TRUE(prompt.allAnswered());
    ASSERT_EQ(focused(), QStringLiteral("packing"));
    typeKeys(nullptr, QStringLiteral("300000000\r"));
    typeKeys(nullptr, QStringLiteral("\r\r12\r\r\r12\r6\r6\r30049011\rSTRIP\rA-1\r10\r\r\r\rN\r40\r"));
    prompt.expectMessage(QStringLiteral("Item Saved"));
    press(Qt::Key_O);
    ASSERT_FALSE(m_form->inEntry());
    EXPECT_EQ(scalar(QStringLiteral("select rpack from item where code = 'BIG'")), 9999999999999.99);
    EXPECT_EQ(scalar(QStringLiteral("select packing from item where code = 'BIG'")), 300000000);
    EXPECT_TRUE(prompt.allAnswered());

    if (kind() != DbKind::Sqlite) return; // the server never held it
    conn().execute(QStringLiteral("update item set rpack = 1e20 where code = 'BIG'"));
    ASSERT_TRUE(open(itemMastScreenDef()));
    press(Qt::Key_E);
    ASSERT_TRUE(m_form->inEntry());
    EXPECT_EQ(toNumber(text(QStringLiteral("RPACK"))), 1e20);
    prompt.expectMessage(
        QStringLiteral("The number 100000000000000000000 does not fit the field \"Sale Rate/ "
                       "Pack\": it is not a number of at most 17 digits before the point. "
                       "Nothing was cut or rounded and this was not saved: please correct the "
                       "number."));
    press(Qt::Key_O);
    EXPECT_TRUE(m_form->inEntry());
    EXPECT_EQ(focused(), QStringLiteral("RPACK"));
    EXPECT_EQ(scalar(QStringLiteral("select rpack from item where code = 'BIG'")), 1e20);
    EXPECT_TRUE(prompt.allAnswered());
}

// A blank group opens no list of itself, but F3 asks for it: the group chosen goes in and the keyboard on to
// the generic.
TEST_P(ItemMasterForm, F3OnABlankGroupOpensItsList)
{
    ASSERT_TRUE(open(itemMastScreenDef()));
    press(Qt::Key_A);
    typeKeys(nullptr, QStringLiteral("P5\rAspirin\r"));
    ASSERT_EQ(focused(), QStringLiteral("grp"));
    expectPickOfFirstRow();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(text(QStringLiteral("grp")), QStringLiteral("TAB"));
    EXPECT_EQ(focused(), QStringLiteral("Gencode"));
}

// Alt+C over a typed item asks before dropping it: Cancel goes back to the item as typed, No drops it, Yes
// saves it; an item nothing was typed into is left without a question.
TEST_P(ItemMasterForm, AltCOverATypedItemAsksBeforeDroppingIt)
{
    ASSERT_TRUE(open(itemMastScreenDef()));
    press(Qt::Key_A);
    press(Qt::Key_C);
    EXPECT_FALSE(m_form->inEntry()) << "untouched: left at once";
    const struct {
        Answer answer;
        bool inEntry;
        int saved;
    } cases[] = {{Answer::Cancel, true, 0}, {Answer::No, false, 0}, {Answer::Yes, false, 1}};
    press(Qt::Key_A);
    typeKeys(nullptr, QStringLiteral("P9\rCrocin\r"));
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.answer));
        if (!m_form->inEntry()) {
            press(Qt::Key_A);
            typeKeys(nullptr, QStringLiteral("P9\rCrocin\r"));
        }
        prompt.expectMessage(QStringLiteral("Do you want to save data "), c.answer);
        if (c.answer == Answer::Yes) prompt.expectMessage(QStringLiteral("Item Saved"));
        press(Qt::Key_C);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(m_form->inEntry(), c.inEntry);
        if (c.inEntry) {
            EXPECT_EQ(text(QStringLiteral("NAME")), QStringLiteral("Crocin"));
            EXPECT_TRUE(m_form->isAncestorOf(QApplication::focusWidget()));
        }
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from item where code = 'P9'")), c.saved);
    }
}

DRAV_DB_TEST_KINDS(ItemMasterForm);
