#include "billing/forms/ReturnCommands.h"

#include "billing/forms/BillDialogGuard.h"
#include "billing/operations/ReturnOpeners.h"
#include "core/forms/MainWindow.h"

namespace drav {

void registerReturnCommands(MainWindow &window)
{
    window.setCommand(QStringLiteral("mnuSaleReturn"),
                      [] { runGuarded([] { openSaleReturnForm({}, false, {}, QStringLiteral("CASH")); }); });
    window.setCommand(QStringLiteral("mnucreditsalereturn"), [] {
        runGuarded([] { openSaleReturnForm({}, false, {}, QStringLiteral("CREDIT")); });
    });
    window.setCommand(QStringLiteral("mnupurchasereturn"),
                      [] { runGuarded([] { openPurcReturnForm({}, false, {}); }); });
}

} // namespace drav
