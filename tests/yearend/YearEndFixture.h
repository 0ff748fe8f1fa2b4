#pragma once

#include "ManagerTest.h"

#include "accounts/posting/PostingCommon.h"
#include "admin/yearend/ClosingStock.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/schema/Schema.h"
#include "core/settings/DefaultData.h"
#include "support/Rows.h"
#include "support/WaitUntil.h"

#include <QMap>
#include <functional>
#include <memory>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

// A shop with its default ledgers and a manager logged on, and the few rows the closings read: items,
// bills with their item rows, heads and voucher lines.
class YearEndTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        drav::createDefaultData(&conn());
    }
    // Drops the databases freshDatabase made on the server; their connections must be closed by now.
    void TearDown() override
    {
        for (const QString &db : m_pgDatabases) {
            try {
                drav::test::openAdminConnection()->execute(
                    QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
            } catch (...) {
            }
        }
        ManagerTest::TearDown();
    }

    // A database of that kind made by the program with its default rows, for a new year to go into.
    drav::ConnectionSpec freshDatabase(drav::DbKind dbKind, const QString &name)
    {
        drav::ConnectionSpec where{drav::DbKind::Sqlite,
                                   home() + QLatin1Char('/') + name + QStringLiteral(".db")};
        if (dbKind == drav::DbKind::Postgres) {
            const QString db = QStringLiteral("drav_%1_%2_%3").arg(name).arg(::getpid()).arg(++g_serial);
            drav::test::openAdminConnection()->execute(
                QStringLiteral("CREATE DATABASE %1 TEMPLATE drav_template").arg(db));
            m_pgDatabases << db;
            where = {drav::DbKind::Postgres,
                     drav::test::testServerConninfo() + QStringLiteral(" dbname=") + db};
        }
        auto fresh = drav::Connection::open(where);
        drav::test::expectQuiet(drav::upgradeSchema(*fresh));
        drav::createDefaultData(fresh.get());
        return where;
    }
    static double scalarIn(drav::Connection &c, const QString &sql, const QVariantList &params = {})
    {
        drav::SqlResult r = c.run(sql, params);
        return r.next() ? drav::toNumber(r.value(0)) : -1;
    }

    static QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
    {
        return {QDate(y, m, d), QTime(h, min, s)};
    }

    void addItem(const QString &code, const QString &name, const QString &batchOpt, double prate, int packing)
    {
        drav::test::rows::item(code)
            .name(name)
            .grp("G1")
            .unit("STRIP")
            .set({{"batchopt", batchOpt}, {"packing", packing}})
            .prate(prate)
            .insert(conn());
    }
    void addLedger(const QString &code, const QString &group = QStringLiteral("DEBTOR"))
    {
        drav::test::rows::client(code).name(code + QStringLiteral(" ledger")).grp(group).insert(conn());
    }

    struct Line {
        QString icode;
        QString batch;
        double qty = 0;
        QString ri = QStringLiteral("I");
        double rate = 10;
        QString cancel;
        double mrp = 0;
        QVariant packing = QVariant();
        QVariant expiry = QVariant();
        QVariant amt = QVariant(); // the quantity at the rate when not given
        double free = 0;           // free goods, which a purchase's quantity holds
        double discp = 0;
        int sno = 0; // the line's place in its bill; its place in the list when not given
    };
    // A bill row, its item rows and one head, all of that date, the rows written in the order given.
    void addBill(const QString &billNo, const QString &tc, const QString &billType, const QDateTime &when,
                 const QList<Line> &lines)
    {
        drav::test::rows::bill(billNo, tc).set("billtype", billType).date(when).acode("D1").insert(conn());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Line &l = lines.at(i);
            drav::test::rows::billtr(billNo, tc, l.icode)
                .date(when)
                .batch(l.batch)
                .qty(l.qty)
                .stockMark(l.ri)
                .rate(l.rate)
                .amt(l.amt.isValid() ? l.amt : QVariant(l.qty * l.rate))
                .cancel(l.cancel)
                .sno(l.sno != 0 ? l.sno : int(i + 1))
                .set({{"MRP", l.mrp},
                      {"packing", l.packing},
                      {"expdt", l.expiry},
                      {"igrp", "G1"},
                      {"freeitemqty", l.free},
                      {"discp", l.discp}})
                .unit("STRIP")
                .insert(conn());
        }
        conn().execute(
            QStringLiteral("insert into billhd (billno, tc, hcode, amtval) values (?, ?, 'STAX', 1)"),
            {billNo, tc});
    }
    // Two voucher lines: `dr` debited and `cr` credited with the amount.
    void addVoucher(const QString &billNo, const QString &tc, const QDateTime &when, const QString &dr,
                    const QString &cr, double amt)
    {
        for (int i = 0; i < 2; ++i)
            conn().execute(QStringLiteral("insert into accounts (billno, tc, vdate, acode, drcr, amt, vcode) "
                                          "values (?, ?, ?, ?, ?, ?, ?)"),
                           {billNo, tc, when, i == 0 ? dr : cr,
                            i == 0 ? QStringLiteral("D") : QStringLiteral("C"), amt, billNo});
    }

    // Stock per item and batch before the day after `asOn`, as "ICODE/BATCH" -> qty.
    static QMap<QString, double> stockOf(drav::Connection &c, const QDate &asOn, bool perItem = false)
    {
        QMap<QString, double> out;
        for (const drav::ClosingStockRow &r : drav::closingStock(c, asOn))
            out[r.icode.trimmed().toUpper() + (perItem ? QString() : QLatin1Char('/') + r.batch.trimmed())] +=
                r.qty;
        for (auto it = out.begin(); it != out.end();)
            it = qAbs(it.value()) < 0.0005 ? out.erase(it) : std::next(it);
        return out;
    }
    // Every ledger's balance from its voucher lines, "CODE" -> balance (zero balances left out).
    static QMap<QString, double> ledgerBalances(drav::Connection &c)
    {
        QMap<QString, double> out;
        drav::SqlResult r =
            c.run(QStringLiteral("select acode, round(sum(amt * (CASE WHEN drcr = 'C' THEN -1 "
                                 "ELSE 1 END)), 3) from accounts group by acode"));
        while (r.next())
            if (drav::toNumber(r.value(1)) != 0)
                out[drav::toText(r.value(0)).trimmed().toUpper()] = drav::toNumber(r.value(1));
        return out;
    }
    // Row counts and sums of the tables a closing may change, as one text.
    static QString checksum(drav::Connection &c)
    {
        QStringList parts;
        for (const char *sql :
             {"select count(*), sum(qty) from billtr", "select count(*), 0 from bill",
              "select count(*), sum(amtval) from billhd", "select count(*), sum(amt) from accounts",
              "select count(*), sum(opbal) from client", "select count(*), sum(opbal) from item"}) {
            drav::SqlResult r = c.run(QString::fromLatin1(sql));
            r.next();
            parts << QString::number(drav::toNumber(r.value(0))) + QLatin1Char('/') +
                         QString::number(drav::toNumber(r.value(1)), 'f', 3);
        }
        return parts.join(QLatin1Char(' '));
    }

    // Another PC holds the books' lock of `books` (a PostgreSQL database) while `work` runs in a process of
    // its own: once the work waits for a lock, could ledger `ledger`'s row in `books` be taken at once (the
    // work changed no ledger before asking for the books)? Then the lock is let go; the work's exit code too.
    struct BooksWait {
        bool ledgerFree = false;
        int exitCode = -1;
    };
    static BooksWait whileBooksHeld(const std::function<std::unique_ptr<drav::Connection>()> &openBooks,
                                    const QString &ledger, const std::function<int()> &work)
    {
        BooksWait out;
        auto holder = openBooks();
        std::optional<drav::Transaction> held(std::in_place, *holder);
        drav::lockBooks(*holder);
        const pid_t child = fork();
        if (child == 0) {
            int rc = 3;
            try {
                rc = work();
            } catch (...) {
            }
            _exit(rc);
        }
        // Asked outside any transaction: one keeps the activity it saw first.
        auto probe = openBooks();
        const auto waiting = [&] {
            drav::SqlResult r = probe->run(
                QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() and "
                               "wait_event_type = 'Lock' and backend_type = 'client backend'"));
            return r.next() && drav::toNumber(r.value(0)) > 0;
        };
        EXPECT_TRUE(drav::test::waitUntil(waiting)) << "the work never waited for the books";
        try {
            drav::Transaction tx(*probe);
            probe->run(QStringLiteral("select code from client where code = ? for update nowait"), {ledger})
                .finish();
            out.ledgerFree = true;
        } catch (const std::exception &) {
        }
        held.reset();
        int status = 0;
        waitpid(child, &status, 0);
        out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return out;
    }

private:
    QStringList m_pgDatabases;
    static inline int g_serial = 0;
};
