#pragma once

#include "core/db/DbKind.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace drav {

class Connection;
class TypedSqlSession;

// Runs the queries of templates in a session for typed statements (read-only, no secret column or row, no
// function off the list, no lock kept past its statement; opened at the first query). One SELECT only,
// values bound.
class TemplateQuery {
public:
    explicit TemplateQuery(Connection &source);
    ~TemplateQuery();

    // Why the statement is refused, or empty when it may run on a database of that kind.
    static QString refusal(const QString &sql, DbKind kind);
    // True when the text names a secret column, a table holding one, a password setting, or a function
    // that would run text as a query. Only a first, friendly refusal: the typed-statement connection's
    // permissions are what keep the secrets.
    static bool readsSecrets(const QString &sql);
    // The first column of the first row as text (empty when there is none). Throws AppError when the
    // statement is refused or fails.
    QString firstValue(const QString &sql, const QVariantList &params);

private:
    Connection &m_source;
    std::unique_ptr<TypedSqlSession> m_session;
};

} // namespace drav
