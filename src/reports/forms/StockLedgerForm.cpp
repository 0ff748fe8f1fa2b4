/*
 * Shows one item's stock ledger between two dates and registers the commands that open it and its
 * sister reports. showItemLedger settles missing dates, then builds the window. Every listing,
 * whether the first, a new range or a new choice of transaction codes, goes through load, which
 * stores the query, reads the ledger into m_ledger and fills the grid. Opening a bill and printing
 * work from that same m_ledger, so grid rows and its lines must stay in step. New ranges and code
 * choices start from a copy of m_query, which keeps the other filters.
 */
#include "reports/forms/StockLedgerForm.h"

#include "billing/savedbills/DocumentOpeners.h"
#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/NamedForms.h"
#include "core/picklist/PickQuery.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/TypedSettings.h"
#include "core/wiring/Shell.h"
#include "reports/forms/ItemSummaryForm.h"
#include "reports/forms/StockInHandForm.h"
#include "reports/forms/StockMovementForm.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/SelectTcForm.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

const QString kDate = QStringLiteral("dd/MMM/yyyy");

// Column numbers of the grid. The column table in fillGrid is indexed by them, so the two must
// keep the same order; LCols stays last because it serves as the column count (19).
enum LedgerCol {
    LDate,
    LReceived,
    LIssued,
    LBalance,
    LAccount,
    LIcode,
    LBillNo,
    LTc,
    LNarr,
    LSno,
    LCode1,
    LCode2,
    LQty2,
    LQty3,
    LSubParty,
    LRate,
    LRi,
    LQty,
    LPatName,
    LCols
};

// One box of the width panel. The name is both the widget's object name and its key in
// m_widthBoxes, and the printed report receives the widths under that key.
struct WidthBox {
    const char *name;
    const char *label;
    const char *initial;
};
// Listed in the order shown on the panel. The names share the prefix zql that the constructor
// passes to loadTags, and F5 looks up zqldate to set the focus, so renaming one means changing
// those places too.
const WidthBox kWidths[] = {{"zqldate", "   Date", "11"},    {"zqlbillno", "  Billno", "10"},
                            {"zqlname", "  Name", "25"},     {"zqlreceive", "  Receive", "10"},
                            {"zqlissue", "    Issue", "10"}, {"zqlbalance", "   Balance", "15"}};

// Back colour of a row by its transaction code, in either case: "sa" and "SA" both give grey. A
// code outside the table gives white.
QColor tcColour(const QString &tc)
{
    static const QHash<QString, QColor> colours = {
        {"SA", QColor(224, 224, 224)}, {"PU", QColor(255, 224, 192)}, {"PR", QColor(255, 192, 255)},
        {"SR", QColor(255, 192, 192)}, {"CS", QColor(222, 231, 245)}, {"CG", QColor(192, 255, 192)},
        {"OS", QColor(0, 255, 255)}};
    return colours.value(tc.toUpper(), QColor(255, 255, 255));
}

// First day of the accounting year from the settings. When the setting holds no valid date it
// answers 1 Jan 1900, which load treats as no starting date and shows as a blank From.
QDate yearStart()
{
    const QDate d = toDateTime(settingText(QStringLiteral("sylmfnyrst"))).date();
    return d.isValid() ? d : QDate(1900, 1, 1);
}

// A label with an object name, owned by its parent, so callers need not delete it.
QLabel *named(const QString &name, QWidget *parent, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// Builds every control first, then installs the filters, restores the saved tags and connects the
// signals, and loads the ledger last, because load writes to the labels and the grid. The name
// given here is what the heading shows when the ledger brings none of its own.
ItemLedgerForm::ItemLedgerForm(const ItemLedgerQuery &query, const QString &name, QWidget *parent)
    : QWidget(parent), m_query(query), m_name(name)
{
    setObjectName(QStringLiteral("iledger"));
    setWindowTitle(QStringLiteral("Item Ledger"));
    auto *top = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Code:"), this), 0, 0);
    head->addWidget(named(QStringLiteral("Label2"), this, query.icode.trimmed()), 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Name:"), this), 0, 2);
    m_nameLabel = named(QStringLiteral("pna"), this);
    head->addWidget(m_nameLabel, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("From:"), this), 1, 0);
    m_fromLabel = named(QStringLiteral("fdatl"), this);
    head->addWidget(m_fromLabel, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("To:"), this), 1, 2);
    m_toLabel = named(QStringLiteral("tdatl"), this);
    head->addWidget(m_toLabel, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Opening Balance:"), this), 2, 0);
    m_opening = named(QStringLiteral("obal"), this);
    head->addWidget(m_opening, 2, 1);
    head->addWidget(new QLabel(QStringLiteral("Closing Balance:"), this), 2, 2);
    m_closing = named(QStringLiteral("cbal"), this);
    head->addWidget(m_closing, 2, 3);
    m_rangeLink = named(QStringLiteral("Label8"), this, QStringLiteral("Range"));
    m_rangeLink->setCursor(Qt::PointingHandCursor);
    head->addWidget(m_rangeLink, 0, 4);
    top->addLayout(head);
    m_ledgerName = named(QStringLiteral("lblledgerName"), this);
    m_ledgerName->hide();
    top->addWidget(m_ledgerName);
    m_godownName = named(QStringLiteral("lblGodownNameinfo"), this);
    m_godownName->hide();
    top->addWidget(m_godownName);

    m_range = new QGroupBox(this);
    m_range->setObjectName(QStringLiteral("Frame1"));
    auto *rl = new QHBoxLayout(m_range);
    rl->addWidget(new QLabel(QStringLiteral(" From:"), m_range));
    m_fromBox = new DateBox(m_range);
    m_fromBox->setObjectName(QStringLiteral("frdal"));
    rl->addWidget(m_fromBox);
    rl->addWidget(new QLabel(QStringLiteral(" To"), m_range));
    m_toBox = new DateBox(m_range);
    m_toBox->setObjectName(QStringLiteral("todal"));
    rl->addWidget(m_toBox);
    m_recalc = new QPushButton(QStringLiteral("&Recalculate"), m_range);
    m_recalc->setObjectName(QStringLiteral("rcal"));
    rl->addWidget(m_recalc);
    m_range->hide();
    top->addWidget(m_range);

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    top->addWidget(m_grid, 1);

    m_widths = new QGroupBox(QStringLiteral("   Adjust The Width Of Columns"), this);
    m_widths->setObjectName(QStringLiteral("Frame2"));
    auto *wl = new QHBoxLayout(m_widths);
    for (const WidthBox &w : kWidths) {
        wl->addWidget(new QLabel(QString::fromLatin1(w.label), m_widths));
        QLineEdit *e = columnWidthBox(m_widths, QString::fromLatin1(w.initial));
        e->setObjectName(QString::fromLatin1(w.name));
        e->setMaximumWidth(50);
        wl->addWidget(e);
        m_widthBoxes.insert(e->objectName(), e);
    }
    m_widths->hide();
    top->addWidget(m_widths);
    top->addWidget(
        new QLabel(QStringLiteral("F3: Transaction codes   F5: Adjust Widths   Enter: Open the bill"), this));
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    top->addWidget(m_print);
    resize(980, 640);
    new FormKeys(this);
    // Key presses go to whichever child has the focus, so the form watches them all to catch F3
    // and F5 anywhere. Only widgets that exist at this point are covered; a control created later
    // needs its own installEventFilter.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Must follow the creation of the width boxes, whose names carry this prefix. closeEvent is
    // the saving counterpart.
    loadTags(this, QStringLiteral("zql"));

    connect(m_recalc, &QPushButton::clicked, this, [this] { guarded([this] { recalculate(); }); });
    connect(m_grid, &Grid::dblClick, this, &ItemLedgerForm::openCurrentDocument);
    // 13 is the carriage return code, so Enter on a row does the same as a double-click.
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key == 13) openCurrentDocument();
    });
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);

    // Set once here and not in load: a new range or code choice copies m_query and so keeps the
    // same ledger.
    if (!m_query.ledger.trimmed().isEmpty()) {
        m_ledgerName->setText(QStringLiteral("Ledger ") + getCodeField(m_query.ledger.trimmed(),
                                                                       QStringLiteral("Client"),
                                                                       QStringLiteral("Name"))
                                                              .trimmed());
        m_ledgerName->show();
    }
    m_fromBox->setValue(yearStart());
    m_toBox->setValue(m_query.to);
    guarded([this] { load(m_query); });
    m_grid->setFocus();
}

// Takes the decimals from m_ledger, so the ledger must be loaded before any quantity is formatted.
QString ItemLedgerForm::qtyText(double value, bool showZero) const
{
    return stockQtyText(value, m_ledger.decimals, showZero);
}

// Reads the ledger for the query and redraws everything that depends on it. The query is kept in
// m_query as the starting point of the next range or code choice.
void ItemLedgerForm::load(const ItemLedgerQuery &query)
{
    m_query = query;
    // A start of 1 Jan 1900 or earlier stands for "from the beginning" and leaves the label blank.
    m_fromLabel->setText(query.from <= QDate(1900, 1, 1) ? QString() : fmtDate(query.from, kDate));
    m_toLabel->setText(fmtDate(query.to, kDate));
    // Assigned before the name and the grid are set, as both read from m_ledger.
    m_ledger = loadItemLedger(query);
    if (!m_ledger.name.isEmpty()) m_name = m_ledger.name;
    m_nameLabel->setText(m_name);
    // Gives, for a godown G1 named Main, "On Godown : Main (G1)". Without a godown the label stays
    // hidden as the constructor left it.
    if (!query.godown.trimmed().isEmpty()) {
        m_godownName->setText(
            QStringLiteral("On Godown : ") +
            getCodeField(query.godown.trimmed(), QStringLiteral("GodownMast"), QStringLiteral("Name"))
                .trimmed() +
            QStringLiteral(" (") + query.godown.trimmed() + QLatin1Char(')'));
        m_godownName->show();
    }
    fillGrid();
    // Comes after fillGrid, so the opening and closing balances are already filled in when the
    // message appears.
    if (m_ledger.lines.isEmpty()) msgBox(QStringLiteral("No data found"), MsgButtons::Ok, MsgIcon::Critical);
}

// Rebuilds the grid from m_ledger: headings and widths first, then one row per line, then the two
// balances above the grid.
void ItemLedgerForm::fillGrid()
{
    const QString cap1 = batchCaption().trimmed();
    const QString cap2 = settingText(QStringLiteral("syiscodefl2")).trimmed();
    const QString cap3 = secondBalanceCaption().trimmed();
    const QString cap4 = settingText(QStringLiteral("syimblfl3ca")).trimmed();
    const bool subParty = subPartyAsked();
    // One entry per LedgerCol value, in the same order. A width of 0 hides the column, which is
    // how the four captioned columns vanish when their caption is empty. An entry missing from the
    // end would compile and give a blank hidden column, while one missing from the middle would
    // shift all later headings.
    const struct {
        QString head;
        int width;
        bool right;
    } cols[LCols] = {{QStringLiteral("Date"), 1200, false},
                     {QStringLiteral("Received"), 1500, true},
                     {QStringLiteral("Issued"), 1500, true},
                     {QStringLiteral("Balance"), 2000, true},
                     {QStringLiteral("Account"), 3000, false},
                     {QStringLiteral("Icode"), 0, false},
                     {QStringLiteral("Billno"), 1500, false},
                     {QStringLiteral("TC"), 500, false},
                     {QStringLiteral("Description"), 3500, false},
                     {QStringLiteral("Sno"), 1500, false},
                     {cap1, cap1.isEmpty() ? 0 : 1000, false},
                     {cap2, cap2.isEmpty() ? 0 : 1000, false},
                     {cap3, cap3.isEmpty() ? 0 : 1000, false},
                     {cap4, cap4.isEmpty() ? 0 : 1000, false},
                     {QStringLiteral("Sub Party"), subParty ? 3000 : 0, false},
                     {QStringLiteral("Rate"), 1200, true},
                     {QStringLiteral("RI"), 0, false},
                     {QStringLiteral("Qty"), 0, true},
                     {QString(), 0, false}};
    // Drawing stays off until the setRedraw(true) near the end; a return added in between would
    // leave the grid frozen.
    m_grid->setRedraw(false);
    m_grid->setCols(LCols);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(1);
    m_grid->setRows(2);
    m_grid->clearCells();
    for (int c = 0; c < LCols; ++c) {
        m_grid->setTextMatrix(0, c, cols[c].head);
        m_grid->setColWidth(c, cols[c].width);
        // Set for both cases, so a column hidden by an earlier fill shows again once it has a
        // width.
        m_grid->setColHidden(c, cols[c].width == 0);
        m_grid->setColAlignment(c, (cols[c].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (c < 10) m_grid->setCellFontBold(0, c, true);
    }
    const auto &lines = m_ledger.lines;
    // Keeps at least one row under the heading: 5 lines give 6 rows, and no lines give 2, leaving
    // a place for the opening balance.
    m_grid->setRows(1 + std::max<int>(1, int(lines.size())));
    // Colouring sets each cell by itself, 19 per line, so it is done only up to 100 lines (1,900
    // calls); a ledger of 101 lines stays uncoloured.
    const bool colour = lines.size() <= 100;
    for (int i = 0; i < lines.size(); ++i) {
        const ItemLedgerLine &l = lines.at(i);
        const int row = i + 1;
        m_grid->setTextMatrix(row, LDate, fmtDate(l.date, kDate));
        // Receipts and issues pass false for showZero and the balance passes true, since a zero
        // balance is information while a zero movement is not.
        m_grid->setTextMatrix(row, LReceived, qtyText(l.received, false));
        m_grid->setTextMatrix(row, LIssued, qtyText(l.issued, false));
        m_grid->setTextMatrix(row, LBalance, qtyText(l.balance, true));
        m_grid->setTextMatrix(row, LAccount, l.account);
        m_grid->setTextMatrix(row, LIcode, m_ledger.query.icode.trimmed());
        // Billno shows the party's bill number. The document's own number goes under Sno below,
        // and that is the one openCurrentDocument uses.
        m_grid->setTextMatrix(row, LBillNo, l.partyBillNo);
        m_grid->setTextMatrix(row, LTc, l.tc);
        m_grid->setTextMatrix(row, LNarr, l.narration);
        m_grid->setTextMatrix(row, LSno, l.billNo);
        m_grid->setTextMatrix(row, LCode1, l.batchNo);
        m_grid->setTextMatrix(row, LCode2, l.codeField2);
        m_grid->setTextMatrix(row, LQty2, QString::number(l.qty2));
        m_grid->setTextMatrix(row, LQty3, QString::number(l.qty3));
        m_grid->setTextMatrix(row, LRate, fmtAmount(l.rate));
        m_grid->setTextMatrix(row, LRi, l.ri);
        m_grid->setTextMatrix(row, LQty, QString::number(l.qty));
        if (colour)
            for (int c = 0; c < LCols; ++c)
                m_grid->setCellBackColor(row, c, tcColour(l.tc));
    }
    // With no movements the single row carries the opening balance alone.
    if (lines.isEmpty()) m_grid->setTextMatrix(1, LBalance, qtyText(m_ledger.opening, true));
    m_opening->setText(qtyText(m_ledger.opening, true));
    m_closing->setText(qtyText(m_ledger.closing, true));
    m_grid->setRedraw(true);
    if (m_grid->rows() > 1) m_grid->setCurrent(1, 0);
}

// Lists the range typed in the panel. An empty or invalid From becomes 1 Jan 1900 and an empty To
// becomes today; equal dates are accepted and list one day.
void ItemLedgerForm::recalculate()
{
    const QDate from = m_fromBox->value().isValid() ? m_fromBox->value().date() : QDate(1900, 1, 1);
    const QDate to = m_toBox->value().isValid() ? m_toBox->value().date() : QDate::currentDate();
    // From 10 May to 1 May stops here, before load, so m_query and the listed lines stay as they
    // were.
    if (to < from) {
        m_fromLabel->setText(from <= QDate(1900, 1, 1) ? QString() : fmtDate(from, kDate));
        m_toLabel->setText(fmtDate(to, kDate));
        msgBox(QStringLiteral("Wrong Range"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // Only the dates change; item, godown, ledger and chosen codes carry over.
    ItemLedgerQuery q = m_query;
    q.from = from;
    q.to = to;
    load(q);
}

// Offers the transaction codes found for this item and reloads with those ticked, keeping the
// current range. The picker lives until the end of the method, so its names can still be read for
// the title after the reload.
void ItemLedgerForm::selectTypes()
{
    QList<TcEntry> entries;
    for (const auto &c : itemLedgerCodes(m_query.icode))
        entries.append({c.first, c.second});
    SelectTcForm picker(entries, this);
    showModal(&picker);
    // No code ticked (or "Select All") lists every code.
    ItemLedgerQuery q = m_query;
    q.tcs = picker.codes();
    guarded([&] { load(q); });
    setWindowTitle(q.tcs.isEmpty() ? QStringLiteral("Item Ledger")
                                   : QStringLiteral("ITEM LEDGER SHOWING ") + picker.names());
}

void ItemLedgerForm::openCurrentDocument()
{
    const int row = m_grid->row();
    // Leaves out the heading row, and also the lone opening balance row of an empty ledger, where
    // row 1 exceeds a size of 0.
    if (row < 1 || row > m_ledger.lines.size()) return;
    const ItemLedgerLine &l = m_ledger.lines.at(row - 1);
    // Caught here instead of through guarded, so any failure to open a document ends in the same
    // short message.
    try {
        showNotices(openSourceDoc2(l.tc, l.billNo));
    } catch (const std::exception &) {
        msgBox(QStringLiteral("There is nothing to Show"), MsgButtons::Ok);
    }
}

// Prints the ledger as last loaded, without reading its lines again. The first option is the one
// handed to sendStockPrint; an empty list prints nothing.
void ItemLedgerForm::PrintReport(QList<int> &options)
{
    if (options.isEmpty()) return;
    guarded([&] {
        WidthTexts widths;
        for (auto it = m_widthBoxes.cbegin(); it != m_widthBoxes.cend(); ++it)
            widths.insert(it.key(), it.value()->text());
        const QString ledgerName =
            m_query.ledger.trimmed().isEmpty()
                ? QString()
                : getCodeField(m_query.ledger.trimmed(), QStringLiteral("Client"), QStringLiteral("Name"))
                      .trimmed();
        StockPrint p = itemLedgerReport(m_ledger, ledgerName, widths);
        showNotices(sendStockPrint(options.first(), p, QStringLiteral("No data found"), false));
    });
}

// Serves all the child widgets. Answering true ends the event there, so the focused control does
// not also act on F3, F5 or the click.
bool ItemLedgerForm::eventFilter(QObject *watched, QEvent *event)
{
    // A QLabel has no clicked signal, so the Range link reacts to the mouse release here; each
    // click shows or hides the date panel.
    if (watched == m_rangeLink && event->type() == QEvent::MouseButtonRelease) {
        m_range->setVisible(!m_range->isVisible());
        if (m_range->isVisible()) m_fromBox->setFocus();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F5) {
            m_widths->setVisible(!m_widths->isVisible());
            if (m_widths->isVisible()) m_widthBoxes.value(QStringLiteral("zqldate"))->setFocus();
            return true;
        }
        if (key == Qt::Key_F3) {
            selectTypes();
            return true;
        }
    }
    // Moving on to the grid, the button or a date box puts the width panel away. The width boxes
    // are left out on purpose of use: F5 moves the focus into one of them, and the panel must stay
    // open then. The event still goes on to its control.
    if (event->type() == QEvent::FocusIn &&
        (watched == m_grid || watched == m_recalc || watched == m_fromBox || watched == m_toBox))
        m_widths->hide();
    return QWidget::eventFilter(watched, event);
}

void ItemLedgerForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

// Settles the dates before the window is built. A From that is invalid or before 1 Feb 1900, such
// as the 1 Jan 1900 used for "no date", becomes the start of the year; an invalid To becomes 1 Jan
// 2099, so later entries are included.
ItemLedgerForm *showItemLedger(ItemLedgerQuery query, const QString &name)
{
    if (!query.from.isValid() || query.from < QDate(1900, 2, 1)) query.from = yearStart();
    if (!query.to.isValid()) query.to = QDate(2099, 1, 1);
    auto *form = new ItemLedgerForm(query, name);
    showStockWindow(form);
    return form;
}

// Ties the menu commands and the named form to their windows. Each call builds a new window.
void registerStockLedgerCommands(Shell &window)
{
    window.setCommand(QStringLiteral("stockMove"), [] { showStockWindow(new ItemSummaryForm); });
    window.setCommand(QStringLiteral("mnuStockMovement"), [] { showStockWindow(new StockMovementForm); });
    window.setCommand(QStringLiteral("mnuReorderLevelReport"),
                      [] { showStockWindow(new ReorderLevelReportForm); });
    window.setCommand(QStringLiteral("mnustockledger"), [] {
        // itemsToShow has already told the user why when it answers false.
        if (!itemsToShow()) return;
        LookupRequest req;
        req.table = QStringLiteral("item");
        req.listQuery = QStringLiteral("select * from item");
        req.sortColumn = QStringLiteral("Code");
        req.wanted = {QStringLiteral("Code"), QStringLiteral("Name")};
        req.caption = QStringLiteral("Search Item");
        const LookupResult r = showLookup(req);
        // An empty code means no item was chosen, so no window opens.
        if (r.code.trimmed().isEmpty()) return;
        showItemLedger({.icode = r.code.trimmed()});
    });
    // Lets other code open the ledger by name with a map of values. A key left out gives empty
    // text or false, so that filter is simply not applied, and dates go through the defaults of
    // showItemLedger. The fields must be named in the order the struct declares them, as C++
    // requires.
    setNamedFormOpener(QStringLiteral("iledger"), [](const QVariantMap &in) {
        ItemLedgerQuery q{.icode = in.value(QStringLiteral("ACCNO")).toString(),
                          .from = toDateTime(in.value(QStringLiteral("fdate"))).date(),
                          .to = toDateTime(in.value(QStringLiteral("tdate"))).date(),
                          .godown = in.value(QStringLiteral("Godown")).toString(),
                          .ledger = in.value(QStringLiteral("forledgercode")).toString(),
                          .inQty2 = in.value(QStringLiteral("inqty2")).toBool()};
        showItemLedger(q, in.value(QStringLiteral("na")).toString());
        return QVariantMap{};
    });
}

} // namespace drav
