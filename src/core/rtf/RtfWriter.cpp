/*
 * Turns the document model into one RTF string, built up in a single buffer. The font and colour
 * tables are collected in a first pass, because the header precedes the text and the text refers
 * to fonts and colours by their index. The paragraphs then follow in order, and the character
 * format last written is remembered from run to run and across paragraphs, so only differences are
 * output. A second piece of state notes that a control word has just been written and may need a
 * space before the text that follows.
 */
#include "core/rtf/RtfWriter.h"

#include "core/rtf/RtfCodePage.h"

#include <QStringList>

namespace drav {

namespace {

class Writer {
public:
    explicit Writer(const RtfDocument &doc) : m_doc(doc) {}
    QString write();

private:
    RtfCharFormat effective(const RtfCharFormat &f) const;
    void collectTables();
    void paragraph(const RtfParagraph &p);
    void switchTo(const RtfCharFormat &f);
    void word(const QString &w, std::optional<int> param = std::nullopt);
    void text(const QString &s);
    void literal(QChar c);

    // Held by reference: the document must outlive the writer, which writeRtf() ensures by using
    // it within one expression.
    const RtfDocument &m_doc;
    QStringList m_fonts;
    QList<quint32> m_colors;
    // The format in force at the end of the output, with the defaults already filled in; empty
    // until the first paragraph sets it.
    std::optional<RtfCharFormat> m_current;
    QString m_out;
    bool m_afterWord = false;
};

// A font name as the font table can hold it: no control characters and no ";", which ends an entry.
QString tableName(const QString &name)
{
    QString s = name;
    s.removeIf([](QChar c) { return c.unicode() < 0x20 || c == u';'; });
    return s.trimmed();
}

// Fills in the document's default font and size where a run names none. Both collectTables() and
// switchTo() go through here, so the font that is looked up has the same cleaned name as the one
// in the table.
RtfCharFormat Writer::effective(const RtfCharFormat &f) const
{
    RtfCharFormat e = f;
    e.font = tableName(e.font);
    if (e.font.isEmpty()) e.font = tableName(m_doc.defaultFont);
    if (e.font.isEmpty()) e.font = QStringLiteral("Arial");
    if (e.halfPoints <= 0) e.halfPoints = m_doc.defaultHalfPoints;
    return e;
}

void Writer::collectTables()
{
    // The default font goes in first so that it gets index 0, which \deff0 and the bullets' \f0
    // refer to.
    m_fonts << effective(RtfCharFormat{}).font;
    for (const RtfParagraph &p : m_doc.paragraphs) {
        for (const RtfRun &r : p.runs) {
            const RtfCharFormat f = effective(r.format);
            bool known = false;
            for (const QString &name : std::as_const(m_fonts))
                known = known || name.compare(f.font, Qt::CaseInsensitive) == 0;
            if (!known) m_fonts << f.font;
            if (f.color && !m_colors.contains(*f.color)) m_colors << *f.color;
        }
    }
}

QString Writer::write()
{
    collectTables();
    m_out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl");
    for (int i = 0; i < m_fonts.size(); ++i) {
        m_out += QStringLiteral("{\\f%1\\fnil\\fcharset0 ").arg(i);
        // The space that ends \fcharset0 is already written; another one would become part of the
        // font name.
        m_afterWord = false;
        text(m_fonts[i]);
        m_out += QStringLiteral(";}");
    }
    m_out += u'}';
    if (!m_colors.isEmpty()) {
        // The lone ";" is entry 0, the automatic colour, so the document's own colours count from
        // 1. A colour 0xFF8000 becomes \red255\green128\blue0.
        m_out += QStringLiteral("\n{\\colortbl ;");
        for (const quint32 c : std::as_const(m_colors))
            m_out += QStringLiteral("\\red%1\\green%2\\blue%3;")
                         .arg(c >> 16 & 0xFF)
                         .arg(c >> 8 & 0xFF)
                         .arg(c & 0xFF);
        m_out += u'}';
    }
    m_out += QStringLiteral("\n\\viewkind4\\uc1");
    for (const RtfParagraph &p : m_doc.paragraphs)
        paragraph(p);
    m_out += QStringLiteral("}\n");
    return m_out;
}

void Writer::paragraph(const RtfParagraph &p)
{
    // \pard clears alignment, indents and bullet from the paragraph before, but not the character
    // format, so m_current stays valid across paragraphs.
    word(QStringLiteral("pard"));
    if (p.align == RtfAlign::Center)
        word(QStringLiteral("qc"));
    else if (p.align == RtfAlign::Right)
        word(QStringLiteral("qr"));
    else if (p.align == RtfAlign::Justify)
        word(QStringLiteral("qj"));
    if (p.bullet) {
        // Word 95 bullets: read by every word processor; \pntext is what older readers show instead.
        m_out +=
            QStringLiteral("{\\pntext\\f0\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'95}}");
        m_afterWord = false;
    }
    if (p.firstIndent != 0) word(QStringLiteral("fi"), p.firstIndent);
    if (p.leftIndent != 0) word(QStringLiteral("li"), p.leftIndent);
    if (!m_current) {
        // Font, size and the other settings of the first run are written before any group opens,
        // without underline. Set inside an underlined run's group, they would be lost at its
        // closing brace while later runs relied on them.
        RtfCharFormat start = p.runs.isEmpty() ? RtfCharFormat{} : p.runs.first().format;
        start.underline = false;
        switchTo(start);
    }
    for (const RtfRun &r : p.runs) {
        if (!r.format.underline) {
            switchTo(r.format);
            text(r.text);
            continue;
        }
        // An underlined run is a group of its own, as print layouts expect: no \ulnone is needed to end it.
        const std::optional<RtfCharFormat> outside = m_current;
        m_out += u'{';
        m_afterWord = false;
        switchTo(r.format);
        text(r.text);
        m_out += u'}';
        m_afterWord = false;
        // The closing brace makes the reader return to the format from before the group, so the
        // record of it has to go back as well.
        m_current = outside;
    }
    word(QStringLiteral("par"));
    m_out += u'\n';
    m_afterWord = false;
}

void Writer::switchTo(const RtfCharFormat &format)
{
    const RtfCharFormat f = effective(format);
    // With no format written yet, font and size are output whatever they are; the other settings
    // are compared with a default RtfCharFormat.
    const bool first = !m_current;
    const RtfCharFormat was = m_current.value_or(RtfCharFormat{});
    if (first || f.font.compare(was.font, Qt::CaseInsensitive) != 0) {
        int index = 0;
        for (int i = 0; i < m_fonts.size(); ++i)
            if (m_fonts[i].compare(f.font, Qt::CaseInsensitive) == 0) index = i;
        word(QStringLiteral("f"), index);
    }
    if (first || f.halfPoints != was.halfPoints) word(QStringLiteral("fs"), f.halfPoints);
    if (f.bold != was.bold) word(f.bold ? QStringLiteral("b") : QStringLiteral("b0"));
    if (f.italic != was.italic) word(f.italic ? QStringLiteral("i") : QStringLiteral("i0"));
    if (f.underline && !was.underline) word(QStringLiteral("ul")); // only inside a run's own group
    if (f.strike != was.strike) word(f.strike ? QStringLiteral("strike") : QStringLiteral("strike0"));
    // The position in m_colors is shifted by one for the automatic entry: the first colour is
    // \cf1, and a run without a colour returns to \cf0.
    if (f.color != was.color) word(QStringLiteral("cf"), f.color ? int(m_colors.indexOf(*f.color)) + 1 : 0);
    m_current = f;
}

void Writer::word(const QString &w, std::optional<int> param)
{
    m_out += u'\\' + w;
    if (param) m_out += QString::number(*param);
    m_afterWord = true;
}

void Writer::text(const QString &s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\t')
            word(QStringLiteral("tab"));
        else if (c == QChar(0x2028))
            word(QStringLiteral("line"));
        else if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            literal(c);
        else if (c.unicode() < 0x20)
            continue; // other control characters have no place in the text
        else if (c == QChar(0x00A0))
            m_out += QStringLiteral("\\~");
        else if (const int b = cp1252Byte(c.unicode()); b >= 0) {
            // Padded to two digits, as the reader expects exactly two: byte 0xE9 becomes \'e9. No
            // space may follow, since it would show as text.
            m_out += QStringLiteral("\\'%1").arg(b, 2, 16, QChar(u'0'));
            m_afterWord = false;
        } else {
            // \u takes a signed 16-bit number; characters beyond it go as their two surrogates.
            m_out += QStringLiteral("\\u%1?").arg(int(qint16(c.unicode())));
            m_afterWord = false;
        }
    }
}

void Writer::literal(QChar c)
{
    // Without the space the letter would join the control word: "a" after \b has to be written "\b
    // a", as "\ba" is another word. The reader swallows this one space.
    if (m_afterWord) m_out += u' ';
    m_afterWord = false;
    if (c == u'\\' || c == u'{' || c == u'}') m_out += u'\\';
    m_out += c;
}

} // namespace

QString writeRtf(const RtfDocument &doc)
{
    return Writer(doc).write();
}

} // namespace drav
