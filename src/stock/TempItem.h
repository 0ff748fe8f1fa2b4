#pragma once

#include "core/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// What the item stock list of the opening stock valuation shows.
struct TempItemRequest {
    QDateTime asOn;        // invalid, or 01/01/2099 and later: the current balances, nothing recomputed
    bool showZero = false; // list items whatever their balance
    QString account;       // given: each item's quantity for that account (getItemQtyAsOn)
    QString orderColumn;   // a column of the list; blank: no order
    bool descending = false;
    bool byBillAccount = false;
    bool withX = false; // the account list adds the bill account's "X" rows and reverses every sign
    QStringList groups; // item groups; empty: all
};

// Opens the list: code, name, grp, rate, prate, orate, balance, balance2, balance3, opbal, opsrate and the
// values purcstval, salestval, opstval (balance times prate, rate, orate). Balances as of a date and the
// account list are worked out in this connection's TEMP tables, never in shared ones.
Recordset fillTempItem(const TempItemRequest &request, Connection *conn = nullptr);

} // namespace drav
