#include "HospselFixture.h"
#include "UiTest.h"

#include "core/db/StatementObserver.h"
#include "core/formstate/TagMemo.h"
#include "hospital/forms/PatientSearchForm.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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
    PatientSearchForm *open(PatientSearchKind kind, const PatientSearchSetup &setup = {})
    {
        delete m_form.data();
        auto *f = new PatientSearchForm(hosp(), kind, setup);
        m_form = f;
        showActive(f);
        return f;
    }
    // The rows found, under the blank row 1.
    static QStringList column(Grid *g, int col)
    {
        QStringList out;
        for (int r = 2; r < g->rows(); ++r)
            out << g->textMatrix(r, col);
        return out;
    }
    QPointer<PatientSearchForm> m_form;
};

TEST_P(OpdSearchFormTest, TodayStartsAtMidnightAndEnterChoosesTheVisit)
{
    PatientSearchForm *f = open(PatientSearchKind::OpdVisits);
    f->todayOption()->setChecked(true);
    QTest::keyClick(f->opdNoBox(), Qt::Key_F2);
    EXPECT_EQ(column(f->grid(), 0), (QStringList{"OP1"}));
    EXPECT_EQ(f->grid()->textMatrix(2, 7), "MAIN ROAD\nSECTOR 5\nAMBALA");
    QTest::keyClick(f->grid(), Qt::Key_Return);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->quit());
    EXPECT_EQ(f->chosenCode(), "OP1");

    f = open(PatientSearchKind::OpdVisits);
    f->nameBox()->setText(QStringLiteral("zzz"));
    prompt.expectMessage(QStringLiteral("No Data found"));
    QTest::keyClick(f->nameBox(), Qt::Key_F2);
    EXPECT_TRUE(prompt.allAnswered());
    f->close(); // the close box cancels
    EXPECT_TRUE(f->quit());
    EXPECT_EQ(f->chosenCode(), "");
}

// The OPD search says it is searching while it reads the visits: its frame shows during the reads and is gone
// once the rows or the message are there. The card search shows no such frame.
TEST_P(OpdSearchFormTest, TheOpdSearchShowsItsSearchingFrameWhileItReads)
{
    static QPointer<QWidget> frame;
    static bool shownWhileReading = false;
    const auto clock = [](const QElapsedTimer &) {
        if (frame && frame->isVisible()) shownWhileReading = true;
        return 0.0;
    };
    for (const PatientSearchKind kind : {PatientSearchKind::OpdVisits, PatientSearchKind::OpdCards}) {
        SCOPED_TRACE(int(kind));
        PatientSearchForm *f = open(kind);
        frame = f->searchingFrame();
        ASSERT_TRUE(frame);
        EXPECT_EQ(f->searchingFrame()->title(), QStringLiteral("Searching"));
        ASSERT_EQ(frame->findChildren<QLabel *>().size(), 1);
        EXPECT_EQ(frame->findChild<QLabel *>()->text(), QStringLiteral("Please Wait Searching........"));
        EXPECT_FALSE(frame->isVisible());
        shownWhileReading = false;
        setStatementClock(clock);
        QTest::keyClick(f, Qt::Key_F2);
        setStatementClock(nullptr);
        EXPECT_EQ(shownWhileReading, kind == PatientSearchKind::OpdVisits);
        EXPECT_FALSE(frame->isVisible());
    }
}

TEST_P(OpdSearchFormTest, PresetPatientSearchesAtOnceAndBlankKeysCannotBeChosen)
{
    PatientSearchForm *f = open(PatientSearchKind::OpdVisits, {.pcode = "Q2"});
    EXPECT_TRUE(f->heading()->text().endsWith(" For Patient Code Q2"));
    EXPECT_EQ(column(f->grid(), 0), (QStringList{"OP2", "OP3"}));

    f = open(PatientSearchKind::OpdCards);
    QTest::keyClick(f, Qt::Key_F2);
    // By card number, the visit without one first: its key is blank, so Enter there leaves the form open.
    EXPECT_EQ(column(f->grid(), 2), (QStringList{"", "CD3"}));
    for (int blank : {1, 2}) { // the blank row 1 and the visit without a card
        f->grid()->setCurrent(blank, 1);
        QTest::keyClick(f->grid(), Qt::Key_Return);
        EXPECT_TRUE(f->isVisible());
    }
    f->grid()->setCurrent(3, 1);
    QTest::keyClick(f->grid(), Qt::Key_Return);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->chosenCode(), "CD3");

    f = open(PatientSearchKind::OpdCards);
    QTest::keyClick(f->grid(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->quit());
}

TEST_P(OpdSearchFormTest, BlankRowOneSortsTheRowsFound)
{
    PatientSearchForm *f = open(PatientSearchKind::OpdVisits);
    f->sortBox()->setCurrentText(QStringLiteral("Date"));
    QTest::keyClick(f->opdNoBox(), Qt::Key_F2);
    Grid *g = f->grid();
    EXPECT_EQ(column(g, 0), (QStringList{"OP3", "OP2", "OP1"}));
    EXPECT_EQ(g->row(), 2); // on the first row found
    for (int c = 0; c < g->cols(); ++c)
        EXPECT_EQ(g->textMatrix(1, c), "") << c;
    g->setCurrent(1, 0);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
    EXPECT_TRUE(f->isVisible()); // row 1 sorts and chooses nothing
    EXPECT_EQ(column(g, 0), (QStringList{"OP1", "OP2", "OP3"}));
    EXPECT_EQ(g->textMatrix(2, 7), "MAIN ROAD\nSECTOR 5\nAMBALA"); // whole rows move
}

TEST_P(OpdSearchFormTest, LayoutIsSavedResetAndRestoredAfterEverySearch)
{
    PatientSearchForm *f = open(PatientSearchKind::OpdVisits);
    Grid *g = f->grid();
    EXPECT_EQ(g->tag(), "GRSEARCHPAT");
    g->setColWidth(2, 3000);
    prompt.expectMessage(QStringLiteral("Layout Saved"));
    f->findChild<QPushButton *>("Label12")->click();
    EXPECT_EQ(loadGridWidths(QStringLiteral("GRSEARCHPAT")).value(2), 3000);

    g->setColWidth(2, 900);
    QTest::keyClick(f->opdNoBox(), Qt::Key_F2);
    EXPECT_EQ(g->colWidth(2), 3000);
    f->nameBox()->setText(QStringLiteral("zzz"));
    g->setColWidth(2, 900);
    prompt.expectMessage(QStringLiteral("No Data found"));
    QTest::keyClick(f->nameBox(), Qt::Key_F2);
    EXPECT_EQ(g->colWidth(2), 3000);   // restored when nothing is found too
    EXPECT_EQ(column(g, 0).size(), 3); // and the rows shown before stay

    prompt.expectMessage(QStringLiteral("Layout Reset"));
    f->findChild<QPushButton *>("Label13")->click();
    EXPECT_EQ(g->colWidth(2), 2400);
    EXPECT_EQ(loadGridWidths(QStringLiteral("GRSEARCHPAT")).value(2), 2400);
    EXPECT_TRUE(prompt.allAnswered());

    // The card search has no layout buttons.
    f = open(PatientSearchKind::OpdCards);
    EXPECT_EQ(f->findChild<QPushButton *>("Label12"), nullptr);
}

// The consultant typed is checked on leaving the box (the OPD search shows no name beside it) and limits
// the visits found.
TEST_P(OpdSearchFormTest, TheConsultantTypedIsCheckedAndLimitsTheVisits)
{
    hospExec("UPDATE bills SET consinch = 'C1' WHERE patno = 'OP2'");
    PatientSearchForm *f = open(PatientSearchKind::OpdVisits);
    ASSERT_TRUE(f->consultantBox());
    EXPECT_EQ(f->consultantLabel(), nullptr);
    f->consultantBox()->setFocus();
    typeKeys(f->consultantBox(), QStringLiteral("C1"));
    QTest::keyClick(f->consultantBox(), Qt::Key_Tab);
    EXPECT_EQ(f->consultantBox()->text(), "C1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(column(f->grid(), 0), (QStringList{"OP2"}));
}

DRAV_DB_TEST_KINDS(OpdSearchFormTest);

} // namespace
