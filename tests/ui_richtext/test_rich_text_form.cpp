/*
 * Tests the editor form as a user meets it: accepting and cancelling, the list of details, finding
 * and replacing, inserting blanks, and formatting. Tests that go through editRichText queue a
 * handler on prompt, which gets the live form, works on it and returns the dialog result. The
 * others hold the form themselves and look at the box, or at txtrtf after F8. Where a test fills
 * fields such as maxwid, det or colldetcap, it does so before calling setCaption, and reads the
 * width and the list afterwards.
 */
#include "RichTextFixture.h"

#include "FixtureFiles.h"

#include "core/rtf/RtfReader.h"
#include "core/rtf/RtfWriter.h"
#include "ui/richtext/EditRichText.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>

using namespace drav;
using namespace drav::test;

class RichTextFormTest : public RichTextTest {};

TEST_P(RichTextFormTest, BoldingAWordIsKeptThroughOkAndReopening)
{
    prompt.expectModal(QStringLiteral("frmRichtxt"), [](QObject *o) {
        auto &form = *qobject_cast<RichTextForm *>(o);
        form.show();
        selectByKeys(form, 5, 8); // "two"
        QTest::keyClick(editor(form), Qt::Key_B, Qt::ControlModifier);
        QTest::keyClick(editor(form), Qt::Key_F8);
        // F8 has already set the form's result, and returning it lets editRichText see the dialog
        // as accepted.
        return form.result();
    });
    const QString edited = editRichText(fixture("stored_comment.rtf"), QStringLiteral("Rich Text Box"));
    // The whole RTF is compared, so a change in how the writer orders or spaces its control words
    // fails here too.
    EXPECT_EQ(edited, fixture("stored_comment_bold.rtf"));

    prompt.expectModal(QStringLiteral("frmRichtxt"), [](QObject *o) {
        auto &form = *qobject_cast<RichTextForm *>(o);
        EXPECT_EQ(editor(form)->toPlainText(), "Take two tablets daily.");
        EXPECT_EQ(formatAt(form, 5).fontWeight(), QFont::Bold);
        // Character 4 is the blank before "two"; the bold must not spread to it.
        EXPECT_EQ(formatAt(form, 4).fontWeight(), QFont::Normal);
        QTest::keyClick(editor(form), Qt::Key_Escape);
        return form.result();
    });
    EXPECT_EQ(editRichText(edited, QStringLiteral("Rich Text Box")), edited);
}

TEST_P(RichTextFormTest, ExitReturnsTheTextAsItCameIn)
{
    // Not even the underline grouping is applied when nothing was accepted.
    const QString stored = QStringLiteral("{\\rtf1 \\ul old\\ulnone  text\\par}");
    prompt.expectModal(QStringLiteral("frmRichtxt"), [](QObject *o) {
        auto &form = *qobject_cast<RichTextForm *>(o);
        QTest::keyClicks(editor(form), "changed ");
        click(form, "cmdcancel");
        // The form's own txtrtf has to stay untouched as well, not just the value that
        // editRichText returns.
        EXPECT_EQ(form.txtrtf, QStringLiteral("{\\rtf1 \\ul old\\ulnone  text\\par}"));
        return form.result();
    });
    EXPECT_EQ(editRichText(stored, QStringLiteral("Rich Text Box")), stored);
}

TEST_P(RichTextFormTest, OkOnBlanksGivesAnEmptyTextButALineBreakIsText)
{
    auto form = open();
    // With maxwid left unset the form takes the widest editing width.
    EXPECT_EQ(form->editWidthTwips(), 10200);
    EXPECT_FALSE(form->detcapvisible);
    QTest::keyClick(editor(*form), Qt::Key_F8);
    EXPECT_EQ(form->txtrtf, "");

    form = open(QStringLiteral("{\\rtf1 x\\par}"));
    // Typing over the full selection leaves three blanks and nothing else, which is stored as an
    // empty string and not as an RTF document without visible text.
    editor(*form)->selectAll();
    QTest::keyClicks(editor(*form), "   ");
    QTest::keyClick(editor(*form), Qt::Key_F8);
    EXPECT_EQ(form->txtrtf, "");

    form = open();
    QTest::keyClick(editor(*form), Qt::Key_Return);
    QTest::keyClick(editor(*form), Qt::Key_F8);
    // One Return makes two empty paragraphs, and their plain text is the line break between them.
    EXPECT_EQ(rtfPlainText(form->txtrtf), "\n");
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_P(RichTextFormTest, TypedTextTakesTheEditorsDefaultFont)
{
    auto form = open();
    QTest::keyClicks(editor(*form), "Rx");
    QTest::keyClick(editor(*form), Qt::Key_F8);
    // Pins the complete output for plain typing: Arial as font 0 and \fs20, which is 10 points.
    EXPECT_EQ(form->txtrtf,
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\n"
              "\\viewkind4\\uc1\\pard\\f0\\fs20 Rx\\par\n}\n");
}

TEST_P(RichTextFormTest, OpenerShowsDetailsOnlyWhenAsked)
{
    RichTextExtras extras;
    extras.details = QStringList{QStringLiteral("{\\rtf1 Haemoglobin\\par}")};
    extras.captions = QStringList{QStringLiteral("Hb")};
    extras.testCode = QStringLiteral("T01");
    // Both passes hand over the same details, so detcapvisible is true in each; only the frame and
    // the update button follow the show argument.
    for (const bool show : {false, true}) {
        prompt.expectModal(QStringLiteral("frmRichtxt"), [show](QObject *o) {
            auto &form = *qobject_cast<RichTextForm *>(o);
            EXPECT_EQ(form.windowTitle(), "Header For Receipt in Windows Printing");
            EXPECT_TRUE(form.detcapvisible);
            // isHidden tells whether the widget itself was hidden, whereas isVisible would also
            // depend on the form being on screen.
            EXPECT_EQ(!control<QWidget>(form, "Frame4")->isHidden(), show);
            EXPECT_EQ(!control<QWidget>(form, "cmdUpdate")->isHidden(), show);
            EXPECT_EQ(control(form, "Command1")->text(), "Hb");
            return int(QDialog::Rejected);
        });
        editRichText(QStringLiteral("x"), QStringLiteral("Header For Receipt in Windows Printing"), show,
                     extras);
    }
}

TEST_P(RichTextFormTest, EditingWidthIsLimited)
{
    // Widths are held between 2000 and 10200 twips: 15000 comes down to 10200, 500 goes up to
    // 2000, and 2001 passes unchanged.
    const std::pair<double, int> cases[] = {{15000, 10200}, {2000, 2000}, {500, 2000}, {2001, 2001}};
    for (const auto &[given, width] : cases) {
        RichTextForm form;
        form.maxwid = given;
        form.setCaption(QStringLiteral("Rich Text Box"));
        EXPECT_EQ(form.editWidthTwips(), width) << given;
    }
}

TEST_P(RichTextFormTest, DetailsWithVisibleTextAreListed)
{
    RichTextForm form;
    // This text holds only formatting and an empty paragraph, so it gets no row in the list.
    form.det[0] = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\par}");
    form.det[2] = QStringLiteral("{\\rtf1 Normal range 4-11\\par}");
    // A blank caption counts as none, and the row shows the detail's number instead: index 2 is
    // listed as "3".
    form.detcap[2] = QStringLiteral("   ");
    form.colldetcap =
        QList<RtfCaption>{{QStringLiteral("{\\rtf1 \\b Fasting\\b0\\par}"), QStringLiteral("  Sugar ")}};
    form.setCaption(QStringLiteral("Rich Text Box"));
    EXPECT_TRUE(form.detcapvisible);
    auto *grid = form.findChild<QTableWidget *>(QStringLiteral("fg1"));
    // The rows are det[2], the "Sugar" entry with its caption trimmed, and an empty last row.
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(0, 0)->text(), "3");
    EXPECT_EQ(grid->item(1, 0)->text(), "Sugar");

    form.show();
    // Making a row current loads its text into Detailtxt, from where the button copies it into the
    // editor with its formats.
    grid->setCurrentCell(1, 0);
    EXPECT_EQ(form.findChild<QTextEdit *>(QStringLiteral("Detailtxt"))->toPlainText(), "Fasting");
    click(form, "Cmdcopydetail");
    EXPECT_EQ(editor(form)->toPlainText(), "Fasting");
    EXPECT_EQ(formatAt(form, 0).fontWeight(), QFont::Bold);
    grid->setCurrentCell(2, 0); // the empty last row copies nothing
    click(form, "Cmdcopydetail");
    EXPECT_EQ(editor(form)->toPlainText(), "Fasting");
}

TEST_P(RichTextFormTest, FindNextSearchesForwardAndWrapsOnlyFromTheEnd)
{
    auto form = open(QStringLiteral("one two one two"));
    auto *find = control<QLineEdit>(*form, "txtfind");
    QTest::keyClicks(find, "two");
    setCaret(*form, 0);
    const auto selection = [&] {
        return std::pair(editor(*form)->textCursor().selectionStart(),
                         editor(*form)->textCursor().selectionEnd());
    };
    click(*form, "cmdfind");
    // In "one two one two" the matches lie at 4 to 7 and 12 to 15, and 15 is also the end of the
    // text.
    EXPECT_EQ(selection(), std::pair(4, 7));
    click(*form, "cmdfind");
    EXPECT_EQ(selection(), std::pair(12, 15));
    click(*form, "cmdfind"); // the match ends the text: the search starts again at the beginning
    EXPECT_EQ(selection(), std::pair(4, 7));
    // From 13 only "wo" is left, so there is no match. The search starts over only when the
    // selection already ends the text, which is not the case here.
    setCaret(*form, 13);
    click(*form, "cmdfind"); // nothing further on: the caret stays
    EXPECT_EQ(selection(), std::pair(13, 13));
    // A widget has focus only while its window is active, and an offscreen window may never become
    // active; the second half keeps the check from failing there.
    EXPECT_TRUE(editor(*form)->hasFocus() || !form->isActiveWindow());
}

TEST_P(RichTextFormTest, FindOptions)
{
    auto form = open(QStringLiteral("Twofold two Two"));
    QTest::keyClicks(control<QLineEdit>(*form, "txtfind"), "Two");
    // Check2 asks for whole words, which rules out "Twofold" at 0. Check1 adds matching case,
    // which also rules out "two" at 8 and leaves "Two" at 12.
    control<QCheckBox>(*form, "Check2")->setChecked(true);
    setCaret(*form, 0);
    click(*form, "cmdfind");
    EXPECT_EQ(editor(*form)->textCursor().selectionStart(), 8); // whole word, any case
    control<QCheckBox>(*form, "Check1")->setChecked(true);
    setCaret(*form, 0);
    click(*form, "cmdfind");
    EXPECT_EQ(editor(*form)->textCursor().selectionStart(), 12);
}

TEST_P(RichTextFormTest, ReplaceChangesOnlyTheSelection)
{
    auto form = open(QStringLiteral("one two one"));
    auto *replaceButton = control(*form, "cmdreplace");
    EXPECT_FALSE(replaceButton->isEnabled());
    QTest::keyClicks(control<QLineEdit>(*form, "txtfind"), "one");
    EXPECT_TRUE(replaceButton->isEnabled());

    prompt.expectMessage(QStringLiteral("Please enter text to be replaced with."));
    click(*form, "cmdreplace"); // no replacement text: the message even without a selection
    EXPECT_TRUE(prompt.allAnswered());

    QTest::keyClicks(control<QLineEdit>(*form, "txtreplace"), "three");
    setCaret(*form, 2);
    click(*form, "cmdreplace"); // nothing selected: nothing happens
    EXPECT_EQ(editor(*form)->toPlainText(), "one two one");
    // Starting at 2 skips the "one" at 0, so the search selects the one at 8. Only that one may
    // change.
    setCaret(*form, 2);
    click(*form, "cmdfind");
    click(*form, "cmdreplace");
    EXPECT_EQ(editor(*form)->toPlainText(), "one two three");
}

TEST_P(RichTextFormTest, F2InsertsTheSetNumberOfBlanks)
{
    // Zero, 10 and text that is no number fall back to 5 blanks. Halves are rounded to the even
    // neighbour, so 2.5 gives 2 while 3.5 gives 4; ordinary rounding would give 3 for the first.
    const std::pair<const char *, int> cases[] = {{"0", 5}, {"10", 5},  {"text", 5},
                                                  {"3", 3}, {"2.5", 2}, {"3.5", 4}};
    for (const auto &[spaces, blanks] : cases) {
        auto form = open(QStringLiteral("ab"));
        QLineEdit *box = control<QLineEdit>(*form, "zqspaces");
        // The box may already hold a value, and typed digits would be added to it.
        box->clear();
        QTest::keyClicks(box, spaces);
        selectByKeys(*form, 1, 1);
        QTest::keyClick(editor(*form), Qt::Key_F2);
        EXPECT_EQ(editor(*form)->toPlainText(), "a" + QString(blanks, u' ') + "b") << spaces;
    }
}

TEST_P(RichTextFormTest, F4IndentsEverySelectedLineAndKeepsItsFormat)
{
    auto form = open(QStringLiteral("{\\rtf1 first\\par \\b second\\b0\\par third\\par last\\par}"));
    control<QLineEdit>(*form, "zqspaces")->setText(QStringLiteral("3"));
    // The lines start at 0, 6 and 13, so 16 lies inside "third". A line that is only partly
    // selected is indented from its start, and "last" is left alone.
    selectByKeys(*form, 0, 16); // "first" to the middle of "third"
    QTest::keyClick(editor(*form), Qt::Key_F4);
    EXPECT_EQ(editor(*form)->toPlainText(), "   first\n   second\n   third\nlast");
    // The first line is now 8 characters and a break, and the second starts with 3 blanks, so the
    // "s" of "second" is at 9 + 3 = 12.
    EXPECT_EQ(formatAt(*form, 12).fontWeight(), QFont::Bold);
}

TEST_P(RichTextFormTest, BoldButtonKeepsItsOwnToggleWhileTheToolbarInverts)
{
    auto form = open(QStringLiteral("{\\rtf1 plain \\b bold\\b0\\par}"));
    selectByKeys(*form, 0, 5);
    click(*form, "cmd_bold");
    EXPECT_EQ(formatAt(*form, 0).fontWeight(), QFont::Bold);
    click(*form, "cmd_bold");
    EXPECT_EQ(formatAt(*form, 0).fontWeight(), QFont::Normal);

    // After two presses the button's own state is back at "set bold next", whatever the selection
    // looks like.
    selectByKeys(*form, 6, 10); // already bold: the first press sets bold again, the second clears it
    click(*form, "cmd_bold");
    EXPECT_EQ(formatAt(*form, 6).fontWeight(), QFont::Bold);
    click(*form, "cmd_bold");
    EXPECT_EQ(formatAt(*form, 6).fontWeight(), QFont::Normal);

    // The toolbar action goes by the format of the selection instead: the text is normal now, so
    // the first trigger makes it bold and the second clears it.
    QAction *bold = form->findChild<QToolBar *>()->findChild<QAction *>(QStringLiteral("BOLD"));
    bold->trigger();
    EXPECT_EQ(formatAt(*form, 6).fontWeight(), QFont::Bold);
    EXPECT_TRUE(bold->isChecked());
    bold->trigger();
    EXPECT_EQ(formatAt(*form, 6).fontWeight(), QFont::Normal);
}

TEST_P(RichTextFormTest, AlignmentAndBulletsAreStored)
{
    auto form = open(QStringLiteral("one\ntwo"));
    // Position 5 is just behind the "t" of "two", so the selection touches both paragraphs and
    // both must take the alignment and the bullet.
    selectByKeys(*form, 0, 5);
    QTest::keyClick(editor(*form), Qt::Key_R, Qt::ControlModifier);
    click(*form, "cmd_bullet");
    QTest::keyClick(editor(*form), Qt::Key_F8);
    const RtfDocument doc = readRtf(form->txtrtf);
    // The loop would pass without checking anything on an empty list, so the count is asserted
    // first.
    ASSERT_EQ(doc.paragraphs.size(), 2);
    for (const RtfParagraph &p : doc.paragraphs) {
        EXPECT_EQ(p.align, RtfAlign::Right);
        EXPECT_TRUE(p.bullet);
    }
}

DRAV_DB_TEST_KINDS(RichTextFormTest);
