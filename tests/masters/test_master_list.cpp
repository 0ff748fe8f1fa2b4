#include "MastersFixture.h"
#include "masters/master/MasterOpeners.h"

#include "ui/dialogs/SmallDialogs.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QPlainTextEdit>
#include <QRadioButton>

using namespace drav;
using drav::test::typeKeys;

// The List command and the help of the generic master form.
class MasterListTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        for (const auto &[code, name] : QList<QPair<QString, QString>>{
                 {"G2", "Beta"}, {"G1", "Alpha"}, {"G3", "Gamma"}, {"G4", "Delta"}})
            conn().execute(QStringLiteral("insert into GenericMast (code, name, Ish1) values (?, ?, 0)"),
                           {code, name});
    }
    QString code() const { return static_cast<QLineEdit *>(m_form->control("CODE"))->text(); }
};

// The list opens on the master's own rows in its current order; the row chosen there is shown.
TEST_P(MasterListTest, ListOpensThePickListAndShowsTheChosenRecord)
{
    ASSERT_TRUE(open(genericMasterDef()));
    ASSERT_EQ(code(), QStringLiteral("G1"));
    bool masterMode = false;
    QString opened;
    prompt.expectModal(QStringLiteral("lISTfORM"), [&](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        masterMode = list->fromMasterForm();
        opened = list->currentOrder();
        typeKeys(list->grid(), QStringLiteral("ga"));
        typeKeys(list->grid(), QStringLiteral("\r"));
        return list->result();
    });
    click("List");
    EXPECT_TRUE(masterMode);
    EXPECT_EQ(opened.toUpper(), QStringLiteral("NAME"));
    EXPECT_EQ(code(), QStringLiteral("G3"));
    EXPECT_EQ(m_form->statusText(), QStringLiteral("Record displayed"));
    // Browsing goes on from the chosen record, in the master's order.
    click("Back");
    EXPECT_EQ(code(), QStringLiteral("G4")); // Delta comes before Gamma
}

// Another order and direction chosen in the list become the master's order of browsing.
TEST_P(MasterListTest, TheOrderChosenInTheListIsTheMastersOrder)
{
    ASSERT_TRUE(open(genericMasterDef()));
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        list->orderButton(QStringLiteral("CODE"))->click();
        list->descButton()->click();
        EXPECT_EQ(list->grid()->textMatrix(1, 0).trimmed(), QStringLiteral("G4"));
        typeKeys(list->grid(), QStringLiteral("g2\r"));
        return list->result();
    });
    click("List");
    EXPECT_EQ(code(), QStringLiteral("G2"));
    EXPECT_EQ(m_form->model().currentOrder().toUpper(), QStringLiteral("CODE"));
    click("Next");
    EXPECT_EQ(code(), QStringLiteral("G1"));
    prompt.expectMessage("This is last record");
    click("Next");
    EXPECT_EQ(code(), QStringLiteral("G1"));
}

// Esc in the list, wherever the focus is, keeps the master's record and order.
TEST_P(MasterListTest, EscInTheListKeepsTheRecordAndOrder)
{
    ASSERT_TRUE(open(genericMasterDef()));
    click("Next");
    ASSERT_EQ(code(), QStringLiteral("G2"));
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        list->orderButton(QStringLiteral("CODE"))->click();
        typeKeys(list->grid(), QStringLiteral("g4"));
        QTest::keyClick(list->findText(), Qt::Key_Escape);
        return list->result();
    });
    click("List");
    EXPECT_EQ(code(), QStringLiteral("G2"));
    EXPECT_EQ(m_form->model().currentOrder().toUpper(), QStringLiteral("NAME"));
    click("Next");
    EXPECT_EQ(code(), QStringLiteral("G4")); // Beta, then Delta
}

// F1 in a field shows the help window: the form's help lines, then the master's own text.
TEST_P(MasterListTest, F1InAFieldShowsTheHelpWindow)
{
    MasterDef def = genericMasterDef();
    def.hlp = QStringLiteral("Generic names are printed on the bill.");
    ASSERT_TRUE(open(def));
    click("New");
    type("CODE", "G9");
    QWidget *name = m_form->control("NAME");
    ASSERT_EQ(QApplication::focusWidget(), name);
    QString shown;
    prompt.expectModal(QStringLiteral("frmdbformHelp"), [&](QObject *o) {
        auto *help = qobject_cast<DbFormHelpForm *>(o);
        shown = help->text()->toPlainText();
        QTest::keyClick(help, Qt::Key_Escape);
        return help->result();
    });
    QTest::keyClick(name, Qt::Key_F1);
    test::settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("This screen is used to enter the required data ")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Press Esc: to come out of this screen")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Generic names are printed on the bill.")));
    EXPECT_TRUE(m_form->inEntry()); // the entry goes on
}

DRAV_DB_TEST_KINDS(MasterListTest);
