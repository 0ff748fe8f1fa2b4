/*
 * Drives the panel forms as a user would, with keys, buttons and message boxes, and checks what
 * reaches the grid and the database. An expected message and its answer are registered before the
 * action that opens it, because the box is answered while that action is still running. In the
 * rate grid, column 3 holds the panel rate and column 4 the "Y" that marks a changed row.
 */
#include "PanelsFixture.h"

#include "UiTest.h"
#include "core/AppState.h"
#include "hospital/forms/PanelRateForm.h"
#include "hospital/forms/PatientNameUpdateForm.h"
#include "reports/forms/PanelRegisterForms.h"
#include "ui/grid/Grid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace drav::test {
namespace {

class PanelFormsTest : public PanelsTest {
protected:
    void SetUp() override
    {
        PanelsTest::SetUp();
        conn().execute(QStringLiteral("insert into igroup (code, name) values ('G', 'Tablets')"));
        // Both names begin with "par" in different case, which the search test relies on.
        addItem(QStringLiteral("I1"), QStringLiteral("Paracetamol"), QStringLiteral("G"), 10);
        addItem(QStringLiteral("I2"), QStringLiteral("PARAFFIN"), QStringLiteral("G"), 20);
        addPanel(QStringLiteral("P"), QStringLiteral("Panel P"));
    }

    // The rate form with group G and panel P shown.
    void showRates(PanelRateForm &form)
    {
        // The form must be the active window, since the tests send keys to whichever widget has
        // the focus.
        showActive(&form);
        form.groupBox()->setText(QStringLiteral("G"));
        form.panelBox()->setText(QStringLiteral("P"));
        form.show_();
        settle();
    }
};

TEST_P(PanelFormsTest, TypedRateIsSavedByF2AndSaveIsThenDisabled)
{
    PanelRateForm form;
    showRates(form);
    Grid *g = form.grid();
    // A heading row and two items. It is an ASSERT because the steps after it address rows by
    // number.
    ASSERT_EQ(g->rows(), 3);
    g->setCurrent(1, 3);
    g->setFocus();
    // The first key is aimed at the grid and starts the edit. The rest goes out without a target,
    // as the focus may by then be in the cell's editor, and the return ends the edit.
    typeKeys(g, QStringLiteral("1"));
    typeKeys(nullptr, QStringLiteral(",250.00\r"));
    settle();
    EXPECT_EQ(g->textMatrix(1, 3), QStringLiteral("1,250.00"));
    EXPECT_EQ(g->textMatrix(1, 4), QStringLiteral("Y"));
    prompt.expectMessage(QStringLiteral("Data Saved Successfully"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    // The cell keeps the grouping comma, but the stored value is the plain number 1250.
    EXPECT_DOUBLE_EQ(storedRate(QStringLiteral("P"), QStringLiteral("I1")), 1250);
    EXPECT_FALSE(form.saveButton()->isEnabled());
}

TEST_P(PanelFormsTest, MinusOneAsksAndNoChangesNothing)
{
    PanelRateForm form;
    showRates(form);
    Grid *g = form.grid();
    g->setFocus();
    // F4 offers to fill the unmodified rows. Answering No must leave both the rate and the mark
    // empty.
    prompt.expectMessage(QStringLiteral("UNModified"), Answer::No);
    QTest::keyClick(g, Qt::Key_F4);
    EXPECT_EQ(g->textMatrix(1, 3), QString());
    EXPECT_EQ(g->textMatrix(1, 4), QString());
    prompt.expectMessage(QStringLiteral("in All Services"), Answer::Yes);
    // F8 asks about all rows, and Yes fills them with -1 and marks them.
    QTest::keyClick(g, Qt::Key_F8);
    EXPECT_EQ(g->textMatrix(2, 3), QStringLiteral("-1"));
    EXPECT_EQ(g->textMatrix(2, 4), QStringLiteral("Y"));
}

TEST_P(PanelFormsTest, AFailedSaveIsShownAndKeepsSaveEnabled)
{
    PanelRateForm form;
    showRates(form);
    // Setting cells from code bypasses the edit, so the mark is set by hand; without it the row
    // would not be saved and the bad text would go unnoticed.
    form.grid()->setTextMatrix(1, 3, QStringLiteral("abc"));
    form.grid()->setTextMatrix(1, 4, QStringLiteral("Y"));
    prompt.expectMessage(QStringLiteral("I1"));
    EXPECT_FALSE(form.saveData(true));
    EXPECT_TRUE(form.saveButton()->isEnabled());
    EXPECT_FALSE(prompt.shown().contains(QStringLiteral("Data Saved Successfully")));
    EXPECT_EQ(count(QStringLiteral("panelitemrate")), 0);
    // Printing saves first; a failed save stops the print.
    QList<int> kind{0};
    // A second expectation is needed because printing runs the save again and meets the same bad
    // rate.
    prompt.expectMessage(QStringLiteral("I1"));
    form.PrintReport(kind);
}

TEST_P(PanelFormsTest, SearchInItemNameStopsAtNamesThatBeginWithTheText)
{
    PanelRateForm form;
    showRates(form);
    QTest::keyClick(&form, Qt::Key_F3);
    EXPECT_TRUE(form.searchFrame()->isVisible());
    form.findChild<QLineEdit *>(QStringLiteral("txtsearchfor"))->setText(QStringLiteral("par"));
    form.findChild<QComboBox *>(QStringLiteral("cmbsearchin"))->setCurrentText(QStringLiteral("Item Name"));
    // The search begins after the current row and wraps round. From row 1 it finds PARAFFIN in row
    // 2, and from there it comes back to Paracetamol in row 1.
    form.grid()->setCurrent(1, 0);
    form.findNext();
    EXPECT_EQ(form.grid()->row(), 2);
    form.findNext();
    EXPECT_EQ(form.grid()->row(), 1);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.searchFrame()->isVisible());
}

TEST_P(PanelFormsTest, RegisterFormsAskForPanelsAndSayWhenNothingIsFound)
{
    PanelRegisterForm reg;
    showActive(&reg);
    // The option for selected panels is on while no panel is selected, which must be refused and
    // leave the button usable.
    reg.findChild<QRadioButton *>(QStringLiteral("optselectedpanel"))->setChecked(true);
    prompt.expectMessage(QStringLiteral("Please Select Panel"));
    reg.showRegister();
    EXPECT_TRUE(reg.findChild<QPushButton *>(QStringLiteral("cmdShow"))->isEnabled());

    PatientRegisterForm pat;
    showActive(&pat);
    prompt.expectMessage(QStringLiteral("Data Not Found"));
    pat.showRegister();
    // Here the button goes off even though nothing was found, and cancel() turns it on again.
    EXPECT_FALSE(pat.findChild<QPushButton *>(QStringLiteral("cmdShow"))->isEnabled());
    // Without data the grid still has two rows, so its row count is not a count of patients.
    EXPECT_EQ(pat.grid()->rows(), 2);
    pat.cancel();
    EXPECT_TRUE(pat.findChild<QPushButton *>(QStringLiteral("cmdShow"))->isEnabled());
}

TEST_P(PanelFormsTest, NameUpdateRefusesAUser)
{
    app().userLevel = UserLevel::User;
    PatientNameUpdateForm form;
    // Both ends are filled, so the user's level is what causes the refusal. The form shows the
    // message and returns false; no exception reaches its caller.
    form.fromBox()->setText(QStringLiteral("1"));
    form.toBox()->setText(QStringLiteral("2"));
    prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
    EXPECT_FALSE(form.updateBills());
}

DRAV_DB_TEST_KINDS(PanelFormsTest);

} // namespace
} // namespace drav::test
