/*
 * Converts numbers, text and binary data into the bytes of a PDF file, without keeping any state.
 * Numbers are first rounded to a count of decimals and then written by plainDecimal with a limit
 * on significant digits. Text is first brought to Windows-1252 and then escaped, and toPoints and
 * fromPoints convert lengths in opposite directions.
 */
#include "reports/pdf/PdfFormat.h"

#include <charconv>
#include <cmath>

namespace drav::pdf {

namespace {

// Writes an already rounded value with `digits` significant digits as a plain decimal.
QByteArray plainDecimal(double value, int digits)
{
    // PDF has no notation for infinity or NaN.
    if (!std::isfinite(value)) return QByteArrayLiteral("0");
    char buf[64];
    // One digit before the point and digits - 1 after it: 12.5 with 7 digits gives 1.250000e+01,
    // from which the mantissa 1250000 and the exponent 1 are taken.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    const std::string_view sci(buf, res.ptr - buf);
    const bool negative = sci.front() == '-';
    const auto ePos = sci.find('e');
    std::string mantissa;
    for (char c : sci.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0)))
        if (c != '.') mantissa += c;
    int exponent = 0;
    // from_chars accepts a minus but no plus, so a plus is stepped over.
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    // Returning before the sign is added also turns -0 into 0.
    if (mantissa.find_first_not_of('0') == std::string::npos) return QByteArrayLiteral("0");

    std::string intPart, fraction;
    if (exponent >= 0) {
        // Exponent 1 means two digits before the point: 1250000 splits into 12 and 50000, and
        // dropping the trailing zeros leaves 12.5.
        const std::size_t intDigits = std::size_t(exponent) + 1;
        if (mantissa.size() <= intDigits) {
            // The number is larger than its digits reach: 1e20 with 15 digits gets six more zeros.
            intPart = mantissa + std::string(intDigits - mantissa.size(), '0');
        } else {
            intPart = mantissa.substr(0, intDigits);
            fraction = mantissa.substr(intDigits);
        }
    } else {
        intPart = "0";
        // 0.05 has exponent -2, so one zero goes before the mantissa.
        fraction = std::string(std::size_t(-exponent - 1), '0') + mantissa;
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    QByteArray out;
    if (negative) out += '-';
    out += intPart.c_str();
    if (!fraction.empty()) out += '.' + QByteArray(fraction.c_str());
    return out;
}

// Rounds half to even (the default rounding mode) at `decimals` places.
double roundDecimals(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // 0.125 at two places scales to 12.5, rounds to 12 and gives 0.12.
    return std::nearbyint(value * scale) / scale;
}

// Windows-1252 codes 0x80 to 0x9F; 0 where the code page has no character.
const char16_t kHighCodes[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char cp1252Byte(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
    // The five empty codes travel as themselves, as Windows converts them.
    if (u >= 0x80 && u <= 0x9F) return kHighCodes[u - 0x80] == 0 ? char(u) : '?';
    // The zero entries can't match here, as code 0 was returned above.
    for (int i = 0; i < 32; ++i)
        if (kHighCodes[i] == u) return char(0x80 + i);
    return '?';
}

} // namespace

QByteArray fmtPdfNum(float value, int decimals)
{
    // The rounded value passes through float again, and 7 digits hide the float's own error: 0.1f
    // is written 0.1, not 0.100000001.
    return plainDecimal(double(float(roundDecimals(double(value), decimals))), 7);
}

QByteArray fmtPdfNum(double value, int decimals)
{
    return plainDecimal(roundDecimals(value, decimals), 15);
}

// The decimals are ignored; the parameter lets integers be passed like the other number types.
QByteArray fmtPdfNum(int value, int)
{
    return QByteArray::number(value);
}

float toPoints(float value, int unitMode)
{
    // Worked out in long double and narrowed once at the end, so 2.54 in mode 3 gives 72.
    const long double v = value;
    switch (unitMode) {
    case 0:
        return value;
    case 1:
        return float(v * 72);
    case 2:
        return float(v * 72 / 25.4L);
    case 3:
        return float(v * 72 / 2.54L);
    default:
        return 0;
    }
}

float fromPoints(float value, int unitMode)
{
    const long double v = value;
    switch (unitMode) {
    case 0:
        return value;
    case 1:
        return float(v / 72);
    case 2:
        return float(v / 72 * 25.4L);
    case 3:
        return float(v / 72 * 2.54L);
    default:
        return 0;
    }
}

QByteArray toCp1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += '?'; // one substitute for the whole pair
            ++i;
        } else {
            out += c.isSurrogate() ? '?' : cp1252Byte(c.unicode());
        }
    }
    return out;
}

QByteArray escPdfText(const QByteArray &cp1252)
{
    QByteArray out;
    out.reserve(cp1252.size() + 8);
    for (char c : cp1252) {
        // An unescaped parenthesis could end the string early or leave it open, and a lone
        // backslash would alter the next character.
        if (c == '\\' || c == '(' || c == ')') out += '\\';
        out += c;
    }
    return out;
}

QByteArray escPdfText(QStringView text)
{
    return escPdfText(toCp1252(text));
}

QByteArray ascii85Encode(const QByteArray &bytes)
{
    QByteArray out;
    // Five characters for each full group, and 7 more for a partial group and the end mark.
    out.reserve(bytes.size() / 4 * 5 + 7);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; i += 4) {
        const qsizetype count = std::min<qsizetype>(4, n - i);
        quint32 group = 0;
        for (int k = 0; k < 4; ++k)
            group = group << 8 | (k < count ? p[i + k] : 0u);
        // "z" stands for four zero bytes, so a shorter group of zeros must be written out: a
        // single zero byte becomes "!!".
        if (count == 4 && group == 0) {
            out += 'z';
            continue;
        }
        char digits[5];
        for (int k = 4; k >= 0; --k) {
            digits[k] = char(group % 85 + 33);
            group /= 85;
        }
        // A group of count bytes needs count + 1 digits; the rest come from the zero padding, and
        // the decoder restores the length from the digits present.
        out.append(digits, count + 1);
    }
    out += "~>";
    return out;
}

} // namespace drav::pdf
