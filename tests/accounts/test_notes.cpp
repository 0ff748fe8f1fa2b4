/*
 * Checks credit and debit notes without their window: a draft is saved, loaded, replaced or
 * deleted, and the rows left in accounts and the ledger balances are read back. Two routes are
 * used: saveNote and deleteNote hand a refusal back in an outcome, while saveNoteShown and
 * deleteNoteShown put it to the clerk, so the message is announced to the prompt before the call.
 * The steps of a test build on one another's rows and balances, so their order matters.
 */
#include "VoucherFixture.h"

#include "accounts/vouchers/DrCrNote.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"

using namespace drav;
using namespace drav::test;

namespace {

class Notes : public VoucherTest {
protected:
    // The fixed narration is also what a later test counts rows by, so the text here and in that
    // query must change together.
    static NoteDraft note(TxCode tc, const QString &number, const QString &party, double amount)
    {
        NoteDraft d = typedNote(tc, number, party, amount);
        d.narration = QStringLiteral("Rate difference");
        return d;
    }
    // The note's rows as "acode drcr amt refno" texts.
    QStringList noteRows(const QString &number, TxCode tc)
    {
        QStringList out;
        // Ordering by account and then reference gives the rows a fixed sequence, so the lists can
        // be compared whole: P1's B1 row comes before its B2 row, and SALES after both.
        SqlResult q = conn().run(QStringLiteral("select acode, drcr, amt, refno, vcode, narr from accounts "
                                                "where billno = ? and tc = ? order by acode, refno"),
                                 {number, txCodeText(tc)});
        // A row without a reference still gets the blank before it, hence the trailing space in
        // texts such as "RENT C 10 ". The amount passes through a double, so it prints as 10
        // without decimals.
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                            QString::number(q.value(2).toDouble()), q.value(3).toString().trimmed());
        return out;
    }
};

TEST_P(Notes, NumbersFollowTheHighestSavedNoteOfTheCode)
{
    EXPECT_EQ(nextNoteNumber(TxCode::CreditNote), "") << "the first note is typed";
    ASSERT_TRUE(saveNoteShown(note(TxCode::CreditNote, "CN0009", "RENT", 10)));
    // The digits are raised with their width kept, 0009 to 0010. Numbers run separately for each
    // code, so the debit notes still have nothing to follow and propose an empty text.
    EXPECT_EQ(nextNoteNumber(TxCode::CreditNote), "CN0010");
    EXPECT_EQ(nextNoteNumber(TxCode::DebitNote), "");
    EXPECT_TRUE(noteNumberUsed("CN0009", TxCode::CreditNote));
    EXPECT_FALSE(noteNumberUsed("CN0009", TxCode::DebitNote));
    // A note saved meanwhile under the same number is never replaced.
    prompt.expectMessage("This Number already exist");
    // The amount 99 differs from the saved 10, so a replaced note would show in the rows read
    // next.
    EXPECT_FALSE(saveNoteShown(note(TxCode::CreditNote, "CN0009", "RENT", 99)));
    EXPECT_EQ(noteRows("CN0009", TxCode::CreditNote), (QStringList{"RENT C 10 ", "SALES D 10 "}));
}

TEST_P(Notes, EachCodePostsThePartyAndTheNoteAccountOnOppositeSides)
{
    struct Case {
        TxCode tc;
        QStringList rows;
        double rent;
    };
    // The order of the cases matters, as both post to RENT: the debit note brings its balance to
    // 500 and the credit note takes it back to 0. Both also use the number N1, which is taken only
    // within its own code.
    for (const Case &c : {Case{TxCode::DebitNote, {"RENT D 500 ", "SALES C 500 "}, 500},
                          Case{TxCode::CreditNote, {"RENT C 500 ", "SALES D 500 "}, 0}}) {
        const auto vcode = saveNoteShown(note(c.tc, "N1", "RENT", 500));
        ASSERT_TRUE(vcode) << txCodeText(c.tc).toStdString();
        EXPECT_EQ(noteRows("N1", c.tc), c.rows) << txCodeText(c.tc).toStdString();
        // Two matching rows prove that both sides carry the narration and the one voucher code the
        // save returned.
        EXPECT_EQ(count("accounts", "billno = 'N1' and tc = ? and vcode = ? and narr = 'Rate difference'",
                        {txCodeText(c.tc), *vcode}),
                  2);
        EXPECT_DOUBLE_EQ(balanceOf("RENT"), c.rent) << txCodeText(c.tc).toStdString();
    }
}

TEST_P(Notes, ABillWiseNoteSplitsThePartyAndAnEditReplacesEveryRow)
{
    NoteDraft d = note(TxCode::CreditNote, "CN0001", "P1", 1000);
    d.supplier = "RENT";
    prompt.expectMessage("Please adjust the entire Amount ");
    EXPECT_FALSE(saveNoteShown(d)) << "a bill-wise party needs its bills";
    // The shares must add up to the note's amount, here 600 + 400 = 1000.
    d.shares = QList<RefShare>{{"B1", 600}, {"B2", 400}};
    const QList<Voucher> lines = buildNotePosting(d, "CN9DF001");
    // Two shares, the party's own line and the note account make four lines, of which three become
    // rows.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_DOUBLE_EQ(lines[2].amt, 0) << "the party line itself is 0 and writes no row";
    const auto vcode = saveNoteShown(d);
    ASSERT_TRUE(vcode);
    EXPECT_EQ(noteRows("CN0001", TxCode::CreditNote),
              (QStringList{"P1 C 600 B1", "P1 C 400 B2", "SALES D 1000 "}));
    // The supplier goes on the two party rows only; the SALES row is left without it.
    EXPECT_EQ(count("accounts", "supplcode = 'RENT'"), 2);

    // Loading joins the split party again: the rows of 600 and 400 come back as one note of 1000.
    LoadedNote v = loadNote("CN0001", TxCode::CreditNote);
    ASSERT_TRUE(v.found);
    EXPECT_EQ(v.party, "P1");
    EXPECT_EQ(v.noteAccount, "SALES");
    EXPECT_DOUBLE_EQ(v.amount, 1000);
    EXPECT_EQ(v.vcode, *vcode);
    EXPECT_EQ(v.supplier, "RENT");

    NoteDraft edit = note(TxCode::CreditNote, "CN0001", "P1", 300);
    // An edit needs both the flag and the loaded voucher code: the code ties the new rows to the
    // ones they replace.
    edit.isNew = false;
    edit.vcode = v.vcode;
    edit.shares = QList<RefShare>{{"B1", 300}};
    ASSERT_EQ(saveNoteShown(edit), vcode);
    EXPECT_EQ(noteRows("CN0001", TxCode::CreditNote), (QStringList{"P1 C 300 B1", "SALES D 300 "}));
    EXPECT_EQ(count("accounts", "vcode = ?", {*vcode}), 2);
    // A credit counts as negative. The old 1000 is taken back before the 300 is posted; otherwise
    // P1 would stand at -1300.
    EXPECT_DOUBLE_EQ(balanceOf("P1"), -300);
    EXPECT_DOUBLE_EQ(balanceOf("SALES"), 300);
}

// Two counters, each on its own connection, start a note of one code at once and are proposed the same
// number; the first saves it. The second's proposal gives way to the next free number inside its save, with
// no box, and its rows carry the number saved; a number the clerk typed is still refused.
TEST_P(Notes, AProposedNumberTakenByAnotherCounterGivesWayWithoutABox)
{
    // One saved note of each code gives the proposals something to follow, since without one the
    // proposed number is empty.
    ASSERT_TRUE(saveNote(note(TxCode::CreditNote, "CN0001", "RENT", 1)).outcome.done);
    ASSERT_TRUE(saveNote(note(TxCode::DebitNote, "DN0001", "RENT", 1)).outcome.done);
    const struct Case {
        TxCode tc;
        bool typed;
        bool saved;
    } cases[] = {{TxCode::CreditNote, false, true},
                 {TxCode::DebitNote, false, true},
                 {TxCode::CreditNote, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(txCodeText(c.tc).toStdString() + (c.typed ? " typed" : " proposed"));
        const TxCode tc = c.tc;
        const std::unique_ptr<Connection> one = openSecond();
        const std::unique_ptr<Connection> two = openSecond();
        const QString proposed = nextNoteNumber(tc, one.get());
        // Both counters must ask before either saves. Asked after the first save, the second would
        // be proposed a later number and the two would never meet.
        ASSERT_EQ(nextNoteNumber(tc, two.get()), proposed);
        NoteDraft first = note(tc, proposed, "RENT", 10);
        first.numberTyped = false;
        const VoucherSave won = saveNote(first, one.get());
        ASSERT_TRUE(won.outcome.done);
        EXPECT_EQ(won.number, proposed);
        NoteDraft late = note(tc, proposed, "RENT", 20);
        // This flag alone separates the cases: a proposed number may be exchanged for another
        // inside the save, a typed one may not.
        late.numberTyped = c.typed;
        const VoucherSave second = saveNote(late, two.get());
        EXPECT_EQ(second.outcome.done, c.saved);
        EXPECT_EQ(noteRows(proposed, tc),
                  (c.tc == TxCode::CreditNote ? QStringList{"RENT C 10 ", "SALES D 10 "}
                                              : QStringList{"RENT D 10 ", "SALES C 10 "}));
        if (!c.saved) {
            ASSERT_EQ(second.outcome.notices.size(), 1);
            EXPECT_EQ(second.outcome.notices[0].text, "This Number already exist");
            // A refused save has no voucher code, so the checks below, which dereference it, are
            // left out.
            continue;
        }
        EXPECT_NE(second.number, proposed);
        // The amount 20 marks the late note's rows, as the first counter's note was for 10.
        EXPECT_EQ(count("accounts", "billno = ? and tc = ? and amt = 20 and vcode = ?",
                        {second.number, txCodeText(tc), *second.vcode}),
                  2);
    }
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shown().join(" | ").toStdString();
}

// The save and the deletion show nothing themselves: the number taken meanwhile (met under its lock inside
// the transaction) and the locked period come back in the outcome.
TEST_P(Notes, TheSaveShowsNothingAndCarriesItsRefusalBack)
{
    const VoucherSave saved = saveNote(note(TxCode::CreditNote, "C1", "RENT", 10));
    ASSERT_TRUE(saved.outcome.done);
    ASSERT_TRUE(saved.vcode);
    const VoucherSave again = saveNote(note(TxCode::CreditNote, "C1", "RENT", 99));
    EXPECT_FALSE(again.outcome.done);
    EXPECT_FALSE(again.vcode);
    ASSERT_EQ(again.outcome.notices.size(), 1);
    EXPECT_EQ(again.outcome.notices[0].text, "This Number already exist");
    EXPECT_EQ(noteRows("C1", TxCode::CreditNote), (QStringList{"RENT C 10 ", "SALES D 10 "}));

    // The lock date lies after 15 April, the date given for the deletion, so that deletion falls
    // in the locked period.
    setTun("sylmlockdtb", "2019-05-01");
    // Both calls run while the list is being built, before the first check in the body.
    for (const Outcome &o : {saveNote(note(TxCode::CreditNote, "C2", "RENT", 5)).outcome,
                             deleteNote("C1", TxCode::CreditNote, QDate(2019, 4, 15))}) {
        EXPECT_FALSE(o.done);
        ASSERT_EQ(o.notices.size(), 1);
        EXPECT_TRUE(o.notices[0].text.startsWith("Transaction is not allowed before "))
            << o.notices[0].text.toStdString();
    }
    setTun("sylmlockdtb", "");
    // Only the two rows of C1 are left: the second C1 and C2 wrote nothing, and the refused
    // deletion removed nothing.
    EXPECT_EQ(count("accounts"), 2);
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shown().join(" | ").toStdString();
}

TEST_P(Notes, RefusalsAndDelete)
{
    struct Case {
        const char *name;
        NoteDraft d;
        const char *message;
    };
    // Each draft breaks one rule and is otherwise filled in, so the message can come from that
    // rule alone. A number of one blank counts as empty.
    const Case cases[] = {
        {"no number", note(TxCode::DebitNote, " ", "RENT", 5), "Debit Note no cannot be empty"},
        {"no number on a credit note", note(TxCode::CreditNote, " ", "RENT", 5),
         "Credit Note no cannot be empty"},
        {"no party", note(TxCode::DebitNote, "D1", "", 5), "Client Account code cannot be empty"},
        {"no note account",
         [] {
             NoteDraft d = note(TxCode::DebitNote, "D1", "RENT", 5);
             d.noteAccount.clear();
             return d;
         }(),
         "Debit Note Account code cannot be empty"},
        {"no note account on a credit note",
         [] {
             NoteDraft d = note(TxCode::CreditNote, "C1", "RENT", 5);
             d.noteAccount.clear();
             return d;
         }(),
         "Credit Note Account code cannot be empty"},
        {"zero", note(TxCode::DebitNote, "D1", "RENT", 0), "Please enter an amount above zero"},
        {"negative", note(TxCode::DebitNote, "D1", "RENT", -5), "Please enter an amount above zero"},
    };
    for (const Case &c : cases) {
        prompt.expectMessage(QString::fromLatin1(c.message));
        EXPECT_FALSE(saveNoteShown(c.d)) << c.name;
    }
    // Counted after all the refusals, so a row written by any one of them would show here.
    EXPECT_EQ(count("accounts"), 0);

    ASSERT_TRUE(saveNoteShown(note(TxCode::DebitNote, "D1", "RENT", 5)));
    app().userLevel = UserLevel::User; // no stored rights
    prompt.expectMessage("You are not Allowed to Add Record.");
    EXPECT_FALSE(saveNoteShown(note(TxCode::DebitNote, "D2", "RENT", 5)));
    NoteDraft edit = note(TxCode::DebitNote, "D1", "RENT", 6);
    edit.isNew = false;
    prompt.expectMessage("You are not Allowed to Edit Record.");
    EXPECT_FALSE(saveNoteShown(edit));
    prompt.expectMessage("You are not Allowed to Delete Record.");
    EXPECT_FALSE(deleteNoteShown("D1", TxCode::DebitNote, QDate(2019, 4, 15)));
    // The two rows of D1 outlast the refused addition, edit and deletion.
    EXPECT_EQ(count("accounts"), 2);
    // The level is raised again because the deletion below would otherwise be refused as the last
    // one was.
    app().userLevel = UserLevel::Manager;

    EXPECT_TRUE(deleteNoteShown("D1", TxCode::DebitNote, QDate(2019, 4, 15)));
    EXPECT_EQ(count("accounts"), 0);
    // Deleting takes the amount out of both ledgers as well as removing the rows.
    EXPECT_DOUBLE_EQ(balanceOf("RENT"), 0);
    EXPECT_DOUBLE_EQ(balanceOf("SALES"), 0);
}

} // namespace

DRAV_DB_TEST_KINDS(Notes);
