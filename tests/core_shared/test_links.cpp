/*
 * Exercises the link to the hospital's database, which is opened from a line in VEZERE.txt in the
 * home folder. A test writes that file, calls reachHospDb and reads the result's open flag and its
 * notices. An opened link is kept between calls and not owned by the caller, so the fixture closes
 * it after each test. The remaining tests cover the names of work tables and what is read about
 * the machine.
 */
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/TableBuilder.h"
#include "core/links/HospConn.h"
#include "core/links/HostInfo.h"
#include "core/links/WorkTables.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaCatalogue.h"
#include "support/DbTest.h"
#include "support/HospitalDb.h"
#include "support/OutcomeTexts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace drav;
using namespace drav::test;

namespace {

class HospitalLink : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_hosp = makeHospitalDb(kind(), home() + QStringLiteral("/zu.db"), QStringLiteral("drav_link"));
        // Each test writes VEZERE.txt itself, or leaves it missing.
        QFile::remove(QDir(home()).filePath(QString::fromLatin1(kHospConnFile)));
    }
    void TearDown() override
    {
        closeHospConn();
        // A form set by a test may capture its local variables by reference, so one left behind
        // would point into a finished test.
        setConnectionFileForm({});
        // Only a database made on a server has to be dropped, once the link to it is closed. FORCE
        // ends sessions still connected, which would otherwise make the DROP fail.
        if (!m_hosp.serverDb.isEmpty())
            openAdminConnection()->execute(
                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_hosp.serverDb));
        DbTest::TearDown();
    }
    // The hospital's database, its own program's (the pharmacy's own file is refused).
    const ConnectionSpec &hospSpec() const { return m_hosp.connection; }
    // Replaces the whole file with one line. ASSERT_TRUE in a helper leaves only the helper, so
    // the test itself goes on after a failure here.
    void writeFile(const QString &line)
    {
        QFile f(QDir(home()).filePath(QString::fromLatin1(kHospConnFile)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(line.toUtf8() + "\r\n");
    }
    // What a failed connect says, in order.
    static QStringList whyTexts(const HospReach &reach) { return noticeTexts(Outcome{false, reach.why, {}}); }
    QStringList files() const { return filesUnder(home()); }
    // True when some file under the home folder holds the text.
    bool anyFileHolds(const QString &text)
    {
        QDirIterator it(home(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text.toUtf8())) return true;
        }
        return false;
    }

private:
    HospitalDb m_hosp;
};

TEST_P(HospitalLink, OpensFromTheFileOnceAndKeepsTheConnection)
{
    // The kind in small letters with blanks round it is recognised.
    writeFile(hospSpec().text + QStringLiteral("|| ") + dbKindName(kind()).toLower() + QStringLiteral(" ||"));
    const HospReach reach = reachHospDb();
    ASSERT_TRUE(reach.open);
    EXPECT_TRUE(reach.why.isEmpty());
    EXPECT_EQ(hospDbKind(), kind());
    SqlResult q = hospConn().run(QStringLiteral("SELECT 1"));
    EXPECT_TRUE(q.next());
    q.finish();
    // A second call does not read the file again.
    QFile::remove(QDir(home()).filePath(QString::fromLatin1(kHospConnFile)));
    EXPECT_TRUE(reachHospDb().open);
}

// What a file that opens nothing says is one message of whole sentences: the refusal, then the reason.
TEST_P(HospitalLink, AFileThatOpensNothingSaysWhyInWholeSentences)
{
    // Nothing stands before the bars, so no database is named; the kind is written as SQLITE
    // whatever kind the test runs on.
    writeFile(QStringLiteral("||SQLITE"));
    const QStringList why = whyTexts(reachHospDb());
    ASSERT_EQ(why.size(), 2);
    EXPECT_EQ(why[0],
              QStringLiteral("No connection can be made based on entry in VEZERE.txt. No database file is "
                             "named."));
    EXPECT_EQ(why[1], QStringLiteral("CONNECTION WITH zu FAILED"));
}

TEST_P(HospitalLink, PasswordInTheFileIsRefusedAndNeverWritten)
{
    // The line is refused because it carries a password. The connection is reported as failed, and
    // neither the notices nor a file left in the home folder may repeat the password.
    writeFile(QStringLiteral("host=127.0.0.1 dbname=zu user=zu password=S3cretPw||POSTGRES"));
    const HospReach failed = reachHospDb();
    EXPECT_FALSE(failed.open);
    EXPECT_FALSE(isHospConnOpen());
    const QStringList why = whyTexts(failed);
    ASSERT_EQ(why.size(), 2);
    EXPECT_TRUE(why[0].startsWith(QStringLiteral("No connection can be made based on entry in VEZERE.txt")));
    EXPECT_EQ(why[1], QStringLiteral("CONNECTION WITH zu FAILED"));
    for (const QString &shown : why)
        EXPECT_FALSE(shown.contains(QStringLiteral("S3cretPw")));
    // The file itself holds the password, so it goes first; whatever the search then finds would
    // be a copy.
    QFile::remove(QDir(home()).filePath(QString::fromLatin1(kHospConnFile)));
    EXPECT_FALSE(anyFileHolds(QStringLiteral("S3cretPw")));
    // Mended file: the next call tries again and opens.
    writeFile(hospSpec().toLine());
    EXPECT_TRUE(reachHospDb().open);
}

TEST_P(HospitalLink, PharmacysOwnSqliteFileIsRefused)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "only a file can be named twice";
    // The link is pointed at the database file the test itself works on, which is refused with a
    // reason of its own.
    writeFile(connSpec().toLine());
    const HospReach failed = reachHospDb();
    EXPECT_FALSE(failed.open);
    EXPECT_FALSE(isHospConnOpen());
    EXPECT_EQ(whyTexts(failed),
              QStringList({kHospIsShopDatabase, QStringLiteral("CONNECTION WITH zu FAILED")}));
}

// VEZERE.txt naming what is not the hospital's database opens nothing and makes nothing: a file that is not
// there or is empty, a database without the hospital's tables, a shop's books; each is said in words.
TEST_P(HospitalLink, WhatIsNotTheHospitalsDatabaseIsRefusedInWordsAndNothingIsMade)
{
    const QString lead = QStringLiteral("No connection can be made based on entry in VEZERE.txt. ");
    const QString noFile =
        QStringLiteral("There is no database at %1. The hospital's database is not made here: "
                       "choose the file of the hospital's database.");
    const QString notHospitals = QStringLiteral(
        "The database %1 does not hold the hospital's tables (PATIENT, "
        "bills, billtr, service, consmast, panel, Bills_stay missing), so it is not the hospital's "
        "database. Choose the hospital's database.");
    const QString books = QStringLiteral("The database %1 holds a shop's books of this program, not the "
                                         "hospital's tables. Choose the hospital's database.");
    struct Row {
        const char *what;
        ConnectionSpec named;
        QString told;
        bool booksFirst = false; // the shop's schema is made in the test's database first
    };
    QList<Row> rows;
    const QString gone = home() + QStringLiteral("/gone.db");
    const QString empty = home() + QStringLiteral("/empty.db");
    // Opening for writing creates the file, and the temporary QFile closes it at once with nothing
    // in it.
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    rows << Row{"a file that is not there", {DbKind::Sqlite, gone}, lead + noFile.arg(gone)}
         << Row{"an empty file", {DbKind::Sqlite, empty}, lead + noFile.arg(empty)};
    // The shop's own file can't serve here, as it is refused with a different message, so another
    // file with a foreign table is made.
    if (kind() == DbKind::Sqlite) {
        // A database of another program's tables.
        const QString other = home() + QStringLiteral("/other.db");
        Connection::open({DbKind::Sqlite, other})->execute(QStringLiteral("CREATE TABLE notes (x integer)"));
        rows << Row{"a database without the hospital's tables",
                    {DbKind::Sqlite, other},
                    lead + notHospitals.arg(other)};
    } else {
        // Both rows name the test's own database, so their order counts: the first needs it
        // without tables, and upgradeSchema then fills it for the second.
        const QString db = conn().databaseName();
        rows << Row{"a database without the hospital's tables", connSpec(), lead + notHospitals.arg(db)}
             << Row{"a shop's books", connSpec(), lead + books.arg(db), true};
    }
    // Texts one a line, as a failure shows them.
    const auto shown = [](const QStringList &texts) { return texts.join(QLatin1Char('\n')).toStdString(); };
    // Sorted so that two readings compare equal whatever order the catalogue lists the tables in.
    const auto tablesOf = [](const ConnectionSpec &c) {
        QStringList names = SchemaCatalogue::read(*Connection::open(c)).tableNames();
        names.sort(Qt::CaseInsensitive);
        return names;
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // An open link would be returned without the file being read, so each row starts closed.
        closeHospConn();
        if (r.booksFirst) expectQuiet(upgradeSchema(conn()));
        writeFile(r.named.toLine());
        // Listed after VEZERE.txt is written, so that file is in both lists and another new one
        // shows as a difference.
        const QStringList before = files();
        // Tables are read only where there is a database to open. A missing or empty file has size
        // 0 and is left alone, because opening it for the list could itself make what the test
        // says must not be made.
        const bool held = r.named.kind == DbKind::Postgres || QFileInfo(r.named.text).size() > 0;
        const QStringList tablesBefore = held ? tablesOf(r.named) : QStringList();
        EXPECT_EQ(shown(whyTexts(reachHospDb())),
                  shown({r.told, QStringLiteral("CONNECTION WITH zu FAILED")}));
        EXPECT_FALSE(tryHospDb());
        EXPECT_FALSE(isHospConnOpen());
        EXPECT_EQ(shown(files()), shown(before)) << "nothing is made";
        if (held) {
            EXPECT_EQ(shown(tablesOf(r.named)), shown(tablesBefore)) << "nothing is written";
        }
    }
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_EQ(QFileInfo(empty).size(), 0);
}

TEST_P(HospitalLink, MissingFileAsksForTheConnection)
{
    // No form to ask with: the failure is said, and nothing else.
    EXPECT_EQ(whyTexts(reachHospDb()), QStringList{QStringLiteral("CONNECTION WITH zu FAILED")});
    // Without a word of its own.
    EXPECT_FALSE(tryHospDb());
    QString asked;
    // Stands in for the form: it writes the file and returns true, upon which the same reachHospDb
    // call reads it and opens. The name passed in tells which file is wanted.
    setConnectionFileForm([&](const QString &name) {
        asked = name;
        writeFile(hospSpec().toLine());
        return true;
    });
    EXPECT_TRUE(reachHospDb().open);
    EXPECT_EQ(asked, QStringLiteral("VEZERE.txt"));
}

TEST_P(HospitalLink, PageNumberTableIsTheConnectionsOwn)
{
    const QString name = createPageNoTable();
    EXPECT_TRUE(name.startsWith(QStringLiteral("xttmppageno")));
    conn().execute(QStringLiteral("INSERT INTO %1 (descr, pgno) VALUES ('p', 1)").arg(name));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name)), 1);
    auto other = openSecond();
    // The table belongs to the session that made it, so a second connection to the same database
    // gets an error, not an empty table.
    EXPECT_THROW(other->run(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name)), DbError);
    EXPECT_NE(createPageNoTable(), name);
}

DRAV_DB_TEST_KINDS(HospitalLink);

TEST(WorkTableNames, TimeAndDigitsAndNeverTwice)
{
    const QRegularExpression form(QStringLiteral("^xttmpstock\\d{6}$"));
    const QString a = newTempName(QStringLiteral("tmpstock"));
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    // Digits are picked out of the second argument, "ab12-3" giving 123. "xttmpstock" is 10
    // characters and six digits follow, so the picked ones begin at position 16.
    const QString b = newTempName(QStringLiteral("tmpstock"), QStringLiteral("ab12-3"));
    EXPECT_TRUE(b.startsWith(QStringLiteral("xttmpstock")));
    EXPECT_TRUE(b.mid(16).startsWith(QStringLiteral("123"))) << b.toStdString();
    EXPECT_NE(newTempName(QStringLiteral("tmpx")), newTempName(QStringLiteral("tmpx")));
}

TEST(MachineInfo, NameAddressAndSystem)
{
    EXPECT_FALSE(getMachineName().isEmpty());
    EXPECT_EQ(getMachineName(), getHostName());
    // A machine without a network may have no address, so an empty text is accepted; otherwise
    // three dots mark an IPv4 address, and a loopback one fails the test.
    const QString ip = getMachineIP();
    EXPECT_FALSE(ip.startsWith(QStringLiteral("127.")));
    if (!ip.isEmpty()) {
        EXPECT_EQ(ip.count(QLatin1Char('.')), 3);
    }
    EXPECT_FALSE(getWinVersion().isEmpty());
}

} // namespace
