#pragma once

#include <QByteArray>
#include <array>

namespace drav::pdf {

// What the writer declares for one TrueType font: its name, width table and descriptor entries.
struct PdfFontMetrics {
    QByteArray baseFontName;
    int firstChar = 32;
    int lastChar = 255;
    QByteArray descriptorText;
    std::array<int, 256> widths{}; // thousandths of the font size, by Windows-1252 code
    int missingWidth = 0;

    int widthOf(unsigned char code) const
    {
        return code >= firstChar && code <= lastChar ? widths[code] : missingWidth;
    }
};

// A style as the tables know it: 0 plain, 1 bold, 2 italic, 3 bold italic; another counts as 0.
inline int validFontStyle(int style)
{
    return style >= 0 && style <= 3 ? style : 0;
}

// Each fills the record for style 0 plain, 1 bold, 2 italic, 3 bold italic; another style counts as 0.
void setCourierMetrics(int style, PdfFontMetrics &m);
void setTimesMetrics(int style, PdfFontMetrics &m);
void setSymbolMetrics(int style, PdfFontMetrics &m);
void setArialMetrics(int style, PdfFontMetrics &m);

// The metrics of a family as LoadFont names it: blanks and case ignored, Arial for any unknown family.
PdfFontMetrics metricsForFamily(const QString &family, int style);

} // namespace drav::pdf
