#include "LedgerFixture.h"
#include "UiTest.h"

#include "accounts/forms/LedgerAnalysisForm.h"
#include "accounts/forms/LedgerForm.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace drav::test {
namespace {

class LedgerAnalysisFormTest : public LedgerTest {
protected:
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("ledger")) w->close();
        settle();
        LedgerTest::TearDown();
    }
};

TEST_P(LedgerAnalysisFormTest, ShowsRowsInUnitsMarksWithF11AndOpensTheLedgerOnEnter)
{
    addAccount(QStringLiteral("A1"), QStringLiteral("First"));
    addAccount(QStringLiteral("B1"), QStringLiteral("Second"));
    post("A1", "2024-04-01 10:00:00", "D", 12345, "V1");
    post("B1", "2024-04-11 10:00:00", "C", 500, "V2");
    post("A1", "2024-04-20 23:59:30", "C", 45, "V3");

    LedgerAnalysisForm form;
    form.setPeriod(day("2024-04-10"), day("2024-04-20"));
    showActive(&form);
    auto *all = form.findChild<QWidget *>(QStringLiteral("chkAllItem"));
    all->setFocus();
    QTest::keyClick(all, Qt::Key_Space);
    auto *show = form.findChild<QPushButton *>(QStringLiteral("cmdNShow"));
    show->setFocus();
    QTest::keyClick(show, Qt::Key_Space);
    settle();

    Grid *g = form.grid();
    ASSERT_EQ(g->rows(), 3);
    EXPECT_EQ(g->textMatrix(1, LedgerAnalysisForm::CodeCol), QStringLiteral("A1"));
    EXPECT_EQ(g->textMatrix(1, LedgerAnalysisForm::OpeningCol), QStringLiteral("12,345.00 Dr"));
    EXPECT_EQ(g->textMatrix(1, LedgerAnalysisForm::ClosingCol), QStringLiteral("12,300.00 Dr"));
    EXPECT_EQ(g->textMatrix(2, LedgerAnalysisForm::ClosingCol), QStringLiteral("500.00 Cr"));
    EXPECT_EQ(form.totalLabel(LedgerAnalysisForm::ClosingCol)->text(), QStringLiteral("11,800.00 Dr"));
    EXPECT_TRUE(g->hasFocus());

    auto *hundreds = form.findChild<QRadioButton *>(QStringLiteral("optHundred"));
    hundreds->setFocus();
    QTest::keyClick(hundreds, Qt::Key_Space);
    EXPECT_EQ(g->textMatrix(1, LedgerAnalysisForm::OpeningCol), QStringLiteral("123.45 Dr"));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label12"))->text(), QStringLiteral("In Hundreds"));
    auto *unitsBack = form.findChild<QRadioButton *>(QStringLiteral("optUnits"));
    unitsBack->setFocus();
    QTest::keyClick(unitsBack, Qt::Key_Space);
    EXPECT_EQ(g->textMatrix(1, LedgerAnalysisForm::OpeningCol), QStringLiteral("12,345.00 Dr"));

    g->setFocus();
    g->setCurrent(2, LedgerAnalysisForm::CodeCol);
    QTest::keyClick(g, Qt::Key_F11);
    EXPECT_EQ(form.markedCodes(), QStringList{"B1"});
    QTest::keyClick(g, Qt::Key_F11);
    EXPECT_TRUE(form.markedCodes().isEmpty());

    g->setCurrent(1, LedgerAnalysisForm::CodeCol);
    QTest::keyClick(g, Qt::Key_Return);
    settle();
    LedgerForm *opened = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("ledger") && w->isVisible())
            opened = qobject_cast<LedgerForm *>(w);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->windowTitle().contains(QStringLiteral("A1")));
}

DRAV_DB_TEST_KINDS(LedgerAnalysisFormTest);

} // namespace
} // namespace drav::test
