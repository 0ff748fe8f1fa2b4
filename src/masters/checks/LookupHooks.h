#pragma once

#include "core/picklist/LookupCore.h"

namespace drav {

class HookRegistry;
class MasterContext;

// Installs the look-up hooks of the master fields: a typed code that the table holds stays, as stored;
// any other opens the table's pick list, and the code chosen there (nothing after Escape) replaces it.
void registerLookupHooks(HookRegistry &registry);

// The look-up every such hook makes: the pick list over `req` (its value set to `value`), the answer written
// into `value`; asked for by F3 (`listAsked`) the list always opens, and Escape there keeps `value`. Runs on
// `req.conn`, or the form's connection when none is given. Accepts, but for a code told "Value not found"
// over an empty table, which stays as typed and is refused, for the clerk to mend.
bool lookupField(MasterContext &ctx, QString &value, LookupRequest req);

// The look-up a field definition describes after "chkfd{": pieces separated by "|", counted from 1:
// 1 kind, 3 key column, 4 table, 5 list query, 6 order column, 7 shown columns, 9 existence filter,
// 10 caption, 11 add procedure; missing pieces read as empty. Table and columns are checked against the
// schema.
LookupRequest definitionLookup(const QString &definition);

} // namespace drav
