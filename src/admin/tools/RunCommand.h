#pragma once

#include "core/db/Recordset.h"
#include "core/formstate/ColumnReportSender.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace drav {

class Connection;
class TypedSqlSession;

// What a statement gave back: its columns and rows, or nothing for an action statement.
struct CommandResult {
    bool returnedRows = false;
    QStringList columns;
    QList<QVariantList> rows;
    QList<int> sizes; // each column's defined size as the database tells it; 0 or less when it does not
};

// The rows of a result as a column report for the print frame: a column per result column, in order,
// captioned with its name, as wide as its defined size (or its longest text when the database gives no
// size) but at most 100 characters; numbers and dates keep their kinds. No titles, groups or totals.
ColumnReport commandResultReport(const CommandResult &result);

// The rows a "Select with Update" edits: those of the one table its statement reads.
struct UpdatableRows {
    QString table;
    Recordset rows;
};

// What a cell showing a typed statement's rows shows of a value's text: at most its first 1,000 characters,
// far more than a cell's width holds, and an ellipsis past them. A view lays out a cell's whole text to elide
// it, which for a value of megabytes takes hundreds of them and many seconds; the rows printed, exported or
// edited keep every value whole.
QString shownCellText(QString text);

// The text before the first blank, or the whole text: a statement that begins with a blank or a line break
// has an empty (or a joined) first word.
QString commandFirstWord(const QString &text);

// "Run Command": runs one typed statement. Locked (the start), only a statement whose first word is SELECT
// runs, on a connection of its own that cannot write; unlocked (after the user's password was typed again),
// any statement runs: one that only reads as locked, one that may change rows on a connection of its own that
// may, cut after a few seconds (TypedSqlSession::kWriteSeconds). Either way one statement only, nothing that
// could show a password, no lock on the rows read (FOR UPDATE, FOR SHARE), and every statement run or refused
// is recorded with the user in vunToolAudit.
class CommandRunner {
public:
    explicit CommandRunner(Connection &main);
    ~CommandRunner();
    bool unlocked() const { return m_unlocked; }
    void unlock() { m_unlocked = true; }

    // Throws AppError with the reason ("Only Viewing commands are allowed", ...) or the database's error.
    CommandResult run(const QString &text);
    // "Select with Update", only once unlocked: a SELECT of the rows of one table (named right after "from",
    // with at most a where or order by clause after it) read on the view-only connection, for editing on the
    // shared one. The statement is recorded as run does.
    UpdatableRows openForUpdate(const QString &text);

    // The values of a column found on more than one row, with their counts, in value order. The table and
    // column are checked against the schema.
    CommandResult duplicates(const QString &table, const QString &column);
    // The statement listing child values without a master row; the names checked against the schema.
    QString missingMastersStatement(const QString &childTable, const QString &childColumn,
                                    const QString &masterTable, const QString &masterColumn) const;
    // The slow and failed statements, newest first (none on SQLite, which keeps no such log).
    CommandResult longStatements();

private:
    // Throws the reason a statement may not run, after recording the refusal.
    void refuseUnfit(const QString &text, bool selectOnly);
    CommandResult fetch(TypedSqlSession &session, const QString &sql);
    // The sessions typed statements run in (view only, and unlocked), opened at first use: on PostgreSQL a
    // refusal there names what the administrator must grant.
    TypedSqlSession &reader();
    TypedSqlSession &editor();
    Connection &m_main;
    std::unique_ptr<TypedSqlSession> m_readOnly;
    std::unique_ptr<TypedSqlSession> m_editor;
    bool m_unlocked = false;
};

} // namespace drav
