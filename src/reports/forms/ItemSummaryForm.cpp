/*
 * Collects the parameters of a stock summary, runs it and shows the result in a grid that leads on
 * to ledgers, a stock register and a print. The constructor builds the controls, restores saved
 * values and then wires the signals. OK starts run(), which checks the input, keeps it in
 * m_options, turns the query's lines into m_rows and has fillGrid draw them. Later actions work
 * from m_options and m_rows, not from the controls, so they match the report on screen. Grid row n
 * stands for m_rows[n - 1], and code that changes one must keep the other in step.
 */
#include "reports/forms/ItemSummaryForm.h"

#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/db/QueryLog.h"
#include "core/format/NumberFormat.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SettingsStore.h"
#include "reports/forms/HeadFootForm.h"
#include "reports/forms/StockFormKit.h"
#include "reports/forms/StockInHandForm.h"
#include "reports/forms/StockLedgerForm.h"
#include "reports/forms/StockRegisterForm.h"
#include "reports/outputs/ReportSupport.h"
#include "reports/stock/ItemLedger.h"
#include "ui/Guarded.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/DateBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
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

namespace {

// Shared by the period labels above the grid and the Expiry Date column, so both show dates alike.
const QString kDate = QStringLiteral("dd/MMM/yyyy");

// The order is the grid's column order. The cols table in fillGrid lists heads and widths by
// position in this same order, and jumpTo reads the code column as plain 1, so a column inserted
// or moved here has to be changed there too. SCols stays last because it serves as the column
// count.
enum SummaryCol {
    SGroup,
    SCode,
    SName,
    SBatch,
    SOpening,
    SOpeningValue,
    SReceived,
    SReceivedValue,
    SIssued,
    SIssuedValue,
    SClosing,
    SClosingValue,
    SRate,
    SExpiry,
    SLastRate,
    SMrp,
    SMark,
    SCols
};

// The first two colours are for paintMark, the other three for the total rows fillGrid draws;
// kSubTotal is used by both, so that an unmarked subtotal row gets its own colour back.
const QColor kMarked(212, 208, 200);
const QColor kUnmarked(243, 243, 243);
const QColor kSubTotal(234, 206, 206);
const QColor kTotal(192, 192, 192);
const QColor kGrand(0, 255, 0);

// The box is editable, so its text may be something outside the list; run() therefore has to cope
// with answers that are neither YES nor NO. A new box shows its first item, which is why the
// callers differ in whether YES or NO comes first.
QComboBox *choice(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->addItems(items);
    return c;
}

// Makes typed answers comparable: " yes " becomes "YES". Other text, such as "Y", comes back as
// "Y" and is not taken for YES, so the caller decides what to do with it.
QString yesNo(const QComboBox *c)
{
    return c->currentText().trimmed().toUpper();
}

// Adding 0.0 turns a negative zero into plain zero, so the cell reads "0" and not "-0". Fifteen
// significant digits hide binary rounding: 0.1 + 0.2 gives "0.3".
QString number(double v)
{
    return QString::number(v + 0.0, 'g', 15);
}

} // namespace

// What the build steps make for the later steps to use.
struct ItemSummaryForm::Commands {
    QString secondUnit; // the second balance's caption; none hides the choice to display in it
    QLabel *displayLabel = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *reset = nullptr;
    QPushButton *range = nullptr;
    QPushButton *quit = nullptr;
};

// The order matters: values can only be restored into controls that exist and have their object
// names, and the wiring uses pointers set by the build steps.
ItemSummaryForm::ItemSummaryForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSummary"));
    setWindowTitle(QStringLiteral("Item summary"));
    auto *top = new QVBoxLayout(this);
    Commands commands;
    // Made in the order the Tab key walks them.
    buildParameters(top, commands);
    buildGridRows(top, commands);
    buildWidthAndPrint(top);
    resize(1000, 700);
    new FormKeys(this);
    // Filtering every child lets the function keys work wherever the focus is. The loop has to
    // follow the build steps: it finds only the children that exist by now, and eventFilter uses
    // m_grid, m_widths and m_letterFrame without a null test. A control added later needs the
    // filter installed separately.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    startValues(commands);
    wireCommands(commands);
    wireLookups();
    wireGrid();
    m_group->setFocus();
}

// Builds the frame that run() reads and hides. Controls needed only by the later build and wiring
// steps go into commands, the rest into members.
void ItemSummaryForm::buildParameters(QVBoxLayout *top, Commands &commands)
{
    m_frame = new QGroupBox(QStringLiteral("Report parameters"), this);
    m_frame->setObjectName(QStringLiteral("RangeFrame"));
    auto *g = new QGridLayout(m_frame);
    // The captions show their letters and take no key.
    auto label = [&](const QString &text, int row, int col) {
        g->addWidget(new CaptionLabel(text, m_frame), row, col);
    };
    label(QStringLiteral("&Group"), 0, 0);
    m_group = new QLineEdit(m_frame);
    m_group->setObjectName(QStringLiteral("txtGroup"));
    g->addWidget(m_group, 0, 1);
    label(QStringLiteral("&From Date:"), 1, 0);
    m_from = new DateBox(m_frame);
    m_from->setObjectName(QStringLiteral("dateFrom"));
    g->addWidget(m_from, 1, 1);
    label(QStringLiteral("To Date"), 1, 2);
    m_to = new DateBox(m_frame);
    m_to->setObjectName(QStringLiteral("date2"));
    g->addWidget(m_to, 1, 3);
    label(QStringLiteral("From &Item"), 2, 0);
    m_fromItem = new QLineEdit(m_frame);
    m_fromItem->setObjectName(QStringLiteral("txtfrom"));
    g->addWidget(m_fromItem, 2, 1);
    label(QStringLiteral("To Item&s"), 2, 2);
    m_toItem = new QLineEdit(m_frame);
    m_toItem->setObjectName(QStringLiteral("txt2"));
    g->addWidget(m_toItem, 2, 3);
    label(QStringLiteral("Valuation"), 3, 0);
    m_valuation = choice(QStringLiteral("cmbValuation"), summaryValuationCaptions(), m_frame);
    g->addWidget(m_valuation, 3, 1, 1, 3);
    // Trimmed so that a caption of blanks counts as none; startValues tests this text to decide
    // whether the display choice is offered.
    commands.secondUnit = secondBalanceCaption().trimmed();
    commands.displayLabel = new QLabel(QStringLiteral("Display in ") + commands.secondUnit, m_frame);
    commands.displayLabel->setObjectName(QStringLiteral("lblgroupwise"));
    g->addWidget(commands.displayLabel, 4, 0);
    m_display = choice(QStringLiteral("cmbdisplay"), {QStringLiteral("YES"), QStringLiteral("NO")}, m_frame);
    g->addWidget(m_display, 4, 1);
    label(QStringLiteral("* Show only those Items which are    affected in the above date range "), 5, 0);
    m_affected =
        choice(QStringLiteral("cmbeffected"), {QStringLiteral("NO"), QStringLiteral("YES")}, m_frame);
    m_affected->setToolTip(QStringLiteral(" Please select NO for All Items reports.  "));
    g->addWidget(m_affected, 5, 1);
    label(QStringLiteral("Show Group Wise"), 6, 0);
    m_groupWise =
        choice(QStringLiteral("cmbgroupwise"), {QStringLiteral("NO"), QStringLiteral("YES")}, m_frame);
    g->addWidget(m_groupWise, 6, 1);
    label(QStringLiteral("Batch No Wise"), 6, 2);
    m_batchWise =
        choice(QStringLiteral("cboBatchWise"), {QStringLiteral("NO"), QStringLiteral("YES")}, m_frame);
    g->addWidget(m_batchWise, 6, 3);
    addLedgerChoice(g, commands);
    top->addWidget(m_frame);
}

// "Stock Movement with", the print tick and the frame's buttons.
void ItemSummaryForm::addLedgerChoice(QGridLayout *g, Commands &commands)
{
    // The two option buttons share this group box as parent, which makes them exclude each other
    // without touching any other buttons on the form.
    auto *ledgers = new QGroupBox(QStringLiteral("Stock Movement with"), m_frame);
    auto *ll = new QHBoxLayout(ledgers);
    m_allLedgers = new QRadioButton(QStringLiteral("All Ledgers"), ledgers);
    m_allLedgers->setObjectName(QStringLiteral("optallledgers"));
    m_selLedger = new QRadioButton(QStringLiteral("Selected"), ledgers);
    m_selLedger->setObjectName(QStringLiteral("optSelledger"));
    m_ledger = new QLineEdit(ledgers);
    m_ledger->setObjectName(QStringLiteral("txtclient"));
    m_ledgerName = new QLabel(ledgers);
    m_ledgerName->setObjectName(QStringLiteral("lblclientname"));
    ll->addWidget(m_allLedgers);
    ll->addWidget(m_selLedger);
    ll->addWidget(m_ledger);
    ll->addWidget(m_ledgerName, 1);
    g->addWidget(ledgers, 7, 0, 1, 4);
    // Batch layout's print: unticked at every opening, so the batches come grouped under their item.
    m_itemWisePrint = new QCheckBox(QStringLiteral("Show the item Wise Print Out "), m_frame);
    m_itemWisePrint->setObjectName(QStringLiteral("chknotbatchwise"));
    g->addWidget(m_itemWisePrint, 8, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), m_frame);
    m_ok->setObjectName(QStringLiteral("CMDOK"));
    commands.cancel = new QPushButton(QStringLiteral("Cancel"), m_frame);
    commands.cancel->setObjectName(QStringLiteral("CMDCANCEL"));
    commands.reset = new QPushButton(QStringLiteral("&Reset Parameters"), m_frame);
    commands.reset->setObjectName(QStringLiteral("cmdReset"));
    buttons->addWidget(m_ok);
    buttons->addWidget(commands.cancel);
    buttons->addWidget(commands.reset);
    g->addLayout(buttons, 9, 0, 1, 4);
}

// The grid is made hidden and appears with the first report. Its visibility is also what
// eventFilter tests before it accepts F6 and F11, so showing it earlier would turn those keys on
// with no rows behind them.
void ItemSummaryForm::buildGridRows(QVBoxLayout *top, Commands &commands)
{
    auto *heads = new QHBoxLayout;
    m_fromLabel = new QLabel(this);
    m_fromLabel->setObjectName(QStringLiteral("lblFDate"));
    m_toLabel = new QLabel(this);
    m_toLabel->setObjectName(QStringLiteral("lblTDate"));
    commands.range = new QPushButton(QStringLiteral("Range"), this);
    commands.range->setObjectName(QStringLiteral("cmdRange"));
    commands.quit = new QPushButton(QStringLiteral("&Quit"), this);
    commands.quit->setObjectName(QStringLiteral("cmdQuit"));
    heads->addWidget(m_fromLabel);
    heads->addWidget(m_toLabel);
    heads->addStretch();
    heads->addWidget(commands.range);
    heads->addWidget(commands.quit);
    top->addLayout(heads);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    m_grid->setTag(QStringLiteral("fg1"));
    m_grid->hide();
    top->addWidget(m_grid, 1);
    top->addWidget(new QLabel(QStringLiteral("F6-Preview itemwise Report    F11-Mark/UnMark Item"), this));
}

void ItemSummaryForm::buildWidthAndPrint(QVBoxLayout *top)
{
    // The first text of each pair is the key of its box in m_widthBoxes. "lentxtcode" is looked up
    // again in eventFilter, and PrintReport passes the boxes' texts to the print, so renaming a
    // key here affects both.
    m_widths = makeWidthFrame(this, QStringLiteral("Define Widths"),
                              {{"lentxtcode", "Code"},
                               {"lentxtname", "Name"},
                               {"lentxtgrp", "Group"},
                               {"lentxtobal", "Opening Balance"},
                               {"lentxtreceive", "Received"},
                               {"lentxtissue", "Issued"},
                               {"lentxtcbal", "Closing Balance"},
                               {"zqopval", "Opening Balance Valuation"},
                               {"zqrcval", "Receive Valuation"},
                               {"zqisval", "Issue Valuation"},
                               {"zqclval", "Closing Balance Valuation"},
                               {"zqvalrate", "Valuation Rate"},
                               {"zqsno", "Sno"},
                               {"zqbatch", "Batch No"},
                               {"lenexpiry", "Expiry Date"},
                               {"lenlastprate", "Last Purchase Rate"},
                               {"lenMRP", "MRP"}},
                              {}, m_widthBoxes, 6);
    m_widths->setObjectName(QStringLiteral("adjustWidthFrame"));
    top->addWidget(m_widths);
    // Fills in m_letter as well as returning the frame; wireGrid connects to m_letter, so this has
    // to run before the wiring.
    m_letterFrame = makeLetterFrame(this, m_letter);
    top->addWidget(m_letterFrame);
    top->addWidget(
        new QLabel(QStringLiteral("F5-To adjust Widths   F6-Preview itemwise Report   F7-To set header and "
                                  "footer   F8-To set the letter type   F11-Mark/UnMark Item"),
                   this));
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    m_print->hide();
    top->addWidget(m_print);
}

// The last window's values, then the choices that start the same at every opening.
void ItemSummaryForm::startValues(const Commands &commands)
{
    loadTags(this);
    // These settings must follow loadTags, or the restored values would replace them: a ledger or
    // valuation left from the last window would quietly narrow or change the next report.
    m_ledger->clear();
    m_allLedgers->setChecked(true);
    m_valuation->setCurrentText(QStringLiteral("None"));
    m_display->setCurrentText(QStringLiteral("NO"));
    // With no second unit there is nothing to display in, so the choice goes away with its label.
    // run() tests the box's visibility, so hiding it is also what keeps the report in the first
    // unit.
    if (commands.secondUnit.isEmpty()) {
        m_groupWise->setCurrentText(QStringLiteral("NO"));
        m_display->hide();
        commands.displayLabel->hide();
    }
}

void ItemSummaryForm::wireCommands(const Commands &commands)
{
    connect(m_ok, &QPushButton::clicked, this, [this] { guarded([this] { run(); }); });
    // Only puts the frame away; the parameters, the rows and the grid stay as they are, and Range
    // brings the frame back.
    connect(commands.cancel, &QPushButton::clicked, m_frame, &QWidget::hide);
    connect(commands.reset, &QPushButton::clicked, this, [this] {
        enableParams(true);
        // The rows are dropped together with the cells because the grid's actions look them up by
        // row number. Two grid rows remain, the heading and one blank; with m_rows empty, the
        // range tests in toggleMark and openLedgerOfRow turn the blank one away.
        m_rows.clear();
        m_grid->clearCells();
        m_grid->setRows(2);
    });
    connect(commands.range, &QPushButton::clicked, this, [this] {
        m_frame->show();
        // After a report the frame shows its parameters read-only until "&Reset Parameters".
        enableParams(!m_shown);
    });
    // Goes through close() so that closeEvent saves the widths and values first.
    connect(commands.quit, &QPushButton::clicked, this, &QWidget::close);
}

void ItemSummaryForm::wireLookups()
{
    // Uses clicked, which only a user's click sends; the setChecked call in startValues does not
    // set this off.
    connect(m_allLedgers, &QRadioButton::clicked, this, [this] {
        m_ledger->clear();
        m_ledgerName->clear();
    });
    // Runs when the user presses Enter in the box or leaves it. A blank box is let through here,
    // and run() asks for the code if Selected is on.
    connect(m_ledger, &QLineEdit::editingFinished, this, [this] {
        if (m_ledger->text().trimmed().isEmpty()) return;
        guarded([this] {
            LookupRequest req;
            req.value = m_ledger->text();
            req.table = QStringLiteral("Client");
            req.listQuery = QStringLiteral("select * from client");
            req.sortColumn = QStringLiteral("Name");
            req.wanted = {QStringLiteral("Code"), QStringLiteral("Name")};
            req.caption = QStringLiteral("Select Ledger");
            const LookupResult r = showLookup(req);
            // An empty code means nothing was chosen, so the box and the name beside it are left
            // alone.
            if (r.code.isEmpty()) return;
            m_ledger->setText(r.code);
            m_ledgerName->setText(getCodeField(r.code, QStringLiteral("Client"), QStringLiteral("Name")));
        });
    });
    // A typed code is checked against its table: a code that exists stays, another is chosen from the list.
    const auto checked = [this](QLineEdit *box, const QString &table, const QString &caption) {
        // The box, table and caption are captured by copy because the slot runs long after
        // wireLookups has returned, when references to its parameters would no longer be valid.
        connect(box, &QLineEdit::editingFinished, this, [box, table, caption] {
            if (box->text().trimmed().isEmpty()) return;
            guarded([&] {
                LookupRequest req;
                req.value = box->text();
                req.table = table;
                req.listQuery = QStringLiteral("select * from ") + table;
                req.sortColumn = QStringLiteral("Code");
                req.wanted = {QStringLiteral("Code"), QStringLiteral("Name")};
                req.caption = caption;
                const LookupResult r = showLookup(req);
                // keepNotFound has the first say: when it returns true the box is not overwritten
                // with the code from the result.
                if (!keepNotFound(box, r)) box->setText(r.code);
            });
        });
    };
    checked(m_fromItem, QStringLiteral("item"), QStringLiteral("Select Item"));
    checked(m_toItem, QStringLiteral("item"), QStringLiteral("Select Item"));
    checked(m_group, QStringLiteral("igroup"), QStringLiteral("Select Group"));
}

void ItemSummaryForm::wireGrid()
{
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        // 13 is the Enter key's character code. Codes above 32 are taken as typed characters to
        // search for, which leaves out the space and the control characters.
        if (key == 13)
            openLedgerOfRow();
        else if (key > 32)
            jumpTo(QChar(key));
    });
    connect(m_grid, &Grid::dblClick, this, &ItemSummaryForm::openLedgerOfRow);
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    // A letter type chosen puts the frame away.
    connect(m_letter, &QComboBox::activated, m_letterFrame, &QWidget::hide);
}

// All the checks come before m_options is assigned, so a refused run leaves the last report, its
// rows and its options as they were.
void ItemSummaryForm::run()
{
    const bool selected = m_selLedger->isChecked();
    if (selected && m_ledger->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral(
                   "If you are using option for selected ledger, please choose the ledger account code"),
               MsgButtons::Ok);
        return;
    }
    const QString groupWise = yesNo(m_groupWise), batchWise = yesNo(m_batchWise);
    // This case does not stop the run: after the message the box is set to NO and the report goes
    // on. It has to come before affectedOnly is read below, or the old YES would still get into
    // the options.
    if (groupWise == QLatin1String("YES") && yesNo(m_affected) == QLatin1String("YES")) {
        msgBox(QStringLiteral("Group wise report cannot be generated for effected option."), MsgButtons::Ok);
        m_affected->setCurrentText(QStringLiteral("NO"));
    }
    ItemSummaryOptions o;
    o.from = m_from->value().date();
    o.to = m_to->value().date();
    if (!o.from.isValid() || !o.to.isValid()) {
        msgBox(QStringLiteral("Please enter a valid date"), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    o.group = m_group->text();
    o.fromItem = m_fromItem->text();
    o.toItem = m_toItem->text();
    // Left empty under All Ledgers even if a code still stands in the box, so the option button
    // decides and not the text.
    o.ledger = selected ? m_ledger->text() : QString();
    o.affectedOnly = yesNo(m_affected) == QLatin1String("YES");
    // isVisible is also false while the parameter frame is hidden, so YES counts only if the frame
    // is showing when this line runs. That is one reason the frame is not hidden until the end.
    o.secondUnit = m_display->isVisible() && yesNo(m_display) == QLatin1String("YES");
    o.itemWisePrint = m_itemWisePrint->isChecked();
    o.valuation = summaryValuationOf(m_valuation->currentText());
    // Group-wise YES wins whatever the batch box says. Otherwise both answers must be clear: NO
    // with YES gives batches, NO with NO gives items, and NO with a typed "Y" is refused by the
    // last branch.
    if (groupWise == QLatin1String("YES"))
        o.layout = SummaryLayout::Groups;
    else if (groupWise == QLatin1String("NO") && batchWise == QLatin1String("YES"))
        o.layout = SummaryLayout::Batches;
    else if (groupWise == QLatin1String("NO") && batchWise == QLatin1String("NO"))
        o.layout = SummaryLayout::Items;
    else {
        msgBox(QStringLiteral("Please choose YES or NO"), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // Group rows are never valued.
    if (o.layout == SummaryLayout::Groups) {
        // The box is changed along with the option, so the frame shows what the report really
        // used.
        o.valuation = SummaryValuation::None;
        m_valuation->setCurrentText(QStringLiteral("None"));
    }
    // From here on the grid, the ledger, the register and the print all read this copy, so
    // changing a control later does not alter what they say about the rows shown.
    m_options = o;
    m_shown = true;
    showNotices(logTime(QStringLiteral("query start")));
    const QList<ItemSummaryLine> lines = runItemSummary(o);
    showNotices(logTime(QStringLiteral("query close")));
    m_rows = itemSummaryRows(lines, o);
    showNotices(logTime(QStringLiteral("Grid load start")));
    fillGrid();
    showNotices(logTime(QStringLiteral("grid close")));
    m_frame->hide();
    m_print->show();
    m_grid->show();
    m_fromLabel->setText(QStringLiteral("From Date: ") + fmtDate(o.from, kDate));
    m_toLabel->setText(QStringLiteral(" To : ") + fmtDate(o.to, kDate));
    m_grid->setFocus();
}

// Draws m_rows from scratch for the layout in m_options. All the columns exist in every layout;
// those that do not apply get width 0 and are hidden, which keeps the SummaryCol numbers valid
// throughout.
void ItemSummaryForm::fillGrid()
{
    const bool groups = m_options.layout == SummaryLayout::Groups;
    const bool batches = m_options.layout == SummaryLayout::Batches;
    // The first row speaks for the whole report when the value columns are chosen. An empty report
    // has no first row and shows none of them.
    const bool valued = !m_rows.isEmpty() && m_rows.first().valued;
    // Width 0 means "not in this layout". An item-wise report without valuation, for example,
    // shows 8 of the 17 columns: group, code, name, the four quantities and the mark.
    const struct {
        const char *head;
        int width;
    } cols[SCols] = {{"Group", groups ? 0 : 1000},
                     {"Code", 1200},
                     {"Name", groups ? 0 : 2500},
                     {"Batch No", batches ? 1200 : 0},
                     {"Opening Balance", 1300},
                     {"Opening Value", valued ? 1400 : 0},
                     {"Received", 1300},
                     {"Received Value", valued ? 1400 : 0},
                     {"Issued", 1300},
                     {"Issued Value", valued ? 1400 : 0},
                     {"Closing Balance", 1300},
                     {"Closing Value", valued ? 1400 : 0},
                     {"Valuation Rate", valued ? 1200 : 0},
                     {"Expiry Date", batches ? 1200 : 0},
                     {"Last Purchase Rate", batches ? 1200 : 0},
                     {"MRP", batches ? 1000 : 0},
                     {"", 300}};
    // Redrawing is held back until the widths are settled further down, so the grid is not
    // repainted for each cell.
    m_grid->setRedraw(false);
    m_grid->setCols(SCols);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(1);
    // One heading row plus at least one body row: 5 report rows give 6 grid rows, and none give 2,
    // the second one blank.
    m_grid->setRows(1 + std::max<int>(1, int(m_rows.size())));
    m_grid->clearCells();
    for (int c = 0; c < SCols; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(cols[c].head));
        m_grid->setColWidth(c, cols[c].width);
        m_grid->setColHidden(c, cols[c].width == 0);
        if (c >= SOpening && c <= SMrp) m_grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // In the group layout the Group and Name columns are hidden, so the Code column carries the
    // group's name and takes over the heading. jumpTo then searches those names.
    if (groups) m_grid->setTextMatrix(0, SCode, QStringLiteral("Group"));
    AmountFormat amount;
    amount.showZero = true;
    for (int i = 0; i < m_rows.size(); ++i) {
        const ItemSummaryRow &r = m_rows.at(i);
        const int row = i + 1;
        // Only the quantities switch to the second unit; the money values below come from r.value
        // in either case.
        const SummaryQty &q = m_options.secondUnit ? r.line.qty2 : r.line.qty;
        const bool sub = r.kind == SummaryRowKind::SubTotal;
        // Subtotal rows use the amount format, with zeros shown; every other row, the grand total
        // included, shows the plain number.
        auto qty = [&](double v) { return sub ? fmtAmount(v, amount) : number(v); };
        m_grid->setTextMatrix(row, SGroup, r.line.group);
        m_grid->setTextMatrix(row, SCode,
                              groups && r.kind == SummaryRowKind::Detail ? r.line.name : r.line.code);
        m_grid->setTextMatrix(row, SName, r.line.name);
        m_grid->setTextMatrix(row, SBatch, r.line.batch);
        // Has to follow the general code cell above, since it overwrites what that put there.
        if (r.kind == SummaryRowKind::GrandTotal)
            m_grid->setTextMatrix(row, SCode, QStringLiteral("GRAND TOTAL"));
        // The four arrays are matched by position: index 0 is opening, 1 received, 2 issued, 3
        // closing. Reordering one without the others would put figures under the wrong heading.
        const int qc[] = {SOpening, SReceived, SIssued, SClosing};
        const double qv[] = {q.opening, q.received, q.issued, q.closing};
        const int vc[] = {SOpeningValue, SReceivedValue, SIssuedValue, SClosingValue};
        const double vv[] = {r.value.opening, r.value.received, r.value.issued, r.value.closing};
        for (int k = 0; k < 4; ++k) {
            m_grid->setTextMatrix(row, qc[k], qty(qv[k]));
            if (r.valued) m_grid->setTextMatrix(row, vc[k], fmtAmount(vv[k], amount));
        }
        // Rate, expiry, last purchase rate and MRP belong to a single item or batch, so total rows
        // leave these cells blank.
        if (r.kind == SummaryRowKind::Detail) {
            if (r.valued) m_grid->setTextMatrix(row, SRate, number(r.effectiveRate));
            if (batches) {
                m_grid->setTextMatrix(row, SExpiry,
                                      r.line.expiry.isValid() ? fmtDate(r.line.expiry, kDate) : QString());
                m_grid->setTextMatrix(row, SLastRate, fmtAmount(r.line.lastPurchaseRate, amount));
                m_grid->setTextMatrix(row, SMrp, fmtAmount(r.line.mrp, amount));
            }
        }
        // The first match wins, and a detail row ends with an invalid colour, which skips the
        // painting and leaves the grid's own background.
        const QColor colour = r.kind == SummaryRowKind::GrandTotal   ? kGrand
                              : r.kind == SummaryRowKind::GroupTotal ? kTotal
                              : sub                                  ? kSubTotal
                                                                     : QColor();
        if (colour.isValid())
            for (int c = 0; c < SCols; ++c)
                m_grid->setCellBackColor(row, c, colour);
    }
    // The widths the user last left come back on the columns this layout shows; the others stay hidden.
    loadGridLayout(this);
    // Saved widths may come from another layout. A column this layout hides is put back to 0, and
    // one it shows but that was saved at 0 gets its default: Batch No goes back to 1200 when a
    // batch report follows an item-wise one.
    for (int c = 0; c < SCols; ++c)
        if (cols[c].width == 0 || m_grid->colWidth(c) <= 0) m_grid->setColWidth(c, cols[c].width);
    m_grid->setRedraw(true);
    // Starts on the first report row, so Enter and F11 have a row to act on at once.
    if (!m_rows.isEmpty()) m_grid->setCurrent(1, SCode);
}

// Locks the controls one by one and not the whole frame, because disabling the frame would disable
// its buttons too, "&Reset Parameters" among them.
void ItemSummaryForm::enableParams(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_group, m_from, m_to, m_fromItem, m_toItem,
                                                       m_valuation, m_display, m_affected, m_groupWise,
                                                       m_batchWise, m_allLedgers, m_selLedger, m_ledger})
        w->setEnabled(on);
}

// Expects a grid row from 1 to the number of report rows; toggleMark checks this first. Painting
// starts at column 1, so the Group cell keeps its colour.
void ItemSummaryForm::paintMark(int row)
{
    const ItemSummaryRow &r = m_rows.at(row - 1);
    m_grid->setTextMatrix(row, SMark, r.marked ? QStringLiteral("*") : QString());
    for (int c = 1; c < SCols; ++c)
        m_grid->setCellBackColor(
            row, c, r.marked ? kMarked : (r.kind == SummaryRowKind::SubTotal ? kSubTotal : kUnmarked));
}

// Row 0 is the heading, and the blank row of an empty report lies beyond m_rows, so both are
// refused. canMark decides which of the real rows may carry a mark.
void ItemSummaryForm::toggleMark()
{
    const int row = m_grid->row();
    if (row < 1 || row > m_rows.size() || !m_rows.at(row - 1).canMark()) return;
    m_rows[row - 1].marked = !m_rows.at(row - 1).marked;
    paintMark(row);
}

void ItemSummaryForm::openStockRegister()
{
    if (m_options.layout == SummaryLayout::Groups) {
        msgBox(QStringLiteral("Please select the Item Wise report."), MsgButtons::Ok);
        return;
    }
    // The marked rows in the grid's order; an item marked on several rows comes as often.
    QStringList codes, names;
    // codes and names grow together, so the same position in both lists is the same item.
    for (const ItemSummaryRow &r : m_rows) {
        if (!r.marked) continue;
        codes << r.line.code;
        names << r.line.name;
    }
    if (codes.isEmpty()) {
        msgBox(QStringLiteral("Please select any Item in grid by pressing F11."), MsgButtons::Ok);
        return;
    }
    showStockWindow(new StockRegisterForm(codes, names, m_options.from, m_options.to));
}

void ItemSummaryForm::openLedgerOfRow()
{
    const int row = m_grid->row();
    // Group rows stand for no single item and so open no ledger; total rows and rows without a
    // code are turned away just below for the same reason.
    if (row < 1 || row > m_rows.size() || m_options.layout == SummaryLayout::Groups) return;
    const ItemSummaryRow &r = m_rows.at(row - 1);
    if (r.kind != SummaryRowKind::Detail || r.line.code.isEmpty()) return;
    guarded([&] {
        // The period, the ledger and the unit are those of the report, so the item's ledger covers
        // the same movements as the row it was opened from.
        showItemLedger({.icode = r.line.code,
                        .from = m_options.from,
                        .to = m_options.to,
                        .ledger = m_options.ledger,
                        .inQty2 = m_options.secondUnit},
                       r.line.name);
    });
}

void ItemSummaryForm::jumpTo(QChar typed)
{
    // The next row whose code column begins with the character, from below the current row round to it.
    const QString s = QString(typed).toUpper();
    const int rows = m_grid->rows(), current = m_grid->row();
    for (int step = 1; step < rows; ++step) {
        // Counts through the body rows and wraps past the last one to row 1, never landing on the
        // heading. With 6 grid rows and row 4 current, the steps visit 5, 1, 2, 3 and last 4
        // itself. A grid with only a heading never enters the loop, so the division by rows - 1
        // cannot be by zero.
        const int row = (current - 1 + step) % (rows - 1) + 1;
        const QString code = m_grid->textMatrix(row, 1).trimmed();
        if (!code.isEmpty() && code.toUpper().startsWith(s)) {
            m_grid->setRow(row);
            m_grid->setTopRow(row);
            return;
        }
    }
}

// Only the first entry of options is used, passed on to sendStockPrint; an empty list does
// nothing.
void ItemSummaryForm::PrintReport(QList<int> &options)
{
    if (options.isEmpty()) return;
    guarded([&] {
        StockPrint p = itemSummaryReport(m_rows, m_options, widthTexts(m_widthBoxes));
        // The second letter type is the one that takes the saved header and footer. "SM" is the
        // same key F7 opens in the editor, so the two must stay equal.
        if (m_letter->currentIndex() == 1) applyLetterFormat(p, loadHeadFoot(QStringLiteral("SM")));
        showNotices(sendStockPrint(options.first(), p, QStringLiteral("No data found"), false));
    });
}

// Handles the function keys before the focused control sees them. Returning true ends the key
// press here; an ignored press would otherwise travel up to the parent widgets, which carry this
// same filter, and could switch a frame on and straight off again. F7 and F8 work at any time, F6
// and F11 only while the grid is showing.
bool ItemSummaryForm::eventFilter(QObject *watched, QEvent *event)
{
    if (toggleWidths(event, m_widths, m_widthBoxes.value(QStringLiteral("lentxtcode")))) return true;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F8) {
        m_letterFrame->setVisible(!m_letterFrame->isVisible());
        if (m_letterFrame->isVisible()) m_letter->setFocus();
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F7) {
        guarded([this] { openHeadFootEditor(QStringLiteral("SM"), this); });
        return true;
    }
    if (event->type() == QEvent::KeyPress && m_grid->isVisible()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F11) {
            toggleMark();
            return true;
        }
        if (key == Qt::Key_F6) {
            guarded([this] { openStockRegister(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Counterpart of loadGridLayout in fillGrid and loadTags in startValues. The Quit button and the
// print frame's Event9 both close the window, so they save in the same way.
void ItemSummaryForm::closeEvent(QCloseEvent *event)
{
    saveGridLayoutOnClose(this);
    saveTags(this);
    QWidget::closeEvent(event);
}

} // namespace drav
