/*
 * Builds the input boxes of a bill's heads and carries values between those boxes, the BillTotals
 * and the bill draft. The BillHeadBoxMap, keyed by head code, ties them together: addBillHeadBoxes
 * fills it and the later functions look boxes up in it. A number box that loses the focus reports
 * through the callback; leaveHeadBox then stores its value in the head, recalculates and runs the
 * form's showTotals. Text heads take no part in that cycle: what is typed in them is read when
 * takeDraftTotals fills the draft.
 */
#include "billing/forms/BillHeadBoxes.h"

#include "billing/grid/BillGridEngine.h"
#include "billing/grid/BillTotals.h"
#include "billing/salebill/SaleBillDraft.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "ui/Guarded.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace drav {

namespace {

QString amountText(double v)
{
    return fmtAmount(v, {.kind = AmtStandard, .showZero = true, .decimals = 2});
}

// The item column of the bill grid, where a picked code is typed.
constexpr int kItemColumn = 13;

// The name and tag tell a head's two boxes apart. For a head with code "FR" the amount box is
// "zqbhead1_FR" with tag "FR", and the percentage box is "zqbhead1_%FR" with tag "%`FR".
NumberBox *numberBox(QWidget *parent, const QString &name, const QString &tag)
{
    auto *box = new NumberBox(parent);
    box->setObjectName(name);
    box->setTag(tag);
    box->setDecimalPlaces(2);
    return box;
}

} // namespace

int addBillHeadBoxes(QGridLayout *layout, int row, const BillTotals &totals, BillHeadBoxMap &boxes,
                     const std::function<void(const QString &, bool)> &left)
{
    // The layout must already be set on a widget, since the labels and boxes take that widget as
    // their parent.
    QWidget *parent = layout->parentWidget();
    for (const TotalsHead &h : totals.heads()) {
        layout->addWidget(new QLabel(h.name, parent), row, 0);
        BillHeadBoxes b;
        if (h.type == QLatin1String("C")) {
            auto *box = new QLineEdit(parent);
            box->setObjectName(QStringLiteral("Txbhead1_") + h.code);
            layout->addWidget(box, row, 3);
            b.value = box;
        } else if (h.type == QLatin1String("N")) {
            if (h.percent) {
                layout->addWidget(new QLabel(QStringLiteral("%"), parent), row, 1);
                NumberBox *perc =
                    numberBox(parent, QStringLiteral("zqbhead1_%") + h.code, QStringLiteral("%`") + h.code);
                layout->addWidget(perc, row, 2);
                b.percent = perc;
                // The code is captured by value because the signal arrives long after the loop
                // variable is gone. The box is also the context object, so the connection ends
                // with it.
                QObject::connect(perc, &NumberBox::lostFocus, perc,
                                 [left, code = h.code] { left(code, true); });
            }
            NumberBox *amount = numberBox(parent, QStringLiteral("zqbhead1_") + h.code, h.code);
            layout->addWidget(amount, row, 3);
            b.value = amount;
            QObject::connect(amount, &NumberBox::lostFocus, amount,
                             [left, code = h.code] { left(code, false); });
        }
        // A head that is neither "C" nor "N" still takes a row and gets an entry, with both boxes
        // null. Code that reads the map therefore has to test the pointers.
        boxes.insert(h.code, b);
        ++row;
    }
    return row;
}

bool takeHeadBoxValue(BillTotals &totals, const BillHeadBoxMap &boxes, const QString &code, bool percentBox)
{
    TotalsHead *h = totals.head(code);
    if (!h) return false;
    const BillHeadBoxes b = boxes.value(code);
    if (percentBox && b.percent) h->percentValue = b.percent->value();
    // The cast gives null for a text head, whose amount then stays as it was. The answer is still
    // true, because it only says whether the head exists.
    if (!percentBox)
        if (auto *amount = qobject_cast<NumberBox *>(b.value.data())) h->amount = amount->value();
    return true;
}

void leaveHeadBox(BillGridEngine &engine, const BillHeadBoxMap &boxes, const QString &code, bool percentBox,
                  const std::function<void()> &showTotals)
{
    // The typed value has to be in the head before recalcTotals runs, or the new totals would be
    // worked out from the old one.
    if (!takeHeadBoxValue(engine.totals(), boxes, code, percentBox)) return;
    guarded([&] {
        engine.recalcTotals();
        showTotals();
    });
}

QWidget *headValueBoxOf(const BillHeadBoxMap &boxes, const QString &code)
{
    // The map is searched with the trimmed, upper-case code, so " fr " finds the entry "FR". This
    // relies on the keys being stored in that form.
    return boxes.value(code.trimmed().toUpper()).value;
}

void showHeadBoxes(const BillTotals &totals, const BillHeadBoxMap &boxes)
{
    for (const TotalsHead &h : totals.heads()) {
        const BillHeadBoxes b = boxes.value(h.code);
        // Text heads fail this cast, so a refresh does not overwrite what was typed in them.
        if (auto *amount = qobject_cast<NumberBox *>(b.value.data())) amount->setText(totals.headText(h));
        if (b.percent) b.percent->setText(plainNumber(h.percentValue));
    }
}

void takeDraftTotals(SaleBillDraft &d, const BillGridEngine &engine, const QString &afterDiscountText,
                     const std::function<QWidget *(const QString &code)> &headBox)
{
    const GridTotals g = engine.gridTotals();
    const BillTotals &t = engine.totals();
    d.itemsTotal = g.itemsTotal;
    d.grossTotal = g.subTotal;
    d.discountTotal = g.discount;
    // Read from the displayed text and not from the totals, so the draft carries the amount as the
    // user saw it, including any rounding in the display.
    d.amountAfterDiscount = toNumber(afterDiscountText);
    d.net = t.net();
    d.taxPercent = t.taxPercent();
    d.taxAmount = t.taxAmount();
    d.heads = t.heads();
    d.roundNet = t.flags().roundNet;
    for (const TotalsHead &h : t.heads())
        if (h.type != QLatin1String("N"))
            if (const auto *box = qobject_cast<QLineEdit *>(headBox(h.code)))
                d.headTexts.insert(h.code.trimmed().toUpper(), box->text());
}

bool enterWaitingPick(BillGridEngine &engine, Grid *grid, CellEditor *editor)
{
    QStringList *waiting = engine.pendingPicks();
    if (waiting->isEmpty()) return false;
    // The code leaves the list before it is entered, so if the commit below led back here, it
    // would find the next code and not the same one again.
    const QString code = waiting->takeFirst();
    grid->setFocus(Qt::OtherFocusReason);
    if (editor->open(kItemColumn)) {
        editor->textEditor()->setText(code);
        grid->commitEdit();
    }
    return true;
}

void showBillTotals(const BillTotalBoxes &boxes, const BillGridEngine &engine, const BillHeadBoxMap &heads,
                    NetText net)
{
    const GridTotals g = engine.gridTotals();
    const BillTotals &t = engine.totals();
    boxes.itemsTotal->setText(amountText(g.itemsTotal));
    boxes.subTotal->setText(amountText(g.subTotal));
    boxes.discount->setText(amountText(g.discount));
    boxes.taxIncluded->setText(amountText(g.taxIncluded));
    boxes.quantity->setText(plainNumber(g.quantity));
    boxes.afterDiscount->setText(t.amountAfterDiscountText());
    boxes.taxAmount->setText(t.taxText());
    boxes.net->setText(net == NetText::WithPaise ? amountText(t.net()) : plainNumber(t.net()));
    // Lines with a blank item code do not count: three items followed by the empty last line show
    // 3.
    int items = 0;
    for (int r = 1; r <= engine.rowCount(); ++r)
        if (!engine.text(r, QStringLiteral("icode")).trimmed().isEmpty()) ++items;
    boxes.itemCount->setText(QString::number(items));
    showHeadBoxes(t, heads);
}

} // namespace drav
