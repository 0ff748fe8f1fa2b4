#include "support/DbTest.h"

#include "admin/yearend/TableCopy.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/ConnectionFile.h"
#include "core/db/RowWriter.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "support/Rows.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>

using namespace drav;

namespace {

// The main database is the fixture's (SQLite or PostgreSQL); the other database an SQLite file named in
// "fromdb.txt", so both directions run against both kinds.
class TableCopyTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        registerSchema();
        for (const char *t : {"item", "igroup"})
            ensureTable(conn(), *SchemaRegistry::instance().table(QString::fromLatin1(t)));
        addTable(QStringLiteral("tcKinds"),
                 {QStringLiteral("code,code varchar(10) not null primary key"),
                  QStringLiteral("nm,nm varchar(20) null"), QStringLiteral("qty,qty decimal(20,3) null"),
                  QStringLiteral("dt,dt datetime null"), QStringLiteral("cnt,cnt integer null")});
        otherPath = home() + QStringLiteral("/other.db");
        writeConnectionFile(connectionFilePath(QString::fromLatin1(kExportConnFileName)),
                            {DbKind::Sqlite, otherPath});
    }

    void fill()
    {
        conn().execute(QStringLiteral("insert into igroup (code,name,ordno) values ('G1','Tablets',1),"
                                      "('G2',NULL,NULL)"));
        // As given: blanks, NULLs and a third decimal place, as an older program left them.
        test::rows::item("PARA500")
            .name("Paracetamol  500")
            .grp("G1")
            .balance(12.5)
            .rate(1.235)
            .insertAsGiven(conn());
        test::rows::item("ASP")
            .name("  Aspirin")
            .grp(QVariant())
            .balance(QVariant())
            .rate(0)
            .insertAsGiven(conn());
        conn().execute(QStringLiteral("insert into tcKinds (code,nm,qty,dt) values (?,?,?,?),(?,?,?,?)"),
                       {QStringLiteral("A"), QStringLiteral(" x "), 2.5,
                        QDateTime(QDate(2026, 3, 31), QTime(23, 59, 58)), QStringLiteral("B"), QVariant(),
                        QVariant(), QVariant()});
    }

    // Every row of the table, ordered by code, as text (NULL shown as "<null>", dates as ISO text whichever
    // way the database hands them back).
    static QStringList rowsOf(Connection &c, const QString &table, const QString &cols)
    {
        QStringList out;
        SqlResult r = c.run(QStringLiteral("select %1 from %2 order by code").arg(cols, table));
        const int n = cols.count(QLatin1Char(',')) + 1;
        while (r.next()) {
            QStringList row;
            for (int i = 0; i < n; ++i) {
                const QVariant v = r.value(i);
                if (v.isNull())
                    row << QStringLiteral("<null>");
                else if (v.typeId() == QMetaType::QDateTime)
                    row << v.toDateTime().toString(Qt::ISODate);
                else if (v.canConvert<double>() && v.toString().contains(QRegularExpression("^-?[0-9.]+$")))
                    row << QString::number(v.toDouble());
                else
                    row << v.toString().replace(QRegularExpression("^(\\d{4}-\\d\\d-\\d\\d) "), "\\1T");
            }
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }

    QString otherPath;
};

struct Shape {
    const char *table;
    const char *cols;
};

const Shape kShapes[] = {
    {"igroup", "code,name,ordno"},
    {"item", "code,name,grp,balance,rate"},
    {"tcKinds", "code,nm,qty,dt"},
};

// Export to the other database and import back into an emptied main one: the rows and values are equal
// both ways, NULLs stay NULL, blanks and seconds are kept, and the log has "HH:mm:ss" stamps.
TEST_P(TableCopyTest, ExportAndImportKeepRowsAndValues)
{
    fill();
    QMap<QString, QStringList> before;
    for (const Shape &s : kShapes)
        before[s.table] = rowsOf(conn(), s.table, s.cols);
    const QStringList names{QStringLiteral("IGROUP"), QStringLiteral("ITEM"), QStringLiteral("tcKinds")};

    auto other = openFromDb(conn());
    TableCopy out(conn(), *other, TableCopy::Direction::Export);
    out.copyTables(names);
    for (const Shape &s : kShapes)
        EXPECT_EQ(rowsOf(*other, s.table, s.cols), before[s.table]) << s.table;
    EXPECT_TRUE(
        out.log().contains(QRegularExpression("Exporting Table ITEM Start Time : \\d\\d:\\d\\d:\\d\\d")));
    EXPECT_TRUE(out.log().contains(QStringLiteral("2) 2 Records exported to table : ITEM.")));
    writeTransferLog(out.log());
    QFile log(appFolder() + QStringLiteral("/Translog.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Completion Time : "));

    for (const Shape &s : kShapes)
        conn().execute(QStringLiteral("delete from %1").arg(s.table));
    TableCopy in(*other, conn(), TableCopy::Direction::Import);
    in.copyTables(names);
    for (const Shape &s : kShapes)
        EXPECT_EQ(rowsOf(conn(), s.table, s.cols), before[s.table]) << s.table;
    EXPECT_TRUE(in.log().contains(QStringLiteral("Importing Table IGROUP Completion Time : ")));
    // The table is made from the registry, so a case-blind look-up works in the destination too.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item where lower(name) = lower(?)"),
                     {QStringLiteral("PARACETAMOL  500")}),
              1);
}

// A refused row rolls the table back and names the row; nothing of the table is half copied.
TEST_P(TableCopyTest, RefusedRowRollsBackTheTable)
{
    fill();
    auto other = openFromDb(conn());
    TableCopy first(conn(), *other, TableCopy::Direction::Export);
    first.copyTables({QStringLiteral("igroup")});
    // The source's second row has a NULL code, which the registry's table (code NOT NULL) refuses.
    other->execute(QStringLiteral("insert into igroup (code,name) values ('G9','kept')"));
    conn().execute(QStringLiteral("drop table igroup"));
    conn().execute(
        QStringLiteral("create table igroup (code char(10) null, name varchar(50) null, ordno integer)"));
    conn().execute(QStringLiteral("insert into igroup (code,name) values ('G1','a'),(NULL,'bad')"));
    conn().clearStatementCache();
    TableCopy again(conn(), *other, TableCopy::Direction::Export);
    try {
        again.copyTables({QStringLiteral("igroup")});
        FAIL() << "the refused row went unnoticed";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("row 2"))) << e.message().toStdString();
    }
    EXPECT_EQ(
        rowsOf(*other, QStringLiteral("igroup"), QStringLiteral("code,name")),
        (QStringList{QStringLiteral("G1|Tablets"), QStringLiteral("G2|<null>"), QStringLiteral("G9|kept")}));
}

// A copy stopped part way, by a row the destination refuses in its second table, leaves every table of the
// destination as it was: the first table is not left replaced beside an old second one.
TEST_P(TableCopyTest, AStoppedCopyLeavesTheDestinationAsItWas)
{
    fill();
    auto other = openFromDb(conn());
    TableCopy first(conn(), *other, TableCopy::Direction::Export);
    first.copyTables({QStringLiteral("igroup"), QStringLiteral("item")});
    const QStringList groupsBefore = rowsOf(*other, QStringLiteral("igroup"), QStringLiteral("code,name"));
    const QStringList itemsBefore = rowsOf(*other, QStringLiteral("item"), QStringLiteral("code,name"));

    conn().execute(QStringLiteral("insert into igroup (code,name) values ('G7','new')"));
    // The item table as an older program left it: a row without a code, which the registry's table refuses.
    plantStock([&] { conn().execute(QStringLiteral("drop table item")); });
    conn().execute(QStringLiteral("create table item (code char(8) null, name varchar(50) null)"));
    conn().execute(QStringLiteral("insert into item (code,name) values ('NEW1','a'),(NULL,'bad')"));
    conn().clearStatementCache();
    TableCopy again(conn(), *other, TableCopy::Direction::Export);
    try {
        again.copyTables({QStringLiteral("igroup"), QStringLiteral("item")});
        ADD_FAILURE() << "the refused row went unnoticed";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("row 2"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(
            QStringLiteral("Nothing has been copied: the target database is as it was.")));
    }
    EXPECT_TRUE(again.log().contains(QStringLiteral("Nothing has been copied")));
    other->clearStatementCache();
    EXPECT_EQ(rowsOf(*other, QStringLiteral("igroup"), QStringLiteral("code,name")), groupsBefore);
    EXPECT_EQ(rowsOf(*other, QStringLiteral("item"), QStringLiteral("code,name")), itemsBefore);
}

// Rows go to the destination several to a statement: a table longer than one statement arrives whole, in
// order, with progress every 20 rows, and a refused row past the first statement is still the one named.
TEST_P(TableCopyTest, LongTablesArriveWholeAndARefusedRowIsNamed)
{
    const int count = 95;
    QVariantList values;
    QString marks;
    for (int i = 1; i <= count; ++i) {
        values << QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')) << QStringLiteral("n%1 ").arg(i)
               << (i % 2 ? QVariant(double(i) / 4) : QVariant());
        marks += QLatin1String(i == 1 ? "(?,?,?)" : ",(?,?,?)");
    }
    conn().execute(QStringLiteral("insert into tcKinds (code,nm,qty) values ") + marks, values);
    const QStringList before = rowsOf(conn(), QStringLiteral("tcKinds"), QStringLiteral("code,nm,qty,dt"));
    ASSERT_EQ(before.size(), count);

    auto other = openFromDb(conn());
    TableCopy copy(conn(), *other, TableCopy::Direction::Export);
    QStringList progress;
    copy.setProgress([&progress](const QString &text) { progress << text; });
    copy.copyTables({QStringLiteral("tcKinds")});
    EXPECT_EQ(rowsOf(*other, QStringLiteral("tcKinds"), QStringLiteral("code,nm,qty,dt")), before);
    EXPECT_EQ(progress, (QStringList{" Exporting tcKinds 20   of 95", " Exporting tcKinds 40   of 95",
                                     " Exporting tcKinds 60   of 95", " Exporting tcKinds 80   of 95"}));

    // The source without the NOT NULL, and its 57th row without a code.
    conn().execute(QStringLiteral("drop table tcKinds"));
    conn().execute(QStringLiteral("create table tcKinds (code varchar(10) null, nm varchar(20) null)"));
    conn().clearStatementCache();
    values.clear();
    marks.clear();
    for (int i = 1; i <= count; ++i) {
        values << (i == 57 ? QVariant() : QVariant(QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'))))
               << QStringLiteral("n%1").arg(i);
        marks += QLatin1String(i == 1 ? "(?,?)" : ",(?,?)");
    }
    conn().execute(QStringLiteral("insert into tcKinds (code,nm) values ") + marks, values);
    TableCopy again(conn(), *other, TableCopy::Direction::Export);
    try {
        again.copyTables({QStringLiteral("tcKinds")});
        FAIL() << "the refused row went unnoticed";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Table tcKinds, row 57 () was refused")))
            << e.message().toStdString();
    }
    EXPECT_EQ(rowsOf(*other, QStringLiteral("tcKinds"), QStringLiteral("code,nm,qty,dt")), before);
}

// The file naming the open database, a missing file and a name that is no table of the program are
// refused before anything is dropped.
TEST_P(TableCopyTest, RefusalsBeforeAnyDrop)
{
    fill();
    const QString path = connectionFilePath(QString::fromLatin1(kExportConnFileName));
    writeConnectionFile(path, connSpec());
    EXPECT_THROW(openFromDb(conn()), AppError);
    QFile::remove(path);
    EXPECT_THROW(openFromDb(conn()), AppError);

    auto other = Connection::open({DbKind::Sqlite, otherPath});
    TableCopy copy(*other, conn(), TableCopy::Direction::Import);
    EXPECT_THROW(copy.copyTables({QStringLiteral("igroup"), QStringLiteral("igroup; drop table item")}),
                 AppError);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from igroup")), 2);
    // A source without the table leaves the destination's table as it was.
    EXPECT_THROW(copy.copyTables({QStringLiteral("igroup")}), AppError);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from igroup")), 2);
}

// What the destination cannot hold as it is stops the transfer in words naming the table, the column and the
// row, nothing copied: a value that is not a number or not a date, a text longer than its column (an SQLite
// source's rows as an older program or another tool left them); and a source whose server is lost midway is
// said in the program's words, as a lost destination is.
TEST_P(TableCopyTest, WhatDoesNotFitIsRefusedInWordsAndNothingIsCopied)
{
    fill();
    const QStringList before = rowsOf(conn(), QStringLiteral("tcKinds"), QStringLiteral("code,nm,qty,dt"));
    const struct {
        const char *what;
        const char *column;
        QVariant value;
        const char *told;
    } cases[] = {
        {"a quantity that is not a number", "qty", QStringLiteral("not a number"),
         "Table tcKinds, column qty, row 2 (B) holds \"not a number\", which is not a number."},
        // A comma the program never writes there, as a decimal comma: not read as 15.
        {"a quantity written with a decimal comma", "qty", QStringLiteral("1,5"),
         "Table tcKinds, column qty, row 2 (B) holds \"1,5\", which is not a number."},
        {"a date that is not a date", "dt", QStringLiteral("31/31/2026"),
         "Table tcKinds, column dt, row 2 (B) holds \"31/31/2026\", which is not a date."},
        {"a name longer than its column", "nm", QString(25, QLatin1Char('n')),
         "Table tcKinds, column nm, row 2 (B) holds 25 characters, more than the 20 the column holds."},
        // Numbers past their column: the server refused them in its own words, SQLite kept them.
        {"a quantity past numeric(20,3)", "qty", 1e17,
         "Table tcKinds, column qty, row 2 (B) holds \"100000000000000000\", which is not a number of at "
         "most "
         "17 digits before the point."},
        {"a count past the whole numbers' range", "cnt", 3000000000LL,
         "Table tcKinds, column cnt, row 2 (B) holds \"3000000000\", which is not a whole number from "
         "-2147483648 to 2147483647."},
        {"a fraction in a whole-number column", "cnt", 12.5,
         "Table tcKinds, column cnt, row 2 (B) holds \"12.5\", which is not a whole number."},
        // Each a character, as the row writer counts them, not the two halves a QString holds it in.
        {"a name of 21 characters outside the first plane", "nm", QStringLiteral("\U0001F48A").repeated(21),
         "Table tcKinds, column nm, row 2 (B) holds 21 characters, more than the 20 the column holds."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The SQLite source as another tool left it: its columns take what they are given.
            auto source = Connection::open({DbKind::Sqlite, otherPath});
            source->execute(QStringLiteral("drop table if exists tcKinds"));
            source->execute(
                QStringLiteral("create table tcKinds (code text, nm text, qty real, dt text, cnt integer)"));
            source->execute(QStringLiteral("insert into tcKinds (code, nm, qty, dt) values "
                                           "('A', 'a', 1.5, '2026-03-31 10:00:00'), ('B', 'b', 2, NULL)"));
            source->execute(
                QStringLiteral("update tcKinds set %1 = ? where code = 'B'").arg(QLatin1String(c.column)),
                {c.value});
        }
        auto other = openFromDb(conn());
        TableCopy in(*other, conn(), TableCopy::Direction::Import);
        try {
            in.copyTables({QStringLiteral("tcKinds")});
            ADD_FAILURE() << "what does not fit was copied";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.told))) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(
                QStringLiteral("Nothing has been copied: the target database is as it was.")));
        }
        EXPECT_EQ(rowsOf(conn(), QStringLiteral("tcKinds"), QStringLiteral("code,nm,qty,dt")), before);
    }
}

// A name the row writer stores, as many characters as its column holds but each outside the first plane (two
// UTF-16 units), goes over and back whole.
TEST_P(TableCopyTest, CharactersOutsideTheFirstPlaneCountOnceAsTheRowWriterCountsThem)
{
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("code"), QStringLiteral("E"));
    addUpdCol(cols, QStringLiteral("nm"), QStringLiteral("\U0001F48A").repeated(20));
    writeTableRow(QStringLiteral("tcKinds"), WriteMode::Insert, cols, {}, &conn());
    const QStringList before = rowsOf(conn(), QStringLiteral("tcKinds"), QStringLiteral("code,nm"));
    auto other = openFromDb(conn());
    TableCopy(conn(), *other, TableCopy::Direction::Export).copyTables({QStringLiteral("tcKinds")});
    EXPECT_EQ(rowsOf(*other, QStringLiteral("tcKinds"), QStringLiteral("code,nm")), before);
    conn().execute(QStringLiteral("delete from tcKinds"));
    TableCopy(*other, conn(), TableCopy::Direction::Import).copyTables({QStringLiteral("tcKinds")});
    EXPECT_EQ(rowsOf(conn(), QStringLiteral("tcKinds"), QStringLiteral("code,nm")), before);
}

// A server source lost while its rows come: said in the program's words, the target left as it was.
TEST_P(TableCopyTest, ASourceServerLostMidwayIsSaidInTheProgramsWords)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "a file source has no server to lose";
    // Rows far more than the sockets between the server and the program hold (some 40 MB), so the server
    // is still sending them when its session ends, however busy the machine.
    constexpr int kRows = 600000;
    conn().execute(QStringLiteral("insert into tcKinds (code, nm, qty) select 'K' || lpad(i::text, 7, '0'), "
                                  "'name ' || i, i from generate_series(1, ?) as i"),
                   {kRows});
    auto other = openFromDb(conn());
    auto source = openSecond();
    const int pid = test::sessionPid(*source);
    TableCopy out(*source, *other, TableCopy::Direction::Export);
    bool ended = false;
    out.setProgress([&](const QString &) {
        if (ended) return;
        ended = true;
        test::endSession(connSpec(), pid);
    });
    try {
        out.copyTables({QStringLiteral("tcKinds")});
        ADD_FAILURE() << "a lost source was not told";
    } catch (const AppError &e) {
        EXPECT_TRUE(ended);
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("The server could not be reached: the connection to the database was lost.")))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("FATAL"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(
            QStringLiteral("Nothing has been copied: the target database is as it was.")));
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from tcKinds")), kRows);
}

// A clerk's statement timeout does not cut a copy's read that stays open while the rows are written: the
// server is made to run the read past the session's timeout before the first row is written.
TEST_P(TableCopyTest, ACopysReadOutlastsTheSessionsStatementTimeout)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "a file has no statement timeout";
    constexpr int kRows = 600000; // more than the sockets hold, so the server is still sending
    conn().execute(QStringLiteral("insert into tcKinds (code, nm, qty) select 'K' || lpad(i::text, 7, '0'), "
                                  "'name ' || i, i from generate_series(1, ?) as i"),
                   {kRows});
    auto other = openFromDb(conn());
    auto source = openSecond();
    source->execute(QStringLiteral("SET statement_timeout = '200ms'"));
    const int pid = test::sessionPid(*source);
    TableCopy out(*source, *other, TableCopy::Direction::Export);
    bool waited = false;
    out.setProgress([&](const QString &) {
        if (waited) return;
        waited = true;
        // Until the read has run for well past the timeout, or the server has ended it.
        for (;;) {
            SqlResult q = conn().run(
                QStringLiteral("select state = 'active' and now() - query_start > interval '1 second' or "
                               "state <> 'active' from pg_stat_activity where pid = ?"),
                {pid});
            if (!q.next() || q.value(0).toBool()) break;
            q.finish();
            QThread::msleep(20);
        }
    });
    out.copyTables({QStringLiteral("tcKinds")});
    EXPECT_TRUE(waited);
    SqlResult n = other->run(QStringLiteral("select count(*) from tcKinds"));
    ASSERT_TRUE(n.next());
    EXPECT_EQ(n.value(0).toInt(), kRows);
    n.finish();
    // The session's own timeout is back.
    SqlResult q = source->run(QStringLiteral("show statement_timeout"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("200ms"));
}

} // namespace

DRAV_DB_TEST_KINDS(TableCopyTest);
