/*
 * Lists the masters and opens a report designer for the chosen one. The list is filled from
 * kMasters in order, so a row number is also the index of its table entry and the list must not be
 * sorted or filtered separately. The form hands the finished designer to its opener, which the
 * menu command ties to the shell's showChild.
 */
#include "reports/forms/MasterPrintForm.h"

#include "core/AppState.h"
#include "core/wiring/Shell.h"
#include "masters/forms/MasterReportDesigner.h"
#include "masters/master/MasterModel.h"
#include "masters/master/MasterOpeners.h"
#include "reports/forms/ReportButton.h"
#include "ui/Guarded.h"
#include "ui/keyboard/Keyboard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

struct MasterChoice {
    const char *caption;
    // A function and not a ready definition, so each definition is built only when its master is
    // opened.
    MasterDef (*def)();
};

const MasterChoice kMasters[] = {
    {"Ledger Accounts", [] { return clientMasterDef(); }},
    {"Account Groups", [] { return groupMasterDef(); }},
    {"Items", [] { return itemMasterDef(); }},
    {"Item Groups", [] { return itemGroupMasterDef(); }},
    {"Generics", [] { return genericMasterDef(); }},
    {"Manufacturers", [] { return makeMasterDef(); }},
    {"Consultants", [] { return consultantMasterDef(); }},
    {"Panels", [] { return panelMasterDef(); }},
    {"Sale Tax Categories", [] { return saleTaxMasterDef(); }},
    {"Tax Forms", [] { return taxFormMasterDef(); }},
};

} // namespace

MasterPrintForm::MasterPrintForm(std::function<void(QWidget *)> opener, QWidget *parent)
    : QWidget(parent), m_opener(std::move(opener))
{
    setObjectName(QStringLiteral("frmMAsterPrint"));
    setWindowTitle(QStringLiteral("Report Designer"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstmasters"));
    for (const MasterChoice &m : kMasters)
        m_list->addItem(QLatin1String(m.caption));
    // Gives the Open button a choice to act on from the start.
    m_list->setCurrentRow(0);
    connect(m_list, &QListWidget::itemActivated, this, [this] { openChosen(); });
    auto *open = reportButton("cmdopen", QStringLiteral("&Open"), this);
    auto *exit = reportButton("cmdexit", QStringLiteral("E&xit"), this);
    connect(open, &QPushButton::clicked, this, [this] { openChosen(); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(open);
    buttons->addWidget(exit);
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_list, 1);
    main->addLayout(buttons);
    resize(360, 400);
    new FormKeys(this);
    m_list->setFocus();
}

bool MasterPrintForm::openChosen()
{
    const int row = m_list->currentRow();
    // currentRow is -1 when no row is current, and the upper bound keeps the index inside the
    // table.
    if (row < 0 || row >= int(std::size(kMasters))) return false;
    return guarded([&] {
        const MasterDef def = kMasters[row].def();
        // Needed only for its select query; it ends with this block, while the designer receives
        // the definition and the query.
        MasterModel model(def, mainConn());
        auto *designer = new MasterReportDesigner(def, model.selectQuery(), mainConn());
        // The designer is created without a parent, so closing it is what frees it.
        designer->setAttribute(Qt::WA_DeleteOnClose);
        if (m_opener) m_opener(designer);
    });
}

void registerReportDesignerCommand(Shell &window)
{
    // Both lambdas hold the shell by reference, so it must outlive the command and the forms
    // opened from it.
    window.setCommand(QStringLiteral("mnurepdesign"), [&window] {
        window.showChild(new MasterPrintForm([&window](QWidget *designer) { window.showChild(designer); }));
    });
}

} // namespace drav
