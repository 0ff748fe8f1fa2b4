/*
 * Tests the small dialogs used around a bill: entering its number, choosing a print format, and
 * editing its narration and comments. A test fills the dialog's public fields, shows it, works it
 * by keys and clicks, and reads the fields back. Accepting writes the result into them, and a
 * cancel leaves what was there. Lists, messages and other dialogs opened on the way are answered
 * by handlers queued on prompt beforehand. The macros behind the Ctrl keys come from a table that
 * the tests fill themselves.
 */
#include "BillFormsFixture.h"
#include "UiTest.h"

#include "billing/forms/BillCommentsForm.h"
#include "billing/forms/SmallBillDialogs.h"
#include "core/rtf/RtfReader.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"
#include "ui/richtext/RichTextForm.h"

#include <QColorDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace drav;
using drav::test::settle;
using drav::test::showActive;
using drav::test::typeKeys;

class SmallDialogsTest : public BillFormsTest {
protected:
    // kind is CTRL or ALT and key a single letter. What descr means depends on the dialog: the
    // narration inserts it as text, the comments dialog takes it as the path of a file to load.
    void addMacro(const QString &kind, const QString &key, const QString &descr)
    {
        conn().execute(QStringLiteral("insert into macrotable (cntrl, mkey, descr) values (?, ?, ?)"),
                       {kind, key, descr});
    }
};

TEST_P(SmallDialogsTest, BillNumberIsLimitedAndCheckedAgainstPurchaseBills)
{
    addBill(QStringLiteral("P1"), QStringLiteral("PU"));
    addBill(QStringLiteral("S1"), QStringLiteral("SA"));
    GetBillNoForm form;
    form.billno = QStringLiteral("12");
    // Set before showing. With "12" in the box only two more characters fit, so of "3456" the 5
    // and the 6 are dropped.
    form.maxbilllen = 4;
    showActive(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Please enter Bill no for"));
    EXPECT_EQ(form.billBox()->text(), QStringLiteral("12"));
    form.billBox()->setFocus();
    QTest::keyClick(form.billBox(), Qt::Key_End); // the clerk goes on after the number shown
    typeKeys(form.billBox(), QStringLiteral("3456"));
    EXPECT_EQ(form.billBox()->text(), QStringLiteral("1234")); // no more than maxbilllen
    // A sale bill number is no purchase bill: the list of purchase bills opens, and Enter takes its choice.
    form.billBox()->setText(QStringLiteral("S1"));
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Select Purchase Bill no "));
        // Two bills are stored, but S1 is a sale bill, so P1 is the only row.
        EXPECT_EQ(f->recordset().recordCount(), 1);
        typeKeys(f->grid(), QStringLiteral("\b\bp\r")); // "S1" finds none of them: erased first
        return f->result();
    });
    // One Enter does everything: it checks the number, opens the list, takes P1 from it and
    // accepts the dialog.
    typeKeys(form.billBox(), QStringLiteral("\r"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.quit);
    EXPECT_EQ(form.billno, QStringLiteral("P1"));
}

TEST_P(SmallDialogsTest, BillNumberEscKeepsTheNumberItCameWith)
{
    addBill(QStringLiteral("P1"), QStringLiteral("PU"));
    GetBillNoForm typed;
    showActive(&typed);
    typed.billBox()->setFocus();
    typeKeys(typed.billBox(), QStringLiteral("p1\r"));
    EXPECT_EQ(typed.billno, QStringLiteral("P1")); // a purchase bill's number is taken as stored, no list

    GetBillNoForm form;
    form.billno = QStringLiteral("OLD");
    showActive(&form);
    // Changes the box only. Esc ends the dialog before the text is copied to billno, so "OLD"
    // survives.
    form.billBox()->setText(QStringLiteral("NEW"));
    QTest::keyClick(form.billBox(), Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(form.quit);
    EXPECT_EQ(form.billno, QStringLiteral("OLD"));
}

TEST_P(SmallDialogsTest, PrintFormatButtonsFollowTheFormatText)
{
    PrintFormatForm form;
    // Parts are separated by "~": the second is the number of choices, followed by a code and a
    // caption for each. Button 0 gets A4 and "Plain paper", button 1 gets DOT and "Dot matrix",
    // and button 2 has no pair and stays hidden.
    form.formatstring = QStringLiteral("x~2~A4~Plain paper~DOT~Dot matrix");
    showActive(&form);
    EXPECT_TRUE(form.button(0)->isVisible());
    EXPECT_TRUE(form.button(1)->isVisible());
    EXPECT_FALSE(form.button(2)->isVisible());
    EXPECT_EQ(form.button(0)->text(), QStringLiteral("Plain paper"));
    EXPECT_EQ(form.button(1)->text(), QStringLiteral("Dot matrix"));
    form.button(1)->setFocus();
    QTest::keyClick(form.button(1), Qt::Key_Space);
    // The result is the code, not the caption on the button.
    EXPECT_EQ(form.billformat, QStringLiteral("DOT"));
    EXPECT_EQ(form.result(), QDialog::Accepted);

    PrintFormatForm closed;
    closed.formatstring = QStringLiteral("x~1~A4~Plain");
    showActive(&closed);
    QTest::keyClick(closed.button(0), Qt::Key_Escape);
    EXPECT_TRUE(closed.billformat.isEmpty());

    // No choice offered: no dialog, no format.
    EXPECT_TRUE(askPrintFormat(QStringLiteral("x~0"), QStringLiteral("Printing Bill")).isEmpty());
    // The count is capped at the three buttons, whatever number the text gives.
    EXPECT_EQ(PrintFormatForm::choiceCount(QStringLiteral("x~7")), 3);
    prompt.expectModal(QStringLiteral("frmprnbill"), [](QObject *o) {
        auto *f = qobject_cast<PrintFormatForm *>(o);
        // The second argument of askPrintFormat becomes the window title.
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Saving Bill"));
        f->button(0)->click();
        return f->result();
    });
    EXPECT_EQ(askPrintFormat(QStringLiteral("x~1~A4~Plain"), QStringLiteral("Saving Bill")),
              QStringLiteral("A4"));
}

TEST_P(SmallDialogsTest, NarrationTakesMacrosAndEnterMovesToOk)
{
    // The leading blank matters: the text is inserted as it stands, so "Paid" becomes "Paid by
    // cheque".
    addMacro(QStringLiteral("CTRL"), QStringLiteral("M"), QStringLiteral(" by cheque"));
    BillNarrationForm form;
    form.textrtf = QStringLiteral("Paid");
    showActive(&form);
    EXPECT_EQ(form.narrationBox()->text(), QStringLiteral("Paid"));
    form.narrationBox()->setFocus();
    // Puts the cursor behind "Paid" without selecting it, so the macro is added at the end and
    // replaces nothing.
    form.narrationBox()->end(false);
    QTest::keyClick(form.narrationBox(), Qt::Key_M, Qt::ControlModifier);
    // The first Enter only moves to OK; it takes a second one there to accept.
    typeKeys(form.narrationBox(), QStringLiteral("\r"));
    EXPECT_TRUE(form.okButton()->hasFocus());
    QTest::keyClick(form.okButton(), Qt::Key_Return);
    EXPECT_FALSE(form.quit);
    EXPECT_EQ(form.textrtf, QStringLiteral("Paid by cheque"));

    BillNarrationForm cancelled;
    cancelled.textrtf = QStringLiteral("Paid");
    showActive(&cancelled);
    cancelled.narrationBox()->setText(QStringLiteral("Changed"));
    cancelled.close();
    EXPECT_TRUE(cancelled.quit);
    EXPECT_EQ(cancelled.textrtf, QStringLiteral("Paid"));
}

TEST_P(SmallDialogsTest, CommentsLoadMacroFilesAndComeBackAsRtf)
{
    const QString path = home() + QStringLiteral("/comment.rtf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1\\ansi Take after food}");
    // Closed before the form reads it, so that the buffered text is really in the file.
    file.close();
    addMacro(QStringLiteral("CTRL"), QStringLiteral("K"), path);
    addMacro(QStringLiteral("ALT"), QStringLiteral("J"), path); // an Alt macro is not a Ctrl one
    // This file is never created, which makes Ctrl+L the failing case: a message appears and the
    // comments stay as they were.
    addMacro(QStringLiteral("CTRL"), QStringLiteral("L"), home() + QStringLiteral("/missing.rtf"));

    BillCommentsForm form;
    form.textrtf = QStringLiteral("Old note");
    showActive(&form);
    EXPECT_EQ(form.header()->toPlainText(), QStringLiteral("Old note"));
    form.header()->setFocus();
    // J exists only as an Alt macro, so Ctrl+J must leave the text alone.
    QTest::keyClick(form.header(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(form.header()->toPlainText(), QStringLiteral("Old note"));
    prompt.expectMessage(QStringLiteral("cannot be opened"));
    QTest::keyClick(form.header(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(form.header()->toPlainText(), QStringLiteral("Old note"));
    QTest::keyClick(form.header(), Qt::Key_K, Qt::ControlModifier);
    // The loaded file replaces the whole text; "Old note" is gone.
    EXPECT_EQ(form.header()->toPlainText(), QStringLiteral("Take after food"));

    // The colour goes to the selected text.
    form.header()->selectAll();
    prompt.expectModal(QStringLiteral("cd1"), [](QObject *o) {
        auto *d = qobject_cast<QColorDialog *>(o);
        d->setCurrentColor(Qt::red);
        d->accept();
        return d->result();
    });
    // The click returns only after the handler has accepted the colour, so the format can be
    // checked straight away.
    form.colorButton()->click();
    EXPECT_EQ(form.header()->textCursor().charFormat().foreground().color(), QColor(Qt::red));

    // "Change Comments" hands the text to the rich-text editor and takes back what it gives.
    prompt.expectModal(QStringLiteral("frmRichtxt"), [](QObject *o) {
        auto *editor = qobject_cast<RichTextForm *>(o);
        // The editor's text box is looked up by its object name, so renaming that widget breaks
        // this test.
        editor->findChild<QTextEdit *>(QStringLiteral("RTB1"))->setPlainText(QStringLiteral("Edited note"));
        editor->ok();
        return editor->result();
    });
    form.changeButton()->click();
    EXPECT_EQ(form.header()->toPlainText(), QStringLiteral("Edited note"));

    QTest::keyClick(form.okButton(), Qt::Key_Return);
    EXPECT_FALSE(form.quit);
    // The comments went in as plain text but come back as RTF. The comparison below therefore goes
    // through rtfPlainText, with outer white space trimmed.
    EXPECT_TRUE(isRtfText(form.textrtf));
    EXPECT_EQ(rtfPlainText(form.textrtf).trimmed(), QStringLiteral("Edited note"));
}

TEST_P(SmallDialogsTest, CommentsEscKeepsTheOldComments)
{
    BillCommentsForm form;
    form.textrtf = QStringLiteral("{\\rtf1 Old}");
    showActive(&form);
    form.header()->setPlainText(QStringLiteral("New"));
    QTest::keyClick(form.header(), Qt::Key_Escape);
    EXPECT_TRUE(form.quit);
    // The stored text is exactly the one passed in, not the same words written out again as new
    // RTF.
    EXPECT_EQ(form.textrtf, QStringLiteral("{\\rtf1 Old}"));
}

DRAV_DB_TEST_KINDS(SmallDialogsTest);
