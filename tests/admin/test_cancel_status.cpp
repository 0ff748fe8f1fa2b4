/*
 * Checks the form that passes cancelled pharmacy sales on to the linked accounts. The fixture
 * writes each bill to the pharmacy's tables and posts a voucher for it in the hospital's database,
 * so a test can tell from the voucher's lines whether the cancellation arrived. The tests go
 * through open(), which types the period 1 to 20 June 2010 and presses Show. The user level in
 * app() is shared state, so tests set it and the teardown puts it to User again.
 */
#include "BooksFixture.h"
#include "UiTest.h"

#include "admin/forms/UpdateCancelStatusForm.h"
#include "core/AppState.h"
#include "support/Rows.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class CancelStatus : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        addOrvikYear(7);
        addLedger(QStringLiteral("CASHAC"), QStringLiteral("Cash Account"));
        addLedger(QStringLiteral("SALEAC"), QStringLiteral("Sales"));
        struct Bill {
            const char *no, *tc;
            QDateTime date;
            int cancelled;
        };
        // The bills lie around the edges of the filter. S2, in the last minute of the final day,
        // must be in and S3, on the next day, out, so the end date has to cover its whole day.
        const Bill bills[] = {{"S1", "SA", at(2010, 6, 10, 9), 1},
                              {"S2", "SA", at(2010, 6, 20, 23, 59), 1},
                              {"S3", "SA", at(2010, 6, 21), 1},  // after the period
                              {"S4", "SR", at(2010, 6, 12), 1},  // no sale
                              {"S5", "SA", at(2010, 6, 12), 0}}; // not cancelled
        for (const Bill &b : bills) {
            rows::bill(QLatin1String(b.no), QLatin1String(b.tc))
                .date(b.date)
                .set({{"partyname", QStringLiteral("Patient ") + QLatin1String(b.no)},
                      {"CancelBill", b.cancelled}})
                .insert(conn());
            // A fatal failure in SetUp keeps the test body from running, so no test starts on
            // half-posted vouchers.
            ASSERT_TRUE(
                LinkedBooksPoster(hosp())
                    .postOrvikVoucher(QLatin1String(b.no),
                                      cashSaleLines(QLatin1String(b.no), b.date, 100, {},
                                                    QStringLiteral("CASHAC"), QStringLiteral("SALEAC")),
                                      {})
                    .done);
        }
    }
    void TearDown() override
    {
        delete m_form.data();
        app().userLevel = UserLevel::User;
        BooksTest::TearDown();
    }
    UpdateCancelStatusForm *open()
    {
        auto *f = new UpdateCancelStatusForm;
        m_form = f;
        showActive(f);
        // The ASSERT_ macros need a function that returns void, so the focus is checked with
        // EXPECT_ here and the typing goes on even after a failure.
        EXPECT_EQ(QApplication::focusWidget(), f->fromDate());
        typeKeys(f->fromDate(), QStringLiteral("01/06/2010\r"));
        typeKeys(f->toDate(), QStringLiteral("20/06/2010\r"));
        EXPECT_EQ(QApplication::focusWidget(), f->showButton());
        typeKeys(f->showButton(), QStringLiteral(" "));
        return f;
    }
    double amount(const char *bill)
    {
        // Debit and credit lines are both stored as positive amounts, so a posted sale of 100 sums
        // to 200 and a cancelled one to 0.
        return hospScalar(QStringLiteral("select sum(amt) from ERP_Accounts1011 where vcode = ?"),
                          {QLatin1String(bill)});
    }
    QPointer<UpdateCancelStatusForm> m_form;
};

TEST_P(CancelStatus, ListsCancelledSalesOfThePeriodAndMarksByKey)
{
    UpdateCancelStatusForm *f = open();
    Grid *g = f->grid();
    ASSERT_EQ(g->rows(), 3);
    EXPECT_EQ(g->textMatrix(1, UpdateCancelStatusForm::BillNoCol), QStringLiteral("S1"));
    EXPECT_EQ(g->textMatrix(2, UpdateCancelStatusForm::BillNoCol), QStringLiteral("S2"));
    EXPECT_EQ(g->textMatrix(2, UpdateCancelStatusForm::DateCol), QStringLiteral("20/Jun/2010"));
    g->setFocus();
    g->setCurrent(2, 0);
    // A blank on the current row sets its mark, and a second one takes it off again.
    typeKeys(g, QStringLiteral(" "));
    EXPECT_EQ(g->textMatrix(2, UpdateCancelStatusForm::MarkCol), QStringLiteral("*"));
    typeKeys(g, QStringLiteral(" "));
    EXPECT_EQ(g->textMatrix(2, UpdateCancelStatusForm::MarkCol), QString());
    // Each Show starts without marks.
    QTest::mouseClick(f->selectAllButton(), Qt::LeftButton);
    QTest::mouseClick(f->showButton(), Qt::LeftButton);
    EXPECT_EQ(g->textMatrix(1, UpdateCancelStatusForm::MarkCol), QString());
}

TEST_P(CancelStatus, OnlyAManagerPassesTheCancellationsOn)
{
    app().userLevel = UserLevel::User;
    UpdateCancelStatusForm *f = open();
    QTest::mouseClick(f->selectAllButton(), Qt::LeftButton);

    // The messages are queued in the order they come: the level is checked after the question got
    // its Yes.
    prompt.expectMessage(QStringLiteral("Are you sure you want to update cancel status in ORVIK"),
                         Answer::Yes);
    prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
    QTest::mouseClick(f->updateButton(), Qt::LeftButton);
    EXPECT_EQ(amount("S1"), 200);

    // The marks set by Select all above outlast the refused and the declined update, so the later
    // clicks need no new marking.
    app().userLevel = UserLevel::Manager;
    prompt.expectMessage(QStringLiteral("Are you sure you want to update cancel status in ORVIK"),
                         Answer::No);
    QTest::mouseClick(f->updateButton(), Qt::LeftButton);
    EXPECT_EQ(amount("S1"), 200);

    prompt.expectMessage(QStringLiteral("Are you sure you want to update cancel status in ORVIK"),
                         Answer::Yes);
    prompt.expectMessage(QStringLiteral("Done"));
    QTest::mouseClick(f->updateButton(), Qt::LeftButton);
    EXPECT_EQ(amount("S1"), 0);
    EXPECT_EQ(amount("S2"), 0);
    // S3 lies outside the period, so it was not listed and its voucher keeps both lines of 100.
    EXPECT_EQ(amount("S3"), 200);
    EXPECT_EQ(hospScalar(QStringLiteral("select count(*) from ERP_Accounts_Mast_1011 where approved = 'C'")),
              2);
}

TEST_P(CancelStatus, AFailureListsTheBillAndChangesNothing)
{
    // The second bill's voucher year lacks its approval lines table.
    hospExec(QStringLiteral("DROP TABLE ERP_Accounts_Doc_1011"));
    app().userLevel = UserLevel::Manager;
    UpdateCancelStatusForm *f = open();
    QTest::mouseClick(f->selectAllButton(), Qt::LeftButton);
    prompt.expectMessage(QStringLiteral("Are you sure you want to update cancel status in ORVIK"),
                         Answer::Yes);
    // The failure comes back as text in the form's message, with the bill number before the
    // reason.
    prompt.expectMessage(QStringLiteral("Bills that failed:\nS1: Wrong Financial Year Selected."));
    QTest::mouseClick(f->updateButton(), Qt::LeftButton);
    // Neither voucher may change, S2's as little as S1's.
    EXPECT_EQ(amount("S1"), 200);
    EXPECT_EQ(amount("S2"), 200);
}

DRAV_DB_TEST_KINDS(CancelStatus);

} // namespace
