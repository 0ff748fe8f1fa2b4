#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace drav {

class Connection;

// One item row of a bill whose item code has no item master row.
struct OrphanLine {
    QString rowKey; // the row's identity in this database, for its deletion
    QString icode;
    QString description;
    QString billNo;
    QDateTime date;
    double rate = 0;
    double qty = 0;
    double amount = 0;
    QString tcName; // the transaction's name, or its code when the name is blank
    QString tc;
};

// Every item row without an item master row, by item code, bill number, code and date.
QList<OrphanLine> listOrphanLines(Connection &conn);

// Deletes these rows, each found by its identity and only while its item is still missing, in one
// transaction: the bills touched get a history copy first and their batches' stock follows. A row that
// another user deleted or mended meanwhile stops the whole deletion, which then changes nothing.
// Returns the rows deleted.
int deleteOrphanLines(Connection &conn, const QList<OrphanLine> &lines);
// Deletes every item row without an item master row, the same way; returns the rows deleted.
int deleteAllOrphanLines(Connection &conn);

// What a gross-total run filled in.
struct GrossTotalRun {
    int rowsFilled = 0;
    int billsFilled = 0;
};

// Fills the empty gross amounts of sale and sale-return item rows dated in the days (rate × quantity, an
// empty value counting 0), then each such bill's empty gross total and discount total from its rows
// (Σ gross, Σ gross × discount % / 100). Values already set are kept. One transaction.
GrossTotalRun updateGrossTotals(Connection &conn, const QDate &from, const QDate &to);

} // namespace drav
