/*
 * Runs a bill's item lines over a table model: callers speak in field names and lines counted from
 * 1, and the code turns these into model columns and rows counted from 0. A changed line goes
 * through recalcRow, which works out its amounts and then sums the whole grid into the tax, heads
 * and net. Loading starts from a cleared grid and calculates each line as it is placed, but leaves
 * the bill totals to a later recalcTotals. Typed-over values are noted beside the model and
 * dropped when the program writes the same cell.
 */
#include "billing/grid/BillGridEngine.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/model/GridModel.h"

#include <QSqlRecord>

namespace drav {

QString billExpiryText(const QDate &expiry, bool monthYearExpiry)
{
    return fmtDate(expiry, monthYearExpiry ? QStringLiteral("MMM/yyyy") : QStringLiteral("dd/MMM/yyyy"));
}

QString billRateText(double rate)
{
    return fmtAmount(rate, {.kind = AmtStandard, .showZero = true, .decimals = 2});
}

BillGridEngine::BillGridEngine(GridModel &model, BillGridColumns columns, CellHookTable hooks)
    : m_model(model), m_columns(std::move(columns))
{
    // The table is keyed in lower case; a caller's mixed-case keys are folded once here.
    for (auto it = hooks.cbegin(); it != hooks.cend(); ++it)
        m_hooks.insert(it.key().toLower(), it.value());
}

int BillGridEngine::columnOf(const QString &key) const
{
    // The answer is the column's own colIndex, not its place in the list, so the two may differ
    // when a column was added with a set index.
    const BillGridColumn *col = m_columns.find(key.trimmed());
    return col ? col->colIndex : -1;
}

int BillGridEngine::rowCount() const
{
    return m_model.rowCount();
}

QString BillGridEngine::text(int row, const QString &key) const
{
    const int col = columnOf(key);
    return col < 0 ? QString() : m_model.text(row - 1, col);
}

void BillGridEngine::setText(int row, const QString &key, const QString &value)
{
    const int col = columnOf(key);
    if (col < 0) return;
    m_model.setText(row - 1, col, value);
    // The program gives the line its rate or tax: nothing typed stands over it.
    m_typed.removeIf([row, col](const TypedValue &t) {
        // Notes whose row has been removed have an invalid index by now and are swept out along
        // with this cell's note.
        return !t.cell.isValid() || (t.cell.row() == row - 1 && t.cell.column() == col);
    });
}

void BillGridEngine::noteTyped(const QString &key, int row, double given)
{
    const int col = columnOf(key);
    if (col < 0 || row < 1 || row > rowCount()) return;
    // A value typed over a typed value keeps the one the program gave.
    for (const TypedValue &t : std::as_const(m_typed))
        if (t.cell.isValid() && t.cell.row() == row - 1 && t.cell.column() == col) return;
    m_typed.append({QPersistentModelIndex(m_model.index(row - 1, col)), given});
}

QHash<int, double> BillGridEngine::typedOver(const QString &key) const
{
    const int col = columnOf(key);
    QHash<int, double> out;
    for (const TypedValue &t : m_typed)
        if (t.cell.isValid() && t.cell.column() == col) out.insert(t.cell.row() + 1, t.given);
    return out;
}

int BillGridEngine::insertRowAfter(int row)
{
    // A row outside the grid is pulled to its nearest end: with three lines, 0 inserts at the top
    // and answers 1, while 9 appends and answers 4.
    const int at = std::clamp(row, 0, rowCount());
    m_model.insertRows(at, 1);
    return at + 1;
}

void BillGridEngine::removeRow(int row)
{
    if (row >= 1 && row <= rowCount()) m_model.removeRows(row - 1, 1);
    // The grid always keeps one line to type into.
    if (rowCount() == 0) m_model.setRowCount(1);
}

void BillGridEngine::recalcRow(int row)
{
    // The line comes first, because the totals are summed from the amounts this call writes into
    // its cells.
    calcLineAmounts(*this, row, true);
    recalcTotals();
}

void BillGridEngine::resetGrid()
{
    m_model.clearCells();
    m_model.setColumnCount(m_columns.count());
    m_model.setHeadingLines(1);
    m_model.setRowCount(1);
    for (const BillGridColumn &c : m_columns.items()) {
        m_model.setHeadingText(0, c.colIndex, c.caption);
        if (c.type == QLatin1String("N"))
            m_model.setColumnAlignment(c.colIndex, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Waiting picks, typed-over notes and kept master writes belong to the lines just cleared, and
    // would otherwise carry over to the next bill.
    m_currentRow = 1;
    m_pendingPicks.clear();
    m_typed.clear();
    forgetMasterWrites();
}

int BillGridEngine::loadLines(const QString &billNo, TxCode tc, bool monthYearExpiry, Connection *conn)
{
    resetGrid();
    SqlResult q =
        connOrMain(conn).run(QStringLiteral("SELECT * FROM billtr WHERE billno = ? AND TC = ? ORDER BY sno"),
                             {rtrim(billNo), txCodeText(tc)});
    const QSqlRecord rec = q.record();
    // Which result column fills which grid column, worked out once.
    QList<std::pair<int, int>> fill;
    for (int i = 0; i < rec.count(); ++i) {
        // A result field with no grid column is left out of the fill list, so the grid may show
        // fewer fields than the table has.
        const int col = columnOf(rec.fieldName(i));
        if (col >= 0) fill.append({i, col});
    }
    const int expiryCol = columnOf(QStringLiteral("EXPDT"));
    const int rateCol = columnOf(QStringLiteral("rate"));
    int lines = 0;
    while (q.next()) {
        const int row = rowCount(); // the empty last line
        for (const auto &[field, col] : fill) {
            const QVariant v = q.value(field);
            QString cell;
            if (col == expiryCol) {
                // A stored 01/01/1900 (or anything before 02/01/1900) means no expiry.
                const QDateTime dt = toDateTime(v, QDateTime());
                if (dt.isValid() && dt.date() >= QDate(1900, 1, 2))
                    cell = billExpiryText(dt.date(), monthYearExpiry);
            } else if (col == rateCol) {
                cell = billRateText(toNumber(v));
            } else if (v.typeId() == QMetaType::Double) {
                cell = plainNumber(v.toDouble());
            } else {
                cell = toText(v);
            }
            // Written straight to the model: the column is already known, and the reset left no
            // typed-over note to drop.
            m_model.setText(row - 1, col, cell);
        }
        calcLineAmounts(*this, row, true);
        // Inserting at index `row` puts the new empty line right below the one just filled, which
        // the next pass then finds as the last line.
        m_model.insertRows(row, 1);
        ++lines;
    }
    return lines;
}

BillTotals::NetResult BillGridEngine::recalcTotals()
{
    // The items total has to be handed over before recompute, since a percentage tax and the head
    // formulas are worked from it.
    m_gridTotals = sumGridLines(*this, m_roundItemsTotal);
    m_totals.setItemsTotal(m_gridTotals.itemsTotal);
    return m_totals.recompute(sumLineTax(*this));
}

CellAnswer BillGridEngine::runHook(const QString &name, CellCall &call)
{
    const QString key = name.trimmed().toLower();
    if (key.isEmpty()) return CellAnswer::Accept;
    const auto it = m_hooks.constFind(key);
    if (it == m_hooks.constEnd()) {
        // The set remembers names already reported, so leaving the same cell again does not repeat
        // the message.
        if (!m_unknownHooks.contains(key)) {
            m_unknownHooks.insert(key);
            call.outcome.tell(
                QStringLiteral("\"%1\" is not a check of this program; the cell is taken without it.")
                    .arg(name.trimmed()),
                MsgIcon::Exclamation);
        }
        return CellAnswer::Accept;
    }
    return it.value()(call);
}

CellAnswer BillGridEngine::runColumnHook(CellCall &call, bool valid)
{
    const BillGridColumn *col = m_columns.find(call.key);
    if (!col) return CellAnswer::Accept;
    // The hooks see the column's field name as the grid records it.
    call.key = col->fieldName;
    // Columns without a hook of this kind pass a blank name, which runHook accepts.
    return runHook(valid ? col->validHook : col->whenHook, call);
}

CellAnswer BillGridEngine::runWhen(CellCall &call)
{
    return runColumnHook(call, false);
}

CellAnswer BillGridEngine::runValid(CellCall &call)
{
    return runColumnHook(call, true);
}

} // namespace drav
