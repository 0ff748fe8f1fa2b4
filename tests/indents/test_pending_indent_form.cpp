/*
 * Keys the pending-indent picker as a user would and checks which lines it hands back. SetUp saves
 * two indents and a bill that draws on the first, so the grid opens with A1 and B1 of the first
 * indent and C1 of the second. Three tests build the picker directly and send keys to it; the last
 * opens it by name, which blocks until a timer queued beforehand has keyed it.
 */
#include "IndentsFixture.h"
#include "ui/KeyRoad.h"

#include "core/formstate/NamedForms.h"
#include "hospital/forms/PendingIndentPicker.h"
#include "support/Rows.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/grid/Grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace drav;

namespace {

class PendingIndentForm : public IndentTest {
protected:
    // The bill takes 3 of the 10 B1 ordered, which leaves 7 pending; A1 stays at 2 and C1 at 0.5.
    void SetUp() override
    {
        IndentTest::SetUp();
        first = saveNew(indent({{1, "B1", {}, 10}, {2, "A1", {}, 2}}));
        second = saveNew(indent({{1, "C1", {}, 0.5}}));
        test::rows::bill("S1", "SA").set("patno", "IP1").insert(conn());
        test::rows::billtr("S1", "SA", "B1").qty(3).set("indentno", first).insert(conn());
    }
    // Flattens each line to indent, item and quantity so that order and content compare in one go;
    // 7.0 prints as 7.
    static QStringList codes(const QList<PendOrder> &chosen)
    {
        QStringList out;
        for (const PendOrder &p : chosen)
            out << p.indentNo + QLatin1Char(' ') + p.icode + QLatin1Char(' ') + QString::number(p.qty);
        return out;
    }
    QString first, second;
};

TEST_P(PendingIndentForm, EnterAndCtrlAMarkAndF5HandsBackTheMarkedLinesInGridOrder)
{
    PendingIndentPicker picker(QStringLiteral("IP1"));
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Choose Order to Adjust"));
    Grid *grid = picker.grid();
    ASSERT_EQ(grid->rows(), 4); // captions and three lines
    // B1 was saved ahead of A1 but lines are listed by item code, so it stands in row 2. Column 4
    // is the quantity ordered and column 5 what is left: 10 - 3 = 7.
    EXPECT_EQ(grid->textMatrix(2, 2), QStringLiteral("B1"));
    EXPECT_EQ(grid->textMatrix(2, 4), QStringLiteral("10"));
    EXPECT_EQ(grid->textMatrix(2, 5), QStringLiteral("7"));
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("04/May/2026"));

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return); // row 1 marked
    EXPECT_EQ(grid->textMatrix(1, 6), QStringLiteral("*"));
    EXPECT_EQ(grid->cellBackColor(1, 3), QColor(255, 255, 0));
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);                 // row 3 marked
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier); // every mark inverted: row 2 alone
    EXPECT_EQ(grid->textMatrix(1, 6), QString());
    EXPECT_EQ(grid->cellBackColor(1, 3), QColor(255, 255, 255));
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Return); // row 1 again
    QTest::keyClick(grid, Qt::Key_F5);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    // Row 2 was marked before row 1, yet A1 comes first: the result follows the grid, not the
    // order of marking. B1 carries the pending 7, not the ordered 10.
    EXPECT_EQ(codes(picker.chosen()), (QStringList{first + " A1 2", first + " B1 7"}));
}

TEST_P(PendingIndentForm, SearchFindsTheNextLineAndSaysWhenNothingMatches)
{
    PendingIndentPicker picker(QStringLiteral("IP1"));
    Grid *grid = picker.grid();
    picker.criterion()->setCurrentIndex(2); // Item
    picker.searchText()->setText(QStringLiteral("c"));
    QTest::keyClick(picker.searchText(), Qt::Key_F3);
    // The small c finds C1, so case is ignored, and the hit becomes the current cell.
    EXPECT_EQ(grid->row(), 3);
    EXPECT_EQ(grid->col(), 2);
    EXPECT_EQ(grid->cellBackColor(3, 2), QColor(242, 234, 225));

    picker.searchText()->setText(QString()); // an empty text finds the line after the current one
    QTest::keyClick(picker.searchText(), Qt::Key_F3);
    // Row 3 is the last line, so the search wraps round to row 1.
    EXPECT_EQ(grid->row(), 1);

    struct Refused {
        int criterion;
        const char *text;
        const char *message;
    };
    // 01/Jan/1979 is well formed but is refused in the same words as text that is no date. Each
    // refusal must leave the cursor on row 1, where the next case starts.
    for (const Refused &r : {Refused{2, "ZZ", "Sorry! The Entered Value Does not exist"},
                             Refused{1, "yesterday", "Please enter valid Date in format (01/Aug/2005)"},
                             Refused{1, "01/Jan/1979", "Please enter valid Date in format (01/Aug/2005)"}}) {
        picker.criterion()->setCurrentIndex(r.criterion);
        picker.searchText()->setText(QString::fromLatin1(r.text));
        prompt.expectMessage(QString::fromLatin1(r.message));
        QTest::keyClick(picker.searchText(), Qt::Key_F3);
        EXPECT_EQ(grid->row(), 1) << r.text;
    }
    picker.criterion()->setCurrentIndex(1);
    picker.searchText()->setText(QStringLiteral("04/May/2026"));
    QTest::keyClick(picker.searchText(), Qt::Key_F3);
    // Row 1 has this date too; landing on row 2 shows that the search starts below the current
    // line.
    EXPECT_EQ(grid->row(), 2);
}

TEST_P(PendingIndentForm, EscAndANoLinesListHandBackNothing)
{
    {
        PendingIndentPicker picker(QStringLiteral("IP1"));
        QTest::keyClick(picker.grid(), Qt::Key_Return);
        // Row 1 is marked at this point, so the empty result comes from Esc and not from a lack of
        // marks.
        QTest::keyClick(picker.grid(), Qt::Key_Escape);
        EXPECT_EQ(picker.result(), QDialog::Rejected);
        EXPECT_TRUE(picker.chosen().isEmpty());
    }
    {
        PendingIndentPicker picker(QStringLiteral("IP9"));
        ASSERT_EQ(picker.grid()->rows(), 2); // one blank line, which takes no mark
        QTest::keyClick(picker.grid(), Qt::Key_Return);
        EXPECT_TRUE(picker.grid()->textMatrix(1, 6).isEmpty());
        QTest::keyClick(picker.grid(), Qt::Key_F5);
        EXPECT_TRUE(picker.chosen().isEmpty());
    }
}

TEST_P(PendingIndentForm, TheBillFormsNamedWindowAnswersWithTheChosenLines)
{
    installPendingIndentPicker();
    // The picker opens modally; a timer keys it as the user would.
    QTimer::singleShot(0, [] {
        auto *picker = qobject_cast<PendingIndentPicker *>(keyTakerOnTop());
        ASSERT_NE(picker, nullptr);
        QTest::keyClick(picker->grid(), Qt::Key_Down);
        QTest::keyClick(picker->grid(), Qt::Key_Return);
        QTest::keyClick(picker->grid(), Qt::Key_F5);
    });
    const QVariantMap answer =
        openNamedForm(QStringLiteral("frmPending"), {{"patno", QStringLiteral("IP1")}});
    // The answer travels as plain variants: a list under pendingcoll, each line a map keyed by
    // icode, qty and indentno.
    const QVariantList lines = answer.value(QStringLiteral("pendingcoll")).toList();
    ASSERT_EQ(lines.size(), 1);
    const QVariantMap line = lines.first().toMap();
    EXPECT_EQ(line.value(QStringLiteral("icode")).toString(), QStringLiteral("B1"));
    EXPECT_EQ(line.value(QStringLiteral("qty")).toDouble(), 7);
    EXPECT_EQ(line.value(QStringLiteral("indentno")).toString(), first);

    // The window's close box hands back nothing.
    QTimer::singleShot(0, [] { keyTakerOnTop()->close(); });
    EXPECT_TRUE(openNamedForm(QStringLiteral("frmPending"), {{"patno", QStringLiteral("IP1")}})
                    .value(QStringLiteral("pendingcoll"))
                    .toList()
                    .isEmpty());
    // The opener is registered by name outside the fixture, so an empty one replaces it before the
    // test ends.
    setNamedFormOpener(QStringLiteral("frmPending"), {});
}

} // namespace

DRAV_DB_TEST_KINDS(PendingIndentForm);
