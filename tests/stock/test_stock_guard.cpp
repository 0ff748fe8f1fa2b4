#include "StockFixture.h"

#include "core/AppError.h"
#include "core/db/RowBatch.h"
#include "core/db/RowWriter.h"
#include "stock/StockGuard.h"
#include "stock/StockRows.h"
#include "support/Rows.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <stdexcept>

using namespace drav;
using namespace drav::test;

namespace {

class StockGuardTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        save({row(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("A1"), QStringLiteral("R"), 10,
                  QStringLiteral("B1"))});
    }
    // Runs a write of the kept figures made outside their home: it must fail, naming its statement (on
    // SQLite the gate's refusal names it, on a server the statement's error), be counted for the tear-down
    // on either kind, and leave the figures as they were.
    void expectRefused(const QString &what, const std::function<void()> &write, const QString &statement)
    {
        SCOPED_TRACE(what.toStdString());
        QString failure;
        try {
            write();
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        EXPECT_FALSE(failure.isEmpty()) << "the write went through";
        const QStringList refused = takeStockGuardRefusals(&conn());
        EXPECT_FALSE(refused.isEmpty()) << "the refusal was not counted: " << failure.toStdString();
        // The server numbers a statement's marks ($1) where the program wrote "?".
        const QString told = kind() == DbKind::Sqlite
                                 ? refused.join(QLatin1Char('\n'))
                                 : QString(failure).replace(QRegularExpression(QStringLiteral("\\$\\d+")),
                                                            QStringLiteral("?"));
        EXPECT_TRUE(told.contains(QStringLiteral("outside the kept stock figures' home")) &&
                    told.contains(statement, Qt::CaseInsensitive))
            << told.toStdString() << " / " << failure.toStdString();
        EXPECT_TRUE(keptStockApart(conn()).isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("select qty from billtr where billno = 'P1'")), 10);
    }
};

// Every shape a writer of the rows or of the figures may take fails at run time, on both kinds: an alias,
// a schema name, an insert that replaces, a row value, a table held in a variable, the generic row
// writer, and the kept figures themselves.
TEST_P(StockGuardTest, AWriteOfTheKeptFiguresOutsideTheirHomeFailsWhateverItsShape)
{
    const bool sqlite = kind() == DbKind::Sqlite;
    const QString schema = sqlite ? QStringLiteral("main") : QStringLiteral("public");
    const QString table = QStringLiteral("bill") + QStringLiteral("tr");
    struct Case {
        QString what;
        QString sql; // empty: not a statement of this kind
        QVariantList values;
    };
    const QList<Case> cases = {
        // SQLite takes an alias only after AS.
        {"an alias", sqlite ? "" : "update billtr t set qty = 1"},
        {"an alias after AS", "update billtr as t set qty = 1"},
        {"a schema name", QStringLiteral("update %1.billtr set qty = 1").arg(schema)},
        {"a table built by arg()", QStringLiteral("update %1 set icode = 'A2'").arg(table)},
        {"a row value", "update billtr set (qty, rate) = (2, 3)"},
        {"the batch alone", "update billtr set codefld1 = 'B9'"},
        {"the stock mark alone", "update billtr set ri = 'I'"},
        {"a delete of no row", "delete from billtr where billno = 'NONE'"},
        // The server is sent a prepared statement's EXECUTE: its refusal names the statement itself.
        {"values bound", "update billtr set qty = ? where billno = ?", {1, QStringLiteral("P1")}},
        {"insert or replace",
         sqlite
             ? "insert or replace into billtr (billno, tc, icode, qty, ri) values ('X1', 'PU', 'A1', 5, 'R')"
             : ""},
        {"replace into",
         sqlite ? "replace into billtr (billno, tc, icode, qty, ri) values ('X1', 'PU', 'A1', 5, 'R')" : ""},
        {"an insert that updates on a conflict",
         sqlite ? ""
                : "insert into billtr (billno, tc, icode, qty, ri) values ('X1', 'PU', 'A1', 5, 'R') "
                  "on conflict do nothing"},
        {"the truncation of the rows", sqlite ? "" : "truncate billtr"},
        {"an item's balance", "update item set balance = 5"},
        {"an item's third balance", "update item set balance3 = 5 where code = 'A1'"},
        {"the batch table", "delete from item_Batch_Detail"},
        {"a batch's quantity", "update item_Batch_Detail set qty = 99"},
        {"a new batch row", "insert into item_Batch_Detail (icode, Batchno, qty) values ('A1', 'B7', 3)"},
    };
    for (const Case &c : cases)
        if (!c.sql.isEmpty())
            expectRefused(
                c.what, [&] { conn().execute(c.sql, c.values); }, c.sql);

    // The generic row writer, given the table by name.
    expectRefused(
        QStringLiteral("the generic table save"),
        [&] {
            UpdateCollection cols;
            addUpdCol(cols, QStringLiteral("billno"), QStringLiteral("X2"));
            addUpdCol(cols, QStringLiteral("tc"), QStringLiteral("PU"));
            addUpdCol(cols, QStringLiteral("icode"), QStringLiteral("A1"));
            addUpdCol(cols, QStringLiteral("qty"), 4);
            addUpdCol(cols, QStringLiteral("ri"), QStringLiteral("R"));
            saveDataTable(table, WriteMode::Insert, cols, {}, &conn());
        },
        QStringLiteral("billtr"));
    expectRefused(
        QStringLiteral("the row writer's update"),
        [&] {
            UpdateCollection cols;
            addUpdCol(cols, QStringLiteral("qty"), 4);
            writeTableRow(table, WriteMode::Update, cols,
                          {QStringLiteral("billno = ?"), {QStringLiteral("P1")}}, &conn());
        },
        QStringLiteral("billtr"));
    expectRefused(
        QStringLiteral("several rows at once"),
        [&] {
            QList<UpdateCollection> rows{rows::billtr("X3", "PU", "A1").qty(1).stockMark("R").columns()};
            insertRows(table, rows, &conn());
        },
        QStringLiteral("billtr"));
}

// The gate has no way round it: the same file reached through another name, a refusal whose error the
// code caught and went on from, and a table of the kept figures rebuilt through a copy put in its place.
TEST_P(StockGuardTest, AWriteOfTheKeptFiguresFindsNoWayRoundTheGate)
{
    const bool sqlite = kind() == DbKind::Sqlite;
    const QString path = connSpec().text;
    std::unique_ptr<Connection> other;
    const auto on = [&](const QString &text) {
        other = Connection::open({DbKind::Sqlite, text});
        return other.get();
    };
    const struct {
        const char *what;
        bool sqliteOnly;
        std::function<void()> write;
        QString statement;
    } cases[] = {
        {"the same file attached under another name", true,
         [&] {
             conn().execute(QStringLiteral("ATTACH DATABASE ? AS twin"), {path});
             try {
                 conn().execute(QStringLiteral("update twin.billtr set qty = 1"));
             } catch (...) {
                 conn().execute(QStringLiteral("DETACH DATABASE twin"));
                 throw;
             }
         },
         "update twin.billtr set qty = 1"},
        {"a second connection by another path text", true,
         [&] {
             const QFileInfo f(path);
             on(f.absolutePath() + QStringLiteral("/./") + f.fileName())
                 ->execute(QStringLiteral("update billtr set qty = 2"));
         },
         "update billtr set qty = 2"},
        {"a second connection through a link", true,
         [&] {
             const QString link = home() + QStringLiteral("/link.db");
             ASSERT_TRUE(QFile::link(path, link));
             on(link)->execute(QStringLiteral("update item_Batch_Detail set qty = 3"));
         },
         "update item_Batch_Detail set qty = 3"},
        {"a refusal caught under a savepoint, the save committed", false,
         [&] {
             QString caught;
             {
                 Transaction tx(conn());
                 {
                     Transaction inner(conn());
                     try {
                         conn().execute(QStringLiteral("update billtr set qty = 4 where billno = ?"),
                                        {QStringLiteral("P1")});
                     } catch (const std::exception &e) {
                         caught = QString::fromUtf8(e.what());
                     }
                 }
                 conn().execute(QStringLiteral("update billtr set amt = 40 where billno = 'P1'"));
                 tx.commit();
             }
             EXPECT_EQ(scalar(QStringLiteral("select amt from billtr where billno = 'P1'")), 40);
             if (!caught.isEmpty()) throw std::runtime_error(caught.toStdString());
         },
         "update billtr set qty = 4 where billno = ?"},
        {"billtr rebuilt through a copy", false,
         [&] {
             conn().execute(QStringLiteral("create table billtr_copy as select * from billtr"));
             conn().execute(QStringLiteral("update billtr_copy set qty = 99"));
             try {
                 conn().execute(QStringLiteral("drop table billtr"));
                 conn().execute(QStringLiteral("alter table billtr_copy rename to billtr"));
             } catch (...) {
                 conn().execute(QStringLiteral("drop table billtr_copy"));
                 throw;
             }
         },
         "drop table billtr"},
        {"billtr renamed away for a copy to take its name", false,
         [&] { conn().execute(QStringLiteral("alter table billtr rename to billtr_old")); },
         "alter table billtr rename to billtr_old"},
        {"the items renamed away", false,
         [&] { conn().execute(QStringLiteral("alter table item rename to item_old")); },
         "alter table item rename to item_old"},
    };
    for (const auto &c : cases) {
        if (c.sqliteOnly && !sqlite) continue;
        expectRefused(QString::fromLatin1(c.what), c.write, c.statement);
        other.reset();
    }
    // A column added to a table of the kept figures, as an upgrade adds one, changes no figure.
    conn().execute(QStringLiteral("alter table billtr add column gate_note varchar(5)"));
    conn().clearStatementCache();
    EXPECT_TRUE(takeStockGuardRefusals(&conn()).isEmpty());
}

// The home's own writes pass, and so does a write of what counts no stock (a line's amount and rate).
TEST_P(StockGuardTest, TheHomesOwnWritesAndWhatCountsNoStockPass)
{
    save({row(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("A1"), QStringLiteral("I"), 4,
              QStringLiteral("B1"))});
    QList<UpdateCollection> opening{
        rows::billtr("O1", "CO", "A1").batch("B2").qty(3).stockMark("R").columns()};
    insertStockRows(conn(), opening);
    deleteStockRows(conn(), {QStringLiteral("billtr.billno = ?"), {QStringLiteral("S1")}});
    rebuildKeptStock(conn());
    conn().execute(QStringLiteral("update billtr set amt = 50, rate = 5 where billno = 'P1'"));
    EXPECT_TRUE(takeStockGuardRefusals(&conn()).isEmpty());
    EXPECT_EQ(balance(QStringLiteral("A1")), 13);
}

DRAV_DB_TEST_KINDS(StockGuardTest);

} // namespace
