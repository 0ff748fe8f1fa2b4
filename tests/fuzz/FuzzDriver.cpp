// The short mode of the fuzz targets, built with the normal compiler: runs every kept seed, then a bounded
// number of mutations of them (a fixed random sequence, so a run can be repeated), each under a time limit.
// An input that crashes, aborts or runs past the limit is written to the failure folder and the run fails;
// kept in the target's seeds folder it stays a regression case. scripts/fuzz runs the same targets under
// libFuzzer for longer.
//
//   fuzz_<target> SEEDS_DIR [--runs N] [--budget-ms MS] [--time-limit-ms MS] [--max-len BYTES]
//                           [--seed N] [--failures DIR] [FILE...]
// Files named after the options run alone (no mutations): a found input is checked this way.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

using Clock = std::chrono::steady_clock;

// What the signal handlers and the watchdog write out: the input being run.
std::vector<uint8_t> g_current;
std::atomic<size_t> g_currentSize{0};
char g_failurePrefix[4096];
std::atomic<int64_t> g_startedAt{0}; // ms since the clock's epoch; 0 while no input runs
int64_t g_timeLimitMs = 2000;

int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// Async-signal-safe: open, write, close only.
void writeCurrent(const char *kind)
{
    char path[4200];
    size_t n = 0;
    for (const char *p = g_failurePrefix; *p && n < sizeof path - 64; ++p)
        path[n++] = *p;
    for (const char *p = kind; *p && n < sizeof path - 1; ++p)
        path[n++] = *p;
    path[n] = '\0';
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        const size_t size = g_currentSize.load();
        size_t done = 0;
        while (done < size) {
            const ssize_t w = ::write(fd, g_current.data() + done, size - done);
            if (w <= 0) break;
            done += size_t(w);
        }
        ::close(fd);
    }
    const char msg[] = "\nfuzz: the failing input is kept as ";
    (void)!::write(2, msg, sizeof msg - 1);
    (void)!::write(2, path, n);
    (void)!::write(2, "\n", 1);
}

void onFatalSignal(int sig)
{
    // Only while an input runs: after the last one (a check at exit, say) the kept input is gone.
    if (g_startedAt.load() != 0) writeCurrent(sig == SIGABRT ? "crash-abort" : "crash-signal");
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void watchdog()
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int64_t started = g_startedAt.load();
        if (started != 0 && nowMs() - started > g_timeLimitMs) {
            writeCurrent("timeout");
            std::fprintf(stderr, "fuzz: an input ran longer than %lld ms\n", (long long)g_timeLimitMs);
            std::_Exit(1);
        }
    }
}

void runOne(const std::vector<uint8_t> &input)
{
    g_currentSize.store(0);
    g_current.assign(input.begin(), input.end());
    g_currentSize.store(g_current.size());
    g_startedAt.store(nowMs());
    LLVMFuzzerTestOneInput(input.data(), input.size());
    g_startedAt.store(0);
}

std::vector<uint8_t> readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return std::vector<uint8_t>(b.begin(), b.end());
}

// Texts that often break parsers: numbers at and past the limits of int and double, empty and
// unbalanced brackets of the formats the targets read.
const char *const kTokens[] = {
    "0",     "-1",     "2147483647", "2147483648", "-2147483649", "99999999999999999999",
    "1e308", "1e-308", "nan",        "inf",        "-0",          "\xff\xfe",
    "{",     "}",      "\\",         "<",          ">",           "</",
    "\"",    "'",      "~",          "|",          "[",           "]",
    "}}",    "[[]]",   "&#13;",      "\x00",       "%",           "@"};

class Mutator {
public:
    explicit Mutator(uint64_t seed, size_t maxLen) : m_rng(seed), m_maxLen(maxLen) {}
    size_t below(size_t n) { return n == 0 ? 0 : size_t(m_rng() % n); }

    std::vector<uint8_t> mutate(std::vector<uint8_t> in, const std::vector<std::vector<uint8_t>> &pool)
    {
        const int steps = 1 + int(below(4));
        for (int s = 0; s < steps; ++s) {
            switch (below(8)) {
            case 0: // flip a bit
                if (!in.empty()) in[below(in.size())] ^= uint8_t(1u << below(8));
                break;
            case 1: // a random byte
                if (!in.empty()) in[below(in.size())] = uint8_t(m_rng());
                break;
            case 2: { // insert random bytes
                const size_t at = below(in.size() + 1), n = 1 + below(8);
                for (size_t i = 0; i < n; ++i)
                    in.insert(in.begin() + long(at), uint8_t(m_rng()));
                break;
            }
            case 3: { // delete a range
                if (in.empty()) break;
                const size_t at = below(in.size()), n = 1 + below(std::min<size_t>(in.size() - at, 64));
                in.erase(in.begin() + long(at), in.begin() + long(at + n));
                break;
            }
            case 4: { // repeat a range
                if (in.empty()) break;
                const size_t at = below(in.size()), n = 1 + below(std::min<size_t>(in.size() - at, 64));
                const std::vector<uint8_t> piece(in.begin() + long(at), in.begin() + long(at + n));
                const size_t times = 1 + below(16), to = below(in.size() + 1);
                for (size_t i = 0; i < times; ++i)
                    in.insert(in.begin() + long(to), piece.begin(), piece.end());
                break;
            }
            case 5: { // a token
                const char *t = kTokens[below(sizeof kTokens / sizeof *kTokens)];
                const size_t len = *t ? std::strlen(t) : 1;
                const size_t at = below(in.size() + 1);
                in.insert(in.begin() + long(at), t, t + len);
                break;
            }
            case 6: { // a digit run made longer or a number replaced
                if (in.empty()) break;
                const size_t at = below(in.size());
                const size_t n = 1 + below(20);
                for (size_t i = 0; i < n; ++i)
                    in.insert(in.begin() + long(at), uint8_t('0' + below(10)));
                break;
            }
            default: { // splice with another input
                if (pool.empty()) break;
                const auto &other = pool[below(pool.size())];
                if (other.empty()) break;
                const size_t from = below(other.size()), n = 1 + below(other.size() - from);
                const size_t at = below(in.size() + 1);
                in.insert(in.begin() + long(at), other.begin() + long(from), other.begin() + long(from + n));
                break;
            }
            }
        }
        if (in.size() > m_maxLen) in.resize(m_maxLen);
        return in;
    }

private:
    std::mt19937_64 m_rng;
    size_t m_maxLen;
};

} // namespace

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s SEEDS_DIR [--runs N] [--budget-ms MS] [--time-limit-ms MS] "
                     "[--max-len BYTES] [--seed N] [--failures DIR] [FILE...]\n",
                     argv[0]);
        return 2;
    }
    const QString seedsDir = QString::fromLocal8Bit(argv[1]);
    long runs = 1000, budgetMs = 3000, maxLen = 8192;
    uint64_t seed = 1;
    QString failures = QDir::currentPath();
    QStringList alone;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        const auto next = [&]() -> const char * { return i + 1 < argc ? argv[++i] : "0"; };
        if (a == "--runs")
            runs = std::atol(next());
        else if (a == "--budget-ms")
            budgetMs = std::atol(next());
        else if (a == "--time-limit-ms")
            g_timeLimitMs = std::atol(next());
        else if (a == "--max-len")
            maxLen = std::max(1L, std::atol(next()));
        else if (a == "--seed")
            seed = std::strtoull(next(), nullptr, 10);
        else if (a == "--failures")
            failures = QString::fromLocal8Bit(next());
        else
            alone << QString::fromLocal8Bit(argv[i]);
    }
    QDir().mkpath(failures);
    const QByteArray prefix = QFile::encodeName(
        QDir(failures).filePath(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() + '-'));
    std::strncpy(g_failurePrefix, prefix.constData(), sizeof g_failurePrefix - 1);
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        ::signal(sig, onFatalSignal);
    std::thread(watchdog).detach();

    if (!alone.isEmpty()) {
        for (const QString &file : alone)
            runOne(readFile(file));
        std::printf("fuzz: %lld inputs ran\n", (long long)alone.size());
        return 0;
    }
    std::vector<std::vector<uint8_t>> pool;
    const QDir dir(seedsDir);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        pool.push_back(readFile(dir.filePath(name)));
    if (pool.empty()) pool.push_back({});
    const int64_t began = nowMs();
    int64_t slowest = 0;
    for (const auto &s : pool) {
        const int64_t t = nowMs();
        runOne(s);
        slowest = std::max(slowest, nowMs() - t);
    }
    Mutator mutator(seed, size_t(maxLen));
    long done = 0;
    for (; done < runs && nowMs() - began < budgetMs; ++done) {
        const int64_t t = nowMs();
        runOne(mutator.mutate(pool[mutator.below(pool.size())], pool));
        slowest = std::max(slowest, nowMs() - t);
    }
    std::printf("fuzz: %zu seeds and %ld mutations ran in %lld ms (slowest %lld ms)\n", pool.size(), done,
                (long long)(nowMs() - began), (long long)slowest);
    return 0;
}
