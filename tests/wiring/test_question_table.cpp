// The questions of the program's windows, each reached through its own window by the keys a clerk presses
// and answered by Enter and by Esc: the box offers the answer the window names as its default, and what the
// question would cancel, delete or overwrite is still there after a key pressed without reading.
#include "QuestionTableFixture.h"

#include "accounts/forms/CashBankVoucherForm.h"
#include "accounts/forms/ChequeDetailsDialog.h"
#include "admin/forms/CodeChangeForms.h"
#include "admin/forms/LineRepairForms.h"
#include "admin/forms/TextFileImportForm.h"
#include "admin/forms/YearClosingForm.h"
#include "billing/forms/BillCancelForm.h"
#include "billing/forms/RefundForm.h"
#include "billing/forms/SaleBillForm.h"
#include "billing/refunds/RefundEngine.h"
#include "core/db/Connection.h"
#include "core/settings/BillingDefaults.h"
#include "core/settings/SettingsStore.h"
#include "hospital/forms/PanelRateForm.h"
#include "masters/forms/MasterForm.h"
#include "masters/forms/OpeningBalanceForm.h"
#include "masters/forms/StockAdjustmentForm.h"
#include "masters/forms/StockTickingForm.h"
#include "masters/stock/OpeningBalance.h"
#include "masters/stock/StockAdjustment.h"
#include "purchase/challans/Challan.h"
#include "purchase/forms/ChallanForm.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "purchase/forms/VendorRateForm.h"
#include "reports/forms/ItemReportForms.h"
#include "shell/forms/StartPage.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/MulSelForm.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

// One question: how the keys reach it, what Enter must give, and what must be left as it was.
struct QuestionRow {
    const char *text; // the question, word for word as the window shows it
    Answer defaultAnswer;
    // The window on screen and everything keyed up to the key that asks, with the answers asked before it.
    std::function<void()> reach;
    // The key that asks.
    std::function<void()> ask;
    // What the question guards, read before it is asked and after it is answered.
    std::function<QString()> state;
    // What is told after the answer (Yes: true), queued after it.
    std::function<void(bool yes)> then = {};
    // The guarded state after No ("": as it was before), and after Enter on a Yes default.
    QString afterNo = {};
    QString afterYes = {};
};

TEST_P(QuestionTableTest, EnterAndEscOnEachQuestionGiveItsDefaultAndKeepWhatItGuards)
{
    ASSERT_NO_FATAL_FAILURE(prepareDocuments());
    showActive(&window());
    BillCancelForm *cancelForm = nullptr;
    const auto cancelFormAt = [&](const QString &billNo) {
        cancelForm = openByMenu<BillCancelForm>("mnubillCancellation");
        ASSERT_NE(cancelForm, nullptr);
        auto *purchase = cancelForm->findChild<QRadioButton *>(QStringLiteral("optPurchase"));
        ASSERT_NE(purchase, nullptr);
        // Leaving the empty number shows the sale bills to choose from: Esc leaves the list.
        prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
            auto *list = qobject_cast<ListForm *>(o);
            QTest::keyClick(list->findText(), Qt::Key_Escape);
            return list->result();
        });
        purchase->setFocus();
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        pressKey(purchase, Qt::Key_Space);
        cancelForm->billNoBox()->setFocus();
        typeKeys(cancelForm->billNoBox(), billNo + QStringLiteral("\r"));
        cancelForm->showButton()->setFocus();
        pressKey(cancelForm->showButton(), Qt::Key_Space);
        ASSERT_EQ(QApplication::focusWidget(), cancelForm->reasonBox());
        typeKeys(cancelForm->reasonBox(), QStringLiteral("Wrong supplier"));
    };
    const auto cancelButton = [&] {
        cancelForm->cancelBillButton()->setFocus();
        pressKey(cancelForm->cancelBillButton(), Qt::Key_Space);
    };
    int nextToCancel = 3;
    QString cancelling;

    StockAdjustmentForm *adjustForm = nullptr;
    const auto adjustLineAt = [&](bool markedFirst) {
        adjustForm = openByMenu<StockAdjustmentForm>("mnustockadjust");
        ASSERT_NE(adjustForm, nullptr);
        ASSERT_EQ(adjustForm->numberBox()->text(), adjustmentNo);
        pressButton(adjustForm, "CMDEdit");
        ASSERT_TRUE(adjustForm->inEntry());
        adjustForm->grid()->setCurrent(1, 0);
        adjustForm->grid()->setFocus();
        if (markedFirst) {
            prompt.expectMessage(QStringLiteral("Are you sure you want to Delete this record"), Answer::Yes);
            pressKey(adjustForm->grid(), Qt::Key_F6);
        }
    };
    ItemCodeLengthForm *codeLength = nullptr;
    ProfitMarginForm *margins = nullptr;
    TextFileImportForm *importForm = nullptr;
    RemoveTransactionItemForm *repair = nullptr;
    PanelRateForm *panelRates = nullptr;
    const auto panelRatesShown = [&] {
        panelRates = openByMenu<PanelRateForm>("mnupanelitemrate");
        ASSERT_NE(panelRates, nullptr);
        for (QLineEdit *box : {panelRates->groupBox(), panelRates->panelBox()}) {
            box->setFocus();
            typeKeys(box, QString(box == panelRates->groupBox() ? u'G' : u'P') + QLatin1Char('\t'));
        }
        pressButton(panelRates, "cmdShow");
        ASSERT_GT(panelRates->grid()->rows(), 1);
        panelRates->grid()->setCurrent(1, 0);
        panelRates->grid()->setFocus();
    };
    const auto panelRate = [&] {
        return panelRates->grid()->textMatrix(1, 3) + QLatin1Char('|') + panelRates->grid()->textMatrix(1, 4);
    };
    // A bank payment keyed to the credit ledger, with its cheque, ready to save, where the setting has the
    // window offer to print the cheque after it.
    CashBankVoucherForm *bankForm = nullptr;
    int cheques = 0;
    QString cheque;
    const auto bankPaymentKeyed = [&] {
        setSettingValue(QStringLiteral("sylmaskchp"), QStringLiteral("Y"), &conn());
        bankForm = openByMenu<CashBankVoucherForm>("mnubank");
        ASSERT_NE(bankForm, nullptr);
        typeKeys(nullptr, QStringLiteral("\r\r\r")); // date, Payment, number
        ASSERT_EQ(QApplication::focusWidget(), bankForm->accountBox());
        typeKeys(nullptr, QStringLiteral("BANK\rCREDILED\r"));
        cheque = QStringLiteral("C10%1").arg(++cheques);
        prompt.expectModal(QStringLiteral("frmChequeDetails"), [&](QObject *o) {
            auto *d = qobject_cast<ChequeDetailsDialog *>(o);
            d->chequeNoBox()->setText(cheque);
            QTest::keyClick(d->closeButton(), Qt::Key_Return);
            return 0;
        });
        typeKeys(nullptr, QStringLiteral("250\r"));
    };
    RefundForm *refundForm = nullptr;
    // The start page of a pharmacy linked with the hospital, the keyboard on its admitted patient.
    bool hospitalLinked = false;
    StartPage *page = nullptr;
    const auto patientListed = [&] {
        if (!std::exchange(hospitalLinked, true)) linkHospital();
        page = window().showStartPage();
        ASSERT_NE(page, nullptr);
        page->load();
        ASSERT_TRUE(page->linked());
        Grid *patients = page->patientGrid();
        ASSERT_EQ(patients->rows(), 2);
        ASSERT_EQ(patients->textMatrix(1, 0), QStringLiteral("P001"));
        patients->setCurrent(1, 0);
        patients->setFocus();
    };
    PurchaseBillForm *purchaseForm = nullptr;
    MasterForm *groupMaster = nullptr;
    // A new purchase of the challan's vendor with the challan taken into its list (the list's first row),
    // the keyboard on it; marked by Yes first for the Undelete.
    const auto challanListed = [&](bool markedFirst) {
        purchaseForm = openByMenu<PurchaseBillForm>("mnupurchase");
        ASSERT_NE(purchaseForm, nullptr);
        pressButton(purchaseForm, "CMDADD");
        ASSERT_TRUE(purchaseForm->isEntryMode());
        for (QLineEdit *box : {purchaseForm->vendorBox(), purchaseForm->accountBox()}) {
            box->setFocus();
            box->setText(box == purchaseForm->vendorBox() ? QStringLiteral("CREDILED")
                                                          : QStringLiteral("PURCH"));
        }
        // Leaving the account box shows the purchase accounts, the typed one first: Enter takes it.
        prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
            auto *list = qobject_cast<ListForm *>(o);
            EXPECT_EQ(list->grid()->textMatrix(1, 0).trimmed(), QStringLiteral("PURC"));
            QTest::keyClick(list->grid(), Qt::Key_Return);
            return list->result();
        });
        // The vendor's pending challans, one marked by Enter on it, taken by F5.
        prompt.expectModal(QStringLiteral("MULSEL"), [](QObject *o) {
            auto *list = qobject_cast<MulSelForm *>(o);
            list->grid()->setRow(1);
            typeKeys(list->grid(), QStringLiteral("\r"));
            QTest::keyClick(list->grid(), Qt::Key_F5);
            return list->result();
        });
        pressButton(purchaseForm, "cmdaddchal");
        Grid *list = purchaseForm->challanList();
        ASSERT_EQ(list->rows(), 2);
        ASSERT_EQ(list->textMatrix(1, 0), challanNo);
        list->setCurrent(1, 0);
        list->setFocus();
        if (markedFirst) {
            prompt.expectMessage(QStringLiteral("Are you sure you want to Delete this record"), Answer::Yes);
            pressKey(list, Qt::Key_F6);
        }
    };
    ChallanForm *challanForm = nullptr;
    // The stock adjustment and the challan windows, each on the saved document it opens on.
    const auto adjustmentShown = [&] {
        adjustForm = openByMenu<StockAdjustmentForm>("mnustockadjust");
        ASSERT_NE(adjustForm, nullptr);
        ASSERT_EQ(adjustForm->numberBox()->text(), adjustmentNo);
    };
    const auto challanShown = [&] {
        challanForm = openByMenu<ChallanForm>("mnuchallanpur");
        ASSERT_NE(challanForm, nullptr);
        ASSERT_EQ(challanForm->numberBox()->text(), challanNo);
    };
    OpeningBalanceForm *openingForm = nullptr;
    // The row's batch (the saved openings fill it on Yes), and the item's saved openings.
    const auto openingKept = [&] {
        QStringList saved;
        for (const OpeningBalanceLine &l : loadOpeningBalance(QStringLiteral("A1"), conn()))
            saved << l.batch + QLatin1Char(' ') + QString::number(l.qty);
        return QStringLiteral("row batch [%1], saved [%2]")
            .arg(openingForm->grid()->textMatrix(1, OpeningBalanceForm::Batch), saved.join(QLatin1Char(',')));
    };
    // A line of A1 keyed on the cash sale's grid: the code, batch B1 from the picker, a quantity of 1.
    SaleBillForm *saleForm = nullptr;
    const auto saleLineOfA1 = [&](int row) {
        expectBatchB1Chosen();
        Grid *grid = saleForm->grid();
        ASSERT_EQ(grid->row(), row);
        typeKeys(grid, QStringLiteral("A"));
        typeKeys(nullptr, QStringLiteral("1\r"));
        ASSERT_TRUE(prompt.allAnswered());
        typeKeys(grid, QStringLiteral("1"));
        typeKeys(nullptr, QStringLiteral("\r"));
    };
    StockTickingForm *tickForm = nullptr;
    VendorRateForm *ratesForm = nullptr;
    // The year closing window, shown modally after the password, takes the new database by its "..." (the
    // database settings window, closed as it is, or `inSettings` keyed there), then `inClosing`.
    const auto yearClosing = [&](std::function<void(QWidget *)> inSettings,
                                 std::function<void(QWidget *)> inClosing) {
        expectReauth();
        prompt.expectModal(QStringLiteral("frmClosingYear"), [inClosing](QObject *o) {
            auto *form = qobject_cast<YearClosingForm *>(o);
            EXPECT_NE(form, nullptr);
            if (!form) return 0;
            pressButton(form, "Command1");
            if (inClosing) inClosing(form);
            return 0;
        });
        prompt.expectModal(QStringLiteral("frmConnectionStrSettings"), [inSettings](QObject *o) {
            if (inSettings) inSettings(static_cast<QWidget *>(o));
            return int(QDialog::Rejected);
        });
    };
    const auto runYearClosing = [&] { EXPECT_TRUE(window().runCommand(QStringLiteral("mnuclosingYear"))); };

    const QuestionRow questions[] = {
        // The bill cancel form: two questions before the cancellation, one after it.
        {"Are you Sure to Cancel Bill", Answer::No, [&] { cancelFormAt(QStringLiteral("PU00002")); },
         cancelButton, [&] { return purchaseCancelled(QStringLiteral("PU00002")); }},
        {"It is Irreversible Process, Are You Sure to Continue?", Answer::No,
         [&] {
             cancelFormAt(QStringLiteral("PU00002"));
             prompt.expectMessage(QStringLiteral("Are you Sure to Cancel Bill"), Answer::Yes);
         },
         cancelButton, [&] { return purchaseCancelled(QStringLiteral("PU00002")); }},
        // No to another bill closes the form; the bill is cancelled once.
        {"Do You want to Cancel Another Bill",
         Answer::No,
         [&] {
             cancelling = QStringLiteral("PU0000%1").arg(nextToCancel++);
             cancelFormAt(cancelling);
             prompt.expectMessage(QStringLiteral("Are you Sure to Cancel Bill"), Answer::Yes)
                 .expectMessage(QStringLiteral("It is Irreversible Process"), Answer::Yes)
                 .expectMessage(QStringLiteral("Bill is Cancelled successfully"));
         },
         cancelButton,
         [&] {
             return QStringLiteral("form %1, cancelled %2")
                 .arg(shown<BillCancelForm>() ? QStringLiteral("open") : QStringLiteral("closed"),
                      purchaseCancelled(cancelling));
         },
         {},
         QStringLiteral("form closed, cancelled 1")},
        // Bill Cancel in the purchase window, on a shown bill.
        {"Are you sure you want to cancel Bill", Answer::No,
         [&] {
             purchaseForm = openByMenu<PurchaseBillForm>("mnupurchase");
             ASSERT_NE(purchaseForm, nullptr);
             // Back from the newest bill to the first.
             for (int i = 0; i < 5 && purchaseForm->billNoBox()->text() != QLatin1String("PU00001"); ++i)
                 pressButton(purchaseForm, "CMDBack");
             ASSERT_EQ(purchaseForm->billNoBox()->text(), QStringLiteral("PU00001"));
         },
         [&] { pressButton(purchaseForm, "cmdbillcancel"); },
         [&] { return purchaseCancelled(QStringLiteral("PU00001")); }},
        // ... in the sale refund window, on the refund Back shows.
        {"Are you sure you want to cancel Bill",
         Answer::No,
         [&] {
             refundForm = openByMenu<RefundForm>("mnusalerefund");
             ASSERT_NE(refundForm, nullptr);
             pressButton(refundForm, "CMDBack");
         },
         [&] { pressButton(refundForm, "cmdbillcancel"); },
         [&] {
             return QStringLiteral("cancelled %1, lines %2")
                 .arg(int(isRefundCancelled(refundNo)))
                 .arg(value(QStringLiteral("select count(*) from billtr where billno = ? and tc = 'ST'"),
                            {refundNo}));
         },
         {},
         QStringLiteral("cancelled 0, lines 1")},
        // ... in the challan window, on the challan it opens on.
        {"Are you sure you want to cancel Bill", Answer::No, challanShown,
         [&] { pressButton(challanForm, "cmdbillcancel"); },
         [&] { return QString::number(loadChallan(challanNo, conn()).cancelled); }},
        // ... and in the stock adjustment, where F6 also marks a line out of the save, or back in.
        {"Are you sure you want to cancel Bill", Answer::No, adjustmentShown,
         [&] { pressButton(adjustForm, "cmdbillcancel"); },
         [&] { return QString::number(loadStockAdjustment(adjustmentNo, conn()).cancelled); }},
        {"Are you sure you want to Delete this record", Answer::No, [&] { adjustLineAt(false); },
         [&] { pressKey(adjustForm->grid(), Qt::Key_F6); }, [&] { return rowColour(adjustForm->grid(), 1); }},
        {"Are you sure you want to Undelete this record", Answer::No, [&] { adjustLineAt(true); },
         [&] { pressKey(adjustForm->grid(), Qt::Key_F6); }, [&] { return rowColour(adjustForm->grid(), 1); }},
        // Stock ticking asks as it opens; No goes on to the count kept in the database.
        {"DO YOU WANT TO LOAD FRESH DATA", Answer::No, [&] { tickForm = nullptr; },
         [&] { tickForm = openByMenu<StockTickingForm>("mnuStockTicking"); },
         [&] {
             return tickForm ? tickForm->grid()->textMatrix(1, 1) + QLatin1Char(' ') +
                                   tickForm->grid()->textMatrix(1, 3)
                             : QStringLiteral("(not open)");
         },
         [&](bool) {
             prompt.expectMessage(QStringLiteral("DO YOU WANT TO LOAD EXISTING DATA FROM CURRENT DATABASE"),
                                  Answer::Yes);
         },
         QStringLiteral("A1 7")},
        // F6 on a vendor's rate line.
        {"Do you want to delete this row?", Answer::No,
         [&] {
             ratesForm = openByMenu<VendorRateForm>("mnuVendorwiseitemreport");
             ASSERT_NE(ratesForm, nullptr);
             auto *vendor = ratesForm->findChild<QLineEdit *>(QStringLiteral("txtVendorCode"));
             vendor->setFocus();
             typeKeys(vendor, QStringLiteral("CREDILED\t"));
             pressButton(ratesForm, "cmdShow");
             typeKeys(nullptr, QStringLiteral("A1\r4\r"));
             ratesForm->grid()->setCurrent(1, 0);
             ratesForm->grid()->setFocus();
         },
         [&] { pressKey(ratesForm->grid(), Qt::Key_F6); },
         [&] {
             return ratesForm->grid()->textMatrix(1, 0) + QLatin1Char(' ') + rowColour(ratesForm->grid(), 1);
         }},
        // The year closing asks before it exports into the next year's database.
        {" Do you want to export close year ?", Answer::No,
         [&] {
             yearClosing({}, [](QWidget *form) {
                 auto *closing = static_cast<YearClosingForm *>(form);
                 closing->dateBox()->setValue(QDate::currentDate());
                 pressButton(closing, "cmdImport");
             });
         },
         runYearClosing,
         [&] {
             auto fresh = Connection::open({DbKind::Sqlite, newYearDb});
             SqlResult q = fresh->run(QStringLiteral("select count(*) from item"));
             return q.next() ? q.value(0).toString() : QString();
         }},
        // Its database settings window asks before it keeps a connection text typed in Advanced.
        {"Are you sure you want to keep advanced setting as your database connection string", Answer::No,
         [&] {
             yearClosing(
                 [](QWidget *settings) {
                     for (QPushButton *b : settings->findChildren<QPushButton *>())
                         if (b->text() == QLatin1String("Advanced")) pressKey(b, Qt::Key_Space);
                     auto *line = settings->findChildren<QLineEdit *>().last();
                     ASSERT_TRUE(line->isVisibleTo(settings));
                     line->setFocus();
                     typeKeys(line, QStringLiteral("host=elsewhere dbname=other"));
                     for (QPushButton *b : settings->findChildren<QPushButton *>())
                         if (b->text() == QLatin1String("&Save")) pressKey(b, Qt::Key_Space);
                 },
                 {});
         },
         runYearClosing, [&] { return fileText(exportFile); },
         [&](bool) { prompt.expectMessage(QStringLiteral("Please remove advanced settings to proceed")); }},
        // The code tool asks before it renames the codes longer than the length typed.
        {"Do you want to change item code length to 8", Answer::No,
         [&] {
             prompt.expectMessage(QStringLiteral("Please close all the windows in this package"));
             codeLength = openByDoor<ItemCodeLengthForm>("frmChangeICodeLen");
             ASSERT_NE(codeLength, nullptr);
             auto *length = codeLength->findChild<NumberBox *>(QStringLiteral("numCodeLen"));
             length->setFocus();
             typeKeys(length, QStringLiteral("8"));
         },
         [&] { pressButton(codeLength, "cmdUpdate"); },
         [&] { return value(QStringLiteral("select count(*) from item where code = 'AMOXY500TAB'")); }},
        // A margin of 0 from the empty box would go into every item: Enter and Esc keep the margins.
        {"Do You Want To Set the Profit Margin is Zero(0) in Item", Answer::No,
         [&] {
             conn().execute(QStringLiteral("update item set fixper = 10 where code = 'A1'"));
             margins = openByMenu<ProfitMarginForm>("mnuprofitmargin");
             ASSERT_NE(margins, nullptr);
         },
         [&] { pressButton(margins, "cmdok"); },
         [&] { return value(QStringLiteral("select fixper from item where code = 'A1'")); },
         [&](bool yes) {
             if (yes) prompt.expectMessage(QStringLiteral("Set the Profit Margin In Item"));
         }},
        // The table file import asks before it replaces the table's rows.
        {"Data of IGROUP will be overwritten. Are you sure", Answer::No,
         [&] {
             importForm = openByDoor<TextFileImportForm>("frmCovertTextfile");
             ASSERT_NE(importForm, nullptr);
             prompt.expectFile(groupsFile);
         },
         [&] { pressButton(importForm, "cmdConvert"); }, [&] { return groups(); }},
        // The line repair asks before it deletes the marked lines, and before all displayed.
        {"Do you want to delete selected records?", Answer::No,
         [&] {
             repair = openByDoor<RemoveTransactionItemForm>("frmRemoveTransactionItem");
             ASSERT_NE(repair, nullptr);
             ASSERT_GT(repair->grid()->rows(), 2);
             pressKey(repair->grid(), Qt::Key_Return);
             ASSERT_TRUE(repair->isMarked(2));
         },
         [&] {
             repair->deleteSelectedButton()->setFocus();
             pressKey(repair->deleteSelectedButton(), Qt::Key_Space);
         },
         [&] { return value(QStringLiteral("select count(*) from billtr where icode = 'Z9'")); }},
        {"Do you want to delete all displayed records?", Answer::No,
         [&] {
             repair = openByDoor<RemoveTransactionItemForm>("frmRemoveTransactionItem");
             ASSERT_NE(repair, nullptr);
         },
         [&] {
             repair->deleteAllButton()->setFocus();
             pressKey(repair->deleteAllButton(), Qt::Key_Space);
         },
         [&] { return value(QStringLiteral("select count(*) from billtr where icode = 'Z9'")); }},
        // F6 in a new purchase's challan list marks a challan out of the bill, or back in.
        {"Are you sure you want to Delete this record", Answer::No, [&] { challanListed(false); },
         [&] { pressKey(purchaseForm->challanList(), Qt::Key_F6); },
         [&] { return rowColour(purchaseForm->challanList(), 1); }},
        {"Are you sure you want to Undelete this record", Answer::No, [&] { challanListed(true); },
         [&] { pressKey(purchaseForm->challanList(), Qt::Key_F6); },
         [&] { return rowColour(purchaseForm->challanList(), 1); }},
        // After a bank payment is saved, the window offers to print its cheque: Enter or Esc prints none
        // (the cheque's own windows would show) and the payment stays saved, both its lines.
        {"Do you want to print Cheque ",
         Answer::No,
         bankPaymentKeyed,
         [&] { pressKey(bankForm->okButton(), Qt::Key_Return); },
         [&] { return value(QStringLiteral("select count(*) from accounts where chqno = ?"), {cheque}); },
         {},
         QStringLiteral("2")},
        // The panel rates: F4 and F8 fill -1 after asking, Import asks before it changes the panel's rates.
        {"Are You Sure You Want To Enter -1 in All UNModified services", Answer::No, panelRatesShown,
         [&] { pressKey(panelRates->grid(), Qt::Key_F4); }, panelRate},
        {"Are You Sure You Want To Enter -1 in All Services", Answer::No, panelRatesShown,
         [&] { pressKey(panelRates->grid(), Qt::Key_F8); }, panelRate},
        {"Do You Want To Import the Rate of Other panels to P, This Will Change all Previous Rates for this "
         "Panel",
         Answer::No, panelRatesShown, [&] { pressButton(panelRates, "cmdImport"); }, panelRate},
        // A new purchase keyed with the number the vendor's bill PU00001 already has: the number is not
        // taken, the keyboard stays on it.
        {"This Party Billno already in use, Do you want to enter this again ", Answer::No,
         [&] {
             purchaseForm = openByMenu<PurchaseBillForm>("mnupurchase");
             ASSERT_NE(purchaseForm, nullptr);
             pressButton(purchaseForm, "CMDADD");
             ASSERT_TRUE(purchaseForm->isEntryMode());
             purchaseForm->vendorBox()->setFocus();
             purchaseForm->vendorBox()->setText(QStringLiteral("CREDILED"));
             purchaseForm->partyBillNoBox()->setFocus();
             settle();
             typeKeys(purchaseForm->partyBillNoBox(), QStringLiteral("INV77"));
         },
         [&] { pressKey(purchaseForm->partyBillNoBox(), Qt::Key_Tab); },
         [&] {
             return purchaseForm->partyBillNoBox()->text() +
                    (QApplication::focusWidget() == purchaseForm->partyBillNoBox()
                         ? QStringLiteral(", kept")
                         : QStringLiteral(", left"));
         }},
        // Delete on the shown stock adjustment and challan.
        {"ARE U SURE U WANT TO DELETE THE DATA", Answer::No, adjustmentShown,
         [&] { pressButton(adjustForm, "CMDDelete"); }, [&] { return documentRows("SZ", adjustmentNo); }},
        {"Are you sure you want to delete the data.", Answer::No, challanShown,
         [&] { pressButton(challanForm, "CMDDelete"); }, [&] { return documentRows("PC", challanNo); }},
        // An item whose opening is saved, keyed again: No leaves the row with the item only, the saved
        // opening as it was.
        {"This item's opening balance has already been saved. Do you want to save it again ?", Answer::No,
         [&] {
             openingForm = openByMenu<OpeningBalanceForm>("mnuitemopbal");
             ASSERT_NE(openingForm, nullptr);
             openingForm->grid()->setCurrent(1, OpeningBalanceForm::Code);
             openingForm->grid()->setFocus();
             typeKeys(openingForm->grid(), QStringLiteral("A"));
             typeKeys(nullptr, QStringLiteral("1"));
         },
         [&] { typeKeys(nullptr, QStringLiteral("\r")); }, openingKept},
        // A cash sale of A1 keyed on two lines asks at OK; No saves nothing. The cash sales' series, ledger
        // and account are kept as the chemist's settings window keeps them.
        {"Item A1 is repeated in the Bill. Do you want to continue?", Answer::No,
         [&] {
             QMap<QString, QString> defaults = loadBillingDefaults(&conn());
             defaults.insert(QStringLiteral("cashsalbl"), QStringLiteral("CS"));
             defaults.insert(QStringLiteral("ledac"), QStringLiteral("CASH"));
             defaults.insert(QStringLiteral("salac"), QStringLiteral("SALE"));
             saveBillingDefaults(defaults, &conn());
             saleForm = openByMenu<SaleBillForm>("mnusale");
             ASSERT_NE(saleForm, nullptr);
             pressKey(QApplication::focusWidget(), Qt::Key_F2);
             ASSERT_TRUE(saleForm->isEntryMode());
             saleForm->grid()->setCurrent(1, 0);
             saleForm->grid()->setFocus();
             saleLineOfA1(1);
             ASSERT_EQ(QApplication::focusWidget(), saleForm->addLineButton());
             typeKeys(nullptr, QStringLiteral("\r"));
             saleLineOfA1(2);
         },
         [&] {
             saleForm->okButton()->setFocus();
             pressKey(saleForm->okButton(), Qt::Key_Return);
         },
         [&] {
             return QStringLiteral("sales %1, lines %2")
                 .arg(value(QStringLiteral("select count(*) from bill where tc = 'SA'")),
                      value(QStringLiteral("select count(*) from billtr where tc = 'SA'")));
         }},
        // A purchase rate of 7 typed for A1 (margin 10), the sale rate kept in step with the last purchase:
        // the question names the rates the master would take, and a stray Enter writes none of them.
        {"Do you want to update sale rate in Master\nSale Rate/ Unit 7.70, Sale Rate/ Pack 0.00", Answer::No,
         [&] {
             setSettingValue(QStringLiteral("syslapurat"), QStringLiteral("Y"), &conn());
             reloadTunVars(&conn());
             purchaseForm = openByMenu<PurchaseBillForm>("mnupurchase");
             ASSERT_NE(purchaseForm, nullptr);
             pressButton(purchaseForm, "CMDADD");
             ASSERT_TRUE(purchaseForm->isEntryMode());
             Grid *grid = purchaseForm->grid();
             grid->setCurrent(1, purchaseForm->bill().columnOf(QStringLiteral("icode")));
             grid->setFocus();
             typeKeys(grid, QStringLiteral("A"));
             typeKeys(nullptr, QStringLiteral("1\r"));
             grid->setCurrent(1, purchaseForm->bill().columnOf(QStringLiteral("rate")));
             typeKeys(grid, QStringLiteral("7"));
         },
         [&] { typeKeys(nullptr, QStringLiteral("\r")); },
         [&] {
             return value(QStringLiteral("select rate from item where code = 'A1'")) + QLatin1Char('|') +
                    value(QStringLiteral("select rpack from item where code = 'A1'"));
         }},
        // A new item group keyed with the code G another has: Yes would drop the group being keyed for G's.
        {"This value G already exists. Do you want to view Details", Answer::No,
         [&] {
             groupMaster = openByMenu<MasterForm>("mnuitemgroupmast");
             ASSERT_NE(groupMaster, nullptr);
             pressButton(groupMaster, "New");
             ASSERT_TRUE(groupMaster->inEntry());
             QWidget *code = groupMaster->control(QStringLiteral("CODE"));
             ASSERT_EQ(QApplication::focusWidget(), code);
             typeKeys(code, QStringLiteral("G"));
         },
         [&] { typeKeys(nullptr, QStringLiteral("\r")); },
         [&] {
             return QStringLiteral("%1 %2").arg(
                 groupMaster->inEntry() ? QStringLiteral("keyed") : QStringLiteral("left"),
                 qobject_cast<QLineEdit *>(groupMaster->control(QStringLiteral("CODE")))->text());
         }},
        // F7 on the start page's admitted patient asks before holding the patient (last: it links the
        // hospital).
        {"Do you want to put the patient on Hold", Answer::No, patientListed,
         [&] { pressKey(page->patientGrid(), Qt::Key_F7); }, [&] { return patientHeld(); }},
    };

    int line = 0;
    for (const QuestionRow &row : questions) {
        ++line;
        for (const bool escape : {false, true}) {
            SCOPED_TRACE("row " + std::to_string(line) + ": " + row.text + (escape ? " (Esc)" : " (Enter)"));
            const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
            const QString text = QString::fromLatin1(row.text);
            row.reach();
            const QString kept = row.state();
            const bool yes = !escape && row.defaultAnswer == Answer::Yes;
            escape ? prompt.expectEsc(text) : prompt.expectEnter(text);
            if (row.then) row.then(yes);
            const int shownBefore = int(prompt.messages().size());
            row.ask();
            settle();
            EXPECT_TRUE(prompt.allAnswered());
            std::optional<Answer> offered;
            for (int i = shownBefore; i < prompt.messages().size(); ++i)
                if (prompt.messages().at(i).text == text) offered = prompt.messages().at(i).defaultAnswer;
            ASSERT_TRUE(offered.has_value());
            EXPECT_EQ(*offered, row.defaultAnswer);
            EXPECT_EQ(row.state(), yes ? row.afterYes : row.afterNo.isEmpty() ? kept : row.afterNo);
            closeNewWindows(before);
            settle();
        }
    }
}

} // namespace

DRAV_DB_TEST_KINDS(QuestionTableTest);
