/*
 * Drives the patient search window by keyboard as a user would, then checks the grid, the focus,
 * the chosen code and whether the window was cancelled. An expected message or modal window has to
 * be registered with prompt before the key press that raises it, because the handler runs while
 * that key is still being processed. Settings are checked both on the form and in the systun
 * table. The last test takes the whole path, from getPatientInfo through the installed opener to
 * the form and back to a patient record.
 */
#include "HospitalFixture.h"
#include "UiTest.h"

#include "billing/hospital/PatientInfo.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "hospital/forms/PatientSearchForm.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class PatientSearchFormTest : public HospitalTest {
protected:
    void SetUp() override
    {
        HospitalTest::SetUp();
        // "sha" matches ASHA and SHANKAR but not RAVI. Only P2 gets a bill here, so finding ASHA
        // also shows that patients without bills are listed.
        hospExec("INSERT INTO patient (code, name, city) VALUES ('P1', 'ASHA', 'AMBALA'), ('P2', 'SHANKAR', "
                 "NULL), "
                 "('P3', 'RAVI', NULL)");
        hospExec("INSERT INTO bills (patno, billno, pcode, typ, admission, amt) VALUES ('IP1', 'B1', 'P2', "
                 "'I', ?, 12)",
                 {QDateTime(QDate(2024, 1, 2), QTime(9, 0))});
    }
    void TearDown() override
    {
        // A QPointer turns null when its widget is destroyed, so a form that is already gone is
        // not deleted twice. The forms were built on hosp(), so they go before the base class
        // tears down.
        for (const QPointer<QWidget> &f : std::as_const(m_forms))
            delete f.data();
        HospitalTest::TearDown();
    }
    PatientSearchForm *open()
    {
        auto *f = new PatientSearchForm(hosp());
        // Recorded before it is shown, so TearDown deletes the form even when a later check ends
        // the test early.
        m_forms << f;
        showActive(f);
        // The window has to open with the cursor in the code box, ready for typing.
        EXPECT_EQ(QApplication::focusWidget(), f->codeBox());
        return f;
    }
    // Types a name, chooses "Don't Remember" by its key and searches with F2.
    void searchName(PatientSearchForm *f, const QString &name)
    {
        f->nameBox()->setFocus();
        typeKeys(f->nameBox(), name);
        // Without this choice the form would search its default window, which leaves out patients
        // without bills and visits dated before it.
        f->allDatesOption()->setFocus();
        QTest::keyClick(f->allDatesOption(), Qt::Key_Space);
        // F2 goes to whichever widget has the focus, so the key must work away from the text boxes
        // too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        settle();
    }
    // Every form a test opened: a test may open a second one after the first is answered.
    QList<QPointer<QWidget>> m_forms;
};

TEST_P(PatientSearchFormTest, F2SearchesAndEnterChooses)
{
    PatientSearchForm *f = open();
    // The whole form has to fit a 1024 by 768 screen.
    EXPECT_LE(f->width(), 1024);
    EXPECT_LE(f->height(), 768);
    searchName(f, QStringLiteral("sha"));
    ASSERT_EQ(f->grid()->rows(), 3); // header, ASHA, SHANKAR: any case
    // The focus moves to the grid after a search, so the arrow keys and Enter work at once.
    EXPECT_EQ(QApplication::focusWidget(), f->grid());
    EXPECT_EQ(f->grid()->textMatrix(1, 7), QStringLiteral("\nAMBALA")); // address lines, the city below
    // Row 1, ASHA, is current after the search; Down moves to row 2, SHANKAR, whose code is P2.
    QTest::keyClick(f->grid(), Qt::Key_Down);
    QTest::keyClick(f->grid(), Qt::Key_Return);
    // quit() tells a cancelled window from an answered one, and it must be false after a choice.
    EXPECT_FALSE(f->quit());
    EXPECT_EQ(f->chosenCode(), QStringLiteral("P2"));
}

TEST_P(PatientSearchFormTest, EscAndCloseBoxCancel)
{
    PatientSearchForm *f = open();
    QTest::keyClick(f->codeBox(), Qt::Key_Escape);
    EXPECT_TRUE(f->quit());
    EXPECT_EQ(f->chosenCode(), QString());
    PatientSearchForm *g = open();
    // Closing the window counts as cancelling, just as Esc does.
    g->close();
    EXPECT_TRUE(g->quit());
}

TEST_P(PatientSearchFormTest, F7ShowsVisitsAndUnknownBarCodeFindsNothing)
{
    PatientSearchForm *f = open();
    searchName(f, QStringLiteral("shankar"));
    ASSERT_EQ(f->grid()->rows(), 2);
    // The handler gets the visits window while F7 is still being handled. P2 has one bill, so row
    // 1 below the header is IP1, dated by its admission.
    prompt.expectModal(QStringLiteral("frmPatientBillDetails"), [](QObject *o) {
        auto *v = qobject_cast<PatientVisitsForm *>(o);
        EXPECT_EQ(v->grid()->textMatrix(1, 0), QStringLiteral("IP1"));
        EXPECT_EQ(v->grid()->textMatrix(1, 2), QStringLiteral("IPD"));
        EXPECT_EQ(v->grid()->textMatrix(1, 3), QStringLiteral("02/Jan/2024"));
        EXPECT_EQ(v->grid()->textMatrix(1, 4), QStringLiteral("12.00"));
        EXPECT_EQ(v->nameLabel()->text().trimmed(), QStringLiteral("SHANKAR"));
        return 0;
    });
    QTest::keyClick(f->grid(), Qt::Key_F7);
    EXPECT_TRUE(prompt.allAnswered());

    f->barcodeBox()->setFocus();
    // X is no known prefix, so no query runs and the message appears instead of an emptied grid.
    typeKeys(f->barcodeBox(), QStringLiteral("X:P1"));
    prompt.expectMessage(QStringLiteral("No Data found"));
    QTest::keyClick(f->barcodeBox(), Qt::Key_F2);
    EXPECT_EQ(f->grid()->rows(), 2); // what it showed stays
}

// The visits' amounts are written as every amount of the program: grouped, and a visit of no amount blank.
TEST_P(PatientSearchFormTest, VisitAmountsAreGroupedAndZeroIsBlank)
{
    hospExec("INSERT INTO bills (patno, billno, pcode, typ, bdate, amt) VALUES ('OP1', 'B2', 'P3', 'O', ?, "
             "123456), ('OP2', 'B3', 'P3', 'O', ?, 0)",
             {QDateTime(QDate(2024, 2, 1), QTime(9, 0)), QDateTime(QDate(2024, 3, 1), QTime(9, 0))});
    PatientSearchForm *f = open();
    searchName(f, QStringLiteral("ravi"));
    ASSERT_GE(f->grid()->rows(), 2); // a row of the patient's for each visit
    QMap<QString, QString> amounts;  // bill number: amount shown
    prompt.expectModal(QStringLiteral("frmPatientBillDetails"), [&amounts](QObject *o) {
        auto *v = qobject_cast<PatientVisitsForm *>(o);
        // Row 0 is the header. Amounts are keyed by bill number, so the order of the visits does
        // not matter.
        for (int r = 1; r < v->grid()->rows(); ++r)
            amounts.insert(v->grid()->textMatrix(r, 1), v->grid()->textMatrix(r, 4));
        return 0;
    });
    QTest::keyClick(f->grid(), Qt::Key_F7);
    EXPECT_TRUE(prompt.allAnswered());
    // Needed for the blank check at the end: a bill missing from the map would also read as an
    // empty text.
    ASSERT_EQ(amounts.size(), 2);
    const QString large = amounts.value(QStringLiteral("B2"));
    // Both digit groupings are accepted, in thousands or in lakhs; the comparison with fmtAmount
    // then requires the one the program uses.
    EXPECT_TRUE(large == QLatin1String("123,456.00") || large == QLatin1String("1,23,456.00"))
        << large.toStdString();
    EXPECT_EQ(large, fmtAmount(123456.0));
    EXPECT_EQ(amounts.value(QStringLiteral("B3")), QString());
}

TEST_P(PatientSearchFormTest, SettingsAreForManagersAndSavedBeforeSuccess)
{
    PatientSearchForm *f = open();
    // The level is changed after the form is open, so it has to be checked when the button is
    // pressed and not when the form is built.
    app().userLevel = UserLevel::User;
    prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
    QTest::keyClick(f->settingsButton(), Qt::Key_Space);
    EXPECT_FALSE(f->settingsFrame()->isVisible());
    app().userLevel = UserLevel::Manager;
    QTest::keyClick(f->settingsButton(), Qt::Key_Space);
    EXPECT_TRUE(f->settingsFrame()->isVisible());
    f->settingsWeekOption()->setFocus();
    QTest::keyClick(f->settingsWeekOption(), Qt::Key_Space);
    prompt.expectMessage(QStringLiteral("Saved Successfully"));
    QTest::keyClick(f->saveSettingsButton(), Qt::Key_Space);
    // A successful save also hides the settings frame again.
    EXPECT_FALSE(f->settingsFrame()->isVisible());
    SqlResult q = conn().run(QStringLiteral("SELECT value FROM systun WHERE code = 'psrchdefop'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("W"));
    // The next search opens on the saved window.
    PatientSearchForm *g = open();
    EXPECT_TRUE(g->weekOption()->isChecked());
}

// "unknown" matches no code or card, so getPatientInfo opens the search form. The name " ravi "
// arrives there trimmed and in capitals, and the chosen row's code comes back as the patient P3.
TEST_P(PatientSearchFormTest, PatientFieldOpensTheSearch)
{
    installPatientSearchForm();
    prompt.expectModal(QStringLiteral("frmSrchPatient"), [](QObject *o) {
        auto *s = qobject_cast<PatientSearchForm *>(o);
        EXPECT_EQ(s->nameBox()->text(), QStringLiteral("RAVI"));
        showActive(s);
        // RAVI has no bill, so a dated window would not list him.
        s->allDatesOption()->setChecked(true);
        QTest::keyClick(s->nameBox(), Qt::Key_F2);
        QTest::keyClick(s->grid(), Qt::Key_Return);
        return 1;
    });
    const ZuPatient p = getPatientInfo(QStringLiteral("unknown"), QStringLiteral(" ravi "), hosp());
    EXPECT_EQ(p.pcode, QStringLiteral("P3"));
    // This fixture's own TearDown does not clear the opener, so it is removed here to keep it from
    // reaching later tests.
    setPatientSearchOpener({});
}

DRAV_DB_TEST_KINDS(PatientSearchFormTest);

} // namespace
