/*
 * Two repair windows, one that removes the lines found by listOrphanLines and one that recomputes
 * gross totals of bills over a period. In the first, loadData() fills m_lines and the grid
 * together, selectDeselect() sets marks, and the delete methods ask, delete and load again. Grid
 * row r stands for m_lines entry r - kFirstRow, so the grid must not be sorted or filtered on its
 * own. The second has no list: updateBills() passes the two dates on and shows a label while it
 * works.
 */
#include "admin/forms/LineRepairForms.h"

#include "admin/forms/FormButtons.h"
#include "admin/forms/PeriodBoxes.h"
#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

const QColor kMarked(255, 0, 255);
constexpr int kFirstRow = 2; // row 1 is an empty row of no height under the headings

// Sets showZero so that a zero rate or amount is formatted as a figure too.
QString amountText(double value)
{
    AmountFormat f;
    f.showZero = true;
    return fmtAmount(value, f);
}

} // namespace

RemoveTransactionItemForm::RemoveTransactionItemForm(Connection &conn, QWidget *parent)
    : QWidget(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("frmRemoveTransactionItem"));
    setWindowTitle(QStringLiteral("Remove Items from Transaction"));
    auto *top = new QVBoxLayout(this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid);
    auto *row = new QHBoxLayout;
    row->addStretch();
    m_deleteSelected = enterButton("cmdDeleteSelData", "&Delete Select Data", this);
    m_deleteAll = enterButton("cmdSelectAll", "Delete &All", this);
    auto *close = enterButton("cmdClose", "&Close", this);
    for (QPushButton *b : {m_deleteSelected, m_deleteAll, close})
        row->addWidget(b);
    top->addLayout(row);
    resize(900, 560);
    new FormKeys(this);
    connect(m_deleteSelected, &QPushButton::clicked, this, [this] { guarded([this] { deleteSelected(); }); });
    connect(m_deleteAll, &QPushButton::clicked, this, [this] { guarded([this] { deleteAll(); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_grid, &Grid::dblClick, this, &RemoveTransactionItemForm::selectDeselect);
    // Enter, key 13, does the same as a double click on the current cell.
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key == 13) selectDeselect();
    });
    // Loaded as part of construction, so the list is there when the window first appears.
    guarded([this] { loadData(); });
    m_grid->setFocus();
}

// Called at the start and after each deletion. The wait cursor is an override that Qt stacks, so
// every way out has to restore it once.
void RemoveTransactionItemForm::loadData()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_lines.clear();
    try {
        m_lines = listOrphanLines(m_conn);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        // m_lines is already empty here. Cutting the grid to its two top rows keeps the pair in
        // step: hasData() turns false, and no old row can be marked and then looked up in an empty
        // list.
        m_grid->setRows(kFirstRow);
        throw;
    }
    m_grid->setRedraw(false);
    m_grid->setCols(Cols);
    // Three lines make 5 rows, and row 4 is then m_lines entry 2.
    m_grid->setRows(kFirstRow + int(m_lines.size()));
    m_grid->setFixedRows(1);
    const char *heads[] = {"Code", "Description", "Bill NO", "Date", "Rate", "Qty", "Amt", "TC Name"};
    const int widths[] = {1200, 2000, 1200, 1200, 1200, 1100, 1100, 2000};
    // heads and widths are indexed by column number up to TcNameCol, so a column added before it
    // needs an entry in both, at the same place.
    for (int c = 0; c <= TcNameCol; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        m_grid->setColWidth(c, widths[c]);
    }
    m_grid->setRowHeight(1, 0);
    int r = kFirstRow;
    for (const OrphanLine &l : std::as_const(m_lines)) {
        m_grid->setTextMatrix(r, CodeCol, l.icode);
        m_grid->setTextMatrix(r, DescCol, l.description);
        m_grid->setTextMatrix(r, BillCol, l.billNo);
        m_grid->setTextMatrix(r, DateCol, fmtDate(l.date, QStringLiteral("dd/MMM/yyyy")));
        m_grid->setTextMatrix(r, RateCol, amountText(l.rate));
        m_grid->setTextMatrix(r, QtyCol, QString::number(l.qty));
        m_grid->setTextMatrix(r, AmtCol, amountText(l.amount));
        m_grid->setTextMatrix(r, TcNameCol, l.tcName);
        m_grid->setTextMatrix(r, TcCol, l.tc);
        ++r;
    }
    // Neighbouring rows with the same code appear as one cell in the code column, which is why
    // choosing that cell acts on the whole run.
    m_grid->setMergeCells(true);
    m_grid->setMergeCol(CodeCol, true);
    // With no lines there is no row to stand on, so the cursor is left alone.
    if (m_grid->rows() > kFirstRow) m_grid->setCurrent(kFirstRow, CodeCol);
    m_grid->setRedraw(true);
    QApplication::restoreOverrideCursor();
}

bool RemoveTransactionItemForm::hasData() const
{
    return m_grid->rows() > kFirstRow;
}

bool RemoveTransactionItemForm::isMarked(int row) const
{
    return !m_grid->textMatrix(row, MarkCol).trimmed().isEmpty();
}

// The star in MarkCol is the mark itself, and isMarked() reads nothing else; the colour only shows
// it. Both are set here so that they agree.
void RemoveTransactionItemForm::setMark(int row, bool marked)
{
    m_grid->setTextMatrix(row, MarkCol, marked ? QStringLiteral("*") : QString());
    for (int c = 0; c < Cols; ++c)
        m_grid->setCellForeColor(row, c, marked ? kMarked : QColor(Qt::black));
}

// On the code the whole run of that code follows its first row's opposite; elsewhere the row alone.
void RemoveTransactionItemForm::selectDeselect()
{
    int row = m_grid->row();
    if (row < kFirstRow || row >= m_grid->rows()) return;
    if (m_grid->col() != CodeCol) {
        setMark(row, !isMarked(row));
        // Moves to the code column, so pressing Enter again acts on the whole run of the code and
        // not on this row alone.
        m_grid->setCurrent(row, CodeCol);
        return;
    }
    const QString code = m_grid->textMatrix(row, CodeCol);
    // Goes back to the first row of the run. With codes A, B, B, B in rows 2 to 5 and the cursor
    // on row 5, it stops at row 3; if that row is unmarked, rows 3 to 5 all become marked,
    // whatever 4 and 5 were. Only neighbours are compared, so the same code further away is not
    // touched.
    while (row > kFirstRow && m_grid->textMatrix(row - 1, CodeCol) == code)
        --row;
    const bool mark = !isMarked(row);
    while (row < m_grid->rows() && m_grid->textMatrix(row, CodeCol) == code)
        setMark(row++, mark);
    // The loop has left row just below the run, so repeated presses walk from code to code; after
    // the last run it is one past the end and is pulled back to the last row.
    m_grid->setCurrent(std::min(row, m_grid->rows() - 1), CodeCol);
}

// Collects the marked lines from m_lines, not from the cell texts, so the full records go to
// deleteOrphanLines and not their formatted figures.
void RemoveTransactionItemForm::deleteSelected()
{
    if (!hasData()) {
        msgBox(QStringLiteral("No data to delete."), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    QList<OrphanLine> marked;
    // A blank code is never deleted from a mark: only Delete All takes those rows.
    for (int r = kFirstRow; r < m_grid->rows(); ++r)
        if (isMarked(r) && !m_grid->textMatrix(r, CodeCol).trimmed().isEmpty())
            marked.append(m_lines.at(r - kFirstRow));
    if (marked.isEmpty()) {
        msgBox(QStringLiteral("No row is marked."), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    if (msgBox(QStringLiteral("Do you want to delete selected records?"), MsgButtons::YesNo, Answer::No,
               MsgIcon::Question) != Answer::Yes)
        return;
    try {
        deleteOrphanLines(m_conn, marked);
    } catch (const AppError &e) {
        // Returns without loading again, so the rows and their marks stay on screen for another
        // try.
        msgBox(e.message() + QStringLiteral("\nError while deleting selected records."), MsgButtons::Ok,
               MsgIcon::Critical);
        return;
    }
    loadData();
    msgBox(QStringLiteral("Selected records successfully deleted."), MsgButtons::Ok, MsgIcon::Information);
}

// Marks play no part here: only the connection is passed on, and rows with a blank code go too.
void RemoveTransactionItemForm::deleteAll()
{
    if (!hasData()) {
        msgBox(QStringLiteral("No data to delete."), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    if (msgBox(QStringLiteral("Do you want to delete all displayed records?"), MsgButtons::YesNo, Answer::No,
               MsgIcon::Question) != Answer::Yes)
        return;
    try {
        deleteAllOrphanLines(m_conn);
    } catch (const AppError &e) {
        msgBox(e.message() + QStringLiteral("\nError while deleting all records."), MsgButtons::Ok,
               MsgIcon::Critical);
        return;
    }
    loadData();
    msgBox(QStringLiteral("All records successfully deleted."), MsgButtons::Ok, MsgIcon::Information);
}

GrossTotalForm::GrossTotalForm(Connection &conn, QWidget *parent) : QWidget(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("frmupdateGrossTotalinBill"));
    setWindowTitle(QStringLiteral("Update Gross Total in Bills"));
    auto *top = new QVBoxLayout(this);
    auto *period = new QHBoxLayout;
    const PeriodBoxes boxes =
        addLabelledPeriod(this, this, period, QStringLiteral("fdate"), QStringLiteral("tdate"));
    m_from = boxes.from;
    m_to = boxes.to;
    top->addLayout(period);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblupdatestat"));
    m_status->hide();
    top->addWidget(m_status);
    auto *row = new QHBoxLayout;
    m_update = enterButton("cmdUpdateBill", "Update Bills for Gross Amount", this);
    auto *exit = enterButton("cmdExit", "E&xit", this);
    row->addWidget(m_update);
    row->addWidget(exit);
    top->addLayout(row);
    new FormKeys(this);
    connect(m_update, &QPushButton::clicked, this, [this] { guarded([this] { updateBills(); }); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    m_from->setFocus();
}

void GrossTotalForm::updateBills()
{
    m_status->setText(QStringLiteral("Working..."));
    m_status->show();
    // The update below blocks the event loop, so the label has to be painted now. User input is
    // held back, or a second click on the button could start another update inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        updateGrossTotals(m_conn, m_from->value().date(), m_to->value().date());
    } catch (...) {
        // The label is hidden on failure as well, then the error goes on to the caller; otherwise
        // "Working..." would stay on screen.
        m_status->hide();
        throw;
    }
    m_status->hide();
}

} // namespace drav
