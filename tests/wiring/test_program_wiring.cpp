#include "WiringFixture.h"

#include "UiTest.h"
#include "accounts/forms/DrCrNoteForm.h"
#include "accounts/vouchers/DrCrNote.h"
#include "accounts/vouchers/VoucherPrints.h"
#include "admin/forms/MaintenanceHubForm.h"
#include "billing/savedbills/BillPrint.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/db/Connection.h"
#include "core/rights/MenuTree.h"
#include "core/wiring/Doors.h"
#include "core/wiring/Shell.h"
#include "support/Rows.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <map>

using namespace drav;
using namespace drav::test;

namespace {

// The doors to windows the program keeps empty on purpose, each with the words that say so; opening one says
// that the window is not available.
const std::map<QString, QString> kDoorsLeftEmpty = {
    {QStringLiteral("bill form bills"), QStringLiteral("an empty window (caption \"Form1\", no controls)")},
    {QStringLiteral("bill form frmisrcprod"), QStringLiteral("a placeholder (caption \"Form2\")")},
    {QStringLiteral("bill form chitauc"),
     QStringLiteral("a placeholder without controls (caption \"Form3\")")},
};

} // namespace

TEST_P(WiringTest, EveryMenuLeafHasACommandButThoseThatDoNothing)
{
    QStringList unbound;
    for (const MenuEntry *e = menuTree(); e->name; ++e) {
        if (!isMenuLeaf(*e)) continue;
        const QString name = QString::fromLatin1(e->name);
        // A command bound enables its item; the others stay disabled.
        const bool bound = window().menuItem(name)->isEnabled();
        if (leavesThatDoNothing().count(name))
            EXPECT_FALSE(bound) << "bound now, so no longer one that does nothing: " << e->name;
        else if (!bound)
            unbound << name + QStringLiteral(" \"") + QString::fromLatin1(e->caption) + QLatin1Char('"');
    }
    EXPECT_EQ(unbound, QStringList()) << unbound.join(QLatin1Char('\n')).toStdString();
}

TEST_P(WiringTest, EveryDoorHasAnImplementationInstalled)
{
    const QList<DoorState> doors = declaredDoors();
    // The registry sees the doors of every area the program links.
    QStringList names;
    for (const DoorState &d : doors)
        names << d.name;
    for (const char *known : {"BillPrinter", "VoucherPrinter printBill", "OtherUsersCheck", "LookupDoor",
                              "form frmCreditCardDet", "LedgerOpener", "ReportWindows"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(known))) << known;
    QStringList unset;
    for (const QString &name : unsetDoors())
        if (!kDoorsLeftEmpty.count(name)) unset << name;
    EXPECT_EQ(unset, QStringList()) << unset.join(QLatin1Char('\n')).toStdString();
    for ([[maybe_unused]] const auto &[name, why] : kDoorsLeftEmpty)
        EXPECT_TRUE(unsetDoors().contains(name)) << "installed now: " << name.toStdString();
}

// The maintenance board opens the windows of other areas by name: each is a door of the listing, so one
// left without its window fails the check above instead of only disabling its button here.
TEST_P(WiringTest, TheMaintenanceBoardOpensOnlyListedDoorsAndEachIsInstalled)
{
    QStringList listed;
    for (const DoorState &d : declaredDoors())
        listed << d.name;
    MaintenanceHubForm board(conn(), {});
    ASSERT_FALSE(board.doorForms().isEmpty());
    for (const QString &form : board.doorForms())
        EXPECT_TRUE(listed.contains(QStringLiteral("form ") + form)) << form.toStdString();
    QStringList disabled;
    for (const QPushButton *b : board.findChildren<QPushButton *>())
        if (!b->isEnabled()) disabled << b->objectName();
    EXPECT_EQ(disabled, QStringList()) << disabled.join(QLatin1Char('\n')).toStdString();
}

// The one listing of the program's wiring answers for every door and menu command what is installed behind
// it: it holds each declared door and each menu leaf, agrees with what the frame enables, and leaves unset
// only what the program keeps empty on purpose.
TEST_P(WiringTest, TheWiringListingAnswersForEveryDoorAndCommand)
{
    const QList<WiringEntry> listing = programWiring(window());
    std::map<QString, bool> doors;
    std::map<QString, bool> commands;
    for (const WiringEntry &e : listing)
        (e.kind == WiringEntry::Kind::Door ? doors : commands)[e.name] = e.installed;

    for (const DoorState &d : declaredDoors()) {
        ASSERT_TRUE(doors.count(d.name)) << d.name.toStdString();
        EXPECT_EQ(doors[d.name], d.installed) << d.name.toStdString();
    }
    for (const MenuEntry *e = menuTree(); e->name; ++e) {
        if (!isMenuLeaf(*e)) continue;
        const QString name = QString::fromLatin1(e->name);
        ASSERT_TRUE(commands.count(name)) << e->name;
        EXPECT_EQ(commands[name], window().menuItem(name)->isEnabled()) << e->name;
    }
    // What runs behind the sale menu is found here by name.
    EXPECT_TRUE(commands[QStringLiteral("mnusale")]);

    QStringList unexpected;
    for (const WiringEntry &e : unsetWiring(window())) {
        const bool keptEmpty = e.kind == WiringEntry::Kind::Door ? kDoorsLeftEmpty.count(e.name) > 0
                                                                 : leavesThatDoNothing().count(e.name) > 0;
        if (!keptEmpty) unexpected << e.name;
    }
    EXPECT_EQ(unexpected, QStringList()) << unexpected.join(QLatin1Char('\n')).toStdString();
}

// Each leaf of the real program, run once as a manager who backs out of everything it asks: a window
// opens, or a form or question comes up, or a message says why not. A leaf that does nothing at all is dead.
TEST_P(WiringTest, EveryMenuLeafOpensItsWindowOrSaysWhyNot)
{
    // An item, so the windows that start with a pick list of items have one to offer.
    conn().execute(QStringLiteral("insert into item (code, name) values ('A1', 'Amoxycillin 500')"));
    BackingOutPrompt backing;
    QStringList dead;
    runEveryLeaf(backing, [&dead](const LeafRun &run) {
        if (run.threw || (run.windows.isEmpty() && run.shown.isEmpty()))
            dead << run.name + QStringLiteral(" \"") + run.caption + QLatin1Char('"') +
                        (run.threw ? QStringLiteral(" threw") : QString());
    });
    EXPECT_EQ(dead, QStringList()) << dead.join(QLatin1Char('\n')).toStdString();
}

// On a database without items the stock windows that start by choosing an item say there is nothing to
// show, and where items are made, instead of doing nothing.
TEST_P(WiringTest, TheItemStockWindowsSayThereIsNothingToShowWithoutItems)
{
    conn().execute(QStringLiteral("delete from item"));
    for (const char *leaf : {"mnustockledger", "mnuGodownStock"}) {
        SCOPED_TRACE(leaf);
        const int before = int(window().mdiArea()->subWindowList().size());
        prompt.expectMessage(
            QStringLiteral("There is no item yet, so there is no stock to show. Items are made "
                           "in Masters > Item Master."));
        EXPECT_TRUE(window().runCommand(QString::fromLatin1(leaf)));
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(window().mdiArea()->subWindowList().size(), before);
    }
}

// The payment window's "Save & Preview/Print Bill" asks the accounts' bill print, which the program hands to
// the bill printer of the billing area.
TEST_P(WiringTest, TheAccountsBillPrintReachesTheBillPrinter)
{
    BackingOutPrompt backing;
    PromptBackend *scripted = setPromptBackend(&backing);
    clearPrintedBills();
    printBill(QStringLiteral("B7"), QStringLiteral("SA"), true);
    setPromptBackend(scripted);
    ASSERT_EQ(printedBills().size(), 1);
    EXPECT_EQ(printedBills().first().billNo, QStringLiteral("B7"));
    EXPECT_EQ(printedBills().first().tc, QStringLiteral("SA"));
    EXPECT_TRUE(printedBills().first().preview);
}

// A ledger line of a debit note and one of a credit note each open their note as the kind it is, through
// the note window the program's start installs: the window's caption and the note shown.
TEST_P(WiringTest, ALedgerLineOpensItsNoteAsTheKindItIs)
{
    rows::ledger(QStringLiteral("RENT"), QStringLiteral("EXPENSES")).insert(conn());
    rows::ledger(QStringLiteral("SALES"), QStringLiteral("SALES")).insert(conn());
    const struct {
        TxCode tc;
        const char *number;
        const char *caption;
    } cases[] = {{TxCode::DebitNote, "DN0003", "Debit Note"}, {TxCode::CreditNote, "CN0004", "Credit Note"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        NoteDraft d;
        d.tc = c.tc;
        d.number = QString::fromLatin1(c.number);
        d.numberTyped = true;
        d.date = QDate::currentDate();
        d.party = QStringLiteral("RENT");
        d.noteAccount = QStringLiteral("SALES");
        d.amount = 250;
        d.narration = QStringLiteral("Rate difference");
        ASSERT_TRUE(saveNote(d).outcome.done);
        SqlResult q = conn().run(QStringLiteral("select vcode from accounts where billno = ? and tc = ?"),
                                 {d.number, txCodeText(c.tc)});
        ASSERT_TRUE(q.next());
        const QString vcode = q.value(0).toString().trimmed();
        EXPECT_TRUE(openSourceDoc(txCodeText(c.tc), vcode).done);
        settle();
        DrCrNoteForm *opened = nullptr;
        for (QMdiSubWindow *sub : window().mdiArea()->subWindowList())
            if (auto *n = qobject_cast<DrCrNoteForm *>(sub->widget());
                n && n->numberBox()->text() == d.number)
                opened = n;
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(opened->partyBox()->text(), QStringLiteral("RENT"));
    }
}

DRAV_DB_TEST_KINDS(WiringTest);
