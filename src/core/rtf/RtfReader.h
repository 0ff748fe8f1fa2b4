#pragma once

#include "core/rtf/RtfModel.h"

namespace drav {

// True when the text is RTF (it begins with "{\rtf", blanks before it allowed).
bool isRtfText(const QString &text);
// Reads RTF into the model. Only the subset the editor keeps is taken (paragraphs, alignment, bullets,
// font, size, bold, italic, underline, strikethrough, colour); every other control word and destination is
// skipped, and malformed input is read as far as it goes, never refused. Text that is not RTF becomes
// plain paragraphs in the default font. Wingdings and Webdings pictures become their Unicode characters in
// the document's default font.
RtfDocument readRtf(const QString &text);
// The visible text of a stored value (RTF or plain): paragraphs and line breaks as "\n".
QString rtfPlainText(const QString &text);

} // namespace drav
