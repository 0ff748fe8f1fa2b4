/*
 * Works the report window, its dialogs and the style form through the keyboard and checks the
 * result in the viewer, in the stored style row or in the written PDF. A key goes to the widget
 * that has the focus, so a form is shown and made active before keys are sent. Dialogs are
 * answered by functions handed to prompt beforehand, which fill in the dialog and return its
 * result. Messages must likewise be expected before the key that brings them up.
 */
#include "UiTest.h"
#include "ViewerFixture.h"

#include "core/AppState.h"
#include "core/db/DbAccess.h"
#include "core/formstate/ReportColumns.h"
#include "reports/forms/PagedReportForm.h"
#include "reports/forms/ReportStyleForm.h"
#include "reports/forms/ViewerDialogs.h"
#include "support/FileModes.h"
#include "ui/controls/NumberBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// The recordset and the request are members because the viewer's request points at the recordset,
// and both are needed until the form is done with them.
class ViewerForm : public ViewerDbTest {
protected:
    std::shared_ptr<PagedReportViewer> hundredRows()
    {
        insertNumbered(100);
        m_rs = rows();
        PrnColumns cols;
        addPrnCol(cols, QStringLiteral("Code"), QStringLiteral("code"), 6);
        addPrnCol(cols, QStringLiteral("Name"), QStringLiteral("name"), 12);
        m_q = request(m_rs, cols);
        return open(m_q);
    }
    // Sends the key wherever the focus is, so some widget must have it. The wait lets button
    // clicks started by the key finish before the test reads what they did.
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        waitForButtonClicks();
    }
    static QString storedText(const QString &column)
    {
        Recordset rs = openRecordset(QStringLiteral("select * from testfrm"));
        return rs.eof() ? QStringLiteral("<none>") : rs.text(column).trimmed();
    }

    Recordset m_rs;
    ReportRequest m_q;
};

} // namespace

TEST_P(ViewerForm, KeysTurnPagesScrollShowHelpAndEscClosesTheReport)
{
    auto viewer = hundredRows();
    PagedReportForm form(viewer);
    showActive(&form);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Report"));
    key(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(viewer->current(), 1);
    key(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(viewer->current(), 0);
    // On the first page going back has nowhere to go, so a message is expected in place of a turn.
    prompt.expectMessage(QStringLiteral("This is the first page"));
    key(Qt::Key_B, Qt::AltModifier);

    prompt.expectMessage(
        QStringLiteral("Press Alt-{UP} for moving up \r\nPress Alt-{Down} for moving down "));
    key(Qt::Key_F1);
    QScrollBar *vertical = form.scrollArea()->verticalScrollBar();
    // Without something to scroll, the steps below would all stay at 0 and prove nothing.
    ASSERT_GT(vertical->maximum(), 0);
    key(Qt::Key_Down, Qt::AltModifier);
    key(Qt::Key_Down, Qt::AltModifier);
    const int twoSteps = vertical->value();
    EXPECT_GT(twoSteps, 0);
    key(Qt::Key_Down, Qt::AltModifier);
    // Three steps must be one and a half times two steps: if a step were 40, two make 80 and three
    // make 80 x 3 / 2 = 120. So the steps are equal and the end has not been reached.
    EXPECT_EQ(vertical->value(), twoSteps * 3 / 2);
    key(Qt::Key_PageUp);
    EXPECT_EQ(vertical->value(), 0);
    key(Qt::Key_PageDown);
    EXPECT_EQ(vertical->value(), vertical->maximum());

    key(Qt::Key_Escape);
    // Closing is finished by events still waiting, so they are run before the form is looked at.
    settle();
    EXPECT_FALSE(form.isVisible());
    // Closing the window must close the viewer behind it as well.
    EXPECT_TRUE(viewer->closed());
}

TEST_P(ViewerForm, SearchAsksForTheTextAndEscInTheDialogSearchesNothing)
{
    auto viewer = hundredRows();
    PagedReportForm form(viewer);
    showActive(&form);
    // The function plays the user: it gets the dialog as it opens, types into it and returns how
    // it ended.
    prompt.expectModal(QStringLiteral("frmsrchstr"), [](QObject *o) {
        auto *d = qobject_cast<SearchTextDialog *>(o);
        showActive(d);
        typeKeys(d->textBox(), QStringLiteral("r099"));
        d->okButton()->setFocus();
        typeKeys(d->okButton(), QStringLiteral("\r"));
        return d->result();
    });
    key(Qt::Key_S, Qt::AltModifier);
    // R099 lies near the end of the report, and the search has to make the remaining pages to find
    // it.
    EXPECT_TRUE(viewer->report().complete());
    EXPECT_EQ(labelsWith(viewer->report().pages().last(), QStringLiteral("R099")).first().color, 0xFF0000u);

    prompt.expectModal(QStringLiteral("frmsrchstr"), [](QObject *o) {
        auto *d = qobject_cast<SearchTextDialog *>(o);
        showActive(d);
        // The text is typed first and then Esc, so there is something the search could wrongly
        // use.
        typeKeys(d->textBox(), QStringLiteral("r0\x1b"));
        return d->result();
    });
    showActive(&form); // back to the viewer once the dialog has gone
    key(Qt::Key_S, Qt::AltModifier);
    // R001 contains "R0" and would be red if the cancelled text had been searched for.
    EXPECT_EQ(labelsWith(viewer->report().pages().first(), QStringLiteral("R001")).first().color, 0x000000u);
}

TEST_P(ViewerForm, FontsTakeTheChosenSizeAndCancelChangesNothing)
{
    auto viewer = hundredRows();
    PagedReportForm form(viewer);
    showActive(&form);
    prompt.expectModal(QStringLiteral("selfontsize"), [](QObject *o) {
        auto *d = qobject_cast<FontSizeDialog *>(o);
        showActive(d);
        // A font is chosen before Esc, so the cancelled dialog does hold a choice that must be
        // ignored.
        d->choose(QStringLiteral("Courier New"), 14); // what the font dialog would hand back
        typeKeys(nullptr, QStringLiteral("\x1b"));
        return d->result();
    });
    key(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(viewer->report().pages().size(), 1) << "a cancelled choice walks no page";
    // An empty font name on a label means that no font has been set for it.
    EXPECT_TRUE(viewer->currentPage().labels.first().fontName.isEmpty());

    prompt.expectModal(QStringLiteral("selfontsize"), [](QObject *o) {
        auto *d = qobject_cast<FontSizeDialog *>(o);
        showActive(d);
        d->choose(QStringLiteral("Courier New"), 14);
        d->okButton()->setFocus();
        typeKeys(nullptr, QStringLiteral("\r"));
        return d->result();
    });
    showActive(&form);
    key(Qt::Key_F, Qt::AltModifier);
    // The size must be on the pages made by this choice too, not just on the first.
    for (const Page &p : viewer->report().pages())
        EXPECT_EQ(p.labels.last().fontSize, 14);
}

TEST_P(ViewerForm, StyleFormOpensOnCustomSavesTabularAndCancelKeepsTheRow)
{
    {
        ReportStyleForm form;
        showActive(&form);
        // With nothing stored the form starts on Custom, where all four choices are off but free
        // to change and the margins are blank.
        EXPECT_EQ(form.styleList()->currentText(), QStringLiteral("Custom"));
        for (const char *c : {"chkvline", "chkhline", "Chkhglight", "Chkdiff"}) {
            EXPECT_FALSE(form.check(c)->isChecked()) << c;
            EXPECT_TRUE(form.check(c)->isEnabled()) << c;
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(form.margin(i)->text().isEmpty());
        // Tabular from the style list by keys; its choices are fixed, the margins are still typed.
        form.styleList()->setFocus();
        // Home goes to the first style and two steps down reach the third, whatever was selected
        // before.
        QTest::keyClick(form.styleList(), Qt::Key_Home);
        QTest::keyClick(form.styleList(), Qt::Key_Down);
        QTest::keyClick(form.styleList(), Qt::Key_Down);
        EXPECT_EQ(form.styleList()->currentText(), QStringLiteral("Tabular"));
        EXPECT_TRUE(form.check("chkvline")->isChecked());
        EXPECT_FALSE(form.check("chkvline")->isEnabled());
        EXPECT_FALSE(form.button("Cmdrestore")->isEnabled());
        // A margin that is no number within the page is refused in words as the keyboard leaves it and at
        // Ok, kept as typed and selected; nothing is stored.
        const QString refusal =
            QStringLiteral("\"Left margin\" holds a number from 0 to 99 with at most 2 decimal places");
        // The refused texts are, in order: letters after a number, a comma for the point, a number
        // below 0, one far below it with many digits, one above 99, and three decimals.
        for (const char *typed : {"5abc", "1,5", "-3", "-12345678901234567890", "100", "1.555"}) {
            SCOPED_TRACE(typed);
            form.margin(0)->setFocus(Qt::TabFocusReason);
            typeKeys(form.margin(0), QLatin1String(typed));
            // The message is expected twice for a text, once as the focus leaves the box and once
            // at Ok, because Ok must not get past a bad margin.
            prompt.expectMessage(refusal);
            form.margin(2)->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_EQ(QApplication::focusWidget(), form.margin(0));
            // The refused text stays selected, so the next text typed replaces it; the later turns
            // and the good 1.5 below rely on that.
            EXPECT_EQ(form.margin(0)->selectedText(), QLatin1String(typed));
            prompt.expectMessage(refusal);
            form.button("Cmdok")->setFocus();
            typeKeys(nullptr, QStringLiteral("\r"));
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_NE(form.result(), QDialog::Accepted);
            EXPECT_FALSE(reportStyleStored());
        }
        typeKeys(form.margin(0), QStringLiteral("1.5"));
        form.margin(2)->setFocus(Qt::TabFocusReason);
        // Box 0 is the left margin and box 2 the top one, as the values loaded further down show.
        typeKeys(form.margin(2), QStringLiteral("2.5"));
        form.button("Cmdok")->setFocus();
        typeKeys(nullptr, QStringLiteral("\r"));
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // The style is stored by name together with the choices it fixes, so vchk is Y although nobody
    // ticked that box.
    EXPECT_EQ(storedText(QStringLiteral("repstyl")), QStringLiteral("Tabular"));
    EXPECT_EQ(storedText(QStringLiteral("vchk")), QStringLiteral("Y"));
    EXPECT_EQ(storedText(QStringLiteral("lbline")), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(loadReportStyle().leftMargin, 1.5);
    EXPECT_DOUBLE_EQ(loadReportStyle().topMargin, 2.5);
    {
        // A second form reads the stored row. It must show the saved choices and margins, and it
        // opens on Custom even though Tabular was stored.
        ReportStyleForm form;
        showActive(&form);
        EXPECT_EQ(form.styleList()->currentText(), QStringLiteral("Custom"));
        EXPECT_TRUE(form.check("chkvline")->isChecked()) << "reopened on Custom with the stored choices";
        EXPECT_EQ(form.margin(2)->text(), QStringLiteral("2.5"));
        prompt.expectMessage(QStringLiteral("Are you sure you want to restore default settings"), Answer::No);
        form.button("Cmdrestore")->click();
        EXPECT_TRUE(form.check("chkvline")->isChecked()) << "No changes nothing";
        // A change is made after the refused restore, so that Cancel has something to throw away.
        form.check("chkvline")->setChecked(false);
        form.button("Cmdcancel")->setFocus();
        typeKeys(nullptr, QStringLiteral("\r"));
    }
    EXPECT_EQ(storedText(QStringLiteral("vchk")), QStringLiteral("Y")) << "Cancel keeps the stored row";
}

// The report's PDF is its user's alone (mode 0600) under an open umask and the usual one, new or over an
// older Report.pdf that others could read; it holds the report's rows.
TEST_P(ViewerForm, ThePdfIsPrivateWhateverTheUmaskAndTheOlderFile)
{
    const QString path = QDir(appFolder()).filePath(QStringLiteral("Report.pdf"));
    // Each mask is tried with and without an older file. The mask only affects files being
    // created, while a file that exists keeps its mode when it is written over, so the two cases
    // can fail separately.
    for (const mode_t mask : kUmasks) {
        const UmaskScope umask(mask);
        for (const bool older : {false, true}) {
            SCOPED_TRACE((older ? "over an older file, " : "new, ") + umaskName(mask));
            ASSERT_TRUE(placeTarget(path, older));
            auto viewer = hundredRows();
            PagedReportForm form(viewer);
            showActive(&form);
            form.button("Command9")->setFocus();
            // The Space key presses the button that has the focus, and this one writes the PDF.
            QTest::keyClick(form.button("Command9"), Qt::Key_Space);
            // 0600 is octal: read and write for the owner and nothing for the group or others.
            EXPECT_EQ(fileMode(path), 0600);
            QProcess text;
            // The dash makes pdftotext write to its standard output, where the test reads it. The
            // program must be installed; when it can't be started, the assertion on
            // waitForFinished ends the test.
            text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
            ASSERT_TRUE(text.waitForFinished());
            const QString read = QString::fromUtf8(text.readAllStandardOutput());
            EXPECT_TRUE(read.contains(QStringLiteral("R001"))) << read.left(200).toStdString();
            // The next turn inserts R001 to R100 again, so the rows are removed to keep the report
            // from growing with each turn.
            conn().execute(QStringLiteral("delete from rvrows"));
        }
    }
}

DRAV_DB_TEST_KINDS(ViewerForm);
