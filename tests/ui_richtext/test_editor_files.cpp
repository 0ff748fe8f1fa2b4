/*
 * Runs the editor's save, new, open, print, clipboard and help commands and checks the files,
 * clipboard contents and text they leave behind. The answer to each dialog is queued on prompt
 * before the command that raises it, since the dialog is over by the time the command returns.
 * Several tests end with allAnswered, which shows that no expected dialog failed to appear. Files
 * are written below home(), and F8 is what moves the edited text into txtrtf.
 */
#include "RichTextFixture.h"

#include "core/rtf/RtfReader.h"
#include "support/FileModes.h"
#include "ui/richtext/RtfTextDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>

using namespace drav;
using namespace drav::test;

namespace {

// A file that can't be opened gives an empty array, just like an empty file, so a missing result
// shows up as a failed comparison in the caller.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE leaves only this helper, so the calling test goes on after a failed open. The file
// is closed when f goes out of scope, so the bytes are written before the form opens it.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class EditorFilesTest : public RichTextTest {};

TEST_P(EditorFilesTest, SaveWritesTheFileAndKeepsTheText)
{
    auto form = open(QStringLiteral("{\\rtf1 keep \\b me\\b0\\par}"));
    const QString path = home() + QStringLiteral("/comment.rtf");
    prompt.expectFile(path);
    form->runToolbar(QStringLiteral("SAVE"));
    EXPECT_EQ(QString::fromLatin1(readAll(path)), documentRtf(*editor(*form)->document()));
    EXPECT_EQ(rtfPlainText(QString::fromLatin1(readAll(path))), "keep me");
    // Saving must not use up the text: accepting afterwards still has to deliver it in txtrtf.
    QTest::keyClick(editor(*form), Qt::Key_F8);
    EXPECT_EQ(rtfPlainText(form->txtrtf), "keep me");

    prompt.expectFile(std::nullopt); // a cancelled dialog does nothing
    form = open(QStringLiteral("still here"));
    form->runToolbar(QStringLiteral("SAVE"));
    EXPECT_EQ(editor(*form)->toPlainText(), "still here");
}

// A saved comment is its user's alone (mode 0600), under an open umask and the usual one, new or over an
// older file others could read: comments name patients.
TEST_P(EditorFilesTest, ASavedFileIsPrivateWhateverTheUmaskAndTheOlderFile)
{
    const QString path = home() + QStringLiteral("/private.rtf");
    for (const mode_t mask : kUmasks) {
        const UmaskScope umask(mask);
        for (const bool older : {false, true}) {
            SCOPED_TRACE((older ? "over an older file, " : "new, ") + umaskName(mask));
            // All rounds share one path, and the save of the round before has left a file there,
            // so the target is set up afresh each time.
            ASSERT_TRUE(placeTarget(path, older));
            auto form = open(QStringLiteral("{\\rtf1 ward 3\\par}"));
            prompt.expectFile(path);
            form->runToolbar(QStringLiteral("SAVE"));
            // The umask can only take bits away: a file created with 0666 comes out as 0644 under
            // umask 022, and writing over an older file keeps that file's mode. Getting 0600 in
            // every round therefore needs the mode to be set explicitly when saving.
            EXPECT_EQ(fileMode(path), 0600);
            EXPECT_EQ(rtfPlainText(QString::fromLatin1(readAll(path))), "ward 3");
        }
    }
}

TEST_P(EditorFilesTest, NewAsksToSaveFirst)
{
    auto form = open(QStringLiteral("old text"));
    // Yes followed by a cancelled file dialog must stop the command, or the text would be cleared
    // without having been saved. The three dialogs are expected in this order.
    prompt.expectMessage(QStringLiteral("Do You Want To Save The Existing Data"), Answer::Yes)
        .expectFile(std::nullopt)
        .expectMessage(QStringLiteral("Invalid File Name; Can't save"));
    form->runToolbar(QStringLiteral("NEW"));
    EXPECT_EQ(editor(*form)->toPlainText(), "old text");

    const QString path = home() + QStringLiteral("/old.rtf");
    prompt.expectMessage(QStringLiteral("Do You Want To Save The Existing Data"), Answer::Yes)
        .expectFile(path);
    form->runToolbar(QStringLiteral("NEW"));
    EXPECT_EQ(editor(*form)->toPlainText(), "");
    EXPECT_EQ(rtfPlainText(QString::fromLatin1(readAll(path))), "old text");

    // Answering No clears the box without a file dialog, so none is queued here.
    QTest::keyClicks(editor(*form), "more");
    prompt.expectMessage(QStringLiteral("Do You Want To Save The Existing Data"), Answer::No);
    form->runToolbar(QStringLiteral("NEW"));
    EXPECT_EQ(editor(*form)->toPlainText(), "");
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(EditorFilesTest, OpenReadsRtfOrTextAndRefusesOtherFiles)
{
    auto form = open(QStringLiteral("replaced"));
    const QString rtf = QStringLiteral(RICHTEXT_FIXTURES "/label_text.rtf");
    prompt.expectFile(rtf);
    form->runToolbar(QStringLiteral("OPEN"));
    EXPECT_EQ(form->windowTitle(), rtf);
    EXPECT_TRUE(editor(*form)->toPlainText().startsWith("Take two tablets daily.\nKeep away from children"));

    const QString text = home() + QStringLiteral("/note.txt");
    // E2 82 B9 is the UTF-8 form of ₹; read as Latin-1 it would become three characters and the
    // comparison below would fail.
    writeAll(text, "Dosage \xE2\x82\xB9 note\nline two");
    prompt.expectFile(text);
    form->runToolbar(QStringLiteral("OPEN"));
    EXPECT_EQ(editor(*form)->toPlainText(), QString::fromUtf8("Dosage ₹ note\nline two"));

    const QString binary = home() + QStringLiteral("/image.bin");
    // The length is given because the data holds zero bytes: taken as a C string it would end
    // after four bytes.
    writeAll(binary, QByteArray("\x89PNG\0\0\x01", 7));
    prompt.expectFile(binary).expectMessage(QStringLiteral("is not a text or Rich Text Format file."));
    form->runToolbar(QStringLiteral("OPEN"));
    // A refused file leaves the text of the file opened before it in the box.
    EXPECT_EQ(editor(*form)->toPlainText(), QString::fromUtf8("Dosage ₹ note\nline two"));
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(EditorFilesTest, PrintGoesThroughThePrinterDialog)
{
    auto form = open(QStringLiteral("print me"));
    const QString pdf = home() + QStringLiteral("/out.pdf");
    prompt.expectModal(QStringLiteral("QPrintDialog"), [](QObject *) { return QDialog::Rejected; });
    form->runToolbar(QStringLiteral("PRINT"));
    EXPECT_FALSE(QFile::exists(pdf));
    // The handler redirects the dialog's own printer to a PDF file, so the test needs no real
    // printer and shows that the form prints with the settings chosen in the dialog.
    prompt.expectModal(QStringLiteral("QPrintDialog"), [pdf](QObject *o) {
        auto *dialog = qobject_cast<QPrintDialog *>(o);
        EXPECT_EQ(dialog->printRange(), QAbstractPrintDialog::AllPages);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        return QDialog::Accepted;
    });
    // Calling PRINTTXT directly raises the same dialog as the toolbar command.
    form->PRINTTXT();
    EXPECT_GT(readAll(pdf).size(), 100);
}

TEST_P(EditorFilesTest, CopyAndPasteKeepTheFormatsAndGiveOthersPlainText)
{
    auto form = open(QStringLiteral("{\\rtf1 plain \\b bold\\b0\\par}"));
    selectByKeys(*form, 6, 10);
    form->runToolbar(QStringLiteral("COPY"));
    EXPECT_EQ(QApplication::clipboard()->mimeData()->text(), "bold");
    // Ctrl+Home also drops the selection; otherwise the paste would replace "bold" instead of
    // going in front of "plain".
    QTest::keyClick(editor(*form), Qt::Key_Home, Qt::ControlModifier);
    form->runToolbar(QStringLiteral("PASTE"));
    EXPECT_EQ(editor(*form)->toPlainText(), "boldplain bold");
    EXPECT_EQ(formatAt(*form, 0).fontWeight(), QFont::Bold);

    selectByKeys(*form, 0, 4);
    form->runToolbar(QStringLiteral("CUT"));
    EXPECT_EQ(editor(*form)->toPlainText(), "plain bold");
    // setText offers plain text only, so the paste has to recognise the RTF source by its content
    // and insert it formatted, not as literal control words.
    QApplication::clipboard()->setText(
        QStringLiteral("{\\rtf1 \\i old copy\\i0}")); // as the old editor copied
    form->runToolbar(QStringLiteral("PASTE"));
    EXPECT_EQ(editor(*form)->toPlainText(), "old copyplain bold");
    EXPECT_TRUE(formatAt(*form, 0).fontItalic());
}

TEST_P(EditorFilesTest, HelpAndSettingsKeys)
{
    auto form = open();
    prompt.expectMessage(
        QStringLiteral("Press F4 to insert Blank spaces in the selected Text \nPress F5 for Space Settings"));
    QTest::keyClick(editor(*form), Qt::Key_F1);
    auto *tabs = control<QGroupBox>(*form, "Frame6");
    EXPECT_TRUE(tabs->isHidden());
    QTest::keyClick(editor(*form), Qt::Key_F5);
    EXPECT_FALSE(tabs->isHidden());
    QTest::keyClick(editor(*form), Qt::Key_F5);
    EXPECT_TRUE(tabs->isHidden());
    QTest::keyClick(editor(*form), Qt::Key_Escape);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(form->isVisible());
}

DRAV_DB_TEST_KINDS(EditorFilesTest);
