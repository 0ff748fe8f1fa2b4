#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace drav {

// One order a pick list offers: the button's name and the ORDER BY expression (program text).
struct PickOrder {
    QString name;
    QString expression;
};

// Reads an order list: entries separated by backticks. In the single-choice form an entry is
// "name||expression"; in the multiple-choice form "expression||caption". A bare entry is both.
QList<PickOrder> parseOrders(const QString &ordstr, bool expressionFirst = false);
// The order whose name matches, ignoring case and outer blanks; -1 when none.
int findOrder(const QList<PickOrder> &orders, const QString &name);
// The column that type-ahead searches for an order expression: the part after the first "." ("client.name"
// gives "name"); empty for an expression of several columns, which is never searched.
QString searchColumnOf(const QString &expression);
// Column widths "n~col~twips~col~twips..."; a pair whose column lies outside 0 to kMaxDefLenColumn or whose
// width lies outside 1 to kMaxDefLenWidth twips (or is no number) is dropped.
// `firstColumn` is 0 when columns count from 0, 1 when they count from 1 (then column k is grid column k-1).
inline constexpr int kMaxDefLenColumn = 1000;
inline constexpr int kMaxDefLenWidth = 30000; // about twice a 1024-pixel screen
QMap<int, int> parseDefLens(const QString &deflens, int firstColumn = 0);
// The default width of a column in twips by its defined size.
int widthForSize(int size);
// The text after the first "." of a caption (unless that part is blank).
QString shortCaption(const QString &caption);

} // namespace drav
