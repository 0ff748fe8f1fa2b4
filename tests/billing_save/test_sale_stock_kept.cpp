// The stock a sale's save judges is read from what the stock posting keeps beside the rows, less the bill's
// own rows: after every kind of operation (every writer of stock rows: saves, cancellations, deletions,
// adjustments, the code changes and the merge) it equals a reckoning over every row by the stock
// rule, for every item and batch, with and without each stored bill. Both kinds.
#include "SaveFixture.h"

#include "admin/maintenance/CodeChange.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillNumber.h"
#include "core/AppState.h"
#include "masters/items/ItemRules.h"
#include "masters/stock/StockAdjustment.h"
#include "stock/BillItems.h"
#include "stock/StockShortfall.h"
#include "stock/StockSign.h"
#include "support/SaleSaveShown.h"

#include <QHash>
#include <QSet>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

// One stored item row as the reckoning reads it.
struct Stored {
    QString icode; // trimmed, in capitals
    QString batch; // trimmed, in capitals
    QString billNo;
    QString tc;
    double moved = 0; // its quantity by the stock rule's sign
};

// Compares two ways to reach one figure: stocksWithout, which the save relies on, and a plain sum
// over billtr made by this class. Steps write through the program's own functions, and then
// expectKeptEqualsRows compares the two.
class SaleStockKept : public SaveTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the update below needs its connection and its items.
        SaveTest::SetUp();
        // A1 is kept by batch; B2 and C3 are not.
        conn().execute(QStringLiteral("update item set batchopt = 'Y' where code = 'A1'"));
        setTun(QStringLiteral("syisqtbal"), QStringLiteral("Y"));
    }

    // Reads billtr without any filter, cancelled rows and rows kept out of stock included. What
    // such a row counts for is left to stockSign, so the reckoning follows the stock rule and not
    // a copy of it.
    QList<Stored> storedRows()
    {
        QList<Stored> out;
        SqlResult q = conn().run(QStringLiteral("select icode, codefld1, billno, tc, qty, ri, \"cancel\", "
                                                "notIncludeinStockHand from billtr"));
        while (q.next())
            out << Stored{
                q.value(0).toString().trimmed().toUpper(), q.value(1).toString().trimmed().toUpper(),
                q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                q.value(4).toDouble() * stockSign(q.value(5).toString(), q.value(6).toString(),
                                                  q.value(3).toString(), q.value(7).toDouble() != 0)};
        return out;
    }

    // Every item and batch the rows name (and a batch none holds), each item whole, against the reckoning,
    // without each stored bill and without none.
    void expectKeptEqualsRows(const char *step)
    {
        SCOPED_TRACE(step);
        const QList<Stored> rows = storedRows();
        // The first pair has an empty bill number, so that round leaves out no numbered bill and
        // compares the full stock.
        QList<QPair<QString, QString>> bills{{QString(), QStringLiteral("SA")}};
        QSet<QString> seenBills;
        QList<StockAsk> asks;
        QSet<QString> seenAsks;
        // Collects each question once, however many rows name the same item and batch.
        const auto ask = [&](const QString &icode, const QString &batch, bool byBatch) {
            const QString key = icode + QLatin1Char('/') + batch + (byBatch ? "" : "*");
            if (seenAsks.contains(key)) return;
            seenAsks.insert(key);
            // The batch as a clerk types it: in other letters, with blanks around.
            asks << StockAsk{icode.toLower(), QLatin1Char(' ') + batch.toLower() + QLatin1Char(' '), byBatch};
        };
        for (const Stored &r : rows) {
            // The number and the code together identify a bill, as they do in the sum below, so
            // one number used under two codes counts as two bills.
            if (!seenBills.contains(r.billNo + r.tc)) {
                seenBills.insert(r.billNo + r.tc);
                bills << qMakePair(r.billNo, r.tc);
            }
            // Each row leads to four questions: its own batch, the item's rows with an empty
            // batch, a batch that no row holds, which must come to zero, and the item whole.
            ask(r.icode, r.batch, true);
            ask(r.icode, QString(), true);
            ask(r.icode, QStringLiteral("NONE"), true);
            ask(r.icode, QString(), false);
        }
        for (const auto &[billNo, tc] : bills) {
            // All the questions go in one call and the answers are matched to them by position, so
            // the sizes must agree before the loop indexes both lists.
            const QList<double> kept = stocksWithout(asks, billNo, tc, conn());
            ASSERT_EQ(kept.size(), asks.size());
            for (qsizetype i = 0; i < asks.size(); ++i) {
                const StockAsk &a = asks.at(i);
                // For example, after S1 sells 4 of A1's batch B1, the round without S1 skips that
                // row and must give the same figure as before the sale. A whole-item question
                // ignores the batch and adds up all rows of the item.
                double reckoned = 0;
                for (const Stored &r : rows)
                    if (r.icode == a.icode.trimmed().toUpper() &&
                        (!a.byBatch || r.batch == a.batch.trimmed().toUpper()) &&
                        !(r.billNo == billNo && r.tc == tc))
                        reckoned += r.moved;
                // Quantities are summed as doubles in a different order on each side, so they are
                // compared within a small tolerance.
                EXPECT_NEAR(kept.at(i), reckoned, 0.0005)
                    << a.icode.toStdString() << " batch '" << a.batch.toStdString() << "'"
                    << (a.byBatch ? "" : " whole") << " without " << billNo.toStdString() << " "
                    << tc.toStdString();
            }
        }
    }

    // Rows of a document as the stock posting writes them (a purchase, an opening, a consignment).
    void post(const char *billNo, const char *tc, const QList<TestLine> &lines, const char *ri,
              bool affectStock = true)
    {
        // All the lines share one number, code, mark and date; just item, batch, quantity and rate
        // come from the test line. Batches are passed on exactly as given, blanks included.
        QList<BillItemRow> rows;
        for (const TestLine &l : lines) {
            BillItemRow r;
            r.billNo = QString::fromLatin1(billNo);
            r.tc = QString::fromLatin1(tc);
            r.icode = l.icode;
            r.batchNo = l.batch;
            r.qty = l.qty;
            r.rate = l.rate;
            r.amt = l.qty * l.rate;
            r.stockMark = QString::fromLatin1(ri);
            r.date = QDateTime(QDate(2024, 4, 5), QTime(9, 0));
            r.acode = QStringLiteral("SUPP");
            rows << r;
        }
        // With affectStock false the rows are written as ones that do not count in stock, and the
        // kept figure must ignore them as the reckoning does.
        saveBillItems(rows, true, &conn(), affectStock);
    }

    // Saves through the same path as the form, with its questions. Passing edit as true saves over
    // the stored bill of that number, so the kept figure must lose the old lines and take the new
    // ones.
    void sell(const QString &billNo, const QList<TestLine> &lines, bool edit = false,
              TxCode tc = TxCode::Sale)
    {
        SaleBillDraft b = bill(billNo, lines, tc);
        // The draft has to say whether the bill is new, or a second save of S1 would not be
        // treated as an edit.
        b.newBill = !edit;
        // Two batches of one item on a bill are asked about once each pair, as the clerk answers Yes.
        for (qsizetype i = 0; i < lines.size(); ++i)
            for (qsizetype j = i + 1; j < lines.size(); ++j)
                if (lines.at(i).icode == lines.at(j).icode)
                    prompt.expectMessage(QStringLiteral("is repeated in the Bill"), Answer::Yes);
        // The answers must be queued before this call, because the questions are asked during the
        // save.
        ASSERT_TRUE(saveSaleBillShown(b, &conn()).saved) << billNo.toStdString();
    }
};

} // namespace

// The steps share one database and build on each other: an edit, a cancellation or a deletion
// needs the bill an earlier step saved. Moving or removing a step changes the stock all later ones
// start from.
TEST_P(SaleStockKept, TheKeptFigureLessTheBillsOwnRowsIsTheSumOfEveryRow)
{
    // These constants are item codes except B1, which is a batch of A1. A1 also has a batch called
    // B2, written out as a literal below so that it is not taken for the item B2.
    const QString A1 = QStringLiteral("A1"), B2 = QStringLiteral("B2"), C3 = QStringLiteral("C3");
    const QString B1 = QStringLiteral("B1"), none;
    const struct {
        const char *name;
        std::function<void()> run;
    } steps[] = {
        {"opening", [] {}},
        {"purchase of a new batch, one typed with blanks, an item not kept by batch under two",
         [&] {
             // Batch b3 arrives with blanks and in small letters and is sold later as B3, so both
             // must count as one batch. C3 is not kept by batch but still gets one on its row.
             post("P2", "PU",
                  {{A1, QStringLiteral("B2"), 5},
                   {A1, QStringLiteral(" b3 "), 4},
                   {C3, QStringLiteral("X9"), 4},
                   {B2, none, 6}},
                  "R");
         }},
        {"sale",
         [&] {
             // A1 stands on two lines with different batches, so this save asks the repeated-item
             // question once.
             sell(QStringLiteral("S1"), {{A1, B1, 4}, {A1, QStringLiteral("B3"), 2}, {C3, none, 3}});
         }},
        {"sale saved again with other lines",
         [&] {
             // Against the first save, B1 goes from 4 sold to 6, batch B3 gets its 2 back, C3
             // drops from 3 to 1 and B2 is new. A posting that only added the new lines would fail
             // here.
             sell(QStringLiteral("S1"), {{A1, B1, 6}, {C3, QStringLiteral("x9"), 1}, {B2, none, 2}}, true);
         }},
        {"sale return",
         [&] {
             sell(QStringLiteral("R1"), {{A1, B1, 2}, {B2, none, 1}}, false, TxCode::SaleReturn);
         }},
        {"sale of a batch to its last unit",
         [&] {
             // Purchase P2 brought in 5 of this batch and the bill sells all 5.
             sell(QStringLiteral("S2"), {{A1, QStringLiteral("B2"), 5}});
         }},
        {"sale cancelled",
         [&] {
             // Cancelling has to give back S2's 5 units in the kept figure, while the reckoning
             // sees the same through the row's cancel mark.
             ASSERT_EQ(
                 cancelBill({QStringLiteral("S2"), QStringLiteral("SA")}, QStringLiteral("wrong")).result,
                 CancelOutcome::Cancelled);
         }},
        {"return cancelled",
         [&] {
             // The opposite direction: the 2 of A1 and 1 of B2 that the return brought in must
             // leave the stock again.
             ASSERT_EQ(
                 cancelBill({QStringLiteral("R1"), QStringLiteral("SR")}, QStringLiteral("wrong")).result,
                 CancelOutcome::Cancelled);
         }},
        {"opening stock of a batch and of an item not kept by batch",
         [&] {
             // The item's own code serves as the bill number of its opening rows, so these rounds
             // leave out a bill named A1 or C3.
             post("A1", "CO", {{A1, QStringLiteral("B4"), 3}}, "R");
             post("C3", "IO", {{C3, none, 2}}, "R");
         }},
        {"consignment sale and rows written out of stock",
         [&] {
             post("C1", "OS", {{A1, B1, 1}}, "I");
             post("Z1", "SZ", {{C3, none, 1}}, "I", false);
         }},
        {"bill deleted", [&] { ASSERT_TRUE(deleteBill(conn(), QStringLiteral("S1"), TxCode::Sale).done); }},
        {"sale after all of it",
         [&] {
             // Takes all 3 that the opening step gave batch B4, typed here in small letters.
             sell(QStringLiteral("S3"), {{A1, QStringLiteral("b4"), 3}, {C3, none, 5}});
         }},
        {"stock adjustment, an issue of a batch and a receipt of an item not kept by batch",
         [&] {
             // One document moves stock both ways: 1 of A1's batch B1 goes out and 2 of C3 come
             // in.
             AdjustmentDraft d;
             d.billNo = QStringLiteral("SZ0001");
             d.acode = QStringLiteral("PARTY");
             d.date = QDateTime(QDate(2024, 4, 12), QTime(11, 0));
             d.lines << AdjustmentLine{A1, B1, {}, QStringLiteral("I"), 1}
                     << AdjustmentLine{C3, none, {}, QStringLiteral("R"), 2};
             ASSERT_TRUE(saveStockAdjustment(d, conn()).saved);
         }},
        {"item code changed on the maintenance hub",
         [&] { changeCode(conn(), CodeKind::Item, B2, QStringLiteral("B9")); }},
        {"sale of the item under its new code",
         [&] {
             // Works only after the code change above. The sale adds a row under B9 to those
             // carried over from B2, and the kept figure must cover both.
             sell(QStringLiteral("S4"), {{QStringLiteral("B9"), none, 2}});
         }},
        {"item merged into another", [&] { mergeItemCode(conn(), C3, QStringLiteral("B9")); }},
        {"item code changed by the item master",
         [&] { ASSERT_EQ(changeItemCode(conn(), QStringLiteral("B9"), QStringLiteral("B8")), QString()); }},
        {"opening stock of a batch taken back by the item master",
         [&] { deleteBillItems({}, TxCode::BatchOpening, A1, &conn()); }},
    };
    // The first step does nothing, so the fixture's own opening stock is compared before anything
    // is written. Checking after each step pins a difference to the operation that caused it,
    // named in the trace.
    for (const auto &step : steps) {
        step.run();
        expectKeptEqualsRows(step.name);
    }
}

// A TEST_P suite runs only for the parameters it is instantiated with, so the test needs this
// line.
DRAV_DB_TEST_KINDS(SaleStockKept);
