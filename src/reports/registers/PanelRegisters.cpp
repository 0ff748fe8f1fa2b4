#include "reports/registers/PanelRegisters.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "hospital/panels/PanelItemRates.h"
#include "stock/BillItemPosting.h"

namespace drav {

namespace {

QString amountText(double v)
{
    AmountFormat f;
    f.showZero = true;
    return fmtAmount(v, f);
}

// A number the grid shows, read back (an empty or unreadable cell is 0).
double cellNumber(const QString &text)
{
    return panelRateValue(text).value_or(0);
}

QString plain(double v)
{
    return QString::number(v, 'g', 15);
}

QString dayText(const QVariant &value)
{
    const QDateTime dt = toDateTime(value);
    return dt.isValid() ? fmtDate(dt.date(), QStringLiteral("dd/MMM/yyyy")) : QString();
}

QVariant cellDate(const QString &text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MMM/yyyy"));
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

PrnColOptions totalled(bool totals, int decimals = -1)
{
    PrnColOptions o;
    o.totals = totals;
    o.decimalPlaces = decimals;
    return o;
}

const QStringList kDetailedCaptions = {QStringLiteral("Panel"),
                                       QStringLiteral("Bill No"),
                                       QStringLiteral("Date"),
                                       QStringLiteral("Patient Name"),
                                       QStringLiteral("Item"),
                                       QStringLiteral("Item Name"),
                                       QStringLiteral("Batch No"),
                                       QStringLiteral("Expiry Date"),
                                       QStringLiteral("Rate"),
                                       QStringLiteral("Qty"),
                                       QStringLiteral("Amount"),
                                       QStringLiteral("Tax %"),
                                       QStringLiteral("Tax Amount"),
                                       QStringLiteral("Item Wise Net Amount"),
                                       QStringLiteral("Net Amount"),
                                       QString(),
                                       QString()};
const QStringList kSummarizedCaptions = {QStringLiteral("Panel"),
                                         QStringLiteral("Bill No"),
                                         QStringLiteral("Date"),
                                         QStringLiteral("Patient Name"),
                                         QStringLiteral("Amount"),
                                         QStringLiteral("Tax Amount"),
                                         QStringLiteral("Net Amount"),
                                         QString(),
                                         QString()};

// Writes cells of a new row by caption; the two hidden columns are the last two.
struct RowWriter {
    RegisterGrid &grid;
    QStringList row;
    explicit RowWriter(RegisterGrid &g) : grid(g), row(int(g.captions.size())) {}
    RowWriter &set(const QString &caption, const QString &value)
    {
        row[grid.column(caption)] = value;
        return *this;
    }
    RowWriter &kind(const QString &k)
    {
        row[grid.kindColumn] = k;
        return *this;
    }
    RowWriter &panelName(const QString &name)
    {
        row[grid.kindColumn + 1] = name;
        return *this;
    }
    void done() { grid.rows.append(row); }
};

} // namespace

RegisterReport panelRateListReport(const QList<PanelRateRow> &rows, const QString &group,
                                   const QString &panel, const RateListWidths &widths)
{
    RegisterReport rep;
    Recordset &rs = rep.rows;
    rs.appendField(QStringLiteral("code"), ColumnKind::Text, 50);
    rs.appendField(QStringLiteral("Name"), ColumnKind::Text, 100);
    rs.appendField(QStringLiteral("Rate"), ColumnKind::Number);
    rs.appendField(QStringLiteral("panelrate"), ColumnKind::Number);
    for (const PanelRateRow &r : rows) {
        if (r.code.trimmed().isEmpty()) continue;
        rs.addNew();
        rs.setValue(QStringLiteral("code"), r.code);
        rs.setValue(QStringLiteral("Name"), r.name);
        rs.setValue(QStringLiteral("Rate"), cellNumber(r.rate));
        rs.setValue(QStringLiteral("panelrate"), cellNumber(r.panelRate));
    }
    PrnColumns &cols = rep.request.columns;
    addPrnCol(cols, QStringLiteral("Code"), QStringLiteral("code"), widths.code);
    addPrnCol(cols, QStringLiteral("Name"), QStringLiteral("name"), widths.name);
    addPrnCol(cols, QStringLiteral("Rate"), QStringLiteral("rate"), widths.rate);
    addPrnCol(cols, QStringLiteral("Panel Rate"), QStringLiteral("panelrate"), widths.panelRate);
    rep.request.headings[0] =
        QStringLiteral(" Item Group Pricelist for :") + group + QStringLiteral(" Item Group.");
    rep.request.headings[1] =
        panel.trimmed().isEmpty() ? QString() : QStringLiteral("For Panel : ") + panel.trimmed();
    return rep;
}

RegisterGrid panelRegisterLayout(bool detailed)
{
    RegisterGrid g;
    g.captions = detailed ? kDetailedCaptions : kSummarizedCaptions;
    g.kindColumn = int(g.captions.size()) - 2;
    return g;
}

RegisterGrid panelRegister(const PanelRegisterChoice &choice)
{
    RegisterGrid g = panelRegisterLayout(choice.detailed);
    Connection &conn = mainConn();
    const QString date = conn.dialect().quoteIdent(QStringLiteral("date"));
    const RegisterPeriod period =
        RegisterPeriod::of(QDateTime(choice.from, QTime(0, 0)), QDateTime(choice.to, QTime(0, 0)), false);
    QVariantList params{period.from, period.before};
    QString panelCond;
    if (choice.panels) {
        QStringList codes;
        for (const QString &c : *choice.panels)
            if (!c.trimmed().isEmpty()) codes.append(c.trimmed());
        if (codes.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("Please Select Panel"));
        panelCond =
            QStringLiteral(" AND bill.panelcode IN (") + placeholders(int(codes.size())) + QLatin1Char(')');
        for (const QString &c : codes)
            params.append(c);
    }
    Recordset rs = openRecordset(
        QStringLiteral(
            "SELECT billtr.billno AS billno, billtr.tc AS tc, billtr.icode AS icode, billtr.rate AS "
            "rate, billtr.qty AS qty, item.name AS iname, billtr.codefld1 AS codefld1, billtr.amt AS "
            "amt, billtr.expdt AS expdt, billtr.%1 AS ldate, COALESCE(bill.panelcode, '') AS "
            "panelcode, billtr.taxp AS taxp, bill.partyname AS partyname, bill.ramt AS netamt, "
            "bill.amt AS samt, bill.staxamt AS taxamt, panel.name AS panelname FROM bill INNER JOIN "
            "billtr ON billtr.billno = bill.billno AND billtr.tc = bill.tc LEFT OUTER JOIN panel ON "
            "panel.code = bill.panelcode LEFT OUTER JOIN item ON item.code = billtr.icode WHERE "
            "billtr.%1 >= ? AND billtr.%1 < ?")
                .arg(date) +
            panelCond + QStringLiteral(" ORDER BY COALESCE(bill.panelcode, ''), billtr.billno, billtr.tc"),
        params,
        {.hints = {{QStringLiteral("panelcode"), ColumnKind::Text},
                   {QStringLiteral("ldate"), ColumnKind::Date}}});
    const auto text = [&](const char *f) { return toText(rs.value(QLatin1String(f))); };
    const auto num = [&](const char *f) { return toNumber(rs.value(QLatin1String(f))); };
    const auto billKey = [&] {
        return text("billno").trimmed() + QLatin1Char('\x1f') + text("tc").trimmed();
    };
    rs.moveFirst();
    while (!rs.eof()) {
        const QString panel = text("panelcode").trimmed();
        const QString panelName = text("panelname");
        double pQty = 0, pAmt = 0, pTax = 0, pItem = 0, pNet = 0;
        while (!rs.eof() && text("panelcode").trimmed() == panel) {
            const QString key = billKey();
            if (!choice.detailed) {
                const QString billNo = text("billno").trimmed();
                const double amt = num("samt"), tax = num("taxamt"), net = num("netamt");
                RowWriter(g)
                    .set(QStringLiteral("Panel"), panel)
                    .set(QStringLiteral("Bill No"), billNo)
                    .set(QStringLiteral("Date"), dayText(rs.value(QStringLiteral("ldate"))))
                    .set(QStringLiteral("Patient Name"), text("partyname"))
                    .set(QStringLiteral("Amount"), amountText(amt))
                    .set(QStringLiteral("Tax Amount"), amountText(tax))
                    .set(QStringLiteral("Net Amount"), amountText(net))
                    .panelName(panelName)
                    .done();
                pAmt += amt;
                pTax += tax;
                pNet += net;
                while (!rs.eof() && billKey() == key)
                    rs.moveNext();
                continue;
            }
            const double net = num("netamt");
            double bQty = 0, bAmt = 0, bTax = 0, bItem = 0;
            bool first = true;
            while (!rs.eof() && billKey() == key) {
                const double amt = num("amt");
                const double tax = roundTo(num("taxp") * amt / 100, 2);
                const double itemNet = roundTo(amt, 2) + tax;
                RowWriter w(g);
                w.set(QStringLiteral("Panel"), panel)
                    .set(QStringLiteral("Bill No"), text("billno").trimmed())
                    .set(QStringLiteral("Date"), dayText(rs.value(QStringLiteral("ldate"))))
                    .set(QStringLiteral("Patient Name"), text("partyname"))
                    .set(QStringLiteral("Item"), text("icode").trimmed())
                    .set(QStringLiteral("Item Name"), text("iname"))
                    .set(QStringLiteral("Batch No"), text("codefld1").trimmed())
                    .set(QStringLiteral("Expiry Date"), dayText(rs.value(QStringLiteral("expdt"))))
                    .set(QStringLiteral("Rate"), plain(num("rate")))
                    .set(QStringLiteral("Qty"), plain(num("qty")))
                    .set(QStringLiteral("Amount"), amountText(amt))
                    .set(QStringLiteral("Tax %"), plain(num("taxp")))
                    .set(QStringLiteral("Tax Amount"), amountText(tax))
                    .set(QStringLiteral("Item Wise Net Amount"), amountText(itemNet))
                    .panelName(panelName);
                if (first) w.set(QStringLiteral("Net Amount"), amountText(net));
                w.done();
                first = false;
                bQty += num("qty");
                bAmt += amt;
                bTax += tax;
                bItem += itemNet;
                rs.moveNext();
            }
            RowWriter(g)
                .set(QStringLiteral("Panel"), panel)
                .set(QStringLiteral("Bill No"), QStringLiteral("Total"))
                .set(QStringLiteral("Qty"), plain(bQty))
                .set(QStringLiteral("Amount"), amountText(bAmt))
                .set(QStringLiteral("Tax Amount"), amountText(bTax))
                .set(QStringLiteral("Item Wise Net Amount"), amountText(bItem))
                .set(QStringLiteral("Net Amount"), amountText(net))
                .kind(QStringLiteral("N"))
                .done();
            pQty += bQty;
            pAmt += bAmt;
            pTax += bTax;
            pItem += bItem;
            pNet += net;
        }
        RowWriter w(g);
        if (choice.detailed) {
            w.set(QStringLiteral("Panel"), QStringLiteral("Total"))
                .set(QStringLiteral("Qty"), plain(pQty))
                .set(QStringLiteral("Item Wise Net Amount"), amountText(pItem));
        } else {
            w.set(QStringLiteral("Panel"), panel).set(QStringLiteral("Bill No"), QStringLiteral("Total"));
        }
        w.set(QStringLiteral("Amount"), amountText(pAmt))
            .set(QStringLiteral("Tax Amount"), amountText(pTax))
            .set(QStringLiteral("Net Amount"), amountText(pNet))
            .kind(QStringLiteral("Y"))
            .done();
    }
    return g;
}

RegisterReport panelRegisterReport(const RegisterGrid &grid, bool detailed,
                                   const QHash<QString, QString> &widths, const QDate &from, const QDate &to)
{
    RegisterReport rep;
    Recordset &rs = rep.rows;
    const std::pair<const char *, ColumnKind> fields[] = {
        {"panel", ColumnKind::Text},  {"billno", ColumnKind::Text},  {"Date", ColumnKind::Date},
        {"name", ColumnKind::Text},   {"batchno", ColumnKind::Text}, {"item", ColumnKind::Text},
        {"rate", ColumnKind::Number}, {"qty", ColumnKind::Number},   {"taxamt", ColumnKind::Amount},
        {"taxp", ColumnKind::Number}, {"amt", ColumnKind::Amount},   {"netamt", ColumnKind::Amount},
        {"iamt", ColumnKind::Amount}, {"exp", ColumnKind::Date},     {"Panelname", ColumnKind::Text},
        {"iname", ColumnKind::Text}};
    for (const auto &[name, kind] : fields)
        rs.appendField(QLatin1String(name), kind, kind == ColumnKind::Text ? 255 : 0);
    for (int r = 0; r < grid.rows.size(); ++r) {
        const QString kind = grid.rows.at(r).value(grid.kindColumn).trimmed();
        if (kind == QLatin1String("Y") || kind == QLatin1String("N")) continue;
        const auto cell = [&](const char *caption) { return grid.cell(r, QLatin1String(caption)); };
        rs.addNew();
        rs.setValue(QStringLiteral("panel"), cell("Panel"));
        rs.setValue(QStringLiteral("billno"), cell("Bill No"));
        rs.setValue(QStringLiteral("name"), cell("Patient Name"));
        rs.setValue(QStringLiteral("Date"), cellDate(cell("Date")));
        rs.setValue(QStringLiteral("Panelname"), grid.rows.at(r).value(grid.kindColumn + 1));
        rs.setValue(QStringLiteral("taxamt"), roundTo(cellNumber(cell("Tax Amount")), 2));
        rs.setValue(QStringLiteral("amt"), roundTo(cellNumber(cell("Amount")), 2));
        rs.setValue(QStringLiteral("netamt"), roundTo(cellNumber(cell("Net Amount")), 2));
        if (detailed) {
            rs.setValue(QStringLiteral("taxp"), cellNumber(cell("Tax %")));
            rs.setValue(QStringLiteral("qty"), cellNumber(cell("Qty")));
            rs.setValue(QStringLiteral("batchno"), cell("Batch No"));
            rs.setValue(QStringLiteral("item"), cell("Item"));
            rs.setValue(QStringLiteral("iname"), cell("Item Name"));
            rs.setValue(QStringLiteral("exp"), cellDate(cell("Expiry Date")));
            rs.setValue(QStringLiteral("rate"), roundTo(cellNumber(cell("Rate")), 2));
            rs.setValue(QStringLiteral("iamt"), roundTo(cellNumber(cell("Item Wise Net Amount")), 2));
        }
    }
    if (!rs.isEmpty()) rs.setSort(QStringLiteral("panel, billno, date"));
    struct Col {
        const char *caption, *field, *box;
        int mode; // 0 summarized, 1 detailed, 2 both
        bool totals;
        int decimals;
    };
    const Col cols[] = {{"Bill No", "billno", "Bill No", 0, false, -1},
                        {"Date", "date", "Date", 0, false, -1},
                        {"Patient Name", "name", "Patient Name", 0, false, -1},
                        {"Item", "item", "Item", 1, false, -1},
                        {"Item Name", "iname", "Item Name", 1, false, -1},
                        {"Batch No", "batchno", "Batch No", 1, false, -1},
                        {"Expiry Date", "exp", "Expiry Date", 1, false, -1},
                        {"Qty", "qty", "Qty", 1, true, 2},
                        {"Rate", "rate", "Rate", 1, false, -1},
                        {"Tax%", "taxp", "Tax %", 1, false, -1},
                        {"Tax Amt", "taxamt", "Tax Amount", 2, true, 2},
                        {"Amount", "amt", "Amount", 2, true, 2},
                        {"Item Wise Net Amount", "iamt", "Item Wise Net Amount", 1, true, 2},
                        {"Net Amount", "netamt", "Net Amount", 2, true, 2}};
    for (const Col &c : cols) {
        if (c.mode != 2 && (c.mode == 1) != detailed) continue;
        PrnColOptions o = totalled(c.totals, c.decimals);
        o.grpfl = QStringLiteral("panel");
        o.showZero = QLatin1String(c.field) != QLatin1String("netamt");
        addPrnCol(rep.request.columns, QLatin1String(c.caption), QLatin1String(c.field),
                  widths.value(QLatin1String(c.box)), o);
    }
    rep.request.headings[0] = (detailed ? QStringLiteral("Detailed Panel Wise Report From ")
                                        : QStringLiteral("Summarized Panel Wise Report From ")) +
                              fmtDate(from, QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" To ") +
                              fmtDate(to, QStringLiteral("dd/MM/yyyy"));
    rep.request.grpCap = QStringLiteral("{[.panel]|r_trim}({[.panelname]|r_trim}) ");
    if (detailed) {
        rep.request.group = QStringLiteral("billno");
        rep.request.subGrpCap = QStringLiteral("{[.Billno]|r_trim}  {[.date]@'dd/MMM/yyyy'|r_mydateformat} "
                                               "{[.name]|r_trim}");
    }
    return rep;
}

RegisterGrid patientRegisterLayout()
{
    RegisterGrid g;
    g.captions = {QStringLiteral("SNo"),
                  QStringLiteral("Registration No"),
                  QStringLiteral("Name"),
                  QStringLiteral("Amount"),
                  QStringLiteral("Amount After Discount"),
                  QStringLiteral("Net Amt"),
                  QString()};
    g.kindColumn = 6;
    return g;
}

RegisterGrid patientRegister(const QDate &from, const QDate &to)
{
    RegisterGrid g = patientRegisterLayout();
    Connection &conn = mainConn();
    const QString date = conn.dialect().quoteIdent(QStringLiteral("date"));
    const RegisterPeriod period =
        RegisterPeriod::of(QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0)), false);
    Recordset rs = openRecordset(
        QStringLiteral(
            "SELECT COALESCE(bill.patno, '') AS billpatno, MAX(bill.partyname) AS billpartyname, "
            "MAX(bill.acode) AS billacode, bill.tc AS tc, MAX(bill.gtot) AS billgtot, MAX(bill.amt) "
            "AS billamt, MAX(bill.ramt) AS billramt FROM billtr INNER JOIN bill ON billtr.billno = "
            "bill.billno AND billtr.tc = bill.tc WHERE bill.%1 >= ? AND bill.%1 < ? AND bill.tc IN "
            "('SA', 'ST', 'SR') GROUP BY COALESCE(bill.patno, ''), bill.tc, bill.billno, bill.%1 "
            "ORDER BY COALESCE(bill.patno, ''), bill.tc, bill.billno, bill.%1")
            .arg(date),
        {period.from, period.before},
        {.hints = {{QStringLiteral("billpatno"), ColumnKind::Text},
                   {QStringLiteral("billpartyname"), ColumnKind::Text},
                   {QStringLiteral("billacode"), ColumnKind::Text},
                   {QStringLiteral("billgtot"), ColumnKind::Amount},
                   {QStringLiteral("billamt"), ColumnKind::Amount},
                   {QStringLiteral("billramt"), ColumnKind::Amount}}});
    double tGtot = 0, tAmt = 0, tRamt = 0;
    int sno = 0;
    rs.moveFirst();
    while (!rs.eof()) {
        const QString patNo = toText(rs.value(QStringLiteral("billpatno")));
        const QString key = patNo.trimmed().toUpper();
        QString name = toText(rs.value(QStringLiteral("billpartyname")));
        if (name.trimmed().isEmpty()) {
            const QString acode = toText(rs.value(QStringLiteral("billacode"))).trimmed();
            name = getCodeField(acode, QStringLiteral("client"), QStringLiteral("name"));
        }
        double gtot = 0, amt = 0, ramt = 0;
        while (!rs.eof() && toText(rs.value(QStringLiteral("billpatno"))).trimmed().toUpper() == key) {
            const int sign = -getTcSign(toText(rs.value(QStringLiteral("tc"))).trimmed());
            gtot += sign * toNumber(rs.value(QStringLiteral("billgtot")));
            amt += sign * toNumber(rs.value(QStringLiteral("billamt")));
            ramt += sign * toNumber(rs.value(QStringLiteral("billramt")));
            rs.moveNext();
        }
        const bool blankNo = key.isEmpty();
        g.rows.append({QString::number(++sno), blankNo ? QStringLiteral("Misclleneous") : patNo,
                       blankNo ? QStringLiteral("Misclleneous") : name, amountText(gtot), amountText(amt),
                       amountText(ramt), QString()});
        tGtot += gtot;
        tAmt += amt;
        tRamt += ramt;
    }
    if (!g.rows.isEmpty())
        g.rows.append({QString(), QStringLiteral("Total"), QString(), amountText(tGtot), amountText(tAmt),
                       amountText(tRamt), QStringLiteral("Y")});
    return g;
}

RegisterReport patientRegisterReport(const RegisterGrid &grid, const QHash<QString, QString> &widths)
{
    RegisterReport rep;
    Recordset &rs = rep.rows;
    rs.appendField(QStringLiteral("Sno"), ColumnKind::Number);
    rs.appendField(QStringLiteral("regno"), ColumnKind::Text, 50);
    rs.appendField(QStringLiteral("patname"), ColumnKind::Text, 255);
    rs.appendField(QStringLiteral("AMT"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("AFTERAMT"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("NETAMT"), ColumnKind::Amount);
    for (const QStringList &row : grid.rows) {
        if (row.value(1).trimmed().isEmpty() ||
            row.value(grid.kindColumn).trimmed().toUpper() == QLatin1String("Y"))
            continue;
        rs.addNew();
        rs.setValue(QStringLiteral("Sno"), cellNumber(row.value(0)));
        rs.setValue(QStringLiteral("regno"), row.value(1));
        rs.setValue(QStringLiteral("patname"), row.value(2));
        rs.setValue(QStringLiteral("AMT"), roundTo(cellNumber(row.value(3)), 2));
        rs.setValue(QStringLiteral("AFTERAMT"), roundTo(cellNumber(row.value(4)), 2));
        rs.setValue(QStringLiteral("NETAMT"), roundTo(cellNumber(row.value(5)), 2));
    }
    struct Col {
        const char *caption, *field;
        bool totals;
        int decimals;
    };
    const Col cols[] = {{"SNo", "Sno", false, 0},
                        {"Registration No", "regno", false, -1},
                        {"Name", "patname", false, -1},
                        {"Amount", "AMT", true, -1},
                        {"Amount After Discount", "AFTERAMT", true, -1},
                        {"Net Amount", "NETAMT", true, -1}};
    for (const Col &c : cols) {
        PrnColOptions o = totalled(c.totals, c.decimals);
        o.showZero = !c.totals;
        addPrnCol(rep.request.columns, QLatin1String(c.caption), QLatin1String(c.field),
                  widths.value(QLatin1String(c.caption)), o);
    }
    rep.request.headings[0] = QStringLiteral("Summarized Patient Register");
    return rep;
}

} // namespace drav
