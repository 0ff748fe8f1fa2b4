/*
 * Checks what pendingIndentLines still offers a patient once bills have drawn on the saved
 * indents. Indents go in through saveNew, bills are planted as raw rows, and the answer is turned
 * into short strings compared as a list, so order counts as well as content. The first test
 * empties the tables and runs a table of cases; the second covers cancelled indents, other
 * patients and the conversion to a PendOrder.
 */
#include "IndentsFixture.h"

#include "hospital/indents/IndentCancel.h"
#include "hospital/indents/PendingIndents.h"
#include "support/Rows.h"

using namespace drav;

namespace {

class PendingIndents : public IndentTest {
protected:
    // A bill row of the patient with one line drawn against an indent.
    void billed(const QString &billno, const QString &tc, const QString &patno, const QString &icode,
                double qty, const QString &indentNo)
    {
        // Several lines may share one bill, so the header goes in only when its number and code
        // are new: three lines on S1 SA give one bill row and three billtr rows.
        if (num(QStringLiteral("SELECT COUNT(*) FROM bill WHERE billno = ? AND tc = ?"), {billno, tc}) == 0)
            test::rows::bill(billno, tc).set("patno", patno).insert(conn());
        test::rows::billtr(billno, tc, icode).qty(qty).set("indentno", test::orNull(indentNo)).insert(conn());
    }
    QStringList pending(const QString &patno = QStringLiteral("IP1"))
    {
        QStringList out;
        // Doubles print in short form, so 10 ordered with 3 left reads 10/3.
        for (const PendingIndentLine &l : pendingIndentLines(patno, &conn()))
            out << QStringLiteral("%1 %2 %3/%4").arg(l.indentNo, l.icode).arg(l.orderQty).arg(l.pendingQty);
        return out;
    }
};

TEST_P(PendingIndents, WhatIsOfferedAfterTheBillsDrewAgainstTheIndents)
{
    struct Bill {
        const char *billno, *tc, *icode;
        double qty;
        const char *indentNo;
    };
    struct Case {
        const char *name;
        QList<IndentLine> lines;
        QList<Bill> bills;
        QStringList expected;
    };
    const QString so1 = QStringLiteral("SO00000001");
    // Pending is ordered less billed, and nothing is offered at zero or below: 10 - 3 - 4 = 3,
    // while B1 with 2 ordered and 3 billed drops out. A sale and a return of 4 under one number
    // leave 6, neither 2 nor 10. In doubles 0.1 + 0.2 is not exactly 0.3, yet that order must
    // count as used up. B1 ordered as 2 and 3 becomes one line of 5, listed after A1.
    const QList<Case> cases{
        {"nothing billed", {{1, "A1", {}, 10}}, {}, {"SO00000001 A1 10/10"}},
        {"billed in part twice",
         {{1, "A1", {}, 10}},
         {{"S1", "SA", "A1", 3, "SO00000001"}, {"S2", "SA", "A1", 4, "SO00000001"}},
         {"SO00000001 A1 10/3"}},
        {"billed in full or beyond",
         {{1, "A1", {}, 5}, {2, "B1", {}, 2}},
         {{"S1", "SA", "A1", 5, "SO00000001"}, {"S1", "SA", "B1", 3, "SO00000001"}},
         {}},
        {"tenths that sum to the order",
         {{1, "A1", {}, 0.3}},
         {{"S1", "SA", "A1", 0.1, "SO00000001"}, {"S2", "SA", "A1", 0.2, "SO00000001"}},
         {}},
        {"a sale and a return under one number deduct once",
         {{1, "A1", {}, 10}},
         {{"S1", "SA", "A1", 4, "SO00000001"}, {"S1", "SR", "A1", 4, "SO00000001"}},
         {"SO00000001 A1 10/6"}},
        {"rows without an indent, of another indent or item change nothing",
         {{1, "A1", {}, 10}},
         {{"S1", "SA", "A1", 4, ""},
          {"S1", "SA", "A1", 4, "SO00000009"},
          {"S1", "SA", "B1", 4, "SO00000001"}},
         {"SO00000001 A1 10/10"}},
        {"numbers and codes match trimmed and ignoring case",
         {{1, "A1", {}, 10}},
         {{"S1", "SA", "a1", 4, "so00000001"}},
         {"SO00000001 A1 10/6"}},
        {"an item twice on an indent is one line",
         {{1, "B1", {}, 2}, {2, "A1", {}, 1}, {3, "B1", {}, 3}},
         {},
         {"SO00000001 A1 1/1", "SO00000001 B1 5/5"}},
    };
    for (const Case &c : cases) {
        // Each case starts from empty tables so that the new indent is numbered SO00000001 again,
        // which the bills and the expected strings name literally.
        for (const char *t : {"ordertr", "orderm", "billtr", "bill"})
            plantStock([&] { conn().execute(QStringLiteral("DELETE FROM ") + QLatin1String(t)); });
        ASSERT_EQ(saveNew(indent(c.lines)), so1);
        for (const Bill &b : c.bills)
            billed(QString::fromLatin1(b.billno), QString::fromLatin1(b.tc), QStringLiteral("IP1"),
                   QString::fromLatin1(b.icode), b.qty, QString::fromLatin1(b.indentNo));
        EXPECT_EQ(pending(), c.expected) << c.name;
    }
}

TEST_P(PendingIndents, CancelledAndOtherPatientsIndentsAreNotOfferedAndLinesKeepIndentOrder)
{
    addRegistration(QStringLiteral("IP2"), QStringLiteral("I"), QStringLiteral("N"), {},
                    QStringLiteral("P1"));
    const QString first = saveNew(indent({{1, "B1", {}, 2}}));
    // B1 of the first indent must be listed before A1 of this one: lines go by indent first and by
    // item within it.
    const QString second = saveNew(indent({{1, "A1", {}, 1}, {2, "C1", {}, 4}}));
    const QString cancelled = saveNew(indent({{1, "A1", {}, 7}}));
    saveNew(indent({{1, "A1", {}, 8}}, QStringLiteral("IP2")));
    ASSERT_TRUE(saveIndentCancel(cancelled, {}, &conn()).cancelled);
    EXPECT_EQ(pending(), (QStringList{first + " B1 2/2", second + " A1 1/1", second + " C1 4/4"}));
    EXPECT_TRUE(pending(QStringLiteral("IP9")).isEmpty());
    // An empty patient number matches nobody rather than everybody.
    EXPECT_TRUE(pending(QString()).isEmpty());

    // Index 2 is C1 of the second indent. Its number goes to indentNo, and orderNo is left empty.
    const PendOrder o = toPendOrder(pendingIndentLines(QStringLiteral("IP1"), &conn()).at(2));
    EXPECT_EQ(o.icode, QStringLiteral("C1"));
    EXPECT_EQ(o.iname, QStringLiteral("Item C1"));
    EXPECT_EQ(o.qty, 4);
    EXPECT_EQ(o.indentNo, second);
    EXPECT_TRUE(o.orderNo.isEmpty());
}

} // namespace

DRAV_DB_TEST_KINDS(PendingIndents);
