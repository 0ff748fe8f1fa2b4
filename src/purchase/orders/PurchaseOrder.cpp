/*
 * Keeps each purchase order as one orderm row with its ordertr lines, and computes the amounts
 * shown for them. savePurchaseOrder() checks rights and required fields first, then handles the
 * number, the head and the lines in one transaction, so a refusal on the way leaves nothing half
 * written. loadPurchaseOrder() reads head and lines back, and firstPurchaseOrderNo() and
 * neighbourPurchaseOrderNo() supply the numbers to load. The refusals checked for here come back
 * as text in the outcome, which callers have to look at.
 */
#include "purchase/orders/PurchaseOrder.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/Counters.h"
#include "core/rights/Rights.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Prepare.h"
#include "stock/TakeOver.h"

#include <QDateTime>

namespace drav {

namespace {

// ordertr holds other order kinds too, so reading, updating or deleting an order names tc beside
// the number.
const QString kTc = QString::fromLatin1(kPurchaseOrderTc);
// The purchase kind of the rights table: orders are the first step of buying.
constexpr int kPurchaseRightKind = 4;
// How many taken numbers a save passes over before it gives up on the series.
constexpr int kNumberTries = 20;

// An invalid date becomes an invalid QDateTime; a valid one gets the start of its day.
QDateTime midnight(const QDate &d)
{
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

} // namespace

// Counts orders of every tc, so a number used by another kind of order is taken as well.
bool orderNoTaken(Connection &c, const QString &billno)
{
    SqlResult q = c.run(QStringLiteral("SELECT COUNT(*) FROM orderm WHERE billno = ?"), {billno});
    return q.next() && q.value(0).toLongLong() > 0;
}

QString orderLineAmountText(double qty, double rate)
{
    return fmtMask(qty * rate, u"#########0.00");
}

// Gross and quantity take in every line, tax only lines with an item code. The tax is turned into
// its display text and read back, so net is built from the figure shown: item lines of 100 and 50
// at 12.5 percent give tax 18.75 and net 168.75, or 19 and 169 with roundTax.
OrderTotals orderTotals(const QList<PurchaseOrderLine> &lines, double taxPercent, bool roundTax)
{
    OrderTotals t;
    double tax = 0;
    for (const PurchaseOrderLine &l : lines) {
        t.gross += l.amt;
        t.qty += l.qty;
        if (!l.icode.trimmed().isEmpty()) tax += taxPercent / 100.0 * l.amt;
    }
    t.taxText = fmtMask(tax, u"##########0.00");
    if (roundTax) t.taxText = QString::number(roundHalfEven(toNumber(t.taxText), 0), 'f', 0);
    t.tax = toNumber(t.taxText);
    t.net = t.gross + t.tax;
    return t;
}

// Empty text means the action is allowed. Changing an order needs both the right and
// isEditAllowed(); adding needs only the right.
QString purchaseOrderRightRefusal(bool adding, Connection *conn)
{
    Connection &c = connOrMain(conn);
    if (!getTransRights(adding ? 0 : 1, kPurchaseRightKind, &c)) return transRightRefusal();
    if (!adding && !isEditAllowed(c)) return QStringLiteral("No Editing of bill is allwed");
    return {};
}

OrderSaveOutcome savePurchaseOrder(const PurchaseOrder &order, bool adding, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const SettingsAtSave settingsAtSave(c);
    OrderSaveOutcome out;
    if (const QString refusal = purchaseOrderRightRefusal(adding, &c); !refusal.isEmpty()) {
        out.refusal = refusal;
        return out;
    }
    QString billno = order.billno.trimmed();
    // Only an existing order must bring its number; a new one may come without and gets it from
    // the counter below.
    if (!adding && billno.isEmpty()) {
        out.refusal = QStringLiteral("Cannot leave the Bill No. field blank");
        return out;
    }
    if (order.acode.trimmed().isEmpty()) {
        out.refusal = QStringLiteral("Cannot leave the client field blank");
        return out;
    }

    Transaction tx(c);
    if (!adding) {
        // Checked before the first write, so a refused edit has changed nothing.
        if (const std::optional<QString> taken =
                takenOverRefusal(c, TxCode::PurchaseOrder, billno, DocumentRoad::Edit)) {
            tx.rollback();
            out.refusal = *taken;
            return out;
        }
    }
    if (adding) {
        // The number is drawn here so a failed save gives it back; a number another document took (the
        // counter was set back) is passed over.
        QString drawn;
        // Stops at the first free number: if the counter gives 101, 102 and 103 and the first two
        // are taken, billno is 103. drawn keeps the last number seen, so in the refusal below an
        // empty drawn means the counter gave nothing, and a filled one that all tries were taken.
        for (int i = 0; i < kNumberTries && billno.isEmpty(); ++i) {
            QString previous;
            drawn = getCounter(QString::fromLatin1(kPurchaseOrderCounter), previous, {}, &c).trimmed();
            if (drawn.isEmpty()) break;
            if (!orderNoTaken(c, drawn)) billno = drawn;
        }
        if (billno.isEmpty()) {
            tx.rollback();
            out.refusal = drawn.isEmpty()
                              ? QStringLiteral("Cannot leave the Bill No. field blank")
                              : QStringLiteral("New Sno generated ") + drawn +
                                    QStringLiteral(" already exist in the Table. Please consult your system "
                                                   "administrator. Please try changing the series");
            return out;
        }
    }

    // Date and acode are written to the lines as well as the head, because the pending lists
    // filter ordertr on them.
    const QDateTime odate = midnight(order.odate);
    UpdateCollection head;
    addUpdCol(head, QStringLiteral("billno"), billno);
    addUpdCol(head, QStringLiteral("name"), order.name);
    addUpdCol(head, QStringLiteral("acode"), order.acode);
    addUpdCol(head, QStringLiteral("odate"), odate);
    addUpdCol(head, QStringLiteral("amt"), order.amt);
    addUpdCol(head, QStringLiteral("ramt"), order.ramt);
    addUpdCol(head, QStringLiteral("billdesc"), order.billdesc);
    addUpdCol(head, QStringLiteral("tc"), kTc);
    addUpdCol(head, QStringLiteral("RI"), QStringLiteral("O"));
    addUpdCol(head, QStringLiteral("isfinal"), order.isFinal ? 1 : 0);
    addUpdCol(head, QStringLiteral("staxp"), order.staxp);
    addUpdCol(head, QStringLiteral("staxamt"), order.staxamt);
    addUpdCol(head, QStringLiteral("taxhead"), order.taxhead);
    if (adding) {
        writeTableRow(QStringLiteral("orderm"), WriteMode::Insert, head, {}, &c);
    } else if (writeTableRow(QStringLiteral("orderm"), WriteMode::Update, head,
                             {QStringLiteral("billno = ? AND tc = ?"), {billno, kTc}}, &c) == 0) {
        // No row updated means the order is gone. Leaving here keeps its lines from being written
        // without a head.
        tx.rollback();
        out.refusal = QStringLiteral("Purchase order ") + billno + QStringLiteral(" is not saved any more");
        return out;
    }

    // Lines are replaced as a whole, not matched one by one, so lines taken out of the order
    // vanish. This has to run before the inserts below.
    c.execute(QStringLiteral("DELETE FROM ordertr WHERE billno = ? AND tc = ?"), {billno, kTc});
    int sno = 0;
    for (const PurchaseOrderLine &l : order.lines) {
        // Skipped lines use up no number: A, blank, B are stored as sno 1 and 2, the order in
        // which loadPurchaseOrder() reads them.
        if (l.icode.trimmed().isEmpty()) continue;
        UpdateCollection row;
        addUpdCol(row, QStringLiteral("icode"), l.icode);
        addUpdCol(row, QStringLiteral("billno"), billno);
        addUpdCol(row, QStringLiteral("odate"), odate);
        addUpdCol(row, QStringLiteral("rate"), l.rate);
        addUpdCol(row, QStringLiteral("qty"), l.qty);
        addUpdCol(row, QStringLiteral("FreeItemQty"), l.freeQty);
        addUpdCol(row, QStringLiteral("amt"), l.amt);
        addUpdCol(row, QStringLiteral("acode"), order.acode);
        addUpdCol(row, QStringLiteral("descr"), l.descr);
        addUpdCol(row, QStringLiteral("tc"), kTc);
        addUpdCol(row, QStringLiteral("RI"), QStringLiteral("O"));
        addUpdCol(row, QStringLiteral("sno"), ++sno);
        writeTableRow(QStringLiteral("ordertr"), WriteMode::Insert, row, {}, &c);
    }
    tx.commit();
    out.saved = true;
    out.billno = billno;
    return out;
}

std::optional<PurchaseOrder> loadPurchaseOrder(const QString &billno, Connection *conn)
{
    Connection &c = connOrMain(conn);
    PurchaseOrder o;
    {
        SqlResult q = c.run(QStringLiteral("SELECT billno, name, acode, odate, amt, ramt, billdesc, isfinal, "
                                           "staxp, STAXAMT, taxhead FROM orderm WHERE billno = ? AND tc = ?"),
                            {billno.trimmed(), kTc});
        // Without a head there is no order, even if lines with that number remain.
        if (!q.next()) return std::nullopt;
        o.billno = toText(q.value(0)).trimmed();
        o.name = toText(q.value(1));
        o.acode = toText(q.value(2)).trimmed();
        o.odate = q.value(3).toDateTime().date();
        o.amt = toNumber(q.value(4));
        o.ramt = toNumber(q.value(5));
        o.billdesc = toText(q.value(6));
        o.isFinal = toNumber(q.value(7)) == 1;
        o.staxp = toNumber(q.value(8));
        o.staxamt = toNumber(q.value(9));
        o.taxhead = toText(q.value(10)).trimmed();
    }
    SqlResult q = c.run(QStringLiteral("SELECT icode, descr, qty, FreeItemQty, rate, amt, staxp, staxamt, "
                                       "Taxhead FROM ordertr WHERE billno = ? AND tc = ? ORDER BY sno"),
                        {o.billno, kTc});
    bool first = true;
    while (q.next()) {
        o.lines.append({.icode = toText(q.value(0)).trimmed(),
                        .descr = toText(q.value(1)),
                        .qty = toNumber(q.value(2)),
                        .freeQty = toNumber(q.value(3)),
                        .rate = toNumber(q.value(4)),
                        .amt = toNumber(q.value(5))});
        // Orders saved with their tax on the lines show the first line's tax.
        if (first && o.staxamt == 0) {
            o.staxp = toNumber(q.value(6));
            o.staxamt = toNumber(q.value(7));
            o.taxhead = toText(q.value(8)).trimmed();
        }
        first = false;
    }
    return o;
}

QString firstPurchaseOrderNo(Connection *conn)
{
    SqlResult q =
        connOrMain(conn).run(QStringLiteral("SELECT billno FROM orderm WHERE tc = ? ORDER BY billno"), {kTc});
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

QString neighbourPurchaseOrderNo(const QString &billno, bool next, Connection *conn)
{
    // With no order shown, Next starts at the lowest number and Back has nowhere to go.
    if (billno.trimmed().isEmpty()) return next ? firstPurchaseOrderNo(conn) : QString();
    // The shown number need not exist any more, since both comparisons are strict. Lowest and
    // highest follow the database's ordering of billno.
    const QString sql = next ? QStringLiteral("SELECT MIN(billno) FROM orderm WHERE billno > ? AND tc = ?")
                             : QStringLiteral("SELECT MAX(billno) FROM orderm WHERE billno < ? AND tc = ?");
    SqlResult q = connOrMain(conn).run(sql, {billno.trimmed(), kTc});
    // MIN and MAX return a row even when nothing matches, with null in it, so going past either
    // end shows as a null value and not as a missing row.
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

} // namespace drav
