// OK over a sale bill's line whose item was keyed and whose quantity was never typed, or typed as 0 and
// refused at its cell, asks that line's zero-quantity question before anything is saved, No the default: No
// saves nothing and leaves the keyboard in that quantity cell; Yes saves the line at 0; a line the clerk
// said Yes to at its cell is not asked again. Cash and credit bills of the sale form.
#include "SaleFormFixture.h"
#include "UiTest.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/settings/SettingsStore.h"
#include "masters/stock/ZeroQuantity.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// How the second line's quantity is left, and what the clerk answers.
enum class Second { Blank, ZeroRefusedAtCell, ZeroYesAtCell };

class ZeroQuantityOk : public SaleFormTest {
protected:
    void SetUp() override
    {
        SaleFormTest::SetUp();
        conn().execute(QStringLiteral("update dravsetvars set crdtsalbl = 'CR', crdsal = 'SALE'"));
        addLedger(QStringLiteral("CRD"), QStringLiteral("Credit Party"));
        setSettingValue(QStringLiteral("syiscredita"), QStringLiteral("CRD"), &conn());
        reloadTunVars(&conn());
    }
    void altO()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        waitForButtonClicks();
    }
};

} // namespace

TEST_P(ZeroQuantityOk, OkOverALineOfNoQuantityAsksThatLinesQuestionFirst)
{
    const struct Row {
        const char *what;
        bool credit;
        Second second;
    } rows[] = {
        {"cash, quantity never typed", false, Second::Blank},
        {"cash, 0 refused at the cell", false, Second::ZeroRefusedAtCell},
        {"cash, 0 said Yes to at the cell", false, Second::ZeroYesAtCell},
        {"credit, quantity never typed", true, Second::Blank},
        {"credit, 0 said Yes to at the cell", true, Second::ZeroYesAtCell},
    };
    int saved = 0;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        SaleBillForm *form = openForm();
        ASSERT_NE(form, nullptr);
        pressAdd(form);
        if (r.credit) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
            settle();
            ASSERT_TRUE(form->isCreditBill());
            form->grid()->setCurrent(1, 0);
            form->grid()->setFocus();
        }
        keyLine(form, 1, "a1", "1");
        // Enter on the items tab's Add opens the next line.
        typeKeys(nullptr, QStringLiteral("\r"));
        Grid *grid = form->grid();
        ASSERT_EQ(grid->row(), 2);
        ASSERT_NO_FATAL_FAILURE(keyItem(form, "b2"));
        const int qtyCol = form->engine().columnOf(QStringLiteral("qty"));
        ASSERT_EQ(grid->col(), qtyCol);
        if (r.second != Second::Blank) {
            prompt.expectMessage(kZeroQtyAsk, r.second == Second::ZeroYesAtCell ? Answer::Yes : Answer::No);
            typeKeys(grid, QStringLiteral("0"));
            typeKeys(nullptr, QStringLiteral("\r"));
            ASSERT_TRUE(prompt.allAnswered());
            // Refused, the clerk leaves the cell with Esc.
            if (r.second == Second::ZeroRefusedAtCell)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        ASSERT_EQ(cell(form, 2, "icode"), "B2");
        ASSERT_TRUE(isZeroQtyText(cell(form, 2, "qty")));
        const QString billNo = form->billNoBox()->text().trimmed();

        if (r.second != Second::ZeroYesAtCell) {
            // No, the default: nothing saved, the keyboard in that line's quantity, which takes the digit
            // typed next.
            prompt.expectEnter(kZeroQtyAsk);
            altO();
            ASSERT_TRUE(prompt.allAnswered());
            EXPECT_EQ(number("select count(*) from bill where tc = 'SA'"), saved);
            EXPECT_TRUE(form->isEntryMode());
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(grid));
            EXPECT_EQ(grid->row(), 2);
            EXPECT_EQ(grid->col(), qtyCol);
            typeKeys(nullptr, QStringLiteral("2"));
            EXPECT_TRUE(grid->activeEditor());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ASSERT_TRUE(isZeroQtyText(cell(form, 2, "qty")));
            // Yes: saved as the clerk chose.
            prompt.expectMessage(kZeroQtyAsk, Answer::Yes);
        }
        altO();
        ASSERT_TRUE(prompt.allAnswered()) << "the question asked once, on OK or at the cell";
        ++saved;
        EXPECT_EQ(number("select count(*) from bill where tc = 'SA'"), saved);
        EXPECT_EQ(number("select qty from billtr where tc = 'SA' and billno = ? and icode = 'A1'", {billNo}),
                  1);
        EXPECT_EQ(number("select qty from billtr where tc = 'SA' and billno = ? and icode = 'B2'", {billNo}),
                  0);
        for (SaleBillForm *f : window->findChildren<SaleBillForm *>())
            f->close();
        settle();
    }
}

// The sale return's OK asks the same, before the return's own checks.
TEST_P(ZeroQuantityOk, AReturnsOkAsksALineOfNoQuantityFirst)
{
    // A sale of both items, for the return to take back.
    SaleBillForm *sale = openForm();
    ASSERT_NE(sale, nullptr);
    pressAdd(sale);
    keyLine(sale, 1, "a1", "2");
    typeKeys(nullptr, QStringLiteral("\r"));
    keyLine(sale, 2, "b2", "2");
    altO();
    ASSERT_TRUE(prompt.allAnswered());
    ASSERT_EQ(number("select count(*) from bill where tc = 'SA'"), 1);

    EXPECT_TRUE(openSaleReturnForm({}, false, {}, QStringLiteral("CASH")).done);
    SaleBillForm *ret = latestForm();
    ASSERT_NE(ret, nullptr);
    ASSERT_EQ(ret->tc(), TxCode::SaleReturn);
    pressAdd(ret);
    if (ret->billNoBox()->text().trimmed().isEmpty()) ret->billNoBox()->setText(QStringLiteral("R1"));
    for (const auto &[name, value] : {std::pair{"cno", "CASH"}, {"sac", "SALE"}}) {
        auto *box = ret->findChild<QLineEdit *>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        box->setText(QString::fromLatin1(value));
    }
    ret->grid()->setCurrent(1, 0);
    ret->grid()->setFocus();
    ASSERT_NO_FATAL_FAILURE(keyItem(ret, "a1"));
    typeKeys(ret->grid(), QStringLiteral("1"));
    typeKeys(nullptr, QStringLiteral("\r"));
    typeKeys(nullptr, QStringLiteral("\r"));
    Grid *grid = ret->grid();
    ASSERT_EQ(grid->row(), 2);
    ASSERT_NO_FATAL_FAILURE(keyItem(ret, "b2"));
    const int qtyCol = ret->engine().columnOf(QStringLiteral("qty"));
    ASSERT_EQ(grid->col(), qtyCol);
    ASSERT_TRUE(isZeroQtyText(cell(ret, 2, "qty")));

    prompt.expectEnter(kZeroQtyAsk);
    altO();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_EQ(number("select count(*) from bill where tc = 'SR'"), 0);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(grid));
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), qtyCol);

    prompt.expectMessage(kZeroQtyAsk, Answer::Yes);
    altO();
    ASSERT_TRUE(prompt.allAnswered()) << prompt.shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(number("select count(*) from bill where tc = 'SR'"), 1);
    EXPECT_EQ(number("select count(*) from billtr where tc = 'SR' and icode = 'B2' and qty = 0"), 1);
    EXPECT_EQ(number("select count(*) from billtr where tc = 'SR' and icode = 'A1' and qty = 1"), 1);
}

DRAV_DB_TEST_KINDS(ZeroQuantityOk);
