// A code the item master does not have, typed in the purchase grid, becomes a new item through the list's
// Add New and the "Add Item" dialog, from the keyboard alone.
#include "PurchaseFormFixture.h"

#include "UiTest.h"
#include "ui/controls/NumberBox.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/Lookup.h"
#include "ui/picklist/QuickAddForms.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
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
// last one); an empty group is chosen from the groups' list, after which the rate's digits land in the rate.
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
            typeKeys(nullptr, QStringLiteral("\r")); // the group left empty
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

// No save with the group skipped: Save on an empty group opens the groups' list, and leaving it without a
// choice says so and writes nothing.
TEST_P(PurchaseAddItem, SaveWithoutAGroupWritesNothing)
{
    AddItemForm dialog;
    showActive(&dialog);
    dialog.proposeCode(QStringLiteral("NEW2"));
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *g) {
        auto *groups = qobject_cast<ListForm *>(g);
        typeKeys(groups->grid(), QStringLiteral("\x1b"));
        return groups->result();
    });
    prompt.expectMessage(QStringLiteral("Please Enter Correct Item Group"));
    dialog.saveButton()->click();
    EXPECT_TRUE(dialog.savedCode().isEmpty());
    EXPECT_EQ(count("item", "code = 'NEW2'"), 0);
    EXPECT_TRUE(prompt.allAnswered());
}

DRAV_DB_TEST_KINDS(PurchaseAddItem);
