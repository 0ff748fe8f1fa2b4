#include "core/db/DbKind.h"

#include "core/AppError.h"

namespace drav {

QString dbKindName(DbKind kind) { return kind == DbKind::Sqlite ? QStringLiteral("SQLITE") : QStringLiteral("POSTGRES"); }

std::optional<DbKind> parseDbKind(const QString &word)
{
    const QString w = word.trimmed().toUpper();
    if (w == QLatin1String("SQLITE")) return DbKind::Sqlite;
    if (w == QLatin1String("POSTGRES") || w == QLatin1String("POSTGRESQL")) return DbKind::Postgres;
    return std::nullopt;
}

QString ConnectionSpec::toLine() const { return text + QStringLiteral("||") + dbKindName(kind); }

ConnectionSpec ConnectionSpec::fromLine(const QString &line)
{
    const QStringList parts = line.trimmed().split(QStringLiteral("||"));
    if (parts.size() < 2)
        throw AppError(ErrGeneral, QStringLiteral("The connection text has no database kind: ") + line.trimmed());
    const auto kind = parseDbKind(parts.at(1));
    if (!kind) throw AppError(ErrGeneral, QStringLiteral("Unknown database kind: ") + parts.at(1).trimmed());
    return ConnectionSpec{*kind, parts.at(0).trimmed()};
}

} // namespace drav
