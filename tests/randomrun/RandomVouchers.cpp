/*
 * Posts vouchers and later payments of credit bills through the program's own saves, takes some of
 * them back, and books the same on the model. The draws are narrowed beforehand to what the shop
 * accepts, so a refusal is itself the fault here and leaves the model unchanged. A voucher's code
 * comes from the save's result, and the later deletion and the final checks find the voucher by
 * it. Balance payments are kept among the model's receipts under a flag of their own, because the
 * program stores them apart from ordinary receipts.
 */
#include "RandomShop.h"

#include "accounts/receipts/BalancePayments.h"
#include "accounts/vouchers/CashBankVoucher.h"
#include "accounts/vouchers/DrCrNote.h"
#include "accounts/vouchers/JournalVoucher.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/VoucherCode.h"
#include "support/OutcomeTexts.h"

namespace drav::test {

namespace {

JournalLine line(const char *side, const QString &acode, double amt)
{
    JournalLine l;
    l.line.drCr = QString::fromLatin1(side);
    l.line.acode = acode;
    l.line.amt = amt;
    return l;
}

bool isNote(TxCode tc)
{
    return tc == TxCode::CreditNote || tc == TxCode::DebitNote;
}

} // namespace

void RandomShop::addVoucherDrivers()
{
    const std::pair<TxCode, int> kinds[] = {{TxCode::Journal, 5},     {TxCode::CashReceipt, 3},
                                            {TxCode::CashPayment, 3}, {TxCode::BankReceipt, 2},
                                            {TxCode::BankPayment, 2}, {TxCode::CreditNote, 2},
                                            {TxCode::DebitNote, 2}};
    // A deletion gets half its save's share, rounded down but at least one: a journal's 5 gives 2,
    // a share of 3 or 2 gives 1. The closures copy `tc`, as they run long after the loop is over.
    for (const auto &[tc, share] : kinds) {
        const QString code = txCodeText(tc) + QLatin1Char(' ');
        m_drivers.insert(code + QStringLiteral("save"), {share, [this, tc] { return postVoucher(tc); }});
        m_drivers.insert(code + QStringLiteral("delete"),
                         {std::max(1, share / 2), [this, tc] { return deleteVoucher(tc); }});
    }
    m_drivers.insert(QStringLiteral("MP balance payment"), {4, [this] { return balancePayment(); }});
    m_drivers.insert(QStringLiteral("MP balance payment cancel"),
                     {1, [this] { return cancelBalancePayment(); }});
}

// A voucher of two lines through the window's own save: a journal between two ledgers; a cash or bank
// voucher of a party against the cash or the bank; a note of a party against sales or purchases.
std::optional<QStringList> RandomShop::postVoucher(TxCode tc)
{
    QStringList ledgers = m_shop.ledgers.keys();
    const bool bank = tc == TxCode::BankReceipt || tc == TxCode::BankPayment;
    const QString own = bank ? QStringLiteral("BANK") : model::kCash;
    // Without its own ledger in the list a voucher can't have the cash or the bank on both sides.
    // For a journal the own ledger is the cash, so journals leave the cash alone.
    ledgers.removeAll(own);
    // Taken out of the list, so that a journal's credit below falls on another ledger. At least
    // one more must be left for that draw.
    const QString party = ledgers.takeAt(int(m_rnd.bounded(ledgers.size())));
    const double amt = amount(1, 500);
    const QDateTime when = tick();
    model::Journal j{.tc = txCodeText(tc), .amount = amt};
    VoucherSave r;
    switch (tc) {
    case TxCode::Journal: {
        j.debit = party;
        j.credit = ledgers[int(m_rnd.bounded(ledgers.size()))];
        JournalDraft d;
        d.tc = tc;
        d.date = when.date();
        d.vcode = newVoucherCode(d.tc, d.date, &conn()).code;
        d.narration = QStringLiteral("random run");
        // Both lines carry the same amount, which compareVouchers relies on.
        d.lines = {line("D", j.debit, amt), line("C", j.credit, amt)};
        r = saveJournal(d, d.date, &conn());
        break;
    }
    case TxCode::CreditNote:
    case TxCode::DebitNote: {
        const bool credit = tc == TxCode::CreditNote;
        NoteDraft d;
        d.tc = tc;
        d.number = nextNoteNumber(tc, &conn());
        // The first note's number is typed by the clerk: the window proposes none.
        d.numberTyped = d.number.isEmpty();
        if (d.numberTyped) d.number = txCodeText(tc) + QStringLiteral("0001");
        d.date = when.date();
        // The party may have been drawn as the very ledger the note is booked against. Freight
        // stands in for sales and for purchases, whichever note it is, so the two sides differ.
        d.party = party == model::kSales || party == model::kPurchases ? model::kFreight : party;
        d.noteAccount = credit ? model::kSales : model::kPurchases;
        d.amount = amt;
        d.narration = QStringLiteral("random run");
        // A credit note owes the party: the note account is debited.
        j.debit = credit ? d.noteAccount : d.party;
        j.credit = credit ? d.party : d.noteAccount;
        r = saveNote(d, &conn());
        // Kept because a note is deleted by its number, where the other vouchers are deleted by
        // their code.
        j.number = r.number;
        break;
    }
    // The four cash and bank vouchers. The draft holds only the party's line and names the other
    // side as its account, while the model is given both: a cash receipt of 100 from CUS1 has one
    // line, C CUS1 100, and the model debits the cash and credits CUS1.
    default: {
        const bool receipt = tc == TxCode::CashReceipt || tc == TxCode::BankReceipt;
        CashBankDraft d;
        d.bank = bank;
        d.receipt = receipt;
        d.date = when.date();
        d.vcode = newVoucherCode(tc, d.date, &conn()).code;
        d.account = own;
        d.narration = QStringLiteral("random run");
        d.lines = {line(receipt ? "C" : "D", party, amt)};
        j.debit = receipt ? own : party;
        j.credit = receipt ? party : own;
        r = saveCashBank(d, d.date, &conn());
        break;
    }
    }
    const QString what = QStringLiteral("%1 %2 D %3 C %4 %5")
                             .arg(j.tc, r.vcode.value_or(QString()), j.debit, j.credit)
                             .arg(amt, 0, 'f', 2);
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(bool(r.vcode), noticeTexts(r.outcome));
    if (!r.vcode)
        return QStringList{QStringLiteral("%1: %2, the shop's rules say saved")
                               .arg(what, outcomeText(false, noticeTexts(r.outcome)))};
    j.vcode = *r.vcode;
    m_shop.post(j);
    return QStringList{};
}

std::optional<QStringList> RandomShop::deleteVoucher(TxCode tc)
{
    QStringList keys;
    for (auto it = m_shop.journals.cbegin(); it != m_shop.journals.cend(); ++it)
        if (it->tc == txCodeText(tc)) keys << it.key();
    if (keys.isEmpty()) return std::nullopt;
    const QString key = keys[int(m_rnd.bounded(keys.size()))];
    const model::Journal j = m_shop.journals.value(key);
    const QDate today = m_clock.date();
    // The deletion needs the voucher's date, which postVoucher did not note on the journal. The
    // voucher has several rows, and `min` makes one date of them.
    SqlResult q = conn().run(QStringLiteral("select min(vdate) from accounts where vcode = ? and tc = ?"),
                             {j.vcode, j.tc});
    const QDate date = q.next() ? toDateTime(q.value(0)).date() : today;
    // Ends the read before the deletion writes on the same connection.
    q.finish();
    const Outcome r = isNote(tc) ? deleteNote(j.number, tc, date, &conn())
                                 : drav::deleteJournal(j.vcode, tc, date, today, &conn());
    const QString what = QStringLiteral("delete %1 %2").arg(j.tc, j.vcode);
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.done, noticeTexts(r));
    if (!r.done)
        return QStringList{QStringLiteral("%1: %2, the shop's rules say deleted")
                               .arg(what, outcomeText(false, noticeTexts(r)))};
    m_shop.removeJournal(key);
    return QStringList{};
}

// A credit bill's balance paid later, in full or in part, into the cash.
std::optional<QStringList> RandomShop::balancePayment()
{
    // At least 0.01 must be owing, the smallest amount the payment below can take.
    const std::optional<QString> key = pick({model::Kind::Sale}, true, [this](const model::Bill &b) {
        return !b.cash && m_shop.owed(b) >= 0.01;
    });
    if (!key) return std::nullopt;
    const model::Bill b = m_shop.bills.value(*key);
    const double owed = m_shop.owed(b);
    // One payment in three settles the bill. Otherwise 150.00 owing at a drawn 0.35 gives 52.50,
    // and 0.01 at 0.2 would round to nothing and is raised to 0.01.
    const double paid =
        m_rnd.bounded(3) == 0 ? owed : std::max(0.01, std::round(owed * amount(0.2, 0.9) * 100) / 100);
    const QDateTime when = tick();
    BalancePaymentEntry e;
    e.date = when;
    e.ledger = model::kCash;
    e.amount = paid;
    e.patientCode = b.counterPatient;
    e.lines = {{b.no, paid}};
    const BalancePaymentSave r = saveBalancePayment(e, &conn());
    const QString what = QStringLiteral("balance payment %1 %2 against %3 owing %4")
                             .arg(r.code)
                             .arg(paid, 0, 'f', 2)
                             .arg(b.no)
                             .arg(owed, 0, 'f', 2);
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(!r.code.isEmpty(), noticeTexts(r.outcome));
    if (r.code.isEmpty())
        return QStringList{QStringLiteral("%1: %2, the shop's rules say saved")
                               .arg(what, outcomeText(false, noticeTexts(r.outcome)))};
    model::Receipt paidIn{r.code, b.no, b.party, paid, model::kCash, when, false};
    // Set before the receipt is booked: compareReceived and finalChecks leave flagged receipts
    // out, since they read the tables of ordinary receipts.
    paidIn.balancePayment = true;
    m_shop.receive(paidIn);
    // Noted only after a save that gave a code, so compareSeries looks for gaps among numbers
    // really used.
    issue(QStringLiteral("MP"), r.code);
    return QStringList{};
}

std::optional<QStringList> RandomShop::cancelBalancePayment()
{
    QStringList live;
    for (const model::Receipt &r : std::as_const(m_shop.receipts))
        if (!r.cancelled && r.balancePayment) live << r.rectno;
    if (live.isEmpty()) return std::nullopt;
    const QString vcode = live[int(m_rnd.bounded(live.size()))];
    // The member function of the same name hides the program's, so the namespace has to be written
    // out.
    const Outcome r = drav::cancelBalancePayment(vcode, TxCode::BalancePayment, &conn());
    const QString what = QStringLiteral("cancel balance payment %1").arg(vcode);
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.done, noticeTexts(r));
    if (!r.done)
        return QStringList{QStringLiteral("%1: %2, the shop's rules say cancelled")
                               .arg(what, outcomeText(false, noticeTexts(r)))};
    m_shop.cancelReceipt(vcode);
    return QStringList{};
}

} // namespace drav::test
