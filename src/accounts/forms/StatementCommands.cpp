/*
 * Connects menu items to statement windows. Each click creates a fresh form, sets its options,
 * loads it where it is a balance list, and hands it to the shell. The shell also becomes the
 * shower for windows that the forms open themselves.
 */
#include "accounts/forms/StatementCommands.h"

#include "accounts/forms/FinalStatementForms.h"
#include "accounts/forms/TrialBalanceForm.h"
#include "core/Utility.h"
#include "core/wiring/Shell.h"
#include "ui/picklist/PickCommands.h"

namespace drav {

void registerStatementCommands(Shell &window)
{
    // Holds the shell by reference and is stored beyond this call, so the shell must outlive every
    // use of it.
    const auto shower = [&window](QWidget *w) { window.showChild(w); };
    TrialBalanceForm::setWindowShower(shower);
    StatementOptionsForm::setWindowShower(shower);
    window.setCommand(QStringLiteral("mnutrialbalance"), [&window] {
        auto *w = new TrialBalanceForm(TrialBalanceForm::Kind::Ledgers);
        // Set before refresh(), whose last step, fill(), decides whether the rebuild button shows.
        w->setTrial(true);
        w->refresh();
        window.showChild(w);
    });
    window.setCommand(QStringLiteral("mnugrouptrial"), [&window] {
        auto *w = new TrialBalanceForm(TrialBalanceForm::Kind::Groups);
        w->refresh();
        window.showChild(w);
    });
    registerPickCommand(window, QStringLiteral("mnugroupledger"),
                        [&window](const QString &code, const QVariantMap &row) {
                            const QString name = toText(row.value(QStringLiteral("name")), code).trimmed();
                            auto *w = new TrialBalanceForm(TrialBalanceForm::Kind::Ledgers);
                            // The group goes in before refresh(), so the first load is already
                            // limited to it.
                            w->setGroup(code);
                            w->setCaption(name + QStringLiteral(" Wise List "));
                            w->setHeader(name + QStringLiteral(" Wise List As on "));
                            w->refresh();
                            window.showChild(w);
                        });
    const auto statement = [&window](const char *item, StatementKind kind) {
        // The kind is captured by value because the parameter is gone when the click comes.
        window.setCommand(QString::fromLatin1(item),
                          [&window, kind] { window.showChild(new StatementOptionsForm(kind)); });
    };
    statement("mnutradingacc", StatementKind::Trading);
    statement("mnuprofitlossacc", StatementKind::ProfitLoss);
    statement("mnubalancesheet", StatementKind::BalanceSheet);
}

} // namespace drav
