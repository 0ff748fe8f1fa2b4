// Makes a shop's SQLite file for the screen runs with the benchmarks' own makers: a year of a busy shop at
// BILL_ROWS bill rows (the other sizes scaled to them as the start benchmark scales them; 0 a new shop of
// 200 items with no year behind it), a million in stock in every batch and the items' balances counted
// over it, past its first start and first log-on (MANAGER, password Secret12), with the billing settings and
// a sale tax category that new bills take, so that a cash bill typed at the counter saves at its first OK.
// The file is FOLDER/dravolin.db and FOLDER/DRAVCONN.txt names it, so the program started with
// DRAVOLIN_HOME=FOLDER opens at the log-on. Usage: make_year_shop FOLDER BILL_ROWS
#include "BenchData.h"
#include "stock/KeptStockInternal.h"

#include "core/AppState.h"
#include "core/Outcome.h"
#include "core/db/Connection.h"
#include "core/db/ConnectionFile.h"
#include "core/db/RowWriter.h"
#include "core/schema/Schema.h"
#include "core/settings/BillingDefaults.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/Prepare.h"
#include "core/startup/Users.h"
#include "stock/ItemBalance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

using namespace drav;

namespace {

void require(const Outcome &step, const char *what)
{
    if (step.done) return;
    std::fprintf(stderr, "%s was refused:\n", what);
    for (const Notice &n : step.notices)
        std::fprintf(stderr, "  %s\n", qPrintable(n.text));
    std::exit(1);
}

int run(const QString &folder, int billRows)
{
    qputenv("DRAVOLIN_HOME", QDir(folder).absolutePath().toUtf8());
    initLogPaths();
    const ConnectionSpec shopFile{DbKind::Sqlite,
                                  QDir(folder).absoluteFilePath(QStringLiteral("dravolin.db"))};
    if (QFile::exists(shopFile.text)) qFatal("%s is there already", qPrintable(shopFile.text));
    std::unique_ptr<Connection> conn = Connection::open(shopFile);
    app().conn = conn.get();
    app().userName = InstallSettings::defaultManagerName();
    app().userLevel = UserLevel::Manager;
    registerSchema();
    require(upgradeSchema(*conn), "the schema's making");

    // The year's sizes of the start benchmark, scaled to the bills.
    const bench::YearShopSize year;
    bench::YearShopSize size = year;
    size.billRows = billRows;
    size.voucherLines = int(qint64(year.voucherLines) * billRows / year.billRows);
    if (billRows == 0) {
        size.items = 200;
        size.ledgers = 40;
    }
    bench::makeYearShop(*conn, size);
    bench::makeOpeningStock(*conn);
    updItemBalances(true, QDateTime(), conn.get());
    // The sale rate the year's bills were made at, which the items' master leaves to the shop.
    conn->execute(QStringLiteral("update item set rate = 12.5"));
    // Each voucher line names its bill, as the program's posting writes it (the year's maker leaves them
    // without), and the statistics counted over the rows as they now stand, as the benchmark's shop has.
    conn->execute(
        QStringLiteral("update accounts set billno = printf('V%08d', rowid / 5) where billno is null"));
    conn->execute(QStringLiteral("ANALYZE"));

    // The first start and the first log-on, the manager's initial password changed.
    require(prepareDatabase(*conn), "the first start");
    completeStartup(*conn);
    bool changed = false;
    const QString initial = InstallSettings::defaultManagerPassword();
    changeInitialPassword(*conn, app().userName, initial, initial, QStringLiteral("Secret12"),
                          QStringLiteral("Secret12"), &changed);
    if (!changed) qFatal("the manager's password was not changed");

    // The billing settings as the first-day run keys them, and the local tax category new bills take.
    saveBillingDefaults({{QStringLiteral("cashsalbl"), QStringLiteral("CS")},
                         {QStringLiteral("crdtsalbl"), QStringLiteral("CR")},
                         {QStringLiteral("salbl"), QStringLiteral("SR")},
                         {QStringLiteral("purcbill"), QStringLiteral("PB")},
                         {QStringLiteral("ledac"), QStringLiteral("CASH")},
                         {QStringLiteral("salac"), QStringLiteral("SALE")},
                         {QStringLiteral("crdsal"), QStringLiteral("SALE")},
                         {QStringLiteral("salprled"), QStringLiteral("CASH")},
                         {QStringLiteral("salprac"), QStringLiteral("SALERETU")}},
                        conn.get());
    UpdateCollection tax;
    addUpdCol(tax, QStringLiteral("code"), QStringLiteral("VAT"));
    addUpdCol(tax, QStringLiteral("name"), QStringLiteral("Local VAT"));
    addUpdCol(tax, QStringLiteral("tax"), 5);
    addUpdCol(tax, QStringLiteral("type"), QStringLiteral("L"));
    addUpdCol(tax, QStringLiteral("slcode"), QStringLiteral("LST"));
    writeTableRow(QStringLiteral("stax"), WriteMode::Insert, tax, {}, conn.get());
    require(loadTunVars(conn.get()), "the settings' load");
    setSettingValue(QStringLiteral("syisstaxcat"), QStringLiteral("VAT"), conn.get());

    // The file whole, with no log beside it, as a program that ended well leaves it.
    conn->run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
    app().conn = nullptr;
    conn.reset();
    writeConnectionFile(connectionFilePath(), shopFile);
    std::printf("%s: %d bill rows, %d items, %.1f MB\n", qPrintable(shopFile.text), billRows, size.items,
                QFile(shopFile.text).size() / 1e6);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_year_shop FOLDER BILL_ROWS\n");
        return 2;
    }
    bool ok = false;
    const int rows = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    if (!ok || rows < 0) {
        std::fprintf(stderr, "BILL_ROWS must be a count: %s\n", argv[2]);
        return 2;
    }
    return run(QString::fromLocal8Bit(argv[1]), rows);
}
