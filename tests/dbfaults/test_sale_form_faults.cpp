// The sale bill form when the database fails under it. On a server of the test's own: a session ended, a
// server restarted or a server down between the bill's keying and OK; Esc with the server down. On both
// kinds: a failure after the bill's commit (its grid widths, its print) is told as what it is, and the form
// moves on as saved, so a second OK saves nothing twice.
#include "SaleFormFixture.h"
#include "ServerFaults.h"
#include "UiTest.h"

#include "billing/forms/SaleBillForm.h"
#include "billing/savedbills/BillPrint.h"
#include "core/AppError.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

enum class Meanwhile { SessionEnded, ServerRestarted, ServerDown };

struct LostCase {
    const char *name;
    Meanwhile meanwhile;
};

class SaleFaults : public SaleFormTest {
protected:
    void SetUp() override
    {
        SaleFormTest::SetUp();
        // The shared connection, as the start routine opens it.
        conn().setReconnecting(true);
    }
    double bills() { return number(QStringLiteral("select count(*) from bill where tc = 'SA'")); }
    // A new bill of item A1 keyed on the form; its number.
    QString keyBill(SaleBillForm *form, const char *qty)
    {
        pressAdd(form);
        keyLine(form, 1, "a1", qty);
        return form->billNoBox()->text();
    }
    // The form that follows a saved bill: a fresh one, naming the bill saved.
    SaleBillForm *movedOn(SaleBillForm *from, const QString &number)
    {
        SaleBillForm *next = latestForm();
        EXPECT_NE(next, from) << "the form moved on as saved";
        if (next && next != from) {
            EXPECT_EQ(next->findChild<QLabel *>("LBLLASTBILL")->text(),
                      QStringLiteral("Last BillNo ") + number);
        }
        return next;
    }
};

class LostServerSale : public OnPrivateServer<SaleFaults> {};

} // namespace

// Between the keying of a bill and its OK the server is lost. Once it answers, OK connects again and saves
// the bill once; while it is down, OK says so, saves nothing and keeps the bill on the form for the next OK.
TEST_P(LostServerSale, OkAfterALostServerConnectsAgainAndSavesTheBillOnce)
{
    const LostCase cases[] = {{"session ended", Meanwhile::SessionEnded},
                              {"server restarted", Meanwhile::ServerRestarted},
                              {"server down", Meanwhile::ServerDown}};
    SaleBillForm *form = openForm();
    double saved = 0;
    for (const LostCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(form, nullptr);
        const QString number = keyBill(form, "2");
        switch (c.meanwhile) {
        case Meanwhile::SessionEnded:
            endSession(connSpec(), sessionPid(conn()));
            break;
        case Meanwhile::ServerRestarted:
            PrivateServer::instance().restart();
            break;
        case Meanwhile::ServerDown:
            PrivateServer::instance().halt();
            prompt.expectMessage(QStringLiteral("The server could not be reached, so nothing was saved. "
                                                "Please try again"));
            pressOk(form);
            ASSERT_TRUE(prompt.allAnswered());
            // The bill stays as keyed, for the next OK.
            EXPECT_TRUE(form->isVisible());
            EXPECT_TRUE(form->isEntryMode());
            EXPECT_EQ(form->billNoBox()->text(), number);
            EXPECT_EQ(cell(form, 1, "icode"), "A1");
            EXPECT_EQ(cell(form, 1, "qty"), "2");
            PrivateServer::instance().resume();
            EXPECT_EQ(bills(), saved);
            break;
        }
        pressOk(form);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(bills(), ++saved);
        EXPECT_EQ(this->number(QStringLiteral("select count(*) from bill where billno = ? and tc = 'SA'"),
                               {number}),
                  1);
        form = movedOn(form, number);
    }
    EXPECT_EQ(this->number(QStringLiteral("select balance from item where code = 'A1'")), 10 - 2 * saved);
    expectShopInvariants(connSpec());
}

// Esc in a sale window while the server is down: the window's grid widths cannot be saved, which is said,
// and the window closes; the program goes on, and once the server answers the next bill is saved.
TEST_P(LostServerSale, EscWithTheServerDownClosesTheWindowAndTheProgramGoesOn)
{
    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    keyBill(form, "1");
    PrivateServer::instance().halt();
    prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
    prompt.expectMessage(
        QStringLiteral("The column widths of this window could not be saved: The server could "
                       "not be reached"));
    QPointer<SaleBillForm> closing = form;
    QTest::keyClick(form->patientNameBox(), Qt::Key_Escape);
    settle();
    ASSERT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(!closing || !closing->isVisible());

    PrivateServer::instance().resume();
    SaleBillForm *next = openForm();
    ASSERT_NE(next, nullptr);
    pressAdd(next);
    keyLine(next, 1, "b2", "3");
    pressOk(next);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(bills(), 1);
    EXPECT_EQ(number(QStringLiteral("select balance from item where code = 'B2'")), 7);
}

INSTANTIATE_TEST_SUITE_P(Db, LostServerSale, ::testing::Values(DbKind::Postgres),
                         [](const ::testing::TestParamInfo<DbKind> &i) {
                             return dbKindName(i.param).toStdString();
                         });

namespace {

enum class AfterCommit { GridWidths, Print };

struct AfterCase {
    const char *name;
    AfterCommit failing;
    const char *told;
};

class AfterCommitFaults : public SaleFaults {};

} // namespace

// What fails after the bill's commit is told as that, never as a failed save: the bill is saved once, the
// form moves on to the next bill, and OK again saves nothing.
TEST_P(AfterCommitFaults, AFailureAfterTheCommitIsToldAsWhatItIsAndTheBillIsSavedOnce)
{
    const AfterCase cases[] = {
        // A table copied without its indexes: the widths' upsert finds no unique key on the tag's name.
        {"grid widths", AfterCommit::GridWidths, "The column widths of this window could not be saved: "},
        {"print", AfterCommit::Print, "Bill No CS00002 is saved, but it could not be printed: The printer "},
    };
    SaleBillForm *form = openForm();
    double saved = 0;
    for (const AfterCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(form, nullptr);
        const QString number = keyBill(form, "1");
        prompt.expectMessage(QString::fromLatin1(c.told));
        if (c.failing == AfterCommit::GridWidths) {
            conn().execute(QStringLiteral("DROP INDEX tagmemo_tagname"));
            pressOk(form);
        } else {
            setBillPrinter([](const BillPrintRequest &) {
                throw AppError(ErrGeneral, QStringLiteral("The printer \"Counter\" is not available."));
            });
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
            settle();
        }
        ASSERT_TRUE(prompt.allAnswered());
        EXPECT_EQ(bills(), ++saved);
        SaleBillForm *next = movedOn(form, number);
        ASSERT_NE(next, nullptr);
        // OK again: the saved bill is not saved a second time.
        pressOk(next);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(bills(), saved);
        if (c.failing == AfterCommit::GridWidths)
            conn().execute(QStringLiteral("CREATE UNIQUE INDEX tagmemo_tagname ON tagmemo (tagname)"));
        form = next;
    }
    EXPECT_EQ(number(QStringLiteral("select balance from item where code = 'A1'")), 8);
    expectShopInvariants(connSpec());
}

DRAV_DB_TEST_KINDS(AfterCommitFaults);
