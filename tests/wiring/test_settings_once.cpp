// The windows that edit one record of the settings are open once at a time in the real program: opened again
// from the menu, the open copy comes to the front, so no copy behind can save its stale boxes over the
// settings another copy saved.
#include "UiTest.h"
#include "WiringFixture.h"

#include "core/db/Connection.h"
#include "reports/forms/HeadFootForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class SettingsOnce : public WiringTest {
protected:
    // The frame's child windows showing a form of that name.
    QList<QWidget *> children(const char *objectName)
    {
        QList<QWidget *> out;
        for (QMdiSubWindow *w : window().mdiArea()->subWindowList())
            if (w->widget() && w->widget()->objectName() == QLatin1String(objectName)) out << w->widget();
        return out;
    }
    QWidget *active()
    {
        QMdiSubWindow *w = window().mdiArea()->activeSubWindow();
        return w ? w->widget() : nullptr;
    }
    void press(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w, key, mods);
        settle();
    }
    QString stored(const QString &column)
    {
        SqlResult r = conn().run(QStringLiteral("select %1 from dravsetvars").arg(column));
        return r.next() ? r.value(0).toString().trimmed() : QStringLiteral("<no row>");
    }
};

struct OnceCase {
    const char *command;
    const char *form;
};

} // namespace

// Each settings window the menu opens, opened a second time over another window: still one copy, and it is
// the window in front.
TEST_P(SettingsOnce, OpenedAgainTheOpenCopyComesToTheFront)
{
    const OnceCase cases[] = {{"mnusetdrav", "frmSettings"},
                              {"mnugenral", "frmsysdravolin"},
                              {"mnusalebill", "bitems"},
                              {"mnudosbillestup", "billpageset"}};
    showActive(&window());
    for (const OnceCase &c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(c.command)));
        settle();
        ASSERT_EQ(children(c.form).size(), 1);
        QWidget *first = children(c.form).first();
        // Another window in front of it, then the menu once more.
        ASSERT_TRUE(window().runCommand(QStringLiteral("mnuledgeraccount")));
        settle();
        ASSERT_NE(active(), first);
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(c.command)));
        settle();
        EXPECT_EQ(children(c.form).size(), 1);
        EXPECT_EQ(active(), first);
        EXPECT_TRUE(first->isAncestorOf(QApplication::focusWidget()));
        window().mdiArea()->closeAllSubWindows();
        settle();
    }
}

// The receipt's settings from the receipt window's "Settings", pressed twice; the bill page setup asked for
// another layout shows that layout in the one window.
TEST_P(SettingsOnce, TheReceiptSettingsAndThePageSetupOpenOnce)
{
    showActive(&window());
    ASSERT_TRUE(window().runCommand(QStringLiteral("mnureceipt")));
    settle();
    ASSERT_EQ(children("frmreceipt").size(), 1);
    auto *settings = children("frmreceipt").first()->findChild<QPushButton *>(QStringLiteral("cmdsettings"));
    ASSERT_NE(settings, nullptr);
    settings->click();
    settle();
    settings->click();
    settle();
    EXPECT_EQ(children("frmreceiptsettings").size(), 1);
    EXPECT_EQ(active(), children("frmreceiptsettings").value(0));

    ASSERT_TRUE(window().runCommand(QStringLiteral("mnudosbillestup")));
    settle();
    ASSERT_TRUE(window().runCommand(QStringLiteral("mnusalerefunprint")));
    settle();
    ASSERT_EQ(children("billpageset").size(), 1);
    EXPECT_EQ(children("billpageset").first()->findChild<QLineEdit *>(QStringLiteral("txtcode"))->text(),
              QStringLiteral("SF"));
}

// The clerk's run: Settings for Chemist Shop opened twice, the series and ledgers typed and saved; the menu
// again shows what was saved, and saving that copy keeps it. No copy with empty boxes is left to blank them.
TEST_P(SettingsOnce, TwoOpeningsOfTheChemistSettingsCannotBlankWhatWasSaved)
{
    showActive(&window());
    ASSERT_TRUE(window().runCommand(QStringLiteral("mnusetdrav")));
    settle();
    ASSERT_TRUE(window().runCommand(QStringLiteral("mnusetdrav")));
    settle();
    ASSERT_EQ(children("frmSettings").size(), 1);
    QWidget *form = children("frmSettings").first();
    const std::pair<const char *, const char *> typed[] = {
        {"cashsalbl", "CS"}, {"crdtsalbl", "CR"}, {"ledac", "CASH"}, {"salac", "SALE"}};
    for (const auto &[column, text] : typed) {
        auto *box = form->findChild<QLineEdit *>(QString::fromLatin1(column));
        ASSERT_NE(box, nullptr) << column;
        box->setFocus();
        typeKeys(box, QString::fromLatin1(text));
    }
    // Opened once more while typing: the same copy, what was typed still in it.
    ASSERT_TRUE(window().runCommand(QStringLiteral("mnusetdrav")));
    settle();
    ASSERT_EQ(children("frmSettings").size(), 1);
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("cashsalbl"))->text(), QStringLiteral("CS"));
    prompt.expectMessage(QStringLiteral("Entries Saved"));
    press(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(children("frmSettings").isEmpty());
    for (const auto &[column, text] : typed)
        EXPECT_EQ(stored(QString::fromLatin1(column)), QString::fromLatin1(text)) << column;

    // The next opening shows the saved row, and its save keeps it.
    ASSERT_TRUE(window().runCommand(QStringLiteral("mnusetdrav")));
    settle();
    ASSERT_EQ(children("frmSettings").size(), 1);
    EXPECT_EQ(children("frmSettings").first()->findChild<QLineEdit *>(QStringLiteral("ledac"))->text(),
              QStringLiteral("CASH"));
    prompt.expectMessage(QStringLiteral("Entries Saved"));
    press(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    for (const auto &[column, text] : typed)
        EXPECT_EQ(stored(QString::fromLatin1(column)), QString::fromLatin1(text)) << column;
}

// The header and footer lines of a report code, asked for from two report windows: one editor.
TEST_P(SettingsOnce, TheHeaderAndFooterOfAReportCodeHaveOneEditor)
{
    QWidget first, second;
    first.show();
    second.show();
    openHeadFootEditor(QStringLiteral("SL"), &first);
    openHeadFootEditor(QStringLiteral("sl"), &second);
    openHeadFootEditor(QStringLiteral("SM"), &second);
    settle();
    int open = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<HeadFootForm *>(w)) ++open;
    EXPECT_EQ(open, 2); // SL once (however it is spelt), SM once
}

// The item master, the ledger master and the settings for billing, each opened twice by its keys with
// another window between: one copy, brought to the front with the keyboard.
TEST_P(SettingsOnce, AMasterOpenedAgainByItsKeyComesToTheFront)
{
    const struct {
        const char *command;
        Qt::Key key; // with Ctrl, or none: by the menu's command
    } cases[] = {
        {"mnuitemmaster", Qt::Key_M}, {"mnuledgeraccount", Qt::Key_L}, {"mnubillsettings", Qt::Key_unknown}};
    showActive(&window());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        const auto open = [&] {
            if (c.key == Qt::Key_unknown)
                ASSERT_TRUE(window().runCommand(QString::fromLatin1(c.command)));
            else
                press(QApplication::focusWidget() ? QApplication::focusWidget() : &window(), c.key,
                      Qt::ControlModifier);
            settle();
        };
        open();
        const int count = int(window().mdiArea()->subWindowList().size());
        QWidget *first = active();
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(window().runCommand(QStringLiteral("mnuVendorwiseitemreport")));
        settle();
        ASSERT_NE(active(), first);
        open();
        EXPECT_EQ(int(window().mdiArea()->subWindowList().size()), count + 1) << "the vendor rates beside it";
        EXPECT_EQ(active(), first);
        EXPECT_TRUE(first->isAncestorOf(QApplication::focusWidget()));
        window().mdiArea()->closeAllSubWindows();
        settle();
    }
}

DRAV_DB_TEST_KINDS(SettingsOnce);
