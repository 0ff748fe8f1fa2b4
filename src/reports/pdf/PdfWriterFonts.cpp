// The fonts of the PDF writer as the file holds them, written when it closes: the faces drawn with, each
// embedded as the subset of its glyphs used, with its widths and the map back to the characters.
#include "reports/pdf/PdfWriter.h"

#include "reports/pdf/PdfFormat.h"

namespace drav {

using pdf::CR;
using pdf::fmtPdfNum;
using pdf::pdfInt;

namespace {

// Upper-case hexadecimal padded to four digits, so 0x41 gives "0041". A value above FFFF would
// come out longer, which is why utf16Hex splits such characters first.
QByteArray hex4(quint32 v)
{
    return QByteArray::number(v, 16).toUpper().rightJustified(4, '0');
}

// The character as the UTF-16 the map of a code names.
QByteArray utf16Hex(char32_t ch)
{
    if (ch < 0x10000) return hex4(ch);
    // Split into a surrogate pair: U+1F600 leaves F600, whose upper part 3D gives D83D and lower
    // ten bits 200 give DE00, so the result is "D83DDE00".
    const char32_t v = ch - 0x10000;
    return hex4(0xD800 + (v >> 10)) + hex4(0xDC00 + (v & 0x3FF));
}

// Builds the CMap that lets a reader search and copy the text. A code is the index of its
// character in characters(); code 0 gets no entry.
QByteArray toUnicodeMap(const pdf::EmbeddedFace &face)
{
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    const QList<char32_t> &chars = face.characters();
    // A bfchar block may hold at most 100 entries. A list of 250, codes 0 to 249, gives blocks of
    // 100, 100 and 49.
    for (qsizetype from = 1; from < chars.size(); from += 100) {
        const qsizetype to = std::min<qsizetype>(from + 100, chars.size());
        map += pdfInt(to - from) + " beginbfchar\n";
        for (qsizetype code = from; code < to; ++code)
            map += "<" + hex4(quint32(code)) + "> <" + utf16Hex(chars.at(code)) + ">\n";
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
}

// The leading 0 is the first code, and the widths that follow belong to consecutive codes, so they
// must keep the order of glyphs(). Two glyphs of widths 500 and 278 give "[0 [500 278 ]]".
QByteArray widthArray(const pdf::EmbeddedFace &face)
{
    QByteArray w = "[0 [";
    const QList<quint16> &glyphs = face.glyphs();
    for (qsizetype code = 0; code < glyphs.size(); ++code) {
        w += pdfInt(face.face().widthOf(glyphs.at(code)));
        w += (code + 1) % 16 == 0 ? QByteArray(1, CR) : QByteArray(" ");
    }
    return w + "]]";
}

// Fixed pitch adds 1 to the flags and italic adds 64, so a fixed-pitch italic face has 4 + 1 + 64
// = 69. The stem width is one of two set values chosen by weight, not measured from the face.
QByteArray descriptorValues(const pdf::TrueTypeFace::Metrics &m)
{
    // Symbolic: the codes are glyph numbers, not a standard encoding.
    const int flags = 4 + (m.fixedPitch ? 1 : 0) + (m.italic ? 64 : 0);
    return "/Flags " + pdfInt(flags) + " /FontBBox [" + pdfInt(m.bbox[0]) + " " + pdfInt(m.bbox[1]) + " " +
           pdfInt(m.bbox[2]) + " " + pdfInt(m.bbox[3]) + "] /ItalicAngle " + pdfInt(m.italicAngle) +
           " /Ascent " + pdfInt(m.ascent) + " /Descent " + pdfInt(m.descent) + " /CapHeight " +
           pdfInt(m.capHeight) + " /StemV " + pdfInt(m.bold ? 120 : 80);
}

} // namespace

void PdfWriter::writeFonts()
{
    for (const pdf::PdfFontResource &font : m_fonts) {
        if (!font.used) continue;
        if (!font.embedded()) {
            writeReaderFont(font);
            continue;
        }
        // The first face is written even if no glyph of it was used, so a used font with faces has
        // at least one resource entry. If only the third of three faces was drawn with, the first
        // and third are written.
        for (std::size_t k = 0; k < font.faces.size(); ++k)
            if (font.faces[k].used() || k == 0) writeEmbeddedFace(font, k);
    }
}

// Writes one face as five objects that refer to each other by number: n the composite font, n + 1
// its descendant, n + 2 the descriptor, n + 3 the font program and n + 4 the character map. The
// numbers are used before the objects exist, so nothing else may be started in between.
void PdfWriter::writeEmbeddedFace(const pdf::PdfFontResource &font, std::size_t k)
{
    const pdf::EmbeddedFace &face = font.faces[k];
    reserveObjects(5);
    // The same name must stand in the composite font, the descendant and the descriptor.
    const QByteArray baseFont = face.subsetTag() + "+" + face.face().postScriptName();
    const QByteArray program = face.face().subset(face.glyphs());
    const QByteArray packed = qCompress(program, 9).mid(4); // zlib data without Qt's length prefix
    const QByteArray map = toUnicodeMap(face);

    const int n = startPdfObj(0);
    writePdfLine("<< /Type /Font" + QByteArray(1, CR) + "/Subtype /Type0" + CR + "/BaseFont /" + baseFont +
                 CR + "/Encoding /Identity-H" + CR + "/DescendantFonts [" + pdfInt(n + 1) + " 0 R]" + CR +
                 "/ToUnicode " + pdfInt(n + 4) + " 0 R" + CR + ">>");
    endPdfObj();
    startPdfObj(n + 1);
    // With Identity for both the encoding and the glyph map, a code in the text is directly the
    // glyph number in the embedded program. The program, the widths and the character map must
    // therefore all follow the order of glyphs().
    writePdfLine("<< /Type /Font" + QByteArray(1, CR) + "/Subtype /CIDFontType2" + CR + "/BaseFont /" +
                 baseFont + CR + "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>" +
                 CR + "/FontDescriptor " + pdfInt(n + 2) + " 0 R" + CR + "/CIDToGIDMap /Identity" + CR +
                 "/W " + widthArray(face) + CR + ">>");
    endPdfObj();
    startPdfObj(n + 2);
    writePdfLine("<< /Type /FontDescriptor" + QByteArray(1, CR) + "/FontName /" + baseFont + CR +
                 descriptorValues(face.face().metrics()) + CR + "/FontFile2 " + pdfInt(n + 3) + " 0 R" + CR +
                 ">>");
    endPdfObj();
    startPdfObj(n + 3);
    // Length is the compressed size and Length1 the size after unpacking. Both are known
    // beforehand, so no separate length object is needed as for a page; the line end after the
    // data is not counted.
    writePdfLine("<< /Length " + pdfInt(packed.size()) + " /Length1 " + pdfInt(program.size()) +
                 " /Filter /FlateDecode >>" + CR + "stream");
    writePdfLine(packed);
    writePdfLine("endstream");
    endPdfObj();
    startPdfObj(n + 4);
    writePdfLine("<< /Length " + pdfInt(map.size()) + " >>" + CR + "stream");
    writePdfLine(map);
    writePdfLine("endstream");
    endPdfObj();
    // Ties the resource name to the composite font; closeFile puts these entries into the shared
    // resources afterwards.
    m_fontResources += "/" + font.faceName(k) + " " + pdfInt(n) + " 0 R " + CR;
}

// Without an installed face: a font the reader supplies, by its Windows name, with the built-in widths.
void PdfWriter::writeReaderFont(const pdf::PdfFontResource &font)
{
    // A standard font takes a single object without widths or descriptor, because readers know its
    // measurements.
    if (font.standard) {
        const int n = startPdfObj(0);
        writePdfLine("<< /Type /Font /Subtype /Type1 /Name /" + font.name + " /BaseFont /" +
                     font.standardBaseFont + " /Encoding /WinAnsiEncoding >>");
        endPdfObj();
        m_fontResources += "/" + font.name + " " + pdfInt(n) + " 0 R " + CR;
        return;
    }
    reserveObjects(2);
    const pdf::PdfFontMetrics &metrics = font.metrics;
    const int n = startPdfObj(0);
    writePdfLine("<< /Type /Font " + QByteArray(1, CR) + "/Subtype /TrueType" + CR + "/Name /" + font.name +
                 CR + "/BaseFont /" + metrics.baseFontName + CR + "/FirstChar " + pdfInt(metrics.firstChar) +
                 CR + "/LastChar " + pdfInt(metrics.lastChar) + CR + "/FontDescriptor " + pdfInt(n + 1) +
                 " 0 R" + CR + "/Encoding /WinAnsiEncoding" + CR + "/Widths [");
    QByteArray line;
    for (int code = metrics.firstChar; code <= metrics.lastChar; ++code) {
        line += fmtPdfNum(metrics.widths[code], 3) + ' ';
        // Sixteen widths to a line, with the rest written at the last code: a range of 32 to 255
        // has 224 widths and fills 14 lines.
        if ((code - metrics.firstChar + 1) % 16 == 0 || code == metrics.lastChar) {
            writePdfLine(line);
            line.clear();
        }
    }
    writePdfLine("] >>");
    endPdfObj();
    m_fontResources += "/" + font.name + " " + pdfInt(n) + " 0 R " + CR;
    // Gets n + 1, the number the font already named as its descriptor, because no object was
    // started since.
    startPdfObj(0);
    writePdfLine(QByteArray("<<") + CR + "/Type /FontDescriptor" + CR + "/FontName /" + metrics.baseFontName +
                 CR + metrics.descriptorText + CR + ">>");
    endPdfObj();
}

} // namespace drav
