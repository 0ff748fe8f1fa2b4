#pragma once

#include "core/db/Connection.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace drav::test {

// The whole of a file; empty when it is not there.
inline QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The dated copies of the log kept beside the file at `path`, oldest name first.
inline QStringList logCopies(const QString &path)
{
    const QFileInfo file(path);
    QStringList out;
    for (const QString &name :
         QDir(file.absolutePath()).entryList({file.fileName() + QStringLiteral("-wal.*")}, QDir::Files))
        out << file.absolutePath() + QLatin1Char('/') + name;
    return out;
}
inline void removeLogCopies(const QString &path)
{
    for (const QString &copy : logCopies(path))
        QFile::remove(copy);
}

// The shop's bills ("K1" ...) the file holds as SQLite opens it, its log played.
inline int billsIn(const QString &path)
{
    auto shop = Connection::open({DbKind::Sqlite, path});
    SqlResult r = shop->run(QStringLiteral("select count(*) from bill where billno like 'K%'"));
    return r.next() ? r.value(0).toInt() : -1;
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The ways a shop's SQLite file is found damaged: cut short (a copy that stopped), a page of a table
// overwritten (a bad sector), the file's header changed.
// Or its schema as SQLite reads it changed: the header's schema format number, a byte of the schema's text.
enum class Damage { CutShort, PageOverwritten, HeaderChanged, SchemaFormatChanged, SchemaTextChanged };

struct DamageKind {
    const char *what;
    Damage damage;
};
inline constexpr DamageKind kDamageKinds[] = {
    {"cut short", Damage::CutShort},
    {"a page overwritten", Damage::PageOverwritten},
    {"its header changed", Damage::HeaderChanged},
};
inline constexpr DamageKind kSchemaDamageKinds[] = {
    {"its schema format number changed", Damage::SchemaFormatChanged},
    {"a byte of its schema's text changed", Damage::SchemaTextChanged},
};
// Every kind of both.
inline QList<DamageKind> everyDamageKind()
{
    QList<DamageKind> out(std::begin(kDamageKinds), std::end(kDamageKinds));
    out.append(QList<DamageKind>(std::begin(kSchemaDamageKinds), std::end(kSchemaDamageKinds)));
    return out;
}

// Where in a database file the settings table starts: its root page and the file's page size, read on a
// connection to it.
struct SettingsPage {
    int root = 0;
    int pageSize = 0;
};
inline SettingsPage settingsPageOf(Connection &conn)
{
    SettingsPage p;
    {
        SqlResult r = conn.run(QStringLiteral("select rootpage from sqlite_master where name = 'systun'"));
        if (r.next()) p.root = r.value(0).toInt();
    }
    SqlResult r = conn.run(QStringLiteral("PRAGMA page_size"));
    if (r.next()) p.pageSize = r.value(0).toInt();
    return p;
}

// The bytes of a sound database file with that damage done to them.
inline QByteArray damaged(QByteArray bytes, Damage damage, const SettingsPage &settings)
{
    switch (damage) {
    case Damage::CutShort:
        bytes.truncate(bytes.size() / 2 + 100);
        break;
    case Damage::PageOverwritten:
        bytes.replace(qsizetype(settings.root - 1) * settings.pageSize, settings.pageSize,
                      QByteArray(settings.pageSize, '\x5a'));
        break;
    case Damage::HeaderChanged:
        bytes.replace(0, 16, QByteArray("Not a database!", 16));
        break;
    case Damage::SchemaFormatChanged:
        bytes[47] = char(bytes[47] + 4);
        break;
    case Damage::SchemaTextChanged: {
        const qsizetype at = bytes.indexOf("COLLATE NOCASE");
        if (at >= 0) bytes[at + 13] = 'F';
        break;
    }
    }
    return bytes;
}

} // namespace drav::test
