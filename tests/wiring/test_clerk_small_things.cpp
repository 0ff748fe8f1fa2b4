// Small things a counter clerk meets in the real program's windows, each reached by its menu and its keys.
#include "QuestionTableFixture.h"

#include "billing/forms/SaleBillForm.h"
#include "billing/grid/BillGridEngine.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/settings/BillingDefaults.h"
#include "masters/stock/OpeningBalance.h"
#include "ui/KeyRoad.h"
#include "ui/QtPrompt.h"
#include "ui/controls/DateBox.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace drav;
using namespace drav::test;

namespace {

class ClerkSmallThings : public QuestionTableTest {
protected:
    void SetUp() override
    {
        QuestionTableTest::SetUp();
        showActive(&window());
    }
    QWidget *opened(const char *command)
    {
        closeNewWindows({});
        EXPECT_TRUE(window().runCommand(QString::fromLatin1(command))) << command;
        settle();
        QMdiSubWindow *sub = window().mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    static QWidget *focused() { return QApplication::focusWidget(); }
};

// The action's or its sub-menu's name is `name`.
bool names(const QAction *a, const QString &name)
{
    return a && (a->objectName() == name || (a->menu() && a->menu()->objectName() == name));
}

// Chooses a menu item as the clerk does: the top menu opened by its Alt letter, Down to each item of the way,
// Right into a sub-menu and Enter on the item itself.
void chooseByMenu(MainWindow &frame, Qt::Key topLetter, const QStringList &way)
{
    QTest::keyClick(&frame, topLetter, Qt::AltModifier);
    settle();
    for (qsizetype i = 0; i < way.size(); ++i) {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << qPrintable(way[i]);
        for (int down = 0; down < 80 && !names(menu->activeAction(), way[i]); ++down)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_TRUE(names(menu->activeAction(), way[i])) << qPrintable(way[i]);
        QTest::keyClick(menu, i + 1 < way.size() ? Qt::Key_Right : Qt::Key_Return);
        settle();
    }
}

} // namespace

// A code typed into a box whose table has no row yet is told "Value not found", as a list with rows tells
// it, rather than rubbed out without a word: it stays in its box, selected, with the keyboard.
TEST_P(ClerkSmallThings, ACodeTypedOverAnEmptyTableIsToldNotFound)
{
    struct Case {
        const char *what;
        const char *command;
        const char *table;
        const char *box;
        const char *typed;
        const char *kept; // what the box holds after the word; null: not looked at
    };
    const Case cases[] = {
        {"Panel Wise Service Rate's Item Group", "mnupanelitemrate", "igroup", "titem", "TABS", "TABS"},
        {"Label Printing's Label Layout", "mnulabelprint", "labelmast", "txtlabname", "LAY1", "LAY1"},
        {"Stock movement Reports' Group", "stockMove", "igroup", "txtGroup", "TABS", "TABS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(c.table))), 0);
        QWidget *form = opened(c.command);
        ASSERT_NE(form, nullptr);
        auto *box = form->findChild<QLineEdit *>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(focused(), box) << "the window opens in the box";
        prompt.expectMessage(QStringLiteral("Value not found"));
        typeKeys(nullptr, QString::fromLatin1(c.typed) + QLatin1Char('\r'));
        EXPECT_TRUE(prompt.allAnswered());
        if (c.kept) {
            EXPECT_EQ(box->text(), QString::fromLatin1(c.kept));
            EXPECT_EQ(focused(), box) << "the keyboard stays for the clerk to mend it";
            EXPECT_EQ(box->selectedText(), QString::fromLatin1(c.kept)) << "what is typed next replaces it";
        }
    }
}

// The Vendor Telephone Directory opens with the keyboard in its search box, the window's one box: a name
// typed at once is searched for.
TEST_P(ClerkSmallThings, TheVendorDirectoryOpensInItsSearchBox)
{
    QWidget *form = opened("mnuvenderlist");
    ASSERT_NE(form, nullptr);
    auto *search = form->findChild<QLineEdit *>(QStringLiteral("txtcode"));
    ASSERT_NE(search, nullptr);
    ASSERT_EQ(focused(), search);
    typeKeys(nullptr, QStringLiteral("Ra"));
    EXPECT_EQ(search->text(), QStringLiteral("Ra"));
}

// Change Current Date opens with its date selected, so the date typed replaces it, and Ok makes it the
// working date. The window is shown as the program shows it (the real prompt service), not by the test.
TEST_P(ClerkSmallThings, ChangeCurrentDateOpensWithItsDateSelected)
{
    const QDate workDate = getWorkDate();
    const QDate tomorrow = QDate::currentDate().addDays(1);
    QtPrompt screen;
    PromptBackend *scripted = setPromptBackend(&screen);
    QString selected, shown;
    bool seen = false;
    QTimer clerk;
    clerk.setInterval(5);
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        QWidget *dialog = keyTakerOnTop();
        if (seen || !dialog || dialog->objectName() != QLatin1String("frmcurrdate")) return;
        auto *date = dialog->findChild<DateBox *>(QStringLiteral("zqDate1"));
        if (!date || QApplication::focusWidget() != date) return;
        seen = true;
        selected = date->selectedText();
        shown = date->text();
        typeAhead(date, tomorrow.toString(QStringLiteral("ddMMyy")) + QStringLiteral("\r\r"));
    });
    clerk.start();
    chooseByMenu(window(), Qt::Key_U,
                 {QStringLiteral("mnuadministrative"), QStringLiteral("mnuChangeCurrentDate")});
    runUntil([&] { return seen && !keyTakerOnTop(); });
    setPromptBackend(scripted);
    const QDate taken = getWorkDate();
    setWorkDate(workDate);
    ASSERT_TRUE(seen) << "the window opened with the keyboard in its date";
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(selected, shown) << "the whole date selected";
    EXPECT_EQ(taken, tomorrow);
}

// Change Item Code asks "Are you sure…" first, as it always did; a code left empty is then named by its
// caption and the keyboard goes to its box, rather than the empty code being looked up as an item nobody
// has ("There is no item with the code ."). Nothing changes.
TEST_P(ClerkSmallThings, ChangeItemCodeNamesACodeLeftEmpty)
{
    conn().execute(QStringLiteral("insert into item (code, name, batchopt, rate, unit) values ('A1', "
                                  "'Amoxycillin 500', 'N', 2.5, 'NOS')"));
    struct Case {
        const char *what;
        const char *typed; // into the existing code's box, as the window opens there
        bool listed;       // leaving the empty existing code opens the item list, left by Esc
        const char *named;
        const char *box;
    };
    const Case cases[] = {
        {"both codes empty", "", true, "Please enter the Existing Code", "Text1"},
        {"the new code empty", "A1\t", false, "Please enter the New Code", "Text2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        closeNewWindows({});
        prompt.expectMessage(
            QStringLiteral("Please close all the windows in this package and then proceed "));
        openNamedForm(QStringLiteral("frmchnicode"));
        settle();
        QMdiSubWindow *sub = window().mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        ASSERT_EQ(focused(), sub->widget()->findChild<QLineEdit *>(QStringLiteral("Text1")));
        typeKeys(nullptr, QString::fromLatin1(c.typed));
        if (c.listed)
            prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
                auto *list = qobject_cast<ListForm *>(o);
                QTest::keyClick(list->findText(), Qt::Key_Escape);
                return list->result();
            });
        prompt.expectMessage(QStringLiteral("Are you sure you want to change code "), Answer::Yes);
        prompt.expectMessage(QString::fromLatin1(c.named));
        QTest::keyClick(focused(), Qt::Key_O, Qt::AltModifier);
        waitForButtonClicks();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(focused(), sub->widget()->findChild<QLineEdit *>(QString::fromLatin1(c.box)));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from item where code = 'A1'")), 1);
    }
}

// The refund's sale account list, opened on a text no account begins, highlights no account beside
// "Value not found" and Enter takes none; the first move of the cursor offers the row it stands on.
TEST_P(ClerkSmallThings, TheRefundsAccountListOpenedOnUnknownTextOffersNoRow)
{
    QWidget *form = opened("mnusalerefund");
    ASSERT_NE(form, nullptr);
    QTest::keyClick(focused(), Qt::Key_A, Qt::AltModifier);
    waitForButtonClicks();
    auto *account = form->findChild<QLineEdit *>(QStringLiteral("sac"));
    ASSERT_NE(account, nullptr);
    for (int tabs = 0; focused() != account && tabs < 30; ++tabs)
        typeKeys(focused(), QStringLiteral("\t"));
    ASSERT_EQ(focused(), account);
    QString status, offered, chosenByEnter;
    bool highlighted = true;
    prompt.expectModal(QStringLiteral("lISTfORM"), [&](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        showActive(list);
        status = list->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        highlighted = list->grid()->selectionModel()->hasSelection();
        typeKeys(list->grid(), QStringLiteral("\r"));
        chosenByEnter = list->chosenRow().value(QStringLiteral("code")).toString();
        QTest::keyClick(list->grid(), Qt::Key_Down);
        offered = list->grid()->textMatrix(list->grid()->row(), 0).trimmed();
        EXPECT_TRUE(list->grid()->selectionModel()->hasSelection()) << "the row moved to is offered";
        EXPECT_EQ(list->grid()->row(), 1) << "the first move offers the first row";
        QTest::keyClick(list->grid(), Qt::Key_Escape);
        return list->result();
    });
    typeKeys(nullptr, QStringLiteral("ZZZ\t"));
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(status, QStringLiteral("ZZZ  Value not found"));
    EXPECT_FALSE(highlighted) << "no account is highlighted beside \"Value not found\"";
    EXPECT_TRUE(chosenByEnter.isEmpty()) << qPrintable(chosenByEnter);
    EXPECT_FALSE(offered.isEmpty());
}

// In the sale grid F6 straight after a quantity's Enter, the keyboard then on the items tab's Add, takes out
// the line just keyed at once (after its question), as F6 in the grid does.
TEST_P(ClerkSmallThings, F6RightAfterAQuantitysEnterRemovesThatLine)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocuments());
    // The cash sale's party and sale account as the billing defaults form keeps them; stock of P1.
    QMap<QString, QString> defaults = loadBillingDefaults(&conn());
    defaults.insert(QStringLiteral("ledac"), QStringLiteral("CASH"));
    defaults.insert(QStringLiteral("salac"), QStringLiteral("SALE"));
    saveBillingDefaults(defaults, &conn());
    saveOpeningBalances({{.icode = QStringLiteral("P1"), .qty = 10}}, conn());
    auto *form = openByMenu<SaleBillForm>("mnusale");
    ASSERT_NE(form, nullptr);
    pressKey(focused(), Qt::Key_F2);
    typeKeys(nullptr, QStringLiteral("Ravi") + QString(10, QLatin1Char('\r')) + QStringLiteral("P1\r2\r"));
    ASSERT_EQ(focused(), form->addLineButton());
    const int icode = form->engine().columnOf(QStringLiteral("icode"));
    ASSERT_EQ(form->grid()->textMatrix(1, icode).trimmed(), QStringLiteral("P1"));
    prompt.expectMessage(QStringLiteral("Are you sure you want to delete the entry Paracetamol"),
                         Answer::Yes);
    QTest::keyClick(focused(), Qt::Key_F6);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(form->grid()->textMatrix(1, icode).trimmed(), QString());
}

DRAV_DB_TEST_KINDS(ClerkSmallThings);
