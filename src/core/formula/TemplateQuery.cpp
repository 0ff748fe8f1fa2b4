#include "core/formula/TemplateQuery.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"

#include <QRegularExpression>
#include <optional>

namespace drav {

TemplateQuery::TemplateQuery(Connection &source) : m_conn(source.openSibling())
{
    if (m_conn->isSqliteDb())
        m_conn->run(QStringLiteral("PRAGMA query_only = ON"));
    else
        m_conn->run(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
}

TemplateQuery::~TemplateQuery() = default;

QString TemplateQuery::refusal(const QString &sql)
{
    QString t = sql.trimmed();
    while (t.endsWith(QLatin1Char(';')))
        t = t.chopped(1).trimmed();
    const QString first = t.section(QRegularExpression(QStringLiteral("[\\s(]")), 0, 0);
    if (first.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("Only a select command is allowed in a template query");
    if (t.contains(QLatin1Char(';')))
        return QStringLiteral("Only one command is allowed in a template query");
    return {};
}

QString TemplateQuery::firstValue(const QString &sql, const QVariantList &params)
{
    const QString why = refusal(sql);
    if (!why.isEmpty()) throw AppError(ErrGeneral, why);
    QString t = sql.trimmed();
    while (t.endsWith(QLatin1Char(';')))
        t = t.chopped(1).trimmed();
    // PostgreSQL: a read-only transaction, rolled back, so even a function called by the select (a
    // setting changed, a sequence advanced) leaves nothing behind.
    // SQLite: query_only already refuses every write, and a write transaction would lock out other PCs.
    std::optional<Transaction> tx;
    if (m_conn->isPostgresDb()) {
        tx.emplace(*m_conn);
        m_conn->execute(QStringLiteral("SET TRANSACTION READ ONLY"));
    }
    QString out;
    {
        SqlResult q = m_conn->run(t, params);
        if (q.next()) out = getStrVal(q.value(0));
    }
    if (tx) tx->rollback();
    return out;
}

} // namespace drav
