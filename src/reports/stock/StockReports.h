#pragma once

#include "core/Outcome.h"
#include "core/db/Recordset.h"
#include "core/formstate/ReportColumns.h"
#include "masters/stock/StockQuery.h"
#include "masters/stock/StockValuation.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace drav {

// Settings the stock in hand report reads when it opens.
struct StockUnitSettings {
    int qtyDecimals = 0;  // syimdecimal
    int qty2Decimals = 0; // syimdecqty2
    QString unitCaption1; // Syimblfl1ca
    QString unitCaption2; // Syimblfl2ca
};
StockUnitSettings stockUnitSettings();

// A quantity as the grid shows it: with `decimals` places when they are not 0 or the value is whole, else
// with three; a zero blank unless asked for.
QString stockQtyText(double value, int decimals, bool showZero = false);

// The grid of the stock in hand report has these columns at fixed places.
enum StockCol {
    ColGrpCode = 0,
    ColGrp = 1,
    ColCode = 2,
    ColName = 3,
    ColQty1 = 4,
    ColReorder = 5,
    ColMinLevel = 6,
    ColMaxLevel = 7,
    ColQty2 = 8,
    ColQty3 = 9,
    ColLastVendor = 10,
    ColLastDate = 11,
    ColLastRate = 12,
    ColSalt = 13,
    ColCompany = 14,
    ColGrp2 = 15,
    ColStatus = 16,
    ColRate = 17,
    ColValue = 18,
    StockColCount = 19
};

enum class StockRowKind { Item, Group, GroupTotal, GrandTotal };

struct StockGridRow {
    StockRowKind kind = StockRowKind::Item;
    std::array<QString, StockColCount> cells{};
    bool negative = false;     // first balance below 0
    bool belowReorder = false; // at or under its reorder level (shown when the level is asked for)
    bool isTotal() const { return kind == StockRowKind::GroupTotal || kind == StockRowKind::GrandTotal; }
};

// What a Show captured: the options in force and the lines, so the grid and the print agree whatever is
// changed on the form afterwards.
struct StockInHandShown {
    StockInHandOptions options;
    StockReportKind kind = StockReportKind::Items;
    StockUnitSettings units;
    bool showReorder = false;
    bool showMinLevel = false;
    bool showMaxLevel = false;
    bool showSalt = false;
    bool showCompany = false;
    bool lastPurchaseDetails = false;
    QString groupName;    // the one group's name, for the heading
    QString saltNames;    // the chosen salts' names, joined by ","
    QString companyNames; // the chosen companies' names
    QList<StockLine> lines;
    QList<StockGroupLine> groups; // the group-wise summary
};

// The caption of a show choice ("" for every item).
QString showChoiceCaption(StockShow show);
// The names of codes in a master table (GenericMast, DravMakeMaster), trimmed and joined by ",".
QString masterNames(const QString &table, const QStringList &codes);

// The grid rows: items (or groups) with a yellow "Total" after each group in the group orders and a green
// "Grand Total" at the end, which also sums the value.
QList<StockGridRow> stockInHandRows(const StockInHandShown &shown);

// A report ready for the outputs: columns, rows, heading and footer lines and the group caption.
struct StockPrint {
    PrnColumns columns;
    Recordset rows;
    std::array<QString, 12> headings{};
    std::array<QString, 12> footers{};
    QString grpCap;
    bool letter = false;    // printed as a letter: the firm heading left out
    bool pageIndex = false; // text print: an index of the groups with their pages at the end
    int firstPage = 1;
};
// Hands the report to the output of the kind; refused with `emptyMessage` when it has no row.
[[nodiscard]] Outcome sendStockPrint(int kind, StockPrint &print, const QString &emptyMessage,
                                     bool information);

// The print width boxes of a report: object name -> text.
using WidthTexts = QHash<QString, QString>;
// The column report of what was shown: item or group rows only (the outputs make their own totals), the
// columns whose width is above 0, the heading lines.
StockPrint stockInHandReport(const StockInHandShown &shown, const WidthTexts &widths);

// The printed stock valuation, grouped by item group, with the rate status mark.
StockPrint stockValuationReport(const StockValuationResult &result, const QDate &asOn, const QString &basis,
                                const WidthTexts &widths);

} // namespace drav
