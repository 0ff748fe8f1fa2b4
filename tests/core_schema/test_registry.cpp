/*
 * Checks the in-memory table definitions that the schema upgrade works from, and the routine that
 * prints a bill once per caption. The tests open no database: they fill the process-wide registry
 * with registerSchema, look definitions up by name and scope, and compare names, column counts,
 * keys, sizes and index columns with literal values. The registry outlives a single test, so the
 * table one test adds stays in it for those that run later.
 */
#include "core/db/SchemaTypes.h"
#include "core/schema/BillCopies.h"
#include "core/schema/Schema.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace drav;

namespace {

// Fills the registry before looking up, so a test can start here without a set-up step. An unknown
// name throws, which fails the test and spares callers a null check. The reference is to the
// registry's own definition.
const TableDef &table(const char *name)
{
    registerSchema();
    const TableDef *t = SchemaRegistry::instance().table(QString::fromLatin1(name));
    if (!t) throw std::runtime_error(std::string("no table ") + name);
    return *t;
}

// Gives an empty string both when the column is missing and when it is the last one, so a
// comparison with an expected name fails in either case instead of reading past the list.
QString columnAfter(const TableDef &t, const char *column)
{
    const int i = t.columnIndex(QString::fromLatin1(column));
    return i >= 0 && i + 1 < t.columns.size() ? t.columns[i + 1].name : QString();
}

} // namespace

TEST(SchemaRegistry, EveryTableHasPlainDistinctNames)
{
    registerSchema();
    registerSchema(); // a second call changes nothing
    // Names go in in lower case, so two that differ in case alone count as duplicates. This set
    // spans both scopes, so a work table may not share a name with a main one; the column set
    // starts afresh for each table.
    QSet<QString> names;
    for (TableScope scope : {TableScope::Main, TableScope::Temp}) {
        for (const TableDef *t : SchemaRegistry::instance().tables(scope)) {
            EXPECT_TRUE(isPlainIdentifier(t->name)) << t->name.toStdString();
            EXPECT_FALSE(names.contains(t->name.toLower())) << t->name.toStdString();
            names.insert(t->name.toLower());
            QSet<QString> cols;
            for (const ColumnDef &c : t->columns) {
                EXPECT_TRUE(isPlainIdentifier(c.name))
                    << t->name.toStdString() << "." << c.name.toStdString();
                EXPECT_FALSE(cols.contains(c.name.toLower()))
                    << t->name.toStdString() << "." << c.name.toStdString();
                cols.insert(c.name.toLower());
            }
        }
    }
    // Counts Main and Temp tables together. The loop leaves out the External scope, so the table
    // registered by HospitalTablesNeverReplaceOurs does not shift the number, whatever the order
    // of the tests.
    EXPECT_EQ(names.size(),
              94); // BankSetting, SalergGrid, classificationMast, sectmast, the two label tables, GODOWNMAST,
                   // drav_schema_mark, yearclosing
}

struct ShapeCase {
    const char *table;
    int columns;
    const char *first;
    const char *last;
};

class TableShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TableShape, HasItsListedColumns)
{
    const ShapeCase &c = GetParam();
    const TableDef &t = table(c.table);
    // Asserted, not just expected, because first() and last() below need a list that is not empty;
    // a wrong count ends the case here.
    ASSERT_EQ(t.columns.size(), c.columns) << c.table;
    EXPECT_EQ(t.columns.first().name, QString::fromLatin1(c.first));
    EXPECT_EQ(t.columns.last().name, QString::fromLatin1(c.last));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TableShape,
    ::testing::Values(
        ShapeCase{"CLIENT", 55, "code", "PANNO"}, ShapeCase{"CLIENTLOCK", 3, "acode", "descr"},
        ShapeCase{"bill", 163, "billno", "taxinclusive"}, ShapeCase{"billhd", 11, "billno", "OrgAmtVal"},
        ShapeCase{"billtr", 87, "billno", "Godowncode"}, ShapeCase{"tmpbilltr", 60, "billno", "ItemMRP"},
        ShapeCase{"accounts", 29, "drcr", "Patientcode"}, ShapeCase{"item", 48, "code", "clfcode"},
        ShapeCase{"pageset", 195, "code", "printcompanyas"}, ShapeCase{"systun", 6, "code", "remarks"},
        ShapeCase{"igroup", 9, "code", "exdutperc"}, ShapeCase{"orderm", 24, "billno", "taxhead"},
        ShapeCase{"ordertr", 17, "sno", "descr"}, ShapeCase{"drav_Payment", 18, "rectno", "Dravpcode"},
        ShapeCase{"tmpledger", 18, "drcr", "refno"},
        ShapeCase{"Manulbill_Trigger_History", 142, "billno", "ver"},
        ShapeCase{"billtr_History", 79, "billno", "ver"}));

// The hospital product's tables that share a name with ours live beside them: ours are what the main
// database sees, theirs what a connection of the hospital's scope sees, and registering one never
// replaces the other.
TEST(SchemaRegistry, HospitalTablesNeverReplaceOurs)
{
    registerSchema();
    SchemaRegistry &reg = SchemaRegistry::instance();
    // Registered in capitals and looked up below as billtr, so the match has to ignore case. The
    // spec text is the column name, a comma, then the column's definition.
    reg.addTable(tableFromSpecs(QStringLiteral("BILLTR"), {QStringLiteral("zuextra,zuextra varchar(5) null")},
                                TableScope::External));
    for (const char *name : {"billtr", "accounts"}) {
        const TableDef *ours = reg.table(QString::fromLatin1(name));
        const TableDef *theirs = reg.table(QString::fromLatin1(name), TableScope::External);
        ASSERT_TRUE(ours && theirs) << name;
        EXPECT_NE(ours, theirs) << name;
        EXPECT_EQ(ours->scope, TableScope::Main) << name;
        EXPECT_EQ(reg.table(QString::fromLatin1(name), TableScope::Main), ours) << name;
    }
    // codefld1 belongs to our billtr alone, TRID and zuextra to theirs, so these checks and the
    // three External ones below fail if the two column lists are merged in either direction.
    EXPECT_TRUE(reg.column(QStringLiteral("billtr"), QStringLiteral("codefld1")));
    EXPECT_FALSE(reg.column(QStringLiteral("billtr"), QStringLiteral("TRID")));
    EXPECT_FALSE(reg.column(QStringLiteral("billtr"), QStringLiteral("zuextra")));
    // Theirs carries what every part of the program registered for it.
    EXPECT_TRUE(reg.column(QStringLiteral("billtr"), QStringLiteral("TRID"), TableScope::External));
    EXPECT_TRUE(reg.column(QStringLiteral("billtr"), QStringLiteral("zuextra"), TableScope::External));
    EXPECT_FALSE(reg.column(QStringLiteral("billtr"), QStringLiteral("codefld1"), TableScope::External));
    // The counters' tables are known from the start; a table only they have is found from the main side too.
    EXPECT_TRUE(reg.column(QStringLiteral("COUNTERDETAIL"), QStringLiteral("TID"), TableScope::External));
    EXPECT_TRUE(reg.table(QStringLiteral("counterdetail")));
}

TEST(SchemaRegistry, HistoryTablesFollowTheBillLists)
{
    const TableDef &bill = table("bill");
    const TableDef &hist = table("bill_Trigger_History");
    EXPECT_TRUE(bill.column(QStringLiteral("ADD4")));
    EXPECT_FALSE(hist.column(QStringLiteral("ADD4")));
    EXPECT_FALSE(hist.column(QStringLiteral("printseting")));
    EXPECT_FALSE(hist.column(QStringLiteral("mobile")));
    EXPECT_EQ(columnAfter(hist, "CancelDate"), QStringLiteral("HistDate"));
    EXPECT_EQ(columnAfter(hist, "pataddress2"), QStringLiteral("machinename"));
    EXPECT_EQ(hist.columns.last().name, QStringLiteral("modifyuser"));
    // The manual-bill history has one column more than this one: 142 in the shape list, ending in
    // ver, against 141 here.
    EXPECT_EQ(table("Manulbill_Trigger_History").columns.size(), hist.columns.size() + 1);

    const TableDef &itemHist = table("billtr_Trigger_History");
    EXPECT_TRUE(itemHist.column(QStringLiteral("MRP")));
    EXPECT_FALSE(itemHist.column(QStringLiteral("ItemMRP")));
    EXPECT_FALSE(itemHist.column(QStringLiteral("IGSTPER")));
    EXPECT_EQ(columnAfter(itemHist, "notIncludeinStockHand"), QStringLiteral("HistDate"));
    EXPECT_EQ(itemHist.columns.last().name, QStringLiteral("machinename"));
}

TEST(SchemaRegistry, KeysWidthsAndScopes)
{
    EXPECT_EQ(table("bill").primaryKey, (QStringList{QStringLiteral("billno"), QStringLiteral("TC")}));
    EXPECT_EQ(table("item").primaryKey, QStringList{QStringLiteral("code")});
    EXPECT_EQ(table("PAYTYPE").primaryKey, QStringList{QStringLiteral("code")});
    EXPECT_TRUE(table("accounts").primaryKey.isEmpty());

    const ColumnDef *lpass = table("USERROLE").column(QStringLiteral("lpass"));
    ASSERT_TRUE(lpass);
    EXPECT_TRUE(lpass->secret);
    EXPECT_EQ(lpass->size, 255);
    EXPECT_EQ(table("TMPBILLTRL").column(QStringLiteral("BILLNO"))->size, 15);
    EXPECT_EQ(table("item").column(QStringLiteral("code"))->size, 8);
    EXPECT_EQ(table("billtr").column(QStringLiteral("desc"))->size, 500);
    EXPECT_EQ(table("bill").column(QStringLiteral("date"))->kind, ColumnKind::Date);
    EXPECT_EQ(table("SSS").column(QStringLiteral("test2"))->scale, 2);
    // The third argument is the answer for a column that is not found: ITEM.CODE gives its own 8
    // and not 99, while nosuch gives the 99 passed in.
    EXPECT_EQ(getColumnSize(QStringLiteral("ITEM"), QStringLiteral("CODE"), 99), 8);
    EXPECT_EQ(getColumnSize(QStringLiteral("ITEM"), QStringLiteral("nosuch"), 99), 99);

    for (const char *work : {"tmpgtrial", "tmpgraph", "TMPBILLTRL", "tmpledger", "tmpstock", "tempreg",
                             "tempstax", "SSS", "tmpaccount"})
        EXPECT_EQ(table(work).scope, TableScope::Temp) << work;
    // The tmp prefix does not decide the scope: tmpbilltr is a main table, while TMPBILLTRL above
    // is a work table.
    EXPECT_EQ(table("tmpbilltr").scope, TableScope::Main);
}

TEST(SchemaRegistry, IndexesNameRegistryColumns)
{
    registerSchema();
    for (DbKind kind : {DbKind::Sqlite, DbKind::Postgres}) {
        bool startupIndex = false;
        // The index list depends on the database kind, so both are walked. An index on a column
        // missing from the registry could not be created on a table built from it.
        for (const SchemaIndex &ix : schemaIndexes(kind)) {
            const TableDef *t = SchemaRegistry::instance().table(ix.table);
            ASSERT_TRUE(t) << ix.table.toStdString();
            for (const QString &c : ix.index.columns + ix.include)
                EXPECT_TRUE(t->column(c)) << ix.index.name.toStdString() << " " << c.toStdString();
            startupIndex = startupIndex || ix.index.name.compare(QLatin1String("BILLTR_ICODE_CODEFLD1_TC"),
                                                                 Qt::CaseInsensitive) == 0;
        }
        EXPECT_TRUE(startupIndex);
    }
}

TEST(BillCopies, OneCopyPerCaptionInOrder)
{
    QStringList printed;
    auto print = [&](const QString &no, const QString &tc, const QString &caption) {
        printed << no + QLatin1Char('/') + tc + QLatin1Char('/') + caption;
    };
    // Three captions go in and two copies come out: the blank one is skipped and not counted, and
    // the others keep their order. The empty list further down gives 0.
    EXPECT_EQ(printBillCopies(
                  QStringLiteral("CA0001"), QStringLiteral("SA"),
                  {QStringLiteral("Customer copy"), QStringLiteral("  "), QStringLiteral("Office copy")},
                  print),
              2);
    EXPECT_EQ(printed, (QStringList{QStringLiteral("CA0001/SA/Customer copy"),
                                    QStringLiteral("CA0001/SA/Office copy")}));
    EXPECT_EQ(printBillCopies(QStringLiteral("CA0001"), QStringLiteral("SA"), {}, print), 0);
}
