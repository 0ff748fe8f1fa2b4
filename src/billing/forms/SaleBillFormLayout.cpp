#include "billing/forms/SaleBillForm.h"

#include "billing/forms/DiscountDialogs.h"
#include "billing/forms/LastSalePanel.h"
#include "billing/forms/SaleBillChooser.h"
#include "billing/forms/TaxDetailsFrame.h"
#include "billing/salebill/SaleBillCommands.h"
#include "billing/salebill/SaleHeadChecks.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillNumber.h"
#include "core/settings/SaleSettings.h"
#include "core/startup/Prepare.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/FocusColour.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/picklist/Lookup.h"

#include "billing/salebill/SaleBillLoad.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/TagMemo.h"
#include "core/links/HospConn.h"
#include "core/model/GridModel.h"
#include "core/rights/Rights.h"
#include "core/schema/Schema.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/AccessKeys.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The sale bill form's controls: header and patient fields, grid, bill heads and the colours of its kind.
namespace drav {

namespace {

const QColor kSaleColour(224, 224, 224);
const QColor kCreditColour(186, 205, 187);
// A bill whose Cash option is selected.
const QColor kCashBillColour(192, 192, 255);
const QColor kReturnColour(255, 192, 192);

QLineEdit *lineEdit(const QString &name, QWidget *parent, bool readOnly = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

// A tab's Alt letter puts the keyboard on its page's first box also when that page is shown already: Qt
// only switches to another page, and the keyboard stayed wherever it was.
class PageLetters : public QObject {
public:
    PageLetters(QTabWidget *tabs, std::function<void(int)> focusPage)
        : QObject(tabs), m_tabs(tabs), m_focusPage(std::move(focusPage))
    {
        tabs->tabBar()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut) return QObject::eventFilter(watched, event);
        const int current = m_tabs->currentIndex();
        if (QKeySequence::mnemonic(m_tabs->tabText(current)) != static_cast<QShortcutEvent *>(event)->key())
            return false;
        m_focusPage(current);
        return true;
    }

private:
    QTabWidget *m_tabs;
    std::function<void(int)> m_focusPage;
};

QLabel *label(const QString &name, const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

QRadioButton *radio(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

void SaleBillForm::build()
{
    auto *top = new QVBoxLayout(this);
    buildHeader(top);
    buildTabs(top);
    buildTotals(top);
    buildButtons(top);
    buildHelpStrip(top);
    connectCommands();
    watchFocus();
    connectEntryCommands();
    installHospitalFieldChecks();
    installBillNoHandlers();
    // Fits the smallest screen the pharmacy uses.
    setMinimumSize(640, 480);
    resize(1000, 680);
}

// The number, date, party and sale account, the captions beside them, the patient's fields and the row of
// the address, mobile, room and the credit twin's patient details.
void SaleBillForm::buildHeader(QVBoxLayout *top)
{
    auto *head = new QGridLayout;
    buildBillFields(head);
    buildHeadCaptions(head);
    buildPatientFields(head, 4);
    auto *more = new QHBoxLayout;
    buildAddressRow(head, more);
    top->addLayout(head);
    top->addLayout(more);
}

void SaleBillForm::buildBillFields(QGridLayout *head)
{
    m_billNoCaption = label("lblno", "Bill no:", this);
    m_billNo = lineEdit("bno", this);
    fitToColumn(m_billNo, QStringLiteral("bill"), QStringLiteral("billno"));
    m_date = new DateBox(this);
    m_date->setObjectName("zqDate1");
    m_partyCode = lineEdit("cno", this);
    m_partyName = lineEdit("cname", this, true);
    m_patName = lineEdit("txtpatname", this);
    fitToColumn(m_patName, QStringLiteral("bill"), QStringLiteral("partyname"));
    m_saleAccount = lineEdit("sac", this);
    head->addWidget(m_billNoCaption, 0, 0);
    head->addWidget(m_billNo, 0, 1);
    head->addWidget(label("lbldate", "Date", this), 0, 2);
    head->addWidget(m_date, 0, 3);
    // Alt+N is the consultant's: the caption shows its letter and takes no key.
    auto *patNameCaption = new CaptionLabel("Patient &Name", this);
    patNameCaption->setObjectName("lblpatname");
    head->addWidget(patNameCaption, 1, 0);
    head->addWidget(m_patName, 1, 1, 1, 3);
    head->addWidget(label("lblcno", "Ledger Account:", this), 2, 0);
    head->addWidget(m_partyCode, 2, 1);
    head->addWidget(m_partyName, 2, 2, 1, 2);
    m_saleAccountCaption = label("labsaleac", "Sale A/c", this);
    head->addWidget(m_saleAccountCaption, 3, 0);
    head->addWidget(m_saleAccount, 3, 1);
}

// The last bill, the running bill, the cancelled mark, the transaction, the balance, the history and the
// kind.
void SaleBillForm::buildHeadCaptions(QGridLayout *head)
{
    // The sale forms never show the bill a return goes against; only its number rides along.
    m_againstBill = lineEdit("tsalebill", this);
    fitToColumn(m_againstBill, QStringLiteral("bill"), QStringLiteral("billno"));
    m_againstBill->hide();
    label("labsalebillno", "Sale Billno:", this)->hide();
    m_lastBill = label("LBLLASTBILL", "", this);
    m_runningBillHint = label("Label17", "Alt+F7:Mark Running Bill", this);
    m_runningBillHint->hide();
    m_runningBillBox = new QCheckBox("Is Running Bill", this);
    m_runningBillBox->setObjectName("chkrunningbill");
    m_runningBillBox->hide();
    connect(m_runningBillBox, &QCheckBox::toggled, this, [this](bool on) { m_runningBill = on; });
    m_cancelInfo = label("lblCancelInfo", "", this);
    m_cancelInfo->setStyleSheet("color: red; font-weight: bold");
    m_cancelInfo->hide();
    m_transactionCaption = label("tridcap", "", this);
    m_balance = label("lblbalance", "", this);
    m_history = label("lblprevioushistory", "Previous History", this);
    m_history->hide();
    head->addWidget(m_lastBill, 0, 4);
    head->addWidget(m_runningBillHint, 1, 4);
    head->addWidget(m_runningBillBox, 1, 5);
    head->addWidget(m_cancelInfo, 2, 4);
    head->addWidget(m_transactionCaption, 3, 2, 1, 2);
    head->addWidget(m_balance, 3, 4);
    head->addWidget(m_history, 0, 5);
    // Names the kind of bill, so the clerk sees it at once.
    m_billKind = label("Label10", "", this);
    m_billKind->setStyleSheet("font-weight: bold");
    head->addWidget(m_billKind, 3, 5);
}

// Address, mobile, room and the credit twin's patient details; the credit card's box goes into the head.
void SaleBillForm::buildAddressRow(QGridLayout *head, QHBoxLayout *more)
{
    m_address1 = lineEdit("txtaddress1", this);
    m_address2 = lineEdit("txtaddress2", this);
    m_mobile = lineEdit("txtmobile", this);
    fitToColumn(m_address1, QStringLiteral("bill"), QStringLiteral("pataddress1"));
    fitToColumn(m_address2, QStringLiteral("bill"), QStringLiteral("pataddress2"));
    fitToColumn(m_mobile, QStringLiteral("bill"), QStringLiteral("mobile"));
    m_roomNo = lineEdit("Txtroomno", this);
    m_mrdNo = lineEdit("Txtmrdno", this);
    fitToColumn(m_roomNo, QStringLiteral("bill"), QStringLiteral("roomno"));
    fitToColumn(m_mrdNo, QStringLiteral("bill"), QStringLiteral("MrdNo"));
    m_age = lineEdit("txtAge", this);
    m_sex = new QComboBox(this);
    m_sex->setObjectName("cmbSex");
    m_sex->addItems({"None", "Male", "Female"});
    m_prevBalCaption = label("Label44", "Prev Balance", this);
    m_prevBal = label("lblPrevBal", "", this);
    m_searchPatient = button("prevcommand", "Search", this);
    m_creditCardBox = new QCheckBox("Is Credit Card", this);
    m_creditCardBox->setObjectName("chkCreditCard");
    m_creditCardBox->setEnabled(false);
    // Beside the party, in the head's grid: outside every layout it lay over "Bill no:".
    head->addWidget(m_creditCardBox, 2, 5);
    // These captions show and hide with their boxes (load).
    m_addressCaption = label("Label33", "Address", this);
    m_addressCaption->setBuddy(m_address1);
    m_ageCaption = label("lblage", "Age", this);
    m_ageCaption->setBuddy(m_age);
    for (QWidget *w :
         {static_cast<QWidget *>(m_addressCaption), static_cast<QWidget *>(m_address1),
          static_cast<QWidget *>(m_address2), static_cast<QWidget *>(label("Label35", "Mobile ", this)),
          static_cast<QWidget *>(m_mobile), static_cast<QWidget *>(label("lblroomno", "Room No", this)),
          static_cast<QWidget *>(m_roomNo), static_cast<QWidget *>(label("lblmrdno", "MRD No :", this)),
          static_cast<QWidget *>(m_mrdNo), static_cast<QWidget *>(m_ageCaption),
          static_cast<QWidget *>(m_age), static_cast<QWidget *>(m_sex),
          static_cast<QWidget *>(m_searchPatient), static_cast<QWidget *>(m_prevBalCaption),
          static_cast<QWidget *>(m_prevBal)})
        more->addWidget(w);
    m_prevBalCaption->hide();
    m_prevBal->hide();
}

// The items page (the grid, its Add and the tax details) and the page of other information.
void SaleBillForm::buildTabs(QVBoxLayout *top)
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("tab1");
    auto *itemsPage = new QWidget(m_tabs);
    itemsPage->setObjectName("items");
    auto *itemsLayout = new QVBoxLayout(itemsPage);
    m_grid = new Grid(itemsPage);
    m_grid->setObjectName("MSHFlexGrid1");
    m_grid->setProperty("drav_ownF10", true); // the stock ledger of the line's item
    itemsLayout->addWidget(m_grid, 1);
    m_addLine = button("add", "&Add", itemsPage);
    // Alt+A is the bill's own Add, the clerk's way to the next bill, whether or not a bill is being keyed:
    // typed on after Enter on Add it must not open a line for the patient's name. The items tab's Add is
    // reached from a line's last cell (and in a return from the registration number) and by Tab.
    leaveCaptionKey(m_addLine);
    m_addLine->setEnabled(false);
    itemsLayout->addWidget(m_addLine, 0, Qt::AlignLeft);
    m_taxDetails = new TaxDetailsFrame(itemsPage); // Alt+F8
    itemsLayout->addWidget(m_taxDetails);
    // Alt+I is the Inventory Reports menu's.
    m_tabs->addTab(itemsPage, "Item&s");
    m_otherPage = new QWidget(m_tabs);
    m_otherPage->setObjectName("otherinfo");
    m_tabs->addTab(m_otherPage, "Othe&r Information");
    top->addWidget(m_tabs, 1);
    m_lastSale = new LastSalePanel(this);
    const auto focusPage = [this](int index) { guarded([this, index] { tabShown(index); }); };
    connect(m_tabs, &QTabWidget::currentChanged, this, focusPage);
    new PageLetters(m_tabs, focusPage);
}

// The totals in rows of six captions with their values, and the form the bill goes against.
void SaleBillForm::buildTotals(QVBoxLayout *top)
{
    auto *totals = new QGridLayout;
    m_totalCaption = label("Label6", "Gross Total", this);
    m_grossTotal = label("lblgtot", "", this);
    m_subTotal = label("lblGrossTotal", "", this);
    m_discount = label("lblDiscount", "", this);
    m_taxIncluded = label("lbltotalamtinc", "", this);
    m_totalQty = lineEdit("totqty", this, true);
    m_itemCount = lineEdit("titems", this, true);
    m_afterDiscount = lineEdit("tamt", this, true);
    m_taxCategory = lineEdit("tsaletaxcatg", this);
    m_taxPercent = namedNumberBox("tstaxperc", this, 2, false, true);
    m_taxAmount = lineEdit("tstaxamt", this, true);
    m_netAmount = lineEdit("tnet", this, true);
    int c = 0;
    const auto pair = [&](QLabel *caption, QWidget *value) {
        totals->addWidget(caption, c / 6, (c % 6) * 2);
        totals->addWidget(value, c / 6, (c % 6) * 2 + 1);
        ++c;
    };
    pair(m_totalCaption, m_grossTotal);
    pair(label("lblsubtotal", "Sub Total", this), m_subTotal);
    pair(label("lbldisc", "Discount", this), m_discount);
    pair(label("lbltaxinc", "Tax Amount Inclusive", this), m_taxIncluded);
    pair(label("lbltotqty", "Total qty ", this), m_totalQty);
    pair(label("lbltitems", "No. of Items", this), m_itemCount);
    pair(label("lbltamt", "After Discount", this), m_afterDiscount);
    pair(label("lbltaxcat", "Sale Tax Category", this), m_taxCategory);
    pair(label("lbltaxp", "Tax %", this), m_taxPercent);
    pair(label("lbltaxamt", "Tax Amount", this), m_taxAmount);
    pair(label("lblnet", "Net Amount", this), m_netAmount);
    m_againstForm = new QComboBox(this);
    m_againstForm->setObjectName("tagform");
    pair(label("lblagform", "Against Form", this), m_againstForm);
    top->addLayout(totals);
}

// The commands of a bill shown (Frame1) and of a bill keyed (Frame2, hidden until Add or Edit).
void SaleBillForm::buildButtons(QVBoxLayout *top)
{
    buildBrowseButtons();
    buildEntryButtons();
    top->addWidget(m_browseButtons);
    top->addWidget(m_entryButtons);
}

void SaleBillForm::buildBrowseButtons()
{
    m_browseButtons = new QWidget(this);
    m_browseButtons->setObjectName("Frame1");
    auto *f1 = new QHBoxLayout(m_browseButtons);
    m_add = button("CMDADD", "&Add", m_browseButtons);
    m_edit = button("CMDEdit", "&Edit", m_browseButtons);
    m_list = button("CMDList", "&List", m_browseButtons);
    // Alt+N belongs to the consultant: Next keeps no access key.
    m_next = button("CMDNext", "Next", m_browseButtons);
    m_back = button("CMDBack", "&Back", m_browseButtons);
    // Made in the order they stand, so Tab reaches them after List and Back. Alt+D reaches the registration
    // number only while a bill is keyed, when Delete is hidden; Alt+T is the Transactions menu's, never
    // Delete's. Bill Cancel takes Alt+C, whose Cancel shows only while a bill is keyed.
    m_delete = button("CMDDelete", "&Delete", m_browseButtons);
    m_billCancel = button("cmdbillcancel", "Bill &Cancel ", m_browseButtons);
    m_exit = button("CMDExit", "E&xit", m_browseButtons);
    // Alt+W is the Windows List menu's.
    m_preview = button("cmdPreview", " Pre&view", m_browseButtons);
    m_print = button("Command1", " &Print", m_browseButtons);
    for (QPushButton *b :
         {m_add, m_edit, m_list, m_next, m_back, m_delete, m_billCancel, m_exit, m_preview, m_print})
        f1->addWidget(b);
    f1->addStretch();
}

void SaleBillForm::buildEntryButtons()
{
    m_entryButtons = new QWidget(this);
    m_entryButtons->setObjectName("Frame2");
    auto *f2 = new QHBoxLayout(m_entryButtons);
    m_saveAndPrint = button("saveprint", "Save && &Print", m_entryButtons);
    m_ok = button("CMDOK", "&OK", m_entryButtons);
    m_cancel = button("CMDCancel", "&Cancel", m_entryButtons);
    f2->addWidget(m_saveAndPrint);
    f2->addWidget(m_ok);
    f2->addWidget(m_cancel);
    f2->addStretch();
    m_entryButtons->hide();
}

// The shortcut help, the layout buttons and the mandatory fields.
void SaleBillForm::buildHelpStrip(QVBoxLayout *top)
{
    auto *helpStrip = new QHBoxLayout;
    m_helpLabel = label("lblhelp", "Help for shortcut Keys", this);
    m_helpLabel->setCursor(Qt::PointingHandCursor);
    m_helpLabel->installEventFilter(this);
    m_saveLayout = button("cmdSaveLAyout", "LayOut Setting", this);
    m_restoreLayout = button("cmdresstoredefault", "Restore Default Settings", this);
    m_mandatory = button("cmdmanadatory", "Manadatory Feilds", this);
    helpStrip->addWidget(m_helpLabel);
    helpStrip->addStretch();
    helpStrip->addWidget(m_mandatory);
    // "Setting" asks for the bill-form settings hub by name; the hub checks the user's level.
    auto *setting = button("Command5", "Setting", this);
    helpStrip->addWidget(setting);
    connect(setting, &QPushButton::clicked, this, [] { openBillSettingsHub(); });
    helpStrip->addWidget(m_saveLayout);
    helpStrip->addWidget(m_restoreLayout);
    top->addLayout(helpStrip);
    buildShortcutHelp(helpStrip);
}

// The commands of the bill shown and of the keyed bill, then those of the patient search and the layout.
void SaleBillForm::connectCommands()
{
    connect(m_edit, &QPushButton::clicked, this, [this] { guarded([this] { editBill(); }); });
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_add, &QPushButton::clicked, this, [this] { guarded([this] { addBill(); }); });
    connect(m_delete, &QPushButton::clicked, this, [this] { guarded([this] { deleteShownBill(); }); });
    connect(m_billCancel, &QPushButton::clicked, this, [this] { guarded([this] { cancelShownBill(); }); });
    FieldCheck::install(m_partyCode, [this] { return checkClient(); });
    // The name is the code's as found: a code typed over (emptied too) shows none until it is found again.
    connect(m_partyCode, &QLineEdit::textEdited, m_partyName, &QLineEdit::clear);
    connect(m_list, &QPushButton::clicked, this, [this] { guarded([this] { listBills(); }); });
    connect(m_next, &QPushButton::clicked, this, [this] { guarded([this] { stepBill(true); }); });
    connect(m_back, &QPushButton::clicked, this, [this] { guarded([this] { stepBill(false); }); });
    makeSaveCommands();
    connect(m_preview, &QPushButton::clicked, this, [this] { guarded([this] { printShownBill(true); }); });
    connect(m_print, &QPushButton::clicked, this, [this] { guarded([this] { printShownBill(false); }); });
    connectToolCommands();
}

void SaleBillForm::connectToolCommands()
{
    // Ticked on a new bill, the card's ledger takes the bill; a saved bill keeps its ledger.
    connect(m_creditCardBox, &QCheckBox::toggled, this, [this] {
        if (m_newBill) guarded([this] { creditCardMode(); });
    });
    connect(m_searchPatient, &QPushButton::clicked, this,
            [this] { guarded([this] { searchCounterPatient(); }); });
    connect(m_saveLayout, &QPushButton::clicked, this, [this] {
        guarded([this] {
            saveGridLayout(this);
            msgBox("Layout Setting is Saved");
        });
    });
    connect(m_restoreLayout, &QPushButton::clicked, this,
            [this] { guarded([this] { resetGridLayout(m_grid->tag()); }); });
    connect(m_mandatory, &QPushButton::clicked, this, [this] { guarded([this] { showMandatoryFields(); }); });
}

// The command buttons show which of them has the focus; the party, the captions that open windows and the
// date watch their own keys and clicks.
void SaleBillForm::watchFocus()
{
    colourButtonsOnFocus({m_add, m_edit, m_list, m_next, m_back, m_delete, m_billCancel, m_exit,
                          m_saveAndPrint, m_cancel, m_ok});
    m_partyCode->installEventFilter(this);
    boldOnFocus({m_partyCode, m_partyName});
    m_history->installEventFilter(this);
    m_balance->installEventFilter(this);
    m_prevBal->installEventFilter(this);
    m_date->installEventFilter(this);
}

void SaleBillForm::connectEntryCommands()
{
    connect(m_cancel, &QPushButton::clicked, this, [this] { guarded([this] { cancelEdit(); }); });
    connect(m_addLine, &QPushButton::clicked, this, [this] { guarded([this] { addLine(); }); });
}

void SaleBillForm::buildPatientFields(QGridLayout *grid, int firstRow)
{
    // Each field with its caption; which of them show depends on the link with the hospital (load).
    // Each box takes no more than the bill's column that keeps it.
    // A caption whose letter the form answers itself gets no buddy.
    const auto field = [&](const char *labelName, const QString &caption, const char *boxName, int row,
                           int col, const char *column, bool formsOwnKey = false) {
        QLabel *l = formsOwnKey ? new CaptionLabel(caption, this) : new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(labelName));
        QLineEdit *box = lineEdit(boxName, this);
        fitToColumn(box, QStringLiteral("bill"), QString::fromLatin1(column));
        if (!formsOwnKey) l->setBuddy(box);
        grid->addWidget(l, row, col);
        grid->addWidget(box, row, col + 1);
        m_patientFields.insert(QString::fromLatin1(labelName), l);
        m_patientFields.insert(QString::fromLatin1(boxName), box);
        return box;
    };
    // Alt+G and Alt+D are the form's own keys for these two fields (the other way round from the captions):
    // the labels get no buddies and the keys go straight to the fields.
    m_regNo = field("Label9", "Re&g No.", "TPatno", firstRow, 0, "PATno", true);
    m_patientCode = field("Label20", "Patient I&D", "Text2", firstRow, 2, "Patientcode", true);
    const auto fieldKey = [this](Qt::Key key, QLineEdit *field) {
        auto *s = new QShortcut(QKeySequence(Qt::AltModifier | key), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [field] { setFocusIfEnabled(field); });
    };
    fieldKey(Qt::Key_G, m_patientCode);
    fieldKey(Qt::Key_D, m_regNo);
    m_counterPatient = field("lbldravpatid", "Patient ID", "txtDravPatientID", firstRow, 4, "DravPCode");
    m_guardian = field("lblgname", "Guradian Name", "txtgname", firstRow + 1, 0, "gname");
    m_panel = field("Label21", "Pane&l", "txtpanel", firstRow + 1, 2, "Panelcode");
    m_consultant = field("Label11", "Co&nsultant :", "Txtcons", firstRow + 2, 0, "CCODE");
    m_consultantName = lineEdit("txtconsname", this, true);
    grid->addWidget(m_consultantName, firstRow + 2, 2, 1, 2);
    QLabel *typeLabel = label("lblpatientTYpe", "Type", this);
    m_patientType = new QComboBox(this);
    m_patientType->setObjectName("cmbPatientType");
    m_patientType->setEditable(true);
    fitToColumn(m_patientType, QStringLiteral("bill"), QStringLiteral("patType"));
    typeLabel->setBuddy(m_patientType);
    grid->addWidget(typeLabel, firstRow + 2, 4);
    grid->addWidget(m_patientType, firstRow + 2, 5);
    m_panelName = label("lblpanel", "", this);
    grid->addWidget(m_panelName, firstRow + 1, 4, 1, 2);
    m_hospAddressCaption = label("Label32", "Address:", this);
    m_hospAddress = label("lbladdr", "", this);
    grid->addWidget(m_hospAddressCaption, firstRow + 3, 0);
    grid->addWidget(m_hospAddress, firstRow + 3, 1, 1, 5);
    m_hospAddressCaption->hide();
    m_hospAddress->hide();
    m_patientFields.insert("lblpatientTYpe", typeLabel);
    m_patientFields.insert("cmbPatientType", m_patientType);
    for (QWidget *w : std::as_const(m_patientFields))
        w->hide();
    m_patientFields.value("Label21")->show();
    m_panel->show();
    m_patientFields.value("Label11")->show();
    m_consultant->show();
}

void SaleBillForm::arrangePatientFields(bool linked, bool admitted)
{
    const auto show = [this](std::initializer_list<const char *> names, bool on) {
        for (const char *n : names)
            if (QWidget *w = m_patientFields.value(QString::fromLatin1(n))) w->setVisible(on);
    };
    const bool twin = m_flavour.creditTwin;
    if (linked && admitted) {
        show({"TPatno", "Label9"}, true);
        show({"Text2", "Label20"}, false);
        if (!twin) show({"lblgname", "txtgname"}, true);
        if (twin) show({"lbldravpatid", "txtDravPatientID"}, false);
    } else if (linked) {
        show({"Text2", "Label20"}, true);
        show({"TPatno", "Label9"}, false);
        if (!twin) show({"lblgname", "txtgname"}, false);
        if (twin) show({"lbldravpatid", "txtDravPatientID"}, false);
    } else {
        show({"TPatno", "Label9", "Text2", "Label20", "lblgname", "txtgname"}, false);
        if (twin) show({"lbldravpatid", "txtDravPatientID"}, true);
    }
    // The counter patient's ID on a cash-sale form follows its own setting.
    if (!twin) show({"lbldravpatid", "txtDravPatientID"}, settingOn(QStringLiteral("sygnpdcsh")));
    // The patient type is offered where no registration number is asked.
    show({"lblpatientTYpe", "cmbPatientType"}, !(linked && admitted) && patientTypeShown());
}

bool SaleBillForm::isPatientFieldShown(const QString &name) const
{
    const QWidget *w = m_patientFields.value(name);
    return w && !w->isHidden();
}

void SaleBillForm::applyColours()
{
    if (saleModeOf(m_ftype) == SaleMode::SaleReturn) {
        m_backColour = kReturnColour;
        m_totalCaption->setText("Sale Return Total");
    } else {
        m_backColour = m_typeOfSale == "CREDIT" ? kCreditColour : kSaleColour;
        m_totalCaption->setText("Sale Total");
    }
    paintBackColour();
    setAutoFillBackground(true);
}

void SaleBillForm::paintBackColour()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_backColour);
    setPalette(pal);
}

void SaleBillForm::selectPaymentMode(bool credit, bool takeParty)
{
    m_creditOption->setChecked(credit);
    m_cashOption->setChecked(!credit);
    m_billKind->setText(credit ? QStringLiteral("Credit Bill") : QStringLiteral("Cash Bill"));
    // A sale return keeps its own colour and the party of the return's settings.
    if (m_tc != TxCode::Sale) return;
    if (takeParty) {
        const PaymentParty party = paymentModeParty(!credit);
        m_partyCode->setText(party.code);
        m_partyName->setText(party.name);
    }
    m_backColour = credit ? kCreditColour : kCashBillColour;
    paintBackColour();
}

void SaleBillForm::buildPaymentMode(QGridLayout *layout, int row)
{
    delete m_payModeFrame;
    m_payModeFrame = new QGroupBox("Payment Mode", m_otherPage);
    m_payModeFrame->setObjectName("fRMmODEOFPAYMENT");
    auto *box = new QHBoxLayout(m_payModeFrame);
    m_cashOption = radio("tcash", "Cas&h", m_payModeFrame);
    m_creditOption = radio("tcredit", "C&redit", m_payModeFrame);
    // The form chooses the option itself (Add, F3, F4, a bill shown): the clerk never clicks it.
    for (QRadioButton *b : {m_cashOption, m_creditOption}) {
        b->setEnabled(false);
        box->addWidget(b);
    }
    layout->addWidget(m_payModeFrame, row, 0, 1, 4);
    m_payModeFrame->setVisible(askPaymentMode());
}

void SaleBillForm::buildHeads()
{
    auto *layout = new QGridLayout(m_otherPage);
    int row = 0;
    for (const TotalsHead &h : m_engine->totals().heads()) {
        layout->addWidget(label("lbbhead1_" + h.code, h.name, m_otherPage), row, 0);
        BillHeadBoxes boxes;
        if (h.type == "C") {
            auto *box = lineEdit("Txbhead1_" + h.code, m_otherPage);
            layout->addWidget(box, row, 3);
            boxes.value = box;
            // The head's own procedures, named in the head master, run as its box is entered and left.
            box->installEventFilter(this);
            FieldCheck::install(box, [this, code = h.code] {
                if (const TotalsHead *head = m_engine->totals().head(code))
                    runHeadHook(head->validHook, code);
                return true;
            });
        } else if (h.type == "N") {
            if (h.percent) {
                layout->addWidget(label("lbbhead1_%" + h.code, "%", m_otherPage), row, 1);
                auto *perc = new NumberBox(m_otherPage);
                perc->setObjectName("zqbhead1_%" + h.code);
                perc->setTag("%`" + h.code);
                perc->setDecimalPlaces(2);
                perc->setValue(0);
                layout->addWidget(perc, row, 2);
                boxes.percent = perc;
                connect(perc, &NumberBox::lostFocus, this,
                        [this, code = h.code] { headBoxLeft(code, true); });
            }
            auto *amount = new NumberBox(m_otherPage);
            amount->setObjectName("zqbhead1_" + h.code);
            amount->setTag(h.code);
            amount->setDecimalPlaces(2);
            amount->setValue(0);
            layout->addWidget(amount, row, 3);
            boxes.value = amount;
            connect(amount, &NumberBox::lostFocus, this, [this, code = h.code] { headBoxLeft(code, false); });
        }
        m_headBoxes.insert(h.code, boxes);
        ++row;
    }
    buildPaymentMode(layout, row++);
    buildPartPayment(layout, row++);
    layout->setRowStretch(row, 1);
    layout->setColumnStretch(4, 1);
}

void SaleBillForm::buildPartPayment(QGridLayout *layout, int row)
{
    delete m_partPayFrame;
    m_partPayFrame = new QGroupBox("Part Payment", m_otherPage);
    m_partPayFrame->setObjectName("framePartPAyment");
    auto *box = new QHBoxLayout(m_partPayFrame);
    m_partCash = radio("optpartCash", "Cash", m_partPayFrame);
    m_partBank = radio("optpartBank", "Bank", m_partPayFrame);
    m_partCard = radio("optpartCreditCard", "Credit Card", m_partPayFrame);
    m_partCash->setChecked(true);
    m_partPayment = new NumberBox(m_partPayFrame);
    m_partPayment->setObjectName("zqpartpayment");
    m_partPayment->setDecimalPlaces(2);
    m_partPayment->setValue(0);
    // The amount's own letter: neither the menu bar nor the form's commands use Y.
    QLabel *amountLabel = label("lblpartpay", "Part Pa&yment Amount", m_partPayFrame);
    amountLabel->setBuddy(m_partPayment);
    box->addWidget(amountLabel);
    box->addWidget(m_partPayment);
    for (QRadioButton *b : {m_partCash, m_partBank, m_partCard})
        box->addWidget(b);
    layout->addWidget(m_partPayFrame, row, 0, 1, 4);
    m_partPayFrame->setVisible(partialPaymentShown());
    m_partPayFrame->setEnabled(false);
}

void SaleBillForm::arrangePartPayment()
{
    if (!m_partPayFrame) return;
    const bool open = m_entryMode && m_newBill && m_creditBill;
    m_partPayFrame->setEnabled(open);
    if (!open && m_newBill) m_partPayment->setValue(0);
}

double SaleBillForm::partPayment() const
{
    return m_partPayment ? m_partPayment->value() : 0;
}

QString SaleBillForm::partPaymentMode() const
{
    if (!m_partPayment) return {};
    if (m_partCash->isChecked()) return QStringLiteral("C");
    if (m_partBank->isChecked()) return QStringLiteral("B");
    if (m_partCard->isChecked()) return QStringLiteral("R");
    return {};
}

void SaleBillForm::headBoxLeft(const QString &code, bool percentBox)
{
    // What was typed goes into the head as a number, then the heads settle and the net follows.
    leaveHeadBox(*m_engine, m_headBoxes, code, percentBox, [this] { showTotals(); });
}

QWidget *SaleBillForm::headValueBox(const QString &code) const
{
    return headValueBoxOf(m_headBoxes, code);
}

NumberBox *SaleBillForm::headPercentBox(const QString &code) const
{
    return m_headBoxes.value(code.trimmed().toUpper()).percent;
}

} // namespace drav
