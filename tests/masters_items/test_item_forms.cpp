/*
 * Drives the real item and item group entry forms through typed fields and button clicks, then
 * checks the form's state and the rows it wrote. Each test opens a master definition with open(),
 * which leaves the form in m_form, and the helpers type, click and text work on that form.
 * Messages are queued on prompt before the action that raises them.
 */
#include "ItemFixture.h"

#include "masters/master/MasterOpeners.h"
#include "ui/controls/NumberBox.h"

using namespace drav;

namespace {

class ItemForms : public ItemTest {};

} // namespace

TEST_P(ItemForms, TheItemMasterSavesTheItemWithHistoryOpeningStockAndBarcode)
{
    setTun("sygmbar", "Y");
    // The counter starts at 200000, so the first barcode handed out is 200001.
    addCounter(QStringLiteral("200000"));
    ASSERT_TRUE(open(itemMasterDef()));
    click("New");
    type("CODE", "PCM");
    type("NAME", "Paracetamol");
    type("RATE", "12.5");
    type("OPBAL", "50");
    type("OPBAL2", "5");
    click("OK");
    EXPECT_FALSE(m_form->inEntry());
    EXPECT_EQ(m_form->statusText(), QStringLiteral("Record Saved"));
    EXPECT_EQ(scalar("select count(*) from item where code = 'PCM' and barcode = '200001'"), 1);
    EXPECT_EQ(scalar("select count(*) from itemhistory where icode = 'PCM' and type = 'N' and rate = 12.5"),
              1);
    Recordset io = openingRows(QStringLiteral("PCM"));
    ASSERT_EQ(io.recordCount(), 1);
    EXPECT_DOUBLE_EQ(io.number(QStringLiteral("qty")), 50);
    EXPECT_DOUBLE_EQ(io.number(QStringLiteral("qty2")), 5);

    click("Edit");
    type("RATE", "14");
    type("OPBAL", "40");
    click("OK");
    EXPECT_EQ(
        scalar("select count(*) from itemhistory where icode = 'PCM' and type = 'I' and oldrate = 12.5"), 1);
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("PCM")), 40);
    // The edited opening stock takes the place of the first row; a second row would count the
    // stock twice.
    EXPECT_EQ(scalar("select count(*) from billtr where icode = 'PCM'"), 1);
}

TEST_P(ItemForms, AMainItemGroupIsItsOwnMainGroup)
{
    ASSERT_TRUE(open(itemGroupMasterDef()));
    click("New");
    type("CODE", "TABS");
    type("NAME", "Tablets");
    prompt.expectMessage("Please enter Y/N");
    type("ismain", "q");
    // A refused letter is still put in capitals and stays in the field.
    EXPECT_EQ(text("ismain"), QStringLiteral("Q"));
    type("ismain", "y");
    EXPECT_EQ(text("ismain"), QStringLiteral("Y"));
    // Y copies the group's own code into sgrp and disables the control, so a main group cannot
    // point elsewhere.
    EXPECT_EQ(text("sgrp"), QStringLiteral("TABS"));
    EXPECT_FALSE(m_form->control("sgrp")->isEnabled());
    // No longer a main group, the keyboard goes on into "Main Grp", whose list has no group yet: the code
    // there is told not found, and stays for the clerk to replace.
    prompt.expectMessage("Value not found");
    type("ismain", "N");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(m_form->control("sgrp")->isEnabled());
    EXPECT_EQ(text("sgrp"), QStringLiteral("TABS"));
}

TEST_P(ItemForms, AnItemGroupInUseIsNotDeleted)
{
    conn().execute(QStringLiteral("insert into igroup (code, name) values ('TABS', 'Tablets')"));
    addItem(QStringLiteral("PCM"), {}, QStringLiteral("TABS"));
    ASSERT_TRUE(open(itemGroupMasterDef()));
    prompt.expectMessage("Are you sure you want to delete TABS", Answer::Yes);
    prompt.expectMessage("Cannot Delete this Item Group, as this is referred in Transactions");
    // The form adds its own failure message after the hook's refusal.
    prompt.expectMessage("Sorry there is some error, Pls try later");
    click("Delete");
    EXPECT_EQ(scalar("select count(*) from igroup where code = 'TABS'"), 1);
}

DRAV_DB_TEST_KINDS(ItemForms);

TEST_P(ItemForms, TheOpeningQuantityShowsTheItemsDecimals)
{
    // Quantities take "Decimal places in qty.", not money's two places.
    setTun("SYimdecimal", "3");
    ASSERT_TRUE(open(itemMasterDef()));
    // The cast gives null when OPBAL is another kind of control, hence the check before its use.
    auto *opening = qobject_cast<NumberBox *>(m_form->control("OPBAL"));
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->decimalPlaces(), 3);
}
