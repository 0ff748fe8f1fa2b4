#pragma once

#include "core/db/SchemaTypes.h"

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

// A column of our own tables that holds another table's code, and the code column it holds.
struct CodeReference {
    QString table, column;                   // the holder, with the registry's spelling
    QString codeTable, codeColumn;           // the master and its code column
    TableScope codeScope = TableScope::Main; // External: the hospital product's master
};
// Every column that holds another table's code: the item and ledger tags above and the other masters'
// (panel, policy, category, group, generic, classification, make, consultant, godown, head, label, user,
// our counter patients and the hospital's patients), the copies of the bill tables included, in creation
// order.
QList<CodeReference> codeReferences();
// True for a column named like a code ("code", "...code") that holds no other table's code: a table's own
// code, a voucher or layout code, a work table's column. With codeReferences it accounts for every such
// column, so a new one must be placed in one list or the other.
bool holdsOwnCode(const QString &table, const QString &column);
// The references narrower than the code they hold, one text each ("PANELTR.pcode holds 8 characters,
// panel.Code 10"): a code cut to such a column would stand for another one. Empty when none is.
QStringList narrowCodeReferences();

} // namespace drav
