#include "reports/forms/ItemReportForms.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/forms/MainWindow.h"
#include "core/picklist/LookupCore.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/picklist/Lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// A colour as the reports keep it: red + 256 green + 65536 blue.
QColor colour(unsigned v)
{
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

QString money(double v)
{
    AmountFormat f;
    f.showZero = true;
    return fmtAmount(v, f);
}

QString plain(double v)
{
    return QString::number(v, 'g', 15);
}

QRadioButton *radio(const QString &caption, const QString &name, QWidget *parent, QLayout *layout)
{
    auto *b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

QLineEdit *lineEdit(const QString &name, QWidget *parent, QLayout *layout, const QString &label = {})
{
    if (!label.isEmpty()) layout->addWidget(new QLabel(label, parent));
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    layout->addWidget(e);
    return e;
}

DateBox *dateBox(const QString &name, const QString &label, QWidget *parent, QLayout *layout)
{
    layout->addWidget(new QLabel(label, parent));
    auto *d = new DateBox(parent);
    d->setObjectName(name);
    layout->addWidget(d);
    return d;
}

void setHeads(Grid *grid, const QStringList &captions, const QList<int> &widths)
{
    grid->clearCells();
    grid->setCols(int(captions.size()));
    grid->setRows(1);
    grid->setFixedRows(1);
    for (int c = 0; c < captions.size(); ++c) {
        grid->setTextMatrix(0, c, captions[c]);
        grid->setColWidth(c, widths.value(c, 1200));
    }
}

void paintRow(Grid *grid, int row, int fromCol, unsigned back)
{
    for (int c = fromCol; c < grid->cols(); ++c)
        grid->setCellBackColor(row, c, colour(back));
}

template <class Form> void openForm(MainWindow &window)
{
    guarded([&window] {
        auto *form = new Form;
        new FormKeys(form);
        window.showChild(form);
        focusFirstControl(form);
    });
}

// The groups chosen in a multiple-choice list of item groups; empty when none was chosen.
QStringList pickGroups(const QString &caption)
{
    QStringList chosen;
    LookupRequest req;
    req.keyColumn = QStringLiteral("Code");
    req.table = QStringLiteral("Igroup");
    req.listQuery = QStringLiteral("Select Code, Name from igroup");
    req.sortColumn = QStringLiteral("Code");
    req.caption = caption;
    req.multiple = true;
    req.alwaysOpen = true;
    req.chosen = &chosen;
    const LookupResult first = showLookup(req);
    if (!first.code.trimmed().isEmpty()) chosen.prepend(first.code.trimmed());
    return chosen;
}

// A code box whose typed code, when its table lacks it, opens the table's list; Esc empties it.
void pickOnLeave(QObject *owner, QLineEdit *box, const QString &table, const QString &query,
                 QLabel *name = nullptr)
{
    QObject::connect(box, &QLineEdit::editingFinished, owner, [box, table, query, name] {
        guarded([box, table, query, name] {
            if (box->text().trimmed().isEmpty()) return;
            LookupRequest req;
            req.value = box->text().trimmed();
            req.keyColumn = QStringLiteral("Code");
            req.table = table;
            req.listQuery = query;
            req.sortColumn = QStringLiteral("Code");
            req.caption = QStringLiteral("Search form");
            box->setText(showLookup(req).code);
            if (name) name->setText(getCodeField(box->text(), table, QStringLiteral("Name")));
        });
    });
}

} // namespace

// ---- shared window

ItemReportWindow::ItemReportWindow(const QString &name, const QString &caption, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    auto *top = new QVBoxLayout(this);
    m_params = new QWidget(this);
    m_params->setObjectName(QStringLiteral("Frame1"));
    top->addWidget(m_params);
    m_buttons = new QWidget(this);
    new QHBoxLayout(m_buttons);
    top->addWidget(m_buttons);
    m_widthFrame = new QGroupBox(QStringLiteral("Adjust Width"), this);
    m_widthFrame->setObjectName(QStringLiteral("adjustWidthFrame"));
    new QGridLayout(m_widthFrame);
    m_widthFrame->hide();
    top->addWidget(m_widthFrame);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    resize(1000, 680);
}

NumberBox *ItemReportWindow::addWidth(const QString &label, int value)
{
    auto *layout = static_cast<QGridLayout *>(m_widthFrame->layout());
    const int n = layout->count() / 2;
    layout->addWidget(new QLabel(label, m_widthFrame), n / 6, (n % 6) * 2);
    auto *box = new NumberBox(m_widthFrame);
    box->setDecimalPlaces(0);
    box->setValue(value);
    layout->addWidget(box, n / 6, (n % 6) * 2 + 1);
    return box;
}

QPushButton *ItemReportWindow::addButton(const QString &caption, const QString &name,
                                         const std::function<void()> &work)
{
    auto *b = new QPushButton(caption, m_buttons);
    b->setObjectName(name);
    m_buttons->layout()->addWidget(b);
    connect(b, &QPushButton::clicked, this, [work] { guarded(work); });
    return b;
}

void ItemReportWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        m_widthFrame->setVisible(!m_widthFrame->isVisible());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- expired items

ExpiredItemsForm::ExpiredItemsForm(QWidget *parent)
    : ItemReportWindow(QStringLiteral("frmexpiredreport"), QStringLiteral("Expired Items Report"), parent)
{
    auto *row = new QHBoxLayout(m_params);
    m_from = dateBox(QStringLiteral("fDate"), QStringLiteral("From Date"), m_params, row);
    m_to = dateBox(QStringLiteral("tDate"), QStringLiteral("To Date"), m_params, row);
    row->addWidget(new QLabel(QStringLiteral("Minimum Rate"), m_params));
    m_minRate = new NumberBox(m_params);
    m_minRate->setObjectName(QStringLiteral("minRateValue"));
    m_minRate->setDecimalPlaces(2);
    row->addWidget(m_minRate);
    m_vendorWise = radio(QStringLiteral("Vendor Wise"), QStringLiteral("optVendorwise"), m_params, row);
    m_groupWise = radio(QStringLiteral("Group Wise"), QStringLiteral("optgroupwise"), m_params, row);
    m_vendorWise->setChecked(true);
    m_show = addButton(QStringLiteral("&Show"), QStringLiteral("cmdShow"), [this] { showRows(); });
    addButton(QStringLiteral("&Reset"), QStringLiteral("cmdReset"), [this] { reset(); });
    addButton(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), [this] { print(); });
    addButton(QStringLiteral("&Exit"), QStringLiteral("cmdExit"), [this] { close(); });
    const char *labels[12] = {"Item Code",   "Item Name",   "Batch No",   "Expiry Date",
                              "Item Rate",   "Item Qty",    "Amount",     "Rate Status",
                              "Vendor Code", "Vendor Name", "Vendor SNo", "Our SNo"};
    for (int i = 0; i < 12; ++i)
        m_widths[i] = addWidth(QString::fromLatin1(labels[i]), kExpiredWidths[i]);
    const QDate today = getServerDate().date();
    m_from->setValue(today);
    m_to->setValue(today.addDays(30));
}

void ExpiredItemsForm::showRows()
{
    ExpiredItemsOptions o;
    o.from = m_from->value().date();
    o.to = m_to->value().date();
    o.minRate = m_minRate->value();
    o.order = m_groupWise->isChecked() ? ExpiredOrder::GroupWise : ExpiredOrder::VendorWise;
    ExpiredItemsRun run = runExpiredItems(o);
    if (run.rows.empty()) {
        msgBox(QStringLiteral("No Data Found"));
        return;
    }
    m_run = std::move(run);
    const bool vendorWise = o.order == ExpiredOrder::VendorWise;
    setHeads(m_grid,
             {vendorWise ? QStringLiteral("Vendor Name") : QStringLiteral("Group Name"),
              QStringLiteral("Item Code"), QStringLiteral("Item Name"), QStringLiteral("Batch No"),
              QStringLiteral("Expiry Date"), QStringLiteral("Rate"), QStringLiteral("Quantity"),
              QStringLiteral("Amount"), QStringLiteral("Rate Status"),
              vendorWise ? QStringLiteral("Group Name") : QStringLiteral("Vendor Name"),
              QStringLiteral("Vendor Bill No"), QStringLiteral("Our SNo")},
             {2000, 1200, 2000, 1200, 1500, 1000, 1000, 1100, 800, 2000, 1200, 1200});
    m_grid->setRedraw(false);
    m_grid->setRows(int(m_run.rows.size()) + 1);
    int r = 1;
    for (const ExpiredItemRow &e : m_run.rows) {
        const bool batch = e.kind == ExpiredRowKind::Batch;
        const QString lead = vendorWise ? e.vendorName : e.groupName;
        const QString other = vendorWise ? e.groupName : e.vendorName;
        const QStringList cells{lead,
                                e.itemCode,
                                e.itemName,
                                e.batch,
                                batch ? fmtDate(e.expiry, QStringLiteral("MMM/yyyy")) : QString(),
                                batch ? money(e.rate) : QString(),
                                plain(e.quantity),
                                money(e.amount),
                                e.rateStatus,
                                batch ? other : QString(),
                                e.vendorBillNo,
                                e.ourBillNo};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setTextMatrix(r, c, cells[c]);
        if (e.kind == ExpiredRowKind::SubTotal) paintRow(m_grid, r, 1, kExpiredSubTotalBack);
        if (e.kind == ExpiredRowKind::GrandTotal) paintRow(m_grid, r, 0, kExpiredGrandTotalBack);
        if (batch && e.diffVendor) paintRow(m_grid, r, 0, kExpiredDiffVendorBack);
        if (batch && e.rateStatus == QLatin1String("*"))
            m_grid->setCellForeColor(r, 5, colour(kExpiredMasterRateText));
        ++r;
    }
    m_grid->setRedraw(true);
    m_params->setEnabled(false);
    m_show->setEnabled(false);
    m_grid->setFocus();
}

void ExpiredItemsForm::reset()
{
    m_params->setEnabled(true);
    m_show->setEnabled(true);
    m_minRate->setValue(0);
    m_vendorWise->setChecked(true);
    m_grid->clearCells();
    m_grid->setRows(1);
    m_run = {};
    m_from->setFocus();
}

void ExpiredItemsForm::print()
{
    ExpiredWidths w{};
    for (int i = 0; i < 12; ++i)
        w[i] = int(m_widths[i]->value());
    printExpiredItems(int(ReportKind::Viewer), m_run, w);
}

// ---- item details

ItemDetailsForm::ItemDetailsForm(QWidget *parent)
    : ItemReportWindow(QStringLiteral("frmitemdetails"), QStringLiteral("Item Details"), parent)
{
    auto *row = new QHBoxLayout(m_params);
    auto *partyBox = new QGroupBox(m_params);
    partyBox->setObjectName(QStringLiteral("Frame2"));
    auto *partyLayout = new QHBoxLayout(partyBox);
    const char *captions[5] = {"Patient Reg. No.", "Patient &Id", "Ledger Account", "Consultant", "MRD No"};
    const char *names[5] = {"Option1", "Option2", "optledger", "optCons", "optMrdNo"};
    for (int i = 0; i < 5; ++i) {
        m_parties[i] =
            radio(QString::fromLatin1(captions[i]), QString::fromLatin1(names[i]), partyBox, partyLayout);
        connect(m_parties[i], &QRadioButton::clicked, this, [this] {
            m_code->clear();
            m_name->clear();
        });
    }
    m_parties[0]->setChecked(true);
    m_code = lineEdit(QStringLiteral("txtPatNo"), partyBox, partyLayout);
    m_name = new QLabel(partyBox);
    m_name->setObjectName(QStringLiteral("Label9"));
    partyLayout->addWidget(m_name);
    connect(m_code, &QLineEdit::editingFinished, this, [this] {
        guarded([this] {
            if (m_code->text().trimmed().isEmpty()) return;
            // A code the party's table lacks opens its list; Esc empties the box.
            m_code->setText(showLookup(itemDetailsLookup(party(), m_code->text())).code);
            m_name->setText(itemDetailsPartyLabel(party(), m_code->text()));
        });
    });
    row->addWidget(partyBox);
    auto *shapeBox = new QGroupBox(m_params);
    shapeBox->setObjectName(QStringLiteral("Frame4"));
    auto *shapeLayout = new QHBoxLayout(shapeBox);
    const char *shapes[3] = {"Detailed", "Item Wise Summarized", "Bill Wise Summarized"};
    const char *shapeNames[3] = {"optdet", "Optsum", "optbillwisesumm"};
    for (int i = 0; i < 3; ++i)
        m_shapes[i] =
            radio(QString::fromLatin1(shapes[i]), QString::fromLatin1(shapeNames[i]), shapeBox, shapeLayout);
    m_shapes[0]->setChecked(true);
    row->addWidget(shapeBox);
    addButton(QStringLiteral("&Show"), QStringLiteral("cmdShow"), [this] { showRows(); });
    addButton(QStringLiteral("Clear All"), QStringLiteral("cmdClear"), [this] { clearAll(); });
    addButton(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), [this] { print(); });
    const char *labels[13] = {"Bill No.",    "Date",      "Medicine", "Batch", "Expiry",
                              "Qty",         "Rate",      "Amt.",     "Taxp",  "Amount after tax",
                              "Invoice Amt", "Item code", "Item Name"};
    for (int i = 0; i < 13; ++i)
        m_widths[i] = addWidth(QString::fromLatin1(labels[i]), kItemDetailsWidths[i]);
    connect(m_grid, &Grid::dblClick, this, [this] { guarded([this] { previewCurrent(); }); });
    connect(m_grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        handled = true;
        guarded([this] { previewCurrent(); });
    });
}

ItemDetailsParty ItemDetailsForm::party() const
{
    for (int i = 0; i < 5; ++i)
        if (m_parties[i]->isChecked()) return ItemDetailsParty(i);
    return ItemDetailsParty::PatientRegNo;
}

ItemDetailsShape ItemDetailsForm::shape() const
{
    for (int i = 0; i < 3; ++i)
        if (m_shapes[i]->isChecked()) return ItemDetailsShape(i);
    return ItemDetailsShape::Detailed;
}

void ItemDetailsForm::showRows()
{
    if (m_code->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please enter ") + itemDetailsPartyName(party()), MsgButtons::Ok,
               MsgIcon::Information);
        m_code->setFocus();
        return;
    }
    m_run = runItemDetails({party(), m_code->text(), shape()});
    m_name->setText(m_run.partyName);
    m_rowOf.clear();
    m_grid->setRedraw(false);
    switch (m_run.options.shape) {
    case ItemDetailsShape::Detailed:
        setHeads(m_grid,
                 {QString(), QStringLiteral("Bill No."), QStringLiteral("Date"), QStringLiteral("Medicine"),
                  QStringLiteral("Batch No."), QStringLiteral("Expiry"), QStringLiteral("Qty"),
                  QStringLiteral("Rate"), QStringLiteral("Amount"), QStringLiteral("Tax%"),
                  QStringLiteral("Amount after tax"), QStringLiteral("Invoice Amount")},
                 {1400, 1200, 1800, 2000, 1500, 1400, 1000, 1000, 1000, 1000, 1200, 1200});
        break;
    case ItemDetailsShape::ItemWise:
        setHeads(m_grid,
                 {QStringLiteral("Item Code"), QStringLiteral("Item Name"), QStringLiteral("Qty."),
                  QStringLiteral("Rate"), QStringLiteral("Amount"), QStringLiteral("Amount After Tax")},
                 {1500, 2500, 1500, 1500, 1500, 2500});
        break;
    case ItemDetailsShape::BillWise:
        setHeads(m_grid,
                 {QStringLiteral("Bill No."), QStringLiteral("Date"), QStringLiteral("Amount"),
                  QStringLiteral("Amount After Tax")},
                 {2500, 2500, 2500, 2500});
        break;
    }
    m_grid->setRows(int(m_run.rows.size()) + 1);
    int r = 1;
    for (size_t i = 0; i < m_run.rows.size(); ++i, ++r) {
        const ItemDetailsRow &l = m_run.rows[i];
        const bool total = l.kind == ItemDetailsRowKind::Total;
        const QString day = l.date.isValid() ? fmtDate(l.date, QStringLiteral("dd/MMM/yyyy")) : QString();
        QStringList cells;
        switch (m_run.options.shape) {
        case ItemDetailsShape::Detailed:
            cells = {l.trans,
                     l.billNo,
                     day,
                     l.itemName,
                     l.batch,
                     l.expiry.isValid() ? fmtDate(l.expiry, QStringLiteral("MMM/yyyy")) : QString(),
                     l.counts ? (total ? money(l.qty) : plain(l.qty)) : QString(),
                     total ? QString() : money(l.rate),
                     l.counts ? money(l.amount) : QString(),
                     total ? QString() : money(l.taxp),
                     l.counts ? money(l.amountAfterTax) : QString(),
                     l.hasInvoice ? money(l.invoiceAmt) : QString()};
            break;
        case ItemDetailsShape::ItemWise:
            cells = {l.itemCode,      l.itemName,
                     plain(l.qty),    total ? QString() : money(l.rate),
                     money(l.amount), money(l.amountAfterTax)};
            break;
        case ItemDetailsShape::BillWise:
            cells = {l.billNo, day, money(l.amount), money(l.amountAfterTax)};
            break;
        }
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setTextMatrix(r, c, cells[c]);
        if (total) paintRow(m_grid, r, m_run.options.shape == ItemDetailsShape::Detailed ? 1 : 0, 65280);
        m_rowOf.push_back(int(i));
    }
    m_grid->setRedraw(true);
    m_params->setEnabled(false);
    m_grid->setFocus();
    if (m_grid->rows() > 1) m_grid->setCurrent(1, m_run.options.shape == ItemDetailsShape::Detailed ? 1 : 0);
}

void ItemDetailsForm::previewCurrent()
{
    if (m_run.options.shape != ItemDetailsShape::Detailed || m_grid->col() != 1) return;
    const int r = m_grid->row() - 1;
    if (r < 0 || r >= int(m_rowOf.size())) return;
    const ItemDetailsRow &l = m_run.rows[size_t(m_rowOf[size_t(r)])];
    if (l.kind != ItemDetailsRowKind::Line || l.billNo.isEmpty()) return;
    previewItemDetailsBill(l.billNo, l.tc);
}

void ItemDetailsForm::clearAll()
{
    m_grid->clearCells();
    m_grid->setRows(1);
    m_run = {};
    m_rowOf.clear();
    m_name->clear();
    m_params->setEnabled(true);
    m_code->setFocus();
}

void ItemDetailsForm::print()
{
    ItemDetailsWidths w{};
    for (int i = 0; i < 13; ++i)
        w[i] = int(m_widths[i]->value());
    printItemDetails(int(ReportKind::Viewer), m_run, w);
}

// ---- profit

ProfitReportForm::ProfitReportForm(QWidget *parent)
    : ItemReportWindow(QStringLiteral("frmItemWiseProfitRep"), QStringLiteral("Item Wise Profit Report"),
                       parent)
{
    auto *col = new QVBoxLayout(m_params);
    auto *dates = new QHBoxLayout;
    m_from = dateBox(QStringLiteral("fromdate"), QStringLiteral("From Date"), m_params, dates);
    m_to = dateBox(QStringLiteral("todate"), QStringLiteral("To"), m_params, dates);
    m_timeRequired = new QCheckBox(QStringLiteral("Time Required"), m_params);
    m_timeRequired->setObjectName(QStringLiteral("chkreqtm"));
    dates->addWidget(m_timeRequired);
    m_fromTime = new QDateTimeEdit(m_params);
    m_fromTime->setObjectName(QStringLiteral("fromdatetime"));
    m_toTime = new QDateTimeEdit(m_params);
    m_toTime->setObjectName(QStringLiteral("todatetime"));
    for (QDateTimeEdit *e : {m_fromTime, m_toTime}) {
        e->setDisplayFormat(QStringLiteral("dd/MMM/yyyy H:mm"));
        e->hide();
        dates->addWidget(e);
    }
    connect(m_timeRequired, &QCheckBox::toggled, this, [this](bool on) {
        m_fromTime->setVisible(on);
        m_toTime->setVisible(on);
        m_from->setVisible(!on);
        m_to->setVisible(!on);
    });
    col->addLayout(dates);
    auto *modes = new QHBoxLayout;
    m_itemWise = radio(QStringLiteral("Item Wise"), QStringLiteral("optItemWise"), m_params, modes);
    m_billWise = radio(QStringLiteral("BIll Wise"), QStringLiteral("optBillWise"), m_params, modes);
    m_itemWise->setChecked(true);
    m_allItems = new QCheckBox(QStringLiteral("All Items"), m_params);
    m_allItems->setObjectName(QStringLiteral("allItems"));
    modes->addWidget(m_allItems);
    m_fromItem = lineEdit(QStringLiteral("txtfItem"), m_params, modes, QStringLiteral("From Item"));
    m_toItem = lineEdit(QStringLiteral("txttItem"), m_params, modes, QStringLiteral("To"));
    m_allBills = new QCheckBox(QStringLiteral("All Bills"), m_params);
    m_allBills->setObjectName(QStringLiteral("chkallbills"));
    modes->addWidget(m_allBills);
    m_fromBill = lineEdit(QStringLiteral("txtfrombill"), m_params, modes, QStringLiteral("From Bill"));
    m_toBill = lineEdit(QStringLiteral("txtToBill"), m_params, modes, QStringLiteral("To"));
    connect(m_allItems, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            m_fromItem->clear();
            m_toItem->clear();
        }
        m_fromItem->setEnabled(!on);
        m_toItem->setEnabled(!on);
    });
    m_allItems->setChecked(true);
    m_allBills->setChecked(true);
    // A typed code the table lacks opens its list; Esc empties the box.
    const auto pick = [this](QLineEdit *box, bool bill) {
        connect(box, &QLineEdit::editingFinished, this, [box, bill] {
            guarded([box, bill] {
                if (box->text().trimmed().isEmpty()) return;
                LookupRequest req;
                req.value = box->text().trimmed();
                if (bill) {
                    req.keyColumn = QStringLiteral("Billno");
                    req.table = QStringLiteral("Bill");
                    req.extraCondition = QStringLiteral("tc = 'SA'");
                    req.listQuery =
                        QStringLiteral("Select Billno, Date, PartyName, Amt from Bill where tc = 'SA'");
                    req.sortColumn = QStringLiteral("Billno");
                    req.orders = QStringLiteral("Billno");
                    req.caption = QStringLiteral("Choose Sale Bill No");
                } else {
                    req.table = QStringLiteral("item");
                    req.listQuery = QStringLiteral("select code, name from item");
                    req.sortColumn = QStringLiteral("code");
                    req.orders = QStringLiteral("code`Name");
                    req.caption = QStringLiteral("Search form");
                }
                box->setText(showLookup(req).code);
            });
        });
    };
    pick(m_fromItem, false);
    pick(m_toItem, false);
    pick(m_fromBill, true);
    pick(m_toBill, true);
    col->addLayout(modes);
    addButton(QStringLiteral("&Show"), QStringLiteral("cmdshow"), [this] { showRows(); });
    addButton(QStringLiteral("Reset Parameters"), QStringLiteral("cmdReset"), [this] { resetParameters(); });
    addButton(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), [this] { print(); });
    addButton(QStringLiteral("&Quit"), QStringLiteral("cmdquit"), [this] { close(); });
    m_caption1 = new QLabel(this);
    m_caption1->setObjectName(QStringLiteral("Label16"));
    m_caption2 = new QLabel(this);
    m_caption2->setObjectName(QStringLiteral("Label17"));
    col->addWidget(m_caption1);
    col->addWidget(m_caption2);
    const char *labels[10] = {"Item Code",   "Item Name",  "Sale Rate",      "Purc Rate", "Sold Qty",
                              "Profit/Unit", "Sale Value", "Purchase Value", "Profit",    "Date With Time"};
    for (int i = 0; i < 10; ++i)
        m_widths[i] = addWidth(QString::fromLatin1(labels[i]), kProfitWidths[i]);
    const QDateTime now = getServerDate();
    m_from->setValue(now.date());
    m_to->setValue(now.date());
    m_fromTime->setDateTime(QDateTime(now.date(), QTime(0, 0)));
    m_toTime->setDateTime(QDateTime(now.date(), QTime(23, 59)));
}

ProfitOptions ProfitReportForm::options() const
{
    ProfitOptions o;
    o.mode = m_billWise->isChecked() ? ProfitMode::BillWise : ProfitMode::ItemWise;
    o.timeRequired = m_timeRequired->isChecked();
    o.from = o.timeRequired ? m_fromTime->dateTime() : m_from->value();
    o.to = o.timeRequired ? m_toTime->dateTime() : m_to->value();
    o.allItems = m_allItems->isChecked();
    o.fromItem = m_fromItem->text();
    o.toItem = m_toItem->text();
    o.allBills = m_allBills->isChecked();
    o.fromBill = m_fromBill->text();
    o.toBill = m_toBill->text();
    return o;
}

void ProfitReportForm::showRows()
{
    const ProfitOptions o = options();
    if (o.mode == ProfitMode::ItemWise && !o.allItems && o.fromItem.trimmed().isEmpty() &&
        o.toItem.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Either Select All Items Or Specify the Range for the Items"), MsgButtons::Ok,
               MsgIcon::Information);
        return;
    }
    if (o.mode == ProfitMode::BillWise && !o.allBills && o.fromBill.trimmed().isEmpty() &&
        o.toBill.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Either Select All Bills Or Specify the Range for the Bills"), MsgButtons::Ok,
               MsgIcon::Information);
        return;
    }
    ProfitRun run = runProfitReport(o);
    if (run.rows.empty()) return;
    m_run = std::move(run);
    const std::array<QString, 2> heads = profitHeadings(m_run);
    m_caption1->setText(heads[0]);
    m_caption2->setText(heads[1]);
    m_grid->setRedraw(false);
    if (o.mode == ProfitMode::ItemWise) {
        setHeads(m_grid,
                 {QStringLiteral("Item Code"), QStringLiteral("Item Name"), QStringLiteral("Sale Rate"),
                  QStringLiteral("Average Purchase Rate "), QStringLiteral("Sold Qty"),
                  QStringLiteral("Profit per Unit"), QStringLiteral("Purchase Value"),
                  QStringLiteral("Sale Value"), QStringLiteral("Profit")},
                 {1100, 2200, 1100, 1100, 1100, 1100, 1100, 1100, 1100});
        m_grid->setRows(int(m_run.rows.size()) + 2);
        int r = 1;
        for (const ProfitRow &p : m_run.rows) {
            const QStringList cells{p.key,
                                    p.name,
                                    money(p.saleRate),
                                    money(p.purchaseRate),
                                    plain(p.soldQty),
                                    money(p.profitPerUnit),
                                    money(p.purchaseValue),
                                    money(p.saleValue),
                                    money(p.profit)};
            for (int c = 0; c < cells.size(); ++c)
                m_grid->setTextMatrix(r, c, cells[c]);
            const ProfitLooks l = profitLooks(p);
            if (l.rowBack) paintRow(m_grid, r, 0, l.rowBack);
            if (l.saleRateBack) m_grid->setCellBackColor(r, 2, colour(l.saleRateBack));
            if (l.purchaseRateBack) m_grid->setCellBackColor(r, 3, colour(l.purchaseRateBack));
            if (l.profitBack) m_grid->setCellBackColor(r, 8, colour(l.profitBack));
            ++r;
        }
        const ProfitTotals &t = m_run.totals;
        m_grid->setTextMatrix(r, 1, QStringLiteral("TOTAL"));
        m_grid->setTextMatrix(r, 4, plain(t.soldQty));
        m_grid->setTextMatrix(r, 6, money(t.purchaseValue));
        m_grid->setTextMatrix(r, 7, money(t.saleValue));
        m_grid->setTextMatrix(r, 8, money(t.profit));
        paintRow(m_grid, r, 0, kProfitTotalBack);
    } else {
        setHeads(m_grid,
                 {QStringLiteral("Bill No"), QStringLiteral("Name"), QStringLiteral("Date"),
                  QStringLiteral("Purchase Value (Based on Average Rate)"), QStringLiteral("Profit"),
                  QStringLiteral("Sale Value")},
                 {1100, 2200, 2200, 1100, 1100, 1100});
        m_grid->setRows(int(m_run.rows.size()) + 1);
        int r = 1;
        for (const ProfitRow &p : m_run.rows) {
            const QStringList cells{p.key,
                                    p.name,
                                    fmtDate(p.billDate, QStringLiteral("dd/MMM/yyyy H:mm")),
                                    money(p.purchaseValue),
                                    money(p.profit),
                                    money(p.saleValue)};
            for (int c = 0; c < cells.size(); ++c)
                m_grid->setTextMatrix(r, c, cells[c]);
            ++r;
        }
    }
    m_grid->setRedraw(true);
    m_params->setEnabled(false);
    m_grid->setFocus();
}

void ProfitReportForm::resetParameters()
{
    m_params->setEnabled(true);
    m_allItems->setChecked(true);
    m_grid->clearCells();
    m_grid->setRows(1);
    m_run = {};
    m_caption1->clear();
    m_caption2->clear();
    m_from->setFocus();
}

void ProfitReportForm::print()
{
    ProfitWidths w{};
    for (int i = 0; i < 10; ++i)
        w[i] = int(m_widths[i]->value());
    printProfitReport(int(ReportKind::Viewer), m_run, w);
}

// ---- profit margin

ProfitMarginForm::ProfitMarginForm(QWidget *parent)
    : ItemReportWindow(QStringLiteral("frmsetmargininitemmaster"), QStringLiteral("Set Profit Margin"),
                       parent)
{
    auto *row = new QHBoxLayout(m_params);
    auto *group = new QGroupBox(QStringLiteral("Group"), m_params);
    auto *groupLayout = new QHBoxLayout(group);
    m_all = radio(QStringLiteral("All"), QStringLiteral("Optall"), group, groupLayout);
    m_selected = radio(QStringLiteral("Selected"), QStringLiteral("optsel"), group, groupLayout);
    m_all->setChecked(true);
    m_chooseGroups =
        addButton(QStringLiteral("Selected"), QStringLiteral("cmdSelected"), [this] { chooseGroups(); });
    m_chooseGroups->setEnabled(false);
    connect(m_selected, &QRadioButton::toggled, m_chooseGroups, &QWidget::setEnabled);
    row->addWidget(group);
    row->addWidget(new QLabel(QStringLiteral("Set Profit Margin in Item Master"), m_params));
    m_percent = new NumberBox(m_params);
    m_percent->setObjectName(QStringLiteral("txtper"));
    m_percent->setDecimalPlaces(2);
    row->addWidget(m_percent);
    addButton(QStringLiteral("Ok"), QStringLiteral("cmdok"), [this] {
        if (apply()) close();
    });
    addButton(QStringLiteral("Cancel"), QStringLiteral("Cmdcancel"), [this] { close(); });
    loadItems();
}

void ProfitMarginForm::loadItems()
{
    const std::vector<MarginItem> items = marginItems();
    setHeads(m_grid,
             {QStringLiteral("Item Code"), QStringLiteral("Item Name"), QStringLiteral("Group Code"),
              QStringLiteral("Group Name"), QStringLiteral("Fix %")},
             {2000, 2000, 2000, 1500, 2000});
    m_grid->setRows(int(items.size()) + 1);
    int r = 1;
    for (const MarginItem &m : items) {
        const QStringList cells{m.code, m.name, m.group, m.groupName, QString::number(m.fixPer, 'f', 2)};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setTextMatrix(r, c, cells[c]);
        ++r;
    }
}

void ProfitMarginForm::chooseGroups()
{
    m_groups = pickGroups(QStringLiteral("Select Group For Fix %"));
}

bool ProfitMarginForm::apply()
{
    const bool selected = m_selected->isChecked();
    if (selected && m_groups.isEmpty()) {
        msgBox(QStringLiteral("Please Select at Least one Group"));
        return false;
    }
    if (m_percent->value() == 0 &&
        msgBox(QStringLiteral("Do You Want To Set the Profit Margin is Zero(0) in Item"), MsgButtons::YesNo,
               MsgIcon::Question) != Answer::Yes)
        return false;
    setProfitMargin(m_percent->value(), selected ? std::optional<QStringList>(m_groups) : std::nullopt);
    msgBox(QStringLiteral("Set the Profit Margin In Item"));
    return true;
}

// ---- vendor telephone list

VendorPhoneForm::VendorPhoneForm(QWidget *parent)
    : ItemReportWindow(QStringLiteral("frmvendortelephoneDirectory"),
                       QStringLiteral("Vendor Telephone Directory"), parent)
{
    auto *row = new QHBoxLayout(m_params);
    row->addWidget(new QLabel(QStringLiteral("Search Based on Vender"), m_params));
    m_byName = radio(QStringLiteral("Name"), QStringLiteral("optname"), m_params, row);
    m_byPhone = radio(QStringLiteral("Phone No"), QStringLiteral("optphoneno"), m_params, row);
    m_byName->setChecked(true);
    m_search = lineEdit(QStringLiteral("txtcode"), m_params, row);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) { mark(t); });
    addButton(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), [this] { print(); });
    m_nameWidth = addWidth(QStringLiteral("Name"), 25);
    m_nameWidth->setObjectName(QStringLiteral("zqname"));
    m_phoneWidth = addWidth(QStringLiteral("Phone No"), 20);
    m_phoneWidth->setObjectName(QStringLiteral("zqPhone"));
    m_pairs = vendorPairs(loadVendors());
    fill();
}

void VendorPhoneForm::fill()
{
    setHeads(m_grid,
             {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Phone No"),
              QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Phone No")},
             {0, 3000, 3500, 0, 3000, 3500});
    m_grid->setColHidden(0, true);
    m_grid->setColHidden(3, true);
    m_grid->setRows(int(m_pairs.size()) + 1);
    int r = 1;
    for (const VendorPair &p : m_pairs) {
        for (int half = 0; half < 2; ++half) {
            const std::optional<Vendor> &v = half == 0 ? p.left : p.right;
            if (!v) continue;
            m_grid->setTextMatrix(r, half * 3, v->code);
            m_grid->setTextMatrix(r, half * 3 + 1, v->name);
            m_grid->setTextMatrix(r, half * 3 + 2, v->phone);
        }
        ++r;
    }
}

void VendorPhoneForm::mark(const QString &text)
{
    fill();
    if (text.trimmed().isEmpty()) return;
    const VendorSearch on = m_byPhone->isChecked() ? VendorSearch::Phone : VendorSearch::Name;
    m_grid->setRedraw(false);
    int r = 1;
    for (const VendorPair &p : m_pairs) {
        for (int half = 0; half < 2; ++half) {
            const std::optional<Vendor> &v = half == 0 ? p.left : p.right;
            const QColor back = v && vendorMatches(*v, text, on) ? QColor(255, 255, 0) : QColor(Qt::white);
            m_grid->setCellBackColor(r, half * 3 + 1, back);
            m_grid->setCellBackColor(r, half * 3 + 2, back);
        }
        ++r;
    }
    m_grid->setRedraw(true);
}

void VendorPhoneForm::print()
{
    printVendorList(int(ReportKind::Viewer), m_pairs, int(m_nameWidth->value()), int(m_phoneWidth->value()));
}

// ---- item master report

ItemMasterReportForm::ItemMasterReportForm(QWidget *parent)
    : ItemReportWindow(QStringLiteral("frmprintitemmast"), QStringLiteral("Item Master Report"), parent)
{
    auto *row = new QHBoxLayout(m_params);
    const auto filter = [&](const QString &caption, const char *all, const char *sel, const char *box,
                            const char *label, QRadioButton *&allOut, QLineEdit *&boxOut,
                            const QString &table, const QString &query) {
        auto *frame = new QGroupBox(caption, m_params);
        auto *layout = new QHBoxLayout(frame);
        allOut = radio(QStringLiteral("All"), QString::fromLatin1(all), frame, layout);
        QRadioButton *selected = radio(QStringLiteral("Selected"), QString::fromLatin1(sel), frame, layout);
        boxOut = lineEdit(QString::fromLatin1(box), frame, layout);
        auto *name = new QLabel(frame);
        name->setObjectName(QString::fromLatin1(label));
        layout->addWidget(name);
        allOut->setChecked(true);
        boxOut->setEnabled(false);
        QLineEdit *b = boxOut;
        connect(selected, &QRadioButton::toggled, this, [b, name](bool on) {
            b->setEnabled(on);
            if (!on) {
                b->clear();
                name->clear();
            }
        });
        pickOnLeave(this, boxOut, table, query, name);
        row->addWidget(frame);
    };
    filter(QStringLiteral("Groups"), "optallgroup", "optselgroup", "txtgroup", "lblgrpname", m_allGroups,
           m_group, QStringLiteral("igroup"), QStringLiteral("Select Code, Name from igroup"));
    filter(QStringLiteral("Salt"), "optallsalt", "optselsalt", "txtsalt", "lblsaltname", m_allSalts, m_salt,
           QStringLiteral("GenericMast"), QStringLiteral("select code, name from GenericMast"));
    row->addWidget(new QLabel(QStringLiteral("Order"), m_params));
    m_order = new QComboBox(m_params);
    m_order->setObjectName(QStringLiteral("cmborderon"));
    m_order->addItems(itemMasterOrderNames());
    row->addWidget(m_order);
    addButton(QStringLiteral("Show"), QStringLiteral("cmdshow"), [this] { showRows(); });
    addButton(QStringLiteral("Cancel"), QStringLiteral("cmdcancel"), [this] { cancel(); });
    addButton(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), [this] { print(); });
    const char *labels[16] = {"Code",
                              "Name",
                              "Group",
                              "Salt",
                              "Rate Per Pack",
                              "Packing",
                              "Rate",
                              "Unit",
                              "Taxp",
                              "Manufacture",
                              "Openning Balance",
                              "Purchase Rate",
                              "Batchwise",
                              "Reorder Lvl",
                              "MRP Include Tax",
                              "Shelf"};
    for (int i = 0; i < 16; ++i)
        m_widths[i] = addWidth(QString::fromLatin1(labels[i]), i < 2 ? 10 : 0);
}

void ItemMasterReportForm::showRows()
{
    ItemMasterOptions o;
    if (!m_allGroups->isChecked()) o.group = m_group->text();
    if (!m_allSalts->isChecked()) o.salt = m_salt->text();
    o.order = ItemMasterOrder(std::max(0, m_order->currentIndex()));
    ItemMasterRun run = runItemMasterReport(o);
    const ItemMasterOrderInfo info = itemMasterOrderInfo(o.order);
    setHeads(m_grid,
             {info.field1, info.field2, QStringLiteral("Code"), QStringLiteral("Name"),
              QStringLiteral("Group"), QStringLiteral("Packing"), QStringLiteral("Rate Per Pack"),
              QStringLiteral("Rate Per Unit"), QStringLiteral("Unit"), QStringLiteral("Tax(%)"),
              QStringLiteral("Manufacture"), QStringLiteral("Salt"), QStringLiteral("Openning Balance"),
              QStringLiteral("Purchase Rate Per Unit"), QStringLiteral("Batchwise"),
              QStringLiteral("Reorder"), QStringLiteral("MRP include Tax"), QStringLiteral("Shelf")},
             {1500, info.field2.isEmpty() ? 0 : 1500});
    // The columns the order's groups already show.
    const auto hide = [&](const QString &field, int col) {
        if (info.field1.compare(field, Qt::CaseInsensitive) == 0 ||
            info.field2.compare(field, Qt::CaseInsensitive) == 0)
            m_grid->setColWidth(col, 0);
    };
    hide(QStringLiteral("code"), 2);
    hide(QStringLiteral("Name"), 3);
    hide(QStringLiteral("Grp"), 4);
    hide(QStringLiteral("gencode"), 11);
    if (run.rows.empty()) return;
    m_run = std::move(run);
    m_grid->setRedraw(false);
    m_grid->setRows(int(m_run.rows.size()) + 1);
    int r = 1;
    for (const ItemMasterRow &i : m_run.rows) {
        const QStringList cells{i.group1,
                                i.group2,
                                i.code,
                                i.name,
                                i.group,
                                plain(i.packing),
                                money(i.ratePerPack),
                                money(i.rate),
                                i.unit,
                                money(i.taxp),
                                i.maker,
                                i.salt,
                                money(i.opbal),
                                money(i.prate),
                                i.batchOpt,
                                plain(i.reorder),
                                money(i.mrpIncludeTax),
                                i.shelf};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setTextMatrix(r, c, cells[c]);
        ++r;
    }
    m_grid->setRedraw(true);
    m_params->setEnabled(false);
}

void ItemMasterReportForm::cancel()
{
    m_grid->clearCells();
    m_grid->setRows(1);
    m_run = {};
    m_params->setEnabled(true);
}

void ItemMasterReportForm::print()
{
    ItemMasterWidths w{};
    for (int i = 0; i < 16; ++i)
        w[i] = int(m_widths[i]->value());
    printItemMasterReport(int(ReportKind::Viewer), m_run, w);
}

// ---- group-wise item list

GroupItemListForm::GroupItemListForm(QWidget *parent)
    : ItemReportWindow(QStringLiteral("frmgroupitemlist"), QStringLiteral("Group-wise item list "), parent)
{
    m_grid->hide();
    auto *col = new QVBoxLayout(m_params);
    auto *groups = new QHBoxLayout;
    m_allGroups = radio(QStringLiteral("All Item Group"), QStringLiteral("optAllgroup"), m_params, groups);
    QRadioButton *selected =
        radio(QStringLiteral("Selected Item Group"), QStringLiteral("optSelectedGroup"), m_params, groups);
    m_allGroups->setChecked(true);
    m_chooseGroups = new QPushButton(QStringLiteral("Select Item Group"), m_params);
    m_chooseGroups->setObjectName(QStringLiteral("cmdSelectitemgroup"));
    m_chooseGroups->setEnabled(false);
    groups->addWidget(m_chooseGroups);
    connect(m_chooseGroups, &QPushButton::clicked, this, [this] { guarded([this] { chooseGroups(); }); });
    connect(selected, &QRadioButton::toggled, m_chooseGroups, &QWidget::setEnabled);
    m_fromItem = lineEdit(QStringLiteral("Txtfrmitem"), m_params, groups, QStringLiteral("From Item :"));
    m_toItem = lineEdit(QStringLiteral("Txttoitem"), m_params, groups, QStringLiteral("To Item :"));
    m_category = lineEdit(QStringLiteral("tcatg"), m_params, groups, QStringLiteral("Category"));
    pickOnLeave(this, m_fromItem, QStringLiteral("item"), QStringLiteral("select code, name, grp from item"));
    pickOnLeave(this, m_toItem, QStringLiteral("item"), QStringLiteral("select code, name, grp from item"));
    pickOnLeave(this, m_category, QStringLiteral("CATEGORY"),
                QStringLiteral("select code, name from category"));
    col->addLayout(groups);
    auto *orders = new QHBoxLayout;
    orders->addWidget(new QLabel(QStringLiteral("DIsplay List :"), m_params));
    const char *captions[4] = {"Name-Wise", "Code-Wise", "Additional Description Wise",
                               "Item classification"};
    const char *names[4] = {"Option1", "Option2", "optsectwise", "optItemclassifaction"};
    for (int i = 0; i < 4; ++i)
        m_orders[i] =
            radio(QString::fromLatin1(captions[i]), QString::fromLatin1(names[i]), m_params, orders);
    m_orders[1]->setChecked(true);
    col->addLayout(orders);
    addButton(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), [this] { print(); });
    const char *labels[7] = {"Sno Width",           "Item code :",         "Description :", "Rate :",
                             "Classification Name", "Classification Code", "Packing"};
    const int defaults[7] = {0, 20, 40, 15, 15, 10, 5};
    for (int i = 0; i < 7; ++i)
        m_widths[i] = addWidth(QString::fromLatin1(labels[i]), defaults[i]);
    auto *texts = static_cast<QGridLayout *>(m_widthFrame->layout());
    const auto text = [&](const char *label, const char *name, const QString &value, int r) {
        texts->addWidget(new QLabel(QString::fromLatin1(label), m_widthFrame), 3 + r, 0);
        auto *e = new QLineEdit(value, m_widthFrame);
        e->setObjectName(QString::fromLatin1(name));
        texts->addWidget(e, 3 + r, 1);
        return e;
    };
    m_rateCaption = text("Caption for Rate", "txtcap", QStringLiteral("Rate"), 0);
    m_printPurchase = text("Print Purchase Rate", "txtpurc", QStringLiteral("N"), 1);
    m_printPacking = text("Print Packing", "Txtpack", QStringLiteral("N"), 2);
    m_packingCaption = text("Caption for Packing", "tpack", QString(), 3);
    col->addWidget(new QLabel(QStringLiteral("  F5:Adjust widths   Esc : Exit"), m_params));
}

void GroupItemListForm::chooseGroups()
{
    m_groups = pickGroups(QStringLiteral("Search form"));
    m_chooseGroups->setEnabled(false);
}

GroupListOptions GroupItemListForm::options() const
{
    GroupListOptions o;
    if (!m_allGroups->isChecked()) o.groups = m_groups.value_or(QStringList{});
    o.fromItem = m_fromItem->text();
    o.toItem = m_toItem->text();
    o.category = m_category->text();
    for (int i = 0; i < 4; ++i)
        if (m_orders[i]->isChecked()) o.order = GroupListOrder(i);
    o.snoWidth = int(m_widths[0]->value());
    o.codeWidth = int(m_widths[1]->value());
    o.descWidth = int(m_widths[2]->value());
    o.rateWidth = int(m_widths[3]->value());
    o.clfNameWidth = int(m_widths[4]->value());
    o.clfCodeWidth = int(m_widths[5]->value());
    o.packWidth = int(m_widths[6]->value());
    o.rateCaption = m_rateCaption->text();
    o.printPurchaseRate = m_printPurchase->text().trimmed().toUpper() == QLatin1String("Y");
    o.printPacking = m_printPacking->text().trimmed().toUpper() == QLatin1String("Y");
    o.packingCaption = m_packingCaption->text();
    return o;
}

void GroupItemListForm::print()
{
    printGroupItemList(int(ReportKind::Viewer), options());
    m_chooseGroups->setEnabled(!m_allGroups->isChecked());
}

void registerItemReportCommands(MainWindow &window)
{
    window.setCommand(QStringLiteral("mnuitemmasterreport"),
                      [&window] { openForm<ItemMasterReportForm>(window); });
    window.setCommand(QStringLiteral("mnugroupitemlist"), [&window] { openForm<GroupItemListForm>(window); });
    window.setCommand(QStringLiteral("mnuexpireditems"), [&window] { openForm<ExpiredItemsForm>(window); });
    window.setCommand(QStringLiteral("mnuitemdetail"), [&window] { openForm<ItemDetailsForm>(window); });
    window.setCommand(QStringLiteral("mnuitemwiseprofitRep"),
                      [&window] { openForm<ProfitReportForm>(window); });
    window.setCommand(QStringLiteral("mnuprofitmargin"), [&window] { openForm<ProfitMarginForm>(window); });
    window.setCommand(QStringLiteral("mnuvenderlist"), [&window] { openForm<VendorPhoneForm>(window); });
}

} // namespace drav
