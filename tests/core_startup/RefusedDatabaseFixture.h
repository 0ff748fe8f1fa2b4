#pragma once

#include "DamagedFile.h"
#include "StartRoutineFixture.h"

#include "SaveFixture.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/startup/Backup.h"
#include "core/startup/Prepare.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <sched.h>
#include <sys/mount.h>

namespace drav::test {

// The start routine over a shop's SQLite file that it must refuse, or use with care.
class RefusedDatabaseTest : public StartRoutineTest {
protected:
    // The shop's database as the program leaves it, copied whole into a file of its own (`to`) that no
    // connection holds open.
    QString shopFileIn(const QString &folder)
    {
        expectQuiet(prepareDatabase(conn()));
        conn().run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
        const QString path = folder + QStringLiteral("/shop.db");
        // A log an earlier case's program kept beside the file (closed while its check ran) is not this
        // file's.
        for (const char *beside : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(beside));
        EXPECT_TRUE(QFile::copy(conn().database().databaseName(), path));
        return path;
    }
    // The shop's file as a killed program leaves it, in `folder`: `bills` cash sales saved through the
    // program's own save after the last copy of the log into the file, so that they are in its write-ahead
    // log alone; the file, the log and the log's index copied while the program's connection has them open.
    // Before the sales, a backup of the shop taken and recorded as the closing backup does.
    struct KilledShop {
        QString path;
        QString backup;
    };
    KilledShop killedShopIn(const QString &folder, int bills)
    {
        if (!m_seeded) seedSaleData(conn());
        m_seeded = true;
        expectQuiet(prepareDatabase(conn()));
        KilledShop shop;
        // Named as the closing backup names one of the shop's file, which the file is a copy of.
        shop.backup = home() + QStringLiteral("/shop_20-Dec(18_30_00).db");
        QFile::remove(shop.backup);
        EXPECT_TRUE(QFile::rename(
            backupDatabase(conn(), home(), QDateTime(QDate(2026, 12, 20), QTime(18, 30))), shop.backup));
        conn().run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
        saveBills(bills);
        shop.path = copyOfTheShopIn(folder);
        return shop;
    }
    // Cash sales saved through the program's own save.
    void saveBills(int bills)
    {
        for (int i = 1; i <= bills; ++i) {
            const char *items[] = {"A1", "B2", "C3"};
            SaleBillDraft bill = testSaleBill(QStringLiteral("K%1").arg(++m_billsSaved),
                                              {{.icode = QString::fromLatin1(items[i % 3])}});
            EXPECT_TRUE(saveSaleBill(bill, &conn()).saved);
        }
    }
    // The shop's file, its log and the log's index copied into `folder` while the connection has them open.
    QString copyOfTheShopIn(const QString &folder)
    {
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString from = conn().database().databaseName();
        const QString path = folder + QStringLiteral("/shop.db");
        for (const char *beside : {"", "-wal", "-shm"}) {
            QFile::remove(path + QLatin1String(beside));
            EXPECT_TRUE(QFile::copy(from + QLatin1String(beside), path + QLatin1String(beside))) << beside;
        }
        return path;
    }
    // The same, with one backup of it taken and recorded as the closing backup does; the backup's file and
    // where its settings table lies.
    QString shopFileWithABackup(QString *backup, SettingsPage *settings)
    {
        const QString path = shopFileIn(home());
        auto shop = Connection::open({DbKind::Sqlite, path});
        *backup = backupDatabase(*shop, home(), QDateTime(QDate(2026, 12, 20), QTime(18, 30)));
        *settings = settingsPageOf(*shop);
        return path;
    }
    // The start refuses with `told`; the connection form then shows the refused file, whose Save is refused
    // in the same words (`again`, after `answers` to questions it asks); closing the form ends the program.
    // `askedFirst`: a question answered No before each refusal; `whileTold`: called while the first refusal
    // is on the screen.
    void startRefusedIntoTheForm(const QString &told, const QString &path, const QString &again,
                                 const QList<std::pair<QString, Answer>> &answers = {},
                                 const QString &askedFirst = {}, std::function<void()> whileTold = {})
    {
        // A damage only the whole-file check finds may be found before the log-on window shows or while it
        // waits (the check runs on its thread, at the machine's pace): then its refusal closes that window.
        const auto closedByTheCheck = [](QObject *f) {
            auto *logOn = static_cast<QDialog *>(f);
            logOn->show();
            EXPECT_TRUE(QTest::qWaitFor([logOn] { return !logOn->isVisible(); }, 120000))
                << "the check's refusal closes the log-on window";
            return logOn->result();
        };
        if (!askedFirst.isEmpty()) prompt.expectMessage(askedFirst, Answer::No);
        prompt.expectModalIfShown(QStringLiteral("LoginFrm"), closedByTheCheck);
        if (whileTold)
            prompt.expectMessage(told, std::move(whileTold));
        else
            prompt.expectMessage(told);
        prompt.expectModal(QStringLiteral("frmConnectionStrSettings"), [path](QObject *f) {
            auto *form = static_cast<ConnectionSettingsForm *>(f);
            form->show();
            EXPECT_TRUE(form->sqliteOption()->isChecked());
            EXPECT_EQ(form->sqlitePathBox()->text(), path);
            EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->saveButton()));
            QTest::keyClick(form->saveButton(), Qt::Key_Return);
            EXPECT_TRUE(form->isVisible()) << "the form stays for another database";
            EXPECT_FALSE(form->saved());
            return 0;
        });
        for (const auto &[question, answer] : answers)
            prompt.expectMessage(question, answer);
        if (!askedFirst.isEmpty() && !again.isEmpty()) prompt.expectMessage(askedFirst, Answer::No);
        if (!again.isEmpty()) {
            prompt.expectModalIfShown(QStringLiteral("LoginFrm"), closedByTheCheck);
            prompt.expectMessage(again);
        }
        prompt.expectMessage(QStringLiteral("Sorry Could Not connect to DravistShop"));
        const StartedProgram started = runStartRoutine();
        EXPECT_FALSE(started.window);
        EXPECT_FALSE(started.conn);
        EXPECT_TRUE(prompt.allAnswered());
    }
    // The refused file as it was, byte for byte, with no log or index made beside it.
    static void expectLeftAsItWas(const QString &path, const QByteArray &bytes)
    {
        EXPECT_EQ(bytesOf(path), bytes) << "nothing was written to the file";
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-shm")));
    }
    // The start says the disk is full and ends, without the connection form.
    void expectDiskFullStart()
    {
        prompt.expectMessage(QStringLiteral("The disk that holds the database is full, so the program cannot "
                                            "start. Free some space on it, then start the program again."));
        const StartedProgram started = runStartRoutine();
        EXPECT_FALSE(started.window);
        EXPECT_TRUE(prompt.allAnswered());
    }
    // A small file system of `size` bytes mounted at `folder` (made) for this process alone, gone with it;
    // false when the machine lets no test mount one.
    static bool mountSmallFileSystem(const QString &folder, qint64 size)
    {
        if (!QDir().mkpath(folder)) return false;
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return false;
        const QByteArray options = QByteArray("size=") + QByteArray::number(size);
        return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    // Every table with its number of rows.
    QStringList tablesAndRows()
    {
        QStringList out;
        for (const QString &name : SchemaCatalogue::read(conn()).tableNames())
            out << name.toLower() + QLatin1Char(' ') +
                       QString::number(scalar(QStringLiteral("select count(*) from %1").arg(name)));
        out.sort();
        return out;
    }

private:
    bool m_seeded = false;
    int m_billsSaved = 0;
};

} // namespace drav::test
