#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <thread>

namespace drav {

// SQLite's check of the whole shop file (PRAGMA quick_check) on a thread of its own, over a handle that only
// reads (through the write-ahead log, as the program reads the file, in a read snapshot of its own), so that
// neither the log-on nor a save need wait for it on a file of a year's size. It settles once: sound, or
// refused with the words the start shows.
class Connection;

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
    // Whether the check has found the file damaged, from the moment it knows (before the verdict, whose
    // words take a while to make).
    bool damageFound() const;
    // Waits until the check has settled.
    Verdict wait();
    // Throws the refusal: an AppError saying the file is damaged and what to do (the last sound backup
    // named), or that it could not be read; a DbError of a full disk. Nothing while sound or pending.
    void throwIfRefused() const;
    // How long the check ran, in seconds (so far while it runs).
    double seconds() const;

    // How far the check has read the file, from 0 to 1 (1 once settled).
    double progress() const;

    // Runs on the check's thread once SQLite's check has its answer, before the verdict is given; a test
    // holds the check there to see what waits for it. Empty for none.
    static void setBeforeVerdict(std::function<void()> hook);

Q_SIGNALS:
    // The check has settled; emitted from the check's thread, so receivers get it queued.
    void settled();

private:
    struct State;
    // Whether SQLite's check finds the file damaged; throws when it cannot be read (a full disk among them).
    static bool checkFile(const QString &path, State &state);
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

// Holds the writes of `conn` (and of every other connection of the program to the file) until `check` has
// passed: saves go on at once into the write-ahead log, and the file itself is not written, so that a damaged
// file is never written into; once the check refuses the file, every save is refused in its words. The
// check is kept while it is asked.
void holdWritesUntilChecked(Connection &conn, const std::shared_ptr<ShopFileCheck> &check);

// Keeps a copy of the database file at `path`, its write-ahead log and its index together, byte for byte, in
// a folder of their own beside the file ("shop.db-damaged-log.2026-12-20_18-30-05"), as for a damaged log:
// the saves a refused check kept out of the file are in its log. Returns the folder; throws AppError (a
// DbError of a full disk) when the copy cannot be made whole, leaving no folder.
QString keepSavesOfARefusedFile(const QString &path);

// The changes the hold counted as the words say them ("1 change", "3 changes"): each is a commit into the
// log, and one save (a bill) may write several.
QString heldChangesText(int changes);

// What is told of the saves kept out of a file the check refused: how many changes, and where they are kept.
QString savesKeptMessage(int changes, const QString &folder);

} // namespace drav
