/*
 * Takes a typed statement from text to rows: the text is checked for fitness, cut down to its one
 * statement, and run in a reading or an editing session. The rows come back as plain value lists,
 * counted against a budget while they are read. The unlock flag decides which checks apply and
 * whether the editing session may be used at all. The sessions are opened on first need and shared
 * by the later calls of the same runner. A result can then be turned into a column report for
 * printing.
 */
#include "admin/tools/RunCommand.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/StatementText.h"
#include "core/db/TableBuilder.h"
#include "core/db/TypedSqlConnection.h"
#include "core/formula/TemplateQuery.h"
#include "core/rights/ToolUnlock.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>

namespace drav {

namespace {

const QString kTool = QStringLiteral("Run Command");

} // namespace

QString shownCellText(QString text)
{
    constexpr qsizetype kShown = 1000;
    // A text of exactly 1,000 units comes back unchanged, without the ellipsis.
    if (text.size() <= kShown) return text;
    // A character of two halves is kept whole or not at all.
    text.truncate(text.at(kShown - 1).isHighSurrogate() ? kShown - 1 : kShown);
    // A text of 1,200 units becomes 1,000 and the ellipsis; if unit 1,000 opens a surrogate pair,
    // 999 and the ellipsis.
    return text + QChar(0x2026);
}

QString commandFirstWord(const QString &text)
{
    // Only the blank character ends the word: "select 1" gives "select", while " select 1" finds
    // its blank at 0 and gives an empty word.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

// Works in two passes, because a field's kind must be known before a row is added: the first
// settles kind and width per column, the second fills the rows.
ColumnReport commandResultReport(const CommandResult &result)
{
    constexpr int kWidest = 100;
    ColumnReport rep;
    Recordset &rs = rep.rows;
    QList<int> widths;
    for (int c = 0; c < result.columns.size(); ++c) {
        // The kind of the column's first value that is not null.
        ColumnKind kind = ColumnKind::Text;
        int longest = int(result.columns.at(c).size());
        bool kindKnown = false;
        for (const QVariantList &row : result.rows) {
            const QVariant v = row.value(c);
            // Nulls tell nothing about the kind, so a column holding only nulls stays Text.
            if (v.isNull()) continue;
            longest = std::max(longest, int(toText(v).size()));
            // Once the kind is settled, the remaining rows are visited only to find the longest
            // text.
            if (kindKnown) continue;
            kindKnown = true;
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                kind = ColumnKind::Number;
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                kind = ColumnKind::Amount;
                break;
            case QMetaType::QDate:
            case QMetaType::QDateTime:
                kind = ColumnKind::Date;
                break;
            default:
                break;
            }
        }
        // A missing size reads as 0 and falls back to the longest text, which started at the
        // caption's length. A size of 250 gives 100; size 0 with a longest text of 12 gives 12; an
        // unnamed column without texts still gets 1.
        const int size = result.sizes.value(c);
        widths << std::min(kWidest, size > 0 ? size : std::max(1, longest));
        rs.appendField(result.columns.at(c), kind);
    }
    // Each value in its column's kind; SQLite may hold a text in a number column.
    for (const QVariantList &row : result.rows) {
        rs.addNew();
        for (int c = 0; c < result.columns.size(); ++c) {
            const QVariant v = row.value(c);
            const ColumnKind kind = rs.field(c).kind;
            // Null is tested before any conversion: it becomes 0 in a numeric column and stays
            // null in a date or text column.
            if (v.isNull())
                rs.setValue(c, isNumType(kind) ? QVariant(0) : QVariant());
            else if (isNumType(kind))
                rs.setValue(c, toNumber(v));
            else if (kind == ColumnKind::Date)
                rs.setValue(c, v.toDateTime());
            else
                rs.setValue(c, toText(v));
        }
    }
    rs.moveFirst();
    PrnColOptions plain;
    plain.showZero = true;
    for (int c = 0; c < result.columns.size(); ++c)
        addPrnCol(rep.columns, result.columns.at(c), result.columns.at(c), widths.at(c), plain);
    rep.grandTotal = false;
    return rep;
}

CommandRunner::CommandRunner(Connection &main) : m_main(main) {}

// Defined here because the header only forward-declares TypedSqlSession, and destroying the
// unique_ptr members needs the complete type.
CommandRunner::~CommandRunner() = default;

TypedSqlSession &CommandRunner::reader()
{
    // If opening throws, the pointer stays empty and the next call tries again.
    if (!m_readOnly) m_readOnly = openTypedSqlSession(m_main, TypedSqlMode::Read);
    return *m_readOnly;
}

TypedSqlSession &CommandRunner::editor()
{
    // Only run asks for this session, and only for an unlocked statement that onlyReads does not
    // accept, so view-only work never opens it.
    if (!m_editor) m_editor = openTypedSqlSession(m_main, TypedSqlMode::Edit);
    return *m_editor;
}

CommandResult CommandRunner::fetch(TypedSqlSession &session, const QString &sql)
{
    return session.statement(sql, [&session, &sql](Connection &conn) {
        CommandResult out;
        SqlResult q = conn.run(session.readingStatement(sql));
        const QSqlRecord rec = q.record();
        // Judged by the columns, not the rows: a select that finds nothing still counts as having
        // returned rows and keeps its column names.
        out.returnedRows = rec.count() > 0;
        for (int i = 0; i < rec.count(); ++i) {
            out.columns << rec.fieldName(i);
            out.sizes << rec.field(i).length();
        }
        // PostgreSQL's rows come one at a time (the statement reads forward only): the budget stops a result
        // too large before it is all in memory.
        TypedResultBudget budget(session);
        while (q.next()) {
            budget.nextRow();
            QVariantList row;
            for (int i = 0; i < rec.count(); ++i) {
                row << q.value(i);
                // Counted value by value, not once a row, so that one row of very large values can
                // also reach the limit.
                budget.count(row.back());
            }
            out.rows << row;
        }
        return out;
    });
}

// The checks run in order and the first that fails gives the reason shown. With selectOnly false
// only the first is skipped; the others hold for unlocked statements too.
void CommandRunner::refuseUnfit(const QString &text, bool selectOnly)
{
    QString refused;
    // Only blanks are trimmed: a statement that begins with a line break is refused too.
    QString first = commandFirstWord(text);
    while (first.endsWith(QLatin1Char(' ')))
        first.chop(1);
    // Letter case does not matter, but the blank after the word does: "select", a line break and
    // "* from item" give a joined first word and are refused.
    if (selectOnly && first.toUpper() != QLatin1String("SELECT"))
        refused = QStringLiteral("Only Viewing commands are allowed");
    else if (firstStatement(text, m_main.kind()).more)
        refused = QStringLiteral("Only one statement can be run at a time");
    else if (TemplateQuery::readsSecrets(text))
        refused = QStringLiteral("A command cannot read passwords or user accounts");
    else
        refused = rowLockRefusal(text, m_main.kind());
    if (refused.isEmpty()) return;
    // Recorded before the throw, as nothing after it would run.
    writeToolAudit(m_main, kTool, text, QStringLiteral("refused"));
    throw AppError(ErrGeneral, refused);
}

CommandResult CommandRunner::run(const QString &text)
{
    // Stands outside the try block: a refusal has written its own record and must not be recorded
    // again as failed, nor get the "Error in Command" prefix.
    refuseUnfit(text, !m_unlocked);
    const QString sql = firstStatement(text, m_main.kind()).text.trimmed();
    // The session is opened inside the block too, so a failure to open it is recorded like a
    // failure of the statement.
    try {
        // View only, a read-only transaction rolled back: even a function the select calls leaves nothing.
        // Unlocked, a statement that only reads runs so too, within the readers' time limit; one that may
        // change rows is cut after a few seconds, so that no save waits behind it longer.
        const bool edits = m_unlocked && !onlyReads(sql, m_main.kind());
        const CommandResult out = fetch(edits ? editor() : reader(), sql);
        writeToolAudit(m_main, kTool, text,
                       m_unlocked ? QStringLiteral("run unlocked") : QStringLiteral("run"));
        return out;
    } catch (const AppError &e) {
        writeToolAudit(m_main, kTool, text, QStringLiteral("failed"));
        throw AppError(ErrGeneral, QStringLiteral("Error in Command ") + e.message());
    }
}

UpdatableRows CommandRunner::openForUpdate(const QString &text)
{
    if (!m_unlocked) {
        writeToolAudit(m_main, kTool, text, QStringLiteral("refused"));
        throw AppError(ErrGeneral, QStringLiteral("Only Viewing commands are allowed"));
    }
    // Passes true although unlocked: an update or delete that run would accept has no rows to edit
    // here.
    refuseUnfit(text, true);
    const QString sql = firstStatement(text, m_main.kind()).text.trimmed();
    // One table right after "from"; a join, a list of tables or a sub-select gives rows no key finds again.
    static const QRegularExpression oneTable(
        QStringLiteral("\\bfrom\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*(?:$|\\bwhere\\b|\\border\\s+by\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // "select * from item where code = 'A'" captures "item"; "from item i" and "from item, bill"
    // do not match, since only the end, a where or an order by may follow the name.
    const QRegularExpressionMatch m = oneTable.match(sql);
    // The pattern looks at one from only. The count catches a second one further on, as in "where
    // code in (select code from bill)", which gives 2. The word inside a quoted text counts as
    // well.
    const int froms = int(sql.count(
        QRegularExpression(QStringLiteral("\\bfrom\\b"), QRegularExpression::CaseInsensitiveOption)));
    if (!m.hasMatch() || froms != 1 ||
        sql.contains(
            QRegularExpression(QStringLiteral("\\bjoin\\b"), QRegularExpression::CaseInsensitiveOption))) {
        writeToolAudit(m_main, kTool, text, QStringLiteral("refused"));
        throw AppError(ErrGeneral, QStringLiteral("Select with Update edits the rows of one table: name that "
                                                  "one table after from"));
    }
    try {
        // Read through the typed-statement connection: the rows are edited, their secrets never shown. The
        // reading changes nothing, so it runs as view only does.
        // Bounded as every typed statement: each row, and the rows together, as they are read.
        TypedSqlSession &session = reader();
        // Braces evaluate from left to right, so the table name is checked before the statement
        // runs; an AppError from either is recorded as failed.
        UpdatableRows out{checkedTable(m.captured(1), m_main), session.statement(sql, [&](Connection &c) {
                              TypedResultBudget budget(session);
                              return Recordset::fromQuery(
                                  c, session.readingStatement(sql), {}, {},
                                  {.eachRow = [&] { budget.nextRow(); },
                                   .eachValue = [&](const QVariant &v) { budget.count(v); }});
                          })};
        writeToolAudit(m_main, kTool, text, QStringLiteral("opened for update"));
        return out;
    } catch (const AppError &e) {
        writeToolAudit(m_main, kTool, text, QStringLiteral("failed"));
        throw AppError(ErrGeneral, QStringLiteral("Error in Command ") + e.message());
    }
}

CommandResult CommandRunner::duplicates(const QString &table, const QString &column)
{
    const QString t = checkedTable(table, m_main);
    const QString c = checkedColumn(table, column, m_main);
    // Both names are joined by a blank so that one test sees the table and the column together.
    if (TemplateQuery::readsSecrets(t + QLatin1Char(' ') + c))
        throw AppError(ErrGeneral, QStringLiteral("A command cannot read passwords or user accounts"));
    // Names cannot be bound as values, so the checked ones are put into the text. Values A, A, B
    // give the one row A, 2; nulls form one group, listed when more than one row has them.
    return fetch(reader(), QStringLiteral("select %1 as codefld, count(*) as cnt from %2 group by %1 "
                                          "having count(*) > 1 order by 1")
                               .arg(c, t));
}

// Only builds the text and runs nothing. Each column is checked against its own table. With child
// values A, B, B and the master A, the statement lists B twice, once per child row.
QString CommandRunner::missingMastersStatement(const QString &childTable, const QString &childColumn,
                                               const QString &masterTable, const QString &masterColumn) const
{
    const QString ct = checkedTable(childTable, m_main);
    const QString cc = checkedColumn(childTable, childColumn, m_main);
    const QString mt = checkedTable(masterTable, m_main);
    const QString mc = checkedColumn(masterTable, masterColumn, m_main);
    return QStringLiteral("select %1 from %2 where %1 not in (select %3 from %4 ) ").arg(cc, ct, mc, mt);
}

CommandResult CommandRunner::longStatements()
{
    // Looks for the table first, with an empty statement text, because selecting from a missing
    // table would be an error.
    const bool logged = reader().statement(
        {}, [](Connection &c) { return tableExists(c, QStringLiteral("COMM_LONG_Query")); });
    // Marked as having returned rows, so the caller sees an empty listing and not an action
    // statement.
    if (!logged) return {true, {}, {}};
    return fetch(reader(), QStringLiteral("Select sessionid,lastmod,qry,timetaken_sec from COMM_LONG_Query "
                                          "order by lastmod desc "));
}

} // namespace drav
