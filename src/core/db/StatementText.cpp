#include "core/db/StatementText.h"

#include <algorithm>

namespace drav {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80;
}

class Scanner {
public:
    Scanner(const QString &text, DbKind kind) : m_text(text), m_pg(kind == DbKind::Postgres) {}

    qsizetype size() const { return m_text.size(); }

    // Where the quoted text, name or comment that starts at `i` ends (the index after it); `i` itself when
    // nothing starts there. An unclosed one runs to the end of the text, as the database would refuse it.
    qsizetype skipQuoted(qsizetype i) const
    {
        const QChar c = m_text.at(i);
        if (c == QLatin1Char('\'')) return closeQuote(i, QLatin1Char('\''), m_pg && isEscapeString(i));
        if (c == QLatin1Char('"')) return closeQuote(i, QLatin1Char('"'), false);
        if (!m_pg && c == QLatin1Char('`')) return closeQuote(i, QLatin1Char('`'), false);
        if (!m_pg && c == QLatin1Char('[')) return endOf(m_text.indexOf(QLatin1Char(']'), i + 1), 1);
        if (at(i, "--")) return endOf(m_text.indexOf(QLatin1Char('\n'), i + 2), 1);
        if (at(i, "/*")) return closeComment(i);
        if (m_pg && c == QLatin1Char('$')) return closeDollarQuote(i);
        return i;
    }

    bool isComment(qsizetype i) const { return at(i, "--") || at(i, "/*"); }

private:
    bool at(qsizetype i, const char *two) const
    {
        return i + 1 < size() && m_text.at(i) == QLatin1Char(two[0]) &&
               m_text.at(i + 1) == QLatin1Char(two[1]);
    }
    qsizetype endOf(qsizetype found, qsizetype length) const { return found < 0 ? size() : found + length; }

    // PostgreSQL's E'...' takes backslash escapes; an E that ends a longer name does not start one.
    bool isEscapeString(qsizetype quote) const
    {
        if (quote == 0) return false;
        const QChar e = m_text.at(quote - 1);
        if (e != QLatin1Char('e') && e != QLatin1Char('E')) return false;
        return quote < 2 || !isNameChar(m_text.at(quote - 2));
    }

    // A doubled quote stands for itself; with backslash escapes a backslash takes the next character too.
    qsizetype closeQuote(qsizetype open, QChar quote, bool backslashes) const
    {
        for (qsizetype i = open + 1; i < size(); ++i) {
            const QChar c = m_text.at(i);
            if (backslashes && c == QLatin1Char('\\')) {
                ++i;
            } else if (c == quote) {
                if (i + 1 < size() && m_text.at(i + 1) == quote)
                    ++i;
                else
                    return i + 1;
            }
        }
        return size();
    }

    // PostgreSQL's block comments nest; SQLite's end at the first "*/".
    qsizetype closeComment(qsizetype open) const
    {
        int depth = 0;
        for (qsizetype i = open; i < size(); ++i) {
            if (at(i, "/*") && (depth == 0 || m_pg)) {
                ++depth;
                ++i;
            } else if (at(i, "*/")) {
                ++i;
                if (--depth == 0) return i + 1;
            }
        }
        return size();
    }

    // $tag$ ... $tag$, the tag empty or a name; "$1" is a parameter and "a$b" part of a name.
    qsizetype closeDollarQuote(qsizetype open) const
    {
        if (open > 0 && isNameChar(m_text.at(open - 1))) return open;
        qsizetype j = open + 1;
        if (j < size() && m_text.at(j).isDigit()) return open;
        while (j < size() && m_text.at(j) != QLatin1Char('$')) {
            if (!isNameChar(m_text.at(j))) return open;
            ++j;
        }
        if (j >= size()) return open;
        const QString tag = m_text.mid(open, j - open + 1);
        return endOf(m_text.indexOf(tag, j + 1), tag.size());
    }

    const QString &m_text;
    bool m_pg;
};

} // namespace

FirstStatement firstStatement(const QString &text, DbKind kind)
{
    const Scanner s(text, kind);
    qsizetype i = 0;
    while (i < s.size() && text.at(i) != QLatin1Char(';')) {
        const qsizetype after = s.skipQuoted(i);
        i = after > i ? after : i + 1;
    }
    FirstStatement out;
    out.text = text.left(i);
    for (qsizetype j = i; j < s.size() && !out.more;) {
        const QChar c = text.at(j);
        if (c.isSpace() || c == QLatin1Char(';')) {
            ++j;
        } else if (s.isComment(j)) {
            j = s.skipQuoted(j);
        } else {
            out.more = true;
        }
    }
    return out;
}

QStringList statementWords(const QString &text, DbKind kind)
{
    const Scanner s(text, kind);
    QStringList words;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (const qsizetype after = s.skipQuoted(i); after > i) {
            if (!s.isComment(i)) words << QString();
            i = after;
            continue;
        }
        qsizetype end = i;
        while (end < s.size() && isNameChar(text.at(end)))
            ++end;
        if (end == i) {
            words << QString();
            ++i;
            continue;
        }
        words << text.mid(i, end - i).toLower();
        i = end;
    }
    return words;
}

bool locksRows(const QString &text, DbKind kind)
{
    const QStringList w = statementWords(text, kind);
    const auto at = [&w](qsizetype i) { return i < w.size() ? w.at(i) : QString(); };
    for (qsizetype i = 0; i < w.size(); ++i) {
        if (w.at(i) != QLatin1String("for")) continue;
        const QString next = at(i + 1);
        if (next == QLatin1String("update") || next == QLatin1String("share")) return true;
        if (next == QLatin1String("no") && at(i + 2) == QLatin1String("key") &&
            at(i + 3) == QLatin1String("update"))
            return true;
        if (next == QLatin1String("key") && at(i + 2) == QLatin1String("share")) return true;
    }
    return false;
}

bool onlyReads(const QString &text, DbKind kind)
{
    static const QStringList opening = {QStringLiteral("select"), QStringLiteral("with"),
                                        QStringLiteral("values")};
    static const QStringList changing = {QStringLiteral("insert"), QStringLiteral("update"),
                                         QStringLiteral("delete"), QStringLiteral("merge"),
                                         QStringLiteral("into")};
    const QStringList w = statementWords(text, kind);
    if (w.isEmpty() || !opening.contains(w.first())) return false;
    return std::none_of(w.begin(), w.end(), [](const QString &word) { return changing.contains(word); });
}

} // namespace drav
