/*
 * Checks when the look-up hooks open a list, what they ask it for and what they do with its
 * answer. Three tests read the captured LookupRequest objects in asked, with canned codes in
 * answers where a list is due; another lets the real list run against the database and scripts
 * only its Escape. Some hooks carry their parameters in their own name, after an opening brace,
 * and these are also tried with a table and a column that do not exist.
 */
#include "HookFixture.h"

using namespace drav;

namespace {

// Parameters for chkfd and chkfdempty, appended to the hook name. Split at the bars it gives ten
// pieces: the key kind after the brace, an empty one, the key column, the table, the query, the
// sort column, the orders, two empty ones and the caption. The position decides the meaning, so
// the empty pieces must stay; dropping one would shift the caption.
const char *const kLedgerDef = "{S||CODE|CLIENT|select * from CLIENT|NAME|CODE`NAME|||Choose Ledger Code..";

// The hook is a QString because some cases join a name and a definition. The table is tested by
// its first character, so a case without a list needs an empty string there, not a null pointer.
struct LookupCase {
    QString hook; // as a definition writes it
    const char *typed;
    const char *table; // the table the list is asked for; empty: no look-up at all
    const char *caption;
    const char *answer; // the code the list gives back (empty: Escape)
    const char *after;
};

// Hook names are written in mixed case on purpose of the check: chkgrpclient must reach the same
// rule as chkGrpCLIENT. Blanks are not treated alike by the rules: chkfd opens its list for an
// empty value while chkfdempty lets a blank pass, and chkfldform passes an empty text but opens
// for two blanks. The value "all " is accepted with no list and keeps its trailing blank.
const LookupCase kLookupCases[] = {
    {"chkGrpCLIENT", "NOGRP", "PGROUP", "Search form", "", ""},
    {"chkgrpclient", "", "PGROUP", "Search form", "DEBTOR", "DEBTOR"},
    {"chkAreaCode", "", "", "", "", ""},
    {"chkAreaCode", "Z9", "AREA", "Search form", "N1", "N1"},
    {"chkfldform", "", "", "", "", ""},
    {"chkfldform", "  ", "SALEMASTER", "Choose Sale Tax Form Type...", "", ""},
    {"chkstaxcatgvalidate", "all ", "", "", "", "all "},
    {"chkstaxcatgvalidate", "vat", "stax", "Search form", "VAT5", "VAT5"},
    {"chkCCode", "zz", "CLIENT", "Choose Party Group...", "CASH", "CASH"},
    {QStringLiteral("chkfd") + kLedgerDef, "", "CLIENT", "Choose Ledger Code..", "SALES", "SALES"},
    {QStringLiteral("chkfdempty") + kLedgerDef, " ", "", "", "", " "},
    {QStringLiteral("CHKFDEMPTY") + kLedgerDef, "q", "CLIENT", "Choose Ledger Code..", "", ""},
    {"chGrpArea", "zz", "", "", "", "zz"},
    {"chkSmanClientMaster", "x", "client", "Select SalesMan for this ledger", "", ""},
    {"chkTcTcmaster", "", "", "", "", ""},
    {"chkTcTcmaster", "q", "TCMaSTER", "Choose Trasnaction Code...", "SA", "SA"},
};

class LookupHooks : public HookTest {};

} // namespace

TEST_P(LookupHooks, EachHookAsksItsListWhenItsConditionHolds)
{
    for (const LookupCase &c : kLookupCases) {
        SCOPED_TRACE(c.hook.toStdString() + " [" + c.typed + "]");
        FakeForm form(conn(), QStringLiteral("stax"), true);
        asked.clear();
        // Replaced for every case, so an answer left unused by a hook that asked nothing cannot be
        // taken by the next one.
        answers = QStringList{QString::fromLatin1(c.answer)};
        QString value = QString::fromLatin1(c.typed);
        EXPECT_TRUE(runFieldHook(form, c.hook, QStringLiteral("x"), value));
        EXPECT_EQ(value, QString::fromLatin1(c.after));
        if (!*c.table) {
            EXPECT_TRUE(asked.isEmpty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].table, QString::fromLatin1(c.table));
        EXPECT_EQ(asked[0].caption, QString::fromLatin1(c.caption));
        // The list gets the typed text without its outer blanks; two blanks typed for chkfldform
        // arrive as an empty value.
        EXPECT_EQ(asked[0].value, QString::fromLatin1(c.typed).trimmed());
        EXPECT_EQ(asked[0].conn, &conn());
    }
    // Placed after the loop, this covers all the cases: neither asking a list nor escaping it may
    // show a message.
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_P(LookupHooks, LookupParametersFollowTheHookOrTheDefinition)
{
    FakeForm form(conn(), QStringLiteral("stax"), true);
    QString value = QStringLiteral("x");
    // One empty answer for each of the four calls below. An empty answer clears the value, which
    // is why it is set to x again before the next call.
    answers = QStringList{QString(), QString(), QString(), QString()};
    runFieldHook(form, QStringLiteral("chkfd") + kLedgerDef, QStringLiteral("SLCODE"), value);
    value = QStringLiteral("x");
    runFieldHook(form, QStringLiteral("chkCCode"), QStringLiteral("vcode"), value);
    value = QStringLiteral("x");
    runFieldHook(form, QStringLiteral("chkGrpItem"), QStringLiteral("grp"), value);
    value = QStringLiteral("x");
    runFieldHook(form, QStringLiteral("chkSmanClientMaster"), QStringLiteral("sman"), value);
    // The requests are read by position, in the order of the calls above, so a hook that asked
    // nothing would shift the ones after it.
    ASSERT_EQ(asked.size(), 4);
    const LookupRequest &fd = asked[0];
    EXPECT_EQ(fd.keyKind, QStringLiteral("S"));
    EXPECT_EQ(fd.keyColumn, QStringLiteral("CODE"));
    EXPECT_EQ(fd.listQuery, QStringLiteral("select * from CLIENT"));
    EXPECT_EQ(fd.sortColumn, QStringLiteral("NAME"));
    EXPECT_EQ(fd.orders, QStringLiteral("CODE`NAME"));
    EXPECT_TRUE(fd.extraCondition.isEmpty());
    // Piece 11 is past the end of the definition: no add procedure.
    EXPECT_TRUE(fd.addProc.isEmpty());
    EXPECT_EQ(asked[1].addProc, QStringLiteral("addGrpClient"));
    EXPECT_EQ(asked[2].keyColumn, QStringLiteral("code"));
    EXPECT_EQ(asked[2].sortColumn, QStringLiteral("Name"));
    EXPECT_EQ(asked[2].orders, QStringLiteral("Code`Name"));
    // The typed code is sought among every account, the list offers the debtors only.
    EXPECT_TRUE(asked[3].extraCondition.isEmpty());
    EXPECT_TRUE(asked[3].listQuery.contains(QStringLiteral("sgrp='DEBTOR'")));
}

// No answer is prepared here, and the two values take different ways. The text "debtor " matches a
// stored group despite its case and trailing blank, so no list is expected and the value becomes
// the stored DEBTOR. NOGRP matches none, so the list opens, and the Escape scripted for it empties
// the value.
TEST_P(LookupHooks, TheRealListKeepsAStoredCodeAndOpensForAnUnknownOne)
{
    FakeForm form(conn(), QStringLiteral("client"), true);
    QString value = QStringLiteral("debtor ");
    EXPECT_TRUE(runFieldHook(form, QStringLiteral("chkGrpCLIENT"), QStringLiteral("grp"), value));
    EXPECT_EQ(value, QStringLiteral("DEBTOR"));

    expectListEscaped(QStringLiteral("Search form"));
    value = QStringLiteral("NOGRP");
    EXPECT_TRUE(runFieldHook(form, QStringLiteral("chkGrpCLIENT"), QStringLiteral("grp"), value));
    EXPECT_TRUE(value.isEmpty());
}

// Table and column names in a definition are checked against the schema before a list is asked
// for. The column piece is taken whole, so "NAME;drop" is one unknown column. Unlike an Escape,
// this refusal leaves the typed value as it was.
TEST_P(LookupHooks, ABadDefinitionShowsItsErrorAndRefuses)
{
    FakeForm form(conn(), QStringLiteral("stax"), true);
    const struct {
        const char *definition;
        const char *message;
    } bad[] = {
        {"chkfd{S||CODE|NOTABLE|select * from NOTABLE|NAME|CODE`NAME|||Pick", "Unknown table: NOTABLE"},
        {"chkfd{S||CODE|CLIENT|select * from CLIENT|NAME;drop|CODE`NAME|||Pick",
         "Unknown column NAME;drop of table CLIENT"},
    };
    for (const auto &b : bad) {
        prompt.expectMessage(QString::fromLatin1(b.message));
        QString value = QStringLiteral("CASH");
        EXPECT_FALSE(runFieldHook(form, QString::fromLatin1(b.definition), QStringLiteral("SLCODE"), value));
        EXPECT_EQ(value, QStringLiteral("CASH"));
        EXPECT_TRUE(asked.isEmpty());
    }
}

DRAV_DB_TEST_KINDS(LookupHooks);
