// A save met by a failing database: the server restarting or ending the session inside the save's
// transaction, a full disk under SQLite, another computer holding SQLite's write lock longer than this one
// waits. Each is refused whole with words that say what happened, writes nothing (the number it drew
// included), leaves the books as the concurrency runs check them, and the same save goes through when tried
// again on the same connection. The real saves of a sale, a purchase and a journal voucher, and the
// cancellations of a saved sale and of a receipt.
#include "SaveFixture.h"
#include "ServerFaults.h"

#include "accounts/receipts/Collection.h"
#include "accounts/vouchers/JournalVoucher.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/savedbills/BillCancel.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/numbering/VoucherCode.h"
#include "purchase/save/PurchaseBillSave.h"
#include "stock/BillItems.h"
#include "support/Rows.h"

#include <QDir>
#include <QFile>
#include <sched.h>
#include <sys/mount.h>

using namespace drav;
using namespace drav::test;

namespace {

enum class Save { Sale, Purchase, Voucher, Cancel, ReceiptCancel };

struct SaveKind {
    const char *name;
    Save save;
};

const SaveKind kSaves[] = {{"sale", Save::Sale},
                           {"purchase", Save::Purchase},
                           {"voucher", Save::Voucher},
                           {"cancellation", Save::Cancel},
                           {"receipt cancellation", Save::ReceiptCancel}};

struct Attempt {
    bool done = false;
    QString told;
};

const QDate kDay(2024, 4, 10);

QString toldOf(const Outcome &o)
{
    QStringList texts;
    for (const Notice &n : o.notices)
        texts << n.text;
    return texts.join(QLatin1Char('\n'));
}

class SaveFaults : public SaveTest {
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        // Numbers are drawn from the counters inside the save, as in a shop that uses them; the shared
        // connection comes back after a lost session, as the start routine sets it.
        setTun(QStringLiteral("syusecontr"), QStringLiteral("Y"));
        for (const char *code : {"SUPP", "PURCH"})
            rows::ledger(QString::fromLatin1(code), "SUB").insert(conn());
        conn().setReconnecting(true);
    }

    // What the save of the kind works on, saved before the fault: the sale a cancellation cancels.
    void prepare(Save save)
    {
        if (save != Save::Cancel && save != Save::ReceiptCancel) return;
        SaleBillDraft d = bill(QString(), {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 10}});
        if (save == Save::ReceiptCancel) {
            // The credit form's cash sale, paid by its own receipt.
            setTun(QStringLiteral("syspartpay"), QStringLiteral("Y"));
            setTun(QStringLiteral("sysGenRptS"), QStringLiteral("Y"));
            d.creditTwin = true;
        }
        const BillSaveResult r = saveSaleBill(d, &conn());
        ASSERT_TRUE(r.saved);
        m_toCancel = save == Save::Cancel ? r.billNo : r.receiptNo;
        ASSERT_FALSE(m_toCancel.isEmpty());
    }

    // The save of the kind, of a new document numbered inside the save.
    Attempt attempt(Save save, const QString &narration = {})
    {
        Attempt a;
        switch (save) {
        case Save::Cancel: {
            const BillCancellation c =
                cancelBill({m_toCancel, QStringLiteral("SA")},
                           narration.isEmpty() ? QStringLiteral("Wrong patient") : narration, &conn());
            a = {c.result == CancelOutcome::Cancelled, toldOf(c.outcome)};
            break;
        }
        case Save::ReceiptCancel: {
            const ReceiptCancelling c = cancelReceipts(
                {{m_toCancel, narration.isEmpty() ? QStringLiteral("Paid by card") : narration}}, &conn());
            a = {c.cancelled == 1, toldOf(c.outcome)};
            break;
        }
        case Save::Sale: {
            SaleBillDraft d = bill(QString(), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 10}});
            d.narration = narration;
            const BillSaveResult r = saveSaleBill(d, &conn());
            a = {r.saved, toldOf(r.outcome)};
            break;
        }
        case Save::Purchase: {
            PurchaseBillDraft d;
            d.date = kDay;
            d.partyCode = QStringLiteral("SUPP");
            d.partyName = QStringLiteral("Ledger SUPP");
            d.purchaseAccount = QStringLiteral("PURCH");
            d.narration = narration;
            BillItemRow r;
            r.icode = QStringLiteral("B2");
            r.batchNo = QStringLiteral("B9");
            r.qty = 4;
            r.rate = 6;
            r.amt = 24;
            d.lines << r;
            d.grossAmount = d.amount = d.finalAmount = r.amt;
            const PurchaseSaveResult saved = savePurchaseBill(d, &conn());
            a = {saved.outcome.done, toldOf(saved.outcome)};
            break;
        }
        case Save::Voucher: {
            JournalDraft d;
            d.vcode = newVoucherCode(TxCode::Journal, kDay, &conn()).code;
            d.date = kDay;
            d.narration = narration.isEmpty() ? QStringLiteral("Cash paid in") : narration;
            for (const auto &[side, code] : {std::pair{"D", "CASH"}, std::pair{"C", "SALES"}}) {
                JournalLine l;
                l.line.drCr = QString::fromLatin1(side);
                l.line.acode = QString::fromLatin1(code);
                l.line.amt = 15;
                d.lines << l;
            }
            const VoucherSave saved = saveJournal(d, kDay, &conn());
            a = {saved.outcome.done, toldOf(saved.outcome)};
            break;
        }
        }
        return a;
    }

    QString m_toCancel; // the bill or the receipt

    std::string snapshot()
    {
        auto other = Connection::open(connSpec());
        return booksSnapshot(*other);
    }

    // The save refused whole with `told`, nothing written, the books sound; then the same save on the same
    // connection goes through.
    void expectRefusedWholeThenSaved(Save save, const std::string &before, const Attempt &refused,
                                     const char *told)
    {
        EXPECT_FALSE(refused.done);
        EXPECT_TRUE(refused.told.contains(QString::fromLatin1(told))) << refused.told.toStdString();
        EXPECT_EQ(snapshot(), before) << "nothing of the save (nor its number) was written";
        if (kind() == DbKind::Sqlite) {
            auto other = Connection::open(connSpec());
            SqlResult q = other->run(QStringLiteral("PRAGMA integrity_check"));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), QStringLiteral("ok"));
        }
        expectShopInvariants(connSpec());
        const Attempt again = attempt(save);
        EXPECT_TRUE(again.done) << again.told.toStdString();
        EXPECT_NE(snapshot(), before);
        expectShopInvariants(connSpec());
    }
};

} // namespace

// SQLite: the disk (here the file's size limit) fills during the save.
TEST_P(SaveFaults, AFullDiskRefusesTheSaveWholeAndTheFileStaysSound)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a file's disk fills on SQLite; the server keeps its own";
    for (const SaveKind &s : kSaves) {
        // A cancellation zeroes its rows in place and frees its postings' pages: the file's size limit does
        // not reach it.
        if (s.save == Save::Cancel || s.save == Save::ReceiptCancel) continue;
        SCOPED_TRACE(s.name);
        prepare(s.save);
        const std::string before = snapshot();
        // Not a page more than the file holds; the save's long narration needs pages of its own.
        SqlResult pages = conn().run(QStringLiteral("PRAGMA page_count"));
        ASSERT_TRUE(pages.next());
        const int full = pages.value(0).toInt();
        pages.finish();
        conn().run(QStringLiteral("PRAGMA max_page_count = %1").arg(full)).finish();
        const Attempt refused = attempt(s.save, QString(4000, QLatin1Char('n')));
        conn().run(QStringLiteral("PRAGMA max_page_count = 1073741823")).finish();
        expectRefusedWholeThenSaved(s.save, before, refused,
                                    "The disk that holds the database is full, so nothing was saved.");
    }
}

namespace {

// A file system of `bytes` at `folder`, in a mount namespace of this thread's own (gone with the process);
// false where the machine lets no test mount one.
bool mountSmallDisk(const QString &folder, qint64 bytes)
{
    if (!QDir().mkpath(folder)) return false;
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    const QByteArray size = QByteArray("size=") + QByteArray::number(bytes);
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, size.constData()) == 0;
}

// Fills the disk of `folder` with files of 64 KB, all but `left` bytes; the number of files made.
int fillDisk(const QString &folder, qint64 left)
{
    const QString reserve = folder + QStringLiteral("/reserve");
    {
        QFile r(reserve);
        if (!r.open(QIODevice::WriteOnly) || r.write(QByteArray(int(left), 'r')) != left || !r.flush())
            return 0;
    }
    const QByteArray block(64 * 1024, 'f');
    int files = 0;
    for (;; ++files) {
        QFile f(folder + QStringLiteral("/fill%1").arg(files));
        if (!f.open(QIODevice::WriteOnly) || f.write(block) != block.size() || !f.flush()) {
            f.remove();
            break;
        }
    }
    QFile::remove(reserve);
    return files;
}

} // namespace

// SQLite on a small disk nearly full: each save adds to the connection's log until a save is refused. The
// refusal empties the log into the file (as soon as there is room to), so the space the log held, and what a
// clerk then frees, goes to the saves that follow rather than to the log's growth: after the clerk freed
// some space, at least as many sales save as did before the first refusal.
TEST_P(SaveFaults, AFullDiskEmptiesTheLogSoTheFreedSpaceGoesToTheSaves)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a file's disk fills on SQLite; the server keeps its own";
    // Stock for every sale the disk holds.
    BillItemRow bought;
    bought.billNo = QStringLiteral("P2");
    bought.tc = QStringLiteral("PU");
    bought.icode = QStringLiteral("A1");
    bought.batchNo = QStringLiteral("B1");
    bought.stockMark = QStringLiteral("R");
    bought.qty = 100000;
    bought.date = QDateTime(QDate(2024, 4, 1), QTime(9, 0));
    bought.acode = QStringLiteral("SUPP");
    saveBillItems({bought}, true, &conn());
    conn().run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
    const QByteArray shop = [&] {
        QFile f(conn().database().databaseName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(shop.isEmpty());
    const QString folder = home() + QStringLiteral("/small");
    if (!mountSmallDisk(folder, shop.size() + 4 * 1024 * 1024))
        GTEST_SKIP() << "this machine lets no test mount a small file system";
    const QString path = folder + QStringLiteral("/shop.db");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(shop), shop.size());
    }
    auto disk = Connection::open({DbKind::Sqlite, path});
    const double billsBefore = [&] {
        SqlResult q = disk->run(QStringLiteral("select count(*) from bill"));
        return q.next() ? q.value(0).toDouble() : -1;
    }();
    const int fillers = fillDisk(folder, 1536 * 1024);
    ASSERT_GT(fillers, 12);
    // Sales until one is refused for the full disk; how many saved.
    const auto salesUntilFull = [&] {
        for (int saved = 0; saved < 400; ++saved) {
            SaleBillDraft d = bill(QString(), {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 10}});
            const BillSaveResult r = saveSaleBill(d, disk.get());
            if (r.saved) continue;
            EXPECT_TRUE(toldOf(r.outcome).contains(
                QStringLiteral("The disk that holds the database is full, so nothing was saved.")))
                << toldOf(r.outcome).toStdString();
            return saved;
        }
        ADD_FAILURE() << "the disk never filled";
        return 0;
    };
    const int first = salesUntilFull();
    ASSERT_GT(first, 0);
    // The clerk frees half as much as there was.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/fill%1").arg(i)));
    const int then = salesUntilFull();
    EXPECT_GE(then, first) << "the log took the space the clerk freed";
    disk.reset();
    auto reopened = Connection::open({DbKind::Sqlite, path});
    SqlResult bills = reopened->run(QStringLiteral("select count(*) from bill"));
    ASSERT_TRUE(bills.next());
    EXPECT_EQ(bills.value(0).toDouble(), billsBefore + first + then)
        << "every save landed whole or not at all";
    bills.finish();
    SqlResult check = reopened->run(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_TRUE(check.next());
    EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
    check.finish();
    reopened.reset();
    ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

// SQLite: the file is damaged under the running program (a bad sector over the tables' first pages). Each
// save is refused in the program's words, which say what to do, not SQLite's "disk image is malformed".
TEST_P(SaveFaults, AFileDamagedUnderTheProgramRefusesEachSaveInItsOwnWords)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "a damaged file is SQLite's; a server keeps its own pages";
    conn().run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
    QList<int> roots;
    {
        SqlResult r = conn().run(
            QStringLiteral("select rootpage from sqlite_master where type = 'table' and rootpage > 1"));
        while (r.next())
            roots << r.value(0).toInt();
    }
    SqlResult size = conn().run(QStringLiteral("PRAGMA page_size"));
    ASSERT_TRUE(size.next());
    const int pageSize = size.value(0).toInt();
    size.finish();
    {
        QFile file(conn().database().databaseName());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        for (const int root : roots) {
            ASSERT_TRUE(file.seek(qint64(root - 1) * pageSize));
            file.write(QByteArray(pageSize, '\x5a'));
        }
    }
    // Another computer's save since: this one reads the file again.
    openSecond()->execute(QStringLiteral("PRAGMA user_version = 7"));
    for (const SaveKind &s : kSaves) {
        // A cancellation first finds its saved bill, whose pages the damage here has taken with the rest.
        if (s.save == Save::Cancel || s.save == Save::ReceiptCancel) continue;
        SCOPED_TRACE(s.name);
        const Attempt refused = attempt(s.save);
        EXPECT_FALSE(refused.done);
        EXPECT_TRUE(
            refused.told.contains(QStringLiteral("The database file is damaged, so nothing more can be "
                                                 "saved into it. Close the program: its next start "
                                                 "checks the file and names the backup to restore.")))
            << refused.told.toStdString();
        EXPECT_FALSE(refused.told.contains(QStringLiteral("malformed"))) << refused.told.toStdString();
    }
}

// SQLite: another computer's save holds the write lock longer than this computer waits.
TEST_P(SaveFaults, AnotherComputerSavingTooLongIsToldAndTheSaveCanBeTriedAgain)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "SQLite's one write lock; the server locks rows";
    conn().setBusyTimeout(200);
    for (const SaveKind &s : kSaves) {
        SCOPED_TRACE(s.name);
        prepare(s.save);
        const std::string before = snapshot();
        auto other = openSecond();
        other->execute(QStringLiteral("BEGIN IMMEDIATE"));
        const Attempt refused = attempt(s.save);
        other->execute(QStringLiteral("ROLLBACK"));
        other.reset();
        expectRefusedWholeThenSaved(s.save, before, refused, "Another computer is saving");
    }
}

// PostgreSQL: the server ends this PC's session while the save waits inside its transaction (for the books,
// which another PC holds).
TEST_P(SaveFaults, ASessionEndedInsideTheSaveRefusesItWholeAndTheNextSaveConnectsAgain)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "an SQLite file has no session to lose";
    for (const SaveKind &s : kSaves) {
        SCOPED_TRACE(s.name);
        prepare(s.save);
        const std::string before = snapshot();
        Attempt refused;
        {
            FaultInSave fault(connSpec(), sessionPid(conn()),
                              [](const ConnectionSpec &target, int pid) { endSession(target, pid); });
            refused = attempt(s.save);
            EXPECT_TRUE(fault.struck());
        }
        EXPECT_TRUE(conn().isLost());
        expectRefusedWholeThenSaved(s.save, before, refused,
                                    "The server could not be reached, so nothing was saved.");
    }
}

DRAV_DB_TEST_KINDS(SaveFaults);

namespace {

class RestartFaults : public OnPrivateServer<SaveFaults> {};

} // namespace

// PostgreSQL: the server restarts while the save is inside its transaction.
TEST_P(RestartFaults, AServerRestartedInsideTheSaveRefusesItWholeAndTheNextSaveConnectsAgain)
{
    for (const SaveKind &s : kSaves) {
        SCOPED_TRACE(s.name);
        prepare(s.save);
        const std::string before = snapshot();
        Attempt refused;
        {
            FaultInSave fault(connSpec(), sessionPid(conn()),
                              [](const ConnectionSpec &, int) { PrivateServer::instance().restart(); });
            refused = attempt(s.save);
            EXPECT_TRUE(fault.struck());
        }
        expectRefusedWholeThenSaved(s.save, before, refused,
                                    "The server could not be reached, so nothing was saved.");
    }
}

INSTANTIATE_TEST_SUITE_P(Db, RestartFaults, ::testing::Values(DbKind::Postgres),
                         [](const ::testing::TestParamInfo<DbKind> &i) {
                             return dbKindName(i.param).toStdString();
                         });
