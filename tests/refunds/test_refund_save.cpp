#include "RefundFixture.h"

#include "admin/settings/EditLock.h"
#include "core/AppState.h"
#include "core/rights/Rights.h"
#include "core/schema/Schema.h"
#include "support/Rows.h"

#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

class RefundSave : public RefundTest {};

const QString kA1 = QStringLiteral("A1");
const QString kB1 = QStringLiteral("B1");

} // namespace

// A cash refund on a database made only by the default data writes the refund row, its item rows with the
// stock they bring back, its three heads and a balanced voucher through the default "DISCode" and "RO".
TEST_P(RefundSave, CashRefundOnAFreshDatabase)
{
    sell(QStringLiteral("S1"), {{kA1, kB1, 10, 10}}, 5);
    EXPECT_DOUBLE_EQ(itemBalance(kA1), 30);
    RefundDraft r = refundOf(QStringLiteral("S1"), {10});
    r.taxCategory = QStringLiteral("VAT5");
    r.discPercent = 9.5;
    r.discAmount = 10;
    r.narration = QStringLiteral("returned unopened");
    r.billNo = proposeRefundNoShown(QStringLiteral("R"));
    EXPECT_EQ(r.billNo, QStringLiteral("R00001"));
    EXPECT_DOUBLE_EQ(r.gross(), 100);
    EXPECT_DOUBLE_EQ(r.taxAmount(), 5);
    EXPECT_DOUBLE_EQ(r.net(), 95);

    const RefundSaveResult res = saveRefundShown(r);
    ASSERT_TRUE(res.saved);
    EXPECT_EQ(res.billNo, QStringLiteral("R00001"));

    const auto bills =
        rowsOf(QStringLiteral("SELECT billtype, agnsbill, prvbillno, hospsale, ri, amt, ramt, discp, "
                              "discamt, staxamt FROM bill WHERE billno = 'R00001' AND tc = 'ST'"));
    ASSERT_EQ(bills.size(), 1);
    EXPECT_EQ(bills[0].value("billtype").toString().trimmed(), QStringLiteral("C"));
    EXPECT_EQ(bills[0].value("agnsbill").toString().trimmed(), QStringLiteral("S1"));
    EXPECT_EQ(bills[0].value("prvbillno").toString().trimmed(), QStringLiteral("S1"));
    EXPECT_EQ(bills[0].value("ri").toString().trimmed(), QStringLiteral("R"));
    EXPECT_DOUBLE_EQ(bills[0].value("amt").toDouble(), 100);
    EXPECT_DOUBLE_EQ(bills[0].value("ramt").toDouble(), 95);
    EXPECT_DOUBLE_EQ(bills[0].value("discp").toDouble(), 9.5);
    EXPECT_DOUBLE_EQ(bills[0].value("discamt").toDouble(), 10);
    EXPECT_DOUBLE_EQ(bills[0].value("staxamt").toDouble(), 5);

    const auto items =
        rowsOf(QStringLiteral("SELECT ri, qty, agnsbill, codefld1, amtaftertax FROM billtr WHERE "
                              "billno = 'R00001' AND tc = 'ST'"));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].value("ri").toString().trimmed(), QStringLiteral("R"));
    EXPECT_DOUBLE_EQ(items[0].value("qty").toDouble(), 10);
    EXPECT_EQ(items[0].value("agnsbill").toString().trimmed(), QStringLiteral("S1"));
    EXPECT_DOUBLE_EQ(items[0].value("amtaftertax").toDouble(), 105);
    EXPECT_DOUBLE_EQ(itemBalance(kA1), 40);

    QStringList heads;
    for (const QVariantMap &h :
         rowsOf(QStringLiteral("SELECT hcode FROM billhd WHERE billno = 'R00001' AND tc = 'ST'")))
        heads << h.value("hcode").toString().trimmed().toUpper();
    heads.sort();
    EXPECT_EQ(heads, (QStringList{"AFORM", "RO", "STAX"}));

    EXPECT_EQ(voucherLines(QStringLiteral("R00001"), QStringLiteral("ST")),
              (QStringList{"CASH C 95", "DISCode C 10", "LST D 5", "SALE D 100"}));
    EXPECT_EQ(count(QStringLiteral("accounts"),
                    QStringLiteral("billno = 'R00001' AND tc = 'ST' AND narr = ?"),
                    {QStringLiteral("returned unopened")}),
              4);
    EXPECT_TRUE(prompt.allAnswered());
}

// The round-off takes the side its sign gives; the party's credit moves with it.
TEST_P(RefundSave, RoundOffSides)
{
    struct Case {
        const char *no;
        double ro;
        QStringList lines;
    };
    sell(QStringLiteral("S1"), {{kA1, kB1, 10, 10}});
    const QList<Case> cases{
        {"R1", 0.4, {"CASH C 100.4", "RO D 0.4", "SALE D 100"}},
        {"R2", -0.4, {"CASH C 99.6", "RO C 0.4", "SALE D 100"}},
    };
    for (const Case &c : cases) {
        RefundDraft r = refundOf(QStringLiteral("S1"), {5});
        for (RefundLine &l : r.lines)
            l.rate = 20;
        r.billNo = QString::fromLatin1(c.no);
        r.roundOff = c.ro;
        ASSERT_TRUE(saveRefundShown(r).saved) << c.no;
        EXPECT_EQ(voucherLines(r.billNo, QStringLiteral("ST")), c.lines) << c.no;
    }
}

// The discount a percentage gives is a share of the gross with its tax.
TEST(RefundDiscount, IsAShareOfGrossWithTax)
{
    EXPECT_DOUBLE_EQ(refundDiscountFor(10, 95, 5), 10);
    EXPECT_DOUBLE_EQ(refundDiscountFor(0, 95, 5), 0);
    EXPECT_DOUBLE_EQ(refundDiscountFor(12.5, 33.33, 0), 4.17);
    RefundLine l;
    l.qty = 3;
    l.rate = 10.25;
    l.discPercent = 10;
    l.taxPercent = 5;
    EXPECT_DOUBLE_EQ(refundLineAmount(l), 27.68);
    EXPECT_DOUBLE_EQ(refundLineAmountAfterTax(l), 29.06);
}

// Numbers step on within their series; one another PC saved meanwhile moves this refund to the next number;
// the counter system draws "SRC" for cash and "SRR" for credit at the save.
TEST_P(RefundSave, Numbering)
{
    sell(QStringLiteral("S1"), {{kA1, kB1, 10, 10}});
    RefundDraft first = refundOf(QStringLiteral("S1"), {1});
    first.billNo = proposeRefundNoShown(QStringLiteral("R"));
    ASSERT_TRUE(saveRefundShown(first).saved);
    EXPECT_EQ(proposeRefundNoShown(QStringLiteral("R")), QStringLiteral("R00002"));

    // As given: a blank mark keeps its blank, as an older program left it.
    rows::bill("CR00009", "ST").set({{"billtype", "R"}, {"hospsale", " "}}).insertAsGiven(conn());
    EXPECT_EQ(proposeRefundNoShown(QStringLiteral("CR")), QStringLiteral("CR00010"));

    // Two PCs were both offered R00002: the second to save gets R00003 with no box to answer. A number the
    // clerk typed that another PC saved meanwhile moves too, and the clerk is told.
    struct Case {
        bool typed;
        const char *saved;
    };
    for (const Case &c : {Case{false, "R00003"}, Case{true, "R00005"}}) {
        SCOPED_TRACE(c.typed);
        RefundDraft mine = refundOf(QStringLiteral("S1"), {1});
        mine.billNo = proposeRefundNoShown(QStringLiteral("R"));
        mine.billNoTyped = c.typed;
        RefundDraft theirs = refundOf(QStringLiteral("S1"), {1});
        theirs.billNo = mine.billNo;
        {
            auto other = openSecond();
            ASSERT_TRUE(saveRefundShown(theirs, other.get()).saved);
        }
        if (c.typed)
            prompt.expectMessage(
                QStringLiteral("Bill No. R00004 was saved from another computer meanwhile; this "
                               "bill is saved as R00005"));
        ASSERT_TRUE(saveRefundShown(mine).saved);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(mine.billNo, QString::fromLatin1(c.saved));
    }

    setTun(QStringLiteral("syusecontr"), QStringLiteral("Y"));
    EXPECT_EQ(proposeRefundNoShown(QStringLiteral("R")), QString());
    RefundDraft cash = refundOf(QStringLiteral("S1"), {1});
    ASSERT_TRUE(saveRefundShown(cash).saved);
    RefundDraft credit = refundOf(QStringLiteral("S1"), {1});
    credit.credit = true;
    ASSERT_TRUE(saveRefundShown(credit).saved);
    EXPECT_TRUE(cash.billNo.startsWith(QStringLiteral("SRC"))) << cash.billNo.toStdString();
    EXPECT_TRUE(credit.billNo.startsWith(QStringLiteral("SRR"))) << credit.billNo.toStdString();
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("billno = ? AND tc = 'ST' AND billtype = 'R'"),
                    {credit.billNo}),
              1);
    EXPECT_TRUE(prompt.allAnswered());
}

// Editing a saved refund keeps its line and bill discount, its voucher code and a history copy, and moves
// the stock by the difference only.
TEST_P(RefundSave, EditKeepsDiscountsVoucherCodeAndHistory)
{
    sell(QStringLiteral("S1"), {{kA1, kB1, 10, 10}});
    conn().execute(QStringLiteral("UPDATE billtr SET discp = 10 WHERE billno = 'S1' AND tc = 'SA'"));
    RefundDraft r = refundOf(QStringLiteral("S1"), {4});
    r.billNo = QStringLiteral("R1");
    r.discPercent = 5;
    r.discAmount = refundDiscountFor(5, r.gross(), r.taxAmount());
    ASSERT_TRUE(saveRefundShown(r).saved);
    EXPECT_DOUBLE_EQ(itemBalance(kA1), 34);
    const QString code =
        rowsOf(QStringLiteral("SELECT vcode FROM accounts WHERE billno = 'R1' AND tc = 'ST'"))
            .value(0)
            .value("vcode")
            .toString();
    ASSERT_FALSE(code.isEmpty());

    RefundDraft loaded = loadRefund(QStringLiteral("R1"), RefundKind::Sale);
    ASSERT_FALSE(loaded.newRefund);
    ASSERT_EQ(loaded.lines.size(), 1);
    EXPECT_DOUBLE_EQ(loaded.lines[0].discPercent, 10);
    EXPECT_DOUBLE_EQ(loaded.lines[0].balance, 10); // its own rows are not counted against it
    EXPECT_DOUBLE_EQ(loaded.discPercent, 5);
    EXPECT_DOUBLE_EQ(loaded.discAmount, 1.8);
    EXPECT_EQ(loaded.againstBills, QStringList{QStringLiteral("S1")});

    loaded.lines[0].qty = 6;
    loaded.discAmount = refundDiscountFor(5, loaded.gross(), loaded.taxAmount());
    ASSERT_TRUE(saveRefundShown(loaded).saved);
    EXPECT_DOUBLE_EQ(itemBalance(kA1), 36);
    EXPECT_TRUE(hasBillHistory(conn(), QStringLiteral("R1"), TxCode::SaleRefund));
    EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("tc = 'ST'")), 1);
    const auto rows =
        rowsOf(QStringLiteral("SELECT DISTINCT vcode FROM accounts WHERE billno = 'R1' AND tc = 'ST'"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("vcode").toString(), code);
    EXPECT_EQ(voucherLines(QStringLiteral("R1"), QStringLiteral("ST")),
              (QStringList{"CASH C 51.3", "DISCode C 2.7", "SALE D 54"}));
    EXPECT_DOUBLE_EQ(loadRefund(QStringLiteral("R1"), RefundKind::Sale).discPercent, 5);
}

// An edit that gives back less takes goods out of stock again: refused in words when they have been sold
// since, the refund and the batch as they were; taken when the batch still holds them.
TEST_P(RefundSave, AnEditGivingBackLessTakesNoMoreThanTheBatchHolds)
{
    sell(QStringLiteral("S1"), {{kA1, kB1, 20, 10}});
    RefundDraft r = refundOf(QStringLiteral("S1"), {4});
    r.billNo = QStringLiteral("R1");
    ASSERT_TRUE(saveRefundShown(r).saved);
    sell(QStringLiteral("S2"), {{kA1, kB1, 3, 10}});
    const auto inBatch = [this] {
        return scalar("SELECT qty FROM item_Batch_Detail WHERE icode = 'A1' AND Batchno = 'B1'");
    };
    ASSERT_DOUBLE_EQ(inBatch(), 1);
    const double item = itemBalance(kA1);

    RefundDraft less = loadRefund(QStringLiteral("R1"), RefundKind::Sale);
    less.lines[0].qty = 1;
    prompt.expectMessage(QStringLiteral("The refund gives back less of Item A1 Batch B1 than before"));
    EXPECT_FALSE(saveRefundShown(less).saved);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_DOUBLE_EQ(inBatch(), 1);
    EXPECT_DOUBLE_EQ(itemBalance(kA1), item);
    EXPECT_DOUBLE_EQ(scalar("SELECT qty FROM billtr WHERE billno = 'R1' AND tc = 'ST'"), 4);

    RefundDraft fits = loadRefund(QStringLiteral("R1"), RefundKind::Sale);
    fits.lines[0].qty = 3;
    ASSERT_TRUE(saveRefundShown(fits).saved);
    EXPECT_DOUBLE_EQ(itemBalance(kA1), item - 1);
}

// The judge of a stored bill's save is asked again inside the refund's transaction: a right taken away or the
// edit stop met since the refund was shown refuses it in the refund window's words, names what refused, and
// writes nothing. (A cancellation since is met first by the edit guard, in its own words.)
TEST_P(RefundSave, WhatChangedSinceTheRefundWasShownRefusesItsSave)
{
    sell(QStringLiteral("S1"), {{kA1, kB1, 10, 10}});
    RefundDraft first = refundOf(QStringLiteral("S1"), {4});
    first.billNo = QStringLiteral("R1");
    ASSERT_TRUE(saveRefundShown(first).saved);
    saveTransRights(conn(), QStringLiteral("clerk"), {QStringLiteral("SRFADD"), QStringLiteral("SRFMOD")});
    app().userName = QStringLiteral("clerk");
    app().userLevel = UserLevel::User;
    const struct {
        const char *what;
        bool edit;
        std::function<void()> meanwhile;
        QString words;
        StoredRefusal refusal;
    } rows[] = {
        {"the right to change refunds taken away", true,
         [&] { saveTransRights(conn(), QStringLiteral("clerk"), {QStringLiteral("SRFADD")}); },
         QStringLiteral("Sorry you are not allowed this Transaction"), StoredRefusal::NoRight},
        {"the right to add refunds taken away", false,
         [&] { saveTransRights(conn(), QStringLiteral("clerk"), {QStringLiteral("SRFMOD")}); },
         QStringLiteral("Sorry you are not allowed this Transaction"), StoredRefusal::NoRight},
        {"editing stopped", true, [&] { saveStopEdit(conn(), true); },
         QStringLiteral("No Editing/Deletion of bill is allowed"), StoredRefusal::EditStopped},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        saveTransRights(conn(), QStringLiteral("clerk"),
                        {QStringLiteral("SRFADD"), QStringLiteral("SRFMOD")});
        saveStopEdit(conn(), false);
        RefundDraft r = row.edit ? loadRefund(QStringLiteral("R1"), RefundKind::Sale)
                                 : refundOf(QStringLiteral("S1"), {1});
        if (row.edit) {
            ASSERT_FALSE(r.newRefund);
            ASSERT_EQ(r.lines.size(), 1);
            r.lines[0].qty = 5;
        } else {
            r.billNo = QStringLiteral("R2");
        }
        row.meanwhile();
        const double stock = itemBalance(kA1);
        const double refunds = count(QStringLiteral("bill"), QStringLiteral("tc = 'ST'"));
        const RefundSaveResult saved = saveRefund(r);
        EXPECT_FALSE(saved.saved);
        ASSERT_FALSE(saved.outcome.notices.isEmpty());
        EXPECT_EQ(saved.outcome.notices.first().text, row.words);
        EXPECT_EQ(saved.storedRefusal, row.refusal);
        EXPECT_DOUBLE_EQ(itemBalance(kA1), stock) << "nothing written";
        EXPECT_EQ(count(QStringLiteral("bill"), QStringLiteral("tc = 'ST'")), refunds);
    }
}

// Cancelling: refused while linked or without a reason; otherwise the figures are kept in their "Org"
// columns, the stock goes back out, and a second cancel is refused.
TEST_P(RefundSave, Cancellation)
{
    sell(QStringLiteral("S1"), {{kA1, kB1, 10, 10}});
    RefundDraft r = refundOf(QStringLiteral("S1"), {4});
    r.billNo = QStringLiteral("R1");
    ASSERT_TRUE(saveRefundShown(r).saved);
    // A sale bill of the same number is never touched.
    sell(QStringLiteral("R1"), {{kA1, kB1, 1, 10}});
    EXPECT_DOUBLE_EQ(itemBalance(kA1), 33);

    prompt.expectMessage(QStringLiteral("Please provide reason for cancellation"));
    EXPECT_FALSE(shownDone(cancelRefund(QStringLiteral("R1"), QStringLiteral("   "))));
    prompt.expectMessage(QStringLiteral("Please select the Bill to be cancelled"));
    EXPECT_FALSE(shownDone(cancelRefund(QString(), QStringLiteral("wrong"))));
    for (const char *col : {"crno", "trid"}) {
        conn().execute(QStringLiteral("UPDATE bill SET %1 = 'X1' WHERE billno = 'R1' AND tc = 'ST'")
                           .arg(QLatin1String(col)));
        prompt.expectMessage(QStringLiteral("CAN'T Cancel LINKED WITH ZU"));
        EXPECT_FALSE(shownDone(cancelRefund(QStringLiteral("R1"), QStringLiteral("wrong"))));
        conn().execute(QStringLiteral("UPDATE bill SET %1 = NULL WHERE billno = 'R1' AND tc = 'ST'")
                           .arg(QLatin1String(col)));
    }
    EXPECT_FALSE(isRefundCancelled(QStringLiteral("R1")));

    prompt.expectMessage(QStringLiteral("Bill Cancelled"));
    EXPECT_TRUE(shownDone(cancelRefund(QStringLiteral("R1"), QStringLiteral("wrong item"))));
    EXPECT_TRUE(isRefundCancelled(QStringLiteral("R1")));
    EXPECT_DOUBLE_EQ(itemBalance(kA1), 29);
    const auto row =
        rowsOf(QStringLiteral("SELECT amt, orgamt, reason, canceluser FROM bill WHERE billno = 'R1' AND "
                              "tc = 'ST'"));
    ASSERT_EQ(row.size(), 1);
    EXPECT_DOUBLE_EQ(row[0].value("amt").toDouble(), 0);
    EXPECT_DOUBLE_EQ(row[0].value("orgamt").toDouble(), 40);
    EXPECT_EQ(row[0].value("reason").toString().trimmed(), QStringLiteral("wrong item"));
    EXPECT_EQ(count(QStringLiteral("billtr"),
                    QStringLiteral("billno = 'R1' AND tc = 'ST' AND orgqty = 4 AND qty = 0")),
              1);
    EXPECT_EQ(count(QStringLiteral("bill"),
                    QStringLiteral("billno = 'R1' AND tc = 'SA' AND COALESCE(cancelbill, 0) = 0")),
              1);
    EXPECT_FALSE(isRefundCancelled(QStringLiteral("S1")));

    prompt.expectMessage(QStringLiteral("already Cancelled"));
    EXPECT_FALSE(shownDone(cancelRefund(QStringLiteral("R1"), QStringLiteral("again"))));
    // Its lines may be refunded again.
    RefundDraft again = refundOf(QStringLiteral("S1"), {10});
    again.billNo = QStringLiteral("R2");
    EXPECT_TRUE(saveRefundShown(again).saved);
    EXPECT_TRUE(prompt.allAnswered());
}

DRAV_DB_TEST_KINDS(RefundSave);
