/*
 * Posts vouchers through postVoucher and checks the account rows, the kept ledger balances and the
 * messages that result. Each test starts from the three ledgers made in SetUp, builds Voucher
 * lines, posts them and reads the tables back with count, balanceOf, scalar or openRecordset. A
 * posting replaces the earlier rows of the same voucher or bill, so many tests post twice and
 * expect the second amounts alone. Refusals arrive as exceptions and are turned into the texts a
 * form would show. The last tests post from two processes at once, and ten thousand documents in
 * one transaction.
 */
#include "PostingFixture.h"

#include "accounts/posting/VoucherPosting.h"
#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "support/OutcomeTexts.h"

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace drav;
using namespace drav::test;

namespace {

class VoucherPosting : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // The group, subgroup and name given here are read back later: the first test expects G1
        // and S1 on A's posted row, and Alpha as narr2 on C's row.
        addLedger(QStringLiteral("A"), QStringLiteral("Alpha"), QStringLiteral("G1"), QStringLiteral("S1"));
        addLedger(QStringLiteral("B"), QStringLiteral("Beta"));
        addLedger(QStringLiteral("C"), QStringLiteral("Gamma"), QStringLiteral("G3"), QStringLiteral("S3"));
    }
    // The voucher balances: 60 + 40 on the debit side against 100 on the credit side. The sides
    // are written " d", "D" and "c " on purpose, since posting must accept small letters and stray
    // blanks and store a plain D or C.
    QList<Voucher> threeLines()
    {
        QList<Voucher> v{line("JV1", "A", " d", 60), line("JV1", "B", "D", 40), line("JV1", "C", "c ", 100)};
        // Only the second line has a narration, so the row of A shows whether blank narrations are
        // filled from another line of the voucher.
        v[1].desc = QStringLiteral("Rent for April");
        v[2].refNo = QStringLiteral("REF1");
        return v;
    }
    // Posts and expects a refusal: the texts it leaves for the form, in order (nothing is shown here).
    QStringList refusedTexts(QList<Voucher> lines, const QString &billNo = {})
    {
        try {
            (void)postVoucher(lines, {}, billNo, QString());
            // Reached only when postVoucher returned normally. The failure is recorded and the
            // empty list below goes back, so a caller that asserts the number of texts stops
            // there.
            ADD_FAILURE() << "posted";
        } catch (const Refusal &r) {
            // Only a Refusal is turned into texts. An exception of an unrelated type leaves this
            // helper and fails the test that called it.
            return noticeTexts(refusedOutcome(r));
        }
        return {};
    }
    // The last line of a refusal: the voucher it stopped and the reason.
    static QString stopped(const QString &vcode, const QString &reason)
    {
        // The voucher code and the number run together without a blank: for JV4 the text begins
        // "Error in voucher posting JV41024  ". An empty voucher code leaves just the number in
        // that place.
        return QStringLiteral("Error in voucher posting ") + vcode + QStringLiteral("1024  ") + reason +
               QStringLiteral("  postVoucher View Error Log file for more details");
    }
};

TEST_P(VoucherPosting, WritesOneRowPerLineAndMovesBalancesOnce)
{
    // The second pass posts the same voucher code again and must replace the first posting. If it
    // added to it, there would be 6 rows and a balance of 120 on A instead of 3 and 60.
    for (int pass = 0; pass < 2; ++pass) {
        auto lines = threeLines();
        EXPECT_TRUE(postVoucher(lines, {}, QString(), QString()).isEmpty());
    }
    EXPECT_EQ(count("accounts"), 3);
    EXPECT_DOUBLE_EQ(balanceOf("A"), 60);
    EXPECT_DOUBLE_EQ(balanceOf("B"), 40);
    // A kept balance is debits less credits, so a ledger that was only credited stands below zero.
    EXPECT_DOUBLE_EQ(balanceOf("C"), -100);

    const Recordset rs = openRecordset(QStringLiteral("select * from accounts where acode = 'A'"));
    EXPECT_EQ(rs.text("vcode"), "JV1");
    EXPECT_EQ(rs.text("drcr"), "D");
    EXPECT_EQ(rs.text("tc"), "JV");
    EXPECT_EQ(rs.text("active"), "Y");
    EXPECT_EQ(rs.text("narr"), "Rent for April"); // the first narration fills the blank ones
    EXPECT_EQ(rs.text("Cacode"), "C");            // a debit takes the first credit ledger
    EXPECT_EQ(rs.text("narr2"), "Gamma");
    EXPECT_EQ(rs.text("grp"), "G1");
    EXPECT_EQ(rs.text("sgrp"), "S1");
    EXPECT_EQ(rs.text("username"), "TESTER");
    // The time of day must be stored along with the date, not cut off to midnight.
    EXPECT_EQ(rs.date("vdate"), QDateTime(QDate(2019, 4, 15), QTime(10, 0)));
    const Recordset c = openRecordset(QStringLiteral("select * from accounts where acode = 'C'"));
    EXPECT_EQ(c.text("drcr"), "C");
    EXPECT_EQ(c.text("Cacode"), "A"); // a credit takes the first debit ledger
    EXPECT_EQ(c.text("narr2"), "Alpha");
    EXPECT_EQ(c.text("REFNO"), "REF1");
}

// The balance moves are gathered per ledger and applied at the end: after every operation each ledger's kept
// balance must still be the sum of its rows.
TEST_P(VoucherPosting, KeptBalancesEqualTheirRowsAfterEveryPosting)
{
    // An empty billNo makes the step post by voucher code. A filled one is stamped on the lines
    // and passed with the code SA, so the step replaces by bill.
    struct Step {
        const char *what;
        const char *billNo;
        QList<Voucher> lines;
    };
    // The steps build on each other. V1 first gives A 100 and B -100; its repost gives A 60, B 0,
    // C -60, and the unchanged repost must move nothing. Bill B1 then adds 50 to A and takes 50
    // from B, and its repost brings both back to 60 and 0. V2 ends with B at 0.3 and C at -60.3.
    const Step steps[] = {
        {"new voucher", "", {line("V1", "A", "D", 100), line("V1", "B", "C", 100)}},
        {"reposted to other ledgers", "", {line("V1", "A", "D", 60), line("V1", "C", "C", 60)}},
        {"reposted unchanged", "", {line("V1", "A", "D", 60), line("V1", "C", "C", 60)}},
        {"one ledger on two lines of a bill",
         "B1",
         {line("B1", "A", "D", 30, "2019-04-15 10:00:00", "SA"),
          line("B1", "a ", "D", 20, "2019-04-15 10:00:00", "SA"),
          line("B1", "B", "C", 50, "2019-04-15 10:00:00", "SA")}},
        {"the bill reposted with its ledger netting to nothing",
         "B1",
         {line("B1", "A", "D", 50, "2019-04-15 10:00:00", "SA"),
          line("B1", "A", "C", 50, "2019-04-15 10:00:00", "SA")}},
        {"tenths", "", {line("V2", "B", "D", 0.1), line("V2", "B", "D", 0.2), line("V2", "C", "C", 0.3)}},
    };
    for (const Step &s : steps) {
        // The steps are const, so each one is copied before the bill number is written on its
        // lines.
        QList<Voucher> lines = s.lines;
        for (Voucher &l : lines)
            l.billNo = QString::fromLatin1(s.billNo);
        // A step that throws ends the whole test, because the later steps count on the rows it
        // should have left.
        ASSERT_NO_THROW(
            (void)postVoucher(lines, {}, QString::fromLatin1(s.billNo), s.billNo[0] ? "SA" : QString()))
            << s.what;
        // The expected figure is summed by the database from the rows themselves, debits plus and
        // credits minus. COALESCE turns the missing sum of a ledger without rows into 0, as for C
        // after the first step. The tolerance absorbs binary rounding of amounts such as 0.1 +
        // 0.2.
        for (const char *ledger : {"A", "B", "C"})
            EXPECT_NEAR(
                balanceOf(ledger),
                scalar(QStringLiteral("select COALESCE(sum(CASE WHEN drcr='D' THEN amt ELSE -amt END),0) "
                                      "from accounts where acode = ?"),
                       {QString::fromLatin1(ledger)}),
                0.0005)
                << s.what << ", ledger " << ledger;
    }
    // A keeps only the 60 of V1, since the reposted bill debits and credits it with 50 each. C is
    // -60 from V1 and -0.3 from V2.
    EXPECT_NEAR(balanceOf("A"), 60, 0.0005);
    EXPECT_NEAR(balanceOf("C"), -60.3, 0.0005);
}

TEST_P(VoucherPosting, OwnContraAccountAndZeroLines)
{
    // With this setting at N, a line that brings no contra account is written with Cacode blank.
    // In the first test such a line took the first ledger of the other side.
    setTun("SYLMCACODE", "N");
    QList<Voucher> v{line("JV2", "A", "D", 50), line("JV2", "C", "C", 50), line("JV2", "", "D", 0)};
    // A contra account given on the line itself is kept, and narr2 then holds that ledger's name,
    // here Beta.
    v[0].contraCode = QStringLiteral("B");
    EXPECT_TRUE(postVoucher(v, {}, QString(), QString()).isEmpty());
    EXPECT_EQ(count("accounts"), 2); // the zero line with no ledger passes and is not written
    EXPECT_EQ(scalar("select count(*) from accounts where acode = 'A' and Cacode = 'B' and narr2 = 'Beta'"),
              1);
    EXPECT_EQ(scalar("select count(*) from accounts where acode = 'C' and COALESCE(Cacode,'') = ''"), 1);
}

// The sides must agree within half a paisa: a three-decimal tax line against a net in paise (10 + 6.875 +
// 137.50 against 0.38 + 154.00) is off by half a paisa and refused, as is anything larger.
TEST_P(VoucherPosting, DebitAndCreditCompareToThePaisa)
{
    // The difference of 0.004 lies under the half paisa of 0.005, so the voucher counts as
    // balanced and both rows are written.
    QList<Voucher> ok{line("JV3", "A", "D", 100), line("JV3", "C", "C", 100.004)};
    EXPECT_TRUE(postVoucher(ok, {}, QString(), QString()).isEmpty());
    EXPECT_EQ(count("accounts"), 2);

    // In the first case the debits come to 154.375 and the credits to 154.38. The next two have
    // the credit side larger by 0.009 and 0.01. The last has the debit side larger by 0.005, so
    // the check must work in both directions and refuse a difference of exactly half a paisa.
    const QList<QList<Voucher>> refused{{line("JV4", "A", "D", 10), line("JV4", "B", "D", 6.875),
                                         line("JV4", "A", "D", 137.50), line("JV4", "B", "C", 0.38),
                                         line("JV4", "C", "C", 154.00)},
                                        {line("JV4", "A", "D", 100), line("JV4", "C", "C", 100.009)},
                                        {line("JV4", "A", "D", 100), line("JV4", "C", "C", 100.01)},
                                        {line("JV4", "A", "D", 100.005), line("JV4", "C", "C", 100)}};
    for (const QList<Voucher> &lines : refused) {
        const QStringList texts = refusedTexts(lines);
        // An unbalanced voucher leaves three texts where other refusals leave two: the headline, a
        // listing of the lines with their totals, and the line naming the voucher.
        ASSERT_EQ(texts.size(), 3) << texts.join(" | ").toStdString();
        EXPECT_EQ(texts[0], "Voucher not saved (Debit <> Credit) ");
        EXPECT_TRUE(texts[1].startsWith("    A   ") && texts[1].contains("\nDebit Total = "))
            << texts[1].toStdString();
        EXPECT_EQ(texts[2], stopped("JV4", "debit <> credit in voucher"));
        EXPECT_EQ(count("accounts", "vcode = 'JV4'"), 0);
    }
    // A still holds the 100 of JV3: none of the refused vouchers moved its balance.
    EXPECT_NEAR(balanceOf("A"), 100, 0.0005);
}

TEST_P(VoucherPosting, RefusalsLeaveTheirMessageAndWriteNothing)
{
    // The message is compared as the beginning of the first text, so a case may leave out what
    // follows it.
    struct Case {
        QList<Voucher> lines;
        const char *message;
    };
    // Only this line is marked N. The refusal is for the mixture within one voucher, not for an
    // inactive voucher as such.
    Voucher inactive = line("JV5", "C", "C", 10);
    inactive.active = QStringLiteral("N");
    // The zz case has zero amounts on both lines and is still refused, so a ledger code that is
    // filled in must exist even when nothing is posted to it. Its message shows the code in
    // capitals. A zero line with a blank code is accepted, as OwnContraAccountAndZeroLines shows.
    const Case cases[] = {
        {{line("JV5", "A", "D", 10), line("JV6", "C", "C", 10)}, "Voucher code is not common across voucher"},
        {{line("JV5", "A", "D", 10), line("JV5", "C", "C", 10, "2019-04-15 10:00:00", "CR")},
         "TC is not common"},
        {{line("JV5", "A", "X", 10), line("JV5", "C", "C", 10)}, "Cannot save voucher since DRCR is X for A"},
        {{line("JV5", "", "D", 10), line("JV5", "C", "C", 10)},
         "Cannot save voucher Because Acode can not left blank."},
        {{line("JV5", "zz", "D", 0), line("JV5", "C", "C", 0)},
         "The ledger code ZZ  does not exist in ledgers"},
        {{line("JV5", "A", "D", 10), inactive},
         "Voucher not saved (ALL ENTRIES DONT HAVE SAME ACTIVE STATUS) "},
        {{}, "Sorry the voucher code is blank. Cannot save voucher"},
    };
    for (const Case &c : cases) {
        const QStringList texts = refusedTexts(c.lines);
        ASSERT_EQ(texts.size(), 2) << c.message;
        EXPECT_TRUE(texts[0].startsWith(QLatin1String(c.message))) << texts[0].toStdString();
        // The closing line names the voucher code of the last line: JV6 for the case that mixes
        // JV5 and JV6, and nothing for the empty voucher. Its reason repeats the first text in
        // full.
        EXPECT_EQ(texts[1], stopped(c.lines.isEmpty() ? QString() : c.lines.last().voucherCode, texts[0]));
    }
    // Checked once after all the cases, which works because no posting in this test succeeds.
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_DOUBLE_EQ(balanceOf("A"), 0);
}

TEST_P(VoucherPosting, RefusalInsideTheCallersTransactionUndoesOnlyThePosting)
{
    auto first = threeLines();
    EXPECT_TRUE(postVoucher(first, {}, QString(), QString()).isEmpty());
    {
        // This transaction belongs to the caller and stays open across both failures. The posting
        // may undo its own work only, so it cannot roll back the whole transaction.
        Transaction tx(conn());
        // A row of the caller's own, written before the failures. It must still be there after the
        // commit.
        conn().execute("insert into pgroup (code, name) values ('G9','Kept')");
        // The voucher replaces JV1 but names a missing ledger: the earlier rows and balances stay.
        QList<Voucher> bad{line("JV1", "A", "D", 5), line("JV1", "NOPE", "C", 5)};
        EXPECT_EQ(refusedTexts(bad),
                  (QStringList{"The ledger code NOPE  does not exist in ledgers",
                               stopped("JV1", "The ledger code NOPE  does not exist in ledgers")}));
        // A failure other than the voucher's checks reaches the caller once, with its own number, on the line
        // that names the voucher.
        QList<Voucher> good{line("JV1", "A", "D", 5), line("JV1", "C", "C", 5)};
        // The second argument names a column that does not exist, so the posting fails in the
        // database and not on a voucher check. PostgreSQL refuses further statements after such an
        // error until a rollback to a savepoint, so the commit below can keep the pgroup row only
        // if the posting has undone its own part.
        try {
            (void)postVoucher(good, {QStringLiteral("nosuchcolumn`x")}, QString(), QString());
            ADD_FAILURE() << "posted with an unknown column";
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), ErrGeneral);
            // The voucher code JV1 runs straight into the number 1122, in the place where a
            // refusal carries 1024. Since the text must start this way, the line naming the
            // voucher cannot be wrapped in another message.
            EXPECT_TRUE(e.message().startsWith("Error in voucher posting JV11122  "))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("nosuchcolumn", Qt::CaseInsensitive))
                << e.message().toStdString();
        }
        tx.commit();
    }
    // The commit keeps the caller's pgroup row and the first posting of JV1 with its three rows,
    // as if the two failed postings had never been tried.
    EXPECT_EQ(count("pgroup"), 1);
    EXPECT_EQ(count("accounts"), 3);
    EXPECT_DOUBLE_EQ(balanceOf("A"), 60);
}

TEST_P(VoucherPosting, BillPostingReplacesByBillNumberAndCode)
{
    QList<Voucher> v{line("SA9DF001", "A", "D", 70, "2019-04-15 10:00:00", "SA"),
                     line("SA9DF001", "C", "C", 70, "2019-04-15 10:00:00", "SA")};
    for (auto &l : v)
        l.billNo = QStringLiteral("S1");
    EXPECT_TRUE(postVoucher(v, {}, "S1", "SA").isEmpty());
    // Same bill, another voucher code: the earlier rows are still found by bill number and code.
    for (auto &l : v) {
        // Both the voucher code and the amount change. Had the lookup gone by voucher code, the
        // old rows would stay: 4 rows and a balance of 100 on A instead of 2 and 30.
        l.voucherCode = QStringLiteral("SA9DF009");
        l.amt = 30;
    }
    EXPECT_TRUE(postVoucher(v, {}, "S1", "SA").isEmpty());
    EXPECT_EQ(count("accounts"), 2);
    EXPECT_DOUBLE_EQ(balanceOf("A"), 30);
    // An empty voucher with the bill number only removes the bill's postings.
    QList<Voucher> none;
    // An empty list is accepted here because the bill number says what to replace. Without a bill
    // number the same list is refused for its blank voucher code.
    EXPECT_TRUE(postVoucher(none, {}, "S1", "SA").isEmpty());
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_DOUBLE_EQ(balanceOf("C"), 0);
}

TEST_P(VoucherPosting, EarlierRowOfARemovedLedgerIsDeletedWithAMessage)
{
    auto v = threeLines();
    EXPECT_TRUE(postVoucher(v, {}, QString(), QString()).isEmpty());
    // The ledger is deleted straight from the table, so its row of 40 from JV1 stays behind in
    // accounts with no balance left to correct.
    conn().execute("delete from CLIENT where code = 'B'");
    addLedger("B2");
    QList<Voucher> again{line("JV1", "A", "D", 60), line("JV1", "C", "C", 60)};
    // The posting goes on and tells its caller, for the form to show once the save is through.
    EXPECT_EQ(noticeTexts(Outcome{true, postVoucher(again, {}, QString(), QString()), {}}),
              QStringList{"Client code B does not exist "});
    // All three earlier rows are gone, B's among them, and the two new ones are in place. The
    // balance of C went from -100 back to 0 and then to -60.
    EXPECT_EQ(count("accounts"), 2);
    EXPECT_DOUBLE_EQ(balanceOf("C"), -60);
}

// Runs `work` on this PC and, at the same time, on another PC (its own process and connection).
void onTwoPcs(const ConnectionSpec &connSpec, Connection &mine,
              const std::function<void(Connection &, const QString &)> &work)
{
    // The child starts with a copy of the parent's open connection. It must not use it, since both
    // processes would then talk over one session, so it opens its own below.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int rc = 0;
        try {
            auto other = Connection::open(connSpec);
            // The child's exit code is all the parent learns of its work, so an exception is
            // caught and reported as code 1.
            work(*other, "PCB");
        } catch (...) {
            rc = 1;
        }
        // _exit ends the child without running destructors or exit handlers, so it neither closes
        // the connection inherited from the parent nor carries on with the parent's tests.
        _exit(rc);
    }
    work(mine, "PCA");
    int status = 0;
    // The parent waits until the child has ended, so the caller's checks see the postings of both.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_P(VoucherPosting, TwoPcsPostingAtOnceKeepBothAmounts)
{
    constexpr int kEach = 40;
    onTwoPcs(connSpec(), conn(), [](Connection &c, const QString &pc) {
        for (int i = 0; i < kEach; ++i) {
            // The codes run from PCA0000 to PCA0039 and from PCB0000 to PCB0039. They never clash,
            // so the two PCs compete only for the balances of A and C.
            const QString code = pc + QString::number(i).rightJustified(4, '0');
            QList<Voucher> v{line(code, "A", "D", 1.25), line(code, "C", "C", 1.25)};
            // The transaction is opened on the connection handed in, and the same connection is
            // passed to postVoucher, so each process posts within its own session.
            Transaction tx(c);
            (void)postVoucher(v, {}, QString(), QString(), "CLIENT", &c);
            tx.commit();
        }
    });
    EXPECT_EQ(count("accounts"), 4 * kEach);
    // 80 debits of 1.25 make 100. If one PC overwrote a balance the other had just changed, the
    // rows would all be there but this sum would fall short.
    EXPECT_NEAR(balanceOf("A"), 2 * kEach * 1.25, 0.0005);
    EXPECT_NEAR(balanceOf("C"), -2 * kEach * 1.25, 0.0005);
}

TEST_P(VoucherPosting, TwoPcsSavingOneBillLeaveOnePosting)
{
    // Each PC saves the bill with its own amount; whoever saves last, the rows and balances agree.
    onTwoPcs(connSpec(), conn(), [](Connection &c, const QString &pc) {
        // The amounts run from 10 to 39 on one PC and from 25 to 54 on the other, so the row that
        // remains shows 39 or 54, depending on who commits last.
        const double amt = pc == QLatin1String("PCA") ? 10 : 25;
        for (int i = 0; i < 30; ++i) {
            QList<Voucher> v{line("SA9DF001", "A", "D", amt + i, "2019-04-15 10:00:00", "SA"),
                             line("SA9DF001", "C", "C", amt + i, "2019-04-15 10:00:00", "SA")};
            for (auto &l : v)
                l.billNo = QStringLiteral("S1");
            Transaction tx(c);
            (void)postVoucher(v, {}, "S1", "SA", "CLIENT", &c);
            tx.commit();
        }
    });
    EXPECT_EQ(count("accounts"), 2);
    // The final amount depends on timing, so it is read from the row and the balances are compared
    // with it. A replaced posting that was taken back twice, or not at all, would show as a
    // difference.
    const double posted = scalar("select amt from accounts where acode = 'A'");
    EXPECT_NEAR(balanceOf("A"), posted, 0.0005);
    EXPECT_NEAR(balanceOf("C"), -posted, 0.0005);
}

// A transaction that posts ten thousand documents (year closing's opening vouchers, an import) holds a few
// locks, not one per document: on PostgreSQL it stays within the lock table a server with the default
// max_locks_per_transaction gives one transaction, whatever the number of documents.
TEST_P(VoucherPosting, ManyDocumentsInOneTransactionHoldFewLocks)
{
    constexpr int kDocuments = 10000;
    Transaction tx(conn());
    for (int i = 0; i < kDocuments; ++i) {
        const QString code = QStringLiteral("OP%1").arg(i, 6, 10, QLatin1Char('0'));
        // The debit goes to A and B in turn while C is credited in every document, so the same few
        // ledger rows are touched again and again.
        QList<Voucher> v{line(code, i % 2 ? "A" : "B", "D", 1.5), line(code, "C", "C", 1.5)};
        ASSERT_TRUE(postVoucher(v, {}, QString(), QString(), "CLIENT", &conn()).isEmpty());
    }
    if (kind() == DbKind::Postgres) {
        // Counted before the commit, because locks held by a transaction are released when it
        // ends. pg_backend_pid limits the count to this session.
        const double advisory = scalar(QStringLiteral(
            "SELECT COUNT(*) FROM pg_locks WHERE pid = pg_backend_pid() AND locktype = 'advisory'"));
        const double all =
            scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = pg_backend_pid()"));
        const double perTransaction =
            scalar(QStringLiteral("SELECT CAST(setting AS integer) FROM pg_settings "
                                  "WHERE name = 'max_locks_per_transaction'"));
        EXPECT_LE(advisory, 2);
        EXPECT_LT(all, perTransaction) << "locks held: " << all;
    }
    tx.commit();
    EXPECT_EQ(count("accounts"), 2 * kDocuments);
    // 10000 credits of 1.5 give -15000 on C, and the debits shared between A and B add up to the
    // same 15000.
    EXPECT_NEAR(balanceOf("C"), -1.5 * kDocuments, 0.0005);
    EXPECT_NEAR(balanceOf("A") + balanceOf("B"), 1.5 * kDocuments, 0.0005);
}

} // namespace

// TEST_P only defines the tests. This line makes them run, with the database kind as their
// parameter.
DRAV_DB_TEST_KINDS(VoucherPosting);
