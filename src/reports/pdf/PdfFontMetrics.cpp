/*
 * Supplies the widths and descriptor entries of four built-in font families from constant tables.
 * metricsForFamily chooses a setter by name, and each setter hands its descriptors and widths to
 * fill, which rebuilds the whole record. Styles index the tables directly, so each index first
 * goes through validFontStyle.
 */
#include "reports/pdf/PdfFontMetrics.h"

#include "reports/pdf/PdfFontTables.h"

#include <QString>

namespace drav::pdf {

namespace {

// The font descriptor values of one style; StemH always equals StemV.
struct Descriptor {
    int flags;
    int bbox[4];
    int missingWidth;
    int stemV;
    int italicAngle;
    int capHeight;
    int xHeight;
    int ascent;
    int descent;
    int leading;
    int maxWidth;
    int avgWidth;
};

// One row per style in the order plain, bold, italic, bold italic, as in the other descriptor
// tables. Here an italic row differs from its upright one only by 64 more in the flags and the
// angle of -11.
const Descriptor kCourier[4] = {
    {34, {-250, -300, 720, 1000}, 600, 109, 0, 833, 417, 833, -300, 133, 600, 600},
    {16418, {-250, -300, 720, 1000}, 600, 191, 0, 833, 417, 833, -300, 133, 600, 600},
    {98, {-250, -300, 720, 1000}, 600, 109, -11, 833, 417, 833, -300, 133, 600, 600},
    {16482, {-250, -300, 720, 1000}, 600, 191, -11, 833, 417, 833, -300, 133, 600, 600},
};
const Descriptor kTimes[4] = {
    {34, {-250, -216, 1200, 1000}, 333, 73, 0, 891, 446, 891, -216, 149, 1000, 401},
    {16418, {-250, -216, 1201, 1000}, 333, 136, 0, 891, 446, 891, -216, 149, 1001, 401},
    {98, {-250, -216, 1200, 1000}, 333, 73, -11, 891, 446, 891, -216, 149, 1000, 402},
    {16482, {-250, -216, 1200, 1000}, 333, 131, -11, 891, 446, 891, -216, 149, 1000, 412},
};
const Descriptor kSymbol[4] = {
    {6, {-250, -220, 1246, 1005}, 332, 109, 0, 1005, 503, 1005, -220, 225, 1038, 601},
    {16390, {-250, -220, 1246, 1005}, 332, 191, 0, 1005, 503, 1005, -220, 225, 1038, 600},
    {70, {-250, -220, 1246, 1005}, 332, 109, -11, 1005, 503, 1005, -220, 225, 1038, 600},
    {16454, {-250, -220, 1246, 1005}, 332, 191, -11, 1005, 503, 1005, -220, 225, 1038, 600},
};
const Descriptor kArial[4] = {
    {32, {-250, -221, 1190, 1000}, 272, 80, 0, 905, 453, 905, -212, 150, 992, 441},
    {16416, {-250, -212, 1120, 1000}, 311, 153, 0, 905, 453, 905, -212, 150, 933, 479},
    {96, {-250, -212, 1134, 1000}, 259, 80, -11, 905, 453, 905, -212, 150, 945, 441},
    {16480, {-250, -212, 1120, 1000}, 311, 153, -11, 905, 453, 905, -212, 150, 933, 479},
};

// By style: "Arial" with style 3 becomes "Arial,BoldItalic".
const char *const kSuffix[4] = {"", ",Bold", ",Italic", ",BoldItalic"};

QByteArray descriptorText(const Descriptor &d)
{
    // Each arg call fills the lowest marker left, so the calls must follow the numbering. %7
    // stands twice and takes one call, which gives StemH the value of StemV.
    return QStringLiteral("/Flags %1 /FontBBox [%2 %3 %4 %5] /MissingWidth %6 /StemV %7 /StemH %7 "
                          "/ItalicAngle %8 /CapHeight %9 /XHeight %10 /Ascent %11 /Descent %12 "
                          "/Leading %13 /MaxWidth %14 /AvgWidth %15")
        .arg(d.flags)
        .arg(d.bbox[0])
        .arg(d.bbox[1])
        .arg(d.bbox[2])
        .arg(d.bbox[3])
        .arg(d.missingWidth)
        .arg(d.stemV)
        .arg(d.italicAngle)
        .arg(d.capHeight)
        .arg(d.xHeight)
        .arg(d.ascent)
        .arg(d.descent)
        .arg(d.leading)
        .arg(d.maxWidth)
        .arg(d.avgWidth)
        .toLatin1();
}

// A table holds the width of firstChar in entry 0 and must reach code 255: 224 entries from code
// 32, 226 from code 30. A null table means a fixed width of 600 for every code.
template <std::size_t N>
void fill(PdfFontMetrics &m, const char *stem, int style, const Descriptor (&desc)[4],
          const std::array<quint16, N> *table, int firstChar)
{
    style = validFontStyle(style);
    // Clears what an earlier call left; codes below firstChar keep width 0 in the array, while
    // widthOf answers missingWidth for them.
    m = PdfFontMetrics{};
    m.baseFontName = QByteArray(stem) + kSuffix[style];
    m.firstChar = firstChar;
    m.lastChar = 255;
    m.missingWidth = desc[style].missingWidth;
    m.descriptorText = descriptorText(desc[style]);
    // With a table from code 32, "A" (65) reads entry 33.
    for (int code = firstChar; code <= 255; ++code)
        m.widths[code] = table ? (*table)[code - firstChar] : 600;
}

} // namespace

void setCourierMetrics(int style, PdfFontMetrics &m)
{
    // The size is spelled out because it can't be deduced from nullptr.
    fill<224>(m, "CourierNew", style, kCourier, nullptr, 32);
}

void setTimesMetrics(int style, PdfFontMetrics &m)
{
    static const std::array<quint16, 224> *const tables[4] = {&kTimesWidths0, &kTimesWidths1, &kTimesWidths2,
                                                              &kTimesWidths3};
    // The style is checked here too, since it picks the table before fill makes its own check.
    fill(m, "TimesNewRoman", style, kTimes, tables[validFontStyle(style)], 32);
}

void setSymbolMetrics(int style, PdfFontMetrics &m)
{
    // One width table serves all four styles, and it begins at code 30 instead of 32.
    fill(m, "Symbol", style, kSymbol, &kSymbolWidths, 30);
}

void setArialMetrics(int style, PdfFontMetrics &m)
{
    // The italic faces keep the upright widths.
    const bool bold = validFontStyle(style) == 1 || validFontStyle(style) == 3;
    fill(m, "Arial", style, kArial, bold ? &kArialWidths1 : &kArialWidths0, 32);
}

PdfFontMetrics metricsForFamily(const QString &family, int style)
{
    // Only blanks and case are levelled; any other difference in the name leads to Arial.
    const QString key = QString(family).remove(QLatin1Char(' ')).toUpper();
    PdfFontMetrics m;
    if (key == QLatin1String("TIMESNEWROMAN"))
        setTimesMetrics(style, m);
    else if (key == QLatin1String("COURIERNEW"))
        setCourierMetrics(style, m);
    else if (key == QLatin1String("SYMBOL"))
        setSymbolMetrics(style, m);
    else
        setArialMetrics(style, m);
    return m;
}

} // namespace drav::pdf
