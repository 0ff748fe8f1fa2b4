#pragma once

#include <QString>

namespace drav {

// The part file a backup is written into, beside the backup's name (".name_dd-MMM(HH_mm_ss).db.part", as
// partFilePath names it): a backup cut short (the program killed, a power cut) never stands under a
// backup's name. The part is made new (never over another's), its user's alone, and held under a lock of its
// own while the backup runs, so the next backup can tell a leftover from a backup running beside it.
class BackupPart {
public:
    // Makes the part of the backup `target`; throws AppError when it cannot, and TakenPart when another
    // backup holds a part of that name.
    explicit BackupPart(const QString &target);
    // Removes the part and the journal SQLite keeps beside it, unless it took the backup's name.
    ~BackupPart();
    BackupPart(const BackupPart &) = delete;
    BackupPart &operator=(const BackupPart &) = delete;

    struct TakenPart {};

    const QString &path() const { return m_path; }
    // Gives the whole, checked part the backup's name, on the disk before it returns; never over a file of
    // that name (false when one is there by now: the part stays).
    bool takeName(const QString &target);
    bool named() const { return m_named; }

private:
    QString m_path;
    int m_fd = -1;
    bool m_named = false;
};

// Removes from the folder what backups cut short left there: the program's own part files of a backup's
// name and SQLite's journals beside them, but none that a running backup still holds.
void removeUnfinishedBackups(const QString &folder);

} // namespace drav
