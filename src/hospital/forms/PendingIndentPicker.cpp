/*
 * Shows a patient's pending indent lines, lets the user mark some and hands the marked ones back
 * as PendOrder values. The lines are read once, in the constructor, and keep their order, so grid
 * row r stands for m_lines.at(r - 1) everywhere. Marks live only in the grid's Mark column until
 * accept() collects them. The event filter sees keys before the grid and the search boxes do, and
 * passes the window's own keys on to keyPressEvent.
 */
#include "hospital/forms/PendingIndentPicker.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/NamedForms.h"
#include "ui/Guarded.h"
#include "ui/KeyRoad.h"
#include "ui/grid/Grid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// These are the grid's columns, and the first four also match the items of the "Look for" box,
// whose index search() uses as a column. Reordering either one means reordering the other, as well
// as the captions and widths in the constructor.
enum Col { IndentNo, OrderDate, Item, Name, OrderQty, PendingQty, Mark, ColCount };
const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");
const QColor kWhite(255, 255, 255);
const QColor kMarked(255, 255, 0);
const QColor kFound(242, 234, 225);

} // namespace

PendingIndentPicker::PendingIndentPicker(const QString &patno, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPending"));
    setWindowTitle(QStringLiteral("Choose Order to Adjust"));
    resize(760, 480);
    auto *top = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Search"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("Look for"), frame));
    m_criterion = new QComboBox(frame);
    m_criterion->setObjectName(QStringLiteral("cmbSchCriteria"));
    m_criterion->addItems({QStringLiteral("Indent No"), QStringLiteral("Order Date"), QStringLiteral("Item"),
                           QStringLiteral("Name")});
    row->addWidget(m_criterion);
    row->addWidget(new QLabel(QStringLiteral("Like"), frame));
    m_search = new QLineEdit(frame);
    m_search->setObjectName(QStringLiteral("txtsearch"));
    row->addWidget(m_search, 1);
    auto *find = new QPushButton(QStringLiteral("F3: S&earch"), frame);
    find->setObjectName(QStringLiteral("CMDsearch"));
    row->addWidget(find);
    top->addWidget(frame);

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg2"));
    top->addWidget(m_grid, 1);
    auto *bottom = new QHBoxLayout;
    auto *hint = new QLabel(QStringLiteral("Ctrl+A :  Toggle Selection "), this);
    hint->setObjectName(QStringLiteral("Label3"));
    auto *ok = new QPushButton(QStringLiteral("OK <F5>"), this);
    ok->setObjectName(QStringLiteral("CMDok"));
    bottom->addWidget(hint);
    bottom->addStretch();
    bottom->addWidget(ok);
    top->addLayout(bottom);

    m_grid->setCols(ColCount);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(1);
    const QStringList captions{"Indent No", "Order Date", "Item", "Name", "Order Qty", "Pending Qty", "Mark"};
    const int widths[] = {1200, 1700, 1000, 2000, 1200, 1200, 800};
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setTextMatrix(0, c, captions[c]);
        m_grid->setColWidth(c, widths[c]);
    }
    for (int c : {IndentNo, Item, Name})
        m_grid->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->setMergeCells(true);
    m_grid->setMergeCol(IndentNo, true);

    m_lines = pendingIndentLines(patno);
    // At least one line below the captions; an empty one takes no mark.
    m_grid->setRows(int(std::max<qsizetype>(m_lines.size(), 1)) + 1);
    for (int i = 0; i < m_lines.size(); ++i) {
        const PendingIndentLine &l = m_lines.at(i);
        m_grid->setTextMatrix(i + 1, IndentNo, l.indentNo);
        m_grid->setTextMatrix(i + 1, OrderDate, l.odate.toString(kDateFormat));
        m_grid->setTextMatrix(i + 1, Item, l.icode);
        m_grid->setTextMatrix(i + 1, Name, l.name);
        m_grid->setTextMatrix(i + 1, OrderQty, plainNumber(l.orderQty));
        m_grid->setTextMatrix(i + 1, PendingQty, plainNumber(l.pendingQty));
    }
    m_grid->setCurrent(1, IndentNo);
    // Keys arrive at the grid itself but double clicks at its viewport, so both need the filter.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    m_search->installEventFilter(this);
    m_criterion->installEventFilter(this);
    m_grid->setFocus();

    connect(find, &QPushButton::clicked, this, [this] { guarded([this] { search(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
}

void PendingIndentPicker::paintRow(int row, const QColor &colour)
{
    for (int c = 0; c < ColCount; ++c)
        m_grid->setCellBackColor(row, c, colour);
}

// The line under the captions of an empty list is refused here, since row 1 is beyond a size of 0.
// Taking a mark off paints the whole row white, which also removes the tint of a match.
void PendingIndentPicker::toggleMark(int row)
{
    if (row < 1 || row > m_lines.size() || m_grid->textMatrix(row, IndentNo).trimmed().isEmpty()) return;
    const bool marked = m_grid->textMatrix(row, Mark) == QLatin1String("*");
    m_grid->setTextMatrix(row, Mark, marked ? QString() : QStringLiteral("*"));
    paintRow(row, marked ? kWhite : kMarked);
}

void PendingIndentPicker::search()
{
    // Repaints the current row by its mark, which takes away the tint a match left there.
    const int current = m_grid->row();
    if (current >= 1 && current <= m_lines.size())
        paintRow(current, m_grid->textMatrix(current, Mark) == QLatin1String("*") ? kMarked : kWhite);
    const int col = std::max(0, m_criterion->currentIndex());
    const QString wanted = m_search->text().trimmed();
    QDate day;
    // Dates are compared as dates, so the text typed must parse to a day from 1980 on; otherwise
    // the search stops here and the cursor goes back to the text.
    if (col == OrderDate) {
        day = parseDateTime(wanted).date();
        if (!day.isValid() || day < QDate(1980, 1, 1)) {
            msgBox(QStringLiteral("Please enter valid Date in format (01/Aug/2005)"));
            m_search->setFocus();
            return;
        }
    }
    const int n = int(m_lines.size());
    // With no lines the loop does not run, so the remainder by n is never taken and the message
    // below appears.
    for (int step = 1; step <= n; ++step) {
        // Starts after the current row and wraps round, trying the current row last: with 5 lines
        // and row 4 current it visits 5, 1, 2, 3, 4. Repeating the search therefore steps from
        // match to match.
        const int r = (std::max(current, 0) + step - 1) % n + 1;
        // An empty text is contained in every cell, so outside the date column it simply moves to
        // the next row.
        const bool match = col == OrderDate
                               ? m_lines.at(r - 1).odate == day
                               : m_grid->textMatrix(r, col).contains(wanted, Qt::CaseInsensitive);
        if (!match) continue;
        m_grid->setCurrent(r, col);
        m_grid->setCellBackColor(r, col, kFound);
        if (r > 1) m_grid->setTopRow(r);
        m_grid->setFocus();
        return;
    }
    msgBox(QStringLiteral("Sorry! The Entered Value Does not exist. Please Change and Retry"), MsgButtons::Ok,
           MsgIcon::Information);
}

// Builds the list afresh from the marks, in grid order. With nothing marked the dialog is still
// accepted, with an empty list.
void PendingIndentPicker::accept()
{
    m_chosen.clear();
    for (int r = 1; r <= m_lines.size(); ++r)
        if (m_grid->textMatrix(r, Mark) == QLatin1String("*"))
            m_chosen.append(toPendOrder(m_lines.at(r - 1)));
    QDialog::accept();
}

void PendingIndentPicker::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        accept();
        return;
    }
    if (event->key() == Qt::Key_F3) {
        guarded([this] { search(); });
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        m_chosen.clear();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool PendingIndentPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Returning true keeps the key from travelling on to the dialog, where keyPressEvent would
        // handle it a second time.
        if (key->key() == Qt::Key_F3 || key->key() == Qt::Key_F5 || key->key() == Qt::Key_Escape) {
            keyPressEvent(key);
            return true;
        }
        if (watched == m_grid && enter) {
            toggleMark(m_grid->row());
            return true;
        }
        // Flips each row by itself rather than marking them all: with rows 1 and 3 of 4 marked, 2
        // and 4 are marked afterwards.
        if (watched == m_grid && key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            for (int r = 1; r <= m_lines.size(); ++r)
                toggleMark(r);
            return true;
        }
        // Enter moves on to the next control; F3 or the button starts the search.
        if ((watched == m_search || watched == m_criterion) && enter) {
            focusNextChild();
            return true;
        }
    }
    // Toggles the grid's current row, not a row worked out from the mouse position.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        toggleMark(m_grid->row());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Cancelling gives an empty list, the same answer as OK with nothing marked, so a caller cannot
// tell the two apart.
QList<PendOrder> pickPendingIndents(const QString &patno, QWidget *parent)
{
    PendingIndentPicker picker(patno, parent);
    if (runKeyTaker(&picker) != QDialog::Accepted) return {};
    return picker.chosen();
}

// Lets code that knows only the form's name open it: "patno" goes in, and the orders come back
// under "pendingcoll", an empty list after a cancel. It has to run before such an opening, and the
// dialog then has no parent.
void installPendingIndentPicker()
{
    setNamedFormOpener(QStringLiteral("frmPending"), [](const QVariantMap &in) {
        QVariantList chosen;
        for (const PendOrder &o : pickPendingIndents(toText(in.value(QStringLiteral("patno")))))
            chosen << pendOrderAnswer(o);
        return QVariantMap{{QStringLiteral("pendingcoll"), chosen}};
    });
}

} // namespace drav
