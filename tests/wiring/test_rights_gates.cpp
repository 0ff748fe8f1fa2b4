// A menu item hidden in "User Menu Options" holds at every other way into what it opens: the program as its
// start routine wires it, the rights as the manager's form saves them.
#include "WiringFixture.h"

#include "UiTest.h"

#include "billing/forms/CellCheckRun.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/salebill/ItemChecks.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "billing_keying/KeyingFixture.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/rights/MenuTree.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/Login.h"
#include "core/startup/Users.h"
#include "masters/forms/OpeningBalanceForm.h"
#include "masters/forms/ReorderLevelForm.h"
#include "masters/forms/StockAdjustmentForm.h"
#include "reports/items/ItemDetails.h"
#include "shell/forms/MenuRightsForm.h"
#include "support/Rows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class RightsGatesTest : public WiringTest {
protected:
    void SetUp() override
    {
        WiringTest::SetUp();
        addUser(QStringLiteral("clerk"), QStringLiteral("pw"));
        rows::item(QStringLiteral("A1")).name(QStringLiteral("Amoxy")).rate(2.5).insert(conn());
        rows::bill(QStringLiteral("B7"), QStringLiteral("SA"))
            .date(QDateTime::currentDateTime())
            .name(QStringLiteral("CASH A/C"))
            .acode(QStringLiteral("CASH"))
            .partyName(QStringLiteral("Ravi"))
            .set({{QStringLiteral("ramt"), 10},
                  {QStringLiteral("gtot"), 10},
                  {QStringLiteral("patno"), QStringLiteral("P1")}})
            .amt(10)
            .insert(conn());
        rows::billtr(QStringLiteral("B7"), QStringLiteral("SA"), QStringLiteral("A1"))
            .sno(1)
            .rate(2.5)
            .qty(4)
            .amt(10)
            .stockMark(QStringLiteral("I"))
            .insert(conn());
        rows::of(QStringLiteral("accounts"))
            .set({{QStringLiteral("drcr"), QStringLiteral("D")},
                  {QStringLiteral("billno"), QStringLiteral("B7")},
                  {QStringLiteral("vcode"), QStringLiteral("V7")},
                  {QStringLiteral("tc"), QStringLiteral("SA")}})
            .acode(QStringLiteral("CASH"))
            .amt(10)
            .insert(conn());
        // The grid's rate goes to the master without a question, so only the right decides.
        setSettingValue(QStringLiteral("syisautupma"), QStringLiteral("Y"));
        reloadTunVars(&conn());
    }

    // Hides exactly `names` from the clerk as a manager does: the clerk's name typed into the rights form,
    // "Y" keyed into the Hide cell of each item, then OK.
    void hideThroughRightsForm(const QStringList &names)
    {
        logOnAs(InstallSettings::defaultManagerName(), UserLevel::Manager);
        MenuRightsForm form(&window());
        showActive(&form);
        form.userBox()->setText(QStringLiteral("clerk"));
        ASSERT_TRUE(form.validateUser());
        QTableWidget *grid = form.grid();
        for (int r = 0; r < grid->rowCount(); ++r) {
            const bool hide = names.contains(grid->item(r, 1)->text(), Qt::CaseInsensitive);
            if (hide == (grid->item(r, 2)->text() == QLatin1String("Y"))) continue;
            grid->setFocus();
            grid->setCurrentCell(r, 2);
            QTest::keyClicks(grid, hide ? QStringLiteral("Y") : QStringLiteral(" "));
            QLineEdit *editor = grid->viewport()->findChild<QLineEdit *>();
            ASSERT_NE(editor, nullptr) << "a key opens the cell's editor";
            QTest::keyClick(editor, Qt::Key_Return);
            settle(); // the editor commits and goes after the key
            ASSERT_EQ(grid->item(r, 2)->text().trimmed(), hide ? QStringLiteral("Y") : QString());
        }
        form.okButton()->click();
        ASSERT_EQ(hiddenMenuItems(conn(), QStringLiteral("clerk")).size(), names.size());
        logOnAs(QStringLiteral("clerk"), UserLevel::User);
    }

    int saleWindows() { return int(window().findChildren<SaleBillForm *>().size()); }

    // Whether an AppError of the refusal's text stopped `step`.
    static bool refusedBy(const std::function<void()> &step)
    {
        try {
            step();
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("You are not allowed to use this option"));
            return true;
        }
        return false;
    }
};

} // namespace

TEST_P(RightsGatesTest, AHiddenMenuItemHoldsAtEveryWayIntoItsDocuments)
{
    const QStringList bothSales{QStringLiteral("mnusale"), QStringLiteral("mnucrdsal")};
    const QStringList itemMaster{QStringLiteral("mnuitemmaster")};
    BackingOutPrompt backing;
    PromptBackend *scripted = setPromptBackend(&backing);

    using Run = std::function<bool()>; // true when the way let the clerk through
    const Run ledgerLine = [this] {
        const int before = saleWindows();
        const Outcome o = openSourceDoc(QStringLiteral("SA"), QStringLiteral("V7"));
        EXPECT_EQ(o.done, saleWindows() > before) << "a refusal opens nothing, a pass opens the bill";
        return o.done;
    };
    const Run billLine = [this] {
        const int before = saleWindows();
        const Outcome o = openSourceDoc2(QStringLiteral("SA"), QStringLiteral("B7"));
        EXPECT_EQ(o.done, saleWindows() > before);
        return o.done;
    };
    const Run itemDetailsBill = [] {
        return !refusedBy([] { previewItemDetailsBill(QStringLiteral("B7"), QStringLiteral("SA")); });
    };
    const Run itemDetails = [this] {
        return !refusedBy([this] {
            const ItemDetailsRun run =
                runItemDetails({ItemDetailsParty::PatientRegNo, QStringLiteral("P1")}, &conn());
            EXPECT_FALSE(run.rows.empty());
        });
    };
    const Run gridWriteBack = [this] {
        conn().execute(QStringLiteral("update item set rate = 2.5 where code = 'A1'"));
        TableLines bill(saleKeys());
        bill.setText(1, QStringLiteral("icode"), QStringLiteral("A1"));
        bill.setText(1, QStringLiteral("rate"), QStringLiteral("2.5"));
        CellCall call{bill, 1, QStringLiteral("rate"), QStringLiteral("3")};
        EXPECT_EQ(runCellCheck(chkRateValid, call), CellAnswer::Accept)
            << "the bill keeps its rate either way";
        // The master takes what the bill carried when the bill is saved.
        Transaction tx(conn());
        writeMasterChanges(bill.masterWrites(), {QStringLiteral("A1")}, conn());
        tx.commit();
        return scalar(QStringLiteral("select rate from item where code = 'A1'")) == 3;
    };

    struct Row {
        const char *what;
        QStringList hidden;
        Run run;
        bool letsThrough;
    };
    const QList<Row> rows = {
        {"ledger line, both sale items hidden", bothSales, ledgerLine, false},
        {"a cash bill's ledger line, the credit sale still shown",
         {QStringLiteral("mnusale")},
         ledgerLine,
         false},
        {"a cash bill's ledger line, the cash sale still shown",
         {QStringLiteral("mnucrdsal")},
         ledgerLine,
         true},
        {"a cash bill's line, the credit sale still shown", {QStringLiteral("mnusale")}, billLine, false},
        {"a cash bill in item details, the credit sale still shown",
         {QStringLiteral("mnusale")},
         itemDetailsBill,
         false},
        {"ledger line, nothing hidden", {}, ledgerLine, true},
        {"bill line, both sale items hidden", bothSales, billLine, false},
        {"bill line, the cash sale still shown", {QStringLiteral("mnucrdsal")}, billLine, true},
        {"item details' bill, both sale items hidden", bothSales, itemDetailsBill, false},
        {"item details' bill, other items hidden", itemMaster, itemDetailsBill, true},
        {"item details, its own item hidden", {QStringLiteral("mnuitemdetail")}, itemDetails, false},
        {"item details, the sale items hidden", bothSales, itemDetails, true},
        {"sale grid to the item master, the item master hidden", itemMaster, gridWriteBack, false},
        {"sale grid to the item master, the sale items hidden", bothSales, gridWriteBack, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        hideThroughRightsForm(r.hidden);
        EXPECT_EQ(r.run(), r.letsThrough);
        window().mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    setPromptBackend(scripted);
}

// Every drill-down into a document checks the right of the window it opens the document in: a sale or a
// return in the cash or the credit window by its kind, every other code in its own. With that window hidden
// the ledger line and the bill line are refused and open nothing; with only the other kind's window hidden
// the document opens.
TEST_P(RightsGatesTest, EveryDrillDownIntoAHiddenWindowIsRefused)
{
    rows::client(QStringLiteral("DR1"))
        .name(QStringLiteral("Dr Rao"))
        .grp(QStringLiteral("DEBTOR"))
        .insert(conn());
    const auto bill = [this](const char *billNo, const char *tc, const char *party, const char *vcode) {
        rows::bill(QString::fromLatin1(billNo), QString::fromLatin1(tc))
            .date(QDateTime::currentDateTime())
            .acode(QString::fromLatin1(party))
            .amt(10)
            .insert(conn());
        rows::of(QStringLiteral("accounts"))
            .set({{QStringLiteral("drcr"), QStringLiteral("D")},
                  {QStringLiteral("billno"), QString::fromLatin1(billNo)},
                  {QStringLiteral("vcode"), QString::fromLatin1(vcode)},
                  {QStringLiteral("tc"), QString::fromLatin1(tc)}})
            .acode(QString::fromLatin1(party))
            .amt(10)
            .insert(conn());
    };
    bill("C8", "SA", "DR1", "V8");
    bill("R1", "SR", "CASH", "VR1");
    bill("R2", "SR", "DR1", "VR2");
    BackingOutPrompt backing;
    PromptBackend *scripted = setPromptBackend(&backing);
    const struct {
        const char *tc;
        const char *voucher; // the ledger line's voucher code
        const char *billNo;  // the bill line's number, or none where the code has no bill line
        const char *hidden;
        bool opens;
    } cases[] = {
        {"SA", "V7", "B7", "mnusale", false},
        {"SA", "V8", "C8", "mnucrdsal", false},
        {"SA", "V8", "C8", "mnusale", true},
        {"SR", "VR1", "R1", "mnuSaleReturn", false},
        {"SR", "VR2", "R2", "mnucreditsalereturn", false},
        {"SA", "V7", "B7", "mnutransactions", false},
        {"PU", "VP1", "P1", "mnupurchase", false},
        {"PR", "VP2", "P2", "mnupurchasereturn", false},
        {"JV", "VJ1", nullptr, "mnuvouchers", false},
        {"DN", "VD1", nullptr, "mnuvouchers", false},
        {"CN", "VC1", nullptr, "mnuvouchers", false},
        {"CR", "VC2", nullptr, "mnucash", false},
        {"CP", "VC3", nullptr, "mnucash", false},
        {"BR", "VB1", nullptr, "mnubank", false},
        {"BP", "VB2", nullptr, "mnubank", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.tc) + " " + c.voucher + " with " + c.hidden + " hidden");
        hideThroughRightsForm({QString::fromLatin1(c.hidden)});
        const auto check = [&](const Outcome &o) {
            EXPECT_EQ(o.done, c.opens);
            if (!c.opens) {
                ASSERT_EQ(o.notices.size(), 1);
                EXPECT_EQ(o.notices[0].text, QStringLiteral("You are not allowed to use this option"));
            }
        };
        const int before = int(window().mdiArea()->subWindowList().size());
        check(openSourceDoc(QString::fromLatin1(c.tc), QString::fromLatin1(c.voucher)));
        if (c.billNo) check(openSourceDoc2(QString::fromLatin1(c.tc), QString::fromLatin1(c.billNo)));
        if (!c.opens) {
            EXPECT_EQ(int(window().mdiArea()->subWindowList().size()), before) << "a refusal opens nothing";
        }
        window().mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    setPromptBackend(scripted);
}

namespace {

enum class Way { Shortcut, MenuItem };

// Sale Entry chosen as the clerk does: Ctrl+S anywhere in the frame, or the Transactions menu opened with
// Alt+T and its item chosen with S.
void chooseSale(MainWindow &frame, Way way)
{
    if (way == Way::Shortcut) {
        QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
        settle();
        return;
    }
    QTest::keyClick(&frame, Qt::Key_T, Qt::AltModifier);
    settle();
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "Alt+T opens the Transactions menu";
    QTest::keyClick(menu, Qt::Key_S);
    settle();
}

} // namespace

// A right changed while the clerk is logged on holds at once, both ways, by the shortcut and by the menu
// item alike: the menu reads the rights as they are when it opens and when a command runs. A right taken
// away refuses (a manager still passes; another item taken away leaves the sale as it was); a right given
// back opens, where it used to leave its key dead and silent until the next log-on.
TEST_P(RightsGatesTest, ARightChangedWhileLoggedOnHoldsAtTheMenuBothWays)
{
    struct Row {
        const char *what;
        QString user;
        UserLevel level;
        QStringList atLogOn; // hidden when the user logged on
        QStringList now;     // hidden by a manager on another PC since
        Way way;
        bool opens;
    };
    const QString clerk = QStringLiteral("clerk");
    const QStringList sale{QStringLiteral("mnusale")};
    const QStringList transactions{QStringLiteral("mnutransactions")};
    const QStringList itemMaster{QStringLiteral("mnuitemmaster")};
    const QList<Row> rows = {
        {"Ctrl+S, the sale taken away", clerk, UserLevel::User, {}, sale, Way::Shortcut, false},
        {"the menu item, the sale taken away", clerk, UserLevel::User, {}, sale, Way::MenuItem, false},
        {"Ctrl+S, the Transactions menu taken away",
         clerk,
         UserLevel::User,
         {},
         transactions,
         Way::Shortcut,
         false},
        {"Ctrl+S, another item taken away", clerk, UserLevel::User, {}, itemMaster, Way::Shortcut, true},
        {"the menu item, another item taken away",
         clerk,
         UserLevel::User,
         {},
         itemMaster,
         Way::MenuItem,
         true},
        {"Ctrl+S, a manager's own rows",
         QStringLiteral("chief"),
         UserLevel::Manager,
         {},
         sale,
         Way::Shortcut,
         true},
        {"Ctrl+S, the sale given back", clerk, UserLevel::User, sale, {}, Way::Shortcut, true},
        {"the menu item, the sale given back", clerk, UserLevel::User, sale, {}, Way::MenuItem, true},
        {"Ctrl+S, the Transactions menu given back",
         clerk,
         UserLevel::User,
         transactions,
         {},
         Way::Shortcut,
         true},
        {"the menu item, the Transactions menu given back",
         clerk,
         UserLevel::User,
         transactions,
         {},
         Way::MenuItem,
         true},
        {"Ctrl+S, the sale still taken away", clerk, UserLevel::User, sale, sale, Way::Shortcut, false},
    };
    showActive(&window());
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // The log-on: the menu as the start routine leaves it.
        saveMenuRights(conn(), r.user, r.atLogOn);
        logOnAs(r.user, r.level);
        for (QAction *a : window().menuItems())
            a->setVisible(true);
        window().applySettingsVisibility();
        window().applyMenuRights();
        const bool shownAtLogOn = window().isReachable(QStringLiteral("mnusale"));
        ASSERT_EQ(shownAtLogOn, r.atLogOn.isEmpty());
        // Meanwhile a manager on another PC saves the user's rights.
        saveMenuRights(conn(), r.user, r.now);
        // The key of an item taken away is refused in the same words whether the clerk saw the item or it was
        // hidden from the log-on; an opened menu no longer holds an item taken away.
        if (!r.opens && r.way == Way::Shortcut)
            prompt.expectMessage(QStringLiteral("You are not allowed to use this option"));
        const int before = saleWindows();
        chooseSale(window(), r.way);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(saleWindows() > before, r.opens);
        // The menu shows the rights as they are now.
        EXPECT_EQ(window().isReachable(QStringLiteral("mnusale")), r.opens);
        if (QWidget *open = QApplication::activePopupWidget()) open->close();
        closeNewWindows({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A user whose code has a blank at its start (the users window keeps it as typed, and the log-on finds him
// by it) is the user the rights window names without it: what it hides from him stays hidden, at the menu
// and at every gate, and the rights it grants him hold.
TEST_P(RightsGatesTest, AUserCodeWithBlanksIsTheUserOfItsRights)
{
    UserRecord nurse;
    nurse.userName = QStringLiteral(" nurse");
    nurse.password = nurse.retyped = QStringLiteral("Ward-42");
    ASSERT_TRUE(checkUser(conn(), nurse, true).isEmpty());
    saveUser(conn(), nurse, true);
    const LoginResult on =
        tryLogin(conn(), QStringLiteral(" nurse"), QStringLiteral("Ward-42"), QDateTime::currentDateTime());
    ASSERT_EQ(on.outcome, LoginResult::Ok);
    // The rights windows take the name without its blanks.
    saveMenuRights(conn(), QStringLiteral("NURSE "), {QStringLiteral("mnusale")});
    saveTransRights(conn(), QStringLiteral("Nurse"), {QStringLiteral("SALADD")});
    for (const char *typed : {" nurse", " NURSE ", "nurse"}) {
        SCOPED_TRACE(typed);
        logOnAs(QString::fromLatin1(typed), UserLevel::User);
        EXPECT_EQ(hiddenMenuItems(conn(), app().userName), QStringList{QStringLiteral("mnusale")});
        EXPECT_FALSE(mayUseMenuItem(conn(), app().userName, UserLevel::User, QStringLiteral("mnusale")));
        EXPECT_TRUE(getTransRights(0, 0, &conn())) << "the right granted holds";
        EXPECT_FALSE(getTransRights(1, 0, &conn())) << "the right not granted stays refused";
    }
    // At the menu of the program, as the log-on left the name.
    logOnAs(QStringLiteral(" nurse"), UserLevel::User);
    for (QAction *a : window().menuItems())
        a->setVisible(true);
    window().applyMenuRights();
    EXPECT_FALSE(window().isReachable(QStringLiteral("mnusale")));
    showActive(&window());
    const int before = saleWindows();
    prompt.expectMessage(QStringLiteral("You are not allowed to use this option"));
    chooseSale(window(), Way::Shortcut);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(saleWindows(), before);
    // Saved again under another spelling, the rights replace the old rows rather than adding to them.
    saveMenuRights(conn(), QStringLiteral(" nurse"), {QStringLiteral("mnuitemmaster")});
    EXPECT_EQ(hiddenMenuItems(conn(), app().userName), QStringList{QStringLiteral("mnuitemmaster")});
}

// Every table of menu item names a gate keeps names items of the menu tree.
TEST_P(RightsGatesTest, TheDocumentRightsNameMenuItems)
{
    for (const char *tc : {"SA", "SR", "PU", "PR", "JV", "CR", "CP", "BR", "BP", "DN", "CN"}) {
        const QStringList items = documentViewItems(QString::fromLatin1(tc));
        EXPECT_FALSE(items.isEmpty()) << tc;
        for (const QString &n : items)
            EXPECT_TRUE(isMenuItemName(n)) << tc << " " << n.toStdString();
    }
}

// A menu item taken away after the log-on is refused in one word, whether the clerk chooses it in the menu
// or its window is opened another way; a right to a kind of document keeps its own word.
TEST_P(RightsGatesTest, AMenuItemTakenAwayIsRefusedInOneWordByEveryWayIn)
{
    const QString refusal = QStringLiteral("You are not allowed to use this option");
    EXPECT_EQ(menuRightRefusal(), refusal);
    EXPECT_EQ(transRightRefusal(), QStringLiteral("Sorry you are not allowed this Transaction"));
    struct Case {
        const char *item;
        std::function<bool()> opens; // the window's own opener, as another window reaches it
    };
    const Case cases[] = {
        {"mnustockadjust", [this] { return openStockAdjustmentForm(conn()) != nullptr; }},
        {"mnuitemopbal", [this] { return openOpeningBalanceForm(conn()) != nullptr; }},
        {"mnureorder", [this] { return openReorderLevelForm(conn()) != nullptr; }},
    };
    logOnAs(QStringLiteral("clerk"), UserLevel::User);
    window().applyMenuRights();
    showActive(&window());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const QString item = QString::fromLatin1(c.item);
        ASSERT_TRUE(window().isReachable(item));
        saveMenuRights(conn(), QStringLiteral("clerk"), {item});
        prompt.expectMessage(refusal);
        window().runCommand(item);
        EXPECT_TRUE(prompt.allAnswered());
        prompt.expectMessage(refusal);
        EXPECT_FALSE(c.opens());
        EXPECT_TRUE(prompt.allAnswered());
        saveMenuRights(conn(), QStringLiteral("clerk"), {});
    }
}

DRAV_DB_TEST_KINDS(RightsGatesTest);
