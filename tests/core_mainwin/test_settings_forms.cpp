/*
 * Drives the settings grid, the general tuning form and the regional settings form as a user
 * would, then compares up to three places: the text on the screen, the systun row read by SQL, and
 * the cached value that settingValue answers. Each test starts with a Manager logged on. A message
 * or modal window is announced to prompt before the click that raises it. A test that deletes a
 * systun row by SQL calls reloadTunVars next, so that the cache forgets the code too.
 */
#include "core_rights/RightsFixture.h"

#include "UiTest.h"
#include "admin/forms/SettingsDialogs.h"
#include "admin/forms/SettingsForm.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace drav;

class SettingsFormTest : public RightsTest {
protected:
    void SetUp() override
    {
        // The forms are opened as a Manager. logOnAs only puts the name and level into app(), so
        // the tests need no password.
        RightsTest::SetUp();
        logOnAs(QStringLiteral("boss"), UserLevel::Manager);
    }
    // Looks through column 0, ignoring case and outer blanks, and answers -1 for a code that is
    // not listed. Tests use a negative answer as proof of absence, so check it before passing it
    // to item().
    static int rowOf(SettingsForm &form, const QString &code)
    {
        for (int r = 0; r < form.grid()->rowCount(); ++r)
            if (form.grid()->item(r, 0)->text().trimmed().compare(code, Qt::CaseInsensitive) == 0) return r;
        return -1;
    }
    // Sets the text of the value cell directly, with no key strokes and no editor. ASSERT_GE needs
    // a void function and leaves only this helper: on a missing code the calling test still runs
    // on.
    static void type(SettingsForm &form, const QString &code, const QString &value)
    {
        const int r = rowOf(form, code);
        ASSERT_GE(r, 0) << code.toStdString();
        form.grid()->item(r, 2)->setText(value);
    }
    QString stored(const QString &code)
    {
        SqlResult r =
            conn().run(QStringLiteral("select ") + conn().dialect().quoteIdent(QStringLiteral("value")) +
                           QStringLiteral(" from systun where code = ?"),
                       {code});
        return r.next() ? r.value(0).toString() : QStringLiteral("<none>");
    }
};

TEST_P(SettingsFormTest, OkSavesTheEditedValuesAndTheCacheFollows)
{
    const QString before = stored(QStringLiteral("syexpdays"));
    SettingsForm form;
    EXPECT_EQ(form.objectName(), QStringLiteral("systune"));
    type(form, QStringLiteral("syexpdays"), QStringLiteral("45"));
    type(form, QStringLiteral("syshwitmp"), QStringLiteral("Y"));
    // Only the value column can be edited.
    const int r = rowOf(form, QStringLiteral("syexpdays"));
    EXPECT_FALSE(form.grid()->item(r, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(form.grid()->item(r, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(form.edits().size(), 2);
    EXPECT_EQ(stored(QStringLiteral("syexpdays")), before); // nothing is written before OK
    form.okButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(stored(QStringLiteral("syexpdays")), QStringLiteral("45"));
    // Table and cache are checked apart: a save that wrote systun but left the cache alone would
    // pass the line above and fail here.
    EXPECT_EQ(settingValue(QStringLiteral("syexpdays")), QStringLiteral("45"));
    EXPECT_EQ(settingValue(QStringLiteral("syshwitmp")), QStringLiteral("Y"));
}

TEST_P(SettingsFormTest, AFailedSaveLeavesEveryValueAsItWas)
{
    SettingsForm form;
    type(form, QStringLiteral("syexpdays"), QStringLiteral("45"));
    type(form, QStringLiteral("syshwitmp"), QStringLiteral("Y"));
    // Still the stored value and not the 45 just typed, as typing writes nothing to the table.
    const QString before = stored(QStringLiteral("syexpdays"));
    // Another PC resets one of the settings while the screen is open: it is no longer registered here.
    conn().execute(QStringLiteral("delete from systun where code = ?"), {QStringLiteral("syshwitmp")});
    reloadTunVars(&conn());
    prompt.expectMessage(QStringLiteral("syshwitmp"));
    form.okButton()->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    // syexpdays had nothing wrong with it, yet 45 must not be stored, because syshwitmp in the
    // same save was refused. A save is all or nothing, in the table and in the cache.
    EXPECT_EQ(stored(QStringLiteral("syexpdays")), before);
    EXPECT_EQ(settingValue(QStringLiteral("syexpdays")), before);
    // The typed values stay on the screen to be saved again or cancelled.
    EXPECT_EQ(form.edits().size(), 2);
}

TEST_P(SettingsFormTest, SecretsAreNotListedAndAPrefixSelectsItsSettings)
{
    // A value left in the old password setting by an earlier version of the program.
    conn().execute(QStringLiteral("update systun set ") +
                       conn().dialect().quoteIdent(QStringLiteral("value")) +
                       QStringLiteral(" = ? where code = ?"),
                   {QStringLiteral("secret1"), QStringLiteral("sypass")});
    SettingsForm all;
    // A well filled grid shows that sypass is missing because it is left out, not because nothing
    // was loaded.
    EXPECT_GT(all.grid()->rowCount(), 50);
    EXPECT_LT(rowOf(all, QStringLiteral("sypass")), 0);
    // The value is looked for in every row, so it would also be caught under another code.
    for (int r = 0; r < all.grid()->rowCount(); ++r)
        EXPECT_NE(all.grid()->item(r, 2)->text(), QStringLiteral("secret1"));

    // The first part of the filter is a code pattern ending in %, the second a list of single
    // codes, empty here.
    SettingsForm sale(TunFilter{QStringLiteral("syis%"), {}});
    // With no rows the loop below would check nothing and pass.
    ASSERT_GT(sale.grid()->rowCount(), 0);
    for (int r = 0; r < sale.grid()->rowCount(); ++r)
        EXPECT_TRUE(sale.grid()->item(r, 0)->text().startsWith(QStringLiteral("syis"), Qt::CaseInsensitive));
    EXPECT_LT(rowOf(sale, QStringLiteral("syexpdays")), 0);
}

// The entry the bill-form settings window uses: exactly the codes its form reads, and the cache follows.
TEST_P(SettingsFormTest, TheSettingsGridOnAFormsOwnCodes)
{
    // The handler is set before showTunForm opens the window. It does the user's part while the
    // window is open and hands back the form's result.
    prompt.expectModal(QStringLiteral("systune"), [](QObject *o) {
        auto *form = qobject_cast<SettingsForm *>(o);
        QStringList codes;
        for (int r = 0; r < form->grid()->rowCount(); ++r)
            codes << form->grid()->item(r, 0)->text().trimmed().toLower();
        codes.sort();
        // Codes are lowered and sorted first, so neither the grid's row order nor the upper-case
        // SYCURRCOMM in the filter matters. Both rows then get "N", so it does not matter which
        // code stands in which.
        EXPECT_EQ(codes, (QStringList{QStringLiteral("sycurrcomm"), QStringLiteral("syspayallw")}));
        form->grid()->item(0, 2)->setText(QStringLiteral("N"));
        form->grid()->item(1, 2)->setText(QStringLiteral("N"));
        form->okButton()->click();
        return form->result();
    });
    showTunForm(TunFilter{{}, {QStringLiteral("syspayallw"), QStringLiteral("SYCURRCOMM")}});
    EXPECT_EQ(settingValue(QStringLiteral("sycurrcomm")), QStringLiteral("N"));
    EXPECT_EQ(settingValue(QStringLiteral("syspayallw")), QStringLiteral("N"));
}

TEST_P(SettingsFormTest, FindAndNextSearchEveryColumnIgnoringCase)
{
    SettingsForm form;
    form.findBox()->setText(QStringLiteral("SYEXPDAYS"));
    form.findButton()->click();
    EXPECT_EQ(form.grid()->currentRow(), rowOf(form, QStringLiteral("syexpdays")));
    prompt.expectMessage(QStringLiteral("Value not found"));
    form.findBox()->setText(QStringLiteral("no such text anywhere"));
    // The row found before is kept to show that a search without a match leaves the current row
    // alone.
    const int row = form.grid()->currentRow();
    form.nextButton()->click();
    EXPECT_EQ(form.grid()->currentRow(), row);
}

// Typing on a value edits that value, though other rows' values start with the letters typed; Find hands the
// keyboard to the row it found, and typing there edits its value. OK saves that one setting.
TEST_P(SettingsFormTest, TypingOnAValueEditsThatValueAlsoAfterFind)
{
    const struct {
        const char *what;
        bool throughFind;
    } cases[] = {{"on the row", false}, {"after Find", true}};
    for (const auto &c : cases) {
        SettingsForm form;
        test::showActive(&form);
        const int row = rowOf(form, QStringLiteral("sygnappac"));
        ASSERT_GE(row, 0);
        if (c.throughFind) {
            form.findBox()->setFocus();
            // The closing \r is Enter in the find box, which starts the search without the Find
            // button.
            test::typeKeys(form.findBox(), QStringLiteral("SYGNAPPAC\r"));
        } else {
            form.grid()->setFocus();
            form.grid()->setCurrentCell(row, 2);
        }
        // After Find the focus must have left the find box, or the letters typed next would land
        // there.
        EXPECT_EQ(QApplication::focusWidget(), form.grid()) << c.what;
        EXPECT_EQ(form.grid()->currentRow(), row) << c.what;
        // Many values start with N: the letters must land in this row's value, not find another row.
        test::typeKeys(nullptr, QStringLiteral("NEW PHARMA\r"));
        const QList<TunEdit> edits = form.edits();
        ASSERT_EQ(edits.size(), 1) << c.what;
        EXPECT_EQ(edits.first().code.trimmed().toLower(), QStringLiteral("sygnappac")) << c.what;
        EXPECT_EQ(edits.first().value, QStringLiteral("NEW PHARMA")) << c.what;
        form.okButton()->click();
        EXPECT_EQ(settingValue(QStringLiteral("sygnappac")), QStringLiteral("NEW PHARMA")) << c.what;
        // The stored value is changed back because both cases share one database. Otherwise the
        // second would start with NEW PHARMA already stored, and the check after its OK could pass
        // without a save.
        setSettingValue(QStringLiteral("sygnappac"), QStringLiteral("SELF"), &conn());
    }
}

// A setting that holds a number is edited in the grid as such a box: what is typed shows as typed, and a
// text that is no such number is refused in words at Enter and at OK, the editor kept open with it
// selected and the setting stored as it was; a number it holds is stored as typed.
TEST_P(SettingsFormTest, ANumberSettingsValueIsRefusedUnlessItIsSuchANumber)
{
    SettingsForm form(TunFilter{QStringLiteral("sy%"), {}});
    test::showActive(&form);
    const QString before = stored(QStringLiteral("synolpp"));
    const int row = rowOf(form, QStringLiteral("synolpp"));
    ASSERT_GE(row, 0);
    form.grid()->setFocus();
    form.grid()->setCurrentCell(row, 2);
    // Only a piece of the message, from the code in brackets to the allowed range.
    const QString refusal = QStringLiteral("(synolpp)\" holds a whole number from 1 to 999");
    // Each text fails in its own way: letters, a fraction with point or comma, a negative, 0 and
    // 1000 just outside the two ends of the range, and a number too large for a signed 64-bit
    // integer.
    for (const char *typed : {"abc", "1.5", "-3", "1,5", "0", "1000", "12345678901234567890"}) {
        SCOPED_TRACE(typed);
        test::typeKeys(nullptr, QLatin1String(typed));
        // The grid had the focus at first; the first key typed opens the cell's editor, which then
        // holds it.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // From the second text on, the editor is still open with the refused text selected, so
        // typing replaces it: "1.5" must show, not "abc1.5".
        EXPECT_EQ(editor->text(), QLatin1String(typed));
        prompt.expectMessage(refusal);
        test::typeKeys(nullptr, QStringLiteral("\r"));
        // Checked after Enter and again after OK, so that each of the two must raise the refusal
        // itself.
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->selectedText(), QLatin1String(typed));
        prompt.expectMessage(refusal);
        form.okButton()->click();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_NE(form.result(), QDialog::Accepted);
        EXPECT_EQ(stored(QStringLiteral("synolpp")), before);
        // The refused text lives only in the editor; the cell under it keeps the old value.
        EXPECT_EQ(form.grid()->item(row, 2)->text(), before);
    }
    // Replaces the last refused text, which is still selected in the open editor, and Enter
    // accepts it.
    test::typeKeys(nullptr, QStringLiteral("60\r"));
    form.okButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(stored(QStringLiteral("synolpp")), QStringLiteral("60"));
}

TEST_P(SettingsFormTest, GeneralTuningWritesItsThreeSwitches)
{
    GeneralTuningForm form;
    // The box must start unticked, or ticking it would be no change and the "Y" below would prove
    // nothing.
    EXPECT_FALSE(form.paymentBox()->isChecked());
    form.paymentBox()->setChecked(true);
    form.newBatchBox()->setChecked(true);
    prompt.expectMessage(QStringLiteral("Entries Saved"));
    form.okButton()->click();
    EXPECT_EQ(stored(QStringLiteral("syspayallw")), QStringLiteral("Y"));
    // This switch was not touched in the test and must read "N" beside the two that were ticked.
    EXPECT_EQ(stored(QStringLiteral("GenItemman")), QStringLiteral("N"));
    EXPECT_EQ(stored(QStringLiteral("Usetribat")), QStringLiteral("Y"));
    EXPECT_TRUE(settingOn(QStringLiteral("Usetribat")));
}

TEST_P(SettingsFormTest, RegionalSettingsKeepTypedTextsAndNormaliseTheSwitches)
{
    setSettingValue(QStringLiteral("syFDate"), QStringLiteral(" a "));
    RegionalSettingsForm form;
    EXPECT_EQ(form.dateFormatBox()->currentIndex(), 1); // " a " reads as American
    EXPECT_EQ(form.currencyNameBox()->currentText(), QStringLiteral("Rupees"));
    form.currencyNameBox()->setCurrentText(QStringLiteral(" Dinar "));
    // Not one of the offered styles, to see what is stored for a text the form does not know.
    form.commaStyleBox()->setCurrentText(QStringLiteral("whatever"));
    prompt.expectMessage(QStringLiteral("Entries Saved"));
    form.okButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The currency name is free text and keeps its blanks. The switches are brought to one letter:
    // " a " is stored as "A" though its box was not touched, and "whatever" as "Y".
    EXPECT_EQ(stored(QStringLiteral("sycurrsname")), QStringLiteral(" Dinar "));
    EXPECT_EQ(stored(QStringLiteral("syFDate")), QStringLiteral("A"));
    EXPECT_EQ(stored(QStringLiteral("sycurrcomm")), QStringLiteral("Y"));
}

TEST_P(SettingsFormTest, ARegionalControlWhoseSettingIsMissingIsHiddenAndNotWritten)
{
    conn().execute(QStringLiteral("delete from systun where code = ?"), {QStringLiteral("sycurrsymb")});
    reloadTunVars(&conn());
    RegionalSettingsForm form;
    // isHidden is asked because the form is never shown: isVisible would be false for every
    // control on it.
    EXPECT_TRUE(form.currencySymbolBox()->isHidden());
    prompt.expectMessage(QStringLiteral("Entries Saved"));
    form.okButton()->click();
    // The save goes through for the other settings, and must not create the missing row again.
    EXPECT_EQ(stored(QStringLiteral("sycurrsymb")), QStringLiteral("<none>"));
}

DRAV_DB_TEST_KINDS(SettingsFormTest);
