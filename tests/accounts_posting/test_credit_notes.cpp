#include "PostingFixture.h"

#include "accounts/posting/CreditNote.h"
#include "core/AppError.h"

using namespace drav;
using namespace drav::test;

namespace {

class CreditNotes : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        addLedger(QStringLiteral("SUPP1"));
        addLedger(QStringLiteral("PURRET"));
    }
};

TEST_P(CreditNotes, EachKeepsItsVoucher)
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
    EXPECT_EQ(count("accounts", "tc = 'CN'"), 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT vcode) FROM accounts WHERE tc = 'CN'")), 3);
    EXPECT_DOUBLE_EQ(balanceOf("SUPP1"), -303);

    // Saving a purchase again replaces its own credit note's voucher only.
    QString again = QStringLiteral("C0002");
    EXPECT_EQ(newClientCode(again, QStringLiteral("SUPP1"), 250, QStringLiteral("PB1"), day,
                            QStringLiteral("PURRET")),
              QStringLiteral("C0002"));
    EXPECT_EQ(count("accounts", "tc = 'CN'"), 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT amt FROM accounts WHERE billno = 'C0002' AND drcr = 'D'")), 250);
    EXPECT_DOUBLE_EQ(balanceOf("PURRET"), 100 + 250 + 102);
    // Credit notes of other forms under CN do not move the series.
    conn().execute(QStringLiteral("INSERT INTO accounts (drcr, acode, amt, vdate, vcode, tc, billno) VALUES "
                                  "('D', 'SUPP1', 1, ?, 'CN9JU001', 'CN', 'CN0077')"),
                   {QDateTime(day, QTime(10, 0))});
    QString next;
    EXPECT_EQ(newClientCode(next, QStringLiteral("SUPP1"), 1, {}, day, QStringLiteral("PURRET")),
              QStringLiteral("C0004"));
}

TEST_P(CreditNotes, RefusedPostingLeavesNothing)
{
    prompt.expectMessage("does not exist in ledgers").expectMessage("Error in voucher posting");
    QString number;
    EXPECT_THROW(
        newClientCode(number, QStringLiteral("SUPP1"), 1, {}, QDate(2019, 1, 1), QStringLiteral("NONE")),
        AppError);
    EXPECT_TRUE(number.isEmpty());
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_DOUBLE_EQ(balanceOf("SUPP1"), 0);
}

} // namespace

DRAV_DB_TEST_KINDS(CreditNotes);
