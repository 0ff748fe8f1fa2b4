#include "billing/save/RunningBill.h"

#include "billing/links/HospitalLink.h"
#include "billing/sale/BillLines.h"
#include "billing/sale/BillSaveTransaction.h"
#include "billing/sale/BillVoucherBuilder.h"
#include "billing/sale/SaleBillLoad.h"
#include "billing/sale/SaleBillModel.h"
#include "billing/sale/SaleSavePlan.h"
#include "billing/save/SaveFailure.h"
#include "billing/save/SaveScope.h"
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
        if (key == QLatin1String("SALEAC") || key == QLatin1String("INDENT")) c.takesFocus = true;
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
    for (const BillItemRow &line : bill.lines)
        if (!blank(line.icode) && std::abs(line.qty) < 0.0005 && std::abs(line.amt) >= 0.005) {
            r.outcome =
                Outcome::refused(line.icode.trimmed() +
                                 QStringLiteral(" item has 0 quantity but amount against it is non zero"));
            return r;
        }
    const bool linked = hospitalLinkOn();
    if (linked && inPatientBillingOn() && !blank(bill.regNo) && hosp.reached())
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
    bool anyItem = false;
    for (const BillItemRow &line : bill.lines)
        anyItem = anyItem || !blank(line.icode);
    if (!anyItem) {
        r.outcome = Outcome::refused(QStringLiteral("Please enter atleast one item"), MsgIcon::Critical);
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
        return r;
    }
    if (bill.partyCode.isEmpty()) {
        r.outcome =
            Outcome::refused(QStringLiteral("Cannot leave the client field blank"), MsgIcon::Critical);
        r.focusBox = QStringLiteral("cno");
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
    HospitalOnce own;
    HospitalOnce &once = hosp ? *hosp : own;
    FinalCheckResult r = runningBillChecks(bill, grid, conn, once);
    r.outcome.notices = once.takeWhy() + r.outcome.notices;
    return r;
}

RunningBillSave saveRunningBill(SaleBillDraft &bill, bool complete, const QDateTime &seenStamp,
                                Connection *connArg, const Answers &answers, HospitalOnce *hosp)
{
    Connection &conn = connOrMain(connArg);
    bill.tc = kSaleTc;
    const QString billNo = bill.billNo.trimmed();
    RunningBillSave done;
    const auto refuse = [&done](const QString &text, MsgIcon icon = MsgIcon::None) {
        done.outcome = Outcome::refused(text, icon);
        return done;
    };
    // The counter's bill is a cash sale that stays running until the counter marks it complete: the sale's
    // plan decides its refusals, its voucher and its linked postings.
    SaleSaveFacts facts = saleSaveFacts(bill, conn);
    facts.cash = true;
    facts.credit = false;
    facts.postingExempt = hospitalExempt(PayChoice::Cash);
    facts.runningBill = !complete;
    const SaleSavePlan plan = planSaleSave(facts);
    if (plan.refusal) {
        done.outcome.notices << *plan.refusal;
        return done;
    }
    if (billNo.isEmpty()) return refuse(QStringLiteral("Bill No is Blank so cannot save Bill"));
    if (!getTransRights(1, 0, &conn))
        return refuse(QStringLiteral("Sorry you are not allowed this Transaction"), MsgIcon::Exclamation);
    const SavedSaleBill stored = readSaleBill(billNo, kSaleTc, &conn);
    const bool locked = stored.found && isSavedBillLocked(stored.date, getServerDate(&conn), &conn);
    if (!isEditAllowed() || (locked && !isManagerLevel(app().userLevel)))
        return refuse(QStringLiteral("No Editing of bill is allwed"), MsgIcon::Exclamation);
    if (std::optional<Outcome> asked = repeatedItemsOutcome(bill, answers)) {
        done.outcome = *asked;
        return done;
    }

    // A head the net did not count is not posted either: the round-off counts only while the net is rounded.
    if (!bill.roundNet)
        for (TotalsHead &h : bill.heads)
            if (isCode(h.code, "RO")) h.amount = 0;

    // The hospital bill and the linked books take the bill once, when it is completed. Where the sale's save
    // refuses a running bill bound for the patient's hospital bill (`runningBillClash`), the counter keeps it
    // running and posts it at completion; a bill still running is kept out of the books by the plan.
    const bool hospPosting = complete && plan.posting == HospitalPosting::PatientBill;
    const bool booksPosting = plan.books;
    // A posting that cannot reach the hospital refuses the save before anything is written, saying why, so
    // the completed bill is never left without it.
    if ((hospPosting || booksPosting) && !hospitalReachedFor(done.outcome, hosp)) return done;

    const bool postVouchers = plan.voucher;

    std::optional<SaveScope> scope;
    bool stale = false;
    QList<Notice> books;
    QList<Notice> afterCommit;
    QList<Notice> told;
    done.outcome = runSave(
        [&] {
            scope.emplace(conn, hospPosting || booksPosting);

            // Read again under the bill's lock and its row's (the order every edit and cancellation takes
            // them in): still an open running bill, and unchanged since it was loaded.
            lockBillRows(conn, billNo, kSaleTc);
            SqlResult q = conn.run(QStringLiteral("select lastmod from bill where billno = ? and ") +
                                       openRunningBillCondition() + conn.dialect().lockRowsClause(),
                                   {billNo});
            if (!q.next())
                throw Refusal{
                    QStringLiteral("Bill No ") + billNo +
                    QStringLiteral(" is no longer an open running bill, so it cannot be saved here.")};
            const QDateTime stored = toDateTime(q.value(0), QDateTime());
            if (stored != seenStamp) {
                stale = true;
                throw Refusal{
                    QStringLiteral("Bill No ") + billNo +
                        QStringLiteral(" was saved from another window after it was shown here. It is "
                                       "shown again with the rows saved there; the rows added here are "
                                       "kept as new rows. Check them and press Ok again."),
                    MsgIcon::Exclamation};
            }
            if (q.next())
                throw AppError(ErrGeneral, QStringLiteral("Bill No ") + billNo +
                                               QStringLiteral(" is stored more than once."));
            q.finish();
            // OK judged the stock outside this transaction; judged again under the bill's stock locks.
            QStringList items;
            for (const BillItemRow &r : bill.lines)
                if (!blank(r.icode)) items << r.icode;
            lockDocumentStock(conn, billNo, kSaleTc, items);
            if (const std::optional<QString> shortage = saleStockRefusal(bill, conn))
                throw Refusal{*shortage};

            copyBillToHistory(conn, billNo, kSaleTc);
            UpdateCollection cols;
            const auto add = [&cols](const char *name, const QVariant &v) {
                addUpdCol(cols, QString::fromLatin1(name), v);
            };
            add("GTOT", bill.itemsTotal);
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
            if (complete) add("IsRunningBill", 0);
            // Every save moves the stamp on, also within the second the stored one was written in, so a
            // window that loaded the bill before this save always sees that it changed.
            QDateTime stamp = getServerDate(&conn);
            if (stored.isValid() && stamp <= stored) stamp = stored.addSecs(1);
            add("lastmod", stamp);
            add("BillGrossAmt", bill.grossTotal);
            add("BillDiscount", bill.discountTotal);
            const int updated = writeTableRow(
                QStringLiteral("bill"), WriteMode::Update, cols,
                {QStringLiteral("billno = ? and ") + openRunningBillCondition(), {billNo}}, &conn);
            if (updated != 1)
                throw AppError(ErrGeneral, QStringLiteral("Bill No ") + billNo +
                                               QStringLiteral(" could not be saved: ") +
                                               QString::number(updated) +
                                               QStringLiteral(" bill rows matched instead of one."));

            // Every line is written anew as the lines of an edited bill, each moving the stock once.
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
                deleteBillItems(billNo, kSaleTc, {}, &conn);
            } else {
                QString tc;
                saveBillItems(rows, tc, false, &conn);
            }
            writeBillHeads(bill, true, conn);
            if (postVouchers) told = postBillVoucher(bill, false, conn);

            if (hospPosting) {
                try {
                    bill.hospTrid = saveEntryToBillTr({.patNo = bill.regNo.trimmed(),
                                                       .billNo = billNo,
                                                       .tc = kSaleTc,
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
            if (booksPosting) books = postCashSaleToBooks(bill, {}, scope->hosp());
            afterCommit = scope->commit();
            scope.reset();
        },
        [&] {
            scope.reset();
            if (hospPosting) bill.hospTrid.clear();
        },
        [](const AppError &e) { return failureText(e); });
    // In the order they were met: the posting's messages (only when the save went through), the linked
    // books' (whether it went through or not), then the commit's and the save's own.
    const bool saved = done.outcome.done;
    done.outcome.notices = (saved ? told : QList<Notice>()) + books +
                           (saved ? afterCommit : QList<Notice>()) + done.outcome.notices;
    done.result = done.outcome.done ? RunningSaveResult::Saved
                  : stale           ? RunningSaveResult::Stale
                                    : RunningSaveResult::Refused;
    return done;
}

} // namespace drav
