#pragma once

#include "masters/master/MasterDef.h"

namespace drav {

class Connection;

// The masters entered through the generic master form, each described by its fields and settings.
MasterDef panelMasterDef(bool newEntry = false);
MasterDef consultantMasterDef();
MasterDef genericMasterDef();
MasterDef makeMasterDef();
// The client (ledger account) master; optional fields follow the settings read now.
MasterDef clientMasterDef(bool newEntry = false);

// Tax, tax-form, bill-settings and counter masters; the counter master is for managers only.
MasterDef saleTaxMasterDef(bool newEntry = false);
MasterDef taxFormMasterDef(bool newEntry = false);
MasterDef billSetMasterDef();
MasterDef counterMasterDef();
// Account group, item group and bill series masters.
MasterDef groupMasterDef(bool newEntry = false);
MasterDef itemGroupMasterDef(bool newEntry = false);
MasterDef billSeriesMasterDef(Connection &conn);
// The item master kept through the generic form (tag "ITEM").
MasterDef itemMasterDef(bool newEntry = false);
// The item master of the Masters menu, tagged "ITEMMAST": every column of the item a shop keeps (rates,
// packing, tax, surcharge and GST rates, HSN code, generic, maker, shelf, reorder level, margin, the flags),
// the batch-wise opening stock in its detail grid (batch, expiry, rate per pack, packing, MRP, quantity) and
// the date-wise tax rates in a further grid.
MasterDef itemMastScreenDef();

// A field with the masters' usual values and the given caption, column and tip.
FieldDef masterField(const QString &caption, const QString &column, const QString &tip = {},
                     const QString &cvalidate = {});

} // namespace drav
