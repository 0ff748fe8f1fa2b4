/*
 * Checks how a list of field definitions becomes a form: the row numbers given while fields are
 * added, the positions and widths worked out from the column types, and the kind of control made
 * for each type. The layout tests first create a small table, since lengths and types are taken
 * from its columns and not from the field definitions. The last test counts the fields of the
 * client master before and after a setting is changed.
 */
#include "MastersFixture.h"
#include "masters/master/MasterFields.h"
#include "masters/master/MasterOpeners.h"

#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"

#include <QCheckBox>
#include <QLabel>

using namespace drav;

namespace {

// A top or left of 0 means that the test gives no place of its own.
FieldDef field(const QString &column, int topp = 0, int lft = 0,
               const QString &caption = QStringLiteral("Field"))
{
    FieldDef f = masterField(caption, column);
    f.top = topp;
    f.left = lft;
    return f;
}

} // namespace

// The top of 5 given to the first field does not move the count: a is on row 1, b shares it, and c
// and d take rows 2 and 3. A field on a row of its own keeps its top of 0, while b, which shares
// one, gets that row's number.
TEST(MasterFields, RowsCountFromOneAndSameRowSharesTheRow)
{
    FieldList f;
    addFldProp(f, field("a", 5));
    addFldProp(f, field("b", 0, 6000), true);
    addFldProp(f, field("c"));
    addFldProp(f, field("d"));
    EXPECT_EQ(f[0].lastTop, 1);
    EXPECT_EQ(f[1].top, 1);
    EXPECT_EQ(f[1].lastTop, 1);
    EXPECT_EQ(f[2].lastTop, 2);
    EXPECT_EQ(f[3].lastTop, 3);
    EXPECT_EQ(f[3].top, 0);
    RsSpecList specs;
    addRsSpec(specs, QStringLiteral("*"));
    EXPECT_EQ(specs[0].rscap, QStringLiteral("*"));
}

class MasterLayout : public MastersTest {};

TEST_P(MasterLayout, PlacesFieldsOnRowsOfFourHundredTwips)
{
    // Each entry is the column's name, a comma and then its definition.
    addTable(QStringLiteral("layoutmast"),
             {QStringLiteral("code,code char(3) null"), QStringLiteral("name,name varchar(30) null"),
              QStringLiteral("city,city varchar(20) null"), QStringLiteral("note,note varchar(100) null")});
    FieldList f;
    addFldProp(f, field("code"));
    addFldProp(f, field("name", 0, 5000, QStringLiteral("Name Of")), true);
    FieldDef tall = field("city");
    // This height is 400 more than the 255 that the expected position of the next row takes off.
    tall.specifiedHeight = 655;
    addFldProp(f, tall);
    addFldProp(f, field("note"));
    const QList<FieldLayout> l = layoutFields(QStringLiteral("layoutmast"), f);
    EXPECT_EQ(l[0].top, 1000);
    EXPECT_EQ(l[0].labelLeft, 100);
    // The first column's controls start at a fixed place, however short the caption is.
    EXPECT_EQ(l[0].controlLeft, 1950);
    EXPECT_EQ(l[0].controlWidth, 600);
    EXPECT_EQ(l[1].top, 1000);
    // The caption "Name Of" has 7 characters at 125 each, which gives 875. With an explicit left,
    // the control follows its label: 5000 + 875 + 100 = 5975.
    EXPECT_EQ(l[1].labelWidth, 7 * 125);
    EXPECT_EQ(l[1].controlLeft, 5000 + 875 + 100);
    EXPECT_EQ(l[1].controlWidth, 4000); // 30 characters, capped
    EXPECT_EQ(l[2].top, 1400);
    EXPECT_EQ(l[2].controlWidth, 3000);
    // The third row is at 1400; the usual step of 400 and the extra height of 400 bring the next
    // one to 2200.
    EXPECT_EQ(l[3].top, 2200);          // 400 + 655 - 255 below the tall field
    EXPECT_EQ(l[3].controlWidth, 4000); // 100 characters: 5000, capped
}

// Control kinds and lengths come from the registry, alike on both kinds of database.
TEST_P(MasterLayout, ControlKindsFollowTheColumnTypes)
{
    addTable(QStringLiteral("kindmast"),
             {QStringLiteral("code,code char(10) not null primary key"),
              QStringLiteral("amt,amt decimal(20,3) null"), QStringLiteral("dt,dt datetime null"),
              QStringLiteral("remarks,remarks memo null"), QStringLiteral("flag,flag integer null")});
    MasterDef d;
    addFldProp(d.fldcoll, field("code"));
    addFldProp(d.fldcoll, field("amt"));
    addFldProp(d.fldcoll, field("dt"));
    addFldProp(d.fldcoll, field("remarks"));
    // The column is a plain integer, so the check box has to come from the definition and not from
    // the column type.
    FieldDef box = field("flag");
    box.isCheckbox = true;
    addFldProp(d.fldcoll, box);
    addRsSpec(d.rsFields, QStringLiteral("*"));
    d.tabname = QStringLiteral("kindmast");
    d.deforder = QStringLiteral("code");
    ASSERT_TRUE(open(d));
    EXPECT_TRUE(qobject_cast<NumberBox *>(m_form->control("amt")));
    EXPECT_TRUE(qobject_cast<DateBox *>(m_form->control("dt")));
    EXPECT_TRUE(qobject_cast<QCheckBox *>(m_form->control("flag")));
    auto *code = qobject_cast<QLineEdit *>(m_form->control("code"));
    auto *memo = qobject_cast<QLineEdit *>(m_form->control("remarks"));
    ASSERT_TRUE(code && memo);
    EXPECT_EQ(columnLimit(code), 10);
    EXPECT_EQ(columnLimit(memo), 0); // no limit
    EXPECT_EQ(m_form->countText(), QStringLiteral("Total Entries: 0"));
    // The new table has no rows, so there is nothing to edit or to move to.
    EXPECT_FALSE(m_form->button("Edit")->isEnabled());
    EXPECT_FALSE(m_form->button("Next")->isEnabled());
}

TEST_P(MasterLayout, ClientMasterAtDefaultSettingsHasTwentyTwoFields)
{
    const MasterDef d = clientMasterDef();
    ASSERT_EQ(d.fldcoll.size(), 22);
    EXPECT_EQ(d.fldcoll[2].fieldName, QStringLiteral("Pre"));
    // The third field shares the row of the second, so its top is that field's row number.
    EXPECT_EQ(d.fldcoll[2].top, d.fldcoll[1].lastTop);
    EXPECT_EQ(d.fldcoll.last().fieldName, QStringLiteral("sman"));
    setSettingValue(QStringLiteral("sylmcst"), QStringLiteral("n"), &conn());
    // The stored setting counts only after the loaded values are read again. The definition is
    // then built anew and has 22 - 4 = 18 fields.
    reloadTunVars(&conn());
    EXPECT_EQ(clientMasterDef().fldcoll.size(), 18);
}

DRAV_DB_TEST_KINDS(MasterLayout);
