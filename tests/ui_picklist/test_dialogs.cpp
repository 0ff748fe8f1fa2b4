/*
 * Operates small dialogs, wait forms and a short pick list through their own widgets, then reads
 * the outcome from their accessors instead of running them modally. Tests that need ledgers or
 * account lines use the database fixture; the others need only the widgets. Expected messages are
 * registered before the action that raises them. Focus tests first make the window active, because
 * key handling there depends on which control really has the focus.
 */
#include "PickFixture.h"
#include "UiTest.h"

#include "support/ClockDays.h"
#include "support/DbTest.h"
#include "ui/controls/DateBox.h"
#include "ui/dialogs/SelectTcForm.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/dialogs/WaitForms.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/SmallListForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

using namespace drav;
using drav::test::typeKeys;

class TcSelectTest : public PickTest {
protected:
    // Only the account and the code matter to the dialog's boxes here, so the side is fixed and
    // the amount is zero.
    void addLine(const QString &acode, const QString &tc)
    {
        conn().execute(QStringLiteral("insert into accounts (acode, tc, drcr, amt) values (?, ?, 'D', 0)"),
                       {acode, tc});
    }
};

TEST_P(TcSelectTest, TickedCodesComeBackInBoxOrder)
{
    addLine(QStringLiteral("CASH"), QStringLiteral("SA"));
    addLine(QStringLiteral("CASH"), QStringLiteral("PU"));
    addLine(QStringLiteral("CASH"), QStringLiteral("PU"));
    addLine(QStringLiteral("CASH"), QStringLiteral("ZZ"));
    addLine(QStringLiteral("BANK"), QStringLiteral("SR"));
    SelectTcForm f(QStringLiteral("CASH"));
    // Five lines give three boxes: the repeated PU counts once, and SR belongs to another account.
    ASSERT_EQ(f.boxes().size(), 3);
    EXPECT_EQ(f.boxes().at(2)->text(), QStringLiteral("ZZ")); // no name in tcmaster
    // Ticked in reverse, so a result in order of ticking would be SA, PU and fail.
    f.boxes().at(1)->setChecked(true);
    f.boxes().at(0)->setChecked(true);
    f.exitWithTicked();
    EXPECT_EQ(f.codes(), (QStringList{"PU", "SA"}));
    EXPECT_EQ(f.names(), QStringLiteral("PURCHASE,SALE"));
    // An account without lines gives no boxes, and leaving the dialog then yields an empty list.
    SelectTcForm none(QStringLiteral("NOLINES"));
    EXPECT_TRUE(none.boxes().isEmpty());
    none.exitWithTicked();
    EXPECT_TRUE(none.codes().isEmpty());
}

DRAV_DB_TEST_KINDS(TcSelectTest);

TEST(SelectTc, NineBoxesToAColumnThenTheSixthTakesTheRest)
{
    // The pair is row, then column, both from zero. Box 8 ends the first column and 9 starts the
    // second; 50 is 5 * 9 + 5, so row 5 of column 5.
    EXPECT_EQ(SelectTcForm::boxPlace(8), qMakePair(8, 0));
    EXPECT_EQ(SelectTcForm::boxPlace(9), qMakePair(0, 1));
    EXPECT_EQ(SelectTcForm::boxPlace(50), qMakePair(5, 5));
}

TEST(DateRange, EnterGivesTheDateAndEscNothing)
{
    {
        const test::ClockDays days;
        DateRangeDialog d;
        EXPECT_TRUE(days.hold(d.picker()->value().date()));
        d.picker()->setValue(QDate(2026, 3, 31));
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_EQ(d.date(), QDate(2026, 3, 31));
    }
    DateRangeDialog d;
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    // The picker holds a date from the start, so a cancel shows only in the empty optional, never
    // in the picker's value.
    EXPECT_FALSE(d.date().has_value());
}

class DateRangeCheck : public drav::test::HomeTest {};

// A date the box refuses is not taken by a click on OK, which leaves the box without its check stopping
// the click.
TEST_F(DateRangeCheck, ARefusedDateIsNotTakenByOK)
{
    DateRangeDialog d;
    drav::test::showActive(&d);
    auto *ok = d.findChild<QPushButton *>(QStringLiteral("clos"));
    ASSERT_TRUE(ok);
    d.picker()->setFocus();
    drav::test::settle();
    // February has no 31st, so the typed text cannot become a date.
    QTest::keyClicks(d.picker(), QStringLiteral("31/Feb/2026"));
    prompt.expectMessage(QString());
    QTest::mouseClick(ok, Qt::LeftButton);
    drav::test::settle();
    EXPECT_FALSE(d.date().has_value()) << "a refused date was taken";
    EXPECT_TRUE(d.isVisible());
}

TEST(WaitForms, SignsAndDotsTurn)
{
    WaitCaptionForm w;
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        w.tick();
        seen << w.sign()->text();
    }
    EXPECT_EQ(seen, (QStringList{"-", "\\", "_", "/"}));
    // A text outside the four signs is left alone, so a tick that comes late does not overwrite a
    // final word.
    w.sign()->setText(QStringLiteral("done"));
    w.tick();
    EXPECT_EQ(w.sign()->text(), QStringLiteral("done"));

    WaitWhileLoadForm dots;
    for (int i = 0; i < 6; ++i)
        dots.tick();
    // The row of dots starts over; if each tick only added one, six ticks would leave at least
    // six.
    EXPECT_EQ(dots.dots()->text(), QStringLiteral("."));

    MsgForm m(QString(), QStringLiteral("  "));
    EXPECT_EQ(m.line(1)->text(), QStringLiteral("Importing Table ..."));
    // The form is never shown, so isVisible would be false for every child. isVisibleTo tells
    // whether the footer itself is hidden.
    EXPECT_FALSE(m.footer()->isVisibleTo(&m));

    SplashForm s;
    // The argument acts as a number of steps, not a position: two calls with 4 give 2 * 100 / 4 =
    // 50. A count of zero leaves the bar where it was.
    for (int i = 0; i < 2; ++i)
        s.setProgressValue(4);
    EXPECT_EQ(s.bar()->value(), 50);
    s.setProgressValue(0);
    EXPECT_EQ(s.bar()->value(), 50);
}

TEST(Narration, BlankRuleAndCancel)
{
    NarrationForm f;
    f.setLabelCaption(QStringLiteral("Reason For Cancel"));
    f.setBlankNotAllowed(true);
    EXPECT_FALSE(f.cancelButton()->isVisibleTo(&f));
    // Spaces alone count as blank. OK then neither accepts nor cancels, so the result stays 0 and
    // the form can still take a reason.
    f.narrationBox()->setPlainText(QStringLiteral("   "));
    f.okButton()->click();
    EXPECT_EQ(f.result(), 0);
    EXPECT_FALSE(f.quit());
    f.narrationBox()->setPlainText(QStringLiteral("wrong patient"));
    f.okButton()->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.reason(), QStringLiteral("wrong patient"));

    NarrationForm blank;
    blank.okButton()->click();
    // By default an empty reason is accepted. Callers need quit() to tell it from a cancel, as the
    // empty text alone cannot.
    EXPECT_FALSE(blank.quit());
    EXPECT_TRUE(blank.reason().isEmpty());
    NarrationForm closed;
    closed.show();
    closed.close(); // the close box means Cancel
    EXPECT_TRUE(closed.quit());
}

// The reason is one line: Enter in its box moves on to OK instead of starting a new line, and Enter there
// gives the reason.
TEST(Narration, EnterInTheReasonMovesOnToOk)
{
    NarrationForm f;
    f.setLabelCaption(QStringLiteral("Reason For Cancel"));
    drav::test::showActive(&f);
    f.narrationBox()->setFocus();
    QTest::keyClicks(f.narrationBox(), QStringLiteral("wrong party"));
    QTest::keyClick(f.narrationBox(), Qt::Key_Return);
    EXPECT_EQ(f.reason(), QStringLiteral("wrong party"));
    EXPECT_EQ(QApplication::focusWidget(), f.okButton());
    EXPECT_TRUE(f.isVisible());
    // The key goes to whatever holds the focus, so this also proves that the first Enter really
    // moved it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_FALSE(f.quit());
    EXPECT_EQ(f.reason(), QStringLiteral("wrong party"));
}

class SmallListTest : public PickTest {};

TEST_P(SmallListTest, TypesInTheOrderAndFindsExactCase)
{
    SmallListForm f(QStringLiteral("select code, name, opbal from client"), {},
                    QStringLiteral("code`name`opbal"), QStringLiteral("name"));
    // The letters are matched against the name, the current order, and not the code: LST does not
    // begin with "lo".
    typeKeys(f.grid(), QStringLiteral("lo"));
    EXPECT_EQ(f.grid()->textMatrix(f.grid()->row(), 0).trimmed(), QStringLiteral("LST"));
    f.orderButton(QStringLiteral("opbal"))->click();
    typeKeys(f.grid(), QStringLiteral("1"));
    EXPECT_TRUE(f.typedKey().isEmpty()); // a numeric order does not search
    f.findField()->setCurrentText(QStringLiteral("name"));
    f.findText()->setText(QStringLiteral("cash"));
    prompt.expectMessage(QStringLiteral("Value not found"));
    EXPECT_FALSE(f.find());
    f.findText()->setText(QStringLiteral("CASH"));
    EXPECT_TRUE(f.find());
    // Enter takes the row that find() moved to, which shows that a successful search moves the
    // grid's cursor and does not just report a match.
    typeKeys(f.grid(), QStringLiteral("\r"));
    EXPECT_EQ(f.chosenRow().value(QStringLiteral("code")).toString().trimmed(), QStringLiteral("CASH"));
}

DRAV_DB_TEST_KINDS(SmallListTest);
