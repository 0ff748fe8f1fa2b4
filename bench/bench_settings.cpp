// Registering and loading the whole settings catalogue at login, on an up-to-date SQLite database.
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/schema/Schema.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_RegisterAndLoadSettings(benchmark::State &state)
{
    using namespace drav;
    QTemporaryDir home;
    qputenv("DRAVOLIN_HOME", home.path().toUtf8());
    initLogPaths();
    auto conn = Connection::open({DbKind::Sqlite, home.path() + QStringLiteral("/bench.db")});
    app().conn = conn.get();
    registerSchema();
    upgradeSchema(*conn);
    registerSettings(conn.get());
    loadTunVars(conn.get());
    for (auto _ : state) {
        registerSettings(conn.get());
        loadTunVars(conn.get());
    }
    if (app().tun.size() != 371) state.SkipWithError("the catalogue is not complete");
    app().conn = nullptr;
}
BENCHMARK(BM_RegisterAndLoadSettings)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
