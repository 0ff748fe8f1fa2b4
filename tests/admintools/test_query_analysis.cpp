#include "StartupFixture.h"
#include "UiTest.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/db/StatementObserver.h"
#include "core/db/TableBuilder.h"
#include "core/settings/SettingsStore.h"
#include "shell/forms/QueryAnalyzerForm.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

using namespace drav;

namespace {

double g_seconds = 0;
double fixedClock(const QElapsedTimer &)
{
    return g_seconds;
}

class QueryAnalysisTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        app().sessionId = QStringLiteral("S0000002");
        setStatementClock(&fixedClock);
        addTable(QStringLiteral("qax"), {QStringLiteral("code,code varchar(10) null")});
    }
    void TearDown() override
    {
        endQueryAnalysis();
        setStatementClock(nullptr);
        app().sessionId.clear();
        StartupTest::TearDown();
    }
    QStringList texts(AnalysisKind kind)
    {
        QStringList out;
        for (const AnalysisRow &r : analysisRows(conn(), kind))
            out << r.text;
        return out;
    }
};

// While the analysis is on, each statement is kept with its seconds, newest first, and each setting looked
// up apart from them; a failed SELECT shows 333333 seconds; nothing is kept once it is off.
TEST_P(QueryAnalysisTest, StatementsAndLookupsAreKeptOnlyWhileOn)
{
    execQuery(QStringLiteral("insert into qax (code) values ('before')"));
    beginQueryAnalysis(conn());
    const struct {
        double seconds;
        const char *sql;
    } ran[] = {{0.5, "insert into qax (code) values ('A')"},
               {2.0, "select code from qax where code = 'A'"},
               {2.01, "select code from qax where code <> 'A'"}};
    for (const auto &r : ran) {
        g_seconds = r.seconds;
        const QString sql = QString::fromLatin1(r.sql);
        if (sql.startsWith(QLatin1String("insert")))
            execQuery(sql);
        else
            openRecordset(sql);
    }
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("code"), QStringLiteral("written"));
    writeTableRow(QStringLiteral("qax"), WriteMode::Insert, cols);
    EXPECT_THROW(openRecordset(QStringLiteral("select nosuchcolumn from qax")), AppError);
    settingValue(QStringLiteral("syhead2"));
    endQueryAnalysis();
    execQuery(QStringLiteral("insert into qax (code) values ('after')"));

    const QList<AnalysisRow> rows = analysisRows(conn(), AnalysisKind::Statement);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].text, QStringLiteral("select nosuchcolumn from qax"));
    EXPECT_EQ(rows[0].seconds, kFailedStatementSeconds);
    // The row writer's statement is kept before it runs, with its placeholders and no duration.
    EXPECT_TRUE(rows[1].text.contains(QLatin1Char('?'))) << rows[1].text.toStdString();
    EXPECT_FALSE(rows[1].text.contains(QStringLiteral("written")));
    EXPECT_EQ(rows[1].seconds, 0);
    EXPECT_EQ(rows[2].seconds, 2.01);
    EXPECT_EQ(rows[4].text, QStringLiteral("insert into qax (code) values ('A')"));
    EXPECT_GT(rows[0].id, rows[1].id);
    EXPECT_TRUE(rows[4].loggedAt.isValid());
    const QStringList lookups = texts(AnalysisKind::SettingLookup);
    ASSERT_EQ(lookups.size(), 1);
    EXPECT_TRUE(lookups[0].startsWith(QStringLiteral("Tunning syhead2 "))) << lookups[0].toStdString();
    EXPECT_EQ(analysisStatementCount(conn()), 5);
}

// Each PC sees and clears only its own session's rows; the numbering goes on from one analysis to the next.
TEST_P(QueryAnalysisTest, RowsBelongToTheSessionAndTheNumberingGoesOn)
{
    beginQueryAnalysis(conn());
    execQuery(QStringLiteral("insert into qax (code) values ('mine')"));
    app().sessionId = QStringLiteral("S0000003");
    execQuery(QStringLiteral("insert into qax (code) values ('theirs')"));
    app().sessionId = QStringLiteral("S0000002");
    const double firstId = analysisRows(conn(), AnalysisKind::Statement).value(0).id;
    EXPECT_EQ(texts(AnalysisKind::Statement),
              QStringList{QStringLiteral("insert into qax (code) values ('mine')")});

    beginQueryAnalysis(conn()); // a new analysis of this PC
    EXPECT_TRUE(texts(AnalysisKind::Statement).isEmpty());
    execQuery(QStringLiteral("insert into qax (code) values ('again')"));
    EXPECT_GT(analysisRows(conn(), AnalysisKind::Statement).value(0).id, firstId + 1);
    clearQueryAnalysis(conn());
    EXPECT_TRUE(texts(AnalysisKind::Statement).isEmpty());
    app().sessionId = QStringLiteral("S0000003");
    EXPECT_EQ(texts(AnalysisKind::Statement),
              QStringList{QStringLiteral("insert into qax (code) values ('theirs')")});
    app().sessionId = QStringLiteral("S0000002");
}

// Recording inside a save neither breaks it nor keeps its rolled-back rows.
TEST_P(QueryAnalysisTest, TheAnalysisNeverChangesWhatASaveDoes)
{
    beginQueryAnalysis(conn());
    {
        Transaction tx(conn());
        execQuery(QStringLiteral("insert into qax (code) values ('rolled')"));
        tx.rollback();
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from qax")), 0);
    {
        Transaction tx(conn());
        execQuery(QStringLiteral("insert into qax (code) values ('kept')"));
        tx.commit();
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from qax")), 1);
    EXPECT_TRUE(
        texts(AnalysisKind::Statement).contains(QStringLiteral("insert into qax (code) values ('kept')")));
}

// The analyser: statements newest first, above two seconds in red (exactly two is not), lookups in their
// own list; Esc closes it and the rows stay.
TEST_P(QueryAnalysisTest, TheAnalyserShowsSlowStatementsInRed)
{
    beginQueryAnalysis(conn());
    g_seconds = 2.0;
    openRecordset(QStringLiteral("select code from qax where code = 'two'"));
    g_seconds = 2.01;
    openRecordset(QStringLiteral("select code from qax where code = 'slow'"));
    settingValue(QStringLiteral("syhead2"));
    endQueryAnalysis();

    QueryAnalyzerForm form;
    test::showActive(&form);
    ASSERT_EQ(form.statements()->rowCount(), 2);
    EXPECT_TRUE(form.statements()->item(0, 0)->text().contains(QStringLiteral("'slow'")));
    EXPECT_EQ(form.statements()->item(0, 1)->text(), QStringLiteral("2.01"));
    EXPECT_EQ(form.statements()->item(0, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_NE(form.statements()->item(1, 0)->foreground().color(), QColor(Qt::red));
    ASSERT_EQ(form.lookups()->rowCount(), 1);
    EXPECT_EQ(form.lookups()->item(0, 1)->text(), QStringLiteral("0.00"));

    // Enter on a cell (as a double click does) shows the whole statement in the box "Query"; "Hide" puts it
    // away.
    QTableWidget *g = form.statements();
    g->setFocus();
    g->setCurrentCell(0, 0);
    QTest::keyClick(g, Qt::Key_Return);
    auto *detail = form.findChild<QWidget *>(QStringLiteral("frameDetailedQuery"));
    ASSERT_TRUE(detail->isVisible());
    EXPECT_EQ(form.findChild<QPlainTextEdit *>(QStringLiteral("txtQry"))->toPlainText(),
              g->item(0, 0)->text());
    auto *hide = form.findChild<QPushButton *>(QStringLiteral("cmdHide"));
    QTest::keyClick(hide, Qt::Key_Space);
    EXPECT_FALSE(detail->isVisible());
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(analysisStatementCount(conn()), 2);
}

// "Working Detail" holds the three lists as groups in the order of their names; leaving through the print
// frame empties this session's analysis rows.
TEST_P(QueryAnalysisTest, TheWorkingDetailReportAndItsExit)
{
    beginQueryAnalysis(conn());
    openRecordset(QStringLiteral("select code from qax where code = 'one'"));
    openRecordset(QStringLiteral("select code from qax where code = 'two'"));
    settingValue(QStringLiteral("syhead2"));
    endQueryAnalysis();

    QueryAnalyzerForm form;
    test::showActive(&form);
    // F5 opens the widths; the description prints as wide as typed there.
    QTest::keyClick(&form, Qt::Key_F5);
    auto *widths = form.findChild<QWidget *>(QStringLiteral("frameWidths"));
    ASSERT_TRUE(widths->isVisible());
    auto *desc = form.findChild<QLineEdit *>(QStringLiteral("txtdesc"));
    EXPECT_EQ(desc->text(), QStringLiteral("100"));
    EXPECT_TRUE(desc->hasFocus());
    QTest::keyClicks(desc, QStringLiteral("60"));
    QTest::keyClick(desc, Qt::Key_Return);
    EXPECT_FALSE(widths->isVisible()) << "Enter presses Ok";
    ColumnReport rep = form.workingDetail();
    EXPECT_EQ(rep.headings[0], QStringLiteral("Working Detail"));
    ASSERT_EQ(rep.columns.size(), 5);
    EXPECT_EQ(rep.columns[1].length, 60);
    QStringList kinds;
    QList<int> numbers;
    for (rep.rows.moveFirst(); !rep.rows.eof(); rep.rows.moveNext()) {
        kinds << rep.rows.text(QStringLiteral("typofComm"));
        numbers << int(rep.rows.number(QStringLiteral("sno")));
    }
    const int recent = form.grid()->rowCount();
    ASSERT_EQ(kinds.size(), recent + 3);
    EXPECT_EQ(kinds.value(recent), QStringLiteral("Query"));
    EXPECT_EQ(numbers.value(recent), 1);
    EXPECT_EQ(numbers.value(recent + 1), 2);
    EXPECT_EQ(kinds.last(), QStringLiteral("Tunning"));
    EXPECT_EQ(numbers.last(), 1501);
    QStringList sorted = kinds;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(kinds, sorted);

    auto *exit = form.printFrame()->findChild<QPushButton *>(QStringLiteral("cmdExit"));
    ASSERT_NE(exit, nullptr);
    QTest::keyClick(exit, Qt::Key_Space);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(analysisStatementCount(conn()), 0);
}

DRAV_DB_TEST_KINDS(QueryAnalysisTest);

} // namespace
