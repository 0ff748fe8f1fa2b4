// A box that writes a column, or finds a row by one, takes no more characters than the column holds, in the
// real program's windows opened by their menu commands (or by the door the program opens them through): the
// box is reached by the window's own keys, a text longer than the column is typed at a scanner's pace, and
// what the box took is the column's width of it, so what the clerk sees is what is kept or looked for.
#include "QuestionTableFixture.h"

#include "core/db/SchemaTypes.h"
#include "core/schema/Schema.h"
#include "shell/forms/UsersForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

class BoxWidthsByMenu : public QuestionTableTest {
protected:
    void SetUp() override
    {
        QuestionTableTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(prepareDocuments());
    }
};

// One box of one window: how the window opens (a menu command, or a door by the form's name; a modal
// window is handled while it shows), what the clerk types before the box can be reached (Add, the boxes
// before it, a bill shown), the box, and the column it fills.
struct Row {
    const char *what;
    const char *command; // a menu command; empty: `door` names the form the program opens
    const char *door;
    const char *modal; // the modal window's form name; empty: a window of the frame
    const char *road;  // typed first; "+" and a letter is Alt with it (Alt+A: Add, Alt+S: Show)
    const char *box;   // the box's name; empty: the window's first box of its user (User Master)
    const char *table;
    const char *column;
    const char *told = ""; // what the window's opening tells first, answered by Enter
};

int columnWidth(const char *table, const char *column)
{
    registerSchema();
    const ColumnDef *c =
        SchemaRegistry::instance().column(QString::fromLatin1(table), QString::fromLatin1(column));
    return c ? c->size : 0;
}

} // namespace

TEST_P(BoxWidthsByMenu, ABoxTakesNoMoreThanItsColumnHolds)
{
    const Row rows[] = {
        {"Rights of Users: the user", "mnuuseractions", "", "frmSecurityRights", "", "Text1", "USERROLE",
         "username"},
        {"User Menu Options: the user", "mnuuserrihgt", "", "", "", "Text1", "USERROLE", "username"},
        {"User Master: the user", "mnuusermaster", "", "frmuserroletrans", "+A", "", "USERROLE", "username"},
        {"Bill Cancellation: the bill", "mnubillCancellation", "", "", "", "txtBillNo", "bill", "billno"},
        {"Bill Cancellation: the reason", "mnubillCancellation", "", "", "CS00001\r+S", "txtReason", "bill",
         "Reason"},
        {"Delete Bills: the bill", "mnudeletebill", "", "", "", "txtbill", "bill", "billno"},
        {"Change Billnos.: the previous bill", "", "frmchnbill", "", "", "tprvbillno", "bill", "billno"},
        {"Change Billnos.: the new bill", "", "frmchnbill", "", "", "tnewbill", "bill", "billno"},
        {"Challan Purchase: the party's number", "mnuchallanpur", "", "", "+A", "txtpartysno", "bill",
         "pbillno"},
        {"Purchase: the party's bill", "mnupurchase", "", "", "+A\rCREDILED\rPURC\r", "tpbillno", "bill",
         "pbillno"},
        {"Change Item Code: the old code", "", "frmchnicode", "", "", "Text1", "item", "code",
         "Please close all the windows in this package and then proceed "},
        {"Change Ledger Code: the old code", "", "chnacode", "", "", "Text1", "CLIENT", "code",
         "Please close all the windows in this package and then proceed "},
        {"Counter Sale: the running bill", "MnurunningBill", "", "", "", "txtbillno", "bill", "billno"},
        {"Bill Setup: the layout's code", "", "billpageset", "", "", "txtcode", "pageset", "code"},
        {"LAbel Printing Form: the layout", "mnulabelprint", "", "", "", "txtlabname", "labelmast", "code"},
        {"Receipt: the receipt", "mnureceipt", "", "", "", "txtreceipt", "drav_Payment", "rectno"},
        {"Settings for Chemist Shop: a bill printing setting", "mnusetdrav", "", "", "", "syisbilltype",
         "systun", "value"},
        {"Settings for Chemist Shop: a bill series", "mnusetdrav", "", "", "", "cashsalbl", "dravsetvars",
         "cashsalbl"},
        {"Settings for Chemist Shop: a ledger", "mnusetdrav", "", "", "", "ledac", "dravsetvars", "ledac"},
    };
    showActive(&window());
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        closeNewWindows({});
        const int width = columnWidth(r.table, r.column);
        ASSERT_GT(width, 0) << "a text column of the schema";
        const QString typed = QStringLiteral("L%1").arg(QString(width + 4, QLatin1Char('X')));
        QString taken = QStringLiteral("(the box was not reached)");
        const auto typeInto = [&](QWidget *form) {
            ASSERT_NE(form, nullptr);
            const QString road = QString::fromUtf8(r.road);
            for (qsizetype i = 0; i < road.size(); ++i) {
                if (road.at(i) == QLatin1Char('+') && i + 1 < road.size()) {
                    const auto letter = Qt::Key(road.at(++i).toUpper().unicode());
                    QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
                    waitForButtonClicks();
                } else {
                    typeKeys(QApplication::focusWidget(), QString(road.at(i)));
                }
            }
            QLineEdit *box = *r.box ? form->findChild<QLineEdit *>(QString::fromLatin1(r.box))
                                    : qobject_cast<UsersForm *>(form)->userBox();
            ASSERT_NE(box, nullptr);
            // Reached by Tab from where the window put the keyboard, as the clerk goes.
            for (int tabs = 0; QApplication::focusWidget() != box && tabs < 40; ++tabs)
                typeKeys(QApplication::focusWidget(), QStringLiteral("\t"));
            ASSERT_EQ(QApplication::focusWidget(), box)
                << "the keyboard is in " << qPrintable(QApplication::focusWidget()->objectName());
            typeAheadAtPace(box, typed, 20);
            ASSERT_TRUE(runUntil([&] { return box->text().size() >= width; }));
            settle();
            taken = box->text();
            // Rubbed out again, so leaving the window looks up nothing.
            typeKeys(box, QString(width + 4, QLatin1Char('\b')));
        };
        if (*r.modal) {
            prompt.expectModal(QString::fromLatin1(r.modal), [&](QObject *o) {
                auto *form = qobject_cast<QWidget *>(o);
                showActive(form);
                typeInto(form);
                return 0;
            });
        }
        if (*r.told) prompt.expectMessage(QString::fromLatin1(r.told));
        if (*r.command)
            ASSERT_TRUE(window().runCommand(QString::fromLatin1(r.command)));
        else
            openByDoor<QWidget>(r.door);
        settle();
        if (!*r.modal) {
            QMdiSubWindow *sub = window().mdiArea()->activeSubWindow();
            typeInto(sub ? sub->widget() : nullptr);
        }
        EXPECT_EQ(taken, typed.left(width));
        EXPECT_TRUE(prompt.allAnswered());
    }
}

DRAV_DB_TEST_KINDS(BoxWidthsByMenu);
