#include "ReceiptsFixture.h"

#include "billing/counter/CounterPatients.h"
#include "support/OutcomeTexts.h"
#include "support/TypedCodes.h"

using namespace drav;
using namespace drav::test;

namespace {

class CounterPatients : public ReceiptsTest {
protected:
    void SetUp() override
    {
        ReceiptsTest::SetUp();
        addLedger("PARTY");
        addLedger("OTHER");
    }
    NewCounterPatient patient(const QString &name)
    {
        NewCounterPatient p;
        p.name = name;
        p.sex = "Male";
        p.age = "41";
        p.addr1 = "12 Lake Road";
        p.city = "Pune";
        p.mobile = "98220";
        return p;
    }
    CounterReceipt receipt(const QList<CounterPayment> &payments, const QString &mode = "CASH")
    {
        CounterReceipt r;
        r.patientCode = "P00001";
        r.patientName = "O'Brien";
        r.mode = mode;
        r.date = at(20, 12);
        r.payments = payments;
        return r;
    }
};

TEST_P(CounterPatients, CodesComeFromTheSeriesAtSaveAndNeverTwice)
{
    EXPECT_EQ(proposedPatientCode(), "P00001");
    auto second = openSecond();
    EXPECT_EQ(proposedPatientCode(second.get()), "P00001"); // both PCs see the same proposal
    EXPECT_EQ(saveCounterPatient(patient("O'Brien")).number, "P00001");
    EXPECT_EQ(saveCounterPatient(patient("Sita"), second.get()).number, "P00002");
    EXPECT_EQ(text("select sex from Patient where code = 'P00001'"), "M");
    NewCounterPatient noSex = patient("X");
    noSex.sex = "--Select--";
    NewCounterPatient old = patient("X");
    old.age = "99999";
    const struct {
        NewCounterPatient patient;
        const char *message;
    } refusals[] = {{noSex, "Select Sex"}, {old, "Please enter a valid Age"}};
    for (const auto &r : refusals) {
        const CounterSave refused = saveCounterPatient(r.patient);
        EXPECT_TRUE(refused.number.isEmpty()) << r.message;
        ASSERT_EQ(refused.outcome.notices.size(), 1) << r.message;
        EXPECT_EQ(refused.outcome.notices[0].text, r.message);
    }
    EXPECT_EQ(count("Patient"), 2);
}

TEST_P(CounterPatients, SearchBindsWhatIsTyped)
{
    ASSERT_TRUE(saveCounterPatient(patient("O'Brien")).outcome.done);
    NewCounterPatient f = patient("Sita");
    f.sex = "Female";
    f.mobile = "";
    f.phone = "777";
    ASSERT_TRUE(saveCounterPatient(f).outcome.done);
    struct Case {
        PatientCriteria criteria;
        QStringList codes;
    } cases[] = {
        {{}, {"P00001", "P00002"}},
        {{.name = "o'bri"}, {"P00001"}},
        {{.sex = "f"}, {"P00002"}},
        {{.sex = "both"}, {"P00001", "P00002"}},
        {{.address = "lake"}, {"P00001", "P00002"}},
        {{.phone = "98220"}, {"P00001"}},
        {{.code = "1", .phone = "777"}, {}},
        {{.name = "%"}, {}},
    };
    for (const Case &c : cases) {
        QStringList codes;
        for (const CounterPatient &p : searchCounterPatients(c.criteria))
            codes << p.code;
        EXPECT_EQ(codes, c.codes) << c.criteria.name.toStdString();
    }
}

TEST_P(CounterPatients, ThePreviousBalanceIsCreditBillsLessReturnsAndReceipts)
{
    addBill("B1", 600, at(10), "PARTY", "SA", "R", "RAM", "", "", "P00001");
    addBill("B2", 400, at(11), "PARTY", "SA", "R", "RAM", "", "", "P00001");
    addBill("K1", 70, at(11), "PARTY", "SA", "", "RAM", "", "", "P00001"); // cash, paid at the counter
    addPaid("B1", 300, "P00001");
    EXPECT_DOUBLE_EQ(previousBalance("P00001"), 700);
    addBill("R1", 100, at(12), "PARTY", "SR", "R", "RAM", "", "", "P00001");
    EXPECT_DOUBLE_EQ(previousBalance("P00001"), 600);
    addPaid("X", 50, "P00009");
    EXPECT_DOUBLE_EQ(previousBalance("P00009"), 0); // receipts without bills owe nothing
}

TEST_P(CounterPatients, ACounterReceiptChecksItsBillsAndSavesWhole)
{
    addBill("B1", 600, at(10), "PARTY", "SA", "R", "RAM", "", "", "P00001");
    addBill("B2", 400, at(11), "PARTY", "SA", "R", "RAM", "", "", "P00001");
    addBill("B3", 100, at(11), "OTHER", "SA", "R", "RAM", "", "", "P00001");
    const struct {
        CounterReceipt receipt;
        const char *message;
    } refusals[] = {
        {receipt({{"B1", 10}}, "CARD"), "Select Payment Mode "},
        {receipt({{"B1", 10}}, "BANK"), "if Payment Mode is BANK ,then Cheque No Can not be Blank"},
        {receipt({{"B1", 0}, {"", 5}}), "Can not save ,total Current Payment is 0.00"},
        {receipt({{"B1", 10}, {"B3", 10}}),
         "Either LedgerCode no Defined , Or It is different for same billno"},
        {receipt({{"B1", 600.01}}), "Current Payment can no be greater then Balance"},
        // Two lines on one bill are judged together against its balance.
        {receipt({{"B1", 300}, {"B1", 400}}), "Current Payment can no be greater then Balance"},
    };
    for (const auto &r : refusals) {
        const CounterSave refused = saveCounterReceipt(r.receipt);
        EXPECT_TRUE(refused.number.isEmpty()) << r.message;
        ASSERT_EQ(refused.outcome.notices.size(), 1) << r.message;
        EXPECT_EQ(refused.outcome.notices[0].text, r.message);
    }
    EXPECT_EQ(count("drav_Payment") + count("paymenttr"), 0);
    EXPECT_EQ(text("select cvalue from ccounter where code = 'REC'"), "REC000000");

    CounterReceipt bank = receipt({{"B1", 600}, {"B2", 100}}, "bank");
    bank.chequeNo = "CH1";
    ASSERT_EQ(saveCounterReceipt(bank).number, "REC000001");
    EXPECT_EQ(count("paymenttr", "rectno = 'REC000001' and pcode = 'P00001'"), 2);
    EXPECT_DOUBLE_EQ(scalar("select amt from drav_Payment where paymode = 'B' and payclient = 'O''Brien'"),
                     700);
    EXPECT_EQ(count("accounts", "vcode = 'REC000001' and drcr = 'D' and acode = 'BANK'"), 1);
    EXPECT_EQ(count("accounts", "vcode = 'REC000001' and drcr = 'C' and acode = 'PARTY'"), 1);
    EXPECT_DOUBLE_EQ(counterPatientBills("P00001").at(1).balance(), 300);
    EXPECT_EQ(receiptsOfDays(QDate(2019, 4, 20), QDate(2019, 4, 20)).size(), 1);
    EXPECT_TRUE(receiptsOfDays(QDate(2019, 4, 21), QDate(2019, 4, 21)).isEmpty());
}

TEST_P(CounterPatients, APatientLedgerIsADebtorWithAFreeCode)
{
    EXPECT_TRUE(savePatientLedger({"PL1", "Ram Lal", "a1", "a2", "a3", "555"}).done);
    EXPECT_EQ(text("select grp from client where code = 'PL1'"), "DEBTOR");
    const struct {
        PatientLedger ledger;
        const char *message;
    } refusals[] = {{{"pl1", "Other"}, "Code Already Exist..."}, {{" ", "Other"}, "Please enter the Code"}};
    for (const auto &r : refusals) {
        const Outcome refused = savePatientLedger(r.ledger);
        EXPECT_FALSE(refused.done) << r.message;
        ASSERT_EQ(refused.notices.size(), 1) << r.message;
        EXPECT_EQ(refused.notices[0].text, r.message);
    }
}

// A taken code is found as typed: an apostrophe in it, a blank after it, another case; the second save is
// refused with the message, not by the key.
TEST_P(CounterPatients, ATakenCodeIsFoundAsTyped)
{
    for (const TypedCode &c : typedCodes()) {
        ASSERT_TRUE(savePatientLedger({c.stored, "First"}).done) << c.stored.toStdString();
        for (const QString &typed : c.typed)
            EXPECT_EQ(noticeTexts(savePatientLedger({typed, "Other"})), QStringList{"Code Already Exist..."})
                << typed.toStdString();
        EXPECT_EQ(text("select name from client where code = ?", {c.stored}), "First");
    }
}

} // namespace

DRAV_DB_TEST_KINDS(CounterPatients);
