#include "StockReportFixture.h"

#include "UiTest.h"
#include "core/AppState.h"
#include "core/db/Recordset.h"
#include "reports/engine/ReportRequest.h"
#include "reports/forms/StockDetailForm.h"
#include "reports/forms/StockInHandForm.h"
#include "reports/forms/StockValuationForms.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/GridSearchForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

// The windows over two groups: A1 and B2 in "Tablets", F6 in "Syrups"; printed reports are caught as the
// viewer would receive them.
class StockFormsTest : public StockReportTest {
protected:
    void SetUp() override
    {
        StockReportTest::SetUp();
        addItem("A1", "Aspirin", "G1", 8, 10, 9);
        addItem("B2", "Brufen", "G1", 6, 7, 0);
        addItem("F6", "Fever syrup", "G2", 14, 18, 0);
        addRow({"P1", "PU", "A1", "R", 10, 100});
        addRow({"P2", "PU", "B2", "R", 4, 40});
        addRow({"S3", "SA", "B2", "I", 1, 10});
        addRow({"P3", "PU", "F6", "R", 3, 45});
        // The defaults a login registers.
        app().tun.put({"syimdecimal", "syimdecimal", "0"});
        app().tun.put({"Syimblfl1ca", "Syimblfl1ca", "Qty"});
        ReportEntries e;
        e.viewer = [this](ReportRequest &r, LabelColl &, bool) {
            printed = r.columns;
            headings = r.headings;
            footers = r.footers;
            for (r.rs->moveFirst(); !r.rs->eof(); r.rs->moveNext())
                printedCodes << r.rs->text(r.rs->hasField("Code") ? "Code" : "code");
        };
        m_previous = setReportEntries(std::move(e));
    }
    void TearDown() override
    {
        setReportEntries(std::move(m_previous));
        StockReportTest::TearDown();
    }
    static void press(QPushButton *b)
    {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        settle();
    }
    QStringList captions() const
    {
        QStringList out;
        for (const ReportColumn &c : printed)
            out << c.caption;
        return out;
    }

    PrnColumns printed;
    std::array<QString, 12> headings{};
    std::array<QString, 12> footers{};
    QStringList printedCodes;

private:
    ReportEntries m_previous;
};

TEST_P(StockFormsTest, GroupTotalsOnScreenAndTheirAbsenceInPrint)
{
    auto form = std::make_unique<StockInHandForm>(StockReportKind::Items);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(form.get());
    form->dateBox()->setValue(day(10));
    form->methodOption(StockRateMethod::PurchaseMaster)->setChecked(true);
    press(form->showButton());

    Grid *g = form->grid();
    const QStringList expected{"A1", "B2", "Total", "F6", "Total", "Grand Total"};
    ASSERT_EQ(g->rows(), 1 + expected.size());
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(g->textMatrix(r + 1, 2), expected.at(r)) << r;
    EXPECT_EQ(g->cellBackColor(3, 2), QColor(255, 255, 0));
    EXPECT_EQ(g->textMatrix(3, 18), "98.00"); // 10 x 8 + 3 x 6
    EXPECT_EQ(g->textMatrix(5, 18), "42.00");
    EXPECT_EQ(g->cellBackColor(6, 2), QColor(0, 255, 0));
    EXPECT_EQ(g->textMatrix(6, 18), "140.00");
    EXPECT_EQ(g->textMatrix(6, 4), "16");
    EXPECT_FALSE(form->dateBox()->isEnabled()); // locked until Reset

    form->widthBox("zqval")->setText("12");
    form->widthBox("zqLenQty3")->setText("0");
    QList<int> kind{OutPreview};
    form->PrintReport(kind);
    EXPECT_EQ(printedCodes, (QStringList{"A1", "B2", "F6"}));
    EXPECT_EQ(captions(), (QStringList{"Item Code", "Item Name", "Balance(Qty)", "Valuation"}));
    for (const ReportColumn &c : printed)
        EXPECT_GT(c.length, 0);
    EXPECT_EQ(printed.at(0).grpfl, "GrpName");
    EXPECT_EQ(headings[0], "Stock In Hand Report As On Date : 10/Apr/2024");
    EXPECT_EQ(headings[6], "Valuation Based on 'Purchase Rate as in Master'");
}

// After Show, Reset (Alt+R) writes today into the As On Date and gives it the keyboard as a new road to the
// box: the date typed next replaces it and is the day shown. With the date cleared, Show says why it shows
// nothing and the keyboard goes to the date.
TEST_P(StockFormsTest, ADateTypedAfterResetIsTheDayShownAndNoDateIsSaid)
{
    auto form = std::make_unique<StockInHandForm>(StockReportKind::Items);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(form.get());
    form->dateBox()->setValue(day(10));
    ASSERT_EQ(QApplication::focusWidget(), form->dateBox());
    // Show by its letter from the date, as the clerk does.
    QTest::keyClick(form->dateBox(), Qt::Key_S, Qt::AltModifier);
    waitForButtonClicks();
    ASSERT_FALSE(form->dateBox()->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    waitForButtonClicks();
    ASSERT_EQ(QApplication::focusWidget(), form->dateBox());
    typeKeys(nullptr, typedDay(5));
    EXPECT_EQ(form->dateBox()->value().date(), day(5));
    QTest::keyClick(form->dateBox(), Qt::Key_S, Qt::AltModifier);
    waitForButtonClicks();
    EXPECT_EQ(form->shown().options.asOn, day(5));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    waitForButtonClicks();
    ASSERT_EQ(QApplication::focusWidget(), form->dateBox());
    typeKeys(nullptr, QStringLiteral("\b"));
    ASSERT_TRUE(form->dateBox()->text().trimmed().isEmpty());
    prompt.expectMessage(QStringLiteral("As On Date"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    waitForButtonClicks();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(QApplication::focusWidget(), form->dateBox());
    EXPECT_TRUE(form->dateBox()->isEnabled());
}

// F3 on the shown stock opens "Search Data" over the window, with the keyboard on the column to search in;
// Esc closes it and the stock window has the keyboard back on its grid.
TEST_P(StockFormsTest, F3SearchDataOpensOverTheWindowWithTheKeyboardAndEscClosesIt)
{
    auto form = std::make_unique<StockInHandForm>(StockReportKind::Items);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->move(120, 90);
    showActive(form.get());
    form->dateBox()->setValue(day(10));
    press(form->showButton());
    form->grid()->setFocus();
    settle();
    QTest::keyClick(form->grid(), Qt::Key_F3);
    settle();
    QPointer<GridSearchForm> search;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<GridSearchForm *>(w); s && s->isVisible()) search = s;
    ASSERT_TRUE(search);
    EXPECT_EQ(search->pos(), form->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(QApplication::activeWindow(), search.data());
    EXPECT_EQ(QApplication::focusWidget(), search->columnBox());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    EXPECT_TRUE(!search || !search->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), form.get());
    EXPECT_EQ(QApplication::focusWidget(), form->grid());
}

TEST_P(StockFormsTest, GroupSummaryOpensOneGroup)
{
    auto form = std::make_unique<StockInHandForm>(StockReportKind::GroupSummary);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(form.get());
    form->dateBox()->setValue(day(10));
    press(form->showButton());
    Grid *g = form->grid();
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(g->textMatrix(1, 1), "Syrups(G2)");
    EXPECT_EQ(g->textMatrix(2, 1), "Tablets(G1)");
    EXPECT_EQ(g->textMatrix(2, 4), "13");
    EXPECT_EQ(g->textMatrix(3, 1), "Grand Total");

    QWidget *opened = nullptr;
    setStockWindowShower([&opened](QWidget *w) { opened = w; });
    form->openRow(2);
    setStockWindowShower({});
    auto *one = qobject_cast<StockInHandForm *>(opened);
    ASSERT_NE(one, nullptr);
    std::unique_ptr<StockInHandForm> owned(one);
    one->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(one->groupBox()->text(), "G1");
    EXPECT_EQ(one->grid()->textMatrix(1, 2), "A1");
    EXPECT_EQ(one->grid()->textMatrix(3, 2), "Grand Total");
}

TEST_P(StockFormsTest, AskRateIsTypedOverItsCell)
{
    auto form = std::make_unique<StockValuationForm>(day(10), "Ask Rate", QString());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(form.get());
    Grid *g = form->grid();
    // A1 at its ask rate, B2 and F6 at their master rate: 10 x 9 + 3 x 6 + 3 x 14 = 150.
    EXPECT_EQ(form->totalValueBox()->text(), "150.00");
    g->setCurrent(1, 6);
    g->setFocus();
    typeKeys(g, "1");
    ASSERT_EQ(g->activeEditor(), form->rateEditor());
    typeKeys(nullptr, "2.5\r");
    EXPECT_DOUBLE_EQ(scalar("SELECT orate FROM item WHERE code = 'A1'"), 12.5);
    EXPECT_EQ(g->textMatrix(1, 7), "125.00");
    EXPECT_EQ(form->totalValueBox()->text(), "185.00");

    // Another basis types nothing into the rates.
    auto other = std::make_unique<StockValuationForm>(day(10), "Sale Price In Master", QString());
    other->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(other.get());
    other->grid()->setCurrent(1, 6);
    typeKeys(other->grid(), "7\r");
    EXPECT_EQ(other->grid()->activeEditor(), nullptr);
    EXPECT_DOUBLE_EQ(scalar("SELECT orate FROM item WHERE code = 'A1'"), 12.5);
}

TEST_P(StockFormsTest, EscapeInChangeDateKeepsTheDate)
{
    auto form = std::make_unique<StockValuationForm>(day(10), "Last Purchase", QString());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(form.get());
    prompt.expectModal("drange", [](QObject *o) {
        auto *d = qobject_cast<DateRangeDialog *>(o);
        d->picker()->setValue(QDate(2024, 4, 9));
        typeKeys(d->picker(), "\x1b");
        return 0;
    });
    press(form->changeDateButton());
    EXPECT_EQ(form->dateLabel()->text(), "10/Apr/2024");
    EXPECT_EQ(form->asOn(), day(10));

    prompt.expectModal("drange", [](QObject *o) {
        auto *d = qobject_cast<DateRangeDialog *>(o);
        d->picker()->setValue(QDate(2024, 4, 9));
        typeKeys(d->picker(), "\r");
        return 1;
    });
    press(form->changeDateButton());
    EXPECT_EQ(form->dateLabel()->text(), "09/Apr/2024");
    EXPECT_TRUE(form->totalValueBox()->text().isEmpty()); // nothing before the first row
}

// Rows: 1 Aspirin (A1), 2 Brufen (B2), 3 Fever syrup (F6). Each step types into the grid and names the row
// then current and the kept search text.
TEST_P(StockFormsTest, TypingInTheValuationFindsTheNextName)
{
    auto form = std::make_unique<StockValuationForm>(day(10), "Last Purchase", QString());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(form.get());
    Grid *g = form->grid();
    ASSERT_EQ(g->row(), 1);
    const struct {
        const char *keys;
        int row;
        const char *text;
    } steps[] = {
        {"b", 2, "b"},    // the next name beginning so
        {"r", 2, "br"},   // the current row itself is looked at last
        {"x", 2, "br"},   // no name goes on with "brx": the text stays
        {"\b", 2, "b"},   // one character off, and searched again
        {"\b", 2, ""},    // the last character off: nothing searched
        {"F", 3, "F"},    // letters compared without regard to case; the last row is found too
        {"\b", 3, ""},    // cleared again
        {"a", 1, "a"},    // past the last row the search starts again at the first
        {"SP", 1, "aSP"}, // the text grows while the name goes on: "aSP" begins Aspirin
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.keys);
        typeKeys(g, QString::fromLatin1(s.keys));
        EXPECT_EQ(g->row(), s.row);
        EXPECT_EQ(form->nameSearchText()->text(), QString::fromLatin1(s.text));
    }
}

TEST_P(StockFormsTest, CodeSearchMarksTheRowOfTheCode)
{
    auto form = std::make_unique<StockValuationForm>(day(10), "Last Purchase", QString());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(form.get());
    Grid *g = form->grid();
    const QColor found(242, 234, 225);
    EXPECT_FALSE(form->searchFrame()->isVisible());
    QTest::keyClick(g, Qt::Key_F7);
    ASSERT_TRUE(form->searchFrame()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->searchCodeBox());

    // A typed code is confirmed as the item master holds it, with the item's name.
    typeKeys(form->searchCodeBox(), "f6\r");
    EXPECT_EQ(form->searchCodeBox()->text(), "F6");
    EXPECT_EQ(form->searchItemName()->text(), "Fever syrup");
    press(form->searchButton());
    EXPECT_EQ(g->row(), 3);
    EXPECT_EQ(g->col(), 2);
    EXPECT_EQ(QApplication::focusWidget(), g);
    for (int c = 0; c < g->cols(); ++c)
        EXPECT_EQ(g->cellBackColor(3, c), found) << c;
    EXPECT_NE(g->cellBackColor(1, 2), found);

    // Moving on paints the cell left white, one by one.
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(g->cellBackColor(3, 2), QColor(Qt::white));
    EXPECT_EQ(g->cellBackColor(3, 1), found);

    // A code not in the list: the message, and the row that was current turns white.
    g->setCurrent(3, 1);
    form->searchCodeBox()->setText("ZZ");
    prompt.expectMessage(
        "Sorry! The Searched Item Code Does not exist. Please Check the Item Code and Retry.");
    press(form->searchButton());
    for (int c = 0; c < g->cols(); ++c)
        EXPECT_EQ(g->cellBackColor(3, c), QColor(Qt::white)) << c;

    press(form->hideButton());
    EXPECT_FALSE(form->searchFrame()->isVisible());
    EXPECT_TRUE(form->searchCodeBox()->text().isEmpty());
    EXPECT_TRUE(form->searchItemName()->text().isEmpty());
    QTest::mouseClick(form->searchLink(), Qt::LeftButton);
    EXPECT_TRUE(form->searchFrame()->isVisible());
}

TEST_P(StockFormsTest, DetailShowsBatchesAndHidesEmptyOnes)
{
    app().tun.put({"syiscodefl1", "syiscodefl1", "Batch"});
    app().tun.put({"syiscodefl2", "syiscodefl2", ""});
    app().tun.put({"syiscodefl3", "syiscodefl3", ""});
    app().tun.put({"syimbalfl2", "syimbalfl2", "N"});
    app().tun.put({"syimbalfl3", "syimbalfl3", "y"});
    app().tun.put({"syimblfl3ca", "syimblfl3ca", "Box"});
    addRow({"P7", "PU", "A1", "R", 5, 50, at(10, 9, 0), {}, "ZB"});
    addRow({"S7", "SA", "A1", "I", 5, 50, at(10, 9, 0), {}, "ZB"});
    StockDetailForm form({.icode = "A1", .asOn = QDate(2098, 1, 1)}, "Aspirin");
    Grid *g = form.grid();
    EXPECT_EQ(form.windowTitle(), "Detail stock in hand of Aspirin");
    ASSERT_EQ(g->cols(), 3);
    EXPECT_EQ(g->textMatrix(0, 0), "Batch");
    EXPECT_EQ(g->textMatrix(0, 2), "Quantity(Box)"); // the third unit right after the first
    ASSERT_EQ(g->rows(), 3);
    EXPECT_EQ(g->textMatrix(1, 0), "");
    EXPECT_EQ(g->textMatrix(1, 1), "10");
    EXPECT_FALSE(g->isRowHiddenAt(1));
    EXPECT_EQ(g->textMatrix(2, 0), "ZB");
    EXPECT_TRUE(g->isRowHiddenAt(2));
}

// Reset gives the As On Date box the keyboard with its new text selected, as any road to a box does: a date
// typed next replaces it and Show reports as on that date. A cleared date is refused in words, nothing shown.
TEST_P(StockFormsTest, AfterResetTheDateTypedIsTheOneShownAndAClearedDateIsRefused)
{
    auto form = std::make_unique<StockInHandForm>(StockReportKind::Items);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    showActive(form.get());
    const auto alt = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        waitForButtonClicks();
    };
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(form->dateBox()));
    typeKeys(nullptr, typedDay(10));
    alt(Qt::Key_S);
    ASSERT_EQ(form->shown().options.asOn, day(10));
    alt(Qt::Key_R);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(form->dateBox()));
    typeKeys(nullptr, typedDay(5));
    EXPECT_EQ(form->dateBox()->text(), typedDay(5)) << "the date typed replaces the one Reset wrote";
    alt(Qt::Key_S);
    EXPECT_EQ(form->shown().options.asOn, day(5));

    alt(Qt::Key_R);
    const QString blank = gridText(form->grid());
    typeKeys(nullptr, "\b");
    ASSERT_TRUE(form->dateBox()->text().isEmpty());
    prompt.expectMessage("As On Date");
    alt(Qt::Key_S);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(form->shown().options.asOn.isValid()) << "nothing shown";
    EXPECT_EQ(gridText(form->grid()).toStdString(), blank.toStdString());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(form->dateBox()));
}

DRAV_DB_TEST_KINDS(StockFormsTest);
