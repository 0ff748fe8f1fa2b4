#pragma once

#include "core/db/Recordset.h"
#include "masters/checks/MasterHooks.h"
#include "masters/master/MasterDef.h"

#include <QList>
#include <QPair>
#include <QVariantMap>
#include <functional>

namespace drav {

class Connection;

// The rows the master's grid view ("frmMultiupdate") shows and edits: the definition's fields under its
// condition, ordered by `order` (a column of the table, checked; empty: as the database gives them).
Recordset masterGridRows(const MasterDef &def, Connection &conn, const QString &order);

// Saves the grid's edited rows (code, the columns typed over) in one transaction, after the master's OK hook,
// which runs inside it: Failed or Reject rolls back and writes nothing, Done means the hook wrote them
// itself, GoOn writes each row. A failed write raises and nothing of the save remains. Returns the hook's
// answer.
HookAnswer saveMasterGridRows(Connection &conn, const QString &table,
                              const QList<QPair<QString, QVariantMap>> &rows,
                              const std::function<HookAnswer()> &okHook);

} // namespace drav
