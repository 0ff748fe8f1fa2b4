/*
 * Registers small lambdas in the shared HookRegistry, then runs them through runMasterHook and
 * runFieldHook against a stub form that supplies little but a tag. Action hooks are found from the
 * action and the form's tag and answer with a HookAnswer; field hooks are found from a rule string
 * and answer true or false, and may rewrite the value passed by reference. Each test registers its
 * hooks before running them.
 */
#include "core/AppError.h"
#include "masters/checks/MasterHooks.h"
#include "masters/forms/HookPrompt.h"
#include "support/DbTest.h"

using namespace drav;

namespace {

// A form with nothing but its tag, enough for the hook protocol.
class TagOnly : public MasterContext {
public:
    explicit TagOnly(QString tag) : m_tag(std::move(tag)) {}
    QString tag() const override { return m_tag; }
    QString tableName() const override { return {}; }
    bool isAdding() const override { return false; }
    // A reference must be returned and there is no connection to give, so a hook that asks for one
    // gets an AppError.
    Connection &connection() override { throw AppError(ErrGeneral, QStringLiteral("no connection")); }
    QStringList fieldColumns() const override { return {}; }
    QVariant fieldValue(const QString &) const override { return {}; }
    void setFieldValue(const QString &, const QVariant &) override {}
    void focusField(const QString &) override {}
    QString currentCode() const override { return {}; }
    QString editKey() const override { return {}; }
    void requery() override {}
    void showExisting(const QString &) override {}

private:
    QString m_tag;
};

class MasterHookProtocol : public drav::test::HomeTest {};

} // namespace

TEST_F(MasterHookProtocol, ActionHooksAreFoundByNameIgnoringCase)
{
    HookRegistry &reg = HookRegistry::instance();
    reg.addAction(HookOwner::commfunc, QStringLiteral("chkOKTESTMAST"),
                  [](MasterContext &) { return HookAnswer::Done; });
    reg.addAction(HookOwner::commfunc, QStringLiteral("chkDELTESTMAST"), [](MasterContext &) -> HookAnswer {
        throw AppError(ErrGeneral, QStringLiteral("Hook broke"));
    });
    // The tag is trimmed and matched without case: "chk" + "OK" + " testmast " finds
    // chkOKTESTMAST.
    TagOnly form(QStringLiteral(" testmast "));
    EXPECT_EQ(runMasterHook(form, QStringLiteral("OK")), HookAnswer::Done);
    // No chkADDTESTMAST is registered, and a missing action hook lets the master carry on.
    EXPECT_EQ(runMasterHook(form, QStringLiteral("ADD")), HookAnswer::GoOn);
    // Queued before the call, because the message comes up while runMasterHook handles the thrown
    // AppError and turns it into Failed.
    prompt.expectMessage("Hook broke");
    EXPECT_EQ(runMasterHook(form, QStringLiteral("DEL")), HookAnswer::Failed);
    // The generic master's own Delete is reached by its exact tag only.
    TagOnly padded(QStringLiteral("GenericMast "));
    EXPECT_EQ(runMasterHook(padded, QStringLiteral("DEL")), HookAnswer::GoOn);
}

TEST_F(MasterHookProtocol, FieldHooksSearchGlobalfnBeforeCommfunc)
{
    HookRegistry &reg = HookRegistry::instance();
    reg.addField(HookOwner::commfunc, QStringLiteral("chkTwice"),
                 [](MasterContext &, const QString &, QString &v, const QString &) {
                     v = "commfunc";
                     return true;
                 });
    // Registered second and in other case, so the result shows that the owner decides, not the
    // order of registration.
    reg.addField(HookOwner::Globalfn, QStringLiteral("CHKTWICE"),
                 [](MasterContext &, const QString &, QString &v, const QString &a) {
                     v = "Globalfn " + a;
                     return true;
                 });
    reg.addField(HookOwner::commfunc, QStringLiteral("chkOnlyCommon"),
                 [](MasterContext &, const QString &, QString &, const QString &) { return true; });
    TagOnly form(QStringLiteral("X"));
    QString value;
    // The name ends at the brace; the rest, "arg|1", reaches the hook whole as its last argument.
    EXPECT_TRUE(runFieldHook(form, QStringLiteral("chktwice{arg|1"), QStringLiteral("code"), value));
    EXPECT_EQ(value, QStringLiteral("Globalfn arg|1"));
    EXPECT_TRUE(runFieldHook(form, QStringLiteral("chkonlycommon"), QStringLiteral("code"), value));
    // A lost-focus name is looked up on Globalfn alone; a name found nowhere refuses.
    EXPECT_FALSE(runFieldHook(form, QStringLiteral("chkonlycommon"), QStringLiteral("code"), value, true));
    EXPECT_FALSE(runFieldHook(form, QStringLiteral("chkNoSuchRule"), QStringLiteral("code"), value));
    // An empty rule means nothing to check and accepts, unlike an unknown name.
    EXPECT_TRUE(runFieldHook(form, QString(), QStringLiteral("code"), value));
}
