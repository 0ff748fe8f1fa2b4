/*
 * Sends report requests through sendReport with recording entries in place of the real outputs,
 * and checks which entry each kind reaches and what it is handed. The fixture fills a three-row
 * table, opens one recordset over it and installs recorders that append to a shared list of calls.
 * Requests point at that one recordset, so a cursor moved by a test or an entry stays moved. The
 * last test installs a formatting text entry instead and compares printed bytes.
 */
#include "ReportTestSupport.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Recordset.h"
#include "core/format/PrintCodes.h"
#include "reports/engine/ReportRequest.h"
#include "reports/engine/TextReportEntry.h"
#include "reports/printing/TextLinePrinter.h"
#include "support/DbTest.h"
#include "support/OutcomeTexts.h"

using namespace drav;
using namespace drav::test;

namespace {

// Sets grand total and subtotal together, so totals means both or neither; the fields not named
// keep their defaults. A width of 0 or less makes a column that sendReport leaves out.
ReportColumn column(const QString &varname, int width, bool totals = false)
{
    ReportColumn c;
    c.varname = varname;
    c.caption = varname.toUpper();
    c.length = width;
    c.gtotal = c.subtotal = totals ? QStringLiteral("Y") : QStringLiteral("N");
    return c;
}

// One call of an entry, as the entry received it.
struct EntryCall {
    QString entry;
    // The print flag for the viewer, the preview flag for the text entry, and false for the
    // entries that take no flag.
    bool flag = false;
    QStringList columns;
    QStringList totals;
    QStringList headings;
};

class ReportRequestTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so this one has to
        // stop by itself before it uses the connection.
        if (HasFatalFailure()) return;
        addTable(QStringLiteral("rptrows"),
                 {QStringLiteral("c,icode varchar(10) null"), QStringLiteral("c,iname varchar(40) null"),
                  QStringLiteral("c,qty numeric(12,2) null"), QStringLiteral("c,amt numeric(14,2) null")});
        const QList<QVariantList> rows = {{"A1", "PARACETAMOL 500", 10, 12.5},
                                          {"B2", "AMOXYCILLIN & CLAV", 3, 245.75},
                                          {"C3", "ORS <SACHET>", 20, 60}};
        for (const QVariantList &r : rows)
            conn().execute(QStringLiteral("INSERT INTO rptrows (icode, iname, qty, amt) VALUES (?, ?, ?, ?)"),
                           r);
        rs = Recordset::fromQuery(
            conn(), QStringLiteral("SELECT icode, iname, qty, amt FROM rptrows ORDER BY icode"));
        m_previousEntries = setReportEntries(recordingEntries());
    }
    void TearDown() override
    {
        // The recorders hold a pointer to this fixture, so they are taken out before it is
        // destroyed.
        setReportEntries(std::move(m_previousEntries));
        DbTest::TearDown();
    }
    ReportEntries recordingEntries()
    {
        const auto record = [this](const QString &entry, ReportRequest &req, LabelColl &totals, bool flag) {
            EntryCall call{entry, flag, {}, totals.keys(), {}};
            for (const ReportColumn &c : req.columns)
                call.columns << c.varname;
            for (const QString &h : req.headings)
                call.headings << h;
            calls << call;
        };
        ReportEntries e;
        e.viewer = [=](ReportRequest &r, LabelColl &t, bool print) {
            record(QStringLiteral("viewer"), r, t, print);
        };
        e.text = [=](ReportRequest &r, LabelColl &t, bool preview) {
            record(QStringLiteral("text"), r, t, preview);
        };
        e.exportDialog = [=](ReportRequest &r, LabelColl &t) {
            record(QStringLiteral("export"), r, t, false);
        };
        e.grid = [=](ReportRequest &r, LabelColl &t) { record(QStringLiteral("grid"), r, t, false); };
        e.textBoxes = [=](ReportRequest &r, LabelColl &t) {
            record(QStringLiteral("textBoxes"), r, t, false);
        };
        return e;
    }
    ReportRequest request()
    {
        ReportRequest r;
        // Widths 6, 20 and 12 are kept; 0 and -1 are dropped. hidden asks for totals as well, so a
        // dropped column that still got a total would show up in the recorded keys.
        r.columns = {column(QStringLiteral("icode"), 6), column(QStringLiteral("hidden"), 0, true),
                     column(QStringLiteral("iname"), 20), column(QStringLiteral("qty"), -1),
                     column(QStringLiteral("amt"), 12, true)};
        // Borrowed, not owned: the requests built here read and move the same cursor.
        r.rs = &rs;
        r.headings[0] = QStringLiteral("STOCK LIST");
        r.headings[1] = QStringLiteral("   ");
        return r;
    }

    Recordset rs;
    QList<EntryCall> calls;

private:
    ReportEntries m_previousEntries;
};

struct KindCase {
    int kind;
    const char *entry; // empty: nothing happens
    bool flag;         // print after show, or preview
};

TEST_P(ReportRequestTest, EachKindReachesItsEntryWithTheKeptColumns)
{
    const QList<KindCase> cases = {{0, "viewer", true},     {1, "text", false},   {2, "viewer", false},
                                   {3, "text", true},       {4, "export", false}, {100, "grid", false},
                                   {5, "textBoxes", false}, {6, "", false},       {-1, "", false}};
    for (const KindCase &c : cases) {
        calls.clear();
        ReportRequest r = request();
        // Starts from row 3, so position 1 afterwards proves that the send moved the cursor back.
        rs.moveLast();
        const Outcome sent = sendReport(c.kind, r);
        EXPECT_EQ(sent.done, *c.entry != 0) << c.kind;
        EXPECT_TRUE(sent.notices.isEmpty()) << c.kind;
        if (!*c.entry) {
            EXPECT_TRUE(calls.isEmpty()) << c.kind;
            continue;
        }
        ASSERT_EQ(calls.size(), 1) << c.kind;
        const EntryCall &call = calls.first();
        EXPECT_EQ(call.entry, QString::fromLatin1(c.entry)) << c.kind;
        EXPECT_EQ(call.flag, c.flag) << c.kind;
        // Columns of no width are dropped; the kept ones keep their order under gapless keys.
        EXPECT_EQ(call.columns,
                  QStringList({QStringLiteral("icode"), QStringLiteral("iname"), QStringLiteral("amt")}))
            << c.kind;
        EXPECT_EQ(call.totals, QStringList{QStringLiteral("amt")}) << c.kind;
        EXPECT_EQ(call.headings.at(0), QStringLiteral("STOCK LIST"));
        EXPECT_EQ(call.headings.at(1), QString()) << "a blank heading line reaches the output empty";
        EXPECT_EQ(rs.absolutePosition(), 1) << "the entry starts at the first row";
        EXPECT_EQ(r.columns.size(), 5) << "the caller's columns are not filtered";
    }
}

// The two request-wide switches are carried into the columns of the caller's request, and that
// includes hidden and qty, which are dropped before the entry is called.
TEST_P(ReportRequestTest, SummaryAndNewPageReachEveryColumnOfTheCaller)
{
    ReportRequest r = request();
    r.allSumOnly = true;
    r.allNewPage = true;
    EXPECT_TRUE(sendReport(int(ReportKind::Grid), r).done);
    for (const ReportColumn &c : r.columns) {
        EXPECT_TRUE(c.sumonly) << c.varname.toStdString();
        EXPECT_TRUE(c.newpage) << c.varname.toStdString();
    }
}

// Totals are looked up by field name, so a second totalled amt or a totalled column without a name
// has no key of its own. Both throw out of sendReport before an entry runs, which the empty call
// list confirms.
TEST_P(ReportRequestTest, TotalsNeedOneDistinctFieldPerTotalledColumn)
{
    ReportRequest twice = request();
    twice.columns.append(column(QStringLiteral("amt"), 8, true));
    EXPECT_THROW((void)sendReport(int(ReportKind::TextPreview), twice), AppError);
    ReportRequest unnamed = request();
    unnamed.columns.append(column(QString(), 8, true));
    EXPECT_THROW((void)sendReport(int(ReportKind::Grid), unnamed), AppError);
    EXPECT_TRUE(calls.isEmpty());

    // A repeated field is fine on columns without totals; an unknown total is an error, not a zero.
    ReportRequest repeated = request();
    repeated.columns.append(column(QStringLiteral("icode"), 8));
    EXPECT_TRUE(sendReport(int(ReportKind::Grid), repeated).done);
    EXPECT_EQ(calls.size(), 1);
    // Built straight from the columns, without a send. icode has no total and throws, while at()
    // on amt gives the stored element, so the added 5 is still there on the next lookup.
    LabelColl totals = LabelColl::build(repeated.columns);
    EXPECT_THROW(totals.at(QStringLiteral("icode")), AppError);
    totals.at(QStringLiteral("amt")).gtot += 5;
    EXPECT_EQ(totals.at(QStringLiteral("amt")).gtot, 5);
}

TEST_P(ReportRequestTest, EmptyRowsAndMissingColumnsStopTheEntry)
{
    ReportRequest r = request();
    rs.moveLast();
    // One step past the last row puts the cursor at the end. The recordset still holds three rows,
    // so it is the cursor position that counts as no data here.
    rs.moveNext();
    // The outputs that warn and those that inform, each refused before its entry runs.
    const struct {
        ReportKind kind;
        MsgIcon icon;
    } empties[] = {{ReportKind::TextPrint, MsgIcon::Exclamation},
                   {ReportKind::Viewer, MsgIcon::Exclamation},
                   {ReportKind::Grid, MsgIcon::Information}};
    for (const auto &e : empties) {
        const Outcome empty = sendReport(int(e.kind), r);
        EXPECT_FALSE(empty.done) << int(e.kind);
        ASSERT_EQ(empty.notices.size(), 1) << int(e.kind);
        EXPECT_EQ(empty.notices.first().text, QStringLiteral("Sorry No data found")) << int(e.kind);
        EXPECT_EQ(empty.notices.first().icon, e.icon) << int(e.kind);
    }
    EXPECT_TRUE(calls.isEmpty());

    // Back on a row, so that the missing columns are the one reason left for refusing.
    rs.moveFirst();
    ReportRequest none = request();
    for (ReportColumn &c : none.columns)
        c.length = 0;
    const Outcome noColumns = sendReport(int(ReportKind::Viewer), none);
    EXPECT_FALSE(noColumns.done);
    EXPECT_EQ(noticeTexts(noColumns),
              QStringList{QStringLiteral(
                  "Sorry No columns selected. Possible causes Please press F5 and adjust widths")});
    EXPECT_TRUE(calls.isEmpty());
    // the text output takes an empty column list
    EXPECT_TRUE(sendReport(int(ReportKind::TextPreview), none).done);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().columns.isEmpty());
}

TEST_P(ReportRequestTest, TheTextOutputWritesTheSameBytesOnEitherDatabase)
{
    setPageTun();
    initPrinterCodes();
    PrinterScope scope;
    // The text entry with a formatter that writes each row in its column widths.
    ReportEntries entries;
    // Reached by the same sendReport path as the recorders, but it passes the filtered request on
    // to showDosReport, which calls the inner formatter with the printer to write to.
    entries.text = [](ReportRequest &req, LabelColl &totals, bool preview) {
        showDosReport(req, totals, preview, [](ReportRequest &q, LabelColl &t, TextLinePrinter &printer) {
            for (; !q.rs->eof(); q.rs->moveNext()) {
                QString line;
                // Each cell takes its width plus one space: A1 fills 6 + 1 characters, the name 20
                // + 1, and 12.50 is pushed right in 12. rtrim takes the last space off the line.
                for (const ReportColumn &c : q.columns)
                    line += (c.varname == QLatin1String("amt")
                                 ? alignRight(QString::number(q.rs->number(c.varname), 'f', 2), c.length)
                                 : alignLeft(q.rs->text(c.varname), c.length)) +
                            QLatin1Char(' ');
                t.at(QStringLiteral("amt")).gtot += q.rs->number(QStringLiteral("amt"));
                printer.printLine(rtrim(line));
            }
            printer.printLine(QStringLiteral("TOTAL %1").arg(t.at(QStringLiteral("amt")).gtot, 0, 'f', 2));
        });
    };
    setReportEntries(std::move(entries));
    ReportRequest r = request();
    r.pageNo = 4;
    EXPECT_TRUE(sendReport(int(ReportKind::TextPreview), r).done);
    // Cleared before the fatal check below, which on failure leaves the function and skips what
    // follows.
    clearPrinterCodes();
    app().tun.clear();
    ASSERT_EQ(scope.drafts.size(), 1);
    // The 4 after the address comes from r.pageNo, so numbering starts where the request says. The
    // total is 12.50 + 245.75 + 60.00 = 318.25, and the closing form feed has no line end after
    // it.
    const QByteArray expected = "\x0E" +
                                alignCentre(QStringLiteral("CITY HOSPITAL PHARMACY"), 39).toLatin1() +
                                "\x0E\r\n" + alignCentre(QStringLiteral("MAIN ROAD"), 75).toLatin1() +
                                " 4\r\n" + alignCentre(QStringLiteral("PHONE 123"), 78).toLatin1() +
                                "\r\n"
                                "A1     PARACETAMOL 500             12.50\r\n"
                                "B2     AMOXYCILLIN & CLAV         245.75\r\n"
                                "C3     ORS <SACHET>                60.00\r\n"
                                "TOTAL 318.25\r\n\f";
    EXPECT_EQ(scope.drafts.first(), expected);
}

DRAV_DB_TEST_KINDS(ReportRequestTest);

} // namespace
