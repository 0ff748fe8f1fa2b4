// Enter and Tab through the head of the sale, credit sale and sale return forms, and where a refusal of OK
// puts the focus.
#include "KeyingFixture.h"

#include "billing/forms/SaleBillForm.h"
#include "billing/forms/SaleBillSave.h"
#include "core/AppState.h"
#include "support/Rows.h"
#include "ui/UiTest.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// `twin` goes to the form's constructor while `ftype` and `kind` go into its request, so a case
// needs all three to agree; `name` only labels the failure trace.
struct FormCase {
    const char *name;
    bool twin;
    const char *ftype;
    const char *kind;
};

// The refusal test takes element 0 as its plain cash sale, so that entry has to stay first.
const FormCase kSaleForms[] = {
    {"sale", false, "SALE", "CASH"},
    {"credit sale", true, "SALE", "CREDIT"},
    {"sale return", false, "SALERETU", "CASH"},
};

QWidget *focused()
{
    return QApplication::focusWidget();
}

} // namespace

class SaleHeadRoadTest : public KeyingTest {
protected:
    void SetUp() override
    {
        KeyingTest::SetUp();
        app().userLevel = UserLevel::Manager;
        rows::client("RAVI").name("Ravi Kumar").sgrp("DEBTOR").insert(conn());
        // Emptied first, so that the row inserted next is the only one the form can read its
        // defaults from.
        exec("DELETE FROM dravsetvars");
        exec("INSERT INTO dravsetvars (cashsalbl, salac, ledac) VALUES ('CS', 'SALE', 'CASH')");
    }
    void TearDown() override
    {
        // The form goes while the fixture beneath it is still up; a test that opened none deletes
        // a null pointer, which does nothing.
        delete form;
        KeyingTest::TearDown();
    }
    // A new bill of the form, as Add leaves it.
    void openNewBill(const FormCase &c)
    {
        // Each loop pass reuses the one pointer, so the form of the previous case is destroyed
        // before its successor takes the focus.
        delete form;
        form = new SaleBillForm({.creditTwin = c.twin, .screen = QSize(1024, 768)});
        form->setRequest({{"ftype", c.ftype}, {"typeofsale", c.kind}});
        form->load();
        showActive(form);
        QTest::keyClick(form->addButton(), Qt::Key_Space);
        settle();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The target is looked up at each press, so successive keys follow the focus from box to
        // box.
        QTest::keyClick(focused(), k, mods);
        settle();
    }

    SaleBillForm *form = nullptr;
};

TEST_P(SaleHeadRoadTest, ThePartyFollowsThePatientNameOnEveryForm)
{
    for (const FormCase &c : kSaleForms) {
        SCOPED_TRACE(c.name);
        openNewBill(c);
        ASSERT_TRUE(form->isEntryMode());
        ASSERT_EQ(focused(), form->patientNameBox());
        typeKeys(nullptr, "Ravi\r");
        ASSERT_EQ(focused(), form->partyCodeBox());
        // The party's name beside it is read, not typed: Enter goes on to the sale account.
        typeKeys(nullptr, "ravi\r");
        // The code typed in small letters comes back as the stored RAVI, and the name is the one
        // SetUp gave that ledger.
        EXPECT_EQ(form->partyCodeBox()->text(), "RAVI");
        EXPECT_EQ(form->partyNameBox()->text(), "Ravi Kumar");
        EXPECT_EQ(focused(), form->saleAccountBox());
        // Shift+Tab walks the same road back, and Tab forward again.
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), form->partyCodeBox());
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), form->patientNameBox());
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(), form->partyCodeBox());
        EXPECT_TRUE(prompt.allAnswered());
    }
}

TEST_P(SaleHeadRoadTest, ARefusalOfOkPutsTheFocusInTheFieldItNames)
{
    struct Case {
        const char *what;
        bool panelRequired;
        const char *message;
        const char *box;
    } cases[] = {
        {"panel", true, "Please Fill the Panel", "txtpanel"},
        {"items", false, "Please enter atleast one item", "MSHFlexGrid1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the row of the "panel" case would still stand in the "items" case, and OK
        // would again ask for the panel.
        exec("DELETE FROM mandatoryflds");
        if (c.panelRequired) exec("INSERT INTO mandatoryflds (panel, type, tc) VALUES (1, 'CASH', 'SA')");
        openNewBill(kSaleForms[0]);
        // The answer is queued before OK is pressed, because the message comes up while that key
        // is being handled.
        prompt.expectMessage(c.message);
        QTest::keyClick(form->okButton(), Qt::Key_Space);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_TRUE(form->isEntryMode());
        // Stops here if nothing has the focus, since the next line dereferences the widget.
        ASSERT_NE(focused(), nullptr);
        EXPECT_EQ(focused()->objectName(), c.box);
    }
}

DRAV_DB_TEST_KINDS(SaleHeadRoadTest);
