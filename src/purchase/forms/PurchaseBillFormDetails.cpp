// The purchase bill form's detail fields (party type and excise details, purchase serial, transport, excise
// duty, sales-tax category), the cancelled label, the bill-number lists and the frame of last rates.
#include "purchase/forms/PurchaseBillForm.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/LookupCore.h"
#include "purchase/checks/PurchaseHeaderChecks.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"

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
#include <QTimer>

namespace drav {

namespace {

QLineEdit *namedEdit(const char *name, QWidget *parent, int maxLength = 0)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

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

QGroupBox *frame(const char *name, const char *title, QWidget *parent)
{
    auto *f = new QGroupBox(QString::fromLatin1(title), parent);
    f->setObjectName(QString::fromLatin1(name));
    f->hide();
    return f;
}

} // namespace

void PurchaseBillForm::buildDetailFrames(QWidget *items, QBoxLayout *itemsLayout, QGridLayout *head)
{
    m_lblcancel = new QLabel(this);
    m_lblcancel->setObjectName("lblcancel");
    head->addWidget(m_lblcancel, 0, 4);
    m_lastBill = new QLabel(this);
    m_lastBill->setObjectName("LBLLASTBILL");
    head->addWidget(m_lastBill, 1, 4);
    m_tpurcbillno = namedEdit("tpurcbillno", this);
    // The party's kind matters only where the bill keeps excise details.
    m_partyTypeRow = new QWidget(this);
    auto *partyRow = new QHBoxLayout(m_partyTypeRow);
    partyRow->setContentsMargins(0, 0, 0, 0);
    m_tpartytype = namedEdit("tpartytype", m_partyTypeRow, 1);
    partyRow->addWidget(caption("Party Type:", m_partyTypeRow));
    partyRow->addWidget(m_tpartytype);
    m_partyTypeRow->hide();
    head->addWidget(m_partyTypeRow, 3, 0, 1, 2);
    head->addWidget(caption("Purchase Billno:", this), 3, 2);
    head->addWidget(m_tpurcbillno, 3, 3);

    // The manufacturer's excise details of goods bought from an importer or a supplier.
    m_frmpdetails = frame("frmpdetails", "Excise Details", this);
    auto *pd = new QGridLayout(m_frmpdetails);
    m_tmcode = namedEdit("tmcode", m_frmpdetails, 10);
    m_lblmname = new QLabel(m_frmpdetails);
    m_lblmname->setObjectName("lblmname");
    auto *tmdate = new DateBox(m_frmpdetails);
    tmdate->setObjectName("tmdate");
    placePairs(pd, {{"Manufacture Account", m_tmcode},
                    {"Name", m_lblmname},
                    {"Invoice No", namedEdit("tpinvno", m_frmpdetails, 15)},
                    {"Invoice Date", tmdate},
                    {"Quantity", namedEdit("tpqty", m_frmpdetails)},
                    {"Excise Rate", namedEdit("texrate", m_frmpdetails)},
                    {"Duty Per Unit", namedEdit("tdutyut", m_frmpdetails)},
                    {"Excise Duty", namedEdit("texduty", m_frmpdetails)},
                    {"Assessable Value", namedEdit("taccess", m_frmpdetails)},
                    {"RG23D", namedEdit("trg32d", m_frmpdetails)},
                    {"RG23D Entry", namedEdit("trgentno", m_frmpdetails)},
                    {"Tariff", namedEdit("ttariff", m_frmpdetails)},
                    {"Description", namedEdit("tdescr", m_frmpdetails)},
                    {"Identification Marks", namedEdit("tiden", m_frmpdetails)},
                    {"Cess Rate", namedEdit("zqmanCessRate", m_frmpdetails)},
                    {"Cess Amount", namedEdit("zqManCessAmt", m_frmpdetails)}});
    head->addWidget(m_frmpdetails, 4, 0, 1, 5);

    m_transport = frame("Frameothedetails", "Other Details", items);
    auto *tr = new QGridLayout(m_transport);
    m_tgdate = new DateBox(m_transport);
    m_tgdate->setObjectName("tgdate");
    placePairs(tr, {{"GRNO", namedEdit("tgirno", m_transport, 20)},
                    {"Date", m_tgdate},
                    {"Vehicle", namedEdit("tvehicle", m_transport, 20)},
                    {"Transport", namedEdit("ttransport", m_transport, 50)},
                    {"Pvt. Mark", namedEdit("tpvtmark", m_transport, 20)},
                    {"Weight", namedEdit("twt", m_transport, 20)}});
    itemsLayout->addWidget(m_transport);

    // Each number with its date beside it, made in that order so that Tab goes from the number to the date.
    const auto numberAndDate = [](QGroupBox *f, const char *number, const char *caption, const char *date) {
        QLineEdit *numberBox = namedEdit(number, f);
        auto *dateBox = new DateBox(f);
        dateBox->setObjectName(QString::fromLatin1(date));
        placePairs(new QGridLayout(f), {{caption, numberBox}, {"Date", dateBox}});
    };
    m_framechallan = frame("framechallan", "Challan No", items);
    numberAndDate(m_framechallan, "tchallan", "Challan No", "tchdate");
    itemsLayout->addWidget(m_framechallan);
    m_frameorder = frame("frameorder", "Order", items);
    numberAndDate(m_frameorder, "torder", "Order No", "todate");
    itemsLayout->addWidget(m_frameorder);

    // The supplier's own name, address and despatch, shown and hidden by Alt+F3.
    m_frmsupplier = frame("frmSUPPLIERDETAILS", "Supplier Details", this);
    auto *sd = new QGridLayout(m_frmsupplier);
    placePairs(sd, {{"Supplier Name", namedEdit("TXTSUPPLNAME", m_frmsupplier)},
                    {"Address", namedEdit("TXTADD1", m_frmsupplier)},
                    {"", namedEdit("TXTADD2", m_frmsupplier)},
                    {"", namedEdit("TXTADD3", m_frmsupplier)},
                    {"Despatch through", namedEdit("TXTDESP", m_frmsupplier)},
                    {"Destination", namedEdit("TXTDEST", m_frmsupplier)}});
    auto *hide = new QPushButton(QStringLiteral("Hide"), m_frmsupplier);
    hide->setObjectName("CMDHIDE");
    sd->addWidget(hide, 2, 0);
    connect(hide, &QPushButton::clicked, m_frmsupplier, &QWidget::hide);
    head->addWidget(m_frmsupplier, 5, 0, 1, 5);

    m_frmexduty = frame("frmexduty", "Excise Duty", items);
    auto *ex = new QGridLayout(m_frmexduty);
    auto *dutyAmount = namedEdit("texdutyamt", m_frmexduty);
    auto *cessAmount = namedEdit("teducessamt", m_frmexduty);
    placePairs(ex, {{"Duty On", namedEdit("texdutyon", m_frmexduty)},
                    {"Duty Rate", namedEdit("texdutyrate", m_frmexduty)},
                    {"Duty Amount", dutyAmount},
                    {"Cess Rate", namedEdit("teducessrate", m_frmexduty)},
                    {"Cess Amount", cessAmount}});
    itemsLayout->addWidget(m_frmexduty);
    for (QLineEdit *box : {dutyAmount, cessAmount})
        connect(box, &QLineEdit::editingFinished, this, [this, dutyAmount, cessAmount] {
            if (!m_bill) return;
            m_bill->setExcise(toNumber(dutyAmount->text()), toNumber(cessAmount->text()));
            guarded([this] { recalcAndShow(); });
        });

    m_stform = frame("stform", "Sale Tax  Form Type", items);
    auto *st = new QGridLayout(m_stform);
    m_tsaletaxcatg = namedEdit("tsaletaxcatg", m_stform, 10);
    m_tagform = new QComboBox(m_stform);
    m_tagform->setObjectName("tagform");
    placePairs(st, {{"Sale Tax Category", m_tsaletaxcatg}, {"Against Form", m_tagform}});
    itemsLayout->addWidget(m_stform);

    m_frame3 = new QGroupBox(QStringLiteral("Last Purchase Rates"), items);
    m_frame3->setObjectName("Frame3");
    auto *lr = new QGridLayout(m_frame3);
    m_fg3 = new Grid(m_frame3);
    m_fg3->setObjectName("FG3");
    m_fg3->setFocusPolicy(Qt::NoFocus);
    lr->addWidget(m_fg3);
    m_frame3->hide();
    itemsLayout->addWidget(m_frame3);

    m_detailControls = {m_tpartytype, m_tpurcbillno, m_tmcode, m_tsaletaxcatg, m_tagform, m_tgdate};
    for (QWidget *w : m_transport->findChildren<QLineEdit *>())
        m_detailControls << w;
    for (QWidget *w : m_frmexduty->findChildren<QLineEdit *>())
        m_detailControls << w;
    for (QGroupBox *f : {m_frmpdetails, m_framechallan, m_frameorder, m_frmsupplier})
        for (QWidget *w : f->findChildren<QLineEdit *>())
            m_detailControls << w;

    FieldCheck::install(m_tpbillno, [this] { return checkPartyBillNo(); });
    FieldCheck::install(m_tpartytype, [this] { return checkPartyType(); });
    FieldCheck::install(m_tmcode, [this] { return checkManufacturer(); });
    FieldCheck::install(m_tpurcbillno, [this] { return checkPurchaseSerial(); });
    FieldCheck::install(m_tsaletaxcatg, [this] { return checkTaxCategory(); });
    m_tgdate->installEventFilter(this);
    for (const char *name : {"texdutyamt", "teducessamt", "texduty", "zqManCessAmt"})
        findChild<QLineEdit *>(QString::fromLatin1(name))->installEventFilter(this);
    m_tpurcbillno->installEventFilter(this);
    m_bno->installEventFilter(this);
    connect(m_bno, &QLineEdit::editingFinished, this, [this] {
        guarded([this] {
            showCancelledState();
            billNoLeft();
        });
    });
}

void PurchaseBillForm::syncHeader()
{
    BillHeaderFacts &h = m_bill->header();
    h.billNo = m_bno->text().trimmed();
    h.partyCode = m_cno->text().trimmed();
    h.billDate = m_date->value().date();
}

void PurchaseBillForm::showCancelledState()
{
    if (!m_bill) return;
    if (const auto text = cancelledBillLabel(m_bno->text(), m_type.tc)) m_lblcancel->setText(*text);
}

void PurchaseBillForm::showLastRate(const LastPurchaseRate &rate)
{
    Grid &g = *m_fg3;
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
    m_frame3->show();
}

void PurchaseBillForm::hideLastRate()
{
    if (m_frame3 && m_frame3->isVisible()) m_frame3->hide();
}

bool PurchaseBillForm::checkPartyBillNo()
{
    if (!m_entryMode || !partyBillNoInUse(m_type.tc, m_tpbillno->text(), m_cno->text(), m_bno->text()))
        return true;
    return msgBox(kPartyBillNoAsk, MsgButtons::YesNo) == Answer::Yes;
}

bool PurchaseBillForm::checkPartyType()
{
    if (!m_entryMode) return true;
    const auto type = partyTypeOf(m_tpartytype->text());
    if (!type) {
        msgBox(kPartyTypeMessage);
        return false;
    }
    m_tpartytype->setText(*type);
    if (partyTypeWantsExcise(*type)) {
        m_frmpdetails->show();
        // The manufacturer's account comes next, once the party type has let the focus go.
        QTimer::singleShot(0, m_tmcode, [box = m_tmcode] { box->setFocus(Qt::OtherFocusReason); });
    }
    return true;
}

bool PurchaseBillForm::checkManufacturer()
{
    if (!m_entryMode) return true;
    LookupRequest req = manufacturerLookup(m_tmcode->text());
    req.callForm = this;
    const LookupResult r = openLookup(req);
    m_tmcode->setText(r.code.trimmed());
    if (!r.code.trimmed().isEmpty() && !r.values.isEmpty()) m_lblmname->setText(r.description.trimmed());
    return true;
}

bool PurchaseBillForm::checkPurchaseSerial()
{
    if (!m_entryMode) return true;
    m_tpurcbillno->setText(m_tpurcbillno->text().toUpper());
    if (m_tpurcbillno->text().trimmed().isEmpty()) return true;
    LookupRequest req = purchaseSerialLookup(m_tpurcbillno->text());
    req.callForm = this;
    m_tpurcbillno->setText(openLookup(req).code.trimmed());
    return true;
}

bool PurchaseBillForm::checkTaxCategory()
{
    if (!m_entryMode) return true;
    LookupRequest req = taxCategoryLookup(m_tsaletaxcatg->text());
    req.callForm = this;
    const LookupResult r = openLookup(req);
    m_tsaletaxcatg->setText(r.code.trimmed());
    double percent = 0;
    for (auto it = r.values.constBegin(); it != r.values.constEnd(); ++it)
        if (it.key().compare(QLatin1String("tax"), Qt::CaseInsensitive) == 0) percent = toNumber(it.value());
    m_tstaxperc->setText(plainNumber(percent));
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
    if (!text.trimmed().isEmpty()) m_tagform->addItem(text);
}

bool PurchaseBillForm::billNoKey(QKeyEvent *event)
{
    if (!m_entryMode || event->modifiers() & ~Qt::KeypadModifier) return false;
    if (event->key() == Qt::Key_F5) {
        LookupRequest req = billSeriesLookup(m_type.tc);
        req.callForm = this;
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
        m_bno->setText(chosen);
        showCancelledState();
    }
}

bool PurchaseBillForm::descriptionMacro(QKeyEvent *event)
{
    // Ctrl and a key in the description's editor types that key's macro at the caret.
    const int col = m_grid->col();
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier || event->key() >= 0x80 ||
        col < 0 || col >= m_bill->columns().count() ||
        m_bill->columns().at(col).fieldName.compare(QLatin1String("desc"), Qt::CaseInsensitive) != 0)
        return false;
    std::optional<QString> macro;
    guarded([&] { macro = controlKeyMacro(QChar(event->key())); });
    if (!macro) return false;
    m_editor->textEditor()->insert(*macro);
    return true;
}

void PurchaseBillForm::enterQueuedPick(int row)
{
    QStringList *waiting = m_bill->pendingPicks();
    if (waiting->isEmpty() || !m_settings.itemCodeRequired) return;
    const QString code = waiting->takeFirst();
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
    const QList<QWidget *> road{m_bno, m_date, m_cno, m_sac, m_tpbillno, m_tpartytype, m_tpurcbillno, m_grid};
    for (qsizetype i = 1; i < road.size(); ++i)
        setTabOrder(road.at(i - 1), road.at(i));
    // The vendor's name beside the code is read, not typed.
    m_cname->setFocusPolicy(Qt::ClickFocus);
    // A tab's header takes no keys (Enter would do nothing there); F9, F12 and the Alt letters switch pages.
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
}

void PurchaseBillForm::toggleSupplierDetails()
{
    if (m_frmsupplier->isVisible()) {
        m_frmsupplier->hide();
        return;
    }
    m_frmsupplier->show();
    if (auto *first = m_frmsupplier->findChild<QLineEdit *>(QStringLiteral("TXTSUPPLNAME")))
        first->setFocus(Qt::OtherFocusReason);
}

void PurchaseBillForm::exciseBoxEntered(QObject *box)
{
    const auto edit = [this](const char *name) { return findChild<QLineEdit *>(QString::fromLatin1(name)); };
    const auto value = [&edit](const char *name) { return toNumber(edit(name)->text()); };
    const QString name = box->objectName();
    if (name == QLatin1String("texdutyamt")) {
        guarded([&] {
            edit("texdutyamt")
                ->setText(m_bill->exciseDutyText(edit("texdutyon")->text(), value("texdutyrate")));
        });
    } else if (name == QLatin1String("teducessamt")) {
        if (edit("texdutyamt")->text().trimmed().isEmpty()) {
            msgBox(QStringLiteral("Enter excise duty details first"), MsgButtons::Ok);
            return;
        }
        edit("teducessamt")
            ->setText(fmtMask(value("texdutyamt") * value("teducessrate") / 100, u"##########.#0"));
    } else if (name == QLatin1String("texduty")) {
        if (value("texduty") == 0)
            edit("texduty")->setText(plainNumber(value("texrate") * value("taccess") / 100));
    } else if (name == QLatin1String("zqManCessAmt")) {
        edit("zqManCessAmt")
            ->setText(fmtMask(value("texduty") * value("zqmanCessRate") / 100, u"###########.#0"));
    }
}

} // namespace drav
