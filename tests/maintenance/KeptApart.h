#pragma once

#include "stock/StockRows.h"

#include <QStringList>

#include <string>

namespace drav::test {

// Every kept figure apart from its rows, one line each ("IT09/B1 unit 1: kept 8, rows 10"); empty when
// they hold.
inline std::string keptApartText(Connection &conn)
{
    QStringList out;
    for (const KeptStockApart &a : keptStockApart(conn))
        out << QStringLiteral("%1/%2 unit %3: kept %4, rows %5")
                   .arg(a.item, a.batch)
                   .arg(a.unit)
                   .arg(a.kept)
                   .arg(a.rows);
    return out.join(QLatin1Char('\n')).toStdString();
}

} // namespace drav::test
