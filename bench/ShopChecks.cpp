/*
 * Starts the benchmarks' worker processes and judges the database they leave behind. The parent
 * runs copies of its own program, which find the database through an environment variable and
 * answer with lines on standard output. Once they have ended, the checks compare stored figures
 * with the rows behind them, or look for doubled numbers, and gather what differs as text for
 * reportChecks. batchesMatchRebuild rewrites the batch table, so it belongs after anything that
 * reads the kept batch stock.
 */
#include "ShopChecks.h"

#include "stock/BatchDetail.h"
#include "stock/KeptStockInternal.h"
#include "stock/StockSign.h"

#include <QMap>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace drav::bench {

namespace {

// Quantities keyed by item and batch, such as "A1/B1". Both parts are trimmed so that padding
// makes no difference; rows whose trimmed keys agree share one entry, the last one read.
QMap<QString, double> batchRows(Connection &c)
{
    QMap<QString, double> out;
    SqlResult q = c.run(QStringLiteral("SELECT icode, Batchno, qty FROM item_Batch_Detail"));
    while (q.next())
        out.insert(q.value(0).toString().trimmed() + QLatin1Char('/') + q.value(1).toString().trimmed(),
                   q.value(2).toDouble());
    return out;
}

} // namespace

int envSize(const char *name, int def)
{
    bool ok = false;
    const int n = qEnvironmentVariable((QByteArray("DRAV_BENCH_") + name).constData()).toInt(&ok);
    // An unset variable or text such as "3s" leaves ok false and gives def, just as 0 or a
    // negative number does.
    return ok && n > 0 ? n : def;
}

Answer RecordingPrompt::message(const QString &text, MsgButtons buttons, MsgIcon, const QString &, Answer)
{
    texts << text;
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? Answer::No : Answer::Cancel;
}

std::optional<QString> RecordingPrompt::input(const QString &text, const QString &, const QString &)
{
    texts << text;
    return std::nullopt;
}

std::optional<QString> RecordingPrompt::fileName(const FileRequest &request)
{
    texts << request.caption;
    return std::nullopt;
}

void RecordingPrompt::errorDetail(const QString &message, const QString &, const QStringList &)
{
    texts << message;
}

int RecordingPrompt::showModal(QObject *)
{
    // No text comes with a form, so a fixed line records that one was asked for.
    texts << QStringLiteral("a form was shown");
    return 0;
}

void say(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    // Output to a pipe is block-buffered: without the flush, a worker that is killed would lose
    // lines it had already printed.
    std::fflush(stdout);
}

ShopCheck numbersOnce(Connection &c)
{
    ShopCheck check{QStringLiteral("no number given twice"), {}};
    SqlResult twice = c.run(
        QStringLiteral("SELECT billno, tc, COUNT(*) FROM bill GROUP BY billno, tc HAVING COUNT(*) > 1"));
    while (twice.next())
        check.faults << QStringLiteral("bill %1 %2 stored %3 times")
                            .arg(twice.value(0).toString(), twice.value(1).toString(),
                                 twice.value(2).toString());
    return check;
}

ShopCheck ledgersMatchRows(Connection &c)
{
    ShopCheck check{QStringLiteral("ledger balances equal their accounts rows"), {}};
    // Debits add and credits subtract: rows of D 200 and C 50 must give 150. Both sides are
    // rounded to two decimals, so unequal ones differ by about 0.01 or more and the 0.005 only
    // absorbs floating-point noise. COALESCE makes a ledger without rows expect 0.
    SqlResult led = c.run(QStringLiteral(
        "SELECT CLIENT.code, ROUND(CLIENT.balance, 2), ROUND(COALESCE((SELECT SUM(amt * CASE WHEN drcr = 'C' "
        "THEN -1 ELSE 1 END) FROM accounts WHERE accounts.acode = CLIENT.code), 0), 2) FROM CLIENT"));
    while (led.next())
        if (std::abs(led.value(1).toDouble() - led.value(2).toDouble()) > 0.005)
            check.faults << QStringLiteral("%1 keeps %2, its rows give %3")
                                .arg(led.value(0).toString(), led.value(1).toString(),
                                     led.value(2).toString());
    return check;
}

ShopCheck itemsMatchRows(Connection &c)
{
    ShopCheck check{QStringLiteral("item stock equals its rows"), {}};
    // The sign expression turns each row's qty into its stock movement. Nothing is rounded here,
    // hence the finer tolerance.
    SqlResult it =
        c.run(QStringLiteral("SELECT item.code, item.balance, COALESCE((SELECT SUM(billtr.qty * %1) "
                             "FROM billtr WHERE billtr.icode = item.code), 0) FROM item")
                  .arg(stockSignSql()));
    while (it.next())
        if (std::abs(it.value(1).toDouble() - it.value(2).toDouble()) > 0.0005)
            check.faults << QStringLiteral("%1 keeps %2, its rows give %3")
                                .arg(it.value(0).toString(), it.value(1).toString(), it.value(2).toString());
    return check;
}

ShopCheck batchesMatchRebuild(Connection &c)
{
    ShopCheck check{QStringLiteral("batch stock equals its rebuild"), {}};
    // Must be read before the rebuild, which works on the same table.
    const QMap<QString, double> kept = batchRows(c);
    rebuildBatchDetail(&c);
    const QMap<QString, double> rebuilt = batchRows(c);
    // The default of -1 tells a missing row from one kept at 0. Batches found only among the kept
    // rows are not named by this loop; the comparison of sizes reports them.
    if (kept != rebuilt)
        for (auto k = rebuilt.begin(); k != rebuilt.end(); ++k)
            if (kept.value(k.key(), -1) != k.value())
                check.faults << QStringLiteral("%1 keeps %2, its rebuild gives %3")
                                    .arg(k.key())
                                    .arg(kept.value(k.key()))
                                    .arg(k.value());
    if (kept.size() != rebuilt.size())
        check.faults << QStringLiteral("%1 batch rows kept, %2 rebuilt").arg(kept.size()).arg(rebuilt.size());
    return check;
}

bool reportChecks(std::initializer_list<const ShopCheck *> checks)
{
    bool ok = true;
    for (const ShopCheck *check : checks) {
        say(QStringLiteral("  %1: %2")
                .arg(check->name,
                     check->faults.isEmpty() ? QStringLiteral("passed") : QStringLiteral("FAILED")));
        // With 12 faults, ten are printed and the line after them says 2 more.
        for (int i = 0; i < std::min<qsizetype>(check->faults.size(), 10); ++i)
            say(QStringLiteral("    ") + check->faults[i]);
        if (check->faults.size() > 10) say(QStringLiteral("    ... %1 more").arg(check->faults.size() - 10));
        ok = ok && check->faults.isEmpty();
    }
    return ok;
}

// Returns without waiting for the workers, so a start that failed shows only when the caller waits
// on that process. The caller must keep the vector until they end: destroying a running QProcess
// kills it.
std::vector<std::unique_ptr<QProcess>> startWorkers(const char *self, const Connection &c, const char *dbVar,
                                                    const char *workerFlag, int count, int seconds)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(dbVar), c.connSpec().toLine());
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < count; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        // Workers' error output goes straight to the parent's; their standard output stays
        // captured for the parent to read.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QString::fromLocal8Bit(self), {QString::fromLatin1(workerFlag), QString::number(seconds)});
        procs.push_back(std::move(p));
    }
    return procs;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank: for ten figures, p 0.5 gives ceil(5) - 1 = index 4 and p 0.95 gives ceil(9.5)
    // - 1 = index 9. At p 0 nothing is subtracted, which would wrap the unsigned index.
    return v[std::min(v.size() - 1, size_t(std::ceil(p * double(v.size()))) - (p > 0 ? 1 : 0))];
}

} // namespace drav::bench
