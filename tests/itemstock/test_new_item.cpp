/*
 * Tests adding an item three ways: by saveNewItem alone, by a NewItemDialog filled box by box, and
 * by the add procedure that pick lists call by name. Each test starts from one stored item, one
 * group and one maker, and reads the item table back to see what was written. Messages and modal
 * windows are answered by the script in prompt, so each expectation is queued before the action
 * that raises it. The procedure's registration lives outside the fixture and is taken back after
 * each test.
 */
#include "StockFixture.h"

#include "core/AppError.h"
#include "core/picklist/AddProcs.h"
#include "masters/forms/NewItemDialog.h"
#include "masters/items/NewItem.h"
#include "ui/UiTest.h"
#include "ui/controls/NumberBox.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;

namespace {

class NewItemTest : public StockTest {
protected:
    // A1 is the duplicate the code checks run into, and the one row SaveRefusals counts. TAB is a
    // group that can be found; CIP is the one maker added here, so NOBODY matches none.
    void SetUp() override
    {
        StockTest::SetUp();
        addItem(QStringLiteral("A1"));
        conn().execute(QStringLiteral("insert into igroup (code, name) values ('TAB', 'Tablets')"));
        conn().execute(QStringLiteral("insert into DravMakeMaster (code, name) values ('CIP', 'Cipla')"));
    }
    // Runs after each test, also those that registered nothing, so no entry is left for a later
    // test to call.
    void TearDown() override
    {
        unregisterAddProc(ProcRegistry::Commfunc, QStringLiteral("newaddItem"));
        StockTest::TearDown();
    }
    // Puts the whole text in at once, then presses Enter, which sets off the box's check. A
    // refusal's message comes up inside this call, so queue it first; settle() lets pending events
    // finish before the caller looks at focus or text.
    void leave(QLineEdit *box, const QString &typed)
    {
        box->setFocus();
        box->setText(typed);
        QTest::keyClick(box, Qt::Key_Return);
        drav::test::settle();
    }
};

} // namespace

// Every refusal of a save leaves the item table as it was.
TEST_P(NewItemTest, SaveRefusals)
{
    // B1 is free, so its two rows can fail on the flag alone: empty, and longer than one letter.
    // Messages are compared whole, trailing blank included.
    struct Case {
        const char *code, *flag, *message;
    } cases[] = {
        {"  ", "Y", "Please Enter a Valid Item Code"},
        {"B1", "", "Batch Wise can obly be Y or N "},
        {"B1", "YES", "Batch Wise can obly be Y or N "},
        {" A1 ", "N", "The Code Already Exists"}, // checked again at save, trimmed
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        NewItem item;
        item.code = QString::fromLatin1(c.code);
        item.batchopt = QString::fromLatin1(c.flag);
        // A refusal arrives as an AppError; a normal return means the item was saved, which fails
        // the case.
        try {
            saveNewItem(item, conn());
            ADD_FAILURE() << "saved";
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
        }
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from item")), 1);
    }
}

// Keyed: the code and flag are checked when left, a stored group stays as typed, an unknown maker opens its
// list and Esc there empties it; the saved row has the code trimmed, the flag upper-cased and empty numbers
// 0.
TEST_P(NewItemTest, DialogChecksFieldsAndSavesOneRow)
{
    // Declared before the dialog, so it is destroyed after it: the dialog is handed its address.
    QLineEdit back;
    NewItemDialog d;
    d.setReturnControl(&back);
    drav::test::showActive(&d);
    prompt.expectMessage(QStringLiteral("The Code Already Exists"));
    leave(d.codeBox(), QStringLiteral("A1"));
    EXPECT_EQ(QApplication::focusWidget(), d.codeBox());
    // The blanks around N1 are there to be trimmed: both the return box and the stored row must
    // have plain N1.
    leave(d.codeBox(), QStringLiteral(" N1 "));
    d.nameBox()->setText(QStringLiteral("New one"));
    leave(d.findChild<QLineEdit *>("txtgrp"), QStringLiteral("TAB"));
    EXPECT_EQ(d.findChild<QLineEdit *>("txtgrp")->text(), QStringLiteral("TAB"));
    // The handler runs while the list is open, so it must be queued before the maker box is left.
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Select manufacturing Company"));
        QTest::keyClick(f->findText(), Qt::Key_Escape);
        return f->result();
    });
    leave(d.findChild<QLineEdit *>("txtman"), QStringLiteral("NOBODY"));
    EXPECT_TRUE(d.findChild<QLineEdit *>("txtman")->text().isEmpty());
    prompt.expectMessage(QStringLiteral("Batch Wise can obly be Y or N "));
    leave(d.findChild<QLineEdit *>("txtbatch"), QStringLiteral("Q"));
    EXPECT_EQ(QApplication::focusWidget(), d.findChild<QLineEdit *>("txtbatch"));
    leave(d.findChild<QLineEdit *>("txtbatch"), QStringLiteral(" y "));
    d.findChild<NumberBox *>("txttaxper")->setValue(12);
    prompt.expectMessage(QStringLiteral("The item Has Been added"));
    d.saveButton()->click();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(back.text(), QStringLiteral("N1"));
    // Rate must be a real 0, as a null would fail the comparison; the balance may be null or 0.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item where code = 'N1' and name = 'New one' and "
                                    "grp = 'TAB' and batchopt = 'Y' and taxp = 12 and rate = 0 and "
                                    "coalesce(balance, 0) = 0")),
              1);
    // Adding an item posts no stock rows.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr")), 0);
}

// The bills' pick lists reach the dialog by name, with the code typed before the list in its code box (a
// text longer than a code is not put there); leaving it with Exit adds nothing.
TEST_P(NewItemTest, PickListsOpenTheDialog)
{
    registerNewItemProc();
    prompt.expectModal(QStringLiteral("frmnewadditem"), [](QObject *o) {
        auto *d = qobject_cast<NewItemDialog *>(o);
        EXPECT_TRUE(d->codeBox()->text().isEmpty());
        return d->result();
    });
    // The fourth argument is the text typed before the list. PARACETAMOL, 11 letters, leaves the
    // code box empty, while " N2 " further down arrives as N2.
    EXPECT_FALSE(
        callAddProc(QStringLiteral("newaddItem"), {nullptr, nullptr, nullptr, QStringLiteral("PARACETAMOL")})
            .code.has_value());
    prompt.expectModal(QStringLiteral("frmnewadditem"), [](QObject *o) {
        auto *d = qobject_cast<NewItemDialog *>(o);
        EXPECT_EQ(d->codeBox()->text(), QStringLiteral("N2"));
        d->findChild<QLineEdit *>("txtbatch")->setText(QStringLiteral("n"));
        return d->result();
    });
    // The script answers without saving, like Exit.
    EXPECT_FALSE(
        callAddProc(QStringLiteral("newaddItem"), {nullptr, nullptr, nullptr, QStringLiteral(" N2 ")})
            .code.has_value());
    // Here the save is really clicked, so its message is queued from inside the open dialog.
    prompt.expectModal(QStringLiteral("frmnewadditem"), [this](QObject *o) {
        auto *d = qobject_cast<NewItemDialog *>(o);
        d->codeBox()->setText(QStringLiteral("N2"));
        d->findChild<QLineEdit *>("txtbatch")->setText(QStringLiteral("n"));
        prompt.expectMessage(QStringLiteral("The item Has Been added"));
        d->saveButton()->click();
        return d->result();
    });
    // An empty argument list opens the dialog too; the code returned is the one saved in it.
    EXPECT_EQ(callAddProc(QStringLiteral("newaddItem"), {}).code, QStringLiteral("N2"));
    // A count of 1 also shows that the two earlier openings stored no N2.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item where code = 'N2' and batchopt = 'N'")), 1);
}

DRAV_DB_TEST_KINDS(NewItemTest);
