// OK on the purchase form saves the keyed bill; the change-number window refuses blank and taken numbers.
#include "PurchaseFormFixture.h"

#include "UiTest.h"
#include "admin/settings/EditLock.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/TxCode.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/Prepare.h"
#include "purchase/forms/NewBillNoDialog.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "purchase/forms/PurchaseSaveAsking.h"
#include "stock/BillItems.h"
#include "ui/controls/DateBox.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

using namespace drav;
using namespace drav::test;

// Plays the purchase bill form and its change-number window through key presses, then checks both
// what the boxes show and the rows left in bill, billtr, item and accounts. Bills to be loaded are
// mostly stored first with savePurchaseBillAsking or plain SQL, so that loading is tested apart
// from keying. Each message a step should raise is queued on `prompt` before the key that raises
// it, and prompt.allAnswered() then shows that nothing queued was left over. The lock settings set
// by tune() and the user held in app() decide what Add, Edit, Delete and Bill Cancel allow, so a
// test sets them before the press they matter to.
class PurchaseSaveForm : public PurchaseFormTest {};

// A bill of SUPP's of `qty` of A1 (batch N1) at 5 into PURCH.
PurchaseBillDraft billOfA1(TxCode tc, const QString &no, const QDate &date, double qty)
{
    // The three totals are set to the one line's amount, with no heads: a qty of 10 gives 10 * 5 =
    // 50 throughout. A caller that changes the line afterwards must set the totals again too.
    PurchaseBillDraft d;
    d.tc = tc;
    d.billNo = no;
    d.date = date;
    d.partyCode = "SUPP";
    d.partyName = "Ledger SUPP";
    d.purchaseAccount = "PURCH";
    BillItemRow r;
    r.icode = "A1";
    r.desc = "Paracetamol";
    r.batchNo = "N1";
    r.qty = qty;
    r.rate = 5;
    r.amt = qty * 5;
    d.lines << r;
    d.grossAmount = d.amount = d.finalAmount = r.amt;
    return d;
}

TEST_P(PurchaseSaveForm, F11SavesTheKeyedBillAndLeavesTheFormFresh)
{
    auto f = open("PURC");
    QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
    ASSERT_TRUE(f->isEntryMode());
    EXPECT_EQ(f->billNoBox()->text(), "PU00001");
    f->vendorBox()->setText("SUPP");
    f->accountBox()->setText("PURCH");
    keyLine(*f, 1, "A1", "4", "25");
    keyLine(*f, 2, "B2", "2", "50");
    // 4 * 25 + 2 * 50 = 200; the same figure is looked for in the bill row and in the party's
    // posting below.
    EXPECT_EQ(f->netBox()->text(), "200.00");

    // F11 goes to the form itself, not to a button, so this also covers the key as a way to OK.
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_FALSE(f->isEntryMode());
    // An empty number box is the sign of a fresh form; a test that needs the number later has to
    // read it before the save.
    EXPECT_TRUE(f->billNoBox()->text().isEmpty());
    EXPECT_EQ(count("bill", "billno = 'PU00001' and tc = 'PU' and ri = 'R' and ramt = 200"), 1);
    EXPECT_EQ(count("billtr", "billno = 'PU00001' and tc = 'PU'"), 2);
    // Just the 4 bought now are in stock, so the save has moved the item's balance once.
    EXPECT_EQ(scalar("SELECT balance FROM item WHERE code = 'A1'"), 4);
    // The party is credited with the whole 200, not line by line: one row, though the bill has two
    // lines.
    EXPECT_EQ(count("accounts", "billno = 'PU00001' and acode = 'SUPP' and drcr = 'C' and amt = 200"), 1);

    // The next Add proposes the number after it.
    QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
    // The first bill is in the table by now, so the proposal moves from PU00001 to PU00002.
    EXPECT_EQ(f->billNoBox()->text(), "PU00002");

    // OK refuses a bill without a party, keeping what was typed.
    keyLine(*f, 1, "A1", "1", "25");
    prompt.expectMessage("Cannot leave the client field blank");
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_TRUE(f->isEntryMode());
    EXPECT_EQ(count("bill", "billno = 'PU00002'"), 0);
    EXPECT_NE(f->bill().findLine(1), nullptr);
}

TEST_P(PurchaseSaveForm, ChangeNumberWindowRefusesBlankAndTakenNumbers)
{
    // The row goes straight into the table, so the window has a taken number to find without any
    // form having saved it.
    rows::bill("PU5", "PU").insert(conn());
    NewBillNoDialog d("PU5", "PU");
    showActive(&d);
    EXPECT_EQ(d.findChild<QLabel *>("Label1")->text(), "Previous No PU5");
    QLineEdit *box = d.numberBox();
    auto *change = d.findChild<QPushButton *>("Command1");
    prompt.expectMessage("Please enter Billno ");
    QTest::keyClick(change, Qt::Key_Space);
    EXPECT_FALSE(d.flag());
    // The focus is back in the box after the refusal, so the user can type the number at once.
    EXPECT_TRUE(box->hasFocus());
    prompt.expectMessage("Sorry this number already exists");
    // PU5 is the very number being changed, and it counts as taken like any other that the code
    // has.
    typeKeys(box, "PU5");
    QTest::keyClick(change, Qt::Key_Space);
    EXPECT_FALSE(d.flag());
    // A number another code has is free for this one.
    rows::bill("PU6", "PR").insert(conn());
    // Emptied first, so that the number typed next stands alone.
    box->clear();
    typeKeys(box, "PU6");
    QTest::keyClick(change, Qt::Key_Space);
    EXPECT_TRUE(d.flag());
    // The new number is read only once flag() is true; flag() is what tells a caller that the
    // change was accepted.
    EXPECT_EQ(d.newBillNo(), "PU6");
}

// A saved bill comes back as it was stored: header, lines with the free quantity apart, expiry, heads; saved
// again unchanged, no row moves; an old bill is locked against saving until Add.
TEST_P(PurchaseSaveForm, LoadedBillComesBackAndResavesUnchanged)
{
    // The two lock settings are put at their open values, -1 for the day limit and N for all
    // earlier bills, so that Edit is free in the first half. The expiry setting is what the
    // "Mar/2027" check below goes with.
    tune({{"syUseMYExp", "Y"}, {"sylklstnody", "-1"}, {"sylkallprev", "N"}});
    addHead("PU", 1, {.code = "FRT", .drCr = "C"});
    PurchaseBillDraft d = billOfA1(TxCode::Purchase, "PU00004", QDate::currentDate(), 10);
    BillItemRow &r = d.lines.first();
    r.qty = 10; // 8 bought and 2 free
    r.freeQty = 2;
    // Only the 8 bought are charged: 8 * 5 = 40, not the 50 that billOfA1 worked out for all 10.
    r.amt = 40;
    // The form shows just month and year, while the snapshot holds the stored expdt. A resave that
    // rebuilt the date from "Mar/2027" with another day would therefore be caught.
    r.expiryDate = QDateTime(QDate(2027, 3, 15), QTime(0, 0));
    TotalsHead frt;
    frt.code = "FRT";
    frt.type = "N";
    frt.drCr = "C";
    // A head of zero leaves the bill at 40, yet the bill still carries a head that loading and
    // resaving have to cope with.
    frt.amount = 0;
    d.heads << frt;
    d.exciseShown = true;
    d.extras.exciseOn = "MRP";
    // Set again because the line's amount changed after billOfA1 had put 50 in all three.
    d.grossAmount = d.amount = d.finalAmount = 40;
    ASSERT_TRUE(savePurchaseBillAsking(d, &conn()));
    // Turns the bill's lines, A1's stock and the bill's postings into one list of texts, a row to
    // an entry with its cells joined by '|'. Comparing two such lists shows a changed cell as well
    // as a row added or lost.
    const auto snapshot = [this] {
        QStringList rows;
        for (const char *sql :
             {"select icode, qty, freeitemqty, rate, amt, codefld1, expdt from billtr where "
              "billno = 'PU00004' and tc = 'PU'",
              "select balance from item where code = 'A1'",
              "select acode, drcr, amt from accounts where billno = 'PU00004'"}) {
            SqlResult q = conn().run(QString::fromLatin1(sql));
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << q.value(i).toString().trimmed();
                rows << cells.join('|');
            }
        }
        return rows;
    };
    // Taken before the form exists, so it is the state as stored and not as the form rewrote it.
    const QStringList before = snapshot();

    auto f = std::make_unique<PurchaseBillForm>();
    // The unique_ptr owns the form. If Qt also deleted it on close, it would be destroyed twice;
    // the other tests that build the form by hand turn this off for the same reason.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    // The request has to be in place before load(), which reads the window type and the bill to
    // show from it.
    f->setRequest({{"ftype", "PURC"}, {"billno", "PU00004"}});
    ASSERT_TRUE(f->load());
    showActive(f.get());
    EXPECT_FALSE(f->isAddMode());
    EXPECT_FALSE(f->isLocked());
    EXPECT_EQ(f->vendorBox()->text(), "SUPP");
    EXPECT_EQ(f->accountBox()->text(), "PURCH");
    EXPECT_EQ(f->findChild<QLineEdit *>("texdutyon")->text(), "MRP");
    PurchaseBill &b = f->bill();
    EXPECT_EQ(b.text(1, "icode"), "A1");
    // Stored as qty 10 with 2 free, shown as 10 - 2 = 8 beside the 2. The save has to add them up
    // again, or the stored qty would drop to 8.
    EXPECT_EQ(b.text(1, "qty"), "8");
    EXPECT_EQ(b.text(1, "FreeItemQty"), "2");
    // The expiry is checked only where the grid has such a column; without one there is nothing to
    // read.
    if (b.hasColumn("expdt")) {
        EXPECT_EQ(b.text(1, "expdt"), "Mar/2027");
    }
    EXPECT_EQ(f->netBox()->text(), "40.00");

    QTest::keyClick(f->findChild<QPushButton *>("CMDEdit"), Qt::Key_Space);
    ASSERT_TRUE(f->isEntryMode());
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_FALSE(f->isEntryMode());
    // Nothing was typed between Edit and F11, so any difference comes from the load or the save:
    // stock counted twice, a posting doubled, or the free quantity lost.
    EXPECT_EQ(snapshot(), before);
    // exdutyut is not among the snapshot's columns, so the "MRP" put in the draft is looked up
    // here by itself.
    EXPECT_EQ(count("bill", "billno = 'PU00004' and exdutyut = 'MRP'"), 1);

    // A bill dated before the open days is locked for a clerk (a manager passes the lock): Edit refuses it,
    // the bill left as shown; Add clears the lock.
    saveTransRights(conn(), QStringLiteral("clerk"),
                    {QStringLiteral("PURADD"), QStringLiteral("PURMOD"), QStringLiteral("PURCAN")});
    // The clerk has just been given the add, modify and cancel rights, so the refusals that follow
    // come from the lock and not from a missing right.
    app().userName = QStringLiteral("clerk");
    app().userLevel = UserLevel::User;
    // With 0 only today's bills stay open. The bill is still of today here, hence the move to
    // three days ago that follows.
    tune({{"sylklstnody", "0"}});
    conn().execute("update bill set date = ? where billno = 'PU00004'",
                   {QDateTime(QDate::currentDate().addDays(-3), QTime(0, 0))});
    // Loaded again because the date was changed behind the form's back; the lock is judged on the
    // bill as loaded.
    ASSERT_TRUE(f->loadBill("PU00004"));
    EXPECT_TRUE(f->isLocked());
    prompt.expectMessage("No Editing of bill is allwed");
    QTest::keyClick(f->findChild<QPushButton *>("CMDEdit"), Qt::Key_Space);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(f->isEntryMode());
    // The snapshot leaves out the bill's date, so moving the date by SQL does not disturb the
    // comparison.
    EXPECT_EQ(snapshot(), before);
    prompt.expectMessage("This bill is locked and cannot be deleted");
    // The clerk does hold PURCAN, so it is the lock that stops Delete, with a message of its own.
    QTest::keyClick(f->findChild<QPushButton *>("CMDDelete"), Qt::Key_Space);
    EXPECT_EQ(count("bill", "billno = 'PU00004'"), 1);
    QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
    // The lock belongs to the bill that was shown. Add starts a new one, so OK has to be usable
    // again.
    EXPECT_FALSE(f->isLocked());
    EXPECT_TRUE(f->findChild<QPushButton *>("CMDOK")->isEnabled());
}

// Edit of a bill the old-entry lock holds is refused at Edit in the purchase and purchase return windows, as
// the sale windows refuse it: in words, the bill left as shown with nothing to type into, whether the lock
// held when the bill was shown or another PC set it since. A manager passes the lock.
TEST_P(PurchaseSaveForm, EditOfABillTheOldEntryLockHoldsIsRefusedAtEdit)
{
    // Opened while the two old bills are stored; each round below then sets the lock it wants.
    tune({{"sylklstnody", "-1"}, {"sylkallprev", "N"}});
    const QDate threeDaysAgo = QDate::currentDate().addDays(-3);
    // Returns nothing because ASSERT_TRUE leaves by a plain return, which compiles only in a
    // function without a result.
    const auto saved = [&](TxCode tc, const char *no, double qty) {
        PurchaseBillDraft d = billOfA1(tc, QString::fromLatin1(no), threeDaysAgo, qty);
        ASSERT_TRUE(savePurchaseBillAsking(d, &conn()));
    };
    // The purchase of 10 goes in first, so that the return of 1 comes out of goods that are there.
    saved(TxCode::Purchase, "PU00001", 10);
    saved(TxCode::PurchaseReturn, "PR00001", 1);
    // PUR rights serve the purchase window and PRE rights the return window. With both given, the
    // lock is the only thing left that can refuse the clerk.
    saveTransRights(conn(), QStringLiteral("clerk"),
                    {QStringLiteral("PURADD"), QStringLiteral("PURMOD"), QStringLiteral("PREADD"),
                     QStringLiteral("PREMOD")});
    // Writes the setting over a second connection rather than with tune(), as another machine
    // would. To refuse, Edit has to find the new value by itself after the bill is already on
    // screen.
    const auto lockOnAnotherPc = [&](const char *code, const char *value) {
        const std::unique_ptr<Connection> other = openSecond();
        saveTunEdits({{QString::fromLatin1(code), QString::fromLatin1(value)}}, other.get());
    };
    // Each case fills one of the two steps and leaves the other empty: the lock is set either
    // before the window opens or once the bill is shown. Both steps are always called, so neither
    // may be left without a function.
    const struct {
        const char *what;
        std::function<void()> lockBeforeShown, lockAfterShown;
    } locks[] = {
        {"every earlier bill locked",
         [&] {
             tune({{"sylkallprev", "Y"}});
         },
         [] {}},
        {"bills older than today locked",
         [&] {
             tune({{"sylklstnody", "0"}});
         },
         [] {}},
        {"every earlier bill locked on another PC once the bill is shown", [] {},
         [&] { lockOnAnotherPc("sylkallprev", "Y"); }},
    };
    const struct {
        const char *window, *billNo;
    } windows[] = {{"PURC", "PU00001"}, {"PURCRETU", "PR00001"}};
    for (const auto &window : windows)
        for (const auto &lock : locks)
            for (const bool manager : {false, true}) {
                // 2 windows * 3 locks * 2 users make 12 rounds; the trace names the one that
                // failed.
                SCOPED_TRACE(std::string(window.window) + ", " + lock.what + (manager ? ", a manager" : ""));
                // The round before left its lock in the settings. Without this reset the "once the
                // bill is shown" case would start out locked already.
                tune({{"sylklstnody", "-1"}, {"sylkallprev", "N"}});
                // The user is set before the window opens, so the whole round, loading included,
                // runs as that user.
                app().userName = manager ? QStringLiteral("admin") : QStringLiteral("clerk");
                app().userLevel = manager ? UserLevel::Manager : UserLevel::User;
                lock.lockBeforeShown();
                auto f = open(window.window);
                ASSERT_TRUE(f->loadBill(window.billNo));
                lock.lockAfterShown();
                // A manager expects no message at all, so a prompt is queued for the clerk alone;
                // one left unanswered would fail allAnswered() below.
                if (!manager) prompt.expectMessage("No Editing of bill is allwed");
                QTest::keyClick(f->findChild<QPushButton *>("CMDEdit"), Qt::Key_E, Qt::AltModifier);
                EXPECT_TRUE(prompt.allAnswered());
                EXPECT_EQ(f->isEntryMode(), manager) << "refused at Edit, not at the save";
                // OK has to follow the entry mode: were it enabled after a refusal, a locked bill
                // could still be sent to the save.
                EXPECT_EQ(f->findChild<QPushButton *>("CMDOK")->isEnabled(), manager);
                // The manager's round is still in edit, so it is ended before the form goes out of
                // scope.
                if (manager) f->cancelEntry();
            }
}

// A saved bill shown again reads as it was keyed: each figure of its lines with the same decimals (an
// amount "180.00", a rate "22.50"), not as the database holds it ("180", "22.5").
TEST_P(PurchaseSaveForm, AReloadedLineShowsItsFiguresAsKeyed)
{
    auto f = open("PURC");
    QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
    ASSERT_TRUE(f->isEntryMode());
    f->vendorBox()->setText("SUPP");
    f->accountBox()->setText("PURCH");
    // 8 * 22.5 = 180, which the grid has to show as "180.00" while the database may give back a
    // bare 180.
    keyLine(*f, 1, "A1", "8", "22.5");
    PurchaseBill &b = f->bill();
    ASSERT_EQ(b.text(1, "amt"), "180.00");
    // Texts by field name, read before F11 because the save empties the form. Only columns of type
    // "N" are taken, as the decimals are what this test is about.
    QMap<QString, QString> keyed;
    for (const BillGridColumn &c : b.columns().items())
        if (c.type == QLatin1String("N")) keyed.insert(c.fieldName, b.text(1, c.fieldName));
    // Kept now, since the number box is blank once the bill is saved.
    const QString billNo = f->billNoBox()->text();
    QTest::keyClick(f.get(), Qt::Key_F11);
    ASSERT_FALSE(f->isEntryMode());
    // Loads into the same form, so `b` still refers to its bill and now reads the reloaded line.
    ASSERT_TRUE(f->loadBill(billNo));
    for (auto it = keyed.cbegin(); it != keyed.cend(); ++it)
        EXPECT_EQ(b.text(1, it.key()), it.value()) << it.key().toStdString();
}

// A bill brought in by the year-end copy or an import carries header columns the form may have no box for;
// loading it and saving it again keeps every one of them, on a purchase and on a return.
TEST_P(PurchaseSaveForm, EditKeepsTheHeaderColumnsOfTheLoadedBill)
{
    tune({{"sylklstnody", "-1"}, {"sylkallprev", "N"}});
    // One list serves the select both before and after the edit, so the cells compare position by
    // position.
    const char *columns =
        "challanno, challandate, ORDERNO, orderdate, SUPPLNAME, ADD1, ADD2, ADD3, DESPTHRU, "
        "DESTINATION, paccesse, pdutyut, prg23d, pident, pcessrate, pcessamt";
    // Each pair is a window type and the code its bills carry. Both bills are called K1 and differ
    // only by code, so every query below has to name tc too. The purchase goes first, and its 2 of
    // A1 are what the return then sends back.
    for (const auto &[ftype, tc] : {std::pair{"PURC", "PU"}, std::pair{"PURCRETU", "PR"}}) {
        SCOPED_TRACE(tc);
        PurchaseBillDraft d = billOfA1(*txCodeFrom(QString::fromLatin1(tc)), "K1", QDate::currentDate(), 2);
        d.lines.first().desc.clear();
        ASSERT_TRUE(savePurchaseBillAsking(d, &conn()));
        // What the copy or import wrote besides.
        conn().execute(
            QStringLiteral(
                "update bill set challanno = 'CH-7', challandate = ?, ORDERNO = 'OR-3', orderdate = "
                "?, SUPPLNAME = 'Sun Pharma', ADD1 = 'Plot 4', ADD2 = 'Phase II', ADD3 = 'Baroda', "
                "DESPTHRU = 'Road', DESTINATION = 'Pune', paccesse = 1234.5, pdutyut = 2.25, prg23d "
                "= 'RG-9', pident = 'Blue caps', pcessrate = 2, pcessamt = 24.69 where billno = 'K1' "
                "and tc = ?"),
            {QDateTime(QDate(2024, 3, 2), QTime(0, 0)), QDateTime(QDate(2024, 2, 20), QTime(0, 0)),
             QString::fromLatin1(tc)});
        // Gives the 16 header cells as trimmed text. No row gives an empty list and two rows would
        // give 32 cells.
        const auto header = [&] {
            QStringList cells;
            SqlResult q = conn().run(QStringLiteral("select %1 from bill where billno = 'K1' and tc = ?")
                                         .arg(QString::fromLatin1(columns)),
                                     {QString::fromLatin1(tc)});
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    cells << q.value(i).toString().trimmed();
            return cells;
        };
        const QStringList before = header();
        // Exactly one row of 16 cells. Without this check two empty lists would compare equal at
        // the end and the test would pass on nothing.
        ASSERT_EQ(before.size(), 16);

        auto f = std::make_unique<PurchaseBillForm>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->setRequest({{"ftype", QString::fromLatin1(ftype)}, {"billno", "K1"}});
        ASSERT_TRUE(f->load());
        showActive(f.get());
        QTest::keyClick(f->findChild<QPushButton *>("CMDEdit"), Qt::Key_Space);
        ASSERT_TRUE(f->isEntryMode());
        // Saved with nothing typed, so a column the form has no box for survives only if the load
        // carried it along to the save.
        QTest::keyClick(f.get(), Qt::Key_F11);
        EXPECT_FALSE(f->isEntryMode());
        EXPECT_EQ(header(), before);
        // Checks two values against what was written, not just before against after. The 24.69 is
        // 2 per cent of the 1234.5 in paccesse, so a resave that worked the cess out afresh would
        // arrive at the same figure.
        EXPECT_EQ(count("bill", QStringLiteral("billno = 'K1' and tc = '%1' and SUPPLNAME = 'Sun Pharma' and "
                                               "pcessamt = 24.69")
                                    .arg(QString::fromLatin1(tc))),
                  1);
    }
}

// With challans and orders asked for, the challan and order dates are typed beside their numbers, saved to
// the bill, shown again when it is loaded and kept or changed by an edit.
TEST_P(PurchaseSaveForm, ChallanAndOrderDatesAreTypedSavedAndReloaded)
{
    // The first two settings make the form ask for challan and order; the other two keep the locks
    // off, so that the bill can be edited afterwards.
    tune({{"syisaskchl", "Y"}, {"syisaskord", "Y"}, {"sylklstnody", "-1"}, {"sylkallprev", "N"}});
    // Number, date, number, date, with the dates in ISO form so that the comparison does not hang
    // on how a box or a database writes them. If the bill is missing the list is empty.
    const auto dates = [this] {
        SqlResult q = conn().run(
            QStringLiteral("select challanno, challandate, orderno, orderdate from bill where billno = "
                           "'PU00001' and tc = 'PU'"));
        QStringList cells;
        if (q.next())
            cells << q.value(0).toString().trimmed() << toDateTime(q.value(1)).date().toString(Qt::ISODate)
                  << q.value(2).toString().trimmed() << toDateTime(q.value(3)).date().toString(Qt::ISODate);
        return cells;
    };
    // The focus has to arrive before the keys do: the closing tab in `keys` moves on from the box
    // that holds it, and settle() lets the focus change take effect first.
    const auto typeInto = [](PurchaseBillForm &f, const char *name, const QString &keys) {
        auto *box = f.findChild<QLineEdit *>(QString::fromLatin1(name));
        box->setFocus();
        settle();
        typeKeys(box, keys);
    };
    {
        auto f = open("PURC");
        QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
        ASSERT_TRUE(f->isEntryMode());
        f->vendorBox()->setText("SUPP");
        f->accountBox()->setText("PURCH");
        keyLine(*f, 1, "A1", "4", "25");
        typeInto(*f, "tchallan", "CH-9\t");
        // Tab goes from the number to its date.
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "tchdate");
        // Typed without separators, day first: 05032024 is 5 March 2024, not 3 May. The order date
        // below is typed with slashes, so both ways are covered.
        typeKeys(QApplication::focusWidget(), "05032024\t");
        typeInto(*f, "torder", "OR-4\t");
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "todate");
        typeKeys(QApplication::focusWidget(), "01/03/2024\t");
        QTest::keyClick(f.get(), Qt::Key_F11);
        EXPECT_FALSE(f->isEntryMode());
    }
    // The first form is gone with its block, and what counts is read from the table. The form
    // built next can therefore know the dates only from there.
    EXPECT_EQ(dates(), (QStringList{"CH-9", "2024-03-05", "OR-4", "2024-03-01"}));

    auto f = std::make_unique<PurchaseBillForm>();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->setRequest({{"ftype", "PURC"}, {"billno", "PU00001"}});
    ASSERT_TRUE(f->load());
    showActive(f.get());
    EXPECT_EQ(f->findChild<DateBox *>("tchdate")->value().date(), QDate(2024, 3, 5));
    EXPECT_EQ(f->findChild<DateBox *>("todate")->value().date(), QDate(2024, 3, 1));
    // An edit that leaves the dates keeps them; one that types a new challan date saves it.
    QTest::keyClick(f->findChild<QPushButton *>("CMDEdit"), Qt::Key_Space);
    ASSERT_TRUE(f->isEntryMode());
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_EQ(dates(), (QStringList{"CH-9", "2024-03-05", "OR-4", "2024-03-01"}));
    // The save left the form blank, so the bill is loaded again before the second edit.
    ASSERT_TRUE(f->loadBill("PU00001"));
    QTest::keyClick(f->findChild<QPushButton *>("CMDEdit"), Qt::Key_Space);
    ASSERT_TRUE(f->isEntryMode());
    typeInto(*f, "tchdate", "07/03/2024\t");
    QTest::keyClick(f.get(), Qt::Key_F11);
    EXPECT_FALSE(f->isEntryMode());
    // Only the challan date has moved, from the 5th to the 7th; the order's number and date stay
    // although the same save wrote them.
    EXPECT_EQ(dates(), (QStringList{"CH-9", "2024-03-07", "OR-4", "2024-03-01"}));
}

// Leaving the number box on a saved bill's number offers to show it.
TEST_P(PurchaseSaveForm, ExistingNumberOffersTheSavedBill)
{
    // A header alone, without lines or amounts, is enough here: the test looks at the number and
    // at who the party is.
    PurchaseBillDraft d;
    d.billNo = "PU00009";
    d.date = QDate::currentDate();
    d.partyCode = "SUPP";
    d.purchaseAccount = "PURCH";
    ASSERT_TRUE(savePurchaseBillAsking(d, &conn()));
    // No comes first because the Yes round ends by deleting the bill, which both rounds need.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        auto f = std::make_unique<PurchaseBillForm>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->setRequest({{"ftype", "PURC"}});
        ASSERT_TRUE(f->load());
        showActive(f.get());
        QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
        f->billNoBox()->setFocus();
        // Add has already put a proposed number in the box, so it goes before the taken one is
        // typed.
        f->billNoBox()->clear();
        typeKeys(f->billNoBox(), "PU00009");
        prompt.expectMessage("The code alredy exists Do you wish to see the existing record", answer);
        // Moving the focus away is what sets off the look-up, so the question must be queued
        // before this line.
        f->vendorBox()->setFocus();
        settle();
        const bool shown = answer == Answer::Yes;
        // Yes leaves add mode and shows the saved bill with its party. No stays in entry with the
        // party box still empty.
        EXPECT_EQ(f->isAddMode(), !shown);
        EXPECT_EQ(f->isEntryMode(), !shown);
        EXPECT_EQ(f->vendorBox()->text(), shown ? "SUPP" : "");
        // After No there is no saved bill on screen to delete, so the rest belongs to the Yes
        // round.
        if (!shown) continue;
        // Delete asks first; No keeps the bill, Yes deletes it.
        prompt.expectMessage("Are you sure You want to delete this bill", Answer::No);
        QTest::keyClick(f->findChild<QPushButton *>("CMDDelete"), Qt::Key_Space);
        EXPECT_EQ(count("bill", "billno = 'PU00009'"), 1);
        // Two messages for one press, the question and then the notice, queued in the order they
        // appear.
        prompt.expectMessage("Are you sure You want to delete this bill", Answer::Yes);
        prompt.expectMessage("Record Deleted");
        QTest::keyClick(f->findChild<QPushButton *>("CMDDelete"), Qt::Key_Space);
        EXPECT_EQ(count("bill", "billno = 'PU00009'"), 0);
        EXPECT_TRUE(f->billNoBox()->text().isEmpty());
    }
}

// Bill Cancel asks for the right first, then for a bill, refuses a cancelled, locked or partly sold one, asks
// and wants a reason; the cancelled bill then shows as such.
TEST_P(PurchaseSaveForm, BillCancelInItsOrder)
{
    tune({{"sylklstnody", "-1"}, {"sylkallprev", "N"}});
    // 6 of A1 at 5, an amount of 30. The days back let one helper store both today's bills and the
    // old one for the lock check.
    const auto save = [this](const char *no, int daysBack) {
        PurchaseBillDraft d =
            billOfA1(TxCode::Purchase, QString::fromLatin1(no), QDate::currentDate().addDays(-daysBack), 6);
        ASSERT_TRUE(savePurchaseBillAsking(d, &conn()));
    };
    save("PU00011", 0);
    // EXPECT_TRUE rather than ASSERT_TRUE, because the lambda returns the form and ASSERT cannot
    // leave a function that has a result. An empty number opens the window with no bill shown.
    const auto openOn = [](const QString &no) {
        auto f = std::make_unique<PurchaseBillForm>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->setRequest({{"ftype", "PURC"}, {"billno", no}});
        EXPECT_TRUE(f->load());
        showActive(f.get());
        return f;
    };
    // Queues an answer for the reason window: it types the text, presses OK and hands back the
    // window's result. `reason` is captured by copy because the handler runs later, when reasonIs
    // has already returned.
    const auto reasonIs = [this](const QString &reason) {
        prompt.expectModal(QStringLiteral("FrmGetNarration"), [reason](QObject *o) {
            auto *n = qobject_cast<NarrationForm *>(o);
            EXPECT_EQ(n->captionLabel()->text(), "Reason For Cancel");
            QTest::keyClicks(n->narrationBox(), reason);
            n->okButton()->click();
            return n->result();
        });
    };

    // A clerk without the cancel right is refused before the empty number is looked at.
    auto empty = openOn({});
    app().userLevel = UserLevel::User;
    // This user has been given no rights yet, and no bill is shown either. Only the message about
    // the right is expected, which fixes the order of the two checks.
    app().userName = QStringLiteral("CLERK");
    prompt.expectMessage("Sorry you are not allowed this Transaction");
    QTest::keyClick(empty->billCancelButton(), Qt::Key_Space);
    EXPECT_TRUE(prompt.allAnswered());
    // The same press by a manager gets past the right and reaches the check for a bill.
    app().userLevel = UserLevel::Manager;
    prompt.expectMessage("Please select the Bill to be cancelled");
    QTest::keyClick(empty->billCancelButton(), Qt::Key_Space);

    auto f = openOn("PU00011");
    // After No nothing more is queued: the reason is not asked for.
    prompt.expectMessage("Are you sure you want to cancel Bill", Answer::No);
    QTest::keyClick(f->billCancelButton(), Qt::Key_Space);
    prompt.expectMessage("Are you sure you want to cancel Bill", Answer::Yes);
    // Three blanks count as no reason at all, so the cancel stops after the question and the bill
    // stays valid.
    reasonIs("   ");
    prompt.expectMessage("Please provide reason for cancellation");
    QTest::keyClick(f->billCancelButton(), Qt::Key_Space);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(count("bill", "billno = 'PU00011' and cancelbill = 1"), 0);

    prompt.expectMessage("Are you sure you want to cancel Bill", Answer::Yes);
    reasonIs("damaged strips");
    prompt.expectMessage("Bill Cancelled");
    QTest::keyClick(f->billCancelButton(), Qt::Key_Space);
    EXPECT_TRUE(prompt.allAnswered());
    // The amount before cancelling, 6 * 5 = 30, is kept in orgamt while amt goes to 0; the row
    // itself stays in the table with its reason.
    EXPECT_EQ(count("bill",
                    "billno = 'PU00011' and tc = 'PU' and cancelbill = 1 and reason = 'damaged strips' and "
                    "orgamt = 30 and amt = 0"),
              1);
    // The 6 that came in have gone out again. The stock sum further down relies on this bill
    // leaving nothing behind.
    EXPECT_EQ(scalar("SELECT balance FROM item WHERE code = 'A1'"), 0);
    EXPECT_FALSE(f->cancelledLabel()->text().trimmed().isEmpty());
    // A cancelled bill is refused before the question, so this is the one message queued.
    prompt.expectMessage("Bill already Cancelled");
    QTest::keyClick(f->billCancelButton(), Qt::Key_Space);
    EXPECT_TRUE(prompt.allAnswered());

    // A bill of a closed day is locked against cancelling by a clerk (a manager passes the lock).
    save("PU00012", 3);
    // PURCAN is among the rights this time, so the refusal below is the lock's. The bill was
    // stored before the day limit is set to 0.
    saveTransRights(conn(), QStringLiteral("clerk"),
                    {QStringLiteral("PURADD"), QStringLiteral("PURMOD"), QStringLiteral("PURCAN")});
    app().userName = QStringLiteral("clerk");
    app().userLevel = UserLevel::User;
    tune({{"sylklstnody", "0"}});
    auto locked = openOn("PU00012");
    ASSERT_TRUE(locked->isLocked());
    prompt.expectMessage("This bill is locked and cannot be cancelled");
    QTest::keyClick(locked->billCancelButton(), Qt::Key_Space);
    EXPECT_EQ(count("bill", "billno = 'PU00012' and cancelbill = 1"), 0);

    // Goods of the bill already sold: the batch would go below zero, so both messages and nothing more.
    tune({{"sylklstnody", "-1"}});
    // A1 now has 12 in batch N1: 6 from PU00012 and 6 from this bill, as PU00011 was cancelled.
    save("PU00013", 0);
    // A sale line of 10 from the same batch, stored with no bill header since only the stock
    // matters. It brings N1 from 12 down to 2, so taking back the 6 of PU00013 would give 2 - 6 =
    // -4, the figure in the message.
    BillItemRow sold;
    sold.billNo = "S1";
    sold.tc = "SA";
    sold.icode = "A1";
    sold.batchNo = "N1";
    sold.stockMark = "I";
    sold.qty = 10;
    saveBillItems({sold}, true, &conn());
    auto partlySold = openOn("PU00013");
    prompt.expectMessage(
        "We cannot cancel this purchase invoice as this will create a negative Balance of -4 in "
        "the Item A1 Name Paracetamol\r\n for Batch no N1");
    // The first message names the item and batch that fall short; this one closes the attempt, so
    // neither the question nor the reason window comes.
    prompt.expectMessage("This Cancellation will create Negative Balance, So cannot cancel");
    QTest::keyClick(partlySold->billCancelButton(), Qt::Key_Space);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(count("bill", "billno = 'PU00013' and cancelbill = 1"), 0);
}

// Add, Edit and Delete each ask for their right (Delete for the cancel right); stopped editing stops Edit and
// Delete. A refusal leaves the form as it was.
TEST_P(PurchaseSaveForm, CommandsNeedTheirRights)
{
    tune({{"sylklstnody", "-1"}, {"sylkallprev", "N"}});
    PurchaseBillDraft d;
    d.billNo = "PU00021";
    d.date = QDate::currentDate();
    d.partyCode = "SUPP";
    d.purchaseAccount = "PURCH";
    ASSERT_TRUE(savePurchaseBillAsking(d, &conn()));
    auto f = std::make_unique<PurchaseBillForm>();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->setRequest({{"ftype", "PURC"}, {"billno", "PU00021"}});
    ASSERT_TRUE(f->load());
    showActive(f.get());

    // The user changes only after the bill is shown: the rights have to be asked for when a button
    // is pressed, not just when the window opens.
    app().userLevel = UserLevel::User;
    app().userName = QStringLiteral("CLERK");
    for (const char *button : {"CMDADD", "CMDEdit", "CMDDelete"}) {
        SCOPED_TRACE(button);
        prompt.expectMessage("You are not allowed this transaction");
        QTest::keyClick(f->findChild<QPushButton *>(button), Qt::Key_Space);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_FALSE(f->isEntryMode());
        // The number is still that of the shown bill, so a refused Add has not cleared the form or
        // proposed a new number.
        EXPECT_EQ(f->billNoBox()->text(), "PU00021");
    }
    EXPECT_EQ(count("bill", "billno = 'PU00021'"), 1);

    // The shop's edit stop holds the clerk before any right is asked.
    saveStopEdit(conn(), true);
    // The clerk still lacks the rights. Getting this message instead of the one about rights is
    // what proves that the stop is looked at first.
    prompt.expectMessage("No Editing of bill is allowed");
    QTest::keyClick(f->findChild<QPushButton *>("CMDEdit"), Qt::Key_Space);
    prompt.expectMessage("No Deletion of bill is allowed");
    QTest::keyClick(f->findChild<QPushButton *>("CMDDelete"), Qt::Key_Space);
    // No button is pressed after this, so the checks below still speak of the clerk's attempts.
    app().userLevel = UserLevel::Manager;
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(f->isEntryMode());
    EXPECT_EQ(count("bill", "billno = 'PU00021'"), 1);
}

// Next and Back step through the code's bills in number order, cancelled ones included; a return of the same
// numbers is not among them.
TEST_P(PurchaseSaveForm, NextAndBackStepThroughTheCodesBills)
{
    for (const char *no : {"PU00002", "PU00001", "PU00010"})
        rows::bill(QString::fromLatin1(no), "PU")
            .acode("SUPP")
            .date(QDateTime(QDate::currentDate(), QTime(0, 0)))
            .set("cancelbill", QString::fromLatin1(no) == "PU00002" ? 1 : 0)
            .insert(conn());
    // Number PU00005 would fall between PU00002 and PU00010, so stepping that ignored the code
    // would show it in `seen`.
    rows::bill("PU00005", "PR").acode("SUPP").insert(conn());
    auto f = open("PURC");
    auto *next = f->findChild<QPushButton *>("CMDNext");
    auto *back = f->findChild<QPushButton *>("CMDBack");
    // The first Next on a form without a bill goes to the lowest number. The rows were stored as
    // 2, 1, 10, so the order seen is that of the numbers and not of storing.
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(next, Qt::Key_Space);
        seen << f->billNoBox()->text();
    }
    EXPECT_EQ(seen, (QStringList{"PU00001", "PU00002", "PU00010"}));
    prompt.expectMessage(" This is LAST Record");
    QTest::keyClick(next, Qt::Key_Space);
    // Next at the end gives its message and stays on the last bill.
    EXPECT_EQ(f->billNoBox()->text(), "PU00010");
    QTest::keyClick(back, Qt::Key_Space);
    EXPECT_EQ(f->billNoBox()->text(), "PU00002");
    QTest::keyClick(back, Qt::Key_Space);
    QTest::keyClick(back, Qt::Key_Space); // nothing before the first
    // Three presses of Back from PU00010 give PU00002, PU00001 and PU00001 again; unlike Next, the
    // extra press has no message queued for it.
    EXPECT_EQ(f->billNoBox()->text(), "PU00001");
    EXPECT_TRUE(prompt.allAnswered());
}

// Enter from the head's last box goes into the grid (never onto the "Items" tab); a saved bill's number stays
// in sight; Cancel drops typed lines only after the question.
TEST_P(PurchaseSaveForm, TheHeadLeadsIntoTheGridAndCancelAsksBeforeDroppingLines)
{
    auto f = open("PURC");
    QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
    ASSERT_TRUE(f->isEntryMode());
    auto *partyBill = f->findChild<QLineEdit *>("tpbillno");
    ASSERT_NE(partyBill, nullptr);
    partyBill->setFocus();
    settle();
    // No widget is named, so the keys go wherever the focus is. That makes the next Enter a test
    // of where this one led.
    typeKeys(nullptr, "INV7\r");
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "tpurcbillno");
    typeKeys(nullptr, "\r");
    // The grid itself must hold the focus; a stop on the tab bar in between would fail here.
    EXPECT_EQ(QApplication::focusWidget(), f->grid());

    f->vendorBox()->setText("SUPP");
    f->accountBox()->setText("PURCH");
    keyLine(*f, 1, "A1", "4", "25");
    auto *cancel = f->findChild<QPushButton *>("CMDCancel");
    // Cancel keeps the entry and No drops it. They run in this order because No ends the entry
    // whose typed line the Cancel case needs.
    struct Case {
        Answer answer;
        bool stillEntering;
    } cases[] = {{Answer::Cancel, true}, {Answer::No, false}};
    for (const Case &c : cases) {
        prompt.expectMessage("Do you want to save data", c.answer);
        QTest::keyClick(cancel, Qt::Key_Space);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(f->isEntryMode(), c.stillEntering);
        if (c.stillEntering) {
            EXPECT_NE(f->bill().findLine(1), nullptr); // the typed line is still there
        }
    }
    // Neither answer may have written anything, which is also why the bill saved next still gets
    // PU00001.
    EXPECT_EQ(count("bill", "tc = 'PU'"), 0);

    // Yes saves, and the saved number stays in sight on the fresh form.
    QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
    f->vendorBox()->setText("SUPP");
    f->accountBox()->setText("PURCH");
    keyLine(*f, 1, "B2", "2", "50");
    prompt.expectMessage("Do you want to save data", Answer::Yes);
    QTest::keyClick(cancel, Qt::Key_Space);
    settle();
    EXPECT_FALSE(f->isEntryMode());
    EXPECT_EQ(count("bill", "tc = 'PU'"), 1);
    // The number box is blank after the save, so this label is where the user still finds the
    // number.
    EXPECT_EQ(f->findChild<QLabel *>("LBLLASTBILL")->text(), "Last BillNo PU00001");
    // A bill without lines goes at once.
    QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
    // Nothing is queued for this press: with no lines typed the form leaves entry without the
    // question.
    QTest::keyClick(cancel, Qt::Key_Space);
    EXPECT_FALSE(f->isEntryMode());
    EXPECT_TRUE(prompt.allAnswered());
}

// What is typed into each detail box of the bill reaches its column of the saved bill, and the box shows it
// again when the bill is loaded.
TEST_P(PurchaseSaveForm, EachDetailBoxReachesTheSavedBill)
{
    // Decides what is typed into a box and how it is compared, both in the table and in the box
    // after loading.
    enum class Kind { Text, Number, Date };
    // `box` is the object name on the form and `column` the field of the bill table. Text is the
    // default kind, so only number and date rows name theirs. A row marked Date must be a DateBox,
    // since the loop casts on the strength of it.
    struct Case {
        const char *box;
        const char *column;
        Kind kind = Kind::Text;
    };
    const Case cases[] = {
        {"tchallan", "challanno"},
        {"tchdate", "challandate", Kind::Date},
        {"torder", "ORDERNO"},
        {"todate", "orderdate", Kind::Date},
        {"tgirno", "GIRNO"},
        {"tgdate", "girdate", Kind::Date},
        {"tvehicle", "vehicleno"},
        {"ttransport", "TRANSPORT"},
        {"tpvtmark", "PVTMARK"},
        {"twt", "wt"},
        {"tmcode", "pmcode"},
        {"tpartytype", "PTYPE"},
        {"tpinvno", "Pinvno"},
        {"tmdate", "tmdate", Kind::Date},
        {"tpqty", "pqty", Kind::Number},
        {"texrate", "pdutyrt", Kind::Number},
        {"tdutyut", "pdutyut", Kind::Number},
        {"texduty", "pexduty", Kind::Number},
        {"taccess", "paccesse", Kind::Number},
        {"trg32d", "prg23d"},
        {"trgentno", "prg23dent"},
        {"tdescr", "pdesc"},
        {"tiden", "pident"},
        {"ttariff", "ptarriff"},
        {"tpurcbillno", "purcbill"},
        {"zqmanCessRate", "pcessrate", Kind::Number},
        {"zqManCessAmt", "pcessamt", Kind::Number},
        {"texdutyrate", "exdutyRT", Kind::Number},
        {"texdutyamt", "exduty", Kind::Number},
        {"texdutyon", "exdutyut"},
        {"teducessrate", "educessRT", Kind::Number},
        {"teducessamt", "educess", Kind::Number},
        {"TXTSUPPLNAME", "SUPPLNAME"},
        {"TXTADD1", "ADD1"},
        {"TXTADD2", "ADD2"},
        {"TXTADD3", "ADD3"},
        {"TXTDESP", "DESPTHRU"},
        {"TXTDEST", "DESTINATION"},
    };
    // Day 15 cannot be taken for a month, so a swap of day and month cannot go unnoticed.
    const QDate typedDate(2024, 3, 15);
    // One form serves all the rounds. Each ends with its bill loaded, so Add also has to start
    // cleanly from a shown bill every time.
    auto f = open("PURC");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        QTest::keyClick(f->findChild<QPushButton *>("CMDADD"), Qt::Key_Space);
        ASSERT_TRUE(f->isEntryMode());
        // Taken before F11 blanks the box; the query and the reload both need it.
        const QString billNo = f->billNoBox()->text();
        f->vendorBox()->setText("SUPP");
        f->accountBox()->setText("PURCH");
        keyLine(*f, 1, "A1", "1", "10");
        auto *box = f->findChild<QLineEdit *>(QString::fromLatin1(c.box));
        // Stops the whole test at a name the form does not have, as the next lines use the
        // pointer.
        ASSERT_NE(box, nullptr);
        // A box whose text is checked as it is left is edited without entering it: the edit is what counts.
        const QString typed = c.kind == Kind::Date     ? static_cast<DateBox *>(box)->format(typedDate)
                              : c.kind == Kind::Number ? QStringLiteral("12.5")
                                                       : QStringLiteral("M");
        // The box may already hold a default, which would otherwise mix with the typed text.
        box->clear();
        QTest::keyClicks(box, typed);
        // Confirms that the box took every key unchanged, so that a later mismatch points to the
        // save or the load and not to the typing.
        ASSERT_EQ(box->text(), typed);
        QTest::keyClick(f.get(), Qt::Key_F11);
        settle();
        ASSERT_FALSE(f->isEntryMode());
        // A column name cannot be a bound parameter, so it is put into the text from the table
        // above; the bill number is bound.
        SqlResult q = conn().run(
            QStringLiteral("SELECT %1 FROM bill WHERE billno = ? AND tc = 'PU'").arg(QLatin1String(c.column)),
            {billNo});
        ASSERT_TRUE(q.next());
        // Dates and numbers are compared as values, so 12.5 and 12.50 count as the same. Texts are
        // trimmed first, so padding does not matter.
        if (c.kind == Kind::Date)
            EXPECT_EQ(toDateTime(q.value(0)).date(), typedDate);
        else if (c.kind == Kind::Number)
            EXPECT_EQ(toNumber(q.value(0)), 12.5);
        else
            EXPECT_EQ(toText(q.value(0)).trimmed(), "M");
        // Loads into the same form, so `box` still points to the widget and now shows what came
        // from the table.
        ASSERT_TRUE(f->loadBill(billNo));
        if (c.kind == Kind::Date)
            EXPECT_EQ(static_cast<DateBox *>(box)->value().date(), typedDate);
        else if (c.kind == Kind::Number)
            EXPECT_EQ(toNumber(box->text()), 12.5);
        else
            EXPECT_EQ(box->text().trimmed(), "M");
    }
    EXPECT_TRUE(prompt.allAnswered());
}

// TEST_P bodies run only for the parameters their suite is instantiated with. This line names the
// suite for that, so it has to follow the class if that is renamed.
DRAV_DB_TEST_KINDS(PurchaseSaveForm);
