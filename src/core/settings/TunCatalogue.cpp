/*
 * Ties list names to the functions that supply their records. The table stores function pointers,
 * so building it builds no records; a list is made when its function is first called.
 */
#include "core/settings/TunCatalogue.h"

namespace drav {

const QList<TunCatalogueList> &tunCatalogue()
{
    // The sequence here is the registration order, so moving an entry changes it.
    static const QList<TunCatalogueList> lists = {
        {"addSaleTunVars", &addSaleTunVarsRecords},
        {"setRepTunVars", &setRepTunVarsRecords},
        {"addGenTunVars", &addGenTunVarsRecords},
        {"registerBillSettings", &registerBillSettingsRecords},
        {"registerLinkSettings", &registerLinkSettingsRecords},
        {"addPurTunVars", &addPurTunVarsRecords},
        {"addSrTunVars", &addSrTunVarsRecords},
        {"addLedTunVars", &addLedTunVarsRecords},
        {"addSrTunVars2", &addSrTunVars2Records},
        {"addPrTunVars", &addPrTunVarsRecords},
        {"registerItemSettings", &registerItemSettingsRecords},
        {"addVchTunVars", &addVchTunVarsRecords},
        {"addCurrTunVars", &addCurrTunVarsRecords},
    };
    return lists;
}

} // namespace drav
