#include "core/rtf/RtfUnderline.h"

#include <vector>

namespace drav {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

QString rtfUnderline(const QString &text)
{
    if (!text.contains(QStringLiteral("\\ulnone"), Qt::CaseInsensitive)) return text;
    QString out;
    out.reserve(text.size() + 64);
    std::vector<bool> groups; // open groups, true for the ones this transform added
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'{') groups.push_back(false);
        if (c == u'}') {
            if (!groups.empty() && groups.back()) return text; // an added group would end inside another
            if (!groups.empty()) groups.pop_back();
        }
        if (c != u'\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        if (!isAsciiLetter(text[i + 1])) { // an escaped character such as \\ or \{ stays as it is
            out += c;
            out += text[++i];
            continue;
        }
        qsizetype end = i + 1;
        while (end < text.size() && isAsciiLetter(text[end]))
            ++end;
        const QString word = text.mid(i + 1, end - i - 1);
        if (word.compare(u"ulnone", Qt::CaseInsensitive) == 0) {
            if (groups.empty() || !groups.back()) return text; // nothing of ours to close
            groups.pop_back();
            out += QStringLiteral("\\ulnone}");
        } else if (word.startsWith(u"ul", Qt::CaseInsensitive)) {
            groups.push_back(true);
            out += QStringLiteral("{\\ul") + word.mid(2);
        } else {
            out += u'\\' + word;
        }
        i = end - 1;
    }
    for (const bool added : groups)
        if (added) return text;
    return out;
}

} // namespace drav
