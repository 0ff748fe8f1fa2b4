/*
 * Lets the user choose a cancelled bill, mark lines of it in a grid and take them away as
 * BillItemRow records. checkBillNo offers the cancelled bills in a lookup, showBill locks the
 * chosen number and has loadGrid read its rows, and a mark is a "*" in the Mark column. confirm
 * adds the marked rows to coll and accepts the dialog; the caller reads coll once the dialog has
 * closed. The rows are kept nowhere but in the grid, so the records are rebuilt from the text of
 * its cells.
 */
#include "billing/forms/CancelledBillSelectForm.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

struct ColumnDef {
    const char *caption;
    int width; // twips; 0: the grid's default
    // The billtr column the cell is read from; empty for Mark, which exists only in the grid.
    const char *source;
    char kind; // 'T' text, 'N' number, 'D' date
};

// The order has to match the column constants (Icode, Name and so on) by which the form addresses
// cells. Mark must stay last, because loadGrid reads a source column for each index below it.
const ColumnDef kColumns[] = {
    {"Item Code", 1500, "icode", 'T'},
    {"Item Name", 4000, "desc", 'T'},
    {"Batch No", 1500, "codefld1", 'T'},
    {"Expiry Date", 1500, "expdt", 'D'},
    {"MRP/Pack", 1000, "rpack", 'N'},
    {"Packing", 1000, "packing", 'N'},
    {"Qty", 1000, "OrgQty", 'N'},
    {"Rate", 0, "rate", 'N'},
    {"Discount %", 1000, "Discp", 'N'},
    {"Amount", 1000, "OrgAmt", 'N'},
    {"Tax %", 1000, "taxp", 'N'},
    {"Amt After Tax", 1000, "OrgAmtAfterTax", 'N'},
    {"Mark", 500, "", 'T'},
};

// Writes the expiry cell and parses it again in rowRecord, so both directions depend on this one
// pattern: 5 March 2024 is "05/03/2024".
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// A stored value as its cell shows it; empty for Null.
QString cellText(const QVariant &v, char kind)
{
    if (v.isNull()) return {};
    if (kind == 'D') return toDateTime(v).toString(kDateFormat);
    // Fifteen significant digits keep the value accurate for rowRecord, which reads it back from
    // the cell; 12.50 becomes "12.5".
    if (kind == 'N') return QString::number(toNumber(v), 'g', 15);
    return toText(v).trimmed();
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

CancelledBillSelectForm::CancelledBillSelectForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmcimpancelledBill"));
    setWindowTitle(QStringLiteral("Import Items from Cancelled Bill"));
    auto *top = new QVBoxLayout(this);
    auto *pick = new QHBoxLayout;
    pick->addWidget(new QLabel(QStringLiteral("Cancelled Billno"), this));
    m_billNo = new QLineEdit(this);
    m_billNo->setObjectName(QStringLiteral("txtbillno"));
    fitToColumn(m_billNo, QStringLiteral("bill"), QStringLiteral("billno"));
    pick->addWidget(m_billNo);
    m_show = button(QStringLiteral("cmdShow"), QStringLiteral("&Show"), this);
    pick->addWidget(m_show);
    top->addLayout(pick);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid);
    auto *buttons = new QHBoxLayout;
    m_selectAll = button(QStringLiteral("cmdSellAll"), QStringLiteral("Select &All"), this);
    m_unselectAll = button(QStringLiteral("Command1"), QStringLiteral("&Un Select All"), this);
    m_ok = button(QStringLiteral("cmdOK"), QStringLiteral("&OK"), this);
    m_cancel = button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    for (QPushButton *b : {m_selectAll, m_unselectAll, m_ok, m_cancel})
        buttons->addWidget(b);
    buttons->addWidget(new QLabel(QStringLiteral("Save=F5, Cancel=ESC"), this));
    top->addLayout(buttons);
    // Enter moves on from the bill number (Enter as Tab); it never presses a button of its own accord.
    for (QPushButton *b : {m_show, m_selectAll, m_unselectAll, m_ok, m_cancel})
        b->setAutoDefault(false);
    new FormKeys(this);
    // Without this, leaving the bill number box by pressing Cancel would run its check and could
    // open the lookup on the way out.
    FieldCheck::setCausesValidation(m_cancel, false);

    connect(m_show, &QPushButton::clicked, this, &CancelledBillSelectForm::showBill);
    connect(m_selectAll, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(m_unselectAll, &QPushButton::clicked, this, [this] { markAll(false); });
    connect(m_ok, &QPushButton::clicked, this, &CancelledBillSelectForm::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key == 27) return reject(); // the grid keeps its keys: Esc cancels the form from it too
        if (key == 13) {
            // Enter toggles the current row and steps down one, so pressing it repeatedly marks
            // consecutive lines. On the last row the selection stays where it is.
            const int row = m_grid->row();
            toggleMark(row);
            if (row < m_grid->rows() - 1) m_grid->setCurrent(row + 1, 0);
        }
        if (singleSelection) confirm();
    });
    connect(m_grid, &Grid::dblClick, this, [this] {
        toggleMark(m_grid->row());
        m_grid->setCol(0);
        if (singleSelection) confirm();
    });
    FieldCheck::install(m_billNo, [this] { return checkBillNo(); });
    // The columns must exist before any cell is written. The bill number is still empty at this
    // point, so loadGrid only sets the query and returns.
    buildGrid();
    loadGrid();
}

void CancelledBillSelectForm::buildGrid()
{
    m_grid->setCols(ColumnCount);
    m_grid->setFixedRows(1);
    // One heading row and one blank row. The blank row has no item code, so it cannot be marked.
    m_grid->setRows(2);
    for (int c = 0; c < ColumnCount; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(kColumns[c].caption));
        if (kColumns[c].width > 0) m_grid->setColWidth(c, kColumns[c].width);
    }
}

// Uses the typed text as the starting value of the lookup and puts the code it returns into the
// box. The answer is true whatever was chosen, so this check does not refuse a value.
bool CancelledBillSelectForm::checkBillNo()
{
    guarded([&] {
        LookupRequest r;
        r.value = m_billNo->text();
        r.keyColumn = QStringLiteral("Billno");
        r.table = QStringLiteral("Bill");
        r.listQuery = QStringLiteral("SELECT * FROM bill WHERE tc = 'SA' AND CancelBill = 1");
        r.sortColumn = QStringLiteral("Billno");
        // The table has no columns of the names the list once showed; these are the ones it holds.
        r.orders = QStringLiteral("billno`partyname`date");
        // Repeats the condition of listQuery; the two have to change together, or the list and the
        // check of a typed number could disagree about which bills qualify.
        r.extraCondition = QStringLiteral("tc = 'SA' AND CancelBill = 1");
        r.caption = QStringLiteral("Search from Cancelled Bills");
        r.callForm = this;
        r.retControl = m_billNo;
        m_billNo->setText(showLookup(r).code);
    });
    return true;
}

void CancelledBillSelectForm::showBill()
{
    if (m_billNo->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please select Billno"));
        return;
    }
    // The number is locked before its rows are loaded, so the grid keeps matching the bill number
    // shown above it.
    m_billNo->setEnabled(false);
    m_show->setEnabled(false);
    guarded([&] { loadGrid(); });
}

void CancelledBillSelectForm::loadGrid()
{
    // In the order the bill was entered, on both kinds of database.
    query = QStringLiteral("SELECT * FROM billtr WHERE billno = ? AND tc = 'SA' ORDER BY sno");
    const QString billNo = rtrim(m_billNo->text());
    if (billNo.isEmpty()) return; // nothing chosen yet: no rows to read
    // The number is bound to the placeholder, so a quote in it stays part of the value and does
    // not alter the statement.
    Recordset rs = openRecordset(query, {billNo});
    // One row more than the records, for the heading: a bill with 4 lines needs 5 rows, filled
    // from row 1 on.
    if (rs.recordCount() > 0) m_grid->setRows(1 + rs.recordCount());
    int row = 1;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row)
        for (int c = 0; c < Mark; ++c)
            m_grid->setTextMatrix(
                row, c, cellText(rs.value(QString::fromLatin1(kColumns[c].source)), kColumns[c].kind));
}

void CancelledBillSelectForm::toggleMark(int row)
{
    // The heading, rows outside the grid and rows without an item code are ignored. The
    // double-click and Enter handlers can therefore pass the current row without checking it.
    if (row < 1 || row >= m_grid->rows() || m_grid->textMatrix(row, Icode).trimmed().isEmpty()) return;
    const bool marked = m_grid->textMatrix(row, Mark) == QLatin1String("*");
    m_grid->setTextMatrix(row, Mark, marked ? QString() : QStringLiteral("*"));
    // The colours only make the mark visible; confirm goes by the "*" alone.
    for (int c = 0; c < ColumnCount; ++c) {
        m_grid->setCellBackColor(row, c, marked ? Qt::white : Qt::black);
        m_grid->setCellForeColor(row, c, marked ? Qt::black : Qt::white);
    }
}

void CancelledBillSelectForm::markAll(bool marked)
{
    // Only rows that hold an item can be marked, as with a single row.
    for (int row = 1; row < m_grid->rows(); ++row)
        if (!m_grid->textMatrix(row, Icode).trimmed().isEmpty())
            m_grid->setTextMatrix(row, Mark, marked ? QStringLiteral("*") : QString());
}

// Takes the values from the cell text, so a record holds what the grid shows. The column constants
// used here must agree with the order of kColumns.
BillItemRow CancelledBillSelectForm::rowRecord(int row) const
{
    const auto text = [this, row](int c) { return m_grid->textMatrix(row, c); };
    const auto number = [&text](int c) { return toNumber(text(c)); };
    BillItemRow r;
    r.icode = text(Icode);
    r.desc = text(Name);
    r.batchNo = text(Batch);
    const QDate expiry = QDate::fromString(text(Expiry), kDateFormat);
    // A blank or unreadable cell leaves expiryDate invalid, and importCancelledBillLines then
    // writes an empty expiry. A valid date is stored with midnight as its time.
    if (expiry.isValid()) r.expiryDate = QDateTime(expiry, QTime(0, 0));
    r.rpack = number(RPack);
    r.packing = number(Packing);
    r.qty = number(Qty);
    r.rate = number(Rate);
    r.discPercent = number(Discp);
    r.amt = number(Amount);
    r.taxPercent = number(Taxp);
    r.amtAfterTax = number(AmtAfterTax);
    return r;
}

// Adds the marked rows in grid order, from top to bottom. With nothing marked the dialog is still
// accepted and coll gains no record, so the import has no lines to write.
void CancelledBillSelectForm::confirm()
{
    for (int row = 1; row < m_grid->rows(); ++row)
        if (m_grid->textMatrix(row, Mark).trimmed() == QLatin1String("*")) coll << rowRecord(row);
    accept();
}

void CancelledBillSelectForm::keyPressEvent(QKeyEvent *event)
{
    // F5 does the same as the OK button, as the caption beside the buttons says. Other keys go on
    // to QDialog, which rejects the dialog on Esc.
    if (event->key() == Qt::Key_F5) {
        confirm();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace drav
