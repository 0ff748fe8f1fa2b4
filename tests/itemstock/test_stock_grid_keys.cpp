// The stock grids keyed as the bill grids are: one Enter on a cell left as it is takes it and moves on.
#include "StockFixture.h"

#include "core/db/Connection.h"
#include "core/settings/SettingsStore.h"
#include "masters/forms/BatchWiseEntryDialog.h"
#include "masters/forms/OpeningBalanceForm.h"
#include "masters/forms/StockAdjustmentForm.h"
#include "masters/forms/StockTickingForm.h"
#include "ui/UiTest.h"
#include "ui/grid/Grid.h"

#include <QTest>
#include <functional>
#include <memory>

using namespace drav;
using namespace drav::test;

namespace {

class StockGridKeys : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        addItem(QStringLiteral("A1"), QStringLiteral("890001"));
    }
};

struct Opened {
    std::unique_ptr<QWidget> form;
    Grid *grid = nullptr;
};

} // namespace

// Each grid with a filled cell under the cursor: one Enter leaves the cell as it was, opens no editor and
// puts the cursor where the next key goes (the next cell of the line, or the next line's first).
TEST_P(StockGridKeys, OneEnterPassesACellLeftAsItIs)
{
    setSettingValue(QStringLiteral("syiscodefl1"), QStringLiteral("Batch No"), &conn());
    reloadTunVars(&conn());
    struct Case {
        const char *what;
        std::function<Opened(Connection &)> open; // shown, the line's item in place
        int row, col;                             // the filled cell the cursor stands on
        const char *text;
        int nextRow, nextCol;
    };
    const auto openingBalance = [](Connection &c) {
        auto *f = new OpeningBalanceForm(c);
        f->grid()->setTextMatrix(1, OpeningBalanceForm::Code, QStringLiteral("A1"));
        return Opened{std::unique_ptr<QWidget>(f), f->grid()};
    };
    const auto adjustment = [](Connection &c) {
        auto *f = new StockAdjustmentForm(c);
        f->add();
        f->grid()->setTextMatrix(1, StockAdjustmentForm::Code, QStringLiteral("A1"));
        return Opened{std::unique_ptr<QWidget>(f), f->grid()};
    };
    const Case cases[] = {
        {"opening balance: batch", openingBalance, 1, OpeningBalanceForm::Batch, "BT1", 1,
         OpeningBalanceForm::Expiry},
        {"opening balance: quantity", openingBalance, 1, OpeningBalanceForm::Qty, "6", 2,
         OpeningBalanceForm::Code},
        {"stock adjustment: batch", adjustment, 1, StockAdjustmentForm::Batch, "B", 1,
         StockAdjustmentForm::Expiry},
        {"stock adjustment: R/I", adjustment, 1, StockAdjustmentForm::RI, "R", 1, StockAdjustmentForm::Qty},
        {"stock ticking: a scanned code",
         [](Connection &c) {
             auto *f = new StockTickingForm(c);
             return Opened{std::unique_ptr<QWidget>(f), f->grid()};
         },
         1, StockTickingForm::Barcode, "890001", 2, StockTickingForm::Barcode},
        {"batch-wise entry: manufacturing date",
         [](Connection &c) {
             auto *d = new BatchWiseEntryDialog(c, QStringLiteral("A1"));
             return Opened{std::unique_ptr<QWidget>(d), d->grid()};
         },
         1, BatchWiseEntryDialog::Mfg, "01/01/2026", 1, BatchWiseEntryDialog::Expiry},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Opened o = c.open(conn());
        showActive(o.form.get());
        Grid *grid = o.grid;
        grid->setTextMatrix(c.row, c.col, QString::fromLatin1(c.text));
        grid->setCurrent(c.row, c.col);
        grid->setFocus();
        settle();
        QTest::keyClick(grid, Qt::Key_Return);
        settle();
        EXPECT_EQ(grid->activeEditor(), nullptr);
        EXPECT_EQ(grid->textMatrix(c.row, c.col), QString::fromLatin1(c.text));
        EXPECT_EQ(grid->row(), c.nextRow);
        EXPECT_EQ(grid->col(), c.nextCol);
    }
}

DRAV_DB_TEST_KINDS(StockGridKeys);
