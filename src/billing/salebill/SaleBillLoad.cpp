/*
 * Brings a saved sale bill or return back from the database, in two independent reads that use the
 * same key: the right-trimmed bill number and the text of the transaction code. readSaleBill turns
 * one row of `bill` into a SavedSaleBill, and applySavedHeads lays the rows of `billhd` over a
 * BillTotals whose heads must already be in place, since it adds none. Both fetch columns by name
 * through RowReader, and both fall back to the main connection when given none. transactionCaption
 * reads nothing; it chooses a caption from values already loaded.
 */
#include "billing/salebill/SaleBillLoad.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"

#include <QSqlRecord>

namespace drav {

namespace {

// A row read by column name, whatever case the database gives the names.
class RowReader {
public:
    // Keeps a reference to the result, so it must not outlive it, and its reads follow the row the
    // result stands on.
    explicit RowReader(SqlResult &q) : m_q(q), m_rec(q.record()) {}
    QVariant value(const char *name) const
    {
        const int i = m_rec.indexOf(QString::fromLatin1(name));
        // A column the table lacks reads as a null value, just like a stored Null, so a misspelt
        // name here shows up as empty data and not as an error.
        return i < 0 ? QVariant() : m_q.value(i);
    }
    QString text(const char *name) const { return toText(value(name)); }
    double number(const char *name) const { return toNumber(value(name)); }
    QDateTime date(const char *name) const { return toDateTime(value(name)); }

private:
    SqlResult &m_q;
    QSqlRecord m_rec;
};

// A Null stays empty text and skips the number conversion, so a bill stored without tax figures
// can be told from one with a number.
QString numberText(const QVariant &v)
{
    return v.isNull() ? QString() : plainNumber(toNumber(v));
}

} // namespace

SavedSaleBill readSaleBill(const QString &billNo, TxCode tc, Connection *conn)
{
    SavedSaleBill b;
    SqlResult q = connOrMain(conn).run(QStringLiteral("SELECT * FROM bill WHERE billno = ? AND tc = ?"),
                                       {rtrim(billNo), txCodeText(tc)});
    // The defaults go back with `found` false, so callers must test `found` before they trust a
    // zero amount or an empty name.
    if (!q.next()) return b;
    const RowReader r(q);
    b.found = true;
    b.cancelled = r.number("cancelbill") == 1;
    b.patNo = r.text("patno");
    b.patientCode = r.text("patientcode");
    b.guardianName = r.text("gname");
    b.address = r.text("padd1") + r.text("padd2") + r.text("padd3");
    b.consultantName = r.text("consname");
    b.trid = r.text("TRID");
    b.creditNoteNo = r.text("crno");
    b.patAddress1 = r.text("pataddress1");
    b.patAddress2 = r.text("pataddress2");
    b.mobile = r.text("mobile");
    b.cardNo = r.text("creditcardno");
    b.cardBank = r.text("creditcardbank");
    b.cardDate = r.date("creditcarddate");
    b.partyName = r.text("Name");
    b.partyCode = r.text("acode");
    b.date = r.date("Date");
    b.amount = r.number("amt");
    b.againstBillNo = r.text("prvbillno");
    b.patientName = r.text("partyname");
    b.counterPatientCode = r.text("DravPCode");
    b.saleAccount = r.text("saleac");
    b.isCreditCard = int(r.number("isCreditcard"));
    b.isRunningBill = int(r.number("IsrunningBill"));
    b.mrdNo = r.text("mrdno");
    b.panelCode = r.text("panelcode");
    b.consultantCode = r.text("CCODE");
    b.roomNo = r.text("roomno");
    b.patientType = r.text("pattype");
    b.taxCategory = r.text("taxhead");
    b.taxForm = r.text("Form");
    b.taxPercent = numberText(r.value("STAXP"));
    b.taxAmount = numberText(r.value("STAXAMT"));
    b.billType = r.text("billtype");
    // -1 stands for no stored mode, which keeps it apart from a stored mode 0.
    const QVariant mode = r.value("partpaymentmode");
    b.partPaymentMode = mode.isNull() ? -1 : int(toNumber(mode));
    b.partPaymentAmount = r.number("partpaymentamount");
    b.net = r.number("ramt");
    b.itemsTotal = r.number("gtot");
    b.grossTotal = r.number("BILLGROSSAMT");
    b.discount = r.number("BILLDISCOUNT");
    return b;
}

void applySavedHeads(BillTotals &totals, const QString &billNo, TxCode tc, Connection *conn)
{
    SqlResult q = connOrMain(conn).run(QStringLiteral("SELECT * FROM billhd WHERE billno = ? AND TC = ?"),
                                       {rtrim(billNo), txCodeText(tc)});
    while (q.next()) {
        const RowReader r(q);
        // The code is trimmed and upper-cased to match the form loadBillHeads gives its heads; a
        // stored row whose head is no longer in use is skipped.
        TotalsHead *h = totals.head(r.text("hcode").trimmed().toUpper());
        if (!h) continue;
        // A stored amount such as ".5" is read through the one parser, so it is the number it shows.
        const double value = r.number("value");
        // An "N" head stored as 0 gets amount 0 but keeps its present side; stored as 25 it takes
        // the row's side too. Heads of other types take the stored side even at 0.
        if (!(h->type == QLatin1String("N") && value == 0)) h->drCr = r.text("Drcr");
        h->amount = value;
        if (h->percent) h->percentValue = r.number("amtp");
    }
}

// A sale shows its transaction ID line even when the ID is blank. A return prefers the credit note
// number, then the transaction ID, and leaves the present caption alone when both are blank.
QString transactionCaption(TxCode tc, const QString &trid, const QString &creditNoteNo,
                           const QString &current)
{
    if (tc == TxCode::Sale) return QStringLiteral("Transaction ID:: ") + trid;
    if (!creditNoteNo.trimmed().isEmpty()) return QStringLiteral("Credit Note No:") + creditNoteNo;
    if (!trid.trimmed().isEmpty()) return QStringLiteral("Transaction ID:: ") + trid;
    return current;
}

} // namespace drav
