/*
 * Opens the sale bill form in a real main window over a small seeded stock and works it by
 * keystrokes. SetUp installs the hooks and buys the stock; keyItem types a code and has the batch
 * picker answered, and keyLine builds on it to finish a line. Results are read from the grid
 * through cell or from the database through number. TearDown empties the hooks again.
 */
#include "SaleFormFixture.h"
#include "BatchAnswer.h"

#include "UiTest.h"
#include "billing/forms/BatchPicker.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/forms/SaleBillSave.h"
#include "billing/grid/BatchPick.h"
#include "billing/savedbills/BillPrint.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/Utility.h"
#include "core/settings/SettingsStore.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QTest>

namespace drav::test {

void SaleFormTest::SetUp()
{
    PickTest::SetUp();
    window = std::make_unique<MainWindow>();
    window->askOnClose = false;
    installSaleBillOpeners(*window);
    installBatchPicker();
    ensureBatchDetailIndex(conn());
    clearPrintedBills();
    setSettingValue(QStringLiteral("syiscodefl1"), QStringLiteral("Batchno"), &conn());
    conn().execute(QStringLiteral("delete from dravsetvars"));
    conn().execute(QStringLiteral("insert into dravsetvars (cashsalbl, salac, ledac) values ('CS', "
                                  "'SALE', 'CASH')"));
    conn().execute(QStringLiteral("insert into igroup (code, name) values ('G1', 'Tablets')"));
    QList<BillItemRow> bought;
    for (const char *code : {"A1", "B2"}) {
        rows::item(QString::fromLatin1(code))
            .name(QStringLiteral("Item ") + QLatin1String(code))
            .grp("G1")
            .unit("NOS")
            .rate(10)
            .set({{"batchopt", "Y"}, {"saleac", "SALE"}})
            .balance(0)
            .insert(conn());
        // Bought into one batch through the stock rule, which keeps the item and batch balances.
        BillItemRow r;
        r.billNo = QStringLiteral("P1");
        r.tc = QStringLiteral("PU");
        r.icode = QString::fromLatin1(code);
        r.batchNo = QStringLiteral("L1");
        r.stockMark = QStringLiteral("R");
        // 10 at 5 makes the amount of 50. The item row starts at balance 0, so this purchase alone
        // brings its stock to 10.
        r.qty = 10;
        r.rate = 5;
        r.amt = 50;
        r.mrp = 10;
        // This date and the purchase date move with today, so the batch is a year from expiry and
        // ten days old whenever the tests run.
        r.expiryDate = QDateTime(QDate::currentDate().addYears(1), QTime(0, 0));
        r.date = QDateTime(QDate::currentDate().addDays(-10), QTime(9, 0));
        r.acode = QStringLiteral("SUPP");
        bought << r;
    }
    saveBillItems(bought, true);
}

void SaleFormTest::TearDown()
{
    // The hooks are emptied before the window they were installed for is destroyed.
    setBatchPickDoor({});
    setBillPrinter({});
    installBillFormOpener(kSaleBillForm, {});
    installBillFormOpener(kSaleBillNewForm, {});
    window.reset();
    PickTest::TearDown();
}

SaleBillForm *SaleFormTest::openForm()
{
    EXPECT_TRUE(openSaleBillForm({}, false, {}, {}, QStringLiteral("CASH")).done);
    return latestForm();
}

SaleBillForm *SaleFormTest::latestForm()
{
    showActive(window.get());
    // Stays null when no sale form is visible; among several, the last one findChildren lists
    // wins.
    SaleBillForm *last = nullptr;
    for (SaleBillForm *f : window->findChildren<SaleBillForm *>())
        if (f->isVisible()) last = f;
    return last;
}

void SaleFormTest::keyLine(SaleBillForm *form, int row, const char *item, const char *qty)
{
    Grid *grid = form->grid();
    // The row is only checked, never set: the cursor must already stand there.
    ASSERT_EQ(grid->row(), row);
    ASSERT_NO_FATAL_FAILURE(keyItem(form, item));
    ASSERT_EQ(cell(form, row, "codefld1"), "L1");
    typeKeys(grid, QString::fromLatin1(qty));
    typeKeys(nullptr, QStringLiteral("\r"));
}

void SaleFormTest::keyItem(SaleBillForm *form, const char *item)
{
    Grid *grid = form->grid();
    // The answer is queued before typing because the picker is modal and comes up while the keys
    // are handled.
    prompt.expectModal("frmBATCHWISE", chooseBatch("L1"));
    // The first key opens the cell's editor, which takes the rest.
    const QString code = QString::fromLatin1(item);
    typeKeys(grid, code.left(1));
    typeKeys(nullptr, code.mid(1) + QLatin1Char('\r'));
    showActive(window.get());
    ASSERT_TRUE(prompt.allAnswered());
}

void SaleFormTest::pressOk(SaleBillForm *form)
{
    form->okButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
}

QString SaleFormTest::cell(SaleBillForm *form, int row, const char *key)
{
    return form->grid()->textMatrix(row, form->engine().columnOf(QString::fromLatin1(key)));
}

double SaleFormTest::number(const QString &sql, const QVariantList &params)
{
    SqlResult q = conn().run(sql, params);
    // -1 keeps a query without rows apart from a count or sum of 0.
    return q.next() ? toNumber(q.value(0)) : -1;
}

void SaleFormTest::pressAdd(SaleBillForm *form)
{
    // F2 is Add while the form shows a bill.
    QWidget *focus = QApplication::focusWidget();
    // The key goes to the focused widget inside the form, or to the form itself when the focus is
    // elsewhere or nowhere.
    QTest::keyClick(focus && form->isAncestorOf(focus) ? focus : form, Qt::Key_F2);
    settle();
    ASSERT_TRUE(form->isEntryMode());
    // Puts the cursor on row 1, where a keyLine for row 1 expects it.
    form->grid()->setCurrent(1, 0);
    form->grid()->setFocus();
    settle();
}

} // namespace drav::test
