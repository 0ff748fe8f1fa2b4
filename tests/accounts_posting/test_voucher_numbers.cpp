#include "PostingFixture.h"

#include "accounts/posting/CreditNote.h"
#include "accounts/posting/VoucherNumbers.h"
#include "accounts/posting/VoucherPosting.h"
#include "core/numbering/VoucherCode.h"

using namespace drav;
using namespace drav::test;

namespace {

class VoucherNumbers : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        addLedger("CASH");
        addLedger("SALES");
    }
    void postBill(const QString &billNo, TxCode code, const QDateTime &when, const QString &rectno = {})
    {
        const QString vcode = newVchCodeForBill(code, billNo, when);
        const QString tc = txCodeText(code);
        const QString at = when.toString("yyyy-MM-dd HH:mm:ss");
        QList<Voucher> v{line(vcode, "CASH", "D", 10, at, tc), line(vcode, "SALES", "C", 10, at, tc)};
        for (auto &l : v) {
            l.billNo = billNo;
            l.receiptNo = rectno;
        }
        EXPECT_TRUE(postVoucher(v, {}, billNo, tc).isEmpty());
    }
};

TEST(VoucherCodes, DailySeriesCharacters)
{
    struct Case {
        TxCode tc;
        QDate date;
        const char *code;
    };
    const Case cases[] = {{TxCode::Sale, QDate(2019, 4, 15), "SA9DF001"},
                          {TxCode::Purchase, QDate(2020, 1, 5), "PU0A5001"},
                          {TxCode::Sale, QDate(2019, 12, 10), "SA9LA001"},
                          {TxCode::SaleReturn, QDate(2021, 3, 31), "SR1CV001"}};
    for (const Case &c : cases)
        EXPECT_EQ(dailyVoucherCode(c.tc, c.date), c.code);
}

TEST_P(VoucherNumbers, BillsTakeTheDaysNextCodeAndKeepIt)
{
    const QDateTime apr15(QDate(2019, 4, 15), QTime(10, 0));
    EXPECT_EQ(newVchCodeForBill(TxCode::Sale, "S1", apr15), "SA9DF001");
    postBill("S1", TxCode::Sale, apr15);
    EXPECT_EQ(newVchCodeForBill(TxCode::Sale, "S2", apr15), "SA9DF002");
    postBill("S2", TxCode::Sale, apr15);
    EXPECT_EQ(newVchCodeForBill(TxCode::Purchase, "P1", QDateTime(QDate(2020, 1, 5), QTime(9, 0))),
              "PU0A5001");
    // A re-save keeps the bill's code, whatever its date now.
    EXPECT_EQ(newVchCodeForBill(TxCode::Sale, "S1", QDateTime(QDate(2019, 5, 2), QTime(9, 0))), "SA9DF001");
    postBill("S1", TxCode::Sale, QDateTime(QDate(2019, 5, 2), QTime(9, 0)));
    EXPECT_EQ(scalar("select count(*) from accounts where billno = 'S1' and vcode = 'SA9DF001'"), 2);
}

TEST_P(VoucherNumbers, ExhaustedSeriesContinuesInTheXxSeries)
{
    const QDateTime day(QDate(2019, 4, 15), QTime(10, 0));
    QList<Voucher> v{line("SA9DF998", "CASH", "D", 1, "2019-04-15 10:00:00", "SA"),
                     line("SA9DF998", "SALES", "C", 1, "2019-04-15 10:00:00", "SA")};
    EXPECT_TRUE(postVoucher(v, {}, "X1", "SA").isEmpty());
    // The next code is taken by another voucher and the one after it would wrap to zeros.
    QList<Voucher> w{line("SA9DF999", "CASH", "D", 1, "2019-04-16 10:00:00", "JV"),
                     line("SA9DF999", "SALES", "C", 1, "2019-04-16 10:00:00", "JV")};
    EXPECT_TRUE(postVoucher(w, {}, QString(), QString()).isEmpty());
    EXPECT_EQ(newVchCodeForBill(TxCode::Sale, "S9", day), "XX0000001");
}

// A bill's daily series ends at its 999th code whether the day character is a digit or a letter: the 1st's
// SA7A1999 is followed by the XX series, not by the 2nd's SA7A2000.
TEST_P(VoucherNumbers, ABillsDailySeriesEndsAtItsThousandthCodeOnEveryDay)
{
    struct Case {
        QDate day;
        const char *last;
    };
    for (const Case &c : {Case{QDate(2027, 1, 1), "SA7A1999"}, Case{QDate(2027, 1, 15), "SA7AF999"}}) {
        SCOPED_TRACE(c.last);
        const QDateTime when(c.day, QTime(10, 0));
        const QString at = when.toString("yyyy-MM-dd HH:mm:ss");
        QList<Voucher> v{line(c.last, "CASH", "D", 1, at, "SA"), line(c.last, "SALES", "C", 1, at, "SA")};
        for (auto &l : v)
            l.billNo = QStringLiteral("L") + c.last;
        ASSERT_TRUE(postVoucher(v, {}, v[0].billNo, "SA").isEmpty());
        const QString billNo = QStringLiteral("N") + c.last;
        EXPECT_EQ(newVchCodeForBill(TxCode::Sale, billNo, when), "XX0000001");
        EXPECT_EQ(newVchCodeForBill(TxCode::Sale, billNo, when.addDays(1)).right(3), "001");
    }
}

// Every used-up series shares the XX series: a new code follows the highest XX code posted, so a busy day
// past its 999th bill does not test every XX code from the first at each save.
TEST_P(VoucherNumbers, UsedUpSeriesFollowTheHighestXxCode)
{
    const QDateTime day(QDate(2019, 4, 15), QTime(10, 0));
    const auto postCode = [&](const QString &code, const QString &tc, const QString &billNo) {
        QList<Voucher> v{line(code, "CASH", "D", 1, "2019-04-15 10:00:00", tc),
                         line(code, "SALES", "C", 1, "2019-04-15 10:00:00", tc)};
        EXPECT_TRUE(postVoucher(v, {}, billNo, tc).isEmpty());
    };
    // The day's series is used up; the XX series has a gap below its highest code.
    postCode("sa9df999", "SA", "X1"); // stored in lower case: still the day's code
    for (const char *xx : {"XX0000001", "XX0000002", "XX0000004"})
        postCode(xx, "JV", QString());
    EXPECT_EQ(newVchCodeForBill(TxCode::Sale, "S9", day), "XX0000005");
    postBill("S9", TxCode::Sale, day);
    EXPECT_EQ(newVchCodeForBill(TxCode::Sale, "S10", day), "XX0000006");
    // A voucher series used up goes on in the same XX series.
    postCode("CA999999", "CR", QString());
    const NewVoucherCode fallback = newVoucherCode(TxCode::CashReceipt, day.date(), nullptr, true);
    EXPECT_EQ(fallback.code, "XX0000006");
    ASSERT_EQ(fallback.notices.size(), 1);
    EXPECT_EQ(fallback.notices[0].text, "No new number can be generated in series so using XX series");
}

TEST_P(VoucherNumbers, ReceiptNumbersBySeriesAndYear)
{
    EXPECT_EQ(newReceiptNo(QDateTime::currentDateTime(), "CASH"), "");
    postBill("R1", TxCode::CashReceipt, QDateTime(QDate(2019, 3, 20), QTime(10, 0)), "C0041");
    postBill("R2", TxCode::BankReceipt, QDateTime(QDate(2019, 4, 20), QTime(10, 0)), "B0007");
    EXPECT_EQ(newReceiptNo(QDateTime::currentDateTime(), "CASH"), "C0042"); // one series: the highest number
    setTun("syvpseprec", "y");
    EXPECT_EQ(newReceiptNo(QDateTime::currentDateTime(), "BANK"), "B0008"); // "y" separates them as "Y" does
    setTun("syvpseprec", "True");
    EXPECT_EQ(newReceiptNo(QDateTime::currentDateTime(), "BANK"), "B0008");
    setTun("syvpseprec", "Y");
    EXPECT_EQ(newReceiptNo(QDateTime::currentDateTime(), " bank "), "B0008");
    setTun("syvpseprec", "N");
    setTun("sycmrctfinc", "Y");
    EXPECT_EQ(newReceiptNo(QDateTime(QDate(2019, 6, 1), QTime(0, 0)), "CASH"), "B0008");
    EXPECT_EQ(newReceiptNo(QDateTime(QDate(2019, 3, 31), QTime(0, 0)), "CASH"), "C0042");

    const SqlPart fy = fyDateCond(QDateTime(QDate(2020, 3, 31), QTime(0, 0)));
    EXPECT_EQ(fy.params, (QVariantList{"2019-04-01 00:00:00", "2020-04-01 00:00:00"}));
    EXPECT_EQ(fyDateCond(QDateTime(QDate(2020, 4, 1), QTime(0, 0))).params.first(), "2020-04-01 00:00:00");
}

TEST_P(VoucherNumbers, OpeningSeriesRuns)
{
    EXPECT_EQ(newOpVoucherCode().code, "OP000001");
    QList<Voucher> v{line("OP000001", "CASH", "D", 1, "1900-01-01 00:00:00", "OP"),
                     line("OP000001", "SALES", "C", 1, "1900-01-01 00:00:00", "OP")};
    EXPECT_TRUE(postVoucher(v, {}, QString(), QString()).isEmpty());
    EXPECT_EQ(newOpVoucherCode().code, "OP000002");
}

TEST_P(VoucherNumbers, SharedProceduresPostThroughThisPosting)
{
    EXPECT_EQ(newClientCode({}, "SALES", 25, "P7", QDate(2019, 4, 15), "CASH").number, "C0001");
    EXPECT_EQ(count("accounts", "tc = 'CN' and billno = 'C0001'"), 2);
    EXPECT_DOUBLE_EQ(balanceOf("CASH"), 25);
    EXPECT_DOUBLE_EQ(balanceOf("SALES"), -25);
}

} // namespace

DRAV_DB_TEST_KINDS(VoucherNumbers);

// A day past its 999th bill goes on in the XX series rather than into the next day's codes (SA9D3999 is
// the 3rd's last; SA9D4000 would be the 4th's): the next day starts at its own 001, and neither the day's
// later bills nor the next day's cost more statements as the day's codes grow.
TEST_P(VoucherNumbers, ADayPastItsThousandthBillGoesOnInTheXxSeries)
{
    const QDateTime day3(QDate(2019, 4, 3), QTime(10, 0));
    const QDateTime day4(QDate(2019, 4, 4), QTime(10, 0));
    // The code a new bill's save draws, inside the save's transaction, and the statements it took; the
    // bill's voucher is then posted under it.
    const auto draw = [this](const QString &billNo, const QDateTime &when) {
        Transaction tx(conn());
        const quint64 before = conn().statementCount();
        const QString code = newVchCodeForBill(TxCode::Sale, billNo, when, &conn());
        const quint64 used = conn().statementCount() - before;
        const QString at = when.toString("yyyy-MM-dd HH:mm:ss");
        QList<Voucher> v{line(code, "CASH", "D", 10, at, "SA"), line(code, "SALES", "C", 10, at, "SA")};
        for (auto &l : v)
            l.billNo = billNo;
        EXPECT_TRUE(
            postVoucher(v, {}, billNo, QStringLiteral("SA"), QStringLiteral("CLIENT"), &conn()).isEmpty());
        tx.commit();
        return std::pair{code, used};
    };
    // The day's bills from the 2nd to the 999th, and from the 1,001st to the 1,199th, posted in one go.
    const auto postDay3 = [this](int from, int to) {
        Transaction tx(conn());
        for (int n = from; n <= to; ++n) {
            const QString code = n < 1000 ? QStringLiteral("SA9D3%1").arg(n, 3, 10, QLatin1Char('0'))
                                          : QStringLiteral("XX%1").arg(n - 999, 7, 10, QLatin1Char('0'));
            const QString billNo = QStringLiteral("S%1").arg(n);
            QList<Voucher> v{line(code, "CASH", "D", 10, "2019-04-03 10:00:00", "SA"),
                             line(code, "SALES", "C", 10, "2019-04-03 10:00:00", "SA")};
            for (auto &l : v)
                l.billNo = billNo;
            ASSERT_TRUE(postVoucher(v, {}, billNo, QStringLiteral("SA"), QStringLiteral("CLIENT"), &conn())
                            .isEmpty());
        }
        tx.commit();
    };
    const auto first = draw(QStringLiteral("S1"), day3);
    EXPECT_EQ(first.first, QStringLiteral("SA9D3001"));
    postDay3(2, 999);
    const auto thousandth = draw(QStringLiteral("S1000"), day3);
    EXPECT_EQ(thousandth.first, QStringLiteral("XX0000001"));
    postDay3(1001, 1199);
    struct Step {
        const char *what;
        const char *billNo;
        QDateTime when;
        const char *code;
        quint64 statements;
    };
    for (const Step &s : {Step{"1,200th", "S1200", day3, "XX0000201", thousandth.second},
                          Step{"next day's first", "T1", day4, "SA9D4001", first.second},
                          Step{"next day's second", "T2", day4, "SA9D4002", first.second}}) {
        SCOPED_TRACE(s.what);
        const auto drawn = draw(QString::fromLatin1(s.billNo), s.when);
        EXPECT_EQ(drawn.first, QString::fromLatin1(s.code));
        EXPECT_EQ(drawn.second, s.statements);
    }
    EXPECT_EQ(scalar("select count(distinct vcode) from accounts where tc = 'SA'"), 1202);
    EXPECT_EQ(scalar("select count(*) from accounts where tc = 'SA'"), 2 * 1202);
}
