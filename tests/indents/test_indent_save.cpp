/*
 * Saves, edits, cancels and prints indents by calling the functions directly, without a form, and
 * checks what reaches the database. An indent is one row in orderm plus its lines in ordertr, tied
 * by billno. The tests mostly save through the fixture and then read both tables with plain SQL,
 * so that a mistake in loadIndent cannot hide one in saveIndent. Refusals come back as values in
 * the outcome, while a database failure is thrown. The user held in app() decides whether a step
 * is allowed at all.
 */
#include "IndentsFixture.h"

#include "core/AppError.h"
#include "core/format/PrintCodes.h"
#include "core/formstate/LineReportSender.h"
#include "hospital/indents/IndentCancel.h"

#include <future>
#include <thread>

using namespace drav;
using drav::test::LockWaitProbe;

namespace {

// Adds nothing to the base fixture; the separate type gives these tests a suite name of their own,
// which the macro at the end needs.
class IndentSave : public IndentTest {};

TEST_P(IndentSave, FirstIndentIsNumberedAndWrittenWholeThenLoadsBack)
{
    // Asking for the next number reserves nothing: the save that follows gets the same SO00000001.
    EXPECT_EQ(nextIndentNo(&conn()), QStringLiteral("SO00000001"));
    const QString no = saveNew(indent({{1, "A1", {}, 2}, {2, "B1", {}, 3.5}}));
    ASSERT_EQ(no, QStringLiteral("SO00000001"));

    SqlResult q =
        conn().run(QStringLiteral("SELECT tc, odate, acode, PatNane, patno, pbillno, amt, Indentcancel "
                                  "FROM orderm WHERE billno = ?"),
                   {no});
    ASSERT_TRUE(q.next());
    // Codes are trimmed before they are compared, because a fixed-width column can hand them back
    // padded with blanks.
    EXPECT_EQ(toText(q.value(0)).trimmed(), QStringLiteral("SO"));
    EXPECT_EQ(toDateTime(q.value(1)), QDateTime(QDate(2026, 5, 4), QTime(0, 0)));
    EXPECT_EQ(toText(q.value(2)).trimmed(), QStringLiteral("DR1"));
    EXPECT_EQ(toText(q.value(3)), QStringLiteral("RAM KUMAR"));
    EXPECT_EQ(toText(q.value(4)).trimmed(), QStringLiteral("IP1"));
    EXPECT_EQ(toText(q.value(5)), QStringLiteral("REF7"));
    EXPECT_EQ(toNumber(q.value(6)), 0);
    // An indent that is not cancelled holds null here, not 0; cancelling writes 1.
    EXPECT_TRUE(q.value(7).isNull());

    SqlResult l =
        conn().run(QStringLiteral("SELECT SNo, icode, qty, RI, tc, acode FROM ordertr WHERE billno = ? "
                                  "ORDER BY SNo"),
                   {no});
    QStringList got;
    while (l.next())
        got << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(toNumber(l.value(0)))
                   .arg(toText(l.value(1)).trimmed())
                   .arg(toNumber(l.value(2)))
                   .arg(toText(l.value(3)).trimmed(), toText(l.value(4)).trimmed(),
                        toText(l.value(5)).trimmed());
    // Each text is SNo, icode, qty, RI, tc and acode. The last two repeat the values of the orderm
    // row, so a line can be read without its header.
    EXPECT_EQ(got, (QStringList{"1 A1 2 I SO DR1", "2 B1 3.5 I SO DR1"}));

    const auto in = loadIndent(no, &conn());
    ASSERT_TRUE(in);
    EXPECT_EQ(in->acodeName, QStringLiteral("Ward Sister"));
    EXPECT_EQ(in->odate, QDate(2026, 5, 4));
    ASSERT_EQ(in->lines.size(), 2);
    // The line was saved with an empty name, so this one was looked up from the item code.
    EXPECT_EQ(in->lines[1].name, QStringLiteral("Item B1"));
    // An unknown number gives an empty optional and does not throw, so callers must test the
    // result before using it.
    EXPECT_FALSE(loadIndent(QStringLiteral("SO00000099"), &conn()));
}

TEST_P(IndentSave, NumbersFollowTheHighestIndentAndPassOverTakenOnes)
{
    struct Case {
        const char *existing; // "billno tc" rows already in orderm
        const char *expected;
    };
    // Only rows with tc SO set the highest number, but a number taken under another tc is still
    // passed over. In the third case the highest SO row is 3, number 4 belongs to a PE row, and
    // the indent becomes 5. In the last case the PE row does not count, so numbering starts at 1.
    const Case cases[] = {
        {"", "SO00000001"},
        {"SO00000009 SO", "SO00000010"},
        {"SO00000003 SO,SO00000004 PE", "SO00000005"},
        {"PO000009 PE", "SO00000001"},
    };
    for (const Case &c : cases) {
        // The indent saved by the case before would otherwise count as the highest number.
        conn().execute(QStringLiteral("DELETE FROM ordertr"));
        conn().execute(QStringLiteral("DELETE FROM orderm"));
        // Skipping empty parts matters for the first case: an empty text would otherwise give one
        // row without a tc, and p[1] would be out of range.
        for (const QString &row :
             QString::fromLatin1(c.existing).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList p = row.split(QLatin1Char(' '));
            conn().execute(
                QStringLiteral("INSERT INTO orderm (billno, tc, acode, amt, ramt) VALUES (?, ?, 'X', 0, 0)"),
                {p[0], p[1]});
        }
        EXPECT_EQ(saveNew(indent({{1, "A1", {}, 1}})), QString::fromLatin1(c.expected)) << c.existing;
    }
}

TEST_P(IndentSave, TwoPcsAddingAtOnceTakeTwoNumbers)
{
    std::promise<void> saving;
    QString otherNo;
    const LockWaitProbe probe(conn());
    // The other PC is a thread with a connection of its own. Its outer transaction keeps the new
    // number uncommitted after saveIndent has returned.
    std::thread otherPc([this, &saving, &otherNo, wait = probe.handle()] {
        auto other = Connection::open(connSpec());
        Transaction tx(*other);
        otherNo = saveIndent(indent({{1, "A1", {}, 1}}), true, other.get()).billno;
        // Signalled only after the number is taken, so this PC's save surely comes second and the
        // two expected numbers are fixed.
        saving.set_value();
        // Committed once this PC's save waits for it.
        EXPECT_TRUE(wait.waitUntilWaiting()) << "this PC's save never waited for the other's";
        // Committing earlier could let the two saves run one after the other, and the test would
        // pass without their ever having met.
        tx.commit();
    });
    saving.get_future().wait();
    const QString mine = saveNew(indent({{1, "B1", {}, 1}}));
    // The thread writes otherNo, so it may be read only after the join.
    otherPc.join();
    EXPECT_EQ(otherNo, QStringLiteral("SO00000001"));
    EXPECT_EQ(mine, QStringLiteral("SO00000002"));
}

TEST_P(IndentSave, EditRewritesLinesWithGapsAndAFailureKeepsTheIndent)
{
    const QString no = saveNew(indent({{1, "A1", {}, 2}, {2, "B1", {}, 3}, {3, "C1", {}, 4}}));
    Indent edited = *loadIndent(no, &conn());
    // A line without an item code is left out of the save, and the others keep their SNo. The sum
    // checked below is therefore 1 + 3 = 4; renumbered lines would give 1 + 2 = 3.
    edited.lines[1].icode.clear(); // the middle row emptied
    edited.narr = QStringLiteral("changed");
    ASSERT_TRUE(saveIndent(edited, false, &conn()).saved);
    EXPECT_EQ(text(QStringLiteral("SELECT narr FROM orderm WHERE billno = ?"), {no}),
              QStringLiteral("changed"));
    EXPECT_EQ(num(QStringLiteral("SELECT SUM(SNo) FROM ordertr WHERE billno = ?"), {no}), 4); // rows 1 and 3

    // A line the database refuses after the old lines were deleted: nothing of the edit stays.
    if (kind() == DbKind::Sqlite) {
        // SQLite takes the refusal inside the trigger itself, while PostgreSQL needs a function
        // for the trigger to call. That function trims icode, so padding cannot hide the code.
        conn().execute(
            QStringLiteral("CREATE TRIGGER refuse_bad BEFORE INSERT ON ordertr WHEN NEW.icode = 'BAD' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        conn().execute(QStringLiteral("CREATE FUNCTION refuse_bad() RETURNS trigger AS $$ BEGIN "
                                      "IF trim(NEW.icode) = 'BAD' THEN RAISE EXCEPTION 'refused'; END IF; "
                                      "RETURN NEW; END $$ LANGUAGE plpgsql"));
        conn().execute(QStringLiteral("CREATE TRIGGER refuse_bad BEFORE INSERT ON ordertr FOR EACH ROW "
                                      "EXECUTE FUNCTION refuse_bad()"));
    }
    // Statements prepared before the trigger existed are dropped, so the next save prepares its
    // insert against the changed schema.
    conn().clearStatementCache();
    Indent failing = *loadIndent(no, &conn());
    failing.narr = QStringLiteral("lost");
    // The bad line stands last, behind two good ones, so the failure comes late in the rewrite.
    // Afterwards the old narr and the two old lines must still be there.
    failing.lines.push_back({9, "BAD", {}, 1});
    EXPECT_THROW(saveIndent(failing, false, &conn()), AppError);
    EXPECT_EQ(text(QStringLiteral("SELECT narr FROM orderm WHERE billno = ?"), {no}),
              QStringLiteral("changed"));
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ordertr WHERE billno = ?"), {no}), 2);
}

TEST_P(IndentSave, CancellationKeepsQuantitiesZeroesAndIsOneWay)
{
    const QString no = saveNew(indent({{1, "A1", {}, 2}, {2, "B1", {}, 3}}));
    // A saved indent has amt 0, so amounts are put in by hand; otherwise moving them to orgamt and
    // orgramt would leave nothing to see.
    conn().execute(QStringLiteral("UPDATE orderm SET amt = 12, ramt = 13 WHERE billno = ?"), {no});
    ASSERT_TRUE(saveIndentCancel(no, QStringLiteral("patient discharged"), &conn()).cancelled);

    SqlResult q = conn().run(QStringLiteral("SELECT Indentcancel, amt, ramt, orgamt, orgramt, canceluser, "
                                            "cancelreason, canceldate FROM orderm WHERE billno = ?"),
                             {no});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(toNumber(q.value(0)), 1);
    EXPECT_EQ(toNumber(q.value(1)) + toNumber(q.value(2)), 0);
    EXPECT_EQ(toNumber(q.value(3)), 12);
    EXPECT_EQ(toNumber(q.value(4)), 13);
    EXPECT_EQ(toText(q.value(5)).trimmed(), QStringLiteral("MANAGER"));
    EXPECT_EQ(toText(q.value(6)), QStringLiteral("patient discharged"));
    EXPECT_TRUE(toDateTime(q.value(7)).isValid());
    EXPECT_EQ(num(QStringLiteral("SELECT SUM(qty) FROM ordertr WHERE billno = ?"), {no}), 0);
    // Cancelling moves each quantity to orgqty before zeroing qty: 2 + 3 = 5 is kept there while
    // the sum of qty is 0.
    EXPECT_EQ(num(QStringLiteral("SELECT SUM(orgqty) FROM ordertr WHERE billno = ?"), {no}), 5);

    // Neither a second cancellation, an unknown number nor an edit changes what the first one kept.
    for (const QString &n : {no, QStringLiteral("SO00000077")}) {
        const IndentCancelOutcome again = saveIndentCancel(n, QStringLiteral("again"), &conn());
        EXPECT_FALSE(again.cancelled);
        EXPECT_FALSE(again.refusal.isEmpty());
    }
    Indent edited = *loadIndent(no, &conn());
    EXPECT_TRUE(edited.cancelled);
    // Were this edit accepted, the sum of qty would become 9 instead of staying 0.
    edited.lines[0].qty = 9;
    EXPECT_FALSE(saveIndent(edited, false, &conn()).saved);
    EXPECT_EQ(num(QStringLiteral("SELECT SUM(orgqty) FROM ordertr WHERE billno = ?"), {no}), 5);
    EXPECT_EQ(num(QStringLiteral("SELECT SUM(qty) FROM ordertr WHERE billno = ?"), {no}), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT cancelreason FROM orderm WHERE billno = ?"), {no}),
              QStringLiteral("patient discharged"));
}

TEST_P(IndentSave, UsersWithoutTheSaleRightsAreRefusedEachStep)
{
    // Saved while the fixture's user still has the rights, so that there is an indent to edit and
    // cancel after the switch to CLERK.
    const QString no = saveNew(indent({{1, "A1", {}, 2}}));
    app().userName = QStringLiteral("CLERK");
    app().userLevel = UserLevel::User;
    const QString refusal = QStringLiteral("Sorry you are not allowed this Transaction");
    EXPECT_EQ(saveIndent(indent({{1, "A1", {}, 1}}), true, &conn()).refusal, refusal);
    // Loading is not refused to this user; only the save that follows is.
    EXPECT_EQ(saveIndent(*loadIndent(no, &conn()), false, &conn()).refusal, refusal);
    EXPECT_EQ(saveIndentCancel(no, {}, &conn()).refusal, refusal);
    // The one row is the indent saved at the start, so the refused new one left nothing behind.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM orderm")), 1);
    EXPECT_TRUE(text(QStringLiteral("SELECT Indentcancel FROM orderm")).isEmpty());
}

TEST_P(IndentSave, PrintShowsBoldHeadersLinesAndTheQtyTotal)
{
    // Needed before any lines are built, since the bold codes expected around the headings come
    // from this setup.
    initPrinterCodes();
    // The SNo values 1 and 3 leave a gap on purpose: the print counts its lines afresh and shows 1
    // and 2. The total is 2 + 3.5 = 5.5.
    const QString no = saveNew(indent({{1, "A1", {}, 2}, {3, "B1", {}, 3.5}}));
    // G and H are not hex digits, so the escape ends after 1b and the letter stays a character of
    // its own.
    const QString on = QStringLiteral("\x1bG");
    const QString off = QStringLiteral("\x1bH");
    const QString rule(67, QLatin1Char('-'));
    const QStringList expected{
        on + QStringLiteral("                           Indent                           ") + off,
        QString(),
        on + QStringLiteral("Indent No.   ") + off +
            QStringLiteral("SO00000001                       Date 04/May/2026"),
        on + QStringLiteral("Indented By  ") + off + QStringLiteral("Ward Sister(DR1)"),
        on + QStringLiteral("Indented For ") + off + QStringLiteral("RAM KUMAR(IP1)"),
        rule,
        QStringLiteral("S.No Item       Name                                            Qty"),
        rule,
        QStringLiteral("1    A1         Item A1                                           2"),
        QStringLiteral("2    B1         Item B1                                         3.5"),
        rule,
        QStringLiteral("                                                                5.5"),
        rule,
        QStringLiteral("urgent"),
    };
    EXPECT_EQ(indentPrintLines(no, &conn()), expected);

    QStringList sent;
    // The sender holds a reference to the local list, so it is taken out again before the test
    // ends.
    setLineReportSender([&sent](bool, const QStringList &lines) { sent = lines; });
    EXPECT_TRUE(printIndent(no, true, &conn()).done);
    EXPECT_EQ(sent, expected);
    // Only the lines go and the orderm row stays, so the refusal is for an indent without lines,
    // not for an unknown number.
    conn().execute(QStringLiteral("DELETE FROM ordertr"));
    // Emptied so that the later check proves the sender was not called, rather than seeing the
    // first print again.
    sent.clear();
    const Outcome refused = printIndent(no, true, &conn());
    EXPECT_FALSE(refused.done);
    ASSERT_EQ(refused.notices.size(), 1);
    EXPECT_EQ(refused.notices[0].text, QStringLiteral("Sorry No data found"));
    EXPECT_TRUE(sent.isEmpty());
    setLineReportSender({});
    clearPrinterCodes();
}

} // namespace

// Runs the suite for the database kinds; kind() tells a test which one it is on.
DRAV_DB_TEST_KINDS(IndentSave);
