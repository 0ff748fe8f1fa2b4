#pragma once

#include "core/db/Recordset.h"
#include "core/formstate/ReportColumns.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace drav {

class Connection;

// One saved copy of a bill header, with the bill as it stands now (a bill is its number and code together).
struct BillCopy {
    QString billNo;
    QString tc;
    QDateTime billDate;
    double taxAmt = 0;
    double netAmt = 0;
    QDateTime modified;
    QString user;
    QString machine;
    double version = 0;
    double currentAmt = 0; // 0 when the bill no longer exists
};
// The copies made on the days from `from` to `to` (both whole days), by bill number then newest first.
QList<BillCopy> modifiedBills(Connection &conn, const QDate &from, const QDate &to);
// A version as it is shown: 1, 1.1, 2 ...
QString versionText(double version);
// The rows the history report prints (billno, date, Taxamount, Netamount, modifieddate, MODIFIEDUSER,
// machinename, currentamt) and its columns at the given print widths (tax, net, modified date, user,
// machine, current amount; a width of 0 leaves the column out).
Recordset historyPrintRows(const QList<BillCopy> &copies);
PrnColumns historyPrintColumns(const QList<int> &widths);
QString historyReportTitle(const QDate &from, const QDate &to);

// The versions of one bill beside its present state.
struct BillNow {
    bool exists = false;
    QDateTime billDate;
    double qty = 0;
    double taxAmt = 0;
    double netAmt = 0;
};
struct BillVersion {
    QDateTime billDate;
    double taxAmt = 0;
    double netAmt = 0;
    QDateTime modified;
    QString user;
    QString machine;
    double version = 0;
    bool taxChanged = false; // differs from the present bill as shown (two decimals)
    bool netChanged = false;
};
struct BillVersions {
    BillNow now;
    QList<BillVersion> versions; // newest first
};
BillVersions billVersions(Connection &conn, const QString &billNo, const QString &tc);

// Item lines of a bill: as they stand, and their saved copies up to a version and time.
struct BillLineCopy {
    QString itemCode;
    QString description;
    QString party;
    QDateTime date;
    double rate = 0;
    double qty = 0;
    double amount = 0;
    double amountAfterTax = 0;
    QDateTime modified;
    QString machine;
    double version = 0;
};
QList<BillLineCopy> currentBillLines(Connection &conn, const QString &billNo, const QString &tc);
QList<BillLineCopy> savedBillLines(Connection &conn, const QString &billNo, const QString &tc,
                                   double upToVersion, const QDateTime &upTo);

} // namespace drav
