/*
 * Values the stock as on a date and lets the user search, reprice and print the result. The
 * options form collects date, group and basis and opens a valuation window through showStockValue.
 * That window's refresh() fills m_result, and the grid, the totals, the searches, the rate edits
 * and the print all work from it, with grid row r standing for entry r - 1. Changing the date or
 * the zero-balance box runs refresh() again, while a typed rate is saved through m_result and
 * redraws just its own row and the totals.
 */
#include "reports/forms/StockValuationForms.h"

#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/TypedSettings.h"
#include "reports/forms/StockInHandForm.h"
#include "reports/stock/StockReports.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/picklist/Lookup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace drav {

namespace {

const QString kDate = QStringLiteral("dd/MMM/yyyy");

// Grid columns in display order. The heading table in refresh() is indexed by these values, so
// both have to change together; VCols is the column count and has to stay last.
enum ValCol { VGrp = 0, VCode, VName, VQty, VSelected, VMaster, VRate, VValue, VStatus, VCols };

// Formats rates and values with showZero set, to the number of decimals the caller asks for.
QString fixed(double v, int decimals)
{
    AmountFormat f;
    f.showZero = true;
    f.decimals = decimals;
    return fmtAmount(v, f);
}

// Looks the setting up on each call, so a changed number of places shows the next time a row or
// the totals are filled.
int qtyPlaces()
{
    return int(toNumber(quantityDecimals()));
}

int ratePlaces()
{
    return int(toNumber(settingText(QStringLiteral("SYimrtdecim"))));
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog an auto-default button can be pressed by Enter; this turns that off.
    b->setAutoDefault(false);
    return b;
}

// The colour of the row the code search finds.
const QColor kFoundColor(242, 234, 225);

// The first data row after `from` (wrapping round to row 1 and ending with `from` itself) whose text in `col`
// begins with `text`, letters compared without regard to case; 0 when none.
int nextRowStartingWith(const Grid &grid, int col, int from, int lastRow, const QString &text)
{
    // Has to come before the next lines: std::clamp needs its lower bound to be no greater than
    // the upper one, and the modulo below would divide by zero on an empty list.
    if (lastRow < 1) return 0;
    // The heading row 0 counts as row 1, so a search from there tries row 2 first and row 1 last.
    const int start = std::clamp(from, 1, lastRow);
    for (int i = 1; i <= lastRow; ++i) {
        // With lastRow 5 and start 3 the rows come out as 4, 5, 1, 2, 3: for i = 1, (2 + 1) % 5 +
        // 1 = 4, and for i = 3, (2 + 3) % 5 + 1 = 1. The starting row is tried last, so it is
        // found when it is the sole match.
        const int r = (start - 1 + i) % lastRow + 1;
        if (grid.textMatrix(r, col).startsWith(text, Qt::CaseInsensitive)) return r;
    }
    return 0;
}

// The names serve as object names, as keys of m_widthBoxes and as the keys under which PrintReport
// hands the widths to the report, so renaming one here affects all three.
const struct {
    const char *name;
    const char *label;
    const char *initial;
} kWidths[] = {{"zqcode", "Code", "10"}, {"zqName", "Name", "25"},  {"zqBalance", "Balance", "12"},
               {"zqRate", "Rate", "10"}, {"zqAmt", "Amount", "14"}, {"zqRst", "Rate Status", "7"}};

} // namespace

// The constructor already runs the valuation, so any message it raises comes before the window is
// shown. The form deletes itself on close, so the returned pointer is good just until then.
StockValuationForm *showStockValue(const QDate &asOn, const QString &basis, const QString &group)
{
    auto *w = new StockValuationForm(asOn, basis, group);
    showStockWindow(w);
    return w;
}

// Closing hides the window, which takes the focus from the search box: its check must not run on a form
// that is half gone.
StockValuationForm::~StockValuationForm()
{
    // This body runs before the QWidget destructor deletes the children, so m_searchCode still
    // exists here. The editingFinished handler was connected with this form as its context, which
    // is why disconnecting by receiver removes it.
    m_searchCode->disconnect(this);
}

// The basis arrives as display text and is parsed once. Text that parses to nothing leaves m_basis
// empty, which refresh() reports; the text itself is kept for the print heading.
StockValuationForm::StockValuationForm(const QDate &asOn, const QString &basis, const QString &group,
                                       QWidget *parent)
    : QWidget(parent), m_asOn(asOn), m_basisText(basis), m_basis(parseBasis(basis)), m_group(group)
{
    setObjectName(QStringLiteral("sinvalue"));
    setWindowTitle(QStringLiteral("Stock  Valuation"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Stock  Valuation"), this);
    title->setObjectName(QStringLiteral("Label2"));
    head->addWidget(title);
    head->addWidget(new QLabel(QStringLiteral("Range"), this));
    m_dateLabel = new QLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("tdate"));
    head->addWidget(m_dateLabel);
    head->addStretch();
    top->addLayout(head);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    top->addWidget(m_grid, 1);
    auto *foot = new QHBoxLayout;
    m_zero = new QCheckBox(QStringLiteral("Show Items  with  0 balance"), this);
    m_zero->setObjectName(QStringLiteral("Check1"));
    foot->addWidget(m_zero);
    foot->addWidget(new QLabel(QStringLiteral("Total Value"), this));
    m_total = new QLineEdit(this);
    m_total->setObjectName(QStringLiteral("tvalue"));
    m_total->setReadOnly(true);
    foot->addWidget(m_total);
    foot->addWidget(new QLabel(QStringLiteral("Total Qty"), this));
    m_totalQty = new QLineEdit(this);
    m_totalQty->setObjectName(QStringLiteral("lbltotQty"));
    m_totalQty->setReadOnly(true);
    foot->addWidget(m_totalQty);
    m_changeDate = button(QStringLiteral("Command1"), QStringLiteral("Change  Date"), this);
    foot->addWidget(m_changeDate);
    foot->addWidget(new QLabel(QStringLiteral("F5: Adjust Widths"), this));
    top->addLayout(foot);
    auto *searchRow = new QHBoxLayout;
    auto *f7 = new QLabel(QStringLiteral("F7: To Search"), this);
    f7->setObjectName(QStringLiteral("Label10"));
    searchRow->addWidget(f7);
    m_searchLink = new QLabel(QStringLiteral("Want To Search, Click Here"), this);
    m_searchLink->setObjectName(QStringLiteral("lblSearch"));
    m_searchLink->setCursor(Qt::PointingHandCursor);
    searchRow->addWidget(m_searchLink);
    m_nameSearch = new QLabel(this);
    m_nameSearch->setObjectName(QStringLiteral("lblsrch"));
    searchRow->addWidget(m_nameSearch);
    searchRow->addStretch();
    top->addLayout(searchRow);

    m_searchFrame = new QGroupBox(QStringLiteral("Search"), this);
    m_searchFrame->setObjectName(QStringLiteral("SearchFrame"));
    auto *sl = new QHBoxLayout(m_searchFrame);
    auto *codeLabel = new QLabel(QStringLiteral("Item Code"), m_searchFrame);
    codeLabel->setObjectName(QStringLiteral("Label11"));
    sl->addWidget(codeLabel);
    m_searchCode = new QLineEdit(m_searchFrame);
    m_searchCode->setObjectName(QStringLiteral("txtsearchcode"));
    sl->addWidget(m_searchCode);
    m_searchName = new QLabel(m_searchFrame);
    m_searchName->setObjectName(QStringLiteral("lblSearchItemName"));
    sl->addWidget(m_searchName, 1);
    m_searchButton = button(QStringLiteral("cmdSearch"), QStringLiteral("Search"), m_searchFrame);
    sl->addWidget(m_searchButton);
    m_hideButton = button(QStringLiteral("Hide"), QStringLiteral("Hide"), m_searchFrame);
    sl->addWidget(m_hideButton);
    m_searchFrame->hide();
    top->addWidget(m_searchFrame);

    m_widths = new QGroupBox(QStringLiteral("AdjustWidth"), this);
    m_widths->setObjectName(QStringLiteral("AdjustWidthFrame"));
    auto *wl = new QHBoxLayout(m_widths);
    for (const auto &w : kWidths) {
        wl->addWidget(new QLabel(QString::fromLatin1(w.label), m_widths));
        QLineEdit *e = columnWidthBox(m_widths, QString::fromLatin1(w.initial));
        e->setObjectName(QString::fromLatin1(w.name));
        e->setMaximumWidth(50);
        wl->addWidget(e);
        m_widthBoxes.insert(e->objectName(), e);
    }
    m_widths->hide();
    top->addWidget(m_widths);
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    top->addWidget(m_print);
    // A child of the viewport, so it can lie over the cells of the grid. It stays hidden until a
    // key press in the rate column starts an edit.
    m_editor = new NumberBox(m_grid->viewport());
    m_editor->setObjectName(QStringLiteral("zqtxtedit"));
    m_editor->setNumeric(true);
    m_editor->setDecimalPlaces(-1);
    m_editor->hide();
    resize(900, 640);
    new FormKeys(this);
    // Runs after the last control is made, the rate editor included, so F5 and F7 also work from
    // inside an edit.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Follows the filling of the width boxes, so what it loads replaces the defaults from kWidths
    // and not the other way round.
    loadTags(this, QStringLiteral("zq"));

    // The handler's result tells the grid whether the edit may end; commitRate returns false to
    // hold the user at a rate that could not be read.
    m_grid->setCommitHandler([this](int row, int col, QWidget *) { return commitRate(row, col); });
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        nameSearchKey(key);
        // Control codes below 32 never open the editor. An empty m_basis compares unequal to
        // AskRate, so rates cannot be edited without a valid basis either.
        if (key < 32 || m_grid->col() != VRate || m_basis != ValuationBasis::AskRate) return;
        // An empty valuation still has a blank row 1 in the grid. Here 1 > 0 holds, so that row
        // cannot be edited.
        if (m_grid->row() < 1 || m_grid->row() > m_result.rows.size()) return;
        m_grid->startEdit(m_editor, key);
    });
    connect(m_grid, &Grid::dblClick, this, [this] {
        const int row = m_grid->row();
        // Leaves out the heading and the blank row of an empty valuation, neither of which has an
        // entry in m_result.
        if (row < 1 || row > m_result.rows.size()) return;
        const ValuationRow &r = m_result.rows.at(row - 1);
        guarded([&] {
            // The ledger opens on a period from the date held in this setting up to the valuation
            // date.
            const QDate from = toDateTime(settingText(QStringLiteral("sylmfnyrst"))).date();
            openItemLedger(r.icode, r.name, from, m_asOn);
        });
    });
    // A cell left loses the colour of a found row.
    connect(m_grid, &Grid::leaveCell, this, [this] {
        // Row 0 is skipped so that the heading keeps its own colour.
        if (m_grid->row() >= 1) m_grid->setCellBackColor(m_grid->row(), m_grid->col(), Qt::white);
    });
    connect(m_searchButton, &QPushButton::clicked, this, [this] { guarded([this] { searchCode(); }); });
    connect(m_hideButton, &QPushButton::clicked, this, &StockValuationForm::hideSearchFrame);
    // A typed code is confirmed from the item list.
    connect(m_searchCode, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the box merely loses the focus, so a blank box has to
        // return here or leaving it would open the item list.
        if (m_searchCode->text().trimmed().isEmpty()) return;
        guarded([this] {
            LookupRequest req;
            req.value = m_searchCode->text();
            req.table = QStringLiteral("item");
            req.listQuery = QStringLiteral("select * from item");
            req.sortColumn = QStringLiteral("Code");
            req.wanted = {QStringLiteral("Code"), QStringLiteral("Name")};
            req.caption = QStringLiteral("Search form");
            const LookupResult r = showLookup(req);
            // No code came back from the list, so the typed text and the name beside it stay as
            // they were.
            if (r.code.isEmpty()) return;
            m_searchCode->setText(r.code);
            m_searchName->setText(getCodeField(r.code, QStringLiteral("item"), QStringLiteral("name")));
        });
    });
    // clicked comes from the user's own action and not from setChecked, so ticking the box from
    // code does not start a valuation.
    connect(m_zero, &QCheckBox::clicked, this, [this] { guarded([this] { refresh(); }); });
    connect(m_changeDate, &QPushButton::clicked, this, [this] { guarded([this] { changeDate(); }); });
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    // Comes last because refresh() uses the grid, the total boxes and the checkbox built above.
    guarded([this] { refresh(); });
}

// Revalues the stock and rebuilds the whole grid. The headings are laid out before the basis is
// checked, so a wrong basis still leaves a proper, empty table.
void StockValuationForm::refresh()
{
    m_dateLabel->setText(fmtDate(m_asOn, kDate));
    m_grid->setCols(VCols);
    m_grid->setFixedRows(1);
    m_grid->setRows(2);
    m_grid->clearCells();
    // In the order of ValCol. Width 0 keeps the selected and master rates out of sight, though
    // fillRow still writes them.
    const struct {
        const char *head;
        int width;
    } cols[] = {{"Item Group", 1200}, {"Code", 1400},       {"Name", 3500},
                {"Quantity", 1500},   {"Selected Rate", 0}, {"Master Rate", 0},
                {"Rate", 1500},       {"Value", 1500},      {"RST.", 500}};
    for (int c = 0; c < VCols; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(cols[c].head));
        m_grid->setColWidth(c, cols[c].width);
        m_grid->setCellFontBold(0, c, true);
    }
    // Has to return before *m_basis is read, since dereferencing an empty optional is undefined.
    // The basis never changes after construction, so such a window keeps an empty m_result.
    if (!m_basis) {
        msgBox(QStringLiteral("Please select a valid valuation basis"), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    m_result =
        valuateStock({.asOn = m_asOn, .basis = *m_basis, .group = m_group, .showZero = m_zero->isChecked()});
    // Redrawing is off while the rows are filled and merged, and goes on again before the shading.
    m_grid->setRedraw(false);
    // 0 rows give 2 grid rows, heading and blank; 40 rows give 41.
    m_grid->setRows(1 + std::max<int>(1, int(m_result.rows.size())));
    for (int i = 0; i < m_result.rows.size(); ++i)
        fillRow(i + 1);
    m_grid->setMergeCells(true);
    m_grid->setMergeCol(VGrp, true);
    m_grid->setRedraw(true);
    // Larger tables go unshaded. The count includes the heading: 498 items make 499 rows and are
    // shaded, 499 items make 500 and are not.
    if (m_grid->rows() < 500) shadeGridRows(*m_grid, false);
    showTotals();
    if (!m_result.rows.isEmpty()) {
        // Starts on the first name, so typing searches from there. An empty valuation leaves the
        // current cell and the focus alone.
        m_grid->setCurrent(1, VName);
        setFocusIfEnabled(m_grid);
    }
}

// Writes one entry of m_result into its grid row. The row has to lie between 1 and the number of
// entries, because QList::at does not accept an index outside the list; callers check this first.
void StockValuationForm::fillRow(int row)
{
    const ValuationRow &r = m_result.rows.at(row - 1);
    m_grid->setTextMatrix(row, VGrp, r.grp);
    m_grid->setTextMatrix(row, VCode, r.icode);
    m_grid->setTextMatrix(row, VName, r.name);
    m_grid->setTextMatrix(row, VQty, quantityText(r.qty, qtyPlaces()));
    // A selected rate of 0 or less shows as blank, not as a number.
    m_grid->setTextMatrix(row, VSelected, r.selectedRate > 0 ? plainNumber(r.selectedRate) : QString());
    m_grid->setTextMatrix(row, VMaster, plainNumber(r.masterRate));
    m_grid->setTextMatrix(row, VRate, fixed(r.rate, ratePlaces()));
    m_grid->setTextMatrix(row, VValue, fixed(r.value, 2));
    // The star marks a rate taken from the item master.
    m_grid->setTextMatrix(row, VStatus, r.fromMaster ? QStringLiteral("*") : QString());
}

// Shows the sums held in m_result without adding up the grid. With no rows the boxes go blank
// instead of showing a zero.
void StockValuationForm::showTotals()
{
    if (m_result.rows.isEmpty()) {
        m_total->clear();
        m_totalQty->clear();
        return;
    }
    m_total->setText(fixed(m_result.totalValue, 2));
    m_totalQty->setText(quantityText(m_result.totalQty, qtyPlaces()));
}

// Saves a rate typed into the grid. It returns true when the edit may end, which covers cells that
// hold no rate, and false when the text is not a usable rate, so the user can correct it.
bool StockValuationForm::commitRate(int row, int col)
{
    if (col != VRate || row < 1 || row > m_result.rows.size()) return true;
    // A return inside the lambda leaves just the lambda, so this flag carries the verdict out to
    // the caller.
    bool keep = false;
    guarded([&] {
        const Result<double> rate = readAskRate(m_editor->text());
        if (!rate) {
            msgBox(rate.error(), MsgButtons::Ok, MsgIcon::Exclamation);
            keep = true;
            return;
        }
        // Works on m_result itself, so the row and the totals can be redrawn from it without a new
        // valuation. If the save is not done, the notices are shown and the grid text is left
        // alone.
        const Outcome saved = saveAskRate(m_result, row - 1, *rate);
        showNotices(saved);
        if (saved.done) {
            fillRow(row);
            showTotals();
        }
    });
    return !keep;
}

void StockValuationForm::paintRow(int row, const QColor &color)
{
    for (int c = 0; c < m_grid->cols(); ++c)
        m_grid->setCellBackColor(row, c, color);
}

void StockValuationForm::showSearchFrame()
{
    m_searchFrame->show();
    setFocusIfEnabled(m_searchCode);
}

void StockValuationForm::hideSearchFrame()
{
    // Cleared before the frame is hidden: hiding takes the focus from the box, and its
    // editingFinished handler then finds no text and opens no list.
    m_searchCode->clear();
    m_searchName->clear();
    m_searchFrame->hide();
    setFocusIfEnabled(m_grid);
}

// Finds an item by its whole code, unlike the name search, which matches beginnings. Case and
// outer spaces are ignored, so "ab12 " finds "AB12". The first match wins, and a blank box skips
// the loop and ends in the message.
void StockValuationForm::searchCode()
{
    const int lastRow = int(m_result.rows.size());
    // Takes the colour off the whole current row, where an earlier search may have left it; the
    // leaveCell handler whitens a single cell.
    if (m_grid->row() >= 1 && m_grid->row() <= lastRow) paintRow(m_grid->row(), Qt::white);
    const QString wanted = m_searchCode->text().trimmed().toUpper();
    for (int r = 1; r <= lastRow && !wanted.isEmpty(); ++r) {
        if (m_grid->textMatrix(r, VCode).trimmed().toUpper() != wanted) continue;
        // The move comes before the painting, because the handler for a cell being left paints it
        // white and could otherwise spoil the row when the same code is searched twice.
        m_grid->setCurrent(r, VName);
        paintRow(r, kFoundColor);
        setFocusIfEnabled(m_grid);
        if (r > 1) m_grid->setTopRow(r);
        return;
    }
    msgBox(
        QStringLiteral("Sorry! The Searched Item Code Does not exist. Please Check the Item Code and Retry."),
        MsgButtons::Ok, MsgIcon::Information);
}

// Builds up a name prefix in the m_nameSearch label from the keys typed in the grid and moves to a
// row whose name begins with it.
void StockValuationForm::nameSearchKey(int keyAscii)
{
    QString text;
    if (keyAscii == 8) {
        const QString now = m_nameSearch->text();
        // Backspace takes off the last letter: "PEN" becomes "PE", and "P" becomes empty. The
        // shorter text is stored at once, before the search.
        m_nameSearch->setText(now.size() < 2 ? QString() : now.left(now.size() - 1));
        text = m_nameSearch->text();
    } else if (keyAscii >= 32) {
        // Held in a local until a row is found. With "PE" in the label and no name beginning with
        // "PEX", typing X changes neither the label nor the row.
        text = m_nameSearch->text() + QChar(keyAscii);
    } else {
        return; // Enter, Esc and the like move or close; they search nothing
    }
    // A blank prefix would match every row. This also means that a space typed first is not
    // stored.
    if (text.trimmed().isEmpty()) return;
    const int lastRow = int(m_result.rows.size());
    // The search begins after the current row. With names PEN in row 1 and PENCIL in row 2, typing
    // P on row 1 moves to row 2, and E then wraps back to row 1.
    const int r = nextRowStartingWith(*m_grid, VName, m_grid->row(), lastRow, text);
    if (r == 0) return;
    m_nameSearch->setText(text);
    m_grid->setRow(r);
    if (r > 1 && r < lastRow) m_grid->setTopRow(r);
}

void StockValuationForm::changeDate()
{
    // Escape leaves the date as it was.
    const std::optional<QDate> d = askClosingDate(this);
    if (!d) return;
    // Group, basis and the zero-balance choice stay as they are; just the date changes before the
    // new valuation.
    m_asOn = *d;
    refresh();
}

// Prints m_result as it stands, with any rates saved in the grid, and does not value the stock
// again. The widths go along as typed text, read from the boxes at this moment.
void StockValuationForm::PrintReport(QList<int> &options)
{
    if (options.isEmpty()) return;
    guarded([&] {
        WidthTexts widths;
        for (auto it = m_widthBoxes.cbegin(); it != m_widthBoxes.cend(); ++it)
            widths.insert(it.key(), it.value()->text());
        StockPrint p = stockValuationReport(m_result, m_asOn, m_basisText, widths);
        showNotices(sendStockPrint(options.first(), p, QStringLiteral(" Sorry!!!!  No Data Found "), false));
    });
}

bool StockValuationForm::eventFilter(QObject *watched, QEvent *event)
{
    // A QLabel has no clicked signal, so the search link is served by catching the mouse release
    // here.
    if (watched == m_searchLink && event->type() == QEvent::MouseButtonRelease) {
        showSearchFrame();
        return true;
    }
    // F5 and F7 are caught before the watched control sees them, and returning true ends their
    // handling. F7 just opens the search frame; F5 shows or hides the widths.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F7) {
        showSearchFrame();
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5) {
        m_widths->setVisible(!m_widths->isVisible());
        if (m_widths->isVisible()) setFocusIfEnabled(m_widthBoxes.value(QStringLiteral("zqcode")));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StockValuationForm::closeEvent(QCloseEvent *event)
{
    // The form is deleted after an accepted close, so the state of its controls has to be saved
    // here while they still exist.
    saveTags(this);
    QWidget::closeEvent(event);
}

StockValuationOptionsForm::StockValuationOptionsForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sinformval"));
    setWindowTitle(QStringLiteral("Stock Valuation"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *g = new QGridLayout(this);
    auto *title = new QLabel(QStringLiteral(" Stock Valuation"), this);
    title->setObjectName(QStringLiteral("Label1"));
    g->addWidget(title, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Date Upto ::"), this), 1, 0);
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("sdate"));
    m_date->setValue(QDate::currentDate());
    g->addWidget(m_date, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Group         ::"), this), 2, 0);
    m_group = new QLineEdit(this);
    m_group->setObjectName(QStringLiteral("txtgrp"));
    g->addWidget(m_group, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Select       ::"), this), 3, 0);
    m_basis = new QComboBox(this);
    m_basis->setObjectName(QStringLiteral("Combo1"));
    // The chosen text is all that goes on to the valuation window, where parseBasis turns it back
    // into a basis, so basisText and parseBasis have to agree.
    for (ValuationBasis b : allBases())
        m_basis->addItem(basisText(b));
    g->addWidget(m_basis, 3, 1);
    auto *previewButton = button(QStringLiteral("Command1"), QStringLiteral("Preview"), this);
    auto *exitButton = button(QStringLiteral("Command2"), QStringLiteral("Exit"), this);
    auto *row = new QHBoxLayout;
    row->addWidget(previewButton);
    row->addWidget(exitButton);
    g->addLayout(row, 4, 0, 1, 2);
    new FormKeys(this);
    loadTags(this);
    // Set after loadTags, so the form opens on the first basis whatever that call selected.
    m_basis->setCurrentIndex(0);
    connect(previewButton, &QPushButton::clicked, this, [this] { guarded([this] { preview(); }); });
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    // A typed group is confirmed from the group list.
    connect(m_group, &QLineEdit::editingFinished, this, [this] {
        // A blank group is allowed: it opens no list and goes on to the valuation as it is.
        if (m_group->text().trimmed().isEmpty()) return;
        guarded([this] {
            LookupRequest req;
            req.value = m_group->text();
            req.table = QStringLiteral("igroup");
            req.listQuery = QStringLiteral("select * from igroup");
            req.sortColumn = QStringLiteral("code");
            req.wanted = {QStringLiteral("code"), QStringLiteral("name")};
            req.caption = QStringLiteral("Search form");
            const LookupResult r = showLookup(req);
            // Without a code from the list, the typed group stays in the box.
            if (!r.code.isEmpty()) m_group->setText(r.code);
        });
    });
    m_date->setFocus();
}

// Opens a new valuation window on each call. That window keeps its own date, basis and group, so
// later changes here do not reach it, and this form stays open for another choice.
void StockValuationOptionsForm::preview()
{
    showStockValue(m_date->value().date(), m_basis->currentText(), m_group->text());
}

void StockValuationOptionsForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

} // namespace drav
