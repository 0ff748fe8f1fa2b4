/*
 * One class serves three windows, and the level given at construction decides which widgets,
 * columns and row list are in use. show1, showTypes or showDetails loads that level's list and the
 * matching fill method writes it to the grid. openRow goes from a grid row back to the list and
 * opens the next level with the stored range, while buildReport makes the printed report from the
 * same list. Grid row n stands for list entry n - 1 throughout.
 */
#include "accounts/forms/LedgerSummaryForm.h"

#include "accounts/forms/LedgerForm.h"
#include "accounts/ledger/LedgerServices.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/AccessKeys.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QEvent>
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

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QString money(double v)
{
    AmountFormat f;
    f.showZero = true;
    return fmtAmount(v, f);
}

// Caption and starting width of one box in the widths frame. The boxes must stand in the order of
// the report's columns, because buildReport asks for a width by column index.
struct WidthBox {
    const char *caption;
    const char *width;
};

} // namespace

// Builds what differs between the levels first, then what they share. The date boxes exist only at
// Codes and the caption label only at Details; at the other levels those pointers stay null, so
// show1 and showDetails may be called only on a window of their own level.
VoucherSummaryForm::VoucherSummaryForm(Level level, QWidget *parent) : QWidget(parent), m_level(level)
{
    auto *top = new QVBoxLayout(this);
    QList<WidthBox> widths;
    QString frameName = QStringLiteral("Frame1");
    // Stays null unless the Codes branch makes its own Exit beside the dates; further down, null
    // means that the window gets a Back button at the bottom instead.
    QPushButton *closeButton = nullptr;
    switch (level) {
    case Level::Codes: {
        setObjectName(QStringLiteral("frmvouchersummary"));
        setWindowTitle(QStringLiteral("Summary of Vouchers"));
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("From Date"), this));
        m_from = new DateBox(this);
        m_from->setObjectName(QStringLiteral("zqd1"));
        // Both dates start at today, but nothing is loaded until Show is pressed.
        m_from->setValue(QDate::currentDate());
        row->addWidget(m_from);
        row->addWidget(new QLabel(QStringLiteral("To Date"), this));
        m_to = new DateBox(this);
        m_to->setObjectName(QStringLiteral("zqd2"));
        m_to->setValue(QDate::currentDate());
        row->addWidget(m_to);
        auto *show = button(QStringLiteral("cmdshow"), QStringLiteral("&Show"), this);
        show->setToolTip(QStringLiteral("Show"));
        row->addWidget(show);
        closeButton = button(QStringLiteral("cmdexit"), QStringLiteral("E&xit"), this);
        closeButton->setToolTip(QStringLiteral("Exit"));
        row->addWidget(closeButton);
        row->addStretch();
        top->addLayout(row);
        connect(show, &QPushButton::clicked, this, [this] { guarded([this] { show1(); }); });
        widths = {{"TC", "20"}, {"No. of Vouchers", "15"}, {"Amount", "15"}};
        frameName = QStringLiteral("Frame2");
        break;
    }
    case Level::Types:
        setObjectName(QStringLiteral("Frmvch"));
        setWindowTitle(QStringLiteral("Sumary of Vouchers"));
        widths = {{"Vchrtype", "20"}, {"No. of Vouchers", "15"}, {"Amount", "15"}};
        break;
    case Level::Details:
        setObjectName(QStringLiteral("frmsumvch"));
        setWindowTitle(QStringLiteral("Voucher Details"));
        m_caption = new QLabel(this);
        m_caption->setObjectName(QStringLiteral("Label1"));
        top->addWidget(m_caption);
        // Seven boxes for the seven printed columns of this level; the other two levels have three
        // of each.
        widths = {{"Date", "10"},   {"Billno", "10"}, {"Party Name", "15"}, {"Debit", "12"},
                  {"Credit", "12"}, {"Vcode", "11"},  {"TC", "3"}};
        break;
    }
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);

    m_widths = new QGroupBox(QStringLiteral("Define Widths"), this);
    m_widths->setObjectName(frameName);
    auto *wl = new QHBoxLayout(m_widths);
    int n = 1;
    for (const WidthBox &w : widths) {
        wl->addWidget(new QLabel(QString::fromLatin1(w.caption), m_widths));
        QLineEdit *e = columnWidthBox(m_widths);
        // Object names count from 1 while m_widthBoxes counts from 0, so zqTextBox1 is
        // widthBox(0).
        e->setObjectName(QStringLiteral("zqTextBox%1").arg(n++));
        e->setMaximumWidth(50);
        wl->addWidget(e);
        m_widthBoxes << e;
    }
    auto *hide = button(QStringLiteral("cmdhide"), QStringLiteral("Hide"), m_widths);
    hide->setToolTip(QStringLiteral("Hide "));
    wl->addWidget(hide);
    // Stays hidden until F5 reaches eventFilter.
    m_widths->hide();
    top->addWidget(m_widths);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(level == Level::Codes ? QStringLiteral("F5-To Define widths")
                                                       : QStringLiteral("F5-To define widths"),
                                 this));
    bottom->addStretch();
    if (!closeButton) {
        closeButton = button(QStringLiteral("cmdback"), QStringLiteral("Back"), this);
        bottom->addWidget(closeButton);
    }
    top->addLayout(bottom);
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    top->addWidget(m_print);
    m_print->setForm(this);
    // The window's own Exit answers Alt+X; the print frame's keeps its caption.
    leaveCaptionKey(m_print->exitButton());
    resize(820, 560);
    new FormKeys(this);
    // A key press goes to the widget that has the focus, so the filter sits on every child for F5
    // to work wherever the cursor is. This has to run after the children are made: a widget added
    // later would not be covered.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    layoutGrid();
    // Must come before the loop below, which then overwrites anything this call has put into the
    // width boxes.
    loadTags(this);
    // Every opening starts with the designed widths.
    for (int i = 0; i < widths.size(); ++i)
        m_widthBoxes.at(i)->setText(QString::fromLatin1(widths.at(i).width));

    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(hide, &QPushButton::clicked, m_widths, &QWidget::hide);
    connect(m_grid, &Grid::dblClick, this, [this] { openRow(m_grid->row()); });
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key == 13) openRow(m_grid->row());
    });
    // Stores the tags before closing, whereas the Exit or Back button connected above closes
    // without storing them.
    connect(m_print, &VunPrintFrame::Event9, this, [this] {
        saveTags(this);
        QWidget::close();
    });
    // Only the Codes level has a date box to start in.
    if (m_from) m_from->setFocus();
}

// Brings the grid back to its empty state for this level. Each fill method calls it before
// writing, so a shorter result leaves no rows from the one before, and cells that are skipped on
// purpose are blank.
void VoucherSummaryForm::layoutGrid()
{
    struct Col {
        const char *head;
        int width;
    };
    QList<Col> cols;
    switch (m_level) {
    case Level::Codes:
        // The zero-width column carries the code behind the shown name without being visible.
        cols = {{"TC Type", 2000}, {"No. of Vouchers", 2500}, {"Amount", 1500}, {"tc", 0}};
        break;
    case Level::Types:
        cols = {
            {"Voucher type", 2000}, {"No. of Vouchers", 1500}, {"amount", 1500}, {"vchrtype", 0}, {"tc", 0}};
        break;
    case Level::Details:
        // The last three columns have no width and hold the voucher's keys, so the lower-case
        // headings are not duplicates of the visible Billno, Vcode and TC.
        cols = {{"Date", 1500},  {"Billno", 1500}, {"Party Name", 3000}, {"Debit", 1500}, {"Credit", 1500},
                {"Vcode", 1500}, {"TC", 1500},     {"billno", 0},        {"vcode", 0},    {"tc", 0}};
        break;
    }
    m_grid->setCols(int(cols.size()));
    m_grid->setFixedRows(1);
    m_grid->setRows(2);
    m_grid->clearCells();
    for (int c = 0; c < cols.size(); ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(cols.at(c).head));
        m_grid->setColWidth(c, cols.at(c).width);
    }
}

// Loads the Codes level from the two date boxes. The range is stored along with the result, so a
// row opened later uses the dates the list was made with, even if the boxes have been changed
// since.
void VoucherSummaryForm::show1()
{
    m_range = {m_from->value().date(), m_to->value().date()};
    m_codes = summariseVoucherCodes(m_range);
    fillCodes();
}

void VoucherSummaryForm::fillCodes()
{
    layoutGrid();
    // One row for the headings, one per code and an empty one at the end. Five codes give seven
    // rows: 1 to 5 are filled, and openRow ignores row 6 because it is greater than 5.
    m_grid->setRows(2 + int(m_codes.size()));
    for (int i = 0; i < m_codes.size(); ++i) {
        const VoucherCodeRow &r = m_codes.at(i);
        // The grid shows shownName, while the printed report takes printName from the same row.
        m_grid->setTextMatrix(i + 1, 0, r.shownName);
        m_grid->setTextMatrix(i + 1, 1, QString::number(r.vouchers));
        m_grid->setTextMatrix(i + 1, 2, money(r.amount));
        m_grid->setTextMatrix(i + 1, 3, r.tc);
    }
}

// Fills a window made at the Types level; layoutGrid and openRow go by m_level, so at another
// level the columns would not fit the rows written here.
void VoucherSummaryForm::showTypes(const QString &tc, const VoucherRange &range)
{
    m_tc = tc;
    m_range = range;
    // Loading and filling share one guarded call, so if loading throws, filling is not reached and
    // the grid is not touched.
    guarded([this] {
        m_types = summariseVoucherTypes(m_tc, m_range);
        fillTypes();
    });
}

void VoucherSummaryForm::fillTypes()
{
    layoutGrid();
    m_grid->setRows(2 + int(m_types.size()));
    for (int i = 0; i < m_types.size(); ++i) {
        const VoucherTypeRow &r = m_types.at(i);
        m_grid->setTextMatrix(i + 1, 0, r.typeName);
        m_grid->setTextMatrix(i + 1, 1, QString::number(r.vouchers));
        m_grid->setTextMatrix(i + 1, 2, plainNumber(r.amount));
        m_grid->setTextMatrix(i + 1, 3, r.typeCode);
        m_grid->setTextMatrix(i + 1, 4, r.tc);
    }
}

// Fills a window made at the Details level. An empty typeCode is what openRow passes for a code
// without voucher types. The caption is shown above the grid and also kept, because buildReport
// prints it as the heading.
void VoucherSummaryForm::showDetails(const QString &tc, const QString &typeCode, const VoucherRange &range,
                                     const QString &caption)
{
    m_tc = tc;
    m_typeCode = typeCode;
    m_range = range;
    m_captionText = caption;
    m_caption->setText(caption);
    guarded([this] {
        m_lines = voucherDetails(m_tc, m_typeCode, m_range);
        fillDetails();
    });
}

void VoucherSummaryForm::fillDetails()
{
    layoutGrid();
    m_grid->setRows(2 + int(m_lines.size()));
    for (int i = 0; i < m_lines.size(); ++i) {
        const VoucherDetailLine &l = m_lines.at(i);
        const int g = i + 1;
        // A voucher's date, bill number and codes are written only on its first line. For a
        // voucher of three lines the second and third leave these cells as layoutGrid cleared
        // them, so the lines read as one block.
        if (l.firstOfVoucher) {
            m_grid->setTextMatrix(g, 0, l.date.isValid() ? fmtDate(l.date.date(), kDate) : QString());
            m_grid->setTextMatrix(g, 1, l.billNo);
            m_grid->setTextMatrix(g, 5, l.vcode);
            m_grid->setTextMatrix(g, 6, l.tc);
        }
        m_grid->setTextMatrix(g, 2, l.party);
        // An amount goes to one side and the other cell is left empty, not shown as zero.
        m_grid->setTextMatrix(g, 3, l.isDebit() ? money(l.amount) : QString());
        m_grid->setTextMatrix(g, 4, l.isCredit() ? money(l.amount) : QString());
        // The key columns are written on each line, including those whose visible cells are blank.
        m_grid->setTextMatrix(g, 7, l.keyBillNo);
        m_grid->setTextMatrix(g, 8, l.keyVcode);
        m_grid->setTextMatrix(g, 9, l.keyTc);
    }
}

// Opens what lies below the chosen row, going by the list and not by the grid's text. Lower
// windows get m_range, so all three levels cover the same dates.
void VoucherSummaryForm::openRow(int row)
{
    // The returns inside leave only this lambda, which is enough because nothing follows the
    // guarded call.
    guarded([&] {
        switch (m_level) {
        case Level::Codes: {
            if (row < 1 || row > m_codes.size()) return;
            const QString tc = m_codes.at(row - 1).tc;
            // A code with voucher types goes through the Types window; one without goes straight
            // to its lines with an empty type code. In both cases the new window is filled before
            // it is shown.
            if (hasVoucherTypes(tc)) {
                auto *w = new VoucherSummaryForm(Level::Types);
                w->showTypes(tc, m_range);
                showLedgerWindow(w, this);
            } else {
                auto *w = new VoucherSummaryForm(Level::Details);
                w->showDetails(tc, {}, m_range, voucherDetailsCaption(tc, {}, m_range));
                showLedgerWindow(w, this);
            }
            break;
        }
        case Level::Types: {
            if (row < 1 || row > m_types.size()) return;
            const VoucherTypeRow &t = m_types.at(row - 1);
            auto *w = new VoucherSummaryForm(Level::Details);
            // The code and type come from the chosen row, and the type's name is looked up for the
            // caption alone.
            w->showDetails(t.tc, t.typeCode, m_range,
                           voucherDetailsCaption(t.tc, voucherTypeName(t.tc, t.typeCode), m_range));
            showLedgerWindow(w, this);
            break;
        }
        case Level::Details:
            if (row < 1 || row > m_lines.size()) return;
            // Uses the line's key fields and not vcode and tc, which the grid shows only on a
            // voucher's first line.
            openLedgerSourceDoc(m_lines.at(row - 1).keyTc, m_lines.at(row - 1).keyVcode);
            break;
        }
    });
}

// Turns the loaded list into typed records plus column definitions. Values are set by position,
// but the columns refer to fields by name, so a name given to appendField must be repeated exactly
// in addPrnCol. Reading the list keeps numbers and dates unformatted, which the grid's text is
// not.
ColumnReport VoucherSummaryForm::buildReport() const
{
    ColumnReport rep;
    Recordset &rs = rep.rows;
    PrnColOptions plain;
    PrnColOptions whole;
    // For voucher counts, which have no decimals.
    whole.showdecimal = false;
    PrnColOptions totals;
    // Used for debit and credit only; the other levels print without totals.
    totals.totals = true;
    // Hands over the box's text as it stands at the time of printing, so widths changed after F5
    // apply to the next report without reloading.
    auto width = [this](int i) { return QVariant(m_widthBoxes.at(i)->text()); };
    switch (m_level) {
    case Level::Codes:
        rs.appendField(QStringLiteral("tc"), ColumnKind::Text);
        rs.appendField(QStringLiteral("noofvou"), ColumnKind::Number);
        rs.appendField(QStringLiteral("amt"), ColumnKind::Amount);
        for (const VoucherCodeRow &r : m_codes) {
            rs.addNew();
            rs.setValue(0, r.printName);
            rs.setValue(1, r.vouchers);
            rs.setValue(2, r.amount);
        }
        addPrnCol(rep.columns, QStringLiteral("TC"), QStringLiteral("tc"), width(0), plain);
        addPrnCol(rep.columns, QStringLiteral("No of Vouchers"), QStringLiteral("noofvou"), width(1), whole);
        addPrnCol(rep.columns, QStringLiteral("Amount"), QStringLiteral("amt"), width(2), plain);
        rep.headings[0] = QStringLiteral("Summary of Vouchers");
        break;
    case Level::Types:
        rs.appendField(QStringLiteral("vchrtype"), ColumnKind::Text);
        rs.appendField(QStringLiteral("cnt"), ColumnKind::Number);
        rs.appendField(QStringLiteral("amount"), ColumnKind::Amount);
        for (const VoucherTypeRow &r : m_types) {
            rs.addNew();
            rs.setValue(0, r.typeName);
            rs.setValue(1, r.vouchers);
            rs.setValue(2, r.amount);
        }
        addPrnCol(rep.columns, QStringLiteral("Vchrtype"), QStringLiteral("vchrtype"), width(0), plain);
        addPrnCol(rep.columns, QStringLiteral("No of Vouchers"), QStringLiteral("cnt"), width(1), whole);
        addPrnCol(rep.columns, QStringLiteral("Amount"), QStringLiteral("amount"), width(2), plain);
        rep.headings[0] = QStringLiteral("Summary of Vouchers");
        break;
    case Level::Details:
        rs.appendField(QStringLiteral("vdate"), ColumnKind::Date);
        rs.appendField(QStringLiteral("bno"), ColumnKind::Text);
        rs.appendField(QStringLiteral("client"), ColumnKind::Text);
        rs.appendField(QStringLiteral("debit"), ColumnKind::Amount);
        rs.appendField(QStringLiteral("credit"), ColumnKind::Amount);
        rs.appendField(QStringLiteral("vcode"), ColumnKind::Text);
        rs.appendField(QStringLiteral("tc"), ColumnKind::Text);
        for (const VoucherDetailLine &l : m_lines) {
            const double debit = l.isDebit() ? l.amount : 0;
            const double credit = l.isCredit() ? l.amount : 0;
            // Lines without an amount on either side are left out of the print, though the grid
            // still lists them; the report can therefore have fewer rows than the window.
            if (debit == 0 && credit == 0) continue;
            rs.addNew();
            // Lines after a voucher's first get a null date, so the date is printed once per
            // voucher as on screen.
            rs.setValue(0, l.firstOfVoucher && l.date.isValid() ? QVariant(l.date) : QVariant());
            rs.setValue(1, l.billNo);
            rs.setValue(2, l.party);
            rs.setValue(3, debit);
            rs.setValue(4, credit);
            rs.setValue(5, l.vcode);
            rs.setValue(6, l.tc);
        }
        addPrnCol(rep.columns, QStringLiteral("Date"), QStringLiteral("vdate"), width(0), plain);
        addPrnCol(rep.columns, QStringLiteral("Billno"), QStringLiteral("bno"), width(1), plain);
        addPrnCol(rep.columns, QStringLiteral("Partyname"), QStringLiteral("client"), width(2), plain);
        addPrnCol(rep.columns, QStringLiteral("Debit"), QStringLiteral("debit"), width(3), totals);
        addPrnCol(rep.columns, QStringLiteral("Credit"), QStringLiteral("credit"), width(4), totals);
        addPrnCol(rep.columns, QStringLiteral("Vcode"), QStringLiteral("vcode"), width(5), plain);
        addPrnCol(rep.columns, QStringLiteral("tc"), QStringLiteral("tc"), width(6), plain);
        rep.headings[0] = m_captionText;
        break;
    }
    // Adding records leaves the last one current, so the set is put back to its first record
    // before it is handed over.
    rs.moveFirst();
    return rep;
}

// Only the first entry of the options is used; an empty list prints nothing.
void VoucherSummaryForm::PrintReport(QList<int> &options)
{
    if (options.isEmpty()) return;
    ColumnReport rep = buildReport();
    showNotices(sendColumnReport(options.first(), rep));
}

// Opens the widths frame on F5 from any child the constructor put the filter on. The event type is
// tested before the cast, since only a key event may be read as QKeyEvent. Returning true keeps
// the key from the focused widget; everything else goes on as usual.
bool VoucherSummaryForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5) {
        m_widths->show();
        focusFirstControl(m_widths);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace drav
