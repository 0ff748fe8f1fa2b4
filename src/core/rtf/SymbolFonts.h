#pragma once

#include <QString>

namespace drav {

// Wingdings and Webdings put pictures on the codes of ordinary letters; the program shows the matching
// Unicode characters in an ordinary font instead, so texts read the same without those fonts.
bool isSymbolFont(const QString &fontName);
// The Unicode character of the font's code (0x20-0xFF), as text (one or two UTF-16 units); the code's
// Windows-1252 character when the font is not a symbol font or the code has no picture.
QString symbolFontChar(const QString &fontName, int code);

} // namespace drav
