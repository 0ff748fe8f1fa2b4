/*
 * Exercises the in-memory record cursor, its filter, sort and prefix search, and the way a query's
 * columns get their kinds. The tests that need no database build their records with names(), which
 * numbers the rows in the order given and then sorts them, so qty tells where a row came in and
 * absolutePosition() where it now stands. The database tests create tkinds, write rows through
 * conn() and read them back with openRecordset(). Field names are given in varying case
 * throughout, because lookup by name ignores it.
 */
#include "core/AppError.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/db/RecordsetSearch.h"
#include "support/DbTest.h"

using namespace drav;
using namespace drav::test;

namespace {

// Builds a sorted recordset without a database: {"b", "a", "c"} gets qty 1, 2, 3 and, sorted by
// name, starts on "a" with qty 2. The callers rely on standing on the first sorted record when it
// returns.
Recordset names(const QStringList &values, const QString &order = QStringLiteral("name ASC"))
{
    Recordset rs;
    rs.appendField(QStringLiteral("name"), ColumnKind::Text, 20);
    rs.appendField(QStringLiteral("qty"), ColumnKind::Number);
    int i = 0;
    for (const QString &v : values) {
        rs.addNew();
        // The text "<null>" stands for a name left unset; such a row still gets its qty, so it
        // takes a number like the others.
        if (v != QLatin1String("<null>")) rs.setValue(QStringLiteral("name"), v);
        rs.setValue(QStringLiteral("QTY"), ++i);
    }
    rs.setSort(order);
    return rs;
}

} // namespace

TEST(Recordset, NavigatesLikeAStaticCursor)
{
    Recordset rs = names({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")});
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.text(QStringLiteral("NAME")), QStringLiteral("a"));
    EXPECT_EQ(rs.absolutePosition(), 1);
    // One step back from the first record leaves the cursor before it, where reading a field
    // throws instead of giving an empty value.
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_THROW(rs.value(QStringLiteral("name")), AppError);
    rs.moveLast();
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("c"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // Positions of records start at 1, so 0 tells that there is no current record; setting
    // position 2 then brings the cursor back from past the end.
    EXPECT_EQ(rs.absolutePosition(), 0);
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("b"));
    // The cursor is on a record here, so it is the unknown name alone that throws.
    EXPECT_THROW(rs.value(QStringLiteral("nosuch")), AppError);
    EXPECT_TRUE(Recordset().bof() && Recordset().eof());
}

TEST(Recordset, FindsFiltersAndSortsIgnoringCase)
{
    // The rows get qty 1 to 5 in this order, and sorted they stand as unset, bank, Cash, cheque,
    // O'Neil.
    Recordset rs = names({QStringLiteral("Cash"), QStringLiteral("bank"), QStringLiteral("<null>"),
                          QStringLiteral("cheque"), QStringLiteral("O'Neil")});
    EXPECT_TRUE(rs.isEmpty() == false);
    EXPECT_TRUE(rs.value(QStringLiteral("name")).isNull()) << "empty values sort first ascending";
    EXPECT_TRUE(rs.find(QStringLiteral("name LIKE 'ch%'")));
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("cheque"));
    // A doubled quote inside the literal means one quote, and the comparison ignores case, so this
    // finds O'Neil.
    EXPECT_TRUE(rs.find(QStringLiteral("name = 'o''neil'")));
    // A search without a match leaves the cursor past the end, hence the moveFirst() before the
    // next one.
    EXPECT_FALSE(rs.find(QStringLiteral("name = 'zzz'")));
    EXPECT_TRUE(rs.eof());
    rs.moveFirst();
    EXPECT_TRUE(rs.find(QStringLiteral("qty >= 4 AND name <> 'x'")));
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("cheque"));
    // The star works as a wildcard like the percent sign: Cash and cheque match the pattern and
    // bank comes in by its qty of 2, which makes three.
    rs.setFilter(QStringLiteral("name LIKE 'c*' OR qty = 2"));
    EXPECT_EQ(rs.recordCount(), 3);
    // The filter outlives a new sort: were it dropped, O'Neil would come first here and not
    // cheque.
    rs.setSort(QStringLiteral("name DESC"));
    EXPECT_EQ(rs.text(QStringLiteral("name")), QStringLiteral("cheque"));
    // A new filter replaces the former one. Joined to it, this would find nothing, since the row
    // without a name has qty 3.
    rs.setFilter(QStringLiteral("name IS NULL"));
    EXPECT_EQ(rs.recordCount(), 1);
    rs.setFilter(QString());
    rs.setSort(QStringLiteral("name DESC"));
    rs.moveLast();
    EXPECT_TRUE(rs.value(QStringLiteral("name")).isNull()) << "empty values sort last descending";
    // A condition that lacks its right-hand value is refused with an error, not taken as matching
    // nothing.
    EXPECT_THROW(rs.setFilter(QStringLiteral("name = ")), AppError);
}

struct SearchCase {
    const char *typed;
    const char *order;
    bool found;
    int position; // found: the record found; not found: where the list stands, 0 past its end
};

class IncrementalSearch : public ::testing::TestWithParam<SearchCase> {};

// The sorted list is Apollo, Cash, Chemist, Cheque, Credit, O'Neil, Zydus. Ascending, a prefix
// must land on its first match and descending on its last, which is the same record: "ch" gives
// Chemist, at 3 one way and at 5 the other.
TEST_P(IncrementalSearch, HalvesTowardsTheFirstOrLastMatch)
{
    const auto c = GetParam();
    const bool asc = QString::fromUtf8(c.order) == QLatin1String("ASC");
    Recordset rs = names({QStringLiteral("Apollo"), QStringLiteral("Cash"), QStringLiteral("Cheque"),
                          QStringLiteral("Chemist"), QStringLiteral("Credit"), QStringLiteral("O'Neil"),
                          QStringLiteral("Zydus")},
                         asc ? QStringLiteral("name ASC") : QStringLiteral("name DESC"));
    QString typed = QString::fromUtf8(c.typed);
    // Goes in as the number of records and, after a match, comes back as the position found.
    int n = rs.recordCount();
    EXPECT_EQ(findInRs2(QStringLiteral("name"), typed, n, rs, QString::fromUtf8(c.order)), c.found)
        << c.typed;
    if (c.found) {
        EXPECT_EQ(n, c.position) << c.typed;
        EXPECT_EQ(rs.absolutePosition(), c.position);
        // The comparison is case-sensitive, so the "CH" case passes because the search has put
        // typed itself into lower case.
        EXPECT_TRUE(rs.text(QStringLiteral("name")).toLower().startsWith(typed));
    } else if (c.position == 0) {
        EXPECT_TRUE(rs.eof()) << c.typed << ": a prefix after every value ends past the last record";
    } else {
        EXPECT_EQ(rs.absolutePosition(), c.position) << c.typed << ": where the list is left standing";
    }
}

// The two failing cases mark the ends: "zz" sorts after Zydus and runs past the last record, while
// "0" sorts before Apollo and leaves the list on record 1.
INSTANTIATE_TEST_SUITE_P(Cases, IncrementalSearch,
                         ::testing::Values(SearchCase{"ch", "ASC", true, 3}, SearchCase{"CH", "ASC", true, 3},
                                           SearchCase{"c", "ASC", true, 2}, SearchCase{"a", "ASC", true, 1},
                                           SearchCase{"z", "ASC", true, 7}, SearchCase{"o'", "ASC", true, 6},
                                           SearchCase{"", "ASC", true, 1}, SearchCase{"zz", "ASC", false, 0},
                                           SearchCase{"0", "ASC", false, 1},
                                           SearchCase{"ch", "DESC", true, 5},
                                           SearchCase{"", "DESC", true, 7}));

class RecordsetDbTest : public DbTest {};

TEST_P(RecordsetDbTest, KindsComeFromTheRegistryAndHintsOnBothDatabases)
{
    addTable(QStringLiteral("tkinds"),
             {QStringLiteral("code,code char(10)"), QStringLiteral("amt,amt decimal(20,3)"),
              QStringLiteral("dt,dt datetime"), QStringLiteral("n,n int")});
    conn().execute(QStringLiteral("insert into tkinds values (?,?,?,?)"),
                   {QStringLiteral("A"), 50.0, QDateTime(QDate(2019, 4, 15), QTime(10, 0)), 3});
    // B has a code and nothing else, so the second record shows that missing dates and amounts
    // stay null.
    conn().execute(QStringLiteral("insert into tkinds (code) values ('B')"));
    OpenOptions o;
    // Total is computed, so no table declares its kind; the hint makes it an amount.
    o.hints.insert(QStringLiteral("Total"), ColumnKind::Amount);
    Recordset rs = openRecordset(
        QStringLiteral("select code, amt, dt, n, amt * 2 as Total from tkinds order by code"), {}, o);
    EXPECT_EQ(rs.field(0).kind, ColumnKind::Text);
    EXPECT_EQ(rs.field(0).size, 10);
    EXPECT_EQ(rs.field(1).kind, ColumnKind::Amount);
    EXPECT_EQ(rs.field(2).kind, ColumnKind::Date);
    EXPECT_EQ(rs.field(4).kind, ColumnKind::Amount);
    EXPECT_EQ(rs.value(QStringLiteral("amt")).typeId(), QMetaType::Double);
    EXPECT_EQ(rs.date(QStringLiteral("DT")), QDateTime(QDate(2019, 4, 15), QTime(10, 0)));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("total")), 100.0);
    rs.moveNext();
    EXPECT_TRUE(rs.value(QStringLiteral("dt")).isNull());
    EXPECT_TRUE(rs.value(QStringLiteral("amt")).isNull());
    conn().execute(QStringLiteral("insert into tkinds (code) values ('C')"));
    // Runs the same select again, which picks up the C row added since it was opened.
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 3);
}

// A table's column under a name of its own (a layout's "table_column") keeps the kind its table declares on
// both kinds, whatever its first value is: a date stays a date on SQLite, where it is stored as text, and one
// with no value in the first row stays one. A computed column without a hint still takes its value's kind.
TEST_P(RecordsetDbTest, ATableColumnUnderAnotherNameKeepsItsDeclaredKind)
{
    addTable(QStringLiteral("tkinds"),
             {QStringLiteral("code,code char(10)"), QStringLiteral("amt,amt decimal(20,3)"),
              QStringLiteral("dt,dt datetime"), QStringLiteral("n,n int")});
    // A sorts first and has no other values, so for the table's columns the kind cannot come from
    // the first row's value.
    conn().execute(QStringLiteral("insert into tkinds (code) values ('A')"));
    conn().execute(QStringLiteral("insert into tkinds values (?,?,?,?)"),
                   {QStringLiteral("B"), 50.0, QDateTime(QDate(2019, 4, 15), QTime(10, 0, 7)), 3});
    const struct {
        const char *column;
        ColumnKind kind;
    } cases[] = {
        {"tkinds.code as tkinds_code", ColumnKind::Text}, {"tkinds.amt as tkinds_amt", ColumnKind::Amount},
        {"tkinds.dt as tkinds_dt", ColumnKind::Date},     {"t.dt as when_made", ColumnKind::Date},
        {"tkinds.n as tkinds_n", ColumnKind::Number},     {"n * 2 as twice", ColumnKind::Number},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        // Once the table has the alias t, its columns must be named through it, so this case needs
        // its own from clause.
        const QString from = QString::fromLatin1(c.column).startsWith(QLatin1String("t."))
                                 ? QStringLiteral(" from tkinds t order by code")
                                 : QStringLiteral(" from tkinds order by code");
        Recordset rs = openRecordset(QStringLiteral("select ") + QLatin1String(c.column) + from);
        EXPECT_EQ(int(rs.field(0).kind), int(c.kind));
    }
    Recordset rs = openRecordset(QStringLiteral("select dt as made from tkinds order by code"));
    // Steps past A to B, whose time has seconds, to see that the renamed column gives back the
    // full time.
    rs.moveNext();
    EXPECT_EQ(rs.date(QStringLiteral("made")), QDateTime(QDate(2019, 4, 15), QTime(10, 0, 7)));
}

DRAV_DB_TEST_KINDS(RecordsetDbTest);
