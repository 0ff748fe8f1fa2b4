#pragma once

#include <QString>

namespace drav {

class Connection;

// A ledger account made in the middle of an entry.
struct QuickLedger {
    QString code;
    QString name;
    QString grp;
};
// An item made in the middle of an entry.
struct QuickItem {
    QString code;
    QString name;
    QString grp;
    double rate = 0;
    double prate = 0;
};

// True when the table (client or item) already has the code.
bool quickCodeExists(const QString &table, const QString &code, Connection *conn = nullptr);
// Saves the new row in one transaction and returns its code. The ledger's sgrp is its group's subgrp
// (empty for a group without a row). Further checks of the masters belong in these two functions.
// Failures raise AppError 1122 and leave nothing written.
QString saveQuickLedger(const QuickLedger &ledger, Connection *conn = nullptr);
QString saveQuickItem(const QuickItem &item, Connection *conn = nullptr);

} // namespace drav
