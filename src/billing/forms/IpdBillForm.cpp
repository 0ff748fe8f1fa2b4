// The indoor-patient issue and return form: its controls, closing, keys and its menu commands.
#include "billing/forms/IpdBillForm.h"

#include "billing/forms/BillCommentsForm.h"
#include "billing/forms/BillFormDoors.h"
#include "billing/forms/BillHeadBoxes.h"
#include "billing/salebill/SaleHeadChecks.h"

#include "billing/forms/SaleBillForm.h"
#include "billing/forms/SaleBillReturnList.h"
#include "billing/salebill/SaleBillLoad.h"
#include "billing/salebill/SaleBillModel.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/TagMemo.h"
#include "core/links/HospConn.h"
#include "core/model/GridModel.h"
#include "core/settings/SettingsStore.h"
#include "core/wiring/Shell.h"
#include "ui/Guarded.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/FocusColour.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OwnKeys.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/picklist/Lookup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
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

QLineEdit *lineEdit(const char *name, QWidget *parent, bool readOnly = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

QLabel *label(const char *name, const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A caption without a buddy that still reads its "&" as a caption does: its letter is the form's own key, or
// it writes a plain "&" as "&&".
QLabel *keylessCaption(const char *name, const QString &caption, QWidget *parent)
{
    auto *l = new CaptionLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

IpdBillForm::IpdBillForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(kIpdBillForm);
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    new FormKeys(this);
    // Ctrl+F3 (the indent) is this form's, not the menu's.
    setOwnKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_F3)});
}

IpdBillForm::~IpdBillForm() = default;

void IpdBillForm::build()
{
    auto *top = new QVBoxLayout(this);
    buildHeader(top);
    buildTabs(top);
    buildButtons(top);
    buildHelpStrip(top);
    connectCommands();
    for (QWidget *w : {static_cast<QWidget *>(m_ledgerCode), static_cast<QWidget *>(m_saleAccount),
                       static_cast<QWidget *>(m_date), static_cast<QWidget *>(m_addLine)})
        w->installEventFilter(this);
    // Fits the smallest screen the pharmacy uses.
    setMinimumSize(640, 480);
    resize(1000, 680);
}

// Number and date, the patient, consultant, room, panel, the against-issue, the accounts and the captions.
void IpdBillForm::buildHeader(QVBoxLayout *top)
{
    auto *head = new QGridLayout;
    int row = 0;
    const auto field = [&](const char *labelName, const QString &caption, QWidget *box, int r, int c,
                           bool formsOwnKey = false) {
        QLabel *l = formsOwnKey ? keylessCaption(labelName, caption, this) : label(labelName, caption, this);
        head->addWidget(l, r, c);
        head->addWidget(box, r, c + 1);
        return l;
    };
    m_billNo = lineEdit("bno", this);
    fitToColumn(m_billNo, QStringLiteral("bill"), QStringLiteral("billno"));
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("zqDate1"));
    field("lblno", QStringLiteral("Bill No:"), m_billNo, row, 0);
    field("lbldate", QStringLiteral("Bill Date"), m_date, row, 2);
    m_lastBill = label("LBLLASTBILL", QString(), this);
    head->addWidget(m_lastBill, row, 4, 1, 2);
    ++row;
    m_regNo = lineEdit("TPatno", this);
    m_patientCode = lineEdit("Text2", this);
    // Alt+G and Alt+D are the form's keys for these two boxes: their labels get no buddies.
    field("Label9", QStringLiteral("Re&g No."), m_regNo, row, 0, true);
    m_patientCodeCaption = field("Label20", QStringLiteral("Pat I&D"), m_patientCode, row, 2, true);
    m_patName = lineEdit("txtpatname", this);
    fitToColumn(m_patName, QStringLiteral("bill"), QStringLiteral("partyname"));
    field("lblpatname", QStringLiteral("Patient Name"), m_patName, row, 4);
    ++row;
    m_consultant = lineEdit("Txtcons", this);
    m_consultantName = lineEdit("txtconsname", this, true);
    field("lblcons", QStringLiteral("Consultant :"), m_consultant, row, 0);
    head->addWidget(m_consultantName, row, 2, 1, 2);
    m_roomNo = lineEdit("Txtroomno", this);
    fitToColumn(m_roomNo, QStringLiteral("bill"), QStringLiteral("roomno"));
    field("lblroom", QStringLiteral("Room No :"), m_roomNo, row, 4);
    ++row;
    m_panel = lineEdit("txtpanel", this);
    m_panelName = label("lblpanel", QString(), this);
    field("lblpanelcap", QStringLiteral("Panel"), m_panel, row, 0);
    head->addWidget(m_panelName, row, 2, 1, 2);
    m_saleBill = lineEdit("tsalebill", this);
    fitToColumn(m_saleBill, QStringLiteral("bill"), QStringLiteral("billno"));
    field("lblsalebill", QStringLiteral("Sale Billno:"), m_saleBill, row, 4);
    ++row;
    m_ledgerCode = lineEdit("cno", this);
    m_ledgerName = lineEdit("cname", this, true);
    field("lblcno", QStringLiteral("Ledger Account:"), m_ledgerCode, row, 0);
    field("lblcname", QStringLiteral("Name:"), m_ledgerName, row, 2);
    m_saleAccount = lineEdit("sac", this);
    m_saleAccountCaption = field("labsaleac", QStringLiteral("Sales A/c:"), m_saleAccount, row, 4);
    ++row;
    buildCaptionRow(head, row);
    top->addLayout(head);
}

// The transaction's caption, the cancellation, the payment mode and the save-and-print hint.
void IpdBillForm::buildCaptionRow(QGridLayout *head, int row)
{
    m_transactionCaption = label("tridcap", QString(), this);
    m_cancelInfo = label("lblCancellationInfo", QString(), this);
    m_cancelInfo->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_cancelInfo->hide();
    m_payModeLabel = label("Label10", QString(), this);
    m_saveAndPrintHint = keylessCaption("Label17", QStringLiteral("F11-Save && Print"), this);
    m_saveAndPrintHint->hide();
    head->addWidget(m_transactionCaption, row, 0, 1, 2);
    head->addWidget(m_cancelInfo, row, 2, 1, 2);
    head->addWidget(m_payModeLabel, row, 4);
    head->addWidget(m_saveAndPrintHint, row, 5);
}

// The items tab (grid, Add, the totals, the tax details), the other information and the net line below.
void IpdBillForm::buildTabs(QVBoxLayout *top)
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tab1"));
    auto *itemsPage = new QWidget(m_tabs);
    auto *itemsLayout = new QVBoxLayout(itemsPage);
    m_grid = new Grid(itemsPage);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    itemsLayout->addWidget(m_grid, 1);
    m_addLine = button("add", QStringLiteral("&Add"), itemsPage);
    itemsLayout->addWidget(m_addLine, 0, Qt::AlignLeft);
    auto *totals = new QGridLayout;
    m_grossTotal = label("lblgtot", QString(), itemsPage);
    m_subTotal = label("lblGrossTotal", QString(), itemsPage);
    m_discount = label("lblDiscount", QString(), itemsPage);
    m_taxIncluded = label("lbltotalamtinc", QString(), itemsPage);
    m_totalQty = lineEdit("totqty", itemsPage, true);
    m_itemCount = lineEdit("titems", itemsPage, true);
    int c = 0;
    for (auto [caption, value] : {std::pair<QString, QWidget *>{QStringLiteral("No. of Items"), m_itemCount},
                                  {QStringLiteral("Total qty "), m_totalQty},
                                  {QStringLiteral("Gross Total"), m_grossTotal},
                                  {QStringLiteral("Discount"), m_discount},
                                  {QStringLiteral("Sub Total"), m_subTotal},
                                  {QStringLiteral("Tax Amount Inclusive"), m_taxIncluded}}) {
        totals->addWidget(new QLabel(caption, itemsPage), 0, c * 2);
        totals->addWidget(value, 0, c * 2 + 1);
        ++c;
    }
    itemsLayout->addLayout(totals);
    m_taxDetails = new TaxDetailsFrame(itemsPage); // Alt+F8
    itemsLayout->addWidget(m_taxDetails);
    m_tabs->addTab(itemsPage, QStringLiteral("Items"));
    m_otherPage = new QWidget(m_tabs);
    m_tabs->addTab(m_otherPage, QStringLiteral("Other Information"));
    top->addWidget(m_tabs, 1);

    auto *net = new QHBoxLayout;
    m_totalCaption = label("Label6", QStringLiteral("Gross Total"), this);
    m_afterDiscount = lineEdit("tamt", this, true);
    m_netAmount = lineEdit("tnet", this, true);
    net->addWidget(m_totalCaption);
    net->addWidget(m_afterDiscount);
    net->addWidget(new QLabel(QStringLiteral("Net Total"), this));
    net->addWidget(m_netAmount);
    net->addStretch();
    top->addLayout(net);
}

void IpdBillForm::buildButtons(QVBoxLayout *top)
{
    m_browseButtons = new QWidget(this);
    m_browseButtons->setObjectName(QStringLiteral("Frame1"));
    auto *f1 = new QHBoxLayout(m_browseButtons);
    m_add = button("CMDADD", QStringLiteral("&Add"), m_browseButtons);
    m_edit = button("CMDEdit", QStringLiteral("&Edit"), m_browseButtons);
    m_back = button("CMDBack", QStringLiteral("&Back"), m_browseButtons);
    m_next = button("CMDNext", QStringLiteral("&Next"), m_browseButtons);
    m_list = button("CMDList", QStringLiteral("&List"), m_browseButtons);
    // Alt+D belongs to the registration number: Delete keeps no access key.
    m_delete = button("CMDDelete", QStringLiteral("Delete"), m_browseButtons);
    m_billCancel = button("cmdbillcancel", QStringLiteral("Bill Cancel"), m_browseButtons);
    m_preview = button("cmdPreview", QStringLiteral("Pre&view"), m_browseButtons);
    m_print = button("Command1", QStringLiteral(" &Print"), m_browseButtons);
    m_exit = button("CMDExit", QStringLiteral("E&xit"), m_browseButtons);
    for (QPushButton *b :
         {m_add, m_edit, m_back, m_next, m_list, m_delete, m_billCancel, m_preview, m_print, m_exit})
        f1->addWidget(b);
    f1->addStretch();
    m_entryButtons = new QWidget(this);
    m_entryButtons->setObjectName(QStringLiteral("Frame2"));
    auto *f2 = new QHBoxLayout(m_entryButtons);
    m_ok = button("CMDOK", QStringLiteral("&OK"), m_entryButtons);
    m_cancel = button("CMDCancel", QStringLiteral("&Cancel"), m_entryButtons);
    m_saveAndPrint = button("saveprint", QStringLiteral("Save && &Print"), m_entryButtons);
    for (QPushButton *b : {m_ok, m_cancel, m_saveAndPrint})
        f2->addWidget(b);
    // Cancel drops the bill: a box or cell left for it is not checked and opens no list.
    FieldCheck::setCausesValidation(m_cancel, false);
    f2->addStretch();
    m_entryButtons->hide();
    top->addWidget(m_browseButtons);
    top->addWidget(m_entryButtons);
    // The buttons Enter would press show it; the print buttons and Bill Cancel keep their plain look.
    colourButtonsOnFocus(
        {m_add, m_edit, m_back, m_next, m_list, m_delete, m_exit, m_ok, m_cancel, m_saveAndPrint});
}

// The keys' help with the settings hub and the grid's layout buttons.
void IpdBillForm::buildHelpStrip(QVBoxLayout *top)
{
    auto *helpStrip = new QHBoxLayout;
    m_keysHelp =
        label("framehelpcaptions",
              QStringLiteral("F2-To Add New bill   F6: Delete Item sale Entry   F7: Narration with Bill   "
                             "F9: Items Tab   F12: Other Information   Ctrl+F3: Choose Order to "
                             "Adjust   Alt + F8 : Tax Details"),
              this);
    // Beside the layout buttons the keys need two lines at 1024x768.
    m_keysHelp->setWordWrap(true);
    helpStrip->addWidget(m_keysHelp, 1);
    m_comment = new KeptBillComment(this, {m_keysHelp});
    auto *setting = button("Command5", QStringLiteral("Setting"), this);
    helpStrip->addWidget(setting);
    auto *saveLayout = button("cmdSaveLAyout", QStringLiteral("LayOut Setting"), this);
    auto *restoreLayout = button("cmdresstoredefault", QStringLiteral("Restore Default Settings"), this);
    helpStrip->addWidget(saveLayout);
    helpStrip->addWidget(restoreLayout);
    top->addLayout(helpStrip);
    const auto on = [this](QPushButton *b, auto work) {
        connect(b, &QPushButton::clicked, this, [work] { guarded(work); });
    };
    on(setting, [] { openBillSettingsHub(); });
    on(saveLayout, [this] {
        saveGridLayout(this);
        msgBox(QStringLiteral("Layout Setting is Saved"));
    });
    on(restoreLayout, [this] { resetGridLayout(m_grid->tag()); });
}

QString IpdBillForm::billComment() const
{
    return m_comment->text();
}

// The buttons' commands, the header boxes' keys and their checks on leaving.
void IpdBillForm::connectCommands()
{
    for (auto [key, box] : {std::pair{Qt::Key_G, m_patientCode}, std::pair{Qt::Key_D, m_regNo},
                            std::pair{Qt::Key_N, m_consultant}, std::pair{Qt::Key_L, m_panel}}) {
        auto *s = new QShortcut(QKeySequence(Qt::AltModifier | key), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [box] { setFocusIfEnabled(box); });
    }
    const auto on = [this](QPushButton *b, auto work) {
        connect(b, &QPushButton::clicked, this, [work] { guarded(work); });
    };
    on(m_add, [this] { addBill(); });
    on(m_edit, [this] { editBill(); });
    on(m_back, [this] { stepBill(false); });
    on(m_next, [this] { stepBill(true); });
    on(m_list, [this] { listBills(); });
    on(m_delete, [this] { deleteShownBill(); });
    on(m_billCancel, [this] { cancelShownBill(); });
    on(m_preview, [this] { printShownBill(true); });
    on(m_print, [this] { printShownBill(false); });
    makeSaveCommands();
    on(m_cancel, [this] { cancelEdit(); });
    on(m_addLine, [this] { addLine(); });
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    FieldCheck::install(m_regNo, [this] { return checkRegNo(); });
    FieldCheck::install(m_panel, [this] { return checkPanel(); });
    FieldCheck::install(m_consultant, [this] { return checkConsultant(); });
    FieldCheck::install(m_ledgerCode, [this] { return checkClient(); });
    // The name is the code's as found: a code typed over (emptied too) shows none until it is found again.
    connect(m_ledgerCode, &QLineEdit::textEdited, m_ledgerName, &QLineEdit::clear);
    FieldCheck::install(m_saleBill, [this] { return checkSaleBill(); });
    FieldCheck::install(m_saleAccount, [this] { return checkSaleAccount(); });
    FieldCheck::install(m_patientCode, [this] { return checkPatientCode(); });
    // Inside the move that left the box: the keyboard goes on from there before any later key.
    connect(FieldCheck::of(m_roomNo), &FieldCheck::left, this, [this] { roomLeft(); });
    for (QLineEdit *box : {m_regNo, m_consultant, m_saleBill}) {
        // Watched after the box's check is installed, so the reason a focus-out has is seen before the check
        // lets it go.
        box->installEventFilter(this);
        connect(FieldCheck::of(box), &FieldCheck::left, this, [this, box] { patientBoxLeft(box); });
    }
}

void IpdBillForm::buildHeads()
{
    auto *layout = new QGridLayout(m_otherPage);
    int row = 0;
    // The sales tax and its form, then the payment mode, then the heads.
    m_taxCategory = lineEdit("tsaletaxcatg", m_otherPage);
    m_taxPercent = new NumberBox(m_otherPage);
    m_taxPercent->setObjectName(QStringLiteral("tstaxperc"));
    m_taxAmount = new NumberBox(m_otherPage);
    m_taxAmount->setObjectName(QStringLiteral("tstaxamt"));
    m_taxForm = new QComboBox(m_otherPage);
    m_taxForm->setObjectName(QStringLiteral("tagform"));
    m_taxForm->setEditable(true);
    layout->addWidget(new QLabel(QStringLiteral("Sale Tax Category"), m_otherPage), row, 0);
    layout->addWidget(m_taxCategory, row, 1);
    layout->addWidget(new QLabel(QStringLiteral("%"), m_otherPage), row, 2);
    layout->addWidget(m_taxPercent, row, 3);
    ++row;
    layout->addWidget(new QLabel(QStringLiteral("Against Form"), m_otherPage), row, 0);
    layout->addWidget(m_taxForm, row, 1);
    layout->addWidget(new QLabel(QStringLiteral("Sales Tax"), m_otherPage), row, 2);
    layout->addWidget(m_taxAmount, row, 3);
    ++row;
    m_cash = new QRadioButton(QStringLiteral("Cas&h"), m_otherPage);
    m_cash->setObjectName(QStringLiteral("tcash"));
    m_credit = new QRadioButton(QStringLiteral("C&redit"), m_otherPage);
    m_credit->setObjectName(QStringLiteral("tcredit"));
    layout->addWidget(m_cash, row, 0);
    layout->addWidget(m_credit, row, 1);
    ++row;
    FieldCheck::install(m_taxCategory, [this] { return checkTaxCategory(); });
    connect(m_taxPercent, &NumberBox::lostFocus, this, [this] {
        guarded([this] {
            m_engine->totals().setTaxPercent(m_taxPercent->value());
            m_engine->recalcTotals();
            showTotals();
        });
    });
    row = addBillHeadBoxes(layout, row, m_engine->totals(), m_headBoxes,
                           [this](const QString &code, bool percentBox) { headBoxLeft(code, percentBox); });
    layout->setRowStretch(row, 1);
    layout->setColumnStretch(4, 1);
}

void IpdBillForm::headBoxLeft(const QString &code, bool percentBox)
{
    // A formula head takes its formula's amount back; a head without one keeps what was typed.
    leaveHeadBox(*m_engine, m_headBoxes, code, percentBox, [this] { showTotals(); });
}

QWidget *IpdBillForm::headValueBox(const QString &code) const
{
    return headValueBoxOf(m_headBoxes, code);
}

bool IpdBillForm::hasTypedChanges() const
{
    if (!m_entryMode) return false;
    if (!m_newBill) return true;
    // A new bill without an item on a line holds nothing that could be saved: Esc closes it without asking.
    for (int r = 1; r <= m_engine->rowCount(); ++r)
        if (!m_engine->text(r, QStringLiteral("icode")).trimmed().isEmpty()) return true;
    return false;
}

void IpdBillForm::closeEvent(QCloseEvent *event)
{
    saveGridLayoutOnClose(this);
    event->accept();
}

void openIpdBillForm(const QString &voucherCode, bool fromLedger, const QString &billNo, const QString &kind,
                     const QString &typeOfSale, const QString &lastSavedBillNo)
{
    if (!ipdLinkOn()) {
        msgBox(kIpdNotLinked);
        return;
    }
    showNotices(openBillForm({kIpdBillForm,
                              {{QStringLiteral("kind"), kind},
                               {QStringLiteral("typeofsale"), typeOfSale},
                               {QStringLiteral("fromledger"), fromLedger},
                               {QStringLiteral("chkrec"), true},
                               {QStringLiteral("billno"), billNoForOpener(voucherCode, billNo)},
                               {QStringLiteral("lastsavedbillno"), lastSavedBillNo}}}));
}

void installIpdBillForm(Shell &window)
{
    installBillFormOpener(kIpdBillForm, [&window](const BillFormRequest &r) {
        // Openers elsewhere (a ledger line) name the kind by its mark or its form type.
        QVariantMap p = r.properties;
        if (!p.contains(QStringLiteral("kind"))) {
            const QString ftype = toText(p.value(QStringLiteral("ftype"))).trimmed().toUpper();
            p.insert(QStringLiteral("kind"),
                     ftype == QLatin1String("SALERETU") ? QStringLiteral("R") : QStringLiteral("S"));
        }
        if (!ipdLinkOn()) {
            msgBox(kIpdNotLinked);
            return;
        }
        auto *form = new IpdBillForm;
        form->setRequest(p);
        window.showChild(form);
        guarded([form] { form->load(); });
        // A form that opens on a saved bill (the next one after a save) starts on Add, as the sale's does.
        if (!setFocusIfEnabled(form->addButton())) focusFirstControl(form);
    });
    window.setCommand(QStringLiteral("mnuIPD"), [] {
        guarded([] { openIpdBillForm({}, false, {}, QStringLiteral("S"), QStringLiteral("CREDIT")); });
    });
    window.setCommand(QStringLiteral("mnuSRFH"), [] {
        guarded([] { openIpdBillForm({}, false, {}, QStringLiteral("R"), QStringLiteral("CREDIT")); });
    });
}

bool IpdBillForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const int key = type == QEvent::KeyPress ? static_cast<QKeyEvent *>(event)->key() : 0;
    // F2 in a ledger box shows that ledger; the form's own F2 (a new bill) does not run.
    if ((watched == m_ledgerCode || watched == m_saleAccount) && key == Qt::Key_F2) {
        const QString code = static_cast<QLineEdit *>(watched)->text().trimmed().toUpper();
        guarded([code] { openLedgerView({.accountCode = code}); });
        return true;
    }
    if (m_cellEditor && watched == m_cellEditor->textEditor() && key != 0 &&
        m_cellEditor->columns()
                .value(m_grid->col())
                .key.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0) {
        // The description editor: F4 lists the stored descriptions; Ctrl with a key types its macro.
        if (key == Qt::Key_F4) {
            guarded([this] { pickBillDescription(this, m_cellEditor->textEditor()); });
            return true;
        }
        const auto *k = static_cast<QKeyEvent *>(event);
        bool typed = false;
        if ((k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
            guarded([&] { typed = typeDescriptionMacro(m_cellEditor->textEditor(), *k); });
        if (typed) return true;
    }
    // Shift+Tab from a return's blank item cell goes back along the head, with no list of what was issued:
    // the list opens for a code typed or an Enter.
    if (m_cellEditor && watched == m_cellEditor->textEditor() && key == Qt::Key_Backtab &&
        m_grid->col() == m_engine->columnOf(QStringLiteral("icode")) &&
        m_cellEditor->textEditor()->text().trimmed().isEmpty() && returnListApplies()) {
        m_grid->cancelEdit();
        focusNextPrevChild(false);
        return true;
    }
    if (watched == m_date && type == QEvent::FocusOut && m_date->isEnabled()) checkBillDateRange(m_date);
    // A code typed on a return's Add begins the search of its list of issued medicines.
    if (watched == m_addLine && type == QEvent::KeyPress && m_entryMode && !m_locked) {
        const auto *k = static_cast<QKeyEvent *>(event);
        const QString text = k->text();
        if (text.size() == 1 && text.at(0) > u' ' && text.at(0).isPrint() &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && returnListApplies()) {
            guarded([this, text] { showIssuedMedicines(text); });
            return true;
        }
    }
    if ((watched == m_regNo || watched == m_consultant || watched == m_saleBill) && type == QEvent::FocusOut)
        m_patientBoxLeftBy = static_cast<QFocusEvent *>(event)->reason();
    return QWidget::eventFilter(watched, event);
}

} // namespace drav
