/*
 * Checks how the hospital's role tables decide whether a logged-on user may use a numbered right.
 * SetUp fills four small tables with rows chosen so that each case turns on one rule, and the
 * tests then log users on and compare the answers of chkRoleTransRight. The wording of a refusal
 * and the table of right names are checked on their own, since the check itself shows no message.
 */
#include "core_rights/HospFixture.h"

#include "core/db/TableBuilder.h"
#include "core/rights/HospRoleRights.h"

using namespace drav;

// The hospital product's role tables in the hospital database.
class HospRoleRightsTest : public HospDbTest {
protected:
    void hospitalTables(Connection &h) override
    {
        // The registration has to come first: the loop dereferences the schema entry it looks up
        // for each name.
        registerHospRoleTables();
        for (const char *t : {"ZU_Role_Right_Mast", "ZU_Role_Right_tr", "RoleMaster", "UserInRole"})
            h.execute(createTableSql(h, *SchemaRegistry::instance().table(QString::fromLatin1(t))));
    }
    void SetUp() override
    {
        // The base SetUp goes first, because the inserts below need its connection and the role
        // tables in place.
        HospDbTest::SetUp();
        Connection &h = hospConn();
        const QString value = h.dialect().quoteIdent(QStringLiteral("value"));
        // The second number is the value column: 1 opens code 10 to everyone, 0 leaves the others
        // to the roles. Codes 70 and 99 must stay without a row, as two cases rely on that.
        const std::pair<int, int> masts[] = {{10, 1}, {42, 0}, {50, 0}, {105, 0}, {117, 0}};
        for (const auto &[code, open] : masts)
            h.execute(QStringLiteral("insert into ZU_Role_Right_Mast (transcode, ") + value +
                          QStringLiteral(") values (?, ?)"),
                      {code, open});
        const std::pair<int, const char *> grants[] = {
            {42, "NURSE"}, {42, "PHARM"}, {50, "GHOST"}, {70, "PHARM"}};
        for (const auto &[code, role] : grants)
            h.execute(QStringLiteral("insert into ZU_Role_Right_tr (transcode, Role) values (?, ?)"),
                      {code, role});
        // GHOST has a grant and a member but must stay out of this list, so that code 50 is
        // refused for that reason alone.
        for (const char *role : {"NURSE", "PHARM"})
            h.execute(QStringLiteral("insert into RoleMaster (code) values (?)"), {role});
        // User codes are kept right-justified in 10 characters; "abc" is stored unpadded on purpose.
        const std::pair<const char *, const char *> members[] = {
            {"PHARM", "   counter"}, {"NURSE", "abcdefghij"}, {"PHARM", "abc"}, {"GHOST", "    ghosty"}};
        // "counter" has 7 letters and gets 3 leading spaces, "ghosty" has 6 and gets 4, so both
        // fill 10 characters.
        for (const auto &[role, user] : members)
            h.execute(QStringLiteral("insert into UserInRole (Rolecode, usercode) values (?, ?)"),
                      {role, user});
    }
};

TEST_P(HospRoleRightsTest, RightsOpenToAllOrGrantedThroughARole)
{
    const struct {
        const char *user;
        int code;
        bool allowed;
        const char *why;
    } cases[] = {
        {"anyone", 10, true, "open to every user, roles not read"},
        {"counter", 42, true, "a role that holds the user, though the master row says 0"},
        {"abcdefghij", 42, true, "a name of exactly 10 characters is compared unchanged"},
        {"abc", 42, false,
         "a short name is compared right-justified: \"abc\" stored unpadded does not match"},
        {"someone", 42, false, "no role holds the user"},
        {"ghosty", 50, false, "a role missing from RoleMaster grants nothing"},
        {"counter", 70, true, "a role grants the right without a master row"},
        {"counter", 99, false, "a right without any row is refused"},
    };
    for (const auto &c : cases) {
        logOnAs(QString::fromLatin1(c.user), UserLevel::User);
        EXPECT_EQ(chkRoleTransRight(c.code), c.allowed) << c.user << " " << c.code << ": " << c.why;
    }
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_P(HospRoleRightsTest, ARefusalNamesTheMissingRight)
{
    logOnAs(QStringLiteral("someone"),
            UserLevel::Manager); // the hospital's roles decide, not our level
    // "someone" is in no role and these codes hold 0 in the master table, so each is refused. Code
    // 117 has no name, which leaves the quotes in its text empty.
    const struct {
        int code;
        const char *name;
    } cases[] = {
        {42,
         "'Allow to Choose Panel Services from All Departments' Please consult your system administrator"},
        {117, "transaction '' Please consult"},
        {105, "\r\n"},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(chkRoleTransRight(c.code)) << c.code;
        const QString refusal = roleRightRefusal(c.code);
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("You are not allow to perform this transaction '")));
        EXPECT_TRUE(refusal.contains(QString::fromLatin1(c.name))) << c.code;
        EXPECT_TRUE(refusal.endsWith(QStringLiteral("under the group who is allowed this transaction ")));
    }
}

TEST_P(HospRoleRightsTest, TheNameTableHasItsGaps)
{
    int named = 0;
    // Codes 0 to 161 make 162, so 149 names leave 13 gaps; the eight listed below are among them.
    for (int code = 0; code <= 161; ++code)
        if (!getRoleRightName(code).isEmpty()) ++named;
    EXPECT_EQ(named, 149);
    for (int gap : {0, 117, 140, 144, 146, 149, 159, 161})
        EXPECT_TRUE(getRoleRightName(gap).isEmpty()) << gap;
    EXPECT_TRUE(getRoleRightName(121).contains(QStringLiteral("\r\n")));
    EXPECT_FALSE(getRoleRightName(160).isEmpty());
}

DRAV_DB_TEST_KINDS(HospRoleRightsTest);
