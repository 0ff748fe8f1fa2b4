/*
 * Looks through a purchase return for lines at rate 0 and lets the save go on only if there are
 * none or the clerk accepts them.
 */
#include "purchase/forms/ZeroRateReturn.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "masters/forms/ZeroQtyAsk.h"
#include "purchase/bills/PurchaseBill.h"
#include "ui/grid/Grid.h"

#include <QStringList>

namespace drav {

bool askZeroRateReturnLines(const PurchaseBill &bill, Grid &grid)
{
    if (bill.type().kind != PurchaseKind::PurchaseReturn) return true;
    // A column the bill lacks reads as empty, so without ISFREE no line counts as free.
    const auto cell = [&bill](int row, const char *key) {
        const QString k = QString::fromLatin1(key);
        return bill.hasColumn(k) ? bill.text(row, k).trimmed() : QString();
    };
    QStringList items;
    int first = -1;
    for (int row = 1; row <= bill.rowCount(); ++row) {
        if (bill.rowState(row) != PurchaseRowState::Normal ||
            cell(row, "ISFREE").toUpper() == QLatin1String("Y"))
            continue;
        const QString code = cell(row, "icode");
        if (code.isEmpty() || toNumber(cell(row, "qty")) <= 0 || toNumber(cell(row, "rate")) != 0) continue;
        // first marks where the cursor goes on No, while each code is named once: A1 in row 2, a1
        // in row 5 and B2 in row 6 give "items A1, B2" and row 2.
        if (first < 0) first = row;
        if (!items.contains(code, Qt::CaseInsensitive)) items << code;
    }
    if (first < 0) return true;
    const QString text =
        QStringLiteral("The rate of %1 %2 is 0: the supplier is debited nothing for what goes "
                       "back. Do you want to save the return at rate 0?")
            .arg(items.size() == 1 ? QStringLiteral("item") : QStringLiteral("items"),
                 items.join(QStringLiteral(", ")));
    if (msgBox(text, MsgButtons::YesNo, Answer::No, MsgIcon::Question) == Answer::Yes) return true;
    bringForward(&grid);
    grid.setCurrent(first, bill.columnOf(QStringLiteral("rate")));
    grid.setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace drav
