#include "HospselFixture.h"
#include "UiTest.h"

#include "hospital/forms/OpdSearchForm.h"
#include "ui/grid/Grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class OpdSearchFormTest : public HospselTest {
protected:
    void SetUp() override
    {
        HospselTest::SetUp();
        const QDate today = QDate::currentDate();
        hospExec("INSERT INTO patient (code, name, addr1, addr2, city) VALUES ('Q1', 'RAVI', 'MAIN ROAD', "
                 "'SECTOR 5', 'AMBALA'), ('Q2', 'RAVINDER', NULL, NULL, NULL)");
        hospExec("INSERT INTO bills (patno, pcode, typ, bdate, cardno) VALUES "
                 "('OP1', 'Q1', 'G', ?, NULL), ('OP2', 'Q2', 'O', ?, NULL), ('OP3', 'Q2', 'O', ?, 'CD3')",
                 {QDateTime(today, QTime(0, 1)), QDateTime(today.addDays(-1), QTime(23, 59)),
                  QDateTime(today.addDays(-3), QTime(10, 0))});
    }
    void TearDown() override
    {
        delete m_form.data();
        HospselTest::TearDown();
    }
    OpdSearchForm *open(OpdSearchKind kind, const OpdSearchSetup &setup = {})
    {
        delete m_form.data();
        auto *f = new OpdSearchForm(hosp(), kind, setup);
        m_form = f;
        showActive(f);
        return f;
    }
    static QStringList column(Grid *g, int col)
    {
        QStringList out;
        for (int r = 1; r < g->rows(); ++r)
            out << g->textMatrix(r, col);
        return out;
    }
    QPointer<OpdSearchForm> m_form;
};

TEST_P(OpdSearchFormTest, TodayStartsAtMidnightAndEnterChoosesTheVisit)
{
    OpdSearchForm *f = open(OpdSearchKind::Visits);
    f->todayOption()->setChecked(true);
    QTest::keyClick(f->opdNoBox(), Qt::Key_F2);
    EXPECT_EQ(column(f->grid(), 0), (QStringList{"OP1"}));
    EXPECT_EQ(f->grid()->textMatrix(1, 7), "MAIN ROAD\nSECTOR 5\nAMBALA");
    QTest::keyClick(f->grid(), Qt::Key_Return);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->quit());
    EXPECT_EQ(f->selpcode(), "OP1");

    f = open(OpdSearchKind::Visits);
    f->nameBox()->setText(QStringLiteral("zzz"));
    prompt.expectMessage(QStringLiteral("No Data found"));
    QTest::keyClick(f->nameBox(), Qt::Key_F2);
    EXPECT_TRUE(prompt.allAnswered());
    f->close(); // the close box cancels
    EXPECT_TRUE(f->quit());
    EXPECT_EQ(f->selpcode(), "");
}

TEST_P(OpdSearchFormTest, PresetPatientSearchesAtOnceAndBlankKeysCannotBeChosen)
{
    OpdSearchForm *f = open(OpdSearchKind::Visits, {.pcode = "Q2"});
    EXPECT_TRUE(f->heading()->text().endsWith(" For Patient Code Q2"));
    EXPECT_EQ(column(f->grid(), 0), (QStringList{"OP2", "OP3"}));

    f = open(OpdSearchKind::Cards);
    QTest::keyClick(f, Qt::Key_F2);
    // By card number, the visit without one first: its key is blank, so Enter there leaves the form open.
    EXPECT_EQ(column(f->grid(), 2), (QStringList{"", "CD3"}));
    f->grid()->setCurrent(1, 1);
    QTest::keyClick(f->grid(), Qt::Key_Return);
    EXPECT_TRUE(f->isVisible());
    f->grid()->setCurrent(2, 1);
    QTest::keyClick(f->grid(), Qt::Key_Return);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->selpcode(), "CD3");

    f = open(OpdSearchKind::Cards);
    QTest::keyClick(f->grid(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->quit());
}

DRAV_DB_TEST_KINDS(OpdSearchFormTest);

} // namespace
