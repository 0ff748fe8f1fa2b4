#include "support/DbTest.h"

#include "admin/companies/CompanyCreate.h"
#include "admin/companies/CompanyList.h"
#include "core/AppError.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace drav;

namespace {

// The company list is its own SQLite file; the companies it names are SQLite files or PostgreSQL services.
// The fixture's database (either kind) stands for a company database.
class CompanyListTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        registerSchema();
        folder = home() + QStringLiteral("/companies");
        QDir().mkpath(folder);
    }

    // An SQLite company file holding the settings table, with the heading when one is given.
    QString companyFile(const QString &name, const std::optional<QString> &heading)
    {
        const QString path = home() + QLatin1Char('/') + name;
        auto c = Connection::open({DbKind::Sqlite, path});
        if (heading) {
            ensureTable(*c, *SchemaRegistry::instance().table(QStringLiteral("systun")));
            if (!heading->isNull())
                c->execute(QStringLiteral("insert into systun (code, value) values ('syhead1', ?)"),
                           {*heading});
        }
        return path;
    }

    static QStringList filesIn(const QString &dir)
    {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    static QStringList rowsOf(Connection &c, const QString &sql)
    {
        QStringList out;
        SqlResult r = c.run(sql);
        while (r.next()) {
            QStringList row;
            for (int i = 0; i < r.record().count(); ++i)
                row << (r.value(i).isNull() ? QStringLiteral("<null>") : r.value(i).toString().trimmed());
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }

    QString folder;
};

// Codes run "001", "002"...; a path or a source listed already is refused; after "999" no code is given and
// nothing is added; a delete by an unknown or empty code deletes nothing.
TEST_P(CompanyListTest, CodesPathsAndDeletes)
{
    CompanyList list(folder);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/ADMIN.db")));
    EXPECT_EQ(list.newCode(), QStringLiteral("001"));
    ASSERT_TRUE(list.addFile(QStringLiteral("/data/a.db"), QStringLiteral("A"), QStringLiteral("first")));
    EXPECT_EQ(list.newCode(), QStringLiteral("002"));
    EXPECT_FALSE(list.addFile(QStringLiteral("/data/a.db"), QStringLiteral("again"), {}));
    ASSERT_TRUE(list.addFile(QStringLiteral("/data/A.db"), QStringLiteral("B"), {}))
        << "paths keep their case";
    ASSERT_TRUE(list.addDataSource(QStringLiteral("shop"), {}, QStringLiteral("Shop")));
    EXPECT_FALSE(list.addDataSource(QStringLiteral(" SHOP "), {}, {}));
    const QList<CompanyRow> rows = list.companies();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].code, QStringLiteral("003"));
    EXPECT_EQ(rows[2].connection()->text, QStringLiteral("service=shop"));
    EXPECT_EQ(rows[2].connection()->kind, DbKind::Postgres);
    EXPECT_EQ(rows[0].connection()->kind, DbKind::Sqlite);
    EXPECT_FALSE(CompanyRow{}.connection());

    EXPECT_EQ(list.remove(QString()), 0);
    EXPECT_EQ(list.remove(QStringLiteral("077")), 0);
    EXPECT_EQ(list.remove(QStringLiteral("002")), 1);
    EXPECT_EQ(list.companies().size(), 2);

    list.conn().execute(QStringLiteral("insert into COMPANYS (CODE, NAME) values ('999', 'last')"));
    EXPECT_THROW(list.newCode(), AppError);
    EXPECT_THROW(list.addFile(QStringLiteral("/data/z.db"), {}, {}), AppError);
    EXPECT_EQ(list.companies().size(), 3);
}

// A company file gives its heading; one without a settings table gives none; a missing file is never made
// and a file that is no database is refused with the list's message.
TEST_P(CompanyListTest, OpensCompanyFilesAndReadsTheirHeading)
{
    {
        auto c = openCompanyFile(companyFile(QStringLiteral("named.db"), QStringLiteral(" City Pharmacy ")));
        EXPECT_EQ(companyHeading(*c), QStringLiteral("City Pharmacy"));
    }
    {
        auto c = openCompanyFile(companyFile(QStringLiteral("unnamed.db"), QString()));
        EXPECT_EQ(companyHeading(*c), QString());
    }
    {
        auto c = openCompanyFile(companyFile(QStringLiteral("bare.db"), std::nullopt));
        EXPECT_FALSE(companyHeading(*c));
    }
    const QString missing = home() + QStringLiteral("/missing.db");
    EXPECT_THROW(openCompanyFile(missing), AppError);
    EXPECT_FALSE(QFile::exists(missing));
    QFile text(home() + QStringLiteral("/notes.db"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("These are no tables, only a text written by hand.\n").repeated(40));
    text.close();
    try {
        openCompanyFile(text.fileName());
        FAIL() << "a text file was taken for a company";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("FILE CONTAIN AN INVALID FILE FORMAT ")));
    }

    // The fixture's own database, of either kind, as a company database.
    ensureTable(conn(), *SchemaRegistry::instance().table(QStringLiteral("systun")));
    conn().execute(QStringLiteral("insert into systun (code, value) values ('SYHEAD1', 'Main Store')"));
    EXPECT_EQ(companyHeading(conn()), QStringLiteral("Main Store"));
}

// A data source is a PostgreSQL service: the service file and pgpass give the login, no password is kept.
TEST_P(CompanyListTest, DataSourceCompanies)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "data sources are PostgreSQL services";
    QFile f(home() + QStringLiteral("/pg_service.conf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[drav_company]\n");
    static const QRegularExpression pair(QStringLiteral(R"((\w+)=(\S+))"));
    for (auto it = pair.globalMatch(connSpec().text); it.hasNext();) {
        const auto m = it.next();
        f.write((m.captured(1) + QLatin1Char('=') + m.captured(2) + QLatin1Char('\n')).toUtf8());
    }
    f.close();
    const QByteArray old = qgetenv("PGSERVICEFILE");
    qputenv("PGSERVICEFILE", f.fileName().toLocal8Bit());
    ensureTable(conn(), *SchemaRegistry::instance().table(QStringLiteral("systun")));
    conn().execute(QStringLiteral("insert into systun (code, value) values ('syhead1', 'Ward Store')"));
    {
        auto c = openCompanySource(QStringLiteral("drav_company"));
        EXPECT_EQ(companyHeading(*c), QStringLiteral("Ward Store"));
        EXPECT_THROW(openCompanySource(QStringLiteral("drav_company host=elsewhere")), AppError);
        EXPECT_THROW(openCompanySource(QStringLiteral("nosuch")), AppError);
    }
    qputenv("PGSERVICEFILE", old);
}

// A new company: one COMPANYINFO row and six settings, the name kept as typed, listed under the next code.
// The same disk name again, a disk name that leaves the folder and a failure half way leave no file behind.
TEST_P(CompanyListTest, CreatesCompaniesWholeOrNotAtAll)
{
    CompanyList list(folder);
    CompanyInfo info;
    info.name = QStringLiteral("Shop`One");
    info.shortName = QStringLiteral("S1");
    info.addr1 = QStringLiteral("12 Main Road");
    info.panNo = QStringLiteral("PAN1");
    info.diskName = QStringLiteral("shop1");
    const CreatedCompany made = createCompany(list, info);
    EXPECT_TRUE(made.listed);
    EXPECT_EQ(made.path, folder + QStringLiteral("/shop1.db"));
    {
        auto c = openCompanyFile(made.path);
        EXPECT_EQ(rowsOf(*c, QStringLiteral("select name, sname, addr1, PANNO, namedisk from COMPANYINFO")),
                  QStringList{QStringLiteral("Shop`One|S1|12 Main Road|PAN1|shop1")});
        EXPECT_EQ(
            rowsOf(*c, QStringLiteral("select code, value, type, pos from systun order by code")),
            (QStringList{QStringLiteral("syhead1|Shop`One|C|1"), QStringLiteral("syhead2|12 Main Road|C|2"),
                         QStringLiteral("syhead3|<null>|C|3"), QStringLiteral("syhead4|<null>|C|4"),
                         QStringLiteral("sylmfnyret|31/Mar/2005|N|11"),
                         QStringLiteral("sylmfnyrst|01/Apr/2004|N|11")}));
        // The company's database is the program's: its first login makes the other tables.
        test::expectQuiet(upgradeSchema(*c));
        EXPECT_TRUE(tableExists(*c, QStringLiteral("bill")));
        EXPECT_EQ(rowsOf(*c, QStringLiteral("select value from systun where code = 'syhead1'")),
                  QStringList{QStringLiteral("Shop`One")});
    }
    ASSERT_EQ(list.companies().size(), 1);
    EXPECT_EQ(list.companies()[0].name, QStringLiteral("Shop`One"));
    EXPECT_EQ(list.companies()[0].myWord, QStringLiteral("S1"));
    EXPECT_EQ(list.companies()[0].path, made.path);

    const QStringList before = filesIn(folder);
    try {
        createCompany(list, info);
        FAIL() << "a second company took the same file";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Sorry a company already exist")));
    }
    for (const char *bad : {"../x", "a/b", ".hidden", "x.db"}) {
        info.diskName = QString::fromLatin1(bad);
        EXPECT_FALSE(diskNameMessage(info.diskName).isEmpty()) << bad;
        EXPECT_THROW(createCompany(list, info), AppError) << bad;
    }
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/x.db")));
    EXPECT_EQ(filesIn(folder), before);

    // The list refuses the new row once the file is built: the file is taken away again.
    info.diskName = QStringLiteral("shop2");
    list.conn().execute(QStringLiteral(
        "create trigger stop_rows before insert on COMPANYS begin select raise(abort, 'list refused'); end"));
    EXPECT_THROW(createCompany(list, info), AppError);
    EXPECT_EQ(filesIn(folder), before);
    list.conn().execute(QStringLiteral("drop trigger stop_rows"));

    // A path the list names already (its file removed by hand): the database is made, the list keeps its row.
    list.conn().execute(QStringLiteral("insert into COMPANYS (CODE, NAME, PATH) values ('002', 'old', ?)"),
                        {folder + QStringLiteral("/shop3.db")});
    info.diskName = QStringLiteral("shop3");
    const CreatedCompany again = createCompany(list, info);
    EXPECT_FALSE(again.listed);
    EXPECT_TRUE(QFile::exists(again.path));
    EXPECT_EQ(list.companies().size(), 2);
}

// The entry checks: a start after the end gives the date message and then the mandatory one; equal dates
// pass; a blank mandatory field gives the mandatory message alone.
TEST_P(CompanyListTest, EntryChecks)
{
    const QString dates =
        QStringLiteral("Please enter the financial year ending date greater than starting date");
    const QString mandatory =
        QStringLiteral("Please Fill in all the required details. Fields marked with (*) are mandatory");
    CompanyInfo ok;
    ok.name = QStringLiteral("N");
    ok.shortName = QStringLiteral("S");
    ok.diskName = QStringLiteral("d");
    ok.from = ok.to = QDate(2026, 4, 1);
    EXPECT_TRUE(companyInfoMessages(ok).isEmpty());
    CompanyInfo late = ok;
    late.from = QDate(2026, 4, 2);
    EXPECT_EQ(companyInfoMessages(late), (QStringList{dates, mandatory}));
    for (QString CompanyInfo::*field :
         {&CompanyInfo::name, &CompanyInfo::shortName, &CompanyInfo::diskName}) {
        CompanyInfo blank = ok;
        blank.*field = QStringLiteral("  ");
        EXPECT_EQ(companyInfoMessages(blank), QStringList{mandatory});
    }
}

} // namespace

DRAV_DB_TEST_KINDS(CompanyListTest);
