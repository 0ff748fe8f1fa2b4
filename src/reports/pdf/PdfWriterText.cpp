// Text state, text drawing, font loading and text measuring of the PDF writer.
#include "reports/pdf/PdfWriter.h"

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
    writeContent("BT");
    writeContent("/" + toCp1252(fontname) + " " + fmtPdfNum(fontsize, 3) + " Tf");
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
    writeContent("(" + pdf::escPdfText(strTemp) + ") Tj");
    writeContent("ET");
}

void PdfWriter::loadFontStandard(const QString &name, const QString &baseFont, int options)
{
    requireState(State::Open, "load a font inside a page");
    const QByteArray suffix = options >= 1 && options <= 3 ? kStyleSuffix[options] : "";
    const int n = startPdfObj(0);
    writePdfLine("<< /Type /Font /Subtype /Type1 /Name /" + toCp1252(name) + " /BaseFont /" +
                 toCp1252(baseFont).replace(' ', QByteArray()) + suffix + " /Encoding /WinAnsiEncoding >>");
    endPdfObj();
    m_fontResources += "/" + toCp1252(name) + " " + QByteArray::number(n) + " 0 R " + CR;
}

void PdfWriter::loadFont(const QString &name, const QString &baseFont, int options)
{
    requireState(State::Open, "load a font inside a page");
    reserveObjects(2);
    pdf::PdfFontMetrics metrics = pdf::metricsForFamily(baseFont, options);
    const QByteArray resName = toCp1252(name);
    const int n = startPdfObj(0);
    writePdfLine("<< /Type /Font " + QByteArray(1, CR) + "/Subtype /TrueType" + CR + "/Name /" + resName +
                 CR + "/BaseFont /" + metrics.baseFontName + CR + "/FirstChar " +
                 QByteArray::number(metrics.firstChar) + CR + "/LastChar " +
                 QByteArray::number(metrics.lastChar) + CR + "/FontDescriptor " + QByteArray::number(n + 1) +
                 " 0 R" + CR + "/Encoding /WinAnsiEncoding" + CR + "/Widths [");
    QByteArray line;
    for (int code = metrics.firstChar; code <= metrics.lastChar; ++code) {
        line += fmtPdfNum(metrics.widths[code], 3) + ' ';
        if ((code - metrics.firstChar + 1) % 16 == 0 || code == metrics.lastChar) {
            writePdfLine(line);
            line.clear();
        }
    }
    writePdfLine("] >>");
    endPdfObj();
    m_fontResources += "/" + resName + " " + QByteArray::number(n) + " 0 R " + CR;
    // A name loaded twice keeps measuring with its first font.
    const QString key = name.toLower();
    if (!m_fontIndex.contains(key)) m_fontIndex.insert(key, int(m_fontMetrics.size()));
    startPdfObj(0);
    writePdfLine(QByteArray("<<") + CR + "/Type /FontDescriptor" + CR + "/FontName /" + metrics.baseFontName +
                 CR + metrics.descriptorText + CR + ">>");
    endPdfObj();
    m_fontMetrics.push_back(std::move(metrics));
}

float PdfWriter::textWidth(const QString &phrase, const QString &fontname, float fontsize) const
{
    const auto found = m_fontIndex.constFind(fontname.toLower());
    if (found == m_fontIndex.constEnd()) return 0;
    const pdf::PdfFontMetrics &metrics = m_fontMetrics[std::size_t(*found)];
    // Measured by the bytes the text becomes in the file, so the measure and the drawing agree.
    const QByteArray bytes = toCp1252(phrase);
    qint64 sum = 0;
    qint64 spaces = 0;
    for (char c : bytes) {
        sum += metrics.widthOf(static_cast<unsigned char>(c));
        spaces += c == ' ';
    }
    const double points = (double(sum) * fontsize / 1000.0 + double(spaces) * m_wordSpacing +
                           double(bytes.size()) * m_charSpacing) *
                          m_horizScaling / 100.0;
    return pdf::fromPoints(float(points), m_unitMode);
}

} // namespace drav
