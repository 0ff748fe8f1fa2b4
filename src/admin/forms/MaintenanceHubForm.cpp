#include "admin/forms/MaintenanceHubForm.h"

#include "accounts/posting/LedgerRebuild.h"
#include "admin/forms/SettingsSmallForms.h"
#include "admin/maintenance/MaintenanceRepairs.h"
#include "admin/tools/DatabaseTools.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/formstate/NamedForms.h"
#include "core/schema/Schema.h"
#include "core/settings/SettingsStore.h"
#include "core/wiring/Doors.h"
#include "stock/StockRows.h"
#include "ui/Guarded.h"
#include "ui/dialogs/ManagerGate.h"
#include "ui/dialogs/ReauthDialog.h"
#include "ui/dialogs/WaitForms.h"
#include "ui/formstate/NamedFormWindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace drav {

namespace {

constexpr int kButtonWidth = 190;
// What the frame's borders and the form's window frame take of the screen's width.
constexpr int kFrameRoom = 40;

// The windows of other areas the board's doors open by name: each is a door of the program's wiring, so a
// window not installed is listed there and not only left as a disabled button.
constexpr const char *kDoorForms[] = {
    "frmchnbill",
    "frmChangeICodeLen",
    "frmRemoveTransactionItem",
    "frmupdateGrossTotalinBill",
    "frmupdatemrp",
    "frmexcellink",
    "frmexceligroup",
    "frmmanagerservice",
    "frmitemlist",
    "frmpanelreport",
    "frmRegionalSettings",
    "frmvendortelephoneDirectory",
    "frmaddrunningbillitem",
    "frmupdatebillcancel",
    "frmclosedata",
    "frmCovertTextfile",
    "frmchnicode",
    "chnacode",
    "frmimportStore",
    "frmnamecheck",
};

[[maybe_unused]] const bool kMaintenanceHubFormDoors = [] {
    for (const char *form : kDoorForms)
        declareNamedFormDoor(form);
    return true;
}();

} // namespace

MaintenanceHubForm::MaintenanceHubForm(Connection &conn, std::function<void()> closeProgram, QWidget *parent)
    : QWidget(parent), m_conn(conn), m_closeProgram(std::move(closeProgram))
{
    setObjectName(QStringLiteral("frmmiscleneous"));
    setWindowTitle(QStringLiteral("Miscellenous Options"));
    m_grid = new QGridLayout(this);

    // Column by column, top to bottom, as the staff know the board.
    addButton(
        "cmdrefresh", "Refresh file Status", 1, 1,
        [this] { showNotices(updLedgerBalances(QStringLiteral("CLIENT"), true, &m_conn)); }, false);
    addDoor("cmdbillno", "Change Billnos.", 1, 2, "frmchnbill", true);
    addButton(
        "Command2", " Remove Duplicate items from item master", 1, 3,
        [this] { removeDuplicates(QStringLiteral("item")); }, true);
    addButton(
        "Command3", "Remove Duplicate clients from client master", 1, 4,
        [this] { removeDuplicates(QStringLiteral("client")); }, true);
    addButton(
        "Command5", " Remove Duplicate items from item group", 1, 5,
        [this] { removeDuplicates(QStringLiteral("igroup")); }, true);
    addButton(
        "Command6", "Remove Duplicate items from client group", 1, 6,
        [this] { removeDuplicates(QStringLiteral("pgroup")); }, true);
    addDoor("cmdChangeICodeLen", "Change Item code and length", 1, 7, "frmChangeICodeLen", true);
    addButton(
        "cmdChangeICodeLeninBIlltr", "Change Item code length in BillTr ", 1, 8,
        [this] { changeItemCodeLengthInLines(); }, true);

    addButton(
        "cmdCompactDB", "Compact Database", 2, 1, [this] { compact(); }, true);
    addDoor("cmdRemoveItemsFromTran", "Remove items from Transaction", 2, 2, "frmRemoveTransactionItem",
            true);
    addButton(
        "Command4", "Refresh Databse Lengths", 2, 3, [this] { showNotices(refreshColumnLengths(m_conn)); },
        true);
    addDoor("cmdupdateGrosstot", "Update Gross Totals", 2, 4, "frmupdateGrossTotalinBill", true);
    addButton(
        "CMDrefropbal", " Refresh Opening Balances", 2, 5,
        [this] {
            showNotices(outcomeOrRefusal(
                [this] { return refreshOpBalances(QStringLiteral("CLIENT"), true, &m_conn); }));
        },
        true);
    // Nothing is known to import from there; the button stays as the staff know it and does nothing.
    addButton(
        "cmdimportmed", "Import Medicines from ZE-Zeror", 2, 6, [] {}, false);
    addDoor("Command1", "Update MRP For Tax", 2, 7, "frmupdatemrp", true);
    addButton(
        "cmdMasterSet", "Master Settings", 2, 8,
        [this] {
            EditLockForm form(this);
            showModal(&form);
        },
        false);
    button(QStringLiteral("cmdMasterSet"))->hide();

    addDoor("cmdexcel", "Import From Excel", 3, 1, "frmexcellink", false);
    addDoor("cmdigroup", "Import Excel to Igroup", 3, 2, "frmexceligroup", false,
            {{QStringLiteral("tabname"), QStringLiteral("Igroup")}});
    addDoor("cmdmanu", "Import Excel To Manufacture ", 3, 3, "frmexceligroup", false,
            {{QStringLiteral("tabname"), QStringLiteral("dravMakeMaster")}});
    addDoor("cmdmanagerservice", "Panelwise Servicer Rate", 3, 4, "frmmanagerservice", false);
    addDoor("cmdpanelwiseser", "Panel Wise Service Rate With Percent", 3, 5, "frmitemlist", false);
    addDoor("cmdpanelwisereport", "Panel Wise Report", 3, 6, "frmpanelreport", false);
    addDoor("cmdRegionalSettings", "Regional Settings", 3, 7, "frmRegionalSettings", false);
    addButton(
        "Command7", "Replace Spl Char from DataBase", 3, 8, [this] { repairCharacters(); }, true);

    addDoor("cmdvendorDirectory", "Vendor Directory", 4, 1, "frmvendortelephoneDirectory", false);
    addDoor("CMDRUNNINGPAYMENT", "Running Payment", 4, 2, "frmaddrunningbillitem", false);
    addDoor("frmupdatecancelbill", "Update Bil Cancel status in ORVIK", 4, 3, "frmupdatebillcancel", false);
    addDoor("btnclose", "Close Data", 4, 4, "frmclosedata", true);
    addButton(
        "cmdupdatebatchbal", "Update Batch Balance", 4, 5, [this] { updateBatchBalance(); }, true);
    addButton(
        "cmdexit", "Exit", 4, 8, [this] { close(); }, false);

    // The maintenance windows no other command opens are reached from here.
    addDoor("cmdCovertTextfile", "Convert Text File to Database Table", 5, 1, "frmCovertTextfile", true);
    addDoor("cmdchnicode", "Change Item Code", 5, 2, "frmchnicode", true);
    addDoor("cmdchnacode", "Change the Ledger Account Code", 5, 3, "chnacode", true);
    addDoor("cmdimportStore", "Import from ZEZEROR", 5, 4, "frmimportStore", false);
    addDoor("cmdnamecheck", "Odd Characters in Item Codes", 5, 5, "frmnamecheck", false);

    // A screen too narrow for five columns of whole captions (1024 pixels) takes the fifth under the fourth,
    // below its Exit, in the same order.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen && sizeHint().width() + kFrameRoom > screen->availableGeometry().width()) {
        QList<QWidget *> fifth;
        for (int row = 0; row < m_grid->rowCount(); ++row)
            if (QLayoutItem *item = m_grid->itemAtPosition(row, 4); item && item->widget())
                fifth << item->widget();
        for (int i = 0; i < fifth.size(); ++i) {
            m_grid->removeWidget(fifth[i]);
            m_grid->addWidget(fifth[i], 8 + i, 3);
        }
    }
}

QPushButton *MaintenanceHubForm::button(const QString &name) const
{
    return m_buttons.value(name);
}

QStringList MaintenanceHubForm::doorForms() const
{
    return m_doorForms;
}

void MaintenanceHubForm::addButton(const char *name, const char *caption, int column, int row,
                                   std::function<void()> action, bool rewritesData)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(true); // Enter presses the focused button
    // As wide as its column's longest caption: a fixed width cut the longer ones.
    b->setMinimumWidth(kButtonWidth);
    m_grid->addWidget(b, row - 1, column - 1);
    m_buttons.insert(b->objectName(), b);
    const QString tool = b->text().trimmed();
    connect(b, &QPushButton::clicked, this, [this, action, rewritesData, tool] {
        if (rewritesData && !recheck(tool)) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        guarded(action);
        QApplication::restoreOverrideCursor();
    });
}

void MaintenanceHubForm::addDoor(const char *name, const char *caption, int column, int row, const char *form,
                                 bool rewritesData, const QVariantMap &inputs)
{
    const QString formName = QLatin1String(form);
    if (!m_doorForms.contains(formName)) m_doorForms << formName;
    addButton(
        name, caption, column, row, [formName, inputs] { openNamedForm(formName, inputs); }, rewritesData);
    button(QLatin1String(name))->setEnabled(hasNamedFormOpener(formName));
}

// A manager opened the board; whoever stands at the PC now types the manager's password again.
bool MaintenanceHubForm::recheck(const QString &tool)
{
    return chkManagerShowing() && reauthenticate(m_conn, tool, this);
}

void MaintenanceHubForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F7:
        unlockSettings();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// The settings button shows for a manager who proves it again, instead of an answer to a challenge number.
void MaintenanceHubForm::unlockSettings()
{
    if (!recheck(QStringLiteral("Master Settings"))) return;
    button(QStringLiteral("cmdMasterSet"))->show();
    button(QStringLiteral("cmdMasterSet"))->setFocus();
}

void MaintenanceHubForm::removeDuplicates(const QString &table)
{
    removeDuplicateCodes(m_conn, table);
    msgBox(QStringLiteral("Duplicates removed"));
}

void MaintenanceHubForm::changeItemCodeLengthInLines()
{
    const Outcome changed = changeBilltrIcodeLen(m_conn);
    showNotices(changed);
    if (changed.done)
        msgBox(QStringLiteral("Item code length changed successfully."), MsgButtons::Ok,
               MsgIcon::Information);
    else
        msgBox(QStringLiteral("Error in changing Item code length."), MsgButtons::Ok, MsgIcon::Critical);
}

void MaintenanceHubForm::compact()
{
    const Outcome o = runAsking([this](const Answers &answers) { return compactDatabase(m_conn, answers); });
    if (o.done && m_closeProgram) m_closeProgram();
}

void MaintenanceHubForm::repairCharacters()
{
    if (msgBox(QStringLiteral("Are your sure to replace Special Character ? "), MsgButtons::YesNo, Answer::No,
               MsgIcon::Question) != Answer::Yes)
        return;
    const CharacterRepair done = repairSpecialCharacters(m_conn);
    QString said = QStringLiteral("Special Character Replaced successfully");
    // What the repair could not mend is named, for the manager to merge or renumber.
    if (!done.notMended.isEmpty()) said += QStringLiteral("\n\n") + done.notMended.join(QLatin1Char('\n'));
    msgBox(said);
}

void MaintenanceHubForm::updateBatchBalance()
{
    WaitCaptionForm wait(this);
    wait.setWindowTitle(QStringLiteral("Adding to batch detail"));
    wait.show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The batch table is made again from the rows by the kept figures' home, with the balances beside it.
    rebuildKeptStock(m_conn);
}

} // namespace drav
