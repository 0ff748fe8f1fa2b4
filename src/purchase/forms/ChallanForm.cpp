/*
 * Enters, shows, saves, deletes and cancels purchase challans, each a head over a grid of item
 * lines. The base form runs the document commands and is handed the challan's own calls as
 * lambdas, while the constructor hooks the line rules into the cell editor. Typed text passes
 * through the item, expiry and MRP steps, which may ask the user or fill other cells of the row,
 * and a refresh of the row works out its amount and the totals. The grid is the working copy of
 * the lines: loading a challan fills it, and saving reads it back into a draft.
 */
#include "purchase/forms/ChallanForm.h"

#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/LookupCore.h"
#include "core/startup/Prepare.h"
#include "core/wiring/Shell.h"
#include "masters/forms/DocumentCommands.h"
#include "purchase/checks/PurchaseHooks.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/dialogs/SingleWindow.h"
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

// These captions, the widths below and the column list given to makeEditor run in the same order,
// ten of each, so a column added or moved in one must be changed in all three.
const char *const kCaptions[] = {"Item",    "Name", "Batchno", "Exp Dt", "Rate/ Pack",
                                 "Packing", "MRP",  "Rate",    "Qty",    "Amt"};
const int kWidths[] = {1100, 2000, 1100, 1200, 800, 800, 800, 800, 800, 1500};
// Expiry dates up to this moment are no expiry at all.
const QDateTime kNoExpiry(QDate(1980, 1, 1), QTime(0, 0));

QString amountText(double x)
{
    AmountFormat f;
    f.decimals = 2;
    f.showZero = true;
    f.noGrouping = true; // the cell is read back as a number
    return fmtAmount(x, f);
}

} // namespace

ChallanForm::ChallanForm(Connection &conn, QWidget *parent)
    : StockDocumentForm(conn, TxCode::ChallanPurchase,
                        {"frmchallanpur", "Challan Purchase", "txtsno", "txtclient", "lblname", "zqDate1"},
                        parent)
{
    m_partyNo = new QLineEdit(this);
    m_partyNo->setObjectName(QStringLiteral("txtpartysno"));
    fitToColumn(m_partyNo, QStringLiteral("bill"), QStringLiteral("pbillno"));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("lbltot"));
    m_qty = new QLabel(this);
    m_qty->setObjectName(QStringLiteral("lblqty"));
    m_qtyCaption = new QLabel(QStringLiteral("Total Qty :-"), this);
    m_hint = new QLabel(QStringLiteral("F6-To Delete a particular row from the grid"), this);
    QStringList captions;
    for (const char *c : kCaptions)
        captions << QString::fromLatin1(c);
    setupGrid(QStringLiteral("FRMCHALLANPUR_PC"), captions, {std::begin(kWidths), std::end(kWidths)});
    m_grid->setRowHeight(0, 600);
    // Name and amount cannot be typed, because checkItem writes the one and refreshRow the other.
    // MRP stays open to typing although reloadMrp also fills it.
    makeEditor({{.key = QStringLiteral("icode")},
                {.key = QStringLiteral("desc"), .enabled = false, .stops = false},
                {.key = QStringLiteral("batch")},
                {.key = QStringLiteral("expiry"), .type = u'D'},
                {.key = QStringLiteral("rpack"), .type = u'N'},
                {.key = QStringLiteral("packing"), .type = u'N'},
                {.key = QStringLiteral("mrp"), .type = u'N'},
                {.key = QStringLiteral("rate"), .type = u'N'},
                {.key = QStringLiteral("qty"), .type = u'N'},
                {.key = QStringLiteral("amt"), .enabled = false, .stops = false}},
               Item);
    m_editor->setValid([this](int row, int col, QString &text) {
        if (col == Item) return checkItem(row, text);
        if (col == Expiry) return checkExpiry(row, text);
        // The value being entered comes from text and its partner from the grid; for Packing the
        // two change places.
        if (col == RatePack) reloadMrp(row, toNumber(text), toNumber(m_grid->textMatrix(row, Packing)));
        if (col == Packing) reloadMrp(row, toNumber(m_grid->textMatrix(row, RatePack)), toNumber(text));
        return true;
    });
    // One Enter takes what a cell holds and moves on, as in the purchase grid.
    m_editor->setEnterMovesOn(true);
    // An expiry is often typed as the month on the pack ("12/29"), as the other windows' Exp Dt takes it.
    m_editor->dateEditor()->setTakesMonthYear(true);
    m_editor->setLineRemover([this](int row) { emptyRow(row); });
    connect(m_editor, &CellEditor::rowRefreshed, this, [this](int row) { refreshRow(row); });

    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Sno."), this));
    head->addWidget(m_number);
    head->addWidget(new QLabel(QStringLiteral("Client"), this));
    head->addWidget(m_party);
    head->addWidget(m_partyName, 1);
    head->addWidget(new QLabel(QStringLiteral("Party Sno."), this));
    head->addWidget(m_partyNo);
    head->addWidget(new QLabel(QStringLiteral("Date"), this));
    head->addWidget(m_date);
    auto *totals = new QHBoxLayout;
    totals->addWidget(m_hint, 1);
    totals->addWidget(new QLabel(QStringLiteral("Total Amt :-"), this));
    totals->addWidget(m_total);
    totals->addWidget(m_qtyCaption);
    totals->addWidget(m_qty);
    layOut(head, totals);
    // Enter in Client goes on to the supplier's own number, then the date, in the order shown.
    setTabOrder(m_party, m_partyNo);
    setTabOrder(m_partyNo, m_date);
    // This has to come last: showChallan clears and fills the party number, the totals and the
    // grid, which must all exist by then.
    guarded([this] { showChallan(firstChallanNo(m_conn)); });
}

// The delete hint and the quantity total belong to entry and are hidden outside it; the amount
// total is left visible.
void ChallanForm::setEntry(bool on)
{
    StockDocumentForm::setEntry(on);
    m_partyNo->setEnabled(on);
    m_hint->setVisible(on);
    m_qtyCaption->setVisible(on);
    m_qty->setVisible(on);
}

void ChallanForm::clear()
{
    clearDocument(QDateTime::currentDateTime());
    m_partyNo->clear();
    m_total->clear();
    m_qty->clear();
}

QString ChallanForm::totalAmount() const
{
    return m_total->text();
}

QString ChallanForm::totalQty() const
{
    return m_qty->text();
}

bool ChallanForm::checkItem(int row, QString &text)
{
    // An emptied cell passes at once and leaves the row's name and rate as they are.
    if (text.trimmed().isEmpty()) return true;
    const std::optional<QString> picked =
        pickItemCode(m_conn, text, QStringLiteral("select code, name from item"), QStringLiteral("name"),
                     QStringLiteral("NAME`CODE"));
    // No value at all refuses the entry before the row is touched. An empty code is a different
    // answer: it goes on and blanks the name and rate.
    if (!picked) return false;
    text = *picked;
    // A confirmed code brings its name and purchase rate each time; leaving the list blanks all three.
    QString name, rate;
    if (!text.isEmpty()) {
        name = getCodeField(text, QStringLiteral("item"), QStringLiteral("Name"), &m_conn);
        rate = plainNumber(toNumber(lookupValue(QStringLiteral("CODE"), text, QStringLiteral("ITEM"),
                                                QStringLiteral("PRATE"), {}, {}, &m_conn)));
    }
    m_grid->setTextMatrix(row, Name, name);
    // This also replaces a rate typed by hand when the code is confirmed again.
    m_grid->setTextMatrix(row, Rate, rate);
    return true;
}

bool ChallanForm::checkExpiry(int row, const QString &text)
{
    // Text that is no date becomes an invalid QDateTime, which passes below without a question.
    const QDateTime expiry = toDateTime(text.trimmed(), QDateTime());
    // Taken from the grid and not from text, so that expiredOnPurchase learns whether the cell
    // there is blank.
    const bool blank = m_grid->textMatrix(row, Expiry).trimmed().isEmpty();
    if (!expiry.isValid() || expiry <= kNoExpiry ||
        !expiredOnPurchase(expiry.date(), m_date->value().date(), blank))
        return true;
    // Only a Yes lets the expired date through; No is the default answer.
    return msgBox(expiredPurchaseQuestion(m_grid->textMatrix(row, Item)), MsgButtons::YesNo, Answer::No,
                  MsgIcon::Question) == Answer::Yes;
}

void ChallanForm::reloadMrp(int row, double rpack, double packing)
{
    // A rate per pack of 150 with a packing of 10 gives an MRP of 15.00. A packing of 0 or less
    // would make the division meaningless, so the MRP then keeps what it holds.
    if (packing > 0) m_grid->setTextMatrix(row, Mrp, amountText(rpack / packing));
}

void ChallanForm::refreshRow(int row)
{
    // The amount must be in its cell before the loop runs, since the totals are added up from the
    // cells, this row's among them. A quantity of 3 at 12.5 comes to 37.5.
    m_grid->setTextMatrix(
        row, Amt,
        fmtMask(toNumber(m_grid->textMatrix(row, Qty)) * toNumber(m_grid->textMatrix(row, Rate)),
                u"#############.#0"));
    double amount = 0, qty = 0;
    // Row 0 holds the captions. The totals are built anew from all lines each time, so no earlier
    // value of a changed row has to be taken off.
    for (int r = 1; r < m_grid->rows(); ++r) {
        // Rows without an item code are left out here as in draft, so the totals cover the same
        // lines that a save takes.
        if (m_grid->textMatrix(r, Item).trimmed().isEmpty()) continue;
        amount += toNumber(m_grid->textMatrix(r, Amt));
        qty += toNumber(m_grid->textMatrix(r, Qty));
    }
    m_total->setText(amountText(amount));
    m_qty->setText(plainNumber(qty));
}

void ChallanForm::emptyRow(int row)
{
    // Works only during entry, and never on the caption row.
    if (!m_inEntry || row < 1) return;
    if (msgBox(QStringLiteral("Are you sure you want to delete this record"), MsgButtons::YesNo, Answer::No,
               MsgIcon::Question) != Answer::Yes)
        return;
    // The row is blanked, not taken out of the grid; without an item code, draft passes over it.
    for (int c = 0; c < ColCount; ++c)
        m_grid->setTextMatrix(row, c, {});
}

ChallanDraft ChallanForm::draft() const
{
    ChallanDraft d;
    d.billNo = m_number->text().trimmed();
    d.acode = m_party->text().trimmed();
    d.partyName = m_partyName->text().trimmed();
    d.partyChallanNo = m_partyNo->text().trimmed();
    d.date = m_date->value();
    // Tells saveChallan whether this is a new challan or a change to a stored one.
    d.adding = m_adding;
    for (int r = 1; r < m_grid->rows(); ++r) {
        ChallanLine l;
        l.icode = m_grid->textMatrix(r, Item).trimmed();
        // The item code alone decides whether a row is a line: without it, whatever else the row
        // holds is not saved, and the lines after it move up in the draft.
        if (l.icode.isEmpty()) continue;
        l.name = m_grid->textMatrix(r, Name).trimmed();
        l.batch = m_grid->textMatrix(r, Batch).trimmed();
        l.expiry = toDateTime(m_grid->textMatrix(r, Expiry).trimmed());
        l.rpack = toNumber(m_grid->textMatrix(r, RatePack));
        l.packing = toNumber(m_grid->textMatrix(r, Packing));
        l.mrp = toNumber(m_grid->textMatrix(r, Mrp));
        l.rate = toNumber(m_grid->textMatrix(r, Rate));
        l.qty = toNumber(m_grid->textMatrix(r, Qty));
        l.amt = toNumber(m_grid->textMatrix(r, Amt));
        d.lines << l;
    }
    return d;
}

void ChallanForm::add()
{
    // The number has to be read before clear resets the document, and the proposed one can be set
    // only after it.
    m_previous = m_number->text().trimmed();
    clear();
    guarded([this] { m_number->setText(proposeChallanNo(m_conn)); });
    openEntry(true);
}

void ChallanForm::edit()
{
    beginEdit(QStringLiteral("Challan"));
}

bool ChallanForm::save()
{
    // The draft is built inside the lambda, so it holds the form's contents at the moment
    // saveDocument calls it.
    const QString saved = saveDocument([this] { return saveChallan(draft(), m_conn); });
    // An empty number means nothing was saved; the form keeps what was typed.
    if (saved.isEmpty()) return false;
    // Ready for the next new challan.
    clear();
    guarded([this] { m_number->setText(proposeChallanNo(m_conn)); });
    // From here the challan just saved is the previous one, in place of the number that add noted.
    m_previous = saved;
    openEntry(true);
    return true;
}

void ChallanForm::showChallan(const QString &billNo)
{
    clear();
    // A blank number, or one that loads no challan, leaves the form cleared, so the old contents
    // do not stay on screen.
    if (billNo.trimmed().isEmpty()) return;
    const SavedChallan c = loadChallan(billNo, m_conn);
    if (c.billNo.isEmpty()) return;
    showHead(c.billNo, c.acode, c.date, c.cancelled);
    m_partyNo->setText(c.partyChallanNo);
    int r = 1;
    double amount = 0;
    for (const ChallanLine &l : c.lines) {
        if (r >= m_grid->rows()) m_grid->setRows(r + 1);
        m_grid->setTextMatrix(r, Item, l.icode);
        // The name is looked up in the item master by code, not taken from the loaded line.
        m_grid->setTextMatrix(r, Name,
                              lookupValue(QStringLiteral("code"), l.icode, QStringLiteral("item"),
                                          QStringLiteral("name"), {}, {}, &m_conn));
        m_grid->setTextMatrix(r, Batch, l.batch);
        // An expiry at or before the limit shows as an empty cell, which checkExpiry then counts
        // as blank.
        m_grid->setTextMatrix(r, Expiry,
                              l.expiry.isValid() && l.expiry > kNoExpiry
                                  ? l.expiry.toString(QStringLiteral("dd/MMM/yyyy"))
                                  : QString());
        m_grid->setTextMatrix(r, RatePack, plainNumber(l.rpack));
        m_grid->setTextMatrix(r, Packing, plainNumber(l.packing));
        m_grid->setTextMatrix(r, Mrp, plainNumber(l.mrp));
        m_grid->setTextMatrix(r, Rate, plainNumber(l.rate));
        m_grid->setTextMatrix(r, Qty, plainNumber(l.qty));
        m_grid->setTextMatrix(r, Amt, plainNumber(l.amt));
        amount += l.amt;
        ++r;
    }
    // Here r is one past the last line, so one empty row remains for the next item: three lines
    // end with r = 4 and make 5 rows, captions included. Surplus rows of a longer challan shown
    // before are cut off.
    m_grid->setRows(r + 1);
    // The total adds the stored amounts and does not multiply quantity by rate again.
    m_total->setText(plainNumber(amount));
}

void ChallanForm::list()
{
    // The outer join keeps a challan in the list even when its party is not in client; its name is
    // then empty.
    listDocuments(QStringLiteral("select bill.BILLNO, bill.\"date\", Client.Name, bill.acode, bill.Ramt as "
                                 "ChallanAmt from bill left outer join client on bill.acode = client.code "
                                 "where bill.TC = ?"),
                  QStringLiteral("Billno`Client.Name`Acode"));
}

void ChallanForm::remove()
{
    if (m_number->text().trimmed().isEmpty()) return;
    deleteDocument(
        QStringLiteral("Are you sure you want to delete the data."),
        [this](QString *message) { return deleteChallan(m_number->text(), m_conn, message); },
        [this] { showChallan(firstChallanNo(m_conn)); });
}

void ChallanForm::cancelBillCmd()
{
    const QString no = m_number->text().trimmed();
    // Both lambdas refer to the local number, so cancelDocument has to run them before this method
    // returns. A mark that is not blank tells it that the challan is already cancelled.
    cancelDocument(
        no, !cancelledMark().trimmed().isEmpty(),
        [&](const QString &reason) { showNotices(cancelChallan(no, reason, m_conn)); },
        [&] { showChallan(no); });
}

void registerChallanCommands(Shell &window)
{
    // The command keeps a reference to the window, so the window must outlive it.
    window.setCommand(QStringLiteral("mnuchallanpur"), [&window] {
        // One copy, as Stock Adjustment's is one copy too: the key again brings the open one to the front,
        // with what it holds, so that no second copy proposes the number the first is being typed under.
        guarded([&] {
            showChildOnce(window, QStringLiteral("frmchallanpur"), [] {
                auto *form = new ChallanForm(mainConn());
                // Qt deletes the form once it is closed, so no pointer to it may be kept beyond
                // that; the next call builds a fresh one, which starts at the first challan.
                form->setAttribute(Qt::WA_DeleteOnClose);
                return form;
            });
        });
    });
}

} // namespace drav
