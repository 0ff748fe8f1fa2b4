#include "core/formstate/NamedForms.h"

#include "core/Prompt.h"
#include "support/DbTest.h"
#include "ui/formstate/NamedFormWindow.h"

using namespace drav;
using namespace drav::test;

namespace {

class NamedForms : public HomeTest {
protected:
    void TearDown() override
    {
        setNamedFormOpener(QStringLiteral("frmX"), {});
        HomeTest::TearDown();
    }
};

TEST_F(NamedForms, AFormWithoutAnOpenerIsAStandInTheScriptAnswersAndAnOpenerTakesOver)
{
    prompt.expectModal("frmX", [](QObject *o) {
        EXPECT_EQ(o->property("pcode").toString(), "P1");
        o->setProperty("chosen", 5);
        return 1;
    });
    const QVariantMap out = openNamedForm("frmX", {{"pcode", "P1"}});
    EXPECT_EQ(out.value("chosen").toInt(), 5);
    EXPECT_EQ(out.value("pcode").toString(), "P1");

    setNamedFormOpener("frmX", [](const QVariantMap &in) {
        return QVariantMap{{"seen", in.value("pcode")}};
    });
    EXPECT_EQ(openNamedForm("frmX", {{"pcode", "P2"}}).value("seen").toString(), "P2");
    // A stand-in a form made for itself reaches the opener through the form door all the same.
    QObject own;
    own.setObjectName("frmX");
    own.setProperty("pcode", "P3");
    // showModal must find the opener by the object's name and write the returned "seen" back onto
    // the same object.
    EXPECT_EQ(showModal(&own), 1);
    EXPECT_EQ(own.property("seen").toString(), "P3");
    EXPECT_TRUE(prompt.allAnswered());

    // Removed, the stand-in comes back.
    setNamedFormOpener("frmX", {});
    EXPECT_FALSE(hasNamedFormOpener("frmX"));
    prompt.expectModal("frmX", [](QObject *) { return 0; });
    openNamedForm("frmX");
}

} // namespace
