#pragma once

#include "core/Outcome.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace drav {

class Connection;

// One counted line of a physical stock count: the item's bar code, code, name, counted quantity and rate.
struct TickLine {
    QString barcode;
    QString icode;
    QString name;
    double qty = 0;
    double rate = 0;
};

// Lines of the same item (codes compared trimmed, ignoring case) summed into the first of them, in order.
QList<TickLine> mergeTickLines(const QList<TickLine> &lines);

// Replaces the count kept in table stocktable of that database (made or completed first) by the lines with
// an item code, all dated `date`, in one transaction.
void saveTickLines(const QList<TickLine> &lines, const QDateTime &date, Connection &conn);
// The kept count, by item code; `date` receives the first line's date. Nothing when no count is kept.
QList<TickLine> loadTickLines(Connection &conn, QDateTime *date = nullptr);

// A count kept in a separate SQLite file: the file is opened by its name (never through a built connection
// text); AppError when it cannot be opened.
void saveTickFile(const QList<TickLine> &lines, const QDateTime &date, const QString &path);
QList<TickLine> loadTickFile(const QString &path, QDateTime *date = nullptr);

// Makes a backup of the whole database before the conversion below; false (with its message in `error`)
// when it could not. Installed by the program once a backup tool exists; until then the conversion is
// refused.
using StockTickBackup = std::function<bool(Connection &conn, QString *error)>;
void setStockTickBackup(StockTickBackup backup);

// Another PC still using the database: the conversion needs it to itself. Installed by the program; when none
// is installed the database counts as in use by this PC alone.
using OtherUsersCheck = std::function<QStringList(Connection &conn)>;
void setOtherUsersCheck(OtherUsersCheck check);

// Turns the count into the items' opening stock, starting the books of stock afresh: every bill with its
// item rows and heads and the postings of sales and purchases are deleted, every item's balances and
// opening quantities are reset, each counted item (duplicates summed) gets one opening row of its count on
// the account of "syimopbalac", and the ledgers' balances are worked out again from the postings left.
// Managers only, with no other PC using the database, after a backup; one transaction with an audit row
// (table AuditLog). Done with what the ledgers' rebuild tells, or refused with its message; a failure is
// raised with nothing changed.
Outcome convertTickToOpening(const QList<TickLine> &lines, Connection &conn);

} // namespace drav
