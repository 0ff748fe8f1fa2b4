#include "accounts/forms/LedgerCommands.h"

#include "accounts/forms/BooksForm.h"
#include "accounts/forms/LedgerAnalysisForm.h"
#include "accounts/forms/LedgerForm.h"
#include "accounts/forms/LedgerListForm.h"
#include "accounts/forms/LedgerSummaryForm.h"
#include "accounts/ledger/LedgerServices.h"
#include "core/Utility.h"
#include "core/forms/MainWindow.h"
#include "core/forms/PickCommands.h"

namespace drav {

void registerLedgerCommands(MainWindow &window)
{
    setLedgerWindowShower([&window](QWidget *w, QWidget *) { window.showChild(w); });
    setLedgerOpener(openLedgerWindow);
    registerPickCommand(window, QStringLiteral("mnuledger"), [](const QString &code, const QVariantMap &row) {
        LedgerOpenRequest req;
        req.query.acode = code;
        req.name = getStrVal(row.value(QStringLiteral("name")));
        openLedgerWindow(req);
    });
    window.setCommand(QStringLiteral("mnuvouchersumm"), [&window] {
        window.showChild(new VoucherSummaryForm(VoucherSummaryForm::Level::Codes));
    });
    window.setCommand(QStringLiteral("mnuledgeranal"),
                      [&window] { window.showChild(new LedgerAnalysisForm); });
}

} // namespace drav
