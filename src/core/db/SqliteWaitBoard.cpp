#include "core/db/SqliteWaitBoard.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace drav {

namespace {

constexpr int kSlots = 64;
constexpr std::int64_t kMagic = 0x44525657'41495431; // the layout below; a board of another is not used
constexpr std::int64_t kMs = 1'000'000;
// A slot whose owner has not tried for this long is taken by another: its process ended while it waited.
constexpr std::int64_t kAbandoned = 2000 * kMs;
// A waiter that has not tried for twice its step and this is no longer waiting (it has the lock, or gave up).
constexpr std::int64_t kLate = 5 * kMs;
// No step read from the board counts for more than this.
constexpr std::int64_t kLongestStep = 100 * kMs;

struct Slot {
    std::int64_t owner; // the waiting thread's system-wide id; 0: free
    std::int64_t since;
    std::int64_t polled; // its last try; 0: not waiting
    std::int64_t step;
    std::int64_t urgent;
};

std::int64_t load(const std::int64_t &v)
{
    return std::atomic_ref<std::int64_t>(const_cast<std::int64_t &>(v)).load(std::memory_order_acquire);
}

void store(std::int64_t &v, std::int64_t x)
{
    std::atomic_ref<std::int64_t>(v).store(x, std::memory_order_release);
}

bool swap(std::int64_t &v, std::int64_t from, std::int64_t to)
{
    return std::atomic_ref<std::int64_t>(v).compare_exchange_strong(from, to, std::memory_order_acq_rel);
}

static_assert(std::atomic_ref<std::int64_t>::is_always_lock_free, "the board is shared between processes");

// FNV-1a: the board's name from the file's path, the same in every process.
std::uint64_t pathKey(const std::string &path)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : path) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

struct Own {
    SqliteWaitBoard *board = nullptr;
    int slot = -1;
};
thread_local Own t_own;

std::int64_t threadId()
{
    return std::int64_t(gettid());
}

// Whether the slot's owner is waiting at `now`.
bool waitingAt(const Slot &s, std::int64_t now)
{
    const std::int64_t polled = load(s.polled);
    if (load(s.owner) == 0 || polled == 0) return false;
    const std::int64_t step = std::min(std::max<std::int64_t>(load(s.step), 0), kLongestStep);
    return now - polled < 2 * step + kLate;
}

} // namespace

struct SqliteWaitBoard::Page {
    std::int64_t magic;
    Slot entries[kSlots];
};

SqliteWaitBoard *SqliteWaitBoard::forFile(const char *path)
{
    if (!path || !*path) return nullptr;
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<SqliteWaitBoard>> boards;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = boards.find(path);
    if (found != boards.end()) return found->second.get();

    // Looked for once a file: a board that cannot be had is not looked for again.
    std::unique_ptr<SqliteWaitBoard> &board = boards[path];
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') return nullptr;
    char real[PATH_MAX];
    const std::string file = realpath(path, real) ? std::string(real) : std::string(path);
    char name[64];
    std::snprintf(name, sizeof name, "/dravolin-sqlite-wait-%016llx",
                  static_cast<unsigned long long>(pathKey(file)));
    const int fd =
        open((std::string(runtime) + name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return nullptr;
    struct stat st {};
    void *mapped = MAP_FAILED;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
        (st.st_size >= off_t(sizeof(Page)) || ftruncate(fd, off_t(sizeof(Page))) == 0))
        mapped = mmap(nullptr, sizeof(Page), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (mapped == MAP_FAILED) return nullptr;
    Page *page = static_cast<Page *>(mapped);
    if (!swap(page->magic, 0, kMagic) && load(page->magic) != kMagic) {
        munmap(mapped, sizeof(Page));
        return nullptr;
    }
    board.reset(new SqliteWaitBoard(page));
    return board.get();
}

int SqliteWaitBoard::ownSlot(std::int64_t now)
{
    const std::int64_t me = threadId();
    if (t_own.board == this && t_own.slot >= 0 && load(m_page->entries[t_own.slot].owner) == me)
        return t_own.slot;
    leave();
    for (int i = 0; i < kSlots; ++i) {
        Slot &s = m_page->entries[i];
        const std::int64_t owner = load(s.owner);
        const std::int64_t polled = load(s.polled);
        if ((owner == 0 || now - polled > kAbandoned) && swap(s.owner, owner, me)) {
            t_own = {this, i};
            return i;
        }
    }
    return -1; // more waiters than slots: this one waits unseen
}

SqliteWaitBoard::Others SqliteWaitBoard::others(std::int64_t now, std::int64_t since) const
{
    Others o;
    const int mine = t_own.board == this ? t_own.slot : -1;
    const std::int64_t me = threadId();
    for (int i = 0; i < kSlots; ++i) {
        const Slot &s = m_page->entries[i];
        if (i == mine || !waitingAt(s, now)) continue;
        ++o.waiting;
        const std::int64_t theirs = load(s.since);
        if (theirs < since || (theirs == since && load(s.owner) < me)) o.oldest = false;
        if (load(s.urgent) != 0) o.urgentOne = true;
    }
    return o;
}

void SqliteWaitBoard::note(std::int64_t since, std::int64_t now, std::int64_t step, bool urgent)
{
    const int i = ownSlot(now);
    if (i < 0) return;
    Slot &s = m_page->entries[i];
    store(s.since, since);
    store(s.step, step);
    store(s.urgent, urgent ? 1 : 0);
    store(s.polled, now);
}

void SqliteWaitBoard::leave()
{
    if (!t_own.board || t_own.slot < 0) return;
    Slot &s = t_own.board->m_page->entries[t_own.slot];
    if (load(s.owner) == threadId()) {
        store(s.polled, 0);
        store(s.urgent, 0);
        store(s.owner, 0);
    }
    t_own = {};
}

} // namespace drav
