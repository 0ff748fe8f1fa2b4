/*
 * Feeds typed values to the item master's field rules and checks what each rule leaves in the
 * value, on the form and in the prompt. A test builds a FakeForm, sets the columns the rule reads,
 * and calls run, which passes the value by reference so that the rule can rewrite it. List rules
 * leave their LookupRequest in asked and take the chosen code from answers, so asked has to be
 * emptied between cases. The packing rule writes a second field, and the batch rule answers
 * through the prompt.
 */
#include "HookFixture.h"

using namespace drav;

// The field rules of the item master screen, as its definition names them.
class ItemMastRules : public HookTest {
protected:
    bool run(FakeForm &form, const QString &rule, const QString &column, QString &value)
    {
        // The other suites leave the last argument to its default, so a test here that called
        // runFieldHook directly would not run under the same flag.
        return runFieldHook(form, rule, column, value, true);
    }
};

// The generic's list opens only for a typed code; the group's and the maker's also for a blank field (not on
// a field that is closed).
TEST_P(ItemMastRules, PickListRulesAskTheirLists)
{
    // A case without a list leaves the request columns null, and they are not read because the
    // loop moves on before comparing them. The text in after is expected both in the value and,
    // when a list opens, in the form's field.
    struct Case {
        const char *rule, *typed;
        bool disabled;
        const char *keyColumn, *table, *query, *sort, *orders, *caption; // null table: no list
        const char *answer, *after;
    };
    // The answers differ from the typed text, G1X for G1 and CIPLA for cip, so a rule that asked
    // its list but dropped the result would fail. The group case answers with an empty code, as
    // Escape does, and the typed tab is then emptied instead of kept.
    const Case cases[] = {
        {"chkGenericMastCode", "  ", false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", "  "},
        {"chkGenericMastCode", "G1", true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", "G1"},
        {"chkGenericMastCode", "G1", false, "CODE", "GenericMast", "select * from GenericMast", "CODE",
         "CODE`NAME", "Choose Generic Code", "G1X", "G1X"},
        // A blank maker or group opens no list: the next Enter is the next field's.
        {"chkDravItemMake", "", false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", ""},
        {"chkDravItemMake", "cip", true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", "cip"},
        {"chkDravItemMake", "cip", false, "Code", "DravMakeMaster", "select * from DravMakeMaster", "Name",
         "code`Name", "Select manufacturing Company", "CIPLA", "CIPLA"},
        {"chkDravItemGroup", "tab", false, "Code", "Igroup", "select Code,Name from IGroup", "Name",
         "Code`Name", "Select Item Group", "", ""},
        {"chkDravItemGroup", " ", false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", " "},
    };
    for (const Case &c : cases) {
        FakeForm form(conn(), QStringLiteral("item"), true);
        form.m_columns = {QStringLiteral("fld")};
        form.enabled[QStringLiteral("fld")] = !c.disabled;
        // Requests pile up in asked, so without this the second case that opens a list would count
        // two.
        asked.clear();
        if (c.table) answers = {QString::fromLatin1(c.answer)};
        QString value = QString::fromLatin1(c.typed);
        EXPECT_TRUE(run(form, QString::fromLatin1(c.rule), QStringLiteral("fld"), value)) << c.rule;
        EXPECT_EQ(value, QString::fromLatin1(c.after)) << c.rule << " " << c.typed;
        // This has to be an ASSERT, because first() on an empty list is not allowed.
        ASSERT_EQ(asked.size(), c.table ? 1 : 0) << c.rule << " " << c.typed;
        if (!c.table) continue;
        const LookupRequest &r = asked.first();
        EXPECT_EQ(r.keyKind, QStringLiteral("S"));
        EXPECT_EQ(r.keyColumn, QString::fromLatin1(c.keyColumn));
        EXPECT_EQ(r.table, QString::fromLatin1(c.table));
        EXPECT_EQ(r.listQuery, QString::fromLatin1(c.query));
        EXPECT_EQ(r.sortColumn, QString::fromLatin1(c.sort));
        EXPECT_EQ(r.orders, QString::fromLatin1(c.orders));
        EXPECT_EQ(r.caption, QString::fromLatin1(c.caption));
        // The chosen code must reach the form's own field as well as the value passed by
        // reference.
        EXPECT_EQ(form.fieldValue(QStringLiteral("fld")).toString(), QString::fromLatin1(c.after));
    }
}

// The rate is RPACK divided by the packing: 120 over 10 gives 12, and 100 over 8 gives 12.5 with
// the fraction kept. A packing that is zero, blank or negative cannot divide, so the pack rate is
// taken over unchanged, as 120 is for -4.
TEST_P(ItemMastRules, PackingWorksOutTheUnitRate)
{
    struct Case {
        double perPack;
        const char *packing, *rate;
    };
    for (const Case &c : {Case{120, "10", "12"}, Case{120, "0", "120"}, Case{120, "", "120"},
                          Case{120, "-4", "120"}, Case{0, "5", "0"}, Case{100, "8", "12.5"}}) {
        FakeForm form(conn(), QStringLiteral("item"), true);
        form.m_columns = {QStringLiteral("RPACK"), QStringLiteral("packing"), QStringLiteral("RATE")};
        form.setFieldValue(QStringLiteral("RPACK"), c.perPack);
        // The packing reaches the rule through this value alone; the test does not set it on the
        // form.
        QString value = QString::fromLatin1(c.packing);
        EXPECT_TRUE(run(form, QStringLiteral("chkpackitem"), QStringLiteral("packing"), value));
        EXPECT_EQ(form.fieldValue(QStringLiteral("RATE")).toString(), QString::fromLatin1(c.rate))
            << c.packing;
    }
    // A locked packing field leaves the rate alone.
    FakeForm locked(conn(), QStringLiteral("item"), false);
    locked.m_columns = {QStringLiteral("RPACK"), QStringLiteral("packing"), QStringLiteral("RATE")};
    locked.enabled[QStringLiteral("packing")] = false;
    // RPACK stays unset here, so a 9 that survives shows that the rate was not worked out again
    // from the typed 10.
    locked.setFieldValue(QStringLiteral("RATE"), QStringLiteral("9"));
    QString value = QStringLiteral("10");
    EXPECT_TRUE(run(locked, QStringLiteral("chkpackitem"), QStringLiteral("packing"), value));
    EXPECT_EQ(locked.fieldValue(QStringLiteral("RATE")).toString(), QStringLiteral("9"));
}

TEST_P(ItemMastRules, TheBatchFlagOfTheGridViewIsYOrN)
{
    // Blanks around the letter and its case do not matter, so " y " passes, but an empty value is
    // refused just like a wrong letter.
    for (const auto &[typed, accepted] : {std::pair{" y ", true}, {"N", true}, {"X", false}, {"", false}}) {
        FakeForm form(conn(), QStringLiteral("item"), false);
        form.gridView = true;
        // Announced only for the refused values; the text has to follow the rule's own wording,
        // down to the blank at its end.
        if (!accepted) prompt.expectMessage(QStringLiteral("Batch Wise can obly be Y or N "));
        QString value = QString::fromLatin1(typed);
        EXPECT_EQ(run(form, QStringLiteral("chkbatchItemMast"), QStringLiteral("BATCHOPT"), value), accepted)
            << typed;
        // Checked inside the loop, so that a message that failed to appear is reported against the
        // value that should have caused it.
        EXPECT_TRUE(prompt.allAnswered());
    }
    // A quantity field accepts whatever it holds.
    FakeForm form(conn(), QStringLiteral("item"), true);
    QString anything = QStringLiteral("abc");
    EXPECT_TRUE(run(form, QStringLiteral("chkQtyItemMast"), QStringLiteral("OPBAL"), anything));
}

DRAV_DB_TEST_KINDS(ItemMastRules);
