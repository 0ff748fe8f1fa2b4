#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// What the database holds, read in one query: its tables with their columns, its index names, and on
// PostgreSQL whether citext is installed. Names compare ignoring case.
class SchemaCatalogue {
public:
    struct Table {
        QString name;
        QStringList columns;      // in the table's order
        QSet<QString> lowerNames; // the same, lower-cased, for look-ups
        bool hasPrimaryKey = false;
        bool hasColumn(const QString &c) const { return lowerNames.contains(c.toLower()); }
    };

    static SchemaCatalogue read(Connection &conn);
    // The query that reads an SQLite file's catalogue, for a reader that opens the file itself, and the
    // catalogue its rows (each the row's texts in order) make.
    static const QString &sqliteQuery();
    static SchemaCatalogue fromRows(const QList<QStringList> &rows);

    const Table *table(const QString &name) const;
    // The tables' names as the database stores them, in no particular order.
    QStringList tableNames() const;
    bool hasIndex(const QString &name) const { return m_indexes.contains(name.toLower()); }
    bool hasCitext() const { return m_citext; }

private:
    QHash<QString, Table> m_tables; // lower-cased name -> table
    QSet<QString> m_indexes;        // lower-cased index names
    bool m_citext = false;
};

} // namespace drav
