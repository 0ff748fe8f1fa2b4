/*
 * Enters, shows and maintains stock adjustments in a seven-column grid, on top of the shared stock
 * document window. The constructor builds grid, editor and layout in that order and then shows the
 * first adjustment. draft() reads the window into an AdjustmentDraft for the save, and
 * showAdjustment fills the window from a stored one. A removed line stays in the grid and is known
 * only by its red cells, which rowRemoved reads back for the draft, for the toggle and for the
 * base class's check of zero quantities.
 */
#include "masters/forms/StockAdjustmentForm.h"

#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/AddProcs.h"
#include "core/picklist/LookupCore.h"
#include "core/rights/Rights.h"
#include "core/startup/Prepare.h"
#include "masters/forms/DocumentCommands.h"
#include "stock/StockAsOn.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// Captions and kWidths go by the index of the Col enum, and the editor's column list in the
// constructor repeats that order. A new column needs its place in all four.
const char *const kCaptions[] = {"Item Code", "Item Name", "Batch No.", "Expiry Date",
                                 "R/I",       "Quantity",  "Balance"};
const int kWidths[] = {1500, 2500, 1500, 1500, 800, 1100, 1200};
// This colour is the removed mark itself: rowRemoved compares a cell with it, so nothing else may
// paint column 0 in the same red.
const QColor kRemoved(255, 0, 0);

} // namespace

StockAdjustmentForm::StockAdjustmentForm(Connection &conn, QWidget *parent)
    : StockDocumentForm(conn, TxCode::StockAdjustment,
                        {"frmstockadjust", "Stock Adjustment", "txtrefno", "TXTPARTY", "Label5", "zqD1"},
                        parent)
{
    QStringList captions;
    for (const char *c : kCaptions)
        captions << QString::fromLatin1(c);
    setupGrid(QStringLiteral("FRMSTOCKADJUST_SZ"), captions, {std::begin(kWidths), std::end(kWidths)});
    makeEditor({{.key = QStringLiteral("icode")},
                {.key = QStringLiteral("name"), .enabled = false, .stops = false},
                {.key = QStringLiteral("batch")},
                {.key = QStringLiteral("expiry"), .type = u'D'},
                {.key = QStringLiteral("ri")},
                {.key = QStringLiteral("qty"), .type = u'N'},
                {.key = QStringLiteral("balance"), .enabled = false, .stops = false}},
               Code);
    // Enter passes a cell left as it is, as in the bill grids; an empty R/I is refused at once.
    m_editor->setEnterMovesOn(true);
    // The check gets the text by reference and may replace it, and false refuses the cell. In the
    // R/I column " r" becomes "R" and is accepted, while "x" or an empty cell brings the message
    // and is cleared.
    m_editor->setValid([this](int row, int col, QString &text) {
        if (col == Code) return checkItem(row, text);
        if (col == RI) {
            const QString ri = text.trimmed().toUpper();
            if (ri != QLatin1String("R") && ri != QLatin1String("I")) {
                msgBox(QStringLiteral("Enter R for received or I for issued"), MsgButtons::OkCancel);
                text.clear();
                return false;
            }
            text = ri;
        }
        return true;
    });
    m_editor->setLineRemover([this](int row) { toggleRemoved(row); });
    // The key is marked handled only in entry; while browsing F7 is left to the grid.
    connect(m_grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        if (key != Qt::Key_F7 || !m_inEntry) return;
        handled = true;
        chooseBatch(m_grid->row());
    });

    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Ref No."), this));
    head->addWidget(m_number);
    head->addWidget(new QLabel(QStringLiteral("Party Code"), this));
    head->addWidget(m_party);
    head->addWidget(m_partyName, 1);
    head->addWidget(new QLabel(QStringLiteral("Date"), this));
    head->addWidget(m_date);
    auto *hints = new QHBoxLayout;
    hints->addWidget(new QLabel(QStringLiteral("F6-To delete a particular row from the grid"), this));
    hints->addWidget(new QLabel(QStringLiteral("F7 to Show Batch Nos"), this));
    hints->addStretch(1);
    layOut(head, hints);
    // Comes last because it writes to the grid and head boxes set up above. A blank number leaves
    // the window cleared.
    guarded([this] { showAdjustment(firstAdjustmentNo(m_conn)); });
}

void StockAdjustmentForm::clear()
{
    clearDocument(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

bool StockAdjustmentForm::checkItem(int row, QString &text)
{
    // An empty code is let through so that the blank last line can be left; draft() skips such a
    // line.
    if (text.trimmed().isEmpty()) return true;
    const std::optional<QString> picked =
        pickItemCode(m_conn, text, QStringLiteral("select code, name from item"), QStringLiteral("code"));
    // No value and an empty code both count as nothing picked: the cell is refused, and the row's
    // name and balance stay as they were.
    if (!picked || picked->isEmpty()) return false;
    text = *picked;
    m_grid->setTextMatrix(row, Name,
                          getCodeField(text, QStringLiteral("item"), QStringLiteral("Name"), &m_conn));
    StockAsOnQuery q;
    q.icode = text;
    // The stock is asked as on 1 January 2098, not as on the date in the document's date box. The
    // balance is there to be read only: draft() does not take it, and showAdjustment leaves the
    // column blank.
    q.asOn = QDateTime(QDate(2098, 1, 1), QTime(0, 0));
    m_grid->setTextMatrix(row, Balance, plainNumber(getStockAsOn(q, &m_conn).qty));
    return true;
}

bool StockAdjustmentForm::rowRemoved(int row) const
{
    // Column 0 can speak for the whole row because toggleRemoved paints every column alike.
    return m_grid->cellBackColor(row, 0) == kRemoved;
}

void StockAdjustmentForm::toggleRemoved(int row)
{
    if (!m_inEntry || row < 1) return;
    // Read before the question, since both its wording and the new colour depend on it. Only the
    // colour changes: the line's values stay in the grid, so a second F6 brings the line back as
    // it was.
    const bool removed = rowRemoved(row);
    if (msgBox(QStringLiteral("Are you sure you want to ") +
                   (removed ? QStringLiteral("Undelete") : QStringLiteral("Delete")) +
                   QStringLiteral(" this record"),
               MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes)
        return;
    for (int c = 0; c < ColCount; ++c)
        m_grid->setCellBackColor(row, c, removed ? QColor(Qt::white) : kRemoved);
}

AdjustmentDraft StockAdjustmentForm::draft() const
{
    AdjustmentDraft d;
    d.billNo = m_number->text().trimmed();
    d.acode = m_party->text().trimmed();
    d.date = m_date->value();
    d.adding = m_adding;
    for (int r = 1; r < m_grid->rows(); ++r) {
        AdjustmentLine l;
        l.icode = m_grid->textMatrix(r, Code).trimmed();
        // Lines without a code are dropped here, but a removed line still goes into the draft with
        // its flag set, and it is left to the save to act on it.
        if (l.icode.isEmpty()) continue;
        l.batch = m_grid->textMatrix(r, Batch).trimmed();
        // showAdjustment and chooseBatch write this cell as dd/MMM/yyyy, such as 05/Mar/2026, so
        // their format has to remain one that toDateTime can read.
        l.expiry = toDateTime(m_grid->textMatrix(r, Expiry).trimmed());
        l.ri = m_grid->textMatrix(r, RI).trimmed();
        l.qty = toNumber(m_grid->textMatrix(r, Qty));
        l.removed = rowRemoved(r);
        d.lines << l;
    }
    return d;
}

void StockAdjustmentForm::add()
{
    if (!isEditAllowed(mainConn())) {
        msgBox(QStringLiteral("No Stock Adjustment is allowed"));
        return;
    }
    // Taken before clear() empties the number box; cancelEntry uses it to return to the document
    // that was showing.
    m_previous = m_number->text().trimmed();
    clear();
    // If no number can be proposed the box stays empty and entry opens all the same.
    guarded([this] { m_number->setText(proposeAdjustmentNo(m_conn)); });
    openEntry(true);
}

void StockAdjustmentForm::edit()
{
    beginEdit(QStringLiteral("Stock Adjustment"));
}

bool StockAdjustmentForm::save()
{
    // draft() is called inside the callback, after saveDocument has committed the open cell. A
    // draft built before this call would miss the value being typed.
    const QString saved = saveDocument([this] { return saveStockAdjustment(draft(), m_conn); });
    if (saved.isEmpty()) return false;
    m_number->setText(saved);
    setEntry(false);
    // The keyboard was on OK, which has gone: Add takes it for the next adjustment.
    setFocusIfEnabled(findChild<QPushButton *>(QStringLiteral("CMDADD")));
    return true;
}

void StockAdjustmentForm::showAdjustment(const QString &billNo)
{
    // Cleared before anything is looked up, so that a blank or unknown number ends in an empty
    // window and not in the previous document.
    clear();
    if (billNo.trimmed().isEmpty()) return;
    const SavedAdjustment a = loadStockAdjustment(billNo, m_conn);
    if (a.billNo.isEmpty()) return;
    showHead(a.billNo, a.acode, a.date, a.cancelled);
    int r = 1;
    for (const AdjustmentLine &l : a.lines) {
        if (r >= m_grid->rows()) m_grid->setRows(r + 1);
        m_grid->setTextMatrix(r, Code, l.icode);
        m_grid->setTextMatrix(r, Name,
                              lookupValue(QStringLiteral("code"), l.icode, QStringLiteral("item"),
                                          QStringLiteral("name"), {}, {}, &m_conn));
        m_grid->setTextMatrix(r, Batch, l.batch);
        m_grid->setTextMatrix(
            r, Expiry, l.expiry.isValid() ? l.expiry.toString(QStringLiteral("dd/MMM/yyyy")) : QString());
        m_grid->setTextMatrix(r, RI, l.ri);
        m_grid->setTextMatrix(r, Qty, plainNumber(l.qty));
        ++r;
    }
    // Leaves one blank line under the last. With three lines r ends at 4 and the grid gets 5 rows,
    // row 4 being the blank one; with no lines r is 1 and the heading and one blank row remain.
    m_grid->setRows(r + 1);
}

void StockAdjustmentForm::list()
{
    // listDocuments binds one parameter, the window's transaction code, so the query must hold
    // exactly one placeholder.
    listDocuments(QStringLiteral("select BILLNO, \"date\" from bill where TC = ?"), QStringLiteral("BILLNO"));
}

void StockAdjustmentForm::chooseBatch(int row)
{
    // The method is public and can be called without F7, so it tests entry and the row range
    // itself.
    if (!m_inEntry || row < 1 || row >= m_grid->rows()) return;
    const QString icode = m_grid->textMatrix(row, Code).trimmed();
    if (icode.isEmpty()) return;
    std::optional<AdjustmentBatch> chosen;
    if (!guarded([&] {
            chosen = chooseAdjustmentBatch(icode, m_grid->textMatrix(row, Batch), m_number->text(), m_conn);
        }))
        return;
    // Batch and expiry are replaced together, so that the date belongs to the batch beside it.
    // With nothing chosen both stay, and the keyboard still returns to the grid.
    if (chosen) {
        m_grid->setTextMatrix(row, Batch, chosen->batch);
        m_grid->setTextMatrix(
            row, Expiry,
            chosen->expiry.isValid() ? chosen->expiry.toString(QStringLiteral("dd/MMM/yyyy")) : QString());
    }
    m_grid->setFocus(Qt::OtherFocusReason);
}

void StockAdjustmentForm::remove()
{
    if (!isEditAllowed(mainConn())) {
        msgBox(QStringLiteral("No Editing/Deletion of bill is allowed"));
        return;
    }
    // The last callback goes to the first adjustment, since the number on show is the one being
    // deleted.
    deleteDocument(
        QStringLiteral("ARE U SURE U WANT TO DELETE THE DATA"),
        [this](QString *message) { return deleteStockAdjustment(m_number->text(), m_conn, message); },
        [this] { showAdjustment(firstAdjustmentNo(m_conn)); });
}

void StockAdjustmentForm::cancelBillCmd()
{
    const QString no = m_number->text().trimmed();
    // The callbacks hold the local number by reference, so they may run only during this call. The
    // same number is loaded again afterwards so that the window shows the cancelled mark.
    cancelDocument(
        no, !cancelledMark().trimmed().isEmpty(),
        [&](const QString &reason) { showNotices(cancelStockAdjustment(no, reason, m_conn)); },
        [&] { showAdjustment(no); });
}

StockAdjustmentForm *openStockAdjustmentForm(Connection &conn, QWidget *parent)
{
    // Asked before the form is made, because its constructor already reads the first adjustment.
    if (!hasMasterRight(QStringLiteral("mnustockadjust"), &conn)) {
        msgBox(menuRightRefusal(), MsgButtons::Ok, MsgIcon::Exclamation);
        return nullptr;
    }
    auto *form = new StockAdjustmentForm(conn, parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

} // namespace drav
