/*
 * Checks that saving a bill can keep numbered copies of its bill row and its item rows in history
 * tables. Each test starts from two bills sharing the number CA0001 under different codes, so a
 * copy or a count that ignored the code would show. Bill rows and item rows are copied by separate
 * calls, each with its own version count, and the caller's transaction decides whether the copies
 * stay.
 */
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/schema/Schema.h"
#include "support/DbTest.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

class BillHistory : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        expectQuiet(upgradeSchema(conn()));
        addBill(QStringLiteral("CA0001"), QStringLiteral("SA"));
        addBill(QStringLiteral("CA0001"), QStringLiteral("SR"));
    }
    void addBill(const QString &no, const QString &tc)
    {
        rows::bill(no, tc)
            .name("Ravi Kumar")
            .amt(250.5)
            .date(QDateTime(QDate(2024, 4, 15), QTime(10, 30)))
            .set("ADD4", "Lane 4")
            .insert(conn());
        // Two item rows per bill, with quantities 2 and 4, let the tests see that one copy takes
        // both rows under one version.
        for (int sno = 1; sno <= 2; ++sno)
            rows::billtr(no, tc, QStringLiteral("IT%1").arg(sno))
                .sno(sno)
                .qty(2.0 * sno)
                .desc("Strip")
                .set("narr", "after food")
                .insert(conn());
    }
    // Gives the versions as whole tenths, so 1.1 reads as 11 and the lists compare exactly despite
    // binary fractions. The table name goes into the text because SQL cannot bind it; the code is
    // bound.
    QList<int> versionsTenths(const QString &table, const QString &tc)
    {
        QList<int> out;
        SqlResult q =
            conn().run(QStringLiteral("SELECT ver FROM %1 WHERE tc = ? ORDER BY ver").arg(table), {tc});
        while (q.next())
            out << qRound(q.value(0).toDouble() * 10);
        return out;
    }
};

TEST_P(BillHistory, ElevenCopiesCountInTenths)
{
    EXPECT_FALSE(hasBillHistory(conn(), QStringLiteral("CA0001"), TxCode::Sale));
    // Eleven copies run from 1.0 through 1.9 to 2.0, so the step past the ninth tenth is covered
    // too.
    for (int i = 0; i < 11; ++i) {
        Transaction save(conn()); // the bill form's save
        copyBillToHistory(conn(), QStringLiteral("CA0001"), QStringLiteral("SA"));
        save.commit();
    }
    EXPECT_EQ(versionsTenths(QStringLiteral("Manulbill_Trigger_History"), QStringLiteral("SA")),
              (QList<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    // The trailing blank in the number must not hide the history.
    EXPECT_TRUE(hasBillHistory(conn(), QStringLiteral("CA0001 "), TxCode::Sale));

    // Another transaction code and the item table count on their own.
    EXPECT_DOUBLE_EQ(copyBillToHistory(conn(), QStringLiteral("CA0001"), QStringLiteral("SR")), 1.0);
    EXPECT_DOUBLE_EQ(copyBilltrToHistory(conn(), QStringLiteral("CA0001"), QStringLiteral("SA")), 1.0);
    EXPECT_DOUBLE_EQ(copyBilltrToHistory(conn(), QStringLiteral("CA0001"), QStringLiteral("SA")), 1.1);
    // Each version stands twice, once per item row: two copies of two rows give 10, 10, 11, 11.
    EXPECT_EQ(versionsTenths(QStringLiteral("billtr_History"), QStringLiteral("SA")),
              (QList<int>{10, 10, 11, 11}));
}

TEST_P(BillHistory, CopyCarriesTheRowsUserAndSession)
{
    // The copy calls take no user or session, so both are set in the shared application state
    // beforehand.
    app().userName = QStringLiteral("MEENA");
    app().sessionId = QStringLiteral("S0000042");
    copyBillToHistory(conn(), QStringLiteral("CA0001"), QStringLiteral("SA"));
    copyBilltrToHistory(conn(), QStringLiteral("CA0001"), QStringLiteral("SA"));
    SqlResult q = conn().run(QStringLiteral("SELECT name, amt, \"date\", modifyuser, machinename, HistDate "
                                            "FROM Manulbill_Trigger_History"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Ravi Kumar"));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 250.5);
    EXPECT_TRUE(q.value(2).toString().startsWith(QLatin1String("2024-04-15")));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("MEENA"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("S0000042"));
    EXPECT_FALSE(q.value(5).isNull());
    // One row only: the SR bill of the same number was not copied.
    EXPECT_FALSE(q.next());
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT count(*) FROM billtr_History WHERE \"desc\" = 'Strip' AND narr = 'after food' "
                  "AND machinename = 'S0000042'")),
              2);
}

TEST_P(BillHistory, NoRowsNoVersionAndFailureFailsTheSave)
{
    EXPECT_DOUBLE_EQ(copyBillToHistory(conn(), QStringLiteral("NOSUCH"), QStringLiteral("SA")), 0.0);
    EXPECT_DOUBLE_EQ(copyBillToHistory(conn(), QStringLiteral("CA0001"), QStringLiteral("SA")), 1.0);

    // A copy that cannot be written takes the save down with it: the save's own change is not kept.
    conn().execute(QStringLiteral("ALTER TABLE billtr_History RENAME TO billtr_History_away"));
    {
        // The block ends without a commit, so leaving it rolls back the update and the bill copy
        // made as 1.1. The amounts are read after it because PostgreSQL refuses further statements
        // in a transaction where one has failed.
        Transaction save(conn());
        conn().execute(QStringLiteral("UPDATE bill SET amt = 1 WHERE billno = 'CA0001' AND TC = 'SA'"));
        EXPECT_DOUBLE_EQ(copyBillToHistory(conn(), QStringLiteral("CA0001"), QStringLiteral("SA")), 1.1);
        EXPECT_THROW(copyBilltrToHistory(conn(), QStringLiteral("CA0001"), QStringLiteral("SA")), DbError);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT amt FROM bill WHERE billno = 'CA0001' AND TC = 'SA'")), 250.5);
    EXPECT_EQ(versionsTenths(QStringLiteral("Manulbill_Trigger_History"), QStringLiteral("SA")),
              QList<int>{10});
}

DRAV_DB_TEST_KINDS(BillHistory);
