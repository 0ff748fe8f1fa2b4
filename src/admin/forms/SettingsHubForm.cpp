/*
 * Builds the bill forms' settings hub and opens the settings windows reached from it. A press on
 * one of the five buttons that lead to settings first goes through the manager check, and a
 * refusal ends it there. The three master buttons then open a separate window over the hub, while
 * the tuning grid and the settings screen run modally. The list of setting codes given by the
 * opener is kept unchanged until the tuning button turns it into a filter.
 */
#include "admin/forms/SettingsHubForm.h"

#include "admin/forms/SettingsForm.h"
#include "admin/forms/SettingsScreenForm.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "masters/forms/MasterForm.h"
#include "masters/master/MasterOpeners.h"
#include "ui/Guarded.h"
#include "ui/dialogs/ManagerGate.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// The name goes in as the object name, apart from the visible caption, so the widget can be found
// by it. Auto-default is off so that Enter pressed elsewhere in the window does not press one of
// these buttons.
QPushButton *button(const char *name, const char *caption, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// Runs the whole opening inside guarded(), so an error raised while the master is read or shown is
// handled there and does not escape into the button's click handler.
void openMasterOver(QWidget *opener, const MasterDef &def, bool modal)
{
    guarded([&] {
        MasterForm *form = MasterForm::openMaster(def, mainConn());
        // No form means there is nothing to show; the return leaves only the lambda.
        if (!form) return;
        // A master is a window, not a dialog the prompt service runs: a modal one holds the keyboard over
        // every other window until it is closed, with no loop of its own.
        if (modal) form->setWindowModality(Qt::ApplicationModal);
        // No pointer to the form is kept here, so the window has to free itself when it is closed.
        form->setAttribute(Qt::WA_DeleteOnClose);
        showOver(form, opener);
    });
}

} // namespace

// Asks anew at each call and remembers no earlier answer. The refusal message is shown here, so
// callers only have to stop on false.
bool managerMayChangeSettings()
{
    if (chkManagerShowing()) return true;
    msgBox(QStringLiteral("ONLY MANAGER HAVE RIGHT TO ACCESS THIS OPTION"));
    return false;
}

// Only builds the window and wires its buttons. No setting is read here, so the hub opens without
// asking for a manager; that is up to openSettingsHub() and the click handlers.
SettingsHubForm::SettingsHubForm(const QStringList &tunCodes, QWidget *parent)
    : QWidget(parent), m_tunCodes(tunCodes)
{
    setObjectName(QStringLiteral("frmbillsset"));
    setWindowTitle(QStringLiteral("Settings"));
    auto *top = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_billSeries = button("Command1", "Set Bill Series", this);
    m_tuning = button("Command2", "Tunning", this);
    m_back = button("Command3", "&Back", this);
    m_counter = button("CMDCOUNTER", "Set Counter", this);
    m_taxSeries = button("Command4", "Set Bill Series  for tax invoice or retail invoice", this);
    for (QPushButton *b : {m_billSeries, m_tuning, m_back, m_counter, m_taxSeries})
        row->addWidget(b);
    top->addLayout(row);
    auto *label = new QLabel(QStringLiteral("Short Cut Keys"), this);
    label->setObjectName(QStringLiteral("Label1"));
    top->addWidget(label);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // Row 0 takes the headings. addKeyHelp() appends after the existing rows, so with two rows
    // here the F2 line lands in row 2, and the 25 keys below bring the grid to 27 rows.
    m_grid->setRows(2);
    m_grid->setCols(3);
    m_grid->setFixedCols(1);
    m_grid->setColWidth(0, 1500);
    m_grid->setColWidth(1, 4200);
    top->addWidget(m_grid);
    m_settings = button("cmdSettings", "&Settings", this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_settings);
    bottom->addStretch();
    top->addLayout(bottom);
    // Tab follows this chain and not the order on screen: the tax series button stands in the top
    // row but is reached last. Each call links one pair, so a new control has to be linked in at
    // its place in the chain.
    setTabOrder(m_billSeries, m_tuning);
    setTabOrder(m_tuning, m_back);
    setTabOrder(m_back, m_grid);
    setTabOrder(m_grid, m_counter);
    setTabOrder(m_counter, m_settings);
    setTabOrder(m_settings, m_taxSeries);

    // Help text only: the strings are copied into the grid and bind no key, so a shortcut changed
    // in a bill form has to be changed here as well.
    static const char *const keys[][2] = {{"F2", "Ledger of Client Account"},
                                          {"F3", "List of Old Bills"},
                                          {"F4", "Save & Print"},
                                          {"F5", "Bill Series"},
                                          {"F6", "Delete Item in Bill"},
                                          {"F7", "Narration with Bill"},
                                          {"F8", "Comments With Bill"},
                                          {"F9", "Go to Items"},
                                          {"F11", "Save Bill"},
                                          {"F12", "Go to Other Information"},
                                          {"Ctrl + F8", "Discount in Bill"},
                                          {"Ctrl + F7", "Adjust Sales Order"},
                                          {"Ctrl + F11", "Import from Cancelled Bill"},
                                          {"Ctrl + F3", "Adjust challan sale"},
                                          {"Alt + F8", "To Mark Bills"},
                                          {"Alt + F9", "To Unmark Bills"},
                                          {"Alt + 2", "In Date Field. Make date as Current date"},
                                          {"Alt + 3", "In Date Field. Increment Date by 1 day "},
                                          {"Alt + 4", "In Date Field. Decrement Date by 1 day "},
                                          {"Alt + 5", "In Date Field. First Day of the Month"},
                                          {"Alt + 6", "In Date Field. Last Day of the Month"},
                                          {"Alt + F12", "Change Billno and Save"},
                                          {"alt + f2", "Add new item"},
                                          {"ALT + F3", "Add supplier details"},
                                          {"ALT + F5", "Want to change sale type"}};
    for (const auto &k : keys)
        addKeyHelp(QString::fromLatin1(k[0]), QString::fromLatin1(k[1]));
    m_grid->setTextMatrix(0, 0, QStringLiteral("Key"));
    m_grid->setTextMatrix(0, 1, QStringLiteral("Function"));

    // The connection is fetched at the click, after the manager check, and not when the hub is
    // built.
    connect(m_billSeries, &QPushButton::clicked, this, [this] {
        if (managerMayChangeSettings()) openMasterOver(this, billSeriesMasterDef(mainConn()), false);
    });
    connect(m_counter, &QPushButton::clicked, this, [this] {
        if (managerMayChangeSettings()) openMasterOver(this, counterMasterDef(), false);
    });
    // The only one of the three masters opened modal: until it is closed, the hub and the other
    // windows take no input.
    connect(m_taxSeries, &QPushButton::clicked, this, [this] {
        if (managerMayChangeSettings()) openMasterOver(this, billSetMasterDef(), true);
    });
    // The pattern is left empty so that the code list alone selects the rows; with an empty list
    // as well, the grid shows all settings.
    connect(m_tuning, &QPushButton::clicked, this, [this] {
        if (managerMayChangeSettings()) showTunForm(TunFilter{{}, m_tunCodes}, this);
    });
    // The screen lives on the stack for the length of showModal(), so each opening builds a new
    // one and reads the settings again.
    connect(m_settings, &QPushButton::clicked, this, [this] {
        if (!managerMayChangeSettings()) return;
        SettingsScreenForm screen(this);
        showModal(&screen);
    });
    // Leaving needs no manager.
    connect(m_back, &QPushButton::clicked, this, &QWidget::close);
    new FormKeys(this);
    resize(720, 520);
}

void SettingsHubForm::addKeyHelp(const QString &key, const QString &function)
{
    // The row count before growing is the index of the new row: with 5 rows the text goes into row
    // 5 and the grid then has 6.
    const int row = m_grid->rows();
    m_grid->setRows(row + 1);
    m_grid->setTextMatrix(row, 0, key);
    m_grid->setTextMatrix(row, 1, function);
}

// The manager is asked before the hub is created, so a refusal leaves nothing to clean up. The hub
// gets no parent and frees itself on closing; the opener is only passed on to showOver().
void openSettingsHub(QWidget *opener, bool askManager, const QStringList &tunCodes)
{
    if (askManager && !managerMayChangeSettings()) return;
    auto *hub = new SettingsHubForm(tunCodes);
    hub->setAttribute(Qt::WA_DeleteOnClose);
    showOver(hub, opener);
}

} // namespace drav
