// OK over a stock document's line whose item was keyed and whose quantity was left blank or typed as 0 asks
// that line's zero-quantity question, No the default: No saves nothing and leaves the keyboard in that
// quantity cell; Yes saves the line at 0; the next document asks again.
#include "StockFixture.h"

#include "core/Utility.h"
#include "masters/forms/StockAdjustmentForm.h"
#include "masters/stock/ZeroQuantity.h"
#include "purchase/forms/ChallanForm.h"
#include "ui/UiTest.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

using namespace drav;

namespace {

struct StockDocumentCase {
    const char *name;
    const char *tc;
    std::function<std::unique_ptr<StockDocumentForm>(Connection &)> open;
    int itemCol, qtyCol;
    // From a new document's party box to the line's item cell, then the line's keys up to its quantity.
    const char *toGrid;
    const char *line;
};

void pressOk()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    drav::test::waitForButtonClicks();
}

void pressAdd()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    drav::test::waitForButtonClicks();
}

} // namespace

class ZeroQuantityOk : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        addItem(QStringLiteral("A1"));
    }
    double savedRows(const char *tc)
    {
        return scalar(QStringLiteral("select count(*) from billtr where tc = '%1'").arg(QLatin1String(tc)));
    }
};

TEST_P(ZeroQuantityOk, OkOverALineOfNoQuantityAsksItsQuestionInEveryStockDocument)
{
    const StockDocumentCase windows[] = {
        {"stock adjustment", "SZ",
         [](Connection &c) { return std::unique_ptr<StockDocumentForm>(new StockAdjustmentForm(c)); },
         StockAdjustmentForm::Code, StockAdjustmentForm::Qty, "\r\r", "A1\rB\r\rR\r"},
        {"challan", "PC",
         [](Connection &c) { return std::unique_ptr<StockDocumentForm>(new ChallanForm(c)); },
         ChallanForm::Item, ChallanForm::Qty, "\r\r\r", "A1\rB\r\r\r55\r10\r\r\r\r\r"},
    };
    for (const StockDocumentCase &w : windows) {
        for (const char *typed : {"", "0\r"}) {
            SCOPED_TRACE(std::string(w.name) + (*typed ? ", 0 typed" : ", left blank"));
            conn().execute(QStringLiteral("delete from billtr"));
            conn().execute(QStringLiteral("delete from bill"));
            std::unique_ptr<StockDocumentForm> form = w.open(conn());
            drav::test::showActive(form.get());
            Grid *grid = form->grid();
            for (int document = 0; document < 2; ++document) {
                SCOPED_TRACE(document == 0 ? "first document" : "the next one");
                if (!form->inEntry()) pressAdd();
                ASSERT_TRUE(form->inEntry());
                if (document == 0 || !grid->hasFocus())
                    drav::test::typeKeys(nullptr, QString::fromLatin1(w.toGrid));
                ASSERT_EQ(grid->col(), w.itemCol);
                drav::test::typeKeys(nullptr, QString::fromLatin1(w.line) + QString::fromLatin1(typed));
                ASSERT_EQ(grid->textMatrix(1, w.itemCol), QStringLiteral("A1"));
                ASSERT_TRUE(isZeroQtyText(grid->textMatrix(1, w.qtyCol)));

                // No, the default: nothing saved, the keyboard in the line's quantity, where a digit goes.
                prompt.expectEnter(kZeroQtyAsk);
                pressOk();
                ASSERT_TRUE(prompt.allAnswered()) << prompt.shown().join(" | ").toStdString();
                EXPECT_EQ(savedRows(w.tc), document);
                EXPECT_TRUE(QApplication::focusWidget() == grid ||
                            grid->isAncestorOf(QApplication::focusWidget()));
                EXPECT_EQ(grid->row(), 1);
                EXPECT_EQ(grid->col(), w.qtyCol);
                drav::test::typeKeys(nullptr, QStringLiteral("0\r"));
                EXPECT_TRUE(isZeroQtyText(grid->textMatrix(1, w.qtyCol)));

                // Yes: saved as the clerk chose, a line of 0.
                prompt.expectMessage(kZeroQtyAsk, Answer::Yes);
                prompt.expectMessage(QStringLiteral("Entries saved"));
                pressOk();
                ASSERT_TRUE(prompt.allAnswered());
                EXPECT_EQ(savedRows(w.tc), document + 1);
                EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where tc = '%1' and qty = 0")
                                     .arg(QLatin1String(w.tc))),
                          document + 1);
            }
        }
    }
}

DRAV_DB_TEST_KINDS(ZeroQuantityOk);
