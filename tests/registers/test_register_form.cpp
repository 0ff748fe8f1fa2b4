#include "RegistersFixture.h"

#include "UiTest.h"
#include "reports/forms/RegisterForm.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace drav;
using namespace drav::test;

namespace {

class RegisterFormTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        addBill({.billNo = "S1", .date = march(1, 9), .ramt = 105, .gtot = 105, .amt = 105, .party = "RAM"});
        addLine("S1", "SA", 100, 5, 100, 1);
        addBill({.billNo = "S2",
                 .date = march(2, 9),
                 .billType = "R",
                 .ramt = 112,
                 .gtot = 112,
                 .amt = 112,
                 .party = "SITA"});
        addLine("S2", "SA", 100, 12, 100, 1);
        m_previous = setReportEntries({.viewer = [this](ReportRequest &req, LabelColl &, bool) {
            sentHeading = req.headings[0];
            sentRows = req.rs->recordCount();
        }});
    }
    void TearDown() override
    {
        delete m_form.data();
        setReportEntries(m_previous);
        RegistersTest::TearDown();
    }
    QPointer<RegisterForm> m_form;
    ReportEntries m_previous;
    QString sentHeading;
    int sentRows = -1;
};

TEST_P(RegisterFormTest, ShowFillsTheGridAndPrintsWhatItShows)
{
    auto *f = new RegisterForm(RegisterFormKind::Sale);
    m_form = f;
    showActive(f);
    EXPECT_EQ(QApplication::focusWidget(), f->fromDate());
    f->fromDate()->selectAll();
    typeKeys(f->fromDate(), QStringLiteral("01/03/2019\r"));
    f->toDate()->selectAll();
    typeKeys(f->toDate(), QStringLiteral("02/03/2019\r"));
    f->showButton()->setFocus();
    typeKeys(f->showButton(), QStringLiteral(" "));
    Grid *g = f->grid();
    // Two bills, a day total after each, the grand total.
    ASSERT_EQ(g->rows(), 6);
    EXPECT_EQ(g->textMatrix(0, 23), QStringLiteral("tamt(5%)"));
    EXPECT_EQ(g->textMatrix(1, 1), QStringLiteral("S1"));
    EXPECT_EQ(g->textMatrix(5, 0), QStringLiteral("Total"));
    EXPECT_EQ(g->textMatrix(5, 15), QStringLiteral("217.00"));
    EXPECT_EQ(g->cellBackColor(2, 15), QColor(255, 255, 0));
    EXPECT_EQ(g->cellBackColor(5, 15), QColor(0, 255, 0));
    EXPECT_FALSE(f->fromDate()->isEnabled());
    EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("lblsaleSalereturn"))->text(),
              QStringLiteral("Cash Sale 105.00 Cash Sale Return 0.00  Total 105.00"));

    QList<int> kind{2};
    f->PrintReport(kind);
    EXPECT_EQ(sentHeading, QStringLiteral("Sale Regsiter from  From 01/Mar/2019 to 02/Mar/2019"));
    EXPECT_EQ(sentRows, 2);

    typeKeys(f->cancelButton(), QStringLiteral(" "));
    EXPECT_TRUE(f->fromDate()->isEnabled());
    EXPECT_FALSE(g->isVisible());
}

TEST_P(RegisterFormTest, TheMrdChoiceNarrowsTheBillsUntilCancel)
{
    conn().execute(QStringLiteral("update bill set patno = 'P7' where billno = 'S1'"));
    auto *f = new RegisterForm(RegisterFormKind::Sale);
    m_form = f;
    showActive(f);
    f->fromDate()->setValue(QDate(2019, 3, 1));
    f->toDate()->setValue(QDate(2019, 3, 2));
    // Patient types are not offered where the shop does not keep them.
    EXPECT_FALSE(f->findChild<QRadioButton *>(QStringLiteral("OptPatIPD"))->isVisibleTo(f));
    const auto billsShown = [f] {
        QStringList out;
        for (int r = 1; r < f->grid()->rows(); ++r)
            if (f->grid()->textMatrix(r, 1).startsWith(QLatin1Char('S'))) out << f->grid()->textMatrix(r, 1);
        return out;
    };
    struct Case {
        const char *option;
        QStringList bills;
    };
    for (const Case &c :
         {Case{"optMrdNo", {"S1"}}, Case{"optWithoutMRDNO", {"S2"}}, Case{"optallmrd", {"S1", "S2"}}}) {
        f->findChild<QRadioButton *>(QString::fromLatin1(c.option))->setChecked(true);
        f->showButton()->setFocus();
        typeKeys(f->showButton(), QStringLiteral(" "));
        EXPECT_EQ(billsShown(), c.bills) << c.option;
        typeKeys(f->cancelButton(), QStringLiteral(" "));
    }
    f->findChild<QRadioButton *>(QStringLiteral("optMrdNo"))->setChecked(true);
    typeKeys(f->cancelButton(), QStringLiteral(" "));
    EXPECT_TRUE(f->findChild<QRadioButton *>(QStringLiteral("optallmrd"))->isChecked());
}

TEST_P(RegisterFormTest, TheTaxAndPurchaseWindowsOpenAndShow)
{
    for (RegisterFormKind kind : {RegisterFormKind::Tax, RegisterFormKind::Purchase}) {
        auto *f = new RegisterForm(kind);
        m_form = f;
        showActive(f);
        f->fromDate()->setValue(QDate(2019, 3, 1));
        f->toDate()->setValue(QDate(2019, 3, 2));
        f->showButton()->setFocus();
        typeKeys(f->showButton(), QStringLiteral(" "));
        EXPECT_EQ(f->grid()->rows(), kind == RegisterFormKind::Tax ? 6 : 2);
        delete f;
    }
}

DRAV_DB_TEST_KINDS(RegisterFormTest);

} // namespace
