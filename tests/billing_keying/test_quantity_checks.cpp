// The quantity check against the stock, over a table of cases.
#include "KeyingFixture.h"
#include "SaleFormLinesFixture.h"

#include "admin/maintenance/CodeChange.h"
#include "billing/forms/CellCheckRun.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/salebill/ItemChecks.h"
#include "masters/checks/MasterHooks.h"
#include "masters/items/ItemRules.h"
#include "stock/BillItems.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"

#include <QLineEdit>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

// Records the icon of every message and hands it on to the scripted prompt.
class IconPrompt : public PromptBackend {
public:
    // Installs itself as the current prompt backend and keeps the one it displaced, so messages
    // raised while the object lives pass through it first.
    explicit IconPrompt(PromptBackend &inner) : m_inner(inner) { m_previous = setPromptBackend(this); }
    // Puts the displaced backend back, so nested instances must be destroyed in the reverse order
    // of their making; a local variable in a block gives that for nothing.
    ~IconPrompt() override { setPromptBackend(m_previous); }
    Answer message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                   Answer defaultAnswer) override
    {
        // The icon is recorded before the message goes on, so the list has it whatever the
        // scripted prompt then does with the message.
        icons.append(icon);
        return m_inner.message(text, buttons, icon, title, defaultAnswer);
    }
    std::optional<QString> input(const QString &t, const QString &ti, const QString &d) override
    {
        return m_inner.input(t, ti, d);
    }
    std::optional<QString> fileName(const FileRequest &r) override { return m_inner.fileName(r); }
    void errorDetail(const QString &m, const QString &f, const QStringList &r) override
    {
        m_inner.errorDetail(m, f, r);
    }
    int showModal(QObject *form) override { return m_inner.showModal(form); }
    // Only message() adds here. Inputs, file choices, error details and modal forms pass through
    // without an entry, so the size is the number of message boxes.
    QList<MsgIcon> icons;

private:
    // Calls go to m_inner, while m_previous is only what the destructor restores. The object
    // behind m_inner is not owned and must outlive this one.
    PromptBackend &m_inner;
    PromptBackend *m_previous = nullptr;
};

// One row of the table: the settings in force, the quantity typed, what the user is asked or told,
// and whether the cell is taken.
struct QtyCase {
    const char *name;
    QString batchopt;   // item's batchopt
    QString batValid;   // sysbatvalid
    QString negAllowed; // sysnegqtya
    double qty;
    // An empty optional means that no question is scripted for the case, which is different from a
    // question answered No.
    std::optional<Answer> asked; // the answer to the continue question, when it is asked
    QString message;             // the refusal shown, empty when none
    // Compared only when a refusal message is given; in the other rows the value is not looked at.
    MsgIcon icon = MsgIcon::None;
    bool accepted;
};

} // namespace

// Runs the quantity check straight on lines held in a table, with no form or grid, against stock
// rows written for each test.
class QuantityCheckTest : public KeyingTest {
protected:
    void SetUp() override
    {
        KeyingTest::SetUp();
        item("A1");
        // Two batches make the two limits differ: the item has 6 + 4 = 10, batch B1 alone has 6. A
        // quantity of 7 from B1 therefore passes item-wise and fails batch-wise, which shows which
        // comparison was made.
        stockRow("P1", "PU", "A1", "R", 6, "B1");
        stockRow("P2", "PU", "A1", "R", 4, "B2");
    }
    CellAnswer check(TableLines &bill, int row, double qty, QString *editorAfter = nullptr)
    {
        // QString::number keeps six significant digits by default, so 10.001 arrives whole, but
        // 1234.567 would reach the check as 1234.57. Keep new quantities within six digits.
        CellCall call{bill, row, "qty", QString::number(qty)};
        const CellAnswer a = runCellCheck(chkQtyValid, call);
        // Read back only after the run, because a check gets the call by reference and may rewrite
        // the editor's text.
        if (editorAfter) *editorAfter = call.editorText;
        return a;
    }
};

TEST_P(QuantityCheckTest, ComparesWithTheStockAsTheSettingsSay)
{
    // Item stock 10 (batch B1 6, B2 4); the row sells from B1.
    const QList<QtyCase> cases = {
        {"equal to stock passes", "N", "N", "N", 10, {}, {}, MsgIcon::None, true},
        {"above item stock refused", "N", "N", "N", 10.001, {}, kQtyAboveStock, MsgIcon::Information, false},
        {"batch-wise equal passes", "Y", "Y", "N", 6, {}, {}, MsgIcon::None, true},
        {"batch-wise above refused", "Y", "Y", "N", 7, {}, kQtyAboveBatchStock, MsgIcon::None, false},
        {"batch item without batch validation is item-wise", "Y", "N", "N", 7, {}, {}, MsgIcon::None, true},
        {"negative allowed, Yes", "N", "N", "Y", 11, Answer::Yes, {}, MsgIcon::None, true},
        {"negative allowed, No", "N", "N", "Y", 11, Answer::No, {}, MsgIcon::None, false},
        // The setting reads as every flag does: "y" or "True" in any case allow as "Y" does.
        {"lower-case y allows, Yes", "N", "N", "y", 11, Answer::Yes, {}, MsgIcon::None, true},
        {"True allows, No", "N", "N", "True", 11, Answer::No, {}, MsgIcon::None, false},
        {"False is no permission", "N", "N", "False", 11, {}, kQtyAboveStock, MsgIcon::Information, false},
        {"negative quantity passes", "N", "N", "N", -50, {}, {}, MsgIcon::None, true},
    };
    for (const QtyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The item flag and both settings are written anew for every case, so no row depends on
        // what the row before it left behind.
        exec("UPDATE item SET batchopt = ? WHERE code = 'A1'", {c.batchopt});
        setTun("sysbatvalid", c.batValid);
        setTun("sysnegqtya", c.negAllowed);
        TableLines bill(saleKeys());
        bill.setText(1, "icode", "A1");
        bill.setText(1, "codefld1", "B1");
        // Scripted before the check runs, since the question comes up inside it. A case has a
        // question, a refusal or neither; in this table no row has both.
        if (c.asked) prompt.expectMessage(kQtyAboveStockAsk, *c.asked);
        if (!c.message.isEmpty()) prompt.expectMessage(c.message);
        // Made inside the loop so that each case starts with an empty icon list and the scripted
        // prompt is the backend again when the pass ends.
        IconPrompt icons(prompt);
        QString editor;
        EXPECT_EQ(check(bill, 1, c.qty, &editor), c.accepted ? CellAnswer::Accept : CellAnswer::Refuse);
        // A scripted message that never came up is caught here; the accept or refuse answer alone
        // would not show it.
        EXPECT_TRUE(prompt.allAnswered());
        if (!c.accepted) {
            EXPECT_DOUBLE_EQ(editor.toDouble(), c.qty) << "the quantity kept as typed, to mend";
        }
        if (!c.message.isEmpty()) {
            // An assert, not an expectation: first() below must not be called on an empty list.
            ASSERT_EQ(icons.icons.size(), 1);
            EXPECT_EQ(icons.icons.first(), c.icon);
        }
    }
}

TEST_P(QuantityCheckTest, LeavesOutTheEditedBillAndCountsItsOtherLines)
{
    // A saved sale S1 took 4; a purchase that shares the number S1 brought 2 more.
    stockRow("S1", "SA", "A1", "I", 4, "B1");
    // The own-bill exclusion has to match the kind of bill as well as its number. If it went by
    // the number alone, editing sale S1 would drop this purchase too and give 10 instead of 12.
    stockRow("S1", "PU", "A1", "R", 2, "B1");
    {
        TableLines bill(saleKeys());
        bill.setText(1, "icode", "A1");
        EXPECT_EQ(check(bill, 1, 8), CellAnswer::Accept); // 10 + 2 - 4
        prompt.expectMessage(kQtyAboveStock + " Item A1 (Item A1): 8 in stock.");
        EXPECT_EQ(check(bill, 1, 9), CellAnswer::Refuse);
    }
    {
        TableLines edited(saleKeys());
        // The number is what makes this the saved sale S1. Its stored 4 are left out, so the stock
        // is 10 + 2 = 12, where a new bill sees 8.
        edited.number = "S1";
        edited.setText(1, "icode", "A1");
        EXPECT_EQ(check(edited, 1, 12), CellAnswer::Accept); // its own 4 are free again, the purchase counts
        prompt.expectMessage(kQtyAboveStock + " Item A1 (Item A1): 12 in stock.");
        EXPECT_EQ(check(edited, 1, 12.5), CellAnswer::Refuse);
    }
    {
        // Two new lines of the same item share the stock of 8.
        TableLines bill(saleKeys(), 2);
        bill.setText(1, "icode", "a1");
        bill.setText(1, "qty", "7");
        bill.setText(2, "icode", "A1");
        EXPECT_EQ(check(bill, 2, 1), CellAnswer::Accept);
        prompt.expectMessage(kQtyAboveStock + " Item A1 (Item A1): 1 in stock.");
        EXPECT_EQ(check(bill, 2, 1.001), CellAnswer::Refuse);
    }
    EXPECT_TRUE(prompt.allAnswered());
    // The item's name is told with its code.
    conn().execute("update item set name = 'Amoxy 250' where code = 'A1'");
    TableLines bill(saleKeys());
    bill.setText(1, "icode", "A1");
    // This bill has no number, so the stock is 8 as for the first one; only the name in the
    // brackets differs.
    prompt.expectMessage(kQtyAboveStock + " Item A1 (Amoxy 250): 8 in stock.");
    EXPECT_EQ(check(bill, 1, 9), CellAnswer::Refuse);
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(QuantityCheckTest, ComparesDecimalsExactlyAndAsksAboutZero)
{
    item("D1");
    stockRow("P3", "PU", "D1", "R", 0.1);
    stockRow("P4", "PU", "D1", "R", 0.2);
    TableLines bill(saleKeys());
    bill.setText(1, "icode", "D1");
    // The receipts of 0.1 and 0.2 make 0.3, so this quantity sits right at the limit and has to
    // pass without a message.
    EXPECT_EQ(check(bill, 1, 0.3), CellAnswer::Accept);

    // Zero is well within the stock, so the answer to the question alone decides: No refuses the
    // cell, Yes takes it.
    prompt.expectMessage(kZeroQtyAsk, Answer::No);
    EXPECT_EQ(check(bill, 1, 0), CellAnswer::Refuse);
    prompt.expectMessage(kZeroQtyAsk, Answer::Yes);
    EXPECT_EQ(check(bill, 1, 0), CellAnswer::Accept);

    bill.billTc = TxCode::SaleReturn; // a return has no stock check
    // The same line with 500 against a stock of 0.3: only the kind of bill has changed, and no
    // message is scripted.
    EXPECT_EQ(check(bill, 1, 500), CellAnswer::Accept);
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(QuantityCheckTest, ADatabaseErrorIsShownAndRefusesTheCell)
{
    CellHookTable hooks;
    // The check is fetched from the table by name here, not called directly, so its registration
    // is exercised along with the failing query.
    addSaleCellHooks(hooks);
    TableLines bill(saleKeys());
    bill.setText(1, "icode", "A1");
    plantStock([&] { exec("DROP TABLE billtr"); });
    prompt.expectMessage({});
    CellCall call{bill, 1, "qty", "3"};
    EXPECT_EQ(runCellCheck(hooks.value("chkqtyvalid"), call), CellAnswer::Refuse);
    // Shows that the failure was told to the user and that the cell was not refused in silence.
    EXPECT_TRUE(prompt.allAnswered());
}

// Google Test expands the parameters when the program starts, so the tests of this suite defined
// further down are covered as well.
DRAV_DB_TEST_KINDS(QuantityCheckTest);

// The first quantity is the second divided by the item's unit weight, rounded to a whole number
// with halves to even: 25 / 10 = 2.5 gives 2, and 35 / 10 = 3.5 gives 4.
TEST_P(QuantityCheckTest, TheSecondQuantityDerivesTheFirst)
{
    item("W1", {{"unitwt", 10}});
    struct Case {
        const char *name;
        QString icode, qtyBefore, qty2;
        std::optional<Answer> asked;
        QString qtyAfter;
    };
    const QList<Case> cases = {
        {"empty quantity, halves to even", "W1", "", "25", {}, "2"},
        {"35 gives 4", "W1", "0", "35", {}, "4"},
        {"a quantity kept on No", "W1", "3", "25", Answer::No, "3"},
        {"a quantity replaced on Yes", "W1", "3", "25", Answer::Yes, "2"},
        {"no unit weight: only rewritten", "A1", "", "25", {}, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TableLines bill(saleKeys());
        bill.setText(1, "icode", c.icode);
        bill.setText(1, "qty", c.qtyBefore);
        // Only a first quantity other than empty or zero is worth a question: "" and "0" are
        // replaced without one, "3" is not.
        if (c.asked) prompt.expectMessage("do you want to change other qty", *c.asked);
        CellCall call{bill, 1, "qty2", c.qty2};
        // Accepted in every case, because the second quantity itself is fine; answering No only
        // keeps the first quantity from being replaced.
        EXPECT_EQ(runCellCheck(chkQty2Valid, call), CellAnswer::Accept);
        EXPECT_EQ(bill.text(1, "qty"), c.qtyAfter);
        EXPECT_TRUE(prompt.allAnswered());
    }
}

// Enter on a quantity question keeps the line as it was: zero, above the stock or a second quantity that
// would replace the first is taken only on Yes.
TEST_P(QuantityCheckTest, EnterOnAQuantityQuestionRefusesOrKeeps)
{
    item("W1", {{"unitwt", 10}});
    // With negative stock allowed, 11 against 10 in stock becomes a question. Without it the
    // quantity would be refused outright and there would be no default to test.
    setTun("sysnegqtya", "Y");
    const struct {
        const char *name;
        QString question;
        CellAnswer (*check)(CellCall &);
        const char *column;
        const char *typed;
        const char *qtyBefore;
        CellAnswer answer;
        const char *qtyAfter;
    } cases[] = {
        {"zero quantity", kZeroQtyAsk, chkQtyValid, "qty", "0", "", CellAnswer::Refuse, ""},
        {"above the stock", kQtyAboveStockAsk, chkQtyValid, "qty", "11", "", CellAnswer::Refuse, ""},
        {"second quantity", QStringLiteral("do you want to change other qty"), chkQty2Valid, "qty2", "25",
         "3", CellAnswer::Accept, "3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TableLines bill(saleKeys());
        // Each check needs the item that leads to its question: W1 has the unit weight from which
        // 25 gives 2 in place of 3, and A1 has the stock of 10 that 11 exceeds.
        bill.setText(1, "icode", c.check == chkQty2Valid ? "W1" : "A1");
        bill.setText(1, "qty", c.qtyBefore);
        prompt.expectEnter(c.question);
        CellCall call{bill, 1, c.column, c.typed};
        EXPECT_EQ(runCellCheck(c.check, call), c.answer);
        EXPECT_EQ(bill.text(1, "qty"), c.qtyAfter);
        EXPECT_TRUE(prompt.allAnswered());
        ASSERT_FALSE(prompt.messages().isEmpty());
        // Enter takes the default button, so No as the default is what makes a stray Enter
        // harmless to the line.
        EXPECT_EQ(prompt.messages().last().defaultAnswer, Answer::No);
    }
}

TEST_P(QuantityCheckTest, EveryHookTheGridsNameIsRegistered)
{
    CellHookTable hooks;
    addSaleCellHooks(hooks);
    // The names are spelled in mixed case, while the table is keyed in lower case, so each is
    // lowered before the look-up. A new hook must be registered under its lower-case name to be
    // found.
    for (const char *name :
         {"chkItemWhen",   "chkItemValid",    "chkDescWhen",  "chkcodefld1when", "chkcodefld1valid",
          "chkrpackValid", "chkPAckingValid", "chkQtyWhen",   "chkQtyValid",     "chkunitwhen",
          "chkunitvalid",  "chkRateWhen",     "chkRateValid", "chkdiscpWhen",    "chkdiscpValid",
          "chkaddpWhen",   "chkaddpValid",    "chktaxpValid", "chkQty2When",     "chkQty2Valid",
          "chkQty3When",   "chkQty3Valid",    "chkBARWHEN",   "chkBARValid"})
        EXPECT_TRUE(hooks.contains(QString::fromLatin1(name).toLower())) << name;
}

namespace {

// The item master as another PC's clerk has it open on one item, for its own Delete.
class ItemMasterOn : public MasterContext {
public:
    // The code is kept as a copy of its own, but the connection is only referred to and must
    // outlive this object.
    ItemMasterOn(Connection &conn, QString code) : m_conn(conn), m_code(std::move(code)) {}
    QString tag() const override { return QStringLiteral("ITEMMAST"); }
    QString tableName() const override { return QStringLiteral("item"); }
    bool isAdding() const override { return false; }
    Connection &connection() override { return m_conn; }
    // No fields are offered and the setters do nothing, as there is no screen behind this context;
    // the delete has only the table, the code and the connection to work with.
    QStringList fieldColumns() const override { return {}; }
    QVariant fieldValue(const QString &) const override { return {}; }
    void setFieldValue(const QString &, const QVariant &) override {}
    void focusField(const QString &) override {}
    QString currentCode() const override { return m_code; }
    QString editKey() const override { return m_code; }
    void requery() override {}
    void showExisting(const QString &) override {}

private:
    Connection &m_conn;
    QString m_code;
};

// The empty subclass gives the test below a suite name of its own, so its instantiation does not
// collide with that of SaleFormLinesTest.
class QuantityOfAnItemGoneTest : public SaleFormLinesTest {};

} // namespace

// With the quantity still open, a line whose item another PC renamed or deleted since it was keyed is told
// the item gone, in the words its save would use, and the quantity typed stays in its cell; it is never told
// as the stock its old code no longer holds, nor its quantity made 0.
TEST_P(QuantityOfAnItemGoneTest, TheItemGoneIsNamedAndTheQuantityTypedStays)
{
    setting("syisqtbal", "Y");
    item("D1", {{"rate", 5}}); // with no bill, so the item master may delete it
    const struct {
        const char *change;
        const char *code;
        std::function<void(Connection &other)> run;
    } changes[] = {
        {"renamed on another PC", "B1",
         [](Connection &other) {
             changeCode(other, CodeKind::Item, QStringLiteral("B1"), QStringLiteral("B1X"));
         }},
        {"deleted on another PC", "D1",
         [](Connection &other) {
             ItemMasterOn master(other, QStringLiteral("D1"));
             MasterRecord record;
             // The confirmation is answered in advance through the record, so the delete does not
             // have to ask on the screen.
             record.answers.give(QStringLiteral("delete"), Answer::Yes);
             // Checked inside the step itself: if the delete were turned down, the item would
             // still exist and the later failures would point at the wrong place.
             EXPECT_EQ(deleteItemMaster(master, record).step, HookAnswer::Done);
         }},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.change);
        Grid *grid = startFirstLine("SALE");
        settle();
        // The first character goes to the grid and opens the cell's editor; the rest goes to
        // whatever then has the focus.
        typeKeys(grid, QString::fromLatin1(c.code).left(1));
        typeKeys(nullptr, QString::fromLatin1(c.code).mid(1) + QStringLiteral("\r"));
        showActive(form);
        ASSERT_EQ(cell(1, "icode"), QLatin1String(c.code));
        // The item must be taken and the cursor on the quantity before the other connection acts,
        // otherwise the code check would meet the change and not the quantity check.
        ASSERT_EQ(grid->col(), col("qty"));
        c.run(*openSecond());

        typeKeys(grid, "3");
        prompt.expectMessage(itemGoneText(QLatin1String(c.code)));
        typeKeys(nullptr, "\r");
        EXPECT_TRUE(prompt.allAnswered());
        auto *editor = qobject_cast<QLineEdit *>(form->cellEditor()->openEditor());
        // Stops before the text is read through a null pointer, which is what the cast gives when
        // no line editor is open.
        ASSERT_NE(editor, nullptr) << "the quantity's cell was left";
        EXPECT_EQ(editor->text(), "3");
    }
}

DRAV_DB_TEST_KINDS(QuantityOfAnItemGoneTest);
