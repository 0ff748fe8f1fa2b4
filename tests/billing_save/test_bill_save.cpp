#include "SaveFixture.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "billing/salebill/CounterPatient.h"
#include "billing/salebill/SaleBillCommands.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillNumber.h"
#include "core/Utility.h"
#include "core/db/RowWriter.h"
#include "support/OutcomeTexts.h"
#include "support/SaleSaveShown.h"

#include <QSet>
#include <functional>
#include <future>
#include <thread>

using namespace drav;
using namespace drav::test;

namespace {

class BillSave : public SaveTest {};

// The bill's "DISC" head entered as a percentage, with the amount the totals gave it.
TotalsHead percentDisc(double percent, double amount)
{
    TotalsHead disc;
    disc.code = QStringLiteral("DISC");
    disc.type = QStringLiteral("N");
    disc.drCr = QStringLiteral("D");
    disc.percent = true;
    disc.percentValue = percent;
    disc.amount = amount;
    return disc;
}

} // namespace

// The proposal's rule over its two reads (the highest number of the series, whether a number is saved): a
// next number that another computer saved between them is stepped past, never told as a series used up; a
// number taken while the highest stayed the same, and a used-up series, are refused as before.
TEST(NextFreeBillNo, StepsPastANumberSavedMeanwhileAndRefusesOnlyWhatIsUsedUp)
{
    const struct {
        const char *what;
        QStringList highest; // what each read of the highest gives, the last one from then on
        QStringList saved;
        const char *proposed; // null: refused
    } cases[] = {
        {"the first of its series", {""}, {}, "CS00001"},
        {"the next after the highest", {"CS00007"}, {}, "CS00008"},
        {"saved from another computer between the reads", {"CS00007", "CS00008"}, {"CS00008"}, "CS00009"},
        {"two saved meanwhile, one after the other",
         {"CS00007", "CS00008", "CS00009"},
         {"CS00008", "CS00009"},
         "CS00010"},
        {"taken while the highest stayed", {"CS00007"}, {"CS00008"}, nullptr},
        {"a series used up", {"CS99999"}, {}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int read = 0;
        const BillNoProposal p = nextFreeBillNo(
            QStringLiteral("CS"), [&] { return c.highest.at(std::min(read++, int(c.highest.size()) - 1)); },
            [&](const QString &no) { return c.saved.contains(no); });
        EXPECT_EQ(p.refused, c.proposed == nullptr);
        EXPECT_EQ(p.billNo, c.proposed ? QString::fromLatin1(c.proposed) : QString());
    }
}

// A new sale writes its row, its item rows with their stock, its heads and a balanced voucher.
TEST_P(BillSave, ANewSaleWritesEverythingOnce)
{
    SaleBillDraft b = bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 30},
                                                  {QStringLiteral("B2"), QStringLiteral("B1"), 3, 20}});
    // A grid row without an item code is neither counted nor saved.
    b.lines << BillItemRow{};
    const BillSaveResult r = saveSaleBillShown(b);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.billNo, QStringLiteral("S1"));

    const auto rows =
        rowsOf(QStringLiteral("select tc, ri, billusername, ramt, billtype, hospsale, date from bill"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("tc").toString().trimmed(), QStringLiteral("SA"));
    EXPECT_EQ(rows[0].value("ri").toString().trimmed(), QStringLiteral("I"));
    EXPECT_EQ(rows[0].value("billusername").toString().trimmed(), QStringLiteral("ANIL"));
    EXPECT_EQ(rows[0].value("billtype").toString().trimmed(), QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(rows[0].value("ramt").toDouble(), 120);
    // The bill's time keeps its seconds.
    EXPECT_EQ(toDateTime(rows[0].value("date")).time().second(), 45);
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno = 'S1' and tc = 'SA'")), 2);
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 8);
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("B2")), 7);
    EXPECT_EQ(voucherLines(QStringLiteral("S1")), (QStringList{"PARTY D 120", "SALES C 120"}));
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("PARTY")), 120);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("SALES")), -120);
    // The sales-tax heads stand in for the form's (none here).
    EXPECT_EQ(count(QStringLiteral("billhd"), QStringLiteral("billno = 'S1' and hcode in ('STAX', 'aform')")),
              2);
}

// Cash, credit and return bills keep their quantity total through an edit; cancelled, the bill keeps it
// only in its copy of the former figures, and its discount is zeroed with the other amounts.
TEST_P(BillSave, TheQuantityTotalIsKeptAndACancelZeroesTheDiscount)
{
    struct Kind {
        const char *billNo;
        TxCode tc;
        PayChoice pay;
    };
    for (const Kind &k :
         {Kind{"S1", TxCode::Sale, PayChoice::Cash}, Kind{"S2", TxCode::Sale, PayChoice::Credit},
          Kind{"R1", TxCode::SaleReturn, PayChoice::Cash}}) {
        SCOPED_TRACE(k.billNo);
        const QString no = QString::fromLatin1(k.billNo);
        const QString tc = txCodeText(k.tc);
        SaleBillDraft b = bill(no,
                               {{QStringLiteral("A1"), QStringLiteral("B1"), 2.5, 20},
                                {QStringLiteral("B2"), QStringLiteral("B1"), 3, 10}},
                               k.tc);
        b.payChoice = k.pay;
        b.heads << percentDisc(10, 8);
        b.amountAfterDiscount = b.net = 72;
        ASSERT_TRUE(saveSaleBillShown(b).saved);
        EXPECT_DOUBLE_EQ(
            scalar(QStringLiteral("select totqty from bill where billno = ? and tc = ?"), {no, tc}), 5.5);
        b.newBill = false;
        b.lines[1].qty = 1.5;
        b.lines[1].amt = 15;
        ASSERT_TRUE(saveSaleBillShown(b).saved);
        EXPECT_DOUBLE_EQ(
            scalar(QStringLiteral("select totqty from bill where billno = ? and tc = ?"), {no, tc}), 4);
        ASSERT_EQ(cancelBill({no, tc}, QStringLiteral("wrong patient"), &conn()).result,
                  CancelOutcome::Cancelled);
        const auto rows =
            rowsOf(QStringLiteral("select totqty, orgtotqty, discamt from bill where billno = ? and tc = ?"),
                   {no, tc});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_DOUBLE_EQ(toNumber(rows[0].value("totqty")), 0);
        EXPECT_DOUBLE_EQ(toNumber(rows[0].value("orgtotqty")), 4);
        EXPECT_DOUBLE_EQ(toNumber(rows[0].value("discamt")), 0);
    }
}

// Saving an edited bill twice: one voucher set under its code, history versions 1 and 1.1, and the stock
// of the new quantities only.
TEST_P(BillSave, AnEditedBillReplacesWhatItHadWritten)
{
    SaleBillDraft b = bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 30}});
    ASSERT_TRUE(saveSaleBillShown(b).saved);
    const QString vcode =
        scalar(QStringLiteral("select count(distinct vcode) from accounts")) == 1
            ? rowsOf(QStringLiteral("select vcode from accounts"))[0].value("vcode").toString()
            : QString();
    for (double qty : {4.0, 5.0}) {
        SaleBillDraft e = bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), qty, 30}});
        e.newBill = false;
        ASSERT_TRUE(saveSaleBillShown(e).saved);
    }
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 5);
    EXPECT_EQ(voucherLines(QStringLiteral("S1")), (QStringList{"PARTY D 150", "SALES C 150"}));
    EXPECT_EQ(rowsOf(QStringLiteral("select distinct vcode from accounts"))[0].value("vcode").toString(),
              vcode);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("PARTY")), 150);
    QStringList versions;
    for (const QVariantMap &m :
         rowsOf(QStringLiteral("select ver from Manulbill_Trigger_History order by ver")))
        versions << QString::number(m.value("ver").toDouble());
    EXPECT_EQ(versions, (QStringList{"1", "1.1"}));
    EXPECT_EQ(count(QStringLiteral("bill")), 1);
}

// A voucher the posting refuses fails the whole save: nothing of the bill stays, the counter is back where
// it was and the drawn number is cleared.
TEST_P(BillSave, ARefusedVoucherLeavesNothing)
{
    setTun(QStringLiteral("syusecontr"), QStringLiteral("Y"));
    const QString before = counterValue(QStringLiteral("CAS"));
    SaleBillDraft b = bill(QString(), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 30}});
    b.saleAccount = QStringLiteral("nosale");
    prompt.expectMessage(QStringLiteral("The ledger code NOSALE  does not exist in ledgers"));
    prompt.expectMessage(QStringLiteral("Error in voucher posting"));
    EXPECT_FALSE(saveSaleBillShown(b).saved);
    for (const char *table : {"bill", "billtr", "billhd", "accounts"})
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("tc = 'SA'")), 0) << table;
    EXPECT_EQ(counterValue(QStringLiteral("CAS")), before);
    EXPECT_TRUE(b.billNo.isEmpty());
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 10);
}

// In counter mode a new bill with a blank number draws from the counter of its code and kind; a typed number
// is kept and no counter moves.
TEST_P(BillSave, NumbersComeFromTheCounterOfTheBillsKind)
{
    setTun(QStringLiteral("syusecontr"), QStringLiteral("Y"));
    struct Case {
        TxCode tc;
        PayChoice choice;
        bool saleSeries;
        QString counter;
    };
    const QList<Case> cases{{TxCode::Sale, PayChoice::Cash, false, "CAS"},
                            {TxCode::Sale, PayChoice::Credit, false, "CRS"},
                            {TxCode::SaleReturn, PayChoice::Cash, false, "SRT"},
                            {TxCode::SaleReturn, PayChoice::Credit, false, "SRX"},
                            {TxCode::SaleReturn, PayChoice::Credit, true, "CRS"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.counter.toStdString());
        setTun(QStringLiteral("sysrusesbsr"), c.saleSeries ? QStringLiteral("Y") : QStringLiteral("N"));
        SaleBillDraft b = bill(QString(), {{QStringLiteral("C3"), QStringLiteral("B1"), 1, 10}}, c.tc);
        b.payChoice = c.choice;
        const BillSaveResult r = saveSaleBillShown(b);
        ASSERT_TRUE(r.saved);
        EXPECT_EQ(r.billNo, counterValue(c.counter));
    }
    const QString cas = counterValue(QStringLiteral("CAS"));
    SaleBillDraft typed = bill(QStringLiteral("T9"), {{QStringLiteral("C3"), QStringLiteral("B1"), 1, 10}});
    EXPECT_EQ(saveSaleBillShown(typed).billNo, QStringLiteral("T9"));
    EXPECT_EQ(counterValue(QStringLiteral("CAS")), cas);
}

// A new bill's shown number is kept while free; one another PC saved meanwhile moves to the next free number
// of the series: unasked when it was the form's proposal, told after the commit when the clerk typed it. A
// failed save puts the shown number back.
TEST_P(BillSave, ATakenNumberMovesToTheNextFreeOneOfTheSeries)
{
    const auto sale = [this](const char *no) {
        return bill(QString::fromLatin1(no), {{QStringLiteral("C3"), QStringLiteral("B1"), 1, 10}});
    };
    SaleBillDraft first = sale("AB00001");
    const BillSaveResult kept = saveSaleBillShown(first, nullptr, QStringLiteral("AB"));
    ASSERT_TRUE(kept.saved);
    EXPECT_EQ(kept.billNo, QStringLiteral("AB00001"));

    struct Case {
        bool typed;
        const char *saved;
        const char *told; // nullptr: no box at all (the scripted prompt fails on any)
    };
    for (const Case &c :
         {Case{false, "AB00002", nullptr},
          Case{
              true, "AB00003",
              "Bill No. AB00001 was saved from another computer meanwhile; this bill is saved as AB00003"}}) {
        SCOPED_TRACE(c.typed);
        SaleBillDraft second = sale("AB00001");
        second.billNoTyped = c.typed;
        if (c.told) prompt.expectMessage(QString::fromLatin1(c.told));
        const BillSaveResult moved = saveSaleBillShown(second, nullptr, QStringLiteral("AB"));
        EXPECT_TRUE(prompt.allAnswered());
        ASSERT_TRUE(moved.saved);
        EXPECT_EQ(moved.billNo, QString::fromLatin1(c.saved));
        EXPECT_EQ(second.billNo, QString::fromLatin1(c.saved));
        EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno = ? and tc = 'SA'"),
                        {QString::fromLatin1(c.saved)}),
                  1);
    }

    // The move is not told when the save then fails, and the form keeps what it showed.
    SaleBillDraft failing = sale("AB00001");
    failing.billNoTyped = true;
    failing.saleAccount = QStringLiteral("nosale");
    prompt.expectMessage(QStringLiteral("The ledger code NOSALE  does not exist in ledgers"));
    prompt.expectMessage(QStringLiteral("Error in voucher posting"));
    EXPECT_FALSE(saveSaleBillShown(failing, nullptr, QStringLiteral("AB")).saved);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(failing.billNo, QStringLiteral("AB00001"));
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = 'AB00004'")), 0);

    // A series that is used up is refused, never wrapped.
    SaleBillDraft last = sale("ZZ99999");
    ASSERT_TRUE(saveSaleBillShown(last, nullptr, QStringLiteral("ZZ")).saved);
    SaleBillDraft over = sale("ZZ99999");
    prompt.expectMessage(QStringLiteral("Sorry No unique Billno can be generated. Plase set the series"));
    EXPECT_FALSE(saveSaleBillShown(over, nullptr, QStringLiteral("ZZ")).saved);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno like 'ZZ%'")), 1);
}

// Two counters propose the same number; the first saves it, selling 8 of the batch's 10. The second's bill
// of 5 under that proposal is judged with the first bill's rows in the stock (a new bill has no rows of its
// own to leave out), so it is refused and the batch keeps its 2.
TEST_P(BillSave, AProposalAnotherCounterSavedIsJudgedWithThatBillInTheStock)
{
    setTun(QStringLiteral("syisqtbal"), QStringLiteral("Y"));
    setTun(QStringLiteral("sysbatvalid"), QStringLiteral("N"));
    auto other = openSecond();
    SaleBillDraft first =
        bill(QStringLiteral("AB00001"), {{QStringLiteral("A1"), QStringLiteral("B1"), 8, 10}});
    ASSERT_TRUE(saveSaleBillShown(first, other.get(), QStringLiteral("AB")).saved);
    SaleBillDraft second =
        bill(QStringLiteral("AB00001"), {{QStringLiteral("A1"), QStringLiteral("B1"), 5, 10}});
    prompt.expectMessage(QStringLiteral("Sale Invoice cannot be saved for 5 in the Item A1"));
    EXPECT_FALSE(saveSaleBillShown(second, nullptr, QStringLiteral("AB")).saved);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(second.billNo, QStringLiteral("AB00001"));
    EXPECT_EQ(count(QStringLiteral("bill")), 1);
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), 2);
}

// Three counters, each on its own connection, sell 30 bills of one series, every one under the number its
// counter proposed when the bill began: the counters propose alike and save in turn, so most proposals are
// taken by then. No save stops on a box (the scripted prompt fails on any), the 30 numbers differ, and each
// counter's bill shows the number it was saved under.
TEST_P(BillSave, ThreeCountersSaveProposedNumbersWithoutABox)
{
    std::vector<std::unique_ptr<Connection>> counters;
    for (int i = 0; i < 3; ++i)
        counters.push_back(openSecond());
    const QStringList items{QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")};
    QStringList saved;
    int moved = 0;
    for (int round = 0; round < 10; ++round) {
        std::vector<SaleBillDraft> bills;
        for (const auto &c : counters) {
            const BillNoProposal p = proposeBillNo(*c, TxCode::Sale, QStringLiteral("AB"));
            ASSERT_FALSE(p.refused);
            bills.push_back(bill(p.billNo, {{items[int(bills.size())], QStringLiteral("B1"), 1, 10}}));
        }
        for (std::size_t i = 0; i < counters.size(); ++i) {
            const QString proposed = bills[i].billNo;
            const BillSaveResult r = saveSaleBillShown(bills[i], counters[i].get(), QStringLiteral("AB"));
            ASSERT_TRUE(r.saved) << proposed.toStdString();
            EXPECT_EQ(bills[i].billNo, r.billNo);
            if (r.billNo != proposed) ++moved;
            saved << r.billNo;
        }
    }
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(moved, 20);
    EXPECT_EQ(QSet<QString>(saved.begin(), saved.end()).size(), 30);
    EXPECT_EQ(saved.last(), QStringLiteral("AB00030"));
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("tc = 'SA' and billno like 'AB%'")), 30);
    // Each bill's postings and stock are under the number it was saved as.
    EXPECT_EQ(
        count(QStringLiteral("accounts"), QStringLiteral("tc = 'SA' and billno not in (select billno from "
                                                         "bill where tc = 'SA')")),
        0);
    for (const QString &item : items)
        EXPECT_DOUBLE_EQ(itemBalance(item), 0) << item.toStdString();
}

// A number its counter finds on a saved document (typed by hand, imported) is passed over: the save takes
// the next free one and the counter stands there, so the number met is not met again by every later save.
TEST_P(BillSave, ACounterNumberAlreadyTakenIsPassedOver)
{
    struct Case {
        const char *what;
        std::function<SaleBillDraft()> prepare;
        QString counter;
        QString expected;
        std::function<QString(const BillSaveResult &)> drawn;
    };
    const QList<Case> cases{
        {"bill number",
         [this] {
             setTun(QStringLiteral("syusecontr"), QStringLiteral("Y"));
             // Typed by hand, so the counter did not move past it.
             SaleBillDraft typed =
                 bill(QStringLiteral("CA0000001"), {{QStringLiteral("C3"), QStringLiteral("B1"), 1, 10}});
             EXPECT_TRUE(saveSaleBill(typed).saved);
             return bill(QString(), {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 10}});
         },
         QStringLiteral("CAS"), QStringLiteral("CA0000002"),
         [](const BillSaveResult &r) { return r.billNo; }},
        {"receipt number",
         [this] {
             setTun(QStringLiteral("sysGenRptS"), QStringLiteral("Y"));
             conn().execute(
                 QStringLiteral("insert into drav_Payment (rectno, paymode) values ('REC000001', 'C')"));
             SaleBillDraft b =
                 bill(QStringLiteral("S9"), {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 10}});
             b.creditTwin = true;
             return b;
         },
         QStringLiteral("REC"), QStringLiteral("REC000002"),
         [](const BillSaveResult &r) { return r.receiptNo; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SaleBillDraft b = c.prepare();
        const double bills = scalar(QStringLiteral("select count(*) from bill"));
        const BillSaveResult saved = saveSaleBill(b);
        ASSERT_TRUE(saved.saved) << noticeTexts(saved.outcome).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(c.drawn(saved), c.expected);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill")), bills + 1);
        SqlResult counter =
            conn().run(QStringLiteral("select cvalue from ccounter where code = ?"), {c.counter});
        ASSERT_TRUE(counter.next());
        EXPECT_EQ(toText(counter.value(0)).trimmed(), c.expected);
    }
    EXPECT_TRUE(prompt.shown().isEmpty());
}

// A part payment by Bank on a credit bill is one receipt, and the party is credited once.
TEST_P(BillSave, APartPaymentIsOneReceipt)
{
    setTun(QStringLiteral("syspartpay"), QStringLiteral("Y"));
    setTun(QStringLiteral("syspayallw"), QStringLiteral("Y"));
    SaleBillDraft b = bill(QStringLiteral("S5"), {{QStringLiteral("A1"), QStringLiteral("B1"), 5, 200}});
    b.payChoice = PayChoice::Credit;
    b.partPayment = 500;
    b.partPayMode = PartPayMode::Bank;
    prompt.expectMessage(QStringLiteral("Receipt No REC000001 saved "));
    const BillSaveResult r = saveSaleBillShown(b);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.receiptNo, QStringLiteral("REC000001"));
    const auto pay = rowsOf(QStringLiteral("select paymode, ptype, amt from drav_Payment"));
    ASSERT_EQ(pay.size(), 1);
    EXPECT_EQ(pay[0].value("paymode").toString().trimmed(), QStringLiteral("B"));
    EXPECT_EQ(pay[0].value("ptype").toString().trimmed(), QStringLiteral("PA"));
    EXPECT_DOUBLE_EQ(pay[0].value("amt").toDouble(), 500);
    EXPECT_EQ(count(QStringLiteral("paymenttr"), QStringLiteral("billno = 'S5' and amount = 500")), 1);
    EXPECT_EQ(voucherLines(QStringLiteral("S5")), (QStringList{"PARTY D 1000", "SALES C 1000"}));
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("PARTY")), 500);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("BANK")), 500);

    // Without bill-by-bill payment no receipt is made and the bill's voucher carries the payment.
    setTun(QStringLiteral("syspayallw"), QStringLiteral("N"));
    SaleBillDraft c = bill(QStringLiteral("S6"), {{QStringLiteral("B2"), QStringLiteral("B1"), 1, 100}});
    c.payChoice = PayChoice::Credit;
    c.partPayment = 40;
    c.partPayMode = PartPayMode::Cash;
    ASSERT_TRUE(saveSaleBillShown(c).saved);
    EXPECT_EQ(count(QStringLiteral("drav_Payment")), 1);
    EXPECT_EQ(voucherLines(QStringLiteral("S6")),
              (QStringList{"CASH D 40", "PARTY C 40", "PARTY D 100", "SALES C 100"}));
}

// An edit keeps the bill's part payment where the new bill put it: on the voucher when no receipt was made
// (a later receipt was on file), on the receipt when one was. Saving the bill unchanged changes no balance.
TEST_P(BillSave, AnEditKeepsThePartPaymentWhereItWas)
{
    setTun(QStringLiteral("syspartpay"), QStringLiteral("Y"));
    setTun(QStringLiteral("syspayallw"), QStringLiteral("Y"));
    struct PartCase {
        const char *billNo;
        bool laterReceipt;
        QStringList voucher;
    };
    const PartCase cases[] = {
        {"S7", true, {"BANK D 120", "PARTY C 120", "PARTY D 300", "SALES C 300"}},
        {"S8", false, {"PARTY D 300", "SALES C 300"}},
    };
    for (const PartCase &c : cases) {
        const QString no = QString::fromLatin1(c.billNo);
        conn().execute(QStringLiteral("delete from drav_Payment where rectno = 'LATER'"));
        if (c.laterReceipt) {
            UpdateCollection later;
            addUpdCol(later, QStringLiteral("rectno"), QStringLiteral("LATER"));
            addUpdCol(later, QStringLiteral("paymode"), QStringLiteral("C"));
            addUpdCol(later, QStringLiteral("ptype"), QStringLiteral("PA"));
            addUpdCol(later, QStringLiteral("amt"), 10);
            addUpdCol(later, QStringLiteral("paydate"), QDateTime(QDate(2024, 4, 20), QTime(9, 0)));
            writeTableRow(QStringLiteral("drav_Payment"), WriteMode::Insert, later);
            prompt.expectMessage(QStringLiteral("Following receipts are in date greater"));
        } else {
            prompt.expectMessage(QStringLiteral("saved"));
        }
        SaleBillDraft b = bill(no, {{QStringLiteral("A1"), QStringLiteral("B1"), 3, 100}});
        b.payChoice = PayChoice::Credit;
        b.partPayment = 120;
        b.partPayMode = PartPayMode::Bank;
        ASSERT_TRUE(saveSaleBillShown(b).saved) << c.billNo;
        EXPECT_EQ(voucherLines(no), c.voucher) << c.billNo << " new";
        const double party = ledgerBalance(QStringLiteral("PARTY"));
        const double bank = ledgerBalance(QStringLiteral("BANK"));
        b.newBill = false;
        ASSERT_TRUE(saveSaleBillShown(b).saved) << c.billNo;
        EXPECT_EQ(voucherLines(no), c.voucher) << c.billNo << " edited";
        EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("PARTY")), party) << c.billNo;
        EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("BANK")), bank) << c.billNo;
    }
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("BANK")), 240);
    EXPECT_EQ(count(QStringLiteral("paymenttr")), 1);
}

// The credit form's cash sale gets its receipt once, when it is new: saving the edited bill again writes
// no second receipt and takes no second sum into cash.
TEST_P(BillSave, TheCashSaleReceiptIsWrittenOnce)
{
    setTun(QStringLiteral("sysGenRptS"), QStringLiteral("Y"));
    SaleBillDraft b = bill(QStringLiteral("S9"), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 100}});
    b.creditTwin = true;
    prompt.expectMessage(QStringLiteral("Receipt No REC000001 saved "));
    const BillSaveResult r = saveSaleBillShown(b);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.receiptNo, QStringLiteral("REC000001"));
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("CASH")), 200);
    b.newBill = false;
    for (int save = 0; save < 2; ++save) {
        const BillSaveResult e = saveSaleBillShown(b);
        ASSERT_TRUE(e.saved);
        EXPECT_TRUE(e.receiptNo.isEmpty());
    }
    EXPECT_EQ(count(QStringLiteral("drav_Payment")), 1);
    EXPECT_EQ(count(QStringLiteral("paymenttr")), 1);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("CASH")), 200);
}

// Counter patients: the first code, the code after the greatest, a typed code kept as it is, and no
// patient at all while the box is hidden (on either form).
TEST_P(BillSave, CounterPatientCodes)
{
    const auto save = [&](const QString &no, bool shown, const QString &code, bool twin = false) {
        SaleBillDraft b = bill(no, {{QStringLiteral("C3"), QStringLiteral("B1"), 1, 10}});
        b.counterPatientShown = shown;
        b.counterPatientCode = code;
        b.creditTwin = twin;
        b.sex = QStringLiteral("Female");
        b.age = 31;
        EXPECT_TRUE(settleCounterPatient(b).done);
        return saveSaleBillShown(b).patientCode;
    };
    EXPECT_EQ(save(QStringLiteral("S1"), true, {}), QStringLiteral("P00001"));
    conn().execute(QStringLiteral("insert into Patient (code, name) values ('P00007', 'Old name')"));
    EXPECT_EQ(save(QStringLiteral("S2"), true, {}, true), QStringLiteral("P00008"));
    EXPECT_EQ(rowsOf(QStringLiteral("select sex, age from Patient where code = 'P00008'"))[0]
                  .value("sex")
                  .toString(),
              QStringLiteral("F"));
    EXPECT_EQ(save(QStringLiteral("S3"), true, QStringLiteral("P00007")), QStringLiteral("P00007"));
    EXPECT_EQ(
        rowsOf(QStringLiteral("select name from Patient where code = 'P00007'"))[0].value("name").toString(),
        QStringLiteral("Old name"));
    EXPECT_EQ(save(QStringLiteral("S4"), false, QStringLiteral("P00007"), true), QString());
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("DravPCode = 'P00008' and billno = 'S2'")), 1);

    // A blank box with a blank name is refused before anything is written.
    SaleBillDraft noName = bill(QStringLiteral("S9"), {});
    noName.counterPatientShown = true;
    noName.patientName = QStringLiteral("  ");
    const Outcome refused = settleCounterPatient(noName);
    EXPECT_FALSE(refused.done);
    ASSERT_EQ(refused.notices.size(), 1);
    EXPECT_EQ(refused.notices[0].text, QStringLiteral("Enter Patient name or select Existing Patient"));
}

// Two PCs saving bills for new patients at once draw different codes: the second waits for the first.
TEST_P(BillSave, ConcurrentPatientCodesDiffer)
{
    SaleBillDraft a = bill(QStringLiteral("S1"), {});
    a.counterPatientShown = true;
    SaleBillDraft b = a;
    auto first = openSecond();
    auto tx = std::make_unique<Transaction>(*first);
    writeCounterPatient(a, *first);
    std::promise<LockWait> probed;
    std::thread other([&] {
        auto own = openSecond();
        const LockWaitProbe waits(*own);
        probed.set_value(waits.handle());
        Transaction t(*own);
        writeCounterPatient(b, *own);
        t.commit();
    });
    EXPECT_TRUE(probed.get_future().get().waitUntilWaiting()) << "the second PC never waited for the first";
    tx->commit();
    other.join();
    EXPECT_EQ(a.counterPatientCode, QStringLiteral("P00001"));
    EXPECT_EQ(b.counterPatientCode, QStringLiteral("P00002"));
    EXPECT_EQ(count(QStringLiteral("Patient")), 2);
}

// The credit twin writes the bill's own Cash or Credit choice.
TEST_P(BillSave, TheBillTypeFollowsTheChoice)
{
    for (const auto &[no, choice, expected] :
         {std::tuple{QStringLiteral("S1"), PayChoice::Cash, QStringLiteral("C")},
          std::tuple{QStringLiteral("S2"), PayChoice::Credit, QStringLiteral("R")}}) {
        SaleBillDraft b = bill(no, {{QStringLiteral("C3"), QStringLiteral("B1"), 1, 10}});
        b.creditTwin = true;
        b.payChoice = choice;
        ASSERT_TRUE(saveSaleBillShown(b).saved);
        EXPECT_EQ(rowsOf(QStringLiteral("select billtype from bill where billno = ?"), {no})[0]
                      .value("billtype")
                      .toString()
                      .trimmed(),
                  expected);
    }
}

// Heads: an amount head with its percentage, a text head with its text, the sales-tax heads with the bill's
// RI; an edit removes a head the bill no longer has. A sale account that asks for no voucher gets none.
TEST_P(BillSave, HeadsAndTheVoucherSwitch)
{
    SaleBillDraft b = bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 50}});
    TotalsHead disc = percentDisc(10, 10);
    disc.code = QStringLiteral("disc"); // found in any case
    TotalsHead note;
    note.code = QStringLiteral("NOTE");
    note.type = QStringLiteral("C");
    b.heads = {disc, note};
    b.headTexts.insert(QStringLiteral("NOTE"), QStringLiteral("deliver today"));
    b.amountAfterDiscount = 90;
    b.net = 90;
    ASSERT_TRUE(saveSaleBillShown(b).saved);
    const auto heads =
        rowsOf(QStringLiteral("select hcode, amtval, amtp, ri, value from billhd where billno = 'S1'"));
    QStringList got;
    for (const QVariantMap &h : heads)
        got << h.value("hcode").toString().trimmed() + QLatin1Char('|') +
                   QString::number(h.value("amtval").toDouble()) + QLatin1Char('|') +
                   QString::number(h.value("amtp").toDouble()) + QLatin1Char('|') +
                   h.value("ri").toString().trimmed() + QLatin1Char('|') +
                   h.value("value").toString().trimmed();
    EXPECT_EQ(got,
              (QStringList{"DISC|10|10|I|10", "NOTE|0|0|I|deliver today", "STAX|0|0|I|0", "aform|0|0|I|"}));
    EXPECT_EQ(rowsOf(QStringLiteral("select discp, discamt from bill"))[0].value("discp").toDouble(), 10);

    SaleBillDraft e = b;
    e.newBill = false;
    e.heads = {disc};
    ASSERT_TRUE(saveSaleBillShown(e).saved);
    EXPECT_EQ(count(QStringLiteral("billhd"), QStringLiteral("billno = 'S1' and hcode = 'NOTE'")), 0);

    setTun(QStringLiteral("sylmcrvch"), QStringLiteral("Y"));
    conn().execute(QStringLiteral("update client set REQSALEV = 'n' where code = 'SALES'"));
    SaleBillDraft quiet = bill(QStringLiteral("S2"), {{QStringLiteral("B2"), QStringLiteral("B1"), 1, 10}});
    ASSERT_TRUE(saveSaleBillShown(quiet).saved);
    EXPECT_TRUE(voucherLines(QStringLiteral("S2")).isEmpty());
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno = 'S2'")), 1);
}

// Sale lines per item account under a 10 % discount rounded to whole rupees: 3 x 150.20 = 450.60 less 45
// (not 45.06) is 405.60, and the sale lines come to exactly that, so the voucher is posted.
TEST_P(BillSave, PerAccountSaleLinesTakeTheRoundedDiscount)
{
    setTun(QStringLiteral("syimsapuac"), QStringLiteral("Y"));
    SaleBillDraft b = bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 150.20},
                                                  {QStringLiteral("B2"), QStringLiteral("B1"), 1, 150.20}});
    b.lines[0].saleac = QStringLiteral("S1");
    b.lines[1].saleac = QStringLiteral("S2");
    b.heads = {percentDisc(10, 45)}; // 45.06 rounded, as the head's rounding gives it
    b.amountAfterDiscount = 405.60;
    b.net = 405.60;
    ASSERT_TRUE(saveSaleBillShown(b).saved);
    EXPECT_EQ(voucherLines(QStringLiteral("S1")), (QStringList{"PARTY D 405.6", "S1 C 270.4", "S2 C 135.2"}));
    EXPECT_EQ(scalar(QStringLiteral("select round(sum(case when drcr = 'D' then amt else -amt end) * 100, 0) "
                                    "from accounts where billno = 'S1' and tc = 'SA'")),
              0);
    EXPECT_DOUBLE_EQ(ledgerBalance(QStringLiteral("PARTY")), 405.60);
    EXPECT_NEAR(ledgerBalance(QStringLiteral("S1")) + ledgerBalance(QStringLiteral("S2")), -405.60, 0.0001);
}

DRAV_DB_TEST_KINDS(BillSave);

// The save itself shows nothing: a refusal comes back in its outcome, and a question is asked by the caller,
// who calls again with the answer; nothing is written until the answers let it go on.
TEST_P(BillSave, RefusalsAndQuestionsComeBackToTheCaller)
{
    SaleBillDraft inZu = bill(QStringLiteral("S1"), {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 30}});
    inZu.hospTrid = QStringLiteral("T7");
    const BillSaveResult refused = saveSaleBill(inZu);
    EXPECT_FALSE(refused.saved);
    EXPECT_FALSE(refused.outcome.done);
    EXPECT_FALSE(refused.outcome.asks());
    ASSERT_EQ(refused.outcome.notices.size(), 1);
    EXPECT_EQ(refused.outcome.notices[0].text, QStringLiteral("CAN'T SAVE THIS BILL AGAIN LINKED WITH ZU"));

    SaleBillDraft twice = bill(QStringLiteral("S2"), {{QStringLiteral("A1"), QStringLiteral("B1"), 1, 30},
                                                      {QStringLiteral("B2"), QStringLiteral("B1"), 1, 20},
                                                      {QStringLiteral(" a1 "), QStringLiteral("B1"), 1, 30}});
    const BillSaveResult asked = saveSaleBill(twice);
    ASSERT_TRUE(asked.outcome.asks());
    EXPECT_EQ(asked.outcome.question->text,
              QStringLiteral("Item  a1  is repeated in the Bill. Do you want to continue?"));
    EXPECT_EQ(asked.outcome.question->buttons, MsgButtons::YesNo);
    EXPECT_EQ(asked.outcome.question->defaultAnswer, Answer::No);
    EXPECT_FALSE(asked.saved);
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(count(QStringLiteral("bill")), 0);

    Answers no;
    no.give(asked.outcome.question->key, Answer::No);
    const BillSaveResult stopped = saveSaleBill(twice, nullptr, {}, no);
    EXPECT_FALSE(stopped.saved);
    EXPECT_FALSE(stopped.outcome.asks());
    EXPECT_TRUE(stopped.outcome.notices.isEmpty());
    EXPECT_EQ(count(QStringLiteral("bill")), 0);

    Answers yes;
    yes.give(asked.outcome.question->key, Answer::Yes);
    const BillSaveResult saved = saveSaleBill(twice, nullptr, {}, yes);
    EXPECT_TRUE(saved.saved);
    EXPECT_TRUE(saved.outcome.done);
    EXPECT_EQ(count(QStringLiteral("billtr"), QStringLiteral("billno = 'S2' and tc = 'SA'")), 3);
    EXPECT_TRUE(prompt.shown().isEmpty());
}
