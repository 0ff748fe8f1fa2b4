/*
 * Parses a filter text such as [Ward No] = 3 AND Name LIKE 'A%' into clauses and tests rows
 * against them in memory. Criterion::parse drives a Reader, which moves one position forward
 * through the text and throws AppError at the first thing it cannot read. The result is a list of
 * groups: clauses within a group are joined by AND, the groups by OR. Criterion::matches walks
 * these groups, finding each field through the caller's function and comparing by the field's
 * kind, or through likeMatch for LIKE.
 */
#include "core/db/Criterion.h"

#include "core/AppError.h"
#include "core/Utility.h"

#include <QRegularExpression>

namespace drav {

namespace {

class Reader {
public:
    explicit Reader(const QString &t) : m_t(t) {}
    void skipBlanks()
    {
        while (m_i < m_t.size() && m_t[m_i].isSpace())
            ++m_i;
    }
    bool atEnd()
    {
        skipBlanks();
        return m_i >= m_t.size();
    }
    // A keyword followed by a blank or the end.
    bool keyword(const char *word)
    {
        skipBlanks();
        const QString w = QString::fromLatin1(word);
        if (m_t.mid(m_i, w.size()).compare(w, Qt::CaseInsensitive) != 0) return false;
        const qsizetype after = m_i + w.size();
        // Keeps a word from matching the start of a longer one: OR is not found in ORDER, and the
        // position stays put, so the caller can try another keyword.
        if (after < m_t.size() && (m_t[after].isLetterOrNumber() || m_t[after] == QLatin1Char('_')))
            return false;
        m_i = after;
        return true;
    }
    QString identifier()
    {
        skipBlanks();
        // Brackets allow names with blanks or signs, as in [Ward No]; without them a name ends at
        // the first character that is not a letter, digit, underscore or dot.
        if (m_i < m_t.size() && m_t[m_i] == QLatin1Char('[')) {
            const qsizetype end = m_t.indexOf(QLatin1Char(']'), m_i);
            if (end < 0) fail();
            const QString n = m_t.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return n.trimmed();
        }
        const qsizetype start = m_i;
        while (m_i < m_t.size() &&
               (m_t[m_i].isLetterOrNumber() || m_t[m_i] == QLatin1Char('_') || m_t[m_i] == QLatin1Char('.')))
            ++m_i;
        if (start == m_i) fail();
        return m_t.mid(start, m_i - start);
    }
    QString op()
    {
        skipBlanks();
        // The two-character operators must come before the single ones: with < tried first, <= 5
        // would leave "= 5" to be read as the value.
        static const char *const ops[] = {"<>", "<=", ">=", "!=", "=", "<", ">"};
        for (const char *o : ops) {
            const QString s = QString::fromLatin1(o);
            if (m_t.mid(m_i, s.size()) == s) {
                m_i += s.size();
                return s == QLatin1String("!=") ? QStringLiteral("<>") : s;
            }
        }
        if (keyword("LIKE")) return QStringLiteral("LIKE");
        if (keyword("IS")) {
            if (keyword("NOT")) {
                if (!keyword("NULL")) fail();
                return QStringLiteral("IS NOT NULL");
            }
            if (!keyword("NULL")) fail();
            return QStringLiteral("IS NULL");
        }
        fail();
        return {};
    }
    // Takes the clause with its field and operator filled in and returns it with the value added;
    // a NULL value changes the operator instead.
    Criterion::Clause value(Criterion::Clause c)
    {
        skipBlanks();
        if (m_i >= m_t.size()) fail();
        const QChar q = m_t[m_i];
        if (q == QLatin1Char('\'') || q == QLatin1Char('#')) {
            QString out;
            ++m_i;
            for (;;) {
                if (m_i >= m_t.size()) fail();
                if (m_t[m_i] == q) {
                    // A doubled quote stands for one quote inside a text, so 'it''s' gives it's.
                    // Between # marks there is no such escape: the next # ends the date.
                    if (q == QLatin1Char('\'') && m_i + 1 < m_t.size() && m_t[m_i + 1] == q) {
                        out += q;
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    break;
                }
                out += m_t[m_i++];
            }
            c.isDate = q == QLatin1Char('#');
            c.value = c.isDate ? QVariant(toDateTime(out)) : QVariant(out);
            return c;
        }
        if (keyword("NULL")) {
            // Rewritten because matches fails every ordinary comparison on a null field, so "=
            // NULL" left as it is would never be true.
            c.op = c.op == QLatin1String("=") ? QStringLiteral("IS NULL") : QStringLiteral("IS NOT NULL");
            return c;
        }
        const qsizetype start = m_i;
        // An unquoted value runs to the next blank, so a following AND or OR must be set off by
        // one.
        while (m_i < m_t.size() && !m_t[m_i].isSpace())
            ++m_i;
        const auto n = parseAmount(QStringView(m_t).mid(start, m_i - start));
        if (!n) fail();
        c.value = *n;
        return c;
    }
    [[noreturn]] void fail() const
    {
        throw AppError(ErrGeneral, QStringLiteral("The criterion cannot be read: ") + m_t);
    }

private:
    // A reference, not a copy: the text must outlive the Reader.
    const QString &m_t;
    qsizetype m_i = 0;
};

bool likeMatch(const QString &text, const QString &pattern)
{
    QString re;
    for (QChar c : pattern) {
        if (c == QLatin1Char('%') || c == QLatin1Char('*'))
            re += QStringLiteral(".*");
        else if (c == QLatin1Char('_') || c == QLatin1Char('?'))
            re += QLatin1Char('.');
        else
            re += QRegularExpression::escape(QString(c));
    }
    // The anchors make the pattern cover the whole text, so 'A%' means begins with A; the dot
    // option lets % run across line breaks. Other characters are escaped, so a dot in the pattern
    // matches only a dot.
    const QRegularExpression rx(QStringLiteral("\\A") + re + QStringLiteral("\\z"),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    return rx.match(rtrim(text)).hasMatch() || rx.match(text).hasMatch();
}

} // namespace

Criterion Criterion::parse(const QString &text)
{
    Criterion c;
    Reader r(text);
    // Blank text gives no groups, which matches takes as no filter: every row passes.
    if (r.atEnd()) return c;
    QVector<Clause> group;
    for (;;) {
        Clause cl;
        cl.field = r.identifier();
        cl.op = r.op();
        if (!cl.op.startsWith(QLatin1String("IS"))) cl = r.value(cl);
        group << cl;
        if (r.atEnd()) break;
        if (r.keyword("AND")) continue;
        if (r.keyword("OR")) {
            // OR closes the current group, so AND binds tighter: a = 1 AND b = 2 OR c = 3 gives
            // the groups (a, b) and (c). Parentheses are not understood; identifier fails on them.
            c.m_anyOf << group;
            group.clear();
            continue;
        }
        r.fail();
    }
    c.m_anyOf << group;
    return c;
}

bool Criterion::matches(const QVector<QVariant> &row, const QVector<FieldInfo> &fields,
                        const std::function<int(const QString &)> &fieldOf) const
{
    if (m_anyOf.isEmpty()) return true;
    for (const auto &group : m_anyOf) {
        bool all = true;
        for (const Clause &cl : group) {
            // The index is used for both row and fields, so fieldOf must return one that is valid
            // in each.
            const int f = fieldOf(cl.field);
            const QVariant &v = row.at(f);
            const bool null = v.isNull() || !v.isValid();
            bool ok;
            if (cl.op == QLatin1String("IS NULL"))
                ok = null;
            else if (cl.op == QLatin1String("IS NOT NULL"))
                ok = !null;
            else if (null)
                ok = false;
            else if (cl.op == QLatin1String("LIKE"))
                ok = likeMatch(toText(v), toText(cl.value));
            else {
                const int cmp = compareValues(v, cl.value, fields.at(f).kind);
                if (cl.op == QLatin1String("="))
                    ok = cmp == 0;
                else if (cl.op == QLatin1String("<>"))
                    ok = cmp != 0;
                else if (cl.op == QLatin1String("<"))
                    ok = cmp < 0;
                else if (cl.op == QLatin1String(">"))
                    ok = cmp > 0;
                else if (cl.op == QLatin1String("<="))
                    ok = cmp <= 0;
                else
                    ok = cmp >= 0;
            }
            if (!ok) {
                all = false;
                break;
            }
        }
        if (all) return true;
    }
    return false;
}

} // namespace drav
