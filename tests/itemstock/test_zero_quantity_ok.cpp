// OK over a stock document's line whose item was keyed and whose quantity was left blank or typed as 0 asks
// that line's zero-quantity question, No the default: No saves nothing and leaves the keyboard in that
// quantity cell; Yes saves the line at 0; the next document asks again.
#include "StockFixture.h"

#include "core/Utility.h"
#include "core/model/GridModel.h"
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
         ChallanForm::Item, ChallanForm::Qty, "\r\r\r", "A1\rB\r\r55\r10\r\r\r"},
    };
    for (const StockDocumentCase &w : windows) {
        for (const char *typed : {"", "0\r"}) {
            SCOPED_TRACE(std::string(w.name) + (*typed ? ", 0 typed" : ", left blank"));
            plantStock([&] { conn().execute(QStringLiteral("delete from billtr")); });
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
                pressOk();
                ASSERT_TRUE(prompt.allAnswered());
                EXPECT_TRUE(form->statusText().startsWith(QStringLiteral("Entries saved as No. ")));
                EXPECT_EQ(savedRows(w.tc), document + 1);
                EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where tc = '%1' and qty = 0")
                                     .arg(QLatin1String(w.tc))),
                          document + 1);
            }
        }
    }
}

// A Yes stays with its line as the grid changes under it, and goes when the line's item or quantity changes
// or a new document empties the grid.
TEST(ZeroQuantityYes, FollowsItsLineAndIsForgottenWhenTheLineChanges)
{
    enum { Item, Qty };
    const struct Case {
        const char *what;
        std::function<void(GridModel &)> change;
        int line;       // where the confirmed line stands afterwards
        bool confirmed; // whether its Yes still holds
    } cases[] = {
        {"nothing changed", [](GridModel &) {}, 2, true},
        {"the same zero written again", [](GridModel &m) { m.setText(1, Qty, QStringLiteral("0")); }, 2,
         true},
        {"the same item written again", [](GridModel &m) { m.setText(1, Item, QStringLiteral("b2")); }, 2,
         true},
        {"a line inserted above", [](GridModel &m) { m.insertRows(0, 1); }, 3, true},
        {"a line inserted below", [](GridModel &m) { m.insertRows(2, 1); }, 2, true},
        {"the line above removed", [](GridModel &m) { m.removeRows(0, 1); }, 1, true},
        {"a quantity typed, then 0 again",
         [](GridModel &m) {
             m.setText(1, Qty, QStringLiteral("2"));
             m.setText(1, Qty, QStringLiteral("0"));
         },
         2, false},
        {"another item, then the first again",
         [](GridModel &m) {
             m.setText(1, Item, QStringLiteral("C3"));
             m.setText(1, Item, QStringLiteral("B2"));
         },
         2, false},
        {"the grid emptied for a new document, the same item keyed there",
         [](GridModel &m) {
             m.clearCells();
             m.setText(1, Item, QStringLiteral("B2"));
         },
         2, false},
        {"the line removed, another in its place",
         [](GridModel &m) {
             m.removeRows(1, 1);
             m.setText(1, Item, QStringLiteral("B2"));
         },
         2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GridModel model;
        model.setColumnCount(2);
        model.setRowCount(3);
        model.setText(0, Item, QStringLiteral("A1"));
        model.setText(0, Qty, QStringLiteral("1"));
        model.setText(1, Item, QStringLiteral("B2"));
        model.setText(2, Item, QStringLiteral("B2"));
        ZeroQtyYes yes(model, Item, Qty);
        EXPECT_EQ(yes.firstUnconfirmed(3), 2);
        yes.confirm(2);
        c.change(model);
        ASSERT_TRUE(yes.isZeroLine(c.line));
        EXPECT_EQ(yes.confirmed(c.line), c.confirmed);
        // Forgotten, it is the first line OK asks about again.
        if (!c.confirmed) {
            EXPECT_EQ(yes.firstUnconfirmed(model.rowCount()), c.line);
        }
    }
}

DRAV_DB_TEST_KINDS(ZeroQuantityOk);
