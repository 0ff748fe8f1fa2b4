// The purchase form's OK: its final checks, the bill as plain values and the save.
#include "billing/forms/SmallBillDialogs.h"
#include "billing/savedbills/BillNumber.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/TxCode.h"
#include "core/picklist/LookupCore.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "masters/forms/ZeroQtyAsk.h"
#include "masters/stock/ZeroQuantity.h"
#include "purchase/forms/PurchaseBillForm.h"

#include "billing/savedbills/BillLock.h"
#include "purchase/forms/PurchaseSaveAsking.h"
#include "purchase/forms/ZeroRateReturn.h"
#include "purchase/save/PurchaseBillSave.h"
#include "purchase/save/PurchaseHeadLedger.h"
#include "purchase/save/PurchaseVoucher.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/TypedEdits.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OverlongRefusal.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/keyboard/SaveCommand.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace drav {

void PurchaseBillForm::proposeBillNo()
{
    m_proposedNo.clear();
    m_proposedSeries.clear();
    // With the counter system the number is drawn when the bill is saved.
    if (m_settings.counterSystem) {
        m_billNo->clear();
        return;
    }
    // The code's first number when it has none; a used-up series is told, never wrapped back to a number a
    // saved bill holds.
    const BillNoProposal p =
        drav::proposeBillNo(mainConn(), m_type.tc, {}, txCodeText(m_type.tc) + QStringLiteral("00001"));
    m_billNo->setText(p.billNo);
    m_proposedNo = p.billNo;
    if (!p.refused) return;
    // After a save here the clerk is told that bill stands: only the next one has no number.
    const QString saved = m_savedNo.isEmpty()
                              ? QString()
                              : QStringLiteral("Bill No. ") + m_savedNo + QStringLiteral(" is saved. ");
    msgBox(saved + noUniqueBillNoText(), MsgButtons::Ok, MsgIcon::Exclamation);
}

bool PurchaseBillForm::finalChecks()
{
    hideLastRate();
    recalcAndShow();
    const QString finalText = m_finalAmt->text();
    if (m_finalFrame->isVisibleTo(this) && std::abs(toNumber(finalText) - m_bill->figures().net) > 1e-9 &&
        msgBox(QStringLiteral("Are you sure you want to keep the final Bill Amount to ") + finalText,
               MsgButtons::YesNo, Answer::Yes) != Answer::Yes)
        return false;
    if (m_billNo->text().trimmed().isEmpty() && !m_settings.counterSystem) {
        msgBox(QStringLiteral("Cannot leave the Bill No. field blank"), MsgButtons::Ok, MsgIcon::Critical);
        m_billNo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    for (const TotalsHead &h : m_bill->totals().heads()) {
        if (!m_requiredHeads.contains(h.code.trimmed().toUpper())) continue;
        const HeadBoxes boxes = m_headBoxes.value(h.code);
        const QString typed = boxes.value ? boxes.value->text() : boxes.text ? boxes.text->text() : QString();
        if (typed.trimmed().isEmpty()) {
            msgBox(QStringLiteral("You must fill ") + h.name + QStringLiteral(" before procedding"));
            return false;
        }
    }
    if (m_transport->isVisibleTo(this) && settingOn(QStringLiteral("syistrman"))) {
        QStringList missing;
        const std::pair<const QLineEdit *, const char *> boxes[] = {
            {m_girNo, "GIR No cannot be empty "},
            {m_pvtMark, "Pvt Mark cannot be empty "},
            {m_weight, "Wt. cannot be empty "},
            {m_transporter, "Transport cannot be empty "},
            {m_vehicle, "Vehicle cannot be empty "}};
        for (const auto &[box, text] : boxes)
            if (box->text().trimmed().isEmpty()) missing << QString::fromLatin1(text);
        if (!missing.isEmpty()) {
            msgBox(missing.join(QLatin1Char('\n')));
            return false;
        }
    }
    const bool hasItem = hasItemLines();
    if (m_settings.staxRequired && toNumber(m_taxAmount->text()) > 0 &&
        m_taxCategory->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please enter a valid sales tax category "));
        return false;
    }
    if (!hasItem) {
        if (!m_settings.zeroItemsAllowed) {
            msgBox(QStringLiteral("Please enter atleast one item"), MsgButtons::Ok, MsgIcon::Critical);
            // The first line's item takes the keyboard, not Ok: the line typed next lands there.
            m_tabs->setCurrentIndex(0);
            m_grid->setCurrent(1, std::max(0, m_bill->columnOf(QStringLiteral("icode"))));
            m_grid->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // A stray Enter saves no empty bill.
        if (msgBox(QStringLiteral("Are you sure you want to Enter Bill with zero Items"), MsgButtons::YesNo,
                   Answer::No) != Answer::Yes)
            return false;
    }
    if (m_vendorCode->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Cannot leave the client field blank"), MsgButtons::Ok, MsgIcon::Critical);
        m_vendorCode->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

PurchaseBillDraft PurchaseBillForm::draft()
{
    PurchaseBillDraft d;
    d.tc = m_type.tc;
    d.newBill = m_addMode;
    d.rightsKind = m_type.dravTrans;
    if (!d.newBill) d.loadedStamp = m_loadedStamp;
    d.billNo = m_billNo->text().trimmed();
    d.billNoTyped = m_billNo->isModified();
    d.date = m_date->value().date();
    d.partyCode = m_vendorCode->text().trimmed();
    d.partyName = m_vendorName->text();
    d.purchaseAccount = m_account->text().trimmed();
    const PurchaseFigures &f = m_bill->figures();
    d.grossAmount = f.itemsTotal;
    d.amount = toNumber(f.amountAfterDiscount);
    d.finalAmount = m_finalFrame->isVisibleTo(this) ? toNumber(m_finalAmt->text()) : f.net;
    d.renameFrom = m_renameFrom;
    d.partyBillNoShown = m_partyBillNo->isVisibleTo(this);
    d.partyBillNo = m_partyBillNo->text();
    d.exciseShown = m_exciseFrame->isVisibleTo(this);
    d.taxFrameShown = m_taxFrame->isVisibleTo(this);
    d.roundNet = m_settings.roundNet;
    d.narration = m_narration;
    d.comment = m_comment;
    d.mark = m_mark;
    d.voucherType = m_voucherType;
    d.paymentModeShown = m_payFrame->isVisibleTo(this);
    d.cash = d.paymentModeShown && m_cash->isChecked();
    // The listed challans that are not marked for removal.
    d.challans = keptChallans();

    m_bill->stampLines({.billNo = d.billNo,
                        .partyCode = d.partyCode,
                        .billDate = d.date,
                        .accountCode = d.purchaseAccount,
                        .narration = d.narration,
                        .voucherType = d.voucherType,
                        .mark = d.mark,
                        .taxPercent = toNumber(m_taxPercent->text())});
    for (const int row : m_bill->lineRows())
        if (const PurchaseLine *l = m_bill->findLine(row)) d.lines << l->item;

    for (const TotalsHead &h : m_bill->totals().heads()) {
        d.heads << h;
        const HeadBoxes boxes = m_headBoxes.value(h.code);
        if (boxes.text) d.headTexts.insert(h.code.trimmed().toUpper(), boxes.text->text());
    }

    PurchaseExtras &x = d.extras;
    // A field of the extras with no box is the loaded bill's own (a new bill's is blank).
    x = m_keptExtras;
    for (const TextDetail &t : m_textDetails)
        x.*t.field = t.box->text();
    for (const NumberDetail &n : m_numberDetails)
        x.*n.field = toNumber(n.box->text());
    x.challanDate = m_challanDate->value().date();
    x.orderDate = m_orderDate->value().date();
    x.girDate = m_grDate->value().date();
    x.invoiceDate = m_invoiceDate->value().date();
    x.taxCategory = m_taxCategory->text();
    x.againstForm = m_againstForm->currentText();
    x.taxPercent = toNumber(m_taxPercent->text());
    x.taxAmount = toNumber(m_taxAmount->text());
    return d;
}

bool PurchaseBillForm::askHeadLedgers(PurchaseBillDraft &d)
{
    const PurchaseVoucherPolicy policy = readPurchaseVoucherPolicy();
    bool wanted = false;
    for (const TotalsHead &h : std::as_const(d.heads))
        wanted = wanted || headWantsLedger(h, policy);
    if (!wanted || !vouchersWanted(d, mainConn())) return true;
    for (TotalsHead &h : d.heads) {
        if (!headWantsLedger(h, policy)) continue;
        msgBox(headLedgerMissingText(h));
        LookupRequest r;
        r.alwaysOpen = true;
        r.keyColumn = QStringLiteral("Code");
        r.table = QStringLiteral("Client");
        r.listQuery = QStringLiteral("select code,name,grp from client");
        r.sortColumn = QStringLiteral("Code");
        r.wanted = {QStringLiteral("Name")};
        r.caption = QStringLiteral("Search form");
        const QString code = openLookup(r).code.trimmed();
        if (code.isEmpty()) {
            msgBox(headLedgerMissingText(h), MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
        // Setting a ledger where the head has none replaces nothing: Yes is the default. Only a user who may
        // change the bill heads is asked; anyone else's ledger serves this bill alone, as on No. The answer
        // is kept with the bill, whose save writes it: a bill not saved leaves the head as it was.
        if (maySetHeadLedger(mainConn()) &&
            msgBox(QStringLiteral("do you want me to set the following Ledger account  ") + code +
                       QStringLiteral("  with ") + h.name,
                   MsgButtons::YesNo, Answer::Yes) == Answer::Yes)
            d.headLedgersKept << qMakePair(h.code, code);
        h.voucherCode = code;
    }
    return true;
}

bool PurchaseBillForm::hasTypedChanges() const
{
    return m_entryMode && (m_typing->typed() || (m_addMode && hasItemLines()));
}

bool PurchaseBillForm::saveTypedChanges()
{
    return SaveCommand::ofButton(m_ok)->run();
}

bool PurchaseBillForm::hasItemLines() const
{
    for (const int row : m_bill->lineRows())
        if (const PurchaseLine *l = m_bill->findLine(row); l && !l->item.icode.trimmed().isEmpty())
            return true;
    return false;
}

void PurchaseBillForm::cancelTypedEntry()
{
    // The program's one question before typed lines go: Yes saves, No drops them, Cancel goes back to them.
    if (m_entryMode && hasItemLines() && !mayCloseForm(this)) return;
    if (m_entryMode) cancelEntry();
}

SaveRefused PurchaseBillForm::judgedRefusal() const
{
    if (!m_entryMode) return {};
    // The bill may have changed under the form since Edit: the judge reads it again.
    return refusedFrom(judgeBillSave(
        {BillWindow::Purchase, m_type.tc, m_type.dravTrans, m_loadedNo, m_addMode}, mainConn()));
}

void PurchaseBillForm::reachWhatMustChange()
{
    // The save's own checks hand the keyboard to the box they name themselves.
}

void PurchaseBillForm::reachPastJudgedRefusal(SaveRefusedBy)
{
    // Nothing typed changes a right, a lock or a cancellation: Cancel leaves the bill.
    setFocusIfEnabled(m_cancel);
}

bool PurchaseBillForm::confirmBill(QString *savedNo)
{
    if (!m_entryMode) return false;
    if (refuseOverlongBox(this)) return false;
    if (narrationRefused(m_narration)) {
        editNarration();
        return false;
    }
    if (m_zeroYes && !askZeroQtyLines(*m_zeroYes, *m_grid, m_bill->columnOf(QStringLiteral("qty"))))
        return false;
    if (!askZeroRateReturnLines(*m_bill, *m_grid)) return false;
    if (!finalChecks()) return false;
    PurchaseBillDraft d = draft();
    if (!adjustBillWise(d)) return false;
    if (!askHeadLedgers(d)) return false;
    if (const PurchaseSaveResult saved = savePurchaseBillShowing(d, mainConn()); !saved.outcome.done) {
        // A number the save settled stays on the form for the next try.
        if (!d.billNo.isEmpty()) m_billNo->setText(d.billNo);
        m_billNo->setModified(d.billNoTyped);
        // Refused inside the save by what nothing typed changes (a lock, a right): the keyboard to Cancel.
        if (saved.storedRefusal != StoredRefusal::None)
            handBackAfterRefusal(*this, refusedBy(saved.storedRefusal));
        return false;
    }
    if (savedNo) *savedNo = d.billNo;
    // The window's next bill posts a head whose ledger the save kept there too, unasked.
    for (const auto &[head, ledger] : std::as_const(d.headLedgersKept))
        for (TotalsHead &own : m_bill->totals().heads())
            if (own.code == head) own.voucherCode = ledger;
    if (m_fromLedger) {
        closeSavedForm(this);
        return true;
    }
    // The form is left as a fresh one for the next bill; the bill series is kept. The next number is
    // proposed at Add, so that a series ended by this bill is told then, not over the bill just saved.
    m_savedNo = d.billNo;
    startNewBill(false);
    cancelEntry();
    m_billNo->clear();
    // The saved number stays in sight while the next bill is entered.
    m_lastBill->setText(QStringLiteral("Last BillNo ") + d.billNo);
    m_add->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace drav
