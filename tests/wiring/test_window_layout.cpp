// The counter's windows on the screens the pharmacy uses: nothing cut, nothing drawn over something else.
// The program runs once per screen size (the test command gives the offscreen screen its size).
#include "IpdFixture.h"
#include "LayoutCheck.h"
#include "UiTest.h"
#include "WiringFixture.h"

#include "accounts/forms/CashBankVoucherForm.h"
#include "accounts/forms/FinalStatementForms.h"
#include "accounts/ledger/LedgerServices.h"
#include "admin/forms/BillHistoryForms.h"
#include "admin/forms/SettingsHubForm.h"
#include "billing/forms/IpdBillForm.h"
#include "billing/forms/RunningBillForm.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/AppState.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/Login.h"
#include "hospital/forms/RoomStatusForm.h"
#include "hospital/indents/ReceiptSearch.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "purchase/save/PurchaseBillSave.h"
#include "reports/forms/HeadFootForm.h"
#include "reports/outputs/ReportFileExport.h"
#include "shell/forms/StartPage.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/QuickAddForms.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

using namespace drav;
using namespace drav::test;

namespace {

const QList<QSize> kScreens = {QSize(1024, 768), QSize(1280, 900)};

// The window system gives a new window the keyboard in its own time: the control of `form` that has it once
// it came, or none.
QWidget *keyboardIn(QWidget *form)
{
    const auto inForm = [form] {
        QWidget *focus = QApplication::focusWidget();
        return focus && form->isAncestorOf(focus);
    };
    return runUntil(inForm, 20000) ? QApplication::focusWidget() : nullptr;
}

// A window as the counter knows it, and how the program opens it.
struct WindowCase {
    const char *what;
    std::function<bool(MainWindow &)> open; // true when the program took the command
    bool listToo = false;                   // its List shows the saved documents in a list of their own
};

// The window opened last in the frame.
QWidget *newestChild(MainWindow &w)
{
    const QList<QMdiSubWindow *> subs = w.mdiArea()->subWindowList(QMdiArea::CreationOrder);
    return subs.isEmpty() ? nullptr : subs.last()->widget();
}

std::function<bool(MainWindow &)> menu(const char *leaf)
{
    return [leaf](MainWindow &w) { return w.runCommand(QString::fromLatin1(leaf)); };
}

// A window opened by its menu item, then its button of the given name pressed (a register's Show).
std::function<bool(MainWindow &)> shown(const char *leaf, const char *button)
{
    return [leaf, button](MainWindow &w) {
        if (!w.runCommand(QString::fromLatin1(leaf))) return false;
        settle();
        if (QWidget *form = newestChild(w))
            if (auto *b = form->findChild<QPushButton *>(QString::fromLatin1(button))) {
                b->click();
                settle();
            }
        return true;
    };
}

} // namespace

class WindowLayoutTest : public WiringTest {
protected:
    void SetUp() override
    {
        WiringTest::SetUp();
        // Where the program starts: the frame over the whole screen, the start page inside.
        window().showStartPage();
        if (const QScreen *s = QGuiApplication::primaryScreen()) window().setGeometry(s->availableGeometry());
        window().showMaximized();
        window().activateWindow();
        // A window manager makes it the active window in its own time; the keyboard is only there after.
        (void)QTest::qWaitForWindowActive(&window());
        settle();
        // A saved cash bill and its entries, with the longest numbers and dates the lists show.
        const QDateTime day(QDate(2026, 12, 18), QTime(10, 30));
        conn().execute(
            QStringLiteral("insert into item (code, name, batchopt, rate, unit, grp) values ('A1', "
                           "'Amoxycillin 500', 'Y', 2.5, 'NOS', 'G1')"));
        // Bought in a batch with a ten-character number, so a sale line opens the batch picker.
        setSettingValue(QStringLiteral("syiscodefl1"), QStringLiteral("Batchno"), &conn());
        ensureBatchDetailIndex(conn());
        BillItemRow bought;
        bought.billNo = QStringLiteral("P0000123");
        bought.tc = QStringLiteral("PU");
        bought.icode = QStringLiteral("A1");
        bought.batchNo = QStringLiteral("BX12345678");
        bought.stockMark = QStringLiteral("R");
        bought.qty = 1250;
        bought.rate = 1234.5;
        bought.amt = 1543125;
        bought.mrp = 2345.75;
        bought.expiryDate = QDateTime(QDate(2028, 12, 1), QTime(0, 0));
        bought.date = day;
        bought.acode = QStringLiteral("SUPP");
        saveBillItems({bought}, true);
        // A party that owes on a credit bill, for the outstanding list.
        conn().execute(QStringLiteral("insert into client (code, name, grp, sgrp) values ('CUS1', 'Ravi "
                                      "Kumar', 'DEBTOR', 'DEBTOR')"));
        conn().execute(QStringLiteral("insert into bill (billno, tc, %1, acode, partyname, ramt, billtype) "
                                      "values ('CR00000125', 'SA', ?, 'CUS1', 'Ravi Kumar', 1234567.50, 'R')")
                           .arg(conn().dialect().quoteIdent(QStringLiteral("date"))),
                       {day});
        conn().execute(
            QStringLiteral("insert into accounts (vcode, acode, amt, drcr, tc, vdate, billno, refno) "
                           "values ('CR00000125', 'CUS1', 1234567.50, 'D', 'SA', ?, 'CR00000125', "
                           "'CR00000125')"),
            {day});
        for (const char *billNo : {"CR00000123", "CR00000124"}) {
            conn().execute(QStringLiteral("insert into bill (billno, tc, %1, partyname, ramt, billtype) "
                                          "values (?, 'SA', ?, 'CASH', 1234567.50, 'C')")
                               .arg(conn().dialect().quoteIdent(QStringLiteral("date"))),
                           {QString::fromLatin1(billNo), day});
            conn().execute(QStringLiteral("insert into accounts (vcode, acode, amt, drcr, tc, vdate, billno) "
                                          "values (?, 'CASH', 1234567.50, 'D', 'SA', ?, ?)"),
                           {QString::fromLatin1(billNo), day, QString::fromLatin1(billNo)});
        }
    }
};

// Each bill form, voucher form, ledger and list at the screen's size, as it opens and again after Add: every
// shown control inside its parent and clear of its siblings, every caption, heading and named column whole,
// every caption readable against the form's colour (a bank receipt's tint too).
TEST_P(WindowLayoutTest, NothingIsCutOrDrawnOverAnother)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_TRUE(kScreens.contains(screen))
        << "run through ctest, which gives the offscreen screen 1024x768 or 1280x900; this screen is "
        << screen.width() << 'x' << screen.height();
    const WindowCase cases[] = {
        {"Sale", menu("mnusale"), true},
        {"Credit Sale", menu("mnucrdsal"), true},
        {"Sale Return", menu("mnuSaleReturn")},
        {"Credit Sale Return", menu("mnucreditsalereturn")},
        {"Counter Sale", menu("MnurunningBill")},
        {"Purchase", menu("mnupurchase"), true},
        {"Purchase Return", menu("mnupurchasereturn")},
        {"Challan Purchase", menu("mnuchallanpur")},
        {"Sale Refund", menu("mnusalerefund")},
        {"Credit Sale Refund", menu("mnucrsaleref")},
        {"Purchase Order", menu("mnupurchaseorder")},
        {"Cash", menu("mnucash")},
        {"Bank", menu("mnubank")},
        // A receipt, keyed as the clerk keys one: the date taken by Enter, R in its kind.
        {"Bank receipt",
         [](MainWindow &w) {
             if (!w.runCommand(QStringLiteral("mnubank"))) return false;
             settle();
             auto *form = qobject_cast<CashBankVoucherForm *>(newestChild(w));
             if (!form || !keyboardIn(form)) return false;
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("R"));
             settle();
             return form->isReceipt();
         }},
        {"Vouchers", menu("mnuvouchers")},
        {"Miscellaneous Options", menu("mnumiscl")},
        {"Receive Balance Payment", menu("mnubalpayment")},
        // Add, then the outstanding list.
        {"Receive Balance Payment's outstanding list",
         [](MainWindow &w) {
             if (!w.runCommand(QStringLiteral("mnubalpayment"))) return false;
             settle();
             QWidget *form = newestChild(w);
             if (!form) return false;
             for (const char *name : {"CMDADD", "Command2"})
                 if (auto *b = form->findChild<QPushButton *>(QString::fromLatin1(name))) {
                     b->click();
                     settle();
                 }
             return true;
         }},
        // Add, and an item typed into the first line: the batch picker.
        {"Sale's batch picker",
         [](MainWindow &w) {
             if (!w.runCommand(QStringLiteral("mnusale"))) return false;
             settle();
             auto *form = qobject_cast<SaleBillForm *>(newestChild(w));
             if (!form) return false;
             form->addButton()->click();
             settle();
             form->grid()->setCurrent(1, 0);
             form->grid()->setFocus();
             if (!keyboardIn(form)) return false;
             QTest::keyClicks(form->grid(), QStringLiteral("A"));
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             settle();
             return true;
         }},
        {"Ledger of CASH",
         [](MainWindow &) {
             LedgerOpenRequest r;
             r.query.acode = QStringLiteral("CASH");
             r.query.from = QDate(2026, 4, 1);
             r.query.to = QDate(2027, 3, 31);
             return openLedger(r);
         }},
        {"LedgerList", menu("Llist")},
        // Shown, with the print commands under the register.
        {"Sale Register", shown("mnusaleregister", "cmdshow")},
        {"Sale Register by bills", shown("mensalregister", "Command1")},
        {"Item Master", menu("mnuitemmaster")},
        {"Bill Cancellation Report", menu("mnuBillcancel")},
        // Last: the setting stays for the rest of this database's run.
        {"Credit Sale on the new form",
         [this](MainWindow &w) {
             setSettingValue(QStringLiteral("sysCrBlNew"), QStringLiteral("Y"), &conn());
             return w.runCommand(QStringLiteral("mnucrdsal"));
         },
         true},
    };
    const QString size = QStringLiteral("%1x%2: ").arg(screen.width()).arg(screen.height());
    QStringList faults;
    BackingOutPrompt backing;
    PromptBackend *scripted = setPromptBackend(&backing);
    // A list or dialog a window asks with is shown as the program shows it, and looked at too.
    QString step;
    QStringList modals;
    backing.onModal = [&](QWidget *form) {
        form->show();
        settle();
        waitForItsPlace(form);
        modals << form->objectName();
        for (const QString &f : layoutFaults(form))
            faults << size + step + QStringLiteral(" > ") + form->objectName() + QStringLiteral(": ") + f;
        // The batch picker shows all its columns at once: nothing to scroll sideways to.
        if (form->objectName() == QLatin1String("frmBATCHWISE"))
            for (const Grid *g : form->findChildren<Grid *>())
                if (g->isVisible() && g->horizontalScrollBar()->maximum() > 0)
                    faults << size + step + QStringLiteral(" > ") + form->objectName() +
                                  QStringLiteral(": ") + g->objectName() +
                                  QStringLiteral(" scrolls sideways");
        // The outstanding list shows each party's balance whole, not cut at the list's edge.
        if (form->objectName() == QLatin1String("frmoutstandings"))
            for (const Grid *g : form->findChildren<Grid *>())
                for (int c = 0; c < g->cols(); ++c)
                    if (g->textMatrix(0, c) == QLatin1String("Balance Amount") &&
                        g->columnViewportPosition(c) + g->columnWidth(c) > g->viewport()->width())
                        faults << size + step +
                                      QStringLiteral(" > frmoutstandings: \"Balance Amount\" ends at ") +
                                      QString::number(g->columnViewportPosition(c) + g->columnWidth(c)) +
                                      QStringLiteral(" px, the list at ") +
                                      QString::number(g->viewport()->width());
        form->hide();
    };
    for (const WindowCase &c : cases) {
        step = QString::fromLatin1(c.what);
        const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
        ASSERT_TRUE(c.open(window())) << c.what;
        settle();
        QWidget *form = nullptr;
        for (QMdiSubWindow *sub : window().mdiArea()->subWindowList())
            if (!before.contains(sub) && sub->widget()) form = sub->widget();
        if (!form) {
            faults << size + step + QStringLiteral(": opened no window");
            continue;
        }
        for (const QString &f : layoutFaults(form))
            faults << size + step + QStringLiteral(": ") + f;
        if (auto *list = form->findChild<QPushButton *>(QStringLiteral("CMDList")); c.listToo) {
            ASSERT_TRUE(list && list->isVisible() && list->isEnabled()) << c.what;
            step += QStringLiteral(" List");
            list->click();
            settle();
            step = QString::fromLatin1(c.what);
        }
        QPointer<QWidget> alive(form);
        if (auto *add = form->findChild<QPushButton *>(QStringLiteral("CMDADD"));
            add && add->isVisible() && add->isEnabled()) {
            step += QStringLiteral(" after Add");
            add->click();
            settle();
            if (alive)
                for (const QString &f : layoutFaults(form))
                    faults << size + step + QStringLiteral(": ") + f;
        }
        closeNewWindows(before);
        backing.takeShown();
    }
    setPromptBackend(scripted);
    EXPECT_TRUE(modals.contains(QStringLiteral("frmoutstandings"))) << modals.join(' ').toStdString();
    EXPECT_TRUE(modals.contains(QStringLiteral("frmBATCHWISE"))) << modals.join(' ').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every window the program's menus and its maintenance board open, the forms they ask with, the windows
// that run their own loop (the room board, the receipt search) and the windows a report's outputs show (its
// preview, text preview, grid and text boxes), at the screen's size, as it opens and after Add, and again
// with its width panel shown where its hints name F5 for it: nothing cut, squashed or drawn over another, no
// list's cell cut, every window whole on the screen.
TEST_P(WindowLayoutTest, EveryWindowTheProgramOpensIsWholeAtTheScreensSize)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_TRUE(kScreens.contains(screen)) << screen.width() << 'x' << screen.height();
    const QString size = QStringLiteral("%1x%2: ").arg(screen.width()).arg(screen.height());
    static const QRegularExpression widthsKey(QStringLiteral("\\bF5\\b.*\\bwidth"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList faults;
    const int looked = lookAtEveryWindow([&](const QString &where, QWidget *form) {
        for (const QString &f : layoutFaults(form))
            faults << size + where + QStringLiteral(": ") + f;
        // A report's outputs that show a window of their own, each pressed: the window it shows (over the
        // report, or one of its own) is looked at too.
        for (const char *output : {"cmdPreview", "cmdTextPreview", "cmdGrid", "cmdTextBox"}) {
            auto *frame = form->findChild<VunPrintFrame *>();
            QPushButton *b = frame ? frame->findChild<QPushButton *>(QString::fromLatin1(output)) : nullptr;
            if (!b || !b->isVisibleTo(form) || !b->isEnabled()) continue;
            const QWidgetList tops = QApplication::topLevelWidgets();
            const QPointer<QWidget> alive(form);
            b->click();
            settle();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (!tops.contains(w) && w->isVisible() && w != form->window()) {
                    waitForItsPlace(w);
                    for (const QString &f : layoutFaults(w))
                        faults << size + where + QStringLiteral(" > ") + QString::fromLatin1(output) +
                                      QStringLiteral(" > ") + w->objectName() + QStringLiteral(": ") + f;
                    w->hide();
                    w->deleteLater();
                }
            if (!alive || !alive->isVisible()) return;
        }
        bool widthsHint = false;
        for (const QLabel *l : form->findChildren<QLabel *>())
            widthsHint = widthsHint || (l->isVisible() && l->text().contains(widthsKey));
        if (!widthsHint) return;
        QPointer<QWidget> alive(form);
        QTest::keyClick(form, Qt::Key_F5);
        settle();
        if (!alive || !alive->isVisible()) return;
        for (const QString &f : layoutFaults(form))
            faults << size + where + QStringLiteral(" after F5: ") + f;
    });
    EXPECT_GT(looked, 100) << "the windows the program opens";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A supplier's bill of many lines is keyed with the lines in view: the purchase grid shows at least six lines
// at the screen's size, also once an item's "Last Purchase Rates" have come up under it, which cut nothing.
TEST_P(WindowLayoutTest, ThePurchaseGridKeepsSixLinesInView)
{
    ASSERT_TRUE(savePurchaseOfOneLine(purchaseOfA1()));
    BackingOutPrompt backing;
    PromptBackend *scripted = setPromptBackend(&backing);
    ASSERT_TRUE(window().runCommand(QStringLiteral("mnupurchase")));
    settle();
    auto *form = qobject_cast<PurchaseBillForm *>(window().mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(form);
    form->findChild<QPushButton *>(QStringLiteral("CMDADD"))->click();
    settle();
    form->vendorBox()->setText(QStringLiteral("CREDILED"));
    Grid *grid = form->grid();
    // The lines the grid's body has room for (its headings stand above it).
    const auto linesInView = [grid] {
        const int line = grid->verticalHeader()->defaultSectionSize();
        return line > 0 ? grid->viewport()->height() / line : 0;
    };
    EXPECT_GE(linesInView(), 6) << "as opened";
    grid->setCurrent(1, form->bill().columnOf(QStringLiteral("icode")));
    grid->setFocus();
    settle();
    QTest::keyClicks(grid, QStringLiteral("A1"));
    ASSERT_TRUE(runUntil([] { return QApplication::focusWidget() != nullptr; }, 5000)) << "the code's cell";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(form->lastRatesFrame()->isVisible());
    EXPECT_GE(linesInView(), 6) << "with the last purchase rates";
    // Nothing of the form cut or drawn over by the frame that came up.
    const QStringList faults = layoutFaults(form);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    closeNewWindows({});
    setPromptBackend(scripted);
}

// The sale forms' shortcut help, opened by its key (Ctrl+Shift+H) at the screen's size: it lies over the
// form, each caption whole in width and height, and the item grid keeps its rows. The credit twin's own keys
// are there, and its address pop-up (Ctrl+F7) shows its hide key.
TEST_P(WindowLayoutTest, TheShortcutHelpReadsWholeAndTheGridKeepsItsRows)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_TRUE(kScreens.contains(screen)) << screen.width() << 'x' << screen.height();
    BackingOutPrompt backing;
    PromptBackend *scripted = setPromptBackend(&backing);
    const struct {
        const char *what;
        bool twin;
        int captions;
    } cases[] = {{"Sale", false, 16}, {"Credit Sale on the new form", true, 18}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setSettingValue(QStringLiteral("sysCrBlNew"), c.twin ? QStringLiteral("Y") : QStringLiteral("N"),
                        &conn());
        ASSERT_TRUE(window().runCommand(c.twin ? QStringLiteral("mnucrdsal") : QStringLiteral("mnusale")));
        settle();
        auto *form = qobject_cast<SaleBillForm *>(newestChild(window()));
        ASSERT_TRUE(form);
        ASSERT_EQ(form->isCreditTwin(), c.twin);
        const int gridHeight = form->grid()->viewport()->height();
        form->addButton()->click();
        settle();
        form->patientNameBox()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        settle();
        QGroupBox *help = form->helpFrame();
        ASSERT_TRUE(help->isVisible());
        EXPECT_TRUE(form->rect().contains(help->geometry()));
        QStringList captions;
        for (const QLabel *l : help->findChildren<QLabel *>()) {
            captions << l->text();
            EXPECT_GE(l->height(), l->minimumSizeHint().height()) << l->text().toStdString();
            EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->text().toStdString();
        }
        EXPECT_EQ(captions.size(), c.captions);
        EXPECT_EQ(captions.contains(QStringLiteral("Ctrl+F7: Patient Address ")), c.twin);
        EXPECT_EQ(form->grid()->viewport()->height(), gridHeight);
        bool f6Shown = false;
        for (const QLabel *l : form->findChildren<QLabel *>())
            f6Shown |= l->isVisible() && l->text() == QLatin1String("F6: Delete Item sale Entry");
        EXPECT_TRUE(f6Shown);
        QStringList faults = layoutFaults(form);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        settle();
        EXPECT_FALSE(help->isVisible());
        if (c.twin) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7, Qt::ControlModifier);
            settle();
            QGroupBox *address = form->addressFrame();
            ASSERT_TRUE(address && address->isVisible());
            EXPECT_EQ(address->title(), QStringLiteral(" Patient Address "));
            EXPECT_EQ(QApplication::focusWidget(), form->addressBox());
            bool hideShown = false;
            for (const QLabel *l : address->findChildren<QLabel *>())
                hideShown |= l->isVisible() && l->text() == QLatin1String("Ctrl+F7 : Hide");
            EXPECT_TRUE(hideShown);
            faults = layoutFaults(form);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7, Qt::ControlModifier);
            settle();
            EXPECT_FALSE(address->isVisible());
        }
        closeNewWindows({});
        backing.takeShown();
    }
    setPromptBackend(scripted);
}

// The purchase's "Add Item" at the screen's size: every field and caption whole.
TEST_P(WindowLayoutTest, TheAddItemDialogIsWhole)
{
    AddItemForm dialog(&window());
    dialog.show();
    settle();
    const QStringList faults = layoutFaults(&dialog);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The windows of their own that open over the window that asked, opened as the program opens them over the
// frame: each keeps the size it was made at, grown where its contents need it, and lies whole on the screen
// with nothing cut (the report's web view at its 1000 x 700, not shrunk to the 278 x 262 of its contents).
TEST_P(WindowLayoutTest, WindowsOpenedOverAnotherKeepTheirSizeAndLieWholeOnTheScreen)
{
    const QString page = QDir(appFolder()).filePath(QStringLiteral("view.html"));
    {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "<html><body><table><tr><td bgcolor=\"#E9E9E9\"><b>PARTY</b></td></tr></table></body></html>");
    }
    const struct {
        const char *what;
        const char *objectName;
        std::function<void()> open;
        QSize made; // the size the window is made at; empty: its contents' own
    } cases[] = {
        {"the report's web view", "frmViewHTML",
         [&page] { exportWindows().showHtml(QStringLiteral("TRIAL BALANCE"), page); }, QSize(1000, 700)},
        {"a bill's versions", "",
         [this] {
             ensureLoginStatTable(conn());
             openBillVersions(QStringLiteral("CR00000123"), QStringLiteral("SA"), &window());
         },
         QSize(820, 560)},
        {"the head and foot editor", "", [this] { openHeadFootEditor(QStringLiteral("01"), &window()); },
         QSize(640, 520)},
        {"the settings hub", "", [this] { openSettingsHub(&window(), false); }, QSize(720, 520)},
    };
    const QString size = QStringLiteral("%1x%2: ")
                             .arg(QGuiApplication::primaryScreen()->size().width())
                             .arg(QGuiApplication::primaryScreen()->size().height());
    QStringList faults;
    for (const auto &c : cases) {
        const QWidgetList before = QApplication::topLevelWidgets();
        c.open();
        settle();
        QWidget *opened = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!before.contains(w) && w->isVisible()) opened = w;
        if (!opened) {
            faults << size + QString::fromLatin1(c.what) + QStringLiteral(": opened no window");
            continue;
        }
        if (*c.objectName) {
            EXPECT_EQ(opened->objectName(), QLatin1String(c.objectName));
        }
        if (opened->width() < c.made.width() || opened->height() < c.made.height())
            faults << size + QString::fromLatin1(c.what) +
                          QStringLiteral(": %1x%2, made at %3x%4")
                              .arg(opened->width())
                              .arg(opened->height())
                              .arg(c.made.width())
                              .arg(c.made.height());
        for (const QString &f : layoutFaults(opened))
            faults << size + QString::fromLatin1(c.what) + QStringLiteral(": ") + f;
        closeNewWindows(window().mdiArea()->subWindowList());
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The counter sale's lines at the screen's size: every column the grid shows, the rate and the amount with
// them, lies whole inside the grid's view, so the clerk sees what a line costs without scrolling.
TEST_P(WindowLayoutTest, EveryColumnOfTheCounterSaleLiesWholeInTheGridsView)
{
    BackingOutPrompt backing;
    PromptBackend *scripted = setPromptBackend(&backing);
    ASSERT_TRUE(window().runCommand(QStringLiteral("MnurunningBill")));
    settle();
    QMdiSubWindow *sub = window().mdiArea()->activeSubWindow();
    auto *form = sub ? qobject_cast<RunningBillForm *>(sub->widget()) : nullptr;
    ASSERT_TRUE(form);
    Grid *grid = form->grid();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    const int viewWidth = grid->viewport()->width();
    QStringList shown, cut;
    for (int c = 0; c < grid->cols(); ++c) {
        if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0) continue;
        const QString heading = grid->textMatrix(0, c).trimmed();
        shown << heading;
        const int left = grid->columnViewportPosition(c);
        if (left < 0 || left + grid->columnWidth(c) > viewWidth)
            cut << QStringLiteral("%1 (%2 to %3 of %4)")
                       .arg(heading)
                       .arg(left)
                       .arg(left + grid->columnWidth(c))
                       .arg(viewWidth);
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Rate"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Amt"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(cut.isEmpty()) << size.toStdString() << ": " << cut.join(QLatin1String(", ")).toStdString();
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << size.toStdString();
    closeNewWindows({});
    setPromptBackend(scripted);
}

// The counters, the bill items and the sale's tuning at the screen's size: Set Counter's list shows every
// counter and every column whole, with nothing to scroll to, and each list shows its codes and descriptions
// whole ("CHALLAN..." and "syisDRAV..." were cut).
TEST_P(WindowLayoutTest, TheCountersBillItemsAndSaleTuningShowTheirCodesWhole)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_TRUE(kScreens.contains(screen)) << screen.width() << 'x' << screen.height();
    const struct {
        const char *what;
        const char *leaf;
        bool allInView; // every row and column of its lists in view
    } cases[] = {
        {"Set Counter", "mnusetcounter", true},
        {"Bill Items: Sale Bill", "mnusalebill", false},
        {"Bill Items: Challan Sale", "mnuchallansale", false},
        {"Tuning for Sale", "mnutuningsale", false},
    };
    const QString size = QStringLiteral("%1x%2: ").arg(screen.width()).arg(screen.height());
    QStringList faults;
    QString step;
    int rowsInView = 0;
    const auto look = [&](QWidget *form, bool allInView) {
        for (const QString &f : layoutFaults(form))
            faults << size + step + QStringLiteral(": ") + f;
        if (!allInView) return;
        for (const QTableView *t : form->findChildren<QTableView *>()) {
            if (!t->isVisible()) continue;
            rowsInView = std::max(rowsInView, t->model()->rowCount());
            if (t->verticalScrollBar()->maximum() > 0 || t->horizontalScrollBar()->maximum() > 0)
                faults << size + step + QStringLiteral(": ") + t->objectName() +
                              QStringLiteral(" scrolls to rows or columns it does not show");
        }
    };
    BackingOutPrompt backing;
    PromptBackend *scripted = setPromptBackend(&backing);
    bool allInView = false;
    backing.onModal = [&](QWidget *form) {
        form->show();
        settle();
        look(form, allInView);
        form->hide();
    };
    for (const auto &c : cases) {
        step = QString::fromLatin1(c.what);
        allInView = c.allInView;
        const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(c.leaf))) << c.what;
        settle();
        for (QMdiSubWindow *sub : window().mdiArea()->subWindowList())
            if (!before.contains(sub) && sub->widget()) look(sub->widget(), c.allInView);
        closeNewWindows(before);
        backing.takeShown();
    }
    setPromptBackend(scripted);
    EXPECT_GE(rowsInView, 12) << "Set Counter's counters";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Set Running Counter at the screen's size shows each counter's name and value whole.
TEST_P(WindowLayoutTest, TheRunningCountersShowTheirNamesWhole)
{
    const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
    prompt.expectMessage(QStringLiteral("Are You Authorized to Use This Option?"), Answer::Yes)
        .expectMessage(QStringLiteral(" Are You Sure to Proceed?"), Answer::Yes);
    ASSERT_TRUE(window().runCommand(QStringLiteral("mnuSetRunningCounter")));
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    QWidget *form = newestChild(window());
    ASSERT_TRUE(form);
    const QStringList faults = layoutFaults(form);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    closeNewWindows(before);
}

// F5 on a final statement's options shows its stock panel whole: the window grows to hold the two values
// typed there, each box at least its text's height, the date box above keeping its own, nothing cut.
TEST_P(WindowLayoutTest, TheFinalStatementsStockPanelShowsWhole)
{
    for (const char *item : {"mnutradingacc", "mnuprofitlossacc"}) {
        const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(item))) << item;
        settle();
        auto *form = qobject_cast<StatementOptionsForm *>(newestChild(window()));
        ASSERT_TRUE(form) << item;
        const int dateHeight = form->dateBox()->height();
        QWidget *focus = keyboardIn(form);
        ASSERT_TRUE(focus) << item;
        QTest::keyClick(focus, Qt::Key_F5);
        settle();
        ASSERT_TRUE(form->stockFrame()->isVisible()) << item;
        EXPECT_EQ(form->dateBox()->height(), dateHeight) << item;
        for (auto *box : form->stockFrame()->findChildren<NumberBox *>()) {
            EXPECT_GE(box->height(), box->fontMetrics().height())
                << item << " " << qPrintable(box->objectName());
            EXPECT_GE(box->height(), box->minimumSizeHint().height())
                << item << " " << qPrintable(box->objectName());
            EXPECT_TRUE(box->visibleRegion().boundingRect().size() == box->size())
                << item << " " << qPrintable(box->objectName()) << " is cut";
        }
        const QStringList faults = layoutFaults(form);
        EXPECT_TRUE(faults.isEmpty()) << item << ": " << faults.join(QLatin1Char('\n')).toStdString();
        closeNewWindows(before);
    }
}

// Tile Horizontally and Tile Vertically share the work area among the documents without squashing one below
// what its controls need: each window at least its least readable size and wholly in the area, the start page
// still filling the area behind them.
TEST_P(WindowLayoutTest, TilingLeavesEveryWindowReadableAndTheStartPageWhole)
{
    const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
    for (const char *item : {"mnupurchaseorder", "mnusale", "mnucash"}) {
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(item))) << item;
        settle();
    }
    const QRect area = window().mdiArea()->viewport()->rect();
    for (const char *item : {"mnuth", "mnutv"}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(item)));
        settle();
        for (QMdiSubWindow *sub : window().mdiArea()->subWindowList()) {
            const QString name = sub->widget() ? sub->widget()->objectName() : QString();
            if (sub->widget() == static_cast<QWidget *>(window().startPage())) {
                EXPECT_EQ(sub->geometry(), area) << "the start page fills the work area";
                continue;
            }
            const QSize least = sub->minimumSizeHint().boundedTo(area.size());
            EXPECT_GE(sub->width(), least.width()) << qPrintable(name);
            EXPECT_GE(sub->height(), least.height()) << qPrintable(name);
            EXPECT_TRUE(area.contains(sub->geometry())) << qPrintable(name);
        }
    }
    closeNewWindows(before);
}

DRAV_DB_TEST_KINDS(WindowLayoutTest);

// A pharmacy linked with the hospital, whose admitted patient the indoor-patient forms bill.
class IpdLayoutTest : public IpdWindowTest {
protected:
    // The frame over the whole screen, as the program starts: the screen's size, or an empty one when the
    // test was not given one of the pharmacy's screens.
    QSize frameOverTheScreen()
    {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        if (!kScreens.contains(screen)) return {};
        window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        window->showMaximized();
        showActive(window.get());
        return screen;
    }
};

// The indoor-patient issue and return forms at the screen's size, as they open and after Add, with the
// same checks as the other bill forms.
TEST_P(IpdLayoutTest, TheIndoorPatientFormsAreNeitherCutNorDrawnOverAnother)
{
    const QSize screen = frameOverTheScreen();
    ASSERT_TRUE(screen.isValid()) << "run through ctest, which gives the screen its size";
    const QString size = QStringLiteral("%1x%2: ").arg(screen.width()).arg(screen.height());
    QStringList faults;
    for (const char *kind : {"S", "R"}) {
        const QList<QMdiSubWindow *> before = window->mdiArea()->subWindowList();
        openIpdBillForm({}, false, {}, QString::fromLatin1(kind), QStringLiteral("CREDIT"));
        settle();
        IpdBillForm *form = nullptr;
        for (QMdiSubWindow *sub : window->mdiArea()->subWindowList())
            if (!before.contains(sub)) form = qobject_cast<IpdBillForm *>(sub->widget());
        ASSERT_NE(form, nullptr) << kind;
        const QString what = size + QString::fromLatin1(kind[0] == 'S' ? "issue" : "return");
        for (const QString &f : layoutFaults(form))
            faults << what + QStringLiteral(": ") + f;
        QTest::keyClick(form, Qt::Key_F2);
        settle();
        EXPECT_TRUE(form->isEntryMode()) << kind;
        for (const QString &f : layoutFaults(form))
            faults << what + QStringLiteral(" after Add: ") + f;
        form->cancelEdit();
        form->close();
        settle();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The room board of a linked hospital, over the frame as its menu item opens it: its filters, legend and
// commands read whole, on a hospital without its room tables (which says so) and on one with its wards,
// whose rooms' names read whole on their buttons however many the board holds.
TEST_P(IpdLayoutTest, TheRoomBoardIsWhole)
{
    const QSize screen = frameOverTheScreen();
    ASSERT_TRUE(screen.isValid()) << "run through ctest, which gives the screen its size";
    const QString size = QStringLiteral("%1x%2: ").arg(screen.width()).arg(screen.height());
    QStringList faults;
    // Whatever another test registered for the hospital's database, this one starts without its rooms.
    for (const char *table : {"roommast", "rtype", "floormart", "ZU_ROOMBLOCK_DETAILS", "zu_panelTrforRoom"})
        if (tableExists(hosp(), QString::fromLatin1(table)))
            hospExec(QStringLiteral("DROP TABLE ") + QString::fromLatin1(table));
    {
        RoomStatusForm board(window.get());
        board.viewOnly = true;
        prompt.expectMessage(QStringLiteral("Room Status cannot show the rooms"));
        showActive(&board);
        EXPECT_TRUE(prompt.allAnswered());
        for (const QString &f : layoutFaults(&board))
            faults << size + QStringLiteral("without the room tables: ") + f;
    }
    // The hospital's room tables, its categories and floors, and wards of a few beds and of many.
    registerIndentHospitalTables();
    for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::External))
        ensureTable(hosp(), *t);
    hospExec(QStringLiteral("INSERT INTO rtype (code, name, notinuse) VALUES ('GEN', 'General Ward', 0), "
                            "('DLX', 'Deluxe Private Room with Attendant', 0)"));
    hospExec(QStringLiteral("INSERT INTO floormart (code, name, notinuse) VALUES ('F1', 'First Floor East "
                            "Wing', 0)"));
    for (const int beds : {6, 60}) {
        hospExec(QStringLiteral("DELETE FROM roommast"));
        for (int i = 1; i <= beds; ++i)
            hospExec(QStringLiteral("INSERT INTO roommast (code, name, rtype, floor, rate, notinuse) "
                                    "VALUES (?, ?, ?, 'F1', 1500, 0)"),
                     {QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')),
                      i % 2 ? QStringLiteral("General Ward Bed %1").arg(i)
                            : QStringLiteral("Deluxe Suite %1").arg(i),
                      i % 2 ? QStringLiteral("GEN") : QStringLiteral("DLX")});
        RoomStatusForm board(window.get());
        board.viewOnly = true;
        showActive(&board);
        EXPECT_EQ(board.roomButtons().size(), beds);
        for (const QString &f : layoutFaults(&board))
            faults << size + QString::number(beds) + QStringLiteral(" rooms: ") + f;
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

DRAV_DB_TEST_KINDS(IpdLayoutTest);
