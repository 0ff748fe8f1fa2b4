#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace drav {

class Connection;

// One default row: its columns and values in the order they are written.
using DefaultRow = QList<QPair<QString, QVariant>>;

// One group of default rows: the table, the column that tells rows apart, and the rows in order.
struct DefaultTable {
    QString table;
    QString keyColumn;
    QList<DefaultRow> rows;
};

// The groups in the order they are written: bill heads, account groups, ledgers, name prefixes,
// transaction codes, print layouts and the item columns of the sale bill layouts.
const QList<DefaultTable> &defaultData();

// Writes the default rows that are missing, group by group, each group in one transaction: a group that
// finds its table partly filled adds the rows whose key is missing and leaves every present row as it is.
// A failure rolls back the group in hand and is raised; groups written before it stay, and the next start
// completes the rest. Returns the number of rows written.
int createDefaultData(Connection *conn = nullptr);
// A row of the default data by its key, ignoring case and trailing blanks ("CASH" in "client").
bool isDefaultRow(const QString &table, const QString &key);
int completeDefaultTable(const DefaultTable &defaults, Connection *conn = nullptr);

} // namespace drav
