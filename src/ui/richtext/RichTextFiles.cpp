// The editor's file and printer commands.
#include "ui/richtext/RichTextForm.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/rtf/RtfReader.h"
#include "core/startup/PrivateFiles.h"
#include "ui/richtext/RtfTextDocument.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace drav {

namespace {

FileRequest rtfSaveRequest()
{
    return FileRequest{QStringLiteral("Save"), QString(), QStringLiteral("Rich Text Format (*.RTF *.rtf)"),
                       true};
}

// Writes one byte per character, so the RTF must already have anything outside Latin-1 escaped. A
// failed write throws, and callers do not get a result to check.
void writeFile(const QString &path, const QString &rtf)
{
    if (const FileMade made = writePrivateFile(path, rtf.toLatin1()); !made)
        throw AppError(ErrGeneral,
                       QStringLiteral("Could not save ") + path + QStringLiteral(": ") + made.why);
}

} // namespace

// True means the file was written. A cancelled dialog or a blank name gives false, with a message
// just when the caller asks for it.
bool RichTextForm::saveAs(bool reportMissingName)
{
    const std::optional<QString> path = askFileName(rtfSaveRequest());
    if (!path || path->trimmed().isEmpty()) {
        if (reportMissingName) msgBox(QStringLiteral("Invalid File Name; Can't save"));
        return false;
    }
    writeFile(*path, documentRtf(*m_editor->document()));
    return true;
}

void RichTextForm::newText()
{
    // No clears the text at once; Yes clears it only after a completed save. A cancelled dialog
    // returns here and a failed write throws past the clear, so the text survives both.
    if (msgBox(QStringLiteral("Do You Want To Save The Existing Data"), MsgButtons::YesNo, Answer::Yes,
               MsgIcon::Question) == Answer::Yes &&
        !saveAs(true))
        return;
    m_editor->clear();
}

void RichTextForm::saveFile()
{
    // The text stays in the box after saving, so OK still returns it.
    saveAs(false);
}

void RichTextForm::openFile()
{
    const std::optional<QString> path =
        askFileName(FileRequest{QStringLiteral("Open"), QString(), QStringLiteral("All Files (*)"), false});
    if (!path || path->isEmpty()) return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(ErrGeneral,
                       QStringLiteral("Could not open ") + *path + QStringLiteral(": ") + file.errorString());
    const QByteArray bytes = file.readAll();
    // Latin-1 turns each byte into one character without loss, so the RTF test works on any bytes.
    // It also stays as the reading of a plain text that is not valid UTF-8.
    QString text = QString::fromLatin1(bytes);
    if (!isRtfText(text)) {
        // Not RTF: a text file is read as plain text; anything else is refused.
        if (bytes.contains('\0'))
            throw AppError(ErrGeneral, *path + QStringLiteral(" is not a text or Rich Text Format file."));
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The decoder must run before hasError has anything to tell. The bytes C3 A9 become é
        // here; E9 followed by a space is an error, so the Latin-1 reading, also é, is kept.
        const QString decoded = utf8(bytes);
        if (!utf8.hasError()) text = decoded;
    }
    // Text and title change last, so an open that fails above leaves the editor as it was.
    setDocumentRtf(*m_editor->document(), text);
    setWindowTitle(*path);
}

void RichTextForm::PRINTTXT()
{
    try {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("cd1"));
        dialog.setWindowTitle(QStringLiteral("Print"));
        const QTextCursor c = m_editor->textCursor();
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, c.hasSelection());
        // With text selected the dialog starts on printing the selection; the user can still
        // switch to the whole text.
        if (c.hasSelection()) dialog.setPrintRange(QAbstractPrintDialog::Selection);
        if (showModal(&dialog) != QDialog::Accepted) return;
        if (dialog.printRange() == QAbstractPrintDialog::Selection && c.hasSelection()) {
            QTextDocument part;
            // The copied fragment brings its own formats but not the document's default font,
            // which text without a set font needs to print as it looks in the editor.
            part.setDefaultFont(m_editor->document()->defaultFont());
            QTextCursor(&part).insertFragment(c.selection());
            part.print(&printer);
        } else {
            m_editor->document()->print(&printer);
        }
    } catch (...) {
        // Printing problems are not reported, as before.
    }
}

} // namespace drav
