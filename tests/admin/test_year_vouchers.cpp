#include "BooksFixture.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

class YearVouchers : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        addBrimlowYear(7);
        for (const auto &[code, name] : {std::pair{"CASH", "Cash in Hand"}, std::pair{"PCA", "Patients"}})
            rows::client(code).name(name).grp("GEN").set({{"sgrp", "SUB"}, {"balance", 0}}).insert(conn());
    }
    BookLines receipt(double amount = 100)
    {
        BookLine pat{.acode = QStringLiteral("PCA"),
                     .drcr = QStringLiteral("C"),
                     .amt = amount,
                     .vdate = at(2010, 6, 15),
                     .tc = QStringLiteral("PA"),
                     .desc = QStringLiteral("Advance"),
                     .billno = QStringLiteral("R1"),
                     .patno = QStringLiteral("P1")};
        BookLine cash = pat;
        cash.acode = QStringLiteral("CASH");
        cash.drcr = QStringLiteral("D");
        return {pat, cash};
    }
    double rows(const QString &table, const QString &where = QStringLiteral("1=1"))
    {
        return scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where));
    }
};

TEST_P(YearVouchers, WritesLinesAndOneHeadIntoTheYearTables)
{
    LinkedBooksPoster poster(hosp());
    EXPECT_TRUE(poster.postYearVoucher(QStringLiteral("L1"), receipt()).done);
    EXPECT_EQ(rows(QStringLiteral("AccountsMast1011"),
                   QStringLiteral("code = 'L1' and createSession = 'S0000007'")),
              1);
    EXPECT_EQ(rows(QStringLiteral("Accounts1011"),
                   QStringLiteral("LINKNO = 'L1' and Username = 'ANITA' and ismod = 'A'")),
              2);
    EXPECT_EQ(rows(QStringLiteral("Accounts1011"),
                   QStringLiteral("acode = 'PCA' and CACODE = 'CASH' and narr2 = 'Cash in Hand( R1)'")),
              1);
    EXPECT_EQ(rows(QStringLiteral("Accounts1011"), QStringLiteral("acode = 'CASH' and CACODE = 'PCA'")), 1);

    // A voucher that must exist is written again under its earlier voucher code, its lines replaced.
    conn().execute(QStringLiteral("update Accounts1011 set vcode = 'V77'"));
    YearPostOptions again;
    again.mode = 2;
    EXPECT_TRUE(poster.postYearVoucher(QStringLiteral("L1"), receipt(150), again).done);
    EXPECT_EQ(rows(QStringLiteral("Accounts1011"), QStringLiteral("vcode = 'V77' and amt = 150")), 2);
    EXPECT_EQ(rows(QStringLiteral("Accounts1011")), 2);
    EXPECT_EQ(rows(QStringLiteral("AccountsMast1011")), 1);
}

TEST_P(YearVouchers, RefusalsWriteNothing)
{
    LinkedBooksPoster poster(hosp());
    // Lines of differing active status: refused with its message and no error.
    BookLines mixed = receipt();
    mixed[0].active = QStringLiteral("Y");
    mixed[1].active = QStringLiteral("N");
    const Outcome refused = poster.postYearVoucher(QStringLiteral("L1"), mixed);
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(noticeTexts(refused),
              QStringList{QStringLiteral("Voucher not saved (ALL ENTRIES DONT HAVE SAME ACTIVE STATUS) ")});
    EXPECT_EQ(rows(QStringLiteral("Accounts1011")), 0);
    EXPECT_EQ(rows(QStringLiteral("AccountsMast1011")), 0);

    // Lines of differing dates: the posting fails, and its one message lists the lines.
    BookLines dates = receipt();
    dates[1].vdate = at(2010, 6, 16);
    try {
        (void)poster.postYearVoucher(QStringLiteral("L1"), dates);
        ADD_FAILURE() << "posted lines of two dates";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Error in Voucher Posting L1")));
        EXPECT_TRUE(e.message().contains(QStringLiteral(
            "Date not common across Voucher \r\nPCA 15/06/2010 100 C TC=PA\r\nCASH 16/06/2010 100 D TC=PA")))
            << e.message().toStdString();
    }
    EXPECT_EQ(rows(QStringLiteral("Accounts1011")), 0);

    // A link number already posted is refused in mode 1.
    ASSERT_TRUE(poster.postYearVoucher(QStringLiteral("L1"), receipt()).done);
    try {
        (void)poster.postYearVoucher(QStringLiteral("L1"), receipt(150));
        FAIL() << "posted twice";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), ErrGeneral);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Error in Voucher Posting L1")));
        EXPECT_TRUE(e.message().contains(
            QStringLiteral("Link No not unique in Accounts table. Hence entry cannot be saved")));
    }
    EXPECT_EQ(scalar(QStringLiteral("select sum(amt) from Accounts1011")), 200);
}

DRAV_DB_TEST_KINDS(YearVouchers);

} // namespace
