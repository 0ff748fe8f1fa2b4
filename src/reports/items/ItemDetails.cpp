/*
 * Lists the item lines billed to one party, be it a patient, ledger account, consultant or MRD
 * number, and shapes them as single lines, sums per item and rate, or sums per bill.
 * runItemDetails checks the right, reads the joined bill lines in an order that suits the shape,
 * signs them as sale or return and groups neighbours in one pass. buildItemDetailsPrint turns such
 * a run into a recordset with columns, and previewItemDetailsBill opens one bill behind its own
 * right check. The lookup, the label and the query choose the party's column by the same setting,
 * so a picked code is searched where it came from.
 */
#include "reports/items/ItemDetails.h"

#include "billing/savedbills/BillPrint.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

namespace drav {

namespace {

const QString kNotAllowed = menuRightRefusal();

// Decides where a patient id lives: with the setting on, in bill.DravPcode and the patient table,
// otherwise in bill.patientcode. partyColumn, itemDetailsPartyLabel and itemDetailsLookup all ask
// here and have to agree, or a code found by the lookup would match no bill.
bool newCreditBills(Connection &conn)
{
    return settingOnFrom(conn, QStringLiteral("sysCrBlNew"));
}

// The result is put into the SQL text as it stands, so it must remain one of these fixed names;
// the code typed by the user is bound as a parameter instead.
QString partyColumn(ItemDetailsParty party, Connection &conn)
{
    switch (party) {
    case ItemDetailsParty::PatientRegNo:
        return QStringLiteral("bill.patno");
    case ItemDetailsParty::PatientId:
        return newCreditBills(conn) ? QStringLiteral("bill.DravPcode") : QStringLiteral("bill.patientcode");
    case ItemDetailsParty::LedgerAccount:
        return QStringLiteral("bill.acode");
    case ItemDetailsParty::Consultant:
        return QStringLiteral("bill.ccode");
    case ItemDetailsParty::MrdNo:
        break;
    }
    return QStringLiteral("bill.mrdno");
}

enum class Direction { None, Sale, Return };

// Sorts a transaction code into sale, return or neither, ignoring case and outer blanks. A code
// that is neither still gives a line, but one that counts nothing.
Direction directionOf(const QString &tc)
{
    const QString t = tc.trimmed().toUpper();
    if (txCodeOf(t) == TxCode::Sale) return Direction::Sale;
    if (isTxCode(t, {TxCode::SaleReturn, TxCode::SaleRefund})) return Direction::Return;
    return Direction::None;
}

// The factor for quantities and amounts. A return of 2 pieces for 50.00 becomes -2 and -50.00; a
// line without direction becomes 0.
double signOf(Direction d)
{
    return d == Direction::Sale ? 1.0 : d == Direction::Return ? -1.0 : 0.0;
}

} // namespace

QString itemDetailsPartyName(ItemDetailsParty party)
{
    switch (party) {
    case ItemDetailsParty::Consultant:
        return QStringLiteral("Consultant code");
    case ItemDetailsParty::LedgerAccount:
        return QStringLiteral("Ledger Account");
    case ItemDetailsParty::PatientId:
        return QStringLiteral("Patient Id");
    case ItemDetailsParty::MrdNo:
        return QStringLiteral("MRD No");
    case ItemDetailsParty::PatientRegNo:
        break;
    }
    return QStringLiteral("Patient Registration No");
}

// Reads the setting over the main connection, whereas runItemDetails asks over the connection it
// was given.
QString itemDetailsPartyColumn(ItemDetailsParty party)
{
    return partyColumn(party, mainConn());
}

// Finds the name to show beside a code. It may run statements of its own, so it must not be called
// while another result is being read.
QString itemDetailsPartyLabel(ItemDetailsParty party, const QString &code, Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    // An MRD number has no name here, so the headings show the number itself.
    if (code.trimmed().isEmpty() || party == ItemDetailsParty::MrdNo) return {};
    switch (party) {
    case ItemDetailsParty::PatientRegNo:
        return lookupValue(QStringLiteral("patno"), code, QStringLiteral("bill"), QStringLiteral("partyname"),
                           {}, {}, &conn);
    case ItemDetailsParty::PatientId:
        // With the setting off there is no master record to ask, and the name comes from the party
        // name on a bill.
        if (newCreditBills(conn))
            return getCodeField(code, QStringLiteral("patient"), QStringLiteral("Name"), &conn);
        return lookupValue(QStringLiteral("patientcode"), code, QStringLiteral("bill"),
                           QStringLiteral("partyname"), {}, {}, &conn);
    case ItemDetailsParty::LedgerAccount:
        return getCodeField(code, QStringLiteral("client"), QStringLiteral("Name"), &conn);
    case ItemDetailsParty::Consultant:
        return getCodeField(code, QStringLiteral("consmast"), QStringLiteral("Name"), &conn);
    case ItemDetailsParty::MrdNo:
        break;
    }
    return {};
}

// Only describes the search: table, key, list query and sort column. Apart from reading the
// setting for a patient id it runs nothing itself. The request keeps a pointer to the connection,
// which must outlive it.
LookupRequest itemDetailsLookup(ItemDetailsParty party, const QString &typed, Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    LookupRequest req;
    req.value = typed.trimmed();
    req.caption = QStringLiteral("Search form");
    req.conn = &conn;
    // For codes that are searched in the bills themselves. Grouping gives one row per code even
    // when its bills spell the name differently, with max() choosing one spelling, and blank codes
    // are dropped.
    const auto fromBills = [&](const QString &column) {
        req.table = QStringLiteral("bill");
        req.keyColumn = column;
        req.listQuery = QStringLiteral("select ") + column +
                        QStringLiteral(", max(partyname) as Name from bill where ") +
                        conn.dialect().lenTrim(column) + QStringLiteral(" > 0 group by ") + column;
        req.sortColumn = column;
        req.orders = column + QStringLiteral("`Name");
    };
    switch (party) {
    case ItemDetailsParty::PatientRegNo:
        fromBills(QStringLiteral("patno"));
        break;
    case ItemDetailsParty::PatientId:
        if (newCreditBills(conn)) {
            req.table = QStringLiteral("Patient");
            req.keyColumn = QStringLiteral("CODE");
            req.listQuery = QStringLiteral("select Code, Name, age from Patient");
            req.sortColumn = QStringLiteral("Code");
        } else {
            fromBills(QStringLiteral("patientcode"));
        }
        break;
    case ItemDetailsParty::LedgerAccount:
        req.table = QStringLiteral("client");
        req.keyColumn = QStringLiteral("CODE");
        // Only accounts of these three groups are offered.
        req.listQuery =
            QStringLiteral("select code, name from client where sgrp in ('DEBTOR','CREDITOR','CASH')");
        req.sortColumn = QStringLiteral("NAME");
        break;
    case ItemDetailsParty::Consultant:
        req.table = QStringLiteral("Consmast");
        req.keyColumn = QStringLiteral("Code");
        req.listQuery = QStringLiteral("select code, name from consmast");
        req.sortColumn = QStringLiteral("Name");
        break;
    case ItemDetailsParty::MrdNo:
        fromBills(QStringLiteral("mrdno"));
        break;
    }
    return req;
}

// Throws AppError when the right is missing or the code is blank, before any bill is read. The
// rows are first collected with their signs and then shaped, so all three shapes start from the
// same figures.
ItemDetailsRun runItemDetails(const ItemDetailsOptions &options, Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    if (!mayUseMenuItem(conn, app().userName, app().userLevel, QStringLiteral("mnuitemdetail")))
        throw AppError(ErrGeneral, kNotAllowed);
    if (options.code.trimmed().isEmpty())
        throw AppError(ErrGeneral, QStringLiteral("Please enter ") + itemDetailsPartyName(options.party));
    const Dialect &d = conn.dialect();
    const QString date = d.quoteIdent(QStringLiteral("date"));
    QString order;
    // The loops below join only neighbouring lines, so the order has to put equal keys together:
    // item and rate for ItemWise, bill number and code for BillWise. Detailed starts with the code
    // because its print is grouped by sale and return.
    switch (options.shape) {
    case ItemDetailsShape::Detailed:
        order = QStringLiteral(" order by billtr.tc, billtr.billno, billtr.") + date +
                QStringLiteral(", billtr.sno");
        break;
    case ItemDetailsShape::ItemWise:
        order = QStringLiteral(" order by icode, billtr.rate");
        break;
    case ItemDetailsShape::BillWise:
        order = QStringLiteral(" order by billtr.billno, billtr.tc, billtr.") + date;
        break;
    }
    // Bill and line are matched on number and code together. The outer join keeps a line whose
    // item is missing from the master, with an empty name. The columns are read by position below,
    // so a change here must be made there too.
    const QString sql =
        QStringLiteral("select billtr.") + date +
        QStringLiteral(", item.name as iname, billtr.icode as icode, billtr.codefld1, billtr.expdt, "
                       "billtr.amtaftertax, billtr.taxp, billtr.billno, bill.ramt, billtr.qty, billtr.rate, "
                       "billtr.amt, billtr.tc from bill inner join billtr on bill.billno = billtr.billno and "
                       "bill.tc = billtr.tc left outer join item on item.code = billtr.icode where ") +
        partyColumn(options.party, conn) + QStringLiteral(" = ?") + order;
    // The name first: no other statement may run while the rows are read.
    ItemDetailsRun run{options, itemDetailsPartyLabel(options.party, options.code, &conn), {}};
    SqlResult r = conn.run(sql, {options.code});
    std::vector<ItemDetailsRow> lines;
    // Expiry dates before 1910 are taken as no expiry and leave the field invalid, which prints as
    // blank.
    const QDate noExpiry(1910, 1, 1);
    while (r.next()) {
        ItemDetailsRow l;
        l.date = toDateTime(r.value(0));
        l.itemName = toText(r.value(1)).trimmed();
        l.itemCode = toText(r.value(2)).trimmed();
        l.batch = toText(r.value(3)).trimmed();
        const QDateTime exp = toDateTime(r.value(4));
        if (exp.isValid() && exp.date() >= noExpiry)
            l.expiry = QDate(exp.date().year(), exp.date().month(), 1);
        l.billNo = toText(r.value(7)).trimmed();
        l.tc = toText(r.value(12)).trimmed();
        // The sign is applied once, here. Rate and tax percent stay unsigned because they describe
        // the line and are not added up.
        const Direction dir = directionOf(l.tc);
        const double sign = signOf(dir);
        l.trans = dir == Direction::Sale     ? QStringLiteral("Sale")
                  : dir == Direction::Return ? QStringLiteral("Sale Return")
                                             : QString();
        // A line that is neither sale nor return has zero amounts through its sign; this flag also
        // keeps it from carrying an invoice amount.
        l.counts = dir != Direction::None;
        l.rate = toNumber(r.value(10));
        l.taxp = toNumber(r.value(6));
        l.qty = sign * toNumber(r.value(9));
        l.amount = sign * toNumber(r.value(11));
        l.amountAfterTax = sign * toNumber(r.value(5));
        l.invoiceAmt = sign * toNumber(r.value(8)); // kept for the first line of the bill
        lines.push_back(l);
    }

    // The number alone does not identify a bill, since the join pairs it with the code. Case is
    // ignored.
    const auto sameBill = [](const ItemDetailsRow &a, const ItemDetailsRow &b) {
        return a.billNo.toUpper() == b.billNo.toUpper() && a.tc.toUpper() == b.tc.toUpper();
    };
    ItemDetailsRow total;
    total.kind = ItemDetailsRowKind::Total;
    total.billNo = QStringLiteral("Total");
    total.counts = true;
    switch (options.shape) {
    case ItemDetailsShape::Detailed:
        for (size_t i = 0; i < lines.size(); ++i) {
            ItemDetailsRow l = lines[i];
            // The join repeats the bill's amount on each of its lines, so only the first line
            // keeps it. A bill of 300.00 with three lines shows 300, 0, 0 and adds 300 to the
            // total instead of 900. This relies on the lines of a bill standing together.
            l.hasInvoice = l.counts && (i == 0 || !sameBill(lines[i - 1], l));
            if (!l.hasInvoice) l.invoiceAmt = 0;
            if (l.counts) {
                total.qty += l.qty;
                total.amount += roundTo(l.amount, 2);
                total.amountAfterTax += roundTo(l.amountAfterTax, 2);
                total.invoiceAmt += roundTo(l.invoiceAmt, 2);
            }
            run.rows.push_back(l);
        }
        total.hasInvoice = true;
        // Detailed ends with a total row even when no line was found; the other two shapes then
        // return no rows.
        run.rows.push_back(total);
        break;
    case ItemDetailsShape::ItemWise:
        // One row per item and rate, so an item sold at two rates gives two rows. Sales and
        // returns net out: 10 sold and 3 returned at the same rate leave 7. The inner loop moves i
        // on and takes at least the line it started from.
        for (size_t i = 0; i < lines.size();) {
            ItemDetailsRow g;
            g.itemCode = lines[i].itemCode;
            g.itemName = lines[i].itemName;
            g.rate = lines[i].rate;
            g.counts = true;
            const QString code = g.itemCode.toUpper();
            for (; i < lines.size() && lines[i].itemCode.toUpper() == code && lines[i].rate == g.rate; ++i) {
                g.qty += lines[i].qty;
                // The amount is added line by line after rounding, while the amount after tax is
                // added unrounded and rounded only for the print.
                g.amount += roundTo(lines[i].amount, 2);
                g.amountAfterTax += lines[i].amountAfterTax;
            }
            total.qty += g.qty;
            total.amount += g.amount;
            total.amountAfterTax += g.amountAfterTax;
            run.rows.push_back(g);
        }
        if (!lines.empty()) {
            // These rows have no bill number, so the word "Total" moves to the item code column.
            total.billNo.clear();
            total.itemCode = QStringLiteral("Total");
            run.rows.push_back(total);
        }
        break;
    case ItemDetailsShape::BillWise:
        // One row per bill, with date and transaction taken from its first line. Quantity and
        // invoice amount are not summed in this shape and stay 0.
        for (size_t i = 0; i < lines.size();) {
            ItemDetailsRow g;
            g.billNo = lines[i].billNo;
            g.tc = lines[i].tc;
            g.trans = lines[i].trans;
            g.date = lines[i].date;
            g.counts = true;
            const ItemDetailsRow first = lines[i];
            for (; i < lines.size() && sameBill(lines[i], first); ++i) {
                g.amount += roundTo(lines[i].amount, 2);
                g.amountAfterTax += lines[i].amountAfterTax;
            }
            total.amount += g.amount;
            total.amountAfterTax += g.amountAfterTax;
            run.rows.push_back(g);
        }
        if (!lines.empty()) run.rows.push_back(total);
        break;
    }
    return run;
}

// Opens the preview of one bill from a row. A blank number, as on an item-wise row, does nothing.
void previewItemDetailsBill(const QString &billNo, const QString &tc)
{
    if (billNo.trimmed().isEmpty()) return;
    const std::optional<TxCode> code = txCodeFrom(tc);
    // For a known transaction code the right is asked for this very bill; for any other code only
    // the general right to view its documents is asked. A refusal throws before anything is
    // printed.
    if (!(code ? mayViewBill(mainConn(), *code, billNo) : mayViewDocuments(tc)))
        throw AppError(ErrGeneral, kNotAllowed);
    printBill({.billNo = billNo.trimmed(), .pageSetting = QStringLiteral("01"), .preview = true, .tc = tc});
}

// Clears `out` and fills it for the shape of the run. Totals rows are not copied; the columns
// marked for totals are summed by the print. The widths are picked by fixed index and shared
// between shapes, for example w[5] for Qty and w[7] for Amt., so moving an entry changes several
// layouts.
void buildItemDetailsPrint(const ItemDetailsRun &run, const ItemDetailsWidths &w, ItemDetailsPrint &out)
{
    Recordset &rs = out.rows;
    rs = Recordset();
    ReportRequest &req = out.request;
    req = ReportRequest();
    // Zeros are shown unless zeroBlank is set. Only the invoice amount sets it, so the second and
    // later lines of a bill print blank there instead of 0.00.
    const auto add = [&](const char *caption, const char *field, int width, bool totals, const QString &grp,
                         bool zeroBlank = false) {
        PrnColOptions o;
        o.totals = totals;
        o.grpfl = grp;
        o.showZero = !zeroBlank;
        addPrnCol(req.columns, QString::fromLatin1(caption), QString::fromLatin1(field), width, o);
    };
    const auto num = [&](const char *f) { rs.appendField(QString::fromLatin1(f), ColumnKind::Number); };
    const auto amount = [&](const char *f) { rs.appendField(QString::fromLatin1(f), ColumnKind::Amount); };
    const auto text = [&](const char *f) { rs.appendField(QString::fromLatin1(f), ColumnKind::Text); };
    switch (run.options.shape) {
    case ItemDetailsShape::Detailed: {
        text("billno");
        rs.appendField(QStringLiteral("dt"), ColumnKind::Date);
        text("item");
        text("batch");
        text("expiry");
        text("tc");
        num("qty");
        for (const char *f : {"rate", "amt", "taxp", "Invoiceamt", "Amtaftertaxp"})
            amount(f);
        for (const ItemDetailsRow &r : run.rows) {
            // An empty transaction marks a line that is neither sale nor return, and it is not
            // printed.
            if (r.kind != ItemDetailsRowKind::Line || r.trans.isEmpty()) continue;
            rs.addNew();
            rs.setValue(QStringLiteral("billno"), r.billNo);
            // An invalid date is stored as a null value, so the column stays empty.
            rs.setValue(QStringLiteral("dt"), r.date.isValid() ? QVariant(r.date) : QVariant());
            rs.setValue(QStringLiteral("item"), r.itemName);
            rs.setValue(QStringLiteral("batch"), r.batch);
            rs.setValue(QStringLiteral("expiry"),
                        r.expiry.isValid() ? fmtDate(r.expiry, QStringLiteral("MMM/yyyy")) : QString());
            rs.setValue(QStringLiteral("tc"), r.trans);
            rs.setValue(QStringLiteral("qty"), r.qty);
            rs.setValue(QStringLiteral("rate"), roundTo(r.rate, 2));
            rs.setValue(QStringLiteral("amt"), roundTo(r.amount, 2));
            rs.setValue(QStringLiteral("taxp"), roundTo(r.taxp, 2));
            rs.setValue(QStringLiteral("Invoiceamt"), r.hasInvoice ? roundTo(r.invoiceAmt, 2) : 0.0);
            rs.setValue(QStringLiteral("Amtaftertaxp"), roundTo(r.amountAfterTax, 2));
        }
        // The "tc" field holds the words "Sale" or "Sale Return", not the code, so those words are
        // what the print groups on.
        const QString g = QStringLiteral("tc");
        add("S No", "(SNo)", 4, false, g);
        add("Bill No.", "billno", w[0], false, g);
        add("Date", "dt", w[1], false, g);
        add("Medicine", "item", w[2], false, g);
        add("Batch", "batch", w[3], false, g);
        add("Expiry", "expiry", w[4], false, g);
        add("Qty", "qty", w[5], true, g);
        add("Rate", "rate", w[6], true, g);
        add("Amt.", "amt", w[7], true, g);
        add("Tax%", "TaxP", w[8], false, g);
        add("Amount after tax", "Amtaftertaxp", w[9], true, g);
        add("Invoice Amount", "Invoiceamt", w[10], true, g, true);
        break;
    }
    case ItemDetailsShape::ItemWise:
        text("icode");
        text("iname");
        for (const char *f : {"rate", "amt", "amtaftertaxp"})
            amount(f);
        num("qty");
        for (const ItemDetailsRow &r : run.rows) {
            // There is no test on the transaction here: item-wise rows leave it empty, and the
            // test used for Detailed would drop them all.
            if (r.kind != ItemDetailsRowKind::Line) continue;
            rs.addNew();
            rs.setValue(QStringLiteral("icode"), r.itemCode);
            rs.setValue(QStringLiteral("iname"), r.itemName);
            rs.setValue(QStringLiteral("rate"), roundTo(r.rate, 2));
            rs.setValue(QStringLiteral("amt"), roundTo(r.amount, 2));
            rs.setValue(QStringLiteral("amtaftertaxp"), roundTo(r.amountAfterTax, 2));
            rs.setValue(QStringLiteral("qty"), r.qty);
        }
        add("Item Code", "icode", w[11], false, {});
        add("Item Name", "iname", w[12], false, {});
        add("Qty", "qty", w[5], true, {});
        add("Rate", "rate", w[6], false, {});
        add("Amt.", "amt", w[7], true, {});
        add("Amount After Tax", "amtaftertaxp", w[9], true, {});
        break;
    case ItemDetailsShape::BillWise:
        text("Billno");
        rs.appendField(QStringLiteral("billdate"), ColumnKind::Date);
        amount("amt");
        amount("amtaftertaxp");
        for (const ItemDetailsRow &r : run.rows) {
            if (r.kind != ItemDetailsRowKind::Line) continue;
            rs.addNew();
            rs.setValue(QStringLiteral("Billno"), r.billNo);
            rs.setValue(QStringLiteral("billdate"), r.date.isValid() ? QVariant(r.date) : QVariant());
            rs.setValue(QStringLiteral("amt"), roundTo(r.amount, 2));
            rs.setValue(QStringLiteral("amtaftertaxp"), roundTo(r.amountAfterTax, 2));
        }
        add("Billno", "billno", w[0], false, {});
        add("Bill Date", "billdate", w[1], false, {});
        add("Amt.", "amt", w[7], true, {});
        add("Amount After Tax", "amtaftertaxp", w[9], true, {});
        break;
    }
    QString party;
    switch (run.options.party) {
    case ItemDetailsParty::LedgerAccount:
        party = QStringLiteral(" Ledger Account  ") + run.partyName.trimmed();
        break;
    case ItemDetailsParty::Consultant:
        party = QStringLiteral(" Consultant  ") + run.partyName.trimmed();
        break;
    case ItemDetailsParty::MrdNo:
        // The label is empty for an MRD number, so the heading takes the code from the options.
        party = QStringLiteral(" MRD No ") + run.options.code;
        break;
    default:
        party = run.partyName.trimmed() + QStringLiteral(" with registration no. ") + run.options.code;
        break;
    }
    req.headings[0] = QStringLiteral("Report of medicines for ") + party;
    // A run without lines is not refused; the request then has its headings and columns but no
    // rows.
    if (!rs.isEmpty()) rs.moveFirst();
    // The request points at out.rows, so `out` has to stay in place for as long as the request is
    // used.
    req.rs = &rs;
    req.closeRs = false;
}

Outcome printItemDetails(int outputKind, const ItemDetailsRun &run, const ItemDetailsWidths &widths)
{
    // Owns the rows the request points at and lives until sendReport has returned. Building cannot
    // refuse, so the outcome is that of sending.
    ItemDetailsPrint print;
    buildItemDetailsPrint(run, widths, print);
    return sendReport(outputKind, print.request);
}

} // namespace drav
