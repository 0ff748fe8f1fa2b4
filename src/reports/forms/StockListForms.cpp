/*
 * Shows stock balances on screen and prints them: a list over many items, and a ledger of one item
 * at one consignee, which the list opens when it runs in consignee mode. Both forms keep their
 * last fetched result as a member, fill the grid from it and print from it, so a printout follows
 * the last fetch and not what has since been typed into the date boxes. User actions go through
 * guarded() into public methods that refetch and refill the whole grid. The constructors set up
 * the request or keys first and do the first fetch near their end. The command table at the bottom
 * opens these windows and related ones from the menu, after a pick list where an item or consignee
 * is needed.
 */
#include "reports/forms/StockListForms.h"

#include "billing/savedbills/DocumentOpeners.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/TypedSettings.h"
#include "core/wiring/Doors.h"
#include "core/wiring/Shell.h"
#include "reports/engine/ReportRequest.h"
#include "reports/forms/FastSlowForm.h"
#include "reports/forms/GodownStockForm.h"
#include "reports/forms/OpeningStockForm.h"
#include "reports/forms/StockFormKit.h"
#include "reports/forms/StockInHandForm.h"
#include "reports/outputs/ReportSupport.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/formstate/FormState.h"
#include "ui/formstate/NamedFormWindow.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

// The window of another area this file opens by name.
[[maybe_unused]] const bool kStockListFormsDoors = declareNamedFormDoor("frmbillsset");

namespace {

// The order is shared with the heading table in revise() and the sort table in activateRow(), both
// indexed by these values. A new column needs an entry at the same position in both; LCols stays
// last because it serves as the column count.
enum ListCol { LCode, LName, LBal, LBal2, LBal3, LGrp, LCols };
// Must run in the same order as the heading table in ConsigneeLedgerForm::load(). CTc and CBillNo
// are also read back from the grid when a line's document is opened, so those cells have to hold
// the plain values.
enum LedgerCol { CDate, CReceived, CIssued, CBalance, CParty, CIcode, CBillNo, CTc, CNarr, CCols };

// Reads the start date from a setting and falls back to 1 April of the current calendar year when
// the setting holds no valid date.
QDate yearStartDate()
{
    const QDate d = toDateTime(settingText(QStringLiteral("sylmfnyrst"))).date();
    return d.isValid() ? d : QDate(QDate::currentDate().year(), 4, 1);
}

} // namespace

// Builds the widgets, then the print widths, then the request, and fetches only after that. The
// item filter (account, consignee, groups) is fixed here for the life of the window; later
// refreshes change only the zero-balance flag, the date and the sort order.
StockListForm::StockListForm(const StockListOpen &open, QWidget *parent) : QWidget(parent), m_open(open)
{
    setObjectName(QStringLiteral("sihand"));
    setWindowTitle(QStringLiteral("Stock In Hand"));
    auto *top = new QVBoxLayout(this);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("Label2"));
    top->addWidget(m_heading);
    auto *row = new QHBoxLayout;
    m_zero = new QCheckBox(QStringLiteral("Show Items  with  0 balance"), this);
    m_zero->setObjectName(QStringLiteral("Check1"));
    row->addWidget(m_zero);
    m_range = new DateBox(this);
    m_range->setObjectName(QStringLiteral("DTPicker1"));
    row->addWidget(m_range);
    auto *range = new QPushButton(QStringLiteral(" Range"), this);
    range->setObjectName(QStringLiteral("range"));
    row->addWidget(range);
    m_asOnLabel = new QLabel(this);
    m_asOnLabel->setObjectName(QStringLiteral("tdate"));
    row->addWidget(m_asOnLabel);
    m_tune = new QPushButton(QStringLiteral("Tunning"), this);
    m_tune->setObjectName(QStringLiteral("tunein"));
    m_tune->setVisible(open.consignee);
    row->addWidget(m_tune);
    row->addStretch();
    top->addLayout(row);
    top->addWidget(new QLabel(QStringLiteral("Press F5  To Adjust Width of Report Column"), this));
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    top->addWidget(m_grid, 1);
    auto *totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral(" Total :"), this));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("btotal"));
    totals->addWidget(m_total);
    top->addLayout(totals);
    // The zql names are the keys of m_widthBoxes. The defaults below and eventFilter() look the
    // boxes up by the same names, and the defaults use the result without a null test, so a
    // renamed key must change in all of these places.
    m_widths =
        makeWidthFrame(this, QStringLiteral("     Adjust the width of columns"),
                       {{"zqlcode", "Code"}, {"zqlname", "Name"}, {"zqlbal", "Balance"}, {"zqlgrp", "Grp"}},
                       {}, m_widthBoxes);
    top->addWidget(m_widths);
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    top->addWidget(m_print);
    resize(900, 600);
    new FormKeys(this);
    // findChildren() returns only the widgets that exist at this moment, at any depth. A control
    // created after this loop would not pass its events through eventFilter(), so F5 and the
    // hiding of the width frame would not react there.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // The defaults go in before loadTags(), so that widths it restores replace them; in the
    // reverse order the defaults would overwrite the restored ones.
    const char *defaults[][2] = {{"zqlcode", "15"}, {"zqlname", "25"}, {"zqlbal", "15"}, {"zqlgrp", "10"}};
    for (const auto &d : defaults)
        m_widthBoxes.value(QString::fromLatin1(d[0]))->setText(QString::fromLatin1(d[1]));
    loadTags(this, QStringLiteral("zql"));
    // Only the box shows today. m_asOn stays a null date until applyRange() runs, so the first
    // list is requested without a cut-off date.
    m_range->setValue(QDate::currentDate());
    m_zero->setChecked(open.showZero);
    m_request.account = open.account.trimmed();
    m_request.byBillAccount = open.bySaleAccount;
    m_request.consignee = open.consignee;
    // Group mode with a blank group leaves the group filter empty. The tree of groups is worked
    // out once here and reused by each refresh.
    if (open.groupMode && !open.group.trimmed().isEmpty()) m_request.groups = groupTree(open.group);
    // The opening heading carries the last voucher date, since no date has been applied yet;
    // applyRange() later replaces it with the chosen one.
    writeHeading(fmtDate(toDateTime(getLastVchDate()), QStringLiteral("dd/MMM/yyyy")));

    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key == 13) guarded([this] { activateRow(); });
    });
    connect(m_grid, &Grid::dblClick, this, [this] { guarded([this] { activateRow(); }); });
    connect(m_zero, &QCheckBox::clicked, this, [this] { guarded([this] { revise(); }); });
    connect(range, &QPushButton::clicked, this, [this] { guarded([this] { applyRange(); }); });
    connect(m_tune, &QPushButton::clicked, this, [this] { guarded([this] { tune(); }); });
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    // The first fill needs the request, the checkbox state and the grid, so it follows all of the
    // setup above.
    guarded([this] { revise(); });
    m_zero->setFocus();
}

// Group mode is tested first and so wins if consignee is set as well. revise() picks the report
// title in the same order, which keeps heading and printout in step.
void StockListForm::writeHeading(const QString &date)
{
    if (m_open.groupMode)
        m_heading->setText(QStringLiteral(" Stock In Hand As On ") + date +
                           QStringLiteral(" For Item Group ") + m_open.group);
    else if (m_open.consignee)
        m_heading->setText(QStringLiteral(" Consigne Stock Of  ") + m_open.consigneeName +
                           QStringLiteral(" As On ") + date);
    else
        m_heading->setText(QStringLiteral(" Stock In Hand As On ") + date);
}

// Copies the checkbox and m_asOn into the request, fetches again and rebuilds the grid. The sort
// order is not touched here: it lives in m_request from the last click on row 1 and so survives a
// change of date or of the checkbox. Titles, captions and rows go into m_shown, which
// PrintReport() uses later without a new fetch.
void StockListForm::revise()
{
    m_request.showZero = m_zero->isChecked();
    m_request.asOn = m_asOn;
    const int dec1 = int(toNumber(quantityDecimals()));
    const int dec2 = int(toNumber(secondQuantityDecimals()));
    m_shown.title = m_open.groupMode   ? QStringLiteral("Item Group Wise Stock In Hand Report ")
                    : m_open.consignee ? QStringLiteral("Consigne Ledger Report ")
                                       : QStringLiteral("Stock In Hand Report ");
    m_shown.showBalance2 = secondBalanceShown();
    m_shown.showBalance3 = thirdBalanceShown();
    m_shown.caption2 = secondBalanceCaption().trimmed();
    m_shown.caption3 = settingText(QStringLiteral("syimblfl3ca")).trimmed();
    // A group asked for that does not exist filters nothing.
    m_shown.rows = itemList(m_request);
    Recordset &rs = m_shown.rows;
    m_grid->setCols(LCols);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(1);
    // The three extra rows are the heading in row 0, the blank sort row 1 and one blank row at the
    // end. With 5 items there are 8 rows: the items take rows 2 to 6 and row 7 stays empty.
    m_grid->setRows(rs.recordCount() + 3);
    m_grid->clearCells();
    // A width of 0 marks a column as switched off, and the loop below hides it. The second and
    // third balances are still written into their cells, so the column numbers stay the same
    // whatever the settings say.
    const struct {
        QString head;
        int width;
    } cols[] = {
        {QStringLiteral("Code"), 1500},
        {QStringLiteral("Name"), 6000},
        {QStringLiteral("Balance"), 1800},
        {QStringLiteral("Balance (") + m_shown.caption2 + QLatin1Char(')'), m_shown.showBalance2 ? 1800 : 0},
        {QStringLiteral("Balance (") + m_shown.caption3 + QLatin1Char(')'), m_shown.showBalance3 ? 2000 : 0},
        {QStringLiteral("Group"), 2000}};
    for (int c = 0; c < LCols; ++c) {
        m_grid->setTextMatrix(0, c, cols[c].head);
        m_grid->setColWidth(c, cols[c].width);
        m_grid->setColHidden(c, cols[c].width == 0);
        m_grid->setCellFontBold(0, c, true);
    }
    // The total adds the first balance only, as the second and third are in other units. It sums
    // the fetched numbers and not the cell texts, so rounding for display does not build up in it.
    double total = 0;
    int r = 2;
    // The grid row advances together with the recordset, starting below the sort row. An empty
    // result skips the loop and leaves the total at 0.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++r) {
        m_grid->setTextMatrix(r, LCode, rs.text(QStringLiteral("code")).trimmed());
        m_grid->setTextMatrix(r, LName, rs.text(QStringLiteral("name")).trimmed());
        m_grid->setTextMatrix(r, LBal, shownNumber(rs.number(QStringLiteral("balance")), dec1));
        m_grid->setTextMatrix(r, LBal2, shownNumber(rs.number(QStringLiteral("balance2")), dec2));
        m_grid->setTextMatrix(r, LBal3, shownNumber(rs.number(QStringLiteral("balance3")), 3));
        m_grid->setTextMatrix(r, LGrp, rs.text(QStringLiteral("grp")).trimmed());
        total += rs.number(QStringLiteral("balance"));
    }
    // The total is given 2 decimals whatever the quantity setting is, so it can show fewer or more
    // places than the cells above it.
    m_total->setText(shownNumber(total + 0.0, 2));
}

// An invalid date changes nothing, and the previous list and heading stay. Otherwise m_asOn must
// be set before revise(), which copies it into the request, and the ledgers opened from the list
// then end at this date too.
void StockListForm::applyRange()
{
    const QDate d = m_range->value().date();
    if (!d.isValid()) return;
    m_asOn = d;
    m_asOnLabel->setText(fmtDate(d, QStringLiteral("dd/MMM/yyyy")));
    writeHeading(m_asOnLabel->text());
    revise();
}

void StockListForm::activateRow()
{
    const int row = m_grid->row();
    if (row == 1) {
        // Indexed by ListCol: column 5 (LGrp) gives Group, while the second and third balance
        // columns give None. The clamp keeps the index within the six entries even if the grid
        // reports a column outside them, for example -1.
        const ItemListOrder orders[] = {ItemListOrder::Code, ItemListOrder::Name, ItemListOrder::Balance,
                                        ItemListOrder::None, ItemListOrder::None, ItemListOrder::Group};
        sortBy(m_request, orders[std::clamp(m_grid->col(), 0, LCols - 1)]);
        revise();
        return;
    }
    // Both tests are needed. Row 0 holds the text "Code" in this column and would pass for an
    // item, and the blank row at the end has a row number above 1 but no code.
    const QString code = m_grid->textMatrix(row, LCode);
    if (row < 2 || code.isEmpty()) return;
    // Without an applied date the ledger runs to 1 January 2099, which in practice means no upper
    // limit.
    const QDate to = m_asOn.isValid() ? m_asOn : QDate(2099, 1, 1);
    if (m_open.consignee) {
        showStockWindow(new ConsigneeLedgerForm(code, m_grid->textMatrix(row, LName), m_open.account,
                                                m_open.consigneeName, yearStartDate(), to));
        return;
    }
    // The null start date leaves the choice of the first day to openItemLedger(), whereas the
    // consignee ledger above is given the year start explicitly.
    openItemLedger(code, m_grid->textMatrix(row, LName), QDate(), to);
}

// The button is hidden outside consignee mode, but the method is public, so it tests the mode
// itself. The list handed over under "tunvars" names the settings that the opened window is to
// offer.
void StockListForm::tune()
{
    if (!m_open.consignee) return;
    // The settings hub asks for a manager before it changes anything.
    openNamedForm(QStringLiteral("frmbillsset"),
                  {{QStringLiteral("tunvars"),
                    QStringList{"sycgrnamt", "sycgcodereq", "sycgdescr", "sycgdiscper", "sycgdprnd",
                                "sycgdiscamt", "sycgrgamt", "sycgaddflim1", "sycgaddflim2", "sycglockdate",
                                "sycgbilltype", "sycggrpwise", "sycgmulsel"}}});
}

// The first option is the kind of output; an empty list means there is nothing to do. The rows are
// those of the last revise(), while the column widths are read from the boxes at the moment of
// printing.
void StockListForm::PrintReport(QList<int> &options)
{
    if (options.isEmpty()) return;
    guarded([&] {
        StockPrint p = stockListPrint(m_shown, widthTexts(m_widthBoxes));
        showNotices(sendStockPrint(options.first(), p, QStringLiteral("No data found"), false));
    });
}

// toggleWidths() sees each event first, and one it handles goes no further. When focus comes to
// the checkbox, the grid or the tune button, the width frame is hidden, but the focus event itself
// still reaches its widget.
bool StockListForm::eventFilter(QObject *watched, QEvent *event)
{
    if (toggleWidths(event, m_widths, m_widthBoxes.value(QStringLiteral("zqlcode")))) return true;
    if (event->type() == QEvent::FocusIn && (watched == m_zero || watched == m_grid || watched == m_tune))
        m_widths->hide();
    return QWidget::eventFilter(watched, event);
}

// Saves the form's tagged values on closing, the counterpart of loadTags() in the constructor.
void StockListForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

// The item and consignee codes are stored in m_ledger before anything else, because load() takes
// them from there and not from parameters. The dates only prime the boxes and the first load;
// recalculate() reads the boxes afterwards.
ConsigneeLedgerForm::ConsigneeLedgerForm(const QString &icode, const QString &itemName,
                                         const QString &consignee, const QString &consigneeName,
                                         const QDate &from, const QDate &to, QWidget *parent)
    : QWidget(parent), m_itemName(itemName), m_consigneeName(consigneeName)
{
    setObjectName(QStringLiteral("showconledger"));
    setWindowTitle(QStringLiteral("Consigne Ledger"));
    m_ledger.icode = icode.trimmed();
    m_ledger.consignee = consignee.trimmed();
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    // Adds a caption and a value label side by side and returns the value label, so that the two
    // date labels can be kept and filled by load().
    auto label = [this, head](const QString &caption, const char *name, const QString &text) {
        head->addWidget(new QLabel(caption, this));
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        head->addWidget(l);
        return l;
    };
    label(QStringLiteral("Item Code:"), "icode", icode.trimmed());
    label(QStringLiteral("Name:"), "iname", itemName);
    label({}, "consname", consigneeName);
    m_fromDateLabel = label(QStringLiteral("From:"), "fdatl", {});
    m_toDateLabel = label(QStringLiteral("To:"), "tdatl", {});
    head->addStretch();
    top->addLayout(head);
    auto *range = new QHBoxLayout;
    m_fromBox = new DateBox(this);
    m_fromBox->setObjectName(QStringLiteral("frdal"));
    m_toBox = new DateBox(this);
    m_toBox->setObjectName(QStringLiteral("todal"));
    m_recalc = new QPushButton(QStringLiteral("&Recalculate"), this);
    m_recalc->setObjectName(QStringLiteral("rcal"));
    range->addWidget(new QLabel(QStringLiteral("From:"), this));
    range->addWidget(m_fromBox);
    range->addWidget(new QLabel(QStringLiteral("To:"), this));
    range->addWidget(m_toBox);
    range->addWidget(m_recalc);
    range->addStretch();
    top->addLayout(range);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    top->addWidget(m_grid, 1);
    auto *balances = new QHBoxLayout;
    balances->addWidget(new QLabel(QStringLiteral("Opening Balance:"), this));
    m_opening = new QLabel(this);
    m_opening->setObjectName(QStringLiteral("obal"));
    balances->addWidget(m_opening);
    balances->addWidget(new QLabel(QStringLiteral("Closing Balance:"), this));
    m_closing = new QLabel(this);
    m_closing->setObjectName(QStringLiteral("cbal"));
    balances->addWidget(m_closing);
    balances->addStretch();
    auto *dosPrint = new QPushButton(QStringLiteral("&Dosprint"), this);
    dosPrint->setObjectName(QStringLiteral("Command1"));
    auto *preview = new QPushButton(QStringLiteral("Preview"), this);
    preview->setObjectName(QStringLiteral("Command2"));
    auto *exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("exitcomm"));
    balances->addWidget(dosPrint);
    balances->addWidget(preview);
    balances->addWidget(exit);
    top->addLayout(balances);
    m_widths = makeWidthFrame(this, QStringLiteral("Adjust The Width Of Columns"),
                              {{"zqldate", "Date"},
                               {"zqlbillno", "Billno"},
                               {"zqlname", "Name"},
                               {"zqlreceive", "Receive"},
                               {"zqlissue", "Issue"},
                               {"zqlbalance", "Balance"}},
                              {}, m_widthBoxes);
    top->addWidget(m_widths);
    resize(980, 600);
    new FormKeys(this);
    // This runs after makeWidthFrame(), so the width boxes are covered too; eventFilter() needs
    // the focus-out event of the last one.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    loadTags(this, QStringLiteral("zql"));
    // Quantities get 3 decimals when the setting is above 2, otherwise 2: a setting of 3 gives 3,
    // a setting of 2 or 0 gives 2. It must be settled before load(), which formats with it.
    m_decimals = toNumber(saleBillUnits()) > 2 ? 3 : 2;
    m_fromBox->setValue(from);
    m_toBox->setValue(to);
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key != 13) return;
        const int row = m_grid->row();
        // Lines occupy rows 1 to lines.size(). With 4 lines, rows 1 to 4 open a document, while
        // the heading row 0 and the blank row 5 do nothing.
        if (row >= 1 && row <= m_ledger.lines.size())
            guarded([&] {
                showNotices(openSourceDoc2(m_grid->textMatrix(row, CTc), m_grid->textMatrix(row, CBillNo)));
            });
    });
    connect(m_grid, &Grid::dblClick, this, [this] {
        const int row = m_grid->row();
        if (row >= 1 && row <= m_ledger.lines.size())
            guarded([&] {
                showNotices(openSourceDoc2(m_grid->textMatrix(row, CTc), m_grid->textMatrix(row, CBillNo)));
            });
    });
    connect(m_recalc, &QPushButton::clicked, this, [this] { guarded([this] { recalculate(); }); });
    connect(dosPrint, &QPushButton::clicked, this, [this] { guarded([this] { print(false); }); });
    connect(preview, &QPushButton::clicked, this, [this] { guarded([this] { print(true); }); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // This runs inside the constructor, so the "No data found" message for an empty range comes up
    // before the caller can pass the form to showStockWindow().
    guarded([&] { load(from, to); });
    m_fromBox->setFocus();
}

// Replaces the whole ledger and redraws labels, balances and grid from it. Both the constructor
// and recalculate() come through here, and the dates are expected to be checked already.
void ConsigneeLedgerForm::load(const QDate &from, const QDate &to)
{
    // The codes are read from the old ledger and the result then overwrites it, so the returned
    // ledger has to carry the same icode and consignee or the next recalculation would ask for
    // something else.
    m_ledger = loadConsigneeLedger(m_ledger.icode, m_ledger.consignee, from, to);
    const QString f = QStringLiteral("dd/MMM/yyyy");
    // A start on or before 1 January 1900 stands for "from the beginning" and is shown as a blank
    // label instead of a date.
    m_fromDateLabel->setText(from <= QDate(1900, 1, 1) ? QString() : fmtDate(from, f));
    m_toDateLabel->setText(fmtDate(to, f));
    m_opening->setText(shownNumber(m_ledger.opening, m_decimals));
    m_closing->setText(shownNumber(m_ledger.closing, m_decimals));
    // An empty range clears the lines, so the grid never shows another range's rows under these balances.
    m_grid->setCols(CCols);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(1);
    // One row for the heading and one blank row at the end, so even an empty ledger has a row
    // below the fixed heading.
    m_grid->setRows(int(m_ledger.lines.size()) + 2);
    m_grid->clearCells();
    const struct {
        const char *head;
        int width;
    } cols[] = {{"Date", 1200},    {"Received", 2000},   {"Issued", 2000},
                {"Balance", 2000}, {"Party Name", 3500}, {"Icode", 500},
                {"Billno", 2000},  {"TC", 500},          {"Description", 3500}};
    for (int c = 0; c < CCols; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(cols[c].head));
        m_grid->setColWidth(c, cols[c].width);
        m_grid->setCellFontBold(0, c, true);
    }
    for (int i = 0; i < m_ledger.lines.size(); ++i) {
        const ConsigneeLedgerLine &l = m_ledger.lines.at(i);
        // Line i sits in row i + 1, below the heading. The row test in the Enter and double-click
        // handlers relies on this offset.
        const int r = i + 1;
        m_grid->setTextMatrix(r, CDate, fmtDate(l.date, f));
        m_grid->setTextMatrix(r, CReceived, shownNumber(l.received, m_decimals));
        m_grid->setTextMatrix(r, CIssued, shownNumber(l.issued, m_decimals));
        m_grid->setTextMatrix(r, CBalance, shownNumber(l.balance, m_decimals));
        m_grid->setTextMatrix(r, CParty, l.party);
        m_grid->setTextMatrix(r, CIcode, m_ledger.icode);
        m_grid->setTextMatrix(r, CBillNo, l.billNo);
        m_grid->setTextMatrix(r, CTc, l.tc);
        m_grid->setTextMatrix(r, CNarr, l.narration);
    }
    // The message comes last, when the labels and the emptied grid already belong to the new
    // range.
    if (m_ledger.lines.isEmpty()) msgBox(QStringLiteral("No data found"), MsgButtons::Ok, MsgIcon::Critical);
}

// Refuses a missing date or an end before the start and leaves the shown ledger as it was. Equal
// dates pass, so 5 May to 5 May gives a ledger of one day.
void ConsigneeLedgerForm::recalculate()
{
    const QDate from = m_fromBox->value().date(), to = m_toBox->value().date();
    if (!from.isValid() || !to.isValid() || to < from) {
        msgBox(QStringLiteral("Wrong Range"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    load(from, to);
}

// Prints m_ledger, the range last loaded; dates changed in the boxes count only after a
// recalculation. The method does not wrap itself in guarded(), the button handlers do that.
void ConsigneeLedgerForm::print(bool preview)
{
    StockPrint p = consigneeLedgerPrint(m_ledger, m_consigneeName, m_itemName, widthTexts(m_widthBoxes));
    showNotices(sendStockPrint(int(preview ? ReportKind::TextPreview : ReportKind::TextPrint), p,
                               QStringLiteral(" Sorry!!!!  No Data Found "), false));
}

// Unlike the list, this form hides the width frame when focus leaves the last box, zqlbalance, so
// tabbing through all the widths closes it.
bool ConsigneeLedgerForm::eventFilter(QObject *watched, QEvent *event)
{
    if (toggleWidths(event, m_widths, m_widthBoxes.value(QStringLiteral("zqldate")))) return true;
    if (event->type() == QEvent::FocusOut && watched == m_widthBoxes.value(QStringLiteral("zqlbalance")))
        m_widths->hide();
    return QWidget::eventFilter(watched, event);
}

void ConsigneeLedgerForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

namespace {

// Shows a pick list over a table and returns the trimmed code; the callers treat an empty code as
// nothing chosen. The table name is joined into the query as it stands, so it must be a fixed name
// such as the literals used below.
QString pick(const QString &table, const QString &caption)
{
    LookupRequest req;
    req.table = table;
    req.listQuery = QStringLiteral("select * from ") + table;
    req.sortColumn = QStringLiteral("Code");
    req.wanted = {QStringLiteral("Code"), QStringLiteral("Name")};
    req.caption = caption;
    return showLookup(req).code.trimmed();
}

} // namespace

// Ties menu names to handlers. The handlers capture nothing, so none of them depends on the shell
// reference after this call, and each use creates a new form.
void registerOlderStockCommands(Shell &window)
{
    window.setCommand(QStringLiteral("mnuopstkval"), [] { showStockWindow(new OpeningStockForm); });
    // A default StockListOpen means the plain stock list: no party, group or consignee, and the
    // zero-balance box unticked.
    window.setCommand(QStringLiteral("mnusihandlist"), [] { showStockWindow(new StockListForm({})); });
    window.setCommand(QStringLiteral("mnuSlowFastitem"), [] { showStockWindow(new FastSlowForm); });
    window.setCommand(QStringLiteral("mnuGodownStock"), [] {
        // Ends the command before the pick list when itemsToShow() reports false.
        if (!itemsToShow()) return;
        const QString item = pick(QStringLiteral("item"), QStringLiteral("Search Item"));
        if (!item.isEmpty()) showStockWindow(new GodownStockForm(item, getServerDate().date()));
    });
    // Asks for the consignee first and then the item; leaving either list without a choice ends
    // the command with no window. The ledger starts at the year start and has 1 January 2099 as
    // its open end, as when the list opens it without an applied date.
    window.setCommand(QStringLiteral("mnuconsledger"), [] {
        const QString consignee = pick(QStringLiteral("client"), QStringLiteral("Search Consignee"));
        if (consignee.isEmpty()) return;
        const QString item = pick(QStringLiteral("item"), QStringLiteral("Search Item"));
        if (item.isEmpty()) return;
        showStockWindow(new ConsigneeLedgerForm(
            item, getCodeField(item, QStringLiteral("item"), QStringLiteral("name")), consignee,
            getCodeField(consignee, QStringLiteral("client"), QStringLiteral("name")), yearStartDate(),
            QDate(2099, 1, 1)));
    });
}

} // namespace drav
