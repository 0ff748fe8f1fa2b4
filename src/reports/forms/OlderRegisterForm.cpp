/*
 * Builds one window for four kinds of register from a layout plan, collects the choices typed in
 * it and turns them into rows to show or print. The constructor builds the boxes first and then
 * fills, checks and wires them, because the later steps dereference what the earlier ones made. On
 * Show, the choices go through options() to readOlderRegister, and the rows fill the grid and are
 * kept with the choices that fetched them. PrintReport uses that kept pair for the sale lines and
 * reads afresh for the other kinds. Boxes a kind does not have stay null, so shared code tests for
 * them.
 */
#include "reports/forms/OlderRegisterForm.h"

#include "billing/savedbills/DocumentOpeners.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "reports/forms/LeaveCheck.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/AccessKeys.h"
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
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// Shared by Show and PrintReport, so an empty result reads the same on both routes.
const QString kNoData = QStringLiteral(" Sorry!!!!  No Data Found ");

// A width box (`width`) holds a column's width in characters; the others hold texts.
QLineEdit *box(QWidget *parent, QGridLayout *layout, int row, int col, const char *name,
               const QString &caption, const QString &text = {}, bool width = false)
{
    // The caption goes in the given column and the box in the next one, so callers step two
    // columns for each pair. The object name matters beyond styling: lookUp tells item boxes from
    // party boxes by its first letter.
    QLineEdit *b = width ? columnWidthBox(parent, text) : new QLineEdit(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    layout->addWidget(new QLabel(caption, parent), row, col);
    layout->addWidget(b, row, col + 1);
    return b;
}

// Blanks and case are ignored but the whole text must be the one letter: " y " counts as yes,
// while "Yes", an empty box and a null pointer count as no.
bool isY(const QLineEdit *b)
{
    return b && b->text().trimmed().toUpper() == QLatin1String("Y");
}

} // namespace

// Each case sets just what differs from the defaults in OlderRegisterLayout, which are a party
// range, lines that are printed only, and the amount boxes named samount and siamount. A new kind
// that sets nothing but its form name therefore gets that plain window.
OlderRegisterLayout planOlderRegisterLayout(OlderRegisterKind kind)
{
    OlderRegisterLayout plan;
    switch (kind) {
    case OlderRegisterKind::SaleLines:
        plan.formName = QStringLiteral("frmregister");
        plan.lines = OlderRegisterLines::Shown;
        break;
    case OlderRegisterKind::ItemParty:
        plan.formName = QStringLiteral("sregitemparty");
        break;
    case OlderRegisterKind::ItemWise:
        plan.formName = QStringLiteral("formsregitem");
        // This is the one kind with bill boxes in place of party boxes, so m_fromParty and
        // m_toParty stay null for it.
        plan.range = OlderRegisterRange::DateOrBill;
        break;
    case OlderRegisterKind::ChallanPartyItem:
        plan.formName = QStringLiteral("Frmchlitm");
        // The challan register keeps its own names for the two amount boxes.
        plan.saleBoxName = QStringLiteral("tsaleamt");
        // In the other kinds samount names the sale box; here it names the invoice box, so code
        // that finds boxes by name must know the kind.
        plan.invoiceBoxName = QStringLiteral("samount");
        break;
    }
    // Worked out after the switch because it depends on the line mode chosen there.
    plan.keyHint = plan.lines == OlderRegisterLines::Shown
                       ? QStringLiteral("F5 to adjust width F6 for Additional Fields")
                       : QStringLiteral("F5 to adjust width");
    return plan;
}

// Carries the two buttons from buildButtons to the constructor, which connects them once; nothing
// needs them later, so they are not members.
struct OlderRegisterForm::Commands {
    QPushButton *show = nullptr;
    QPushButton *exit = nullptr;
};

OlderRegisterForm::OlderRegisterForm(OlderRegisterKind kind, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_opener([](const QString &tc, const QString &billNo) {
          // The default opener shows the notices itself and reduces the outcome to a bool.
          // openCurrentRow adds its own message when that bool is false, and setDocumentOpener can
          // replace the whole step.
          const Outcome opened = openSourceDoc2(tc, billNo);
          showNotices(opened);
          return opened.done;
      })
{
    const OlderRegisterLayout plan = planOlderRegisterLayout(kind);
    const bool lines = plan.lines == OlderRegisterLines::Shown;
    setObjectName(plan.formName);
    setWindowTitle(olderRegisterTitle(kind));
    auto *top = new QVBoxLayout(this);
    // Made in the order the Tab key walks them.
    buildChoice(top, plan);
    if (lines) buildOrders(top);
    buildFieldFrames(top, plan);
    const Commands commands = buildButtons(top, plan);
    buildGridAndTotals(top, plan);
    resize(1000, 680);
    new FormKeys(this);
    // The window filters its own events as well. Qt passes a key that a child leaves unhandled up
    // to its parent, so F5, F6 and Escape can reach eventFilter from the boxes inside.
    installEventFilter(this);

    m_from->setValue(QDate::currentDate());
    m_to->setValue(QDate::currentDate());
    loadTags(this);
    if (lines) {
        // Checking the first order emits toggled, which runs followOrder, so the party and item
        // boxes must exist by now. The print frame stays hidden until the first successful Show,
        // since this kind prints the lines that Show keeps.
        m_orders.first()->setChecked(true);
        m_print->setVisible(false);
    }
    // Returns at once for kinds without order buttons, so it needs no test here.
    followOrder();
    wireRanges();
    connect(commands.show, &QPushButton::clicked, this, [this] { guarded([this] { showLines(); }); });
    connect(commands.exit, &QPushButton::clicked, this, &QWidget::close);
    // Leaving by the print frame goes through close() like the Exit button, so closeEvent saves
    // the window's state on this route too.
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    connect(m_grid, &Grid::dblClick, this, [this] { guarded([this] { openCurrentRow(); }); });
    m_from->setFocus();
}

// "Your's Choice": the dates, then the party range or the bill range, then the item range.
void OlderRegisterForm::buildChoice(QVBoxLayout *top, const OlderRegisterLayout &plan)
{
    auto *choice = new QGroupBox(QStringLiteral("Your's Choice"), this);
    choice->setObjectName(QStringLiteral("Frame3"));
    auto *c = new QGridLayout(choice);
    m_from = new DateBox(choice);
    m_from->setObjectName(QStringLiteral("fdate"));
    m_to = new DateBox(choice);
    m_to->setObjectName(QStringLiteral("tdate"));
    c->addWidget(new QLabel(QStringLiteral("From Date"), choice), 0, 0);
    c->addWidget(m_from, 0, 1);
    c->addWidget(new QLabel(QStringLiteral("To Date"), choice), 0, 2);
    c->addWidget(m_to, 0, 3);
    // Either the bill boxes and the two option buttons are made or the party boxes are, never
    // both. options(), wireRanges and the leave check rely on the unmade ones being null.
    if (plan.range == OlderRegisterRange::DateOrBill) {
        m_byDate = new QRadioButton(QStringLiteral("Date Wise"), choice);
        m_byDate->setObjectName(QStringLiteral("optdateWise"));
        m_byBill = new QRadioButton(QStringLiteral("Bill No wise"), choice);
        m_byBill->setObjectName(QStringLiteral("optbillnowise"));
        // Set before wireRanges connects the signal, so this check enables or disables nothing by
        // itself.
        m_byDate->setChecked(true);
        c->addWidget(m_byDate, 1, 0);
        c->addWidget(m_byBill, 1, 1);
        m_fromBill = box(choice, c, 2, 0, "txtfbill", QStringLiteral("From Bill No "));
        m_toBill = box(choice, c, 2, 2, "txttobill", QStringLiteral("To Bill No"));
    } else {
        m_fromParty = box(choice, c, 1, 0, "pstartcode", QStringLiteral("Party Start Code"));
        m_toParty = box(choice, c, 1, 2, "pendcode", QStringLiteral("Party End Code"));
    }
    // The item range sits on row 3 in both layouts, below the bill boxes on row 2 or the party
    // boxes on row 1.
    m_fromItem = box(choice, c, 3, 0, "istartcode", QStringLiteral("Item Start Code"));
    m_toItem = box(choice, c, 3, 2, "iendcode", QStringLiteral("Item End Code"));
    top->addWidget(choice);
}

// "Type of Report": how the sale lines are ordered.
void OlderRegisterForm::buildOrders(QVBoxLayout *top)
{
    auto *orders = new QGroupBox(QStringLiteral("Type of Report"), this);
    orders->setObjectName(QStringLiteral("Frame4"));
    auto *o = new QHBoxLayout(orders);
    // The position in this list is the meaning of a button: options() casts it to SaleLineOrder
    // and followOrder tests positions 1 to 3. Reordering the entries changes what is fetched
    // without any compile error.
    const QList<std::pair<const char *, QString>> items{{"Option1", QStringLiteral("&Date wise")},
                                                        {"Option2", QStringLiteral("&Party wise")},
                                                        {"Option3", QStringLiteral("It&em Wise")},
                                                        {"Option4", QStringLiteral("P&arty-Item Wise")}};
    for (const auto &[name, text] : items) {
        auto *b = new QRadioButton(text, orders);
        b->setObjectName(QString::fromLatin1(name));
        o->addWidget(b);
        m_orders << b;
        // toggled comes from the button that goes off as well as from the one that goes on, so
        // followOrder runs more than once for a change. That is harmless because it works from the
        // present state of all the buttons.
        connect(b, &QRadioButton::toggled, this, &OlderRegisterForm::followOrder);
    }
    top->addWidget(orders);
}

// "Additional Fields" (F6) and "Define Widths" (F5), both hidden at first.
void OlderRegisterForm::buildFieldFrames(QVBoxLayout *top, const OlderRegisterLayout &plan)
{
    m_additional = new QGroupBox(QStringLiteral("Additional Fields"), this);
    m_additional->setObjectName(QStringLiteral("Frame2"));
    auto *a = new QGridLayout(m_additional);
    m_showRate = box(m_additional, a, 0, 0, "showra", QStringLiteral("Show Rate/Amount[Y/N]"));
    // The temporary byte array lives until the end of the call, and box() copies the name into a
    // QString before that, so the bare pointer is not kept.
    m_showSale = box(m_additional, a, 0, 2, plan.saleBoxName.toLatin1().constData(),
                     QStringLiteral("Show Sale Amount[Y/N]"));
    m_showInvoice = box(m_additional, a, 1, 0, plan.invoiceBoxName.toLatin1().constData(),
                        QStringLiteral("Show Invoice Amount[Y/N]"));
    m_account = box(m_additional, a, 1, 2, "Patext", QStringLiteral("Sales Account"));
    m_additional->hide();
    top->addWidget(m_additional);
    m_widthFrame = new QGroupBox(QStringLiteral("Define Widths"), this);
    m_widthFrame->setObjectName(QStringLiteral("Frame1"));
    auto *w = new QGridLayout(m_widthFrame);
    // widths() reads these boxes by position, so the order here must match its list of fields:
    // serial, bill, party, item code, item name, group, quantity, unit, rate, amount, invoice.
    // Both amounts have the same caption and differ by position and object name.
    const QList<std::tuple<const char *, QString, int>> widthBoxes{
        {"serialtxt", QStringLiteral("Serial No"), 6}, {"billtxt", QStringLiteral("Bill No"), 6},
        {"partxt", QStringLiteral("Party Name"), 20},  {"ticode", QStringLiteral("Item Code"), 8},
        {"itmtxt", QStringLiteral("Item Name"), 20},   {"tigroup", QStringLiteral("Group"), 8},
        {"quntxt", QStringLiteral("Quantity"), 12},    {"unitxt", QStringLiteral("Unit"), 4},
        {"ratetxt", QStringLiteral("Rate"), 10},       {"amutxt", QStringLiteral("Amount"), 15},
        {"invotxt", QStringLiteral("Amount"), 15}};
    for (int i = 0; i < widthBoxes.size(); ++i) {
        const auto &[name, caption, value] = widthBoxes.at(i);
        // Four pairs go on a row, each taking two grid columns. Entry 5, the group, lands on row 1
        // with its caption in column 2 and its box in column 3.
        m_widths << box(m_widthFrame, w, i / 4, 2 * (i % 4), name, caption, QString::number(value), true);
    }
    m_widthFrame->hide();
    top->addWidget(m_widthFrame);
}

OlderRegisterForm::Commands OlderRegisterForm::buildButtons(QVBoxLayout *top, const OlderRegisterLayout &plan)
{
    auto *buttons = new QHBoxLayout;
    auto *show = new QPushButton(QStringLiteral("&Show"), this);
    show->setObjectName(QStringLiteral("pcommand"));
    show->setAutoDefault(false);
    // The button exists for all kinds but is hidden where the register has no lines to show.
    show->setVisible(plan.lines == OlderRegisterLines::Shown);
    auto *exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("exitcommand"));
    exit->setAutoDefault(false);
    buttons->addWidget(show);
    buttons->addWidget(exit);
    buttons->addWidget(new QLabel(plan.keyHint, this));
    buttons->addStretch();
    top->addLayout(buttons);
    return {show, exit};
}

// The lines grid and its totals show only where the register shows its lines; the print frame is always
// there.
void OlderRegisterForm::buildGridAndTotals(QVBoxLayout *top, const OlderRegisterLayout &plan)
{
    const bool lines = plan.lines == OlderRegisterLines::Shown;
    // The grid and both total boxes are made for each kind, so the accessors do not return null
    // even where the widgets are hidden.
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    m_grid->setVisible(lines);
    top->addWidget(m_grid, 1);
    auto *totals = new QHBoxLayout;
    m_saleTotal = new QLineEdit(this);
    m_saleTotal->setObjectName(QStringLiteral("zqTextBox1"));
    m_saleTotal->setReadOnly(true);
    m_netTotal = new QLineEdit(this);
    m_netTotal->setObjectName(QStringLiteral("zqTextBox2"));
    m_netTotal->setReadOnly(true);
    if (lines) {
        totals->addWidget(new QLabel(QStringLiteral("Sale Total :"), this));
        totals->addWidget(m_saleTotal);
        totals->addWidget(new QLabel(QStringLiteral("Net Total :"), this));
        totals->addWidget(m_netTotal);
    } else {
        // These two are in no layout here; unless hidden they would appear with the window, lying
        // over its top left corner.
        m_saleTotal->hide();
        m_netTotal->hide();
    }
    totals->addStretch();
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    // Hands this window to the frame as its PrintTarget, the interface PrintReport implements.
    m_print->setForm(this);
    // The window's own Exit answers Alt+X; the print frame's keeps its caption.
    leaveCaptionKey(m_print->exitButton());
    totals->addWidget(m_print);
    top->addLayout(totals);
}

// The code boxes look up what is typed; the bill range is used only while bill numbers are chosen.
void OlderRegisterForm::wireRanges()
{
    // Boxes the kind lacks are null and are skipped. The five listed here are the ones whose texts
    // lookUp can resolve.
    for (QLineEdit *b : {m_fromParty, m_toParty, m_fromItem, m_toItem, m_account})
        if (b) b->installEventFilter(this);
    if (m_byBill)
        connect(m_byBill, &QRadioButton::toggled, this, [this](bool on) {
            // Dates and bill numbers exclude each other: turning the bill option on enables the
            // bill boxes and disables the dates, and turning it off does the reverse.
            m_fromBill->setEnabled(on);
            m_toBill->setEnabled(on);
            m_from->setEnabled(!on);
            m_to->setEnabled(!on);
        });
    if (m_fromBill) {
        // A connection does not report a state that was set before it was made, so the bill boxes
        // get their starting state by hand.
        m_fromBill->setEnabled(m_byBill->isChecked());
        m_toBill->setEnabled(m_byBill->isChecked());
    }
}

// Enables just the code ranges the chosen order uses. Date wise disables both ranges, Party wise
// leaves the party boxes enabled, Item Wise the item boxes, and Party-Item Wise all four. Disabled
// boxes keep their text, and options() still reads it.
void OlderRegisterForm::followOrder()
{
    if (m_kind != OlderRegisterKind::SaleLines || m_orders.isEmpty()) return;
    const bool party = m_orders.at(1)->isChecked() || m_orders.at(3)->isChecked();
    const bool item = m_orders.at(2)->isChecked() || m_orders.at(3)->isChecked();
    for (QLineEdit *b : {m_fromParty, m_toParty})
        b->setEnabled(party);
    for (QLineEdit *b : {m_fromItem, m_toItem})
        b->setEnabled(item);
}

// Takes a snapshot of the window without changing it. Party and item codes are trimmed, while bill
// numbers and the sales account are passed as typed. Fields whose boxes were not made keep the
// defaults of OlderRegisterOptions.
OlderRegisterOptions OlderRegisterForm::options() const
{
    OlderRegisterOptions o;
    o.kind = m_kind;
    // With no order buttons, or none checked, order keeps its default. With the third button
    // checked, i is 2 and becomes the SaleLineOrder of value 2.
    for (int i = 0; i < m_orders.size(); ++i)
        if (m_orders.at(i)->isChecked()) o.order = static_cast<SaleLineOrder>(i);
    o.from = m_from->value().date();
    o.to = m_to->value().date();
    o.byBill = m_byBill && m_byBill->isChecked();
    if (m_fromBill) {
        o.fromBill = m_fromBill->text();
        o.toBill = m_toBill->text();
    }
    if (m_fromParty) {
        o.fromParty = m_fromParty->text().trimmed();
        o.toParty = m_toParty->text().trimmed();
    }
    o.fromItem = m_fromItem->text().trimmed();
    o.toItem = m_toItem->text().trimmed();
    o.saleAccount = m_account->text();
    o.showRateAmount = isY(m_showRate);
    o.showSaleAmount = isY(m_showSale);
    o.showInvoiceAmount = isY(m_showInvoice);
    // True for the setting "3" alone, with surrounding blanks ignored.
    o.units = saleBillUnits().trimmed() == QLatin1String("3");
    return o;
}

// Pairs the boxes with the fields by position, walking both in the order buildFieldFrames made the
// boxes. The list must not be longer than m_widths, or at() would run past its end. The cast to
// int drops any fraction.
OlderRegisterWidths OlderRegisterForm::widths() const
{
    OlderRegisterWidths w;
    int i = 0;
    for (int *v : {&w.serial, &w.billNo, &w.party, &w.itemCode, &w.itemName, &w.group, &w.qty, &w.unit,
                   &w.rate, &w.amount, &w.invoice})
        *v = int(toNumber(m_widths.at(i++)->text()));
    return w;
}

// Reads before it touches the grid. When nothing is found, the earlier lines, totals and kept rows
// all stay as they were, so the grid and a later print still agree.
void OlderRegisterForm::showLines()
{
    const OlderRegisterOptions o = options();
    Recordset rows = readOlderRegister(o);
    if (rows.isEmpty()) {
        msgBox(kNoData, MsgButtons::Ok);
        return;
    }
    // An alias for the loop below; it must not be read once rows has been moved into m_shown.
    Recordset &rs = rows;
    // The field names, captions and widths are parallel lists indexed by column. Adding or moving
    // a column means changing all three, and also the column numbers tested for formatting below.
    const QStringList shown{QStringLiteral("billno"), QStringLiteral("bdate"),  QStringLiteral("pname"),
                            QStringLiteral("icode"),  QStringLiteral("name"),   QStringLiteral("qty"),
                            QStringLiteral("rate"),   QStringLiteral("amount"), QStringLiteral("unit"),
                            QStringLiteral("igrp")};
    const QStringList captions{QStringLiteral("Billno"), QStringLiteral("Date"),   QStringLiteral("PName"),
                               QStringLiteral("Icode"),  QStringLiteral("Name"),   QStringLiteral("Qty"),
                               QStringLiteral("Rate"),   QStringLiteral("Amount"), QStringLiteral("Unit"),
                               QStringLiteral("IGRP")};
    const QList<int> widthsTwips{1000, 1500, 2500, 1000, 2500, 700, 800, 1000, 700, 1000};
    m_grid->setRedraw(false);
    m_grid->clearCells();
    m_grid->setCols(int(shown.size()));
    // One extra row holds the captions, so 20 records give 21 rows and the first record is on row
    // 1.
    m_grid->setRows(1 + rs.recordCount());
    m_grid->setFixedRows(1);
    for (int col = 0; col < shown.size(); ++col) {
        m_grid->setTextMatrix(0, col, captions.at(col));
        m_grid->setColWidth(col, widthsTwips.at(col));
    }
    double sale = 0, net = 0;
    int r = 1;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++r) {
        for (int col = 0; col < shown.size(); ++col) {
            const QVariant v = rs.value(shown.at(col));
            QString text = v.toString();
            // Column 1 is the date, and columns 6 and 7 are the rate and the amount. The others,
            // quantity included, show the stored value as text.
            if (col == 1) text = fmtDate(toDateTime(v), QStringLiteral("dd/MMM/yyyy"));
            if (col == 6 || col == 7) text = fmtAmount(v, {.showZero = true});
            m_grid->setTextMatrix(r, col, text.trimmed());
        }
        sale += rs.number(QStringLiteral("amount"));
        // The net total adds up ramt, which has no column in the grid, so it cannot be checked
        // against the visible figures.
        net += rs.number(QStringLiteral("ramt"));
    }
    m_grid->setRedraw(true);
    m_saleTotal->setText(fmtAmount(sale, {.showZero = true}));
    m_netTotal->setText(fmtAmount(net, {.showZero = true}));
    // Rows and choices are kept together, so a print after the boxes have been edited still
    // describes the lines on screen.
    m_shown = std::move(rows);
    m_shownOptions = o;
    m_print->show();
    m_grid->setFocus();
}

// Column 0 is the bill number that showLines put there. The caption row and rows with a blank
// number are ignored without a message.
void OlderRegisterForm::openCurrentRow()
{
    const QString billNo = m_grid->textMatrix(m_grid->row(), 0).trimmed();
    if (m_grid->row() < 1 || billNo.isEmpty()) return;
    if (!m_opener(QStringLiteral("SA"), billNo)) msgBox(QStringLiteral("NOTHING TO SHOW"), MsgButtons::Ok);
}

void OlderRegisterForm::PrintReport(QList<int> &options)
{
    guarded([&] {
        // The line register prints the lines it shows with the choices of that Show; the others read theirs
        // now.
        const bool shown = m_kind == OlderRegisterKind::SaleLines;
        // The frame is hidden until a Show succeeds, but PrintReport is public and can be called
        // earlier; without this test the empty optional would be dereferenced.
        if (shown && !m_shown) {
            msgBox(kNoData, MsgButtons::Ok);
            return;
        }
        // The parameter named options hides the method, hence this->.
        const OlderRegisterOptions o = shown ? *m_shownOptions : this->options();
        const Recordset rows = shown ? *m_shown : readOlderRegister(o);
        if (rows.isEmpty()) {
            msgBox(kNoData, MsgButtons::Ok);
            return;
        }
        // The widths are read at the time of printing for all kinds, so a change made in the F5
        // frame after Show takes effect without another Show.
        RegisterReport rep = olderRegisterReport(rows, o, widths());
        // value(0) gives 0 when the list is empty, where indexing would be out of range.
        showNotices(sendRegisterReport(options.value(0), rep));
    });
}

// Builds one request for the three sorts of box: the sales account, an item code or a party code.
// The typed text is the starting value, and the code that comes back replaces it. An empty box is
// left alone, so a range can stay open.
void OlderRegisterForm::lookUp(QLineEdit *b)
{
    LookupRequest req;
    const QString name = b->objectName();
    if (b == m_account) {
        if (b->text().trimmed().isEmpty()) return;
        const bool chal = m_kind == OlderRegisterKind::ChallanPartyItem;
        req.table = QStringLiteral("client");
        req.listQuery = chal ? QStringLiteral("select code,name,balance from client where sgrp='CHALSALE'")
                             : QStringLiteral("select code,name,balance from client where sgrp='SALE'");
        req.sortColumn = QStringLiteral("NAME");
        req.orders = QStringLiteral("CODE`NAME");
        req.caption =
            chal ? QStringLiteral("Choose CHALSALE Account") : QStringLiteral("Choose Sale Account");
    } else {
        if (b->text().isEmpty()) return;
        // istartcode and iendcode begin with i, pstartcode and pendcode do not. Renaming those
        // objects would send the lookup to the wrong table.
        const bool item = name.startsWith(QLatin1Char('i'));
        req.table = item ? QStringLiteral("item") : QStringLiteral("client");
        req.listQuery = item ? QStringLiteral("select item.code,item.name from item")
                             : QStringLiteral("select code,name from client");
        req.sortColumn = QStringLiteral("CODE");
        req.orders = QStringLiteral("CODE");
        req.caption = item ? QStringLiteral("Select The Item Code") : QStringLiteral("Select The Party Code");
    }
    req.value = b->text().trimmed();
    req.callForm = this;
    req.retControl = b;
    b->setText(showLookup(req).code);
}

void OlderRegisterForm::closeEvent(QCloseEvent *event)
{
    // Escape, Exit and the print frame all end in close(), so this one place covers them.
    saveTags(this);
    QWidget::closeEvent(event);
}

bool OlderRegisterForm::eventFilter(QObject *watched, QEvent *event)
{
    // Restricted to events of the window itself, because the filter is also installed on the code
    // boxes. Returning true stops the key from being handled any further.
    if (watched == this && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F5 || key == Qt::Key_F6) {
            QGroupBox *frame = key == Qt::Key_F5 ? m_widthFrame : m_additional;
            frame->setVisible(!frame->isVisible());
            return true;
        }
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    // Reached by the events of the watched boxes and by other events of the window. lookUp is
    // passed as the action, and m_looking is a member so that its value lasts from one event to
    // the next.
    checkOnLeave(watched, event, m_looking, [this](QLineEdit *box) { lookUp(box); });
    return QWidget::eventFilter(watched, event);
}

} // namespace drav
