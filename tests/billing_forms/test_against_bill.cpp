/*
 * Tests the dialog that asks which sale bill a refund is made against, for the kinds Sale and Ipd.
 * The fixture stores bills with differing marks, and the tests type a number into the bill box.
 * The Enter that ends it either takes a matching number at once or opens the modal pick list. A
 * handler queued on prompt answers that list, so expectModal has to come before the keys that open
 * it. The outcome is then read from the box's text, its enabled state and the dialog's answer.
 */
#include "BillFormsFixture.h"
#include "UiTest.h"

#include "billing/forms/AgainstBillForm.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/Lookup.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace drav;
using drav::test::settle;
using drav::test::showActive;
using drav::test::typeAhead;
using drav::test::typeKeys;

namespace {

// Sorts the numbers, so a comparison does not depend on the order in which the list shows its
// rows.
QStringList billNos(const ListForm *f)
{
    Recordset rs = f->recordset();
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.text(QStringLiteral("billno")).trimmed();
    out.sort();
    return out;
}

} // namespace

class AgainstBillTest : public BillFormsTest {
protected:
    void SetUp() override
    {
        // Has to come first: addBill writes through the connection that the base fixture sets up.
        BillFormsTest::SetUp();
        addBill(QStringLiteral("A1"), QStringLiteral("SA"));                     // no mark
        addBill(QStringLiteral("A2"), QStringLiteral("SA"), QStringLiteral("")); // empty mark
        addBill(QStringLiteral("A3"), QStringLiteral("SA"), QStringLiteral(" "), QStringLiteral("Ravi"));
        addBill(QStringLiteral("I1"), QStringLiteral("SA"), QStringLiteral("S"));
        addBill(QStringLiteral("I2"), QStringLiteral("SA"), QStringLiteral("s"));
        // R1, X1 and P1 belong in neither list: R1 is a sale bill with another mark, the other two
        // are stored under codes other than SA.
        addBill(QStringLiteral("R1"), QStringLiteral("SA"), QStringLiteral("R"));
        addBill(QStringLiteral("X1"), QStringLiteral("SR"));
        addBill(QStringLiteral("P1"), QStringLiteral("PU"));
    }
    // Types into the bill box of a shown dialog and lets the pick list's handler choose.
    void typeIntoBox(AgainstBillForm &form, const QString &keys)
    {
        showActive(&form);
        form.saleBillBox()->setFocus();
        typeKeys(form.saleBillBox(), keys);
        settle();
    }
};

TEST_P(AgainstBillTest, ListsOnlyTheKindsSaleBills)
{
    struct Case {
        AgainstBillKind kind;
        QString caption;
        QStringList rows;
    };
    // The rows are given in sorted order, as billNos returns them.
    const Case cases[] = {
        {AgainstBillKind::Sale, QStringLiteral("Choose Sale Bill No"), {"A1", "A2", "A3"}},
        {AgainstBillKind::Ipd, QStringLiteral("Search form"), {"I1", "I2"}},
    };
    for (const Case &c : cases) {
        AgainstBillForm form(c.kind);
        // The handler runs inside typeIntoBox below, in the same turn of the loop, so its
        // references to c are still valid. "ZZ" matches no bill, which is what opens the list.
        prompt.expectModal(QStringLiteral("lISTfORM"), [&](QObject *o) {
            auto *f = qobject_cast<ListForm *>(o);
            EXPECT_EQ(f->windowTitle(), c.caption);
            EXPECT_EQ(billNos(f), c.rows);
            // Esc leaves the list without a choice. The handler has to end the list itself, or the
            // modal call would not return.
            typeKeys(f->grid(), QStringLiteral("\x1b"));
            return f->result();
        });
        typeIntoBox(form, QStringLiteral("ZZ\r"));
        // Shows that the list did open; otherwise the checks inside the handler would have been
        // skipped unnoticed.
        EXPECT_TRUE(prompt.allAnswered());
    }
}

TEST_P(AgainstBillTest, ChosenBillFillsAndLocksTheBox)
{
    AgainstBillForm form(AgainstBillKind::Sale);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Against Bill"));
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        typeKeys(f->grid(), QStringLiteral("\ba3\r")); // "9" finds no bill: erased first
        return f->result();
    });
    // The 9 carries over into the list as its search text. There the backspace removes it, "a3"
    // finds A3 in spite of the small letter, and Enter takes it.
    typeIntoBox(form, QStringLiteral("9\r"));
    EXPECT_EQ(form.saleBillBox()->text(), QStringLiteral("A3"));
    EXPECT_FALSE(form.saleBillBox()->isEnabled());
    // The box cannot be left again: no second list.
    form.saleBillBox()->setFocus();
    settle();
    EXPECT_EQ(prompt.pending(), 0);
    QTest::keyClick(form.okButton(), Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The answer is read after OK has accepted the dialog; the filled box alone is not yet an
    // accepted choice.
    EXPECT_EQ(form.answer(), QStringLiteral("A3"));
}

// A Shift+Tab typed on at once, as a scanner's stream does, finds the box locked already: the letter after
// it never reaches the chosen number.
TEST_P(AgainstBillTest, AChosenBillIsLockedBeforeTheKeysTypedOn)
{
    AgainstBillForm form(AgainstBillKind::Sale);
    showActive(&form);
    form.saleBillBox()->setFocus();
    settle();
    typeAhead(&form, QStringLiteral("a2\r"));
    // Posted to the window behind the keys already waiting, so nothing is handled until settle()
    // runs. A keyClick would be delivered at once and overtake them. The event queue owns and
    // deletes the posted events.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(form.windowHandle(),
                                    new QKeyEvent(type, Qt::Key_Backtab, Qt::ShiftModifier));
    typeAhead(&form, QStringLiteral("9"));
    settle();
    // Had Shift+Tab been able to return to the box, the 9 would have changed this text.
    EXPECT_EQ(form.saleBillBox()->text(), QStringLiteral("A2"));
    EXPECT_FALSE(form.saleBillBox()->isEnabled());
}

TEST_P(AgainstBillTest, TypedNumberOfTheKindIsTakenWithoutAList)
{
    AgainstBillForm sale(AgainstBillKind::Sale);
    typeIntoBox(sale, QStringLiteral("a2\r"));
    EXPECT_EQ(sale.saleBillBox()->text(), QStringLiteral("A2"));
    // Checked before the second dialog, which does open a list.
    EXPECT_EQ(prompt.shown().size(), 0);

    // An issue to an admitted patient is no sale bill of the sale refund form: the list opens.
    AgainstBillForm other(AgainstBillKind::Sale);
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        typeKeys(f->grid(), QStringLiteral("\x1b"));
        return f->result();
    });
    typeIntoBox(other, QStringLiteral("I1\r"));
    // Nothing chosen: the box is empty and may be tried again.
    EXPECT_TRUE(other.saleBillBox()->text().isEmpty());
    EXPECT_TRUE(other.saleBillBox()->isEnabled());
}

TEST_P(AgainstBillTest, EscAndCloseGiveNothing)
{
    AgainstBillForm before(AgainstBillKind::Ipd);
    showActive(&before);
    typeKeys(before.saleBillBox(), QStringLiteral("\x1b"));
    EXPECT_EQ(before.result(), QDialog::Rejected);
    EXPECT_TRUE(before.answer().isEmpty());

    // Here a bill has already been chosen when the dialog is closed: I2 stands in the box, yet
    // closing counts as a cancel and the answer is empty.
    AgainstBillForm after(AgainstBillKind::Ipd);
    typeIntoBox(after, QStringLiteral("i2\r"));
    EXPECT_EQ(after.saleBillBox()->text(), QStringLiteral("I2"));
    after.close();
    EXPECT_TRUE(after.cancelled());
    EXPECT_TRUE(after.answer().isEmpty());
}

TEST_P(AgainstBillTest, OpenerShowsTheDialogModally)
{
    // Runs while askAgainstBill is still waiting in its modal dialog. I1 is marked S and so is
    // taken without a list; one handler is enough.
    prompt.expectModal(QStringLiteral("frmIPDAgnsBill"), [this](QObject *o) {
        auto *form = qobject_cast<AgainstBillForm *>(o);
        typeIntoBox(*form, QStringLiteral("I1\r"));
        QTest::keyClick(form->okButton(), Qt::Key_Return);
        return form->result();
    });
    EXPECT_EQ(askAgainstBill(AgainstBillKind::Ipd), QStringLiteral("I1"));
}

// TEST_P bodies run only for parameters the suite is instantiated with.
DRAV_DB_TEST_KINDS(AgainstBillTest);
