/*
 * Runs the SQL fragments that Dialect builds against a three-row table and compares the answers,
 * not the SQL text, so one expectation serves both database kinds. Some fragments are plain
 * strings put into a select. Others are an SqlPart, whose sql and params have to be passed on
 * together. A separate test covers how ConnectionSpec reads a connection line and which lines it
 * refuses.
 */
#include "core/AppError.h"
#include "core/db/DbAccess.h"
#include "support/DbTest.h"

using namespace drav;
using namespace drav::test;

// Row A lies half a minute before midnight and B exactly on the next midnight, for the day ranges.
// Row C has no description and no date, for the handling of null.
class DialectTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addTable(QStringLiteral("tdial"),
                 {QStringLiteral("code,code varchar(10)"), QStringLiteral("desc,[desc] varchar(30)"),
                  QStringLiteral("date,[date] datetime"), QStringLiteral("amt,amt decimal(20,3)")});
        const auto &d = conn().dialect();
        // desc is a reserved word in SQL, so the column can't be written bare in the statement;
        // quoteIdent() gives the form the connected database accepts.
        const QString ins =
            QStringLiteral("insert into tdial (code, %1, %2, amt) values (?,?,?,?)")
                .arg(d.quoteIdent(QStringLiteral("desc")), d.quoteIdent(QStringLiteral("date")));
        conn().execute(ins, {QStringLiteral("A"), QStringLiteral("late"),
                             QDateTime(QDate(2019, 1, 5), QTime(23, 59, 30)), 0.1});
        conn().execute(ins, {QStringLiteral("B"), QStringLiteral("next day"),
                             QDateTime(QDate(2019, 1, 6), QTime(0, 0)), 0.2});
        // An empty QVariant is bound as null. The amount is chosen so that the three add up to
        // zero, although 0.1 + 0.2 - 0.3 in binary floating point leaves a tiny remainder.
        conn().execute(ins, {QStringLiteral("C"), QVariant(), QVariant(), -0.3});
    }
    QString text(const QString &sql, const QVariantList &params = {})
    {
        // Returns the first column of the first row. A null there reads as an empty text, so a
        // missing row gets a marker of its own.
        SqlResult r = conn().run(sql, params);
        return r.next() ? r.value(0).toString() : QStringLiteral("<no row>");
    }
};

TEST_P(DialectTest, FragmentsGiveTheSameAnswersOnBothKinds)
{
    const Dialect &d = conn().dialect();
    const QString date = d.quoteIdent(QStringLiteral("date"));
    EXPECT_EQ(
        text(QStringLiteral("select %1 from tdial where code='A'").arg(d.dateFmt(date, QString(), false))),
        QStringLiteral("05/Jan/2019"));
    // With the last argument true the order is year, month, day, in which sorting as text is also
    // sorting by date. The result is trimmed, so blanks around it are allowed.
    EXPECT_EQ(text(QStringLiteral("select %1 from tdial where code='A'")
                       .arg(d.dateFmt(date, QString(), true))
                       .trimmed()),
              QStringLiteral("2019/01/05"));
    EXPECT_EQ(text(QStringLiteral("select %1 from tdial where code='A'").arg(d.dateText(date, QString()))),
              QStringLiteral("05/01/2019"));
    // Row C's description is null, so the replacement has to appear.
    EXPECT_EQ(text(QStringLiteral("select %1 from tdial where code='C'")
                       .arg(d.isNull(d.quoteIdent(QStringLiteral("desc")), QStringLiteral("'-'")))),
              QStringLiteral("-"));
    EXPECT_EQ(text(QStringLiteral("select %1 from tdial where code='A'")
                       .arg(d.concatCols({QStringLiteral("code"), d.quoteIdent(QStringLiteral("desc"))}, true,
                                         QStringLiteral("'/'")))),
              QStringLiteral("A/late"));
    // The length of a null counts as 0. Were it null, text() would give an empty string and the
    // comparison would fail.
    EXPECT_EQ(text(QStringLiteral("select %1 from tdial where code='C'")
                       .arg(d.lenTrim(d.quoteIdent(QStringLiteral("desc"))))),
              QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("select %1 from tdial where code='A'")
                       .arg(d.iif(QStringLiteral("amt > 0"), QStringLiteral("'D'"), QStringLiteral("'C'")))),
              QStringLiteral("D"));
    // A sum tested against zero is rounded in the query.
    EXPECT_EQ(text(QStringLiteral("select count(*) from tdial having %1 = 0")
                       .arg(d.numFmt(QStringLiteral("sum(amt)"), 3, QString()))),
              QStringLiteral("3"));
    // A caption alias comes back as written.
    Recordset rs = openRecordset(
        QStringLiteral("select code as %1 from tdial").arg(d.quoteAlias(QStringLiteral("Last_Vendor"))));
    // PostgreSQL turns an unquoted alias into small letters, which would give last_vendor here.
    EXPECT_EQ(rs.field(0).name, QStringLiteral("Last_Vendor"));
}

TEST_P(DialectTest, DayRangesAreHalfOpen)
{
    const Dialect &d = conn().dialect();
    // The same day is given as start and end. The range then runs from 5 January 00:00 up to but
    // not including 6 January 00:00, which takes in A at 23:59:30 and leaves out B.
    const SqlPart day = d.dayRange(QStringLiteral("date"), QDate(2019, 1, 5), QDate(2019, 1, 5));
    // The fragment is joined directly to "where", so it has to bring its own leading blank.
    const Recordset rs = openRecordset(QStringLiteral("select code from tdial where") + day.sql, day.params);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("code")), QStringLiteral("A"))
        << "23:59:30 belongs to its day; 00:00 the next does not";
}

TEST_P(DialectTest, ListsPrefixesAndEmptyValuesInOrder)
{
    const Dialect &d = conn().dialect();
    // "a" finds A because case is ignored, B is found as it is, and x'y matches nothing but must
    // not break the statement: two rows.
    SqlPart in =
        d.inList(QStringLiteral("code"), {QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("x'y")});
    EXPECT_EQ(openRecordset(QStringLiteral("select code from tdial where") + in.sql, in.params).recordCount(),
              2);
    in = d.inList(QStringLiteral("code"), {});
    // An empty list must select no rows. Written out as "in ()" it would be a syntax error on
    // PostgreSQL, and leaving the condition out would return all three rows.
    EXPECT_EQ(openRecordset(QStringLiteral("select code from tdial where") + in.sql, in.params).recordCount(),
              0);
    SqlPart like = d.prefixMatch(QStringLiteral("desc"), QStringLiteral("NEXT"));
    EXPECT_EQ(
        openRecordset(QStringLiteral("select code from tdial where") + like.sql, like.params).recordCount(),
        1);
    // A percent sign in the search text is an ordinary character. Taken as a wildcard it would
    // match the descriptions of A and B.
    like = d.prefixMatch(QStringLiteral("desc"), QStringLiteral("%"));
    EXPECT_EQ(
        openRecordset(QStringLiteral("select code from tdial where") + like.sql, like.params).recordCount(),
        0);
    // The two trailing blanks are dropped and case is ignored, so only row A is found.
    const SqlPart eq = d.ciEquals(QStringLiteral("code"), QStringLiteral("a  "));
    EXPECT_EQ(openRecordset(QStringLiteral("select code from tdial where") + eq.sql, eq.params).recordCount(),
              1);
    Recordset asc = openRecordset(QStringLiteral("select code from tdial order by ") +
                                  d.orderBy(d.quoteIdent(QStringLiteral("desc"))));
    // The row with the null description comes first in ascending order and last in descending
    // order. By default PostgreSQL does the opposite, so orderBy() has to settle the place of
    // nulls.
    EXPECT_EQ(asc.text(QStringLiteral("code")), QStringLiteral("C"));
    Recordset desc = openRecordset(QStringLiteral("select code from tdial order by ") +
                                   d.orderBy(d.quoteIdent(QStringLiteral("desc")), false));
    desc.moveLast();
    EXPECT_EQ(desc.text(QStringLiteral("code")), QStringLiteral("C"));
}

TEST(ConnectionSpec, ReadsTheConnectionLine)
{
    // The line is the connection text, two bars and the kind. The line break at the end is
    // dropped, and the kind may be in small or capital letters.
    const auto s = ConnectionSpec::fromLine(QStringLiteral("/tmp/x.db||sqlite\n"));
    EXPECT_EQ(s.kind, DbKind::Sqlite);
    EXPECT_EQ(s.text, QStringLiteral("/tmp/x.db"));
    EXPECT_EQ(ConnectionSpec::fromLine(QStringLiteral("host=h dbname=d||POSTGRES")).kind, DbKind::Postgres);
    // A line without the two bars is refused, as is a kind other than the known ones in the next
    // check.
    EXPECT_THROW(ConnectionSpec::fromLine(QStringLiteral("whatever")), AppError);
    EXPECT_THROW(ConnectionSpec::fromLine(QStringLiteral("x||ACCESS")), AppError);
    // A connection text that carries a password is not accepted.
    EXPECT_THROW(Connection::open({DbKind::Postgres, QStringLiteral("host=127.0.0.1 password=secret")}),
                 AppError);
}

DRAV_DB_TEST_KINDS(DialectTest);
