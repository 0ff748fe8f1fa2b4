#pragma once

#include "core/formstate/ColumnReportSender.h"
#include <QDate>
#include <QList>
#include <QString>

namespace drav {

class Connection;

// What the pending order report lists: purchase orders against purchase bills, or sale orders (indents)
// against sale bills.
enum class PendingOrderKind { Purchase, Sale };
enum class PendingGrouping { ByParty, ByItem };

struct PendingReportQuery {
    QDate from;
    QDate to;
    PendingOrderKind kind = PendingOrderKind::Purchase;
    PendingGrouping grouping = PendingGrouping::ByItem;
    // Bounds of item and party codes, both ends included; a blank bound is no bound.
    QString fromItem;
    QString toItem;
    QString fromParty;
    QString toParty;
};

// One row of the report: a heading (the party or item, code and name) or a line under it.
struct PendingReportRow {
    bool heading = false;
    QString orderNo;
    QString code; // a line's item (by party) or party (by item); a heading's own code
    QString name;
    double pending = 0;
    QString group; // the heading code the line stands under
};

// The report's rows. An order line key (order number, item, party: trimmed, ignoring case) of the period
// gathers every order line of the kind and every bill line of the matching bill kind carrying that key; each
// row counts once, and fractions are kept. A key whose order is final, or with nothing pending, is left
// out; more received than ordered shows a negative quantity. A heading starts wherever the heading code
// changes.
QList<PendingReportRow> pendingOrderReport(const PendingReportQuery &query, Connection *conn = nullptr);

// The title lines of the report for the query.
QStringList pendingReportTitles(const PendingReportQuery &query);

// Print widths of the report's columns; 0 or less leaves a column out.
struct PendingReportWidths {
    double orderNo = 10;
    double code = 10;
    double name = 30;
    double qty = 10;
};

// The printed report: the lines of the rows (headings are the groups) in list order, grouped by their
// heading code with subtotals and a grand total of the pending quantity, under the titles.
ColumnReport pendingReportPrint(const QList<PendingReportRow> &rows, const QStringList &titles,
                                const PendingReportWidths &widths);

} // namespace drav
