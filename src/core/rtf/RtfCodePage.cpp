/*
 * Turns the byte values of RTF escapes into characters, and a character back into its Windows-1252
 * byte. A charset number gives a code page, and decodeCodePage decodes with it, falling back on
 * the 1252 table kept here.
 */
#include "core/rtf/RtfCodePage.h"

#include <QStringDecoder>

namespace drav {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; the five unused codes read as the same C1 code.
constexpr char16_t cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decode1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        // Plain char may be signed, so the cast keeps 0x93 positive; the table entry 0x13 then
        // gives U+201C.
        const auto u = static_cast<unsigned char>(b);
        out += (u >= 0x80 && u <= 0x9F) ? QChar(cp1252High[u - 0x80]) : QChar(u);
    }
    return out;
}

} // namespace

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 2:
        return 0;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    default:
        return 1252;
    }
}

QString decodeCodePage(const QByteArray &bytes, int codePage)
{
    if (codePage == 1252 || codePage <= 0) return decode1252(bytes);
    // 1251 becomes "windows-1251" and 932 becomes "cp932". A name Qt has no decoder for is read as
    // 1252 instead of failing.
    const QByteArray name =
        codePage >= 1250 ? "windows-" + QByteArray::number(codePage) : "cp" + QByteArray::number(codePage);
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid()) return decode1252(bytes);
    return decoder(bytes);
}

int cp1252Byte(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return ch;
    // U+20AC is entry 0 and gives 0x80. Entries that hold their own C1 code are passed over, so
    // U+0081 gives -1 although decode1252 makes it from byte 0x81.
    for (int i = 0; i < 32; ++i)
        if (cp1252High[i] == ch && !(ch >= 0x80 && ch <= 0x9F)) return 0x80 + i;
    return -1;
}

} // namespace drav
