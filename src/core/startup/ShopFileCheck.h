#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <thread>

namespace drav {

// SQLite's check of the whole shop file (PRAGMA quick_check) on a thread of its own, over a handle that only
// reads (through the write-ahead log, as the program reads the file), so that the log-on need not wait for it
// on a file of a year's size. It settles once: sound, or refused with the words the start shows.
class ShopFileCheck : public QObject {
    Q_OBJECT
public:
    enum class Verdict { Pending, Sound, Refused };
    // Starts the check of the file at `path`, which the program's own connection has open (so the log's
    // index is beside it).
    explicit ShopFileCheck(const QString &path);
    // A check that still runs is stopped and waited for.
    ~ShopFileCheck() override;
    ShopFileCheck(const ShopFileCheck &) = delete;
    ShopFileCheck &operator=(const ShopFileCheck &) = delete;

    Verdict verdict() const;
    // Waits until the check has settled.
    Verdict wait();
    // Throws the refusal: an AppError saying the file is damaged and what to do (the last sound backup
    // named), or that it could not be read; a DbError of a full disk. Nothing while sound or pending.
    void throwIfRefused() const;
    // How long the check ran, in seconds (so far while it runs).
    double seconds() const;

    // What a save made before the check has settled does: tells `notice` that it waits (Pending) while the
    // check runs, waits, tells it the verdict, and throws the refusal. The wait runs no events: nothing
    // typed lands in the middle of the save that waits.
    void waitForSave();
    // Told on the saving thread before and after a save waits for the check (the program's status line).
    void setSaveNotice(std::function<void(Verdict)> notice) { m_saveNotice = std::move(notice); }

    // Runs on the check's thread once SQLite's check has its answer, before the verdict is given; a test
    // holds the check there to see what waits for it. Empty for none.
    static void setBeforeVerdict(std::function<void()> hook);

Q_SIGNALS:
    // The check has settled; emitted from the check's thread, so receivers get it queued.
    void settled();

private:
    struct State;
    // The check's refusal, thrown: a damaged file, one that cannot be read, a full disk; returns when sound.
    static void checkFile(const QString &path, State &state);
    std::shared_ptr<State> m_state;
    std::function<void(Verdict)> m_saveNotice;
    std::thread m_thread;
};

} // namespace drav
