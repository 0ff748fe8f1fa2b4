#include "core/db/StatementText.h"

#include <utility>
#include <vector>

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

namespace {

// One piece of a statement as the database reads it: a word (in small letters), a quoted text or name, or a
// sign. Blanks and comments make none.
struct Token {
    enum Kind { Word, Quoted, Sign } kind;
    QString text; // the word, or the sign; empty for a quoted one
};

std::vector<Token> statementTokens(const QString &text, DbKind kind)
{
    const Scanner s(text, kind);
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (const qsizetype after = s.skipQuoted(i); after > i) {
            if (!s.isComment(i)) tokens.push_back({Token::Quoted, {}});
            i = after;
            continue;
        }
        qsizetype end = i;
        while (end < s.size() && isNameChar(text.at(end)))
            ++end;
        if (end == i) {
            tokens.push_back({Token::Sign, QString(c)});
            ++i;
            continue;
        }
        tokens.push_back({Token::Word, text.mid(i, end - i).toLower()});
        i = end;
    }
    return tokens;
}

// Reads the shape of one statement: what its clauses open with, not which words it holds.
class Shape {
public:
    explicit Shape(std::vector<Token> tokens) : m_t(std::move(tokens)) {}

    // True when the statement may change rows: it opens with anything but a query, a WITH holds a bracket
    // that does (a data-changing WITH), or its SELECT makes a table (SELECT ... INTO, in the statement itself
    // and not in a bracket of it).
    bool changesRows() const
    {
        qsizetype i = skipOpenings(0);
        if (isWord(i, "with")) {
            i = afterWithList(i + 1);
            if (i < 0) return true;
            i = skipOpenings(i);
        }
        if (!opensQuery(i)) return true;
        return makesTable(i);
    }

    // The first word, past the brackets that open the statement; empty when none.
    QString firstWord() const
    {
        const qsizetype i = skipOpenings(0);
        return isWord(i) ? m_t[size_t(i)].text : QString();
    }

private:
    qsizetype count() const { return qsizetype(m_t.size()); }
    bool isWord(qsizetype i, const char *word = nullptr) const
    {
        return i >= 0 && i < count() && m_t[size_t(i)].kind == Token::Word &&
               (!word || m_t[size_t(i)].text == QLatin1String(word));
    }
    bool isSign(qsizetype i, char sign) const
    {
        return i >= 0 && i < count() && m_t[size_t(i)].kind == Token::Sign &&
               m_t[size_t(i)].text == QLatin1Char(sign);
    }
    qsizetype skipOpenings(qsizetype i) const
    {
        while (isSign(i, '('))
            ++i;
        return i;
    }
    bool opensQuery(qsizetype i) const
    {
        return isWord(i, "select") || isWord(i, "values") || isWord(i, "table");
    }
    // The index after the bracket that opens at `open`; -1 when it is never closed.
    qsizetype afterBracket(qsizetype open) const
    {
        int depth = 0;
        for (qsizetype i = open; i < count(); ++i) {
            if (isSign(i, '('))
                ++depth;
            else if (isSign(i, ')') && --depth == 0)
                return i + 1;
        }
        return -1;
    }

    // Past the queries a WITH names (`i` after the WITH), at the statement they serve; -1 when one of them
    // may change rows, or the list cannot be read.
    qsizetype afterWithList(qsizetype i) const
    {
        if (isWord(i, "recursive")) ++i;
        for (;;) {
            ++i; // the query's name
            if (isSign(i, '(')) i = afterBracket(i);
            if (!isWord(i, "as")) return -1;
            ++i;
            if (isWord(i, "not")) ++i;
            if (isWord(i, "materialized")) ++i;
            if (!isSign(i, '(')) return -1;
            const qsizetype body = skipOpenings(i + 1);
            if (!opensQuery(body) && !isWord(body, "with")) return -1;
            if (isWord(body, "with") && afterWithList(body + 1) < 0) return -1;
            i = afterBracket(i);
            if (i < 0) return -1;
            i = afterSearchOrCycle(i);
            if (!isSign(i, ',')) return i;
            ++i;
        }
    }

    // PostgreSQL's SEARCH ... SET name and CYCLE ... SET name [TO v DEFAULT v] USING name after a query of a
    // WITH.
    qsizetype afterSearchOrCycle(qsizetype i) const
    {
        while (isWord(i, "search") || isWord(i, "cycle")) {
            while (i < count() && !isWord(i, "set"))
                ++i;
            i += 2;
            if (isWord(i, "to")) i += 4;
            if (isWord(i, "using")) i += 2;
        }
        return i;
    }

    // SELECT ... INTO in the query that opens at `i`, in its own brackets rather than in a sub-query; an INTO
    // right after AS names a column.
    bool makesTable(qsizetype i) const
    {
        int depth = 0;
        for (qsizetype j = i; j < count(); ++j) {
            if (isSign(j, '('))
                ++depth;
            else if (isSign(j, ')'))
                --depth;
            else if (depth <= 0 && isWord(j, "into") && !isWord(j - 1, "as"))
                return true;
        }
        return false;
    }

    std::vector<Token> m_t;
};

} // namespace

QStringList statementWords(const QString &text, DbKind kind)
{
    QStringList words;
    for (const Token &t : statementTokens(text, kind))
        words << (t.kind == Token::Word ? t.text : QString());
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

QString leadingWord(const QString &text, DbKind kind)
{
    return Shape(statementTokens(text, kind)).firstWord();
}

bool onlyReads(const QString &text, DbKind kind)
{
    return !Shape(statementTokens(text, kind)).changesRows();
}

} // namespace drav
