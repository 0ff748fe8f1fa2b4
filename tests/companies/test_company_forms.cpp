/*
 * Drives the company list, the company and DSN entry windows, the older-database import and the
 * forced password change through simulated keys and button presses. The fixture registers the
 * schema and names a folder for the list. The tests build windows on that folder or on the
 * fixture's connection, queue in the shared prompt the answers that coming dialogs will need, and
 * then press a button. The answers must be queued before the press, because the dialogs are
 * answered while the press is still being handled. Results are read back from the grid, the dialog
 * result, the disk or the database.
 */
#include "UiTest.h"
#include "support/DbTest.h"

#include "admin/companies/CompanyList.h"
#include "admin/forms/CompanyCommands.h"
#include "admin/forms/CompanyInfoForm.h"
#include "admin/forms/CompanyListForm.h"
#include "admin/forms/OlderImportForm.h"
#include "admin/olderimport/OlderImport.h"
#include "admin/olderimport/OlderSource.h"
#include "core/AppState.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "support/Rows.h"
#include "ui/controls/DateBox.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

using namespace drav;

namespace {

// Sends Space to whatever holds the focus after setFocus, not to the button itself, so a button
// that cannot take the focus makes the test fail. The window must be active first, or there is no
// focus widget to receive the key.
void press(QWidget *button)
{
    button->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
}

// The keys go to the focus widget because a compound box may pass the focus on to an inner editor.
void typeInto(QWidget *box, const QString &keys)
{
    box->setFocus();
    test::typeKeys(QApplication::focusWidget(), keys);
}

class CompanyFormsTest : public test::DbTest {
protected:
    // The base set-up comes first because home() is used below it, and the schema must be
    // registered before a test asks SchemaRegistry for a table. The folder is only named here, not
    // created.
    void SetUp() override
    {
        test::DbTest::SetUp();
        registerSchema();
        folder = home() + QStringLiteral("/companies");
    }

    // A null heading leaves the database without a systun table, while an empty but non-null one
    // would still create the table and insert a row. The connection closes on return, so the form
    // opens a file nobody else holds.
    QString companyFile(const QString &name, const QString &heading)
    {
        const QString path = home() + QLatin1Char('/') + name;
        auto c = Connection::open({DbKind::Sqlite, path});
        if (!heading.isNull()) {
            ensureTable(*c, *SchemaRegistry::instance().table(QStringLiteral("systun")));
            c->execute(QStringLiteral("insert into systun (code, value) values ('syhead1', ?)"), {heading});
        }
        return path;
    }

    QString folder;
};

// The list keyed: "&Import" twice (the second refused), a file without settings named by hand, "&Delete"
// (by its button and by Alt+D) after its question, then Enter on a row chooses it; Esc chooses nothing.
TEST_P(CompanyFormsTest, ListImportsDeletesAndChoosesByKeys)
{
    const QString named = companyFile(QStringLiteral("named.db"), QStringLiteral("City Pharmacy"));
    const QString bare = companyFile(QStringLiteral("bare.db"), QString());
    CompanyListForm form(folder);
    test::showActive(&form);
    EXPECT_EQ(QApplication::focusWidget(), form.grid());

    prompt.expectFile(named).expectInput(QStringLiteral("Give A name"), QStringLiteral("city"));
    press(form.button(QStringLiteral("Command1")));
    // The same path again: the blank name brings its own message, yet the import goes on to the
    // duplicate check, which refuses the file. So both messages are queued, in that order.
    prompt.expectFile(named)
        .expectInput(QStringLiteral("Give A name"), QStringLiteral(" "))
        .expectMessage(QStringLiteral("You have entered Nothing"))
        .expectMessage(QStringLiteral("THE MDB IS ALREADY IN THE DATABASE"));
    press(form.button(QStringLiteral("Command1")));
    // This file has no heading to take a name from, so the form asks whether to create a company
    // and then for its name. "Bare Store" ends up in column 1 and the short "b" in column 3.
    prompt.expectFile(bare)
        .expectInput(QStringLiteral("Give A name"), QStringLiteral("b"))
        .expectMessage(QStringLiteral("NO NAME WITH THE COMPANY EXISTS, WANT TO CREATE A NEW COMPANY"),
                       Answer::Yes)
        .expectInput(QStringLiteral("ENTER COMPANY NAME"), QStringLiteral("Bare Store"));
    press(form.button(QStringLiteral("Command1")));
    prompt.expectFile(std::nullopt).expectMessage(QStringLiteral("NO, FILE WAS SELECTED"));
    press(form.button(QStringLiteral("Command1")));
    // Four presses leave two rows: the duplicate and the cancelled file choice add nothing.
    ASSERT_EQ(form.grid()->rowCount(), 2);
    EXPECT_EQ(form.grid()->item(0, 1)->text(), QStringLiteral("City Pharmacy"));
    EXPECT_EQ(form.grid()->item(1, 1)->text(), QStringLiteral("Bare Store"));
    EXPECT_EQ(form.grid()->item(1, 3)->text(), QStringLiteral("b"));

    // The listed codes are 001 and 002, so 007 matches no row. The question is still asked, and
    // answering Yes deletes nothing.
    prompt.expectInput(QStringLiteral("ENTER THE COMPANY CODE YOU WANT TO DELETE"), QStringLiteral("007"))
        .expectMessage(QStringLiteral("ARE YOU SURE YOU WANT TO DELETE THIS COMPANY WITH CODE 007"),
                       Answer::Yes);
    press(form.button(QStringLiteral("Command3")));
    // Alt+D from the list is Delete too.
    prompt.expectInput(QStringLiteral("ENTER THE COMPANY CODE"), QStringLiteral("001"))
        .expectMessage(QStringLiteral("WITH CODE 001"), Answer::No);
    form.grid()->setFocus();
    QTest::keyClick(form.grid(), Qt::Key_D, Qt::AltModifier);
    // A click started by a shortcut can finish after keyClick returns, so it is waited for before
    // the prompt and the row count are checked. The answer No keeps row 001.
    test::waitForButtonClicks();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(form.grid()->rowCount(), 2);

    form.grid()->setFocus();
    // Starting at row 0, Down moves to row 1, the bare company, and Enter chooses the current row.
    // That is why the chosen path is bare and not named.
    form.grid()->setCurrentCell(0, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(form.chosen());
    EXPECT_EQ(form.chosen()->path, bare);
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // The second window reads the same folder, which still lists two companies, so an empty choice
    // comes from Esc and not from an empty list.
    CompanyListForm again(folder);
    test::showActive(&again);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(again.chosen());
    EXPECT_FALSE(again.isVisible());
}

// "&Create" opens "COMPANY INFORMATION": typed through its boxes, the short name becomes the disk name, and
// the new company is listed; wrong dates are told and keep the window open.
TEST_P(CompanyFormsTest, CreatesACompanyFromTheKeyedWindow)
{
    CompanyListForm form(folder);
    test::showActive(&form);
    // The handler runs when the press below opens the window, and the value it returns serves as
    // the dialog's result.
    prompt.expectModal(QStringLiteral("FRMCOMPANYINFO"), [this](QObject *o) {
        auto *info = qobject_cast<CompanyInfoForm *>(o);
        test::showActive(info);
        EXPECT_EQ(QApplication::focusWidget(), info->nameBox());
        // The Enter after a piece moves to the next box. The second piece, "shop1", is the short
        // name, and leaving its box fills in the disk name.
        test::typeKeys(nullptr, QStringLiteral("Shop`One\rshop1\r12 Main Road\r"));
        EXPECT_EQ(info->diskNameBox()->text(), QStringLiteral("shop1"));
        // The start is one day after the end, 2 April against 1 April. The date message is
        // followed by the mandatory one although the required boxes are filled, so both must be
        // queued.
        info->fromBox()->setValue(QDate(2026, 4, 2));
        info->toBox()->setValue(QDate(2026, 4, 1));
        prompt
            .expectMessage(
                QStringLiteral("Please enter the financial year ending date greater than starting date"))
            .expectMessage(QStringLiteral("Fields marked with (*) are mandatory"));
        press(info->findChild<QPushButton *>(QStringLiteral("Command1")));
        EXPECT_TRUE(info->isVisible());
        info->toBox()->setValue(QDate(2027, 3, 31));
        press(info->findChild<QPushButton *>(QStringLiteral("Command1")));
        EXPECT_EQ(info->result(), QDialog::Accepted);
        return info->result();
    });
    press(form.button(QStringLiteral("Command2")));
    ASSERT_EQ(form.grid()->rowCount(), 1);
    EXPECT_EQ(form.grid()->item(0, 1)->text(), QStringLiteral("Shop`One"));
    EXPECT_EQ(form.grid()->item(0, 2)->text(), folder + QStringLiteral("/shop1.db"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/shop1.db")));

    // The DSN window names what is missing, the DSN name first.
    DsnInfoDialog dsn;
    // Both boxes are empty at the first press, but only the DSN message is queued: the check stops
    // at the first missing entry. With both filled, the last press accepts without a message.
    test::showActive(&dsn);
    prompt.expectMessage(QStringLiteral("Please Enter The DSN Name"));
    press(dsn.findChild<QPushButton *>(QStringLiteral("Cmdok")));
    typeInto(dsn.dsnBox(), QStringLiteral("shop"));
    prompt.expectMessage(QStringLiteral("Please Enter The Company Name"));
    press(dsn.findChild<QPushButton *>(QStringLiteral("Cmdok")));
    typeInto(dsn.companyBox(), QStringLiteral("Shop"));
    press(dsn.findChild<QPushButton *>(QStringLiteral("Cmdok")));
    EXPECT_EQ(dsn.result(), QDialog::Accepted);
}

// The company's name is also its first report heading, a setting: typed at a scanner's pace, the name box
// takes no more than the setting holds, and the company is made with that name.
TEST_P(CompanyFormsTest, TheNameTakesNoMoreThanTheHeadingHolds)
{
    // The limit is read from the schema, so the test follows the column if its size changes. The
    // assertion ends the test before a null pointer or a zero size is used.
    const ColumnDef *value =
        SchemaRegistry::instance().column(QStringLiteral("systun"), QStringLiteral("value"));
    ASSERT_TRUE(value && value->size > 0);
    // Four characters more than the column holds: were the size 50, 54 would be typed and 50 kept.
    const QString name = QStringLiteral("Shop") + QString(value->size, QLatin1Char('N'));
    CompanyListForm form(folder);
    test::showActive(&form);
    prompt.expectModal(QStringLiteral("FRMCOMPANYINFO"), [&](QObject *o) {
        auto *info = qobject_cast<CompanyInfoForm *>(o);
        test::showActive(info);
        EXPECT_EQ(QApplication::focusWidget(), info->nameBox());
        test::typeAheadAtPace(info->nameBox(), name + QStringLiteral("\rshop2\r"), 20);
        // The keys arrive through the event loop, so the short name has to be waited for. Its
        // arrival also shows that the surplus letters were dropped without swallowing the Enter
        // that leaves the name box.
        EXPECT_TRUE(test::runUntil([&] { return info->diskNameBox()->text() == QLatin1String("shop2"); }));
        EXPECT_EQ(info->nameBox()->text(), name.left(value->size));
        press(info->findChild<QPushButton *>(QStringLiteral("Command1")));
        EXPECT_EQ(info->result(), QDialog::Accepted);
        return info->result();
    });
    press(form.button(QStringLiteral("Command2")));
    ASSERT_EQ(form.grid()->rowCount(), 1);
    EXPECT_EQ(form.grid()->item(0, 1)->text(), name.left(value->size));
    EXPECT_TRUE(prompt.allAnswered());
}

// An SQLite file stands in for the Access file: "Choose" counts its tables, "Import Data" fills the database;
// a database with a bill is refused with nothing changed.
class OwnedSource : public ConnectionSource {
public:
    // The base is initialised before m_conn, so *c is read while c still owns the connection.
    // Moving the pointer afterwards does not move the Connection, and the base's reference stays
    // valid.
    explicit OwnedSource(std::unique_ptr<Connection> c) : ConnectionSource(*c), m_conn(std::move(c)) {}

private:
    // Keeps the connection alive as long as the source, since the factory's caller receives
    // nothing else that owns it.
    std::unique_ptr<Connection> m_conn;
};

TEST_P(CompanyFormsTest, OlderImportWindow)
{
    const QString path = home() + QStringLiteral("/older.db");
    {
        // The inner scope closes this connection before the form opens the same path. The listed
        // tables are made on both sides because the import reads them from one and writes them to
        // the other.
        auto older = Connection::open({DbKind::Sqlite, path});
        for (const QString &t : olderTables()) {
            ensureTable(conn(), *SchemaRegistry::instance().table(t));
            ensureTable(*older, *SchemaRegistry::instance().table(t));
        }
        older->execute(QStringLiteral("insert into item (code, name) values ('P1', 'Para')"));
    }
    // The factory decides how a chosen path is opened, which lets the form read an SQLite file
    // here.
    OlderImportForm form(conn(), nullptr, [](const QString &p) {
        return std::make_unique<OwnedSource>(Connection::open({DbKind::Sqlite, p}));
    });
    test::showActive(&form);
    prompt.expectMessage(QStringLiteral("Please choose the Dravolin Databse (*.mdb) file"));
    press(form.importButton());
    prompt.expectFile(path);
    press(form.findChild<QPushButton *>(QStringLiteral("cmdChoose")));
    // There is one grid row per table of the list. Row 0 is Item, whose count is 1 for the single
    // row inserted above.
    ASSERT_EQ(form.grid()->rowCount(), 21);
    EXPECT_EQ(form.grid()->item(0, 1)->text(), QStringLiteral("1"));

    // One bill is enough to make the database not blank. The item count staying 0 shows the
    // refusal comes before anything is copied, and deleting the bill makes the next import
    // possible.
    test::rows::bill("B1", "SB").insert(conn());
    prompt.expectMessage(QStringLiteral("This is not the blank Database, so Data cannot be imported here"));
    press(form.importButton());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item")), 0);
    conn().execute(QStringLiteral("delete from bill"));

    prompt.expectMessage(QStringLiteral("Done"));
    press(form.importButton());
    EXPECT_TRUE(form.patience()->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item")), 1);
}

// After the log-on, a user the import marked chooses a new password before going on: cancelling ends the
// program with the mark kept; a changed password clears it; others are not asked.
TEST_P(CompanyFormsTest, ImportedUsersChooseANewPassword)
{
    ensureTable(conn(), *SchemaRegistry::instance().table(QStringLiteral("USERROLE")));
    conn().execute(QStringLiteral("insert into userrole (username, role) values ('TESTER', 'USER')"));
    // The drav_password_reset table does not exist yet, which must count as nobody being marked
    // and not as an error.
    EXPECT_TRUE(askImportedUserPassword()) << "no import, no question";
    conn().execute(QStringLiteral("create table drav_password_reset (username varchar(10) not null)"));
    // The mark is in lower case while the userrole row has capitals, so the look-up for the
    // logged-on name must not depend on case.
    conn().execute(QStringLiteral("insert into drav_password_reset values ('tester')"));
    prompt.expectMessage(QStringLiteral("Choose a new password"))
        .expectModal(QStringLiteral("frmchangepassword"), [](QObject *) { return int(QDialog::Rejected); });
    EXPECT_FALSE(askImportedUserPassword());
    EXPECT_TRUE(passwordResetDue(conn(), app().userName));
    // The handler only returns Accepted and changes no password, so the mark is cleared by
    // askImportedUserPassword acting on the dialog's result.
    prompt.expectMessage(QStringLiteral("Choose a new password"))
        .expectModal(QStringLiteral("frmchangepassword"), [](QObject *) { return int(QDialog::Accepted); });
    EXPECT_TRUE(askImportedUserPassword());
    EXPECT_FALSE(passwordResetDue(conn(), app().userName));
}

} // namespace

// TEST_P bodies run only once the suite is given parameters; this line supplies the database kinds
// for the fixture's connection.
DRAV_DB_TEST_KINDS(CompanyFormsTest);
