// The sale and purchase settings screen, the bill forms' settings hub and the regional settings.
#include "UiTest.h"
#include "ui_picklist/PickFixture.h"

#include "admin/forms/SettingsCommands.h"
#include "admin/forms/SettingsDialogs.h"
#include "admin/forms/SettingsHubForm.h"
#include "admin/forms/SettingsScreenForm.h"
#include "admin/settings/SettingsScreen.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/format/AmountWords.h"
#include "core/formstate/NamedForms.h"
#include "core/settings/NumberSettings.h"
#include "masters/forms/MasterForm.h"
#include "masters/master/MasterOpeners.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// The helpers read the settings table straight from the database, so a test can hold what is
// stored against what the form or settingValue reports.
class SettingsScreen : public PickTest {
protected:
    QStringList snapshot()
    {
        QStringList rows;
        SqlResult q = conn().run(QStringLiteral("select code, value from systun"));
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        // The query asks for no order and the database promises none. Sorting lets two snapshots
        // be compared as plain lists, so any changed, added or lost row shows.
        rows.sort();
        return rows;
    }
    QCheckBox *box(SettingsScreenForm &f, const char *name)
    {
        return qobject_cast<QCheckBox *>(f.control(QLatin1String(name)));
    }
    QString stored(const char *code)
    {
        SqlResult q =
            conn().run(QStringLiteral("select value from systun where code = ?"), {QLatin1String(code)});
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    // Makes the database refuse any change of one setting's row.
    void refuseUpdatesOf(const QString &code)
    {
        // The two databases write triggers differently: SQLite takes the body inline, the other
        // branch needs a separate function. The refusal fires on UPDATE, so the setting must
        // already have its row.
        if (conn().isSqliteDb()) {
            // The code is put into the text with arg because a trigger definition takes no bound
            // parameters. ABORT fails the statement with the word "refused", which the test then
            // expects in the message.
            conn().execute(
                QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON systun WHEN NEW.code = '%1' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(code));
            return;
        }
        conn().execute(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                      "'refused'; END $$ LANGUAGE plpgsql"));
        // FOR EACH ROW is needed because the WHEN condition reads NEW, which a statement-level
        // trigger does not have.
        conn().execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON systun FOR EACH ROW WHEN (NEW.code = "
                           "'%1') EXECUTE FUNCTION refuse()")
                .arg(code));
    }
};

} // namespace

// A setting that the screen reads one way and writes another would show here as a changed row
// after a save in which nothing was touched.
TEST_P(SettingsScreen, AFreshDatabaseShowsTheRegisteredSettingsAndAnUnchangedSaveChangesNothing)
{
    SettingsScreenForm f;
    // The three figures hang together: 111 shown and 32 hidden make the 143 bound controls. Adding
    // a control to the list means changing the total and one of the other two.
    EXPECT_EQ(settingsScreenControls().size(), 143);
    EXPECT_EQ(f.shownCount(), 111);
    EXPECT_EQ(f.hiddenCount(), 32);
    EXPECT_TRUE(f.control(QStringLiteral("txtsuppl"))->isHidden());
    EXPECT_FALSE(f.control(QStringLiteral("Chkautobatch"))->isHidden());
    EXPECT_EQ(f.pages()->count(), 10);
    // The registered defaults: "D" purchase format, "S" sale format.
    EXPECT_EQ(f.saleFormatBox()->currentIndex(), 0);
    EXPECT_EQ(f.purchaseFormatBox()->currentText(), "Standard Dos Printing (D)");

    // Taken after the form is built, so the comparison covers the save alone and not anything done
    // while opening.
    const QStringList before = snapshot();
    prompt.expectMessage(QStringLiteral("Entries Saved"));
    EXPECT_TRUE(f.save());
    EXPECT_EQ(snapshot(), before);
}

// A setting that holds a number is set in a box holding what it holds: a text that is no such number is
// refused in words at the save, with the setting stored as it was; one within it is stored as typed.
TEST_P(SettingsScreen, TheNumberSettingsHoldWhatTheSettingHolds)
{
    SettingsScreenForm f;
    showActive(&f);
    // Checks agreement in both directions for every bound control: the box is numeric, and its
    // kind is Number, exactly when settingNumber knows the code. A control that is no NumberBox
    // gives a null cast and counts as not numeric.
    for (const BoundControl &c : settingsScreenControls()) {
        const auto *number = qobject_cast<NumberBox *>(f.control(QLatin1String(c.name)));
        EXPECT_EQ(number && number->isNumeric(), settingNumber(QLatin1String(c.code)).has_value()) << c.name;
        EXPECT_EQ(c.kind == BoundKind::Number, settingNumber(QLatin1String(c.code)).has_value()) << c.name;
    }
    const struct {
        const char *box;
        const char *code;
        const char *caption;
    } boxes[] = {{"zqTextBox1", "syimdecimal", "Decimal places in qty"},
                 {"txtShowExpiryDays", "syexpdays", "Nearest Expiry Days"}};
    for (const auto &b : boxes) {
        auto *box = qobject_cast<QLineEdit *>(f.control(QLatin1String(b.box)));
        ASSERT_NE(box, nullptr);
        // The value before any typing; each refused save below must leave the setting equal to it.
        const QString stored = settingValue(QLatin1String(b.code));
        // One text for each way to fail: letters, a fraction, a negative, a comma, and a number
        // too large even for a signed 64-bit integer, whose limit is about 9.2 times ten to the
        // eighteenth.
        for (const char *typed : {"-abc12345678901234567890", "1.5", "-3", "1,5", "12345678901234567890"}) {
            SCOPED_TRACE(std::string(b.box) + " " + typed);
            // A line edit selects its whole text when focus arrives by Tab, so the first text
            // replaces the stored value. On later rounds the refused text is still selected and is
            // replaced in the same way.
            box->setFocus(Qt::TabFocusReason);
            typeKeys(box, QLatin1String(typed));
            // The box takes every key as typed; the text is judged at the save.
            EXPECT_EQ(box->text(), QLatin1String(typed));
            // The expected text stops after "from", so the test does not depend on the limits that
            // follow it.
            prompt.expectMessage(
                QStringLiteral("\"%1\" holds a whole number from ").arg(QLatin1String(b.caption)));
            EXPECT_FALSE(f.save());
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_EQ(box->selectedText(), QLatin1String(typed));
            EXPECT_EQ(settingValue(QLatin1String(b.code)), stored);
        }
        // Replaces the selected bad text with a valid one. Without it the second box's saves would
        // also meet the first box's bad text, and the message might name the wrong setting.
        typeKeys(box, QStringLiteral("7"));
    }
    prompt.expectMessage(QStringLiteral("Entries Saved"));
    EXPECT_TRUE(f.save());
    EXPECT_EQ(settingValue(QStringLiteral("syimdecimal")), "7");
    EXPECT_EQ(settingValue(QStringLiteral("syexpdays")), "7");
}

// The save has to be all or nothing: the accepted change to the decimals must be undone when a
// later setting is refused, both in the table and in the values held in memory.
TEST_P(SettingsScreen, AFailedWriteLeavesTableAndCacheAsTheyWere)
{
    SettingsScreenForm f;
    // The first control is changed, the last refused.
    qobject_cast<QLineEdit *>(f.control(QStringLiteral("zqTextBox1")))->setText(QStringLiteral("3"));
    box(f, "Check73")->setChecked(true);
    // The trigger has to be in place before the save and after the form is built, so that the
    // failure falls in the middle of the writes.
    refuseUpdatesOf(QStringLiteral("dntshgrpws"));
    const QStringList before = snapshot();
    prompt.expectMessage(QStringLiteral("refused"));
    EXPECT_FALSE(f.save());
    EXPECT_EQ(snapshot(), before);
    // The box holds 3 at this point, but settingValue must still answer 0. A cache updated ahead
    // of the database would give 3.
    EXPECT_EQ(settingValue(QStringLiteral("syimdecimal")), "0");
    EXPECT_EQ(settingValue(QStringLiteral("dntshgrpws")), "N");
}

TEST_P(SettingsScreen, PrintFormatsAreReadLooselyAndWrittenAsChosenOrTyped)
{
    struct Case {
        const char *stored;
        int entry;        // -1: no entry, the text shown
        const char *text; // what the box shows
        const char *saved;
    };
    // "w" and " W " both find entry 1, so case and outer blanks do not matter in reading, and the
    // save writes a clean "W". "M" matches no entry, so it is shown as text and saved back
    // unchanged.
    const Case cases[] = {{"w", 1, "Standard Windows Printing (W)", "W"},
                          {" W ", 1, "Standard Windows Printing (W)", "W"},
                          {"A", 4, "Windows A5 Print (A)", "A"},
                          {"M", -1, "M", "M"},
                          {"", -1, "", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored before the form is built, because the form reads its settings as it is
        // constructed.
        setSettingValue(QStringLiteral("syisbilltype"), QLatin1String(c.stored), &conn());
        SettingsScreenForm f;
        EXPECT_EQ(f.saleFormatBox()->currentIndex(), c.entry);
        EXPECT_EQ(f.saleFormatBox()->currentText(), QLatin1String(c.text));
        prompt.expectMessage(QStringLiteral("Entries Saved"));
        f.save();
        EXPECT_EQ(stored("syisbilltype"), QLatin1String(c.saved));
    }
    // A typed letter is kept as typed.
    SettingsScreenForm f;
    // setEditText changes the text without choosing an entry. So "a" is saved in lower case,
    // although a stored "A" would have matched entry 4.
    f.saleFormatBox()->setEditText(QStringLiteral("a"));
    prompt.expectMessage(QStringLiteral("Entries Saved"));
    f.save();
    EXPECT_EQ(stored("syisbilltype"), "a");
    // The purchase list has its own letters: "S" is a sale format and finds nothing there.
    EXPECT_EQ(printFormatIndex(purchaseBillFormats(), QStringLiteral("s")), -1);
}

// Some switches decide whether other controls are on or enabled. The rules must hold when the form
// is loaded from stored values, and again when a box is unticked by hand.
TEST_P(SettingsScreen, TheSwitchesThatGovernOthersApplyAsTheScreenOpens)
{
    for (const char *code : {"sysrDRAVcr", "syngtvbill", "syisipd", "syitmdetzu", "linorvikal"})
        setSettingValue(QLatin1String(code), QStringLiteral("Y"), &conn());
    SettingsScreenForm f;
    EXPECT_TRUE(box(f, "Check29")->isChecked());
    // syngtvbill was stored as Y along with the others, yet Check37 opens unticked while Check29
    // is ticked, and the save below stores syngtvbill as N.
    EXPECT_FALSE(box(f, "Check37")->isChecked());
    EXPECT_TRUE(box(f, "Check38")->isEnabled());
    EXPECT_TRUE(f.control(QStringLiteral("Text12"))->isEnabled());
    EXPECT_TRUE(f.control(QStringLiteral("txtorvikdebitledger"))->isEnabled());

    // Unticking the hospital link disables what hangs on it, and keeps its tick.
    box(f, "Check27")->setChecked(false);
    EXPECT_FALSE(box(f, "Check38")->isEnabled());
    EXPECT_TRUE(box(f, "Check38")->isChecked());
    EXPECT_FALSE(f.control(QStringLiteral("Text12"))->isEnabled());
    prompt.expectMessage(QStringLiteral("Entries Saved"));
    f.save();
    EXPECT_EQ(stored("syngtvbill"), "N");
    EXPECT_EQ(stored("syisipd"), "N");
    // Check38 is disabled but keeps its tick, and the save goes by the tick. Turning the link off
    // therefore does not lose the settings beneath it.
    EXPECT_EQ(stored("syitmdetzu"), "Y");
}

// The user level is checked at two points: before the hub opens when the sale form asks for it,
// and at the single buttons when the hub is already open from the purchase form.
TEST_P(SettingsScreen, AUserIsRefusedTheHubFromTheSaleFormAndAtEveryButtonFromThePurchaseForm)
{
    app().userLevel = UserLevel::Manager;
    EXPECT_TRUE(managerMayChangeSettings());

    app().userLevel = UserLevel::User;
    // The sale form asks for the hub by name; a user gets the two messages and no hub.
    prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
    prompt.expectMessage(QStringLiteral("ONLY MANAGER HAVE RIGHT TO ACCESS THIS OPTION"));
    // A bare object with the form's name is enough, since runNamedForm finds the opener by object
    // name.
    QObject standIn;
    standIn.setObjectName(QStringLiteral("frmbillsset"));
    installSettingsForms();
    // True means that an opener was found and run, and it holds for a refused user too; the
    // messages tell the refusal.
    EXPECT_TRUE(runNamedForm(standIn));
    // Openers are registered by name outside the fixture, so they are cleared again; otherwise
    // they would still answer in later tests.
    for (const char *name : {"frmbillsset", "frmmanadatoryfeild", "frmpreviousbillhistory"})
        setNamedFormOpener(QString::fromLatin1(name), {});
    EXPECT_TRUE(prompt.allAnswered());
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<SettingsHubForm *>(w), nullptr);

    // From the purchase form the hub opens for anyone, and each settings button refuses a user.
    SettingsHubForm hub({QStringLiteral("syipdiscper")});
    EXPECT_EQ(hub.keyGrid()->rows(), 27);
    EXPECT_EQ(hub.keyGrid()->textMatrix(2, 0), "F2");
    EXPECT_EQ(hub.keyGrid()->textMatrix(26, 1), "Want to change sale type");
    EXPECT_TRUE(hub.keyGrid()->textMatrix(1, 0).isEmpty());
    for (QPushButton *b : {hub.settingsButton(), hub.tuningButton(), hub.counterButton(),
                           hub.billSeriesButton(), hub.taxSeriesButton()}) {
        SCOPED_TRACE(b->text().toStdString());
        prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
        prompt.expectMessage(QStringLiteral("ONLY MANAGER HAVE RIGHT TO ACCESS THIS OPTION"));
        // Both messages are queued before the click because the refusal runs inside it.
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(prompt.allAnswered());
    }
}

TEST_P(SettingsScreen, TheHubOpensTheSettingsScreenForAManager)
{
    app().userLevel = UserLevel::Manager;
    SettingsHubForm hub;
    // The handler runs while the click is being handled. The cast and the count of 111 show that
    // the full settings screen was opened.
    prompt.expectModal(QStringLiteral("frmtunsettings"), [](QObject *o) {
        auto *screen = qobject_cast<SettingsScreenForm *>(o);
        return screen && screen->shownCount() == 111 ? 1 : 0;
    });
    QTest::mouseClick(hub.settingsButton(), Qt::LeftButton);
    EXPECT_TRUE(prompt.allAnswered());
}

// The bill series and the counters buttons of the hub open their masters as windows beside the others that
// stay until they are closed (the tax invoice's series, in a window of the hub's own, is the next test's).
TEST_P(SettingsScreen, TheHubsMasterButtonsOpenWindowsThatStay)
{
    app().userLevel = UserLevel::Manager;
    SettingsHubForm hub;
    showActive(&hub);
    const struct {
        QPushButton *button;
        bool modal;
    } cases[] = {{hub.billSeriesButton(), false}, {hub.counterButton(), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button->text().toStdString());
        // The windows open beforehand are noted, so that the new master can be told from any that
        // were already there.
        const QWidgetList before = QApplication::topLevelWidgets();
        c.button->setFocus();
        QTest::keyClick(c.button, Qt::Key_Space);
        settle();
        QWidget *opened = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!before.contains(w) && w->isVisible() && w->inherits("drav::MasterForm")) opened = w;
        ASSERT_NE(opened, nullptr);
        // Not modal: the clerk can go back to the hub or another window while the master stays
        // open.
        EXPECT_EQ(opened->isModal(), c.modal);
        // Closed before the next round, so that one button's master is not left open while the
        // other is tested.
        opened->close();
        settle();
    }
}

TEST_P(SettingsScreen, MillionStyleIsStoredAndTheWordsFollowAtOnce)
{
    // Taken before the style changes. The number has to be above a hundred thousand for the styles
    // to differ: 1234567 reads as twelve lakh in one and one million in the other.
    const QString lakh = amtInWords(1234567);
    RegionalSettingsForm f;
    f.commaStyleBox()->setCurrentIndex(1);
    prompt.expectMessage(QStringLiteral("Entries Saved"));
    EXPECT_TRUE(f.save());
    EXPECT_EQ(stored("sycurrcomm"), "N");
    // Asked again in the same run, without reloading anything, so the saved style must already be
    // in force.
    const QString million = amtInWords(1234567);
    EXPECT_NE(lakh, million);
    EXPECT_TRUE(million.contains(QStringLiteral("Million"), Qt::CaseInsensitive)) << million.toStdString();
}

// "Set Bill Series for tax invoice or retail invoice" opens its master in a window of the hub's that stays
// until the clerk leaves it.
TEST_P(SettingsScreen, TheHubsTaxInvoiceSeriesOpensItsMasterInAWindowThatStays)
{
    app().userLevel = UserLevel::Manager;
    SettingsHubForm hub;
    showActive(&hub);
    QString table;
    // Stays at -1 unless the window really runs, so the last check cannot pass by accident.
    int ended = -1;
    prompt.expectModal(QStringLiteral("dbformgrid"), [&](QObject *o) {
        auto *window = qobject_cast<QDialog *>(o);
        const auto *master = o->findChild<MasterForm *>();
        // If either is not found the handler gives up, and the table name and result keep their
        // starting values, which fails the checks below.
        if (!window || !master) return 0;
        table = master->tableName();
        showActive(window);
        // The clerk's Esc leaves the master, and the window with it.
        typeAhead(window, QStringLiteral("\x1b"));
        ended = runForReal(window);
        return ended;
    });
    hub.taxSeriesButton()->setFocus();
    QTest::keyClick(hub.taxSeriesButton(), Qt::Key_Space);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    // Compared in upper case on both sides, so the spelling of the table name does not matter.
    EXPECT_EQ(table.toUpper(), billSetMasterDef().tabname.toUpper());
    EXPECT_EQ(ended, int(QDialog::Accepted)) << "the window ends as its master closes";
}

DRAV_DB_TEST_KINDS(SettingsScreen);
