// The start of the program on a shop's SQLite file at a year's size (1.3 M bill rows of 5-line bills, the
// year of makeYearShop, about 1.2 GB): from the start routine to the log-on dialog painted (the goal: within
// 100 ms at every size), and on through a typed log-on to the main window painted; beside them the
// whole-file check's own time, and the backup with and without the check of its copy. The program's main()
// before the start routine (the application object, its icon and keys) is timed once, as "app_ms".
// Sizes: DRAV_BENCH_START_BILL_ROWS (1,300,000), DRAV_BENCH_START_LINES (1,500,000 voucher lines),
// DRAV_BENCH_START_ITEMS (50,000), DRAV_BENCH_START_LEDGERS (2,000); the short mode a file of 3,000 rows.
// Full mode: 5 rounds (DRAV_BENCH_START_REPEATS).
// EnterToMainWindow: from Enter on the log-on to the main window painted, with the file in the page cache
// and dropped from it before each start (posix_fadvise, as after a boot), at the bill rows of
// DRAV_BENCH_START_SIZES (a comma list; 0 is a new shop's file: "0,10000,100000,1300000", the short mode
// "0,3000"), the other sizes scaled to the bills; "check_pending" tells that the whole-file check still ran
// when the window was there. Run those alone with --benchmark_filter=EnterToMainWindow.
// FirstSave: the clerk's first bill (a five-line cash sale, through the program's own save) saved at once
// after the main window is painted, the whole-file check still running on a large file, cold and warm, at
// the bill rows of DRAV_BENCH_FIRST_SAVE_SIZES ("0,200000,1300000"; the short mode "0,3000"; 0 is a new
// file), against the new file's first save ("vs_new_file", the goal at most 1.5); "check_pending" tells
// that the check still ran when the save had landed; FirstSave/N/checked/... is the same save made once the
// check has passed (cold: the file dropped from the page cache again after the check). Run those alone with
// --benchmark_filter=FirstSave.
#include "BenchData.h"
#include "BenchSupport.h"

#include "app/StartRoutine.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "core/db/ConnectionFile.h"
#include "core/settings/InstallSettings.h"
#include "core/startup/Backup.h"
#include "core/startup/Prepare.h"
#include "core/startup/ShopDatabase.h"
#include "core/startup/ShopFileCheck.h"
#include "core/startup/Users.h"
#include "shell/forms/LoginForm.h"
#include "shell/forms/MainWindow.h"
#include "ui/GuardedApplication.h"
#include "ui/icons/ProgramIcon.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

using namespace drav;
using namespace drav::bench;

namespace {

const QString kPassword = QStringLiteral("Bench7");
double g_appMs = 0;

YearShopSize startSize()
{
    return {.items = size("START_ITEMS", 50000, 200),
            .ledgers = size("START_LEDGERS", 2000, 40),
            .billRows = size("START_BILL_ROWS", 1300000, 3000),
            .voucherLines = size("START_LINES", 1500000, 3000),
            .billLines = 5};
}

std::map<int, std::unique_ptr<BenchDb>> &shopStore()
{
    static std::map<int, std::unique_ptr<BenchDb>> dbs;
    return dbs;
}

// The year's sizes scaled to `billRows` bill rows (0: a new shop's, with none of them).
YearShopSize scaledSize(int billRows)
{
    YearShopSize s = startSize();
    const YearShopSize year = startSize();
    s.billRows = billRows;
    s.voucherLines = int(qint64(year.voucherLines) * billRows / std::max(1, year.billRows));
    return s;
}

// A shop's first start and first log-on: its default rows made, its manager's password changed from the
// initial one.
void pastTheFirstLogOn(Connection &c)
{
    requireDone(prepareDatabase(c), "prepareDatabase");
    completeStartup(c);
    bool changed = false;
    const QString manager = InstallSettings::defaultManagerName();
    const QString initial = InstallSettings::defaultManagerPassword();
    changeInitialPassword(c, manager, initial, initial, kPassword, kPassword, &changed);
    if (!changed) qFatal("the manager's password was not changed");
}

// The shop with `billRows` bill rows after its first start and first log-on, its manager's password changed
// from the initial one; the connection file names it.
BenchDb &shop(int billRows)
{
    std::unique_ptr<BenchDb> &db = shopStore()[billRows];
    if (!db) {
        const YearShopSize s = scaledSize(billRows);
        const QString key = billRows == 0
                                ? QStringLiteral("shop_start_new")
                                : QStringLiteral("shop_start_%1_%2").arg(s.billRows).arg(s.voucherLines);
        db = seededDb(DbKind::Sqlite, key, [s](Connection &c) {
            if (s.billRows > 0) makeYearShop(c, s);
            pastTheFirstLogOn(c);
        });
    }
    writeConnectionFile(connectionFilePath(), db->connSpec());
    return *db;
}

BenchDb &shop()
{
    return shop(startSize().billRows);
}

// The bill rows EnterToMainWindow runs at.
// The bill rows of the comma list in the environment variable `name`; `otherwise` when it gives none.
QList<int> sizesFrom(const char *name, const QList<int> &otherwise)
{
    QList<int> out;
    for (const QByteArray &part : qgetenv(name).split(',')) {
        bool ok = false;
        const int rows = part.trimmed().toInt(&ok);
        if (ok && rows >= 0) out << rows;
    }
    return out.isEmpty() ? otherwise : out;
}

QList<int> enterSizes()
{
    return sizesFrom("DRAV_BENCH_START_SIZES",
                     shortMode() ? QList<int>{0, 3000} : QList<int>{0, 10000, 100000, 1300000});
}

// The file, its log and index out of the page cache, as after a boot; false when the system kept them.
bool dropFromThePageCache(BenchDb &db)
{
    // The bench's own connection maps the file: unmapped, its pages can go.
    db.conn().run(QStringLiteral("PRAGMA mmap_size=0")).finish();
    bool dropped = true;
    for (const char *beside : {"", "-wal", "-shm"}) {
        const QByteArray name = (db.connSpec().text + QLatin1String(beside)).toLocal8Bit();
        const int fd = ::open(name.constData(), O_RDONLY);
        if (fd < 0) continue;
        dropped = ::fdatasync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0 && dropped;
        ::close(fd);
    }
    return dropped;
}

// Spins the event loop until the widget has been painted once (the offscreen platform paints too).
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *w) : m_widget(w) { w->installEventFilter(this); }
    ~PaintWatch() override
    {
        if (m_widget) m_widget->removeEventFilter(this);
    }
    void wait()
    {
        while (!m_painted)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) m_painted = true;
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    bool m_painted = false;
};

// The clerk at the log-on: the dialog is timed as painted, then the manager's name and password typed and
// Login pressed; the log-on goes on once the whole-file check has passed. Any other question fails the run.
class ClerkAtTheLogOn : public PromptBackend {
public:
    QElapsedTimer clock;
    double dialogMs = 0;
    double enterMs = 0; // when Login was pressed
    quint64 statementsToDialog = 0;
    QString unexpected;

    Answer message(const QString &text, MsgButtons, MsgIcon, const QString &, Answer defaultAnswer) override
    {
        unexpected = text;
        return defaultAnswer;
    }
    std::optional<QString> input(const QString &text, const QString &, const QString &) override
    {
        unexpected = text;
        return std::nullopt;
    }
    std::optional<QString> fileName(const FileRequest &) override { return std::nullopt; }
    void errorDetail(const QString &message, const QString &, const QStringList &) override
    {
        unexpected = message;
    }
    int showModal(QObject *form) override
    {
        auto *login = qobject_cast<LoginForm *>(form);
        if (!login) {
            unexpected = form->objectName();
            return 0;
        }
        PaintWatch painted(login);
        login->show();
        painted.wait();
        dialogMs = clock.nsecsElapsed() / 1e6;
        statementsToDialog = app().conn ? app().conn->statementCount() : 0;
        login->userBox()->setText(InstallSettings::defaultManagerName());
        login->passwordBox()->setText(kPassword);
        enterMs = clock.nsecsElapsed() / 1e6;
        login->loginButton()->click();
        login->hide();
        return login->result();
    }
};

// One start of the program through the log-on to the main window painted; false, with the reason on the
// state, when it ended before. `checkPending`: whether the whole-file check still ran then.
bool startOnce(benchmark::State &state, BenchDb &db, ClerkAtTheLogOn &clerk, double *mainMs,
               bool *checkPending = nullptr)
{
    clerk.clock.start();
    StartedProgram started = runStartRoutine();
    if (!started.window) {
        state.SkipWithError(("the start ended: " + clerk.unexpected.toStdString()).c_str());
        return false;
    }
    PaintWatch painted(started.window.get());
    painted.wait();
    *mainMs = clerk.clock.nsecsElapsed() / 1e6;
    if (checkPending)
        *checkPending = started.check && started.check->verdict() == ShopFileCheck::Verdict::Pending;
    if (started.check && started.check->verdict() == ShopFileCheck::Verdict::Refused) {
        QString why;
        try {
            started.check->throwIfRefused();
        } catch (const AppError &e) {
            why = e.message();
        }
        state.SkipWithError(("the check refused the shop's file: " + why.toStdString()).c_str());
        return false;
    }
    started.window->askOnClose = false;
    started.window.reset();
    app().conn = nullptr;
    started.conn.reset();
    // The program's end copies the log into the file: the next start finds none.
    db.conn().run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
    if (QFileInfo(db.connSpec().text + QStringLiteral("-wal")).size() > 0) {
        state.SkipWithError("a log was left for the next start");
        return false;
    }
    return true;
}

// From the start routine to the log-on dialog painted (the iteration's time), and on to the main window.
// Two starts go first, unmeasured: each start is a program's first in its process, where this one is
// not (the second makes what the first registered after its log-on, the mail table, as a shop in use has).
void startOfTheProgram(benchmark::State &state)
{
    BenchDb &db = shop();
    ClerkAtTheLogOn clerk;
    PromptBackend *before = setPromptBackend(&clerk);
    double mainMs = 0;
    static bool warmed = false;
    for (int i = 0; i < 2 && !warmed; ++i)
        if (!startOnce(state, db, clerk, &mainMs)) break;
    warmed = true;
    for (auto _ : state) {
        if (!startOnce(state, db, clerk, &mainMs)) break;
        state.SetIterationTime(clerk.dialogMs / 1e3);
    }
    app().conn = &db.conn();
    setPromptBackend(before);
    state.counters["dialog_ms"] = clerk.dialogMs;
    state.counters["main_window_ms"] = mainMs;
    state.counters["app_ms"] = g_appMs;
    state.counters["statements_to_dialog"] = double(clerk.statementsToDialog);
    state.counters["dialog_within_100ms"] = clerk.dialogMs + g_appMs <= 100 ? 1 : 0;
}

// From Enter on the log-on to the main window painted (the iteration's time), the file in the page cache or
// dropped from it before the start. Two starts go first, unmeasured, as in startOfTheProgram: the second
// makes the mail table, whose making waits for the check.
void enterToMainWindow(benchmark::State &state, int billRows, bool cold)
{
    BenchDb &db = shop(billRows);
    ClerkAtTheLogOn clerk;
    PromptBackend *before = setPromptBackend(&clerk);
    double mainMs = 0;
    bool pending = false;
    for (int i = 0; i < 2; ++i)
        if (!startOnce(state, db, clerk, &mainMs)) break;
    double enterToMain = 0;
    for (auto _ : state) {
        if (cold && !dropFromThePageCache(db)) {
            state.SkipWithError("the file could not be dropped from the page cache");
            break;
        }
        if (!startOnce(state, db, clerk, &mainMs, &pending)) break;
        enterToMain = mainMs - clerk.enterMs;
        state.SetIterationTime(enterToMain / 1e3);
    }
    app().conn = &db.conn();
    setPromptBackend(before);
    state.counters["enter_to_main_ms"] = enterToMain;
    state.counters["check_pending"] = pending ? 1 : 0;
    state.counters["file_mb"] = QFileInfo(db.connSpec().text).size() / 1e6;
}

// The whole-file check alone, as the start runs it (the program's connection has the file open).
void wholeFileCheck(benchmark::State &state)
{
    BenchDb &db = shop();
    for (auto _ : state) {
        ShopFileCheck check(db.connSpec().text);
        if (check.wait() != ShopFileCheck::Verdict::Sound) {
            state.SkipWithError("the check refused the shop's file");
            break;
        }
        state.SetIterationTime(check.seconds());
    }
}

// The backup the closing asks for: the copy and the check of it, and the copy's check alone.
void backupWithItsCheck(benchmark::State &state)
{
    BenchDb &db = shop();
    const QString folder = QDir::tempPath() + QStringLiteral("/drav_bench_start_backup");
    QDir().mkpath(folder);
    double checkMs = 0;
    for (auto _ : state) {
        QElapsedTimer whole;
        whole.start();
        const QString copy = backupDatabase(db.conn(), folder);
        const double backupMs = whole.nsecsElapsed() / 1e6;
        state.SetIterationTime(backupMs / 1e3);
        QElapsedTimer check;
        check.start();
        if (!sqliteFileFault(copy).isEmpty()) state.SkipWithError("the backup's copy is damaged");
        checkMs = check.nsecsElapsed() / 1e6;
        QFile::remove(copy);
    }
    QDir(folder).removeRecursively();
    state.counters["check_of_copy_ms"] = checkMs;
}

// The first-save shops: the year's items, ledgers and bills scaled to `billRows`, stock in every batch a
// sale takes from, past its first start and log-on.
std::map<int, std::unique_ptr<BenchDb>> &firstSaveStore()
{
    static std::map<int, std::unique_ptr<BenchDb>> dbs;
    return dbs;
}

BenchDb &firstSaveShop(int billRows)
{
    std::unique_ptr<BenchDb> &db = firstSaveStore()[billRows];
    if (!db) {
        const YearShopSize s = scaledSize(billRows);
        db = seededDb(DbKind::Sqlite,
                      QStringLiteral("first_save4_%1_%2_%3").arg(s.billRows).arg(s.voucherLines).arg(s.items),
                      [s](Connection &c) {
                          makeYearShop(c, s);
                          makeOpeningStock(c);
                          // Each voucher line names its bill, as the program's posting writes it (the
                          // year's generator leaves them without): else the counted statistics send a
                          // posting's look-up of its bill's lines through the whole table.
                          c.execute(QStringLiteral("update accounts set billno = printf('V%08d', rowid / 5) "
                                                   "where billno is null"));
                          // Counted over the rows as they now stand (the stock was made after the year).
                          c.execute(QStringLiteral("ANALYZE"));
                          // The sales ledger the first bill names (the cash party is a default row).
                          c.execute(QStringLiteral("insert into CLIENT (code, name, grp, sgrp, balance) "
                                                   "values ('SALES', 'SALES', 'GEN', 'SUB', 0)"));
                          pastTheFirstLogOn(c);
                      });
    }
    writeConnectionFile(connectionFilePath(), db->connSpec());
    return *db;
}

QList<int> firstSaveSizes()
{
    return sizesFrom("DRAV_BENCH_FIRST_SAVE_SIZES",
                     shortMode() ? QList<int>{0, 3000} : QList<int>{0, 200000, 1300000});
}

SaleBillDraft firstBill(int n)
{
    SaleBillDraft b;
    b.billNo = QStringLiteral("F%1").arg(n, 7, 10, QLatin1Char('0'));
    b.date = QDateTime(QDate(2026, 3, 30), QTime(10, 0)).addSecs(n);
    b.partyCode = QStringLiteral("CASH");
    b.saleAccount = QStringLiteral("SALES");
    double total = 0;
    for (int i = 0; i < 5; ++i) {
        BillItemRow r;
        r.icode = itemCode((n * 5 + i) % std::max(1, startSize().items));
        r.batchNo = QStringLiteral("B%1").arg(i);
        r.qty = 1;
        r.rate = r.amt = 12.5;
        total += r.amt;
        b.lines << r;
    }
    b.itemsTotal = b.amountAfterDiscount = b.net = total;
    return b;
}

// The new file's first save, the measure the others are held to.
double &newFileFirstSaveMs(bool cold)
{
    static double ms[2] = {0, 0};
    return ms[cold ? 1 : 0];
}

// From the start routine to the main window painted, then the first bill saved at once (the iteration's
// time); the program closed only once its check has settled, so that the next start finds the log copied.
void firstSave(benchmark::State &state, int billRows, bool cold, bool afterTheCheck)
{
    BenchDb &db = firstSaveShop(billRows);
    ClerkAtTheLogOn clerk;
    PromptBackend *before = setPromptBackend(&clerk);
    static int bills = 0;
    double saveMs = 0;
    bool pending = false;
    // Two starts go first, unmeasured, as in startOfTheProgram.
    for (int i = 0; i < 2; ++i) {
        clerk.clock.start();
        StartedProgram warm = runStartRoutine();
        if (!warm.window) break;
        if (warm.check) warm.check->wait();
        warm.window->askOnClose = false;
        warm.window.reset();
        app().conn = nullptr;
        warm.conn.reset();
        db.conn().run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
    }
    for (auto _ : state) {
        if (cold && !dropFromThePageCache(db)) {
            state.SkipWithError("the file could not be dropped from the page cache");
            break;
        }
        clerk.clock.start();
        StartedProgram started = runStartRoutine();
        if (!started.window) {
            state.SkipWithError(("the start ended: " + clerk.unexpected.toStdString()).c_str());
            break;
        }
        PaintWatch painted(started.window.get());
        painted.wait();
        if (afterTheCheck && started.check) {
            started.check->wait();
            // The log-on is recorded once the check has passed.
            QCoreApplication::processEvents();
            // The check has read the whole file into the page cache: out of it again, as before the start.
            if (cold && !dropFromThePageCache(db)) {
                state.SkipWithError("the file could not be dropped from the page cache");
                break;
            }
        }
        SaleBillDraft bill = firstBill(++bills);
        QElapsedTimer save;
        save.start();
        const BillSaveResult result = saveSaleBill(bill, started.conn.get());
        const bool saved = result.saved;
        saveMs = save.nsecsElapsed() / 1e6;
        for (const Notice &n : result.outcome.notices)
            if (!saved) std::fprintf(stderr, "first bill: %s\n", qPrintable(n.text));
        pending = started.check && started.check->verdict() == ShopFileCheck::Verdict::Pending;
        if (!saved) state.SkipWithError("the first bill was not saved");
        state.SetIterationTime(saveMs / 1e3);
        if (started.check && started.check->wait() != ShopFileCheck::Verdict::Sound)
            state.SkipWithError("the check refused the shop's file");
        started.window->askOnClose = false;
        started.window.reset();
        app().conn = nullptr;
        started.conn.reset();
        db.conn().run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
    }
    app().conn = &db.conn();
    setPromptBackend(before);
    if (billRows == 0 && !afterTheCheck) newFileFirstSaveMs(cold) = saveMs;
    state.counters["first_save_ms"] = saveMs;
    state.counters["check_pending"] = pending ? 1 : 0;
    state.counters["file_mb"] = QFileInfo(db.connSpec().text).size() / 1e6;
    if (newFileFirstSaveMs(cold) > 0) state.counters["vs_new_file"] = saveMs / newFileFirstSaveMs(cold);
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer fromMain;
    fromMain.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program's main() does before its start routine.
    GuardedApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dravolin"));
    QApplication::setWindowIcon(programIcon());
    installProgramKeys();
    g_appMs = fromMain.nsecsElapsed() / 1e6;
    readShortMode(argc, argv);
    const int rounds = size("START_REPEATS", 5, 1);
    for (auto *b : {benchmark::RegisterBenchmark("StartToLogOnDialog/sqlite", startOfTheProgram),
                    benchmark::RegisterBenchmark("WholeFileCheck/sqlite", wholeFileCheck),
                    benchmark::RegisterBenchmark("BackupWithItsCheck/sqlite", backupWithItsCheck)})
        b->UseManualTime()->Iterations(1)->Repetitions(rounds)->Unit(benchmark::kMillisecond);
    for (const int rows : enterSizes())
        for (const bool cold : {false, true}) {
            const std::string name = "EnterToMainWindow/" +
                                     (rows == 0 ? std::string("new") : std::to_string(rows)) +
                                     (cold ? "/cold" : "/cache");
            benchmark::RegisterBenchmark(name.c_str(), enterToMainWindow, rows, cold)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(rounds)
                ->Unit(benchmark::kMillisecond);
        }
    for (const int rows : firstSaveSizes())
        for (const bool cold : {false, true}) {
            const std::string name = "FirstSave/" + (rows == 0 ? std::string("new") : std::to_string(rows)) +
                                     (cold ? "/cold" : "/cache");
            benchmark::RegisterBenchmark(name.c_str(), firstSave, rows, cold, false)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(rounds)
                ->Unit(benchmark::kMillisecond);
        }
    // The same first save once the check has passed, where it is told apart.
    for (const int rows : firstSaveSizes())
        for (const bool cold : {false, true})
            benchmark::RegisterBenchmark(
                ("FirstSave/" + std::to_string(rows) + (cold ? "/checked/cold" : "/checked/cache")).c_str(),
                firstSave, rows, cold, true)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(rounds)
                ->Unit(benchmark::kMillisecond);
    const int rc = bench::run(argc, argv);
    app().conn = nullptr;
    // The shop's connection goes before the application object.
    shopStore().clear();
    firstSaveStore().clear();
    return rc;
}
