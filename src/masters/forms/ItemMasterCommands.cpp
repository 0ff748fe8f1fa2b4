#include "masters/forms/ItemMasterCommands.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "core/wiring/Shell.h"
#include "masters/forms/ChangeItemCodeDialog.h"
#include "masters/forms/MasterForm.h"
#include "masters/forms/OpeningBalanceForm.h"
#include "masters/forms/ReorderLevelForm.h"
#include "masters/forms/StockAdjustmentForm.h"
#include "masters/forms/StockTickingForm.h"
#include "ui/Guarded.h"
#include "ui/dialogs/ManagerGate.h"
#include "ui/dialogs/SingleWindow.h"

namespace drav {

void installItemCodeChangeKey()
{
    MasterForm::setKeyHook(
        QStringLiteral("ITEMMAST"),
        [](MasterForm &form, int key) {
            if (key != Qt::Key_F5 || form.inEntry()) return false;
            const QString code = form.currentCode().trimmed();
            if (code.isEmpty() || !chkManagerShowing()) return true;
            ChangeItemCodeDialog dialog(form.connection(), code, &form);
            showModal(&dialog);
            if (dialog.isChanged()) {
                form.requery();
                form.showExisting(dialog.code());
            }
            return true;
        },
        QStringLiteral("F5 For Change Code"));
}

void registerItemStockCommands(Shell &window)
{
    installItemCodeChangeKey();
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
            // One copy: the key again brings the open one to the front, with what it holds.
            if (QWidget *open = window.sharedChild(QStringLiteral("frmstockadjust"))) {
                bringToFront(open);
                return;
            }
            if (StockAdjustmentForm *form = openStockAdjustmentForm(mainConn()))
                window.showChild(form, QStringLiteral("frmstockadjust"));
        });
    });
    window.setCommand(QStringLiteral("mnuStockTicking"), [&window] {
        guarded([&] {
            if (StockTickingForm *form = openStockTickingForm(mainConn())) window.showChild(form);
        });
    });
}

} // namespace drav
