#include "KeptApart.h"
#include "accounts/posting/Balances.h"
#include "accounts/posting/LedgerRebuild.h"
#include "admin/maintenance/MaintenanceRepairs.h"
#include "core/CodeText.h"
#include "core/db/Connection.h"
#include "core/schema/Schema.h"
#include "stock/StockRows.h"
#include "support/DbTest.h"
#include "support/Rows.h"

#include <QStringList>

#include <algorithm>

using namespace drav;
using namespace drav::test;

namespace {

// A code as an older release stored it: the clean code and what it left behind it.
struct Spelling {
    const char *name;
    QString tail;
    bool upper = true; // false: the code in small letters
};

const QList<Spelling> &spellings()
{
    static const QList<Spelling> all = {
        {"nul", QString(QChar(0))},     {"tab", QStringLiteral("\t")},    {"blanks", QStringLiteral("  ")},
        {"nbsp", QString(QChar(0xa0))}, {"crlf", QStringLiteral("\r\n")}, {"small", QString(), false},
    };
    return all;
}

QString spelt(const QString &code, const Spelling &s)
{
    return (s.upper ? code : code.toLower()) + s.tail;
}

class CodeRuleTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerSchema();
        expectQuiet(upgradeSchema(conn()));
    }
    // A row as an older release wrote it, each value exactly as given. A text holding a NUL, which no
    // bound value may, is written as SQLite's own expression of it.
    void planted(const QString &table, const QVariantMap &values)
    {
        const bool nul = std::any_of(values.cbegin(), values.cend(),
                                     [](const QVariant &v) { return v.toString().contains(QChar(0)); });
        if (!nul) {
            rows::of(table).set(values).insertAsGiven(conn());
            return;
        }
        QStringList names, marks;
        QVariantList bound;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            names << conn().dialect().quoteIdent(it.key());
            const QString text = it.value().toString();
            if (!text.contains(QChar(0))) {
                marks << QStringLiteral("?");
                bound << it.value();
                continue;
            }
            QStringList parts;
            for (const QString &part : text.split(QChar(0)))
                parts << QStringLiteral("'%1'").arg(part);
            marks << parts.join(QStringLiteral(" || char(0) || "));
        }
        plantedStockWrite(conn(), table, [&] {
            conn().execute(QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                           bound);
        });
    }
    std::string apart() { return keptApartText(conn()); }
};

// The program's many trimmed() texts of codes and the rule drop the same characters: a blank of the rule is
// exactly what QChar::isSpace() calls one, over the whole basic plane.
TEST(CodeRule, BlanksAreWhatTrimmedDrops)
{
    QStringList differ;
    for (char32_t u = 0; u <= 0xffff; ++u)
        if (const QChar c{char16_t(u)}; isCodeBlank(c) != c.isSpace())
            differ << QStringLiteral("U+%1").arg(int(u), 4, 16, QLatin1Char('0'));
    EXPECT_EQ(differ.join(QLatin1Char(' ')).toStdString(), "");
}

// The SQL of both kinds drops exactly what the program drops from a code, at either end and nowhere else,
// and compares what is left ignoring case: every blank, and characters that are none (a zero-width space, a
// soft hyphen, a NUL, a letter).
TEST_P(CodeRuleTest, SqlTrimsACodeAsTheProgramDoes)
{
    QList<QChar> chars;
    for (const char16_t c : codeBlanks())
        chars << QChar(c);
    chars << QChar(0x200b) << QChar(0xad) << QLatin1Char('x');
    if (kind() == DbKind::Sqlite) chars << QChar(0); // a server's text holds none
    for (const QChar c : chars) {
        SCOPED_TRACE(QStringLiteral("U+%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0')).toStdString());
        const QString code = QString(c) + QStringLiteral("A") + c + QStringLiteral("b") + c + c;
        // A NUL cannot be bound: SQLite's own expression of the same texts.
        const auto nul = [](const char *a) {
            return QStringLiteral("char(0) || '%1' || char(0) || 'b' || char(0) || char(0)")
                .arg(QLatin1String(a));
        };
        const QVariantList bound = c.isNull() ? QVariantList{} : QVariantList{codeText(code).toLower(), code};
        SqlResult q = conn().run(
            QStringLiteral("SELECT %1, CASE WHEN %1 = %2 THEN 1 ELSE 0 END FROM (SELECT %3 AS v) t")
                .arg(conn().dialect().codeText(QStringLiteral("t.v")),
                     c.isNull() ? nul("a") : QStringLiteral("?"),
                     c.isNull() ? nul("A") : QStringLiteral("?")),
            bound);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), codeText(code));
        EXPECT_EQ(q.value(1).toInt(), 1) << "compared ignoring case";
    }
}

// The repair, then the program's own rebuilds, in a shop where an older release left each spelling of an
// item code, a batch, a ledger code and a bill number (the n-th spelling on the n-th item, ledger and bill):
// every kept figure equals its rows (before the repair too: the rebuild and the check compare codes alike),
// a line's stock is its item's and batch's, no second item stands, the voucher lines are in their ledger's
// balance, and the bill is found by its number with its line and voucher.
TEST_P(CodeRuleTest, RepairedCodesJoinTheirItemLedgerAndBill)
{
    const QDateTime day(QDate(2026, 4, 1), QTime(10, 0));
    QList<Spelling> cases;
    for (const Spelling &s : spellings())
        if (!s.tail.contains(QChar(0)) || kind() == DbKind::Sqlite)
            cases << s; // a server's text holds no NUL
    const auto item = [](int n) { return QStringLiteral("IT0%1").arg(n); };
    const auto ledger = [](int n) { return QStringLiteral("CUS%1").arg(n); };
    const auto bill = [](int n) { return QStringLiteral("CA000046%1").arg(n); };
    for (int n = 0; n < cases.size(); ++n) {
        const Spelling &s = cases.at(n);
        rows::ledger(ledger(n), QStringLiteral("DEBTOR")).insert(conn());
        planted(QStringLiteral("item"),
                {{"code", item(n)}, {"name", QStringLiteral("Tablet")}, {"saleac", spelt(ledger(n), s)}});
        rows::billtr(QStringLiteral("P%1").arg(n), QStringLiteral("PU"), item(n))
            .batch(QStringLiteral("B1"))
            .qty(10)
            .rate(5)
            .stockMark("R")
            .insert(conn());
        planted(QStringLiteral("accounts"), {{"billno", QStringLiteral("V%1").arg(n)},
                                             {"acode", ledger(n)},
                                             {"drcr", QStringLiteral("D")},
                                             {"amt", 100.0},
                                             {"tc", QStringLiteral("JV")},
                                             {"vdate", day}});
        const QString billNo = spelt(bill(n), s);
        planted(QStringLiteral("bill"), {{"billno", billNo},
                                         {"tc", QStringLiteral("SA")},
                                         {"acode", spelt(ledger(n), s)},
                                         {"date", day},
                                         {"amt", 30.0}});
        planted(QStringLiteral("billtr"), {{"billno", billNo},
                                           {"tc", QStringLiteral("SA")},
                                           {"icode", spelt(item(n), s)},
                                           {"codefld1", spelt(QStringLiteral("B1"), s)},
                                           {"acode", spelt(ledger(n), s)},
                                           {"qty", 3.0},
                                           {"rate", 10.0},
                                           {"ri", QStringLiteral("I")},
                                           {"date", day}});
        planted(QStringLiteral("accounts"), {{"billno", billNo},
                                             {"acode", spelt(ledger(n), s)},
                                             {"drcr", QStringLiteral("D")},
                                             {"amt", 799.0},
                                             {"tc", QStringLiteral("SA")},
                                             {"vdate", day}});
        planted(QStringLiteral("billhd"), {{"billno", billNo},
                                           {"hcode", QStringLiteral("H1")},
                                           {"Acode", spelt(ledger(n), s)},
                                           {"tc", QStringLiteral("SA")}});
        planted(QStringLiteral("PARTYITEM"),
                {{"RATE", 12.0}, {"ICODE", spelt(item(n), s)}, {"ACODE", spelt(ledger(n), s)}});
    }
    rebuildKeptStock(conn());
    EXPECT_EQ(apart(), "") << "before the repair";

    const CharacterRepair done = repairSpecialCharacters(conn());
    EXPECT_EQ(done.notMended.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(done.itemsAdded, 0);
    rebuildKeptStock(conn());
    expectQuiet(updLedgerBalances(QStringLiteral("CLIENT"), false, &conn()));

    EXPECT_EQ(apart(), "");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item")), cases.size());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item_Batch_Detail")), cases.size());
    const QDateTime later(QDate(2100, 1, 1), QTime(0, 0));
    for (int n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(cases.at(n).name);
        EXPECT_EQ(scalar(QStringLiteral("select balance from item where code = ?"), {item(n)}), 7);
        EXPECT_EQ(scalar(QStringLiteral("select qty from item_Batch_Detail where icode = ? and Batchno = ?"),
                         {item(n), QStringLiteral("B1")}),
                  7);
        EXPECT_DOUBLE_EQ(getLedgerBal(ledger(n), later, false, {}, &conn()), 899);
        EXPECT_EQ(scalar(QStringLiteral("select balance from client where code = ?"), {ledger(n)}), 899);
        for (const char *table : {"bill", "billtr", "accounts", "billhd"})
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1 where billno = ? and acode = ?")
                                 .arg(QLatin1String(table)),
                             {bill(n), ledger(n)}),
                      1)
                << table;
        // The other columns that hold an item's or a ledger's code are stored by the rule too.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from PARTYITEM where ICODE = ? and ACODE = ?"),
                         {item(n), ledger(n)}),
                  1);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from item where saleac = ?"), {ledger(n)}), 1);
    }
}

// A master's code or a bill's number whose mended form another item, ledger or bill of its kind has is left
// as it stands and named; the number stays so on every bill that holds it, so none loses its lines.
TEST_P(CodeRuleTest, RepairNamesTheCodesItCannotMend)
{
    rows::item(QStringLiteral("IT09")).name(QStringLiteral("Tablet")).insert(conn());
    rows::ledger(QStringLiteral("CUS1"), QStringLiteral("DEBTOR")).insert(conn());
    rows::bill(QStringLiteral("CA1"), QStringLiteral("SA")).insert(conn());
    planted(QStringLiteral("item"), {{"code", QStringLiteral("IT09 ")}, {"name", QStringLiteral("Twin")}});
    planted(QStringLiteral("client"), {{"code", QStringLiteral("cus1\t")}, {"name", QStringLiteral("Twin")}});
    planted(QStringLiteral("bill"), {{"billno", QStringLiteral("CA1 ")}, {"tc", QStringLiteral("SA")}});
    planted(QStringLiteral("bill"), {{"billno", QStringLiteral("CA1 ")}, {"tc", QStringLiteral("PU")}});
    planted(QStringLiteral("billtr"), {{"billno", QStringLiteral("CA1 ")},
                                       {"tc", QStringLiteral("PU")},
                                       {"icode", QStringLiteral("IT09 ")},
                                       {"acode", QStringLiteral("cus1\t")},
                                       {"qty", 4.0},
                                       {"ri", QStringLiteral("R")}});
    planted(QStringLiteral("accounts"), {{"billno", QStringLiteral("CA1 ")},
                                         {"acode", QStringLiteral("cus1\t")},
                                         {"drcr", QStringLiteral("C")},
                                         {"amt", 40.0},
                                         {"tc", QStringLiteral("PU")}});

    const CharacterRepair done = repairSpecialCharacters(conn());
    EXPECT_EQ(done.notMended.join(QLatin1Char('\n')).toStdString(),
              "Item code \"IT09 \" not mended: Item IT09 has that code (merge them by Code Change).\n"
              "Ledger code \"cus1\t\" not mended: Ledger cus1 has that code (merge them by Code Change).\n"
              "Bill number \"CA1 \" not mended: bill CA1 of its kind has that number.");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from client")), 2);
    // What refers to them keeps them too, so a merge by Code Change later moves it with its master.
    for (const char *table : {"bill", "billtr", "accounts"})
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from %1 where billno = ?").arg(QLatin1String(table)),
                         {QStringLiteral("CA1 ")}),
                  QLatin1String(table) == QLatin1String("bill") ? 2 : 1)
            << table;
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where icode = ? and acode = ?"),
                     {QStringLiteral("IT09 "), QStringLiteral("cus1\t")}),
              1);
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from accounts where acode = ?"), {QStringLiteral("cus1\t")}),
        1);
    EXPECT_EQ(apart(), "");
}

} // namespace

DRAV_DB_TEST_KINDS(CodeRuleTest);
