/*
 * Shows and edits one purchase or purchase return bill. The PurchaseBill in m_bill holds the rules
 * and figures and works on the grid's own model, while the form passes on what is typed and paints
 * the state that results. setRequest() has to come before load(), because the kind of bill chosen
 * there decides the settings, columns and head boxes. A cell edit runs through mayEdit(), the
 * editor's two checks and then afterCell(), which completes the line and renews the totals.
 * m_entryMode separates keying from looking: with it off, cells do not open and the field checks
 * pass at once.
 */
#include "purchase/forms/PurchaseBillForm.h"

#include "accounts/forms/VoucherFormKit.h"
#include "billing/forms/CellCheckRun.h"
#include "billing/salebill/ItemChecks.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/model/GridModel.h"
#include "core/numbering/TxCode.h"
#include "core/picklist/LookupCore.h"
#include "core/rights/Rights.h"
#include "core/schema/Schema.h"
#include "core/wiring/Doors.h"
#include "core/wiring/Shell.h"
#include "purchase/bills/PurchaseBillLoad.h"
#include "purchase/bills/PurchaseHeader.h"
#include "purchase/checks/PurchaseHooks.h"
#include "purchase/forms/CounterSeriesDialog.h"
#include "purchase/forms/NewBillNoDialog.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/formstate/TypedEdits.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OwnKeys.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace drav {

// The windows of other areas this file opens by name.
[[maybe_unused]] const bool kPurchaseBillFormDoors = declareNamedFormDoor("frmbillsset");

namespace {

const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QString kRoundOffWarning =
    QStringLiteral("BIll might not save correctly. Please add Bill item named \"RO\" for round off amount ");

QLineEdit *lineEdit(const QString &name, QWidget *parent, bool readOnly = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

QLabel *label(const QString &name, const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

// Two decimals with a zero written out, so an empty total box does not stand for nothing.
QString amountText(double v)
{
    return fmtAmount(v, {.kind = AmtStandard, .showZero = true, .decimals = 2});
}

} // namespace

PurchaseBillForm::PurchaseBillForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(kPurchaseBillForm);
    // Closing deletes the form, so a pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    new FormKeys(this);
    // Ctrl+F7 (the pending order lines) is this form's, not the menu's.
    setOwnKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_F7)});
}

// QWidget's destructor deletes the child widgets after the members of this class are gone. A
// signal sent by a child at that time must not reach a handler here, so the boxes that react to
// losing the focus are disconnected first.
PurchaseBillForm::~PurchaseBillForm()
{
    // A cell editor still open is dropped unchecked: its checks would run on a bill that is going.
    m_entryMode = false;
    if (m_grid) m_grid->cancelEdit();
    // The number box loses its focus while the form goes; nothing may be looked up or loaded then.
    if (m_billNo) disconnect(m_billNo, nullptr, this, nullptr);
    // So do the excise amount boxes: their leaving recomputes a bill that is already gone.
    for (QLineEdit *box : {m_dutyAmount, m_eduCessAmount})
        if (box) disconnect(box, nullptr, this, nullptr);
    m_entryMode = false;
}

// A key that is absent keeps the present value, while a key that is present replaces it even with
// an empty string. A request with just "ftype" therefore changes the kind and leaves the wanted
// bill number as it was. Nothing is built or loaded until load() reads these members.
void PurchaseBillForm::setRequest(const QVariantMap &p)
{
    const auto text = [&](const char *key, const QString &def) {
        const auto it = p.constFind(QString::fromLatin1(key));
        return it == p.constEnd() ? def : toText(*it);
    };
    m_ftype = text("ftype", m_ftype);
    m_tcWanted = text("tc", m_tcWanted);
    m_fromLedger = p.value("fromledger", m_fromLedger).toBool();
    m_chkrec = p.value("chkrec", m_chkrec).toBool();
    m_billNoWanted = text("billno", m_billNoWanted);
    m_lastSeries = text("LASTSERIES", m_lastSeries);
}

// Builds the parts that do not depend on the kind of bill. The kind and its settings are unknown
// at this point, so load() later sets the captions, colours and visible frames, and adds the cell
// editor and the head boxes.
void PurchaseBillForm::build()
{
    auto *top = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    m_billNoCaption = label("lblno", "Bill No:", this);
    m_billNo = lineEdit("bno", this);
    m_date = new DateBox(this);
    m_date->setObjectName("zqDate1");
    m_vendorCode = lineEdit("cno", this);
    m_vendorName = lineEdit("cname", this, true);
    m_accountCaption = label("labsaleac", "Sales A/c:", this);
    m_account = lineEdit("sac", this);
    m_partyBillNo = lineEdit("tpbillno", this);
    fitToColumn(m_partyBillNo, QStringLiteral("bill"), QStringLiteral("pbillno"));
    head->addWidget(m_billNoCaption, 0, 0);
    head->addWidget(m_billNo, 0, 1);
    head->addWidget(label("lbldate", "Bill Date", this), 0, 2);
    head->addWidget(m_date, 0, 3);
    head->addWidget(label("lblcno", "Vendor Account:", this), 1, 0);
    head->addWidget(m_vendorCode, 1, 1);
    head->addWidget(m_vendorName, 1, 2, 1, 2);
    head->addWidget(m_accountCaption, 2, 0);
    head->addWidget(m_account, 2, 1);
    head->addWidget(label("lblpbill", "Party Billno:", this), 2, 2);
    head->addWidget(m_partyBillNo, 2, 3);
    top->addLayout(head);

    buildItemsTab(top, head);
    buildTotals(top);
    buildButtons(top);
    connectButtons();
    m_vendorCode->installEventFilter(this);
    buildCommands();
    orderHeadFocus();
    m_typing = new TypedEdits(this);
    // Fits the smallest screen the pharmacy uses.
    setMinimumSize(640, 480);
    resize(1000, 680);
}

// Returns false for a kind it does not know, and the opener then closes the form. The steps build
// on one another: the type gives the settings, both give m_bill, and its columns and heads give
// the editor and the head boxes.
bool PurchaseBillForm::load()
{
    // The code follows the kind of form; a request naming only the kind gets its code.
    const auto type = purchaseFormType(m_ftype);
    if (!type) {
        msgBox(QStringLiteral("A purchase bill form opens only for a purchase or a purchase return."),
               MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    m_type = *type;
    // Opened from a ledger or a voucher, the form shows that one bill: no new bill, no stepping to another
    // party's bills, no list of them.
    for (QPushButton *b : {m_add, m_next, m_back, findChild<QPushButton *>(QStringLiteral("CMDList"))})
        if (b) b->setEnabled(!m_fromLedger);
    m_grid->setTag(purchaseGridTag(m_type.tc));
    m_settings = readPurchaseSettings(m_type.kind);
    fitToColumn(m_billNo, QStringLiteral("bill"), QStringLiteral("billno"));

    QPalette pal = palette();
    pal.setColor(QPalette::Window, backColour());
    setPalette(pal);
    setAutoFillBackground(true);
    m_totalCaption->setText(m_type.totalLabel);
    setWindowTitle(QStringLiteral("Purchase Entry ...."));
    m_billNoCaption->setText(QStringLiteral("Sno: "));
    m_accountCaption->setText(QStringLiteral("Purchase A/c"));

    // The bill is given the model behind the grid, so what it writes shows in the grid without
    // being copied. Type and settings have to be filled in before this.
    m_bill = std::make_unique<PurchaseBill>(m_grid->gridModel(), m_type, m_settings,
                                            loadPurchaseHeads(m_type.tc), purchaseCellHooks());
    // A batch that names no purchase bill: the user is told why, then chooses one from the list.
    m_bill->setBillChoice([](const QString &why, const LookupRequest &list) {
        msgBox(why);
        return openLookup(list).code;
    });
    m_bill->resetGrid();
    m_grid->setFixedRows(1);
    // Column widths are set up in hundredths of the grid's unit: a width of 12 becomes 1200. A
    // width of 0 also tells buildEditor() to hide the column.
    for (const BillGridColumn &col : m_bill->columns().items())
        m_grid->setColWidth(col.colIndex, col.width * 100);
    buildEditor();
    m_requiredHeads.unite(requiredBillHeads());
    buildHeads();
    m_finalFrame->setVisible(m_settings.finalAmount);
    m_payFrame->setVisible(m_settings.paymentMode);
    m_transport->setVisible(m_settings.transportDetails);
    m_challanFrame->setVisible(m_settings.askChallan);
    m_orderFrame->setVisible(m_settings.askOrder);
    m_partyTypeRow->setVisible(m_settings.exciseDetails);
    m_exciseFrame->setVisible(m_settings.exciseMode);
    // Tax belongs either to the items or to the bill as a whole. The frame for the bill's tax is
    // shown in the second case, and setEntryControlsEnabled() keeps the percentage box closed by
    // the same setting.
    m_taxFrame->setVisible(!m_settings.itemTax);
    m_date->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // The form opens for looking, with its entry fields locked and the entry buttons hidden;
    // startNewBill() reverses this.
    setEntryControlsEnabled(false);
    m_entryButtons->hide();
    recalcAndShow();
    loadGridLayout(this);
    m_grid->widenToHeadings();
    // A supplier's bill of many lines is keyed with six of them in view at least.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() +
                             6 * m_grid->verticalHeader()->defaultSectionSize() +
                             m_grid->horizontalScrollBar()->sizeHint().height() + 2 * m_grid->frameWidth());
    // Comes last because loading a bill needs the columns, the editor and the head boxes in place.
    // A blank number opens the form without a bill.
    if (!m_billNoWanted.trimmed().isEmpty()) loadBill(m_billNoWanted.trimmed());
    return true;
}

// Describes the bill's columns to the cell editor and hangs the bill's checks on it. It needs
// m_bill, and setEntryControlsEnabled() in turn needs the editor, so load() calls it between the
// two.
void PurchaseBillForm::buildEditor()
{
    QList<CellColumn> cols;
    // A column without a type is treated as "C". A width of 0 hides the column and also closes it
    // to typing, whatever its enabled flag says.
    for (const BillGridColumn &c : m_bill->columns().items())
        cols.append({.key = c.fieldName,
                     .type = c.type.isEmpty() ? QChar(u'C') : c.type.at(0),
                     .enabled = c.enabled && c.width > 0,
                     .stops = c.takesFocus,
                     .hidden = c.width == 0});
    m_editor = new CellEditor(*m_grid, cols, this);
    m_zeroYes = new ZeroQtyYes(m_grid->gridModel(), m_bill->columnOf(QStringLiteral("icode")),
                               m_bill->columnOf(QStringLiteral("qty")), m_editor);
    m_editor->setItemColumn(m_bill->columnOf(QStringLiteral("icode")));
    m_editor->setThreeDecimalKeys(
        {QStringLiteral("qty"), QStringLiteral("rate"), QStringLiteral("qtyperpack")});
    m_editor->setSaleTidying(false);
    m_editor->setMonthYearDates(m_settings.monthYearExpiry);
    m_editor->setEnterMovesOn(true);
    m_editor->setOpenCheck([this](int row, int col) { return mayEdit(row, col); });
    m_editor->setLineRemover([this](int row) { guarded([this, row] { deleteRow(row); }); });
    // This check may change the text, which is handed back to the editor, but its answer does not
    // bar the cell: the result is true in both cases. Refusing to open a cell is the work of
    // mayEdit(). Date cells skip the check.
    m_editor->setWhen([this](int row, int col, QString &text) {
        const BillGridColumn &c = m_bill->columns().at(col);
        if (c.type == QLatin1String("D")) return true;
        // The bill's current row is moved to the edited line before the check runs, so that the
        // two agree.
        m_bill->setCurrentRow(row);
        CellCall call{*m_bill, row, c.fieldName, text};
        runCellCheck([this](CellCall &cc) { return m_bill->runWhen(cc); }, call);
        text = call.editorText;
        return true;
    });
    m_editor->setValid([this](int row, int col, QString &text) {
        const BillGridColumn &c = m_bill->columns().at(col);
        // Date editors run no checks but the expired batch's question.
        if (c.type == QLatin1String("D")) {
            // Among the date columns just the expiry is questioned; the others are accepted as
            // they are.
            if (c.fieldName.compare(QLatin1String("EXPDT"), Qt::CaseInsensitive) != 0) return true;
            syncHeader();
            CellCall call{*m_bill, row, c.fieldName, text};
            return runCellCheck(chkExpiredPurchase, call) == CellAnswer::Accept;
        }
        m_bill->setCurrentRow(row);
        syncHeader();
        CellCall call{*m_bill, row, c.fieldName, text};
        const CellAnswer answer = runCellCheck([this](CellCall &cc) { return m_bill->runValid(cc); }, call);
        // The check may have replaced the text. It is copied back before the tests below, since
        // they decide by the new text and not by what was typed.
        text = call.editorText;
        if (m_zeroYes) keepZeroQtyAnswer(*m_zeroYes, call, answer);
        // The rate shown here stays up until the next key press, when hideLastRate() removes it.
        if (const auto last = m_bill->takeLastRate()) showLastRate(*last);
        // The text editor keeps the focus while its check leaves it blank.
        if (isBlankRefusingEditor(c.type.at(0), c.fieldName) && !c.validHook.trimmed().isEmpty())
            return !text.trimmed().isEmpty();
        // For an editor that refuses blanks the check's answer does not count. If the column has a
        // check, filled text lets the user leave and blank text holds him, as decided above; if it
        // has none, he may leave. The other editors follow the answer.
        return answer == CellAnswer::Accept || isBlankRefusingEditor(c.type.at(0), c.fieldName);
    });
    for (QWidget *w : {static_cast<QWidget *>(m_grid), static_cast<QWidget *>(m_editor->textEditor()),
                       static_cast<QWidget *>(m_editor->numberEditor())})
        w->installEventFilter(this);
    // The signal carries the row alone, so afterCell() takes the column from the grid's current
    // cell.
    connect(m_editor, &CellEditor::rowRefreshed, this,
            [this](int row) { guarded([this, row] { afterCell(row); }); });
    connect(m_editor, &CellEditor::rowDone, this, [this] { m_addRow->setFocus(Qt::OtherFocusReason); });
}

// Asked before a cell opens. Outside entry it refuses silently; for a line with a challan number
// it refuses six columns with a message. The other columns of such a line are not barred here.
bool PurchaseBillForm::mayEdit(int row, int col)
{
    if (!m_entryMode) return false;
    // Lines that came on a challan keep what the challan brought.
    const QString key = m_bill->columns().at(col).fieldName.toLower();
    const bool challanLine = !m_bill->text(row, QStringLiteral("chlno")).trimmed().isEmpty();
    if (challanLine && (key == "icode" || key == "qty" || key == "codefld1" || key == "mrp" ||
                        key == "rpack" || key == "packing")) {
        msgBox(
            QStringLiteral("Item Code/Qty/Batch/Rate per Pack/Packing/MRP cannot be modified for purchases "
                           "against challan"),
            MsgButtons::Ok);
        m_grid->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Order counts here: the line is completed from the field just edited, painted, then brought into
// the totals, and after that the bill's own record of the line is renewed.
void PurchaseBillForm::afterCell(int row)
{
    const int col = m_grid->col();
    const QString key =
        col >= 0 && col < m_bill->columns().count() ? m_bill->columns().at(col).fieldName : QString();
    m_bill->completeRow(row, key);
    // Editing the first column of a line marked as deleted brings the line back; the repaint that
    // follows removes the red.
    if (col == 0 && m_bill->rowState(row) == PurchaseRowState::Deleted)
        m_bill->setRowState(row, PurchaseRowState::Normal);
    paintRow(row);
    recalcAndShow();
    m_bill->updateLine(row);
    // showTotals() has already written the count, but before updateLine() ran, and a line taken up
    // by that call would be missing from it.
    m_itemCount->setText(QString::number(m_bill->lineRows().size()));
}

// The figures are shown before the warning, so they are already current when the message stands in
// front of them. The warning comes back at each recalculation for which updateTotals() returns
// false.
void PurchaseBillForm::recalcAndShow()
{
    const bool roundOffHead = m_bill->updateTotals();
    showTotals();
    if (!roundOffHead) msgBox(kRoundOffWarning, MsgButtons::Ok);
}

void PurchaseBillForm::showTotals()
{
    const PurchaseFigures &f = m_bill->figures();
    m_grossTotal->setText(amountText(f.itemsTotal));
    m_discount->setText(amountText(f.discountTotal));
    m_beforeDiscount->setText(amountText(f.beforeDiscount));
    m_totalQty->setText(plainNumber(f.quantity));
    m_itemCount->setText(QString::number(m_bill->lineRows().size()));
    m_afterDiscount->setText(f.amountAfterDiscount);
    m_taxAmount->setText(f.taxAmount);
    m_netAmount->setText(purchaseAmountText(f.net));
    // A saved purchase keeps the final amount it was given where that amount may be typed.
    const bool keptFinal = m_settings.finalAmount && !m_addMode && m_type.tc == TxCode::Purchase;
    // With typed final amounts on, a saved purchase of 1000 that now adds up to 1010 keeps 1000 in
    // this box, while the net amount shows 1010. On a new bill the box follows the net unless the
    // user is in it.
    if (!keptFinal && !m_finalAmt->hasFocus()) m_finalAmt->setText(purchaseAmountText(f.net));
    // A head whose box has the keyboard is being typed in and is left alone, or the recalculation
    // would overwrite the typing. headLeft() takes the amount over when the box is left.
    for (const TotalsHead &h : m_bill->totals().heads()) {
        const HeadBoxes boxes = m_headBoxes.value(h.code);
        if (boxes.value && !boxes.value->hasFocus()) boxes.value->setText(purchaseAmountText(h.amount));
    }
}

// Colours the whole line by its state, and white clears an earlier colour. A state changed
// elsewhere shows once this has been called for the row.
void PurchaseBillForm::paintRow(int row)
{
    const PurchaseRowState state = m_bill->rowState(row);
    const QColor colour = state == PurchaseRowState::Free      ? kYellow
                          : state == PurchaseRowState::Deleted ? kRed
                                                               : kWhite;
    for (int c = 0; c < m_bill->columns().count(); ++c)
        m_grid->setCellBackColor(row, c, colour);
}

void PurchaseBillForm::appendRow()
{
    if (!m_entryMode) return;
    // -1 puts the new line at the end, which is why the last row is taken as the new one just
    // below.
    m_grid->insertRowAt(-1);
    const int row = m_grid->rows() - 1;
    // The cursor goes to the item code, or to the first column if there is no such column. With
    // barcode entry on and a barcode column present, it goes to the barcode instead.
    int col = std::max(0, m_bill->columnOf(QStringLiteral("icode")));
    if (m_settings.barcodeEntry && m_bill->hasColumn(QStringLiteral("barcode")))
        col = m_bill->columnOf(QStringLiteral("barcode"));
    m_grid->setCurrent(row, col);
    m_grid->setFocus(Qt::OtherFocusReason);
    // An item queued by a multiple choice goes into the new line as if typed.
    enterQueuedPick(row);
}

// Lines that came on a challan are refused, since they go with their challan. For the others No is
// the default answer. The row is not taken out of the grid here: it is repainted by its new state,
// and the cursor moves on to the next row.
void PurchaseBillForm::deleteRow(int row)
{
    if (!m_entryMode) return;
    if (!m_bill->text(row, QStringLiteral("chlno")).trimmed().isEmpty()) {
        msgBox(QStringLiteral(
                   "Entries against challan cannot be deleted. Please goto Challan section and remove "
                   "challan(s)"),
               MsgButtons::Ok);
        m_grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    const Answer a = msgBox(QStringLiteral("Are you sure you want to delete the entry ") +
                                m_bill->text(row, QStringLiteral("desc")),
                            MsgButtons::YesNo, Answer::No);
    m_grid->setFocus(Qt::OtherFocusReason);
    if (a != Answer::Yes) return;
    m_bill->deleteEntry(row);
    m_typing->markTyped();
    paintRow(row);
    recalcAndShow();
    // Column 0 is passed over when the grid has a serial column. On the last row the cursor stays
    // where it is.
    if (row < m_grid->rows() - 1) m_grid->setCurrent(row + 1, m_settings.serialColumn ? 1 : 0);
}

void PurchaseBillForm::setEntryControlsEnabled(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(m_billNo), static_cast<QWidget *>(m_date),
                       static_cast<QWidget *>(m_vendorCode), static_cast<QWidget *>(m_account),
                       static_cast<QWidget *>(m_partyBillNo), static_cast<QWidget *>(m_taxPercent),
                       static_cast<QWidget *>(m_addRow)})
        w->setEnabled(on);
    // Has to follow the loop above, which has just enabled the box along with the others; with tax
    // kept per item it is closed again.
    m_taxPercent->setEnabled(on && !m_settings.itemTax);
    for (QWidget *w : std::as_const(m_detailControls))
        w->setEnabled(on);
    // A head has the boxes its type calls for, a text box or a value box with perhaps a
    // percentage, so some of these pointers are null.
    for (const HeadBoxes &b : std::as_const(m_headBoxes))
        for (QWidget *w : {static_cast<QWidget *>(b.value.data()), static_cast<QWidget *>(b.percent.data()),
                           static_cast<QWidget *>(b.text.data())})
            if (w) w->setEnabled(on);
    m_editor->setLocked(!on);
}

// Clears the bill, the fields and what was remembered of the previous bill, then opens the form
// for keying. A new field or member that belongs to one bill has to be reset here too, or its
// value would carry over into the next bill.
void PurchaseBillForm::startNewBill(bool proposeNumber)
{
    m_bill->resetGrid();
    m_grid->setFixedRows(1);
    m_bill->clearLines();
    m_bill->clearRowStates();
    // The amounts in the heads go into the totals, so charges of the bill shown before would
    // otherwise be added to the new one.
    for (TotalsHead &h : m_bill->totals().heads()) {
        h.amount = 0;
        h.percentValue = 0;
    }
    for (const HeadBoxes &b : std::as_const(m_headBoxes)) {
        if (b.percent) b.percent->setValue(0);
        if (b.text) b.text->clear();
    }
    for (QLineEdit *e : {m_billNo, m_vendorCode, m_vendorName, m_account, m_partyBillNo, m_taxPercent})
        e->clear();
    for (QWidget *w : std::as_const(m_detailControls))
        if (auto *e = qobject_cast<QLineEdit *>(w)) e->clear();
    m_againstForm->clear();
    // A new bill starts on today, as the form opens: not on the date of a bill shown or given up.
    m_date->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    m_manufacturerName->clear();
    m_cancelledLabel->clear();
    m_exciseDetailsFrame->hide();
    m_supplierFrame->hide();
    hideLastRate();
    m_bill->pendingPicks()->clear();
    m_entryMode = true;
    m_addMode = true;
    m_locked = false;
    m_ok->setEnabled(true);
    m_narration.clear();
    m_keptExtras = {};
    m_comment.clear();
    m_mark.clear();
    m_voucherType.clear();
    if (m_credit) m_credit->setChecked(true);
    m_loadedChallans.clear();
    m_challanList->setRows(1);
    m_markLabel->clear();
    m_renameFrom.clear();
    // An unsaved counter number goes back before proposeBillNo() asks for another.
    giveBackNumber();
    setEntryControlsEnabled(true);
    if (proposeNumber) proposeBillNo();
    m_browseButtons->hide();
    m_entryButtons->show();
    recalcAndShow();
    // Comes after the fields have been cleared and proposed, so that what the form wrote itself is
    // not taken for the user's typing.
    m_typing->restart();
    m_billNo->setFocus(Qt::OtherFocusReason);
}

void PurchaseBillForm::cancelEntry()
{
    // Turned off before the controls are disabled. A box that loses the keyboard by being disabled
    // may start its check, and checks such as checkVendor() pass at once outside entry instead of
    // opening a list.
    m_entryMode = false;
    setEntryControlsEnabled(false);
    m_entryButtons->hide();
    m_browseButtons->show();
    m_schemeFrame->hide();
    m_discountFrame->hide();
}

// Lays out one row for each head of the bill: type "C" gets a text box, type "N" a value box and,
// if the head works by percentage, a second box for that. Another type would get its caption
// alone. The boxes are kept by head code for the other methods.
void PurchaseBillForm::buildHeads()
{
    auto *layout = new QGridLayout(m_otherPage);
    int row = 0;
    for (const TotalsHead &h : m_bill->totals().heads()) {
        // Heads that have to be filled in are marked with a star. The code is trimmed and put in
        // upper case for the comparison, as m_requiredHeads is searched for that form.
        const QString caption = m_requiredHeads.contains(h.code.trimmed().toUpper()) ? "*" + h.name : h.name;
        layout->addWidget(label("lbbhead1_" + h.code, caption, m_otherPage), row, 0);
        HeadBoxes boxes;
        if (h.type == "C") {
            boxes.text = lineEdit("Txbhead1_" + h.code, m_otherPage);
            boxes.text->setProperty("Tag", h.code);
            layout->addWidget(boxes.text, row, 3);
        } else if (h.type == "N") {
            if (h.percent) {
                layout->addWidget(label("lbbhead1_%" + h.code, "%", m_otherPage), row, 1);
                boxes.percent = new NumberBox(m_otherPage);
                boxes.percent->setObjectName("zqbhead1_%" + h.code);
                boxes.percent->setTag("%`" + h.code);
                boxes.percent->setDecimalPlaces(2);
                boxes.percent->setValue(0);
                layout->addWidget(boxes.percent, row, 2);
                // The code is captured as a copy, because the handler runs long after the loop
                // variable has gone.
                connect(boxes.percent, &NumberBox::lostFocus, this,
                        [this, code = h.code] { guarded([this, code] { headLeft(code, true); }); });
            }
            boxes.value = new NumberBox(m_otherPage);
            boxes.value->setObjectName("zqbhead1_" + h.code);
            boxes.value->setTag(h.code);
            boxes.value->setDecimalPlaces(2);
            boxes.value->setAllowNegative(true);
            boxes.value->setValue(0);
            layout->addWidget(boxes.value, row, 3);
            connect(boxes.value, &NumberBox::gotFocus, this,
                    [this, code = h.code] { guarded([this, code] { headEntered(code); }); });
            connect(boxes.value, &NumberBox::lostFocus, this,
                    [this, code = h.code] { guarded([this, code] { headLeft(code, false); }); });
        }
        m_headBoxes.insert(h.code, boxes);
        ++row;
    }
    layout->setRowStretch(row, 1);
    layout->setColumnStretch(4, 1);
}

void PurchaseBillForm::headEntered(const QString &code)
{
    // A head with a formula shows the value its formula gives; the user may type over it.
    const HeadBoxes boxes = m_headBoxes.value(code);
    if (const auto value = m_bill->headFromFormula(code); value && boxes.value) {
        // The box has the keyboard at this moment, so showTotals() would pass it over; the value
        // has to be written here. The same value goes into the head, so that the totals agree with
        // the box.
        boxes.value->setText(plainNumber(*value));
        m_bill->totals().head(code)->amount = *value;
        recalcAndShow();
    }
}

// Leaving the percentage box stores the percentage and lets the formula, if there is one, give the
// amount. Leaving the value box takes the amount as typed, which is how the user overrides a
// formula, and the percentage stays as it was.
void PurchaseBillForm::headLeft(const QString &code, bool percentBox)
{
    TotalsHead *h = m_bill->totals().head(code);
    const HeadBoxes boxes = m_headBoxes.value(code);
    if (!h) return;
    if (percentBox && boxes.percent) {
        h->percentValue = boxes.percent->value();
        if (const auto value = m_bill->headFromFormula(code)) h->amount = *value;
    } else if (boxes.value) {
        h->amount = toNumber(boxes.value->text());
    }
    recalcAndShow();
}

// The code is trimmed and put in upper case before the search, and buildHeads() stores the boxes
// under the head's own code, so the two have to agree in that form. An unknown code, or a head
// without a value box, gives null.
NumberBox *PurchaseBillForm::headValueBox(const QString &code) const
{
    return m_headBoxes.value(code.trimmed().toUpper()).value;
}

NumberBox *PurchaseBillForm::headPercentBox(const QString &code) const
{
    return m_headBoxes.value(code.trimmed().toUpper()).percent;
}

void PurchaseBillForm::showScheme()
{
    const int row = m_grid->row();
    // A row without a bill line gives no line here, and the title then ends without an item name.
    const PurchaseLine *line = m_bill->findLine(row);
    m_schemeFrame->setTitle(QStringLiteral("Select free items with ") + (line ? line->item.desc : QString()));
    m_schemeFrame->show();
    m_freeItems->setFocus(Qt::OtherFocusReason);
}

void PurchaseBillForm::addSchemeItems()
{
    if (!m_entryMode) return;
    // The row of the bought item is noted before the choice is made and the free lines are added,
    // so they refer to the line the user started from.
    const int bought = m_grid->row();
    const QStringList codes = chooseFreeItems();
    const QList<int> added = addFreeItems(*m_bill, bought, codes);
    // The bill counts as changed when lines were really added; an empty choice just closes the
    // frame.
    if (!added.isEmpty()) m_typing->markTyped();
    for (const int row : added)
        paintRow(row);
    recalcAndShow();
    m_schemeFrame->hide();
    m_grid->setFocus(Qt::OtherFocusReason);
}

// Shows the frame, or hides it when it is open. Each opening reads the groups anew from the bill
// and leaves the percentages empty, so figures typed at an earlier opening are gone.
void PurchaseBillForm::toggleGroupDiscount()
{
    if (m_discountFrame->isVisible()) {
        m_discountFrame->hide();
        m_grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    Grid &g = *m_discountGrid;
    // The editor is made at the first opening and used again later; a second one would leave two
    // editors and two connections on the same grid. Of its four columns just the percentage can be
    // typed.
    if (!m_discountEditor) {
        g.setCols(4);
        g.setFixedRows(1);
        m_discountEditor = new CellEditor(g,
                                          {{"Grp", u'C', false, false},
                                           {"Amount", u'N', false, false},
                                           {"Disc(%)", u'N', true, true},
                                           {"Disc Amt", u'N', false, false}},
                                          this);
        m_discountEditor->setItemColumn(-1);
        m_discountEditor->setSaleTidying(false);
        connect(m_discountEditor, &CellEditor::rowRefreshed, this,
                [this](int row) { groupDiscountEdited(row); });
    }
    g.clearCells();
    const QList<GroupDiscountLine> groups = m_bill->groupAmounts();
    g.setRows(int(groups.size()) + 1);
    const int widths[] = {1000, 1500, 1500, 1500};
    const char *captions[] = {"Grp", "Amount", "Disc(%)", "Disc Amt"};
    for (int c = 0; c < 4; ++c) {
        g.setColWidth(c, widths[c]);
        g.setTextMatrix(0, c, QString::fromLatin1(captions[c]));
    }
    for (int i = 0; i < groups.size(); ++i) {
        g.setTextMatrix(i + 1, 0, groups[i].group);
        // An amount of zero is left blank in the first group and written out in the later ones.
        if (i > 0 || groups[i].amount != 0) g.setTextMatrix(i + 1, 1, plainNumber(groups[i].amount));
    }
    m_netDiscount->clear();
    m_discountFrame->show();
    g.setCurrent(1, 2);
    g.setFocus(Qt::OtherFocusReason);
}

// Works out the discount of one group and the sum over the groups. An amount of 2000 at 5 gives 5
// * 2000 / 100 = 100 in the last column. The percentage is read before its cell is formatted, so
// the amount follows what was typed. The results go to this grid and the net label, not into the
// bill.
void PurchaseBillForm::groupDiscountEdited(int row)
{
    m_typing->markTyped();
    Grid &g = *m_discountGrid;
    const double percent = toNumber(g.textMatrix(row, 2));
    g.setTextMatrix(row, 2, fmtMask(percent, u"###.##"));
    g.setTextMatrix(row, 3, plainNumber(percent * toNumber(g.textMatrix(row, 1)) / 100));
    double total = 0;
    for (int r = 1; r < g.rows(); ++r)
        total += toNumber(g.textMatrix(r, 3));
    m_netDiscount->setText(amountText(total));
}

void PurchaseBillForm::keyPressEvent(QKeyEvent *event)
{
    // Keys of the numeric pad carry a flag of their own; without it they compare equal to the same
    // keys elsewhere.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    hideLastRate();
    // Command keys come first, so a key that commandKey() takes does not reach the choices below.
    if (commandKey(key, mods)) {
        event->accept();
        return;
    }
    bool done = true;
    if (key == Qt::Key_F2 && mods == Qt::AltModifier) {
        guarded([this] { defineNewItem(); });
    } else if (key == Qt::Key_F9 && mods == Qt::ControlModifier && m_entryMode) {
        // The scheme and group discount keys work during entry. Outside it they match none of the
        // branches and go on to QWidget.
        guarded([this] { showScheme(); });
    } else if (key == Qt::Key_F12 && mods == Qt::ControlModifier && m_entryMode) {
        guarded([this] { toggleGroupDiscount(); });
    } else if (key == Qt::Key_F9 && mods == Qt::NoModifier) {
        m_tabs->setCurrentIndex(0);
    } else if (key == Qt::Key_F12 && mods == Qt::NoModifier) {
        m_tabs->setCurrentIndex(1);
        // The keyboard goes to the page's first box, also when the page was shown already.
        if (!m_otherPage->isAncestorOf(QApplication::focusWidget())) {
            // The focus chain is a ring, so the walk starts after the page and ends when it comes
            // round to it again. Boxes that are disabled, hidden or not reached by Tab are passed
            // over; with none left, the focus stays where it was.
            for (QWidget *w = m_otherPage->nextInFocusChain(); w != m_otherPage; w = w->nextInFocusChain()) {
                if (m_otherPage->isAncestorOf(w) && w->isEnabled() && w->isVisible() &&
                    (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
        }
    } else {
        done = false;
    }
    if (done)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Opens the vendor list on what was typed and takes code and name from the choice. Giving up the
// list empties both boxes and returns false, so a code cannot stay beside the name of another
// vendor. While a bill is just being looked at, no list opens.
bool PurchaseBillForm::checkVendor()
{
    if (!m_entryMode) return true;
    LookupRequest r = vendorLookup(m_vendorCode->text());
    r.callForm = this;
    r.retControl = m_vendorCode;
    const LookupResult chosen = openLookup(r);
    if (chosen.code.trimmed().isEmpty()) {
        m_vendorCode->clear();
        m_vendorName->clear();
        return false;
    }
    m_vendorCode->setText(chosen.code.trimmed());
    m_vendorName->setText(toText(chosen.values.value(QStringLiteral("name"))).trimmed());
    // The list may bring no "name" value; its description then serves as the name.
    if (m_vendorName->text().isEmpty()) m_vendorName->setText(chosen.description.trimmed());
    return true;
}

// Unlike checkVendor() this passes even when nothing was chosen: the box is then left empty and
// the answer is still true.
bool PurchaseBillForm::checkAccount()
{
    if (!m_entryMode) return true;
    LookupRequest r = purchaseAccountLookup(m_type.kind, m_account->text(), m_settings.anyPurchaseAccount);
    r.callForm = this;
    r.retControl = m_account;
    m_account->setText(openLookup(r).code.trimmed());
    return true;
}

// An empty message means that the date is accepted; otherwise the text is shown and the answer is
// false.
bool PurchaseBillForm::checkBillDate()
{
    const QString message = billDateRangeMessage(m_date->value().date());
    if (message.isEmpty()) return true;
    msgBox(message, MsgButtons::Ok);
    return false;
}

bool PurchaseBillForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // Keys pressed inside the grid of last rates do not close it, so the user can move about
        // in it.
        if (watched != m_lastRatesGrid) hideLastRate();
        // F2 in the vendor or the purchase account: that account's ledger.
        if ((watched == m_vendorCode || watched == m_account) &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2 &&
            (static_cast<QKeyEvent *>(event)->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            const QString code = static_cast<QLineEdit *>(watched)->text();
            guarded([&code] { openAccountLedger(code); });
            return true;
        }
        if (watched == m_editor->textEditor() && descriptionMacro(static_cast<QKeyEvent *>(event)))
            return true;
        if (watched == m_billNo) {
            // Stays false unless billNoKey() reports the key as used, and the key then takes its
            // normal way to the box.
            bool used = false;
            guarded([&] { used = billNoKey(static_cast<QKeyEvent *>(event)); });
            if (used) return true;
        }
    }
    // Not when the focus only comes back from a message or another window: that is no entering.
    if (event->type() == QEvent::FocusIn && m_entryMode) {
        // The reason is looked at because the focus also returns after a message or a change of
        // window, and the entry step would then run again for a box the user had not left.
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) exciseBoxEntered(watched);
    }
    // A new bill's GR date follows the bill date each time it is entered.
    if (watched == m_grDate && event->type() == QEvent::FocusIn && m_entryMode)
        m_grDate->setValue(m_date->value());
    if (watched == m_purchaseSerial && event->type() == QEvent::FocusIn) {
        QFont bold = m_purchaseSerial->font();
        bold.setBold(true);
        m_purchaseSerial->setFont(bold);
    }
    // An empty account field proposes the kind's default account when it is entered.
    if (watched == m_account && event->type() == QEvent::FocusIn && m_entryMode &&
        m_account->text().trimmed().isEmpty())
        m_account->setText(defaultPurchaseAccount(m_type.kind));
    return QWidget::eventFilter(watched, event);
}

// Closing is not refused here: the event is accepted whatever state the bill is in, and the form
// is deleted after that. The number has to go back before then.
void PurchaseBillForm::closeEvent(QCloseEvent *event)
{
    // A counter number this form took and did not save goes back to its counter.
    guarded([this] { giveBackNumber(); });
    saveGridLayoutOnClose(this);
    event->accept();
}

// Installs the two helper dialogs along with the form, since they are opened by form name and need
// their openers in place.
void installPurchaseBillOpener(Shell &window)
{
    installNewBillNoDialog();
    installCounterSeriesDialog();
    installBillFormOpener(kPurchaseBillForm, [&window](const BillFormRequest &r) {
        auto *form = new PurchaseBillForm;
        form->setRequest(r.properties);
        window.showChild(form);
        // Starts as false, so a load that breaks off before giving its answer is treated like a
        // refusal. close() deletes the form, which is why the function returns at once and does
        // not go on to set the focus.
        bool loaded = false;
        guarded([form, &loaded] { loaded = form->load(); });
        if (!loaded) {
            form->close();
            return;
        }
        focusFirstControl(form);
    });
}

// The menu command opens the form as a plain purchase. Its empty bill number makes load() skip the
// loading of a bill, and "fromledger" false leaves the buttons for adding, stepping and listing
// enabled.
void registerPurchaseCommands(Shell &window)
{
    window.setCommand(QStringLiteral("mnupurchase"), [] {
        guarded([] {
            showNotices(openBillForm({kPurchaseBillForm,
                                      {{QStringLiteral("ftype"), QStringLiteral("PURC")},
                                       {QStringLiteral("tc"), QStringLiteral("PU")},
                                       {QStringLiteral("fromledger"), false},
                                       {QStringLiteral("chkrec"), true},
                                       {QStringLiteral("billno"), QString()},
                                       {QStringLiteral("LASTSERIES"), QString()}}}));
        });
    });
}

} // namespace drav
