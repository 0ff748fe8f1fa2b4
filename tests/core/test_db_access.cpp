/*
 * Exercises the database-access functions on a small table of codes, with branches on kind() where
 * PostgreSQL and SQLite behave differently. A statement's effects are followed through three
 * records: recentStatements() in memory, the query log file and the VUN_ERROR_REPORT table. The
 * lookup tests pass codes as a user might type them and check what comes back for a hit and for a
 * miss. The server-date tests compare getServerDate() with a clock read around it or in the same
 * transaction. The strict-read switch on Connection is static, so the test that turns it off has
 * to turn it on again.
 */
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/db/QueryLog.h"
#include "core/db/TableBuilder.h"
#include "support/ClockDays.h"
#include "support/DbTest.h"

#include <QFile>
#include <QThread>

using namespace drav;
using namespace drav::test;

// The tests count on the exact contents set up here: five rows, with 50 as the quantity in each.
// Adding a row means changing the expected counts and sums below.
class DbAccessTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because addTable(), conn() and app() are used straight after
        // it.
        DbTest::SetUp();
        // In each spec the text before the first comma is the column's name and the rest its SQL
        // definition, which may hold a comma itself, as decimal(20,3) does.
        addTable(QStringLiteral("tcodes"),
                 {QStringLiteral("code,code char(10) not null"), QStringLiteral("name,name varchar(40) null"),
                  QStringLiteral("qty,qty decimal(20,3) null")});
        // The names mix upper and lower case first letters to show up a byte-wise sort, and one
        // code holds a quote. The values are bound, so O'NEIL needs no escaping here.
        for (const auto &[code, name] : {std::pair{"CASH", "Cash"},
                                         {"SYISBILLTYPE", "Zydus"},
                                         {"AP1", "apollo"},
                                         {"O'NEIL", "O'Neil"},
                                         {"BNK", "Bank"}})
            conn().execute(QStringLiteral("insert into tcodes (code, name, qty) values (?, ?, 50)"),
                           {QString::fromUtf8(code), QString::fromUtf8(name)});
        // Settings loaded with the query log on, so a refused statement would show up if it were logged.
        app().tun.put({QStringLiteral("syenablelog"), QString(), QStringLiteral("Y")});
    }
    QString queryLog() const
    {
        // A log that can't be opened reads as an empty text, so a check that something is absent
        // also passes when no log has been written. The checks for text that must be present cover
        // that case.
        QFile f(app().qryLogPath);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    double errorRows()
    {
        // The table may not exist while nothing has been reported. Counting in a missing table
        // would itself be an error, so that state is answered with 0.
        return tableExists(conn(), QStringLiteral("VUN_ERROR_REPORT"))
                   ? scalar(QStringLiteral("select count(*) from VUN_ERROR_REPORT"))
                   : 0;
    }
};

TEST_P(DbAccessTest, OpenRecSetRefusesAnythingButSelectBeforeRunningIt)
{
    // The first two only read, yet they are refused too: one starts with a bracket, the other has
    // a line break instead of a blank after the word select.
    for (const char *sql : {"(select 1)", "select\n1", "delete from tcodes", "update tcodes set name='x'"}) {
        // Taken anew for each statement, so the comparison after the refusal covers that statement
        // alone.
        const QStringList before = recentStatements();
        try {
            openRecordset(QString::fromUtf8(sql));
            FAIL() << "accepted " << sql;
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), ErrGeneral);
            EXPECT_EQ(e.message(),
                      QStringLiteral("Error in open Recordset. Only select commands are allowed"));
        }
        EXPECT_EQ(recentStatements(), before);
        // simplified() turns the line break into a blank, so "select\n1" is searched for as
        // "select 1".
        EXPECT_FALSE(queryLog().contains(QString::fromUtf8(sql).simplified()));
    }
    // Had the delete been run before the refusal, the count would be 0 instead of 5.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from tcodes")), 5);

    // Leading blanks and mixed case are accepted, and the statement is recorded as it was written,
    // blanks included.
    const Recordset rs = openRecordset(QStringLiteral("  SeLeCt 1 as one"));
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(recentStatements().last(), QStringLiteral("  SeLeCt 1 as one"));
    EXPECT_TRUE(queryLog().contains(QStringLiteral("SeLeCt 1 as one")));
    EXPECT_TRUE(queryLog().contains(QStringLiteral("Time Taken")));
}

TEST_P(DbAccessTest, FailedQueryInsideATransactionIsReportedOnceAndThePassesOriginalError)
{
    {
        // There is no commit in this block, so leaving it rolls the insert back. The error row has
        // to outlive that.
        Transaction tx(conn());
        conn().execute(QStringLiteral("insert into tcodes (code, name) values ('NEW', 'New')"));
        try {
            // On PostgreSQL an error aborts the open transaction, and further statements on that
            // connection are refused until it is rolled back. The report therefore can't be
            // written through conn() at this point.
            openRecordset(QStringLiteral("select nosuchcolumn from tcodes"));
            FAIL() << "the query should fail";
        } catch (const DbError &e) {
            EXPECT_FALSE(e.message().isEmpty());
            EXPECT_EQ(e.sql(), QStringLiteral("select nosuchcolumn from tcodes"));
        }
        // On SQLite the row is looked for only after the rollback, further down.
        if (kind() == DbKind::Postgres) {
            // Written at once over its own connection: another session already sees it.
            auto other = openSecond();
            SqlResult r = other->run(QStringLiteral("select count(*) from VUN_ERROR_REPORT"));
            ASSERT_TRUE(r.next());
            EXPECT_EQ(r.value(0).toInt(), 1);
        }
    } // rolled back
    // Exactly one row: the failure was neither lost with the rollback nor reported a second time
    // when it ended.
    EXPECT_EQ(errorRows(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from tcodes where code='NEW'")), 0);
    SqlResult r = conn().run(QStringLiteral("select qryText, qryUser, QryDateTime from VUN_ERROR_REPORT"));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("select nosuchcolumn from tcodes"));
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("TESTER"));
    // Only the day is kept, so the time part is midnight.
    EXPECT_EQ(toDateTime(r.value(2)).time(), QTime(0, 0));
    r.finish();
    QFile err(app().errLogPath);
    ASSERT_TRUE(err.exists());
    // The mask picks out the two read bits, so the test fails if group or others may read the
    // file, whatever the owner's rights are.
    EXPECT_EQ(err.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

// The failure is raised for the form's guard to show; nothing shows it before (it would be shown twice).
TEST_P(DbAccessTest, ExecQueryRaisesItsOwnMessageAndShowsNothingItself)
{
    try {
        execQuery(QStringLiteral("update tcodes set nosuch = 1"));
        FAIL();
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), ErrGeneral);
        // Only the start is compared, because the text after it may differ between the database
        // kinds.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Error has ocurred in execution query ")));
    }
    execQuery(QStringLiteral("update tcodes set name = ? where code = ?"),
              {QStringLiteral("C"), QStringLiteral("CASH")});
    EXPECT_EQ(errorRows(), 0); // failed action statements are not reported
}

// A statement run while another result is still being read ends that result on PostgreSQL, whose rows are
// streamed; reading on must fail loudly on both kinds instead of stopping short. Rows read to the end, or a
// result not read on, are no fault.
TEST_P(DbAccessTest, ReadingOnAfterAnotherStatementFailsInsteadOfLosingRows)
{
    const QString all = QStringLiteral("select code from tcodes order by code");
    for (const bool strict : {true, false}) {
        SCOPED_TRACE(strict ? "strict reads (the tests)" : "the program");
        // This is a setting of the class, not of one connection, so it stays in force for later
        // tests until it is set back after the loop.
        Connection::setStrictResultReads(strict);
        SqlResult r = conn().run(all);
        ASSERT_TRUE(r.next());
        conn()
            .run(QStringLiteral("select name from tcodes where code = ?"), {QStringLiteral("CASH")})
            .finish();
        // Of the four combinations only SQLite with strict reads off may go on reading. Strict
        // mode makes SQLite fail where PostgreSQL would, so such a mistake shows up on either
        // kind.
        if (strict || kind() == DbKind::Postgres)
            EXPECT_THROW(r.next(), DbError);
        else
            EXPECT_TRUE(r.next()) << "SQLite keeps the rows";
    }
    Connection::setStrictResultReads(true);
    {
        SqlResult r = conn().run(all);
        int rows = 0;
        while (r.next())
            ++rows;
        EXPECT_EQ(rows, 5);
        conn().execute(QStringLiteral("update tcodes set qty = 1"));
        EXPECT_FALSE(r.next()) << "a result read to its end stays ended";
    }
    {
        SqlResult r = conn().run(all);
        ASSERT_TRUE(r.next());
        // The value is taken out before the next statement runs, and is still good afterwards
        // although the result is not read on.
        const QString first = toText(r.value(0));
        EXPECT_NO_THROW(conn().execute(QStringLiteral("update tcodes set qty = 2")));
        EXPECT_EQ(first.trimmed(), QStringLiteral("AP1"));
    }
    // Five rows at 2 make 10, which shows that the update took effect while the other result was
    // still open.
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty) from tcodes")), 10);
}

// Many codes' names in one statement, whatever their case or trailing blanks; an unknown code is absent.
TEST_P(DbAccessTest, CodeFieldsOfManyCodesInOneStatement)
{
    // Four codes go in and two entries come out: "CASH " and "CASH" fall together under the
    // trimmed key, and NONE gets no entry.
    const QHash<QString, QString> names = getCodeFields(
        {QStringLiteral("CASH "), QStringLiteral("AP1"), QStringLiteral("NONE"), QStringLiteral("CASH")},
        QStringLiteral("tcodes"), QStringLiteral("name"));
    EXPECT_EQ(names.size(), 2);
    EXPECT_EQ(names.value(QStringLiteral("CASH")), QStringLiteral("Cash"));
    EXPECT_EQ(names.value(QStringLiteral("AP1")), QStringLiteral("apollo"));
    // An empty list of codes has to give an empty result, not an error from an empty SQL list.
    EXPECT_TRUE(getCodeFields({}, QStringLiteral("tcodes"), QStringLiteral("name")).isEmpty());
}

TEST_P(DbAccessTest, CodeLookupsIgnoreCaseAndTrailingBlanks)
{
    EXPECT_EQ(lookupValue(QStringLiteral("code"), QStringLiteral("CASH "), QStringLiteral("tcodes"),
                          QStringLiteral("name")),
              QStringLiteral("Cash"));
    EXPECT_EQ(lookupValue(QStringLiteral("code"), QStringLiteral("syisbilltype"), QStringLiteral("tcodes"),
                          QStringLiteral("name")),
              QStringLiteral("Zydus"));
    EXPECT_EQ(lookupValue(QStringLiteral("code"), QStringLiteral("cash"), QStringLiteral("tcodes"),
                          QStringLiteral("name"), QString(), QString(), nullptr, QStringLiteral("name"),
                          QStringLiteral("CASH")),
              QStringLiteral("Cash"));
    // The three lookups treat a miss differently: lookupValue() gives an empty text, while
    // getFieldValue() and getCodeField() hand back the code they were given, as with "none" and
    // "ZZZ" below.
    EXPECT_EQ(lookupValue(QStringLiteral("code"), QStringLiteral("nothing"), QStringLiteral("tcodes"),
                          QStringLiteral("name")),
              QString());
    // A hit returns the stored spelling, so "cash" becomes "CASH".
    EXPECT_EQ(getFieldValue(KeyKind::Text, QStringLiteral("cash"), QStringLiteral("code"),
                            QStringLiteral("tcodes")),
              QStringLiteral("CASH"));
    EXPECT_EQ(getFieldValue(KeyKind::Text, QStringLiteral("none"), QStringLiteral("code"),
                            QStringLiteral("tcodes")),
              QStringLiteral("none"));
    EXPECT_EQ(getCodeField(QStringLiteral("bnk"), QStringLiteral("tcodes"), QStringLiteral("name")),
              QStringLiteral("Bank"));
    EXPECT_EQ(getCodeField(QStringLiteral("ZZZ"), QStringLiteral("tcodes"), QStringLiteral("name")),
              QStringLiteral("ZZZ"));

    // A code is looked up as typed: a quote is a character like any other, the trailing blanks go and the
    // column ignores case.
    for (const char *typed : {"O'NEIL", "o'neil", "O'Neil  "})
        EXPECT_FALSE(isRecAbsent(KeyKind::Text, QString::fromUtf8(typed), QStringLiteral("code"),
                                 QStringLiteral("tcodes")))
            << typed;
    EXPECT_TRUE(isRecAbsent(KeyKind::Text, QStringLiteral("O`NEIL"), QStringLiteral("code"),
                            QStringLiteral("tcodes")))
        << "a backtick is another code";
    // A numeric key arrives as text too. 50 is found because the rows hold that quantity.
    QString amount = QStringLiteral("50");
    EXPECT_FALSE(isRecAbsent(KeyKind::Number, amount, QStringLiteral("qty"), QStringLiteral("tcodes")));
    QString notANumber = QStringLiteral("1 or 1=1");
    // Text that is no number raises an error; it is not answered as an absent record.
    EXPECT_THROW(isRecAbsent(KeyKind::Number, notANumber, QStringLiteral("qty"), QStringLiteral("tcodes")),
                 AppError);

    // The lower-case pattern has to find Cash on both kinds, and it fits no other of the five
    // names.
    const Recordset like =
        openRecordset(QStringLiteral("select name from tcodes where name LIKE ?"), {QStringLiteral("ca%")});
    ASSERT_EQ(like.recordCount(), 1);
    EXPECT_EQ(like.text(QStringLiteral("name")), QStringLiteral("Cash"));
    Recordset ordered = openRecordset(
        QStringLiteral("select name from tcodes where name in ('apollo','Zydus') order by name"));
    ASSERT_EQ(ordered.recordCount(), 2);
    // A plain byte order would put Zydus first, since capital letters sort before small ones
    // there.
    EXPECT_EQ(ordered.text(QStringLiteral("name")), QStringLiteral("apollo"));
}

TEST_P(DbAccessTest, NamesAreCheckedAgainstTheRegistry)
{
    QString v = QStringLiteral("x");
    // Table and column names become part of the SQL text and can't be bound like values, so a name
    // that is not registered is refused with an error.
    EXPECT_THROW(
        isRecAbsent(KeyKind::Text, v, QStringLiteral("code"), QStringLiteral("tcodes; drop table tcodes")),
        AppError);
    EXPECT_THROW(lookupValue(QStringLiteral("code"), v, QStringLiteral("tcodes"),
                             QStringLiteral("name from tcodes --")),
                 AppError);
    // Also shows that the drop inside the forged table name was not carried out.
    EXPECT_TRUE(tableHasRows(QStringLiteral("tcodes")));
    EXPECT_FALSE(tableHasRows(QStringLiteral("no_such_table")));
    // A registered table missing from the database answers false, even inside a transaction.
    SchemaRegistry::instance().addTable(
        tableFromSpecs(QStringLiteral("tmissing"), {QStringLiteral("a,a int")}));
    Transaction tx(conn());
    EXPECT_FALSE(tableHasRows(QStringLiteral("tmissing")));
    // On PostgreSQL a failed select on the missing table would have aborted the transaction, and
    // this insert would fail. That it goes in and commits proves the check raised no error in the
    // database.
    conn().execute(QStringLiteral("insert into tcodes (code) values ('AFTER')"));
    tx.commit();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from tcodes where code='AFTER'")), 1);
}

TEST_P(DbAccessTest, ServerDateIsNowToTheSecond)
{
    const QDateTime d = getServerDate();
    EXPECT_EQ(d.time().msec(), 0);
    EXPECT_LT(std::abs(d.secsTo(QDateTime::currentDateTime())), 5);
}

// The server's clock is cut to the second, never rounded up into the next second (or day). Inside one
// transaction PostgreSQL's clock stands still, so the full value can be compared with what was returned.
TEST_P(DbAccessTest, ServerDateCutsTheFractionOfASecond)
{
    // Twenty passes 37 ms apart spread the readings over about three quarters of a second, so
    // different fractions are met, late ones among them.
    for (int i = 0; i < 20; ++i) {
        if (kind() == DbKind::Postgres) {
            Transaction tx(conn());
            // The clock is read as text: the driver rounds microseconds to milliseconds, which at .9995
            // is already the next second.
            SqlResult q =
                conn().run(QStringLiteral("select to_char(LOCALTIMESTAMP, 'YYYY-MM-DD\"T\"HH24:MI:SS')"));
            ASSERT_TRUE(q.next());
            const QDateTime cut = QDateTime::fromString(q.value(0).toString(), Qt::ISODate);
            // Ends this result before getServerDate() uses the same connection.
            q.finish();
            ASSERT_TRUE(cut.isValid());
            EXPECT_EQ(getServerDate(&conn()), cut) << "pass " << i;
        } else {
            QDateTime before = QDateTime::currentDateTime();
            const QDateTime d = getServerDate(&conn());
            const QDateTime after = QDateTime::currentDateTime();
            // The returned time has no fraction, so the lower bound must lose its own:
            // 10:00:00.700 would otherwise count as later than a correct 10:00:00. The upper bound
            // can keep its fraction.
            before.setTime(QTime(before.time().hour(), before.time().minute(), before.time().second()));
            EXPECT_LE(before, d);
            EXPECT_LE(d, after);
        }
        QThread::msleep(37);
    }
}

// A failed statement is dated by the database server's day (one machine's clock in these tests).
TEST_P(DbAccessTest, ErrorReportTakesTheServersDate)
{
    // The day is read from the server over the test's connection, so the row is compared with the
    // same clock that dated it.
    const ClockDays days([this] { return getServerDate(&conn()).date(); });
    EXPECT_THROW(openRecordset(QStringLiteral("select nosuchcolumn from tcodes")), DbError);
    SqlResult r = conn().run(QStringLiteral("select QryDateTime from VUN_ERROR_REPORT"));
    ASSERT_TRUE(r.next());
    const QDateTime dated = toDateTime(r.value(0));
    EXPECT_TRUE(days.hold(dated.date()));
    EXPECT_EQ(dated.time(), QTime(0, 0));
}

DRAV_DB_TEST_KINDS(DbAccessTest);
