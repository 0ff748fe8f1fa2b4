/*
 * Reads a period's bills into result lines and lays those results out as printed reports: a sale
 * report, a tax breakup by rate and a concession list. Each comes as a pair: a run function
 * queries, signs or filters, and rounds; its print function then turns the finished result into
 * rows, columns and headings without a query of its own. The result carries the options it was run
 * with, so headings and columns match the figures. Where returns are read they count as negative
 * amounts, so plain addition nets them against sales.
 */
#include "reports/registers/SaleAnalysis.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/ReportColumns.h"
#include "core/numbering/TxCode.h"

#include <QHash>

namespace drav {

namespace {

const QString kDay = QStringLiteral("dd/MMM/yyyy");

// Gives the factor an amount is multiplied by: a sale of 500 and a return of 120 then add up to
// 380. Any code that does not read as a sale gets -1, so a statement whose rows pass through here
// must limit bill.tc itself, as both callers' statements do.
double signOf(const QString &tc)
{
    return txCodeFrom(tc) == TxCode::Sale ? 1 : -1;
}

// The condition starts with " and ", so it can only follow an existing where test. All names its
// three codes too, which keeps bills with any other code out of the report and away from signOf.
QString includeCondition(RegisterInclude include)
{
    switch (include) {
    case RegisterInclude::Sales:
        return QStringLiteral(" and bill.tc = 'SA'");
    case RegisterInclude::Returns:
        return QStringLiteral(" and bill.tc in ('SR', 'ST')");
    case RegisterInclude::All:
        break;
    }
    return QStringLiteral(" and bill.tc in ('SR', 'ST', 'SA')");
}

// Adds the condition and its value together, because placeholders are matched by position: it must
// be called at the point where the text belongs among the other bound conditions. An empty type
// adds nothing and leaves every patient type in.
void addPatType(QString &sql, QVariantList &params, const QString &patType)
{
    if (patType.isEmpty()) return;
    sql += QStringLiteral(" and bill.patType = ?");
    params << patType;
}

} // namespace

// Maps the number of a choice to the code stored on the bills: 1 gives "IPD", 4 gives "DAYCARE".
// Option 0 and any number outside the list give an empty text, which addPatType takes as no limit.
QString patientTypeCode(int option)
{
    static const QStringList codes{QString(), QStringLiteral("IPD"), QStringLiteral("OPD"),
                                   QStringLiteral("DEPT"), QStringLiteral("DAYCARE")};
    return codes.value(option);
}

// ---- Detailed sale report ----

double SaleReportResult::netTax() const
{
    // The percentage is applied to the whole total and rounded once: 5 % of 1240.00 gives 62.00.
    // Only the detailed run adds to the taxable total, so the figure has a meaning for that form
    // alone.
    return roundTo(taxPercent / 100 * taxableTotal, 2);
}

// The detailed form gives a line per item row, the summary form a line per bill. Both statements
// begin with the same bill fields and end in a where clause with two date placeholders, so the
// conditions added afterwards suit either.
SaleReportResult runSaleReport(const SaleReportOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    const bool detailed = o.kind == SaleReportKind::Detailed;
    // Whole days with an exclusive end: 1 to 31 March runs from 1 March 00:00 up to, but not
    // including, 1 April 00:00, so a bill made late on the last day still counts.
    const RegisterPeriod period = RegisterPeriod::of(o.from.startOfDay(), o.to.startOfDay(), false);
    SaleReportResult res;
    res.options = o;
    res.taxPercent = toNumber(o.taxPercent);

    QString sql;
    QVariantList params;
    if (detailed) {
        // The inner join ties each item row to its bill by number and code together. The outer
        // join on item keeps a row whose item is not in the item table, with an empty name, so its
        // amount still reaches the total. The period is tested on the item row's date, while the
        // date shown and sorted by is the bill's.
        sql = QStringLiteral(
                  "select bill.billno, bill.tc, bill.partyname, bill.%1 as bdate, bill.patType, item.name as "
                  "iname, "
                  "billtr.qty, coalesce(billtr.amt, 0) as amt from billtr inner join bill on billtr.billno = "
                  "bill.billno and billtr.tc = bill.tc left outer join item on billtr.icode = item.code "
                  "where billtr.%1 >= ? and billtr.%1 < ?")
                  .arg(date);
    } else {
        // The DISC head is added up in a subquery because joining billhd would repeat the bill for
        // each matching row and count its amounts more than once.
        sql = QStringLiteral(
                  "select bill.billno, bill.tc, bill.partyname, bill.%1 as bdate, bill.patType, "
                  "bill.BillGrossAmt, bill.BillDiscount, bill.staxamt, bill.taxinclusive, bill.ramt, "
                  "(select sum(billhd.amtval) from billhd where billhd.billno = bill.billno and "
                  "billhd.tc = bill.tc and billhd.hcode = 'DISC') as discamt from bill "
                  "where bill.%1 >= ? and bill.%1 < ?")
                  .arg(date);
    }
    // The bounds go first since their placeholders stand first in both statements. Each condition
    // below must append its value in the same order as its text.
    params << period.from << period.before;
    if (!o.nameLike.trimmed().isEmpty()) {
        // Both sides are lowered, so the match ignores case, and the name may stand anywhere: a
        // typed "KUM" is bound as "%kum%". In the SQL the escape clause names a single backslash,
        // which lets a typed % or _ be matched as an ordinary character.
        sql += QStringLiteral(" and lower(bill.partyname) like ? escape '\\'");
        params << QStringLiteral("%") + escapeLike(o.nameLike.trimmed().toLower()) + QStringLiteral("%");
    }
    sql += includeCondition(o.include);
    sql += billTypeCondition(o.billType);
    addPatType(sql, params, o.patType);
    if (!o.patientCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" and bill.DravPcode = ?");
        params << o.patientCode.trimmed();
    }
    // The date leads in both orders, so the option only settles the place of bills with the same
    // date value. saleReportPrint copies the lines in this order and sets no sort of its own.
    sql +=
        QStringLiteral(" order by bill.%1, ").arg(date) +
        (o.orderByBillNo ? QStringLiteral("bill.billno, bill.tc") : QStringLiteral("bill.tc, bill.billno"));

    Recordset rs = openRecordset(sql, params, {.conn = &c});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        SaleReportLine l;
        l.billNo = rs.text(QStringLiteral("billno")).trimmed();
        l.tc = rs.text(QStringLiteral("tc")).trimmed();
        l.name = rs.text(QStringLiteral("partyname")).trimmed();
        // The time is dropped so that all lines of a day carry an equal value, which the detailed
        // print needs to group them by day.
        l.date = toDateTime(rs.value(QStringLiteral("bdate"))).date();
        l.patType = rs.text(QStringLiteral("patType")).trimmed();
        const double s = signOf(l.tc);
        if (detailed) {
            l.item = rs.text(QStringLiteral("iname")).trimmed();
            l.qty = rs.number(QStringLiteral("qty")) * s;
            // Rounded before it is added, so the total agrees with the lines as shown: two amounts
            // of 1.004 stand as 1.00 each and total 2.00, where the raw sum would round to 2.01.
            l.taxable = roundTo(rs.number(QStringLiteral("amt")) * s, 2);
            res.taxableTotal += l.taxable;
        } else {
            l.gross = rs.number(QStringLiteral("BillGrossAmt")) * s;
            // The DISC head and the bill's own discount are added before the sign is applied: 30
            // and 20 make 50 on a sale and -50 on a return.
            l.discount =
                (rs.number(QStringLiteral("discamt")) + rs.number(QStringLiteral("BillDiscount"))) * s;
            // One field carries whichever tax the option asks for, so the print form must read the
            // same option to caption it rightly.
            l.tax =
                rs.number(o.inclusiveTax ? QStringLiteral("taxinclusive") : QStringLiteral("staxamt")) * s;
            l.net = rs.number(QStringLiteral("ramt")) * s;
        }
        res.lines << l;
    }
    // Sums of two-decimal doubles can carry a tiny binary remainder; this rounding removes it
    // before the total is used for the net tax.
    res.taxableTotal = roundTo(res.taxableTotal, 2);
    return res;
}

// Copies the lines into a recordset and describes its columns. The fields appended and the columns
// added must name the same data; they differ in letter case in places ("Ramt" and "ramt"), so this
// depends on field names being matched without regard to case.
RegisterReport saleReportPrint(const SaleReportResult &res, const SaleReportWidths &w, bool showPatType)
{
    const SaleReportOptions &o = res.options;
    const bool detailed = o.kind == SaleReportKind::Detailed;
    RegisterReport rep;
    Recordset &rs = rep.rows;
    rs.appendField(QStringLiteral("bno"), ColumnKind::Text, 15);
    rs.appendField(QStringLiteral("Name"), ColumnKind::Text, 50);
    rs.appendField(QStringLiteral("bdate"), ColumnKind::Date);
    rs.appendField(QStringLiteral("Pattype"), ColumnKind::Text, 20);
    const QStringList numbers = detailed ? QStringList{QStringLiteral("Qty"), QStringLiteral("amount")}
                                         : QStringList{QStringLiteral("grossamt"), QStringLiteral("Discount"),
                                                       QStringLiteral("Staxamt"), QStringLiteral("Ramt")};
    if (detailed) rs.appendField(QStringLiteral("iname"), ColumnKind::Text, 50);
    // The quantity is typed as a plain number and the others as amounts. The names in this list
    // must match those set in the loop below for the same form.
    for (const QString &n : numbers)
        rs.appendField(n, n == QLatin1String("Qty") ? ColumnKind::Number : ColumnKind::Amount);
    for (const SaleReportLine &l : res.lines) {
        rs.addNew();
        rs.setValue(QStringLiteral("bno"), l.billNo);
        rs.setValue(QStringLiteral("Name"), l.name);
        rs.setValue(QStringLiteral("bdate"), l.date);
        rs.setValue(QStringLiteral("Pattype"), l.patType);
        if (detailed) {
            rs.setValue(QStringLiteral("iname"), l.item);
            rs.setValue(QStringLiteral("Qty"), l.qty);
            rs.setValue(QStringLiteral("amount"), l.taxable);
        } else {
            rs.setValue(QStringLiteral("grossamt"), l.gross);
            rs.setValue(QStringLiteral("Discount"), l.discount);
            rs.setValue(QStringLiteral("Staxamt"), l.tax);
            rs.setValue(QStringLiteral("Ramt"), l.net);
        }
    }
    PrnColumns &cols = rep.request.columns;
    if (detailed) {
        // In the detailed form every column carries the day as its group field, so the date has no
        // column of its own. The summary form has no group and prints the date as a column.
        const QString g = QStringLiteral("bdate");
        const PrnColOptions plain{.grpfl = g};
        PrnColOptions summed{.grpfl = g, .totals = true};
        addPrnCol(cols, QStringLiteral("Bill No"), QStringLiteral("bno"), w.billNo, plain);
        addPrnCol(cols, QStringLiteral("Patient Name"), QStringLiteral("Name"), w.name, plain);
        if (showPatType) addPrnCol(cols, QStringLiteral("Type"), QStringLiteral("Pattype"), w.type, plain);
        addPrnCol(cols, QStringLiteral("Medicine Name"), QStringLiteral("iname"), w.item, plain);
        // The same options object serves two columns, so the order matters: the places are set to
        // 0 before the quantity is added and changed to -1 before the amount is.
        summed.decimalPlaces = 0;
        addPrnCol(cols, QStringLiteral("Qty"), QStringLiteral("Qty"), w.qty, summed);
        summed.decimalPlaces = -1;
        addPrnCol(cols, QStringLiteral("Taxable Amount"), QStringLiteral("amount"), w.amount, summed);
    } else {
        const PrnColOptions plain{};
        const PrnColOptions summed{.totals = true};
        addPrnCol(cols, QStringLiteral("Bill No"), QStringLiteral("bno"), w.sBillNo, plain);
        addPrnCol(cols, QStringLiteral("Patient Name"), QStringLiteral("Name"), w.sName, plain);
        addPrnCol(cols, QStringLiteral("Bill Date"), QStringLiteral("bdate"), w.sDate, plain);
        if (showPatType) addPrnCol(cols, QStringLiteral("Type"), QStringLiteral("Pattype"), w.sType, plain);
        addPrnCol(cols, QStringLiteral("Gross Amount"), QStringLiteral("grossamt"), w.sGross, summed);
        addPrnCol(cols, QStringLiteral("Discount"), QStringLiteral("Discount"), w.sDiscount, summed);
        // One tax column is printed either way: before the net amount for the added tax, after it
        // and captioned as inclusive otherwise. Both read the same field, since runSaleReport has
        // already chosen the figure.
        if (!o.inclusiveTax)
            addPrnCol(cols, QStringLiteral("Tax Amount"), QStringLiteral("STAXAMT"), w.sTax, summed);
        addPrnCol(cols, QStringLiteral("Net Amount"), QStringLiteral("ramt"), w.sNet, summed);
        if (o.inclusiveTax)
            addPrnCol(cols, QStringLiteral("Tax Amount (Incl.)"), QStringLiteral("STAXAMT"), w.sTax, summed);
    }
    ReportRequest &q = rep.request;
    // Made once and used in both heading and footer, so the two show the rate alike: 5 as "5",
    // 12.5 as "12.5".
    const QString p = rateText(res.taxPercent);
    q.headings[0] = (detailed ? QStringLiteral(" Detailed Sale Report from  ")
                              : QStringLiteral(" Summerized Sale Report from  ")) +
                    fmtDate(o.from, kDay) + QStringLiteral(" to  ") + fmtDate(o.to, kDay);
    q.headings[1] = o.include == RegisterInclude::All
                        ? QStringLiteral("Report is generated for both Sale and Sale Return ")
                    : o.include == RegisterInclude::Sales
                        ? QStringLiteral("Report is generated for Sale Only")
                        : QStringLiteral("Report is generated for Sale Return Only");
    q.headings[2] = o.billType == RegisterBillType::All
                        ? QStringLiteral("Report is generated for both Cash and Credit Sale ")
                    : o.billType == RegisterBillType::Cash
                        ? QStringLiteral("Report is generated for Cash Sale Only ")
                        : QStringLiteral("Report is generated for Credit Sale Only ");
    if (detailed) q.headings[3] = QStringLiteral("Report is based on Tax Percentage of ") + p;
    if (o.patType == QStringLiteral("IPD"))
        q.headings[4] = QStringLiteral("Report is generated for IPD Patient Only");
    if (o.patType == QStringLiteral("OPD"))
        q.headings[4] = QStringLiteral("Report is generated for OPD Patient Only");
    // The net tax stands on the item report only, where its taxable total comes from.
    if (detailed)
        q.footers[0] = QStringLiteral("Net Tax to be Paid @ ") + p + QStringLiteral("(%) : Rs ") +
                       fmtAmount(res.netTax(), {.showZero = true});
    q.printPageNo = false;
    q.wrapReport = true;
    q.showGt = true;
    rs.moveFirst();
    return rep;
}

// ---- Tax-wise breakup ----

TaxBreakupResult runTaxBreakup(const TaxBreakupOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    const RegisterPeriod period = RegisterPeriod::of(o.from.startOfDay(), o.to.startOfDay(), false);
    // Each row is an item row with its bill's net amount and inclusive tax repeated on it, so the
    // loop below has to take those two once per bill and the item amounts from every row.
    QString sql = QStringLiteral("select bill.tc, bill.billno, bill.partyname, bill.%1 as bdate, bill.ramt, "
                                 "bill.taxinclusive, billtr.ItemTaxableAmt, billtr.ItemTaxAmt, "
                                 "billtr.ItemTaxperInclude from billtr inner join bill on billtr.billno = "
                                 "bill.billno and billtr.tc = bill.tc where bill.%1 >= ? and bill.%1 < ? and "
                                 "bill.tc in ('SA', 'ST', 'SR')")
                      .arg(date);
    QVariantList params{period.from, period.before};
    sql += billTypeCondition(o.billType);
    addPatType(sql, params, o.patType);
    // The loop compares a row only with the one before it, so a bill's item rows must come
    // together and the days in sequence. Without this order a bill could be counted twice or a day
    // split over several lines.
    sql += QStringLiteral(" order by bill.%1, bill.billno, bill.tc, billtr.sno").arg(date);
    Recordset rs = openRecordset(sql, params, {.conn = &c});

    TaxBreakupResult res;
    res.options = o;
    QHash<QString, int> rateIndex;
    // Gives a rate its slot, opening one when it is new. Rates are matched by their formatted
    // text, so two that print alike share a slot. Slots follow first appearance and never move,
    // which keeps cells already filled valid: rates coming as 5, 12, 5 get slots 0, 1, 0.
    const auto rateSlot = [&](double rate) {
        const QString text = fmtAmount(rate, {.showZero = true});
        auto it = rateIndex.constFind(text);
        if (it != rateIndex.constEnd()) return *it;
        const int index = int(res.rates.size());
        res.rates << text;
        rateIndex.insert(text, index);
        return index;
    };
    // Holds the previous row's line key and bill key with 0x1e between them. The bill key joins
    // number and code with a different character, 0x1f, so cutting at 0x1e gives back both parts
    // whole.
    QString lastKey;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString tc = rs.text(QStringLiteral("tc")).trimmed().toUpper();
        const QString billNo = rs.text(QStringLiteral("billno")).trimmed();
        const QDate day = toDateTime(rs.value(QStringLiteral("bdate"))).date();
        const double s = signOf(tc);
        const QString bill = billNo.toUpper() + QLatin1Char('\x1f') + tc;
        const QString lineKey = o.daily ? day.toString(Qt::ISODate) : bill;
        // A new line at a new bill (or day); the bill's own amounts once, at its first item row.
        const bool newLine = res.lines.isEmpty() || lastKey.section(QLatin1Char('\x1e'), 0, 0) != lineKey;
        // In the daily form, take bill A with two item rows and then bill B on the same day. Row
        // one opens the line and adds A's amounts, row two adds only to the rate cells, and row
        // three adds B's amounts to the same line.
        const bool newBill = lastKey.section(QLatin1Char('\x1e'), 1, 1) != bill || newLine;
        if (newLine) {
            TaxBreakupLine l;
            l.date = day;
            if (!o.daily) {
                l.billNo = billNo;
                l.name = rs.text(QStringLiteral("partyname")).trimmed();
            }
            res.lines << l;
        }
        // Taken after the append, which may move the list's storage, and used for this row only.
        TaxBreakupLine &l = res.lines.last();
        if (newBill) {
            l.tax += s * rs.number(QStringLiteral("taxinclusive"));
            l.amount += s * rs.number(QStringLiteral("ramt"));
        }
        lastKey = lineKey + QLatin1Char('\x1e') + bill;
        // Must come before the size test, as a new rate lengthens res.rates and the line's cells
        // have to grow with it.
        const int slot = rateSlot(rs.number(QStringLiteral("ItemTaxperInclude")));
        // A line holds two cells per rate, the taxable amount at 2 * slot and the tax right after
        // it, so slot 3 uses cells 6 and 7. The additions below count on new cells starting at
        // zero.
        if (l.rateCells.size() < 2 * res.rates.size()) {
            l.rateCells.resize(2 * res.rates.size());
            l.touched.resize(res.rates.size());
        }
        l.rateCells[2 * slot] += s * rs.number(QStringLiteral("ItemTaxableAmt"));
        l.rateCells[2 * slot + 1] += s * rs.number(QStringLiteral("ItemTaxAmt"));
        // Tells a rate that occurred on the line, even if its amounts cancel to zero, from one
        // that did not occur at all.
        l.touched[slot] = true;
    }
    // Only now is the number of rates final. A line finished when one rate was known has 2 cells;
    // if the period ends with three rates it is widened to 6 here. Rounding also waits until now,
    // so cells are rounded as sums and not row by row.
    for (TaxBreakupLine &l : res.lines) {
        l.rateCells.resize(2 * res.rates.size());
        l.touched.resize(res.rates.size());
        for (double &v : l.rateCells)
            v = roundTo(v, 2);
        l.tax = roundTo(l.tax, 2);
        l.amount = roundTo(l.amount, 2);
    }
    return res;
}

RegisterReport taxBreakupPrint(const TaxBreakupResult &res)
{
    const TaxBreakupOptions &o = res.options;
    RegisterReport rep;
    Recordset &rs = rep.rows;
    rs.appendField(QStringLiteral("Billno"), ColumnKind::Text, 20);
    rs.appendField(QStringLiteral("Bdate"), ColumnKind::Date);
    rs.appendField(QStringLiteral("PartyName"), ColumnKind::Text, 200);
    rs.appendField(QStringLiteral("TAxAmt"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("RAmt"), ColumnKind::Amount);
    // The numbering starts at 5 because five fixed fields stand before these. Two rates give
    // "col5" to "col8".
    for (int i = 0; i < 2 * res.rates.size(); ++i)
        rs.appendField(QStringLiteral("col%1").arg(5 + i), ColumnKind::Amount);
    for (const TaxBreakupLine &l : res.lines) {
        rs.addNew();
        rs.setValue(QStringLiteral("Billno"), l.billNo);
        rs.setValue(QStringLiteral("Bdate"), l.date);
        rs.setValue(QStringLiteral("PartyName"), l.name);
        rs.setValue(QStringLiteral("TAxAmt"), l.tax);
        rs.setValue(QStringLiteral("RAmt"), l.amount);
        // Both cells of a rate share one flag, hence i / 2. A rate that did not occur on the line
        // is left unset rather than written as zero.
        for (int i = 0; i < l.rateCells.size(); ++i)
            if (l.touched.at(i / 2)) rs.setValue(QStringLiteral("col%1").arg(5 + i), l.rateCells.at(i));
    }
    PrnColumns &cols = rep.request.columns;
    const PrnColOptions plain{};
    const PrnColOptions summed{.totals = true};
    const PrnColOptions rateCol{.totals = true, .showZero = false};
    addPrnCol(cols, QStringLiteral("Date"), QStringLiteral("Bdate"), 11, plain);
    // Daily lines gather many bills and carry neither number nor name, so these columns are left
    // out; their fields stay in the rows, empty.
    if (!o.daily) {
        addPrnCol(cols, QStringLiteral("Bill No"), QStringLiteral("billno"), 10, plain);
        addPrnCol(cols, QStringLiteral("Patient"), QStringLiteral("partyname"), 20, plain);
    }
    addPrnCol(cols, QStringLiteral("Tax Amount"), QStringLiteral("TAXAMT"), 12, summed);
    addPrnCol(cols, QStringLiteral("Net Amount"), QStringLiteral("ramt"), 12, summed);
    // Each rate prints its taxable amount and then its tax, following the cell layout of the
    // lines: the second rate, i = 1, reads "col7" and "col8".
    for (int i = 0; i < res.rates.size(); ++i) {
        addPrnCol(cols, QStringLiteral("Taxabale @ ") + res.rates.at(i) + QStringLiteral(" %"),
                  QStringLiteral("col%1").arg(5 + 2 * i), 12, rateCol);
        addPrnCol(cols, QStringLiteral("Tax @ ") + res.rates.at(i) + QStringLiteral(" %"),
                  QStringLiteral("col%1").arg(6 + 2 * i), 12, rateCol);
    }
    ReportRequest &q = rep.request;
    q.headings[0] = QStringLiteral("Tax Wise Sales Breakup from ") + fmtDate(o.from, kDay) +
                    QStringLiteral(" to ") + fmtDate(o.to, kDay);
    q.headings[1] = QStringLiteral("Based on Inclusive Tax");
    if (o.billType == RegisterBillType::Credit) q.headings[2] = QStringLiteral(" Credit Sales ");
    if (o.billType == RegisterBillType::Cash) q.headings[2] = QStringLiteral(" Cash Sales ");
    static const QHash<QString, QString> patHeads{
        {QStringLiteral("DAYCARE"), QStringLiteral("For Day Care Patients")},
        {QStringLiteral("DEPT"), QStringLiteral("For Department Issue")},
        {QStringLiteral("IPD"), QStringLiteral("For IPD Patients")},
        {QStringLiteral("OPD"), QStringLiteral("For OPD Patients")}};
    // A type not in the table, the empty one included, gives an empty text and so a blank heading.
    // The keys must stay equal to the codes patientTypeCode hands out.
    q.headings[3] = patHeads.value(o.patType);
    q.showGt = true;
    q.printPageNo = false;
    q.wrapReport = true;
    rs.moveFirst();
    return rep;
}

// ---- Concession register ----

ConcessionLine ConcessionResult::total() const
{
    // Adds up values already rounded per line, so the totals agree with the lines as shown. The
    // date, bill number and name of the returned line are not filled.
    ConcessionLine t;
    for (const ConcessionLine &l : lines) {
        t.billAmount += l.billAmount;
        t.gross += l.gross;
        t.concession += l.concession;
        t.tax += l.tax;
        for (int h = 0; h < 4; ++h)
            t.heads[h] += l.heads[h];
    }
    return t;
}

// Gives one line per sale bill that has a concession or an amount under one of the chosen heads,
// and passes over all other bills. Returns are not read, so no sign is applied here.
ConcessionResult runConcessionRegister(const ConcessionOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    const RegisterPeriod period = RegisterPeriod::of(o.from.startOfDay(), o.to.startOfDay(), false);
    ConcessionResult res;
    res.options = o;
    // Names are read once per head, before the bills. A blank head keeps an empty name, and
    // concessionPrint applies the same test when it decides whether to print the column.
    for (int h = 0; h < 4; ++h)
        if (!o.heads[h].trimmed().isEmpty())
            res.headNames[h] =
                getCodeField(o.heads[h].trimmed(), QStringLiteral("billhdma"), QStringLiteral("Name"), &c)
                    .trimmed();
    QVariantList params;
    // This call must precede the period bounds: it appends the head codes, whose placeholders
    // stand in the select list, ahead of those in the where clause.
    const QString heads = billHeadItems(o.heads, params);
    // The item rows are grouped by bill to add up the concession: 10 pieces at 25.00 with 8 % give
    // 20.00, and a null percentage counts as 0. The max calls only carry the bill's own columns
    // through the grouping. Both texts are put in by one arg call, so nothing inside the head
    // items is taken for a placeholder of this string.
    QString sql =
        QStringLiteral(
            "select bill.billno, bill.tc, max(bill.partyname) as partyname, bill.%1 as bdate, "
            "max(bill.acode) as acode, max(bill.gtot) as gtot, max(bill.ramt) as ramt, "
            "max(bill.staxamt) as staxamt, sum(billtr.qty * billtr.rate * coalesce(billtr.discp, 0) / "
            "100) as conc, %2 from billtr inner join bill on billtr.billno = bill.billno and "
            "billtr.tc = bill.tc where bill.%1 >= ? and bill.%1 < ? and bill.tc = 'SA'")
            .arg(date, heads);
    params << period.from << period.before;
    sql += billTypeCondition(o.billType);
    sql += QStringLiteral(" group by bill.billno, bill.tc, bill.%1 order by bill.%1, bill.tc, bill.billno")
               .arg(date);
    Recordset rs = openRecordset(sql, params, {.conn = &c});
    // The head amounts are read by position, starting right after "conc". They must stay last in
    // the select list; a blank head still takes its place there as a null, so head h is always at
    // firstHead + h.
    const int firstHead = rs.fieldIndex(QStringLiteral("conc")) + 1;
    QList<QPair<qsizetype, QString>> ledgerNamed; // lines without a party name, with their ledger codes
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ConcessionLine l;
        l.concession = roundTo(rs.number(QStringLiteral("conc")), 2);
        // Judged on the rounded figures: a concession of 0.004 becomes 0.00 and does not bring the
        // bill in by itself.
        bool any = l.concession != 0;
        for (int h = 0; h < 4; ++h) {
            l.heads[h] = roundTo(toNumber(rs.value(firstHead + h)), 2);
            any = any || l.heads[h] != 0;
        }
        if (!any) continue;
        l.date = toDateTime(rs.value(QStringLiteral("bdate"))).date();
        l.billNo = rs.text(QStringLiteral("billno")).trimmed();
        l.name = rs.text(QStringLiteral("partyname")).trimmed();
        // The current size is the index this line gets when it is appended below, because a bill
        // passed over has already left the loop by then.
        if (l.name.isEmpty())
            ledgerNamed << QPair<qsizetype, QString>(res.lines.size(),
                                                     rs.text(QStringLiteral("acode")).trimmed());
        l.billAmount = roundTo(rs.number(QStringLiteral("ramt")), 2);
        // The concession is put back on the bill's total to show the amount before it: 980.00 with
        // a concession of 20.00 gives 1000.00.
        l.gross = roundTo(rs.number(QStringLiteral("gtot")) + l.concession, 2);
        l.tax = roundTo(rs.number(QStringLiteral("staxamt")), 2);
        res.lines << l;
    }
    // A bill without a party name shows its ledger's name, read for all such bills at once; a ledger
    // missing from the masters shows its code.
    if (!ledgerNamed.isEmpty()) {
        QStringList codes;
        for (const auto &[line, code] : std::as_const(ledgerNamed))
            codes << code;
        const QHash<QString, QString> names =
            getCodeFields(codes, QStringLiteral("client"), QStringLiteral("name"), &c);
        // The names are looked up by trimmed upper-case code, so the bill's code is brought to
        // that form first, while the fallback keeps the letter case the bill has.
        for (const auto &[line, code] : std::as_const(ledgerNamed))
            res.lines[line].name = names.value(upperTrimmed(code), code).trimmed();
    }
    return res;
}

// All four head fields are written to every row, but a column is added only for a head that was
// chosen. The widths come from the caller, with one width shared by the head columns.
RegisterReport concessionPrint(const ConcessionResult &res, const ConcessionWidths &w)
{
    const ConcessionOptions &o = res.options;
    RegisterReport rep;
    Recordset &rs = rep.rows;
    rs.appendField(QStringLiteral("BILLNO"), ColumnKind::Text, 15);
    rs.appendField(QStringLiteral("NAME"), ColumnKind::Text, 155);
    rs.appendField(QStringLiteral("DT"), ColumnKind::Date);
    for (const char *f :
         {"NETAMT", "CONCAMT", "GROSSAMT", "STAXAMT", "HEAD1AMT", "HEAD2AMT", "HEAD3AMT", "HEAD4AMT"})
        rs.appendField(QString::fromLatin1(f), ColumnKind::Amount);
    for (const ConcessionLine &l : res.lines) {
        rs.addNew();
        rs.setValue(QStringLiteral("BILLNO"), l.billNo);
        rs.setValue(QStringLiteral("NAME"), l.name);
        rs.setValue(QStringLiteral("DT"), l.date);
        rs.setValue(QStringLiteral("NETAMT"), l.billAmount);
        rs.setValue(QStringLiteral("GROSSAMT"), l.gross);
        rs.setValue(QStringLiteral("CONCAMT"), l.concession);
        rs.setValue(QStringLiteral("STAXAMT"), l.tax);
        for (int h = 0; h < 4; ++h)
            rs.setValue(QStringLiteral("HEAD%1AMT").arg(h + 1), l.heads[h]);
    }
    // The day is the group field of every column, which is why the rows carry the date though no
    // column prints it.
    const QString g = QStringLiteral("dt");
    const PrnColOptions plain{.grpfl = g};
    const PrnColOptions summed{.grpfl = g, .totals = true};
    PrnColumns &cols = rep.request.columns;
    addPrnCol(cols, QStringLiteral("Billno"), QStringLiteral("billno"), w.billNo, plain);
    addPrnCol(cols, QStringLiteral("Patient Name"), QStringLiteral("name"), w.name, plain);
    addPrnCol(cols, QStringLiteral("Net Amount"), QStringLiteral("Netamt"), w.net, summed);
    addPrnCol(cols, QStringLiteral("Gross Amt"), QStringLiteral("grossamt"), w.gross, summed);
    addPrnCol(cols, QStringLiteral("Concession Amt"), QStringLiteral("concamt"), w.concession, summed);
    addPrnCol(cols, QStringLiteral("Tax Amt"), QStringLiteral("staxamt"), w.tax, summed);
    for (int h = 0; h < 4; ++h)
        if (!o.heads[h].trimmed().isEmpty())
            addPrnCol(cols, res.headNames[h], QStringLiteral("head%1amt").arg(h + 1), w.head, summed);
    // The leading blank and the one after the word are part of the heading; with both kinds of
    // bill the text is empty and the heading starts at "Sale".
    const QString type = o.billType == RegisterBillType::Cash     ? QStringLiteral(" Cash ")
                         : o.billType == RegisterBillType::Credit ? QStringLiteral(" Credit ")
                                                                  : QString();
    ReportRequest &q = rep.request;
    q.headings[0] = type + QStringLiteral("Sale Concession Report from  From ") + fmtDate(o.from, kDay) +
                    QStringLiteral(" to ") + fmtDate(o.to, kDay);
    q.printPageNo = false;
    q.wrapReport = true;
    q.showGt = true;
    rs.moveFirst();
    return rep;
}

} // namespace drav
