/*
 * Converts a connection setting between its one-line form and a kind with its text, and looks
 * inside libpq conninfo text for a password. toLine and fromLine mirror each other through
 * dbKindName and parseDbKind, so each word written must also be one that can be read.
 */
#include "core/db/DbKind.h"

#include "core/AppError.h"
#include "core/db/Conninfo.h"

#include <QRegularExpression>

namespace drav {

QString dbKindName(DbKind kind)
{
    return kind == DbKind::Sqlite ? QStringLiteral("SQLITE") : QStringLiteral("POSTGRES");
}

std::optional<DbKind> parseDbKind(const QString &word)
{
    const QString w = word.trimmed().toUpper();
    if (w == QLatin1String("SQLITE")) return DbKind::Sqlite;
    // Both spellings are read, but dbKindName writes back only POSTGRES.
    if (w == QLatin1String("POSTGRES") || w == QLatin1String("POSTGRESQL")) return DbKind::Postgres;
    return std::nullopt;
}

QHash<QString, QString> parseConninfo(const QString &text)
{
    QHash<QString, QString> out;
    // The quoted form is tried first; otherwise dbname='my db' would be cut at the blank.
    static const QRegularExpression re(QStringLiteral(R"((\w+)\s*=\s*('(?:[^'\\]|\\.)*'|\S+))"));
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        QString v = m.captured(2);
        if (v.startsWith(QLatin1Char('\''))) {
            v = v.mid(1, v.size() - 2);
            v.replace(QStringLiteral("\\'"), QStringLiteral("'"))
                .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        }
        // Keys are stored in lower case, which lets holdsPassword find "Password=" too. A repeated
        // key keeps its last value.
        out.insert(m.captured(1).toLower(), v);
    }
    return out;
}

bool holdsPassword(const ConnectionSpec &connSpec)
{
    return connSpec.kind == DbKind::Postgres &&
           parseConninfo(connSpec.text).contains(QStringLiteral("password"));
}

QString passwordInConnectionText()
{
    return QStringLiteral("The connection text must not hold a password; keep it in a pgpass file.");
}

QString ConnectionSpec::toLine() const
{
    return text + QStringLiteral("||") + dbKindName(kind);
}

ConnectionSpec ConnectionSpec::fromLine(const QString &line)
{
    const QStringList parts = line.trimmed().split(QStringLiteral("||"));
    // The kind is read from the second part, so two are needed; further parts are ignored.
    if (parts.size() < 2)
        throw AppError(ErrGeneral,
                       QStringLiteral("The connection text has no database kind: ") + line.trimmed());
    const auto kind = parseDbKind(parts.at(1));
    if (!kind) throw AppError(ErrGeneral, QStringLiteral("Unknown database kind: ") + parts.at(1).trimmed());
    return ConnectionSpec{*kind, parts.at(0).trimmed()};
}

} // namespace drav
