#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/TableBuilder.h"
#include "core/links/HospConn.h"
#include "core/links/HostInfo.h"
#include "core/links/WorkTables.h"
#include "support/DbTest.h"
#include "support/OutcomeTexts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

using namespace drav;
using namespace drav::test;

namespace {

class HospitalLink : public DbTest {
protected:
    void TearDown() override
    {
        closeHospConn();
        setConnectionFileForm({});
        DbTest::TearDown();
    }
    // The hospital's database: on SQLite a file of its own (the pharmacy's own file is refused).
    ConnectionSpec hospSpec() const
    {
        return kind() == DbKind::Sqlite ? ConnectionSpec{DbKind::Sqlite, home() + QStringLiteral("/zu.db")}
                                        : connSpec();
    }
    void writeFile(const QString &line)
    {
        QFile f(QDir(home()).filePath(QString::fromLatin1(kHospConnFile)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(line.toUtf8() + "\r\n");
    }
    // What a failed connect says, in order.
    static QStringList whyTexts(const HospReach &reach) { return noticeTexts(Outcome{false, reach.why, {}}); }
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
    QFile::remove(QDir(home()).filePath(QString::fromLatin1(kHospConnFile)));
    EXPECT_FALSE(anyFileHolds(QStringLiteral("S3cretPw")));
    // Mended file: the next call tries again and opens.
    writeFile(hospSpec().toLine());
    EXPECT_TRUE(reachHospDb().open);
}

TEST_P(HospitalLink, PharmacysOwnSqliteFileIsRefused)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "only a file can be named twice";
    writeFile(connSpec().toLine());
    const HospReach failed = reachHospDb();
    EXPECT_FALSE(failed.open);
    EXPECT_FALSE(isHospConnOpen());
    EXPECT_EQ(whyTexts(failed),
              QStringList({kHospIsShopDatabase, QStringLiteral("CONNECTION WITH zu FAILED")}));
}

TEST_P(HospitalLink, MissingFileAsksForTheConnection)
{
    // No form to ask with: the failure is said, and nothing else.
    EXPECT_EQ(whyTexts(reachHospDb()), QStringList{QStringLiteral("CONNECTION WITH zu FAILED")});
    // Without a word of its own.
    EXPECT_FALSE(tryHospDb());
    QString asked;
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
    EXPECT_THROW(other->run(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name)), DbError);
    EXPECT_NE(createPageNoTable(), name);
}

DRAV_DB_TEST_KINDS(HospitalLink);

TEST(WorkTableNames, TimeAndDigitsAndNeverTwice)
{
    const QRegularExpression form(QStringLiteral("^xttmpstock\\d{6}$"));
    const QString a = newTempName(QStringLiteral("tmpstock"));
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    const QString b = newTempName(QStringLiteral("tmpstock"), QStringLiteral("ab12-3"));
    EXPECT_TRUE(b.startsWith(QStringLiteral("xttmpstock")));
    EXPECT_TRUE(b.mid(16).startsWith(QStringLiteral("123"))) << b.toStdString();
    EXPECT_NE(newTempName(QStringLiteral("tmpx")), newTempName(QStringLiteral("tmpx")));
}

TEST(MachineInfo, NameAddressAndSystem)
{
    EXPECT_FALSE(getMachineName().isEmpty());
    EXPECT_EQ(getMachineName(), getHostName());
    const QString ip = getMachineIP();
    EXPECT_FALSE(ip.startsWith(QStringLiteral("127.")));
    if (!ip.isEmpty()) {
        EXPECT_EQ(ip.count(QLatin1Char('.')), 3);
    }
    EXPECT_FALSE(getWinVersion().isEmpty());
}

} // namespace
