/*
 * Drives the register, Schedule H1 and sale report windows through typed keys, button presses and
 * clicks, then checks their grids, the database and the report they hand to the viewer. A typical
 * test adds bills with the base fixture's helpers, shows a form, sets its dates, presses its show
 * button and reads cells back. The fixture installs a viewer that only records, so a print ends in
 * two shared fields instead of a window. An expected prompt is queued before the step that raises
 * it. One table of layouts feeds both tests of the older registers.
 */
#include "TxRegsFixture.h"

#include "UiTest.h"
#include "core/AppState.h"
#include "core/rights/Rights.h"
#include "reports/engine/ReportRequest.h"
#include "reports/forms/OlderRegisterForm.h"
#include "reports/forms/RegisterCommands.h"
#include "reports/forms/RegisterForm.h"
#include "reports/forms/SaleAnalysisForms.h"
#include "reports/forms/ScheduleH1Forms.h"
#include "reports/forms/TxRegisterForm.h"
#include "shell/forms/MainWindow.h"
#include "ui/controls/DateTimeBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// Tests may leave the windows they build with new to TearDown, so those of the kinds it lists are
// removed even when a failed ASSERT ends the test early.
class TxRegsFormsTest : public TxRegsTest {
protected:
    void SetUp() override
    {
        TxRegsTest::SetUp();
        app().tun.put({QStringLiteral("syiscodefl1"), {}, QStringLiteral(" ")});
        app().tun.put({QStringLiteral("syimblfl2ca"), {}, QStringLiteral(" ")});
        // The entries returned are the ones replaced, kept so that TearDown can put them back. The
        // row count is read inside the callback, while the request's record set is at hand.
        m_previous = setReportEntries({.viewer = [this](ReportRequest &req, LabelColl &, bool) {
            sent = req;
            sentRows = req.rs->recordCount();
        }});
    }
    void TearDown() override
    {
        // The classes are matched by meta-object name, so a renamed class would quietly stop being
        // collected here. RegisterForm is not listed, which is why its test deletes its own
        // windows. The loop comes before the base TearDown so that these windows go before the
        // fixture they were built on.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("drav::TxRegisterForm") || w->inherits("drav::ScheduleH1Form") ||
                w->inherits("drav::SaleReportForm"))
                delete w;
        setReportEntries(m_previous);
        TxRegsTest::TearDown();
    }
    // Works the button by keyboard. The focus moves first, so a field being edited loses it as it
    // would for a user, and the space then activates the button.
    static void press(QPushButton *b)
    {
        b->setFocus();
        typeKeys(b, QStringLiteral(" "));
    }
    // The text is typed as day/month/year; callers end it with a carriage return so that the box
    // gets the Return key too.
    static void typeDate(DateBox *box, const QString &text)
    {
        box->setFocus();
        typeKeys(box, text);
    }
    // Finds a control by object name and type, and gives null when there is none. The older
    // register test relies on that null to check that a control is absent.
    template <class T> static T *child(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QString::fromLatin1(name));
    }

    ReportEntries m_previous;
    ReportRequest sent;
    // Stays -1 until something is printed, so a report of zero rows can be told from no report.
    int sentRows = -1;
};

// Opens both registers from one menu and tells them apart by their transaction code, so the order
// in which findChildren lists them does not matter.
TEST_P(TxRegsFormsTest, StockRegisterMenuOpensTheSaleAndPurchaseRegisters)
{
    MainWindow window;
    window.askOnClose = false;
    registerRegisterCommands(window);
    ASSERT_TRUE(window.runCommand(QStringLiteral("mensalregister")));
    ASSERT_TRUE(window.runCommand(QStringLiteral("mnupurchaseregister")));
    const QList<TxRegisterForm *> forms = window.findChildren<TxRegisterForm *>();
    ASSERT_EQ(forms.size(), 2);
    for (TxRegisterForm *f : forms) {
        const bool sale = f->tc() == QLatin1String("SA");
        EXPECT_EQ(f->windowTitle(),
                  sale ? QStringLiteral("Sale Register") : QStringLiteral("Purchase Register"));
        // isVisibleTo tells whether the box would show if its form did, so the check holds without
        // the main window being shown.
        EXPECT_EQ(f->includeReturns()->isVisibleTo(f), sale);
        // The order list cannot be typed into.
        EXPECT_FALSE(f->orderBox()->isEditable());
        EXPECT_EQ(f->orderBox()->count(), 9);
    }

    // Marking drugs asks its right before the window opens: its menu item hidden from the user, the menu
    // refuses it as the command runs.
    saveMenuRights(conn(), app().userName, {QStringLiteral("mnuh1")});
    // The level drops only now, so the two register commands above ran at the level the fixture
    // had set.
    app().userLevel = UserLevel::User;
    prompt.expectMessage(QStringLiteral("You are not allowed to use this option"));
    window.runCommand(QStringLiteral("mnuh1"));
    // The refusal is proved by its effects, no form built and the queued message used up; the
    // result of runCommand is not looked at.
    EXPECT_TRUE(window.findChildren<ScheduleH1Form *>().isEmpty());
    EXPECT_TRUE(prompt.allAnswered());
}

// Follows one sale register from an empty print through Show, opening bills and a final print. The
// later steps depend on the rows this single Show found, so their order matters.
TEST_P(TxRegsFormsTest, ShowDrillsDownAndPrintsWhatTheShowFound)
{
    addSalesFixture();
    auto *f = new TxRegisterForm(QStringLiteral("SA"));
    QList<std::pair<QString, QString>> opened;
    // Records the code and bill number in place of opening a document, so the rows that lead to a
    // bill can be read from the list.
    f->setDocumentOpener([&opened](const QString &tc, const QString &billNo) {
        opened.append({tc, billNo});
        return true;
    });
    showActive(f);
    EXPECT_EQ(QApplication::focusWidget(), f->fromDate());
    // Before any Show there is nothing to print.
    prompt.expectMessage(QStringLiteral("No Data Found"));
    QList<int> kind{2};
    f->PrintReport(kind);

    typeDate(f->fromDate(), QStringLiteral("01/03/2019\r"));
    typeDate(f->toDate(), QStringLiteral("02/03/2019\r"));
    f->includeReturns()->setChecked(true);
    press(child<QPushButton>(f, "Command1"));
    // The result is empty until a Show succeeds; the ASSERT stops the test before it reads rows
    // that are not there.
    ASSERT_TRUE(f->result().has_value());
    // Once shown, the parameters are locked and their frame hidden, so the dates on screen cannot
    // drift from the rows found.
    EXPECT_FALSE(f->fromDate()->isEnabled());
    EXPECT_FALSE(f->parameterFrame()->isVisible());
    Grid *g = f->grid();
    // Two days: a head, the items and a total for each.
    ASSERT_EQ(g->rows(), 1 + 2 + 5 + 2);
    EXPECT_EQ(g->textMatrix(1, txcol::BillNo), QStringLiteral("01/Mar/2019"));
    EXPECT_EQ(g->textMatrix(2, txcol::PartyName), QStringLiteral("RAM"));
    EXPECT_EQ(g->textMatrix(2, txcol::Expiry), QStringLiteral("May/20"));
    EXPECT_TRUE(g->textMatrix(3, txcol::Expiry).isEmpty());
    EXPECT_EQ(g->cellBackColor(4, 6), QColor(0, 255, 0));
    EXPECT_EQ(child<QLineEdit>(f, "tottext")->text(), QStringLiteral("210.00"));
    // The first Show keeps the defaults of the code and order.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SalergGrid where tc = 'SA'")), 6);

    // Four rows are tried but one document is expected. Row 1 is a day's head and row 9, the last,
    // a day's total; neither stands for a bill, so opening them must do nothing.
    for (int row : {1, 4, 8, 9}) {
        g->setCurrent(row, 1);
        f->openCurrentRow();
    }
    EXPECT_EQ(opened, (QList<std::pair<QString, QString>>{{"SR", "S1"}}));
    g->setCurrent(2, 1);
    // The model leaves out the heading row, so its row 1 is the grid's row 2, the sale made
    // current above. Grid row 1 would be the day's head, which opens nothing.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 1)).center());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.last(), (std::pair<QString, QString>{"SA", "S1"}));

    // Choices changed after Show do not change the print; the amount in words counts each bill once.
    f->orderBox()->setCurrentText(QStringLiteral("BILL WISE"));
    child<QComboBox>(f, "cmbAmtwords")->setCurrentText(QStringLiteral("Yes"));
    f->PrintReport(kind);
    // Only the five items are sent. The day heads and totals, four of the nine rows under the
    // heading, stay in the grid.
    EXPECT_EQ(sentRows, 5);
    EXPECT_TRUE(sent.grpCap.isEmpty());
    EXPECT_TRUE(sent.footers[0].contains(QStringLiteral("Two Hundred")));
}

// Edits one column's width and mark by keyboard, saves them, then loads the defaults over them.
// The width goes from 7 back to 0, so both the save and the reload show.
TEST_P(TxRegsFormsTest, TheColumnChooserTakesTypedWidthsAndSavesThem)
{
    auto *f = new TxRegisterForm(QStringLiteral("PU"));
    showActive(f);
    f->fromDate()->setValue(QDate(2019, 3, 1));
    press(child<QPushButton>(f, "Command1"));
    QTest::keyClick(f, Qt::Key_F6);
    ASSERT_TRUE(f->columnFrame()->isVisible());
    Grid *c = f->chooser();
    // Row 27 of the chooser is the user column (the hidden columns are not offered).
    int userRow = -1;
    // Column 3 of the chooser holds the register's own column number. Searching for it keeps the
    // test right if the chooser's rows change order.
    for (int r = 1; r < c->rows(); ++r)
        if (c->textMatrix(r, 3) == QString::number(txcol::User)) userRow = r;
    // userRow is still -1 if the column was not offered, and it is used as a row index from here
    // on.
    ASSERT_GT(userRow, 0);
    EXPECT_EQ(c->rows(), 1 + 22);
    c->setFocus();
    c->setCurrent(userRow, 4);
    // The key goes to the grid, which opens its editor over the cell and hands the key on. Return,
    // typed into the editor, then commits the text to the cell.
    typeKeys(c, QStringLiteral("7"));
    QLineEdit *editor = child<QLineEdit>(f, "zqEdit");
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("7")) << "the key typed replaces the width";
    typeKeys(editor, QStringLiteral("\r"));
    EXPECT_EQ(c->textMatrix(userRow, 4), QStringLiteral("7"));
    c->setCurrent(userRow, 1);
    QTest::keyClick(c, Qt::Key_F11);
    EXPECT_EQ(c->textMatrix(userRow, 1), QStringLiteral("*"));

    prompt.expectMessage(QStringLiteral("Settings has been saved...."));
    press(child<QPushButton>(f, "cmdSettings"));
    // The row is looked up by the register's column number, not by the chooser's row, so this
    // shows that the save translated one into the other.
    EXPECT_EQ(scalar(QStringLiteral("select printsize from SalergGrid where tc = 'PU' and colno = ?"),
                     {txcol::User}),
              7);
    prompt.expectMessage(QStringLiteral("Default settings has been loaded..."));
    press(child<QPushButton>(f, "cmdLoad"));
    EXPECT_EQ(c->textMatrix(userRow, 4), QStringLiteral("0"));
    EXPECT_TRUE(prompt.allAnswered());
}

// Ticks the first row of each grid with Return and saves both with one press. Item H must still
// read 1 afterwards: had Return landed on H instead, G would have stayed unflagged.
TEST_P(TxRegsFormsTest, ScheduleH1TicksAndSavesByKeys)
{
    addItem("G", "Gviageneric", "", 0);
    addItem("H", "Hflagged", "", 0, {}, 1);
    addGeneric("GEN1", "Codeine", QVariant());
    auto *f = new ScheduleH1Form;
    showActive(f);
    Grid *items = f->itemGrid();
    items->setFocus();
    items->setCurrent(1, 2);
    QTest::keyClick(items, Qt::Key_Return);
    Grid *gens = f->genericGrid();
    gens->setFocus();
    gens->setCurrent(1, 2);
    QTest::keyClick(gens, Qt::Key_Return);
    EXPECT_TRUE(f->changed());
    QPointer<ScheduleH1Form> alive(f);
    prompt.expectMessage(QStringLiteral("Updated Successfully"));
    press(f->saveButton());
    EXPECT_EQ(scalar(QStringLiteral("select Ish1 from item where code = 'G'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select Ish1 from GenericMast where code = 'GEN1'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select Ish1 from item where code = 'H'")), 1);
    EXPECT_TRUE(prompt.allAnswered());
}

// The return counts against the sale: 100 - 40 = 60, and 5 percent of that is the 3.00 expected
// both on the label and in the printed footer.
TEST_P(TxRegsFormsTest, DetailedSaleReportLocksItsTaxUntilReset)
{
    addItem("A", "Aspirin", "", 0);
    addBill({.billNo = "S1", .date = march(1), .party = "D'Souza"});
    addItemLine({.billNo = "S1", .date = march(1), .icode = "A", .qty = 2, .amt = 100});
    addBill({.billNo = "R1", .tc = "SR", .date = march(1, 12), .party = "Ram"});
    addItemLine({.billNo = "R1", .tc = "SR", .date = march(1, 12), .icode = "A", .qty = 1, .amt = 40});
    auto *f = new SaleReportForm;
    showActive(f);
    typeDate(f->fromDate(), QStringLiteral("01/03/2019\r"));
    typeDate(f->toDate(), QStringLiteral("01/03/2019\r"));
    f->taxPercent()->setFocus();
    typeKeys(f->taxPercent(), QStringLiteral("5\r"));
    press(f->showButton());
    EXPECT_EQ(f->netTaxLabel()->text(), QStringLiteral("Net Tax : Rs 3.00"));
    EXPECT_EQ(f->grid()->textMatrix(2, 6), QStringLiteral("-40.00"));
    EXPECT_EQ(f->grid()->textMatrix(3, 1), QStringLiteral("Total"));
    EXPECT_FALSE(f->taxPercent()->isEnabled());
    QList<int> kind{2};
    f->PrintReport(kind);
    // The sale and the return are sent; the Total row at grid row 3 is not counted among them.
    EXPECT_EQ(sentRows, 2);
    EXPECT_EQ(sent.footers[0], QStringLiteral("Net Tax to be Paid @ 5(%) : Rs 3.00"));
    // F3 searches the report's grid, as its hint says.
    f->grid()->setFocus();
    QTest::keyClick(f->grid(), Qt::Key_F3);
    settle();
    auto *search = f->findChild<QDialog *>(QStringLiteral("frmSearchonGrid"));
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->isVisible());
    search->close();
    // Reset undoes what Show did: the tax field opens again and the grid is hidden.
    press(child<QPushButton>(f, "cmdReset"));
    EXPECT_TRUE(f->taxPercent()->isEnabled());
    EXPECT_FALSE(f->grid()->isVisible());
}

// Checks each parameter by a change it makes in the grid. Cancel is pressed between two Shows on
// the same form, to go back to the parameters before they are altered.
TEST_P(TxRegsFormsTest, RegisterWindowsPassTheirConsultantHeadsVendorAndOrder)
{
    conn().execute(QStringLiteral("insert into billhdma (code, name) values ('H1', 'Service')"));
    addBill({.billNo = "S1", .date = march(1), .ramt = 105, .gtot = 105, .amt = 105, .party = "RAM"});
    addLine("S1", "SA", 100, 5, 100, 1);
    addHead("S1", "SA", "H1", 5);
    auto *f = new RegisterForm(RegisterFormKind::Sale);
    showActive(f);
    f->fromDate()->setValue(QDate(2019, 3, 1));
    f->toDate()->setValue(QDate(2019, 3, 1));
    // With this option chosen and no consultant picked, Show must refuse with a message rather
    // than list nothing.
    child<QRadioButton>(f, "optselcons")->setChecked(true);
    prompt.expectMessage(QStringLiteral("Please Select atleast  one Consultant"));
    press(f->showButton());
    EXPECT_TRUE(prompt.allAnswered());
    press(f->cancelButton());
    child<QRadioButton>(f, "optallcons")->setChecked(true);
    QTest::keyClick(f, Qt::Key_F5);
    ASSERT_TRUE(f->widthFrame()->isVisible());
    QLineEdit *head = child<QLineEdit>(f, "txtaddhead1");
    head->setFocus();
    // The head is typed by its code, H1, and the grid must title the column with its name,
    // Service.
    typeKeys(head, QStringLiteral("H1"));
    press(f->showButton());
    QStringList headings;
    for (int c = 0; c < f->grid()->cols(); ++c)
        headings << f->grid()->textMatrix(0, c);
    EXPECT_TRUE(headings.contains(QStringLiteral("Service")));
    // The column is found by its title, so its position may change. Only the start of the text is
    // compared, which accepts 5 with or without decimals.
    EXPECT_TRUE(f->grid()
                    ->textMatrix(1, headings.indexOf(QStringLiteral("Service")))
                    .startsWith(QStringLiteral("5")));
    delete f;

    addLedger("V1", "Alpha Vendor");
    addLedger("V2", "Zeta Vendor");
    // The vendors run against the bills: P1 is earlier but belongs to V2, Zeta, while P2 is later
    // and belongs to V1, Alpha. P2 in the first row therefore shows that the chosen order was
    // applied, not the bill or date order.
    addBill({.billNo = "P1", .tc = "PU", .date = march(1), .ramt = 50, .gtot = 50, .amt = 50, .acode = "V2"});
    addBill({.billNo = "P2", .tc = "PU", .date = march(2), .ramt = 60, .gtot = 60, .amt = 60, .acode = "V1"});
    addLine("P1", "PU", 50, 5, 50, 1);
    addLine("P2", "PU", 60, 5, 60, 1);
    auto *p = new RegisterForm(RegisterFormKind::Purchase);
    showActive(p);
    p->fromDate()->setValue(QDate(2019, 3, 1));
    p->toDate()->setValue(QDate(2019, 3, 2));
    child<QComboBox>(p, "cmbOrd")->setCurrentIndex(1);
    press(p->showButton());
    EXPECT_EQ(p->grid()->textMatrix(1, 1), QStringLiteral("P2"));
    press(p->cancelButton());
    QLineEdit *vendor = child<QLineEdit>(p, "txtvendor");
    vendor->setText(QStringLiteral("V2"));
    // The vendor order is still selected, so without the V2 filter P2 would head the list again.
    // P1 in row 1 and no P2 in row 2 show that the filter works.
    press(p->showButton());
    EXPECT_EQ(p->grid()->textMatrix(1, 1), QStringLiteral("P1"));
    EXPECT_NE(p->grid()->textMatrix(2, 1), QStringLiteral("P2"));
    delete p;
}

// minimumSizeHint is the least space a window's layout accepts, so a larger value than the screen
// means that the window cannot be made to fit. The forms are measured without being shown, and the
// vector frees them before TearDown looks for leftovers.
TEST_P(TxRegsFormsTest, EveryWindowFitsTheSmallestScreen)
{
    std::vector<std::unique_ptr<QWidget>> forms;
    forms.emplace_back(new TxRegisterForm(QStringLiteral("SA")));
    forms.emplace_back(new ScheduleH1Form);
    forms.emplace_back(new H1ReportForm);
    forms.emplace_back(new SaleReportForm);
    forms.emplace_back(new TaxBreakupForm);
    forms.emplace_back(new ConcessionRegisterForm);
    forms.emplace_back(new OlderRegisterForm(OlderRegisterKind::SaleLines));
    forms.emplace_back(new OlderRegisterForm(OlderRegisterKind::ItemWise));
    for (auto kind : {RegisterFormKind::Sale, RegisterFormKind::Tax, RegisterFormKind::Purchase})
        forms.emplace_back(new RegisterForm(kind));
    for (const auto &f : forms) {
        const QSize need = f->minimumSizeHint();
        EXPECT_LE(need.width(), 1024) << f->objectName().toStdString();
        EXPECT_LE(need.height(), 768) << f->objectName().toStdString();
    }
}

// Each older register's window: its stored name, the range it asks for, whether it shows its lines, and
// the names its amount boxes keep their last values under.
struct OlderLayoutCase {
    OlderRegisterKind kind;
    const char *formName;
    OlderRegisterRange range;
    OlderRegisterLines lines;
    const char *saleBox;
    const char *invoiceBox;
    const char *keyHint;
};
// The box names are not interchangeable between kinds: samount is the sale box in the first three
// rows but the invoice box for ChallanPartyItem, whose sale box is tsaleamt.
const OlderLayoutCase kOlderLayouts[] = {
    {OlderRegisterKind::SaleLines, "frmregister", OlderRegisterRange::Party, OlderRegisterLines::Shown,
     "samount", "siamount", "F5 to adjust width F6 for Additional Fields"},
    {OlderRegisterKind::ItemParty, "sregitemparty", OlderRegisterRange::Party,
     OlderRegisterLines::PrintedOnly, "samount", "siamount", "F5 to adjust width"},
    {OlderRegisterKind::ItemWise, "formsregitem", OlderRegisterRange::DateOrBill,
     OlderRegisterLines::PrintedOnly, "samount", "siamount", "F5 to adjust width"},
    {OlderRegisterKind::ChallanPartyItem, "Frmchlitm", OlderRegisterRange::Party,
     OlderRegisterLines::PrintedOnly, "tsaleamt", "samount", "F5 to adjust width"},
};

// Checks the plan alone, with no window or database, so a failure here points to the plan and not
// to the form that follows it.
TEST(OlderRegisterLayout, EachKindHasItsRangeLinesAndBoxNames)
{
    for (const OlderLayoutCase &c : kOlderLayouts) {
        SCOPED_TRACE(c.formName);
        const OlderRegisterLayout plan = planOlderRegisterLayout(c.kind);
        EXPECT_EQ(plan.formName, QString::fromLatin1(c.formName));
        EXPECT_EQ(plan.range, c.range);
        EXPECT_EQ(plan.lines, c.lines);
        EXPECT_EQ(plan.saleBoxName, QString::fromLatin1(c.saleBox));
        EXPECT_EQ(plan.invoiceBoxName, QString::fromLatin1(c.invoiceBox));
        EXPECT_EQ(plan.keyHint, QString::fromLatin1(c.keyHint));
    }
}

// The window follows its plan: the bill range or the party range, the lines' controls only where lines are
// shown, and the amount boxes under their names.
TEST_P(TxRegsFormsTest, OlderRegisterWindowsFollowTheirLayout)
{
    for (const OlderLayoutCase &c : kOlderLayouts) {
        SCOPED_TRACE(c.formName);
        OlderRegisterForm f(c.kind);
        showActive(&f);
        EXPECT_EQ(f.objectName(), QString::fromLatin1(c.formName));
        const bool byBill = c.range == OlderRegisterRange::DateOrBill;
        // These controls are built only for the range that uses them, so the test is for existence
        // and not for visibility.
        for (const char *name : {"optbillnowise", "txtfbill", "txttobill"})
            EXPECT_EQ(child<QWidget>(&f, name) != nullptr, byBill) << name;
        for (const char *name : {"pstartcode", "pendcode"})
            EXPECT_EQ(child<QWidget>(&f, name) != nullptr, !byBill) << name;
        const bool lines = c.lines == OlderRegisterLines::Shown;
        EXPECT_EQ(child<QWidget>(&f, "Option1") != nullptr, lines);
        // Unlike Option1, the button, grid and total exist in every kind and are merely hidden, so
        // they can be reached through the pointer without a null check.
        EXPECT_EQ(child<QPushButton>(&f, "pcommand")->isVisible(), lines);
        EXPECT_EQ(f.grid()->isVisible(), lines);
        EXPECT_EQ(f.saleTotal()->isVisible(), lines);
        // The print frame is the opposite case: it shows where the lines do not.
        EXPECT_EQ(child<VunPrintFrame>(&f, "PrintFrame1")->isVisible(), !lines);
        EXPECT_TRUE(child<QLineEdit>(&f, c.saleBox));
        EXPECT_TRUE(child<QLineEdit>(&f, c.invoiceBox));
        EXPECT_EQ(f.focusWidget(), f.fromDate());
    }
}

// TEST_P bodies run only for an instantiated fixture; the plain TEST above does not depend on this
// line.
DRAV_DB_TEST_KINDS(TxRegsFormsTest);

} // namespace
