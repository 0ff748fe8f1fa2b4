/*
 * Posts voucher lines to a test database and reads them back at three depths: totals per voucher
 * code, totals per voucher type within a code, and the single lines of the vouchers. The fixture
 * sets up the ledgers, codes and one type, and the tests share its April range. Some accounts,
 * codes and types are left out of the master tables on purpose, to pin down what is shown when a
 * name can't be found.
 */
#include "LedgerFixture.h"

#include "accounts/ledger/VoucherSummary.h"

namespace drav::test {
namespace {

class VoucherSummaryTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        addAccount(QStringLiteral("A1"), QStringLiteral("Ramesh"));
        addAccount(QStringLiteral("CASH"), QStringLiteral("Cash"));
        conn().execute(QStringLiteral("insert into TCMASTER (code, name) values ('JV','Journal')"));
        // CR exists with a blank name, while ZZ, used below, has no row here at all. The two cases
        // differ: CR keeps an empty printName, but ZZ gets its code in both names.
        conn().execute(QStringLiteral("insert into TCMASTER (code, name) values ('CR','')"));
        conn().execute(QStringLiteral("insert into VCHRTYPE (code, name, tc) values ('T1','Transfer','JV')"));
    }
    const VoucherRange april{day("2019-04-01"), day("2019-04-30")};
};

// Codes: the vouchers with debit lines and their debit total; a blank voucher code adds its amount only;
// a line at 23:59:30 of the last day counts; a code's blank name shows the code.
TEST_P(VoucherSummaryTest, CodesCountVouchersAndDebits)
{
    // JV comes to 100 + 50 + 5 = 155 from two vouchers, J1 and J2. The credit line of J1 adds
    // nothing, and J9 falls just outside the range, at midnight after its last day.
    post("A1", "2019-04-02 10:00:00", "D", 100, "J1", "JV");
    post("CASH", "2019-04-02 10:00:00", "C", 100, "J1", "JV");
    post("A1", "2019-04-30 23:59:30", "D", 50, "J2", "JV");
    post("A1", "2019-04-30 23:59:30", "D", 5, "", "JV");
    post("CASH", "2019-04-03 10:00:00", "D", 70, "C1", "CR");
    post("A1", "2019-04-03 10:00:00", "D", 30, "Z1", "ZZ");
    post("A1", "2019-05-01 00:00:00", "D", 999, "J9", "JV");

    const QList<VoucherCodeRow> rows = summariseVoucherCodes(april, &conn());
    ASSERT_EQ(rows.size(), 3);
    const struct {
        const char *tc, *shown, *print;
        int vouchers;
        double amount;
    } want[] = {{"CR", "CR", "", 1, 70}, {"JV", "Journal", "Journal", 2, 155}, {"ZZ", "ZZ", "ZZ", 1, 30}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(want[i].tc);
        // Names and codes are compared trimmed, so padding in a stored column doesn't matter.
        EXPECT_EQ(rows.at(i).tc.trimmed(), want[i].tc);
        EXPECT_EQ(rows.at(i).shownName.trimmed(), want[i].shown);
        EXPECT_EQ(rows.at(i).printName.trimmed(), want[i].print);
        EXPECT_EQ(rows.at(i).vouchers, want[i].vouchers);
        EXPECT_DOUBLE_EQ(rows.at(i).amount, want[i].amount);
    }
    EXPECT_TRUE(hasVoucherTypes(QStringLiteral("JV"), &conn()));
    EXPECT_FALSE(hasVoucherTypes(QStringLiteral("CR"), &conn()));
}

// Types: every line counts its voucher, debit lines their amount; missing and blank types are one group.
TEST_P(VoucherSummaryTest, TypesGroupMissingAndBlankTogether)
{
    // T1 counts J1, J2 and J3 but totals 100 + 100 = 200, because J3 has a credit line only.
    post("A1", "2019-04-02 10:00:00", "D", 100, "J1", "JV", {{"vchrtype", "T1"}});
    post("CASH", "2019-04-02 10:00:00", "C", 100, "J1", "JV", {{"vchrtype", "T1"}});
    post("A1", "2019-04-03 10:00:00", "D", 100, "J2", "JV", {{"vchrtype", "T1"}});
    post("CASH", "2019-04-03 10:00:00", "C", 100, "J2", "JV", {{"vchrtype", "T1"}});
    post("A1", "2019-04-04 10:00:00", "C", 40, "J3", "JV", {{"vchrtype", "T1"}});
    // J4 has no type and J5 a blank one; together they make the first row, 11 + 12 = 23.
    post("A1", "2019-04-05 10:00:00", "D", 11, "J4", "JV");
    post("A1", "2019-04-06 10:00:00", "D", 12, "J5", "JV", {{"vchrtype", ""}});
    // T9 is not in VCHRTYPE, so its row comes back with an empty type name.
    post("A1", "2019-04-07 10:00:00", "D", 3, "J6", "JV", {{"vchrtype", "T9"}});

    const QList<VoucherTypeRow> rows = summariseVoucherTypes(QStringLiteral("JV"), april, &conn());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows.at(0).typeCode.isEmpty());
    EXPECT_EQ(rows.at(0).vouchers, 2);
    EXPECT_DOUBLE_EQ(rows.at(0).amount, 23);
    EXPECT_EQ(rows.at(1).typeName.trimmed(), "Transfer");
    EXPECT_EQ(rows.at(1).vouchers, 3);
    EXPECT_DOUBLE_EQ(rows.at(1).amount, 200);
    EXPECT_TRUE(rows.at(2).typeName.isEmpty());
    EXPECT_EQ(
        voucherDetailsCaption(QStringLiteral("JV"), voucherTypeName("JV", "T1", &conn()), april, &conn()),
        "Summary of Journal from 01/Apr/2019 to 30/Apr/2019 of type Transfer");
    // An unknown code stands for itself in the caption, and an empty type name drops the "of type"
    // ending.
    EXPECT_EQ(voucherDetailsCaption(QStringLiteral("QQ"), {}, april, &conn()),
              "Summary of QQ from 01/Apr/2019 to 30/Apr/2019");
}

// Details: one line per posting, the voucher's date, bill number and codes on its first line, credits
// before debits within a voucher, and every line keeping the keys of its voucher.
TEST_P(VoucherSummaryTest, DetailsListVoucherLines)
{
    // The voucher and bill number are typed in lower case here, yet this line must join the J1
    // line below as one voucher, and the keys come back in upper case.
    post("A1", "2019-04-02 10:00:00", "D", 100, "j1", "JV", {{"billno", "b7"}, {"vchrtype", "T1"}});
    post("CASH", "2019-04-02 10:00:00", "C", 100, "J1", "JV", {{"billno", "b7"}, {"vchrtype", "T1"}});
    post("NOBODY", "2019-04-30 23:59:30", "D", 0, "J2", "JV", {{"vchrtype", "T2"}});
    // A type of one space means no filter: the T1 and T2 lines both come back.
    const QList<VoucherDetailLine> all =
        voucherDetails(QStringLiteral("JV"), QStringLiteral(" "), april, &conn());
    ASSERT_EQ(all.size(), 3);
    EXPECT_TRUE(all.at(0).firstOfVoucher);
    EXPECT_EQ(all.at(0).billNo, "B7");
    EXPECT_EQ(all.at(0).vcode, "J1");
    EXPECT_TRUE(all.at(0).isCredit());
    EXPECT_EQ(all.at(0).party, "Cash(CASH)");
    EXPECT_FALSE(all.at(1).firstOfVoucher);
    // Later lines of a voucher leave the display fields blank, so code that needs the voucher must
    // read the key fields.
    EXPECT_TRUE(all.at(1).tc.isEmpty());
    EXPECT_EQ(all.at(1).keyVcode, "J1");
    EXPECT_EQ(all.at(1).party, "Ramesh(A1)");
    // An account without a ledger shows its code in place of the name.
    EXPECT_EQ(all.at(2).party, "NOBODY(NOBODY)");
    EXPECT_EQ(voucherDetails(QStringLiteral("JV"), QStringLiteral("T2"), april, &conn()).size(), 1);
}

DRAV_DB_TEST_KINDS(VoucherSummaryTest);

} // namespace
} // namespace drav::test
