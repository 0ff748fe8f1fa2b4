#include "RightsFixture.h"

#include "core/forms/SecurityRightsForm.h"
#include "core/picklist/AddProcs.h"
#include "core/rights/Rights.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace drav;

class TransRightsTest : public RightsTest {};

TEST_P(TransRightsTest, AnEmptyTableGrantsOnlyManagers)
{
    struct Case {
        const char *level;
        bool expected;
    };
    for (const Case &c : {Case{"USER", false}, Case{"MANAGER", true}, Case{"admin ", true}}) {
        logOnAs(QStringLiteral("someone"), QString::fromLatin1(c.level));
        for (int kind = 0; kind <= 7; ++kind)
            for (int right : {0, 1, 2, 4})
                EXPECT_EQ(getTransRights(right, kind), c.expected) << c.level << kind << right;
        for (int right : {0, 1, 2})
            EXPECT_EQ(hasTransRight(QStringLiteral("VCH"), right), c.expected) << c.level;
    }
}

TEST_P(TransRightsTest, OnlyAStoredOneGrantsAndCancelCoversDelete)
{
    addUser(QStringLiteral("clerk"), QStringLiteral("pw"));
    storeRight(QStringLiteral("clerk"), QStringLiteral("SAL"), QStringLiteral("allowcan"), 1);
    storeRight(QStringLiteral("clerk"), QStringLiteral("CSL"), QStringLiteral("allowadd"), 2);
    storeRight(QStringLiteral("clerk"), QStringLiteral("SRF"), QStringLiteral("allowadd"), QVariant());
    storeRight(QStringLiteral("clerk"), QStringLiteral("VCH"), QStringLiteral("allowmod"), 1);
    logOnAs(QStringLiteral("clerk"), QStringLiteral("USER"));
    struct Case {
        int right, kind;
        bool expected;
    };
    const Case cases[] = {
        {4, 0, true},  {2, 0, true},  {1, 0, false}, {0, 0, false}, // cancel and delete read one right
        {0, 1, false},                                              // 2 is not 1
        {0, 2, false},                                              // NULL denies
        {1, 7, true},  {0, 7, false}, {2, 7, false},                // kind 7 belongs to the table
        {0, 4, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(getTransRights(c.right, c.kind), c.expected) << c.right << " " << c.kind;
    EXPECT_TRUE(hasTransRight(QStringLiteral("VCH"), 1));
    EXPECT_TRUE(hasTransRight(QStringLiteral(" vch"), 1));
    EXPECT_FALSE(hasTransRight(QStringLiteral("VCH"), 0));
    EXPECT_FALSE(hasTransRight(QStringLiteral("VCH"), 2));
}

TEST_P(TransRightsTest, AKindOutsideTheTableIsReportedAndRefused)
{
    logOnAs(QStringLiteral("boss"), QStringLiteral("MANAGER"));
    prompt.expectMessage(QStringLiteral("No transaction type defiuned for 9"));
    EXPECT_FALSE(getTransRights(0, 9));
}

TEST_P(TransRightsTest, TheFormRoundTripsAllBoxesAndSavesNothingBeforeShow)
{
    addUser(QStringLiteral("clerk"), QStringLiteral("pw"));
    storeRight(QStringLiteral("clerk"), QStringLiteral("PUR"), QStringLiteral("allowadd"), 1);
    logOnAs(QStringLiteral("boss"), QStringLiteral("MANAGER"));
    {
        SecurityRightsForm form;
        ASSERT_EQ(form.boxes().size(), 24);
        form.userBox()->setText(QStringLiteral("clerk"));
        prompt.expectMessage(QStringLiteral("Please first Press Show Button to list"));
        form.saveButton()->click();
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from drav_user_action")), 1);

        form.showButton()->click();
        EXPECT_FALSE(form.userBox()->isEnabled());
        EXPECT_TRUE(form.box(QStringLiteral("chkPURAdd"))->isChecked());
        for (QCheckBox *b : form.boxes())
            b->setChecked(true);
        prompt.expectMessage(QStringLiteral("Saved"));
        form.saveButton()->click();
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from drav_user_action where ucode = 'clerk'")), 8);
    {
        SecurityRightsForm form;
        form.userBox()->setText(QStringLiteral("clerk"));
        form.showButton()->click();
        for (QCheckBox *b : form.boxes())
            EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
        // Clearing every box and saving takes every right away.
        for (QCheckBox *b : form.boxes())
            b->setChecked(false);
        prompt.expectMessage(QStringLiteral("Saved"));
        form.saveButton()->click();
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from drav_user_action where ucode = 'clerk'")), 0);
}

TEST_P(TransRightsTest, AStoredKindIsMatchedIgnoringCaseAndBlanks)
{
    addUser(QStringLiteral("clerk"), QStringLiteral("pw"));
    storeRight(QStringLiteral("clerk"), QStringLiteral("sal"), QStringLiteral("allowmod"), 1);
    logOnAs(QStringLiteral("boss"), QStringLiteral("MANAGER"));
    SecurityRightsForm form;
    form.userBox()->setText(QStringLiteral("clerk"));
    form.showButton()->click();
    EXPECT_TRUE(form.box(QStringLiteral("chkSALMOD"))->isChecked());
    EXPECT_FALSE(form.box(QStringLiteral("chkSALAdd"))->isChecked());
}

// Quick add ("Add New" in a pick list) asks the menus' own rights check.
TEST_P(TransRightsTest, QuickAddFollowsTheMenuRights)
{
    // Menuitem.name is a padded char column: the stored name reads with trailing blanks.
    conn().execute(QStringLiteral("insert into Menuitem (code, name) values (?, ?)"),
                   {QStringLiteral("ravi"), QStringLiteral("mnuledgeraccount ")});
    conn().execute(QStringLiteral("insert into Menuitem (code, name) values (?, ?)"),
                   {QStringLiteral("boss"), QStringLiteral("mnuledgeraccount")});
    struct Case {
        const char *user, *level, *item;
        bool allowed;
    };
    for (const Case &c : {Case{"ravi", "USER", "mnuledgeraccount", false}, Case{"RAVI ", "user", "MnuLedgerAccount", false},
                          Case{"ravi", "USER", "mnuitemgroup", true}, Case{"anna", "USER", "mnuledgeraccount", true},
                          Case{"boss", "ADMIN", "mnuledgeraccount", true}, Case{"boss", " manager", "mnuledgeraccount", true}}) {
        logOnAs(QString::fromLatin1(c.user), QString::fromLatin1(c.level));
        EXPECT_EQ(hasMasterRight(QString::fromLatin1(c.item)), c.allowed) << c.user << " " << c.level << " " << c.item;
        EXPECT_EQ(mayUseMenuItem(conn(), QString::fromLatin1(c.user), QString::fromLatin1(c.level),
                                 QString::fromLatin1(c.item)),
                  c.allowed);
    }
}

DRAV_DB_TEST_KINDS(TransRightsTest);
