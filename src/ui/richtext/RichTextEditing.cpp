// The editor's text commands: find and replace, blanks and indentation, the clipboard, the spell check,
// the special characters and the details list.
#include "ui/richtext/RichTextForm.h"

#include "core/Prompt.h"
#include "core/rtf/RtfReader.h"
#include "core/rtf/SpellCheck.h"
#include "ui/Guarded.h"
#include "ui/richtext/RtfTextDocument.h"
#include "ui/richtext/SpecialCharPalette.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>

namespace drav {

namespace {

const QString RtfMime = QStringLiteral("text/rtf");

} // namespace

void RichTextForm::findNext()
{
    QTextDocument *doc = m_editor->document();
    int start = m_editor->textCursor().selectionEnd();
    if (start == doc->characterCount() - 1) start = 0; // only from the very end does the search wrap
    QTextDocument::FindFlags flags;
    if (m_wholeWord->isChecked()) flags |= QTextDocument::FindWholeWords;
    if (m_matchCase->isChecked()) flags |= QTextDocument::FindCaseSensitively;
    const QTextCursor found =
        m_find->text().isEmpty() ? QTextCursor() : doc->find(m_find->text(), start, flags);
    if (!found.isNull()) m_editor->setTextCursor(found);
    m_editor->setFocus();
}

void RichTextForm::replaceSelection()
{
    if (m_replace->text().isEmpty()) {
        msgBox(QStringLiteral("Please enter text to be replaced with."));
        m_replace->setFocus();
        return;
    }
    QTextCursor c = m_editor->textCursor();
    if (!c.hasSelection()) return;
    c.insertText(m_replace->text());
    m_editor->setTextCursor(c);
}

void RichTextForm::insertBlanks()
{
    QTextCursor c = m_editor->textCursor();
    c.insertText(QString(blankCount(), u' '));
    m_editor->setTextCursor(c);
}

void RichTextForm::indentSelection()
{
    QTextCursor c = m_editor->textCursor();
    if (!c.hasSelection()) {
        insertBlanks();
        return;
    }
    // The blanks go in front of the selection and after each of its line breaks; the selected text keeps
    // its formats.
    const QString blanks(blankCount(), u' ');
    const int start = c.selectionStart();
    const QString selected = c.selectedText();
    QList<int> at{start};
    for (int i = 0; i < selected.size(); ++i)
        if (selected[i] == QChar::ParagraphSeparator || selected[i] == QChar::LineSeparator)
            at << start + i + 1;
    const int end = c.selectionEnd() + int(at.size()) * int(blanks.size());
    c.beginEditBlock();
    for (auto it = at.crbegin(); it != at.crend(); ++it) {
        QTextCursor ins(m_editor->document());
        ins.setPosition(*it);
        ins.insertText(blanks);
    }
    c.endEditBlock();
    QTextCursor caret(m_editor->document());
    caret.setPosition(end);
    m_editor->setTextCursor(caret);
}

namespace {

// Checks every word of the text, each occurrence on its own. An unknown word is marked (mark(word, true)),
// the user is asked whether to add it, and it is unmarked (mark(word, false)); a word too long for the
// list is marked and reported instead of asked. Ends with "SPELL CHECK COMPLETE    ". Returns the words
// added.
int runSpellCheck(QStringView text, SpellDictionary &dictionary,
                  const std::function<void(const SpellWord &, bool marked)> &mark)
{
    int added = 0;
    for (const SpellWord &w : spellWords(text)) {
        if (dictionary.contains(w.word)) continue;
        mark(w, true);
        // The mark goes away even when the list cannot be read or written.
        struct Unmark {
            const std::function<void(const SpellWord &, bool)> &mark;
            const SpellWord &word;
            ~Unmark() { mark(word, false); }
        } unmark{mark, w};
        const QString shown = QStringLiteral("Word ") + w.word.toUpper();
        if (w.word.size() > dictionary.maxLength()) {
            msgBox(shown + QStringLiteral(" is longer than %1 letters and cannot be added to the dictionary.")
                               .arg(dictionary.maxLength()),
                   MsgButtons::Ok, MsgIcon::Information);
        } else if (msgBox(shown + QStringLiteral(" is not in the dictionary, do you want to add it now."),
                          MsgButtons::YesNo, Answer::Yes, MsgIcon::Question) == Answer::Yes) {
            dictionary.add(w.word);
            ++added;
        }
    }
    msgBox(QStringLiteral("SPELL CHECK COMPLETE    "), MsgButtons::Ok, MsgIcon::Information);
    return added;
}

} // namespace

void RichTextForm::spellCheck()
{
    guarded([&] {
        SpellDictionary dictionary;
        runSpellCheck(m_editor->toPlainText(), dictionary, [this](const SpellWord &w, bool marked) {
            QList<QTextEdit::ExtraSelection> red;
            if (marked) {
                QTextCursor c(m_editor->document());
                c.setPosition(w.start);
                c.setPosition(w.start + int(w.word.size()), QTextCursor::KeepAnchor);
                m_editor->setTextCursor(c);
                m_editor->setFocus();
                // Shown red while the question is asked; the text itself is not changed.
                QTextEdit::ExtraSelection mark;
                mark.cursor = c;
                mark.format.setForeground(QColor(255, 0, 0));
                red << mark;
            }
            m_editor->setExtraSelections(red);
        });
    });
}

void RichTextForm::insertSpecial(int index)
{
    // The symbol goes in the font of the font box, which typing then goes on in; only the font name
    // changes, size, bold and colour stay those at the caret.
    const QString font = m_fontCombo->currentText().trimmed();
    QTextCharFormat f = m_editor->currentCharFormat();
    if (!font.isEmpty()) f.setFontFamilies({font});
    QTextCursor c = m_editor->textCursor();
    c.insertText(SpecialCharPalette::symbol(index), f);
    m_editor->setTextCursor(c);
    m_editor->setCurrentCharFormat(f);
    m_editor->setFocus();
}

void RichTextForm::copySelection()
{
    const QTextCursor c = m_editor->textCursor();
    if (!c.hasSelection()) return;
    // Other programs get the plain text; this editor gets the formats back from the RTF.
    auto *data = new QMimeData;
    data->setText(c.selection().toPlainText());
    data->setData(RtfMime, selectionRtf(c).toLatin1());
    QApplication::clipboard()->setMimeData(data);
}

void RichTextForm::cutSelection()
{
    copySelection();
    QTextCursor c = m_editor->textCursor();
    c.removeSelectedText();
    m_editor->setTextCursor(c);
}

void RichTextForm::paste()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data) return;
    QTextCursor c = m_editor->textCursor();
    if (data->hasFormat(RtfMime))
        insertRtf(c, QString::fromLatin1(data->data(RtfMime)));
    else if (isRtfText(data->text()))
        insertRtf(c, data->text());
    else if (data->hasText())
        c.insertText(data->text());
    m_editor->setTextCursor(c);
}

void RichTextForm::showDetail()
{
    m_detailText->clear();
    const QTableWidgetItem *item = m_detailGrid->item(m_detailGrid->currentRow(), 1);
    if (item) setDocumentRtf(*m_detailText->document(), item->text());
}

void RichTextForm::copyDetail()
{
    const int row = m_detailGrid->currentRow();
    if (row < 0 || row >= m_detailGrid->rowCount() - 1) return; // the empty last row
    const QTableWidgetItem *item = m_detailGrid->item(row, 1);
    if (!item) return;
    QTextCursor c = m_editor->textCursor();
    insertRtf(c, item->text());
    m_editor->setTextCursor(c);
}

} // namespace drav
