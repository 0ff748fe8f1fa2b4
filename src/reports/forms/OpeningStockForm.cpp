/*
 * Lists the opening stock on a chosen valuation basis, lets rates be typed in when the basis asks
 * for them, and prints the list. refresh() is the centre: the basis, the zero balance box, the
 * date range and the sort row all feed m_request or basis() and then call it to reload m_list and
 * redraw the grid. Item i of m_list is on grid row i + 2, and activateRow, commitRate and the key
 * handler depend on that offset. A committed rate is saved and patched into both m_list and the
 * grid without a reload.
 */
#include "reports/forms/OpeningStockForm.h"

#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "reports/engine/ReportRequest.h"
#include "reports/forms/StockFormKit.h"
#include "reports/forms/StockInHandForm.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// The column order is shared with the heading table in refresh() and the sort orders in
// activateRow, so the three must change together. OCols is the number of columns.
enum OpeningCol { OCode, OName, OBalance, ORate, OValue, OCols };

} // namespace

OpeningStockForm::OpeningStockForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmopstk"));
    setWindowTitle(QStringLiteral("Opening Stock Valuation"));
    auto *top = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Opening Stock  Valuation"), this);
    title->setObjectName(QStringLiteral("Label2"));
    top->addWidget(title);
    auto *row = new QHBoxLayout;
    m_basis = new QComboBox(this);
    m_basis->setObjectName(QStringLiteral("cmbbasis"));
    for (ValuationBasis b : allBases())
        m_basis->addItem(basisText(b));
    row->addWidget(m_basis);
    m_zero = new QCheckBox(QStringLiteral("Show Items  with  0 balance"), this);
    m_zero->setObjectName(QStringLiteral("Check1"));
    row->addWidget(m_zero);
    m_range = new DateBox(this);
    m_range->setObjectName(QStringLiteral("DTPicker1"));
    row->addWidget(m_range);
    auto *range = new QPushButton(QStringLiteral("Range"), this);
    range->setObjectName(QStringLiteral("range"));
    row->addWidget(range);
    m_asOnLabel = new QLabel(this);
    m_asOnLabel->setObjectName(QStringLiteral("tdate"));
    m_asOnLabel->hide();
    row->addWidget(m_asOnLabel);
    row->addStretch();
    top->addLayout(row);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    top->addWidget(m_grid, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total Value"), this));
    m_total = new QLineEdit(this);
    m_total->setObjectName(QStringLiteral("tvalue"));
    m_total->setReadOnly(true);
    bottom->addWidget(m_total);
    bottom->addStretch();
    auto *printButton = new QPushButton(QStringLiteral("&Print"), this);
    printButton->setObjectName(QStringLiteral("prncomm"));
    auto *previewButton = new QPushButton(QStringLiteral("Pre&view"), this);
    previewButton->setObjectName(QStringLiteral("prevcomm"));
    auto *exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("exitcomm"));
    bottom->addWidget(printButton);
    bottom->addWidget(previewButton);
    bottom->addWidget(exit);
    top->addLayout(bottom);
    // A child of the viewport, so it can lie over a grid cell; it stays hidden until startEdit is
    // called with it.
    m_editor = new NumberBox(m_grid->viewport());
    m_editor->setObjectName(QStringLiteral("zqtxtedit"));
    m_editor->setNumeric(true);
    m_editor->setDecimalPlaces(-1);
    m_editor->hide();
    resize(900, 600);
    new FormKeys(this);
    // Read once, so a changed setting shows in the next window opened. A setting of 3 gives
    // balances three decimals and 2 gives them two; rates and values have two either way.
    m_threeDecimals = toNumber(saleBillUnits()) > 2;
    m_range->setValue(QDate::currentDate());
    m_request.order = ItemListOrder::Name;

    m_grid->setCommitHandler([this](int r, int c, QWidget *) { return commitRate(r, c); });
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key == 13) {
            guarded([this] { activateRow(); });
            return;
        }
        // Keys below 32 are control characters and start no edit. Typing is accepted in the rate
        // column alone, and just while the basis is AskRate.
        if (key < 32 || m_grid->col() != ORate || basis() != ValuationBasis::AskRate) return;
        // Keeps the editor off the captions, the sort row and the empty bottom row. With 5 items,
        // rows 2 to 6 can be edited.
        if (m_grid->row() < 2 || m_grid->row() > m_list.rows.size() + 1) return;
        m_grid->startEdit(m_editor, key);
    });
    connect(m_grid, &Grid::dblClick, this, [this] { guarded([this] { activateRow(); }); });
    // Connected after the box was filled: the first addItem moves the current index from -1 to 0
    // and emits this signal, which would have run refresh() before the grid existed. The first
    // load is the explicit call below.
    connect(m_basis, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { refresh(); }); });
    connect(m_zero, &QCheckBox::clicked, this, [this] { guarded([this] { refresh(); }); });
    connect(range, &QPushButton::clicked, this, [this] { guarded([this] { applyRange(); }); });
    connect(printButton, &QPushButton::clicked, this, [this] { guarded([this] { print(false); }); });
    connect(previewButton, &QPushButton::clicked, this, [this] { guarded([this] { print(true); }); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    guarded([this] { refresh(); });
    m_basis->setFocus();
}

// The box was filled from allBases() in order, so its index is also the index there. An index
// outside the list, such as -1, falls back to LastPurchase.
ValuationBasis OpeningStockForm::basis() const
{
    return allBases().value(m_basis->currentIndex(), ValuationBasis::LastPurchase);
}

void OpeningStockForm::refresh()
{
    m_request.showZero = m_zero->isChecked();
    // The label has no text until applyRange sets it, and until then the list is read with a null
    // date whatever the picker shows. The text is tested too because isVisible() is false while
    // the window itself is not on screen.
    m_request.asOn =
        m_asOnLabel->isVisible() || !m_asOnLabel->text().isEmpty() ? m_range->value().date() : QDate();
    m_list = openingStock(basis(), m_request);
    // Row 1 is the sort row; the items follow and an empty row stays at the bottom.
    m_grid->setCols(OCols);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(1);
    // Captions, sort row, items and the empty last row: 5 items need 8 rows, numbered 0 to 7.
    m_grid->setRows(int(m_list.rows.size()) + 3);
    m_grid->clearCells();
    const struct {
        const char *head;
        int width;
    } cols[] = {
        {"Code", 1000}, {"Name", 4000}, {"Opening Balance", 2000}, {"Opening Rate", 2000}, {"Value", 2000}};
    for (int c = 0; c < OCols; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(cols[c].head));
        m_grid->setColWidth(c, cols[c].width);
        m_grid->setCellFontBold(0, c, true);
    }
    for (int i = 0; i < m_list.rows.size(); ++i) {
        const OpeningStockRow &r = m_list.rows.at(i);
        m_grid->setTextMatrix(i + 2, OCode, r.code);
        m_grid->setTextMatrix(i + 2, OName, r.name);
        m_grid->setTextMatrix(i + 2, OBalance, shownNumber(r.opbal, m_threeDecimals ? 3 : 2));
        m_grid->setTextMatrix(i + 2, ORate, shownNumber(r.rate, 2));
        m_grid->setTextMatrix(i + 2, OValue, shownNumber(r.value, 2));
    }
    m_total->setText(shownNumber(m_list.total, 2));
}

// The label is filled before refresh() because refresh() takes its text as the sign that a date
// applies. An invalid date changes nothing.
void OpeningStockForm::applyRange()
{
    const QDate d = m_range->value().date();
    if (!d.isValid()) return;
    m_asOnLabel->setText(fmtDate(d, QStringLiteral("dd/MMM/yyyy")));
    m_asOnLabel->show();
    refresh();
}

// Enter and a double click both come here. On the sort row the current column chooses the order
// and the list is reloaded; on an item row its ledger opens; anywhere else nothing happens.
void OpeningStockForm::activateRow()
{
    const int row = m_grid->row();
    if (row == 1) {
        const ItemListOrder orders[] = {ItemListOrder::Code, ItemListOrder::Name, ItemListOrder::Balance,
                                        ItemListOrder::None, ItemListOrder::None};
        // The clamp keeps the index inside the array even if the grid reports no column: -1
        // becomes 0, the code. The rate and value columns map to None.
        sortBy(m_request, orders[std::clamp(m_grid->col(), 0, OCols - 1)]);
        refresh();
        return;
    }
    if (row < 2 || row > m_list.rows.size() + 1) return;
    const OpeningStockRow &r = m_list.rows.at(row - 2);
    // Without an as-on date, a far future day stands for no upper limit.
    const QDate to = m_request.asOn.isValid() ? m_request.asOn : QDate(2099, 1, 1);
    openItemLedger(r.code, r.name, QDate(), to);
}

// Cells that hold no rate are accepted with nothing done. False is returned just for a text that
// readAskRate refuses, after its error has been shown.
bool OpeningStockForm::commitRate(int row, int col)
{
    if (col != ORate || row < 2 || row > m_list.rows.size() + 1) return true;
    const Result<double> rate = readAskRate(m_editor->text());
    if (!rate) {
        msgBox(rate.error(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    OpeningStockRow &r = m_list.rows[row - 2];
    // Set inside the guarded call once a new value has come back, so every earlier way out of it
    // leaves the row, the total and the grid untouched.
    bool saved = false;
    guarded([&] {
        const OpeningRateSave value = saveOpeningRate(r.code, *rate);
        showNotices(value.outcome);
        if (!value.value) return;
        saved = true;
        // The total moves by the difference, so this must come before r.value is overwritten. With
        // a total of 1000 and a value going from 200 to 250, the total becomes 1050.
        m_list.total += *value.value - r.value;
        r.rate = *rate;
        r.value = *value.value;
    });
    if (!saved) return true; // the refusal has been said; the row keeps what is stored
    m_grid->setTextMatrix(row, ORate, shownNumber(r.rate, 2));
    m_grid->setTextMatrix(row, OValue, shownNumber(r.value, 2));
    m_total->setText(shownNumber(m_list.total, 2));
    return true;
}

// Prints m_list as it stands, including rates committed since the last refresh, without reading
// the stock again. Print and preview differ just in the report kind.
void OpeningStockForm::print(bool preview)
{
    StockPrint p = openingStockPrint(m_list);
    showNotices(sendStockPrint(int(preview ? ReportKind::TextPreview : ReportKind::TextPrint), p,
                               QStringLiteral(" Sorry!!!!  No Data Found "), false));
}

} // namespace drav
