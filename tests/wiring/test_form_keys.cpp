#include "UiTest.h"
#include "WiringFixture.h"

#include "accounts/forms/BillAdjustmentForm.h"
#include "accounts/forms/CashBankVoucherForm.h"
#include "accounts/forms/JournalVoucherForm.h"
#include "accounts/forms/TrialBalanceForm.h"
#include "accounts/ledger/LedgerServices.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "reports/forms/ItemSummaryForm.h"
#include "ui/KeyRoad.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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

// A purchase as its menu command opens it, after Add, with the vendor and the purchase account typed (an
// account with entries, so its ledger has lines to show).
PurchaseBillForm *newPurchase(MainWindow &w)
{
    if (!w.runCommand(QStringLiteral("mnupurchase"))) return nullptr;
    settle();
    auto *form = qobject_cast<PurchaseBillForm *>(w.mdiArea()->activeSubWindow()->widget());
    if (!form) return nullptr;
    form->findChild<QPushButton *>(QStringLiteral("CMDADD"))->click();
    settle();
    form->vendorBox()->setText(QStringLiteral("CASH"));
    form->accountBox()->setText(QStringLiteral("CASH"));
    return form;
}

QWidget *purchaseVendor(MainWindow &w)
{
    PurchaseBillForm *form = newPurchase(w);
    return form ? form->vendorBox() : nullptr;
}

QWidget *purchaseAccount(MainWindow &w)
{
    PurchaseBillForm *form = newPurchase(w);
    return form ? form->accountBox() : nullptr;
}

QWidget *groupTrialGraph(MainWindow &w)
{
    auto *form = new TrialBalanceForm(TrialBalanceForm::Kind::Groups);
    form->refresh();
    w.showChild(form);
    return form->graphButton();
}

// The item summary of April with its first row marked (F11).
QWidget *itemSummaryMarked(MainWindow &w)
{
    // The summary's keys act on its grid as shown.
    showActive(&w);
    auto *form = new ItemSummaryForm;
    w.showChild(form);
    form->fromBox()->setValue(QDate(2026, 4, 1));
    form->toBox()->setValue(QDate(2026, 4, 30));
    form->groupWiseList()->setCurrentText(QStringLiteral("NO"));
    form->batchWiseList()->setCurrentText(QStringLiteral("NO"));
    form->affectedList()->setCurrentText(QStringLiteral("YES"));
    form->run();
    form->grid()->setCurrent(1, 1);
    form->toggleMark();
    if (form->rows().isEmpty() || !form->rows().first().marked) ADD_FAILURE() << "no row marked";
    return form->grid();
}

} // namespace

// Each key a hint line shows does what it says, through the doors the program's start installs.
TEST_P(WiringTest, TheKeysTheFormsNameOpenTheirWindows)
{
    // A cash sale gives the group trial a group with a balance.
    conn().execute(QStringLiteral("insert into accounts (vcode, acode, amt, drcr, tc, vdate) "
                                  "values ('V1', 'CASH', 100, 'D', 'JV', ?)"),
                   {QDate(2026, 4, 1)});
    // An item that moved in April, for the item summary.
    conn().execute(
        QStringLiteral("insert into item (code, name, grp) values ('A1', 'Amoxycillin 500', 'G1')"));
    plantStock([&] {
        conn().execute(
            QStringLiteral("insert into billtr (billno, tc, icode, %1, qty, ri) values ('P1', 'PU', 'A1', "
                           "?, 5, 'R')")
                .arg(conn().dialect().quoteIdent(QStringLiteral("date"))),
            {QDateTime(QDate(2026, 4, 2), QTime(9, 0))});
    });
    const KeyCase cases[] = {
        {"Press F2 for ledger of account (cash account box)", cashVoucherAccount, Qt::Key_F2, Qt::NoModifier,
         "ledger"},
        {"Press F2 for ledger of account (bank voucher grid)", bankVoucherGrid, Qt::Key_F2, Qt::NoModifier,
         "ledger"},
        {" F2 for ledger of account (journal grid)", journalGrid, Qt::Key_F2, Qt::NoModifier, "ledger"},
        {"F2:Client Account (purchase, vendor box)", purchaseVendor, Qt::Key_F2, Qt::NoModifier, "ledger"},
        {"F2:Client Account (purchase, purchase account box)", purchaseAccount, Qt::Key_F2, Qt::NoModifier,
         "ledger"},
        {"Show &Graph", groupTrialGraph, Qt::Key_Space, Qt::NoModifier, "fgraph"},
        {"F6-Preview itemwise Report (item summary, a row marked)", itemSummaryMarked, Qt::Key_F6,
         Qt::NoModifier, "frmsummaryledger"},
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

// Ctrl+M is the menu's Item Master wherever the purchase grid has the keyboard: on a line, and while a cell
// is typed; it is never taken for Enter, nor is the cell being typed left for it.
TEST_P(WiringTest, CtrlMInThePurchaseGridOpensTheItemMaster)
{
    conn().execute(QStringLiteral("insert into item (code, name) values ('A1', 'Amoxycillin 500')"));
    showActive(&window());
    for (const bool typing : {false, true}) {
        SCOPED_TRACE(typing ? "in a cell being typed" : "on the line");
        PurchaseBillForm *form = newPurchase(window());
        ASSERT_TRUE(form);
        Grid *grid = form->grid();
        grid->setCurrent(1, form->bill().columnOf(QStringLiteral("icode")));
        grid->setFocus();
        settle();
        if (typing) {
            QTest::keyClick(grid, Qt::Key_A);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
            settle();
            ASSERT_TRUE(grid->activeEditor());
        }
        QWidget *at = QApplication::focusWidget();
        const QPoint cell(grid->row(), grid->col());
        const QStringList before = openWindows(window());
        // As the X11 keyboard sends it: Ctrl+M carries the text of a carriage return.
        QTest::sendKeyEvent(QTest::Click, at, Qt::Key_M, QStringLiteral("\r"), Qt::ControlModifier);
        settle();
        const QStringList after = openWindows(window());
        EXPECT_EQ(after.count(QStringLiteral("dbformgrid")), before.count(QStringLiteral("dbformgrid")) + 1)
            << after.join(QLatin1Char(',')).toStdString();
        // The item master has the keyboard, in front of the purchase.
        QMdiSubWindow *active = window().mdiArea()->activeSubWindow();
        ASSERT_TRUE(active && active->widget());
        EXPECT_EQ(active->widget()->objectName(), QStringLiteral("dbformgrid"));
        EXPECT_TRUE(active->widget()->isAncestorOf(QApplication::focusWidget()));
        // The purchase waits as it was: the line where it stood, a cell being typed still open with its text,
        // unchecked until the keyboard comes back and leaves it.
        EXPECT_EQ(QPoint(grid->row(), grid->col()), cell) << "Ctrl+M moved on like Enter";
        if (typing) {
            auto *editor = qobject_cast<QLineEdit *>(grid->activeEditor());
            ASSERT_TRUE(editor);
            EXPECT_EQ(editor->text().toUpper(), QStringLiteral("A1"));
            // The purchase being typed asks before it goes.
            prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
        }
        window().mdiArea()->closeAllSubWindows();
        settle();
    }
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

// F2 on an account that has no entries (a new vendor) says "No data found" once and opens nothing: the
// keyboard stays in the box, where the next keys land.
TEST_P(WiringTest, F2OnAnAccountWithoutEntriesSaysSoOnceAndOpensNothing)
{
    showActive(&window());
    const struct {
        const char *where;
        std::function<QLineEdit *(MainWindow &)> open;
    } cases[] = {
        {"purchase, vendor box",
         [](MainWindow &w) -> QLineEdit * {
             PurchaseBillForm *form = newPurchase(w);
             return form ? form->vendorBox() : nullptr;
         }},
        {"cash voucher, account box",
         [](MainWindow &w) -> QLineEdit * {
             auto *form = new CashBankVoucherForm(false);
             w.showChild(form);
             return form->accountBox();
         }},
        {"sale, party box",
         [](MainWindow &w) -> QLineEdit * {
             if (!w.runCommand(QStringLiteral("mnusale"))) return nullptr;
             settle();
             auto *form = qobject_cast<SaleBillForm *>(w.mdiArea()->activeSubWindow()->widget());
             if (!form) return nullptr;
             form->addButton()->click();
             settle();
             return form->partyCodeBox();
         }},
    };
    for (const auto &c : cases) {
        QLineEdit *box = c.open(window());
        ASSERT_TRUE(box) << c.where;
        // A sale account of the first start: nothing has been posted to it.
        box->setText(QStringLiteral("SALE"));
        box->setFocus();
        settle();
        const QStringList before = openWindows(window());
        prompt.expectMessage(QStringLiteral("No data found"));
        QTest::keyClick(box, Qt::Key_F2);
        settle();
        EXPECT_TRUE(prompt.allAnswered()) << c.where;
        EXPECT_EQ(openWindows(window()), before) << c.where;
        EXPECT_EQ(QApplication::focusWidget(), box) << c.where;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X"));
        EXPECT_EQ(box->text(), QStringLiteral("SALEX")) << c.where;
        closeNewWindows({});
        settle();
    }
}

// F8 and F9 of the bill-wise adjustment issue a new debit or credit note to the party, F11 and F12 one
// against the reference of the current row, each in a window of its own.
TEST_P(WiringTest, BillAdjustmentIssuesNotesWithF8ToF12)
{
    conn().execute(QStringLiteral("insert into accounts (vcode, acode, amt, drcr, tc, vdate, refno) "
                                  "values ('S1', 'CASH', 100, 'D', 'SA', ?, 'B1')"),
                   {QDate(2026, 4, 1)});
    struct Case {
        Qt::Key key;
        const char *window;
        const char *caption;
    } cases[] = {{Qt::Key_F8, "frmdrcrnote", "Debit Note"},
                 {Qt::Key_F9, "frmdrcrnote", "Credit Note"},
                 {Qt::Key_F11, "frmNewDrCr", "Adjust Debit Note"},
                 {Qt::Key_F12, "frmNewDrCr", "Adjust Credit Note"}};
    for (const Case &c : cases) {
        AdjustRequest req;
        req.acode = QStringLiteral("CASH");
        req.total = 10;
        BillAdjustmentForm form(req);
        QString shown;
        prompt.expectModal(QString::fromLatin1(c.window), [&shown](QObject *o) {
            auto *holder = qobject_cast<QWidget *>(o);
            shown = holder->windowTitle();
            auto *party = holder->findChild<QLineEdit *>(QStringLiteral("tacode"));
            EXPECT_TRUE(party && party->text() == QLatin1String("CASH"));
            return 0;
        });
        form.grid()->setFocus();
        form.grid()->setCurrent(1, 1);
        QTest::keyClick(form.grid(), c.key);
        settle();
        EXPECT_EQ(shown, QString::fromLatin1(c.caption));
        EXPECT_TRUE(prompt.allAnswered()) << c.caption;
    }
}

// Under a window manager Alt+F4 is the manager's: it closes the window that keeps the window system's
// keyboard, the program's frame, while the note the adjustment opened takes the keys in a window of its own
// over it. The note then closes as Esc closes it (and as Alt+F4 does without a window manager), asking first
// about what was typed; the frame stays.
TEST_P(WiringTest, ANoteOverTheFrameClosesAsEscDoesWhenTheWindowSystemClosesTheFrame)
{
    showActive(&window());
    const struct {
        const char *what;
        std::function<void(QWidget *keyboard)> close;
    } ways[] = {
        {"the frame closed by the window system", [this](QWidget *) { closeByWindowSystem(&window()); }},
        {"Esc", [](QWidget *keyboard) { QTest::keyClick(keyboard, Qt::Key_Escape); }},
        {"Alt+F4 with no window manager",
         [](QWidget *keyboard) { QTest::keyClick(keyboard, Qt::Key_F4, Qt::AltModifier); }},
    };
    const struct {
        const char *what;
        const char *typed;
        std::optional<Answer> answer;
        bool closes;
    } cases[] = {
        {"nothing typed", "", std::nullopt, true},
        {"typed, Cancel", "Returned strips", Answer::Cancel, false},
        {"typed, No", "Returned strips", Answer::No, true},
    };
    const QString notes = QStringLiteral("select count(*) from accounts where tc in ('CN', 'DN')");
    for (const auto &way : ways) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(way.what) + ", " + c.what);
            AdjustRequest req;
            req.acode = QStringLiteral("CASH");
            req.total = 10;
            BillAdjustmentForm form(req);
            bool closed = false;
            QString narration;
            prompt.expectModal(QStringLiteral("frmdrcrnote"), [&](QObject *o) {
                auto *holder = qobject_cast<QDialog *>(o);
                QTimer::singleShot(0, holder, [&, holder] {
                    auto *box = holder->findChild<QLineEdit *>(QStringLiteral("tvpnarr"));
                    if (*c.typed) {
                        box->setFocus();
                        typeKeys(box, QString::fromLatin1(c.typed));
                    }
                    if (c.answer) prompt.expectMessage(QStringLiteral("Do you want to save data"), *c.answer);
                    way.close(QApplication::focusWidget());
                    settle();
                    closed = !holder->isVisible();
                    narration = box->text();
                    // The window closed by code asks too; No lets the note go.
                    if (!closed) {
                        prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
                        holder->reject();
                    }
                });
                return runKeyTaker(holder);
            });
            form.grid()->setFocus();
            form.grid()->setCurrent(1, 1);
            QTest::keyClick(form.grid(), Qt::Key_F9);
            settle();
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_EQ(closed, c.closes);
            if (!c.closes) {
                EXPECT_EQ(narration, QString::fromLatin1(c.typed)) << "Cancel keeps what was typed";
            }
            EXPECT_TRUE(window().isVisible()) << "the frame stays";
            EXPECT_EQ(toText(openRecordset(notes).valueAt(0, 0)), QStringLiteral("0")) << "nothing saved";
        }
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
