/*
 * Shows the pending order lines of one vendor in a grid and returns those the user marked. The
 * constructor loads the lines once and writes them in list order, so grid row r belongs to
 * m_lines[r - 1]; accept() depends on this when it turns marks into orders, and sorting the grid
 * alone would break it. A mark is kept in the grid's Mark column and nowhere else. Buttons,
 * keyPressEvent and the event filter lead to the same marking and accepting methods.
 */
#include "purchase/forms/PendingOrderPicker.h"

#include "core/format/NumberFormat.h"
#include "ui/KeyRoad.h"
#include "ui/grid/Grid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// The numbers also index the captions and widths arrays of the constructor, so a column added or
// moved here has to be added or moved there too.
enum Col { Mark, OrderDate, OrderNo, ItemName, OrderQty, Pending, OrderRate, ItemCode, FreeQty, ColCount };
const QString kTick = QStringLiteral("\u2714");

} // namespace

PendingOrderPicker::PendingOrderPicker(const QString &vendor, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRMPENDINGORDER"));
    setWindowTitle(QStringLiteral("Select Pending Orders"));
    resize(900, 520);
    auto *top = new QVBoxLayout(this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    top->addWidget(m_grid);
    auto *hints = new QHBoxLayout;
    auto *hint1 = new QLabel(QStringLiteral("Press Enter/Dbl Click to Select"), this);
    hint1->setObjectName(QStringLiteral("Label3"));
    auto *hint2 = new QLabel(
        QStringLiteral("Dbl Click on OrderNo to select/unselect all items ubder that order"), this);
    hint2->setObjectName(QStringLiteral("Label4"));
    hints->addWidget(hint1);
    hints->addWidget(hint2);
    top->addLayout(hints);
    auto *bottom = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("Total of Pending Order Qty"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("Label2"));
    auto *selectAll = new QPushButton(QStringLiteral("F7: Select All"), this);
    selectAll->setObjectName(QStringLiteral("cmdSelectAll"));
    auto *clearAll = new QPushButton(QStringLiteral("F8: De-Select All"), this);
    clearAll->setObjectName(QStringLiteral("cmdDeSelectAll"));
    auto *ok = new QPushButton(QStringLiteral("F5: &Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    for (QWidget *w : std::initializer_list<QWidget *>{caption, m_total, selectAll, clearAll, ok})
        bottom->addWidget(w);
    top->addLayout(bottom);

    m_grid->setCols(ColCount);
    m_grid->setFixedCols(0);
    m_grid->setRows(2);
    m_grid->setFixedRows(1);
    const QStringList captions = {"Mark",       "Order Date", "Order No",
                                  "Item Name",  "Order Qty",  "Pending Order Qty",
                                  "Order Rate", "Item Code",  "Free Qty"};
    const int widths[] = {300, 1300, 1300, 3000, 1300, 1500, 1300, 0, 1300};
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setTextMatrix(0, c, captions[c]);
        m_grid->setColWidth(c, widths[c]);
    }
    m_grid->setColHidden(ItemCode, true);

    m_lines = pendingOrderLines(vendor);
    double total = 0;
    for (const PendingOrderLine &l : m_lines) {
        // The grid starts with the heading and one blank row. A new row is added before the
        // present last one is filled, so a blank row stays at the end: two lines give four rows,
        // with the heading in 0, the lines in 1 and 2 and the blank in 3.
        const int row = m_grid->rows() - 1;
        m_grid->setRows(m_grid->rows() + 1);
        m_grid->setTextMatrix(row, OrderDate, QLocale().toString(l.orderDate.date(), QLocale::ShortFormat));
        m_grid->setTextMatrix(row, OrderNo, l.orderNo);
        m_grid->setTextMatrix(row, ItemName, l.iname);
        m_grid->setTextMatrix(row, OrderQty, plainNumber(l.orderQty));
        m_grid->setTextMatrix(row, Pending, plainNumber(l.pending));
        m_grid->setTextMatrix(row, OrderRate, plainNumber(l.rate));
        m_grid->setTextMatrix(row, ItemCode, l.icode);
        m_grid->setTextMatrix(row, FreeQty, plainNumber(l.freeQty));
        total += l.pending;
    }
    // The total covers the whole list as loaded; marking lines does not change it.
    m_total->setText(plainNumber(total));
    m_grid->setCurrent(1, OrderNo);
    // Key presses arrive at the grid and mouse events at its viewport, so both need the filter.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    m_grid->setFocus();

    connect(selectAll, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(clearAll, &QPushButton::clicked, this, [this] { markAll(false); });
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
}

QString PendingOrderPicker::totalText() const
{
    return m_total->text();
}

// Whatever is not blank counts as a mark, so the tick character can be replaced without touching
// this test.
bool PendingOrderPicker::isMarked(int row) const
{
    return !m_grid->textMatrix(row, Mark).trimmed().isEmpty();
}

void PendingOrderPicker::setMark(int row, bool on)
{
    // The blank last row and any row without an order number take no mark.
    if (row < 1 || m_grid->textMatrix(row, OrderNo).trimmed().isEmpty()) return;
    m_grid->setTextMatrix(row, Mark, on ? kTick : QString());
}

void PendingOrderPicker::toggleRow(int row)
{
    setMark(row, !isMarked(row));
}

void PendingOrderPicker::markOrder(int row)
{
    const QString orderNo = m_grid->textMatrix(row, OrderNo).trimmed();
    if (orderNo.isEmpty()) return;
    // The row clicked decides for the whole order. If it is unmarked, the order's lines all become
    // marked, including those that were already; if it is marked, they are all cleared. With lines
    // marked, unmarked, unmarked, a double click on the second marks the three.
    const bool on = !isMarked(row);
    for (int r = 1; r < m_grid->rows(); ++r)
        if (QString::compare(m_grid->textMatrix(r, OrderNo).trimmed(), orderNo, Qt::CaseInsensitive) == 0)
            setMark(r, on);
}

void PendingOrderPicker::markAll(bool on)
{
    for (int r = 1; r < m_grid->rows(); ++r)
        setMark(r, on);
    // Ends on the blank last row, where setMark() refuses a mark, so an Enter pressed next changes
    // nothing.
    m_grid->setRow(m_grid->rows() - 1);
}

void PendingOrderPicker::accept()
{
    // Starts from an empty list, so the result reflects the marks as they stand now.
    m_chosen.clear();
    // The bound on r - 1 keeps the blank last row, which has no entry in m_lines, from being
    // looked up.
    for (int r = 1; r < m_grid->rows(); ++r)
        if (isMarked(r) && r - 1 < m_lines.size()) m_chosen.append(toPendOrder(m_lines.at(r - 1)));
    QDialog::accept();
}

void PendingOrderPicker::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        accept();
        return;
    case Qt::Key_F7:
        markAll(true);
        return;
    case Qt::Key_F8:
        markAll(false);
        return;
    case Qt::Key_Escape:
        m_chosen.clear();
        reject();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool PendingOrderPicker::eventFilter(QObject *watched, QEvent *event)
{
    // A key pressed in the grid reaches the grid before the dialog. The ones this window uses are
    // taken here, and returning true keeps the grid from acting on them as well.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const int row = m_grid->row();
            toggleRow(row);
            // Moving down after the toggle lets repeated Enter mark one line after another; on the
            // last row the cursor stays.
            if (row < m_grid->rows() - 1) m_grid->setRow(row + 1);
            return true;
        }
        if (key->key() == Qt::Key_F5 || key->key() == Qt::Key_F7 || key->key() == Qt::Key_F8 ||
            key->key() == Qt::Key_Escape) {
            keyPressEvent(key);
            return true;
        }
    }
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The current cell of the grid, not the mouse position, tells which column was hit.
        if (m_grid->col() == OrderNo)
            markOrder(m_grid->row());
        else
            toggleRow(m_grid->row());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QList<PendOrder> pickPendingOrders(const QString &vendor, QWidget *parent)
{
    PendingOrderPicker picker(vendor, parent);
    // A result other than Accepted gives an empty list. The picker lives on the stack, and
    // chosen() is a reference into it, so the list is copied out by the return value before the
    // picker goes.
    if (runKeyTaker(&picker) != QDialog::Accepted) return {};
    return picker.chosen();
}

} // namespace drav
