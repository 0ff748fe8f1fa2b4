/*
 * Builds the rows of two reports on open credit bills and lays out three printouts as a
 * ColumnReport. creditBalanceReport takes balances from the ledger postings, while
 * balancePaymentRows takes them from the receipts' bill rows, so the two can differ for the same
 * bill. The print functions run no queries: they copy rows already loaded into a recordset and
 * then choose the columns that read it by field name. A field renamed in the recordset must
 * therefore be renamed in its column too.
 */
#include "accounts/receipts/ReceiptReports.h"

#include "accounts/receipts/Collection.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace drav {

namespace {

const QString kDay = QStringLiteral("dd/MMM/yyyy");

// Options for a column that is summed; plain() gives the same without the sum. Both take the field
// whose value groups the lines, empty for a report without groups.
PrnColOptions totalled(const QString &group = {})
{
    PrnColOptions o;
    o.totals = true;
    o.grpfl = group;
    return o;
}

PrnColOptions plain(const QString &group = {})
{
    PrnColOptions o;
    o.grpfl = group;
    return o;
}

} // namespace

// ---- Balance report of credit bills ----

QList<BalanceReportRow> creditBalanceReport(const BalanceReportQuery &query, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    // The chosen column is both the id shown and the one tested for being filled, so a bill with a
    // blank visit number is left out by visit number but may be listed by patient code.
    const QString id = query.byVisitNo ? QStringLiteral("b.patno") : QStringLiteral("b.patientcode");
    // The balances of all bills come from one grouped pass over the postings.
    const QString sql =
        QStringLiteral(
            "select %1, b.partyname, b.gname, b.padd1, b.padd2, b.religion, b.billno, b.%2, b.ramt, "
            "coalesce(a.bal, 0), b.panelcode from bill b left join (select acode, refno, "
            "sum(case when drcr = 'C' then -amt else amt end) as bal from accounts group by acode, "
            "refno) a on a.acode = b.acode and a.refno = b.billno where b.tc = ? and b.billtype = 'R' "
            "and b.%2 >= ? and b.%2 < ? and %3 > 0 and coalesce(a.bal, 0) > 0.005 order by b.%2, "
            "b.billno")
            .arg(id, date, c.dialect().lenTrim(id));
    // A balance is debits less credits of the bill's ledger and number: a debit of 1000 and
    // credits of 400 leave 600. A bill without postings counts as 0 and is dropped, as are settled
    // and overpaid ones. The limit of 0.005 instead of 0 keeps out remainders that come from
    // adding fractions.
    QList<BalanceReportRow> bills;
    // The upper bound is midnight after the last day, so bills with a time of day on that date are
    // included.
    SqlResult q = c.run(sql, {txCodeText(query.tc), QDateTime(query.first, QTime(0, 0)),
                              QDateTime(query.last.addDays(1), QTime(0, 0))});
    while (q.next()) {
        BalanceReportRow r;
        r.id = toText(q.value(0)).trimmed();
        r.name = toText(q.value(1)).trimmed();
        r.guardian = toText(q.value(2)).trimmed();
        r.address = toText(q.value(3)).trimmed() + QLatin1Char(' ') + toText(q.value(4)).trimmed();
        r.religion = toText(q.value(5)).trimmed();
        r.billNo = toText(q.value(6)).trimmed();
        r.billDate = toDateTime(q.value(7)).date();
        r.billAmount = toNumber(q.value(8));
        r.balance = roundTo(toNumber(q.value(9)), 2);
        r.panel = toText(q.value(10)).trimmed();
        bills << r;
    }
    q.finish();

    // The text that names a row's group; it stays empty without grouping.
    const auto keyOf = [&](const BalanceReportRow &r) {
        switch (query.grouping) {
        case BalanceGrouping::Bill:
            return r.billNo;
        case BalanceGrouping::Patient:
            return r.id;
        case BalanceGrouping::Date:
            return r.billDate.toString(kDay);
        case BalanceGrouping::None:
            break;
        }
        return QString();
    };
    // Must agree with the test for the same group further down, which looks at neighbours alone.
    // Patient ids are compared trimmed and in capitals here because that test ignores case and
    // outer blanks.
    const auto sortKey = [&](const BalanceReportRow &a, const BalanceReportRow &b) {
        switch (query.grouping) {
        case BalanceGrouping::Bill:
            // Bill numbers sort as text, so "B10" comes before "B9".
            return a.billNo < b.billNo;
        case BalanceGrouping::Patient:
            return a.id.trimmed().toUpper() < b.id.trimmed().toUpper();
        case BalanceGrouping::Date:
            return a.billDate < b.billDate;
        case BalanceGrouping::None:
            break;
        }
        return false;
    };
    // A stable sort keeps the query's order by date and bill number within a patient or a day.
    // Without grouping no row sorts before another, so that order stays as it is.
    std::stable_sort(bills.begin(), bills.end(), sortKey);
    // Grouping by bill gives one row per bill even at summary level, as each bill is its own
    // group.
    const bool perBill = query.level == BalanceLevel::Detail || query.grouping == BalanceGrouping::Bill;
    if (perBill) {
        for (BalanceReportRow &r : bills)
            r.key = keyOf(r);
        return bills;
    }
    // A summary without a grouping has nothing to sum by and gives no rows.
    if (query.grouping == BalanceGrouping::None) return {};
    QList<BalanceReportRow> groups;
    for (const BalanceReportRow &r : bills) {
        const bool same = !groups.isEmpty() &&
                          (query.grouping == BalanceGrouping::Patient
                               ? groups.last().id.trimmed().compare(r.id.trimmed(), Qt::CaseInsensitive) == 0
                               : groups.last().billDate == r.billDate);
        if (!same) {
            // The group starts as a copy of its first bill to take over the patient's details. The
            // amounts go back to 0 because that same bill is added below the block and would
            // otherwise count twice.
            BalanceReportRow g = r;
            g.key = keyOf(r);
            g.billAmount = 0;
            g.balance = 0;
            g.billNo.clear();
            // Fields that may vary within the group are cleared: a day covers several patients,
            // and a patient's bills several days.
            if (query.grouping == BalanceGrouping::Date) {
                g.id.clear();
                g.name.clear();
                g.guardian.clear();
                g.address.clear();
                g.religion.clear();
                g.panel.clear();
            } else {
                g.billDate = {};
            }
            groups << g;
        }
        // Bills of 1000 with 600 open and 500 with 500 open make a group of 1500 with 1100 open.
        groups.last().billAmount += r.billAmount;
        groups.last().balance = roundTo(groups.last().balance + r.balance, 2);
    }
    return groups;
}

// The recordset gets all fields whatever the layout; the level and grouping decide just which
// columns are printed. The rows should come from creditBalanceReport with the same query, since
// the columns are chosen from the query and not from the rows.
ColumnReport balanceReportPrint(const QList<BalanceReportRow> &rows, const BalanceReportQuery &query,
                                const BalanceReportWidths &w)
{
    ColumnReport rep;
    rep.headings[0] = QStringLiteral("Balance Report of Credit Bills");
    rep.headings[1] = QStringLiteral("From   ") + query.first.toString(kDay) + QStringLiteral("  To   ") +
                      query.last.toString(kDay);
    Recordset &rs = rep.rows;
    rs.appendField(QStringLiteral("Patid_patno"), ColumnKind::Text, 10);
    rs.appendField(QStringLiteral("Patientname"), ColumnKind::Text, 50);
    rs.appendField(QStringLiteral("billdate"), ColumnKind::Date);
    rs.appendField(QStringLiteral("billno"), ColumnKind::Text, 10);
    rs.appendField(QStringLiteral("Balanceamt"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("Billamt"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("Address"), ColumnKind::Text, 200);
    rs.appendField(QStringLiteral("religion"), ColumnKind::Text, 50);
    rs.appendField(QStringLiteral("gname"), ColumnKind::Text, 255);
    rs.appendField(QStringLiteral("PANEL"), ColumnKind::Text, 255);
    for (const BalanceReportRow &r : rows) {
        rs.addNew();
        rs.setValue(QStringLiteral("Patid_patno"), r.id);
        rs.setValue(QStringLiteral("Patientname"), r.name);
        // A patient's summary row has no bill date and gets an empty value here.
        rs.setValue(QStringLiteral("billdate"),
                    r.billDate.isValid() ? QVariant(QDateTime(r.billDate, QTime(0, 0))) : QVariant());
        rs.setValue(QStringLiteral("billno"), r.billNo);
        rs.setValue(QStringLiteral("Balanceamt"), r.balance);
        rs.setValue(QStringLiteral("Billamt"), r.billAmount);
        rs.setValue(QStringLiteral("Address"), r.address);
        rs.setValue(QStringLiteral("religion"), r.religion);
        rs.setValue(QStringLiteral("gname"), r.guardian);
        rs.setValue(QStringLiteral("PANEL"), r.panel);
    }
    const bool summary = query.level == BalanceLevel::Summary;
    const bool listP = summary && query.grouping == BalanceGrouping::Patient;
    const bool listT = summary && query.grouping == BalanceGrouping::Date;
    // The full bill layout also serves a summary by bill, whose rows are single bills.
    const bool listD = !listP && !listT;
    PrnColumns &cols = rep.columns;
    const QString idCaption = query.byVisitNo ? QStringLiteral("OPD/IPD No") : QStringLiteral("Patient Code");
    if (listD || listP) {
        addPrnCol(cols, idCaption, QStringLiteral("patid_patno"), w.id, plain());
        addPrnCol(cols, QStringLiteral("PatinetName"), QStringLiteral("Patientname"), w.name, plain());
        addPrnCol(cols, QStringLiteral("Guradian Name"), QStringLiteral("gname"), w.guardian, plain());
        addPrnCol(cols, QStringLiteral("Address"), QStringLiteral("address"), w.address, plain());
        addPrnCol(cols, QStringLiteral("Religion"), QStringLiteral("religion"), w.religion, plain());
    }
    if (listD || listT)
        addPrnCol(cols, QStringLiteral("Bill Date"), QStringLiteral("billdate"), w.date, plain());
    if (listD) addPrnCol(cols, QStringLiteral("Bill No"), QStringLiteral("billno"), w.billNo, plain());
    // The two amounts are printed and totalled in all three layouts.
    addPrnCol(cols, QStringLiteral("Balance Amount"), QStringLiteral("Balanceamt"), w.balance, totalled());
    addPrnCol(cols, QStringLiteral("Total Amount"), QStringLiteral("Billamt"), w.billAmount, totalled());
    if (listD || listP)
        addPrnCol(cols, QStringLiteral("Company Name"), QStringLiteral("panel"), w.panel, plain());
    return rep;
}

// ---- Balance payment report ----

QList<BalancePaymentRow> balancePaymentRows(const QDate &first, const QDate &last, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    // Payments are summed per bill number with no limit on their date, so a receipt made after the
    // range still lowers the balance. A bill without receipts counts as paid 0. Cancelled receipts
    // need no condition here, as cancelReceipts sets their bill rows to 0.
    SqlResult q =
        c.run(QStringLiteral("select b.%1, b.billno, b.dravpcode, b.partyname, b.ramt, coalesce((select "
                             "sum(p.amount) from paymenttr p where p.billno = b.billno), 0) from bill b "
                             "where b.tc = 'SA' and b.billtype = 'R' and b.%1 >= ? and b.%1 < ? order by "
                             "b.%1, b.billno")
                  .arg(date),
              {QDateTime(first, QTime(0, 0)), QDateTime(last.addDays(1), QTime(0, 0))});
    QList<BalancePaymentRow> out;
    while (q.next()) {
        BalancePaymentRow r;
        r.date = toDateTime(q.value(0));
        r.billNo = toText(q.value(1)).trimmed();
        r.patientCode = toText(q.value(2)).trimmed();
        r.patientName = toText(q.value(3)).trimmed();
        r.amount = toNumber(q.value(4));
        r.paid = toNumber(q.value(5));
        // Rounding must come before the test for 0, or a tiny remainder of the subtraction would
        // list a settled bill.
        r.balance = roundTo(r.amount - r.paid, 2);
        // An overpaid bill stays in the list with a negative balance: 500 billed and 550 paid give
        // -50.
        if (r.balance != 0) out << r;
    }
    return out;
}

ColumnReport balancePaymentPrint(const QList<BalancePaymentRow> &rows, const QDate &first, const QDate &last,
                                 const BalancePaymentWidths &w)
{
    ColumnReport rep;
    rep.headings[0] = QStringLiteral("Balance Payment Report ");
    rep.headings[1] =
        QStringLiteral("From   ") + first.toString(kDay) + QStringLiteral("  To   ") + last.toString(kDay);
    Recordset &rs = rep.rows;
    rs.appendField(QStringLiteral("Date"), ColumnKind::Date);
    rs.appendField(QStringLiteral("BillNo"), ColumnKind::Text, 50);
    rs.appendField(QStringLiteral("PatientCode"), ColumnKind::Text, 20);
    rs.appendField(QStringLiteral("PatientName"), ColumnKind::Text, 100);
    rs.appendField(QStringLiteral("Amount"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("PaidAmount"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("BalanceAmount"), ColumnKind::Amount);
    for (const BalancePaymentRow &r : rows) {
        rs.addNew();
        // The time of day is cut off for the printout; the row itself keeps it.
        rs.setValue(QStringLiteral("Date"), QDateTime(r.date.date(), QTime(0, 0)));
        rs.setValue(QStringLiteral("BillNo"), r.billNo);
        rs.setValue(QStringLiteral("PatientCode"), r.patientCode);
        rs.setValue(QStringLiteral("PatientName"), r.patientName);
        rs.setValue(QStringLiteral("Amount"), r.amount);
        rs.setValue(QStringLiteral("PaidAmount"), r.paid);
        rs.setValue(QStringLiteral("BalanceAmount"), r.balance);
    }
    PrnColumns &cols = rep.columns;
    addPrnCol(cols, QStringLiteral("Date"), QStringLiteral("Date"), w.date, plain());
    addPrnCol(cols, QStringLiteral("BillNo"), QStringLiteral("BillNo"), w.billNo, plain());
    addPrnCol(cols, QStringLiteral("PatientCode"), QStringLiteral("PatientCode"), w.patientCode, plain());
    addPrnCol(cols, QStringLiteral("PatientName"), QStringLiteral("PatientName"), w.patientName, plain());
    addPrnCol(cols, QStringLiteral("Amount"), QStringLiteral("Amount"), w.amount, plain());
    // These last two columns carry totals; the bill amount before them is listed without one.
    addPrnCol(cols, QStringLiteral("PaidAmount"), QStringLiteral("PaidAmount"), w.paid, totalled());
    addPrnCol(cols, QStringLiteral("BalanceAmount"), QStringLiteral("BalanceAmount"), w.balance, totalled());
    return rep;
}

// ---- Payment collection printout ----

ColumnReport collectionPrint(const Collection &collection, const QSet<QString> &expanded,
                             const CollectionWidths &w, const QString &heading1, bool allUsers)
{
    // A receipt gives one line, followed by a line for each of its bills when its number is in
    // `expanded`. The credit bills come after all receipts, so the two values of saletype form two
    // unbroken groups.
    ColumnReport rep;
    rep.headings[0] = heading1;
    rep.headings[1] = allUsers ? QStringLiteral("All User") : QStringLiteral("Selected User");
    Recordset &rs = rep.rows;
    // Name, kind and text width of the fields; the date and amount fields pass 0 as width.
    for (const auto &[name, kind, size] : {std::tuple{"RECTno", ColumnKind::Text, 30},
                                           {"PATno", ColumnKind::Text, 30},
                                           {"name", ColumnKind::Text, 255},
                                           {"USERname", ColumnKind::Text, 255},
                                           {"amt", ColumnKind::Amount, 0},
                                           {"BILLNO", ColumnKind::Text, 50},
                                           {"PAYDATE", ColumnKind::Date, 0},
                                           {"rectamt", ColumnKind::Amount, 0},
                                           {"billamt", ColumnKind::Amount, 0},
                                           {"ledgeracc", ColumnKind::Text, 255},
                                           {"saleacc", ColumnKind::Text, 255},
                                           {"saletype", ColumnKind::Text, 50}})
        rs.appendField(QString::fromLatin1(name), kind, size);
    // Becomes true when a listed receipt is expanded, and then changes the columns for the whole
    // printout. A number in `expanded` that matches no listed receipt has no effect.
    bool detail = false;
    for (const CollectedReceipt &r : collection.receipts) {
        rs.addNew();
        rs.setValue(QStringLiteral("RECTno"), r.rectno);
        rs.setValue(QStringLiteral("name"), r.payer);
        rs.setValue(QStringLiteral("USERname"), r.user);
        rs.setValue(QStringLiteral("amt"), r.amount);
        rs.setValue(QStringLiteral("rectamt"), r.amount);
        rs.setValue(QStringLiteral("BILLNO"), r.billList());
        rs.setValue(QStringLiteral("PAYDATE"), r.payDate);
        rs.setValue(QStringLiteral("saletype"), QStringLiteral("Collection"));
        // The match is exact, including case, against the trimmed number that loadCollection
        // stores.
        if (!expanded.contains(r.rectno)) continue;
        detail = true;
        for (const ReceiptBill &b : r.bills) {
            rs.addNew();
            rs.setValue(QStringLiteral("RECTno"), r.rectno);
            rs.setValue(QStringLiteral("PATno"), b.patNo);
            rs.setValue(QStringLiteral("name"), b.patName);
            // The bill's share goes into amt and billamt but not into rectamt, which is what keeps
            // the receipt total right below.
            rs.setValue(QStringLiteral("amt"), b.amount);
            rs.setValue(QStringLiteral("billamt"), b.amount);
            rs.setValue(QStringLiteral("PAYDATE"), r.payDate);
            rs.setValue(QStringLiteral("saletype"), QStringLiteral("Collection"));
        }
    }
    // A credit bill fills billamt alone, so it adds nothing to the receipt amounts.
    for (const CreditSaleBill &b : collection.creditBills) {
        rs.addNew();
        rs.setValue(QStringLiteral("BILLNO"), b.billNo);
        rs.setValue(QStringLiteral("billamt"), b.amount);
        rs.setValue(QStringLiteral("name"), b.partyName);
        rs.setValue(QStringLiteral("saleacc"), b.saleAccount);
        rs.setValue(QStringLiteral("ledgeracc"), b.ledger);
        rs.setValue(QStringLiteral("PAYDATE"), b.date);
        rs.setValue(QStringLiteral("saletype"), QStringLiteral("Credit"));
    }
    // Totals are kept apart for "Collection" and "Credit" through this field.
    const QString g = QStringLiteral("saletype");
    PrnColumns &cols = rep.columns;
    PrnColOptions money = totalled(g);
    // Many lines leave one of the money fields unset, so zeros are not to be shown.
    money.showZero = false;
    money.decimalPlaces = 2;
    addPrnCol(cols, QStringLiteral("Card No"), QStringLiteral("RECTno"), w.rectno, plain(g));
    addPrnCol(cols, QStringLiteral("Date"), QStringLiteral("paydate"), w.date, plain(g));
    // With bill lines present, amt would count a receipt twice: 500 on its own line plus 300 and
    // 200 on its bills make 1000. rectamt is set on the receipt line alone and gives 500. Without
    // bill lines the two are equal.
    if (detail)
        addPrnCol(cols, QStringLiteral("Receipt Amount"), QStringLiteral("rectamt"), w.amount, money);
    else
        addPrnCol(cols, QStringLiteral("Amount"), QStringLiteral("amt"), w.amount, money);
    addPrnCol(cols, QStringLiteral("Patient Name"), QStringLiteral("name"), w.name, plain(g));
    // PATno is filled on bill lines alone, so the column appears just when there are some.
    if (detail) addPrnCol(cols, QStringLiteral("Reg. No"), QStringLiteral("patno"), w.regNo, plain(g));
    addPrnCol(cols, QStringLiteral("Billno"), QStringLiteral("billno"), w.billNo, plain(g));
    addPrnCol(cols, QStringLiteral("Bill Amount"), QStringLiteral("billamt"), w.billAmount, money);
    addPrnCol(cols, QStringLiteral("User"), QStringLiteral("username"), w.user, plain(g));
    addPrnCol(cols, QStringLiteral("Sale A/C"), QStringLiteral("saleacc"), w.saleAccount, plain(g));
    addPrnCol(cols, QStringLiteral("Ledger A/C"), QStringLiteral("ledgeracc"), w.ledger, plain(g));
    return rep;
}

} // namespace drav
