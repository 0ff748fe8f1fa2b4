/*
 * Checks who may do what: the rights stored per transaction kind, the menu items hidden from a
 * user, the two forms that deal with these rights and the refusals given when a save is judged.
 * The tests log on at some level, store rights and then ask the rights functions directly, or work
 * the forms through their boxes and buttons. Transaction rights are granted by a stored 1, menu
 * rights are taken away by a stored name, and managers pass both checks. A form's messages and
 * pick lists are answered by expectations queued beforehand.
 */
#include "RightsFixture.h"

#include "core/AppError.h"
#include "core/picklist/AddProcs.h"
#include "core/rights/Rights.h"
#include "core/rights/SaveJudge.h"
#include "shell/forms/MainWindow.h"
#include "shell/forms/MenuRightsForm.h"
#include "shell/forms/SecurityRightsForm.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/Lookup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;

class TransRightsTest : public RightsTest {};

TEST_P(TransRightsTest, AnEmptyTableGrantsOnlyManagers)
{
    struct Case {
        const char *level;
        bool expected;
    };
    for (const Case &c : {Case{"USER", false}, Case{"MANAGER", true}, Case{"admin ", true}}) {
        logOnAs(QStringLiteral("someone"), userLevelFrom(QString::fromLatin1(c.level)));
        // Rights are 0 add, 1 modify, 2 delete and 4 cancel, and kinds run from 0 to 7. With no
        // row stored, the answer rests on the level alone, and "admin " with its trailing blank
        // counts as a manager.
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
    // These four rows answer for kinds 0 (SAL), 1 (CSL), 2 (SRF) and 7 (VCH). SAL holds only
    // allowcan = 1, which grants right 4 as well as right 2 but not right 0 or 1.
    storeRight(QStringLiteral("clerk"), QStringLiteral("SAL"), QStringLiteral("allowcan"), 1);
    storeRight(QStringLiteral("clerk"), QStringLiteral("CSL"), QStringLiteral("allowadd"), 2);
    storeRight(QStringLiteral("clerk"), QStringLiteral("SRF"), QStringLiteral("allowadd"), QVariant());
    storeRight(QStringLiteral("clerk"), QStringLiteral("VCH"), QStringLiteral("allowmod"), 1);
    logOnAs(QStringLiteral("clerk"), UserLevel::User);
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
    // hasTransRight takes the code itself, and neither case nor a leading blank matters. VCH has
    // only allowmod, so 0 and 2 are refused.
    EXPECT_TRUE(hasTransRight(QStringLiteral(" vch"), 1));
    EXPECT_FALSE(hasTransRight(QStringLiteral("VCH"), 0));
    EXPECT_FALSE(hasTransRight(QStringLiteral("VCH"), 2));
}

TEST_P(TransRightsTest, AKindOutsideTheTableIsReportedAndRefused)
{
    // A manager's level would grant any known kind, so this also proves that the kind is checked
    // before the level; otherwise 9 would pass.
    logOnAs(QStringLiteral("boss"), UserLevel::Manager);
    try {
        getTransRights(0, 9);
        FAIL() << "a kind outside the table was let through";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No transaction type defiuned for 9"));
    }
}

TEST_P(TransRightsTest, TheFormRoundTripsAllBoxesAndSavesNothingBeforeShow)
{
    addUser(QStringLiteral("clerk"), QStringLiteral("pw"));
    storeRight(QStringLiteral("clerk"), QStringLiteral("PUR"), QStringLiteral("allowadd"), 1);
    logOnAs(QStringLiteral("boss"), UserLevel::Manager);
    {
        // The block destroys the form before the second one is built, so the second can learn the
        // ticks only from the database.
        SecurityRightsForm form;
        // 8 transaction codes with three rights each, add, modify and cancel, make the 24 boxes; a
        // full save therefore leaves 8 rows, one per code.
        ASSERT_EQ(form.boxes().size(), 24);
        form.userBox()->setText(QStringLiteral("clerk"));
        prompt.expectMessage(QStringLiteral("Please first Press Show Button to list"));
        form.saveButton()->click();
        // Nothing has been loaded into the boxes yet, so a save that went through could wipe the
        // stored PUR right; the one row shows that it was stopped.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from drav_user_action")), 1);

        form.showButton()->click();
        // The user box is shut once the rights are shown, so the boxes cannot be saved under
        // another name.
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
    // A code without a ticked box keeps no row at all, so the 8 rows go away rather than staying
    // as zeroes.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from drav_user_action where ucode = 'clerk'")), 0);
}

TEST_P(TransRightsTest, AStoredKindIsMatchedIgnoringCaseAndBlanks)
{
    addUser(QStringLiteral("clerk"), QStringLiteral("pw"));
    storeRight(QStringLiteral("clerk"), QStringLiteral("sal"), QStringLiteral("allowmod"), 1);
    logOnAs(QStringLiteral("boss"), UserLevel::Manager);
    SecurityRightsForm form;
    form.userBox()->setText(QStringLiteral("clerk"));
    form.showButton()->click();
    EXPECT_TRUE(form.box(QStringLiteral("chkSALMOD"))->isChecked());
    EXPECT_FALSE(form.box(QStringLiteral("chkSALAdd"))->isChecked());
}

// Quick add ("Add New" in a pick list) asks the menus' own rights check.
TEST_P(TransRightsTest, QuickAddFollowsTheMenuRights)
{
    // The names saved here are items taken away, not granted: ravi loses mnuledgeraccount but
    // keeps mnuitemgroupmast, and anna, with nothing stored, may use mnuledgeraccount. The row for
    // boss has no effect, since his level is manager.
    saveMenuRights(conn(), QStringLiteral("ravi"), {QStringLiteral("mnuledgeraccount ")});
    saveMenuRights(conn(), QStringLiteral("boss"), {QStringLiteral("mnuledgeraccount")});
    struct Case {
        const char *user, *level, *item;
        bool allowed;
    };
    for (const Case &c :
         {Case{"ravi", "USER", "mnuledgeraccount", false}, Case{"RAVI ", "user", "MnuLedgerAccount", false},
          Case{"ravi", "USER", "mnuitemgroupmast", true}, Case{"anna", "USER", "mnuledgeraccount", true},
          Case{"boss", "ADMIN", "mnuledgeraccount", true},
          Case{"boss", " manager", "mnuledgeraccount", true}}) {
        logOnAs(QString::fromLatin1(c.user), userLevelFrom(QString::fromLatin1(c.level)));
        EXPECT_EQ(hasMasterRight(QString::fromLatin1(c.item)), c.allowed)
            << c.user << " " << c.level << " " << c.item;
        // hasMasterRight works from the logged-on user, mayUseMenuItem from its arguments; the two
        // have to agree.
        EXPECT_EQ(mayUseMenuItem(conn(), QString::fromLatin1(c.user),
                                 userLevelFrom(QString::fromLatin1(c.level)), QString::fromLatin1(c.item)),
                  c.allowed);
    }
}

// A gate given a caption or a slip instead of a menu item's name would let everyone through unseen: it
// fails at once, for managers too, and the rights form's save refuses to store such a name.
TEST_P(TransRightsTest, AGateGivenNoMenuItemNameFailsForEveryone)
{
    saveMenuRights(conn(), QStringLiteral("ravi"), {QStringLiteral("mnusale")});
    for (const UserLevel level : {UserLevel::User, UserLevel::Manager}) {
        logOnAs(QStringLiteral("ravi"), level);
        for (const char *name : {"&Sale", "Item Master", "Item Details", "mnu sale", ""}) {
            const QString n = QString::fromLatin1(name);
            EXPECT_THROW(mayUseMenuItem(conn(), app().userName, app().userLevel, n), AppError)
                << userLevelText(level).toStdString() << name;
            EXPECT_THROW(hasMasterRight(n), AppError) << userLevelText(level).toStdString() << name;
        }
    }
    const QString caption = QStringLiteral("Cr&edit Sale");
    try {
        // One bad name refuses the whole list: mnucrdsal is accepted as a name, yet afterwards the
        // stored list is still mnusale alone, neither emptied nor half written.
        saveMenuRights(conn(), QStringLiteral("ravi"), {QStringLiteral("mnucrdsal"), caption});
        FAIL() << "a caption was stored as a right";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No menu item is named Cr&edit Sale"));
    }
    EXPECT_EQ(hiddenMenuItems(conn(), QStringLiteral("ravi")), QStringList{QStringLiteral("mnusale")});
}

TEST_P(TransRightsTest, ARightUnderAKindWithoutABoxIsToldForEachRight)
{
    addUser(QStringLiteral("clerk"), QStringLiteral("pw"));
    storeRight(QStringLiteral("clerk"), QStringLiteral("XY "), QStringLiteral("allowadd"), 1);
    conn().execute(
        QStringLiteral("update drav_user_action set allowcan = 1, allowmod = 0 where tcode = 'XY '"));
    storeRight(QStringLiteral("clerk"), QStringLiteral("SAL"), QStringLiteral("allowadd"), 1);
    logOnAs(QStringLiteral("boss"), UserLevel::Manager);
    SecurityRightsForm form;
    form.userBox()->setText(QStringLiteral("clerk"));
    const QString read = QStringLiteral("XY "); // the stored code as read, blank and all
    // XY has allowadd = 1, allowcan = 1 and allowmod = 0, so ADD and CAN are told and MOD is not.
    // The code's own blank and the two before the word make three in a row.
    prompt.expectMessage(QStringLiteral("No value found for ") + read + QStringLiteral("  ADD"));
    prompt.expectMessage(QStringLiteral("No value found for ") + read + QStringLiteral("  CAN"));
    form.showButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(form.box(QStringLiteral("chkSALAdd"))->isChecked()) << "the other rights are still shown";
}

// Both rights forms: a name that is no user opens the pick list of users instead of being refused.
class RightsUserPickTest : public RightsTest {
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        // showLookup makes lookups open the real list form. setLookupDoor hands back the door that
        // was set before, which TearDown must put back or later tests would go on using this one.
        m_door = setLookupDoor(showLookup);
        addUser(QStringLiteral("clerk"), QStringLiteral("pw"));
        addUser(QStringLiteral("nurse"), QStringLiteral("pw"));
        logOnAs(QStringLiteral("boss"), UserLevel::Manager);
    }
    void TearDown() override
    {
        setLookupDoor(m_door);
        RightsTest::TearDown();
    }
    // Expects the pick list and answers it with the keys typed into its grid (Esc leaves it).
    void answerPick(const QString &keys, bool escape)
    {
        // The lambda runs later, when the form opens the list, so it copies its arguments; a
        // reference to keys could be dead by then.
        prompt.expectModal(QStringLiteral("lISTfORM"), [keys, escape](QObject *o) {
            auto *f = qobject_cast<ListForm *>(o);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Search form"));
            if (escape)
                QTest::keyClick(f->findText(), Qt::Key_Escape);
            else {
                QTest::keyClicks(f->grid(), keys);
                QTest::keyClick(f->grid(), Qt::Key_Return);
            }
            return f->result();
        });
    }
    LookupDoor m_door;
};

TEST_P(RightsUserPickTest, TheTransactionRightsFormPicksTheUser)
{
    storeRight(QStringLiteral("nurse"), QStringLiteral("PUR"), QStringLiteral("allowmod"), 1);
    SecurityRightsForm form;
    // The list opens on what the box holds; the keys typed in it go on from there.
    form.userBox()->setText(QStringLiteral("nur"));
    // "nur" in the box and "se" typed make nurse, which Return picks; the same click on Show then
    // goes on to load the rights.
    answerPick(QStringLiteral("se"), false);
    form.showButton()->click();
    EXPECT_EQ(form.userBox()->text(), QStringLiteral("nurse"));
    EXPECT_FALSE(form.userBox()->isEnabled());
    EXPECT_TRUE(form.box(QStringLiteral("chkPURMOD"))->isChecked());

    // A stored name goes straight through; a list left with Esc empties the box and shows nothing.
    SecurityRightsForm second;
    second.userBox()->setText(QStringLiteral("ghost"));
    answerPick({}, true);
    second.showButton()->click();
    EXPECT_TRUE(second.userBox()->text().isEmpty());
    EXPECT_TRUE(second.userBox()->isEnabled());
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(RightsUserPickTest, TheMenuRightsFormPicksTheUser)
{
    MainWindow w;
    w.askOnClose = false;
    MenuRightsForm form(&w);
    form.userBox()->setText(QStringLiteral("CLERK"));
    EXPECT_TRUE(form.validateUser()) << "a stored name in other case needs no list";
    form.userBox()->setText(QStringLiteral("zz"));
    answerPick(QStringLiteral("\b\bcl"), false); // "zz" finds no user: erased first
    EXPECT_TRUE(form.validateUser());
    EXPECT_EQ(form.userBox()->text(), QStringLiteral("clerk"));
    form.userBox()->setText(QStringLiteral("zz"));
    // Esc makes validateUser return false and empties the box, so zz cannot be taken for a checked
    // user.
    answerPick({}, true);
    EXPECT_FALSE(form.validateUser());
    EXPECT_TRUE(form.userBox()->text().isEmpty());
}

// A window's layer that has no words of its own for a kind of the judge's refusal still refuses it, in the
// judge's plain words, rather than let the save go on; words of its own stand.
TEST(SaveJudgeWordsTest, AKindWithoutTheLayersWordsIsStillRefused)
{
    // None is the one kind that lets the save go on; empty words do not turn it into a refusal.
    EXPECT_FALSE(judgedVerdict(StoredRefusal::None, {}).refused());
    // The kinds are listed by hand: one added to StoredRefusal is checked only once it is named
    // here too.
    for (const StoredRefusal kind :
         {StoredRefusal::DateLocked, StoredRefusal::LockDated, StoredRefusal::NoRight,
          StoredRefusal::EditStopped, StoredRefusal::Locked, StoredRefusal::Cancelled}) {
        const SaveVerdict plain = judgedVerdict(kind, {});
        EXPECT_TRUE(plain.refused()) << int(kind);
        EXPECT_EQ(plain.refusal, kind);
        EXPECT_FALSE(plain.text.isEmpty()) << int(kind);
        EXPECT_EQ(judgedVerdict(kind, QStringLiteral("own words"), MsgIcon::None).text,
                  QStringLiteral("own words"));
    }
    EXPECT_EQ(judgedVerdict(StoredRefusal::NoRight, {}).text, transRightRefusal());
}

// TEST_P bodies run only for suites that are instantiated, so a new fixture needs a line here;
// SaveJudgeWordsTest is a plain TEST and needs none.
DRAV_DB_TEST_KINDS(TransRightsTest);
DRAV_DB_TEST_KINDS(RightsUserPickTest);
