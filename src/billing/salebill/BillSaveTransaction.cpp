#include "billing/salebill/BillSaveTransaction.h"

#include "accounts/posting/Payments.h"
#include "accounts/posting/VoucherNumbers.h"
#include "billing/hospital/HospitalLink.h"
#include "billing/hospital/LinkedBooksPoster.h"
#include "billing/hospital/SaveScope.h"
#include "billing/salebill/BillReceipts.h"
#include "billing/salebill/BillVoucherBuilder.h"
#include "billing/salebill/CounterPatient.h"
#include "billing/salebill/DraftLines.h"
#include "billing/salebill/PriceChecks.h"
#include "billing/salebill/ReturnLimits.h"
#include "billing/salebill/SaleBillChecks.h"
#include "billing/salebill/SaleBillCommands.h"
#include "billing/salebill/SaleSavePlan.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillEditGuard.h"
#include "billing/savedbills/BillNumber.h"
#include "billing/savedbills/HospitalBehind.h"
#include "billing/savedbills/PatientHeld.h"
#include "billing/savedbills/SaveFailure.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Outcome.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/SeriesLock.h"
#include "core/numbering/TxCode.h"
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
#include "stock/TakeOver.h"

#include <algorithm>
#include <optional>

namespace drav {

namespace {

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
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
    add("totqty", billTotalQuantity(bill));
    add("AMT", bill.amountAfterDiscount);
    add("RAMT", bill.net);
    add("SALEAC", bill.saleAccount);
    add("CCODE", bill.consultantCode);
    if (bill.againstBillNo) add("prvbillno", bill.againstBillNo->trimmed());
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
    add("TC", txCodeText(bill.tc));
    add("RI", stockMarkOf(bill.tc));
    if (bill.tc == TxCode::Sale) {
        add("mrdno", bill.mrdNo);
        if (bill.typeOfSale == SaleKind::Cash) add("IsRunningBill", bill.runningBill ? 1 : 0);
    }
    add("TAXHEAD", bill.taxCategory);
    add("FORM", bill.taxForm);
    add("STAXP", bill.taxPercent);
    add("STAXAMT", bill.taxAmount);
    add("hospsale", hospitalSaleText(bill.hospSale));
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
        r.tc = txCodeText(bill.tc);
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
                 {bill.billNo.trimmed(), txCodeText(bill.tc)});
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
        addUpdCol(c, QStringLiteral("tc"), txCodeText(bill.tc));
        addUpdCol(c, QStringLiteral("ri"), stockMarkOf(bill.tc));
        addUpdCol(c, QStringLiteral("AMTVAL"), amount ? h.amount : 0.0);
        addUpdCol(c, QStringLiteral("AMTP"), amount && h.percent ? h.percentValue : 0.0);
        writeTableRow(QStringLiteral("billhd"), WriteMode::Insert, c, {}, &conn);
    }
    if (!salesTaxInUse) return;
    UpdateCollection tax;
    addUpdCol(tax, QStringLiteral("BILLNO"), bill.billNo.trimmed());
    addUpdCol(tax, QStringLiteral("HCODE"), QStringLiteral("STAX"));
    addUpdCol(tax, QStringLiteral("VALUE"), QString::number(bill.taxAmount, 'g', 15));
    addUpdCol(tax, QStringLiteral("AMTVAL"), bill.taxAmount);
    addUpdCol(tax, QStringLiteral("DRCR"), QStringLiteral("C"));
    addUpdCol(tax, QStringLiteral("TYPE"), QStringLiteral("N"));
    addUpdCol(tax, QStringLiteral("TC"), txCodeText(bill.tc));
    addUpdCol(tax, QStringLiteral("RI"), ri);
    addUpdCol(tax, QStringLiteral("AMTP"), bill.taxPercent);
    writeTableRow(QStringLiteral("billhd"), WriteMode::Insert, tax, {}, &conn);
    UpdateCollection form;
    addUpdCol(form, QStringLiteral("BILLNO"), bill.billNo.trimmed());
    addUpdCol(form, QStringLiteral("HCODE"), QStringLiteral("aform"));
    addUpdCol(form, QStringLiteral("value"), bill.taxForm);
    addUpdCol(form, QStringLiteral("drcr"), QString());
    addUpdCol(form, QStringLiteral("type"), QStringLiteral("C"));
    addUpdCol(form, QStringLiteral("TC"), txCodeText(bill.tc));
    addUpdCol(form, QStringLiteral("RI"), ri);
    addUpdCol(form, QStringLiteral("AMTVAL"), 0);
    addUpdCol(form, QStringLiteral("AMTP"), 0);
    writeTableRow(QStringLiteral("billhd"), WriteMode::Insert, form, {}, &conn);
}

namespace {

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
QList<Notice> postCashSaleToBooks(const SaleBillDraft &bill, const QString &receiptNo, Connection &books)
{
    const QString billNo = bill.billNo.trimmed();
    BookLines lines =
        cashSaleLines(billNo, bill.date, bill.net, bill.regNo.trimmed(),
                      settingText(QStringLiteral("syvkdebleg")), settingText(QStringLiteral("syvkcreleg")));
    std::reverse(lines.begin(), lines.end()); // the credit line first
    for (BookLine &l : lines) {
        l.rectno = receiptNo;
        l.active = QStringLiteral("Y");
    }
    OrvikLedgerMap ledgers;
    ledgers.defaultCompany = settingText(QStringLiteral("sysdeVkomy"));
    return LinkedBooksPoster(books).postOrvikVoucher(billNo, lines, ledgers).notices;
}

namespace {

HospitalMarks marksOf(const BillSaveResult &result)
{
    return {.trid = !result.hospitalTrid.isEmpty(), .crNo = !result.hospitalCrNo.isEmpty()};
}

// The hospital's part of a save, inside the linked save's two transactions: the posting into the admitted
// patient's hospital bill (or the return's credit note or negative bill) and the cash sale's lines in the
// linked accounting books. Answers what the postings into the linked books left for the form.
QList<Notice> writeHospitalPart(SaleBillDraft &bill, const SaleSavePlan &plan, const QString &cashReceiptNo,
                                Connection &hosp, BillSaveResult &result)
{
    QList<Notice> books;
    if (plan.posting != HospitalPosting::None) {
        const bool sale = plan.posting == HospitalPosting::PatientBill;
        if (plan.posting == HospitalPosting::CreditNote) {
            const HospCreditNoteSaved note =
                hospitalStep(QStringLiteral("Data not saved in ZU for credit note"), [&] {
                    return crediNoteToZU({.patNo = bill.regNo.trimmed(),
                                          .pcode = bill.hospPatientCode,
                                          .billNo = bill.billNo.trimmed(),
                                          .tc = bill.tc,
                                          .crNo = bill.hospCrNo,
                                          .amount = bill.net,
                                          .noteDate = bill.date});
                });
            result.hospitalCrNo = note.crNo;
            books << note.notices;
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

    if (plan.books) books << postCashSaleToBooks(bill, cashReceiptNo, hosp);
    return books;
}

} // namespace

SaleSaveFacts saleSaveFacts(const SaleBillDraft &bill, Connection &conn)
{
    SaleSaveFacts f;
    f.sale = bill.tc == TxCode::Sale;
    f.cash = bill.payChoice == PayChoice::Cash;
    f.credit = bill.payChoice == PayChoice::Credit;
    f.postingExempt = hospitalExempt(bill.payChoice);
    f.creditCard = bill.creditCard;
    f.runningBill = bill.runningBill;
    f.newBill = bill.newBill;
    f.creditTwin = bill.creditTwin;
    f.cashTypeOfSale = bill.typeOfSale == SaleKind::Cash;
    f.hasNumber = !blank(bill.billNo);
    f.hasRegNo = !blank(bill.regNo);
    f.hasTrid = !blank(bill.hospTrid);
    f.hasCrNo = !blank(bill.hospCrNo);
    f.partPayment = bill.partPayment > 0;
    f.linked = hospitalLinkOn();
    f.ipdMode = inPatientBillingOn();
    f.useCounters = counterSystem();
    f.returnUsesSaleSeries = settingOn(QStringLiteral("sysrusesbsr"));
    f.partPayAllowed = partialPaymentShown() && billByBillPayment();
    f.receiptOnCashSale = settingOn(QStringLiteral("sysGenRptS"));
    f.creditNoteOn = settingOn(QStringLiteral("sysrDRAVcr"));
    f.negativeBillOn = settingOn(QStringLiteral("syngtvbill"));
    f.booksOn = settingOn(QStringLiteral("linorvikal"));
    f.returnLimitOn = settingOn(QStringLiteral("sysronsamed"));
    if (askBillVoucher()) {
        SqlResult q =
            conn.run(QStringLiteral("select REQSALEV from client where code = ?"), {bill.saleAccount});
        if (q.next() && toText(q.value(0)).trimmed().toUpper() == QLatin1String("N"))
            f.saleAccountVouchers = false;
    }
    return f;
}

namespace {

// The number, inside the transaction so it is never lost or shared (on a server after the rows that carry
// it were written under the save's own key, `ownKey`, which the series' search passes over): a blank one in
// counter mode is drawn from the bill's counter; a shown one is kept when still free, and one another PC
// saved meanwhile gives way to the next free number of the series (a typed one is told after the commit).
// Whether the shown one moved.
bool settleBillNumber(SaleBillDraft &bill, const SaleSavePlan &plan, const QString &series, Connection &conn,
                      const QString &ownKey)
{
    QList<Notice> numberTold;
    bool moved = false;
    if (plan.numbering == BillNumbering::Counter) {
        CounterNumber drawn = getNextCounter(conn, plan.counter);
        bill.billNo = drawn.number;
        numberTold = std::move(drawn.notices);
        if (plan.returnSeriesClashCheck && !blank(bill.billNo) &&
            billExists(conn, bill.billNo.trimmed(), TxCode::SaleReturn))
            throw Refusal{QStringLiteral("No new Sale Return Sno can be generated. Current number is ") +
                          bill.billNo +
                          QStringLiteral(" Please call your System Administrator immediately.")};
    } else if (plan.numbering == BillNumbering::ConfirmShown) {
        const BillNoConfirmation n = confirmBillNo(conn, bill.tc, series, bill.billNo, ownKey);
        if (n.refused) throw Refusal{noUniqueBillNoText()};
        if (n.changed) {
            bill.billNo = n.billNo;
            moved = true;
        }
    }
    if (blank(bill.billNo))
        throw Refusal{QStringLiteral("Bill No is Blank so cannot save Bill"), MsgIcon::None, numberTold};
    if (bill.newBill && billExists(conn, bill.billNo.trimmed(), bill.tc))
        throw AppError(ErrGeneral, QStringLiteral("Sorry this billno alloted so cannot save this Bill"));
    return moved;
}

// What writing the bill's rows told, and the receipt the cash sale's payment is under (drawn for a new
// bill, the bill's own for an edit): the hospital's part and the linked books post against it. Whether the
// shown number gave way to another.
struct SaleBillWritten {
    QList<Notice> told;
    QString cashReceiptNo;
    bool numberMoved = false;
};

// What the bill takes over (the indents its lines issue, the bill a return goes against), held under each
// one's lock until the save commits: a change of it on another PC waits for this save, or finds it taken.
void takeOverInSave(const SaleBillDraft &bill, Connection &conn)
{
    QStringList indents;
    for (const BillItemRow &r : bill.lines)
        indents << r.indentNo;
    if (const std::optional<QString> refusal =
            takeOverRefusal(conn, TxCode::SaleOrder, indents, bill.tc, bill.billNo))
        throw Refusal{*refusal};
    if (bill.tc == TxCode::SaleReturn && bill.againstBillNo && !blank(*bill.againstBillNo))
        if (const std::optional<QString> refusal =
                takeOverRefusal(conn, TxCode::Sale, *bill.againstBillNo, bill.tc, bill.billNo))
            throw Refusal{*refusal};
}

// The bill's rows inside the open transaction, by the plan: an edit's hold on the bill, the stock judged
// again, then the numbers, the counter patient, the bill row (an edit's old one to the history first), its
// items with their stock, its heads, its voucher and its receipts.
SaleBillWritten writeSaleBill(SaleBillDraft &bill, const SaleSavePlan &plan, const QString &series,
                              Connection &conn, BillSaveResult &result)
{
    const bool askPayMode = askPaymentMode();
    const bool salesTaxInUse = settingOn(QStringLiteral("syipstaxreq"));
    const bool ipdMode = inPatientBillingOn();
    const QDateTime now = getServerDate(&conn);
    // An edit takes the bill before its stock, and goes on only while the bill is still there, live and as
    // it was loaded.
    QDateTime stamp = now;
    QString ownReceipt;
    if (!bill.newBill) {
        const BillEditLock held = lockBillForEdit(conn, bill.billNo, bill.tc, bill.loadedStamp);
        if (!held.refusal.isEmpty()) throw Refusal{held.refusal};
        if (const std::optional<QString> taken =
                takenOverRefusal(conn, bill.tc, bill.billNo, DocumentRoad::Edit))
            throw Refusal{*taken};
        stamp = nextBillStamp(now, held.stored);
    }
    // The right, the edit stop and the lock judged again, the bill held: what changed since OK holds here.
    refuseInSave({bill.window, bill.tc, billRightsKind(bill), bill.billNo, bill.newBill}, conn);
    takeOverInSave(bill, conn);
    if (!bill.newBill) ownReceipt = ownBillReceipt(conn, bill.billNo, bill.tc);
    // OK judged the stock, and a return against what the patient holds, outside this transaction: another PC
    // may have sold or taken back the same batches since. Judged again under the bill's stock locks, which
    // hold until this save commits. A new sale on a server that writes nothing else of its items takes them
    // in its last step instead, with their kept stock (stockLast), and its stock is judged again there, under
    // those locks: a counter holds its items only from there to its commit.
    QStringList items;
    for (const BillItemRow &r : bill.lines)
        if (!blank(r.icode)) items << r.icode;
    const bool numberLast = bill.newBill && conn.isPostgresDb();
    const bool stockLast =
        numberLast && bill.tc == TxCode::Sale && bill.masterWrites.isEmpty() && !plan.returnLimited;
    if (!stockLast) lockDocumentStock(conn, storedBillNoOf(bill), bill.tc, items);
    if (const QString gone = itemsGoneRefusal(conn, items); !gone.isEmpty()) throw Refusal{gone};
    if (const std::optional<QString> typed = typedRateRefusal(bill, conn)) throw Refusal{*typed};
    if (plan.returnLimited)
        if (const std::optional<QString> refused = returnLimitRefusal(bill, conn)) throw Refusal{*refused};
    // An edited issue keeps at least what its patient has given back of it.
    if (!bill.newBill && bill.tc == TxCode::Sale)
        if (const std::optional<QString> held =
                editHeldRefusal(bill.regNo, bill.billNo, bill.tc, stampedRows(bill), conn))
            throw Refusal{*held};
    // Under the bill's stock locks; a sale that takes them last is judged there (OK judged it before).
    if (!stockLast)
        if (const std::optional<QString> shortage = saleStockRefusal(bill, conn)) throw Refusal{*shortage};
    // What the lines' cells carried into the item master goes there with the bill, or not at all.
    QList<Notice> masterTold = writeMasterChanges(bill.masterWrites, items, conn);
    // On a server the rows go first, under a key of this save's own, and the numbers last: the series'
    // locks, which every counter of the shop queues on, are then held for the drawing and the commit alone,
    // not for the rows nor the voucher (written under the key, its code drawn with the number and its
    // ledgers' balances moved in that last step). SQLite's write lock is the whole transaction's anyway, so
    // there the numbers come first and the rows are written with them (renaming them after would only add
    // statements). The other documents are not saved counter after counter on one series, and draw their
    // numbers first on both kinds. So on a server bill.billNo holds the provisional key from here until the
    // numbers are drawn.
    SaleBillWritten written;
    const QString shownNumber = bill.billNo;
    const QString ownKey = numberLast ? provisionalNumber() : QString();
    bool partReceipt = plan.partReceipt;
    QString cashReceiptNo;
    QString partReceiptNo;
    // The number, the counter patient's code and the new bill's receipts; the receipt the bill row keeps
    // (the one written with the bill, to tell it from receipts taken later).
    const auto drawNumbers = [&] {
        written.numberMoved = settleBillNumber(bill, plan, series, conn, ownKey);
        writeCounterPatient(bill, conn);
        // Receipts are made with a new bill only.
        if (plan.cashReceipt) cashReceiptNo = drawReceiptNo(conn);
        if (plan.partReceipt) partReceiptNo = drawReceiptNo(conn);
        return plan.cashReceipt ? cashReceiptNo : partReceiptNo;
    };
    QString receiptKept;
    if (numberLast)
        bill.billNo = ownKey;
    else
        receiptKept = drawNumbers();
    UpdateCollection cols = billColumns(bill, ipdMode, askPayMode, stamp);
    if (!bill.newBill) receiptKept = ownReceipt;
    if (!receiptKept.isEmpty()) addUpdCol(cols, QStringLiteral("vcodecash"), receiptKept);
    std::optional<ReceiptDetails> receiptFollows;
    if (bill.newBill) {
        addUpdCol(cols, QStringLiteral("creationdate"), now);
        writeTableRow(QStringLiteral("bill"), WriteMode::Insert, cols, {}, &conn);
    } else {
        copyBillToHistory(conn, bill.billNo.trimmed(), bill.tc);
        writeTableRow(QStringLiteral("bill"), WriteMode::Update, cols,
                      {QStringLiteral("billno = ? and tc = ?"), {bill.billNo.trimmed(), txCodeText(bill.tc)}},
                      &conn);
        // An edited bill keeps the receipt it has: its voucher and the linked books follow that receipt, and
        // a cash sale's receipt takes the edited net (its rows now, its voucher with the bill's).
        cashReceiptNo = ownReceipt;
        partReceipt = !ownReceipt.isEmpty();
        if (plan.receiptFollowsNet && !ownReceipt.isEmpty())
            receiptFollows = reviseReceiptAmount(ownReceipt, bill.net, conn);
    }

    QList<BillItemRow> rows = stampedRows(bill);
    if (!rows.isEmpty() || !bill.newBill) {
        if (rows.isEmpty())
            deleteBillItems(bill.billNo.trimmed(), bill.tc, {}, &conn);
        else if (stockLast)
            writeBillItemsAhead(rows, conn);
        else
            saveBillItems(rows, bill.newBill, &conn);
    }
    writeBillHeads(bill, salesTaxInUse, conn);
    QList<Notice> told = masterTold;
    if (numberLast) {
        // The voucher too goes ahead under the key, its code drawn with the number: the voucher series' lock
        // and the books' lock, which every counter queues on as well, are then held from the last step on.
        std::optional<HeldPosting> voucher;
        if (plan.voucher) voucher = postBillVoucherAhead(bill, partReceipt, conn);
        if (stockLast && !rows.isEmpty()) {
            if (const QString gone = lockBillItemsStock(rows, conn); !gone.isEmpty()) throw Refusal{gone};
            if (const std::optional<QString> shortage = saleStockRefusal(bill, conn))
                throw Refusal{*shortage};
            settleBillItemsStock(rows, conn);
        }
        bill.billNo = shownNumber;
        QList<QPair<QString, QString>> drawn;
        if (const QString receipt = drawNumbers(); !receipt.isEmpty())
            drawn << qMakePair(QStringLiteral("vcodecash"), receipt);
        if (!bill.counterPatientCode.trimmed().isEmpty())
            drawn << qMakePair(QStringLiteral("DravPCode"), bill.counterPatientCode.trimmed());
        const QString vcode = voucher ? newDayVoucherCode(bill.tc, bill.date, conn) : QString();
        numberNewBill(conn, bill.tc, ownKey, bill.billNo, drawn, vcode);
        if (voucher) told << settleHeldPosting(*voucher, vcode, conn);
    } else if (plan.voucher) {
        told << postBillVoucher(bill, partReceipt, conn);
    }
    if (receiptFollows) told << postReceiptVoucher(*receiptFollows, conn);
    if (plan.cashReceipt) {
        told << writeBillReceipt(
            bill, {cashReceiptNo, bill.net, QStringLiteral("C"), QStringLiteral("CASH"), true}, conn);
        result.receiptNo = cashReceiptNo;
    }
    if (!partReceiptNo.isEmpty()) {
        const auto [letter, ledger] = partPayLedger(bill.partPayMode);
        told << writeBillReceipt(bill, {partReceiptNo, bill.partPayment, letter, ledger, false}, conn);
        result.receiptNo = partReceiptNo;
    }
    written.told = told;
    written.cashReceiptNo = cashReceiptNo;
    return written;
}

} // namespace

double billTotalQuantity(const SaleBillDraft &bill)
{
    double quantity = 0;
    for (const BillItemRow &r : bill.lines)
        if (!blank(r.icode)) quantity += r.qty;
    return roundTo(quantity, 3);
}

BillSaveResult saveSaleBill(SaleBillDraft &bill, Connection *connArg, const QString &series,
                            const Answers &answers, HospitalOnce *hosp)
{
    Connection &conn = connOrMain(connArg);
    const SettingsAtSave settingsAtSave(conn);
    BillSaveResult result;
    SaleSaveFacts facts = saleSaveFacts(bill, conn);
    SaleSavePlan plan = planSaleSave(facts);

    // Refusals: nothing is written.
    if (plan.refusal) {
        result.outcome.notices << *plan.refusal;
        return result;
    }
    // A running bill that posts to the hospital is refused: for the clash when the hospital can be reached,
    // else because its posting cannot be made.
    if (plan.runningBillClash) {
        if (hospitalReachedFor(result.outcome, hosp))
            result.outcome.tell(QStringLiteral("Can't Mark Running Bill Because this Bill Link With ZU"));
        return result;
    }
    if (std::optional<Outcome> asked = repeatedItemsOutcome(bill, answers)) {
        result.outcome = *asked;
        return result;
    }
    // A receipt dated before later receipts is not made (those are shown first); the bill's voucher then
    // carries the payment.
    if (plan.partReceipt || plan.cashReceipt) {
        if (const Outcome dated = chkReceiptDate(bill.date, &conn); !dated.done) {
            result.outcome.notices = dated.notices;
            facts.receiptDateOk = false;
            plan = planSaleSave(facts);
        }
    }
    // A posting that is wanted but cannot reach the hospital refuses the save before anything is written,
    // saying why.
    if (plan.writesHospital() && !hospitalReachedFor(result.outcome, hosp)) return result;
    const QList<Notice> toldBefore = result.outcome.notices;

    bool numberChanged = false;
    const QString shownNumber = bill.billNo;
    const QString typedPatient = bill.counterPatientCode;
    std::optional<SaveScope> scope;
    std::optional<Notice> hospitalBehind;
    QList<Notice> books;
    QList<Notice> afterCommit;
    QList<Notice> told;
    const auto undo = [&] {
        scope.reset();
        // A number drawn or moved by the failed save is not kept: the form shows what it showed before (a
        // drawn number gives way to an empty box).
        if (bill.billNo != shownNumber)
            bill.billNo = plan.numbering == BillNumbering::Counter ? QString() : shownNumber;
        bill.counterPatientCode = typedPatient;
    };
    result.outcome = runSave(
        [&] {
            scope.emplace(conn, plan.writesHospital());
            SaleBillWritten written;
            try {
                written = writeSaleBill(bill, plan, series, conn, result);
            } catch (const StoredRefused &r) {
                result.storedRefusal = r.refusal;
                throw;
            }
            numberChanged = written.numberMoved;
            told = written.told;
            if (plan.writesHospital())
                books = writeHospitalPart(bill, plan, written.cashReceiptNo, scope->hosp(), result);
            try {
                afterCommit = scope->commit();
            } catch (const HospitalCommitFailed &e) {
                // Ours is committed: the bill is saved here and keeps its number; only Zu's part is to be
                // sent again.
                scope.reset();
                hospitalBehind =
                    hospitalBehindNotice(conn, bill.billNo.trimmed(), bill.tc, marksOf(result), e);
                result.hospitalTrid.clear();
                result.hospitalCrNo.clear();
                result.hospitalPending = true;
            }
            scope.reset();
        },
        undo, [](const AppError &e) { return failureText(e); });
    // In the order they were met: what came before the save (a receipt's date), what the posting told (only
    // when the save went through: a number a failed save drew was never used), what the linked books told
    // (whether the save went through or not), then the commit's and the save's own messages.
    const bool done = result.outcome.done;
    result.outcome.notices = toldBefore + (done ? told : QList<Notice>()) + books +
                             (done ? afterCommit : QList<Notice>()) + result.outcome.notices;
    if (!done) return result;
    if (hospitalBehind) result.outcome.notices << *hospitalBehind;
    result.saved = true;
    result.billNo = bill.billNo.trimmed();
    result.patientCode = bill.counterPatientCode;
    if (numberChanged && bill.billNoTyped)
        result.outcome.tell(billNoChangedMessage(shownNumber, result.billNo));
    if (!result.receiptNo.isEmpty())
        result.outcome.tell(QStringLiteral("Receipt No ") + result.receiptNo + QStringLiteral(" saved "));
    return result;
}

BillSaveResult resendSaleBillToHospital(const SaleBillDraft &bill)
{
    BillSaveResult result;
    result.billNo = bill.billNo.trimmed();
    result.hospitalPending = true;
    // The bill is saved: what it carries of Zu's numbers was refused at its save and is cleared below.
    SaleSaveFacts facts = saleSaveFacts(bill, mainConn());
    facts.hasTrid = facts.hasCrNo = false;
    const SaleSavePlan plan = planSaleSave(facts);
    if (!plan.writesHospital()) {
        result.saved = true;
        result.hospitalPending = false;
        result.outcome.done = true;
        return result;
    }
    if (!hospitalReachedFor(result.outcome)) return result;
    SaleBillDraft sent = bill;
    const Notice linked{linkedWithHospitalText()};
    const HospitalResend run = resendToHospital(result.billNo, bill.tc, linked, [&](Connection &hosp) {
        sent.hospTrid.clear();
        sent.hospCrNo.clear();
        // The marks are read once the part is written (a braced list runs in order).
        return HospitalPart{
            writeHospitalPart(sent, plan, ownBillReceipt(mainConn(), result.billNo, bill.tc), hosp, result),
            marksOf(result)};
    });
    result.saved = run.sent;
    result.hospitalPending = !run.sent;
    result.outcome = run.outcome;
    // Zu's numbers stand only once Zu has committed them.
    if (!run.sent) result.hospitalTrid = result.hospitalCrNo = QString();
    return result;
}

} // namespace drav
