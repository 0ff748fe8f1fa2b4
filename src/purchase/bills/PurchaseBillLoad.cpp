// Reading a saved purchase bill back: its header, item rows, head values and the challans it took over.
#include "purchase/bills/PurchaseBillLoad.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/TxCode.h"

#include <QSqlRecord>

namespace drav {

namespace {

// A column of the current row by name (any case); null when the statement has no such column.
QVariant billColumn(const SqlResult &r, const char *name)
{
    const int i = r.record().indexOf(QString::fromLatin1(name));
    return i < 0 ? QVariant() : r.value(i);
}

// A stored date that is no date (null or the 01/Jan/1900 placeholder).
bool isNoDate(const QDateTime &d)
{
    // The comparison takes in 1 and 2 January 1900 and everything earlier, so 3 January 1900 is
    // the first day that counts as a real date.
    return !d.isValid() || d.date() <= QDate(1900, 1, 2);
}

// Gives the day alone, and a null QDate for a missing or placeholder date, so callers can test it
// with isValid. Item rows keep the time of day instead, through the date helper in lineAsSaved.
QDate headerDate(const QVariant &v)
{
    const QDateTime d = toDateTime(v);
    return isNoDate(d) ? QDate() : d.date();
}

// The stored item row as the save wrote it, so that what the grid has no column for is saved back unchanged.
BillItemRow lineAsSaved(const SqlResult &r)
{
    // These helpers go through billColumn, so a column the statement does not return is converted
    // from a null value instead of stopping the load.
    const auto str = [&r](const char *n) { return toText(billColumn(r, n)).trimmed(); };
    const auto num = [&r](const char *n) { return toNumber(billColumn(r, n)); };
    const auto date = [&r](const char *n) {
        const QDateTime d = toDateTime(billColumn(r, n));
        return isNoDate(d) ? QDateTime() : d;
    };
    BillItemRow i;
    i.icode = str("icode");
    i.desc = str("desc");
    // The batch number is stored in codefld1, the same field the grid shows under the caption set
    // in batchCaption.
    i.batchNo = str("codefld1");
    i.qty = num("qty");
    i.freeQty = num("freeitemqty");
    i.rate = num("rate");
    i.amt = num("amt");
    i.disc = num("disc");
    i.discPercent = num("discp");
    i.addPercent = num("addp");
    i.taxPercent = num("taxp");
    i.mrp = num("mrp");
    i.saleac = str("saleac");
    i.amtAfterTax = num("amtaftertax");
    i.purPack = num("purpack");
    i.expiryDate = date("expdt");
    i.manufactureDate = date("manufactdt");
    i.freeWith = str("freewith");
    // The flag is stored as text; "y" and " Y " count as set, while any other text, including an
    // empty one, means not free.
    i.isFree = str("isfree").toUpper() == QLatin1String("Y");
    i.packing = num("packing");
    i.rpack = num("rpack");
    i.challanNo = str("chlno");
    i.orderNo = str("orderno");
    i.qtyPerPack = num("qtyperpack");
    i.packType = str("typepack");
    i.purchaseBillNo = str("purcbillno");
    i.companyCode = str("company");
    return i;
}

// The header's purchase-only columns; texts trimmed where the form has always shown them trimmed.
PurchaseExtras purchaseExtrasOf(const SqlResult &b)
{
    // raw keeps leading and trailing spaces as stored, str removes them. Choose between them with
    // care when adding a column, because the text read here is what the form gets to show.
    const auto raw = [&b](const char *n) { return toText(billColumn(b, n)); };
    const auto str = [&b](const char *n) { return toText(billColumn(b, n)).trimmed(); };
    const auto num = [&b](const char *n) { return toNumber(billColumn(b, n)); };
    PurchaseExtras x;
    x.challanNo = str("challanno");
    x.challanDate = headerDate(billColumn(b, "challandate"));
    x.orderNo = str("orderno");
    x.orderDate = headerDate(billColumn(b, "orderdate"));
    x.girNo = raw("girno");
    x.girDate = toDateTime(billColumn(b, "girdate")).date();
    x.vehicleNo = raw("vehicleno");
    x.transport = raw("transport");
    x.pvtMark = raw("pvtmark");
    x.weight = raw("wt");
    x.manufacturer = str("pmcode");
    x.partyType = str("ptype");
    x.invoiceNo = str("pinvno");
    x.invoiceDate = toDateTime(billColumn(b, "tmdate")).date();
    x.packets = num("pqty");
    x.dutyRate = num("pdutyrt");
    x.dutyPerUnit = num("pdutyut");
    x.duty = num("pexduty");
    x.assessable = num("paccesse");
    x.rg23d = str("prg23d");
    x.rg23dEntry = raw("prg23dent");
    x.goodsDesc = str("pdesc");
    x.identMarks = str("pident");
    x.tariff = str("ptarriff");
    x.purchaseSerial = str("purcbill");
    x.cessRate = num("pcessrate");
    x.cessAmount = num("pcessamt");
    x.exciseAmount = num("exduty");
    x.exciseRate = num("exdutyrt");
    x.exciseOn = str("exdutyut");
    x.eduCess = num("educess");
    x.eduCessRate = num("educessrt");
    x.taxCategory = str("taxhead");
    x.againstForm = str("form");
    x.taxPercent = num("staxp");
    x.supplierName = str("supplname");
    x.address1 = str("add1");
    x.address2 = str("add2");
    x.address3 = str("add3");
    x.despatch = str("despthru");
    x.destination = str("destination");
    return x;
}

// Fills the header part of the result from the current row, so the caller must have moved the
// result onto a row with next() first. Setting found here is what tells a loaded bill from the
// empty one returned when no row matches.
void readPurchaseHeader(SavedPurchaseBill &s, const SqlResult &b)
{
    const auto str = [&b](const char *n) { return toText(billColumn(b, n)).trimmed(); };
    s.found = true;
    // The explicit empty fallback leaves the stamp invalid for a bill that was never stamped.
    s.stamp = toDateTime(billColumn(b, "lastmod"), QDateTime());
    s.partyName = toText(billColumn(b, "name"));
    s.partyCode = str("acode");
    s.date = toDateTime(billColumn(b, "date"));
    s.partyBillNo = str("pbillno");
    s.account = str("saleac");
    s.extras = purchaseExtrasOf(b);
    // Both dates are kept here with their time and without the placeholder test, so whoever shows
    // them has to decide whether they are real dates.
    s.girDate = toDateTime(billColumn(b, "girdate"));
    s.invoiceDate = toDateTime(billColumn(b, "tmdate"));
    s.narration = toText(billColumn(b, "billdesc"));
    s.comment = toText(billColumn(b, "billcomm"));
    s.mark = str("actv");
    s.voucherType = str("vchrtype");
    s.cash = str("billtype").toUpper() == QLatin1String("C");
    s.net = toNumber(billColumn(b, "ramt"));
}

// Reads the item rows in sno order. The left join keeps a line whose item code is no longer in the
// item master; such a line simply has no barcode. Number and code are both needed in the
// condition, since the same number can be used under another code.
QList<SavedPurchaseLine> readPurchaseLines(Connection &conn, const QString &billNo, const QString &tc)
{
    QList<SavedPurchaseLine> lines;
    SqlResult r =
        conn.run(QStringLiteral("select billtr.*, item.barcode as itembarcode from billtr left join item on "
                                "item.code = billtr.icode where billtr.billno = ? and billtr.tc = ? order "
                                "by billtr.sno"),
                 {billNo, tc});
    while (r.next()) {
        SavedPurchaseLine l;
        const QSqlRecord rec = r.record();
        // Every column of the row is taken, whatever the grid can show. The joined itembarcode is
        // part of the record too, so it also ends up as the last entry of this list.
        for (int i = 0; i < rec.count(); ++i)
            l.columns.append({rec.fieldName(i).toLower(), r.value(i)});
        l.itemBarcode = toText(billColumn(r, "itembarcode"));
        l.stored = lineAsSaved(r);
        lines << l;
    }
    return lines;
}

// The query sets no order, so a head must be found by its code and not by its position. Codes are
// trimmed and put in capitals for that comparison. The value stays text as stored, while the
// percentage is turned into a number.
QList<SavedPurchaseHead> readPurchaseHeads(Connection &conn, const QString &billNo, const QString &tc)
{
    QList<SavedPurchaseHead> heads;
    SqlResult h = conn.run(QStringLiteral("select * from billhd where billno = ? and tc = ?"), {billNo, tc});
    while (h.next())
        heads << SavedPurchaseHead{toText(billColumn(h, "hcode")).trimmed().toUpper(),
                                   toText(billColumn(h, "value")), toText(billColumn(h, "drcr")).trimmed(),
                                   toNumber(billColumn(h, "amtp"))};
    return heads;
}

// Takes the first column of the first row, or an empty string when there is no row. The query
// passed in must therefore select the bill number first and do its own ordering.
QString firstBillNo(SqlResult q)
{
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

} // namespace

// Reads the header first and the rest only when it exists, so an unknown number costs one query
// and returns with found still false. Lines, heads and challans all run on the one connection
// chosen at the start, which lets a caller read inside its own transaction.
SavedPurchaseBill readSavedPurchaseBill(const QString &billNo, TxCode code, Connection *c)
{
    const QString tc = txCodeText(code);
    Connection &conn = connOrMain(c);
    SavedPurchaseBill s;
    {
        // The braces end the header's result before the next statements run on the same
        // connection.
        SqlResult b =
            conn.run(QStringLiteral("select * from bill where billno = ? and tc = ?"), {billNo, tc});
        if (!b.next()) return s;
        readPurchaseHeader(s, b);
    }
    s.lines = readPurchaseLines(conn, billNo, tc);
    s.heads = readPurchaseHeads(conn, billNo, tc);
    // A challan is itself a row of the bill table, with code PC, and the link is kept on its side:
    // ourbillno holds the number of the bill that took it over.
    SqlResult ch =
        conn.run(QStringLiteral("select billno from bill where tc = 'PC' and ourbillno = ? order by billno"),
                 {billNo});
    while (ch.next())
        s.challans << toText(ch.value(0)).trimmed();
    return s;
}

// The given number need not exist: with bills P001, P002 and P004, both P002 and P003 lead to
// P004. The comparison and the sorting use the same column, so repeated calls step through the
// bills without skipping one.
QString nextPurchaseBillNo(TxCode tc, const QString &after, Connection *conn)
{
    return firstBillNo(connOrMain(conn).run(
        QStringLiteral("select billno from bill where tc = ? and billno > ? order by billno limit 1"),
        {txCodeText(tc), after.trimmed()}));
}

QString previousPurchaseBillNo(TxCode tc, const QString &before, Connection *conn)
{
    Connection &c = connOrMain(conn);
    // Nothing sorts before an empty text, so the "less than" query would find no row; the last
    // bill needs a query without that condition.
    if (before.trimmed().isEmpty())
        return firstBillNo(
            c.run(QStringLiteral("select billno from bill where tc = ? order by billno desc limit 1"),
                  {txCodeText(tc)}));
    return firstBillNo(c.run(
        QStringLiteral("select billno from bill where tc = ? and billno < ? order by billno desc limit 1"),
        {txCodeText(tc), before.trimmed()}));
}

// A head is required only when isReqd reads "Y" after trimming and in any letter case; null or
// other text leaves it optional. The codes are normalised just as readPurchaseHeads does it, so
// the two can be compared directly.
QSet<QString> requiredBillHeads(Connection *conn)
{
    QSet<QString> codes;
    SqlResult q = connOrMain(conn).run(QStringLiteral("select code, isReqd from billhdma"));
    while (q.next())
        if (toText(q.value(1)).trimmed().toUpper() == QLatin1String("Y"))
            codes.insert(toText(q.value(0)).trimmed().toUpper());
    return codes;
}

} // namespace drav
