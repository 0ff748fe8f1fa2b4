/*
 * Builds cash and bank voucher drafts, saves them to a test database and checks the rows, balances
 * and messages that result. Drafts go either through saveCashBankShown, whose boxes are met by the
 * scripted prompt, or through saveCashBank, which hands its question and notices back in the
 * outcome. Replies must be queued on the prompt before the call that shows the box. What was
 * written is read back as text rows and balances, or through loadCashBank. In the balances a debit
 * counts as positive and a credit as negative.
 */
#include "VoucherFixture.h"

#include "accounts/posting/VoucherNumbers.h"
#include "accounts/vouchers/CashBankVoucher.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"

using namespace drav;
using namespace drav::test;

namespace {

class CashBankSave : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        // An update that matches no row succeeds silently, so the CASH ledger must already exist
        // from the base set-up. The group is what BANK1 gets as its third argument below.
        conn().execute(QStringLiteral("update CLIENT set grp = 'CASH' where code = 'CASH'"));
        addLedger(QStringLiteral("BANK1"), QStringLiteral("State Bank"), QStringLiteral("BANK"));
        addLedger(QStringLiteral("A"), QStringLiteral("Party A"));
        addLedger(QStringLiteral("B"), QStringLiteral("Party B"));
        addLedger(QStringLiteral("SUP"), QStringLiteral("Supplier One"));
    }
    // The bank flag also picks the contra account, BANK1 or CASH. Both numbers count as typed by
    // default, so a clash leads to a question or a refusal; tests of proposed numbers clear the
    // flag concerned. No receipt number is set here, so a test that needs one fills it in.
    static CashBankDraft cb(bool bank, bool receipt, const QString &vcode, QList<JournalLine> lines)
    {
        CashBankDraft d;
        d.bank = bank;
        d.receipt = receipt;
        d.vcode = vcode;
        d.vcodeTyped = true;
        d.receiptNoTyped = true;
        d.date = QDate(2019, 4, 15);
        d.account = bank ? QStringLiteral("BANK1") : QStringLiteral("CASH");
        d.narration = QStringLiteral("Counter");
        d.lineNarration = false;
        d.lines = std::move(lines);
        return d;
    }
    // The side is left empty because the posting derives it from the voucher kind: a receipt
    // credits the party and a payment debits it. Journal lines, by contrast, pass "D" or "C"
    // themselves.
    static JournalLine party(const QString &acode, double amt) { return jline(QString(), acode, amt); }
    // Every row of the voucher with the columns a round trip must keep.
    QStringList fullRows(const QString &vcode)
    {
        QStringList out;
        // Two rows of one account, side and bill number are told apart by amount in this ordering,
        // so a test that compares lists needs different amounts on such rows.
        SqlResult q = conn().run(
            QStringLiteral(
                "select acode, drcr, amt, tc, active, vchrtype, cacode, rectno, refno, "
                "chqno, bank, narr from accounts where vcode = ? order by acode, drcr, refno, amt"),
            {vcode});
        while (q.next()) {
            QStringList cols;
            // The bound must equal the number of columns selected above. Trimming makes a
            // blank-padded column compare equal to an empty one.
            for (int i = 0; i < 12; ++i)
                cols << q.value(i).toString().trimmed();
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }
    // The fixed account order lets a test compare the whole list at once, which also catches a
    // posting to an account it did not mean to touch. Whole amounts print without decimals, as in
    // "CASH 800".
    QStringList balances()
    {
        QStringList out;
        for (const char *code : {"CASH", "BANK1", "A", "B", "P1", "SUP"})
            out << QStringLiteral("%1 %2").arg(QLatin1String(code)).arg(balanceOf(QLatin1String(code)));
        return out;
    }
};

TEST_P(CashBankSave, ACashReceiptCreditsThePartiesAndDebitsTheCashForTheTotal)
{
    CashBankDraft d = cb(false, true, "CR9DF001", {party("A", 500), party("B", 300)});
    d.receiptNo = "R1";
    ASSERT_EQ(saveCashBankShown(d, today()), std::optional<QString>("CR9DF001"));
    // The two credits of 500 and 300 meet one debit of 800. The cash row names A, the party of the
    // first line, although two parties share it.
    EXPECT_EQ(rowsOf("CR9DF001"), (QStringList{"A C 500  CASH CR", "B C 300  CASH CR", "CASH D 800  A CR"}));
    EXPECT_EQ(balances(), (QStringList{"CASH 800", "BANK1 0", "A -500", "B -300", "P1 0", "SUP 0"}));
    EXPECT_EQ(count("accounts", "rectno = 'R1' and narr = 'Counter'"), 3);

    // The receipt number is one series over cash and bank receipts; a payment carries none.
    CashBankDraft again = cb(true, true, "BR9DF001", {party("A", 10)});
    again.receiptNo = "R1";
    prompt.expectMessage("Receipt number already issued ");
    EXPECT_FALSE(saveCashBankShown(again, today()));
    EXPECT_EQ(count("accounts", "vcode = 'BR9DF001'"), 0);
    CashBankDraft payment = cb(true, false, "BP9DF001", {party("A", 10)});
    payment.receiptNo = "R1";
    EXPECT_TRUE(saveCashBankShown(payment, today()));
    // The second argument names the voucher whose own rows do not count as a clash, which is what
    // lets an edited receipt keep its number.
    EXPECT_TRUE(receiptNoTaken("R1", "CR9DF002"));
    EXPECT_TRUE(receiptNoTaken("R1", QString())) << "a new voucher has no code yet";
    EXPECT_FALSE(receiptNoTaken("R1", "CR9DF001")) << "a voucher's own receipt number is not taken";
}

// The contra row takes a party code when all lines share one party, and a cheque number when they
// share that as well. Two cheques C100 and C101 of party A therefore leave contra A with an empty
// cheque number, while two parties leave both empty even if the cheque number is the same.
TEST_P(CashBankSave, TheContraRowCarriesTheChequeOfItsOnlyParty)
{
    const QDateTime chq(QDate(2019, 4, 20), QTime(0, 0));
    struct Case {
        const char *name;
        QList<QPair<QString, QString>> cheques; // account, cheque number (bank X on every line)
        QString contra;
        QString chqno;
    };
    const Case cases[] = {
        {"one party", {{"A", "C100"}}, "A", "C100"},
        {"one party, two cheques", {{"A", "C100"}, {"A", "C101"}}, "A", ""},
        {"two parties", {{"A", "C100"}, {"B", "C100"}}, "", ""},
    };
    int n = 0;
    for (const Case &c : cases) {
        QList<JournalLine> lines;
        for (const auto &[acode, chqno] : c.cheques) {
            JournalLine l = party(acode, 100);
            l.line.chequeNo = chqno;
            l.line.bankName = "X";
            l.line.chequeDate = chq;
            lines << l;
        }
        // Each case gets its own code, BP9DF001 to BP9DF003, so no save runs into the number of
        // the one before. The pattern leaves room for a single digit.
        const QString vcode = QStringLiteral("BP9DF00%1").arg(++n);
        CashBankDraft d = cb(true, false, vcode, lines);
        const QList<Voucher> posted = buildCashBankPosting(d);
        // The posting puts the party rows first and the contra row last. As this is a payment, the
        // bank is on the credit side.
        const Voucher &contra = posted.last();
        EXPECT_EQ(contra.acode, "BANK1") << c.name;
        EXPECT_EQ(contra.drCr, "C") << c.name;
        EXPECT_EQ(contra.contraCode, c.contra) << c.name;
        EXPECT_EQ(contra.chequeNo, c.chqno) << c.name;
        // The bank name depends on the party alone here, because every line has bank X; it stays
        // on the contra row even where the cheque numbers differ.
        EXPECT_EQ(contra.bankName, c.contra.isEmpty() ? "" : "X") << c.name;
        ASSERT_TRUE(saveCashBankShown(d, today())) << c.name;
    }
    // The checks above look at the posting in memory; this one proves that the cheque fields also
    // reach the table. The first case is read because its contra row is the one with a cheque
    // number.
    SqlResult q =
        conn().run("select chqno, bank, chqdt from accounts where vcode = 'BP9DF001' and acode = 'BANK1'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), "C100");
    EXPECT_EQ(q.value(1).toString().trimmed(), "X");
    EXPECT_EQ(toDateTime(q.value(2)).date(), chq.date());
}

// Each kind saved, loaded and saved again unchanged keeps its rows, mark, type and balances.
TEST_P(CashBankSave, ALoadedVoucherSavedUnchangedKeepsItsRowsAndBalances)
{
    conn().execute("insert into VCHRTYPE (code, tc) values ('T1', 'CR')");
    struct Case {
        bool bank, receipt;
        const char *vcode;
        MarkStatus mark;
    };
    for (const Case &c :
         {Case{false, true, "CR9DF001", MarkStatus::Marked}, Case{false, false, "CP9DF001", MarkStatus::None},
          Case{true, true, "BR9DF001", MarkStatus::Unmarked},
          Case{true, false, "BP9DF001", MarkStatus::Marked}}) {
        // Party A appears twice on purpose: its 500 and 25.5 must stay separate lines and not be
        // merged. The total is 500 + 300 + 25.5 = 825.5.
        CashBankDraft d =
            cb(c.bank, c.receipt, c.vcode, {party("A", 500), party("B", 300), party("A", 25.5)});
        d.mark = c.mark;
        d.voucherType = "T1";
        // The first two letters of the code give CR1 and BR1, which differ because cash and bank
        // receipts share one number series. Payments get an empty number.
        d.receiptNo = c.receipt ? QString::fromLatin1(c.vcode).left(2) + "1" : QString();
        d.lineNarration = true;
        d.lines[0].line.desc = "first line";
        ASSERT_TRUE(saveCashBankShown(d, today())) << c.vcode;
        // The snapshot is taken anew for each kind since balances build up over the loop. A second
        // save that did not first take back the old posting would double this voucher's effect and
        // show up against it.
        const QStringList rows = fullRows(c.vcode);
        const QStringList bal = balances();

        const LoadedCashBank v = loadCashBank(c.vcode);
        ASSERT_TRUE(v.found) << c.vcode;
        EXPECT_EQ(v.tc, cashBankTc(c.bank, c.receipt));
        EXPECT_EQ(v.account.trimmed(), c.bank ? "BANK1" : "CASH");
        EXPECT_DOUBLE_EQ(v.total, 825.5);
        EXPECT_EQ(v.lines.size(), 3) << c.vcode;
        CashBankDraft again = editDraft(v);
        // The second draft is given the same line narration setting as the first, so that the narr
        // column is compared under equal conditions.
        again.lineNarration = true;
        ASSERT_TRUE(saveCashBankShown(again, today())) << c.vcode;
        EXPECT_EQ(fullRows(c.vcode), rows) << c.vcode;
        EXPECT_EQ(balances(), bal) << c.vcode;
    }
    // Each voucher has three party rows and one contra row, so the 8 rows are two whole vouchers
    // and the 16 below are all four. A mark or type missing from the contra row would change these
    // counts.
    EXPECT_EQ(count("accounts", "active = 'N'"), 8);
    EXPECT_EQ(count("accounts", "vchrtype = 'T1'"), 16);
}

TEST_P(CashBankSave, ANumberTakenMeanwhileIsReassignedOnYesAndRefusedOnNo)
{
    ASSERT_TRUE(saveCashBankShown(cb(false, false, "CP9DF001", {party("A", 10)}), today()));
    // Answering No leads to a second box with the refusal, so two messages are queued for one
    // save. The first voucher must keep its two rows, and B stays at 0.
    prompt.expectMessage("Sorry this Voucher No already occupied", Answer::No)
        .expectMessage("Voucher No is already issued");
    EXPECT_FALSE(saveCashBankShown(cb(false, false, "CP9DF001", {party("B", 20)}), today()));
    EXPECT_EQ(rowsOf("CP9DF001").size(), 2);
    EXPECT_DOUBLE_EQ(balanceOf("B"), 0);

    prompt.expectMessage("Sorry this Voucher No already occupied", Answer::Yes);
    EXPECT_EQ(saveCashBankShown(cb(false, false, "CP9DF001", {party("B", 20)}), today()),
              std::optional<QString>("CP9DF002"));
    EXPECT_DOUBLE_EQ(balanceOf("B"), 20);

    // A number of another kind counts as taken too.
    prompt.expectMessage("Sorry this Voucher No already occupied", Answer::Yes);
    const auto saved = saveCashBankShown(cb(false, true, "CP9DF001", {party("B", 5)}), today());
    ASSERT_TRUE(saved);
    // The new code is not pinned down, just that it differs; the count then finds the party row
    // and the contra row under it, stored as a cash receipt.
    EXPECT_NE(*saved, "CP9DF001");
    EXPECT_EQ(count("accounts", "vcode = ? and tc = 'CR'", {*saved}), 2);

    // A number the window proposed gives way to the next free one with no question.
    CashBankDraft proposed = cb(false, false, "CP9DF001", {party("B", 7)});
    // With the flag cleared the same clash that asked above is settled by the save itself, so no
    // message is queued for this call.
    proposed.vcodeTyped = false;
    const auto moved = saveCashBankShown(proposed, today());
    EXPECT_TRUE(prompt.allAnswered());
    ASSERT_TRUE(moved);
    EXPECT_NE(*moved, "CP9DF001");
    EXPECT_EQ(count("accounts", "vcode = ? and tc = 'CP'", {*moved}), 2);
}

// A number typed in the cash and bank window is its own under any of the four cash and bank codes, taken by
// another kind under any other code, and free otherwise.
TEST_P(CashBankSave, ATypedNumberIsOwnForEveryCashOrBankCodeAndTakenByAnyOther)
{
    // One cash, one bank and one journal voucher are stored first, because the answer depends on
    // what is stored and not on the look of the code: CR9DF001 is well formed yet free.
    // Surrounding blanks are ignored, and an empty code is free.
    ASSERT_TRUE(saveCashBankShown(cb(false, false, "CP9DF001", {party("A", 10)}), today()));
    ASSERT_TRUE(saveCashBankShown(cb(true, true, "BR9DF001", {party("B", 20)}), today()));
    ASSERT_TRUE(saveJournalShown(draft("JV9DF001", {jline("D", "A", 5), jline("C", "B", 5)}), today()));
    const struct {
        const char *typed;
        CodeUse use;
    } cases[] = {
        {"CP9DF001", CodeUse::Own},  {" BR9DF001 ", CodeUse::Own}, {"JV9DF001", CodeUse::Other},
        {"CR9DF001", CodeUse::Free}, {"", CodeUse::Free},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cashBankCodeUse(QString::fromLatin1(c.typed)), c.use) << c.typed;
}

// The save itself shows nothing: its question and its refusals, also the receipt number's met under its lock
// inside the transaction, come back in its outcome; it is called again with the answer.
TEST_P(CashBankSave, TheSaveAsksAndRefusesThroughItsOutcome)
{
    CashBankDraft first = cb(false, true, "CR9DF001", {party("A", 10)});
    first.receiptNo = "R1";
    ASSERT_TRUE(saveCashBank(first, today()).outcome.done);

    CashBankDraft sameReceipt = cb(true, true, "BR9DF001", {party("A", 10)});
    sameReceipt.receiptNo = "R1";
    const VoucherSave refused = saveCashBank(sameReceipt, today());
    EXPECT_FALSE(refused.outcome.done);
    // A refused save gives no voucher code, so a caller can tell it from a saved one by the code
    // as well as by the done flag.
    EXPECT_FALSE(refused.vcode);
    ASSERT_EQ(refused.outcome.notices.size(), 1);
    EXPECT_EQ(refused.outcome.notices[0].text, "Receipt number already issued ");
    EXPECT_EQ(count("accounts", "vcode = 'BR9DF001'"), 0);

    // This draft has no receipt number, which leaves the occupied voucher code as its one clash.
    // The same draft is passed to all three calls; only the answers differ.
    const CashBankDraft taken = cb(false, true, "CR9DF001", {party("B", 20)});
    const VoucherSave asked = saveCashBank(taken, today());
    ASSERT_TRUE(asked.outcome.asks());
    EXPECT_EQ(asked.outcome.question->key, kReassignNumber);
    EXPECT_EQ(asked.outcome.question->text,
              "Sorry this Voucher No already occupied, Do you want me to reAssign the voucher Number ");
    EXPECT_EQ(asked.outcome.question->buttons, MsgButtons::YesNo);
    EXPECT_FALSE(asked.outcome.done);
    // Asking must leave the database as it was, since the caller may never come back with an
    // answer.
    EXPECT_DOUBLE_EQ(balanceOf("B"), 0);

    struct Reply {
        Answer answer;
        std::optional<QString> saved;
        QStringList notices;
    };
    // No comes before Yes because it writes nothing, so CR9DF002 is still free when the second
    // reply needs it.
    for (const Reply &r : {Reply{Answer::No, std::nullopt, {"Voucher No is already issued"}},
                           Reply{Answer::Yes, QString("CR9DF002"), {}}}) {
        Answers answers;
        answers.give(kReassignNumber, r.answer);
        const VoucherSave again = saveCashBank(taken, today(), nullptr, answers);
        EXPECT_FALSE(again.outcome.asks());
        EXPECT_EQ(again.vcode, r.saved);
        QStringList notices;
        for (const Notice &n : again.outcome.notices)
            notices << n.text;
        EXPECT_EQ(notices, r.notices);
    }
    // Three calls were made with this draft but one of them posted, so B is credited with 20 once.
    EXPECT_DOUBLE_EQ(balanceOf("B"), -20);
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shown().join(" | ").toStdString();
}

TEST_P(CashBankSave, RefusalsWriteNothing)
{
    struct Case {
        const char *name;
        CashBankDraft d;
        const char *message;
    };
    CashBankDraft noAccount = cb(false, true, "CR9DF001", {party("A", 10)});
    noAccount.account = " ";
    const Case cases[] = {
        {"blank code", cb(false, true, " ", {party("A", 10)}), "Voucher code cannot be empty"},
        {"no account in the grid", cb(false, true, "CR9DF001", {party(" ", 10)}),
         "Please Enter Some details for the voucher "},
        {"no cash account", noAccount, "Please enter the CASH account"},
        {"all zero", cb(false, true, "CR9DF001", {party("A", 0), party("B", 0)}),
         "Cannot save a voucher without an amount"},
        {"negative", cb(false, true, "CR9DF001", {party("A", 20), party("B", -10)}),
         "An amount cannot be negative"},
    };
    for (const Case &c : cases) {
        prompt.expectMessage(QString::fromLatin1(c.message));
        EXPECT_FALSE(saveCashBankShown(c.d, today())) << c.name;
    }
    // The user level lives in the shared application state, so it is put back right after the
    // call. The check between is an EXPECT, which carries on after a failure and so still reaches
    // that line.
    app().userLevel = UserLevel::User; // no stored rights
    prompt.expectMessage(" You are not allowed to perform this action.").expectMessage("Not Saved");
    EXPECT_FALSE(saveCashBankShown(cb(false, true, "CR9DF001", {party("A", 10)}), today()));
    app().userLevel = UserLevel::Manager;
    // One count over the whole table covers every refused save above, which is why no voucher is
    // stored earlier in this test.
    EXPECT_EQ(count("accounts"), 0);
}

TEST_P(CashBankSave, BillWiseLinesPostTheirBillsAndTheSupplierPairIsLeftOutOnLoad)
{
    setTun("syissupplr", "Y");
    CashBankDraft d = cb(false, true, "CR9DF001", {party("P1", 500), party("A", 100)});
    d.billWise = true;
    d.askSupplier = true;
    d.supplier = "SUP";
    d.lines[0].billWise = true;
    prompt.expectMessage("Please adjust the entire Amount ");
    EXPECT_FALSE(saveCashBankShown(d, today())) << "an adjusted line without its bills";
    // The shares must cover the line: 200 + 0 + 300 = 500. The zero share for B2 is accepted but
    // yields no row.
    d.lines[0].shares = QList<RefShare>{{"B1", 200}, {"B2", 0}, {"B3", 300}};
    ASSERT_TRUE(saveCashBankShown(d, today()));
    QStringList rows = rowsOf("CR9DF001");
    rows.sort(); // the databases order a blank refno apart
    // The credits of 100, 200 and 300 meet the cash debit of 600. The pair marked ~SUPPLIER then
    // moves that 600 from CASH to SUP, which leaves CASH at 0 and SUP at 600.
    EXPECT_EQ(rows,
              (QStringList{"A C 100  CASH CR", "CASH C 600 ~SUPPLIER SUP CR", "CASH D 600  P1 CR",
                           "P1 C 200 B1 CASH CR", "P1 C 300 B3 CASH CR", "SUP D 600 ~SUPPLIER CASH CR"}));
    EXPECT_EQ(count("accounts", "supplcode = 'SUP'"), 3) << "the party rows carry the supplier";
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 0);
    EXPECT_DOUBLE_EQ(balanceOf("SUP"), 600);

    const LoadedCashBank v = loadCashBank("CR9DF001");
    ASSERT_TRUE(v.found);
    EXPECT_EQ(v.account.trimmed(), "CASH");
    // Counting the supplier pair as well would distort this total. The two bill rows of P1 come
    // back as one line of 500, giving two lines in all; their amounts are added up so that the
    // check does not depend on line order.
    EXPECT_DOUBLE_EQ(v.total, 600);
    EXPECT_EQ(v.supplier.trimmed(), "SUP");
    ASSERT_EQ(v.lines.size(), 2);
    EXPECT_DOUBLE_EQ(v.lines[0].line.amt + v.lines[1].line.amt, 600);

    // Off: a blank bill number is written as blanks, and nothing is split.
    CashBankDraft plain = cb(false, false, "CP9DF001", {party("A", 10)});
    EXPECT_EQ(buildCashBankPosting(plain).first().billNo, QString(app().blankBillLen, QLatin1Char(' ')));
}

// Two counters, each on its own connection, start a cash or bank receipt at once and are proposed the same
// receipt number; the first saves it. The second's proposal gives way to the next free receipt number inside
// its save, with no box, and its rows carry the number saved; a number the clerk typed is still refused.
TEST_P(CashBankSave, AProposedReceiptNumberTakenByAnotherCounterGivesWayWithoutABox)
{
    CashBankDraft first = cb(false, true, "CR9DF001", {party("A", 10)});
    first.receiptNo = "R1";
    ASSERT_TRUE(saveCashBank(first, today()).outcome.done);
    const struct Case {
        const char *what;
        bool bank;
        bool typed;
        bool saved;
    } cases[] = {
        {"cash receipt, proposed", false, false, true},
        {"bank receipt, proposed", true, false, true},
        {"cash receipt, typed", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens its own pair of connections, which the unique pointers release at the
        // end of the pass, also when it leaves through continue.
        const std::unique_ptr<Connection> one = openSecond();
        const std::unique_ptr<Connection> two = openSecond();
        const QDateTime when(QDate(2019, 4, 15), QTime(0, 0));
        const QString kind = c.bank ? QStringLiteral("BANK") : QStringLiteral("CASH");
        const QString proposed = newReceiptNo(when, kind, one.get());
        ASSERT_FALSE(proposed.isEmpty());
        // Asking for a number does not reserve it, so both connections see the same one as long as
        // neither has saved. Both proposals must therefore be read before the first save.
        ASSERT_EQ(newReceiptNo(when, kind, two.get()), proposed);
        const auto receipt = [&](const QString &account) {
            CashBankDraft d = cb(c.bank, true, c.bank ? "BR9DF001" : "CR9DF001", {party(account, 5)});
            // The voucher code is marked as proposed so that it can move on quietly. CR9DF001 is
            // already stored, and without this the save would stop at the voucher number question
            // before the receipt number mattered.
            d.vcodeTyped = false;
            d.receiptNo = proposed;
            return d;
        };
        const VoucherSave won = saveCashBank(receipt("A"), today(), one.get());
        ASSERT_TRUE(won.outcome.done);
        EXPECT_EQ(won.number, proposed);
        CashBankDraft late = receipt("B");
        late.receiptNoTyped = c.typed;
        // B carries its balance from one case to the next, so each case is measured against its
        // own starting value.
        const double before = balanceOf("B");
        const VoucherSave second = saveCashBank(late, today(), two.get());
        EXPECT_FALSE(second.outcome.asks());
        EXPECT_EQ(second.outcome.done, c.saved);
        if (!c.saved) {
            ASSERT_EQ(second.outcome.notices.size(), 1);
            EXPECT_EQ(second.outcome.notices[0].text, "Receipt number already issued ");
            EXPECT_DOUBLE_EQ(balanceOf("B"), before);
            continue;
        }
        ASSERT_TRUE(second.vcode);
        EXPECT_NE(second.number, proposed);
        EXPECT_FALSE(second.number.isEmpty());
        // Both the voucher code and the receipt number may have moved, so the rows are looked up
        // by what the save returned. The winner's number must still be on just its own two rows.
        EXPECT_EQ(count("accounts", "vcode = ? and rectno = ?", {*second.vcode, second.number}), 2);
        EXPECT_EQ(count("accounts", "rectno = ?", {proposed}), 2);
        EXPECT_DOUBLE_EQ(balanceOf("B"), before - 5);
    }
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shown().join(" | ").toStdString();
}

TEST_P(CashBankSave, DeleteReversesTheBalances)
{
    ASSERT_TRUE(saveCashBankShown(cb(true, true, "BR9DF001", {party("A", 70)}), today()));
    // Before the delete A stands at -70 and BANK1 at 70; both must return to 0 along with the
    // removal of the rows. The transaction code tells the shared journal delete which kind of
    // voucher it is removing.
    EXPECT_TRUE(deleteJournalShown("BR9DF001", TxCode::BankReceipt, today(), today()));
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_EQ(balances(), (QStringList{"CASH 0", "BANK1 0", "A 0", "B 0", "P1 0", "SUP 0"}));
}

} // namespace

// TEST_P bodies run only once their suite is instantiated with parameters, so the fixture has to
// be named here.
DRAV_DB_TEST_KINDS(CashBankSave);
