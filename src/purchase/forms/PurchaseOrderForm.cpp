/*
 * Runs the purchase order screen, which browses stored orders and takes new or changed ones. Two
 * modes share the same boxes and grid: browsing, with the fields disabled, and entering, with OK
 * and Cancel shown. Loading copies a stored order into the controls, and saving gathers the
 * controls back into a record that goes to the order store. Cell edits, removed lines and a
 * changed tax percentage lead to a recount of the totals. Add and Edit remember the order that was
 * shown, so Cancel can bring it back, and a flag tells the save whether the order is new.
 */
#include "purchase/forms/PurchaseOrderForm.h"

#include "billing/forms/SmallBillDialogs.h"
#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/TagMemo.h"
#include "core/model/GridModel.h"
#include "core/picklist/LookupCore.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/wiring/Shell.h"
#include "masters/forms/ZeroQtyAsk.h"
#include "masters/stock/ZeroQuantity.h"
#include "purchase/forms/PendingOrderReportForm.h"
#include "purchase/forms/ReorderListForm.h"
#include "purchase/forms/VendorRateForm.h"
#include "purchase/orders/OrderPrintDoor.h"
#include "purchase/orders/VendorRates.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OverlongRefusal.h"
#include "ui/keyboard/SaveCommand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace drav {

namespace {

// Grid columns by position. The captions, the widths and the cell editor's list in buildControls
// follow this same order, so a column added or moved here has to be added or moved in all three.
// ColCount stays last, as it serves as the number of columns.
enum Col { Icode, Desc, Qty, FreeQty, Rate, Amt, ColCount };

QLineEdit *textBox(const char *name, QWidget *parent, bool readOnly = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

// The object name is more than a label: ok() and saveTypedChanges() find the Cancel and OK buttons
// by it through findChild, so renaming one here means renaming it there. An ampersand in the
// caption marks the Alt key letter.
QPushButton *button(const char *name, const char *caption, QWidget *parent, QLayout *into)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    into->addWidget(b);
    return b;
}

} // namespace

// The controls must exist before the rest can run. Browsing mode is set before the first order is
// loaded, and when there is no first order the boxes simply stay blank. The saved grid layout is
// loaded before the columns are widened to their headings, so the widening works on the restored
// layout and is not overwritten by it.
PurchaseOrderForm::PurchaseOrderForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPurOrd"));
    setWindowTitle(QStringLiteral("Purchase Order"));
    buildControls();
    new FormKeys(this);
    setEntering(false);
    if (const QString first = firstPurchaseOrderNo(); !first.isEmpty()) loadOrder(first);
    setFocusIfEnabled(m_add);
    loadGridLayout(this);
    m_grid->widenToHeadings();
}

void PurchaseOrderForm::buildControls()
{
    auto *top = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    m_vendorCode = textBox("cno", this);
    m_vendorName = textBox("cname", this);
    m_orderNo = textBox("bno", this);
    fitToColumn(m_orderNo, QStringLiteral("orderm"), QStringLiteral("billno"));
    fitToColumn(m_vendorName, QStringLiteral("orderm"), QStringLiteral("name"));
    // The order number is never typed. setEntering() leaves this box out of its list, so it stays
    // disabled in both modes, and its text comes from loadOrder() or is emptied by addOrder().
    m_orderNo->setEnabled(false);
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("zqStoredate"));
    m_delivery = new DateBox(this);
    m_delivery->setObjectName(QStringLiteral("dtofdeliver"));
    m_final = new QCheckBox(QStringLiteral("Is order finalized"), this);
    m_final->setObjectName(QStringLiteral("chkisfinalized"));
    head->addWidget(new QLabel(QStringLiteral("Order SNo:"), this), 0, 0);
    head->addWidget(m_orderNo, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Date"), this), 0, 2);
    head->addWidget(m_date, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("Vendor Account:"), this), 1, 0);
    head->addWidget(m_vendorCode, 1, 1);
    head->addWidget(m_vendorName, 1, 2, 1, 2);
    head->addWidget(new QLabel(QStringLiteral("Date of Delivery"), this), 2, 0);
    head->addWidget(m_delivery, 2, 1);
    head->addWidget(m_final, 2, 2, 1, 2);
    top->addLayout(head);
    // Enter walks the head as it is shown (the boxes were made in another order): number, date, vendor,
    // delivery.
    setTabOrder(m_orderNo, m_date);
    setTabOrder(m_date, m_vendorCode);
    setTabOrder(m_vendorCode, m_vendorName);
    setTabOrder(m_vendorName, m_delivery);
    setTabOrder(m_delivery, m_final);

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    // The tag identifies this grid's layout: the restore button passes it to resetGridLayout().
    m_grid->setTag(QStringLiteral("FRMPURORD_") + QString::fromLatin1(kPurchaseOrderTc));
    top->addWidget(m_grid, 1);
    m_grid->setCols(ColCount);
    m_grid->setFixedCols(0);
    // Row 0 holds the headings and row 1 is the first, still blank, order line. Loops over the
    // order's lines therefore start at row 1.
    m_grid->setRows(2);
    m_grid->setFixedRows(1);
    const QStringList captions = {"Item Code", "Description", "Qty", "Scheme Qty (Pcs)", "Rate", "Amount"};
    const int widths[] = {1200, 4000, 1100, 1400, 1200, 1400};
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setTextMatrix(0, c, captions[c]);
        m_grid->setColWidth(c, widths[c]);
    }
    // One entry for each column, in the order of Col. The amount is closed to typing because
    // refreshRow() works it out from quantity and rate.
    m_cells = new CellEditor(*m_grid,
                             {{.key = QStringLiteral("icode")},
                              // The item's name, written by the item check: the code leads to the quantity.
                              {.key = QStringLiteral("desc"), .enabled = false, .stops = false},
                              {.key = QStringLiteral("qty"), .type = u'N'},
                              {.key = QStringLiteral("FreeItemQty"), .type = u'N'},
                              {.key = QStringLiteral("rate"), .type = u'N'},
                              {.key = QStringLiteral("amt"), .type = u'N', .enabled = false, .stops = false}},
                             this);
    m_zeroYes = new ZeroQtyYes(m_grid->gridModel(), Icode, Qty, m_cells);
    // Only the item code is checked here; a value in another column is accepted as it is.
    // checkItem() may rewrite the text, for it gets it by reference.
    m_cells->setValid(
        [this](int row, int col, QString &text) { return col != Icode || checkItem(row, text); });
    connect(m_cells, &CellEditor::rowRefreshed, this, [this](int row) { refreshRow(row); });
    // newLine() goes first, so that enterQueuedItem() starts with the fresh line already current.
    connect(m_cells, &CellEditor::rowDone, this, [this](int) {
        newLine();
        guarded([this] { enterQueuedItem(); });
    });
    // A removed line takes its quantity and amount with it, so the totals are counted again from
    // the lines that remain.
    connect(m_cells, &CellEditor::lineRemoved, this, [this](int) { recompute(); });

    auto *tax = new QHBoxLayout;
    m_taxCategory = textBox("tsaletaxcatg", this);
    m_taxPercent = new NumberBox(this);
    m_taxPercent->setObjectName(QStringLiteral("tstaxperc"));
    m_taxPercent->setDecimalPlaces(2);
    m_taxAmount = textBox("tstaxamt", this, true);
    m_taxForms = new QComboBox(this);
    m_taxForms->setObjectName(QStringLiteral("tagform"));
    m_gross = textBox("tamt", this, true);
    m_net = textBox("tnet", this, true);
    m_totalQty = textBox("totqty", this, true);
    for (const auto &[text, w] :
         std::initializer_list<std::pair<const char *, QWidget *>>{{"Sale Tax Category", m_taxCategory},
                                                                   {"Against Form", m_taxForms},
                                                                   {"%", m_taxPercent},
                                                                   {"Sales Tax", m_taxAmount},
                                                                   {"Total qty ", m_totalQty},
                                                                   {"Gross Total", m_gross},
                                                                   {"Net Total", m_net}}) {
        tax->addWidget(new QLabel(QString::fromLatin1(text), this));
        tax->addWidget(w);
    }
    // As shown, not as made: the form before the percentage.
    setTabOrder(m_taxCategory, m_taxForms);
    setTabOrder(m_taxForms, m_taxPercent);
    m_addRow = new QPushButton(QStringLiteral("&Add"), this);
    m_addRow->setObjectName(QStringLiteral("add"));
    tax->addWidget(m_addRow);
    top->addLayout(tax);

    m_browse = new QWidget(this);
    auto *browse = new QHBoxLayout(m_browse);
    QPushButton *preview = button("Command1", " &Preview", m_browse, browse);
    QPushButton *print = button("mdprint", "P&rint", m_browse, browse);
    m_add = button("CMDADD", "&Add", m_browse, browse);
    QPushButton *back = button("CMDBack", "&Back", m_browse, browse);
    QPushButton *next = button("CMDNext", "&Next", m_browse, browse);
    QPushButton *edit = button("CMDEdit", "&Edit", m_browse, browse);
    QPushButton *list = button("CMDList", "&List", m_browse, browse);
    QPushButton *exit = button("CMDExit", "E&xit", m_browse, browse);
    m_enter = new QWidget(this);
    auto *enter = new QHBoxLayout(m_enter);
    QPushButton *okButton = button("CMDOK", "&OK", m_enter, enter);
    QPushButton *cancel = button("CMDCancel", "&Cancel", m_enter, enter);
    top->addWidget(m_browse);
    top->addWidget(m_enter);
    auto *bottom = new QHBoxLayout;
    QPushButton *saveLayout = button("cmdSaveLAyout", "LayOut Setting", this, bottom);
    QPushButton *restoreLayout = button("cmdresstoredefault", "Restore Default Settings", this, bottom);
    bottom->addStretch();
    top->addLayout(bottom);
    top->addWidget(new QLabel(QStringLiteral("F6: Delete Row"), this));

    FieldCheck::install(m_vendorCode, [this] { return checkVendor(); });
    FieldCheck::install(m_taxCategory, [this] { return checkTaxCategory(); });
    // The shortcut works only while the focus is inside this form. The menu command opens a new
    // form each time, and with a window-wide shortcut two forms in one window would make the key
    // ambiguous, in which case Qt activates neither in the normal way. The F8 shortcut below
    // follows the same rule.
    auto *narration =
        new QShortcut(QKeySequence(Qt::Key_F7), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(narration, &QShortcut::activated, this, [this] { guarded([this] { editNarration(); }); });
    top->addWidget(new QLabel(QStringLiteral("F7: Narration"), this));
    auto *reorder =
        new QShortcut(QKeySequence(Qt::Key_F8), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(reorder, &QShortcut::activated, this, [this] { guarded([this] { addItemsBelowReorder(); }); });
    top->addWidget(new QLabel(QStringLiteral("F8: Show Items below Reorder "), this));
    connect(m_taxPercent, &QLineEdit::textChanged, this, [this] { recompute(); });
    connect(m_add, &QPushButton::clicked, this, [this] { guarded([this] { addOrder(); }); });
    connect(m_addRow, &QPushButton::clicked, this, [this] { guarded([this] { addRow(); }); });
    connect(preview, &QPushButton::clicked, this, [this] { guarded([this] { printShown(true); }); });
    connect(print, &QPushButton::clicked, this, [this] { guarded([this] { printShown(false); }); });
    connect(saveLayout, &QPushButton::clicked, this, [this] {
        guarded([this] {
            saveGridLayout(this);
            msgBox(QStringLiteral("Layout Setting is Saved"));
        });
    });
    connect(restoreLayout, &QPushButton::clicked, this,
            [this] { guarded([this] { resetGridLayout(m_grid->tag()); }); });
    connect(edit, &QPushButton::clicked, this, [this] { guarded([this] { editOrder(); }); });
    connect(back, &QPushButton::clicked, this, [this] { guarded([this] { move(false); }); });
    connect(next, &QPushButton::clicked, this, [this] { guarded([this] { move(true); }); });
    connect(list, &QPushButton::clicked, this, [this] { guarded([this] { listOrders(); }); });
    connect(exit, &QPushButton::clicked, this, [this] { window()->close(); });
    // OK reached from the vendor's box opens no list of it (a save command's button): an emptied one is
    // refused by the save in words.
    new SaveCommand(this, okButton, [this] { return ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { guarded([this] { cancelEntry(); }); });
}

// The mode has no flag of its own: it is read from whether the OK and Cancel strip is shown.
// isVisibleTo() asks about the strip relative to this form, so the answer is right even while the
// form itself is not yet on screen or is hidden, where isVisible() would say false.
bool PurchaseOrderForm::isEntering() const
{
    return m_enter->isVisibleTo(this);
}

// Switches the mode. Exactly one of the two button strips is shown, and isEntering() reads its
// answer from that. Call it with true before giving a field the focus, since a disabled widget
// does not accept it.
void PurchaseOrderForm::setEntering(bool entering)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_date, m_vendorCode, m_vendorName, m_delivery, m_grid,
                                                       m_final, m_taxCategory, m_taxPercent, m_addRow})
        w->setEnabled(entering);
    m_browse->setVisible(!entering);
    m_enter->setVisible(entering);
}

// Shrinking to the heading row drops all the lines with their text; growing back to two rows gives
// one blank line to write in. Setting two rows at once would keep the contents of row 1.
void PurchaseOrderForm::clearLines()
{
    m_grid->setRows(1);
    m_grid->setRows(2);
}

// Shows a stored order and returns false when there is none with that number. In that case the
// boxes keep what they held, but the adding flag is already off. The gross, tax and net are shown
// as stored, not worked out again from the lines.
bool PurchaseOrderForm::loadOrder(const QString &billno)
{
    const auto order = loadPurchaseOrder(billno);
    m_adding = false;
    if (!order) return false;
    m_orderNo->setText(order->billno);
    m_vendorCode->setText(order->acode);
    m_vendorName->setText(order->name);
    m_date->setValue(order->odate);
    m_final->setChecked(order->isFinal);
    m_narration = order->billdesc;
    m_taxCategory->setText(order->taxhead);
    // A changed percentage runs recompute(), and at this point the grid still holds the lines of
    // the order shown before. Blocking the signal keeps those lines from being totalled with the
    // new order's percentage.
    m_taxPercent->blockSignals(true);
    m_taxPercent->setValue(order->staxp);
    m_taxPercent->blockSignals(false);
    clearLines();
    // Each line is written into the last row, then a new blank row is added below it. With two
    // lines, the first goes to row 1 and the grid grows to 3 rows, the second goes to row 2 and it
    // grows to 4, which leaves row 3 blank for further entry.
    for (const PurchaseOrderLine &l : order->lines) {
        const int row = m_grid->rows() - 1;
        m_grid->setTextMatrix(row, Icode, l.icode);
        m_grid->setTextMatrix(row, Desc, l.descr);
        m_grid->setTextMatrix(row, Qty, plainNumber(l.qty));
        m_grid->setTextMatrix(row, FreeQty, plainNumber(l.freeQty));
        m_grid->setTextMatrix(row, Rate, fmtMask(l.rate, u"#########0.00"));
        m_grid->setTextMatrix(row, Amt, fmtMask(l.amt, u"#########0.00"));
        m_grid->setRows(m_grid->rows() + 1);
    }
    m_gross->setText(fmtAmount(order->amt, {.showZero = true}));
    m_net->setText(fmtAmount(order->ramt, {.showZero = true}));
    m_taxAmount->setText(plainNumber(order->staxamt));
    return true;
}

// Gathers the controls into a record without changing them. The tax amount is read from its box,
// so recompute() should have run after the last change; ok() calls it just before saving for this
// reason.
PurchaseOrder PurchaseOrderForm::currentOrder() const
{
    PurchaseOrder o;
    o.billno = m_orderNo->text().trimmed();
    o.acode = m_vendorCode->text().trimmed();
    o.name = m_vendorName->text();
    o.odate = m_date->value().date();
    o.isFinal = m_final->isChecked();
    o.billdesc = m_narration;
    o.taxhead = m_taxCategory->text().trimmed();
    o.staxp = m_taxPercent->value();
    // Blank rows are taken along too, as lines with an empty item code. Code that uses the result
    // has to allow for them, as hasTypedChanges() does.
    for (int r = 1; r < m_grid->rows(); ++r)
        o.lines.append({.icode = m_grid->textMatrix(r, Icode).trimmed(),
                        .descr = m_grid->textMatrix(r, Desc),
                        .qty = toNumber(m_grid->textMatrix(r, Qty)),
                        .freeQty = toNumber(m_grid->textMatrix(r, FreeQty)),
                        .rate = toNumber(m_grid->textMatrix(r, Rate)),
                        .amt = toNumber(m_grid->textMatrix(r, Amt))});
    // Only the gross is used from these totals. The tax comes from the box, where recompute() has
    // put it under the rounding setting, so the stored net agrees with the tax on screen: a gross
    // of 1000 with 50 in the tax box gives a net of 1050.
    const OrderTotals t = orderTotals(o.lines, o.staxp, false);
    o.amt = t.gross;
    o.staxamt = toNumber(m_taxAmount->text());
    o.ramt = o.amt + o.staxamt;
    return o;
}

void PurchaseOrderForm::addOrder()
{
    if (const QString refusal = purchaseOrderRightRefusal(true); !refusal.isEmpty()) {
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    m_adding = true;
    // Taken before the boxes are cleared below, because cancelEntry() needs this number to show
    // the former order again.
    m_lastBillNo = m_orderNo->text().trimmed();
    clearLines();
    setEntering(true);
    for (QLineEdit *e :
         {m_orderNo, m_vendorCode, m_vendorName, m_taxCategory, m_taxAmount, m_gross, m_net, m_totalQty})
        e->clear();
    m_taxPercent->setValue(0);
    m_final->setChecked(false);
    m_narration.clear();
    m_date->setValue(QDateTime::currentDateTime());
    m_delivery->setValue(QDateTime::currentDateTime());
    // Needed even though the percentage box triggers a recount: if it already showed zero its text
    // does not change, no signal comes, and the total boxes just cleared would stay blank.
    recompute();
    m_grid->setCurrent(1, Icode);
    m_date->setFocus();
}

void PurchaseOrderForm::editOrder()
{
    if (const QString refusal = purchaseOrderRightRefusal(false); !refusal.isEmpty()) {
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // The order is read again from the store, so that editing starts from its present contents and
    // not from those read when it was first shown.
    loadOrder(m_orderNo->text().trimmed());
    m_lastBillNo = m_orderNo->text().trimmed();
    setEntering(true);
    m_adding = false;
    m_grid->setCurrent(1, Icode);
    m_date->setFocus();
}

// Drops the entry by going back to browsing and reloading the order remembered by addOrder() or
// editOrder(). If no number was remembered, nothing is reloaded. The focus goes to Add last, once
// its strip is visible again.
void PurchaseOrderForm::cancelEntry()
{
    setEntering(false);
    m_adding = false;
    if (!m_lastBillNo.isEmpty()) loadOrder(m_lastBillNo);
    setFocusIfEnabled(m_add);
}

// An empty answer means there is no order on that side; the shown order then stays and a message
// says which end was reached.
void PurchaseOrderForm::move(bool next)
{
    const QString found = neighbourPurchaseOrderNo(m_orderNo->text(), next);
    if (found.isEmpty()) {
        msgBox(next ? QStringLiteral("This is the last record") : QStringLiteral("This is the first record"),
               MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    loadOrder(found);
}

void PurchaseOrderForm::listOrders()
{
    LookupRequest req;
    req.keyColumn = QStringLiteral("billno");
    req.table = QStringLiteral("orderm");
    req.listQuery =
        QStringLiteral("select billno,name,odate,ramt as NetAmt,amt as BillAmt from orderm where tc=?");
    // Fills the placeholder in the query above, which limits the list to orders of this form's
    // type.
    req.listParams = {QString::fromLatin1(kPurchaseOrderTc)};
    req.sortColumn = QStringLiteral("billno");
    req.orders = QStringLiteral("billno`StoreDate");
    req.caption = QStringLiteral("Select order...");
    req.tagName = QStringLiteral("frmpobnokdn");
    req.callForm = this;
    const QString chosen = openLookup(req).code.trimmed();
    if (!chosen.isEmpty()) loadOrder(chosen);
}

// Tells whether there is an entry that could be lost. A cell still open for typing counts at once,
// whatever it holds. Otherwise at least one line must have an item code: a vendor or a date alone
// does not count, while an order opened by Edit counts as soon as it has an item, changed or not.
bool PurchaseOrderForm::hasTypedChanges() const
{
    if (!isEntering()) return false;
    if (m_grid->activeEditor()) return true;
    const PurchaseOrder o = currentOrder();
    return std::any_of(o.lines.cbegin(), o.lines.cend(),
                       [](const PurchaseOrderLine &l) { return !l.icode.isEmpty(); });
}

// Goes through the command of the OK button instead of calling ok() directly, so the value still
// being typed is taken first, just as when the button is pressed.
bool PurchaseOrderForm::saveTypedChanges()
{
    return SaveCommand::ofButton(findChild<QPushButton *>(QStringLiteral("CMDOK")))->run();
}

// Returns true only after the order has been saved. The checks come before the save, and each
// refusal returns false with the form still in entering mode, so the user can correct the entry
// and try again.
bool PurchaseOrderForm::ok()
{
    // The value still being typed was taken by OK's command as Enter takes it, or the save refused in words.
    recompute();
    if (refuseOverlongBox(this, findChild<QPushButton *>(QStringLiteral("CMDCancel")))) return false;
    if (narrationRefused(m_narration, kOrderNarration)) {
        editNarration();
        return false;
    }
    if (!askZeroQtyLines(*m_zeroYes, *m_grid, Qty)) return false;
    OrderSaveOutcome out;
    try {
        out = savePurchaseOrder(currentOrder(), m_adding);
    } catch (const AppError &e) {
        // Nothing of the save remains; the entry stays on screen to be saved again.
        msgBox(QStringLiteral("Error inside saving orderm ") + e.message() + QLatin1Char(' ') +
               QString::number(e.number()));
        out.refusal = QStringLiteral("Bill Not saved");
    }
    if (!out.saved) {
        msgBox(out.refusal, MsgButtons::Ok, MsgIcon::Critical);
        // The field to return to is chosen by the opening words of the refusal. If that wording
        // changes where the refusal is made, this test must change with it, or a missing vendor
        // would send the focus to the grid.
        if (out.refusal.startsWith(QStringLiteral("Cannot leave the client")))
            m_vendorCode->setFocus();
        else
            m_grid->setFocus();
        return false;
    }
    // The number saved under, which another PC's save may have moved past the one proposed at Add.
    msgBox(QStringLiteral("Saved successfully as No. ") + out.billno, MsgButtons::Ok, MsgIcon::Information);
    setEntering(false);
    // Shows the order as it was stored, under the number it received, and turns the adding flag
    // off.
    loadOrder(out.billno);
    setFocusIfEnabled(m_add);
    return true;
}

// Replaces the typed code with the one chosen in the lookup and fills in the name. It always
// returns true, so it never refuses the field; an empty answer empties the code and leaves the
// name alone. While browsing it does nothing.
bool PurchaseOrderForm::checkVendor()
{
    if (!isEntering()) return true;
    LookupRequest req;
    req.value = m_vendorCode->text().trimmed();
    req.keyColumn = QStringLiteral("CODE");
    req.table = QStringLiteral("client");
    req.listQuery = QStringLiteral("select code,name,grp,balance,category from client");
    req.sortColumn = QStringLiteral("NAME");
    req.orders = QStringLiteral("CODE`NAME");
    req.caption = QStringLiteral("Search form");
    req.callForm = this;
    const LookupResult r = openLookup(req);
    m_vendorCode->setText(r.code.trimmed());
    if (!r.code.trimmed().isEmpty()) {
        const QString name = getCodeField(r.code.trimmed(), QStringLiteral("client"), QStringLiteral("name"));
        // A vendor without a name is shown by its code, so the name box is not left blank.
        m_vendorName->setText(name.isEmpty() ? r.code.trimmed() : name);
    }
    return true;
}

bool PurchaseOrderForm::checkTaxCategory()
{
    if (!isEntering()) return true;
    LookupRequest req;
    req.value = m_taxCategory->text().trimmed();
    req.keyColumn = QStringLiteral("CODE");
    req.table = QStringLiteral("STAX");
    req.listQuery = QStringLiteral("select * from stax");
    req.sortColumn = QStringLiteral("NAME");
    req.orders = QStringLiteral("CODE`NAME");
    req.caption = QStringLiteral("Choose Sale Tax Type ");
    req.callForm = this;
    const QString code = openLookup(req).code.trimmed();
    m_taxCategory->setText(code);
    // An empty category is a valid "no tax".
    const double percent =
        code.isEmpty() ? 0 : toNumber(getCodeField(code, QStringLiteral("STAX"), QStringLiteral("tax")));
    m_taxPercent->setValue(percent);
    // The percentage box reports only a change of its text. When the new category has the same
    // percentage as the old one, this call is what brings the totals up to date.
    recompute();
    listTaxForms(code);
    return true;
}

// Turns the typed text into an item code and fills the line from it. Blank text is accepted
// without touching the line; if no item is picked, the text is emptied and the check fails. The
// rate depends on the vendor code in the head at this moment, so the vendor should be chosen
// before the items.
bool PurchaseOrderForm::checkItem(int row, QString &text)
{
    if (text.trimmed().isEmpty()) return true;
    const QString code = pickItem(text.trimmed());
    text = code;
    if (code.isEmpty()) return false;
    // Another item on the line starts it afresh: its own name, the vendor's rate, no quantity yet.
    const bool replaced = code.compare(m_grid->textMatrix(row, Icode).trimmed(), Qt::CaseInsensitive) != 0;
    if (replaced || m_grid->textMatrix(row, Desc).trimmed().isEmpty())
        m_grid->setTextMatrix(row, Desc, getCodeField(code, QStringLiteral("item"), QStringLiteral("name")));
    if (replaced || toNumber(m_grid->textMatrix(row, Rate)) == 0)
        m_grid->setTextMatrix(row, Rate,
                              fmtMask(getVendorItemRate(m_vendorCode->text(), code), u"#########0.00"));
    // A line that was blank also counts as replaced, but it has no old figures to reset. Its
    // amount stays blank until refreshRow() fills it, and recompute() skips it until then.
    if (replaced && !m_grid->textMatrix(row, Icode).trimmed().isEmpty())
        for (int col : {Qty, Amt})
            m_grid->setTextMatrix(row, col, QStringLiteral("0"));
    return true;
}

// Works out the line's amount before the totals, since recompute() adds up what the amount column
// shows. A row without an item gets no amount.
void PurchaseOrderForm::refreshRow(int row)
{
    if (!m_grid->textMatrix(row, Icode).trimmed().isEmpty())
        m_grid->setTextMatrix(row, Amt,
                              orderLineAmountText(toNumber(m_grid->textMatrix(row, Qty)),
                                                  toNumber(m_grid->textMatrix(row, Rate))));
    recompute();
}

void PurchaseOrderForm::recompute()
{
    QList<PurchaseOrderLine> lines;
    for (int r = 1; r < m_grid->rows(); ++r) {
        // A row with a blank amount is not yet an order line, like the empty one kept at the end
        // for entry. An amount of 0 is not blank, so such a line is still counted with its
        // quantity.
        if (m_grid->textMatrix(r, Amt).trimmed().isEmpty()) continue;
        lines.append({.icode = m_grid->textMatrix(r, Icode),
                      .qty = toNumber(m_grid->textMatrix(r, Qty)),
                      .amt = toNumber(m_grid->textMatrix(r, Amt))});
    }
    // The setting is read on each recount, so a change to it takes effect at the next one.
    const bool roundTax = roundSaleTax();
    const OrderTotals t = orderTotals(lines, m_taxPercent->value(), roundTax);
    m_gross->setText(fmtAmount(t.gross, {.showZero = true}));
    m_totalQty->setText(plainNumber(t.qty));
    m_taxAmount->setText(t.taxText);
    m_net->setText(fmtAmount(t.net, {.showZero = true}));
}

void PurchaseOrderForm::editNarration()
{
    // Shown, not changed, while the order is only browsed.
    if (const auto text = askNarration(m_narration, this, isEntering(), kOrderNarration)) m_narration = *text;
}

void PurchaseOrderForm::addItemsBelowReorder()
{
    // F8 also reaches the form while an order is only browsed. The grid is disabled then, and
    // lines must not be added to it.
    if (!m_grid->isEnabled()) return;
    ReorderListForm dlg(this);
    showModal(&dlg);
    // Each chosen item becomes a line at the end of the order.
    for (const ReorderChoice &c : dlg.chosen()) {
        // The last row is used if it has no item yet, otherwise a row is added. With one blank
        // row, the first choice fills row 1; the second finds it taken and goes to a new row 2. No
        // blank row is left after the last choice; newLine() adds one when it is needed.
        int row = m_grid->rows() - 1;
        if (!m_grid->textMatrix(row, Icode).trimmed().isEmpty()) {
            m_grid->setRows(m_grid->rows() + 1);
            ++row;
        }
        m_grid->setTextMatrix(row, Icode, c.icode);
        m_grid->setTextMatrix(row, Desc, c.name);
        m_grid->setTextMatrix(row, Qty, plainNumber(c.qty));
        m_grid->setTextMatrix(row, Rate, fmtMask(c.rate, u"#########0.00"));
        refreshRow(row);
    }
}

void PurchaseOrderForm::newLine()
{
    // The row has to exist before it can be made current, so the grid grows first when the cursor
    // is on the last line. From any other line the cursor just moves down to the next one.
    if (m_grid->row() == m_grid->rows() - 1) m_grid->setRows(m_grid->rows() + 1);
    m_grid->setCurrent(m_grid->row() + 1, Icode);
    m_grid->setFocus();
}

// Ties the menu commands to the purchase forms. Each use creates a new form and hands it to the
// shell. The commands keep a reference to the shell, so they must not be run after it is gone.
void registerPurchaseOrderCommands(Shell &window)
{
    window.setCommand(QStringLiteral("mnupurchaseorder"),
                      [&window] { guarded([&window] { window.showChild(new PurchaseOrderForm); }); });
    window.setCommand(QStringLiteral("mnuVendorwiseitemreport"),
                      [&window] { guarded([&window] { window.showChild(new VendorRateForm); }); });
    window.setCommand(QStringLiteral("mnuPenOrdRep"),
                      [&window] { guarded([&window] { window.showChild(new PendingOrderReportForm); }); });
}

} // namespace drav
