/*
 * Remembers which lines had a zero quantity confirmed, as a map from model row (counted from 0) to
 * the item code the line showed at that moment. Model signals keep the map in step: a reset
 * empties it, inserted and removed rows shift its keys, and cell edits drop entries that no longer
 * hold. The queries read the grid afresh, so a remembered Yes counts only while the line still
 * shows that item with a zero quantity.
 */
#include "masters/stock/ZeroQuantity.h"

#include "core/Utility.h"

#include <QAbstractItemModel>

#include <cmath>
#include <functional>

namespace drav {

// Rounding to thousandths decides: 0.0004 becomes 0.4 and rounds to 0, so it counts as zero, while
// 0.001 does not.
bool isZeroQtyText(const QString &qty)
{
    // Quantities are kept to three decimals.
    return std::llround(toNumber(qty) * 1000) == 0;
}

ZeroQtyYes::ZeroQtyYes(QAbstractItemModel &model, int itemCol, int qtyCol, QObject *parent)
    : QObject(parent), m_model(model), m_itemCol(itemCol), m_qtyCol(qtyCol)
{
    connect(&model, &QAbstractItemModel::modelReset, this, [this] { m_yes.clear(); });
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) {
                // Built in a second map, since shifting keys in place could overwrite an entry not
                // yet moved. Rows inserted at 3 to 4 move key 3 to 5 and leave key 2.
                QHash<int, QString> moved;
                for (auto it = m_yes.cbegin(); it != m_yes.cend(); ++it)
                    moved.insert(it.key() >= first ? it.key() + last - first + 1 : it.key(), it.value());
                m_yes = moved;
            });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        QHash<int, QString> moved;
        for (auto it = m_yes.cbegin(); it != m_yes.cend(); ++it) {
            // Keys from first to last match neither branch, so a removed line loses its Yes.
            // Removing rows 2 to 3 moves key 5 to 3.
            if (it.key() < first)
                moved.insert(it.key(), it.value());
            else if (it.key() > last)
                moved.insert(it.key() - (last - first + 1), it.value());
        }
        m_yes = moved;
    });
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                cellsChanged(from.row(), to.row(), from.column(), to.column());
            });
}

QString ZeroQtyYes::item(int line) const
{
    return m_model.index(line - 1, m_itemCol).data().toString().trimmed().toUpper();
}

QString ZeroQtyYes::qty(int line) const
{
    return m_model.index(line - 1, m_qtyCol).data().toString();
}

void ZeroQtyYes::cellsChanged(int first, int last, int firstCol, int lastCol)
{
    const bool itemCell = m_itemCol >= firstCol && m_itemCol <= lastCol;
    const bool qtyCell = m_qtyCol >= firstCol && m_qtyCol <= lastCol;
    if (!itemCell && !qtyCell) return;
    for (int row = first; row <= last; ++row) {
        const auto it = m_yes.constFind(row);
        if (it == m_yes.cend()) continue;
        // Writing the same item or another zero over the cell keeps the Yes: the editor writes the value it
        // accepted after its check.
        if ((itemCell && item(row + 1) != *it) || (qtyCell && !isZeroQtyText(qty(row + 1))))
            m_yes.remove(row);
    }
}

void ZeroQtyYes::confirm(int line)
{
    if (line >= 1) m_yes.insert(line - 1, item(line));
}

void ZeroQtyYes::forget(int line)
{
    m_yes.remove(line - 1);
}

bool ZeroQtyYes::isZeroLine(int line) const
{
    return m_itemCol >= 0 && m_qtyCol >= 0 && !item(line).isEmpty() && isZeroQtyText(qty(line));
}

bool ZeroQtyYes::confirmed(int line) const
{
    const auto it = m_yes.constFind(line - 1);
    return isZeroLine(line) && it != m_yes.cend() && *it == item(line);
}

std::optional<int> ZeroQtyYes::firstUnconfirmed(int lines, const std::function<bool(int line)> &skip) const
{
    for (int line = 1; line <= lines; ++line) {
        // An empty skip has to be tested first, because calling an empty std::function throws.
        if (skip && skip(line)) continue;
        if (isZeroLine(line) && !confirmed(line)) return line;
    }
    return std::nullopt;
}

} // namespace drav
