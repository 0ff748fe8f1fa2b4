// The mandatory panel of a kind of sale, the working date and the message templates.
#include "UiTest.h"
#include "ui_picklist/PickFixture.h"

#include "admin/forms/MailForms.h"
#include "admin/forms/SettingsCommands.h"
#include "admin/forms/SettingsSmallForms.h"
#include "admin/settings/MessageTags.h"
#include "billing/forms/BatchPicker.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/forms/SaleBillSave.h"
#include "billing/grid/BatchPick.h"
#include "billing/savedbills/DocumentOpeners.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/NamedForms.h"
#include "core/settings/MandatoryFields.h"
#include "shell/forms/MainWindow.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// Adds nothing to the base; the class exists to give these tests a suite name of their own.
class SmallForms : public PickTest {};

// A cash sale keyed through the sale form, for the panel rule.
class PanelSale : public PickTest {
protected:
    // Builds what one cash sale needs: a main window with the sale form and batch picker
    // installed, the accounts, and item A1 with a single batch in stock.
    void SetUp() override
    {
        PickTest::SetUp();
        window = std::make_unique<MainWindow>();
        // Without this the window could stop at a question when it closes, with nobody to answer
        // it.
        window->askOnClose = false;
        installSaleBillOpeners(*window);
        installBatchPicker();
        ensureBatchDetailIndex(conn());
        setSettingValue(QStringLiteral("syiscodefl1"), QStringLiteral("Batchno"), &conn());
        // Emptied first, so the row inserted next is the only one and its accounts are the ones
        // found.
        conn().execute(QStringLiteral("delete from dravsetvars"));
        conn().execute(
            QStringLiteral("insert into dravsetvars (cashsalbl, salac, ledac) values ('CS', 'SALE', "
                           "'CASH')"));
        // batchopt is Y, so a sale line for this item brings up the batch picker that keyLine
        // answers.
        conn().execute(
            QStringLiteral("insert into item (code, name, unit, rate, batchopt, saleac, balance) values "
                           "('A1', 'Item A1', 'NOS', 10, 'Y', 'SALE', 0)"));
        // A purchase of 10 at 5, hence an amount of 50, puts batch L1 in stock. The sale of 2
        // below is well within it.
        BillItemRow r;
        r.billNo = QStringLiteral("P1");
        r.tc = QStringLiteral("PU");
        r.icode = QStringLiteral("A1");
        r.batchNo = QStringLiteral("L1");
        r.stockMark = QStringLiteral("R");
        r.qty = 10;
        r.rate = 5;
        r.amt = 50;
        r.mrp = 10;
        // Dates are counted from today, so the batch is in date and bought before the sale
        // whenever the test is run.
        r.expiryDate = QDateTime(QDate::currentDate().addYears(1), QTime(0, 0));
        r.date = QDateTime(QDate::currentDate().addDays(-10), QTime(9, 0));
        r.acode = QStringLiteral("SUPP");
        saveBillItems({r}, true);
    }
    void TearDown() override
    {
        // The door and the openers are cleared before the window goes, because the sale openers
        // were installed with a reference to it.
        setBatchPickDoor({});
        installBillFormOpener(kSaleBillForm, {});
        installBillFormOpener(kSaleBillNewForm, {});
        window.reset();
        PickTest::TearDown();
    }
    SaleBillForm *openForm()
    {
        EXPECT_TRUE(openSaleBillForm({}, false, {}, {}, QStringLiteral("CASH")).done);
        showActive(window.get());
        // Closed forms may still be children of the window, so the search takes the last visible
        // one and gives null if there is none.
        SaleBillForm *last = nullptr;
        for (SaleBillForm *f : window->findChildren<SaleBillForm *>())
            if (f->isVisible()) last = f;
        return last;
    }
    void keyLine(SaleBillForm *form)
    {
        Grid *grid = form->grid();
        // Queued first, since typing the item code opens the picker. The handler skips the heading
        // row, finds L1 and takes it with Return; it reports 1 if a batch was chosen.
        prompt.expectModal("frmBATCHWISE", [](QObject *o) {
            auto *picker = qobject_cast<BatchPicker *>(o);
            showActive(picker);
            Grid *own = picker->ownGrid();
            for (int r = 1; r < own->rows(); ++r)
                if (own->textMatrix(r, BatchPicker::OwnBatch) == QLatin1String("L1")) {
                    own->setCurrent(r, 0);
                    QTest::keyClick(own, Qt::Key_Return);
                }
            return picker->result().has_value() ? 1 : 0;
        });
        typeKeys(grid, QStringLiteral("a"));
        typeKeys(nullptr, QStringLiteral("1\r"));
        // The picker took the activation while it was open, so the main window is made active
        // again before the quantity is typed.
        showActive(window.get());
        typeKeys(grid, QStringLiteral("2"));
        typeKeys(nullptr, QStringLiteral("\r"));
    }
    std::unique_ptr<MainWindow> window;
};

} // namespace

TEST_P(SmallForms, TheMandatoryPanelIsOneRowPerCodeAndKind)
{
    // The first save creates the row, the second repeats it, and the last two turn it off and on
    // again. The count must be 1 after each round.
    for (const bool panel : {true, true, false, true}) {
        // The form is handed the opposite of the tick set next, so the stored value has to come
        // from the box.
        MandatoryFieldsForm form(QStringLiteral("SA"), QStringLiteral("CASH"), !panel);
        form.panelBox()->setChecked(panel);
        prompt.expectMessage(QStringLiteral("Data saved"));
        EXPECT_TRUE(form.save());
        EXPECT_EQ(
            scalar(QStringLiteral("select count(*) from mandatoryflds where tc = 'SA' and type = 'CASH'")),
            1);
        EXPECT_EQ(isPanelMandatory(QStringLiteral("SA"), QStringLiteral("CASH"), &conn()), panel);
    }
    // Saving for a cash sale must not spill over to the same code's credit sales or to another
    // code's cash sales. What has not been stored counts as not mandatory.
    EXPECT_FALSE(isPanelMandatory(QStringLiteral("SA"), QStringLiteral("CREDIT"), &conn()));
    EXPECT_FALSE(isPanelMandatory(QStringLiteral("SR"), QStringLiteral("CASH"), &conn()));

    // The sale form asks for it by name, with its code and kind.
    QObject standIn;
    standIn.setObjectName(QStringLiteral("frmmanadatoryfeild"));
    standIn.setProperty("tc", QStringLiteral("SA"));
    standIn.setProperty("typeofsale", QStringLiteral("CREDIT"));
    prompt.expectModal(QStringLiteral("frmmanadatoryfeild"), [](QObject *o) {
        auto *form = qobject_cast<MandatoryFieldsForm *>(o);
        EXPECT_FALSE(form->panelBox()->isChecked());
        form->panelBox()->setChecked(true);
        return form->save() ? 1 : 0;
    });
    // Queued after the modal because the message comes from the save inside that handler.
    prompt.expectMessage(QStringLiteral("Data saved"));
    installSettingsForms();
    EXPECT_TRUE(runNamedForm(standIn));
    for (const char *name : {"frmbillsset", "frmmanadatoryfeild", "frmpreviousbillhistory"})
        setNamedFormOpener(QString::fromLatin1(name), {});
    EXPECT_TRUE(isPanelMandatory(QStringLiteral("SA"), QStringLiteral("CREDIT"), &conn()));
}

// The rule is switched on, a complete line is keyed and the panel is left empty, so the panel is
// the one thing left to stop the bill.
TEST_P(PanelSale, ACashSaleWithAnEmptyPanelIsRefusedAndNotSaved)
{
    savePanelMandatory(QStringLiteral("SA"), QStringLiteral("CASH"), true, &conn());
    SaleBillForm *form = openForm();
    ASSERT_NE(form, nullptr);
    // The key goes to whatever has the focus, or to the form itself if nothing has; either way F2
    // must start entry.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_F2);
    settle();
    ASSERT_TRUE(form->isEntryMode());
    form->grid()->setCurrent(1, 0);
    form->grid()->setFocus();
    settle();
    keyLine(form);
    // The picker must have been answered by now; otherwise there is no line, and a refusal could
    // have another cause.
    ASSERT_TRUE(prompt.allAnswered());
    prompt.expectMessage(QStringLiteral("Please Fill the Panel"));
    form->okButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(prompt.allAnswered());
    // The message alone is not enough: the bill table must still be empty after the refused save.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from bill")), 0);
}

TEST_P(SmallForms, TheWorkingDateChangesForThisRunOnly)
{
    // The working date belongs to the whole run, so it is kept here and put back at the end for
    // the tests that follow.
    const QDate before = getWorkDate();
    CurrentDateForm form;
    showActive(&form);
    form.dateBox()->setValue(QDate(2024, 3, 15));
    QTest::mouseClick(form.okButton(), Qt::LeftButton);
    EXPECT_EQ(getWorkDate(), QDate(2024, 3, 15));
    CurrentDateForm again;
    // A new form opens on the changed date, at midnight, which shows that it reads the working
    // date and not the clock.
    EXPECT_EQ(again.dateBox()->value(), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    again.dateBox()->setValue(QDate(2025, 1, 1));
    QTest::mouseClick(again.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(getWorkDate(), QDate(2024, 3, 15));
    setWorkDate(before);
}

TEST_P(SmallForms, MessagesAreBuiltFromTextAndTags)
{
    EXPECT_EQ(builtInMessageTags().size(), 71);
    // Each pair is a tag and its caption. For the body, <<Ward>> has a blank caption and "Gone"
    // has a blank tag, so both odd cases are covered.
    CreateMessageForm form(
        QStringLiteral("Dear "), QStringLiteral("Bill "),
        {{QStringLiteral("<<Ward>>"), QStringLiteral(" ")}, {QStringLiteral(" "), QStringLiteral("Gone")}},
        {{QStringLiteral("<<Bed>>"), QStringLiteral("Bed")}});
    showActive(&form);
    // The extra tags follow the built-in ones, each in its own list; a blank caption shows "12".
    EXPECT_EQ(form.bodyTags()->rows(), 73);
    EXPECT_EQ(form.bodyTags()->textMatrix(72, 0), "12");
    EXPECT_EQ(form.headingTags()->textMatrix(72, 1), "<<Bed>>");

    // Copies work from any row of either list, at the caret and over the selection.
    form.bodyTags()->setCurrent(29, 0);
    QTextCursor c = form.bodyBox()->textCursor();
    // The caret goes to the end, so the copied tag follows "Dear " instead of landing in front of
    // it.
    c.movePosition(QTextCursor::End);
    form.bodyBox()->setTextCursor(c);
    QTest::mouseClick(form.copyToBodyButton(), Qt::LeftButton);
    EXPECT_EQ(form.bodyBox()->toPlainText(), "Dear <<PatientName>>");
    form.headingTags()->setCurrent(5, 0);
    // Selects the four letters of "Bill" and not the blank after them, which is why the result
    // ends in a blank.
    form.headingBox()->setSelection(0, 4);
    QTest::mouseClick(form.copyToHeadingButton(), Qt::LeftButton);
    EXPECT_EQ(form.headingBox()->text(), "<<Billno>> ");

    // F8 drops the changes: messageString is the text the form was given, although the box already
    // shows the tag. F2 then accepts the same box and takes over both texts.
    QTest::keyClick(form.bodyBox(), Qt::Key_F8);
    EXPECT_FALSE(form.quite);
    EXPECT_EQ(form.messageString, "Dear ");
    QTest::keyClick(form.bodyBox(), Qt::Key_F2);
    EXPECT_TRUE(form.quite);
    EXPECT_EQ(form.messageString, "Dear <<PatientName>>");
    EXPECT_EQ(form.subjectString, "<<Billno>> ");
}

// Each fixture is its own suite, so both need a line here for their tests to run.
DRAV_DB_TEST_KINDS(SmallForms);
DRAV_DB_TEST_KINDS(PanelSale);
