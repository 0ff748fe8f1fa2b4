#include "PickFixture.h"
#include "UiTest.h"

#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/Lookup.h"
#include "ui/picklist/MulSelForm.h"

#include <QPushButton>

using namespace drav;
using drav::test::typeKeys;

namespace {

int rowOf(MulSelForm &f, const QString &code)
{
    for (int r = 1; r < f.grid()->rows(); ++r)
        if (f.grid()->textMatrix(r, 0).trimmed() == code) return r;
    return -1;
}

// Types a value into the edit column of a code's row, as the user does: the first digit opens the editor.
void editValue(MulSelForm &f, const QString &code, const QString &digits)
{
    f.grid()->setCurrent(rowOf(f, code), f.editColumn());
    f.grid()->setFocus();
    typeKeys(f.grid(), digits.left(1));
    ASSERT_EQ(f.grid()->activeEditor(), f.cellEditor());
    QTest::keyClicks(f.cellEditor(), digits.mid(1));
    QTest::keyClick(f.cellEditor(), Qt::Key_Return);
    test::settle();
}

} // namespace

class EditColumnTest : public PickTest {};

// The multiple-choice list's edit column: a digit opens the cell editor, Enter there keeps the value, Esc
// drops only the edit, and the values come back with their codes after a change of order.
TEST_P(EditColumnTest, ValuesTypedInTheEditColumnComeBackWithTheirCodes)
{
    QStringList chosen;
    QMap<QString, QString> edited;
    LookupRequest r;
    r.value = QStringLiteral("xx");
    r.keyColumn = QStringLiteral("code");
    r.table = QStringLiteral("client");
    r.listQuery = QStringLiteral("select code, name from client ");
    r.sortColumn = QStringLiteral("code");
    r.orders = QStringLiteral("code`name");
    r.multiple = true;
    r.chosen = &chosen;
    r.editColumn = true;
    r.edited = &edited;
    prompt.expectModal(QStringLiteral("MULSEL"), [](QObject *o) {
        auto *f = qobject_cast<MulSelForm *>(o);
        test::showActive(f);
        EXPECT_EQ(f->editColumn(), f->markColumn() - 1);
        EXPECT_NEAR(f->grid()->colWidth(f->editColumn()), 400, 15); // twips, through whole pixels
        editValue(*f, QStringLiteral("CASH"), QStringLiteral("75"));
        const int cash = rowOf(*f, QStringLiteral("CASH"));
        EXPECT_EQ(f->grid()->textMatrix(cash, f->editColumn()), QStringLiteral("75"));
        EXPECT_FALSE(f->isMarked(cash)); // keys on the edit column edit, they do not choose

        // Enter opens the editor on the value; Esc closes the editor and leaves the list and the value.
        typeKeys(f->grid(), QStringLiteral("\r"));
        EXPECT_EQ(f->cellEditor()->text(), QStringLiteral("75"));
        QTest::keyClicks(f->cellEditor(), QStringLiteral("9"));
        QTest::keyClick(f->cellEditor(), Qt::Key_Escape);
        test::settle();
        EXPECT_FALSE(f->isHidden());
        EXPECT_FALSE(f->escaped());
        EXPECT_EQ(f->grid()->textMatrix(cash, f->editColumn()), QStringLiteral("75"));

        editValue(*f, QStringLiteral("BANK"), QStringLiteral("3"));
        f->grid()->setCurrent(cash, 1);
        typeKeys(f->grid(), QStringLiteral("\r"));
        EXPECT_TRUE(f->isMarked(cash));

        f->orderButton(QStringLiteral("name"))->click();
        const int moved = rowOf(*f, QStringLiteral("CASH"));
        EXPECT_EQ(f->grid()->textMatrix(moved, f->editColumn()), QStringLiteral("75"));
        EXPECT_TRUE(f->isMarked(moved));
        QTest::keyClick(f->grid(), Qt::Key_F5);
        return f->result();
    });
    const LookupResult res = showLookup(r);
    EXPECT_EQ(res.code, QStringLiteral("CASH"));
    EXPECT_EQ(res.editValue, QStringLiteral("75"));
    EXPECT_EQ(edited.value(QStringLiteral("CASH")), QStringLiteral("75"));
    EXPECT_EQ(edited.value(QStringLiteral("BANK")), QStringLiteral("3"));
    EXPECT_TRUE(chosen.isEmpty());
}

// A list without the edit column keeps Enter for choosing and returns no values.
TEST_P(EditColumnTest, WithoutTheEditColumnEnterChooses)
{
    QStringList chosen;
    PickSetup s;
    s.query = QStringLiteral("select code, name from client ");
    s.ordstr = QStringLiteral("code`name");
    s.corder = QStringLiteral("code");
    MulSelForm f(s, &chosen);
    EXPECT_EQ(f.editColumn(), -1);
    EXPECT_EQ(f.grid()->cols(), 3);
    f.grid()->setCurrent(rowOf(f, QStringLiteral("CASH")), 1);
    typeKeys(f.grid(), QStringLiteral("\r"));
    EXPECT_EQ(chosen, QStringList{QStringLiteral("CASH")});
    EXPECT_TRUE(f.editedValues().isEmpty());
}

DRAV_DB_TEST_KINDS(EditColumnTest);
