/*
 * Shows the saved copies of changed bills in three steps, from a period down to single item lines.
 * The first window lists the copies of a range of days and keeps them in memory, so that printing
 * uses the rows last found and not a new query. A double click takes bill number and tc from the
 * grid row and opens the second window, which compares header amounts. There a double click passes
 * the version and time of one copy to the third window. The last two load their data in their
 * constructors, and the windows opened from here delete themselves on close.
 */
#include "admin/forms/BillHistoryForms.h"

#include "admin/forms/PeriodBoxes.h"
#include "admin/settings/BillVersions.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "reports/engine/ReportRequest.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

const QString kDay = QStringLiteral("dd/MMM/yyyy");

// Gives two decimals and asks for zero to be shown, so a nil tax stands in the grid as an amount
// and not as a blank.
QString amount(double v)
{
    return fmtAmount(v, {.kind = AmtStandard, .showZero = true, .decimals = 2});
}

// An invalid date gives an empty cell.
QString day(const QDateTime &d)
{
    return d.isValid() ? d.toString(kDay) : QString();
}

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Matters where the button stands in a QDialog: an auto-default button there is pressed by
    // Enter while it has the focus.
    b->setAutoDefault(false);
    return b;
}

// Resets a grid to its heading row and one empty row, the state nextRow expects. Widths go by
// position: 0 hides the column, a positive number sets it, and -1 or a missing entry leaves the
// grid's own width. With {1500, 1500, 0} column 2 is hidden and column 3 onwards keeps its width.
void layOut(Grid *g, const QStringList &captions, const QList<int> &widths)
{
    g->setRows(2);
    g->setCols(int(captions.size()));
    g->setFixedRows(1);
    for (int c = 0; c < captions.size(); ++c) {
        g->setTextMatrix(0, c, captions.at(c));
        const int w = c < widths.size() ? widths.at(c) : -1;
        if (w == 0) g->setColHidden(c, true);
        if (w > 0) g->setColWidth(c, w);
    }
}

// Fills the next free row and leaves one empty row after it.
int nextRow(Grid *g)
{
    // The last row is the free one. After layOut there are 2 rows, so the first call returns 1 and
    // grows the grid to 3, the second returns 2 and grows it to 4.
    const int row = g->rows() - 1;
    g->setRows(row + 2);
    return row;
}

} // namespace

HistoryReportForm::HistoryReportForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmhistoryreport"));
    setWindowTitle(QStringLiteral("Modified History Report"));
    auto *top = new QVBoxLayout(this);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Picture1"));
    auto *row = new QHBoxLayout(bar);
    const PeriodBoxes boxes = makePeriodBoxes(this, QStringLiteral("fromDate"), QStringLiteral("toDate"));
    m_from = boxes.from;
    m_to = boxes.to;
    row->addWidget(new QLabel(QStringLiteral("From Date"), bar));
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("To Date"), bar));
    row->addWidget(m_to);
    m_show = button("cmdshow", QStringLiteral("Show"), bar);
    m_cancel = button("Cmdcancel", QStringLiteral("Cancel"), bar);
    row->addWidget(m_show);
    row->addWidget(m_cancel);
    row->addStretch();
    top->addWidget(bar);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid);
    m_widths = new QGroupBox(QStringLiteral("Adjust Width"), this);
    m_widths->setObjectName(QStringLiteral("Picture4"));
    auto *widthForm = new QHBoxLayout(m_widths);
    // Object name and label of each print width. The order counts: printReport hands the numbers
    // to historyPrintColumns in this order, and defaults below runs in step with it, so a new
    // entry needs a place in both arrays and a higher loop limit.
    const char *const widthBoxes[][2] = {{"zqtax", "Tax Amount"},
                                         {"zqnet", "Net Amount"},
                                         {"zqmodifieddate", "Modified Date"},
                                         {"zqmodifieduser", "Modified User"},
                                         {"zqmachine", "Machine Code"},
                                         {"zqcurrentamt", "Current Amount"}};
    const int defaults[] = {12, 12, 18, 15, 15, 14};
    for (int i = 0; i < 6; ++i) {
        auto *box = new NumberBox(m_widths);
        box->setObjectName(QLatin1String(widthBoxes[i][0]));
        box->setNumeric(true);
        box->setText(QString::number(defaults[i]));
        widthForm->addWidget(new QLabel(QLatin1String(widthBoxes[i][1]), m_widths));
        widthForm->addWidget(box);
        m_widthBoxes << box;
    }
    m_widths->hide();
    top->addWidget(m_widths);
    auto *frame = new VunPrintFrame(this);
    frame->setObjectName(QStringLiteral("PrintFrame1"));
    // The frame prints through the form's PrintReport, the PrintTarget side of this class.
    frame->setForm(this);
    m_printFrame = frame;
    top->addWidget(frame);
    connect(frame, &VunPrintFrame::Event9, this, &QWidget::close);
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { showHistory(); }); });
    // Goes back to choosing a period. Dropping the copies together with the grid matters, because
    // printReport works from m_copies and would otherwise still print rows that are no longer on
    // screen.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        setFilterEnabled(true);
        initGrid();
        m_copies.clear();
    });
    connect(m_grid, &Grid::dblClick, this, [this] { openVersions(m_grid->row()); });
    new FormKeys(this);
    // Has to follow the building of the boxes: the values kept by saveTags at the last close take
    // the place of the defaults set above.
    loadTags(this);
    resize(1000, 640);
}

void HistoryReportForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        // isHidden() tells whether the box itself was hidden, whatever the state of the window
        // around it, so each F5 turns it over. F5 with a modifier falls through to the base class.
        m_widths->setVisible(m_widths->isHidden());
        return;
    }
    QWidget::keyPressEvent(event);
}

void HistoryReportForm::closeEvent(QCloseEvent *event)
{
    // The dates and print widths are offered again next time.
    guarded([this] { saveTags(this); });
    QWidget::closeEvent(event);
}

// The captions must stand in the order of the Column enum, as cells are written by those numbers.
// Qty, TC and Version No have width 0 and are hidden, yet the TC cell is still needed:
// openVersions reads it back from the row.
void HistoryReportForm::initGrid()
{
    layOut(m_grid,
           {"Bill No", "Date", "Qty", "Tax Amount", "Net Amount", "Modified Date", "Modified User",
            "Machine ID", "TC", "Version No", "Current Amount"},
           {1500, 1500, 0, 1200, 1200, 2000, 1500, 1500, 0, 0, 1500});
    m_grid->setMergeCells(true);
    // Neighbouring rows with the same bill number show it as one merged cell, which groups the
    // copies of a bill.
    m_grid->setMergeCol(BillNoCol, true);
}

// Switches between two states: choosing a period (dates and Show), or working with a result
// (Cancel and the print frame). The dates stay locked beside a result because printReport takes
// the period in its title from these boxes, not from the copies.
void HistoryReportForm::setFilterEnabled(bool on)
{
    m_show->setEnabled(on);
    m_from->setEnabled(on);
    m_to->setEnabled(on);
    m_cancel->setEnabled(!on);
    m_printFrame->setVisible(!on);
}

// When nothing is found it returns before touching the grid, the copies or the buttons. The filter
// is locked last, so an error during the query or the filling leaves the dates and Show usable.
void HistoryReportForm::showHistory()
{
    const QList<BillCopy> copies = modifiedBills(mainConn(), m_from->value().date(), m_to->value().date());
    if (copies.isEmpty()) {
        msgBox(QStringLiteral("Data not found"));
        return;
    }
    m_copies = copies;
    initGrid();
    for (const BillCopy &c : copies) {
        const int r = nextRow(m_grid);
        m_grid->setTextMatrix(r, BillNoCol, c.billNo);
        m_grid->setTextMatrix(r, DateCol, day(c.billDate));
        m_grid->setTextMatrix(r, TaxCol, amount(c.taxAmt));
        m_grid->setTextMatrix(r, NetCol, amount(c.netAmt));
        m_grid->setTextMatrix(r, ModifiedCol,
                              c.modified.isValid() ? c.modified.toString(QStringLiteral("dd/MMM/yyyy hh:mm"))
                                                   : QString());
        m_grid->setTextMatrix(r, UserCol, c.user);
        m_grid->setTextMatrix(r, MachineCol, c.machine);
        m_grid->setTextMatrix(r, TcCol, c.tc);
        m_grid->setTextMatrix(r, VersionCol, versionText(c.version));
        m_grid->setTextMatrix(r, CurrentCol, amount(c.currentAmt));
    }
    setFilterEnabled(false);
}

// Called with the frame's options: the first entry is the kind of output, and an empty list counts
// as kind 0.
void HistoryReportForm::PrintReport(QList<int> &options)
{
    printReport(options.isEmpty() ? 0 : options.first());
}

// Prints from m_copies, so the period is not queried again. The widths are read from the boxes at
// each call, so a change made there counts for the next print without a new Show.
void HistoryReportForm::printReport(int outputKind)
{
    if (m_copies.isEmpty()) {
        msgBox(QStringLiteral("Data not found"));
        return;
    }
    QList<int> widths;
    for (NumberBox *b : std::as_const(m_widthBoxes))
        widths << int(toNumber(b->text()));
    // The request holds only the address of this local record set, so it has to stay in scope
    // until sendReport has returned.
    Recordset rows = historyPrintRows(m_copies);
    ReportRequest r;
    r.columns = historyPrintColumns(widths);
    r.rs = &rows;
    r.headings[0] = historyReportTitle(m_from->value().date(), m_to->value().date());
    // The group heading is built from the fields billno and date, so the record set from
    // historyPrintRows has to carry both names.
    r.grpCap = QStringLiteral("{[.billno]|r_trim} ({[.date]@'dd/MMM/yy'|r_mydateformat} )");
    r.closeRs = false;
    r.printerOrientation = 1;
    guarded([&] { showNotices(sendReport(outputKind, r)); });
}

QWidget *HistoryReportForm::openVersions(int row)
{
    // Row 0 is the heading, and nextRow leaves an empty row at the end. With three copies the
    // bills are in rows 1 to 3, while row 4 has no bill number and gives null.
    if (row < 1 || row >= m_grid->rows() || m_grid->textMatrix(row, BillNoCol).trimmed().isEmpty())
        return nullptr;
    auto *w = new BillVersionsForm(m_grid->textMatrix(row, BillNoCol), m_grid->textMatrix(row, TcCol));
    // The window is created without a parent and frees itself on close, so the returned pointer
    // must not be used after that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    showOver(w, this);
    return w;
}

// Loads once, while being built. The bill number and tc are kept because openDetail needs them
// later to fetch the item lines.
BillVersionsForm::BillVersionsForm(const QString &billNo, const QString &tc, QWidget *parent)
    : QWidget(parent), m_billNo(billNo), m_tc(tc)
{
    setObjectName(QStringLiteral("frmpreviousbillhistory"));
    setWindowTitle(QStringLiteral("History"));
    auto *top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Current Detail"), this));
    m_current = new Grid(this);
    m_current->setObjectName(QStringLiteral("fgcurrent"));
    top->addWidget(m_current);
    top->addWidget(new QLabel(QStringLiteral("Previous History"), this));
    m_previous = new Grid(this);
    m_previous->setObjectName(QStringLiteral("fgprevious"));
    top->addWidget(m_previous, 1);
    auto *legend = new QHBoxLayout;
    auto *swatch = new QLabel(this);
    swatch->setFixedSize(16, 16);
    // The same colour as markColour(), written out a second time; change both together or the
    // legend no longer matches the marked cells.
    swatch->setStyleSheet(QStringLiteral("background: rgb(247, 227, 140);"));
    legend->addWidget(swatch);
    legend->addWidget(new QLabel(QStringLiteral("Modified Records"), this));
    legend->addStretch();
    top->addLayout(legend);
    new FormKeys(this);
    resize(820, 560);

    const QStringList captions = {"Date",          "Qty",           "Tax Amount", "Net Amount",
                                  "Modified Date", "Modified User", "Machine ID"};
    // The upper grid takes the first four captions, so Date to Net Amount have the same column
    // numbers in both grids. The marking below relies on this when it uses one col for both.
    layOut(m_current, captions.mid(0, 4), {2000, 2000, 2000, 2000});
    layOut(m_previous, captions, {1500, 0, 1200, 1200, 1500, 1500, 1500});
    guarded([this] {
        const BillVersions v = billVersions(mainConn(), m_billNo, m_tc);
        m_current->setTextMatrix(1, DateCol, day(v.now.billDate));
        m_current->setTextMatrix(1, QtyCol, plainNumber(v.now.qty));
        m_current->setTextMatrix(1, TaxCol, amount(v.now.taxAmt));
        m_current->setTextMatrix(1, NetCol, amount(v.now.netAmt));
        for (const BillVersion &c : v.versions) {
            const int r = nextRow(m_previous);
            m_previous->setTextMatrix(r, DateCol, day(c.billDate));
            m_previous->setTextMatrix(r, TaxCol, amount(c.taxAmt));
            m_previous->setTextMatrix(r, NetCol, amount(c.netAmt));
            m_previous->setTextMatrix(r, ModifiedCol, day(c.modified));
            m_previous->setTextMatrix(r, UserCol, c.user);
            m_previous->setTextMatrix(r, MachineCol, c.machine);
            // Pairs each change flag with its column. A change marks the copy's cell and also the
            // present amount in row 1 above, so the upper cell is coloured as soon as one copy has
            // its flag set.
            for (const auto &[changed, col] :
                 {std::pair{c.netChanged, int(NetCol)}, std::pair{c.taxChanged, int(TaxCol)}})
                if (changed) {
                    m_previous->setCellBackColor(r, col, markColour());
                    m_current->setCellBackColor(1, col, markColour());
                }
            // Added in the same pass as the grid row, so the copy in row r is entry r - 1 in both
            // lists. Sorting the grid or skipping a row would break openDetail.
            m_versions << c.version;
            m_times << c.modified;
        }
    });
    connect(m_previous, &Grid::dblClick, this, [this] { openDetail(m_previous->row()); });
}

QWidget *BillVersionsForm::openDetail(int row)
{
    // Row 1 is entry 0. The heading gives -1 and the empty last row gives the size of the list, so
    // both return null: with two copies, row 3 gives 2, which is out of range.
    const int i = row - 1;
    if (i < 0 || i >= m_versions.size()) return nullptr;
    auto *w = new VersionDetailForm(m_billNo, m_tc, m_versions.at(i), m_times.at(i));
    w->setAttribute(Qt::WA_DeleteOnClose);
    showOver(w, this);
    return w;
}

// Takes its bill, version and time as arguments and fills both grids at once; none of them is
// stored, so showing another version needs a new window.
VersionDetailForm::VersionDetailForm(const QString &billNo, const QString &tc, double version,
                                     const QDateTime &modified, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmprevioushistorydetail"));
    setWindowTitle(QStringLiteral("Detail of Modified Record"));
    auto *top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Current Detail"), this));
    m_current = new Grid(this);
    m_current->setObjectName(QStringLiteral("fgcurrent"));
    top->addWidget(m_current);
    top->addWidget(new QLabel(QStringLiteral("Previous History"), this));
    m_previous = new Grid(this);
    m_previous->setObjectName(QStringLiteral("fgprevious"));
    top->addWidget(m_previous, 1);
    new FormKeys(this);
    resize(960, 600);
    const QStringList captions = {"Item No",       "Description",   "Party",      "Date",
                                  "Rate",          "Qty",           "Net Amount", "Amount After Tax",
                                  "Modified Date", "Modified User", "Machine ID"};
    // The first eight captions are common to both grids, which lets fill write either of them. A
    // width of -1 leaves the column as the grid made it.
    layOut(m_current, captions.mid(0, 8), {-1, -1, -1, 2000, -1, 2000, 2000, 2000});
    layOut(m_previous, captions, {-1, -1, -1, 1500, -1, 1500, 1200, 1200, 1500, 0, 1500});
    // Writes the eight shared columns and returns the row, so the caller can add what only a saved
    // line has.
    const auto fill = [](Grid *g, const BillLineCopy &l) {
        const int r = nextRow(g);
        g->setTextMatrix(r, 0, l.itemCode);
        g->setTextMatrix(r, 1, l.description);
        g->setTextMatrix(r, 2, l.party);
        g->setTextMatrix(r, 3, day(l.date));
        g->setTextMatrix(r, 4, amount(l.rate));
        g->setTextMatrix(r, 5, amount(l.qty));
        g->setTextMatrix(r, 6, amount(l.amount));
        g->setTextMatrix(r, 7, amount(l.amountAfterTax));
        return r;
    };
    guarded([&] {
        for (const BillLineCopy &l : currentBillLines(mainConn(), billNo, tc))
            fill(m_current, l);
        for (const BillLineCopy &l : savedBillLines(mainConn(), billNo, tc, version, modified)) {
            const int r = fill(m_previous, l);
            // Columns 8 and 10 exist only in the lower grid. Column 9, Modified User, is hidden by
            // its width of 0 and is not filled.
            m_previous->setTextMatrix(r, 8, day(l.modified));
            m_previous->setTextMatrix(r, 10, l.machine);
        }
    });
}

// Unlike openVersions it has no grid row to check: a window opens for whatever number is passed.
void openBillVersions(const QString &billNo, const QString &tc, QWidget *opener)
{
    auto *w = new BillVersionsForm(billNo, tc);
    w->setAttribute(Qt::WA_DeleteOnClose);
    showOver(w, opener);
}

} // namespace drav
