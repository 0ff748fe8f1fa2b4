/*
 * Plays challans, their take-over by purchases and counter patients' receipts at random, and holds
 * the program to the shop model in m_shop. An action typically picks a bill from the model,
 * reckons from it whether the program should agree, calls the program and writes a line to
 * m_trail. The model is changed only by what the program reports as done, and a difference from
 * the expectation comes back as a fault. No value at all means there was nothing to act on, while
 * an empty list means program and model agreed. The actions by two PCs run their saves through
 * together() and touch the model only after both threads have ended.
 */
#include "RandomShop.h"

#include "billing/counter/CounterPatients.h"
#include "billing/counter/RunningBill.h"
#include "core/db/Connection.h"
#include "purchase/challans/Challan.h"
#include "support/OutcomeTexts.h"

#include <cmath>
#include <latch>
#include <thread>

namespace drav::test {

using model::Bill;
using model::Kind;
using model::Line;

namespace {

// Rounds to two decimals, so 12.3456 becomes 12.35.
double paise(double v)
{
    return std::round(v * 100) / 100;
}

// Words both what the program did and what the model expected, so the two halves of a fault read
// alike.
QString refusedOrDone(bool expected)
{
    return expected ? QStringLiteral("done") : QStringLiteral("refused");
}

} // namespace

// Challans, the purchases that take them over, and the counter patients' receipts; on a server the money
// and take-over actions also by both PCs at the same moment.
void RandomShop::addDocumentDrivers()
{
    m_drivers.insert(QStringLiteral("SA counter bill"), {4, [this] { return counterBill(); }});
    m_drivers.insert(QStringLiteral("PC save"), {6, [this] { return newChallan(); }});
    m_drivers.insert(QStringLiteral("PC edit"), {3, [this] { return editChallan(); }});
    m_drivers.insert(QStringLiteral("PC delete"), {2, [this] { return deleteChallan(); }});
    m_drivers.insert(QStringLiteral("PC cancel"), {2, [this] { return cancelChallan(); }});
    m_drivers.insert(QStringLiteral("PU take-over PC"),
                     {5, [this] {
                          // About one take-over in three on a server is tried by both PCs. On
                          // SQLite the test of the kind comes first and no random number is drawn
                          // for it.
                          if (m_spec.kind == DbKind::Postgres && m_rnd.bounded(3) == 0)
                              return takeOverAtOnce();
                          return takeOverChallan();
                      }});
    m_drivers.insert(QStringLiteral("SA counter receipt"),
                     {7, [this] {
                          if (m_spec.kind == DbKind::Postgres && m_rnd.bounded(3) == 0)
                              return receiptsAtOnce();
                          return counterReceipt();
                      }});
}

// A bill open at the counter saved again there with a line of another item added, or completed as it is.
std::optional<QStringList> RandomShop::counterBill()
{
    // A bill a refund went against too: the counter's save is refused it.
    const std::optional<QString> key = pick({Kind::Sale}, true, [](const Bill &b) { return b.running; });
    if (!key) return std::nullopt;
    const Bill old = m_shop.bills.value(*key);
    // Reckoned from the bill as it stands before the save.
    const bool expected = !m_shop.takenOver(old);
    Bill b = old;
    // About three bills in ten are completed; the others stay open at the counter.
    const bool complete = m_rnd.bounded(100) < 30;
    QList<Line> more = saleLines(nullptr);
    // Drops the items already on the bill, whatever their case, so that the added line is always
    // of another item.
    more.removeIf([&](const Line &l) {
        for (const Line &o : old.lines)
            if (o.icode.compare(l.icode, Qt::CaseInsensitive) == 0) return true;
        return false;
    });
    if (!more.isEmpty()) b.lines << more.first();
    // With no new line there is nothing to save unless the bill is being completed, which is
    // allowed with its lines as they are.
    if (!complete && b.lines.size() == old.lines.size()) return std::nullopt;
    b.running = !complete;
    b.counterSaved = true;
    SaleBillDraft d = saleDraft(b, false);
    // Stays true for a completion as well; that the bill is being completed is told by the
    // separate argument of the save.
    d.runningBill = true;
    // The saved lines come first and the new one after them: a bill of 2 lines with one added has
    // 3 lines, of which 2 are kept.
    d.keptLines = int(old.lines.size());
    const RunningBillSave r = saveRunningBill(d, complete, runningBillStamp(b.no, &conn()), &conn());
    const bool saved = r.result == RunningSaveResult::Saved;
    const QString what = QStringLiteral("counter bill %1 of %2%3")
                             .arg(b.no)
                             .arg(b.net(), 0, 'f', 2)
                             .arg(complete ? ", completed" : "");
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(saved, noticeTexts(r.outcome));
    m_touched = b.key();
    // A refused save leaves the model at the old bill, so later checks still compare against what
    // is stored.
    if (saved) m_shop.edit(old, b);
    if (saved != expected)
        return QStringList{
            QStringLiteral("%1: %2, the shop's rules say %3")
                .arg(what, outcomeText(saved, noticeTexts(r.outcome)), expected ? "saved" : "refused")};
    return QStringList{};
}

// Serves both new and edited challans. The bill is taken by value because a new one gets its
// number from the program here.
QStringList RandomShop::saveChallanDraft(Bill b, bool isNew)
{
    // A new challan has no earlier state: the empty bill has no taker, and the stock check gets
    // null for what goes away.
    const Bill old = isNew ? Bill{} : m_shop.bills.value(b.key());
    // A challan a purchase took over stands as the purchase took it.
    const bool expected = old.takenBy.isEmpty() && m_shop.stockHolds(isNew ? nullptr : &old, &b);
    ChallanDraft d;
    d.billNo = isNew ? proposeChallanNo(conn()) : b.no;
    d.acode = b.party;
    d.partyName = QStringLiteral("Ledger ") + b.party;
    d.partyChallanNo = QStringLiteral("D-1");
    d.date = b.date;
    d.adding = isNew;
    for (const Line &l : b.lines)
        d.lines << ChallanLine{.icode = l.icode,
                               .name = QStringLiteral("Item ") + l.icode,
                               .batch = l.batch,
                               .rate = l.rate,
                               .qty = l.qty,
                               .amt = l.amount()};
    const ChallanSaveResult r = saveChallan(d, conn());
    const QString what =
        QStringLiteral("%1 PC %2 of %3%4")
            .arg(isNew ? "new" : "edit", d.billNo)
            .arg(b.items(), 0, 'f', 2)
            .arg(old.takenBy.isEmpty() ? QString() : QStringLiteral(" (in ") + old.takenBy + ')');
    m_trail << pcName() + what + QLatin1Char(' ') +
                   outcomeText(r.saved, r.message.isEmpty() ? QStringList{} : QStringList{r.message});
    // A refused new challan leaves nothing saved to point to, so the touched key is empty until
    // the save has gone through.
    m_touched = isNew ? QString() : b.key();
    if (r.saved) {
        // The number the program saved under counts, not the proposed one, and it has to be in
        // place before the model stores the bill.
        b.no = r.billNo;
        if (isNew) {
            issue(model::tcOf(b.kind), b.no);
            m_shop.add(b);
            m_touched = b.key();
        } else {
            m_shop.edit(old, b);
        }
    }
    if (r.saved != expected)
        return {QStringLiteral("%1: %2, the shop's rules say %3")
                    .arg(what, refusedOrDone(r.saved), refusedOrDone(expected))};
    return {};
}

std::optional<QStringList> RandomShop::newChallan()
{
    return saveChallanDraft(fresh(Kind::Challan), true);
}

std::optional<QStringList> RandomShop::editChallan()
{
    const std::optional<QString> key = pick({Kind::Challan}, true);
    if (!key) return std::nullopt;
    // An edit keeps the number, party and date and replaces all the lines.
    Bill b = m_shop.bills.value(*key);
    b.lines = purchaseLines();
    return saveChallanDraft(b, false);
}

std::optional<QStringList> RandomShop::deleteChallan()
{
    const std::optional<QString> key = pick({Kind::Challan}, false);
    if (!key) return std::nullopt;
    const Bill b = m_shop.bills.value(*key);
    // A challan can go only while no purchase has taken it and the stock holds without its goods,
    // which it does not once they have been sold on.
    const bool expected = b.takenBy.isEmpty() && m_shop.stockHolds(&b, nullptr);
    QString message;
    // The namespace is needed: inside this class the bare name finds the member function of the
    // same name, which takes no arguments.
    const bool done = drav::deleteChallan(b.no, conn(), &message);
    const QString what =
        QStringLiteral("delete PC %1%2")
            .arg(b.no, b.takenBy.isEmpty() ? QString() : QStringLiteral(" (in ") + b.takenBy + ')');
    m_trail << pcName() + what + QLatin1Char(' ') +
                   outcomeText(done, message.isEmpty() ? QStringList{} : QStringList{message});
    m_touched = *key;
    if (done) m_shop.remove(*key);
    if (done != expected)
        return QStringList{QStringLiteral("%1: %2, the shop's rules say %3")
                               .arg(what, refusedOrDone(done), refusedOrDone(expected))};
    return QStringList{};
}

std::optional<QStringList> RandomShop::cancelChallan()
{
    // A challan a purchase took over too: its cancellation is refused.
    const std::optional<QString> key = pick({Kind::Challan}, true);
    if (!key) return std::nullopt;
    const Bill b = m_shop.bills.value(*key);
    const bool expected = b.takenBy.isEmpty() && m_shop.stockHolds(&b, nullptr);
    const Outcome r = drav::cancelChallan(b.no, QStringLiteral("random run"), conn());
    const QString what =
        QStringLiteral("cancel PC %1%2")
            .arg(b.no, b.takenBy.isEmpty() ? QString() : QStringLiteral(" (in ") + b.takenBy + ')');
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.done, noticeTexts(r));
    m_touched = *key;
    if (r.done) m_shop.cancel(*key);
    if (r.done != expected)
        return QStringList{QStringLiteral("%1: %2, the shop's rules say %3")
                               .arg(what, refusedOrDone(r.done), refusedOrDone(expected))};
    return QStringList{};
}

// A purchase bill of the challan's supplier over its lines, as the purchase window takes a challan in, now
// and then with a line of its own beside them.
Bill RandomShop::takingOver(const Bill &challan)
{
    // fresh() gives a purchase with a party and lines of its own; both are replaced so that the
    // bill fits the challan.
    Bill b = fresh(Kind::Purchase);
    b.party = challan.party;
    b.lines.clear();
    // Half the time one line of the purchase's own goes in front, so a challan of 2 lines gives a
    // bill of 2 or 3.
    if (m_rnd.bounded(2) == 0) b.lines = purchaseLines().mid(0, 1);
    // Each line is copied before it gets the challan's number, so the challan in the model stays
    // unmarked.
    for (Line l : challan.lines) {
        l.challan = challan.no;
        b.lines << l;
    }
    b.challans = {challan.no};
    return b;
}

std::optional<QStringList> RandomShop::takeOverChallan()
{
    // Only challans still open are picked; the result is judged by savePurchase() like that of any
    // other purchase.
    const std::optional<QString> key =
        pick({Kind::Challan}, true, [](const Bill &b) { return b.takenBy.isEmpty(); });
    if (!key) return std::nullopt;
    return savePurchase(takingOver(m_shop.bills.value(*key)), true);
}

// One PC takes a challan into a purchase while the other deletes it or (once the judge is in) cancels it, at
// the same moment: one of them is done, and the other refused, unless the challan's goods were sold (then
// only the purchase).
std::optional<QStringList> RandomShop::takeOverAtOnce()
{
    const std::optional<QString> key =
        pick({Kind::Challan}, true, [](const Bill &b) { return b.takenBy.isEmpty(); });
    if (!key) return std::nullopt;
    const Bill challan = m_shop.bills.value(*key);
    const Bill purchase = takingOver(challan);
    // The draft, like the choice between cancelling and deleting, is settled before the threads
    // start, so they share no random numbers and do not read the model.
    PurchaseBillDraft d = purchaseDraft(purchase, true);
    const bool cancelling = m_rnd.bounded(2) == 0;
    const bool mayGo = m_shop.stockHolds(&challan, nullptr);
    // One thread writes `saved`, the other `gone` and `told`. They are read only after together()
    // has joined both, so no lock is needed.
    PurchaseSaveResult saved;
    bool gone = false;
    QString told;
    together([&](Connection &c) { saved = savePurchaseBill(d, &c); },
             [&](Connection &c) {
                 if (cancelling) {
                     const Outcome o = drav::cancelChallan(challan.no, QStringLiteral("random run"), c);
                     gone = o.done;
                     told = noticeTexts(o).join(QStringLiteral(" | "));
                 } else {
                     gone = drav::deleteChallan(challan.no, c, &told);
                 }
             });
    const QString what =
        QStringLiteral("at once: %1 PC %2").arg(cancelling ? "cancel" : "delete", challan.no);
    m_trail << QStringLiteral("PC2 ") + what + QLatin1Char(' ') + outcomeText(gone, {told});
    // The purchase was made by the first PC, so its checks run under that one.
    m_pc = 0;
    // The purchase's own checks, as if it came first; whether the challan went is judged here.
    QStringList faults = purchaseSaved(purchase, true, d, saved, saved.outcome.done);
    // Follows what the program did even when both went through, so that the model matches the
    // database and the fault is still reported below.
    if (gone) {
        if (cancelling)
            m_shop.cancel(challan.key());
        else
            m_shop.remove(challan.key());
    }
    // Equal results mean both were done or both refused, and either is a fault. The second half
    // catches a challan that went though its goods were sold, even if the purchase was refused and
    // the results differ.
    if (saved.outcome.done == gone || (gone && !mayGo))
        faults << QStringLiteral(
                      "%1 while PC1 took it into purchase %2: both %3, the shop's rules say one of them")
                      .arg(what, d.billNo, gone ? "done" : "refused");
    return faults;
}

// A credit bill still owed (of a counter patient when asked), whatever other document shares its number.
std::optional<QString> RandomShop::owingBill(bool counterOnly)
{
    return pick(
        {Kind::Sale}, true,
        [&](const Bill &b) {
            // Less than a paisa left over from reckoning in doubles, such as 0.004, does not count
            // as owed.
            return !b.cash && (!counterOnly || !b.counterPatient.isEmpty()) && m_shop.owed(b) >= 0.01;
        },
        true);
}

QStringList RandomShop::counterReceiptOn(const Bill &bill, double amount, const QString &mode)
{
    const QDateTime when = m_clock;
    CounterReceipt r{.patientCode = bill.counterPatient,
                     .patientName = QStringLiteral("Patient ") + bill.counterPatient,
                     .mode = mode,
                     .chequeNo = mode == QLatin1String("BANK") ? QStringLiteral("CHQ1") : QString(),
                     .date = when,
                     .payments = {{bill.no, amount}}};
    // Read before the receipt reaches the model, since receive() would lower it.
    const double owed = m_shop.owed(bill);
    const CounterSave s = saveCounterReceipt(r, &conn());
    // A receipt counts as saved when it came back with a number.
    const bool done = !s.number.isEmpty();
    const QString what = QStringLiteral("counter receipt %1 against %2 owing %3")
                             .arg(amount, 0, 'f', 2)
                             .arg(bill.no)
                             .arg(owed, 0, 'f', 2);
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(done, noticeTexts(s.outcome));
    // The half paisa allows for rounding in doubles: against 100.00 owed, 100.00 is expected to
    // pass and 100.01 to be refused, as it is over 100.005.
    const bool expected = amount <= owed + 0.005;
    if (done) {
        model::Receipt taken{s.number,
                             bill.no,
                             bill.party,
                             amount,
                             mode == QLatin1String("BANK") ? QStringLiteral("BANK") : model::kCash,
                             when,
                             false};
        taken.counter = true;
        m_shop.receive(taken);
        issue(QStringLiteral("REC"), s.number);
        m_touched = s.number;
    }
    if (done != expected)
        return {QStringLiteral("%1: %2, the shop's rules say %3")
                    .arg(what, refusedOrDone(done), refusedOrDone(expected))};
    return {};
}

std::optional<QStringList> RandomShop::counterReceipt()
{
    const std::optional<QString> key = owingBill(true);
    if (!key) return std::nullopt;
    const Bill b = m_shop.bills.value(*key);
    // Moves the clock on first, as counterReceiptOn() dates the receipt by m_clock.
    tick();
    // Now and then a paisa more than is owed, which the counter refuses.
    const double owed = m_shop.owed(b);
    const int roll = int(m_rnd.bounded(6));
    // One in six pays a paisa too much, two in six the whole, and the rest a part. With 250.00
    // owed that is 250.01, 250.00 or something from 50.00 to 225.00. A part never falls below
    // 0.01, so a tiny debt does not round to a receipt of nothing.
    const double paid = roll == 0  ? paise(owed + 0.01)
                        : roll < 3 ? owed
                                   : std::max(0.01, paise(owed * amount(0.2, 0.9)));
    return counterReceiptOn(b, paid, m_rnd.bounded(3) == 0 ? QStringLiteral("BANK") : QStringLiteral("CASH"));
}

// Runs two pieces of work at once and returns when both have ended. The work must not let an
// exception out, as one that leaves a thread ends the whole process.
void RandomShop::together(const std::function<void(Connection &)> &first,
                          const std::function<void(Connection &)> &second)
{
    std::latch ready(2);
    const auto body = [&](const std::function<void(Connection &)> &work) {
        // Opened inside the thread, so each connection is used by one thread only. The time taken
        // to connect falls before the latch and does not give either side a head start.
        const std::unique_ptr<Connection> c = Connection::open(m_spec);
        ready.arrive_and_wait(); // both connected: they go at the same moment
        work(*c);
    };
    // The functions are passed by reference and not copied, which holds because both threads are
    // joined before this call returns.
    std::thread a(body, std::cref(first));
    std::thread b(body, std::cref(second));
    a.join();
    b.join();
}

// Both PCs take the whole of what a bill owes at the same moment, by the bill's receipt or the counter's:
// one receipt saves, the other is refused.
std::optional<QStringList> RandomShop::receiptsAtOnce()
{
    const std::optional<QString> key = owingBill(true);
    if (!key) return std::nullopt;
    const Bill b = m_shop.bills.value(*key);
    const double owed = m_shop.owed(b);
    const QDateTime when = tick();
    // By the bill's receipt half the time, where the payment window offers the bill, else the counter's.
    const std::optional<ReceiptEntry> entry =
        m_rnd.bounded(2) == 0 ? receiptEntry(b, owed, when, "C") : std::nullopt;
    const CounterReceipt counter{.patientCode = b.counterPatient,
                                 .patientName = QStringLiteral("Patient ") + b.counterPatient,
                                 .mode = QStringLiteral("CASH"),
                                 .date = when,
                                 .payments = {{b.no, owed}}};
    struct Try {
        QString rectno;
        Outcome outcome;
    };
    // One place for each PC; each thread writes only its own, so they need no lock between them.
    Try tries[2];
    const auto receipt = [&](int pc) {
        // The PC's number is captured by value, because the outer lambda has returned, and its
        // parameter is gone, by the time the thread runs this.
        return [&, pc](Connection &c) {
            if (entry) {
                const ReceiptSave s = saveBillReceipt(*entry, &c);
                tries[pc] = {s.rectno, s.outcome};
            } else {
                const CounterSave s = saveCounterReceipt(counter, &c);
                tries[pc] = {s.number, s.outcome};
            }
        };
    };
    together(receipt(0), receipt(1));
    int saved = 0;
    for (int pc = 0; pc < 2; ++pc) {
        const bool done = !tries[pc].rectno.isEmpty();
        m_trail << QStringLiteral("PC%1 at once: %2 receipt %3 against %4 %5")
                       .arg(pc + 1)
                       .arg(entry ? "bill's" : "counter")
                       .arg(owed, 0, 'f', 2)
                       .arg(b.no, outcomeText(done, noticeTexts(tries[pc].outcome)));
        if (!done) continue;
        ++saved;
        // Every receipt the program saved goes into the model, even a second one, so that the
        // model keeps to the database and the fault is told after the loop.
        model::Receipt taken{tries[pc].rectno, b.no, b.party, owed, model::kCash, when, false};
        taken.counter = !entry;
        m_shop.receive(taken);
        issue(QStringLiteral("REC"), tries[pc].rectno);
        m_touched = tries[pc].rectno;
    }
    // Two saved would pay the bill twice, and none saved would leave a proper payment refused;
    // both are faults.
    if (saved != 1)
        return QStringList{
            QStringLiteral("two receipts at once of the %1 bill %2 owes: %3 saved, the shop's rules say one")
                .arg(owed, 0, 'f', 2)
                .arg(b.no)
                .arg(saved)};
    return QStringList{};
}

} // namespace drav::test
