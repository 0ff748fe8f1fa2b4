#pragma once

#include "reports/stock/StockReports.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

enum class SummaryLayout { Items, Batches, Groups };

// The valuation methods in the order of the window's list, each with its caption.
enum class SummaryValuation { None, PurchaseRate, PurchaseRateTax, SaleRate, SaleRateTax, ValuationRate };
QStringList summaryValuationCaptions();
// The method of a caption typed or chosen (trimmed, any case); nullopt for a text that names none.
std::optional<SummaryValuation> summaryValuationOf(const QString &caption);

struct ItemSummaryOptions {
    QDate from;
    QDate to;
    QString group;    // blank: every group
    QString fromItem; // blank: no lower bound (codes compare as text)
    QString toItem;
    QString ledger; // blank: the rows of every account
    SummaryLayout layout = SummaryLayout::Items;
    bool affectedOnly = false; // only items received or issued in the range (not in the group layout)
    bool secondUnit = false;   // show (and test "affected" on) the second unit
    // Batch layout's print: a flat list with the item on every row, not the batches grouped under each item.
    bool itemWisePrint = false;
    std::optional<SummaryValuation> valuation = SummaryValuation::None; // nullopt: values every row at 0
};

struct SummaryQty {
    double opening = 0;
    double received = 0;
    double issued = 0;
    double closing = 0;
    SummaryQty &operator+=(const SummaryQty &o);
};

// One item, batch or group over the range, in both units.
struct ItemSummaryLine {
    QString group;
    QString code; // the item's code; the group's code in the group layout
    QString name; // the item's name; the group's name in the group layout
    QString batch;
    SummaryQty qty;
    SummaryQty qty2;
    double prate = 0;
    double rate = 0;
    double orate = 0;
    double taxp = 0;
    QDateTime expiry;            // batch layout: the latest expiry of the batch's rows
    double lastPurchaseRate = 0; // batch layout: the rate of the batch's latest live purchase ("PU")
    double mrp = 0;              // batch layout: the highest MRP of the batch's rows
};

// The movement of every item (batch, group) by the one stock rule: opening before the first day, received
// (R and S) and issued (I) within the range, closing = opening + received - issued, all rows up to the
// end of the last day. Ordered by group, code and batch alike on both kinds (no group and no batch first).
QList<ItemSummaryLine> runItemSummary(const ItemSummaryOptions &options, Connection *conn = nullptr);

enum class SummaryRowKind { Detail, SubTotal, GroupTotal, GrandTotal };

struct ItemSummaryRow {
    SummaryRowKind kind = SummaryRowKind::Detail;
    ItemSummaryLine line; // quantities summed on total rows
    SummaryQty value;     // qty × effective rate, in the first unit
    double effectiveRate = 0;
    bool valued = false;
    bool marked = false;
    // Detail and item Sub Total rows can be marked for the stock register, group and grand totals cannot.
    bool canMark() const { return kind == SummaryRowKind::Detail || kind == SummaryRowKind::SubTotal; }
};

// rate × (100 + tax) / 100 by the method, from the item master's rates.
double summaryEffectiveRate(const ItemSummaryLine &line, std::optional<SummaryValuation> method);

// The grid rows: the detail rows valued by the method (never in the group layout), a "Sub Total" after the
// batches of each item (batch layout), a "Total" after each group (item and batch layouts) and the
// "GRAND TOTAL" at the end, which sums the detail rows only.
QList<ItemSummaryRow> itemSummaryRows(const QList<ItemSummaryLine> &lines, const ItemSummaryOptions &options);

// The printed summary: the detail rows only (the outputs make their own group and grand totals), grouped by
// item group outside the group layout, with the value columns when a method values them.
// The widths come from the boxes of the window's "Define Widths" frame (lentxtcode, lentxtname, zqbatch,
// zqsno, lentxtobal, lentxtreceive, lentxtissue, lentxtcbal, zqopval, zqrcval, zqisval, zqclval, zqvalrate,
// and lenlastprate, lenexpiry, lenMRP for the batch layout's last purchase rate, expiry and MRP): a blank box
// keeps the column's usual width, 0 leaves the column out.
StockPrint itemSummaryReport(const QList<ItemSummaryRow> &rows, const ItemSummaryOptions &options,
                             const WidthTexts &widths = {});

struct HeadFootLines;
// The summary printed as a letter: the custom lines kept under "SM" (head1, head2, head4 to head6 and foot1
// to foot11) around the summary's own lines, the firm heading left out.
void applyLetterFormat(StockPrint &print, const HeadFootLines &lines);

} // namespace drav
