/*
 * Drives the multiple-choice list by keys and buttons and compares two things: the marks shown in
 * the grid and the caller's list of chosen codes. The form writes to that list through a pointer
 * while it is open, so each test declares the list before the form. The list keeps the order of
 * choosing, while markedCodes reads the grid from top to bottom, so the two can differ in order
 * for the same choice. The last tests cover marking by a condition and opening on typed text.
 */
#include "PickFixture.h"
#include "UiTest.h"

#include "core/picklist/PickQuery.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/MulSelForm.h"
#include "ui/picklist/ShortListForm.h"

#include <QComboBox>
#include <QLineEdit>

#include <QPushButton>

using namespace drav;
using drav::test::typeKeys;

namespace {

PickSetup ledgers()
{
    PickSetup s;
    s.query = QStringLiteral("select code, name from client ");
    // Here each order is written expression first and heading second, parted by two bars, with a
    // back-quote between orders.
    s.ordstr = QStringLiteral("code||Code`client.name||client.Name");
    s.corder = QStringLiteral("code");
    s.codeField = QStringLiteral("code");
    return s;
}

// The codes whose rows show the mark, in grid order.
QStringList markedCodes(MulSelForm &f)
{
    QStringList out;
    // Row 0 holds the headings, so the rows of codes start at 1.
    for (int r = 1; r < f.grid()->rows(); ++r)
        if (f.isMarked(r)) out << f.grid()->textMatrix(r, 0).trimmed();
    return out;
}

// Gives -1 for a code not in the grid. Rows move when the order changes, so look the row up again
// after each change rather than keeping the number.
int rowOf(MulSelForm &f, const QString &code)
{
    for (int r = 1; r < f.grid()->rows(); ++r)
        if (f.grid()->textMatrix(r, 0).trimmed() == code) return r;
    return -1;
}

} // namespace

class MulSelTest : public PickTest {};

TEST_P(MulSelTest, MarksSurviveAChangeOfOrderAndCanBeUndone)
{
    QStringList chosen;
    MulSelForm f(ledgers(), &chosen);
    for (const QString &code : {QStringLiteral("CASH"), QStringLiteral("SALE"), QStringLiteral("LST")}) {
        f.grid()->setRow(rowOf(f, code));
        typeKeys(f.grid(), QStringLiteral("\r"));
    }
    // Codes stand in the order they were marked, not in the code order of the grid, where LST
    // comes before SALE.
    EXPECT_EQ(chosen, (QStringList{"CASH", "SALE", "LST"}));
    EXPECT_EQ(f.chosenNames(), QStringLiteral("CASH A/C , SALE A/C , Local Sale Tax Payable A/C"));
    ASSERT_NE(f.orderButton(QStringLiteral("Name")), nullptr); // "client.Name" reads "Name"
    f.orderButton(QStringLiteral("Name"))->click();
    EXPECT_EQ(f.grid()->textMatrix(1, 0).trimmed(), QStringLiteral("BANK"));
    // A new order refills the grid, yet the marks follow their codes. Read downwards they now go
    // by name: CASH A/C, Local Sale Tax Payable A/C, SALE A/C.
    EXPECT_EQ(markedCodes(f), (QStringList{"CASH", "LST", "SALE"}));
    f.grid()->setRow(rowOf(f, QStringLiteral("LST")));
    // Enter on a marked row takes its mark off again and drops the code from the middle of the
    // choice; the others keep their order.
    typeKeys(f.grid(), QStringLiteral("\r"));
    EXPECT_EQ(chosen, (QStringList{"CASH", "SALE"}));
    EXPECT_EQ(markedCodes(f), (QStringList{"CASH", "SALE"}));
    // Typed letters only move the cursor to the matching row. CHALSALE is current afterwards but
    // not chosen, as the last check shows.
    typeKeys(f.grid(), QStringLiteral("chal"));
    EXPECT_EQ(f.grid()->textMatrix(f.grid()->row(), 0).trimmed(), QStringLiteral("CHALSALE"));
    f.okButton()->click();
    EXPECT_FALSE(f.escaped());
    EXPECT_EQ(chosen, (QStringList{"CASH", "SALE"}));
}

TEST_P(MulSelTest, SelectAllReturnsEveryCodeAndEscKeepsTheCallersCodes)
{
    QStringList chosen{QStringLiteral("BANK")};
    {
        // The codes already in the list are marked when the form opens.
        MulSelForm f(ledgers(), &chosen);
        EXPECT_EQ(markedCodes(f), QStringList{"BANK"});
        f.selectAllButton()->click();
        // The caller's list changes at once, before anything is accepted. Escape therefore has to
        // put back the codes the form was opened with, here BANK alone.
        EXPECT_EQ(chosen.size(), 18);
        typeKeys(f.grid(), QStringLiteral("\x1b"));
        EXPECT_TRUE(f.escaped());
    }
    EXPECT_EQ(chosen, QStringList{"BANK"});
    MulSelForm f(ledgers(), &chosen);
    f.selectAllButton()->click();
    // F5 accepts, so unlike Escape it leaves all the codes in the caller's list.
    QTest::keyClick(f.grid(), Qt::Key_F5);
    EXPECT_EQ(chosen.size(), 18);
    EXPECT_TRUE(chosen.contains(QStringLiteral("CST")));
    f.unselectAllButton()->click();
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(markedCodes(f).isEmpty());
}

TEST_P(MulSelTest, ChoosingTheLastRowLeavesTheCursorThere)
{
    QStringList chosen;
    MulSelForm f(ledgers(), &chosen);
    // Row 0 is the heading, so the last row's number is one less than the count.
    const int last = f.grid()->rows() - 1;
    f.grid()->setRow(last);
    typeKeys(f.grid(), QStringLiteral("\r"));
    EXPECT_EQ(f.grid()->row(), last);
    f.grid()->setRow(1);
    typeKeys(f.grid(), QStringLiteral("\r"));
    // Elsewhere Enter marks and steps down, from row 1 to 2, so repeated Enter marks a run of
    // rows. On the last row there is nowhere to step.
    EXPECT_EQ(f.grid()->row(), 2);
}

TEST_P(MulSelTest, ShortListMarksAGroupComparingText)
{
    QStringList chosen;
    PickSetup s = ledgers();
    // The shared query has no grp column; it is added because the condition below tests it.
    s.query = QStringLiteral("select code, name, grp from client");
    MulSelForm f(s, &chosen);
    prompt.expectModal(QStringLiteral("frmShortList"), [](QObject *o) {
        auto *sl = qobject_cast<ShortListForm *>(o);
        sl->field()->setCurrentText(QStringLiteral("grp"));
        sl->op()->setCurrentText(QStringLiteral("="));
        sl->value()->setText(QStringLiteral("liab"));
        // Picks the button by its place among the form's children, so this test relies on the
        // applying button staying first.
        QTest::mouseClick(sl->findChildren<QPushButton *>().at(0), Qt::LeftButton);
        return sl->result();
    });
    QTest::keyClick(f.grid(), Qt::Key_F6);
    EXPECT_EQ(chosen, (QStringList{"CST", "LST"}));
    EXPECT_EQ(markedCodes(f), (QStringList{"CST", "LST"}));
    // Text comparison: "60" > "5" but "100" is not.
    EXPECT_TRUE(shortListMatches(QStringLiteral("60"), QStringLiteral(">"), QStringLiteral("5")));
    // Characters decide, not amounts: 1 sorts before 5, so 100 does not count as greater. In the
    // next line AB begins with A and does not count as different from it.
    EXPECT_FALSE(shortListMatches(QStringLiteral("100"), QStringLiteral(">"), QStringLiteral("5")));
    EXPECT_FALSE(shortListMatches(QStringLiteral("AB"), QStringLiteral("<>"), QStringLiteral("A")));
}

// The multiple choice opened on what the clerk typed: a text that finds no row leaves Enter marking
// nothing, and a whole code the row of that code.
TEST_P(MulSelTest, AListOpenedOnTypedTextThatFindsNoRowMarksNothing)
{
    // The second value is in small letters and must still reach LST; there one Enter is enough, as
    // the cursor already stands on that row.
    for (const auto &[value, marked] :
         {std::pair{"Walk In", QStringList{}}, std::pair{"lst", QStringList{QStringLiteral("LST")}}}) {
        SCOPED_TRACE(value);
        QStringList chosen;
        PickSetup s = ledgers();
        s.prevValue = QString::fromLatin1(value);
        // Tells the form that prevValue is what the clerk typed, the case in which an unmatched
        // text must offer no row.
        s.valueTyped = true;
        MulSelForm f(s, &chosen);
        typeKeys(f.grid(), QStringLiteral("\r"));
        EXPECT_EQ(chosen, marked);
    }
}

DRAV_DB_TEST_KINDS(MulSelTest);
