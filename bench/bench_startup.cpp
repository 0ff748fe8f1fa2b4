// The two waits a user feels at start: from the process start to the log-on dialog on an up-to-date SQLite
// database, and from the log-on to the main window.
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/forms/LoginForm.h"
#include "core/forms/MainWindow.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/InstallSettings.h"
#include "core/startup/Login.h"
#include "core/startup/Prepare.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace drav;

namespace {

QTemporaryDir *g_home = nullptr;

std::unique_ptr<Connection> openDatabase()
{
    auto conn = Connection::open({DbKind::Sqlite, g_home->path() + QStringLiteral("/bench.db")});
    app().conn = conn.get();
    return conn;
}

// Connection, schema check, settings registration and cache, manager account, and the dialog built.
void BM_StartToLogOnDialog(benchmark::State &state)
{
    {
        auto conn = openDatabase();
        prepareDatabase(*conn); // the first start builds the schema; later starts find it up to date
    }
    for (auto _ : state) {
        auto conn = openDatabase();
        prepareDatabase(*conn);
        LoginForm login;
        benchmark::DoNotOptimize(login.userBox());
        app().conn = nullptr;
    }
}

// The password check and log-on record, the default data and counters, and the main window shown.
void BM_LogOnToMainWindow(benchmark::State &state)
{
    auto conn = openDatabase();
    prepareDatabase(*conn);
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        const LoginResult r = tryLogin(*conn, InstallSettings::defaultManagerName(),
                                       InstallSettings::defaultManagerPassword(), now);
        if (r.outcome != LoginResult::Ok) state.SkipWithError("log-on refused");
        completeStartup(*conn);
        MainWindow window;
        window.askOnClose = false;
        window.setWindowTitle(QStringLiteral("DRAVOLIN ") + getTunVal(QStringLiteral("syhead1")).trimmed());
        window.show();
        QApplication::processEvents();
    }
    app().conn = nullptr;
}

} // namespace

BENCHMARK(BM_StartToLogOnDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogOnToMainWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTemporaryDir home;
    g_home = &home;
    qputenv("DRAVOLIN_HOME", home.path().toUtf8());
    initLogPaths();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
