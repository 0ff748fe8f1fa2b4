// The document windows of the real program, opened by their menus on a shop's documents: a save that cannot
// save, with the next document typed on behind its command at a scanner's and a quick clerk's pace, says why
// in words and keeps the window as typed, nothing saved; after the clerk's Enter the keyboard is where the
// fault is, so that the line typed next lands there, or on Cancel where nothing typed can make the document
// savable (a right taken away, a lock, the edit stop), as a clerk without the right meets it; so too when
// the lock comes between the window's own refusal and its save, met by the save inside its transaction.
#include "QuestionClerk.h"
#include "QuestionTableFixture.h"

#include "accounts/forms/CashBankVoucherForm.h"
#include "accounts/forms/ChequeDetailsDialog.h"
#include "accounts/forms/JournalVoucherForm.h"
#include "admin/settings/EditLock.h"
#include "billing/forms/IpdBillForm.h"
#include "billing/forms/RefundForm.h"
#include "billing/forms/RunningBillForm.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/forms/SaleBillReturnList.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"
#include "masters/forms/StockAdjustmentForm.h"
#include "masters/stock/OpeningBalance.h"
#include "purchase/forms/ChallanForm.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "purchase/save/PurchaseBillSave.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

using namespace drav;
using namespace drav::test;

namespace {

// The next document typed on behind the save command: a line of an item, its quantity, the Enters between.
const QString kNextDocument = QStringLiteral("A1\r2\r\rA1\r3\r\r");

void altLetter(QWidget *at, Qt::Key key)
{
    typeAheadChord(at, key, Qt::AltModifier, QString(QChar(key)).toLower());
}

QString cellAt(Grid *g)
{
    return QStringLiteral("%1,%2").arg(g->row()).arg(g->col());
}

} // namespace

TEST_P(QuestionTableTest, ASaveThatCannotSaveSaysWhyInEveryDocumentWindow)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocuments());
    showActive(&window());
    cashSaleDefaults();

    const QString manager = app().userName;
    const UserLevel managerLevel = app().userLevel;
    // A clerk logged on with the rights the manager gave through the rights form's writer.
    const auto clerkWith = [&](const QSet<QString> &rights) {
        saveTransRights(conn(), QStringLiteral("clerk"), rights);
        logOnAs(QStringLiteral("clerk"), UserLevel::User);
    };
    // The clerk keys the bill with every bill right; the manager then takes them away, or locks every earlier
    // bill, while it is on the screen: nothing the clerk types can make it savable.
    const auto rightsGoneAfter = [&](std::function<void()> keyed) {
        return [&, keyed] {
            clerkWith(billRights());
            keyed();
            saveTransRights(conn(), QStringLiteral("clerk"), {});
        };
    };
    // The manager locks every earlier bill on another PC, through the writer System Tuning uses: the lock is
    // in the database alone, never in this PC's copy of the settings.
    const auto lockOnAnotherPc = [&](const char *value) {
        const std::unique_ptr<Connection> other = openSecond();
        saveTunEdits({{QStringLiteral("sylkallprev"), QString::fromLatin1(value)}}, other.get());
    };
    const auto lockedAfter = [&](std::function<void()> keyed) {
        return [&, keyed] {
            clerkWith(billRights());
            keyed();
            lockOnAnotherPc("Y");
        };
    };
    // The manager stops all editing of bills on another PC, through the writer of Master Settings.
    const auto stopEditingOnAnotherPc = [&](bool stop) {
        const std::unique_ptr<Connection> other = openSecond();
        saveStopEdit(*other, stop);
    };
    const auto editingStoppedAfter = [&](std::function<void()> keyed) {
        return [&, keyed] {
            clerkWith(billRights());
            keyed();
            stopEditingOnAnotherPc(true);
        };
    };

    QWidget *form = nullptr;
    Grid *grid = nullptr;
    // A sale window by its menu, Add pressed.
    const auto saleAdding = [&](const char *menu) {
        auto *f = openByMenu<SaleBillForm>(menu);
        ASSERT_NE(f, nullptr);
        pressButton(f, "CMDADD");
        ASSERT_TRUE(f->isEntryMode());
        form = f;
        grid = f->grid();
    };
    // The indoor-patient issue window of a pharmacy linked with the hospital, Add pressed and the admitted
    // patient's registration typed.
    bool hospitalLinked = false;
    const auto ipdAdding = [&] {
        if (!std::exchange(hospitalLinked, true)) linkHospitalForIndoorBills();
        auto *f = openByMenu<IpdBillForm>("mnuIPD");
        ASSERT_NE(f, nullptr);
        pressButton(f, "CMDADD");
        ASSERT_TRUE(f->isEntryMode());
        ASSERT_EQ(QApplication::focusWidget(), f->regNoBox());
        typeKeys(nullptr, QStringLiteral("P001\r"));
        ASSERT_NE(QApplication::focusWidget(), f->regNoBox());
        form = f;
        grid = f->grid();
    };
    // The counter sale window, its open running bill CS00002 of 1 of A1 chosen by its number.
    bool runningBillOpen = false;
    const auto counterSaleOnItsBill = [&] {
        if (!std::exchange(runningBillOpen, true)) {
            SaleBillDraft running = runningBillOfA1(QStringLiteral("CS00002"));
            ASSERT_TRUE(saveSaleBill(running).saved);
        }
        auto *f = openByMenu<RunningBillForm>("MnurunningBill");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), f->billNoBox());
        typeKeys(nullptr, QStringLiteral("CS00002\r"));
        ASSERT_EQ(f->engine().text(1, QStringLiteral("icode")).trimmed(), QStringLiteral("A1"));
        form = f;
        grid = f->grid();
    };
    // A stock document's window by its menu, Add pressed.
    const auto openAdding = [&](auto *kind, const char *menu) {
        auto *f = openByMenu<std::remove_pointer_t<decltype(kind)>>(menu);
        ASSERT_NE(f, nullptr);
        pressButton(f, "CMDADD");
        ASSERT_TRUE(f->inEntry());
        form = f;
        grid = f->grid();
    };
    // A saved bill of the window, opened by its menu, shown by Back and edited.
    const auto shownByBackAndEdited = [&](auto *kind, const char *menu, const char *billNo) {
        auto *f = openByMenu<std::remove_pointer_t<decltype(kind)>>(menu);
        ASSERT_NE(f, nullptr);
        const QString no = QString::fromLatin1(billNo);
        for (int i = 0; i < 9 && f->billNoBox()->text() != no; ++i)
            pressButton(f, "CMDBack");
        ASSERT_EQ(f->billNoBox()->text(), no);
        pressButton(f, "CMDEdit");
        ASSERT_TRUE(f->isEntryMode());
        form = f;
        grid = nullptr;
    };
    // Every earlier bill locked by another PC, then a saved purchase of the window shown by Back and edited.
    // Edit refuses a bill the lock already holds: the lock comes from another PC while the clerk edits it.
    const auto purchaseLockedAndEdited = [&](const char *menu, const char *billNo) {
        clerkWith(billRights());
        shownByBackAndEdited(static_cast<PurchaseBillForm *>(nullptr), menu, billNo);
        lockOnAnotherPc("Y");
    };
    // The clerk edits the shop's cash sale CS00001, shown by Back.
    const auto cashSaleEdited = [&] {
        shownByBackAndEdited(static_cast<SaleBillForm *>(nullptr), "mnusale", "CS00001");
        grid = static_cast<SaleBillForm *>(form)->grid();
    };
    // A supplier's bill PU00009 of 10 of A1 at 2 whose final amount the clerk made 21.00, saved once, in a
    // shop whose purchase window shows the final amount: its OK asks whether to keep it, after the window's
    // own refusal and before the save.
    const auto purchaseWithItsFinalAmountEdited = [&] {
        if (value(QStringLiteral("select count(*) from bill where billno = 'PU00009'")) ==
            QLatin1String("0")) {
            PurchaseBillDraft bill;
            bill.tc = TxCode::Purchase;
            bill.billNo = QStringLiteral("PU00009");
            bill.date = QDate::currentDate();
            bill.partyCode = QStringLiteral("CREDILED");
            bill.partyName = QStringLiteral("CREDIT LEDGER A/C");
            bill.purchaseAccount = QStringLiteral("PURC");
            bill.lines << itemLine(QStringLiteral("A1"), QStringLiteral("B1"), 10, 2);
            bill.grossAmount = bill.amount = 20;
            bill.finalAmount = 21;
            ASSERT_TRUE(savePurchaseBill(bill).outcome.done);
        }
        // The shop's own row of the purchase window's setting, which its settings screen lists.
        conn().execute(QStringLiteral("delete from systun where code = 'syipfinal'"));
        conn().execute(QStringLiteral("insert into systun (code, value) values ('syipfinal', 'Y')"));
        reloadTunVars(&conn());
        clerkWith(billRights());
        shownByBackAndEdited(static_cast<PurchaseBillForm *>(nullptr), "mnupurchase", "PU00009");
    };
    // A new cash sale refund against the shop's cash sale, its lines in the grid.
    const auto refundAgainstTheSale = [&] {
        auto *f = openByMenu<RefundForm>("mnusalerefund");
        ASSERT_NE(f, nullptr);
        pressButton(f, "CMDADD");
        typeKeys(nullptr, QStringLiteral("CS00001\r"));
        form = f;
        grid = f->findChild<Grid *>();
        ASSERT_EQ(QApplication::focusWidget(), grid);
    };
    const struct {
        const char *what;
        // Opens the window by its menu and keys the document up to the save command.
        std::function<void()> keyed;
        Qt::Key saveLetter; // Alt with it is the save command
        QString refusal;
        // Where the keyboard must be after the clerk's Enter ("row,col" of the grid, or a control's name).
        QString fault;
        // Typed there; then the cell it filled must read `landed`.
        QString typedThere;
        int landedCol;
        QString landed;
        // The document's rows in the database, which must not change.
        QString rowsSql;
        // Runs while a question the save asks before it refuses is on the screen (another PC's change).
        std::function<void()> whileAsked = {};
    } rows[] = {
        {"stock adjustment with no line",
         [&] { openAdding(static_cast<StockAdjustmentForm *>(nullptr), "mnustockadjust"); }, Qt::Key_O,
         QStringLiteral("Please enter at least one item to adjust"), QStringLiteral("1,0"),
         QStringLiteral("A1\r"), 0, QStringLiteral("A1"),
         QStringLiteral("select count(*) from billtr where tc = 'SZ'")},
        {"stock adjustment a clerk adds while another PC stops all editing", editingStoppedAfter([&] {
             openAdding(static_cast<StockAdjustmentForm *>(nullptr), "mnustockadjust");
         }),
         Qt::Key_O, QStringLiteral("No Stock Adjustment is Allowed in the Software."),
         QStringLiteral("CMDCancel"), QString(), -1, QString(),
         QStringLiteral("select count(*) from billtr where tc = 'SZ'")},
        {"challan with no line", [&] { openAdding(static_cast<ChallanForm *>(nullptr), "mnuchallanpur"); },
         Qt::Key_O, QStringLiteral("Please enter at least one item in the challan"), QStringLiteral("1,0"),
         QStringLiteral("A1\r"), 0, QStringLiteral("A1"),
         QStringLiteral("select count(*) from billtr where tc = 'PC'")},
        {"cash sale with no item",
         [&] {
             auto *f = openByMenu<SaleBillForm>("mnusale");
             ASSERT_NE(f, nullptr);
             pressKey(QApplication::focusWidget(), Qt::Key_F2);
             ASSERT_TRUE(f->isEntryMode());
             form = f;
             grid = f->grid();
         },
         Qt::Key_O, QStringLiteral("Please enter atleast one item"), QStringLiteral("1,0"), QString(), 0,
         QString(), QStringLiteral("select count(*) from bill where tc = 'SA'")},
        {"cash sale refund of a clerk whose right to add was taken away",
         rightsGoneAfter(refundAgainstTheSale), Qt::Key_O,
         QStringLiteral("Sorry you are not allowed this Transaction"), QStringLiteral("CMDCancel"), QString(),
         -1, QString(), QStringLiteral("select count(*) from bill where tc = 'ST'")},
        {"cash sale refund with no sales account", refundAgainstTheSale, Qt::Key_O,
         QStringLiteral("Please enter Sale A/c"), QStringLiteral("sac"), QString(), -1, QString(),
         QStringLiteral("select count(*) from bill where tc = 'ST'")},
        {"cash sale refund with nothing returned",
         [&] {
             conn().execute(QStringLiteral("update dravsetvars set slrfndac = 'SALE'"));
             refundAgainstTheSale();
         },
         Qt::Key_O, QStringLiteral("Nothing to refund"), QStringLiteral("1,6"), QStringLiteral("1\r"), 6,
         QStringLiteral("1"), QStringLiteral("select count(*) from bill where tc = 'ST'")},
        {"credit sale & refund with nothing keyed",
         [&] {
             auto *f = openByMenu<RefundForm>("mnucrsaleref");
             ASSERT_NE(f, nullptr);
             pressButton(f, "CMDADD");
             form = f;
             grid = f->findChild<Grid *>();
         },
         Qt::Key_O, QStringLiteral("Please enter Sale A/c"), QStringLiteral("sac"), QString(), -1, QString(),
         QStringLiteral("select count(*) from bill")},
        {"a purchase a clerk edits, every earlier bill locked on another PC",
         [&] { purchaseLockedAndEdited("mnupurchase", "PU00001"); }, Qt::Key_O,
         QStringLiteral("This bill is locked and cannot be saved"), QStringLiteral("CMDCancel"), QString(),
         -1, QString(), QStringLiteral("select count(*) from billtr where tc = 'PU'")},
        {"purchase return with no line",
         [&] {
             auto *f = openByMenu<PurchaseBillForm>("mnupurchasereturn");
             ASSERT_NE(f, nullptr);
             pressButton(f, "CMDADD");
             ASSERT_TRUE(f->isEntryMode());
             form = f;
             grid = f->grid();
         },
         Qt::Key_O, QStringLiteral("Please enter atleast one item"), QStringLiteral("1,0"), QString(), -1,
         QString(), QStringLiteral("select count(*) from bill where tc = 'PR'")},
        {"a purchase return a clerk edits, every earlier bill locked on another PC",
         [&] {
             OneLinePurchase r = purchaseOfA1();
             r.tc = QStringLiteral("PR");
             r.billNo = QStringLiteral("PR00001");
             r.qty = 1;
             if (value(QStringLiteral("select count(*) from bill where tc = 'PR'")) == QLatin1String("0")) {
                 ASSERT_TRUE(savePurchaseOfOneLine(r));
             }
             purchaseLockedAndEdited("mnupurchasereturn", "PR00001");
         },
         Qt::Key_O, QStringLiteral("This bill is locked and cannot be saved"), QStringLiteral("CMDCancel"),
         QString(), -1, QString(), QStringLiteral("select count(*) from billtr where tc = 'PR'")},
        {"credit sale with no item", [&] { saleAdding("mnucrdsal"); }, Qt::Key_O,
         QStringLiteral("Please enter atleast one item"), QStringLiteral("1,0"), QString(), -1, QString(),
         QStringLiteral("select count(*) from bill where tc = 'SA'")},
        {"sale return with no item", [&] { saleAdding("mnuSaleReturn"); }, Qt::Key_O,
         QStringLiteral("Please enter atleast one item"), QStringLiteral("1,0"), QString(), -1, QString(),
         QStringLiteral("select count(*) from bill where tc = 'SR'")},
        // Nothing typed into the bill makes it savable: the keyboard goes to Cancel (the counter sale's
        // Exit).
        {"cash sale of a clerk whose right to add was taken away",
         rightsGoneAfter([&] { saleAdding("mnusale"); }), Qt::Key_O,
         QStringLiteral("Sorry you are not allowed this Transaction"), QStringLiteral("CMDCancel"), QString(),
         -1, QString(), QStringLiteral("select count(*) from bill where tc = 'SA'")},
        {"credit sale of a clerk whose right to add was taken away",
         rightsGoneAfter([&] { saleAdding("mnucrdsal"); }), Qt::Key_O,
         QStringLiteral("Sorry you are not allowed this Transaction"), QStringLiteral("CMDCancel"), QString(),
         -1, QString(), QStringLiteral("select count(*) from bill where tc = 'SA'")},
        {"sale return of a clerk whose right to add was taken away",
         rightsGoneAfter([&] { saleAdding("mnuSaleReturn"); }), Qt::Key_O,
         QStringLiteral("Sorry you are not allowed this Transaction"), QStringLiteral("CMDCancel"), QString(),
         -1, QString(), QStringLiteral("select count(*) from bill where tc = 'SR'")},
        {"a cash sale locked by the lock of all earlier bills while a clerk edits it",
         lockedAfter(cashSaleEdited), Qt::Key_O, QStringLiteral("No Editing of bill is allwed"),
         QStringLiteral("CMDCancel"), QString(), -1, QString(),
         QStringLiteral("select count(*) from billtr where tc = 'SA'")},
        {"a cash sale a clerk edits while another PC stops all editing of bills",
         editingStoppedAfter(cashSaleEdited), Qt::Key_O, QStringLiteral("No Editing of bill is allwed"),
         QStringLiteral("CMDCancel"), QString(), -1, QString(),
         QStringLiteral("select count(*) from billtr where tc = 'SA'")},
        // The window's refusal lets the bill go on; the lock another PC sets while the clerk is asked about
        // the final amount is met by the save inside its transaction.
        {"a purchase a clerk edits, every earlier bill locked on another PC while its final amount is asked",
         purchaseWithItsFinalAmountEdited, Qt::Key_O,
         QStringLiteral("This bill is locked and cannot be saved"), QStringLiteral("CMDCancel"), QString(),
         -1, QString(), QStringLiteral("select count(*), sum(amt) from bill where tc = 'PU'"),
         [&] { lockOnAnotherPc("Y"); }},
        {"counter sale with no running bill chosen",
         [&] {
             auto *f = openByMenu<RunningBillForm>("MnurunningBill");
             ASSERT_NE(f, nullptr);
             form = f;
             grid = f->grid();
         },
         Qt::Key_O, QStringLiteral("Bill No is Blank so cannot save Bill"), QStringLiteral("txtbillno"),
         QString(), -1, QString(), QStringLiteral("select count(*) from billtr where tc = 'SA'")},
        {"counter sale of a clerk whose right to change bills was taken away",
         rightsGoneAfter(counterSaleOnItsBill), Qt::Key_O,
         QStringLiteral("Sorry you are not allowed this Transaction"), QStringLiteral("cmdexit"), QString(),
         -1, QString(), QStringLiteral("select count(*) from billtr where tc = 'SA'")},
        {"counter sale locked by the lock of all earlier bills", lockedAfter(counterSaleOnItsBill), Qt::Key_O,
         QStringLiteral("No Editing of bill is allwed"), QStringLiteral("cmdexit"), QString(), -1, QString(),
         QStringLiteral("select count(*) from billtr where tc = 'SA'")},
        // Last: the hospital's link changes what the sale windows do.
        {"indoor-patient issue with no item", ipdAdding, Qt::Key_O,
         QStringLiteral("Please enter atleast one item"), QStringLiteral("1,0"), QString(), -1, QString(),
         QStringLiteral("select count(*) from bill")},
        {"indoor-patient issue of a clerk whose right to add was taken away", rightsGoneAfter(ipdAdding),
         Qt::Key_O, QStringLiteral("Sorry you are not allowed this Transaction"), QStringLiteral("CMDCancel"),
         QString(), -1, QString(), QStringLiteral("select count(*) from bill")},
    };
    for (const auto &row : rows)
        for (const int pace : {0, 20, 50}) {
            SCOPED_TRACE(std::string(row.what) + ", the next document typed on at " + std::to_string(pace) +
                         " ms");
            const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
            ASSERT_NO_FATAL_FAILURE(row.keyed());
            const QString kept = value(row.rowsSql);
            const QString typed = gridText(grid);
            const RefusalSeen seen = refusalTypedOn(
                form, [&] { altLetter(form, row.saveLetter); }, kNextDocument, pace,
                [&] { return gridText(grid); }, row.whileAsked);
            EXPECT_TRUE(seen.answered) << "a refusal showed and the clerk's Enter closed it";
            EXPECT_TRUE(seen.text.startsWith(row.refusal)) << seen.text.toStdString();
            EXPECT_EQ(seen.behind, typed) << "the window as typed while the refusal shows";
            EXPECT_EQ(gridText(grid), typed) << "and after it";
            EXPECT_EQ(value(row.rowsSql), kept) << "nothing saved";
            QWidget *focus = QApplication::focusWidget();
            if (row.fault.contains(QLatin1Char(','))) {
                EXPECT_EQ(focus, grid) << "the keyboard in the grid";
                EXPECT_EQ(cellAt(grid), row.fault);
            } else {
                ASSERT_NE(focus, nullptr);
                EXPECT_EQ(focus->objectName(), row.fault) << "the keyboard in the box named";
            }
            if (!row.typedThere.isEmpty() && grid) {
                const int at = grid->row();
                typeKeys(nullptr, row.typedThere);
                if (row.landedCol >= 0) {
                    EXPECT_EQ(grid->textMatrix(at, row.landedCol).trimmed(), row.landed);
                }
            }
            closeNewWindows(before);
            settle();
            // The next row starts as the manager left the shop: logged on, no lock, editing allowed, the
            // final amount not shown.
            logOnAs(manager, managerLevel);
            lockOnAnotherPc("N");
            stopEditingOnAnotherPc(false);
            conn().execute(QStringLiteral("delete from systun where code = 'syipfinal'"));
            reloadTunVars(&conn());
        }
}

// A document saved by its window's keys leaves the keyboard on Add (the next bill's window's Add, where a
// saved sale, sale return or indoor-patient issue opens it), or in the next document's first box where the
// window begins one at once (the challan, the vouchers, the counter sale's next line), never on a button that
// happens to follow Ok; what the clerk types next lands in that box.
TEST_P(QuestionTableTest, AfterASaveTheKeyboardIsOnAddAndTheNextDocumentTypedLandsThere)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocuments());
    showActive(&window());
    cashSaleDefaults();
    conn().execute(QStringLiteral("update dravsetvars set slrfndac = 'SALE'"));
    // A second item kept without batches, and stock of both, for the sales.
    rows::item(QStringLiteral("P2"))
        .name(QStringLiteral("Cetirizine"))
        .grp(QStringLiteral("G"))
        .rate(5)
        .insert(conn());
    saveOpeningBalances(
        {{.icode = QStringLiteral("P1"), .qty = 10}, {.icode = QStringLiteral("P2"), .qty = 10}}, conn());

    // A new batch's expiry, typed as a month two years on from the day the test runs.
    const QString twoYearsOn =
        QLocale::c().toString(QDate::currentDate().addYears(2), QStringLiteral("MM/yy"));
    QWidget *form = nullptr;
    const auto addPressed = [&](auto *kind, const char *menu) {
        auto *f = openByMenu<std::remove_pointer_t<decltype(kind)>>(menu);
        ASSERT_NE(f, nullptr);
        pressButton(f, "CMDADD");
        form = f;
    };
    const auto opened = [&](auto *kind, const char *menu) {
        form = openByMenu<std::remove_pointer_t<decltype(kind)>>(menu);
        ASSERT_NE(form, nullptr);
    };
    // A voucher line's narration and cheque, asked after its amount: closed as it comes, by Enter on Close.
    const auto chequeClosed = [&] {
        prompt.expectModal(QStringLiteral("frmChequeDetails"), [](QObject *o) {
            QTest::keyClick(qobject_cast<ChequeDetailsDialog *>(o)->closeButton(), Qt::Key_Return);
            return 0;
        });
    };
    // The counter sale's open running bill CS00009 of 1 of A1 (a number past the cash sale's), saved once,
    // and the window opened by its menu.
    bool runningBillOpen = false;
    const auto counterSaleOnItsBill = [&] {
        if (!std::exchange(runningBillOpen, true)) {
            SaleBillDraft running = runningBillOfA1(QStringLiteral("CS00009"));
            ASSERT_TRUE(saveSaleBill(running).saved);
        }
        opened(static_cast<RunningBillForm *>(nullptr), "MnurunningBill");
    };
    // The indoor-patient issue of a pharmacy linked with the hospital, on credit to the ledger the billing
    // defaults name (the returns' too), Add pressed.
    const auto ipdAdding = [&] {
        linkHospitalForIndoorBills();
        indoorBillDefaults();
        addPressed(static_cast<IpdBillForm *>(nullptr), "mnuIPD");
    };
    const struct {
        const char *what;
        std::function<void()> opened; // the window by its menu, a new document begun
        QString document;             // typed from there up to the save command
        QStringList told;             // what the save says
        QString rowsSql;              // counts the saved documents
        QString firstBox;             // where the next document starts (a grid's with its cell)
        bool begunAtOnce = false;     // the window begins the next document itself, no Add to press
        // Typed from the first box on, as the next document begins, and what the box it lands in then reads.
        QString typedNext = QStringLiteral("Z");
        QString landed = QStringLiteral("Z");
        std::function<void()> asked = {}; // scripts what keying the document asks
    } rows[] = {
        {"stock adjustment",
         [&] { addPressed(static_cast<StockAdjustmentForm *>(nullptr), "mnustockadjust"); },
         QStringLiteral("\r\rA1\rB1\r\rR\r2\r"),
         {},
         QStringLiteral("select count(*) from bill where tc = 'SZ'"),
         QStringLiteral("TXTPARTY")},
        {"challan",
         [&] { addPressed(static_cast<ChallanForm *>(nullptr), "mnuchallanpur"); },
         QStringLiteral("CREDILED\r\r\rA1\rC2\r\r3\r\r\r\r2\r"),
         {},
         QStringLiteral("select count(*) from bill where tc = 'PC'"),
         QStringLiteral("txtclient"),
         true},
        {"cash sale refund",
         [&] { addPressed(static_cast<RefundForm *>(nullptr), "mnusalerefund"); },
         QStringLiteral("CS00001\r1\r"),
         {},
         QStringLiteral("select count(*) from bill where tc = 'ST'"),
         QStringLiteral("tsalebill")},
        {"cash sale",
         [&] {
             form = openByMenu<SaleBillForm>("mnusale");
             ASSERT_NE(form, nullptr);
             pressKey(QApplication::focusWidget(), Qt::Key_F2);
         },
         QStringLiteral("Ravi") + QString(10, QLatin1Char('\r')) + QStringLiteral("P1\r2\r"),
         {},
         QStringLiteral("select count(*) from bill where tc = 'SA'"),
         QStringLiteral("txtpatname")},
        // Number and date as proposed, the vendor (its purchase account follows), the vendor's bill number,
        // then a line: item, a new batch, its expiry, rates from the item, the quantity. The next bill's
        // number is proposed at Add: the clerk takes it, and the date, and types the vendor.
        {"purchase",
         [&] { addPressed(static_cast<PurchaseBillForm *>(nullptr), "mnupurchase"); },
         QStringLiteral("\r\rCREDILED\r\rINV9\r\rA1\rB5\r") + twoYearsOn + QStringLiteral("\r\r\r5\r\r\r"),
         {},
         QStringLiteral("select count(*) from bill where tc = 'PU'"),
         QStringLiteral("bno"),
         false,
         QStringLiteral("\r\rCRED"),
         QStringLiteral("CRED")},
        // The same keys, the line's batch B1 of the vendor's purchases chosen in the batch list.
        {"purchase return",
         [&] { addPressed(static_cast<PurchaseBillForm *>(nullptr), "mnupurchasereturn"); },
         QStringLiteral("\r\rCREDILED\r\rINV9\r\rA1\r\r\r\r\r1\r\r\r"),
         {},
         QStringLiteral("select count(*) from bill where tc = 'PR'"),
         QStringLiteral("bno"),
         false,
         QStringLiteral("\r\rCRED"),
         QStringLiteral("CRED"),
         [&] { expectBatchB1Chosen(); }},
        // The patient, the credit ledger and the sale account, the other head boxes as they come, a line of
        // P1.
        {"credit sale",
         [&] { addPressed(static_cast<SaleBillForm *>(nullptr), "mnucrdsal"); },
         QStringLiteral("Ravi\rCREDILED\rSALE") + QString(8, QLatin1Char('\r')) + QStringLiteral("P1\r2\r"),
         {},
         QStringLiteral("select count(*) from bill where tc = 'SA'"),
         QStringLiteral("txtpatname")},
        {"credit sale return",
         [&] { addPressed(static_cast<SaleBillForm *>(nullptr), "mnucreditsalereturn"); },
         QStringLiteral("Ravi\rCREDILED\rSALE") + QString(9, QLatin1Char('\r')) + QStringLiteral("P1\r2\r"),
         {},
         QStringLiteral("select count(*) from bill where tc = 'SR'"),
         QStringLiteral("txtpatname")},
        {"sale return",
         [&] { addPressed(static_cast<SaleBillForm *>(nullptr), "mnuSaleReturn"); },
         QStringLiteral("Ravi\rCASH\rSALE") + QString(9, QLatin1Char('\r')) + QStringLiteral("P1\r2\r"),
         {},
         QStringLiteral("select count(*) from bill where tc = 'SR'"),
         QStringLiteral("txtpatname")},
        // The date, the number, the debit of 10 to the credit ledger and the credit of 10 to cash.
        {"journal voucher",
         [&] { opened(static_cast<JournalVoucherForm *>(nullptr), "mnuvouchers"); },
         QStringLiteral("\r\rDCREDILED\r10\r\rCASH\r10\r"),
         {},
         QStringLiteral("select count(distinct vcode) from accounts where tc = 'JV'"),
         QStringLiteral("tvdate"),
         true,
         QStringLiteral("\r\rDC"),
         QStringLiteral("C"),
         [&] {
             chequeClosed();
             chequeClosed();
         }},
        // The date, Payment, the number, the cash account as proposed, then 10 paid to the credit ledger.
        {"cash voucher",
         [&] { opened(static_cast<CashBankVoucherForm *>(nullptr), "mnucash"); },
         QStringLiteral("\r\r\r\rCREDILED\r10\r"),
         {},
         QStringLiteral("select count(distinct vcode) from accounts where tc = 'CP'"),
         QStringLiteral("tvdate"),
         true,
         QStringLiteral("\r\r\r\rC"),
         QStringLiteral("C"),
         chequeClosed},
        {"bank voucher",
         [&] { opened(static_cast<CashBankVoucherForm *>(nullptr), "mnubank"); },
         QStringLiteral("\r\r\rBANK\rCREDILED\r10\r"),
         {},
         QStringLiteral("select count(distinct vcode) from accounts where tc = 'BP'"),
         QStringLiteral("tvdate"),
         true,
         QStringLiteral("\r\r\rB"),
         QStringLiteral("B"),
         chequeClosed},
        // A line of P1 added to the running bill: the bill stays open, the keyboard on its next line.
        {"counter sale",
         counterSaleOnItsBill,
         QStringLiteral("CS00009\rP1\r2\r"),
         {QStringLiteral("Item Add in Running Bill")},
         QStringLiteral("select count(*) from billtr where tc = 'SA' and billno = 'CS00009'"),
         QStringLiteral("fg1 3,0"),
         true},
        // A line of another item, the bill marked complete (Tab from the line's ADD, Space): it is closed,
        // and the keyboard is in the number box, for the next running bill.
        {"counter sale, the bill marked complete",
         counterSaleOnItsBill,
         QStringLiteral("CS00009\rP2\r2\r\t "),
         {QStringLiteral("Item Add in Running Bill")},
         QStringLiteral("select count(*) from billtr where tc = 'SA' and billno = 'CS00009'"),
         QStringLiteral("txtbillno"),
         true},
        // Last: the hospital's link changes what the sale windows do. The admitted patient's registration,
        // which hands the keyboard to the lines, then a line of P1.
        {"indoor-patient issue",
         ipdAdding,
         QStringLiteral("P001\rP1\r2\r"),
         {QStringLiteral("BILL ADDED WITH TRANSACTION ID")},
         QStringLiteral("select count(*) from bill"),
         QStringLiteral("TPatno")},
        // The return of what was issued: the registration, which hands the keyboard to the line's ADD, Enter
        // there lists the patient's issued medicines, the one line marked by Enter and taken by F5, 1
        // returned.
        {"indoor-patient return",
         [&] { addPressed(static_cast<IpdBillForm *>(nullptr), "mnuSRFH"); },
         QStringLiteral("P001\r\r1\r"),
         {},
         QStringLiteral("select count(*) from bill"),
         QStringLiteral("TPatno"),
         false,
         QStringLiteral("Z"),
         QStringLiteral("Z"),
         [&] {
             prompt.expectModal(QStringLiteral("frmMedRet"), [](QObject *o) {
                 auto *list = qobject_cast<IssuedMedicineList *>(o);
                 Grid *g = list->grid();
                 g->setCurrent(1, 0);
                 QTest::keyClick(g, Qt::Key_Return);
                 QTest::keyClick(g, Qt::Key_F5);
                 return list->result();
             });
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
        ASSERT_NO_FATAL_FAILURE(row.opened());
        const int saved = value(row.rowsSql).toInt();
        if (row.asked) row.asked();
        typeKeys(nullptr, row.document);
        EXPECT_TRUE(prompt.allAnswered()) << "keyed as scripted";
        for (const QString &text : row.told)
            prompt.expectMessage(text);
        altLetter(form, Qt::Key_O);
        settle();
        waitForButtonClicks();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(value(row.rowsSql).toInt(), saved + 1) << "saved";
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (!row.begunAtOnce) {
            EXPECT_EQ(focus->objectName().toStdString(), "CMDADD") << "the keyboard on Add";
            typeKeys(nullptr, QStringLiteral("\r"));
            focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
        }
        QString at = focus->objectName();
        if (auto *g = qobject_cast<Grid *>(focus)) at += QLatin1Char(' ') + cellAt(g);
        EXPECT_EQ(at.toStdString(), row.firstBox.toStdString()) << "the next document begun at its first box";
        typeKeys(nullptr, row.typedNext);
        auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        EXPECT_NE(box, nullptr) << "what is typed next lands in a box";
        if (box) {
            EXPECT_EQ(box->text().toStdString(), row.landed.toStdString())
                << "what is typed next lands there";
            // Taken back, so that the box asks nothing as the window closes.
            for (qsizetype i = row.landed.size(); i > 0; --i)
                QTest::keyClick(box, Qt::Key_Backspace);
        }
        closeNewWindows(before);
        settle();
    }
}
