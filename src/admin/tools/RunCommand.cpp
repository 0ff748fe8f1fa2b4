#include "admin/tools/RunCommand.h"

#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/TableBuilder.h"
#include "core/formula/TemplateQuery.h"
#include "core/rights/ToolUnlock.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <optional>

namespace drav {

namespace {

const QString kTool = QStringLiteral("Run Command");

// A ";" with anything after it but blanks and more ";" starts a second statement.
bool holdsSecondStatement(const QString &text)
{
    const qsizetype semi = text.indexOf(QLatin1Char(';'));
    if (semi < 0) return false;
    for (qsizetype i = semi; i < text.size(); ++i)
        if (!text.at(i).isSpace() && text.at(i) != QLatin1Char(';')) return true;
    return false;
}

} // namespace

QString commandFirstWord(const QString &text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

CommandRunner::CommandRunner(Connection &main) : m_main(main), m_readOnly(main.openSibling())
{
    if (m_readOnly->isSqliteDb())
        m_readOnly->run(QStringLiteral("PRAGMA query_only = ON"));
    else
        m_readOnly->run(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
}

CommandRunner::~CommandRunner() = default;

CommandResult CommandRunner::fetch(Connection &conn, const QString &sql)
{
    CommandResult out;
    SqlResult q = conn.run(sql);
    const QSqlRecord rec = q.record();
    out.returnedRows = rec.count() > 0;
    for (int i = 0; i < rec.count(); ++i)
        out.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        out.rows << row;
    }
    return out;
}

void CommandRunner::refuseUnfit(const QString &text, bool selectOnly)
{
    QString refused;
    // Only blanks are trimmed: a statement that begins with a line break is refused too.
    QString first = commandFirstWord(text);
    while (first.endsWith(QLatin1Char(' ')))
        first.chop(1);
    if (selectOnly && first.toUpper() != QLatin1String("SELECT"))
        refused = QStringLiteral("Only Viewing commands are allowed");
    else if (holdsSecondStatement(text))
        refused = QStringLiteral("Only one statement can be run at a time");
    else if (TemplateQuery::readsSecrets(text))
        refused = QStringLiteral("A command cannot read passwords or user accounts");
    if (refused.isEmpty()) return;
    writeToolAudit(m_main, kTool, text, QStringLiteral("refused"));
    throw AppError(ErrGeneral, refused);
}

CommandResult CommandRunner::run(const QString &text)
{
    refuseUnfit(text, !m_unlocked);
    QString sql = text.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    try {
        CommandResult out;
        if (m_unlocked) {
            out = fetch(m_main, sql);
        } else {
            // A read-only transaction, rolled back: even a function the select calls leaves nothing behind.
            std::optional<Transaction> tx;
            if (m_readOnly->isPostgresDb()) {
                tx.emplace(*m_readOnly);
                m_readOnly->execute(QStringLiteral("SET TRANSACTION READ ONLY"));
            }
            out = fetch(*m_readOnly, sql);
            if (tx) tx->rollback();
        }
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
    refuseUnfit(text, true);
    QString sql = text.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    // One table right after "from"; a join, a list of tables or a sub-select gives rows no key finds again.
    static const QRegularExpression oneTable(
        QStringLiteral("\\bfrom\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*(?:$|\\bwhere\\b|\\border\\s+by\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = oneTable.match(sql);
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
        UpdatableRows out{checkedTable(m.captured(1), m_main), Recordset::fromQuery(m_main, sql)};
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
    if (TemplateQuery::readsSecrets(t + QLatin1Char(' ') + c))
        throw AppError(ErrGeneral, QStringLiteral("A command cannot read passwords or user accounts"));
    return fetch(*m_readOnly, QStringLiteral("select %1 as codefld, count(*) as cnt from %2 group by %1 "
                                             "having count(*) > 1 order by 1")
                                  .arg(c, t));
}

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
    if (!tableExists(*m_readOnly, QStringLiteral("COMM_LONG_Query"))) return {true, {}, {}};
    return fetch(*m_readOnly,
                 QStringLiteral("Select sessionid,lastmod,qry,timetaken_sec from COMM_LONG_Query "
                                "order by lastmod desc "));
}

} // namespace drav
