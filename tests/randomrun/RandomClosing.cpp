#include "RandomShop.h"

#include "admin/yearend/CloseData.h"
#include "admin/yearend/YearClosing.h"
#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/schema/Schema.h"
#include "core/settings/DefaultData.h"
#include "support/DbTest.h"
#include "support/OutcomeTexts.h"

namespace drav::test {

// Closes the data up to the end of yesterday, once a day at the most: the bills of those days go (credit
// sales keep their rows and books, to be paid), and every figure of stock and books stays as it was, which
// the checks after the action hold the program to.
std::optional<QStringList> RandomShop::closeDays()
{
    const QDate upTo = m_clock.date().addDays(-1);
    if (upTo < QDate(2024, 4, 10) || (m_closedUpTo.isValid() && upTo <= m_closedUpTo)) return std::nullopt;
    const CloseDataOutcome r = closeData(conn(), upTo);
    const QString what = QStringLiteral("Close Data up to %1").arg(upTo.toString(Qt::ISODate));
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.outcome.done, noticeTexts(r.outcome)) +
                   QStringLiteral(": %1 bills, %2 opening rows").arg(r.bills).arg(r.openingRows);
    if (!r.outcome.done)
        return QStringList{QStringLiteral("%1: %2, the shop's rules say done")
                               .arg(what, outcomeText(false, noticeTexts(r.outcome)))};
    m_closedUpTo = upTo;
    m_shop.closeUpTo(QDateTime(upTo.addDays(1), QTime(0, 0)));
    return QStringList{};
}

// Closes the year at the end of yesterday into a new database made by the program, once a day at the most:
// the new year holds every ledger at its balance and every item and batch at its stock, as the reckoning
// has them, and the bills dated after the day. The shop goes on in the current year, which the closing only
// reads.
std::optional<QStringList> RandomShop::closeYear()
{
    const QDate day = m_clock.date().addDays(-1);
    if (day < QDate(2024, 4, 10) || (m_yearClosed.isValid() && day <= m_yearClosed)) return std::nullopt;
    m_yearClosed = day;
    ConnectionSpec where{DbKind::Sqlite,
                         m_home + QStringLiteral("/year-%1.db").arg(day.toString("yyyyMMdd"))};
    QString serverDb;
    if (m_spec.kind == DbKind::Postgres) {
        serverDb = QStringLiteral("drav_year_%1_%2").arg(::getpid()).arg(day.toString("yyyyMMdd"));
        openAdminConnection()->execute(
            QStringLiteral("CREATE DATABASE %1 TEMPLATE drav_template").arg(serverDb));
        where = {DbKind::Postgres, testServerConninfo() + QStringLiteral(" dbname=") + serverDb};
    }
    QStringList faults;
    {
        const std::unique_ptr<Connection> next = Connection::open(where);
        expectQuiet(upgradeSchema(*next));
        createDefaultData(next.get());
        const QString what = QStringLiteral("year closing at %1").arg(day.toString(Qt::ISODate));
        Outcome r;
        try {
            r = YearClosing(conn(), *next).run(day);
        } catch (const AppError &e) {
            r = Outcome::refused(e.message());
        }
        m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.done, noticeTexts(r));
        if (!r.done) {
            faults << QStringLiteral("%1: %2, the shop's rules say done")
                          .arg(what, outcomeText(false, noticeTexts(r)));
        } else {
            for (const QString &f : compareFiguresOn(*next))
                faults << QStringLiteral("the new year: ") + f;
            // The bills dated after the day go over, each once.
            const QDateTime cutoff(day.addDays(1), QTime(0, 0));
            QMap<QString, double> carried;
            for (const model::Bill &b : std::as_const(m_shop.bills))
                if (b.date >= cutoff) carried[model::tcOf(b.kind)] += 1;
            SqlResult q =
                next->run(QStringLiteral("select tc, count(*) from bill where tc not in ('CO', 'IO') "
                                         "group by tc"));
            QMap<QString, double> program;
            while (q.next())
                program[toText(q.value(0)).trimmed().toUpper()] += toNumber(q.value(1));
            q.finish();
            for (const QString &tc : QSet<QString>(carried.keyBegin(), carried.keyEnd()) +
                                         QSet<QString>(program.keyBegin(), program.keyEnd()))
                if (program.value(tc) != carried.value(tc))
                    faults << QStringLiteral("the new year: bills of %1: program %2, model %3")
                                  .arg(tc)
                                  .arg(program.value(tc))
                                  .arg(carried.value(tc));
        }
    }
    if (!serverDb.isEmpty())
        openAdminConnection()->execute(
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(serverDb));
    return faults;
}

} // namespace drav::test
