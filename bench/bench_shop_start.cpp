// The start of the program on a shop's SQLite file at a year's size (1.3 M bill rows of 5-line bills, the
// year of makeYearShop, about 1.2 GB): from the start routine to the log-on dialog painted (the goal: within
// 100 ms at every size), and on through a typed log-on to the main window painted, which waits for the
// whole-file check; beside them the check's own time, and the backup with and without the check of its copy.
// The program's main() before the start routine (the application object, its icon and keys) is timed once,
// as "app_ms". Sizes: DRAV_BENCH_START_BILL_ROWS (1,300,000), DRAV_BENCH_START_LINES (1,500,000 voucher
// lines), DRAV_BENCH_START_ITEMS (50,000), DRAV_BENCH_START_LEDGERS (2,000); the short mode a file of 3,000
// rows. Full mode: 5 rounds (DRAV_BENCH_START_REPEATS).
#include "BenchData.h"
#include "BenchSupport.h"

#include "app/StartRoutine.h"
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
#include <memory>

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

std::unique_ptr<BenchDb> &shopStore()
{
    static std::unique_ptr<BenchDb> db;
    return db;
}

// The shop after its first start and first log-on, its manager's password changed from the initial one.
BenchDb &shop()
{
    std::unique_ptr<BenchDb> &db = shopStore();
    if (!db) {
        const YearShopSize s = startSize();
        db = seededDb(DbKind::Sqlite, QStringLiteral("shop_start_%1").arg(s.billRows), [](Connection &c) {
            makeYearShop(c, startSize());
            requireDone(prepareDatabase(c), "prepareDatabase");
            completeStartup(c);
            bool changed = false;
            const QString manager = InstallSettings::defaultManagerName();
            const QString initial = InstallSettings::defaultManagerPassword();
            changeInitialPassword(c, manager, initial, initial, kPassword, kPassword, &changed);
            if (!changed) qFatal("the manager's password was not changed");
        });
        writeConnectionFile(connectionFilePath(), db->connSpec());
    }
    return *db;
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
        login->loginButton()->click();
        login->hide();
        return login->result();
    }
};

// One start of the program through the log-on to the main window painted; false, with the reason on the
// state, when it ended before.
bool startOnce(benchmark::State &state, BenchDb &db, ClerkAtTheLogOn &clerk, double *mainMs)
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
    const int rc = bench::run(argc, argv);
    app().conn = nullptr;
    // The shop's connection goes before the application object.
    shopStore().reset();
    return rc;
}
