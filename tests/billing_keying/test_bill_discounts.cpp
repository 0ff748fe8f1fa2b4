// A discount for the whole bill, keyed over lines keyed in the sale form: Ctrl+F8 gives every line one
// percentage, F1 spreads an amount; both reach the last line keyed, and the totals follow.
#include "SaleFormLinesFixture.h"

#include "billing/forms/DiscountDialogs.h"
#include "billing/forms/SaleBillForm.h"
#include "core/Utility.h"
#include "ui/UiTest.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class BillDiscountTest : public SaleFormLinesTest {
protected:
    void SetUp() override
    {
        SaleFormLinesTest::SetUp();
        setting("syisdiscper", "Y"); // the lines carry a Disc%, and F1 is offered
        for (int i = 1; i <= 20; ++i) {
            const QString code = lineCode(i);
            item(code, {{"rate", 10}});
            stockRow("P1", "PU", code, "R", 50, "", {{"MRP", 10}});
        }
    }
    static QString lineCode(int i) { return QStringLiteral("D%1").arg(i, 2, 10, QLatin1Char('0')); }
    // Keys `count` lines on a new bill of the kind: the first of 2 units, every other of 1, all at 10.00.
    void keyLines(const char *ftype, int count)
    {
        Grid *grid = startFirstLine(ftype);
        for (int i = 1; i <= count; ++i) {
            const QString code = lineCode(i);
            typeKeys(QApplication::focusWidget(), code.left(1));
            typeKeys(nullptr, code.mid(1) + (i == 1 ? QStringLiteral("\r2\r") : QStringLiteral("\r1\r")));
            ASSERT_EQ(cell(i, "icode"), code);
            // Enter through the line's other cells (its Disc% among them) reaches the items tab's Add; Enter
            // there opens the next line.
            for (int k = 0; k < 8 && QApplication::focusWidget() != form->addLineButton(); ++k)
                typeKeys(nullptr, "\r");
            ASSERT_EQ(QApplication::focusWidget(), form->addLineButton());
            if (i < count) {
                typeKeys(nullptr, "\r");
                ASSERT_EQ(grid->row(), i + 1);
            }
        }
        ASSERT_TRUE(prompt.allAnswered());
    }
    // Ctrl+F8 at the keyboard's place, the percentage typed into "Define Discount % in Bill" and OK.
    void defineDiscount(const QString &percent)
    {
        prompt.expectModal("frmDefaultdiscount", [percent](QObject *o) {
            auto *dlg = qobject_cast<DefaultDiscountForm *>(o);
            showActive(dlg);
            typeKeys(dlg->discBox(), percent + QLatin1Char('\r'));
            typeKeys(nullptr, "\r"); // Enter moved to OK
            return dlg->result();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8, Qt::ControlModifier);
        showActive(form);
        EXPECT_TRUE(prompt.allAnswered());
    }
    // F1: the percentage typed into "Adjust Discount", worked into its amount by Enter, then F2.
    void adjustDiscount(const QString &percent, double *amountShown)
    {
        prompt.expectModal("frmTaxAdjust", [percent, amountShown](QObject *o) {
            auto *dlg = qobject_cast<TaxAdjustForm *>(o);
            showActive(dlg);
            typeKeys(dlg->percentBox(), percent + QLatin1Char('\r'));
            *amountShown = toNumber(dlg->amountBox()->text());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            return dlg->result();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        showActive(form);
        EXPECT_TRUE(prompt.allAnswered());
    }
};

TEST_P(BillDiscountTest, EveryKeyedLineTakesTheBillsDiscountAndTheTotalsFollow)
{
    struct Case {
        int lines;
        double discount; // 7.5 % of 10.00 for each unit: the first line holds 2, every other 1
        const char *net;
    };
    const Case cases[] = {{1, 1.50, "18.50"}, {2, 2.25, "27.75"}, {20, 15.75, "194.25"}};
    for (const char *kind : {"SALE", "SALERETU"}) {
        for (const bool byPercent : {true, false}) {
            for (const Case &c : cases) {
                SCOPED_TRACE(std::string(kind) + (byPercent ? " Ctrl+F8 " : " F1 ") +
                             std::to_string(c.lines));
                keyLines(kind, c.lines);
                if (HasFatalFailure()) return;
                if (byPercent) {
                    defineDiscount(QStringLiteral("7.5"));
                } else {
                    double shown = 0;
                    adjustDiscount(QStringLiteral("7.5"), &shown);
                    EXPECT_DOUBLE_EQ(shown, c.discount);
                }
                double amounts = 0;
                for (int r = 1; r <= c.lines; ++r) {
                    SCOPED_TRACE(r);
                    EXPECT_NEAR(toNumber(cell(r, "discp")), 7.5, 1e-9);
                    const double amt = toNumber(cell(r, "amt"));
                    EXPECT_NEAR(amt, (r == 1 ? 18.50 : 9.25), 1e-9);
                    amounts += amt;
                }
                const double beforeDiscount = 10.0 * (c.lines + 1);
                EXPECT_NEAR(beforeDiscount - amounts, c.discount, 1e-9);
                EXPECT_NEAR(toNumber(form->itemsTotalLabel()->text()), amounts, 1e-9);
                EXPECT_EQ(form->netBox()->text(), c.net);
            }
        }
    }
}

// Cancel in "Define Discount % in Bill" leaves every line as it was keyed.
TEST_P(BillDiscountTest, ADiscountLeftWithoutOkChangesNoLine)
{
    keyLines("SALE", 2);
    prompt.expectModal("frmDefaultdiscount", [](QObject *o) {
        auto *dlg = qobject_cast<DefaultDiscountForm *>(o);
        showActive(dlg);
        typeKeys(dlg->discBox(), "7.5");
        QTest::keyClick(dlg->discBox(), Qt::Key_Escape);
        return dlg->result();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8, Qt::ControlModifier);
    showActive(form);
    EXPECT_TRUE(prompt.allAnswered());
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(toNumber(cell(r, "discp")), 0) << r;
    EXPECT_EQ(form->netBox()->text(), "30.00");
}

} // namespace

DRAV_DB_TEST_KINDS(BillDiscountTest);
