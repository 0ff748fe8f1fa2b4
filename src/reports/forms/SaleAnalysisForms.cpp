/*
 * Builds three report windows: a sale report, a tax breakup per rate and a concession register. In
 * each, the Show button gathers the controls into an options struct, hands it to a run function
 * and keeps the returned result in m_result, from which the grid is filled. PrintReport works from
 * that stored result and not from the option controls, so a Show has to come before a print.
 * Column widths are the exception: where a window has width boxes, they are read when the print
 * starts. The helpers in the unnamed namespace build the controls and grid layout that the windows
 * share.
 */
#include "reports/forms/SaleAnalysisForms.h"

#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/wiring/Doors.h"
#include "reports/forms/LeaveCheck.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/GridSearchForm.h"
#include "ui/picklist/Lookup.h"

#include <QCheckBox>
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
#include <QVBoxLayout>

namespace drav {

// The window of another area this file opens by name.
[[maybe_unused]] const bool kSaleAnalysisFormsDoors = declareNamedFormDoor("frmSearchPatient");

namespace {

const QString kDay = QStringLiteral("dd/MMM/yyyy");

// Zero is shown as a figure, so a blank amount cell in these grids means that nothing was written
// there, as with an untouched rate in the tax breakup.
QString amount(double v)
{
    return fmtAmount(v, {.showZero = true});
}

// The button goes to the end of the layout, so the order of the calls is the order on screen.
// Auto-default is switched off so that Enter does not press the button when the form sits in a
// dialog.
QPushButton *formButton(QWidget *parent, QLayout *layout, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

// A frame of option buttons, the first chosen.
QList<QRadioButton *> optionFrame(QWidget *parent, QLayout *row, const char *frameName,
                                  const QString &caption,
                                  const QList<std::pair<const char *, QString>> &items)
{
    // The buttons are children of the box, and Qt makes radio buttons with the same parent
    // exclusive, so each frame keeps a choice of its own. The returned list keeps the order of
    // items, which gives chosen() its numbers.
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(frameName));
    auto *layout = new QHBoxLayout(box);
    QList<QRadioButton *> out;
    for (const auto &[name, text] : items) {
        auto *b = new QRadioButton(text, box);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b);
        out << b;
    }
    // items must not be empty, because first() needs an element. Checking one button here means
    // that a frame starts with a valid choice, position 0.
    out.first()->setChecked(true);
    row->addWidget(box);
    return out;
}

// Gives the position of the checked button, counted from 0: with "Cash Sale" checked among All,
// Cash Sale and Credit Sale the result is 1. If none is checked the answer is 0, the same as for
// the first button.
int chosen(const QList<QRadioButton *> &buttons)
{
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.at(i)->isChecked()) return i;
    return 0;
}

// Width boxes in a grid of label and box pairs.
QList<QLineEdit *> widthBoxes(QWidget *frame, QGridLayout *layout, int firstRow,
                              const QList<std::tuple<const char *, QString, int>> &boxes)
{
    QList<QLineEdit *> out;
    for (int i = 0; i < boxes.size(); ++i) {
        const auto &[name, caption, value] = boxes.at(i);
        QLineEdit *box = columnWidthBox(frame, QString::number(value));
        box->setObjectName(QString::fromLatin1(name));
        // Four pairs go on a row, with the label in an even column and its box in the next one.
        // With firstRow 1, the sixth box (i = 5) lands on row 2, its label in column 2 and the box
        // in column 3.
        layout->addWidget(new QLabel(caption, frame), firstRow + i / 4, 2 * (i % 4));
        layout->addWidget(box, firstRow + i / 4, 2 * (i % 4) + 1);
        out << box;
    }
    return out;
}

// i is the position in which widthBoxes created the box and must be within the list. The cast to
// int drops any fraction typed into the box.
int widthOf(const QList<QLineEdit *> &boxes, int i)
{
    return int(toNumber(boxes.at(i)->text()));
}

DateBox *dateBox(QWidget *parent, QLayout *row, const char *name, const QString &caption)
{
    row->addWidget(new QLabel(caption, parent));
    auto *d = new DateBox(parent);
    d->setObjectName(QString::fromLatin1(name));
    row->addWidget(d);
    return d;
}

// The callers pass the same window twice: as a QWidget, which becomes the parent and is closed by
// Event9, and as the PrintTarget that the frame is tied to. Closing by Event9 goes through
// close(), so a closeEvent override still runs.
VunPrintFrame *printFrame(QWidget *form, PrintTarget *target, QLayout *layout)
{
    auto *p = new VunPrintFrame(form);
    p->setObjectName(QStringLiteral("PrintFrame1"));
    p->setForm(target);
    layout->addWidget(p);
    QObject::connect(p, &VunPrintFrame::Event9, form, &QWidget::close);
    return p;
}

// Switches redraw off and leaves it off, so that filling many cells does not repaint each time.
// The caller must end with setRedraw(true). rows counts the rows below the heading: 5 gives a grid
// of 6 rows, with row 0 for the captions.
void prepareGrid(Grid *g, const QStringList &captions, const QList<int> &widths, int rows)
{
    g->setRedraw(false);
    g->clearCells();
    g->setCols(int(captions.size()));
    g->setRows(1 + rows);
    g->setFixedRows(1);
    for (int c = 0; c < captions.size(); ++c) {
        g->setTextMatrix(0, c, captions.at(c));
        // A column without an entry in widths gets 1500. Callers pass 0 for a column that is not
        // wanted at the moment; it keeps its place, so the column numbers used for filling stay
        // the same.
        g->setColWidth(c, widths.value(c, 1500));
    }
}

} // namespace

// ---- Sale report ----

SaleReportForm::SaleReportForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSaleReport"));
    setWindowTitle(QStringLiteral("Sale Report"));
    auto *top = new QVBoxLayout(this);
    auto *row1 = new QHBoxLayout;
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cmdRptype"));
    m_kind->addItems({QStringLiteral("Detailed"), QStringLiteral("Summerized")});
    row1->addWidget(m_kind);
    m_from = dateBox(this, row1, "fromDate", QStringLiteral("From Date"));
    m_to = dateBox(this, row1, "toDate", QStringLiteral("To Date"));
    row1->addWidget(new QLabel(QStringLiteral("Tax(%)"), this));
    // A tax rate, or blank for every rate.
    m_taxPercent = namedNumberBox("zqTaxp", this, 2, false, true);
    row1->addWidget(m_taxPercent);
    m_show = formButton(this, row1, "cmdShow", QStringLiteral("Show"));
    auto *reset = formButton(this, row1, "cmdReset", QStringLiteral("Reset"));
    row1->addStretch();
    top->addLayout(row1);
    auto *row2 = new QHBoxLayout;
    // The order of the buttons in these three frames carries meaning. options() casts the position
    // to RegisterInclude and RegisterBillType and passes the third one to patientTypeCode, so a
    // button added or moved here needs the same change there.
    m_include = optionFrame(this, row2, "Frame2", QStringLiteral("Include"),
                            {{"optAllSale", QStringLiteral("All")},
                             {"optSale", QStringLiteral("Sale")},
                             {"optSaleReturn", QStringLiteral("Sale Return")}});
    m_type = optionFrame(this, row2, "Frame3", QStringLiteral("Type"),
                         {{"optAllType", QStringLiteral("All")},
                          {"optCashSale", QStringLiteral("Cash Sale")},
                          {"optCreditSale", QStringLiteral("Credit Sale")}});
    m_patType = optionFrame(this, row2, "Frame4", QStringLiteral("Patient Type"),
                            {{"OptPatAll", QStringLiteral("All")},
                             {"OptpatIPD", QStringLiteral("IPD")},
                             {"OptpatOPD", QStringLiteral("OPD")},
                             {"OptpatDEPT", QStringLiteral("Department")},
                             {"OptpatDAY", QStringLiteral("Day Care")}});
    // optionFrame returns the buttons but not their box, so the box is reached as the parent of
    // the first button. setLocked reaches the other two frames in the same way.
    m_patFrame = qobject_cast<QGroupBox *>(m_patType.first()->parentWidget());
    row2->addStretch();
    top->addLayout(row2);
    auto *row3 = new QHBoxLayout;
    row3->addWidget(new QLabel(QStringLiteral("Name Like"), this));
    m_nameLike = new QLineEdit(this);
    m_nameLike->setObjectName(QStringLiteral("txtnamelike"));
    row3->addWidget(m_nameLike);
    row3->addWidget(new QLabel(QStringLiteral("Pt Code"), this));
    m_patient = new QLineEdit(this);
    m_patient->setObjectName(QStringLiteral("txtDravPatientID"));
    row3->addWidget(m_patient);
    auto *pick = formButton(this, row3, "prevcommand", QStringLiteral("..."));
    m_orderByBill = new QCheckBox(QStringLiteral("Order Report On Bill Number"), this);
    m_orderByBill->setObjectName(QStringLiteral("chkOrder"));
    row3->addWidget(m_orderByBill);
    m_inclusive = new QCheckBox(QStringLiteral("Based on Inclusive Tax"), this);
    m_inclusive->setObjectName(QStringLiteral("chkbasedonINclus"));
    row3->addWidget(m_inclusive);
    m_netTax = new QLabel(this);
    m_netTax->setObjectName(QStringLiteral("lblNetTax"));
    row3->addWidget(m_netTax);
    row3->addStretch();
    top->addLayout(row3);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    m_widthFrame = new QGroupBox(QStringLiteral("Adjust Width"), this);
    m_widthFrame->setObjectName(QStringLiteral("AdjustWidthFrame"));
    auto *w = new QGridLayout(m_widthFrame);
    w->addWidget(new QLabel(QStringLiteral("Summerized Report"), m_widthFrame), 0, 0, 1, 8);
    // These eight boxes fill rows 1 and 2 of the layout, which leaves row 3 free for the next
    // heading. They take positions 0 to 7 of m_widths, and PrintReport relies on this order.
    m_widths = widthBoxes(m_widthFrame, w, 1,
                          {{"zqSBillNo", QStringLiteral("Bill No"), 10},
                           {"zqSClientName", QStringLiteral("Client Name"), 15},
                           {"zqSDate", QStringLiteral("Bill Date"), 12},
                           {"zqSType", QStringLiteral("Type"), 8},
                           {"zqSgrssAmt", QStringLiteral("Gross Amt"), 15},
                           {"zqSDiscount", QStringLiteral("Discount"), 15},
                           {"zqSTaxAmt", QStringLiteral("Tax Amt"), 15},
                           {"zqSNetAmt", QStringLiteral("Net Amt"), 15}});
    w->addWidget(new QLabel(QStringLiteral("Detailed Report"), m_widthFrame), 3, 0, 1, 8);
    // Appended behind the eight boxes of the summarised report, so these seven hold positions 8 to
    // 14; the item name width, for example, is at 8 + 3 = 11.
    m_widths << widthBoxes(m_widthFrame, w, 4,
                           {{"zqbno", QStringLiteral("Bill No"), 10},
                            {"zqName", QStringLiteral("Client Name"), 20},
                            {"zqDate", QStringLiteral("Bill Date"), 12},
                            {"zqIname", QStringLiteral("Item Name"), 20},
                            {"zqQty", QStringLiteral("Quantity"), 4},
                            {"zqAmt", QStringLiteral("Amount"), 15},
                            {"zqtype", QStringLiteral("Type"), 8}});
    m_widthFrame->hide();
    top->addWidget(m_widthFrame);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("F3 : For Search in Grid"), this));
    bottom->addWidget(new QLabel(QStringLiteral("F5 : To Adjust Width"), this));
    bottom->addStretch();
    m_print = printFrame(this, this, bottom);
    top->addLayout(bottom);
    resize(1000, 700);
    new FormKeys(this);

    m_from->setValue(QDate::currentDate());
    m_to->setValue(QDate::currentDate());
    // Has to run after the controls exist and have their object names. The statements that follow
    // set the report kind, the name filter and the patient type again, so these start from fixed
    // values whatever loadTags has put into the form.
    loadTags(this);
    m_kind->setCurrentIndex(0);
    m_nameLike->clear();
    m_patType.first()->setChecked(true);
    // Patient types are kept only where the shop records them.
    m_patFrame->setVisible(patientTypeShown());
    // Grid and print frame stay hidden until showReport has lines to show; resetReport hides them
    // again.
    m_grid->hide();
    m_print->hide();

    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { showReport(); }); });
    connect(reset, &QPushButton::clicked, this, &SaleReportForm::resetReport);
    connect(pick, &QPushButton::clicked, this, [this] { guarded([this] { pickPatient(); }); });
    m_kind->setFocus();
}

// Takes a snapshot of the controls for one run. The result carries its options with it, and
// fillGrid takes the report kind from there and not from the combo box.
SaleReportOptions SaleReportForm::options() const
{
    SaleReportOptions o;
    // Index 1 is the second entry of the combo box. Any other index, including -1 for no
    // selection, counts as the detailed report.
    o.kind = m_kind->currentIndex() == 1 ? SaleReportKind::Summarised : SaleReportKind::Detailed;
    o.from = m_from->value().date();
    o.to = m_to->value().date();
    o.nameLike = m_nameLike->text();
    o.include = static_cast<RegisterInclude>(chosen(m_include));
    o.billType = static_cast<RegisterBillType>(chosen(m_type));
    // isVisible() is true only if the window around the frame is visible as well. With the frame
    // hidden, or before the form is on screen, the patient type stays an empty string and the
    // buttons are not consulted.
    o.patType = m_patFrame->isVisible() ? patientTypeCode(chosen(m_patType)) : QString();
    o.patientCode = m_patient->text();
    o.orderByBillNo = m_orderByBill->isChecked();
    o.inclusiveTax = m_inclusive->isChecked();
    o.taxPercent = m_taxPercent->text();
    return o;
}

// showReport locks, and resetReport or an empty result unlocks. Disabling a group box disables the
// buttons inside it, so the frames are listed and not their buttons. The Reset button is not in
// the list: it has to stay usable, as it is the way back from a shown report.
void SaleReportForm::setLocked(bool locked)
{
    // The tax percentage and the inclusive-tax choice are locked too: the print shows what Show used.
    for (QWidget *w :
         QList<QWidget *>{m_from, m_to, m_kind, m_nameLike, m_show, m_orderByBill, m_taxPercent, m_inclusive,
                          m_include.first()->parentWidget(), m_type.first()->parentWidget(), m_patFrame})
        w->setEnabled(!locked);
}

// Locks the options, runs the report and shows it. When no line comes back, the options are
// unlocked again and the grid, the print frame and m_result stay as they were.
void SaleReportForm::showReport()
{
    setLocked(true);
    SaleReportResult r = runSaleReport(options());
    if (r.lines.isEmpty()) {
        setLocked(false);
        msgBox(QStringLiteral("No Data Found"), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    // The result is stored only when it has lines, and before fillGrid, which dereferences
    // m_result without testing it.
    m_result = std::move(r);
    fillGrid();
    m_grid->show();
    m_print->show();
    m_grid->setFocus();
}

// Needs a value in m_result. Line i goes to row i + 1, below the captions. The detailed report
// asks for one more row for its total: 3 lines give 5 rows, with the total in row 4. The
// summarised report ends with its last line.
void SaleReportForm::fillGrid()
{
    const SaleReportResult &r = *m_result;
    const bool detailed = r.options.kind == SaleReportKind::Detailed;
    // The type column is always part of the grid and only loses its width when patient types are
    // not shown, so the columns after it have the same numbers in both cases.
    const int typeWidth = m_patFrame->isVisible() ? 800 : 0;
    if (detailed) {
        prepareGrid(m_grid,
                    {QStringLiteral("Bill No"), QStringLiteral("Patient Name"), QStringLiteral("Bill Date"),
                     QStringLiteral("Type"), QStringLiteral("Medicine Name"), QStringLiteral("Quantity"),
                     QStringLiteral("Taxable Amount"), QStringLiteral("Status")},
                    {1500, 2500, 1500, typeWidth, 2500, 1500, 1700, 0}, int(r.lines.size()) + 1);
    } else {
        prepareGrid(m_grid,
                    {QStringLiteral("Bill No"), QStringLiteral("Patient Name"), QStringLiteral("Bill Date"),
                     QStringLiteral("Type"), QStringLiteral("Gross Amount"),
                     QStringLiteral("Discount Amount"), QStringLiteral("Tax Amount"),
                     QStringLiteral("Net Amount")},
                    {1500, 2500, 1500, typeWidth, 2000, 2000, 2000, 2000}, int(r.lines.size()));
    }
    for (int i = 0; i < r.lines.size(); ++i) {
        const SaleReportLine &l = r.lines.at(i);
        // Both branches must yield eight cells in the order of the captions above, because the
        // loop below writes them by position. The empty last cell of a detailed line belongs to
        // the zero-width status column.
        const QStringList cells = detailed
                                      ? QStringList{l.billNo,          l.name,   fmtDate(l.date, kDay),
                                                    l.patType,         l.item,   QString::number(l.qty),
                                                    amount(l.taxable), QString()}
                                      : QStringList{l.billNo,      l.name,          fmtDate(l.date, kDay),
                                                    l.patType,     amount(l.gross), amount(l.discount),
                                                    amount(l.tax), amount(l.net)};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setTextMatrix(i + 1, c, cells.at(c));
    }
    if (detailed) {
        const int total = int(r.lines.size()) + 1;
        m_grid->setTextMatrix(total, 1, QStringLiteral("Total"));
        m_grid->setTextMatrix(total, 6, amount(r.taxableTotal));
        // Only the total row gets a value in the status column. That column has width 0, so the
        // mark is in the cell without taking up room on screen.
        m_grid->setTextMatrix(total, 7, QStringLiteral("Y"));
        for (int c = 0; c < 8; ++c)
            m_grid->setCellBackColor(total, c, QColor(0, 255, 0));
        // The net tax belongs to the detailed report. The other branch clears the label, so that
        // no figure from an earlier detailed run stays beside a summary.
        m_netTax->setText(QStringLiteral("Net Tax : Rs ") + amount(r.netTax()));
    } else {
        m_netTax->clear();
    }
    // Ends the redraw pause that prepareGrid began.
    m_grid->setRedraw(true);
}

// Unlocking comes first, as the date box can take the focus at the end only when it is enabled.
// With m_result dropped, PrintReport refuses to print until the next Show. The name filter is
// cleared, while the dates, the tax rate, the patient code and the chosen options keep their
// values.
void SaleReportForm::resetReport()
{
    setLocked(false);
    m_result.reset();
    m_grid->clearCells();
    m_grid->hide();
    m_print->hide();
    m_netTax->clear();
    m_nameLike->clear();
    setFocusIfEnabled(m_from);
}

// Opens the patient search by its form name and takes the code from the "selpcode" entry of the
// values it returns. A blank or absent code leaves the patient box as it was.
void SaleReportForm::pickPatient()
{
    const QString code =
        toText(openNamedForm(QStringLiteral("frmSearchPatient")).value(QStringLiteral("selpcode")));
    if (!code.trimmed().isEmpty()) m_patient->setText(code);
}

// Prints the stored result, so changes to the controls after Show do not alter the lines. The
// widths are read here, which lets the user adjust them with F5 and print again without another
// Show.
void SaleReportForm::PrintReport(QList<int> &options)
{
    guarded([&] {
        if (!m_result || m_result->lines.isEmpty()) {
            msgBox(QStringLiteral("Report Failed ! make sure that data Grid is Not blank "), MsgButtons::Ok);
            return;
        }
        SaleReportWidths w;
        int i = 0;
        // Pairs the boxes with the fields by position: eight for the summarised report, then seven
        // for the detailed one. The list must follow the order in which the constructor filled
        // m_widths; two swapped entries would swap two widths without any error.
        for (int *v : {&w.sBillNo, &w.sName, &w.sDate, &w.sType, &w.sGross, &w.sDiscount, &w.sTax, &w.sNet,
                       &w.billNo, &w.name, &w.date, &w.item, &w.qty, &w.amount, &w.type})
            *v = widthOf(m_widths, i++);
        RegisterReport rep = saleReportPrint(*m_result, w, m_patFrame->isVisible());
        // value(0) gives 0 when the list is empty, where at(0) would need an element.
        showNotices(sendRegisterReport(options.value(0), rep));
    });
}

void SaleReportForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

void SaleReportForm::keyPressEvent(QKeyEvent *event)
{
    // Keys handled here return without calling the base class, whose handler would ignore the
    // event and let it travel on to the parent widget. F3 does that too while the grid is hidden.
    if (event->key() == Qt::Key_F5) {
        m_widthFrame->setVisible(!m_widthFrame->isVisible());
        return;
    }
    // F3: the search over the grid of the report shown.
    if (event->key() == Qt::Key_F3 && m_grid->isVisible()) {
        showGridSearch(m_grid, this, false, QColor(242, 234, 225));
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- Tax-wise breakup ----

TaxBreakupForm::TaxBreakupForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTaxWiseBreakup"));
    setWindowTitle(QStringLiteral("Tax Wise Breakup"));
    auto *top = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Date Range"), this));
    m_from = dateBox(this, row, "fromDate", QString());
    m_to = dateBox(this, row, "toDate", QString());
    m_type = optionFrame(this, row, "FrameType", QStringLiteral("Type"),
                         {{"optAllType", QStringLiteral("All")},
                          {"optCashSale", QStringLiteral("Cash Sale")},
                          {"optCreditSale", QStringLiteral("Credit Sale")}});
    row->addStretch();
    top->addLayout(row);
    row = new QHBoxLayout;
    // The patient type frame is always shown in this window, so showBreakup reads its choice
    // without the visibility test that the sale report makes.
    m_patType = optionFrame(this, row, "FramePat", QStringLiteral("Patient Type"),
                            {{"OptPatAll", QStringLiteral("All")},
                             {"OptpatIPD", QStringLiteral("IPD")},
                             {"OptpatOPD", QStringLiteral("OPD")},
                             {"OptpatDEPT", QStringLiteral("Department")},
                             {"OptpatDAY", QStringLiteral("Day Care")}});
    m_daily = new QCheckBox(QStringLiteral("Show Daily Summary"), this);
    m_daily->setObjectName(QStringLiteral("chkDailySummary"));
    row->addWidget(m_daily);
    row->addWidget(new QLabel(QStringLiteral("Based on Inclusive Tax"), this));
    auto *show = formButton(this, row, "cmdShow", QStringLiteral("Show"));
    row->addStretch();
    top->addLayout(row);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    m_print = printFrame(this, this, bottom);
    top->addLayout(bottom);
    resize(1000, 680);
    new FormKeys(this);
    m_from->setValue(QDate::currentDate());
    m_to->setValue(QDate::currentDate());
    // Only the heading row exists at first. The number of columns depends on the tax rates found,
    // so showBreakup sets them.
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    connect(show, &QPushButton::clicked, this, [this] { guarded([this] { showBreakup(); }); });
    m_from->setFocus();
}

// No control is locked here, so Show can be pressed again with other options; each run replaces
// the stored result and rebuilds the grid.
void TaxBreakupForm::showBreakup()
{
    TaxBreakupOptions o;
    o.from = m_from->value().date();
    o.to = m_to->value().date();
    o.billType = static_cast<RegisterBillType>(chosen(m_type));
    o.patType = patientTypeCode(chosen(m_patType));
    o.daily = m_daily->isChecked();
    // The result is stored even if it has no lines. The grid then shows captions only, above an
    // empty row, and PrintReport tests the lines as well as the result itself.
    m_result = runTaxBreakup(o);
    const TaxBreakupResult &r = *m_result;
    QStringList captions{QStringLiteral("Billno"), QStringLiteral("Date"), QStringLiteral("Patient Name"),
                         QStringLiteral("Total Tax"), QStringLiteral("Bill Amount")};
    // In a daily summary the bill number and patient name columns get width 0, because a row then
    // stands for a day. They stay in the grid, so the amounts remain in columns 3 and 4.
    QList<int> widths{o.daily ? 0 : 1200, 1200, o.daily ? 0 : 2500, 1500, 1500};
    // Each rate adds a pair of columns behind the five fixed ones, the taxable amount first and
    // the tax second. The third rate therefore has columns 9 and 10, and three rates make a grid
    // of 11 columns.
    for (const QString &rate : r.rates) {
        captions << QStringLiteral("Taxabale @ ") + rate + QStringLiteral(" %")
                 << QStringLiteral("Tax @ ") + rate + QStringLiteral(" %");
        widths << 1500 << 1500;
    }
    prepareGrid(m_grid, captions, widths, int(r.lines.size()) + 1);
    for (int i = 0; i < r.lines.size(); ++i) {
        const TaxBreakupLine &l = r.lines.at(i);
        m_grid->setTextMatrix(i + 1, 0, l.billNo);
        m_grid->setTextMatrix(i + 1, 1, fmtDate(l.date, kDay));
        m_grid->setTextMatrix(i + 1, 2, l.name);
        m_grid->setTextMatrix(i + 1, 3, amount(l.tax));
        m_grid->setTextMatrix(i + 1, 4, amount(l.amount));
        // rateCells runs in the same pairs as the captions, so c / 2 is the number of the rate.
        // For c = 3 that is rate 1, the second one, and its tax goes to column 8. A rate that the
        // line did not touch stays blank and does not show as zero.
        for (int c = 0; c < l.rateCells.size(); ++c)
            if (l.touched.at(c / 2)) m_grid->setTextMatrix(i + 1, 5 + c, amount(l.rateCells.at(c)));
    }
    m_grid->setRedraw(true);
}

void TaxBreakupForm::PrintReport(QList<int> &options)
{
    guarded([&] {
        if (!m_result || m_result->lines.isEmpty()) {
            msgBox(QStringLiteral("No data found"), MsgButtons::Ok);
            return;
        }
        RegisterReport rep = taxBreakupPrint(*m_result);
        showNotices(sendRegisterReport(options.value(0), rep));
    });
}

// ---- Concession register ----

ConcessionRegisterForm::ConcessionRegisterForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRMConcessionRegister"));
    setWindowTitle(QStringLiteral("Concession Register"));
    auto *top = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_from = dateBox(this, row, "fdate", QStringLiteral("From Date"));
    m_to = dateBox(this, row, "tdate", QStringLiteral("To Date"));
    m_type = optionFrame(this, row, "Frame4", QStringLiteral("Type"),
                         {{"optTypeAll", QStringLiteral("All")},
                          {"optTypeCash", QStringLiteral("Cash")},
                          {"optTypeCredit", QStringLiteral("Credit")}});
    auto *show = formButton(this, row, "cmdshow", QStringLiteral("Show"));
    auto *cancel = formButton(this, row, "Command1", QStringLiteral("&Cancel"));
    auto *exit = formButton(this, row, "Command2", QStringLiteral("E&xit"));
    row->addStretch();
    top->addLayout(row);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    m_widthFrame = new QGroupBox(QStringLiteral("Adjust Widths"), this);
    m_widthFrame->setObjectName(QStringLiteral("Frame3"));
    auto *w = new QGridLayout(m_widthFrame);
    // widths() reads these boxes by position, so their order must agree with the fields of
    // ConcessionWidths. The seven boxes fill layout rows 0 and 1, and the frame for the heads
    // follows in row 2.
    m_widths = widthBoxes(m_widthFrame, w, 0,
                          {{"zqbillno", QStringLiteral("BillNo"), 10},
                           {"zqName", QStringLiteral("Name"), 20},
                           {"zqNetBillAmount", QStringLiteral("Net Amt"), 8},
                           {"zqGrossAmt", QStringLiteral("Amt"), 7},
                           {"zqConceesionAmt", QStringLiteral("Concession Amt"), 7},
                           {"zqtaxamt", QStringLiteral("Tax Amt"), 8},
                           {"zqheadamt", QStringLiteral("Head Amount"), 7}});
    auto *headFrame = new QGroupBox(QStringLiteral("Additional Bill Heads to be shown "), m_widthFrame);
    headFrame->setObjectName(QStringLiteral("Frame2"));
    auto *h = new QHBoxLayout(headFrame);
    for (int i = 0; i < 4; ++i) {
        h->addWidget(new QLabel(QStringLiteral("Head%1").arg(i + 1), headFrame));
        auto *box = new QLineEdit(headFrame);
        box->setObjectName(QStringLiteral("txtaddhead%1").arg(i + 1));
        // The form watches each head box, so that eventFilter can look up the code typed into it.
        box->installEventFilter(this);
        h->addWidget(box);
        m_heads << box;
    }
    w->addWidget(headFrame, 2, 0, 1, 8);
    m_widthFrame->hide();
    top->addWidget(m_widthFrame);
    auto *bottom = new QHBoxLayout;
    auto *hint = new QLabel(QStringLiteral("F5-To Adjust Widths & for additional options"), this);
    hint->setObjectName(QStringLiteral("Label26"));
    hint->setTextFormat(Qt::PlainText);
    bottom->addWidget(hint);
    bottom->addStretch();
    m_print = printFrame(this, this, bottom);
    top->addLayout(bottom);
    resize(1000, 680);
    new FormKeys(this);
    // The form also filters its own events; this is how F5 reaches eventFilter, as the class has
    // no keyPressEvent of its own.
    installEventFilter(this);

    m_from->setValue(QDate::currentDate());
    m_to->setValue(QDate::currentDate());
    loadTags(this);
    m_print->hide();
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    connect(show, &QPushButton::clicked, this, [this] { guarded([this] { showRegister(); }); });
    connect(cancel, &QPushButton::clicked, this, &ConcessionRegisterForm::cancelRegister);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    m_from->setFocus();
}

ConcessionWidths ConcessionRegisterForm::widths() const
{
    return {widthOf(m_widths, 0), widthOf(m_widths, 1), widthOf(m_widths, 2), widthOf(m_widths, 3),
            widthOf(m_widths, 4), widthOf(m_widths, 5), widthOf(m_widths, 6)};
}

// Runs the register with the current options and lays out seven fixed columns plus four for the
// bill heads. There is no message for an empty result: the grid then shows the total row without
// lines above it.
void ConcessionRegisterForm::showRegister()
{
    ConcessionOptions o;
    o.from = m_from->value().date();
    o.to = m_to->value().date();
    o.billType = static_cast<RegisterBillType>(chosen(m_type));
    for (int i = 0; i < 4; ++i)
        o.heads[size_t(i)] = m_heads.at(i)->text().trimmed();
    // Only the dates and the type are locked. The head boxes and Show stay enabled, so the same
    // period can be shown again with other heads without pressing Cancel first.
    for (QWidget *wd : QList<QWidget *>{m_from, m_to, m_type.first()->parentWidget()})
        wd->setEnabled(false);
    m_print->show();
    m_result = runConcessionRegister(o);
    const ConcessionResult &r = *m_result;
    QStringList captions{QStringLiteral("Date"),         QStringLiteral("Billno"),
                         QStringLiteral("Name"),         QStringLiteral("Bill Amount"),
                         QStringLiteral("Gross Amount"), QStringLiteral("Concession"),
                         QStringLiteral("Tax")};
    QList<int> widths{1100, 1100, 2000, 1200, 1200, 1200, 1200};
    for (int h = 0; h < 4; ++h) {
        captions << r.headNames[size_t(h)];
        // A head box left blank gives its column width 0. All four head columns exist in any case,
        // so the amounts always go to columns 3 to 10.
        widths << (o.heads[size_t(h)].isEmpty() ? 0 : 1000);
    }
    // Row 1 stays empty, as does the row before the total.
    const int n = int(r.lines.size());
    // With n = 5 the grid has 9 rows: captions in row 0, an empty row 1, lines in rows 2 to 6, an
    // empty row 7 and the total in row 8.
    prepareGrid(m_grid, captions, widths, n + 3);
    // Writes the eight amounts of a line into columns 3 to 10. The total is a ConcessionLine too,
    // so lines and total share this code and cannot get out of step in their columns.
    const auto put = [this](int row, const ConcessionLine &l) {
        const QStringList cells{amount(l.billAmount), amount(l.gross),    amount(l.concession),
                                amount(l.tax),        amount(l.heads[0]), amount(l.heads[1]),
                                amount(l.heads[2]),   amount(l.heads[3])};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setTextMatrix(row, 3 + c, cells.at(c));
    };
    for (int i = 0; i < n; ++i) {
        const ConcessionLine &l = r.lines.at(i);
        m_grid->setTextMatrix(i + 2, 0, fmtDate(l.date, kDay));
        m_grid->setTextMatrix(i + 2, 1, l.billNo);
        m_grid->setTextMatrix(i + 2, 2, l.name);
        put(i + 2, l);
    }
    const int total = n + 3;
    m_grid->setTextMatrix(total, 0, QStringLiteral("Total"));
    put(total, r.total());
    // Columns 1 to 10 are coloured; column 0, which holds the word "Total", keeps its normal
    // background.
    for (int c = 1; c < 11; ++c)
        m_grid->setCellBackColor(total, c, QColor(255, 255, 0));
    m_grid->setRedraw(true);
}

// Undoes showRegister: unlocks the options, hides the print frame, cuts the grid back to its
// heading row and drops the result. The head boxes keep their codes for the next Show.
void ConcessionRegisterForm::cancelRegister()
{
    for (QWidget *wd : QList<QWidget *>{m_from, m_to, m_type.first()->parentWidget()})
        wd->setEnabled(true);
    m_print->hide();
    m_grid->clearCells();
    m_grid->setRows(1);
    m_result.reset();
    setFocusIfEnabled(m_from);
}

// Tests only whether a Show has taken place, so a register without lines passes as well. The
// widths come from the boxes at this moment.
void ConcessionRegisterForm::PrintReport(QList<int> &options)
{
    guarded([&] {
        if (!m_result) {
            msgBox(QStringLiteral("No Data Found"), MsgButtons::Ok);
            return;
        }
        // The head names printed are those of the Show that found the amounts.
        RegisterReport rep = concessionPrint(*m_result, widths());
        showNotices(sendRegisterReport(options.value(0), rep));
    });
}

// Checks a typed head code against the bill head table through the lookup. A blank box is left
// alone, since a blank means that the head is not wanted.
void ConcessionRegisterForm::lookUpHead(QLineEdit *box)
{
    if (box->text().trimmed().isEmpty()) return;
    LookupRequest req;
    req.value = box->text();
    req.table = QStringLiteral("billhdma");
    req.keyColumn = QStringLiteral("code");
    req.listQuery = QStringLiteral("select code, name from billhdma");
    req.sortColumn = QStringLiteral("name");
    req.orders = QStringLiteral("Code`Name");
    req.caption = QStringLiteral("Search form");
    req.callForm = this;
    req.retControl = box;
    // The code that comes back replaces the typed text in every case, so an empty one clears the
    // box and the head counts as not chosen.
    box->setText(showLookup(req).code);
}

void ConcessionRegisterForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

// Handles two kinds of event: F5 arriving at the form itself, and events of the watched boxes.
// Returning true for F5 stops it there, while other events go on to the base class after the
// check.
bool ConcessionRegisterForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5) {
        m_widthFrame->setVisible(!m_widthFrame->isVisible());
        return true;
    }
    // checkOnLeave decides when the callback runs. The test against m_heads keeps the lookup to
    // the four head boxes, should the callback be given another line edit.
    checkOnLeave(watched, event, m_looking, [this](QLineEdit *box) {
        if (m_heads.contains(box)) lookUpHead(box);
    });
    return QWidget::eventFilter(watched, event);
}

} // namespace drav
