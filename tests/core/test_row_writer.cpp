/*
 * Checks what the row writer stores and what it refuses, against real tables. A test collects
 * columns with addUpdCol(), hands them to writeTableRow() or, as a list, to insertRows(), and
 * reads the table back to compare. Most tests walk a table of cases in which a running number
 * makes the row's code, so a case can be found again by its code and later checks can name a row
 * such as N13 or T1. Refusals are checked twice over: by the AppError and its words, and by the
 * row or count that shows nothing was stored.
 */
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/db/FittedValue.h"
#include "core/db/QueryLog.h"
#include "core/db/RowBatch.h"
#include "core/db/RowWriter.h"
#include "core/db/TableBuilder.h"
#include "support/DbTest.h"

#include <QFile>

using namespace drav;
using namespace drav::test;

// Gives each test the table twriter, with one column for each kind the writer treats in its own
// way: fixed and variable text, memo, date, amount, whole number, float and a secret.
class RowWriterTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the lines below already use conn() and app().
        DbTest::SetUp();
        TableDef t = tableFromSpecs(
            QStringLiteral("twriter"),
            {QStringLiteral("code,code char(10) not null"), QStringLiteral("amt,amt decimal(20,3) null"),
             QStringLiteral("name,name varchar(10) null"), QStringLiteral("memo,memo memo null"),
             QStringLiteral("date,[date] datetime null"), QStringLiteral("lpass,lpass varchar(255) null"),
             QStringLiteral("qty,qty integer null"), QStringLiteral("ratio,ratio float null")});
        // Marked before the definition is registered, so that the registered table knows lpass as
        // secret; the log test depends on it.
        t.columns[t.columnIndex(QStringLiteral("lpass"))].secret = true;
        SchemaRegistry::instance().addTable(t);
        ensureTable(conn(), *SchemaRegistry::instance().table(QStringLiteral("twriter")));
        app().tun.put({QStringLiteral("syenablelog"), QString(), QStringLiteral("Y")});
    }
    // An empty map means that no row has this code, which is how the tests tell that a refused
    // write left nothing behind.
    QVariantMap row(const QString &code)
    {
        Recordset rs = openRecordset(QStringLiteral("select * from twriter where code = ?"), {code});
        return rs.isEmpty() ? QVariantMap() : rs.currentRow();
    }
};

// One value written to one column and what must be read back. The two can differ: the text
// "1,234.50" comes back as 1234.5, and a missing amount as 0, while a missing name or date stays
// NULL.
struct WriteCase {
    const char *column;
    QVariant value;
    QVariant expected; // invalid: NULL
};

TEST_P(RowWriterTest, InsertsAndUpdatesEveryKindBound)
{
    const QDateTime when(QDate(2019, 4, 15), QTime(10, 0, 0));
    const WriteCase cases[] = {
        {"amt", 50.0, 50.0},
        {"amt", QStringLiteral("1,234.50"), 1234.5},
        {"amt", QVariant(), 0.0},
        {"name", QStringLiteral("O'Neil's"), QStringLiteral("O'Neil's")},
        {"name", QStringLiteral("ABCDEFGHIJ"), QStringLiteral("ABCDEFGHIJ")},
        {"name", QVariant(), QVariant()},
        {"memo", QString(300, QLatin1Char('m')), QString(300, QLatin1Char('m'))},
        {"date", when, when},
        {"date", QDate(2019, 4, 15), QDateTime(QDate(2019, 4, 15), QTime(0, 0))},
        {"date", QVariant(), QVariant()},
        {"date", QDateTime(), QVariant()},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString code = QStringLiteral("C%1").arg(++n);
        UpdateCollection cols;
        // The three blanks are there to be dropped: the row is then looked up, and its code
        // compared, without them.
        addUpdCol(cols, QStringLiteral("code"), code + QStringLiteral("   "));
        addUpdCol(cols, QString::fromUtf8(c.column), c.value);
        EXPECT_EQ(writeTableRow(QStringLiteral("twriter"), WriteMode::Insert, cols), 1);
        const QVariantMap r = row(code);
        ASSERT_FALSE(r.isEmpty()) << c.column;
        EXPECT_EQ(r.value(QStringLiteral("code")).toString(), code) << "char codes are stored right-trimmed";
        const QVariant got = r.value(QString::fromUtf8(c.column));
        if (!c.expected.isValid()) {
            EXPECT_TRUE(got.isNull()) << c.column << " case " << n;
        } else {
            EXPECT_EQ(got, c.expected) << c.column << " case " << n;
        }
    }
    // An amount divides as a real number on both kinds.
    EXPECT_NEAR(scalar(QStringLiteral("select amt/3 from twriter where code='C1'")), 16.667, 0.001);

    // The condition says c1 while the row holds C1, so the match has to ignore case to update one
    // row. The letters u and U are just the names written; the second must replace the first with
    // its case kept.
    for (const char *mode : {"u", "U"}) {
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("name"), QString::fromUtf8(mode));
        EXPECT_EQ(writeTableRow(QStringLiteral("twriter"), WriteMode::Update, cols,
                                SqlPart{QStringLiteral("code = ?"), {QStringLiteral("c1")}}),
                  1);
        EXPECT_EQ(row(QStringLiteral("C1")).value(QStringLiteral("name")).toString(),
                  QString::fromUtf8(mode));
    }
    UpdateCollection all;
    addUpdCol(all, QStringLiteral("amt"), 7);
    // The result is the number of rows touched, here all 11 that the cases inserted.
    EXPECT_EQ(writeTableRow(QStringLiteral("twriter"), WriteMode::Update, all), n)
        << "no condition: every row";
}

// An amount is stored at its column's places, halves away from zero, on both kinds: a report's grand total
// then equals the sum of its printed cells whichever database the shop runs.
TEST_P(RowWriterTest, AmountsAreStoredAtTheColumnsScale)
{
    // This table keeps two decimal places where twriter keeps three, so the rounding has to follow
    // the column's own declaration.
    TableDef t = tableFromSpecs(QStringLiteral("tscale"), {QStringLiteral("code,code char(10) not null"),
                                                           QStringLiteral("amt,amt numeric(14,2) null")});
    SchemaRegistry::instance().addTable(t);
    ensureTable(conn(), *SchemaRegistry::instance().table(QStringLiteral("tscale")));
    struct ScaleCase {
        double value;
        double stored;
    };
    // 0.125 is an exact half in binary and must become 0.13, where rounding halves to even would
    // give 0.12. As a double 2.675 lies slightly below the half, yet 2.68 is expected, so the
    // rounding must go by the number as it reads in decimal.
    const ScaleCase cases[] = {{0.005, 0.01}, {0.125, 0.13},   {-0.125, -0.13}, {2.675, 2.68},
                               {1.004, 1.0},  {-0.005, -0.01}, {12.5, 12.5}};
    // The same values also go through the batch writer, as B1 to B7 beside S1 to S7, because both
    // ways of writing must round alike.
    QList<UpdateCollection> batch;
    int n = 0;
    for (const ScaleCase &c : cases) {
        UpdateCollection one;
        addUpdCol(one, QStringLiteral("code"), QStringLiteral("S%1").arg(++n));
        addUpdCol(one, QStringLiteral("amt"), c.value);
        writeTableRow(QStringLiteral("tscale"), WriteMode::Insert, one);
        UpdateCollection many;
        addUpdCol(many, QStringLiteral("code"), QStringLiteral("B%1").arg(n));
        addUpdCol(many, QStringLiteral("amt"), c.value);
        batch << many;
    }
    insertRows(QStringLiteral("tscale"), batch);
    // Counting starts again so that n matches the codes given above.
    n = 0;
    for (const ScaleCase &c : cases) {
        ++n;
        for (const QString &prefix : {QStringLiteral("S"), QStringLiteral("B")})
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select amt from tscale where code = ?"),
                                    {prefix + QString::number(n)}),
                             c.stored)
                << prefix.toStdString() << c.value;
    }
    // The grand total of the two halves is the sum of their printed cells: 0.01 + 0.13.
    EXPECT_NEAR(scalar(QStringLiteral("select sum(amt) from tscale where code in ('S1', 'S2')")), 0.14, 1e-9);
    // S7 held 12.5 until now, so reading 0.13 proves that an update rounds as an insert does.
    UpdateCollection upd;
    addUpdCol(upd, QStringLiteral("amt"), 0.125);
    writeTableRow(QStringLiteral("tscale"), WriteMode::Update, upd,
                  SqlPart{QStringLiteral("code = ?"), {QStringLiteral("S7")}});
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select amt from tscale where code = 'S7'")), 0.13);
}

TEST_P(RowWriterTest, RefusalsAreReportedWithTheStatement)
{
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("code"), QStringLiteral("A"));
    try {
        // The trailing blank does not make it another column: names are compared without it, and a
        // column given twice is refused while collecting, before any statement is run.
        addUpdCol(cols, QStringLiteral("code "), QStringLiteral("B"));
        FAIL();
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), ErrCollection);
        EXPECT_EQ(e.message(), QStringLiteral("Error: Following code is duplicatd in updation code "));
    }
    // A write with no columns at all is refused too.
    UpdateCollection empty;
    EXPECT_THROW(writeTableRow(QStringLiteral("twriter"), WriteMode::Insert, empty), AppError);
    UpdateCollection unknown;
    addUpdCol(unknown, QStringLiteral("nosuch"), 1);
    EXPECT_THROW(writeTableRow(QStringLiteral("twriter"), WriteMode::Insert, unknown), AppError);
    // The columns are good here, so it is the unknown table that is refused.
    EXPECT_THROW(writeTableRow(QStringLiteral("no_table"), WriteMode::Insert, cols), AppError);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from twriter")), 0);
}

// Nothing is cut without a word: a text past its column fails the write, naming the field and the table,
// and nothing of it is stored, by an insert, an update or a batch; blanks past the width are all it drops.
TEST_P(RowWriterTest, TextPastItsColumnIsRefusedInWords)
{
    // One character longer than the 255 that lpass holds.
    const QString secret = QString(256, QLatin1Char('s'));
    // Widths count characters as PostgreSQL does: one outside the Basic Multilingual Plane is one, not two.
    const QString wide = QString::fromUcs4(U"\U0001D400");
    struct WidthCase {
        const char *column;
        QString value;
        QString stored; // empty: refused
    };
    // Blanks count when text follows them: "ABCDEFGHI X" is 11 characters and is refused, while
    // "ABCDEFGHIJ" with three blanks after it is cut back to 10 and stored. Ten of the wide
    // characters fit although they take 20 UTF-16 units.
    const WidthCase cases[] = {
        {"name", QStringLiteral("ABCDEFGHIJK"), {}},
        {"name", QStringLiteral("ABCDEFGHI X"), {}},
        {"name", QStringLiteral("ABCDEFGHIJ   "), QStringLiteral("ABCDEFGHIJ")},
        {"code", QStringLiteral("INSURER0012"), {}},
        {"code", QStringLiteral("INSURER001   "), QStringLiteral("INSURER001")},
        {"lpass", secret, {}},
        {"name", wide.repeated(10), wide.repeated(10)},
        {"name", wide.repeated(11), {}},
        {"code", wide.repeated(10) + QStringLiteral("  "), wide.repeated(10)},
    };
    int n = 0;
    for (const WidthCase &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " case " + std::to_string(++n));
        const QString code = QStringLiteral("W%1").arg(n);
        UpdateCollection cols;
        // A case that tests code itself must not have one added first, since giving the same
        // column twice is an error.
        if (QLatin1String(c.column) != QLatin1String("code")) addUpdCol(cols, QStringLiteral("code"), code);
        addUpdCol(cols, QString::fromLatin1(c.column), c.value);
        if (!c.stored.isEmpty()) {
            EXPECT_EQ(writeTableRow(QStringLiteral("twriter"), WriteMode::Insert, cols), 1);
            // Looks for the expected text in the column itself, so a value stored with a character
            // lost would not be counted.
            EXPECT_EQ(
                scalar(QStringLiteral("select count(*) from twriter where %1 = ?").arg(c.column), {c.stored}),
                1);
            continue;
        }
        try {
            writeTableRow(QStringLiteral("twriter"), WriteMode::Insert, cols);
            ADD_FAILURE() << "written";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("the field %1 of twriter").arg(c.column)))
                << e.message().toStdString();
            // The length is counted in code points: for eleven wide characters the message must
            // say 11, where QString's size() gives 22.
            EXPECT_TRUE(
                e.message().contains(QStringLiteral(" is %1 characters long").arg(c.value.toUcs4().size())))
                << e.message().toStdString();
            // The words are meant for the user, so they hold no SQL, and the refused password must
            // not be quoted in them either.
            EXPECT_FALSE(e.message().contains(QLatin1String("insert into"), Qt::CaseInsensitive));
            EXPECT_FALSE(e.message().contains(secret));
        }
    }
    // Four of the nine cases are stored: two names and two codes.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from twriter")), 4);

    UpdateCollection longer;
    addUpdCol(longer, QStringLiteral("name"), QStringLiteral("ABCDEFGHIJK"));
    // With no condition this would change all four rows; the refusal leaves the one named
    // ABCDEFGHIJ as it was.
    EXPECT_THROW(writeTableRow(QStringLiteral("twriter"), WriteMode::Update, longer), AppError);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from twriter where name = 'ABCDEFGHIJ'")), 1);

    // The first row fits and the second, with 14 characters, does not. One bad row must keep the
    // good one out as well.
    QList<UpdateCollection> batch;
    for (const QString &name : {QStringLiteral("B1"), QStringLiteral("B2 is too long")}) {
        UpdateCollection one;
        addUpdCol(one, QStringLiteral("code"), name.left(2));
        addUpdCol(one, QStringLiteral("name"), name);
        batch << one;
    }
    {
        // Never committed, and over at the end of the block, before the rows are counted.
        Transaction tx(conn());
        EXPECT_THROW(insertRows(QStringLiteral("twriter"), batch), AppError);
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from twriter where code like 'B%'")), 0);
}

// A number its column cannot hold is refused in words naming the field, on both kinds alike: not the
// server's overflow (numeric(20,3) holds less than 10^17, integer the 32-bit range) nor SQLite's keeping it,
// and a fraction in a whole-number column is not rounded. The batch writer refuses the same.
TEST_P(RowWriterTest, NumbersPastTheirColumnAreRefusedInWords)
{
    // The amount column has 20 digits, 3 of them after the point, which leaves 17 before it: 1e17
    // has 18 and is refused. The whole-number column is tried on its two limits and one past each.
    // Even 1e-7 is refused there, because it has a fraction, however small. A float column has no
    // such limit and takes 1e20.
    const struct {
        const char *column;
        QVariant value;
        const char *misfit; // empty: stored as it is
    } cases[] = {
        {"amt", 1e17, "a number of at most 17 digits before the point"},
        {"amt", -1e17, "a number of at most 17 digits before the point"},
        {"amt", QStringLiteral("100000000000000000"), "a number of at most 17 digits before the point"},
        {"amt", 1e20, "a number of at most 17 digits before the point"},
        {"amt", 9999999999999999.0, ""},
        {"amt", 999999999999.99, ""},
        {"qty", 3000000000.0, "a whole number from -2147483648 to 2147483647"},
        {"qty", -2147483649.0, "a whole number from -2147483648 to 2147483647"},
        {"qty", 2147483647.0, ""},
        {"qty", -2147483648.0, ""},
        {"qty", 12.5, "a whole number"},
        {"qty", QStringLiteral("12.5"), "a whole number"},
        {"qty", 12, ""},
        {"qty", 1e-7, "a whole number"},
        {"ratio", 1e20, ""},
    };
    int n = 0, stored = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value.toString().toStdString());
        const QString code = QStringLiteral("N%1").arg(++n);
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("code"), code);
        addUpdCol(cols, QString::fromLatin1(c.column), c.value);
        // An empty misfit marks a value that fits; it must come back unchanged.
        if (!*c.misfit) {
            EXPECT_EQ(writeTableRow(QStringLiteral("twriter"), WriteMode::Insert, cols), 1);
            ++stored;
            // Both sides are turned into numbers first, because some cases are given as another
            // type than the one the column gives back.
            EXPECT_EQ(toNumber(row(code).value(QString::fromLatin1(c.column))), toNumber(c.value));
            continue;
        }
        try {
            writeTableRow(QStringLiteral("twriter"), WriteMode::Insert, cols);
            ADD_FAILURE() << "written";
        } catch (const AppError &e) {
            // The whole sentence is compared, so a change to the writer's wording must be made
            // here too. The number appears as numberShown() writes it, also when it was given as
            // text.
            EXPECT_EQ(
                e.message(),
                QStringLiteral("The number %1 does not fit the field %2 of twriter: it is not %3. Nothing "
                               "was cut or rounded and this was not saved: please correct the number.")
                    .arg(numberShown(toNumber(c.value)), QLatin1String(c.column), QLatin1String(c.misfit)));
        }
        EXPECT_TRUE(row(code).isEmpty());
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from twriter")), stored);

    // An update and a batch are weighed alike, and nothing of the batch is written.
    UpdateCollection update;
    // N13 is the thirteenth case, the row that holds 12. The update to 12.5 must fail, and the row
    // must still hold 12.
    addUpdCol(update, QStringLiteral("qty"), 12.5);
    EXPECT_THROW(writeTableRow(QStringLiteral("twriter"), WriteMode::Update, update,
                               SqlPart{QStringLiteral("code = ?"), {QStringLiteral("N13")}}),
                 AppError);
    EXPECT_EQ(toNumber(row(QStringLiteral("N13")).value(QStringLiteral("qty"))), 12);
    QList<UpdateCollection> batch;
    for (const double amt : {5.0, 1e17}) {
        UpdateCollection one;
        // The code is taken from the size before the row is added, which gives B0 with an amount
        // that fits and B1 with one that does not.
        addUpdCol(one, QStringLiteral("code"), QStringLiteral("B%1").arg(batch.size()));
        addUpdCol(one, QStringLiteral("amt"), amt);
        batch << one;
    }
    {
        Transaction tx(conn());
        EXPECT_THROW(insertRows(QStringLiteral("twriter"), batch), AppError);
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from twriter where code like 'B%'")), 0);

    // The words show the number as typed or stored, never rounded to six places or written with an exponent.
    for (const auto &[value, shown] :
         {std::pair{1e-7, "0.0000001"}, std::pair{1e20, "100000000000000000000"},
          std::pair{0.1 + 0.2, "0.30000000000000004"}, std::pair{-12.5, "-12.5"}})
        EXPECT_EQ(numberShown(value).toStdString(), shown);
}

// A number given as text is stored as it reads, in every form the program writes one and as the C locale
// writes one, or refused in words naming the field: never read as 0, its commas never dropped where the
// program puts none. A text left blank is the 0 the savers rely on.
TEST_P(RowWriterTest, NumbersGivenAsTextAreStoredAsTheyReadOrRefusedInWords)
{
    // Commas are accepted where they group digits, by thousands or as in 1,23,456.50, and "Cr"
    // after an amount makes it negative. "1,5" and "12,34.5" group nothing properly and are
    // refused, not read as 15 or 1234.5. The text "1e15" is a number in both columns, but fits the
    // amount and not the whole number. "1e400" is beyond a double and so counts as no number.
    const struct {
        const char *column;
        const char *text;
        double stored;       // when it is stored
        const char *refusal; // "number": no number; "fit": past its column; empty: stored
    } cases[] = {
        {"amt", "12.345", 12.345, ""},
        {"amt", "1,23,456.50", 123456.5, ""},
        {"amt", "1,234,567.25", 1234567.25, ""},
        {"amt", "1,500.00 Cr", -1500, ""},
        {"amt", " .5 ", 0.5, ""},
        {"amt", "950.", 950, ""},
        {"amt", "-12", -12, ""},
        {"amt", "1e15", 1e15, ""},
        {"amt", "", 0, ""},
        {"qty", "  ", 0, ""},
        {"ratio", "1e20", 1e20, ""},
        {"amt", "1e20", 0, "fit"},
        {"amt", "1,5", 0, "number"},
        {"amt", "12,34.5", 0, "number"},
        {"amt", "1e400", 0, "number"},
        {"amt", "NaN", 0, "number"},
        {"ratio", "inf", 0, "number"},
        {"amt", "0x10", 0, "number"},
        {"qty", "12abc", 0, "number"},
        {"qty", "1e15", 0, "fit"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " \"" + c.text + "\"");
        const QString code = QStringLiteral("T%1").arg(++n);
        const QString column = QString::fromLatin1(c.column);
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("code"), code);
        addUpdCol(cols, column, QString::fromLatin1(c.text));
        if (!*c.refusal) {
            EXPECT_EQ(writeTableRow(QStringLiteral("twriter"), WriteMode::Insert, cols), 1);
            EXPECT_DOUBLE_EQ(toNumber(row(code).value(column)), c.stored);
            continue;
        }
        // Stays empty if nothing is thrown, and then either check below fails, so a write that
        // wrongly succeeds is noticed.
        QString message;
        try {
            writeTableRow(QStringLiteral("twriter"), WriteMode::Insert, cols);
        } catch (const AppError &e) {
            message = e.message();
        }
        // The two refusals have different words: text that is no number is quoted as it was typed,
        // while a number too large for its column gets the sentence about a number that does not
        // fit.
        if (QLatin1String(c.refusal) == QLatin1String("number"))
            EXPECT_EQ(message,
                      QStringLiteral("The text \"%1\" is not a number, but the field %2 of twriter holds a "
                                     "number. Nothing was read as 0 and this was not saved: please "
                                     "correct the number.")
                          .arg(QString::fromLatin1(c.text), column));
        else
            EXPECT_TRUE(message.startsWith(QStringLiteral("The number "))) << message.toStdString();
        EXPECT_TRUE(row(code).isEmpty());
    }

    // An update is weighed alike, and the row keeps what it held.
    UpdateCollection update;
    // T1 is the first case and holds 12.345, which must outlast the refused update.
    addUpdCol(update, QStringLiteral("amt"), QStringLiteral("12abc"));
    EXPECT_THROW(writeTableRow(QStringLiteral("twriter"), WriteMode::Update, update,
                               SqlPart{QStringLiteral("code = ?"), {QStringLiteral("T1")}}),
                 AppError);
    EXPECT_DOUBLE_EQ(toNumber(row(QStringLiteral("T1")).value(QStringLiteral("amt"))), 12.345);
}

// Sends the secret through three statements, a good insert, a refused one and a select, and then
// searches the places where statements and errors are kept.
TEST_P(RowWriterTest, SecretValuesNeverReachTheLogs)
{
    const QString secret = QStringLiteral("S3cret-Pass");
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("code"), QStringLiteral("U1"));
    addUpdCol(cols, QStringLiteral("lpass"), secret);
    writeTableRow(QStringLiteral("twriter"), WriteMode::Insert, cols);
    UpdateCollection dup;
    addUpdCol(dup, QStringLiteral("code"), QStringLiteral("U1"));
    // Here the secret is given for a column the table does not have, so no secret mark covers it
    // and the error must still not carry it.
    addUpdCol(dup, QStringLiteral("nosuch"), secret);
    EXPECT_THROW(writeTableRow(QStringLiteral("twriter"), WriteMode::Insert, dup), AppError);
    // The result does not matter; the select is run because its parameter is the secret.
    openRecordset(QStringLiteral("select code from twriter where lpass = ?"), {secret});
    for (const QString &path : {app().qryLogPath, app().errLogPath}) {
        QFile f(path);
        // A log that cannot be opened, for instance because nothing was written to it, is passed
        // over.
        if (f.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(f.readAll().contains(secret.toUtf8())) << path.toStdString();
        }
    }
    // The statements kept in memory are searched as well as the files.
    for (const QString &s : recentStatements())
        EXPECT_FALSE(s.contains(secret));
    if (tableExists(conn(), QStringLiteral("VUN_ERROR_REPORT"))) {
        // Looks for a part of the secret, in the statement and in the description, so that a
        // shortened copy would be found too.
        EXPECT_EQ(
            scalar(QStringLiteral(
                       "select count(*) from VUN_ERROR_REPORT where qryText like ? or ErrDescription like ?"),
                   {QStringLiteral("%S3cret%"), QStringLiteral("%S3cret%")}),
            0);
    }
}

DRAV_DB_TEST_KINDS(RowWriterTest);
