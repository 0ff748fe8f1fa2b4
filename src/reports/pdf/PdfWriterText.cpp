// Text state, text drawing, font loading and text measuring of the PDF writer.
#include "reports/pdf/PdfWriter.h"

#include "reports/pdf/PdfFontFiles.h"
#include "reports/pdf/PdfFormat.h"

#include <cmath>

namespace drav {

using pdf::fmtPdfNum;
using pdf::toCp1252;

namespace {
constexpr char CR = '\r';
const char *const kStyleSuffix[4] = {"", ",Bold", ",Italic", ",BoldItalic"};
} // namespace

void PdfWriter::setWordSpacing(float w)
{
    writeContent(fmtPdfNum(w, 3) + " Tw");
    m_wordSpacing = w;
}

void PdfWriter::setCharSpacing(float w)
{
    writeContent(fmtPdfNum(w, 3) + " Tc");
    m_charSpacing = w;
}

void PdfWriter::setTextHorizontalScaling(float w)
{
    writeContent(fmtPdfNum(w, 3) + " Tz");
    m_horizScaling = w;
}

void PdfWriter::setTextRenderingMode(float w)
{
    if (w >= 0 && w <= 2) writeContent(fmtPdfNum(w, 3) + " Tr");
}

void PdfWriter::drawText(float x, float y, const QString &strTemp, const QString &fontname, float fontsize,
                         int align, float rotate)
{
    requireStream();
    if (align == 1)
        x -= textWidth(strTemp, fontname, fontsize);
    else if (align == 2)
        x -= textWidth(strTemp, fontname, fontsize) / 2;
    pdf::PdfFontResource *font = fontNamed(fontname);
    if (font) font->used = true;
    writeContent("BT");
    writeContent("/" + (font ? font->name : toCp1252(fontname)) + " " + fmtPdfNum(fontsize, 3) + " Tf");
    if (rotate == 0) {
        writeContent(pt(x) + " " + pt(y) + " Td");
    } else {
        // pi as 3.141592 and single precision throughout, so the matrix is the same on every machine.
        const float angle = rotate * (3.141592f / 180.0f);
        const float c = float(std::cos(double(angle)));
        const float s = float(std::sin(double(angle)));
        writeContent(fmtPdfNum(c, 3) + " " + fmtPdfNum(s, 3) + " " + fmtPdfNum(-s, 3) + " " +
                     fmtPdfNum(c, 3) + " " + pt(x) + " " + pt(y) + " Tm");
    }
    if (font && font->embedded())
        drawRuns(*font, strTemp, fontsize);
    else
        writeContent("(" + pdf::escPdfText(strTemp) + ") Tj");
    writeContent("ET");
}

// Each run in its face, the glyphs as two-byte codes. Word spacing does not reach two-byte codes, so a
// space is widened by an adjustment of its own.
void PdfWriter::drawRuns(pdf::PdfFontResource &font, const QString &text, float fontsize)
{
    const QList<pdf::FaceRun> runs = pdf::faceRuns(font, text);
    if (runs.isEmpty()) {
        writeContent("<> Tj");
        return;
    }
    const QByteArray spaceShift =
        m_wordSpacing != 0 && fontsize != 0 ? fmtPdfNum(-m_wordSpacing * 1000 / fontsize, 3) : QByteArray();
    std::size_t current = 0;
    for (const pdf::FaceRun &run : runs) {
        if (run.face != current) {
            writeContent("/" + font.faceName(run.face) + " " + fmtPdfNum(fontsize, 3) + " Tf");
            current = run.face;
        }
        pdf::EmbeddedFace &face = font.faces[run.face];
        QByteArray shown = "<";
        for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
            const quint16 code = face.codeOf(run.glyphs.at(i), run.chars.at(i));
            shown += QByteArray::number(code, 16).toUpper().rightJustified(4, '0');
            if (!spaceShift.isEmpty() && run.chars.at(i) == U' ') shown += "> " + spaceShift + " <";
        }
        shown += ">";
        shown.replace("<>", QByteArray());
        writeContent(spaceShift.isEmpty() ? shown + " Tj" : "[" + shown + "] TJ");
    }
}

pdf::PdfFontResource *PdfWriter::fontNamed(const QString &name)
{
    const auto found = m_fontIndex.constFind(name.toLower());
    return found == m_fontIndex.constEnd() ? nullptr : &m_fonts[std::size_t(*found)];
}

const pdf::PdfFontResource *PdfWriter::fontNamed(const QString &name) const
{
    const auto found = m_fontIndex.constFind(name.toLower());
    return found == m_fontIndex.constEnd() ? nullptr : &m_fonts[std::size_t(*found)];
}

void PdfWriter::addFont(const QString &name, const QString &baseFont, int options, bool standard)
{
    requireState(State::Open, "load a font inside a page");
    // A name loaded twice keeps its first font.
    const QString key = name.toLower();
    if (m_fontIndex.contains(key)) return;
    pdf::PdfFontResource font;
    font.name = toCp1252(name);
    font.standard = standard;
    const QByteArray suffix = options >= 1 && options <= 3 ? kStyleSuffix[options] : "";
    font.standardBaseFont = toCp1252(baseFont).replace(' ', QByteArray()) + suffix;
    font.metrics = pdf::metricsForFamily(baseFont, options);
    for (auto &face : pdf::facesForFamily(baseFont, options))
        font.faces.emplace_back(std::move(face));
    m_fontIndex.insert(key, int(m_fonts.size()));
    m_fonts.push_back(std::move(font));
}

void PdfWriter::loadFontStandard(const QString &name, const QString &baseFont, int options)
{
    addFont(name, baseFont, options, true);
}

void PdfWriter::loadFont(const QString &name, const QString &baseFont, int options)
{
    addFont(name, baseFont, options, false);
}

float PdfWriter::textWidth(const QString &phrase, const QString &fontname, float fontsize) const
{
    const pdf::PdfFontResource *font = fontNamed(fontname);
    if (!font || (font->standard && !font->embedded())) return 0;
    qint64 sum = 0;
    qint64 spaces = 0;
    qint64 codes = 0;
    if (font->embedded()) {
        for (const pdf::FaceRun &run : pdf::faceRuns(*font, phrase)) {
            for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
                sum += font->faces[run.face].face().widthOf(run.glyphs.at(i));
                spaces += run.chars.at(i) == U' ';
            }
            codes += run.glyphs.size();
        }
    } else {
        // Measured by the bytes the text becomes in the file, so the measure and the drawing agree.
        const QByteArray bytes = toCp1252(phrase);
        for (char c : bytes) {
            sum += font->metrics.widthOf(static_cast<unsigned char>(c));
            spaces += c == ' ';
        }
        codes = bytes.size();
    }
    const double points =
        (double(sum) * fontsize / 1000.0 + double(spaces) * m_wordSpacing + double(codes) * m_charSpacing) *
        m_horizScaling / 100.0;
    return pdf::fromPoints(float(points), m_unitMode);
}

} // namespace drav
