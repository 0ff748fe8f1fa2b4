#include "billing/forms/ReturnCommands.h"

#include "billing/forms/BillDialogGuard.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/OutcomePrompt.h"
#include "core/wiring/Shell.h"
#include "ui/Guarded.h"

namespace drav {

void registerReturnCommands(Shell &window)
{
    // A return item is bound only once its bill form has installed its opener; until then the item stays
    // disabled rather than offering a form that is not there. Bill forms install their openers first.
    if (hasBillFormOpener(kSaleBillForm)) {
        window.setCommand(QStringLiteral("mnuSaleReturn"), [] {
            guarded([] { showNotices(openSaleReturnForm({}, false, {}, QStringLiteral("CASH"))); });
        });
        window.setCommand(QStringLiteral("mnucreditsalereturn"), [] {
            guarded([] { showNotices(openSaleReturnForm({}, false, {}, QStringLiteral("CREDIT"))); });
        });
    }
    if (hasBillFormOpener(kPurchaseBillForm))
        window.setCommand(QStringLiteral("mnupurchasereturn"),
                          [] { guarded([] { showNotices(openPurcReturnForm({}, false, {})); }); });
}

} // namespace drav
