// The purchase form's further commands: pending order lines, bill-series numbers and the counter's number,
// the change of a saved bill's number, the discount spread, the bill amounts' factor, List, Print, the
// marks, the key help and the history of the bill.
#include "accounts/forms/BillAdjustmentForm.h"
#include "accounts/forms/VoucherTypePicker.h"
#include "accounts/vouchers/VoucherKit.h"
#include "billing/forms/BillCommentsForm.h"
#include "billing/forms/CellCheckRun.h"
#include "billing/forms/DiscountDialogs.h"
#include "billing/forms/SmallBillDialogs.h"
#include "billing/savedbills/BillPrint.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/TagMemo.h"
#include "core/numbering/TxCode.h"
#include "core/picklist/AddProcs.h"
#include "core/picklist/LookupCore.h"
#include "core/rights/Rights.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/wiring/Doors.h"
#include "purchase/bills/PurchaseBillAdjust.h"
#include "purchase/checks/PurchaseHeaderChecks.h"
#include "purchase/checks/PurchaseItemCheck.h"
#include "purchase/forms/PendingOrderPicker.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "purchase/save/PurchaseNumbers.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/FocusColour.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/formstate/TypedEdits.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OverlongRefusal.h"
#include "ui/keyboard/SaveCommand.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace drav {

// The windows of other areas this file opens by name.
[[maybe_unused]] const bool kPurchaseBillFormCommandsDoors = declareNamedFormDoor("FRMSETCOUNTER") &&
                                                             declareNamedFormDoor("frmnewbillno") &&
                                                             declareNamedFormDoor("frmpreviousbillhistory");

namespace {

QPushButton *commandButton(const char *name, const char *caption, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// "frmbillhelp": the form's shortcut keys; Esc closes it.
class BillKeyHelp : public QDialog {
public:
    explicit BillKeyHelp(QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("frmbillhelp"));
        setWindowTitle(QStringLiteral("Help.."));
        auto *frame = new QGroupBox(this);
        frame->setObjectName(QStringLiteral("framehelp"));
        auto *list = new QVBoxLayout(frame);
        for (const char *text :
             {"Short Cut Keys:", "Alt+F12  :Change Bill No", "Alt+F8  :Toggle Marking Status",
              "Alt+F5  :Batch Wise Stock Exchange", "Alt+F3  :Billing Details", "Ctrl+F8 : Add Item",
              "Ctrl+F6 : Print Comments", "Ctrl+F7 :Leger A/C", "Ctrl+F3 : Panding Challan", "F9: Items Tab",
              "F8:Comments With Bill", "F4:Save & Print", "F12:Other Information", "F7: Narration",
              "F11: Save"})
            list->addWidget(new QLabel(QString::fromLatin1(text), frame));
        auto *top = new QVBoxLayout(this);
        top->addWidget(frame);
    }
};

} // namespace

void PurchaseBillForm::buildCommands()
{
    buildChallanList();
    auto *top = static_cast<QBoxLayout *>(layout());
    auto *row = new QHBoxLayout;
    m_finalFrame = new QGroupBox(QStringLiteral("Final Bill Amount"), this);
    m_finalFrame->setObjectName(QStringLiteral("FRMfinalbillamt"));
    auto *finalLayout = new QHBoxLayout(m_finalFrame);
    m_finalAmt = new NumberBox(m_finalFrame);
    m_finalAmt->setObjectName(QStringLiteral("zqlfinalamt"));
    m_finalAmt->setDecimalPlaces(2);
    finalLayout->addWidget(m_finalAmt);
    m_finalFrame->hide();
    row->addWidget(m_finalFrame);
    // "Payment Mode" (with syispaymd): a cash bill is paid at once from the cash account.
    m_payFrame = new QGroupBox(QStringLiteral("Payment Mode"), this);
    m_payFrame->setObjectName(QStringLiteral("fRMmODEOFPAYMENT"));
    auto *payLayout = new QHBoxLayout(m_payFrame);
    m_cash = new QRadioButton(QStringLiteral("Cas&h"), m_payFrame);
    m_cash->setObjectName(QStringLiteral("tcash"));
    m_credit = new QRadioButton(QStringLiteral("C&redit"), m_payFrame);
    m_credit->setObjectName(QStringLiteral("tcredit"));
    m_credit->setChecked(true);
    payLayout->addWidget(m_cash);
    payLayout->addWidget(m_credit);
    m_payFrame->hide();
    row->addWidget(m_payFrame);
    m_markLabel = new QLabel(this);
    m_markLabel->setObjectName(QStringLiteral("lblmarked"));
    row->addWidget(m_markLabel);
    m_historyLabel = new QLabel(QStringLiteral("<a href=\"#\">Previous History</a>"), this);
    m_historyLabel->setObjectName(QStringLiteral("lblprevioushistory"));
    connect(m_historyLabel, &QLabel::linkActivated, this, [this] { guarded([this] { showBillHistory(); }); });
    row->addWidget(m_historyLabel);
    row->addStretch();
    top->insertLayout(top->indexOf(m_browseButtons), row);

    // "Modify Bill Amounts", shown and hidden with Ctrl+F11.
    m_multFrame = new QGroupBox(QStringLiteral("Make Bill Amounts"), this);
    m_multFrame->setObjectName(QStringLiteral("frmmultdiv"));
    auto *mult = new QHBoxLayout(m_multFrame);
    m_multOp = new QComboBox(m_multFrame);
    m_multOp->setObjectName(QStringLiteral("combmultdiv"));
    m_multOp->setEditable(true);
    m_multOp->addItems({QStringLiteral("MULTIPLY BY"), QStringLiteral("DIVIDE BY")});
    m_multFactor = new NumberBox(m_multFrame);
    m_multFactor->setObjectName(QStringLiteral("zqBillmult"));
    m_multFactor->setDecimalPlaces(4);
    auto *multOk = commandButton("cmdmultok", "&Ok", m_multFrame);
    auto *multBack = commandButton("cmdBAckMult", "&Back", m_multFrame);
    for (QWidget *w : {static_cast<QWidget *>(m_multOp), static_cast<QWidget *>(m_multFactor),
                       static_cast<QWidget *>(multOk), static_cast<QWidget *>(multBack)})
        mult->addWidget(w);
    m_multFrame->hide();
    top->insertWidget(top->indexOf(m_browseButtons), m_multFrame);
    connect(multOk, &QPushButton::clicked, this, [this] { guarded([this] { modifyBillAmounts(); }); });
    connect(multBack, &QPushButton::clicked, m_multFrame, &QWidget::hide);

    // The key-help strip under the tabs.
    auto *help = new QFrame(this);
    help->setObjectName(QStringLiteral("framehelpcaptions"));
    auto *helpGrid = new QGridLayout(help);
    helpGrid->setContentsMargins(2, 0, 2, 0);
    helpGrid->setVerticalSpacing(0);
    const struct {
        const char *name;
        const char *caption;
    } helpCaptions[] = {
        {"Label8_0", "F3: Existing Bil"},    {"Label8_1", "F6: Delete Entry"},
        {"Label8_2", "F8:Comments"},         {"Label8_4", "F12: Other Information"},
        {"Label8_5", "F9: Items Tab"},       {"Label8_6", "F5: Bill series"},
        {"Label8_7", "F7: Narration"},       {"Label8_8", "F2:Client Account"},
        {"Label8_9", "F4:Save & Print"},     {"Label8_10", "F11:Save"},
        {"Label8_11", "Alt + F7: Discount"}, {"Label40", "Alt+F8 - Mark Bill"},
        {"Label41", "Alt+F9 - Umnark Bill"},
    };
    int at = 0;
    for (const auto &h : helpCaptions) {
        auto *l = new QLabel(QString::fromLatin1(h.caption), help);
        l->setObjectName(QString::fromLatin1(h.name));
        helpGrid->addWidget(l, at / 7, at % 7);
        ++at;
    }
    top->insertWidget(top->indexOf(m_browseButtons), help);

    // The frame's first row holds the commands, its second the settings and layout buttons.
    auto *f1 = static_cast<QBoxLayout *>(m_browseButtons->layout()->itemAt(0)->layout());
    auto *f1b = static_cast<QBoxLayout *>(m_browseButtons->layout()->itemAt(1)->layout());
    auto *list = commandButton("CMDList", "&List", m_browseButtons);
    auto *print = commandButton("Command7", " &Print", m_browseButtons);
    auto *preview = commandButton("cmdPreview", "Pre&view", m_browseButtons);
    for (QPushButton *b : {list, print, preview})
        f1->insertWidget(f1->count() - 1, b);
    connect(list, &QPushButton::clicked, this, [this] { guarded([this] { listBills(); }); });
    connect(print, &QPushButton::clicked, this, [this] { guarded([this] { printShownBill(false); }); });
    connect(preview, &QPushButton::clicked, this, [this] { guarded([this] { printShownBill(true); }); });
    auto *f2 = static_cast<QBoxLayout *>(m_entryButtons->layout());
    m_saveAndPrint = commandButton("saveprint", "Save && &Print", m_entryButtons);
    f2->insertWidget(1, m_saveAndPrint);
    // Save & Print, and F4 while it can be pressed; every key the window is given hides the last rates shown.
    const auto mayPrint = [this] { return m_entryMode && m_saveAndPrint->isEnabled(); };
    (new SaveCommand(this, m_saveAndPrint, [this] { return saveAndPrint(); }))
        ->onlyWhile(mayPrint)
        .addKey(QKeySequence(Qt::Key_F4), [this, mayPrint] {
            hideLastRate();
            return mayPrint();
        });

    // The grid's column widths: kept under the grid's tag, or dropped for the default ones.
    auto *saveLayout = commandButton("cmdSaveLAyout", "LayOut Setting", m_browseButtons);
    auto *restoreLayout = commandButton("cmdresstoredefault", "Restore Default Settings", m_browseButtons);
    for (QPushButton *b : {saveLayout, restoreLayout})
        f1b->insertWidget(f1b->count() - 1, b);
    connect(saveLayout, &QPushButton::clicked, this, [this] {
        guarded([this] {
            saveGridLayout(this);
            msgBox(QStringLiteral("Layout Setting is Saved"));
        });
    });
    connect(restoreLayout, &QPushButton::clicked, this,
            [this] { guarded([this] { resetGridLayout(m_grid->tag()); }); });
    // The buttons that save, delete, cancel or leave turn green while they hold the focus.
    colourButtonsOnFocus({m_saveAndPrint, m_delete, m_billCancel, m_cancel, m_exit}, QColor(0, 255, 0));
}

void PurchaseBillForm::editNarration()
{
    const auto text = askNarration(m_narration, this);
    if (text && *text != m_narration) {
        m_narration = *text;
        m_typing->markTyped();
    }
}

void PurchaseBillForm::editComments()
{
    BillCommentsForm dlg(this);
    dlg.textrtf = m_comment;
    showModal(&dlg);
    if (!dlg.quit && dlg.commentsRtf() != m_comment) {
        m_comment = dlg.commentsRtf();
        m_typing->markTyped();
    }
}

void PurchaseBillForm::chooseVoucherType()
{
    VoucherTypePicker dlg(m_type.tc, m_voucherType, this);
    showModal(&dlg);
    if (!dlg.quit() && dlg.chosen().trimmed() != m_voucherType) {
        m_voucherType = dlg.chosen().trimmed();
        m_typing->markTyped();
    }
}

bool PurchaseBillForm::commandKey(int key, Qt::KeyboardModifiers mods)
{
    const bool entry = m_entryMode;
    if (mods == Qt::NoModifier && (key == Qt::Key_F7 || key == Qt::Key_F8) && entry) {
        guarded([this, key] { key == Qt::Key_F7 ? editNarration() : editComments(); });
        return true;
    }
    if (mods == Qt::AltModifier && key == Qt::Key_F5 && entry) {
        guarded([this] { chooseVoucherType(); });
        return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_F7 && entry) {
        guarded([this] { takePendingOrders(); });
    } else if (mods == Qt::ControlModifier && key == Qt::Key_F11 && entry) {
        toggleAmountsFrame();
    } else if (mods == Qt::ControlModifier && key == Qt::Key_F8 && entry) {
        guarded([this] { addNewItem(); });
    } else if (mods == Qt::AltModifier && key == Qt::Key_F7 && entry && m_grid->isEnabled()) {
        guarded([this] { adjustDiscount(); });
    } else if (mods == Qt::AltModifier && key == Qt::Key_F8) {
        setMarked(true);
    } else if (mods == Qt::AltModifier && key == Qt::Key_F9) {
        setMarked(false);
    } else if (mods == Qt::AltModifier && key == Qt::Key_F12) {
        guarded([this] { renameShownBill(); });
    } else if (mods == Qt::AltModifier && key == Qt::Key_F3) {
        toggleSupplierDetails();
    } else if (mods == Qt::NoModifier && key == Qt::Key_F1) {
        guarded([this] { showKeyHelp(); });
    } else {
        return false;
    }
    return true;
}

void PurchaseBillForm::addNewItem()
{
    if (!m_entryMode) return;
    const AddOutcome added = callAddProc(QStringLiteral("addItem"), {nullptr, this, nullptr, QString()});
    showNotices(added.outcome);
    if (!added.code || added.code->trimmed().isEmpty()) return;
    // The new item goes into the grid's empty line (or a new one) as if its code were typed.
    m_bill->pendingPicks()->append(added.code->trimmed());
    const int row = m_bill->rowCount();
    if (row >= 1 && m_bill->text(row, QStringLiteral("icode")).trimmed().isEmpty() &&
        m_bill->rowState(row) == PurchaseRowState::Normal)
        enterQueuedPick(row);
    else
        appendRow();
}

void PurchaseBillForm::takePendingOrders()
{
    if (!m_entryMode) return;
    addOrderLines(pickPendingOrders(m_vendorCode->text().trimmed(), this));
}

void PurchaseBillForm::addOrderLines(const QList<PendOrder> &orders)
{
    if (!orders.isEmpty()) m_typing->markTyped();
    const QString icode = QStringLiteral("icode");
    if (m_bill->hasColumn(icode)) {
        for (const PendOrder &o : orders) {
            // The grid keeps one empty line to type into: an order line takes it, or a new one after it.
            int row = m_bill->rowCount();
            if (row < 1 || !m_bill->text(row, icode).trimmed().isEmpty() ||
                m_bill->rowState(row) != PurchaseRowState::Normal) {
                m_grid->insertRowAt(-1);
                row = m_grid->rows() - 1;
            }
            m_grid->setCurrent(row, m_bill->columnOf(icode));
            m_bill->setCurrentRow(row);
            syncHeader();
            m_bill->setText(row, icode, o.icode);
            CellCall call{*m_bill, row, icode, o.icode};
            const PurchaseItemEntry entry{.qty = o.qty,
                                          .orderNo = o.orderNo,
                                          .orderRate = o.rate,
                                          .freeQty = o.freeQty,
                                          .freshRow = true};
            runCellCheck([&entry](CellCall &c) { return checkPurchaseItem(c, entry); }, call);
            (void)m_bill->takeLastRate();
            m_bill->completeRow(row, {});
            m_bill->updateLine(row);
            // The order number marks the line as received against the order, whatever columns the grid has.
            m_bill->lineOf(row).item.orderNo = o.orderNo.trimmed();
            paintRow(row);
        }
    }
    // The totals take the new lines in.
    recalcAndShow();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void PurchaseBillForm::proposeSeriesNumber(const QString &series)
{
    if (m_type.tc == TxCode::Purchase && m_settings.counterNumbers) {
        // A number taken earlier and not saved goes back while its counter still holds it, that is before
        // the dialog draws the next one.
        if (!m_counterNo.isEmpty()) {
            const QString unsaved = m_counterNo;
            giveBackNumber();
            if (m_billNo->text().trimmed() == unsaved) m_billNo->clear();
        }
        const QVariantMap out =
            openNamedForm(QStringLiteral("FRMSETCOUNTER"), {{QStringLiteral("tc"), txCodeText(m_type.tc)},
                                                            {QStringLiteral("LASTSERIES"), series}});
        const QString status = out.value(QStringLiteral("RETSTATUS")).toString().trimmed().toUpper();
        if (status == QLatin1String("A")) {
            m_counterNo = out.value(QStringLiteral("RETBILLNO")).toString().trimmed();
            m_counterPrev = out.value(QStringLiteral("PREVBILLNO")).toString().trimmed();
            m_lastSeries = out.value(QStringLiteral("Combo1")).toString().trimmed();
            m_counterSeries = m_lastSeries;
            m_billNo->setText(m_counterNo);
        } else if (status == QLatin1String("O")) {
            pickExistingBill();
        }
        return;
    }
    const QString next = nextSeriesBillNo(m_type.tc, series);
    if (next.isEmpty()) return;
    m_billNo->setText(next);
    m_proposedNo = next;
    m_proposedSeries = series;
}

void PurchaseBillForm::giveBackNumber()
{
    if (m_counterNo.isEmpty()) return;
    giveBackCounterNumber(m_counterSeries, m_counterPrev, m_counterNo, m_type.tc);
    m_counterNo.clear();
    m_counterPrev.clear();
    m_counterSeries.clear();
}

void PurchaseBillForm::renameShownBill()
{
    // Only a saved bill being edited, and only while it may be saved.
    if (!m_entryMode || m_addMode || !m_entryButtons->isVisible() || !m_ok->isEnabled()) return;
    const QString old = m_billNo->text().trimmed();
    if (old.isEmpty()) return;
    const QVariantMap out =
        openNamedForm(QStringLiteral("frmnewbillno"),
                      {{QStringLiteral("oldbillno"), old}, {QStringLiteral("tc"), txCodeText(m_type.tc)}});
    const QString wanted = out.value(QStringLiteral("txtnewno")).toString().trimmed();
    if (!out.value(QStringLiteral("flag")).toBool() || wanted.isEmpty()) return;
    // The new number is taken by the save, after OK's checks, in the save's own transaction.
    m_renameFrom = old;
    m_billNo->setText(wanted);
    const bool saved = SaveCommand::ofButton(m_ok)->run();
    if (!saved && m_billNo) {
        m_billNo->setText(old);
        m_renameFrom.clear();
    }
}

void PurchaseBillForm::adjustDiscount()
{
    if (!m_entryMode) return;
    TaxAdjustForm dialog(this);
    dialog.totbillamt = amountBeforeDiscount(*m_bill);
    showModal(&dialog);
    if (dialog.isQuit) return;
    if (!spreadBillDiscount(*m_bill, dialog.discountAdj)) {
        msgBox(QStringLiteral("The bill has no discount % column to spread the discount over"));
        return;
    }
    for (int row = 1; row <= m_bill->rowCount(); ++row)
        paintRow(row);
    m_typing->markTyped();
    recalcAndShow();
}

void PurchaseBillForm::toggleAmountsFrame()
{
    if (m_multFrame->isVisible()) {
        m_multFrame->hide();
        return;
    }
    m_multFrame->show();
    m_multOp->setFocus(Qt::OtherFocusReason);
}

void PurchaseBillForm::modifyBillAmounts()
{
    if (!m_entryMode) return;
    const double factor = toNumber(m_multFactor->text());
    if (factor == 0) {
        msgBox(QStringLiteral("Multiply/Divide cannot be Zero"));
        return;
    }
    m_multFrame->hide();
    scaleBillAmounts(*m_bill, m_multOp->currentText(), factor);
    m_typing->markTyped();
    recalcAndShow();
}

void PurchaseBillForm::listBills()
{
    if (m_entryMode) return;
    LookupRequest req = billsOfCodeLookup(m_type.tc);
    req.callForm = this;
    req.caption = QStringLiteral("Search form");
    const QString chosen = openLookup(req).code.trimmed();
    if (!chosen.isEmpty()) loadBill(chosen);
}

void PurchaseBillForm::printShownBill(bool preview)
{
    const QString no = m_billNo->text().trimmed();
    if (no.isEmpty()) return;
    if (!billPrinterInstalled()) {
        msgBox(QStringLiteral("Bill printing is not set up on this computer"), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return;
    }
    const bool purchase = m_type.tc == TxCode::Purchase;
    printBill({.billNo = no,
               .pageSetting = purchase ? QStringLiteral("PU") : QStringLiteral("01"),
               .preview = preview,
               .tc = txCodeText(m_type.tc)});
}

QString PurchaseBillForm::chooseSaveFormat()
{
    if (!billTypeSaved()) return {};
    const QString list = settingText(QStringLiteral("syissavebill")).trimmed();
    if (PrintFormatForm::choiceCount(list) < 1) return QStringLiteral("0");
    return askPrintFormat(list, QStringLiteral("Saving Bill"), this);
}

bool PurchaseBillForm::saveAndPrint()
{
    if (!m_entryMode || !m_saveAndPrint->isEnabled()) return false;
    // The command judged the bill first, as OK's does: a bill that cannot be saved asks no format before
    // it says so.
    if (refuseOverlongBox(this)) return false;
    const QString chosenBefore = chooseSaveFormat();
    QString savedNo;
    const bool saved = confirmBill(&savedNo);
    if (!saved || savedNo.isEmpty()) return saved;
    const QString list = settingText(QStringLiteral("syisprnbill")).trimmed();
    QString format;
    if (list.isEmpty())
        format = chosenBefore.trimmed().isEmpty() ? QStringLiteral("01") : chosenBefore;
    else if (PrintFormatForm::choiceCount(list) < 1)
        format = QStringLiteral("01");
    else
        format = askPrintFormat(list, QStringLiteral("Printing Bill"), this);
    if (format == QLatin1String("OS")) format = QStringLiteral("D");
    if (format.trimmed().isEmpty()) return true;
    printBill({.billNo = savedNo, .pageSetting = format, .tc = txCodeText(m_type.tc), .saveAndPrint = true});
    return true;
}

bool PurchaseBillForm::adjustBillWise(PurchaseBillDraft &d)
{
    const QString party = m_vendorCode->text().trimmed();
    if (party.isEmpty() || !isBillAdjust(party)) return true;
    AdjustRequest req;
    req.acode = party;
    req.total = d.finalAmount;
    req.kind = m_type.tc == TxCode::PurchaseReturn ? AdjustKind::Payment : AdjustKind::Receipt;
    req.vcode = d.billNo;
    req.tc = txCodeText(m_type.tc);
    req.newEntry = m_addMode;
    if (m_addMode) {
        req.newRefNo = d.billNo;
        req.newRefAmount = d.finalAmount;
    }
    const std::optional<QList<RefShare>> shares = showBillAdjust(req, this);
    if (!shares) {
        msgBox(QStringLiteral("Please adjust the entire amount before saving"));
        return false;
    }
    d.adjustments.clear();
    for (const RefShare &s : *shares)
        if (s.amount != 0) d.adjustments.append({s.refNo, s.amount});
    return true;
}

void PurchaseBillForm::setMarked(bool marked)
{
    if (m_entryMode) m_typing->markTyped();
    m_markLabel->setText(marked ? QStringLiteral("Marked") : QStringLiteral("Unmarked"));
    m_mark = marked ? QStringLiteral("N") : QStringLiteral("Y");
}

void PurchaseBillForm::showKeyHelp()
{
    BillKeyHelp help(this);
    showModal(&help);
}

void PurchaseBillForm::showBillHistory()
{
    openNamedForm(QStringLiteral("frmpreviousbillhistory"), {{QStringLiteral("billno"), m_billNo->text()},
                                                             {QStringLiteral("tc"), txCodeText(m_type.tc)}});
}

// The browse buttons (the commands, then the settings and layout buttons) and the entry buttons.
void PurchaseBillForm::buildButtons(QBoxLayout *top)
{
    m_browseButtons = new QWidget(this);
    m_browseButtons->setObjectName("Frame1");
    // Two rows: the commands, then the settings and layout buttons, so that every caption shows whole on a
    // 1024x768 screen.
    auto *rows = new QVBoxLayout(m_browseButtons);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *f1 = new QHBoxLayout;
    auto *f1b = new QHBoxLayout;
    rows->addLayout(f1);
    rows->addLayout(f1b);
    m_add = commandButton("CMDADD", "&Add", m_browseButtons);
    m_exit = commandButton("CMDExit", "E&xit", m_browseButtons);
    m_edit = commandButton("CMDEdit", "&Edit", m_browseButtons);
    m_delete = commandButton("CMDDelete", "&Delete", m_browseButtons);
    m_billCancel = commandButton("cmdbillcancel", "Bill Cancel", m_browseButtons);
    f1->addWidget(m_add);
    f1->addWidget(m_edit);
    f1->addWidget(m_delete);
    f1->addWidget(m_billCancel);
    m_next = commandButton("CMDNext", "&Next", m_browseButtons);
    m_back = commandButton("CMDBack", "&Back", m_browseButtons);
    f1->addWidget(m_next);
    f1->addWidget(m_back);
    f1->addWidget(m_exit);
    // The bill settings hub, listing in its "Tunning" only the settings this form reads; anyone may open it
    // from here, and the hub asks for a manager at each of its own buttons.
    auto *setting = commandButton("Command5", "Setting / Help", m_browseButtons);
    f1b->addWidget(setting);
    connect(setting, &QPushButton::clicked, this, [this] {
        guarded([this] {
            openNamedForm(QStringLiteral("frmbillsset"), {{QStringLiteral("tunvars"), m_settings.listed}});
        });
    });
    f1->addStretch();
    f1b->addStretch();
    m_entryButtons = new QWidget(this);
    m_entryButtons->setObjectName("Frame2");
    auto *f2 = new QHBoxLayout(m_entryButtons);
    m_ok = commandButton("CMDOK", "&OK", m_entryButtons);
    m_cancel = commandButton("CMDCancel", "&Cancel", m_entryButtons);
    f2->addWidget(m_ok);
    f2->addWidget(m_cancel);
    f2->addStretch();
    m_entryButtons->hide();
    top->addWidget(m_browseButtons);
    top->addWidget(m_entryButtons);
}

// What the buttons do, and the head boxes' checks.
void PurchaseBillForm::connectButtons()
{
    connect(m_add, &QPushButton::clicked, this, [this] {
        guarded([this] {
            if (!getTransRights(0, m_type.dravTrans)) {
                msgBox(QStringLiteral("You are not allowed this transaction"));
                return;
            }
            // A change another PC made to what a bill does holds from this bill on.
            rereadDocumentSettings(mainConn());
            startNewBill();
        });
    });
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_edit, &QPushButton::clicked, this, [this] { guarded([this] { editBill(); }); });
    connect(m_delete, &QPushButton::clicked, this, [this] { guarded([this] { deleteBill(); }); });
    connect(m_next, &QPushButton::clicked, this, [this] { guarded([this] { showNextBill(); }); });
    connect(m_back, &QPushButton::clicked, this, [this] { guarded([this] { showPreviousBill(); }); });
    connect(m_billCancel, &QPushButton::clicked, this, [this] { guarded([this] { cancelShownBill(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { guarded([this] { cancelTypedEntry(); }); });
    // OK, and F11 while a bill is entered.
    (new SaveCommand(this, m_ok, [this] { return confirmBill(); }))
        ->onlyWhile([this] { return m_entryMode; })
        .addKey(QKeySequence(Qt::Key_F11), [this] {
            hideLastRate();
            return m_entryMode;
        });
    connect(m_addRow, &QPushButton::clicked, this, [this] { guarded([this] { appendRow(); }); });
    connect(m_freeItems, &QPushButton::clicked, this, [this] { guarded([this] { addSchemeItems(); }); });
    connect(m_taxPercent, &QLineEdit::editingFinished, this, [this] {
        if (!m_bill) return;
        m_bill->setTaxPercent(toNumber(m_taxPercent->text()));
        guarded([this] { recalcAndShow(); });
    });
    FieldCheck::install(m_vendorCode, [this] { return checkVendor(); });
    FieldCheck::install(m_account, [this] { return checkAccount(); });
    FieldCheck::install(m_date, [this] { return checkBillDate(); });
    m_account->installEventFilter(this);
}

} // namespace drav
