/*
 * Writes the SQL fragments that SQLite and PostgreSQL spell differently, so callers can assemble a
 * statement without asking which database is open. Formatting helpers return plain text and insert
 * their expressions as given, so these must already be valid SQL. Condition helpers return a
 * SqlPart, whose parameters must stay in the order of its ? marks; appendCond joins such parts and
 * keeps that order. Several conditions rely on the case-blind column types that columnType
 * declares.
 */
#include "core/db/Dialect.h"

#include "core/AppState.h"
#include "core/CodeText.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"

#include <QSet>
#include <algorithm>

namespace drav {

bool Dialect::isReservedWord(const QString &name)
{
    // Entries must be in lower case, because the name is lowered before the search.
    static const QSet<QString> words = {
        QStringLiteral("all"),          QStringLiteral("analyse"),      QStringLiteral("analyze"),
        QStringLiteral("and"),          QStringLiteral("any"),          QStringLiteral("array"),
        QStringLiteral("as"),           QStringLiteral("asc"),          QStringLiteral("authorization"),
        QStringLiteral("between"),      QStringLiteral("binary"),       QStringLiteral("both"),
        QStringLiteral("cancel"),       QStringLiteral("case"),         QStringLiteral("cast"),
        QStringLiteral("check"),        QStringLiteral("collate"),      QStringLiteral("column"),
        QStringLiteral("constraint"),   QStringLiteral("create"),       QStringLiteral("cross"),
        QStringLiteral("current_date"), QStringLiteral("current_time"), QStringLiteral("current_timestamp"),
        QStringLiteral("current_user"), QStringLiteral("date"),         QStringLiteral("default"),
        QStringLiteral("deferrable"),   QStringLiteral("desc"),         QStringLiteral("distinct"),
        QStringLiteral("do"),           QStringLiteral("else"),         QStringLiteral("end"),
        QStringLiteral("except"),       QStringLiteral("exists"),       QStringLiteral("false"),
        QStringLiteral("fetch"),        QStringLiteral("for"),          QStringLiteral("foreign"),
        QStringLiteral("form"),         QStringLiteral("from"),         QStringLiteral("full"),
        QStringLiteral("grant"),        QStringLiteral("group"),        QStringLiteral("having"),
        QStringLiteral("ilike"),        QStringLiteral("in"),           QStringLiteral("index"),
        QStringLiteral("inner"),        QStringLiteral("intersect"),    QStringLiteral("into"),
        QStringLiteral("is"),           QStringLiteral("isnull"),       QStringLiteral("join"),
        QStringLiteral("key"),          QStringLiteral("left"),         QStringLiteral("level"),
        QStringLiteral("like"),         QStringLiteral("limit"),        QStringLiteral("natural"),
        QStringLiteral("not"),          QStringLiteral("notnull"),      QStringLiteral("null"),
        QStringLiteral("offset"),       QStringLiteral("on"),           QStringLiteral("only"),
        QStringLiteral("or"),           QStringLiteral("order"),        QStringLiteral("outer"),
        QStringLiteral("overlaps"),     QStringLiteral("position"),     QStringLiteral("primary"),
        QStringLiteral("range"),        QStringLiteral("references"),   QStringLiteral("returning"),
        QStringLiteral("right"),        QStringLiteral("select"),       QStringLiteral("session_user"),
        QStringLiteral("similar"),      QStringLiteral("size"),         QStringLiteral("some"),
        QStringLiteral("table"),        QStringLiteral("then"),         QStringLiteral("time"),
        QStringLiteral("timestamp"),    QStringLiteral("to"),           QStringLiteral("trailing"),
        QStringLiteral("true"),         QStringLiteral("union"),        QStringLiteral("unique"),
        QStringLiteral("user"),         QStringLiteral("using"),        QStringLiteral("value"),
        QStringLiteral("values"),       QStringLiteral("when"),         QStringLiteral("where"),
        QStringLiteral("window"),       QStringLiteral("with"),
    };
    return words.contains(name.trimmed().toLower());
}

QString Dialect::quoteIdent(const QString &name) const
{
    QString n = name.trimmed();
    if ((n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']'))) ||
        (n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"'))))
        n = n.mid(1, n.size() - 2).trimmed();
    // PostgreSQL folds bare names to lower case but takes quoted ones literally, so the quoted
    // form is lowered to name the same column. [Date] becomes "date", while [Name] becomes a bare
    // Name.
    if (isReservedWord(n)) return QLatin1Char('"') + n.toLower() + QLatin1Char('"');
    return n;
}

QString Dialect::quoteAlias(const QString &alias) const
{
    QString a = alias.trimmed();
    // Inner quotes are removed, not doubled: Net "A" becomes "Net A".
    a.remove(QLatin1Char('"'));
    return QLatin1Char('"') + a + QLatin1Char('"');
}

QString Dialect::dateLit(const QDateTime &dt) const
{
    const QString t = QLatin1Char('\'') + isoDateTime(dt) + QLatin1Char('\'');
    // SQLite date columns are TEXT, so a plain string literal compares correctly there; PostgreSQL
    // gets a typed literal.
    return isPostgres() ? QStringLiteral("TIMESTAMP ") + t : t;
}

QString Dialect::dateFmt(const QString &expr, const QString &alias, bool sortable) const
{
    QString out;
    // Year first makes text order equal date order. This form returns before the alias step, so it
    // carries no alias.
    if (sortable) {
        out = isPostgres() ? QStringLiteral(" to_char(%1,'YYYY/MM/DD') ").arg(expr)
                           : QStringLiteral(" strftime('%Y/%m/%d',%1) ").arg(expr);
        return out;
    }
    if (isPostgres()) {
        out = QStringLiteral(" to_char(%1,'DD/Mon/YYYY')").arg(expr);
    } else {
        // SQLite's strftime has no month names, so CASE supplies them: 2024-03-05 gives
        // 05/Mar/2024 on both databases. The %d, %m and %Y survive arg(), which replaces only a %
        // followed by a digit.
        out = QStringLiteral(
                  " (strftime('%d/',%1) || CASE strftime('%m',%1) WHEN '01' THEN 'Jan' WHEN '02' THEN 'Feb'"
                  " WHEN '03' THEN 'Mar' WHEN '04' THEN 'Apr' WHEN '05' THEN 'May' WHEN '06' THEN 'Jun'"
                  " WHEN '07' THEN 'Jul' WHEN '08' THEN 'Aug' WHEN '09' THEN 'Sep' WHEN '10' THEN 'Oct'"
                  " WHEN '11' THEN 'Nov' WHEN '12' THEN 'Dec' END || strftime('/%Y',%1))")
                  .arg(expr);
    }
    if (!alias.trimmed().isEmpty()) out += QStringLiteral(" as ") + alias;
    return out;
}

QString Dialect::dateText(const QString &expr, const QString &alias) const
{
    QString out = isPostgres() ? QStringLiteral("to_char(%1,'DD/MM/YYYY')").arg(expr)
                               : QStringLiteral("strftime('%d/%m/%Y',%1)").arg(expr);
    if (!alias.trimmed().isEmpty()) out += QStringLiteral(" As ") + alias;
    return out;
}

QString Dialect::toStr(const QString &expr, int length, bool trim) const
{
    // The length applies on PostgreSQL only, where an explicit cast cuts longer text: 'abcdef'
    // with length 3 gives 'abc' there and stays whole on SQLite.
    const QString cast = isPostgres() ? QStringLiteral(" cast( %1 as varchar(%2))").arg(expr).arg(length)
                                      : QStringLiteral(" cast( %1 as text)").arg(expr);
    return trim ? rTrim(cast) : cast;
}

QString Dialect::toDbl(const QString &expr) const
{
    return isPostgres() ? QStringLiteral(" cast( %1 as double precision)").arg(expr)
                        : QStringLiteral(" cast( %1 as real)").arg(expr);
}

QString Dialect::numFmt(const QString &expr, int decimals, const QString &alias, int precision) const
{
    // Negative decimals count as 0. PostgreSQL's two-argument round exists only for numeric, hence
    // the cast, and a value too large for it is an error: precision 20 with 2 decimals leaves 18
    // digits before the point.
    const int d = decimals < 0 ? 0 : decimals;
    QString out =
        isPostgres()
            ? QStringLiteral(" round(cast( %1 as numeric(%2,%3)),%3)").arg(expr).arg(precision).arg(d)
            : QStringLiteral(" round(%1,%2)").arg(expr).arg(d);
    if (!alias.trimmed().isEmpty()) out += QStringLiteral(" as ") + alias;
    return out;
}

QString Dialect::isNull(const QString &expr, const QString &def) const
{
    // Replaces a null; it does not test for one. The default is SQL text, so an empty string has
    // to be passed as ''.
    return QStringLiteral(" COALESCE( %1,%2) ").arg(expr, def);
}

QString Dialect::lenTrim(const QString &expr) const
{
    // Null and all-blank text both give 0, and 'ab  ' gives 2, so a result above 0 means there is
    // real content.
    return QStringLiteral(" LENGTH(RTRIM(COALESCE(%1,''))) ").arg(expr);
}

QString Dialect::rTrim(const QString &expr) const
{
    return QStringLiteral("  rtrim (%1) ").arg(expr);
}

QString Dialect::iif(const QString &cond, const QString &value, const QString &otherwise) const
{
    // Without an ELSE the expression is NULL when the condition fails; pass '' to get empty text
    // instead.
    if (otherwise.trimmed().isEmpty()) return QStringLiteral(" CASE WHEN %1 THEN %2 END ").arg(cond, value);
    return QStringLiteral(" CASE WHEN %1 THEN %2 ELSE %3 END ").arg(cond, value, otherwise);
}

QString Dialect::concatCols(const QStringList &exprs, bool trim, const QString &separator) const
{
    QString out;
    for (int i = 0; i < exprs.size(); ++i) {
        // The first two always count; later ones only when given.
        if (i >= 2 && exprs[i].trimmed().isEmpty()) continue;
        // Joining anything with NULL gives NULL, so each piece is first turned into '' when null.
        QString e = isNull(exprs[i], QStringLiteral("''"));
        if (trim) e = rTrim(e);
        if (i > 0) {
            // The separator is an SQL expression, quotes included, such as '-'. It is added even
            // beside an empty value: 'A' and '' give 'A-'.
            if (!separator.isEmpty()) out += concatOp() + separator;
            out += concatOp();
        }
        out += e;
    }
    return out;
}

SqlPart Dialect::inList(const QString &column, const QStringList &items, bool allowEmpty) const
{
    // An empty list matches no row by default. With allowEmpty the part is blank and sets no
    // restriction, and appendCond then leaves it out.
    if (items.isEmpty()) return {allowEmpty ? QString() : QStringLiteral(" (1=0) "), {}};
    SqlPart p;
    QStringList marks;
    for (const QString &item : items) {
        marks << QStringLiteral("?");
        p.params << item;
    }
    p.sql = QStringLiteral(" ( %1 in (%2)) ").arg(quoteIdent(column), marks.join(QLatin1Char(',')));
    return p;
}

SqlPart Dialect::ciEquals(const QString &column, const QString &value) const
{
    // No case function is needed: columnType declares text columns as NOCASE or citext, so a plain
    // = already ignores case.
    return {QStringLiteral(" %1 = ? ").arg(quoteIdent(column)), {rtrim(value)}};
}

SqlPart Dialect::prefixMatch(const QString &column, const QString &prefix) const
{
    // The SQL receives a single backslash as its escape character, the one escapeLike writes. The
    // prefix 50% is bound as 50\%%, where only the last % is a wildcard.
    return {QStringLiteral(" %1 LIKE ? ESCAPE '\\' ").arg(quoteIdent(column)),
            {escapeLike(prefix) + QLatin1Char('%')}};
}

SqlPart Dialect::indexedPrefixMatch(const QString &column, const QString &prefix) const
{
    SqlPart like = prefixMatch(column, prefix);
    // The range is built only for a non-empty prefix of ASCII letters and digits. Anything else
    // falls back to LIKE alone, and the test for empty also protects the access to the last
    // character below.
    const bool plain = !prefix.isEmpty() && std::all_of(prefix.cbegin(), prefix.cend(), [](QChar c) {
        return c.unicode() < 128 && c.isLetterOrNumber();
    });
    if (!plain) return like;
    // Both kinds compare these columns by their lower-case ASCII form, so the range is that of the
    // lower-cased prefix: [prefix, prefix with its last character raised by one).
    const QString low = prefix.toLower();
    QString high = low;
    // AB1 gives the range from ab1 up to but not including ab2, which holds ab1 and ab19. A last z
    // becomes {, the character after it in ASCII.
    high[high.size() - 1] = QChar(low.back().unicode() + 1);
    const QString c = quoteIdent(column);
    // The range gives an index a start and an end, and LIKE still decides the match. Its parameter
    // comes last because its mark does.
    return {QStringLiteral(" %1 >= ? AND %1 < ? AND").arg(c) + like.sql,
            QVariantList{low, high} + like.params};
}

SqlPart Dialect::dayRange(const QString &column, const QDate &first, const QDate &last) const
{
    const QString c = quoteIdent(column);
    // The upper bound is midnight after the last day, exclusive, so both days count in full. With
    // 5 March as first and last, a row at 23:59:59 that day is included and one at 00:00:00 on 6
    // March is not.
    return {
        QStringLiteral(" %1 >= ? AND %1 < ? ").arg(c),
        {isoDateTime(QDateTime(first, QTime(0, 0))), isoDateTime(QDateTime(last.addDays(1), QTime(0, 0)))}};
}

QString Dialect::orderBy(const QString &expr, bool ascending) const
{
    // The databases disagree on where nulls sort: SQLite treats them as smallest, PostgreSQL as
    // largest. Spelling it out gives the same row order on both.
    return ascending ? expr + QStringLiteral(" ASC NULLS FIRST") : expr + QStringLiteral(" DESC NULLS LAST");
}

QString Dialect::lockRowsClause() const
{
    // SQLite has no FOR UPDATE syntax, so nothing is added there. On PostgreSQL the clause belongs
    // at the end of the select.
    return isPostgres() ? QStringLiteral(" FOR UPDATE") : QString();
}

QString Dialect::wholeTable(const QString &table) const
{
    // NOT INDEXED makes SQLite scan the table without an index. Its grammar puts these words after
    // an alias, so an alias must already be part of the table text.
    return isSqlite() ? table + QStringLiteral(" NOT INDEXED") : table;
}

QString Dialect::caseBlind(const QString &expr) const
{
    // PostgreSQL needs no addition as long as the expression is citext, the type columnType gives
    // text columns.
    return isSqlite() ? expr + QStringLiteral(" COLLATE NOCASE") : expr;
}

QString Dialect::codeText(const QString &expr) const
{
    QStringList chars;
    // The characters are written by number, so no raw blank or control character stands in the
    // SQL. For a space and a tab SQLite would get char(32, 9), PostgreSQL chr(32) || chr(9).
    for (const char16_t c : codeBlanks())
        chars << (isSqlite() ? QString::number(c) : QStringLiteral("chr(%1)").arg(int(c)));
    if (isSqlite())
        return QStringLiteral("(trim(%1, char(%2)) COLLATE NOCASE)")
            .arg(expr, chars.join(QStringLiteral(", ")));
    // btrim works on plain text, which compares with case, so the result is cast back to citext.
    return QStringLiteral("CAST(btrim(CAST(%1 AS text), %2) AS citext)")
        .arg(expr, chars.join(QStringLiteral(" || ")));
}

QString Dialect::dayRead(const QString &column) const
{
    // On SQLite the column is read as stored, with its time part.
    return isPostgres() ? QStringLiteral("cast(%1 as date)").arg(column) : column;
}

// The empty text on SQLite is never run by getServerDate, which answers from the local clock
// there. It also reads the result by the name MYDATE, so the alias must match.
QString Dialect::serverDateSql() const
{
    // Whole seconds are cut, not rounded: at 23:59:59.6 it is still that day.
    return isPostgres() ? QStringLiteral("SELECT date_trunc('second', LOCALTIMESTAMP) AS MYDATE") : QString();
}

QString Dialect::columnType(const ColumnDef &c) const
{
    switch (c.kind) {
    case ColumnKind::Text:
    case ColumnKind::Memo:
        // The other helpers count on this case-blind type for equality and prefix searches. citext
        // is an extension and must be installed in the PostgreSQL database.
        return isPostgres() ? QStringLiteral("citext") : QStringLiteral("TEXT COLLATE NOCASE");
    case ColumnKind::Number:
        if (c.integer) return isPostgres() ? QStringLiteral("integer") : QStringLiteral("INTEGER");
        return isPostgres() ? QStringLiteral("double precision") : QStringLiteral("REAL");
    case ColumnKind::Amount:
        // REAL on SQLite: a NUMERIC column there would store 50.0 as the integer 50.
        return isPostgres()
                   ? QStringLiteral("numeric(%1,%2)").arg(c.precision > 0 ? c.precision : 20).arg(c.scale)
                   : QStringLiteral("REAL");
    case ColumnKind::Date:
        // PostgreSQL keeps whole seconds only. On SQLite the date is text and compares as text, so
        // values must be stored in the one ISO form.
        return isPostgres() ? QStringLiteral("timestamp(0)") : QStringLiteral("TEXT");
    case ColumnKind::Blob:
        return isPostgres() ? QStringLiteral("bytea") : QStringLiteral("BLOB");
    }
    // Reached only for a value outside the enum. The switch has no default, so a compiler can warn
    // when a new kind is not handled.
    return QStringLiteral("TEXT");
}

QDateTime Dialect::startOfDay(const QDateTime &dt)
{
    return QDateTime(dt.date(), QTime(0, 0));
}
QDateTime Dialect::endOfDay(const QDateTime &dt)
{
    // The last whole second of the day, for an inclusive bound; dayAfter gives the exclusive one.
    return QDateTime(dt.date(), QTime(23, 59, 59));
}
QDateTime Dialect::dayAfter(const QDateTime &dt)
{
    return QDateTime(dt.date().addDays(1), QTime(0, 0));
}

QString escapeLike(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // The backslash is escaped as well, or one in the text would change the meaning of the
        // next character: a_b becomes a\_b.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

void appendCond(SqlPart &cond, const QString &sql, const QVariantList &params)
{
    // A blank condition is dropped together with its parameters.
    if (sql.trimmed().isEmpty()) return;
    // The parts are joined without parentheses, so a condition containing OR must bring its own.
    cond.sql += (cond.sql.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral(" and ")) + sql;
    cond.params << params;
}

void appendCond(SqlPart &cond, const SqlPart &part)
{
    appendCond(cond, part.sql, part.params);
}

QString sqlIIf(const QString &cond, const QString &value, const QString &otherwise, Connection *conn)
{
    return connOrMain(conn).dialect().iif(cond, value, otherwise);
}

} // namespace drav
