// The steps of OK and Save & Print on the sale bill form, as the clerk meets them: the checks, the counter
// patient, the save, then the reorder warning before the print, and the next bill's window last.
#include "SaleFormFixture.h"
#include "UiTest.h"

#include "billing/forms/SaleBillForm.h"
#include "billing/savedbills/BillPrint.h"
#include "core/AppError.h"
#include "core/settings/SettingsStore.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class SaleSaveSteps : public SaleFormTest {};

} // namespace

TEST_P(SaleSaveSteps, TheQuestionsAndEffectsOfASaveComeInTheirOrder)
{
    struct Case {
        const char *name;
        bool reorderWarned;  // A1's reorder level 15 over its stock, and the warning on
        bool counterPatient; // the counter patient's ID asked on the cash form, and no name keyed
        bool printerFails;
        Qt::Key press;    // Enter on OK, or F11 (Save & Print)
        QStringList told; // the messages shown, in order
        bool saved;
    };
    const QString reorder = QStringLiteral("Item No. A1 is below reorder level=15 and Balance Qty is ");
    const QString printFailed = QStringLiteral(" is saved, but it could not be printed: The printer is off");
    const Case cases[] = {
        {"OK, nothing to tell", false, false, false, Qt::Key_Return, {}, true},
        {"OK below the reorder level", true, false, false, Qt::Key_Return, {reorder}, true},
        {"F11 below the reorder level: warned, then printed",
         true,
         false,
         false,
         Qt::Key_F11,
         {reorder},
         true},
        {"F11 with the printer off: warned, then told the print failed",
         true,
         false,
         true,
         Qt::Key_F11,
         {reorder, printFailed},
         true},
        {"the counter patient unnamed: refused before the save, so no warning",
         true,
         true,
         false,
         Qt::Key_Return,
         {QStringLiteral("Enter Patient name or select Existing Patient")},
         false},
    };
    double bills = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setSettingValue(QStringLiteral("sywrnrrlvl"), c.reorderWarned ? "Y" : "N", &conn());
        conn().execute(QStringLiteral("update item set reorder = ? where code = 'A1'"),
                       {c.reorderWarned ? 15 : 0});
        setSettingValue(QStringLiteral("sygnpdcsh"), c.counterPatient ? "Y" : "N", &conn());
        // The print is counted against the messages told before it.
        qsizetype toldBeforePrint = -1;
        setBillPrinter([&](const BillPrintRequest &) {
            toldBeforePrint = prompt.messages().size();
            if (c.printerFails) throw AppError(ErrGeneral, QStringLiteral("The printer is off"));
        });
        SaleBillForm *form = openForm();
        ASSERT_NE(form, nullptr);
        pressAdd(form);
        keyLine(form, 1, "a1", "2");
        const QString billNo = form->billNoBox()->text();
        const qsizetype before = prompt.messages().size();
        for (const QString &text : c.told)
            prompt.expectMessage(text);
        form->okButton()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), c.press);
        settle();
        ASSERT_TRUE(prompt.allAnswered());
        QStringList told;
        for (qsizetype i = before; i < prompt.messages().size(); ++i)
            told << prompt.messages()[i].text;
        EXPECT_EQ(told.size(), c.told.size()) << told.join(QLatin1Char('|')).toStdString();
        if (c.saved) bills += 1;
        EXPECT_EQ(number(QStringLiteral("select count(*) from bill where tc = 'SA'")), bills);
        // The print comes after the warning and before anything told of the print itself.
        EXPECT_EQ(toldBeforePrint, c.press == Qt::Key_F11 ? before + (c.reorderWarned ? 1 : 0) : -1);
        SaleBillForm *next = latestForm();
        if (c.saved) {
            // The next bill's window opens last, naming the bill saved.
            ASSERT_NE(next, form);
            EXPECT_EQ(next->findChild<QLabel *>(QStringLiteral("LBLLASTBILL"))->text(),
                      QStringLiteral("Last BillNo ") + billNo);
            next->close();
        } else {
            EXPECT_EQ(next, form);
            EXPECT_TRUE(form->isEntryMode());
            // The bill refused is still keyed: closing it asks, and No drops it.
            prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
            form->close();
        }
        settle();
    }
}

DRAV_DB_TEST_KINDS(SaleSaveSteps);
