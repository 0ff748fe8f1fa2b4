/*
 * Lists what the pharmacy sold to patients of the hospital beside what the hospital charged for
 * it, and shapes the result for the grid and for printing. compareBills sums the pharmacy lines
 * into one row per key, then asks the hospital connection for just the bill numbers it met and
 * joins the two sums by that key. Its rows are the input of both writeComparison, which turns them
 * into text, and comparisonReport, which keeps the numbers for the printed columns. A hospital
 * line that matches no pharmacy line appears in neither.
 */
#include "admin/tools/BillComparison.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/format/NumberFormat.h"

#include <QHash>

namespace drav {

namespace {

// Both sides must pass their parts in the same order (patient, bill, item, batch), or nothing
// matches. " ab1 " and "AB1" give the same key.
QString keyOf(const QStringList &parts)
{
    QStringList k;
    for (const QString &p : parts)
        k << p.trimmed().toUpper();
    // The separator keeps neighbouring parts apart: without it "12" and "3" would give the same
    // key as "1" and "23".
    return k.join(QChar(0x1f));
}

QString amount(double v)
{
    // Zero is a meaningful result here, for instance a line the hospital did not charge, so it is
    // asked to be shown.
    AmountFormat f;
    f.showZero = true;
    return fmtAmount(v, f);
}

// The hospital's item lines, by patient, pharmacy bill, item and batch.
QHash<QString, double> hospitalAmounts(Connection &hosp, const QStringList &billNos)
{
    QHash<QString, double> out;
    const Dialect &d = hosp.dialect();
    // Asks in blocks of 500 so that no statement carries an unbounded list: 1,200 bill numbers
    // make three queries of 500, 500 and 200. An empty list runs none.
    for (qsizetype i = 0; i < billNos.size(); i += 500) {
        const SqlPart in = d.inList(QStringLiteral("dravsno"), billNos.mid(i, 500));
        SqlResult q =
            hosp.run(QStringLiteral("select patno, dravsno, icode, batchno, Amt from BILLTR where") + in.sql,
                     in.params);
        // A key's first use starts at 0, so repeated lines of one bill, item and batch add up. The
        // column order of the select is the part order of the key.
        while (q.next())
            out[keyOf({toText(q.value(0)), toText(q.value(1)), toText(q.value(2)), toText(q.value(3))})] +=
                toNumber(q.value(4));
    }
    return out;
}

} // namespace

QList<ComparisonRow> compareBills(const QDate &from, const QDate &to, Connection &pharmacy,
                                  Connection &hospital)
{
    const Dialect &d = pharmacy.dialect();
    const SqlPart days = d.dayRange(QStringLiteral("b.date"), from, to);
    // The conditions on the bill drop lines that have no matching bill, while a line whose item is
    // not in the item table is still read.
    SqlResult q = pharmacy.run(
        QStringLiteral(
            "select t.billno, b.%1, b.partyname, b.patno, i.name, t.qty, t.amt, t.icode, t.codefld1 "
            "from billtr t left outer join bill b on b.billno = t.billno and b.TC = t.tc "
            "left outer join item i on i.code = t.icode "
            "where b.TC = 'SA' and b.patno is not null and b.patno > '' and %2 "
            "order by b.%1, t.billno")
            .arg(d.quoteIdent(QStringLiteral("date")), days.sql),
        days.params);
    // rows and keys grow together, so keys[i] is always the key of rows[i]; the hash finds a key's
    // position without a search.
    QList<ComparisonRow> rows;
    QStringList keys;
    QHash<QString, qsizetype> at;
    QStringList billNos;
    while (q.next()) {
        const QString billNo = toText(q.value(0)).trimmed();
        const QString ipdNo = toText(q.value(3)).trimmed();
        const QString key = keyOf({ipdNo, billNo, toText(q.value(7)), toText(q.value(8))});
        qsizetype pos = at.value(key, -1);
        // The first line of a key supplies the descriptive fields; later ones only add to the
        // sums. Lines of 2 for 50.00 and 1 for 25.00 end as one row of 3 for 75.00, in the place
        // of the first.
        if (pos < 0) {
            pos = rows.size();
            at.insert(key, pos);
            keys << key;
            ComparisonRow r;
            r.billNo = billNo;
            r.date = toDateTime(q.value(1));
            r.patient = toText(q.value(2)).trimmed();
            r.ipdNo = ipdNo;
            r.item = toText(q.value(4)).trimmed();
            rows << r;
            // A bill with several items is asked for once.
            if (!billNos.contains(billNo)) billNos << billNo;
        }
        rows[pos].qty += toNumber(q.value(5));
        rows[pos].pharmacyAmount += toNumber(q.value(6));
    }
    q.finish();
    // With no pharmacy lines the hospital is not queried at all.
    if (rows.isEmpty()) return rows;
    const QHash<QString, double> hosp = hospitalAmounts(hospital, billNos);
    // A row without a hospital line gets 0, so its profit is the whole pharmacy amount as a loss:
    // 75.00 gives -75.00.
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].ipdAmount = hosp.value(keys.at(i), 0.0);
    return rows;
}

void writeComparison(const QList<ComparisonRow> &rows, const QDate &from, const QDate &to,
                     ComparisonSink &sink)
{
    sink.title = QStringLiteral("Dravolin Bill wise profitability from ") +
                 fmtDate(from, QStringLiteral("dd/MMM/yy")) + QStringLiteral(" to ") +
                 fmtDate(to, QStringLiteral("dd/MMM/yy"));
    // The order of these nine captions is the order of the cells in each row below, the total row
    // included.
    sink.captions = {
        QStringLiteral("Billno"),          QStringLiteral("Date"),       QStringLiteral("Patient"),
        QStringLiteral("IPD No"),          QStringLiteral("Item"),       QStringLiteral("Qty"),
        QStringLiteral("Pharmacy Amount"), QStringLiteral("IPD Amount"), QStringLiteral("Profit")};
    // Title and captions are overwritten and old rows dropped, so a sink can be filled again.
    sink.rows.clear();
    double pharmacy = 0, ipd = 0, profit = 0;
    for (const ComparisonRow &r : rows) {
        // Fifteen significant digits hide the binary remainder of summed quantities: 0.1 + 0.2
        // shows as 0.3.
        sink.rows << QStringList{r.billNo,
                                 fmtDate(r.date, QStringLiteral("dd/MMM/yyyy")),
                                 r.patient,
                                 r.ipdNo,
                                 r.item,
                                 QString::number(r.qty, 'g', 15),
                                 amount(r.pharmacyAmount),
                                 amount(r.ipdAmount),
                                 amount(r.profit())};
        // The totals add the unformatted amounts, not the texts shown.
        pharmacy += r.pharmacyAmount;
        ipd += r.ipdAmount;
        profit += r.profit();
    }
    // Written even when there are no rows. The quantity cell stays blank here, whereas the printed
    // report totals quantities too.
    sink.rows << QStringList{QStringLiteral("Total"), {}, {}, {}, {}, {}, amount(pharmacy), amount(ipd),
                             amount(profit)};
}

ColumnReport comparisonReport(const QList<ComparisonRow> &rows, const QString &title,
                              const ComparisonWidths &w)
{
    // Built in memory in the order shown: nothing shared between workstations.
    ColumnReport rep;
    // A reference into the report itself, so the records filled below travel with it when it is
    // returned.
    Recordset &rs = rep.rows;
    rs.appendField(QStringLiteral("Billno"), ColumnKind::Text, 30);
    rs.appendField(QStringLiteral("Patient"), ColumnKind::Text, 200);
    rs.appendField(QStringLiteral("IPDNO"), ColumnKind::Text, 20);
    rs.appendField(QStringLiteral("Item"), ColumnKind::Text, 200);
    rs.appendField(QStringLiteral("iDate"), ColumnKind::Text, 20);
    rs.appendField(QStringLiteral("qty"), ColumnKind::Number);
    rs.appendField(QStringLiteral("dravAmt"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("zuamt"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("profit"), ColumnKind::Amount);
    for (const ComparisonRow &r : rows) {
        rs.addNew();
        rs.setValue(QStringLiteral("Billno"), r.billNo);
        rs.setValue(QStringLiteral("Patient"), r.patient);
        rs.setValue(QStringLiteral("IPDNO"), r.ipdNo);
        rs.setValue(QStringLiteral("Item"), r.item);
        rs.setValue(QStringLiteral("iDate"), fmtDate(r.date, QStringLiteral("dd/MMM/yyyy")));
        rs.setValue(QStringLiteral("qty"), r.qty);
        rs.setValue(QStringLiteral("dravAmt"), r.pharmacyAmount);
        rs.setValue(QStringLiteral("zuamt"), r.ipdAmount);
        rs.setValue(QStringLiteral("profit"), r.profit());
    }
    const PrnColOptions plain{};
    const PrnColOptions summed{.totals = true};
    // The print order is set by these calls, not by the fields above: the date, appended fifth,
    // prints second. Each column names the field it reads, so renaming a field means changing both
    // places.
    addPrnCol(rep.columns, QStringLiteral("Billno"), QStringLiteral("Billno"), w.billNo, plain);
    addPrnCol(rep.columns, QStringLiteral("Date"), QStringLiteral("idate"), w.date, plain);
    addPrnCol(rep.columns, QStringLiteral("IPD No"), QStringLiteral("ipdno"), w.ipdNo, plain);
    addPrnCol(rep.columns, QStringLiteral("Patient"), QStringLiteral("patient"), w.patient, plain);
    addPrnCol(rep.columns, QStringLiteral("Medicine"), QStringLiteral("item"), w.item, plain);
    addPrnCol(rep.columns, QStringLiteral("Qty"), QStringLiteral("qty"), w.qty, summed);
    addPrnCol(rep.columns, QStringLiteral("Pharmacy Amount"), QStringLiteral("dravAmt"), w.pharmacy, summed);
    addPrnCol(rep.columns, QStringLiteral("ZU Amount"), QStringLiteral("zuamt"), w.zu, summed);
    addPrnCol(rep.columns, QStringLiteral("Profit"), QStringLiteral("profit"), w.profit, summed);
    rep.headings[0] = title;
    rep.grandTotal = true;
    return rep;
}

} // namespace drav
