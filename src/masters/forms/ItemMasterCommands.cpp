#include "masters/forms/ItemMasterCommands.h"

#include "core/AppState.h"
#include "core/forms/MainWindow.h"
#include "masters/forms/OpeningBalanceForm.h"
#include "masters/forms/ReorderLevelForm.h"
#include "masters/forms/StockAdjustmentForm.h"
#include "masters/forms/StockTickingForm.h"
#include "ui/Guarded.h"

namespace drav {

void registerItemStockCommands(MainWindow &window)
{
    window.setCommand(QStringLiteral("mnuitemopbal"), [&window] {
        guarded([&] {
            if (OpeningBalanceForm *form = openOpeningBalanceForm(mainConn())) window.showChild(form);
        });
    });
    window.setCommand(QStringLiteral("mnureorder"), [&window] {
        guarded([&] {
            if (ReorderLevelForm *form = openReorderLevelForm(mainConn())) window.showChild(form);
        });
    });
    window.setCommand(QStringLiteral("mnustockadjust"), [&window] {
        guarded([&] {
            if (StockAdjustmentForm *form = openStockAdjustmentForm(mainConn())) window.showChild(form);
        });
    });
    window.setCommand(QStringLiteral("mnuStockTicking"), [&window] {
        guarded([&] {
            if (StockTickingForm *form = openStockTickingForm(mainConn())) window.showChild(form);
        });
    });
}

} // namespace drav
