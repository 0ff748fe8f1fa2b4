#pragma once

#include "core/db/Recordset.h"

#include <QString>
#include <functional>

class QObject;

namespace drav {

// The balance chart of the report area over rows of any two fields: `xField` labels each point, `yField` is
// its height (the group trial's "Show &Graph"). Shown modeless over the window `over`; false when no opener
// is installed.
using BalanceChartOpener =
    std::function<void(const Recordset &rows, const QString &xField, const QString &yField, QObject *over)>;
void setBalanceChartOpener(BalanceChartOpener opener);
bool openBalanceChart(const Recordset &rows, const QString &xField, const QString &yField, QObject *over);

} // namespace drav
