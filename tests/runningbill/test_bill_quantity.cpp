// A sale bill's row keeps the total quantity of its lines (`totqty`, which the registers, the bill prints and
// a cancellation read) on every road that writes the row: the sale window's save and edit, the return's, the
// counter's save of its running bill, the indoor patient's issue and return. A bill of fractional and whole
// quantities holds the sum of its rows' quantities. Both kinds.
#include "RunningFixture.h"

#include "billing/ipd/IpdBill.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/DocumentActions.h"
#include "support/OutcomeTexts.h"
#include "support/SaleSaveShown.h"

#include <functional>
#include <map>

using namespace drav;
using namespace drav::test;

namespace {

// The lines the road writes last: fractional and whole quantities of the three items.
const QList<TestLine> kLines{{"A1", "B1", 1.5}, {"B2", "B1", 2}, {"C3", "B1", 0.25}};
// What a bill or a running bill held before the road wrote it again.
const QList<TestLine> kEarlier{{"A1", "B1", 1}};

class BillQuantity : public RunningTest {
protected:
    // The bill's number once the road wrote it, and its code.
    struct Written {
        QString billNo;
        TxCode tc = TxCode::Sale;
    };
    using Road = std::function<Written(BillQuantity &)>;

    // Saved as the sale window's OK saves it: its messages shown and its questions asked.
    static void saved(SaleBillDraft &bill)
    {
        const BillSaveResult r = saveSaleBillShown(bill);
        ASSERT_TRUE(r.saved) << noticeTexts(r.outcome).join('|').toStdString();
    }
    static Written newBill(const QString &no, TxCode tc, const std::optional<QString> &against = {})
    {
        SaleBillDraft d = testSaleBill(no, kLines, tc);
        d.againstBillNo = against;
        saved(d);
        return {d.billNo, tc};
    }
    static Written editedBill(const QString &no, TxCode tc)
    {
        SaleBillDraft first = testSaleBill(no, kEarlier, tc);
        saved(first);
        SaleBillDraft d = testSaleBill(first.billNo, kLines, tc);
        d.newBill = false;
        saved(d);
        return {d.billNo, tc};
    }
    // An issue to, or a return from, admitted patient IP1 through the indoor window's save, linked with the
    // hospital as the indoor window is.
    Written indoor(const QString &no, IpdKind kind)
    {
        for (const char *code : {"sylinkzu", "syISIPD", "sysronsamed"})
            setTun(QString::fromLatin1(code), QStringLiteral("Y"));
        addRegistration("IP1", "I", "N", {}, "PC1");
        const TxCode tc = kind == IpdKind::Issue ? TxCode::Sale : TxCode::SaleReturn;
        if (kind == IpdKind::Return) {
            SaleBillDraft issue = testSaleBill(no + QStringLiteral("I"), kLines);
            issue.regNo = QStringLiteral("IP1");
            issue.payChoice = PayChoice::Credit;
            prompt.expectMessage("BILL ADDED WITH TRANSACTION ID ");
            EXPECT_TRUE(runAsking([&](const Answers &a) {
                            return saveIpdBill(issue, IpdKind::Issue, {}, nullptr, a);
                        }).saved);
        }
        SaleBillDraft d = testSaleBill(no, kLines, tc);
        d.regNo = QStringLiteral("IP1");
        d.payChoice = PayChoice::Credit;
        if (kind == IpdKind::Issue) prompt.expectMessage("BILL ADDED WITH TRANSACTION ID ");
        const BillSaveResult r =
            runAsking([&](const Answers &a) { return saveIpdBill(d, kind, {}, nullptr, a); });
        EXPECT_TRUE(r.saved) << noticeTexts(r.outcome).join('|').toStdString();
        for (const char *code : {"sylinkzu", "syISIPD", "sysronsamed"})
            setTun(QString::fromLatin1(code), QStringLiteral("N"));
        return {d.billNo, tc};
    }
    // The counter's running bill, opened at the sale window with one line, saved again at the counter with
    // the rest.
    Written counter(const QString &no)
    {
        openRunningBill(no, kLines.mid(0, 1));
        SaleBillDraft bill = counterBill(no, kLines.mid(0, 1), kLines.mid(1));
        EXPECT_EQ(saveRunningShown(bill, false, runningBillStamp(no)), RunningSaveResult::Saved);
        return {no, TxCode::Sale};
    }

    // Every road of the program's list that writes a sale or sale return's row, by its name there.
    static const std::map<QString, Road> &roads()
    {
        static const std::map<QString, Road> byName{
            {QStringLiteral("SA save"), [](BillQuantity &) { return newBill("Q1", TxCode::Sale); }},
            {QStringLiteral("SA edit"), [](BillQuantity &) { return editedBill("Q2", TxCode::Sale); }},
            {QStringLiteral("SR save"), [](BillQuantity &) { return newBill("Q3", TxCode::SaleReturn); }},
            {QStringLiteral("SR edit"), [](BillQuantity &) { return editedBill("Q4", TxCode::SaleReturn); }},
            {QStringLiteral("SR take-over SA"),
             [](BillQuantity &) {
                 newBill("Q5", TxCode::Sale);
                 return newBill("Q5", TxCode::SaleReturn, QStringLiteral("Q5"));
             }},
            {QStringLiteral("SA counter bill"), [](BillQuantity &t) { return t.counter("Q6"); }},
            {QStringLiteral("SA indoor issue"),
             [](BillQuantity &t) { return t.indoor("Q7", IpdKind::Issue); }},
            {QStringLiteral("SR indoor return"),
             [](BillQuantity &t) { return t.indoor("Q8", IpdKind::Return); }},
        };
        return byName;
    }
};

// The roads of the list that write a sale bill's row by one of the roads above, and which one.
const std::map<QString, const char *> kWrittenByAnother{
    {QStringLiteral("SA take-over SO"), "the indoor issue's save, with an indent's lines"},
};

TEST_P(BillQuantity, EveryRoadThatWritesASaleBillKeepsItsTotalQuantity)
{
    for (const DocumentAction &action : documentActions()) {
        if (action.tc != TxCode::Sale && action.tc != TxCode::SaleReturn) continue;
        if (action.road != DocumentRoad::Save && action.road != DocumentRoad::Edit &&
            action.road != DocumentRoad::TakeOver)
            continue;
        if (kWrittenByAnother.count(action.name)) continue;
        SCOPED_TRACE(action.name.toStdString());
        const auto road = roads().find(action.name);
        if (road == roads().end()) {
            ADD_FAILURE() << "the test runs no road for the program's " << action.name.toStdString();
            continue;
        }
        const Written w = road->second(*this);
        const QVariantList key{w.billNo, txCodeText(w.tc)};
        EXPECT_EQ(number("select count(*) from bill where billno = ? and tc = ?", key), 1);
        const double rows = number("select sum(qty) from billtr where billno = ? and tc = ?", key);
        EXPECT_DOUBLE_EQ(rows, 3.75);
        EXPECT_DOUBLE_EQ(number("select coalesce(totqty, -1) from bill where billno = ? and tc = ?", key),
                         rows);
    }
}

} // namespace

DRAV_DB_TEST_KINDS(BillQuantity);
