/*
 * Pins how document and patient numbers are drawn. newDocNo advances the kind's row in counter,
 * tests the number against the rows and records that already use it, and depending on the kind
 * tries further numbers or refuses. Rows are mostly planted and checked through conn() while
 * newDocNo draws through hosp(), so both connections have to reach the same database. The daily
 * and patient numbers are instead worked out from the registrations and the group.
 */
#include "SharedFixtures.h"

#include "core/AppError.h"
#include "core/numbering/DocNo.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/PatientNo.h"

using namespace drav;
using namespace drav::test;

namespace {

class DocNo : public NumberingTest {
protected:
    QString counterValue(const QString &kind)
    {
        return text(
            QStringLiteral("SELECT %1 FROM counter WHERE name = ?").arg(conn().dialect().quoteIdent("value")),
            {kind});
    }
    // Uses up a run of consecutive numbers: R0001 with a count of 6 takes R0001 to R0006. Table
    // and column names cannot be bound as parameters, so they are put into the text, and the
    // number is bound.
    void takeNumbers(const QString &table, const QString &column, QString from, int count)
    {
        for (int i = 0; i < count; ++i, from = nextCode(from))
            plantStock([&] {
                conn().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column), {from});
            });
    }
    // A registration takes two rows: bills gives the patient number its date, and billtr ties it
    // to service SV1. The group hangs on that service, so a test that wants the registration
    // counted for a group also inserts SV1 into service.
    void addRegistration(const QString &patno, const QDateTime &when)
    {
        conn().execute(QStringLiteral("INSERT INTO bills (patno, typ, bdate) VALUES (?, 'O', ?)"),
                       {patno, when});
        plantStock([&] {
            conn().execute(QStringLiteral("INSERT INTO billtr (patno, icode) VALUES (?, 'SV1')"), {patno});
        });
    }
};

TEST_P(DocNo, HandsOutTheNextNumberAndRecordsIt)
{
    addDocCounter(QStringLiteral("OPD"), QStringLiteral("OP0009"));
    // The kind is found despite the leading blank and the small letters.
    const DrawnDocNo drawn = newDocNo(QStringLiteral(" opd"), &hosp());
    EXPECT_EQ(drawn.number, QStringLiteral("OP0010"));
    EXPECT_EQ(drawn.previous, QStringLiteral("OP0009"));
    EXPECT_EQ(counterValue(QStringLiteral("OPD")), QStringLiteral("OP0010"));
    // The record of a number handed out is the kind followed by the number, OPD and OP0010.
    EXPECT_EQ(text(QStringLiteral("SELECT TID FROM COUNTERDETAIL")), QStringLiteral("OPDOP0010"));
    EXPECT_EQ(text(QStringLiteral("SELECT SESSIONID FROM COUNTERDETAIL")), QStringLiteral("S0000001"));
}

TEST_P(DocNo, MissingCounterRowIsAnError)
{
    try {
        newDocNo(QStringLiteral("XYZ"), &hosp());
        ADD_FAILURE();
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), ErrGeneral);
        EXPECT_EQ(e.message(), QStringLiteral("No counter definition for (XYZ)."));
    }
    // The failed draw leaves no record of a number handed out.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM COUNTERDETAIL")), 0);
}

TEST_P(DocNo, ReceiptRetriesFiveNumbersThenFails)
{
    addDocCounter(QStringLiteral("RCP"), QStringLiteral("R0000"));
    // The first number tried is R0001 and five retries reach R0006, so six taken rows are just
    // enough to make the draw fail.
    takeNumbers(QStringLiteral("PAYMENT"), QStringLiteral("RECTNO"), QStringLiteral("R0001"), 6);
    try {
        newDocNo(QStringLiteral("RCP"), &hosp());
        ADD_FAILURE();
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), ErrGeneral);
        EXPECT_EQ(e.message(),
                  QStringLiteral("SORRY NO NEW RECEIPT NO. CAN BE GENERATED.CURRENT RECEIPT NO IS R0006 AND "
                                 "THIS NO. IS ALREADY THERE IN TRANSACTION.   PLEASE CONSULT YOUR SYSTEM "
                                 "ADMINISTRATOR IMMEDIATELY. "));
    }
    // The first advance stays stored although the draw failed. The next draw therefore begins at
    // R0002, and its third retry reaches R0005.
    EXPECT_EQ(counterValue(QStringLiteral("RCP")), QStringLiteral("R0001"));
    // Freed one further on: the retry finds it and stores it.
    conn().execute(QStringLiteral("DELETE FROM PAYMENT WHERE RECTNO = 'R0005'"));
    EXPECT_EQ(newDocNo(QStringLiteral("RCP"), &hosp()).number, QStringLiteral("R0005"));
    EXPECT_EQ(counterValue(QStringLiteral("RCP")), QStringLiteral("R0005"));
}

TEST_P(DocNo, TransactionIdsJumpInPassesOfFifty)
{
    addDocCounter(QStringLiteral("TRI"), QStringLiteral("T0000"));
    // T0001 to T0061 are taken. T0001 and T0051 are both among them, so two jumps of fifty lead to
    // T0101, and T0062 to T0100 are passed over although free.
    takeNumbers(QStringLiteral("billtr"), QStringLiteral("TRID"), QStringLiteral("T0001"), 61);
    EXPECT_EQ(newDocNo(QStringLiteral("TRI"), &hosp()).number, QStringLiteral("T0101"));
    EXPECT_EQ(counterValue(QStringLiteral("TRI")), QStringLiteral("T0101"));
}

TEST_P(DocNo, NumberHandedOutBeforeIsSkipped)
{
    addDocCounter(QStringLiteral("TRI"), QStringLiteral("T0000"));
    // No billtr row uses T0001 here; the record alone is enough to have it skipped.
    conn().execute(QStringLiteral("INSERT INTO COUNTERDETAIL (TID) VALUES ('TRIT0001')"));
    EXPECT_EQ(newDocNo(QStringLiteral("TRI"), &hosp()).number, QStringLiteral("T0002"));
}

TEST_P(DocNo, UncheckedKindAndVoucherKind)
{
    addDocCounter(QStringLiteral("UNA"), QStringLiteral("U01"));
    addDocCounter(QStringLiteral("JV"), QStringLiteral("JV000001"));
    // This takes the very next voucher number. Unlike a receipt, the JV kind is refused at once:
    // the message names JV000002, with no later number tried.
    addVoucherRow(QStringLiteral("JV000002"), QStringLiteral("JV"), QDate(2019, 3, 5));
    EXPECT_EQ(newDocNo(QStringLiteral("UNA"), &hosp()).number, QStringLiteral("U02"));
    try {
        newDocNo(QStringLiteral("JV"), &hosp());
        ADD_FAILURE();
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral(
            "SORRY NO NEW VOUCHER NO. CAN BE GENERATED FOR COUNTER JV.CURRENT TRANSACTION NO. IS JV000002")));
    }
}

TEST_P(DocNo, UsedUpSeriesIsRefused)
{
    addDocCounter(QStringLiteral("UNA"), QStringLiteral("U99"));
    EXPECT_THROW(newDocNo(QStringLiteral("UNA"), &hosp()), AppError);
    // The refusal leaves the counter where it was, so a repeated call is refused again and does
    // not start over.
    EXPECT_EQ(counterValue(QStringLiteral("UNA")), QStringLiteral("U99"));
}

TEST_P(DocNo, DailyGeneralNumbersRestartEveryDay)
{
    setTun(QStringLiteral("sydailrsop"), QStringLiteral("Y"));
    conn().execute(QStringLiteral("INSERT INTO service (code, grp) VALUES ('SV1', 'G1')"));
    const QDate day(2019, 10, 30);
    // No counter row for GEN was added: the number is the date as 191030 and a three-digit run,
    // which starts at 001 while the day has no registrations.
    EXPECT_EQ(newDocNo(QStringLiteral("GEN"), &hosp(), day, QStringLiteral("G1")).number,
              QStringLiteral("191030001"));
    // The day runs up to but not including the next midnight: 23:59:30 counts, so 007 leads to
    // 008, while the higher runs 050 and 090 belong to the neighbouring days.
    addRegistration(QStringLiteral("191030007"), QDateTime(day, QTime(23, 59, 30)));
    addRegistration(QStringLiteral("191029050"), QDateTime(day.addDays(-1), QTime(12, 0)));
    addRegistration(QStringLiteral("191031090"), QDateTime(day.addDays(1), QTime(0, 0)));
    EXPECT_EQ(newDocNo(QStringLiteral("GEN"), &hosp(), day, QStringLiteral("G1")).number,
              QStringLiteral("191030008"));
}

TEST_P(DocNo, PatientNumberWithGroupSuffix)
{
    setTun(QStringLiteral("syopnumfmt"), QStringLiteral("NXXXXX"));
    conn().execute(QStringLiteral("INSERT INTO Dmast (Code, sufx) VALUES ('G2', 'K')"));
    // The group's suffix K takes the place of the N, and the five X places hold the running
    // number.
    EXPECT_EQ(newPatientNo(QDate(2019, 10, 30), QStringLiteral("G2")), QStringLiteral("K00001"));
    setTun(QStringLiteral("syopnumfmt"), QStringLiteral("YMDXXX"));
    conn().execute(QStringLiteral("INSERT INTO service (code, grp) VALUES ('SV1', 'G2')"));
    // In this format SJU is the prefix for 30 October 2019, and 999 is the last number three
    // running digits can hold.
    addRegistration(QStringLiteral("SJU999"), QDateTime(QDate(2019, 10, 30), QTime(9, 0)));
    // The day's running numbers are used up: refused, never wrapped to 000.
    EXPECT_THROW(newPatientNo(QDate(2019, 10, 30), QStringLiteral("G2")), AppError);
}

DRAV_DB_TEST_KINDS(DocNo);

} // namespace
