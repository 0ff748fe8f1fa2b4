/*
 * Lists items by quantity sold in a chosen period, with their balance on a date, and prints that
 * list. The form switches between two states: inputs open with the grid and print frame hidden, or
 * inputs locked with both visible. Show locks the inputs, turns them into a request, gets the sale
 * window for it and fills the grid; Reset goes back. The request, window and lines of the last
 * successful Show are kept, and printing works from them rather than from the boxes. Column widths
 * for the print come from a separate frame.
 */
#include "reports/forms/FastSlowForm.h"

#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "reports/forms/StockFormKit.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QCloseEvent>
#include <QComboBox>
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

// Grid columns from left to right. FMark is a hidden column that flags the total row, and FCols is
// the number of columns. The heading table in showItems() is indexed by these values, so both must
// change together.
enum FastSlowCol { FCode, FName, FSold, FBalance, FMark, FCols };

} // namespace

FastSlowForm::FastSlowForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSlowFastMovingItems"));
    setWindowTitle(QStringLiteral(" Fast/Slow Moving Items"));
    auto *top = new QVBoxLayout(this);
    auto *options = new QHBoxLayout;
    const struct {
        SalePeriod period;
        const char *name;
        const char *caption;
    } periods[] = {{SalePeriod::Week, "optWeek", "Within a Week"},
                   {SalePeriod::Month, "optMonth", "Within a month"},
                   {SalePeriod::Year, "Optyear", "Within a year"},
                   {SalePeriod::Range, "Optfromtodate", "Specify Date Range"}};
    for (const auto &p : periods) {
        auto *b = new QRadioButton(QString::fromLatin1(p.caption), this);
        b->setObjectName(QString::fromLatin1(p.name));
        options->addWidget(b);
        // The period itself is the key, so request() can turn the checked button back into a
        // SalePeriod without a second table.
        m_periods.insert(int(p.period), b);
    }
    top->addLayout(options);
    auto *dates = new QHBoxLayout;
    auto *fromLabel = new QLabel(QStringLiteral("From Date"), this);
    auto *toLabel = new QLabel(QStringLiteral("To"), this);
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("zqfromdate"));
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("zqtodate"));
    m_asOn = new DateBox(this);
    m_asOn->setObjectName(QStringLiteral("zqasondate"));
    dates->addWidget(fromLabel);
    dates->addWidget(m_from);
    dates->addWidget(toLabel);
    dates->addWidget(m_to);
    dates->addWidget(new QLabel(QStringLiteral("As on Date"), this));
    dates->addWidget(m_asOn);
    top->addLayout(dates);
    auto *cmp = new QHBoxLayout;
    cmp->addWidget(new QLabel(QStringLiteral("Show Items with Sale Qty"), this));
    m_compare = new QComboBox(this);
    m_compare->setObjectName(QStringLiteral("CmpCompair"));
    // The order matters: request() reads index 1 as AtMost and any other index as AtLeast.
    m_compare->addItem(compareText(SaleCompare::AtLeast));
    m_compare->addItem(compareText(SaleCompare::AtMost));
    cmp->addWidget(m_compare);
    cmp->addWidget(new QLabel(QStringLiteral("Qty"), this));
    m_qty = namedNumberBox("zqQty", this, 3);
    cmp->addWidget(m_qty);
    m_show = new QPushButton(QStringLiteral("Show"), this);
    m_show->setObjectName(QStringLiteral("cmdShow"));
    m_reset = new QPushButton(QStringLiteral("Reset"), this);
    m_reset->setObjectName(QStringLiteral("cmdReset"));
    cmp->addWidget(m_show);
    cmp->addWidget(m_reset);
    cmp->addStretch();
    top->addLayout(cmp);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    m_widths = makeWidthFrame(this, QStringLiteral("Adjust Widths"),
                              {{"zqIcode", "Item Code"},
                               {"zqIname", "Item Name"},
                               {"zqqtysold", "Qty Sold"},
                               {"zqcurrentbal", "Current Balance"}},
                              QStringLiteral("10"), m_widthBoxes);
    m_widths->setObjectName(QStringLiteral("frameAdjustwidth"));
    top->addWidget(m_widths);
    top->addWidget(new QLabel(QStringLiteral("F5: To Adjust Widths"), this));
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    top->addWidget(m_print);
    resize(760, 560);
    new FormKeys(this);
    // The filter goes on the widgets that exist now, nested ones included, so that F5 works
    // wherever the focus is. A widget added below this loop would be missed. The width frame is
    // already built, so eventFilter() has it from the first event on.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    loadTags(this, QStringLiteral("zq"));
    // Set after loadTags, so the three dates start at today whatever it may have put into these
    // boxes. The week is chosen below for the same reason.
    m_from->setValue(QDate::currentDate());
    m_to->setValue(QDate::currentDate());
    m_asOn->setValue(QDate::currentDate());
    // The range boxes show only while the range is chosen.
    auto rangeShown = [this, fromLabel, toLabel] {
        const bool on = m_periods.value(int(SalePeriod::Range))->isChecked();
        for (QWidget *w : {static_cast<QWidget *>(fromLabel), static_cast<QWidget *>(toLabel),
                           static_cast<QWidget *>(m_from), static_cast<QWidget *>(m_to)})
            w->setVisible(on);
    };
    for (QRadioButton *b : m_periods)
        connect(b, &QRadioButton::toggled, this, rangeShown);
    // Checking a button that is already checked emits no toggled signal, so the handler is also
    // called directly below to bring the range boxes into step.
    m_periods.value(int(SalePeriod::Week))->setChecked(true);
    rangeShown();
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { showItems(); }); });
    connect(m_reset, &QPushButton::clicked, this, &FastSlowForm::reset);
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    setInputsEnabled(true);
    m_periods.value(int(SalePeriod::Week))->setFocus();
}

// The from and to dates are filled in for every period, even while their boxes are hidden; the
// period tells which kind of window is wanted.
FastSlowRequest FastSlowForm::request() const
{
    FastSlowRequest r;
    for (auto it = m_periods.cbegin(); it != m_periods.cend(); ++it)
        if (it.value()->isChecked()) r.period = SalePeriod(it.key());
    r.from = m_from->value().date();
    r.to = m_to->value().date();
    r.asOn = m_asOn->value().date();
    r.compare = m_compare->currentIndex() == 1 ? SaleCompare::AtMost : SaleCompare::AtLeast;
    r.qty = toNumber(m_qty->text());
    return r;
}

// Inputs and results are opposites: while one side is open the other is off, and Reset is enabled
// just when the inputs are locked. Both directions also cut the grid to its heading row and drop
// the lines, so old results cannot stay beside new inputs. It must therefore run before the grid
// is filled, not after.
void FastSlowForm::setInputsEnabled(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_from, m_to, m_asOn, m_compare, m_qty, m_show})
        w->setEnabled(on);
    for (QRadioButton *b : m_periods)
        b->setEnabled(on);
    m_reset->setEnabled(!on);
    m_grid->setVisible(!on);
    m_print->setVisible(!on);
    m_grid->setRows(1);
    m_lines.clear();
}

void FastSlowForm::reset()
{
    // The inputs are enabled first because Qt gives no focus to a disabled widget. Going back to
    // the week also hides the range boxes through the toggled handler. The dates, comparison and
    // quantity keep their values.
    setInputsEnabled(true);
    m_periods.value(int(SalePeriod::Week))->setChecked(true);
    m_periods.value(int(SalePeriod::Week))->setFocus();
}

void FastSlowForm::showItems()
{
    // Reading the boxes in request() still works afterwards, since disabling a widget does not
    // change its contents.
    setInputsEnabled(false);
    m_grid->setCols(FCols);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(1);
    m_grid->setRows(2);
    m_grid->clearCells();
    const struct {
        const char *head;
        int width;
    } cols[] = {
        {"Item Code", 1500}, {"Name", 3000}, {"Qty Sold", 1500}, {"Balance As on Date", 1700}, {"", 0}};
    for (int c = 0; c < FCols; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(cols[c].head));
        m_grid->setColWidth(c, cols[c].width);
    }
    m_grid->setColHidden(FMark, true);
    // The Show button has just been disabled, and Reset is the way back to the inputs, also when
    // the window below is refused.
    m_reset->setFocus();
    const FastSlowRequest r = request();
    const Result<SaleWindow> window = saleWindow(r);
    // A refused window leaves the form locked with an empty grid and no lines. The kept request
    // and window change only once a new window exists.
    if (!window) {
        msgBox(window.error(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    m_shown = r;
    m_window = *window;
    m_lines = fastSlowItems(r, *window);
    m_grid->setRedraw(false);
    // One row for the heading, one for each line and one for the total. Three lines give 5 rows: 0
    // is the heading, 1 to 3 the items and 4 the total, which is the value of last below. Without
    // lines the total stands in row 1 with zeros.
    m_grid->setRows(int(m_lines.size()) + 2);
    double sold = 0, balance = 0;
    for (int i = 0; i < m_lines.size(); ++i) {
        const FastSlowLine &l = m_lines.at(i);
        m_grid->setTextMatrix(i + 1, FCode, l.code);
        m_grid->setTextMatrix(i + 1, FName, l.name);
        m_grid->setTextMatrix(i + 1, FSold, plainNumber(l.sold));
        m_grid->setTextMatrix(i + 1, FBalance, plainNumber(l.balance));
        sold += l.sold;
        balance += l.balance;
    }
    const int last = int(m_lines.size()) + 1;
    m_grid->setTextMatrix(last, FCode, QStringLiteral("TOTAL"));
    m_grid->setTextMatrix(last, FSold, plainNumber(sold + 0.0));
    m_grid->setTextMatrix(last, FBalance, plainNumber(balance + 0.0));
    m_grid->setTextMatrix(last, FMark, QStringLiteral("Y"));
    for (int c = 0; c < FCols; ++c)
        m_grid->setCellBackColor(last, c, QColor(255, 255, 0));
    m_grid->setRedraw(true);
}

void FastSlowForm::PrintReport(QList<int> &options)
{
    // The first entry selects what sendStockPrint does, and first() needs a list that is not
    // empty.
    if (options.isEmpty()) return;
    guarded([&] {
        // The lines, request and window belong together from one Show. The widths are read now, so
        // a change made in the width frame after Show takes effect without listing again.
        StockPrint p = fastSlowPrint(m_lines, m_shown, m_window, widthTexts(m_widthBoxes));
        showNotices(
            sendStockPrint(options.first(), p, QStringLiteral("Report Failed ! data not found"), false));
    });
}

bool FastSlowForm::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true stops the event here, so the focused widget does not also react to the key
    // that was handled. Other events go on as usual.
    if (toggleWidths(event, m_widths, m_widthBoxes.value(QStringLiteral("zqIcode")))) return true;
    return QWidget::eventFilter(watched, event);
}

void FastSlowForm::closeEvent(QCloseEvent *event)
{
    // The counterpart of loadTags in the constructor. The dates and the period are set afresh
    // there on the next opening, so saved values for them would not show.
    saveTags(this);
    QWidget::closeEvent(event);
}

} // namespace drav
