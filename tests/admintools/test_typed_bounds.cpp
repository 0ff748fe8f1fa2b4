// A typed statement is bounded on every road that runs one (a template query, Run Command view only and
// unlocked, Select with Update): a row or a result past the bound is refused in the program's words before it
// is held, so that the program's memory grows by far less than the statement asks for; a value within the
// bound runs on every road alike.
#include "ManagerTest.h"

#include "admin/tools/RunCommand.h"
#include "core/AppError.h"
#include "core/db/TypedSqlConnection.h"
#include "core/formula/TemplateQuery.h"
#include "support/MemoryPeak.h"
#include "support/Rows.h"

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
};

} // namespace

TEST_P(TypedBoundsTest, EveryRoadRefusesARowOrAResultPastTheBoundBeforeHoldingIt)
{
    const bool sqlite = kind() == DbKind::Sqlite;
    rows::client(QStringLiteral("WIDE1")).name(QStringLiteral("WIDE1")).insert(conn());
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
               : QStringLiteral(" from generate_series(1, 100)");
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
    };
    const Road roads[] = {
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
            const bool opensWithSelect = c.sql.startsWith(QLatin1String("select "));
            if (road.selectsOnly && !opensWithSelect) continue; // refused for its first word
            // Select with Update reads the table's row once: the hundred rows are a union of one table's.
            if (QLatin1String(road.what) == QLatin1String("Select with Update") &&
                c.sql.contains(QLatin1String(" from ")))
                continue;
            SCOPED_TRACE(std::string(road.what) + ": " + c.what);
            QString said;
            const std::optional<qint64> grown = peakGrowthKb([&] {
                try {
                    road.run(conn(), c.sql);
                } catch (const AppError &e) {
                    said = e.message();
                }
            });
            if (c.refused == Yes || (c.refused == WhereAllRowsAreRead && !road.firstRowOnly))
                EXPECT_TRUE(said.contains(TypedSqlSession::tooLargeText())) << said.left(300).toStdString();
            else
                EXPECT_TRUE(said.isEmpty()) << said.left(300).toStdString();
            if (!kFreedMemoryIsReused) continue;
            ASSERT_TRUE(grown) << "the peak of the process's memory cannot be set back";
            EXPECT_LT(*grown, 128 * 1024) << "kB";
        }
}

DRAV_DB_TEST_KINDS(TypedBoundsTest);
