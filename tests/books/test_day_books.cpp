/*
 * Builds the cash, bank and journal books and the daily collection from vouchers posted to a test
 * database, and compares rows, texts and balances with figures that can be worked out by hand. The
 * fixture posts one set of cash vouchers before each test, and query() asks for 5 to 15 April.
 * Tests post further lines on top, so their balances and row positions start from that set.
 * expectRows checks a book row by row, while expectClosingsMatchLedger compares it with the
 * balance the ledger gives. Two tests also plug in a global source of bill items, which a guard
 * removes when the test ends.
 */
#include "LedgerFixture.h"

#include "accounts/books/Books.h"
#include "accounts/posting/Balances.h"
#include "billing/rates/SharedBillProcs.h"
#include "core/db/Connection.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

namespace drav::test {
namespace {

// One row that a book should have. In debit and credit, -1 stands for no figure at all, while 0 is
// a figure that must be present; expectRows turns an empty value into -1 to compare them. The
// balance must be there in each row.
struct Expected {
    BookRowKind kind;
    const char *bdate;
    const char *vcode;
    double debit;
    double credit;
    double balance;
};

// Cash opens the range at 1000, gets 500 and pays 200 on 10 April, gets 300 on the 12th and pays
// 100 on the 15th, so it ends at 1500. Changing one of these vouchers shifts the figures of most
// cash book tests.
class DayBooksTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        addAccount(QStringLiteral("CASH"), QStringLiteral("Cash"), QStringLiteral("CASH"));
        addAccount(QStringLiteral("P1"), QStringLiteral("Party One"));
        addAccount(QStringLiteral("P2"), QStringLiteral("Party Two"));
        addAccount(QStringLiteral("P3"), QStringLiteral("Party Three"));
        // Before the range.
        post("CASH", "2024-04-01 10:00:00", "D", 1000, "O1", "JV");
        // The other side of the 1000 that the first opening row of the cash book shows.
        post("P1", "2024-04-01 10:00:00", "C", 1000, "O1", "JV");
        // Day 1: a receipt with one contra line and a payment with two.
        post("CASH", "2024-04-10 10:00:00", "D", 500, "R1", "CR",
             {{"narr2", "Party One"}, {"narr", "first receipt"}});
        post("P1", "2024-04-10 10:00:00", "C", 500, "R1", "CR", {{"narr", "first receipt"}});
        // Cash has one line of 200 and the other side two, 150 + 50. The book must still give one
        // row, with both names in its text.
        post("CASH", "2024-04-10 15:00:00", "C", 200, "C1", "CP", {{"narr", "rent"}});
        post("P2", "2024-04-10 15:00:00", "D", 150, "C1", "CP", {{"narr", "rent"}});
        post("P3", "2024-04-10 15:00:00", "D", 50, "C1", "CP", {{"narr", "lights"}});
        // Day 2 and the last line of the to day, half a minute before midnight.
        post("CASH", "2024-04-12 09:00:00", "D", 300, "R2", "CR", {{"narr2", "Party Two"}});
        post("P2", "2024-04-12 09:00:00", "C", 300, "R2", "CR");
        // A range that ended at the start of the to day would miss this payment and close at 1600
        // instead of 1500.
        post("CASH", "2024-04-15 23:59:30", "C", 100, "C2", "CP", {{"narr2", "Party One"}});
        post("P1", "2024-04-15 23:59:30", "D", 100, "C2", "CP");
        // After the range.
        post("CASH", "2024-04-16 00:00:00", "D", 5000, "R3", "CR");
        // R3 comes half a minute after C2 and is already outside: counting it would lift the last
        // closing from 1500 to 6500.
        post("P3", "2024-04-16 00:00:00", "C", 5000, "R3", "CR");
    }

    // The range starts before the first movement on 10 April and holds days without one, such as
    // the 11th, which get no rows. Each call returns a new query, so a test may change its own
    // copy.
    DayBookQuery query(bool bf)
    {
        DayBookQuery q;
        q.ledger = QStringLiteral("CASH");
        q.from = day("2024-04-05");
        q.to = day("2024-04-15");
        q.broughtForward = bf;
        return q;
    }

    // Bill S1's two item rows, out of their order, and a purchase's row under the same number; with
    // `drops`, also one row of bill S3 under the code "sa".
    void addItemLines(bool drops)
    {
        // Syrup is inserted first but has sno 2, so a reader that kept the order of insertion
        // would list it before Paracetamol. The PU row shares the number S1 and must not turn up
        // among the items of the sale.
        const struct {
            const char *billNo, *tc;
            int sno;
            const char *desc;
            double qty, rate, amt;
        } lines[] = {{"S1", "SA", 2, "Syrup", 1, 40, 40},
                     {"S1", "SA", 1, "Paracetamol", 10, 2.5, 25},
                     {"S1", "PU", 1, "Bought in", 3, 1, 3},
                     {"S3", "sa", 1, "Drops", 1, 5, 5}};
        for (const auto &l : lines) {
            if (!drops && QLatin1String(l.billNo) == QLatin1String("S3")) continue;
            rows::of("billtr")
                .set({{"billno", l.billNo}, {"tc", l.tc}})
                .sno(l.sno)
                .desc(l.desc)
                .qty(l.qty)
                .rate(l.rate)
                .amt(l.amt)
                .insert(conn());
        }
    }

    void expectRows(const QList<BookRow> &book, const QList<Expected> &expected)
    {
        // A different count leaves the helper here, before expected.at(i) could run past the end
        // of the shorter list. The calling test still goes on.
        ASSERT_EQ(book.size(), expected.size());
        for (int i = 0; i < book.size(); ++i) {
            const BookRow &r = book.at(i);
            const Expected &e = expected.at(i);
            SCOPED_TRACE(i);
            // The numbers run from 1 through the whole book without a gap; they do not start again
            // with each day.
            EXPECT_EQ(r.sno, i + 1);
            EXPECT_EQ(int(r.kind), int(e.kind));
            EXPECT_EQ(r.bdate, day(e.bdate));
            EXPECT_EQ(r.vcode, QString::fromLatin1(e.vcode));
            // The default of -1 keeps a missing figure apart from zero, so an expected 0 fails on
            // an empty value.
            EXPECT_DOUBLE_EQ(r.debit.value_or(-1), e.debit);
            EXPECT_DOUBLE_EQ(r.credit.value_or(-1), e.credit);
            // Stops before an empty balance is read. The bank book brought forward has closing
            // rows without a balance, so this helper does not fit it.
            ASSERT_TRUE(r.balance.has_value());
            EXPECT_DOUBLE_EQ(*r.balance, e.balance);
        }
    }

    // Every closing row carries the ledger's balance at the end of its day.
    void expectClosingsMatchLedger(const QList<BookRow> &book, const QString &ledger)
    {
        // Gets the same figure by another way. Asked with a day at 00:00, getLedgerBal answers
        // with the balance through the end of that day: for CASH on 10 April, 1000 + 500 - 200 =
        // 1300. Closing rows without a balance are passed over.
        for (const BookRow &r : book) {
            if (r.kind == BookRowKind::Closing && r.balance) {
                EXPECT_DOUBLE_EQ(*r.balance,
                                 getLedgerBal(ledger, QDateTime(r.bdate, QTime(0, 0)), false, {}, &conn()))
                    << qPrintable(r.bdate.toString());
            }
        }
    }
};

constexpr auto O = BookRowKind::Opening;
constexpr auto V = BookRowKind::Voucher;
constexpr auto C = BookRowKind::Closing;

// Receipts stand in the credit field and payments in the debit field, the reverse of how the cash
// line was posted. R1, a debit of cash, adds 500 to the opening 1000, and C1 takes off 200, which
// leaves 1300. Nothing moves on 11 April, so the 12th opens with the 1300 that closed the 10th.
TEST_P(DayBooksTest, CashBookDaysOpenWithThePreviousClosing)
{
    const QList<BookRow> book = buildCashBook(query(false), &conn()).rows;
    expectRows(book, {
                         {O, "2024-04-10", "", 0, 0, 1000},
                         {V, "2024-04-10", "R1", 0, 500, 1500},
                         {V, "2024-04-10", "C1", 200, 0, 1300},
                         {C, "2024-04-10", "", 0, 0, 1300},
                         {O, "2024-04-12", "", 0, 0, 1300},
                         {V, "2024-04-12", "R2", 0, 300, 1600},
                         {C, "2024-04-12", "", 0, 0, 1600},
                         {O, "2024-04-15", "", 0, 0, 1600},
                         {V, "2024-04-15", "C2", 100, 0, 1500},
                         {C, "2024-04-15", "", 0, 0, 1500},
                     });
    expectClosingsMatchLedger(book, QStringLiteral("CASH"));
    EXPECT_EQ(book.at(0).wtype, QStringLiteral("Opening Balance "));
    // With one other line in the voucher, the text is just its name and narration. With two, as in
    // the next row, each name comes with its amount and side and is followed by its own narration.
    EXPECT_EQ(book.at(1).wtype, QStringLiteral("Party One\r\nfirst receipt"));
    EXPECT_EQ(book.at(2).wtype,
              QStringLiteral(
                  "Details as Under\r\nParty Two (150.00 Dr )\r\nrent\r\nParty Three (50.00 Dr )\r\nlights"));
    EXPECT_EQ(book.at(3).wtype, QStringLiteral(" Closing Balance  "));

    DayBookQuery inText = query(false);
    // The option adds the balance to the wording of the opening and closing rows, with its side
    // and a thousands separator.
    inText.balanceInText = true;
    const QList<BookRow> shown = buildCashBook(inText, &conn()).rows;
    EXPECT_EQ(shown.at(0).wtype, QStringLiteral("Opening Balance (1,000.00 Dr)"));
    EXPECT_EQ(shown.at(3).wtype, QStringLiteral(" Closing Balance  (1,300.00 Dr)"));
}

// Brought forward, the opening counts as a receipt and the closing as a payment, so the two sides
// of a day add up alike: on 10 April, 1000 + 500 = 200 + 1300.
TEST_P(DayBooksTest, CashBookBroughtForwardBalancesEachDaysSides)
{
    const QList<BookRow> book = buildCashBook(query(true), &conn()).rows;
    expectRows(book, {
                         {O, "2024-04-10", "", -1, 1000, 1000},
                         {V, "2024-04-10", "R1", 0, 500, 1500},
                         {V, "2024-04-10", "C1", 200, 0, 1300},
                         {C, "2024-04-10", "", 1300, -1, 1300},
                         {O, "2024-04-12", "", -1, 1300, 1300},
                         {V, "2024-04-12", "R2", 0, 300, 1600},
                         {C, "2024-04-12", "", 1600, -1, 1600},
                         {O, "2024-04-15", "", -1, 1600, 1600},
                         {V, "2024-04-15", "C2", 100, 0, 1500},
                         {C, "2024-04-15", "", 1500, -1, 1500},
                     });
    EXPECT_EQ(book.at(0).wtype, QStringLiteral("Opening Balance  B/F "));
    EXPECT_EQ(book.at(3).wtype, QStringLiteral(" Closing Balance   C/F "));
    // Adds up each date, with a missing figure counting as zero. The amounts are whole numbers,
    // which doubles hold exactly, so the two maps can be compared for equality.
    QMap<QDate, double> receipts, payments;
    for (const BookRow &r : book) {
        receipts[r.bdate] += r.credit.value_or(0);
        payments[r.bdate] += r.debit.value_or(0);
    }
    EXPECT_EQ(receipts, payments);

    DayBookQuery empty = query(false);
    // Cash stands at 1300 on this day, but without a movement the book gives not even an opening
    // and a closing row.
    empty.from = empty.to = day("2024-04-11");
    EXPECT_TRUE(buildCashBook(empty, &conn()).rows.isEmpty());
}

TEST_P(DayBooksTest, CashBookShowsTheNetOfAVoucherThatDebitsAndCreditsCash)
{
    // At 11:00 this voucher comes after R2, so its row has index 6: four rows for 10 April, then
    // the opening of the 12th, R2 and J9.
    post("CASH", "2024-04-12 11:00:00", "D", 80, "J9", "JV");
    post("CASH", "2024-04-12 11:00:00", "C", 80, "J9", "JV");
    // A line on neither side moves nothing, and the book says so for its window.
    post("CASH", "2024-04-12 11:00:00", " x", 5, "J9", "JV");
    const CashBook cash = buildCashBook(query(false), &conn());
    // Checked before notices[0] is read. The line with the unknown side leaves a notice, and its 5
    // enters no figure.
    ASSERT_EQ(cash.notices.size(), 1);
    EXPECT_EQ(cash.notices[0].text, QStringLiteral("drcr x not defined "));
    const QList<BookRow> &book = cash.rows;
    const BookRow &net = book.at(6);
    EXPECT_EQ(net.vcode, QStringLiteral("J9"));
    // 80 in and 80 out leave 0 on both sides, and the balance stays at R2's 1600. A missing figure
    // would read -1, so the zeros must really be there.
    EXPECT_DOUBLE_EQ(net.debit.value_or(-1), 0);
    EXPECT_DOUBLE_EQ(net.credit.value_or(-1), 0);
    EXPECT_DOUBLE_EQ(net.balance.value_or(-1), 1600);
}

// A voucher with two lines of the cash ledger is still one row: each of its other lines is listed once,
// named by its ledger whatever the case its code was written in.
TEST_P(DayBooksTest, CashBookListsEachLineOfAVoucherWithSeveralCashLinesOnce)
{
    // Cash gets 100 and gives 30 in one voucher, a net receipt of 70 that equals the other lines,
    // 50 + 20, and takes the balance from 1600 to 1670. If "cash" in small letters did not match
    // the book's ledger, its 30 would be listed as another ledger's line.
    post("CASH", "2024-04-12 11:00:00", "D", 100, "J9", "JV", {{"narr", "in"}});
    post("cash", "2024-04-12 11:00:00", "C", 30, "J9", "JV", {{"narr", "out"}});
    post("p1", "2024-04-12 11:00:00", "C", 50, "J9", "JV", {{"narr", "first"}});
    post("P3", "2024-04-12 11:00:00", "C", 20, "J9", "JV", {{"narr", "second"}});
    const QList<BookRow> book = buildCashBook(query(false), &conn()).rows;
    // The ten rows of the plain book and one for J9, although it has two cash lines.
    ASSERT_EQ(book.size(), 11);
    const BookRow &row = book.at(6);
    EXPECT_EQ(row.vcode, QStringLiteral("J9"));
    EXPECT_EQ(row.wtype, QStringLiteral("Details as Under\r\nParty One (50.00 Cr )\r\nfirst\r\nParty Three "
                                        "(20.00 Cr )\r\nsecond"));
    EXPECT_DOUBLE_EQ(row.credit.value_or(-1), 70);
    EXPECT_DOUBLE_EQ(row.balance.value_or(-1), 1670);
    expectClosingsMatchLedger(book, QStringLiteral("CASH"));
}

// Every figure and text of every row of the cash book over its options (balances on their own, brought
// and carried forward, in the text), on a range with a voucher of several other lines, one that both debits
// and credits cash, codes in other case, an amount that leaves a balance a hair off zero, and a day with a
// single line.
TEST_P(DayBooksTest, CashBookRowsKeepEveryFigureAndTextOverItsOptions)
{
    post("cash", "2024-04-12 11:00:00", "D", 80.1, "J9", "jv", {{"narr", "both sides"}});
    post("CASH", "2024-04-12 11:00:00", "C", 80.1, "J9", "JV", {{"narr2", "Self"}});
    // 1600 - 1599.9 leaves 0.1, which a double holds only nearly. C2 then takes 100 more, so the
    // range ends at -99.9.
    post("CASH", "2024-04-13 08:00:00", "C", 1599.9, "C3", "CP", {{"narr2", "Party Three"}});
    post("P3", "2024-04-13 08:00:00", "D", 1599.8, "C3", "CP", {{"narr", "part"}});
    post("P2", "2024-04-13 08:00:00", "D", 0.1, "C3", "CP", {{"narr", "part"}});
    // A dash marks a missing figure, so it cannot be taken for 0.000000. Rounding to six places
    // keeps the tiny remainders of double arithmetic out of the compared text.
    const auto figure = [](const std::optional<double> &v) {
        return v ? QString::number(*v, 'f', 6) : QStringLiteral("-");
    };
    struct Case {
        bool broughtForward;
        bool balanceInText;
    };
    const Case cases[] = {{false, false}, {true, false}, {false, true}};
    QStringList dump;
    for (const Case &c : cases) {
        DayBookQuery q = query(c.broughtForward);
        q.balanceInText = c.balanceInText;
        // A heading for each pass, so that a difference from the golden file can be traced to its
        // options. The flags print as 0 or 1.
        dump << QStringLiteral("== bf %1 text %2").arg(c.broughtForward).arg(c.balanceInText);
        // One line per row, its fields parted by bars. Line breaks inside the particulars are
        // written out as a backslash and an n, so a row cannot spread over several lines. The
        // order of the fields is part of the golden file: changing it changes each row there.
        for (const BookRow &r : buildCashBook(q, &conn()).rows)
            dump << QStringList{QString::number(r.sno),
                                QString::number(int(r.kind)),
                                r.bdate.toString(Qt::ISODate),
                                r.vcode,
                                QString(r.wtype).replace(QStringLiteral("\r\n"), QStringLiteral("\\n")),
                                r.chqno,
                                r.chqdt.toString(Qt::ISODate),
                                figure(r.balance),
                                figure(r.debit),
                                figure(r.credit)}
                        .join(QLatin1Char('|'));
    }
    const QString text = dump.join(QLatin1Char('\n')) + QLatin1Char('\n');
    expectGolden(QStringLiteral(DRAV_BOOKS_GOLDEN_DIR "/cash-book-rows.txt"), text);
}

TEST_P(DayBooksTest, BankBookRowsParticularsAndCheques)
{
    addAccount(QStringLiteral("BANK"), QStringLiteral("State Bank"), QStringLiteral("BANK"));
    // The bank opens the range at 2000 and goes to 2700, 2400 and 2450 with B1, B2 and B3. The
    // fixture's own vouchers do not touch it.
    post("BANK", "2024-04-02 10:00:00", "D", 2000, "O2", "JV");
    post("P1", "2024-04-02 10:00:00", "C", 2000, "O2", "JV");
    post("BANK", "2024-04-10 11:00:00", "D", 700, "B1", "BR", {{"narr", "cheque received"}});
    // The cheque number, its date and the drawing bank stand on the party's line, not on the line
    // of the book's own ledger, so the book has to fetch them from the other side of the voucher.
    post("P1", "2024-04-10 11:00:00", "C", 700, "B1", "BR",
         {{"chqno", "123456"},
          {"chqdt", "2024-04-09 00:00:00"},
          {"bank", "HDFC"},
          {"narr", "cheque received"}});
    post("BANK", "2024-04-10 12:00:00", "C", 300, "B2", "BP", {{"billno", "PB7"}});
    // Of the two parties only this one has a bill number, so the invoice line must stand under
    // Party Two and not under Party Three.
    post("P2", "2024-04-10 12:00:00", "D", 200, "B2", "BP", {{"billno", "PB7"}});
    post("P3", "2024-04-10 12:00:00", "D", 100, "B2", "BP");
    post("BANK", "2024-04-15 23:59:30", "D", 50, "B3", "BR");
    post("P2", "2024-04-15 23:59:30", "C", 50, "B3", "BR");

    DayBookQuery q = query(false);
    q.ledger = QStringLiteral("BANK");
    q.narration = true;
    const QList<BookRow> book = buildBankBook(q, &conn());
    expectRows(book, {
                         {O, "2024-04-10", "", 0, 0, 2000},
                         {V, "2024-04-10", "B1", 0, 700, 2700},
                         {V, "2024-04-10", "B2", 300, 0, 2400},
                         {C, "2024-04-10", "", 0, 0, 2400},
                         {O, "2024-04-15", "", 0, 0, 2400},
                         {V, "2024-04-15", "B3", 0, 50, 2450},
                         {C, "2024-04-15", "", 0, 0, 2450},
                     });
    expectClosingsMatchLedger(book, QStringLiteral("BANK"));
    EXPECT_EQ(book.at(1).wtype,
              QStringLiteral(" \r\nParty One\r\nDrawn On ::HDFC\r\ncheque received\r\n\r\n"));
    EXPECT_EQ(book.at(1).chqno, QStringLiteral("123456\r\n"));
    EXPECT_EQ(book.at(1).chqdt, day("2024-04-09"));
    // Two parties are named with their amounts, while the single party of B1 is named without one.
    EXPECT_EQ(book.at(2).wtype,
              QStringLiteral(" \r\nParty Two (200)\r\nInvoice No PB7\r\n\r\nParty Three (100)\r\n\r\n"));
    // None of B2's lines has a cheque, so the row's date must be invalid rather than some default
    // day.
    EXPECT_FALSE(book.at(2).chqdt.isValid());
    EXPECT_EQ(book.at(3).wtype, QStringLiteral("Closing Balance  "));
    // The last closing of the book has its own wording, different from that of the earlier days.
    // The same holds when balances are brought forward, where the last text has two blanks before
    // "B/F".
    EXPECT_EQ(book.last().wtype, QStringLiteral("Closing. Bal "));

    q.broughtForward = true;
    const QList<BookRow> bf = buildBankBook(q, &conn());
    EXPECT_DOUBLE_EQ(bf.at(0).credit.value_or(-1), 2000);
    // Brought forward, the closing row of the bank book has its figure in the debit field and no
    // balance, whereas the cash book fills both.
    EXPECT_FALSE(bf.at(3).balance.has_value());
    EXPECT_DOUBLE_EQ(bf.at(3).debit.value_or(-1), 2400);
    EXPECT_EQ(bf.at(3).wtype, QStringLiteral("Balance B/F"));
    EXPECT_EQ(bf.last().wtype, QStringLiteral("Balance  B/F"));
}

// A bank ledger moving on many days, in amounts that floating sums do not hold exactly (and a side in
// small letters, which the balances count): each day opens with the balance through the day before and
// closes with the balance through its end, to the paisa of the books, and the book is read in a few
// statements, not two balance reads a day.
TEST_P(DayBooksTest, BankBookBalancesEveryDayWithoutAReadPerDay)
{
    addAccount(QStringLiteral("BANK"), QStringLiteral("State Bank"), QStringLiteral("BANK"));
    post("BANK", "2024-04-01 10:00:00", "D", 1000.1, "O2", "JV");
    post("P1", "2024-04-01 10:00:00", "C", 1000.1, "O2", "JV");
    // Sums of 0.1 and 0.2 drift in binary, and 1234.567 and 0.333 have a third decimal, so a
    // running total can part from the ledger's balance unless both are rounded alike.
    const double amounts[] = {0.1, 0.2, 0.7, 1234.567, 0.333, 99.999};
    const int days = 40;
    for (int i = 0; i < days; ++i) {
        const QString when = QDate(2024, 4, 5).addDays(i).toString(QStringLiteral("yyyy-MM-dd 10:00:00"));
        const double amt = amounts[i % std::size(amounts)];
        const bool receipt = i % 3 != 1;
        // For i = 3, 10, 17 and so on the side is a small d, which must count as a debit just like
        // D.
        const QString side = i % 7 == 3 ? QStringLiteral("d")
                             : receipt  ? QStringLiteral("D")
                                        : QStringLiteral("C");
        post("BANK", when, side, amt, QStringLiteral("B%1").arg(i), receipt ? "BR" : "BP");
        post("P2", when, receipt ? "C" : "D", amt, QStringLiteral("B%1").arg(i), receipt ? "BR" : "BP");
    }
    DayBookQuery q = query(false);
    q.ledger = QStringLiteral("BANK");
    // The postings run from 5 April to 14 May, so all 40 days lie inside the range.
    q.to = day("2024-05-31");

    // The counter is read right before and after the build, because the balance checks further
    // down send statements of their own. Two reads a day would make 80 for the 40 days; 6 are
    // allowed.
    const quint64 before = conn().statementCount();
    const QList<BookRow> book = buildBankBook(q, &conn());
    EXPECT_LE(conn().statementCount() - before, 6u);

    // Each of the 40 days gives an opening, one voucher and a closing, 120 rows in all.
    ASSERT_EQ(book.size(), days * 3);
    expectClosingsMatchLedger(book, QStringLiteral("BANK"));
    for (const BookRow &r : book) {
        if (r.kind != BookRowKind::Opening) continue;
        // The opening is compared with the ledger's balance through the day before: on 5 April
        // that is the 1000.1 posted on the 1st.
        EXPECT_DOUBLE_EQ(r.balance.value_or(-1),
                         getLedgerBal(QStringLiteral("BANK"), QDateTime(r.bdate.addDays(-1), QTime(0, 0)),
                                      false, {}, &conn()))
            << qPrintable(r.bdate.toString());
    }
}

// The items of a bill come through billing's door: the bank book lists them under a bill's line when the
// narrations and the sale details are both asked for, the journal under a trading ledger's line.
TEST_P(DayBooksTest, BooksListTheItemsOfBillsWhenAsked)
{
    // The door is a global setting. The destructor clears it even when an ASSERT leaves the test
    // early, so later tests do not run with this test's functions.
    struct DoorGuard {
        ~DoorGuard() { setBookBillDoor({}); }
    } guard;
    // The first function gives the items of a single bill and the second turns a ledger's group
    // into its kind. The lambda copies each line that billing loads, field by field, into the item
    // type of the books.
    setBookBillDoor({[](const QString &billNo, const QString &tc, Connection &c) {
                         QList<BookBillItem> out;
                         for (const BookItemLine &s : loadBillItems(billNo, tc, &c))
                             out << BookBillItem{s.name, s.qty, s.rate, s.amt};
                         return out;
                     },
                     [](const QString &group) { return getLedgerKind(group, true); }});
    addAccount(QStringLiteral("BANK"), QStringLiteral("State Bank"), QStringLiteral("BANK"));
    addAccount(QStringLiteral("SALES"), QStringLiteral("Sales"), QStringLiteral("SALE"));
    addItemLines(false);
    // 65 is the sum of the bill's two items: 10 x 2.5 = 25 and 1 x 40 = 40.
    post("BANK", "2024-04-11 10:00:00", "D", 65, "S1", "SA", {{"billno", "S1"}});
    post("SALES", "2024-04-11 10:00:00", "C", 65, "S1", "SA", {{"billno", "S1"}});

    DayBookQuery q = query(false);
    q.ledger = QStringLiteral("BANK");
    const QString plain = QStringLiteral(" \r\nSales\r\nInvoice No S1\r\n\r\n");
    const QString items =
        QStringLiteral(" \r\nSales\r\nInvoice No S1\r\n\r\nParacetamol\r\nQty ::10  @2.5    =25 "
                       "\r\nSyrup\r\nQty ::1  @40    =40 \r\n");
    // The items need both options; either one alone must give the plain text.
    const struct {
        bool narration, saleDetails;
        QString wtype;
    } cases[] = {{true, true, items}, {true, false, plain}, {false, true, plain}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.saleDetails);
        q.narration = c.narration;
        q.saleDetails = c.saleDetails;
        const QList<BookRow> book = buildBankBook(q, &conn());
        ASSERT_EQ(book.size(), 3);
        EXPECT_EQ(book.at(1).wtype, c.wtype);
    }

    // The first flag asks for vouchers of all types, without which S1, of type SA, would not be
    // listed. The second asks for the bill items and is the only difference between the two calls.
    const QList<JournalRow> bare =
        buildJournalBook(day("2024-04-11"), day("2024-04-11"), true, false, &conn());
    ASSERT_EQ(bare.size(), 2);
    EXPECT_EQ(bare.at(1).wtype, QStringLiteral("Sales\r\n"));
    const QList<JournalRow> sales =
        buildJournalBook(day("2024-04-11"), day("2024-04-11"), true, true, &conn());
    ASSERT_EQ(sales.size(), 2);
    EXPECT_EQ(sales.at(0).wtype, QStringLiteral("State Bank\r\n\r\n")) << "a bank ledger has no bill items";
    EXPECT_EQ(sales.at(1).wtype,
              QStringLiteral("Sales\r\n\r\nParacetamol (10) (2.5 ) (25)\r\nSyrup (1) (40 ) (40)\r\n"));
}

// Billing's door reads the items of all the bills of a book together: each bill gets its own item rows
// whatever the case of its number, a bill without rows gets none and a bill of another kind that shares
// the number stays apart, exactly as reading the bills one by one gives.
TEST_P(DayBooksTest, BooksReadTheItemsOfAllTheirBillsTogether)
{
    struct DoorGuard {
        ~DoorGuard() { setBookBillDoor({}); }
    } guard;
    // This door is handed the bills of a book in one call, where the door of the test before is
    // asked for one bill at a time. The texts must come out in the same form.
    setBookBillDoor({BookBillDoor::ItemsOfBills(readBookBillItems),
                     [](const QString &group) { return getLedgerKind(group, true); }});
    addAccount(QStringLiteral("BANK"), QStringLiteral("State Bank"), QStringLiteral("BANK"));
    addAccount(QStringLiteral("SALES"), QStringLiteral("Sales"), QStringLiteral("SALE"));
    addItemLines(true);
    // s1 in another case, S2 without item rows, S1 again on a later voucher, S3 with its code in capitals.
    const struct {
        // The voucher code differs from the bill number here, so the items can only be found
        // through billno. V1 and V3 refer to the same bill and must both get its full list.
        const char *vcode, *billno;
        double amt;
    } bills[] = {{"V1", "s1", 65}, {"V2", "S2", 10}, {"V3", "S1", 65}, {"V4", "S3", 5}};
    for (const auto &b : bills) {
        post("BANK", "2024-04-11 10:00:00", "D", b.amt, b.vcode, "SA", {{"billno", b.billno}});
        post("SALES", "2024-04-11 10:00:00", "C", b.amt, b.vcode, "SA", {{"billno", b.billno}});
    }

    DayBookQuery q = query(false);
    q.ledger = QStringLiteral("BANK");
    q.narration = true;
    q.saleDetails = true;
    QStringList bank;
    for (const BookRow &r : buildBankBook(q, &conn()))
        bank << r.wtype;
    const QString s1Items =
        QStringLiteral("Paracetamol\r\nQty ::10  @2.5    =25 \r\nSyrup\r\nQty ::1  @40    =40 \r\n");
    // The opening, four vouchers and the closing of a single day. mid(1, 4) below cuts out the
    // vouchers, which are compared as one list, so items placed under the wrong bill are noticed.
    ASSERT_EQ(bank.size(), 6);
    EXPECT_EQ(
        bank.mid(1, 4),
        (QStringList{" \r\nSales\r\nInvoice No s1\r\n\r\n" + s1Items, " \r\nSales\r\nInvoice No S2\r\n\r\n",
                     " \r\nSales\r\nInvoice No S1\r\n\r\n" + s1Items,
                     " \r\nSales\r\nInvoice No S3\r\n\r\nDrops\r\nQty ::1  @5    =5 \r\n"}));

    QStringList journal;
    // Each voucher gives a bank row and a sales row, and only the sales rows carry items, so the
    // others are dropped. The text for S2, which has no item rows, ends after the blank line.
    for (const JournalRow &r : buildJournalBook(day("2024-04-11"), day("2024-04-11"), true, true, &conn()))
        if (r.wtype.startsWith(QStringLiteral("Sales"))) journal << r.wtype;
    const QString s1Journal =
        QStringLiteral("Sales\r\n\r\nParacetamol (10) (2.5 ) (25)\r\nSyrup (1) (40 ) (40)\r\n");
    EXPECT_EQ(journal,
              (QStringList{s1Journal, "Sales\r\n\r\n", s1Journal, "Sales\r\n\r\nDrops (1) (5 ) (5)\r\n"}));
}

TEST_P(DayBooksTest, JournalBookListsJournalVouchersUnlessAllAreAsked)
{
    // O1 is a journal voucher too, but its date of 1 April lies before the range, so four lines
    // remain: two of J1 and two of J2.
    post("P2", "2024-04-11 10:00:00", "D", 75, "J1", "JV", {{"narr", "transfer"}});
    post("P3", "2024-04-11 10:00:00", "C", 75, "J1", "JV", {{"narr", "transfer"}});
    post("P3", "2024-04-15 23:59:30", "D", 5, "J2", "JV");
    // No test adds an account with this code. The line must still be listed, or the sides would
    // not agree at 75 + 5 = 80 each.
    post("UNKNOWN", "2024-04-15 23:59:30", "C", 5, "J2", "JV");

    const QList<JournalRow> journal =
        buildJournalBook(day("2024-04-05"), day("2024-04-15"), false, false, &conn());
    ASSERT_EQ(journal.size(), 4);
    double debits = 0, credits = 0;
    for (const JournalRow &r : journal) {
        debits += r.debit.value_or(0);
        credits += r.credit.value_or(0);
        EXPECT_TRUE(r.vcode.startsWith(QLatin1Char('J')));
    }
    EXPECT_DOUBLE_EQ(debits, credits);
    EXPECT_EQ(journal.at(0).wtype, QStringLiteral("Party Two\r\ntransfer"));
    // A journal line fills one side and leaves the other empty, not at 0.
    EXPECT_FALSE(journal.at(0).credit.has_value());
    EXPECT_EQ(journal.at(3).wtype, QStringLiteral("\r\n")) << "a ledger missing from the masters has no name";
    EXPECT_EQ(journal.at(3).vdate, QDateTime(day("2024-04-15"), QTime(23, 59, 30)));

    const QList<JournalRow> all =
        buildJournalBook(day("2024-04-05"), day("2024-04-15"), true, false, &conn());
    // The 9 further lines are two of R1, three of C1, two of R2 and two of C2. R1 comes first
    // because 10 April is before the 11th of J1.
    EXPECT_EQ(all.size(), 4 + 9);
    EXPECT_EQ(all.first().vcode, QStringLiteral("R1"));
}

TEST_P(DayBooksTest, DailyCollectionGroupsReceiptsByCalendarDay)
{
    // Three receipts at different hours of one day, 100 + 250.5 in cash and 1000 by bank, must
    // share a single date heading.
    post("CASH", "2024-04-13 09:00:00", "D", 100, "R5", "CR");
    post("P1", "2024-04-13 09:00:00", "C", 100, "R5", "CR");
    post("CASH", "2024-04-13 18:30:00", "D", 250.5, "R6", "CR");
    post("BANK", "2024-04-13 19:00:00", "D", 1000, "B6", "BR", {{"chqno", "555"}, {"bank", "SBI"}});
    addAccount(QStringLiteral("BANK"), QStringLiteral("State Bank"), QStringLiteral("BANK"));

    const QStringList lines = dailyCollectionLines(day("2024-04-13"), day("2024-04-13"), &conn());
    EXPECT_EQ(lines.filter(QStringLiteral("Date :: ")).size(), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral(" ")));
    const QString dashes(75, QLatin1Char('-'));
    EXPECT_EQ(lines.first(), dashes);
    // Found by counting from the end: the day's subtotal is the fourth line from the last and the
    // grand total the second. With one day in the range both come to 350.50 + 1,000.00 = 1,350.50.
    const QString subtotal = lines.at(lines.size() - 4);
    EXPECT_EQ(subtotal,
              QString(21, ' ') + QStringLiteral("      350.50     1,000.00       Total         1,350.50"));
    EXPECT_TRUE(lines.at(lines.size() - 2).endsWith(QStringLiteral("1,350.50")));

    // Receipts of two days; the last one at 23:59:30 of the to day.
    const QStringList two = dailyCollectionLines(day("2024-04-10"), day("2024-04-15"), &conn());
    // Receipts fall on 10, 12 and 13 April, which makes three headings. The payments C1 and C2 add
    // none, so the 15th has no heading of its own.
    EXPECT_EQ(two.filter(QStringLiteral("Date :: ")).size(), 3);
    const QStringList none = dailyCollectionLines(day("2024-05-01"), day("2024-05-02"), &conn());
    // A range without receipts still gives eight lines, but none of them is a date heading.
    EXPECT_EQ(none.size(), 3 + 5);
    EXPECT_TRUE(none.filter(QStringLiteral("Date :: ")).isEmpty());
}

DRAV_DB_TEST_KINDS(DayBooksTest);

} // namespace
} // namespace drav::test
