#pragma once

#include "core/db/Recordset.h"
#include "core/formstate/ColumnReportSender.h"
#include "core/formstate/ReportColumns.h"
#include "core/numbering/TxCode.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

namespace drav {

class Connection;
struct Collection;

// ---- Balance report of credit bills ----

enum class BalanceLevel { Detail, Summary };
enum class BalanceGrouping { None, Bill, Patient, Date };

struct BalanceReportRow {
    QString key; // the group key shown first: bill number, patient identity or date; empty without grouping
    QString id;  // visit number or patient code
    QString name;
    QString guardian;
    QString address;
    QString religion;
    QString billNo;
    QDate billDate;
    double billAmount = 0;
    double balance = 0;
    QString panel;
};

struct BalanceReportQuery {
    QDate first;
    QDate last;
    TxCode tc = TxCode::Sale;
    bool byVisitNo = false;
    BalanceLevel level = BalanceLevel::Detail;
    BalanceGrouping grouping = BalanceGrouping::None;
};

// The credit bills of the range that are still owed on (balance above 0) and whose patient identity is not
// blank, in one grouped query, arranged by level and grouping.
QList<BalanceReportRow> creditBalanceReport(const BalanceReportQuery &query, Connection *conn = nullptr);

// Printed widths of the balance report, in characters; 0 leaves a column out.
struct BalanceReportWidths {
    int id = 0, name = 0, guardian = 0, address = 0, religion = 0, date = 0, billNo = 0, balance = 0,
        billAmount = 0, panel = 0;
};
ColumnReport balanceReportPrint(const QList<BalanceReportRow> &rows, const BalanceReportQuery &query,
                                const BalanceReportWidths &widths);

// ---- Balance payment report ----

struct BalancePaymentRow {
    QDateTime date;
    QString billNo;
    QString patientCode;
    QString patientName;
    double amount = 0;
    double paid = 0;
    double balance = 0;
};

// The credit sale bills of the range whose net amount less the receipts against them is not 0 at two
// decimals, by date and number.
QList<BalancePaymentRow> balancePaymentRows(const QDate &first, const QDate &last,
                                            Connection *conn = nullptr);

struct BalancePaymentWidths {
    int date = 10, billNo = 10, patientCode = 10, patientName = 12, amount = 10, paid = 10, balance = 10;
};
ColumnReport balancePaymentPrint(const QList<BalancePaymentRow> &rows, const QDate &first, const QDate &last,
                                 const BalancePaymentWidths &widths);

// ---- Payment collection printout ----

struct CollectionWidths {
    int rectno = 0, date = 0, amount = 0, name = 0, regNo = 0, billNo = 0, billAmount = 0, user = 0,
        saleAccount = 0, ledger = 0;
};
// The receipts (with the bills of the expanded ones) in the group "Collection", then the credit bills in
// the group "Credit". Expanding any receipt switches to the detail layout.
ColumnReport collectionPrint(const Collection &collection, const QSet<QString> &expanded,
                             const CollectionWidths &widths, const QString &heading1, bool allUsers);

} // namespace drav
