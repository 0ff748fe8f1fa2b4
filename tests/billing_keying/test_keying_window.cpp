// Keying a sale line in a window: the cell editor runs the checks, the picker answers with real keys.
#include "KeyingFixture.h"

#include "billing/forms/BatchPicker.h"
#include "billing/forms/CellCheckRun.h"
#include "billing/salebill/ItemChecks.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "stock/BatchStock.h"
#include "support/Rows.h"
#include "ui/UiTest.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace drav;
using namespace drav::test;

namespace {

// The bill's lines as the grid holds them, one column per key.
class GridLines : public BillLines {
public:
    // Both references are kept, not copied, so the grid and the editor must outlive this object.
    GridLines(Grid &grid, const CellEditor &editor) : m_grid(grid), m_editor(editor) {}
    QString panel;
    TxCode tc() const override { return TxCode::Sale; }
    QString billNo() const override { return {}; }
    QDate billDate() const override { return QDate(2026, 12, 17); }
    QString partyCode() const override { return {}; }
    QString panelCode() const override { return panel; }
    bool hasColumn(const QString &key) const override { return m_editor.columnOf(key) >= 0; }
    // The grid's count includes the heading in row 0. A grid of 2 rows is therefore a bill of one
    // line, and bill rows run from 1 to rowCount().
    int rowCount() const override { return m_grid.rows() - 1; }
    int currentRow() const override { return m_grid.row(); }
    QString text(int row, const QString &key) const override
    {
        // A key with no column reads as an empty string, so a check may ask for a field such as
        // "packing" that this grid does not show.
        const int c = m_editor.columnOf(key);
        return c < 0 ? QString() : m_grid.textMatrix(row, c);
    }
    void setText(int row, const QString &key, const QString &value) override
    {
        // A value for a key with no column is dropped silently. To see what a check fills in, the
        // test must give the key a column.
        if (const int c = m_editor.columnOf(key); c >= 0) m_grid.setTextMatrix(row, c, value);
    }
    int insertRowAfter(int row) override
    {
        m_grid.insertRowAt(row + 1);
        return row + 1;
    }
    void removeRow(int row) override { m_grid.removeRowAt(row); }
    void recalcRow(int row) override
    {
        // The amount is stored as text with two decimals: qty 5 at rate 55.00 gives "275.00".
        setText(row, "amt",
                QString::number(toNumber(text(row, "qty")) * toNumber(text(row, "rate")), 'f', 2));
        // The total is summed afresh from the amt cells of the bill, so recalculating the same row
        // twice does not count it twice.
        total = 0;
        for (int r = 1; r <= rowCount(); ++r)
            total += toNumber(text(r, "amt"));
    }
    // Refreshed only by recalcRow(); inserting or removing a row leaves it as it was until the
    // next recalculation.
    double total = 0;

private:
    Grid &m_grid;
    const CellEditor &m_editor;
};

} // namespace

// Stocks one item, A1, kept by batch, with three batches bought on one purchase bill: one expired,
// one with a later expiry and one with none. The real picker stands behind the batch door here, so
// choices are made with keys and clicks.
class KeyingWindowTest : public KeyingTest {
protected:
    void SetUp() override
    {
        KeyingTest::SetUp();
        installBatchPicker();
        setTun("syiscodefl1", "Batchno");
        item("A1", {{"rate", 50}, {"batchopt", "Y"}});
        exec("INSERT INTO panel (code, name, discp) VALUES ('PN', 'Panel', -10)");
        // Expiries count from the day of the run, so EXP1 is already past and LATE still ahead
        // whenever the tests are run.
        const QDate today = QDate::currentDate();
        stockRow("P1", "PU", "A1", "R", 10, "EXP1",
                 {{"MRP", 48}, {"expdt", QDateTime(today.addDays(-3), QTime(0, 0))}});
        m_lateExpiry = today.addYears(1);
        stockRow("P1", "PU", "A1", "R", 6, "LATE",
                 {{"MRP", 50}, {"expdt", QDateTime(m_lateExpiry, QTime(0, 0))}});
        // No expdt is given, which leaves the picker's expiry cell empty. With quantities 10, 6
        // and 7 the smallest is LATE's, the second batch entered, so sorting by quantity visibly
        // changes the first row.
        stockRow("P1", "PU", "A1", "R", 7, "NOEXP", {{"MRP", 52}});
    }
    void TearDown() override
    {
        // The door is set outside the fixture object, so it is emptied here lest the picker stay
        // installed for later tests.
        setBatchPickDoor({});
        KeyingTest::TearDown();
    }
    // The picker's request for A1 on a sale, with the batches in stock.
    static BatchPickRequest saleRequest()
    {
        BatchPickRequest req;
        req.icode = "A1";
        req.tc = TxCode::Sale;
        // Fills req.batches in place from the stock rows SetUp() entered; the panel and the other
        // fields of the request keep their defaults.
        getBatchStock(req.batches, "A1", {});
        return req;
    }
    QDate m_lateExpiry; // batch LATE's, a year from the fixture's day
};

TEST_P(KeyingWindowTest, ACodeAndAQuantityMakeAPricedLine)
{
    setTun("sysbatvalid", "Y"); // the quantity is held to the batch's stock
    QWidget window;
    // The window owns the grid. The editor and the lines are declared after the window and so are
    // destroyed before it, while the grid they refer to still exists.
    auto *grid = new Grid(&window);
    (new QVBoxLayout(&window))->addWidget(grid);
    // The order here fixes the column numbers read below: 4 is qty, 5 rate and 6 amt. The list of
    // check names runs parallel to it, so a column added to one needs an entry in the other.
    const QList<CellColumn> cols = {{"icode", u'C'},
                                    {"desc", u'C', false, false},
                                    {"codefld1", u'C', true, false},
                                    {"EXPDT", u'D', true, false},
                                    {"qty", u'N'},
                                    {"rate", u'N'},
                                    {"amt", u'N', true, false},
                                    {"saleac", u'C', true, false, true},
                                    {"taxp", u'N', false, false, true},
                                    {"ItemTaxperInclude", u'N', false, false, true}};
    const QStringList valid = {"chkItemValid", "", "", "", "chkQtyValid", "chkRateValid", "", "", "", ""};
    grid->setCols(int(cols.size()));
    grid->setFixedRows(1);
    grid->setRows(2);
    CellEditor editor(*grid, cols);
    GridLines lines(*grid, editor);
    lines.panel = "PN";
    CellHookTable hooks;
    addSaleCellHooks(hooks);
    // An empty name means the column has no check, and the text passes unchanged. Otherwise the
    // check's text goes back to the editor whether it accepted or refused, which is how a typed
    // "a1" becomes "A1". Names are lowered before the lookup in the hook table.
    editor.setValid([&](int row, int col, QString &text) {
        const QString name = valid[col].toLower();
        if (name.isEmpty()) return true;
        CellCall call{lines, row, cols[col].key, text};
        const bool ok = runCellCheck(hooks.value(name), call) == CellAnswer::Accept;
        text = call.editorText;
        return ok;
    });
    QObject::connect(&editor, &CellEditor::rowRefreshed, &window, [&](int row) { lines.recalcRow(row); });
    window.resize(900, 300);
    showActive(&window);

    // The picker opens on the item's batches; the expired one is refused and the picker stays open.
    prompt.expectModal("frmBATCHWISE", [this](QObject *form) {
        // This handler is registered before any key is typed, because the picker opens while the
        // Enter after the item code is still being handled.
        auto *picker = qobject_cast<BatchPicker *>(form);
        showActive(picker);
        Grid *own = picker->ownGrid();
        // The heading and the three batches, the expired one included: it is listed and marked
        // red, and refused only when taken.
        EXPECT_EQ(own->rows(), 4);
        EXPECT_EQ(own->textMatrix(1, BatchPicker::OwnBatch), "EXP1");
        EXPECT_EQ(own->cellBackColor(1, BatchPicker::OwnExpiry), QColor(255, 0, 0));
        prompt.expectMessage(kExpiredBatch);
        own->setCurrent(1, 0);
        QTest::keyClick(own, Qt::Key_Return);
        EXPECT_TRUE(picker->isVisible());
        EXPECT_FALSE(picker->result().has_value());
        // Sorted by quantity the batch with 6 comes first; Enter takes it.
        const QHeaderView *header = own->horizontalHeader();
        // Section positions are relative to the header's viewport, so the click is sent there, 5
        // pixels inside the quantity section.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(BatchPicker::OwnQty) + 5, header->height() / 2));
        EXPECT_EQ(own->textMatrix(1, BatchPicker::OwnBatch), "LATE");
        own->setCurrent(1, 0);
        QTest::keyClick(own, Qt::Key_Return);
        return picker->result().has_value() ? 1 : 0;
    });
    grid->setCurrent(1, 0);
    grid->setFocus();
    settle();
    // The first letter goes to the grid and opens the editor; the rest is typed without naming a
    // widget, since the editor has the keys by then.
    typeKeys(grid, "a");
    typeKeys(nullptr, "1\r");
    showActive(&window); // the picker was the active window; offscreen nothing hands activation back
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(grid->textMatrix(1, 0), "A1");
    EXPECT_EQ(grid->textMatrix(1, 1), "Item A1");
    EXPECT_EQ(grid->textMatrix(1, 2), "LATE");
    EXPECT_EQ(grid->textMatrix(1, 3), m_lateExpiry.toString("MMM/yyyy"));
    EXPECT_EQ(grid->textMatrix(1, 5), "55.00"); // MRP 50 raised by the panel's -10 %
    EXPECT_EQ(grid->col(), 4);                  // on to the quantity

    // More than the batch holds is refused and the editor stays; within it the line is priced.
    typeKeys(grid, "9");
    // 9 is more than LATE's 6 but less than the 23 of A1 in all batches, so the refusal shows that
    // the limit is the batch's own stock.
    prompt.expectMessage(kQtyAboveBatchStock);
    typeKeys(nullptr, "\r");
    EXPECT_NE(editor.openEditor(), nullptr);
    // The cell still holds the 0 the item check put there; the refused 9 stays in the editor
    // alone.
    EXPECT_EQ(grid->textMatrix(1, 4), "0");
    // The 5 has to replace the refused 9, not follow it: 95 would be refused again, while 5 at
    // 55.00 gives the 275.00 expected below.
    typeKeys(nullptr, "5\r");
    EXPECT_EQ(editor.openEditor(), nullptr);
    EXPECT_EQ(grid->textMatrix(1, 6), "275.00");
    EXPECT_DOUBLE_EQ(lines.total, 275);
    EXPECT_TRUE(prompt.allAnswered());
}

// "Party Billno" is the supplier's number of the purchase bill; "Purchase Sno" is ours.
TEST_P(KeyingWindowTest, ThePartyBillnoIsTheSuppliersNumber)
{
    // All three batches came in on P1, so this one bill gives every row the same supplier's
    // number. It is entered before the picker is built.
    rows::bill("P1", "PU").set("pbillno", "INV-77").acode("SUPP").insert(conn());
    BatchPicker picker(saleRequest());
    showActive(&picker);
    Grid *own = picker.ownGrid();
    // Without this an empty grid would skip the loop and the test would pass having compared
    // nothing.
    ASSERT_GT(own->rows(), 1);
    for (int r = 1; r < own->rows(); ++r) {
        SCOPED_TRACE(own->textMatrix(r, BatchPicker::OwnBatch).toStdString());
        EXPECT_EQ(own->textMatrix(r, BatchPicker::OwnPartyBillNo), "INV-77");
        EXPECT_EQ(own->textMatrix(r, BatchPicker::OwnPurchaseSno), "P1");
    }
}

TEST_P(KeyingWindowTest, ABatchWithoutExpiryIsChosen)
{
    BatchPicker picker(saleRequest());
    showActive(&picker);
    Grid *own = picker.ownGrid();
    // The row is searched for by batch number, so the test does not depend on the picker's order.
    // If NOEXP is missing, -1 stops the test at the assertion before any cell is read.
    int noExp = -1;
    for (int r = 1; r < own->rows(); ++r)
        if (own->textMatrix(r, BatchPicker::OwnBatch) == "NOEXP") noExp = r;
    ASSERT_GT(noExp, 0);
    EXPECT_EQ(own->textMatrix(noExp, BatchPicker::OwnExpiry), "");
    EXPECT_FALSE(picker.substitutesShown()); // no generic code
    own->setCurrent(noExp, 0);
    QTest::keyClick(own, Qt::Key_Return);
    ASSERT_TRUE(picker.result().has_value());
    ASSERT_EQ(picker.result()->size(), 1);
    EXPECT_EQ(picker.result()->first().batch.batchNo, "NOEXP");
}

DRAV_DB_TEST_KINDS(KeyingWindowTest);

// Kept apart from KeyingWindowTest so that its three A1 batches do not enter the row count checked
// here.
class GenericBalanceTest : public KeyingTest {};

TEST_P(GenericBalanceTest, EnterTakesTheLineAndEscTakesNothing)
{
    // The shared Gencode is what brings A2's batch into the list opened for A1.
    item("A1", {{"Gencode", "G"}});
    item("A2", {{"Gencode", "G"}});
    stockRow("P1", "PU", "A1", "R", 5, "B1", {{"MRP", 30}});
    stockRow("P1", "PU", "A2", "R", 4, "C1", {{"MRP", 20}});
    {
        GenericBalancePicker picker("A1");
        showActive(&picker);
        Grid *g = picker.grid();
        EXPECT_EQ(g->rows(), 3);
        EXPECT_EQ(g->cellBackColor(1, 0), QColor(255, 224, 192)); // the item's own batch
        // An invalid colour means that no background was set, so the other item's batch is left
        // unmarked.
        EXPECT_FALSE(g->cellBackColor(2, 0).isValid());
        g->setCurrent(2, 0);
        QTest::keyClick(g, Qt::Key_Return);
        ASSERT_TRUE(picker.chosen().has_value());
        // The choice carries its own item code: a list opened for A1 can return A2, so a caller
        // must read the code along with the batch.
        EXPECT_EQ(picker.chosen()->code, "A2");
        EXPECT_EQ(picker.chosen()->batch, "C1");
        EXPECT_DOUBLE_EQ(picker.chosen()->mrp, 20);
    }
    GenericBalancePicker picker("A1");
    showActive(&picker);
    QTest::keyClick(picker.grid(), Qt::Key_Escape);
    EXPECT_FALSE(picker.chosen().has_value());
    EXPECT_EQ(picker.result(), QDialog::Rejected);
}

DRAV_DB_TEST_KINDS(GenericBalanceTest);
