#include "masters/forms/MasterCommands.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/wiring/Shell.h"
#include "masters/forms/MasterForm.h"
#include "masters/master/MasterOpeners.h"
#include "ui/Guarded.h"
#include "ui/dialogs/SingleWindow.h"

#include <functional>

namespace drav {

void registerMasterCommands(Shell &window)
{
    // Each master is open once at a time: opened again, the open copy comes to the front, so that no copy
    // behind saves a record another copy changed since.
    const auto bind = [&window](const char *item, std::function<MasterDef()> def) {
        const QString key = QStringLiteral("master:") + QString::fromLatin1(item);
        window.setCommand(QString::fromLatin1(item), [&window, def, key] {
            guarded([&] {
                if (QWidget *open = window.sharedChild(key)) {
                    bringToFront(open);
                    return;
                }
                if (MasterForm *form = MasterForm::openMaster(def(), mainConn())) window.showChild(form, key);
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
