#include "purchase/save/PurchaseBillSave.h"

#include "accounts/posting/PostingDelete.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillEditGuard.h"
#include "billing/savedbills/BillLock.h"
#include "billing/savedbills/BillNumber.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Outcome.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "core/schema/Schema.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Counters.h"
#include "purchase/save/PurchaseHeadLedger.h"
#include "purchase/save/PurchaseSavePlan.h"
#include "purchase/save/PurchaseStockChecks.h"
#include "purchase/save/PurchaseVoucher.h"
#include "stock/BillItems.h"
#include "stock/StockLocks.h"
#include "stock/StockShortfall.h"
#include "stock/TakeOver.h"

#include <memory>

namespace drav {

namespace {

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

QVariant dateOrNull(const QDate &d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType::fromType<QDateTime>());
}

QString stockMark(const PurchaseBillDraft &bill)
{
    return bill.tc == TxCode::PurchaseReturn ? QStringLiteral("I") : QStringLiteral("R");
}

const TotalsHead *discHead(const PurchaseBillDraft &bill)
{
    for (const TotalsHead &h : bill.heads)
        if (h.code.trimmed().toUpper() == QLatin1String("DISC")) return &h;
    return nullptr;
}

void addColumn(UpdateCollection &c, const char *name, const QVariant &v)
{
    addUpdCol(c, QString::fromLatin1(name), v);
}

// The transport's, challan's and order's columns.
void addTransportColumns(UpdateCollection &c, const PurchaseExtras &x)
{
    addColumn(c, "challanno", x.challanNo);
    addColumn(c, "challandate", dateOrNull(x.challanDate));
    addColumn(c, "ORDERNO", x.orderNo);
    addColumn(c, "orderdate", dateOrNull(x.orderDate));
    addColumn(c, "GIRNO", x.girNo);
    addColumn(c, "girdate", dateOrNull(x.girDate));
    addColumn(c, "vehicleno", x.vehicleNo);
    addColumn(c, "TRANSPORT", x.transport);
    addColumn(c, "PVTMARK", x.pvtMark);
    addColumn(c, "wt", x.weight);
}

// The manufacturer's excise details and the bill's excise duty, sales tax and supplier. Header texts are kept
// trimmed; the columns' own widths hold them.
void addExciseAndSupplierColumns(UpdateCollection &c, const PurchaseExtras &x)
{
    addColumn(c, "pmcode", x.manufacturer.trimmed());
    addColumn(c, "PTYPE", x.partyType.trimmed().left(1));
    addColumn(c, "Pinvno", x.invoiceNo.trimmed());
    addColumn(c, "tmdate", dateOrNull(x.invoiceDate));
    addColumn(c, "pqty", x.packets);
    addColumn(c, "pdutyrt", x.dutyRate);
    addColumn(c, "pdutyut", x.dutyPerUnit);
    addColumn(c, "pexduty", x.duty);
    addColumn(c, "paccesse", x.assessable);
    addColumn(c, "prg23d", x.rg23d.trimmed());
    addColumn(c, "prg23dent", x.rg23dEntry.trimmed());
    addColumn(c, "pdesc", x.goodsDesc.trimmed());
    addColumn(c, "pident", x.identMarks.trimmed());
    addColumn(c, "ptarriff", x.tariff.trimmed());
    addColumn(c, "purcbill", x.purchaseSerial.trimmed());
    addColumn(c, "pcessrate", x.cessRate);
    addColumn(c, "pcessamt", x.cessAmount);
    addColumn(c, "exduty", x.exciseAmount);
    addColumn(c, "exdutyRT", x.exciseRate);
    addColumn(c, "exdutyut", x.exciseOn);
    addColumn(c, "educess", x.eduCess);
    addColumn(c, "educessRT", x.eduCessRate);
    addColumn(c, "taxhead", x.taxCategory);
    addColumn(c, "Form", x.againstForm);
    addColumn(c, "staxp", x.taxPercent);
    addColumn(c, "staxamt", x.taxAmount);
    addColumn(c, "SUPPLNAME", x.supplierName);
    addColumn(c, "ADD1", x.address1);
    addColumn(c, "ADD2", x.address2);
    addColumn(c, "ADD3", x.address3);
    addColumn(c, "DESPTHRU", x.despatch);
    addColumn(c, "DESTINATION", x.destination);
}

UpdateCollection billColumns(const PurchaseBillDraft &bill)
{
    UpdateCollection c;
    addColumn(c, "billno", bill.billNo.trimmed());
    addColumn(c, "billcomm", bill.comment);
    addColumn(c, "billdesc", bill.narration);
    addColumn(c, "name", bill.partyName);
    addColumn(c, "acode", bill.partyCode);
    addColumn(c, "Date", QDateTime(bill.date, QTime(0, 0)));
    addColumn(c, "gtot", bill.grossAmount);
    addColumn(c, "amt", bill.amount);
    addColumn(c, "ramt", bill.finalAmount);
    double quantity = 0;
    for (const BillItemRow &l : bill.lines)
        quantity += l.qty;
    addColumn(c, "totqty", roundTo(quantity, 6));
    addColumn(c, "saleac", bill.purchaseAccount);
    addColumn(c, "bfrmtype", QString());
    addTransportColumns(c, bill.extras);
    addColumn(c, "supplier", QString());
    addColumn(c, "actv", bill.mark);
    if (!blank(bill.voucherType)) addColumn(c, "vchrtype", bill.voucherType.trimmed());
    if (bill.paymentModeShown)
        addColumn(c, "billtype", bill.cash ? QStringLiteral("C") : QStringLiteral("R"));
    if (const TotalsHead *disc = discHead(bill)) {
        if (disc->percent) addColumn(c, "discp", disc->percentValue);
        addColumn(c, "discamt", disc->amount);
    }
    if (bill.partyBillNoShown) addColumn(c, "pbillno", bill.partyBillNo);
    addUpdCol(c, QStringLiteral("tc"), txCodeText(bill.tc));
    addColumn(c, "RI", stockMark(bill));
    addExciseAndSupplierColumns(c, bill.extras);
    return c;
}

// The challans of the bill point at it; those it no longer takes are released first.
void linkChallans(const PurchaseBillDraft &bill, Connection &conn)
{
    const QString no = bill.billNo.trimmed();
    // A new bill has no challans to give back: a deleted bill of its number gave its own back then.
    if (!bill.newBill) releasePurchaseChallans(conn, no, bill.tc);
    if (bill.tc != TxCode::Purchase) return;
    for (const QString &challan : bill.challans)
        if (!blank(challan))
            conn.execute(QStringLiteral("update bill set OURBILLNO = ? where tc = 'PC' and billno = ?"),
                         {no, challan.trimmed()});
}

QList<BillItemRow> stampedRows(const PurchaseBillDraft &bill)
{
    QList<BillItemRow> rows;
    const bool purchase = stockMark(bill) == QLatin1String("R");
    for (BillItemRow r : bill.lines) {
        if (blank(r.icode)) continue;
        r.billNo = bill.billNo.trimmed();
        r.acode = bill.partyCode;
        r.date = QDateTime(bill.date, QTime(0, 0));
        r.tc = txCodeText(bill.tc);
        if (blank(r.saleac)) r.saleac = bill.purchaseAccount;
        // Goods that came on a challan moved the stock with the challan.
        r.stockMark = blank(r.challanNo) ? stockMark(bill) : QStringLiteral("O");
        // The batch's purchase bill is this bill.
        if (purchase) r.purchaseBillNo = r.billNo;
        rows << r;
    }
    return rows;
}

void insertHead(const PurchaseBillDraft &bill, const QString &code, const QString &value, const QString &drCr,
                const QString &type, double amtVal, double amtP, Connection &conn)
{
    UpdateCollection c;
    addUpdCol(c, QStringLiteral("billno"), bill.billNo.trimmed());
    addUpdCol(c, QStringLiteral("hcode"), code);
    addUpdCol(c, QStringLiteral("value"), value.isEmpty() ? QStringLiteral(" ") : value);
    addUpdCol(c, QStringLiteral("drcr"), drCr);
    addUpdCol(c, QStringLiteral("Type"), type);
    addUpdCol(c, QStringLiteral("tc"), txCodeText(bill.tc));
    addUpdCol(c, QStringLiteral("RI"), stockMark(bill));
    addUpdCol(c, QStringLiteral("amtval"), amtVal);
    addUpdCol(c, QStringLiteral("amtp"), amtP);
    writeTableRow(QStringLiteral("billhd"), WriteMode::Insert, c, {}, &conn);
}

QString number(double v)
{
    return QString::number(v, 'g', 15);
}

void writeHeads(const PurchaseBillDraft &bill, Connection &conn)
{
    conn.execute(QStringLiteral("delete from billhd where billno = ? and tc = ?"),
                 {bill.billNo.trimmed(), txCodeText(bill.tc)});
    for (const TotalsHead &h : bill.heads) {
        const QString code = h.code.trimmed().toUpper();
        const bool amount = h.type == QLatin1String("N");
        const QString value = amount ? number(h.amount) : bill.headTexts.value(code);
        insertHead(bill, code, value, h.drCr, h.type, amount ? h.amount : 0.0,
                   amount && h.percent ? h.percentValue : 0.0, conn);
    }
    const PurchaseExtras &x = bill.extras;
    const QString c = QStringLiteral("C");
    const QString n = QStringLiteral("N");
    const QString none = QStringLiteral(" ");
    if (bill.exciseShown) {
        insertHead(bill, QStringLiteral("EXDUTYUT"), x.exciseOn, c, c, 0, 0, conn);
        insertHead(bill, QStringLiteral("EXDUTYRT"), number(x.exciseRate), none, n, 0, 0, conn);
        insertHead(bill, QStringLiteral("EXDUTY"), number(x.exciseAmount), c, n, x.exciseAmount, 0, conn);
    }
    if (bill.taxFrameShown) {
        insertHead(bill, QStringLiteral("STAX"), number(x.taxAmount), c, n, x.taxAmount, x.taxPercent, conn);
        insertHead(bill, QStringLiteral("aform"), x.againstForm, none, c, 0, 0, conn);
    }
    if (bill.exciseShown) {
        insertHead(bill, QStringLiteral("EDUCESSRT"), number(x.eduCessRate), none, n, 0, 0, conn);
        insertHead(bill, QStringLiteral("EDUCESS"), number(x.eduCess), c, n, x.eduCess, 0, conn);
    }
}

} // namespace

bool vouchersWanted(const PurchaseBillDraft &bill, Connection &conn)
{
    if (!askBillVoucher()) return true;
    SqlResult q = conn.run(QStringLiteral("select REQSALEV from client where code = ?"),
                           {bill.purchaseAccount.trimmed()});
    return !(q.next() && toText(q.value(0)).trimmed().toUpper() == QLatin1String("N"));
}

namespace {

// The saved bill takes its new number with everything that carries it, before the edit is saved under it.
void renameInside(const PurchaseBillDraft &bill, Connection &conn)
{
    const QString from = bill.renameFrom.trimmed();
    const QString to = bill.billNo.trimmed();
    if (billExists(conn, to.trimmed(), bill.tc))
        throw Refusal{QStringLiteral("Sorry this Billno cannot be changes since already  ") + to +
                      QStringLiteral(" is issued ")};
    if (!billExists(conn, from.trimmed(), bill.tc))
        throw Refusal{QStringLiteral("Sorry this Billno ") + from + QStringLiteral(" is not found  ")};
    if (const Outcome renamed = renameBillNo(conn, from, to, bill.tc); !renamed.done)
        throw Refusal{renamed.notices.isEmpty() ? QStringLiteral("Sorry this Billno cannot be changed")
                                                : renamed.notices.constFirst().text,
                      renamed.notices.isEmpty() ? MsgIcon::None : renamed.notices.constFirst().icon};
    // The challans the bill took follow it.
    if (bill.tc == TxCode::Purchase)
        conn.execute(QStringLiteral("update bill set OURBILLNO = ? where tc = 'PC' and OURBILLNO = ?"),
                     {to, from});
}

QString takenText(const PurchaseBillDraft &bill)
{
    return QStringLiteral("Sorry There is already Billno ") + bill.billNo.trimmed() +
           QStringLiteral(" saved  Please select the new billno");
}

// The new bill's number, inside the transaction so that it is never lost or shared. A drawn number that
// another PC saved meanwhile is passed over for the counter's next, with no box; a proposed one gives way to
// the series' next free number. Whether the clerk's own typed number was saved meanwhile (the form then asks
// for another).
bool numberTakenMeanwhile(PurchaseBillDraft &bill, const PurchaseSavePlan &plan, Connection &conn)
{
    const auto saved = [&] { return billExists(conn, bill.billNo.trimmed(), bill.tc); };
    switch (plan.numbering) {
    case PurchaseNumbering::Counter:
        for (int tries = 0;; ++tries) {
            const CounterNumber next = getNextCounter(conn, plan.counter);
            if (blank(next.number))
                throw Refusal{QStringLiteral("Please enter billno"), MsgIcon::None, next.notices};
            bill.billNo = next.number;
            if (!saved()) return false;
            if (tries == 20) throw Refusal{noUniqueBillNoText()};
        }
    case PurchaseNumbering::Proposed: {
        const BillNoConfirmation n = confirmBillNo(conn, bill.tc, {}, bill.billNo);
        if (n.refused) throw Refusal{noUniqueBillNoText()};
        bill.billNo = n.billNo;
        return false;
    }
    case PurchaseNumbering::Typed:
        return saved();
    case PurchaseNumbering::Kept:
    case PurchaseNumbering::Renamed:
        return false;
    }
    return false;
}

// An edit takes the bill under the number it was loaded with, before its stock, and goes on only while the
// bill is still there, live and as it was loaded, and the judge of a stored bill's save lets it; a renamed
// one then takes its new number. The stamp the bill row is written with.
QDateTime takeBillForEdit(const PurchaseBillDraft &bill, const PurchaseSavePlan &plan, Connection &conn)
{
    const QDateTime now = getServerDate(&conn);
    // The right, the edit stop and the lock judged again, the bill held: what changed since OK holds here.
    const BillSaveAsk ask{BillWindow::Purchase, bill.tc, bill.rightsKind, plan.loadedNo, bill.newBill};
    if (bill.newBill) {
        refuseInSave(ask, conn);
        return now;
    }
    const BillEditLock held = lockBillForEdit(conn, plan.loadedNo, bill.tc, bill.loadedStamp);
    if (!held.refusal.isEmpty()) throw Refusal{held.refusal};
    refuseInSave(ask, conn);
    if (plan.numbering == PurchaseNumbering::Renamed) renameInside(bill, conn);
    return nextBillStamp(now, held.stored);
}

// What the bill takes over (the challans it bills, the orders its lines receive), held under each one's lock
// until the save commits and before the stock, in the lock order: a cancellation or change of it on another
// PC waits for this save, or finds it taken.
void takeOverUnderLocks(const PurchaseBillDraft &bill, Connection &conn)
{
    if (bill.tc != TxCode::Purchase) return;
    QStringList orders;
    for (const BillItemRow &r : bill.lines)
        if (!blank(r.icode)) orders << r.orderNo;
    for (const auto &[tc, numbers] :
         {std::pair{TxCode::ChallanPurchase, bill.challans}, std::pair{TxCode::PurchaseOrder, orders}})
        if (const std::optional<QString> refusal = takeOverRefusal(conn, tc, numbers, bill.tc, bill.billNo))
            throw Refusal{*refusal};
}

// Goods already sold, or returned beyond the batch, refuse the change before anything is written, judged
// under the bill's stock locks: another PC may have sold from the batches since OK.
void checkStockUnderLocks(const PurchaseBillDraft &bill, Connection &conn)
{
    QStringList items;
    for (const BillItemRow &r : bill.lines)
        if (!blank(r.icode)) items << r.icode;
    lockDocumentStock(conn, bill.billNo, bill.tc, items);
    if (const QString gone = itemsGoneRefusal(conn, items); !gone.isEmpty()) throw Refusal{gone};
    if (const std::optional<QString> shortfall = purchaseStockShortfall(bill, conn))
        throw Refusal{*shortfall};
}

// The bill row: inserted for a new bill, an edit's old one copied to the history first.
void writeBillRow(const PurchaseBillDraft &bill, const QDateTime &stamp, Connection &conn)
{
    UpdateCollection cols = billColumns(bill);
    addUpdCol(cols, QStringLiteral("lastmod"), stamp);
    if (bill.newBill) {
        writeTableRow(QStringLiteral("bill"), WriteMode::Insert, cols, {}, &conn);
        return;
    }
    const QString no = bill.billNo.trimmed();
    copyBillToHistory(conn, no, bill.tc);
    writeTableRow(QStringLiteral("bill"), WriteMode::Update, cols,
                  {QStringLiteral("billno = ? and tc = ?"), {no, txCodeText(bill.tc)}}, &conn);
}

// The item rows with their stock; an edit left with no lines loses its old ones.
void writeItemRows(const PurchaseBillDraft &bill, Connection &conn)
{
    const QList<BillItemRow> rows = stampedRows(bill);
    if (!rows.isEmpty())
        saveBillItems(rows, bill.newBill, &conn);
    else if (!bill.newBill)
        deleteBillItems(bill.billNo.trimmed(), bill.tc, {}, &conn);
}

// The ledgers the clerk made their heads' own, written with the bill; a head the master refuses by now (its
// right taken away, the head gone) is told and left out, the bill posting it to the ledger chosen all the
// same.
QList<Notice> keepHeadLedgers(PurchaseBillDraft &bill, Connection &conn)
{
    QList<Notice> told;
    for (auto it = bill.headLedgersKept.begin(); it != bill.headLedgersKept.end();) {
        const Outcome kept = setHeadLedger(it->first, it->second, conn);
        if (kept.done) {
            ++it;
            continue;
        }
        told << kept.notices;
        it = bill.headLedgersKept.erase(it);
    }
    return told;
}

// Everything the bill writes, in the lock order, once its number is settled; what the head master and the
// vouchers told.
QList<Notice> writePurchaseBill(PurchaseBillDraft &bill, const PurchaseSavePlan &plan, Connection &conn)
{
    const QDateTime stamp = takeBillForEdit(bill, plan, conn);
    takeOverUnderLocks(bill, conn);
    checkStockUnderLocks(bill, conn);
    writeBillRow(bill, stamp, conn);
    linkChallans(bill, conn);
    writeItemRows(bill, conn);
    writeHeads(bill, conn);
    // Before the vouchers: nothing is locked after the books.
    QList<Notice> told = keepHeadLedgers(bill, conn);
    if (vouchersWanted(bill, conn)) told << postPurchaseVouchers(bill, conn);
    return told;
}

} // namespace

void releasePurchaseChallans(Connection &conn, const QString &billNo, TxCode tc)
{
    // Challans are billed in purchases only: a return of the same number leaves them alone.
    if (tc != TxCode::Purchase) return;
    conn.execute(QStringLiteral("update bill set OURBILLNO = ? where tc = 'PC' and OURBILLNO = ?"),
                 {QString(), billNo.trimmed()});
}

PurchaseSaveResult savePurchaseBill(PurchaseBillDraft &bill, Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    const SettingsAtSave settingsAtSave(conn);
    PurchaseSaveResult result;
    const PurchaseSavePlan plan = planPurchaseSave({.tc = bill.tc,
                                                    .newBill = bill.newBill,
                                                    .billNo = bill.billNo,
                                                    .billNoTyped = bill.billNoTyped,
                                                    .renameFrom = bill.renameFrom,
                                                    .useCounters = counterSystem()});
    if (plan.refusal) {
        result.outcome = Outcome::refused(*plan.refusal);
        return result;
    }
    // A typed number the code already has: the clerk picks another before anything is written.
    if (plan.numbering == PurchaseNumbering::Typed && billExists(conn, bill.billNo.trimmed(), bill.tc)) {
        result.numberTaken = true;
        result.outcome = Outcome::refused(takenText(bill));
        return result;
    }
    const QString shownNumber = bill.billNo;
    QList<Notice> told;
    result.outcome = runSave(
        [&] {
            Transaction tx(conn);
            // Checked again inside: another PC may have saved the number meanwhile.
            if (numberTakenMeanwhile(bill, plan, conn)) {
                result.numberTaken = true;
                throw Refusal{takenText(bill)};
            }
            try {
                told = writePurchaseBill(bill, plan, conn);
            } catch (const StoredRefused &r) {
                result.storedRefusal = r.refusal;
                throw;
            }
            tx.commit();
            bill.billNo = bill.billNo.trimmed();
        },
        // A number drawn or moved by the failed save is not kept: a drawn one gives way to an empty box.
        [&] { bill.billNo = plan.numbering == PurchaseNumbering::Counter ? QString() : shownNumber; },
        [](const AppError &e) {
            return QStringLiteral("Error inside saving bill ") + e.message() + QLatin1Char(' ') +
                   QString::number(e.number());
        });
    if (result.outcome.done) result.outcome.notices = told + result.outcome.notices;
    return result;
}

Outcome deletePurchaseBill(const QString &billNo, TxCode code, Connection *connArg,
                           const std::optional<QDateTime> &loaded)
{
    Connection &conn = connOrMain(connArg);
    const QString tc = txCodeText(code);
    const QString no = billNo.trimmed();
    std::optional<Transaction> tx;
    return runSave(
        [&] {
            tx.emplace(conn);
            // In the lock order: the bill and its challans, its stock, then the books.
            lockBillRows(conn, no, tc);
            SqlResult q =
                conn.run(QStringLiteral("select vcodecash from bill where billno = ? and tc = ?"), {no, tc});
            // Another PC deleted it meanwhile.
            if (!q.next()) throw Refusal{billNotFoundMessage(no), MsgIcon::Exclamation};
            const QString cashCode = toText(q.value(0)).trimmed();
            q.finish();
            if (loaded) {
                const BillEditLock held = lockBillForEdit(conn, no, code, loaded, BillChange::Delete);
                if (!held.refusal.isEmpty()) throw Refusal{held.refusal};
            }
            // Goods of the bill sold since must not be taken back out of their batches.
            lockDocumentStock(conn, no, code);
            if (const std::optional<BatchShortfall> shortfall = batchShortfall(conn, no, code))
                throw Refusal{removalRefusal(*shortfall, code, StockRemoval::Delete)};
            copyBillToHistory(conn, no, code);
            releasePurchaseChallans(conn, no, code);
            if (const Outcome deleted = DELETEBILLENTRY(no, code, {}, &conn); !deleted.done)
                throw Refusal{{}, MsgIcon::None, deleted.notices};
            // The cash payment of the bill goes with it.
            if (!cashCode.isEmpty()) {
                const Outcome removed = delPostings(cashCode, {}, {}, QStringLiteral("CLIENT"), &conn);
                if (!removed.done) throw Refusal{{}, MsgIcon::None, removed.notices};
            }
            tx->commit();
            tx.reset();
        },
        [&] { tx.reset(); },
        [](const AppError &e) { return QStringLiteral("Sorry this Bill cannot be deleted ") + e.message(); });
}

} // namespace drav
