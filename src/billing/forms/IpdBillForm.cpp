// The indoor-patient issue and return form: its controls, the loading of a bill and its lines.
#include "billing/forms/IpdBillForm.h"

#include "billing/checks/SaleHeadChecks.h"
#include "billing/forms/BillFormDoors.h"

#include "billing/forms/SaleBillForm.h"
#include "billing/forms/SaleBillReturnList.h"
#include "billing/operations/ReturnOpeners.h"
#include "billing/sale/SaleBillLoad.h"
#include "billing/sale/SaleBillModel.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/forms/MainWindow.h"
#include "core/links/HospConn.h"
#include "core/model/GridModel.h"
#include "core/settings/SettingsStore.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/picklist/Lookup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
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

const QColor kIssueColour(0xBD, 0xD2, 0xD2);
const QColor kReturnColour(0xBA, 0xCD, 0xBB);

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

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QString amountText(double v)
{
    return fmtAmount(v, {.kind = AmtStandard, .showZero = true, .decimals = 2});
}

} // namespace

IpdBillForm::IpdBillForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(kIpdBillForm);
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    new FormKeys(this);
}

IpdBillForm::~IpdBillForm() = default;

void IpdBillForm::build()
{
    auto *top = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    int row = 0;
    const auto field = [&](const char *labelName, const QString &caption, QWidget *box, int r, int c) {
        QLabel *l = label(labelName, caption, this);
        head->addWidget(l, r, c);
        head->addWidget(box, r, c + 1);
        return l;
    };
    m_bno = lineEdit("bno", this);
    m_bno->setMaxLength(10);
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("zqDate1"));
    field("lblno", QStringLiteral("Bill No:"), m_bno, row, 0);
    field("lbldate", QStringLiteral("Bill Date"), m_date, row, 2);
    m_lastBill = label("LBLLASTBILL", QString(), this);
    head->addWidget(m_lastBill, row, 4, 1, 2);
    ++row;
    m_regNo = lineEdit("TPatno", this);
    m_patientCode = lineEdit("Text2", this);
    // Alt+G and Alt+D are the form's keys for these two boxes: their labels get no buddies.
    field("Label9", QStringLiteral("Re&g No."), m_regNo, row, 0);
    field("Label20", QStringLiteral("Pat I&D"), m_patientCode, row, 2);
    m_patName = lineEdit("txtpatname", this);
    field("lblpatname", QStringLiteral("Patient Name"), m_patName, row, 4);
    ++row;
    m_consultant = lineEdit("Txtcons", this);
    m_consultantName = lineEdit("txtconsname", this, true);
    field("lblcons", QStringLiteral("Consultant :"), m_consultant, row, 0);
    head->addWidget(m_consultantName, row, 2, 1, 2);
    m_roomNo = lineEdit("Txtroomno", this);
    field("lblroom", QStringLiteral("Room No :"), m_roomNo, row, 4);
    ++row;
    m_panel = lineEdit("txtpanel", this);
    m_panelName = label("lblpanel", QString(), this);
    field("lblpanelcap", QStringLiteral("Panel"), m_panel, row, 0);
    head->addWidget(m_panelName, row, 2, 1, 2);
    m_saleBill = lineEdit("tsalebill", this);
    field("lblsalebill", QStringLiteral("Sale Billno:"), m_saleBill, row, 4);
    ++row;
    m_cno = lineEdit("cno", this);
    m_cname = lineEdit("cname", this, true);
    field("lblcno", QStringLiteral("Ledger Account:"), m_cno, row, 0);
    field("lblcname", QStringLiteral("Name:"), m_cname, row, 2);
    m_sac = lineEdit("sac", this);
    field("labsaleac", QStringLiteral("Sales A/c:"), m_sac, row, 4);
    ++row;
    m_tridCap = label("tridcap", QString(), this);
    m_cancelInfo = label("lblCancellationInfo", QString(), this);
    m_cancelInfo->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_cancelInfo->hide();
    m_label10 = label("Label10", QString(), this);
    m_label17 = label("Label17", QStringLiteral("F11-Save && Print"), this);
    m_label17->hide();
    head->addWidget(m_tridCap, row, 0, 1, 2);
    head->addWidget(m_cancelInfo, row, 2, 1, 2);
    head->addWidget(m_label10, row, 4);
    head->addWidget(m_label17, row, 5);
    top->addLayout(head);
    for (auto [key, box] : {std::pair{Qt::Key_G, m_patientCode}, std::pair{Qt::Key_D, m_regNo},
                            std::pair{Qt::Key_N, m_consultant}, std::pair{Qt::Key_L, m_panel}}) {
        auto *s = new QShortcut(QKeySequence(Qt::AltModifier | key), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [box] { setFocusIfEnabled(box); });
    }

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
    m_lblgtot = label("lblgtot", QString(), itemsPage);
    m_lblGrossTotal = label("lblGrossTotal", QString(), itemsPage);
    m_lblDiscount = label("lblDiscount", QString(), itemsPage);
    m_lblTaxIncl = label("lbltotalamtinc", QString(), itemsPage);
    m_totqty = lineEdit("totqty", itemsPage, true);
    m_titems = lineEdit("titems", itemsPage, true);
    int c = 0;
    for (auto [caption, value] : {std::pair<QString, QWidget *>{QStringLiteral("No. of Items"), m_titems},
                                  {QStringLiteral("Total qty "), m_totqty},
                                  {QStringLiteral("Gross Total"), m_lblgtot},
                                  {QStringLiteral("Discount"), m_lblDiscount},
                                  {QStringLiteral("Sub Total"), m_lblGrossTotal},
                                  {QStringLiteral("Tax Amount Inclusive"), m_lblTaxIncl}}) {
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
    m_label6 = label("Label6", QStringLiteral("Gross Total"), this);
    m_tamt = lineEdit("tamt", this, true);
    m_tnet = lineEdit("tnet", this, true);
    net->addWidget(m_label6);
    net->addWidget(m_tamt);
    net->addWidget(new QLabel(QStringLiteral("Net Total"), this));
    net->addWidget(m_tnet);
    net->addStretch();
    top->addLayout(net);

    m_frame1 = new QWidget(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    auto *f1 = new QHBoxLayout(m_frame1);
    m_add = button("CMDADD", QStringLiteral("&Add"), m_frame1);
    m_edit = button("CMDEdit", QStringLiteral("&Edit"), m_frame1);
    m_back = button("CMDBack", QStringLiteral("&Back"), m_frame1);
    m_next = button("CMDNext", QStringLiteral("&Next"), m_frame1);
    m_list = button("CMDList", QStringLiteral("&List"), m_frame1);
    // Alt+D belongs to the registration number: Delete keeps no access key.
    m_delete = button("CMDDelete", QStringLiteral("Delete"), m_frame1);
    m_billCancel = button("cmdbillcancel", QStringLiteral("Bill Cancel"), m_frame1);
    m_preview = button("cmdPreview", QStringLiteral("Previe&w"), m_frame1);
    m_print = button("Command1", QStringLiteral(" &Print"), m_frame1);
    m_exit = button("CMDExit", QStringLiteral("E&xit"), m_frame1);
    for (QPushButton *b :
         {m_add, m_edit, m_back, m_next, m_list, m_delete, m_billCancel, m_preview, m_print, m_exit})
        f1->addWidget(b);
    f1->addStretch();
    m_frame2 = new QWidget(this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    auto *f2 = new QHBoxLayout(m_frame2);
    m_ok = button("CMDOK", QStringLiteral("&OK"), m_frame2);
    m_cancel = button("CMDCancel", QStringLiteral("&Cancel"), m_frame2);
    m_saveAndPrint = button("saveprint", QStringLiteral("Save && &Print"), m_frame2);
    for (QPushButton *b : {m_ok, m_cancel, m_saveAndPrint})
        f2->addWidget(b);
    f2->addStretch();
    m_frame2->hide();
    top->addWidget(m_frame1);
    top->addWidget(m_frame2);
    auto *helpStrip = new QHBoxLayout;
    helpStrip->addWidget(
        label("framehelpcaptions",
              QStringLiteral("F2-To Add New bill   F6: Delete Item sale Entry   F7: Narration with Bill   "
                             "F9: Items Tab   F12: Other Information   Ctrl+F3: Choose Order to "
                             "Adjust   Alt + F8 : Tax Details"),
              this),
        1);
    auto *setting = button("Command5", QStringLiteral("Setting"), this);
    helpStrip->addWidget(setting);
    top->addLayout(helpStrip);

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
    on(m_ok, [this] { saveBill(false); });
    on(m_saveAndPrint, [this] { saveBill(true); });
    on(m_cancel, [this] { cancelEdit(); });
    on(m_addLine, [this] { addLine(); });
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    connect(setting, &QPushButton::clicked, this, [] { guarded([] { openBillSettingsHub(); }); });
    FieldCheck::install(m_regNo, [this] { return checkRegNo(); });
    FieldCheck::install(m_panel, [this] { return checkPanel(); });
    FieldCheck::install(m_consultant, [this] { return checkConsultant(); });
    FieldCheck::install(m_cno, [this] { return checkClient(); });
    FieldCheck::install(m_saleBill, [this] { return checkSaleBill(); });
    FieldCheck::install(m_sac, [this] { return checkSaleAccount(); });
    FieldCheck::install(m_patientCode, [this] { return checkPatientCode(); });
    // Queued: the focus moves on once the change that left the room is over.
    connect(
        FieldCheck::of(m_roomNo), &FieldCheck::left, this, [this] { roomLeft(); }, Qt::QueuedConnection);
    for (QWidget *w :
         {static_cast<QWidget *>(m_cno), static_cast<QWidget *>(m_sac), static_cast<QWidget *>(m_date)})
        w->installEventFilter(this);
    // Fits the smallest screen the pharmacy uses.
    setMinimumSize(640, 480);
    resize(1000, 680);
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
    for (const TotalsHead &h : m_engine->totals().heads()) {
        layout->addWidget(new QLabel(h.name, m_otherPage), row, 0);
        HeadBoxes boxes;
        if (h.type == QLatin1String("C")) {
            auto *box = new QLineEdit(m_otherPage);
            box->setObjectName(QStringLiteral("Txbhead1_") + h.code);
            layout->addWidget(box, row, 3);
            boxes.value = box;
        } else if (h.type == QLatin1String("N")) {
            if (h.percent) {
                layout->addWidget(new QLabel(QStringLiteral("%"), m_otherPage), row, 1);
                auto *perc = new NumberBox(m_otherPage);
                perc->setObjectName(QStringLiteral("zqbhead1_%") + h.code);
                perc->setTag(QStringLiteral("%`") + h.code);
                perc->setDecimalPlaces(2);
                layout->addWidget(perc, row, 2);
                boxes.percent = perc;
                connect(perc, &NumberBox::lostFocus, this,
                        [this, code = h.code] { headBoxLeft(code, true); });
            }
            auto *amount = new NumberBox(m_otherPage);
            amount->setObjectName(QStringLiteral("zqbhead1_") + h.code);
            amount->setTag(h.code);
            amount->setDecimalPlaces(2);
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

void IpdBillForm::headBoxLeft(const QString &code, bool percentBox)
{
    TotalsHead *h = m_engine->totals().head(code);
    const HeadBoxes boxes = m_headBoxes.value(code);
    if (!h) return;
    // A formula head takes its formula's amount back; a head without one keeps what was typed.
    if (percentBox && boxes.percent) h->percentValue = boxes.percent->value();
    if (!percentBox)
        if (auto *amount = qobject_cast<NumberBox *>(boxes.value.data())) h->amount = amount->value();
    guarded([this] {
        m_engine->recalcTotals();
        showTotals();
    });
}

QWidget *IpdBillForm::headValueBox(const QString &code) const
{
    return m_headBoxes.value(code.trimmed().toUpper()).value;
}

void IpdBillForm::setRequest(const QVariantMap &p)
{
    const auto text = [&](const char *key, const QString &def) {
        const auto it = p.constFind(QString::fromLatin1(key));
        return it == p.constEnd() ? def : getStrVal(*it);
    };
    m_kind = ipdKindOf(text("kind", QStringLiteral("S")));
    m_typeOfSale = text("typeofsale", m_typeOfSale);
    m_fromLedger = p.value(QStringLiteral("fromledger"), m_fromLedger).toBool();
    m_billNoWanted = text("billno", m_billNoWanted);
    m_lastSavedBillNo = text("lastsavedbillno", m_lastSavedBillNo);
}

void IpdBillForm::load()
{
    const bool issue = m_kind == IpdKind::Issue;
    const QString tc = ipdTc(m_kind);
    m_cancelInfo->hide();
    m_cancelled = false;
    if (!m_lastSavedBillNo.trimmed().isEmpty())
        m_lastBill->setText(QStringLiteral("Last BillNo ") + m_lastSavedBillNo);
    m_grid->setTag(QStringLiteral("DRAVIPDBILLS_") + tc + QLatin1Char('_') + m_typeOfSale);
    m_typeOfSale = m_typeOfSale.trimmed().toUpper();
    m_dravTrans = ipdDravTrans(m_kind, m_typeOfSale);
    for (QPushButton *b : {m_add, m_next, m_back, m_list})
        b->setEnabled(!m_fromLedger);
    m_askPayMode = isYes(getTunVal(QStringLiteral("syispaymd"), QStringLiteral("N")));
    m_linkedIpd = isYes(getTunVal(QStringLiteral("syISIPD")));
    const bool payChangeable = isYes(getTunVal(QStringLiteral("syisalchcr"), QStringLiteral("Y")));

    setWindowTitle(issue ? QStringLiteral("Issue to Indoor Patient...")
                         : QStringLiteral("Sale Return from Hospital..."));
    findChild<QLabel *>(QStringLiteral("labsaleac"))
        ->setText(issue ? QStringLiteral("Sale A/c") : QStringLiteral("Sale Return  A/c"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, issue ? kIssueColour : kReturnColour);
    setPalette(pal);
    setAutoFillBackground(true);
    m_label6->setText(issue ? QStringLiteral("Sale Total") : QStringLiteral("Sale Return Total"));
    m_patientCode->hide();
    findChild<QLabel *>(QStringLiteral("Label20"))->hide();

    m_engine =
        std::make_unique<BillGridEngine>(m_grid->gridModel(), buildIpdColumns(m_kind), saleBillCellHooks({}));
    m_engine->setRoundItemsTotal(
        isYes(getTunVal(issue ? QStringLiteral("syisrgamt") : QStringLiteral("sysrrgamt"))));
    BillTotals::Flags flags;
    flags.roundNet = isYes(getTunVal(QStringLiteral("syisrnamt"), QStringLiteral("N")));
    flags.itemTax = true;
    flags.roundTax = getTunVal(QStringLiteral("syisrndst")).toUpper() == QLatin1String("Y");
    m_engine->totals().setFlags(flags);
    m_engine->totals().setHeads(loadBillHeads(tc));
    m_engine->header().tc = tc;
    m_engine->resetGrid();
    m_grid->setFixedRows(1);
    for (const BillGridColumn &col : m_engine->columns().items())
        m_grid->setColWidth(col.colIndex, col.width * 100);
    setUpCellEditor();
    buildHeads();
    m_cash->setEnabled(payChangeable);
    m_credit->setEnabled(payChangeable);
    blankNewBill();
    setEntryControlsEnabled(false);
    m_frame2->hide();
    if (!m_billNoWanted.trimmed().isEmpty()) {
        m_bno->setText(m_billNoWanted.trimmed());
        loadPrevData();
    }
    setEntryControlsEnabled(false);
    loadGridLayout(this);
}

void IpdBillForm::setUpCellEditor()
{
    QList<CellColumn> cols(m_engine->columns().count());
    for (const BillGridColumn &c : m_engine->columns().items()) {
        if (c.colIndex < 0 || c.colIndex >= cols.size()) continue;
        cols[c.colIndex] = {.key = c.fieldName,
                            .type = c.type.isEmpty() ? QChar(u'C') : c.type.at(0).toUpper(),
                            .enabled = c.enabled,
                            .stops = c.takesFocus,
                            .hidden = c.width <= 0};
    }
    m_cellEditor = new CellEditor(*m_grid, cols, this);
    m_cellEditor->textEditor()->installEventFilter(this);
    m_cellEditor->setMonthYearDates(false);
    m_cellEditor->setLocked(true);
    const auto keyAt = [this](int col) { return m_cellEditor->columns().value(col).key; };
    m_cellEditor->setWhen([this, keyAt](int row, int col, QString &text) {
        syncLineHeader(row);
        return m_engine->runWhen(row, keyAt(col), text) == CellAnswer::Accept;
    });
    m_cellEditor->setValid([this, keyAt](int row, int col, QString &text) {
        syncLineHeader(row);
        return m_engine->runValid(row, keyAt(col), text) == CellAnswer::Accept;
    });
    connect(m_cellEditor, &CellEditor::rowRefreshed, this,
            [this](int row) { guarded([this, row] { refreshLine(row); }); });
    connect(m_cellEditor, &CellEditor::lineRemoved, this, [this](int) {
        guarded([this] {
            m_engine->recalcTotals();
            showTotals();
        });
    });
    connect(m_cellEditor, &CellEditor::rowDone, this, [this](int) { setFocusIfEnabled(m_addLine); });
}

void IpdBillForm::syncLineHeader(int row)
{
    BillHeaderFacts &h = m_engine->header();
    h.tc = ipdTc(m_kind);
    h.billNo = m_bno->text();
    h.billDate = m_date->value().date();
    h.partyCode = m_cno->text().trimmed();
    h.panelCode = m_panel->text().trimmed();
    m_engine->setCurrentRow(row);
}

void IpdBillForm::refreshLine(int row)
{
    syncLineHeader(row);
    applyPanelDiscountAmount(*m_engine, row);
    m_engine->recalcRow(row);
    showTotals();
}

void IpdBillForm::showTotals()
{
    const GridTotals g = m_engine->gridTotals();
    const BillTotals &t = m_engine->totals();
    m_lblgtot->setText(amountText(g.itemsTotal));
    m_lblGrossTotal->setText(amountText(g.subTotal));
    m_lblDiscount->setText(amountText(g.discount));
    m_lblTaxIncl->setText(amountText(g.taxIncluded));
    m_totqty->setText(plainNumber(g.quantity));
    m_tamt->setText(t.amountAfterDiscountText());
    m_taxAmount->setText(t.taxText());
    m_tnet->setText(plainNumber(t.net()));
    int items = 0;
    for (int r = 1; r <= m_engine->rowCount(); ++r)
        if (!m_engine->text(r, QStringLiteral("icode")).trimmed().isEmpty()) ++items;
    m_titems->setText(QString::number(items));
    for (const TotalsHead &h : t.heads()) {
        const HeadBoxes boxes = m_headBoxes.value(h.code);
        if (auto *amount = qobject_cast<NumberBox *>(boxes.value.data())) amount->setText(t.headText(h));
        if (boxes.percent) boxes.percent->setText(plainNumber(h.percentValue));
    }
}

void IpdBillForm::blankNewBill()
{
    for (QLineEdit *e : {m_regNo, m_patientCode, m_patName, m_consultant, m_consultantName, m_roomNo, m_panel,
                         m_saleBill, m_cno, m_cname, m_sac, m_taxCategory})
        e->clear();
    m_panelName->clear();
    m_tridCap->clear();
    m_trid.clear();
    m_crNo.clear();
    m_narration.clear();
    m_hospPatientCode.clear();
    m_address1.clear();
    m_address2.clear();
    const IpdHeaderDefaults d = ipdHeaderDefaults(m_kind);
    m_consultant->setText(d.consultant);
    if (!d.consultant.isEmpty())
        m_consultantName->setText(
            getCodeField(d.consultant, QStringLiteral("consMast"), QStringLiteral("Name")));
    m_roomNo->setText(d.roomNo);
    m_sac->setText(d.saleAccount);
    m_taxCategory->setText(d.taxCategory);
    m_taxPercent->setValue(getNumVal(
        lookupValue(QStringLiteral("code"), d.taxCategory, QStringLiteral("stax"), QStringLiteral("tax"))));
    m_taxForm->clear();
    SqlResult forms = mainConn().run(
        QStringLiteral("select form1, form2, form3, form4, form5 from stax where code = ?"), {d.taxCategory});
    while (forms.next())
        for (int i = 0; i < 5; ++i)
            if (!getStrVal(forms.value(i)).trimmed().isEmpty()) m_taxForm->addItem(getStrVal(forms.value(i)));
    m_date->setValue(getServerDate());
    m_date->setEnabled(false);
    m_engine->totals().setHeads(loadBillHeads(ipdTc(m_kind)));
    m_engine->totals().setTaxPercent(m_taxPercent->value());
    m_engine->resetGrid();
    m_grid->setFixedRows(1);
    m_engine->recalcTotals();
    showTotals();
}

void IpdBillForm::setPayChoice(bool credit)
{
    (credit ? m_credit : m_cash)->setChecked(true);
    m_label10->setText(credit ? QStringLiteral("Credit Bill") : QStringLiteral("Cash Bill"));
    m_label10->setStyleSheet(credit ? QStringLiteral("background: yellow")
                                    : QStringLiteral("background: lime"));
}

void IpdBillForm::setEntryControlsEnabled(bool on)
{
    const bool open = on && !m_locked;
    for (QWidget *w : {static_cast<QWidget *>(m_cno), static_cast<QWidget *>(m_sac),
                       static_cast<QWidget *>(m_regNo), static_cast<QWidget *>(m_patientCode),
                       static_cast<QWidget *>(m_patName), static_cast<QWidget *>(m_consultant),
                       static_cast<QWidget *>(m_roomNo), static_cast<QWidget *>(m_panel),
                       static_cast<QWidget *>(m_saleBill), static_cast<QWidget *>(m_taxCategory),
                       static_cast<QWidget *>(m_taxPercent), static_cast<QWidget *>(m_taxAmount),
                       static_cast<QWidget *>(m_taxForm), static_cast<QWidget *>(m_addLine)})
        w->setEnabled(open);
    m_bno->setEnabled(false);
    m_saveAndPrint->setEnabled(!m_locked);
    for (const HeadBoxes &b : std::as_const(m_headBoxes)) {
        if (b.value) b.value->setEnabled(open);
        if (b.percent) b.percent->setEnabled(open);
    }
    if (m_cellEditor) m_cellEditor->setLocked(!open);
}

// A registration number names an admission of the hospital product: typed exactly it is taken, otherwise
// the admitted patients are listed. The admission fills the patient, panel, consultant and room.
bool IpdBillForm::checkRegNo()
{
    if (!m_entryMode) return true;
    m_patName->setEnabled(true);
    if (!ipdLinkOn() || !connectHospDb()) {
        if (m_kind == IpdKind::Return) setFocusIfEnabled(m_addLine);
        return true;
    }
    Connection &hosp = hospConn();
    if (!isOpenAdmission(m_regNo->text(), hosp)) {
        LookupRequest r;
        r.value = m_regNo->text().trimmed();
        r.keyColumn = QStringLiteral("Patno");
        r.table = QStringLiteral("bills");
        r.extraCondition = QStringLiteral("discharge = 'N'");
        r.listQuery =
            QStringLiteral("select b.patno, b.pcode, p.name, b.panel, b.admission from bills b left join "
                           "patient p on p.code = b.pcode where b.typ = 'I' and b.discharge = 'N'");
        r.sortColumn = QStringLiteral("patno");
        r.orders = QStringLiteral("PATNO`NAME`PANEL`ADMISSION");
        r.caption = QStringLiteral("Search form");
        r.conn = &hosp;
        r.callForm = this;
        const LookupResult chosen = showLookup(r);
        m_regNo->setText(chosen.code.trimmed());
        if (chosen.code.trimmed().isEmpty()) return !chosen.escaped;
    }
    const AdmittedPatient p = readAdmittedPatient(m_regNo->text(), hosp);
    const QString defaultPanel = getTunVal(QStringLiteral("syisdfappan")).trimmed();
    if (!defaultPanel.isEmpty()) m_panel->setText(defaultPanel);
    if (p.found) {
        if (!p.lockedBy.isEmpty()) {
            msgBox(QStringLiteral("Sorry this bill is currently edited by user ") + p.lockedBy);
            m_regNo->clear();
            return false;
        }
        m_hospPatientCode = p.patientCode;
        if (defaultPanel.isEmpty()) m_panel->setText(p.panel);
        m_panelName->setText(p.panelName);
        m_patName->setText(p.name);
        m_consultant->setText(p.consultant);
        m_consultantName->setText(p.consultantName);
        m_address1 = p.address1;
        m_address2 = p.address2;
        m_roomNo->setText(p.roomNo);
        m_patName->setEnabled(false);
    }
    if (m_kind == IpdKind::Return) setFocusIfEnabled(m_addLine);
    return true;
}

bool IpdBillForm::checkPanel()
{
    if (!m_entryMode) return true;
    if (m_panel->text().trimmed().isEmpty()) {
        m_panelName->clear();
        return true;
    }
    LookupRequest r;
    r.value = m_panel->text().trimmed();
    r.keyColumn = QStringLiteral("Code");
    r.table = QStringLiteral("panel");
    r.listQuery = QStringLiteral("select code, name from panel");
    r.sortColumn = QStringLiteral("code");
    r.orders = QStringLiteral("CODE`NAME");
    r.caption = QStringLiteral("Search form");
    r.callForm = this;
    const LookupResult chosen = showLookup(r);
    m_panel->setText(chosen.code.trimmed());
    if (chosen.code.trimmed().isEmpty()) {
        m_panelName->clear();
        return !chosen.escaped;
    }
    m_panelName->setText(getCodeField(chosen.code, QStringLiteral("Panel"), QStringLiteral("Name")));
    return true;
}

bool IpdBillForm::checkConsultant()
{
    if (!m_entryMode || m_consultant->text().trimmed().isEmpty()) return true;
    LookupRequest r;
    r.value = m_consultant->text().trimmed();
    r.keyColumn = QStringLiteral("code");
    r.table = QStringLiteral("consmast");
    r.listQuery = QStringLiteral("select code, name, addr1 from consmast");
    r.sortColumn = QStringLiteral("code");
    r.caption = QStringLiteral("Search form");
    r.callForm = this;
    const LookupResult chosen = showLookup(r);
    m_consultant->setText(chosen.code.trimmed());
    if (chosen.code.trimmed().isEmpty()) return !chosen.escaped;
    m_consultantName->setText(getCodeField(chosen.code, QStringLiteral("consMast"), QStringLiteral("Name")));
    return true;
}

// The ledger account of the bill: typed in capitals, found by code or chosen from the list.
bool IpdBillForm::checkClient()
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

// A return names the issue it goes against: an issue to an admitted patient, typed or chosen.
bool IpdBillForm::checkSaleBill()
{
    m_saleBill->setText(m_saleBill->text().toUpper());
    if (!m_entryMode || m_kind != IpdKind::Return || m_saleBill->text().trimmed().isEmpty()) return true;
    LookupRequest r;
    r.value = m_saleBill->text().trimmed();
    r.keyColumn = QStringLiteral("billno");
    r.table = QStringLiteral("bill");
    r.extraCondition = QStringLiteral("tc = 'SA' AND hospsale = 'S'");
    r.listQuery = QStringLiteral("select billno, ramt, acode from bill where tc = 'SA' and hospsale = 'S'");
    r.sortColumn = QStringLiteral("billno");
    r.orders = QStringLiteral("BILLNO");
    r.caption = QStringLiteral("Select sale bill no. ");
    r.callForm = this;
    const LookupResult chosen = showLookup(r);
    m_saleBill->setText(chosen.code.trimmed());
    return !chosen.escaped;
}

void IpdBillForm::toggleTaxDetails()
{
    m_taxDetails->toggle(*m_grid, *m_engine);
}

bool IpdBillForm::checkTaxCategory()
{
    if (!m_entryMode) return true;
    double percent = 0;
    if (!m_taxCategory->text().trimmed().isEmpty()) {
        LookupRequest r;
        r.value = m_taxCategory->text().trimmed();
        r.table = QStringLiteral("stax");
        r.listQuery = QStringLiteral("select code, name, tax from stax");
        r.sortColumn = QStringLiteral("name");
        r.caption = QStringLiteral("Choose Sale Tax Type ");
        r.callForm = this;
        const LookupResult chosen = showLookup(r);
        m_taxCategory->setText(chosen.code.trimmed());
        if (!chosen.code.trimmed().isEmpty()) percent = getNumVal(chosen.values.value(QStringLiteral("tax")));
        if (chosen.escaped) return false;
    }
    m_taxPercent->setValue(percent);
    m_engine->totals().setTaxPercent(percent);
    m_engine->recalcTotals();
    showTotals();
    return true;
}

void IpdBillForm::loadPrevData()
{
    const QString no = m_bno->text().trimmed();
    const QString tc = ipdTc(m_kind);
    const IpdBillFilter filter = ipdBillFilter(m_kind, m_typeOfSale);
    m_newBill = false;
    const bool ours = ipdBillExists(filter, no);
    const SavedSaleBill b = ours ? readSaleBill(no, tc) : SavedSaleBill{};
    m_cancelled = b.found && b.cancelled;
    m_cancelInfo->setVisible(m_cancelled);
    m_cancelInfo->setText(m_cancelled ? QStringLiteral("This Bill is Cancelled") : QString());
    if (b.found) {
        m_regNo->setText(m_linkedIpd ? b.patNo : QString());
        m_patientCode->setText(m_linkedIpd ? QString() : b.patNo);
        m_consultantName->setText(b.consultantName);
        m_trid = b.trid;
        m_crNo = b.creditNoteNo;
        m_cname->setText(b.partyName);
        m_cno->setText(b.partyCode);
        m_date->setValue(b.date);
        m_saleBill->setText(b.againstBillNo);
        m_patName->setText(b.patientName);
        m_sac->setText(b.saleAccount);
        m_panel->setText(b.panelCode);
        m_panelName->setText(
            b.panelCode.trimmed().isEmpty() || !tryHospDb()
                ? QString()
                : getCodeField(b.panelCode, QStringLiteral("Panel"), QStringLiteral("Name"), &hospConn()));
        m_consultant->setText(b.consultantCode);
        m_roomNo->setText(b.roomNo);
        m_taxCategory->setText(b.taxCategory);
        m_taxForm->setCurrentText(b.taxForm);
        m_taxPercent->setValue(getNumVal(b.taxPercent));
        if (m_kind == IpdKind::Issue)
            m_tridCap->setText(QStringLiteral("Transaction ID:: ") + b.trid);
        else
            m_tridCap->setText(transactionCaption(tc, b.trid, b.creditNoteNo, m_tridCap->text()));
        if (m_askPayMode) {
            const QString type = b.billType.trimmed().toUpper();
            if (type == QLatin1String("C") || type == QLatin1String("R"))
                setPayChoice(type == QLatin1String("R"));
        }
        m_engine->header() = {tc, no, b.date.date(), b.partyCode, b.panelCode};
        m_engine->totals().setTaxPercent(getNumVal(b.taxPercent));
    }
    m_engine->loadLines(ours ? no : QString(), tc, false);
    m_grid->setFixedRows(1);
    m_engine->totals().setHeads(loadBillHeads(tc));
    if (ours) applySavedHeads(m_engine->totals(), no, tc);
    m_engine->recalcTotals();
    showTotals();
    // The lock is worked out afresh for every bill shown.
    m_locked = b.found && isSavedBillLocked(m_date->value(), getServerDate());
    setEntryControlsEnabled(m_entryMode);
}

void IpdBillForm::addLine()
{
    if (!m_entryMode || m_locked) return;
    if (m_kind == IpdKind::Return && !m_regNo->text().trimmed().isEmpty() &&
        isYes(getTunVal(QStringLiteral("sysronsamed"), QStringLiteral("Y")))) {
        showIssuedMedicines();
        return;
    }
    const int row = m_engine->insertRowAfter(m_engine->rowCount());
    m_grid->setCurrent(row, 0);
    QStringList *waiting = m_engine->pendingPicks();
    if (!waiting->isEmpty()) {
        const QString code = waiting->takeFirst();
        m_grid->setFocus(Qt::OtherFocusReason);
        if (m_cellEditor->open(13)) {
            m_cellEditor->textEditor()->setText(code);
            m_grid->commitEdit();
        }
        return;
    }
    setFocusIfEnabled(m_grid);
}

void IpdBillForm::showIssuedMedicines()
{
    setFocusIfEnabled(m_addLine);
    IssuedMedicineList list(this);
    list.key = {.admitted = true, .patNo = m_regNo->text(), .billNo = m_bno->text(), .tc = ipdTc(m_kind)};
    list.load();
    showModal(&list);
    int first = -1;
    for (const IssuedMedicine &m : list.chosen()) {
        int line = m_engine->rowCount();
        if (!m_engine->text(line, QStringLiteral("icode")).trimmed().isEmpty())
            line = m_engine->insertRowAfter(line);
        m_engine->setText(line, QStringLiteral("codefld1"), m.batch);
        m_engine->setText(line, QStringLiteral("desc"), m.name);
        m_engine->setText(line, QStringLiteral("icode"), m.icode);
        m_engine->setText(line, QStringLiteral("rate"), billRateText(m.rate));
        m_engine->setText(line, QStringLiteral("EXPDT"),
                          m.expiry ? billExpiryText(*m.expiry, false) : QString());
        m_engine->setText(line, QStringLiteral("discp"), plainNumber(m.discp));
        m_engine->setText(line, QStringLiteral("taxp"), plainNumber(m.taxp));
        m_engine->setText(line, QStringLiteral("BilledQty"), plainNumber(m.balance));
        m_engine->setText(line, QStringLiteral("amt"), QStringLiteral("0"));
        m_engine->setText(line, QStringLiteral("qty"), QStringLiteral("0"));
        m_engine->recalcRow(line);
        if (first < 0) first = line;
        m_engine->insertRowAfter(line);
    }
    showTotals();
    setFocusIfEnabled(m_grid);
    m_grid->setCurrent(first > 0 ? first : 1, std::max(0, m_engine->columnOf(QStringLiteral("qty"))));
}

bool IpdBillForm::hasTypedChanges() const
{
    return m_entryMode;
}

void IpdBillForm::closeEvent(QCloseEvent *event)
{
    saveGridLayout(this);
    event->accept();
}

void openIpdBillForm(const QString &voucherCode, bool fromLedger, const QString &billNo, const QString &kind,
                     const QString &typeOfSale, const QString &lastSavedBillNo)
{
    if (!ipdLinkOn()) {
        msgBox(kIpdNotLinked);
        return;
    }
    openBillForm({kIpdBillForm,
                  {{QStringLiteral("kind"), kind},
                   {QStringLiteral("typeofsale"), typeOfSale},
                   {QStringLiteral("fromledger"), fromLedger},
                   {QStringLiteral("chkrec"), true},
                   {QStringLiteral("billno"), billNoForOpener(voucherCode, billNo)},
                   {QStringLiteral("lastsavedbillno"), lastSavedBillNo}}});
}

void installIpdBillForm(MainWindow &window)
{
    installBillFormOpener(kIpdBillForm, [&window](const BillFormRequest &r) {
        // Openers elsewhere (a ledger line) name the kind by its mark or its form type.
        QVariantMap p = r.properties;
        if (!p.contains(QStringLiteral("kind"))) {
            const QString ftype = getStrVal(p.value(QStringLiteral("ftype"))).trimmed().toUpper();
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
        focusFirstControl(form);
    });
    window.setCommand(QStringLiteral("mnuIPD"), [] {
        guarded([] { openIpdBillForm({}, false, {}, QStringLiteral("S"), QStringLiteral("CREDIT")); });
    });
    window.setCommand(QStringLiteral("mnuSRFH"), [] {
        guarded([] { openIpdBillForm({}, false, {}, QStringLiteral("R"), QStringLiteral("CREDIT")); });
    });
}

// The sale account: typed in capitals, found by code among the sale (or return) ledgers, or chosen.
bool IpdBillForm::checkSaleAccount()
{
    if (!m_entryMode) return true;
    m_sac->setText(m_sac->text().toUpper());
    LookupRequest r = saleAccountLookup(tc(), m_sac->text().trimmed());
    r.callForm = this;
    r.retControl = m_sac;
    const LookupResult chosen = showLookup(r);
    m_sac->setText(chosen.code.trimmed());
    return !chosen.escaped;
}

// The patient's code in the hospital product; the name and address come with it.
bool IpdBillForm::checkPatientCode()
{
    if (!m_entryMode || !m_patientCode->isEnabled() || m_patientCode->text().trimmed().isEmpty()) return true;
    if (!ipdLinkOn() || !connectHospDb()) return true;
    LookupRequest r;
    r.value = m_patientCode->text().trimmed();
    r.keyColumn = QStringLiteral("CODE");
    r.table = QStringLiteral("PATIENT");
    r.listQuery = QStringLiteral("Select CODE,Name,addR1,ADDR2 from Patient");
    r.sortColumn = QStringLiteral("NAME");
    r.orders = QStringLiteral("CODE`Name");
    r.caption = QStringLiteral("Search form");
    r.wanted = {QStringLiteral("NAME"), QStringLiteral("ADDR1"), QStringLiteral("ADDR2")};
    r.conn = &hospConn();
    r.callForm = this;
    const LookupResult chosen = showLookup(r);
    m_patientCode->setText(chosen.code.trimmed());
    if (chosen.code.trimmed().isEmpty()) return !chosen.escaped;
    // The wanted columns come back each after a backtick.
    const QStringList parts = chosen.description.split(u'`');
    m_patName->setText(parts.value(1).trimmed());
    m_address1 = parts.value(2).trimmed();
    m_address2 = parts.value(3).trimmed();
    return true;
}

// After the room a return goes to its Add (the issued medicines), an issue to its lines.
void IpdBillForm::roomLeft()
{
    if (!m_entryMode) return;
    if (m_kind == IpdKind::Return)
        setFocusIfEnabled(m_addLine);
    else
        setFocusIfEnabled(m_grid);
}

void IpdBillForm::importCancelledLines()
{
    const int taken = importCancelledBillLines(this, *m_engine, {});
    if (taken > 0) {
        for (int r = 1; r <= m_engine->rowCount(); ++r)
            if (!m_engine->text(r, QStringLiteral("icode")).trimmed().isEmpty()) syncLineHeader(r);
        m_engine->recalcTotals();
        showTotals();
    }
    setFocusIfEnabled(m_grid);
    m_grid->setCurrent(1, std::min(4, m_grid->cols() - 1));
}

bool IpdBillForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const int key = type == QEvent::KeyPress ? static_cast<QKeyEvent *>(event)->key() : 0;
    // F2 in a ledger box shows that ledger; the form's own F2 (a new bill) does not run.
    if ((watched == m_cno || watched == m_sac) && key == Qt::Key_F2) {
        const QString code = static_cast<QLineEdit *>(watched)->text().trimmed().toUpper();
        guarded([code] { openLedgerView({.accountCode = code}); });
        return true;
    }
    if (m_cellEditor && watched == m_cellEditor->textEditor() && key == Qt::Key_F4 &&
        m_cellEditor->columns()
                .value(m_grid->col())
                .key.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0) {
        guarded([this] { pickBillDescription(this, m_cellEditor->textEditor()); });
        return true;
    }
    if (watched == m_date && type == QEvent::FocusOut && m_date->isEnabled()) checkBillDateRange(m_date);
    return QWidget::eventFilter(watched, event);
}

} // namespace drav
