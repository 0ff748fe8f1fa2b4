#include "ManagerTest.h"
#include "UiTest.h"

#include "admin/forms/RenumberBillForm.h"
#include "core/picklist/LookupCore.h"
#include "support/Rows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace drav;

namespace {

class RenumberTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // The pick list answers with the typed number when it is a bill of the code, else with nothing.
        m_door = setLookupDoor([this](const LookupRequest &req) {
            const double found =
                scalar(QStringLiteral("select count(*) from bill where billno = ? and tc = ?"),
                       {req.value, req.listParams.value(0)});
            return LookupResult{.code = found > 0 ? req.value : QString()};
        });
        for (const auto &[no, tc] : {std::pair{"S1", "SA"}, std::pair{"S2", "SA"}, std::pair{"N9", "PU"}})
            test::rows::bill(QLatin1String(no), QLatin1String(tc)).acode("P1").insert(conn());
        test::rows::billtr("S1", "SA", "I1").qty(1).insert(conn());
    }
    void TearDown() override
    {
        setLookupDoor(m_door);
        ManagerTest::TearDown();
    }
    void type(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->clear();
        test::typeKeys(box, text + QLatin1Char('\r')); // Enter moves on, through the box's check
    }
    LookupDoor m_door;
};

// The refusals in their order, then a change that moves the bill and its rows; the numbers are per code,
// so a sale may take a purchase's number.
TEST_P(RenumberTest, RefusalsComeFirstAndTheChangeMovesTheBill)
{
    RenumberBillForm form(conn());
    test::showActive(&form);
    EXPECT_EQ(form.tc(), QStringLiteral("XX"));
    const struct {
        const char *previous, *next, *message;
    } refusals[] = {{"", "S7", "Previous billno is blank"},
                    {"S1", " ", "New billno is blank"},
                    {"S1", "S2", "New billno already exists.."},
                    {"S5", "S7", "Previous billno doesnot exists.."}};
    form.option(QStringLiteral("SA"))->click();
    for (const auto &r : refusals) {
        form.previousBox()->setText(QLatin1String(r.previous));
        form.newBox()->setText(QLatin1String(r.next));
        prompt.expectMessage(QLatin1String(r.message));
        form.change();
        EXPECT_TRUE(prompt.allAnswered()) << r.message;
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill where billno = 'S1'")), 1);

    type(form.previousBox(), QStringLiteral("S1"));
    EXPECT_EQ(form.previousBox()->text(), QStringLiteral("S1"));
    prompt.expectMessage(QStringLiteral("This billno already exists.."));
    type(form.newBox(), QStringLiteral("S2"));
    EXPECT_EQ(QApplication::focusWidget(), form.newBox());
    type(form.newBox(), QStringLiteral("N9"));
    prompt.expectMessage(QStringLiteral("Billno Changed"));
    form.changeButton()->click();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill where billno = 'N9'")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from billtr where billno = 'N9' and tc = 'SA'")), 1);
    EXPECT_TRUE(form.previousBox()->text().isEmpty() && form.newBox()->text().isEmpty());
}

// A number that is no bill of the chosen kind is replaced by the pick list's answer (here: nothing).
TEST_P(RenumberTest, AnUnknownPreviousNumberIsReplacedByThePick)
{
    RenumberBillForm form(conn());
    test::showActive(&form);
    form.option(QStringLiteral("PU"))->click();
    type(form.previousBox(), QStringLiteral("S1"));
    EXPECT_TRUE(form.previousBox()->text().isEmpty());
}

DRAV_DB_TEST_KINDS(RenumberTest);

} // namespace
