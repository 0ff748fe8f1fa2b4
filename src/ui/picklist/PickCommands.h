#pragma once

#include "core/picklist/LookupCore.h"

#include <QVariantMap>
#include <functional>

namespace drav {

class Shell;

// The menu commands that pick a record first and then open a window for it: "Ledger" (mnuledger, an
// account), "Group Ledger" (mnugroupledger, a group) and "Stock Ledger" (mnustockledger, an item). The
// windows belong to the accounts and stock reports; until an area registers its opener the item stays
// disabled, so nothing pretends to open.

// Opens the window for the chosen code; `row` is the chosen row of the pick list (for "Ledger" with the
// account's stored `name`).
using PickOpener = std::function<void(const QString &code, const QVariantMap &row)>;

// The pick list of one of the three items (the list always opens: the starting value "." is no code).
LookupRequest pickCommandRequest(const QString &item);
// Runs the item's pick list; the chosen code, or empty when the list was left without a valid choice.
// For "Ledger" the code must name an existing account, whose name is put into `row` as "name".
QString pickCommandRecord(const QString &item, QVariantMap *row = nullptr);
// Binds the item to its pick list followed by `opener`.
void registerPickCommand(Shell &window, const QString &item, PickOpener opener);

} // namespace drav
