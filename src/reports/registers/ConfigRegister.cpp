/*
 * Builds a sales or purchase style register whose columns the user chooses, and keeps that choice
 * in the SregGrid table. The chooser functions load, save and reset the rows that say which
 * columns print and how wide. buildConfigRegister reads the bills, then each bill's heads and
 * quantity, and spreads them over numbered columns in a recordset held in memory.
 * configRegisterReport sorts that recordset and adds a print column for each fixed, chosen or
 * per-category field. The two halves meet in the numbering: entry i of a key list in the run
 * belongs to the field numbered i + 1.
 */
#include "reports/registers/ConfigRegister.h"

#include "billing/grid/BillTotals.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "core/settings/SettingsStore.h"

#include <QHash>

#include <cmath>

namespace drav {

namespace {

// Gives the form in which names and codes are compared and used as keys, so " disc " and "DISC"
// meet as the same head.
QString folded(const QString &s)
{
    return s.trimmed().toUpper();
}

// Heads whose values the bill already carries in its own excise and cess fields.
bool isExciseHead(const QString &code)
{
    // The comparison is exact, so the caller has to pass a code that folded() has already treated.
    static const QStringList skipped{QStringLiteral("EXDUTYUT"), QStringLiteral("EXDUTYRT"),
                                     QStringLiteral("EDUCESSRT"), QStringLiteral("EDUCESSCOM")};
    return skipped.contains(code);
}

// Numbered columns handed out in the order the run meets their keys.
struct ColumnNumbers {
    // The list keeps the order for naming columns and the hash gives quick lookup; both grow
    // together, so index.value(keys[i]) is i. Positions start at 0 while field names start at 1:
    // the first key gets 0 and is shown as "dpt1".
    QStringList keys;
    QHash<QString, int> index;

    // Returns the key's position, adding the key at the end if it is new. Positions already given
    // out do not change, so bills can store them while later bills still add columns.
    int of(const QString &key)
    {
        const auto it = index.constFind(key);
        if (it != index.constEnd()) return it.value();
        keys << key;
        index.insert(key, int(keys.size()) - 1);
        return int(keys.size()) - 1;
    }
};

// One bill on its way to the recordset. The main query fills the bill's own fields; the numbered
// values, tax category, taxable amount and quantity are added in a second pass.
struct BillRow {
    QDateTime day;
    QString billNo;
    QString billName; // the name written on the bill
    double net = 0;
    double basic = 0;
    double tax = 0;
    double excise = 0;
    double cess = 0;
    QString taxHead;
    QStringList texts; // form ... transport, in kTextFields order
    QDateTime challanDate, orderDate, girDate;
    QString acode;
    double qty = 0;
    QString partyBillNo;
    QString clientName; // the party ledger's name, else its code
    QString saleAc;
    QHash<int, double> numeric; // dpt column -> value
    QHash<int, QString> text;   // st column -> value
    int taxCategory = 0;
    double taxable = 0;
};

// The order must match columns 10 to 17 of the main select, because texts is filled and written
// back by position. The names also serve as field names in the recordset, and the loops over them
// count to 8.
const char *const kTextFields[] = {"form",    "challanno", "orderno", "girno",
                                   "pvtmark", "vehicleno", "wt",      "transport"};

} // namespace

const QStringList &configFixedColumns()
{
    static const QStringList names{QStringLiteral("Excise Duty"),  QStringLiteral("Education Cess"),
                                   QStringLiteral("Sales Tax"),    QStringLiteral("Sales Tax Category"),
                                   QStringLiteral("Against FORM"), QStringLiteral("Challan No"),
                                   QStringLiteral("Challan Date"), QStringLiteral("Order No"),
                                   QStringLiteral("Order Date"),   QStringLiteral("Gir No"),
                                   QStringLiteral("Gir Date"),     QStringLiteral("Pvt Mark"),
                                   QStringLiteral("Vehicle No"),   QStringLiteral("Weight"),
                                   QStringLiteral("Transport")};
    return names;
}

// Relies on the two duties and the sales tax standing first in configFixedColumns(): index 2,
// "Sales Tax", is numeric and index 3, "Sales Tax Category", is character.
QString configFixedColumnType(int index)
{
    return index < 3 ? QStringLiteral("N") : QStringLiteral("C");
}

int chooserRowOf(const QList<ChooserRow> &rows, const QString &name)
{
    const QString key = folded(name);
    for (int i = 0; i < rows.size(); ++i)
        if (folded(rows.at(i).name) == key) return i;
    return -1;
}

QList<ChooserRow> loadChooserRows(TxCode code, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString tc = txCodeText(code);
    const QString savedSql =
        QStringLiteral("select colname, printans, printsize from SregGrid where tc = ? order by colname");
    // The count sits in its own block so that its result is gone before the inserts below use the
    // same connection.
    bool anySaved = false;
    {
        SqlResult rs = c.run(QStringLiteral("select count(*) from SregGrid where tc = ?"), {tc});
        anySaved = rs.next() && toNumber(rs.value(0)) > 0;
    }
    // The defaults are written in one transaction, so a code gets the full set of fixed columns. A
    // partial set would count as saved next time and would not be completed.
    if (!anySaved) {
        Transaction tr(c);
        for (const QString &name : configFixedColumns()) {
            UpdateCollection cols;
            addUpdCol(cols, QStringLiteral("tc"), tc);
            addUpdCol(cols, QStringLiteral("colname"), name);
            addUpdCol(cols, QStringLiteral("printans"), QStringLiteral(" "));
            addUpdCol(cols, QStringLiteral("printsize"), 10);
            writeTableRow(QStringLiteral("SregGrid"), WriteMode::Insert, cols, {}, &c);
        }
        tr.commit();
    }

    // The list is built from the current columns and heads with empty marks and lengths, and saved
    // rows are only laid over it. A column without a saved row therefore still appears, unmarked.
    QList<ChooserRow> rows;
    for (int i = 0; i < configFixedColumns().size(); ++i)
        rows << ChooserRow{configFixedColumns().at(i), {}, configFixedColumnType(i), {}, false};
    SqlResult heads = c.run(
        QStringLiteral("select billhduse.bcode, billhdma.type from billhduse, billhdma where billhdma.code "
                       "= billhduse.bcode and billhduse.TC = ? order by billhduse.pos"),
        {tc});
    while (heads.next())
        rows << ChooserRow{toText(heads.value(0)).trimmed(), {}, toText(heads.value(1)).trimmed(), {}, true};
    heads.finish();

    // Each match overwrites mark and length, which is how a later saved row of the same name
    // prevails. The fixed columns stand first in the list, so a bill head sharing a fixed column's
    // name would not receive the saved values.
    SqlResult saved = c.run(savedSql, {tc});
    while (saved.next()) {
        const int r = chooserRowOf(rows, toText(saved.value(0)));
        if (r < 0) continue;
        rows[r].mark = toText(saved.value(1));
        rows[r].length = QString::number(toNumber(saved.value(2)));
    }
    return rows;
}

// The old rows are deleted and the new ones inserted under one commit. If no row has a name,
// nothing is stored, and the next loadChooserRows finds a count of 0 and seeds the fixed columns
// again.
Outcome saveChooserRows(TxCode code, const QList<ChooserRow> &rows, Connection *conn)
{
    if (!chkManager()) return Outcome::refused(managerOnlyText());
    Connection &c = connOrMain(conn);
    const QString tc = txCodeText(code);
    Transaction tr(c);
    c.execute(QStringLiteral("delete from SregGrid where tc = ?"), {tc});
    for (const ChooserRow &r : rows) {
        if (r.name.trimmed().isEmpty()) continue;
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("tc"), tc);
        addUpdCol(cols, QStringLiteral("colname"), r.name);
        addUpdCol(cols, QStringLiteral("printans"), r.mark);
        addUpdCol(cols, QStringLiteral("printsize"), toNumber(r.length));
        writeTableRow(QStringLiteral("SregGrid"), WriteMode::Insert, cols, {}, &c);
    }
    tr.commit();
    return Outcome{.done = true};
}

// Deleting is enough to restore the defaults, because loadChooserRows then finds no saved rows and
// stores them afresh. The load uses the same connection as the delete.
ChooserReset resetChooserRows(TxCode tc, Connection *conn)
{
    if (!chkManager()) return {Outcome::refused(managerOnlyText()), {}};
    Connection &c = connOrMain(conn);
    c.execute(QStringLiteral("delete from SregGrid where tc = ?"), {txCodeText(tc)});
    return {Outcome{.done = true}, loadChooserRows(tc, &c)};
}

// Without such a head the result is an empty string, which configTaxableAmount takes as "use the
// amount unchanged".
QString configTaxFormula(TxCode tc, Connection *conn)
{
    SqlResult rs = connOrMain(conn).run(QStringLiteral("select formula from billhdma where code = ?"),
                                        {QStringLiteral("STAX") + txCodeText(tc)});
    return rs.next() ? toText(rs.value(0)) : QString();
}

// Reduces the heads to one per folded code and lets BillTotals evaluate the formula over them.
// With heads "disc" 10 and "DISC" 25, the list holds a single DISC of 25.
double configTaxableAmount(const QString &formula, double amount, const QList<BillHeadAmount> &heads)
{
    if (formula.trimmed().isEmpty()) return amount;
    BillTotals totals;
    totals.setItemsTotal(amount);
    QList<TotalsHead> list;
    QHash<QString, int> index;
    for (const BillHeadAmount &h : heads) {
        const QString code = folded(h.code);
        const auto it = index.constFind(code);
        if (it == index.constEnd()) {
            index.insert(code, int(list.size()));
            TotalsHead t;
            t.code = code;
            t.amount = h.amount;
            list << t;
        } else if (h.amount > list[it.value()].amount) {
            // Larger is meant by sign, not by size: of -5 and -3 the -3 stays.
            list[it.value()].amount = h.amount;
        }
    }
    // "STAX" is a head like any other here: the bill's tax is what the formula helps to find.
    if (const auto it = index.constFind(QStringLiteral("STAX")); it != index.constEnd())
        totals.setTaxAmount(list.at(it.value()).amount);
    totals.setHeads(list);
    return totals.evalFormula(formula);
}

// Works in three steps: read the bills, complete each with its heads, tax category and quantity,
// then create the fields and rows. The fields have to wait, since how many numbered columns are
// needed is known only after the last bill has been seen.
ConfigRegisterRun buildConfigRegister(const ConfigRegisterOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const Dialect &d = c.dialect();
    const QString tc = txCodeText(o.tc);
    const QString formula = configTaxFormula(o.tc, &c);
    // The end of the period, period.before, is exclusive and is tested with "<" in the query.
    const RegisterPeriod period =
        RegisterPeriod::of(QDateTime(o.from, QTime(0, 0)), QDateTime(o.to, QTime(0, 0)), false);
    const QString date = d.quoteIdent(QStringLiteral("date"));
    QString sql = QStringLiteral(
                      "select bill.billno, bill.%1, bill.ramt, bill.amt, bill.partyname, bill.staxamt, "
                      "bill.exduty, bill.educess, bill.saleac, bill.taxhead, bill.%2, bill.challanno, "
                      "bill.orderno, bill.girno, bill.pvtmark, bill.vehicleno, bill.wt, bill.transport, "
                      "bill.challandate, bill.orderdate, bill.girdate, bill.acode, client.name, bill.pbillno "
                      "from bill left join client on client.code = bill.acode where bill.tc = ? and bill.%1 "
                      ">= ? and bill.%1 < ?")
                      .arg(date, d.quoteIdent(QStringLiteral("form")));
    // The account value is appended after these three because its condition is added at the end of
    // the where clause.
    QVariantList params{tc, period.from, period.before};
    if (!o.account.trimmed().isEmpty()) {
        sql += QStringLiteral(" and bill.saleac = ?");
        params << o.account.trimmed();
    }
    sql += QStringLiteral(" order by bill.%1, bill.billno").arg(date);

    // Three separate numberings, for numeric heads, other heads and tax categories; taxUsed runs
    // parallel to the keys of the last.
    ColumnNumbers numeric, text, taxes;
    QList<bool> taxUsed;
    QVector<BillRow> bills;
    SqlResult rs = c.run(sql, params);
    while (rs.next()) {
        BillRow b;
        b.billNo = toText(rs.value(0)).trimmed();
        // The time of day is dropped so that bills of one day share one value; sorting and
        // grouping by date then work by day, with the bill number deciding within it.
        b.day = QDateTime(toDateTime(rs.value(1)).date(), QTime(0, 0));
        b.net = toNumber(rs.value(2));
        b.basic = toNumber(rs.value(3));
        b.billName = toText(rs.value(4));
        b.tax = toNumber(rs.value(5));
        b.excise = toNumber(rs.value(6));
        b.cess = toNumber(rs.value(7));
        b.saleAc = toText(rs.value(8)).trimmed();
        b.taxHead = folded(toText(rs.value(9)));
        for (int i = 0; i < 8; ++i)
            b.texts << toText(rs.value(10 + i)).trimmed();
        b.challanDate = toDateTime(rs.value(18));
        b.orderDate = toDateTime(rs.value(19));
        b.girDate = toDateTime(rs.value(20));
        b.acode = toText(rs.value(21)).trimmed();
        const QString client = toText(rs.value(22)).trimmed();
        // A bill whose account has no client row, or a blank name there, still comes through the
        // left join and shows its account code instead.
        b.clientName = client.isEmpty() ? b.acode : client;
        b.partyBillNo = toText(rs.value(23)).trimmed();
        bills << b;
    }
    rs.finish();

    // Taken by reference because the loop writes its results into the stored bills. It runs after
    // the main result is finished, as it issues two more queries per bill.
    for (BillRow &b : bills) {
        // A head entered twice on one bill counts once, with its largest amount.
        SqlResult hs = c.run(QStringLiteral("select hcode, %1, type, amtval from billhd where billno = ? and "
                                            "tc = ?")
                                 .arg(d.quoteIdent(QStringLiteral("value"))),
                             {b.billNo, tc});
        // Holds every head row as read, including repeats and the excise heads skipped below,
        // because the formula may refer to them; configTaxableAmount does its own reduction.
        QList<BillHeadAmount> amounts;
        QHash<QString, double> best;
        while (hs.next()) {
            const QString code = folded(toText(hs.value(0)));
            const double amt = toNumber(hs.value(3));
            amounts << BillHeadAmount{code, amt};
            if (isExciseHead(code)) continue;
            // On equal amounts the first row stays. For amounts 50, 50 and 80 the first is stored,
            // the second skipped, and the third replaces both the best amount and the value shown.
            if (best.contains(code) && best.value(code) >= amt) continue;
            best.insert(code, amt);
            const QString value = toText(hs.value(1)).trimmed();
            if (folded(toText(hs.value(2))) == QLatin1String("N"))
                b.numeric.insert(numeric.of(code), toNumber(value));
            else
                b.text.insert(text.of(code), value);
        }
        hs.finish();
        // Every bill gets a category, and a blank tax head is a key of its own. A bill adds at
        // most one new key, so appending a single flag on the next line keeps taxUsed as long as
        // the key list.
        b.taxCategory = taxes.of(b.taxHead);
        if (taxUsed.size() < taxes.keys.size()) taxUsed << false;
        if (b.tax > 0) taxUsed[b.taxCategory] = true;
        b.taxable = configTaxableAmount(formula, b.basic, amounts);
        // Issues count negative and receipts positive, and the sign is dropped afterwards. Lines
        // of I 10 and R 2 give -10 + 2 = -8, shown as 8. Other ri values add nothing.
        SqlResult qs =
            c.run(QStringLiteral("select sum(qty * case upper(ri) when 'I' then -1 when 'R' then 1 "
                                 "when 'S' then 1 else 0 end) from billtr where billno = ? and tc = ?"),
                  {b.billNo, tc});
        b.qty = qs.next() ? std::abs(toNumber(qs.value(0))) : 0;
    }

    ConfigRegisterRun run;
    run.numericHeads = numeric.keys;
    run.textHeads = text.keys;
    run.taxCategories = taxes.keys;
    run.taxAmountUsed = taxUsed;
    Recordset &r = run.rows;
    // These helpers tie a field's kind to its meaning: money, plain number or text.
    const auto amount = [&](const QString &n) { r.appendField(n, ColumnKind::Amount); };
    const auto qty = [&](const QString &n) { r.appendField(n, ColumnKind::Number); };
    const auto txt = [&](const QString &n) { r.appendField(n, ColumnKind::Text); };
    r.appendField(QStringLiteral("bdate"), ColumnKind::Date);
    txt(QStringLiteral("billno"));
    txt(QStringLiteral("pname"));
    amount(QStringLiteral("netamt"));
    amount(QStringLiteral("bamt"));
    amount(QStringLiteral("exduty"));
    amount(QStringLiteral("educess"));
    amount(QStringLiteral("stax"));
    txt(QStringLiteral("taxhead"));
    for (const char *f : kTextFields)
        txt(QString::fromLatin1(f));
    r.appendField(QStringLiteral("challandate"), ColumnKind::Date);
    r.appendField(QStringLiteral("orderdate"), ColumnKind::Date);
    r.appendField(QStringLiteral("girdate"), ColumnKind::Date);
    txt(QStringLiteral("acode"));
    qty(QStringLiteral("totqty"));
    txt(QStringLiteral("pbillno"));
    txt(QStringLiteral("patname"));
    txt(QStringLiteral("saleac"));
    for (int i = 1; i <= numeric.keys.size(); ++i)
        amount(QStringLiteral("dpt%1").arg(i));
    for (int i = 1; i <= text.keys.size(); ++i)
        txt(QStringLiteral("st%1").arg(i));
    // Each category gets a pair of fields, the taxable amount and the tax, under the same number.
    for (int i = 1; i <= taxes.keys.size(); ++i) {
        qty(QStringLiteral("stax%1").arg(i));
        amount(QStringLiteral("staxamt%1").arg(i));
    }
    for (const BillRow &b : bills) {
        r.addNew();
        r.setValue(QStringLiteral("bdate"), b.day);
        r.setValue(QStringLiteral("billno"), b.billNo);
        r.setValue(QStringLiteral("pname"), b.clientName);
        r.setValue(QStringLiteral("netamt"), b.net);
        r.setValue(QStringLiteral("bamt"), b.basic);
        r.setValue(QStringLiteral("exduty"), b.excise);
        r.setValue(QStringLiteral("educess"), b.cess);
        r.setValue(QStringLiteral("stax"), b.tax);
        r.setValue(QStringLiteral("taxhead"), b.taxHead);
        for (int i = 0; i < 8; ++i)
            r.setValue(QString::fromLatin1(kTextFields[i]), b.texts.at(i));
        // A missing date is left unset in the row instead of being written as an invalid value.
        if (b.challanDate.isValid()) r.setValue(QStringLiteral("challandate"), b.challanDate);
        if (b.orderDate.isValid()) r.setValue(QStringLiteral("orderdate"), b.orderDate);
        if (b.girDate.isValid()) r.setValue(QStringLiteral("girdate"), b.girDate);
        r.setValue(QStringLiteral("acode"), b.acode);
        r.setValue(QStringLiteral("totqty"), b.qty);
        r.setValue(QStringLiteral("pbillno"), b.partyBillNo);
        r.setValue(QStringLiteral("patname"), b.billName);
        r.setValue(QStringLiteral("saleac"), b.saleAc);
        // Only heads the bill has are written. The stored position 2, for example, goes to "dpt3";
        // the columns of other heads stay unset in this row.
        for (auto it = b.numeric.cbegin(); it != b.numeric.cend(); ++it)
            r.setValue(QStringLiteral("dpt%1").arg(it.key() + 1), it.value());
        for (auto it = b.text.cbegin(); it != b.text.cend(); ++it)
            r.setValue(QStringLiteral("st%1").arg(it.key() + 1), it.value());
        // A bill fills just the pair of its own category, so the column totals split the taxable
        // and tax amounts by category.
        r.setValue(QStringLiteral("stax%1").arg(b.taxCategory + 1), b.taxable);
        r.setValue(QStringLiteral("staxamt%1").arg(b.taxCategory + 1), b.tax);
    }
    return run;
}

// Column order on paper is the order of the calls below, so moving a call moves the column.
RegisterReport configRegisterReport(const ConfigRegisterOptions &o, Connection *conn)
{
    ConfigRegisterRun run = buildConfigRegister(o, conn);
    RegisterReport rep;
    // Only the recordset is moved out; the key lists and flags stay in run and are needed further
    // down to name the numbered columns.
    rep.rows = std::move(run.rows);
    ReportRequest &req = rep.request;
    QString group;
    // The group field has to lead the sort so that rows of one group stand together. Any grouping
    // other than "Sale A/c" and "Date" leaves group empty and sorts by date and bill number.
    if (o.grouping == QLatin1String("Sale A/c")) {
        rep.rows.setSort(QStringLiteral("saleac, bdate, billno"));
        group = QStringLiteral("saleac");
    } else {
        rep.rows.setSort(QStringLiteral("bdate, billno"));
        if (o.grouping == QLatin1String("Date")) group = QStringLiteral("bdate");
    }
    // Adds a column with the options shared across the register, so the group field and the
    // totals-only setting are the same from column to column.
    const auto col = [&](const QString &caption, const QString &field, int width, bool totals) {
        PrnColOptions opt;
        opt.grpfl = group;
        opt.totals = totals;
        opt.sumonly = o.summary;
        addPrnCol(req.columns, caption, field, width, opt);
    };
    // Adds an optional column only when the chooser has a row of that name marked for printing,
    // with the width typed there. The name must match a configFixedColumns() entry apart from case
    // and outer spaces: "Against Form" finds "Against FORM".
    const auto chosen = [&](const QString &name, const QString &caption, const QString &field, bool totals) {
        const int r = chooserRowOf(o.chooser, name);
        if (r >= 0 && o.chooser.at(r).marked())
            col(caption, field, int(toNumber(o.chooser.at(r).length)), totals);
    };
    const bool purchase = o.tc == TxCode::Purchase;
    const ConfigRegisterWidths &w = o.widths;
    col(QStringLiteral("Date"), QStringLiteral("bdate"), w.date, false);
    col(purchase ? QStringLiteral("S.No.") : QStringLiteral("Bill No."), QStringLiteral("Billno"), w.billNo,
        false);
    // For purchases the register's own number prints as "S.No.", and the number on the party's
    // bill takes the "Bill No" caption.
    if (purchase) col(QStringLiteral("Bill No"), QStringLiteral("pbillno"), w.partyBillNo, false);
    col(QStringLiteral("Patient Name"), QStringLiteral("patname"), w.party, false);
    {
        // Quantity sets its options by hand because it needs the unit and decimal settings, which
        // col() does not offer.
        PrnColOptions opt;
        opt.grpfl = group;
        opt.totals = true;
        opt.sumonly = o.summary;
        opt.showunit = true;
        opt.showdecimal = o.qtyDecimals;
        addPrnCol(req.columns, QStringLiteral("Qty"), QStringLiteral("totqty"), w.qty, opt);
    }
    col(o.basicCaption, QStringLiteral("bamt"), w.basic, true);
    chosen(QStringLiteral("Sales Tax"), QStringLiteral("Sales Tax"), QStringLiteral("stax"), true);
    col(o.netCaption, QStringLiteral("netamt"), w.amount, true);
    chosen(QStringLiteral("Excise Duty"), QStringLiteral("Excise Duty"), QStringLiteral("exduty"), true);
    chosen(QStringLiteral("Education Cess"), QStringLiteral("Education Cess"), QStringLiteral("educess"),
           true);
    chosen(QStringLiteral("Sales Tax Category"), QStringLiteral("S Tax Category"), QStringLiteral("taxhead"),
           false);
    // Pairs of chooser name and recordset field; the name doubles as the printed caption, and none
    // of these columns is totalled.
    const QList<std::pair<const char *, const char *>> plain{
        {"Against Form", "form"}, {"Challan No", "challanno"}, {"Challan Date", "challandate"},
        {"Order No", "orderno"},  {"Order Date", "orderdate"}, {"Gir No", "Girno"},
        {"Gir Date", "girdate"},  {"Pvt Mark", "pvtmark"},     {"Vehicle No", "vehicleno"},
        {"Weight", "wt"},         {"Transport", "transport"}};
    for (const auto &[name, field] : plain)
        chosen(QString::fromLatin1(name), QString::fromLatin1(name), QString::fromLatin1(field), false);
    if (o.taxWise) {
        for (int i = 0; i < run.taxCategories.size(); ++i) {
            col(run.taxCategories.at(i), QStringLiteral("stax%1").arg(i + 1), w.taxCategory, true);
            // The tax column appears only if some bill of the category had tax above 0, so an
            // untaxed category shows its taxable column alone.
            if (run.taxAmountUsed.at(i))
                col(run.taxCategories.at(i) + QStringLiteral(" Tax "), QStringLiteral("staxamt%1").arg(i + 1),
                    w.taxAmount, true);
        }
    }
    for (const ChooserRow &r : o.chooser) {
        if (!r.billHead || !r.marked()) continue;
        const QString name = folded(r.name);
        const bool numeric = r.type == QLatin1String("N");
        // The chooser's type decides which key list is searched, and the position found gives the
        // field: 0 in numericHeads is "dpt1". A marked head that no bill in the run carries there
        // has no field, so its column is left out.
        const qsizetype at = (numeric ? run.numericHeads : run.textHeads).indexOf(name);
        if (at < 0) continue;
        col(name, (numeric ? QStringLiteral("dpt%1") : QStringLiteral("st%1")).arg(at + 1),
            int(toNumber(r.length.trimmed())), true);
    }
    col(QStringLiteral("Sale A/c"), QStringLiteral("saleac"), w.saleAc, false);

    req.headings[0] = o.caption + QStringLiteral(" from ") +
                      fmtDate(QDateTime(o.from, QTime(0, 0)), QStringLiteral("dd/MMM/yyyy")) +
                      QStringLiteral(" to ") +
                      fmtDate(QDateTime(o.to, QTime(0, 0)), QStringLiteral("dd/MMM/yyyy"));
    // The second heading is written only for a purchase or sale register limited to one account,
    // and shows the account's name looked up from its code.
    if (!o.account.trimmed().isEmpty() && (purchase || o.tc == TxCode::Sale)) {
        const QString name =
            getCodeField(o.account.trimmed(), QStringLiteral("client"), QStringLiteral("Name"), conn)
                .trimmed();
        req.headings[1] =
            (purchase ? QStringLiteral(" For purchase Account ") : QStringLiteral(" For sale Account ")) +
            name;
    }
    req.wrapReport = o.wrap;
    req.extraLineSpace = o.extraSpace;
    req.allSumOnly = o.summary;
    // The rows are handed over with the cursor on the first one in the chosen order.
    rep.rows.moveFirst();
    return rep;
}

} // namespace drav
