/*
 * Builds three report windows, two of which load rows, show them in a grid and print them.
 * showReport() reads the input controls, keeps the rows and the question behind them in members,
 * and fills the grid. printReport() works from those members, so a print follows the last show and
 * not the present state of the inputs. Only the column widths are read at print time. Clear hides
 * the result but keeps the rows. In both printing forms the list of width boxes and the field
 * table in printReport() share one order and must change together.
 */
#include "accounts/forms/ReceiptReportForms.h"

#include "accounts/forms/VoucherFormKit.h"
#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// Used for the bill dates of the credit balance grid; the payment grid further down has its own
// all-digit format.
const QString kDay = QStringLiteral("dd/MMM/yyyy");

// The caller appends the box to m_widths, where its position, not its object name, decides which
// width it feeds.
NumberBox *widthBox(QWidget *parent, const char *name, const QString &text = {})
{
    auto *b = new NumberBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setNumeric(true);
    b->setText(text);
    return b;
}

// A zero is asked for as a visible figure, so a settled amount does not look like a missing one.
QString amount(double v)
{
    return fmtAmount(v, AmountFormat{.showZero = true, .decimals = 2});
}

} // namespace

// Lays out the window and ends with clear(), which touches nearly every control and so must stay
// after all of them are created.
CreditBalanceReportForm::CreditBalanceReportForm(TxCode tc, QWidget *parent) : QWidget(parent), m_tc(tc)
{
    setUpDocumentForm(this, "frmBalanceReport", QStringLiteral("Balance Report . . . . . . . . "), 1000, 600);
    // Read once and kept, so the query and the heading of the id column agree for the life of the
    // window.
    m_byVisit = inPatientBillingOn();
    auto *top = new QVBoxLayout(this);
    top->addWidget(
        formLabel(this, "Label3", QStringLiteral("Balance Report of Credit Bills By Hospital Patients")));
    auto *head = new QHBoxLayout;
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("txtfromdate"));
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("txttodate"));
    // Fetched once for both boxes, so the range starts as a single day even if the date changes
    // between the two calls.
    const QDate today = getServerDate().date();
    m_from->setValue(today);
    m_to->setValue(today);
    head->addWidget(formLabel(this, "Label1", QStringLiteral("From Date")));
    head->addWidget(m_from);
    head->addWidget(formLabel(this, "Label2", QStringLiteral("To Date")));
    head->addWidget(m_to);
    // Radio buttons exclude each other only among siblings. Each set therefore has its own group
    // box as parent; under one parent, choosing "Detail" would uncheck "Billwise".
    auto *grouping = new QGroupBox(this);
    grouping->setObjectName(QStringLiteral("Frame1"));
    auto *gl = new QHBoxLayout(grouping);
    m_byBill = new QRadioButton(QStringLiteral("Billwise"), grouping);
    m_byBill->setObjectName(QStringLiteral("Optbill"));
    m_byPatient = new QRadioButton(QStringLiteral("Patientwise"), grouping);
    m_byPatient->setObjectName(QStringLiteral("Optpatit"));
    m_byDate = new QRadioButton(QStringLiteral("Datewise"), grouping);
    m_byDate->setObjectName(QStringLiteral("Optdate"));
    for (QRadioButton *r : {m_byBill, m_byPatient, m_byDate})
        gl->addWidget(r);
    auto *level = new QGroupBox(this);
    level->setObjectName(QStringLiteral("Frame2"));
    auto *ll = new QHBoxLayout(level);
    m_detail = new QRadioButton(QStringLiteral("Detail"), level);
    m_detail->setObjectName(QStringLiteral("Optdet"));
    m_summary = new QRadioButton(QStringLiteral("Summarize"), level);
    m_summary->setObjectName(QStringLiteral("Optsum"));
    ll->addWidget(m_detail);
    ll->addWidget(m_summary);
    // One button of each set starts checked. query() would also fall back to bill and detail if
    // none were.
    m_byBill->setChecked(true);
    m_detail->setChecked(true);
    head->addWidget(grouping);
    head->addWidget(level);
    m_show = formButton(this, "cmdShow", QStringLiteral("Sh&ow"));
    m_clear = formButton(this, "CMDCancel", QStringLiteral("&Clear"));
    head->addWidget(m_show);
    head->addWidget(m_clear);
    top->addLayout(head);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    m_widthPanel = new QGroupBox(QStringLiteral("Adjust Widths"), this);
    m_widthPanel->setObjectName(QStringLiteral("Frame3"));
    auto *wl = new QGridLayout(m_widthPanel);
    // In the order of BalanceReportWidths.
    const char *boxes[][2] = {{"zqtxtopd", "IPD/OPD No"},      {"zqtxtpatname", "Patient Name"},
                              {"zqtxtgname", "Guradian Name"}, {"zqtxtadd", "Address"},
                              {"zqTxtreli", "Religion"},       {"zqtxtdate", "Date"},
                              {"zqtxtbillno", "Bill No"},      {"zqtxtbalamt", "Balance Amt"},
                              {"zqtxtbillamt", "Amt"},         {"zqcompany", "Company Name"}};
    // Two blocks of five rows, each a label column and a box column. Box 7, "Balance Amt", lands
    // in row 7 % 5 = 2, with its label in column (7 / 5) * 2 = 2 and the box in column 3.
    for (int i = 0; i < 10; ++i) {
        m_widths << widthBox(m_widthPanel, boxes[i][0], QStringLiteral("10"));
        wl->addWidget(new QLabel(QString::fromLatin1(boxes[i][1]), m_widthPanel), i % 5, (i / 5) * 2);
        wl->addWidget(m_widths.last(), i % 5, (i / 5) * 2 + 1);
    }
    // Hidden boxes still count: printReport() reads them whether or not the panel was ever opened,
    // so an untouched box gives a width of 10.
    m_widthPanel->hide();
    top->addWidget(m_widthPanel);
    m_print = formButton(this, "PrintFrame1", QStringLiteral("&Print"));
    addButtonRow(top, {m_print});
    top->addWidget(
        formLabel(this, "Label26", QStringLiteral("F5-To Adjust Widths & for additional options")));
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([&] { showReport(); }); });
    connect(m_clear, &QPushButton::clicked, this, [this] { clear(); });
    connect(m_print, &QPushButton::clicked, this, [this] { guarded([&] { printReport(2); }); });
    new FormKeys(this);
    clear();
}

// Changes the buttons only. Rows already shown, and what a print of them says, stay as they are
// until the next showReport(). A grouping other than patient or date selects the bill button.
void CreditBalanceReportForm::setOptions(BalanceLevel level, BalanceGrouping grouping)
{
    (level == BalanceLevel::Detail ? m_detail : m_summary)->setChecked(true);
    (grouping == BalanceGrouping::Patient ? m_byPatient
     : grouping == BalanceGrouping::Date  ? m_byDate
                                          : m_byBill)
        ->setChecked(true);
}

// Fills the boxes without loading anything; showReport() picks the dates up when it next runs.
void CreditBalanceReportForm::setRange(const QDate &first, const QDate &last)
{
    m_from->setValue(first);
    m_to->setValue(last);
}

// Turns the present state of the controls into a query. It is the single place where the buttons
// are read, so a new option has to be added both here and in setOptions().
BalanceReportQuery CreditBalanceReportForm::query() const
{
    BalanceReportQuery q;
    q.first = m_from->value().date();
    q.last = m_to->value().date();
    q.tc = m_tc;
    q.byVisitNo = m_byVisit;
    q.level = m_summary->isChecked() ? BalanceLevel::Summary : BalanceLevel::Detail;
    q.grouping = m_byPatient->isChecked() ? BalanceGrouping::Patient
                 : m_byDate->isChecked()  ? BalanceGrouping::Date
                                          : BalanceGrouping::Bill;
    return q;
}

// Returns to the input state by undoing the locking and showing done in showReport(). The two
// control lists must stay equal, or a control would remain disabled after Clear. m_rows and
// m_shownQuery are not emptied; the next show overwrites them.
void CreditBalanceReportForm::clear()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_from, m_to, m_show, m_byBill, m_byPatient, m_byDate,
                                                       m_detail, m_summary})
        w->setEnabled(true);
    m_grid->hide();
    m_print->hide();
    // Comes after the enabling loop, because a disabled box cannot take the focus.
    setFocusIfEnabled(m_from);
}

// Loads the rows first and changes the window afterwards, so an exception from the load leaves the
// inputs open for another try.
void CreditBalanceReportForm::showReport()
{
    // Kept for the print and for the headings below, so both describe the rows that were really
    // loaded.
    m_shownQuery = query();
    m_rows = creditBalanceReport(m_shownQuery);
    // The inputs stay locked while rows are shown, so the dates and options on screen match the
    // grid. Clear is left out of the list because it is the way back.
    for (QWidget *w : std::initializer_list<QWidget *>{m_from, m_to, m_show, m_byBill, m_byPatient, m_byDate,
                                                       m_detail, m_summary})
        w->setEnabled(false);
    m_grid->show();
    m_print->show();
    m_grid->clearCells();
    m_grid->setCols(11);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(1);
    // One row for the headings and one blank row at the end. Three bills give 5 rows: headings in
    // 0, bills in 1 to 3, and 4 empty.
    m_grid->setRows(int(m_rows.size()) + 2);
    const QString idCaption = m_byVisit ? QStringLiteral("IPD/OPD No") : QStringLiteral("Patient ID");
    // The first column holds the value the rows are grouped by, so its heading follows the
    // grouping. Grouped by patient, it carries the same caption as the id column beside it.
    const QString keyCaption = m_shownQuery.grouping == BalanceGrouping::Date   ? QStringLiteral("Bill Date")
                               : m_shownQuery.grouping == BalanceGrouping::Bill ? QStringLiteral("Bill No")
                                                                                : idCaption;
    const QStringList heads{keyCaption,
                            idCaption,
                            QStringLiteral("Patient Name"),
                            QStringLiteral("Guradian Name"),
                            QStringLiteral("Address"),
                            QStringLiteral("Religion"),
                            QStringLiteral("Billno"),
                            QStringLiteral("Bill Date"),
                            QStringLiteral("Bill Amount"),
                            QStringLiteral("Balance Amount"),
                            QStringLiteral("Company Name")};
    for (int c = 0; c < 11; ++c)
        m_grid->setTextMatrix(0, c, heads[c]);
    for (int i = 0; i < m_rows.size(); ++i) {
        const BalanceReportRow &r = m_rows.at(i);
        // Must list the fields in the order of the headings above, since both are placed by
        // position alone.
        const QStringList cells{r.key,
                                r.id,
                                r.name,
                                r.guardian,
                                r.address,
                                r.religion,
                                r.billNo,
                                r.billDate.toString(kDay),
                                QString::number(r.billAmount),
                                QString::number(r.balance),
                                r.panel};
        for (int c = 0; c < 11; ++c)
            m_grid->setTextMatrix(i + 1, c, cells[c]);
    }
    // Asked after the grid is set up, so an empty result still leaves the headings, the Print
    // button and the locked inputs until Clear is pressed.
    if (m_rows.isEmpty()) msgBox(QStringLiteral("No Data Exists"));
}

// Prints the rows of the last showReport() without loading them again.
void CreditBalanceReportForm::printReport(int kind)
{
    BalanceReportWidths w;
    // Entry i receives the number in box i of m_widths. This is not the grid's order: here the
    // balance, entry 7, comes before the bill amount, entry 8, while the grid shows the bill
    // amount first.
    int *fields[] = {&w.id,   &w.name,   &w.guardian, &w.address,    &w.religion,
                     &w.date, &w.billNo, &w.balance,  &w.billAmount, &w.panel};
    for (int i = 0; i < 10; ++i)
        *fields[i] = int(toNumber(m_widths.at(i)->text()));
    // Uses the kept query and not query(), because setOptions() and setRange() can still move the
    // controls while rows are on show.
    ColumnReport rep = balanceReportPrint(m_rows, m_shownQuery, w);
    showNotices(sendColumnReport(kind, rep, QStringLiteral("data is not found")));
}

// F5 ends here and goes no further; any other key gets the usual widget handling.
void CreditBalanceReportForm::keyPressEvent(QKeyEvent *event)
{
    // F5 shows and hides the printed widths.
    if (event->key() == Qt::Key_F5) {
        m_widthPanel->setVisible(!m_widthPanel->isVisible());
        return;
    }
    QWidget::keyPressEvent(event);
}

// Simpler than the credit balance window: the width boxes are always in view, and the inputs stay
// open while rows are shown.
BalancePaymentReportForm::BalancePaymentReportForm(QWidget *parent) : QWidget(parent)
{
    setUpDocumentForm(this, "frmBalancePayRpt", QStringLiteral("Balance Payment Report"), 1000, 600);
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("FromDate"));
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("ToDate"));
    const QDate today = getServerDate().date();
    m_from->setValue(today);
    m_to->setValue(today);
    head->addWidget(new QLabel(QStringLiteral("From Date :"), this));
    head->addWidget(m_from);
    head->addWidget(new QLabel(QStringLiteral("To Date :"), this));
    head->addWidget(m_to);
    m_show = formButton(this, "cmdShow", QStringLiteral("&Show"));
    m_clear = formButton(this, "cmdcancel", QStringLiteral("&Clear"));
    head->addWidget(m_show);
    head->addWidget(m_clear);
    top->addLayout(head);
    auto *widths = new QGroupBox(QStringLiteral("Adjust Column Size "), this);
    widths->setObjectName(QStringLiteral("Frame1"));
    auto *wl = new QHBoxLayout(widths);
    // Object name, caption and starting width of each box, in the order in which printReport()
    // reads them back.
    const char *boxes[][3] = {{"txtDate", "date", "10"},          {"txtBillNo", "Bill No", "10"},
                              {"txtPCode", "Patient Code", "10"}, {"txtPName", "Patient Name", "12"},
                              {"txtAmt", "Amount", "10"},         {"txtPaid", "Paid", "10"},
                              {"txtBal", "Balance", "10"}};
    for (const auto &b : boxes) {
        wl->addWidget(new QLabel(QString::fromLatin1(b[1]), widths));
        m_widths << widthBox(widths, b[0], QString::fromLatin1(b[2]));
        wl->addWidget(m_widths.last());
    }
    top->addWidget(widths);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    m_print = formButton(this, "PrintFrame1", QStringLiteral("&Print"));
    addButtonRow(top, {m_print});
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([&] { showReport(); }); });
    // Only the result disappears. The dates and widths stay as typed, so Show can be pressed again
    // at once.
    connect(m_clear, &QPushButton::clicked, this, [this] {
        m_grid->hide();
        m_print->hide();
    });
    connect(m_print, &QPushButton::clicked, this, [this] { guarded([&] { printReport(2); }); });
    new FormKeys(this);
    // Grid and Print appear together in showReport(), so nothing can be printed from the button
    // before a first load.
    m_grid->hide();
    m_print->hide();
}

void BalancePaymentReportForm::setRange(const QDate &first, const QDate &last)
{
    m_from->setValue(first);
    m_to->setValue(last);
}

// Each call replaces the rows and the range together. The range has to be stored because the date
// boxes can be edited while the rows are still on screen.
void BalancePaymentReportForm::showReport()
{
    m_first = m_from->value().date();
    m_last = m_to->value().date();
    m_rows = balancePaymentRows(m_first, m_last);
    m_grid->show();
    m_print->show();
    m_grid->clearCells();
    m_grid->setCols(7);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    // Room for the headings, the rows and a blank last line: two rows of data give 4.
    m_grid->setRows(int(m_rows.size()) + 2);
    const char *heads[] = {"Date", "BillNo", "PatientCode", "PatientName", "Amount", "PaidAmount", "Balance"};
    const int widths[] = {2000, 2000, 2000, 3500, 2000, 2000, 2000};
    // Headings, widths and the cells below are matched by column number, so a new column needs an
    // entry in all three as well as a higher count.
    for (int c = 0; c < 7; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        m_grid->setColWidth(c, widths[c]);
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        const BalancePaymentRow &r = m_rows.at(i);
        const QStringList cells{r.date.toString(QStringLiteral("dd/MM/yyyy")),
                                r.billNo,
                                r.patientCode,
                                r.patientName,
                                amount(r.amount),
                                amount(r.paid),
                                amount(r.balance)};
        for (int c = 0; c < 7; ++c)
            m_grid->setTextMatrix(i + 1, c, cells[c]);
    }
}

// The width boxes are read afresh on each print, so a changed width takes effect without another
// Show.
void BalancePaymentReportForm::printReport(int kind)
{
    BalancePaymentWidths w;
    int *fields[] = {&w.date, &w.billNo, &w.patientCode, &w.patientName, &w.amount, &w.paid, &w.balance};
    for (int i = 0; i < 7; ++i)
        *fields[i] = int(toNumber(m_widths.at(i)->text()));
    // The range printed is that of the rows shown.
    ColumnReport rep = balancePaymentPrint(m_rows, m_first, m_last, w);
    showNotices(sendColumnReport(kind, rep, QStringLiteral("data is not found")));
}

// Sets up the controls and column headings only. They are held in local variables; as children of
// the window they are deleted with it.
PatientBalanceReportForm::PatientBalanceReportForm(QWidget *parent) : QWidget(parent)
{
    setUpDocumentForm(this, "frmpatientbalancereport", QStringLiteral("Patient Balance Report"), 700, 500);
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *from = new DateBox(this);
    from->setObjectName(QStringLiteral("zqfdate"));
    auto *to = new DateBox(this);
    to->setObjectName(QStringLiteral("zqtdate"));
    head->addWidget(new QLabel(QStringLiteral("From Date"), this));
    head->addWidget(from);
    head->addWidget(new QLabel(QStringLiteral("To Date"), this));
    head->addWidget(to);
    head->addWidget(formButton(this, "Cmdshow", QStringLiteral("Show")));
    top->addLayout(head);
    auto *grid = new Grid(this);
    grid->setObjectName(QStringLiteral("fg1"));
    grid->setCols(4);
    // A heading row and one blank row beneath it.
    grid->setRows(2);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    const char *heads[] = {"Registration No", "Patient Name", "Balance", "Company Name"};
    for (int c = 0; c < 4; ++c) {
        grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        grid->setColWidth(c, 2000);
    }
    top->addWidget(grid, 1);
    new FormKeys(this);
}

} // namespace drav
