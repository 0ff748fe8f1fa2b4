/*
 * Checks what a failed statement leaves behind and that the values bound to it don't show there.
 * EchoedValues feeds sample driver texts to withoutEchoedValues() without a database.
 * DbErrorLogTest makes real statements fail and then looks at the exception, the error file and
 * the VUN_ERROR_REPORT table, and also at the source position an error carries. The last test
 * creates a SQLite file of its own and checks who may read or write it.
 */
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/DbAccess.h"
#include "core/db/QueryLog.h"
#include "core/db/RowWriter.h"
#include "core/db/TableBuilder.h"
#include "support/DbTest.h"

#include <QFile>
#include <QTemporaryDir>

using namespace drav;
using namespace drav::test;

// What the PostgreSQL driver hands back, values and all; what is left must say what failed and nothing more.
struct EchoCase {
    const char *driverText;
    const char *kept;   // must remain
    const char *marker; // must be gone
};

// Derives from the plain gtest class and not from DbTest, so these cases need no connection.
class EchoedValues : public ::testing::TestWithParam<EchoCase> {};

TEST_P(EchoedValues, AreStrippedAndTheFailureStays)
{
    const QString out = withoutEchoedValues(QString::fromUtf8(GetParam().driverText));
    // Both checks are needed: an empty text would pass the second one, and an unchanged text would
    // pass the first.
    EXPECT_TRUE(out.contains(QString::fromUtf8(GetParam().kept))) << out.toStdString();
    EXPECT_FALSE(out.contains(QString::fromUtf8(GetParam().marker))) << out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    DriverTexts, EchoedValues,
    ::testing::Values(
        EchoCase{"ERROR:  duplicate key value violates unique constraint \"tlog_code\"\nDETAIL:  Key "
                 "(code)=(K1VALUE) "
                 "already exists.\n(23505) QPSQL: Unable to create query",
                 "(23505)", "K1VALUE"},
        EchoCase{
            "ERROR:  invalid input syntax for type numeric: \"Hunter2Secret\"\nLINE 1: EXECUTE qpsqlpstmt_7 "
            "('Hunter2Secret')\n                                 ^\n(22P02) QPSQL: Unable to create query",
            "invalid input syntax for type numeric", "Hunter2Secret"},
        EchoCase{"ERROR:  value \"99999999999\" is out of range for type integer\n(22003)", "out of range",
                 "99999999999"},
        EchoCase{"ERROR:  column \"nosuch\" does not exist\nLINE 1: select nosuch from t where a = 'Lit3ral'",
                 "column \"nosuch\" does not exist", "Lit3ral"},
        // SQLite names no values: its text is kept whole.
        EchoCase{"UNIQUE constraint failed: tlog.code Unable to fetch row",
                 "UNIQUE constraint failed: tlog.code Unable to fetch row", "K1VALUE"}));

// One row with the code K1VALUE is in place before each test, so a second insert of that code
// clashes, and the expected row counts start from 1.
class DbErrorLogTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addTable(QStringLiteral("tlog"), {QStringLiteral("code,code char(10) not null"),
                                          QStringLiteral("qty,qty decimal(20,3) null")});
        // The clash comes from this index; the column definition alone only forbids null.
        conn().execute(QStringLiteral("create unique index tlog_code on tlog (code)"));
        conn().execute(QStringLiteral("insert into tlog (code, qty) values ('K1VALUE', 1)"));
        app().tun.put({QStringLiteral("syenablelog"), QString(), QStringLiteral("Y")});
    }
    QString errorFile() const
    {
        QFile f(app().errLogPath);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    double reportRowsWith(const QString &marker)
    {
        // Looks in the statement text and in the error description, since a value could show up in
        // either. The marker is bound twice, once for each placeholder.
        return scalar(
            QStringLiteral(
                "select count(*) from VUN_ERROR_REPORT where qryText like ? or ErrDescription like ?"),
            {QLatin1Char('%') + marker + QLatin1Char('%'), QLatin1Char('%') + marker + QLatin1Char('%')});
    }
};

TEST_P(DbErrorLogTest, FailedStatementsLogPlaceholdersAndTheFailureButNoValue)
{
    // A key clash through the row writer: the driver's DETAIL names the value.
    UpdateCollection dup;
    addUpdCol(dup, QStringLiteral("code"), QStringLiteral("K1VALUE"));
    try {
        writeTableRow(QStringLiteral("tlog"), WriteMode::Insert, dup);
        FAIL() << "the clash should fail";
    } catch (const AppError &e) {
        EXPECT_FALSE(e.message().contains(QStringLiteral("K1VALUE"))) << e.message().toStdString();
    }
    // A bound text where a number belongs: PostgreSQL echoes the bound statement with its value.
    const QString secret = QStringLiteral("Hunter2Secret");
    try {
        openRecordset(QStringLiteral("select code from tlog where qty = ?"), {secret});
        // Reaching this line is right only on SQLite, which compares a number with a text without
        // complaint. On PostgreSQL the line above has to throw.
        EXPECT_EQ(kind(), DbKind::Sqlite) << "PostgreSQL refuses a text compared with a number";
    } catch (const DbError &e) {
        EXPECT_FALSE(e.message().contains(secret)) << e.message().toStdString();
    }

    const QString log = errorFile();
    // Proves that the file was written and read. Without it, the two checks for missing values
    // would also pass on an empty log.
    EXPECT_TRUE(log.contains(QStringLiteral("insert into tlog (code) values (?)"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("K1VALUE"))) << log.toStdString();
    EXPECT_FALSE(log.contains(secret)) << log.toStdString();
    // Limited to PostgreSQL because the second statement fails only there and 23505 is its code
    // for a unique violation.
    if (kind() == DbKind::Postgres) {
        EXPECT_TRUE(log.contains(QStringLiteral("(23505)"))) << "the error code stays";
        EXPECT_TRUE(log.contains(QStringLiteral("select code from tlog where qty = ?")));
    }
    ASSERT_TRUE(tableExists(conn(), QStringLiteral("VUN_ERROR_REPORT")));
    // At least one and not an exact number, because the number of failed statements differs
    // between the kinds.
    EXPECT_GE(scalar(QStringLiteral("select count(*) from VUN_ERROR_REPORT")), 1);
    EXPECT_EQ(reportRowsWith(QStringLiteral("K1VALUE")), 0);
    EXPECT_EQ(reportRowsWith(secret), 0);
}

TEST_P(DbErrorLogTest, ATextHoldingANulCharacterIsRefusedOnBothKinds)
{
    // The NUL is joined in as a QChar, so the text really has five characters and does not end
    // after AB.
    const QString withNul = QStringLiteral("AB") + QChar(0) + QStringLiteral("CD");
    try {
        conn().execute(QStringLiteral("insert into tlog (code, qty) values (?, 2)"), {withNul});
        FAIL() << "stored a NUL";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NUL character"))) << e.message().toStdString();
    }
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("code"), withNul);
    // The row writer is a second way into the table and has to refuse the text as well.
    EXPECT_THROW(writeTableRow(QStringLiteral("tlog"), WriteMode::Insert, cols), AppError);
    // Still only the row from SetUp(): nothing was stored, not even a text cut off at AB.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from tlog")), 1);
    // An ordinary text still goes in.
    conn().execute(QStringLiteral("insert into tlog (code, qty) values (?, 2)"), {QStringLiteral("ABCD")});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from tlog")), 2);
}

// An error records where it was raised: the throwing line, not the error class's own constructor, and for
// a refused statement the database layer that ran it.
TEST_P(DbErrorLogTest, AnErrorRecordsWhereItWasRaised)
{
    const auto fileOf = [](const AppError &e) { return QString::fromUtf8(e.where().file_name()); };
    // The throw has to stay exactly two lines below this one. A line added between them, even a
    // comment, makes the expected number wrong.
    const int line = __LINE__ + 2;
    try {
        throw AppError(ErrGeneral, QStringLiteral("x"));
    } catch (const AppError &e) {
        EXPECT_TRUE(fileOf(e).endsWith(QStringLiteral("test_db_errors.cpp"))) << fileOf(e).toStdString();
        EXPECT_EQ(int(e.where().line()), line);
    }
    try {
        conn().execute(QStringLiteral("insert into tlog (code, qty) values ('K1VALUE', 2)"));
        ADD_FAILURE() << "a duplicate key was stored";
    } catch (const DbError &e) {
        // The statement was called from this file, but the error names the source file in which
        // the database layer raised it.
        EXPECT_TRUE(fileOf(e).endsWith(QStringLiteral("Connection.cpp"))) << fileOf(e).toStdString();
    }
}

DRAV_DB_TEST_KINDS(DbErrorLogTest);

TEST(SqliteFile, ANewDatabaseAndItsJournalFilesAreTheOwnersOnly)
{
    // Declared outside the inner block, so the connection is closed before the directory and the
    // files in it are removed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dravolin.db"));
    {
        auto c = Connection::open({DbKind::Sqlite, path});
        c->execute(QStringLiteral("create table t (a integer)"));
        // The write brings the -wal and -shm files into being. SQLite normally deletes them when
        // the last connection closes, so they have to be checked while c is still open.
        c->execute(QStringLiteral("insert into t values (1)"));
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                            QFileDevice::WriteOther;
        // The empty suffix stands for the database file itself.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            ASSERT_TRUE(QFile::exists(path + suffix)) << suffix.toStdString();
            EXPECT_EQ(QFile::permissions(path + suffix) & others, QFileDevice::Permissions())
                << suffix.toStdString();
        }
    }
}
