#pragma once

#include <QByteArray>
#include <QString>

namespace drav {

// The Windows code page of an RTF \fcharset value; 0 for the symbol charset (2), whose bytes are glyph
// numbers of the font rather than characters.
int codePageOfCharset(int charset);
// Bytes of \'hh escapes as text in the code page (1252 when the code page is unknown here).
QString decodeCodePage(const QByteArray &bytes, int codePage);
// The byte of a character in Windows-1252, or -1 when that code page has no such character.
int cp1252Byte(char16_t ch);

} // namespace drav
