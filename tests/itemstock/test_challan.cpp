/*
 * Checks purchase challans from two sides: the functions that propose, save, load, cancel and
 * delete them, and the window that calls for the same work through keys and prompts. Most checks
 * compare three things that must move together: the head in bill, the rows in billtr and the
 * item's balance. The function tests build a draft with the fixture's helpers and pass it to
 * saveChallan; the window tests type into the grid and then read both the grid and the database.
 * Answers to messages and dialogs are scripted on prompt before the step that raises them, because
 * that step waits for its answer.
 */
#include "StockFixture.h"
#include "admin/settings/EditLock.h"
#include "core/AppState.h"

#include "core/Utility.h"
#include "core/startup/Prepare.h"
#include "purchase/challans/Challan.h"
#include "purchase/forms/ChallanForm.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"
#include "ui/UiTest.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace drav;
using drav::test::noticeTexts;

namespace {

// Each test starts with items A1 and B1 in stock at zero; the helpers build drafts in memory and
// write nothing themselves.
class Challan : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        addItem(QStringLiteral("A1"));
        addItem(QStringLiteral("B1"));
    }
    // The amount is worked out here and not left to the save: line("A1", 10) carries 10 × 2.5 =
    // 25. An empty code gives a line with a quantity but no item, which the tests use for lines
    // that must be dropped.
    static ChallanLine line(const char *icode, double qty, double rate = 2.5)
    {
        ChallanLine l;
        l.icode = QString::fromLatin1(icode);
        l.name = QStringLiteral("Item ") + l.icode;
        l.batch = QStringLiteral("B");
        l.rate = rate;
        l.qty = qty;
        l.amt = qty * rate;
        return l;
    }
    // Without a number the draft takes the one proposed at this moment, and proposing reserves
    // nothing: two drafts built before either is saved carry the same number. An edit must name
    // its challan, or it would be given a new number.
    ChallanDraft draft(QList<ChallanLine> lines, bool adding = true, const QString &no = {})
    {
        ChallanDraft d;
        d.billNo = no.isEmpty() ? proposeChallanNo(conn()) : no;
        d.acode = QStringLiteral("SUP1");
        d.partyName = QStringLiteral("Supplier");
        d.partyChallanNo = QStringLiteral("D-77");
        d.date = QDateTime(QDate(2026, 6, 1), QTime(0, 0));
        d.adding = adding;
        d.lines = std::move(lines);
        return d;
    }
    // The history versions kept for a bill, lowest first and each once, however many rows share a
    // version. The table name is put into the text because SQL cannot bind one; the bill number is
    // bound.
    QStringList versions(const char *history, const QString &billNo)
    {
        QStringList out;
        SqlResult q = conn().run(QStringLiteral("select distinct ver from %1 where billno = ? order by ver")
                                     .arg(QLatin1String(history)),
                                 {billNo});
        // Going through a number drops trailing zeros, so a version stored as 1.0 reads "1"
        // whichever database returns it.
        while (q.next())
            out << QString::number(toNumber(q.value(0)));
        return out;
    }
};

} // namespace

TEST_P(Challan, SavedEditedAndCancelledWithTheStock)
{
    EXPECT_EQ(proposeChallanNo(conn()), QStringLiteral("CH0001"));
    // The third line has a quantity but no item and is dropped, so the save still succeeds with
    // two rows.
    ChallanSaveResult r = saveChallan(draft({line("A1", 10), line("B1", 3), line("", 5)}), conn());
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.billNo, QStringLiteral("CH0001"));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 10);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("B1")), 3);
    // 10 × 2.5 + 3 × 2.5 = 32.5; the line without an item would have added 12.5.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ramt from bill where billno = 'CH0001'")), 32.5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select count(*) from billtr where billno = 'CH0001' and chlno = "
                                           "'CH0001' and ri = 'R' and tc = 'PC'")),
                     2);
    const SavedChallan saved = loadChallan(QStringLiteral("CH0001"), conn());
    EXPECT_EQ(saved.partyChallanNo, QStringLiteral("D-77"));
    ASSERT_EQ(saved.lines.size(), 2);
    EXPECT_EQ(saved.lines[1].name, QStringLiteral("Item B1"));

    // Qty 10 -> 4 lowers the balance by 6, twice edited gives history versions 1 and 1.1.
    for (int edit = 0; edit < 2; ++edit) {
        // The second pass saves the same quantities again: it must leave the balance at 4, which
        // holds only if an edit takes back the old rows' stock before counting the new, yet it
        // still writes a history version.
        r = saveChallan(draft({line("A1", 4), line("B1", 3)}, false, QStringLiteral("CH0001")), conn());
        ASSERT_TRUE(r.saved) << r.message.toStdString();
    }
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 4);
    // The balance kept on the item and the sum over its stock rows are held separately, so both
    // are checked after the edits.
    EXPECT_DOUBLE_EQ(rowsStock(QStringLiteral("A1")), 4);
    EXPECT_EQ(versions("billtr_History", QStringLiteral("CH0001")), (QStringList{"1", "1.1"}));

    // A row of another code under the same number is not the challan's.
    addBillRow(QStringLiteral("CH0001"), QStringLiteral("SZ"), QStringLiteral("A1"), QStringLiteral("B"), 7,
               QStringLiteral("R"));
    // 4 from the challan and 7 from the SZ row; the cancellation below has to tell the two apart
    // by code, as they share the bill number.
    ASSERT_DOUBLE_EQ(balance(QStringLiteral("A1")), 11);
    // An empty reason is refused before anything is changed.
    Outcome cancel = cancelChallan(QStringLiteral("CH0001"), {}, conn());
    EXPECT_FALSE(cancel.done);
    EXPECT_EQ(noticeTexts(cancel), QStringList{"Please provide reason for cancellation"});
    cancel = cancelChallan(QStringLiteral("CH0001"), QStringLiteral("goods returned"), conn());
    EXPECT_TRUE(cancel.done);
    EXPECT_EQ(noticeTexts(cancel), QStringList{"Bill Cancelled"});
    // 11 - 4: the challan's own stock is taken back and the 7 of the SZ row stay.
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 7);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("B1")), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select qty from billtr where billno = 'CH0001' and tc = 'SZ'")),
                     7);
    // A second cancellation is refused even with a reason given; otherwise the stock would be
    // taken back twice.
    cancel = cancelChallan(QStringLiteral("CH0001"), QStringLiteral("again"), conn());
    EXPECT_FALSE(cancel.done);
    EXPECT_EQ(noticeTexts(cancel), QStringList{"Bill already Cancelled"});
    r = saveChallan(draft({line("A1", 1)}, false, QStringLiteral("CH0001")), conn());
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited"));
}

TEST_P(Challan, NumbersFollowTheHighestAndGiveWayToAnotherPc)
{
    // The highest number is looked for among challans: CH0041 leads to CH0042, and SZ0100, though
    // higher in digits, belongs to another code and does not count.
    test::rows::bill("CH0041", "PC").insert(conn());
    test::rows::bill("SZ0100", "SZ").insert(conn());
    EXPECT_EQ(proposeChallanNo(conn()), QStringLiteral("CH0042"));
    auto second = openSecond();
    // Both drafts are built before either is saved, so both propose CH0042, as two clerks at two
    // machines would see.
    const ChallanDraft a = draft({line("A1", 1)});
    const ChallanDraft b = draft({line("A1", 2)});
    ASSERT_TRUE(saveChallan(a, conn()).saved);
    // CH0042 has been taken over the first connection by now, so the save over the second one
    // moves on to CH0043 instead of failing on the duplicate.
    const ChallanSaveResult r = saveChallan(b, *second);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.billNo, QStringLiteral("CH0043"));
    // A proposal gives way without a message to answer: the form shows the number saved.
    EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();

    // CH9999 is the last number four digits can hold. The draft asks for it, finds it taken, and
    // has nowhere to move on to, so the save is refused.
    test::rows::bill("CH9999", "PC").insert(conn());
    const ChallanSaveResult full =
        saveChallan(draft({line("A1", 1)}, true, QStringLiteral("CH9999")), conn());
    EXPECT_FALSE(full.saved);
    EXPECT_EQ(full.message, QStringLiteral("No new number can be generated in series CH"));
    // The two saved challans give 1 + 2 = 3; the refused one adds nothing.
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 3);
}

// Refusals and a failing row write nothing; a challan taken over by a purchase bill stays as it is.
TEST_P(Challan, RefusalsAndFailuresLeaveNothing)
{
    EXPECT_EQ(saveChallan(draft({}), conn()).message,
              QStringLiteral("Please enter at least one item in the challan"));
    // A draft whose lines all lack an item counts as empty, even with a quantity in them.
    ChallanLine noItem = line("", 4);
    EXPECT_FALSE(saveChallan(draft({noItem}), conn()).saved);
    // One blank is not an empty string, so draft() keeps it instead of proposing a number; the
    // save then treats the blank as no challan chosen.
    EXPECT_EQ(saveChallan(draft({line("A1", 1)}, false, QStringLiteral(" ")), conn()).message,
              QStringLiteral("Please select the Challan to be edited"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill")), 0);

    // The trigger fails rows of B1 alone. With A1 ahead of B1 in the draft, the failure comes when
    // part of the challan may already be written, which is what the rollback has to undo. SQLite
    // raises the error in the trigger body, while PostgreSQL needs a function for it.
    if (kind() == DbKind::Sqlite) {
        conn().execute(QStringLiteral("CREATE TRIGGER t_fail BEFORE INSERT ON billtr WHEN NEW.icode = 'B1' "
                                      "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
    } else {
        conn().execute(
            QStringLiteral("CREATE FUNCTION f_fail() RETURNS trigger AS $$ BEGIN IF NEW.icode = 'B1' "
                           "THEN RAISE EXCEPTION 'injected failure'; END IF; RETURN NEW; END $$ "
                           "LANGUAGE plpgsql"));
        conn().execute(QStringLiteral("CREATE TRIGGER t_fail BEFORE INSERT ON billtr FOR EACH ROW "
                                      "EXECUTE FUNCTION f_fail()"));
    }
    // A database failure comes out as an exception, unlike a refusal, which returns saved = false
    // with a message.
    EXPECT_THROW(saveChallan(draft({line("A1", 5), line("B1", 5)}), conn()), std::exception);
    // Head, rows and balance are checked one by one: any of them left behind would mean the save
    // was not a single transaction.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr")), 0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 0);

    // The trigger is still in place, but it does not fire an error for a challan of A1 alone.
    ASSERT_TRUE(saveChallan(draft({line("A1", 5)}), conn()).saved);
    // A value in OURBILLNO marks the challan as taken into that purchase bill. Edit and delete are
    // then both refused, and the message names the bill.
    conn().execute(QStringLiteral("update bill set OURBILLNO = 'PU0007' where billno = 'CH0001'"));
    const ChallanSaveResult edit =
        saveChallan(draft({line("A1", 1)}, false, QStringLiteral("CH0001")), conn());
    EXPECT_FALSE(edit.saved);
    EXPECT_TRUE(edit.message.contains(QStringLiteral("PU0007")));
    QString message;
    EXPECT_FALSE(deleteChallan(QStringLiteral("CH0001"), conn(), &message));
    EXPECT_TRUE(message.contains(QStringLiteral("PU0007")));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 5);

    // The mark is cleared first, so that the next refusal can come from the edit stop and from
    // nothing else.
    conn().execute(QStringLiteral("update bill set OURBILLNO = null where billno = 'CH0001'"));
    // The shop's edit stop holds a user; a manager passes it.
    saveStopEdit(conn(), true);
    // userLevel is shared application state and not an argument of deleteChallan, so it is set
    // before each try.
    app().userLevel = UserLevel::User;
    EXPECT_FALSE(deleteChallan(QStringLiteral("CH0001"), conn(), &message));
    EXPECT_EQ(message, QStringLiteral("No Editing/Deletion of bill is allowed"));
    app().userLevel = UserLevel::Manager;
    EXPECT_TRUE(deleteChallan(QStringLiteral("CH0001"), conn(), &message)) << message.toStdString();
    // Deleting gives back the 5 received and removes the rows, where a cancellation keeps the
    // challan on file.
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where billno = 'CH0001'")), 0);
}

DRAV_DB_TEST_KINDS(Challan);

// Keyed through the window, one Enter a cell: the item brings its name and purchase rate, Packing sets MRP
// from Rate/ Pack, Qty × Rate gives the amount and the totals; an item list left with Esc blanks the line's
// item, name and rate; OK saves and leaves the window ready for the next challan; a cancelled challan cannot
// be edited.
TEST_P(Challan, KeyedThroughTheWindow)
{
    // The rate that the item must bring into the line by itself; it is not typed anywhere below.
    conn().execute(QStringLiteral("update item set prate = 2.5 where code = 'A1'"));
    ChallanForm form(conn());
    drav::test::showActive(&form);
    EXPECT_TRUE(form.numberBox()->text().isEmpty());
    prompt.expectMessage(QStringLiteral("THIS IS THE FIRST RECORD"));
    // With no challan saved yet, moving back finds nothing and answers with the notice scripted
    // above.
    form.move(false);
    form.add();
    ASSERT_TRUE(form.inEntry());
    EXPECT_EQ(form.numberBox()->text(), QStringLiteral("CH0001"));
    Grid *grid = form.grid();
    grid->setCurrent(1, ChallanForm::Item);
    grid->setFocus();
    form.dateBox()->setValue(QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
    // One Enter per cell: item A1, batch B, expiry 12/29, Rate/ Pack 55, Packing 10. MRP then
    // becomes 55 / 10 = 5.50, and the cursor waits on it.
    drav::test::typeKeys(nullptr, QStringLiteral("A1\rB\r12/29\r55\r10\r"));
    EXPECT_EQ(grid->textMatrix(1, ChallanForm::Name), QStringLiteral("A1"));
    EXPECT_EQ(grid->textMatrix(1, ChallanForm::Mrp), QStringLiteral("5.50"));
    EXPECT_EQ(toNumber(grid->textMatrix(1, ChallanForm::Rate)), 2.5);
    EXPECT_EQ(grid->col(), ChallanForm::Mrp);
    // Two Enters accept the proposed MRP and rate, then 3 is the quantity: 3 × 2.5 = 7.50. Enter
    // on the quantity ends the line and goes to the next line's item.
    drav::test::typeKeys(nullptr, QStringLiteral("\r\r3\r"));
    EXPECT_EQ(grid->textMatrix(1, ChallanForm::Amt), QStringLiteral("7.50"));
    EXPECT_EQ(form.totalAmount(), QStringLiteral("7.50"));
    EXPECT_EQ(form.totalQty(), QStringLiteral("3"));
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), ChallanForm::Item);

    // Name and rate are filled beforehand so that blanking them can be seen; on an untouched line
    // the checks below would pass without it.
    grid->setTextMatrix(2, ChallanForm::Name, QStringLiteral("Old name"));
    grid->setTextMatrix(2, ChallanForm::Rate, QStringLiteral("9"));
    // ZZ matches no item, so the item list opens; the handler leaves it with Esc and nothing is
    // picked.
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        QTest::keyClick(f->findText(), Qt::Key_Escape);
        return f->result();
    });
    drav::test::typeKeys(nullptr, QStringLiteral("ZZ\r"));
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(grid->textMatrix(2, ChallanForm::Item).isEmpty());
    EXPECT_TRUE(grid->textMatrix(2, ChallanForm::Name).isEmpty());
    EXPECT_EQ(toNumber(grid->textMatrix(2, ChallanForm::Rate)), 0);

    // The emptied second line does not stop the save, and the window proposes CH0002 at once
    // because CH0001 is now stored.
    ASSERT_TRUE(form.save());
    EXPECT_TRUE(form.statusText().startsWith(QStringLiteral("Entries saved as No. ")));
    EXPECT_TRUE(form.inEntry());
    EXPECT_EQ(form.numberBox()->text(), QStringLiteral("CH0002"));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 3);
    EXPECT_EQ(scalar(QStringLiteral("select ramt from bill where billno = 'CH0001' and tc = 'PC'")), 7.5);
    // Leaving the new entry shows the last saved challan again. Its MRP now comes from the
    // database and reads 5.5, where the typed line showed 5.50.
    form.cancelEntry();
    EXPECT_EQ(form.numberBox()->text(), QStringLiteral("CH0001"));
    EXPECT_EQ(grid->textMatrix(1, ChallanForm::Mrp), QStringLiteral("5.5"));

    // The three prompts come in this order within one call: the question, the reason, then the
    // notice.
    prompt.expectMessage(QStringLiteral("Are you sure you want to cancel Bill"), Answer::Yes);
    prompt.expectInput(QStringLiteral("Reason For Cancel"), QStringLiteral("returned"));
    prompt.expectMessage(QStringLiteral("Bill Cancelled"));
    form.cancelBillCmd();
    EXPECT_EQ(form.cancelledMark(), QStringLiteral("This Bill is Cancelled"));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 0);
    // The refusal comes before entry starts, so the window stays in viewing mode.
    prompt.expectMessage(QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited"));
    form.edit();
    EXPECT_FALSE(form.inEntry());
}

// After a save the window waits at a blank new challan: Esc closes it with nothing asked (a question there
// would lead only to "Please enter at least one item"); a party typed into it asks first, and Cancel keeps
// it.
TEST_P(Challan, EscOnTheBlankChallanAfterASaveAsksNothing)
{
    ChallanForm form(conn());
    drav::test::showActive(&form);
    form.add();
    // Item and quantity are put straight into the grid, so no rate is brought in; the challan is
    // saved without one.
    form.grid()->setTextMatrix(1, ChallanForm::Item, QStringLiteral("A1"));
    form.grid()->setTextMatrix(1, ChallanForm::Qty, QStringLiteral("3"));
    ASSERT_TRUE(form.save());
    EXPECT_TRUE(form.statusText().startsWith(QStringLiteral("Entries saved as No. ")));
    ASSERT_TRUE(form.inEntry());
    ASSERT_EQ(QApplication::focusWidget(), form.partyBox());
    drav::test::typeKeys(form.partyBox(), QStringLiteral("SU"));
    // Cancel must keep both the window and the typed party, which is why the text can be cleared
    // by hand afterwards.
    prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::Cancel);
    QTest::keyClick(form.partyBox(), Qt::Key_Escape);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(form.isVisible());
    // Emptying the box makes the challan blank again: what counts is whether something is entered
    // now, not whether a key was ever pressed.
    form.partyBox()->clear();
    QTest::keyClick(form.partyBox(), Qt::Key_Escape);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(form.isVisible());
    // One challan, the saved one: the blank entry closed with Esc left no bill behind.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill where tc = 'PC'")), 1);
}

// Delete asks the challan's own question; No keeps the challan, Yes takes it and its stock away.
TEST_P(Challan, DeleteAsksItsQuestionAndTakesTheChallanWithItsStock)
{
    ASSERT_TRUE(saveChallan(draft({line("A1", 4)}), conn()).saved);
    ChallanForm form(conn());
    drav::test::showActive(&form);
    // The window opens on the saved challan, so remove() has a current record without any moving
    // first.
    ASSERT_EQ(form.numberBox()->text(), QStringLiteral("CH0001"));
    prompt.expectMessage(QStringLiteral("Are you sure you want to delete the data."), Answer::No);
    form.remove();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill where billno = 'CH0001' and tc = 'PC'")), 1);
    // Yes brings a second prompt, the notice after the deletion; the No above ended with the
    // question alone.
    prompt.expectMessage(QStringLiteral("Are you sure you want to delete the data."), Answer::Yes);
    prompt.expectMessage(QStringLiteral("RECORDS DELETED"));
    form.remove();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill where billno = 'CH0001' and tc = 'PC'")), 0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 0);
}

// A loaded challan: expiry dates up to 1 January 1980 show blank, later ones show; F6 answered Yes empties a
// line, which is then not saved.
TEST_P(Challan, WindowLoadsAndEmptiesLines)
{
    ChallanLine old = line("A1", 1), later = line("B1", 2);
    // The two dates lie on either side of the limit: 1 January 1980 itself counts as no expiry,
    // the day after is a real one.
    old.expiry = QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    later.expiry = QDateTime(QDate(1980, 1, 2), QTime(0, 0));
    ASSERT_TRUE(saveChallan(draft({old, later}), conn()).saved);
    test::rows::client("SUP1").name("Supplier").insert(conn());
    ChallanForm form(conn());
    drav::test::showActive(&form);
    Grid *grid = form.grid();
    EXPECT_EQ(form.numberBox()->text(), QStringLiteral("CH0001"));
    EXPECT_TRUE(grid->textMatrix(1, ChallanForm::Expiry).isEmpty());
    EXPECT_FALSE(grid->textMatrix(2, ChallanForm::Expiry).isEmpty());
    // 1 × 2.5 + 2 × 2.5 = 7.5, shown without the trailing zero that a typed line gets.
    EXPECT_EQ(form.totalAmount(), QStringLiteral("7.5"));

    form.edit();
    grid->setCurrent(1, ChallanForm::Item);
    grid->setFocus();
    prompt.expectMessage(QStringLiteral("Are you sure you want to delete this record"), Answer::No);
    QTest::keyClick(grid, Qt::Key_F6);
    EXPECT_EQ(grid->textMatrix(1, ChallanForm::Item), QStringLiteral("A1"));
    // The same key after a No: the first answer left the line whole, so F6 asks again.
    prompt.expectMessage(QStringLiteral("Are you sure you want to delete this record"), Answer::Yes);
    QTest::keyClick(grid, Qt::Key_F6);
    EXPECT_TRUE(grid->textMatrix(1, ChallanForm::Item).isEmpty());
    // The first grid line is now blank and B1 stands on the second; the save passes over the gap,
    // takes back the 1 of A1 and keeps the 2 of B1.
    ASSERT_TRUE(form.save());
    EXPECT_TRUE(form.statusText().startsWith(QStringLiteral("Entries saved as No. ")));
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("A1")), 0);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("B1")), 2);
}

// The head is keyed in the order shown (Client, Party Sno., Date); the date takes no letter that makes no
// date; Exp Dt takes a full date or the month on the pack, and a text that is neither is refused in words
// that say what to type.
TEST_P(Challan, TheHeadAndTheExpiryTakeWhatTheClerkTypes)
{
    ChallanForm form(conn());
    drav::test::showActive(&form);
    prompt.expectMessage(QStringLiteral("THIS IS THE FIRST RECORD"));
    form.move(false);
    form.add();
    ASSERT_EQ(QApplication::focusWidget(), form.partyBox());
    drav::test::typeKeys(nullptr, QStringLiteral("\r"));
    ASSERT_EQ(QApplication::focusWidget(), form.partyChallanBox());
    drav::test::typeKeys(nullptr, QStringLiteral("D-77\r"));
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(form.dateBox()));
    // The letters are dropped as they are typed and the digits and slashes stay, so the box is
    // left with 12/04/2026.
    drav::test::typeKeys(nullptr, QStringLiteral("ab12/0x4/2026"));
    EXPECT_EQ(form.dateBox()->text(), QStringLiteral("12/04/2026"));

    struct Case {
        const char *typed;
        const char *cell; // empty: refused
    };
    // A month and year give the first day of that month, with or without the slash: 12/29 and 1229
    // are both 1 December 2029. Six digits are day, month and year, so 150429 is 15 April 2029.
    // 13/29 has no such month and is refused.
    const Case cases[] = {
        {"12/29", "01/Dec/2029"},      {"1229", "01/Dec/2029"},   {"3/2029", "01/Mar/2029"},
        {"15/04/2029", "15/Apr/2029"}, {"150429", "15/Apr/2029"}, {"13/29", ""},
    };
    Grid *grid = form.grid();
    grid->setTextMatrix(1, ChallanForm::Item, QStringLiteral("A1"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from an empty cell, so a date left by the case before cannot pass for
        // this one's result.
        grid->setTextMatrix(1, ChallanForm::Expiry, {});
        grid->setCurrent(1, ChallanForm::Expiry);
        grid->setFocus();
        if (!*c.cell) prompt.expectMessage(QStringLiteral("Invalid Date: type a date as dd/mm/yyyy"));
        drav::test::typeKeys(nullptr, QString::fromLatin1(c.typed) + QStringLiteral("\r"));
        EXPECT_TRUE(prompt.allAnswered());
        if (*c.cell) {
            EXPECT_EQ(grid->textMatrix(1, ChallanForm::Expiry), QString::fromLatin1(c.cell));
        } else {
            // After the refusal the editor stays open with the keyboard in it, so the text can be
            // corrected; Esc then leaves it.
            EXPECT_TRUE(grid->activeEditor() && grid->activeEditor()->hasFocus());
            drav::test::typeKeys(nullptr, QStringLiteral("\x1b"));
        }
    }
}

// One Enter takes what a cell holds and moves on, as in the purchase grid: a proposed value is accepted by
// it, and the keys typed after it land in the next cell (a rate typed over the proposed one stays as typed).
TEST_P(Challan, OneEnterTakesACellAndTheNextKeysLandInTheNextCell)
{
    conn().execute(QStringLiteral("update item set prate = 2.5 where code = 'A1'"));
    ChallanForm form(conn());
    drav::test::showActive(&form);
    prompt.expectMessage(QStringLiteral("THIS IS THE FIRST RECORD"));
    form.move(false);
    form.add();
    ASSERT_TRUE(form.inEntry());
    form.dateBox()->setValue(QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
    struct Case {
        const char *keys;
        double rate;
        const char *qty;
        const char *amt;
    };
    // After the expiry come Rate/ Pack, Packing, MRP, Rate and Qty. Four bare Enters take the
    // first four, giving 4 × 2.5 = 10.00; in the second case three take the cells up to MRP and 3
    // is typed as the rate, giving 4 × 3 = 12.00.
    const Case cases[] = {
        {"A1\rB\r12/29\r\r\r\r\r4\r", 2.5, "4", "10.00"}, // every proposed value taken by one Enter
        {"A1\rB\r12/29\r\r\r\r3\r4\r", 3, "4", "12.00"},  // a rate typed over the proposed one
    };
    Grid *grid = form.grid();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.keys);
        const int row = i + 1;
        grid->setCurrent(row, ChallanForm::Item);
        grid->setFocus();
        drav::test::typeKeys(nullptr, QString::fromLatin1(c.keys));
        EXPECT_EQ(toNumber(grid->textMatrix(row, ChallanForm::Rate)), c.rate);
        EXPECT_EQ(grid->textMatrix(row, ChallanForm::Qty), QString::fromLatin1(c.qty));
        EXPECT_EQ(grid->textMatrix(row, ChallanForm::Amt), QString::fromLatin1(c.amt));
        // The last Enter leads to the next line's item. A lost or doubled Enter earlier in the
        // keys would leave the cursor elsewhere.
        EXPECT_EQ(grid->row(), row + 1);
        EXPECT_EQ(grid->col(), ChallanForm::Item);
    }
    EXPECT_TRUE(prompt.allAnswered());
}

// A batch whose expiry is before the challan's date is asked about, No the default: Enter (No) keeps the
// keyboard in the expiry, Yes takes it; an expiry on the challan's date or later, or a blank one passed
// over, asks nothing.
TEST_P(Challan, AnExpiryBeforeTheChallansDateIsAskedNoTheDefault)
{
    ChallanForm form(conn());
    drav::test::showActive(&form);
    prompt.expectMessage(QStringLiteral("THIS IS THE FIRST RECORD"));
    form.move(false);
    form.add();
    form.dateBox()->setValue(QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
    const QString asked =
        QStringLiteral("Expiry Date is Less Billing Date For Item A1. Do you want to continue?");
    Grid *grid = form.grid();
    grid->setTextMatrix(1, ChallanForm::Item, QStringLiteral("A1"));
    // The cell is emptied before each try, so an expiry accepted earlier is not taken for the new
    // one.
    const auto typeExpiry = [&](const char *typed) {
        grid->setTextMatrix(1, ChallanForm::Expiry, {});
        grid->setCurrent(1, ChallanForm::Expiry);
        grid->setFocus();
        drav::test::typeKeys(nullptr, QString::fromLatin1(typed) + QStringLiteral("\r"));
    };

    // Enter presses whatever button is the default, so this shows that the default is No; 31 May
    // is one day before the challan's date.
    prompt.expectEnter(asked);
    typeExpiry("31/05/2026");
    ASSERT_TRUE(prompt.allAnswered());
    ASSERT_FALSE(prompt.messages().isEmpty());
    EXPECT_EQ(prompt.messages().last().defaultAnswer, Answer::No);
    EXPECT_EQ(grid->col(), ChallanForm::Expiry);
    EXPECT_TRUE(grid->activeEditor() && grid->activeEditor()->hasFocus());
    EXPECT_TRUE(grid->textMatrix(1, ChallanForm::Expiry).isEmpty());
    // The No left the editor open; Esc closes it so that the next try starts from the grid.
    drav::test::typeKeys(nullptr, QStringLiteral("\x1b"));

    prompt.expectMessage(asked, Answer::Yes);
    typeExpiry("31/05/2026");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(grid->textMatrix(1, ChallanForm::Expiry), QStringLiteral("31/May/2026"));
    EXPECT_EQ(grid->col(), ChallanForm::RatePack);

    // 01/06/2026 is the challan's own date and still passes; 12/29 becomes 1 December 2029. The
    // cursor reaching Rate/ Pack shows that no question held it back.
    for (const char *fresh : {"01/06/2026", "12/29"}) {
        SCOPED_TRACE(fresh);
        typeExpiry(fresh);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(grid->col(), ChallanForm::RatePack);
    }

    // A blank expiry passed with Enter is no expiry given: the date its editor proposes asks nothing.
    typeExpiry("");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(grid->col(), ChallanForm::RatePack);
}
