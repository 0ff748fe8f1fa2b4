/*
 * Cuts RTF source into one token per call of next(), moving a single read position forward through
 * the view it was given. The view does not own its characters, so the caller's string must outlive
 * the tokenizer. Group nesting is not checked here, and once the input is used up each further
 * call gives End again.
 */
#include "core/rtf/RtfTokenizer.h"

#include <limits>

namespace drav {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int hexValue(QChar c)
{
    if (isAsciiDigit(c)) return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

RtfToken RtfTokenizer::next()
{
    RtfToken t;
    while (m_pos < m_src.size()) {
        const QChar c = m_src[m_pos];
        if (c == u'{') {
            ++m_pos;
            t.kind = RtfToken::GroupStart;
            return t;
        }
        if (c == u'}') {
            ++m_pos;
            t.kind = RtfToken::GroupEnd;
            return t;
        }
        if (c == u'\\') {
            if (m_pos + 1 >= m_src.size()) {
                ++m_pos;
                break;
            }
            const QChar n = m_src[m_pos + 1];
            if (isAsciiLetter(n)) return controlWord();
            m_pos += 2;
            if (n == u'\'') {
                int value = 0;
                // Stops at the first character that is not a hex digit: \'e9 gives 233, while \'4}
                // gives 4 and leaves the brace to end its group.
                for (int i = 0; i < 2 && m_pos < m_src.size() && hexValue(m_src[m_pos]) >= 0; ++i)
                    value = value * 16 + hexValue(m_src[m_pos++]);
                t.kind = RtfToken::HexByte;
                t.byte = value;
                return t;
            }
            t.kind = RtfToken::ControlSymbol;
            // A backslash before CR LF gives one line break symbol, because the LF left behind is
            // skipped by the next call.
            t.symbol = (n == u'\r') ? QChar(u'\n') : n;
            return t;
        }
        if (c == u'\r' || c == u'\n') {
            ++m_pos;
            continue;
        }
        // A raw line break ends the run, so text wrapped in the source arrives as several Text
        // tokens.
        const qsizetype start = m_pos;
        while (m_pos < m_src.size()) {
            const QChar d = m_src[m_pos];
            if (d == u'{' || d == u'}' || d == u'\\' || d == u'\r' || d == u'\n') break;
            ++m_pos;
        }
        t.kind = RtfToken::Text;
        t.word = m_src.mid(start, m_pos - start).toString();
        return t;
    }
    t.kind = RtfToken::End;
    return t;
}

RtfToken RtfTokenizer::controlWord()
{
    RtfToken t;
    t.kind = RtfToken::ControlWord;
    ++m_pos; // the backslash
    const qsizetype start = m_pos;
    while (m_pos < m_src.size() && isAsciiLetter(m_src[m_pos]) && m_pos - start < 32)
        ++m_pos;
    t.word = m_src.mid(start, m_pos - start).toString();
    bool negative = false;
    // A minus counts only before a digit: \li-360 has the parameter -360, but in \b-x the "-x"
    // stays text.
    if (m_pos + 1 < m_src.size() && m_src[m_pos] == u'-' && isAsciiDigit(m_src[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    qint64 value = 0;
    while (m_pos < m_src.size() && isAsciiDigit(m_src[m_pos])) {
        t.hasParam = true;
        // Once the value reaches the int limit further digits are consumed but not added, so the
        // qint64 cannot overflow: 99999999999 stops at 9999999999 and is then cut to 2147483647.
        if (value < std::numeric_limits<int>::max()) value = value * 10 + (m_src[m_pos].unicode() - u'0');
        ++m_pos;
    }
    value = qMin<qint64>(value, std::numeric_limits<int>::max());
    t.param = int(negative ? -value : value);
    if (m_pos < m_src.size() && m_src[m_pos] == u' ') ++m_pos; // the delimiting space belongs to the word
    if (t.word == u"bin" && t.param > 0) skipChars(t.param);
    return t;
}

void RtfTokenizer::skipChars(qsizetype count)
{
    m_pos = qMin(m_src.size(), m_pos + qMax<qsizetype>(0, count));
}

} // namespace drav
