/*
 * Builds the form that gathers the choices for a configurable register and turns them into a
 * report. The constructor lays out the period, lengths, criteria and column chooser, fills the
 * dates and the grid, and only then connects the signals. The chooser's state lives in the grid's
 * cells: setRows writes it there and chooserRows reads it back, both for saving and for printing.
 * PrintReport takes a fresh snapshot through options, builds the report from it and sends it, so a
 * printout follows what the form shows and not what was last saved.
 */
#include "reports/forms/ConfigRegisterForm.h"

#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/numbering/TxCode.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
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
#include <QVBoxLayout>

namespace drav {

namespace {

// The column numbers of the chooser grid. The headings and widths in setRows are listed in this
// same order, so a new or moved column has to be changed there and in chooserRows as well.
enum ChooserCol : int { ColName = 0, ColMark = 1, ColType = 2, ColLength = 3, ColHead = 4 };

QPushButton *button(QWidget *parent, QLayout *layout, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);
    layout->addWidget(b);
    return b;
}

} // namespace

// The chooser's buttons, made by one step and connected by another.
struct ConfigRegisterForm::Commands {
    QPushButton *save = nullptr;
    QPushButton *load = nullptr;
    QPushButton *deselect = nullptr;
};

// Each build step creates the members that later lines and methods use without a null check, so
// all of them run before anything is filled, restored or connected.
ConfigRegisterForm::ConfigRegisterForm(TxCode tc, const QString &caption, QWidget *parent)
    : QWidget(parent), m_tc(tc), m_caption(caption)
{
    setObjectName(QStringLiteral("SREG"));
    setWindowTitle(caption);
    auto *top = new QVBoxLayout(this);
    // Lives only as long as the constructor. The buttons belong to their parent widgets, and the
    // connections made from these pointers outlast the struct.
    Commands commands;
    // Made in the order the Tab key walks them.
    buildPeriodRow(top);
    auto *middle = new QHBoxLayout;
    buildLengths(middle);
    buildCriteria(middle);
    top->addLayout(middle);
    buildColumnChooser(top, commands);
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    top->addWidget(m_print);
    resize(1000, 700);
    new FormKeys(this);

    // Both ends of the period start at today. This comes before loadTags, so whatever that call
    // sets on the form is not overwritten by these defaults.
    m_from->setValue(QDate::currentDate());
    m_to->setValue(QDate::currentDate());
    loadTags(this);
    // A failure while reading the saved columns is dealt with by guarded, and the form still opens
    // with the rest of its fields usable.
    guarded([this] { loadColumnGrid(); });
    // Connected last, so the filling above cannot set off a lookup, a mark or a save.
    wireCommands(commands);
    m_from->setFocus();
}

void ConfigRegisterForm::buildPeriodRow(QVBoxLayout *top)
{
    auto *heading = new QLabel(m_caption, this);
    heading->setObjectName(QStringLiteral("Label1"));
    top->addWidget(heading);

    auto *period = new QHBoxLayout;
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("fdate"));
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("tdate"));
    period->addWidget(new QLabel(QStringLiteral("    From Date"), this));
    period->addWidget(m_from);
    period->addWidget(new QLabel(QStringLiteral(" To Date"), this));
    period->addWidget(m_to);
    auto *accountLabel = new QLabel(m_tc == TxCode::Sale       ? QStringLiteral("Sale Account")
                                    : m_tc == TxCode::Purchase ? QStringLiteral("Purchase Account")
                                                               : QStringLiteral("Label9"),
                                    this);
    accountLabel->setObjectName(QStringLiteral("Label9"));
    period->addWidget(accountLabel);
    m_account = new QLineEdit(this);
    m_account->setObjectName(QStringLiteral("txtAccount"));
    period->addWidget(m_account);
    m_taxWise = new QCheckBox(QStringLiteral("Show Sales Tax Wise Amount"), this);
    m_taxWise->setObjectName(QStringLiteral("chkstaxwise"));
    period->addWidget(m_taxWise);
    period->addStretch();
    top->addLayout(period);
    top->addWidget(
        new QLabel(QStringLiteral("F5: Adjust Widths    F6: Choose columns to Print    F7: Additional "
                                  "Selection critreia"),
                   this));
}

// "Define Lengths": eight boxes to a column.
void ConfigRegisterForm::buildLengths(QHBoxLayout *middle)
{
    m_lengths = new QGroupBox(QStringLiteral("Define Lengths"), this);
    m_lengths->setObjectName(QStringLiteral("Frame1"));
    auto *lg = new QGridLayout(m_lengths);
    int line = 0;
    // A length box holds a column's width in characters; the captions and the Y/N are texts.
    const auto box = [&](const char *name, const QString &label, const QString &value, bool length = true) {
        QLineEdit *e = length ? columnWidthBox(m_lengths, value) : new QLineEdit(value, m_lengths);
        e->setObjectName(QString::fromLatin1(name));
        // The counter fills a grid eight rows deep, each entry taking a label column and a field
        // column. Entry 3 goes to row 3, columns 0 and 1; entry 8 (the Sale Account width) goes to
        // 8 % 8 = row 0 and (8 / 8) * 2 = column 2, with its field in column 3.
        lg->addWidget(new QLabel(label, m_lengths), line % 8, (line / 8) * 2);
        lg->addWidget(e, line % 8, (line / 8) * 2 + 1);
        ++line;
        return e;
    };
    // Shares the running counter with box, so the order of the calls below alone decides where
    // each field stands. The first item, Y, is current from the start, as Qt selects the first
    // item added to an empty combo box.
    const auto yesNo = [&](const char *name, const QString &label) {
        auto *c = new QComboBox(m_lengths);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems({QStringLiteral("Y"), QStringLiteral("N")});
        lg->addWidget(new QLabel(label, m_lengths), line % 8, (line / 8) * 2);
        lg->addWidget(c, line % 8, (line / 8) * 2 + 1);
        ++line;
        return c;
    };
    m_date = box("zqldate", QStringLiteral("Date"), QStringLiteral("11"));
    m_amount = box("zqlamt", QStringLiteral("Final Amt length"), QStringLiteral("10"));
    m_billNo = box("zqlbillno", QStringLiteral("Billno"), QStringLiteral("12"));
    m_party = box("zqlparty", QStringLiteral("Patient Name"), QStringLiteral("30"));
    m_partyBillNo = box("zqPartyBillNo", QStringLiteral("Party Bill No"), QStringLiteral("10"));
    m_qty = box("zqqty", QStringLiteral("Qty"), QStringLiteral("7"));
    m_taxCategory = box("zqSalesTaxCate", QStringLiteral("Sales Tax Category"), QStringLiteral("0"));
    m_taxAmount = box("zqSalesTaxAmt", QStringLiteral("Sales Tax Amount"), QStringLiteral("0"));
    m_saleAc = box("zqsaleac", QStringLiteral("Sale Account"), QStringLiteral("10"));
    m_extra = box("zqlextra", QStringLiteral("Extra Space Between Lines"), QStringLiteral("N"), false);
    m_decimals = yesNo("cmbdec", QStringLiteral("Show Decimal places or not"));
    m_wrap = yesNo("cmbwrap", QStringLiteral("Wrap Report"));
    m_basicCaption =
        box("txtbasic", QStringLiteral("Show Basic Amt as"), QStringLiteral("Basic Amount"), false);
    m_basic = box("zqlbasic", QStringLiteral("BAsic Amt length"), QStringLiteral("10"));
    m_netCaption = box("txtnet", QStringLiteral("Show Net Amt as"), QStringLiteral("Net Amount"), false);
    middle->addWidget(m_lengths);
}

void ConfigRegisterForm::buildCriteria(QHBoxLayout *middle)
{
    m_criteria = new QGroupBox(QStringLiteral("Additional Critera"), this);
    m_criteria->setObjectName(QStringLiteral("Frame3"));
    auto *cg = new QGridLayout(m_criteria);
    m_grouping = new QComboBox(m_criteria);
    m_grouping->setObjectName(QStringLiteral("Combo1"));
    m_grouping->addItems({QStringLiteral("No Grouping"), QStringLiteral("Date"), QStringLiteral("Sale A/c")});
    // Starts with nothing chosen, here and in the summary box below. Left so, options reads the
    // grouping as an empty text, not as "No Grouping", and the summary as false.
    m_grouping->setCurrentIndex(-1);
    m_summary = new QComboBox(m_criteria);
    m_summary->setObjectName(QStringLiteral("Combo2"));
    m_summary->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    m_summary->setCurrentIndex(-1);
    cg->addWidget(new QLabel(QStringLiteral("Show Total on"), m_criteria), 0, 0);
    cg->addWidget(m_grouping, 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("Show Summary only"), m_criteria), 1, 0);
    cg->addWidget(m_summary, 1, 1);
    cg->addWidget(new QLabel(QStringLiteral("F7: Hide"), m_criteria), 2, 0);
    middle->addWidget(m_criteria);
}

void ConfigRegisterForm::buildColumnChooser(QVBoxLayout *top, Commands &commands)
{
    m_columns = new QGroupBox(QStringLiteral("Choose Field to Print"), this);
    m_columns->setObjectName(QStringLiteral("Frame2"));
    auto *col = new QVBoxLayout(m_columns);
    col->addWidget(
        new QLabel(QStringLiteral("Press Enter or F12 or Double Click to Mark Fields"), m_columns));
    m_grid = new Grid(m_columns);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    col->addWidget(m_grid, 1);
    // One editor serves every length cell. It is a child of the grid and stays hidden until
    // editLength hands it a key.
    m_edit = new QLineEdit(m_grid);
    m_edit->setObjectName(QStringLiteral("zqEdit"));
    m_edit->hide();
    auto *buttons = new QHBoxLayout;
    commands.save = button(m_columns, buttons, "cmdSave", QStringLiteral("Save Current Settings"));
    commands.load = button(m_columns, buttons, "cmdLoad", QStringLiteral("Load Default Settings"));
    commands.deselect = button(m_columns, buttons, "cmdDeselect", QStringLiteral("Deselect All"));
    m_noneSelected = new QCheckBox(QStringLiteral("No Additional Fields Selected"), m_columns);
    m_noneSelected->setObjectName(QStringLiteral("chkSelected"));
    buttons->addWidget(m_noneSelected);
    col->addLayout(buttons);
    col->addWidget(new QLabel(QStringLiteral("Mark the field to print in Report"), m_columns));
    top->addWidget(m_columns, 1);
}

// The commands that read or write saved data run inside guarded, so an error thrown there does not
// escape into Qt's event loop, which must not be crossed by exceptions.
void ConfigRegisterForm::wireCommands(const Commands &commands)
{
    connect(commands.save, &QPushButton::clicked, this, [this] { guarded([this] { saveSettings(); }); });
    connect(commands.load, &QPushButton::clicked, this, [this] { guarded([this] { loadDefaults(); }); });
    connect(commands.deselect, &QPushButton::clicked, this, [this] { guarded([this] { deselectAll(); }); });
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    connect(m_account, &QLineEdit::editingFinished, this, [this] { guarded([this] { lookupAccount(); }); });
    connect(m_grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        // In the mark column these keys toggle the mark and are reported as handled, so the grid
        // does not act on them too. In other columns they are left to the grid.
        if (m_grid->col() == ColMark &&
            (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F12)) {
            toggleMark();
            handled = true;
        }
    });
    connect(m_grid, &Grid::keyPress, this, [this](int keyAscii) {
        // 27 is Escape, which must not start an edit. Other characters go to editLength, which
        // decides by column and mark whether they count.
        if (keyAscii != 27) editLength(keyAscii);
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_grid->col() == ColMark)
            toggleMark();
        else
            editLength(13);
    });
}

// Escape, the print frame's Event9 and the window's own close button all come through here, so the
// form's state is saved on each of these ways out.
void ConfigRegisterForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

// The keys handled here return without calling the base class, which would ignore the event and
// pass it on to the parent widget. F5, F6 and F7 each show or hide one group; hidden fields keep
// their values and options still reads them.
void ConfigRegisterForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        m_lengths->setVisible(!m_lengths->isVisible());
        return;
    case Qt::Key_F6:
        m_columns->setVisible(!m_columns->isVisible());
        // Runs both when the chooser is shown and when it is hidden, so the grid goes back to the
        // saved choice each time and marks not yet saved are dropped.
        guarded([this] { loadColumnGrid(); });
        return;
    case Qt::Key_F7:
        m_criteria->setVisible(!m_criteria->isVisible());
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Replaces the whole chooser with the given rows, under one heading row. The saved choice and the
// defaults both reach the grid through here.
void ConfigRegisterForm::setRows(const QList<ChooserRow> &rows)
{
    m_grid->clearCells();
    m_grid->setCols(5);
    m_grid->setFixedRows(1);
    // One row for the headings and one blank row at the end: 3 columns to choose give 5 grid rows,
    // with data in 1 to 3. With no columns at all there is still row 1 for the cursor set below.
    m_grid->setRows(int(rows.size()) + 2);
    const QStringList headings{QStringLiteral("Column Name"), QStringLiteral("Print Y/N"),
                               QStringLiteral("N means numeric/C means character"),
                               QStringLiteral("Print Length"), QStringLiteral("B for billhdma/Billuse")};
    const int widths[] = {1400, 1200, 0, 1200, 0};
    for (int c = 0; c < 5; ++c) {
        m_grid->setTextMatrix(0, c, headings.at(c));
        m_grid->setColWidth(c, widths[c]);
        // A width of 0 means hidden. The type and "B" columns are not shown, but their cells must
        // be filled because chooserRows reads them back when saving.
        m_grid->setColHidden(c, widths[c] == 0);
    }
    for (int i = 0; i < rows.size(); ++i) {
        const ChooserRow &r = rows.at(i);
        m_grid->setTextMatrix(i + 1, ColName, r.name);
        m_grid->setTextMatrix(i + 1, ColMark, r.mark);
        m_grid->setTextMatrix(i + 1, ColType, r.type);
        m_grid->setTextMatrix(i + 1, ColLength, r.length);
        m_grid->setTextMatrix(i + 1, ColHead, r.billHead ? QStringLiteral("B") : QString());
    }
    // Each column's name reads whole ("Education Cess" is wider than the width drawn for it).
    m_grid->widenToContents();
    m_grid->setCurrent(1, ColMark);
}

void ConfigRegisterForm::loadColumnGrid()
{
    setRows(loadChooserRows(m_tc));
}

// The reverse of setRows: grid row 1 becomes list entry 0, and "B" in the last column becomes
// billHead again. The marked and the unmarked rows are both returned.
QList<ChooserRow> ConfigRegisterForm::chooserRows() const
{
    // An edit still open in the grid is committed first, otherwise the width being typed would be
    // missing from the save or the printout.
    if (m_grid->activeEditor()) m_grid->commitEdit();
    QList<ChooserRow> rows;
    for (int r = 1; r < m_grid->rows(); ++r) {
        ChooserRow row{m_grid->textMatrix(r, ColName), m_grid->textMatrix(r, ColMark),
                       m_grid->textMatrix(r, ColType), m_grid->textMatrix(r, ColLength),
                       m_grid->textMatrix(r, ColHead) == QLatin1String("B")};
        // Drops the blank row that setRows keeps at the end, even if somebody has put a mark on
        // it.
        if (!row.name.trimmed().isEmpty()) rows << row;
    }
    return rows;
}

// Works on the grid's current row. A "*" is cleared and anything else becomes "*"; row 0 holds the
// headings and is left alone.
void ConfigRegisterForm::toggleMark()
{
    const int r = m_grid->row();
    if (r < 1) return;
    m_grid->setTextMatrix(
        r, ColMark, m_grid->textMatrix(r, ColMark) == QLatin1String("*") ? QString() : QStringLiteral("*"));
}

void ConfigRegisterForm::editLength(int keyAscii)
{
    const int r = m_grid->row();
    if (m_grid->col() != ColLength || r < 1) return;
    // Only a marked column takes a print length, so the mark has to be set before a width can be
    // typed.
    if (m_grid->textMatrix(r, ColMark) != QLatin1String("*")) return;
    passKeyToControl(m_grid, m_edit, keyAscii);
}

// Runs when the account box is left or Enter is pressed in it.
void ConfigRegisterForm::lookupAccount()
{
    if (m_account->text().trimmed().isEmpty()) return; // all accounts
    LookupRequest req;
    req.value = m_account->text().trimmed();
    req.table = QStringLiteral("client");
    req.listQuery = QStringLiteral("select code, name from client");
    req.sortColumn = QStringLiteral("name");
    req.wanted = {QStringLiteral("code"), QStringLiteral("name")};
    req.caption = QStringLiteral("Search form");
    const LookupResult r = showLookup(req);
    // Leaving the list with Escape, or getting no code from it, keeps the typed text as it stands,
    // and options passes that text on.
    if (!r.escaped && !r.code.isEmpty()) m_account->setText(r.code);
}

void ConfigRegisterForm::saveSettings()
{
    const Outcome saved = saveChooserRows(m_tc, chooserRows());
    showNotices(saved);
    // A refused save leaves the grid untouched, so the marks and widths are still there to
    // correct. Only after a save that was done is the grid read again from what was stored.
    if (!saved.done) return;
    msgBox(QStringLiteral("Settings has been saved...."), MsgButtons::Ok);
    loadColumnGrid();
}

void ConfigRegisterForm::loadDefaults()
{
    const ChooserReset reset = resetChooserRows(m_tc);
    showNotices(reset.outcome);
    // The rows come with the outcome of the reset, so no second read is needed. When the reset was
    // not done, the present choice stays on the form.
    if (reset.outcome.done) setRows(reset.rows);
}

// The button follows the check box: ticked, it clears the marks and sets the lengths to 0;
// unticked, it brings the saved choice back. Clearing changes the grid only, and nothing is stored
// until saveSettings.
void ConfigRegisterForm::deselectAll()
{
    if (!m_noneSelected->isChecked()) {
        loadColumnGrid();
        return;
    }
    for (int r = 1; r < m_grid->rows(); ++r) {
        if (m_grid->textMatrix(r, ColName).trimmed().isEmpty()) continue;
        m_grid->setTextMatrix(r, ColMark, QString());
        m_grid->setTextMatrix(r, ColLength, QStringLiteral("0"));
    }
}

// Takes a snapshot of the form in plain values, so the report code needs no widget. The texts are
// passed on as typed, without checking here that the account exists or that the period runs
// forwards.
ConfigRegisterOptions ConfigRegisterForm::options() const
{
    ConfigRegisterOptions o;
    o.tc = m_tc;
    o.caption = m_caption;
    o.from = m_from->value().date();
    o.to = m_to->value().date();
    o.account = m_account->text();
    o.taxWise = m_taxWise->isChecked();
    o.grouping = m_grouping->currentText();
    // Only "Yes" counts, so a summary box with nothing chosen means a full report.
    o.summary = m_summary->currentText() == QLatin1String("Yes");
    // Tested against "N" here and for wrapping, so any other text, a blank one included, leaves
    // the option on. The extra space below is the other way round: only "Y" or "y" turns it on.
    o.qtyDecimals = m_decimals->currentText() != QLatin1String("N");
    o.wrap = m_wrap->currentText() != QLatin1String("N");
    o.extraSpace = m_extra->text().toUpper() == QLatin1String("Y");
    o.basicCaption = m_basicCaption->text();
    o.netCaption = m_netCaption->text();
    // Widths are whole characters: "11" gives 11, and a fraction is cut off by the conversion to
    // int.
    const auto width = [](const QLineEdit *e) { return int(toNumber(e->text())); };
    // Passed by position and not by name, so this order must agree with that of the widths in
    // ConfigRegisterOptions; two swapped entries would still compile.
    o.widths = {width(m_date),        width(m_amount), width(m_billNo),      width(m_party),
                width(m_partyBillNo), width(m_qty),    width(m_taxCategory), width(m_taxAmount),
                width(m_saleAc),      width(m_basic)};
    o.chooser = chooserRows();
    return o;
}

void ConfigRegisterForm::PrintReport(QList<int> &args)
{
    // Checked before anything is built, because first() may not be called on an empty list. The
    // first entry is handed to sendRegisterReport along with the report.
    if (args.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("Subscript out of range"));
    RegisterReport rep = configRegisterReport(options());
    showNotices(sendRegisterReport(args.first(), rep));
}

} // namespace drav
