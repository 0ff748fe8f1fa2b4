#include "core/startup/WriteAheadLog.h"

#include "core/AppError.h"
#include "core/startup/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSysInfo>
#include <QtEndian>
#include <cstring>
#include <optional>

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

// The index's count of committed frames for the log with these salts; nothing when there is no index, it
// is torn (its two copies differ, or its checksum fails) or it is another log's (the log started over).
std::optional<int> indexedFrames(const QString &indexPath, const QByteArray &salts)
{
    QFile f(indexPath);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray h = f.read(2 * kIndexHeaderBytes);
    if (h.size() < 2 * kIndexHeaderBytes || h.left(kIndexHeaderBytes) != h.mid(kIndexHeaderBytes)) return {};
    // The index is in the machine's own byte order.
    const auto word = [&h](int at) {
        quint32 v;
        std::memcpy(&v, h.constData() + at, sizeof v);
        return v;
    };
    if (word(0) != kLogVersion || h.at(12) != 1 || h.mid(32, 8) != salts) return std::nullopt;
    const Sums sums = checksum(h.constData(), 40, QSysInfo::ByteOrder == QSysInfo::BigEndian, {});
    if (sums != Sums{word(40), word(44)}) return std::nullopt;
    return int(word(16));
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

FrameScan scanFrames(QFile &log, int pageSize, const QByteArray &salts, bool bigEndian, Sums start,
                     bool headerSound)
{
    FrameScan scan;
    FrameReader reader(log, pageSize);
    Sums running = start;
    Sums previous = start;
    QByteArray logSalts = salts;
    while (reader.next(scan)) {
        // A log whose header cannot be read is judged by its frames' own salts.
        if (!headerSound && scan.whole == 1) logSalts = QByteArray(reader.frame() + 8, 8);
        if (headerSound && scan.broke == 0) {
            if (const std::optional<Sums> sums = reader.follows(logSalts, bigEndian, running)) {
                running = *sums;
                if (reader.isCommit()) scan.used = scan.committed = scan.whole;
            } else {
                scan.broke = scan.whole;
            }
        } else if (reader.follows(logSalts, bigEndian, previous) && reader.isCommit()) {
            scan.committed = scan.whole;
        }
        previous = reader.stored();
    }
    if (!headerSound) scan.broke = scan.whole > 0 ? 1 : 0;
    return scan;
}

} // namespace

LogReading readWriteAheadLog(const QString &logPath, const QString &indexPath, int filePageSize)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        throw AppError(ErrGeneral, QStringLiteral("The write-ahead log %1 cannot be read: %2")
                                       .arg(QDir::toNativeSeparators(logPath), log.errorString()));
    const QByteArray header = log.read(kLogHeaderBytes);
    if (header.size() < kLogHeaderBytes) return {};
    const char *h = header.constData();
    const quint32 magic = bigEndianWord(h);
    const bool bigEndian = (magic & 1) != 0;
    const bool headerSound = (magic & ~1u) == kLogMagic && isPageSize(bigEndianWord(h + 8)) &&
                             bigEndianWord(h + 4) == kLogVersion &&
                             checksum(h, 24, bigEndian, {}) == storedSums(h + 24);
    const int pageSize = headerSound ? int(bigEndianWord(h + 8)) : filePageSize;
    if (!isPageSize(quint32(pageSize))) return {};
    const QByteArray salts = header.mid(16, 8);
    FrameScan scan;
    if (headerSound) {
        scan = scanFrames(log, pageSize, salts, bigEndian, storedSums(h + 24), true);
    } else {
        // Which byte order a damaged magic meant is not known: either one that finds committed frames does.
        for (const bool order : {false, true}) {
            log.seek(kLogHeaderBytes);
            const FrameScan tried = scanFrames(log, pageSize, salts, order, storedSums(h + 24), false);
            if (tried.committed >= scan.committed) scan = tried;
        }
    }
    LogReading out;
    out.framesUsed = scan.used;
    out.framesCommitted = scan.committed;
    if (headerSound)
        if (const std::optional<int> indexed = indexedFrames(indexPath, salts))
            out.framesCommitted = std::max(out.framesCommitted, *indexed);
    const bool cutInLastFrame = headerSound && scan.broke == 0 && scan.cutInside;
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

QString keepLogCopy(const QString &logPath, const QDateTime &when)
{
    const QString stem = logPath + QLocale::c().toString(when, QStringLiteral(".yyyy-MM-dd_HH-mm-ss"));
    QString target = stem;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + QLatin1Char('_') + QString::number(n);
    QFile from(logPath);
    PrivateFile to = openPrivateFile(target);
    const auto refuse = [&](const QString &why, bool full) {
        if (full)
            throw DbError(DbFailure::DiskFull, QStringLiteral("The disk that holds the database is full."),
                          {});
        throw AppError(ErrGeneral,
                       QStringLiteral("The write-ahead log %1 could not be copied to %2 (%3), so the program "
                                      "does not open the database: the copy keeps the last saves should the "
                                      "log prove damaged. Free the folder for writing, then start again.")
                           .arg(QDir::toNativeSeparators(logPath), QDir::toNativeSeparators(target), why));
    };
    if (!to.file) refuse(to.why, false);
    if (!from.open(QIODevice::ReadOnly)) refuse(from.errorString(), false);
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (qint64 got; (got = from.read(chunk.data(), chunk.size())) > 0;)
        if (to.file->write(chunk.constData(), got) != got) break;
    if (from.error() != QFileDevice::NoError) refuse(from.errorString(), false);
    if (to.file->error() != QFileDevice::NoError || !to.file->commit())
        refuse(to.file->errorString(), to.file->error() == QFileDevice::ResourceError);
    return target;
}

} // namespace drav
