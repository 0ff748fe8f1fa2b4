/*
 * Keeps one replaceable chart opener and calls it on request, so callers depend on no chart
 * window.
 */
#include "accounts/ledger/BalanceChartDoor.h"

#include "core/wiring/Doors.h"

namespace drav {

namespace {

BalanceChartOpener &balanceChartSlot()
{
    // Made on first use, so an opener can be set even during static initialisation.
    static BalanceChartOpener slot;
    return slot;
}

} // namespace

void setBalanceChartOpener(BalanceChartOpener opener)
{
    balanceChartSlot() = std::move(opener);
}

[[maybe_unused]] const bool kBalanceChartOpenerDoor =
    declareDoor("BalanceChartOpener", [] { return bool(balanceChartSlot()); });

bool openBalanceChart(const Recordset &rows, const QString &xField, const QString &yField, QObject *over)
{
    if (!balanceChartSlot()) return false;
    balanceChartSlot()(rows, xField, yField, over);
    return true;
}

} // namespace drav
