/*
 * Trims and compares codes by one table of blanks: codeText cuts both ends by it, and codeKey puts
 * what is left in capitals.
 */
#include "core/CodeText.h"

#include <algorithm>

namespace drav {

const QList<char16_t> &codeBlanks()
{
    // Keep the values ascending: isCodeBlank's binary search relies on it.
    static const QList<char16_t> blanks = {
        0x09,   0x0a,   0x0b,   0x0c,   0x0d,   0x20,   0x85,   0xa0,   0x1680,
        0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
        0x2009, 0x200a, 0x2028, 0x2029, 0x202f, 0x205f, 0x3000,
    };
    return blanks;
}

bool isCodeBlank(QChar c)
{
    const QList<char16_t> &blanks = codeBlanks();
    return std::binary_search(blanks.cbegin(), blanks.cend(), c.unicode());
}

QString codeText(const QString &code)
{
    qsizetype from = 0, to = code.size();
    // A code of blanks alone is used up here, so the second loop does not run.
    while (to > from && isCodeBlank(code.at(to - 1)))
        --to;
    while (from < to && isCodeBlank(code.at(from)))
        ++from;
    return from == 0 && to == code.size() ? code : code.mid(from, to - from);
}

QString codeKey(const QString &code)
{
    return codeText(code).toUpper();
}

} // namespace drav
