#pragma once

#include "masters/master/MasterDef.h"

namespace drav {

// The masters entered through the generic master form, each described by its fields and settings.
MasterDef panelMasterDef(bool newEntry = false);
MasterDef consultantMasterDef();
MasterDef genericMasterDef();
MasterDef makeMasterDef();
// The client (ledger account) master; optional fields follow the settings read now.
MasterDef clientMasterDef(bool newEntry = false);

// A field with the masters' usual values and the given caption, column and tip.
FldProps masterField(const QString &caption, const QString &column, const QString &tip = {},
                     const QString &cvalidate = {});

} // namespace drav
