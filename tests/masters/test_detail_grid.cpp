#include "MastersFixture.h"
#include "core/Utility.h"
#include "masters/checks/MasterHooks.h"
#include "masters/forms/MasterDetailGrid.h"
#include "masters/master/MasterOpeners.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

using namespace drav;

namespace {

int g_validRuns = 0;

// The cell rules of the test grid: a text cell "BAD" is refused; the leave rule counts its runs.
void registerGridTestHooks()
{
    static const bool done = [] {
        auto &reg = HookRegistry::instance();
        reg.addField(HookOwner::Globalfn, QStringLiteral("chkGridTestCell"),
                     [](MasterContext &, const QString &, QString &value, const QString &) {
                         return value.trimmed() != QLatin1String("BAD");
                     });
        reg.addField(HookOwner::Globalfn, QStringLiteral("chkGridTestLeft"),
                     [](MasterContext &, const QString &, QString &, const QString &) {
                         ++g_validRuns;
                         return true;
                     });
        return true;
    }();
    (void)done;
}

} // namespace

class DetailGrid : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        registerGridTestHooks();
        g_validRuns = 0;
    }
    // A master with a detail grid of every editor kind, a locked column and a last text column.
    MasterDef gridMaster()
    {
        addTable(QStringLiteral("gridmast"),
                 {QStringLiteral("code,code char(5) null"), QStringLiteral("name,name varchar(20) null")});
        conn().execute(QStringLiteral("insert into gridmast values ('K2', 'Second')"));
        conn().execute(QStringLiteral("insert into gridmast values ('K1', 'First')"));
        MasterDef d;
        addFldProp(d.fldcoll, masterField(QStringLiteral("Code"), QStringLiteral("code")));
        addFldProp(d.fldcoll, masterField(QStringLiteral("Name"), QStringLiteral("name")));
        addRsSpec(d.rsFields, QStringLiteral("*"));
        d.tabname = QStringLiteral("gridmast");
        d.deforder = QStringLiteral("code");
        d.hasGrid = true;
        const struct {
            const char *caption;
            int typ;
            bool enabled;
            const char *validate, *valid, *combo;
        } cols[] = {{"Text", 0, true, "chkGridTestCell", "chkGridTestLeft", ""},
                    {"Num", 1, true, "", "", ""},
                    {"Date", 2, true, "", "", ""},
                    {"List", 3, true, "", "", "select code from gridmast order by code"},
                    {"Locked", 0, false, "", "", ""},
                    {"Last", 0, true, "", "chkGridTestLeft", ""}};
        for (const auto &c : cols) {
            GridCols g;
            g.setGrid(QString::fromLatin1(c.caption), 8, c.enabled);
            g.typ = c.typ;
            g.colValidate = QString::fromLatin1(c.validate);
            g.colValid = QString::fromLatin1(c.valid);
            g.comboquery = QString::fromLatin1(c.combo);
            d.gridProps << g;
        }
        return d;
    }
    MasterDetailGrid *grid() const { return m_form->detailGrid(); }
    void key(QWidget *w, Qt::Key k) { QTest::keyClick(w, k); }
};

TEST_P(DetailGrid, EachColumnKindHasItsEditorAndTheCursorMovesOn)
{
    ASSERT_TRUE(open(gridMaster()));
    MasterDetailGrid *g = grid();
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->isEnabled()) << "browsing: the grid is locked with the fields";
    EXPECT_EQ(g->textMatrix(0, 0), QStringLiteral("Text"));
    EXPECT_NEAR(g->colWidth(0), 8 * 125, 15); // kept in pixels
    click("New");
    ASSERT_TRUE(g->isEnabled());
    g->setFocus();

    // A locked column opens nothing.
    g->setCurrent(1, 4);
    QTest::keyClicks(g, QStringLiteral("a"));
    EXPECT_EQ(g->activeEditor(), nullptr);

    // Text: the typed key alone; a refused value keeps the editor open; the leave rule runs once.
    g->setCurrent(1, 0);
    QTest::keyClicks(g, QStringLiteral("B"));
    ASSERT_EQ(g->activeEditor(), g->textEdit);
    EXPECT_EQ(g->textEdit->text(), QStringLiteral("B"));
    QTest::keyClicks(g->textEdit, QStringLiteral("AD"));
    key(g->textEdit, Qt::Key_Return);
    EXPECT_EQ(g->activeEditor(), g->textEdit) << "BAD is refused";
    EXPECT_TRUE(g->textMatrix(1, 0).trimmed().isEmpty());
    g->textEdit->setText(QStringLiteral("OK"));
    key(g->textEdit, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(g->textMatrix(1, 0), QStringLiteral("OK"));
    EXPECT_EQ(g_validRuns, 1);
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->col(), 1);

    // Number: a digit starts the number, a letter starts it at 0; the last row gets one after it.
    QTest::keyClicks(g, QStringLiteral("x"));
    ASSERT_EQ(g->activeEditor(), g->gridzqtext);
    EXPECT_EQ(g->gridzqtext->text(), QStringLiteral("0"));
    key(g->gridzqtext, Qt::Key_Escape);
    g->setCurrent(1, 1);
    g->setFocus();
    QTest::keyClicks(g, QStringLiteral("7"));
    ASSERT_EQ(g->activeEditor(), g->gridzqtext);
    EXPECT_EQ(g->gridzqtext->text(), QStringLiteral("7"));
    EXPECT_EQ(g->gridzqtext->cursorPosition(), 1);
    const int rowsBefore = g->rows();
    key(g->gridzqtext, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(g->textMatrix(1, 1), QStringLiteral("7"));
    EXPECT_EQ(g->rows(), rowsBefore + 1);
    EXPECT_EQ(g->col(), 2);

    // Date: the typed key is dropped and a blank cell gives no date. List: the first item.
    QTest::keyClicks(g, QStringLiteral("q"));
    ASSERT_EQ(g->activeEditor(), g->gridzqdate);
    EXPECT_FALSE(g->gridzqdate->value().isValid());
    g->cancelEdit();
    g->setCurrent(1, 3);
    g->setFocus();
    QTest::keyClicks(g, QStringLiteral("z"));
    ASSERT_EQ(g->activeEditor(), g->gridcombo);
    EXPECT_EQ(g->gridcombo->currentText().trimmed(), QStringLiteral("K1"));
    g->cancelEdit();

    // A double click opens the text editor on the cell's text, caret at its end.
    g->setCurrent(1, 0);
    g->editCell(32);
    ASSERT_EQ(g->activeEditor(), g->textEdit);
    EXPECT_EQ(g->textEdit->text(), QStringLiteral("OK"));
    EXPECT_EQ(g->textEdit->cursorPosition(), 2);
    g->cancelEdit();

    // The last column of the last row goes back to its column 0; its leave rule has no check and never runs.
    const int last = g->rows() - 1;
    g->setCurrent(last, 5);
    g->setFocus();
    QTest::keyClicks(g, QStringLiteral("e"));
    ASSERT_EQ(g->activeEditor(), g->textEdit);
    key(g->textEdit, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(g->row(), last);
    EXPECT_EQ(g->col(), 0);
    EXPECT_EQ(g_validRuns, 1);
    prompt.expectMessage("Do you want to save data ", Answer::No);
    click("Cancel");
}

// The item screen keeps batch-wise opening stock in its grid: saved as "CO" rows that move the balance,
// shown again with the item, and removed when the item stops being batch-wise.
TEST_P(DetailGrid, TheItemScreensBatchOpeningsRoundTrip)
{
    ASSERT_TRUE(open(itemMastScreenDef()));
    click("New");
    type("CODE", "B1");
    type("NAME", "Batch item");
    type("BATCHOPT", "y");
    EXPECT_EQ(static_cast<QLineEdit *>(m_form->control("OPBAL"))->text().toDouble(), 0.0);
    EXPECT_FALSE(m_form->control("OPBAL")->isEnabled());
    ASSERT_TRUE(m_form->gridEnabled());
    EXPECT_TRUE(grid()->hasFocus()) << "leaving the flag goes to the grid's first cell";
    EXPECT_EQ(grid()->row(), 1);
    EXPECT_EQ(grid()->col(), 0);
    const QStringList row1{"BT01", "15/Jan/2027", "120", "10", "150", "24"};
    for (int c = 0; c < row1.size(); ++c)
        m_form->setGridCell(1, c, row1.at(c));
    m_form->addGridRow();
    m_form->setGridCell(2, 5, QStringLiteral("99")); // no batch: not an opening
    prompt.expectMessage(QStringLiteral("Item Saved"));
    click("OK");
    ASSERT_FALSE(m_form->inEntry());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where icode = 'B1' and tc = 'CO'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select qty from billtr where icode = 'B1' and tc = 'CO'")), 24);
    EXPECT_EQ(scalar(QStringLiteral("select MRP from billtr where icode = 'B1' and tc = 'CO'")), 150);
    EXPECT_EQ(scalar(QStringLiteral("select balance from item where code = 'B1'")), 24);

    // Shown again with the item.
    EXPECT_EQ(m_form->gridCell(1, 0).trimmed(), QStringLiteral("BT01"));
    EXPECT_EQ(m_form->gridCell(1, 1), QStringLiteral("15/Jan/2027"));
    EXPECT_EQ(toNumber(m_form->gridCell(1, 5)), 24);

    // Not batch-wise any more: the question first; No keeps the grid, Yes empties it.
    click("Edit");
    prompt.expectMessage(QStringLiteral("There are entries in the Grid. Do you wish to delete them?"),
                         Answer::No);
    type("BATCHOPT", "N");
    EXPECT_EQ(m_form->gridCell(1, 0).trimmed(), QStringLiteral("BT01"));
    prompt.expectMessage(QStringLiteral("There are entries in the Grid. Do you wish to delete them?"),
                         Answer::Yes);
    type("BATCHOPT", "N");
    EXPECT_TRUE(m_form->gridCell(1, 0).trimmed().isEmpty());
    EXPECT_FALSE(m_form->gridEnabled());
    ASSERT_TRUE(m_form->control("OPBAL")->isEnabled());
    type("OPBAL", "12");
    prompt.expectMessage(QStringLiteral("Item Saved"));
    click("OK");
    ASSERT_FALSE(m_form->inEntry());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where icode = 'B1' and tc = 'CO'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select qty from billtr where icode = 'B1' and tc = 'IO'")), 12);
    EXPECT_EQ(scalar(QStringLiteral("select balance from item where code = 'B1'")), 12);
}

DRAV_DB_TEST_KINDS(DetailGrid);
