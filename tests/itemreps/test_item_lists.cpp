/*
 * Exercises four features end to end against a database: setting profit margins on items, the
 * vendor telephone list, the item master report and the group-wise item list. The database
 * fixtures build on ItemRepsTest, so its SetUp runs first and a section's own rows are added on
 * top. A typical test runs the query function, checks the rows, passes them to the matching print
 * builder and checks the headings, captions and sometimes the rendered page. Two vendor tests need
 * no database and call the text and search functions directly. Expected values are literal and
 * follow from the rows seeded in SetUp, so a changed seed changes them too.
 */
#include "ItemRepsFixture.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Recordset.h"
#include "core/rights/Rights.h"
#include "reports/items/ItemLists.h"
#include "support/OutcomeTexts.h"

#include <QRegularExpression>

using namespace drav;
using namespace drav::test;

namespace {

// Returns the message of the AppError that f throws, or an empty string when f ends normally.
// Comparing the result with a non-empty text therefore also proves that the call was refused.
// Other exception types pass through and fail the test.
QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const AppError &e) {
        return e.message();
    }
    return {};
}

// Keeps the column order of the request, so a comparison checks the sequence as well as the
// captions.
QStringList captionsOf(const ReportRequest &r)
{
    QStringList out;
    for (const auto &c : r.columns)
        out << c.caption;
    return out;
}

} // namespace

// ---- Profit margin ----

class MarginTest : public ItemRepsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because conn() and addItem() are used right after it.
        ItemRepsTest::SetUp();
        // An ordinary user is needed for the refusal by menu rights, which are stored under this
        // same name.
        app().userName = QStringLiteral("CLERK");
        app().userLevel = UserLevel::User;
        for (const char *g : {"A", "B", "C"})
            conn().execute("INSERT INTO igroup (code, name) VALUES (?, ?)",
                           {QString::fromLatin1(g), QString::fromLatin1(g)});
        addItem("a1", "Item A", "A", 1, 2);
        addItem("b1", "Item B", "B", 1, 2);
        addItem("c1", "Item C", "C", 1, 2);
        // The item without a group tells a choice of all items from a choice of groups: the first
        // reaches it, the second must not.
        addItem("n1", "No group", {}, 1, 2);
        // Starting from 1 makes an untouched margin distinguishable from one that was set to 0.
        conn().execute("UPDATE item SET fixper = 1");
    }
    void TearDown() override
    {
        app().userName.clear();
        ItemRepsTest::TearDown();
    }
    // Gives one code=margin pair per item in the order marginItems returns them, for example
    // "a1=12.5 b1=12.5 c1=1 n1=1". One string comparison thus covers values, order and items that
    // should have stayed as they were.
    QString margins()
    {
        QStringList out;
        for (const MarginItem &m : marginItems(&conn()))
            out << m.code + QLatin1Char('=') + QString::number(m.fixPer);
        return out.join(u' ');
    }
};

TEST_P(MarginTest, SetsTheChosenItems)
{
    struct Case {
        double percent;
        // No value means all items, with or without a group; a list limits the change to its group
        // codes.
        std::optional<QStringList> groups;
        const char *after;
        int changed;
    };
    // In the last case " C " is matched as C, and the blank entry does not pick up n1, whose group
    // is empty. Only c1 goes to 7, so the count is 1.
    const Case cases[] = {
        {12.5, QStringList{"A", "B"}, "a1=12.5 b1=12.5 c1=1 n1=1", 2},
        {0, std::nullopt, "a1=0 b1=0 c1=0 n1=0", 4},
        {7, QStringList{" C ", ""}, "a1=1 b1=1 c1=7 n1=1", 1},
    };
    for (const Case &c : cases) {
        // Starts each case afresh. Otherwise the 0 written to all four items by the second case
        // would still be there when the third expects a1=1.
        conn().execute("UPDATE item SET fixper = 1");
        EXPECT_EQ(setProfitMargin(c.percent, c.groups, &conn()), c.changed);
        EXPECT_EQ(margins(), QString::fromLatin1(c.after));
    }
    EXPECT_EQ(marginItems(&conn()).front().groupName, QStringLiteral("A"));
}

TEST_P(MarginTest, RefusalsChangeNothing)
{
    // An empty list is a choice of nothing, unlike std::nullopt, and a list holding only blanks is
    // treated the same way.
    EXPECT_EQ(errorOf([&] { setProfitMargin(5, QStringList{}, &conn()); }),
              QStringLiteral("Please Select at Least one Group"));
    EXPECT_EQ(errorOf([&] { setProfitMargin(5, QStringList{" "}, &conn()); }),
              QStringLiteral("Please Select at Least one Group"));
    // Stored only now, so the two calls above get as far as the group check. With rights naming
    // just this one menu entry, even the valid choice of all items is refused.
    saveMenuRights(conn(), QStringLiteral("CLERK"), {QStringLiteral("mnuitemmaster")});
    EXPECT_EQ(errorOf([&] { setProfitMargin(5, std::nullopt, &conn()); }),
              QStringLiteral("You are not allowed to use this option"));
    // All four items still have the seeded 1, so no refusal left a partial update behind.
    EXPECT_EQ(margins(), QStringLiteral("a1=1 b1=1 c1=1 n1=1"));
}

DRAV_DB_TEST_KINDS(MarginTest);

// ---- Vendor telephone list ----

TEST(VendorPhones, PhoneText)
{
    struct Case {
        const char *p1, *p2, *p3, *text;
    };
    // The first number is trimmed, and a later one is trimmed when it follows a comma. A later
    // number that starts the text keeps its blanks: with an empty first number, " 222 " and " 333"
    // give " 222 ,333". A first number of blanks only counts as empty, so " 333 " then stands
    // unchanged.
    const Case cases[] = {
        {" 111 ", "", "", "111"}, {"111", " 222", "333 ", "111,222,333"}, {"", " 222 ", " 333", " 222 ,333"},
        {"", "", "", ""},         {"  ", "", " 333 ", " 333 "},           {"111", "", "333", "111,333"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vendorPhoneText(c.p1, c.p2, c.p3), QString::fromLatin1(c.text)) << c.p1 << c.p2 << c.p3;
}

TEST(VendorPhones, SearchMarks)
{
    // Matching is by the start of the text, ignores case and trims the search words. The phone
    // search looks at the joined text as a whole, so 0471 is found but 98470, the second number,
    // is not. A search text longer than the name does not match either.
    const Vendor v{"V1", "Alpha Pharma", "0471 2345,98470"};
    EXPECT_TRUE(vendorMatches(v, "alp", VendorSearch::Name));
    EXPECT_TRUE(vendorMatches(v, "  ALPHA ", VendorSearch::Name));
    EXPECT_FALSE(vendorMatches(v, "pharma", VendorSearch::Name));
    EXPECT_TRUE(vendorMatches(v, "0471", VendorSearch::Phone));
    EXPECT_FALSE(vendorMatches(v, "98470", VendorSearch::Phone));
    EXPECT_FALSE(vendorMatches(v, "Alpha Pharma Ltd", VendorSearch::Name));
}

// Seeds no clients of its own, so the test can begin with an empty vendor list.
class VendorListTest : public ItemRepsTest {};

TEST_P(VendorListTest, TwoSuppliersToALineInNameOrder)
{
    // Runs before any client is added: an empty list gives no print, only the notice.
    VendorPrint none;
    const Outcome nobody = buildVendorPrint(vendorPairs(loadVendors(&conn())), 20, 15, none);
    EXPECT_FALSE(nobody.done);
    EXPECT_EQ(noticeTexts(nobody), QStringList{QStringLiteral("Data not found")});
    // Clients are added out of name order to prove the sorting. The debtor would come first by
    // name, so it would show at once if it were not filtered out. Alpha has no first number, which
    // makes its phone text start with the second: "111,112".
    addClient("V3", "Gamma", "CREDITOR", "333");
    addClient("V1", "Alpha", "CREDITOR", "", "111", "112");
    addClient("V2", "Beta", "CREDITOR");
    addClient("D1", "A debtor", "DEBTOR", "999");
    const std::vector<VendorPair> pairs = vendorPairs(loadVendors(&conn()));
    // Three creditors fill two lines, Alpha with Beta and then Gamma alone. The assertion stops
    // the test here if the size is wrong, since the next lines index into the vector.
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].left->name, QStringLiteral("Alpha"));
    EXPECT_EQ(pairs[0].left->phone, QStringLiteral("111,112"));
    EXPECT_EQ(pairs[0].right->name, QStringLiteral("Beta"));
    EXPECT_EQ(pairs[1].left->name, QStringLiteral("Gamma"));
    EXPECT_FALSE(pairs[1].right.has_value());
    VendorPrint p;
    ASSERT_TRUE(buildVendorPrint(pairs, 20, 15, p).done);
    EXPECT_EQ(p.request.headings[0], QStringLiteral("Vendor Telephone Directory"));
    EXPECT_EQ(captionsOf(p.request), QStringList({"Name", "Phone No", "Name", "Phone No"}));
    // The last line is Gamma's, which has no right-hand partner; the second name must then read as
    // empty text.
    p.rows.moveLast();
    EXPECT_EQ(p.rows.text("name1"), QString());
    EXPECT_TRUE(renderHtml(p.request).contains(QStringLiteral("111,112")));
}

DRAV_DB_TEST_KINDS(VendorListTest);

// ---- Item master report ----

class ItemMasterTest : public ItemRepsTest {
protected:
    void SetUp() override
    {
        ItemRepsTest::SetUp();
        conn().execute("INSERT INTO GenericMast (code, name) VALUES ('PCM', 'Paracetamol')");
        conn().execute("INSERT INTO DravMakeMaster (code, name) VALUES ('C01', 'KORVEN LABS')");
        addItem("B2", "Brufen", "TAB", 5, 7);
        addItem("A1", "Zeta tabs", "TAB", 6, 9);
        addItem("C3", "Cough syrup", "SYR", 20, 30);
        // A1 alone gets a maker, a salt, a packing and a rate per pack, so the salt orders and the
        // salt filter have one item to set apart.
        conn().execute("UPDATE item SET packing = 10, rpack = 55.5, itemmake = 'C01', gencode = 'PCM' WHERE "
                       "code = 'A1'");
        // No maker row exists for X99, so the report has to fall back to the bare code.
        conn().execute("UPDATE item SET itemmake = 'X99' WHERE code = 'B2'");
    }
};

TEST_P(ItemMasterTest, SevenOrders)
{
    struct Case {
        ItemMasterOrder order;
        const char *codes;   // the items in order
        const char *groups;  // group cells of the first row
        const char *leftOut; // printed columns the order leaves out
        const char *group;   // the print's second group field
    };
    // Ties show the second sort key. By Group, SYR comes before TAB, and inside TAB the items
    // follow their code: A1, B2. By GroupName they follow the name instead, so Brufen (B2)
    // precedes Zeta tabs (A1). Items without a salt sort before PCM, which puts A1 last in the
    // salt orders and leaves the group cell of the first row blank in the Salt order.
    const Case cases[] = {
        {ItemMasterOrder::Code, "A1,B2,C3", "A1|", "Code", ""},
        {ItemMasterOrder::Name, "B2,C3,A1", "Brufen|", "Name", ""},
        {ItemMasterOrder::Group, "C3,A1,B2", "SYR(Syrups)|", "Group", ""},
        {ItemMasterOrder::Salt, "B2,C3,A1", "|", "Salt", ""},
        {ItemMasterOrder::GroupCode, "C3,A1,B2", "SYR(Syrups)|C3", "Code,Group", "code"},
        {ItemMasterOrder::GroupName, "C3,B2,A1", "SYR(Syrups)|Cough syrup", "Name,Group", "Name"},
        {ItemMasterOrder::GroupSalt, "C3,B2,A1", "SYR(Syrups)|", "Group,Salt", "gencode"},
    };
    ItemMasterWidths widths;
    // A column of width 0 is not printed. With a width given to all of them, a missing caption can
    // only come from the chosen order.
    widths.fill(10);
    const QStringList all{"Code", "Name", "Group", "Salt"};
    for (const Case &c : cases) {
        const ItemMasterRun r = runItemMasterReport({std::nullopt, std::nullopt, c.order}, &conn());
        QStringList codes;
        for (const ItemMasterRow &row : r.rows)
            codes << row.code;
        EXPECT_EQ(codes.join(u','), QString::fromLatin1(c.codes)) << r.orderText.toStdString();
        EXPECT_EQ(r.rows.front().group1 + QLatin1Char('|') + r.rows.front().group2,
                  QString::fromLatin1(c.groups));
        ItemMasterPrint p;
        ASSERT_TRUE(buildItemMasterPrint(r, widths, p));
        const QStringList captions = captionsOf(p.request);
        // Collects the missing captions in the fixed sequence of the list above, which is why the
        // expected text reads "Code,Group" whatever the grouping sequence is.
        QStringList leftOut;
        for (const QString &k : all)
            if (!captions.contains(k)) leftOut << k;
        EXPECT_EQ(leftOut, QString::fromLatin1(c.leftOut).split(u',')) << r.orderText.toStdString();
        EXPECT_EQ(p.request.group, QString::fromLatin1(c.group));
        EXPECT_EQ(p.request.headings[3], r.orderText);
    }
}

TEST_P(ItemMasterTest, FiltersShownNamesAndPacking)
{
    // A filter that is present but blank is refused; only std::nullopt means no filter.
    EXPECT_EQ(errorOf([&] {
                  runItemMasterReport({QStringLiteral(" "), std::nullopt, ItemMasterOrder::Code}, &conn());
              }),
              QStringLiteral("Please Select Group Name"));
    EXPECT_EQ(errorOf([&] {
                  runItemMasterReport({std::nullopt, QString(), ItemMasterOrder::Code}, &conn());
              }),
              QStringLiteral("Please Select Salt Name"));
    // TAB alone would give A1 and B2. The salt leaves A1, so one row shows that both filters apply
    // together.
    const ItemMasterRun r =
        runItemMasterReport({QStringLiteral("TAB"), QStringLiteral("PCM"), ItemMasterOrder::Code}, &conn());
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.groupText, QStringLiteral("For Selected Group Tablets"));
    EXPECT_EQ(r.saltText, QStringLiteral("For Selected Salt Paracetamol"));
    const ItemMasterRow &a = r.rows.front();
    EXPECT_EQ(a.maker, QStringLiteral("KORVEN LABS(C01)"));
    EXPECT_EQ(a.group, QStringLiteral("TAB(Tablets)"));
    EXPECT_EQ(a.salt, QStringLiteral("PCM(Paracetamol)"));
    EXPECT_EQ(a.packing, 10);
    EXPECT_EQ(a.ratePerPack, 55.5);
    // In code order the second row is B2, the item whose maker code has no name.
    EXPECT_EQ(runItemMasterReport({std::nullopt, std::nullopt, ItemMasterOrder::Code}, &conn()).rows[1].maker,
              QStringLiteral("X99"));
    // Packing and rate per pack print their own values.
    ItemMasterWidths w{};
    // The braces set the remaining widths to 0, so just these two columns print.
    w[4] = 12; // rate per pack
    w[5] = 8;  // packing
    ItemMasterPrint p;
    ASSERT_TRUE(buildItemMasterPrint(r, w, p));
    EXPECT_EQ(captionsOf(p.request), QStringList({"Rate Per Pack", "Packing"}));
    EXPECT_EQ(p.request.headings[0], QStringLiteral("Item Master Report"));
    const QString html = renderHtml(p.request);
    EXPECT_TRUE(html.contains(QStringLiteral("55.50"))) << html.toStdString();
    // The packing with the places the printed list shows it with.
    EXPECT_TRUE(html.contains(QStringLiteral("> 10.00 <"))) << html.toStdString();
    // The text output: the rate per pack and the packing each in its own column (the page's left margin,
    // one blank unless set, taken away).
    app().tun.put({QStringLiteral("syleft"), QStringLiteral("syleft"), QStringLiteral("0")});
    // Lines end in CR and LF. Trailing blanks are removed below so that padding does not have to
    // be spelled out in the expected lines.
    QStringList lines = renderText(p.request).split(QStringLiteral("\r\n"));
    for (QString &l : lines)
        l.remove(QRegularExpression(QStringLiteral("\\s+$")));
    // The order line is the last heading line, so the table is found from it and the length of the
    // page heading does not matter.
    const qsizetype at = lines.indexOf(QStringLiteral("For order on Code"));
    // A missing line gives -1, and the slice below would then silently start at the top of the
    // page.
    ASSERT_GE(at, 0);
    // Each column takes one blank plus its width, here 12 and 8. "Rate Per Pack" has 13
    // characters, so its last letter wraps to a second caption line, set to the right. The value
    // 55.50 is padded to 13 places and 10.00 to 9.
    EXPECT_EQ(lines.mid(at + 1, 8),
              QStringList({"----------------------", " Rate Per Pac  Packing", "            k",
                           "----------------------", "A1 (Zeta tabs)", "        55.50    10.00",
                           "----------------------", "----------------------"}));
    ItemMasterPrint none;
    // A run without rows gives nothing to print, reported by the return value.
    EXPECT_FALSE(buildItemMasterPrint({}, w, none));
}

DRAV_DB_TEST_KINDS(ItemMasterTest);

// ---- Group-wise item list ----

class GroupListTest : public ItemRepsTest {
protected:
    void SetUp() override
    {
        ItemRepsTest::SetUp();
        addItem("A1", "Zeta tabs", "TAB", 6, 9);
        addItem("B2", "Alpha tabs", "TAB", 5, 7);
        addItem("C3", "Cough syrup", "SYR", 20, 30);
        conn().execute("INSERT INTO classificationMast (code, name) VALUES ('K1', 'Schedule H')");
        conn().execute("INSERT INTO sectmast (code, Name) VALUES ('F1', 'Fever')");
        // Only A1 has a classification and an additional description; B2 and C3 show what happens
        // when these are empty.
        conn().execute("UPDATE item SET clfcode = 'K1', fld1 = 'F1' WHERE code = 'A1'");
        conn().execute("INSERT INTO CATEGORY (code, name) VALUES ('WHOLE', 'Wholesale')");
        // A1 costs 8 in this category against its own rate of 9, so the two sources cannot be
        // confused.
        conn().execute("INSERT INTO catitemrate (ccode, icode, rate) VALUES ('WHOLE', 'A1', 8)");
        app().tun.put({QStringLiteral("sylmaskcatg"), QStringLiteral("sylmaskcatg"), QStringLiteral("Y")});
    }
    void TearDown() override
    {
        // Puts the setting back to N, so that later tests do not run with the Y from SetUp.
        app().tun.put({QStringLiteral("sylmaskcatg"), QStringLiteral("sylmaskcatg"), QStringLiteral("N")});
        ItemRepsTest::TearDown();
    }
    // Reads one field from all rows, starting again at the first. It can therefore be called
    // repeatedly on the same recordset, which it leaves at the end.
    static QStringList field(Recordset &rs, const QString &name)
    {
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.text(name);
        return out;
    }
};

TEST_P(GroupListTest, DirectReading)
{
    GroupListOptions o;
    o.order = GroupListOrder::NameWise;
    GroupListPrint p;
    ASSERT_TRUE(buildGroupItemList(o, p, &conn()).done);
    // Groups come first, SYR before TAB, then names inside a group: Alpha tabs (B2) before Zeta
    // tabs (A1).
    EXPECT_EQ(field(p.rows, "icode"), QStringList({"C3", "B2", "A1"}));
    EXPECT_EQ(p.request.headings[0], QStringLiteral("Shoe All Item Group"));
    EXPECT_EQ(p.request.grpCap, QStringLiteral("{[.grpname]|r_trim} ( {[.igrp]|r_trim} ) "));
    EXPECT_EQ(captionsOf(p.request), QStringList({"Item Code", "Description", "Classification Name",
                                                  "Classification code", "Rate"}));
    // The options are carried over from call to call, so each step narrows the one before.
    o.groups = QStringList{"TAB"};
    o.order = GroupListOrder::Classification;
    o.fromItem = QStringLiteral("A1");
    ASSERT_TRUE(buildGroupItemList(o, p, &conn()).done);
    // A1 is the lower limit and is itself included. B2 comes first because it has no
    // classification.
    EXPECT_EQ(field(p.rows, "icode"), QStringList({"B2", "A1"}));
    EXPECT_EQ(p.request.headings[0], QStringLiteral("Selected Item Group "));
    EXPECT_EQ(p.request.group, QStringLiteral("clfcode"));
    EXPECT_EQ(p.request.subGrpCap, QStringLiteral("{[.clfname]|r_trim} ({[.clfcode]|r_trim})"));
    // With both limits on A1 the range still holds that one item, so the upper limit is inclusive
    // too.
    o.toItem = QStringLiteral("A1");
    ASSERT_TRUE(buildGroupItemList(o, p, &conn()).done);
    EXPECT_EQ(field(p.rows, "icode"), QStringList({"A1"}));
    // An empty list of groups is refused, whereas leaving the groups unset, as in the first call,
    // lists them all.
    o.groups = QStringList{};
    EXPECT_EQ(errorOf([&] { (void)buildGroupItemList(o, p, &conn()); }),
              QStringLiteral(" No Item group select"));
}

TEST_P(GroupListTest, RecalculatedReading)
{
    GroupListOptions o;
    o.category = QStringLiteral("WHOLE");
    o.rateCaption = QStringLiteral("Our Rate");
    o.printPacking = true;
    o.packingCaption = QStringLiteral("Pack");
    GroupListPrint p;
    ASSERT_TRUE(buildGroupItemList(o, p, &conn()).done);
    EXPECT_EQ(field(p.rows, "icode"), QStringList({"C3", "A1", "B2"}));
    // A1 takes the category's 8. C3 and B2 have no rate in that category and keep their own 30 and
    // 7.
    EXPECT_EQ(field(p.rows, "effrate"), QStringList({"30", "8", "7"}));
    EXPECT_EQ(field(p.rows, "grpname"), QStringList({"SYR Syrups", "TAB Tablets", "TAB Tablets"}));
    EXPECT_EQ(captionsOf(p.request), QStringList({"Item Code", "Description", "Classification Name",
                                                  "Classification code", "Our Rate", "MRP", "Pack"}));
    // Packing stays switched on from the first half; only the category and the order change.
    o.category.clear();
    o.order = GroupListOrder::AdditionalDescription;
    ASSERT_TRUE(buildGroupItemList(o, p, &conn()).done);
    // In this order the code of A1 is shown with its additional description code in front. Items
    // without one keep the plain code and get " ()" as group text, which sorts first within the
    // order tested here. The seeded name Fever comes out in capitals.
    EXPECT_EQ(field(p.rows, "icode"), QStringList({"C3", "B2", "F1-A1"}));
    EXPECT_EQ(field(p.rows, "addflname"), QStringList({" ()", " ()", "F1 (FEVER)"}));
    EXPECT_TRUE(p.request.grpCap.isEmpty());
    EXPECT_EQ(p.request.columns.at(0).grpfl, QStringLiteral("addflname"));
    // X lies beyond all seeded codes, so the selection is empty and gives a notice instead of an
    // exception.
    o.fromItem = QStringLiteral("X");
    const Outcome none = buildGroupItemList(o, p, &conn());
    EXPECT_FALSE(none.done);
    EXPECT_EQ(noticeTexts(none), QStringList{QStringLiteral("No Data found")});
}

DRAV_DB_TEST_KINDS(GroupListTest);
