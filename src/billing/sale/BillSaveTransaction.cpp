#include "billing/sale/BillSaveTransaction.h"

#include "accounts/posting/Payments.h"
#include "billing/links/HospitalLink.h"
#include "billing/links/LinkedBooksPoster.h"
#include "billing/operations/BillCancel.h"
#include "billing/operations/BillEditGuard.h"
#include "billing/operations/BillNumber.h"
#include "billing/operations/SaleBillCommands.h"
#include "billing/sale/BillVoucherBuilder.h"
#include "billing/save/CounterPatient.h"
#include "billing/save/DraftLines.h"
#include "billing/save/ReturnLimits.h"
#include "billing/save/SaleBillChecks.h"
#include "billing/save/SaveFailure.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/schema/Schema.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Counters.h"
#include "stock/BillItems.h"
#include "stock/StockLocks.h"

#include <algorithm>
#include <memory>

namespace drav {

namespace {

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

// A refusal inside the transaction that is shown as it is, without the failure's source.
struct Refusal {
    QString text;
};

QString counterFor(const SaleBillDraft &bill, bool returnUsesSaleSeries)
{
    const bool credit = bill.payChoice == PayChoice::Credit;
    const QString tc = bill.tc.trimmed().toUpper();
    if (tc == QLatin1String("SA") || (tc == QLatin1String("SR") && returnUsesSaleSeries))
        return credit ? QStringLiteral("CRS") : QStringLiteral("CAS");
    if (tc == QLatin1String("SR")) return credit ? QStringLiteral("SRX") : QStringLiteral("SRT");
    return {};
}

// The bill row's columns, as the form shows them.
UpdateCollection billColumns(const SaleBillDraft &bill, bool ipdMode, bool askPayMode, const QDateTime &now)
{
    UpdateCollection c;
    const auto add = [&c](const char *name, const QVariant &v) {
        addUpdCol(c, QString::fromLatin1(name), v);
    };
    add("BILLNO", bill.billNo.trimmed());
    add("BILLDESC", bill.narration);
    add("NAME", bill.partyName);
    add("ACODE", bill.partyCode);
    add("consname", bill.consultantName);
    add("DATE", bill.date);
    add("GTOT", bill.itemsTotal);
    add("AMT", bill.amountAfterDiscount);
    add("RAMT", bill.net);
    add("SALEAC", bill.saleAccount);
    add("CCODE", bill.consultantCode);
    add("ROOMNO", bill.roomNo);
    add("patType", bill.patientType);
    add("Panelcode", bill.panelCode);
    add("PARTYNAME", bill.patientName);
    add("gname", bill.guardian);
    if (ipdMode)
        add("PATno", bill.regNo);
    else
        add("Patientcode", bill.outPatientCode);
    // An empty box never blanks a stored address.
    if (!blank(bill.address1)) add("pataddress1", bill.address1);
    if (!blank(bill.address2)) add("pataddress2", bill.address2);
    if (!blank(bill.mobile) && !bill.creditTwin) add("mobile", bill.mobile);
    add("Padd1", bill.hospAddress1);
    add("Padd2", bill.hospAddress2);
    add("padd3", bill.hospAddress3);
    add("religion", bill.religion);
    if (!bill.creditTwin) {
        // Only the card's last four digits are kept.
        const QString card = bill.creditCardNo.trimmed();
        add("creditcardno", card.right(4));
        add("creditcardbank", bill.creditCardBank);
        add("creditcarddate", bill.creditCardDate);
    }
    add("DravPCode", bill.counterPatientCode);
    // The bill's own Cash or Credit choice, on both forms.
    if (askPayMode)
        add("BILLTYPE", bill.payChoice == PayChoice::Cash ? QStringLiteral("C") : QStringLiteral("R"));
    for (const TotalsHead &h : bill.heads)
        if (h.code.trimmed().compare(QLatin1String("DISC"), Qt::CaseInsensitive) == 0) {
            if (h.percent) add("discp", h.percentValue);
            add("discamt", h.amount);
            break;
        }
    add("TC", bill.tc);
    add("RI", stockMarkOf(bill.tc));
    if (bill.tc == QLatin1String("SA")) {
        add("mrdno", bill.mrdNo);
        if (bill.typeOfSale.trimmed().toUpper() == QLatin1String("CASH"))
            add("IsRunningBill", bill.runningBill ? 1 : 0);
    }
    add("TAXHEAD", bill.taxCategory);
    add("FORM", bill.taxForm);
    add("STAXP", bill.taxPercent);
    add("STAXAMT", bill.taxAmount);
    add("hospsale", bill.hospSale);
    add("lastmod", now);
    add("BillGrossAmt", bill.grossTotal);
    add("BillDiscount", bill.discountTotal);
    add("taxinclusive", bill.taxInclusive);
    add("isCreditcard", bill.creditCard ? 1 : 0);
    int mode = 0;
    if (bill.partPayMode == PartPayMode::CreditCard) mode = 1;
    if (bill.partPayMode == PartPayMode::Bank) mode = 2;
    add("partpaymentMode", mode);
    add("partpaymentAmount", bill.partPayment);
    add("billusername", app().userName);
    return c;
}

// The bill's item rows, stamped with its header: rows without an item code are left out.
QList<BillItemRow> stampedRows(const SaleBillDraft &bill)
{
    QList<BillItemRow> rows;
    const QString ri = stockMarkOf(bill.tc);
    for (BillItemRow r : bill.lines) {
        if (blank(r.icode)) continue;
        r.billNo = bill.billNo.trimmed();
        r.acode = bill.partyCode;
        r.date = bill.date;
        r.tc = bill.tc;
        if (blank(r.saleac)) r.saleac = bill.saleAccount;
        if (!ri.isEmpty()) r.stockMark = ri;
        r.narr = bill.narration;
        rows << r;
    }
    return rows;
}

} // namespace

void writeBillHeads(const SaleBillDraft &bill, bool salesTaxInUse, Connection &conn)
{
    conn.execute(QStringLiteral("delete from billhd where billno = ? and tc = ?"),
                 {bill.billNo.trimmed(), bill.tc});
    const QString ri = bill.heads.isEmpty() ? QString() : stockMarkOf(bill.tc);
    for (const TotalsHead &h : bill.heads) {
        UpdateCollection c;
        addUpdCol(c, QStringLiteral("billno"), bill.billNo.trimmed());
        addUpdCol(c, QStringLiteral("hcode"), h.code.trimmed().toUpper());
        const bool amount = h.type == QLatin1String("N");
        const QString value =
            amount ? QString::number(h.amount, 'g', 15) : bill.headTexts.value(h.code.trimmed().toUpper());
        addUpdCol(c, QStringLiteral("value"), value.isEmpty() ? QStringLiteral(" ") : value);
        addUpdCol(c, QStringLiteral("drcr"), h.drCr);
        addUpdCol(c, QStringLiteral("type"), h.type);
        addUpdCol(c, QStringLiteral("tc"), bill.tc);
        addUpdCol(c, QStringLiteral("ri"), stockMarkOf(bill.tc));
        addUpdCol(c, QStringLiteral("AMTVAL"), amount ? h.amount : 0.0);
        addUpdCol(c, QStringLiteral("AMTP"), amount && h.percent ? h.percentValue : 0.0);
        updatedatatable(QStringLiteral("billhd"), WriteMode::Insert, c, {}, &conn);
    }
    if (!salesTaxInUse) return;
    UpdateCollection tax;
    addUpdCol(tax, QStringLiteral("BILLNO"), bill.billNo.trimmed());
    addUpdCol(tax, QStringLiteral("HCODE"), QStringLiteral("STAX"));
    addUpdCol(tax, QStringLiteral("VALUE"), QString::number(bill.taxAmount, 'g', 15));
    addUpdCol(tax, QStringLiteral("AMTVAL"), bill.taxAmount);
    addUpdCol(tax, QStringLiteral("DRCR"), QStringLiteral("C"));
    addUpdCol(tax, QStringLiteral("TYPE"), QStringLiteral("N"));
    addUpdCol(tax, QStringLiteral("TC"), bill.tc);
    addUpdCol(tax, QStringLiteral("RI"), ri);
    addUpdCol(tax, QStringLiteral("AMTP"), bill.taxPercent);
    updatedatatable(QStringLiteral("billhd"), WriteMode::Insert, tax, {}, &conn);
    UpdateCollection form;
    addUpdCol(form, QStringLiteral("BILLNO"), bill.billNo.trimmed());
    addUpdCol(form, QStringLiteral("HCODE"), QStringLiteral("aform"));
    addUpdCol(form, QStringLiteral("value"), bill.taxForm);
    addUpdCol(form, QStringLiteral("drcr"), QString());
    addUpdCol(form, QStringLiteral("type"), QStringLiteral("C"));
    addUpdCol(form, QStringLiteral("TC"), bill.tc);
    addUpdCol(form, QStringLiteral("RI"), ri);
    addUpdCol(form, QStringLiteral("AMTVAL"), 0);
    addUpdCol(form, QStringLiteral("AMTP"), 0);
    updatedatatable(QStringLiteral("billhd"), WriteMode::Insert, form, {}, &conn);
}

namespace {

// A receipt's number from the "REC" counter, drawn with the bill's other numbers. A number that cannot be
// had fails the save.
QString drawReceiptNo(Connection &conn)
{
    QString last;
    QString no = getNextCounter(conn, QStringLiteral("REC"), last);
    if (blank(no) ||
        !isRecAbsent(KeyKind::Text, no, QStringLiteral("RECTNO"), QStringLiteral("drav_Payment"), {}, &conn))
        throw AppError(ErrGeneral,
                       QStringLiteral("SORRY NO NEW RECEIPT NO. CAN BE GENERATED.CURRENT Receipt IS ") +
                           (blank(no) ? last : no) +
                           QStringLiteral(" PLEASE CONSULT YOUR SYSTEM ADMINISTRATOR IMMEDIATELY. "
                                          "Receipt is not saved."));
    return no;
}

// A receipt against the bill under its drawn number: its payment row, its paid-bill row and its "RS"
// voucher.
void writeReceipt(const SaleBillDraft &bill, const QString &no, double amount, const QString &modeLetter,
                  const QString &debitLedger, bool withPatientCode, Connection &conn)
{
    QDateTime minute = bill.date;
    minute.setTime(QTime(bill.date.time().hour(), bill.date.time().minute()));
    clspayment p;
    p.billno = bill.billNo.trimmed();
    p.amount = amount;
    p.patno = bill.regNo;
    p.patname = bill.patientName;
    if (withPatientCode) p.DravPCode = bill.counterPatientCode;
    p.rectno = no;
    p.PayDate = minute;
    p.tc = bill.tc;
    ReceiptDetails r;
    r.date = minute;
    r.rectno = no;
    r.amount = amount;
    r.paymode = modeLetter;
    r.ptype = QStringLiteral("PA");
    r.creditLedger = bill.partyCode;
    r.debitLedger = debitLedger;
    r.chqdt = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    r.payer = bill.patientName;
    r.tendered = amount;
    r.refunded = 0;
    addpayment({p}, r, &conn);
}

// The live receipt written with the bill (its part payment's or the cash sale's), or empty.
QString billReceiptNo(Connection &conn, const QString &billNo)
{
    SqlResult q = conn.run(QStringLiteral("select min(p.rectno) from paymenttr p join drav_Payment d on "
                                          "d.rectno = p.rectno where p.billno = ? and d.ptype = 'PA' and "
                                          "coalesce(d.iscanceled, 0) <> 1"),
                           {billNo});
    return q.next() ? getStrVal(q.value(0)).trimmed() : QString();
}

QPair<QString, QString> partPayLedger(PartPayMode mode)
{
    switch (mode) {
    case PartPayMode::Cash:
        return {QStringLiteral("C"), QStringLiteral("CASH")};
    case PartPayMode::Bank:
        return {QStringLiteral("B"), QStringLiteral("Bank")};
    case PartPayMode::CreditCard:
        return {QStringLiteral("R"), QStringLiteral("CCARD")};
    case PartPayMode::None:
        break;
    }
    return {};
}

// The failure of a hospital posting carries where it happened.
template <typename Fn> auto hospitalStep(const QString &source, Fn &&fn)
{
    try {
        return fn();
    } catch (const SaveFailure &) {
        throw;
    } catch (const AppError &e) {
        throw SaveFailure(e.number(), e.message(), source);
    }
}

} // namespace

// The cash sale's two "SC" lines in the linked accounting books under the bill number as link number: the
// net amount debited to "syvkdebleg" and credited to "syvkcreleg". Saving the bill again replaces its lines.
void postCashSaleToBooks(const SaleBillDraft &bill, const QString &receiptNo, Connection &books)
{
    const QString billNo = bill.billNo.trimmed();
    BookLines lines =
        cashSaleLines(billNo, bill.date, bill.net, bill.regNo.trimmed(),
                      getTunVal(QStringLiteral("syvkdebleg")), getTunVal(QStringLiteral("syvkcreleg")));
    std::reverse(lines.begin(), lines.end()); // the credit line first
    for (BookLine &l : lines) {
        l.rectno = receiptNo;
        l.active = QStringLiteral("Y");
    }
    OrvikLedgerMap ledgers;
    ledgers.defaultCompany = getTunVal(QStringLiteral("sysdeVkomy"));
    LinkedBooksPoster(books).postOrvikVoucher(billNo, lines, ledgers);
}

namespace {

// What a save sends to the hospital's database, by the bill and the settings.
struct HospitalPlan {
    bool posting = false;      // into the admitted patient's hospital bill, or the return's note or bill
    bool sendsPosting = false; // the posting writes there: a sale, or a return with "sysrDRAVcr"/"syngtvbill"
    bool books = false;        // the cash sale into the linked accounting books
    bool creditNote = false;   // "sysrDRAVcr"
    bool writes() const { return (posting && sendsPosting) || books; }
};

HospitalPlan hospitalPlan(const SaleBillDraft &bill)
{
    HospitalPlan p;
    const bool linked = hospitalLinkOn();
    const bool sale = bill.tc == QLatin1String("SA");
    p.posting = !hospitalExempt(bill.payChoice) && linked && !blank(bill.regNo) &&
                ((sale && inPatientBillingOn()) || bill.tc == QLatin1String("SR"));
    p.creditNote = tunFlag(QStringLiteral("sysrDRAVcr"));
    p.sendsPosting = sale || p.creditNote || tunFlag(QStringLiteral("syngtvbill"));
    // A cash sale of a linked shop also goes into the linked accounting books, by the bill's own Cash choice
    // (how the form was opened does not matter), inside the same pair of transactions. A running bill goes
    // into the books once, when the counter marks it complete.
    p.books = sale && linked && bill.payChoice == PayChoice::Cash && !bill.runningBill &&
              tunFlag(QStringLiteral("linorvikal"));
    return p;
}

// The hospital's commit failed after ours: the marks our transaction gave the bill (its transaction id or
// credit note number) name nothing there, so they are taken off again and the bill can be sent once more.
QString takeOffHospitalMarks(Connection &conn, const QString &billNo, const QString &tc,
                             const BillSaveResult &result)
{
    try {
        Transaction tx(conn);
        if (!result.hospitalTrid.isEmpty())
            conn.execute(QStringLiteral("UPDATE bill SET TRID = NULL WHERE billno = ? AND tc = ?"),
                         {billNo, tc});
        if (!result.hospitalCrNo.isEmpty())
            conn.execute(QStringLiteral("UPDATE bill SET CRNO = NULL WHERE billno = ? AND tc = ?"),
                         {billNo, tc});
        tx.commit();
    } catch (const AppError &e) {
        return e.message();
    }
    return {};
}

QString hospitalBehindMessage(const QString &billNo, const QString &error, const QString &marksError)
{
    QString text =
        QStringLiteral("Bill ") + billNo +
        QStringLiteral(" is saved in the pharmacy (the bill, its items and stock, and its voucher), "
                       "but Zu could not save its part: nothing of this bill is in Zu.\n") +
        error;
    if (!marksError.isEmpty())
        text += QStringLiteral("\nThe bill still carries the Zu number it was given, which must be cleared "
                               "by hand before it is sent again: ") +
                marksError;
    return text;
}

// The hospital's part of a save, inside the linked save's two transactions: the posting into the admitted
// patient's hospital bill (or the return's credit note or negative bill) and the cash sale's lines in the
// linked accounting books.
void writeHospitalPart(SaleBillDraft &bill, const HospitalPlan &plan, const QString &cashReceiptNo,
                       LinkedSave &save, BillSaveResult &result)
{
    if (plan.posting) {
        const bool sale = bill.tc == QLatin1String("SA");
        if (!sale && plan.creditNote) {
            result.hospitalCrNo = hospitalStep(QStringLiteral("Data not saved in ZU for credit note"), [&] {
                return crediNoteToZU({.patNo = bill.regNo.trimmed(),
                                      .pcode = bill.hospPatientCode,
                                      .billNo = bill.billNo.trimmed(),
                                      .tc = bill.tc,
                                      .crNo = bill.hospCrNo,
                                      .amount = bill.net,
                                      .noteDate = bill.date});
            });
        } else {
            // A sale goes into the admitted patient's bill; a return without a credit note as a negative one.
            if (sale && !blank(bill.hospTrid))
                throw SaveFailure(ErrGeneral, QStringLiteral("Application-defined or object-defined error"),
                                  QStringLiteral("TRID is not blank.Cannot save data in ZU."));
            DraftLines grid(bill);
            result.hospitalTrid = hospitalStep(sale ? QStringLiteral("Data not saved in ZU")
                                                    : QStringLiteral("Data not saved in ZU billtr"),
                                               [&] {
                                                   return saveEntryToBillTr({.patNo = bill.regNo.trimmed(),
                                                                             .billNo = bill.billNo.trimmed(),
                                                                             .tc = bill.tc,
                                                                             .rate = bill.net,
                                                                             .amount = bill.net,
                                                                             .billDate = bill.date,
                                                                             .trid = bill.hospTrid,
                                                                             .isReturn = !sale},
                                                                            &grid);
                                               });
        }
    }

    if (plan.books) postCashSaleToBooks(bill, cashReceiptNo, save.hosp());
}

} // namespace

BillSaveResult saveSaleBill(SaleBillDraft &bill, Connection *connArg, const QString &series)
{
    Connection &conn = connOrMain(connArg);
    BillSaveResult result;

    // Refusals: nothing is written.
    if (!blank(bill.hospTrid)) {
        msgBox(QStringLiteral("CAN'T SAVE THIS BILL AGAIN LINKED WITH ZU"));
        return result;
    }
    if (!blank(bill.hospCrNo)) {
        msgBox(QStringLiteral("CAN'T SAVE THIS BILL AGAINST LINKED WITH ZU"), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return result;
    }
    if (bill.payChoice == PayChoice::Credit && bill.creditCard) {
        msgBox(QStringLiteral("Payment mode can't be selected in Credit bill"));
        return result;
    }
    const bool postingWanted = !hospitalExempt(bill.payChoice);
    const bool linked = hospitalLinkOn();
    const bool ipdMode = inPatientBillingOn();
    const bool sale = bill.tc == QLatin1String("SA");
    const bool admitted = linked && ipdMode && !blank(bill.regNo);
    if (postingWanted && sale && admitted && connectHospital() && bill.runningBill) {
        msgBox(QStringLiteral("Can't Mark Running Bill Because this Bill Link With ZU"));
        return result;
    }
    if (!confirmRepeatedItems(bill)) return result;

    const bool useCounters = counterSystem();
    const bool returnUsesSaleSeries = tunFlag(QStringLiteral("sysrusesbsr"));
    const bool askPayMode = askPaymentMode();
    const bool salesTaxInUse = tunFlag(QStringLiteral("syipstaxreq"));
    // A receipt dated before later receipts is not made; the bill's voucher then carries the payment. An
    // edited bill keeps what it has: whether it has a receipt is read inside the transaction.
    bool partReceipt = bill.newBill && partialPaymentShown() && billByBillPayment() && bill.partPayment > 0;
    if (partReceipt && !chkReceiptDate(bill.date, &conn)) partReceipt = false;
    // The cash sale's receipt is made with the new bill only: an edit keeps the one it has.
    bool cashReceipt = bill.newBill && bill.creditTwin && sale &&
                       bill.typeOfSale.trimmed().toUpper() == QLatin1String("CASH") &&
                       tunFlag(QStringLiteral("sysGenRptS"));
    if (cashReceipt && !chkReceiptDate(bill.date, &conn)) cashReceipt = false;
    bool postVouchers = true;
    if (askBillVoucher()) {
        SqlResult q =
            conn.run(QStringLiteral("select REQSALEV from client where code = ?"), {bill.saleAccount});
        if (q.next() && getStrVal(q.value(0)).trimmed().toUpper() == QLatin1String("N")) postVouchers = false;
    }
    const bool returnLimited =
        bill.tc == QLatin1String("SR") && !blank(bill.regNo) && tunFlag(QStringLiteral("sysronsamed"));
    // A posting that is wanted but cannot reach the hospital refuses the save before anything is written (the
    // connection failure has been shown).
    const HospitalPlan plan = hospitalPlan(bill);
    const bool hospWrites = plan.writes();
    if (hospWrites && !connectHospital()) return result;

    QString cashReceiptNo;
    bool numberTaken = false;
    bool numberChanged = false;
    const QString shownNumber = bill.billNo;
    const QString typedPatient = bill.counterPatientCode;
    std::unique_ptr<LinkedSave> linkedSave;
    std::unique_ptr<Transaction> tx;
    const auto fail = [&](const QString &text) {
        tx.reset();
        linkedSave.reset();
        // A number drawn or moved by the failed save is not kept: the form shows what it showed before.
        if (numberTaken) bill.billNo.clear();
        if (numberChanged) bill.billNo = shownNumber;
        bill.counterPatientCode = typedPatient;
        msgBox(text);
        return result;
    };
    try {
        if (hospWrites)
            linkedSave = std::make_unique<LinkedSave>();
        else
            tx = std::make_unique<Transaction>(conn);

        // The number, inside the transaction so it is never lost or shared: a blank one in counter mode is
        // drawn from the bill's counter; a shown one is kept when still free, and one another PC saved
        // meanwhile gives way to the next free number of the series (the user is told after the commit).
        if (blank(bill.billNo) && bill.newBill && useCounters) {
            const QString counter = counterFor(bill, returnUsesSaleSeries);
            if (!counter.isEmpty()) {
                QString last;
                bill.billNo = getNextCounter(conn, counter, last);
                numberTaken = true;
                if (!blank(bill.billNo) && bill.tc == QLatin1String("SR") && returnUsesSaleSeries &&
                    billExists(conn, bill.billNo.trimmed(), QStringLiteral("SR")))
                    throw Refusal{
                        QStringLiteral("No new Sale Return Sno can be generated. Current number is ") +
                        bill.billNo + QStringLiteral(" Please call your System Administrator immediately.")};
            }
        } else if (bill.newBill && !blank(bill.billNo)) {
            const BillNoConfirmation n = confirmBillNo(conn, bill.tc, series, bill.billNo);
            if (n.refused)
                throw Refusal{
                    QStringLiteral("Sorry No unique Billno can be generated. Plase set the series")};
            if (n.changed) {
                bill.billNo = n.billNo;
                numberChanged = true;
            }
        }
        if (blank(bill.billNo)) throw Refusal{QStringLiteral("Bill No is Blank so cannot save Bill")};
        if (bill.newBill && billExists(conn, bill.billNo.trimmed(), bill.tc))
            throw AppError(ErrGeneral, QStringLiteral("Sorry this billno alloted so cannot save this Bill"));
        // OK judged the return against what the patient holds; another PC may have taken some back since.
        // Judged again with the items' stock locked until this save commits.
        if (returnLimited) {
            QStringList items;
            for (const BillItemRow &r : bill.lines)
                if (!blank(r.icode)) items << r.icode;
            lockItemStock(conn, items);
            if (const std::optional<QString> refused = returnLimitRefusal(bill, conn))
                throw Refusal{*refused};
        }

        writeCounterPatient(bill, conn);
        // Receipt numbers are drawn with the other numbers, before stock and the books; the receipts are
        // written after the bill's voucher.
        QString partReceiptNo;
        if (cashReceipt) cashReceiptNo = drawReceiptNo(conn);
        if (partReceipt && bill.newBill) partReceiptNo = drawReceiptNo(conn);
        const QDateTime now = getServerDate(&conn);
        // An edit takes the bill after the numbers and before its stock, and goes on only while the bill is
        // still there, live and as it was loaded.
        QDateTime stamp = now;
        if (!bill.newBill) {
            const BillEditLock held = lockBillForEdit(conn, bill.billNo, bill.tc, bill.loadedStamp);
            if (!held.refusal.isEmpty()) throw Refusal{held.refusal};
            stamp = nextBillStamp(now, held.stored);
        }
        UpdateCollection cols = billColumns(bill, ipdMode, askPayMode, stamp);
        if (bill.newBill) {
            addUpdCol(cols, QStringLiteral("creationdate"), now);
            updatedatatable(QStringLiteral("bill"), WriteMode::Insert, cols, {}, &conn);
        } else {
            copyBillToHistory(conn, bill.billNo.trimmed(), bill.tc);
            updatedatatable(QStringLiteral("bill"), WriteMode::Update, cols,
                            {QStringLiteral("billno = ? and tc = ?"), {bill.billNo.trimmed(), bill.tc}},
                            &conn);
        }
        // An edited bill keeps the receipt it has: its voucher and the linked books follow that receipt.
        if (!bill.newBill) {
            cashReceiptNo = billReceiptNo(conn, bill.billNo.trimmed());
            partReceipt = !cashReceiptNo.isEmpty();
        }

        QList<BillItemRow> rows = stampedRows(bill);
        if (!rows.isEmpty() || !bill.newBill) {
            QString tc;
            if (rows.isEmpty())
                deleteBillItems(bill.billNo.trimmed(), bill.tc, {}, &conn);
            else
                saveBillItems(rows, tc, bill.newBill, &conn);
        }
        writeBillHeads(bill, salesTaxInUse, conn);
        if (postVouchers) postBillVoucher(bill, partReceipt, conn);
        if (cashReceipt) {
            writeReceipt(bill, cashReceiptNo, bill.net, QStringLiteral("C"), QStringLiteral("CASH"), true,
                         conn);
            result.receiptNo = cashReceiptNo;
        }
        // The receipt is made with the new bill; an edited bill keeps the one it has.
        if (!partReceiptNo.isEmpty()) {
            const auto [letter, ledger] = partPayLedger(bill.partPayMode);
            writeReceipt(bill, partReceiptNo, bill.partPayment, letter, ledger, false, conn);
            result.receiptNo = partReceiptNo;
        }

        if (plan.writes()) writeHospitalPart(bill, plan, cashReceiptNo, *linkedSave, result);

        if (linkedSave)
            linkedSave->commit();
        else
            tx->commit();
    } catch (const HospitalCommitFailed &e) {
        // Ours is committed: the bill is saved here and keeps its number; only Zu's part is to be sent again.
        linkedSave.reset();
        const QString marks = takeOffHospitalMarks(conn, bill.billNo.trimmed(), bill.tc, result);
        result.hospitalTrid.clear();
        result.hospitalCrNo.clear();
        result.hospitalPending = true;
        msgBox(hospitalBehindMessage(bill.billNo.trimmed(), e.message(), marks), MsgButtons::Ok,
               MsgIcon::Critical);
    } catch (const Refusal &r) {
        return fail(r.text);
    } catch (const AppError &e) {
        return fail(failureText(e));
    }
    tx.reset();
    linkedSave.reset();
    result.saved = true;
    result.billNo = bill.billNo.trimmed();
    result.patientCode = bill.counterPatientCode;
    if (numberChanged) msgBox(billNoChangedMessage(shownNumber, result.billNo));
    if (!result.receiptNo.isEmpty())
        msgBox(QStringLiteral("Receipt No ") + result.receiptNo + QStringLiteral(" saved "));
    return result;
}

BillSaveResult resendSaleBillToHospital(const SaleBillDraft &bill)
{
    BillSaveResult result;
    result.billNo = bill.billNo.trimmed();
    result.hospitalPending = true;
    const HospitalPlan plan = hospitalPlan(bill);
    if (!plan.writes()) {
        result.saved = true;
        result.hospitalPending = false;
        return result;
    }
    if (!connectHospital()) return result;
    SaleBillDraft sent = bill;
    try {
        LinkedSave save;
        Connection &conn = mainConn();
        // Only a saved bill that carries no Zu number yet is sent: nothing of the pharmacy's is written
        // again.
        SqlResult q = conn.run(QStringLiteral("SELECT TRID, CRNO FROM bill WHERE billno = ? AND tc = ?"),
                               {result.billNo, bill.tc});
        if (!q.next()) throw Refusal{billNotFoundMessage(result.billNo)};
        if (!blank(getStrVal(q.value(0))) || !blank(getStrVal(q.value(1)))) {
            q.finish();
            throw Refusal{QStringLiteral("CAN'T SAVE THIS BILL AGAIN LINKED WITH ZU")};
        }
        q.finish();
        sent.hospTrid.clear();
        sent.hospCrNo.clear();
        writeHospitalPart(sent, plan, billReceiptNo(conn, result.billNo), save, result);
        save.commit();
    } catch (const HospitalCommitFailed &e) {
        const QString marks = takeOffHospitalMarks(mainConn(), result.billNo, bill.tc, result);
        result.hospitalTrid.clear();
        result.hospitalCrNo.clear();
        msgBox(hospitalBehindMessage(result.billNo, e.message(), marks), MsgButtons::Ok, MsgIcon::Critical);
        return result;
    } catch (const Refusal &r) {
        msgBox(r.text);
        return result;
    } catch (const AppError &e) {
        msgBox(failureText(e));
        return result;
    }
    result.saved = true;
    result.hospitalPending = false;
    return result;
}

bool offerHospitalResend(const SaleBillDraft &bill)
{
    const QString no = bill.billNo.trimmed();
    while (msgBox(QStringLiteral("Send bill ") + no + QStringLiteral(" to Zu again now?"), MsgButtons::YesNo,
                  MsgIcon::Question) == Answer::Yes) {
        if (resendSaleBillToHospital(bill).saved) {
            msgBox(QStringLiteral("Bill ") + no + QStringLiteral(" is now saved in Zu"));
            return true;
        }
    }
    return false;
}

} // namespace drav
