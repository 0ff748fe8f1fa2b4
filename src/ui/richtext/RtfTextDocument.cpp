/*
 * Translates between Qt's text document and the RTF model, one text block to one paragraph, and
 * leaves the RTF syntax to readRtf() and writeRtf(). The whole-document functions chain the two
 * steps; the selection functions run them on a temporary document. Whatever the model has no place
 * for, such as pictures or list styles, is lost on the way, so both directions must agree on
 * indents, sizes and colours for a text to survive a load and a save.
 */
#include "ui/richtext/RtfTextDocument.h"

#include "core/rtf/RtfReader.h"
#include "core/rtf/RtfWriter.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <cmath>

namespace drav {

namespace {

// An inch has 1440 twips, and 1440 / 96 is 15.
constexpr int TwipsPerPixel = 15; // at 96 dots per inch

// Reads a Qt format into the model, filling an unset family, size or weight from the default font.
// Italic, underline and strike-out count as off when unset.
RtfCharFormat modelFormat(const QTextCharFormat &f, const QFont &defaults)
{
    RtfCharFormat m;
    const QStringList families = f.fontFamilies().toStringList();
    m.font = families.isEmpty() ? f.stringProperty(QTextFormat::FontFamily) : families.first();
    if (m.font.isEmpty()) m.font = defaults.family();
    const double points = f.fontPointSize() > 0 ? f.fontPointSize() : defaults.pointSizeF();
    // Sizes are kept in half points: 10.5 becomes 21, while 9.75 gives 19.5 and is rounded up to
    // 20. The lower limit of 1 matters because qtFormat() takes 0 as "use the default size".
    m.halfPoints = qMax(1, int(std::lround(points * 2)));
    // Any weight above Normal is bold to the model and comes back as plain Bold, so a demi-bold
    // text returns heavier.
    m.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() > QFont::Normal : defaults.bold();
    m.italic = f.fontItalic();
    m.underline = f.fontUnderline();
    m.strike = f.fontStrikeOut();
    // Text without a colour of its own keeps the model's colour unset, and qtFormat() then sets no
    // foreground either. The mask drops the alpha byte and leaves red, green and blue.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        m.color = quint32(f.foreground().color().rgb() & 0xFFFFFF);
    return m;
}

QTextCharFormat qtFormat(const RtfCharFormat &m, const RtfDocument &model)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{m.font.isEmpty() ? model.defaultFont : m.font});
    f.setFontPointSize((m.halfPoints > 0 ? m.halfPoints : model.defaultHalfPoints) / 2.0);
    f.setFontWeight(m.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(m.italic);
    f.setFontUnderline(m.underline);
    f.setFontStrikeOut(m.strike);
    if (m.color) f.setForeground(QColor(QRgb(0xFF000000u | *m.color)));
    return f;
}

RtfAlign modelAlign(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter) return RtfAlign::Center;
    if (a & Qt::AlignRight) return RtfAlign::Right;
    if (a & Qt::AlignJustify) return RtfAlign::Justify;
    return RtfAlign::Left;
}

Qt::Alignment qtAlign(RtfAlign a)
{
    switch (a) {
    case RtfAlign::Center:
        return Qt::AlignHCenter;
    case RtfAlign::Right:
        return Qt::AlignRight;
    case RtfAlign::Justify:
        return Qt::AlignJustify;
    case RtfAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

RtfDocument modelOfDocument(const QTextDocument &doc)
{
    RtfDocument model;
    const QFont defaults = doc.defaultFont();
    model.defaultFont = defaults.family();
    model.defaultHalfPoints = qMax(1, int(std::lround(defaults.pointSizeF() * 2)));
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        RtfParagraph p;
        const QTextBlockFormat bf = b.blockFormat();
        p.align = modelAlign(bf.alignment());
        // Membership of any list makes a bullet, whatever the list's style.
        p.bullet = b.textList() != nullptr;
        if (p.bullet) {
            // A hanging indent: the paragraph stands one bullet indent in and its first line goes
            // back by the same amount. The block's own margins are not read, just as
            // setDocumentModel() does not set them for bullets.
            p.leftIndent = BulletIndentTwips;
            p.firstIndent = -BulletIndentTwips;
        } else {
            // Rounding undoes the division in setDocumentModel(): 500 twips are set as 33.33
            // pixels and read back as 500, where cutting off the fraction could lose a twip.
            p.leftIndent = int(std::lround(bf.leftMargin() * TwipsPerPixel));
            p.firstIndent = int(std::lround(bf.textIndent() * TwipsPerPixel));
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QString text = it.fragment().text();
            text.remove(QChar::ObjectReplacementCharacter); // pictures are not kept
            if (text.isEmpty()) continue;
            const RtfCharFormat f = modelFormat(it.fragment().charFormat(), defaults);
            // Qt splits fragments on properties the model does not carry, so neighbours can look
            // alike here; joining them avoids needless runs.
            if (!p.runs.isEmpty() && p.runs.last().format == f)
                p.runs.last().text += text;
            else
                p.runs << RtfRun{text, f};
        }
        // An empty block is added too, without runs, so blank lines are kept.
        model.paragraphs << p;
    }
    return model;
}

void setDocumentModel(QTextDocument &doc, const RtfDocument &model)
{
    doc.clear();
    QTextCursor c(&doc);
    c.beginEditBlock();
    QTextList *list = nullptr;
    for (qsizetype i = 0; i < model.paragraphs.size(); ++i) {
        const RtfParagraph &p = model.paragraphs[i];
        QTextBlockFormat bf;
        bf.setAlignment(qtAlign(p.align));
        if (!p.bullet) {
            bf.setLeftMargin(double(p.leftIndent) / TwipsPerPixel);
            bf.setTextIndent(double(p.firstIndent) / TwipsPerPixel);
        }
        const QTextCharFormat first =
            qtFormat(p.runs.isEmpty() ? RtfCharFormat{} : p.runs.first().format, model);
        // A cleared document still has one empty block. The first paragraph takes it over;
        // inserting a block here as well would leave a blank line at the top.
        if (i == 0) {
            c.setBlockFormat(bf);
            c.setBlockCharFormat(first);
        } else {
            c.insertBlock(bf, first);
        }
        // Bullets in succession share one list, and a plain paragraph ends it, so the next bullet
        // starts a new one. createList() also puts the current block into the list it makes.
        if (!p.bullet)
            list = nullptr;
        else if (list)
            list->add(c.block());
        else {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            list = c.createList(lf);
        }
        for (const RtfRun &r : p.runs)
            c.insertText(r.text, qtFormat(r.format, model));
    }
    c.endEditBlock();
}

QString documentRtf(const QTextDocument &doc)
{
    return writeRtf(modelOfDocument(doc));
}

void setDocumentRtf(QTextDocument &doc, const QString &rtf)
{
    setDocumentModel(doc, readRtf(rtf));
}

QString selectionRtf(const QTextCursor &cursor)
{
    QTextDocument part;
    // Formats left unset are resolved against the default font, so the temporary document needs
    // the source's font; otherwise such text would be stored with the application's font.
    if (cursor.document()) part.setDefaultFont(cursor.document()->defaultFont());
    QTextCursor(&part).insertFragment(cursor.selection());
    return documentRtf(part);
}

void insertRtf(QTextCursor &cursor, const QString &rtf)
{
    QTextDocument part;
    if (cursor.document()) part.setDefaultFont(cursor.document()->defaultFont());
    setDocumentRtf(part, rtf);
    cursor.insertFragment(QTextDocumentFragment(&part));
}

// Sets each property even when it is off, so that merging the format into a selection also removes
// bold or underline already there.
QTextCharFormat charFormatOfFont(const QFont &font)
{
    QTextCharFormat f;
    f.setFontFamilies({font.family()});
    f.setFontPointSize(font.pointSizeF());
    f.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(font.italic());
    f.setFontStrikeOut(font.strikeOut());
    f.setFontUnderline(font.underline());
    return f;
}

} // namespace drav
