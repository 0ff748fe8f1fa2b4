/*
 * Lists ledgers with opening balance, debit, credit and closing balance for a period, and prints
 * either that list or the details of the marked ledgers. query() gathers the choices of the
 * panels, showAnalysis() runs them and keeps the result in m_analysis, and fillGrid() draws the
 * grid and the totals from that result, so units and marks change without a new analysis. Grid row
 * n shows entry n - 1 of m_analysis.rows, and m_marked holds ledger codes. In the constructor the
 * panels are built before they are wired, and the saved values are loaded between the two wiring
 * steps.
 */
#include "accounts/forms/LedgerAnalysisForm.h"

#include "accounts/forms/BookReportForms.h"
#include "accounts/forms/BookRights.h"
#include "accounts/forms/LedgerForm.h"
#include "accounts/ledger/LedgerServices.h"
#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace drav {

namespace {

// Only shown in the grid: whether a ledger is marked is decided by m_marked and not read back from
// the cell.
const QString kMark = QStringLiteral("\u2714");

// Radio buttons with the same parent exclude one another, so each set of choices needs a parent of
// its own.
QRadioButton *radio(QWidget *parent, QLayout *layout, const char *name, const char *caption)
{
    auto *r = new QRadioButton(QString::fromLatin1(caption), parent);
    r->setObjectName(QString::fromLatin1(name));
    layout->addWidget(r);
    return r;
}

// A width box under its caption, in a column of its own, so a row of them stays narrow.
QLineEdit *widthBox(QWidget *parent, QGridLayout *layout, int column, const char *name, const char *caption,
                    int value)
{
    layout->addWidget(new QLabel(QString::fromLatin1(caption), parent), 0, column);
    auto *box = new QLineEdit(QString::number(value), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaximumWidth(44);
    layout->addWidget(box, 1, column);
    return box;
}

QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// A negative width becomes 0 and a fraction is cut off, so 12.7 gives 12.
int widthOf(const QLineEdit *box)
{
    return std::max(0, int(toNumber(box->text())));
}

} // namespace

// The buttons the build steps make and the wiring steps connect.
struct LedgerAnalysisForm::Commands {
    QPushButton *reload = nullptr;
    QPushButton *show = nullptr;
    QPushButton *range = nullptr;
    QPushButton *filter = nullptr;
    QPushButton *unit = nullptr;
    QPushButton *layout = nullptr;
    QPushButton *details = nullptr;
    QPushButton *output = nullptr;
    QPushButton *markAll = nullptr;
    QPushButton *unmarkAll = nullptr;
    QPushButton *markOne = nullptr;
    QPushButton *exit = nullptr;
    QPushButton *outputHide = nullptr;
    QPushButton *ledgerHide = nullptr;
    VunPrintFrame *listPrint = nullptr;
    VunPrintFrame *detailPrint = nullptr;
};

LedgerAnalysisForm::LedgerAnalysisForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmledger"));
    setWindowTitle(QStringLiteral("Ledger Analysis"));
    auto *top = new QVBoxLayout(this);
    // Lives only as long as the constructor. The buttons belong to their Qt parents, but a slot
    // must not hold a reference to this struct; what is needed later, such as m_outputHide, is
    // kept in a member.
    Commands commands;
    // Made in the order the Tab key walks them.
    buildRangePanel(top);
    buildFilterPanel(top);
    buildUnitPanel(top, commands);
    buildWidthPanel(top);
    buildGridAndTotals(top);
    buildCommandRow(top, commands);
    buildOutputRow(top, commands);
    buildLedgerPrintPanel(top, commands);
    wirePanels(commands);
    resize(1000, 700);
    new FormKeys(this);

    const QDate today = QDate::currentDate();
    // From the first of this month to today. It is set before loadTags(), so that saved dates
    // replace it and not the other way round.
    setPeriod(QDate(today.year(), today.month(), 1), today);
    // The dates, codes and widths of the last window come back; ticks and options start as designed.
    loadTags(this);
    wireCommands(commands);
    m_from->setFocus();
}

void LedgerAnalysisForm::buildRangePanel(QVBoxLayout *top)
{
    auto *params = new QGroupBox(QStringLiteral("Enter Parameters"), this);
    params->setObjectName(QStringLiteral("Frmpar"));
    m_panels[RangePanel] = params;
    auto *pl = new QGridLayout(params);
    m_from = new DateBox(params);
    m_from->setObjectName(QStringLiteral("fdate"));
    m_to = new DateBox(params);
    m_to->setObjectName(QStringLiteral("tdate"));
    m_fromLedger = new QLineEdit(params);
    m_fromLedger->setObjectName(QStringLiteral("txtfacnt"));
    m_toLedger = new QLineEdit(params);
    m_toLedger->setObjectName(QStringLiteral("txttacnt"));
    installLedgerCodeCheck(m_fromLedger);
    installLedgerCodeCheck(m_toLedger);
    m_all = new QCheckBox(QStringLiteral("Show All Accounts"), params);
    m_all->setObjectName(QStringLiteral("chkAllItem"));
    // Showing all accounts closes both ledger boxes but keeps their text, so unticking brings the
    // old range back.
    connect(m_all, &QCheckBox::toggled, this, [this](bool on) {
        m_fromLedger->setEnabled(!on);
        m_toLedger->setEnabled(!on);
    });
    pl->addWidget(new QLabel(QStringLiteral("Date From :-"), params), 0, 0);
    pl->addWidget(m_from, 0, 1);
    pl->addWidget(new QLabel(QStringLiteral("Date To :-"), params), 0, 2);
    pl->addWidget(m_to, 0, 3);
    pl->addWidget(new QLabel(QStringLiteral("From Ledger :-"), params), 1, 0);
    pl->addWidget(m_fromLedger, 1, 1);
    pl->addWidget(new QLabel(QStringLiteral("To Ledger :-"), params), 1, 2);
    pl->addWidget(m_toLedger, 1, 3);
    pl->addWidget(m_all, 1, 4);
    pl->addWidget(button(params, "Hide", "Hide"), 1, 5);
    top->addWidget(params);
}

void LedgerAnalysisForm::buildFilterPanel(QVBoxLayout *top)
{
    auto *filter = new QGroupBox(QStringLiteral("Filter"), this);
    filter->setObjectName(QStringLiteral("frmFilter"));
    m_panels[FilterPanel] = filter;
    auto *fg = new QGridLayout(filter);
    // The order of these rows is that of the codes array in query(): group, category, area,
    // salesman. The same index also picks the row in filterTables, so the three change together.
    const char *filterNames[4][3] = {{"chkgrp", "txtgrp", "Group"},
                                     {"chkcategory", "txtcategory", "Category"},
                                     {"chkarea", "txtarea", "Area"},
                                     {"chksalesman", "txtsalesman", "Salesman"}};
    const char *filterTables[4][2] = {{"pgroup", "Search form"},
                                      {"CATEGORY", "Select category"},
                                      {"Area", "Search form"},
                                      {"", "Search form"}};
    for (int i = 0; i < 4; ++i) {
        m_filterChecks[i] = new QCheckBox(QString::fromLatin1(filterNames[i][2]), filter);
        m_filterChecks[i]->setObjectName(QString::fromLatin1(filterNames[i][0]));
        m_filterCodes[i] = new QLineEdit(filter);
        m_filterCodes[i]->setObjectName(QString::fromLatin1(filterNames[i][1]));
        m_filterCodes[i]->setEnabled(false);
        // The salesman is a ledger.
        if (*filterTables[i][0])
            installMasterCodeCheck(m_filterCodes[i], QString::fromLatin1(filterTables[i][0]),
                                   QString::fromLatin1(filterTables[i][1]));
        else
            installLedgerCodeCheck(m_filterCodes[i]);
        // Ticked, the code is typed at once; unticked, the code stays but is not used.
        connect(m_filterChecks[i], &QCheckBox::toggled, this, [box = m_filterCodes[i]](bool on) {
            box->setEnabled(on);
            // The keyboard moves only if the box is on screen, so a tick set while the panel is
            // closed does not pull the focus there.
            if (on && box->isVisible()) box->setFocus();
        });
        // Two filters to a row, each a tick with its code beside it: i = 3 gives row 1, the tick
        // in column 2 and the code in column 3.
        fg->addWidget(m_filterChecks[i], i / 2, (i % 2) * 2);
        fg->addWidget(m_filterCodes[i], i / 2, (i % 2) * 2 + 1);
    }
    addFilterChoices(filter, fg);
    top->addWidget(filter);
}

void LedgerAnalysisForm::addFilterChoices(QGroupBox *filter, QGridLayout *fg)
{
    // A box of its own keeps these three choices independent of the "Show filter" choices below.
    // query() reads them by index: 0 all, 1 unmarked, 2 marked.
    auto *marks = new QGroupBox(filter);
    marks->setObjectName(QStringLiteral("Frmmark"));
    auto *ml = new QHBoxLayout(marks);
    m_marks[0] = radio(marks, ml, "Optmarkall", "All");
    m_marks[1] = radio(marks, ml, "Optunmark", "Unmarked");
    m_marks[2] = radio(marks, ml, "optmark", "Marked");
    m_marks[0]->setChecked(true);
    fg->addWidget(marks, 2, 0, 1, 4);
    auto *shows = new QGroupBox(QStringLiteral("Show filter"), filter);
    shows->setObjectName(QStringLiteral("frmshowDet"));
    auto *sl = new QHBoxLayout(shows);
    // The index of each choice is its place in the shows array of query(), so a choice added or
    // moved here has to move there too.
    m_shows[0] = radio(shows, sl, "optAll", "All");
    m_shows[1] = radio(shows, sl, "optzero", "A/c Having Zero balance");
    m_shows[2] = radio(shows, sl, "optNonZero", "A/c Having non zero balance");
    m_shows[3] = radio(shows, sl, "optCredit", "Only Credit");
    m_shows[4] = radio(shows, sl, "optDebit", "Only Debit");
    m_shows[0]->setChecked(true);
    fg->addWidget(shows, 3, 0, 1, 5);
    m_hideIdle =
        new QCheckBox(QStringLiteral("Hide Accounts which have no Transactions in given Date Range"), filter);
    m_hideIdle->setObjectName(QStringLiteral("chkHideAccount"));
    m_debtors = new QCheckBox(QStringLiteral("Interchange Debtors && Creditors"), filter);
    m_debtors->setObjectName(QStringLiteral("chkDebtors"));
    fg->addWidget(m_hideIdle, 4, 0, 1, 3);
    fg->addWidget(m_debtors, 4, 3);
    fg->addWidget(button(filter, "cmdOK", "Hide"), 4, 4);
}

void LedgerAnalysisForm::buildUnitPanel(QVBoxLayout *top, Commands &commands)
{
    auto *units = new QGroupBox(QStringLiteral("Show Figures In"), this);
    units->setObjectName(QStringLiteral("frmunits"));
    m_panels[UnitPanel] = units;
    auto *ul = new QHBoxLayout(units);
    // The index is the place in the units array of unit(). The first is ticked before
    // wireCommands() connects the buttons, so this does not fill the grid.
    m_units[0] = radio(units, ul, "optUnits", "Unit's");
    m_units[1] = radio(units, ul, "optHundred", "Hundred's");
    m_units[2] = radio(units, ul, "optThousand", "Thousand's");
    m_units[3] = radio(units, ul, "optLakhs", "Lakh's");
    m_units[0]->setChecked(true);
    commands.reload = button(units, "Command1", "Reload");
    ul->addWidget(commands.reload);
    ul->addWidget(button(units, "cmdnhide", "Hide"));
    ul->addStretch();
    top->addWidget(units);
}

void LedgerAnalysisForm::buildWidthPanel(QVBoxLayout *top)
{
    auto *listWidths = new QGroupBox(QStringLiteral("Define Widths"), this);
    listWidths->setObjectName(QStringLiteral("frmAdjustWidths"));
    m_panels[LayoutPanel] = listWidths;
    auto *lw = new QGridLayout(listWidths);
    const char *listWidthNames[5][2] = {{"zqLedger", "Ledger"},
                                        {"zqDrTotal", "Opening"},
                                        {"zqDebit", "Debit"},
                                        {"zqCredit", "Credit"},
                                        {"zqCrTotal", "Closing"}};
    const BalanceListWidths listDefaults;
    // Same order as the boxes above and as the fields array in balanceReport(), which reads the
    // boxes back by index.
    const int listValues[5] = {listDefaults.name, listDefaults.opening, listDefaults.debit,
                               listDefaults.credit, listDefaults.closing};
    for (int i = 0; i < 5; ++i)
        m_listWidths[i] =
            widthBox(listWidths, lw, i, listWidthNames[i][0], listWidthNames[i][1], listValues[i]);
    lw->addWidget(button(listWidths, "cmdnhid", "Hide"), 1, 5);
    lw->setColumnStretch(6, 1);
    top->addWidget(listWidths);
}

void LedgerAnalysisForm::buildGridAndTotals(QVBoxLayout *top)
{
    const char *titleNames[] = {"Label3", "Label4", "Label16", "Label12"};
    // The labels take, in this order, the date, ledger and filter titles from showAnalysis() and
    // the unit caption from fillGrid().
    for (int i = 0; i < 4; ++i) {
        m_titles[i] = new QLabel(this);
        m_titles[i]->setObjectName(QString::fromLatin1(titleNames[i]));
        top->addWidget(m_titles[i]);
    }

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("Fgrid"));
    top->addWidget(m_grid, 1);
    m_grid->setCols(ColumnCount);
    m_grid->setFixedRows(1);
    // Only the heading row to begin with; fillGrid() adds one row for each ledger.
    m_grid->setRows(1);
    const char *heads[] = {"Code", "Name", "Opening Balance", "Debit", "Credit", "Closing Balance", "Print"};
    const int widths[] = {1000, 3000, 1750, 1500, 1500, 1600, 700};
    for (int c = 0; c < ColumnCount; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        m_grid->setColWidth(c, widths[c]);
        if (c >= OpeningCol && c <= ClosingCol) m_grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }

    auto *bottom = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("Total of Ledgers"), this);
    caption->setObjectName(QStringLiteral("Label2"));
    bottom->addWidget(caption);
    const char *totalNames[] = {"lbOpening", "lblDebit", "lblCredit", "lblClosing"};
    // In the order of the grid's columns from opening to closing, which totalLabel() relies on.
    for (int i = 0; i < 4; ++i) {
        m_totals[i] = new QLabel(this);
        m_totals[i]->setObjectName(QString::fromLatin1(totalNames[i]));
        m_totals[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bottom->addWidget(m_totals[i], 1);
    }
    top->addLayout(bottom);
}

// The command row; the F-keys open and close the panels from anywhere in the window.
void LedgerAnalysisForm::buildCommandRow(QVBoxLayout *top, Commands &commands)
{
    auto *row = new QHBoxLayout;
    commands.show = button(this, "cmdNShow", "Show");
    commands.range = button(this, "cmdNRange", "Range");
    commands.filter = button(this, "cmdNFilter", "Filter");
    commands.unit = button(this, "cmdnadjfig", "Unit");
    commands.layout = button(this, "cmdnadjuwidths", "Layout");
    commands.details = button(this, "cmdNSelecttMultiple", "Print");
    commands.output = button(this, "cmdnoutput", "Output Mode");
    commands.markAll = button(this, "cmdNMarkaLL", "Mark");
    commands.unmarkAll = button(this, "cmdUNMarkaLL", "Unmark");
    commands.markOne = button(this, "cmdnmaun", "(U)Mark");
    commands.exit = button(this, "cmdnexit", "Exit");
    for (QPushButton *b :
         {commands.show, commands.range, commands.filter, commands.unit, commands.layout, commands.details,
          commands.output, commands.markAll, commands.unmarkAll, commands.markOne})
        row->addWidget(b);
    row->addStretch();
    row->addWidget(commands.exit);
    top->addLayout(row);
    // This text repeats the keys set up in wirePanels() and wireCommands(); a key changed there
    // has to be changed here as well.
    auto *keys =
        new QLabel(QStringLiteral("F2:Range  F3:Filter  F4:Unit  F5:Layout  F6:Print  F7:Output Mode  "
                                  "F11:Marked/UnMarked"),
                   this);
    keys->setObjectName(QStringLiteral("lblKeys"));
    top->addWidget(keys);
}

void LedgerAnalysisForm::buildOutputRow(QVBoxLayout *top, Commands &commands)
{
    auto *outputRow = new QHBoxLayout;
    commands.listPrint = new VunPrintFrame(this);
    commands.listPrint->setObjectName(QStringLiteral("PrintFrame1"));
    commands.listPrint->setForm(this);
    m_panels[OutputPanel] = commands.listPrint;
    outputRow->addWidget(commands.listPrint);
    // This button stands beside the print frame and not inside it, so hiding the panel does not
    // hide the button. It is kept in a member because setPanelVisible() has to show and hide it
    // separately.
    m_outputHide = commands.outputHide = button(this, "cmdnhi", "Hide");
    outputRow->addWidget(commands.outputHide);
    outputRow->addStretch();
    top->addLayout(outputRow);
}

void LedgerAnalysisForm::buildLedgerPrintPanel(QVBoxLayout *top, Commands &commands)
{
    m_ledgerFrame = new QGroupBox(this);
    m_ledgerFrame->setObjectName(QStringLiteral("frameLedger"));
    m_panels[PrintPanel] = m_ledgerFrame;
    auto *fl = new QGridLayout(m_ledgerFrame);
    m_pageBreak = new QCheckBox(QStringLiteral("Party Wise Page Break"), m_ledgerFrame);
    m_pageBreak->setObjectName(QStringLiteral("Check1"));
    m_index = new QCheckBox(QStringLiteral("Generate Index"), m_ledgerFrame);
    m_index->setObjectName(QStringLiteral("Check2"));
    m_multiple = new QCheckBox(QStringLiteral("Show Multiple Entries in Voucher"), m_ledgerFrame);
    m_multiple->setObjectName(QStringLiteral("tmult"));
    fl->addWidget(m_pageBreak, 0, 0);
    fl->addWidget(m_index, 0, 1);
    fl->addWidget(m_multiple, 0, 2);
    auto *pageRow = new QGridLayout;
    m_firstPage = widthBox(m_ledgerFrame, pageRow, 0, "zqPage", "Page Numbering Start from", 1);
    fl->addLayout(pageRow, 0, 3);
    auto *select = new QGroupBox(QStringLiteral("Select Vouchers"), m_ledgerFrame);
    auto *sv = new QHBoxLayout(select);
    // Here index 1 is marked and index 2 unmarked, the reverse of m_marks in the filter panel.
    // detailsRequest() reads them in this order.
    m_voucherMarks[0] = radio(select, sv, "muoptAll", "&All");
    m_voucherMarks[1] = radio(select, sv, "optmarked", "Mar&ked");
    m_voucherMarks[2] = radio(select, sv, "optunmarked", "U&nMarked");
    m_voucherMarks[0]->setChecked(true);
    fl->addWidget(select, 1, 0, 1, 2);
    auto *detailWidths = new QGroupBox(QStringLiteral("Adjust Widhts"), m_ledgerFrame);
    auto *dw = new QGridLayout(detailWidths);
    const char *detailNames[6][2] = {{"zq1", "Date"},  {"zq2", "Details"}, {"zqbillno", "Billno"},
                                     {"zq3", "Debit"}, {"zq4", "Credit"},  {"zq5", "Balance"}};
    const LedgerDetailsRequest detailDefaults;
    // Starts from the default widths of the request, in the order in which detailsRequest() writes
    // them back.
    for (int i = 0; i < 6; ++i)
        m_detailWidths[i] =
            widthBox(detailWidths, dw, i, detailNames[i][0], detailNames[i][1], detailDefaults.widths[i]);
    fl->addWidget(detailWidths, 1, 2, 1, 2);
    commands.detailPrint = new VunPrintFrame(m_ledgerFrame);
    commands.detailPrint->setObjectName(QStringLiteral("PrintFrame2"));
    commands.detailPrint->setForm(this);
    fl->addWidget(commands.detailPrint, 2, 0, 1, 3);
    commands.ledgerHide = button(m_ledgerFrame, "Command3", "Hide");
    fl->addWidget(commands.ledgerHide, 2, 3);
    top->addWidget(m_ledgerFrame);
}

// The panels' buttons and keys, and the marks.
void LedgerAnalysisForm::wirePanels(const Commands &commands)
{
    // At first only the range is open.
    for (int p = FilterPanel; p < PanelCount; ++p)
        m_panels[p]->hide();
    commands.outputHide->hide();

    // These buttons are found by object name, as the build steps do not hand them over. A renamed
    // button would not be found, and its panel would lose its Hide. panelOf() then tells from the
    // parents which panel a button closes.
    for (const char *name : {"Hide", "cmdOK", "cmdnhide", "cmdnhid"}) {
        auto *b = findChild<QPushButton *>(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, b] { setPanelVisible(panelOf(b), false); });
    }
    connect(commands.range, &QPushButton::clicked, this, [this] { togglePanel(RangePanel); });
    connect(commands.filter, &QPushButton::clicked, this, [this] { togglePanel(FilterPanel); });
    connect(commands.unit, &QPushButton::clicked, this, [this] { togglePanel(UnitPanel); });
    connect(commands.layout, &QPushButton::clicked, this, [this] { togglePanel(LayoutPanel); });
    connect(commands.details, &QPushButton::clicked, this, [this] { togglePanel(PrintPanel); });
    connect(commands.output, &QPushButton::clicked, this, [this] { togglePanel(OutputPanel); });
    connect(commands.ledgerHide, &QPushButton::clicked, this, [this] { setPanelVisible(PrintPanel, false); });
    // Event9 of this frame closes only its panel, while the same signal of the list's print frame
    // closes the whole window.
    connect(commands.detailPrint, &VunPrintFrame::Event9, this,
            [this] { setPanelVisible(PrintPanel, false); });
    connect(commands.outputHide, &QPushButton::clicked, this,
            [this] { setPanelVisible(OutputPanel, false); });
    connect(commands.listPrint, &VunPrintFrame::Event9, this, &QWidget::close);
    // Draws the figures again from the analysis already held; the ledgers are not read anew.
    connect(commands.reload, &QPushButton::clicked, this, [this] {
        fillGrid();
        setPanelVisible(UnitPanel, false);
    });
    // Indexed by Panel, so the keys follow the order of that enum: F2 opens the range and F7 the
    // output mode.
    const Qt::Key panelKeys[PanelCount] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4,
                                           Qt::Key_F5, Qt::Key_F6, Qt::Key_F7};
    for (int p = 0; p < PanelCount; ++p) {
        auto *key = new QShortcut(QKeySequence(panelKeys[p]), this);
        // The keys act only while the focus is in this window or one of its children, so several
        // open windows do not compete for them.
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, [this, p] { togglePanel(Panel(p)); });
    }
    connect(commands.markAll, &QPushButton::clicked, this, [this] { setAllMarks(true); });
    connect(commands.unmarkAll, &QPushButton::clicked, this, [this] { setAllMarks(false); });
    connect(commands.markOne, &QPushButton::clicked, this, [this] { toggleMark(m_grid->row()); });
}

// Show, Exit, the units and the grid's keys: connected once the last window's values are back.
void LedgerAnalysisForm::wireCommands(const Commands &commands)
{
    // The panels close only after the analysis has come through. If showAnalysis() throws, as it
    // does without valid dates, the two calls below it are skipped and the choices stay open for
    // correction.
    connect(commands.show, &QPushButton::clicked, this, [this] {
        guarded([this] {
            showAnalysis();
            setPanelVisible(RangePanel, false);
            setPanelVisible(FilterPanel, false);
        });
    });
    connect(commands.exit, &QPushButton::clicked, this, &QWidget::close);
    // Switching units toggles two buttons, the old one off and the new one on; the grid is filled
    // only for the one switched on.
    for (QRadioButton *u : m_units)
        connect(u, &QRadioButton::toggled, this, [this](bool on) {
            if (on) fillGrid();
        });
    connect(m_grid, &Grid::dblClick, this, [this] { openRow(m_grid->row()); });
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key == 13) openRow(m_grid->row());
    });
    // F11 is reported as handled after the mark is changed; the other keys pass through untouched.
    connect(m_grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        if (key != Qt::Key_F11) return;
        toggleMark(m_grid->row());
        handled = true;
    });
}

// Finds the panel by looking upwards through the parents of the widget, so a button may sit in a
// nested group. A widget outside the panels gives RangePanel.
LedgerAnalysisForm::Panel LedgerAnalysisForm::panelOf(const QWidget *w) const
{
    for (int p = 0; p < PanelCount; ++p)
        if (m_panels[p]->isAncestorOf(w)) return Panel(p);
    return RangePanel;
}

// Asks isHidden() and not isVisible(), because a panel inside a window that is not yet shown is
// not visible but still counts as open.
bool LedgerAnalysisForm::panelVisible(Panel panel) const
{
    return !m_panels[panel]->isHidden();
}

void LedgerAnalysisForm::togglePanel(Panel panel)
{
    setPanelVisible(panel, !panelVisible(panel));
}

// The one place that opens and closes panels, which keeps the exclusions, the extra Hide button
// and the focus right. Calling show() or hide() on a panel directly would pass these by.
void LedgerAnalysisForm::setPanelVisible(Panel panel, bool on)
{
    QWidget *w = m_panels[panel];
    if (on) {
        // The range and the filter take turns; the ledger print options take the place of both, so the
        // window keeps to the screen.
        if (panel == RangePanel || panel == PrintPanel) m_panels[FilterPanel]->hide();
        if (panel == FilterPanel || panel == PrintPanel) m_panels[RangePanel]->hide();
        if (panel == RangePanel || panel == FilterPanel) m_panels[PrintPanel]->hide();
        w->show();
        if (panel == OutputPanel) m_outputHide->show();
        // Straight to the panel's first field.
        for (QWidget *child : w->findChildren<QWidget *>())
            if (child->focusPolicy() != Qt::NoFocus && child->isEnabled() && child->isVisibleTo(w)) {
                child->setFocus();
                break;
            }
        return;
    }
    // Asked before hiding, because Qt moves the focus away from a widget that disappears. Only a
    // panel that held the keyboard hands it to the grid; otherwise the focus stays where the user
    // has it.
    const bool hadFocus = w->isAncestorOf(QApplication::focusWidget());
    w->hide();
    if (panel == OutputPanel) m_outputHide->hide();
    if (hadFocus) m_grid->setFocus();
}

// Marks the ledgers of the present list, so before the first Show there is nothing to mark. The
// grid is filled again to draw the ticks.
void LedgerAnalysisForm::setAllMarks(bool on)
{
    m_marked.clear();
    if (on)
        for (const LedgerBalanceRow &r : m_analysis.rows)
            m_marked.insert(r.code);
    fillGrid();
}

// Saves the values that loadTags() puts back when the next window is built.
void LedgerAnalysisForm::closeEvent(QCloseEvent *event)
{
    guarded([this] { saveTags(this); });
    QWidget::closeEvent(event);
}

void LedgerAnalysisForm::setPeriod(const QDate &from, const QDate &to)
{
    m_from->setValue(from);
    m_to->setValue(to);
}

// Reads the panels as they stand now. The result is kept inside the analysis, so later changes in
// the boxes do not touch the list on screen.
LedgerAnalysisQuery LedgerAnalysisForm::query() const
{
    LedgerAnalysisQuery q;
    q.from = m_from->value().date();
    q.to = m_to->value().date();
    q.allLedgers = m_all->isChecked();
    q.fromLedger = m_fromLedger->text();
    q.toLedger = m_toLedger->text();
    // Same order as the filter rows. A code whose tick is off is not copied, so text left in a
    // closed box has no effect.
    QString *codes[] = {&q.group, &q.category, &q.area, &q.salesman};
    for (int i = 0; i < 4; ++i)
        if (m_filterChecks[i]->isChecked()) *codes[i] = m_filterCodes[i]->text();
    q.interchangeDebtors = m_debtors->isChecked();
    q.marks = m_marks[2]->isChecked()   ? MarkChoice::Marked
              : m_marks[1]->isChecked() ? MarkChoice::Unmarked
                                        : MarkChoice::All;
    const BalanceShow shows[] = {BalanceShow::All, BalanceShow::Zero, BalanceShow::NonZero,
                                 BalanceShow::Credit, BalanceShow::Debit};
    for (int i = 0; i < 5; ++i)
        if (m_shows[i]->isChecked()) q.show = shows[i];
    q.hideIdle = m_hideIdle->isChecked();
    return q;
}

FigureUnit LedgerAnalysisForm::unit() const
{
    const FigureUnit units[] = {FigureUnit::Units, FigureUnit::Hundreds, FigureUnit::Thousands,
                                FigureUnit::Lakhs};
    for (int i = 0; i < 4; ++i)
        if (m_units[i]->isChecked()) return units[i];
    return FigureUnit::Units;
}

// Runs the query and replaces the whole list. The dates are checked before anything is changed, so
// a missing date leaves the former list and its marks in place.
void LedgerAnalysisForm::showAnalysis()
{
    const LedgerAnalysisQuery q = query();
    if (!q.from.isValid() || !q.to.isValid())
        throw AppError(ErrGeneral, QStringLiteral("Please enter both dates"));
    m_analysis = analyseLedgers(q);
    // Marks belong to one list: a new one starts without them, even for ledgers that appear in
    // both.
    m_marked.clear();
    m_titles[0]->setText(analysisDateTitle(q));
    m_titles[1]->setText(analysisLedgerTitle(q));
    m_titles[2]->setText(analysisFilterTitle(q));
    fillGrid();
    // An empty result has only the heading row, so there is no row 1 to go to.
    if (!m_analysis.rows.isEmpty()) m_grid->setCurrent(1, CodeCol);
    m_grid->setFocus();
}

// Draws grid, ticks, totals and unit caption from m_analysis and m_marked without changing either,
// so it may be called at any time, also before the first Show, when the list is empty.
void LedgerAnalysisForm::fillGrid()
{
    const FigureUnit u = unit();
    m_titles[3]->setText(unitCaption(u));
    m_grid->setRows(1 + int(m_analysis.rows.size()));
    // Figures are always converted from the actual amounts, so changing units never compounds.
    for (int i = 0; i < m_analysis.rows.size(); ++i) {
        const LedgerBalanceRow &r = m_analysis.rows.at(i);
        const int g = i + 1;
        m_grid->setTextMatrix(g, CodeCol, r.code);
        m_grid->setTextMatrix(g, NameCol, r.name);
        m_grid->setTextMatrix(g, OpeningCol, analysisBalance(r.opening, u));
        m_grid->setTextMatrix(g, DebitCol, analysisAmount(r.debit, u));
        m_grid->setTextMatrix(g, CreditCol, analysisAmount(r.credit, u));
        m_grid->setTextMatrix(g, ClosingCol, analysisBalance(r.closing, u));
        m_grid->setTextMatrix(g, MarkCol, m_marked.contains(r.code) ? kMark : QString());
    }
    m_totals[0]->setText(analysisBalance(m_analysis.totalOpening, u));
    m_totals[1]->setText(analysisAmount(m_analysis.totalDebit, u));
    m_totals[2]->setText(analysisAmount(m_analysis.totalCredit, u));
    m_totals[3]->setText(analysisBalance(m_analysis.totalClosing, u));
}

// Gives null for a column without a total, such as code, name or mark, so the caller has to check
// the result.
QLabel *LedgerAnalysisForm::totalLabel(int column) const
{
    return column >= OpeningCol && column <= ClosingCol ? m_totals[column - OpeningCol] : nullptr;
}

// Ignores the heading row and rows past the end of the list. Only the one cell is drawn again, as
// the figures do not depend on the marks.
void LedgerAnalysisForm::toggleMark(int row)
{
    if (row < 1 || row > m_analysis.rows.size()) return;
    const QString code = m_analysis.rows.at(row - 1).code;
    // remove() returns false if the code was not in the set, and only then is it inserted, which
    // turns the mark over in one step.
    if (!m_marked.remove(code)) m_marked.insert(code);
    m_grid->setTextMatrix(row, MarkCol, m_marked.contains(code) ? kMark : QString());
}

// Walks the rows and not the set, because a set has no useful order; the ledgers are printed in
// the order of the list.
QStringList LedgerAnalysisForm::markedCodes() const
{
    QStringList out;
    for (const LedgerBalanceRow &r : m_analysis.rows)
        if (m_marked.contains(r.code)) out << r.code;
    return out;
}

// Opens the ledger behind a row, over the period and the voucher choice of the analysis itself.
// The boxes may have been changed since, and the ledger has to agree with the figures clicked on.
void LedgerAnalysisForm::openRow(int row)
{
    if (row < 1 || row > m_analysis.rows.size()) return;
    const LedgerBalanceRow &r = m_analysis.rows.at(row - 1);
    LedgerOpenRequest req;
    req.query.acode = r.code;
    req.query.from = m_analysis.query.from;
    req.query.to = m_analysis.query.to;
    // This concerns marked vouchers and not the ticks in the grid: a marked voucher carries "N" in
    // its active field. With the choice "All" no term is added.
    if (m_analysis.query.marks == MarkChoice::Marked)
        req.query.filter << FilterTerm{QStringLiteral("active"), QStringLiteral("="), {QStringLiteral("N")}};
    else if (m_analysis.query.marks == MarkChoice::Unmarked)
        req.query.filter << FilterTerm{
            QStringLiteral("active"), QStringLiteral("<> OR NULL"), {QStringLiteral("N")}};
    req.name = r.name;
    req.captionPrefix = QStringLiteral("Ledger Account of ");
    guarded([&] { openLedgerWindow(req); });
}

ColumnReport LedgerAnalysisForm::balanceReport() const
{
    BalanceListWidths w;
    int *fields[] = {&w.name, &w.opening, &w.debit, &w.credit, &w.closing};
    // Reads the widths at the time of printing, so a change in the layout panel counts without a
    // new Show.
    for (int i = 0; i < 5; ++i)
        *fields[i] = widthOf(m_listWidths[i]);
    return balanceListReport(m_analysis, w);
}

// Takes the ticked ledgers from the list but the period from the date boxes as they stand now,
// unlike openRow(), which uses the dates of the analysis.
LedgerDetailsRequest LedgerAnalysisForm::detailsRequest() const
{
    LedgerDetailsRequest r;
    r.codes = markedCodes();
    r.from = m_from->value().date();
    r.to = m_to->value().date();
    r.partyPageBreak = m_pageBreak->isChecked();
    r.index = m_index->isChecked();
    r.showMultiple = m_multiple->isChecked();
    // Page numbers start at 1 or above: a 0 or a negative number in the box gives 1.
    r.firstPage = std::max(1, widthOf(m_firstPage));
    r.marks = m_voucherMarks[1]->isChecked()   ? MarkChoice::Marked
              : m_voucherMarks[2]->isChecked() ? MarkChoice::Unmarked
                                               : MarkChoice::All;
    for (int i = 0; i < 6; ++i)
        r.widths[i] = widthOf(m_detailWidths[i]);
    return r;
}

// Prints one of two reports, depending on whether the ledger print panel is open: closed, the list
// of balances; open, the details of the marked ledgers. The first entry of options says where the
// report goes, so an empty list ends the call, as does a missing right to this book.
void LedgerAnalysisForm::PrintReport(QList<int> &options)
{
    if (options.isEmpty()) return;
    if (!mayUseBook(QStringLiteral("mnuledgeranal"))) return;
    guarded([&] {
        if (!panelVisible(PrintPanel)) {
            ColumnReport rep = balanceReport();
            showNotices(sendColumnReport(options.first(), rep, QStringLiteral("Sorry No data found")));
            return;
        }
        const LedgerDetailsRequest r = detailsRequest();
        // Details need at least one ticked ledger. The user is told how to tick one, and no report
        // is built.
        if (r.codes.isEmpty()) {
            msgBox(QStringLiteral("You have not selected any item. Press F11 for selecting any item"),
                   MsgButtons::Ok);
            return;
        }
        ColumnReport rep = ledgerDetailsReport(r);
        // Marked codes that are all gone print nothing, as there is nothing to say about them.
        if (!rep.rows.isEmpty()) showNotices(sendColumnReport(options.first(), rep));
    });
}

} // namespace drav
