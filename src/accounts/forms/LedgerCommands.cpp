/*
 * Ties menu commands to the windows they open. Ledgers go through openLedgerWindow() and so
 * through the shower installed first, while the other forms are built on each click and passed
 * straight to Shell::showChild(). The lambdas keep the shell by reference, so it must outlive
 * them.
 */
#include "accounts/forms/LedgerCommands.h"

#include "accounts/forms/BookReportForms.h"
#include "accounts/forms/BookRights.h"
#include "accounts/forms/BooksForm.h"
#include "accounts/forms/LedgerAnalysisForm.h"
#include "accounts/forms/LedgerForm.h"
#include "accounts/forms/LedgerListForm.h"
#include "accounts/forms/LedgerSummaryForm.h"
#include "accounts/ledger/LedgerServices.h"
#include "core/Utility.h"
#include "core/wiring/Shell.h"
#include "ui/picklist/PickCommands.h"

namespace drav {

void registerLedgerCommands(Shell &window)
{
    setLedgerWindowShower([&window](QWidget *w, QWidget *) { window.showChild(w); });
    setLedgerOpener(openLedgerWindow);
    // No dates are set in the request; LedgerForm::load() puts the financial year's start and
    // today where they are invalid.
    registerPickCommand(window, QStringLiteral("mnuledger"), [](const QString &code, const QVariantMap &row) {
        LedgerOpenRequest req;
        req.query.acode = code;
        req.name = toText(row.value(QStringLiteral("name")));
        openLedgerWindow(req);
    });
    window.setCommand(QStringLiteral("mnuvouchersumm"), [&window] {
        window.showChild(new VoucherSummaryForm(VoucherSummaryForm::Level::Codes));
    });
    // Each book asks the rights again when it opens: rights taken away since the log-on hold at once.
    const auto book = [&window](const char *item, std::function<QWidget *()> make) {
        const QString name = QString::fromLatin1(item);
        // The menu name is also the name of the right asked for. make runs after mayUseBook()
        // agrees, so a refused click builds no form.
        window.setCommand(name, [&window, name, make] {
            if (mayUseBook(name)) window.showChild(make());
        });
    };
    book("mnuledgeranal", [] { return new LedgerAnalysisForm; });
    book("mnucashbook", [] { return new BooksForm(BooksForm::Kind::Cash); });
    book("mnubankbook", [] { return new BooksForm(BooksForm::Kind::Bank); });
    book("mnujournal", [] { return new BooksForm(BooksForm::Kind::Journal); });
    book("Llist", [] { return new LedgerListForm; });
    book("mnudailycollection", [] { return new DailyCollectionForm; });
    book("mnuoutstanding", [] { return new OutstandingChooser; });
    book("mnuaddresslist", [] { return new AddressListingForm; });
}

} // namespace drav
