// What the multi-process benchmarks share: the prompt their worker processes run with, their sizes, and
// the checks run on what the processes left (each gives the faults it found, none when it passed).
#pragma once

#include "core/Prompt.h"
#include "core/db/Connection.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <vector>

namespace drav::bench {

// DRAV_BENCH_<NAME> when it is a positive number, else `def`.
int envSize(const char *name, int def);

// Keeps every message shown; a worker may ask no question (every one is answered No or Cancel).
class RecordingPrompt : public PromptBackend {
public:
    Answer message(const QString &text, MsgButtons buttons, MsgIcon, const QString &, Answer) override;
    std::optional<QString> input(const QString &text, const QString &, const QString &) override;
    std::optional<QString> fileName(const FileRequest &request) override;
    void errorDetail(const QString &message, const QString &, const QStringList &) override;
    int showModal(QObject *) override;
    QStringList texts;
};

struct ShopCheck {
    QString name;
    QStringList faults;
};

// No bill number stored twice for one code.
ShopCheck numbersOnce(Connection &c);
// Every ledger's kept balance equals its accounts rows.
ShopCheck ledgersMatchRows(Connection &c);
// Every item's kept stock equals what its bill rows move.
ShopCheck itemsMatchRows(Connection &c);
// The kept batch stock equals its rebuild from the rows (the rebuild is left in place).
ShopCheck batchesMatchRebuild(Connection &c);

// One line per check, "passed" or "FAILED" with up to ten of its faults; true when all passed.
bool reportChecks(std::initializer_list<const ShopCheck *> checks);

// Starts `count` copies of this program (`self`) as workers: each gets `workerFlag` and `seconds`, and the
// connection's database through the environment variable `dbVar`.
std::vector<std::unique_ptr<QProcess>> startWorkers(const char *self, const Connection &c, const char *dbVar,
                                                    const char *workerFlag, int count, int seconds);
// The value at fraction p of the sorted figures (0 for none).
double percentile(std::vector<double> v, double p);

// A line on standard output, flushed at once (workers' lines are read by their parent).
void say(const QString &line);

} // namespace drav::bench
