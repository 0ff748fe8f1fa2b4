/*
 * Runs a transaction register for one transaction code: options() collects the parameters, order
 * and settings, runTxRegister returns the rows, and fillGrid shows them with totals and captions.
 * m_result is the state shared by the grid's cell text, the opening of a bill and the printing,
 * and it is unset until the first run. A side grid, the chooser, holds the print widths of the
 * columns; run() reloads it before options() reads it, because one of those widths decides what
 * the query asks for. Printing uses the register last run, with the widths the chooser holds at
 * that moment.
 */
#include "reports/forms/TxRegisterForm.h"

#include "billing/savedbills/DocumentOpeners.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/model/GridModel.h"
#include "core/numbering/TxCode.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "reports/forms/HeadFootForm.h"
#include "reports/forms/LeaveCheck.h"
#include "ui/Guarded.h"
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

// Columns of the chooser grid. ColNo has screen width 0 and holds the register column a chooser
// row stands for; showColumns and chooserColumns match rows to columns through it, not by row
// position.
enum ChooserCol { ColName = 0, ColMark = 1, ColWidth = 2, ColNo = 3, ColPrint = 4 };

// The F9 header and footer editor is opened under this one code, whatever transaction code the
// form was made for.
const QString kReportCode = QStringLiteral("SR");

// Returns the widget with its own type, so creation and naming fit in one expression. The names
// are more than labels: lookUp picks its table by how a box's name ends.
template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// With autoDefault off, Enter pressed elsewhere in a dialog does not click the button.
QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

// Takes any list of entries, not just yes and no. Qt makes the first entry of a newly filled box
// current, so the order of the items sets the starting choice.
QComboBox *yesNo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *c = named(new QComboBox(parent), name);
    c->addItems(items);
    return c;
}

// Screen widths (twips) of the date, bill, item, party and group columns by order.
std::array<int, 5> orderWidths(const QString &order)
{
    // A width of 0 hides the column the register is ordered on. "item wise" gives {1500, 1500, 0,
    // 2500, 2500}, so the item column disappears and the other four stay.
    const QString o = order.trimmed().toUpper();
    if (o == QLatin1String("DATE WISE")) return {0, 1500, 2500, 2500, 2500};
    if (o == QLatin1String("BILL WISE")) return {1500, 0, 2500, 2500, 2500};
    if (o == QLatin1String("ITEM WISE")) return {1500, 1500, 0, 2500, 2500};
    if (o == QLatin1String("BILLNO ITEM GROUP WISE")) return {1500, 0, 2500, 2500, 0};
    if (o == QLatin1String("ITEM GROUP WISE")) return {1500, 1500, 2500, 2500, 0};
    if (o == QLatin1String("PARTY WISE")) return {1500, 1500, 2500, 0, 2500};
    // Both combined orders hide the item and the party column together.
    if (o == QLatin1String("PARTY+ITEM WISE") || o == QLatin1String("ITEM+PARTY WISE"))
        return {1500, 1500, 0, 0, 2500};
    // Any other order text hides none of the five columns.
    return {1500, 1500, 3000, 3000, 3000};
}

// Turns one result value into the text shown in its cell; the column, not the type of the value,
// picks the format. fillGrid's text source calls it for a cell at the time the grid asks for it.
QString cellText(int column, const QVariant &v)
{
    if (!v.isValid()) return {};
    switch (column) {
    case txcol::Date:
        // A Date cell may hold something other than a QDate; such a value is shown as its own text
        // instead of going through the date format.
        return v.typeId() == QMetaType::QDate ? fmtDate(v.toDate(), QStringLiteral("dd/MMM/yyyy"))
                                              : v.toString();
    case txcol::Expiry:
        return fmtDate(v.toDate(), QStringLiteral("MMM/yy"));
    case txcol::Qty:
    case txcol::Qty2:
        // Plain number text without padding: 5.0 shows as "5" and 12.5 as "12.5", unlike the
        // amounts below.
        return QString::number(v.toDouble());
    case txcol::Rate:
    case txcol::Amount:
    case txcol::Discount:
    case txcol::AddPercent:
    case txcol::BasicAmount:
    case txcol::InvoiceAmount:
    case txcol::PurchaseRate:
    case txcol::PurchaseValue:
        return fmtAmount(v, {.showZero = true});
    case txcol::Key1:
        // A date key is written year first, as 2024-03-05, so that its text sorts in date order.
        return v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
    default:
        break;
    }
    return v.toString();
}

} // namespace

// The buttons the build steps make and the wiring connects.
struct TxRegisterForm::Commands {
    QPushButton *show = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *refresh = nullptr;
    QPushButton *range = nullptr;
    QPushButton *exit = nullptr;
    QPushButton *markRefresh = nullptr;
    QPushButton *saveSettings = nullptr;
    QPushButton *loadDefaults = nullptr;
    QPushButton *hide = nullptr;
};

// The code is trimmed and upper-cased once here, so the title, the column settings and the query
// all see the same spelling. m_opener starts as a call that opens the source document, shows its
// notices and returns whether it was done.
TxRegisterForm::TxRegisterForm(const QString &tc, QWidget *parent)
    : QWidget(parent), m_tc(tc.trimmed().toUpper()), m_opener([](const QString &t, const QString &b) {
          const Outcome opened = openSourceDoc2(t, b);
          showNotices(opened);
          return opened.done;
      })
{
    setObjectName(QStringLiteral("salreg"));
    setWindowTitle(txRegisterTitle(m_tc));
    auto *top = new QVBoxLayout(this);
    // Lives only while the constructor runs. The buttons belong to their parent widgets, so the
    // connections made from these pointers stay good after the struct is gone. The build steps
    // must fill it before wireCommands reads it.
    Commands commands;
    // Made in the order the Tab key walks them.
    buildParameters(top, commands);
    buildOrderRow(top, commands);
    buildSettings(top, commands);
    buildGridAndChooser(top, commands);
    buildTotals(top);
    resize(1000, 700);
    new FormKeys(this);
    // The form filters its own events: a key that the focused child does not accept travels up to
    // the form and is met in eventFilter.
    installEventFilter(this);
    fillChooser();

    m_includeReturns->setVisible(txCodeOf(m_tc) == TxCode::Sale);
    m_from->setValue(QDate::currentDate());
    m_to->setValue(QDate::currentDate());
    // Comes after the dates are set to today, so that default cannot overwrite anything loadTags
    // puts into the boxes.
    loadTags(this);
    // Set after loadTags, so "Print Summary only" starts at "No" whatever loadTags left there.
    m_printSummary->setCurrentIndex(0);
    m_grid->setCols(txcol::Count);
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    // The grid and the print commands stay hidden until showRegister reveals them.
    m_grid->hide();
    m_print->hide();
    // Called directly because the toggled signals are connected only in wireCommands below;
    // without it the boxes would not match the starting choices.
    followChoices();
    wireCommands(commands);
    wireGrids();
    m_from->setFocus();
}

// Lays out one range per row (date, bill, party, item) with its choice button in column 0 and the
// two commands in column 5.
void TxRegisterForm::buildParameters(QVBoxLayout *top, Commands &commands)
{
    m_parameters = named(new QGroupBox(QStringLiteral("Enter Parameter"), this), "salframe");
    auto *p = new QGridLayout(m_parameters);
    // The two radio buttons exclude each other because they share a parent. The Unmarked, Marked
    // and All buttons have a parent of their own and form a separate set.
    m_byDate = named(new QRadioButton(QStringLiteral("Date"), m_parameters), "Optdate");
    m_byBill = named(new QRadioButton(QStringLiteral("Bill"), m_parameters), "Optbill");
    m_byDate->setChecked(true);
    m_from = named(new DateBox(m_parameters), "fdate");
    m_to = named(new DateBox(m_parameters), "tdate");
    m_fromBill = named(new QLineEdit(m_parameters), "Txtfbill");
    m_toBill = named(new QLineEdit(m_parameters), "Txttbill");
    m_allParties = named(new QCheckBox(QStringLiteral("All party"), m_parameters), "Chkparty");
    m_fromParty = named(new QLineEdit(m_parameters), "Txtfparty");
    m_toParty = named(new QLineEdit(m_parameters), "Txttparty");
    m_allItems = named(new QCheckBox(QStringLiteral("All Item"), m_parameters), "Chkitem");
    m_fromItem = named(new QLineEdit(m_parameters), "Txtfitem");
    m_toItem = named(new QLineEdit(m_parameters), "Txttitem");
    commands.show = pushButton(m_parameters, "Command1", QStringLiteral("Show"));
    commands.cancel = pushButton(m_parameters, "cmdcancel", QStringLiteral("Cancel"));
    p->addWidget(m_byDate, 0, 0);
    p->addWidget(named(new QLabel(QStringLiteral("From Date"), m_parameters), "Lblfdate"), 0, 1);
    p->addWidget(m_from, 0, 2);
    p->addWidget(named(new QLabel(QStringLiteral("To"), m_parameters), "Lbltdate"), 0, 3);
    p->addWidget(m_to, 0, 4);
    p->addWidget(m_byBill, 1, 0);
    p->addWidget(named(new QLabel(QStringLiteral("From"), m_parameters), "Lblfbill"), 1, 1);
    p->addWidget(m_fromBill, 1, 2);
    p->addWidget(named(new QLabel(QStringLiteral("To"), m_parameters), "Lbltbill"), 1, 3);
    p->addWidget(m_toBill, 1, 4);
    p->addWidget(m_allParties, 2, 0);
    p->addWidget(named(new QLabel(QStringLiteral("From Party"), m_parameters), "Lblfparty"), 2, 1);
    p->addWidget(m_fromParty, 2, 2);
    p->addWidget(named(new QLabel(QStringLiteral("To Party"), m_parameters), "Lbltparty"), 2, 3);
    p->addWidget(m_toParty, 2, 4);
    p->addWidget(m_allItems, 3, 0);
    p->addWidget(named(new QLabel(QStringLiteral("From Item"), m_parameters), "Lblfitem"), 3, 1);
    p->addWidget(m_fromItem, 3, 2);
    p->addWidget(named(new QLabel(QStringLiteral("To Item"), m_parameters), "Lbltitem"), 3, 3);
    p->addWidget(m_toItem, 3, 4);
    p->addWidget(commands.show, 0, 5);
    p->addWidget(commands.cancel, 1, 5);
    top->addWidget(m_parameters);
}

void TxRegisterForm::buildOrderRow(QVBoxLayout *top, Commands &commands)
{
    auto *orderRow = new QHBoxLayout;
    orderRow->addWidget(new QLabel(QStringLiteral("Order By"), this));
    // The list only: a typed order would have no rule of its own.
    m_order = named(new QComboBox(this), "cmborder");
    // These texts are also the keys under which column widths are loaded and saved, and
    // orderWidths and fillGrid compare against them.
    m_order->addItems(txRegisterOrders());
    orderRow->addWidget(m_order);
    m_includeReturns =
        named(new QCheckBox(QStringLiteral("Include Sale Return Also"), this), "chkincludereturn");
    orderRow->addWidget(m_includeReturns);
    m_summary = named(new QCheckBox(QStringLiteral("Summary Only"), this), "Chksum");
    orderRow->addWidget(m_summary);
    commands.refresh = pushButton(this, "refbuton", QStringLiteral("Refresh"));
    commands.range = pushButton(this, "Command2", QStringLiteral("&Range"));
    commands.exit = pushButton(this, "Command3", QStringLiteral("Exit"));
    orderRow->addWidget(commands.refresh);
    orderRow->addWidget(commands.range);
    orderRow->addWidget(commands.exit);
    orderRow->addStretch();
    top->addLayout(orderRow);
}

// The panel is hidden at first, toggled by F7 and hidden again by each run.
void TxRegisterForm::buildSettings(QVBoxLayout *top, Commands &commands)
{
    m_settings = named(new QGroupBox(QStringLiteral("Settings"), this), "frmdec");
    auto *s = new QGridLayout(m_settings);
    // PrintReport compares the texts of the wrap, format, summary and amount-in-words boxes, so an
    // entry changed here needs the same change there.
    m_decimals = yesNo(m_settings, "cmbdec", {QStringLiteral("Y"), QStringLiteral("N")});
    m_wrap = yesNo(m_settings, "cmbWrap", {QStringLiteral("Y"), QStringLiteral("N")});
    m_format =
        yesNo(m_settings, "Combo1", {QStringLiteral("Report format"), QStringLiteral("Letter format")});
    m_printSummary = yesNo(m_settings, "cmbSummary", {QStringLiteral("No"), QStringLiteral("Yes")});
    m_amountWords = yesNo(m_settings, "cmbAmtwords", {QStringLiteral("No"), QStringLiteral("Yes")});
    const QList<std::pair<QString, QComboBox *>> settingRows{
        {QStringLiteral("Show Decimal places in Quantity"), m_decimals},
        {QStringLiteral("Wrap Report"), m_wrap},
        {QStringLiteral("Header Footer Format"), m_format},
        {QStringLiteral("Print Summary only "), m_printSummary},
        {QStringLiteral("Show Net Amount in Words"), m_amountWords}};
    for (int i = 0; i < settingRows.size(); ++i) {
        s->addWidget(new QLabel(settingRows.at(i).first, m_settings), i, 0);
        s->addWidget(settingRows.at(i).second, i, 1);
    }
    auto *status = new QGroupBox(QStringLiteral("Show"), m_settings);
    auto *st = new QHBoxLayout(status);
    m_unmarked = named(new QRadioButton(QStringLiteral("Unmarked"), status), "Optunmarked");
    m_marked = named(new QRadioButton(QStringLiteral("Marked"), status), "Optmarked");
    m_allRows = named(new QRadioButton(QStringLiteral("All"), status), "Optall");
    m_allRows->setChecked(true);
    st->addWidget(m_unmarked);
    st->addWidget(m_marked);
    st->addWidget(m_allRows);
    commands.markRefresh = pushButton(status, "cmdmarkref", QStringLiteral("Refresh"));
    st->addWidget(commands.markRefresh);
    // Starts in row 0, column 2 and spans three rows, beside the first three settings.
    s->addWidget(status, 0, 2, 3, 1);
    m_settings->hide();
    top->addWidget(m_settings);
}

// The register grid and the chooser panel share the row with stretch 3 to 1; while the panel is
// hidden the grid takes the full width.
void TxRegisterForm::buildGridAndChooser(QVBoxLayout *top, Commands &commands)
{
    auto *middle = new QHBoxLayout;
    m_grid = named(new Grid(this), "Fgrid");
    middle->addWidget(m_grid, 3);
    m_additional =
        named(new QGroupBox(QStringLiteral("Additional Fields for Printing"), this), "frmAdditional");
    auto *a = new QVBoxLayout(m_additional);
    a->addWidget(
        named(new QLabel(QStringLiteral("Press F11 for selecting columns"), m_additional), "Label4"));
    m_chooser = named(new Grid(m_additional), "PurSaleGrid");
    a->addWidget(m_chooser, 1);
    // The editor for a print width is a child of the chooser grid, so its position is in the
    // grid's own coordinates. It stays hidden until editWidth passes a key to it.
    m_edit = named(new QLineEdit(m_chooser), "zqEdit");
    m_edit->hide();
    commands.saveSettings = pushButton(m_additional, "cmdSettings", QStringLiteral("Save Settings"));
    commands.loadDefaults = pushButton(m_additional, "cmdLoad", QStringLiteral("Load Default Settings"));
    commands.hide = pushButton(m_additional, "Command5", QStringLiteral("Hide"));
    a->addWidget(commands.saveSettings);
    a->addWidget(commands.loadDefaults);
    a->addWidget(commands.hide);
    m_additional->hide();
    middle->addWidget(m_additional, 1);
    top->addLayout(middle, 1);
}

void TxRegisterForm::buildTotals(QVBoxLayout *top)
{
    auto *bottom = new QHBoxLayout;
    m_rangeLabel = named(new QLabel(this), "Label5");
    m_itemLabel = named(new QLabel(this), "Label6");
    m_partyLabel = named(new QLabel(this), "Label7");
    bottom->addWidget(m_rangeLabel);
    bottom->addWidget(m_itemLabel);
    bottom->addWidget(m_partyLabel);
    bottom->addStretch();
    bottom->addWidget(named(new QLabel(QStringLiteral("Total Qty"), this), "Label8"));
    m_totalQty = named(new QLineEdit(this), "TXTQTY");
    m_totalQty->setReadOnly(true);
    bottom->addWidget(m_totalQty);
    bottom->addWidget(named(new QLabel(QStringLiteral("Total Amt"), this), "totlabel"));
    m_totalAmount = named(new QLineEdit(this), "tottext");
    m_totalAmount->setReadOnly(true);
    bottom->addWidget(m_totalAmount);
    top->addLayout(bottom);
    auto *hints = new QHBoxLayout;
    hints->addWidget(named(new QLabel(QStringLiteral("F5:Show Selection criteria"), this), "Label2"));
    hints->addWidget(
        named(new QLabel(QStringLiteral("F6:Show Additional Fields for Printing"), this), "Label3"));
    hints->addStretch();
    top->addLayout(hints);
    // The print commands on a row of their own: beside the two hints they were cut on a 1024x768 screen.
    m_print = named(new VunPrintFrame(this), "PrintFrame1");
    m_print->setForm(this);
    top->addWidget(m_print, 0, Qt::AlignRight);
}

// The chooser: one row per printable column.
void TxRegisterForm::fillChooser()
{
    // setRows(1) leaves just the heading row, and addItem then appends below it. The print width
    // cells start blank and are filled by showColumns.
    const QStringList headings = txRegisterHeadings();
    m_chooser->setCols(5);
    m_chooser->setFixedRows(1);
    m_chooser->setRows(1);
    const QStringList chooserHeads{QStringLiteral("Name"), QStringLiteral("Mark"),
                                   QStringLiteral("Column Width"), QStringLiteral("Column No"),
                                   QStringLiteral("Print Width")};
    // The third and fourth columns get width 0: they are there for the code, not for the user.
    const std::array<int, 5> chooserWidths{1800, 300, 0, 0, 1300};
    for (int c = 0; c < 5; ++c) {
        m_chooser->setTextMatrix(0, c, chooserHeads.at(c));
        m_chooser->setColWidth(c, chooserWidths[size_t(c)]);
    }
    for (int col = 0; col < txcol::Count; ++col) {
        // Skipped columns get no row, so a chooser row number is not a register column number.
        if (!txColumnChoosable(col)) continue;
        QString name = headings.at(col);
        // Three columns are named apart from the register's headings; the batch caption comes from
        // batchCaption().
        if (col == txcol::Batch) name = batchCaption();
        if (col == txcol::PurchaseValue) name = QStringLiteral("Purchase value");
        if (col == txcol::User) name = QStringLiteral("User");
        m_chooser->addItem({name, QString(), QString(), QString::number(col), QString()});
    }
}

void TxRegisterForm::wireCommands(const Commands &commands)
{
    connect(commands.show, &QPushButton::clicked, this, [this] { guarded([this] { showRegister(); }); });
    connect(commands.refresh, &QPushButton::clicked, this,
            [this] { guarded([this] { refreshRegister(); }); });
    // The Refresh beside the Unmarked, Marked and All buttons does the same as the one in the
    // order row: options() reads the status on any run.
    connect(commands.markRefresh, &QPushButton::clicked, this,
            [this] { guarded([this] { refreshRegister(); }); });
    connect(commands.cancel, &QPushButton::clicked, this, &TxRegisterForm::cancelParameters);
    // Shows the parameters again without changing which boxes are enabled; that is left to Cancel
    // and followChoices.
    connect(commands.range, &QPushButton::clicked, m_parameters, &QWidget::show);
    connect(commands.exit, &QPushButton::clicked, this, &QWidget::close);
    connect(commands.hide, &QPushButton::clicked, m_additional, &QWidget::hide);
    connect(commands.saveSettings, &QPushButton::clicked, this,
            [this] { guarded([this] { saveColumnSettings(); }); });
    connect(commands.loadDefaults, &QPushButton::clicked, this,
            [this] { guarded([this] { loadDefaultColumns(); }); });
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    // Switching between Date and Bill toggles both buttons and so runs followChoices twice. That
    // does no harm, since it sets every box from the current state.
    for (QAbstractButton *b : QList<QAbstractButton *>{m_byDate, m_byBill, m_allParties, m_allItems})
        connect(b, &QAbstractButton::toggled, this, &TxRegisterForm::followChoices);
    // Without these filters eventFilter would not see the focus leave a range box, and no code
    // would be looked up.
    for (QLineEdit *box : {m_fromBill, m_toBill, m_fromParty, m_toParty, m_fromItem, m_toItem})
        box->installEventFilter(this);
}

void TxRegisterForm::wireGrids()
{
    connect(m_grid, &Grid::dblClick, this, [this] { guarded([this] { openCurrentRow(); }); });
    // F11, Return and Enter all toggle the mark, but only F11 is reported as handled; the grid
    // goes on processing the other two.
    connect(m_chooser, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        if (key == Qt::Key_F11 || key == Qt::Key_Return || key == Qt::Key_Enter) {
            toggleMark();
            handled = key == Qt::Key_F11;
        }
    });
    connect(m_chooser, &Grid::keyPress, this, [this](int keyAscii) {
        // 27 is Escape, which must not begin an edit.
        if (keyAscii != 27) editWidth(keyAscii);
    });
    connect(m_chooser, &Grid::dblClick, this, [this] {
        if (m_chooser->col() == ColMark)
            toggleMark();
        else
            editWidth(13);
    });
}

void TxRegisterForm::closeEvent(QCloseEvent *event)
{
    // Counterpart of loadTags in the constructor; it runs before the base class handles the close.
    saveTags(this);
    QWidget::closeEvent(event);
}

// Sets the enabled state of all eight range boxes from the four choices, so it can be called at
// any time and in any order. With Bill chosen and "All party" ticked, the dates and both party
// boxes are off and the bill boxes are on.
void TxRegisterForm::followChoices()
{
    const bool byBill = m_byBill->isChecked();
    m_from->setEnabled(!byBill);
    m_to->setEnabled(!byBill);
    m_fromBill->setEnabled(byBill);
    m_toBill->setEnabled(byBill);
    for (QLineEdit *box : {m_fromParty, m_toParty})
        box->setEnabled(!m_allParties->isChecked());
    for (QLineEdit *box : {m_fromItem, m_toItem})
        box->setEnabled(!m_allItems->isChecked());
}

// Copies the controls as they stand, including the text of disabled boxes; byBill, allItems and
// allParties tell the query which ranges count.
TxRegisterOptions TxRegisterForm::options() const
{
    TxRegisterOptions o;
    o.tc = m_tc;
    o.order = m_order->currentText();
    o.byBill = m_byBill->isChecked();
    o.from = m_from->value().date();
    o.to = m_to->value().date();
    o.fromBill = m_fromBill->text();
    o.toBill = m_toBill->text();
    o.allItems = m_allItems->isChecked();
    o.fromItem = m_fromItem->text();
    o.toItem = m_toItem->text();
    o.allParties = m_allParties->isChecked();
    o.fromParty = m_fromParty->text();
    o.toParty = m_toParty->text();
    // When neither Marked nor Unmarked is chosen the status is All.
    o.status = m_marked->isChecked()     ? TxRegisterStatus::Marked
               : m_unmarked->isChecked() ? TxRegisterStatus::Unmarked
                                         : TxRegisterStatus::All;
    // For codes other than a sale the box is hidden, so a tick left in it has no effect.
    o.includeReturns = m_includeReturns->isVisible() && m_includeReturns->isChecked();
    o.summary = m_summary->isChecked();
    // The purchase rate is asked for only when its print width is above 0: a width of 900 turns it
    // on, a blank or 0 leaves it off. This is why the chooser must be loaded before options() is
    // called.
    o.purchaseRate = chooserColumns().printWidth[txcol::PurchaseRate] > 0;
    return o;
}

// Besides running the register it reveals the grid and the print commands. The date boxes are
// disabled and stay so until Cancel is pressed or a choice is toggled.
void TxRegisterForm::showRegister()
{
    m_from->setEnabled(false);
    m_to->setEnabled(false);
    m_grid->show();
    m_print->show();
    run();
}

void TxRegisterForm::refreshRegister()
{
    run();
}

// The order of steps matters: the chooser is loaded first because options() and fillGrid both read
// widths from it, and m_result is set before fillGrid uses it.
void TxRegisterForm::run()
{
    // Replaces every print width in the chooser by the one loaded for the current order, so widths
    // typed but not saved are lost on a run.
    loadColumns();
    m_parameters->hide();
    m_settings->hide();
    // If this throws, the assignment does not happen and both m_result and the grid keep the
    // previous register.
    m_result = runTxRegister(options());
    fillGrid();
    m_grid->setFocus();
}

// Brings the parameters back for another choice and leaves the register on screen as it is.
void TxRegisterForm::cancelParameters()
{
    m_parameters->show();
    m_from->setEnabled(true);
    m_to->setEnabled(true);
    m_fromBill->setEnabled(true);
    m_toBill->setEnabled(true);
    // Must follow the four calls above: it has the last word and turns off the pair that is not
    // chosen. With Bill chosen, the dates end up disabled again.
    followChoices();
    m_from->setFocus();
}

void TxRegisterForm::loadColumns()
{
    // Widths are kept per transaction code and order, so the same column may have a different
    // print width under another order.
    showColumns(loadTxRegisterColumns(m_tc, m_order->currentText()));
}

// Writes only the print widths; the screen widths in the argument are not applied. Row 0 is the
// heading, so the data starts at 1.
void TxRegisterForm::showColumns(const TxRegisterColumns &columns)
{
    for (int r = 1; r < m_chooser->rows(); ++r) {
        // The number indexes a fixed array without a check, so the hidden cell must hold a valid
        // column number, as fillChooser writes it.
        const int col = m_chooser->textMatrix(r, ColNo).toInt();
        m_chooser->setTextMatrix(r, ColPrint, QString::number(columns.printWidth[size_t(col)]));
    }
}

// Reads back what showColumns wrote. Columns without a chooser row keep the default values of
// TxRegisterColumns.
TxRegisterColumns TxRegisterForm::chooserColumns() const
{
    TxRegisterColumns out;
    for (int r = 1; r < m_chooser->rows(); ++r) {
        const int col = m_chooser->textMatrix(r, ColNo).toInt();
        out.printWidth[size_t(col)] = toNumber(m_chooser->textMatrix(r, ColPrint));
        // The screen width comes from the register grid as it stands now, not from a chooser cell.
        out.screenWidth[size_t(col)] = m_grid->colWidth(col);
    }
    return out;
}

void TxRegisterForm::saveColumnSettings()
{
    // A width still being typed must reach its cell first, or the old value would be saved.
    m_chooser->commitEdit();
    // Saved under the order now in the list, which may differ from that of the register on screen
    // until the next run.
    saveTxRegisterColumns(m_tc, m_order->currentText(), chooserColumns());
    msgBox(QStringLiteral("Settings has been saved...."), MsgButtons::Ok);
    // Shows the widths as they were stored.
    loadColumns();
}

void TxRegisterForm::loadDefaultColumns()
{
    // Drops an edit in progress, so that it cannot land on top of the defaults.
    m_chooser->cancelEdit();
    showColumns(resetTxRegisterColumns(m_tc, m_order->currentText()));
    msgBox(QStringLiteral("Default settings has been loaded..."), MsgButtons::Ok);
}

// Needs m_result to be set, as run() has just done; it is dereferenced without a test. Column
// widths, cell text, colours, totals and captions are all taken from that result.
void TxRegisterForm::fillGrid()
{
    const TxRegisterResult &r = *m_result;
    const QStringList headings = txRegisterHeadings();
    // Redrawing is off while columns, rows and colours change, and must be turned on again below
    // for the grid to show them.
    m_grid->setRedraw(false);
    m_grid->clearCells();
    m_grid->setCols(txcol::Count);
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    static const std::array<int, txcol::Count> widths{1500, 1500, 3000, 3000, 1500, 1500, 1500, 0,   0, 3000,
                                                      0,    0,    0,    0,    0,    0,    0,    0,   0, 0,
                                                      0,    0,    0,    0,    0,    0,    0,    1500};
    // Uses the order the result was made with, not the list, which may have been changed since.
    const std::array<int, 5> byOrder = orderWidths(r.options.order);
    const TxRegisterColumns print = chooserColumns();
    for (int c = 0; c < txcol::Count; ++c) {
        m_grid->setTextMatrix(0, c, headings.at(c));
        // The rules below apply in turn and the last one that matches wins: the fixed width, the
        // order, a chosen print width, the summary layout, and then the columns that are never
        // shown.
        int w = widths[size_t(c)];
        // The first four columns index byOrder directly, the group name is its fifth entry, and -1
        // leaves the fixed width. Under "ITEM WISE", column 2 reads byOrder[2], which is 0, and is
        // hidden.
        const int orderIndex = c <= txcol::PartyName ? c : c == txcol::GroupName ? 4 : -1;
        if (orderIndex >= 0) w = byOrder[size_t(orderIndex)];
        // In a detailed register a column chosen for printing is shown on screen as well, even if
        // its fixed width is 0.
        if (!r.options.summary &&
            ((c >= txcol::ItemCode && c <= txcol::BasicAmount) || c >= txcol::InvoiceAmount) &&
            print.printWidth[size_t(c)] > 0)
            w = 1500;
        // A summary needs one wide column for the group. "DATE WISE" hides the date column and
        // gives the bill column 3500; the other orders do the reverse.
        if (r.options.summary) {
            const bool dateOrder = r.options.order.trimmed().toUpper() == QLatin1String("DATE WISE");
            if (c == txcol::Date) w = dateOrder ? 0 : 3500;
            if (c == txcol::BillNo) w = dateOrder ? 3500 : 0;
            if (c == txcol::ItemName || c == txcol::PartyName || c == txcol::Rate ||
                (c >= txcol::ItemCode && c <= txcol::Batch) || (c >= txcol::Expiry && c <= txcol::Key1))
                w = 0;
        }
        // Comes last, so that a print width cannot make these columns appear on screen.
        if (c >= txcol::Area && c <= txcol::Key2) w = 0;
        m_grid->setColWidth(c, w);
    }
    const QColor yellow(255, 255, 0);
    const QColor green(0, 255, 0);
    // A year's register holds a row per bill item: a cell is formatted when the grid shows it.
    m_grid->gridModel().setTextSource({.rows = int(r.rows.size()),
                                       .columns = txcol::Count,
                                       .text =
                                           [this](int row, int c) {
                                               // The source reads m_result at the time of the call,
                                               // so it follows a later run. Between a new result
                                               // and the next fillGrid the grid may still ask for
                                               // old rows: with 500 rows before and 20 now, row 300
                                               // gives empty text instead of reading past the end.
                                               if (!m_result || row < 0 || row >= m_result->rows.size())
                                                   return QString();
                                               return cellText(c, m_result->cell(m_result->rows.at(row), c));
                                           },
                                       .alignment = {}});
    for (int i = 0; i < r.rows.size(); ++i) {
        const TxRegisterRow &row = r.rows.at(i);
        if (row.kind == TxRowKind::Head) {
            // "DATE WISE" hides column 0, so the head's colour goes to column 1, where it can be
            // seen.
            const int headCol = r.options.order.trimmed().toUpper() == QLatin1String("DATE WISE") ? 1 : 0;
            // Grid row 0 is the heading, so result row 0 is grid row 1.
            m_grid->setCellBackColor(i + 1, headCol, r.options.summary ? green : yellow);
        }
        // Total rows are green right across, and so are the heads of a summary; in a detailed
        // register a head has just its one yellow cell.
        if (row.kind == TxRowKind::Total || (r.options.summary && row.kind == TxRowKind::Head))
            for (int c = 0; c < txcol::Count; ++c)
                m_grid->setCellBackColor(i + 1, c, green);
    }
    m_grid->setRedraw(true);
    m_totalAmount->setText(fmtAmount(r.amount, {.showZero = true}));
    m_totalQty->setText(fmtAmount(r.qty, {.showZero = true}));
    m_rangeLabel->setText(r.rangeCaption);
    m_itemLabel->setText(r.itemCaption);
    m_partyLabel->setText(r.partyCaption);
}

void TxRegisterForm::openCurrentRow()
{
    if (!m_result) return;
    // Takes the heading row off again: grid row 1 is result row 0, and the heading itself gives
    // -1, which the next test rejects. This relies on the grid keeping the rows in the order of
    // the result.
    const int r = m_grid->row() - 1;
    if (r < 0 || r >= m_result->rows.size()) return;
    const TxRegisterRow &row = m_result->rows.at(r);
    // Item rows only: head and total rows name no bill.
    if (row.kind != TxRowKind::Detail) return;
    // Both values come from the result and not from the grid, so it does not matter that their
    // columns may be hidden.
    const QString billNo = toText(m_result->cell(row, txcol::BillNo)).trimmed();
    const QString tc = toText(m_result->cell(row, txcol::Tc)).trimmed();
    if (billNo.isEmpty() || tc.isEmpty()) return;
    m_opener(tc, billNo);
}

// Prints the register already on screen, not the parameters as they now stand; a changed order or
// range takes effect only after another run. Print widths changed since the run do count, even
// unsaved.
void TxRegisterForm::PrintReport(QList<int> &options)
{
    guarded([&] {
        if (!m_result) {
            msgBox(QStringLiteral("No Data Found"), MsgButtons::Ok);
            return;
        }
        // As when saving, a width still in the editor must reach its cell before the widths are
        // read.
        m_chooser->commitEdit();
        TxRegisterPrint print;
        print.columns = chooserColumns();
        // Any text but "N" wraps the report.
        print.wrap = m_wrap->currentText() != QLatin1String("N");
        print.letterFormat = m_format->currentText().trimmed().toUpper() == QLatin1String("LETTER FORMAT");
        print.totalsOnly = m_printSummary->currentText().trimmed().toUpper() == QLatin1String("YES");
        const QString words = m_amountWords->currentText().trimmed().toUpper();
        // Accepts "Y" as well as the "Yes" this form offers.
        print.amountInWords = words == QLatin1String("Y") || words == QLatin1String("YES");
        RegisterReport rep = txRegisterReport(*m_result, print);
        // value(0) gives 0 when the list is empty, where at(0) would be out of range.
        showNotices(sendRegisterReport(options.value(0), rep));
    });
}

void TxRegisterForm::toggleMark()
{
    const int r = m_chooser->row();
    // Row 0 is the heading and takes no mark.
    if (r < 1) return;
    m_chooser->setTextMatrix(r, ColMark,
                             m_chooser->textMatrix(r, ColMark) == QLatin1String("*") ? QString()
                                                                                     : QStringLiteral("*"));
}

void TxRegisterForm::editWidth(int keyAscii)
{
    // Print Width is the one column that can be typed in; a key pressed in any other column or on
    // the heading is ignored.
    if (m_chooser->col() != ColPrint || m_chooser->row() < 1) return;
    passKeyToControl(m_chooser, m_edit, keyAscii);
}

// Checks the code in a range box against the table it belongs to and puts the code of the chosen
// row back. An empty box is left alone, so leaving it opens no search.
void TxRegisterForm::lookUp(QLineEdit *box)
{
    if (box->text().trimmed().isEmpty()) return;
    LookupRequest req;
    const QString name = box->objectName();
    // The table follows from the object name, with case: "Txtfitem" and "Txttitem" search the
    // items, "Txtfparty" and "Txttparty" the clients, and any other name the bills. Renaming a box
    // can therefore change what it searches.
    if (name.endsWith(QLatin1String("item"))) {
        req.table = QStringLiteral("item");
        req.listQuery = QStringLiteral("select code, name from item");
        req.orders = QStringLiteral("code`name");
    } else if (name.endsWith(QLatin1String("party"))) {
        req.table = QStringLiteral("client");
        req.listQuery = QStringLiteral("select code, name from client");
        req.orders = QStringLiteral("code`name");
    } else {
        req.table = QStringLiteral("bill");
        req.keyColumn = QStringLiteral("billno");
        req.listQuery = QStringLiteral("select billno, partyname from bill");
        req.orders = QStringLiteral("billno`partyname");
    }
    // Must stay below the branches: the bill branch sets its own key column, while items and
    // clients keep the default one.
    req.sortColumn = req.keyColumn;
    req.caption = QStringLiteral("Search form");
    req.value = box->text();
    req.callForm = this;
    req.retControl = box;
    // The typed text is always replaced by the code that comes back, even if that code is empty.
    box->setText(showLookup(req).code);
}

bool TxRegisterForm::eventFilter(QObject *watched, QEvent *event)
{
    // The function keys are taken only when the form itself is the watched object; the range boxes
    // share this filter but need just the check on leaving. Returning true ends the handling of
    // the key.
    if (watched == this && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        switch (key) {
        case Qt::Key_F5:
            m_parameters->setVisible(!m_parameters->isVisible());
            return true;
        case Qt::Key_F6:
            m_additional->setVisible(!m_additional->isVisible());
            // Puts the focus in the chooser, so that F11 works at once.
            if (m_additional->isVisible()) m_chooser->setFocus();
            return true;
        case Qt::Key_F7:
            m_settings->setVisible(!m_settings->isVisible());
            return true;
        case Qt::Key_F9:
            openHeadFootEditor(kReportCode, this);
            return true;
        default:
            break;
        }
    }
    // Leaving a range box checks its code; a window or popup taking the focus does not.
    // Leaving a range box checks its code.
    checkOnLeave(watched, event, m_looking, [this](QLineEdit *box) {
        // The width editor holds a number and not a code, so it is kept out of the search.
        if (box != m_edit) lookUp(box);
    });
    return QWidget::eventFilter(watched, event);
}

} // namespace drav
