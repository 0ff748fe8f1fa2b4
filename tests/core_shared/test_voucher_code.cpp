#include "SharedFixtures.h"

#include "core/AppError.h"
#include "core/numbering/VoucherCode.h"

using namespace drav;
using namespace drav::test;

namespace {

class VoucherCodes : public NumberingTest {
protected:
    QString code(const char *tc, QDate date, bool noDaily = false)
    {
        return newVoucherCode(QString::fromLatin1(tc), date, nullptr, noDaily);
    }
};

TEST_P(VoucherCodes, DailyForm)
{
    setTun(QStringLiteral("syvpreset"), QStringLiteral("y"));
    const QDate day(2019, 10, 30);
    EXPECT_EQ(code("CR", day), QStringLiteral("CA9JU001"));
    addVoucherRow(QStringLiteral("CA9JU004"), QStringLiteral("CP"), day);
    addVoucherRow(QStringLiteral("CA9JU009"), QStringLiteral("CP"), day.addDays(1)); // another day
    EXPECT_EQ(code("CR", day), QStringLiteral("CA9JU005"));
    EXPECT_EQ(code("BP", day), QStringLiteral("BK9JU001"));
    EXPECT_EQ(code("JV", QDate(2019, 3, 5)), QStringLiteral("JV9C5001"));
    addVoucherRow(QStringLiteral("JV9C5999"), QStringLiteral("JV"), QDate(2019, 3, 5));
    EXPECT_EQ(code("JV", QDate(2019, 3, 5)), QStringLiteral("JV9C6000"));
}

TEST_P(VoucherCodes, RunningFormAndTakenCodes)
{
    const QDate day(2019, 10, 30);
    EXPECT_EQ(code("CR", day), QStringLiteral("CA000001")); // syvpreset missing: running form
    setTun(QStringLiteral("syvpreset"), QStringLiteral("Y"));
    addVoucherRow(QStringLiteral("CA000007"), QStringLiteral("CR"), day);
    EXPECT_EQ(code("CP", day, true), QStringLiteral("CA000008"));
    // A code already posted under another transaction code is skipped.
    addVoucherRow(QStringLiteral("OP000001"), QStringLiteral("JV"), day);
    EXPECT_EQ(code("OP", day, true), QStringLiteral("OP000002"));
}

TEST_P(VoucherCodes, TodayStandsIn)
{
    QDate date(1900, 1, 1);
    setTun(QStringLiteral("syvpreset"), QStringLiteral("Y"));
    const QString c = newVoucherCode(QStringLiteral("JV"), date);
    EXPECT_EQ(date, QDate::currentDate());
    EXPECT_TRUE(c.endsWith(QStringLiteral("001")));
}

TEST_P(VoucherCodes, UsedUpSeriesGoesOnInTheXxSeries)
{
    addVoucherRow(QStringLiteral("CA999999"), QStringLiteral("CR"), QDate(2019, 10, 30));
    prompt.expectMessage(QStringLiteral("No new number can be generated in series so using XX series"));
    EXPECT_EQ(code("CR", QDate(2019, 10, 30)), QStringLiteral("XX0000001"));
    addVoucherRow(QStringLiteral("XX0000001"), QStringLiteral("JV"), QDate(2019, 10, 30));
    prompt.expectMessage(QStringLiteral("using XX series"));
    EXPECT_EQ(code("CR", QDate(2019, 10, 30)), QStringLiteral("XX0000002"));
}

TEST_P(VoucherCodes, CreditNotesEachKeepTheirVoucher)
{
    const QDate day(2019, 10, 30);
    QStringList numbers;
    for (int i = 0; i < 3; ++i) {
        QString number;
        numbers << newClientCode(number, QStringLiteral("SUPP1"), 100 + i, QStringLiteral("PB%1").arg(i), day,
                                 QStringLiteral("PURRET"));
        EXPECT_EQ(number, numbers.last());
    }
    EXPECT_EQ(numbers,
              (QStringList{QStringLiteral("C0001"), QStringLiteral("C0002"), QStringLiteral("C0003")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE tc = 'CN'")), 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT vcode) FROM accounts WHERE tc = 'CN'")), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(amt) FROM accounts WHERE tc = 'CN' AND drcr = 'C'")), 303);

    // Saving a purchase again replaces its own credit note's voucher only.
    QString again = QStringLiteral("C0002");
    EXPECT_EQ(newClientCode(again, QStringLiteral("SUPP1"), 250, QStringLiteral("PB1"), day,
                            QStringLiteral("PURRET")),
              QStringLiteral("C0002"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE tc = 'CN'")), 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT amt FROM accounts WHERE billno = 'C0002' AND drcr = 'D'")), 250);
    // Credit notes of other forms under CN do not move the series.
    addVoucherRow(QStringLiteral("CN9JU001"), QStringLiteral("CN"), day, QStringLiteral("CN0077"));
    QString next;
    EXPECT_EQ(newClientCode(next, QStringLiteral("SUPP1"), 1, {}, day, QStringLiteral("PURRET")),
              QStringLiteral("C0004"));
}

TEST_P(VoucherCodes, CreditNoteWithoutPostingLeavesNothing)
{
    setVoucherPoster(
        [](VoucherLines &, const QString &, const QString &, const QString &, Connection &) -> bool {
            throw AppError(ErrVoucher, QStringLiteral("Voucher not saved (Debit <> Credit) "));
        });
    QString number;
    EXPECT_THROW(newClientCode(number, QStringLiteral("A"), 1, {}, QDate(2019, 1, 1), QStringLiteral("B")),
                 AppError);
    EXPECT_TRUE(number.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM accounts")), 0);
}

DRAV_DB_TEST_KINDS(VoucherCodes);

} // namespace
