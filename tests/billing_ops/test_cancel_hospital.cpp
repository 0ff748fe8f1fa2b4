/*
 * Checks cancelling a sale that is linked to a hospital's own database, where both sides have to
 * change together or not at all. SetUp posts the same 67.20 on both sides; a test then alters one
 * side or replaces recalc, calls cancel() and compares both databases. The recalc callback runs
 * inside the cancellation, so tests also use it to raise an error or to make one of the commits
 * fail. Taken together, the two commit tests show the order: the main database commits first, the
 * hospital second.
 */
#include "OpsFixture.h"

#include "billing/hospital/HospCancel.h"
#include "billing/savedbills/BillCancel.h"
#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/db/Connection.h"

using namespace drav;
using namespace drav::test;

namespace {

// A sale of 67.20 (three rows at 10 a unit, with tax) to patient P100, posted to the hospital as
// transaction T9.
class CancelLinked : public OpsTest {
protected:
    void SetUp() override
    {
        // The base fixture and the hospital database must exist before the bill is saved and the
        // hospital rows are inserted.
        OpsTest::SetUp();
        makeHospital();
        saveBill(QStringLiteral("S1"), QStringLiteral("SA"), 3);
        conn().execute("UPDATE bill SET TRID = 'T9', patno = 'P100' WHERE billno = 'S1' AND tc = 'SA'");
        hospExec("INSERT INTO bills (patno, discharge, locked) VALUES ('P100', 'N', '')");
        // The number is stored in small letters with blanks around it, so the tests pass only if
        // it is matched to S1 regardless of both.
        hospExec("INSERT INTO billtr (trid, patno, dravsno, qty, rate, amt) VALUES ('T9', 'P100', ' s1 ', 1, "
                 "67.2, 67.2)");
        // A row of another pharmacy bill of the patient stays as it is.
        hospExec(
            "INSERT INTO billtr (trid, patno, dravsno, qty, rate, amt) VALUES ('T8', 'P100', 'S0', 1, 5, 5)");
    }
    // The test hospital holds only the tables the cancellation reads, not the whole hospital bill: its
    // recomputation is a stand-in each test may replace.
    ServiceChargeRecalc recalc = [](const QString &, Connection &) {};
    bool cancel()
    {
        // Hands over recalc as it stands at the time of the call, so a test must replace it before
        // calling.
        return cancelShown({QStringLiteral("S1"), QStringLiteral("SA")}, QStringLiteral("r"), recalc) ==
               CancelOutcome::Cancelled;
    }
    bool mainCancelled() { return count("bill", "billno = 'S1' AND tc = 'SA' AND CancelBill = 1") == 1; }
    double hospAmt(const char *dravsno)
    {
        // The wildcards let the text be found inside the padded number ' s1 '.
        return hospScalar(QStringLiteral("SELECT SUM(amt) FROM billtr WHERE dravsno LIKE ?"),
                          {QStringLiteral("%") + QLatin1String(dravsno) + QStringLiteral("%")});
    }
    void expectUntouched()
    {
        EXPECT_FALSE(mainCancelled());
        // The sale's first row took one A1 from 100, and its posting made two ledger lines.
        EXPECT_EQ(balance("A1"), 99);
        EXPECT_EQ(count("accounts"), 2);
        EXPECT_NEAR(hospAmt("s1"), 67.2, 0.001);
    }
};

TEST_P(CancelLinked, ZeroesTheHospitalRowAndRecomputesItsBill)
{
    QString recomputed;
    // Records the patient it is called for, to prove that the right hospital bill is recomputed.
    recalc = [&](const QString &patNo, Connection &) { recomputed = patNo; };
    EXPECT_TRUE(cancel());
    EXPECT_TRUE(mainCancelled());
    EXPECT_EQ(hospAmt("s1"), 0);
    EXPECT_EQ(hospScalar("SELECT qty + rate FROM billtr WHERE trid = 'T9'"), 0);
    // Another pharmacy bill of the same patient; zeroing by patient instead of by transaction
    // would wipe it.
    EXPECT_EQ(hospAmt("S0"), 5);
    EXPECT_EQ(recomputed, QStringLiteral("P100"));
}

TEST_P(CancelLinked, HospitalRefusalsChangeNothing)
{
    struct Case {
        const char *setup;   // a statement on the hospital database
        const char *message; // the hospital's own message, if any
    };
    // The fourth case adds a second T9 row with amount 0: the total still matches, and the number
    // of entries alone causes the refusal. In the last one 67 stands against 67.2.
    const Case cases[] = {
        {"UPDATE bills SET locked = 'RAVI'",
         "This bill is currently being Edited by User RAVI. Hence Can not be Cancelled"},
        {"UPDATE bills SET discharge = 'y'", "This Bill Can Not be Cancelled because the Patient with "
                                             "Registration No. P100 has already been discharged."},
        {"UPDATE billtr SET trid = 'T7' WHERE trid = 'T9'",
         "No Such Entry in Zu against the Registration No: P100 and Transaction ID: T9. Hence Could Not be "
         "Cancelled"},
        {"INSERT INTO billtr (trid, patno, dravsno, amt) VALUES ('T9', 'P100', 'S1', 0)",
         "More than One Entry exists in Zu against the Transaction ID: T9. Hence Could Not be Cancelled"},
        {"UPDATE billtr SET amt = 67 WHERE trid = 'T9'",
         "Mismatch Between Bill Amount in Zu and Dravolin, Hence Could Not be Cancelled"},
    };
    for (const Case &c : cases) {
        // Rebuilds the hospital side for each round, because the setup statements would otherwise
        // add up and an earlier refusal could hide a later one.
        hosp().execute(QStringLiteral("DELETE FROM bills"));
        hosp().execute(QStringLiteral("DELETE FROM billtr WHERE trid <> 'T8'"));
        hospExec("INSERT INTO bills (patno, discharge, locked) VALUES ('P100', 'N', '')");
        hospExec("INSERT INTO billtr (trid, patno, dravsno, qty, rate, amt) VALUES ('T9', 'P100', ' s1 ', 1, "
                 "67.2, 67.2)");
        hospExec(QString::fromLatin1(c.setup));
        // Two messages per round: the hospital's particular reason, then the general refusal.
        prompt.expectMessage(QString::fromLatin1(c.message));
        prompt.expectMessage(QStringLiteral("Bill linked with Zu, Hence could Not be Cancelled"));
        EXPECT_FALSE(cancel()) << c.setup;
        EXPECT_FALSE(mainCancelled()) << c.setup;
    }
    // With the link off, or for a purchase, the refusal has no message of its own.
    hosp().execute(QStringLiteral("UPDATE billtr SET amt = 67.2, trid = 'T9' WHERE dravsno LIKE '%s1%'"));
    hosp().execute(QStringLiteral("DELETE FROM billtr WHERE amt = 0"));
    // Turning the link off does not free a bill that already carries a transaction: it is still
    // refused, with the general message alone.
    setTun(QStringLiteral("sylinkzu"), QStringLiteral("N"));
    prompt.expectMessage(QStringLiteral("Bill linked with Zu, Hence could Not be Cancelled"));
    EXPECT_FALSE(cancel());
    expectUntouched();
}

TEST_P(CancelLinked, ReturnMatchesTheAmountWhateverItsSignAndItemDetailsZeroEveryRow)
{
    // Turns the saved sale into a return by changing its code in all four tables. Its amount is
    // negative here and positive in the hospital, so the check has to compare sizes without the
    // sign.
    conn().execute("UPDATE bill SET ramt = -67.2 WHERE billno = 'S1'");
    conn().execute("UPDATE bill SET tc = 'SR' WHERE billno = 'S1'");
    plantStock([&] { conn().execute("UPDATE billtr SET tc = 'SR' WHERE billno = 'S1'"); });
    conn().execute("UPDATE accounts SET tc = 'SR' WHERE billno = 'S1'");
    conn().execute("UPDATE billhd SET tc = 'SR' WHERE billno = 'S1'");
    EXPECT_TRUE(canCancelInHosp("T9", "P100", "S1", "SR", -67.2).done);
    // With item details every hospital row of the bill counts and is zeroed, whatever its transaction.
    setTun(QStringLiteral("syitmdetzu"), QStringLiteral("Y"));
    // The bill's hospital rows now add up to 73.2 under two transactions, and the cancellation
    // must still go through and zero both.
    hospExec(
        "INSERT INTO billtr (trid, patno, dravsno, qty, rate, amt) VALUES ('T10', 'P100', 'S1', 2, 3, 6)");
    EXPECT_EQ(cancelShown({QStringLiteral("S1"), QStringLiteral("SR")}, QStringLiteral("r"), recalc),
              CancelOutcome::Cancelled);
    // Whether LIKE tells capitals apart depends on the database, so both spellings are summed; a
    // row counted twice does no harm when zero is expected.
    EXPECT_EQ(hospAmt("S1") + hospAmt("s1"), 0);
    EXPECT_EQ(hospAmt("S0"), 5);
    // Without a transaction number nothing is cancelled on the hospital side, even though patient
    // and bill are given.
    EXPECT_FALSE(cancelInHosp("", "P100", "S1", recalc));
}

TEST_P(CancelLinked, FailingHospitalUpdateLeavesBothDatabasesUnchanged)
{
    recalc = [](const QString &, Connection &) {
        // The error's own text reaches the user, and both transactions have to be undone.
        throw AppError(ErrGeneral, QStringLiteral("service charges failed"));
    };
    prompt.expectMessage(QStringLiteral("service charges failed"));
    EXPECT_FALSE(cancel());
    expectUntouched();
}

TEST_P(CancelLinked, FailingMainCommitLeavesBothDatabasesUnchanged)
{
    makeCommitTrap(conn());
    // Sprung from within the cancellation, so the work runs through and it is the main commit that
    // fails. The hospital must not have been committed by then.
    recalc = [this](const QString &, Connection &) { springCommitTrap(conn()); };
    prompt.expectMessage(QString());
    EXPECT_FALSE(cancel());
    expectUntouched();
}

TEST_P(CancelLinked, FailingHospitalCommitIsReportedAsAPartialCancellation)
{
    makeCommitTrap(hosp());
    // The same trap on the hospital connection. The main database is already committed at that
    // point and cannot be undone, so the result counts as cancelled and a message tells of the
    // hospital's part.
    recalc = [](const QString &, Connection &h) { springCommitTrap(h); };
    prompt.expectMessage(QStringLiteral("Bill S1 is cancelled, but Zu could not save its cancellation"));
    EXPECT_TRUE(cancel());
    EXPECT_TRUE(mainCancelled());
    EXPECT_NEAR(hospAmt("s1"), 67.2, 0.001);
    // The bill stays cancelled here: a second try is refused.
    prompt.expectMessage(QStringLiteral("This Bill is already Cancelled..."));
    EXPECT_FALSE(cancel());
}

TEST_P(CancelLinked, HalfLinkedBillNeedsNoHospital)
{
    // A blank transaction number means not linked, even though the patient number is still there.
    conn().execute("UPDATE bill SET TRID = ' ' WHERE billno = 'S1'");
    // With the table gone a query on the hospital's rows would fail, so success shows that they
    // were not consulted.
    hosp().execute(QStringLiteral("DROP TABLE billtr"));
    EXPECT_TRUE(cancel());
    EXPECT_TRUE(mainCancelled());
}

} // namespace

DRAV_DB_TEST_KINDS(CancelLinked);
