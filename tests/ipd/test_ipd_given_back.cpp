// What an admitted patient gives back, by returns (naming their issue or not) and by refunds against the
// issues: never more of an item batch than was issued to the patient, less what came back before; nor is an
// issue edited, deleted or cancelled below what was given back of it.
#include "IpdFixture.h"

#include "billing/refunds/RefundEngine.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillEditGuard.h"
#include "billing/savedbills/BillNumber.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

constexpr double kBought = 110; // the fixture's 10 of each item and batch, and 100 bought here

// One step of a patient's stay: an issue, a return (against an issue or none), a new refund against an
// issue, a saved refund's quantity changed, or a saved issue's quantity changed, the issue deleted or
// cancelled. `refusal`: a part of the message that refuses the step (the
// step then writes nothing); null when it is saved.
struct Step {
    enum Kind { Issue, Return, Refund, EditRefund, EditIssue, DeleteIssue, CancelIssue } kind;
    const char *bill;
    const char *item;
    double qty;
    const char *against = "";
    const char *refusal = nullptr;
};

struct Stay {
    const char *name;
    QList<Step> steps;
    bool counters = false; // new bills numbered by the counters, their number box left blank
    bool keptOut = false;  // credit bills, kept out of the hospital's bill ("syzucrdtent" N)
};

class IpdGivenBack : public IpdTest {
protected:
    void SetUp() override
    {
        IpdTest::SetUp();
        rows::client("DISCode").name("Discount").grp("GEN").sgrp("SUB").balance(0).insert(conn());
        buy(QStringLiteral("P2"), kBought - 10);
    }

    // An admission of its own for each stay, so that the stays stand apart.
    void admit(const QString &patNo)
    {
        const QString pcode = QStringLiteral("PC-") + patNo;
        addRegistration(patNo, QStringLiteral("I"), QStringLiteral("N"), {}, pcode);
        hospExec(QStringLiteral("INSERT INTO patient (code, name) VALUES (?, ?)"),
                 {pcode, QStringLiteral("Patient ") + patNo});
    }

    bool run(const Step &s, const QString &patNo, bool keptOut)
    {
        const auto billDraft = [&](const QString &billNo, IpdKind kind) {
            SaleBillDraft d = draft(billNo, {{QString::fromLatin1(s.item), "L1", s.qty, 10}}, kind);
            d.regNo = patNo;
            if (keptOut) d.payChoice = PayChoice::Credit;
            return d;
        };
        const QString bill = QString::fromLatin1(s.bill);
        if (s.refusal) prompt.expectMessage(QString::fromLatin1(s.refusal));
        bool saved = false;
        if (s.kind == Step::DeleteIssue) {
            const Outcome deleted = deleteBill(conn(), bill, TxCode::Sale, stamp(bill));
            showNotices(deleted);
            saved = deleted.done;
        } else if (s.kind == Step::CancelIssue) {
            const BillCancellation cancelled =
                cancelBill({.billNo = bill, .tc = QStringLiteral("SA"), .loadedStamp = stamp(bill)},
                           QStringLiteral("wrong patient"), &conn());
            showNotices(cancelled.outcome);
            saved = cancelled.result == CancelOutcome::Cancelled;
        } else if (s.kind == Step::EditIssue) {
            // The issue as the window loaded it, its quantity changed.
            SaleBillDraft d = billDraft(bill, IpdKind::Issue);
            d.newBill = false;
            d.loadedStamp = stamp(bill);
            saved = runAsking([&](const Answers &a) {
                        return saveIpdBill(d, IpdKind::Issue, {}, nullptr, a);
                    }).saved;
        } else if (s.kind == Step::Issue || s.kind == Step::Return) {
            const IpdKind kind = s.kind == Step::Issue ? IpdKind::Issue : IpdKind::Return;
            SaleBillDraft d = billDraft(bill, kind);
            if (*s.against) d.againstBillNo = QString::fromLatin1(s.against);
            if (kind == IpdKind::Issue && !s.refusal && !keptOut)
                prompt.expectMessage(QStringLiteral("BILL ADDED WITH TRANSACTION ID "));
            // OK judges a return before the save, on the number its box shows (none yet for a counter's).
            if (kind == IpdKind::Return) {
                const TableLines grid({"icode", "codefld1", "qty"},
                                      {{QString::fromLatin1(s.item), "L1", QString::number(s.qty)}});
                const IssuedMedicinesKey key{.admitted = true,
                                             .patNo = patNo,
                                             .billNo = bill.isEmpty() ? QString() : bill,
                                             .tc = TxCode::SaleReturn};
                EXPECT_EQ(checkReturnLimit(grid, key).has_value(), s.refusal != nullptr) << "at OK";
            }
            saved = runAsking([&](const Answers &a) { return saveIpdBill(d, kind, {}, nullptr, a); }).saved;
        } else {
            RefundDraft r = s.kind == Step::Refund ? refundOf(bill, QString::fromLatin1(s.against), patNo)
                                                   : loadRefund(bill, RefundKind::Ipd);
            for (RefundLine &l : r.lines)
                l.qty = l.icode == QLatin1String(s.item) ? s.qty : 0;
            const RefundSaveResult res = saveRefund(r);
            showNotices(res.outcome);
            saved = res.saved;
        }
        EXPECT_TRUE(prompt.allAnswered());
        return saved;
    }

    QDateTime stamp(const QString &billNo) { return readBillStamp(conn(), billNo, TxCode::Sale); }

    // The patient's item rows of the item by how they move stock: issued, and given back by returns and
    // refunds, cancelled rows left out.
    double patientRows(const QString &patNo, const QString &icode, const char *tcs)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(t.qty), 0) FROM billtr t INNER JOIN bill b ON "
                                     "b.billno = t.billno AND b.tc = t.tc WHERE b.patno = ? AND t.icode = ? "
                                     "AND t.codefld1 = 'L1' AND t.tc IN (%1) AND COALESCE(t.\"cancel\", '') "
                                     "<> 'Y'")
                          .arg(QLatin1String(tcs)),
                      {patNo, icode});
    }
    double allRows(const QString &icode, const char *tcs)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(qty), 0) FROM billtr WHERE icode = ? AND "
                                     "codefld1 = 'L1' AND tc IN (%1) AND COALESCE(\"cancel\", '') <> 'Y'")
                          .arg(QLatin1String(tcs)),
                      {icode});
    }
};

} // namespace

TEST_P(IpdGivenBack, NoStayGivesBackMoreThanWasIssued)
{
    using S = Step;
    const char *held2 = "Qty return 4 of the item A1 batch L1 is more than the patient %1 holds: 2";
    const QList<Stay> stays{
        // 9 issued on two bills, 2 returned naming no issue: the refunds of both bills take back 7 more.
        {"two issues, a return without its bill, both refunded",
         {{S::Issue, "S1", "A1", 5},
          {S::Issue, "S2", "A1", 4},
          {S::Return, "T1", "A1", 2},
          {S::Refund, "R1", "A1", 5, "S1"},
          {S::Refund, "R2", "A1", 4, "S2", held2},
          {S::Refund, "R2", "A1", 2, "S2"},
          {S::Return, "T2", "A1", 1, "", "Available Qty : 0\r\nEntered Qty : 1"}}},
        // A refund is given back too: the return after it may give back nothing more.
        {"refunded whole, then one returned",
         {{S::Issue, "S3", "A1", 3},
          {S::Refund, "R3", "A1", 3, "S3"},
          {S::Return, "T3", "A1", 1, "S3", "Available Qty : 0\r\nEntered Qty : 1"}}},
        {"a return against its issue, then that issue refunded",
         {{S::Issue, "S4", "A1", 6},
          {S::Return, "T4", "A1", 2, "S4"},
          {S::Refund, "R4", "A1", 5, "S4",
           "Qty return 5 of the item A1 batch L1 is more than the patient %1 "
           "holds: 4"},
          {S::Refund, "R4", "A1", 4, "S4"}}},
        // A saved refund does not count against itself when it is saved again.
        {"a refund changed after a return",
         {{S::Issue, "S5", "A1", 5},
          {S::Refund, "R5", "A1", 2, "S5"},
          {S::Return, "T5", "A1", 3},
          {S::EditRefund, "R5", "A1", 2},
          {S::EditRefund, "R5", "A1", 3, "",
           "Qty return 3 of the item A1 batch L1 is more than the patient %1 "
           "holds: 2"}}},
        // What the patient holds of one item does not limit another's.
        {"items stand apart",
         {{S::Issue, "S6", "A1", 2},
          {S::Issue, "S7", "B2", 2},
          {S::Return, "T6", "A1", 2},
          {S::Refund, "R6", "B2", 2, "S7"},
          {S::Refund, "R7", "A1", 1, "S6",
           "Qty return 1 of the item A1 batch L1 is more than the patient %1 "
           "holds: 0"}}},
        // A new return numbered by the counter has no number yet: the earlier returns still count.
        {"returns numbered by the counter",
         {{S::Issue, "", "A1", 3},
          {S::Return, "", "A1", 2},
          {S::Return, "", "A1", 2, "", "Available Qty : 1\r\nEntered Qty : 2"}},
         true},
        // An issue kept out of the hospital's bill, changed after a return naming no bill: it may not
        // issue less than was given back, nor go.
        {"an issue changed after a return",
         {{S::Issue, "S8", "A1", 4},
          {S::Return, "T8", "A1", 3},
          {S::EditIssue, "S8", "A1", 1, "", "issue at least 3 of it, not 1"},
          {S::DeleteIssue, "S8", "A1", 0, "", "this bill cannot be deleted"},
          {S::CancelIssue, "S8", "A1", 0, "", "this bill cannot be cancelled"},
          {S::EditIssue, "S8", "A1", 3}},
         false,
         true},
    };
    int n = 0;
    for (const Stay &stay : stays) {
        const QString patNo = QStringLiteral("P%1").arg(++n + 1);
        SCOPED_TRACE(stay.name);
        admit(patNo);
        setTun(QStringLiteral("syusecontr"), stay.counters ? QStringLiteral("Y") : QStringLiteral("N"));
        setTun(QStringLiteral("syzucrdtent"), stay.keptOut ? QStringLiteral("N") : QStringLiteral("Y"));
        for (const Step &step : stay.steps) {
            SCOPED_TRACE(step.bill);
            Step s = step;
            QString words = QString::fromLatin1(step.refusal ? step.refusal : "");
            if (words.contains(QLatin1String("%1"))) words = words.arg(patNo);
            const QByteArray refusal = words.toUtf8();
            if (step.refusal) s.refusal = refusal.constData();
            const QString item = QString::fromLatin1(s.item);
            const double given = allRows(item, "'SR', 'ST'");
            const double issued = allRows(item, "'SA'");
            EXPECT_EQ(run(s, patNo, stay.keptOut), s.refusal == nullptr);
            if (s.refusal) {
                EXPECT_DOUBLE_EQ(allRows(item, "'SR', 'ST'"), given) << "a refused step wrote rows";
                EXPECT_DOUBLE_EQ(allRows(item, "'SA'"), issued) << "a refused step wrote rows";
            }
            for (const char *item : {"A1", "B2"}) {
                const QString icode = QString::fromLatin1(item);
                EXPECT_LE(patientRows(patNo, icode, "'SR', 'ST'"), patientRows(patNo, icode, "'SA'") + 1e-9)
                    << item;
                // The stock moved with every saved row: in the batch and in the item's balance.
                const double stock = kBought - allRows(icode, "'SA'") + allRows(icode, "'SR', 'ST'");
                EXPECT_DOUBLE_EQ(
                    number("SELECT qty FROM item_Batch_Detail WHERE icode = ? AND batchno = 'L1'", {icode}),
                    stock)
                    << item;
                EXPECT_DOUBLE_EQ(number("SELECT balance FROM item WHERE code = ?", {icode}), stock) << item;
            }
        }
    }
}

DRAV_DB_TEST_KINDS(IpdGivenBack);
