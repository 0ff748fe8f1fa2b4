// Registering and loading the whole settings catalogue at login, on an up-to-date SQLite database.
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/schema/Schema.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunCatalogue.h"
#include "core/settings/TunRegistration.h"
#include "core/util/SettingsCache.h"

#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

namespace {

// Measures registerSettings followed by reloadTunVars on a database where both have already run
// once, then checks the loaded cache against the catalogue. Both the schema and the settings code
// reach the connection through app().conn as well as by argument, so the setup publishes it there
// first.
void BM_RegisterAndLoadSettings(benchmark::State &state)
{
    using namespace drav;
    QTemporaryDir home;
    qputenv("DRAVOLIN_HOME", home.path().toUtf8());
    initLogPaths();
    auto conn = Connection::open({DbKind::Sqlite, home.path() + QStringLiteral("/bench.db")});
    app().conn = conn.get();
    registerSchema();
    bench::requireDone(upgradeSchema(*conn), "upgradeSchema");
    // This unmeasured round makes the first registration, so the loop times only repeats of it.
    bench::requireDone(registerSettings(conn.get()), "registerSettings");
    reloadTunVars(conn.get());
    for (auto _ : state) {
        bench::requireDone(registerSettings(conn.get()), "registerSettings");
        reloadTunVars(conn.get());
    }
    // Every distinct code of the catalogue must be in the cache after registration.
    QSet<QString> codes;
    // Codes go through SettingsCache::key before they enter the set, so records whose codes give
    // the same key count once; records with no code are passed over.
    for (const TunCatalogueList &list : tunCatalogue())
        for (const QString &record : list.records())
            if (const QString code = parseTunRecord(record).code; !code.isEmpty())
                codes.insert(SettingsCache::key(code));
    for (const QString &code : codes)
        if (!app().tun.find(code)) {
            state.SkipWithError(("the catalogue is not complete: " + code).toStdString().c_str());
            break;
        }
    // The local conn closes the connection on return, and the global pointer would otherwise
    // dangle.
    app().conn = nullptr;
}
BENCHMARK(BM_RegisterAndLoadSettings)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return drav::bench::run(argc, argv);
}
