#include "billing/counter/RunningBill.h"

#include "billing/grid/BillLines.h"
#include "billing/hospital/HospitalLink.h"
#include "billing/hospital/SaveScope.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/salebill/BillVoucherBuilder.h"
#include "billing/salebill/PriceChecks.h"
#include "billing/salebill/SaleBillLoad.h"
#include "billing/salebill/SaleBillModel.h"
#include "billing/salebill/SaleSavePlan.h"
#include "billing/savedbills/BillLock.h"
#include "billing/savedbills/SaveFailure.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Outcome.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/db/RowWriter.h"
#include "core/rights/Rights.h"
#include "core/schema/Schema.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Prepare.h"
#include "stock/BillItems.h"
#include "stock/StockLocks.h"
#include "stock/TakeOver.h"

#include <memory>

namespace drav {

namespace {

const QString kSaleTc = QStringLiteral("SA");

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

bool isCode(const QString &code, const char *wanted)
{
    return code.trimmed().compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

} // namespace

QString openRunningBillCondition()
{
    return QStringLiteral("tc = 'SA' and (billtype is null or billtype = 'C') and isrunningbill = 1 and "
                          "(cancelbill is null or cancelbill = 0)");
}

bool isOpenRunningBill(const QString &billNo, Connection *conn)
{
    SqlResult q = connOrMain(conn).run(QStringLiteral("select 1 from bill where billno = ? and ") +
                                           openRunningBillCondition(),
                                       {billNo.trimmed()});
    return q.next();
}

LookupRequest runningBillLookup(const QString &typed, Connection *conn)
{
    Connection &c = connOrMain(conn);
    LookupRequest r;
    r.keyKind = QStringLiteral("S");
    r.value = typed;
    r.keyColumn = QStringLiteral("Billno");
    r.table = QStringLiteral("Bill");
    r.listQuery = QStringLiteral("select bILLNO, %1, partyname, ramt from BILL where ")
                      .arg(c.dialect().quoteIdent(QStringLiteral("DATE"))) +
                  openRunningBillCondition();
    r.sortColumn = QStringLiteral("Billno");
    r.orders = QStringLiteral("Billno`Date`Partyname");
    // A typed number counts only when it is an open running bill; any other brings up the list.
    r.extraCondition = openRunningBillCondition();
    r.caption = QStringLiteral("Search form");
    r.conn = &c;
    return r;
}

QDateTime runningBillStamp(const QString &billNo, Connection *conn)
{
    SqlResult q = connOrMain(conn).run(QStringLiteral("select lastmod from bill where billno = ? and tc = ?"),
                                       {billNo.trimmed(), kSaleTc});
    return q.next() ? toDateTime(q.value(0), QDateTime()) : QDateTime();
}

BillGridColumns buildRunningBillColumns(QSize screenPixels, Connection *conn)
{
    const BillGridColumns sale = buildSaleColumns(SaleMode::Sale, screenPixels, conn);
    BillGridColumns cols;
    for (BillGridColumn c : sale.items()) {
        const QString key = c.fieldName.toUpper();
        if (key.startsWith(QLatin1String("ITEMTAX"))) continue;
        if (key == QLatin1String("CODEFLD1") || key == QLatin1String("EXPDT")) c.takesFocus = false;
        if (key == QLatin1String("MANUFACTDT")) {
            c.enabled = false;
            c.takesFocus = true;
        }
        // The indent number is passed by, as in the sale: a line ends at its quantity and rate, so that the
        // sale's keys (code, Enter, quantity, Enter, Enter) go on to the next line.
        if (key == QLatin1String("SALEAC")) c.takesFocus = true;
        c.colIndex = -1;
        addGridCol(cols, c);
    }
    addGridCol(cols, {.caption = QStringLiteral("IsoldEntry"),
                      .fieldName = QStringLiteral("IsoldEntry"),
                      .width = 0,
                      .type = QStringLiteral("C"),
                      .colIndex = -1,
                      .enabled = true,
                      .visible = true,
                      .alignment = -1,
                      .takesFocus = true});
    return cols;
}

namespace {

FinalCheckResult runningBillChecks(const SaleBillDraft &bill, const BillLines &grid, Connection &conn,
                                   HospitalOnce &hosp)
{
    FinalCheckResult r;
    const QString zeroQuantity = QStringLiteral(" item has 0 quantity but amount against it is non zero");
    for (const BillItemRow &line : bill.lines)
        if (!blank(line.icode) && std::abs(line.qty) < 0.0005 && std::abs(line.amt) >= 0.005) {
            r.outcome = Outcome::refused(line.icode.trimmed() + zeroQuantity);
            return r;
        }
    if (hospitalLinkOn() && inPatientBillingOn() && !blank(bill.regNo) && hosp.reached())
        if (const std::optional<Notice> refused = itemNotInHospital(grid)) {
            r.outcome = Outcome::refused(refused->text, refused->icon);
            return r;
        }
    // Only a bill the hospital holds is refused here, in its place among the counter's checks; a bill with a
    // hospital credit note number is left to the save's plan, which refuses both before anything else.
    if (!blank(bill.hospTrid)) {
        r.outcome = Outcome::refused(linkedWithHospitalText());
        return r;
    }
    if (settingOn(QStringLiteral("syissldipan")) && blank(bill.panelCode) &&
        grid.hasColumn(QStringLiteral("discp")))
        for (const BillItemRow &line : bill.lines)
            if (!blank(line.icode) && line.discPercent > 0) {
                r.outcome = Outcome::refused(
                    QStringLiteral("Sorry no discount is allowed without specifying the panel name"));
                return r;
            }
    if (std::none_of(bill.lines.begin(), bill.lines.end(),
                     [](const BillItemRow &l) { return !blank(l.icode); })) {
        r.outcome = Outcome::refused(QStringLiteral("Please enter atleast one item"), MsgIcon::Critical);
        r.refusedBox = RefusedBox::Grid;
        return r;
    }
    for (int row = 1; row <= grid.rowCount(); ++row)
        if (blank(grid.text(row, QStringLiteral("icode"))) &&
            toNumber(grid.text(row, QStringLiteral("qty"))) > 0)
            r.yellowRows << row;
    if (!r.yellowRows.isEmpty()) {
        r.outcome = Outcome::refused(
            QStringLiteral("Rows marked in Yellow cannot be saved since item code doesnot exist "
                           "against them in the Grid. Either Delete those Items or fill the "
                           "Medicine Codes "));
        r.refusedBox = RefusedBox::Grid;
        return r;
    }
    if (bill.partyCode.isEmpty()) {
        r.outcome =
            Outcome::refused(QStringLiteral("Cannot leave the client field blank"), MsgIcon::Critical);
        r.refusedBox = RefusedBox::Party;
        return r;
    }
    // An item renamed, merged away or deleted on another PC since its line was keyed is told as such, before
    // the stock its old code no longer holds.
    QStringList items;
    for (const BillItemRow &line : bill.lines)
        if (!blank(line.icode)) items << line.icode;
    if (const QString gone = itemsGoneRefusal(conn, items); !gone.isEmpty()) {
        r.outcome = Outcome::refused(gone);
        return r;
    }
    // The one stock rule: no batch is driven below zero by what this bill adds.
    if (const std::optional<QString> shortage = negativeBalanceRefusal(bill, conn)) {
        r.outcome = Outcome::refused(*shortage);
        return r;
    }
    r.passed = true;
    return r;
}

} // namespace

FinalCheckResult finalCheckRunningBill(const SaleBillDraft &bill, const BillLines &grid, Connection &conn,
                                       HospitalOnce *hosp)
{
    const SettingsAtSave settingsAtSave(conn);
    HospitalOnce own;
    HospitalOnce &once = hosp ? *hosp : own;
    FinalCheckResult r = runningBillChecks(bill, grid, conn, once);
    r.outcome.notices = once.takeWhy() + r.outcome.notices;
    return r;
}

namespace {

std::optional<Notice> editRefusal(const RunningSaveFacts &f)
{
    if (!f.mayModify) return Notice{transRightRefusal(), MsgIcon::Exclamation};
    if (!f.mayEdit) return Notice{QStringLiteral("No Editing of bill is allwed"), MsgIcon::Exclamation};
    return std::nullopt;
}

// What the counter asks the judge of a stored bill's save about: the running cash sale `billNo`.
BillSaveAsk counterAsk(const QString &billNo)
{
    return {BillWindow::Counter, TxCode::Sale, 0, billNo.trimmed(), false};
}

// The modify right, the edit stop and the lock of the stored bill, as the judge of its save finds them.
void judgeEditRights(RunningSaveFacts &f, const QString &billNo, Connection &conn)
{
    const StoredRefusal refused = judgeBillSave(counterAsk(billNo), conn).refusal;
    f.mayModify = refused != StoredRefusal::NoRight;
    f.mayEdit = refused != StoredRefusal::EditStopped && refused != StoredRefusal::Locked;
}

} // namespace

RunningSavePlan planRunningBillSave(const RunningSaveFacts &f)
{
    RunningSavePlan p;
    const SaleSavePlan sale = planSaleSave(f.sale);
    if (sale.refusal)
        p.refusal = *sale.refusal;
    else if (!f.hasNumber)
        p.refusal = Notice{QStringLiteral("Bill No is Blank so cannot save Bill")};
    else
        p.refusal = editRefusal(f);
    if (p.refusal) return p;
    // The hospital bill and the linked books take the bill once, when it is completed. Where the sale's save
    // refuses a running bill bound for the patient's hospital bill (`runningBillClash`), the counter keeps it
    // running and posts it at completion; a bill still running is kept out of the books by the sale's plan.
    p.hospitalBill = f.complete && sale.posting == HospitalPosting::PatientBill;
    p.books = sale.books;
    p.voucher = sale.voucher;
    p.stopsRunning = f.complete;
    return p;
}

namespace {

// The bill changed since the window loaded it: refused, and shown again.
struct StaleRunningBill : Refusal {};

// The counter's bill is a cash sale that stays running until the counter marks it complete: the sale's plan
// decides its refusals, its voucher and its linked postings.
RunningSaveFacts runningSaveFacts(const SaleBillDraft &bill, bool complete, Connection &conn)
{
    RunningSaveFacts f;
    f.sale = saleSaveFacts(bill, conn);
    f.sale.cash = true;
    f.sale.credit = false;
    f.sale.postingExempt = hospitalExempt(PayChoice::Cash);
    f.sale.runningBill = !complete;
    f.complete = complete;
    f.hasNumber = !blank(bill.billNo);
    if (!f.hasNumber) return f;
    judgeEditRights(f, bill.billNo, conn);
    return f;
}

// Read again under the bill's lock and its row's (the order every edit and cancellation takes them in): still
// an open running bill, and unchanged since it was loaded at `seenStamp`. Its stored stamp.
QDateTime lockUnchangedRunningBill(Connection &conn, const QString &billNo, const QDateTime &seenStamp)
{
    lockBillRows(conn, billNo, kSaleTc);
    SqlResult q = conn.run(QStringLiteral("select lastmod from bill where billno = ? and ") +
                               openRunningBillCondition() + conn.dialect().lockRowsClause(),
                           {billNo});
    if (!q.next())
        throw Refusal{QStringLiteral("Bill No ") + billNo +
                      QStringLiteral(" is no longer an open running bill, so it cannot be saved here.")};
    const QDateTime stored = toDateTime(q.value(0), QDateTime());
    if (stored != seenStamp)
        throw StaleRunningBill{Refusal{
            QStringLiteral("Bill No ") + billNo +
                QStringLiteral(" was saved from another window after it was shown here. It is shown again "
                               "with the rows saved there; the rows added here are kept as new rows. Check "
                               "them and press Ok again."),
            MsgIcon::Exclamation}};
    if (q.next())
        throw AppError(ErrGeneral,
                       QStringLiteral("Bill No ") + billNo + QStringLiteral(" is stored more than once."));
    q.finish();
    return stored;
}

// OK judged the items and the stock outside this transaction; judged again under the bill's stock locks, the
// items first. Answers the items of the bill's lines, whose locks it took.
QStringList judgeStockAgain(const SaleBillDraft &bill, const QString &billNo, Connection &conn)
{
    QStringList items;
    for (const BillItemRow &r : bill.lines)
        if (!blank(r.icode)) items << r.icode;
    lockDocumentStock(conn, billNo, TxCode::Sale, items);
    if (const QString gone = itemsGoneRefusal(conn, items); !gone.isEmpty()) throw Refusal{gone};
    if (const std::optional<QString> shortage = saleStockRefusal(bill, conn)) throw Refusal{*shortage};
    return items;
}

// The bill's row: its amounts, its total quantity over the lines written with it and, with `stopsRunning`,
// no longer running. Its number, date, party and patient are not rewritten.
void writeRunningBillRow(const SaleBillDraft &bill, const QString &billNo, bool stopsRunning,
                         const QDateTime &stored, Connection &conn)
{
    UpdateCollection cols;
    const auto add = [&cols](const char *name, const QVariant &v) {
        addUpdCol(cols, QString::fromLatin1(name), v);
    };
    add("GTOT", bill.itemsTotal);
    add("totqty", billTotalQuantity(bill));
    add("AMT", bill.amountAfterDiscount);
    add("RAMT", bill.net);
    for (const TotalsHead &h : bill.heads)
        if (isCode(h.code, "DISC")) {
            if (h.percent) add("discp", h.percentValue);
            add("discamt", h.amount);
            break;
        }
    add("TC", kSaleTc);
    add("RI", QStringLiteral("I"));
    add("STAXP", bill.taxPercent);
    add("STAXAMT", bill.taxAmount);
    if (stopsRunning) add("IsRunningBill", 0);
    // Every save moves the stamp on, also within the second the stored one was written in, so a window that
    // loaded the bill before this save always sees that it changed.
    QDateTime stamp = getServerDate(&conn);
    if (stored.isValid() && stamp <= stored) stamp = stored.addSecs(1);
    add("lastmod", stamp);
    add("BillGrossAmt", bill.grossTotal);
    add("BillDiscount", bill.discountTotal);
    const int updated =
        writeTableRow(QStringLiteral("bill"), WriteMode::Update, cols,
                      {QStringLiteral("billno = ? and ") + openRunningBillCondition(), {billNo}}, &conn);
    if (updated != 1)
        throw AppError(ErrGeneral, QStringLiteral("Bill No ") + billNo +
                                       QStringLiteral(" could not be saved: ") + QString::number(updated) +
                                       QStringLiteral(" bill rows matched instead of one."));
}

// Every line is written anew as the lines of an edited bill, each moving the stock once.
void writeRunningBillLines(const SaleBillDraft &bill, const QString &billNo, Connection &conn)
{
    QList<BillItemRow> rows;
    for (BillItemRow r : bill.lines) {
        if (blank(r.icode)) continue;
        r.billNo = billNo;
        r.acode = bill.partyCode;
        r.date = bill.date;
        r.tc = kSaleTc;
        if (blank(r.saleac)) r.saleac = bill.saleAccount;
        r.stockMark = QStringLiteral("I");
        r.narr = bill.narration;
        rows << r;
    }
    if (rows.isEmpty()) {
        deleteBillItems(billNo, TxCode::Sale, {}, &conn);
    } else {
        saveBillItems(rows, false, &conn);
    }
}

// The completed bill as one line of the admitted patient's hospital bill: its number there.
QString postRunningBillToHospital(const SaleBillDraft &bill, const QString &billNo)
{
    try {
        return saveEntryToBillTr({.patNo = bill.regNo.trimmed(),
                                  .billNo = billNo,
                                  .tc = TxCode::Sale,
                                  .rate = bill.net,
                                  .amount = bill.net,
                                  .billDate = bill.date,
                                  .trid = {},
                                  .isReturn = false},
                                 nullptr);
    } catch (const AppError &e) {
        throw SaveFailure(e.number(), e.message(), QStringLiteral("Data not saved in ZU"));
    }
}

// A head the net did not count is not posted either: the round-off counts only while the net is rounded.
void dropUncountedRoundOff(SaleBillDraft &bill)
{
    if (!bill.roundNet)
        for (TotalsHead &h : bill.heads)
            if (isCode(h.code, "RO")) h.amount = 0;
}

} // namespace

SaveVerdict runningBillEditRefusal(const QString &billNo, Connection &conn)
{
    SaveVerdict v = judgeBillSave(counterAsk(billNo), conn);
    // A bill no longer open as a running bill is told by the save itself, once it holds the bill.
    if (v.refusal == StoredRefusal::Cancelled) v = {};
    return v;
}

RunningBillSave saveRunningBill(SaleBillDraft &bill, bool complete, const QDateTime &seenStamp,
                                Connection *connArg, const Answers &answers, HospitalOnce *hosp)
{
    Connection &conn = connOrMain(connArg);
    const SettingsAtSave settingsAtSave(conn);
    bill.tc = TxCode::Sale;
    const QString billNo = bill.billNo.trimmed();
    RunningBillSave done;
    const RunningSavePlan plan = planRunningBillSave(runningSaveFacts(bill, complete, conn));
    if (plan.refusal) {
        done.outcome.notices << *plan.refusal;
        return done;
    }
    if (std::optional<Outcome> asked = repeatedAddedItemsOutcome(bill, answers)) {
        done.outcome = *asked;
        return done;
    }
    dropUncountedRoundOff(bill);
    // A posting that cannot reach the hospital refuses the save before anything is written, saying why, so
    // the completed bill is never left without it.
    if (plan.writesHospital() && !hospitalReachedFor(done.outcome, hosp)) return done;

    std::optional<SaveScope> scope;
    bool stale = false;
    QList<Notice> books, afterCommit, told;
    done.outcome = runSave(
        [&] {
            scope.emplace(conn, plan.writesHospital());
            QDateTime stored;
            try {
                stored = lockUnchangedRunningBill(conn, billNo, seenStamp);
            } catch (const StaleRunningBill &) {
                stale = true;
                throw;
            }
            if (const std::optional<QString> taken =
                    takenOverRefusal(conn, TxCode::Sale, billNo, DocumentRoad::Edit))
                throw Refusal{*taken};
            // The right, the edit stop and the lock judged again with the bill held.
            try {
                refuseInSave(counterAsk(billNo), conn);
            } catch (const StoredRefused &r) {
                done.storedRefusal = r.refusal;
                throw;
            }
            if (const std::optional<QString> typed = typedRateRefusal(bill, conn)) throw Refusal{*typed};
            const QStringList items = judgeStockAgain(bill, billNo, conn);
            const QList<Notice> masterTold = writeMasterChanges(bill.masterWrites, items, conn);
            copyBillToHistory(conn, billNo, TxCode::Sale);
            writeRunningBillRow(bill, billNo, plan.stopsRunning, stored, conn);
            writeRunningBillLines(bill, billNo, conn);
            writeBillHeads(bill, true, conn);
            told = masterTold;
            if (plan.voucher) told << postBillVoucher(bill, false, conn);
            if (plan.hospitalBill) bill.hospTrid = postRunningBillToHospital(bill, billNo);
            if (plan.books) books = postCashSaleToBooks(bill, {}, scope->hosp());
            afterCommit = scope->commit();
            scope.reset();
        },
        [&] {
            scope.reset();
            if (plan.hospitalBill) bill.hospTrid.clear();
        },
        [](const AppError &e) { return failureText(e); });
    // In the order they were met: the posting's messages (only when the save went through), the linked
    // books' (whether it went through or not), then the commit's and the save's own.
    const bool saved = done.outcome.done;
    done.outcome.notices = (saved ? told : QList<Notice>()) + books +
                           (saved ? afterCommit : QList<Notice>()) + done.outcome.notices;
    done.result = saved   ? RunningSaveResult::Saved
                  : stale ? RunningSaveResult::Stale
                          : RunningSaveResult::Refused;
    return done;
}

} // namespace drav
