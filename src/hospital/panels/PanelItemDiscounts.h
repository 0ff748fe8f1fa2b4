#pragma once

#include <QList>
#include <QString>

namespace drav {

// One panel on an item's discount list; texts as the grid shows them.
struct PanelDiscountRow {
    QString code;
    QString name;
    QString perc; // empty when nothing is stored
    QString rate;
};

// One item of the list the discounts are opened from.
struct PanelItem {
    QString code; // trimmed
    QString name;
    double rate = 0;
};

enum class PanelItemOrder { ByCode, ByName };

// Every item with its rate, by code, or by name and then code.
QList<PanelItem> panelItemList(PanelItemOrder order);

// Every panel by name with the item's stored discount and rate (empty when the panel has no row).
QList<PanelDiscountRow> loadPanelDiscounts(const QString &item);

// The item's rate after a discount of `perc` percent, as text: 50 less 10 percent is "45".
QString discountedRate(double itemRate, const QString &perc);

// Replaces the item's rows by one row per listed panel with a code (a blank cell stores 0). Every value is
// checked first (a text that is no number is refused, naming the panel) and the rows are replaced in one
// transaction, so a failure keeps the stored rows.
void savePanelDiscounts(const QString &item, const QList<PanelDiscountRow> &rows);

} // namespace drav
