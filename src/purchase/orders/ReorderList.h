#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace drav {

// Which items the reorder list shows: all with stock rows, those below their minimum level, those below
// their reorder level.
enum class ReorderShow { All, BelowMinimum, BelowReorder };

// One item of the list with its stock, levels, maker, generic name and its last purchase.
struct BelowReorderItem {
    QString icode;
    QString name;
    double balance = 0;
    double reorder = 0;
    double minimum = 0;
    double maximum = 0;
    double prate = 0;
    QString compname;
    QString saltname;
    QString lastVendor; // empty when the item was never purchased
    QDateTime lastDate;
    double lastRate = 0;
};

// The items with stock rows dated up to the end of `asOf`'s day, in group, name and code order; with a level
// chosen, only items whose level is above 0 and whose stock is strictly below it. `group` (as typed) keeps
// one item group. The last purchase is the latest "PU" row of the item: latest date, then the greatest bill
// number, then the greatest rate.
QList<BelowReorderItem> itemsBelowReorder(ReorderShow show, const QString &group, const QDate &asOf);

// What to order: up to the reorder level, or the maximum level when that is higher; never below 0.
double reorderQuantity(const BelowReorderItem &row);

} // namespace drav
