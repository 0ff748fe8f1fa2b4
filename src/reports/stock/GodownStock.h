#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace drav {

class Connection;

// One godown's stock of an item on a day.
struct GodownBalance {
    QString code;
    QString name;
    double balance = 0;
};

// "Godown Wise Stock": the item's stock in each godown its rows name, as on the end of the day (the whole day
// counts), by the one stock rule; with `everyGodown` each godown of the godown master not yet listed follows,
// in name order, with 0. Rows come in godown-code order. Every value bound.
QList<GodownBalance> godownStock(const QString &icode, const QDate &asOn, bool everyGodown,
                                 Connection *conn = nullptr);

} // namespace drav
