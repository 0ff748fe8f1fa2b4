// Typing to jump in a pick list's rows.
#include "core/model/GridModel.h"
#include "core/model/TypeAheadModel.h"

#include <gtest/gtest.h>

namespace drav::test {

namespace {

// One search: the list, the letters typed, the list's direction and the row to land on, counted
// from 0.
struct TypeCase {
    const char *name;
    QStringList rows; // in the order the query gave them
    const char *typed;
    bool ascending;
    int expected; // the row landed on, -1 for none
};

// googletest calls this to name the case in its messages.
void PrintTo(const TypeCase &c, std::ostream *os)
{
    *os << c.name;
}

class TypeAheadModelTest : public ::testing::TestWithParam<TypeCase> {};

// The rows go in as given and are not sorted here; find is only told their direction.
TEST_P(TypeAheadModelTest, LandsOnTheRowTheTypingNames)
{
    Recordset rs;
    rs.appendField(QStringLiteral("name"), ColumnKind::Text, 30);
    for (const QString &name : GetParam().rows) {
        rs.addNew();
        rs.setValue(0, name);
    }
    GridModel rows;
    rows.fill(rs);
    EXPECT_EQ(TypeAheadModel::find(rows, 0, QString::fromLatin1(GetParam().typed), GetParam().ascending),
              GetParam().expected);
}

// Both lists hold BHARAT at row 2. "bh" fits rows 2 and 3 going up, where the first is wanted, and
// rows 1 and 2 going down, where the last is wanted, so both cases expect 2.
const QStringList kNames{"ANAND", "BALU", "BHARAT", "BHIMA", "CHARU"};
const QStringList kNamesDown{"CHARU", "BHIMA", "BHARAT", "BALU", "ANAND"};

INSTANTIATE_TEST_SUITE_P(
    Table, TypeAheadModelTest,
    ::testing::Values(
        TypeCase{"FirstOfTheRunAscending", kNames, "bh", true, 2},
        TypeCase{"LastOfTheRunDescending", kNamesDown, "bh", false, 2},
        TypeCase{"IgnoresCaseAndTrailingBlanks", kNames, "BhA ", true, 2},
        TypeCase{"WholeValue", kNames, "charu", true, 4},
        TypeCase{"NothingBeginsWithIt", kNames, "bx", true, -1},
        TypeCase{"LongerThanEveryValue", kNames, "anandam", true, -1},
        TypeCase{"EmptyListNothing", {}, "a", true, -1},
        // A server that sorts by its locale puts "AB" before "A-B"; the typed text is still found.
        TypeCase{"RowsInTheServersLocaleOrder", {"AA", "A-A", "AB", "A-B"}, "a-b", true, 3},
        TypeCase{"PunctuationRunInLocaleOrder", {"A-A", "AB", "A-B", "AC"}, "a-", true, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TypeAheadProxy, KeepsOnlyTheMatchingRowsInTheirOrder)
{
    Recordset rs;
    rs.appendField(QStringLiteral("code"), ColumnKind::Text, 10);
    rs.appendField(QStringLiteral("amt"), ColumnKind::Amount);
    for (const auto &[code, amt] : {std::pair{"P1", 12.5}, {"P2", 125.0}, {"Q1", 12.0}}) {
        rs.addNew();
        rs.setValue(0, QString::fromLatin1(code));
        rs.setValue(1, amt);
    }
    GridModel rows;
    rows.fill(rs);
    TypeAheadModel search;
    search.setSourceModel(&rows);
    search.setSearchColumn(0);
    search.setTyped(QStringLiteral("p"));
    ASSERT_EQ(search.rowCount(), 2);
    // Landing rows count among the rows kept: "p" keeps P1 and P2, so the first is 0 and the last
    // is 1.
    EXPECT_EQ(search.landingRow(true), 0);
    EXPECT_EQ(search.landingRow(false), 1);
    // An amount is matched on its value as typed.
    search.setSearchColumn(1);
    // Only 12.5 may stay: 125.0 has the same digits without the point, and 12.0 differs after it.
    search.setTyped(QStringLiteral("12.5"));
    ASSERT_EQ(search.rowCount(), 1);
    EXPECT_EQ(search.landingRow(true), 0);
}

} // namespace

} // namespace drav::test
