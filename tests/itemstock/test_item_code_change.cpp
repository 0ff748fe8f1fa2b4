/*
 * Checks that changing an item's code carries over every row that names the item, or changes
 * nothing at all. The tests call changeItemCode directly for refusals, a failure halfway and codes
 * in odd spellings, and then go through F5 on the item screen. They judge the result by two
 * measures taken before and after: a count of rows under a code, and a snapshot of the item's
 * balances and stock rows.
 */
#include "StockFixture.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "masters/forms/ChangeItemCodeDialog.h"
#include "masters/forms/ItemMasterCommands.h"
#include "masters/forms/MasterForm.h"
#include "masters/items/ItemRules.h"
#include "masters/master/MasterOpeners.h"
#include "support/TypedCodes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;

namespace {

class ItemCodeChange : public StockTest {
protected:
    // Item A1 with a batch opening, a sale from it, a party rate and a dated tax rate.
    void makeUsedItem()
    {
        // The opening goes through the screen's own OK hook, so the batch gets its rows and
        // balance as a user's entry would. The sale of 15 from 40 leaves 25.
        ItemMastScreen s(conn());
        s.item(QStringLiteral("A1"), QStringLiteral("Y"), 0, true);
        s.batch(QStringLiteral("B"), 40);
        prompt.expectMessage(QStringLiteral("Item Saved"));
        ASSERT_EQ(runMasterHook(s, QStringLiteral("OK")), HookAnswer::Done);
        addBillRow(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("A1"), QStringLiteral("B"), 15);
        conn().execute(QStringLiteral("insert into Drav_Date_ItemTax (itemcode, dtaxp) values ('A1', 12)"));
        conn().execute(QStringLiteral("insert into PARTYITEM (acode, icode, rate) values ('P1', 'A1', 9)"));
        // A second item, whose code the tests use as one already taken.
        addItem(QStringLiteral("TAKEN"));
    }
    // Rows that still carry the code, over every item-code column.
    double rowsWithCode(const QString &code)
    {
        // The item table is counted apart because itemCodeColumns() lists the other tables that
        // carry the code; an item with no further rows counts as 1.
        double n = scalar(QStringLiteral("select count(*) from item where code = ?"), {code});
        for (const ItemCodeColumn &c : itemCodeColumns())
            n +=
                scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(c.table, c.column), {code});
        return n;
    }
};

} // namespace

TEST_P(ItemCodeChange, RefusalsLeaveTheItemAsItWas)
{
    makeUsedItem();
    const QStringList before = snapshot(QStringLiteral("A1"));
    struct Case {
        UserLevel level;
        const char *from;
        const char *to;
        QString message;
    };
    // Each case breaks one rule. A blank old code gets the same message as a blank new one, and a
    // code of nine characters is refused where the next test's eight pass.
    const Case cases[] = {
        {UserLevel::User, "A1", "A2", "You need Manager password to access this option"},
        {UserLevel::Manager, "A1", "   ", "Please enter New Code"},
        {UserLevel::Manager, " ", "A2", "Please enter New Code"},
        {UserLevel::Manager, "A1", "NINECHARS", "NewCode length must be less than 8 characters"},
        {UserLevel::Manager, "A1", "TAKEN", "This code is already Exist"},
        {UserLevel::Manager, "GONE", "A2", "Item code doesnot exists"},
    };
    for (const Case &c : cases) {
        app().userLevel = c.level;
        EXPECT_EQ(changeItemCode(conn(), QString::fromLatin1(c.from), QString::fromLatin1(c.to)), c.message)
            << c.from << " -> " << c.to;
        // Checked after every case, so a refusal that had already changed something shows up under
        // its own case.
        EXPECT_EQ(snapshot(QStringLiteral("A1")), before);
    }
    app().userLevel = UserLevel::Manager;
}

TEST_P(ItemCodeChange, EveryItemCodeColumnAndTheBatchStockFollow)
{
    makeUsedItem();
    const double before = rowsWithCode(QStringLiteral("A1"));
    ASSERT_GE(before, 6); // item, two billtr rows, batch row, tax row, party rate
    const QStringList stock = snapshot(QStringLiteral("A1"));

    // A failure on the last table leaves every row under the old code.
    failOn(QStringLiteral("Drav_Date_ItemTax"), QStringLiteral("UPDATE"));
    // The exception must undo the tables already updated; otherwise the item would be split
    // between two codes.
    EXPECT_THROW(changeItemCode(conn(), QStringLiteral("A1"), QStringLiteral("EIGHTCHR")), std::exception);
    EXPECT_EQ(rowsWithCode(QStringLiteral("A1")), before);
    EXPECT_EQ(snapshot(QStringLiteral("A1")), stock);
    // The trigger has to go before the real change can work. PostgreSQL names the table when
    // dropping a trigger, SQLite does not.
    conn().execute(QStringLiteral("DROP TRIGGER t_fail") +
                   (kind() == DbKind::Sqlite ? QString() : QStringLiteral(" ON Drav_Date_ItemTax")));

    // The blanks around the new code are trimmed before its length counts: ten characters are
    // typed, eight are stored.
    EXPECT_EQ(changeItemCode(conn(), QStringLiteral("A1"), QStringLiteral(" EIGHTCHR ")), QString());
    EXPECT_EQ(rowsWithCode(QStringLiteral("A1")), 0);
    EXPECT_EQ(rowsWithCode(QStringLiteral("EIGHTCHR")), before);
    QStringList moved = stock;
    // The expected snapshot is the old one with the code swapped in the item and row texts; the
    // name "Item A1" stays, as it is not a code.
    moved.replaceInStrings(QStringLiteral("item A1 Item A1"), QStringLiteral("item EIGHTCHR Item A1"));
    moved.replaceInStrings(QStringLiteral("row A1 CO"), QStringLiteral("row EIGHTCHR CO"));
    EXPECT_EQ(snapshot(QStringLiteral("EIGHTCHR")), moved);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("EIGHTCHR")), 25);
}

// Both codes are found as typed: an apostrophe in them, a blank after them, another case.
TEST_P(ItemCodeChange, CodesAreFoundAsTyped)
{
    app().userLevel = UserLevel::Manager;
    for (const test::TypedCode &c : test::typedCodes()) {
        addItem(c.stored);
        for (const QString &typed : c.typed) {
            // The typed spelling is tried as the new code first, where it must be found taken, and
            // then as the old code, where it must find the item.
            EXPECT_EQ(changeItemCode(conn(), QStringLiteral("GONE"), typed), "This code is already Exist")
                << typed.toStdString();
            EXPECT_EQ(changeItemCode(conn(), typed, QStringLiteral("MOVED")), QString())
                << typed.toStdString();
            // Moved back to the stored spelling, so that the next one starts from the same item.
            EXPECT_EQ(changeItemCode(conn(), QStringLiteral("MOVED"), c.stored), QString());
        }
        EXPECT_EQ(rowsWithCode(c.stored), 1);
    }
}

DRAV_DB_TEST_KINDS(ItemCodeChange);

// F5 on the item screen: a USER is told it needs a manager, F5 while editing does nothing; a manager's
// dialog keeps a taken code out and, after OK, the screen shows the item under its new code.
TEST_P(ItemCodeChange, F5OnTheItemScreen)
{
    makeUsedItem();
    installItemCodeChangeKey();
    ASSERT_TRUE(open(itemMastScreenDef()));
    m_form->showExisting(QStringLiteral("A1"));
    auto *hint = m_form->findChild<QLabel *>(QStringLiteral("Label20"));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->text(), QStringLiteral("F5 For Change Code"));
    EXPECT_TRUE(hint->isVisible());
    // The key goes to the widget with the keyboard, as a real press would, and to the form when
    // none has it.
    const auto pressF5 = [this] {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : m_form.data(), Qt::Key_F5);
        drav::test::settle();
    };
    app().userLevel = UserLevel::User;
    prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
    pressF5();
    app().userLevel = UserLevel::Manager;
    ASSERT_TRUE(prompt.allAnswered());

    // The handler runs while the dialog is open. Its own messages are scripted inside it, each
    // just before the step that raises it. The taken code leaves the dialog open, so a second code
    // can be typed.
    prompt.expectModal(QStringLiteral("frmchangeitemcode"), [this](QObject *o) {
        auto *d = qobject_cast<ChangeItemCodeDialog *>(o);
        EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("txtcode1"))->text(), QStringLiteral("A1"));
        d->newCodeBox()->setText(QStringLiteral("TAKEN"));
        prompt.expectMessage(QStringLiteral("This code is already Exist"));
        QTest::keyClick(d->newCodeBox(), Qt::Key_Return);
        d->newCodeBox()->setText(QStringLiteral("A2"));
        prompt.expectMessage(QStringLiteral("Code Changed Successfully"));
        d->okButton()->click();
        return d->result();
    });
    pressF5();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(text(QStringLiteral("code")).trimmed(), QStringLiteral("A2"));
    EXPECT_EQ(rowsWithCode(QStringLiteral("A1")), 0);

    click("Edit");
    EXPECT_FALSE(hint->isVisible()) << "named only while F5 does something";
    pressF5(); // nothing is scripted: no dialog and no message
    EXPECT_TRUE(prompt.allAnswered());
    // The hook is set on the class for this screen, not on one form, so it is removed here or it
    // would still answer F5 in later tests.
    MasterForm::setKeyHook(QStringLiteral("ITEMMAST"), {});
}
