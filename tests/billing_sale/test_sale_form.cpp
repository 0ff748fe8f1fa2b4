/*
 * Drives the sale bill form, its credit twin and the sale return through a main window and a test
 * database, and checks what a clerk sees and may do. A test first writes settings and rows, then
 * opens a form by menu command, by opener function or by a ledger line's voucher, and picks it up
 * with lastForm(). Dialogs and messages are answered by expectations queued on prompt, so these
 * must stand before the key or click that raises them. The user's name and level live in app(),
 * shared by the forms and the rights checks, and are set before the step that reads them. Other
 * tests call the column builder, the grid engine, the lock rule and the rights functions directly,
 * without a form.
 */
#include "UiTest.h"
#include "accounts/vouchers/JournalVoucher.h"
#include "accounts/vouchers/VoucherKit.h"
#include "billing/forms/BillCommentsForm.h"
#include "billing/forms/ReturnCommands.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/forms/SmallBillDialogs.h"
#include "billing/salebill/SaleBillLoad.h"
#include "billing/savedbills/BillLock.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "billing_sale/TableLines.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/model/GridModel.h"
#include "core/rights/Rights.h"
#include "core/schema/Schema.h"
#include "shell/forms/MainWindow.h"
#include "support/Rows.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/picklist/ListForm.h"
#include "ui_picklist/PickFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace drav;

namespace {

// Frees the bill forms' openers after each test, so other tests see them absent.
struct OpenersGuard {
    // Takes the window by reference, so the window has to exist before the guard and stay until
    // the guard is gone; SetUp and TearDown keep that order.
    explicit OpenersGuard(MainWindow &window) { installSaleBillOpeners(window); }
    ~OpenersGuard()
    {
        // An empty opener overwrites the installed one under the same name, for both form names
        // that the tests here see: the plain sale form and the credit twin.
        installBillFormOpener(kSaleBillForm, {});
        installBillFormOpener(kSaleBillNewForm, {});
    }
};

} // namespace

// Fixture with one main window per test. The bill forms are found as children of that window, so a
// test never has to own or delete a form itself.
class SaleFormTest : public PickTest {
protected:
    void SetUp() override
    {
        PickTest::SetUp();
        window = std::make_unique<MainWindow>();
        window->askOnClose = false;
        guard = std::make_unique<OpenersGuard>(*window);
    }
    // Undoes SetUp in reverse: the openers go while the window they were installed with is still
    // alive, then the window takes its child forms with it, and the base fixture ends last.
    void TearDown() override
    {
        guard.reset();
        window.reset();
        PickTest::TearDown();
    }
    // Writes through the test's own connection. Call it before the form or the columns are built
    // if they are to follow the new value.
    void setting(const QString &code, const QString &value) { setSettingValue(code, value, &conn()); }
    // findChildren searches the whole tree below the window, so a form is found even when it sits
    // inside another container.
    QList<SaleBillForm *> forms() const { return window->findChildren<SaleBillForm *>(); }
    // Takes the last form found as the newest one, and gives null when none is open. Call it
    // straight after opening, because the answer changes as soon as another form appears.
    SaleBillForm *lastForm() const
    {
        const auto all = forms();
        return all.isEmpty() ? nullptr : all.last();
    }
    // Puts a head into use on bills of one kind. The position sets its place among the heads, and
    // the rows have to be there before the form opens.
    void addHeadUse(const QString &code, int pos, const QString &tc = QStringLiteral("SA"))
    {
        conn().execute(QStringLiteral("insert into billhduse (bcode, pos, TC) values (?, ?, ?)"),
                       {code, pos, tc});
    }
    // Stores net as the items total, the grand total and the amount alike, and does not look at
    // lines or heads. A test can therefore store a figure that differs from what the lines and
    // heads give, and see which of the two the form shows.
    void addBill(const QString &billNo, const QString &tc, const QDateTime &date, double net,
                 int cancelled = 0, const QString &trid = {}, const QString &crno = {})
    {
        test::rows::bill(billNo, tc)
            .date(date)
            .name("CASH A/C")
            .acode("CASH")
            .partyName("Ravi")
            .set({{"ramt", net}, {"gtot", net}, {"CancelBill", cancelled}, {"TRID", trid}, {"crno", crno}})
            .amt(net)
            .insert(conn());
    }
    // The expiry is a QVariant so that a line can be stored with a date or, with an empty
    // QVariant, with no date at all.
    void addLine(const QString &billNo, const QString &tc, int sno, const QString &icode, double rate,
                 double qty, const QVariant &expiry)
    {
        test::rows::billtr(billNo, tc, icode)
            .sno(sno)
            .rate(rate)
            .qty(qty)
            .set("expdt", expiry)
            .stockMark("I")
            .insert(conn());
    }
    // The column name is quoted by the connection's dialect and spliced into the text, since a
    // name cannot be a bound parameter; the values themselves are bound. The kind is fixed to SA,
    // so this serves sale bills only.
    void addHeadValue(const QString &billNo, const QString &code, const QString &value, double percent)
    {
        conn().execute(
            QStringLiteral(
                "insert into billhd (billno, hcode, %1, amtp, Drcr, tc) values (?, ?, ?, ?, 'D', 'SA')")
                .arg(conn().dialect().quoteIdent(QStringLiteral("value"))),
            {billNo, code, value, percent});
    }
    // Opens a bill of the sale form as the ledger drill-down does.
    SaleBillForm *showBill(const QString &billNo, const QString &tc = QStringLiteral("SA"))
    {
        if (tc == QLatin1String("SA"))
            EXPECT_TRUE(openSaleBill({}, true, billNo, {}).done);
        else
            EXPECT_TRUE(openSaleReturnForm({}, true, billNo, QStringLiteral("CASH")).done);
        SaleBillForm *f = lastForm();
        if (f) test::showActive(window.get());
        return f;
    }

    // Declared ahead of the guard: members are destroyed in reverse order, so the guard still goes
    // first if the fixture is destroyed without TearDown having reset them.
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<OpenersGuard> guard;
};

TEST_P(SaleFormTest, MenuItemsOpenTheirKindOfBill)
{
    // Without this setting a credit bill opens in the plain sale form, as the test of source
    // documents shows, and the dravBillsNew row below would fail.
    setting("sysCrBlNew", "Y");
    registerSaleCommands(*window);
    registerReturnCommands(*window);
    struct Case {
        const char *command;
        const char *form;
        // The literal quoted below reads blue, green, red: FF is blue, C0 green and C0 red, which
        // makes QColor(192, 192, 255).
        QColor colour;
        const char *totalCaption;
        int dravTrans;
        const char *tag;
    } cases[] = {
        // Loaded, the sale forms select their payment option, which colours them: cash &HFFC0C0.
        {"mnusale", "DravBills", QColor(192, 192, 255), "Sale Total", 0, "DRAVBILLS_SA"},
        {"mnucrdsal", "dravBillsNew", QColor(186, 205, 187), "Sale Total", 1, "dravBillsNew_SA"},
        {"mnuSaleReturn", "DravBills", QColor(255, 192, 192), "Sale Return Total", 5, "DRAVBILLS_SR"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(window->runCommand(QString::fromLatin1(c.command))) << c.command;
        SaleBillForm *f = lastForm();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), c.form) << c.command;
        EXPECT_EQ(f->backColour(), c.colour) << c.command;
        EXPECT_EQ(f->totalCaption()->text(), c.totalCaption);
        EXPECT_EQ(f->dravTrans(), c.dravTrans);
        EXPECT_EQ(f->grid()->tag(), c.tag);
        // A form opened from the menu only shows bills; entry starts with addBill() or editBill().
        EXPECT_FALSE(f->isEntryMode());
        f->close();
        test::settle();
    }
}

// A click on a caption of the shortcut help opens "Comments with Bill"; the form keeps what was written
// there, and the next click shows it again.
TEST_P(SaleFormTest, AHelpCaptionOpensTheBillsComment)
{
    ASSERT_TRUE(openSaleBillForm({}, false, {}, {}, "CASH").done);
    SaleBillForm *f = lastForm();
    ASSERT_NE(f, nullptr);
    test::showActive(window.get());
    QTest::mouseClick(f->helpLabel(), Qt::LeftButton);
    ASSERT_TRUE(f->helpFrame()->isVisible());
    QList<QLabel *> captions = f->helpFrame()->findChildren<QLabel *>();
    ASSERT_FALSE(captions.isEmpty());
    QString shown;
    // The lambda plays the clerk while the dialog is open, and what it returns is handed back as
    // the dialog's result. It is queued ahead of the click, as the dialog would otherwise find no
    // answer waiting.
    prompt.expectModal(QStringLiteral("frmbillcomm"), [&shown](QObject *o) {
        auto *d = qobject_cast<BillCommentsForm *>(o);
        test::showActive(d);
        // Read before anything is typed, so it holds what the form passed in: nothing the first
        // time, the saved comment the second.
        shown = d->header()->toPlainText();
        test::typeKeys(d->header(), QStringLiteral("Deliver to ward 3"));
        d->okButton()->setFocus();
        QTest::keyClick(d->okButton(), Qt::Key_Return);
        return d->result();
    });
    QTest::mouseClick(captions.first(), Qt::LeftButton);
    test::settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(shown.isEmpty());
    // Escape the second time: the comment written first stays.
    prompt.expectModal(QStringLiteral("frmbillcomm"), [&shown](QObject *o) {
        auto *d = qobject_cast<BillCommentsForm *>(o);
        test::showActive(d);
        shown = d->header()->toPlainText();
        test::typeKeys(d->header(), QStringLiteral(" and 4"));
        QTest::keyClick(d->header(), Qt::Key_Escape);
        return d->result();
    });
    // The first click went to the first caption and this one goes to the last, so the comment is
    // shown to open from both ends of the help.
    QTest::mouseClick(captions.last(), Qt::LeftButton);
    test::settle();
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(shown, QStringLiteral("Deliver to ward 3"));
    EXPECT_TRUE(f->billComment().contains(QStringLiteral("Deliver to ward 3")));
    // The text typed before Escape must not leak into the form: only the dialog closed by its OK
    // button changes the kept comment.
    EXPECT_FALSE(f->billComment().contains(QStringLiteral("and 4")));
    f->close();
    test::settle();
}

// The credit twin's help names its own keys, and Alt+F3 there searches for an existing patient; the sale
// form has neither.
TEST_P(SaleFormTest, TheCreditTwinsHelpNamesItsOwnKeys)
{
    setting("sysCrBlNew", "Y");
    // Captions are compared whole, so the blank at the end of the first one counts.
    const QStringList own = {QStringLiteral("Ctrl+F7: Patient Address "),
                             QStringLiteral("Alt + F3: For Select Existing Patient")};
    for (const bool twin : {true, false}) {
        SCOPED_TRACE(twin);
        // The account type picks the form: CREDIT gives the twin while sysCrBlNew is Y, and CASH
        // gives the sale form.
        ASSERT_TRUE(openSaleBillForm({}, false, {}, {}, twin ? "CREDIT" : "CASH").done);
        SaleBillForm *f = lastForm();
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->isCreditTwin(), twin);
        QStringList captions;
        for (const QLabel *l : f->helpFrame()->findChildren<QLabel *>())
            captions << l->text();
        // One check covers both directions: the twin must have the caption and the sale form must
        // lack it.
        for (const QString &c : own)
            EXPECT_EQ(captions.contains(c), twin) << c.toStdString();
        if (twin) {
            test::showActive(window.get());
            // Returning 0, the value of QDialog::Rejected, leaves the search without choosing a
            // patient; the test only needs to know that the key opened it.
            prompt.expectModal(QStringLiteral("frmSearchPatient"), [](QObject *) { return 0; });
            QTest::keyClick(f, Qt::Key_F3, Qt::AltModifier);
            EXPECT_TRUE(prompt.allAnswered());
        }
        f->close();
        test::settle();
    }
}

// Enter from the patient's name takes one road through the head, as it reads, left to right and top to
// bottom, reaching every box a clerk fills (the consultant too) and ending in the lines, or a return's Add.
TEST_P(SaleFormTest, EnterTakesOneRoadThroughTheHeadToTheLines)
{
    registerSaleCommands(*window);
    registerReturnCommands(*window);
    // Object names in the order in which the focus should meet them. The end widget is kept apart,
    // because it differs between a sale and a return with the same head.
    const QStringList cash = {"txtpatname",  "cno",         "sac",       "txtpanel",  "Txtcons",
                              "txtaddress1", "txtaddress2", "txtmobile", "Txtroomno", "Txtmrdno"};
    struct Case {
        const char *what;
        const char *command;
        bool twin, consultantAfterRoom;
        QStringList road;
        const char *end;
    } cases[] = {
        {"a cash sale", "mnusale", false, false, cash, "MSHFlexGrid1"},
        {"a sale return", "mnuSaleReturn", false, false, cash, "add"},
        {"the credit twin", "mnucrdsal", true, false,
         QStringList{"txtpatname", "cno", "sac", "txtDravPatientID", "txtpanel", "Txtcons", "txtmobile",
                     "Txtroomno", "Txtmrdno", "txtAge", "cmbSex"},
         "MSHFlexGrid1"},
        {"the consultant after the room", "mnusale", false, true,
         QStringList{"txtpatname", "cno", "sac", "txtpanel", "txtaddress1", "txtaddress2", "txtmobile",
                     "Txtroomno", "Txtcons", "Txtmrdno"},
         "MSHFlexGrid1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are written on each turn, also when they are off, because the value of the
        // turn before is still in the database.
        setting("sysCrBlNew", c.twin ? "Y" : "N");
        setting("syisfocar", c.consultantAfterRoom ? "Y" : "N");
        ASSERT_TRUE(window->runCommand(QString::fromLatin1(c.command)));
        SaleBillForm *f = lastForm();
        ASSERT_NE(f, nullptr);
        test::showActive(window.get());
        ASSERT_TRUE(f->addBill());
        // Filled in ahead of the walk: leaving the ledger account box with an unknown code opens
        // the clients' list, which would take the focus away from the road.
        f->partyCodeBox()->setText(QStringLiteral("CASH"));
        f->saleAccountBox()->setText(QStringLiteral("SALE"));
        ASSERT_EQ(QApplication::focusWidget(), f->patientNameBox());
        QStringList walked;
        QList<QRect> places;
        // One step more than the road has boxes leaves room for the end widget. The bound also
        // ends the loop when Enter leaves the focus where it is: the same name is then repeated in
        // walked and the comparison fails.
        for (int i = 0; i < c.road.size() + 1; ++i) {
            QWidget *w = QApplication::focusWidget();
            if (!w || !f->isAncestorOf(w)) break;
            walked << w->objectName();
            // Mapped to the form's own coordinates, since boxes in different frames have positions
            // that cannot be compared directly.
            places << QRect(w->mapTo(f, QPoint()), w->size());
            // Stops before Enter is sent to the end widget, so a return's Add button is reached
            // but not pressed.
            if (walked.last() == QLatin1String(c.end)) break;
            QTest::keyClick(w, Qt::Key_Return);
            test::settle();
        }
        // Compares the full list, so a skipped, doubled or misplaced box shows up by name.
        EXPECT_EQ(walked, c.road + QStringList{QString::fromLatin1(c.end)});
        // As the head reads: never back up a row, nor back left along one.
        if (!c.consultantAfterRoom)
            for (int i = 1; i + 1 < places.size(); ++i) {
                // Two boxes share a row when their centres differ by less than half the first
                // one's height: at height 20, centres at 100 and 108 are one row and the next box
                // must lie further right, while 100 and 130 are two rows and it must lie lower.
                // The loop stops short of the end widget: with ten boxes and the grid there are
                // eleven places, and the last pair checked is the ninth and tenth box.
                const QRect &a = places.at(i - 1), &b = places.at(i);
                const bool sameRow = std::abs(a.center().y() - b.center().y()) < a.height() / 2;
                EXPECT_TRUE(sameRow ? b.left() > a.left() : b.top() > a.top())
                    << walked.at(i - 1).toStdString() << " then " << walked.at(i).toStdString();
            }
        // addBill() left the form in entry mode, so the entry is dropped before the form is
        // closed.
        f->cancelEdit();
        f->close();
        test::settle();
    }
}

// The bill's ledger account box says what it holds, and a code it does not know opens the clients' list
// under its own title, in the sale and in the return.
TEST_P(SaleFormTest, TheLedgerAccountBoxOpensTheClientList)
{
    registerSaleCommands(*window);
    registerReturnCommands(*window);
    for (const char *command : {"mnusale", "mnuSaleReturn"}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(window->runCommand(QString::fromLatin1(command)));
        SaleBillForm *f = lastForm();
        ASSERT_NE(f, nullptr);
        test::showActive(window.get());
        ASSERT_TRUE(f->addBill());
        EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("lblcno"))->text(),
                  QStringLiteral("Ledger Account:"));
        QString title, status;
        // Starts as true so that the check below fails if the list never opens and the lambda
        // never runs.
        bool taken = true;
        // The code finds no ledger and begins no name: Enter in the list takes none of them, and says so.
        prompt.expectModal(QStringLiteral("lISTfORM"), [&](QObject *o) {
            auto *l = qobject_cast<ListForm *>(o);
            title = l->windowTitle();
            // Enter is sent to the grid while the searched code matches nothing. The list must
            // stay open and state that in its label; it is then left by Escape, because no choice
            // has closed it.
            QTest::keyClick(l->grid(), Qt::Key_Return);
            taken = l->result() == QDialog::Accepted;
            status = l->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            QTest::keyClick(l->findText(), Qt::Key_Escape);
            return l->result();
        });
        f->partyCodeBox()->setFocus();
        f->partyCodeBox()->clear();
        QTest::keyClicks(f->partyCodeBox(), QStringLiteral("ZZQ"));
        // Leaving the box is what sets off the check of the code; typing alone does not open the
        // list here.
        QTest::keyClick(f->partyCodeBox(), Qt::Key_Tab);
        test::settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(title, QStringLiteral("Choose The Client Code"));
        EXPECT_FALSE(taken);
        EXPECT_EQ(status, QStringLiteral("ZZQ  Value not found"));
        // An unknown code is not left standing: after the list is given up the box is empty.
        EXPECT_EQ(f->partyCodeBox()->text(), QString());
        f->partyCodeBox()->setText(QStringLiteral("CASH"));
        f->cancelEdit();
        f->close();
        test::settle();
    }
}

// Calls buildSaleColumns() directly with a screen size, so the layout for a small screen can be
// checked on a machine with any other.
TEST_P(SaleFormTest, ColumnsFollowTheScreenAndTheMode)
{
    struct Case {
        SaleMode mode;
        QSize screen;
        int count;
        int descWidth;
        bool unit;
        // Index of the gross amount, counted from 0. It is the last column in these layouts, so it
        // is one less than the count: 17 columns put it at 16.
        int grossAt;
    } cases[] = {
        {SaleMode::Sale, {1024, 768}, 17, 40, true, 16},
        {SaleMode::Sale, {800, 600}, 16, 20, false, 15},
        {SaleMode::SaleReturn, {1024, 768}, 15, 20, false, 14},
    };
    for (const Case &c : cases) {
        const BillGridColumns cols = buildSaleColumns(c.mode, c.screen, &conn());
        EXPECT_EQ(cols.count(), c.count);
        EXPECT_EQ(cols.find("desc")->width, c.descWidth);
        // The smaller screen loses the Unit column and half the width of the description; a return
        // has neither the Unit column nor the wide description even on the larger screen.
        EXPECT_EQ(cols.find("Unit") != nullptr, c.unit);
        EXPECT_EQ(cols.find("GROSSAMT")->colIndex, c.grossAt);
        // Columns are found whatever the case of the name, while fieldName keeps its own spelling.
        EXPECT_EQ(cols.find("expdt")->fieldName, "EXPDT");
    }
    QStringList sale;
    // The full list with widths pins the order too. The columns of width 0 take no room on the
    // screen but still count as columns, and the indexes rest on them.
    const BillGridColumns saleCols = buildSaleColumns(SaleMode::Sale, {1024, 768}, &conn());
    for (const BillGridColumn &col : saleCols.items())
        sale << QStringLiteral("%1:%2").arg(col.fieldName).arg(col.width);
    EXPECT_EQ(sale.join(QLatin1Char(32)).toStdString(),
              "icode:10 desc:40 EXPDT:12 rpack:8 packing:6 qty:7 Unit:7 rate:8 amt:14 "
              "amtaftertax:0 taxp:6 saleac:0 indent:6 ItemTaxperInclude:0 ItemTaxableAmt:0 "
              "ItemTaxAmt:0 grossamt:0");
    QStringList ret;
    // A return has no Unit and no indent column, and it puts taxp ahead of amtaftertax where the
    // sale has them the other way round. Code that moves between the two should look columns up by
    // name and not by a fixed index.
    const BillGridColumns retCols = buildSaleColumns(SaleMode::SaleReturn, {1024, 768}, &conn());
    for (const BillGridColumn &col : retCols.items())
        ret << col.fieldName;
    EXPECT_EQ(ret.join(QLatin1Char(32)).toStdString(),
              "icode desc EXPDT rpack packing qty rate amt taxp amtaftertax saleac ItemTaxperInclude "
              "ItemTaxableAmt ItemTaxAmt grossamt");

    // A batch caption adds the batch column after the description; a user who may not give discounts gets a
    // discount column that neither takes input nor stops the cursor.
    setting("syiscodefl1", " BATCHNO ");
    setting("syisdiscper", "Y");
    // The level has to be set before the columns are built, as whether the discount column is open
    // is settled there.
    app().userLevel = UserLevel::User;
    const BillGridColumns cols = buildSaleColumns(SaleMode::Sale, {1024, 768}, &conn());
    // The item code is at 0 and the description at 1, so the batch column lands at 2. Its caption
    // is the setting with the outer blanks removed.
    EXPECT_EQ(cols.find("codefld1")->colIndex, 2);
    EXPECT_EQ(cols.find("codefld1")->caption, "BATCHNO");
    EXPECT_FALSE(cols.find("discp")->enabled);
    EXPECT_FALSE(cols.find("discp")->takesFocus);
}

// Four heads are put into use and three appear, in the order of their positions: STAX is left out
// of the heads and gets no value box either.
TEST_P(SaleFormTest, HeadsAreLaidOutByKind)
{
    // The code is stored here as 'ro' and put into use as RO; the head must still be found, so the
    // two tables are matched without regard to case.
    conn().execute("insert into billhdma (code, name, type, DrCr, amtp, roundf, formula) values "
                   "('ro', 'Round Off', 'N', 'C', 'N', 'N', '')");
    addHeadUse("DISC", 1);
    addHeadUse("TRANS", 2);
    addHeadUse("STAX", 3);
    addHeadUse("RO", 4);
    SaleBillForm *f = showBill({});
    ASSERT_NE(f, nullptr);
    QStringList codes;
    for (const TotalsHead &h : f->engine().totals().heads())
        codes << h.code;
    EXPECT_EQ(codes.join(QLatin1Char(32)).toStdString(), "DISC TRANS RO");
    // Asked for in lower case on purpose: value boxes are looked up without regard to case.
    EXPECT_NE(qobject_cast<NumberBox *>(f->headValueBox("disc")), nullptr);
    ASSERT_NE(f->headPercentBox("DISC"), nullptr);
    EXPECT_EQ(f->headPercentBox("DISC")->tag(), "%`DISC");
    EXPECT_NE(qobject_cast<QLineEdit *>(f->headValueBox("TRANS")), nullptr);
    // Only a head that can be given as a percentage gets a second box, so callers must expect null
    // here.
    EXPECT_EQ(f->headPercentBox("TRANS"), nullptr);
    EXPECT_EQ(f->headValueBox("STAX"), nullptr);
}

TEST_P(SaleFormTest, SavedBillLoadsWithItsLinesAndNet)
{
    // Makes the expiry show as month and year, Mar/2026, and not as a full date.
    setting("syUseMYExp", "Y");
    addHeadUse("DISC", 1);
    const QDateTime today = QDateTime::currentDateTime();
    addBill("B1", "SA", today, 2506);
    // The three lines cover a real expiry, the date 1 January 1900 and no date at all; the last
    // two must both show as an empty cell.
    addLine("B1", "SA", 1, "PARA", 1234.5, 2, QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    addLine("B1", "SA", 2, "CROC", 10, 1, QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    addLine("B1", "SA", 3, "VITC", 27, 1, QVariant());
    // The discount head was saved as 10 % of the items total less its stored amount.
    addHeadValue("B1", "DISC", "250.6", 10);

    SaleBillForm *f = showBill("B1");
    ASSERT_NE(f, nullptr);
    BillGridEngine &e = f->engine();
    // Three saved lines and one empty row below them for the next item. Rows count from 1, as row
    // 0 holds the captions.
    ASSERT_EQ(e.rowCount(), 4);
    EXPECT_EQ(e.text(1, "rate"), "1,234.50");
    EXPECT_EQ(e.text(1, "EXPDT"), "Mar/2026");
    EXPECT_EQ(e.text(2, "expdt"), "");
    EXPECT_EQ(e.text(3, "EXPDT"), "");
    EXPECT_EQ(e.text(1, "amt"), "2469.00");
    for (const QString key : {"icode", "rate", "qty", "amt"})
        EXPECT_EQ(e.text(4, key), "") << key.toStdString();
    EXPECT_EQ(f->grid()->textMatrix(0, 0), "Item no");
    // The lines give 1234.50 x 2 + 10 + 27 = 2506.00. The discount of 10 % takes off 250.60, which
    // leaves 2255.40. The bill row itself stored 2506 as its net, so the figure shown comes from
    // the lines and heads and not from that row.
    EXPECT_EQ(f->itemsTotalLabel()->text(), "2,506.00");
    EXPECT_EQ(f->netBox()->text(), "2,255.40");
    EXPECT_EQ(f->amountAfterDiscountBox()->text(), "2255.40");
    EXPECT_FALSE(f->isCancelled());
    EXPECT_EQ(f->transactionCaption()->text(), "Transaction ID:: ");
    // isHidden() tells whether the label itself was hidden; isVisible() would also be false when
    // only a parent is not shown.
    EXPECT_TRUE(f->historyLabel()->isHidden());
    // A bill changed after its first save shows that it has a history.
    copyBillToHistory(conn(), "B1", "SA");
    EXPECT_FALSE(showBill("B1")->historyLabel()->isHidden());

    // The net the bill stored is the net shown when nothing was changed.
    addBill("B2", "SA", today, 2506);
    addLine("B2", "SA", 1, "PARA", 1234.5, 2, QVariant());
    addLine("B2", "SA", 2, "CROC", 10, 1, QVariant());
    addLine("B2", "SA", 3, "VITC", 27, 1, QVariant());
    // The discount head is in use here too, but B2 has no saved value for it, so nothing is taken
    // off and the net equals the sum of the lines.
    SaleBillForm *g = showBill("B2");
    EXPECT_EQ(toNumber(g->netBox()->text()), 2506);

    addBill("C1", "SA", today, 50, 1);
    SaleBillForm *c = showBill("C1");
    EXPECT_TRUE(c->isCancelled());
    EXPECT_EQ(c->cancelInfo()->text(), "This Bill is Cancelled");
    EXPECT_FALSE(c->cancelInfo()->isHidden());
    // Queued first because editBill() raises the message itself before it returns false.
    prompt.expectMessage("As the Bill is Already Cancelled, Hence Can Not Be Edited");
    EXPECT_FALSE(c->editBill());
}

// A sale names its transaction and ignores a credit note number. A return prefers the credit note
// number, falls back to the transaction, and leaves the present caption alone when both are blank;
// a single space counts as blank.
TEST_P(SaleFormTest, TransactionCaptionByKind)
{
    struct Case {
        TxCode tc;
        const char *trid, *crno, *current, *caption;
    } cases[] = {
        {TxCode::Sale, "", "", "x", "Transaction ID:: "},
        {TxCode::Sale, "T9", "C1", "x", "Transaction ID:: T9"},
        {TxCode::SaleReturn, "T9", "C1", "x", "Credit Note No:C1"},
        {TxCode::SaleReturn, "T9", " ", "x", "Transaction ID:: T9"},
        {TxCode::SaleReturn, " ", "", "as it was", "as it was"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(transactionCaption(c.tc, c.trid, c.crno, c.current), c.caption)
            << txCodeText(c.tc).toStdString() << c.trid << c.crno;

    // The same rule once more through a stored bill: R1 has both numbers, and the credit note CN7
    // wins over T5.
    addBill("R1", "SR", QDateTime::currentDateTime(), 10, 0, "T5", "CN7");
    SaleBillForm *f = showBill("R1", "SR");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->transactionCaption()->text(), "Credit Note No:CN7");
}

// An empty form steps onto the bills of its own kind: Back from the credit sale form shows the last credit
// bill, from the cash sale form the last cash bill; a bill shown sets the kind stepped through after it.
TEST_P(SaleFormTest, BackFromAnEmptyFormShowsTheLastBillOfItsKind)
{
    setting("sysCrBlNew", "Y");
    registerSaleCommands(*window);
    const QDateTime today = QDateTime::currentDateTime();
    // All four bills share one date, so the date cannot be what puts C2 after C1. The R bills are
    // added last, so a Back that ignored the kind could land on R2 from the cash form.
    for (const auto &[no, type] : {std::pair{"C1", "C"}, {"C2", "C"}, {"R1", "R"}, {"R2", "R"}})
        test::rows::bill(QString::fromLatin1(no), "SA")
            .set({{"billtype", QString::fromLatin1(type)}, {"ramt", 10}})
            .date(today)
            .acode("CASH")
            .insert(conn());
    struct Case {
        const char *command;
        const char *last, *before;
    } cases[] = {{"mnusale", "C2", "C1"}, {"mnucrdsal", "R2", "R1"}};
    for (const Case &c : cases) {
        ASSERT_TRUE(window->runCommand(QString::fromLatin1(c.command))) << c.command;
        SaleBillForm *f = lastForm();
        ASSERT_NE(f, nullptr);
        test::showActive(window.get());
        EXPECT_TRUE(f->billNoBox()->text().isEmpty());
        f->backButton()->setFocus();
        QTest::keyClick(f->backButton(), Qt::Key_Return);
        test::settle();
        EXPECT_EQ(f->billNoBox()->text(), c.last) << c.command;
        // The focus is set again before the second press, so the test does not depend on where
        // loading a bill leaves it.
        f->backButton()->setFocus();
        QTest::keyClick(f->backButton(), Qt::Key_Return);
        test::settle();
        EXPECT_EQ(f->billNoBox()->text(), c.before) << c.command;
        f->close();
        test::settle();
    }
    EXPECT_TRUE(prompt.allAnswered());
}

// The limit is seven days. The ages of 7.6 and 6.4 days lie well away from the half day where the
// answer turns, so the time the test itself takes cannot tip them.
TEST_P(SaleFormTest, OldBillIsLockedAndTheNextIsNot)
{
    setting("sylklstnody", "7");
    // The server's date is used as the base for the bills' ages, so a wrong clock on the test
    // machine does not shift them.
    const QDateTime now = getServerDate(&conn());
    addBill("OLD", "SA", now.addSecs(-qint64(7.6 * 86400)), 10);
    addBill("NEW", "SA", now.addSecs(-qint64(6.4 * 86400)), 10);
    app().userLevel = UserLevel::User;
    SaleBillForm *old = showBill("OLD");
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(old->isLocked());
    // Enter on Edit presses it; the locked bill is refused.
    prompt.expectMessage("No Editing of bill is allwed");
    old->editButton()->setFocus();
    QTest::keyClick(old->editButton(), Qt::Key_Return);
    test::settle();
    EXPECT_FALSE(old->isEntryMode());
    old->close();
    test::settle();

    SaleBillForm *next = showBill("NEW");
    // Checked while the user is still an ordinary one, so the answer comes from the bill's age and
    // not from the manager's level set next.
    EXPECT_FALSE(next->isLocked());
    app().userLevel = UserLevel::Manager;
    next->editButton()->setFocus();
    QTest::keyClick(next->editButton(), Qt::Key_Return);
    test::settle();
    ASSERT_TRUE(next->isEntryMode());
    // Esc with something typed into the bill open for editing asks before it is dropped; Cancel keeps the
    // entry.
    next->patientNameBox()->setFocus();
    test::typeKeys(next->patientNameBox(), QStringLiteral("x"));
    // The third answer to a save question: neither saved nor dropped, the form just stays in entry
    // mode.
    prompt.expectMessage("Do you want to save data", Answer::Cancel);
    QTest::keyClick(next->patientNameBox(), Qt::Key_Escape);
    test::settle();
    EXPECT_TRUE(next->isEntryMode());

    // The age counts as if rounded to whole days and locks a bill when it exceeds the limit: 7.5
    // days count as 8 and lock at a limit of 7, 7.4 count as 7 and do not. A limit of 0 lets 0.4
    // days pass and locks 0.6. A limit of -1 turns the age rule off, so even 400 days pass, but
    // the first setting at Y locks a bill of any age, also one made just now.
    struct Case {
        const char *allPrevious, *days;
        double ageDays;
        bool locked;
    } cases[] = {{"N", "-1", 400, false}, {"Y", "-1", 0, true},  {"N", "0", 0.4, false},
                 {"N", "0", 0.6, true},   {"N", "7", 7.5, true}, {"N", "7", 7.4, false}};
    for (const Case &c : cases) {
        setting("sylkallprev", c.allPrevious);
        setting("sylklstnody", c.days);
        EXPECT_EQ(isSavedBillLocked(now.addSecs(-qint64(c.ageDays * 86400)), now, &conn()), c.locked)
            << c.allPrevious << " " << c.days << " " << c.ageDays;
    }
}

TEST_P(SaleFormTest, SourceDocumentsOpenByCode)
{
    addBill("B7", "SA", QDateTime::currentDateTime(), 10);
    // The ledger line is the link: the document is asked for by voucher code V7, and the bill
    // number B7 is read from this row.
    conn().execute("insert into accounts (drcr, billno, acode, amt, vcode, tc) values ('D', 'B7', 'CASH', "
                   "10, 'V7', 'SA')");
    EXPECT_TRUE(openSourceDoc("SA", "V7").done);
    SaleBillForm *f = lastForm();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), "DravBills");
    EXPECT_EQ(f->billNoBox()->text(), "B7");
    EXPECT_TRUE(f->fromLedger());
    const int open = int(forms().size());
    // Document codes are matched exactly, with no change of case and no trimming. A code that is
    // not known must also leave no form behind, which the count below checks.
    for (const char *code : {"CS", "sa", "SA "})
        EXPECT_FALSE(openSourceDoc(code, "V7").done) << code;
    EXPECT_EQ(forms().size(), open);

    setting("sysCrBlNew", "Y");
    // The account type, unlike the document code, may be written in lower case.
    EXPECT_TRUE(openSaleBillForm({}, false, {}, {}, "credit").done);
    EXPECT_EQ(lastForm()->objectName(), "dravBillsNew");
    setting("sysCrBlNew", "N");
    EXPECT_TRUE(openSaleBillForm({}, false, {}, {}, "credit").done);
    EXPECT_EQ(lastForm()->objectName(), "DravBills");
    EXPECT_TRUE(regMonthPicker());

    // A user from whom both sale items are hidden may not open a sale from a ledger line.
    addUser("CLERK", "clerk123");
    // The list names what is taken away from the user and not what is granted.
    saveMenuRights(conn(), "CLERK", {"mnusale", "mnucrdsal"});
    app().userName = QStringLiteral("CLERK");
    app().userLevel = UserLevel::User;
    const int before = int(forms().size());
    const Outcome refused = openSourceDoc("SA", "V7");
    EXPECT_FALSE(refused.done);
    // An ASSERT, because the next line reads the first notice and there has to be one.
    ASSERT_EQ(refused.notices.size(), 1);
    EXPECT_EQ(refused.notices[0].text, "You are not allowed to use this option");
    EXPECT_EQ(forms().size(), before);
    // Rights are judged by the kind of document: losing the sale items leaves purchases open.
    EXPECT_TRUE(mayViewDocuments("PU", &conn()));
}

// A menu taken away takes every item under it, at a ledger line's drill-down as at the menu bar.
TEST_P(SaleFormTest, ADocumentUnderAMenuTakenAwayStaysShutFromTheLedger)
{
    addBill("B7", "SA", QDateTime::currentDateTime(), 10);
    conn().execute("insert into accounts (drcr, billno, acode, amt, vcode, tc) values ('D', 'B7', 'CASH', "
                   "10, 'V7', 'SA')");
    addUser("CLERK", "clerk123");
    // The second row has outer blanks and mixed case and must work like the first. The last row
    // shows that a menu takes only its own items: without mnucash, CR and CP are shut while BR and
    // mnubank stay open.
    const struct Case {
        const char *taken; // the menu or item the rights form took away
        bool saleOpens;
        QStringList codesShut, codesOpen; // documents the clerk may or may not see
        const char *item;                 // a menu item asked directly
        bool itemAllowed;
    } cases[] = {
        {"mnutransactions", false, {"SA", "SR", "PU", "PR", "JV", "CR", "BP"}, {}, "mnusale", false},
        {" MnuTransactions ", false, {"SA", "CN"}, {}, "mnucrdsal", false},
        {"mnufinancialreports", true, {}, {"SA", "PU", "JV"}, "mnuledger", false},
        {"mnubooksprinting", true, {}, {"SA", "CR"}, "mnucashbook", false},
        {"mnubooksprinting", true, {}, {"SA"}, "mnuledger", true},
        {"mnucash", true, {"CR", "CP"}, {"SA", "BR"}, "mnubank", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("taken away: ") + c.taken);
        // Replaces the list saved on the turn before. The third row relies on that: sales open
        // again although the first two rows had taken them away.
        saveMenuRights(conn(), "CLERK", {QString::fromLatin1(c.taken)});
        app().userName = QStringLiteral("CLERK");
        // Set back on each turn, because the turn before ended at manager level, which passes the
        // rights checks.
        app().userLevel = UserLevel::User;
        const int before = int(forms().size());
        const Outcome opened = openSourceDoc("SA", "V7");
        EXPECT_EQ(opened.done, c.saleOpens);
        EXPECT_EQ(int(forms().size()), before + (c.saleOpens ? 1 : 0));
        if (!c.saleOpens) {
            ASSERT_EQ(opened.notices.size(), 1);
            EXPECT_EQ(opened.notices[0].text, "You are not allowed to use this option");
        }
        for (const QString &code : c.codesShut)
            EXPECT_FALSE(mayViewDocuments(code, &conn())) << code.toStdString();
        for (const QString &code : c.codesOpen)
            EXPECT_TRUE(mayViewDocuments(code, &conn())) << code.toStdString();
        EXPECT_EQ(mayUseMenuItem(conn(), app().userName, app().userLevel, QString::fromLatin1(c.item)),
                  c.itemAllowed)
            << c.item;
        // A manager is never shut out.
        app().userLevel = UserLevel::Manager;
        EXPECT_TRUE(mayViewDocuments("SA", &conn()));
        // Closed only when a form was opened; after a refusal lastForm() may be null.
        if (c.saleOpens) lastForm()->close();
        test::settle();
    }
}

// An answer of fourteen characters is cut to the first ten, and a question left without an answer
// gives back the old number.
TEST_P(SaleFormTest, AskedBillNumberKeepsTenCharacters)
{
    prompt.expectInput("Please enter Bill no for  Line 3", QStringLiteral("ABCDEFGHIJKLMN"));
    EXPECT_EQ(askBillNo("OLD", "Line 3"), "ABCDEFGHIJ");
    prompt.expectInput("Please enter Bill no for", std::nullopt);
    EXPECT_EQ(askBillNo("OLD", "x"), "OLD");
    addLedger("P1", "Party One");
    // A small 'y' counts as yes. A code with no client row answers no and raises no error.
    conn().execute("update client set BILLADJST = 'y', ASKCONS = 'N' where code = 'P1'");
    EXPECT_TRUE(isBillAdjust("P1", &conn()));
    EXPECT_FALSE(isAskCons("P1", &conn()));
    EXPECT_FALSE(isBillAdjust("NOBODY", &conn()));
}

// The hospital link is switched on but cannot be reached. Opening the bill must report that with
// the one message queued here and then go on: the bill is shown and is not locked.
TEST_P(SaleFormTest, UnreachableHospitalGivesOneMessage)
{
    setting("sylinkzu", "Y");
    addBill("B1", "SA", QDateTime::currentDateTime(), 10);
    prompt.expectMessage("Unable to connect to ZU Database");
    SaleBillForm *f = showBill("B1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->billNoBox()->text(), "B1");
    EXPECT_FALSE(f->isLocked());
}

// Builds the grid engine on a bare model with a table of one hook, so finding hooks and keeping
// rows can be tested without a form.
TEST_P(SaleFormTest, CellHooksAreFoundByNameOnce)
{
    int runs = 0;
    // The hook works on the call itself: it changes editorText in place and answers whether the
    // cell may be left. It holds runs by reference, so the counter has to outlive the table.
    CellHookTable hooks{{"chkqtyvalid", [&runs](CellCall &call) {
                             ++runs;
                             call.editorText = call.editorText.trimmed();
                             return call.editorText.isEmpty() ? CellAnswer::Refuse : CellAnswer::Accept;
                         }}};
    GridModel model;
    BillGridEngine e(model, buildSaleColumns(SaleMode::Sale, {1024, 768}, &conn()), hooks);
    e.resetGrid();
    // The column is asked for as QTY here and as qty below; both calls must reach the same hook,
    // which the count of 2 confirms.
    CellCall typed{e, 1, "QTY", " 3 "};
    EXPECT_EQ(e.runValid(typed), CellAnswer::Accept);
    EXPECT_EQ(typed.editorText, "3");
    CellCall blank{e, 1, "qty", ""};
    EXPECT_EQ(e.runValid(blank), CellAnswer::Refuse);
    EXPECT_EQ(runs, 2);
    // A hook the program does not have is reported the first time only, and the cell is taken.
    CellCall code{e, 1, "icode", "PARA"};
    EXPECT_EQ(e.runValid(code), CellAnswer::Accept);
    // The notice travels in the call's outcome and not in a message box, so the caller decides
    // when to show it.
    ASSERT_EQ(code.outcome.notices.size(), 1);
    EXPECT_TRUE(code.outcome.notices[0].text.startsWith("\"chkItemValid\" is not a check of this program"));
    EXPECT_EQ(code.outcome.notices[0].icon, MsgIcon::Exclamation);
    CellCall again{e, 1, "icode", "PARA"};
    EXPECT_EQ(e.runValid(again), CellAnswer::Accept);
    EXPECT_TRUE(again.outcome.notices.isEmpty());
    // The engine remembers the missing name, which is how the second call stays silent; two calls
    // leave one entry.
    EXPECT_EQ(e.unknownHooks().size(), 1);

    // Rows are added and removed through the lines; the last line is never taken away.
    e.setText(1, "icode", "A");
    // Gives the number of the new row. Rows below a removed one move up, so B is found in row 1
    // after the first removal, and the second removal finds a single row and leaves the count at
    // 1.
    EXPECT_EQ(e.insertRowAfter(1), 2);
    e.setText(2, "icode", "B");
    EXPECT_EQ(e.rowCount(), 2);
    e.removeRow(1);
    EXPECT_EQ(e.text(1, "icode"), "B");
    e.removeRow(1);
    EXPECT_EQ(e.rowCount(), 1);
}

// googletest joins tests and parameters when the program starts, so tests of this suite that are
// defined further down are run with the same kinds.
DRAV_DB_TEST_KINDS(SaleFormTest);

// With the link and admission both on, the registration number is asked, for the twin too. With
// the link alone, Text2 takes its place. Without the link the twin shows its own patient number
// and the sale form shows none of these.
TEST_P(SaleFormTest, PatientFieldsFollowTheHospitalLink)
{
    struct Case {
        bool linked, admitted, twin;
        QStringList shown, hidden;
    } cases[] = {
        {true,
         true,
         false,
         {"TPatno", "Label9", "lblgname", "txtgname"},
         {"Text2", "Label20", "cmbPatientType"}},
        {true, false, false, {"Text2", "Label20"}, {"TPatno", "Label9", "lblgname", "txtgname"}},
        {false, false, false, {"Txtcons", "txtpanel"}, {"TPatno", "Text2", "txtgname", "txtDravPatientID"}},
        {false, false, true, {"txtDravPatientID", "lbldravpatid"}, {"TPatno", "Text2", "txtgname"}},
        {true, true, true, {"TPatno"}, {"Text2", "txtDravPatientID"}},
    };
    // Switched on for all cases, so a missing patient type comes from the link and admission and
    // not from this setting.
    setting("syispattyp", "Y");
    setting("sysCrBlNew", "Y");
    for (const Case &c : cases) {
        setting("sylinkzu", c.linked ? "Y" : "N");
        setting("syisipd", c.admitted ? "Y" : "N");
        // The message is expected only where the link is on. The fields follow the settings even
        // though the connection itself fails.
        if (c.linked) prompt.expectMessage("Unable to connect to ZU Database");
        EXPECT_TRUE(openSaleBillForm({}, false, {}, {}, c.twin ? "CREDIT" : "CASH").done);
        SaleBillForm *f = lastForm();
        ASSERT_NE(f, nullptr);
        for (const QString &n : c.shown)
            EXPECT_TRUE(f->isPatientFieldShown(n)) << n.toStdString() << c.linked << c.admitted;
        for (const QString &n : c.hidden)
            EXPECT_FALSE(f->isPatientFieldShown(n)) << n.toStdString() << c.linked << c.admitted;
        // The patient type is offered only where no registration number is asked.
        EXPECT_EQ(f->isPatientFieldShown("cmbPatientType"), !(c.linked && c.admitted));
        // Every window fits the smallest screen in use.
        EXPECT_LE(f->minimumSizeHint().width(), 1024);
        EXPECT_LE(f->minimumSizeHint().height(), 768);
        f->close();
        test::settle();
    }
}

// The voucher's opener is replaced by one that only records the number, so no voucher form is
// needed. An empty number is passed on as it is and still counts as done.
TEST_P(SaleFormTest, JournalLinesOpenTheJournalVoucher)
{
    QStringList opened;
    setVoucherOpener([&opened](const QString &vno) { opened << vno; });
    EXPECT_TRUE(openSourceDoc("JV", "J12").done);
    EXPECT_TRUE(openSourceDoc("JV", "").done);
    // Taken out before the test ends, because the recorder refers to a local list that is gone
    // afterwards.
    setVoucherOpener({});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(opened, (QStringList{"J12", ""}));
}
