#include "ManagerTest.h"

#include "admin/forms/CodeChangeForms.h"
#include "admin/maintenance/CodeChange.h"
#include "core/AppError.h"
#include "core/db/SchemaTypes.h"
#include "core/schema/CodeTags.h"
#include "stock/BatchDetail.h"
#include "stock/ItemBalance.h"
#include "stock/KeptStockInternal.h"
#include "support/Rows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

using namespace drav;

namespace {

class CodeChangeTest : public ManagerTest {
protected:
    // Written as given: codes longer than today's column are what the shortening is for.
    void addItem(const QString &code) { test::rows::item(code).name(code).insertAsGiven(conn()); }
    void addLine(const QString &billNo, const QString &icode, const QString &batch, const QString &ri,
                 double qty)
    {
        test::rows::billtr(billNo, "SA", icode)
            .batch(batch)
            .stockMark(ri)
            .qty(qty)
            .acode("L1")
            .insertAsGiven(conn());
    }
    double count(const QString &table, const QString &column, const QString &code)
    {
        return scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(table, column), {code});
    }
    // Stock of each item and batch, as the lines and as the kept tables hold it.
    QString stockPicture()
    {
        QStringList rows;
        SqlResult q = conn().run(QStringLiteral("select icode, Batchno, qty from item_Batch_Detail "
                                                "order by icode, Batchno"));
        while (q.next())
            rows << q.value(0).toString().trimmed() + QLatin1Char('/') + q.value(1).toString() +
                        QLatin1Char('=') + QString::number(q.value(2).toDouble());
        return rows.join(QLatin1Char(' '));
    }
};

// Long codes of an older database get the series' free codes in every column that holds them, the batch
// table too, and the stock stays; a length below 8 is refused.
TEST_P(CodeChangeTest, LongCodesAreShortenedEverywhereAndStockStays)
{
    // Older databases had wider code columns; PostgreSQL holds today's widths, so they are widened here.
    if (kind() == DbKind::Postgres)
        for (const auto &[table, column] :
             {std::pair{"item", "code"}, std::pair{"billtr", "icode"}, std::pair{"PARTYITEM", "ICODE"},
              std::pair{"item_Batch_Detail", "icode"}})
            conn().execute(QStringLiteral("alter table %1 alter column %2 type varchar(20)")
                               .arg(QLatin1String(table), QLatin1String(column)));
    for (const char *code : {"LONGCODE001", "LONGCODE002", "MC00001", "EIGHTCH8"})
        addItem(QLatin1String(code));
    addLine(QStringLiteral("B1"), QStringLiteral("LONGCODE001"), QStringLiteral("X1"), QStringLiteral("R"),
            10);
    addLine(QStringLiteral("B2"), QStringLiteral("LONGCODE001"), QStringLiteral("X1"), QStringLiteral("I"),
            3);
    addLine(QStringLiteral("B3"), QStringLiteral("LONGCODE002"), QStringLiteral("X2"), QStringLiteral("R"),
            5);
    conn().execute(QStringLiteral("insert into PARTYITEM (ACODE, ICODE) values ('L1', 'LONGCODE001')"));
    rebuildBatchDetail(&conn());

    EXPECT_THROW(shortenItemCodes(conn(), 7, QStringLiteral("MC0")), AppError);
    EXPECT_EQ(count(QStringLiteral("item"), QStringLiteral("code"), QStringLiteral("LONGCODE001")), 1);

    const QList<CodeMove> moves = shortenItemCodes(conn(), 8, QStringLiteral("MC0"));
    ASSERT_EQ(moves.size(), 2);
    // MC00001 is taken, so the series goes on past it; the code of exactly eight characters stays.
    EXPECT_EQ(moves.at(0).newCode, QStringLiteral("MC00002"));
    EXPECT_EQ(moves.at(1).newCode, QStringLiteral("MC00003"));
    EXPECT_EQ(count(QStringLiteral("item"), QStringLiteral("code"), QStringLiteral("EIGHTCH8")), 1);
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("icode"), QStringLiteral("MC00002")), 2);
    EXPECT_EQ(count(QStringLiteral("PARTYITEM"), QStringLiteral("ICODE"), QStringLiteral("MC00002")), 1);
    EXPECT_EQ(stockPicture(), QStringLiteral("MC00002/X1=7 MC00003/X2=5"));
    rebuildBatchDetail(&conn());
    EXPECT_EQ(stockPicture(), QStringLiteral("MC00002/X1=7 MC00003/X2=5"));
}

// A code change is refused for an unknown, blank, taken or too long code; a ledger's change reaches its
// vouchers and bills without the chit table; a merge leaves both items' balances equal to their rows.
TEST_P(CodeChangeTest, ChangesAreCheckedAndMergesRecomputeTheBalances)
{
    addItem(QStringLiteral("A1"));
    addItem(QStringLiteral("B1"));
    test::rows::client("L1").name("LEDGER").insert(conn());
    test::rows::client("L3").name("OTHER").insert(conn());
    const QString itemTaken = QStringLiteral("This  code is already in use. Please enter a different code");
    const QString ledgerTaken =
        QStringLiteral("This chit code is already in use. Please enter a different code");
    // A taken code is refused in words however it is typed: with a trailing blank or in other letters it is
    // the code the master's unique index holds.
    const struct {
        CodeKind kind;
        const char *from, *to;
        QString message;
    } refused[] = {
        {CodeKind::Item, "NONE", "Z1", QStringLiteral("There is no item with the code NONE.")},
        {CodeKind::Item, "A1", " ", QStringLiteral("The new code is blank.")},
        {CodeKind::Item, "A1", "B1", itemTaken},
        {CodeKind::Item, "A1", "B1 ", itemTaken},
        {CodeKind::Item, "A1", " b1", itemTaken},
        {CodeKind::Item, "A1", "TOOLONGCODE",
         QStringLiteral("The new code is longer than the 8 characters an item code can hold.")},
        {CodeKind::Item, "A1",
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98"
         "\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
         QStringLiteral("The new code is longer than the 8 characters an item code can hold.")},
        {CodeKind::Ledger, "L1", "L3 ", ledgerTaken},
    };
    for (const auto &r : refused) {
        try {
            changeCode(conn(), r.kind, QLatin1String(r.from), QString::fromUtf8(r.to));
            ADD_FAILURE() << "not refused: " << r.from << " -> '" << r.to << "'";
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), r.message) << r.from << " -> '" << r.to << "'";
        }
    }
    EXPECT_EQ(count(QStringLiteral("item"), QStringLiteral("code"), QStringLiteral("A1")), 1);
    EXPECT_EQ(count(QStringLiteral("client"), QStringLiteral("code"), QStringLiteral("L1")), 1);

    // A code is as long as its characters, as the columns count them: a letter and five emoji are six, and
    // eight emoji fill the eight.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    for (const QString &code : {QStringLiteral("A") + emoji.repeated(5), emoji.repeated(8)}) {
        changeCode(conn(), CodeKind::Item, QStringLiteral("A1"), code);
        EXPECT_EQ(count(QStringLiteral("item"), QStringLiteral("code"), code), 1);
        changeCode(conn(), CodeKind::Item, code, QStringLiteral("A1"));
    }

    conn().execute(QStringLiteral(
        "insert into accounts (vcode, acode, amt, drcr, tc) values ('V1', 'L1', 5, 'D', 'SA')"));
    test::rows::bill("S1", "SA").acode("L1").insert(conn());
    changeCode(conn(), CodeKind::Ledger, QStringLiteral("L1"), QStringLiteral("L2"));
    for (const auto &[table, column] :
         {std::pair{"client", "code"}, std::pair{"accounts", "acode"}, std::pair{"bill", "acode"}})
        EXPECT_EQ(count(QLatin1String(table), QLatin1String(column), QStringLiteral("L2")), 1) << table;

    addLine(QStringLiteral("P1"), QStringLiteral("A1"), QStringLiteral("X1"), QStringLiteral("R"), 10);
    addLine(QStringLiteral("P2"), QStringLiteral("B1"), QStringLiteral("X1"), QStringLiteral("R"), 4);
    addLine(QStringLiteral("S1"), QStringLiteral("B1"), QStringLiteral("X1"), QStringLiteral("I"), 1);
    rebuildBatchDetail(&conn());
    updItemBalances(true, {}, &conn());
    mergeItemCode(conn(), QStringLiteral("A1"), QStringLiteral("B1"));
    EXPECT_EQ(count(QStringLiteral("item"), QStringLiteral("code"), QStringLiteral("A1")), 1);
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("icode"), QStringLiteral("B1")), 3);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select coalesce(balance, 0) from item where code = 'A1'")), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select balance from item where code = 'B1'")), 13);
    EXPECT_EQ(stockPicture(), QStringLiteral("B1/X1=13"));
    EXPECT_THROW(mergeItemCode(conn(), QStringLiteral("B1"), QStringLiteral("B1")), AppError);
}

// The merge is chosen by its option, which turns the labels; Ok asks first and reports the merge.
TEST_P(CodeChangeTest, TheItemWindowMergesAfterTheQuestion)
{
    addItem(QStringLiteral("A1"));
    addItem(QStringLiteral("B1"));
    addLine(QStringLiteral("P1"), QStringLiteral("A1"), QStringLiteral("X1"), QStringLiteral("R"), 2);
    CodeChangeForm form(conn(), CodeChangeForm::Kind::Item);
    form.mergeOption()->click();
    form.oldBox()->setText(QStringLiteral("A1"));
    form.newBox()->setText(QStringLiteral("B1"));
    prompt.expectMessage(QStringLiteral("Are you sure you want to change code "), Answer::No);
    form.okButton()->click();
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("icode"), QStringLiteral("A1")), 1);
    prompt.expectMessage(QStringLiteral("Are you sure you want to change code "), Answer::Yes)
        .expectMessage(QStringLiteral("Item code merged FROM A1 TO B1"));
    form.okButton()->click();
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("icode"), QStringLiteral("B1")), 1);
    EXPECT_TRUE(form.oldBox()->text().isEmpty());
    EXPECT_TRUE(prompt.allAnswered());
}

// Every column the schema tags as holding an item's or a ledger's code follows a change and a merge: the
// panel rates, the party rates, the history copy of the lines, and the sale accounts of items and bills.
TEST_P(CodeChangeTest, EveryTaggedColumnFollowsTheCode)
{
    addItem(QStringLiteral("M1"));
    addItem(QStringLiteral("M2"));
    conn().execute(QStringLiteral("insert into PANELTR (pcode, icode, Rate) values ('P1', 'M1', 12)"));
    conn().execute(QStringLiteral("insert into panelitemrate (panel, icode, pcode, rate) values ('P1', 'M1', "
                                  "'P1', 12)"));
    conn().execute(QStringLiteral("insert into PARTYITEM (ACODE, ICODE) values ('L1', 'M1')"));
    conn().execute(
        QStringLiteral("insert into billtr_History (billno, tc, icode, acode, saleac) values ('S1', "
                       "'SA', 'M1', 'L1', 'L1')"));
    const QList<std::pair<const char *, const char *>> itemColumns{{"PANELTR", "icode"},
                                                                   {"panelitemrate", "icode"},
                                                                   {"PARTYITEM", "ICODE"},
                                                                   {"billtr_History", "icode"}};
    const auto expectItemIn = [&](const QString &code) {
        for (const auto &[table, column] : itemColumns) {
            EXPECT_EQ(count(QLatin1String(table), QLatin1String(column), code), 1)
                << table << " " << code.toStdString();
            EXPECT_EQ(count(QLatin1String(table), QLatin1String(column), QStringLiteral("M1")), 0) << table;
        }
    };
    changeCode(conn(), CodeKind::Item, QStringLiteral("M1"), QStringLiteral("M9"));
    expectItemIn(QStringLiteral("M9"));
    mergeItemCode(conn(), QStringLiteral("M9"), QStringLiteral("M2"));
    expectItemIn(QStringLiteral("M2"));

    test::rows::client("L1").name("LEDGER").insert(conn());
    conn().execute(QStringLiteral("update item set saleac = 'L1', purcac = 'L1' where code = 'M2'"));
    test::rows::bill("S1", "SA").acode("C1").set("saleac", "L1").insert(conn());
    changeCode(conn(), CodeKind::Ledger, QStringLiteral("L1"), QStringLiteral("L7"));
    for (const auto &[table, column] :
         {std::pair{"item", "saleac"}, std::pair{"item", "purcac"}, std::pair{"bill", "saleac"},
          std::pair{"PARTYITEM", "ACODE"}, std::pair{"billtr_History", "acode"},
          std::pair{"billtr_History", "saleac"}}) {
        EXPECT_EQ(count(QLatin1String(table), QLatin1String(column), QStringLiteral("L7")), 1) << table;
        EXPECT_EQ(count(QLatin1String(table), QLatin1String(column), QStringLiteral("L1")), 0) << table;
    }
}

// The carried opening rows of an item are numbered by its code (billno), as the item master finds them: the
// hub's code change and merge move that number with the item, as the item master's own change does.
TEST_P(CodeChangeTest, OpeningRowsFollowTheItemsCode)
{
    struct Case {
        const char *what;
        std::function<void()> run;
        const char *from, *to;
    };
    const Case cases[] = {
        {"a code change",
         [this] { changeCode(conn(), CodeKind::Item, QStringLiteral("A1"), QStringLiteral("A9")); }, "A1",
         "A9"},
        {"a merge", [this] { mergeItemCode(conn(), QStringLiteral("B1"), QStringLiteral("B2")); }, "B1",
         "B2"},
    };
    for (const char *code : {"A1", "B1", "B2"}) {
        addItem(QLatin1String(code));
        conn().execute(QStringLiteral("update item set batchopt = 'Y' where code = ?"),
                       {QLatin1String(code)});
        test::rows::billtr(QLatin1String(code), "CO", QLatin1String(code))
            .batch("K1")
            .qty(5)
            .stockMark("R")
            .insert(conn());
    }
    rebuildBatchDetail(&conn());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.run();
        const QString from = QLatin1String(c.from);
        const QString to = QLatin1String(c.to);
        EXPECT_EQ(
            scalar(QStringLiteral("select count(*) from billtr where tc = 'CO' and billno = ?"), {from}), 0);
        EXPECT_EQ(
            scalar(QStringLiteral("select count(*) from billtr where tc = 'CO' and billno = ? and icode = ?"),
                   {to, to}),
            c.to == std::string("B2") ? 2 : 1);
    }
    EXPECT_EQ(stockPicture(), QStringLiteral("A9/K1=5 B2/K1=10"));
}

// An item kept without batches is not merged into one kept by batch, whose batches would not hold its
// stock: the refusal names both and why, the window shows it, and nothing changes. Into an item kept
// without batches any item merges: its stock is its rows' however they name batches.
TEST_P(CodeChangeTest, AMergeThatWouldStrandStockIsRefused)
{
    const struct {
        const char *code, *batchOpt, *batch;
        double qty;
    } items[] = {{"N1", "N", "", 7}, {"N2", "N", "", 2}, {"Y1", "Y", "K1", 4}, {"Y2", "Y", "K2", 3}};
    for (const auto &i : items) {
        addItem(QLatin1String(i.code));
        conn().execute(QStringLiteral("update item set batchopt = ? where code = ?"),
                       {QLatin1String(i.batchOpt), QLatin1String(i.code)});
        addLine(QStringLiteral("P1"), QLatin1String(i.code), QLatin1String(i.batch), QStringLiteral("R"),
                i.qty);
    }
    rebuildBatchDetail(&conn());
    updItemBalances(true, {}, &conn());
    const auto picture = [this] {
        return QStringLiteral("%1 | %2 | %3")
            .arg(stockPicture())
            .arg(scalar(QStringLiteral("select count(*) from billtr where icode = 'N1'")))
            .arg(scalar(QStringLiteral("select sum(balance) from item where code in ('N1', 'Y1')")));
    };
    const QString before = picture();

    const QString refusal =
        QStringLiteral("N1 is kept without batches and Y1 by batch: N1's stock would stand "
                       "under no batch of Y1, so the items were not merged.");
    try {
        mergeItemCode(conn(), QStringLiteral("N1"), QStringLiteral("Y1"));
        ADD_FAILURE() << "merged";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), refusal);
    }
    EXPECT_EQ(picture(), before);

    CodeChangeForm form(conn(), CodeChangeForm::Kind::Item);
    form.mergeOption()->click();
    form.oldBox()->setText(QStringLiteral("N1"));
    form.newBox()->setText(QStringLiteral("Y1"));
    prompt.expectMessage(QStringLiteral("Are you sure you want to change code "), Answer::Yes)
        .expectMessage(refusal);
    form.okButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(picture(), before);

    // Kept by batch into kept without, and without into without: the stock stays whole under the item kept.
    mergeItemCode(conn(), QStringLiteral("Y2"), QStringLiteral("N2"));
    mergeItemCode(conn(), QStringLiteral("N1"), QStringLiteral("N2"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select balance from item where code = 'N2'")), 12);
}

// Every column of our tables named as an item's or a ledger's code carries the tag, so a table added later
// without its tag is caught here rather than left holding old codes.
TEST_P(CodeChangeTest, EveryCodeColumnIsTagged)
{
    const auto has = [](CodeOf kind, const QString &table, const QString &column) {
        for (const auto &[t, c] : codeColumnsOf(kind))
            if (t.compare(table, Qt::CaseInsensitive) == 0 && c.compare(column, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::Main))
        for (const ColumnDef &c : t->columns) {
            const QString name = c.name.toLower();
            if (name == QLatin1String("icode") || name == QLatin1String("itemcode")) {
                EXPECT_TRUE(has(CodeOf::Item, t->name, c.name)) << t->name.toStdString();
            }
            if (name == QLatin1String("acode")) {
                EXPECT_TRUE(has(CodeOf::Ledger, t->name, c.name)) << t->name.toStdString();
            }
        }
}

DRAV_DB_TEST_KINDS(CodeChangeTest);

} // namespace
