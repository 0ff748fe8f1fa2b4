// The indoor-patient form's lines and totals: the cell editor, loading a bill, a new bill, the last bill's
// details, adding, issued medicines and a cancelled bill's lines.
#include "billing/forms/BillHeadBoxes.h"
#include "billing/forms/CellCheckRun.h"
#include "billing/forms/IpdBillForm.h"

#include "billing/forms/BillFormDoors.h"
#include "billing/salebill/SaleHeadChecks.h"

#include "billing/forms/SaleBillForm.h"
#include "billing/forms/SaleBillReturnList.h"
#include "billing/salebill/SaleBillLoad.h"
#include "billing/salebill/SaleBillModel.h"
#include "billing/savedbills/BillEditGuard.h"
#include "billing/savedbills/BillLock.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "core/model/GridModel.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/picklist/Lookup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace drav {

namespace {

// The window's background tells an issue from a return at a glance; load() picks one by the bill's
// kind.
const QColor kIssueColour(0xBD, 0xD2, 0xD2);
const QColor kReturnColour(0xBA, 0xCD, 0xBB);

} // namespace

// Takes the caller's wishes into the fields and does nothing more. load() reads them to choose
// columns, captions and the bill to open, so this has to run before it.
void IpdBillForm::setRequest(const QVariantMap &p)
{
    // Only a missing key falls back to the default. A key given with an empty value replaces what
    // the field held.
    const auto text = [&](const char *key, const QString &def) {
        const auto it = p.constFind(QString::fromLatin1(key));
        return it == p.constEnd() ? def : toText(*it);
    };
    m_kind = ipdKindOf(text("kind", QStringLiteral("S")));
    m_typeOfSale = text("typeofsale", m_typeOfSale);
    m_fromLedger = p.value(QStringLiteral("fromledger"), m_fromLedger).toBool();
    m_billNoWanted = text("billno", m_billNoWanted);
    m_lastSavedBillNo = text("lastsavedbillno", m_lastSavedBillNo);
}

// Sets the form up for its kind. The order matters: the engine is made first, because the cell
// editor takes its columns and blankNewBill() writes to its totals, and a wanted bill is loaded
// last, over the blank one.
void IpdBillForm::load()
{
    const bool issue = m_kind == IpdKind::Issue;
    const QString tc = ipdTc(m_kind);
    m_cancelInfo->hide();
    m_cancelled = false;
    if (!m_lastSavedBillNo.trimmed().isEmpty())
        m_lastBill->setText(QStringLiteral("Last BillNo ") + m_lastSavedBillNo);
    m_grid->setTag(QStringLiteral("DRAVIPDBILLS_") + tc + QLatin1Char('_') + m_typeOfSale);
    m_typeOfSale = m_typeOfSale.trimmed().toUpper();
    // The sale type is trimmed and put in capitals before this, since the transaction kind here
    // and the bill filter in loadPrevData() are both worked out from it.
    m_dravTrans = ipdDravTrans(m_kind, m_typeOfSale);
    // Opened from a ledger, the form stays on the bill it was opened for: a new bill, the
    // neighbouring bills and the list are all shut off.
    for (QPushButton *b : {m_add, m_next, m_back, m_list})
        b->setEnabled(!m_fromLedger);
    m_askPayMode = askPaymentMode();
    m_linkedIpd = inPatientBillingOn();
    const bool payChangeable = cashCreditChangeable();

    setWindowTitle(issue ? QStringLiteral("Issue to Indoor Patient...")
                         : QStringLiteral("Sale Return from Hospital..."));
    m_saleAccountCaption->setText(issue ? QStringLiteral("Sale A/c") : QStringLiteral("Sale Return  A/c"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, issue ? kIssueColour : kReturnColour);
    setPalette(pal);
    setAutoFillBackground(true);
    m_totalCaption->setText(issue ? QStringLiteral("Sale Total") : QStringLiteral("Sale Return Total"));
    m_patientCode->hide();
    m_patientCodeCaption->hide();

    // On a return held to what was issued, the code typed into the item cell finds the patient's issued
    // medicine in its list, in place of the item check.
    CellHookTable hooks = saleBillCellHooks({});
    // The ordinary check is kept before its place in the table is taken, so that the new hook can
    // still hand over to it. Whether the issued list applies is asked at each call, because the
    // registration number is typed long after the hooks are built.
    const CellHook itemCheck = hooks.value(QStringLiteral("chkitemvalid"));
    hooks.insert(QStringLiteral("chkitemvalid"), [this, itemCheck](CellCall &call) {
        if (!returnListApplies()) return itemCheck(call);
        // Nothing marked (a code the patient was not issued, or Esc): the typed code stays to be mended.
        if (takeIssuedMedicines(call.row, call.editorText) == 0) return CellAnswer::Refuse;
        // The list has written the chosen code into the row, but the editor still holds what was
        // typed, perhaps only part of a code. Copying it back makes the two agree before the cell
        // is accepted.
        call.editorText = m_engine->text(call.row, QStringLiteral("icode"));
        return CellAnswer::Accept;
    });
    m_engine = std::make_unique<BillGridEngine>(m_grid->gridModel(), buildIpdColumns(m_kind), hooks);
    m_engine->setRoundItemsTotal(
        settingOn(issue ? QStringLiteral("syisrgamt") : QStringLiteral("sysrrgamt")));
    BillTotals::Flags flags;
    flags.roundNet = settingOn(QStringLiteral("syisrnamt"));
    flags.itemTax = true;
    flags.roundTax = roundSaleTax();
    m_engine->totals().setFlags(flags);
    m_engine->totals().setHeads(loadBillHeads(ipdTxCode(m_kind)));
    m_engine->header().tc = ipdTxCode(m_kind);
    m_engine->resetGrid();
    m_grid->setFixedRows(1);
    // Column widths are kept in hundreds of the grid's unit: a width of 12 becomes 1200.
    for (const BillGridColumn &col : m_engine->columns().items())
        m_grid->setColWidth(col.colIndex, col.width * 100);
    setUpCellEditor();
    buildHeads();
    m_cash->setEnabled(payChangeable);
    m_credit->setEnabled(payChangeable);
    blankNewBill();
    setEntryControlsEnabled(false);
    m_entryButtons->hide();
    if (!m_billNoWanted.trimmed().isEmpty()) {
        m_billNo->setText(m_billNoWanted.trimmed());
        loadPrevData();
    }
    // loadPrevData() ends by opening or closing the boxes according to the entry mode. They are
    // closed again here, so that the form comes up for viewing with or without a wanted bill.
    setEntryControlsEnabled(false);
    loadGridLayout(this);
    // The columns sized for the screen are never narrower than their headings.
    m_grid->widenToHeadings();
}

// Ties a cell editor to the grid and the engine. It needs m_engine with its columns already built,
// and is called once from load().
void IpdBillForm::setUpCellEditor()
{
    const QList<CellColumn> cols = billCellColumns(m_engine->columns());
    m_cellEditor = new CellEditor(*m_grid, cols, this);
    m_cellEditor->textEditor()->installEventFilter(this);
    m_cellEditor->setMonthYearDates(false);
    // One Enter passes a cell left as it is, as in the sale grid.
    m_cellEditor->setEnterMovesOn(true);
    // The editor starts locked. setEntryControlsEnabled() unlocks it when entry is on and the bill
    // is not locked.
    m_cellEditor->setLocked(true);
    // A return's issued medicine brings its batch and expiry: the cursor goes on to the quantity.
    if (m_kind == IpdKind::Return)
        m_cellEditor->setPassedWhenFilled({QStringLiteral("codefld1"), QStringLiteral("EXPDT")});
    // A blank item cell is not passed: Enter opens it for the code, and an Enter in it opens the item list.
    // So Enters typed on from the head never choose an item the clerk did not type.
    connect(m_grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers mods, bool &handled) {
        if (handled || mods != Qt::NoModifier || (key != Qt::Key_Return && key != Qt::Key_Enter)) return;
        const int item = m_engine->columnOf(QStringLiteral("icode"));
        // Enter is left to the other handlers when a cell is already being edited, in any column
        // but the item's, on the heading row, or when the engine has no item column.
        if (m_grid->activeEditor() || item < 0 || m_grid->col() != item || m_grid->row() < 1) return;
        if (!m_grid->textMatrix(m_grid->row(), item).trimmed().isEmpty()) return;
        handled = m_cellEditor->open(13);
    });
    m_zeroYes = bindCellChecks(*m_cellEditor, *m_engine, [this](int row) { syncLineHeader(row); });
    // The form sees the editor's keys before the cell's check does (Shift+Tab from a return's blank item).
    m_cellEditor->textEditor()->removeEventFilter(this);
    // Qt runs the filter installed last before the earlier ones. Removing and installing the
    // form's filter again therefore puts it ahead of those added since it was first installed.
    m_cellEditor->textEditor()->installEventFilter(this);
    connectBillRows(
        *m_cellEditor, this, [this](int row) { refreshLine(row); },
        [this] {
            m_engine->recalcTotals();
            showTotals();
        },
        m_addLine);
}

// Hands the row the head's present values: bill number, date, ledger account and panel. The head
// can change after a line was entered, so this is called again whenever a line is refreshed.
void IpdBillForm::syncLineHeader(int row)
{
    setLineHeader(
        *m_engine, row,
        {ipdTxCode(m_kind), m_billNo->text(), m_date->value().date(), m_ledgerCode->text(), m_panel->text()});
}

// The head's values go to the row first, the panel discount is applied next and the recalculation
// comes last, so that it works on the row as the other two left it.
void IpdBillForm::refreshLine(int row)
{
    syncLineHeader(row);
    applyPanelDiscountAmount(*m_engine, row);
    m_engine->recalcRow(row);
    showTotals();
}

// Puts the engine's figures into the total boxes and the head boxes. Code that changes the tax
// percent, the heads or many lines calls recalcTotals() before it.
void IpdBillForm::showTotals()
{
    showBillTotals({m_grossTotal, m_subTotal, m_discount, m_taxIncluded, m_totalQty, m_itemCount,
                    m_afterDiscount, m_taxAmount, m_netAmount},
                   *m_engine, m_headBoxes, NetText::Plain);
}

// Empties the head and the lines and then fills in the defaults for this kind of bill. The bill
// number box, the loaded number and stamp, and the cancelled and locked flags are not touched
// here; loadPrevData() sets those flags for a saved bill.
void IpdBillForm::blankNewBill()
{
    for (QLineEdit *e : {m_regNo, m_patientCode, m_patName, m_consultant, m_consultantName, m_roomNo, m_panel,
                         m_saleBill, m_ledgerCode, m_ledgerName, m_saleAccount, m_taxCategory})
        e->clear();
    m_panelName->clear();
    m_transactionCaption->clear();
    m_trid.clear();
    m_crNo.clear();
    m_narration.clear();
    m_hospPatientCode.clear();
    m_hospConsultant.clear();
    m_address1.clear();
    m_address2.clear();
    // The defaults are written after the clearing above, which would otherwise wipe them out
    // again.
    const IpdHeaderDefaults d = ipdHeaderDefaults(m_kind);
    m_consultant->setText(d.consultant);
    if (!d.consultant.isEmpty())
        m_consultantName->setText(
            getCodeField(d.consultant, QStringLiteral("consMast"), QStringLiteral("Name")));
    m_roomNo->setText(d.roomNo);
    m_saleAccount->setText(d.saleAccount);
    m_taxCategory->setText(d.taxCategory);
    // The percent is not a default of its own: it is read from the default tax category's row, and
    // goes into the totals further down.
    m_taxPercent->setValue(toNumber(
        lookupValue(QStringLiteral("code"), d.taxCategory, QStringLiteral("stax"), QStringLiteral("tax"))));
    m_taxForm->clear();
    // The combo takes typing: a form typed into a bill given up goes with its items.
    m_taxForm->clearEditText();
    SqlResult forms = mainConn().run(
        QStringLiteral("select form1, form2, form3, form4, form5 from stax where code = ?"), {d.taxCategory});
    // Each of the five form columns that is not blank becomes one choice. A category with form1
    // and form3 filled gives two entries, and an unknown category gives none.
    while (forms.next())
        for (int i = 0; i < 5; ++i)
            if (!toText(forms.value(i)).trimmed().isEmpty()) m_taxForm->addItem(toText(forms.value(i)));
    // A new bill takes the server's date, not the workstation's, and the box is shut so that the
    // clerk cannot change it.
    m_date->setValue(getServerDate());
    m_date->setEnabled(false);
    // The heads are loaded anew for each blank bill and the tax percent is set with them, both
    // before the totals are recalculated from the emptied grid.
    m_engine->totals().setHeads(loadBillHeads(ipdTxCode(m_kind)));
    m_engine->totals().setTaxPercent(m_taxPercent->value());
    m_engine->resetGrid();
    m_grid->setFixedRows(1);
    m_engine->recalcTotals();
    showTotals();
}

// Shows the saved bill whose number stands in the bill number box: its head, lines, heads and
// totals, and then whether it may be changed.
void IpdBillForm::loadPrevData()
{
    const QString no = m_billNo->text().trimmed();
    const IpdBillFilter filter = ipdBillFilter(m_kind, m_typeOfSale);
    m_newBill = false;
    // The number must belong to a bill of this form's kind and sale type. If it does not, no bill
    // is read, the block that fills the head is skipped, and the loaded number and stamp are both
    // emptied, so that the two never speak of different bills.
    const bool ours = ipdBillExists(filter, no);
    const SavedSaleBill b = ours ? readSaleBill(no, ipdTxCode(m_kind)) : SavedSaleBill{};
    m_loadedStamp = ours ? readBillStamp(mainConn(), no, ipdTxCode(m_kind)) : QDateTime();
    m_loadedNo = ours ? no : QString();
    m_cancelled = b.found && b.cancelled;
    m_cancelInfo->setVisible(m_cancelled);
    m_cancelInfo->setText(m_cancelled ? QStringLiteral("This Bill is Cancelled") : QString());
    if (b.found) {
        // The bill holds one patient number. With in-patient billing on it is shown as the
        // registration number, otherwise as the patient code, and the other box is emptied.
        m_regNo->setText(m_linkedIpd ? b.patNo : QString());
        m_patientCode->setText(m_linkedIpd ? QString() : b.patNo);
        m_consultantName->setText(b.consultantName);
        m_trid = b.trid;
        m_crNo = b.creditNoteNo;
        m_ledgerName->setText(b.partyName);
        m_ledgerCode->setText(b.partyCode);
        m_date->setValue(b.date);
        m_saleBill->setText(b.againstBillNo);
        m_patName->setText(b.patientName);
        m_saleAccount->setText(b.saleAccount);
        m_panel->setText(b.panelCode);
        // The panel's name is read from the hospital's database. Without a panel code no
        // connection is tried, and when the connection fails the name is left blank while the code
        // is still shown.
        m_panelName->setText(
            b.panelCode.trimmed().isEmpty() || !tryHospDb()
                ? QString()
                : getCodeField(b.panelCode, QStringLiteral("Panel"), QStringLiteral("Name"), &hospConn()));
        m_consultant->setText(b.consultantCode);
        m_roomNo->setText(b.roomNo);
        m_taxCategory->setText(b.taxCategory);
        m_taxForm->setCurrentText(b.taxForm);
        m_taxPercent->setValue(toNumber(b.taxPercent));
        if (m_kind == IpdKind::Issue)
            m_transactionCaption->setText(QStringLiteral("Transaction ID:: ") + b.trid);
        else
            m_transactionCaption->setText(
                transactionCaption(ipdTxCode(m_kind), b.trid, b.creditNoteNo, m_transactionCaption->text()));
        if (m_askPayMode) {
            // R stands for a credit bill and C for a cash bill. Any other type leaves the payment
            // buttons as they were.
            const QString type = b.billType.trimmed().toUpper();
            if (type == QLatin1String("C") || type == QLatin1String("R"))
                setPayChoice(type == QLatin1String("R"));
        }
        m_engine->header() = {ipdTxCode(m_kind), no, b.date.date(), b.partyCode, b.panelCode};
        m_engine->totals().setTaxPercent(toNumber(b.taxPercent));
    }
    m_engine->loadLines(ours ? no : QString(), ipdTxCode(m_kind), false);
    m_grid->setFixedRows(1);
    // Fresh heads go in first, then the amounts saved with the bill are laid over them, and only
    // then are the totals worked out. Setting the heads later would lose the saved amounts.
    m_engine->totals().setHeads(loadBillHeads(ipdTxCode(m_kind)));
    if (ours) applySavedHeads(m_engine->totals(), no, ipdTxCode(m_kind));
    m_engine->recalcTotals();
    showTotals();
    // The lock is worked out afresh for every bill shown.
    m_locked = b.found && savedBillLockHolds(m_date->value(), mainConn());
    setEntryControlsEnabled(m_entryMode);
}

// Does nothing outside entry or on a locked bill. A return held to the issued medicines gets their
// list; any other bill gets an empty line at the end.
void IpdBillForm::addLine()
{
    if (!m_entryMode || m_locked) return;
    if (returnListApplies()) {
        showIssuedMedicines();
        return;
    }
    const int row = m_engine->insertRowAfter(m_engine->rowCount());
    m_grid->setCurrent(row, 0);
    // The grid takes the keyboard only when no waiting pick was entered on the new line.
    if (!enterWaitingPick(*m_engine, m_grid, m_cellEditor)) setFocusIfEnabled(m_grid);
}

// Holds only for a return with a registration number, with the setting on and an item column to
// write to. It is worked out afresh at each call, so clearing the registration number brings the
// ordinary item check back.
bool IpdBillForm::returnListApplies() const
{
    return m_kind == IpdKind::Return && !m_regNo->text().trimmed().isEmpty() &&
           settingOn(QStringLiteral("sysronsamed")) && m_engine->columnOf(QStringLiteral("icode")) >= 0;
}

// Lets the clerk mark issued medicines and writes them into the grid. A row above 0 is the item
// cell the list was opened from; 0 means it was opened from Add. Returns the first line filled, or
// 0 when nothing was marked, which the item hook answers with a refusal.
int IpdBillForm::takeIssuedMedicines(int row, const QString &typed)
{
    IssuedMedicineList list(this);
    list.key = {
        .admitted = true, .patNo = m_regNo->text(), .billNo = m_billNo->text(), .tc = ipdTxCode(m_kind)};
    list.typed = typed;
    // From the item cell the code came with its Enter; on Add the list takes the code's keys itself.
    list.typedEntered = row > 0;
    list.load();
    showModal(&list);
    int first = 0;
    for (const IssuedMedicine &m : list.chosen()) {
        int line = row;
        if (first > 0 || row < 1) {
            line = m_engine->rowCount();
            if (!m_engine->text(line, QStringLiteral("icode")).trimmed().isEmpty())
                line = m_engine->insertRowAfter(line);
        }
        putIssuedMedicine(*m_engine, line, m, false);
        // The billed quantity starts as the medicine's whole balance, and is set before the row is
        // recalculated so that the amounts follow from it.
        m_engine->setText(line, QStringLiteral("BilledQty"), plainNumber(m.balance));
        m_engine->recalcRow(line);
        if (first == 0) first = line;
    }
    // One empty line stays at the end for the next item.
    if (first > 0 && !m_engine->text(m_engine->rowCount(), QStringLiteral("icode")).trimmed().isEmpty())
        m_engine->insertRowAfter(m_engine->rowCount());
    showTotals();
    return first;
}

void IpdBillForm::showIssuedMedicines(const QString &typed)
{
    setFocusIfEnabled(m_addLine);
    const int first = takeIssuedMedicines(0, typed);
    setFocusIfEnabled(m_grid);
    m_grid->setCurrent(first > 0 ? first : 1, std::max(0, m_engine->columnOf(QStringLiteral("qty"))));
}

// Brings in the lines of a cancelled bill. The cursor goes to the grid afterwards even when
// nothing was taken.
void IpdBillForm::importCancelledLines()
{
    const int taken = importCancelledBillLines(this, *m_engine, {});
    if (taken > 0) {
        // The lines come from another bill, so each one with an item is given this bill's number,
        // date, account and panel. Blank lines are passed over.
        for (int r = 1; r <= m_engine->rowCount(); ++r)
            if (!m_engine->text(r, QStringLiteral("icode")).trimmed().isEmpty()) syncLineHeader(r);
        m_engine->recalcTotals();
        showTotals();
    }
    setFocusIfEnabled(m_grid);
    // The fifth column, or the last one when the grid has fewer: with three columns the cursor
    // goes to index 2.
    m_grid->setCurrent(1, std::min(4, m_grid->cols() - 1));
}

void IpdBillForm::toggleTaxDetails()
{
    m_taxDetails->toggle(*m_grid, *m_engine);
}

} // namespace drav
