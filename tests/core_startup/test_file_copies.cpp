// The copies the start makes of a log, a file and its index (the killed log's copy, the damaged-log folder,
// the folder of held saves): a copy the disk cuts short is refused as a full disk, wherever the cut falls,
// the older file of the name stays byte for byte and nothing of the attempt is left.
#include "core/AppError.h"
#include "core/startup/WriteAheadLog.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace drav;
using namespace drav::test;

namespace {

QByteArray pattern(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 4099) & 0xff);
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

TEST(FileCopies, ACopyCutShortIsRefusedAndTheOlderFileStays)
{
    constexpr qint64 MiB = 1 << 20;
    const struct {
        const char *what;
        qint64 size;  // of the file copied; copied in pieces of a MiB
        qint64 limit; // the disk full past this many bytes of the copy
    } cases[] = {
        // The last piece, under the file device's 16 KB buffer, waits in the buffer for the commit.
        {"inside a last piece under the buffer", MiB + 2056, MiB + 1000},
        {"at the start of a last piece under the buffer", MiB + 2056, MiB},
        {"one byte short", MiB + 2056, MiB + 2055},
        {"inside a whole piece written at once", 2 * MiB + 40000, MiB + 777},
        {"inside a last piece over the buffer", MiB + 40000, MiB + 20000},
        {"inside a small file", 3000, 1500},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString from = dir.filePath(QStringLiteral("shop.db-wal"));
    const QString to = dir.filePath(QStringLiteral("copy.db-wal"));
    const QByteArray older = pattern(5000).toBase64();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = pattern(c.size);
        writeFile(from, bytes);
        writeFile(to, older);
        bool refused = false;
        {
            const FullDisk full(rlim_t(c.limit));
            try {
                copyFileWhole(from, to, QStringLiteral("the copy keeps the last saves"));
            } catch (const DbError &e) {
                refused = e.failure() == DbFailure::DiskFull;
            }
        }
        EXPECT_TRUE(refused);
        EXPECT_EQ(fileBytes(to), older);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("copy.db-wal"), QStringLiteral("shop.db-wal")}));
        // With room the copy is whole.
        copyFileWhole(from, to, QStringLiteral("the copy keeps the last saves"));
        EXPECT_EQ(fileBytes(to), bytes);
    }
}
