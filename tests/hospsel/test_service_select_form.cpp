#include "HospselFixture.h"
#include "UiTest.h"

#include "core/formstate/TagMemo.h"
#include "core/model/GridModel.h"
#include "hospital/forms/ServiceSelectDeptForm.h"
#include "hospital/forms/ServiceSelectForm.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/GridSearchForm.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

using namespace drav;
using namespace drav::test;

namespace {

class ServiceSelectFormTest : public HospselTest {
protected:
    void TearDown() override
    {
        delete m_form.data();
        HospselTest::TearDown();
    }
    ServiceSelectForm *open(ServiceSelectSetup setup = {})
    {
        delete m_form.data();
        setup.userName = QStringLiteral("RAVI");
        auto *f = new ServiceSelectForm(hosp(), setup);
        m_form = f;
        showActive(f);
        return f;
    }
    static QStringList items(QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    static QStringList column(Grid *g, int col)
    {
        QStringList out;
        for (int r = 1; r < g->rows(); ++r)
            out << g->textMatrix(r, col).trimmed();
        return out;
    }
    static int rowOf(Grid *g, const QString &code)
    {
        for (int r = 1; r < g->rows(); ++r)
            if (g->textMatrix(r, 0) == code) return r;
        return -1;
    }
    static void pick(ServiceSelectForm *f, const QString &deptCode)
    {
        for (int i = 0; i < f->departmentBox()->count(); ++i)
            if (f->departmentBox()->itemText(i).contains(QLatin1Char('[') + deptCode + QLatin1Char(']'))) {
                f->departmentBox()->setCurrentIndex(i);
                f->chooseDepartment(i);
                return;
            }
        ADD_FAILURE() << "no department " << deptCode.toStdString();
    }
    static void enterOn(ServiceSelectForm *f, const QString &code)
    {
        Grid *g = f->grid();
        g->setCurrent(rowOf(g, code), 1);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Return);
    }
    QPointer<ServiceSelectForm> m_form;
};

TEST_P(ServiceSelectFormTest, DepartmentsListTheirServicesAndSortingKeepsTheMarks)
{
    ServiceSelectForm *f = open({.deptList = "'D1','D2'"});
    const QStringList quoted = items(f->departmentBox());
    f = open({.deptList = "{D1}{D2}"});
    EXPECT_EQ(items(f->departmentBox()), quoted);
    EXPECT_EQ(quoted, (QStringList{"Select Department", "CARDIOLOGY[D1]", "PATHOLOGY[D2]"}));
    EXPECT_EQ(column(f->grid(), 0), (QStringList{"S3", "C1", "S1"}));

    pick(f, "D1");
    EXPECT_EQ(column(f->grid(), 0), (QStringList{"C1", "S1", "S2"}));
    enterOn(f, "S2");
    f->findChild<QRadioButton *>("optsc")->click();
    EXPECT_EQ(column(f->grid(), 0), (QStringList{"C1", "S1", "S2"}));
    f->findChild<QRadioButton *>("OptSrtName")->click();
    EXPECT_EQ(column(f->grid(), 0), (QStringList{"C1", "S2", "S1"}));
    const int s2 = rowOf(f->grid(), "S2");
    EXPECT_EQ(f->grid()->textMatrix(s2, f->grid()->cols() - 1), "*");
    EXPECT_TRUE(f->grid()->cellFontBold(s2, 1));
    EXPECT_EQ(f->chosen(), (QStringList{"S2"}));
}

TEST_P(ServiceSelectFormTest, EnterTogglesAndF5HandsBackTheOrderChosen)
{
    ServiceSelectForm *f = open({.deptCode = "D1"});
    Grid *g = f->grid();
    ASSERT_EQ(column(g, 0), (QStringList{"C1", "S1"}));
    const int marker = g->cols() - 1;
    enterOn(f, "S1"); // the last row: the cursor stays
    EXPECT_EQ(g->textMatrix(2, marker), "*");
    EXPECT_TRUE(g->cellFontBold(2, 0));
    EXPECT_EQ(g->row(), 2);
    enterOn(f, "C1"); // moves down after choosing
    EXPECT_EQ(g->row(), 2);
    enterOn(f, "S1"); // un-chooses and stays
    EXPECT_EQ(g->textMatrix(2, marker).trimmed(), "");
    EXPECT_EQ(g->row(), 2);
    enterOn(f, "S1");
    EXPECT_EQ(f->selectedFrame()->title(), "Selected Services[ 2 ]");
    EXPECT_EQ(f->selectedGrid()->textMatrix(1, 1), "DR MEHTA VISIT");
    EXPECT_EQ(f->selectedGrid()->textMatrix(1, 3), "ECG");
    QTest::keyClick(g, Qt::Key_F5);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->accepted());
    EXPECT_EQ(f->chosen(), (QStringList{"C1", "S1"}));
}

// Esc asks before the choice is given up; Enter on the question keeps it (No is the default), Yes empties it.
TEST_P(ServiceSelectFormTest, EscAnsweredYesEmptiesTheChoice)
{
    ServiceSelectForm *f = open({.deptCode = "D1", .chosen = {"S1", "ZZ"}});
    EXPECT_EQ(f->grid()->textMatrix(2, f->grid()->cols() - 1), "*");
    prompt.expectEnter(QStringLiteral("Are You Sure You Want to Exit ?"));
    QTest::keyClick(f->grid(), Qt::Key_Escape);
    EXPECT_EQ(prompt.messages().last().defaultAnswer, Answer::No);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->chosen(), (QStringList{"S1", "ZZ"}));
    prompt.expectMessage(QStringLiteral("Are You Sure You Want to Exit ?"), Answer::Yes);
    QTest::keyClick(f->grid(), Qt::Key_Escape);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->accepted());
    EXPECT_TRUE(f->chosen().isEmpty());
}

TEST_P(ServiceSelectFormTest, SingleChoiceClosesAtTheFirstToggleAndBlankedCodesUnchooseSafely)
{
    ServiceSelectForm *f = open({.deptCode = "D1", .multiSel = false, .chosen = {"S1 "}});
    // The code held with a trailing blank still marks its row, and un-choosing it takes it out.
    EXPECT_EQ(f->grid()->textMatrix(2, f->grid()->cols() - 1), "*");
    enterOn(f, "S1");
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->chosen().isEmpty());

    f = open({.deptCode = "D1", .multiSel = false});
    enterOn(f, "C1");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->chosen(), (QStringList{"C1"}));
}

TEST_P(ServiceSelectFormTest, PatientRecentServicesAndConsultantInCharge)
{
    ServiceSelectForm *f = open({.patNo = "IP1"});
    EXPECT_TRUE(f->patientLabel()->text().contains("ASHA RANI"));
    EXPECT_TRUE(f->consultantButton()->isVisibleTo(f));
    EXPECT_EQ(f->consultantButton()->text(), "DR. MEHTA");
    pick(f, "D1");
    int shown = 0;
    for (int i = 0; i < kRecentServiceCount; ++i)
        shown += f->recentButton(i)->isVisibleTo(f) ? 1 : 0;
    EXPECT_EQ(shown, kRecentServiceCount);
    f->recentButton(0)->click();
    EXPECT_EQ(f->chosen(), (QStringList{"S1"}));
    prompt.expectMessage(QStringLiteral("Service ECG  is alredyadded "));
    f->recentButton(1)->click();
    EXPECT_TRUE(prompt.allAnswered());
    f->findChild<QPushButton *>("cmdlablist")->click();
    EXPECT_EQ(column(f->grid(), 0), (QStringList{"S3"}));
    EXPECT_TRUE(f->recentButton(0)->isVisibleTo(f));
    EXPECT_FALSE(f->recentButton(1)->isVisibleTo(f));
    f->findChild<QPushButton *>("cmdalllist")->click();
    EXPECT_FALSE(f->recentButton(0)->isVisibleTo(f));
    f->consultantButton()->click();
    EXPECT_EQ(f->chosen(), (QStringList{"S1", "C1"}));
}

TEST_P(ServiceSelectFormTest, SurgeryTypeGoFiltersAndGroupSelectComparesNumbers)
{
    hospExec("INSERT INTO surgerytyp (code, name) VALUES ('MAJ', 'MAJOR'), ('MIN', 'MINOR')");
    ServiceSelectForm *f = open({.majorMinor = true});
    pick(f, "D1");
    f->surgeryTypeBox()->setCurrentIndex(f->surgeryTypeBox()->findText("MINOR[MIN]"));
    f->findChild<QPushButton *>("cmdGO")->click();
    EXPECT_EQ(column(f->grid(), 0), (QStringList{"S2"}));
    f->surgeryTypeBox()->setCurrentIndex(0);
    f->findChild<QPushButton *>("cmdGO")->click();
    EXPECT_EQ(column(f->grid(), 0), (QStringList{"C1", "S1", "S2"}));
    f->groupSelect(2, GroupOp::Greater, "150");
    EXPECT_EQ(f->chosen(), (QStringList{"C1", "S2"}));
}

TEST_P(ServiceSelectFormTest, FastAccessSavedAndShownOnReopening)
{
    ServiceSelectForm *f = open();
    for (int i = 0; i < kFastAccessSlots; ++i)
        EXPECT_FALSE(f->fastAccessButton(i)->isVisibleTo(f));
    f->findChild<QPushButton *>("lblLoggedinUsers")->click();
    ASSERT_TRUE(f->fastAccessFrame()->isVisible());
    const char *codes[] = {"d1", "D2", "D3", "DP"};
    for (int i = 0; i < kFastAccessSlots; ++i) {
        f->fastAccessBox(i)->setFocus();
        typeKeys(f->fastAccessBox(i), QString::fromLatin1(codes[i]) + QLatin1Char('\r'));
    }
    settle();
    EXPECT_EQ(f->fastAccessBox(0)->text(), "D1");
    EXPECT_EQ(f->fastAccessName(0)->text(), "CARDIOLOGY");
    f->findChild<QPushButton *>("Command5")->click();
    EXPECT_FALSE(f->fastAccessFrame()->isVisible());

    f = open();
    QStringList captions;
    for (int i = 0; i < kFastAccessSlots; ++i)
        if (f->fastAccessButton(i)->isVisibleTo(f)) captions << f->fastAccessButton(i)->text();
    EXPECT_EQ(captions, (QStringList{"CARDIOLOGY", "PATHOLOGY", "MEDICINES", "PACKAGES"}));
    f->fastAccessButton(0)->click();
    EXPECT_EQ(column(f->grid(), 0), (QStringList{"C1", "S1", "S2"}));

    // A save that fails keeps the frame open with what was typed, and the row before.
    f->findChild<QPushButton *>("lblLoggedinUsers")->click();
    EXPECT_EQ(f->fastAccessBox(3)->text(), "DP");
    hospExec("ALTER TABLE zu_fast_access_dept DROP COLUMN dname4");
    f->fastAccessBox(3)->clear();
    prompt.expectMessage(QString());
    f->findChild<QPushButton *>("Command5")->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(f->fastAccessFrame()->isVisible());
    EXPECT_EQ(f->fastAccessBox(3)->text(), "");
    EXPECT_EQ(hospText("SELECT dcode4 FROM zu_fast_access_dept WHERE username = 'RAVI'"), "DP");
}

TEST_P(ServiceSelectFormTest, TypedCodeIsTakenAtOnceOrChosenDepartmentWise)
{
    ServiceSelectForm *f = open({.deptCode = "D1"});
    f->codeBox()->setFocus();
    typeKeys(f->codeBox(), QStringLiteral("S3\r"));
    settle();
    EXPECT_EQ(f->chosen(), (QStringList{"S3"}));
    EXPECT_EQ(f->codeBox()->text(), "");

    // An unknown code opens the department-wise choice; a package comes back as its lines.
    prompt.expectModal(QStringLiteral("frmAddServiceDepartmentwise"), [](QObject *o) {
        auto *d = qobject_cast<ServiceSelectDeptForm *>(o);
        EXPECT_FALSE(d->takenAtOnce());
        Grid *depts = d->departmentGrid();
        for (int r = 1; r < depts->rows(); ++r)
            if (depts->textMatrix(r, 0) == "DP") d->listDepartment(r);
        EXPECT_EQ(d->serviceGrid()->textMatrix(1, 0), "PK1");
        d->toggleMark(1);
        d->pressOk();
        return int(QDialog::Accepted);
    });
    f->codeBox()->setFocus();
    typeKeys(f->codeBox(), QStringLiteral("NOPE\r"));
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(f->chosen(), (QStringList{"S3", "S1"}));
    EXPECT_EQ(f->grid()->textMatrix(2, f->grid()->cols() - 1), "*");
}

// A long list: 120 services, so the type-to-find index has entries for rows 1, 51, 101 and the last.
TEST_P(ServiceSelectFormTest, TypingFindsThroughTheIndexOfTheSortedColumn)
{
    hospExec("INSERT INTO Dmast (code, Name, discard, isapplicableopd, type, main, dcode) VALUES "
             "('DL', 'LONG LIST', 'N', 'A', 0, 'Y', NULL)");
    QStringList values;
    for (int i = 0; i < 120; ++i)
        values << QStringLiteral("('L%1', 'ITEM %2', 'DL', 1, 1, 0, 'x%3', 0)")
                      .arg(119 - i, 3, 10, QLatin1Char('0'))
                      .arg(i, 3, 10, QLatin1Char('0'))
                      .arg(i);
    hospExec("INSERT INTO service (code, Name, grp, RATE, ipdrate, type, shortname, notinuse) VALUES " +
             values.join(QLatin1Char(',')));
    ServiceSelectForm *f = open({.deptCode = "DL"});
    Grid *g = f->grid();
    ASSERT_EQ(g->rows(), 121);
    Grid *index = f->indexGrid();
    EXPECT_EQ(column(index, 0), (QStringList{"51", "101", "120"})); // row 0 of the index is "1"
    EXPECT_EQ(index->textMatrix(0, 1), "ITEM 000");
    EXPECT_FALSE(index->isVisible());
    QTest::keyClick(g, Qt::Key_F12);
    EXPECT_TRUE(index->isVisible());
    QTest::keyClick(g, Qt::Key_F12);
    EXPECT_FALSE(index->isVisible());

    struct Step {
        const char *keys;
        const char *prefix;
        int row;
    };
    const Step steps[] = {
        {"item 07", "item 07", 71}, // found in the window below the index entry "ITEM 100"
        {"9", "item 079", 80},      {"Z", "item 079", 80}, // a character that finds nothing is dropped
        {"\b\b", "item 0", 80},                            // Backspace shortens the prefix only
        {"1", "item 01", 11},
    };
    g->setFocus();
    for (const Step &step : steps) {
        QTest::keyClicks(g, QString::fromLatin1(step.keys));
        EXPECT_EQ(f->typedLabel()->text(), step.prefix) << step.keys;
        EXPECT_EQ(g->row(), step.row) << step.keys;
        EXPECT_EQ(g->col(), 1) << step.keys;
    }
    QTest::keyClick(g, Qt::Key_Return); // choosing a row empties the prefix
    EXPECT_EQ(f->chosen(), (QStringList{"L109"}));
    EXPECT_EQ(f->typedLabel()->text(), "");

    // Sorted on code, typing looks in the code column.
    f->findChild<QRadioButton *>("optsc")->click();
    EXPECT_EQ(f->indexColumn(), 0);
    EXPECT_EQ(index->textMatrix(0, 1), "L000");
    g->setFocus();
    QTest::keyClicks(g, "l11");
    EXPECT_EQ(g->textMatrix(g->row(), 0), "L110");
    EXPECT_EQ(g->col(), 0);
    f->findChild<QRadioButton *>("OptSrtName")->click();
    EXPECT_EQ(f->indexColumn(), 6);

    // The wheel scrolls the grid under the pointer.
    const int top = g->topRow();
    const QPointF at(10, 10);
    QWheelEvent wheel(at, g->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(g->viewport(), &wheel);
    EXPECT_GT(g->topRow(), top);
}

TEST_P(ServiceSelectFormTest, HelpGridSearchAndAdvancedSearchByKeys)
{
    ServiceSelectForm *f = open();
    pick(f, "D1"); // C1 DR MEHTA VISIT, S1 ECG, S2 ECHO
    Grid *g = f->grid();
    g->setFocus();
    prompt.expectMessage(QStringLiteral("When done press F5."));
    QTest::keyClick(g, Qt::Key_F1);
    prompt.expectModal(QStringLiteral("frmSearchonGrid"), [](QObject *o) {
        auto *search = qobject_cast<GridSearchForm *>(o);
        search->columnBox()->setCurrentIndex(int(search->columns().indexOf(1)));
        search->findBox()->setText(QStringLiteral("ECH"));
        EXPECT_TRUE(search->search(true));
        return int(QDialog::Accepted);
    });
    QTest::keyClick(g, Qt::Key_F3);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(g->textMatrix(g->row(), 0), "S2");

    Grid *adv = f->advancedGrid();
    QTest::keyClick(g, Qt::Key_F4);
    ASSERT_TRUE(f->advancedFrame()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f->advancedText());
    QTest::keyClicks(f->advancedText(), "e"); // one character does not search yet
    EXPECT_EQ(adv->rows(), 2);
    QTest::keyClicks(f->advancedText(), "C");
    EXPECT_EQ(column(adv, 1), (QStringList{"ECG", "ECHO", ""})); // the matches and one blank row
    QTest::keyClick(f->advancedText(), Qt::Key_F7);
    EXPECT_EQ(QApplication::focusWidget(), adv);
    QTest::keyClick(adv, Qt::Key_Return); // chooses ECG and moves to ECHO
    EXPECT_EQ(adv->row(), 2);
    QTest::keyClick(adv, Qt::Key_Space);
    EXPECT_EQ(f->chosen(), (QStringList{"S1", "S2"}));
    EXPECT_EQ(adv->gridModel().foreColor(0, 1), QColor(0, 0, 255).rgba()); // the result shows the mark

    // Re-sorted, a result still names its own service.
    f->findChild<QRadioButton *>("OptSrtName")->click(); // ECHO (A) comes first now
    adv->setCurrent(1, 1);
    adv->setFocus();
    QTest::keyClick(adv, Qt::Key_Return);
    EXPECT_EQ(f->chosen(), (QStringList{"S2"}));
    EXPECT_EQ(g->textMatrix(rowOf(g, "S1"), g->cols() - 1).trimmed(), "");
    adv->setCurrent(3, 1);
    QTest::keyClick(adv, Qt::Key_Return); // the blank row chooses nothing
    EXPECT_EQ(f->chosen(), (QStringList{"S2"}));
    QTest::keyClick(adv, Qt::Key_Escape);
    EXPECT_FALSE(f->advancedFrame()->isVisible());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(ServiceSelectFormTest, WidthsAndSortColumnAreSavedUnderTheTagHoweverItCloses)
{
    ServiceSelectForm *f = open({.deptCode = "D1", .tagName = "SRVSEL"});
    EXPECT_EQ(f->grid()->tag(), "SRVSEL");
    f->findChild<QRadioButton *>("optsc")->click();
    f->grid()->setColWidth(1, 2100);
    QTest::keyClick(f->grid(), Qt::Key_F5);
    EXPECT_EQ(loadTagValue(QStringLiteral("SRVSEL")), QStringLiteral("S.code"));
    EXPECT_EQ(loadGridWidths(QStringLiteral("SRVSEL")).value(1), 2100);

    // Reopened, the picker starts from its own widths and sort; Esc answered Yes saves them again.
    f = open({.deptCode = "D1", .tagName = "SRVSEL"});
    const int designWidth = f->grid()->colWidth(1);
    EXPECT_NE(designWidth, 2100);
    f->findChild<QRadioButton *>("OptSrtName")->click();
    prompt.expectMessage(QStringLiteral("Are You Sure You Want to Exit ?"), Answer::Yes);
    QTest::keyClick(f->grid(), Qt::Key_Escape);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(loadTagValue(QStringLiteral("SRVSEL")), QStringLiteral("S.shortname"));
    EXPECT_EQ(loadGridWidths(QStringLiteral("SRVSEL")).value(1), designWidth);
}

DRAV_DB_TEST_KINDS(ServiceSelectFormTest);

} // namespace
