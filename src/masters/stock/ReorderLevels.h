#pragma once

#include <QList>
#include <QString>

namespace drav {

class Connection;

// The three stock levels of an item: reorder, minimum and maximum.
struct ReorderRow {
    QString code;
    QString name;
    double reorder = 0;
    double minLevel = 0;
    double maxLevel = 0;
};

// The items of a group with their levels (a null level reads 0), by code.
QList<ReorderRow> groupReorderLevels(const QString &group, Connection &conn);

// Writes the levels of every row in one transaction. The levels belong to the item master: a user without
// its right is refused with "You are not allowed to use this option" and nothing is written.
bool saveReorderLevels(const QList<ReorderRow> &rows, Connection &conn, QString *message = nullptr);

} // namespace drav
