#include "billing/forms/SaleBillForm.h"

#include "billing/forms/DiscountDialogs.h"
#include "billing/forms/SaleBillChooser.h"
#include "billing/operations/BillCancel.h"
#include "billing/operations/BillNumber.h"
#include "billing/operations/SaleBillCommands.h"
#include "core/startup/Prepare.h"
#include "ui/controls/FieldCheck.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/picklist/Lookup.h"

#include "billing/operations/DocumentOpeners.h"
#include "billing/sale/SaleBillLoad.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/forms/MainWindow.h"
#include "core/links/HospConn.h"
#include "core/model/GridModel.h"
#include "core/rights/Rights.h"
#include "core/schema/Schema.h"
#include "core/settings/SettingsStore.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

SaleBillSaver &billSaver()
{
    static SaleBillSaver saver;
    return saver;
}

LinkedVoucherCanceller &voucherCanceller()
{
    static LinkedVoucherCanceller canceller;
    return canceller;
}

const QString kNotAllowed = QStringLiteral("Sorry you are not allowed this Transaction");

const QColor kSaleColour(224, 224, 224);
const QColor kCreditColour(186, 205, 187);
const QColor kReturnColour(255, 192, 192);

QLineEdit *lineEdit(const QString &name, QWidget *parent, bool readOnly = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

QLabel *label(const QString &name, const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QString amountText(double v)
{
    return fmtAmount(v, {.kind = AmtStandard, .showZero = true, .decimals = 2});
}

QSize availableScreen()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().size() : QSize(1024, 768);
}

} // namespace

SaleBillForm::SaleBillForm(const SaleBillFlavour &flavour, QWidget *parent)
    : QWidget(parent), m_flavour(flavour)
{
    setObjectName(flavour.creditTwin ? kSaleBillNewForm : kSaleBillForm);
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_flavour.screen.isEmpty()) m_flavour.screen = availableScreen();
    build();
    new FormKeys(this);
}

SaleBillForm::~SaleBillForm() = default;

void SaleBillForm::build()
{
    auto *top = new QVBoxLayout(this);

    auto *head = new QGridLayout;
    m_lblno = label("lblno", "Bill no:", this);
    m_bno = lineEdit("bno", this);
    m_bno->setMaxLength(10);
    m_date = new DateBox(this);
    m_date->setObjectName("zqDate1");
    m_cno = lineEdit("cno", this);
    m_cname = lineEdit("cname", this, true);
    m_patName = lineEdit("txtpatname", this);
    m_sac = lineEdit("sac", this);
    head->addWidget(m_lblno, 0, 0);
    head->addWidget(m_bno, 0, 1);
    head->addWidget(label("lbldate", "Date", this), 0, 2);
    head->addWidget(m_date, 0, 3);
    head->addWidget(label("lblpatname", "Patient &Name", this), 1, 0);
    head->addWidget(m_patName, 1, 1, 1, 3);
    head->addWidget(label("lblcno", "Party", this), 2, 0);
    head->addWidget(m_cno, 2, 1);
    head->addWidget(m_cname, 2, 2, 1, 2);
    head->addWidget(label("labsaleac", "Sale A/c", this), 3, 0);
    head->addWidget(m_sac, 3, 1);
    m_lastBill = label("LBLLASTBILL", "", this);
    m_label17 = label("Label17", "Alt+F7:Mark Running Bill", this);
    m_label17->hide();
    m_cancelInfo = label("lblCancelInfo", "", this);
    m_cancelInfo->setStyleSheet("color: red; font-weight: bold");
    m_cancelInfo->hide();
    m_tridCap = label("tridcap", "", this);
    m_balance = label("lblbalance", "", this);
    m_history = label("lblprevioushistory", "Previous History", this);
    m_history->hide();
    head->addWidget(m_lastBill, 0, 4);
    head->addWidget(m_label17, 1, 4);
    head->addWidget(m_cancelInfo, 2, 4);
    head->addWidget(m_tridCap, 3, 2, 1, 2);
    head->addWidget(m_balance, 3, 4);
    head->addWidget(m_history, 0, 5);
    buildPatientFields(head, 4);
    top->addLayout(head);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("tab1");
    m_grid = new Grid(m_tabs);
    m_grid->setObjectName("MSHFlexGrid1");
    m_tabs->addTab(m_grid, "&Items");
    m_otherPage = new QWidget(m_tabs);
    m_otherPage->setObjectName("otherinfo");
    m_tabs->addTab(m_otherPage, "Othe&r Information");
    top->addWidget(m_tabs, 1);

    auto *totals = new QGridLayout;
    m_label6 = label("Label6", "Gross Total", this);
    m_lblgtot = label("lblgtot", "", this);
    m_lblGrossTotal = label("lblGrossTotal", "", this);
    m_lblDiscount = label("lblDiscount", "", this);
    m_lblTaxIncl = label("lbltotalamtinc", "", this);
    m_totqty = lineEdit("totqty", this, true);
    m_titems = lineEdit("titems", this, true);
    m_tamt = lineEdit("tamt", this, true);
    m_tsaletaxcatg = lineEdit("tsaletaxcatg", this);
    m_tstaxperc = lineEdit("tstaxperc", this);
    m_tstaxamt = lineEdit("tstaxamt", this, true);
    m_tnet = lineEdit("tnet", this, true);
    int c = 0;
    const auto pair = [&](QLabel *caption, QWidget *value) {
        totals->addWidget(caption, c / 6, (c % 6) * 2);
        totals->addWidget(value, c / 6, (c % 6) * 2 + 1);
        ++c;
    };
    pair(m_label6, m_lblgtot);
    pair(label("lblsubtotal", "Sub Total", this), m_lblGrossTotal);
    pair(label("lbldisc", "Discount", this), m_lblDiscount);
    pair(label("lbltaxinc", "Tax Amount Inclusive", this), m_lblTaxIncl);
    pair(label("lbltotqty", "Total qty ", this), m_totqty);
    pair(label("lbltitems", "No. of Items", this), m_titems);
    pair(label("lbltamt", "After Discount", this), m_tamt);
    pair(label("lbltaxcat", "Sale Tax Category", this), m_tsaletaxcatg);
    pair(label("lbltaxp", "Tax %", this), m_tstaxperc);
    pair(label("lbltaxamt", "Tax Amount", this), m_tstaxamt);
    pair(label("lblnet", "Net Amount", this), m_tnet);
    top->addLayout(totals);

    m_frame1 = new QWidget(this);
    m_frame1->setObjectName("Frame1");
    auto *f1 = new QHBoxLayout(m_frame1);
    m_add = button("CMDADD", "&Add", m_frame1);
    m_edit = button("CMDEdit", "&Edit", m_frame1);
    // Alt+D belongs to the registration number: Delete keeps no access key, so it is never pressed by it.
    m_delete = button("CMDDelete", "Delete", m_frame1);
    m_billCancel = button("cmdbillcancel", "Bill Cancel ", m_frame1);
    m_list = button("CMDList", "&List", m_frame1);
    m_exit = button("CMDExit", "E&xit", m_frame1);
    for (QPushButton *b : {m_add, m_edit, m_list, m_delete, m_billCancel, m_exit})
        f1->addWidget(b);
    f1->addStretch();
    m_frame2 = new QWidget(this);
    m_frame2->setObjectName("Frame2");
    auto *f2 = new QHBoxLayout(m_frame2);
    m_ok = button("CMDOK", "&OK", m_frame2);
    m_cancel = button("CMDCancel", "&Cancel", m_frame2);
    f2->addWidget(m_ok);
    f2->addWidget(m_cancel);
    f2->addStretch();
    m_frame2->hide();
    top->addWidget(m_frame1);
    top->addWidget(m_frame2);

    connect(m_edit, &QPushButton::clicked, this, [this] { guarded([this] { editBill(); }); });
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_add, &QPushButton::clicked, this, [this] { guarded([this] { addBill(); }); });
    connect(m_delete, &QPushButton::clicked, this, [this] { guarded([this] { deleteShownBill(); }); });
    connect(m_billCancel, &QPushButton::clicked, this, [this] { guarded([this] { cancelShownBill(); }); });
    FieldCheck::install(m_cno, [this] { return checkClient(); });
    connect(m_list, &QPushButton::clicked, this, [this] { guarded([this] { listBills(); }); });
    connect(m_ok, &QPushButton::clicked, this, [this] { guarded([this] { saveBill(false); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { guarded([this] { cancelEdit(); }); });
    // A cell typed into in entry mode: the line's arithmetic, then the totals and the net.
    connect(m_grid, &Grid::cellEdited, this, [this](int row, int) {
        if (!m_engine || !m_entryMode || m_locked) return;
        guarded([this, row] {
            m_engine->recalcRow(row);
            showTotals();
        });
    });
    // Fits the smallest screen the pharmacy uses.
    setMinimumSize(640, 480);
    resize(1000, 680);
}

void SaleBillForm::buildPatientFields(QGridLayout *grid, int firstRow)
{
    // Each field with its caption; which of them show depends on the link with the hospital (load).
    const auto field = [&](const char *labelName, const QString &caption, const char *boxName, int row,
                           int col) {
        QLabel *l = label(labelName, caption, this);
        QLineEdit *box = lineEdit(boxName, this);
        l->setBuddy(box);
        grid->addWidget(l, row, col);
        grid->addWidget(box, row, col + 1);
        m_patientFields.insert(QString::fromLatin1(labelName), l);
        m_patientFields.insert(QString::fromLatin1(boxName), box);
        return box;
    };
    m_regNo = field("Label9", "Re&g No.", "TPatno", firstRow, 0);
    m_patientCode = field("Label20", "Patient I&D", "Text2", firstRow, 2);
    m_counterPatient = field("lbldravpatid", "Patient ID", "txtDravPatientID", firstRow, 4);
    m_guardian = field("lblgname", "Guradian Name", "txtgname", firstRow + 1, 0);
    m_panel = field("Label21", "Pane&l", "txtpanel", firstRow + 1, 2);
    m_consultant = field("Label11", "Co&nsultant :", "Txtcons", firstRow + 2, 0);
    m_consultantName = lineEdit("txtconsname", this, true);
    grid->addWidget(m_consultantName, firstRow + 2, 2, 1, 2);
    QLabel *typeLabel = label("lblpatientTYpe", "Type", this);
    m_patientType = new QComboBox(this);
    m_patientType->setObjectName("cmbPatientType");
    m_patientType->setEditable(true);
    typeLabel->setBuddy(m_patientType);
    grid->addWidget(typeLabel, firstRow + 2, 4);
    grid->addWidget(m_patientType, firstRow + 2, 5);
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
    if (!twin) show({"lbldravpatid", "txtDravPatientID"}, isYes(getTunVal(QStringLiteral("sygnpdcsh"), "N")));
    // The patient type is offered where no registration number is asked.
    show({"lblpatientTYpe", "cmbPatientType"},
         !(linked && admitted) && isYes(getTunVal(QStringLiteral("syispattyp"))));
}

bool SaleBillForm::isPatientFieldShown(const QString &name) const
{
    const QWidget *w = m_patientFields.value(name);
    return w && !w->isHidden();
}

void SaleBillForm::setRequest(const QVariantMap &p)
{
    const auto text = [&](const char *key, const QString &def) {
        const auto it = p.constFind(QString::fromLatin1(key));
        return it == p.constEnd() ? def : getStrVal(*it);
    };
    m_ftype = text("ftype", m_ftype);
    m_tc = text("tc", m_tc);
    m_typeOfSale = text("typeofsale", m_typeOfSale);
    m_fromLedger = p.value("fromledger", m_fromLedger).toBool();
    m_chkrec = p.value("chkrec", m_chkrec).toBool();
    m_billNoWanted = text("billno", m_billNoWanted);
    m_lastSavedBillNo = text("lastsavedbillno", m_lastSavedBillNo);
    m_lastSeries = text("LASTSERIES", m_lastSeries);
}

void SaleBillForm::load()
{
    const SaleMode mode = saleModeOf(m_ftype);
    // The code and the kind of form go together; a request that names one decides the other.
    m_tc = saleTc(mode);
    m_typeOfSale = m_typeOfSale.trimmed().toUpper();
    setWindowTitle(mode == SaleMode::Sale ? "Sale Entry ...." : "Sale Return Entry ....");
    findChild<QLabel *>("labsaleac")->setText(mode == SaleMode::Sale ? "Sale A/c" : "Sale Return  A/c");

    m_label17->setVisible(m_tc == "SA" && m_typeOfSale == "CASH");
    m_cancelled = false;
    m_cancelInfo->hide();
    if (!m_lastSavedBillNo.trimmed().isEmpty()) m_lastBill->setText("Last BillNo " + m_lastSavedBillNo);
    m_grid->setTag((m_flavour.creditTwin ? QStringLiteral("dravBillsNew_") : QStringLiteral("DRAVBILLS_")) +
                   m_tc);

    m_dravTrans = 0;
    if (m_tc == "SA" && m_typeOfSale == "CREDIT") m_dravTrans = 1;
    if (m_tc == "SR") m_dravTrans = 5;

    const QString prefix = m_tc == "SA" ? QStringLiteral("syisd") : QStringLiteral("sysrd");
    m_sac->setText(getTunVal(prefix + "sac"));
    m_tsaletaxcatg->setText(
        getTunVal(m_tc == "SA" ? QStringLiteral("syisstaxcat") : QStringLiteral("sysrstaxcat")));
    if (!m_tsaletaxcatg->text().trimmed().isEmpty())
        m_tstaxperc->setText(lookupValue(QStringLiteral("code"), m_tsaletaxcatg->text(),
                                         QStringLiteral("stax"), QStringLiteral("tax")));
    m_monthYearExpiry = isYes(getTunVal(QStringLiteral("syUseMYExp"), QStringLiteral("Y")));

    m_linkedHospital = isYes(getTunVal(QStringLiteral("sylinkzu")));
    m_admittedPatients = isYes(getTunVal(QStringLiteral("syisipd")));
    arrangePatientFields(m_linkedHospital, m_admittedPatients);
    // One message when the hospital is out of reach; the form works on without it.
    if (m_linkedHospital && !tryHospDb())
        msgBox(QStringLiteral("Unable to connect to ZU Database"), MsgButtons::Ok, MsgIcon::Exclamation);

    applyColours();

    // The grid's columns and the bill heads.
    m_engine = std::make_unique<BillGridEngine>(m_grid->gridModel(), buildSaleColumns(mode, m_flavour.screen),
                                                m_flavour.hooks);
    const SaleBillSwitches sw = readSaleBillSwitches(mode, m_flavour.creditTwin);
    m_engine->setRoundItemsTotal(sw.roundItemsTotal);
    BillTotals::Flags flags;
    flags.roundNet = isYes(getTunVal(m_tc == "SA" ? QStringLiteral("syisrnamt") : QStringLiteral("sysrrnamt"),
                                     QStringLiteral("N")));
    flags.itemTax = !isYes(getTunVal(QStringLiteral("synotaxsal"), QStringLiteral("N")));
    flags.roundTax = sw.roundTax;
    flags.staxFormula = !staxFormula(m_tc).isEmpty();
    m_engine->totals().setFlags(flags);
    m_engine->totals().setHeads(loadBillHeads(m_tc));
    m_engine->header().tc = m_tc;
    m_engine->resetGrid();
    m_grid->setFixedRows(1);
    for (const BillGridColumn &col : m_engine->columns().items())
        m_grid->setColWidth(col.colIndex, col.width * 100);
    loadGridLayout(this);
    buildHeads();

    if (m_fromLedger) m_label17->hide();
    m_list->setEnabled(!m_fromLedger);
    setEntryControlsEnabled(false);
    m_entryMode = false;
    m_frame2->hide();
    m_frame1->show();
    showTotals();

    if (!m_billNoWanted.trimmed().isEmpty()) {
        m_bno->setText(m_billNoWanted);
        loadPrevData();
    }
}

void SaleBillForm::applyColours()
{
    if (saleModeOf(m_ftype) == SaleMode::SaleReturn) {
        m_backColour = kReturnColour;
        m_label6->setText("Sale Return Total");
    } else {
        m_backColour = m_typeOfSale == "CREDIT" ? kCreditColour : kSaleColour;
        m_label6->setText("Sale Total");
    }
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_backColour);
    setPalette(pal);
    setAutoFillBackground(true);
}

void SaleBillForm::buildHeads()
{
    auto *layout = new QGridLayout(m_otherPage);
    int row = 0;
    for (const TotalsHead &h : m_engine->totals().heads()) {
        layout->addWidget(label("lbbhead1_" + h.code, h.name, m_otherPage), row, 0);
        HeadBoxes boxes;
        if (h.type == "C") {
            auto *box = lineEdit("Txbhead1_" + h.code, m_otherPage);
            layout->addWidget(box, row, 3);
            boxes.value = box;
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
    layout->setRowStretch(row, 1);
    layout->setColumnStretch(4, 1);
}

void SaleBillForm::headBoxLeft(const QString &code, bool percentBox)
{
    TotalsHead *h = m_engine->totals().head(code);
    const HeadBoxes boxes = m_headBoxes.value(code);
    if (!h) return;
    // What was typed goes into the head as a number, then the heads settle and the net follows.
    if (percentBox && boxes.percent) h->percentValue = boxes.percent->value();
    if (!percentBox)
        if (auto *amount = qobject_cast<NumberBox *>(boxes.value.data())) h->amount = amount->value();
    guarded([this] {
        m_engine->recalcTotals();
        showTotals();
    });
}

QWidget *SaleBillForm::headValueBox(const QString &code) const
{
    return m_headBoxes.value(code.trimmed().toUpper()).value;
}

NumberBox *SaleBillForm::headPercentBox(const QString &code) const
{
    return m_headBoxes.value(code.trimmed().toUpper()).percent;
}

void SaleBillForm::showTotals()
{
    const GridTotals g = m_engine->gridTotals();
    const BillTotals &t = m_engine->totals();
    m_lblgtot->setText(amountText(g.itemsTotal));
    m_lblGrossTotal->setText(amountText(g.subTotal));
    m_lblDiscount->setText(amountText(g.discount));
    m_lblTaxIncl->setText(amountText(g.taxIncluded));
    m_totqty->setText(plainNumber(g.quantity));
    m_tamt->setText(t.amountAfterDiscountText());
    m_tstaxamt->setText(t.taxText());
    m_tnet->setText(plainNumber(t.net()));
    int items = 0;
    for (int r = 1; r <= m_engine->rowCount(); ++r)
        if (!m_engine->text(r, "icode").trimmed().isEmpty()) ++items;
    m_titems->setText(QString::number(items));
    for (const TotalsHead &h : t.heads()) {
        const HeadBoxes boxes = m_headBoxes.value(h.code);
        if (auto *amount = qobject_cast<NumberBox *>(boxes.value.data())) amount->setText(t.headText(h));
        if (boxes.percent) boxes.percent->setText(plainNumber(h.percentValue));
    }
}

void SaleBillForm::loadPrevData()
{
    const QString no = m_bno->text();
    const SavedSaleBill b = readSaleBill(no, m_tc);
    m_cancelled = false;
    if (b.found) {
        if (b.cancelled) {
            m_cancelled = true;
            m_balance->hide();
            m_cancelInfo->setText("This Bill is Cancelled");
            m_cancelInfo->show();
        } else {
            m_cancelInfo->hide();
        }
        m_tridCap->setText(drav::transactionCaption(m_tc, b.trid, b.creditNoteNo, m_tridCap->text()));
        m_cname->setText(b.partyName);
        m_cno->setText(b.partyCode);
        m_date->setValue(b.date);
        m_patName->setText(b.patientName);
        if (m_admittedPatients)
            m_regNo->setText(b.patNo);
        else
            m_patientCode->setText(b.patientCode);
        m_regNo->setEnabled(false);
        m_guardian->setText(b.guardianName);
        m_counterPatient->setText(b.counterPatientCode);
        m_consultant->setText(b.consultantCode);
        m_consultantName->setText(b.consultantName);
        m_panel->setText(b.panelCode);
        m_patientType->setCurrentText(b.patientType);
        m_sac->setText(b.saleAccount);
        m_tsaletaxcatg->setText(b.taxCategory);
        m_tstaxperc->setText(b.taxPercent);
        m_engine->header() = {m_tc, no, b.date.date(), b.partyCode};
        m_engine->totals().setTaxPercent(getNumVal(b.taxPercent));
    }
    m_engine->loadLines(no, m_tc, m_monthYearExpiry);
    m_grid->setFixedRows(1);
    applySavedHeads(m_engine->totals(), no, m_tc);
    m_engine->recalcTotals();
    showTotals();
    // A bill changed after it was first saved says so.
    m_history->setVisible(b.found && hasBillHistory(mainConn(), no, m_tc));
    // The lock is worked out afresh for every bill shown.
    m_locked = b.found && isSavedBillLocked(m_date->value(), getServerDate());
    if (m_locked) setEntryControlsEnabled(false);
}

bool SaleBillForm::editBill()
{
    if (!isEditAllowed() || (m_locked && !isManagerLevel(app().userLevel))) {
        msgBox(QStringLiteral("No Editing of bill is allwed"), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    if (m_cancelled) {
        msgBox(QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited"), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return false;
    }
    if (!getTransRights(1, m_dravTrans)) {
        msgBox(QStringLiteral("Sorry you are not allowed this Transaction"), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return false;
    }
    if (m_bno->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("No selected record to modify."), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    // Its save would be refused: the hospital holds the bill's posting.
    if (isBillLinkedWithHospital(m_bno->text(), m_tc)) {
        msgBox(QStringLiteral("CAN'T SAVE THIS BILL AGAIN LINKED WITH ZU"), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return false;
    }
    m_newBill = false;
    m_keptBillNo = m_bno->text();
    m_entryMode = true;
    setEntryControlsEnabled(true);
    m_bno->setEnabled(false);
    m_frame1->hide();
    m_frame2->show();
    setFocusIfEnabled(m_patName);
    return true;
}

void SaleBillForm::cancelEdit()
{
    m_entryMode = false;
    m_newBill = false;
    m_runningBill = false;
    m_frame2->hide();
    m_frame1->show();
    if (m_fromLedger) {
        close();
        return;
    }
    setEntryControlsEnabled(false);
    if (!m_keptBillNo.trimmed().isEmpty()) {
        m_bno->setText(m_keptBillNo);
        loadPrevData();
    } else {
        showFirstBill();
    }
    setFocusIfEnabled(m_add);
    m_balance->clear();
}

void SaleBillForm::showFirstBill()
{
    const QString first = firstSaleBillNo(m_tc, m_typeOfSale);
    if (first.trimmed().isEmpty()) return;
    m_bno->setText(first);
    loadPrevData();
}

bool SaleBillForm::addBill()
{
    m_newBill = true;
    m_cancelInfo->clear();
    m_cancelInfo->hide();
    if (m_fromLedger) {
        msgBox(QStringLiteral("Sorry you have entered here from ledger. So cannot add new Bill"));
        return false;
    }
    if (!getTransRights(0, m_dravTrans)) {
        msgBox(kNotAllowed, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    m_locked = false;
    m_cancelled = false;
    m_runningBill = false;
    m_keptBillNo = m_bno->text();
    m_entryMode = true;
    setEntryControlsEnabled(true);
    m_bno->setEnabled(false);
    m_frame1->hide();
    m_frame2->show();

    // A clean form: no patient, no lines, fresh heads.
    for (QLineEdit *e : {m_regNo, m_patientCode, m_counterPatient, m_guardian, m_panel, m_consultant,
                         m_consultantName, m_patName, m_cno, m_cname})
        e->clear();
    m_tridCap->clear();
    m_history->hide();
    m_balance->clear();
    m_engine->resetGrid();
    m_engine->model().setRowCount(2);
    m_grid->setFixedRows(1);
    m_engine->totals().setHeads(loadBillHeads(m_tc));
    m_engine->recalcTotals();
    showTotals();

    afterNewBillClick(false, false);
    const bool toRegNo = isYes(getTunVal(QStringLiteral("sysafcsregn"), QStringLiteral("N")));
    setFocusIfEnabled(toRegNo ? (m_admittedPatients ? m_regNo : m_patientCode) : m_patName);
    return true;
}

void SaleBillForm::afterNewBillClick(bool forceCredit, bool forceCash)
{
    m_creditBill = forceCredit || (!forceCash && m_typeOfSale == QLatin1String("CREDIT"));
    const NewBillDefaults d = readNewBillDefaults(m_tc, m_creditBill);
    if (!d.found) return;
    if (!d.ledgerAccount.isEmpty()) {
        m_cno->setText(d.ledgerAccount);
        const QString name = getCodeField(d.ledgerAccount, QStringLiteral("CLIENT"), QStringLiteral("Name"));
        m_cname->setText(name.trimmed().isEmpty() ? d.ledgerAccount : name);
    }
    if (!d.saleAccount.isEmpty()) m_sac->setText(d.saleAccount);
    m_date->setValue(getServerDate());
    // In counter mode the number comes from the counters when the bill is saved.
    if (isYes(getTunVal(QStringLiteral("syusecontr"), QStringLiteral("N")))) {
        m_bno->clear();
        return;
    }
    const BillNoProposal p = proposeBillNo(m_tc, d.series);
    m_bno->setText(p.billNo);
    if (p.refused)
        msgBox(QStringLiteral("Sorry No unique Billno can be generated. Plase set the series"),
               MsgButtons::Ok, MsgIcon::Exclamation);
}

bool SaleBillForm::saveBill(bool print)
{
    // Only an entry that Add or Edit opened is saved.
    if (!m_entryMode) return false;
    if (m_newBill) {
        if (!getTransRights(0, m_dravTrans)) {
            msgBox(kNotAllowed, MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
    } else {
        // The bill may have changed under the form since Edit: read it again.
        const SavedSaleBill b = readSaleBill(m_keptBillNo, m_tc);
        if (!getTransRights(1, m_dravTrans)) {
            msgBox(kNotAllowed, MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
        const bool locked = b.found && isSavedBillLocked(b.date, getServerDate());
        if (!isEditAllowed() || (locked && !isManagerLevel(app().userLevel))) {
            msgBox(QStringLiteral("No Editing of bill is allwed"), MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
        if (!b.found || b.cancelled) {
            msgBox(QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited"),
                   MsgButtons::Ok, MsgIcon::Information);
            return false;
        }
    }
    const SaleBillSaver &saver = billSaver();
    return saver && saver(*this, print);
}

bool SaleBillForm::cancelShownBill()
{
    const QString no = m_bno->text();
    if (!getTransRights(4, m_dravTrans)) {
        msgBox(kNotAllowed);
        return false;
    }
    if (no.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please select the Bill to be cancelled"));
        return false;
    }
    if (isBillCancelled(no, m_tc)) {
        msgBox(QStringLiteral("Bill already Cancelled"));
        return false;
    }
    if (isBillLinkedWithHospital(no, m_tc)) {
        msgBox(QStringLiteral("CAN'T Cancel LINKED WITH ZU"));
        return false;
    }
    if (msgBox(QStringLiteral("Are you sure you want to cancel Bill"), MsgButtons::YesNo) != Answer::Yes)
        return false;
    NarrationForm reasonForm;
    reasonForm.setLabelCaption(QStringLiteral("Reason For Cancel"));
    showModal(&reasonForm);
    const QString reason = reasonForm.quit() ? QString() : reasonForm.reason();
    if (reason.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please provide reason for cancellation"));
        return false;
    }
    // The bill, its rows, its stock, its postings and its history change together or not at all.
    if (cancelBill({.billNo = no, .tc = m_tc}, reason) != CancelOutcome::Cancelled) return false;
    msgBox(QStringLiteral("Bill Cancelled"));
    // The linked books keep their own voucher: its cancellation is told apart from the bill's.
    if (isYes(getTunVal(QStringLiteral("linorvikal")))) {
        const LinkedVoucherCanceller &canceller = voucherCanceller();
        if (!canceller || !canceller(no.trimmed(), m_date->value().date()))
            msgBox(QStringLiteral("The voucher of bill ") + no.trimmed() +
                       QStringLiteral(" could not be cancelled in the linked accounts"),
                   MsgButtons::Ok, MsgIcon::Exclamation);
    }
    // The form shows the bill as it now stands.
    m_bno->setText(no);
    loadPrevData();
    return true;
}

bool SaleBillForm::deleteShownBill()
{
    const QString no = m_bno->text();
    if (!isEditAllowed()) {
        msgBox(QStringLiteral("No Editing of bill is allwed"));
        return false;
    }
    if (m_cancelled || isBillCancelled(no, m_tc)) {
        msgBox(QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Deleted"), MsgButtons::Ok,
               MsgIcon::Information);
        return false;
    }
    if (!mayDeleteBills(m_dravTrans)) {
        msgBox(kNotAllowed);
        return false;
    }
    if (no.trimmed().isEmpty()) {
        msgBox(QStringLiteral("No selected record to delete"), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    if (isBillLinkedWithHospital(no, m_tc)) {
        msgBox(QStringLiteral("CAN'T DELETE LINKED WITH ZU"));
        return false;
    }
    if (msgBox(QStringLiteral("Are you sure You want to delete this bill"), MsgButtons::YesNo) != Answer::Yes)
        return false;
    // History, postings, heads, rows with their stock and the bill go in one transaction.
    if (!drav::deleteBill(no, m_tc)) return false;
    msgBox(QStringLiteral("Record Deleted"));
    if (m_fromLedger) {
        close();
        return true;
    }
    m_bno->clear();
    showFirstBill();
    return true;
}

void SaleBillForm::listBills()
{
    if (m_fromLedger) return;
    const BillPayKind kind = billListKind(m_tc, m_typeOfSale, isYes(getTunVal(QStringLiteral("syispaymd"))));
    QString chosen;
    if (isYes(getTunVal(QStringLiteral("synwstsrch"), QStringLiteral("N")))) {
        SaleBillChooser chooser;
        chooser.setBills(m_tc, kind, billListCaption(m_tc, kind, m_flavour.creditTwin));
        showModal(&chooser);
        chosen = chooser.billCode();
    } else {
        LookupRequest r = saleBillListLookup(m_tc, kind);
        r.callForm = this;
        chosen = showLookup(r).code;
    }
    // Nothing chosen: the bill on view stays.
    if (chosen.trimmed().isEmpty()) return;
    m_bno->setText(chosen.trimmed());
    loadPrevData();
}

// The ledger account of the bill: typed in capitals, found by code or chosen from the list; leaving the list
// with Esc keeps the focus in the field.
bool SaleBillForm::checkClient()
{
    if (!m_entryMode) return true;
    m_cno->setText(m_cno->text().toUpper());
    LookupRequest r = billClientLookup(m_cno->text());
    r.callForm = this;
    r.retControl = m_cno;
    const LookupResult chosen = showLookup(r);
    if (chosen.code.trimmed().isEmpty()) {
        m_cname->clear();
        return false;
    }
    m_cno->setText(chosen.code.trimmed());
    m_cname->setText(chosen.description.trimmed());
    return true;
}

void SaleBillForm::defaultDiscount()
{
    if (!isAllowedDiscount()) {
        msgBox(QStringLiteral("Sorry you are not allowed to change the discount"), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return;
    }
    if (!m_engine->hasColumn(QStringLiteral("discp"))) return;
    DefaultDiscountForm dlg;
    dlg.discper = 0;
    showModal(&dlg);
    if (dlg.quit) return;
    const QString percent = QString::number(dlg.discper);
    for (int row = 1; row < m_engine->rowCount(); ++row) {
        if (m_engine->text(row, QStringLiteral("icode")).trimmed().isEmpty()) continue;
        m_engine->setText(row, QStringLiteral("discp"), percent);
        m_engine->recalcRow(row);
    }
    m_engine->recalcTotals();
    showTotals();
}

void SaleBillForm::keyPressEvent(QKeyEvent *event)
{
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    bool done = true;
    if (key == Qt::Key_F2 && !m_entryMode) {
        // A new bill only from view mode: a bill being entered keeps its rows.
        guarded([this] { addBill(); });
    } else if (key == Qt::Key_F11 && mods == Qt::NoModifier) {
        guarded([this] { saveBill(true); });
    } else if (key == Qt::Key_F8 && mods == Qt::ControlModifier && m_entryMode && !m_locked) {
        guarded([this] { defaultDiscount(); });
    } else if (key == Qt::Key_F7 && mods == Qt::AltModifier) {
        if (m_newBill && m_entryMode && m_tc == QLatin1String("SA") &&
            m_typeOfSale == QLatin1String("CASH")) {
            m_label17->show();
            m_runningBill = true;
        }
    } else if (key == Qt::Key_F3 && m_entryMode && m_newBill && !m_creditBill) {
        guarded([this] { afterNewBillClick(true, false); });
    } else if (key == Qt::Key_F4 && m_entryMode && m_newBill && m_creditBill &&
               (mods == Qt::NoModifier || m_flavour.creditTwin)) {
        guarded([this] { afterNewBillClick(false, true); });
    } else if (key == Qt::Key_F9 && mods == Qt::NoModifier) {
        m_tabs->setCurrentIndex(0);
    } else {
        done = false;
    }
    if (done)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void SaleBillForm::setEntryControlsEnabled(bool on)
{
    for (QWidget *w :
         {static_cast<QWidget *>(m_bno), static_cast<QWidget *>(m_date), static_cast<QWidget *>(m_cno),
          static_cast<QWidget *>(m_patName), static_cast<QWidget *>(m_sac),
          static_cast<QWidget *>(m_tsaletaxcatg), static_cast<QWidget *>(m_tstaxperc)})
        w->setEnabled(on);
    for (const HeadBoxes &b : std::as_const(m_headBoxes)) {
        if (b.value) b.value->setEnabled(on);
        if (b.percent) b.percent->setEnabled(on);
    }
    m_grid->setEditTriggers(on ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

bool SaleBillForm::hasTypedChanges() const
{
    return m_entryMode;
}

void SaleBillForm::closeEvent(QCloseEvent *event)
{
    // Esc asks first (the program's keys); what the form keeps of itself is the grid's widths.
    saveGridLayout(this);
    event->accept();
}

void setSaleBillSaver(SaleBillSaver saver)
{
    billSaver() = std::move(saver);
}

void setLinkedVoucherCanceller(LinkedVoucherCanceller canceller)
{
    voucherCanceller() = std::move(canceller);
}

void installSaleBillOpeners(MainWindow &window)
{
    for (const bool twin : {false, true}) {
        installBillFormOpener(twin ? kSaleBillNewForm : kSaleBillForm,
                              [&window, twin](const BillFormRequest &r) {
                                  auto *form = new SaleBillForm({.creditTwin = twin});
                                  form->setRequest(r.properties);
                                  window.showChild(form);
                                  guarded([form] { form->load(); });
                                  focusFirstControl(form);
                              });
    }
}

void registerSaleCommands(MainWindow &window)
{
    window.setCommand(QStringLiteral("mnusale"),
                      [] { guarded([] { openSaleBillForm({}, false, {}, {}, "CASH"); }); });
    window.setCommand(QStringLiteral("mnucrdsal"),
                      [] { guarded([] { openSaleBillForm({}, false, {}, {}, "CREDIT"); }); });
}

} // namespace drav
