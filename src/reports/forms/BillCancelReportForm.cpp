/*
 * Builds the bill cancellation screen, which lists cancelled bills for a period and sends the list
 * to the report viewer. Show runs the query and keeps the result in m_run, which fills the grid
 * and is later used by Print, so new dates or options take effect in print only after another
 * Show. The constructor sets defaults first and restores the saved settings last, so the saved
 * ones win; closing the form saves them again.
 */
#include "reports/forms/BillCancelReportForm.h"

#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/wiring/Shell.h"
#include "reports/engine/ReportRequest.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QCloseEvent>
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

// Captions, field names and grid widths are parallel arrays: index c means the same column in all
// three, and in the print width boxes as well. Add or move a column in all of them together.
const char *const kColumns[7] = {"Bill No.",   "Date",       "Patient Name", "Org.Amt",
                                 "CancelDate", "CancelUser", "Reason"};
const char *const kFields[7] = {"BillNo",     "Date",       "partyname", "Orgramt",
                                "CancelDate", "CancelUser", "Reason"};
const int kGridWidths[7] = {1200, 1600, 1700, 1400, 1600, 1200, 2000};

} // namespace

BillCancelReportForm::BillCancelReportForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBillcance"));
    setWindowTitle(QStringLiteral("Bill Cancellation Report"));
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("From Date"), this));
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("zqDate1"));
    head->addWidget(m_from);
    head->addWidget(new QLabel(QStringLiteral("To Date"), this));
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("zqDate2"));
    head->addWidget(m_to);
    const QDate today = getServerDate().date();
    // The default period runs from the first of the current month to today, by the server's date:
    // on the 17th it covers the 1st to the 17th.
    m_from->setValue(QDate(today.year(), today.month(), 1));
    m_to->setValue(today);

    auto *type = new QGroupBox(QStringLiteral("Type"), this);
    auto *typeLayout = new QHBoxLayout(type);
    // The order is fixed by options(), which turns the button's index straight into a
    // CancelReportKind.
    const char *kindCaptions[4] = {"S&ale", "Sale &Return", "&Purchase", "Pur&chase Return"};
    const char *kindNames[4] = {"optsale", "optSaleRtn", "optPurc", "optPurcRtn"};
    for (int i = 0; i < 4; ++i) {
        m_kinds[i] = new QRadioButton(QString::fromLatin1(kindCaptions[i]), type);
        m_kinds[i]->setObjectName(QString::fromLatin1(kindNames[i]));
        typeLayout->addWidget(m_kinds[i]);
    }
    m_kinds[0]->setChecked(true);
    // The choices on a row of their own: the dates keep the width they need to be read whole.
    auto *choices = new QHBoxLayout;
    choices->addWidget(type);
    // A separate group box also keeps the choices apart: radio buttons exclude each other within
    // one parent, so picking a basis does not clear the type.
    auto *basis = new QGroupBox(QStringLiteral("Based on "), this);
    auto *basisLayout = new QHBoxLayout(basis);
    m_billDate = new QRadioButton(QStringLiteral("Billing Date"), basis);
    m_billDate->setObjectName(QStringLiteral("optbilldate"));
    m_cancelDate = new QRadioButton(QStringLiteral("Cancellation Date"), basis);
    m_cancelDate->setObjectName(QStringLiteral("optcanceldate"));
    m_billDate->setChecked(true);
    basisLayout->addWidget(m_billDate);
    basisLayout->addWidget(m_cancelDate);
    choices->addWidget(basis);
    choices->addStretch();
    auto *show = new QPushButton(QStringLiteral("Show"), this);
    show->setObjectName(QStringLiteral("cmdShow"));
    connect(show, &QPushButton::clicked, this, [this] { guarded([this] { showRows(); }); });
    choices->addWidget(show);
    head->addStretch();
    top->addLayout(head);
    top->addLayout(choices);

    m_widthFrame = new QGroupBox(QStringLiteral("Print Width Settings"), this);
    m_widthFrame->setObjectName(QStringLiteral("frameprint"));
    auto *widths = new QHBoxLayout(m_widthFrame);
    const char *widthLabels[7] = {
        "Bill No:", "Date :", "Patient:", "Org. Amt:", "Cancel Date :", "Cancel User", "Reason:"};
    for (int i = 0; i < 7; ++i) {
        widths->addWidget(new QLabel(QString::fromLatin1(widthLabels[i]), m_widthFrame));
        m_widths[i] = new NumberBox(m_widthFrame);
        m_widths[i]->setDecimalPlaces(0);
        // The standard widths go in first and stay unless saved ones replace them at the end of
        // the constructor.
        m_widths[i]->setValue(kCancelReportWidths[i]);
        widths->addWidget(m_widths[i]);
    }
    // Hidden until F5 is pressed; the boxes still hold their values, and print() reads them either
    // way.
    m_widthFrame->hide();
    top->addWidget(m_widthFrame);

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    m_grid->setCols(7);
    // Row 0 holds the captions, so an empty list is a grid of one row.
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    for (int c = 0; c < 7; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(kColumns[c]));
        m_grid->setColWidth(c, kGridWidths[c]);
    }
    top->addWidget(m_grid, 1);
    auto *printButton = new QPushButton(QStringLiteral("&Print"), this);
    printButton->setObjectName(QStringLiteral("cmdPrint"));
    connect(printButton, &QPushButton::clicked, this, [this] { guarded([this] { print(); }); });
    top->addWidget(printButton);
    resize(1000, 650);
    // The period, the options and the print widths come back as they were left.
    loadTags(this, {}, true);
}

// The settings are saved before the base class handles the close, while the controls still exist.
void BillCancelReportForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

CancelReportOptions BillCancelReportForm::options() const
{
    CancelReportOptions o;
    // The index of the checked button becomes the kind. One button is checked in the constructor,
    // and the group then keeps exactly one checked.
    for (int i = 0; i < 4; ++i)
        if (m_kinds[i]->isChecked()) o.kind = CancelReportKind(i);
    o.basis =
        m_cancelDate->isChecked() ? CancelReportBasis::CancellationDate : CancelReportBasis::BillingDate;
    // Only the date part is taken, so a time held by a box does not reach the query.
    o.from = m_from->value().date();
    o.to = m_to->value().date();
    return o;
}

void BillCancelReportForm::showRows()
{
    m_run = runCancelReport(options());
    Recordset &rs = m_run.rows;
    // The grid is sized before any cell is written: one row for each record plus the caption row.
    // 3 records give 4 rows, and the data starts at row 1.
    m_grid->setRows(rs.recordCount() + 1);
    int r = 1;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++r)
        for (int c = 0; c < 7; ++c) {
            const QString field = QString::fromLatin1(kFields[c]);
            QString text = rs.text(field).trimmed();
            // Columns 1 and 4 are the bill and cancellation dates; a missing or invalid date
            // leaves the cell blank. Column 3 is the amount with two decimals, so 1234.5 is shown
            // as 1234.50.
            if (c == 1 || c == 4) {
                const QDateTime d = rs.date(field);
                text = d.isValid() ? d.toString(QStringLiteral("dd/MMM/yyyy")) : QString();
            } else if (c == 3) {
                text = QString::number(rs.number(field), 'f', 2);
            }
            m_grid->setTextMatrix(r, c, text);
        }
}

// Sends the rows of the last Show without running the query again. The widths are read afresh on
// every print, so a change made in the F5 frame counts at once.
void BillCancelReportForm::print()
{
    CancelReportWidths widths{};
    for (int i = 0; i < 7; ++i)
        widths[i] = int(m_widths[i]->value());
    showNotices(printCancelReport(int(ReportKind::Viewer), m_run, widths));
}

void BillCancelReportForm::keyPressEvent(QKeyEvent *event)
{
    // F5 switches the width frame on and off and goes no further; other keys pass to the base
    // class.
    if (event->key() == Qt::Key_F5) {
        m_widthFrame->setVisible(!m_widthFrame->isVisible());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void installBillCancelReport(Shell &window)
{
    // The command keeps a reference to the window, which must therefore outlive it. Each call
    // creates a new form, and the focus is set after the form is shown.
    window.setCommand(QStringLiteral("mnuBillcancel"), [&window] {
        guarded([&window] {
            auto *form = new BillCancelReportForm;
            new FormKeys(form);
            window.showChild(form);
            focusFirstControl(form);
        });
    });
}

} // namespace drav
