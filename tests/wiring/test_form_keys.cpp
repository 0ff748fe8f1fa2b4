#include "UiTest.h"
#include "WiringFixture.h"

#include "accounts/forms/BillAdjustmentForm.h"
#include "accounts/forms/CashBankVoucherForm.h"
#include "accounts/forms/JournalVoucherForm.h"
#include "accounts/forms/TrialBalanceForm.h"
#include "accounts/ledger/LedgerServices.h"
#include "billing/operations/DocumentOpeners.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

// The windows open now: the workspace's children and the visible top-level windows, by object name.
QStringList openWindows(MainWindow &w)
{
    QStringList out;
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
        if (sub->widget()) out << sub->widget()->objectName();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != &w) out << top->objectName();
    return out;
}

// One key a form's hint line names: the form, where the focus stands when the key is pressed, the key, and
// the window it must open through the program's own doors.
struct KeyCase {
    const char *hint;
    std::function<QWidget *(MainWindow &)> open; // shows the form; answers the widget that takes the key
    int key;
    Qt::KeyboardModifiers modifiers;
    const char *opens;
};

QWidget *cashVoucherAccount(MainWindow &w)
{
    auto *form = new CashBankVoucherForm(false);
    w.showChild(form);
    form->accountBox()->setText(QStringLiteral("CASH"));
    return form->accountBox();
}

QWidget *bankVoucherGrid(MainWindow &w)
{
    auto *form = new CashBankVoucherForm(true);
    w.showChild(form);
    form->grid()->setTextMatrix(1, 0, QStringLiteral("CASH"));
    form->grid()->setCurrent(1, 0);
    return form->grid();
}

QWidget *journalGrid(MainWindow &w)
{
    auto *form = new JournalVoucherForm;
    w.showChild(form);
    form->grid()->setTextMatrix(1, 1, QStringLiteral("CASH"));
    form->grid()->setCurrent(1, 1);
    return form->grid();
}

QWidget *groupTrialGraph(MainWindow &w)
{
    auto *form = new TrialBalanceForm(TrialBalanceForm::Kind::Groups);
    form->refresh();
    w.showChild(form);
    return form->graphButton();
}

} // namespace

// Each key a hint line shows does what it says, through the doors the program's start installs.
TEST_P(WiringTest, TheKeysTheFormsNameOpenTheirWindows)
{
    // A cash sale gives the group trial a group with a balance.
    conn().execute(QStringLiteral("insert into accounts (vcode, acode, amt, drcr, tc, vdate) "
                                  "values ('V1', 'CASH', 100, 'D', 'JV', ?)"),
                   {QDate(2026, 4, 1)});
    const KeyCase cases[] = {
        {"Press F2 for ledger of account (cash account box)", cashVoucherAccount, Qt::Key_F2, Qt::NoModifier,
         "ledger"},
        {"Press F2 for ledger of account (bank voucher grid)", bankVoucherGrid, Qt::Key_F2, Qt::NoModifier,
         "ledger"},
        {" F2 for ledger of account (journal grid)", journalGrid, Qt::Key_F2, Qt::NoModifier, "ledger"},
        {"Show &Graph", groupTrialGraph, Qt::Key_Space, Qt::NoModifier, "fgraph"},
    };
    for (const KeyCase &c : cases) {
        QWidget *target = c.open(window());
        ASSERT_TRUE(target) << c.hint;
        const QStringList before = openWindows(window());
        target->setFocus();
        QTest::keyClick(target, Qt::Key(c.key), c.modifiers);
        settle();
        const QStringList after = openWindows(window());
        EXPECT_EQ(after.count(QString::fromLatin1(c.opens)), before.count(QString::fromLatin1(c.opens)) + 1)
            << c.hint << ": " << after.join(QLatin1Char(',')).toStdString();
        window().mdiArea()->closeAllSubWindows();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != &window()) top->close();
        settle();
    }
    EXPECT_TRUE(prompt.allAnswered());
}

// A blank account opens no ledger.
TEST_P(WiringTest, F2OnABlankAccountOpensNothing)
{
    auto *form = new CashBankVoucherForm(false);
    window().showChild(form);
    form->accountBox()->clear();
    form->accountBox()->setFocus();
    const int before = int(window().mdiArea()->subWindowList().size());
    QTest::keyClick(form->accountBox(), Qt::Key_F2);
    settle();
    EXPECT_EQ(int(window().mdiArea()->subWindowList().size()), before);
}

// F8 and F9 of the bill-wise adjustment issue a new debit or credit note to the party, in a window of its
// own.
TEST_P(WiringTest, BillAdjustmentIssuesNotesWithF8AndF9)
{
    for (const auto &[key, caption] : {std::pair{Qt::Key_F8, "Debit Note"}, {Qt::Key_F9, "Credit Note"}}) {
        AdjustRequest req;
        req.acode = QStringLiteral("CASH");
        req.total = 10;
        BillAdjustmentForm form(req);
        QString shown;
        prompt.expectModal(QStringLiteral("frmNewDrCr"), [&shown](QObject *o) {
            auto *holder = qobject_cast<QWidget *>(o);
            shown = holder->windowTitle();
            auto *party = holder->findChild<QLineEdit *>(QStringLiteral("tacode"));
            EXPECT_TRUE(party && party->text() == QLatin1String("CASH"));
            return 0;
        });
        form.grid()->setFocus();
        QTest::keyClick(form.grid(), key);
        settle();
        EXPECT_EQ(shown, QString::fromLatin1(caption));
        EXPECT_TRUE(prompt.allAnswered());
    }
}

// A ledger line of a consignment ("CE") opens its voucher's lines.
TEST_P(WiringTest, AConsignmentLineOpensItsForm)
{
    conn().execute(QStringLiteral("insert into accounts (vcode, acode, amt, drcr, tc, vdate) "
                                  "values ('C1', 'CASH', 500, 'D', 'CE', ?)"),
                   {QDate(2026, 4, 1)});
    EXPECT_TRUE(openLedgerSourceDoc(QStringLiteral("CE"), QStringLiteral("C1")));
    settle();
    EXPECT_TRUE(openWindows(window()).contains(QStringLiteral("FRMCONSIGNE")));
    EXPECT_TRUE(prompt.allAnswered());
}

// The journal's "&Save && Print" stands beside Ok and is open exactly when Ok is: while the sides differ,
// neither saves.
TEST_P(WiringTest, JournalSaveAndPrintFollowsOk)
{
    auto *form = new JournalVoucherForm;
    window().showChild(form);
    ASSERT_TRUE(form->printButton());
    EXPECT_EQ(form->printButton()->text(), QStringLiteral("&Save && Print"));
    EXPECT_EQ(form->printButton()->objectName(), QStringLiteral("cmdprint"));
    for (const bool on : {false, true, false}) {
        form->okButton()->setEnabled(on);
        EXPECT_EQ(form->printButton()->isEnabled(), on);
    }
}
