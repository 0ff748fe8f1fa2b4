/*
 * Checks that saving a credit note numbers it and posts its voucher under CN, and that a refused
 * posting leaves no rows behind. The tests save through newClientCode, then read the accounts
 * table and the ledger balances. An empty number asks for the next in the C series, while a given
 * number saves that note again.
 */
#include "PostingFixture.h"

#include "accounts/posting/CreditNote.h"
#include "core/AppError.h"
#include "support/OutcomeTexts.h"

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
        const CreditNoteSave saved =
            newClientCode({}, QStringLiteral("SUPP1"), 100 + i, QStringLiteral("PB%1").arg(i), day,
                          QStringLiteral("PURRET"));
        ASSERT_TRUE(saved.outcome.done);
        EXPECT_TRUE(saved.outcome.notices.isEmpty());
        numbers << saved.number.value_or(QString());
    }
    EXPECT_EQ(numbers,
              (QStringList{QStringLiteral("C0001"), QStringLiteral("C0002"), QStringLiteral("C0003")}));
    // Each note posts one debit and one credit, so three notes give 6 rows. SUPP1 is credited 100
    // + 101 + 102, hence -303.
    EXPECT_EQ(count("accounts", "tc = 'CN'"), 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT vcode) FROM accounts WHERE tc = 'CN'")), 3);
    EXPECT_DOUBLE_EQ(balanceOf("SUPP1"), -303);

    // Saving a purchase again replaces its own credit note's voucher only.
    EXPECT_EQ(newClientCode(QStringLiteral("C0002"), QStringLiteral("SUPP1"), 250, QStringLiteral("PB1"), day,
                            QStringLiteral("PURRET"))
                  .number,
              QStringLiteral("C0002"));
    // Still 6 rows: the two rows of C0002 were replaced, so its 101 became 250 and PURRET holds
    // 452.
    EXPECT_EQ(count("accounts", "tc = 'CN'"), 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT amt FROM accounts WHERE billno = 'C0002' AND drcr = 'D'")), 250);
    EXPECT_DOUBLE_EQ(balanceOf("PURRET"), 100 + 250 + 102);
    // Credit notes of other forms under CN do not move the series.
    conn().execute(QStringLiteral("INSERT INTO accounts (drcr, acode, amt, vdate, vcode, tc, billno) VALUES "
                                  "('D', 'SUPP1', 1, ?, 'CN9JU001', 'CN', 'CN0077')"),
                   {QDateTime(day, QTime(10, 0))});
    // CN0077 has a higher number than C0003 and sorts after it as text, yet the next number is
    // C0004.
    EXPECT_EQ(newClientCode({}, QStringLiteral("SUPP1"), 1, {}, day, QStringLiteral("PURRET")).number,
              QStringLiteral("C0004"));
}

TEST_P(CreditNotes, RefusedPostingLeavesNothing)
{
    const CreditNoteSave refused =
        newClientCode({}, QStringLiteral("SUPP1"), 1, {}, QDate(2019, 1, 1), QStringLiteral("NONE"));
    // The refusal comes back in the outcome and is not thrown, and no number is handed out for the
    // unsaved note.
    EXPECT_FALSE(refused.outcome.done);
    EXPECT_FALSE(refused.number);
    const QStringList texts = noticeTexts(refused.outcome);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "The ledger code NONE  does not exist in ledgers");
    EXPECT_TRUE(texts[1].startsWith("Error in voucher posting CN"));
    EXPECT_EQ(count("accounts"), 0);
    EXPECT_DOUBLE_EQ(balanceOf("SUPP1"), 0);
}

} // namespace

DRAV_DB_TEST_KINDS(CreditNotes);
