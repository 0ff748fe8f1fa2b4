/*
 * Checks how batches get onto an item: the counter that hands out automatic batch numbers, and the
 * dialog whose typed batches become lines of the opening balance window. Both tests use the
 * database behind conn(), where item A1 is added first. The second drives a window and its modal
 * dialog together, so the dialog's input is queued before the call that opens it.
 */
#include "StockFixture.h"
#include "ui/KeyRoad.h"

#include "core/Utility.h"
#include "masters/forms/BatchWiseEntryDialog.h"
#include "masters/forms/OpeningBalanceForm.h"
#include "masters/stock/BatchWiseEntry.h"
#include "ui/UiTest.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QTimer>

using namespace drav;
using namespace drav::test;

namespace {

class BatchWiseEntry : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        addItem(QStringLiteral("A1"));
    }
};

} // namespace

TEST_P(BatchWiseEntry, AutomaticNumbersSkipBatchesInUse)
{
    QString message;
    // Without a BCH row in ccounter there is nothing to count from: the result is empty and the
    // message says why.
    EXPECT_TRUE(nextAutoBatchNo(conn(), {}, &message).isEmpty());
    EXPECT_EQ(message, QStringLiteral("sorry new batch no. cannot be generated, reset the counter."));

    // Counting on from BT0007 gives BT0008, but the purchase row added next has that batch in use,
    // so BT0009 is given.
    conn().execute(
        QStringLiteral("insert into ccounter (code, name, cvalue) values ('BCH', 'Batch', 'BT0007')"));
    addBillRow(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("A1"), QStringLiteral("BT0008"), 1,
               QStringLiteral("R"));
    message.clear();
    EXPECT_EQ(nextAutoBatchNo(conn(), {}, &message), QStringLiteral("BT0009"));
    EXPECT_TRUE(message.isEmpty());
    // A number already typed above is not given twice; the counter has still moved past it.
    EXPECT_TRUE(nextAutoBatchNo(conn(), {QStringLiteral("BT0010")}, &message).isEmpty());
    EXPECT_FALSE(message.isEmpty());
    message.clear();
    EXPECT_EQ(nextAutoBatchNo(conn(), {}, &message), QStringLiteral("BT0011"));
}

// Opened from the opening balance window for the row's item: the batches typed become that item's lines.
TEST_P(BatchWiseEntry, BatchesFillTheOpeningRows)
{
    setSettingValue(QStringLiteral("syiscodefl1"), QStringLiteral("Batch No"), &conn());
    reloadTunVars(&conn());
    OpeningBalanceForm form(conn());
    showActive(&form);
    prompt.expectMessage(QStringLiteral("Please enter the Item Code first"));
    form.enterBatchesOfRow(1);

    form.grid()->setTextMatrix(1, OpeningBalanceForm::Code, QStringLiteral("A1"));
    // enterBatchesOfRow does not return until the dialog closes, so the typing is queued first and
    // runs inside the dialog's event loop; queued after the call it would come too late.
    QTimer::singleShot(0, [this] {
        auto *dialog = qobject_cast<BatchWiseEntryDialog *>(keyTakerOnTop());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->windowTitle().startsWith(QStringLiteral("Batch Wise Entry for ")));
        Grid *g = dialog->grid();
        // Row 0 is the heading, so four rows leave three to type in; the third stays blank and
        // entries() passes over it.
        g->setRows(4);
        const QStringList rows[] = {{"X1", "01/01/2026", "30/06/2027", "5"}, {"X2", "", "31/12/2027", "3"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c)
                g->setTextMatrix(r + 1, c, rows[r][c]);
        const QList<BatchEntry> entries = dialog->entries();
        EXPECT_EQ(entries.size(), 2);
        dialog->accept();
    });
    form.enterBatchesOfRow(1);
    const QList<OpeningBalanceLine> lines = form.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].batch, QStringLiteral("X1"));
    EXPECT_EQ(lines[0].expiry, QStringLiteral("30/Jun/2027"));
    EXPECT_DOUBLE_EQ(lines[0].qty, 5);
    EXPECT_EQ(lines[1].expiry, QStringLiteral("31/Dec/2027"));
}

DRAV_DB_TEST_KINDS(BatchWiseEntry);
