#include "admin/forms/AdminToolCommands.h"

#include "admin/forms/BillComparisonForm.h"
#include "admin/forms/UpdateCancelStatusForm.h"
#include "core/forms/MainWindow.h"

namespace drav {

void registerAdminToolCommands(MainWindow &window)
{
    // A new instance each time, shown modeless.
    window.setCommand(QStringLiteral("frmupdatecancelbill"),
                      [&window] { window.showChild(new UpdateCancelStatusForm); });
    window.setCommand(QStringLiteral("mnudravzubill"),
                      [&window] { window.showChild(new BillComparisonForm); });
}

} // namespace drav
