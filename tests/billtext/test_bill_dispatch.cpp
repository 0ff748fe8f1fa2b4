/*
 * Checks where a bill is sent to print and what the user is told when it cannot be printed. The
 * choice is first tested alone, through planBillPrint over a table of cases, then through
 * printBill with a recording opener in place of the real page bill, and last through the text
 * print with its questions. Expected prompts are queued before the call that asks them, in the
 * order they come. The opener, the bill printer and the report windows are set for the whole
 * program, so each test that replaces one puts it back or clears it before it ends.
 */
#include "BillTextFixture.h"

#include "core/AppState.h"
#include "core/rights/Rights.h"
#include "reports/bills/BillPrintDispatch.h"
#include "reports/printing/PrinterService.h"

namespace drav::test {
namespace {

class BillDispatchTest : public BillTextTest {};

struct DispatchCase {
    const char *tc;
    const char *saleLetter;     // syisbilltype; null: no setting
    const char *purchaseLetter; // syipublfmt; null: no setting
    bool preview;
    bool saveAndPrint;
    BillPrintKind kind;
    bool toScreen;
    bool printAtEnd;
};

// The rows show that the code and the letter are matched whatever their case, and the code
// whatever spaces surround it. SA, SR and ST follow the sale letter, PU and PR the purchase
// letter, while PC, CS and PE give the D text even with both letters at S. Letter M gives the S
// text on the screen without preview being asked for. An unknown or blank letter gives None.
TEST_P(BillDispatchTest, TransactionCodeAndSettingsChooseTheCall)
{
    const DispatchCase cases[] = {
        {"SA", nullptr, nullptr, false, false, BillPrintKind::TextS, false, false},
        {"sa", "S", nullptr, true, false, BillPrintKind::TextS, true, false},
        {" SA ", "c", nullptr, false, false, BillPrintKind::TextC, false, false},
        {"SR", "M", nullptr, false, false, BillPrintKind::TextS, true, false},
        {"ST", "M", nullptr, false, true, BillPrintKind::TextS, true, true},
        {"SA", "D", nullptr, false, false, BillPrintKind::TextD, false, false},
        {"SA", "A", nullptr, true, false, BillPrintKind::PageA5, true, false},
        {"SA", "W", nullptr, false, false, BillPrintKind::PageFull, false, false},
        {"SA", "X", nullptr, false, false, BillPrintKind::None, false, false},
        {"SA", "   ", nullptr, false, false, BillPrintKind::None, false, false},
        {"PU", "S", nullptr, false, false, BillPrintKind::TextD, false, false},
        {"PU", nullptr, "s", false, false, BillPrintKind::TextS, false, false},
        {"PR", nullptr, "A", true, false, BillPrintKind::PageA5, true, false},
        {"PC", "S", "S", false, false, BillPrintKind::TextD, false, false},
        {"CS", "S", "S", true, false, BillPrintKind::TextD, true, false},
        {"PE", "S", "S", false, false, BillPrintKind::TextD, false, false},
    };
    for (const DispatchCase &c : cases) {
        SCOPED_TRACE(std::string(c.tc) + " / " + (c.saleLetter ? c.saleLetter : "-") + " / " +
                     (c.purchaseLetter ? c.purchaseLetter : "-"));
        // A null letter is set to S here, and the purchase one to D below, because the settings
        // stay in memory from row to row and the letter of the row before would otherwise carry
        // over. So PU with sale letter S and no purchase letter runs with D and expects TextD.
        setTun(QStringLiteral("syisbilltype"),
               c.saleLetter ? QString::fromLatin1(c.saleLetter) : QStringLiteral("S"));
        setTun(QStringLiteral("syipublfmt"),
               c.purchaseLetter ? QString::fromLatin1(c.purchaseLetter) : QStringLiteral("D"));
        const BillPrintPlan plan = planBillPrint({.billNo = QStringLiteral("B1"),
                                                  .pageSetting = QStringLiteral("07"),
                                                  .preview = c.preview,
                                                  .tc = QString::fromLatin1(c.tc),
                                                  .saveAndPrint = c.saveAndPrint});
        EXPECT_EQ(plan.kind, c.kind);
        // The job is compared for the text kinds only, so the toScreen and printAtEnd values in
        // the A, W and X rows are not tested.
        if (plan.kind == BillPrintKind::TextS || plan.kind == BillPrintKind::TextC ||
            plan.kind == BillPrintKind::TextD) {
            EXPECT_EQ(plan.job.toScreen, c.toScreen);
            EXPECT_EQ(plan.job.printAtEnd, c.printAtEnd);
            EXPECT_EQ(plan.job.tc, QString::fromLatin1(c.tc)); // handed on as received
            EXPECT_EQ(plan.job.billFormat, QStringLiteral("07"));
        }
    }
}

TEST_P(BillDispatchTest, PageLayoutLettersReachTheOpenerAndNothingElse)
{
    QStringList opened;
    // Records each call as one string instead of opening a page, so a single comparison covers the
    // number, code, both flags, the order and the count of calls.
    setPageBillOpener([&](const QString &no, const QString &tc, bool preview, bool a5) {
        opened << no + QLatin1Char('/') + tc + (preview ? QStringLiteral("/preview") : QString()) +
                      (a5 ? QStringLiteral("/A5") : QString());
    });
    installBillPrintingShown();
    setTun(QStringLiteral("syisbilltype"), QStringLiteral("W"));
    printBill({.billNo = QStringLiteral("B7"), .preview = true, .tc = QStringLiteral("SA")});
    // The sale letter is still W at this point, so the A5 opening of P2 shows that a purchase goes
    // by its own letter, here in small type.
    setTun(QStringLiteral("syipublfmt"), QStringLiteral("a"));
    printBill({.billNo = QStringLiteral("P2"), .tc = QStringLiteral("PU")});
    // X has no layout, so B8 must leave no entry in the list.
    setTun(QStringLiteral("syisbilltype"), QStringLiteral("X"));
    printBill({.billNo = QStringLiteral("B8"), .tc = QStringLiteral("SA")});
    // The opener holds a reference to the local list, so it has to be cleared before this test
    // returns.
    setPageBillOpener({});
    setBillPrinter({});
    EXPECT_EQ(opened, (QStringList{QStringLiteral("B7/SA/preview"), QStringLiteral("P2/PU/A5")}));
}

TEST_P(BillDispatchTest, MissingLayoutAsksAndOpensTheSetupOnTheFirstSaleLayout)
{
    // A sale return looks for layout "02"; the setup still opens on "01", and nothing is printed.
    addBill(QStringLiteral("R1"), QStringLiteral("SR"), {{QStringLiteral("ramt"), 10}});
    QString openedOn;
    prompt.expectMessage(QStringLiteral("Sorry Settings for Bill not done.Please first Set the bill. Goto "
                                        "Utilities->Bill Setup->Dos BillSetup. Do you want to set now"),
                         Answer::Yes);
    // Stands in for the setup form: it notes the layout code the form was opened with and returns
    // 1 as the form's result.
    prompt.expectModal(QStringLiteral("billpageset"), [&](QObject *form) {
        openedOn = form->property("code").toString();
        return 1;
    });
    bool delivered = false;
    // Reached only if the print gets as far as choosing a printer. The empty answer it returns
    // makes no choice, and the flag shows that it was called.
    ReportWindows previous = setReportWindows({.choosePrint = [&](const PrintChoice &) {
        delivered = true;
        return std::optional<PrintChoice>();
    }});
    printTextBillShown(TextBillLayout::S, {.billNo = QStringLiteral("R1"), .tc = QStringLiteral("SR")});
    // The replaced handler refers to the local flag, so the earlier windows go back before the
    // flag goes out of scope.
    setReportWindows(previous);
    EXPECT_EQ(openedOn, QStringLiteral("01"));
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(BillDispatchTest, MissingLayoutSetupNeedsTheBillSetupRight)
{
    // The bill is saved, so the missing layout is what stops this print and not a missing bill.
    addBill(QStringLiteral("R1"), QStringLiteral("SA"), {});
    app().userLevel = UserLevel::User;
    app().userName = QStringLiteral("CLERK");
    // The names saved here are the options withheld from the user: with the bill setup listed,
    // answering Yes brings the refusal. No setup form is expected, only the two messages.
    saveMenuRights(conn(), QStringLiteral("CLERK"), {QStringLiteral("mnudosbillestup")});
    prompt.expectMessage(QStringLiteral("Do you want to set now"), Answer::Yes)
        .expectMessage(QStringLiteral("You are not allowed to use this option"));
    printTextBillShown(TextBillLayout::S, {.billNo = QStringLiteral("R1"), .tc = QStringLiteral("SA")});
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(BillDispatchTest, ABillThatIsNotSavedIsToldBeforeAnythingStarts)
{
    // With layout "01" in place the one thing missing is the bill itself, so the message can only
    // be about that.
    addLayout(QStringLiteral("01"), oracleLayout(), oracleColumns());
    bool delivered = false;
    ReportWindows previous = setReportWindows({.choosePrint = [&](const PrintChoice &) {
        delivered = true;
        return std::optional<PrintChoice>();
    }});
    prompt.expectMessage(QStringLiteral("nothing to print"));
    printTextBillShown(TextBillLayout::S, {.billNo = QStringLiteral("NOPE"), .tc = QStringLiteral("SA")});
    setReportWindows(previous);
    EXPECT_FALSE(delivered);
}

// GoogleTest runs the bodies of TEST_P only for a suite that is instantiated, so the suite needs
// this line for its tests to run.
DRAV_DB_TEST_KINDS(BillDispatchTest);

} // namespace
} // namespace drav::test
