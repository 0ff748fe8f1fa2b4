#include "ui/QtPrompt.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace drav {
namespace {

// The file dialog names a listed file's type by its name, never by reading it: reading and closing the
// database file from this process would drop the process's SQLite locks on it.
TEST(FileDialog, ListsFilesWithoutReadingThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scan"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
    f.close();
    const QString byContent = QMimeDatabase().mimeTypeForFile(path).comment();
    ASSERT_EQ(QMimeDatabase().mimeTypeForFile(path).name(), QStringLiteral("image/png"));

    QString shown;
    bool seen = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        if (dialog->iconProvider()) shown = dialog->iconProvider()->type(QFileInfo(path));
        dialog->reject();
    });
    timer.start();
    QtPrompt prompt;
    FileRequest request;
    request.save = true;
    request.caption = QStringLiteral("Enter Filename :");
    request.directory = dir.path();
    EXPECT_FALSE(prompt.fileName(request).has_value());
    ASSERT_TRUE(seen);
    EXPECT_NE(shown, byContent);
}

} // namespace
} // namespace drav
