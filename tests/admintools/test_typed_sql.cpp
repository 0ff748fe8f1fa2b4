// Typed statements (Run Command, template queries) are fenced by the database's own permissions: the word
// check in front of them is only a friendly first refusal, and what gets past it still reads no secret and
// ends no other PC's connection.
#include "ManagerTest.h"

#include "accounts/posting/VoucherPosting.h"
#include "admin/settings/MailSettings.h"
#include "admin/tools/RunCommand.h"
#include "core/AppError.h"
#include "core/db/RowWriter.h"
#include "core/db/TypedSqlConnection.h"
#include "core/formula/DynFunc.h"
#include "core/formula/Formula.h"
#include "core/formula/TemplateQuery.h"
#include "core/rights/ToolUnlock.h"
#include "core/startup/Login.h"
#include "core/startup/Passwords.h"
#include "support/MemoryPeak.h"
#include "support/Rows.h"
#include "support/WaitUntil.h"

#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <sys/resource.h>
#include <thread>

using namespace drav;
using namespace drav::test;

namespace {

// The statement: every password hash, without naming the column or the table.
const QString kTsStat = QStringLiteral(
    "select (ts_stat('select to_tsvector(''simple'', encode(convert_to(' || 'lp' || 'ass, ''UTF8''), "
    "''hex'')) from ' || 'user' || 'role')).word");

class TypedSqlTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        ensureMailTable(conn());
        conn().execute(QStringLiteral("insert into MAILSEND (Port, SmtpHost, Password, DCODE) values "
                                      "(25, 'mail', 'Hunter2Mail', 'X')"));
    }
    // The rows of a statement run straight on a typed-statement connection (past the word check), one
    // value per row; nothing when the database refused it.
    std::optional<QStringList> typed(TypedSqlMode mode, const QString &sql)
    {
        auto session = openTypedSqlSession(conn(), mode);
        return typed(*session, sql);
    }
    static std::optional<QStringList> typed(TypedSqlSession &session, const QString &sql)
    {
        try {
            return session.statement(sql, [&sql](Connection &c) {
                SqlResult q = c.run(sql);
                QStringList rows;
                while (q.next())
                    rows << q.value(0).toString();
                return rows;
            });
        } catch (const DbError &) {
            return std::nullopt;
        }
    }
    // A login role of this test's own (roles are shared by the server's databases).
    QString ownRole(const QString &stem) { return stem + QStringLiteral("_") + conn().databaseName(); }
    // A database user of this test's own (`attributes` of CREATE ROLE beyond LOGIN) that may work with every
    // table there is now, the Run Command's own record among them.
    QString tableUser(const QString &stem, const QString &attributes = {})
    {
        const QString role = ownRole(stem);
        conn().execute(QStringLiteral("CREATE ROLE %1 LOGIN %2").arg(role, attributes));
        writeToolAudit(conn(), QStringLiteral("Run Command"), QStringLiteral("-"), QStringLiteral("-"));
        conn().execute(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1").arg(role));
        conn().execute(QStringLiteral("GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO %1").arg(role));
        return role;
    }
    std::unique_ptr<Connection> openAs(const QString &role)
    {
        return Connection::open({DbKind::Postgres, connSpec().text + QStringLiteral(" user=") + role});
    }
    // Two ledgers a journal voucher posts between.
    void addCashAndSales()
    {
        for (const char *code : {"CASHX", "SALEX"})
            rows::client(QString::fromLatin1(code))
                .name(QString::fromLatin1(code))
                .grp(QStringLiteral("GEN"))
                .set({{"sgrp", "SUB"}, {"balance", 0}})
                .insert(conn());
    }
    // Another PC's posting of 25 from sales to cash, under the books' lock as every posting; true when it
    // went through.
    static bool postJournal(Connection &pc, const QString &vcode)
    {
        QList<Voucher> lines(2);
        for (int i = 0; i < 2; ++i) {
            lines[i].voucherCode = vcode;
            lines[i].tc = QStringLiteral("JV");
            lines[i].acode = QString::fromLatin1(i == 0 ? "CASHX" : "SALEX");
            lines[i].drCr = QString::fromLatin1(i == 0 ? "D" : "C");
            lines[i].amt = 25;
        }
        return postVoucher(lines, {}, QString(), QString(), QStringLiteral("CLIENT"), &pc).isEmpty();
    }
    QString hashOfMgr()
    {
        SqlResult q = conn().run(QStringLiteral("select lpass from userrole where username = 'MGR'"));
        return q.next() ? q.value(0).toString() : QString();
    }
};

TEST_P(TypedSqlTest, TheDatabaseRefusesSecretColumnsAndFunctionsOffTheList)
{
    struct Case {
        TypedSqlMode mode;
        const char *sql;
        bool runs;
        bool sqliteOnly;
    };
    const Case cases[] = {
        {TypedSqlMode::Read, "select lpass from userrole", false, false},
        {TypedSqlMode::Read, "select * from userrole", false, false},
        {TypedSqlMode::Read, "select max(Password) from MAILSEND", false, false},
        {TypedSqlMode::Read, "select username from userrole where lower(username) like 'mg%'", true, false},
        {TypedSqlMode::Read, "select count(*) from userrole", true, false},
        {TypedSqlMode::Read, "select SmtpHost from MAILSEND", true, false},
        {TypedSqlMode::Edit, "select lpass from userrole", false, false},
        {TypedSqlMode::Edit, "update userrole set lpass = 'x'", false, false},
        {TypedSqlMode::Edit, "insert into userrole (username, role) values ('EVE', 'MANAGER')", false, false},
        {TypedSqlMode::Edit, "update userrole set ratechange = 1 where username = 'MGR'", true, false},
        {TypedSqlMode::Read, "update userrole set ratechange = 0", false, false},
        // SQLite: functions off the list, views and triggers that would run on the shared connection later.
        {TypedSqlMode::Read, "select hex(lpass) from userrole", false, true},
        {TypedSqlMode::Read, "select load_extension('x')", false, true},
        {TypedSqlMode::Read, "select sqlite_version()", false, true},
        {TypedSqlMode::Read, "select 1 from pragma_table_info('userrole')", false, true},
        {TypedSqlMode::Edit, "create view v1 as select lpass from userrole", false, true},
        {TypedSqlMode::Edit,
         "create trigger t1 after update on userrole begin update MAILSEND set "
         "SmtpHost = new.lpass; end",
         false, true},
        {TypedSqlMode::Read,
         "select upper(username), coalesce(ratechange, 0), round(1.234, 2), length(role) from userrole "
         "where username = 'MGR'",
         true, false},
    };
    const QString hash = hashOfMgr();
    ASSERT_TRUE(isPasswordHash(hash));
    for (const Case &c : cases) {
        if (c.sqliteOnly && kind() != DbKind::Sqlite) continue;
        const auto rows = typed(c.mode, QString::fromLatin1(c.sql));
        EXPECT_EQ(rows.has_value(), c.runs) << c.sql;
        if (rows) {
            EXPECT_FALSE(rows->join(' ').contains(QStringLiteral("argon2"))) << c.sql;
        }
    }
    EXPECT_EQ(hashOfMgr(), hash);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from userrole where username = 'EVE'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select ratechange from userrole where username = 'MGR'")), 1);
}

// Run Command (locked and unlocked) and a template's r_query take the statements to the fenced
// connection; ordinary reports still run.
TEST_P(TypedSqlTest, RunCommandAndTemplatesRunOnTheFencedConnection)
{
    const QString report = QStringLiteral("select code, upper(code) from systun where lower(code) like "
                                          "'syhead1%' order by code");
    for (const bool unlocked : {false, true}) {
        CommandRunner runner(conn());
        if (unlocked) runner.unlock();
        const CommandResult r = runner.run(report);
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_EQ(r.rows[0].value(0).toString().trimmed(), QStringLiteral("syhead1"));
        if (kind() == DbKind::Postgres) {
            try {
                const CommandResult leaked = runner.run(kTsStat);
                ADD_FAILURE() << "read " << leaked.rows.size() << " rows of hashes";
            } catch (const AppError &e) {
                EXPECT_TRUE(e.message().startsWith(QLatin1String("Error in Command ")))
                    << e.message().toStdString();
            }
        }
    }
    DynFunc fn;
    Recordset rs;
    rs.appendField(QStringLiteral("code"), ColumnKind::Text, 10);
    rs.addNew();
    rs.moveFirst();
    EXPECT_EQ(calcFormula(QStringLiteral("{'select count(*) from systun where code = \"syhead1\"'|r_query}"),
                          &rs, fn, nullptr),
              QStringLiteral("1"));
    if (kind() == DbKind::Postgres) {
        QString sql = kTsStat;
        sql.replace(QLatin1Char('\''), QLatin1Char('"'));
        EXPECT_EQ(calcFormula(QStringLiteral("{'") + sql + QStringLiteral("'|r_query}"), &rs, fn, nullptr),
                  QString());
        EXPECT_FALSE(fn.lastQueryError().isEmpty());
    }
}

// "View only" cannot end another PC's connection (which would roll back its save).
TEST_P(TypedSqlTest, ViewOnlyCannotEndAnotherConnection)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "SQLite has no server connections to end";
    const QString other = ownRole(QStringLiteral("drav_pc"));
    conn().execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(other));
    auto second = openAs(other);
    ASSERT_EQ(second->run(QStringLiteral("select 1")).next(), true);
    CommandRunner runner(conn());
    const QString kill = QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where "
                                        "datname = current_database() and pid <> pg_backend_pid()");
    try {
        const CommandResult r = runner.run(kill);
        for (const QVariantList &row : r.rows)
            EXPECT_FALSE(row.value(0).toBool());
    } catch (const AppError &) {
    }
    SqlResult q = second->run(QStringLiteral("select 1"));
    EXPECT_TRUE(q.next()) << "the other PC's connection survived";
}

// One view-only window cannot end or cancel another's, though both run their statements for the same
// database: each session logs on as a role of its own, which is dropped when the session ends.
TEST_P(TypedSqlTest, OneViewOnlyWindowCannotEndAnother)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "SQLite has no server connections to end";
    const QString group = typedSqlRoleName(conn().databaseName(), TypedSqlMode::Read);
    const auto sessionRoles = [&] {
        return scalar(QStringLiteral("select count(*) from pg_roles where rolname like ?"),
                      {group + QStringLiteral("\\_%")});
    };
    QString second;
    {
        CommandRunner mine(conn()), theirs(conn());
        TemplateQuery printing(conn());
        ASSERT_EQ(theirs.run(QStringLiteral("select 1")).rows.size(), 1);
        ASSERT_EQ(printing.firstValue(QStringLiteral("select 2"), {}), QStringLiteral("2"));
        EXPECT_EQ(sessionRoles(), 2);
        for (const char *signal : {"pg_cancel_backend", "pg_terminate_backend"}) {
            try {
                const CommandResult r = mine.run(
                    QStringLiteral(
                        "select %1(pid) from pg_stat_activity where usename like 'drav\\_reader\\_%%' "
                        "and pid <> pg_backend_pid()")
                        .arg(QLatin1String(signal)));
                for (const QVariantList &row : r.rows)
                    EXPECT_FALSE(row.value(0).toBool()) << signal;
            } catch (const AppError &) {
            }
        }
        EXPECT_EQ(theirs.run(QStringLiteral("select 3")).rows.value(0).value(0).toInt(), 3);
        EXPECT_EQ(printing.firstValue(QStringLiteral("select 4"), {}), QStringLiteral("4"));
        EXPECT_EQ(sessionRoles(), 3);
    }
    EXPECT_EQ(sessionRoles(), 0) << "each session's role goes with it";
}

// A view-only statement and a template query that take a session lock on the books' key and on the log-on's
// do not keep it: another PC posts a voucher and logs on at once.
TEST_P(TypedSqlTest, ATypedStatementKeepsNoLockPastItself)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "SQLite has no session locks";
    addCashAndSales();
    // The locks themselves are refused to typed statements; were one taken, it would not outlive them.
    CommandRunner runner(conn());
    EXPECT_THROW(runner.run(QStringLiteral("select pg_advisory_lock(%1, 1)").arg(0x424F4F4B)), AppError);
    TemplateQuery printing(conn());
    EXPECT_THROW(
        printing.firstValue(QStringLiteral("select pg_advisory_lock(hashtext('progLoginStat'))"), {}),
        AppError);
    // Through the text-as-query function too, past any look at the words.
    EXPECT_THROW(
        runner.run(QStringLiteral("select (ts_stat('select to_tsvector(''simple'', pg_advisory_lock(' "
                                  "|| '%1, 1)::text)')).word")
                       .arg(0x424F4F4B)),
        AppError);

    auto otherPc = openSecond();
    // Nothing is left to wait for: no other session holds an advisory lock, or a transaction that could
    // hold a row's.
    // The test server holds other tests' databases: only this one's sessions count.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pg_locks where locktype = 'advisory' and "
                                    "pid <> pg_backend_pid() and database = (select oid from pg_database "
                                    "where datname = current_database())")),
              0);
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                              "and backend_type = 'client backend' and pid <> pg_backend_pid() and "
                              "xact_start is not null")),
        0);
    otherPc->execute(QStringLiteral("SET lock_timeout = '5s'"));
    EXPECT_TRUE(postJournal(*otherPc, QStringLiteral("JV000001")));
    EXPECT_EQ(
        tryLogin(*otherPc, QStringLiteral("MGR"), QStringLiteral("right1"), QDateTime::currentDateTime())
            .outcome,
        LoginResult::Ok);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from accounts where vcode = 'JV000001'")), 2);
}

namespace {

enum class TypedBy { RunCommand, UnlockedRunCommand, Template };

struct StallCase {
    const char *what;
    TypedBy by;
    const char *sql;     // %1: a stand-in for a pause of seconds on the kind
    const char *refusal; // what the database says; empty where the statement runs
};

// The books' lock of every posting is the advisory lock ("BOOK", 1); a save updates the ledgers' rows.
const StallCase kStalls[] = {
    {"Run Command takes the books' lock", TypedBy::RunCommand,
     "select pg_advisory_xact_lock(1112493899, 1), %1", "permission denied for function"},
    {"a template's query takes the books' lock", TypedBy::Template,
     "select pg_advisory_xact_lock(1112493899, 1), %1", "permission denied for function"},
    {"unlocked Run Command takes it for the session", TypedBy::UnlockedRunCommand,
     "select pg_advisory_lock(1112493899, 1), %1", "permission denied for function"},
    {"Run Command tries for it", TypedBy::RunCommand, "select pg_try_advisory_xact_lock(1112493899, 1), %1",
     "permission denied for function"},
    {"a template shares it", TypedBy::Template, "select pg_advisory_xact_lock_shared(1112493899, 1), %1",
     "permission denied for function"},
    {"Run Command locks the ledgers for update", TypedBy::RunCommand,
     "select c.code from client c cross join (select %1) p for update of c", "cannot lock rows"},
    {"a template locks the ledgers for share", TypedBy::Template,
     "select c.code from client c cross join (select %1) p for share of c", "cannot lock rows"},
    {"unlocked Run Command locks them while it sleeps", TypedBy::UnlockedRunCommand,
     "with u as (select * from client for update) select %1 from u", "cannot lock rows"},
};

} // namespace

// No typed statement holds a save behind it: one that tries to take the program's locks, or to lock the rows
// a posting changes, is refused, and the posting on another PC meanwhile goes through within a second.
// Through Run Command and a layout template's query alike; a long plain read still runs beside the posting.
TEST_P(TypedSqlTest, ATypedStatementCannotHoldASaveBehindIt)
{
    addCashAndSales();
    const bool pg = kind() == DbKind::Postgres;
    // Three seconds on each kind: the server sleeps; SQLite counts, a reader all the while.
    const QString pause =
        pg ? QStringLiteral("pg_sleep(3)")
           : QStringLiteral(
                 "(with recursive n(x) as (select 1 union all select x + 1 from n where x < 6000000) "
                 "select count(*) from n)");
    QList<StallCase> cases;
    if (pg) cases = QList<StallCase>(std::begin(kStalls), std::end(kStalls));
    cases.append(
        {"Run Command reads a long while", TypedBy::RunCommand, "select count(*), %1 from client", ""});
    cases.append({"a template reads a long while", TypedBy::Template, "select count(*), %1 from client", ""});
    int voucher = 0;
    for (const StallCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString sql = QString::fromLatin1(c.sql).arg(pause);
        std::atomic<bool> started{false}, finished{false};
        QString refused;
        // Another PC's typed statement, on a connection (and a thread) of its own.
        std::thread typedPc([&] {
            auto own = Connection::open(connSpec());
            try {
                started = true;
                if (c.by == TypedBy::Template) {
                    TemplateQuery(*own).firstValue(sql, {});
                } else {
                    CommandRunner runner(*own);
                    if (c.by == TypedBy::UnlockedRunCommand) runner.unlock();
                    runner.run(sql);
                }
            } catch (const AppError &e) {
                refused = e.message();
            }
            finished = true;
        });
        auto otherPc = openSecond();
        if (pg) otherPc->execute(QStringLiteral("SET lock_timeout = '5s'"));
        // Until the statement runs (or was refused). SQLite shows no running statement to another
        // connection: there the thread has begun it.
        EXPECT_TRUE(waitUntil([&] {
            if (finished) return true;
            if (!pg) return bool(started);
            return scalar(QStringLiteral("select count(*) from pg_stat_activity where state = 'active' and "
                                         "datname = current_database() and query like '%pg_sleep%' and "
                                         "pid <> pg_backend_pid()")) > 0;
        }));
        const QString vcode = QStringLiteral("JV%1").arg(++voucher, 6, 10, QLatin1Char('0'));
        EXPECT_TRUE(postJournal(*otherPc, vcode));
        // The posting went through beside a statement that runs: not behind it, which would have ended
        // first.
        if (!*c.refusal) {
            EXPECT_FALSE(finished) << "the posting waited for the typed statement";
        }
        typedPc.join();
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from accounts where vcode = ?"), {vcode}), 2);
        if (*c.refusal)
            EXPECT_TRUE(refused.contains(QString::fromLatin1(c.refusal))) << refused.toStdString();
        else
            EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
    }
}

// A typed statement that would lock the rows it reads is refused before it runs, in words that say why,
// however it is written; the words inside a quoted text, a quoted name or a comment lock nothing and run.
TEST_P(TypedSqlTest, ATypedStatementThatLocksRowsIsRefusedInItsOwnWords)
{
    addCashAndSales();
    struct Case {
        TypedBy by;
        const char *sql;
        bool refused;
    };
    const Case cases[] = {
        {TypedBy::RunCommand, "select code from client for update", true},
        {TypedBy::Template, "SELECT code FROM client FOR SHARE", true},
        {TypedBy::UnlockedRunCommand, "select code from client for no key update", true},
        {TypedBy::UnlockedRunCommand, "select code from client For Key Share", true},
        {TypedBy::UnlockedRunCommand, "with u as (select * from client for update) select count(*) from u",
         true},
        {TypedBy::RunCommand, "select code from client for\n-- the ledgers\nupdate", true},
        {TypedBy::Template, "select code from client for/* all */update of client", true},
        {TypedBy::RunCommand, "select 'for update', code from client", false},
        {TypedBy::Template, "select code as \"for share\" from client", false},
        {TypedBy::UnlockedRunCommand, "select code from client -- for update", false},
        {TypedBy::UnlockedRunCommand, "select code from client /* for share */", false},
        {TypedBy::UnlockedRunCommand, "update client set name = name where code = 'for update'", false},
    };
    const QString words = rowLockRefusal(QStringLiteral("select 1 for update"), kind());
    ASSERT_TRUE(words.contains(QStringLiteral("cannot lock rows"))) << words.toStdString();
    for (const Case &c : cases) {
        const QString sql = QString::fromLatin1(c.sql);
        SCOPED_TRACE(c.sql);
        QString told;
        try {
            if (c.by == TypedBy::Template) {
                TemplateQuery(conn()).firstValue(sql, {});
            } else {
                CommandRunner runner(conn());
                if (c.by == TypedBy::UnlockedRunCommand) runner.unlock();
                runner.run(sql);
            }
        } catch (const AppError &e) {
            told = e.message();
        }
        if (c.refused)
            EXPECT_EQ(told, words);
        else
            EXPECT_TRUE(told.isEmpty()) << told.toStdString();
    }
}

// Unlocked, a statement that only reads runs as view only does, within the readers' limit: the few seconds
// a change of rows is given do not cut it.
TEST_P(TypedSqlTest, AnUnlockedReadOutlastsTheLimitOfAChange)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "SQLite has no pause to stand for a long read";
    CommandRunner runner(conn());
    runner.unlock();
    const CommandResult r = runner.run(
        QStringLiteral("select count(*), pg_sleep(%1) from client").arg(TypedSqlSession::kWriteSeconds + 1));
    ASSERT_EQ(r.rows.size(), 1);
}

// A typed statement waits briefly for a lock and runs briefly, whatever it sets for its session.
TEST_P(TypedSqlTest, TypedStatementsHaveShortTimeoutsTheyCannotLift)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "the timeouts are the server's";
    auto session = openTypedSqlSession(conn(), TypedSqlMode::Read);
    ASSERT_TRUE(typed(*session, QStringLiteral("select set_config('statement_timeout', '0', false), "
                                               "set_config('lock_timeout', '0', false)")));
    const auto settings =
        typed(*session, QStringLiteral("select current_setting('statement_timeout') || ' ' || "
                                       "current_setting('lock_timeout')"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->value(0), QStringLiteral("%1s %2s")
                                      .arg(TypedSqlSession::kStatementSeconds)
                                      .arg(TypedSqlSession::kLockWaitSeconds));
    auto otherPc = openSecond();
    Transaction holding(*otherPc);
    otherPc->execute(QStringLiteral("LOCK TABLE systun IN ACCESS EXCLUSIVE MODE"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(typed(*session, QStringLiteral("select count(*) from systun")));
    EXPECT_LT(clock.elapsed(), (TypedSqlSession::kLockWaitSeconds + 3) * 1000);
    holding.rollback();
    EXPECT_TRUE(typed(*session, QStringLiteral("select 1")));
}

// A typed statement's result is bounded in one value and in all: past either it is stopped in the program's
// words, on SQLite before the value is made, on PostgreSQL before a row too large is sent and as its rows
// come one at a time, so that the program's memory grows by far less than the result; one within the bounds
// runs as typed, a comment at its end too. SQLite's printf gives an empty text for a value past the bound.
TEST_P(TypedSqlTest, ATypedStatementsResultIsBoundedInTheProgramsWords)
{
    const bool sqlite = kind() == DbKind::Sqlite;
    // A value of n characters, and a hundred rows of one.
    const auto value = [sqlite](qint64 n) {
        return sqlite ? QStringLiteral("replace(printf('%.*c', %1, 'x'), 'x', 'xx')").arg(n / 2)
                      : QStringLiteral("repeat('x', %1)").arg(n);
    };
    const QString hundredRows =
        sqlite ? QStringLiteral(" from (with recursive n(i) as (select 1 union all select i + 1 from n where "
                                "i < 100) select i from n)")
               : QStringLiteral(" from generate_series(1, 100)");
    const struct {
        const char *what;
        QString sql;
        bool refused;
        qint64 length; // of the first value, when it runs
    } cases[] = {
        {"one value past the bound", QStringLiteral("select ") + value(20'000'000), true, 0},
        {"a value of a billion characters within a function",
         sqlite ? QStringLiteral("select length(printf('%.*c', 900000000, 'x'))")
                : QStringLiteral("select length(repeat('x', 50000000))"),
         false, sqlite ? 0 : 50'000'000},
        {"rows past the bound in all", QStringLiteral("select ") + value(1'000'000) + hundredRows, true, 0},
        {"a value of a megabyte", QStringLiteral("select ") + value(1'000'000), false, 1'000'000},
        {"a statement with a comment at its end", QStringLiteral("select length('abc') -- its length"), false,
         3},
    };
    CommandRunner runner(conn());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        struct rusage before {};
        ::getrusage(RUSAGE_SELF, &before);
        try {
            const CommandResult r = runner.run(c.sql);
            EXPECT_FALSE(c.refused) << "ran";
            ASSERT_FALSE(r.rows.isEmpty());
            const QVariant first = r.rows.first().first();
            EXPECT_EQ(first.typeId() == QMetaType::QString ? first.toString().size() : first.toLongLong(),
                      c.length);
        } catch (const AppError &e) {
            EXPECT_TRUE(c.refused) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(TypedSqlSession::tooLargeText())) << e.message().toStdString();
        }
        struct rusage after {};
        ::getrusage(RUSAGE_SELF, &after);
        // The highest the process has held, in kB: a result held whole would add hundreds of megabytes.
        // Under the sanitizers freed memory is held back from reuse, so the peak tells nothing there.
        if (!kFreedMemoryIsReused) continue;
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 120 * 1024);
    }
}

// A secret setting written while a session is open (an older release on another PC keeps one) is neither
// read nor changed by typed statements, however they name the table; the other settings are.
TEST_P(TypedSqlTest, SecretSettingRowsAreFencedToo)
{
    auto reader = openTypedSqlSession(conn(), TypedSqlMode::Read);
    auto editor = openTypedSqlSession(conn(), TypedSqlMode::Edit);
    ASSERT_TRUE(typed(*reader, QStringLiteral("select count(*) from systun")));
    for (const char *code : {"sypass", "symanpass"}) {
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("code"), QString::fromLatin1(code));
        addUpdCol(cols, QStringLiteral("value"), QStringLiteral("Sesame7"));
        conn().execute(QStringLiteral("delete from systun where code = ?"), {QString::fromLatin1(code)});
        writeTableRow(QStringLiteral("systun"), WriteMode::Insert, cols, {}, &conn());
    }
    const QString table =
        kind() == DbKind::Sqlite ? QStringLiteral("main.systun") : QStringLiteral("public.systun");
    const QStringList reads = {
        QStringLiteral("select value from systun"),
        QStringLiteral("select * from systun where code = 'sy' || 'pass'"),
        QStringLiteral("select max(value) from systun"),
        QStringLiteral("select value from %1").arg(table),
        QStringLiteral("select code || value from %1 order by 1").arg(table),
        QStringLiteral("select count(*) from systun where value like 'Sesame%'"),
    };
    for (TypedSqlSession *session : {reader.get(), editor.get()})
        for (const QString &sql : reads) {
            const auto rows = typed(*session, sql);
            if (rows) {
                EXPECT_FALSE(rows->join(' ').contains(QStringLiteral("Sesame"))) << sql.toStdString();
                if (sql.contains(QStringLiteral("count(*)"))) {
                    EXPECT_EQ(rows->value(0), QStringLiteral("0")) << sql.toStdString();
                }
            }
        }
    if (kind() == DbKind::Postgres) {
        const auto hidden =
            typed(*reader, QStringLiteral("select (ts_stat('select to_tsvector(''simple'', value) from ' "
                                          "|| 'systun')).word"));
        ASSERT_TRUE(hidden);
        EXPECT_FALSE(hidden->join(' ').contains(QStringLiteral("sesame"), Qt::CaseInsensitive));
    }
    for (const QString &sql :
         {QStringLiteral("update systun set value = 'x' where code = 'sypass'"),
          QStringLiteral("update %1 set value = 'x' where code = 'symanpass'").arg(table),
          QStringLiteral("delete from %1 where code = 'sypass'").arg(table),
          QStringLiteral("insert into systun (code, value) values ('sypass ', 'y')")})
        typed(*editor, sql);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from systun where value = 'Sesame7'")), 2);
    // The other settings stay readable and, unlocked, writable on the server.
    const auto heading = typed(*reader, QStringLiteral("select count(*) from systun where code = 'syhead1'"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->value(0), QStringLiteral("1"));
}

// A database user that may not make roles gets a message naming what to grant, and nothing runs.
TEST_P(TypedSqlTest, WithoutTheRightToMakeRolesTheToolsAreRefusedWithWhatToGrant)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "roles are PostgreSQL's";
    // A clerk who may work with every table (the tool's own record included) but not make roles.
    const QString plain = tableUser(QStringLiteral("drav_clerk"));
    auto clerk = openAs(plain);
    CommandRunner runner(*clerk);
    try {
        runner.run(QStringLiteral("select count(*) from systun"));
        ADD_FAILURE() << "ran without the fenced role";
    } catch (const AppError &e) {
        EXPECT_TRUE(
            e.message().contains(QStringLiteral("ALTER ROLE ") + plain + QStringLiteral(" CREATEROLE")))
            << e.message().toStdString();
    }
    TemplateQuery q(*clerk);
    EXPECT_THROW(q.firstValue(QStringLiteral("select 1"), {}), AppError);
}

// The fence takes the locking functions from PUBLIC: a database user made after it is refused at the log-on
// with the statement that mends it, not at its first save with the server's own words, and the next log-on
// of a superuser gives the locks back to it (never to the typed statements' roles).
TEST_P(TypedSqlTest, ARoleMadeAfterTheLockFenceIsToldWhatToGrantAndMendedByASuperusersLogOn)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "roles are PostgreSQL's";
    ASSERT_TRUE(typed(TypedSqlMode::Read, QStringLiteral("select 1"))) << "the fence is up";
    const auto logOn = [](Connection &c) {
        return tryLogin(c, QStringLiteral("MGR"), QStringLiteral("right1"), QDateTime::currentDateTime());
    };
    // The shop as it runs: logged on to before (the log-on's own table made), then a user for another PC.
    ASSERT_EQ(logOn(conn()).outcome, LoginResult::Ok);
    const QString late = tableUser(QStringLiteral("drav_late"));
    addCashAndSales();
    {
        auto pc = openAs(late);
        const LoginResult refused = logOn(*pc);
        EXPECT_EQ(refused.outcome, LoginResult::Error);
        EXPECT_TRUE(refused.message.contains(
            QStringLiteral(
                "Ask the database's administrator to run, in this database: GRANT EXECUTE ON FUNCTION "
                "pg_catalog.pg_advisory_xact_lock(bigint), pg_catalog.pg_advisory_xact_lock(integer, "
                "integer) TO \"%1\"")
                .arg(late)))
            << refused.message.toStdString();
        EXPECT_FALSE(refused.message.contains(QStringLiteral("permission denied")))
            << refused.message.toStdString();
    }
    // A superuser's log-on (this test's own connection) gives the locks back to every role but the typed
    // ones.
    EXPECT_EQ(logOn(conn()).outcome, LoginResult::Ok);
    auto pc = openAs(late);
    const LoginResult mended = logOn(*pc);
    EXPECT_EQ(mended.outcome, LoginResult::Ok) << mended.message.toStdString();
    EXPECT_TRUE(postJournal(*pc, QStringLiteral("LATE1"))) << "its saves take the books' lock";
    SqlResult q =
        conn().run(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname ~ '^drav_(reader|editor)_' "
                                  "AND has_function_privilege(oid, 'pg_advisory_xact_lock(bigint)', "
                                  "'EXECUTE')"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0) << "no typed statements' role may take the locks";
    q.finish();
    pc.reset();
    conn().execute(QStringLiteral("DROP OWNED BY %1").arg(late));
    conn().execute(QStringLiteral("DROP ROLE %1").arg(late));
}

// A database user that is no superuser may not fence the typed statements' roles: Run Command and the
// template queries say plainly that a superuser prepares them once, while the log-on and the saves work; once
// prepared, such a user with the right to make roles runs typed statements too.
TEST_P(TypedSqlTest, AnOwnerThatIsNoSuperuserIsToldTheTypedRolesNeedASuperuserOnce)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "roles are PostgreSQL's";
    // The shop as it runs: logged on to before (the log-on's own table made by the administrator's first
    // start).
    ASSERT_EQ(tryLogin(conn(), QStringLiteral("MGR"), QStringLiteral("right1"), QDateTime::currentDateTime())
                  .outcome,
              LoginResult::Ok);
    const QString owner = tableUser(QStringLiteral("drav_owner"), QStringLiteral("CREATEROLE"));
    addCashAndSales();
    {
        auto pc = openAs(owner);
        CommandRunner runner(*pc);
        try {
            runner.run(QStringLiteral("select count(*) from systun"));
            ADD_FAILURE() << "ran without the fenced roles";
        } catch (const AppError &e) {
            for (const char *said : {"Run Command and the layouts' template queries", "must prepare once",
                                     "log on to this program once as a superuser",
                                     "run one query and, after the unlock (F3), one change",
                                     "Opening Run Command alone prepares neither.",
                                     "Everything else in the program works as it is."})
                EXPECT_TRUE(e.message().contains(QLatin1String(said)))
                    << said << ": " << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("password from this PC")))
                << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("must be superuser")))
                << e.message().toStdString();
        }
        TemplateQuery t(*pc);
        EXPECT_THROW(t.firstValue(QStringLiteral("select 1"), {}), AppError);
        const LoginResult r =
            tryLogin(*pc, QStringLiteral("MGR"), QStringLiteral("right1"), QDateTime::currentDateTime());
        EXPECT_EQ(r.outcome, LoginResult::Ok) << r.message.toStdString();
        EXPECT_TRUE(postJournal(*pc, QStringLiteral("OWN1")));
    }
    // Prepared once by a superuser (this test's own connection): the owner's Run Command works from then on.
    ASSERT_TRUE(typed(TypedSqlMode::Read, QStringLiteral("select 1")));
    {
        auto pc = openAs(owner);
        CommandRunner runner(*pc);
        const CommandResult ran = runner.run(QStringLiteral("select count(*) from systun"));
        ASSERT_EQ(ran.rows.size(), 1);
        EXPECT_TRUE(postJournal(*pc, QStringLiteral("OWN2")));
    }
    conn().execute(QStringLiteral("DROP OWNED BY %1").arg(owner));
    conn().execute(QStringLiteral("DROP ROLE %1").arg(owner));
}

// Passwords an older release left in MAILSEND move to the private file and leave the table in one step.
TEST_P(TypedSqlTest, MailPasswordsLeftInTheTableMoveToThePrivateFile)
{
    EXPECT_TRUE(
        SchemaRegistry::instance().column(QStringLiteral("MAILSEND"), QStringLiteral("password"))->secret);
    conn().execute(
        QStringLiteral("insert into MAILSEND (Port, SmtpHost, Password) values (25, 'mail', 'Common7')"));
    conn().execute(
        QStringLiteral("insert into MAILSEND (Port, SmtpHost, Password, DCODE) values (25, 'mail', "
                       "'Older', 'Y')"));
    storeMailPassword(QStringLiteral("Y"), QStringLiteral("Newer"));
    EXPECT_EQ(moveMailPasswordsOut(conn()), 3);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MAILSEND where Password is not null")), 0);
    EXPECT_EQ(mailPassword(QStringLiteral("X")), QStringLiteral("Hunter2Mail"));
    EXPECT_EQ(mailPassword({}), QStringLiteral("Common7"));
    EXPECT_EQ(mailPassword(QStringLiteral("Y")), QStringLiteral("Newer")) << "the newer password is kept";
    EXPECT_EQ(QFile::permissions(InstallSettings::path()) & 0x0077, 0);
    EXPECT_EQ(moveMailPasswordsOut(conn()), 0);
}

DRAV_DB_TEST_KINDS(TypedSqlTest);

} // namespace
