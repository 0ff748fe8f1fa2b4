/*
 * Lets the user split an amount over a party's references and shows the lines behind one
 * reference. The figures live in m_rows and the grid only mirrors them: an edit changes the row
 * first, then writeRow and updateTotals bring the display in line. Grid row n stands for m_rows[n
 * - 1], which the index calculations rely on. showBillAdjust runs the form and returns shares only
 * after tryOk has confirmed it. Notes opened from the form are followed by a new loadData.
 */
#include "accounts/forms/BillAdjustmentForm.h"

#include "accounts/forms/DrCrNoteForm.h"
#include "accounts/forms/VoucherFormKit.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "core/rights/Rights.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// Gives the column order that captions and widths in fillGrid have to follow; ColCount has to stay
// last because it sets the number of columns.
enum Col { ColDate = 0, ColRef, ColBillAmt, ColBalance, ColCurrent, ColPartyBill, ColNewRef, ColCount };

} // namespace

BillAdjustmentForm::BillAdjustmentForm(const AdjustRequest &request, QWidget *parent)
    : QDialog(parent), m_request(request)
{
    setObjectName(QStringLiteral("frmbilladjust"));
    setWindowTitle(QStringLiteral("Bill Wise Adjustment Form"));
    resize(880, 480);
    auto *top = new QVBoxLayout(this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // One editor serves the references and another the amounts. commitCell tells them apart by
    // comparing the editor pointer with this one.
    m_refEdit = new QLineEdit(m_grid);
    m_refEdit->setObjectName(QStringLiteral("Text1"));
    m_refEdit->hide();
    m_amountEdit = gridAmountEditor(m_grid);
    top->addWidget(m_grid, 1);

    auto *figures = new QGridLayout;
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("ltotamt"));
    m_adjusted = new QLabel(this);
    m_adjusted->setObjectName(QStringLiteral("Ladjustamt"));
    m_balance = new QLabel(this);
    m_balance->setObjectName(QStringLiteral("lblbalance"));
    figures->addWidget(new QLabel(QStringLiteral("Total Amount to be adjusted"), this), 0, 0);
    figures->addWidget(m_total, 0, 1);
    figures->addWidget(new QLabel(QStringLiteral("Currently Adjusted Amount"), this), 1, 0);
    figures->addWidget(m_adjusted, 1, 1);
    figures->addWidget(new QLabel(QStringLiteral("Balance"), this), 2, 0);
    figures->addWidget(m_balance, 2, 1);
    figures->addWidget(new QLabel(QStringLiteral("F5: OK"), this), 0, 2);
    figures->addWidget(new QLabel(QStringLiteral("Esc: Cancel all adjustments"), this), 1, 2);
    figures->addWidget(new QLabel(QStringLiteral("F7: Show adjustment Details"), this), 2, 2);
    figures->addWidget(new QLabel(QStringLiteral("F8: Issue Debit Note"), this), 0, 3);
    figures->addWidget(new QLabel(QStringLiteral("F9: Issue Credit Note"), this), 1, 3);
    figures->addWidget(new QLabel(QStringLiteral("F11: Adjust Debit Note"), this), 0, 4);
    figures->addWidget(new QLabel(QStringLiteral("F12: Adjust Credit Note"), this), 1, 4);
    top->addLayout(figures);

    m_refresh = formButton(this, "cmdRefresh", QStringLiteral("&Refresh"));
    m_newRef = formButton(this, "advance", QStringLiteral("&New Refrence"));
    m_onAccount = formButton(this, "Addonacc", QStringLiteral("&Add On Account"));
    m_ok = formButton(this, "okbt", QStringLiteral("&Ok"));
    m_cancelBtn = formButton(this, "cmdcancel", QStringLiteral("&Cancel"));
    addButtonRow(top, {m_refresh, m_newRef, m_onAccount, m_ok, m_cancelBtn});

    connect(m_refresh, &QPushButton::clicked, this, &BillAdjustmentForm::loadData);
    connect(m_newRef, &QPushButton::clicked, this, &BillAdjustmentForm::addNewReference);
    connect(m_onAccount, &QPushButton::clicked, this, &BillAdjustmentForm::addOnAccount);
    connect(m_ok, &QPushButton::clicked, this, &BillAdjustmentForm::tryOk);
    // The button uses the reject override, which QDialog's own Esc handling also calls, so both
    // ways out clear the confirmation.
    connect(m_cancelBtn, &QPushButton::clicked, this, &BillAdjustmentForm::reject);
    m_grid->setCommitHandler(
        [this](int row, int col, QWidget *editor) { return commitCell(row, col, editor); });
    // Key 27 is Esc and must not start an edit.
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key != 27) editCell(key);
    });
    // A double-click counts as Enter, so outside the current adjustment column it fills in the
    // proposed share.
    connect(m_grid, &Grid::dblClick, this, [this] { editCell(13); });
    connect(m_grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        // F5 waits until no cell editor is open, and so do the note keys below. F7 has no such
        // condition and works during an edit.
        if (key == Qt::Key_F5 && !m_grid->activeEditor()) {
            handled = true;
            tryOk();
        } else if (key == Qt::Key_F7) {
            handled = true;
            showReferenceDetails();
        } else if ((key == Qt::Key_F8 || key == Qt::Key_F9) && !m_grid->activeEditor()) {
            // "F8: Issue Debit Note", "F9: Issue Credit Note": a new note to the party.
            handled = true;
            openNote(key == Qt::Key_F8 ? TxCode::DebitNote : TxCode::CreditNote);
        } else if ((key == Qt::Key_F11 || key == Qt::Key_F12) && !m_grid->activeEditor()) {
            // "F11: Adjust Debit Note", "F12: Adjust Credit Note": a new note against the current reference.
            handled = true;
            // The reference of the current row makes openNote take its path for a note against a
            // reference; from a row with a blank reference it opens a plain note.
            openNote(key == Qt::Key_F11 ? TxCode::DebitNote : TxCode::CreditNote,
                     m_grid->textMatrix(m_grid->row(), ColRef));
        }
    });
    new FormKeys(this);
    // Has to come last, because filling the grid uses the widgets and labels made above.
    loadData();
}

// Replaces m_rows as a whole: shares typed and rows added since the last load give way to what
// loadAdjustRows returns for the request.
void BillAdjustmentForm::loadData()
{
    m_rows = loadAdjustRows(m_request);
    fillGrid();
}

void BillAdjustmentForm::fillGrid()
{
    // An editor left open would point at a row that may not be in the new list, so it goes first.
    m_grid->cancelEdit();
    m_grid->setRedraw(false);
    m_grid->clearCells();
    m_grid->setCols(ColCount);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    // One row for the captions and one blank row at the end: three references make five grid rows.
    // Even an empty list then has a row 1 for setCurrent below.
    m_grid->setRows(int(m_rows.size()) + 2);
    const QStringList captions{"Date",         "Ref no", "Bill Amount", "Balance", "Current ajustment",
                               "Party billno", "New Ref"};
    // The last column has width 0; the code takes the new reference flag from m_rows, not from
    // that cell.
    const int widths[] = {1200, 1600, 1800, 1200, 1800, 1000, 0};
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setTextMatrix(0, c, captions[c]);
        m_grid->setColWidth(c, widths[c]);
    }
    for (int i = 0; i < m_rows.size(); ++i)
        writeRow(i);
    m_grid->setRedraw(true);
    m_grid->setCurrent(1, ColCurrent);
    updateTotals();
}

// Takes an index into m_rows and adds 1 for the caption row, so index 0 is written to grid row 1.
void BillAdjustmentForm::writeRow(int index)
{
    const AdjustRow &r = m_rows[index];
    const int row = index + 1;
    m_grid->setTextMatrix(row, ColDate, r.date);
    m_grid->setTextMatrix(row, ColRef, r.refNo);
    m_grid->setTextMatrix(row, ColBillAmt, r.billAmount);
    m_grid->setTextMatrix(row, ColBalance, plainAmount(r.balance));
    m_grid->setTextMatrix(row, ColCurrent, plainAmount(r.current));
    m_grid->setTextMatrix(row, ColPartyBill, r.partyBillNo);
    m_grid->setTextMatrix(row, ColNewRef, r.newRef ? QStringLiteral("Y") : QString());
}

// Has to run after each change to a share, as the labels keep no link to the rows. A total of 1000
// with 850 adjusted shows a balance of 150; adjusting more than the total makes it negative.
void BillAdjustmentForm::updateTotals()
{
    const double sum = adjustedSum(m_rows);
    m_total->setText(voucherAmount(m_request.total));
    m_adjusted->setText(voucherAmount(sum));
    m_balance->setText(voucherAmount(m_request.total - sum));
}

// What a key does depends on the cell, and the order of the tests matters. The reference of a new
// row opens for typing, even on Enter; Enter in any other cell but the current adjustment fills in
// the proposed share; the current adjustment itself opens for typing. All other keys are ignored.
void BillAdjustmentForm::editCell(int keyAscii)
{
    const int index = m_grid->row() - 1;
    // The blank last row has no entry in m_rows: with three references it is grid row 4, index 3,
    // and stops here.
    if (index < 0 || index >= m_rows.size()) return;
    const int col = m_grid->col();
    if (col == ColRef && m_rows[index].newRef) {
        m_grid->startEdit(m_refEdit, keyAscii);
        return;
    }
    if (keyAscii == 13 && col != ColCurrent) {
        m_rows[index].current = proposedShare(m_rows, index, m_request.total);
        writeRow(index);
        updateTotals();
        return;
    }
    if (col != ColCurrent) return;
    // A digit starts a new amount with that digit. Any other key opens the editor on the present
    // share, whose text is set after startEdit so that it is what the user sees.
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    m_grid->startEdit(m_amountEdit, digit ? keyAscii : 13);
    if (!digit) m_amountEdit->setText(plainAmount(m_rows[index].current));
}

// Returns true in each case, so the grid never has to hold the user in a cell. A row outside
// m_rows is accepted without storing anything.
bool BillAdjustmentForm::commitCell(int row, int col, QWidget *editor)
{
    const int index = row - 1;
    if (index < 0 || index >= m_rows.size()) return true;
    if (editor == m_refEdit) {
        m_rows[index].refNo = m_refEdit->text();
    } else if (col == ColCurrent) {
        const double typed = toNumber(m_amountEdit->text()); // a cleared amount is 0
        // The warnings are worked out before the share is stored, while the row still has its old
        // figure. They only inform: the typed amount is kept whatever they say.
        for (const QString &w : shareWarnings(m_rows, index, typed, m_request.total))
            msgBox(w);
        m_rows[index].current = typed;
    }
    // Writes the cell from the stored value, so the grid shows the amount as plainAmount formats
    // it and not as it was typed.
    writeRow(index);
    updateTotals();
    return true;
}

// Appends to m_rows first, since the grid size and the row number follow from its length. With
// three rows already there the new one has index 3 and grid row 4, and the grid grows to six rows
// to keep a blank one at the end.
void BillAdjustmentForm::addRow(const AdjustRow &row, int focusCol)
{
    m_rows << row;
    if (m_grid->rows() < int(m_rows.size()) + 2) m_grid->setRows(int(m_rows.size()) + 2);
    writeRow(int(m_rows.size()) - 1);
    m_grid->setCurrent(int(m_rows.size()), focusCol);
    m_grid->setFocus();
    updateTotals();
}

// Allows one on-account row. Padding and case are ignored in the comparison, and a row that came
// with loadData counts too; a second request ends without a message.
void BillAdjustmentForm::addOnAccount()
{
    for (const AdjustRow &r : m_rows)
        if (r.refNo.trimmed().toUpper() == QLatin1String("ONACC")) return;
    AdjustRow r;
    r.refNo = onAccountRef();
    r.billAmount = QStringLiteral("0");
    addRow(r, ColCurrent);
}

// The row starts with a sample reference, right-aligned in ten places. newRef is what lets
// editCell open the reference cell, so the cursor is put there.
void BillAdjustmentForm::addNewReference()
{
    AdjustRow r;
    r.refNo = alignRight(QStringLiteral("REFNO"), 10);
    r.billAmount = QStringLiteral("0");
    r.newRef = true;
    addRow(r, ColRef);
}

void BillAdjustmentForm::tryOk()
{
    // The Ok button can be pressed with a cell still open. Committing first brings the amount
    // being typed into the check below; if the grid refuses the commit, the form stays as it is.
    if (m_grid->activeEditor() && !m_grid->commitEdit()) return;
    updateTotals();
    // An incomplete adjustment leaves the form open with all rows kept.
    if (!adjustmentComplete(m_request.total, m_rows)) {
        msgBox(QStringLiteral("Please adjust the entire amount "));
        return;
    }
    // Set before accept because showBillAdjust reads the flag once the dialog has ended.
    m_okForm = true;
    accept();
}

void BillAdjustmentForm::showReferenceDetails()
{
    const int index = m_grid->row() - 1;
    if (index < 0 || index >= m_rows.size()) return;
    // The reference comes from m_rows, not from the cell, so while an editor is open F7 uses the
    // last stored text.
    ReferenceDetailsDialog details(m_request.acode, m_rows[index].refNo, this);
    showModal(&details);
}

void BillAdjustmentForm::showEvent(QShowEvent *event)
{
    m_okForm = false; // every show starts unconfirmed
    QDialog::showEvent(event);
}

void BillAdjustmentForm::reject()
{
    m_okForm = false;
    QDialog::reject();
}

ReferenceDetailsDialog::ReferenceDetailsDialog(const QString &acode, const QString &refNo, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmrefdetails"));
    setWindowTitle(QStringLiteral("Adjustment Details for ") + acode + QLatin1Char(' ') + refNo);
    resize(640, 360);
    auto *top = new QVBoxLayout(this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    top->addWidget(m_grid, 1);
    auto *ok = formButton(this, "cmdOK", QStringLiteral("&Ok"));
    top->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    const Recordset lines = referenceLines(acode, refNo);
    // The message comes up before the dialog itself is shown; afterwards the dialog still opens,
    // with only its captions.
    if (lines.isEmpty()) msgBox(QStringLiteral("No entry for refno ") + refNo);
    m_grid->setCols(6);
    m_grid->setFixedRows(1);
    m_grid->setRows(int(lines.recordCount()) + 1);
    // The captions follow the column order of referenceLines, as each grid column is filled from
    // the field with the same number.
    const QStringList captions{"Date", "Narration", "Amount", "Dr/Cr", "Ttype", "Billno"};
    const int widths[] = {1000, 1500, 1500, 1500, 500, 1500};
    for (int c = 0; c < 6; ++c) {
        m_grid->setTextMatrix(0, c, captions[c]);
        m_grid->setColWidth(c, widths[c]);
    }
    for (int r = 0; r < lines.recordCount(); ++r) {
        m_grid->setTextMatrix(r + 1, 0, fmtDateVal(lines.valueAt(r, 0), QStringLiteral("dd/MM/yyyy")));
        m_grid->setTextMatrix(r + 1, 1, toText(lines.valueAt(r, 1)));
        m_grid->setTextMatrix(r + 1, 2, plainAmount(toNumber(lines.valueAt(r, 2))));
        // Only the date and the amount need formatting; the last three columns are copied as text.
        for (int c = 3; c < 6; ++c)
            m_grid->setTextMatrix(r + 1, c, toText(lines.valueAt(r, c)));
    }
    new FormKeys(this);
}

// An empty optional means the user cancelled, which a caller must keep apart from a confirmed
// list. The form lives on the stack here, so the shares are returned by value before it goes.
std::optional<QList<RefShare>> showBillAdjust(const AdjustRequest &request, QWidget *parent)
{
    BillAdjustmentForm form(request, parent);
    showModal(&form);
    if (!form.okForm()) return std::nullopt;
    return form.shares();
}

// Opens a debit or credit note in a nested dialog. A reference that is not blank makes it a note
// against that reference, with its own object name, title and label. The right is checked before
// anything is built, so a refusal leaves the form and its rows untouched.
void BillAdjustmentForm::openNote(TxCode tc, const QString &refNo)
{
    if (!hasTransRight(QStringLiteral("VCH"), 0)) {
        msgBox(transRightRefusal());
        return;
    }
    const bool against = !refNo.trimmed().isEmpty();
    const QString kind =
        tc == TxCode::DebitNote ? QStringLiteral("Debit Note") : QStringLiteral("Credit Note");
    // The note window is a plain form; held in a dialog of its own it can be used while this one waits. A
    // note against a reference is a window of its own kind that shows the reference.
    QDialog holder(this);
    holder.setObjectName(against ? QStringLiteral("frmNewDrCr") : QStringLiteral("frmdrcrnote"));
    holder.setWindowTitle(against ? QStringLiteral("Adjust ") + kind : kind);
    auto *box = new QVBoxLayout(&holder);
    box->setContentsMargins(0, 0, 0, 0);
    if (against) {
        auto *ref = new QLabel(QStringLiteral("Against reference: ") + refNo.trimmed(), &holder);
        ref->setObjectName(QStringLiteral("lblnoterefno"));
        box->addWidget(ref);
    }
    auto *note = new DrCrNoteForm(tc, &holder);
    // Closing the note deletes it, and its destroyed signal then ends the holder through the
    // connection below. Without the attribute the note would only be hidden and the holder would
    // stay open empty.
    note->setAttribute(Qt::WA_DeleteOnClose);
    note->setFromLedger(true);
    note->preset(m_request.acode, m_request.supplier);
    if (against) note->presetReference(m_request.acode, refNo);
    connect(note, &QObject::destroyed, &holder, &QDialog::accept);
    box->addWidget(note);
    holder.resize(note->size());
    // Turns null when the note deletes itself. After the modal run that tells a note that was
    // closed from a holder that was closed around a note still open.
    const QPointer<DrCrNoteForm> open = note;
    showModal(&holder);
    // The note still open goes with the window, which must not hear of it any more.
    if (open) disconnect(open, nullptr, &holder, nullptr);
    // A saved note changes the party's open references.
    loadData();
}

} // namespace drav
