/*
 * Checks the report of cancelled bills in its two stages, finding the rows and printing them.
 * Bills are inserted straight into the table with chosen dates and cancel flag; runCancelReport
 * returns a run holding the rows found, and printCancelReport later prints from that run. For the
 * print, a test puts its own function in place of the text output and notes what reaches it.
 */
#include "reports/engine/ReportRequest.h"
#include "reports/registers/BillCancelReport.h"
#include "support/DbTest.h"
#include "support/OutcomeTexts.h"

#include "core/schema/Schema.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

class CancelReport : public DbTest {
protected:
    bool startsUpgraded() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        registerSchema();
        expectQuiet(upgradeSchema(conn()));
    }
    // The cancel date, user and reason are filled in even when `cancelBill` is 0, so such a bill
    // differs from a cancelled one by its flag alone. `amount` goes to the original amount, the
    // column the print totals.
    void bill(const char *no, const char *tc, const QDateTime &date, const QDateTime &cancelled,
              double amount, int cancelBill = 1)
    {
        rows::bill(QString::fromLatin1(no), QString::fromLatin1(tc))
            .date(date)
            .set({{"canceldate", cancelled}, {"cancelbill", cancelBill}, {"orgramt", amount}})
            .partyName("Ravi")
            .set({{"canceluser", "ANIL"}, {"reason", "wrong"}})
            .insert(conn());
    }
    // Keeps the report's own order, so comparing the result checks sorting too. It moves the run's
    // cursor and leaves it at the end, hence the non-const reference.
    static QStringList numbers(CancelReportRun &run)
    {
        QStringList out;
        for (run.rows.moveFirst(); !run.rows.eof(); run.rows.moveNext())
            out << run.rows.text(QStringLiteral("BillNo")).trimmed();
        return out;
    }
};

QDateTime at(int day, int h = 10, int m = 0, int s = 0)
{
    return QDateTime(QDate(2024, 4, day), QTime(h, m, s));
}

} // namespace

// The kind picks its codes, the basis its date column; the last day is in up to its last second.
TEST_P(CancelReport, KindsBasisAndPeriod)
{
    // With the period 5 to 12 April, R2 billed on the 12th at 23:59:30 is in and R3 billed at
    // midnight of the 13th is out. R4, billed on the 1st but cancelled on the 11th, appears only
    // by cancellation date. R5 has both dates inside and is never listed, as its flag is 0.
    bill("S1", "SA", at(10), at(10), 100);
    bill("R1", "SR", at(10), at(11), 20);
    bill("R2", "ST", at(12, 23, 59, 30), at(15), 30);
    bill("R3", "ST", at(13, 0, 0, 0), at(13), 40);
    bill("R4", "ST", at(1), at(11), 50);
    bill("R5", "ST", at(11), at(11), 60, 0);
    bill("P1", "PU", at(10), at(10), 70);
    bill("P2", "PR", at(10), at(10), 80);

    struct Case {
        CancelReportKind kind;
        CancelReportBasis basis;
        QStringList listed;
    };
    // R4 and R1 were cancelled at the same moment; R4 comes first although it was inserted later,
    // and its billing date is the earlier one.
    const QList<Case> cases{
        {CancelReportKind::Sale, CancelReportBasis::BillingDate, {"S1"}},
        {CancelReportKind::SaleReturn, CancelReportBasis::BillingDate, {"R1", "R2"}},
        {CancelReportKind::SaleReturn, CancelReportBasis::CancellationDate, {"R4", "R1"}},
        {CancelReportKind::Purchase, CancelReportBasis::BillingDate, {"P1"}},
        {CancelReportKind::PurchaseReturn, CancelReportBasis::BillingDate, {"P2"}},
    };
    for (const Case &c : cases) {
        CancelReportRun run = runCancelReport({c.kind, c.basis, QDate(2024, 4, 5), QDate(2024, 4, 12)});
        EXPECT_EQ(numbers(run), c.listed) << int(c.kind) << int(c.basis);
    }
}

// The print carries the options of the Show that found its rows, totals the original amounts and leaves
// out a column of width 0; with nothing found it says so.
TEST_P(CancelReport, PrintKeepsTheShowOptions)
{
    bill("R1", "SR", at(10), at(11), 20);
    bill("R2", "ST", at(11), at(11), 30);
    ReportRequest seen;
    int rows = 0;
    ReportEntries entries;
    // The row count is taken during the call, since the rows are reached through a pointer that
    // belongs to the request.
    entries.text = [&](ReportRequest &r, LabelColl &, bool) {
        seen.columns = r.columns;
        seen.headings = r.headings;
        rows = r.rs ? r.rs->recordCount() : 0;
    };
    const ReportEntries previous = setReportEntries(entries);

    CancelReportOptions o{CancelReportKind::SaleReturn, CancelReportBasis::CancellationDate,
                          QDate(2024, 4, 1), QDate(2024, 4, 30)};
    CancelReportRun run = runCancelReport(o);
    o.kind = CancelReportKind::Purchase; // changed on the form after Show
    CancelReportWidths widths = kCancelReportWidths;
    // Index 5 is the column between Cancel Date and Reason, so the captions below pass straight
    // from one to the other. The widths are a copy, which leaves the shared defaults whole for the
    // second print.
    widths[5] = 0;
    EXPECT_TRUE(printCancelReport(int(ReportKind::TextPreview), run, widths).done);
    // Put back before the checks, so a failing one cannot leave later tests with a function that
    // refers to this test's locals.
    setReportEntries(previous);

    EXPECT_EQ(rows, 2);
    EXPECT_EQ(seen.headings[0], QStringLiteral("Sale Return Bill Cancel Report"));
    EXPECT_EQ(seen.headings[1], QStringLiteral("Based on Cancellation Date"));
    EXPECT_EQ(seen.headings[2], QStringLiteral("Date From 01/Apr/2024 To 30/Apr/2024"));
    QStringList captions;
    for (const ReportColumn &c : seen.columns)
        captions << c.caption;
    EXPECT_EQ(captions,
              (QStringList{"Bill No.", "Date", "Patient", "Original Amt", "Cancel Date", "Reason"}));
    EXPECT_EQ(seen.columns.at(3).gtotal, QStringLiteral("Y"));

    // This test inserted only returns, so a run for sales over the same month is empty.
    CancelReportRun none = runCancelReport(
        {CancelReportKind::Sale, CancelReportBasis::BillingDate, QDate(2024, 4, 1), QDate(2024, 4, 30)});
    const Outcome sent = printCancelReport(int(ReportKind::TextPreview), none, kCancelReportWidths);
    EXPECT_FALSE(sent.done);
    EXPECT_EQ(noticeTexts(sent), QStringList{QStringLiteral("No Data found")});
    EXPECT_TRUE(prompt.allAnswered());
}

DRAV_DB_TEST_KINDS(CancelReport);
