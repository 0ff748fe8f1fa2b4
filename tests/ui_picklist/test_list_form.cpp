#include "PickFixture.h"
#include "UiTest.h"

#include "core/db/DbAccess.h"
#include "core/formstate/TagMemo.h"
#include "core/settings/SettingsStore.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using namespace drav;
using drav::test::typeKeys;

namespace {

PickSetup ledgerList(const QString &tag = {})
{
    PickSetup s;
    s.query = QStringLiteral("select code, name, grp from client ");
    s.ordstr = QStringLiteral("CODE`NAME");
    s.corder = QStringLiteral("NAME");
    s.tagName = tag;
    return s;
}

QString currentCode(ListForm &f)
{
    return f.grid()->textMatrix(f.grid()->row(), 0).trimmed();
}

} // namespace

class ListFormTest : public PickTest {};

TEST_P(ListFormTest, TypingLandsOnTheFirstNameAndEnterChoosesIt)
{
    ListForm f(ledgerList());
    typeKeys(f.grid(), QStringLiteral("ch"));
    EXPECT_EQ(currentCode(f), QStringLiteral("CHALSALE")); // "Challan Issue A/C"
    EXPECT_EQ(f.typedKey(), QStringLiteral("ch"));
    // A letter that matches nothing more is kept: the cursor stays, the status line says so, and Enter
    // chooses nothing (never the row the first letters found).
    typeKeys(f.grid(), QStringLiteral("z"));
    EXPECT_EQ(currentCode(f), QStringLiteral("CHALSALE"));
    EXPECT_EQ(f.typedKey(), QStringLiteral("chz"));
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
              QStringLiteral("chz  Value not found"));
    typeKeys(f.grid(), QStringLiteral("\r"));
    EXPECT_NE(f.result(), int(QDialog::Accepted));
    EXPECT_TRUE(f.chosenRow().isEmpty());
    // Backspace takes the letter back; the row still fits, so the cursor stays.
    typeKeys(f.grid(), QStringLiteral("\b\b"));
    EXPECT_EQ(f.typedKey(), QStringLiteral("c"));
    EXPECT_EQ(currentCode(f), QStringLiteral("CHALSALE"));
    typeKeys(f.grid(), QStringLiteral("\r"));
    EXPECT_FALSE(f.escaped());
    EXPECT_EQ(f.chosenRow().value(QStringLiteral("code")).toString().trimmed(), QStringLiteral("CHALSALE"));
}

// In name order a text that begins no name but is a code in full finds that code's row; a text that is
// neither chooses nothing, however it began, and a move of the cursor then chooses the row moved to.
TEST_P(ListFormTest, EnterTakesTheNameOrTheWholeCodeOrNothing)
{
    struct Case {
        const char *typed;
        const char *chosen; // empty: nothing chosen
    };
    const Case cases[] = {
        {"ch", "CHALSALE"}, {"chalsale", "CHALSALE"}, {"lst", "LST"}, {"lstx", ""}, {"zz", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        PickSetup s = ledgerList();
        s.keyColumn = QStringLiteral("code");
        ListForm f(s);
        typeKeys(f.grid(), QString::fromLatin1(c.typed) + QLatin1Char('\r'));
        EXPECT_EQ(f.chosenRow().value(QStringLiteral("code")).toString().trimmed(),
                  QString::fromLatin1(c.chosen));
        if (*c.chosen) continue;
        EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                  QString::fromLatin1(c.typed) + QStringLiteral("  Value not found"));
        QTest::keyClick(f.grid(), Qt::Key_Down);
        typeKeys(f.grid(), QStringLiteral("\r"));
        EXPECT_FALSE(f.chosenRow().isEmpty());
    }
}

TEST_P(ListFormTest, TypedQuoteNeverFails)
{
    addLedger(QStringLiteral("ONEIL"), QStringLiteral("O'NEIL STORES"));
    ListForm f(ledgerList());
    typeKeys(f.grid(), QStringLiteral("o'n"));
    EXPECT_EQ(currentCode(f), QStringLiteral("ONEIL"));
}

TEST_P(ListFormTest, EscCancelsFromEveryControl)
{
    const QStringList controls = {QStringLiteral("grid"), QStringLiteral("Text1"), QStringLiteral("button"),
                                  QStringLiteral("List1"), QStringLiteral("opdesc")};
    for (const QString &which : controls) {
        SCOPED_TRACE(which.toStdString());
        ListForm f(ledgerList());
        QWidget *target = f.grid();
        if (which == QLatin1String("Text1")) target = f.findText();
        if (which == QLatin1String("button")) target = f.orderButton(QStringLiteral("CODE"));
        if (which == QLatin1String("List1")) target = f.findField();
        if (which == QLatin1String("opdesc")) target = f.descButton();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(f.escaped());
        EXPECT_TRUE(f.chosenRow().isEmpty());
    }
    ListForm f(ledgerList());
    f.show();
    f.close(); // the close box
    EXPECT_TRUE(f.escaped());
}

TEST_P(ListFormTest, OrderButtonsAndDirectionReorder)
{
    ListForm f(ledgerList());
    EXPECT_EQ(f.grid()->textMatrix(1, 1), QStringLiteral("Bank A/C"));
    f.orderButton(QStringLiteral("CODE"))->click();
    EXPECT_EQ(f.currentOrder(), QStringLiteral("CODE"));
    EXPECT_EQ(currentCode(f), QStringLiteral("BANK"));
    f.descButton()->click();
    EXPECT_EQ(f.grid()->textMatrix(1, 0).trimmed(), QStringLiteral("SALERETU"));
    // Typing in a descending order lands on a matching code.
    typeKeys(f.grid(), QStringLiteral("cr"));
    EXPECT_TRUE(currentCode(f).startsWith(QStringLiteral("CR")));
}

TEST_P(ListFormTest, LastOrderIsRememberedOnlyWhenOffered)
{
    {
        ListForm f(ledgerList(QStringLiteral("PICKTEST")));
        f.orderButton(QStringLiteral("CODE"))->click();
        typeKeys(f.grid(), QStringLiteral("\r"));
    }
    EXPECT_EQ(loadTagValue(QStringLiteral("PICKTEST")).value_or(QString()), QStringLiteral("CODE"));
    {
        ListForm f(ledgerList(QStringLiteral("PICKTEST")));
        EXPECT_EQ(f.currentOrder(), QStringLiteral("CODE"));
        EXPECT_EQ(currentCode(f), QStringLiteral("BANK"));
        typeKeys(f.grid(), QStringLiteral("\x1b"));
    }
    saveTagValue(QStringLiteral("PICKTEST"), QStringLiteral("T"), QStringLiteral("grp; drop table client"));
    ListForm f(ledgerList(QStringLiteral("PICKTEST")));
    EXPECT_EQ(f.currentOrder(), QStringLiteral("NAME"));
    EXPECT_EQ(f.grid()->textMatrix(1, 1), QStringLiteral("Bank A/C"));
}

TEST_P(ListFormTest, OpensOnThePreviousValueAndFindsByField)
{
    PickSetup s = ledgerList();
    s.prevValue = QStringLiteral("sale");
    ListForm f(s);
    EXPECT_EQ(currentCode(f), QStringLiteral("SALE"));
    f.findField()->setCurrentText(QStringLiteral("grp"));
    f.findText()->setText(QStringLiteral("liab"));
    f.findButton()->click();
    EXPECT_EQ(currentCode(f), QStringLiteral("CST"));
    f.nextButton()->click();
    EXPECT_EQ(currentCode(f), QStringLiteral("LST"));
    prompt.expectMessage(QStringLiteral("Value not found"));
    f.nextButton()->click();
    EXPECT_EQ(currentCode(f), QStringLiteral("LST"));
}

// A list opened on what the clerk typed into a field takes it as typed into itself: a whole code or the
// beginning of a name finds its row, and a text that finds neither leaves nothing for Enter to take until
// the cursor moves. A value an opener gives only to open the list (the bills' list) still offers its first
// row.
TEST_P(ListFormTest, AListOpenedOnTypedTextThatFindsNoRowChoosesNothing)
{
    struct Case {
        const char *value;
        bool typed;
        const char *chosen; // empty: nothing chosen
    };
    const Case cases[] = {{"Walk In", true, ""},
                          {"chalsale", true, "CHALSALE"},
                          {"lst", true, "LST"},
                          {"ch", true, "CHALSALE"},
                          {"XX", false, "BANK"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        PickSetup s = ledgerList();
        s.keyColumn = QStringLiteral("code");
        s.prevValue = QString::fromLatin1(c.value);
        s.valueTyped = c.typed;
        ListForm f(s);
        typeKeys(f.grid(), QStringLiteral("\r\r"));
        EXPECT_EQ(f.chosenRow().value(QStringLiteral("code")).toString().trimmed(),
                  QString::fromLatin1(c.chosen));
        if (*c.chosen) continue;
        EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                  QString::fromLatin1(c.value) + QStringLiteral("  Value not found"));
        // More letters typed on still find nothing; a move of the cursor chooses the row moved to.
        typeKeys(f.grid(), QStringLiteral("ab\r"));
        EXPECT_TRUE(f.chosenRow().isEmpty());
        QTest::keyClick(f.grid(), Qt::Key_Down);
        typeKeys(f.grid(), QStringLiteral("\r"));
        EXPECT_FALSE(f.chosenRow().isEmpty());
    }
    // Typing ahead goes on from the text the list opened on: "c" then "halsale" is the whole code.
    PickSetup s = ledgerList();
    s.keyColumn = QStringLiteral("code");
    s.prevValue = QStringLiteral("c");
    s.valueTyped = true;
    ListForm f(s);
    typeKeys(f.grid(), QStringLiteral("halsale\r"));
    EXPECT_EQ(f.chosenRow().value(QStringLiteral("code")).toString().trimmed(), QStringLiteral("CHALSALE"));
}

// Rows handed over without an order come in the order the status line names, never in another.
TEST_P(ListFormTest, TheStatusLineNamesTheOrderTheRowsAreIn)
{
    PickSetup s = ledgerList();
    s.corder.clear();
    s.ordstr = QStringLiteral("NAME`CODE");
    OpenOptions o;
    o.conn = &conn();
    const Recordset byCode =
        openRecordset(QStringLiteral("select code, name, grp from client order by code desc"), {}, o);
    ListForm f(s, byCode);
    EXPECT_EQ(f.currentOrder(), QStringLiteral("NAME"));
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("Current Order  NAME"));
    EXPECT_EQ(f.grid()->textMatrix(1, 1), QStringLiteral("Bank A/C"));
}

TEST_P(ListFormTest, HideNotInUseAddsItsCondition)
{
    PickSetup s = ledgerList();
    s.query = QStringLiteral("select code, name, grp from client where 1=1");
    s.hideNotInUse = QStringLiteral(" and grp <> 'DEBTOR'");
    ListForm f(s);
    const int all = f.recordset().recordCount();
    f.hideBox()->click();
    EXPECT_EQ(f.recordset().recordCount(), all - 4);
}

// The chosen row is highlighted whole, a long head and a long title are not cut.
TEST_P(ListFormTest, TheWholeRowHeadsAndTitleShow)
{
    PickSetup s = ledgerList();
    s.query =
        QStringLiteral("select code, name as name_of_the_account_as_printed_on_bills, grp from client ");
    s.ordstr = QStringLiteral("CODE");
    s.corder = QStringLiteral("CODE");
    s.caption =
        QStringLiteral("Choose the ledger account that receives the amount of this bill when the patient "
                       "pays at the counter of the hospital pharmacy");
    ListForm f(s);
    test::showActive(&f);
    QTest::keyClick(f.grid(), Qt::Key_Down);
    const int row = f.grid()->currentIndex().row();
    ASSERT_GE(row, 1);
    for (int c = 0; c < f.grid()->cols(); ++c)
        EXPECT_TRUE(f.grid()->selectionModel()->isSelected(f.grid()->model()->index(row, c)))
            << "column " << c;
    QHeaderView *heads = f.grid()->horizontalHeader();
    for (int c = 0; c < f.grid()->cols(); ++c)
        EXPECT_GE(heads->sectionSize(c), heads->sectionSizeHint(c)) << "column " << c;
    const int room = f.screen()->availableGeometry().width();
    EXPECT_GE(f.width(), std::min(QFontMetrics(QApplication::font()).horizontalAdvance(s.caption), room));
}

// Quantities show with the items' decimal places and never lose a fraction; an account's balance of the
// same name stays an amount.
TEST_P(ListFormTest, QuantitiesShowWithTheItemsDecimals)
{
    test::rows::item("I1").name("PARACETAMOL").balance(5000).set("opbal2", 12).insert(conn());
    test::rows::item("I2").name("SYRUP").balance(2.5).set("opbal2", 0.125).insert(conn());
    conn().execute(QStringLiteral("update client set balance = 5000 where code = 'CASH'"));
    struct Case {
        const char *qtyPlaces, *qty2Places;
        const char *i1, *i2, *i1second, *i2second;
    };
    for (const Case &c :
         {Case{"0", "0", "5000", "2.5", "12", "0.125"}, Case{"2", "1", "5000.00", "2.50", "12.0", "0.125"},
          Case{"", "x", "5000", "2.5", "12", "0.125"}}) {
        SCOPED_TRACE(c.qtyPlaces);
        setSettingValue(QStringLiteral("SYimdecimal"), QString::fromLatin1(c.qtyPlaces), &conn());
        setSettingValue(QStringLiteral("SYimdecqty2"), QString::fromLatin1(c.qty2Places), &conn());
        reloadTunVars(&conn());
        PickSetup s = ledgerList();
        s.query = QStringLiteral("select code, name, balance, opbal2 from item ");
        s.ordstr = QStringLiteral("CODE");
        s.corder = QStringLiteral("CODE");
        ListForm items(s);
        EXPECT_EQ(items.grid()->textMatrix(1, 2), QString::fromLatin1(c.i1));
        EXPECT_EQ(items.grid()->textMatrix(2, 2), QString::fromLatin1(c.i2));
        EXPECT_EQ(items.grid()->textMatrix(1, 3), QString::fromLatin1(c.i1second));
        EXPECT_EQ(items.grid()->textMatrix(2, 3), QString::fromLatin1(c.i2second));
        s.query = QStringLiteral("select code, name, balance from client where code = 'CASH' ");
        ListForm ledgers(s);
        EXPECT_EQ(ledgers.grid()->textMatrix(1, 2), QStringLiteral("5000.00"));
    }
}

DRAV_DB_TEST_KINDS(ListFormTest);
