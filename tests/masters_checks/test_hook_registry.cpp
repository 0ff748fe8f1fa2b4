#include "HookFixture.h"

#include "core/AppError.h"
#include "core/db/Connection.h"
#include "masters/master/MasterOpeners.h"

#include <QApplication>

using namespace drav;

namespace {

class HookRegistryNames : public test::HomeTest {};
class MasterFormHooks : public HookTest {};

} // namespace

TEST_F(HookRegistryNames, EveryNameTheMastersUseReachesItsHookIgnoringCase)
{
    const HookRegistry &reg = HookRegistry::instance();
    for (const char *name :
         {"CHKFD",           "chkfdempty",   "chkTypeSaleTax",   "chkFldForm",   "chkyesno",
          "chkVALforbillty", "chkDorC",      "chkamtp",          "chkAMT",       "chkccode",
          "chkUNIQUE",       "chkgrpclient", "chktctcmaster",    "chkareacode",  "CHKDEDTYP",
          "chkclfcodeitem",  "chgrparea",    "chkuniqueservice", "chkRtypeGrid", "chkismaindept"})
        EXPECT_NE(reg.field(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(reg.field(QStringLiteral("chkNoSuchHook")), nullptr);
    // The consultant code check is a Globalfn hook, seen also by a lost-focus name; the value checks are
    // commfunc's and are not.
    EXPECT_NE(reg.field(QStringLiteral("chkcodeconsmast"), true), nullptr);
    EXPECT_EQ(reg.field(QStringLiteral("chkunique"), true), nullptr);
}

TEST_P(MasterFormHooks, TheBillHeadFieldsCheckWhatIsTypedAndKeepTheFocusOnARefusal)
{
    ASSERT_TRUE(open(billSetMasterDef()));
    click("New");
    prompt.expectMessage("This value DISC already exists. Do you want to view Details", Answer::No);
    type("code", "DISC");
    EXPECT_EQ(QApplication::focusWidget(), m_form->control("code"));
    type("code", "FRT");
    type("name", "Freight");
    prompt.expectMessage("Can only enter (C)haracter  or  (N)umeric ");
    type("type", "q");
    EXPECT_EQ(QApplication::focusWidget(), m_form->control("type"));
    EXPECT_EQ(text("type"), QString());
    type("type", "n");
    EXPECT_EQ(text("type"), QStringLiteral("N"));
    type("DrCr", "d");
    EXPECT_EQ(text("DrCr"), QStringLiteral("D"));
    type("amtp", "y");
    type("amtdet", "n");
    // A ledger the table holds stays, as stored, with no list.
    type("vcode", "cash");
    EXPECT_EQ(text("vcode"), QStringLiteral("CASH"));
    click("OK");
    EXPECT_EQ(scalar("select count(*) from billhdma where code = 'FRT' and type = 'N' and vcode = 'CASH'"),
              1);
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(MasterFormHooks, AnUnknownCodeInTheFormOpensTheListAndEscapeEmptiesTheField)
{
    ASSERT_TRUE(open(billSetMasterDef()));
    click("New");
    type("code", "FRT2");
    expectListEscaped(QStringLiteral("Choose Party Group..."));
    type("vcode", "NOSUCH");
    EXPECT_EQ(text("vcode"), QString());
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(MasterFormHooks, AnActionHookThatRaisesRefusesAndNothingIsSavedTwice)
{
    HookRegistry::instance().addAction(
        HookOwner::commfunc, QStringLiteral("chkOKHOOKFAIL"), [](MasterContext &ctx) -> HookAnswer {
            Connection &c = ctx.connection();
            Transaction tx(c);
            c.execute(QStringLiteral("insert into billhdma (code, name) values "
                                     "('HF1', 'By hook')"));
            throw AppError(ErrGeneral, QStringLiteral("The hook broke"));
        });
    MasterDef def = billSetMasterDef();
    def.tag = QStringLiteral("HOOKFAIL");
    ASSERT_TRUE(open(def));
    // No hook for "ADD" on this tag: the form carries on.
    click("New");
    EXPECT_TRUE(m_form->inEntry());
    type("code", "HF1");
    type("name", "By form");
    prompt.expectMessage("The hook broke");
    prompt.expectMessage("Sorry there is some error, Changes are not saved, Pls try later");
    click("OK");
    EXPECT_EQ(scalar("select count(*) from billhdma where code = 'HF1'"), 0);
    EXPECT_TRUE(prompt.allAnswered());
}

DRAV_DB_TEST_KINDS(MasterFormHooks);
