#pragma once

#include <QString>

namespace drav {

// Encloses every underlined run in a group of its own: each underline-on control word (\ul, \uld,
// \ulw...) gains "{" before it and each \ulnone "}" after it, found without regard to case and written in
// lower case. A text without \ulnone comes back unchanged, and so does one where the added braces would
// not pair up within the text's own groups, so the transform never breaks a text's grouping.
QString rtfUnderline(const QString &text);

} // namespace drav
