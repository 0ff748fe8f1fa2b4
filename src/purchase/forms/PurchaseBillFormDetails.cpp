// The purchase bill form's detail fields (party type and excise details, purchase serial, transport, excise
// duty, sales-tax category), the cancelled label, the bill-number lists and the frame of last rates.
#include "purchase/forms/PurchaseBillForm.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/LookupCore.h"
#include "purchase/checks/PurchaseHeaderChecks.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace drav {

namespace {

// The parent owns the box and deletes it, as Qt does with child widgets, so the pointers kept by
// the form must not be deleted or used once the form is gone. The object name is set before the
// box is handed back.
QLineEdit *namedEdit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Captions made here get no object name, so findChild cannot reach them by name; purchaseCaption
// is the one to use where a label needs a name.
QLabel *caption(const char *text, QWidget *parent)
{
    return new QLabel(QString::fromLatin1(text), parent);
}

// Fields in pairs of caption and box, four pairs a line.
void placePairs(QGridLayout *grid, const QList<std::pair<const char *, QWidget *>> &pairs)
{
    int i = 0;
    for (const auto &[text, box] : pairs) {
        grid->addWidget(caption(text, box->parentWidget()), i / 4, (i % 4) * 2);
        grid->addWidget(box, i / 4, (i % 4) * 2 + 1);
        ++i;
    }
}

// A frame starts hidden by an explicit hide(), and Qt keeps such a widget hidden when its parent
// is shown. Whatever needs the frame must call show() on it, as checkPartyType and
// toggleSupplierDetails do.
QGroupBox *frame(const char *name, const char *title, QWidget *parent)
{
    auto *f = new QGroupBox(QString::fromLatin1(title), parent);
    f->setObjectName(QString::fromLatin1(name));
    f->hide();
    return f;
}

QLabel *purchaseCaption(const char *name, const char *text, QWidget *parent)
{
    auto *l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Read-only stops typing, but setText from code still works and the text can still be selected and
// copied.
QLineEdit *purchaseShownEdit(const char *name, QWidget *parent)
{
    QLineEdit *e = namedEdit(name, parent);
    e->setReadOnly(true);
    return e;
}

QPushButton *purchaseButton(const char *name, const char *text, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// Besides making the box, this records it in m_textDetails beside the PurchaseExtras member it
// stands for, so that code walking the list can pair the two without naming each box. Call it once
// per field, since a second call would add a second entry. Boxes made with namedEdit alone, such
// as the tax category, are not in that list and have to be handled by themselves.
QLineEdit *PurchaseBillForm::textDetail(QString PurchaseExtras::*field, const char *name, QWidget *parent,
                                        const char *column)
{
    QLineEdit *box = namedEdit(name, parent);
    fitToColumn(box, QStringLiteral("bill"), QString::fromLatin1(column));
    m_textDetails.append({field, box});
    return box;
}

// The counterpart of textDetail for numbers: m_numberDetails also keeps how the value is to be
// shown, Plain for rates, quantities and the like, Amount for money such as a duty or a cess. No
// bill column is given here, unlike for the text boxes.
QLineEdit *PurchaseBillForm::numberDetail(double PurchaseExtras::*field, const char *name, QWidget *parent,
                                          NumberShown shown)
{
    QLineEdit *box = namedNumberBox(name, parent, -1, false, true);
    m_numberDetails.append({field, box, shown});
    return box;
}

// The wiring has to stay last, because it reaches into the frames and boxes made by the steps
// before it. It also uses m_billNo and m_partyBillNo, which these steps do not make, so the head's
// own boxes must exist before this is called. The order of the other calls fixes the order of the
// frames under the grid: transport, challan, order, excise duty, then the footer row.
void PurchaseBillForm::buildDetailFrames(QWidget *items, QBoxLayout *itemsLayout, QGridLayout *head)
{
    buildHeadDetails(head);
    buildExciseDetailsFrame(head);
    buildTransportFrames(items, itemsLayout);
    buildSupplierFrame(head);
    buildExciseDutyFrame(items, itemsLayout);
    buildTaxAndLastRates(items, itemsLayout);
    wireDetailControls();
}

// The cancelled mark, the last bill, the purchase serial and the party's kind beside the head.
void PurchaseBillForm::buildHeadDetails(QGridLayout *head)
{
    m_cancelledLabel = new QLabel(this);
    m_cancelledLabel->setObjectName("lblcancel");
    head->addWidget(m_cancelledLabel, 0, 4);
    m_lastBill = new QLabel(this);
    m_lastBill->setObjectName("LBLLASTBILL");
    head->addWidget(m_lastBill, 1, 4);
    // The serial is made before the party type although it stands to its right; orderHeadFocus
    // later puts the two into the intended Tab order.
    m_purchaseSerial = textDetail(&PurchaseExtras::purchaseSerial, "tpurcbillno", this, "purcbill");
    // The party's kind matters only where the bill keeps excise details.
    m_partyTypeRow = new QWidget(this);
    auto *partyRow = new QHBoxLayout(m_partyTypeRow);
    partyRow->setContentsMargins(0, 0, 0, 0);
    m_partyType = textDetail(&PurchaseExtras::partyType, "tpartytype", m_partyTypeRow, "ptype");
    partyRow->addWidget(caption("Party Type:", m_partyTypeRow));
    partyRow->addWidget(m_partyType);
    // Caption and box sit in one row widget so that a single show or hide covers both, and Tab
    // skips them together while they are hidden.
    m_partyTypeRow->hide();
    head->addWidget(m_partyTypeRow, 3, 0, 1, 2);
    head->addWidget(caption("Purchase Billno:", this), 3, 2);
    head->addWidget(m_purchaseSerial, 3, 3);
}

void PurchaseBillForm::buildExciseDetailsFrame(QGridLayout *head)
{
    // The manufacturer's excise details of goods bought from an importer or a supplier.
    m_exciseDetailsFrame = frame("frmpdetails", "Excise Details", this);
    auto *pd = new QGridLayout(m_exciseDetailsFrame);
    m_manufacturer = textDetail(&PurchaseExtras::manufacturer, "tmcode", m_exciseDetailsFrame, "pmcode");
    m_manufacturerName = new QLabel(m_exciseDetailsFrame);
    m_manufacturerName->setObjectName("lblmname");
    // The invoice date is in neither detail list, so its value has to be carried to and from the
    // bill separately. The same holds for the GR, challan and order dates.
    m_invoiceDate = new DateBox(m_exciseDetailsFrame);
    m_invoiceDate->setObjectName("tmdate");
    QWidget *f = m_exciseDetailsFrame;
    // The member names are easily confused. This frame's m_exciseRate and m_exciseDuty stand for
    // dutyRate and duty, the manufacturer's figures, while m_dutyRate and m_dutyAmount in
    // buildExciseDutyFrame stand for exciseRate and exciseAmount, which belong to the bill.
    m_exciseRate = numberDetail(&PurchaseExtras::dutyRate, "texrate", f, NumberShown::Plain);
    m_exciseDuty = numberDetail(&PurchaseExtras::duty, "texduty", f, NumberShown::Amount);
    m_assessable = numberDetail(&PurchaseExtras::assessable, "taccess", f, NumberShown::Plain);
    m_cessRate = numberDetail(&PurchaseExtras::cessRate, "zqmanCessRate", f, NumberShown::Plain);
    m_cessAmount = numberDetail(&PurchaseExtras::cessAmount, "zqManCessAmt", f, NumberShown::Amount);
    placePairs(
        pd, {{"Manufacture Account", m_manufacturer},
             {"Name", m_manufacturerName},
             {"Invoice No", textDetail(&PurchaseExtras::invoiceNo, "tpinvno", f, "pinvno")},
             {"Invoice Date", m_invoiceDate},
             {"Quantity", numberDetail(&PurchaseExtras::packets, "tpqty", f, NumberShown::Plain)},
             {"Excise Rate", m_exciseRate},
             {"Duty Per Unit", numberDetail(&PurchaseExtras::dutyPerUnit, "tdutyut", f, NumberShown::Plain)},
             {"Excise Duty", m_exciseDuty},
             {"Assessable Value", m_assessable},
             {"RG23D", textDetail(&PurchaseExtras::rg23d, "trg32d", f, "prg23d")},
             {"RG23D Entry", textDetail(&PurchaseExtras::rg23dEntry, "trgentno", f, "prg23dent")},
             {"Tariff", textDetail(&PurchaseExtras::tariff, "ttariff", f, "ptarriff")},
             {"Description", textDetail(&PurchaseExtras::goodsDesc, "tdescr", f, "pdesc")},
             {"Identification Marks", textDetail(&PurchaseExtras::identMarks, "tiden", f, "pident")},
             {"Cess Rate", m_cessRate},
             {"Cess Amount", m_cessAmount}});
    head->addWidget(m_exciseDetailsFrame, 4, 0, 1, 5);
}

// The transport's details, and the challan and order numbers with their dates, under the lines.
void PurchaseBillForm::buildTransportFrames(QWidget *items, QBoxLayout *itemsLayout)
{
    m_transport = frame("Frameothedetails", "Other Details", items);
    auto *tr = new QGridLayout(m_transport);
    m_grDate = new DateBox(m_transport);
    m_grDate->setObjectName("tgdate");
    m_girNo = textDetail(&PurchaseExtras::girNo, "tgirno", m_transport, "girno");
    m_vehicle = textDetail(&PurchaseExtras::vehicleNo, "tvehicle", m_transport, "vehicleno");
    m_transporter = textDetail(&PurchaseExtras::transport, "ttransport", m_transport, "transport");
    m_pvtMark = textDetail(&PurchaseExtras::pvtMark, "tpvtmark", m_transport, "pvtmark");
    m_weight = textDetail(&PurchaseExtras::weight, "twt", m_transport, "wt");
    placePairs(tr, {{"GRNO", m_girNo},
                    {"Date", m_grDate},
                    {"Vehicle", m_vehicle},
                    {"Transport", m_transporter},
                    {"Pvt. Mark", m_pvtMark},
                    {"Weight", m_weight}});
    itemsLayout->addWidget(m_transport);

    // Each number with its date beside it, made in that order so that Tab goes from the number to the date.
    const auto numberAndDate = [](QGroupBox *f, QLineEdit *numberBox, const char *caption, const char *date) {
        // The number box comes in already made and bound to its field by textDetail; the date box
        // is handed back because the caller has to keep its pointer itself.
        auto *dateBox = new DateBox(f);
        dateBox->setObjectName(QString::fromLatin1(date));
        placePairs(new QGridLayout(f), {{caption, numberBox}, {"Date", dateBox}});
        return dateBox;
    };
    m_challanFrame = frame("framechallan", "Challan No", items);
    m_challanDate = numberAndDate(
        m_challanFrame, textDetail(&PurchaseExtras::challanNo, "tchallan", m_challanFrame, "challanno"),
        "Challan No", "tchdate");
    itemsLayout->addWidget(m_challanFrame);
    m_orderFrame = frame("frameorder", "Order", items);
    m_orderDate =
        numberAndDate(m_orderFrame, textDetail(&PurchaseExtras::orderNo, "torder", m_orderFrame, "orderno"),
                      "Order No", "todate");
    itemsLayout->addWidget(m_orderFrame);
}

void PurchaseBillForm::buildSupplierFrame(QGridLayout *head)
{
    // The supplier's own name, address and despatch, shown and hidden by Alt+F3.
    m_supplierFrame = frame("frmSUPPLIERDETAILS", "Supplier Details", this);
    auto *sd = new QGridLayout(m_supplierFrame);
    QWidget *f = m_supplierFrame;
    m_supplierName = textDetail(&PurchaseExtras::supplierName, "TXTSUPPLNAME", f, "supplname");
    placePairs(sd, {{"Supplier Name", m_supplierName},
                    {"Address", textDetail(&PurchaseExtras::address1, "TXTADD1", f, "add1")},
                    {"", textDetail(&PurchaseExtras::address2, "TXTADD2", f, "add2")},
                    {"", textDetail(&PurchaseExtras::address3, "TXTADD3", f, "add3")},
                    {"Despatch through", textDetail(&PurchaseExtras::despatch, "TXTDESP", f, "despthru")},
                    {"Destination", textDetail(&PurchaseExtras::destination, "TXTDEST", f, "destination")}});
    auto *hide = new QPushButton(QStringLiteral("Hide"), m_supplierFrame);
    hide->setObjectName("CMDHIDE");
    sd->addWidget(hide, 2, 0);
    // Hiding leaves the typed text in the boxes, so the details are still there when the frame is
    // shown again.
    connect(hide, &QPushButton::clicked, m_supplierFrame, &QWidget::hide);
    head->addWidget(m_supplierFrame, 5, 0, 1, 5);
}

// The excise duty under the lines: its amounts enter the bill's totals when left.
void PurchaseBillForm::buildExciseDutyFrame(QWidget *items, QBoxLayout *itemsLayout)
{
    m_exciseFrame = frame("frmexduty", "Excise Duty", items);
    auto *ex = new QGridLayout(m_exciseFrame);
    QWidget *f = m_exciseFrame;
    m_dutyOn = textDetail(&PurchaseExtras::exciseOn, "texdutyon", f, "exdutyut");
    m_dutyRate = numberDetail(&PurchaseExtras::exciseRate, "texdutyrate", f, NumberShown::Plain);
    m_dutyAmount = numberDetail(&PurchaseExtras::exciseAmount, "texdutyamt", f, NumberShown::Amount);
    m_eduCessRate = numberDetail(&PurchaseExtras::eduCessRate, "teducessrate", f, NumberShown::Plain);
    m_eduCessAmount = numberDetail(&PurchaseExtras::eduCess, "teducessamt", f, NumberShown::Amount);
    placePairs(ex, {{"Duty On", m_dutyOn},
                    {"Duty Rate", m_dutyRate},
                    {"Duty Amount", m_dutyAmount},
                    {"Cess Rate", m_eduCessRate},
                    {"Cess Amount", m_eduCessAmount}});
    itemsLayout->addWidget(m_exciseFrame);
    // Either box sends both amounts, so the bill gets the duty and the cess as a matching pair
    // whichever one was left. The bill is told before recalcAndShow, or the totals would be worked
    // out from the old duty. With no bill open nothing happens.
    for (QLineEdit *box : {m_dutyAmount, m_eduCessAmount})
        connect(box, &QLineEdit::editingFinished, this, [this] {
            if (!m_bill) return;
            m_bill->setExcise(toNumber(m_dutyAmount->text()), toNumber(m_eduCessAmount->text()));
            guarded([this] { recalcAndShow(); });
        });
}

void PurchaseBillForm::buildTaxAndLastRates(QWidget *items, QBoxLayout *itemsLayout)
{
    m_taxFrame = frame("stform", "Sale Tax  Form Type", items);
    auto *st = new QGridLayout(m_taxFrame);
    // Made without textDetail, because the category does more than fill a field: checkTaxCategory
    // looks it up and passes its percentage to the bill.
    m_taxCategory = namedEdit("tsaletaxcatg", m_taxFrame);
    fitToColumn(m_taxCategory, QStringLiteral("bill"), QStringLiteral("taxhead"));
    // The combo starts empty; its entries come from comboEntry once a category has been chosen.
    m_againstForm = new QComboBox(m_taxFrame);
    m_againstForm->setObjectName("tagform");
    placePairs(st, {{"Sale Tax Category", m_taxCategory}, {"Against Form", m_againstForm}});
    // The frames under the lines stand side by side, so that the grid keeps its lines in view; the item's
    // last purchase rates come up beside them, never taking the grid's room.
    m_linesFooter = new QHBoxLayout;
    itemsLayout->addLayout(m_linesFooter);
    // Aligned to the top, the frame keeps its own height when a taller one stands beside it in the
    // footer row.
    m_linesFooter->addWidget(m_taxFrame, 0, Qt::AlignTop);

    m_lastRatesFrame = new QGroupBox(QStringLiteral("Last Purchase Rates"), items);
    m_lastRatesFrame->setObjectName("Frame3");
    auto *lr = new QGridLayout(m_lastRatesFrame);
    m_lastRatesGrid = new Grid(m_lastRatesFrame);
    m_lastRatesGrid->setObjectName("FG3");
    // The grid only shows figures while the user works on the lines, so it must not take the focus
    // by Tab or by a click.
    m_lastRatesGrid->setFocusPolicy(Qt::NoFocus);
    // Its heading and one bill.
    m_lastRatesGrid->setMaximumHeight(m_lastRatesGrid->fontMetrics().height() * 5);
    lr->addWidget(m_lastRatesGrid);
    m_lastRatesFrame->hide();
    m_linesFooter->addWidget(m_lastRatesFrame, 0, Qt::AlignTop);
}

// The detail boxes that entry opens and browsing closes, their checks, and the boxes whose keys the form
// watches.
void PurchaseBillForm::wireDetailControls()
{
    // Boxes outside the scanned frames are listed by hand, as are the combo and the GR date, while
    // the loops below pick up the line edits of the frames. The manufacturer is added by name and
    // found again in its frame, so whatever is done for each entry must bear being done twice.
    m_detailControls = {m_partyType,   m_purchaseSerial, m_manufacturer,
                        m_taxCategory, m_againstForm,    m_grDate};
    // The search goes through all depths of the frame as it stands at this moment. A line edit
    // added to one of these frames by its builder is covered without a change here; one added
    // after the wiring is not.
    for (QWidget *w : m_transport->findChildren<QLineEdit *>())
        m_detailControls << w;
    for (QWidget *w : m_exciseFrame->findChildren<QLineEdit *>())
        m_detailControls << w;
    for (QGroupBox *f : {m_exciseDetailsFrame, m_challanFrame, m_orderFrame, m_supplierFrame})
        for (QWidget *w : f->findChildren<QLineEdit *>())
            m_detailControls << w;

    // Each check answers true to accept the box and false to refuse it. Those for the
    // manufacturer, the serial and the tax category return true on every path, so they correct the
    // text but do not hold the user back.
    FieldCheck::install(m_partyBillNo, [this] { return checkPartyBillNo(); });
    FieldCheck::install(m_partyType, [this] { return checkPartyType(); });
    FieldCheck::install(m_manufacturer, [this] { return checkManufacturer(); });
    // This has to follow the install on the same box, since it connects to the check installed
    // there. checkPartyType merely sets m_toManufacturer, and the move waits for the left signal,
    // when the focus is free to go. The exchange clears the flag while reading it, so one accepted
    // party type causes one jump.
    connect(FieldCheck::of(m_partyType), &FieldCheck::left, this, [this] {
        if (std::exchange(m_toManufacturer, false)) setFocusIfEnabled(m_manufacturer);
    });
    FieldCheck::install(m_purchaseSerial, [this] { return checkPurchaseSerial(); });
    FieldCheck::install(m_taxCategory, [this] { return checkTaxCategory(); });
    // From here the form's eventFilter sees the events of these boxes before the boxes do and can
    // swallow a key or act on entry.
    m_grDate->installEventFilter(this);
    for (QLineEdit *box : {m_dutyAmount, m_eduCessAmount, m_exciseDuty, m_cessAmount})
        box->installEventFilter(this);
    m_purchaseSerial->installEventFilter(this);
    m_billNo->installEventFilter(this);
    // The label comes first and both steps share one guarded call, so an exception from the first
    // means billNoLeft is not run.
    connect(m_billNo, &QLineEdit::editingFinished, this, [this] {
        guarded([this] {
            showCancelledState();
            billNoLeft();
        });
    });
}

// Copies the head's boxes into the bill's header, trimmed so that stray spaces do not become part
// of the number or the party code. There is no test for a bill, so call it with one open, and call
// it before using header values that the user may have just changed.
void PurchaseBillForm::syncHeader()
{
    BillHeaderFacts &h = m_bill->header();
    h.billNo = m_billNo->text().trimmed();
    h.partyCode = m_vendorCode->text().trimmed();
    h.billDate = m_date->value().date();
}

void PurchaseBillForm::showCancelledState()
{
    if (!m_bill) return;
    // An empty optional leaves the label as it is, while a value replaces its text, even when that
    // value is an empty string.
    if (const auto text = cancelledBillLabel(m_billNo->text(), m_type.tc)) m_cancelledLabel->setText(*text);
}

void PurchaseBillForm::showLastRate(const LastPurchaseRate &rate)
{
    Grid &g = *m_lastRatesGrid;
    // Cleared first, so that an item without an earlier bill does not show the rate of the item
    // before it.
    g.clearCells();
    g.setCols(2);
    g.setRows(3);
    g.setFixedRows(1);
    g.setTextMatrix(0, 0, QStringLiteral("Billno"));
    g.setTextMatrix(0, 1, QStringLiteral("Last Purchase Rate"));
    g.setColWidth(1, 2000);
    if (!rate.billNo.isEmpty()) {
        g.setTextMatrix(1, 0, rate.billNo);
        g.setTextMatrix(1, 1, plainNumber(rate.rate));
    }
    m_lastRatesFrame->show();
}

void PurchaseBillForm::hideLastRate()
{
    if (m_lastRatesFrame && m_lastRatesFrame->isVisible()) m_lastRatesFrame->hide();
}

bool PurchaseBillForm::checkPartyBillNo()
{
    // Outside entry nothing is asked, and the test order means the search is not even run. In
    // entry, a number already in use is a question rather than a refusal: Yes accepts it, and No,
    // the preset answer, makes the check fail.
    if (!m_entryMode ||
        !partyBillNoInUse(m_type.tc, m_partyBillNo->text(), m_vendorCode->text(), m_billNo->text()))
        return true;
    return msgBox(kPartyBillNoAsk, MsgButtons::YesNo, Answer::No) == Answer::Yes;
}

bool PurchaseBillForm::checkPartyType()
{
    // Browsing must pass freely, so the check accepts whatever stands in the box unless a bill is
    // being entered.
    if (!m_entryMode) return true;
    const auto type = partyTypeOf(m_partyType->text());
    if (!type) {
        msgBox(kPartyTypeMessage);
        return false;
    }
    // The box gets the type as partyTypeOf returns it, so the text kept is that form and not
    // necessarily what was typed.
    m_partyType->setText(*type);
    if (partyTypeWantsExcise(*type)) {
        m_exciseDetailsFrame->show();
        // The manufacturer's account comes next, as the party type lets the focus go.
        m_toManufacturer = true;
    }
    return true;
}

bool PurchaseBillForm::checkManufacturer()
{
    if (!m_entryMode) return true;
    // The lookup opens each time the box is checked in entry, starting from the typed text, and
    // its code replaces that text. An empty code empties the box. The name is written only when
    // there is a code and the lookup brought values with it.
    LookupRequest req = manufacturerLookup(m_manufacturer->text());
    req.callForm = this;
    const LookupResult r = openLookup(req);
    m_manufacturer->setText(r.code.trimmed());
    if (!r.code.trimmed().isEmpty() && !r.values.isEmpty())
        m_manufacturerName->setText(r.description.trimmed());
    return true;
}

bool PurchaseBillForm::checkPurchaseSerial()
{
    if (!m_entryMode) return true;
    // Put in capitals before the lookup, so the search runs on the same form whatever case was
    // typed.
    m_purchaseSerial->setText(m_purchaseSerial->text().toUpper());
    // A purchase serial is optional: a blank one is accepted here without opening the lookup.
    if (m_purchaseSerial->text().trimmed().isEmpty()) return true;
    LookupRequest req = purchaseSerialLookup(m_purchaseSerial->text());
    req.callForm = this;
    m_purchaseSerial->setText(openLookup(req).code.trimmed());
    return true;
}

bool PurchaseBillForm::checkTaxCategory()
{
    if (!m_entryMode) return true;
    LookupRequest req = taxCategoryLookup(m_taxCategory->text());
    req.callForm = this;
    const LookupResult r = openLookup(req);
    m_taxCategory->setText(r.code.trimmed());
    double percent = 0;
    // The percentage is the value under the key "tax" in any mix of case, so "TAX" with 12.5 gives
    // 12.5. Without such a key it stays 0, which removes the tax of an earlier category instead of
    // leaving it in force.
    for (auto it = r.values.constBegin(); it != r.values.constEnd(); ++it)
        if (it.key().compare(QLatin1String("tax"), Qt::CaseInsensitive) == 0) percent = toNumber(it.value());
    m_taxPercent->setText(plainNumber(percent));
    // The bill must have the new percentage before recalcAndShow, which would otherwise show
    // totals at the old rate. This relies on a bill being open whenever entry mode is on.
    m_bill->setTaxPercent(percent);
    recalcAndShow();
    // The forms are added again each time the category is chosen, as the bill's list keeps them.
    if (!r.code.trimmed().isEmpty())
        for (const QString &f : taxCategoryForms(r.code))
            comboEntry(f);
    return true;
}

void PurchaseBillForm::comboEntry(const QString &text)
{
    // Blank names are dropped. Qt makes the first entry added to an empty combo the current one,
    // so a form is selected as soon as the list has any.
    if (!text.trimmed().isEmpty()) m_againstForm->addItem(text);
}

// Answers true when the key has been used up, so the caller can stop it from going further. The
// keypad flag is ignored, but F3 or F5 with Shift, Ctrl or Alt falls through, as does every key
// outside entry mode.
bool PurchaseBillForm::billNoKey(QKeyEvent *event)
{
    if (!m_entryMode || event->modifiers() & ~Qt::KeypadModifier) return false;
    if (event->key() == Qt::Key_F5) {
        LookupRequest req = billSeriesLookup(m_type.tc);
        req.callForm = this;
        // The chosen series is remembered before a number is proposed from it. The key counts as
        // used even when the lookup brings back an empty code.
        m_lastSeries = openLookup(req).code.trimmed();
        proposeSeriesNumber(m_lastSeries);
        return true;
    }
    if (event->key() == Qt::Key_F3) {
        pickExistingBill();
        return true;
    }
    return false;
}

void PurchaseBillForm::pickExistingBill()
{
    LookupRequest req = billsOfCodeLookup(m_type.tc);
    req.callForm = this;
    const QString chosen = openLookup(req).code.trimmed();
    if (!chosen.isEmpty()) {
        // A picked number is no longer the one proposed by the form, so the proposal is forgotten
        // before the box changes. An empty choice leaves both the box and the proposal alone.
        m_proposedNo.clear();
        m_billNo->setText(chosen);
        // setText does not fire editingFinished, so the cancelled label has to be refreshed here
        // and not left to the handler in wireDetailControls.
        showCancelledState();
    }
}

bool PurchaseBillForm::descriptionMacro(QKeyEvent *event)
{
    // Ctrl and a key in the description's editor types that key's macro at the caret.
    const int col = m_grid->col();
    // Ctrl must be the one modifier apart from the keypad flag, so Ctrl+Shift+A is not taken. Keys
    // from 0x80 up, which include Qt's function and arrow keys, are ruled out because the code
    // becomes a character below: Ctrl+A arrives as 0x41, the letter A. The column bounds are
    // tested before at(), which must not be given an index out of range.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier || event->key() >= 0x80 ||
        col < 0 || col >= m_bill->columns().count() ||
        m_bill->columns().at(col).fieldName.compare(QLatin1String("desc"), Qt::CaseInsensitive) != 0)
        return false;
    std::optional<QString> macro;
    // If the search fails inside guarded, macro stays empty. That is treated like a key with no
    // macro: the answer is false and the key keeps its usual meaning, such as Ctrl+C.
    guarded([&] { macro = controlKeyMacro(QChar(event->key())); });
    if (!macro) return false;
    m_editor->textEditor()->insert(*macro);
    return true;
}

void PurchaseBillForm::enterQueuedPick(int row)
{
    // The pointer leads to the bill's own list, so takeFirst below shortens the real queue. One
    // code is entered per call, leaving the rest for later rows. The empty test must come first,
    // as takeFirst needs an entry to take.
    QStringList *waiting = m_bill->pendingPicks();
    if (waiting->isEmpty() || !m_settings.itemCodeRequired) return;
    const QString code = waiting->takeFirst();
    // The editor opens on the current cell, so the row and the item code column are set
    // beforehand. The code is then put into the editor and committed like a typed one, rather than
    // written straight into the cell.
    m_grid->setCurrent(row, m_bill->columnOf(QStringLiteral("icode")));
    m_grid->setFocus(Qt::OtherFocusReason);
    if (m_editor->open(13)) {
        m_editor->textEditor()->setText(code);
        m_grid->commitEdit();
    }
}

void PurchaseBillForm::orderHeadFocus()
{
    // From the last box of the head Enter goes into the grid; boxes not shown are passed over.
    const QList<QWidget *> road{m_billNo,      m_date,      m_vendorCode,     m_account,
                                m_partyBillNo, m_partyType, m_purchaseSerial, m_grid};
    // Eight widgets give seven links, each joining a box to the one before it. Qt builds the chain
    // from such pairs, so they must be set from first to last, and after all of these widgets have
    // been made, since creation sets the default order.
    for (qsizetype i = 1; i < road.size(); ++i)
        setTabOrder(road.at(i - 1), road.at(i));
    // The vendor's name beside the code is read, not typed.
    m_vendorName->setFocusPolicy(Qt::ClickFocus);
    // A tab's header takes no keys (Enter would do nothing there); F9, F12 and the Alt letters switch pages.
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
}

void PurchaseBillForm::toggleSupplierDetails()
{
    if (m_supplierFrame->isVisible()) {
        m_supplierFrame->hide();
        return;
    }
    // Shown before the focus is set, because a hidden widget cannot take it.
    m_supplierFrame->show();
    m_supplierName->setFocus(Qt::OtherFocusReason);
}

// Fills an amount box as the user enters it, told apart by its pointer; for any other object
// nothing happens. The bill's duty and both cess amounts are worked out afresh on each entry,
// replacing what was there, whereas the manufacturer's duty is filled only while it reads as zero.
void PurchaseBillForm::exciseBoxEntered(QObject *box)
{
    const auto value = [](const QLineEdit *e) { return toNumber(e->text()); };
    if (box == m_dutyAmount) {
        guarded([&] { m_dutyAmount->setText(m_bill->exciseDutyText(m_dutyOn->text(), value(m_dutyRate))); });
    } else if (box == m_eduCessAmount) {
        // The test is for a blank box, not for zero, so a duty of 0 is accepted and gives a cess
        // of 0. With a blank duty the cess box keeps its text.
        if (m_dutyAmount->text().trimmed().isEmpty()) {
            msgBox(QStringLiteral("Enter excise duty details first"), MsgButtons::Ok);
            return;
        }
        // A percentage of the duty, not of the goods: a duty of 1000 at a cess rate of 2 gives
        // 1000 * 2 / 100 = 20.
        m_eduCessAmount->setText(purchaseAmountText(value(m_dutyAmount) * value(m_eduCessRate) / 100));
    } else if (box == m_exciseDuty) {
        // A duty typed by hand survives coming back to the box. With a rate of 16 and an
        // assessable value of 5000, an empty one becomes 16 * 5000 / 100 = 800.
        if (value(m_exciseDuty) == 0)
            m_exciseDuty->setText(purchaseAmountText(value(m_exciseRate) * value(m_assessable) / 100));
    } else if (box == m_cessAmount) {
        m_cessAmount->setText(purchaseAmountText(value(m_exciseDuty) * value(m_cessRate) / 100));
    }
}

// The items tab: the grid, its Add, the scheme and group-discount frames and the detail frames, then the
// other-information page.
void PurchaseBillForm::buildItemsTab(QBoxLayout *top, QGridLayout *head)
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("tab1");
    auto *items = new QWidget(m_tabs);
    auto *itemsLayout = new QVBoxLayout(items);
    m_grid = new Grid(items);
    m_grid->setObjectName("MSHFlexGrid1");
    // The grid alone has a stretch factor in this layout, so it gets the spare height and the
    // frames below keep to what they need.
    itemsLayout->addWidget(m_grid, 1);
    auto *under = new QHBoxLayout;
    m_addRow = purchaseButton("add", "Add", items);
    under->addWidget(m_addRow);
    under->addStretch();
    itemsLayout->addLayout(under);

    m_schemeFrame = new QGroupBox("Scheme Details", items);
    m_schemeFrame->setObjectName("framescheme");
    auto *schemeLayout = new QHBoxLayout(m_schemeFrame);
    // The ampersand makes Alt+R press the button. The page titles below use Alt+S and Alt+O in the
    // same way, so a new caption on this form should avoid those letters.
    m_freeItems = purchaseButton("Command6", "Select F&ree Items", m_schemeFrame);
    schemeLayout->addWidget(m_freeItems);
    m_schemeFrame->hide();
    itemsLayout->addWidget(m_schemeFrame);

    m_discountFrame = new QGroupBox("Discount Frame", items);
    m_discountFrame->setObjectName("frmIgrp");
    auto *discLayout = new QVBoxLayout(m_discountFrame);
    m_discountGrid = new Grid(m_discountFrame);
    m_discountGrid->setObjectName("MSHFlexGrid3");
    m_netDiscount = purchaseCaption("lblnetdiscount", "", m_discountFrame);
    discLayout->addWidget(m_discountGrid);
    discLayout->addWidget(m_netDiscount);
    m_discountFrame->hide();
    itemsLayout->addWidget(m_discountFrame);
    // The head's grid is passed along because some detail frames belong beside the head and others
    // under the lines. The call stands after the discount frame so that the detail frames come
    // below it.
    buildDetailFrames(items, itemsLayout, head);
    m_tabs->addTab(items, "Item&s");
    // The second page is only created and named here; it has no layout or contents yet.
    m_otherPage = new QWidget(m_tabs);
    m_otherPage->setObjectName("otherinfo");
    m_tabs->addTab(m_otherPage, "&Other Information");
    top->addWidget(m_tabs, 1);
}

// The totals under the tabs, five pairs of caption and value a line.
void PurchaseBillForm::buildTotals(QBoxLayout *top)
{
    auto *totals = new QGridLayout;
    // The totals are children of the form and not of a page, so they stay in view whichever tab is
    // open.
    m_totalCaption = purchaseCaption("Label6", "Gross Total", this);
    m_grossTotal = purchaseCaption("lblgtot", "", this);
    m_discount = purchaseCaption("lbldiscamt", "", this);
    m_beforeDiscount = purchaseCaption("lblamtbefdisc", "", this);
    m_totalQty = purchaseShownEdit("TOTQTY", this);
    m_itemCount = purchaseShownEdit("TITEMS", this);
    m_afterDiscount = purchaseShownEdit("tamt", this);
    // Unlike the read-only boxes around it, this is made as a number box; checkTaxCategory writes
    // the chosen category's percentage into it.
    m_taxPercent = namedNumberBox("tstaxperc", this, 2, false, true);
    m_taxAmount = purchaseShownEdit("tstaxamt", this);
    m_netAmount = purchaseShownEdit("tnet", this);
    int c = 0;
    const auto pair = [&](QLabel *caption, QWidget *value) {
        totals->addWidget(caption, c / 5, (c % 5) * 2);
        totals->addWidget(value, c / 5, (c % 5) * 2 + 1);
        ++c;
    };
    pair(m_totalCaption, m_grossTotal);
    pair(purchaseCaption("lbldisc", "Discount", this), m_discount);
    pair(purchaseCaption("lblbefdisc", "Before Discount", this), m_beforeDiscount);
    pair(purchaseCaption("lbltotqty", "Total Qty", this), m_totalQty);
    pair(purchaseCaption("lbltitems", "No. of Items", this), m_itemCount);
    pair(purchaseCaption("lbltamt", "Gross Total", this), m_afterDiscount);
    pair(purchaseCaption("lbltaxp", "Tax %", this), m_taxPercent);
    pair(purchaseCaption("lbltaxamt", "Tax Amount", this), m_taxAmount);
    pair(purchaseCaption("lblnet", "Net Amount", this), m_netAmount);
    top->addLayout(totals);
}

} // namespace drav
