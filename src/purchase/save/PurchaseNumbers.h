#pragma once

#include "core/numbering/TxCode.h"

#include <QString>

namespace drav {

class Connection;

// F5's proposal in a bill series: the number after the code's highest stored number that begins with the
// series (text order; every number of the code when the series is blank). Empty when the code has no bill
// in that series, so the number box keeps what it showed.
QString nextSeriesBillNo(TxCode tc, const QString &series, Connection *conn = nullptr);

// A number the counter dialog handed out, given back when the form is left without saving it: the series'
// counter goes back to `previous` while it still holds `number` (a number handed to another PC meanwhile is
// never given out twice). Nothing happens when the number was saved as a bill of the code, or when no number
// was taken. True when the counter went back.
bool giveBackCounterNumber(const QString &series, const QString &previous, const QString &number, TxCode tc,
                           Connection *conn = nullptr);

} // namespace drav
