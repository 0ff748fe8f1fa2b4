/*
 * Drives the item report windows offscreen, mostly with keys and focus as a user would, and checks
 * the grids, colours, locks and printed headings that result. SetUp stores a few items, vendors
 * and sales and swaps the report viewer for a lambda, so that a print ends in the fixture's
 * headings and printedRows. The tests build on open(), child() and press(), and a message must be
 * announced to prompt before the press that raises it. The last test runs each registered command
 * through a recording Shell to see where the keyboard starts.
 */
#include "ItemRepsFixture.h"

#include "UiTest.h"
#include "billing/savedbills/BillPrint.h"
#include "core/AppState.h"
#include "core/db/DbAccess.h"
#include "core/wiring/Shell.h"
#include "reports/forms/ItemReportForms.h"
#include "support/ClockDays.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <vector>

using namespace drav;
using namespace drav::test;

// The windows keyed offscreen over a small database; printed reports are caught as the viewer gets them.
class ItemFormsTest : public ItemRepsTest {
protected:
    void SetUp() override
    {
        ItemRepsTest::SetUp();
        app().userName = QStringLiteral("CLERK");
        app().userLevel = UserLevel::User;
        addItem("A1", "Aspirin", "TAB", 6, 9);
        addItem("C3", "Crocin", "TAB", 4, 5);
        addClient("V1", "Alpha Pharma", "CREDITOR", "0471 1");
        addClient("V2", "Beta Drugs", "CREDITOR", "", "98470");
        addClient("V3", "Gamma", "CREDITOR");
        addBill(
            {.billNo = "B1", .tc = "SA", .party = "Meena", .date = at(6, 9, 0), .ramt = 40, .patno = "P100"});
        // Ten pieces for 50 give a cost of 5 each in the profit report, while the expiry report
        // values stock at the rate of 12. The sale below takes four pieces from the same batch X.
        addLine({"P1", "PU", "A1", "R", 10, 50, at(1, 9, 0), "X", "V1", at(15, 0, 0), 12});
        addLine({"B1", "SA", "A1", "I", 4, 40, at(6, 9, 0), "X"});
        // C3 has no purchase line, so the profit report must fall back on the item's own rate of
        // 4.
        addLine({"S3", "SA", "C3", "I", 2, 6, at(6, 12, 0), "C"});
        ReportEntries e;
        // The request belongs to the caller, so the headings and the count are copied out while
        // the call lasts. The lambda holds this, hence TearDown has to put the earlier entries
        // back before the fixture is destroyed.
        e.viewer = [this](ReportRequest &r, LabelColl &, bool) {
            headings = r.headings;
            printedRows = r.rs->recordCount();
        };
        m_previous = setReportEntries(std::move(e));
    }
    void TearDown() override
    {
        setReportEntries(std::move(m_previous));
        app().userName.clear();
        ItemRepsTest::TearDown();
    }
    // Searches the whole form by object name. It uses EXPECT because ASSERT can only stand in a
    // function returning void; the name in the message tells which control was not found.
    template <class T> static T *child(QWidget *form, const char *name)
    {
        T *w = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The button takes the focus before the key is sent, so a field being edited is left first, as
    // it would be by hand. settle() comes before the caller looks at the result.
    static void press(QWidget *form, const char *name)
    {
        QPushButton *b = child<QPushButton>(form, name);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        settle();
    }
    // The unique_ptr owns the window, so deletion on close is switched off. With it on, a test
    // that calls close() would have the window deleted twice.
    template <class F> std::unique_ptr<F> open()
    {
        auto form = std::make_unique<F>();
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        showActive(form.get());
        return form;
    }

    // Holds the headings of the latest print; the next one overwrites them.
    std::array<QString, 12> headings{};
    // Stays at -1 until the viewer is called, which tells no print at all from a print of zero
    // rows.
    int printedRows = -1;

private:
    // The entries in force before SetUp; TearDown moves them back.
    ReportEntries m_previous;
};

// The hints name what a key or a double click does, and the profit window explains its colours.
TEST_P(ItemFormsTest, HintsAndTheColourLegendAreShown)
{
    const auto details = open<ItemDetailsForm>();
    EXPECT_EQ(child<QLabel>(details.get(), "Label1")->text(),
              QStringLiteral("Double Click on Billno for Print Preview"));
    EXPECT_EQ(child<QLabel>(details.get(), "Label2")->text(), QStringLiteral("F5-To adjust widths"));
    const auto profit = open<ProfitReportForm>();
    // The legend must agree with what the grid paints: ProfitRangeCheckAndShow finds the first of
    // these colours on a losing item and the last on a cost taken from the item master.
    const struct {
        const char *name, *text;
        QColor back;
    } legend[] = {{"Label18", "Negative Profit", QColor(255, 128, 0)},
                  {"Label19", "Purchase Rate zero", QColor(255, 224, 192)},
                  {"Label20", "Sale Rate zero", QColor(255, 255, 192)},
                  {"Label21", "Purchase Rate from item master", QColor(168, 198, 219)}};
    for (const auto &l : legend) {
        SCOPED_TRACE(l.name);
        const QLabel *mark = child<QLabel>(profit.get(), l.name);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->text(), QString::fromLatin1(l.text));
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(mark->palette().color(QPalette::Window), l.back);
    }
}

TEST_P(ItemFormsTest, ExpiredItemsShowLocksUntilReset)
{
    auto form = open<ExpiredItemsForm>();
    // The batch expires on 15 April, inside this range of 1 to 30 April.
    child<DateBox>(form.get(), "fDate")->setValue(day(1));
    child<DateBox>(form.get(), "tDate")->setValue(day(30));
    press(form.get(), "cmdShow");
    Grid *g = form->grid();
    ASSERT_EQ(g->rows(), 4); // the batch, the vendor's total, the grand total
    EXPECT_EQ(g->textMatrix(1, 0), QStringLiteral("Alpha Pharma"));
    EXPECT_EQ(g->textMatrix(1, 5), QStringLiteral("12.00"));
    EXPECT_EQ(g->textMatrix(2, 1), QStringLiteral("Total"));
    EXPECT_EQ(g->cellBackColor(2, 2), QColor(255, 255, 0));
    EXPECT_EQ(g->textMatrix(3, 0), QStringLiteral("GRAND TOTAL"));
    // Ten bought less four sold leaves 6 pieces, and 6 x 12 = 72.
    EXPECT_EQ(g->textMatrix(3, 7), QStringLiteral("72.00"));
    // The dates are locked while a report is shown, so they keep agreeing with the grid until
    // Reset.
    EXPECT_FALSE(child<DateBox>(form.get(), "fDate")->isEnabled());
    // F5 works as a switch: the first press shows the width frame, the second hides it.
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_TRUE(form->widthFrame()->isVisible());
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_FALSE(form->widthFrame()->isVisible());
    press(form.get(), "cmdPrint");
    // Only the batch is a print record; the vendor's total and the grand total are rows of the
    // grid.
    EXPECT_EQ(printedRows, 1);
    EXPECT_EQ(headings[1],
              QStringLiteral("Items that Expire between 01/Apr/2024 And 30/Apr/2024 are included"));
    press(form.get(), "cmdReset");
    EXPECT_TRUE(child<DateBox>(form.get(), "fDate")->isEnabled());
    // Reset leaves just the heading row.
    EXPECT_EQ(g->rows(), 1);
    // Nothing in range: the parameters stay open.
    child<DateBox>(form.get(), "fDate")->setValue(day(20));
    // The range is now 20 to 30 April, past the batch's expiry on the 15th.
    prompt.expectMessage(QStringLiteral("No Data Found"));
    press(form.get(), "cmdShow");
    EXPECT_TRUE(child<DateBox>(form.get(), "fDate")->isEnabled());
}

TEST_P(ItemFormsTest, ItemDetailsAsksForTheCodeAndPreviewsABill)
{
    auto form = open<ItemDetailsForm>();
    // The first option is the patient registration number, which is why an empty code brings up
    // that party's message.
    EXPECT_TRUE(child<QRadioButton>(form.get(), "Option1")->isChecked());
    prompt.expectMessage(QStringLiteral("Please enter Patient Registration No"));
    press(form.get(), "cmdShow");
    EXPECT_EQ(form->grid()->rows(), 0); // nothing shown
    QLineEdit *code = child<QLineEdit>(form.get(), "txtPatNo");
    code->setFocus();
    typeKeys(code, QStringLiteral("P100"));
    press(form.get(), "cmdShow");
    Grid *g = form->grid();
    // The heading row, the bill's single line and the total.
    ASSERT_EQ(g->rows(), 3);
    EXPECT_EQ(g->textMatrix(1, 1), QStringLiteral("B1"));
    EXPECT_EQ(g->textMatrix(1, 11), QStringLiteral("40.00"));
    EXPECT_EQ(g->textMatrix(2, 1), QStringLiteral("Total"));
    clearPrintedBills();
    g->setFocus();
    // Column 1 holds the bill number, and Return there previews the bill just as the hint promises
    // for a double click. The window must pass on the row's tc too, since a number can belong to
    // both a sale and a return.
    g->setCurrent(1, 1);
    QTest::keyClick(g, Qt::Key_Return);
    settle();
    ASSERT_EQ(printedBills().size(), 1);
    EXPECT_EQ(printedBills()[0].tc, QStringLiteral("SA"));
    EXPECT_TRUE(printedBills()[0].preview);
    // Another column previews nothing.
    g->setCurrent(1, 3);
    QTest::keyClick(g, Qt::Key_Return);
    settle();
    EXPECT_EQ(printedBills().size(), 1);
    clearPrintedBills();
    press(form.get(), "cmdClear");
    // Clear has to unlock the code, or no other patient could be asked for.
    EXPECT_TRUE(code->isEnabled());
}

TEST_P(ItemFormsTest, ProfitRangeCheckAndShow)
{
    auto form = open<ProfitReportForm>();
    child<DateBox>(form.get(), "fromdate")->setValue(day(5));
    child<DateBox>(form.get(), "todate")->setValue(day(10));
    QCheckBox *all = child<QCheckBox>(form.get(), "allItems");
    // The box starts ticked, so one Space clears it. With neither all items nor a range chosen,
    // Show must refuse and leave the grid without rows.
    all->setFocus();
    QTest::keyClick(all, Qt::Key_Space);
    EXPECT_FALSE(all->isChecked());
    prompt.expectMessage(QStringLiteral("Either Select All Items Or Specify the Range for the Items"));
    press(form.get(), "cmdshow");
    EXPECT_EQ(form->grid()->rows(), 0); // nothing shown
    // Ticks the box again, so the same Show now goes through.
    QTest::keyClick(all, Qt::Key_Space);
    press(form.get(), "cmdshow");
    Grid *g = form->grid();
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(g->textMatrix(1, 0), QStringLiteral("A1"));
    // Sales of 40 less a cost of 4 x 5 = 20. The purchase of 1 April lies before the range of 5 to
    // 10 April but still sets the cost.
    EXPECT_EQ(g->textMatrix(1, 8), QStringLiteral("20.00"));
    EXPECT_EQ(g->textMatrix(2, 0), QStringLiteral("C3"));
    // One row carries two marks: the code cell for the loss, 6 - 2 x 4 = -2, and the profit cell
    // for where the cost came from.
    EXPECT_EQ(g->cellBackColor(2, 0), QColor(255, 128, 0));   // negative profit
    EXPECT_EQ(g->cellBackColor(2, 8), QColor(168, 198, 219)); // purchase rate from the master
    EXPECT_EQ(g->textMatrix(3, 1), QStringLiteral("TOTAL"));
    // The loss is taken off the total: 20 - 2 = 18.
    EXPECT_EQ(g->textMatrix(3, 8), QStringLiteral("18.00"));
    press(form.get(), "cmdPrint");
    // The total row is not among the printed records.
    EXPECT_EQ(printedRows, 2);
    EXPECT_EQ(headings[0], QStringLiteral("Item Wise Profit Report from 05/Apr/2024  to  10/Apr/2024"));
}

TEST_P(ItemFormsTest, MarginAsksBeforeAZeroMargin)
{
    auto form = open<ProfitMarginForm>();
    EXPECT_EQ(form->grid()->rows(), 3);
    // An untouched percentage counts as zero, so the window asks before going on, and the answer
    // here is No.
    prompt.expectMessage(QStringLiteral("Do You Want To Set the Profit Margin is Zero(0) in Item"),
                         Answer::No);
    press(form.get(), "cmdok");
    NumberBox *percent = child<NumberBox>(form.get(), "txtper");
    percent->setFocus();
    typeKeys(percent, QStringLiteral("12.5"));
    prompt.expectMessage(QStringLiteral("Set the Profit Margin In Item"));
    press(form.get(), "cmdok");
    // The margin goes to both items, A1 and C3, not just to a current row.
    EXPECT_EQ(scalar("select count(*) from item where fixper = 12.5"), 2);
}

TEST_P(ItemFormsTest, VendorSearchMarks)
{
    auto form = open<VendorPhoneForm>();
    Grid *g = form->grid();
    // Vendors stand two to a row, with names in columns 1 and 4, so three vendors need two rows
    // below the headings.
    ASSERT_EQ(g->rows(), 3);
    EXPECT_EQ(g->textMatrix(1, 1), QStringLiteral("Alpha Pharma"));
    EXPECT_EQ(g->textMatrix(1, 4), QStringLiteral("Beta Drugs"));
    EXPECT_EQ(g->textMatrix(2, 1), QStringLiteral("Gamma"));
    QLineEdit *search = child<QLineEdit>(form.get(), "txtcode");
    search->setFocus();
    // Small letters find "Beta Drugs": the match turns yellow while its neighbour in the same row
    // stays white.
    typeKeys(search, QStringLiteral("be"));
    EXPECT_EQ(g->cellBackColor(1, 4), QColor(255, 255, 0));
    EXPECT_EQ(g->cellBackColor(1, 1), QColor(Qt::white));
    press(form.get(), "cmdPrint");
    EXPECT_EQ(headings[0], QStringLiteral("Vendor Telephone Directory"));
    // The print keeps the grid's layout of two vendors to a record, so three vendors make two
    // records.
    EXPECT_EQ(printedRows, 2);
}

TEST_P(ItemFormsTest, ItemMasterListsAndLocksTheFilters)
{
    auto form = open<ItemMasterReportForm>();
    QRadioButton *selected = child<QRadioButton>(form.get(), "optselgroup");
    selected->setFocus();
    QTest::keyClick(selected, Qt::Key_Space);
    // Choosing the selected-group option without naming a group must be refused before anything is
    // listed.
    prompt.expectMessage(QStringLiteral("Please Select Group Name"));
    press(form.get(), "cmdshow");
    EXPECT_EQ(form->grid()->rows(), 0);
    QLineEdit *group = child<QLineEdit>(form.get(), "txtgroup");
    group->setFocus();
    typeKeys(group, QStringLiteral("TAB"));
    press(form.get(), "cmdshow");
    Grid *g = form->grid();
    ASSERT_EQ(g->rows(), 3);
    EXPECT_EQ(g->textMatrix(1, 0), QStringLiteral("A1"));
    EXPECT_EQ(g->textMatrix(1, 4), QStringLiteral("TAB(Tablets)"));
    // The group filter is locked while its list is shown, and Cancel opens it again.
    EXPECT_FALSE(group->isEnabled());
    press(form.get(), "cmdPrint");
    EXPECT_EQ(printedRows, 2);
    // The typed code TAB appears in the heading as the group's name.
    EXPECT_EQ(headings[1], QStringLiteral("For Selected Group Tablets"));
    press(form.get(), "cmdcancel");
    EXPECT_TRUE(group->isEnabled());
}

TEST_P(ItemFormsTest, GroupListNeedsAChosenGroup)
{
    auto form = open<GroupItemListForm>();
    QRadioButton *selected = child<QRadioButton>(form.get(), "optSelectedGroup");
    selected->setFocus();
    QTest::keyClick(selected, Qt::Key_Space);
    // The leading space belongs to the expected message.
    prompt.expectMessage(QStringLiteral(" No Item group select"));
    press(form.get(), "cmdPrint");
    // Still the starting value, so the refused print never reached the viewer.
    EXPECT_EQ(printedRows, -1);
    QRadioButton *all = child<QRadioButton>(form.get(), "optAllgroup");
    all->setFocus();
    QTest::keyClick(all, Qt::Key_Space);
    press(form.get(), "cmdPrint");
    EXPECT_EQ(printedRows, 2);
    EXPECT_EQ(headings[0], QStringLiteral("Shoe All Item Group"));
}

// After a Show the report takes the window: "&Range" shows the locked parameters and hides them again,
// "&Cancel" hides them, "Refresh" reads the rows again with the same parameters, Reset opens them.
TEST_P(ItemFormsTest, ProfitRangeRefreshAndCancel)
{
    auto form = open<ProfitReportForm>();
    child<DateBox>(form.get(), "fromdate")->setValue(day(5));
    child<DateBox>(form.get(), "todate")->setValue(day(10));
    QWidget *params = form->parameters();
    EXPECT_TRUE(params->isVisible());
    press(form.get(), "cmdshow");
    ASSERT_EQ(form->grid()->rows(), 4);
    // Show hides the parameters to give the report the room; they are locked too, as the next
    // press of the range button reveals.
    EXPECT_FALSE(params->isVisible());
    press(form.get(), "cmdrange");
    EXPECT_TRUE(params->isVisible());
    EXPECT_FALSE(params->isEnabled());
    press(form.get(), "cmdrange");
    EXPECT_FALSE(params->isVisible());
    // Opened once more, so that Cancel has something to hide.
    press(form.get(), "cmdrange");
    press(form.get(), "cmdcancel");
    EXPECT_FALSE(params->isVisible());

    EXPECT_EQ(form->grid()->textMatrix(2, 4), QStringLiteral("2"));
    // Sold on the 7th, within the shown range of 5 to 10 April, so Refresh must raise the quantity
    // of C3 from 2 to 2 + 3 = 5.
    addLine({"S4", "SA", "C3", "I", 3, 9, at(7, 10, 0), "C"});
    press(form.get(), "cmdRefresh");
    EXPECT_EQ(form->grid()->textMatrix(2, 4), QStringLiteral("5"));

    press(form.get(), "cmdReset");
    EXPECT_TRUE(params->isVisible());
    EXPECT_TRUE(params->isEnabled());
}

// Each item report window keeps its controls' values in TAGMEMO when it closes and finds them at the next
// opening, except what it sets afresh: the profit period and "All Items", the expiry report's minimum rate,
// the vendor search text and the item master report's order.
TEST_P(ItemFormsTest, WindowsKeepTheirValuesBetweenOpenings)
{
    // Made before the windows open: a date they take from the clock could differ from a single
    // later reading if midnight passed in between.
    const test::ClockDays days([] { return getServerDate().date(); });
    {
        auto form = open<ProfitReportForm>();
        child<NumberBox>(form.get(), "zqcode")->setValue(33);
        child<QRadioButton>(form.get(), "optBillWise")->setChecked(true);
        child<QLineEdit>(form.get(), "txtfrombill")->setText(QStringLiteral("B1"));
        child<QCheckBox>(form.get(), "chkreqtm")->setChecked(true);
        // A day in April 2024 and a cleared box differ from the fresh values, so the checks below
        // would notice if either were kept.
        child<DateBox>(form.get(), "fromdate")->setValue(day(5));
        child<QCheckBox>(form.get(), "allItems")->setChecked(false);
        form->close();
        // The new window is built before the assignment destroys the old one, so the values must
        // already be stored by close(); saving them in a destructor would come too late. The
        // blocks below rely on the same order.
        form = open<ProfitReportForm>();
        EXPECT_EQ(child<NumberBox>(form.get(), "zqcode")->value(), 33);
        EXPECT_TRUE(child<QRadioButton>(form.get(), "optBillWise")->isChecked());
        EXPECT_EQ(child<QLineEdit>(form.get(), "txtfrombill")->text(), QStringLiteral("B1"));
        EXPECT_TRUE(child<QCheckBox>(form.get(), "chkreqtm")->isChecked());
        EXPECT_TRUE(days.hold(child<DateBox>(form.get(), "fromdate")->value().date()));
        const QDateTime from = child<QDateTimeEdit>(form.get(), "fromdatetime")->dateTime();
        EXPECT_TRUE(days.hold(from.date()));
        // The period starts at the very beginning of its day.
        EXPECT_EQ(from.time(), QTime(0, 0));
        EXPECT_TRUE(child<QCheckBox>(form.get(), "allItems")->isChecked());
    }
    {
        auto form = open<ExpiredItemsForm>();
        child<DateBox>(form.get(), "fDate")->setValue(day(3));
        // This 5 must come back as 0, while the date before it and the 40 after it must return as
        // set.
        child<NumberBox>(form.get(), "minRateValue")->setValue(5);
        child<NumberBox>(form.get(), "zqVendorName")->setValue(40);
        form->close();
        form = open<ExpiredItemsForm>();
        EXPECT_EQ(child<DateBox>(form.get(), "fDate")->value().date(), day(3));
        EXPECT_EQ(child<NumberBox>(form.get(), "minRateValue")->value(), 0);
        EXPECT_EQ(child<NumberBox>(form.get(), "zqVendorName")->value(), 40);
    }
    {
        auto form = open<ItemMasterReportForm>();
        child<QRadioButton>(form.get(), "optselgroup")->setChecked(true);
        child<QLineEdit>(form.get(), "txtgroup")->setText(QStringLiteral("TAB"));
        // The order has to fall back to index 0 although the filters set around it are kept.
        child<QComboBox>(form.get(), "cmborderon")->setCurrentIndex(2);
        child<NumberBox>(form.get(), "txtsellf")->setValue(6);
        form->close();
        form = open<ItemMasterReportForm>();
        EXPECT_EQ(child<QLineEdit>(form.get(), "txtgroup")->text(), QStringLiteral("TAB"));
        EXPECT_TRUE(child<QLineEdit>(form.get(), "txtgroup")->isEnabled());
        EXPECT_EQ(child<QComboBox>(form.get(), "cmborderon")->currentIndex(), 0);
        EXPECT_EQ(child<NumberBox>(form.get(), "txtsellf")->value(), 6);
    }
    {
        auto form = open<VendorPhoneForm>();
        child<QRadioButton>(form.get(), "optphoneno")->setChecked(true);
        // The search text must be dropped, while the choice of what to search by survives.
        child<QLineEdit>(form.get(), "txtcode")->setText(QStringLiteral("be"));
        child<NumberBox>(form.get(), "zqPhone")->setValue(12);
        form->close();
        form = open<VendorPhoneForm>();
        EXPECT_TRUE(child<QRadioButton>(form.get(), "optphoneno")->isChecked());
        EXPECT_TRUE(child<QLineEdit>(form.get(), "txtcode")->text().isEmpty());
        EXPECT_EQ(child<NumberBox>(form.get(), "zqPhone")->value(), 12);
    }
}

namespace {

// A frame that records the commands an area registers and shows each window it is handed on its own.
class RecordingFrame : public Shell {
public:
    // Registering a name again replaces its earlier command.
    void setCommand(const QString &name, std::function<void()> command) override
    {
        m_commands[name] = command;
    }
    bool runCommand(const QString &name) override
    {
        // Checked first because operator[] would insert an empty function for an unknown name, and
        // calling that throws.
        if (!m_commands.contains(name)) return false;
        m_commands[name]();
        return true;
    }
    // The names come in the map's sorted order, not in the order of registration.
    QList<DoorState> commands() const override
    {
        QList<DoorState> out;
        for (auto it = m_commands.cbegin(); it != m_commands.cend(); ++it)
            out.append({it.key(), true});
        return out;
    }
    QWidget *showChild(QWidget *form, const QString &) override
    {
        // Taking the window away from any parent leaves the unique_ptr in shown as its only owner.
        // It also hides the widget, so it has to come before showActive.
        form->setParent(nullptr);
        shown.emplace_back(form);
        showActive(form);
        return form;
    }
    QWidget *sharedChild(const QString &) const override { return nullptr; }
    QWidget *frame() override { return &m_frame; }

    // Owns the windows in the order they were opened, the newest at the back.
    std::vector<std::unique_ptr<QWidget>> shown;

private:
    QMap<QString, std::function<void()>> m_commands;
    QWidget m_frame;
};

} // namespace

// Every item report window opens with the keyboard in its first parameter, never in its empty grid, where
// the first keys typed would be lost.
TEST_P(ItemFormsTest, EachWindowOpensOnItsFirstParameter)
{
    RecordingFrame frame;
    registerItemReportCommands(frame);
    // Without any command the loop below would pass without checking a thing.
    ASSERT_FALSE(frame.commands().isEmpty());
    for (const DoorState &command : frame.commands()) {
        SCOPED_TRACE(command.name.toStdString());
        const std::size_t before = frame.shown.size();
        ASSERT_TRUE(frame.runCommand(command.name));
        settle();
        // Exactly one new window per command, so back() is surely the one this command opened.
        ASSERT_EQ(frame.shown.size(), before + 1);
        auto *form = qobject_cast<ItemReportWindow *>(frame.shown.back().get());
        ASSERT_NE(form, nullptr);
        // The grid stays where it is shown (the group list prints without one).
        EXPECT_EQ(form->grid()->isVisible(), command.name != QLatin1String("mnugroupitemlist"));
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // isAncestorOf is false for the widget itself, so the focus must be on a control inside
        // Frame1, not on the frame.
        EXPECT_TRUE(form->findChild<QWidget *>(QStringLiteral("Frame1"))->isAncestorOf(focus))
            << focus->metaObject()->className() << " " << focus->objectName().toStdString();
        // Closed before the next command runs, so the focus found then belongs to the next window.
        frame.shown.back()->close();
        settle();
    }
}

// Gives the TEST_P bodies above, including the one after RecordingFrame, the parameters they need
// to run.
DRAV_DB_TEST_KINDS(ItemFormsTest);
