#include "masters/forms/MasterCommands.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/wiring/Shell.h"
#include "masters/forms/MasterForm.h"
#include "masters/master/MasterOpeners.h"
#include "ui/Guarded.h"

#include <functional>

namespace drav {

void registerMasterCommands(Shell &window)
{
    const auto bind = [&window](const char *item, std::function<MasterDef()> def) {
        window.setCommand(QString::fromLatin1(item), [&window, def] {
            guarded([&] {
                if (MasterForm *form = MasterForm::openMaster(def(), mainConn())) window.showChild(form);
            });
        });
    };
    bind("mnuledgeraccount", [] { return clientMasterDef(); });
    bind("mnuconsultantmaster", [] { return consultantMasterDef(); });
    bind("mnuitemmaster", [] { return itemMastScreenDef(); });
    bind("mnuitemgroupmast", [] { return itemGroupMasterDef(); });
    bind("mnuGenericMaster", [] { return genericMasterDef(); });
    bind("mnustaxcat", [] { return saleTaxMasterDef(); });
    bind("mnustaxformmast", [] { return taxFormMasterDef(); });
    bind("mnumakeMaster", [] { return makeMasterDef(); });
    bind("mnupanel", [] { return panelMasterDef(); });
    bind("mnubillsettings", [] { return billSetMasterDef(); });
    // The bill-form settings window that offers these two comes with the bill forms; until then they sit
    // next to "Settings for Billing".
    bind("mnusetbillseries", [] { return billSeriesMasterDef(mainConn()); });
    bind("mnusetcounter", [] { return counterMasterDef(); });
}

} // namespace drav
