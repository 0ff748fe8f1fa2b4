#include "billing/forms/BillOpsCommands.h"

#include "billing/forms/BillCancelForm.h"
#include "core/wiring/Shell.h"

namespace drav {

void registerBillOpsCommands(Shell &window)
{
    // A new instance each time; the frame's dispatcher has already applied the manager gate of the item.
    window.setCommand(QStringLiteral("mnubillCancellation"),
                      [&window] { window.showChild(new BillCancelForm); });
}

} // namespace drav
