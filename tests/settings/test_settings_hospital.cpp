// The settings screen's fields over the hospital product's database: the department, the accounting
// product's two ledgers and its company, each checked on that database as the focus leaves it, with its own
// message when that database cannot answer.
#include "HospitalFixture.h"
#include "UiTest.h"

#include "admin/forms/SettingsFileForms.h"
#include "admin/forms/SettingsScreenForm.h"
#include "billing/hospital/YearTables.h"
#include "core/db/Connection.h"
#include "core/db/TableBuilder.h"
#include "core/picklist/LookupCore.h"
#include "core/schema/Schema.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/Lookup.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// Every test starts with the hospital link and the accounting switches on, department D1 stored,
// and a hospital database holding two departments, two ledgers and one company. What a field
// accepts or refuses below follows from these few rows.
class SettingsHospital : public HospitalTest {
protected:
    void SetUp() override
    {
        HospitalTest::SetUp();
        // The call hands back the door that was in place, which is kept for TearDown. With
        // showLookup as the door, a code that is not found opens a real ListForm that the tests
        // can type into.
        m_door = setLookupDoor(showLookup);
        // The department and ledger boxes are enabled through switches such as these; a disabled
        // box takes neither focus nor keys, so typeAndLeave would have no effect on it.
        for (const char *code : {"syisipd", "syitmdetzu", "linorvikal"})
            setTun(QLatin1String(code), QStringLiteral("Y"));
        for (const char *code : {"syvkdebleg", "syvkcreleg", "sysdeEcomy"})
            setTun(QLatin1String(code), QString());
        // D1 is the code of the first Dmast row inserted below, so the screen has a name to show
        // as soon as it opens.
        setTun(QStringLiteral("sydeptzu"), QStringLiteral("D1"));
        // Registration comes before the loop, which asks the registry for each table by name and
        // dereferences the answer to create it.
        registerLinkedBooksTables();
        for (const char *t : {"Dmast", "ERP_LEDGERS", "ERP_Store_CompanyMaster"})
            ensureTable(hosp(), *SchemaRegistry::instance().table(QLatin1String(t), TableScope::External));
        hospExec(
            QStringLiteral("INSERT INTO Dmast (code, Name) VALUES ('D1', 'Pharmacy'), ('D2', 'Stores')"));
        // L2 is the code typed as a known ledger; the tests' "zz" and "L9" match neither row.
        hospExec(
            QStringLiteral("INSERT INTO ERP_LEDGERS (code, Name) VALUES ('L1', 'Cash'), ('L2', 'Bank')"));
        hospExec(QStringLiteral("INSERT INTO ERP_Store_CompanyMaster (code, Name) VALUES ('C01', 'Main')"));
    }
    void TearDown() override
    {
        // The door is set outside the fixture object and would outlive the test, so the earlier
        // one goes back before the base fixture closes down.
        setLookupDoor(m_door);
        HospitalTest::TearDown();
    }
    // Types into the box on its own page and leaves it with Tab.
    static void typeAndLeave(SettingsScreenForm &f, const char *name, const QString &text)
    {
        auto *box = qobject_cast<QLineEdit *>(f.control(QLatin1String(name)));
        // A box on a tab page that is not in front cannot take the focus, so the page that
        // contains it is brought forward first.
        for (int i = 0; i < f.pages()->count(); ++i)
            if (f.pages()->widget(i)->isAncestorOf(box)) f.pages()->setCurrentIndex(i);
        box->setFocus();
        settle();
        QTest::keyClicks(box, text);
        // Leaving the box is what starts the check. A list or message opens inside this call, so
        // the caller has to queue the expected prompt beforehand.
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
    }
    // The list opens with its caption; the user types to find a row and takes it, or leaves with Esc.
    void pickFromList(const QString &caption, const QString &typed)
    {
        // Nothing opens here: the handler is queued and runs when the list appears. It captures
        // the caption and the typed text by value because this method has returned by then.
        prompt.expectModal(QStringLiteral("lISTfORM"), [caption, typed](QObject *o) {
            auto *list = qobject_cast<ListForm *>(o);
            EXPECT_EQ(list->windowTitle(), caption);
            if (typed.isEmpty()) {
                QTest::keyClick(list->findText(), Qt::Key_Escape);
            } else {
                // The search keys go to the grid, as a user's would, and Return takes the row they
                // led to. An empty typed text takes the Esc branch instead.
                QTest::keyClicks(list->grid(), typed);
                QTest::keyClick(list->grid(), Qt::Key_Return);
            }
            return list->result();
        });
    }
    QString text(SettingsScreenForm &f, const char *name)
    {
        return qobject_cast<QLineEdit *>(f.control(QLatin1String(name)))->text();
    }
    LookupDoor m_door;
};

// Covers both ways a department gets its name: from the stored code as the screen opens, and from
// a row picked after an unknown code. In both the label has to follow the code.
TEST_P(SettingsHospital, TheDepartmentIsNamedAtOnceAndChosenFromTheHospitalsList)
{
    SettingsScreenForm f;
    showActive(&f);
    auto *name = f.findChild<QLabel *>(QStringLiteral("lbldname"));
    // An assertion that ends the test, since the label is dereferenced from here on.
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Pharmacy"); // no list while the screen opens
    EXPECT_TRUE(prompt.allAnswered());

    // "zz" is no department, so leaving the box opens the list with those two letters already in
    // its search. The two backspaces remove them, and "Sto" then finds Stores.
    pickFromList(QStringLiteral("Choose Zu Department"), QStringLiteral("\b\bSto")); // "zz" erased first
    typeAndLeave(f, "Text12", QStringLiteral("zz"));
    EXPECT_TRUE(prompt.allAnswered());
    // The box takes the code of the picked row and the label its name, so D2 and Stores must
    // change together.
    EXPECT_EQ(text(f, "Text12"), "D2");
    EXPECT_EQ(name->text(), "Stores");
}

// Runs the same three boxes twice: first with the accounting tables in place, then with both
// dropped, when the check itself fails and the typed text must survive.
TEST_P(SettingsHospital, TheLedgersAndTheCompanyAreTakenFromTheAccountingProductOrSaySoWhenItCannotAnswer)
{
    SettingsScreenForm f;
    showActive(&f);
    // A stored ledger goes through; another opens the list, and leaving the list empties the box.
    typeAndLeave(f, "txtorvikdebitledger", QStringLiteral("L2"));
    // No prompt was queued for this box: L2 is in ERP_LEDGERS, so no list is due.
    EXPECT_EQ(text(f, "txtorvikdebitledger"), "L2");
    // The empty second argument makes the handler press Esc, the case of a user who leaves the
    // list without choosing.
    pickFromList(QStringLiteral("Select ORVIK Ledger Code"), QString());
    typeAndLeave(f, "txtorvikecreditledger", QStringLiteral("zz"));
    EXPECT_EQ(text(f, "txtorvikecreditledger"), "");
    typeAndLeave(f, "txtdefault", QStringLiteral("C01"));
    EXPECT_EQ(text(f, "txtdefault"), "C01");
    EXPECT_TRUE(prompt.allAnswered());

    // Without the accounting product's tables each box keeps its text and says what to do.
    for (const char *t : {"ERP_LEDGERS", "ERP_Store_CompanyMaster"})
        hospExec(QStringLiteral("DROP TABLE ") + QLatin1String(t));
    struct Case {
        const char *box;
        const char *message;
    };
    // Each box has its own wording, different even in capitals and spacing, so the texts are
    // listed in full instead of being built from one pattern.
    for (const Case &c :
         {Case{"txtorvikdebitledger", "Please run ZU DataBase on your DATABASE Before performing "
                                      "this task"},
          Case{"txtorvikecreditledger", "Please run ZU  Database on your DATABASE Before "
                                        "performing this task"},
          Case{"txtdefault", "Please run ORVIK on your DATABASE Before performing this task"}}) {
        SCOPED_TRACE(c.box);
        prompt.expectMessage(QLatin1String(c.message));
        typeAndLeave(f, c.box, QStringLiteral("L9"));
        EXPECT_TRUE(prompt.allAnswered());
        // The text stays although it could not be checked, unlike "zz" above, which was emptied
        // once the list had been left.
        EXPECT_EQ(text(f, c.box), "L9");
    }
}

// Imports one file that fits and one that does not. The first shows which rows are replaced, added
// or left alone; the second shows that the refusal covers the whole file.
TEST_P(SettingsHospital, ImportBillInZuAddsTheBillTablesToTheHospitalsDatabase)
{
    addRegistration(QStringLiteral("IP1"), QStringLiteral("I"), QStringLiteral("N"), {},
                    QStringLiteral("P1"));
    // IP1 is in the file, so its OLD item must give way. IP2 is not, so its KEEP item must still
    // be there afterwards.
    hospExec(QStringLiteral(
        "INSERT INTO billtr (patno, icode, QTY) VALUES ('IP1', 'OLD', 1), ('IP2', 'KEEP', 1)"));
    const QString path = QDir(home()).filePath(QStringLiteral("bills.xml"));
    // WriteOnly truncates, so the second call replaces the whole file. The QFile closes as the
    // lambda ends, which puts the text on disk before the form reads it.
    const auto write = [&path](const QByteArray &text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // IP1 meets an existing registration and IP9 does not. The BILLTR row also carries a field
    // that the target table lacks, to raise the question about it.
    write("<Tables>"
          "<Table Name='BILLS'>"
          "<Row id='1'><Fld Name='patno' Type='202'>IP1</Fld><Fld Name='pcode' Type='202'>P7</Fld></Row>"
          "<Row id='2'><Fld Name='patno' Type='202'>IP9</Fld><Fld Name='pcode' Type='202'>P9</Fld></Row>"
          "</Table>"
          "<Table Name='BILLTR'>"
          "<Row id='1'><Fld Name='patno' Type='202'>IP1</Fld><Fld Name='icode' Type='202'>NEW</Fld>"
          "<Fld Name='QTY' Type='5'>2.5</Fld><Fld Name='nosuch' Type='202'>x</Fld></Row>"
          "</Table></Tables>");
    ImportSettingsForm form;
    test::showActive(&form);
    form.pathBox()->setText(path);
    ASSERT_TRUE(form.loadTables());
    // The button stays hidden until F12 is pressed on the form, so both states are checked before
    // it is used.
    EXPECT_FALSE(form.billImportButton()->isVisible());
    QTest::keyClick(&form, Qt::Key_F12);
    ASSERT_TRUE(form.billImportButton()->isVisible());

    prompt.expectMessage(QStringLiteral("Importing data will overwrite all your Data"), Answer::Yes);
    // Yes to this question goes on without the unknown field; the rest of that row, NEW with its
    // quantity, is still imported.
    prompt.expectMessage(QStringLiteral("Following field nosuch doesnot exist in target table BILLTR"),
                         Answer::Yes);
    prompt.expectMessage(QStringLiteral("Imported Table BILLS"));
    form.billImportButton()->setFocus();
    QTest::keyClick(form.billImportButton(), Qt::Key_Space);
    EXPECT_TRUE(prompt.allAnswered());
    // A registration already there is updated, a new one added; the registration's items are the file's.
    EXPECT_EQ(hospText(QStringLiteral("SELECT pcode FROM bills WHERE patno = 'IP1'")), QStringLiteral("P7"));
    // A count of one shows that the row was updated in place and not added a second time beside
    // the old one.
    EXPECT_EQ(hospScalar(QStringLiteral("SELECT COUNT(*) FROM bills WHERE patno = 'IP1'")), 1);
    EXPECT_EQ(hospText(QStringLiteral("SELECT pcode FROM bills WHERE patno = 'IP9'")), QStringLiteral("P9"));
    EXPECT_EQ(hospText(QStringLiteral("SELECT icode FROM billtr WHERE patno = 'IP1'")),
              QStringLiteral("NEW"));
    // 2.5 has an exact binary form, so comparing for equality is sound here; a value such as 0.1
    // would not be as dependable.
    EXPECT_EQ(hospScalar(QStringLiteral("SELECT QTY FROM billtr WHERE patno = 'IP1'")), 2.5);
    EXPECT_EQ(hospScalar(QStringLiteral("SELECT COUNT(*) FROM billtr WHERE patno = 'IP2'")), 1);

    // Any other table is refused before a question, and nothing is written.
    write(
        "<Tables><Table Name='BILLS'><Row id='1'><Fld Name='patno' Type='202'>IP5</Fld></Row></Table>"
        "<Table Name='USERROLE'><Row id='1'><Fld Name='username' Type='202'>X</Fld></Row></Table></Tables>");
    // BILLS stands before the refused USERROLE in this file. An import that wrote table by table
    // and checked as it went would already have stored IP5.
    ASSERT_TRUE(form.loadTables());
    prompt.expectMessage(QStringLiteral("The table USERROLE cannot be imported into the hospital's bills"));
    form.importBills();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(hospScalar(QStringLiteral("SELECT COUNT(*) FROM bills WHERE patno = 'IP5'")), 0);
}

// A TEST_P suite runs none of its cases until it is instantiated with parameters; this line does
// that, by kind of database.
DRAV_DB_TEST_KINDS(SettingsHospital);

} // namespace
