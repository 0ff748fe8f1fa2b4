/*
 * Turns stock figures worked out elsewhere into grid rows, and into print jobs made of a
 * recordset, column definitions and heading lines. One captured StockInHandShown feeds both the
 * grid rows and the stock in hand print, and the order test and caption helpers they share keep
 * the two in step. A print is built in a fixed sequence: fields are appended, rows are filled by
 * field position, then columns are added that refer to the fields by name. The finished StockPrint
 * goes to sendStockPrint, which refuses an empty one and otherwise passes it to the report
 * outputs.
 */
#include "reports/stock/StockReports.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/TypedSettings.h"
#include "reports/engine/ReportRequest.h"

#include <cmath>

namespace drav {

namespace {

const QString kDate = QStringLiteral("dd/MMM/yyyy");

// Rates and values get two decimals whatever the quantity settings say, and zero is asked to show,
// so a missing rate passed in as 0 still fills its cell.
QString money(double v)
{
    AmountFormat f;
    f.showZero = true;
    f.decimals = 2;
    return fmtAmount(v, f);
}

// A unit of " Kg " gives "Balance(Kg)"; a unit that is empty or only blanks gives the plain
// caption.
QString balanceCaption(const QString &unit, const QString &plain)
{
    return unit.trimmed().isEmpty() ? plain : QStringLiteral("Balance(") + unit.trimmed() + QLatin1Char(')');
}

// The grid uses this to decide on group totals, and the print to choose between grouping by
// GrpName and a separate Group column. Both must ask the same question, or screen and paper would
// be divided differently. A report of one group or a group summary answers false, whatever order
// its options hold.
bool groupOrder(const StockInHandShown &s)
{
    return s.kind == StockReportKind::Items &&
           (s.options.order == StockOrder::GroupCode || s.options.order == StockOrder::GroupName);
}

// Builds the cells that group totals and grand totals have in common. The value cell is filled
// even when nothing was valued, so a caller without values has to clear it afterwards; the caller
// also writes the caption.
StockGridRow totalRow(StockRowKind kind, const StockUnitSettings &u, const StockTotals &t)
{
    StockGridRow r;
    r.kind = kind;
    r.cells[ColQty1] = stockQtyText(t.qty1, u.qtyDecimals);
    // The second and third quantities share the decimals of the second unit, here and in the item
    // rows.
    r.cells[ColQty2] = stockQtyText(t.qty2, u.qty2Decimals);
    r.cells[ColQty3] = stockQtyText(t.qty3, u.qty2Decimals);
    r.cells[ColValue] = money(t.value);
    // Total rows carry "Y" in the status cell; item and group rows leave it empty.
    r.cells[ColStatus] = QStringLiteral("Y");
    return r;
}

// Cells have fixed places in the array, so an option that is switched off leaves its cell empty
// and does not move the others.
StockGridRow itemRow(const StockInHandShown &s, const StockLine &l)
{
    const StockUnitSettings &u = s.units;
    StockGridRow r;
    const QString caption = groupCaption(l.grpName, l.grp);
    r.cells[ColGrpCode] = l.grp;
    r.cells[ColGrp] = caption;
    r.cells[ColGrp2] = caption;
    r.cells[ColCode] = l.icode;
    r.cells[ColName] = l.name;
    // Zero quantities are normally blank. When the user asked for the zero items, the first
    // balance has to print its 0, or the rows would show no figure there.
    r.cells[ColQty1] = stockQtyText(l.qty1, u.qtyDecimals, s.options.show == StockShow::Zero);
    r.cells[ColQty2] = stockQtyText(l.qty2, u.qty2Decimals);
    r.cells[ColQty3] = stockQtyText(l.qty3, u.qty2Decimals);
    if (s.showReorder) r.cells[ColReorder] = plainNumber(l.reorder);
    if (s.showMinLevel) r.cells[ColMinLevel] = plainNumber(l.minLevel);
    if (s.showMaxLevel) r.cells[ColMaxLevel] = plainNumber(l.maxLevel);
    if (s.showSalt) r.cells[ColSalt] = l.salt;
    if (s.showCompany) r.cells[ColCompany] = l.company;
    if (s.options.method == StockRateMethod::LastPurchase) {
        // An item without a last purchase gets an empty vendor and date but a rate of 0.00.
        r.cells[ColLastVendor] = l.lastPurchase ? l.lastPurchase->vendor : QString();
        r.cells[ColLastDate] = l.lastPurchase ? fmtDate(l.lastPurchase->date, kDate) : QString();
        r.cells[ColLastRate] = money(l.lastPurchase ? l.lastPurchase->rate : 0);
    }
    if (s.options.method != StockRateMethod::None) {
        r.cells[ColRate] = money(l.rate);
        r.cells[ColValue] = money(l.value);
    }
    r.negative = l.qty1 < 0;
    // The comparison includes equality: a level of 5 marks a balance of 5 but not one of 6, and a
    // level of 0 marks a balance of 0. The mark is left off when the list was itself chosen by
    // reorder level, where it would tell the reader nothing new.
    r.belowReorder = s.showReorder && s.options.show != StockShow::BelowReorder && l.reorder >= l.qty1;
    return r;
}

} // namespace

// The decimals are stored as text, so they pass through toNumber and are then cut to whole
// numbers. The result is kept in StockInHandShown, so rows built from one capture use one set of
// decimals and captions.
StockUnitSettings stockUnitSettings()
{
    StockUnitSettings s;
    s.qtyDecimals = int(toNumber(quantityDecimals()));
    s.qty2Decimals = int(toNumber(secondQuantityDecimals()));
    s.unitCaption1 = settingText(QStringLiteral("Syimblfl1ca"));
    s.unitCaption2 = secondBalanceCaption();
    return s;
}

QString stockQtyText(double value, int decimals, bool showZero)
{
    AmountFormat f;
    f.showZero = showZero;
    // With 0 decimals a fraction would be rounded out of sight, so it gets three places: 2.5 is
    // formatted with three decimals, while 4 keeps none. The test is exact, so a tiny binary
    // residue on a whole number also counts as a fraction; totals should be rounded before they
    // come here.
    const bool whole = value == std::round(value);
    f.decimals = decimals != 0 || whole ? decimals : 3;
    return fmtAmount(value, f);
}

QString showChoiceCaption(StockShow show)
{
    switch (show) {
    case StockShow::All:
        return {};
    case StockShow::Zero:
        return QStringLiteral("Show Items with zero value");
    case StockShow::Negative:
        return QStringLiteral("Show Items with negative value");
    case StockShow::BelowReorder:
        return QStringLiteral("Show Items below reorder level");
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new choice is not handled.
    return {};
}

QString masterNames(const QString &table, const QStringList &codes)
{
    // Without codes there is nothing to look up, so the result is empty and no connection is asked
    // for.
    if (codes.isEmpty()) return {};
    Connection &c = connOrMain(nullptr);
    QStringList trimmed;
    for (const QString &code : codes)
        trimmed << code.trimmed();
    // The codes travel as bound parameters. A table name cannot be bound, so it is put into the
    // statement text and goes through checkedTable first.
    const SqlPart in = c.dialect().inList(QStringLiteral("code"), trimmed);
    QStringList names;
    SqlResult r =
        c.run(QStringLiteral("SELECT name FROM %1 WHERE %2 ORDER BY name").arg(checkedTable(table), in.sql),
              in.params);
    // Names come in name order, not in the order of the codes, and a code with no row in the table
    // simply adds nothing.
    while (r.next())
        names << toText(r.value(0)).trimmed();
    return names.join(QLatin1Char(','));
}

// The group summary returns early with one row per group and a grand total. The other kinds list
// items, with totals between groups where groupOrder asks for them.
QList<StockGridRow> stockInHandRows(const StockInHandShown &s)
{
    QList<StockGridRow> out;
    if (s.kind == StockReportKind::GroupSummary) {
        StockTotals grand;
        for (const StockGroupLine &g : s.groups) {
            StockGridRow r;
            r.kind = StockRowKind::Group;
            r.cells[ColGrpCode] = g.grp;
            r.cells[ColGrp] = g.grpName;
            r.cells[ColQty1] = stockQtyText(g.qty1, s.units.qtyDecimals);
            r.cells[ColQty2] = stockQtyText(g.qty2, s.units.qty2Decimals);
            r.cells[ColQty3] = stockQtyText(g.qty3, s.units.qty2Decimals);
            grand.qty1 += g.qty1;
            grand.qty2 += g.qty2;
            grand.qty3 += g.qty3;
            out << r;
        }
        // Adding doubles leaves residues, as 0.1 + 0.2 gives 0.30000000000000004. Rounding to
        // three places first keeps stockQtyText from taking a whole total for a fraction. The last
        // member is the value, which a group summary does not have.
        grand = {roundTo(grand.qty1, 3), roundTo(grand.qty2, 3), roundTo(grand.qty3, 3), 0};
        StockGridRow t = totalRow(StockRowKind::GrandTotal, s.units, grand);
        t.cells[ColGrp] = QStringLiteral("Grand Total");
        // totalRow has written the 0 value as an amount here; it is cleared because this summary
        // shows no values.
        t.cells[ColValue].clear();
        out << t;
        return out;
    }
    const bool byGroup = groupOrder(s);
    QList<StockLine> run;
    // Writes the total of the lines gathered in run and empties it for the next group. The key and
    // caption come from the first line of the run, and an empty run writes nothing.
    auto closeRun = [&] {
        if (run.isEmpty()) return;
        StockGridRow t = totalRow(StockRowKind::GroupTotal, s.units, totalOf(run));
        const QString key = run.first().grp.trimmed().toUpper();
        const QString caption = groupCaption(run.first().grpName, run.first().grp);
        t.cells[ColGrpCode] = key;
        t.cells[ColGrp] = caption;
        t.cells[ColGrp2] = caption;
        t.cells[ColCode] = QStringLiteral("Total");
        out << t;
        run.clear();
    };
    for (const StockLine &l : s.lines) {
        // A group ends where the code changes, ignoring case and outer blanks, so "ab " and "AB"
        // stay together. This relies on the lines arriving sorted by group: a group that came back
        // later would get a second total. The check must precede the new row, so that the total
        // lands under the group it sums.
        if (byGroup && !run.isEmpty() && run.first().grp.trimmed().toUpper() != l.grp.trimmed().toUpper())
            closeRun();
        out << itemRow(s, l);
        run << l;
    }
    // The last group has no following line to close it, so it is closed here, before the grand
    // total is added.
    if (byGroup) closeRun();
    // Summed from the lines themselves and not from the group totals, so it is right in the orders
    // without groups too. With no lines the grid still gets this one row.
    StockGridRow g = totalRow(StockRowKind::GrandTotal, s.units, totalOf(s.lines));
    g.cells[ColCode] = QStringLiteral("Grand Total");
    if (s.options.method == StockRateMethod::None) g.cells[ColValue].clear();
    out << g;
    return out;
}

// The parameter information only picks the icon of the refusal; it has no effect when there are
// rows.
Outcome sendStockPrint(int kind, StockPrint &print, const QString &emptyMessage, bool information)
{
    if (print.rows.isEmpty())
        return Outcome::refused(emptyMessage, information ? MsgIcon::Information : MsgIcon::None);
    // The rows were added one after another, so the reading position is put back to the first one
    // before the output reads them.
    print.rows.moveFirst();
    ReportRequest req;
    req.columns = print.columns;
    // The request points at the recordset inside print and does not own it; closeRs is false to
    // match. The caller therefore has to keep print alive for the whole sendReport call.
    req.rs = &print.rows;
    req.headings = print.headings;
    req.footers = print.footers;
    req.grpCap = print.grpCap;
    req.dynamicPrint = print.letter;
    req.printPageNo = print.pageIndex;
    req.pageNo = print.firstPage;
    req.closeRs = false;
    return sendReport(kind, req);
}

// Rows are written by field number, so the order of the appendField calls and the numbers in
// setValue have to change together. Totals are not written as rows: columns with the totals flag
// ask the output to sum them.
StockPrint stockInHandReport(const StockInHandShown &s, const WidthTexts &w)
{
    StockPrint p;
    Recordset &rs = p.rows;
    const StockUnitSettings &u = s.units;
    // A box name missing from the table yields an empty text, the same as a box left blank.
    auto width = [&w](const char *box) { return QVariant(w.value(QString::fromLatin1(box))); };
    if (s.kind == StockReportKind::GroupSummary) {
        rs.appendField(QStringLiteral("Grp"), ColumnKind::Text, 50);
        rs.appendField(QStringLiteral("GrpName"), ColumnKind::Text, 255);
        rs.appendField(QStringLiteral("Qty1"), ColumnKind::Number);
        rs.appendField(QStringLiteral("Qty2"), ColumnKind::Number);
        rs.appendField(QStringLiteral("Qty3"), ColumnKind::Number);
        for (const StockGroupLine &g : s.groups) {
            // A group is dropped from the print when its three quantities are exactly 0, although
            // the grid lists it. Quantities of 5 and -5 keep it in. If no group remains, the
            // recordset is empty and sendStockPrint refuses the print.
            if (g.qty1 == 0 && g.qty2 == 0 && g.qty3 == 0) continue;
            rs.addNew();
            rs.setValue(0, g.grp);
            rs.setValue(1, g.grpName);
            rs.setValue(2, g.qty1);
            rs.setValue(3, g.qty2);
            rs.setValue(4, g.qty3);
        }
        PrnColOptions text;
        PrnColOptions q1{.totals = true, .showZero = false, .decimalPlaces = u.qtyDecimals};
        PrnColOptions q2{.totals = true, .showZero = false, .decimalPlaces = u.qty2Decimals};
        addPrnCol(p.columns, QStringLiteral("Group Code"), QStringLiteral("Grp"), width("zqGLenGrp"), text);
        addPrnCol(p.columns, QStringLiteral("Group Name"), QStringLiteral("GrpName"), width("zqGLenName"),
                  text);
        addPrnCol(p.columns, balanceCaption(u.unitCaption1, QStringLiteral("Balance")),
                  QStringLiteral("Qty1"), width("zqGLenQty1"), q1);
        addPrnCol(p.columns, balanceCaption(u.unitCaption2, QStringLiteral("Balance2")),
                  QStringLiteral("Qty2"), width("zqGLenQty2"), q2);
        addPrnCol(p.columns, QStringLiteral("Balance"), QStringLiteral("Qty3"), width("zqGLenQty3"), q2);
    } else {
        // The position in this table is the field number used below, from 0 for Grp to 16 for Amt.
        // The maximum level is 8 and the minimum 9, the reverse of their order in the grid's
        // StockCol.
        const struct {
            const char *name;
            ColumnKind kind;
            int size;
        } fields[] = {{"Grp", ColumnKind::Text, 50},         {"GrpName", ColumnKind::Text, 255},
                      {"Code", ColumnKind::Text, 50},        {"ItemName", ColumnKind::Text, 255},
                      {"Qty1", ColumnKind::Number, 0},       {"Qty2", ColumnKind::Number, 0},
                      {"Qty3", ColumnKind::Number, 0},       {"reorder", ColumnKind::Number, 0},
                      {"maxlavel", ColumnKind::Number, 0},   {"minlavel", ColumnKind::Number, 0},
                      {"lastvendor", ColumnKind::Text, 255}, {"lastrate", ColumnKind::Amount, 0},
                      {"Lastdate", ColumnKind::Date, 0},     {"salt", ColumnKind::Text, 255},
                      {"company", ColumnKind::Text, 255},    {"rate", ColumnKind::Amount, 0},
                      {"Amt", ColumnKind::Amount, 0}};
        for (const auto &f : fields)
            rs.appendField(QString::fromLatin1(f.name), f.kind, f.size);
        bool hasQty2 = false;
        for (const StockLine &l : s.lines) {
            hasQty2 = hasQty2 || l.qty2 > 0;
            rs.addNew();
            rs.setValue(0, l.grp);
            rs.setValue(1, groupCaption(l.grpName, l.grp));
            rs.setValue(2, l.icode);
            rs.setValue(3, l.name);
            rs.setValue(4, l.qty1);
            rs.setValue(5, l.qty2);
            rs.setValue(6, l.qty3);
            // The fields exist whatever was chosen; a level that is not shown is stored as 0 and
            // gets no column further down.
            rs.setValue(7, s.showReorder ? l.reorder : 0.0);
            rs.setValue(8, s.showMaxLevel ? l.maxLevel : 0.0);
            rs.setValue(9, s.showMinLevel ? l.minLevel : 0.0);
            // Without a last purchase the three fields are left unset, so no made-up date or rate
            // is stored.
            if (s.lastPurchaseDetails && l.lastPurchase) {
                rs.setValue(10, l.lastPurchase->vendor);
                rs.setValue(11, l.lastPurchase->rate);
                rs.setValue(12, l.lastPurchase->date);
            }
            rs.setValue(13, s.showSalt ? l.salt : QString());
            rs.setValue(14, s.showCompany ? l.company : QString());
            rs.setValue(15, l.rate);
            rs.setValue(16, l.value);
        }
        // An empty group field leaves the columns ungrouped. A report of one group is grouped as
        // well, although groupOrder is false for it.
        const bool grouped = groupOrder(s) || s.kind == StockReportKind::OneGroup;
        const QString grp = grouped ? QStringLiteral("GrpName") : QString();
        PrnColOptions text{.grpfl = grp};
        PrnColOptions q1{.grpfl = grp, .totals = true, .showZero = false, .decimalPlaces = u.qtyDecimals};
        PrnColOptions q2{.grpfl = grp, .totals = true, .showZero = false, .decimalPlaces = u.qty2Decimals};
        PrnColOptions two{.grpfl = grp, .showZero = false, .decimalPlaces = 2};
        PrnColOptions twoTotal{.grpfl = grp, .totals = true, .showZero = false, .decimalPlaces = 2};
        addPrnCol(p.columns, QStringLiteral("Item Code"), QStringLiteral("Code"), width("zqLenCode"), text);
        addPrnCol(p.columns, QStringLiteral("Item Name"), QStringLiteral("ItemName"), width("zqLenName"),
                  text);
        addPrnCol(p.columns, balanceCaption(u.unitCaption1, QStringLiteral("Balance")),
                  QStringLiteral("Qty1"), width("zqLenQty1"), q1);
        // The rate and value fields are filled in any case; without a valuation method they just
        // get no columns.
        if (s.options.method != StockRateMethod::None) {
            addPrnCol(p.columns, QStringLiteral("Rate"), QStringLiteral("Rate"), width("zqrate"), two);
            addPrnCol(p.columns, QStringLiteral("Valuation"), QStringLiteral("Amt"), width("zqval"),
                      twoTotal);
        }
        if (s.showReorder)
            addPrnCol(p.columns, QStringLiteral("Re-order"), QStringLiteral("Reorder"), width("zqreorder"),
                      two);
        if (s.showMaxLevel)
            addPrnCol(p.columns, QStringLiteral("Max Lavel"), QStringLiteral("maxlavel"), width("zqmaxlavel"),
                      two);
        if (s.showMinLevel)
            addPrnCol(p.columns, QStringLiteral("Min Lavel"), QStringLiteral("minlavel"), width("zqminlavel"),
                      two);
        if (s.lastPurchaseDetails) {
            addPrnCol(p.columns, QStringLiteral("Last Purchase Vender"), QStringLiteral("lastvendor"),
                      width("zqlastvender"), text);
            addPrnCol(p.columns, QStringLiteral("Last Purchase Date"), QStringLiteral("lastdate"),
                      width("zqlastdate"), text);
            addPrnCol(p.columns, QStringLiteral("Last Purchase Rate"), QStringLiteral("lastrate"),
                      width("zqlastrate"), two);
        }
        if (s.showSalt)
            addPrnCol(p.columns, QStringLiteral("Salt"), QStringLiteral("Salt"), width("zqsalt"), text);
        if (s.showCompany)
            addPrnCol(p.columns, QStringLiteral("Company"), QStringLiteral("Company"), width("zqcomany"),
                      text);
        // A second unit that no line holds is not printed in the item-wise report.
        if (hasQty2 || s.kind == StockReportKind::OneGroup)
            addPrnCol(p.columns, balanceCaption(u.unitCaption2, QStringLiteral("Balance2")),
                      QStringLiteral("Qty2"), width("zqLenQty2"), q2);
        addPrnCol(p.columns, QStringLiteral("Balance"), QStringLiteral("Qty3"), width("zqLenQty3"), q2);
        // Only an ungrouped item list needs the group as a column; the grouped ones already carry
        // GrpName as their group field.
        if (s.kind == StockReportKind::Items && !groupOrder(s))
            addPrnCol(p.columns, QStringLiteral("Group"), QStringLiteral("GrpName"), width("zqLenGrp"), text);
    }
    // Each heading has a fixed slot, and a slot whose condition fails stays empty, so the others
    // do not move up.
    p.headings[0] = QStringLiteral("Stock In Hand Report As On Date : ") + fmtDate(s.options.asOn, kDate);
    if (s.options.group && !s.options.group->trimmed().isEmpty())
        p.headings[2] = QStringLiteral("Stock In Hand Report is Generated for Group : ") + s.groupName;
    p.headings[3] = showChoiceCaption(s.options.show);
    if (!s.companyNames.isEmpty()) p.headings[4] = QStringLiteral("For Manufacturer(s) ") + s.companyNames;
    if (!s.saltNames.isEmpty()) p.headings[5] = QStringLiteral("For Salt(s) ") + s.saltNames;
    // The group summary carries quantities only, so it names no valuation basis even if a method
    // is set.
    if (s.kind != StockReportKind::GroupSummary) {
        switch (s.options.method) {
        case StockRateMethod::None:
            break;
        case StockRateMethod::AveragePurchase:
            p.headings[6] = QStringLiteral("Valuation Based on 'Average Purchase Rate'");
            break;
        case StockRateMethod::LastPurchase:
            p.headings[6] = QStringLiteral("Valuation Based on 'Last Purchase Rate'");
            break;
        case StockRateMethod::PurchaseMaster:
            p.headings[6] = QStringLiteral("Valuation Based on 'Purchase Rate as in Master'");
            break;
        case StockRateMethod::SaleMaster:
            p.headings[6] = QStringLiteral("Valuation Based on 'Sale Rate as in Master' ");
            break;
        }
    }
    return p;
}

// Rows are taken in the order of result.rows; nothing is sorted here. Every column names igrp as
// its group field.
StockPrint stockValuationReport(const StockValuationResult &result, const QDate &asOn, const QString &basis,
                                const WidthTexts &w)
{
    StockPrint p;
    Recordset &rs = p.rows;
    rs.appendField(QStringLiteral("code"), ColumnKind::Text, 50);
    rs.appendField(QStringLiteral("iname"), ColumnKind::Text, 255);
    rs.appendField(QStringLiteral("balance"), ColumnKind::Number);
    rs.appendField(QStringLiteral("rate"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("svalue"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("igrp"), ColumnKind::Text, 50);
    rs.appendField(QStringLiteral("Rstatus"), ColumnKind::Text, 10);
    for (const ValuationRow &r : result.rows) {
        rs.addNew();
        rs.setValue(0, r.icode);
        rs.setValue(1, r.name);
        rs.setValue(2, r.qty);
        rs.setValue(3, r.rate);
        rs.setValue(4, r.value);
        rs.setValue(5, r.grp);
        // The star is explained by the first footer line set below; change the two together.
        rs.setValue(6, r.fromMaster ? QStringLiteral("*") : QString());
    }
    auto width = [&w](const char *box) { return QVariant(w.value(QString::fromLatin1(box))); };
    const QString g = QStringLiteral("igrp");
    PrnColOptions plain{.grpfl = g};
    PrnColOptions totals{.grpfl = g, .totals = true};
    // Units are asked for on the balance only when the setting is above 2: a 3 turns them on, a 2
    // does not.
    PrnColOptions units{.grpfl = g, .totals = true, .showunit = toNumber(saleBillUnits()) > 2};
    // The serial number is not a field of the recordset, and its width is the fixed 4, not a width
    // box.
    addPrnCol(p.columns, QStringLiteral("SNo"), QStringLiteral("(sno)"), 4, plain);
    addPrnCol(p.columns, QStringLiteral(" "), QStringLiteral("Rstatus"), width("zqRst"), plain);
    addPrnCol(p.columns, QStringLiteral("Code"), QStringLiteral("code"), width("zqcode"), plain);
    addPrnCol(p.columns, QStringLiteral("Name"), QStringLiteral("Iname"), width("zqName"), plain);
    addPrnCol(p.columns, QStringLiteral("Balance"), QStringLiteral("balance"), width("zqBalance"), units);
    addPrnCol(p.columns, QStringLiteral("Rate"), QStringLiteral("rate"), width("zqRate"), plain);
    addPrnCol(p.columns, QStringLiteral("Valuation"), QStringLiteral("svalue"), width("zqAmt"), totals);
    p.headings[0] = QStringLiteral("  Stock Valuation as on ") + fmtDate(asOn, kDate);
    p.headings[1] = QStringLiteral(" Stock Valuation is based on ") + basis.trimmed().toUpper();
    p.footers[0] =
        QStringLiteral(" * Mark in Report Indicates that Rate For Valuation is taken from Item Master");
    p.grpCap = QStringLiteral("{[.igrp]|r_trim}");
    return p;
}

} // namespace drav
