#include "core/settings/TunCatalogue.h"

#include "core/settings/TunRegistration.h"

namespace drav {

const QList<TunCatalogueList> &tunCatalogue()
{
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

void addSaleTunVars(Connection *conn)
{
    setTunVars(addSaleTunVarsRecords(), conn);
}
void setRepTunVars(Connection *conn)
{
    setTunVars(setRepTunVarsRecords(), conn);
}
void addGenTunVars(Connection *conn)
{
    setTunVars(addGenTunVarsRecords(), conn);
}
void registerBillSettings(Connection *conn)
{
    setTunVars(registerBillSettingsRecords(), conn);
}
void registerLinkSettings(Connection *conn)
{
    setTunVars(registerLinkSettingsRecords(), conn);
}
void addPurTunVars(Connection *conn)
{
    setTunVars(addPurTunVarsRecords(), conn);
}
void addSrTunVars(Connection *conn)
{
    setTunVars(addSrTunVarsRecords(), conn);
}
void addLedTunVars(Connection *conn)
{
    setTunVars(addLedTunVarsRecords(), conn);
}
void addSrTunVars2(Connection *conn)
{
    setTunVars(addSrTunVars2Records(), conn);
}
void addPrTunVars(Connection *conn)
{
    setTunVars(addPrTunVarsRecords(), conn);
}
void registerItemSettings(Connection *conn)
{
    setTunVars(registerItemSettingsRecords(), conn);
}
void addVchTunVars(Connection *conn)
{
    setTunVars(addVchTunVarsRecords(), conn);
}
void addCurrTunVars(Connection *conn)
{
    setTunVars(addCurrTunVarsRecords(), conn);
}

} // namespace drav
