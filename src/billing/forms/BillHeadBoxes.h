#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace drav {

class BillGridEngine;
class BillTotals;
class CellEditor;
class Grid;
class NumberBox;
struct SaleBillDraft;

// The boxes of one bill head: its value (a number box, or a text box for a "C" head) and its percentage.
struct BillHeadBoxes {
    QPointer<QWidget> value;
    QPointer<NumberBox> percent;
};
using BillHeadBoxMap = QHash<QString, BillHeadBoxes>;

// One row per head of the totals from `row` on: its caption, then "%" and the percentage box for a head
// that has one, then its value box. `left(code, percentBox)` runs as a number box loses the focus. Returns
// the row after the last head.
int addBillHeadBoxes(QGridLayout *layout, int row, const BillTotals &totals, BillHeadBoxMap &boxes,
                     const std::function<void(const QString &code, bool percentBox)> &left);

// What was typed into a head's box goes into the head as a number: the percentage, or the amount. False when
// the code names no head.
bool takeHeadBoxValue(BillTotals &totals, const BillHeadBoxMap &boxes, const QString &code, bool percentBox);

// A head's box left: what was typed goes into the head as a number, then the heads settle and the form
// shows the totals (`showTotals`); a failure on the way is told. Nothing happens when the code names no head.
void leaveHeadBox(BillGridEngine &engine, const BillHeadBoxMap &boxes, const QString &code, bool percentBox,
                  const std::function<void()> &showTotals);

// The value box of head `code` (trimmed, ignoring case); none when no head has that code.
QWidget *headValueBoxOf(const BillHeadBoxMap &boxes, const QString &code);

// Shows each number head's amount and percentage as the totals hold them.
void showHeadBoxes(const BillTotals &totals, const BillHeadBoxMap &boxes);

// The totals a bill form shows under its items and beside them.
struct BillTotalBoxes {
    QLabel *itemsTotal = nullptr;
    QLabel *subTotal = nullptr;
    QLabel *discount = nullptr;
    QLabel *taxIncluded = nullptr;
    QLineEdit *quantity = nullptr;
    QLineEdit *itemCount = nullptr;
    QLineEdit *afterDiscount = nullptr;
    QLineEdit *taxAmount = nullptr;
    QLineEdit *net = nullptr;
};
// How the net shows: as a plain number ("52.5") or with its paise ("52.50").
enum class NetText { Plain, WithPaise };
// Shows the grid's totals, the bill's amounts, the number of lines with an item and the heads' boxes.
void showBillTotals(const BillTotalBoxes &boxes, const BillGridEngine &engine, const BillHeadBoxMap &heads,
                    NetText net);

// The totals a bill's draft carries as the grid, the totals and the boxes hold them: the amount after
// discount as its box shows it, and what is typed in the box of each head that is not a number head.
void takeDraftTotals(SaleBillDraft &d, const BillGridEngine &engine, const QString &afterDiscountText,
                     const std::function<QWidget *(const QString &code)> &headBox);

// An item still waiting from a multiple-choice list is entered into the current line as if typed. True when
// one was waiting.
bool enterWaitingPick(BillGridEngine &engine, Grid *grid, CellEditor *editor);

} // namespace drav
