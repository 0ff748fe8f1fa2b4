#pragma once

#include "core/db/DbKind.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace drav {

// A condition or fragment with the values it binds, in the order of its "?" marks.
struct SqlPart {
    QString sql;
    QVariantList params;
};

// Appends " and <part>" to a condition being built.
void appendCond(SqlPart &cond, const SqlPart &part);
void appendCond(SqlPart &cond, const QString &sql, const QVariantList &params = {});

// Every piece of SQL that differs between SQLite and PostgreSQL. Fragments carry their own blanks.
class Dialect {
public:
    explicit Dialect(DbKind kind) : m_kind(kind) {}
    DbKind kind() const { return m_kind; }
    bool isSqlite() const { return m_kind == DbKind::Sqlite; }
    bool isPostgres() const { return m_kind == DbKind::Postgres; }

    /// A column name safe to write: reserved words ("desc", "date", "range", "cancel", "form", "size"...)
    /// in double quotes and lower case; other names unchanged.
    QString quoteIdent(const QString &name) const;
    /// A result alias shown as a caption, in double quotes so both kinds return it as written.
    QString quoteAlias(const QString &alias) const;
    static bool isReservedWord(const QString &name);

    /// A date written by the program itself (never typed text).
    /// SQLite: '2019-01-05 09:07:00'. PostgreSQL: TIMESTAMP '2019-01-05 09:07:00'.
    QString dateLit(const QDateTime &dt) const;
    /// E as "dd/MMM/yyyy" text (sortable: "yyyy/MM/dd"), with " as A" when an alias is given.
    /// SQLite: strftime pieces and a month CASE. PostgreSQL: to_char(E,'DD/Mon/YYYY').
    QString dateFmt(const QString &expr, const QString &alias, bool sortable) const;
    /// E as "dd/MM/yyyy" text. SQLite: strftime('%d/%m/%Y',E). PostgreSQL: to_char(E,'DD/MM/YYYY').
    QString dateText(const QString &expr, const QString &alias) const;
    /// SQLite: CAST(E AS TEXT). PostgreSQL: CAST(E AS varchar(N)); both right-trimmed when asked.
    QString toStr(const QString &expr, int length, bool trim) const;
    /// SQLite: CAST(E AS REAL). PostgreSQL: CAST(E AS double precision).
    QString toDbl(const QString &expr) const;
    /// E rounded to D decimals. SQLite: round(E,D). PostgreSQL: round(CAST(E AS numeric(P,D)),D).
    QString numFmt(const QString &expr, int decimals, const QString &alias, int precision = 20) const;
    /// Both: " COALESCE(E,V) ".
    QString isNull(const QString &expr, const QString &def) const;
    /// Both: " LENGTH(RTRIM(COALESCE(E,''))) ".
    QString lenTrim(const QString &expr) const;
    /// Both: "  rtrim (E) ".
    QString rTrim(const QString &expr) const;
    /// Both: " CASE WHEN C THEN V ELSE O END " (no ELSE when O is blank).
    QString iif(const QString &cond, const QString &value, const QString &otherwise) const;
    /// Both: " || ".
    QString concatOp() const { return QStringLiteral(" || "); }
    /// Joins expressions null-safely, each optionally right-trimmed, with a separator literal between.
    QString concatCols(const QStringList &exprs, bool trim, const QString &separator) const;
    /// "col IN (?,?,?)" with the items to bind; an empty list gives a condition that matches nothing
    /// (or nothing at all when allowEmpty is set).
    SqlPart inList(const QString &column, const QStringList &items, bool allowEmpty = false) const;
    /// Both: " col = ? " (text columns compare ignoring case by their collation); the code right-trimmed.
    SqlPart ciEquals(const QString &column, const QString &value) const;
    /// " col LIKE ? ESCAPE '\' " matching texts that begin with the prefix, ignoring case.
    SqlPart prefixMatch(const QString &column, const QString &prefix) const;
    /// The same match for a code column with an index: a plain prefix of ASCII letters and digits also
    /// bounds the column as a range, so the index finds the rows (a LIKE on a PostgreSQL citext column
    /// cannot use it); the LIKE stays and decides.
    SqlPart indexedPrefixMatch(const QString &column, const QString &prefix) const;
    /// [first day 00:00, day after the last 00:00): " col >= ? AND col < ? ".
    SqlPart dayRange(const QString &column, const QDate &first, const QDate &last) const;
    /// Empty values first in ascending order, last in descending, on both kinds.
    QString orderBy(const QString &expr, bool ascending = true) const;
    /// PostgreSQL: " FOR UPDATE". SQLite: "" (the IMMEDIATE transaction already holds the lock).
    QString lockRowsClause() const;
    /// A table named in FROM for a read of (nearly) all its rows, walked in its stored order.
    /// SQLite: "T NOT INDEXED" (its planner would walk a date index and fetch every row through it).
    /// PostgreSQL: "T" (its planner reads the table through on its own).
    QString wholeTable(const QString &table) const;
    /// A text expression that groups, joins and compares ignoring case, as a text column does.
    /// SQLite: "E COLLATE NOCASE" (an expression over a column loses its collation). PostgreSQL: "E" (a
    /// citext expression keeps it).
    QString caseBlind(const QString &expr) const;
    /// E as a code is compared (core/CodeText.h): its blanks at either end dropped, the same characters
    /// codeText drops, comparing and grouping ignoring case.
    /// SQLite: "trim(E, char(9, ...)) COLLATE NOCASE". PostgreSQL: "CAST(btrim(CAST(E AS text), chr(9) ||
    /// ...) AS citext)".
    QString codeText(const QString &expr) const;
    /// A stored date read for its day only, in a select list of a long read.
    /// SQLite: "C" (the stored text begins with the day). PostgreSQL: "cast(C as date)" (a time stamp would
    /// be read into the local time, at a cost above the rest of a line).
    QString dayRead(const QString &column) const;
    /// The server's clock. SQLite: none (the machine clock is used). PostgreSQL: the local time cut to whole
    /// seconds.
    QString serverDateSql() const;
    /// Both: " ON CONFLICT DO NOTHING" after an INSERT.
    QString insertIgnoreSuffix() const { return QStringLiteral(" ON CONFLICT DO NOTHING"); }
    /// The column type written in CREATE TABLE and ALTER TABLE for a registry column.
    QString columnType(const struct ColumnDef &c) const;

    static QDateTime startOfDay(const QDateTime &dt);
    static QDateTime endOfDay(const QDateTime &dt); // the day's 23:59:59, for display only
    static QDateTime dayAfter(const QDateTime &dt); // the next day at 00:00, the end of a half-open range

private:
    DbKind m_kind;
};

// Escapes % _ and \ so a typed text matches literally in LIKE ... ESCAPE '\'.
QString escapeLike(const QString &text);

class Connection;
// The dialect's IIf of the connection (the main one when none is given).
QString sqlIIf(const QString &cond, const QString &value, const QString &otherwise,
               Connection *conn = nullptr);

} // namespace drav
