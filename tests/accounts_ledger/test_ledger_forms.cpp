/*
 * Drives the ledger window, its monthly and daily summaries, its chart and the voucher summary by
 * keys, clicks and direct calls, on four postings to one account that SetUp writes. Tests queue
 * the messages they expect on prompt before the action that raises them, then read labels, grid
 * cells and the database. The hooks that open documents and charts or send reports are replaced by
 * recorders, so a test sees what would have been opened or printed. TearDown closes the windows
 * before it drops the hooks and the database.
 */
#include "LedgerFixture.h"
#include "UiTest.h"

#include "accounts/forms/LedgerForm.h"
#include "accounts/forms/LedgerPeriodForm.h"
#include "accounts/forms/LedgerSummaryForm.h"
#include "accounts/ledger/LedgerServices.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/db/Connection.h"
#include "core/model/GridModel.h"
#include "core/rights/Rights.h"
#include "core/settings/SettingsStore.h"
#include "reports/outputs/ReportChart.h"
#include "ui/controls/DateBox.h"
#include "ui/dialogs/SelectTcForm.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace drav::test {
namespace {

// Returns the first visible top-level window with this object name, or null when there is none or
// when that window is not a T. A test passes except to skip a window it already holds that bears
// the same name.
template <typename T> T *openedWindow(const QString &name, QWidget *except = nullptr)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w != except && w->isVisible()) return qobject_cast<T *>(w);
    return nullptr;
}

// Closes, by object name, the windows a test opened and left on screen. The prefix comparison is
// case-sensitive, so Frmvch needs its own.
void closeAll()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("ledger") || w->objectName() == QLatin1String("mdledger") ||
            w->objectName().startsWith(QLatin1String("frm")) || w->objectName() == QLatin1String("Frmvch"))
            w->close();
    settle();
}

class LedgerFormTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        addAccount(QStringLiteral("A1"), QStringLiteral("Ramesh Traders"));
        // The running balance goes 1000, 13500, 11000, 11010 Dr. Changing one posting shifts the
        // expected openings and closings in the tests below.
        post("A1", "2019-01-20 10:00:00", "D", 1000, "O1", "JV");
        post("A1", "2019-02-05 10:00:00", "D", 12500, "S1", "SA", {{"narr2", "Sales"}});
        // Half a minute before midnight on the last day: the line belongs to February only if the
        // period's end covers the whole day.
        post("A1", "2019-02-28 23:59:30", "C", 2500, "R1", "CR", {{"narr2", "Cash"}});
        post("A1", "2019-03-02 10:00:00", "D", 10, "J1", "JV");
        // Records the request instead of opening a window. Codes are trimmed so that blanks around
        // them do not affect the comparison.
        setSourceDocOpener([this](const QString &tc, const QString &vcode) {
            if (tc.trimmed() == QLatin1String("XX")) throw AppError(ErrGeneral, QStringLiteral("broken"));
            opened << tc.trimmed() + QLatin1Char('/') + vcode.trimmed();
            return true;
        });
    }
    void TearDown() override
    {
        // Windows go first, while the database and the hooks they may call still exist. The hooks
        // are then emptied because their lambdas hold this fixture, which is destroyed after the
        // test. The chart hook is set by LedgerGraphTest and cleared here for it.
        closeAll();
        setSourceDocOpener({});
        setColumnReportSender({});
        setLedgerChartOpener({});
        LedgerTest::TearDown();
    }
    // The window deletes itself on close, so the caller does not own the pointer and closeAll ends
    // it. A message for an empty period has to be queued before this call, since the ledger is
    // loaded and shown in here.
    LedgerForm *openLedger(const QDate &from, const QDate &to)
    {
        auto *f = new LedgerForm;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setAccount(QStringLiteral("A1"), {});
        f->setPeriod(from, to);
        f->load();
        showActive(f);
        return f;
    }
    // Documents asked for, each as type/voucher, such as SA/S1.
    QStringList opened;
};

TEST_P(LedgerFormTest, ShowsTheAccountAndOpensAnEntrysDocument)
{
    LedgerForm *f = openLedger(day("2019-02-01"), day("2019-02-28"));
    EXPECT_EQ(f->accountLabel()->text(), "Ramesh Traders(A1)");
    // January's 1000 is brought forward. In February, 12500 debit less 2500 credit is 10000 Dr
    // net, which makes the closing 11000 Dr.
    EXPECT_EQ(f->openingLabel()->text(), "1,000.00 Dr");
    EXPECT_EQ(f->debitTotalLabel()->text(), "12,500.00");
    EXPECT_EQ(f->creditTotalLabel()->text(), "2,500.00");
    EXPECT_EQ(f->netLabel()->text(), "10,000.00 Dr");
    EXPECT_EQ(f->closingLabel()->text(), "11,000.00 Dr");
    EXPECT_EQ(f->periodLabel()->text(), "01/Feb/2019 - 28/Feb/2019");
    // Grid row 0 holds the headings, so row 1 is S1 and row 2 is R1.
    EXPECT_EQ(f->grid()->textMatrix(1, LedgerForm::DateCol), "05/FEB/2019");
    EXPECT_EQ(f->grid()->textMatrix(1, LedgerForm::CreditCol), "");
    EXPECT_EQ(f->grid()->textMatrix(2, LedgerForm::BalanceCol).trimmed(), "11,000.00 Dr");
    EXPECT_EQ(f->grid()->textMatrix(2, LedgerForm::ParticularsCol), "Cash");

    f->grid()->setFocus();
    // Return acts on the current row, so S1 is made current before the key is sent.
    f->grid()->setCurrent(1, LedgerForm::DateCol);
    QTest::keyClick(f->grid(), Qt::Key_Return);
    settle();
    EXPECT_EQ(opened, QStringList{QStringLiteral("SA/S1")});

    // "Show in" Thousands and back: every figure follows from the actual amounts.
    QTest::keyClick(f->grid(), Qt::Key_F8);
    ASSERT_TRUE(f->showInFrame()->isVisible());
    f->showInFrame()->findChild<QRadioButton *>(QStringLiteral("optThosuands"))->setChecked(true);
    f->showInFrame()->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
    EXPECT_FALSE(f->showInFrame()->isVisible());
    // 12500 / 1000 is 12.50 and 11000 / 1000 is 11.00. The empty credit cell reads 0.00 in this
    // unit, though it was blank in the actual amounts above.
    EXPECT_EQ(f->grid()->textMatrix(1, LedgerForm::DebitCol), "12.50");
    EXPECT_EQ(f->grid()->textMatrix(1, LedgerForm::CreditCol), "0.00");
    EXPECT_EQ(f->closingLabel()->text(), "11.00 Dr");
    // The argument is the divisor, so 1 brings the actual amounts back.
    f->showIn(1);
    EXPECT_EQ(f->grid()->textMatrix(1, LedgerForm::DebitCol), "12,500.00");
}

// A long ledger's grid formats the cells it shows, not every cell of every line, and reads the same at its
// end; a change of unit reformats from the actual amounts.
TEST_P(LedgerFormTest, LongLedgerFormatsOnlyTheCellsOnView)
{
    const int lines = 3000;
    {
        // One transaction spares a commit for each of the 3000 inserts.
        Transaction tx(conn());
        // i / 120 runs from 0 to 24, which spreads the lines over 1 to 25 April, inside the period
        // opened below.
        for (int i = 0; i < lines; ++i)
            post("A1",
                 QStringLiteral("2019-04-%1 10:%2:00")
                     .arg(1 + i / 120, 2, 10, QLatin1Char('0'))
                     .arg(i % 60, 2, 10, QLatin1Char('0')),
                 "D", 2, QStringLiteral("L%1").arg(i), "JV", {{"narr2", "Cash"}});
        tx.commit();
    }
    LedgerForm *f = openLedger(day("2019-04-01"), day("2019-04-30"));
    Grid *g = f->grid();
    ASSERT_EQ(g->rows(), 1 + lines);
    QApplication::processEvents();
    const qint64 all = qint64(lines) * g->cols();
    // The count is taken before the textMatrix calls below, which ask for cell texts themselves.
    // The limit of a tenth is loose because the number of cells on view depends on the window's
    // size.
    const qint64 made = g->gridModel().sourceTextsMade();
    EXPECT_GT(made, 0);
    EXPECT_LT(made, all / 10) << made << " of " << all;
    EXPECT_EQ(g->textMatrix(lines, LedgerForm::DebitCol), "2.00");
    // 11010 brought forward from the four base postings plus 3000 x 2 gives 17010.
    EXPECT_EQ(g->textMatrix(lines, LedgerForm::BalanceCol).trimmed(), "17,010.00 Dr");
    EXPECT_EQ(g->textMatrix(lines, LedgerForm::ParticularsCol), "Cash");
    EXPECT_EQ(g->textMatrix(0, LedgerForm::BalanceCol), "Balance");
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(g->row(), lines);
    f->showIn(1000);
    EXPECT_EQ(g->rows(), 1 + lines);
    EXPECT_EQ(g->textMatrix(lines, LedgerForm::BalanceCol).trimmed(), "17.01 Dr");
}

TEST_P(LedgerFormTest, EmptyPeriodSaysSoOnceAndWrongRangeKeepsTheEntries)
{
    prompt.expectMessage(QStringLiteral("No data found"));
    LedgerForm *f = openLedger(day("2019-06-01"), day("2019-06-30"));
    // Only one message is queued. Activating the window again gives it the chance to repeat the
    // message, which it must not do.
    f->activateWindow();
    settle();
    // 1000 + 12500 - 2500 + 10 is 11010 Dr. Without entries in June, the closing equals the
    // opening.
    EXPECT_EQ(f->openingLabel()->text(), "11,010.00 Dr");
    EXPECT_EQ(f->closingLabel()->text(), "11,010.00 Dr");
    EXPECT_EQ(f->debitTotalLabel()->text(), "0.00");

    f->fromBox()->setValue(day("2019-02-01"));
    f->toBox()->setValue(day("2019-02-28"));
    f->recalculate();
    EXPECT_EQ(f->ledger().entries.size(), 2);
    prompt.expectMessage(QStringLiteral("Wrong Range"));
    // 1 March to 28 February runs backwards, so recalculate reports it and leaves the two February
    // entries loaded.
    f->fromBox()->setValue(day("2019-03-01"));
    f->recalculate();
    EXPECT_EQ(f->ledger().entries.size(), 2);
}

TEST_P(LedgerFormTest, SettingsSaveNeedsTheRight)
{
    LedgerForm *f = openLedger(day("2019-02-01"), day("2019-02-28"));
    QTest::keyClick(f->grid(), Qt::Key_F7);
    ASSERT_TRUE(f->settingsFrame()->isVisible());
    auto *narration = qobject_cast<QCheckBox *>(f->settingControl(QStringLiteral("sylmnarr")));
    auto *cheques = qobject_cast<QCheckBox *>(f->settingControl(QStringLiteral("sylmpchqdet")));
    auto *printType = qobject_cast<QLineEdit *>(f->settingControl(QStringLiteral("sylmprinty")));
    ASSERT_TRUE(narration && cheques && printType);
    // These are the values as SetUp registered them, before any save.
    EXPECT_FALSE(narration->isChecked());
    EXPECT_TRUE(cheques->isChecked());
    EXPECT_EQ(printType->text(), "1");
    EXPECT_TRUE(f->settingControl(QStringLiteral("SYLMCACODE"))->isHidden()); // not in this database

    // The tick stays in the box through two refused saves. The row in systun, not the box, shows
    // whether a save went through.
    narration->setChecked(true);
    auto *save = f->settingsFrame()->findChild<QPushButton *>(QStringLiteral("cmdsave"));
    app().userName = QStringLiteral("clerk");
    app().userLevel = UserLevel::User;
    saveMenuRights(conn(), QStringLiteral("clerk"), {QStringLiteral("mnuledgertuning")});
    prompt.expectMessage(QStringLiteral("You are not allowed to use this option"));
    save->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from systun where code = 'sylmnarr' and value = 'N'")),
              1);

    // A manager passes the rights check, but 3 is neither of the two print types. One bad value
    // stops the whole save, so the narration tick is not written either.
    app().userLevel = UserLevel::Manager;
    printType->setText(QStringLiteral("3"));
    prompt.expectMessage(QStringLiteral("Type 1 for format with balance,type 2 for without balance "));
    save->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from systun where code = 'sylmnarr' and value = 'N'")),
              1);

    // With a valid type, both pending changes are stored: Y for the narration and 2 for the print
    // type.
    printType->setText(QStringLiteral("2"));
    prompt.expectMessage(QStringLiteral("Entries Saved"));
    save->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from systun where code = 'sylmnarr' and value = 'Y'")),
              1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from systun where code = 'sylmprinty' and value = '2'")),
              1);
}

// A setting stored twice (apart from blanks) is reset to one row: the extra row goes, the other keeps its
// value, and the cache reads that value.
TEST_P(LedgerFormTest, RepeatedSettingKeepsOneRow)
{
    // The existing row gets Y and the added one Q, so the two rows differ in value and the test
    // can tell whether the cache follows the stored row.
    conn().execute(QStringLiteral("update systun set value = 'Y' where code = 'sylmnarr'"));
    conn().execute(
        QStringLiteral("insert into systun (code, descr, value) values (' sylmnarr ', 'again', 'Q')"));
    prompt.expectMessage(QStringLiteral("The following code is repeated in System Tunning ("), Answer::Yes);
    showAsking([this](const Answers &a) { return loadTunVars(&conn(), a); });
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from systun where lower(trim(code)) = 'sylmnarr'")), 1);
    // Either Y or Q may survive. What counts is that the one stored value equals the one
    // settingValue reads.
    const double kept = scalar(
        QStringLiteral("select count(*) from systun where lower(trim(code)) = 'sylmnarr' and value = ?"),
        {settingValue(QStringLiteral("sylmnarr"))});
    EXPECT_EQ(kept, 1);
}

TEST_P(LedgerFormTest, TypeSelectionNarrowsTheEntries)
{
    LedgerForm *f = openLedger(day("2019-01-01"), day("2019-03-31"));
    ASSERT_EQ(f->ledger().entries.size(), 4);
    // The handler plays the user in the modal picker, ticking JV alone. It is queued before F3,
    // which opens the picker.
    prompt.expectModal(QStringLiteral("frmseltc"), [](QObject *o) {
        auto *picker = qobject_cast<SelectTcForm *>(o);
        for (QCheckBox *b : picker->boxes())
            b->setChecked(b->property("code").toString() == QLatin1String("JV"));
        picker->exitWithTicked();
        return 1;
    });
    QTest::keyClick(f->grid(), Qt::Key_F3);
    settle();
    // O1 and J1 are the JV lines; S1 (SA) and R1 (CR) drop out.
    EXPECT_EQ(f->ledger().entries.size(), 2);
    EXPECT_TRUE(f->accountLabel()->text().startsWith(QLatin1String("Ramesh Traders(A1) SHOWING for ")));
}

// The monthly ledger sums what the window shows; Enter on February opens the ledger of February alone.
TEST_P(LedgerFormTest, MonthlyLedgerDrillsDownToAMonth)
{
    LedgerForm *f = openLedger(day("2019-01-01"), day("2019-03-31"));
    f->findChild<QPushButton *>(QStringLiteral("mledger"))->click();
    settle();
    auto *months = openedWindow<LedgerPeriodForm>(QStringLiteral("mdledger"));
    ASSERT_TRUE(months);
    // January to March give three rows. The grid adds a heading row, so February is grid row 2.
    ASSERT_EQ(months->rows().size(), 3);
    EXPECT_EQ(months->grid()->textMatrix(2, LedgerPeriodForm::LabelCol), "February 2019");
    // This grid shows the bare number, without separators, decimals or Dr.
    EXPECT_EQ(months->grid()->textMatrix(2, LedgerPeriodForm::ClosingCol), "11000");
    months->grid()->setFocus();
    months->grid()->setCurrent(2, LedgerPeriodForm::LabelCol);
    QTest::keyClick(months->grid(), Qt::Key_Return);
    settle();
    // The first ledger is still open under the same object name, so it is passed over to find the
    // new one.
    auto *feb = openedWindow<LedgerForm>(QStringLiteral("ledger"), f);
    ASSERT_TRUE(feb);
    EXPECT_EQ(feb->fromBox()->value().date(), day("2019-02-01"));
    EXPECT_EQ(feb->toBox()->value().date(), day("2019-02-28"));
    EXPECT_EQ(feb->ledger().entries.size(), 2);
}

// What a chart opener was handed: the points as the balance chart draws them, and the window it opens over.
struct OpenedChart {
    QList<ChartPoint> points;
    QObject *over = nullptr;
};

class LedgerGraphTest : public LedgerFormTest {
protected:
    void SetUp() override
    {
        LedgerFormTest::SetUp();
        // The points are taken while the hook runs, so the test keeps plain values rather than the
        // recordset. The copy is needed because rows arrives const.
        setLedgerChartOpener([this](const Recordset &rows, QObject *over) {
            Recordset copy = rows;
            charts.append(
                {recordChartPoints(copy, QStringLiteral("vdate"), QStringLiteral("amt"), copy.recordCount()),
                 over});
        });
    }
    QList<OpenedChart> charts;
};

// Renders points as label=amount, so that labels, amounts and order are checked in one list
// comparison. A point without a value ends in a dash and cannot pass for zero.
QStringList pointTexts(const QList<ChartPoint> &points)
{
    QStringList out;
    for (const ChartPoint &p : points)
        out << p.label + QLatin1Char('=') + (p.value ? QString::number(*p.value) : QStringLiteral("-"));
    return out;
}

// "Show Graph" draws one point per entry of the period in date order, debits and credits alike at their
// amounts; the daily ledger's graph draws the same entries.
TEST_P(LedgerGraphTest, ShowGraphDrawsEachEntryByItsDate)
{
    LedgerForm *f = openLedger(day("2019-02-01"), day("2019-03-31"));
    ASSERT_EQ(f->ledger().entries.size(), 3);
    QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    settle();
    ASSERT_EQ(charts.size(), 1);
    const QStringList expected = {QStringLiteral("05/Feb/2019=12500"), QStringLiteral("28/Feb/2019=2500"),
                                  QStringLiteral("02/Mar/2019=10")};
    EXPECT_EQ(pointTexts(charts.at(0).points), expected);
    EXPECT_EQ(charts.at(0).over, f);

    // An entry posted since the window loaded is in the next chart: the chart reads the period afresh, while
    // the grid keeps the entries it shows.
    post("A1", "2019-03-05 09:00:00", "C", 40, "R2", "CR");
    QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    settle();
    ASSERT_EQ(charts.size(), 2);
    EXPECT_EQ(pointTexts(charts.at(1).points), expected + QStringList{QStringLiteral("05/Mar/2019=40")});
    EXPECT_EQ(f->ledger().entries.size(), 3);

    QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("dledger")), Qt::LeftButton);
    settle();
    auto *days = openedWindow<LedgerPeriodForm>(QStringLiteral("mdledger"));
    ASSERT_TRUE(days);
    QTest::mouseClick(days->findChild<QPushButton *>(QStringLiteral("sgraph")), Qt::LeftButton);
    settle();
    ASSERT_EQ(charts.size(), 3);
    // The daily ledger was opened from a window that still holds three entries, so R2, which was
    // in the second chart, is absent here.
    EXPECT_EQ(pointTexts(charts.at(2).points), expected);
    EXPECT_EQ(charts.at(2).over, days);
}

// A period without entries: the graph says "Data Not Found" and opens nothing, and the window goes on
// working: the daily ledger opens, empty, and its graph shows nothing without a message.
TEST_P(LedgerGraphTest, EmptyPeriodHasNoGraphAndTheDailyLedgerStillOpens)
{
    prompt.expectMessage(QStringLiteral("No data found"));
    LedgerForm *f = openLedger(day("2019-06-01"), day("2019-06-30"));
    // The graph button has its own wording, different from the message of the load, so the two are
    // expected separately.
    prompt.expectMessage(QStringLiteral("Data Not Found"));
    QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    settle();
    EXPECT_TRUE(charts.isEmpty());
    EXPECT_TRUE(f->isVisible());

    QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("dledger")), Qt::LeftButton);
    settle();
    auto *days = openedWindow<LedgerPeriodForm>(QStringLiteral("mdledger"));
    ASSERT_TRUE(days);
    EXPECT_TRUE(days->rows().isEmpty());
    QTest::mouseClick(days->findChild<QPushButton *>(QStringLiteral("sgraph")), Qt::LeftButton);
    settle();
    EXPECT_TRUE(charts.isEmpty());
}

// A derived fixture is a googletest suite of its own, so its TEST_P cases need instantiating apart
// from those of LedgerFormTest.
DRAV_DB_TEST_KINDS(LedgerGraphTest);

// Two summary windows print their own rows, whatever the other showed last.
TEST_P(LedgerFormTest, SummaryWindowsPrintTheirOwnRows)
{
    QStringList printed;
    // Each print becomes one string of code=amount pairs joined by commas, so printed holds one
    // item per report in the order sent.
    setColumnReportSender([&printed](int, ColumnReport &rep) {
        QStringList rows;
        for (rep.rows.moveFirst(); !rep.rows.eof(); rep.rows.moveNext())
            rows << rep.rows.text(QStringLiteral("tc")).trimmed() + QLatin1Char('=') +
                        QString::number(rep.rows.number(QStringLiteral("amt")));
        printed << rows.join(',');
    });
    VoucherSummaryForm a(VoucherSummaryForm::Level::Codes);
    VoucherSummaryForm b(VoucherSummaryForm::Level::Codes);
    a.fromBox()->setValue(day("2019-02-01"));
    a.toBox()->setValue(day("2019-02-28"));
    a.show1();
    b.fromBox()->setValue(day("2019-03-01"));
    b.toBox()->setValue(day("2019-03-31"));
    b.show1();
    QList<int> kind{2};
    // The first window prints only after the second has loaded March. If they shared their rows,
    // the first would print JV=10 too.
    a.PrintReport(kind);
    b.PrintReport(kind);
    // February's credit line R1 has no part in the expected print; the debit line S1 alone gives
    // SA=12500.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("SA=12500"), QStringLiteral("JV=10")}));

    // A code without types goes straight to its lines, where a line opens its voucher.
    showActive(&a);
    a.grid()->setFocus();
    // Row 1 is the SA line, the first below the headings.
    a.grid()->setCurrent(1, 0);
    QTest::keyClick(a.grid(), Qt::Key_Return);
    settle();
    auto *details = openedWindow<VoucherSummaryForm>(QStringLiteral("frmsumvch"));
    ASSERT_TRUE(details);
    EXPECT_EQ(details->captionLabel()->text(), "Summary of SA from 01/Feb/2019 to 28/Feb/2019");
    // S1 is the one SA posting in February, so it is row 1 of the details. Opening it ends in the
    // recorder from SetUp.
    details->openRow(1);
    EXPECT_EQ(opened, QStringList{QStringLiteral("SA/S1")});
}

// Covers the cases on both sides of the LedgerGraphTest block.
DRAV_DB_TEST_KINDS(LedgerFormTest);

} // namespace
} // namespace drav::test
