#pragma once

#include "reports/bills/BillTextPager.h"
#include "reports/bills/TextBillLayouts.h"

#include "core/db/Recordset.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace drav {

class Connection;

// The pieces the text layouts share: the page layout row, the bill's rows, the columns of the item table
// and the fitting of amounts and cells.
namespace billtext {

// The page layout row (`pageset`) of a layout code, its columns found by name in any case.
class PageLayoutRow {
public:
    explicit PageLayoutRow(QHash<QString, QVariant> values) : m_values(std::move(values)) {}
    PageLayoutRow() = default;
    double num(const QString &column) const;
    // Rounded to the nearest whole number, halves to the even one.
    int whole(const QString &column) const;
    QString text(const QString &column, const QString &def = {}) const;

private:
    QHash<QString, QVariant> m_values; // keys in small letters
};
std::optional<PageLayoutRow> readPageLayout(Connection &c, const QString &code);

// The bill's row by its number and transaction code; empty when there is none.
Recordset readBill(Connection &c, const QString &billNo, const QString &tc);
// The name the bill prints for its party: the typed name, else the ledger's name; empty when the bill's
// ledger is not there and nothing was typed... a typed name still prints.
QString partyNameFor(Connection &c, const Recordset &bill, const QString &typedName);

// Stored text as it prints: control characters become blanks, so data never reaches the printer as codes.
QString dataText(const QVariant &value);
QString boldOn();  // ESC G
QString boldOff(); // ESC H
QString bold(const QString &text);
QString wide(const QString &text); // SO ... DC4
QString billDateText(const QDateTime &date, bool withTime);
QString expiryText(const QVariant &value); // "MM/yy", empty for no date

// One printed column of the item table: its text fitted to its width, then its separator.
struct Column {
    QString key;
    bool numeric = false;
    int length = 0;
    QString filler;
    QString value;
    bool bold = false;
    bool reqDec = false;
    bool showZero = true;
    QString second; // layout D: the second line of the column

    QString retString(bool asText = false, bool forCaption = false) const;
    QString retStringSecond(bool asText = false) const;
};

struct ColumnSet {
    QList<Column> cols;
    QList<Column *> order;  // the columns to print, in the column layout's order (twice when listed twice)
    QList<Column *> second; // layout C: the second line's columns
    Column &col(const QString &key);
};

// One column as a layout's plan sets it: its width and whether it prints (and so its separator follows).
struct PlannedColumn {
    QString key;
    bool numeric = false;
    int width = 0;
    bool shown = false;
    QString filler = {}; // a separator of its own; empty: the layout's
};
// The columns of the planned, each shown one followed by its separator.
ColumnSet columnSet(const QList<PlannedColumn> &planned, const QString &separator);
// The width the plan gave a column; 0 when it has none.
int plannedWidth(const QList<PlannedColumn> &planned, const QString &key);

// The caption of a column as the layouts print it. Layout D leaves the discount captions empty when no row
// has a discount, and keeps the unit caption untrimmed; `additional` is the caption of layout D's additional
// column.
struct CaptionRules {
    TextBillLayout layout = TextBillLayout::S;
    bool discountFound = true;
    QString additional;
};
QString columnCaption(const Column &col, const PageLayoutRow &pg, const CaptionRules &rules);

// The first line of every later page: the total brought forward in the amount column, after `start`.
BillLine broughtForwardLine(ColumnSet &cs, BillLine start);

// The layout row's page head ("head1"...) or foot ("foot1"...) templates, `count` of them.
QList<BillLine> layoutTemplates(const PageLayoutRow &pg, const char *prefix, int count);

// Reads the column layout (`billpos`) of the layout code and puts the columns in its order; with manual
// widths (layouts S and C) the widths come from it. The description column takes the room left over; in
// layout D, when it has none, the item code column does. `secondLineKeys` (layout C) go to the second line.
void placeColumns(Connection &c, ColumnSet &cs, const QString &layoutCode, bool manualWidths, int pageWidth,
                  bool layoutD, const QStringList &secondLineKeys = {});

struct PrintStyle {
    int pageWidth = 0;
    int descWidth = 0;
    QString prefix, suffix; // printer codes before and after every item, caption and rule line
    QString separator = QStringLiteral(" ");
};
PrintStyle printStyleS(const PageLayoutRow &pg);
PrintStyle printStyleD(const PageLayoutRow &pg);

// The item rows of the bill: layouts S and M leave out rows of quantity 0, in serial or item group order.
Recordset readItemsS(Connection &c, const QString &billNo, const QString &tc, bool serialOrder);
Recordset readItems(Connection &c, const QString &billNo, const QString &tc, const QString &condition,
                    const QString &order);
// Whether a row of the bill carries a discount above 0.
bool hasDiscount(Connection &c, const QString &billNo, const QString &tc);

// One item row, its fields found by name.
class ItemRow {
public:
    ItemRow(const Recordset &rs, int row) : m_rs(rs), m_row(row) {}
    QVariant value(const char *field) const;
    double num(const char *field) const;
    QString text(const char *field) const; // as stored
    QString data(const char *field) const; // as it prints
private:
    const Recordset &m_rs;
    int m_row;
};
inline ItemRow itemRow(const Recordset &rs, int row)
{
    return ItemRow(rs, row);
}

// The description's first part in the column's width and the part that goes on the next line.
std::pair<QString, QString> splitDescription(const QString &text, int width);

// Closes the page by the item count: a rule, then empty lines until the page changes (bounded).
void closePage(BillTextPager &pager, const QString &rule);

// Closing cells are padded and never cut: a longer text keeps all its characters.
QString padCell(const QString &text, int width);
QString padrCell(const QString &text, int width);
QString amount7(double value);    // an amount right-aligned in 7 places
QString freeAmount(double value); // an amount in its own length
QString amount2(double value);    // two decimals, no grouping

// The tax included in the item amounts by its rate (layout S).
QStringList taxInclusiveLines(Connection &c, const QString &billNo, const QString &tc, const QString &suffix);

// What a layout takes from its layout row when it opens the bill.
struct OpeningRules {
    TextBillLayout layout = TextBillLayout::S;
    bool pageLength = true;    // the page length "PLENGTH" (layouts S and D)
    bool bottomMargin = false; // "bottommargin" when above 0 (layout D)
    bool breakSetting = true;  // "chkPreakpage" 1 prints the bill without page breaks (layouts S and C)
};

// The opening pass the text layouts share: the layout row of the bill's layout code, the bill's row, the
// pay-mode setting and the pager set to the layout's margins, length and breaks.
struct BillOpening {
    PageLayoutRow pg;
    Recordset bill;
    QString tcKey; // the transaction code, trimmed
    bool payMode = false;
    bool noBreaks = false;
    BillTextPager pager;
};
// What each layout takes.
OpeningRules openingRules(TextBillLayout layout);
// The patient's two address lines of layouts S and D: the second under the first, or alone in its place.
std::pair<BillLine, BillLine> patientAddressLines(const Recordset &bill);
// What the opening pass answers: the layout code it looked up, and the opened bill, or the stop when the code
// has no layout row or the bill is not there.
struct OpenedBill {
    QString layoutCode;
    TextBillStop stop = TextBillStop::None;
    std::optional<BillOpening> opening; // set exactly when stop is None

    // The result a layout starts from: the layout code, and the stop when nothing was opened.
    TextBillResult result() const { return {.stop = stop, .layoutCode = layoutCode}; }
};
OpenedBill openBill(Connection &c, const TextBillJob &job, const OpeningRules &rules);

// A layout as it runs: the bill it opened, its columns, its pager and rule line.
struct LayoutRun {
    Connection &c;
    const TextBillJob &job;
    const BillOpening &o;
    BillTextPager &pager;
    ColumnSet cs;
    QString rule;

    QVariant billValue(const char *field) const { return o.bill.value(QString::fromLatin1(field)); }
};
// The run of the opened bill over the columns of its plan, each shown one followed by `separator`.
LayoutRun layoutRun(Connection &c, const TextBillJob &job, BillOpening &o,
                    const QList<PlannedColumn> &columns, const QString &separator, const QString &rule);

TextBillResult renderS(Connection &c, const TextBillJob &job);
TextBillResult renderC(Connection &c, const TextBillJob &job);
TextBillResult renderD(Connection &c, const TextBillJob &job);

} // namespace billtext
} // namespace drav
