#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace drav {

// One column of a column report, as the report output reads it. A new column has every member empty or 0.
struct ReportColumn {
    QString caption;
    QString varname;
    int length = 0;            // width in characters; 0 is not printed
    int extendbeyondlimit = 0; // room the value may use
    QString grpfl;
    QString addhead;
    QString alignment;
    QString gtotal;   // "Y" or "N"
    QString subtotal; // "Y" or "N"
    bool sumonly = false;
    bool showdrcr = false;
    bool showZero = false;
    bool showunit = false;
    bool showdecimal = false;
    bool showtime = false;
    bool newpage = false;
    QString masttabname;
    QString mastfldname;
    QString masteretcoll;
    bool adjustable = false;
    int amttype = 0;
    int decimalPlaces = 0;
    QString repfontname;
    int fontSize = 0;
};

// The columns of a report in order; a column's key is its position ("0", "1", ...), so dropped columns
// leave no gap.
using PrnColumns = QList<ReportColumn>;

// What report forms pass when a feature of a column is not used.
struct PrnColOptions {
    QString grpfl{};
    QString alignment{};
    bool totals = false; // group subtotals and a grand total together
    bool showdrcr = false;
    bool showZero = true;
    bool showunit = false;
    bool newpage = false;
    QString addhead{};
    bool sumonly = false;
    bool showtime = false;
    QString masttabname{};
    QString mastfldname = QStringLiteral("code");
    QString masteretcoll = QStringLiteral("name");
    bool showdecimal = true;
    bool adjustable = false;
    int amttype = 0;
    int extendbeyondlimit = 0; // 0: the rounded width
    int decimalPlaces = -1;
    QString repfontname{};
    int fontSize = -1;
    bool keepZeroWidth = false; // add the column even when its width is 0
};

// Appends a column. The width is read as a number (empty or not a number: 0) and rounded half to even;
// a width of 0 drops the column unless keepZeroWidth is set.
void addPrnCol(PrnColumns &cols, const QString &caption, const QString &varname, const QVariant &width,
               const PrnColOptions &options = {});

} // namespace drav
