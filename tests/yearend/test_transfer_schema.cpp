// What the table copy leaves in the database it writes: every key and index the registry declares, and on a
// server database made with createdb (no citext) the program's tables as a first start makes them.
#include "ManagerTest.h"

#include "admin/forms/DataTransferForm.h"
#include "admin/forms/YearClosingForm.h"
#include "admin/yearend/TableCopy.h"
#include "admin/yearend/YearClosing.h"
#include "core/AppError.h"
#include "core/db/ConnectionFile.h"
#include "core/db/TableBuilder.h"
#include "core/formstate/TagMemo.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/DefaultData.h"
#include "support/Rows.h"

#include <QRandomGenerator>
#include <unistd.h>

using namespace drav;

namespace {

// A database on the test server made as `createdb NAME` makes it: from template1 (or the template given), so
// without citext; dropped again at the end, with the login role made for it when there is one.
class CreatedbDatabase {
public:
    explicit CreatedbDatabase(const QString &role = {}, const QString &templ = QStringLiteral("template1"))
        : m_role(role)
    {
        m_name = QStringLiteral("drav_cdb_%1_%2").arg(::getpid()).arg(QRandomGenerator::global()->generate());
        auto admin = test::openAdminConnection();
        if (!m_role.isEmpty()) admin->execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(m_role));
        admin->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_name, templ));
    }
    ~CreatedbDatabase()
    {
        try {
            auto admin = test::openAdminConnection();
            admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
            if (!m_role.isEmpty()) admin->execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_role));
        } catch (...) {
        }
    }
    ConnectionSpec connection() const
    {
        QString info = test::testServerConninfo() + QStringLiteral(" dbname=") + m_name;
        if (!m_role.isEmpty()) info += QStringLiteral(" user=") + m_role;
        return {DbKind::Postgres, info};
    }

private:
    QString m_name;
    QString m_role;
};

class TransferSchemaTest : public ManagerTest {
protected:
    void useOther(const ConnectionSpec &target)
    {
        writeConnectionFile(connectionFilePath(QString::fromLatin1(kExportConnFileName)), target);
    }
    // Every index the registry declares for the kind, looked up one by one; the ones not found.
    static QStringList absentIndexes(Connection &c)
    {
        QStringList out;
        for (const SchemaIndex &ix : schemaIndexes(c.kind()))
            if (tableExists(c, ix.table) && !chkIndexExists(c, ix.table, ix.index.name)) out << ix.index.name;
        return out;
    }
    // The keys the sale met: the bill's number and code, a setting's code, one saved value per tag.
    static void expectKeysHold(Connection &c)
    {
        test::rows::bill(QStringLiteral("CA0001"), QStringLiteral("SA")).insert(c);
        EXPECT_THROW(c.execute(QStringLiteral("insert into bill (billno, tc) values ('CA0001', 'sa')")),
                     DbError);
        EXPECT_THROW(c.execute(QStringLiteral("insert into systun (code) values ('syhead1')")), DbError);
        saveGridWidths(QStringLiteral("frmsale_grid"), {900, 1200}, &c);
        saveGridWidths(QStringLiteral("frmsale_grid"), {950, 1200}, &c);
        EXPECT_EQ(loadGridWidths(QStringLiteral("frmsale_grid"), &c).value(0), 950);
    }
};

// Import Data into the open database and Export into another: every table arrives with the keys and
// indexes the registry declares, and the statements that rely on them work.
TEST_P(TransferSchemaTest, ImportAndExportKeepEveryDeclaredKeyAndIndex)
{
    useOther({DbKind::Sqlite, home() + QStringLiteral("/other.db")});
    auto other = openFromDb(conn());
    TableCopy out(conn(), *other, TableCopy::Direction::Export);
    out.copyTables(copyableTables(conn()));
    EXPECT_EQ(absentIndexes(*other).join(QLatin1Char(' ')).toStdString(), "");
    EXPECT_EQ(missingKeysAndIndexes(*other).join(QLatin1Char(' ')).toStdString(), "");

    TableCopy in(*other, conn(), TableCopy::Direction::Import);
    in.copyTables(copyableTables(*other));
    EXPECT_EQ(absentIndexes(conn()).join(QLatin1Char(' ')).toStdString(), "");
    EXPECT_EQ(missingKeysAndIndexes(conn()).join(QLatin1Char(' ')).toStdString(), "");
    expectKeysHold(conn());
    expectKeysHold(*other);
}

// A server database made with createdb takes an export: the extension and the tables are made as a first
// start makes them, so texts compare ignoring case there too.
TEST_P(TransferSchemaTest, ExportIntoADatabaseMadeByCreatedb)
{
    const CreatedbDatabase made;
    useOther(made.connection());
    test::rows::item(QStringLiteral("AB01"))
        .name(QStringLiteral("Crocin"))
        .grp(QStringLiteral("G1"))
        .insert(conn());
    auto other = openFromDb(conn());
    EXPECT_EQ(exportTargetRefusal(*other), QString());
    TableCopy out(conn(), *other, TableCopy::Direction::Export);
    out.copyTables({QStringLiteral("ITEM"), QStringLiteral("SYSTUN"), QStringLiteral("TAGMEMO")});
    EXPECT_TRUE(SchemaCatalogue::read(*other).hasCitext());
    EXPECT_EQ(missingKeysAndIndexes(*other).join(QLatin1Char(' ')).toStdString(), "");
    SqlResult q = other->run(QStringLiteral("select count(*) from item where name = 'CROCIN'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    q.finish();
    q = other->run(QStringLiteral("select count(*) from systun"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), scalar(QStringLiteral("select count(*) from systun")));
    q.finish();
    expectKeysHold(*other);
}

// A user who may not add citext is told what to ask for when the database is chosen, and an export run
// anyway writes nothing.
TEST_P(TransferSchemaTest, ACreatedbDatabaseWithoutTheRightToAddCitextIsRefusedSayingWhatToDo)
{
    const QString role = QStringLiteral("drav_plain_%1").arg(::getpid());
    const CreatedbDatabase made(role);
    useOther(made.connection());
    {
        DataTransferForm form(conn(), TableCopy::Direction::Export);
        prompt.expectMessage(QStringLiteral("run CREATE EXTENSION citext in the database"));
        EXPECT_FALSE(form.openOther());
    }
    auto other = openFromDb(conn());
    TableCopy out(conn(), *other, TableCopy::Direction::Export);
    try {
        out.copyTables({QStringLiteral("ITEM")});
        ADD_FAILURE() << "exported without citext";
    } catch (const AppError &e) {
        EXPECT_TRUE(
            e.message().contains(QStringLiteral("ask the database administrator"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }
    EXPECT_TRUE(SchemaCatalogue::read(*other).tableNames().isEmpty());
}

// A year closes into a database made by `createdb -T template0` as an export fills one: it is made ready as a
// first start makes it and the closing runs. A user who may not add citext is told what to ask for when the
// database is chosen, and a closing run anyway is refused in the same words before anything is written.
TEST_P(TransferSchemaTest, AYearClosesIntoADatabaseMadeByCreatedb)
{
    createDefaultData(&conn());
    test::rows::item(QStringLiteral("AB01"))
        .name(QStringLiteral("Crocin"))
        .grp(QStringLiteral("G1"))
        .insert(conn());
    const QDate closingDay(2026, 3, 31);
    {
        const CreatedbDatabase made({}, QStringLiteral("template0"));
        useOther(made.connection());
        auto other = openFromDb(conn());
        YearClosing closing(conn(), *other);
        EXPECT_TRUE(closing.run(closingDay).done);
        EXPECT_TRUE(SchemaCatalogue::read(*other).hasCitext());
        SqlResult q = other->run(QStringLiteral("select count(*) from item where name = 'CROCIN'"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
    const QString role = QStringLiteral("drav_plain_%1").arg(::getpid());
    const CreatedbDatabase made(role, QStringLiteral("template0"));
    useOther(made.connection());
    {
        YearClosingForm form(conn());
        prompt.expectMessage(QStringLiteral("run CREATE EXTENSION citext in the database"));
        EXPECT_FALSE(form.openNew());
    }
    auto other = openFromDb(conn());
    YearClosing closing(conn(), *other);
    for (const std::function<void()> &step : std::initializer_list<std::function<void()>>{
             [&] { (void)closing.run(closingDay); }, [&] { closing.carryStock(closingDay); },
             [&] { (void)closing.carryLedgers(closingDay); }}) {
        try {
            step();
            ADD_FAILURE() << "closed into a database without citext";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("run CREATE EXTENSION citext in the database")))
                << e.message().toStdString();
        }
    }
    EXPECT_TRUE(SchemaCatalogue::read(*other).tableNames().isEmpty());
}

DRAV_DB_TEST_KINDS(TransferSchemaTest);

} // namespace
