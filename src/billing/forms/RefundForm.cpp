/*
 * Lets the counter enter, browse, edit, delete, cancel and print refunds made against sale bills.
 * m_refund holds the lines, the sale bills taken and what has no box of its own, while the boxes
 * hold the head; draftFromScreen() merges the two for the totals and for the save. A quantity goes
 * from the cell editor into m_refund, and fillGrid() then redraws the lines and the totals. The
 * form is either browsing or in entry; setEntryMode() reads m_refund, so the draft is put in place
 * before entry opens. A save ends by loading the stored refund again and going back to browsing.
 */
#include "billing/forms/RefundForm.h"

#include "billing/forms/HospitalResend.h"
#include "billing/forms/RefundAgainstBillDialog.h"
#include "billing/forms/SmallBillDialogs.h"
#include "billing/refunds/RefundLists.h"
#include "billing/savedbills/BillNumber.h"
#include "billing/savedbills/BillPrint.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/TagMemo.h"
#include "core/picklist/LookupCore.h"
#include "core/rights/Rights.h"
#include "core/startup/Prepare.h"
#include "core/wiring/Shell.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OverlongRefusal.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/keyboard/SaveCommand.h"
#include "ui/picklist/Lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

// The order is shared with kCaptions, kWidths and the editor's column list, so a column added here
// needs its entry at the same place in those tables. ColCount stays last because it sizes them.
enum Col {
    ColCode,
    ColName,
    ColBatch,
    ColExpiry,
    ColBillQty,
    ColBalance,
    ColQty,
    ColRate,
    ColDisc,
    ColAmount,
    ColTaxp,
    ColAfterTax,
    ColAgainst,
    ColCount
};

const char *const kCaptions[ColCount] = {"Code",     "Name",        "BatchNo",      "Expiry",  "Bill Qty",
                                         "Bal ance", "Qty Retd",    "Rate",         "Disc(%)", "Amount",
                                         "Taxp",     "AmtafterTax", "Agns Bill No."};
// The zero belongs to ColAfterTax, which buildItemsPage() also hides. An entry left out at the end
// would silently become a zero width.
const int kWidths[ColCount] = {900, 2200, 1000, 1000, 800, 800, 800, 900, 700, 1000, 600, 0, 1100};

QString amount(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

// The order matters: blank() writes to widgets that build() creates, and setEntryMode() reads the
// draft that blank() has just reset. The window opens in browsing with an empty refund.
RefundForm::RefundForm(RefundKind kind, bool credit, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_credit(credit)
{
    setObjectName(kind == RefundKind::Ipd ? QStringLiteral("frmCreditSaleRefZU")
                                          : QStringLiteral("frmSaleRefund"));
    setWindowTitle(kind == RefundKind::Ipd ? QStringLiteral("IPD Sale Refund")
                                           : QStringLiteral("Sale Refund"));
    build();
    blank();
    setEntryMode(false);
}

void RefundForm::build()
{
    auto *top = new QVBoxLayout(this);
    buildHead(top);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tab1"));
    buildItemsPage();
    buildOtherPage();
    top->addWidget(m_tabs, 1);
    buildTotals(top);
    buildButtons(top);
    buildHints(top);
    // Ticking the box while adding pays the refund back through the credit-card ledger at once.
    connect(m_creditCard, &QCheckBox::clicked, this, [this] { guarded([this] { creditCardMode(); }); });
    // By now the grid has its tag and its default widths, so a saved layout is laid over them
    // instead of being overwritten by them.
    loadGridLayout(this);
    // A width saved or given narrower than its heading would cut the heading.
    m_grid->widenToHeadings();
    setMinimumSize(640, 480);
    resize(1000, 700);
}

// The items tab: the refund's lines, only the returned quantity open to typing.
void RefundForm::buildItemsPage()
{
    auto *itemsPage = new QWidget(m_tabs);
    auto *itemsLayout = new QVBoxLayout(itemsPage);
    m_grid = new Grid(itemsPage);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // Cash and credit refunds keep their column widths apart.
    m_grid->setTag(m_kind == RefundKind::Ipd
                       ? QStringLiteral("FRMCREDITSALEREFZUST_CREDIT")
                       : QStringLiteral("FRMSALEREFUND_") +
                             (m_credit ? QStringLiteral("CREDIT") : QStringLiteral("SALE")));
    m_grid->setCols(ColCount);
    // One heading row and one line row, the least fillGrid() ever leaves, so that row 1 exists
    // even for a refund without lines.
    m_grid->setRows(2);
    m_grid->setFixedRows(1);
    for (int c = 0; c < ColCount; ++c)
        m_grid->setTextMatrix(0, c, QString::fromLatin1(kCaptions[c]));
    restoreDefaultWidths();
    m_grid->setColHidden(ColAfterTax, true);
    QList<CellColumn> cols(ColCount);
    for (int c = 0; c < ColCount; ++c)
        cols[c] = {.key = QString::fromLatin1(kCaptions[c]), .type = u'C', .enabled = false, .stops = false};
    cols[ColQty] = {.key = QStringLiteral("qtyRetd"), .type = u'N', .enabled = true, .stops = true};
    cols[ColAfterTax].hidden = true;
    m_cellEditor = new CellEditor(*m_grid, cols, this);
    m_cellEditor->setValid([this](int row, int col, QString &text) {
        if (col != ColQty || row < 1 || row > m_refund.lines.size()) return false;
        RefundLine &line = m_refund.lines[row - 1];
        const double qty = text.trimmed().isEmpty() ? 0 : text.trimmed().toDouble();
        const Outcome within = refundQtyWithinBilled(line, qty);
        showNotices(within);
        if (!within.done) return false;
        line.qty = qty;
        return true;
    });
    // The tax held in typedTax belongs to the earlier quantities, so it is dropped before the
    // refill: fillGrid() ends in showTotals(), which works from a copy of m_refund. The whole grid
    // is redrawn, so the row number is ignored.
    connect(m_cellEditor, &CellEditor::rowRefreshed, this, [this](int) {
        guarded([this] {
            m_refund.typedTax.reset();
            fillGrid();
        });
    });
    itemsLayout->addWidget(m_grid);
    m_tabs->addTab(itemsPage, QStringLiteral("Items"));
}

void RefundForm::restoreDefaultWidths()
{
    for (int c = 0; c < ColCount; ++c)
        m_grid->setColWidth(c, kWidths[c]);
    m_grid->widenToHeadings();
}

// Shows the refusal itself, so a caller just returns on false. This form asks for right 0 to add,
// 1 to edit, 2 to delete and 4 to cancel a bill, each under the rights kind worked out from the
// current m_refund.
bool RefundForm::allowed(int right) const
{
    if (getTransRights(right, rightsKind())) return true;
    msgBox(transRightRefusal());
    return false;
}

// Puts the draft and the boxes back to an empty refund without touching the entry mode, which the
// callers set themselves. fillGrid() comes last because its totals are read from the boxes, which
// must be cleared by then.
void RefundForm::blank()
{
    // A fresh draft knows nothing of this window, so the kind and the cash or credit choice are
    // put back at once; the rights check and the loading of sale bills depend on them.
    m_refund = RefundDraft{};
    m_refund.kind = m_kind;
    m_refund.credit = m_credit;
    m_refundNo->clear();
    m_date->setValue(getServerDate());
    // A new refund takes only what the program proposes: the sale account typed into one given up goes too.
    for (QLineEdit *e :
         {m_ledgerCode, m_ledgerName, m_saleAccount, m_saleBill, m_regNo, m_patient, m_room, m_taxCategory})
        e->clear();
    m_againstBills->clear();
    m_cancelLabel->clear();
    m_hospLabel->clear();
    m_creditCard->setChecked(false);
    m_discPercent->setValue(0);
    m_discAmount->setValue(0);
    m_roundOff->setValue(0);
    m_taxPercent->setValue(0);
    m_taxForms->clear();
    m_kindLabel->setText(m_credit ? QStringLiteral("Credit Refund Bill")
                                  : QStringLiteral("Cash Refund Bill"));
    m_tabs->setCurrentIndex(0);
    fillGrid();
}

// Swaps the two button rows and opens or closes the boxes and the cell editor together.
// m_refund.newRefund must be right before the call: for a stored refund under edit, entry is true
// but the sale bill and the card box stay closed.
void RefundForm::setEntryMode(bool entry)
{
    m_entry = entry;
    m_browseButtons->setVisible(!entry);
    m_entryButtons->setVisible(entry);
    for (QWidget *w : std::initializer_list<QWidget *>{m_date, m_ledgerCode, m_ledgerName, m_saleAccount,
                                                       m_room, m_patient, m_grid, m_discPercent, m_discAmount,
                                                       m_roundOff, m_taxCategory, m_tax, m_taxForms})
        w->setEnabled(entry);
    // The sale bill and the card payment are chosen only for a new refund.
    m_saleBill->setEnabled(entry && m_refund.newRefund);
    m_creditCard->setEnabled(entry && m_refund.newRefund);
    m_cellEditor->setLocked(!entry);
}

// Draws m_refund.lines from row 1 down: no lines give 2 rows, three lines give 4. Row 1 is blanked
// first, since with no lines the loop below writes nothing and the last refund's first line would
// stay in view.
void RefundForm::fillGrid()
{
    m_grid->setRows(qMax(2, int(m_refund.lines.size()) + 1));
    for (int c = 0; c < ColCount; ++c)
        m_grid->setTextMatrix(1, c, QString());
    for (int i = 0; i < m_refund.lines.size(); ++i) {
        const RefundLine &l = m_refund.lines.at(i);
        const int r = i + 1;
        m_grid->setTextMatrix(r, ColCode, l.icode);
        m_grid->setTextMatrix(r, ColName, l.desc);
        m_grid->setTextMatrix(r, ColBatch, l.batch);
        m_grid->setTextMatrix(r, ColExpiry,
                              l.expiry.isValid() ? l.expiry.toString(QStringLiteral("MMM/yyyy")) : QString());
        m_grid->setTextMatrix(r, ColBillQty, plainNumber(l.billedQty));
        m_grid->setTextMatrix(r, ColBalance, plainNumber(l.balance));
        m_grid->setTextMatrix(r, ColQty, plainNumber(l.qty));
        m_grid->setTextMatrix(r, ColRate, amount(l.rate));
        m_grid->setTextMatrix(r, ColDisc, plainNumber(l.discPercent));
        m_grid->setTextMatrix(r, ColAmount, amount(refundLineAmount(l)));
        m_grid->setTextMatrix(r, ColTaxp, plainNumber(l.taxPercent));
        m_grid->setTextMatrix(r, ColAfterTax, amount(refundLineAmountAfterTax(l)));
        m_grid->setTextMatrix(r, ColAgainst, l.againstBill);
    }
    // Totals follow each refill, so code that changes the lines needs to call only fillGrid().
    showTotals();
}

// Rewrites the discount amount from the percentage, the gross and the tax. The draft taken here
// still carries the old discount amount, so showTotals() takes a new one after the box has
// changed.
void RefundForm::recomputeDiscount()
{
    const RefundDraft d = draftFromScreen();
    m_discAmount->setValue(refundDiscountFor(m_discPercent->value(), d.gross(), d.taxAmount()));
    showTotals();
}

void RefundForm::showTotals()
{
    const RefundDraft d = draftFromScreen();
    m_gross->setText(amount(d.gross()));
    m_tax->setValue(d.taxAmount());
    m_net->setText(amount(d.net()));
}

// Starts from a copy of m_refund so that what has no box here, such as the lines, the sale bills,
// the narration and the loaded stamp, is carried along. m_refund itself is not changed: during
// entry its head fields may be older than the boxes, and code that needs what is on screen must
// use this draft.
RefundDraft RefundForm::draftFromScreen() const
{
    RefundDraft d = m_refund;
    d.billNo = m_refundNo->text().trimmed();
    // setText() resets the modified flag, so a number put in by addRefund() or showRefund() counts
    // as not typed; typing in the box by hand sets it.
    d.billNoTyped = m_refundNo->isModified();
    d.date = m_date->value();
    d.partyCode = m_ledgerCode->text().trimmed();
    d.partyName = m_ledgerName->text().trimmed();
    d.saleAccount = m_saleAccount->text().trimmed();
    d.regNo = m_regNo->text().trimmed();
    d.patientName = m_patient->text().trimmed();
    d.roomNo = m_room->text().trimmed();
    d.taxCategory = m_taxCategory->text().trimmed();
    d.taxPercent = m_taxPercent->value();
    d.taxForm = m_taxForms->currentText().trimmed();
    d.discPercent = m_discPercent->value();
    d.discAmount = m_discAmount->value();
    d.roundOff = m_roundOff->value();
    d.creditCard = m_creditCard->isChecked();
    return d;
}

// Changes count only during entry, and then only once a quantity is returned or a sale bill is
// taken; head boxes filled in alone do not count.
bool RefundForm::hasTypedChanges() const
{
    if (!m_entry) return false;
    for (const RefundLine &l : m_refund.lines)
        if (l.qty != 0) return true;
    return !m_refund.againstBills.isEmpty();
}

// blank() has to run before the defaults go in, as it clears the sale account and the refund
// number. The outcome of the number proposal is shown but does not stop the entry from opening.
void RefundForm::addRefund()
{
    if (!allowed(0)) return;
    blank();
    const RefundDefaults defaults = refundDefaults(m_credit);
    if (!defaults.saleAccount.isEmpty()) m_saleAccount->setText(defaults.saleAccount);
    const RefundNoProposal proposed = proposeRefundNo(mainConn(), defaults.series);
    showNotices(proposed.outcome);
    m_refundNo->setText(proposed.billNo);
    setEntryMode(true);
    setFocusIfEnabled(m_saleBill);
}

// Adds the lines of one sale bill to the refund, and from the first bill also the party, the
// patient and the tax category. On a refusal it returns false with the draft unchanged.
bool RefundForm::takeSaleBill(const QString &saleBillNo)
{
    // The loader is told which bills are already taken and, when a stored refund is being edited,
    // that refund's own number; a new refund passes an empty one.
    const LoadedSaleBill s = loadSaleBillForRefund(saleBillNo, m_kind, m_regNo->text(), m_refund.againstBills,
                                                   m_refund.newRefund ? QString() : m_refund.billNo);
    showNotices(s.outcome);
    if (!s.ok) {
        // Once a first bill has been taken the box shows that bill, so a refusal of a later one
        // must not clear it.
        if (m_refund.againstBills.isEmpty()) m_saleBill->clear();
        return false;
    }
    // This test has to come before the bill is added to againstBills below, or no bill would count
    // as the first. A party code already typed is kept, together with its name.
    if (m_refund.againstBills.isEmpty()) {
        m_saleBill->setText(saleBillNo.trimmed());
        m_saleBill->setEnabled(false);
        if (m_ledgerCode->text().trimmed().isEmpty()) {
            m_ledgerCode->setText(s.partyCode);
            m_ledgerName->setText(s.partyName);
        }
        m_regNo->setText(s.regNo);
        m_patient->setText(s.patientName);
        m_room->setText(s.roomNo);
        // The refund's tax goes back to the ledger of the sale's own category.
        if (!s.taxCategory.isEmpty()) {
            m_taxCategory->setText(s.taxCategory);
            m_taxPercent->setValue(
                toNumber(getCodeField(s.taxCategory, QStringLiteral("stax"), QStringLiteral("tax"))));
            listTaxForms(s.taxCategory, s.taxForm);
        }
    }
    // From here on the bill counts as taken: the next call skips the head, and its lines go below
    // those already there. With 3 lines from the first bill and 2 from the second, the second bill
    // fills rows 4 and 5.
    m_refund.againstBills << saleBillNo.trimmed();
    m_againstBills->setText(m_refund.againstBills.join(QStringLiteral(" ,")));
    m_refund.lines << s.lines;
    m_refund.typedTax.reset();
    fillGrid();
    // The cursor goes to the first line of the whole refund, not to the first line just added.
    m_grid->setCurrent(1, ColQty);
    setFocusIfEnabled(m_grid);
    return true;
}

bool RefundForm::changeAllowed(bool deleting) const
{
    if (!isEditAllowed(mainConn())) {
        msgBox(QStringLiteral("No Editing/Deletion of bill is allowed"));
        return false;
    }
    // Either of the two links is enough to refuse; a value of blanks alone counts as no link.
    if (!m_refund.hospCrNo.trimmed().isEmpty() || !m_refund.hospTrid.trimmed().isEmpty()) {
        msgBox(deleting ? QStringLiteral("This entry linked with ZU,So cannot be deleted.")
                        : QStringLiteral("This entry linked with ZU,So cannot be modified."),
               MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    if (m_refund.newRefund || m_refund.billNo.trimmed().isEmpty()) {
        msgBox(deleting ? QStringLiteral("No selected record to delete.")
                        : QStringLiteral("No selected record to modify."),
               MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    return allowed(deleting ? 2 : 1);
}

// The cancellation is looked up after changeAllowed(), which has made sure by then that a stored
// number is shown. m_refund stays as loaded, with newRefund false, so the edit saves over the same
// refund's draft and not a new one.
void RefundForm::editRefund()
{
    if (!changeAllowed(false)) return;
    if (isRefundCancelled(m_refund.billNo)) {
        msgBox(QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited"), MsgButtons::Ok,
               MsgIcon::Information);
        return;
    }
    setEntryMode(true);
    m_grid->setCurrent(1, ColQty);
    setFocusIfEnabled(m_grid);
}

void RefundForm::deleteRefundShown()
{
    if (!changeAllowed(true)) return;
    const QString no = m_refund.billNo.trimmed();
    if (msgBox(QStringLiteral("Are you sure you want to delete Billno ") + no, MsgButtons::YesNo,
               Answer::No) != Answer::Yes)
        return;
    // The stamp kept in the draft since loading goes along with the number. A refused delete
    // leaves the refund on screen; only a completed one empties the form.
    const Outcome deleted = deleteBill(mainConn(), no, TxCode::SaleRefund, m_refund.loadedStamp);
    showNotices(deleted);
    if (deleted.done) blank();
}

// Steps from the number in the refund box, not from m_refund. An empty answer means there is no
// further refund that way, and the one on screen stays.
void RefundForm::browse(bool forward)
{
    const QString found = adjacentRefundNo(m_kind, m_credit, m_refundNo->text(), forward);
    if (found.isEmpty()) {
        msgBox(forward ? QStringLiteral("This is the last record.")
                       : QStringLiteral("This is the first record."),
               MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    showRefund(found);
}

// Clears the form first, so a number that loads nothing leaves an empty refund and not the one
// shown before. The entry mode is left to the callers: saveShownRefund() and cancelEntry() switch
// it themselves.
void RefundForm::showRefund(const QString &billNo)
{
    blank();
    RefundDraft r = loadRefund(billNo, m_kind);
    // A draft that comes back still marked as new means that no stored refund was loaded.
    if (r.newRefund) return;
    m_refund = r;
    m_refundNo->setText(r.billNo);
    m_date->setValue(r.date);
    m_ledgerCode->setText(r.partyCode);
    m_ledgerName->setText(r.partyName);
    m_saleAccount->setText(r.saleAccount);
    // value(0) gives an empty string when the list has no bill, where at(0) would be out of range.
    // The box shows the first bill and the label lists them all.
    m_saleBill->setText(r.againstBills.value(0));
    m_againstBills->setText(r.againstBills.join(QStringLiteral(" ,")));
    m_regNo->setText(r.regNo);
    m_patient->setText(r.patientName);
    m_room->setText(r.roomNo);
    m_taxCategory->setText(r.taxCategory);
    m_taxPercent->setValue(r.taxPercent);
    listTaxForms(r.taxCategory, r.taxForm);
    m_discPercent->setValue(r.discPercent);
    m_discAmount->setValue(r.discAmount);
    m_roundOff->setValue(r.roundOff);
    m_creditCard->setChecked(r.creditCard);
    m_kindLabel->setText(r.credit ? QStringLiteral("Credit Refund Bill")
                                  : QStringLiteral("Cash Refund Bill"));
    m_cancelLabel->setText(isRefundCancelled(r.billNo) ? QStringLiteral("This Bill is Cancelled")
                                                       : QString());
    // One label serves both hospital links; the credit note number wins when both are present.
    if (!r.hospCrNo.isEmpty())
        m_hospLabel->setText(QStringLiteral("Credit Note No:") + r.hospCrNo);
    else if (!r.hospTrid.isEmpty())
        m_hospLabel->setText(QStringLiteral("TRANSACTION ID:") + r.hospTrid);
    // Has to follow the boxes above, because the net is worked out from the discount, the
    // round-off and the tax percentage they hold.
    fillGrid();
}

// Runs the command behind the button, so a save asked for in code takes the same road as a click.
// The two names must match the object names of the buttons inside m_entryButtons.
bool RefundForm::saveEntry(bool print)
{
    const QString name = print ? QStringLiteral("saveprint") : QStringLiteral("CMDOK");
    return SaveCommand::ofButton(m_entryButtons->findChild<QPushButton *>(name))->run();
}

// Both buttons share saveShownRefund() and differ only in the print flag; the last callback tells
// the commands whether a refund is being entered.
void RefundForm::makeSaveCommands(QPushButton *ok, QPushButton *savePrint)
{
    SaveCommand::makeOkAndSaveAndPrint(
        this, ok, savePrint, [this](bool print) { return saveShownRefund(print); }, {},
        [this] { return m_entry; });
}

// Each step can stop the save and returns false, leaving entry open with what was typed. An open
// cell is committed first, because the draft copies the quantities from m_refund and not from the
// editor.
bool RefundForm::saveShownRefund(bool print)
{
    // A quantity still in the editor was taken by the road through the cell's own check (or refused there).
    if (m_grid->activeEditor() && !m_grid->commitEdit()) return false;
    if (refuseOverlongBox(this, findChild<QPushButton *>(QStringLiteral("CMDCancel")))) return false;
    // A refused narration opens its editor and ends this attempt; the user saves again once it is
    // mended.
    if (narrationRefused(m_refund.narration)) {
        editNarration();
        return false;
    }
    // Quantities may have changed since the discount was last worked out, so the amount is brought
    // up to date before the draft to be saved is taken.
    recomputeDiscount();
    RefundDraft d = draftFromScreen();
    const Outcome quantities = refundLinesHaveQuantities(d);
    showNotices(quantities);
    if (!quantities.done) {
        handBackAfterRefusal(*this);
        return false;
    }
    const RefundSaveResult res = saveRefund(d);
    showNotices(res.outcome);
    if (!res.saved) {
        handBackAfterRefusal(*this, refusedBy(res.storedRefusal));
        return false;
    }
    // Only a saved draft replaces m_refund. After a refusal the old one stays, and the boxes still
    // hold the typed head.
    m_refund = d;
    // Saved here but not in Zu: the refund is shown as saved, never saved a second time, and is printed only
    // once Zu has its part.
    const bool inZu = !res.hospitalPending || offerHospitalResend(res.billNo, [&d] {
        // Sends the draft already saved here; the answer tells offerHospitalResend() whether this
        // attempt got through.
        const RefundSaveResult sent = resendRefundToHospital(d);
        showNotices(sent.outcome);
        return sent.saved;
    });
    if (print && inZu)
        printBill({.billNo = res.billNo, .pageSetting = QStringLiteral("SF"), .tc = kRefundTc});
    // Loads by the number the save answered, so the screen shows the refund as stored and m_refund
    // gets the stamp of that loading.
    showRefund(res.billNo);
    setEntryMode(false);
    // The entry buttons have gone with the keyboard on them: it goes to Add for the next refund, not on to
    // whatever button follows.
    setFocusIfEnabled(m_browseButtons->findChild<QPushButton *>(QStringLiteral("CMDADD")));
    return true;
}

SaveRefused RefundForm::judgedRefusal() const
{
    // While browsing there is nothing to save, so an empty refusal is answered without asking the
    // database.
    if (!m_entry) return {};
    // As the database holds it now: another PC may have taken the right away or stopped editing since Edit.
    return refusedFrom(judgeBillSave(refundSaveAsk(m_refund), mainConn()));
}

void RefundForm::reachPastJudgedRefusal(SaveRefusedBy)
{
    // Nothing typed changes a right, the edit stop or a cancellation: Cancel leaves the refund.
    setFocusIfEnabled(findChild<QPushButton *>(QStringLiteral("CMDCancel")));
}

// Goes to the first thing that applies: a blank sale account, no sale bill, then the lines. When
// reachBox() can't reach a box, the next place is tried.
void RefundForm::reachWhatMustChange()
{
    if (!m_entry) return;
    const RefundDraft d = draftFromScreen();
    if (d.saleAccount.isEmpty() && reachBox(m_saleAccount)) return;
    if (d.againstBills.isEmpty() && reachBox(m_saleBill)) return;
    // The line refused: a negative quantity or one above what is open of it; else the first line.
    int row = 1;
    // With balances 10, 5 and 8 and quantities 10, 6 and 0, the first line passes (10 is not above
    // 10) and the second stops the loop (6 is above 5), giving row 2.
    for (int i = 0; i < d.lines.size(); ++i)
        if (d.lines[i].qty < 0 || d.lines[i].qty > d.lines[i].balance) {
            row = i + 1;
            break;
        }
    // The grid lies on the items tab, so that tab comes to the front before the grid is given the
    // keyboard.
    m_tabs->setCurrentIndex(0);
    m_grid->setCurrent(row, ColQty);
    m_grid->setFocus(Qt::OtherFocusReason);
}

// The result stays false unless saveEntry() returns true, so a save cut short inside guarded() is
// reported as not saved.
bool RefundForm::saveTypedChanges()
{
    bool saved = false;
    guarded([&] { saved = saveEntry(false); });
    return saved;
}

void RefundForm::cancelEntry()
{
    // Read before the form is refilled, since blank() and showRefund() both replace m_refund. It
    // is empty for a new refund, which is then dropped.
    const QString shown = m_refund.newRefund ? QString() : m_refund.billNo;
    setEntryMode(false);
    // Edit left without saving shows the refund as saved again.
    if (shown.isEmpty())
        blank();
    else
        showRefund(shown);
}

// Marks the stored refund as cancelled and keeps it, unlike deleteRefundShown(). The right is
// asked first here, then come the tests for a number, an earlier cancellation and a hospital link,
// each ending with its own message.
void RefundForm::cancelRefundShown()
{
    if (!allowed(4)) return;
    const QString no = m_refund.billNo.trimmed();
    if (no.isEmpty()) {
        msgBox(QStringLiteral("Please select the Bill to be cancelled"));
        return;
    }
    if (isRefundCancelled(no)) {
        msgBox(QStringLiteral("Bill already Cancelled"));
        return;
    }
    if (!m_refund.hospCrNo.isEmpty() || !m_refund.hospTrid.isEmpty()) {
        msgBox(QStringLiteral("CAN'T Cancel LINKED WITH ZU"));
        return;
    }
    if (msgBox(QStringLiteral("Are you sure you want to cancel Bill"), MsgButtons::YesNo, Answer::No) !=
        Answer::Yes)
        return;
    const std::optional<QString> reason = inputBox(QStringLiteral("Reason For Cancel"));
    const Outcome cancelled = cancelRefund(no, reason.value_or(QString()), nullptr, m_refund.loadedStamp);
    showNotices(cancelled);
    if (cancelled.done) m_cancelLabel->setText(QStringLiteral("This Bill is Cancelled"));
}

void RefundForm::listRefunds()
{
    LookupRequest r = savedRefundsList(m_kind, m_credit);
    r.callForm = this;
    const QString chosen = showLookup(r).code.trimmed();
    if (chosen.isEmpty()) return;
    showRefund(chosen);
}

QString RefundForm::pickSaleBill(const QString &typed)
{
    LookupRequest r = refundSaleBillsList(m_kind, typed);
    r.callForm = this;
    return showLookup(r).code.trimmed();
}

// Hands on nothing but the number in the box, so quantities typed and not yet saved do not reach
// the print. An empty box prints nothing.
void RefundForm::printShown(bool preview)
{
    const QString no = m_refundNo->text().trimmed();
    if (no.isEmpty()) return;
    printBill({.billNo = no, .pageSetting = QStringLiteral("SF"), .preview = preview, .tc = kRefundTc});
}

// The narration has no box on the form, so the new text goes straight into m_refund, from where
// draftFromScreen() carries it into the save. No text answered leaves the old one.
void RefundForm::editNarration()
{
    // A refund shown but not being entered lets its narration be read, not changed.
    if (const auto text = askNarration(m_refund.narration, this, m_entry)) m_refund.narration = *text;
}

// Page 0 is the items tab; another page number puts the keyboard on the tax category.
void RefundForm::showPage(int page)
{
    m_tabs->setCurrentIndex(page);
    if (page == 0)
        setFocusIfEnabled(m_grid);
    else
        setFocusIfEnabled(m_taxCategory);
}

// Returns whether the box may be left. While browsing it may be, without a list opening.
bool RefundForm::checkTaxCategory()
{
    if (!m_entry) return true;
    if (m_taxCategory->text().trimmed().isEmpty()) {
        // No category: no percentage and no forms to quote.
        m_taxPercent->setValue(0);
        listTaxForms(QString());
        return true;
    }
    LookupRequest r = refundTaxCategoryList(m_taxCategory->text());
    r.callForm = this;
    const LookupResult chosen = showLookup(r);
    // Nothing chosen keeps what was typed, and the focus, for the user to mend.
    if (chosen.code.trimmed().isEmpty()) return false;
    m_taxCategory->setText(chosen.code.trimmed());
    m_taxPercent->setValue(
        toNumber(getCodeField(chosen.code.trimmed(), QStringLiteral("stax"), QStringLiteral("tax"))));
    // No form is passed, so the first one listed for the category is selected; showRefund() and
    // takeSaleBill() pass the stored form instead.
    listTaxForms(chosen.code.trimmed());
    return true;
}

// A form missing from the category's list is added at the end: with A and B listed and C chosen,
// the list becomes A, B, C and index 2 is selected. With none chosen the first is selected, or -1
// when the list is empty.
void RefundForm::listTaxForms(const QString &category, const QString &chosen)
{
    m_taxForms->clear();
    m_taxForms->addItems(refundTaxForms(category));
    if (!chosen.isEmpty() && m_taxForms->findText(chosen) < 0) m_taxForms->addItem(chosen);
    m_taxForms->setCurrentIndex(chosen.isEmpty() ? (m_taxForms->count() > 0 ? 0 : -1)
                                                 : m_taxForms->findText(chosen));
}

// pickSaleBill() runs inside the dialog, so the number that comes back has already been picked
// from the bills this refund can take. OK on an empty box counts as nothing chosen.
void RefundForm::takeAnotherSaleBill()
{
    RefundAgainstBillDialog dlg([this](const QString &typed) { return pickSaleBill(typed); }, this);
    if (showModal(&dlg) != QDialog::Accepted || dlg.saleBill().isEmpty()) return;
    // The first bill fills and closes the sale bill box, whose leaving must not take the bill a second time.
    const QScopedValueRollback<bool> taking(m_pickingSaleBill, true);
    takeSaleBill(dlg.saleBill());
}

// A blank account may be left here; it is at the save that reachWhatMustChange() sends the
// keyboard back to it.
bool RefundForm::checkSaleAccount()
{
    if (!m_entry || m_saleAccount->text().trimmed().isEmpty()) return true;
    LookupRequest r = refundSaleAccountList(m_saleAccount->text());
    r.callForm = this;
    const QString chosen = showLookup(r).code.trimmed();
    // Only a sale or sale-return account is taken; nothing chosen keeps the focus for the user to mend.
    if (chosen.isEmpty()) return false;
    m_saleAccount->setText(chosen);
    return true;
}

// Acts only on a ticked box in a new refund under entry. Unticking returns at once and leaves the
// party as it stands, and so does a missing credit-card ledger.
void RefundForm::creditCardMode()
{
    if (!m_creditCard->isChecked() || !m_entry || !m_refund.newRefund) return;
    const std::optional<RefundParty> ledger = creditCardLedger();
    if (!ledger) return;
    m_ledgerCode->setText(ledger->code);
    m_ledgerName->setText(ledger->name);
}

void RefundForm::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Keys from the number pad carry KeypadModifier, which is ignored here so that they count as
    // pressed without Shift, Ctrl or Alt.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    bool done = true;
    if (key == Qt::Key_F2 && plain && !m_entry)
        guarded([this] { addRefund(); });
    else if (key == Qt::Key_F7 && plain)
        guarded([this] { editNarration(); });
    else if (key == Qt::Key_F9 && plain)
        guarded([this] { showPage(0); });
    else if (key == Qt::Key_F12 && plain)
        guarded([this] { showPage(1); });
    else if (key == Qt::Key_F5 && event->modifiers() == Qt::AltModifier && m_kind == RefundKind::Sale &&
             !m_credit && m_entry && m_refund.newRefund)
        guarded([this] {
            // setChecked() does not emit clicked, the signal build() listens to, so
            // creditCardMode() has to be called here as well.
            m_creditCard->setChecked(true);
            creditCardMode();
        });
    else if (key == Qt::Key_F8 && plain && m_entry)
        // The first sale bill too: it brings the patient and the party with its lines.
        guarded([this] { takeAnotherSaleBill(); });
    else
        done = false;
    // A key not taken here, or pressed in the wrong mode such as F2 during entry, goes on to
    // QWidget's own handling.
    if (done)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Each command builds a new window when it runs, so several refunds can be open at once. The kind
// and the credit flag are captured by value because opener() has returned by then; the shell is
// captured by reference and must outlive its commands.
void installRefundForms(Shell &window)
{
    const auto opener = [&window](RefundKind kind, bool credit) {
        return [&window, kind, credit] {
            guarded([&window, kind, credit] {
                auto *form = new RefundForm(kind, credit);
                new FormKeys(form);
                window.showChild(form);
                focusFirstControl(form);
            });
        };
    };
    window.setCommand(QStringLiteral("mnuIPDSaleRef"), opener(RefundKind::Ipd, true));
    window.setCommand(QStringLiteral("mnusalerefund"), opener(RefundKind::Sale, false));
    window.setCommand(QStringLiteral("mnucrsaleref"), opener(RefundKind::Sale, true));
}

} // namespace drav
