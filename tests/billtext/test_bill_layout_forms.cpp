#include "BillTextFixture.h"
#include "UiTest.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Recordset.h"
#include "core/forms/MainWindow.h"
#include "core/settings/SettingsStore.h"
#include "reports/bills/BillLayoutStore.h"
#include "reports/forms/BillItemsForm.h"
#include "reports/forms/BillLayoutCommands.h"
#include "reports/forms/BillPageSetForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace drav::test {
namespace {

class BillLayoutFormsTest : public BillTextTest {
protected:
    void addHeadMaster(const QString &code, const QString &name)
    {
        insertRow(conn(), QStringLiteral("billhdma"),
                  {{QStringLiteral("code"), code},
                   {QStringLiteral("name"), name},
                   {QStringLiteral("drcr"), QStringLiteral("C")}});
    }
    void press(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w, key, mods);
        settle();
    }
};

TEST_P(BillLayoutFormsTest, PageSetupSavesTheLayoutAndItsColumnsByKeys)
{
    addLayout(QStringLiteral("01"), {{QStringLiteral("items"), 9}},
              {QStringLiteral("SNO"), QStringLiteral("AMOUNT")});
    BillPageSetForm form(QStringLiteral("01"));
    showActive(&form);
    ASSERT_EQ(QApplication::focusWidget(), form.findChild<QLineEdit *>(QStringLiteral("txtcode")));
    auto *items = form.findChild<QLineEdit *>(QStringLiteral("items"));
    ASSERT_EQ(items->text(), QStringLiteral("9"));
    items->setFocus();
    settle();
    typeKeys(items, QStringLiteral("\b5\r"));
    auto *grid = form.findChild<QTableWidget *>(QStringLiteral("grdcolumns"));
    ASSERT_EQ(grid->rowCount(), 2);
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    press(grid, Qt::Key_Delete); // SNO goes
    press(grid, Qt::Key_Insert); // a row after AMOUNT's place
    typeKeys(nullptr, QStringLiteral("qty\r"));
    prompt.expectMessage(QStringLiteral("Bill layout saved."));
    auto *save = form.findChild<QPushButton *>(QStringLiteral("cmdsave"));
    save->setFocus();
    press(save, Qt::Key_Space);
    EXPECT_EQ(scalar(QStringLiteral("select items from pageset where code = '01'")), 5);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pageset")), 1);
    const PageLayout saved = loadPageLayout(QStringLiteral("01"), &conn());
    QStringList codes;
    for (const BillColumnRow &c : saved.columns)
        codes << c.code;
    EXPECT_EQ(codes, (QStringList{QStringLiteral("AMOUNT"), QStringLiteral("QTY")}));
    EXPECT_FALSE(form.dirty());
}

TEST_P(BillLayoutFormsTest, PageSetupSaveIsOneTransactionUnderTheBillSetupRight)
{
    addLayout(QStringLiteral("02"), {{QStringLiteral("items"), 9}}, {QStringLiteral("QTY")});
    PageLayout layout = loadPageLayout(QStringLiteral("02"), &conn());
    layout.values.insert(QStringLiteral("items"), QStringLiteral("4"));
    // A failure after the row is replaced leaves the old layout whole.
    conn().execute(QStringLiteral("drop table billpos"));
    EXPECT_THROW(savePageLayout(layout, &conn()), std::exception);
    EXPECT_EQ(scalar(QStringLiteral("select items from pageset where code = '02'")), 9);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pageset")), 1);
    // Bad input is refused before anything is written; a user without the right is refused.
    layout.values.insert(QStringLiteral("items"), QStringLiteral("four"));
    EXPECT_THROW(savePageLayout(layout, &conn()), AppError);
    app().userLevel = QStringLiteral("USER");
    app().userName = QStringLiteral("CLERK");
    insertRow(conn(), QStringLiteral("Menuitem"),
              {{QStringLiteral("code"), QStringLiteral("CLERK")},
               {QStringLiteral("name"), QStringLiteral("mnudosbillestup")}});
    layout.values.insert(QStringLiteral("items"), QStringLiteral("4"));
    try {
        savePageLayout(layout, &conn());
        ADD_FAILURE() << "saved without the right";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Sorry you are not allowed this Transaction")));
    }
    EXPECT_EQ(scalar(QStringLiteral("select items from pageset where code = '02'")), 9);
}

TEST_P(BillLayoutFormsTest, SaleBillItemsAreManagerGatedAndToggleTheHeadsInUse)
{
    addHeadMaster(QStringLiteral("DEL"), QStringLiteral("Delivery"));
    addHeadMaster(QStringLiteral("PACK"), QStringLiteral("Packing"));
    addHeadMaster(QStringLiteral("RO"), QStringLiteral("Round Off"));
    insertRow(conn(), QStringLiteral("billhduse"),
              {{QStringLiteral("bcode"), QStringLiteral("RO")},
               {QStringLiteral("pos"), 1},
               {QStringLiteral("TC"), QStringLiteral("SA")}});
    MainWindow window;
    registerBillLayoutCommands(window);
    app().userLevel = QStringLiteral("USER");
    prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
    window.runCommand(QStringLiteral("mnusalebill"));
    EXPECT_EQ(window.findChild<BillItemsForm *>(), nullptr);
    app().userLevel = QStringLiteral("MANAGER");
    window.runCommand(QStringLiteral("mnusalebill"));
    auto *form = window.findChild<BillItemsForm *>();
    ASSERT_NE(form, nullptr);
    auto *grid = form->findChild<QTableWidget *>(QStringLiteral("grdheads"));
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("RO")); // in use, first
    grid->setFocus();
    grid->setCurrentCell(1, 0); // DEL
    press(grid, Qt::Key_Space);
    press(grid, Qt::Key_Up, Qt::ControlModifier); // DEL prints before RO
    grid->setCurrentCell(1, 0);                   // RO
    press(grid, Qt::Key_Space);                   // no longer used
    ASSERT_TRUE(form->save());
    Recordset rs = Recordset::fromQuery(
        conn(), QStringLiteral("select bcode, pos from billhduse where tc = 'SA' order by pos"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(getStrVal(rs.valueAt(0, 0)).trimmed(), QStringLiteral("DEL"));
    // Without the manager level the save is refused and nothing changes.
    app().userLevel = QStringLiteral("USER");
    prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
    press(grid, Qt::Key_Space);
    EXPECT_FALSE(form->save());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billhduse where tc = 'SA'")), 1);
    app().userLevel = QStringLiteral("MANAGER");
    prompt.expectMessage(QStringLiteral("Discard the changes"), Answer::Yes);
    form->close();
}

TEST_P(BillLayoutFormsTest, ChemistShopSettingsChooseTheLayoutLetters)
{
    ChemistSettingsForm form;
    showActive(&form);
    auto *sale = form.findChild<QLineEdit *>(QStringLiteral("syisbilltype"));
    ASSERT_EQ(QApplication::focusWidget(), sale);
    sale->selectAll();
    typeKeys(sale, QStringLiteral("q\r"));
    prompt.expectMessage(QStringLiteral("enter one of S, M, C, D, A, W."));
    EXPECT_FALSE(form.save());
    sale->setText(QStringLiteral("c"));
    EXPECT_TRUE(form.save());
    EXPECT_EQ(getTunVal(QStringLiteral("syisbilltype")), QStringLiteral("C"));
}

DRAV_DB_TEST_KINDS(BillLayoutFormsTest);

} // namespace
} // namespace drav::test
