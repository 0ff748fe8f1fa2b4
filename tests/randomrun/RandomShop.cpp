/*
 * Works a pharmacy's bills, receipts and refunds at random through the program's own save, cancel
 * and delete functions, and keeps a model of the shop, m_shop, beside the database to say what
 * each should have done. The constructor registers named actions with weights, open() fills an
 * empty database, and step() then draws one action, runs it and compares the database with the
 * model. An action returns no value when it finds nothing to work on, an empty list when program
 * and model agree, and otherwise the texts of the differences. Draws come from one seeded
 * generator and document dates from a clock that tick() advances, so the order of draws is part of
 * what a seed means.
 */
#include "RandomShop.h"

#include "accounts/posting/VoucherPosting.h"
#include "accounts/receipts/BillPayments.h"
#include "accounts/receipts/Collection.h"
#include "accounts/vouchers/JournalVoucher.h"
#include "billing/counter/CounterPatients.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillDeletion.h"
#include "billing/savedbills/BillEditGuard.h"
#include "billing/savedbills/BillNumber.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/TxCode.h"
#include "core/numbering/VoucherCode.h"
#include "core/schema/Schema.h"
#include "core/startup/Counters.h"
#include "masters/stock/StockAdjustment.h"
#include "purchase/challans/Challan.h"
#include "purchase/save/PurchaseBillSave.h"
#include "purchase/save/PurchaseStockChecks.h"
#include "stock/BatchDetail.h"
#include "support/DbTest.h"
#include "support/Rows.h"

#include <cmath>

namespace drav::test {

using model::Bill;
using model::Kind;
using model::Line;

namespace {

// The draws index this table with a literal bounded(4), so a rate added or taken away needs those
// calls changed as well.
const double kRates[] = {4.5, 7.25, 12.4, 33.1};
// The ways money is paid: the payment window's mode letter, the part payment's option, the ledger it goes
// into.
struct Money {
    const char *mode;
    PartPayMode partMode;
    const char *ledger;
};
// Drawn with a literal bounded(3). saleDraft() also searches it by ledger to turn the model's
// ledger back into a payment mode, so each ledger may stand here only once.
const Money kMoney[] = {{"C", PartPayMode::Cash, "CASH"},
                        {"B", PartPayMode::Bank, "BANK"},
                        {"R", PartPayMode::CreditCard, "CCARD"}};

// Rounds to two decimals, halves away from zero: 4.567 becomes 456.7, then 457, then 4.57. Amounts
// the run works out pass through here so that they compare with two-decimal figures.
double paise(double v)
{
    return std::round(v * 100) / 100;
}

// Gathers what the program said into one list, the notices in their order and an open question
// last, so that a refusal by question also shows in the trail.
QStringList texts(const Outcome &o)
{
    QStringList out;
    for (const Notice &n : o.notices)
        out << n.text;
    if (o.question) out << o.question->text;
    return out;
}

// Changes a setting through the application state, not through either PC's connection, so it holds
// whichever PC acts next.
void setTun(const QString &code, const QString &value)
{
    app().tun.put({code, QString(), value});
}

QList<BillItemRow> itemRows(const QList<Line> &lines)
{
    QList<BillItemRow> rows;
    for (const Line &l : lines) {
        rows << BillItemRow{.icode = l.icode,
                            .desc = QStringLiteral("Item ") + l.icode,
                            .batchNo = l.batch,
                            .qty = l.qty,
                            .rate = l.rate,
                            .amt = l.amount()};
        rows.last().challanNo = l.challan;
        rows.last().orderNo = l.order;
        rows.last().indentNo = l.indent;
    }
    return rows;
}

} // namespace

// Keeps both connections as the two PCs of the run, one of which step() picks for each action. The
// same seed starts the same sequence of draws.
RandomShop::RandomShop(Connection &first, Connection &second, const ConnectionSpec &spec, const QString &home,
                       quint32 seed)
    : m_pcs{&first, &second}, m_spec(spec), m_home(home), m_rnd(seed),
      m_clock(QDate(2024, 4, 10), QTime(8, 0))
{
    addDrivers();
    addDocumentDrivers();
    addVoucherDrivers();
    addStockDrivers();
    addRefundDrivers();
    addOrderDrivers();
    addIndoorDrivers();
    // The removal of a purchase frees its challans, as the program wires it at start.
    setPurchaseBillRelease(&releaseChallans);
    m_drivers.insert(QStringLiteral("Close Data"), {1, [this] { return closeDays(); }});
    m_drivers.insert(QStringLiteral("year closing"), {1, [this] { return closeYear(); }});
}

RandomShop::~RandomShop()
{
    // Both hooks would outlive this object, so they are emptied before the hospital side is closed
    // and a later test starts without them.
    setBillCanceller({});
    setPurchaseBillRelease({});
    closeHospital();
}

// Must run once before the first step(). The schema comes first because everything after it
// inserts into its tables, and whatever is put into the database here has to match the model's
// starting state.
void RandomShop::open()
{
    test::expectQuiet(upgradeSchema(conn()));
    ensureBatchDetailIndex(conn());
    createDefaultCounters(conn());
    conn().execute(QStringLiteral("INSERT INTO igroup (code, name) VALUES ('G1', 'Tablets')"));
    // Items kept batch by batch, as every line of the run names its batch.
    for (const QString &code : kItems)
        rows::item(code)
            .name(QStringLiteral("Item ") + code)
            .grp("G1")
            .unit("NOS")
            .set({{"batchopt", "Y"}})
            .balance(0)
            .insert(conn());
    QStringList ledgers{model::kCash,          model::kSales,          model::kPurchases,
                        QStringLiteral("EXP"), QStringLiteral("BANK"), QStringLiteral("CCARD"),
                        model::kFreight};
    // The refunds' discount and round-off ledgers and the openings' difference, as the default data has them.
    ledgers << kCustomers << kSuppliers << QStringLiteral("DISCODE") << QStringLiteral("RO")
            << QStringLiteral("DIFFOPBA");
    for (const QString &code : ledgers) {
        // Database and model both start each ledger at nothing; from here on compareFigures() can
        // hold one against the other.
        rows::ledger(code, "SUB").insert(conn());
        m_shop.ledgers.insert(code, 0);
    }
    for (const QString &code : kCounterPatients) {
        const CounterSave p = saveCounterPatient({.name = QStringLiteral("Patient ") + code,
                                                  .sex = QStringLiteral("Male"),
                                                  .age = QStringLiteral("40")},
                                                 &conn());
        test::expectQuiet(p.outcome);
        // The program numbers the patients itself, so kCounterPatients must list the codes in the
        // order in which a fresh database hands them out. Bills later name patients by these
        // codes.
        EXPECT_EQ(p.number, code);
    }
    openHospital();
    app().userName = QStringLiteral("RUN");
    app().userLevel = UserLevel::Manager;
    setTun(QStringLiteral("syusecontr"), QStringLiteral("Y"));
    setTun(QStringLiteral("syspartpay"), QStringLiteral("Y"));
    // Bill-by-bill payment starts off. The setting must agree with m_billByBill, which step()
    // flips together with it and saveSale() consults to foresee receipts.
    setTun(QStringLiteral("syspayallw"), QStringLiteral("N"));
    // The shop may close its data up to a day its vendor sets.
    conn().execute(QStringLiteral("insert into Split_Date_Setting (IsAutoSplit, DateUpTo) values (0, ?)"),
                   {QDateTime(QDate(2024, 6, 1), QTime(0, 0))});
    // The first day's 999th purchase voucher and cash voucher, as a busy day leaves them.
    for (const auto &[code, tc] : {std::pair{"PU4DA999", "PU"}, std::pair{"CA4DA999", "CP"}}) {
        QList<Voucher> v;
        // Each voucher debits and credits the same ledger by 1, so the balance of EXP stays nil
        // and the model needs no entry for it.
        for (const char *side : {"D", "C"}) {
            Voucher l;
            l.voucherCode = QString::fromLatin1(code);
            l.tc = QString::fromLatin1(tc);
            l.billNo = QStringLiteral("DAY-END");
            l.voucherDate = isoDateTime(m_clock);
            l.acode = QStringLiteral("EXP");
            l.drCr = QString::fromLatin1(side);
            l.amt = 1;
            v << l;
        }
        (void)drav::postVoucher(v, {}, QStringLiteral("DAY-END"), QString::fromLatin1(tc),
                                QStringLiteral("CLIENT"), &conn());
    }
}

// Moves the clock on five minutes and returns the new time, so documents made one after another
// get different, rising times; twelve ticks make an hour.
QDateTime RandomShop::tick()
{
    m_clock = m_clock.addSecs(5 * 60);
    return m_clock;
}

// Draws evenly between the bounds and rounds to two decimals: with 5 and 20, a draw of 0.5 gives
// 12.50. It also serves for fractions, where amount(0.1, 0.6) yields whole hundredths such as
// 0.37.
double RandomShop::amount(double low, double high)
{
    return paise(low + m_rnd.generateDouble() * (high - low));
}

// Gives texts such as "refused (first | second)", or the bare word when the program said nothing.
QString RandomShop::outcomeText(bool done, const QStringList &notices) const
{
    return (done ? QStringLiteral("done") : QStringLiteral("refused")) +
           (notices.isEmpty() ? QString() : QStringLiteral(" (") + notices.join(QStringLiteral(" | ")) + ')');
}

// The actions of the program's list the run works, each with its share of the draws. A switch of bill-by-bill
// payment, a setting and no document, comes between them now and then.
void RandomShop::addDrivers()
{
    // Indexed below by int(kind), so the order of these entries must follow the values of Kind; a
    // swapped pair would file one kind's saves under another's name.
    const std::function<std::optional<QStringList>()> saves[] = {
        [this] { return newSale(); },
        [this] { return saleReturn(); },
        [this] { return std::optional<QStringList>(savePurchase(fresh(Kind::Purchase), true)); },
        [this] {
            // fresh() leaves a purchase return without lines, as they depend on stock. With no
            // batch holding a whole unit there is nothing to return, and the action reports that
            // it could not work.
            Bill b = fresh(Kind::PurchaseReturn);
            b.lines = returnLines();
            if (b.lines.isEmpty()) return std::optional<QStringList>();
            return std::optional<QStringList>(savePurchase(b, true));
        },
    };
    // Each kind's shares of saves, edits, cancellations and deletions.
    const struct {
        // The numbers are weights, not percentages: the sale's row adds up to 27 and the four rows
        // to 63, and each driver's chance is its share of the total that step() adds up over all
        // drivers.
        Kind kind;
        int save, edit, cancel, remove;
    } bills[] = {{Kind::Sale, 16, 6, 3, 2},
                 {Kind::SaleReturn, 4, 2, 1, 1},
                 {Kind::Purchase, 12, 4, 2, 2},
                 {Kind::PurchaseReturn, 4, 2, 1, 1}};
    for (const auto &b : bills) {
        const QString tc = model::tcOf(b.kind) + QLatin1Char(' ');
        // Copied out of the loop's row because the lambdas run long after this function has
        // returned and must hold the kind by value.
        const Kind kind = b.kind;
        const bool sale = kind == Kind::Sale || kind == Kind::SaleReturn;
        m_drivers.insert(tc + QStringLiteral("save"), {b.save, saves[int(kind)]});
        m_drivers.insert(tc + QStringLiteral("edit"),
                         {b.edit, [=, this] { return sale ? editSale(kind) : editPurchase(kind); }});
        m_drivers.insert(tc + QStringLiteral("cancel"),
                         {b.cancel, [=, this] { return cancelOrDelete(kind, false); }});
        m_drivers.insert(tc + QStringLiteral("delete"),
                         {b.remove, [=, this] { return cancelOrDelete(kind, true); }});
    }
    m_drivers.insert(QStringLiteral("SA receipt"), {8, [this] { return takeReceipt(); }});
    m_drivers.insert(QStringLiteral("SA receipt cancel"), {3, [this] { return cancelReceipt(); }});
}

// Starts a document with its kind, the next clock time and, for the purchase kinds, a supplier and
// lines. Sales and sale returns get their party from the caller. The clock moves even if the
// caller then drops the document.
Bill RandomShop::fresh(Kind kind)
{
    Bill b;
    b.kind = kind;
    b.date = tick();
    if (kind == Kind::Purchase || kind == Kind::PurchaseReturn || kind == Kind::Challan) {
        b.party = kSuppliers[int(m_rnd.bounded(kSuppliers.size()))];
        // A challan is never cash, and the short-circuit also spares it the draw. Purchases are
        // cash 40 times in a hundred, purchase returns 30.
        b.cash = kind != Kind::Challan && m_rnd.bounded(100) < (kind == Kind::Purchase ? 40 : 30);
        if (kind != Kind::PurchaseReturn) b.lines = purchaseLines();
    }
    return b;
}

// Works one action and returns every difference found. An empty list means that all agreed, or
// that fifty tries found nothing to do; only in the first case does m_done go up.
QStringList RandomShop::step()
{
    int total = 3; // the bill-by-bill switch's share
    for (const Drive &d : std::as_const(m_drivers))
        total += d.share;
    for (int tries = 0; tries < 50; ++tries) {
        // Which PC acts, then what it does.
        m_pc = int(m_rnd.bounded(2));
        QString name;
        // Now and then an action not worked yet, so that a short run works them all: tried in turn while
        // each finds nothing to work on yet.
        QStringList unworked;
        for (auto it = m_drivers.cbegin(); it != m_drivers.cend(); ++it)
            if (!m_worked.contains(it.key())) unworked << it.key();
        // One action in eight goes to a driver that has not worked yet. As m_done stands still
        // while tries fail, the turn is kept for the next try, but only for ten tries; after that
        // the ordinary draw takes over, so that drivers with nothing to do cannot use up all
        // fifty.
        if (m_done % 8 == 7 && tries < 10 && !unworked.isEmpty()) {
            name = unworked[int(m_rnd.bounded(unworked.size()))];
        } else {
            // Walks the drivers, taking each share off the roll until it falls inside one. With
            // shares 4 and 2 plus the switch's 3, a roll of 5 leaves 1 after the first and picks
            // the second; a roll of 7 leaves 1 after both, so the name stays empty and the switch
            // is meant.
            int roll = int(m_rnd.bounded(total));
            for (auto it = m_drivers.cbegin(); it != m_drivers.cend() && name.isEmpty(); ++it)
                if (roll < it->share)
                    name = it.key();
                else
                    roll -= it->share;
        }
        // The action names the document it worked on here; a name left from an earlier try would
        // send the last comparison to the wrong one.
        m_touched.clear();
        std::optional<QStringList> faults;
        if (name.isEmpty()) {
            m_billByBill = !m_billByBill;
            setTun(QStringLiteral("syspayallw"), m_billByBill ? QStringLiteral("Y") : QStringLiteral("N"));
            m_trail << QStringLiteral("bill-by-bill payment %1").arg(m_billByBill ? "on" : "off");
            faults = QStringList{};
        } else {
            faults = m_drivers[name].run();
        }
        // No value differs from an empty list: the first means nothing was tried, so the loop
        // draws PC and action anew, the second that the action ran and agreed.
        if (!faults) continue; // nothing to work on yet
        if (!name.isEmpty()) m_worked.insert(name);
        ++m_done;
        QStringList all = *faults;
        // The whole shop is compared after every action, not just the document touched, so a side
        // effect on another bill, ledger or series shows at the step that caused it.
        all << compareFigures() << compareTakenOver() << compareVouchers() << compareReceived()
            << compareSeries() << compareOrders() << compareHeld();
        // Receipt numbers and bill keys share m_touched and are told apart by the prefix, so no
        // bill key may start with REC.
        if (m_touched.startsWith(QLatin1String("REC")))
            all << compareReceipt(m_touched);
        else if (!m_touched.isEmpty())
            all << compareBill(m_touched);
        return all;
    }
    return {};
}

std::optional<QStringList> RandomShop::editPurchase(Kind kind)
{
    // A purchase that took challans over is edited with its challans' lines, which the window shows fixed.
    const std::optional<QString> key = pick({kind}, true, [](const Bill &b) { return b.challans.isEmpty(); });
    if (!key) return std::nullopt;
    Bill b = m_shop.bills.value(*key);
    // The edit keeps number, date and supplier and draws new lines. returnLines() looks at stock
    // while the old return is still out of it; savePurchase() lets the model judge with the old
    // lines given back.
    b.lines = b.kind == Kind::Purchase ? purchaseLines() : returnLines();
    if (b.lines.isEmpty()) return std::nullopt;
    if (m_rnd.bounded(100) < 30) b.cash = !b.cash;
    return savePurchase(b, false);
}

std::optional<QStringList> RandomShop::newSale()
{
    // A late bill goes back 30 to 629 minutes, so one drawn at 08:05 can land as early as 21:36
    // the evening before. Receipts may then already stand with later dates, which is what
    // saveSale() asks the model about.
    Bill b = fresh(Kind::Sale);
    // Now and then yesterday's bill, entered late.
    if (m_rnd.bounded(100) < 15) b.date = b.date.addSecs(-60 * (30 + int(m_rnd.bounded(600))));
    b.lines = saleLines(nullptr);
    if (b.lines.isEmpty()) return std::nullopt;
    b.cash = m_rnd.bounded(100) < 50;
    b.party = b.cash ? model::kCash : kCustomers[int(m_rnd.bounded(kCustomers.size()))];
    // A cash sale now and then stays open at the counter, which adds to it through the day.
    b.running = b.cash && m_rnd.bounded(100) < 20;
    if (m_rnd.bounded(100) < 30 && !b.running) b.discount = paise(b.items() * 0.05);
    // Discount and charges must both be settled before the part payment below, which is a share of
    // the bill's net.
    if (m_rnd.bounded(100) < 20) b.charges = amount(5, 20);
    // A counter patient's credit bill is paid at the counter later, in full or in parts.
    if (!b.cash && m_rnd.bounded(100) < 35) {
        // A credit bill has either a counter patient or a part payment, never both: 35 in a
        // hundred get a patient, and 40 in a hundred of the rest, about 26, pay a part at once.
        b.counterPatient = kCounterPatients[int(m_rnd.bounded(kCounterPatients.size()))];
    } else if (!b.cash && m_rnd.bounded(100) < 40) {
        b.partPayment = paise(b.net() * amount(0.1, 0.6));
        b.partPaidInto = QString::fromLatin1(kMoney[m_rnd.bounded(3)].ledger);
    }
    return saveSale(b, true);
}

std::optional<QStringList> RandomShop::saleReturn()
{
    Bill b = fresh(Kind::SaleReturn);
    b.cash = m_rnd.bounded(100) < 50;
    b.party = b.cash ? model::kCash : kCustomers[int(m_rnd.bounded(kCustomers.size()))];
    if (m_rnd.bounded(100) < 20) b.charges = amount(5, 20);
    // Each item drawn is taken out of this copy, so the two lines of a return never name the same
    // item. Stock sets no limit here because a return brings goods in.
    QStringList items = kItems;
    for (int i = 0, n = 1 + int(m_rnd.bounded(2)); i < n; ++i)
        b.lines << Line{items.takeAt(int(m_rnd.bounded(items.size()))), kBatches[int(m_rnd.bounded(3))],
                        double(1 + m_rnd.bounded(3)), kRates[m_rnd.bounded(4)]};
    return saveSale(b, true);
}

std::optional<QStringList> RandomShop::editSale(Kind kind)
{
    // A sale a refund went against too, whose edit is refused; a bill open at the counter is saved again
    // there.
    const std::optional<QString> key = pick({kind}, true, [](const Bill &b) { return !b.running; });
    if (!key) return std::nullopt;
    const Bill old = m_shop.bills.value(*key);
    Bill b = old;
    if (b.kind == Kind::Sale) {
        // Passing the old bill counts its own goods as available, so the edit may keep or raise
        // what it already sold.
        b.lines = saleLines(&old);
        if (b.lines.isEmpty()) return std::nullopt;
        // The discount is held at five per cent of the new lines, the same rate saleDraft() writes
        // into the discount head.
        if (b.discount > 0) b.discount = paise(b.items() * 0.05);
        // A bill paid at the counter keeps within what it has received.
        if (m_shop.owed(b) < -0.005) return std::nullopt;
    } else {
        // A return against a sale gives back no more than the sale has open, its own lines counted back in.
        const Bill sale = m_shop.bills.value(model::tcOf(Kind::Sale) + QLatin1Char('/') + b.against);
        for (Line &l : b.lines) {
            l.qty = double(1 + m_rnd.bounded(3));
            // The line's position finds its old quantity, which works because this branch never
            // adds or removes lines. With 1 still open on the sale and 2 on the old line, a draw
            // of 3 stands; with 0 open it is cut to 2.
            if (!b.against.isEmpty())
                l.qty = std::min(l.qty, std::floor(m_shop.openToRefund(sale, l.icode, l.batch)) +
                                            old.lines[&l - b.lines.data()].qty);
        }
        // saveSale() expects every edit to go through unless the bill was taken over, so one that
        // would leave a batch short must be dropped here.
        if (!m_shop.stockHolds(&old, &b)) return std::nullopt;
    }
    return saveSale(b, false);
}

// Taking back goods that were sold again is refused whatever the bill and however it is taken back.
std::optional<QStringList> RandomShop::cancelOrDelete(Kind kind, bool deleting)
{
    // Cancelling looks among live bills only, while deleting may also draw one that is already
    // cancelled.
    const std::optional<QString> key = pick({kind}, !deleting);
    if (!key) return std::nullopt;
    return deleting ? remove(*key) : cancel(*key);
}

// One to three lines of 5 to 30 units, one in four with half a unit more. Those halves leave
// fractions in stock, which is why the sale and return lines round down. An item may repeat.
QList<Line> RandomShop::purchaseLines()
{
    QList<Line> lines;
    for (int i = 0, n = 1 + int(m_rnd.bounded(3)); i < n; ++i)
        lines << Line{kItems[int(m_rnd.bounded(kItems.size()))], kBatches[int(m_rnd.bounded(3))],
                      double(5 + m_rnd.bounded(26)) + (m_rnd.bounded(4) == 0 ? 0.5 : 0),
                      kRates[m_rnd.bounded(4)]};
    return lines;
}

// Lines of a sale within what the batches hold (with the lines of the sale being edited back in stock).
QList<Line> RandomShop::saleLines(const Bill *replacing)
{
    QMap<QString, double> left = m_shop.batches;
    // A cancelled bill's goods are back in stock already, and adding them again would offer more
    // than there is.
    if (replacing && !replacing->cancelled)
        for (const Line &l : replacing->lines)
            left[model::Shop::batchKey(l.icode, l.batch)] += l.qty;
    QStringList held;
    // Quantities are whole units, so a batch with less than one left cannot give a line.
    for (auto it = left.cbegin(); it != left.cend(); ++it)
        if (it.value() >= 1) held << it.key();
    QList<Line> lines;
    // An item once a bill: the save would ask whether the repeat is meant.
    for (int i = 0, n = 1 + int(m_rnd.bounded(3)); i < n && !held.isEmpty(); ++i) {
        // Keys are item, slash, batch. Taking one batch also drops the item's other batches from
        // the list, so the bill can end up with fewer lines than drawn.
        const QString key = held.takeAt(int(m_rnd.bounded(held.size())));
        held.removeIf([&](const QString &k) {
            return k.section(QLatin1Char('/'), 0, 0) == key.section(QLatin1Char('/'), 0, 0);
        });
        // With 2.5 left and a draw of 4 the line sells 2. Keeping within stock lets saveSale()
        // expect success.
        const double qty = std::min(std::floor(left.value(key)), double(1 + m_rnd.bounded(4)));
        lines << Line{key.section(QLatin1Char('/'), 0, 0), key.section(QLatin1Char('/'), 1), qty,
                      kRates[m_rnd.bounded(4)] * 1.4};
    }
    return lines;
}

// Lines of a purchase return; one in four asks for more than the batch holds, which the save refuses.
QList<Line> RandomShop::returnLines()
{
    QStringList held;
    for (auto it = m_shop.batches.cbegin(); it != m_shop.batches.cend(); ++it)
        if (it.value() >= 1) held << it.key();
    if (held.isEmpty()) return {};
    const QString key = held[int(m_rnd.bounded(held.size()))];
    const double stock = m_shop.batches.value(key);
    // From a stock of 9.5 the usual line returns 3, a third rounded down and at least 1, and the
    // excessive one asks for 11. Whether a save is expected is still decided by the model in
    // savePurchase().
    const double qty = m_rnd.bounded(4) == 0 ? std::floor(stock) + 2 : std::max(1.0, std::floor(stock / 3));
    return {Line{key.section(QLatin1Char('/'), 0, 0), key.section(QLatin1Char('/'), 1), qty, 4.5}};
}

// Returns the key of a random bill that fits, or nothing when none does. Bills with a patno are
// always passed over, closed ones unless closedToo is set, and cancelled ones when liveOnly is.
std::optional<QString> RandomShop::pick(const QList<Kind> &kinds, bool liveOnly,
                                        const std::function<bool(const Bill &)> &also, bool closedToo)
{
    QStringList keys;
    for (const Bill &b : std::as_const(m_shop.bills))
        if (kinds.contains(b.kind) && (!liveOnly || !b.cancelled) && (!b.closed || closedToo) &&
            b.patno.isEmpty() && (!also || also(b)))
            keys << b.key();
    if (keys.isEmpty()) return std::nullopt;
    return keys[int(m_rnd.bounded(keys.size()))];
}

PurchaseBillDraft RandomShop::purchaseDraft(const Bill &b, bool isNew)
{
    PurchaseBillDraft d;
    d.tc = *txCodeFrom(model::tcOf(b.kind));
    d.newBill = isNew;
    d.billNo = b.no;
    // The stamp is read just before the save, as though this PC had only now loaded the bill, so
    // that an edit made earlier by the other PC does not count as a conflict.
    if (!isNew) d.loadedStamp = readBillStamp(conn(), b.no, d.tc);
    d.date = b.date.date();
    d.partyCode = b.party;
    d.partyName = QStringLiteral("Ledger ") + b.party;
    d.purchaseAccount = model::kPurchases;
    d.paymentModeShown = true;
    d.cash = b.cash;
    d.lines = itemRows(b.lines);
    d.challans = b.challans;
    // Purchases in this run carry no separate totals heads, so the one net figure serves as gross,
    // amount and final amount.
    d.grossAmount = d.amount = d.finalAmount = b.net();
    return d;
}

QStringList RandomShop::savePurchase(Bill b, bool isNew)
{
    // The old bill and the model's verdict are taken before the save, while the model still holds
    // the state the program is about to judge.
    const Bill old = isNew ? Bill{} : m_shop.bills.value(b.key());
    const bool expected = m_shop.stockHolds(isNew ? nullptr : &old, &b);
    // Not const, because the save puts the number it gives a new bill into the draft, and
    // purchaseSaved() reads it from there.
    PurchaseBillDraft d = purchaseDraft(b, isNew);
    const PurchaseSaveResult r = savePurchaseBill(d, &conn());
    return purchaseSaved(b, isNew, d, r, expected);
}

QStringList RandomShop::purchaseSaved(Bill b, bool isNew, const PurchaseBillDraft &d,
                                      const PurchaseSaveResult &r, bool expected)
{
    // The model has not been changed since the save, so it still yields the bill as it was before
    // the edit.
    const Bill old = isNew ? Bill{} : m_shop.bills.value(b.key());
    const Bill *before = isNew ? nullptr : &old;
    const QString what =
        QStringLiteral("%1 %2 %3 %4 of %5")
            .arg(isNew ? "new" : "edit", txCodeText(d.tc), b.cash ? "cash" : "credit", d.billNo)
            .arg(b.net(), 0, 'f', 2);
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.outcome.done, texts(r.outcome));
    QStringList faults;
    if (r.outcome.done != expected)
        faults << QStringLiteral("%1: %2, the shop's rules say %3")
                      .arg(what, outcomeText(r.outcome.done, texts(r.outcome)),
                           expected ? "saved" : "refused");
    // The model follows what the program did, even against expectation, so one difference does not
    // bring on a string of false ones in later steps.
    if (r.outcome.done) {
        b.no = d.billNo.trimmed();
        if (isNew) {
            issue(model::tcOf(b.kind), b.no);
            m_shop.takeOver(b);
        } else {
            m_shop.edit(*before, b);
        }
        m_touched = b.key();
    } else if (!isNew) {
        // A refused edit is compared too, as the stored bill must be just as it was. A refused new
        // bill has no number and leaves nothing to compare.
        m_touched = b.key();
    }
    return faults;
}

// Fills the draft as the sale window would, from the model's bill. It reads the stored stamp for
// edits and changes nothing in the model.
SaleBillDraft RandomShop::saleDraft(const Bill &b, bool isNew)
{
    SaleBillDraft d;
    d.tc = b.kind == model::Kind::SaleReturn ? TxCode::SaleReturn : TxCode::Sale;
    d.typeOfSale = b.cash ? SaleKind::Cash : SaleKind::Credit;
    d.payChoice = b.cash ? PayChoice::Cash : PayChoice::Credit;
    d.newBill = isNew;
    d.billNo = b.no;
    if (!isNew) d.loadedStamp = readBillStamp(conn(), b.no, txCodeFrom(model::tcOf(b.kind)).value());
    d.date = b.date;
    d.partyCode = b.party;
    d.partyName = QStringLiteral("Ledger ") + b.party;
    d.saleAccount = model::kSales;
    d.patientName = QStringLiteral("Patient ") + b.party;
    d.counterPatientShown = !b.counterPatient.isEmpty();
    d.counterPatientCode = b.counterPatient;
    d.lines = itemRows(b.lines);
    // A return against a sale names it on the bill and on each row.
    if (b.kind == Kind::SaleReturn && !b.against.isEmpty()) {
        d.againstBillNo = b.against;
        for (BillItemRow &r : d.lines)
            r.againstBill = r.previousBillNo = b.against;
    }
    d.itemsTotal = d.grossTotal = b.items();
    d.amountAfterDiscount = paise(b.items() - b.discount);
    d.net = b.net();
    // The percentage is fixed at 5 and the amount comes from the bill, so the callers that set a
    // discount must work with the same five per cent.
    if (b.discount > 0) {
        TotalsHead disc;
        disc.code = QStringLiteral("DISC");
        disc.type = QStringLiteral("N");
        disc.drCr = QStringLiteral("D");
        disc.percent = true;
        disc.percentValue = 5;
        disc.amount = b.discount;
        d.heads << disc;
    }
    if (b.charges > 0) {
        TotalsHead freight;
        freight.code = QStringLiteral("FRT");
        freight.type = QStringLiteral("N");
        freight.drCr = QStringLiteral("C");
        freight.amount = b.charges;
        freight.voucherCode = model::kFreight;
        d.heads << freight;
    }
    d.partPayment = b.partPayment;
    d.partPayMode = PartPayMode::None;
    // Without a part payment no ledger is matched and the mode stays None.
    for (const Money &m : kMoney)
        if (b.partPayment > 0 && b.partPaidInto == QLatin1String(m.ledger)) d.partPayMode = m.partMode;
    d.runningBill = b.running;
    return d;
}

QStringList RandomShop::saveSale(Bill b, bool isNew)
{
    // Only being taken over makes a refusal expected here; newSale() and editSale() have already
    // dropped drafts that break the stock or payment limits. Callers must keep to that, or a
    // rightful refusal is reported as a difference.
    const Bill old = isNew ? Bill{} : m_shop.bills.value(b.key());
    SaleBillDraft d = saleDraft(b, isNew);
    // A new bill's part payment goes into a receipt of its own with bill-by-bill payment, unless a receipt
    // dated later stands (the bill's voucher then carries it).
    const bool ownReceipt = isNew && b.partPayment > 0 && m_billByBill && !m_shop.laterReceiptThan(b.date);
    const BillSaveResult r = saveSaleBill(d, &conn());
    const QString what =
        QStringLiteral("%1 %2 %3 %4 of %5, part payment %6")
            .arg(isNew ? "new" : "edit", txCodeText(d.tc), b.cash ? "cash" : "credit", d.billNo)
            .arg(b.net(), 0, 'f', 2)
            .arg(b.partPayment, 0, 'f', 2);
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.saved, texts(r.outcome));
    // A bill another document took over stands as it is.
    const bool expected = isNew || !m_shop.takenOver(old);
    if (r.saved != expected)
        return {QStringLiteral("%1: %2, the shop's rules say %3")
                    .arg(what, outcomeText(r.saved, texts(r.outcome)), expected ? "saved" : "refused")};
    // Reached only when a refusal was expected; the bill is still named so that step() checks it
    // was left unchanged.
    if (!r.saved) {
        m_touched = b.key();
        return {};
    }
    b.no = r.billNo;
    if (isNew) {
        issue(model::tcOf(b.kind), b.no);
        // The receipt's number counts in its series before the check below can return, as the
        // program has used it either way.
        if (!r.receiptNo.isEmpty()) issue(QStringLiteral("REC"), r.receiptNo);
        if (ownReceipt != !r.receiptNo.isEmpty())
            return {what +
                    (ownReceipt
                         ? QStringLiteral(": no receipt for the part payment")
                         : QStringLiteral(": a receipt %1 the shop's rules do not make").arg(r.receiptNo))};
        b.ownReceipt = r.receiptNo;
        m_shop.add(b);
        // The receipt made along with a bill is modelled to the minute, while those from
        // takeReceipt() keep their full time.
        const QDateTime minute(b.date.date(), QTime(b.date.time().hour(), b.date.time().minute()));
        if (ownReceipt)
            m_shop.receive({b.ownReceipt, b.no, b.party, b.partPayment, b.partPaidInto, minute, false});
    } else {
        m_shop.edit(old, b);
    }
    m_touched = b.key();
    return {};
}

QStringList RandomShop::cancel(const QString &key)
{
    const Bill b = m_shop.bills.value(key);
    const QString tc = model::tcOf(b.kind);
    // A bill whose goods were sold again (a purchase, a sale return) cannot be cancelled, nor one another
    // document took over; anything else can.
    const bool expected = m_shop.stockHolds(&b, nullptr) && !m_shop.takenOver(b);
    // Purchases and sales go through different functions of the program but give the same kind of
    // result, so one verdict covers both.
    const BillCancellation r =
        b.kind == Kind::Purchase || b.kind == Kind::PurchaseReturn
            ? cancelPurchaseBill(b.no, *txCodeFrom(tc), QStringLiteral("random run"), &conn())
            : cancelBill({b.no, tc}, QStringLiteral("random run"), &conn());
    const bool done = r.result == CancelOutcome::Cancelled;
    const QString what = QStringLiteral("cancel %1 %2").arg(tc, b.no);
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(done, texts(r.outcome));
    m_touched = key;
    // Comes after the verdict above was worked out, since that has to look at stock with the bill
    // still standing.
    if (done) m_shop.cancel(key);
    if (done != expected)
        return {QStringLiteral("%1: %2, the shop's rules say %3")
                    .arg(what, outcomeText(done, texts(r.outcome)), expected ? "cancelled" : "refused")};
    return {};
}

QStringList RandomShop::remove(const QString &key)
{
    // A copy, because the bill is gone from the model once the deletion is mirrored, yet its
    // number and kind are still needed for the texts.
    const Bill b = m_shop.bills.value(key);
    const QString tc = model::tcOf(b.kind);
    const Outcome r = b.kind == Kind::Purchase || b.kind == Kind::PurchaseReturn
                          ? deletePurchaseBill(b.no, *txCodeFrom(tc), &conn())
                          : deleteBill(conn(), b.no, tc);
    const QString what = QStringLiteral("delete %1 %2%3").arg(tc, b.no, b.cancelled ? " (cancelled)" : "");
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.done, texts(r));
    // The key is kept even when the bill goes, so compareBill() is also asked about deleted bills.
    m_touched = key;
    // Nor deleted: a cancelled bill holds no stock, so it always goes unless another took it over.
    const bool expected = m_shop.stockHolds(&b, nullptr) && !m_shop.takenOver(b);
    if (r.done) m_shop.remove(key);
    if (r.done != expected)
        return {QStringLiteral("%1: %2, the shop's rules say %3")
                    .arg(what, outcomeText(r.done, texts(r)), expected ? "deleted" : "refused")};
    return {};
}

// A receipt against the bill as the receipt window makes it: the bill chosen from those it lists unpaid.
std::optional<ReceiptEntry> RandomShop::receiptEntry(const Bill &b, double paid, const QDateTime &when,
                                                     const char *mode)
{
    // Goes by the program's own list of unpaid bills, not the model's, so a bill the model thinks
    // owing but the program does not list ends with no entry, which takeReceipt() reports.
    QList<UnpaidBill> listed = unpaidSaleBills(payRange(PayRange::Typed, when.date()), &conn());
    listed.removeIf([&](const UnpaidBill &u) { return u.billNo.compare(b.no, Qt::CaseInsensitive) != 0; });
    const Result<PaymentSelection> chosen = selectForPayment(listed);
    if (!chosen.ok()) return std::nullopt;
    return ReceiptEntry{.bills = chosen->bills,
                        .payDate = when,
                        .amount = paid,
                        .mode = QString::fromLatin1(mode),
                        .kind = QStringLiteral("PA"),
                        .ledger = chosen->ledger,
                        .payer = chosen->payers.value(0)};
}

std::optional<QStringList> RandomShop::takeReceipt()
{
    QStringList owing;
    // Patients' bills and cash sales are left out, and a bill counts as owing from one paisa up.
    for (const Bill &b : std::as_const(m_shop.bills))
        if (b.kind == Kind::Sale && b.patno.isEmpty() && !b.cash && !b.cancelled && m_shop.owed(b) >= 0.01)
            owing << b.key();
    if (owing.isEmpty()) return std::nullopt;
    const Bill b = m_shop.bills.value(owing[int(m_rnd.bounded(owing.size()))]);
    const double owed = m_shop.owed(b);
    // One receipt in three settles the bill in full; the others pay 20 to 90 per cent. The floor
    // of 0.01 matters for tiny debts: 0.2 of 0.02 is 0.004, which would round to a payment of
    // nothing.
    const double paid = m_rnd.bounded(3) == 0 ? owed : std::max(0.01, paise(owed * amount(0.2, 0.9)));
    const QDateTime when = tick();
    const QString what = QStringLiteral("receipt %1 against %2").arg(paid, 0, 'f', 2).arg(b.no);
    // One draw supplies both the mode the program is given and the ledger the model books, so the
    // two cannot drift apart.
    const Money &money = kMoney[m_rnd.bounded(3)];
    const std::optional<ReceiptEntry> e = receiptEntry(b, paid, when, money.mode);
    if (!e) {
        m_trail << pcName() + what + QStringLiteral(" not offered");
        return QStringList{
            what + QStringLiteral(": the bill, owed %1, is not offered for payment").arg(owed, 0, 'f', 2)};
    }
    const ReceiptSave r = saveBillReceipt(*e, &conn());
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.outcome.done, texts(r.outcome));
    // A receipt within what is owed has no reason to be refused, and one without a number counts
    // as a failure as well. The model then stays as it was.
    if (!r.outcome.done || r.rectno.isEmpty())
        return QStringList{QStringLiteral("%1: %2, the shop's rules say saved")
                               .arg(what, outcomeText(false, texts(r.outcome)))};
    m_shop.receive({r.rectno, b.no, b.party, paid, QString::fromLatin1(money.ledger), when, false});
    issue(QStringLiteral("REC"), r.rectno);
    m_touched = r.rectno;
    return QStringList{};
}

std::optional<QStringList> RandomShop::cancelReceipt()
{
    QStringList live;
    // Receipts marked balancePayment are passed over along with the cancelled ones.
    for (const model::Receipt &r : std::as_const(m_shop.receipts))
        if (!r.cancelled && !r.balancePayment) live << r.rectno;
    if (live.isEmpty()) return std::nullopt;
    const QString rectno = live[int(m_rnd.bounded(live.size()))];
    const ReceiptCancelling r = cancelReceipts({{rectno, QStringLiteral("random run")}}, &conn());
    const QString what = QStringLiteral("cancel receipt %1").arg(rectno);
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.cancelled == 1, texts(r.outcome));
    m_touched = rectno;
    // One receipt was asked for, so any count but 1 is a difference. The model keeps the receipt
    // as live, and as m_touched is already set, step() still compares it.
    if (r.cancelled != 1)
        return QStringList{QStringLiteral("%1: %2, the shop's rules say cancelled")
                               .arg(what, outcomeText(false, texts(r.outcome)))};
    m_shop.cancelReceipt(rectno);
    return QStringList{};
}

} // namespace drav::test
