#pragma once

#include <cstdint>

namespace drav {

// Where the connections that wait for one SQLite file's write lock say so, so that each sees the others: a
// page in the user's runtime folder, mapped by every process of the user that opens the file, a slot for each
// waiting thread. Times are the monotonic clock's nanoseconds, the same in every process of the machine.
// What is read from another process's slot only makes a wait shorter or longer within the waiter's own
// bounds.
class SqliteWaitBoard {
public:
    // The board of the file at `path` (as SQLite names it); null where it cannot be had (no runtime folder, a
    // file of no name, a board file that is not the user's), and the waits then go without it.
    static SqliteWaitBoard *forFile(const char *path);

    struct Others {
        int waiting = 0;        // other threads waiting now
        bool oldest = true;     // none of them has waited longer than this thread
        bool urgentOne = false; // one of them has waited long and is owed the lock next
    };
    // What the others' slots say at `now`, for a thread whose wait began at `since` (any `since` for one
    // that is not waiting).
    Others others(std::int64_t now, std::int64_t since) const;

    // This thread waits: since when, the time of this try, the sleep it takes before the next, and whether it
    // is owed the lock next.
    void note(std::int64_t since, std::int64_t now, std::int64_t step, bool urgent);
    // This thread's wait is over: its slot is free for another.
    static void leave();

private:
    struct Page;
    explicit SqliteWaitBoard(Page *page) : m_page(page) {}
    int ownSlot(std::int64_t now);
    Page *m_page;
};

} // namespace drav
