/*
 * Tests the saving, loading and deleting of journal vouchers below the window. A draft is turned
 * into posting rows, each with its contra account, and is written in one transaction under a
 * number that must still be free; the tests then read back rows and balances. The calls ending in
 * Shown put a refusal on the screen, so its message has to be expected on prompt beforehand, while
 * saveJournal, commitVoucher and deleteJournal hand it back in an outcome. Lock settings stay in
 * force until changed, so tests reset them between steps.
 */
#include "VoucherFixture.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/DbAccess.h"
#include "core/numbering/VoucherCode.h"
#include "core/rights/Rights.h"
#include "support/OutcomeTexts.h"

using namespace drav;
using namespace drav::test;

namespace {

// Adds nothing to VoucherTest but a suite name of its own. The working day is 15 April 2019, as
// the lock cases below rely on.
class JournalSave : public VoucherTest {};

TEST_P(JournalSave, ANewVoucherPostsCrosswiseRowsUnderTheProposedNumber)
{
    // A proposal only; it does not reserve the number. The save checks it again and returns the
    // code really used.
    const QString code = newVoucherCode(TxCode::Journal, QDate(2019, 4, 15)).code;
    EXPECT_EQ(code, "JV9DF001");
    const auto saved =
        saveJournalShown(draft(code, {jline("D", "CASH", 1500), jline("C", "SALES", 1500)}), today());
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, "JV9DF001");
    EXPECT_EQ(rowsOf(code), (QStringList{"CASH D 1500  SALES JV", "SALES C 1500  CASH JV"}));
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 1500);
    EXPECT_DOUBLE_EQ(balanceOf("SALES"), -1500);
    // The coalesce lets a null and an empty active column both count as no mark.
    EXPECT_EQ(count("accounts", "narr = 'Cash sales' and coalesce(active, '') = ''"), 2)
        << "no mark key: empty status";
}

// The contra account of each line follows how many accounts the other side has.
TEST(JournalContra, EachSideTakesTheOtherSidesOnlyAccountOrMisc)
{
    // The expected contra codes stand in the same order as the lines, one for each.
    struct Case {
        const char *name;
        QList<QPair<QString, QString>> lines; // side, account
        QStringList contra;
    };
    // A line takes the account of the other side when there is only one, else Misc with the letter
    // of that other side. With debits A and C against credit B, both debits get B and the credit
    // gets Misc D. Codes are compared without case or outer blanks, so "a1 " and "A1" are one
    // account, named in its first spelling. With no line on the other side the contra is empty.
    const Case cases[] = {
        {"one each", {{"D", "A"}, {"C", "B"}}, {"B", "A"}},
        {"two debits", {{"D", "A"}, {"D", "C"}, {"C", "B"}}, {"B", "B", "Misc D"}},
        {"two each",
         {{"D", "A"}, {"C", "B"}, {"D", "C"}, {"C", "D"}},
         {"Misc C", "Misc D", "Misc C", "Misc D"}},
        {"case and blanks fold", {{"D", "a1 "}, {"D", "A1"}, {"C", "B"}}, {"B", "B", "a1 "}},
        {"no credit", {{"D", "A"}}, {""}},
    };
    for (const Case &c : cases) {
        QList<Voucher> lines;
        for (const auto &[side, acode] : c.lines) {
            Voucher v;
            v.drCr = side;
            v.acode = acode;
            lines << v;
        }
        // Fills contraCode in place and needs the whole list at once, as one added line can change
        // the contra of the lines opposite.
        setContraAccounts(lines);
        QStringList got;
        for (const Voucher &v : lines)
            got << v.contraCode;
        EXPECT_EQ(got, c.contra) << c.name;
    }
}

TEST_P(JournalSave, BillWiseSharesPostOneRowEachAndARefusalChangesNothingForTheNextTry)
{
    JournalLine party = jline("C", "P1", 1000);
    party.billWise = true;
    // The shares add up to the line: 600 + 400 + 0 = 1000. If they did not, the voucher would no
    // longer balance once they replace the line.
    party.shares = QList<RefShare>{{"B1", 600}, {"B2", 400}, {"B3", 0}};
    JournalDraft d = draft("JV9DF001", {jline("D", "CASH", 1000), party});
    const QList<Voucher> first = buildPostingList(d);
    // One row for CASH and one each for B1 and B2. The party's own line of 1000 is not posted
    // beside its shares, which would count it twice.
    ASSERT_EQ(first.size(), 3) << "no zero row: the adjusted line and the empty share drop out";

    // A refusal (the date is locked) leaves the draft as it was, so the next save posts the same rows.
    setTun(QStringLiteral("sylmlockdtb"), QStringLiteral("2019-05-01"));
    prompt.expectMessage(QString());
    EXPECT_FALSE(saveJournalShown(d, today()));
    EXPECT_EQ(count("accounts"), 0);
    setTun(QStringLiteral("sylmlockdtb"), QString());
    ASSERT_TRUE(saveJournalShown(d, today()));
    // The fourth field is the bill reference. CASH still has P1 as its contra, not Misc, because
    // two rows of one account count as one.
    EXPECT_EQ(rowsOf("JV9DF001"),
              (QStringList{"CASH D 1000  P1 JV", "P1 C 600 B1 CASH JV", "P1 C 400 B2 CASH JV"}));
    // Building the rows again after the save gives the same number, so neither the refused nor the
    // successful save used up the shares in the draft.
    EXPECT_EQ(buildPostingList(d).size(), first.size());

    // Loaded again, the two rows of the party come back as one line of 1000 with both shares.
    const LoadedVoucher v = loadVoucher("JV9DF001", TxCode::Journal);
    // Loading joins the rows of one account that differ only in their reference, 600 + 400 = 1000,
    // so the form shows the line as it was entered. The zero share was not stored and cannot come
    // back.
    ASSERT_EQ(v.lines.size(), 2);
    EXPECT_DOUBLE_EQ(v.lines[1].line.amt, 1000);
    ASSERT_TRUE(v.lines[1].shares);
    EXPECT_EQ(v.lines[1].shares->size(), 2);
}

// Loaded by its number, a journal shows its lines in the order they were typed, whatever their codes.
TEST_P(JournalSave, ALoadedVoucherKeepsTheOrderItsLinesWereTyped)
{
    // The order is chosen so that sorting would show: by code it would be CASH, P1, SALES. Debit
    // 1000 meets credit 400 + 600.
    ASSERT_TRUE(saveJournalShown(
        draft("JV9DF001", {jline("D", "SALES", 1000), jline("C", "CASH", 400), jline("C", "P1", 600)}),
        today()));
    const LoadedVoucher v = loadVoucher("JV9DF001", TxCode::Journal);
    QStringList codes;
    for (const JournalLine &l : v.lines)
        codes << l.line.acode.trimmed();
    // The codes are trimmed before this comparison, as a stored code may come back with trailing
    // blanks.
    EXPECT_EQ(codes, (QStringList{"SALES", "CASH", "P1"}));
}

// The draft balances as typed, 1000 to 1000. The bill-wise line posts only through its shares, so
// without them the rows hold 1000 debit and no credit, and the posting refuses with three messages
// in a row.
TEST_P(JournalSave, AnUnconfirmedAdjustmentPostsNothing)
{
    JournalLine party = jline("C", "P1", 1000);
    party.billWise = true; // the adjustment was cancelled: no shares
    prompt.expectMessage("Debit <> Credit")
        .expectMessage("Debit Total")
        .expectMessage("Error in voucher posting");
    EXPECT_FALSE(saveJournalShown(draft("JV9DF001", {jline("D", "CASH", 1000), party}), today()));
    EXPECT_EQ(count("accounts"), 0);
}

TEST_P(JournalSave, AnEditReplacesItsRowsAndAFailedInsertLeavesEverythingAsItWas)
{
    ASSERT_TRUE(
        saveJournalShown(draft("JV9DF001", {jline("D", "CASH", 1500), jline("C", "SALES", 1500)}), today()));
    LoadedVoucher v = loadVoucher("JV9DF001", TxCode::Journal);
    ASSERT_TRUE(v.found);
    // The edit starts from what was loaded, as a form does, and not from the draft saved before.
    JournalDraft edit = draft(v.vcode, v.lines, v.date);
    // Marks the draft as a change to an existing voucher: its number is kept and its old rows are
    // replaced. As a new voucher it would find the number taken and move on to the next one.
    edit.isNew = false;
    edit.lines[0].line.acode = "RENT";
    edit.lines[0].line.amt = 900;
    edit.lines[1].line.amt = 900;
    ASSERT_TRUE(saveJournalShown(edit, today()));
    EXPECT_EQ(rowsOf("JV9DF001"), (QStringList{"RENT D 900  SALES JV", "SALES C 900  RENT JV"}));
    // The old 1500 has been taken back from CASH, which no longer appears in the voucher, before
    // RENT received its 900.
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 0);
    EXPECT_DOUBLE_EQ(balanceOf("RENT"), 900);

    // The failure comes from a trigger, which the two databases declare differently: SQLite takes
    // the body inline, PostgreSQL needs a function first.
    if (kind() == DbKind::Sqlite) {
        conn().execute("CREATE TRIGGER t_fail BEFORE INSERT ON accounts WHEN NEW.acode = 'SALES' "
                       "BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    } else {
        conn().execute("CREATE FUNCTION f_fail() RETURNS trigger AS $$ BEGIN IF NEW.acode = 'SALES' THEN "
                       "RAISE EXCEPTION 'injected failure'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        conn().execute(
            "CREATE TRIGGER t_fail BEFORE INSERT ON accounts FOR EACH ROW EXECUTE FUNCTION f_fail()");
    }
    // SALES is the second line, so the RENT row of 50 is inserted before the trigger stops the
    // save. Only a rollback brings back the 900 rows checked below.
    edit.lines[0].line.amt = 50;
    edit.lines[1].line.amt = 50;
    prompt.expectMessage("injected failure"); // on the second insert
    EXPECT_FALSE(saveJournalShown(edit, today()));
    EXPECT_EQ(rowsOf("JV9DF001"), (QStringList{"RENT D 900  SALES JV", "SALES C 900  RENT JV"}));
    EXPECT_DOUBLE_EQ(balanceOf("RENT"), 900);
    // Balances belong to the same transaction as the rows, so the failed edit of 50 leaves no
    // trace in them either.
    EXPECT_DOUBLE_EQ(balanceOf("SALES"), -900);
}

TEST_P(JournalSave, ANumberTakenMeanwhileOrByAnotherKindGetsTheNextFreeOne)
{
    // A and B were both shown JV9DF001; B saves first.
    auto second = openSecond();
    // Saved over a second connection, as another workstation would do it, after the number had
    // been shown to both.
    ASSERT_TRUE(saveJournalShown(draft("JV9DF001", {jline("D", "RENT", 70), jline("C", "CASH", 70)}), today(),
                                 second.get()));
    const auto saved =
        saveJournalShown(draft("JV9DF001", {jline("D", "CASH", 1500), jline("C", "SALES", 1500)}), today());
    ASSERT_TRUE(saved);
    // The save moves on to the next free number without asking, so a caller must take the code
    // from the result and not from its draft.
    EXPECT_EQ(*saved, "JV9DF002");
    // RENT was typed first but CASH comes first here: these strings are not in typing order, so
    // the test says nothing about that.
    EXPECT_EQ(rowsOf("JV9DF001"), (QStringList{"CASH C 70  RENT JV", "RENT D 70  CASH JV"}));

    // A code that a voucher of another kind uses is taken too, and its rows stay.
    conn().execute(
        "insert into accounts (vcode, tc, acode, drcr, amt, vdate) values ('X1','CP','CASH','C',5,?)",
        {QDateTime(QDate(2019, 4, 15), QTime(0, 0))});
    // Other means that a voucher of another kind holds the code, Own one of the kind asked about,
    // and Free that no row has it.
    EXPECT_EQ(voucherCodeUse("X1", TxCode::Journal), CodeUse::Other);
    EXPECT_EQ(voucherCodeUse("JV9DF001", TxCode::Journal), CodeUse::Own);
    EXPECT_EQ(voucherCodeUse("NONE", TxCode::Journal), CodeUse::Free);
    const auto third =
        saveJournalShown(draft("X1", {jline("D", "CASH", 10), jline("C", "SALES", 10)}), today());
    ASSERT_TRUE(third);
    EXPECT_NE(*third, "X1");
    // Reference and contra are both empty in the row inserted by hand, hence the three spaces
    // before CP.
    EXPECT_EQ(rowsOf("X1"), (QStringList{"CASH C 5   CP"}));
    EXPECT_FALSE(loadVoucher("X1", TxCode::Journal).found) << "a form loads only its own kind";
    // Nor is an edit under that number allowed to replace them.
    conn().execute(
        "insert into accounts (vcode, tc, acode, drcr, amt, vdate) values ('X1','JV','SALES','D',5,?)",
        {QDateTime(QDate(2019, 4, 15), QTime(0, 0))});
    JournalDraft edit = draft("X1", {jline("D", "CASH", 10), jline("C", "SALES", 10)});
    edit.isNew = false;
    prompt.expectMessage("This voucher number is used by another kind of voucher");
    EXPECT_FALSE(saveJournalShown(edit, today()));
    // Both rows stay, the journal row included: the refusal comes before anything is replaced.
    EXPECT_EQ(count("accounts", "vcode = 'X1'"), 2);
}

// The save itself shows nothing: refusals before the transaction and inside it (which roll back) come back in
// its outcome for the form to show.
TEST_P(JournalSave, TheSaveShowsNothingAndCarriesItsRefusalBack)
{
    const VoucherSave saved =
        saveJournal(draft("JV9DF001", {jline("D", "CASH", 10), jline("C", "SALES", 10)}), today());
    EXPECT_TRUE(saved.outcome.done);
    EXPECT_TRUE(saved.outcome.notices.isEmpty());
    EXPECT_EQ(saved.vcode, std::optional<QString>("JV9DF001"));

    // Changes the voucher just saved from 10 to 20, so a refusal that still wrote something would
    // show in the amounts.
    JournalDraft locked = draft("JV9DF001", {jline("D", "CASH", 20), jline("C", "SALES", 20)});
    locked.isNew = false;
    JournalDraft otherKind = draft("CR0001", {jline("D", "CASH", 5), jline("C", "SALES", 5)});
    otherKind.isNew = false;
    // One row of kind CR under the number is enough to make it another kind's voucher.
    conn().execute(QStringLiteral("insert into accounts (vcode, tc, acode, drcr, amt, vdate) values "
                                  "('CR0001', 'CR', 'CASH', 'D', 1, '2019-04-15')"));
    struct Case {
        const char *name;
        JournalDraft d;
        QString message;
        QString lockBefore;
        QString screenDays;
    };
    // The first two are refused before a transaction begins, the last two inside it; the caller
    // has to see no difference. Minus one switches the age limit off, so that each case meets only
    // the obstacle it is named for.
    const Case cases[] = {
        {"unequal", draft("JV9DF002", {jline("D", "CASH", 10), jline("C", "SALES", 9)}),
         "Debit not equal to credit. Please enter again", "", "-1"},
        {"locked period", draft("JV9DF002", {jline("D", "CASH", 10), jline("C", "SALES", 10)}),
         "Transaction is not allowed before ", "2019-05-01", "-1"},
        {"screen lock, met in the transaction", locked, "This voucher is locked and cannot be changed.", "",
         "0"},
        {"another kind's number, met in the transaction", otherKind,
         "This voucher number is used by another kind of voucher", "", "-1"},
    };
    // A clerk with every voucher right, as the rights form ticks them: a manager passes the screen lock.
    saveTransRights(conn(), QStringLiteral("clerk"),
                    {QStringLiteral("VCHADD"), QStringLiteral("VCHMOD"), QStringLiteral("VCHCAN")});
    app().userName = QStringLiteral("clerk");
    app().userLevel = UserLevel::User;
    for (const Case &c : cases) {
        // Both settings are written in each round, so no case inherits the lock of the one before.
        setTun("sylmlockdtb", c.lockBefore);
        setTun("sylklstnody", c.screenDays);
        // The working day is one day after the voucher's date. With a limit of 0 days that is
        // already too old, which is what locks the third case.
        const VoucherSave refused = saveJournal(c.d, today().addDays(1));
        EXPECT_FALSE(refused.outcome.done) << c.name;
        EXPECT_FALSE(refused.vcode) << c.name;
        // A refusal is final: it is a notice and not a question that could be answered to go on.
        EXPECT_FALSE(refused.outcome.asks()) << c.name;
        ASSERT_EQ(refused.outcome.notices.size(), 1) << c.name;
        EXPECT_TRUE(refused.outcome.notices[0].text.startsWith(c.message)) << c.name;
    }
    // The locks come off before the checks that follow; the age limit is then set again for the
    // deletion alone.
    setTun("sylmlockdtb", "");
    setTun("sylklstnody", "-1");
    EXPECT_EQ(rowsOf("JV9DF001"), (QStringList{"CASH D 10  SALES JV", "SALES C 10  CASH JV"}));
    EXPECT_EQ(count("accounts", "vcode = 'JV9DF002'"), 0);
    EXPECT_EQ(count("accounts", "vcode = 'CR0001'"), 1);

    setTun("sylklstnody", "0");
    const Outcome deleteLocked = deleteJournal("JV9DF001", TxCode::Journal, today(), today().addDays(1));
    setTun("sylklstnody", "-1");
    EXPECT_FALSE(deleteLocked.done);
    ASSERT_EQ(deleteLocked.notices.size(), 1);
    EXPECT_EQ(deleteLocked.notices[0].text, "This voucher is locked and cannot be deleted.");
    EXPECT_EQ(count("accounts", "vcode = 'JV9DF001'"), 2);
    // Neither the saves nor the deletion put anything on the screen, so showing the notices is
    // left to the caller.
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shown().join(" | ").toStdString();
}

// A failure inside the transaction other than the posting's own (which has shown why) is told, not passed
// over in silence, and what was written before it is rolled back.
TEST_P(JournalSave, AFailureInsideTheSaveIsToldAndWritesNothing)
{
    const JournalDraft d = draft("JV9DF001", {jline("D", "CASH", 10), jline("C", "SALES", 10)});
    // commitVoucher runs the function given to it inside its transaction, passing the connection
    // and the number it settled on. The true in the request says that the voucher is new.
    const VoucherSave failed = commitVoucher(
        buildPostingList(d), {VoucherWindow::Voucher, TxCode::Journal, "JV9DF001", d.date, true, today()},
        conn(), [](Connection &c, const QString &vcode, QList<Voucher> &) {
            // Writes a row that would stay visible if the exception did not undo the transaction.
            // The count of 0 below is therefore proof of the rollback.
            c.run(QStringLiteral("insert into accounts (vcode, tc, acode, drcr, amt) values (?, "
                                 "'JV', 'CASH', 'D', 1)"),
                  {vcode});
            throw AppError(ErrGeneral, QStringLiteral("The server went away"));
        });
    EXPECT_FALSE(failed.outcome.done);
    EXPECT_FALSE(failed.vcode);
    ASSERT_EQ(failed.outcome.notices.size(), 1);
    // The text of the exception reaches the caller unchanged, as the only notice.
    EXPECT_EQ(failed.outcome.notices[0].text, "The server went away");
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 0);
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shown().join(" | ").toStdString();
}

// The lock dates judge the date typed and the stored one: a date typed outside them may be typed again (the
// date at fault), unless the stored voucher lies outside them too, which nothing typed changes; a stored one
// outside, typed inside, is told by the period. The save says the same, nothing written.
TEST_P(JournalSave, TheLockDatesJudgeTheDateTypedAndTheStoredVoucherApart)
{
    const QDate inside(2019, 4, 15);
    const QDate outside(2019, 4, 5);
    // Both vouchers are stored while no lock date is set; afterwards the one of 5 April would be
    // refused.
    for (const auto &[vcode, day] : {std::pair{"JV9DF001", inside}, std::pair{"JV9DF002", outside}})
        ASSERT_TRUE(
            saveJournalShown(draft(vcode, {jline("D", "CASH", 10), jline("C", "SALES", 10)}, day), today()));
    setTun("sylmlockdtb", "2019-04-10");
    const QString typedOutside = QStringLiteral("Transaction is not allowed before 10/04/2019 ");
    const QString period = QStringLiteral("You Can modify only records between 10/04/2019 and ");
    struct Case {
        const char *what;
        const char *vcode; // empty: a new voucher
        QDate typed;
        // DateLocked faults the date typed, so another date can help. LockDated faults the stored
        // voucher, so no other date will.
        StoredRefusal refusal;
        QString words;
    };
    // Stored and typed dates are combined, with the lock at 10 April, the 15th inside and the 5th
    // outside. When both lie outside, the refusal is LockDated although the words are those about
    // the typed date. A form must go by the refusal and not by the text.
    const Case cases[] = {
        {"a new voucher inside", "", inside, StoredRefusal::None, {}},
        {"a new voucher outside", "", outside, StoredRefusal::DateLocked, typedOutside},
        {"a voucher inside, kept inside", "JV9DF001", inside, StoredRefusal::None, {}},
        {"a voucher inside, moved outside", "JV9DF001", outside, StoredRefusal::DateLocked, typedOutside},
        {"a voucher outside, kept outside", "JV9DF002", outside, StoredRefusal::LockDated, typedOutside},
        {"a voucher outside, moved inside", "JV9DF002", inside, StoredRefusal::LockDated, period},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool isNew = QLatin1String(c.vcode).isEmpty();
        // A new voucher gets a number that neither stored voucher uses, so only the dates can
        // decide its case.
        const QString vcode = isNew ? QStringLiteral("JV9DF003") : QString::fromLatin1(c.vcode);
        // The judgement is taken first, without saving. The save that follows has to reach the
        // same refusal, so the two cannot drift apart.
        const SaveVerdict v = judgeVoucherSave(
            {VoucherWindow::Voucher, TxCode::Journal, vcode, c.typed, isNew, today()}, conn());
        EXPECT_EQ(v.refusal, c.refusal);
        EXPECT_TRUE(c.words.isEmpty() ? v.text.isEmpty() : v.text.startsWith(c.words))
            << v.text.toStdString();
        // Stored vouchers have an amount of 10 and each try has 20, so a 20 left at the end could
        // only come from a try that was not put back or should have been refused.
        JournalDraft d = draft(vcode, {jline("D", "CASH", 20), jline("C", "SALES", 20)}, c.typed);
        d.isNew = isNew;
        const VoucherSave saved = saveJournal(d, today());
        EXPECT_EQ(saved.outcome.done, c.refusal == StoredRefusal::None);
        EXPECT_EQ(saved.storedRefusal, c.refusal) << "the save names what refused it";
        if (saved.outcome.done) {
            // Put back as it was for the next case.
            d.lines = {jline("D", "CASH", 10), jline("C", "SALES", 10)};
            // Only cases with a typed date inside the lock get here, so putting the voucher back
            // on the 15th is itself allowed.
            d.date = inside;
            d.isNew = false;
            // A new voucher is deleted so that JV9DF003 is free again; an existing one is saved
            // over with its old amount.
            if (isNew)
                ASSERT_TRUE(deleteJournalShown(vcode, TxCode::Journal, c.typed, today()));
            else
                ASSERT_TRUE(saveJournal(d, today()).outcome.done);
        }
    }
    EXPECT_EQ(count("accounts", "amt = 20"), 0) << "nothing refused was written";
}

TEST_P(JournalSave, LocksAndRightsRefuseWithTheirMessages)
{
    // A clerk with every voucher right, as the rights form ticks them: the locks hold a user.
    saveTransRights(conn(), QStringLiteral("clerk"),
                    {QStringLiteral("VCHADD"), QStringLiteral("VCHMOD"), QStringLiteral("VCHCAN")});
    app().userName = QStringLiteral("clerk");
    app().userLevel = UserLevel::User;
    struct AgeCase {
        const char *days;
        int age;
        bool locked;
    };
    // The limit is the number of days a voucher stays open, counted in both directions: with 3, an
    // age of 3 is open, 4 is locked, and so is a date 4 days ahead. With 0 only the working day
    // itself is open, and with -1 age does not matter.
    for (const AgeCase &c :
         {AgeCase{"-1", 0, false}, AgeCase{"-1", 4, false}, AgeCase{"0", 0, false}, AgeCase{"0", 3, true},
          AgeCase{"3", 3, false}, AgeCase{"3", 4, true}, AgeCase{"3", -4, true}}) {
        setTun("sylklstnody", QString::fromLatin1(c.days));
        EXPECT_EQ(VoucherLocks::screenLocked(today().addDays(-c.age), today()), c.locked)
            << c.days << " days, age " << c.age;
    }
    setTun("sylklstnody", "-1");
    // A lower-case y counts too. This switch locks even a voucher of the working day while the age
    // limit is off.
    setTun("sylkallprev", "y");
    EXPECT_TRUE(VoucherLocks::screenLocked(today(), today()));
    // A manager passes the lock, by the one rule of every gate.
    app().userLevel = UserLevel::Manager;
    EXPECT_FALSE(VoucherLocks::screenLocked(today(), today()));
    app().userLevel = UserLevel::User;

    // The lock rules hold inside save and delete too, not only on the screen.
    setTun("sylkallprev", "N");
    ASSERT_TRUE(
        saveJournalShown(draft("JV9DF001", {jline("D", "CASH", 10), jline("C", "SALES", 10)}), today()));
    // With 0 days and a working day one later, the voucher of the 15th is one day old and locked
    // for both calls below.
    setTun("sylklstnody", "0");
    JournalDraft edit = draft("JV9DF001", {jline("D", "CASH", 20), jline("C", "SALES", 20)});
    edit.isNew = false;
    prompt.expectMessage("This voucher is locked and cannot be changed.");
    EXPECT_FALSE(saveJournalShown(edit, today().addDays(1)));
    prompt.expectMessage("This voucher is locked and cannot be deleted.");
    EXPECT_FALSE(deleteJournalShown("JV9DF001", TxCode::Journal, today(), today().addDays(1)));
    setTun("sylklstnody", "-1");

    struct DeleteCase {
        const char *before;
        const char *after;
        const char *message;
    };
    // The voucher's date is the 15th: a lock before the 16th and a lock after the 14th each shut
    // it out, while one before 1980 lets it pass. A null message stands for a deletion that is
    // allowed.
    for (const DeleteCase &c :
         {DeleteCase{"2019-04-16", "", "Deletion is not allowed before 16/Apr/2019 Date."},
          DeleteCase{"", "2019-04-14", "Deletion is not allowed after 14/Apr/2019 Date."},
          DeleteCase{"1980-01-01", "", nullptr}}) {
        // Both bounds are set each time, the unused one to nothing, so the first case's lock does
        // not decide the second.
        setTun("sylmlockdtb", QString::fromLatin1(c.before));
        setTun("sylmlockdta", QString::fromLatin1(c.after));
        if (c.message) {
            prompt.expectMessage(QString::fromLatin1(c.message));
            EXPECT_FALSE(mayDeleteShown(today()));
        } else {
            EXPECT_TRUE(mayDeleteShown(today()));
        }
    }
    setTun("sylmlockdtb", "");
    setTun("sylmlockdta", "");

    // A user without stored rights is refused both actions: missing rights count as no rights. The
    // locks are off by now, so the messages come from the rights alone.
    app().userName = QStringLiteral("nobody");
    app().userLevel = UserLevel::User; // no stored rights
    prompt.expectMessage(" You are not allowed to perform this action.");
    EXPECT_FALSE(
        saveJournalShown(draft("JV9DF002", {jline("D", "CASH", 10), jline("C", "SALES", 10)}), today()));
    prompt.expectMessage("You are not Allowed to Delete Record.");
    EXPECT_FALSE(deleteJournalShown("JV9DF001", TxCode::Journal, today(), today()));
    // Back to a manager, so that the drafts below fail by their own contents and not by missing
    // rights.
    app().userLevel = UserLevel::Manager;

    struct BadDraft {
        const char *name;
        JournalDraft d;
        const char *message;
    };
    // A difference of 0.01 is enough to refuse. The zero voucher does balance, 0 to 0, which is
    // why it needs a check and a message of its own. None of the three takes a number.
    for (const BadDraft &b :
         {BadDraft{"blank code", draft(" ", {jline("D", "CASH", 10), jline("C", "SALES", 10)}),
                   "Voucher code cannot be empty"},
          BadDraft{"unequal", draft("JV9DF002", {jline("D", "CASH", 10), jline("C", "SALES", 9.99)}),
                   "Debit not equal to credit. Please enter again"},
          BadDraft{"all zero", draft("JV9DF002", {jline("D", "CASH", 0), jline("C", "SALES", 0)}),
                   "Cannot save a voucher without an amount"}}) {
        prompt.expectMessage(QString::fromLatin1(b.message));
        EXPECT_FALSE(saveJournalShown(b.d, today())) << b.name;
    }
    // The two rows are those of JV9DF001, which came through the refused edit and both refused
    // deletions.
    EXPECT_EQ(count("accounts"), 2);
    EXPECT_TRUE(deleteJournalShown("JV9DF001", TxCode::Journal, today(), today()));
    EXPECT_EQ(count("accounts"), 0);
    // Deleting takes the amounts back out of the ledgers as well as removing the rows.
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 0);
}

// What the posting tells while going on (a ledger of the replaced rows that is gone) comes back with the
// saved voucher, in place of a message shown from inside its transaction.
TEST_P(JournalSave, ALedgerGoneFromTheReplacedRowsIsToldWithTheSave)
{
    ASSERT_TRUE(
        saveJournalShown(draft("JV9DF001", {jline("D", "RENT", 10), jline("C", "SALES", 10)}), today()));
    // The edit has to take the old 10 back from RENT, and that ledger no longer exists. This does
    // not stop the save; it only adds a notice.
    conn().execute("delete from CLIENT where code = 'RENT'");
    JournalDraft edit = draft("JV9DF001", {jline("D", "CASH", 10), jline("C", "SALES", 10)});
    edit.isNew = false;
    const VoucherSave saved = saveJournal(edit, today());
    // A result can hold both a number and notices, so notices alone do not mean that the save
    // failed.
    EXPECT_EQ(saved.vcode, "JV9DF001");
    EXPECT_EQ(noticeTexts(saved.outcome), QStringList{"Client code RENT does not exist "});
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 10);
}

TEST_P(JournalSave, MarkAndTypeKeysAreWrittenIntoEveryLine)
{
    JournalDraft d = draft("JV9DF001", {jline("D", "CASH", 10), jline("C", "SALES", 10)});
    d.mark = MarkStatus::Marked;
    d.voucherType = "SPECIAL";
    ASSERT_TRUE(saveJournalShown(d, today()));
    // Mark and type belong to the voucher but are stored on each of its rows, hence the count of
    // 2.
    EXPECT_EQ(count("accounts", "active = 'N' and vchrtype = 'SPECIAL'"), 2);
    const LoadedVoucher v = loadVoucher("JV9DF001", TxCode::Journal);
    EXPECT_EQ(markCaption(v.active), "Marked");
    EXPECT_EQ(v.voucherType.trimmed(), "SPECIAL");
    // Unmarked is stored as Y and differs from a voucher that was never marked, which has an empty
    // status.
    EXPECT_EQ(markActive(MarkStatus::Unmarked), "Y");
    EXPECT_EQ(markActive(MarkStatus::None), "");
}

TEST_P(JournalSave, AReferenceNumberIsTakenOnlyByAnotherVoucherOfTheSameKind)
{
    JournalDraft d = draft("JV9DF001", {jline("D", "CASH", 10), jline("C", "SALES", 10)});
    d.askRefNo = true;
    d.refNo = "R-7";
    ASSERT_TRUE(saveJournalShown(d, today()));
    // The code passed is the voucher being entered, whose own rows are left out of the search.
    // That lets an edit keep its reference, while a new voucher with the same one is caught.
    EXPECT_TRUE(refNoUsedElsewhere("R-7", TxCode::Journal, "JV9DF002"));
    EXPECT_FALSE(refNoUsedElsewhere("R-7", TxCode::Journal, "JV9DF001")) << "its own voucher";
    EXPECT_FALSE(refNoUsedElsewhere("R-7", TxCode::CashPayment, "X1")) << "another kind";
}

TEST_P(JournalSave, TheTypePickerListsTheTypesOfItsCode)
{
    // C1 belongs to CP and must not turn up among the journal types.
    conn().execute(
        "insert into VCHRTYPE (code, name, tc) values ('J1','Journal one','JV'),('J2','Journal two','JV'),"
        "('C1','Cash one','CP')");
    // Only JV gets a name, so the prompt for the journal can use it and the one for CP has to fall
    // back on the code.
    conn().execute("insert into tcmaster (code, name) values ('JV','Journal')");
    EXPECT_EQ(voucherTypesOf(TxCode::Journal), (QStringList{"J1", "J2"}));
    EXPECT_TRUE(voucherTypesOf(TxCode::CashReceipt).isEmpty());
    EXPECT_EQ(voucherTypePrompt(TxCode::Journal), "Select Journal type");
    EXPECT_EQ(voucherTypePrompt(TxCode::CashPayment), "Select CP type") << "a code tcmaster does not name";
}

// Covers the TEST_P cases of this suite. JournalContra is a plain TEST, needs no database and runs
// once whatever is listed here.
DRAV_DB_TEST_KINDS(JournalSave);

} // namespace
