#include "StockFixture.h"

#include "admin/settings/EditLock.h"
#include "billing/savedbills/BillCancel.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/formstate/TagMemo.h"
#include "core/picklist/LookupCore.h"
#include "core/startup/Prepare.h"
#include "masters/forms/StockAdjustmentForm.h"
#include "masters/stock/StockAdjustment.h"
#include "purchase/challans/Challan.h"
#include "purchase/forms/ChallanForm.h"
#include "stock/BatchStock.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"
#include "ui/KeyRoad.h"
#include "ui/QtPrompt.h"
#include "ui/QuestionClerk.h"
#include "ui/UiTest.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace drav;
using drav::test::noticeTexts;

namespace {

class StockAdjustment : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        addItem(QStringLiteral("A1"));
        setBillCanceller([this](const QString &billNo, TxCode tc, const QString &reason) {
            return cancelBill({billNo, txCodeText(tc)}, reason, &conn()).result == CancelOutcome::Cancelled;
        });
    }
    void TearDown() override
    {
        setBillCanceller({});
        StockTest::TearDown();
    }
    static AdjustmentLine line(const char *ri, double qty, const char *batch = "B")
    {
        AdjustmentLine l;
        l.icode = QStringLiteral("A1");
        l.batch = QString::fromLatin1(batch);
        l.ri = QString::fromLatin1(ri);
        l.qty = qty;
        return l;
    }
    AdjustmentDraft draft(QList<AdjustmentLine> lines, bool adding = true, const QString &no = {})
    {
        AdjustmentDraft d;
        d.billNo = no.isEmpty() ? proposeAdjustmentNo(conn()) : no;
        d.acode = QStringLiteral("P1");
        d.date = QDateTime(QDate(2026, 5, 2), QTime(0, 0));
        d.adding = adding;
        d.lines = std::move(lines);
        return d;
    }
    double stock() { return balance(QStringLiteral("A1")); }
};

} // namespace

// Balances follow the adjustment through save, edit, delete and cancellation, and always equal the rows.
TEST_P(StockAdjustment, BalancesFollowEveryStep)
{
    EXPECT_EQ(proposeAdjustmentNo(conn()), QStringLiteral("SZ0001"));
    AdjustmentSaveResult r = saveStockAdjustment(draft({line("r", 10), line("I", 4), line("", 99)}), conn());
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.billNo, QStringLiteral("SZ0001"));
    EXPECT_DOUBLE_EQ(stock(), 6);
    SavedAdjustment saved = loadStockAdjustment(QStringLiteral("SZ0001"), conn());
    ASSERT_EQ(saved.lines.size(), 3);
    EXPECT_EQ(saved.lines[0].ri, QStringLiteral("R"));
    EXPECT_EQ(saved.acode, QStringLiteral("P1"));

    // The R line edited to 5; a line marked removed is left out.
    AdjustmentLine removed = line("R", 50);
    removed.removed = true;
    r = saveStockAdjustment(draft({line("R", 5), line("I", 4), removed}, false, QStringLiteral("SZ0001")),
                            conn());
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_DOUBLE_EQ(stock(), 1);
    EXPECT_DOUBLE_EQ(stock(), rowsStock(QStringLiteral("A1")));
    EXPECT_EQ(snapshot(QStringLiteral("A1")).filter(QStringLiteral("batch")), QStringList{"batch B 1"});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr_History where billno = 'SZ0001'")), 3);

    QString message;
    EXPECT_TRUE(deleteStockAdjustment(QStringLiteral("SZ0001"), conn(), &message)) << message.toStdString();
    EXPECT_DOUBLE_EQ(stock(), 0);
    EXPECT_TRUE(snapshot(QStringLiteral("A1")).filter(QStringLiteral("batch")).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill where billno = 'SZ0001'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr_History where billno = 'SZ0001'")), 5);

    // Cancel: a reason first; the stock comes back; a second cancel is refused.
    r = saveStockAdjustment(draft({line("R", 10), line("I", 4)}), conn());
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.billNo, QStringLiteral("SZ0001"));
    Outcome cancel = cancelStockAdjustment(r.billNo, QStringLiteral("  "), conn());
    EXPECT_FALSE(cancel.done);
    EXPECT_EQ(noticeTexts(cancel), QStringList{"Please provide reason for cancellation"});
    EXPECT_DOUBLE_EQ(stock(), 6);
    cancel = cancelStockAdjustment(r.billNo, QStringLiteral("counted wrong"), conn());
    EXPECT_TRUE(cancel.done);
    EXPECT_EQ(noticeTexts(cancel), QStringList{"Bill Cancelled"});
    EXPECT_DOUBLE_EQ(stock(), 0);
    EXPECT_DOUBLE_EQ(rowsStock(QStringLiteral("A1")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select sum(orgqty) from billtr where billno = 'SZ0001'")), 14);
    // Refused: the texts come back to the form, nothing is shown by the logic.
    const struct {
        const char *billNo;
        const char *reason;
        const char *message;
    } refused[] = {{"SZ0001", "again", "Bill already Cancelled"},
                   {" ", "why", "Please select the Bill to be cancelled"}};
    for (const auto &c : refused) {
        cancel = cancelStockAdjustment(QString::fromLatin1(c.billNo), QString::fromLatin1(c.reason), conn());
        EXPECT_FALSE(cancel.done) << c.message;
        EXPECT_EQ(noticeTexts(cancel), QStringList{QString::fromLatin1(c.message)});
    }
    r = saveStockAdjustment(draft({line("R", 1)}, false, QStringLiteral("SZ0001")), conn());
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited"));
}

// Refusals leave the database as it was.
TEST_P(StockAdjustment, RefusedSavesAndDeletesWriteNothing)
{
    struct Case {
        const char *name;
        AdjustmentDraft draft;
        bool stopEdit;
        QString message;
    };
    AdjustmentLine removed = line("R", 5);
    removed.removed = true;
    AdjustmentLine blank = line("R", 5);
    blank.icode = QStringLiteral("  ");
    const Case cases[] = {
        {"editing stopped", draft({line("R", 5)}), true, "No Stock Adjustment is Allowed in the Software."},
        {"no lines", draft({}), false, "Please enter at least one item to adjust"},
        {"only removed or blank lines", draft({removed, blank}), false,
         "Please enter at least one item to adjust"},
        {"an edit with nothing shown", draft({line("R", 5)}, false, QStringLiteral(" ")), false,
         "Please select the Stock Adjustment to be edited"},
        {"an edit of a number not saved", draft({line("R", 5)}, false, QStringLiteral("SZ0042")), false,
         "Please select the Stock Adjustment to be edited"},
    };
    // The shop's edit stop holds a user (a manager passes it).
    for (const Case &c : cases) {
        saveStopEdit(conn(), c.stopEdit);
        app().userLevel = c.stopEdit ? UserLevel::User : UserLevel::Manager;
        const AdjustmentSaveResult r = saveStockAdjustment(c.draft, conn());
        EXPECT_FALSE(r.saved) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill")), 0) << c.name;
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr")), 0) << c.name;
    }
    app().userLevel = UserLevel::Manager;
    saveStopEdit(conn(), false);
    ASSERT_TRUE(saveStockAdjustment(draft({line("R", 5)}), conn()).saved);
    saveStopEdit(conn(), true);
    app().userLevel = UserLevel::User;
    QString message;
    EXPECT_FALSE(deleteStockAdjustment(QStringLiteral("SZ0001"), conn(), &message));
    EXPECT_EQ(message, QStringLiteral("No Editing/Deletion of bill is allowed"));
    app().userLevel = UserLevel::Manager;
    saveStopEdit(conn(), false);
    EXPECT_FALSE(deleteStockAdjustment(QStringLiteral("SZ0009"), conn(), &message));
    EXPECT_DOUBLE_EQ(stock(), 5);
}

// The judge of a stored document's save holds the stock documents by the shop's edit stop as it stands on
// the database: a stock adjustment, new or edited, and a challan's edit are refused in their window's words
// (a new challan is not held), a manager passes; the adjustment's save asks it again inside its transaction
// and names what refused.
TEST_P(StockAdjustment, TheEditStopHoldsStockDocumentsThroughTheOneJudge)
{
    ASSERT_TRUE(saveStockAdjustment(draft({line("R", 5)}), conn()).saved);
    const struct {
        const char *what;
        TxCode tc;
        bool adding;
        QString words; // empty: not held
    } rows[] = {
        {"a new stock adjustment", TxCode::StockAdjustment, true,
         QStringLiteral("No Stock Adjustment is Allowed in the Software.")},
        {"a stock adjustment edited", TxCode::StockAdjustment, false,
         QStringLiteral("No Stock Adjustment is Allowed in the Software.")},
        {"a new challan", TxCode::ChallanPurchase, true, {}},
        {"a challan edited", TxCode::ChallanPurchase, false,
         QStringLiteral("No Editing/Deletion of bill is allowed")},
    };
    const std::unique_ptr<Connection> other = openSecond();
    for (const auto &row : rows)
        for (const bool manager : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (manager ? ", a manager" : ", a user"));
            app().userLevel = manager ? UserLevel::Manager : UserLevel::User;
            saveStopEdit(*other, true);
            const SaveVerdict v = judgeStockDocumentSave(row.tc, row.adding, conn());
            const bool held = !manager && !row.words.isEmpty();
            EXPECT_EQ(v.refused(), held);
            EXPECT_EQ(v.text, held ? row.words : QString());
            saveStopEdit(*other, false);
            EXPECT_FALSE(judgeStockDocumentSave(row.tc, row.adding, conn()).refused()) << "editing allowed";
        }
    // Stopped on another PC after OK was pressed: the save meets it inside its transaction.
    app().userLevel = UserLevel::User;
    saveStopEdit(*other, true);
    const AdjustmentSaveResult r =
        saveStockAdjustment(draft({line("R", 2)}, false, QStringLiteral("SZ0001")), conn());
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, QStringLiteral("No Stock Adjustment is Allowed in the Software."));
    EXPECT_EQ(r.storedRefusal, StoredRefusal::EditStopped);
    EXPECT_DOUBLE_EQ(stock(), 5) << "nothing written";
    saveStopEdit(*other, false);
    app().userLevel = UserLevel::Manager;
}

// Two PCs shown the same proposal: the second saves under the next free number, which it hands back to be
// shown, with no message to answer (the number box is never typed in); a used-up series is refused.
TEST_P(StockAdjustment, NumbersAreTakenAtSave)
{
    auto second = openSecond();
    const AdjustmentDraft first = draft({line("R", 1)});
    const AdjustmentDraft other = draft({line("R", 2)});
    ASSERT_EQ(first.billNo, other.billNo);
    ASSERT_TRUE(saveStockAdjustment(first, conn()).saved);
    const AdjustmentSaveResult r = saveStockAdjustment(other, *second);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.billNo, QStringLiteral("SZ0002"));
    EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();

    test::rows::bill("SZ9999", "SZ").insert(conn());
    const AdjustmentSaveResult full =
        saveStockAdjustment(draft({line("R", 1)}, true, QStringLiteral("SZ9999")), conn());
    EXPECT_FALSE(full.saved);
    EXPECT_EQ(full.message, QStringLiteral("No new number can be generated in series SZ"));
    EXPECT_DOUBLE_EQ(stock(), 3);
}

// An item kept by batch is adjusted batch by batch: a line without its batch is refused with the word and
// nothing is written, the number included; with the batch it goes in and the item's stock is its batches'.
TEST_P(StockAdjustment, AnItemKeptByBatchIsAdjustedInABatch)
{
    conn().execute(QStringLiteral("UPDATE item SET batchopt = 'Y' WHERE code = 'A1'"));
    const AdjustmentDraft blank = draft({line("R", 5, "")});
    try {
        saveStockAdjustment(blank, conn());
        ADD_FAILURE() << "saved without a batch";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Sorry Batch No Not Blank For Item A1"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bill WHERE tc = 'SZ'")), 0);
    EXPECT_EQ(stock(), 0);
    ASSERT_TRUE(saveStockAdjustment(draft({line("R", 5, "B7")}), conn()).saved);
    EXPECT_EQ(stock(), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(qty) FROM item_Batch_Detail WHERE icode = 'A1'")), 5);
}

DRAV_DB_TEST_KINDS(StockAdjustment);

// Keyed through the window: Add proposes the number, R/I takes only R or I, F6 marks a line that is then
// left out, OK saves; Edit of a cancelled adjustment is refused.
TEST_P(StockAdjustment, KeyedThroughTheWindow)
{
    StockAdjustmentForm form(conn());
    drav::test::showActive(&form);
    prompt.expectMessage(QStringLiteral("THIS IS THE LAST RECORD"));
    form.move(true);
    form.add();
    ASSERT_TRUE(form.inEntry());
    EXPECT_EQ(form.numberBox()->text(), QStringLiteral("SZ0001"));
    Grid *grid = form.grid();
    grid->setCurrent(1, StockAdjustmentForm::Code);
    grid->setFocus();
    prompt.expectMessage(QStringLiteral("Enter R for received or I for issued"));
    drav::test::typeKeys(nullptr, QStringLiteral("A1\rB\r\rx\r"));
    EXPECT_EQ(grid->col(), StockAdjustmentForm::RI);
    drav::test::typeKeys(nullptr, QStringLiteral("\b\br\r10\r"));
    EXPECT_EQ(grid->textMatrix(1, StockAdjustmentForm::RI), QStringLiteral("R"));
    EXPECT_EQ(grid->textMatrix(1, StockAdjustmentForm::Balance), QStringLiteral("0"));
    drav::test::typeKeys(nullptr, QStringLiteral("A1\rB\r\ri\r4\r"));
    drav::test::typeKeys(nullptr, QStringLiteral("A1\rB\r\ri\r9\r"));
    grid->setCurrent(3, StockAdjustmentForm::Code);
    prompt.expectMessage(QStringLiteral("Are you sure you want to Delete this record"), Answer::Yes);
    QTest::keyClick(grid, Qt::Key_F6);
    ASSERT_TRUE(form.save());
    EXPECT_TRUE(form.statusText().startsWith(QStringLiteral("Entries saved as No. ")));
    EXPECT_DOUBLE_EQ(stock(), 6);

    prompt.expectMessage(QStringLiteral("Are you sure you want to cancel Bill"), Answer::Yes);
    prompt.expectInput(QStringLiteral("Reason For Cancel"), QStringLiteral("miscount"));
    prompt.expectMessage(QStringLiteral("Bill Cancelled"));
    form.cancelBillCmd();
    EXPECT_EQ(form.cancelledMark(), QStringLiteral("This Bill is Cancelled"));
    EXPECT_DOUBLE_EQ(stock(), 0);
    prompt.expectMessage(QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited"));
    form.edit();
    EXPECT_FALSE(form.inEntry());
}

// A stock adjustment or challan window whose series is used up (its last number saved as the program saves
// it) says so once, at Add, and is then left by Esc, by the window system's close (Alt+F4), or by Cancel and
// its Exit, nothing more asked.
TEST_P(StockAdjustment, AStockDocumentAtItsSeriesEndSaysSoOnceAndIsLeft)
{
    ASSERT_TRUE(saveStockAdjustment(draft({line("R", 1)}, true, QStringLiteral("SZ9999")), conn()).saved);
    ChallanDraft challan;
    challan.billNo = QStringLiteral("CH9999");
    challan.acode = QStringLiteral("SUP1");
    challan.date = QDateTime(QDate(2026, 5, 2), QTime(0, 0));
    ChallanLine bought;
    bought.icode = QStringLiteral("A1");
    bought.batch = QStringLiteral("B");
    bought.qty = 1;
    challan.lines = {bought};
    ASSERT_TRUE(saveChallan(challan, conn()).saved);

    const struct {
        const char *what;
        std::function<std::unique_ptr<QWidget>()> open;
        QString message;
    } windows[] = {
        {"stock adjustment", [this] { return std::unique_ptr<QWidget>(new StockAdjustmentForm(conn())); },
         QStringLiteral("No new number can be generated in series SZ")},
        {"challan", [this] { return std::unique_ptr<QWidget>(new ChallanForm(conn())); },
         QStringLiteral("No new number can be generated in series CH")},
    };
    const auto press = [](QWidget &f, const char *name) {
        auto *b = f.findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_TRUE(b && b->isVisible()) << name;
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Space);
        drav::test::waitForButtonClicks();
    };
    const struct {
        const char *how;
        std::function<void(QWidget &)> leave;
    } ways[] = {
        {"Esc", [](QWidget &) { drav::test::typeKeys(nullptr, QStringLiteral("\x1b")); }},
        {"Alt+F4", [](QWidget &f) { drav::test::closeByWindowSystem(&f); }},
        {"Cancel and Exit",
         [&press](QWidget &f) {
             press(f, "CMDCancel");
             press(f, "CMDExit");
         }},
    };
    for (const auto &w : windows)
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(w.what) + " left by " + way.how);
            const std::unique_ptr<QWidget> f = w.open();
            drav::test::showActive(f.get());
            const qsizetype before = prompt.shown().size();
            prompt.expectMessage(w.message);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
            drav::test::waitForButtonClicks();
            EXPECT_TRUE(prompt.allAnswered());
            way.leave(*f);
            drav::test::settle();
            EXPECT_FALSE(f->isVisible()) << "the window is left";
            EXPECT_EQ(prompt.shown().size() - before, 1) << prompt.shown().join(" | ").toStdString();
        }
}

// List always opens over the saved adjustments and shows the one chosen (Esc keeps the one shown). F7 on a
// line fills the expiry of a typed batch in stock, else takes the picker's batch; the adjustment's own saved
// rows do not count as stock.
TEST_P(StockAdjustment, ListAndBatchChoice)
{
    setTun("syisexpdt", "Y");
    AdjustmentLine in = line("R", 10);
    in.expiry = QDateTime(QDate(2027, 6, 30), QTime(0, 0));
    ASSERT_TRUE(saveStockAdjustment(draft({in}), conn()).saved);
    ASSERT_TRUE(saveStockAdjustment(draft({line("I", 1)}), conn()).saved);
    StockAdjustmentForm form(conn());
    drav::test::showActive(&form);
    ASSERT_EQ(form.numberBox()->text(), QStringLiteral("SZ0001"));

    LookupRequest asked;
    QString answer = QStringLiteral("SZ0002");
    const LookupDoor real = setLookupDoor([&](const LookupRequest &r) {
        asked = r;
        LookupResult res;
        res.code = answer;
        res.escaped = answer.isEmpty();
        return res;
    });
    form.findChild<QPushButton *>(QStringLiteral("CMDList"))->click();
    EXPECT_EQ(form.numberBox()->text(), QStringLiteral("SZ0002"));
    EXPECT_TRUE(asked.alwaysOpen);
    EXPECT_EQ(asked.extraParams, QVariantList{QStringLiteral("SZ")});
    answer.clear();
    form.list();
    EXPECT_EQ(form.numberBox()->text(), QStringLiteral("SZ0002"));
    setLookupDoor(real);

    QList<QList<ItemBatch>> offered;
    std::optional<AdjustmentBatch> pick;
    setAdjustmentBatchChooser([&](const QString &, const QList<ItemBatch> &batches) {
        offered << batches;
        return pick;
    });
    form.add();
    Grid *grid = form.grid();
    grid->setCurrent(1, StockAdjustmentForm::Code);
    grid->setFocus();
    drav::test::typeKeys(nullptr, QStringLiteral("A1\rb\r"));
    ASSERT_EQ(grid->textMatrix(1, StockAdjustmentForm::Batch), QStringLiteral("b"));
    grid->setCurrent(1, StockAdjustmentForm::Batch);
    QTest::keyClick(grid, Qt::Key_F7);
    EXPECT_TRUE(offered.isEmpty()) << "a typed batch in stock needs no picker";
    EXPECT_EQ(grid->textMatrix(1, StockAdjustmentForm::Expiry), QStringLiteral("30/Jun/2027"));

    // A batch without stock opens the picker: nothing chosen leaves the line, a choice fills it.
    grid->setTextMatrix(1, StockAdjustmentForm::Batch, QStringLiteral("NONE"));
    grid->setTextMatrix(1, StockAdjustmentForm::Expiry, {});
    QTest::keyClick(grid, Qt::Key_F7);
    ASSERT_EQ(offered.size(), 1);
    ASSERT_EQ(offered[0].size(), 1);
    EXPECT_DOUBLE_EQ(offered[0][0].bal, 9);
    EXPECT_EQ(grid->textMatrix(1, StockAdjustmentForm::Batch), QStringLiteral("NONE"));
    pick = AdjustmentBatch{QStringLiteral("B"), QDateTime(QDate(2027, 6, 30), QTime(0, 0))};
    QTest::keyClick(grid, Qt::Key_F7);
    EXPECT_EQ(grid->textMatrix(1, StockAdjustmentForm::Batch), QStringLiteral("B"));
    EXPECT_EQ(grid->textMatrix(1, StockAdjustmentForm::Expiry), QStringLiteral("30/Jun/2027"));
    form.cancelEntry();

    // Editing SZ0001, its own 10 do not count: batch B holds none and the picker opens.
    offered.clear();
    pick.reset();
    EXPECT_FALSE(
        chooseAdjustmentBatch(QStringLiteral("A1"), QStringLiteral("B"), QStringLiteral("SZ0001"), conn()));
    EXPECT_EQ(offered.size(), 1);
    setAdjustmentBatchChooser({});
}

// The layout buttons of both stock document windows: the grid's widths kept under its tag come back at the
// next opening; Restore Default Settings removes them after the question and puts the defaults back.
TEST_P(StockAdjustment, LayoutButtonsKeepAndRestoreTheGridWidths)
{
    struct Case {
        const char *tag;
        int defaultWidth;
        std::function<std::unique_ptr<StockDocumentForm>()> open;
    };
    const Case cases[] = {
        {"FRMSTOCKADJUST_SZ", 1500, [this] { return std::make_unique<StockAdjustmentForm>(conn()); }},
        {"FRMCHALLANPUR_PC", 1100, [this] { return std::make_unique<ChallanForm>(conn()); }},
    };
    for (const Case &c : cases) {
        const QString tag = QString::fromLatin1(c.tag);
        std::unique_ptr<StockDocumentForm> form = c.open();
        EXPECT_NEAR(form->grid()->colWidth(0), c.defaultWidth, 15) << c.tag;
        form->grid()->setColWidth(0, 3000);
        prompt.expectMessage(QStringLiteral("Layout Setting is Saved"));
        form->findChild<QPushButton *>(QStringLiteral("cmdSaveLAyout"))->click();
        EXPECT_TRUE(isTagSaved(tag, &conn())) << c.tag;

        form = c.open();
        EXPECT_NEAR(form->grid()->colWidth(0), 3000, 15) << c.tag;
        prompt.expectMessage(QStringLiteral("Are You Sure to Change to Default Layout ?"), Answer::No);
        form->findChild<QPushButton *>(QStringLiteral("cmdresstoredefault"))->click();
        EXPECT_TRUE(isTagSaved(tag, &conn()));
        prompt.expectMessage(QStringLiteral("Are You Sure to Change to Default Layout ?"), Answer::Yes);
        prompt.expectMessage(QStringLiteral("Default Settings Applied"));
        form->findChild<QPushButton *>(QStringLiteral("cmdresstoredefault"))->click();
        EXPECT_FALSE(isTagSaved(tag, &conn())) << c.tag;
        EXPECT_NEAR(form->grid()->colWidth(0), c.defaultWidth, 15) << c.tag;
        EXPECT_TRUE(prompt.allAnswered()) << c.tag;
    }
}

// Two adjustments keyed one after the other by keys alone: after OK and its "Entries saved" the keyboard is
// on Add, and Add puts the keyboard on Party Code and the grid's cursor on the first line as for the first,
// so the second is keyed and saved as the first was.
TEST_P(StockAdjustment, SecondAdjustmentKeyedAsTheFirst)
{
    StockAdjustmentForm form(conn());
    drav::test::showActive(&form);
    auto *party = form.findChild<QLineEdit *>(QStringLiteral("TXTPARTY"));
    ASSERT_NE(party, nullptr);
    for (const char *no : {"SZ0001", "SZ0002"}) {
        SCOPED_TRACE(no);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        drav::test::waitForButtonClicks();
        ASSERT_TRUE(form.inEntry());
        EXPECT_EQ(form.numberBox()->text(), QString::fromLatin1(no));
        EXPECT_EQ(QApplication::focusWidget(), party);
        drav::test::typeKeys(nullptr, QStringLiteral("\r\rA1\rB\r\rR\r5\r"));
        EXPECT_EQ(form.grid()->textMatrix(1, StockAdjustmentForm::Qty), QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        drav::test::waitForButtonClicks();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(form.statusText(), QStringLiteral("Entries saved as No. ") + QString::fromLatin1(no));
        EXPECT_FALSE(form.inEntry());
        // OK has gone with the entry: the keyboard is on Add, not on the layout button after it.
        EXPECT_EQ(QApplication::focusWidget(), form.findChild<QPushButton *>(QStringLiteral("CMDADD")));
    }
    EXPECT_DOUBLE_EQ(stock(), 10);
}

// Two PCs add an adjustment at once, both shown the proposal SZ0001. Each save says "Entries saved as No. "
// and the number it saved under on the window's status line, its number box showing that one, and asks for
// no answer: the keyboard is on Add, and Enter there with the
// next adjustment typed on at once, as a scanner types, lands in the new adjustment, the message taking none
// of its keys.
TEST_P(StockAdjustment, EntriesSavedNamesTheNumberSavedAndTheNextAdjustmentTypedAtOnceLandsThere)
{
    const std::unique_ptr<Connection> second = openSecond();
    StockAdjustmentForm first(conn());
    StockAdjustmentForm other(*second);
    const QString keyed = QStringLiteral("\r\rA1\rB\r\rR\r5\r");
    for (StockAdjustmentForm *f : {&first, &other}) {
        drav::test::showActive(f);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        drav::test::waitForButtonClicks();
        ASSERT_TRUE(f->inEntry());
        EXPECT_EQ(f->numberBox()->text(), QStringLiteral("SZ0001"));
        drav::test::typeKeys(nullptr, keyed);
    }
    drav::test::showActive(&first);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    drav::test::waitForButtonClicks();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(first.statusText().toStdString(), "Entries saved as No. SZ0001");
    EXPECT_EQ(first.numberBox()->text().toStdString(), "SZ0001");

    // The other PC's save, on the screen as the program shows it, and the next adjustment typed on at once.
    drav::test::showActive(&other);
    drav::QtPrompt screen;
    PromptBackend *scripted = setPromptBackend(&screen);
    drav::test::typeAheadChord(&other, Qt::Key_O, Qt::AltModifier, QStringLiteral("o"));
    drav::test::typeAhead(&other, QStringLiteral("\r") + keyed);
    Grid *grid = other.grid();
    const bool landed = drav::test::runUntil(
        [&] { return !keyTakerOnTop() && grid->textMatrix(1, StockAdjustmentForm::Qty) == "5"; });
    drav::test::settle();
    setPromptBackend(scripted);
    EXPECT_TRUE(landed) << "the next adjustment keyed in the new one";
    EXPECT_TRUE(other.inEntry());
    EXPECT_EQ(other.numberBox()->text(), QStringLiteral("SZ0003"));
    EXPECT_EQ(grid->textMatrix(1, StockAdjustmentForm::Code), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bill WHERE tc = 'SZ'")), 2);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM bill WHERE tc = 'SZ' AND billno = 'SZ0002'")), 1);
}
