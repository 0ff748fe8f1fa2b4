// The two waits a user feels at start, on each kind, on an up-to-date database: from the connection to the
// log-on dialog, and from the log-on to the main window shown. Beside them, the floor a log-on cannot go
// below: one password check (Argon2id, slow on purpose) and the reads of the user's row and the settings.
// The goal: the log-on costs that floor and less than 50 ms more.
#include "BenchSupport.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/Login.h"
#include "core/startup/Passwords.h"
#include "core/startup/Prepare.h"
#include "shell/forms/LoginForm.h"
#include "shell/forms/MainWindow.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace drav;
using namespace drav::bench;

namespace {

std::map<DbKind, std::unique_ptr<BenchDb>> &databases()
{
    static std::map<DbKind, std::unique_ptr<BenchDb>> all;
    return all;
}

// A database that has seen its first start and first log-on: what every later start finds.
BenchDb &database(DbKind kind)
{
    auto &d = databases()[kind];
    if (!d) {
        d = std::make_unique<BenchDb>(kind);
        requireDone(prepareDatabase(d->conn()), "prepareDatabase");
        completeStartup(d->conn());
    }
    app().conn = &d->conn();
    return *d;
}

// Connection, schema check, settings registration and cache, manager account, and the dialog built.
void startToLogOnDialog(benchmark::State &state, DbKind kind)
{
    BenchDb &d = database(kind);
    for (auto _ : state) {
        auto conn = d.openSecond();
        app().conn = conn.get();
        requireDone(prepareDatabase(*conn), "prepareDatabase");
        LoginForm login;
        benchmark::DoNotOptimize(login.userBox());
        app().conn = &d.conn();
    }
}

// The password check and log-on record, the default data and counters, and the main window shown.
void logOnToMainWindow(benchmark::State &state, DbKind kind)
{
    Connection &c = database(kind).conn();
    const QDateTime now = QDateTime::currentDateTime();
    const quint64 before = c.statementCount();
    for (auto _ : state) {
        const LoginResult r = tryLogin(c, InstallSettings::defaultManagerName(),
                                       InstallSettings::defaultManagerPassword(), now);
        if (r.outcome != LoginResult::Ok) {
            state.SkipWithError("log-on refused");
            break;
        }
        completeStartup(c);
        MainWindow window;
        window.askOnClose = false;
        window.setWindowTitle(QStringLiteral("DRAVOLIN ") +
                              settingValue(QStringLiteral("syhead1")).trimmed());
        window.show();
        QApplication::processEvents();
    }
    state.counters["statements"] =
        double(c.statementCount() - before) / double(std::max<int64_t>(1, state.iterations()));
}

void logOnFloor(benchmark::State &state, DbKind kind)
{
    Connection &c = database(kind).conn();
    for (auto _ : state) {
        int n = 0;
        SqlResult u = c.run(QStringLiteral("select * from userrole where username = ?"),
                            {InstallSettings::defaultManagerName()});
        while (u.next()) {
            ++n;
            if (!verifyPassword(u.value(u.record().indexOf(QStringLiteral("lpass"))).toString(),
                                InstallSettings::defaultManagerPassword()))
                state.SkipWithError("password refused");
        }
        u.finish();
        SqlResult t = c.run(QStringLiteral("select code, descr, ") +
                            c.dialect().quoteIdent(QStringLiteral("value")) + QStringLiteral(" from systun"));
        while (t.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    for (DbKind kind : kinds()) {
        const std::string k = "/" + kindName(kind);
        benchmark::RegisterBenchmark(("StartToLogOnDialog" + k).c_str(), startToLogOnDialog, kind)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LogOnToMainWindow" + k).c_str(), logOnToMainWindow, kind)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LogOnFloor" + k).c_str(), logOnFloor, kind)
            ->Unit(benchmark::kMillisecond);
        addRatio("LogOnToMainWindow" + k, "LogOnFloor" + k);
        addMargin("LogOnToMainWindow" + k, "LogOnFloor" + k, 50);
    }
    const int rc = bench::run(argc, argv);
    app().conn = nullptr;
    databases().clear();
    return rc;
}
