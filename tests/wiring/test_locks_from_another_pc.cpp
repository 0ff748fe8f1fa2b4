// The locks of old entries another PC sets hold on this PC at once, whatever this PC's copy of the settings
// says: this PC logs on first, then the manager on another PC sets each lock in the database through the
// writer System Tuning uses. A clerk's load of an old document then shows it locked and its save is refused
// in the window's lock words, nothing written; a manager passes by the one rule of every gate; a new
// document (Add) is not an old one. The lock dates of the vouchers hold everyone. The shop's edit stop,
// set on another PC through the writer of Master Settings, holds a clerk at the Edit and the save of every
// stored bill, and passes a manager likewise. The other settings a save decides by hold from the next save
// alike.
#include "QuestionTableFixture.h"

#include "accounts/posting/LockDates.h"
#include "accounts/vouchers/CashBankVoucher.h"
#include "accounts/vouchers/DrCrNote.h"
#include "accounts/vouchers/JournalVoucher.h"
#include "accounts/vouchers/VoucherKit.h"
#include "admin/settings/EditLock.h"
#include "billing/counter/RunningBill.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/ipd/IpdBill.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/savedbills/BillEditGuard.h"
#include "billing/savedbills/BillLock.h"
#include "core/AppState.h"
#include "core/db/DbAccess.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Prepare.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "purchase/save/PurchaseBillSave.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <memory>
#include <type_traits>

using namespace drav;
using namespace drav::test;

namespace {

PurchaseBillDraft purchaseOfA1(TxCode tc, const QString &billNo, const QDate &date)
{
    PurchaseBillDraft d;
    d.tc = tc;
    d.billNo = billNo;
    d.date = date;
    d.partyCode = QStringLiteral("CREDILED");
    d.partyName = QStringLiteral("CREDIT LEDGER A/C");
    d.purchaseAccount = QStringLiteral("PURC");
    d.lines << itemLine(QStringLiteral("A1"), QStringLiteral("B1"), 1, 2);
    d.grossAmount = d.amount = d.finalAmount = 2;
    return d;
}

JournalLine voucherLine(const char *drcr, const char *acode, double amt)
{
    JournalLine l;
    l.line.drCr = QString::fromLatin1(drcr);
    l.line.acode = QString::fromLatin1(acode);
    l.line.amt = amt;
    return l;
}

JournalDraft journal(const QString &vcode, const QDate &date)
{
    JournalDraft d;
    d.vcode = vcode;
    d.date = date;
    d.narration = QStringLiteral("Rent");
    d.lines = {voucherLine("D", "CREDILED", 10), voucherLine("C", "CASH", 10)};
    return d;
}

CashBankDraft cashBank(bool bank, const QString &vcode, const QDate &date)
{
    CashBankDraft d;
    d.bank = bank;
    d.vcode = vcode;
    d.vcodeTyped = true;
    d.date = date;
    d.account = bank ? QStringLiteral("BANK") : QStringLiteral("CASH");
    d.lines = {voucherLine("D", "CREDILED", 10)};
    return d;
}

NoteDraft note(TxCode tc, const QString &number, const QDate &date)
{
    NoteDraft d;
    d.tc = tc;
    d.number = number;
    d.numberTyped = true;
    d.date = date;
    d.party = QStringLiteral("CREDILED");
    d.noteAccount = QStringLiteral("SALE");
    d.amount = 10;
    return d;
}

// One kind of document: saved once of an old day and once of today, shown again as its window's load
// judges it, and saved again as its window's save does.
struct Document {
    const char *what;
    QString lockWords; // what a clerk is told
    // Saves a new document of that day under a number of its own; its number.
    std::function<QString(const QDateTime &day)> saveNew;
    // The window's load of the saved document: is it locked for the user now?
    std::function<bool(const QString &no, const QDateTime &day)> lockedAtLoad;
    // The window's save of the saved document, loaded before the lock was set.
    std::function<Outcome(const QString &no, const QDateTime &day)> saveAgain;
    // Counts what a save of it writes (its rows and their amounts), to see that a refused save wrote nothing.
    std::function<QString(const QString &no)> rows;
    // What the shop's edit stop tells a clerk of a stored bill; none for the vouchers, which it does not
    // hold.
    QString editStopWords = {};
};

} // namespace

TEST_P(QuestionTableTest, TheLocksAnotherPcSetsHoldAtTheLoadTheAddAndTheSave)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocuments());
    Connection &c = conn();
    // The clerk holds every right to add and change bills and vouchers, as the rights form ticks them.
    QSet<QString> rights = billRights();
    rights << QStringLiteral("VCHADD") << QStringLiteral("VCHMOD") << QStringLiteral("VCHCAN");
    saveTransRights(c, QStringLiteral("clerk"), rights);
    const std::unique_ptr<Connection> otherPc = openSecond();
    const auto setOnOtherPc = [&](const QString &code, const QString &value) {
        saveTunEdits({{code, value}}, otherPc.get());
    };
    const QDateTime now = getServerDate(&c);
    const QDateTime old = now.addDays(-3);
    int numbers = 0;
    const auto next = [&](const char *prefix) {
        return QString::fromLatin1(prefix) + QString::number(++numbers).rightJustified(5, QLatin1Char('0'));
    };
    const auto billRows = [&](const char *tc) {
        return [&c, tc](const QString &no) {
            SqlResult q =
                c.run(QStringLiteral("select count(*), sum(amt), max(lastmod) from bill where billno = ? "
                                     "and tc = ?"),
                      {no, QString::fromLatin1(tc)});
            q.next();
            return q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() + QLatin1Char(' ') +
                   q.value(2).toString();
        };
    };
    // A bill of 1 of A1 in batch B1 at 2.50 (the counter's running bill, but closed), on the day given; an
    // indoor patient's issue or return of it goes on credit, kept out of the hospital's bill.
    const auto billOfA1 = [](TxCode tc, const QString &billNo, const QDateTime &day) {
        SaleBillDraft d = runningBillOfA1(billNo);
        d.tc = tc;
        d.date = day;
        d.runningBill = false;
        return d;
    };
    const auto indoorBillOfA1 = [&billOfA1](IpdKind kind, const QString &billNo, const QDateTime &day) {
        SaleBillDraft d = billOfA1(ipdTxCode(kind), billNo, day);
        d.typeOfSale = SaleKind::Credit;
        d.payChoice = PayChoice::None;
        d.partyCode = QStringLiteral("CREDILED");
        return d;
    };
    const auto voucherRows = [&c](const QString &vcode) {
        SqlResult q =
            c.run(QStringLiteral("select count(*), sum(amt) from accounts where vcode = ?"), {vcode});
        q.next();
        return q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    };
    const auto saleDocument = [&](const char *what, TxCode tc, const char *prefix) {
        return Document{what,
                        QStringLiteral("No Editing of bill is allwed"),
                        [&, tc, prefix](const QDateTime &day) {
                            SaleBillDraft d = billOfA1(tc, next(prefix), day);
                            EXPECT_TRUE(saveSaleBill(d).saved);
                            return d.billNo;
                        },
                        [&](const QString &, const QDateTime &day) { return savedBillLockHolds(day, c); },
                        [&, tc](const QString &no, const QDateTime &day) {
                            SaleBillDraft d = billOfA1(tc, no, day);
                            d.newBill = false;
                            d.loadedStamp = readBillStamp(c, no, tc);
                            return saveSaleBill(d).outcome;
                        },
                        billRows(tc == TxCode::Sale ? "SA" : "SR"),
                        QStringLiteral("No Editing of bill is allwed")};
    };
    const auto indoorDocument = [&](const char *what, IpdKind kind, const char *prefix) {
        return Document{what,
                        QStringLiteral("No Editing/Deletion of bill is allowed"),
                        [&, kind, prefix](const QDateTime &day) {
                            SaleBillDraft d = indoorBillOfA1(kind, next(prefix), day);
                            EXPECT_TRUE(saveIpdBill(d, kind, {}).saved);
                            return d.billNo;
                        },
                        [&](const QString &, const QDateTime &day) { return savedBillLockHolds(day, c); },
                        [&, kind](const QString &no, const QDateTime &day) {
                            SaleBillDraft d = indoorBillOfA1(kind, no, day);
                            d.newBill = false;
                            d.loadedStamp = readBillStamp(c, no, ipdTxCode(kind));
                            return saveIpdBill(d, kind, {}).outcome;
                        },
                        billRows(kind == IpdKind::Issue ? "SA" : "SR"),
                        QStringLiteral("No Editing/Deletion of bill is allowed")};
    };
    const auto purchaseDocument = [&](const char *what, TxCode tc, const char *prefix) {
        return Document{
            what,
            QStringLiteral("This bill is locked and cannot be saved"),
            [&, tc, prefix](const QDateTime &day) {
                PurchaseBillDraft d = purchaseOfA1(tc, next(prefix), day.date());
                EXPECT_TRUE(savePurchaseBill(d).outcome.done);
                return d.billNo;
            },
            [](const QString &, const QDateTime &day) { return PurchaseBillForm::billLocked(day.date()); },
            [&, tc](const QString &no, const QDateTime &day) {
                PurchaseBillDraft d = purchaseOfA1(tc, no, day.date());
                d.newBill = false;
                d.loadedStamp = readBillStamp(c, no, tc);
                return savePurchaseBill(d).outcome;
            },
            billRows(tc == TxCode::Purchase ? "PU" : "PR"),
            QStringLiteral("No Editing of bill is allowed")};
    };
    const auto voucherLocked = [&](const QString &, const QDateTime &day) {
        return VoucherLocks::screenLocked(day.date(), now.date());
    };
    const QString voucherLockWords = QStringLiteral("This voucher is locked and cannot be changed.");
    const auto cashBankDocument = [&](const char *what, bool bank, const char *prefix) {
        return Document{what,
                        voucherLockWords,
                        [&, bank, prefix](const QDateTime &day) {
                            const CashBankDraft d = cashBank(bank, next(prefix), day.date());
                            EXPECT_TRUE(saveCashBank(d, now.date()).outcome.done);
                            return d.vcode;
                        },
                        voucherLocked,
                        [&, bank](const QString &no, const QDateTime &day) {
                            CashBankDraft d = cashBank(bank, no, day.date());
                            d.isNew = false;
                            d.lines.first().line.amt = 20;
                            return saveCashBank(d, now.date()).outcome;
                        },
                        voucherRows};
    };
    const QList<Document> documents = {
        saleDocument("cash sale", TxCode::Sale, "LS"),
        saleDocument("sale return", TxCode::SaleReturn, "LR"),
        indoorDocument("indoor-patient issue", IpdKind::Issue, "LI"),
        indoorDocument("indoor-patient return", IpdKind::Return, "LJ"),
        {"counter sale", QStringLiteral("No Editing of bill is allwed"),
         [&](const QDateTime &day) {
             SaleBillDraft d = runningBillOfA1(next("LC"));
             d.date = day;
             EXPECT_TRUE(saveSaleBill(d).saved);
             return d.billNo;
         },
         [&](const QString &, const QDateTime &day) { return savedBillLockHolds(day, c); },
         [&](const QString &no, const QDateTime &day) {
             SaleBillDraft d = runningBillOfA1(no);
             d.date = day;
             d.newBill = false;
             d.keptLines = 1;
             return saveRunningBill(d, false, runningBillStamp(no, &c)).outcome;
         },
         billRows("SA"), QStringLiteral("No Editing of bill is allwed")},
        purchaseDocument("purchase", TxCode::Purchase, "LP"),
        purchaseDocument("purchase return", TxCode::PurchaseReturn, "LQ"),
        {"journal voucher", voucherLockWords,
         [&](const QDateTime &day) {
             const JournalDraft d = journal(next("LJV"), day.date());
             EXPECT_TRUE(saveJournal(d, now.date()).outcome.done);
             return d.vcode;
         },
         voucherLocked,
         [&](const QString &no, const QDateTime &day) {
             JournalDraft d = journal(no, day.date());
             d.isNew = false;
             d.lines = {voucherLine("D", "CREDILED", 20), voucherLine("C", "CASH", 20)};
             return saveJournal(d, now.date()).outcome;
         },
         voucherRows},
        cashBankDocument("cash voucher", false, "LCP"),
        cashBankDocument("bank voucher", true, "LBP"),
    };
    const struct {
        const char *code;
        const char *value;
        const char *off;
    } locks[] = {{"sylkallprev", "Y", "N"}, {"sylklstnody", "0", "-1"}};
    const struct {
        const char *who;
        QString user;
        UserLevel level;
    } users[] = {{"a clerk", QStringLiteral("clerk"), UserLevel::User},
                 {"a manager", QStringLiteral("chief"), UserLevel::Manager}};
    const QString manager = app().userName;
    // The stored document saved again, as its window's save does: refused in `words` when `held`, nothing
    // written; then Add, a new document saved under the lock, for the clerk too.
    const auto savedAgainAndAdded = [&](const Document &d, const QString &no, const QDateTime &day, bool held,
                                        const QString &words) {
        const QString before = d.rows(no);
        const Outcome saved = d.saveAgain(no, day);
        EXPECT_EQ(saved.done, !held) << "the save";
        if (held) {
            EXPECT_EQ(saved.notices.value(0).text, words);
            EXPECT_EQ(d.rows(no), before) << "nothing written";
        }
        EXPECT_FALSE(d.saveNew(now).isEmpty()) << "the Add";
    };
    for (const auto &lock : locks)
        for (const auto &u : users)
            for (const Document &d : documents) {
                SCOPED_TRACE(std::string(d.what) + ", " + lock.code + " set on another PC, " + u.who);
                const bool held = u.level == UserLevel::User;
                // The documents as the shop had them before the lock, and this PC logged on then.
                for (const auto &l : locks)
                    setOnOtherPc(QString::fromLatin1(l.code), QString::fromLatin1(l.off));
                logOnAs(manager, UserLevel::Manager);
                const QString oldNo = d.saveNew(old);
                ASSERT_FALSE(oldNo.isEmpty());
                logOnAs(u.user, u.level);
                reloadTunVars(&c);
                setOnOtherPc(QString::fromLatin1(lock.code), QString::fromLatin1(lock.value));
                ASSERT_EQ(settingText(QString::fromLatin1(lock.code)), QString::fromLatin1(lock.off))
                    << "this PC's copy of the settings is as it was at the log-on";

                EXPECT_EQ(d.lockedAtLoad(oldNo, old), held) << "the load";
                savedAgainAndAdded(d, oldNo, old, held, d.lockWords);
            }
    for (const auto &l : locks)
        setOnOtherPc(QString::fromLatin1(l.code), QString::fromLatin1(l.off));

    // The edit stop holds every stored bill, old or not: one saved today.
    for (const auto &u : users)
        for (const Document &d : documents) {
            if (d.editStopWords.isEmpty()) continue;
            SCOPED_TRACE(std::string(d.what) + ", editing stopped on another PC, " + u.who);
            const bool held = u.level == UserLevel::User;
            saveStopEdit(*otherPc, false);
            logOnAs(manager, UserLevel::Manager);
            const QString no = d.saveNew(now);
            ASSERT_FALSE(no.isEmpty());
            logOnAs(u.user, u.level);
            saveStopEdit(*otherPc, true);

            EXPECT_EQ(isEditAllowed(c), !held) << "the Edit";
            savedAgainAndAdded(d, no, now, held, d.editStopWords);
        }
    saveStopEdit(*otherPc, false);

    // The lock dates hold everyone, managers too: a voucher or note of a day before "sylmlockdtb" (after
    // "sylmlockdta") is neither saved again nor added.
    const struct {
        const char *what;
        std::function<Outcome(const QDate &day, bool isNew, const QString &no)> save;
    } vouchers[] = {
        {"journal voucher",
         [&](const QDate &day, bool isNew, const QString &no) {
             JournalDraft d = journal(no, day);
             d.isNew = isNew;
             return saveJournal(d, now.date()).outcome;
         }},
        {"cash voucher",
         [&](const QDate &day, bool isNew, const QString &no) {
             CashBankDraft d = cashBank(false, no, day);
             d.isNew = isNew;
             return saveCashBank(d, now.date()).outcome;
         }},
        {"credit note",
         [&](const QDate &day, bool isNew, const QString &no) {
             NoteDraft d = note(TxCode::CreditNote, no, day);
             d.isNew = isNew;
             if (!isNew) d.vcode = loadNote(no, TxCode::CreditNote, &c).vcode;
             return saveNote(d).outcome;
         }},
        {"debit note",
         [&](const QDate &day, bool isNew, const QString &no) {
             NoteDraft d = note(TxCode::DebitNote, no, day);
             d.isNew = isNew;
             if (!isNew) d.vcode = loadNote(no, TxCode::DebitNote, &c).vcode;
             return saveNote(d).outcome;
         }},
    };
    const struct {
        const char *code;
        QDate value;
        QString words;
    } lockDates[] = {
        {"sylmlockdtb", now.date().addDays(-1), QStringLiteral("Transaction is not allowed before ")},
        {"sylmlockdta", now.date().addDays(-5), QStringLiteral("Transaction is not allowed after ")}};
    for (const auto &lock : lockDates)
        for (const auto &u : users)
            for (const auto &v : vouchers) {
                SCOPED_TRACE(std::string(v.what) + ", " + lock.code + " set on another PC, " + u.who);
                setOnOtherPc(QStringLiteral("sylmlockdtb"), QString());
                setOnOtherPc(QStringLiteral("sylmlockdta"), QString());
                logOnAs(manager, UserLevel::Manager);
                const QString no = next("LD");
                ASSERT_TRUE(v.save(old.date(), true, no).done);
                logOnAs(u.user, u.level);
                reloadTunVars(&c);
                setOnOtherPc(QString::fromLatin1(lock.code), lock.value.toString(Qt::ISODate));
                EXPECT_FALSE(chkLockDates(old)) << "the load";
                for (const bool isNew : {false, true}) {
                    const Outcome saved = v.save(old.date(), isNew, isNew ? next("LD") : no);
                    EXPECT_FALSE(saved.done) << (isNew ? "the Add" : "the save");
                    EXPECT_TRUE(saved.notices.value(0).text.startsWith(lock.words))
                        << saved.notices.value(0).text.toStdString();
                }
            }
    logOnAs(manager, UserLevel::Manager);
}

// The Edit of a stored bill in its window, by its button, once another PC has stopped all editing: a clerk
// is refused in the window's words and the bill stays shown, not in entry; a manager passes and edits it.
TEST_P(QuestionTableTest, TheEditStopAnotherPcSetsRefusesTheEditOfAClerkInTheBillWindows)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocuments());
    showActive(&window());
    cashSaleDefaults();
    saveTransRights(conn(), QStringLiteral("clerk"), billRights());
    const std::unique_ptr<Connection> otherPc = openSecond();
    const QString manager = app().userName;
    // A stored bill of the window shown by Back, and its Edit pressed: whether it opened for entry.
    const auto editedIn = [&](auto *kind, const char *menu, const QString &billNo) {
        auto *f = openByMenu<std::remove_pointer_t<decltype(kind)>>(menu);
        EXPECT_NE(f, nullptr);
        if (!f) return false;
        for (int i = 0; i < 5 && f->billNoBox()->text() != billNo; ++i)
            pressButton(f, "CMDBack");
        EXPECT_EQ(f->billNoBox()->text(), billNo);
        pressButton(f, "CMDEdit");
        return f->isEntryMode();
    };
    const struct {
        const char *what;
        std::function<bool()> edited;
        QString words;
    } windows[] = {
        {"cash sale",
         [&] { return editedIn(static_cast<SaleBillForm *>(nullptr), "mnusale", QStringLiteral("CS00001")); },
         QStringLiteral("No Editing of bill is allwed")},
        {"purchase",
         [&] {
             return editedIn(static_cast<PurchaseBillForm *>(nullptr), "mnupurchase",
                             QStringLiteral("PU00001"));
         },
         QStringLiteral("No Editing of bill is allowed")},
    };
    for (const auto &w : windows)
        for (const bool clerk : {true, false}) {
            SCOPED_TRACE(std::string(w.what) + (clerk ? ", a clerk" : ", a manager"));
            const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
            logOnAs(clerk ? QStringLiteral("clerk") : manager, clerk ? UserLevel::User : UserLevel::Manager);
            saveStopEdit(*otherPc, true);
            if (clerk) prompt.expectMessage(w.words);
            EXPECT_EQ(w.edited(), !clerk);
            EXPECT_TRUE(prompt.allAnswered());
            saveStopEdit(*otherPc, false);
            closeNewWindows(before);
            settle();
        }
    logOnAs(manager, UserLevel::Manager);
}

// The settings a save decides by, changed through System Tuning's writer on another PC after this one logged
// on, decide this PC's next save of each window: the counters number a bill typed without a number (without
// them it is refused).
TEST_P(QuestionTableTest, TheSettingsAnotherPcSetsDecideEachWindowsNextSave)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocuments());
    Connection &c = conn();
    const std::unique_ptr<Connection> otherPc = openSecond();
    const QDate today = getServerDate(&c).date();
    // Whether a new bill typed without a number was saved under one.
    const auto numbered = [](bool saved) {
        return saved ? QStringLiteral("numbered") : QStringLiteral("refused");
    };
    const std::function<QString()> sale = [&] {
        SaleBillDraft d = runningBillOfA1(QString());
        d.runningBill = false;
        return numbered(saveSaleBill(d).saved);
    };
    const std::function<QString()> purchase = [&] {
        PurchaseBillDraft d = purchaseOfA1(TxCode::Purchase, QString(), today);
        return numbered(savePurchaseBill(d).outcome.done);
    };
    const struct {
        const char *what;
        const char *code;
        const char *logOn;
        const char *otherPc;
        const std::function<QString()> &save;
        const char *did;
    } cases[] = {
        {"cash sale", "syusecontr", "N", "Y", sale, "numbered"},
        {"cash sale", "syusecontr", "Y", "N", sale, "refused"},
        {"purchase", "syusecontr", "N", "Y", purchase, "numbered"},
        {"purchase", "syusecontr", "Y", "N", purchase, "refused"},
    };
    for (const auto &k : cases) {
        const QString code = QString::fromLatin1(k.code);
        SCOPED_TRACE(std::string(k.what) + ", " + k.code + " " + k.logOn + " -> " + k.otherPc);
        // This PC logs on with one value; the other PC then sets another.
        saveTunEdits({{code, QString::fromLatin1(k.logOn)}}, otherPc.get());
        expectQuiet(loadTunVars(&c));
        saveTunEdits({{code, QString::fromLatin1(k.otherPc)}}, otherPc.get());
        ASSERT_EQ(settingText(code), QString::fromLatin1(k.logOn)) << "this PC's copy is the log-on's";
        EXPECT_EQ(k.save().toStdString(), k.did);
    }
}
