/*
 * Hooks the bill layout screens into the shell: menu commands for page setups, bill heads and shop
 * settings, plus the named window and the print callback through which they are reached from
 * elsewhere. A print step goes through runLayoutPrint, and when its result carries a setup code,
 * the named opener registered here shows that layout. registerBillLayoutCommands must therefore
 * have run before a step can lead to the setup window.
 */
#include "reports/forms/BillLayoutCommands.h"

#include "core/OutcomePrompt.h"
#include "core/formstate/NamedForms.h"
#include "core/numbering/TxCode.h"
#include "core/settings/SettingsStore.h"
#include "core/wiring/Doors.h"
#include "core/wiring/Shell.h"
#include "reports/bills/BillPrintDispatch.h"
#include "reports/forms/BillItemsForm.h"
#include "reports/forms/BillPageSetForm.h"
#include "reports/forms/ChemistSettingsForm.h"
#include "ui/Guarded.h"
#include "ui/dialogs/ManagerGate.h"
#include "ui/dialogs/SingleWindow.h"
#include "ui/formstate/NamedFormWindow.h"

#include <tuple>
#include <utility>

namespace drav {

// The bill page setup, opened by name for the prints that hand it back; its opener is installed below.
[[maybe_unused]] const bool kBillLayoutCommandsDoors = declareNamedFormDoor("billpageset");

LayoutPrint runLayoutPrint(const LayoutPrintStep &step)
{
    const LayoutPrint printed = runAsking(step);
    // The setup opens only after runAsking has returned, so the step is no longer running when the
    // window appears.
    if (printed.setupCode)
        openNamedForm(QStringLiteral("billpageset"), {{QStringLiteral("code"), *printed.setupCode}});
    return printed;
}

void registerBillLayoutCommands(Shell &window)
{
    installBillPrinting([](const LayoutPrintStep &step) { runLayoutPrint(step); });
    // One page setup at a time, whichever layout code it shows: asked for another code, it shows that one.
    setNamedFormOpener(QStringLiteral("billpageset"), [&window](const QVariantMap &in) {
        // A request without a code shows layout 01.
        const QString code = in.value(QStringLiteral("code"), QStringLiteral("01")).toString();
        // Tells a new window from one already open, as only the factory sets it. A new form has
        // loaded the code in its constructor, while an open one goes through offerCode, which may
        // ask before dropping edits.
        bool made = false;
        QWidget *form = showChildOnce(window, QStringLiteral("billpageset"), [&] {
            made = true;
            return new BillPageSetForm(code);
        });
        if (!made) guarded([&] { static_cast<BillPageSetForm *>(form)->offerCode(code); });
        return QVariantMap();
    });
    const std::pair<const char *, const char *> layouts[] = {
        {"mnuwindowsbillsetup", "CR"}, {"mnudosbillestup", "01"},    {"mnusalerefunprint", "SF"},
        {"mnuSaleReturnPrint", "02"},  {"mnuurchasePrint", "PU"},    {"mnupuchaseorder", "PE"},
        {"mnupurretsetup", "PR"},      {"mnusalerefwinsetup", "ST"}, {"WindowPrintSetUp", "W"},
    };
    for (const auto &[menu, code] : layouts) {
        // The commands run after this loop has ended, so each lambda owns a copy of its code.
        const QString c = QString::fromLatin1(code);
        window.setCommand(QString::fromLatin1(menu),
                          [c] { runLayoutPrint([c](const Answers &) { return billPageSetup(c); }); });
    }
    // The flag marks the lists that chkManagerShowing has to pass before they open: purchase is
    // checked, purchase return is not.
    const std::tuple<const char *, TxCode, bool> items[] = {
        {"mnusalebill", TxCode::Sale, true},           {"mnupurbill", TxCode::Purchase, true},
        {"mnuSaleret", TxCode::SaleReturn, false},     {"mnupurreturn", TxCode::PurchaseReturn, false},
        {"mnuchallansale", TxCode::ChallanSale, true}, {"mnuchallanreceived", TxCode::ChallanGot, false},
    };
    for (const auto &[menu, code, managerOnly] : items) {
        // Plain copies, because a lambda cannot capture structured bindings before C++20.
        const TxCode t = code;
        const bool gate = managerOnly;
        window.setCommand(QString::fromLatin1(menu), [&window, t, gate] {
            // Asked on each use of the command, also when the window is already open.
            if (gate && !chkManagerShowing()) return;
            // One window for each code's layout.
            const QString key = QStringLiteral("bitems:") + txCodeText(t);
            showChildOnce(window, key, [t] { return new BillItemsForm(t); });
        });
    }
    window.setCommand(QStringLiteral("mnusetdrav"), [&window] {
        showChildOnce(window, QStringLiteral("frmSettings"), [] { return new ChemistSettingsForm; });
    });
}

} // namespace drav
