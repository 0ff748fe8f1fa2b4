#include "StartRoutineFixture.h"

#include "core/db/TableBuilder.h"
#include "core/links/HospConn.h"
#include "core/schema/Schema.h"
#include "core/settings/SettingsStore.h"
#include "support/HospitalDb.h"

#include <QLabel>
#include <unistd.h>

using namespace drav;
using namespace drav::test;

namespace {

int g_serial = 0;

// The hospital's connection form as a shop meets it: asked for by a hospital report on a shop with no
// hospital connection yet.
class HospitalConnectionForm : public StartRoutineTest {
protected:
    void TearDown() override
    {
        closeHospConn();
        for (const QString &db : m_serverDatabases)
            openAdminConnection()->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
        StartRoutineTest::TearDown();
    }
    QStringList files() const { return filesUnder(home()); }
    // A database on the test's server, with the hospital's tables or none.
    ConnectionSpec serverDatabase(bool hospitalTables)
    {
        const QString name = QStringLiteral("drav_zuform_%1_%2").arg(::getpid()).arg(++g_serial);
        openAdminConnection()->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE drav_template").arg(name));
        m_serverDatabases << name;
        const ConnectionSpec spec{DbKind::Postgres, testServerConninfo() + QStringLiteral(" dbname=") + name};
        if (hospitalTables) makeHospitalTables(spec);
        return spec;
    }
    // An SQLite file made as an older release made a hospital file it was pointed at: a database of no table.
    QString emptyFile(const QString &name) const
    {
        const QString path = home() + QLatin1Char('/') + name;
        Connection::open({DbKind::Sqlite, path});
        return path;
    }
    // The hospital product's tables, as the hospital's own program keeps them.
    static void makeHospitalTables(const ConnectionSpec &spec)
    {
        registerSchema();
        auto zu = Connection::open(spec);
        zu->setTableScope(TableScope::External);
        for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::External))
            ensureTable(*zu, *t);
    }
    // The same, but its registrations (bills) lack the discharge order date that the start page reads: the
    // hospital's database of an older release.
    static void makeTablesLackingAColumn(const ConnectionSpec &hospital)
    {
        makeHospitalTables(hospital);
        auto zu = Connection::open(hospital);
        zu->setTableScope(TableScope::External);
        TableDef bills = *SchemaRegistry::instance().table(QStringLiteral("bills"), TableScope::External);
        bills.columns.removeIf(
            [](const ColumnDef &c) { return c.name == QLatin1String("Dischargeorderdate"); });
        zu->execute(QStringLiteral("DROP TABLE bills"));
        ensureTable(*zu, bills);
    }
    static QString dbName(const ConnectionSpec &spec) { return parseConninfo(spec.text).value("dbname"); }

    QStringList m_serverDatabases;
};

// One Enter writes nothing, and neither does a database that is not the hospital's: each is refused in words
// with the keyboard back in the box that names the database, nothing made or written; Esc then leaves the
// report, told that the hospital is out of reach.
TEST_P(HospitalConnectionForm, MedicineBatchNoWritesNothingUntilTheHospitalsDatabaseIsNamed)
{
    writeConnectionFile(connectionFilePath(), connSpec());
    StartedProgram started = startToTheMainWindow();
    ASSERT_TRUE(started.window);
    QAction *batches = started.window->menuItem(QStringLiteral("mnuMedicineBatchNo"));
    ASSERT_TRUE(batches);
    const QString hospFile = connectionFilePath(QString::fromLatin1(kHospConnFile));
    struct Row {
        const char *what;
        QString typed;            // into the box that names the database; empty: Enter alone
        QString told;             // the start of the refusal
        bool sqliteFirst = false; // the SQLite kind ticked by keys first (on a server's shop)
    };
    QList<Row> rows;
    const QString noFile = QStringLiteral("There is no database at ");
    const QString notHospitals =
        QStringLiteral("does not hold the hospital's tables (PATIENT, bills, billtr, "
                       "service, consmast, panel, Bills_stay missing)");
    const QString lacking =
        QStringLiteral("lacks the column bills.Dischargeorderdate that this program reads");
    if (kind() == DbKind::Sqlite) {
        const QString empty = emptyFile(QStringLiteral("older.db"));
        const QString older = home() + QStringLiteral("/older-zu.db");
        makeTablesLackingAColumn({DbKind::Sqlite, older});
        rows = {
            {"Enter alone", {}, QStringLiteral("No database file is named.")},
            {"the shop's own file", connSpec().text, kHospIsShopDatabase},
            {"a file that is not there", QStringLiteral("zu.db"), noFile + home() + QStringLiteral("/zu.db")},
            {"an empty database", empty,
             QStringLiteral("The database ") + empty + QLatin1Char(' ') + notHospitals},
            {"a hospital's database lacking a column", older,
             QStringLiteral("The hospital's database ") + older + QLatin1Char(' ') + lacking}};
    } else {
        const ConnectionSpec empty = serverDatabase(false);
        const ConnectionSpec older = serverDatabase(false);
        makeTablesLackingAColumn(older);
        rows = {{"Enter alone", {}, QStringLiteral("No database is named.")},
                {"the shop's own database", started.conn->databaseName(),
                 QStringLiteral("The database %1 holds a shop's books of this program")
                     .arg(started.conn->databaseName())},
                {"a database that is not there", QStringLiteral("no_such_zu"),
                 QStringLiteral("The database no_such_zu cannot be opened: the server does not have it")},
                {"an empty database", dbName(empty),
                 QStringLiteral("The database ") + dbName(empty) + QLatin1Char(' ') + notHospitals},
                {"a hospital's database lacking a column", dbName(older),
                 QStringLiteral("The hospital's database ") + dbName(older) + QLatin1Char(' ') + lacking},
                {"a file of the shop's name", QStringLiteral("dravolin.db"),
                 noFile + home() + QStringLiteral("/dravolin.db"), true}};
    }
    const QStringList before = files();
    prompt.expectModal(QStringLiteral("frmConnectionStrSettings"), [&](QObject *f) {
        auto *form = static_cast<ConnectionSettingsForm *>(f);
        form->show();
        QApplication::setActiveWindow(form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        // It says which connection it sets, and proposes no database.
        bool says = false;
        for (const QLabel *l : form->findChildren<QLabel *>())
            says = says || (l->isVisible() &&
                            l->text().contains(QStringLiteral("the hospital's database (VEZERE.txt)")));
        EXPECT_TRUE(says);
        EXPECT_EQ(form->sqlitePathBox()->text().toStdString(), "");
        EXPECT_EQ(form->databaseBox()->text().toStdString(), "");
        EXPECT_EQ(form->sqliteOption()->isChecked(), kind() == DbKind::Sqlite) << "the shop's kind is ticked";
        for (const Row &r : rows) {
            SCOPED_TRACE(r.what);
            if (r.sqliteFirst) {
                for (int n = 0; n < 12 && !qobject_cast<QRadioButton *>(form->focusWidget()); ++n)
                    QTest::keyClick(form->focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
                QTest::keyClick(form->focusWidget(), Qt::Key_Left);
                EXPECT_TRUE(form->sqliteOption()->isChecked());
                for (int n = 0; n < 4 && form->focusWidget() != form->sqlitePathBox(); ++n)
                    QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(form->sqlitePathBox()->text().toStdString(), "") << "no file is proposed";
            }
            QWidget *box = form->focusWidget();
            EXPECT_EQ(box, r.sqliteFirst || kind() == DbKind::Sqlite
                               ? static_cast<QWidget *>(form->sqlitePathBox())
                               : form->databaseBox());
            if (!r.typed.isEmpty()) QTest::keyClicks(box, r.typed);
            // Enter moves on from box to box up to Save, writing nothing; on Save it is refused.
            for (int n = 0; n < 8 && form->focusWidget() != form->saveButton(); ++n)
                QTest::keyClick(form->focusWidget(), Qt::Key_Return);
            EXPECT_EQ(form->focusWidget(), form->saveButton());
            EXPECT_FALSE(QFile::exists(hospFile));
            prompt.expectMessage(r.told);
            QTest::keyClick(form->focusWidget(), Qt::Key_Return);
            EXPECT_TRUE(prompt.allAnswered());
            for (const char *driver : {"FATAL", "QPSQL", "QSQLITE", "Unable to connect"})
                EXPECT_FALSE(prompt.shown().last().contains(QLatin1String(driver)))
                    << "the program's words only";
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->focusWidget(), box) << "the keyboard is back where the database is named";
            EXPECT_EQ(files().join(QLatin1Char('\n')).toStdString(),
                      before.join(QLatin1Char('\n')).toStdString())
                << "nothing is made or written";
        }
        prompt.expectMessage(QStringLiteral("CONNECTION WITH zu FAILED"));
        QTest::keyClick(form->focusWidget(), Qt::Key_Escape);
        return form->result();
    });
    batches->trigger();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(QFile::exists(hospFile));
    EXPECT_EQ(files().join(QLatin1Char('\n')).toStdString(), before.join(QLatin1Char('\n')).toStdString());
}

// The hospital's own database, typed by keys, is what the form writes, and the hospital link then opens it.
TEST_P(HospitalConnectionForm, TheHospitalsDatabaseIsWrittenAndOpens)
{
    writeConnectionFile(connectionFilePath(), connSpec());
    StartedProgram started = startToTheMainWindow();
    ASSERT_TRUE(started.window);
    ConnectionSpec hospital;
    QString typed;
    if (kind() == DbKind::Sqlite) {
        hospital = {DbKind::Sqlite, home() + QStringLiteral("/zu.db")};
        makeHospitalTables(hospital);
        typed = hospital.text;
    } else {
        hospital = serverDatabase(true);
        typed = dbName(hospital);
    }
    ConnectionSettingsForm form;
    form.connectionFile = QString::fromLatin1(kHospConnFile);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClicks(form.focusWidget(), typed);
    for (int n = 0; n < 8 && form.isVisible(); ++n)
        QTest::keyClick(form.focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(form.saved());
    const std::optional<ConnectionSpec> written =
        readConnectionFile(connectionFilePath(QString::fromLatin1(kHospConnFile)));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->kind, kind());
    if (kind() == DbKind::Sqlite)
        EXPECT_EQ(written->text.toStdString(), hospital.text.toStdString());
    else
        EXPECT_EQ(parseConninfo(written->text).value("dbname").toStdString(), typed.toStdString());
    EXPECT_TRUE(reachHospDb().open);
}

// The morning after the link was set, on a hospital database of an older release that lacks a column the
// start page reads: the start says so, naming the table and the column, and the shop's books open all the
// same.
TEST_P(HospitalConnectionForm, ALinkedShopStartsOnAHospitalDatabaseLackingAColumnSayingWhich)
{
    writeConnectionFile(connectionFilePath(), connSpec());
    {
        StartedProgram first = startToTheMainWindow();
        ASSERT_TRUE(first.window);
        setSettingValue(QStringLiteral("sylinkzu"), QStringLiteral("Y"), first.conn.get());
        setSettingValue(QStringLiteral("syISIPD"), QStringLiteral("Y"), first.conn.get());
        first.window.reset();
        app().conn = nullptr;
    }
    const ConnectionSpec older = kind() == DbKind::Sqlite
                                     ? ConnectionSpec{DbKind::Sqlite, home() + QStringLiteral("/older-zu.db")}
                                     : serverDatabase(false);
    makeTablesLackingAColumn(older);
    writeConnectionFile(connectionFilePath(QString::fromLatin1(kHospConnFile)), older);

    prompt.expectModal(QStringLiteral("LoginFrm"), [](QObject *f) {
        auto *login = static_cast<LoginForm *>(f);
        login->show();
        QTest::keyClicks(login->userBox(), InstallSettings::defaultManagerName());
        QTest::keyClick(login->userBox(), Qt::Key_Return);
        QTest::keyClicks(login->passwordBox(), QStringLiteral("Pharma7"));
        return pressEnterToLogOn(login);
    });
    prompt.expectMessage(QStringLiteral("lacks the column bills.Dischargeorderdate that this program reads"))
        .expectMessage(QStringLiteral("CONNECTION WITH zu FAILED"));
    app().sessionId.clear();
    StartedProgram again = runStartRoutine();
    EXPECT_TRUE(prompt.allAnswered());
    ASSERT_TRUE(again.window) << "the shop's books open";
    again.window->askOnClose = false;
    EXPECT_FALSE(isHospConnOpen());
}

DRAV_DB_TEST_KINDS(HospitalConnectionForm);

} // namespace
