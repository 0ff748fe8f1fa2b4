#include "core/formula/TemplateQuery.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/db/StatementText.h"
#include "core/db/TypedSqlConnection.h"
#include "core/settings/SettingsStore.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>
#include <algorithm>

namespace drav {

TemplateQuery::TemplateQuery(Connection &source) : m_source(source) {}

TemplateQuery::~TemplateQuery() = default;

namespace {

// The words a template query may not hold anywhere (in small letters): the secret columns and the tables
// that hold them (PostgreSQL turns a whole row into text without naming a column), and the codes of the
// password settings.
QSet<QString> secretWords()
{
    QSet<QString> words;
    for (const TableScope scope : {TableScope::Main, TableScope::External})
        for (const TableDef *t : SchemaRegistry::instance().tables(scope))
            for (const ColumnDef &c : t->columns)
                if (c.secret) words << c.name.toLower() << t->name.toLower();
    words << QStringLiteral("lpass") << QStringLiteral("userrole");
    for (const QString &code : secretSettingCodes())
        words << code;
    return words;
}

// PostgreSQL functions that run a statement or read a file given as text, past every check of the words.
bool runsTextAsQuery(const QString &word)
{
    static const QStringList prefixes = {QStringLiteral("query_to_"),  QStringLiteral("table_to_"),
                                         QStringLiteral("schema_to_"), QStringLiteral("database_to_"),
                                         QStringLiteral("cursor_to_"), QStringLiteral("dblink"),
                                         QStringLiteral("pg_read_"),   QStringLiteral("lo_")};
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&word](const QString &p) { return word.startsWith(p); });
}

} // namespace

QString TemplateQuery::refusal(const QString &sql, DbKind kind)
{
    const FirstStatement statement = firstStatement(sql, kind);
    const QString t = statement.text.trimmed();
    const QString first = t.section(QRegularExpression(QStringLiteral("[\\s(]")), 0, 0);
    if (first.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("Only a select command is allowed in a template query");
    if (statement.more) return QStringLiteral("Only one command is allowed in a template query");
    if (readsSecrets(t)) return QStringLiteral("A template query cannot read passwords or user accounts");
    return {};
}

bool TemplateQuery::readsSecrets(const QString &t)
{
    // Words are looked for everywhere, quoted texts included, so a quoted name or code is caught too; a
    // name spelt in escapes (U&"\0075serrole") would not be, so those are refused.
    static const QRegularExpression escapedName(QStringLiteral(R"(\bU&["'])"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (t.contains(escapedName)) return true;
    static const QRegularExpression wordRe(QStringLiteral("[A-Za-z_][A-Za-z0-9_$]*"));
    const QSet<QString> secrets = secretWords();
    for (auto it = wordRe.globalMatch(t); it.hasNext();) {
        const QString word = it.next().captured(0).toLower();
        if (secrets.contains(word) || runsTextAsQuery(word)) return true;
    }
    return false;
}

QString TemplateQuery::firstValue(const QString &sql, const QVariantList &params)
{
    const QString why = refusal(sql, m_source.kind());
    if (!why.isEmpty()) throw AppError(ErrGeneral, why);
    const QString t = firstStatement(sql, m_source.kind()).text.trimmed();
    // PostgreSQL: a read-only transaction, rolled back, so even a function called by the select (a
    // setting changed, a sequence advanced) leaves nothing behind.
    // SQLite: query_only already refuses every write, and a write transaction would lock out other PCs.
    if (!m_session) m_session = openTypedSqlSession(m_source, TypedSqlMode::Read);
    return m_session->statement(t, [&](Connection &c) {
        // Bounded as every typed statement: the row read is measured by the server (PostgreSQL) or as it is
        // made (SQLite), and counted as it is read. The server makes the first row alone.
        SqlResult q = c.run(m_session->readingStatement(t, true), params);
        if (!q.next()) return QString();
        TypedResultBudget budget(*m_session);
        budget.nextRow();
        for (int i = 0; i < q.record().count(); ++i)
            budget.count(q.value(i));
        return toText(q.value(0));
    });
}

} // namespace drav
