#include "accounts/forms/VoucherCommands.h"

#include "accounts/forms/AdjustmentWindows.h"
#include "accounts/forms/JournalVoucherForm.h"
#include "core/forms/MainWindow.h"

#include <QPointer>

namespace drav {

void registerVoucherCommands(MainWindow &window)
{
    // A new instance each time.
    window.setCommand(QStringLiteral("mnuvouchers"), [&window] { window.showChild(new JournalVoucherForm); });
    window.setCommand(QStringLiteral("mnuAdjustments"), [&window] {
        if (AdjustmentsWindow *w = openAdjustments()) window.showChild(w);
    });
    window.setCommand(QStringLiteral("mnuVocherError"), [&window] { window.showChild(new VoucherErrorWindow); });
    setVoucherOpener([frame = QPointer<MainWindow>(&window)](const QString &vno) {
        if (!frame) return;
        auto *form = new JournalVoucherForm;
        frame->showChild(form);
        form->openSaved(vno);
    });
}

} // namespace drav
