// A code the item master does not have, typed in the purchase grid, becomes a new item through the list's
// Add New and the "Add Item" dialog, from the keyboard alone.
#include "PurchaseFormFixture.h"

#include "UiTest.h"
#include "masters/forms/MasterCommands.h"
#include "ui/controls/NumberBox.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/Lookup.h"
#include "ui/picklist/QuickAddForms.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class PurchaseAddItem : public PurchaseFormTest {
protected:
    void SetUp() override
    {
        PurchaseFormTest::SetUp();
        // The real pick lists and the Add procedures, as the program's start installs them.
        setLookupDoor(showLookup);
        registerQuickAddProcs();
        conn().execute(QStringLiteral("insert into igroup (code, name) values ('TAB', 'Tablets')"));
    }
    static QString focused()
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
};

} // namespace

// The dialog starts with the code typed in the grid; Enter takes the fields in order (never Save before the
// last one); a group typed that is no group's code is chosen from the groups' list, after which the rate's
// digits land in the rate.
TEST_P(PurchaseAddItem, TheTypedCodeBecomesANewItemFieldByField)
{
    auto f = open("PURC");
    QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
    ASSERT_TRUE(f->isEntryMode());
    f->vendorBox()->setText(QStringLiteral("SUPP"));
    QStringList steps;
    prompt.expectModal(QStringLiteral("lISTfORM"), [&](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        list->show();
        prompt.expectModal(QStringLiteral("frmadditem"), [&](QObject *d) {
            auto *dialog = qobject_cast<AddItemForm *>(d);
            showActive(dialog);
            dialog->codeBox()->setFocus();
            steps << QStringLiteral("code ") + dialog->codeBox()->text();
            typeKeys(nullptr, QStringLiteral("\rNew tablet\r"));
            steps << QStringLiteral("after name ") + focused();
            prompt.expectModal(QStringLiteral("lISTfORM"), [&](QObject *g) {
                auto *groups = qobject_cast<ListForm *>(g);
                steps << QStringLiteral("groups ") + groups->windowTitle();
                typeKeys(groups->grid(), QStringLiteral("\r"));
                return groups->result();
            });
            typeKeys(nullptr, QStringLiteral("T\r"));
            steps << QStringLiteral("after group ") + focused();
            typeKeys(nullptr, QStringLiteral("12.5\r10\r"));
            steps << QStringLiteral("after rates ") + focused();
            prompt.expectMessage(QStringLiteral("The item Has Been added"));
            typeKeys(nullptr, QStringLiteral("\r"));
            return dialog->result();
        });
        QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("addnew")), Qt::LeftButton);
        return list->result();
    });
    PurchaseBill &b = f->bill();
    f->grid()->setCurrent(1, b.columnOf("icode"));
    f->grid()->setFocus();
    settle();
    typeKeys(f->grid(), QStringLiteral("N"));
    typeKeys(nullptr, QStringLiteral("EW1\r"));
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(steps, (QStringList{"code NEW1", "after name Text3", "groups Select Item Group",
                                  "after group txt", "after rates Command1"}));
    EXPECT_EQ(b.text(1, "icode").trimmed(), QStringLiteral("NEW1"));
    EXPECT_EQ(count("item", "code = 'NEW1' and name = 'New tablet' and grp = 'TAB' and rate = 12.5 and "
                            "prate = 10"),
              1);
}

// The group box as the clerk meets it: left blank it opens nothing and the item is saved without a group; a
// group the list does not give is refused, the box emptied and the keyboard kept in it.
TEST_P(PurchaseAddItem, TheGroupMayStayBlankAndAWrongOneIsRefused)
{
    AddItemForm dialog;
    showActive(&dialog);
    dialog.proposeCode(QStringLiteral("NEW3"));
    dialog.groupBox()->setFocus();
    typeKeys(dialog.groupBox(), QStringLiteral("\r"));
    EXPECT_EQ(focused(), QStringLiteral("txt"));
    EXPECT_TRUE(prompt.allAnswered());

    dialog.groupBox()->setFocus();
    typeKeys(dialog.groupBox(), QStringLiteral("ZZ"));
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *g) {
        auto *groups = qobject_cast<ListForm *>(g);
        typeKeys(groups->grid(), QStringLiteral("\x1b"));
        return groups->result();
    });
    prompt.expectMessage(QStringLiteral("Please Enter Correct Item Group"));
    typeKeys(dialog.groupBox(), QStringLiteral("\r"));
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(dialog.groupBox()->text().isEmpty());
    EXPECT_EQ(focused(), QStringLiteral("Text3"));

    prompt.expectMessage(QStringLiteral("The item Has Been added"));
    dialog.saveButton()->click();
    EXPECT_EQ(dialog.savedCode(), QStringLiteral("NEW3"));
    EXPECT_EQ(count("item", "code = 'NEW3' and coalesce(grp, '') = ''"), 1);
    EXPECT_TRUE(prompt.allAnswered());
}

// On a shop without item groups, a group typed offers the item group master for a new group: a window of
// the dialog that asked, wholly on the screen.
TEST_P(PurchaseAddItem, TheGroupMasterOpensOverTheDialogThatAsked)
{
    registerMasterAddProcs();
    conn().execute(QStringLiteral("delete from igroup"));
    AddItemForm dialog;
    showActive(&dialog);
    dialog.proposeCode(QStringLiteral("NEW4"));
    dialog.groupBox()->setFocus();
    typeKeys(dialog.groupBox(), QStringLiteral("TAB"));
    QString seen;
    prompt.expectModal(QStringLiteral("dbformgrid"), [&](QObject *o) {
        auto *host = qobject_cast<QDialog *>(o);
        host->show();
        settle();
        const QRect screen = host->screen()->availableGeometry();
        seen = host->windowTitle();
        EXPECT_EQ(host->parentWidget(), &dialog);
        EXPECT_TRUE(screen.contains(host->frameGeometry()))
            << host->frameGeometry().width() << "x" << host->frameGeometry().height();
        return int(QDialog::Rejected);
    });
    prompt.expectMessage(QStringLiteral("Please Enter Correct Item Group"));
    typeKeys(dialog.groupBox(), QStringLiteral("\r"));
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(seen, QStringLiteral("Item Group Master"));
}

// Ctrl+F8, "Add Item" of the bill's key help: a new item through the dialog, entered into the grid's empty
// line as if its code had been typed there.
TEST_P(PurchaseAddItem, CtrlF8AddsAnItemIntoTheEmptyLine)
{
    auto f = open("PURC");
    QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
    ASSERT_TRUE(f->isEntryMode());
    prompt.expectModal(QStringLiteral("frmadditem"), [this](QObject *d) {
        auto *dialog = qobject_cast<AddItemForm *>(d);
        dialog->codeBox()->setText(QStringLiteral("NEW5"));
        dialog->nameBox()->setText(QStringLiteral("Zinc syrup"));
        prompt.expectMessage(QStringLiteral("The item Has Been added"));
        dialog->saveButton()->click();
        return dialog->result();
    });
    f->grid()->setFocus();
    QTest::keyClick(f->grid(), Qt::Key_F8, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(f->bill().text(1, "icode").trimmed(), QStringLiteral("NEW5"));
    EXPECT_EQ(f->bill().text(1, "desc").trimmed(), QStringLiteral("Zinc syrup"));
}

DRAV_DB_TEST_KINDS(PurchaseAddItem);
