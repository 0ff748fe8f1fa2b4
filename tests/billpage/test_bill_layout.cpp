/*
 * Checks how a bill's page layout is chosen, read and turned into column widths. A transaction
 * code and page kind give a layout code through billLayoutCode, readBillLayout loads the stored
 * row for that code, and the resulting BillLayout feeds billCopyNotes and
 * PageLayoutBillBuilder::columnSet. The database tests first store their rows through the
 * fixture's helpers and then read them back, so each row has to be in place before the call under
 * test. The column set test skips the stored row and fills a BillLayout in memory.
 */
#include "BillPageFixture.h"

#include "reports/billpage/PageLayoutBillBuilder.h"

using namespace drav;
using namespace drav::test;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own, which the last line
// of the file uses.
class BillLayoutTest : public BillPageTest {};

} // namespace

// One map from transaction code to layout code serves both page kinds; only a sale return differs.
TEST(BillLayoutCode, EachTransactionCodeHasOneLayoutCode)
{
    struct Case {
        const char *tc;
        const char *w;
        const char *a5;
    };
    // SR is the case where the page kind matters: "02" on the full page, but "ST" on A5, the same
    // layout code that ST has. An unknown code gives an empty string, and so does "sa", because
    // the match is case-sensitive.
    for (const Case &c :
         {Case{"SA", "CR", "CR"}, Case{"PU", "W", "W"}, Case{"SR", "02", "ST"}, Case{"ST", "ST", "ST"},
          Case{"PR", "PR", "PR"}, Case{"CS", "W9", "W9"}, Case{"XX", "", ""}, Case{"sa", "", ""}}) {
        EXPECT_EQ(billLayoutCode(QLatin1String(c.tc), BillPageKind::W), QLatin1String(c.w)) << c.tc;
        EXPECT_EQ(billLayoutCode(QLatin1String(c.tc), BillPageKind::A5), QLatin1String(c.a5)) << c.tc;
    }
}

// The copy notes come from the same layout row as the rest of the bill: a purchase reads row "W".
TEST_P(BillLayoutTest, CopyNotesComeFromTheBillsOwnLayout)
{
    layout(QStringLiteral("W"), {{QStringLiteral("note1"), QStringLiteral(" Original ")},
                                 {QStringLiteral("note2"), QStringLiteral("")},
                                 {QStringLiteral("note3"), QStringLiteral("Duplicate")}});
    // A second row whose code also begins with W: its note must not turn up in the result, so the
    // layout code has to match whole.
    layout(QStringLiteral("W2"), {{QStringLiteral("note1"), QStringLiteral("Not this one")}});
    const BillLayout l = readBillLayout(billLayoutCode(QStringLiteral("PU"), BillPageKind::W));
    // note1 loses its outer blanks and the empty note2 is dropped, so three stored notes give a
    // list of two, in column order.
    EXPECT_EQ(billCopyNotes(l), (QStringList{QStringLiteral("Original"), QStringLiteral("Duplicate")}));
    // This test stores no row for "ST", and a layout without a row gives an empty list of notes.
    EXPECT_TRUE(
        billCopyNotes(readBillLayout(billLayoutCode(QStringLiteral("ST"), BillPageKind::W))).isEmpty());
}

// How the stored layout values are read: inches to twips halves to even, switches by their test, captions
// with their defaults (trimmed where the column is a padded one), the item order normalised.
TEST_P(BillLayoutTest, LayoutValuesAreConverted)
{
    struct Case {
        QVariantMap stored;
        // Each case checks the fields it is about, so a case can store two or three columns and
        // leave the rest unset.
        std::function<void(const BillLayout &)> check;
        const char *what;
    };
    const QList<Case> cases = {
        {{{"HeadHT", 0.25}, {"tmargin", 0.3}, {"bottommargin", 0.5}},
         [](const BillLayout &l) {
             // An inch is 1440 twips: 0.25 gives 360, 0.3 gives 432 and 0.5 gives 720.
             EXPECT_EQ(l.headHeight, 360);
             EXPECT_DOUBLE_EQ(l.topMargin, 432);
             EXPECT_EQ(l.bottomMargin, 720);
         },
         "inches"},
        {{{"reptype", "g"}}, [](const BillLayout &l) { EXPECT_EQ(l.reportType, QLatin1String("G")); }, "g"},
        {{{"reptype", " S "}}, [](const BillLayout &l) { EXPECT_EQ(l.reportType, QLatin1String("S")); }, "S"},
        {{{"reptype", "X"}}, [](const BillLayout &l) { EXPECT_EQ(l.reportType, QLatin1String("S")); }, "X"},
        {{}, [](const BillLayout &l) { EXPECT_EQ(l.reportType, QLatin1String("S")); }, "null reptype"},
        {{{"showamtbeforedis", 0.5}, {"showqtytot", -1}},
         [](const BillLayout &l) {
             // The two switches are tested differently. A quantity total of -1 counts as on, while
             // -1 for amounts before discount is off in the next case and 0.5 is on.
             EXPECT_TRUE(l.amountsBeforeDiscount);
             EXPECT_TRUE(l.qtyTotal);
         },
         "flags on"},
        {{{"showamtbeforedis", -1}, {"showinvoice", 2}},
         [](const BillLayout &l) {
             EXPECT_FALSE(l.amountsBeforeDiscount);
             // showinvoice stays a number instead of becoming a flag, so a stored 2 is read as 2.
             EXPECT_EQ(l.showInvoice, 2);
         },
         "flags off"},
        {{{"showcodeas", " Code "}, {"groupas", "Grp"}, {"batchas", "  Lot  "}},
         [](const BillLayout &l) {
             // The code caption keeps its outer blanks, while the batch caption below is trimmed
             // from "  Lot  " to "Lot".
             EXPECT_EQ(l.codeAs, QLatin1String(" Code "));
             EXPECT_EQ(l.groupAs, QLatin1String("Grp"));
             EXPECT_EQ(l.batchAs, QLatin1String("Lot"));
             // This and the next two captions are not stored by the case, so they show the
             // defaults.
             EXPECT_EQ(l.descAs, QLatin1String("Description"));
             EXPECT_EQ(l.taxAs, QLatin1String("Tax%"));
             EXPECT_EQ(l.permitAs, QLatin1String("Permit No"));
         },
         "captions"},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Each case gets its own layout code, L1, L2 and so on, so its row cannot mix with that of
        // an earlier case.
        const QString code = QStringLiteral("L%1").arg(++n);
        QVariantMap stored;
        for (auto it = c.stored.constBegin(); it != c.stored.constEnd(); ++it)
            stored.insert(it.key(), it.value());
        layout(code, stored);
        SCOPED_TRACE(c.what);
        const BillLayout l = readBillLayout(code);
        EXPECT_TRUE(l.hasRow);
        c.check(l);
    }
    // Without a row the captions stay empty; the default captions belong to a row that exists but
    // leaves the column unset.
    const BillLayout none = readBillLayout(QStringLiteral("NONE"));
    EXPECT_FALSE(none.hasRow);
    EXPECT_TRUE(none.codeAs.isEmpty());
}

// Column widths: defaults, widths from billpos when the layout asks, and the description taking what the
// others leave, never less than 600 twips.
TEST_P(BillLayoutTest, TheColumnSetSharesTheWidth)
{
    struct Case {
        BillPageKind kind;
        QHash<QString, double> switches;
        // With 0 the lengths of the case are ignored, so RATE keeps its default 800 although 720
        // is given; with 1 they are used.
        int manlen;
        QHash<QString, double> lengths;
        int codeLength;
        int description;
        QHash<QString, int> widths;
        const char *what;
    };
    QHash<QString, double> allOn;
    for (const char *s : {"pgroup", "psno", "picode", "punit", "showqty2", "manufacturingdate", "expirydt",
                          "batchno", "showtaxp", "printcompany", "pdis"})
        allOn.insert(QLatin1String(s), 1);
    // The description absorbs each change. RATE at 720 instead of 800 lifts it from 8450 to 8530,
    // QTY at 0 instead of 500 lifts it to 8950, and the second quantity takes 600, leaving 7850.
    // With all the switches on too little is left, so the 600 minimum applies.
    const QList<Case> cases = {
        {BillPageKind::W,
         {},
         0,
         {{"RATE", 720}},
         2,
         8450,
         {{"RATE", 800}, {"QTY", 500}, {"AMOUNT", 1300}},
         "defaults"},
        {BillPageKind::W, {}, 1, {{"RATE", 720}}, 2, 8530, {{"RATE", 720}}, "rate from billpos"},
        {BillPageKind::W, {}, 1, {{"QTY", 0}}, 2, 8950, {{"QTY", 0}}, "billpos width 0"},
        {BillPageKind::W, {{"showqty2", 1}}, 0, {}, 2, 7850, {}, "second quantity"},
        {BillPageKind::W, {{"showqty2", 2}}, 0, {}, 2, 8450, {}, "a switch of 2 is off"},
        {BillPageKind::W, allOn, 0, {}, 8, 600, {{"ICODE", 1120}, {"BATCH", 1100}}, "all on: at least 600"},
        {BillPageKind::A5, {}, 0, {}, 2, 5477, {{"RATE", 682}, {"QTY", 558}, {"AMOUNT", 930}}, "A5 defaults"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BillLayout l;
        l.hasRow = true;
        l.billposLengths = c.manlen;
        l.switches = c.switches;
        const auto cols = PageLayoutBillBuilder::columnSet(l, c.kind, c.codeLength, c.lengths);
        EXPECT_EQ(cols.value(QStringLiteral("DESCRIPTION")).length, c.description);
        for (auto it = c.widths.constBegin(); it != c.widths.constEnd(); ++it)
            EXPECT_EQ(cols.value(it.key()).length, it.value()) << it.key().toStdString();
    }
}

// The widths of billpos rows: the row with the lowest pos of a code, an empty width as 0.
TEST_P(BillLayoutTest, BillposWidthsTakeTheFirstRowOfACode)
{
    insertRow(QStringLiteral("billpos"), {{"tc", "CR"}, {"code", "RATE"}, {"pos", 5}, {"ln", 1.0}});
    // Lower case and a trailing blank still count as RATE, and pos 2 comes before pos 5 although
    // this row is inserted later. Its 0.5 inch gives the 720 twips expected below.
    insertRow(QStringLiteral("billpos"), {{"tc", "CR"}, {"code", "rate "}, {"pos", 2}, {"ln", 0.5}});
    insertRow(QStringLiteral("billpos"), {{"tc", "CR"}, {"code", "QTY"}, {"pos", 3}, {"ln", QVariant()}});
    insertRow(QStringLiteral("billpos"), {{"tc", "W"}, {"code", "AMOUNT"}, {"pos", 1}, {"ln", 2.0}});
    const auto lengths = PageLayoutBillBuilder::billposLengths(QStringLiteral("CR"));
    EXPECT_DOUBLE_EQ(lengths.value(QStringLiteral("RATE")), 720);
    // The fallback of -1 tells a stored empty width, read as 0, from a code that is missing.
    EXPECT_DOUBLE_EQ(lengths.value(QStringLiteral("QTY"), -1), 0);
    // AMOUNT is stored under "W", so asking for "CR" must leave it out.
    EXPECT_FALSE(lengths.contains(QStringLiteral("AMOUNT")));
}

DRAV_DB_TEST_KINDS(BillLayoutTest);
