/*
 * Keeps the user informed in a modal window while slow work on the database file goes on
 * elsewhere. Both public functions hand waitInAWindow two callbacks, one that says when to stop
 * and one that gives the bar's value, and a timer polls them inside a nested event loop. Timers
 * and queued calls of the rest of the program therefore still run during a wait. The copy runs on
 * its own thread, which shares only an atomic flag with the window; its result is read after the
 * join.
 */
#include "app/CheckWindows.h"

#include "core/AppError.h"
#include "core/startup/ShopFileCheck.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace drav {

namespace {

// Keys typed while the copy runs land nowhere: the window has nothing to press, and the message after it
// must not take them.
class IgnoreKeys : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        return e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease ||
               e->type() == QEvent::ShortcutOverride;
    }
};

qint64 sizeOf(const QString &path)
{
    qint64 bytes = 0;
    // A file that isn't there counts as 0 bytes, so a copy still under way can be measured too.
    for (const char *beside : {"", "-wal", "-shm"})
        bytes += QFileInfo(path + QLatin1String(beside)).size();
    return bytes;
}

// The bytes of the copies made so far in the newest folder of copies of the file.
qint64 copiedSoFar(const QString &path, const QStringList &before)
{
    const QFileInfo file(path);
    const QStringList now =
        QDir(file.absolutePath()).entryList({file.fileName() + QStringLiteral("-damaged-log.*")}, QDir::Dirs);
    // The first folder missing from the earlier listing is taken as the one now being filled;
    // until it appears the answer is 0.
    for (const QString &folder : now)
        if (!before.contains(folder))
            return sizeOf(file.absolutePath() + QLatin1Char('/') + folder + QLatin1Char('/') +
                          file.fileName());
    return 0;
}

// Runs the event loop in a painted window until `done`: no button, over every window, `progress` (0 to
// 1000) shown ten times a second. Keys typed meanwhile are dropped, not kept for the message that follows.
void waitInAWindow(const QString &label, const QString &name, const QString &title, QWidget *parent,
                   const std::function<bool()> &done, const std::function<int()> &progress)
{
    if (done()) return;
    QProgressDialog wait(label, QString(), 0, 1000, parent);
    wait.setObjectName(name);
    wait.setWindowTitle(title);
    wait.setCancelButton(nullptr);
    wait.setWindowModality(Qt::ApplicationModal);
    wait.setMinimumDuration(0);
    // Reaching 1000 would otherwise reset and hide the window before `done` says so.
    wait.setAutoClose(false);
    wait.setAutoReset(false);
    IgnoreKeys ignore;
    // Set on the application, the filter sees the keys of every window, Escape in this one
    // included; its destructor removes it.
    qApp->installEventFilter(&ignore);
    wait.setValue(progress());
    wait.show();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            loop.quit();
            return;
        }
        wait.setValue(progress());
    });
    poll.start(100);
    // Setting the value of a modal progress dialog processes events, so the work may have ended
    // since the first test.
    if (!done()) loop.exec();
    wait.hide();
}

} // namespace

void waitForTheCheck(ShopFileCheck &check, const QString &what, QWidget *parent)
{
    waitInAWindow(
        what, QStringLiteral("FileCheckWait"), QStringLiteral("Checking the database"), parent,
        [&check] { return check.verdict() != ShopFileCheck::Verdict::Pending; },
        [&check] { return int(check.progress() * 1000); });
}

QString keepTheSavesAside(QWidget *parent, const QString &path, int saves)
{
    const QFileInfo file(path);
    // Listed before the thread starts, or the new folder could pass for an old one.
    const QStringList before =
        QDir(file.absolutePath()).entryList({file.fileName() + QStringLiteral("-damaged-log.*")}, QDir::Dirs);
    // At least 1, as the progress divides by it: 2,000 of 8,000 bytes copied gives 250, and 999 is
    // the cap while the copy runs.
    const qint64 total = std::max<qint64>(1, sizeOf(path));
    std::atomic<bool> done{false};
    QString folder;
    std::exception_ptr failure;
    // An exception leaving a thread's function would end the program, so it is carried over and
    // turned into text below.
    std::thread copy([&] {
        try {
            folder = keepSavesOfARefusedFile(path);
        } catch (...) {
            failure = std::current_exception();
        }
        // Set last, on success and failure alike, since it ends the wait.
        done = true;
    });
    waitInAWindow(
        QStringLiteral(
            "The database file is damaged. Keeping a copy of it with the %1 written since the log-on…")
            .arg(heldChangesText(saves)),
        QStringLiteral("KeptSavesWait"), QStringLiteral("Keeping the saves"), parent,
        [&done] { return done.load(); },
        [&] { return int(std::min<qint64>(999, copiedSoFar(path, before) * 1000 / total)); });
    copy.join();
    if (failure) {
        QString why;
        try {
            std::rethrow_exception(failure);
        } catch (const AppError &e) {
            why = e.message();
        } catch (const std::exception &e) {
            why = QString::fromLocal8Bit(e.what());
        }
        return QStringLiteral(
                   "The %1 written since the log-on went into the database's log only, never into "
                   "the damaged file; a copy of them could not be kept (%2). Do not remove the log "
                   "beside the file (%3): those changes are in it.")
            .arg(heldChangesText(saves), why, QDir::toNativeSeparators(path + QStringLiteral("-wal")));
    }
    return savesKeptMessage(saves, folder);
}

} // namespace drav
