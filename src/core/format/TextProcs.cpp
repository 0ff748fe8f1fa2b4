/*
 * Cuts texts into tokens, lines and starred fields, wraps them to a width, and cleans out control
 * characters. The token and line functions share one splitter, pieces, and differ in what they
 * return when the number asked for does not exist. wrapLineCount and getWrapLine share wrapByWord,
 * so in word mode the count and the lines agree when both get the same text and width.
 */
#include "core/format/TextProcs.h"

#include "core/Utility.h"
#include "core/format/NumberFormat.h"

#include <QStringList>

namespace drav {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The pieces of the text, cut at every separator found from left to right without overlaps.
QStringList pieces(const QString &text, const QString &sep)
{
    // The separator must not be empty: it would be found at the same place forever. The callers
    // rule that out. The result has at least one piece, even for an empty text.
    QStringList out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(sep, from);
        if (at < 0) break;
        out << text.mid(from, at - from);
        from = at + sep.size();
    }
    out << text.mid(from);
    return out;
}

// A number outside the range gives the last piece: "a,b,c" with 0, 3 or 9 gives "c".
QString lastOrNth(int n, const QString &text, const QString &sep)
{
    const QStringList p = pieces(text, sep);
    if (n < 1 || n >= p.size()) return p.last();
    return p.at(n - 1);
}

bool isBreakChar(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char(';');
}

// Lines of the word wrap. A run of blanks where a line would start is skipped, so the rest of the text is
// kept (the text ends only when nothing but blanks is left).
QStringList wrapByWord(const QString &text, int width)
{
    QStringList lines;
    if (width <= 0) return lines;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        QString chunk = text.mid(pos, width);
        if (chunk.trimmed().isEmpty()) {
            qsizetype skip = pos;
            while (skip < n && text.at(skip) == QLatin1Char(' '))
                ++skip;
            // If the chunk is blank but begins with something other than a space, such as a tab,
            // nothing was skipped; stopping here prevents an endless loop.
            if (skip >= n || skip == pos) break;
            pos = skip;
            continue;
        }
        if (chunk.size() < width || pos + width >= n) {
            lines << chunk;
            break;
        }
        // Cuts behind the last break character, which stays on its line; a word longer than the
        // width is cut hard. "red, blue pen" at width 6 gives "red, ", "blue " and "pen".
        qsizetype cut = -1;
        for (qsizetype i = chunk.size() - 1; i >= 0; --i)
            if (isBreakChar(chunk.at(i))) {
                cut = i;
                break;
            }
        if (cut >= 0) chunk = chunk.left(cut + 1);
        lines << chunk;
        pos += chunk.size();
    }
    return lines;
}

} // namespace

QString repeatStr(const QString &text, int n)
{
    return n > 0 ? text.repeated(n) : QString();
}

// A separator of any length but one returns the whole text uncut.
QString getToken(int n, const QString &text, const QString &sep)
{
    if (sep.size() != 1) return text;
    return lastOrNth(n, text, sep);
}

// Allows longer separators. An empty one gives an empty text for n from 1 up, and the whole text
// below that.
QString getTokenStr(int n, const QString &text, const QString &sep)
{
    if (sep.isEmpty()) return n >= 1 ? QString() : text;
    return lastOrNth(n, text, sep);
}

// A piece counts only when a separator follows it: in "a,b" part 1 is "a" and part 2 is empty.
QString getSepPart(int n, const QString &text, const QString &sep)
{
    if (sep.isEmpty() || n < 1) return {};
    const QStringList p = pieces(text, sep);
    return n < p.size() ? p.at(n - 1) : QString();
}

QString getTextLine(const QVariant &value, int n)
{
    // The added line end closes the last line, which getSepPart would otherwise leave out.
    return getSepPart(n, toText(value) + kCrLf, kCrLf);
}

// Counts carriage returns, so a lone line feed starts no line. An empty text has one line.
int lineCount(const QVariant &value)
{
    return 1 + int(toText(value).count(QLatin1Char('\r')));
}

// Tries every position, so overlapping finds count: "aa" is in "aaa" twice. An empty find counts
// once per character.
int countSubstr(const QString &text, const QString &find)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (QStringView(text).mid(i).startsWith(find)) ++count;
    return count;
}

int trimLen(const QVariant &value)
{
    return int(toText(value).trimmed().size());
}

// Removes the pair only, and joins the lines with no blank between them.
QString stripCrLf(const QString &text)
{
    QString out = text;
    return out.remove(kCrLf);
}

// Replaces one for one, so the length and the column positions stay.
QString cleanText(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.unicode() < 32) c = QLatin1Char(' ');
    return out;
}

QString getStarField(const QString &text, const QString &marker)
{
    const qsizetype found = text.indexOf(marker); // -1 stands for "position 0" of the 1-based reading
    // The field starts four characters after the marker's beginning, whatever its length. Without
    // a match it starts at index 3: "ABCDEF*G" gives "DEF".
    const qsizetype start = found + 4;
    if (start >= text.size()) return {};
    const qsizetype end = text.indexOf(QLatin1Char('*'), start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

// Word mode counts from the text and ignores textLength; the other mode does the reverse, 25
// characters at width 10 giving 3. Width 0 is answered before the division.
int wrapLineCount(int textLength, int width, const QString &text, bool byWord)
{
    if (byWord) return int(wrapByWord(text, width).size());
    if (width == 0) return 1;
    return roundUpInt(double(textLength) / width);
}

// Line numbers start at 1; a number out of range gives a blank line padded by alignLeft.
QString getWrapLine(const QString &text, int n, int width, bool byWord)
{
    if (byWord) {
        const QStringList lines = wrapByWord(text, width);
        return alignLeft(n >= 1 && n <= lines.size() ? lines.at(n - 1) : QString(), width);
    }
    if (n < 1 || width <= 0) return alignLeft(QString(), width);
    // Widened before multiplying, so a large line number does not overflow an int.
    return alignLeft(text.mid(qsizetype(n - 1) * width, width), width);
}

// The position in the list is the index callers pass, so entries must not be moved or removed. The
// empty slot at 3 holds its place and gives an empty name, as does an index out of range.
QString getErpTable(int index)
{
    static const char *const names[] = {"ERP_LEDGERS",          "ERP_Store_CompanyMaster",
                                        "ERP_TrCode",           nullptr,
                                        "ERP_CommonContacts",   "ERP_Vendor",
                                        "ERP_pgroup",           "ERP_Store_StoreMaster",
                                        "ERP_Store_Billtr",     "ERP_Store_Bill",
                                        "ERP_Store_itemmaster", "ERP_Store_Document",
                                        "ERP_Store_Doc_Billtr", "ERP_userapptostore",
                                        "ERP_userapptocompany", "ERP_store_itemmaster",
                                        "ERP_LoginState",       "ERP_costcentermast"};
    if (index < 0 || index >= int(std::size(names)) || !names[index]) return {};
    return QString::fromLatin1(names[index]);
}

} // namespace drav
