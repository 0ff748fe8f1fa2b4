/*
 * Reads a stored text, RTF or plain, into paragraphs of formatted runs. For RTF, the tokenizer's
 * tokens drive one Reader, which keeps the current group's state in m_st and a stack of the
 * enclosing groups' states. Control words change that state, the font and colour tables or the
 * open paragraph, while characters pass through addText into runs and finishParagraph moves the
 * open paragraph into the document. Plain text skips the Reader and gives one paragraph per line.
 */
#include "core/rtf/RtfReader.h"

#include "core/rtf/RtfCodePage.h"
#include "core/rtf/RtfTokenizer.h"
#include "core/rtf/SymbolFonts.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace drav {

using namespace Qt::StringLiterals;

namespace {

// Where the characters of the current group go. Text and ListText collect runs, FontTable and
// ColorTable fill their lists, and in Skip and ListDef characters are dropped by addText.
enum class Dest { Text, Skip, FontTable, ColorTable, ListText, ListDef };

struct FontDef {
    QString name;
    int codePage = 1252;
};

// What an opening brace saves and its closing brace restores. A nested group starts with a copy,
// so everything inside a skipped group is skipped too. Paragraph settings are not here but in
// m_para, so a closing brace does not undo an alignment.
struct GroupState {
    RtfCharFormat fmt;
    int codePage = 1252;
    bool symbolFont = false;
    QString symbolName;
    int uc = 1;
    Dest dest = Dest::Text;
};

// Groups whose text is not part of the body. Without this list a style name or a document title
// would appear as typed text, since an unknown control word is ignored but the text after it is
// kept.
const QSet<QString> &skippedDestinations()
{
    static const QSet<QString> names{u"stylesheet"_s,
                                     u"info"_s,
                                     u"pict"_s,
                                     u"object"_s,
                                     u"header"_s,
                                     u"headerl"_s,
                                     u"headerr"_s,
                                     u"headerf"_s,
                                     u"footer"_s,
                                     u"footerl"_s,
                                     u"footerr"_s,
                                     u"footerf"_s,
                                     u"footnote"_s,
                                     u"annotation"_s,
                                     u"fldinst"_s,
                                     u"listtable"_s,
                                     u"listoverridetable"_s,
                                     u"revtbl"_s,
                                     u"rsidtbl"_s,
                                     u"author"_s,
                                     u"operator"_s,
                                     u"title"_s,
                                     u"subject"_s,
                                     u"comment"_s,
                                     u"doccomm"_s,
                                     u"company"_s,
                                     u"keywords"_s,
                                     u"generator"_s,
                                     u"nonshppict"_s,
                                     u"shp"_s,
                                     u"shpinst"_s,
                                     u"shppict"_s,
                                     u"xe"_s,
                                     u"tc"_s,
                                     u"template"_s,
                                     u"filetbl"_s,
                                     u"private"_s,
                                     u"bkmkstart"_s,
                                     u"bkmkend"_s};
    return names;
}

// Words that stand for a character. A table cell ends in a tab and "row" ends the paragraph, so a
// row of cells a and b reads as one line, "a", tab, "b", tab.
const QHash<QString, QString> &specialWords()
{
    static const QHash<QString, QString> words{
        {u"tab"_s, u"\t"_s},           {u"cell"_s, u"\t"_s},       {u"line"_s, QString(QChar(0x2028))},
        {u"emdash"_s, u"\u2014"_s},    {u"endash"_s, u"\u2013"_s}, {u"bullet"_s, u"\u2022"_s},
        {u"lquote"_s, u"\u2018"_s},    {u"rquote"_s, u"\u2019"_s}, {u"ldblquote"_s, u"\u201C"_s},
        {u"rdblquote"_s, u"\u201D"_s}, {u"emspace"_s, u" "_s},     {u"enspace"_s, u" "_s},
        {u"qmspace"_s, u" "_s}};
    return words;
}

constexpr int MaxIndent = 31680; // 22 inches in twips: beyond any page

// Control characters other than the tab have no place in a text or a font name.
QString withoutControls(QString s)
{
    s.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
    return s;
}

// A format word without a number switches on, as does any number but 0: \b and \b1 are bold, \b0
// ends it.
bool flagOn(const RtfToken &t)
{
    return !(t.hasParam && t.param == 0);
}

// Serves one text only: read() starts from the member defaults and does not reset them, so each
// text needs a new Reader.
class Reader {
public:
    RtfDocument read(const QString &rtf);

private:
    void controlWord(const RtfToken &t);
    bool characterWord(const RtfToken &t);
    bool paragraphWord(const RtfToken &t);
    void controlSymbol(QChar c);
    void text(const QString &s);
    void hexByte(int b);
    void flushBytes();
    void addText(const QString &s);
    void groupEnd();
    void finishParagraph(bool keepEmpty);
    void setFont(int index);

    std::vector<GroupState> m_stack;
    GroupState m_st;
    QHash<int, FontDef> m_fonts;
    // The font table entry being read; its name may come in several pieces, gathered in m_fontName
    // until the semicolon.
    int m_fontIndex = -1;
    QString m_fontName;
    QList<std::optional<quint32>> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    // Tells an entry with colour words, even black, from an empty one, which means the automatic
    // colour.
    bool m_colorSet = false;
    int m_defaultFont = 0;
    int m_ansiCodePage = 1252;
    bool m_star = false;
    int m_skipFallback = 0;
    // Bytes of neighbouring \'hh escapes, kept together because one character may take two of
    // them: in code page 932, \'82\'a0 is a single letter.
    QByteArray m_bytes;

    RtfParagraph m_para;
    // The list mark written out as text for the open paragraph; finishParagraph decides whether it
    // is shown.
    QList<RtfRun> m_listText;
    RtfDocument m_doc;
};

RtfDocument Reader::read(const QString &rtf)
{
    m_st.fmt.halfPoints = 24; // RTF's own default size
    RtfTokenizer tok(rtf);
    for (RtfToken t = tok.next(); t.kind != RtfToken::End; t = tok.next()) {
        // The waiting bytes belong to the state they were read in, so they are decoded before this
        // token can change the font, the code page or the group.
        if (t.kind != RtfToken::HexByte) flushBytes();
        switch (t.kind) {
        case RtfToken::GroupStart:
            m_stack.push_back(m_st);
            m_skipFallback = 0;
            break;
        case RtfToken::GroupEnd:
            groupEnd();
            break;
        case RtfToken::ControlWord:
            controlWord(t);
            break;
        case RtfToken::ControlSymbol:
            controlSymbol(t.symbol);
            break;
        case RtfToken::Text:
            text(t.word);
            break;
        case RtfToken::HexByte:
            hexByte(t.byte);
            break;
        case RtfToken::End:
            break;
        }
    }
    flushBytes();
    // Adds a last paragraph that no \par closed, but no empty one: "A\par" at the end of the text
    // gives one paragraph, not two.
    finishParagraph(false);
    const QString deff = m_fonts.value(m_defaultFont).name;
    if (!deff.isEmpty() && !isSymbolFont(deff)) m_doc.defaultFont = deff;
    // Text before any font was chosen is in the default font; runs that end up alike are joined.
    for (RtfParagraph &p : m_doc.paragraphs) {
        QList<RtfRun> runs;
        for (RtfRun &r : p.runs) {
            if (r.format.font.isEmpty()) r.format.font = m_doc.defaultFont;
            if (!runs.isEmpty() && runs.last().format == r.format)
                runs.last().text += r.text;
            else
                runs << r;
        }
        p.runs = runs;
    }
    return m_doc;
}

void Reader::groupEnd()
{
    if (m_stack.empty()) return; // a stray closing brace
    const Dest ended = m_st.dest;
    m_st = m_stack.back();
    m_stack.pop_back();
    m_skipFallback = 0;
    // The table has just closed, so the default font is known by name at last. Choosing it here
    // gives text that comes before any \f the right font and code page; closing one entry's inner
    // group does not count, as the group around it is still the table.
    if (ended == Dest::FontTable && m_st.dest != Dest::FontTable && m_fonts.contains(m_defaultFont))
        setFont(m_defaultFont);
}

// Sets the code page and the symbol mapping along with the name. An index the table lacks takes
// the document's code page and leaves the font name unchanged.
void Reader::setFont(int index)
{
    const FontDef f = m_fonts.value(index, FontDef{QString(), m_ansiCodePage});
    m_st.symbolFont = isSymbolFont(f.name);
    m_st.symbolName = f.name;
    m_st.codePage = f.codePage;
    // Symbol pictures become Unicode characters, shown in the document's default font.
    const QString shown = m_st.symbolFont ? m_fonts.value(m_defaultFont).name : f.name;
    if (!shown.isEmpty() && !isSymbolFont(shown)) m_st.fmt.font = shown;
}

void Reader::controlWord(const RtfToken &t)
{
    const QString &w = t.word;
    // \* marks only the control word right after it, so the mark is taken and cleared here, even
    // inside a skipped group.
    const bool star = std::exchange(m_star, false);
    if (m_st.dest == Dest::Skip) return;
    m_skipFallback = 0;
    if (m_st.dest == Dest::FontTable) {
        if (w == u"f") {
            m_fontIndex = t.param;
            m_fontName.clear();
        } else if (w == u"fcharset") {
            m_fonts[m_fontIndex].codePage = codePageOfCharset(t.param);
        } else if (star || skippedDestinations().contains(w)) {
            m_st.dest = Dest::Skip;
        }
        return;
    }
    if (m_st.dest == Dest::ColorTable) {
        int *channel = w == u"red" ? &m_red : w == u"green" ? &m_green : w == u"blue" ? &m_blue : nullptr;
        if (channel) {
            *channel = qBound(0, t.param, 255);
            m_colorSet = true;
        }
        return;
    }
    // Only the bullet mark is taken from a list definition. Other words are ignored here, so that
    // they cannot change the format of the body text.
    if (m_st.dest == Dest::ListDef) {
        if (w == u"pnlvlblt")
            m_para.bullet = true;
        else if (w == u"pntxtb" || w == u"pntxta")
            m_st.dest = Dest::Skip;
        return;
    }
    // The destinations handled here are tested before the star, so {\*\pn ...} is still read as a
    // list definition; any other starred word has its group skipped.
    if (w == u"fonttbl")
        m_st.dest = Dest::FontTable;
    else if (w == u"colortbl")
        m_st.dest = Dest::ColorTable;
    else if (w == u"pntext" || w == u"listtext")
        m_st.dest = Dest::ListText;
    else if (w == u"pn")
        m_st.dest = Dest::ListDef;
    else if (star || skippedDestinations().contains(w))
        m_st.dest = Dest::Skip;
    else if (w == u"u" && t.hasParam) {
        const int code = t.param < 0 ? t.param + 65536 : t.param;
        if (m_st.symbolFont && code >= 0xF020 && code <= 0xF0FF)
            addText(symbolFontChar(m_st.symbolName, code & 0xFF));
        else
            addText(QString(QChar(char16_t(code))));
        m_skipFallback = m_st.uc;
    } else if (w == u"uc")
        m_st.uc = qMax(0, t.param);
    else if (w == u"deff")
        m_defaultFont = t.param;
    else if (w == u"ansicpg")
        m_ansiCodePage = m_st.codePage = t.param;
    else if (specialWords().contains(w))
        addText(specialWords().value(w));
    else if (!characterWord(t))
        paragraphWord(t);
}

// Returns false for a word that is no character format, so that paragraphWord gets it. "ulnone"
// must be tested before the "ul" prefix, which would switch the underline on.
bool Reader::characterWord(const RtfToken &t)
{
    const QString &w = t.word;
    RtfCharFormat &f = m_st.fmt;
    if (w == u"b")
        f.bold = flagOn(t);
    else if (w == u"i")
        f.italic = flagOn(t);
    else if (w == u"strike")
        f.strike = flagOn(t);
    else if (w == u"ulnone")
        f.underline = false;
    else if (w == u"ul")
        f.underline = flagOn(t);
    else if (w.startsWith(u"ul") && w != u"ulc")
        f.underline = true; // dotted, double, word...
    else if (w == u"f")
        setFont(t.param);
    else if (w == u"fs") {
        // A size of 0 or less keeps the current one.
        if (t.param > 0) f.halfPoints = qMin(t.param, 3276);
    } else if (w == u"cf")
        f.color = (t.param >= 0 && t.param < m_colors.size()) ? m_colors[t.param] : std::nullopt;
    else if (w == u"plain") {
        f = RtfCharFormat{};
        f.halfPoints = 24;
        // Must follow the reset, as it writes the font name into the same format; it also puts
        // back the default code page and ends a symbol font.
        setFont(m_defaultFont);
    } else
        return false;
    return true;
}

bool Reader::paragraphWord(const RtfToken &t)
{
    const QString &w = t.word;
    if (w == u"par" || w == u"sect" || w == u"page" || w == u"row")
        finishParagraph(true);
    else if (w == u"pard") {
        // Alignment, bullet and indents stay in m_para from one paragraph to the next, so this
        // word is what ends them.
        m_para.align = RtfAlign::Left;
        m_para.bullet = false;
        m_para.leftIndent = m_para.firstIndent = 0;
    } else if (w == u"ql")
        m_para.align = RtfAlign::Left;
    else if (w == u"qc")
        m_para.align = RtfAlign::Center;
    else if (w == u"qr")
        m_para.align = RtfAlign::Right;
    else if (w == u"qj" || w == u"qd")
        m_para.align = RtfAlign::Justify;
    else if (w == u"li")
        m_para.leftIndent = qBound(-MaxIndent, t.param, MaxIndent);
    else if (w == u"fi")
        m_para.firstIndent = qBound(-MaxIndent, t.param, MaxIndent);
    else
        return false; // any other control word is skipped
    return true;
}

// An escaped backslash or brace goes through text(), not addText(), so it counts as a fallback
// character and is mapped in a symbol font like any other. A backslash before a line end closes
// the paragraph.
void Reader::controlSymbol(QChar c)
{
    if (c == u'*') {
        m_star = true;
        return;
    }
    if (m_st.dest == Dest::Skip) return;
    if (c == u'\n')
        finishParagraph(true);
    else if (c == u'~')
        addText(QString(QChar(0x00A0)));
    else if (c == u'_')
        addText(QString(QChar(0x2011)));
    else if (c == u'\\' || c == u'{' || c == u'}')
        text(QString(c));
    // \- (optional hyphen), \| and \: are formula and index marks: nothing to show
}

void Reader::text(const QString &s)
{
    QString t = s;
    // The fallback may be shorter or longer than this token, so the rest of the count is kept for
    // the next one.
    if (m_skipFallback > 0) {
        const int n = int(qMin<qsizetype>(m_skipFallback, t.size()));
        t.remove(0, n);
        m_skipFallback -= n;
    }
    if (t.isEmpty()) return;
    if (m_st.dest == Dest::FontTable) {
        for (const QChar c : t) {
            if (c == u';') {
                // The semicolon ends the name, and only then is the entry's name set. Its code
                // page may be there already, from \fcharset.
                m_fonts[m_fontIndex].name = withoutControls(m_fontName).remove(u'\t').trimmed();
                m_fontName.clear();
            } else
                m_fontName += c;
        }
        return;
    }
    if (m_st.dest == Dest::ColorTable) {
        // Each semicolon closes one entry, and \cf counts from 0. ";\red255\green0\blue0;" gives
        // the automatic colour as 0 and 0xFF0000 as 1.
        for (int i = 0; i < t.count(u';'); ++i) {
            m_colors << (m_colorSet ? std::optional<quint32>(quint32(m_red << 16 | m_green << 8 | m_blue))
                                    : std::nullopt);
            m_red = m_green = m_blue = 0;
            m_colorSet = false;
        }
        return;
    }
    if (m_st.symbolFont) {
        QString mapped;
        for (const QChar c : t)
            mapped += c.unicode() <= 0xFF ? symbolFontChar(m_st.symbolName, c.unicode()) : QString(c);
        t = mapped;
    }
    addText(t);
}

// One escape is one fallback character. Bytes in a symbol font are glyph numbers and are mapped at
// once, while others wait in m_bytes for their code page.
void Reader::hexByte(int b)
{
    if (m_skipFallback > 0) {
        --m_skipFallback;
        return;
    }
    if (m_st.dest == Dest::Skip) return;
    if (m_st.symbolFont)
        addText(symbolFontChar(m_st.symbolName, b));
    else
        m_bytes.append(char(b));
}

void Reader::flushBytes()
{
    if (m_bytes.isEmpty()) return;
    // The buffer is emptied as it is taken, so the same bytes cannot be added twice.
    const QByteArray bytes = std::exchange(m_bytes, {});
    const QString s = decodeCodePage(bytes, m_st.codePage);
    if (m_st.dest == Dest::FontTable)
        m_fontName += s;
    else
        addText(s);
}

// The one way into the runs, and the gate that drops text outside Text and ListText. Text in the
// same format extends the last run, and empty text makes none, so a run is never empty.
void Reader::addText(const QString &text)
{
    const QString s = withoutControls(text);
    if (s.isEmpty() || (m_st.dest != Dest::Text && m_st.dest != Dest::ListText)) return;
    QList<RtfRun> &runs = m_st.dest == Dest::ListText ? m_listText : m_para.runs;
    if (!runs.isEmpty() && runs.last().format == m_st.fmt)
        runs.last().text += s;
    else
        runs << RtfRun{s, m_st.fmt};
}

void Reader::finishParagraph(bool keepEmpty)
{
    // A \par inside a list mark or a skipped group does not end the body's paragraph.
    if (m_st.dest != Dest::Text) return;
    // Fallback text of a list that is not a bullet list (a numbered one) stays as written.
    if (!m_para.bullet && !m_listText.isEmpty()) m_para.runs = m_listText + m_para.runs;
    m_listText.clear();
    if (keepEmpty || !m_para.runs.isEmpty()) m_doc.paragraphs << m_para;
    // Only the runs are cleared: the next paragraph keeps these settings until \pard.
    m_para.runs.clear();
}

} // namespace

QString RtfParagraph::text() const
{
    QString s;
    for (const RtfRun &r : runs)
        s += r.text;
    return s;
}

// Holds for texts read here because no run without characters is made.
bool RtfParagraph::isEmpty() const
{
    return runs.isEmpty();
}

QString RtfDocument::plainText() const
{
    QStringList lines;
    for (const RtfParagraph &p : paragraphs)
        lines << p.text().replace(QChar(0x2028), u'\n');
    return lines.join(u'\n');
}

// White space before the opening brace is allowed. Empty text is not RTF.
bool isRtfText(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return QStringView(text).mid(i).startsWith(u"{\\rtf");
}

RtfDocument readRtf(const QString &text)
{
    if (isRtfText(text)) return Reader().read(text);
    RtfDocument doc;
    // No text gives no paragraphs at all, whereas a single line end gives two empty ones.
    if (text.isEmpty()) return doc;
    // "\r\n" stands first in the pattern so that it counts as one line end, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    RtfCharFormat fmt;
    fmt.font = doc.defaultFont;
    fmt.halfPoints = doc.defaultHalfPoints;
    for (const QString &line : text.split(lineBreak)) {
        RtfParagraph p;
        const QString shown = withoutControls(line);
        // An empty line stays a paragraph, only without runs, so the number of lines is kept.
        if (!shown.isEmpty()) p.runs << RtfRun{shown, fmt};
        doc.paragraphs << p;
    }
    return doc;
}

QString rtfPlainText(const QString &text)
{
    return readRtf(text).plainText();
}

} // namespace drav
