#include "billing/salebill/SaleBillChecks.h"

#include "billing/hospital/HospitalLink.h"
#include "billing/salebill/DraftLines.h"
#include "billing/salebill/ReturnLimits.h"
#include "billing/salebill/SaleBillCheckPlan.h"
#include "billing/salebill/SaleSavePlan.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "core/numbering/TxCode.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/BillingDefaults.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Users.h"
#include "stock/BillItems.h"
#include "stock/StockShortfall.h"
#include "stock/StockSign.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace drav {

namespace {

QString general(double v)
{
    return QString::number(v, 'g', 15);
}

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

QString pairKey(const QString &icode, const QString &batch)
{
    return icode.trimmed().toUpper() + QLatin1Char('\x1f') + batch.trimmed().toUpper();
}

struct Tally {
    QString icode; // as typed in the first row of the pair
    QString batch;
    double saved = 0;
    double typed = 0;
    bool byBatch = true; // false: the item is not kept by batch, its stock is the sum over all batches
};

void addTo(QList<Tally> &tally, const QString &icode, const QString &batch, double saved, double typed,
           bool byBatch = true)
{
    const QString key = pairKey(icode, byBatch ? batch : QString());
    for (Tally &t : tally)
        if (pairKey(t.icode, t.byBatch ? t.batch : QString()) == key) {
            t.saved += saved;
            t.typed += typed;
            return;
        }
    tally.append({icode, batch, saved, typed, byBatch});
}

double itemStock(const QString &icode, Connection &conn)
{
    SqlResult q = conn.run(QStringLiteral("select coalesce(sum(qty * %1), 0) from billtr where icode = ?")
                               .arg(stockSignSql({}, QStringLiteral("billtr"))),
                           {icode.trimmed()});
    return q.next() ? toNumber(q.value(0)) : 0;
}

QString itemColumn(const QString &icode, const QString &column, Connection &conn)
{
    SqlResult q =
        conn.run(QStringLiteral("select %1 from item where code = ?").arg(column), {icode.trimmed()});
    return q.next() ? toText(q.value(0)) : QString();
}

bool keptByBatch(const QString &icode, Connection &conn)
{
    return itemColumn(icode, QStringLiteral("batchopt"), conn).trimmed().toUpper() == QLatin1String("Y");
}

// The refusal of a line above its batch's stock, with the item, its batch and the stock it has without
// this bill.
QString overBatchStockText(const BillItemRow &line, double stock)
{
    return batchStockShortText(line.icode, line.desc, line.batchNo, stock);
}

// Whether a line takes more than its batch holds without this bill, with that stock. Decimal quantities
// compare as they are: 2.4 against a stock of 2 is short.
std::optional<double> overBatchStock(const BillItemRow &line, const SaleBillDraft &bill, Connection &conn)
{
    const double stock = batchStockWithout(line.icode.trimmed(), line.batchNo, storedBillNoOf(bill),
                                           txCodeText(bill.tc), conn);
    if (line.qty > stock + kStockQtyTolerance) return stock;
    return std::nullopt;
}

// A second line under a refusal: the window where what is missing is set, for a shop that has not set it yet.
QString whereSet(const QString &where)
{
    return QLatin1Char('\n') + where;
}

// The items of the bill's lines, blank codes aside.
QStringList lineItems(const SaleBillDraft &bill)
{
    QStringList items;
    for (const BillItemRow &r : bill.lines)
        if (!blank(r.icode)) items << r.icode;
    return items;
}

bool refuse(FinalCheckResult &r, const QString &text, MsgIcon icon = MsgIcon::None,
            RefusedBox box = RefusedBox::None)
{
    r.outcome = Outcome::refused(text, icon);
    r.refusedBox = box;
    r.reorderText.clear();
    r.passed = false;
    return false;
}

} // namespace

bool DraftLines::hasColumn(const QString &key) const
{
    for (const char *k : {"icode", "desc", "qty", "amt", "rate", "codefld1", "discp", "taxp", "expdt"})
        if (key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString DraftLines::text(int row, const QString &key) const
{
    if (row < 1 || row > m_bill.lines.size()) return {};
    const BillItemRow &r = m_bill.lines.at(row - 1);
    const QString k = key.toLower();
    if (k == QLatin1String("icode")) return r.icode;
    if (k == QLatin1String("desc")) return r.desc;
    if (k == QLatin1String("codefld1")) return r.batchNo;
    if (k == QLatin1String("qty")) return QString::number(r.qty, 'g', 15);
    if (k == QLatin1String("amt")) return QString::number(r.amt, 'f', 2);
    if (k == QLatin1String("rate")) return QString::number(r.rate, 'f', 2);
    if (k == QLatin1String("discp")) return QString::number(r.discPercent, 'g', 15);
    if (k == QLatin1String("taxp")) return QString::number(r.taxPercent, 'g', 15);
    if (k == QLatin1String("expdt")) return r.expiryDate.isValid() ? isoDateTime(r.expiryDate) : QString();
    return {};
}

QString stockMarkOf(TxCode tc)
{
    if (tc == TxCode::Sale || tc == TxCode::PurchaseReturn) return QStringLiteral("I");
    if (tc == TxCode::Purchase || tc == TxCode::SaleReturn) return QStringLiteral("R");
    return {};
}

bool hospitalExempt(PayChoice choice)
{
    if (choice == PayChoice::Cash) return !settingOn(QStringLiteral("syzucashent"));
    if (choice == PayChoice::Credit) return !settingOn(QStringLiteral("syzucrdtent"));
    return false;
}

QString storedBillNoOf(const SaleBillDraft &bill)
{
    return bill.newBill ? QString() : bill.billNo.trimmed();
}

namespace {

using StoredRow = std::tuple<QString, QString, double>; // item, batch, quantity

// The rows an edited bill has stored, in their order.
QList<StoredRow> storedRows(const SaleBillDraft &bill, Connection &conn)
{
    QList<StoredRow> saved;
    SqlResult q = conn.run(
        QStringLiteral("select icode, codefld1, qty from billtr where billno = ? and tc = ? order by sno"),
        {bill.billNo.trimmed(), txCodeText(bill.tc)});
    while (q.next())
        saved.append({toText(q.value(0)), toText(q.value(1)), toNumber(q.value(2))});
    return saved;
}

// Whether each item of the stored rows and the lines is kept by batch, by its code as typed (trimmed).
QHash<QString, bool> keptByBatchOf(const QList<StoredRow> &saved, const QList<BillItemRow> &lines,
                                   Connection &conn)
{
    QStringList codes;
    QHash<QString, bool> kept;
    const auto want = [&](const QString &icode) {
        const QString c = icode.trimmed();
        if (kept.contains(c)) return;
        kept.insert(c, false);
        codes << c;
    };
    for (const StoredRow &row : saved)
        want(std::get<0>(row));
    for (const BillItemRow &r : lines)
        if (!blank(r.icode)) want(r.icode);
    const QList<bool> read = itemsKeptByBatch(codes, conn);
    for (qsizetype i = 0; i < codes.size(); ++i)
        kept[codes.at(i)] = read.at(i);
    return kept;
}

// What the bill sells of each item batch, with what its stored rows sold. A purchase may put an item that is
// not kept by batch under any batch number, and the sale of it names none: such an item is summed on its
// whole stock, by the spelling of the item met first.
QList<Tally> batchSums(const SaleBillDraft &bill, const QList<StoredRow> &saved,
                       const QHash<QString, bool> &kept)
{
    QHash<QString, bool> byBatchOf;
    const auto byBatch = [&](const QString &icode) {
        const QString key = icode.trimmed().toUpper();
        auto it = byBatchOf.constFind(key);
        if (it == byBatchOf.constEnd()) it = byBatchOf.insert(key, kept.value(icode.trimmed()));
        return *it;
    };
    QList<Tally> tally;
    for (const auto &[icode, batch, qty] : saved)
        addTo(tally, icode, batch, qty, 0, byBatch(icode));
    for (const BillItemRow &r : bill.lines) {
        if (std::abs(r.qty) < kStockQtyTolerance || blank(r.icode)) continue;
        addTo(tally, r.icode, r.batchNo, 0, r.qty, byBatch(r.icode));
    }
    return tally;
}

QString negativeBalanceText(bool newBill, const Tally &t, double left)
{
    // Only a saved bill is modified: a new one's balance is simply the item's.
    return (newBill ? QStringLiteral("Sale Invoice cannot be saved for ")
                    : QStringLiteral("Sale invoice cannot be modified for ")) +
           general(t.typed) + QStringLiteral(" in the Item ") + t.icode.trimmed() + QStringLiteral("\r\n") +
           QStringLiteral(" for Batch no ") + t.batch.trimmed() +
           QStringLiteral(" as it will create the negative balance ") + general(left) +
           (newBill ? QStringLiteral("  for this item")
                    : QStringLiteral("  for this item after modification"));
}

// The stock checks of a sale as its save repeats them: with `batchLines` each line of an item kept by batch
// against its batch ("sysbatvalid"), with `balance` each item batch's sum against its stock ("syisqtbal").
// What they read is asked once per bill: the stored rows of an edited bill, whether its items are kept by
// batch, then the stock without the bill of every batch judged, a batch both checks judge read once.
std::optional<QString> saleStockChecks(const SaleBillDraft &bill, bool batchLines, bool balance,
                                       Connection &conn)
{
    if (bill.tc != TxCode::Sale || (!batchLines && !balance)) return std::nullopt;
    const QList<StoredRow> saved =
        balance && !bill.newBill && !blank(bill.billNo) ? storedRows(bill, conn) : QList<StoredRow>{};
    const QHash<QString, bool> kept = keptByBatchOf(saved, bill.lines, conn);

    QList<StockAsk> asks;
    // A line of an item kept by batch is held against its batch's stock.
    QList<qsizetype> lineAsk(bill.lines.size(), -1);
    if (batchLines)
        for (qsizetype i = 0; i < bill.lines.size(); ++i) {
            const BillItemRow &line = bill.lines.at(i);
            if (blank(line.icode) || blank(line.batchNo) || !kept.value(line.icode.trimmed())) continue;
            lineAsk[i] = asks.size();
            asks << StockAsk{line.icode.trimmed(), line.batchNo, true};
        }
    const QList<Tally> tally = balance ? batchSums(bill, saved, kept) : QList<Tally>{};
    QList<qsizetype> tallyAsk(tally.size(), -1);
    for (qsizetype i = 0; i < tally.size(); ++i) {
        const Tally &t = tally.at(i);
        // An edited bill is judged only where it sells more than it did.
        if (!bill.newBill && t.typed <= t.saved + kStockQtyTolerance) continue;
        tallyAsk[i] = asks.size();
        asks << StockAsk{t.icode, t.batch, t.byBatch};
    }
    const QList<double> stock = stocksWithout(asks, storedBillNoOf(bill), txCodeText(bill.tc), conn);

    // Decimal quantities compare as they are: 2.4 against a stock of 2 is short.
    for (qsizetype i = 0; i < bill.lines.size(); ++i)
        if (lineAsk.at(i) >= 0 && bill.lines.at(i).qty > stock.at(lineAsk.at(i)) + kStockQtyTolerance)
            return overBatchStockText(bill.lines.at(i), stock.at(lineAsk.at(i)));
    for (qsizetype i = 0; i < tally.size(); ++i) {
        if (tallyAsk.at(i) < 0) continue;
        const Tally &t = tally.at(i);
        const double left = stock.at(tallyAsk.at(i)) - t.typed;
        if (left >= -kStockQtyTolerance) continue;
        return negativeBalanceText(bill.newBill, t, left);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> typedRateRefusal(const SaleBillDraft &bill, Connection &conn)
{
    std::optional<bool> mayChange; // asked once, and only for a line that needs it
    const auto refused = [&]() {
        if (!mayChange) mayChange = mayChangeRates(conn);
        return !*mayChange;
    };
    for (const BillItemRow &line : bill.lines) {
        if (blank(line.icode)) continue;
        const auto given = bill.ratesTypedOver.constFind(line.sno);
        if (given != bill.ratesTypedOver.constEnd() && !amountsEqual(*given, 0) &&
            !amountsEqual(*given, line.rate) && refused())
            return QStringLiteral("Sorry you are not allowed to change the rate of ") + line.icode.trimmed() +
                   QStringLiteral(" from ") + QString::number(*given, 'f', 2) + QStringLiteral(" to ") +
                   QString::number(line.rate, 'f', 2);
        // The tax the program gave is the item's even at a rate of 0: any other is the rate right's.
        const auto tax = bill.taxesTypedOver.constFind(line.sno);
        if (tax != bill.taxesTypedOver.constEnd() && !amountsEqual(*tax, line.taxPercent) && refused())
            return QStringLiteral("Sorry you are not allowed to change the Tax % of ") +
                   line.icode.trimmed() + QStringLiteral(" from ") + plainNumber(*tax) +
                   QStringLiteral(" to ") + plainNumber(line.taxPercent);
    }
    return std::nullopt;
}

std::optional<QString> negativeBalanceRefusal(const SaleBillDraft &bill, Connection &conn)
{
    return saleStockChecks(bill, false, settingOn(QStringLiteral("syisqtbal")), conn);
}

std::optional<QString> saleStockRefusal(const SaleBillDraft &bill, Connection &conn)
{
    return saleStockChecks(bill, settingOn(QStringLiteral("sysbatvalid")),
                           settingOn(QStringLiteral("syisqtbal")), conn);
}

std::optional<Outcome> repeatedItemsOutcome(const SaleBillDraft &bill, const Answers &answers)
{
    for (qsizetype i = 0; i < bill.lines.size(); ++i) {
        const QString a = bill.lines.at(i).icode.trimmed().toUpper();
        if (a.isEmpty()) continue;
        for (qsizetype j = i + 1; j < bill.lines.size(); ++j) {
            if (bill.lines.at(j).icode.trimmed().toUpper() != a) continue;
            const QString key = QStringLiteral("repeated %1 %2").arg(i).arg(j);
            const std::optional<bool> yes = answeredYes(answers, key);
            if (!yes)
                return Outcome::asking(withDefault(
                    Answer::No,
                    {key, QStringLiteral("Item ") + bill.lines.at(j).icode +
                              QStringLiteral(" is repeated in the Bill. Do you want to continue?")}));
            if (!*yes) return Outcome{};
        }
    }
    return std::nullopt;
}

std::optional<Outcome> repeatedAddedItemsOutcome(const SaleBillDraft &bill, const Answers &answers)
{
    const auto codeAt = [&bill](qsizetype i) { return bill.lines.at(i).icode.trimmed().toUpper(); };
    QSet<QString> asked;
    for (qsizetype i = std::clamp<qsizetype>(bill.keptLines, 0, bill.lines.size()); i < bill.lines.size();
         ++i) {
        const QString code = codeAt(i);
        if (code.isEmpty() || asked.contains(code)) continue;
        bool repeated = false;
        for (qsizetype j = 0; j < bill.lines.size() && !repeated; ++j)
            repeated = j != i && codeAt(j) == code;
        if (!repeated) continue;
        asked.insert(code);
        const QString key = QStringLiteral("repeated ") + code;
        const std::optional<bool> yes = answeredYes(answers, key);
        if (!yes)
            return Outcome::asking(withDefault(
                Answer::No, {key, QStringLiteral("Item ") + bill.lines.at(i).icode +
                                      QStringLiteral(" is repeated in the Bill. Do you want to continue?")}));
        if (!*yes) return Outcome{};
    }
    return std::nullopt;
}

namespace {

SaleCheckFacts saleCheckFacts(const SaleBillDraft &bill, const FinalCheckContext &context)
{
    const auto anyLine = [&bill](const auto &pred) {
        return std::any_of(bill.lines.begin(), bill.lines.end(), pred);
    };
    SaleCheckFacts f;
    f.sale = bill.tc == TxCode::Sale;
    f.saleReturn = bill.tc == TxCode::SaleReturn;
    f.newBill = bill.newBill;
    f.runningBill = bill.runningBill;
    f.cash = bill.payChoice == PayChoice::Cash;
    f.postingExempt = hospitalExempt(bill.payChoice);
    f.hasRegNo = !blank(bill.regNo);
    f.hasOutPatient = !blank(bill.outPatientCode);
    f.hasTrid = !blank(bill.hospTrid);
    f.hasBillNo = !blank(bill.billNo);
    f.hasPanel = !blank(bill.panelCode);
    f.hasParty = !blank(bill.partyCode);
    f.hasSaleAccount = !blank(bill.saleAccount);
    f.partPayment = bill.partPayment > 0;
    f.taxed = bill.taxAmount > 0;
    f.hasTaxCategory = !blank(bill.taxCategory);
    f.discountedLine = anyLine([](const BillItemRow &l) { return !blank(l.icode) && l.discPercent > 0; });
    // A line of quantity 0 (kept when the zero question was answered No) sells nothing.
    f.anyItemSold = anyLine(
        [](const BillItemRow &l) { return !blank(l.icode) && std::abs(l.qty) >= kStockQtyTolerance; });
    f.quantityWithoutItem = anyLine([](const BillItemRow &l) { return blank(l.icode) && l.qty > 0; });
    f.lineWithoutAccount = anyLine([](const BillItemRow &l) { return !blank(l.icode) && blank(l.saleac); });
    f.panelMandatory = context.panelMandatory;
    f.useCounters = context.useCounters;
    f.salesTaxInUse = context.salesTaxInUse;
    f.linked = context.hospitalLinked;
    f.admittedPatients = context.admittedPatients;
    f.hasExpiryColumn = context.hasExpiryColumn;
    f.hasDiscountColumn = context.hasDiscountColumn;
    f.hasQuantityColumn = context.hasQuantityColumn;
    f.reorderWarn = settingOn(QStringLiteral("sywrnrrlvl"));
    f.batchValid = settingOn(QStringLiteral("sysbatvalid"));
    f.discountNeedsPanel = settingOn(QStringLiteral("syissldipan"));
    f.returnLimitOn = settingOn(QStringLiteral("sysronsamed"));
    f.perItemAccounts = itemWiseBillAccounts();
    return f;
}

// What one run of the checks works on; a step that refuses leaves its refusal in `r` and answers false.
struct CheckRun {
    const SaleBillDraft &bill;
    const SaleChecksPlan &plan;
    Connection &conn;
    HospitalOnce &hosp;
    FinalCheckResult &r;
};

bool reorderAndRowChecks(CheckRun &run)
{
    const SaleBillDraft &bill = run.bill;
    for (const BillItemRow &line : bill.lines) {
        if (blank(line.icode)) continue;
        const QString code = line.icode.trimmed();
        if (run.plan.reorderWarn) {
            const double balance = itemStock(code, run.conn) - line.qty;
            const double level = toNumber(itemColumn(code, QStringLiteral("reorder"), run.conn));
            if (balance <= level + kStockQtyTolerance)
                run.r.reorderText += QStringLiteral("Item No. ") + code +
                                     QStringLiteral(" is below reorder level=") + general(level) +
                                     QStringLiteral(" and Balance Qty is ") + general(balance) +
                                     QStringLiteral("\r\n");
        }
        if (std::abs(line.qty) < kStockQtyTolerance && !amountsEqual(line.amt, 0))
            return refuse(
                run.r, line.icode + QStringLiteral(" item has 0 quantity but amount against it is non zero"));
        // A return's line puts its quantity back into a batch: it names one as a checked sale's does.
        const bool namesBatch = bill.tc == TxCode::SaleReturn && std::abs(line.qty) >= kStockQtyTolerance;
        if ((run.plan.batchStock || namesBatch) && keptByBatch(code, run.conn)) {
            if (blank(line.batchNo)) return refuse(run.r, batchNotBlankText(line.icode));
            if (run.plan.batchStock)
                if (const std::optional<double> stock = overBatchStock(line, bill, run.conn))
                    return refuse(run.r, overBatchStockText(line, *stock));
        }
        if (run.plan.expiry && line.expiryDate.isValid() && line.expiryDate.date() < bill.date.date())
            return refuse(run.r, QStringLiteral("Expiry Date is Less Billing Date For Item ") + line.icode);
    }
    return true;
}

bool refused(CheckRun &run, Outcome outcome)
{
    run.r.outcome = std::move(outcome);
    return false;
}

// The admitted patient's hospital bill, as the hospital holds it now.
bool hospitalBillOpen(CheckRun &run)
{
    if (!run.hosp.reached()) return true;
    SqlResult q = hospConn().run(QStringLiteral("select discharge, locked from bills where patno = ?"),
                                 {run.bill.regNo.trimmed()});
    if (!q.next()) return true;
    const QString locked = toText(q.value(1));
    const bool discharged = toText(q.value(0)).trimmed().toUpper() == QLatin1String("Y");
    if (blank(locked) && !discharged) return true;
    run.r.clearRegNo = true;
    return refuse(run.r,
                  !blank(locked) ? QStringLiteral("This bill is currently being edited by user ") + locked
                                 : QStringLiteral("This Bill cannot be saved because the patient has been "
                                                  "discharged in the meantime."),
                  MsgIcon::None, RefusedBox::RegNo);
}

// The rows with a quantity and no item, by their grid row (the first line being 1).
QList<int> rowsWithoutItem(const SaleBillDraft &bill)
{
    QList<int> rows;
    for (qsizetype i = 0; i < bill.lines.size(); ++i)
        if (blank(bill.lines.at(i).icode) && bill.lines.at(i).qty > 0)
            rows << (bill.lines.at(i).sno > 0 ? bill.lines.at(i).sno : int(i + 1));
    return rows;
}

// The checks that refuse whenever the plan names them: the text, the icon and the box to put the focus in.
struct FixedRefusal {
    QString text;
    MsgIcon icon = MsgIcon::None;
    RefusedBox box = RefusedBox::None;
};

FixedRefusal fixedRefusal(SaleCheck check, const SaleBillDraft &bill)
{
    constexpr RefusedBox panel = RefusedBox::Panel;
    constexpr RefusedBox grid = RefusedBox::Grid;
    switch (check) {
    case SaleCheck::LinkedWithHospital:
        return {linkedWithHospitalText()};
    case SaleCheck::PanelBlank:
        return {QStringLiteral("Please Fill the Panel"), MsgIcon::None, panel};
    case SaleCheck::PartPayOnCash:
        return {QStringLiteral("Part Payment can only be made against the Credit Bill"), MsgIcon::None,
                RefusedBox::PartPayment};
    case SaleCheck::PartPayWithoutRegNo:
        return {QStringLiteral("For entering Part Payment OPD/IPD No must be mentioned in the Bill"),
                MsgIcon::None, RefusedBox::RegNo};
    case SaleCheck::PartPayWithoutPatientId:
        return {QStringLiteral("For entering Part Payment. Patient ID must be mentioned"), MsgIcon::None,
                RefusedBox::PatientId};
    case SaleCheck::BillNoBlank:
        return {QStringLiteral("Cannot leave the Bill No. field blank") + whereSet(billSeriesWhere()),
                MsgIcon::Critical, RefusedBox::BillNo};
    case SaleCheck::TaxCategoryBlank:
        return {QStringLiteral("Please enter a valid sales tax category ") +
                    whereSet(taxCategoryWhere(bill.tc == TxCode::SaleReturn)),
                MsgIcon::None, RefusedBox::TaxCategory};
    case SaleCheck::DiscountWithoutPanel:
        return {QStringLiteral("Sorry no discount is allowed without specifying the panel name"),
                MsgIcon::None, panel};
    case SaleCheck::NoItem:
        return {QStringLiteral("Please enter atleast one item"), MsgIcon::Critical, grid};
    case SaleCheck::QuantityWithoutItem:
        return {QStringLiteral("Rows marked in Yellow cannot be saved since item code doesnot exist against "
                               "them in the Grid. Either Delete those Items or fill the Medicine Codes "),
                MsgIcon::None, grid};
    // A party of blanks (the sale return's default client) would only be refused by the posting.
    case SaleCheck::PartyBlank:
        return {QStringLiteral("Cannot leave the client field blank") + whereSet(defaultPartyWhere()),
                MsgIcon::Critical, RefusedBox::Party};
    // The voucher posts the sale to the bill's sale account (or, where the setting keeps accounts per item,
    // to each line's own): a blank one would only be refused by the posting, after the questions.
    case SaleCheck::SaleAccountBlank:
        return {kBlankSaleAccount + whereSet(saleAccountWhere()), MsgIcon::Critical, RefusedBox::SaleAccount};
    default:
        return {};
    }
}

bool runCheck(SaleCheck check, CheckRun &run)
{
    const SaleBillDraft &bill = run.bill;
    switch (check) {
    case SaleCheck::ItemsHeld:
        // An item renamed, merged away or deleted on another PC since its line was keyed is told as such,
        // not as the stock its old code no longer holds; the save asks again under the stock locks.
        if (const QString gone = itemsGoneRefusal(run.conn, lineItems(bill)); !gone.isEmpty())
            return refuse(run.r, gone);
        return true;
    case SaleCheck::Rows:
        return reorderAndRowChecks(run);
    case SaleCheck::StockLeft:
        if (const std::optional<QString> shortage = negativeBalanceRefusal(bill, run.conn))
            return refused(run, Outcome::refused(*shortage));
        return true;
    case SaleCheck::HospitalItems:
        if (!run.hosp.reached()) return true;
        if (const std::optional<Notice> unknown = itemNotInHospital(DraftLines(bill)))
            return refused(run, Outcome::refused(unknown->text, unknown->icon));
        return true;
    case SaleCheck::RunningBillLinked:
        return !run.hosp.reached() ||
               refuse(run.r, QStringLiteral("Can't Mark Running Bill Because this Bill Link With ZU"));
    case SaleCheck::HospitalBillOpen:
        return hospitalBillOpen(run);
    case SaleCheck::ReturnWithinBalance:
        if (Outcome within = returnWithinPatientBalance(bill, run.conn); !within.done)
            return refused(run, std::move(within));
        return true;
    default: {
        if (check == SaleCheck::QuantityWithoutItem) run.r.yellowRows = rowsWithoutItem(bill);
        const FixedRefusal f = fixedRefusal(check, bill);
        return refuse(run.r, f.text, f.icon, f.box);
    }
    }
}

// The checks of OK as the plan lists them; the first that fails ends them, and only a bill that passes keeps
// its reorder warnings.
FinalCheckResult saleBillChecks(const SaleBillDraft &bill, const FinalCheckContext &context, Connection &conn,
                                HospitalOnce &hosp)
{
    const SaleChecksPlan plan = planSaleBillChecks(saleCheckFacts(bill, context));
    FinalCheckResult r;
    CheckRun run{bill, plan, conn, hosp, r};
    for (const SaleCheck check : plan.checks)
        if (!runCheck(check, run)) {
            r.reorderText.clear();
            r.passed = false;
            return r;
        }
    r.passed = true;
    return r;
}

} // namespace

FinalCheckResult finalCheckSaleBill(const SaleBillDraft &bill, const FinalCheckContext &context,
                                    Connection &conn, HospitalOnce *hosp)
{
    const SettingsAtSave settingsAtSave(conn);
    HospitalOnce own;
    HospitalOnce &once = hosp ? *hosp : own;
    FinalCheckResult r = saleBillChecks(bill, context, conn, once);
    r.outcome.notices = once.takeWhy() + r.outcome.notices;
    return r;
}

} // namespace drav
