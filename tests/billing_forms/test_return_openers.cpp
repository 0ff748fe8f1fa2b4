/*
 * Tests the ways in which bill forms are opened for returns and vouchers: commands of the main
 * window, direct calls, and drill-downs from a voucher line to its bill. FakeBillForms installs
 * openers that record each request instead of showing a form, so the tests compare the form asked
 * for and the properties it would get. Installed openers outlive the call that sets them, so the
 * fake must exist before anything is opened and takes them out again when it is destroyed. An
 * opener reports back whether it was done and, if not, a notice for the user.
 */
#include "BillFormsFixture.h"

#include "billing/forms/ReturnCommands.h"
#include "billing/savedbills/ReturnOpeners.h"
#include "shell/forms/MainWindow.h"

#include <QList>

using namespace drav;

namespace {

// Stands in for the three bill forms while a test runs: records what each was asked to show.
struct FakeBillForms {
    FakeBillForms()
    {
        // The openers hold a pointer to this object, so it has to stay in place while they are
        // installed. A copy would not receive the requests.
        for (const QString &f : {kSaleBillForm, kIpdBillForm, kPurchaseBillForm})
            installBillFormOpener(f, [this](const BillFormRequest &r) { opened << r; });
    }
    ~FakeBillForms()
    {
        // Installing an empty function takes the opener out. MissingFormIsReportedNotOpened
        // depends on none being left behind by an earlier test.
        for (const QString &f : {kSaleBillForm, kIpdBillForm, kPurchaseBillForm})
            installBillFormOpener(f, {});
    }
    // In the order of the calls, so the index matches the sequence of opens in the test.
    QList<BillFormRequest> opened;
};

// The map sorts by key, so the order of the pairs does not matter. The tests compare whole maps,
// and an extra or missing property fails as much as a wrong value.
QVariantMap props(std::initializer_list<std::pair<QString, QVariant>> list)
{
    QVariantMap m;
    for (const auto &[k, v] : list)
        m.insert(k, v);
    return m;
}

} // namespace

class ReturnOpenersTest : public BillFormsTest {};

TEST_P(ReturnOpenersTest, MenuCommandsOpenNewReturns)
{
    FakeBillForms forms;
    MainWindow window;
    window.askOnClose = false;
    // Comes after the fake forms are installed: commands registered without their forms stay
    // unbound, as the next test shows.
    registerReturnCommands(window);
    ASSERT_TRUE(window.runCommand(QStringLiteral("mnuSaleReturn")));
    ASSERT_TRUE(window.runCommand(QStringLiteral("mnucreditsalereturn")));
    ASSERT_TRUE(window.runCommand(QStringLiteral("mnupurchasereturn")));
    ASSERT_EQ(forms.opened.size(), 3);
    // A new return carries an empty billno as a QString. A missing key or an invalid QVariant
    // would not compare equal to it.
    const QVariantMap cash = props({{"ftype", "SALERETU"},
                                    {"tc", "SR"},
                                    {"fromledger", false},
                                    {"typeofsale", "CASH"},
                                    {"chkrec", true},
                                    {"billno", QString()},
                                    {"LASTSERIES", QString()}});
    EXPECT_EQ(forms.opened[0].form, kSaleBillForm);
    EXPECT_EQ(forms.opened[0].properties, cash);
    // A credit return differs from a cash return in typeofsale alone.
    QVariantMap credit = cash;
    credit.insert(QStringLiteral("typeofsale"), QStringLiteral("CREDIT"));
    EXPECT_EQ(forms.opened[1].properties, credit);
    EXPECT_EQ(forms.opened[2].form, kPurchaseBillForm);
    EXPECT_EQ(forms.opened[2].properties, props({{"ftype", "PURCRETU"},
                                                 {"tc", "PR"},
                                                 {"fromledger", false},
                                                 {"chkrec", true},
                                                 {"billno", QString()}}));
}

TEST_P(ReturnOpenersTest, MissingFormIsReportedNotOpened)
{
    MainWindow window;
    window.askOnClose = false;
    registerReturnCommands(window);
    // Without their forms the menu items stay unbound and open nothing.
    EXPECT_FALSE(window.runCommand(QStringLiteral("mnuSaleReturn")));
    EXPECT_FALSE(window.runCommand(QStringLiteral("mnupurchasereturn")));
    // Marked S, so the drill-down below needs the indoor-patient issue form and not the sale bill
    // form.
    addBill(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("S"));
    // The three openers run while this array is being filled; the loop afterwards only looks at
    // what they returned.
    const struct {
        Outcome opened;
        const char *message;
    } cases[] = {
        {openSaleReturnForm({}, false, {}, QStringLiteral("CASH")),
         "The sale bill form is not available yet"},
        {openPurcReturnForm({}, false, {}), "The purchase bill form is not available yet"},
        {openSaleBillOfVoucher({}, QStringLiteral("S1"), {}),
         "The indoor-patient issue form is not available yet"},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(c.opened.done) << c.message;
        ASSERT_EQ(c.opened.notices.size(), 1) << c.message;
        // Only the beginning is compared, so the notice may go on after these words.
        EXPECT_TRUE(c.opened.notices[0].text.startsWith(QLatin1String(c.message))) << c.message;
        EXPECT_EQ(c.opened.notices[0].icon, MsgIcon::Information);
    }
    EXPECT_FALSE(hasBillFormOpener(kIpdBillForm));
}

TEST_P(ReturnOpenersTest, BillNumberComesFromTheVoucherOnlyWhenNoneIsGiven)
{
    addVoucherLine(QStringLiteral("V1"), QStringLiteral("R7"), QStringLiteral("SR"));
    addVoucherLine(QStringLiteral("V2"), QVariant(), QStringLiteral("SR"));
    // A number that is given wins over the voucher's and comes back with its blanks untouched. One
    // of blanks only counts as not given, so the next line gets R7 from V1.
    EXPECT_EQ(billNoForOpener(QStringLiteral("V1"), QStringLiteral(" R9 ")), QStringLiteral(" R9 "));
    EXPECT_EQ(billNoForOpener(QStringLiteral("V1"), QStringLiteral("  ")), QStringLiteral("R7"));
    EXPECT_EQ(billNoForOpener(QStringLiteral("V2"), {}), QString());   // a null bill number
    EXPECT_EQ(billNoForOpener(QStringLiteral("NONE"), {}), QString()); // no voucher line
    EXPECT_EQ(billNoForOpener(QStringLiteral(" "), {}), QString());

    FakeBillForms forms;
    // Without a number the opener gets R7 from the voucher line; the purchase return below is
    // given P3 and keeps it, though V1 holds R7.
    EXPECT_TRUE(openSaleReturnForm(QStringLiteral("V1"), true, {}, QStringLiteral("CREDIT")).done);
    EXPECT_TRUE(openPurcReturnForm(QStringLiteral("V1"), true, QStringLiteral("P3")).done);
    ASSERT_EQ(forms.opened.size(), 2);
    EXPECT_EQ(forms.opened[0].properties.value("billno"), QStringLiteral("R7"));
    EXPECT_EQ(forms.opened[0].properties.value("fromledger"), true);
    EXPECT_EQ(forms.opened[1].properties.value("billno"), QStringLiteral("P3"));
}

// A drill-down from a voucher line to the sale bill or return behind it, for each kind of bill.
struct DrillCase {
    const char *tc;       // the voucher's kind: "SA" sale bill, "SR" sale return
    const char *billTc;   // the code the bill is stored under
    const char *hospSale; // null: no mark
    bool ipd;             // opens in the indoor-patient issue form
};

TEST_P(ReturnOpenersTest, DrillDownFindsTheBillBehindTheVoucher)
{
    // The issue form is chosen when the bill is stored under the voucher's own code and its mark,
    // in either case, is S for a sale or R for a return. Everything else goes to the sale bill
    // form. In the last case the mark R would fit, but the bill is stored as SA and the voucher is
    // SR.
    const DrillCase cases[] = {
        {"SA", "SA", "s", true},      {"SA", "SA", nullptr, false}, {"SA", "SA", " ", false},
        {"SA", "SA", "R", false},     {"SR", "SR", "r", true},      {"SR", "SR", "S", false},
        {"SR", "SR", nullptr, false}, {"SR", "SA", "R", false}, // a sale bill of that number is no return
    };
    FakeBillForms forms;
    int n = 0;
    for (const DrillCase &c : cases) {
        SCOPED_TRACE(n);
        // Raises n before use: the first case gets B1 and V1. Each case opens one form, so n is
        // also the number of requests expected so far.
        const QString billNo = QStringLiteral("B%1").arg(++n);
        const QString vcode = QStringLiteral("V%1").arg(n);
        // A null pointer becomes an invalid QVariant and is stored as null; a " " is stored as a
        // blank mark.
        addBill(billNo, QString::fromLatin1(c.billTc),
                c.hospSale ? QVariant(QString::fromLatin1(c.hospSale)) : QVariant());
        addVoucherLine(vcode, billNo, QString::fromLatin1(c.tc));
        // Compares the characters; == on two plain char pointers would compare addresses.
        const bool sale = QByteArray(c.tc) == "SA";
        if (sale)
            EXPECT_TRUE(openSaleBillOfVoucher(vcode, {}, QStringLiteral("A")).done);
        else
            EXPECT_TRUE(openSaleRetOfVoucher(vcode, {}).done);
        ASSERT_EQ(forms.opened.size(), n);
        const BillFormRequest &r = forms.opened.last();
        EXPECT_EQ(r.form, c.ipd ? kIpdBillForm : kSaleBillForm);
        QVariantMap want = props({{"ftype", sale ? "SALE" : "SALERETU"},
                                  {"tc", QString::fromLatin1(c.tc)},
                                  {"chkrec", true},
                                  {"billno", billNo}});
        // Only the issue form is told the mark and the series. The mark is passed as a capital
        // even where the bill holds "s" or "r". The series is the "A" given to the sale opener;
        // the return opener is given none, so it is empty.
        if (c.ipd) {
            want.insert(QStringLiteral("HospSale"), sale ? QStringLiteral("S") : QStringLiteral("R"));
            want.insert(QStringLiteral("LASTSERIES"), sale ? QStringLiteral("A") : QString());
        }
        EXPECT_EQ(r.properties, want);
    }
}

TEST_P(ReturnOpenersTest, DrillDownWithoutVoucherOrBillOpensAnEmptySaleBill)
{
    // A voucher line whose bill does not exist. The number is still passed on to the form, while
    // an unknown voucher leaves it empty.
    addVoucherLine(QStringLiteral("V1"), QStringLiteral("GONE"), QStringLiteral("SA"));
    FakeBillForms forms;
    EXPECT_TRUE(openSaleBillOfVoucher(QStringLiteral("NONE"), {}, {}).done);
    EXPECT_TRUE(openSaleRetOfVoucher(QStringLiteral("V1"), {}).done);
    ASSERT_EQ(forms.opened.size(), 2);
    EXPECT_EQ(forms.opened[0].form, kSaleBillForm);
    EXPECT_EQ(forms.opened[0].properties.value("billno"), QString());
    EXPECT_EQ(forms.opened[1].form, kSaleBillForm);
    EXPECT_EQ(forms.opened[1].properties.value("billno"), QStringLiteral("GONE"));
}

DRAV_DB_TEST_KINDS(ReturnOpenersTest);
