#pragma once

#include "core/formstate/ColumnReportSender.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// One pharmacy line of a sale bill with a patient number, beside what the hospital charged for the same
// item and batch on that bill. Lines of one bill, item and batch are summed on each side first.
struct ComparisonRow {
    QString billNo;
    QDateTime date;
    QString patient;
    QString ipdNo;
    QString item;
    double qty = 0;
    double pharmacyAmount = 0;
    double ipdAmount = 0;
    double profit() const { return ipdAmount - pharmacyAmount; }
};

// The pharmacy lines come from the shared connection, the hospital's from the hospital connection; the two
// reads are matched here (bill number, patient, item, batch; ignoring case and trailing blanks).
QList<ComparisonRow> compareBills(const QDate &from, const QDate &to, Connection &pharmacy,
                                  Connection &hospital);

// A recording report sink: the captions and the rows as text, total row last, as the grid shows them and
// the report will print them.
struct ComparisonSink {
    QString title;
    QStringList captions;
    QList<QStringList> rows;
};
void writeComparison(const QList<ComparisonRow> &rows, const QDate &from, const QDate &to,
                     ComparisonSink &sink);

// The print widths in characters; a width of 0 leaves the column out.
struct ComparisonWidths {
    int billNo = 10, date = 11, ipdNo = 10, patient = 20, item = 20, qty = 8, pharmacy = 12, zu = 12,
        profit = 12;
};
// The printed comparison: the rows shown, with the hospital's amount under "ZU Amount", the quantity and the
// amounts totalled, under the title of the Show.
ColumnReport comparisonReport(const QList<ComparisonRow> &rows, const QString &title,
                              const ComparisonWidths &widths);

} // namespace drav
