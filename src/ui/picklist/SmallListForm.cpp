/*
 * A compact list that shows a query's rows in a grid, reorders them by button, and finds a row
 * either by typing ahead in the current order or through a search box. Every change of order goes
 * through reopen, which replaces the recordset, rebinds the grid and drops the typed key. The key
 * filter then works on that same recordset and order, and the chosen row is read back from the
 * grid's cursor.
 */
#include "ui/picklist/SmallListForm.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/model/GridModel.h"
#include "core/model/TypeAheadModel.h"
#include "core/picklist/PickOrders.h"
#include "core/picklist/PickQuery.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/PickListShared.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

SmallListForm::SmallListForm(const QString &query, const QVariantList &params, const QString &ordstr,
                             const QString &corder, Connection *conn, QWidget *parent)
    : QDialog(parent), m_query(query), m_params(params), m_conn(conn), m_currentOrder(corder.trimmed())
{
    setObjectName(QStringLiteral("listsmall"));
    setWindowTitle(QStringLiteral("srchform"));
    auto *top = new QVBoxLayout(this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    showWholeRows(m_grid);
    top->addWidget(m_grid);
    auto *orders = new QHBoxLayout;
    for (const PickOrder &o : parseOrders(ordstr)) {
        auto *b = new QPushButton(o.name, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, e = o.name] { reopen(e); });
        m_buttons << b;
        orders->addWidget(b);
    }
    top->addLayout(orders);
    auto *row = new QHBoxLayout;
    m_searchColumn = new QComboBox(this);
    m_searchText = new QLineEdit(this);
    auto *seek = new QPushButton(QStringLiteral("&Find"), this);
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_typedLabel = new QLabel(this);
    m_orderLabel = new QLabel(this);
    // The casts give the braced list one element type, which mixed widget pointers would not.
    for (QWidget *w : {static_cast<QWidget *>(m_searchColumn), static_cast<QWidget *>(m_searchText),
                       static_cast<QWidget *>(seek), static_cast<QWidget *>(ok),
                       static_cast<QWidget *>(m_typedLabel), static_cast<QWidget *>(m_orderLabel)})
        row->addWidget(w);
    top->addLayout(row);
    seek->setAutoDefault(false);
    ok->setAutoDefault(false);
    connect(seek, &QPushButton::clicked, this, &SmallListForm::find);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    reopen(m_currentOrder);
    // The names come from the opened rows, so reopen has to run first. They are filled once, as
    // another order reuses the same query.
    for (int i = 0; i < m_records.fieldCount(); ++i)
        m_searchColumn->addItem(m_records.field(i).name);
    m_orderLabel->setText(QStringLiteral("Current Order  ") + m_currentOrder);
    // Comes last because only widgets that already exist get the filter.
    installPickKeys(this, this);
}

QPushButton *SmallListForm::orderButton(const QString &expression) const
{
    for (QPushButton *b : m_buttons)
        if (b->text() == expression) return b;
    return nullptr;
}

void SmallListForm::reopen(const QString &order)
{
    const SqlPart q = buildPickQuery(m_query, m_params, {}, order);
    try {
        OpenOptions o;
        o.conn = m_conn;
        // If opening throws, nothing has been assigned yet: the old rows, order and typed key stay
        // in step with the grid.
        m_records = openRecordset(q.sql, q.params, o);
    } catch (const AppError &e) {
        msgBox(e.message());
        return;
    }
    m_currentOrder = order;
    // Text typed for the old order means nothing in the new one.
    m_typed.clear();
    m_typedLabel->clear();
    // Binding comes first, since showQuantities goes no further than the columns the grid has.
    m_grid->bind(m_records);
    showQuantities(m_grid, m_records, m_query);
    m_grid->widenToHeadings();
    if (m_records.recordCount() > 0) m_grid->setCurrent(1, 0);
    m_orderLabel->setText(QStringLiteral("Current Order ") + m_currentOrder);
}

// Gives an empty map when there are no rows or the cursor is above row 1. Grid rows and record
// positions both count from 1, so the row number serves as the position; the move is made on a
// copy because the method is const.
QVariantMap SmallListForm::chosenRow() const
{
    if (m_records.recordCount() == 0 || m_grid->row() < 1) return {};
    Recordset rs = m_records;
    rs.setAbsolutePosition(m_grid->row());
    return rs.currentRow();
}

// Searches from the top each time, so repeating it lands on the same first match. Case counts, and
// an empty text matches the first row. A number column is not searched and ends in the message.
bool SmallListForm::find()
{
    const int field = m_records.fieldIndex(m_searchColumn->currentText());
    const int remembered = m_grid->row();
    if (field >= 0 && !isNumType(m_records.field(field).kind))
        for (int r = 1; r <= m_records.recordCount(); ++r)
            if (toText(m_records.valueAt(r - 1, field)).startsWith(m_searchText->text(), Qt::CaseSensitive)) {
                m_grid->setRow(r);
                return true;
            }
    msgBox(QStringLiteral("Value not found"));
    m_grid->setRow(remembered);
    return false;
}

bool SmallListForm::eventFilter(QObject *watched, QEvent *event)
{
    // Keys in a line edit are left to it; otherwise text meant for the search box would be taken
    // as type-ahead.
    if (event->type() != QEvent::KeyPress || qobject_cast<QLineEdit *>(watched))
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        accept();
        return true;
    }
    if (key->key() == Qt::Key_Escape) return true; // the list has no cancel
    // Typing ahead needs an order that is itself the name of a text column in the rows. For any
    // other order, or an empty list, the key goes on to the dialog.
    const int field = m_records.fieldIndex(m_currentOrder);
    if (m_currentOrder.isEmpty() || field < 0 || isNumType(m_records.field(field).kind) ||
        m_records.recordCount() == 0)
        return QDialog::eventFilter(watched, event);
    if (key->key() == Qt::Key_Backspace) {
        // Only the key gets shorter; the cursor stays on its row. Chopping an empty key does
        // nothing.
        m_typed.chop(1);
    } else if (key->text().size() == 1 && key->text()[0].unicode() >= 32 && key->text()[0].unicode() <= 126) {
        const int line = TypeAheadModel::find(m_grid->gridModel(), field, m_typed + key->text(), true);
        if (line >= 0) {
            m_typed += key->text();
            m_records.setAbsolutePosition(line + 1);
            m_grid->setRow(line + m_grid->fixedRows());
        }
    } else {
        return QDialog::eventFilter(watched, event);
    }
    m_typedLabel->setText(m_typed);
    return true;
}

} // namespace drav
