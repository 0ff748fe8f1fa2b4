#include "core/startup/WriteAheadLog.h"

#include "core/AppError.h"
#include "core/startup/PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace drav {

namespace {

constexpr quint32 kLogMagic = 0x377f0682;
constexpr quint32 kLogVersion = 3007000;
constexpr int kLogHeaderBytes = 32;
constexpr int kFrameHeaderBytes = 24;
constexpr int kIndexHeaderBytes = 48;

struct Sums {
    quint32 s1 = 0;
    quint32 s2 = 0;
    bool operator==(const Sums &) const = default;
};

// SQLite's log checksum: two running sums over the bytes as 32-bit words of the log's byte order.
Sums checksum(const char *data, qsizetype bytes, bool bigEndian, Sums sums)
{
    for (qsizetype i = 0; i + 8 <= bytes; i += 8) {
        const quint32 a =
            bigEndian ? qFromBigEndian<quint32>(data + i) : qFromLittleEndian<quint32>(data + i);
        const quint32 b =
            bigEndian ? qFromBigEndian<quint32>(data + i + 4) : qFromLittleEndian<quint32>(data + i + 4);
        sums.s1 += a + sums.s2;
        sums.s2 += b + sums.s1;
    }
    return sums;
}

quint32 bigEndianWord(const char *p)
{
    return qFromBigEndian<quint32>(p);
}

Sums storedSums(const char *p)
{
    return {bigEndianWord(p), bigEndianWord(p + 4)};
}

bool isPageSize(quint32 size)
{
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// What the log's index says of the log it was kept for, when its two copies of the header agree and its
// checksum holds: that log's salts, the frames committed to it and those already copied into the file.
struct IndexHeader {
    QByteArray salts;
    int committed = 0;
    int backfilled = 0;
    int pageSize = 0;
    bool bigEndianSums = false;
};

std::optional<IndexHeader> indexHeader(const QByteArray &h)
{
    if (h.size() < 2 * kIndexHeaderBytes ||
        h.left(kIndexHeaderBytes) != h.mid(kIndexHeaderBytes, kIndexHeaderBytes))
        return std::nullopt;
    // The index is in the machine's own byte order.
    const auto word = [&h](int at) {
        quint32 v;
        std::memcpy(&v, h.constData() + at, sizeof v);
        return v;
    };
    if (word(0) != kLogVersion || h.at(12) != 1) return std::nullopt;
    const Sums sums = checksum(h.constData(), 40, QSysInfo::ByteOrder == QSysInfo::BigEndian, {});
    if (sums != Sums{word(40), word(44)}) return std::nullopt;
    IndexHeader out;
    out.salts = h.mid(32, 8);
    out.committed = int(word(16));
    out.bigEndianSums = h.at(13) != 0;
    quint16 size;
    std::memcpy(&size, h.constData() + 14, sizeof size);
    out.pageSize = size == 1 ? 65536 : size;
    // The count of frames copied into the file follows the two headers, outside their checksum: one past
    // the committed count is none of this log's.
    if (h.size() >= 2 * kIndexHeaderBytes + 4 && int(word(2 * kIndexHeaderBytes)) <= out.committed)
        out.backfilled = int(word(2 * kIndexHeaderBytes));
    return out;
}

// Whether the database file already holds the last version of every page the log's first `frames` frames
// carry (a log whose pages were all copied into the file, then left behind a header of a log started over):
// dropping such frames loses nothing.
bool fileHoldsFrames(const QString &filePath, QFile &log, int pageSize, int frames, const QByteArray &salts)
{
    QFile file(filePath);
    if (frames <= 0 || !file.open(QIODevice::ReadOnly)) return false;
    QHash<quint32, qint64> lastFrameOf;
    QByteArray header(kFrameHeaderBytes, Qt::Uninitialized);
    const qint64 frameBytes = kFrameHeaderBytes + pageSize;
    for (int i = 0; i < frames; ++i) {
        const qint64 at = kLogHeaderBytes + i * frameBytes;
        if (!log.seek(at) || log.read(header.data(), header.size()) != header.size()) return false;
        // A frame of an older log left behind this one's is none of its saves.
        if (header.mid(8, 8) == salts)
            lastFrameOf.insert(bigEndianWord(header.constData()), at + kFrameHeaderBytes);
    }
    QByteArray inLog(pageSize, Qt::Uninitialized);
    QByteArray inFile(pageSize, Qt::Uninitialized);
    for (auto it = lastFrameOf.cbegin(); it != lastFrameOf.cend(); ++it) {
        if (it.key() == 0 || !log.seek(it.value()) || log.read(inLog.data(), pageSize) != pageSize ||
            !file.seek(qint64(it.key() - 1) * pageSize) || file.read(inFile.data(), pageSize) != pageSize ||
            inLog != inFile)
            return false;
    }
    return true;
}

// The log's frames as they follow one another. `used` and `broke` are SQLite's reading: the frames up to
// the last commit before the first frame that fails; `committed` the last commit frame that looks whole
// wherever it stands (its checksum follows its predecessor's stored one, with the log's salts).
struct FrameScan {
    int whole = 0;          // frames the file holds whole
    bool cutInside = false; // the file ends inside a frame
    int used = 0;
    int broke = 0; // the first frame that fails; 0 when none does
    int committed = 0;
};

class FrameReader {
public:
    FrameReader(QFile &log, int pageSize)
        : m_log(log), m_frame(kFrameHeaderBytes + pageSize, Qt::Uninitialized)
    {
    }
    // The next whole frame; false at the end (noting a frame cut short).
    bool next(FrameScan &scan)
    {
        const qint64 got = m_log.read(m_frame.data(), m_frame.size());
        if (got < m_frame.size()) {
            scan.cutInside = got > 0;
            return false;
        }
        ++scan.whole;
        return true;
    }
    const char *frame() const { return m_frame.constData(); }
    // The frame's checksum when it carries the salts and its checksum follows `before`; nothing otherwise.
    std::optional<Sums> follows(const QByteArray &salts, bool bigEndian, Sums before) const
    {
        const char *f = m_frame.constData();
        if (bigEndianWord(f) == 0 || std::memcmp(f + 8, salts.constData(), 8) != 0) return std::nullopt;
        Sums s = checksum(f, 8, bigEndian, before);
        s = checksum(f + kFrameHeaderBytes, m_frame.size() - kFrameHeaderBytes, bigEndian, s);
        if (s != storedSums(f + 16)) return std::nullopt;
        return s;
    }
    bool isCommit() const { return bigEndianWord(m_frame.constData() + 4) != 0; }
    Sums stored() const { return storedSums(m_frame.constData() + 16); }

private:
    QFile &m_log;
    QByteArray m_frame;
};

// The log's frames from the first, judged by `salts`. With `sqliteReads` (a sound header's salts) `used` and
// `broke` are SQLite's reading: the frames up to the last commit before the first frame that fails.
FrameScan scanFrames(QFile &log, int pageSize, const QByteArray &salts, bool bigEndian, Sums start,
                     bool sqliteReads)
{
    FrameScan scan;
    if (!log.seek(kLogHeaderBytes)) return scan;
    FrameReader reader(log, pageSize);
    Sums running = start;
    Sums previous = start;
    while (reader.next(scan)) {
        if (sqliteReads && scan.broke == 0) {
            if (const std::optional<Sums> sums = reader.follows(salts, bigEndian, running)) {
                running = *sums;
                if (reader.isCommit()) scan.used = scan.committed = scan.whole;
            } else {
                scan.broke = scan.whole;
            }
        } else if (reader.follows(salts, bigEndian, previous) && reader.isCommit()) {
            scan.committed = scan.whole;
        }
        previous = reader.stored();
    }
    if (!sqliteReads) scan.broke = scan.whole > 0 ? 1 : 0;
    return scan;
}

// The generations of the log its frames show, for a log SQLite reads no commit of: each salt pair some frame
// carries whose checksum follows its predecessor's stored one (with the byte order it follows in), and
// where the first frame of one of them, or of a sound header's, lies. A log starts over at its first frame
// once every frame is in the file: an older generation's frames lie behind a newer one's, and are in the
// file unless a newer one's copy into it changed their pages since.
struct Generations {
    QList<std::pair<QByteArray, bool>> chained;
    int first = -1; // the first frame that carries one's salts; the frames before it carry no generation's
};

Generations generationsOf(QFile &log, int pageSize, const std::optional<QByteArray> &soundSalts,
                          bool headerOrder, Sums start)
{
    Generations out;
    if (!log.seek(kLogHeaderBytes)) return out;
    // A damaged magic does not say which byte order the checksums are in: both are tried.
    QList<bool> orders{headerOrder};
    if (!soundSalts) orders << !headerOrder;
    QList<quint64> carried;
    QHash<quint64, bool> chained;
    FrameScan scan;
    FrameReader reader(log, pageSize);
    Sums previous = start;
    const auto key = [](const char *salts) {
        quint64 k;
        std::memcpy(&k, salts, sizeof k);
        return k;
    };
    while (reader.next(scan)) {
        const QByteArray salts(reader.frame() + 8, 8);
        carried << key(salts.constData());
        if (!chained.contains(carried.last())) {
            for (const bool order : orders) {
                if (reader.follows(salts, order, previous)) {
                    chained.insert(carried.last(), order);
                    out.chained.append({salts, order});
                    break;
                }
            }
        }
        previous = reader.stored();
    }
    const std::optional<quint64> ofTheHeader =
        soundSalts ? std::optional(key(soundSalts->constData())) : std::nullopt;
    for (qsizetype i = 0; i < carried.size() && out.first < 0; ++i)
        if (carried.at(i) == ofTheHeader || chained.contains(carried.at(i))) out.first = int(i);
    return out;
}

// Byte 128 of the index: SQLite's connections take their eight lock bytes from byte 120, and the dead-man
// switch after them.
constexpr off_t kDeadManSwitchByte = 128;

// A descriptor of the index that stays open for the program's life: closing any descriptor of a file drops
// every lock this process holds on it, its own connections' ones included.
int indexDescriptor(const QString &indexPath)
{
    static std::mutex guard;
    static std::map<std::pair<dev_t, ino_t>, int> opened;
    const QByteArray name = QFile::encodeName(indexPath);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) return -1;
    const std::lock_guard lock(guard);
    if (const auto it = opened.find({st.st_dev, st.st_ino}); it != opened.end()) return it->second;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat got {};
    if (::fstat(fd, &got) == 0) opened.emplace(std::pair{got.st_dev, got.st_ino}, fd);
    return fd;
}

} // namespace

QByteArray readLogIndex(const QString &indexPath)
{
    QFile f(indexPath);
    return f.open(QIODevice::ReadOnly) ? f.read(2 * kIndexHeaderBytes + 4) : QByteArray();
}

LogReading readWriteAheadLog(const QString &logPath, const QByteArray &index, int filePageSize,
                             const QString &filePath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        throw AppError(ErrGeneral, QStringLiteral("The write-ahead log %1 cannot be read: %2")
                                       .arg(QDir::toNativeSeparators(logPath), log.errorString()));
    const std::optional<IndexHeader> indexed = indexHeader(index);
    const QByteArray header = log.read(kLogHeaderBytes);
    const bool headerWhole = header.size() == kLogHeaderBytes;
    const char *h = header.constData();
    const quint32 magic = headerWhole ? bigEndianWord(h) : 0;
    const bool bigEndian = (magic & 1) != 0;
    const bool headerSound = headerWhole && (magic & ~1u) == kLogMagic && isPageSize(bigEndianWord(h + 8)) &&
                             bigEndianWord(h + 4) == kLogVersion &&
                             checksum(h, 24, bigEndian, {}) == storedSums(h + 24);
    int pageSize = filePageSize;
    if (headerSound)
        pageSize = int(bigEndianWord(h + 8));
    else if (indexed && isPageSize(quint32(indexed->pageSize)))
        pageSize = indexed->pageSize;
    LogReading out;
    // Committed frames SQLite reads none of lose nothing when the file holds them already.
    const auto inTheFile = [&](int committed) { return indexed && indexed->backfilled >= committed; };
    if (!headerWhole || !isPageSize(quint32(pageSize))) {
        out.framesCommitted = indexed && !inTheFile(indexed->committed) ? indexed->committed : 0;
        out.verdict = out.framesCommitted > 0 ? LogReading::Verdict::Damaged : LogReading::Verdict::Empty;
        return out;
    }
    const QByteArray headerSalts = header.mid(16, 8);
    const Sums headerSums = storedSums(h + 24);
    // SQLite's reading: nothing past a header that fails.
    FrameScan scan;
    if (headerSound) scan = scanFrames(log, pageSize, headerSalts, bigEndian, headerSums, true);
    out.framesUsed = scan.used;
    // The index is never synced: after a power cut it may hold an older state, of the log's generation
    // before it started over. Its word counts where the header or the first frames fail (it names the log's
    // own salts and counts what was committed to it, so those saves are not none); beside a sound header of
    // other salts whose frames SQLite reads to a commit it is stale.
    const bool indexHolds = indexed && (!headerSound || indexed->salts == headerSalts || scan.used == 0);
    if (out.framesUsed > 0) {
        out.framesCommitted = std::max(scan.committed, indexHolds ? indexed->committed : 0);
    } else {
        // SQLite reads no commit: committed frames of any generation the file does not hold are lost. The
        // index's generation is judged by its count of what was copied into the file; every other one by
        // the file's pages, since one left behind a newer generation is in the file.
        int lost = 0;
        if (indexHolds) {
            const int committed =
                std::max(indexed->committed,
                         scanFrames(log, pageSize, indexed->salts, indexed->bigEndianSums, headerSums, false)
                             .committed);
            if (!inTheFile(committed)) lost = committed;
        }
        const Generations generations = generationsOf(
            log, pageSize, headerSound ? std::optional(headerSalts) : std::nullopt, bigEndian, headerSums);
        for (const auto &[salts, order] : generations.chained) {
            if (lost > 0) break;
            if (indexHolds && salts == indexed->salts) continue;
            const FrameScan frames = scanFrames(log, pageSize, salts, order, headerSums, false);
            if (frames.committed > 0 &&
                !fileHoldsFrames(filePath, log, pageSize, std::min(frames.committed, frames.whole), salts))
                lost = frames.committed;
        }
        // Frames ahead of the first one of any generation are of one whose frames are not read (the live
        // one's, or a newer one's): they may have been committed.
        if (lost == 0 && generations.first > 0) lost = generations.first;
        out.framesCommitted = lost;
    }
    const bool cutInLastFrame =
        headerSound && scan.broke == 0 && scan.cutInside && (!indexHolds || indexed->salts == headerSalts);
    if (out.framesCommitted > out.framesUsed) {
        // Only the frame the log ends inside is lost: the last write was cut short.
        const bool torn = cutInLastFrame && out.framesCommitted == scan.whole + 1;
        out.verdict = torn ? LogReading::Verdict::TornEnd : LogReading::Verdict::Damaged;
    } else if (cutInLastFrame) {
        out.verdict = LogReading::Verdict::TornEnd;
    } else {
        out.verdict = out.framesUsed > 0 ? LogReading::Verdict::Sound : LogReading::Verdict::Empty;
    }
    return out;
}

bool logOpenElsewhere(const QString &filePath)
{
    const int fd = indexDescriptor(filePath + QStringLiteral("-shm"));
    if (fd < 0) return false;
    struct flock wanted {};
    wanted.l_type = F_WRLCK;
    wanted.l_whence = SEEK_SET;
    wanted.l_start = kDeadManSwitchByte;
    wanted.l_len = 1;
    // An open-file-description test sees the locks of this process's own connections too; the older kind
    // only other processes' ones.
    if (::fcntl(fd, F_OFD_GETLK, &wanted) != 0) {
        wanted = {};
        wanted.l_type = F_WRLCK;
        wanted.l_whence = SEEK_SET;
        wanted.l_start = kDeadManSwitchByte;
        wanted.l_len = 1;
        if (::fcntl(fd, F_GETLK, &wanted) != 0) return false;
    }
    return wanted.l_type != F_UNLCK;
}

std::optional<LogIndexFile> logIndexFile(const QString &filePath)
{
    struct stat st {};
    if (::stat(QFile::encodeName(filePath + QStringLiteral("-shm")).constData(), &st) != 0)
        return std::nullopt;
    return LogIndexFile{st.st_dev, st.st_ino};
}

void removeLogIndexOnceFree(const QString &filePath, LogIndexFile made)
{
    const auto removeIfFree = [filePath, made] {
        if (logIndexFile(filePath) != made || logOpenElsewhere(filePath)) return false;
        QFile::remove(filePath + QStringLiteral("-shm"));
        return true;
    };
    if (!removeIfFree() && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [removeIfFree] { removeIfFree(); });
}

namespace {

// The log's dated copies beside it, newest first.
QStringList datedCopies(const QString &logPath)
{
    return datedNewestFirst(logPath + QLatin1Char('.'));
}

} // namespace

bool sameFileBytes(const QString &a, const QString &b)
{
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    for (;;) {
        const QByteArray ca = fa.read(1 << 20);
        if (ca != fb.read(1 << 20)) return false;
        if (ca.isEmpty()) return true;
    }
}

QString keepLogCopy(const QString &logPath, const QDateTime &when)
{
    const QString stem = logPath + QLocale::c().toString(when, QStringLiteral(".yyyy-MM-dd_HH-mm-ss"));
    const QString target = nextDatedName(stem);
    copyFileWhole(logPath, target,
                  QStringLiteral("the copy keeps the last saves should the log prove damaged"));
    return target;
}

void copyFileWhole(const QString &fromPath, const QString &target, const QString &what)
{
    QFile from(fromPath);
    PrivateFile to = openPrivateFile(target);
    const auto refuse = [&](const QString &why, bool full) {
        if (to.file) to.file->cancelWriting();
        if (full)
            throw DbError(DbFailure::DiskFull, QStringLiteral("The disk that holds the database is full."),
                          {});
        throw AppError(
            ErrGeneral,
            QStringLiteral("The file %1 could not be copied to %2 (%3), so the program does not "
                           "open the database: %4. Free the folder for writing, then "
                           "start again.")
                .arg(QDir::toNativeSeparators(fromPath), QDir::toNativeSeparators(target), why, what));
    };
    if (!to.file) refuse(to.why, false);
    if (!from.open(QIODevice::ReadOnly)) refuse(from.errorString(), false);
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (qint64 got; (got = from.read(chunk.data(), chunk.size())) > 0;) {
        // A write cut short is the disk filling up: a copy that is not whole is no copy.
        if (to.file->write(chunk.constData(), got) != got) refuse(to.file->errorString(), true);
    }
    if (from.error() != QFileDevice::NoError) refuse(from.errorString(), false);
    // The last piece sits in the file's buffer: committed only once flushed whole, as every file is.
    if (!commitWhole(*to.file)) refuse(to.file->errorString(), true);
}

QString nextDatedName(const QString &named)
{
    const QString path = QFileInfo(named).absoluteFilePath();
    int last = 0;
    for (const QString &older : datedNewestFirst(path.chopped(19))) {
        if (older == path)
            last = std::max(last, 1);
        else if (older.startsWith(path + QLatin1Char('_')))
            last = std::max(last, older.mid(path.size() + 1).toInt());
    }
    return last == 0 ? named : named + QLatin1Char('_') + QString::number(last + 1);
}

QStringList datedNewestFirst(const QString &stem)
{
    const QFileInfo named(stem + QLatin1Char('x'));
    const QString prefix = named.fileName().chopped(1);
    const QRegularExpression dated(
        QStringLiteral("^%1(\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d)(?:_(\\d+))?$")
            .arg(QRegularExpression::escape(prefix)));
    QList<std::pair<std::pair<QString, int>, QString>> found;
    for (const QFileInfo &f :
         QDir(named.absolutePath())
             .entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QRegularExpressionMatch m = dated.match(f.fileName());
        if (m.hasMatch())
            found.append(
                {{m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()}, f.absoluteFilePath()});
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList out;
    for (const auto &f : found)
        out << f.second;
    return out;
}

QString keepOneLogCopy(const QString &copy, const QString &logPath)
{
    QString kept = copy;
    const QStringList copies = datedCopies(logPath);
    for (const QString &older : copies) {
        if (older == QFileInfo(copy).absoluteFilePath()) continue;
        // The same log refused again (the connection form's second try) is kept once.
        if (sameFileBytes(older, copy)) {
            QFile::remove(copy);
            kept = older;
        }
        break;
    }
    pruneLogCopies(logPath, kept);
    return kept;
}

void pruneLogCopies(const QString &logPath, const QString &keep)
{
    const QStringList copies = datedCopies(logPath);
    const QString kept = keep.isEmpty() ? QString() : QFileInfo(keep).absoluteFilePath();
    for (qsizetype i = kLogCopiesKept; i < copies.size(); ++i)
        if (copies.at(i) != kept) QFile::remove(copies.at(i));
}

} // namespace drav
