// The editor's keys, toolbar and formatting commands.
#include "ui/richtext/RichTextForm.h"

#include "core/Prompt.h"
#include "ui/Guarded.h"
#include "ui/richtext/RtfTextDocument.h"
#include "ui/richtext/SpecialCharPalette.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>

namespace drav {

namespace {

// The formats of the selection's pieces, or the format at the caret when nothing is selected.
QList<QTextCharFormat> selectionFormats(const QTextEdit *edit)
{
    const QTextCursor c = edit->textCursor();
    if (!c.hasSelection()) return {edit->currentCharFormat()};
    QList<QTextCharFormat> formats;
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    // Walks the paragraphs the selection touches and keeps the pieces that overlap it. Touching at
    // an edge is not enough: with 5 to 8 selected, a piece at 3 of length 2 ends at 5 and is left
    // out, while one starting at 5 counts.
    for (QTextBlock b = edit->document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() > start && f.position() < end) formats << f.charFormat();
        }
    }
    // A selection over empty paragraphs has no pieces. The fallback keeps the list from being
    // empty, which updateFormatControls relies on when it calls first().
    if (formats.isEmpty()) formats << edit->currentCharFormat();
    return formats;
}

// Prefers the list of families and falls back to the single-family property, since a format may
// carry either one. The result is empty when neither is set.
QString familyOf(const QTextCharFormat &f)
{
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? f.stringProperty(QTextFormat::FontFamily) : families.first();
}

// Weights between normal and bold, such as medium, count as bold too, so the toolbar's bold
// command takes them back to normal.
bool isBold(const QTextCharFormat &f)
{
    return f.fontWeight() > QFont::Normal;
}

} // namespace

// The result of handleKey decides whether the watched widget still sees a key press. Focus events
// only recolour the button and are then passed on.
bool RichTextForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) return handleKey(watched, static_cast<QKeyEvent *>(event));
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        if (auto *b = qobject_cast<QPushButton *>(watched); b && m_greenButtons.contains(b))
            b->setStyleSheet(event->type() == QEvent::FocusIn ? QStringLiteral("background-color: #C0FFC0;")
                                                              : QString());
    }
    return QDialog::eventFilter(watched, event);
}

// True swallows the key, false lets the watched widget have it. The mask drops flags such as the
// keypad's, which would otherwise make a plain key look modified.
bool RichTextForm::handleKey(QObject *watched, QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Both the edit box and its viewport count as the editor. F2 and F4 are swallowed just there;
    // elsewhere they go on to the widget that has them.
    const bool inEditor = watched == m_editor || watched == m_editor->viewport();
    if (mods == Qt::ControlModifier) {
        switch (key->key()) {
        case Qt::Key_B:
            m_bold->click();
            return true;
        case Qt::Key_U:
            m_underline->click();
            return true;
        case Qt::Key_I:
            m_italic->click();
            return true;
        case Qt::Key_L:
            align(Qt::AlignLeft);
            return true;
        case Qt::Key_R:
            align(Qt::AlignRight);
            return true;
        default:
            return false;
        }
    }
    // Combinations with Shift, Alt or several modifiers are left alone, so Shift+F7, for one, does
    // not start the spell check.
    if (mods != Qt::NoModifier) return false;
    switch (key->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_F1:
        msgBox(QStringLiteral(
            "Press F4 to insert Blank spaces in the selected Text \nPress F5 for Space Settings"));
        return true;
    case Qt::Key_F5:
        toggleTabSettings();
        return true;
    case Qt::Key_F7:
        spellCheck();
        return true;
    case Qt::Key_F8:
        ok();
        return true;
    case Qt::Key_F9:
        toggleSpecial();
        return true;
    case Qt::Key_F2:
        if (inEditor) insertBlanks();
        return inEditor;
    case Qt::Key_F4:
        if (inEditor) indentSelection();
        return inEditor;
    default:
        return false;
    }
}

void RichTextForm::runToolbar(const QString &tag)
{
    guarded([&] {
        const auto bold = [](QTextCharFormat &f, bool on) {
            f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        };
        const auto italic = [](QTextCharFormat &f, bool on) { f.setFontItalic(on); };
        const auto underline = [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); };
        if (tag == u"NEW")
            newText();
        else if (tag == u"OPEN")
            openFile();
        else if (tag == u"SAVE")
            saveFile();
        else if (tag == u"PRINT")
            PRINTTXT();
        else if (tag == u"CUT")
            cutSelection();
        else if (tag == u"COPY")
            copySelection();
        else if (tag == u"PASTE")
            paste();
        else if (tag == u"BOLD")
            invertStyle(isBold, bold);
        else if (tag == u"ITALIC")
            invertStyle([](const QTextCharFormat &f) { return f.fontItalic(); }, italic);
        else if (tag == u"UNDER")
            invertStyle([](const QTextCharFormat &f) { return f.fontUnderline(); }, underline);
        else if (tag == u"LEFT")
            align(Qt::AlignLeft);
        else if (tag == u"CENTER")
            align(Qt::AlignHCenter);
        else if (tag == u"RIGHT")
            align(Qt::AlignRight);
        else if (tag == u"PAINT")
            chooseColor();
        else if (tag == u"BULLET")
            toggleBullet();
        else if (tag == u"SPELL")
            spellCheck();
    });
    // Commands such as NEW, OPEN and PASTE do not refresh the controls themselves. Doing it here
    // for every tag makes the pressed marks follow the text instead of the click.
    updateFormatControls();
}

void RichTextForm::updateFormatControls()
{
    const QList<QTextCharFormat> formats = selectionFormats(m_editor);
    // Each flag starts true and falls at the first piece that differs. Pieces of 11 and 12 points
    // leave the size box empty, as does a size that is not set; mixed or unnamed families show
    // Arial, which insertSpecial then takes as its font.
    bool sameSize = true, sameFamily = true, bold = true, italic = true, underline = true;
    for (const QTextCharFormat &f : formats) {
        sameSize = sameSize && f.fontPointSize() == formats.first().fontPointSize();
        sameFamily = sameFamily && familyOf(f).compare(familyOf(formats.first()), Qt::CaseInsensitive) == 0;
        bold = bold && isBold(f);
        italic = italic && f.fontItalic();
        underline = underline && f.fontUnderline();
    }
    const double size = formats.first().fontPointSize();
    m_sizeCombo->setEditText(sameSize && size > 0 ? QString::number(size) : QString());
    const QString family = familyOf(formats.first());
    m_fontCombo->setEditText(sameFamily && !family.isEmpty() ? family : QStringLiteral("Arial"));
    const Qt::Alignment a = m_editor->alignment();
    // Left is whatever has no other horizontal flag, so an alignment without any flag still
    // presses LEFT, and justified text presses none of the three. The tags double as the object
    // names of the toolbar's actions.
    const std::pair<const char *, bool> pressed[] = {
        {"BOLD", bold},
        {"ITALIC", italic},
        {"UNDER", underline},
        {"LEFT", !(a & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify))},
        {"CENTER", bool(a & Qt::AlignHCenter)},
        {"RIGHT", bool(a & Qt::AlignRight)}};
    for (const auto &[tag, on] : pressed)
        if (QAction *action = m_toolbar->findChild<QAction *>(QString::fromLatin1(tag)))
            action->setChecked(on);
}

// At 0 the style is switched on and the state becomes 1; at 1 it is switched off and the state
// returns to 0. The state belongs to the caller and is separate from the toolbar's marks, which
// mergeFormat refreshes from the text.
void RichTextForm::toggleStyle(int &toggle, const std::function<void(QTextCharFormat &, bool)> &set)
{
    m_editor->setFocus();
    // The button remembers its own state and ignores the selection's current style.
    QTextCharFormat f;
    set(f, toggle == 0);
    toggle = toggle == 0 ? 1 : 0;
    mergeFormat(f);
}

void RichTextForm::invertStyle(const std::function<bool(const QTextCharFormat &)> &get,
                               const std::function<void(QTextCharFormat &, bool)> &set)
{
    // A selection that mixes the style takes it; one that has it throughout loses it.
    bool all = true;
    // With nothing selected the single format at the caret decides, so the command simply flips
    // the style for what is typed next.
    for (const QTextCharFormat &f : selectionFormats(m_editor))
        all = all && get(f);
    QTextCharFormat f;
    set(f, !all);
    mergeFormat(f);
}

// The format should hold just the properties to change: merging leaves the others as they are,
// piece by piece, across the selection. Without a selection it applies to the typing that follows.
void RichTextForm::mergeFormat(const QTextCharFormat &format)
{
    m_editor->mergeCurrentCharFormat(format);
    updateFormatControls();
}

void RichTextForm::align(Qt::Alignment alignment)
{
    m_editor->setFocus();
    m_editor->setAlignment(alignment);
    updateFormatControls();
}

// The first paragraph decides for the whole selection: if it is in a list, bullets are removed
// throughout, otherwise all the paragraphs join one new list. The edit block makes this a single
// undo step.
void RichTextForm::toggleBullet()
{
    m_editor->setFocus();
    QTextCursor c = m_editor->textCursor();
    QTextDocument *doc = m_editor->document();
    const QTextBlock first = doc->findBlock(c.selectionStart());
    // Both ends are included, so a selection that stops at the very start of a paragraph takes
    // that paragraph in as well.
    const QTextBlock last = doc->findBlock(c.selectionEnd());
    c.beginEditBlock();
    if (first.textList()) {
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            if (QTextList *list = b.textList()) list->remove(b);
            QTextCursor bc(b);
            // Read after the removal, because leaving a list changes the paragraph's format and
            // carries the list's indent over to it. Setting the indent to 0 brings the text back
            // to the margin.
            QTextBlockFormat bf = b.blockFormat();
            bf.setIndent(0);
            bc.setBlockFormat(bf);
            if (b == last) break;
        }
    } else {
        QTextCursor fc(first);
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::ListDisc);
        QTextList *list = fc.createList(lf);
        // createList has already put the first paragraph in the list, so adding starts with the
        // second.
        for (QTextBlock b = first.next(); b.isValid() && b.position() <= last.position(); b = b.next())
            list->add(b);
    }
    c.endEditBlock();
}

void RichTextForm::chooseColor()
{
    m_editor->setFocus();
    const QTextCharFormat current = m_editor->currentCharFormat();
    // A format without a colour of its own has no brush, and the dialog then starts on black.
    const QColor initial =
        current.foreground().style() != Qt::NoBrush ? current.foreground().color() : QColor(Qt::black);
    QColorDialog dialog(initial, this);
    dialog.setObjectName(QStringLiteral("cd1"));
    if (showModal(&dialog) != QDialog::Accepted) return; // cancelled: nothing changes
    QTextCharFormat f;
    f.setForeground(dialog.currentColor());
    mergeFormat(f);
}

void RichTextForm::chooseFont()
{
    const QTextCharFormat current = m_editor->currentCharFormat();
    // The format's font knows just what was set on it; resolve fills the rest from the document's
    // default, so the dialog opens on the font as displayed.
    QFont initial = current.font().resolve(m_editor->document()->defaultFont());
    if (!familyOf(current).isEmpty()) initial.setFamilies({familyOf(current)});
    QFontDialog dialog(initial, this);
    dialog.setObjectName(QStringLiteral("cd1"));
    if (showModal(&dialog) == QDialog::Accepted) {
        mergeFormat(charFormatOfFont(dialog.currentFont()));
    }
    // The focus returns to the text after a cancel too.
    m_editor->setFocus();
}

void RichTextForm::applyFontName(const QString &name)
{
    if (name.trimmed().isEmpty()) return;
    QTextCharFormat f;
    f.setFontFamilies({name.trimmed()});
    mergeFormat(f);
    focusEditor();
}

// The number is read with a point whatever the locale: "10.5" is taken, "10,5" is not. 1638 is
// still accepted and 1639 is not. A refused entry leaves both the text and the focus as they were.
void RichTextForm::applyFontSize(const QString &size)
{
    bool ok = false;
    const double points = size.trimmed().toDouble(&ok);
    if (!ok || points <= 0 || points > 1638) return; // a size the box cannot take is ignored
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeFormat(f);
    focusEditor();
}

void RichTextForm::toggleSpecial()
{
    // isHidden reports the palette's own state, whereas isVisible would also be false whenever a
    // parent is not shown.
    m_palette->setVisible(m_palette->isHidden());
}

void RichTextForm::toggleTabSettings()
{
    m_tabSettings->setVisible(m_tabSettings->isHidden());
}

} // namespace drav
