// A typed statement is bounded on every road that runs one (a template query, Run Command view only and
// unlocked, Select with Update): a row or a result past the bound is refused in the program's words before it
// is held, so that the program's memory grows by far less than the statement asks for; a value within the
// bound runs on every road alike.
#include "ManagerTest.h"
#include "UiTest.h"

#include "admin/forms/RunCommandForm.h"
#include "admin/forms/UpdateGridForm.h"
#include "admin/tools/RunCommand.h"
#include "core/AppError.h"
#include "core/db/TypedSqlConnection.h"
#include "core/formula/TemplateQuery.h"
#include "support/MemoryPeak.h"
#include "support/Rows.h"
#include "ui/dialogs/ReauthDialog.h"
#include "ui/grid/Grid.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest/QTest>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

class TypedBoundsTest : public ManagerTest {};

// A road a typed statement runs on, given the columns and the rows' source of a SELECT.
struct Road {
    const char *what;
    std::function<void(Connection &, const QString &)> run;
    bool selectsOnly = false; // takes only a statement that begins with SELECT (view only, a template)
    bool firstRowOnly = false;
    bool shows = false; // shows the rows in a window
};

} // namespace

TEST_P(TypedBoundsTest, EveryRoadRefusesARowOrAResultPastTheBoundBeforeHoldingIt)
{
    const bool sqlite = kind() == DbKind::Sqlite;
    rows::client(QStringLiteral("WIDE1")).name(QStringLiteral("WIDE1")).insert(conn());
    // Item rows as the row writer keeps them: their self-join asks for 90,000 rows of numbers and short
    // texts.
    QList<RowBuilder> lines;
    for (int i = 0; i < 300; ++i)
        lines << rows::billtr(QStringLiteral("B%1").arg(i), QStringLiteral("SA"),
                              QStringLiteral("I%1").arg(i % 7))
                     .set(QStringLiteral("qty"), i)
                     .set(QStringLiteral("rate"), 2.5);
    insertAll(conn(), lines);
    // A self-join of as many rows as hold three quarters of the bound in all.
    const qint64 billtrColumns = conn().run(QStringLiteral("select * from billtr")).record().count();
    const qint64 withinBound =
        TypedSqlSession::kResultBytes * 3 / 4 / (2 * billtrColumns * TypedSqlSession::kValueCost);
    // A text of n characters made by the database.
    const auto text = [sqlite](qint64 n) {
        return sqlite ? QStringLiteral("printf('%.*c', %1, 'x')").arg(n)
                      : QStringLiteral("repeat('x', %1)").arg(n);
    };
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << text(15'000'000) + QStringLiteral(" as c%1").arg(i);
    const QString hundredRows =
        sqlite ? QStringLiteral(" from (with recursive n(i) as (select 1 union all select i + 1 from n where "
                                "i < 100) select i from n)")
               : QStringLiteral(" from generate_series(1, 100) as n(i)");
    // A template query reads the first row alone: rows past the bound in all are refused where every row is
    // read.
    enum Refused { No, Yes, WhereAllRowsAreRead };
    const struct Case {
        const char *what;
        QString sql;
        Refused refused;
        bool postgresOnly = false;
    } cases[] = {
        {"one row of twelve values of 15 MB", QStringLiteral("select ") + twelve.join(QStringLiteral(", ")),
         Yes},
        {"a hundred rows of a megabyte", QStringLiteral("select ") + text(1'000'000) + hundredRows,
         WhereAllRowsAreRead},
        {"one value of 15 MB", QStringLiteral("select ") + text(15'000'000), No},
        {"one value of 200 million characters", QStringLiteral("select repeat('x', 200000000)"), Yes, true},
        {"bytes of 50 MB", QStringLiteral("select decode(repeat('ab', 50000000), 'hex')"), Yes, true},
        {"an array of 150 values of a megabyte",
         QStringLiteral("select array_agg(repeat('x', 1000000)) from generate_series(1, 150)"), Yes, true},
        {"a row of 150 values of a megabyte",
         QStringLiteral("select row(") + QStringList(150, QStringLiteral("repeat('x', 1000000)")).join(',') +
             QStringLiteral(")"),
         Yes, true},
        {"a query in brackets", QStringLiteral("(select repeat('x', 100000000))"), Yes, true},
        {"a query behind a comment", QStringLiteral("/* the lot */ select repeat('x', 100000000)"), Yes,
         true},
        {"a query behind a line comment", QStringLiteral("-- the lot\nselect repeat('x', 100000000)"), Yes,
         true},
        {"a union in brackets", QStringLiteral("(select repeat('x', 100000000) union select 'y')"), Yes,
         true},
        {"four rows of 15 MB",
         QStringLiteral("select ") + text(15'000'000) + hundredRows + QStringLiteral(" where i <= 4"),
         WhereAllRowsAreRead},
        // Each part of a union keeps its value in the database while the rows before are held.
        {"four rows of 15 MB in a union",
         QStringList(4, QStringLiteral("select ") + text(15'000'000)).join(QStringLiteral(" union all ")),
         WhereAllRowsAreRead},
        // SQLite makes it, a copy of it and of the text it is made of, and its reading as UTF-16: more than a
        // statement may hold there, and refused rather than shown empty.
        {"one value of 15 MB made by upper", QStringLiteral("select upper(%1)").arg(text(15'000'000)),
         sqlite ? Yes : No},
        // A word that changes rows elsewhere, as a column's or a table's name, leaves a query bounded.
        {"a column called merge",
         QStringLiteral("select %1 as merge").arg(text(15'000'000)) + hundredRows +
             QStringLiteral(" where i <= 4"),
         WhereAllRowsAreRead},
        {"a column called update", QStringLiteral("select repeat('x', 100000000) as update"), Yes, true},
        {"a column called into", QStringLiteral("select repeat('x', 100000000) as into"), Yes, true},
        {"columns called delete and insert",
         QStringLiteral("select 1 as delete, repeat('x', 100000000) as insert"), Yes, true},
        {"a query of a WITH called update",
         QStringLiteral("with update as (select repeat('x', 100000000) as v) select v from update"), Yes,
         true},
        {"an unconditioned self-join of billtr", QStringLiteral("select * from billtr a, billtr b"),
         WhereAllRowsAreRead},
        {"a self-join within the bound",
         QStringLiteral("select * from billtr a, billtr b limit %1").arg(withinBound), No},
    };
    // The window shows the rows in its grid, painted on the screen; what refuses them is told in a message.
    bool refusalExpected = false;
    const auto inTheWindow = [this, &refusalExpected](Connection &c, const QString &sql) {
        RunCommandForm form(c);
        showActive(&form);
        form.statement()->setPlainText(sql);
        if (refusalExpected) prompt.expectMessage(TypedSqlSession::tooLargeText());
        QTest::keyClick(form.runButton(), Qt::Key_Space);
        form.grid()->viewport()->repaint();
        if (refusalExpected && prompt.allAnswered()) throw AppError(ErrGeneral, prompt.shown().last());
        ASSERT_EQ(form.grid()->rows() > 1, !refusalExpected);
    };
    // Unlocked by the password, the window opens the rows of one table in "Updating Data", painted on the
    // screen: the same columns and the key, read from the client's row.
    const auto forUpdateInTheWindow = [this, &refusalExpected](Connection &c, const QString &sql) {
        RunCommandForm form(c);
        showActive(&form);
        prompt.expectModal(QStringLiteral("passwdfrm"), [](QObject *o) {
            auto *d = qobject_cast<ReauthDialog *>(o);
            QTest::keyClicks(d->password(), QStringLiteral("right1"));
            QTest::keyClick(d->password(), Qt::Key_Return);
            return d->result();
        });
        QTest::keyClick(form.statement(), Qt::Key_F3);
        ASSERT_TRUE(form.unlocked());
        form.selectUpdateKind()->setChecked(true);
        form.statement()->setPlainText(sql.section(QStringLiteral(" from "), 0, 0) +
                                       QStringLiteral(", code from client where code = 'WIDE1'"));
        bool opened = false;
        if (refusalExpected)
            prompt.expectMessage(TypedSqlSession::tooLargeText());
        else
            prompt.expectModal(QStringLiteral("frmcmdupdt"), [&opened](QObject *o) {
                auto *d = qobject_cast<UpdateGridForm *>(o);
                opened = d != nullptr;
                if (!d) return 0;
                showActive(d);
                d->grid()->viewport()->repaint();
                return 0;
            });
        QTest::keyClick(form.runButton(), Qt::Key_Space);
        if (refusalExpected && prompt.allAnswered()) throw AppError(ErrGeneral, prompt.shown().last());
        ASSERT_EQ(opened, !refusalExpected);
    };
    const Road roads[] = {
        {"Run Command window, view only", inTheWindow, true, false, true},
        {"Select with Update in the window", forUpdateInTheWindow, true, false, true},
        {"template query", [](Connection &c, const QString &sql) { TemplateQuery(c).firstValue(sql, {}); },
         true, true},
        {"Run Command view only",
         [](Connection &c, const QString &sql) {
             CommandRunner runner(c);
             (void)runner.run(sql);
         },
         true},
        {"Run Command unlocked",
         [](Connection &c, const QString &sql) {
             CommandRunner runner(c);
             runner.unlock();
             (void)runner.run(sql);
         }},
        {"Select with Update",
         [](Connection &c, const QString &sql) {
             CommandRunner runner(c);
             runner.unlock();
             // The same columns, read from the rows of one table.
             (void)runner.openForUpdate(sql.section(QStringLiteral(" from "), 0, 0) +
                                        QStringLiteral(" from client where code = 'WIDE1'"));
         },
         true},
    };
    for (const Road &road : roads)
        for (const Case &c : cases) {
            if (c.postgresOnly && sqlite) continue;
            // The server's bound on a row is met the same way with the window as without it.
            if (c.postgresOnly && road.shows) continue;
            const bool opensWithSelect = c.sql.startsWith(QLatin1String("select "));
            if (road.selectsOnly && !opensWithSelect) continue; // refused for its first word
            // Select with Update reads the table's row once: the hundred rows are a union of one table's.
            const bool forUpdate = QLatin1String(road.what).startsWith(QLatin1String("Select with Update"));
            if (forUpdate && c.sql.contains(QLatin1String(" from "))) continue;
            // The window's adds the key to the last part's columns alone.
            if (forUpdate && road.shows && c.sql.contains(QLatin1String(" union "))) continue;
            SCOPED_TRACE(std::string(road.what) + ": " + c.what);
            refusalExpected = c.refused == Yes || (c.refused == WhereAllRowsAreRead && !road.firstRowOnly);
            QString said;
            const std::optional<qint64> grown = peakGrowthKb([&] {
                try {
                    road.run(conn(), c.sql);
                } catch (const AppError &e) {
                    said = e.message();
                }
            });
            if (refusalExpected)
                EXPECT_TRUE(said.contains(TypedSqlSession::tooLargeText())) << said.left(300).toStdString();
            else
                EXPECT_TRUE(said.isEmpty()) << said.left(300).toStdString();
            if (!kFreedMemoryIsReused) continue;
            ASSERT_TRUE(grown) << "the peak of the process's memory cannot be set back";
            EXPECT_LT(*grown, 128 * 1024) << "kB";
        }
}

// A statement whose rows would come for far longer than its time limit stops as soon as its bound is met, or
// its first value is read: the server is not left making rows no one reads until the limit cuts it.
TEST_P(TypedBoundsTest, AStatementEndsAtItsBoundOrItsFirstValueNotAtItsTimeLimit)
{
    QList<RowBuilder> lines;
    for (int i = 0; i < 200; ++i)
        lines << rows::billtr(QStringLiteral("B%1").arg(i), QStringLiteral("SA"),
                              QStringLiteral("I%1").arg(i % 7))
                     .set(QStringLiteral("qty"), i + 1);
    insertAll(conn(), lines);
    // 1.6 billion rows: no server makes them all within the limit.
    const QString join = QStringLiteral(" from billtr a, billtr b, billtr c, billtr d");
    const struct {
        const char *what;
        std::function<QString(Connection &)> run;
        bool answers; // else refused as too large
    } roads[] = {
        {"a template query's first value",
         [&](Connection &c) {
             return TemplateQuery(c).firstValue(QStringLiteral("select a.qty") + join, {});
         },
         true},
        {"Run Command view only",
         [&](Connection &c) {
             CommandRunner runner(c);
             (void)runner.run(QStringLiteral("select *") + join);
             return QString();
         },
         false},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.what);
        QElapsedTimer took;
        took.start();
        QString answer;
        QString said;
        try {
            answer = road.run(conn());
        } catch (const AppError &e) {
            said = e.message();
        }
        EXPECT_LT(took.elapsed(), TypedSqlSession::kStatementSeconds * 1000 / 3)
            << "ms: " << said.toStdString();
        if (road.answers) {
            EXPECT_EQ(said, QString());
            // One of the lines' quantities, whichever row came first.
            EXPECT_GE(answer.toDouble(), 1) << answer.toStdString();
        } else {
            EXPECT_TRUE(said.contains(TypedSqlSession::tooLargeText())) << said.toStdString();
        }
    }
}

DRAV_DB_TEST_KINDS(TypedBoundsTest);
