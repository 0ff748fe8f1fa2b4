#pragma once

#include <QByteArray>
#include <QStringView>

// The small formatters the PDF writer puts every byte of its file through. They never read the locale.
namespace drav::pdf {

// The line end of the file's own syntax.
inline constexpr char CR = '\r';

// A whole number as the file writes it.
inline QByteArray pdfInt(qint64 n)
{
    return QByteArray::number(n);
}

// A number for the file: rounded to `decimals` places (half to even), shortest form, "." as decimal point,
// no exponent; at most 7 significant digits for a float, 15 for a double. -0 is written 0.
QByteArray fmtPdfNum(float value, int decimals);
QByteArray fmtPdfNum(double value, int decimals);
QByteArray fmtPdfNum(int value, int decimals);

// User units to points and back by unit mode: 0 points, 1 inches, 2 millimetres, 3 centimetres, else 0.
float toPoints(float value, int unitMode);
float fromPoints(float value, int unitMode);

// Text as the bytes it becomes in the file: Windows-1252, "?" for a character the code page lacks.
QByteArray toCp1252(QStringView text);
// "\" "(" and ")" escaped for a PDF literal string.
QByteArray escPdfText(const QByteArray &cp1252);
QByteArray escPdfText(QStringView text);

// Adobe's base-85 encoding for the ASCII85Decode filter, ending with "~>".
QByteArray ascii85Encode(const QByteArray &bytes);

} // namespace drav::pdf
