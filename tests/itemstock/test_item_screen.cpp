#include "StockFixture.h"

#include "core/Utility.h"
#include "masters/forms/MasterDetailGrid.h"
#include "masters/forms/MasterForm.h"
#include "masters/master/MasterOpeners.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

using namespace drav;

namespace {

class ItemScreen : public StockTest {
protected:
    // Opens the cell's editor with a key and leaves it with Enter, as the user types a cell.
    static void typeCell(MasterDetailGrid *g, int row, int col, const QString &keys)
    {
        g->setCurrent(row, col);
        g->setFocus();
        QTest::keyClicks(g, keys.left(1));
        QWidget *editor = g->activeEditor();
        ASSERT_TRUE(editor);
        if (keys.size() > 1) QTest::keyClicks(editor, keys.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        test::settle();
    }
};

} // namespace

// "Date Wise Tax" opens the tax grid while the item is being typed; its rows are saved with the item (a
// blank to date as no date) and shown again with it; the screen still fits 1024x768.
TEST_P(ItemScreen, TheDateWiseTaxGridOpensWithItsBoxAndIsSavedWithTheItem)
{
    ASSERT_TRUE(open(itemMastScreenDef()));
    MasterDetailGrid *tax = m_form->subGrid(QStringLiteral("fgtax"));
    ASSERT_TRUE(tax);
    EXPECT_EQ(tax->textMatrix(0, 0), QStringLiteral("From Date"));
    EXPECT_EQ(tax->textMatrix(0, 3), QStringLiteral("Surcharge %"));
    EXPECT_FALSE(tax->isEnabled());
    EXPECT_GE(m_form->button(QStringLiteral("OK"))->parentWidget()->geometry().top(),
              tax->geometry().bottom());
    EXPECT_LE(m_form->width(), 1024);
    EXPECT_LE(m_form->height(), 660);
    // Nothing stands over another: the fields, the two grids and the status line.
    QList<QWidget *> parts{m_form->detailGrid(), tax,
                           m_form->findChild<QLabel *>(QStringLiteral("STATUSLBL"))};
    for (const QString &column : m_form->fieldColumns())
        parts << m_form->control(column) << m_form->label(column);
    for (int i = 0; i < parts.size(); ++i)
        for (int j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
                << parts[i]->objectName().toStdString() << " over " << parts[j]->objectName().toStdString();

    click("New");
    type(QStringLiteral("CODE"), QStringLiteral("T2"));
    type(QStringLiteral("NAME"), QStringLiteral("Taxed item"));
    type(QStringLiteral("BATCHOPT"), QStringLiteral("N"));
    EXPECT_FALSE(tax->isEnabled()) << "closed until Date Wise Tax is ticked";
    auto *box = qobject_cast<QCheckBox *>(m_form->control(QStringLiteral("issatetax")));
    ASSERT_TRUE(box);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    ASSERT_TRUE(tax->isEnabled());

    // From date through the date editor, the to date left blank, then the two rates.
    tax->setCurrent(1, 0);
    tax->setFocus();
    QTest::keyClicks(tax, QStringLiteral("q"));
    ASSERT_EQ(tax->activeEditor(), tax->gridzqdate);
    tax->gridzqdate->setValue(QDateTime(QDate(2026, 4, 5), QTime(0, 0)));
    QTest::keyClick(tax->gridzqdate, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(tax->textMatrix(1, 0), QStringLiteral("05/Apr/2026"));
    EXPECT_EQ(tax->col(), 1);
    typeCell(tax, 1, 2, QStringLiteral("12.5"));
    typeCell(tax, 1, 3, QStringLiteral("2"));
    EXPECT_EQ(tax->rows(), 3) << "the last row has one after it";

    // Unticked the grid closes and keeps its rows; ticked again it opens.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(tax->isEnabled());
    EXPECT_EQ(tax->textMatrix(1, 0), QStringLiteral("05/Apr/2026"));
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(tax->isEnabled());

    prompt.expectMessage(QStringLiteral("Item Saved"));
    click("OK");
    ASSERT_FALSE(m_form->inEntry());
    EXPECT_EQ(scalar(QStringLiteral("select issatetax from item where code = 'T2'")), 1);
    SqlResult row = conn().run(
        QStringLiteral("select fdate, tdate, dtaxp, ssurtax from Drav_Date_ItemTax where itemcode = 'T2'"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(toDateTime(row.value(0)).date(), QDate(2026, 4, 5));
    EXPECT_TRUE(row.value(1).isNull());
    EXPECT_DOUBLE_EQ(toNumber(row.value(2)), 12.5);
    EXPECT_DOUBLE_EQ(toNumber(row.value(3)), 2);
    EXPECT_FALSE(row.next());

    // Shown again with the item, locked while browsing.
    EXPECT_FALSE(tax->isEnabled());
    EXPECT_EQ(tax->textMatrix(1, 0), QStringLiteral("05/Apr/2026"));
    EXPECT_TRUE(tax->textMatrix(1, 1).trimmed().isEmpty());
    EXPECT_DOUBLE_EQ(toNumber(tax->textMatrix(1, 2)), 12.5);
    EXPECT_TRUE(box->isChecked());
}

DRAV_DB_TEST_KINDS(ItemScreen);
