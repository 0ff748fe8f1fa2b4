#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace drav {

// Which master's code a column holds.
enum class CodeOf { Item, Ledger };

// The columns of our own tables that hold the code of an item or of a ledger, as (table, column) with the
// registry's spelling: the master's own code column first, then the others in creation order. Every
// column that refers to a master by its code carries its tag here, the copies of the bill tables (history,
// work copy) included, so a code change reaches all of them.
QList<QPair<QString, QString>> codeColumnsOf(CodeOf kind);

} // namespace drav
