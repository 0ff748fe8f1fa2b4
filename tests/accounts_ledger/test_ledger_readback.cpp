// The printed ledger account read back from every output, row by row: each entry's date, particulars,
// bill number, debit, credit and running balance (its side as Dr or Cr) as the ledger's own rows hold them.
#include "LedgerFixture.h"
#include "ReadBack.h"

#include "accounts/ledger/LedgerLines.h"
#include "core/db/Recordset.h"
#include "reports/ledger/LedgerReport.h"

#include <QTemporaryDir>

namespace drav::test {
namespace {

class LedgerReadBackTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure()) return;
        addAccount(QStringLiteral("A1"), QStringLiteral("O'Brien & Sons \u20b9"));
        post("A1", "2019-04-05 10:00:00", "D", 1234567.89, "S1", "SA",
             {{"billno", "B1"}, {"narr2", "Sales & Returns"}});
        post("A1", "2019-04-06 10:00:00", "C", 0.5, "J1", "JV", {{"narr2", "Round Off's \u20b9"}});
        post("A1", "2019-04-09 10:00:00", "C", 1234600, "R1", "BR", {{"narr2", "State Bank"}});
        LedgerQuery q;
        q.acode = QStringLiteral("A1");
        q.from = day("2019-04-01");
        q.to = day("2019-04-30");
        m_ledger = loadLedger(q, &conn());
    }
    LedgerAccount m_ledger;
    QTemporaryDir m_dir;
};

TEST_P(LedgerReadBackTest, EveryOutputHoldsEveryEntryWithItsPaiseAndSide)
{
    LedgerPrintSetup setup;
    setup.accountCaption = QStringLiteral("O'Brien & Sons \u20b9(A1)");
    setup.periodCaption = QStringLiteral("01/Apr/2019 - 30/Apr/2019");
    setup.particularsWidth = 24;
    setup.debitWidth = setup.creditWidth = 14;
    setup.balanceWidth = 18;
    for (const Output output : allOutputs()) {
        SCOPED_TRACE(outputName(output));
        LedgerReportJob job;
        buildLedgerReport(m_ledger, setup, job, &conn());
        job.request.rs = &job.rows;
        // The opening line, the three entries and the closing line; the balance ends 32.61 on the credit
        // side.
        ASSERT_EQ(job.rows.recordCount(), 5);
        job.rows.moveLast();
        EXPECT_NEAR(job.rows.number(QStringLiteral("amt")), -32.61, 0.001);
        const QStringList lines = readBack(output, job.request, m_dir.path());
        expectEveryRecord(output, lines, job.request);
        const QString name = output == Output::Text ? QStringLiteral("O'Brien & Sons ?")
                                                    : QStringLiteral("O'Brien & Sons \u20b9");
        EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(name + QStringLiteral("(A1)")))
            << lines.join(QLatin1Char('\n')).toStdString();
    }
}

DRAV_DB_TEST_KINDS(LedgerReadBackTest);

} // namespace
} // namespace drav::test
